// Accordion and Spiral played through the pointer: which pile may go where,
// the line closing up in place, the score, and wins found by a search over
// a model of the line written here.
#include <string>
#include <vector>

#include "PlayHarness.h"
#include "RulesSearch.h"

using play::Table;
using rules_search::PointerMove;

namespace {

struct DropCase {
    int from, to;
    const char* held;    // the moving pile, bottom first
    const char* target;  // the pile it is dropped on
    bool taken;
};

TEST(AccordionPlay, APileGoesOneOrThreeAwayOntoAMatchingTop)
{
    const DropCase cases[] = {
        {10, 9, "5H", "5S", true},   // one left, by rank
        {10, 11, "5H", "9H", true},  // one right, by suit
        {10, 7, "5H", "5C", true},   // three left
        {10, 13, "5H", "KH", true},  // three right
        {10, 8, "5H", "5S", false},  // never two away
        {10, 12, "5H", "5S", false},
        {10, 6, "5H", "5S", false},
        {10, 9, "5H", "6S", false},  // no match
        {10, 9, "5H", "5S 9C", false},
        {10, 9, "5H", "9C 5S", true},  // only the top cards count
        {10, 9, "5H 9D", "5S", false},
        {10, 9, "5H 9D", "9C", true},
    };
    for (const char* code : {"ACCO", "SPIR"})
        for (const DropCase& c : cases) {
            SCOPED_TRACE(std::string(code) + ": " + c.held + " from " + std::to_string(c.from) + " onto " + c.target +
                         " at " + std::to_string(c.to));
            Table t;
            t.Deal(code, 8);
            t.SetPile(200 + c.from, c.held);
            t.SetPile(200 + c.to, c.target);
            EXPECT_EQ(c.taken, t.Drag(200 + c.from, 0, 200 + c.to));
            EXPECT_EQ(c.taken ? 51 : 52, t.Live()->vars.num_tableaus);
            EXPECT_EQ(c.taken ? 5 : 0, t.gen->AccordionCalcScores());
        }
}

// A move empties a place: every later pile's cards shift into the place
// before, which stay where they are on the table.
TEST(AccordionPlay, TheLineClosesUpInPlace)
{
    Table t;
    t.Deal("ACCO", 8);
    t.SetPile(220, "7D");
    t.SetPile(217, "7C");
    std::vector<std::string> before;
    std::vector<std::pair<float, float>> places;
    for (int i = 0; i < 52; i++) {
        before.push_back(Table::Describe(t.Pile(200 + i)));
        places.push_back({t.Pile(200 + i)->pos.x, t.Pile(200 + i)->pos.y});
    }
    ASSERT_TRUE(t.Drag(220, 0, 217));
    ASSERT_EQ(51, t.Live()->vars.num_tableaus);
    EXPECT_EQ("7C 7D", Table::Describe(t.Pile(217)));
    for (int i = 0; i < 51; i++) {
        if (i != 17) {
            EXPECT_EQ(before[i < 20 ? i : i + 1], Table::Describe(t.Pile(200 + i))) << "place " << i;
        }
        EXPECT_EQ(places[i].first, t.Pile(200 + i)->pos.x);
        EXPECT_EQ(places[i].second, t.Pile(200 + i)->pos.y);
    }
    // The neighbours changed: the old pile 21 is now one away from 19.
    t.SetPile(219, "2S");
    t.SetPile(220, "2H");
    EXPECT_TRUE(t.Drag(220, 0, 219));
    EXPECT_EQ(10, t.gen->AccordionCalcScores());
    EXPECT_FALSE(t.Click(400)) << "the empty deck";
}

// The line's top cards, one per pile (suit x 13 + rank - 1).
struct Line {
    std::vector<int> tops;
};

bool Match(int a, int b) { return a / 13 == b / 13 || a % 13 == b % 13; }

// Moves from the line's start first (or, the other order, from its end,
// one away before three).
rules_search::Model<Line, PointerMove> Model(bool from_start = true)
{
    rules_search::Model<Line, PointerMove> m;
    m.moves = [from_start](const Line& s) {
        std::vector<PointerMove> out;
        int n = static_cast<int>(s.tops.size());
        for (int k = 0; k < n; k++)
            for (int d : {-3, -1, 1, 3}) {
                int i = from_start ? k : n - 1 - k;
                if (!from_start) d = d == -3 ? -1 : d == -1 ? -3 : d;
                int j = i + d;
                if (j >= 0 && j < n && Match(s.tops[i], s.tops[j])) out.push_back(PointerMove{200 + i, 1, 200 + j});
            }
        return out;
    };
    m.apply = [](Line& s, const PointerMove& mv) {
        s.tops[mv.to - 200] = s.tops[mv.from - 200];
        s.tops.erase(s.tops.begin() + (mv.from - 200));
    };
    m.won = [](const Line& s) { return s.tops.size() == 1; };
    m.key = [](const Line& s) { return std::string(s.tops.begin(), s.tops.end()); };
    return m;
}

Line Read(Table& t)
{
    Line s;
    for (int i = 0; i < t.Live()->vars.num_tableaus; i++) {
        Card* c = t.Pile(200 + i)->GetTopCard();
        s.tops.push_back(c->suit * 13 + c->rank - 1);
    }
    return s;
}

// Deals 1-20 are all won within the budget, one test each; every fifth
// line is replayed through the pointer on Spiral, which deals the same line:
// on Accordion's zigzag a turn pile lies under the pile two further on, so a
// drop there can land on either.
class AccordionSearch : public ::testing::TestWithParam<unsigned int> {};

TEST_P(AccordionSearch, WonByTheSearch)
{
    unsigned int seed = GetParam();
    Table t;
    bool replay = seed % 5 == 0;
    t.Deal(replay ? "SPIR" : "ACCO", seed);
    auto r = rules_search::DepthFirst(Read(t), Model(), 2000000);
    if (!r.won) r = rules_search::DepthFirst(Read(t), Model(false), 2000000);
    ASSERT_TRUE(r.won) << (r.budget_spent ? "budget spent" : "no win") << " after " << r.nodes << " positions";
    if (!replay) return;
    // Each drag presses the pile's bottom card: the whole pile moves.
    Line model = Read(t);
    auto rules = Model();
    for (size_t i = 0; i < r.line.size(); i++) {
        rules.apply(model, r.line[i]);
        PointerMove m = r.line[i];
        std::string before = t.Snapshot();
        ASSERT_TRUE(t.Drag(m.from, 0, m.to)) << "move " << i << " " << m.from << "->" << m.to << "\n" << before;
        ASSERT_EQ(i + 1 == r.line.size(), t.Won()) << "move " << i;
        ASSERT_EQ(rules.key(model), rules.key(Read(t))) << "move " << i << " " << m.from << "->" << m.to << "\n" << before;
    }
    EXPECT_EQ(52, t.Count(200));
    EXPECT_EQ(255, t.gen->AccordionCalcScores());
    EXPECT_EQ(1, t.host->wins);
}

INSTANTIATE_TEST_SUITE_P(Deals, AccordionSearch, ::testing::Range(1u, 21u));

}  // namespace
