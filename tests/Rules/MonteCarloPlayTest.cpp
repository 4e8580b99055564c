// MonteCarlo played through the pointer: which places pair, the stock
// click's closing up and refilling, and wins found by a search over a model
// of the grid written here.
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayHarness.h"
#include "RulesSearch.h"

using play::Table;
using rules_search::PointerMove;

namespace {

struct PairCase {
    int from, to;
    const char* other;  // the card at `to`; the moving card is 5H
    bool pairs;
};

TEST(MonteCarloPlay, NeighboursPair)
{
    const PairCase cases[] = {
        {0, 1, "5S", true},    // side by side
        {0, 5, "5S", true},    // one above the other
        {0, 6, "5S", true},    // corner to corner
        {8, 4, "5S", true},    // the other diagonal
        {12, 18, "5C", true},
        {0, 2, "5S", false},   // two apart in a row
        {0, 10, "5S", false},  // two apart in a column
        {4, 5, "5S", false},   // a row's end and the next row's start
        {9, 5, "5S", false},
        {0, 1, "6S", false},   // not the rank
        {7, 7, "5S", false},   // its own place
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " " + c.other);
        Table t;
        t.Deal("MOCA", 3);
        t.SetPile(200 + c.to, c.other);
        t.SetPile(200 + c.from, "5H");
        EXPECT_EQ(c.pairs, t.Drag(200 + c.from, -1, 200 + c.to));
        EXPECT_EQ(c.pairs ? 2 : 0, t.Count(600));
        EXPECT_EQ(c.pairs ? 100 : 0, t.gen->MemoryCalcScores());
        EXPECT_EQ(c.pairs ? 20 : 0, t.gen->MonteCarloCalcScores());
        if (c.from != c.to) {
            EXPECT_EQ(c.pairs ? 0 : 1, t.Count(200 + c.from));
        }
    }
}

// The grid's cards slide forward over the gaps in reading order, then the
// places left at the end take the stock's top cards; with a full grid and
// an empty stock nothing moves and the deck shows it has nothing left.
TEST(MonteCarloPlay, AStockClickClosesUpThenRefills)
{
    Table t;
    t.Deal("MOCA", 3);
    for (int gap : {1, 7, 8, 24}) t.SetPile(200 + gap, "");
    std::vector<std::string> want;
    for (int i = 0; i < 25; i++)
        if (t.Count(200 + i)) want.push_back(Table::Describe(t.Pile(200 + i)));
    CardGroup* deck = t.Pile(400);
    for (int k = 0; k < 4; k++) {
        std::string c = Table::CardName(deck->cards[deck->num_cards - 1 - k]);
        want.push_back(c);
    }
    ASSERT_TRUE(t.Click(400));
    for (int i = 0; i < 25; i++) EXPECT_EQ(want[i], Table::Describe(t.Pile(200 + i))) << "place " << i;
    EXPECT_EQ(23, t.Count(400));
    EXPECT_EQ(1, t.Live()->vars.game_counter);

    t.SetPile(400, "");
    EXPECT_FALSE(t.Click(400));
    EXPECT_EQ(0, t.Live()->vars.game_counter);
    EXPECT_EQ(2, t.host->deck_space);
}

// The grid (suit x 13 + rank - 1, -1 a gap) and the stock, top last.
struct Grid {
    std::vector<int> places;
    std::vector<int> stock;
    int gone = 0;
};

bool Touch(int a, int b) { return a != b && std::abs(a % 5 - b % 5) <= 1 && std::abs(a / 5 - b / 5) <= 1; }

rules_search::Model<Grid, PointerMove> Model()
{
    rules_search::Model<Grid, PointerMove> m;
    m.moves = [](const Grid& s) {
        std::vector<PointerMove> out;
        bool gaps = false;
        for (int a = 0; a < 25; a++) {
            gaps = gaps || s.places[a] < 0;
            for (int b = a + 1; b < 25 && s.places[a] >= 0; b++)
                if (s.places[b] >= 0 && Touch(a, b) && s.places[a] % 13 == s.places[b] % 13)
                    out.push_back(PointerMove{200 + b, 1, 200 + a});
        }
        if (gaps) out.push_back(PointerMove{400, 0, 400});
        return out;
    };
    m.apply = [](Grid& s, const PointerMove& mv) {
        if (mv.from == 400) {
            std::vector<int> left;
            for (int c : s.places)
                if (c >= 0) left.push_back(c);
            while (left.size() < 25 && !s.stock.empty()) {
                left.push_back(s.stock.back());
                s.stock.pop_back();
            }
            left.resize(25, -1);
            s.places = left;
            return;
        }
        s.places[mv.from - 200] = s.places[mv.to - 200] = -1;
        s.gone += 2;
    };
    m.won = [](const Grid& s) { return s.gone == 52; };
    m.key = [](const Grid& s) {
        std::string k(s.places.begin(), s.places.end());
        return k + static_cast<char>(s.stock.size());
    };
    return m;
}

Grid Read(Table& t)
{
    Grid s;
    auto id = [](const Card& c) { return c.suit * 13 + c.rank - 1; };
    for (int i = 0; i < 25; i++) s.places.push_back(t.Count(200 + i) ? id(t.Pile(200 + i)->cards[0]) : -1);
    CardGroup* deck = t.Pile(400);
    for (int k = 0; k < deck->num_cards; k++) s.stock.push_back(id(deck->cards[k]));
    return s;
}

TEST(MonteCarloPlay, WonByTheSearch)
{
    for (unsigned int seed : {1u, 6u, 10u}) {
        SCOPED_TRACE("deal " + std::to_string(seed));
        Table t;
        t.Deal("MOCA", seed);
        auto r = rules_search::DepthFirst(Read(t), Model(), 300000);
        ASSERT_TRUE(r.won) << (r.budget_spent ? "budget spent" : "no win") << " after " << r.nodes << " positions";
        EXPECT_TRUE(rules_search::ReplayLine(t, r.line));
        EXPECT_EQ(52, t.Count(600));
        EXPECT_EQ(1, t.host->wins);
        EXPECT_EQ(2600, t.gen->MemoryCalcScores());
    }
}

}  // namespace
