// The deals of the grid, line and memory solitaires against the deal model
// for two deal numbers each, where every first card lies on the table, a
// picture of each row's dealt table, and the full list of solitaires now
// that every row can be set up.
#include <algorithm>
#include <random>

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

// Memory's layout: the shuffled double deck's first `pairs` distinct cards,
// each twice, mixed by 104 swaps from the generator the shuffle left; the
// deck keeps nothing.
Layout MemoryModel(unsigned int seed, int pairs)
{
    std::vector<Card> deck = deal_model::FreshDeck(2);
    std::mt19937 mt(seed);
    deal_model::Shuffle(deck, mt);
    std::vector<Card> distinct;
    for (const Card& c : deck)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const Card& e) { return e.suit == c.suit && e.rank == c.rank; }))
            distinct.push_back(c);
    int n = 2 * pairs;
    std::vector<Card> dealt;
    for (int j = 0; j < n; j++) dealt.push_back(distinct[j % pairs]);
    for (int k = 0; k < 104; k++) {
        unsigned int a = mt() % n, b;
        do b = mt() % n;
        while (b == a);
        std::swap(dealt[a], dealt[b]);
    }
    Layout want;
    for (int j = 0; j < n; j++) want[200 + j] = {Card{dealt[j].suit, dealt[j].rank, false}};
    return want;
}

TEST(GridDeal, MemoryDealsTwinsTheModelLays)
{
    for (auto row : {std::make_pair("MEMO", 13), std::make_pair("MEM2", 26)})
        for (unsigned int seed : {3u, 41u}) {
            SCOPED_TRACE(std::string(row.first) + " deal " + std::to_string(seed));
            play::Table t;
            t.Deal(row.first, seed);
            Layout want = MemoryModel(seed, row.second);
            EXPECT_TRUE(deal_model::TableMatches(t, want));
            // Every dealt card has exactly one twin, and the same number
            // deals the same layout again.
            for (auto& a : want) {
                int twins = 0;
                for (auto& b : want)
                    twins += a.first != b.first && a.second[0].suit == b.second[0].suit &&
                             a.second[0].rank == b.second[0].rank;
                EXPECT_EQ(1, twins) << "place " << a.first;
            }
            std::string first = t.Snapshot();
            t.gen->NewGameFromSeed(seed, 1);
            ASSERT_TRUE(t.Settle());
            EXPECT_EQ(first, t.Snapshot());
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

// Poker deals nothing: its picture, with a filled grid, is kept by the
// drawing test of its hand values.
TEST(GridDeal, ScreenshotPerRow)
{
    VTEST_REQUIRE_DISPLAY();
    table_layout::WriteScreenshots(std::vector<const char*>(std::begin(kCodes) + 2, std::end(kCodes)));
}

// Every row of the games table can now be set up: all 87 are offered once
// TriPeaks is unlocked, 86 before, and no row is reported missing.
TEST(GridDeal, EveryRowIsOffered)
{
    for (char unlocked : {0, 1}) {
        play::Table t;
        t.host->tripeaks_unlocked = unlocked;
        t.gen->GamesSetupCurrentGames();
        EXPECT_EQ(unlocked ? 87 : 86, t.gen->GetNumCurrentGames());
        for (int r = 0; r < GEN_NUM_FULL_GAMES; r++)
            EXPECT_EQ(unlocked || std::string(gen_full_games[r].code) != "TRPE",
                      t.gen->DoesFullGameNumExistInCurrentGamesList(r))
                << gen_full_games[r].code;
        EXPECT_FALSE(vtest::LogCapture::Contains("Games not available in this build"));
    }
}

}  // namespace
