// A list or a scrolling text on a screen shown while the window takes a new
// size shows the rows it shows when its screen is opened at that size: the
// main menu's games, the load screen's players and the rules of a
// solitaire, shrunk and grown, in a Game started as the program starts it
// over a real window.
#include <string>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "ProgramStartFixture.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "Screens/MainCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

class ListsAfterResizeTest : public screentest::ProgramStartTest {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        ASSERT_TRUE(WithWindow(1280, 720));
        ProgramStartTest::SetUp();
    }
    // What the program does when the window settles at a new size.
    void Resize(int w, int h) {
        eng_main_window->WindowResized(w, h);
        game->PostResolutionChangeCB();
    }
    struct Rows {
        int per_page = 0;
        float row_h = 0;
    };
    Rows Of(const char* collection, const char* id) {
        Rows r;
        MWinButton* list = Mwin()->GetButtonFromIDs(collection, "MainWin", id, 0);
        Dimension row = {};
        if (!list || !list->PanelGetNthDisplayedItemsDimension(0, &row)) return r;
        r.per_page = list->PanelGetNumEntriesPerPage();
        r.row_h = row.h;
        return r;
    }
};

TEST_F(ListsAfterResizeTest, AListShowsAfterAResizeTheRowsItShowsWhenOpenedAtThatSize) {
    // A second player, so that the players' list has rows of two names.
    ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Bea", "Spain"));
    struct Case {
        euint screen;
        const char* collection;
        const char* list;
    };
    const Case screens[] = {{SCREEN_MAIN, "Main", "Games"}, {SCREEN_USER_LOAD, "UserLoad", "Panel"}};
    struct Size {
        int w, h;
    };
    const Size from_to[][2] = {{{1280, 720}, {800, 600}}, {{800, 600}, {1920, 1080}}};
    for (const Case& c : screens)
        for (const auto& sizes : from_to) {
            const std::string where = std::string(c.collection) + " " + std::to_string(sizes[0].w) + " to " +
                                      std::to_string(sizes[1].w);
            SCOPED_TRACE(where);
            Resize(sizes[0].w, sizes[0].h);
            Mwin()->GotoScreen(c.screen);
            ASSERT_EQ(c.screen, Mwin()->GetCurrentScreen());
            Resize(sizes[1].w, sizes[1].h);
            const Rows resized = Of(c.collection, c.list);
            // Opened afresh at the new size.
            Mwin()->GotoScreen(c.screen == SCREEN_MAIN ? SCREEN_HELP : SCREEN_MAIN);
            Mwin()->GotoScreen(c.screen);
            const Rows fresh = Of(c.collection, c.list);
            ASSERT_GT(fresh.per_page, 0);
            EXPECT_EQ(fresh.per_page, resized.per_page);
            EXPECT_FLOAT_EQ(fresh.row_h, resized.row_h);
        }
}

// The rules of a solitaire, in the main menu's panel and on their own
// screen, are laid out again when the window takes a new size: the same
// lines, the same scrollbar and the same last line within reach as when
// they are opened at that size. The fonts the text is measured with are
// made again with the window's device.
TEST_F(ListsAfterResizeTest, TheRulesTextShowsAfterAResizeWhatItShowsWhenOpenedAtThatSize) {
    SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->SelectTab(MAIN_PANEL_HELP);
    struct Text {
        int visible = 0, total = 0;
        bool bar = false;
        float width = 0, last = 0;
    };
    auto text_of = [&](const char* collection) {
        Text t;
        auto* view = dynamic_cast<MWinScriptButton*>(Mwin()->GetButtonFromIDs(collection, "MainWin", "Script", 0));
        if (!view) return t;
        t = {view->GetVisibleLines(), view->GetTotalLines(), view->IsSideBarShown() != 0, view->GetTextAreaWidth()};
        // Scrolled as far as it goes: the first line shown when the last one is.
        const float at = view->GetScrollPos();
        view->SetScrollPos(1e6f);
        t.last = view->GetScrollPos();
        view->SetScrollPos(at);
        return t;
    };
    const struct {
        euint screen;
        const char* collection;
    } screens[] = {{SCREEN_MAIN, "Main"}, {SCREEN_HELP, "Help"}};
    const int from_to[][2][2] = {{{800, 600}, {1920, 1080}}, {{1920, 1080}, {800, 600}}, {{1280, 720}, {800, 600}}};
    for (const auto& c : screens)
        for (const auto& sizes : from_to) {
            SCOPED_TRACE(std::string(c.collection) + " " + std::to_string(sizes[0][0]) + " to " +
                         std::to_string(sizes[1][0]));
            Resize(sizes[0][0], sizes[0][1]);
            Mwin()->GotoScreen(c.screen == SCREEN_MAIN ? SCREEN_VIDEOS : SCREEN_MAIN);
            Mwin()->GotoScreen(c.screen);
            ASSERT_EQ(c.screen, Mwin()->GetCurrentScreen());
            Resize(sizes[1][0], sizes[1][1]);
            const Text resized = text_of(c.collection);
            Mwin()->GotoScreen(c.screen == SCREEN_MAIN ? SCREEN_VIDEOS : SCREEN_MAIN);
            Mwin()->GotoScreen(c.screen);
            const Text fresh = text_of(c.collection);
            // Klondike's rules run past the box: a scrollbar and lines below.
            ASSERT_TRUE(fresh.bar);
            ASSERT_GT(fresh.last, 0);
            EXPECT_EQ(fresh.visible, resized.visible);
            EXPECT_EQ(fresh.total, resized.total);
            EXPECT_EQ(fresh.bar, resized.bar);
            EXPECT_FLOAT_EQ(fresh.width, resized.width);
            EXPECT_FLOAT_EQ(fresh.last, resized.last) << "the end of the text is out of reach";
        }
}

}  // namespace
