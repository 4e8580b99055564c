/*
 * Builds the engine, host and games table that the rules tests run on. The fixture creates a fresh
 * log, host and engine for each test, while the table of games is one static copy shared by all of
 * them. SetupInstall therefore swaps Setups in that copy and restores them when it goes out of
 * scope.
 */
#include "GenTestHost.h"

#include <cstring>
#include <vector>

namespace gtest_rules {

namespace {
// Only the address is used, as a non-null Game pointer; reading it as a Game would be undefined.
int fake_game_object;
Game* FakeGame() { return reinterpret_cast<Game*>(&fake_game_object); }
}  // namespace

FakeHost::FakeHost()
    : cards(new Cards(FakeGame())), load_cards(new LoadCards(FakeGame(), cards.get()))
{
    load_cards->SetupDimensions(1, 1, 0);
}

FakeHost::~FakeHost() = default;

void FakeHost::SolSetupDimensions(float scale_x, float scale_y, char flag)
{
    // The flag is inverted on the way: 0 from the engine becomes true.
    load_cards->SetupDimensions(scale_x, scale_y, flag == 0);
}

void TestGen::TriangleSetup()
{
    setups_run++;
    Clear();
    SetCardScale(1.0f, 1.0f);
    // 28 cards fill the triangle, 1 + 2 + ... + 7.
    SetAttrs(52, 28, 3, 1.0f);
    gen_current.vars.tableau_show_space = 1;
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    StdSet4FoundationsPosition(1);
    StdSetNTableausPosition(7, 0, std_tableau_row_y, 0.1f * card_width, 1);
    StdSetDeckPos(std_left_x, std_top_row_y, 1, 0);
    StdSetWastePos(std_left_x + card_width * 1.2f, std_top_row_y, 1, 1);
    FinishedInit();
}

void TestGen::DeckOnlySetup()
{
    setups_run++;
    Clear();
    // Needs a current game; two decks give 104 cards.
    int cards = 52 * current_games[current_game].decks;
    SetAttrs(cards, 0, 0, 1.0f);
    StdSetDeckPos(0, 0, 1, 0);
    FinishedInit();
}

std::vector<GenGame>& TestRows()
{
    // Must not be resized, since engines hold a pointer to its data.
    static std::vector<GenGame> rows(gen_games_table.rows, gen_games_table.rows + gen_games_table.count);
    return rows;
}

GenGamesTable TestGames() { return {TestRows().data(), static_cast<int>(TestRows().size())}; }

SetupInstall::SetupInstall(void (TestGen::*setup)(), std::vector<int> rows)
{
    // Saves every row, not just the listed ones, so that positions in saved_ match row numbers.
    for (const GenGame& row : TestRows()) saved_.push_back(row.Setup);
    for (int r : rows) TestRows()[r].Setup = static_cast<GenSetupFunc>(setup);
}

SetupInstall::SetupInstall(void (TestGen::*setup)())
{
    for (GenGame& row : TestRows()) {
        saved_.push_back(row.Setup);
        row.Setup = static_cast<GenSetupFunc>(setup);
    }
}

SetupInstall::~SetupInstall()
{
    for (size_t r = 0; r < saved_.size(); r++) TestRows()[r].Setup = saved_[r];
}

void RulesTest::SetUp()
{
    log.reset(new vtest::LogCapture);
    host.reset(new FakeHost);
    gen.reset(new TestGen(host.get()));
}

void RulesTest::TearDown()
{
    // The engine uses the host, so it goes first.
    gen.reset();
    host.reset();
    log.reset();
}

int RulesTest::Row(const char* code) const
{
    return gen_games_table.RowOf(code);
}

void RulesTest::DealGame(const char* code, unsigned int seed)
{
    gen->GamesSetupCurrentGames();
    int n = gen->GamesGetGameNumFromNameCode(code, 1);
    // A failure here leaves only this helper; the test itself carries on.
    ASSERT_GE(n, 0) << code;
    gen->SetCurrentGame(n);
    gen->NewGameFromSeed(seed, 1);
}

std::string RulesTest::Describe(CardGroup* g, int n)
{
    static const char ranks[] = "?A23456789TJQK";
    static const char suits[] = "HSDC";
    std::string out;
    for (int i = 0; i < n && i < g->num_cards; i++) {
        const Card& c = g->cards[i];
        if (!out.empty()) out += ' ';
        // Rank 10 and suit 2 give "TD"; a value outside the range, such as a high ace, prints as
        // '?'.
        out += (c.rank >= 1 && c.rank <= 13) ? ranks[c.rank] : '?';
        out += (c.suit >= 0 && c.suit <= 3) ? suits[c.suit] : '?';
    }
    return out;
}

}  // namespace gtest_rules
