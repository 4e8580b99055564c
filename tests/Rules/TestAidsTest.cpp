// The shared aids of the rules tests checked against what is already known:
// the deal model against FreeCell's deal, the search on a small puzzle.
#include "DealModel.h"
#include "PlayHarness.h"
#include "RulesSearch.h"

namespace {

TEST(DealModel, FreeCellDealsEqualTheModel)
{
    // Cards go round the eight tableaus in turn, so cards 0 and 8 both land on 200; 52 cards put
    // seven on 200 to 203 and six on the rest.
    for (unsigned int seed : {1u, 12345u}) {
        deal_model::Layout want = deal_model::Deal(seed, 1, [](deal_model::Dealer& d) {
            for (int k = 0; d.Left(); k++) d.To(200 + k % 8);
        });
        play::Table t;
        t.Deal("FRCE", seed);
        EXPECT_TRUE(deal_model::TableMatches(t, want)) << "seed " << seed;
    }
    std::vector<deal_model::Card> deck = deal_model::FreshDeck();
    // Pins the model to a fixed order, since the loop above would also pass if model and table
    // were wrong alike.
    deal_model::Shuffle(deck, 1);
    EXPECT_EQ(deal_model::Describe({deck[0], deck[1], deck[2]}), "AC_ 6H_ TD_");
}

TEST(DealModel, TableMatchesNamesTheFirstPileThatDiffers)
{
    deal_model::Layout want = deal_model::Deal(3, 1, [](deal_model::Dealer& d) {
        for (int k = 0; d.Left(); k++) d.To(200 + k % 8);
    });
    // A swap keeps the pile's count, so only comparing the cards themselves can find it.
    std::swap(want[203][0], want[203][1]);
    play::Table t;
    t.Deal("FRCE", 3);
    ::testing::AssertionResult r = deal_model::TableMatches(t, want);
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("place 203"), std::string::npos) << r.message();
}

// Move 1 to 3 steps along a line of 12 cells, some of them holes; reach 11.
struct Walk {
    int at;
};

rules_search::Model<Walk, int> WalkModel()
{
    rules_search::Model<Walk, int> m;
    m.moves = [](const Walk& w) {
        std::vector<int> out;
        // Longest step first, the step back last; cells 4, 5 and 9 are holes.
        for (int step : {3, 2, 1, -1})
            if (w.at + step >= 0 && w.at + step <= 11 && w.at + step != 4 && w.at + step != 5 && w.at + step != 9)
                out.push_back(step);
        return out;
    };
    m.apply = [](Walk& w, const int& step) { w.at += step; };
    m.won = [](const Walk& w) { return w.at == 11; };
    m.key = [](const Walk& w) { return std::to_string(w.at); };
    return m;
}

TEST(RulesSearch, FindsALineAndStopsAtItsBudget)
{
    auto r = rules_search::DepthFirst(Walk{0}, WalkModel(), 100);
    ASSERT_TRUE(r.won);
    int at = 0;
    for (int step : r.line) at += step;
    EXPECT_EQ(at, 11);
    // From 0 to 3 and 6, then to 8 because 9 is a hole, then to 11.
    EXPECT_EQ(r.line, (std::vector<int>{3, 3, 2, 3}));

    // Cell 11 is at least four moves away, out of reach for a budget of 2.
    auto small = rules_search::DepthFirst(Walk{0}, WalkModel(), 2);
    EXPECT_FALSE(small.won);
    EXPECT_TRUE(small.budget_spent);
    EXPECT_TRUE(small.line.empty());

    rules_search::Model<Walk, int> blocked = WalkModel();
    // Single steps visit 0, 1, 2 and 3, where moves run out: four nodes, so the search ends with
    // budget left.
    blocked.moves = [](const Walk& w) { return w.at < 3 ? std::vector<int>{1} : std::vector<int>{}; };
    auto none = rules_search::DepthFirst(Walk{0}, blocked, 100);
    EXPECT_FALSE(none.won);
    EXPECT_FALSE(none.budget_spent);
    EXPECT_EQ(none.nodes, 4);
}

}  // namespace
