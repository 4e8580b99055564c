// A list on a screen shown while the window takes a new size shows the rows
// it shows when its screen is opened at that size: the main menu's games
// and the load screen's players, shrunk from 1280 x 720 to 800 x 600 and
// grown from 800 x 600 to 1920 x 1080, in a Game started as the program
// starts it over a real window.
#include <string>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "ProgramStartFixture.h"
#include "Screens/ScreenIds.h"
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

}  // namespace
