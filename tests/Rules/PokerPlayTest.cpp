// PokerSquare and PokerShuffle played through the pointer: the hand values,
// a full grid scored against an evaluator written here, the end of the game
// at the 25th card, and which cards may move again.
#include <algorithm>
#include <map>

#include "PlayHarness.h"

using play::Table;

namespace {

struct HandCase {
    const char* cells[5];  // reserves 600..604, "" an empty cell
    int value;
};

TEST(PokerPlay, HandValues)
{
    const HandCase cases[] = {
        {{"TH", "JH", "QH", "KH", "AH"}, 100},  // royal flush
        {{"AS", "2S", "3S", "4S", "5S"}, 75},   // ace-low straight flush
        {{"9C", "KC", "JC", "TC", "QC"}, 75},   // straight flush in any order
        {{"5H", "5S", "5D", "5C", "9H"}, 50},
        {{"5H", "9S", "5D", "9C", "9H"}, 25},
        {{"2H", "7H", "9H", "JH", "KH"}, 20},
        {{"QS", "KS", "AS", "2S", "3S"}, 20},   // no straight round the corner
        {{"AS", "2H", "3S", "4S", "5S"}, 15},   // ace-low straight
        {{"TH", "JS", "QH", "KH", "AH"}, 15},   // ten to ace, unsuited
        {{"5H", "5S", "5D", "9C", "8H"}, 10},
        {{"5H", "5S", "9D", "9C", "8H"}, 5},
        {{"5H", "5S", "9D", "JC", "8H"}, 2},
        {{"5H", "6S", "9D", "JC", "8H"}, 0},
        // Incomplete lines score their pairs only.
        {{"KH", "", "KS", "", "QH"}, 2},
        {{"2H", "3H", "4H", "5H", ""}, 0},
        {{"", "", "", "", ""}, 0},
    };
    Table t;
    t.Deal("POSQ", 1);
    for (const HandCase& c : cases) {
        std::string name;
        for (int i = 0; i < 5; i++) {
            t.SetPile(600 + i, c.cells[i]);
            name += std::string(*c.cells[i] ? c.cells[i] : "--") + " ";
        }
        EXPECT_EQ(c.value, t.gen->PokerCalcHand(0, 1, 2, 3, 4)) << name;
    }
}

// The hand of up to five cards (rank 1..13, suit) by the usual poker rules.
int Evaluate(const std::vector<std::pair<int, int>>& hand)
{
    std::map<int, int> of_rank;
    for (auto& c : hand) of_rank[c.first]++;
    std::vector<int> counts;
    for (auto& kv : of_rank) counts.push_back(kv.second);
    std::sort(counts.rbegin(), counts.rend());
    bool five = hand.size() == 5;
    bool flush = five && std::all_of(hand.begin(), hand.end(), [&](auto& c) { return c.second == hand[0].second; });
    std::vector<int> high;
    for (auto& c : hand) high.push_back(c.first == 1 ? 14 : c.first);
    std::sort(high.begin(), high.end());
    bool distinct = five && counts[0] == 1;
    bool wheel = distinct && high == std::vector<int>({2, 3, 4, 5, 14});
    bool straight = distinct && (high[4] - high[0] == 4 || wheel);
    if (straight && flush) return high[0] == 10 ? 100 : 75;
    if (counts.empty()) return 0;
    if (counts[0] == 4) return 50;
    if (counts[0] == 3 && counts.size() > 1 && counts[1] == 2) return 25;
    if (flush) return 20;
    if (straight) return 15;
    if (counts[0] == 3) return 10;
    if (counts[0] == 2 && counts.size() > 1 && counts[1] == 2) return 5;
    return counts[0] == 2 ? 2 : 0;
}

std::vector<std::pair<int, int>> Line(Table& t, int first, int step)
{
    std::vector<std::pair<int, int>> hand;
    for (int k = 0; k < 5; k++) {
        CardGroup* cell = t.Pile(600 + first + k * step);
        if (cell->num_cards == 1) hand.push_back({cell->cards[0].rank == 14 ? 1 : cell->cards[0].rank, cell->cards[0].suit});
    }
    return hand;
}

// The stock's top card into each cell by the pointer, in a scattered order;
// the ten labels and the total follow the evaluator after every card, and
// the 25th card ends the game, recording it once.
TEST(PokerPlay, AFullGridScoresItsTenHands)
{
    for (const char* code : {"POSQ", "POSH"})
        for (unsigned int seed : {2u, 19u, 77u}) {
            SCOPED_TRACE(std::string(code) + " deal " + std::to_string(seed));
            Table t;
            t.Deal(code, seed);
            for (int n = 0; n < 25; n++) {
                int cell = (n * 7) % 25;
                ASSERT_TRUE(t.Drag(400, -1, 600 + cell)) << "card " << n << " into cell " << cell;
                ASSERT_EQ(1, t.Count(600 + cell));
                int total = 0;
                for (int k = 0; k < 5; k++) {
                    int row = Evaluate(Line(t, 5 * k, 1)), column = Evaluate(Line(t, k, 5));
                    EXPECT_EQ(std::to_string(row), t.gen->poker_y_score_strs[k]) << "row " << k;
                    EXPECT_EQ(std::to_string(column), t.gen->poker_x_score_strs[k]) << "column " << k;
                    total += row + column;
                }
                EXPECT_EQ(total, t.gen->PokerCalcScores());
                EXPECT_EQ(n == 24, t.Live()->game_over != 0);
            }
            EXPECT_EQ(27, t.Count(400));
            EXPECT_EQ(1, t.host->wins);
            EXPECT_EQ(1, t.host->games_timed_over);
            // Over: nothing more is taken, though PokerShuffle's player
            // could still rearrange.
            std::string over = t.Snapshot();
            EXPECT_FALSE(t.Drag(400, -1, 600));
            EXPECT_FALSE(t.Drag(612, -1, 613));
            EXPECT_EQ(over, t.Snapshot());
            EXPECT_EQ(1, t.host->wins);
            EXPECT_EQ(1, t.host->games_timed_over);
        }
}

// Only empty cells take a card; PokerSquare's placed cards stay, while
// PokerShuffle's move again, to an empty cell only.
TEST(PokerPlay, PlacedCardsStayOrMoveToEmptyCells)
{
    for (bool shuffle : {false, true}) {
        SCOPED_TRACE(shuffle ? "POSH" : "POSQ");
        Table t;
        t.Deal(shuffle ? "POSH" : "POSQ", 5);
        ASSERT_TRUE(t.Drag(400, -1, 600));
        ASSERT_TRUE(t.Drag(400, -1, 606));
        EXPECT_FALSE(t.Drag(400, -1, 606)) << "an occupied cell";
        EXPECT_EQ(50, t.Count(400));
        std::string placed = Table::Describe(t.Pile(600));
        EXPECT_EQ(shuffle, t.Drag(600, -1, 624));
        EXPECT_EQ(shuffle ? "" : placed, Table::Describe(t.Pile(600)));
        EXPECT_EQ(shuffle ? placed : "", Table::Describe(t.Pile(624)));
        int from = shuffle ? 624 : 600;
        EXPECT_FALSE(t.Drag(from, -1, 606)) << "onto a placed card";
        EXPECT_EQ(placed, Table::Describe(t.Pile(from)));
        EXPECT_FALSE(t.Live()->game_over);
    }
}

}  // namespace
