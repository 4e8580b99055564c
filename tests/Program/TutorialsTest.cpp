// The tutorial's text box layout and the end offer of assisted play; the
// offer of a first game is played from the main menu in the screens' tests.
#include "Rules/Anim.h"
#include "TutorialFixture.h"

namespace {

using gametest::TutorialFixture;

class TutorialsTest : public TutorialFixture {
protected:
    void PointAtButton(int n) {
        const Dimension& b = Tut()->GetButtonArea(n);
        Tut()->SetCursor(b.x + 5, b.y + 5);
    }
};

// Text of a fixed measured size, so that the layout is known.
float measured_w = 100, measured_h = 40;
void FixedMeasure(const char*, float, float* w, float* h) { *w = measured_w, *h = measured_h; }

TEST_F(TutorialsTest, BoxLayoutForButtonsAndPositions) {
    Tut()->SetMeasureFunc(FixedMeasure);
    struct Case {
        float text_w;
        int buttons, cancel, position;
        float x, w;
    } cases[] = {
        {100, 1, 0, TUT_BOX_CENTRE, 320 - (121 + 30) / 2.0f, 121 + 30},  // at least 1.1 buttons wide
        {100, 1, 1, TUT_BOX_CENTRE, 320 - (242 + 30) / 2.0f, 242 + 30},  // two buttons: 2.2 wide
        {300, 1, 1, TUT_BOX_LEFT, 80, 330},                              // wider text keeps its width
        {300, 0, 0, TUT_BOX_RIGHT, 560 - 330, 330},
        {640, 1, 0, TUT_BOX_LEFT, 0, 670},                               // clamped to the screen
        {600, 1, 0, TUT_BOX_LEFT, 640 - 630, 630},                       // moved to end at 640
    };
    for (const Case& c : cases) {
        measured_w = c.text_w;
        Tut()->SetupBackBox("text", c.buttons, c.cancel, c.position, -1);
        SCOPED_TRACE(c.text_w);
        EXPECT_FLOAT_EQ(c.w, Tut()->GetBox().w);
        EXPECT_FLOAT_EQ(c.x, Tut()->GetBox().x);
        EXPECT_FLOAT_EQ(40 + 30 + 30 + 10, Tut()->GetBox().h);
        EXPECT_EQ(c.buttons && c.cancel ? 2 : c.buttons ? 1 : 0, Tut()->GetButtonCount());
    }
    // A box that ends past the bottom is moved up.
    measured_w = 100, measured_h = 600;
    Tut()->SetupBackBox("tall", 1, 0, TUT_BOX_CENTRE, -1);
    EXPECT_FLOAT_EQ(0, Tut()->GetBox().y);

    // The end offer of a game not won: three buttons under a short text.
    measured_w = 100, measured_h = 40;
    Tut()->SetState(TUT_STATE_END_OFFER);
    Tut()->SetupBackBox("over", 1, 0, TUT_BOX_CENTRE, -1);
    ASSERT_EQ(3, Tut()->GetButtonCount());
    EXPECT_FLOAT_EQ(3.3f * 110 + 30, Tut()->GetBox().w);
    const float cx = 320, by = Tut()->GetBox().y + Tut()->GetBox().h - 40;
    const float xs[3] = {cx - 55 - 120, cx - 55, cx + 65};
    for (int n = 0; n < 3; n++) {
        EXPECT_FLOAT_EQ(xs[n], Tut()->GetButtonArea(n).x) << n;
        EXPECT_FLOAT_EQ(by, Tut()->GetButtonArea(n).y);
    }
    EXPECT_STREQ("Assisted Game", Tut()->GetButtonLabel(0));
    EXPECT_STREQ("Main Menu", Tut()->GetButtonLabel(2));
    // An empty text hides the box.
    Tut()->SetupBackBox("", 1, 0, TUT_BOX_CENTRE, -1);
    EXPECT_FALSE(Tut()->IsBoxShown());
}

TEST_F(TutorialsTest, AssistedPlayWithNoMoveLeftEndsInTheOfferThatBlocksTheMenu) {
    Options()->games_counted = 1;
    StartAssisted();
    // A table with nothing to move and nothing to turn: Las Vegas rules.
    DealGame("LAVE", 5);
    StartAssisted();
    for (int t = 0; t < 7; t++) SetPile(200 + t, "AS_ 5D");
    SetPile(400, "");
    SetPile(500, "");
    Gen()->CalcPickupableCards();
    EXPECT_EQ(0, Advice()->GetNumArrows());
    Wait(0.05);
    ASSERT_EQ(TUT_STATE_END_OFFER, Tut()->GetState());
    EXPECT_EQ(3, Tut()->GetButtonCount());
    EXPECT_FALSE(Tut()->AllowGameMenuToOperate());
    EXPECT_FALSE(Tut()->MoveMouse() == 0);

    // "Assisted Game": a new deal played with assisted play again.
    const EngUInt32 old_deal = Vars().deal_num;
    PointAtButton(0);
    game->MouseButtonPressed(0, 0);
    game->GetAnim()->RunToEnd();
    Wait(0.7);
    EXPECT_NE(old_deal, Vars().deal_num);
    EXPECT_EQ(TUT_STATE_ASSISTED, Tut()->GetState());
}

}  // namespace
