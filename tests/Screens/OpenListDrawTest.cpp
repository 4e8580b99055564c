// An open drop-down list hides what lies behind it, read back from a real
// window in a Game started as the program starts it: every drop-down list
// of the option pages and of the main menu's game panel, opened by a press,
// draws its rows the same whether the page's other controls are there
// under it or not.
#include <algorithm>
#include <string>
#include <vector>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "ProgramStartFixture.h"
#include "Screens/MainCC.h"
#include "Game/OptionsPage.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

const int kOpenListW = 640, kOpenListH = 480;

class OpenListDrawTest : public screentest::ProgramStartTest {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        ASSERT_TRUE(WithWindow(kOpenListW, kOpenListH));
        ProgramStartTest::SetUp();
    }
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kOpenListW, kOpenListH);
        gl->Device()->SwapBuffers();
        return px;
    }
    // A press and release in the middle of a control, as the window gives them.
    void Press(MWinButton* b) {
        const Dimension* a = b->GetActualArea();
        game->InputCB(ENG_INPUT_MOUSE_MOVE, (int)(a->x + a->w / 2), (int)(a->y + a->h / 2));
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
    }
    // The drop-down lists shown in the current screen's window.
    static std::vector<MWinButton*> Lists(MWinWindow* w) {
        std::vector<MWinButton*> lists;
        for (MWinButton* b = w ? w->GetFirstButton() : nullptr; b; b = b->GetNext())
            if (b->GetType() == MWIN_BUTTON_LIST && b->IsShown() && b->IsEnabled()) lists.push_back(b);
        return lists;
    }
    // Opens the list, then counts the pixels of its rows that change when
    // every other control of its window is hidden.
    void ExpectOpaque(const std::string& where, MWinButton* list) {
        SCOPED_TRACE(where + " " + list->GetID());
        Press(list);
        ASSERT_TRUE(list->ListIsOpen());
        std::vector<Dimension> rows;
        Dimension row;
        for (int i = 0; i < list->ListGetNumEntries(); i++)
            if (list->ListGetOpenRowArea(i, &row)) rows.push_back(row);
        ASSERT_FALSE(rows.empty());
        const std::vector<vtest::Rgba> over = Frame();
        std::vector<MWinButton*> hidden;
        for (MWinButton* b = list->GetParent()->GetFirstButton(); b; b = b->GetNext())
            if (b != list && b->IsShown()) {
                b->Hide();
                hidden.push_back(b);
            }
        const std::vector<vtest::Rgba> alone = Frame();
        for (MWinButton* b : hidden) b->Show(1);
        int through = 0, all = 0;
        // The rows inside the list's rim. Both frames are drawn alike: a
        // control behind the rows, even a faint trace of it, is a change.
        for (const Dimension& r : rows)
            for (int y = std::max(0, (int)r.y); y < std::min(kOpenListH, (int)(r.y + r.h)); y++)
                for (int x = std::max(0, (int)r.x + 3); x < std::min(kOpenListW, (int)(r.x + r.w) - 3); x++, all++)
                    through += !vtest::Near(over[(size_t)y * kOpenListW + x], alone[(size_t)y * kOpenListW + x], 0);
        EXPECT_GT(all, 0);
        EXPECT_EQ(0, through) << "of " << all << " pixels of the open rows show what lies behind";
        list->ListClose(0, 0);
    }
};

TEST_F(OpenListDrawTest, AnOpenDropDownListHidesWhatLiesBehindIt) {
    int checked = 0;
    for (int page = 0; page < OPTIONS_NUM_PAGES; page++) {
        Info().options_page = (EngUInt8)page;
        Mwin()->GotoScreen(SCREEN_MAIN);
        Mwin()->GotoScreen(SCREEN_OPTIONS);
        ASSERT_EQ((euint)SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
        MWinWindow* window = Mwin()->GetButtonFromIDs("Options", "MainWin", "Back", 0)->GetParent();
        for (MWinButton* list : Lists(window)) {
            ExpectOpaque("options page " + std::to_string(page), list);
            checked++;
        }
    }
    Mwin()->GotoScreen(SCREEN_MAIN);
    SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->SelectTab(MAIN_PANEL_GAME);
    MWinWindow* main = Mwin()->GetButtonFromIDs("Main", "MainWin", "Games", 0)->GetParent();
    for (MWinButton* list : Lists(main)) {
        ExpectOpaque("main menu", list);
        checked++;
    }
    // Foundation Effects and After End Game (General), the time format and
    // the battery indicator (Display), the game panel's autoplay at least.
    EXPECT_GE(checked, 5);
}

}  // namespace
