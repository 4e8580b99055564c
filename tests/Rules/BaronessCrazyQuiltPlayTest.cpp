// Baroness and CrazyQuilt played through the pointer: Baroness' pairs,
// kings, stock and score; CrazyQuilt's free quilt ends, waste and redeal.
#include "PlayHarness.h"
#include "StockClearAids.h"

using play::Table;
using stock_clear::Filler;

namespace {

TEST(BaronessPlay, TheStockDealsFivesThenItsLastTwoStartTwoPiles)
{
    Table t;
    t.Deal("BARO", 7);
    std::vector<int> counts{t.Count(400)};
    while (t.Click(400)) counts.push_back(t.Count(400));
    EXPECT_EQ(std::vector<int>({47, 42, 37, 32, 27, 22, 17, 12, 7, 0}), counts);
    ASSERT_EQ(7, t.Live()->vars.num_tableaus);
    EXPECT_EQ(1, t.Count(205));
    EXPECT_EQ(1, t.Count(206));
    EXPECT_LT(t.Pile(205)->pos.y, t.Pile(200)->pos.y);
    EXPECT_EQ(t.Pile(205)->pos.x, t.Pile(200)->pos.x);
    EXPECT_EQ(t.Pile(206)->pos.x, t.Pile(201)->pos.x);
    EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("all dealt"));
}

struct PairCase {
    const char* held;
    const char* target;  // tableau 1's cards
    bool taken;
};

TEST(BaronessPlay, TopCardsAddingUpToThirteenLeaveTogether)
{
    const PairCase cases[] = {
        {"QH", "5C AS", true}, {"JD", "2C", true}, {"7S", "6S", true}, {"7S", "7D", false},
        {"5H", "9C 8C", true}, {"5H", "8C 9C", false}, {"5H", "", false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " onto \"" + c.target + "\"");
        Table t;
        t.Deal("BARO", 7);
        t.SetPile(200, std::string("2D ") + c.held);
        t.SetPile(201, c.target);
        EXPECT_EQ(c.taken, t.Drag(200, -1, 201));
        EXPECT_EQ(c.taken ? 2 : 0, t.Count(600));
        EXPECT_EQ(c.taken ? 100 : 0, t.gen->BaronessCalcScores());
    }

    // Not on its own pile, and a king leaves alone when it is picked up.
    Table t;
    t.Deal("BARO", 7);
    t.SetPile(200, "6D 7C");
    EXPECT_FALSE(t.Click(200));
    t.SetPile(202, "2D KS");
    EXPECT_TRUE(t.Click(202));
    EXPECT_EQ("KS", Table::Describe(t.Pile(600)));
    EXPECT_EQ("2D", Table::Describe(t.Pile(202)));
}

TEST(BaronessPlay, TheLastPairWinsWithTwentySixHundred)
{
    Table t;
    t.Deal("BARO", 7);
    t.SetPile(400, "");
    for (int i = 0; i < 5; i++) t.SetPile(200 + i, "");
    t.SetPile(600, Filler(50));
    t.SetPile(201, "6C");
    t.SetPile(203, "7D");
    ASSERT_TRUE(t.Drag(201, -1, 203));
    EXPECT_TRUE(t.Live()->game_over);
    EXPECT_EQ(1, t.host->wins);
    EXPECT_EQ(2600, t.gen->BaronessCalcScores());
}

// Quilt positions: fan 8r + i. Across cards (r, i both even or both odd)
// have their narrow ends left and right, upright cards up and down.
struct FreeCase {
    const char* name;
    int fan;
    std::vector<int> emptied;  // quilt places taken away first
    bool free;
};

TEST(CrazyQuiltPlay, OnlyACardWithANarrowEndFreeMoves)
{
    const FreeCase cases[] = {
        {"corner 0", 0, {}, true},
        {"corner 7", 7, {}, true},
        {"corner 56", 56, {}, true},
        {"corner 63", 63, {}, true},
        {"across, inside", 18, {}, false},
        {"across, left neighbour gone", 18, {17}, true},
        {"across, right neighbour gone", 18, {19}, true},
        {"across, only its long sides free", 18, {10, 26}, false},
        {"across, in the edge column", 16, {}, true},
        {"upright, inside", 19, {}, false},
        {"upright, card above gone", 19, {11}, true},
        {"upright, card below gone", 19, {27}, true},
        {"upright, only its long sides free", 19, {18, 20}, false},
        {"upright, in the top row", 3, {}, true},
        {"upright, in the edge column", 23, {}, false},
    };
    for (const FreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.Deal("CRQU", 31);
        for (int f : c.emptied) t.SetPile(300 + f, "");
        // Every card can go onto the waste's top card if it is free.
        t.SetPile(300 + c.fan, "5S");
        t.SetPile(500, "6S");
        EXPECT_EQ(c.free, t.Drag(300 + c.fan, -1, 500));
        EXPECT_EQ(c.free ? 0 : 1, t.Count(300 + c.fan));
    }
}

struct WasteCase {
    const char* waste;
    const char* card;
    bool taken;
};

TEST(CrazyQuiltPlay, TheWasteTakesItsSuitOneRankUpOrDown)
{
    const WasteCase cases[] = {
        {"6S", "5S", true}, {"6S", "7S", true}, {"6S", "5H", false}, {"6S", "8S", false},
        {"6S", "6C", false}, {"", "5S", false},
    };
    for (const WasteCase& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " onto \"" + c.waste + "\"");
        Table t;
        t.Deal("CRQU", 31);
        t.SetPile(300, c.card);
        t.SetPile(500, c.waste);
        EXPECT_EQ(c.taken, t.Drag(300, -1, 500));
    }
}

TEST(CrazyQuiltPlay, TheStockTurnsOneAtATimeWithOneRedeal)
{
    Table t;
    t.Deal("CRQU", 31);
    ASSERT_EQ(32, t.Count(400));
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(31, t.Count(400));
    EXPECT_EQ(1, t.Count(500));
    t.SetPile(400, "");
    t.SetPile(500, "3C 4C");
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(2, t.Count(400));
    t.SetPile(400, "");
    t.SetPile(500, "3C 4C");
    EXPECT_FALSE(t.Click(400));
    EXPECT_EQ(2, t.Count(500));

    // Foundations: the aces' side builds up in suit, the kings' side down.
    t.SetPile(300, "2H");
    EXPECT_TRUE(t.Drag(300, -1, 10));
    t.SetPile(300, "QS");
    EXPECT_TRUE(t.Drag(300, -1, 15));
    t.SetPile(300, "QD");
    EXPECT_FALSE(t.Drag(300, -1, 15));
    EXPECT_FALSE(t.Drag(300, -1, 12));
}

}  // namespace
