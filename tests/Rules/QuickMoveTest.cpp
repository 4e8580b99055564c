// Where a right click sends the cards under the pointer: the order in which
// the kinds of pile are tried, what a run may go to, the target presets, the
// put-back count of a quick move that finds nothing, and a group the
// solitaire's own pickup refuses.
#include <cstdio>
#include <set>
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
        EXPECT_FALSE(vtest::LogCapture::Contains("fast move")) << "the two searches disagree";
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

namespace {

// A CrazyQuilt card that fits a foundation goes there only when one of its
// narrow ends is free; both searches must say so.
TEST(QuickMove, AQuiltCardWithBothNarrowEndsCoveredStays)
{
    struct Point {
        const char* name;
        int fan, target;
    } points[] = {
        {"a corner card", 0, GEN_PLACE_FOUNDATION},
        {"a card lying across between two cards", 9, 0},
        {"the same card once its left neighbour has gone", 9, GEN_PLACE_FOUNDATION},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        Table t;
        t.Deal("CRQU", 1);
        t.SetPile(GEN_PLACE_FOUNDATION, "AH");
        t.SetPile(GEN_PLACE_FAN + p.fan, "2H");
        if (p.target && p.fan == 9) t.SetPile(GEN_PLACE_FAN + 8, "");
        t.PointAt(t.CardPoint(GEN_PLACE_FAN + p.fan, 0));
        EXPECT_EQ(p.target, t.gen->DoQuickMoveCheck(1, -1, -1, 0)) << "fast";
        EXPECT_EQ(p.target, t.gen->DoQuickMoveCheck(0, -1, -1, 0)) << "slow";
        t.Press(1);
        t.Release(1);
        ASSERT_TRUE(t.Settle());
        EXPECT_EQ(p.target ? "AH 2H" : "AH", Table::Describe(t.Pile(GEN_PLACE_FOUNDATION)));
    }
}

// Every solitaire, one deal each: for every card the player may pick up, the
// quick move's fast search (the standard pickup and drop rules) and its slow
// one (the solitaire's own callbacks, the cards really lifted) must name the
// same target, and the table is left as it was. Solitaires that lift and lay
// cards by rules of their own are not compared: the quick move asks only the
// slow search there.
TEST(QuickMove, BothSearchesAgreeInEverySolitaire)
{
    int compared = 0;
    Table t;
    t.host->tripeaks_unlocked = 1;
    for (int row = 0; row < gen_games_table.count; row++) {
        if (!gen_games_table.rows[row].Setup) continue;
        const char* code = gen_games_table.rows[row].code;
        SCOPED_TRACE(code);
        t.Deal(code, 2);
        GenClass& g = *t.gen;
        const bool agree = g.QuickMoveFastCheckApplies();
        g.CalcPickupableCards();
        const std::vector<GenCardRef> refs(g.pickupable, g.pickupable + g.num_pickupable);
        const std::string before = t.Snapshot();
        for (const GenCardRef& r : refs) {
            if (r.empty_space) continue;
            t.PointAt(t.CardPoint(r.pile->place, r.card_index));
            const int fast = g.DoQuickMoveCheck(1, -1, -1, 0);
            const int slow = g.DoQuickMoveCheck(0, -1, -1, 0);
            if (agree) {
                EXPECT_EQ(slow, fast) << "card " << r.card_index << " of " << r.pile->place;
                compared++;
            }
        }
        EXPECT_EQ(before, t.Snapshot());
    }
    std::printf("%d cards compared\n", compared);
}

// The solitaires left out above: each has a card the standard rules place
// elsewhere than its own (so leaving it out is needed), and a right click on
// that card moves it as its own rules say and logs no disagreement.
TEST(QuickMove, SolitairesWithTheirOwnRulesAreAnsweredByThemAlone)
{
    for (const char* code : {"PYRA", "GIZA", "TUTO", "MOCA", "GAPS", "GRCL", "INTE"}) {
        SCOPED_TRACE(code);
        Table t;
        t.host->tripeaks_unlocked = 1;
        t.Deal(code, 2);
        GenClass& g = *t.gen;
        EXPECT_FALSE(g.QuickMoveFastCheckApplies());
        g.CalcPickupableCards();
        const std::vector<GenCardRef> refs(g.pickupable, g.pickupable + g.num_pickupable);
        int slow = -1;
        for (const GenCardRef& r : refs) {
            if (r.empty_space) continue;
            t.PointAt(t.CardPoint(r.pile->place, r.card_index));
            const int fast = g.DoQuickMoveCheck(1, -1, -1, 0);
            slow = g.DoQuickMoveCheck(0, -1, -1, 0);
            if (fast != slow) break;
            slow = -1;
        }
        ASSERT_NE(-1, slow) << "no card where the two searches differ";
        t.Press(1);
        t.Release(1);
        ASSERT_TRUE(t.Settle());
        EXPECT_FALSE(vtest::LogCapture::Contains("fast move"));
    }
}

}  // namespace
