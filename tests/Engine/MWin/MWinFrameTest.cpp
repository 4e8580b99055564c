// Frames: the close button closes on the release only, the form-1 callback
// wins over the plain one, Escape closes only when asked, and a frame without
// a close button takes no input.
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinFrameButton.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

int plain_closes = 0, form_closes = 0;
void PlainClose() { plain_closes++; }
void FormClose(MWin*, MWinButtonCallbackInfo* info, int, int) {
    EXPECT_STREQ("Frame", info->button_id);
    form_closes++;
}

class FrameTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        plain_closes = form_closes = 0;
        w = AddScreen("Main");
        f = w->AddBackButton("Frame", MWIN_TEXBUT_DEFAULT, "Options", 100, 100, 300, 200);
    }
    // The middle of the close button.
    void OverClose() {
        const Dimension c = f->CloseButtonArea();
        Move(c.x + c.w / 2, c.y + c.h / 2);
    }
    MWinWindow* w = nullptr;
    MWinFrameButton* f = nullptr;
};

TEST_F(FrameTest, CloseButtonClosesOnTheReleaseOnly) {
    OverClose();
    Press();
    Release();
    EXPECT_EQ(0, plain_closes);  // no close button yet: no input
    f->AddCloseButton(PlainClose, 0);
    OverClose();
    EXPECT_EQ(1, f->IsOverCloseButton());
    Press();
    EXPECT_EQ(0, plain_closes);
    Release();
    EXPECT_EQ(1, plain_closes);
    // A press on the body is not the frame's.
    Move(200, 250);
    EXPECT_EQ(0, f->IsOverCloseButton());
    Press();
    Release();
    EXPECT_EQ(1, plain_closes);
    // Moving the frame forgets the hover.
    OverClose();
    f->SetPos(110, 100);
    EXPECT_EQ(0, f->IsOverCloseButton());
}

TEST_F(FrameTest, FormOneCallbackWinsAndEscapeClosesOnlyWhenAsked) {
    f->AddCloseButton(PlainClose, 0);
    f->AddCloseButton(FormClose, 0);
    OverClose();
    Press();
    Release();
    EXPECT_EQ(1, form_closes);
    EXPECT_EQ(0, plain_closes);
    f->Activate();
    EXPECT_EQ(0, f->HandleKeyDown(ENG_KEY_ESCAPE));
    EXPECT_EQ(1, form_closes);
    f->AddCloseButton(FormClose, 1);
    EXPECT_EQ(1, f->HandleKeyDown(ENG_KEY_ESCAPE));
    EXPECT_EQ(2, form_closes);
    EXPECT_FALSE(f->IsATabStop());
}

}  // namespace
