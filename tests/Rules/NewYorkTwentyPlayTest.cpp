// NewYork and Twenty through the pointer: the face-up deck played from
// directly, spaces and reserves that take deck cards only, Twenty's
// foundations in two directions and its reserves refilled from the deck.
#include "PlayHarness.h"

using play::Table;

namespace {

// Deal 3 turns up the queen of spades first.
TEST(NewYorkPlay, AQueenFirstRunsTheFoundationsRoundTheCorner)
{
    // The first card turned up fixes the rank all eight foundations start from, so queen gives
    // foundation_rank 12.
    Table t;
    t.Deal("NEYO", 3);
    ASSERT_EQ("QS", Table::Describe(t.Pile(10)));
    EXPECT_EQ(12, t.Live()->vars.foundation_rank);
    EXPECT_EQ(2, t.host->deck_space);
    for (int i = 0; i < 8; i++) EXPECT_EQ(1, t.Count(200 + i));
    EXPECT_TRUE(t.Pile(400)->GetTopCard()->face_up);
    // Foundations wrap here: with a queen base the ace follows the king, so AH must go on QH KH.
    t.SetPile(11, "QH KH");
    t.SetPile(200, "AH");
    EXPECT_TRUE(t.Drag(200, -1, 11));
    t.SetPile(201, "QD");
    t.SetPile(202, "JS");
    EXPECT_TRUE(t.Drag(202, -1, 201)) << "a jack goes on a queen";
}

TEST(NewYorkPlay, SpacesAndReservesTakeStockCardsOnly)
{
    Table t;
    t.Deal("NEYO", 5);
    // The space is made by hand, because the deal leaves one card on each tableau.
    t.SetPile(200, "");
    t.SetPile(201, "5H");
    EXPECT_FALSE(t.Drag(201, -1, 200)) << "a tableau card never goes to a space";
    EXPECT_FALSE(t.Drag(201, -1, 600)) << "nor to a reserve";
    t.SetPile(601, "KC");
    EXPECT_FALSE(t.Drag(201, -1, 601));

    // The last card listed is the top one, so the three drags below take 4D, then 9D, then 3C.
    t.SetPile(400, "3C 9D 4D");
    EXPECT_TRUE(t.Drag(400, -1, 200)) << "a deck card goes to a space";
    EXPECT_TRUE(t.Drag(400, -1, 601)) << "and onto any reserve";
    EXPECT_EQ("KC 9D", Table::Describe(t.Pile(601)));
    EXPECT_TRUE(t.Drag(400, -1, 602));
    t.SetPile(202, "");
    EXPECT_TRUE(t.Drag(601, -1, 202)) << "a reserve card goes to a space";
    EXPECT_EQ("9D", Table::Describe(t.Pile(202)));
    EXPECT_FALSE(t.Drag(202, -1, 600)) << "and never back";
}

TEST(TwentyPlay, ReservesTakeACardOnlyWhileEmptyAndRefillFromTheDeck)
{
    Table t;
    t.Deal("TWEN", 4);
    t.SetPile(600, "5C");
    t.SetPile(601, "6C");
    EXPECT_FALSE(t.Drag(601, -1, 600)) << "an occupied reserve refuses a drop";

    t.SetPile(10, "AH");
    t.SetPile(602, "2H");
    t.SetPile(400, "9S 8S");
    // The drag empties reserve 602, and 8S, the deck's top card, fills it within the same move,
    // leaving 9S alone in the deck.
    ASSERT_TRUE(t.Drag(602, -1, 10));
    EXPECT_EQ("AH 2H", Table::Describe(t.Pile(10)));
    EXPECT_EQ("8S", Table::Describe(t.Pile(602))) << "refilled from the deck at once";
    EXPECT_EQ(1, t.Count(400));

    t.SetPile(14, "KD");
    t.SetPile(603, "QD");
    // With the deck empty nothing can refill reserve 603 after its queen leaves, which gives the
    // last step its empty reserve.
    t.SetPile(400, "");
    ASSERT_TRUE(t.Drag(603, -1, 14)) << "foundations 4-7 go down";
    EXPECT_EQ(0, t.Count(603));
    t.SetPile(604, "7D 9C");
    EXPECT_TRUE(t.Drag(604, -1, 603)) << "an empty reserve takes any card";
}

TEST(TwentyPlay, ADeckClickPutsOneCardOnEveryReserve)
{
    Table t;
    t.Deal("TWEN", 5);
    int deck = t.Count(400);
    // Twenty of the 28 dealt cards are the single cards on the reserves, so one click makes each
    // reserve two.
    ASSERT_EQ(104 - 28, deck);
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(deck - 20, t.Count(400));
    for (int r = 0; r < 20; r++) EXPECT_EQ(2, t.Count(600 + r)) << "reserve " << r;
}

}  // namespace
