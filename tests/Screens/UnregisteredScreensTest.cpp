// The screens no set builds: each layout makes its collection with every
// control of its table in order (so every kind the tables use can be
// added), and the player-selection panel hands control back after a failed
// automatic load.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Screens/Bonus2CollectionController.h"
#include "Screens/ChalGameOverCollectionController.h"
#include "Screens/ChalPreGameCollectionController.h"
#include "Screens/ChallengeCollectionController.h"
#include "Screens/DebugCollectionController.h"
#include "Screens/OcmHelpCollectionController.h"
#include "Screens/OcmMainCollectionController.h"
#include "Screens/UserScreens.h"
#include "Screens/UserSelectCC.h"
#include "ScreensTestSupport.h"

namespace {

using screentest::GameScreensTest;

// A layout class made concrete with empty behaviour.
template <class L>
class Built : public L {
public:
    using L::L;
    void StartingCB() override {}
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 0; }
};

// Each layout is built straight into the fixture's desktop from its own `kControls` table, so that
// table is both the input and the expected result.
class UnregisteredScreensTest : public GameScreensTest {
protected:
    // Builds the layout and checks its collection against its table.
    template <class L>
    void ExpectBuiltAsTable(const char* collection, int count) {
        SCOPED_TRACE(collection);
        // The layout is a local, so its collection has to leave the desktop before this function
        // returns, and the next layout then starts with an empty one.
        Built<L> layout(game->GetScreens());
        ASSERT_EQ(1, layout.CreateCollection(Mwin()));
        ASSERT_NE(nullptr, Mwin()->GetCollectionFromID(collection, 0));
        MWinWindow* w = Mwin()->GetWindowFromIDs(collection, "MainWin", 0);
        ASSERT_NE(nullptr, w);
        // The loop below walks the table itself and would not notice a row that was dropped or
        // added; the literal count does. A change to a layout's table must change its number in
        // the test as well.
        ASSERT_EQ(count, (int)(sizeof(L::kControls) / sizeof(L::kControls[0])));
        // The window's button list and the table are walked in step, so a control that is missing,
        // extra or out of order shows up as a mismatch at its row.
        MWinButton* b = w->GetFirstButton();
        for (const auto& row : L::kControls) {
            // A list shorter than the table stops here, before the null button is used.
            ASSERT_NE(nullptr, b) << row.control.id;
            EXPECT_STREQ(row.control.id, b->GetID());
            // `row.pointer` is a pointer to member: the layout's own field for this control must
            // hold the very button found in the window.
            EXPECT_EQ(b, layout.*row.pointer) << row.control.id;
            EXPECT_EQ(row.control.kind, b->GetType()) << row.control.id;
            Dimension a;
            b->GetArea(&a);
            EXPECT_FLOAT_EQ(row.control.x, a.x) << row.control.id;
            EXPECT_FLOAT_EQ(row.control.w, a.w) << row.control.id;
            b = b->GetNext();
        }
        // After the last row the list must be used up, so the window has no button beyond the
        // table.
        EXPECT_EQ(nullptr, b);
        layout.RemoveVars();
        // The first row's field stands for the rest: `RemoveVars` must have cleared it.
        EXPECT_EQ(nullptr, layout.*L::kControls[0].pointer);
        Mwin()->GetDesktop()->RemoveAllCollections();
    }
};

TEST_F(UnregisteredScreensTest, EveryLayoutBuildsItsTableInOrder) {
    ExpectBuiltAsTable<DebugCollectionController>("Debug", 18);
    ExpectBuiltAsTable<Bonus2CollectionController>("Bonus2", 6);
    ExpectBuiltAsTable<OcmMainCollectionController>("OcmMain", 16);
    ExpectBuiltAsTable<OcmHelpCollectionController>("OcmHelp", 5);
    ExpectBuiltAsTable<ChallengeCollectionController>("Challenge", 5);
    ExpectBuiltAsTable<ChalPreGameCollectionController>("ChalPreGame", 27);
    ExpectBuiltAsTable<ChalGameOverCollectionController>("ChalGameOver", 14);
}

TEST_F(UnregisteredScreensTest, FailedAutomaticLoadIsNotRetried) {
    ASSERT_TRUE(game->GetUser()->New("Bob", "France"));
    // Set before `Save`, so that the profile is written after the user has been marked for
    // automatic loading.
    game->GetUser()->AlwaysLoadCurrentUser();
    ASSERT_TRUE(game->GetUser()->Save());
    snprintf(resolution.last_player, sizeof(resolution.last_player), "%s", "Bob");
    StartOnBlank();
    UserSelectCC select(game->GetScreens(), Screens()->GetUserScreens());
    ASSERT_EQ(1, select.CreateCollection(Mwin()));
    const double saved_time = eng_main_current_time;
    select.StartingCB();
    EXPECT_EQ(UserSelectCC::AUTO_WAITING, select.GetAutoLoadState());
    EXPECT_FALSE(select.panel->IsEnabled());

    // The profile goes before the load is tried.
    char path[USER_FILE_NAME_SIZE];
    ASSERT_NE(nullptr, UserGetFileName(path, "Bob", USER_FILE_PROFILE));
    // Deleted only after `StartingCB` has chosen the automatic load, so the failure comes from the
    // load itself.
    ASSERT_EQ(1, EngFileDelete(path, 1));
    // One second on, the first tick only moves from waiting to loading; the second makes the
    // attempt, fails and goes idle with a popup.
    eng_main_current_time += 1.0;
    select.TickCB();
    EXPECT_EQ(UserSelectCC::AUTO_LOADING, select.GetAutoLoadState());
    select.TickCB();
    EXPECT_EQ(UserSelectCC::AUTO_IDLE, select.GetAutoLoadState());
    EXPECT_TRUE(Mwin()->PopupIsOn());
    EXPECT_TRUE(select.new_button->IsEnabled());
    Mwin()->PopupTurnOff();
    // With the first popup closed, one showing after these ticks would mean another attempt.
    for (int i = 0; i < 5; i++) select.TickCB();
    EXPECT_FALSE(Mwin()->PopupIsOn());
    // The clock is a global that outlives this test, so it gets its old value back.
    eng_main_current_time = saved_time;
    select.RemoveVars();
}

}  // namespace
