// The standard placements of piles and the standard layout values, for
// known card sizes.
#include <cmath>

#include "GenTestHost.h"

namespace gtest_rules {
namespace {

// Checks where the engine puts piles and which standard gaps and anchor positions it derives from
// the card size. The layout tests call Table() to clear the live table and set the scale, then run
// a placement method and read positions and counts back through G(). Within one test, later
// placement calls work on what earlier ones left, so their order matters. The last test deals a
// game instead and checks the tilt and gap jitter that the host's option levels produce.
class PlacementTest : public RulesTest {
protected:
    // A set-up table whose cards are w wide (w = 5.8 x the X scale).
    void Table(float scale_x, float scale_y = 1.0f)
    {
        // The scale has to be set before any placement call, because positions are worked out from
        // the card size in force at that moment.
        gen->Clear();
        gen->SetCardScale(scale_x, scale_y);
        gen->SetAttrs(52, 0, 0, 1.0f);
    }
    Gen* G() { return &gen->gen_current; }
};

TEST_F(PlacementTest, LinePositionsCentredAndNot)
{
    Table(1.0f / 5.8f);
    ASSERT_NEAR(card_width, 1.0f, 1e-5);
    // Mode 1 centres the row on x. Two cards of width 1 and a gap of 0.5 span 2.5, so the pitch is
    // 1.25. The first centre would be -1.25 + 0.5 = -0.75, and an even count adds half a gap,
    // giving -0.5 and then 0.75.
    gen->StdSetNTableausPosition(2, 0, 3, 0.5f, 1);
    EXPECT_NEAR(G()->tableaus[0].pos.x, -0.5f, 1e-5);
    EXPECT_NEAR(G()->tableaus[1].pos.x, 0.75f, 1e-5);
    EXPECT_FLOAT_EQ(G()->tableaus[1].pos.y, 3);
    // Mode 0 starts at x itself with a pitch of card width plus gap, so the second pile lands at
    // 1.5.
    gen->StdSetNTableausPosition(2, 0, 3, 0.5f, 0);
    EXPECT_NEAR(G()->tableaus[0].pos.x, 0.0f, 1e-5);
    EXPECT_NEAR(G()->tableaus[1].pos.x, 1.5f, 1e-5);
    gen->StdSetNTableausPosition(3, 4, 3, 0.5f, 2);  // neither: every pile at x
    EXPECT_FLOAT_EQ(G()->tableaus[2].pos.x, 4);
    // Odd count: no half-gap shift; the pitch is the total length over the count.
    gen->StdSetNTableausPosition(3, 0, 3, 0.5f, 1);
    // Three cards and two gaps span 4, so the first centre is -2 + 0.5 = -1.5 and the pitch is
    // 4/3.
    EXPECT_NEAR(G()->tableaus[0].pos.x, -1.5f, 1e-5);
    EXPECT_NEAR(G()->tableaus[1].pos.x, 4.0f / 3 - 1.5f, 1e-5);
    EXPECT_EQ(G()->vars.num_tableaus, 3);
    EXPECT_STREQ(G()->tableaus[2].name, "Tab2");
    EXPECT_EQ(G()->tableaus[2].place, 202);
    EXPECT_EQ(G()->tableaus[2].max_cards, 156);
    EXPECT_EQ(G()->tableaus[2].align, CARDS_ALIGN_VERT_FROM_TOP);

    // Fans and cells in a column run downwards.
    gen->StdSetNFansPosition(2, 1, 5, 10, 1.0f, 0, 1);
    EXPECT_FLOAT_EQ(G()->fans[1].pos.x, 5);
    EXPECT_NEAR(G()->fans[1].pos.y, 10 - (card_height + 1.0f), 1e-4);
    EXPECT_EQ(G()->fans[1].align, CARDS_ALIGN_HORZ_FROM_LEFT);
    gen->StdSetNCellsPosition(3, 0, 0, 0.5f, 0, 0);
    EXPECT_NEAR(G()->cells[2].pos.x, 3.0f, 1e-5);
    // The direction follows from which gap is non-zero: an x gap made the row above, a y gap makes
    // this column.
    gen->StdSetNCellsPosition(2, 0, 0, 0, 0.5f, 0);
    EXPECT_NEAR(G()->cells[1].pos.y, -(card_height + 0.5f), 1e-4);
}

TEST_F(PlacementTest, OversizedCountsAreRefused)
{
    Table(1.0f);
    // Accepted counts go in first. The refused calls below must leave these numbers standing,
    // which shows that a refusal changes no count.
    gen->StdSetNTableausPosition(7, 0, 0, 0.1f, 1);
    gen->StdSetNFansPosition(3, 1, 0, 0, 0.1f, 1, 0);
    gen->StdSetNReservesPosition(2, 0, 0, 0.5f, 0, 0);
    gen->StdSetNTableausPosition(53, 0, 0, 0.1f, 1);
    gen->StdSetNFansPosition(65, 1, 0, 0, 0.1f, 1, 0);
    gen->StdSetNReservesPosition(29, 0, 0, 0.5f, 0, 0);
    // Here the count is acceptable and the pair of gaps is the reason for refusal. As num_reserves
    // is already 2, only the log message can show it.
    gen->StdSetNReservesPosition(2, 0, 0, 0.5f, 0.5f, 0);
    EXPECT_EQ(G()->vars.num_tableaus, 7);
    EXPECT_EQ(G()->vars.num_fans, 3);
    EXPECT_EQ(G()->vars.num_reserves, 2);
    for (const char* m : {"Invalid num tableaus <53>", "Invalid num fans <65>", "Invalid num reserves <29>",
                          "Only one of xgap and ygap supported"})
        EXPECT_TRUE(LogHas(m)) << m;
}

TEST_F(PlacementTest, FourFoundationsMoveLeftForLargerCards)
{
    struct {
        float scale;
        float shift_in_cards;
    } cases[] = {{1.0f, 0}, {1.1f, -0.5f}, {1.2f, -0.85f}, {1.15f, 0}};
    for (auto& c : cases) {
        Table(c.scale);
        gen->StdSet4FoundationsPosition(1);
        // Must be read after Table(), which changes card_width for each case.
        const float w = card_width;
        SCOPED_TRACE(c.scale);
        EXPECT_NEAR(G()->foundations[0].pos.x, w + c.shift_in_cards * w, 1e-4);
        EXPECT_NEAR(G()->foundations[3].pos.x - G()->foundations[0].pos.x, 3 * 1.1f * w, 1e-4);
        EXPECT_FLOAT_EQ(G()->foundations[0].pos.y, gen->std_top_row_y);
    }
    // Cells mirror them left of the centre line.
    gen->StdSet4CellsPosition();
    EXPECT_NEAR(G()->cells[3].pos.x, -card_width, 1e-4);
    EXPECT_LT(G()->cells[0].pos.x, G()->cells[3].pos.x);
    EXPECT_EQ(G()->vars.num_cells, 4);
}

TEST_F(PlacementTest, FoundationBlocksTurnSlotsUpAndSetTheBaseRank)
{
    Table(1.0f);
    gen->StdSetNFoundationsPosition(8, 13, 0, 10, 0.2f, 0, 1, 0, 7);
    EXPECT_EQ(G()->vars.num_foundations, 8);
    EXPECT_EQ(G()->vars.foundation_rank, 7);
    EXPECT_EQ(G()->vars.foundation_show_space, 0);
    // Looks at all 13 slots of each card array, however many cards the pile counts as its own.
    // ASSERT stops at the first bad slot instead of reporting up to 104 failures.
    for (int f = 0; f < 8; f++)
        for (int i = 0; i < 13; i++) ASSERT_EQ(G()->foundations[f].cards[i].face_up, 1);
    EXPECT_FLOAT_EQ(G()->foundations[7].pos.y, 10);

    // The sign of the y gap gives the direction and its size the distance: -0.5 moves each pile up
    // by card height plus 0.5.
    gen->StdSetNFoundationsPosition(3, 13, 0, 10, 0, -0.5f, 0, 1, 1);  // a column built upwards
    EXPECT_NEAR(G()->foundations[2].pos.y, 10 + 2 * (0.5f + card_height), 1e-4);
    EXPECT_FLOAT_EQ(G()->foundations[2].pos.x, 0);

    // Spreads the piles between two x values: from -10 to 10 with five piles the pitch is 20 / 4 =
    // 5, so the third sits at 0.
    gen->StdSetNFoundationsPositionOverSpace(5, 13, -10, 4, 10, 8, 1, 1, 1);
    EXPECT_FLOAT_EQ(G()->foundations[0].pos.x, -10);
    EXPECT_FLOAT_EQ(G()->foundations[2].pos.x, 0);
    EXPECT_FLOAT_EQ(G()->foundations[4].pos.x, 10);
    EXPECT_FLOAT_EQ(G()->foundations[4].pos.y, 4);
}

TEST_F(PlacementTest, DeckWasteAndReserves)
{
    Table(1.0f);
    gen->StdSetDeckPos(-20, 25, 1, 0);
    gen->StdSetWastePos(-14, 25, 2, 1);
    EXPECT_EQ(G()->deck.max_cards, 52);
    EXPECT_EQ(G()->deck.num_cards, 52);
    EXPECT_EQ(G()->deck.show_space, 1);
    EXPECT_EQ(G()->vars.deck_in_use, 1);
    EXPECT_EQ(G()->waste.show_space, 0);
    // The value is kept as passed, not reduced to 0 or 1.
    EXPECT_EQ(G()->vars.waste_in_use, 2);
    EXPECT_EQ(G()->waste.max_cards, 156);
    EXPECT_FLOAT_EQ(G()->waste.pos.x, -14);

    struct {
        char spread_down, stacked;
        CardsGroupAlignType kind;
    } layouts[] = {{0, 1, CARDS_ALIGN_STACKED}, {1, 0, CARDS_ALIGN_VERT_FROM_TOP}, {0, 0, CARDS_ALIGN_HORZ_FROM_LEFT}};
    for (auto& l : layouts) {
        // The reserve's style is set before its position, and the placement below must carry it
        // over to each pile. Stacked gives one heap; otherwise spread_down chooses between a
        // vertical and a horizontal spread.
        gen->StdSetupReserve(1, l.spread_down, 1, l.stacked, 0);
        gen->StdSetNReservesPosition(3, 0, 0, 0, 1.0f, 1);
        EXPECT_EQ(G()->reserves[1].align, l.kind);
        EXPECT_EQ(G()->reserves[1].show_space, 1);
        // The top centre is (3h + 2) / 2 - h / 2 = h + 1; taking off one pitch of h + 2/3 leaves
        // 1/3.
        EXPECT_NEAR(G()->reserves[1].pos.y, 1.0f / 3, 1e-4);  // pitch (3h + 2) / 3 from the top
    }
    float y0 = G()->reserves[0].pos.y;
    // The target of 50 is far from the present place, so any move would show.
    gen->StdSetNReservesPosition(3, 50, 50, 0, 0, 0);  // no gap: every reserve stays
    EXPECT_FLOAT_EQ(G()->reserves[0].pos.y, y0);
    gen->StdSetSingleReservePos(3, 4);
    EXPECT_EQ(G()->vars.num_reserves, 1);
    EXPECT_FLOAT_EQ(G()->reserves[0].pos.x, 3);
}

TEST_F(PlacementTest, StandardLayoutValues)
{
    Table(1.0f);
    const float w = card_width, h = card_height;
    EXPECT_FLOAT_EQ(gen->std_fan_gap, w / 5);
    EXPECT_FLOAT_EQ(gen->std_tableau_up_gap, h / 2.9f);
    EXPECT_FLOAT_EQ(gen->std_tableau_down_gap, h / 12);
    EXPECT_FLOAT_EQ(gen->std_reserve_gap, h / 20);
    // With w = 5.8 this is 2.5 - 30.9 + 2.9 = -25.5, and the right edge column mirrors it at 25.5.
    EXPECT_FLOAT_EQ(gen->std_left_x, 2.5f - 1.03f * 30 + w / 2);
    EXPECT_FLOAT_EQ(gen->std_right_x, -gen->std_left_x);
    EXPECT_FLOAT_EQ(gen->std_top_row_y, 35 - h / 2.9f - h / 2);
    EXPECT_FLOAT_EQ(gen->std_tableau_row_y, gen->std_top_row_y - 1.5f * h);
    EXPECT_FLOAT_EQ(gen->std_held_z, -6 * card_thickness);
    EXPECT_FLOAT_EQ(gen->std_margin, 0.5f * w);
}

// Tilt and gap jitter come from the player's options.
TEST_F(PlacementTest, TiltFollowsThePlayersLevel)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 6);
    // The host's tilt level is still 0 here, so every card must lie exactly straight.
    gen->UpdateAllZRots();
    for (int i = 0; i < 52; i++) EXPECT_EQ(G()->deck.cards[i].rot.z, 0.0f);
    host->tilt_level = 3;
    gen->UpdateAllZRots();
    int tilted = 0;
    for (int i = 0; i < 52; i++) {
        float z = G()->deck.cards[i].rot.z;
        // The level is a limit in degrees, turned into radians: level 3 allows about 0.052 either
        // way. Single angles vary, so the test asks only for the bound and for at least one tilted
        // card.
        EXPECT_LE(std::fabs(z), 3.0f * 0.017453292f);
        tilted += z != 0;
    }
    EXPECT_GT(tilted, 0);
    host->jitter_level = 2;
    gen->UpdateAllSpacings(1);
    EXPECT_FLOAT_EQ(host->GetCards()->random_x_gap, 0.2f);
}

}  // namespace
}  // namespace gtest_rules
