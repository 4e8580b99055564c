// Input routing from the root down to a control: what is taken, which screen
// and window become active, the modal rules, and key loops that survive the
// removal of their screen.
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

int clicks = 0;
void CountClick(MWin*, MWinButtonCallbackInfo*, int, int) { clicks++; }

class InputTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        clicks = 0;
    }
};

TEST_F(InputTest, NothingIsTakenWhileTheToolkitIsOffOrInputIsRefused) {
    MWinWindow* w = AddScreen("Main");
    Push(w, "B", 10, 10)->SetCallback(CountClick, 0, 0, 1);
    Move(20, 20);
    EXPECT_EQ(1, Press());
    EXPECT_EQ(1, Key(' '));
    mwin->AllowKeyboardInput(0);
    EXPECT_EQ(0, Key(' '));
    EXPECT_EQ(0, mwin->ProcessInput(ENG_INPUT_CHARACTER, 'a', 0));
    EXPECT_EQ(1, Release());  // the mouse still works
    EXPECT_EQ(2, clicks);     // space, then the click
    mwin->AllowInput(0);
    EXPECT_EQ(0, Press());
    EXPECT_EQ(0, Move(30, 30));
    mwin->AllowInput(1);
    EXPECT_EQ(0, mwin->ProcessInput((EngDesktopInputType)8, 0, 0));
    mwin->Shutdown();
    EXPECT_EQ(0, Move(20, 20));
}

TEST_F(InputTest, APressOnAnInactiveWindowOnlyActivatesIt) {
    MWinCollection* c = mwin->GetDesktop()->AddCollection("Main");
    MWinWindowCreateInfo left = mwintest::Info(0, 0, 300, 480), right = mwintest::Info(320, 0, 300, 480);
    MWinWindow* a = c->AddWindow("A", &left);
    MWinWindow* b = c->AddWindow("B", &right);
    MWinButton* in_b = Push(b, "Go", 10, 10);
    in_b->SetCallback(CountClick, 0, 0, 1);
    a->Activate();
    b->Deactivate();
    mwin->Settings()->activate_window_under_mouse = 0;  // only presses activate
    Move(340, 20);
    EXPECT_FALSE(b->IsActive());
    EXPECT_EQ(1, Press());
    EXPECT_TRUE(b->IsActive());
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(in_b->IsPressed());
    Release();
    EXPECT_EQ(0, clicks);
    // A right-button press outside the active window activates nothing.
    Move(20, 20);
    EXPECT_EQ(0, Press(1));
    EXPECT_TRUE(b->IsActive());
    // A release outside the active window is not taken.
    EXPECT_EQ(0, Release());
}

TEST_F(InputTest, LaterCollectionsWinPressesAndRestrictedAreasRefuseOthers) {
    MWinWindow* under = AddScreen("Under");
    MWinWindow* over = AddScreen("Over");
    Push(under, "U", 10, 10)->SetCallback(CountClick, 0, 0, 1);
    MWinButton* o = Push(over, "O", 10, 10);
    int over_clicks = 0;
    o->SetPlainCallback([](void* n) { ++*static_cast<int*>(n); }, &over_clicks);
    Click(20, 20);
    EXPECT_EQ(1, over_clicks);
    EXPECT_EQ(0, clicks);
    EXPECT_TRUE(over->GetCollection()->IsActive());
    // Restricted to its window's area, the right half, a later collection no
    // longer lies under the pointer on the left.
    MWinWindow* bar = AddScreen("Bar", {320, 0, 320, 480});
    int bar_clicks = 0;
    Push(bar, "B", 10, 10)->SetPlainCallback([](void* n) { ++*static_cast<int*>(n); }, &bar_clicks);
    bar->GetCollection()->SetOverallAreaToSizeOfFirstWindow();
    Click(20, 20);
    EXPECT_EQ(2, over_clicks);
    EXPECT_TRUE(over->GetCollection()->IsActive());
    // Alone on the desktop, it still refuses presses outside its area.
    mwin->GetDesktop()->RemoveCollection("Under");
    mwin->GetDesktop()->RemoveCollection("Over");
    Move(20, 20);
    EXPECT_EQ(0, Press());
    Release();
    EXPECT_EQ(0, bar_clicks);
    EXPECT_EQ(0, clicks);
}

TEST_F(InputTest, ModalWindowsKeepInputToThemselves) {
    MWinCollection* c = mwin->GetDesktop()->AddCollection("Main");
    MWinWindowCreateInfo back = mwintest::Info(0, 0, 640, 480), dialog = mwintest::Info(200, 200, 200, 100, 1);
    MWinWindow* w = c->AddWindow("Back", &back);
    MWinButton* behind = Push(w, "Behind", 10, 10);
    behind->SetCallback(CountClick, 0, 0, 1);
    MWinWindow* d = c->AddWindow("Dialog", &dialog);
    EXPECT_TRUE(c->IsModal());
    EXPECT_TRUE(d->IsActive());
    EXPECT_FALSE(w->IsActive());
    // Moving and clicking over the window behind reaches nothing there.
    Click(20, 20);
    EXPECT_EQ(0, clicks);
    EXPECT_FALSE(w->IsActive());
    EXPECT_FALSE(behind->IsActive());
    Move(250, 250);
    EXPECT_TRUE(d->IsActive());
    // Hiding the modal window gives the screen back.
    d->Hide();
    EXPECT_FALSE(c->IsModal());
    Click(20, 20);
    EXPECT_EQ(1, clicks);
}

TEST_F(InputTest, ADoubleClickWithoutAWindowIsTaken) {
    mwin->GetDesktop()->AddCollection("Empty");
    EXPECT_EQ(1, mwin->ProcessInput(ENG_INPUT_DOUBLE_CLICK, 0, 0));
}

TEST_F(InputTest, AKeyThatRemovesItsScreenIsTakenAndNothingRemovedIsTouched) {
    MWinWindow* first = AddScreen("First");
    first->SetKeyDownCB([](int, MWinWindow* w) -> char {
        w->GetMWin()->GetDesktop()->RemoveCollection("First");
        return 0;  // not handled, but the screen is gone: the loop ends taken
    });
    Move(20, 20);
    ASSERT_TRUE(first->IsActive());
    EXPECT_EQ(1, Key('A'));
    EXPECT_EQ(nullptr, mwin->GetCollectionFromID("First", 0));
    // A key nobody takes is not taken.
    AddScreen("Second");
    EXPECT_EQ(0, Key('A'));
}

TEST_F(InputTest, APointerMoveActivatesTheTopmostControlAndPlaysTheTabStopSound) {
    std::vector<int> sounds;
    mwin->SetSoundPlayCallback([](MWinSoundEvent e, void* u) { static_cast<std::vector<int>*>(u)->push_back(e); },
                               &sounds);
    MWinWindow* w = AddScreen("Main");
    MWinButton* lower = Push(w, "Lower", 10, 10, 100, 40);
    MWinButton* upper = Push(w, "Upper", 50, 20, 100, 40);
    upper->SetCallback(CountClick, 0, 0, 1);
    lower->SetCallback(CountClick, 0, 0, 1);
    MWinButton* text = w->AddButton("Text", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_DEFAULT, "Label", 300, 10, 60, 20);
    EXPECT_EQ(0, Move(60, 30));  // the move that activates is not passed on
    EXPECT_TRUE(upper->IsActive());
    EXPECT_FALSE(lower->IsActive());
    EXPECT_EQ(std::vector<int>{MWIN_SOUND_TAB_STOP}, sounds);
    EXPECT_EQ(1, Move(61, 31));
    Move(310, 20);
    EXPECT_TRUE(text->IsActive());
    EXPECT_FALSE(upper->IsActive());
    EXPECT_EQ(1u, sounds.size());  // a static text is no tab stop
    // A press on one control, a release after leaving it: no click.
    Move(60, 30);
    Press();
    EXPECT_TRUE(upper->IsPressed());
    Move(500, 400);
    EXPECT_FALSE(upper->IsPressed());
    Release();
    EXPECT_EQ(0, clicks);
}

}  // namespace
