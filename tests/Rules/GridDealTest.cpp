// The deals of the grid and line solitaires against the deal model for two
// deal numbers each (Memory's in its own test), where every first card lies
// on the table, and the full list of solitaires now that every row can be set
// up.
#include "DealModel.h"
#include "PlayHarness.h"
#include "TableLayoutCheck.h"

namespace {

using deal_model::Card;
using deal_model::Dealer;
using deal_model::Layout;

struct Row {
    const char* code;
    deal_model::Plan plan;
};

// Poker deals nothing: the whole deck is the stock.
void Nothing(Dealer&) {}

// Gaps: card j to slot j, the aces to reserve 0.
void GapsPlan(Dealer& d)
{
    for (int j = 0; d.Left(); j++) d.To(d.Peek().rank == 1 ? 600 : 200 + j);
}

void OnePerPile(Dealer& d, int n)
{
    for (int j = 0; j < n; j++) d.To(200 + j);
}

const Row kRows[] = {
    {"POSQ", Nothing},
    {"POSH", Nothing},
    {"GAPS", GapsPlan},
    {"ACCO", [](Dealer& d) { OnePerPile(d, 52); }},
    {"SPIR", [](Dealer& d) { OnePerPile(d, 52); }},
    {"MOCA", [](Dealer& d) { OnePerPile(d, 25); }},
};

TEST(GridDeal, TheTableIsTheModelsDeal)
{
    for (const Row& row : kRows)
        for (unsigned int seed : {3u, 41u}) {
            SCOPED_TRACE(std::string(row.code) + " deal " + std::to_string(seed));
            play::Table t;
            t.Deal(row.code, seed);
            EXPECT_TRUE(deal_model::TableMatches(t, deal_model::Deal(seed, 1, row.plan)));
            EXPECT_EQ(1, t.host->deals_finished);
            EXPECT_FALSE(vtest::LogCapture::Contains("Error"));
        }
}

const char* const kCodes[] = {"POSQ", "POSH", "GAPS", "ACCO", "SPIR", "MEMO", "MEM2", "MOCA"};

TEST(GridDeal, FirstCardsLieOnTheTableApart)
{
    for (const char* code : kCodes) {
        play::Table t;
        t.Deal(code, 1);
        // Memory's removed pairs lie on the empty deck; Accordion's line turns
        // over itself, each turn pile lying on the pile two further on.
        bool accordion = std::string(code) == "ACCO";
        table_layout::ExpectFirstCardsApart(t, code, [accordion](play::Table&, int a, int b) {
            bool turn = accordion && b - a == 2 && (a - 200 + 1) % 9 == 0;
            return turn || (a == 400 && b == 600) || (a == 600 && b == 400);
        });
    }
}

// Every row of the games table can now be set up: all are offered once
// TriPeaks is unlocked, all but TriPeaks before, and no row is reported
// missing.
TEST(GridDeal, EveryRowIsOffered)
{
    for (char unlocked : {0, 1}) {
        play::Table t;
        t.host->tripeaks_unlocked = unlocked;
        t.gen->GamesSetupCurrentGames();
        const GenGamesTable& games = gen_games_table;
        EXPECT_EQ(unlocked ? games.count : games.count - 1, t.gen->GetNumCurrentGames());
        for (int r = 0; r < games.count; r++)
            EXPECT_EQ(unlocked || std::string(games.rows[r].code) != "TRPE",
                      t.gen->DoesFullGameNumExistInCurrentGamesList(r))
                << games.rows[r].code;
        EXPECT_FALSE(vtest::LogCapture::Contains("Games not available in this build"));
    }
}

}  // namespace
