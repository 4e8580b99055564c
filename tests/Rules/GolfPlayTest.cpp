// Golf, BlackHole and AcesUp played through the pointer: one foundation
// taking a card a rank up or down (king and ace neighbours), Golf's stock,
// BlackHole's hole, and AcesUp's discards, moves into spaces and final
// sweep of the aces.
#include "PlayHarness.h"
#include "StockClearAids.h"

using play::Table;
using stock_clear::Filler;
using stock_clear::MiddleClick;
using stock_clear::MiddleDrag;

namespace {

// One attempted move and whether the foundation should take it; a refused card must leave the old
// top in place.
struct StepCase {
    const char* top;   // the foundation's top card
    const char* card;  // the tableau card moved onto it
    bool taken;
};

TEST(GolfPlay, AFoundationStepIsOneRankEitherWayAroundTheCorner)
{
    // King and ace are neighbours in both directions, while an equal rank or a step of two is
    // refused. The pairs mix suits and colours because only rank counts.
    const StepCase cases[] = {
        {"KH", "AS", true}, {"KH", "QC", true}, {"KH", "JD", false}, {"KH", "KS", false},
        {"AD", "2C", true}, {"AD", "KH", true}, {"AD", "3C", false}, {"7S", "8S", true},
        {"7S", "6H", true}, {"7S", "9S", false},
    };
    for (const char* code : {"GOLF", "BLHO"}) {
        for (const StepCase& c : cases) {
            SCOPED_TRACE(std::string(code) + ": " + c.card + " onto " + c.top);
            Table t;
            t.Deal(code, 8);
            // Golf's playable cards lie in tableaus from 200, BlackHole's in fans from 300.
            int from = std::string(code) == "GOLF" ? 200 : 300;
            t.SetPile(10, std::string("5C ") + c.top);
            t.SetPile(from, std::string("TD ") + c.card);
            EXPECT_EQ(c.taken, MiddleDrag(t, from, -1, 10));
            // Each card takes three characters, two for its name and one for the space. A taken
            // ace gives "5C KH AS", cut at 6 to "AS"; a refused jack leaves "5C KH", cut at 3 to
            // "KH".
            EXPECT_EQ(c.taken ? c.card : c.top, Table::Describe(t.Pile(10)).substr(3 * (c.taken ? 2 : 1)));
        }
    }
}

TEST(GolfPlay, OnlyTopCardsMoveAndNothingGoesOntoTheTableaus)
{
    Table t;
    t.Deal("GOLF", 8);
    t.SetPile(10, "5C");
    t.SetPile(200, "6D 9S");
    t.SetPile(201, "TH");
    // 6D would follow 5C by rank, so it is refused only because 9S lies on it.
    EXPECT_FALSE(MiddleDrag(t, 200, 0, 10));
    // 9S is one rank below TH, so even a fitting step is refused between tableaus.
    EXPECT_FALSE(MiddleDrag(t, 200, -1, 201));
    EXPECT_FALSE(MiddleDrag(t, 10, -1, 200));

    Table hole;
    hole.Deal("BLHO", 8);
    hole.SetPile(10, "5C");
    hole.SetPile(300, "6D 9S 2H");
    EXPECT_FALSE(MiddleDrag(hole, 300, 0, 10));
    EXPECT_FALSE(MiddleDrag(hole, 300, 1, 10));
}

TEST(GolfPlay, TheStockTurnsOntoTheFoundationAndTheGameEndsWithIt)
{
    Table t;
    t.Deal("GOLF", 8);
    // One card on the foundation and 16 in the stock leave 35 for the seven tableaus.
    EXPECT_EQ(16, t.Count(400));
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(15, t.Count(400));
    EXPECT_EQ(2, t.Count(10));

    // The last tableau card goes home with one card left in the stock: the
    // game is won only when that card follows.
    for (int i = 1; i < 7; i++) t.SetPile(200 + i, "");
    // The counts add up to a full deck: 49 and 4C make 50, 5H brings 51 and 6C from the stock 52.
    t.SetPile(10, Filler(49) + " 4C");
    t.SetPile(200, "5H");
    t.SetPile(400, "6C_");
    ASSERT_TRUE(MiddleDrag(t, 200, -1, 10));
    EXPECT_FALSE(t.Won());
    ASSERT_TRUE(t.Click(400));
    EXPECT_TRUE(t.Won());
    EXPECT_EQ(1, t.host->wins);

    // The empty stock does nothing.
    Table empty;
    empty.Deal("GOLF", 9);
    empty.SetPile(400, "");
    EXPECT_FALSE(empty.Click(400));
}

TEST(BlackHolePlay, TheAceOfSpadesStartsInTheHole)
{
    // Many deals are tried so that an ace of spades landing in the hole by luck cannot pass. With
    // 17 fans of three, the hole's one card completes the 52.
    for (unsigned int seed = 1; seed <= 25; seed++) {
        Table t;
        t.Deal("BLHO", seed);
        EXPECT_EQ("AS", Table::Describe(t.Pile(10))) << "deal " << seed;
        for (int f = 0; f < 17; f++) EXPECT_EQ(3, t.Count(300 + f)) << "deal " << seed << " fan " << f;
    }
}

struct AcesUpCase {
    const char* name;
    const char* piles[4];
    int clicked;          // tableau clicked
    const char* after[4];  // the tableaus afterwards
    int discarded;         // cards added to the foundation
};

TEST(AcesUpPlay, AClickDiscardsUnderAHigherCardOfTheSuitOrMovesIntoASpace)
{
    // Each row gives the tops that decide the click. In the fourth, 2C covers KH, so 9H has no
    // higher heart showing and no space to go to, and stays. In the fifth, tableaus 201 and 203
    // are both empty and 9H must take 201.
    const AcesUpCase cases[] = {
        {"a higher card of the suit on top elsewhere", {"9H", "KH", "2C", "3S"}, 0, {"", "KH", "2C", "3S"}, 1},
        {"aces count high", {"KD", "AD", "2C", "3S"}, 0, {"", "AD", "2C", "3S"}, 1},
        {"an ace is never discarded", {"KD", "AD", "2C", "3S"}, 1, {"KD", "AD", "2C", "3S"}, 0},
        {"a higher card not on top does not count", {"9H", "KH 2C", "3C", "3S"}, 0, {"9H", "KH 2C", "3C", "3S"}, 0},
        {"no higher card: into the first space", {"5S 9H", "", "2C", ""}, 0, {"5S", "9H", "2C", ""}, 0},
        {"an ace moves into a space too", {"5S AH", "2C", "", "3D"}, 0, {"5S", "2C", "AH", "3D"}, 0},
    };
    for (const AcesUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.Deal("ACUP", 5);
        for (int i = 0; i < 4; i++) t.SetPile(200 + i, c.piles[i]);
        // The click's result is not checked, since one row expects a move, another none; the piles
        // and the discard count tell them apart.
        t.Click(200 + c.clicked);
        for (int i = 0; i < 4; i++) EXPECT_EQ(c.after[i], Table::Describe(t.Pile(200 + i))) << "tableau " << i;
        EXPECT_EQ(c.discarded, t.Count(10));
    }
}

TEST(AcesUpPlay, DragsGoOnlyIntoSpacesAndTheDeckDealsARow)
{
    Table t;
    t.Deal("ACUP", 5);
    t.SetPile(200, "9H");
    t.SetPile(201, "KH");
    t.SetPile(202, "");
    t.SetPile(203, "4C");
    // A click would discard 9H under KH, but a drag may neither build on the king nor carry the
    // nine to the foundation.
    EXPECT_FALSE(t.Drag(200, -1, 201));
    EXPECT_FALSE(t.Drag(200, -1, 203));
    EXPECT_FALSE(t.Drag(200, -1, 10));
    EXPECT_TRUE(t.Drag(200, -1, 202));
    EXPECT_EQ("9H", Table::Describe(t.Pile(202)));

    int deck = t.Count(400);
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(deck - 4, t.Count(400));
    // The drag emptied tableau 200, so the row leaves one card there and two on each of the
    // others.
    for (int i = 0; i < 4; i++) EXPECT_EQ(i == 0 ? 1 : 2, t.Count(200 + i)) << "tableau " << i;
    t.SetPile(400, "");
    EXPECT_FALSE(t.Click(400));
}

TEST(AcesUpPlay, WithOnlyTheAcesLeftTheySweepHomeAndTheGameIsWon)
{
    Table t;
    t.Deal("ACUP", 5);
    t.SetPile(400, "");
    t.SetPile(10, Filler(47));
    t.SetPile(200, "AH");
    t.SetPile(201, "AS");
    // With the deck empty, 2C is the last card that is not an ace. The click discards it under AC,
    // as aces count high, and that uncovers AD; the four aces then follow on their own, taking the
    // foundation from 47 to 52.
    t.SetPile(202, "AD 2C");
    t.SetPile(203, "AC");
    ASSERT_TRUE(t.Click(202));
    EXPECT_EQ(52, t.Count(10));
    for (int i = 0; i < 4; i++) EXPECT_EQ(0, t.Count(200 + i));
    EXPECT_TRUE(t.Won());
    EXPECT_EQ(1, t.host->wins);
}

}  // namespace
