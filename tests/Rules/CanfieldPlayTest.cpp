// Canfield played through the pointer: the base rank from the first card
// dealt, the rank tests round the corner, the reserve refilling emptied
// tableaus, and the deck turned without end.
#include "PlayHarness.h"

using play::Table;

namespace {

// Deal 1 turns up the seven of hearts first.
const unsigned kSevenFirst = 1;

TEST(CanfieldPlay, TheFirstCardStartsFoundationZeroAndSetsTheBase)
{
    Table t;
    t.Deal("CANF", kSevenFirst);
    EXPECT_EQ("7H", Table::Describe(t.Pile(10)));
    EXPECT_EQ(7, t.Live()->vars.foundation_rank);
    for (int i = 0; i < 4; i++) EXPECT_EQ(1, t.Count(200 + i)) << "tableau " << i;
    EXPECT_EQ(13, t.Count(600));
    EXPECT_EQ(34, t.Count(400));
    EXPECT_EQ(1, t.host->deck_space) << "the empty deck shows the redeal picture";
    for (int k = 0; k < 13; k++) EXPECT_TRUE(t.Pile(600)->cards[k].face_up);

    // An empty foundation takes a seven only.
    t.SetPile(200, "8S");
    t.SetPile(201, "7S");
    EXPECT_FALSE(t.Drag(200, -1, 11));
    EXPECT_TRUE(t.Drag(201, -1, 11));
}

TEST(CanfieldPlay, FoundationsRunFromTheBaseRoundTheCorner)
{
    Table t;
    t.Deal("CANF", kSevenFirst);
    t.SetPile(11, "7S 8S 9S TS JS QS KS");
    t.SetPile(200, "AS");
    EXPECT_TRUE(t.Drag(200, -1, 11)) << "an ace goes on a king";
    t.SetPile(11, "7S 8S 9S TS JS QS KS AS 2S 3S 4S 5S");
    t.SetPile(201, "6S");
    EXPECT_TRUE(t.Drag(201, -1, 11));
    EXPECT_EQ(13, t.Count(11));
}

struct RankCase {
    const char* moving;
    const char* target;
    bool allowed;
};

// Without the ranks-wrap flag nothing goes on a card of the base rank; a
// king goes on an ace.
TEST(CanfieldPlay, TableauBuildsAroundBaseSeven)
{
    const RankCase cases[] = {{"7H", "8S", true}, {"KH", "AS", true}, {"6H", "7S", false}, {"6S", "7H", false},
                              {"7S", "8S", false}};
    for (const RankCase& c : cases) {
        SCOPED_TRACE(std::string(c.moving) + " on " + c.target);
        Table t;
        t.Deal("CANF", kSevenFirst);
        t.SetPile(200, std::string("QD ") + c.moving);
        t.SetPile(201, c.target);
        t.Drag(200, 1, 201);
        EXPECT_EQ(c.allowed ? 2 : 1, t.Count(201));
    }
}

TEST(CanfieldPlay, EmptiedTableausFillFromTheReserveLowestFirst)
{
    Table t;
    t.Deal("CANF", kSevenFirst);
    t.SetPile(600, "2C 3C 4C");
    t.SetPile(201, "");
    t.SetPile(203, "8H");
    ASSERT_TRUE(t.Drag(203, -1, 10));
    EXPECT_EQ("7H 8H", Table::Describe(t.Pile(10)));
    EXPECT_EQ("4C", Table::Describe(t.Pile(201)));
    EXPECT_EQ("3C", Table::Describe(t.Pile(203)));
    EXPECT_EQ("2C", Table::Describe(t.Pile(600)));

    // With the reserve empty a space stays empty and takes any card.
    t.SetPile(600, "");
    t.SetPile(202, "9H");
    ASSERT_TRUE(t.Drag(202, -1, 10));
    EXPECT_EQ(0, t.Count(202));
    t.SetPile(200, "5D JC");
    EXPECT_TRUE(t.Drag(200, 1, 202));
}

TEST(CanfieldPlay, WasteAndReserveGiveTheirTopCardAndTakeNothing)
{
    Table t;
    t.Deal("CANF", kSevenFirst);
    t.SetPile(600, "5C 4D 3S");
    t.SetPile(500, "JS 4S");
    t.SetPile(200, "4H");
    t.SetPile(201, "5D");
    t.SetPile(202, "6C");
    EXPECT_FALSE(t.Drag(600, 1, 202)) << "a covered reserve card";
    EXPECT_TRUE(t.Drag(600, -1, 200));
    EXPECT_TRUE(t.Drag(500, -1, 201));
    t.SetPile(203, "2H");
    EXPECT_FALSE(t.Drag(203, -1, 500));
    EXPECT_FALSE(t.Drag(203, -1, 600));
}

TEST(CanfieldPlay, TheDeckTurnsThreeAndIsRedealtWithoutEnd)
{
    Table t;
    t.Deal("CANF", kSevenFirst);
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(3, t.Count(500));
    t.SetPile(400, "");
    t.SetPile(500, "2C 3C 4C 5C");
    for (int trip = 0; trip < 4; trip++) {
        SCOPED_TRACE(trip);
        ASSERT_TRUE(t.Click(400));
        EXPECT_EQ(4, t.Count(400));
        ASSERT_TRUE(t.Click(400));
        ASSERT_TRUE(t.Click(400));
        EXPECT_EQ(0, t.Count(400));
        EXPECT_EQ(4, t.Count(500));
    }
}

}  // namespace
