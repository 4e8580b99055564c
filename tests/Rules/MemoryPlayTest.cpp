// Memory and Memory2 played through the pointer: the deal against a model
// of the pairs and their mixing, a player that knows the layout from that
// model and wins, a mismatch turned back after the look, and the turns the
// selection refuses.
#include <algorithm>
#include <random>

#include "DealModel.h"
#include "PlayHarness.h"

using deal_model::Layout;
using play::Table;

namespace {

// Memory's layout: the shuffled double deck's first `pairs` distinct cards,
// each twice, mixed by 104 swaps from the generator the shuffle left; the
// deck keeps nothing.
Layout MemoryModel(unsigned int seed, int pairs)
{
    std::vector<deal_model::Card> deck = deal_model::FreshDeck(2);
    std::mt19937 mt(seed);
    deal_model::Shuffle(deck, mt);
    std::vector<deal_model::Card> distinct;
    for (const deal_model::Card& c : deck)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const deal_model::Card& e) { return e.suit == c.suit && e.rank == c.rank; }))
            distinct.push_back(c);
    int n = 2 * pairs;
    std::vector<deal_model::Card> dealt;
    for (int j = 0; j < n; j++) dealt.push_back(distinct[j % pairs]);
    for (int k = 0; k < 104; k++) {
        unsigned int a = mt() % n, b;
        do b = mt() % n;
        while (b == a);
        std::swap(dealt[a], dealt[b]);
    }
    Layout want;
    for (int j = 0; j < n; j++) want[200 + j] = {deal_model::Card{dealt[j].suit, dealt[j].rank, false}};
    return want;
}

TEST(MemoryPlay, DealsTwinsTheModelLays)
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


// The player knows the layout: it turns each pair's two cards in turn. Each
// pair is looked at once, then leaves for reserve 0; the last wins.
TEST(MemoryPlay, ThePlayerWhoKnowsTheLayoutWins)
{
    for (auto row : {std::make_pair("MEMO", 13), std::make_pair("MEM2", 26)}) {
        SCOPED_TRACE(row.first);
        const unsigned int seed = 12;
        Table t;
        t.Deal(row.first, seed);
        Layout layout = MemoryModel(seed, row.second);
        std::vector<bool> done(2 * row.second);
        int pairs = 0;
        for (auto& a : layout) {
            int i = a.first - 200;
            if (done[i]) continue;
            for (auto& b : layout) {
                int j = b.first - 200;
                if (j == i || a.second[0].suit != b.second[0].suit || a.second[0].rank != b.second[0].rank) continue;
                ASSERT_TRUE(t.Click(a.first));
                EXPECT_TRUE(t.Pile(a.first)->cards[0].face_up);
                ASSERT_TRUE(t.Click(b.first));
                done[i] = done[j] = true;
                pairs++;
                EXPECT_EQ(0, t.Count(a.first));
                EXPECT_EQ(0, t.Count(b.first));
                EXPECT_EQ(2 * pairs, t.Count(600));
                EXPECT_EQ(pairs < row.second, !t.Live()->game_over);
                break;
            }
        }
        EXPECT_EQ(row.second, pairs);
        EXPECT_EQ(std::vector<double>(row.second, 1.0), t.host->pauses);
        EXPECT_EQ(1, t.host->wins);
        EXPECT_EQ(100 * row.second, t.gen->MemoryCalcScores());
    }
}

// Two different cards are looked at, then both turn face down again.
TEST(MemoryPlay, AMismatchTurnsBack)
{
    const unsigned int seed = 12;
    Table t;
    t.Deal("MEMO", seed);
    Layout layout = MemoryModel(seed, 13);
    int other = 201;
    while (layout[other][0].suit == layout[200][0].suit && layout[other][0].rank == layout[200][0].rank) other++;
    std::string dealt = t.Snapshot();
    ASSERT_TRUE(t.Click(200));
    EXPECT_TRUE(t.Pile(200)->cards[0].face_up);
    ASSERT_FALSE(t.Click(200)) << "a face-up card is not turned again";
    t.Click(other);
    EXPECT_EQ(std::vector<double>{1.0}, t.host->pauses);
    EXPECT_EQ(dealt, t.Snapshot());
    EXPECT_EQ(0, t.Count(600));
}

// While two cards are up (the look is on) a third cannot be turned.
TEST(MemoryPlay, NoThirdCardTurns)
{
    Table t;
    t.Deal("MEM2", 4);
    t.SetPile(203, "5H");
    t.SetPile(230, "9C");
    EXPECT_FALSE(t.Click(210));
    EXPECT_FALSE(t.Click(203));
    EXPECT_FALSE(t.Pile(210)->cards[0].face_up);
}

}  // namespace
