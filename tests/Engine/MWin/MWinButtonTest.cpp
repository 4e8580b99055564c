// Controls: placement inside their window, the drawing state, callbacks and
// their sounds, callbacks that delete their own control, window or screen,
// bound variables, texts, and Tab navigation.
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "MWinTestSupport.h"

namespace {

using mwintest::ToolkitTest;

// Drives controls inside a 300 by 200 window placed at (100, 100) on the screen, so window
// coordinates and screen coordinates differ by 100 on both axes. Most tests add a control, send
// pointer, button or key input through the toolkit, and then compare the control's state, the
// callback counts, the recorded sounds and the log. Two static tallies, the sound list and the
// callback counter, outlive a single test, so they are cleared before use. Because the pointer
// stays where the last move left it, later presses and keys in a test depend on the earlier moves.
class ButtonTest : public ToolkitTest {
protected:
    // The base set-up has to run first, because AddScreen and the sound hook both work on the
    // toolkit. The sound list is emptied here since it still holds whatever the previous test
    // recorded.
    void SetUp() override {
        ToolkitTest::SetUp();
        w = AddScreen("Main", {100, 100, 300, 200});
        sounds.clear();
        mwin->SetSoundPlayCallback([](MWinSoundEvent e, void*) { sounds.push_back(e); }, nullptr);
    }
    // Static because the sound hook is a lambda without captures, registered with a null user
    // pointer, so it has no way to reach the fixture object.
    static std::vector<int> sounds;
    MWinWindow* w = nullptr;
};
std::vector<int> ButtonTest::sounds;

TEST_F(ButtonTest, PlacedAndClampedInsideTheWindow) {
    struct Case {
        float x, y, w, h;
        Dimension expected;
    } cases[] = {
        {-1, 10, 100, 20, {100, 10, 100, 20}},   // negative x centres
        {10, -1, 100, 20, {10, 90, 100, 20}},    // negative y centres
        {10, 10, -1, -1, {10, 10, 60, 20}},      // default size of layout 0
        {10, 10, 500, 20, {0, 10, 300, 20}},     // cut to the client width, then slid in
        {250, 190, 100, 20, {200, 180, 100, 20}},  // partly outside: slid back inside
    };
    // The clamping works per axis. A width of 500 becomes 300, which leaves x = 300 - 300 = 0. The
    // last case ends at 250 + 100 = 350, so x slides to 300 - 100 = 200, and y slides to 200 - 20
    // = 180. Centring gives (300 - 100) / 2 = 100 and (200 - 20) / 2 = 90.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        MWinButton* b = w->AddButton("B", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "B", c.x, c.y, c.w, c.h);
        const Dimension* a = b->GetArea();
        EXPECT_FLOAT_EQ(c.expected.x, a->x);
        EXPECT_FLOAT_EQ(c.expected.y, a->y);
        EXPECT_FLOAT_EQ(c.expected.w, a->w);
        EXPECT_FLOAT_EQ(c.expected.h, a->h);
        // GetArea is relative to the window while GetActualArea is on the screen, hence the
        // window's own x of 100.
        EXPECT_FLOAT_EQ(100 + c.expected.x, b->GetActualArea()->x);
        // Removed each round so that the next case can reuse the id without the message about
        // duplicates.
        w->RemoveButton(b);
    }
}

TEST_F(ButtonTest, ShrinkingTheWindowReclampsItsControls) {
    MWinButton* b = Push(w, "B", 200, 150, 80, 40);
    // The control keeps its 80 by 40 size and slides to the far edges: 150 - 80 = 70 and 120 - 40
    // = 80.
    w->SetPos(100, 100, 150, 120);
    EXPECT_FLOAT_EQ(70, b->GetArea()->x);
    EXPECT_FLOAT_EQ(80, b->GetArea()->y);
    w->SetPos(100, 100, 50, 30);  // the control is cut to the room
    EXPECT_FLOAT_EQ(0, b->GetArea()->x);
    EXPECT_FLOAT_EQ(50, b->GetArea()->w);
    // A control placed larger than the room without checks cannot be moved.
    const Dimension big = {0, 0, 80, 40};
    // The room is now 50 by 30, so the largest allowed position would be 50 - 80 = -30 and 30 - 40
    // = -10. Those are the numbers in the message, and the refused move leaves x at 0.
    b->SetPosNoBoundsCheck(&big);
    b->SetPos(5, 5);
    EXPECT_TRUE(log.Contains("Invalid position [-30.0,-10.0]"));
    EXPECT_FLOAT_EQ(0, b->GetArea()->x);
}

TEST_F(ButtonTest, AControlOutsideItsWindowHasNoCropArea) {
    MWinButton* b = Push(w, "B", 10, 10);
    // On the screen this starts at (500, 500), while the window ends at (400, 300). The empty
    // overlap must give a size of zero, not a negative one.
    const Dimension outside = {400, 400, 20, 20};
    b->SetPosNoBoundsCheck(&outside);
    EXPECT_EQ(0, b->GetCropArea()->w);
    EXPECT_EQ(0, b->GetCropArea()->h);
}

TEST_F(ButtonTest, DrawingStatePrecedence) {
    MWinButton* b = Push(w, "B", 10, 10);
    b->SetCallback([](MWin*, MWinButtonCallbackInfo*, int, int) {}, 0, 0, 1);
    struct Case {
        bool active, pressed, enabled;
        int override_state;
        MWinTextureState expected;
    } cases[] = {
        {false, false, true, -1, MWIN_TEXSTATE_NORMAL},   {true, false, true, -1, MWIN_TEXSTATE_ACTIVE},
        {true, true, true, -1, MWIN_TEXSTATE_PRESSED},    {true, true, false, -1, MWIN_TEXSTATE_DISABLED},
        {false, false, false, 2, MWIN_TEXSTATE_PRESSED}, {true, true, true, 0, MWIN_TEXSTATE_NORMAL},
    };
    // The cases fix the order: an override of 0 or more wins over everything, then disabled, then
    // pressed, then active. An override of 2 shows pressed even on a disabled control, and 0 shows
    // normal on one that is both active and pressed.
    for (const Case& c : cases) {
        // The control is shared by the cases, so one disabled by the previous round has to be
        // enabled before its flags are set.
        b->Enable(1);
        c.active ? b->Activate() : b->Deactivate();
        b->SetPressed(c.pressed);
        if (!c.enabled) {
            b->SetPressed(c.pressed);  // disabling deactivates; the flags are set again
            b->Disable();
        }
        b->SetOverrideRenderState((MWinTextureState)c.override_state);
        EXPECT_EQ(c.expected, b->GetRenderState()) << c.active << c.pressed << c.enabled << c.override_state;
    }
}

int calls = 0;
// Users of this callback must register it with 7 and 8 on a control of the window "MainWin", and
// reset the counter first; the values are checked on every call.
void Count(MWin*, MWinButtonCallbackInfo* info, int v1, int v2) {
    calls++;
    EXPECT_EQ(7, v1);
    EXPECT_EQ(8, v2);
    EXPECT_STREQ("MainWin", info->window_id);
}

TEST_F(ButtonTest, AClickIsReportedOnTheReleaseOnlyWithThePrimaryButton) {
    calls = 0;
    MWinButton* b = Push(w, "B", 10, 10);
    b->SetCallback(Count, 7, 8, 1);
    Move(120, 120);
    Press();
    EXPECT_EQ(0, calls);
    Release();
    EXPECT_EQ(1, calls);
    // Checks just the last sound, because moving onto a tab stop can already have recorded one of
    // its own.
    EXPECT_EQ(MWIN_SOUND_PUSH, sounds.back());
    // Another mouse button does nothing.
    EXPECT_EQ(0, Press(1));
    Release(1);
    EXPECT_EQ(1, calls);
    // A double click reports a second time.
    mwin->ProcessInput(ENG_INPUT_DOUBLE_CLICK, 0, 0);
    EXPECT_EQ(2, calls);
    // Return and space on the active control.
    Key(13);
    // The pointer has not left the control, so it is still the active one and receives the keys.
    // Two calls so far plus one each for Return and space make 4.
    Key(' ');
    EXPECT_EQ(4, calls);
    Key('x');
    EXPECT_EQ(4, calls);
}

TEST_F(ButtonTest, AStaticTextReportsButMakesNoSound) {
    calls = 0;
    MWinButton* t = w->AddButton("T", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_DEFAULT, "T", 10, 10, 60, 20, Count, 7, 8);
    ClickOn(t);
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(sounds.empty());
}

class CountingController : public MWinCollectionController {
public:
    char CreateCollection(MWin*) override { return 1; }
    void RemoveVars() override {}
    void StartingCB() override {}
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) override {
        reports++;
        // A "?" in the record means that the control passed in and the one named in the info
        // differ.
        last = info->button == b ? b->GetID() : "?";
        return handled;
    }
    int reports = 0;
    std::string last;
    char handled = 1;
};

TEST_F(ButtonTest, AControllerReceivesReportsAndTheSoundFollowsItsAnswer) {
    CountingController controller;
    w->SetController(&controller);
    MWinButton* b = Push(w, "Play", 10, 10);
    // The window's controller takes the reports, so a callback of the control's own is refused.
    // Had it been accepted, Count would fail on the zeros given here.
    EXPECT_EQ(0, b->SetCallback(Count, 0, 0, 1));
    EXPECT_TRUE(log.Contains("Use controller"));
    // The control counts as a tab stop without having a callback, since the controller answers for
    // it.
    EXPECT_TRUE(b->IsATabStop());
    ClickOn(b);
    EXPECT_EQ(1, controller.reports);
    EXPECT_EQ("Play", controller.last);
    EXPECT_EQ(std::vector<int>({MWIN_SOUND_TAB_STOP, MWIN_SOUND_PUSH}), sounds);
    controller.handled = 0;
    sounds.clear();
    // Pressed without moving first, so no tab stop sound can occur. An empty list then shows that
    // the push sound was withheld because the controller returned 0.
    Press();
    Release();
    EXPECT_EQ(2, controller.reports);
    EXPECT_TRUE(sounds.empty());
}

// ---- callbacks that delete what called them ----

struct Deleter {
    enum What { CONTROL, WINDOW, SCREEN, SCREEN_CHANGE } what;
    int calls = 0;
};

// The parent window is fetched before anything is removed, as the control cannot be asked
// afterwards. The Deleter belongs to the test, not to the control, so its count can still be read
// once the control is gone.
void DeleteFromCallback(MWin* mwin, MWinButtonCallbackInfo* info, int, int, void* user) {
    Deleter* d = static_cast<Deleter*>(user);
    d->calls++;
    MWinWindow* w = info->button->GetParent();
    switch (d->what) {
        case Deleter::CONTROL: w->RemoveButton(info->button); break;
        case Deleter::WINDOW: w->GetCollection()->RemoveWindow(w); break;
        case Deleter::SCREEN: mwin->GetDesktop()->RemoveCollection("Main"); break;
        case Deleter::SCREEN_CHANGE:
            mwin->GetDesktop()->RemoveAllCollections();
            mwin->GetDesktop()->AddCollection("Next");
            break;
    }
}

TEST_F(ButtonTest, ACallbackMayDeleteItsControlItsWindowOrItsScreen) {
    for (Deleter::What what : {Deleter::CONTROL, Deleter::WINDOW, Deleter::SCREEN, Deleter::SCREEN_CHANGE}) {
        SCOPED_TRACE(what);
        // The previous round may have removed the control, the window or the whole screen, so each
        // round builds its own.
        mwin->GetDesktop()->RemoveAllCollections();
        w = AddScreen("Main", {100, 100, 300, 200});
        Deleter d{what};
        MWinButton* b = Push(w, "Doomed", 10, 10);
        Push(w, "Neighbour", 10, 40);
        b->SetCallback(DeleteFromCallback, 0, 0, &d, 1);
        sounds.clear();
        // By the mouse, by a key, and by the queue: each path survives.
        ClickOn(b);
        EXPECT_EQ(1, d.calls);
        // A tab stop sound from moving onto the control is acceptable, but the push sound must not
        // follow once the callback has deleted the control.
        EXPECT_TRUE(sounds.empty() || sounds.back() != MWIN_SOUND_PUSH);
        if (what == Deleter::SCREEN_CHANGE) {
            EXPECT_NE(nullptr, mwin->GetCollectionFromID("Next", 0));
        }
    }
    // The same by Return through the queue and by a key on the control.
    for (int path = 0; path < 2; path++) {
        mwin->GetDesktop()->RemoveAllCollections();
        w = AddScreen("Main", {100, 100, 300, 200});
        Deleter d{Deleter::SCREEN};
        MWinButton* b = Push(w, "Doomed", 10, 10);
        b->SetCallback(DeleteFromCallback, 0, 0, &d, 1);
        if (path == 0) {
            // With the pointer off the control, Return reaches it as the window's default button.
            // That report waits in the queue until Tick2, whereas the space in the other path is
            // handled within Key itself.
            b->SetDefaultButtonForParentWindow();
            Move(350, 250);  // in the window, off the control
            Key(13);
            mwin->Tick2();
        } else {
            Move(120, 120);
            EXPECT_EQ(1, Key(' '));
        }
        EXPECT_EQ(1, d.calls);
        EXPECT_EQ(nullptr, mwin->GetCollectionFromID("Main", 0));
    }
}

// ---- bound variables ----

TEST_F(ButtonTest, BoundVariablesKeepTheirMultiplier) {
    MWinButton* b = Push(w, "B", 10, 10);
    int i = 30;
    ASSERT_EQ(1, b->RegisterIntVariable(&i, 10));
    // The binding holds the variable's address, not its value, so the variable has to outlive it.
    EXPECT_EQ(&i, b->GetBoundVariable()->i);
    EXPECT_EQ(10, b->GetBoundVariable()->i_mult);
    // A zero multiplier is refused and the old binding stays.
    EXPECT_EQ(0, b->RegisterIntVariable(&i, 0));
    EXPECT_TRUE(log.Contains("ID: B - 0 val passed as mult"));
    EXPECT_EQ(MWIN_VAR_INT, b->GetBoundVariable()->kind);
    EXPECT_EQ(10, b->GetBoundVariable()->i_mult);
    float f = 0.5f;
    b->RegisterFloatVariable(&f, 100);
    EXPECT_EQ(MWIN_VAR_FLOAT, b->GetBoundVariable()->kind);
    EXPECT_FLOAT_EQ(100, b->GetBoundVariable()->f_mult);
    // A null variable unbinds without a message.
    const size_t lines = log.Count();
    b->RegisterIntVariable(nullptr, 1);
    EXPECT_EQ(MWIN_VAR_NONE, b->GetBoundVariable()->kind);
    // The line count is compared because the log still holds the message from the refused zero
    // multiplier.
    EXPECT_EQ(lines, log.Count());
}

// ---- texts ----

TEST_F(ButtonTest, TextsAreCopiedFreedAndLimited) {
    MWinButton* b = Push(w, "B", 10, 10);
    EXPECT_TRUE(b->HasText());
    b->SetText("");
    EXPECT_FALSE(b->HasText());
    EXPECT_EQ(0, b->GetTextAllocCount());
    // The formatted path cuts 600 characters to 510, while SetText below keeps all 600.
    b->SetTextPrintf("%s", std::string(600, 'a').c_str());
    EXPECT_EQ(510u, std::strlen(b->GetTextP()));
    b->SetText(std::string(600, 'b').c_str());
    EXPECT_EQ(600u, std::strlen(b->GetTextP()));
    EXPECT_TRUE(log.Contains("String too long"));
    b->SetTexts("one", "two");
    EXPECT_EQ(2, b->GetTextAllocCount());
    // The source is the control's own buffer, so it must still be readable when the new copy is
    // made.
    b->SetText(b->GetTextP());  // its own text
    EXPECT_STREQ("one", b->GetTextP());
    EXPECT_EQ(0, b->SetTextLanguageToken(std::string(64, 't').c_str()));
    EXPECT_FALSE(b->HasLanguageToken());
    EXPECT_EQ(nullptr, b->GetTextP(2));
    EXPECT_TRUE(log.Contains("Invalid text number 2"));
    EXPECT_EQ(0, b->SetFont("NoSuchFont"));
    EXPECT_TRUE(log.Contains("User font <NoSuchFont> not found"));
    EXPECT_EQ(MWIN_FONT_NUM_DEFAULT, b->GetFontNum());
}

TEST_F(ButtonTest, AnIdTooLongIsRefusedAndFoundByNobody) {
    MWinButton* b = w->AddButton(std::string(40, 'x').c_str(), MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "x", 1, 1, 9, 9);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(log.Contains("Source string Too Long <"));
    EXPECT_STREQ("", b->GetID());
    // The control was added with an empty id, and searching for the refused one must not return
    // it.
    EXPECT_EQ(nullptr, w->GetButtonFromID(std::string(40, 'x').c_str(), 0));
    // Unlike a refused binding, a refused type does not leave the old value: the control becomes
    // invalid.
    EXPECT_EQ(0, b->SetType((MWinButtonType)17));
    EXPECT_TRUE(log.Contains("Invalid Type 17"));
    EXPECT_EQ(MWIN_BUTTON_INVALID, b->GetType());
}

TEST_F(ButtonTest, LookupsFindTheNewestOfEqualIds) {
    MWinButton* first = Push(w, "Same", 10, 10);
    MWinButton* second = Push(w, "Same", 10, 40);
    EXPECT_TRUE(log.Contains("Id Same already exists."));
    EXPECT_EQ(second, w->GetButtonFromID("Same"));
    EXPECT_EQ(second, mwin->GetButtonFromIDs("Main", "MainWin", "Same", 1));
    w->RemoveButton(second);
    // Removing the newer control makes the older one with the same id reachable again.
    EXPECT_EQ(first, w->GetButtonFromID("Same"));
    MWinWindow* other = AddScreen("Other");
    Push(other, "Own", 10, 10);
    EXPECT_EQ(0, other->RemoveButton(first));
    EXPECT_TRUE(log.Contains("Button <Same> not in window <MainWin>"));
}

// ---- Tab ----

TEST_F(ButtonTest, TabMovesThePointerToTheNextTabStopAndWraps) {
    auto cb = [](MWin*, MWinButtonCallbackInfo*, int, int) {};
    MWinButton* a = w->AddButton("A", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "A", 10, 10, 60, 20, cb, 0, 0);
    // Neither this label nor the push button without a callback is a tab stop, so Tab goes from A
    // straight to C.
    w->AddButton("Label", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_DEFAULT, "L", 10, 40, 60, 20);
    Push(w, "NoCallback", 10, 70);
    MWinButton* c = w->AddButton("C", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "C", 100, 100, 80, 40, cb, 0, 0);
    Move(140, 120);  // on A
    ASSERT_TRUE(a->IsActive());
    Key(9);
    Vector2d p = mwin->GetLastSystemCursorMove();
    EXPECT_FLOAT_EQ(100 + 100 + 40, p.x);  // C's centre on the screen
    EXPECT_FLOAT_EQ(100 + 100 + 20, p.y);
    // Tab asks the system to move its cursor, and the test plays the system's part by sending the
    // move back as input.
    Move(p.x, p.y);
    EXPECT_TRUE(c->IsActive());
    Key(9);  // from the last stop back to the first
    p = mwin->GetLastSystemCursorMove();
    EXPECT_FLOAT_EQ(100 + 10 + 30, p.x);
    // Shift: backwards.
    Move(240, 220);
    eng_key_down[ENG_KEY_SHIFT] = 2;
    Key(9);
    // The key table is global, so a Shift left down would carry over into later tests.
    eng_key_down[ENG_KEY_SHIFT] = 0;
    EXPECT_FLOAT_EQ(140, mwin->GetLastSystemCursorMove().x);
}

TEST_F(ButtonTest, TabWithoutAnyTabStopMovesNothing) {
    w->AddButton("Label", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_DEFAULT, "L", 10, 40, 60, 20);
    Move(120, 150);
    Key(9);
    EXPECT_TRUE(log.Contains("Coult not get next button"));
    // The -1 shows that no cursor move was requested.
    EXPECT_FLOAT_EQ(-1, mwin->GetLastSystemCursorMove().x);
}

}  // namespace
