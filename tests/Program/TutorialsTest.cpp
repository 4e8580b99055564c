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

// While no font is made, the box measures its text with fixed letters: 6.6
// units a letter and 15.6 a line, lines wrapped at 260.
const float kLetter = 6.6f, kLine = 15.6f;

TEST_F(TutorialsTest, BoxLayoutForButtonsAndPositions) {
    // The widest line the wrap keeps whole.
    const std::string wide(39, 'w');
    const float wide_w = 39 * kLetter;
    struct Case {
        std::string text;
        int buttons, cancel, position;
        float x, w;
    } cases[] = {
        {"text", 1, 0, TUT_BOX_CENTRE, 320 - (121 + 30) / 2.0f, 121 + 30},  // at least 1.1 buttons wide
        {"text", 1, 1, TUT_BOX_CENTRE, 320 - (242 + 30) / 2.0f, 242 + 30},  // two buttons: 2.2 wide
        {wide, 1, 1, TUT_BOX_LEFT, 80, wide_w + 30},                        // wider text keeps its width
        {wide, 0, 0, TUT_BOX_RIGHT, 560 - (wide_w + 30), wide_w + 30},
    };
    for (const Case& c : cases) {
        Tut()->SetupBackBox(c.text.c_str(), c.buttons, c.cancel, c.position, -1);
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(c.w, Tut()->GetBox().w, 1e-3);
        EXPECT_NEAR(c.x, Tut()->GetBox().x, 1e-3);
        EXPECT_FLOAT_EQ(kLine + 30 + 30 + 10, Tut()->GetBox().h);
        EXPECT_EQ(c.buttons && c.cancel ? 2 : c.buttons ? 1 : 0, Tut()->GetButtonCount());
    }
    // A box that ends past the bottom is moved up.
    std::string tall = "tall";
    for (int line = 0; line < 35; line++) tall += "\nline";
    Tut()->SetupBackBox(tall.c_str(), 1, 0, TUT_BOX_CENTRE, -1);
    EXPECT_FLOAT_EQ(0, Tut()->GetBox().y);

    // The end offer of a game not won: three buttons under a short text.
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
