// Numbered deals of the stock-building solitaires won by the depth-first
// search over the rules model, then replayed through the pointer with
// autoplay off: every move is accepted and the last one wins. The deal
// numbers are pinned: the search wins them within the budget.
#include "PlayHarness.h"
#include "StockBuilderPlans.h"
#include "StockBuilderSearch.h"

using play::Table;

namespace {

void ExpectWonBySearch(const char* code, unsigned int seed, long budget)
{
    stock_search::Rules rules = stock_search::RulesFor(code);
    stock_search::State start = stock_search::StartFrom(rules, stock_plans::DealFor(code, seed));
    auto result = rules_search::DepthFirst(start, stock_search::MakeModel(rules), budget);
    ASSERT_TRUE(result.won) << code << " deal " << seed << ": " << result.nodes << " positions";
    Table t;
    t.Deal(code, seed);
    ASSERT_EQ(0, t.host->autoplay_level);
    EXPECT_TRUE(rules_search::ReplayLine(t, result.line)) << code << " deal " << seed;
    EXPECT_EQ(1, t.host->wins);
}

TEST(StockBuilderWin, Canfield) { ExpectWonBySearch("CANF", 1, 2000); }
TEST(StockBuilderWin, FortyThievesEasier) { ExpectWonBySearch("FOTE", 1, 2000); }
TEST(StockBuilderWin, NumberTen) { ExpectWonBySearch("NUTE", 1, 2000); }
TEST(StockBuilderWin, Steps) { ExpectWonBySearch("STEP", 2, 2000); }
TEST(StockBuilderWin, Gargantua) { ExpectWonBySearch("GARG", 1, 2000); }
TEST(StockBuilderWin, AgnesBernauer) { ExpectWonBySearch("AGBE", 1, 2000); }
TEST(StockBuilderWin, QueenOfItalyWithItsBaseChoice)
{
    stock_search::Rules rules = stock_search::RulesFor("QOIT");
    auto result = rules_search::DepthFirst(stock_search::StartFrom(rules, stock_plans::DealFor("QOIT", 1)),
                                           stock_search::MakeModel(rules), 2000);
    ASSERT_TRUE(result.won);
    EXPECT_EQ(0, result.line[0].count) << "the line starts with the click that chooses the base card";
    EXPECT_LT(result.line[0].from, 204);
    ExpectWonBySearch("QOIT", 1, 2000);
}
TEST(StockBuilderWin, Kings) { ExpectWonBySearch("KING", 1, 2000); }
TEST(StockBuilderWin, NewYork) { ExpectWonBySearch("NEYO", 2, 2000); }
TEST(StockBuilderWin, Twenty) { ExpectWonBySearch("TWEN", 1, 2000); }

}  // namespace
