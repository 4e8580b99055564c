// Where a right click sends the cards under the pointer: the order in which
// the kinds of pile are tried, what a run may go to, the target presets, the
// put-back count of a quick move that finds nothing, and a group the
// solitaire's own pickup refuses.
#include <string>
#include <utility>
#include <vector>

#include "PlayHarness.h"

using play::Table;

namespace {

struct Case {
    const char* name;
    const char* code;
    std::vector<std::pair<int, const char*>> layout;  // piles set before the click; other tableaus "KH"
    int place, index;                                  // the card right-clicked
    std::vector<std::pair<int, const char*>> expect;
    int put_backs;  // added to the put-back count
    EngUInt8 foundation_order = 0;
    EngUInt8 preset = 0;
};

TEST(QuickMove, WhereTheCardsGo)
{
    const Case cases[] = {
        {"a pile holding cards before an empty one", "FRCE", {{200, "3D 5H"}, {201, ""}, {204, "6S"}}, 200, 1,
         {{204, "6S 5H"}, {201, ""}, {200, "3D"}}, 0},
        {"the lower of two fitting tableaus", "FRCE", {{200, "3D 5H"}, {203, "6C"}, {204, "6S"}}, 200, 1,
         {{203, "6C 5H"}, {204, "6S"}}, 0},
        {"a tableau before a foundation", "FRCE", {{10, "AH 2H 3H 4H"}, {200, "9C 5H"}, {204, "6S"}}, 200, 1,
         {{204, "6S 5H"}, {10, "AH 2H 3H 4H"}}, 0},
        {"a foundation first when the game says so", "FRCE", {{10, "AH 2H 3H 4H"}, {200, "9C 5H"}, {204, "6S"}},
         200, 1, {{10, "AH 2H 3H 4H 5H"}, {204, "6S"}}, 0, 1},
        {"a single card to a free cell", "FRCE", {{200, "KD 7H 6S 5H"}}, 200, 3, {{200, "KD 7H 6S"}, {100, "5H"}},
         0},
        {"a run of three to no cell", "FRCE", {{10, "AH 2H 3H 4H"}, {200, "KD 7H 6S 5H"}}, 200, 1,
         {{200, "KD 7H 6S 5H"}, {100, ""}, {10, "AH 2H 3H 4H"}}, 1},
        {"only the waste under preset 2", "FRCE", {{200, "9C 5H"}, {204, "6S"}}, 200, 1,
         {{200, "9C 5H"}, {204, "6S"}}, 1, 0, 2},
        {"a group its pickup refuses", "HARP", {{200, "4H 3S"}, {208, "5C"}}, 200, 0, {{200, "4H 3S"}, {208, "5C"}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.Deal(c.code, 1);
        GenVars& v = t.Live()->vars;
        for (int i = 0; i < v.num_tableaus; i++) t.SetPile(GEN_PLACE_TABLEAU + i, "KH");
        for (const auto& p : c.layout) t.SetPile(p.first, p.second);
        v.quick_move_foundation_order = c.foundation_order;
        v.quick_move_preset = c.preset;
        const int put_backs = v.put_backs;
        t.PointAt(t.CardPoint(c.place, c.index));
        t.Press(1);
        t.Release(1);
        ASSERT_TRUE(t.Settle());
        for (const auto& e : c.expect) EXPECT_EQ(e.second, Table::Describe(t.Pile(e.first))) << e.first;
        EXPECT_EQ(put_backs + c.put_backs, t.Live()->vars.put_backs);
        EXPECT_EQ(0, t.gen->GetHeldCount());
    }
}

TEST(QuickMove, NothingWhileCardsAreHeld)
{
    Table t;
    t.Deal("FRCE", 1);
    t.SetPile(200, "3D 5H");
    t.SetPile(204, "6S");
    t.PointAt(t.CardPoint(200, 1));
    t.Press(0);
    ASSERT_EQ(1, t.gen->GetHeldCount());
    char checked = 7;
    EXPECT_EQ(0, t.gen->QuickMove(-1, -1, &checked));
    EXPECT_EQ(0, checked);
    EXPECT_EQ(1, t.gen->GetHeldCount());
}

}  // namespace
