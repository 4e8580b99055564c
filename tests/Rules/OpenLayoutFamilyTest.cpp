// Behaviours particular to single open-layout solitaires: Penguin's base
// rank, the redeals of LaBelleLucie, Intelligence's refills, FlowerGarden's
// closing reserves and Bristol's deck.
#include "DealModel.h"
#include "PlayHarness.h"

namespace {

std::string Name(int rank)
{
    static const char ranks[] = "?A23456789TJQK";
    return std::string(1, ranks[rank]);
}

TEST(OpenLayoutFamily, PenguinBuildsNothingOnTheBaseAndSpacesTakeTheRankBelow)
{
    play::Table t;
    t.Deal("PENG", 5);
    int base = t.Live()->vars.foundation_rank;
    ASSERT_EQ(base, 10);  // the ten of diamonds is dealt first
    // Nothing goes on a base card, whatever its suit.
    t.SetPile(200, "TD");
    t.SetPile(201, "2C 9D");
    EXPECT_FALSE(t.Drag(201, 1, 200));
    // A space takes a nine only.
    t.SetPile(202, "");
    t.SetPile(203, "2C 8S");
    EXPECT_FALSE(t.Drag(203, 1, 202));
    t.SetPile(203, "2C 9S");
    EXPECT_TRUE(t.Drag(203, 1, 202));
    // The foundations wrap from the king to the ace and end below the base.
    t.SetPile(10, "TH JH QH KH");
    t.SetPile(204, "3C AH");
    EXPECT_TRUE(t.Drag(204, 1, 10));
}

// Empties fan 0 (so the deck holds fewer than 52 cards), then redeals: the
// fans gathered in order, each from its top, are shuffled under the deal
// number and dealt round robin.
TEST(OpenLayoutFamily, LaBelleLucieRedealsTwiceTheSameWay)
{
    play::Table t, again;
    for (play::Table* table : {&t, &again}) {
        table->Deal("LBLU", 8);
        table->SetPile(300, "");
    }
    std::vector<deal_model::Card> gathered;
    for (int f = 0; f < 18; f++) {
        CardGroup* g = t.Pile(300 + f);
        for (int i = g->num_cards - 1; i >= 0; i--) gathered.push_back({g->cards[i].suit, g->cards[i].rank, false});
    }
    deal_model::Shuffle(gathered, 8);
    deal_model::Layout want = deal_model::DealDeck(gathered, [](deal_model::Dealer& d) {
        for (int k = 0; d.Left(); k++) d.To(300 + k % 18);
    });

    ASSERT_TRUE(t.Click(400));
    EXPECT_TRUE(deal_model::TableMatches(t, want));
    EXPECT_EQ(1, t.Live()->vars.game_counter);
    ASSERT_TRUE(again.Click(400));
    EXPECT_EQ(t.Snapshot(), again.Snapshot());

    EXPECT_TRUE(t.Click(400));
    EXPECT_EQ(0, t.Live()->vars.game_counter);
    EXPECT_FALSE(t.Click(400)) << "no redeal is left";
}

TEST(OpenLayoutFamily, IntelligenceRefillsAnEmptiedFanWithThree)
{
    play::Table t;
    t.Deal("INTE", 5);
    CardGroup* deck = t.Pile(400);
    int left = deck->num_cards;
    ASSERT_GE(left, 3);
    std::string next = play::Table::CardName(deck->cards[left - 1]) + " " +
                       play::Table::CardName(deck->cards[left - 2]) + " " + play::Table::CardName(deck->cards[left - 3]);
    // Fan 0's last card goes to the empty fan 1: fan 0 empties and is refilled.
    t.SetPile(300, "9S");
    t.SetPile(301, "TS");
    ASSERT_TRUE(t.Drag(300, 0, 301));
    EXPECT_EQ(next, play::Table::Describe(t.Pile(300)));
    EXPECT_EQ(left - 3, t.Count(400));
}

TEST(OpenLayoutFamily, FlowerGardenReservesCloseUpBehindAPlayedOne)
{
    play::Table t;
    t.Deal("FLGA", 2);
    std::vector<std::string> before;
    for (int r = 0; r < 16; r++) before.push_back(play::Table::Describe(t.Pile(600 + r)));
    // Reserve 3's card goes on a tableau one rank above it.
    const Card& c = t.Pile(603)->cards[0];
    int above = c.rank == 13 ? -1 : c.rank + 1;
    ASSERT_NE(above, -1) << "pick a deal whose fourth reserve is no king";
    t.SetPile(200, "2C " + Name(above) + "H");
    ASSERT_TRUE(t.Drag(603, 0, 200));
    ASSERT_EQ(15, t.Live()->vars.num_reserves);
    for (int r = 0; r < 15; r++) EXPECT_EQ(before[r < 3 ? r : r + 1], play::Table::Describe(t.Pile(600 + r))) << r;
    // The last reserve goes without any shifting.
    std::string last = play::Table::Describe(t.Pile(614));
    t.SetPile(201, "");
    ASSERT_TRUE(t.Drag(614, 0, 201));
    EXPECT_EQ(14, t.Live()->vars.num_reserves);
    EXPECT_EQ(last, play::Table::Describe(t.Pile(201)));
    EXPECT_EQ(before[14], play::Table::Describe(t.Pile(613)));
}

TEST(OpenLayoutFamily, BristolDeckDealsThreeReservesAClickUntilEmpty)
{
    play::Table t;
    t.Deal("BRIS", 4);
    ASSERT_EQ(28, t.Count(400));
    for (int click = 1; click <= 10; click++) {
        ASSERT_TRUE(t.Click(400)) << click;
        int dealt = std::min(28, 3 * click);
        EXPECT_EQ(28 - dealt, t.Count(400));
        EXPECT_EQ(dealt, t.Count(600) + t.Count(601) + t.Count(602));
    }
    EXPECT_EQ(10, t.Count(600));
    EXPECT_EQ(9, t.Count(601));
    EXPECT_FALSE(t.Click(400)) << "the empty deck deals nothing";
}

}  // namespace
