// Pile layouts, squeezing, easing and the hit tests.
#include <cmath>

#include "CardsTestSupport.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

using ctest::CardsTest;
using ctest::LogHas;

namespace {
// Radians in one degree. Expected angles are written in degrees and multiplied by this, because
// rot.z holds radians.
const float kDeg = 0.017453292f;
}

// Cards are 2 wide and 3 high; face-up gap 0.5, face-down gap 0.25.
TEST_F(CardsTest, RunningLayoutsPlaceEverySlot)
{
    // A slot's own card sets the gap after it. With "ah 2h_ 3h" the face-up ah adds 0.5, the
    // face-down 2h_ adds 0.25 and 3h adds 0.5, so the slots lie at 0, 0.5, 0.75 and 1.25 along the
    // running axis.
    struct Case {
        CardsGroupAlignType kind;
        const char* cards;
        float x[4], y[4];
    } cases[] = {
        {CARDS_ALIGN_VERT_FROM_TOP, "ah 2h_ 3h", {0, 0, 0, 0}, {0, -0.5f, -0.75f, -1.25f}},
        {CARDS_ALIGN_HORZ_FROM_LEFT, "ah 2h_ 3h", {0, 0.5f, 0.75f, 1.25f}, {0, 0, 0, 0}},
        {CARDS_ALIGN_HORZ_FROM_RIGHT, "ah 2h_ 3h", {0, -0.5f, -0.75f, -1.25f}, {0, 0, 0, 0}},
        {CARDS_ALIGN_STACKED, "ah 2h 3h", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto g = MakePile("p", c.cards, 4, c.kind);
        for (int i = 0; i < 4; i++) {  // slot 3 is empty but already has its place
            EXPECT_FLOAT_EQ(c.x[i], g->GetCard(i, 1)->pos.x) << c.kind << " slot " << i;
            EXPECT_FLOAT_EQ(c.y[i], g->GetCard(i, 1)->pos.y) << c.kind << " slot " << i;
        }
        // Stacked cards share x and y and differ only in height: 0.1 for each slot, so slot 3 lies
        // at 0.3.
        if (c.kind == CARDS_ALIGN_STACKED) {
            EXPECT_FLOAT_EQ(0.3f, g->GetCard(3, 1)->pos.z);
        }
    }
}

TEST_F(CardsTest, DownwardGapsAndMultipliers)
{
    CardGroup g(cards.get(), "t");
    // After the layout kind and a 0 come the gaps in two pairs: relative and absolute face-up,
    // then relative and absolute face-down. Both absolute gaps are 1 here, so slot 12 lies at -12
    // whichever way its card faces.
    ASSERT_TRUE(g.Setup(cards.get(), "t", 13, 13, 1, 1, 0, 0, 0, 1, CARDS_ALIGN_VERT_FROM_TOP, 0, 0, 1, 0, 1, 0, -1,
                        -1));
    EXPECT_FLOAT_EQ(-12, g.GetCard(12)->pos.y);
    // The multiplier scales the gap after its card, not the one before. Card 3 stays at -3, card 4
    // moves to -3.5, and the later cards follow by the same half unit. Setting the field moves
    // nothing until the pile is laid out again.
    g.GetCard(3)->y_gap_mult = 0.5f;
    ASSERT_TRUE(g.UpdateAlignment(0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(-3, g.GetCard(3)->pos.y);
    EXPECT_FLOAT_EQ(-3.5f, g.GetCard(4)->pos.y);
    EXPECT_FLOAT_EQ(-11.5f, g.GetCard(12)->pos.y);

    // Relative gaps follow the card height; both kinds of one gap conflict.
    ASSERT_TRUE(g.UpdateAlignment(0, 0.2f, 0, 0.1f, 0));
    EXPECT_FLOAT_EQ(0.6f, g.face_up_gap);
    EXPECT_FLOAT_EQ(0.3f, g.face_down_gap);
    DebugClearLog();
    EXPECT_FALSE(g.UpdateAlignment(0, 0.2f, 1, 0, 0));
    EXPECT_TRUE(LogHas("Specify only one gap parameter"));
}

TEST_F(CardsTest, DefaultGapsStayRelative)
{
    CardGroup g(cards.get(), "t");
    // Relative defaults of 0.1 and 0.05 are stored here, so the face-up gap starts as 0.1 x 3 =
    // 0.3.
    ASSERT_TRUE(g.Setup(cards.get(), "t", 5, 5, 1, 1, 0, 0, 0, 1, CARDS_ALIGN_VERT_FROM_TOP, 0, 0.1f, 0, 0.05f, 0, 0,
                        -1, -1));
    EXPECT_FLOAT_EQ(0.3f, g.face_up_gap);
    // With the card height raised to 6, the gap has to be worked out again from the relative
    // default: 0.1 x 6 = 0.6, which puts slot 4 at 4 x -0.6 = -2.4. A stored absolute gap would
    // have stayed at 0.3.
    cards->SetCardModelDimensionsForGame(0, 6, 0, 0, 0, 0);
    g.UpdateAfterScaleChange(nullptr);
    EXPECT_FLOAT_EQ(0.6f, g.face_up_gap);
    EXPECT_FLOAT_EQ(-2.4f, g.GetCard(4)->pos.y);

    // Without defaults a re-layout keeps the stored gaps.
    CardGroup h(cards.get(), "h");
    ASSERT_TRUE(h.Setup(cards.get(), "h", 3, 3, 1, 1, 0, 0, 0, 1, CARDS_ALIGN_VERT_FROM_TOP, 0, 0, 0.7f, 0, 0.4f, 0,
                        -1, -1));
    ASSERT_TRUE(h.UpdateAlignment(0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(0.7f, h.face_up_gap);
}

TEST_F(CardsTest, CentredRowAndFans)
{
    // The row is centred on the three places given last, not on its capacity of five. A total of 3
    // starts at -1.5, and the first card's centre is half a width further in.
    auto row = MakePile("row", "ah 2h 3h", 5, CARDS_ALIGN_HORZ_CENTRED, 0, 0, 3);
    EXPECT_FLOAT_EQ(-0.5f, row->GetCard(0)->pos.x);  // total 2 x 0.5 + 2 = 3
    EXPECT_FLOAT_EQ(0.5f, row->GetCard(2)->pos.x);
    // Extra spacing goes in front of its card and widens the total to 4. The row then starts at
    // -2, card 0 is centred at -1, and card 1 follows at -1 + 0.5 + 1 = 0.5.
    row->GetCard(1)->extra_spacing_x = 1;
    row->UpdateAlignment(0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(-1, row->GetCard(0)->pos.x);
    EXPECT_FLOAT_EQ(0.5f, row->GetCard(1)->pos.x);

    auto fan = MakePile("fan", "ah 2h 3h 4h 5h", 5, CARDS_ALIGN_HAND_FAN, 0, 0, 5);
    auto mirror = MakePile("mirror", "ah 2h 3h 4h 5h", 5, CARDS_ALIGN_HAND_FAN_MIRRORED, 0, 0, 5);
    EXPECT_NEAR(30 * kDeg, fan->GetCard(0)->rot.z, 1e-5);
    EXPECT_NEAR(-30 * kDeg, fan->GetCard(4)->rot.z, 1e-5);
    EXPECT_NEAR(0, fan->GetCard(2)->rot.z, 1e-6);
    // This comes to -4 x sin 30 = -2, the place of a card on a circle of radius 4 at the same
    // angle by which it is turned.
    EXPECT_NEAR(-2 * 0.4f * 5 * std::sin(30 * kDeg), fan->GetCard(0)->pos.x, 1e-5);
    for (int i = 0; i < 5; i++) {
        EXPECT_FLOAT_EQ(-fan->GetCard(i)->rot.z, mirror->GetCard(i)->rot.z);
        EXPECT_FLOAT_EQ(-fan->GetCard(i)->pos.y, mirror->GetCard(i)->pos.y);
    }

    // Fifty-two places share 150 degrees, about 2.9 each. Twenty places would get 7.5 each by that
    // rule, but the step expected is 5, so a short spread does not open wider per card.
    struct SpreadCase {
        short places;
        float step_deg;
    } spreads[] = {{52, 150.0f / 52}, {20, 5}};
    for (const SpreadCase& s : spreads) {
        // Only two cards are held, yet the step between them must follow the number of places.
        auto spread = MakePile("spread", "ah 2h", s.places, CARDS_ALIGN_SPREAD_FAN, 0, 0, s.places);
        float step = spread->GetCard(1)->rot.z - spread->GetCard(0)->rot.z;
        EXPECT_NEAR(-s.step_deg * kDeg, step, 1e-5) << s.places;
        EXPECT_EQ(0, spread->GetCard(0)->two_sided);
    }

    DebugClearLog();
    CardGroup bad(cards.get(), "bad");
    // A fan needs a card count to spread over. This pile has none, with a count of 0 and -1 as the
    // last argument, so set-up has to fail with a message.
    EXPECT_FALSE(bad.Setup(cards.get(), "bad", 3, 0, 1, 1, 0, 0, 0, 1, CARDS_ALIGN_HAND_FAN, 0, 0, 0, 0, 0, 0, -1, -1));
    EXPECT_TRUE(LogHas("Invalid num cards for spacing"));
}

TEST_F(CardsTest, SqueezingLongPiles)
{
    CardGroup g(cards.get(), "t");
    ASSERT_TRUE(g.Setup(cards.get(), "t", 20, 11, 1, 1, 0, 10, 0, 1, CARDS_ALIGN_VERT_FROM_TOP, 0, 0, 1, 0, 1, 0, -1,
                        -1));
    EXPECT_FLOAT_EQ(-10, g.GetCard(10)->pos.y);
    // The pile stands at y 10 and the limit is 8, which leaves 2 for ten gaps. Each gap shrinks
    // from 1 to 0.2.
    g.SetMaxRenderY(1, 5);  // limit 5 + card height 3 = 8: the last card sits on it
    g.UpdateAlignment(0, 0, 0, 0, 0);
    EXPECT_TRUE(g.bottom_limit_set);
    EXPECT_FLOAT_EQ(8, g.bottom_limit);
    EXPECT_FLOAT_EQ(-2, g.GetCard(10)->pos.y);
    EXPECT_FLOAT_EQ(-0.2f, g.GetCard(1)->pos.y);

    // Ten gaps within 0.5 would be 0.05 each at best. The floor is a tenth of the full gap of 1,
    // so each gap stays at 0.1 and slot 10 ends at -1.
    g.max_height = 0.5f;  // the pile's own length wins, but never below a tenth
    g.UpdateAlignment(0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(-1, g.GetCard(10)->pos.y);

    CardGroup r(cards.get(), "r");
    ASSERT_TRUE(r.Setup(cards.get(), "r", 20, 11, 1, 1, 0, 0, 0, 1, CARDS_ALIGN_HORZ_FROM_LEFT, 0, 0, 1, 0, 1, 0, -1,
                        -1));
    // The right limit is the table end less one card width, 7 - 2 = 5. Slot 10 would lie at 10 and
    // is squeezed back to 5.
    cards->SetEndOfTableX(1, 7);
    r.UpdateAlignment(0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(5, r.right_limit);
    EXPECT_FLOAT_EQ(5, r.GetCard(10)->pos.x);
}

TEST_F(CardsTest, CardUnderAPointPerLayout)
{
    // Points are relative to a pile at the origin, and -1 means no card was hit. Where cards
    // overlap, the higher slot wins: in the downward pile the top edges lie at 1.5, 1 and 0.5, so
    // y 1.4 reaches only card 0 while 0.9 lies on cards 0 and 1 and gives 1.
    struct Case {
        CardsGroupAlignType kind;
        float x, y;
        int expected;
    } cases[] = {
        {CARDS_ALIGN_STACKED, 0, 0, 2},              // only the top card answers
        {CARDS_ALIGN_STACKED, 3, 0, -1},
        {CARDS_ALIGN_VERT_FROM_TOP, 0, 1.4f, 0},     // above the second card's top edge
        {CARDS_ALIGN_VERT_FROM_TOP, 0, 0.9f, 1},     // the upper card covers the lower
        {CARDS_ALIGN_VERT_FROM_TOP, 0, -2.4f, 2},
        {CARDS_ALIGN_VERT_FROM_TOP, 0, -3, -1},
        {CARDS_ALIGN_HORZ_FROM_LEFT, -0.9f, 0, 0},
        {CARDS_ALIGN_HORZ_FROM_LEFT, -0.2f, 0, 1},
        {CARDS_ALIGN_HORZ_FROM_LEFT, 1.9f, 0, 2},
        {CARDS_ALIGN_HORZ_FROM_LEFT, 2.1f, 0, -1},
        {CARDS_ALIGN_HORZ_CENTRED, -1.4f, 0, 0},
        {CARDS_ALIGN_HORZ_CENTRED, 1.4f, 0, 2},
        {CARDS_ALIGN_HAND_FAN, 0.9f, 0, 2},  // the turned top card
        {CARDS_ALIGN_HAND_FAN, 0, 1, 1},
        {CARDS_ALIGN_HORZ_FROM_RIGHT, -1.9f, 0, 2},
        {CARDS_ALIGN_HORZ_FROM_RIGHT, 0.9f, 0, 0},
        {CARDS_ALIGN_HAND_FAN_MIRRORED, 0.9f, 0.2f, 2},
        {CARDS_ALIGN_SPREAD_FAN, 1.4f, 0, 2},
        {CARDS_ALIGN_SPREAD_FAN, -1.4f, 0, 0},
    };
    for (const Case& c : cases) {
        auto g = MakePile("p", "ah 2h 3h", 3, c.kind, 0, 0, 3);
        EXPECT_EQ(c.expected, g->GetCardNumberThatPointIsInside(c.x, c.y))
            << "kind " << c.kind << " at " << c.x << "," << c.y;
    }
    auto empty = MakePile("e", "", 3, CARDS_ALIGN_VERT_FROM_TOP);
    EXPECT_EQ(-1, empty->GetCardNumberThatPointIsInside(0, 0));
}

TEST_F(CardsTest, PileAreasPerLayout)
{
    // x and y are offsets from a pile at 10, 20. A hit returns the pile's own position, except
    // that along a running axis the caller's value (66 or 77) comes back. A stack leaves out its
    // right and bottom edges, while the centred row still counts its right edge at 1.5.
    struct Case {
        CardsGroupAlignType kind;
        float x, y;
        bool inside;
        float out_x, out_y;
    } cases[] = {
        {CARDS_ALIGN_STACKED, -1, 1.5f, true, 10, 20},   // left and top edges count
        {CARDS_ALIGN_STACKED, 1, 0, false, 0, 0},
        {CARDS_ALIGN_STACKED, 0, -1.5f, false, 0, 0},
        {CARDS_ALIGN_VERT_FROM_TOP, 0, -50, true, 10, 77},  // no bottom limit: any depth
        {CARDS_ALIGN_VERT_FROM_TOP, 0, 1.6f, false, 0, 0},
        {CARDS_ALIGN_HORZ_FROM_LEFT, 40, 0, true, 66, 20},
        {CARDS_ALIGN_HORZ_FROM_LEFT, -1.1f, 0, false, 0, 0},
        {CARDS_ALIGN_HORZ_CENTRED, 1.5f, 0, true, 66, 20},   // last card at 0.5, half width 1
        {CARDS_ALIGN_HORZ_CENTRED, 1.6f, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto g = MakePile("p", "ah 2h 3h", 3, c.kind, 10, 20, 3);
        float ox = 0, oy = 0;
        EXPECT_EQ(c.inside, (bool)g->IsScreenPointInsideGroupArea(10 + c.x, 20 + c.y, 66, 77, &ox, &oy))
            << "kind " << c.kind << " at " << c.x << "," << c.y;
        if (c.inside) {
            EXPECT_FLOAT_EQ(c.out_x, ox);
            EXPECT_FLOAT_EQ(c.out_y, oy);
        }
    }
    auto down = MakePile("d", "ah", 3, CARDS_ALIGN_VERT_FROM_TOP, 0, 0);
    down->SetMaxRenderY(1, -20);
    // The area ends half a card above the limit, at -17 + 1.5 = -15.5, so the two points below lie
    // just either side of it. Null output pointers are accepted.
    down->UpdateAlignment(0, 0, 0, 0, 0);  // bottom limit -17
    EXPECT_TRUE(down->IsScreenPointInsideGroupArea(0, -15.4f, 0, 0, nullptr, nullptr));
    EXPECT_FALSE(down->IsScreenPointInsideGroupArea(0, -15.6f, 0, 0, nullptr, nullptr));

    DebugClearLog();
    auto left = MakePile("l", "ah", 3, CARDS_ALIGN_HORZ_FROM_RIGHT);
    EXPECT_FALSE(left->IsScreenPointInsideGroupArea(0, 0, 0, 0, nullptr, nullptr));
    EXPECT_TRUE(LogHas("Group alignment 4 not implemented yet"));
}

TEST_F(CardsTest, DraggedPileEasesBackWithoutOvershoot)
{
    auto g = MakePile("held", "ah 2h 3h 4h", 4, CARDS_ALIGN_VERT_FROM_TOP);
    // The pile jumps to x 5 at once. Card positions are relative to it, so cards that stay put on
    // the table now read -5 and have to ease back to 0.
    g->SetPosLoosely(5, 0, 0);
    EXPECT_TRUE(g->easing);
    EXPECT_FLOAT_EQ(-5, g->GetCard(0)->pos.x);  // the cards stay put on the table
    EXPECT_LT(g->angle, 0);                     // a downward pile swings

    // Every frame the cards only get nearer their slots; they never pass them.
    float last[4] = {5, 5, 5, 5};
    // The frame cap keeps a pile that never settles from hanging the test; the easing check after
    // the loop fails instead.
    for (int frame = 0; frame < 3000 && g->easing; frame++) {
        g->TickAlignment();
        for (int i = 0; i < 4; i++) {
            float off = std::fabs(g->GetCard(i)->pos.x);
            EXPECT_LE(off, last[i] + 1e-5) << "card " << i << " frame " << frame;
            EXPECT_LE(g->GetCard(i)->pos.x, 1e-5);  // never beyond the slot
            last[i] = off;
        }
    }
    EXPECT_FALSE(g->easing);
    EXPECT_FLOAT_EQ(0, g->angle);
    for (int i = 0; i < 4; i++) EXPECT_NEAR(0, g->GetCard(i)->pos.x, 0.02f);
}

TEST_F(CardsTest, ALongStallLandsTheDraggedCards)
{
    auto g = MakePile("held", "ah 2h 3h", 3, CARDS_ALIGN_VERT_FROM_TOP);
    g->SetPosLoosely(5, -3, 0);
    // One frame per second makes a single tick stand for a whole second. Card 0 and the swing must
    // land exactly in that tick, and the cards below get at most five more.
    eng_main_frames_per_second = 1.0f;
    g->TickAlignment();
    EXPECT_FLOAT_EQ(0, g->GetCard(0)->pos.x);
    EXPECT_FLOAT_EQ(0, g->GetCard(0)->pos.y);
    EXPECT_FLOAT_EQ(0, g->angle);
    for (int frame = 0; frame < 5 && g->easing; frame++) g->TickAlignment();
    EXPECT_FALSE(g->easing);
    EXPECT_NEAR(-0.5f, g->GetCard(1)->pos.y, 0.01f);
    EXPECT_NEAR(-1.0f, g->GetCard(2)->pos.y, 0.01f);
}

TEST_F(CardsTest, EasingStopsWhenEveryCardIsHome)
{
    auto g = MakePile("held", "ah 2h", 2, CARDS_ALIGN_VERT_FROM_TOP);
    g->easing = 1;
    // An offset of 0.005 already counts as home, so one tick must end the easing. Waiting for an
    // exact 0 could keep the pile easing for much longer.
    g->GetCard(1)->pos.x = 0.005f;
    g->TickAlignment();
    EXPECT_FALSE(g->easing);
}
