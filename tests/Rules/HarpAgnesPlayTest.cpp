// The Harp family and Agnes through the pointer: Harp's king-headed groups
// and its three redeals, Agnes's base rank that wraps, its spaces and the
// seven-card turns of the deck.
#include "PlayHarness.h"

using play::Table;

namespace {

TEST(HarpPlay, OnlyKingHeadedGroupsLift)
{
    Table t;
    t.Deal("HARP", 2);
    // QH JS would fit on KC by rank and colour, so only the queen at its head keeps the pair from
    // lifting.
    t.SetPile(200, "9C_ QH JS");
    t.SetPile(201, "KC");
    EXPECT_FALSE(t.Drag(200, 1, 201)) << "a queen-headed pair stays";
    EXPECT_EQ("9C_ QH JS", Table::Describe(t.Pile(200)));
    t.SetPile(202, "QD");
    EXPECT_TRUE(t.Drag(200, 2, 202)) << "a single card moves";

    t.SetPile(203, "5C_ KH QS JD");
    t.SetPile(204, "");
    t.SetPile(205, "9S QC");
    EXPECT_FALSE(t.Drag(205, 1, 204)) << "a space takes a king only";
    EXPECT_TRUE(t.Drag(203, 1, 204));
    EXPECT_EQ("KH QS JD", Table::Describe(t.Pile(204)));
    EXPECT_EQ("5C", Table::Describe(t.Pile(203))) << "the uncovered card is turned up";

    // The same cards as in the first Harp drag, so the different answer comes from the game's
    // lifting rule alone.
    Table steps;
    steps.Deal("STEP", 2);
    steps.SetPile(200, "9C_ QH JS");
    steps.SetPile(201, "KC");
    EXPECT_TRUE(steps.Drag(200, 1, 201)) << "Steps lifts any run";
}

struct RedealCase {
    const char* code;
    int redeals;
};

TEST(HarpPlay, RedealsAreCountedThenTheCrossShows)
{
    for (const RedealCase& c : {RedealCase{"HARP", 3}, RedealCase{"STEP", 1}, RedealCase{"GARG", 1}}) {
        SCOPED_TRACE(c.code);
        Table t;
        t.Deal(c.code, 3);
        // deck_space reads 1 while a redeal is left and 2 once none is, which is how the cross of
        // the test's name is checked.
        EXPECT_EQ(1, t.host->deck_space);
        t.SetPile(400, "");
        t.SetPile(500, "2C 3C");
        for (int trip = 1; trip <= c.redeals; trip++) {
            ASSERT_TRUE(t.Click(400)) << "redeal " << trip;
            EXPECT_EQ("3C_ 2C_", Table::Describe(t.Pile(400)));
            // For Harp the first two trips leave 1 and the third 2; with a single redeal the first
            // trip already gives 2.
            EXPECT_EQ(trip < c.redeals ? 1 : 2, t.host->deck_space);
            ASSERT_TRUE(t.Click(400));
            EXPECT_EQ("2C", Table::Describe(t.Pile(500))) << "the first card turned comes first again";
            // This turns the second and last card, so the deck is empty again and the next trip's
            // click is a redeal.
            ASSERT_TRUE(t.Click(400));
        }
        EXPECT_FALSE(t.Click(400)) << "no redeal left";
        EXPECT_EQ(2, t.Count(500));
        EXPECT_EQ(2, t.host->deck_space);
    }
}

// Deal 13 turns up the jack of clubs first.
TEST(AgnesPlay, BernauerWithAJackBase)
{
    Table t;
    t.Deal("AGBE", 13);
    ASSERT_EQ("JC", Table::Describe(t.Pile(10)));
    EXPECT_EQ(11, t.Live()->vars.foundation_rank);
    t.SetPile(200, "");
    t.SetPile(201, "9H");
    t.SetPile(202, "TH");
    // Spaces take the rank just below the base: with jacks as base that is a ten, where a base of
    // ace would ask for a king.
    EXPECT_FALSE(t.Drag(201, -1, 200)) << "a space takes a ten only";
    EXPECT_TRUE(t.Drag(202, -1, 200));
    t.SetPile(203, "JS");
    t.SetPile(204, "TD");
    EXPECT_TRUE(t.Drag(204, -1, 203)) << "a ten goes on a jack";
    // Ranks wrap from 13 to 1, so this foundation, begun on its jack, needs the ace after KS.
    t.SetPile(11, "JS QS KS");
    t.SetPile(205, "AS");
    EXPECT_TRUE(t.Drag(205, -1, 11)) << "the foundations run on past the king";
    t.SetPile(600, "4C 5D");
    t.SetPile(206, "6S");
    EXPECT_TRUE(t.Drag(600, -1, 206)) << "a reserve gives its top card";
    EXPECT_FALSE(t.Drag(206, -1, 601)) << "a reserve takes nothing";
}

TEST(AgnesPlay, SorelBuildsInColourAndKeepsSpacesEmpty)
{
    const char* sevens[] = {"7S", "7C", "7H"};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(sevens[i]);
        Table t;
        t.Deal("AGSO", 5);
        t.SetPile(200, "6S");
        t.SetPile(201, sevens[i]);
        // The first two sevens are black like the six, so they take it; the red 7H must refuse.
        EXPECT_EQ(i < 2, t.Drag(200, -1, 201));
    }
    Table t;
    t.Deal("AGSO", 5);
    t.SetPile(202, "");
    t.SetPile(203, "5D");
    EXPECT_FALSE(t.Drag(203, -1, 202));
}

struct TurnCase {
    const char* code;
    int place;  // where the deck's cards go
    std::vector<int> turns;
};

TEST(AgnesPlay, TheDeckDealsSevenAtATime)
{
    // The turns add up to the whole deck, 16 cards for AGBE and 23 for AGSO, so the last turn is
    // two cards short of a row's seven by five.
    const TurnCase cases[] = {{"AGBE", 600, {7, 7, 2}}, {"AGSO", 200, {7, 7, 7, 2}}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.code);
        Table t;
        t.Deal(c.code, 9);
        for (int n : c.turns) {
            std::vector<int> before;
            // Heights are noted before each turn because the piles may differ in height and grow
            // with every turn.
            for (int i = 0; i < 7; i++) before.push_back(t.Count(c.place + i));
            int deck = t.Count(400);
            ASSERT_TRUE(t.Click(400));
            EXPECT_EQ(deck - n, t.Count(400));
            // The comparison adds one card to the first n piles only: on a turn of two, piles 0
            // and 1 grow and the other five stay.
            for (int i = 0; i < 7; i++) EXPECT_EQ(before[i] + (i < n), t.Count(c.place + i)) << "pile " << i;
        }
        EXPECT_FALSE(t.Click(400)) << "no redeal";
    }
}

}  // namespace
