// The screen pattern: a layout built from its control table (row settings,
// a row that cannot be added), the steps of a screen change in order, and a
// screen rebuilt on every visit while its behaviour state stays.
#include <string>
#include <vector>

#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/ScreenLayout.h"
#include "ScreensTestSupport.h"

namespace {

using screentest::GameScreensTest;

// One list shared by both probe screens, so the order of steps across a change from one to the
// other can be compared as a whole. The static outlives each test, so SetUp empties it.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

void SetSecondText(MWinButton* b) { b->SetText2("extra"); }

class ProbeCollectionController : public ScreenCollectionController {
public:
    ProbeCollectionController(MWinScreens* s, const char* id) : ScreenCollectionController(s, id) {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }
    // Records the step before the base class builds anything, so the number is what the desktop
    // still holds from earlier screens: 0 means the old ones are already gone. A null toolkit is
    // not recorded, because counting would dereference it, but it still goes on to the base class.
    char CreateCollection(MWin* mwin) override {
        if (mwin)
            Steps().push_back(std::string(GetCollectionId()) + ".CreateCollection collections=" +
                          std::to_string(CountCollections(mwin)));
        return ScreenCollectionController::CreateCollection(mwin);
    }
    void RemoveVars() override {
        Steps().push_back(std::string(GetCollectionId()) + ".RemoveVars");
        ScreenCollectionController::RemoveVars();
    }
    static int CountCollections(MWin* mwin) {
        int n = 0;
        for (MWinCollection* c = mwin->GetDesktop()->GetFirstCollection(); c; c = c->GetNext()) n++;
        return n;
    }

    MWinButton* title = nullptr;
    MWinButton* broken = nullptr;
    MWinButton* done = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    // The size is repeated at the definition and must match it. With fewer rows than the size, the
    // rest would be zero-filled, with no member to point at.
    static const ScreenControlRow<ProbeCollectionController> kControls[3];
};

const ScreenTextStyle kLeftGrey = {"Main", 0.5f, 0.5f, 0.5f, 1.0f, 0.8f, 0.9f, MWIN_ALIGN_LEFT};

// One row for each case: a plain one that leaves the trailing fields at their defaults, one that
// fails, and one that sets style, flags and a set-up function. The failing row sits in the middle,
// so the test also shows that the rows after it are still built. Its id has 34 characters.
const ScreenControlRow<ProbeCollectionController> ProbeCollectionController::kControls[3] = {
    {&ProbeCollectionController::title, {"Title", MWIN_BUTTON_STATIC_TEXT, "Title", "Probe", 10, 10, 200, 30}},
    // An id longer than the toolkit's 31 characters: the row cannot be added.
    {&ProbeCollectionController::broken,
     {"AnIdFarTooLongForAnyToolkitControl", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "", 0, 0, 10, 10}},
    {&ProbeCollectionController::done,
     {"Done", MWIN_BUTTON_PUSH, "Main", "Done", 270, 400, 100, 30, kLeftGrey, "Common_ButtonContinue",
      SCREEN_CONTROL_ESCAPE | SCREEN_CONTROL_HIDDEN, SetSecondText}},
};

class ProbeCC : public ProbeCollectionController {
public:
    using ProbeCollectionController::ProbeCollectionController;
    void StartingCB() override {
        starts++;
        Steps().push_back(std::string(GetCollectionId()) + ".StartingCB");
    }
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*) override { return b == done ? 1 : 0; }
    // Not touched by RemoveVars or ClearControlPointers, so it carries over from one visit to the
    // next.
    int starts = 0;
};

class ScreenPatternTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        Steps().clear();
        // The controllers take the game's screens, so the game must exist first.
        a_owned = std::make_unique<ProbeCC>(game->GetScreens(), "ProbeA");
        b_owned = std::make_unique<ProbeCC>(game->GetScreens(), "ProbeB");
    }
    void TearDown() override {
        // The game goes before the controllers, since AddScreen was given their plain addresses.
        // The base TearDown resets the same pointer again, which does nothing once it is null.
        game.reset();
        a_owned.reset();
        b_owned.reset();
        GameScreensTest::TearDown();
    }
    // Registers A and B and starts on A.
    void StartOnA() {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the tests
        // check the window themselves before using it.
        ASSERT_EQ(1, Screens()->AddScreen(ScreenIdFromChars('t', 'A', 'A', 'A'), &A()));
        ASSERT_EQ(1, Screens()->AddScreen(ScreenIdFromChars('t', 'B', 'B', 'B'), &B()));

        Screens()->StartScreen(ScreenIdFromChars('t', 'A', 'A', 'A'), 1);
    }
    std::unique_ptr<ProbeCC> a_owned, b_owned;
    ProbeCC& A() { return *a_owned; }
    ProbeCC& B() { return *b_owned; }
};

TEST_F(ScreenPatternTest, TheControlTableBuildsTheScreen) {
    StartOnA();
    ASSERT_NE(nullptr, A().GetWindow());
    EXPECT_EQ(game.get(), A().GetGame());
    // The row that could not be added leaves its pointer null; the others exist.
    ASSERT_NE(nullptr, A().title);
    EXPECT_EQ(nullptr, A().broken);
    ASSERT_NE(nullptr, A().done);
    // Adding the controls again, directly, exposes the result: one failed row makes the whole call
    // return 0, though the other two were added.
    EXPECT_EQ(0, A().AddMainWinWindowButtonsToWindowNormal(A().GetWindow()));
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not add button(s) to window"));
    // Default text settings on the plain row.
    EXPECT_EQ(Mwin()->GetFonts()->GetFontNumFromID("Main"), A().title->GetFontNum());
    EXPECT_FLOAT_EQ(0.7f, A().title->GetTextColour()->a);
    EXPECT_EQ(MWIN_ALIGN_CENTRE, A().title->GetTextAlign());
    float sx = 0, sy = 0;
    A().title->GetTextScaleNoOrientation(&sx, &sy);
    EXPECT_FLOAT_EQ(1.0f, sx);
    EXPECT_FLOAT_EQ(1.2f, sy);
    // The row's own style, flags and extra set-up.
    EXPECT_FLOAT_EQ(0.5f, A().done->GetTextColour()->r);
    EXPECT_EQ(MWIN_ALIGN_LEFT, A().done->GetTextAlign());
    EXPECT_EQ(0, A().done->IsShown());
    EXPECT_EQ(A().done, A().GetWindow()->GetEscapeButton());
    EXPECT_STREQ("extra", A().done->GetTextP2());
    // The null info is fine here because the probe's override ignores it and compares only the
    // button.
    EXPECT_EQ(1, A().ButtonsCallback(A().done, nullptr));
    EXPECT_EQ(0, A().ButtonsCallback(A().title, nullptr));
}

TEST_F(ScreenPatternTest, AChangeRunsItsStepsInOrderAndRebuildsTheScreen) {
    StartOnA();
    MWinWindow* first_window = A().GetWindow();
    ASSERT_NE(nullptr, first_window);
    // Drops what starting on A recorded, leaving just the steps of the change.
    Steps().clear();
    Mwin()->GotoScreen(ScreenIdFromChars('t', 'B', 'B', 'B'));
    // The old screen forgets its controls, every collection goes, then the
    // new screen builds and starts.
    const std::vector<std::string> expected = {"ProbeA.RemoveVars", "ProbeB.CreateCollection collections=0",
                                               "ProbeB.StartingCB"};
    EXPECT_EQ(expected, Steps());
    EXPECT_EQ(nullptr, A().GetWindow());
    EXPECT_EQ(nullptr, A().title);
    Mwin()->GotoScreen(ScreenIdFromChars('t', 'A', 'A', 'A'));
    // A is built afresh and its behaviour state is kept.
    ASSERT_NE(nullptr, A().title);
    // One start from StartOnA and one from coming back; the visit to B adds to B's own count.
    EXPECT_EQ(2, A().starts);
    EXPECT_EQ(1, ProbeCollectionController::CountCollections(Mwin()));
    EXPECT_NE(nullptr, Mwin()->GetDesktop()->GetCollectionFromID("ProbeA", 0));
    EXPECT_EQ(nullptr, Mwin()->GetDesktop()->GetCollectionFromID("ProbeB", 0));
}

TEST_F(ScreenPatternTest, CreateCollectionWithoutAToolkitDoesNothing) {
    // StartOnA is not called, so A has never been built and its collection can only be null
    // afterwards.
    EXPECT_EQ(0, A().CreateCollection(nullptr));
    EXPECT_TRUE(vtest::LogCapture::Contains("No mwinp"));
    EXPECT_EQ(nullptr, A().GetCollection());
}

}  // namespace
