// The Options screen's pictures of the table, drawn by the whole frame of a
// Game started as the program starts it, in a real window, and read back:
// in the menus the Cameras and Lights pages show the table picture with its
// cards in their preview panel and the Card Decks page fans the deck's
// cards; opened from play, every page shows the game behind it, the Card
// Decks page and those after it too.
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngFile.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/UserClass.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Screens/CamerasCC.h"
#include "Screens/InGameCC.h"
#include "Screens/ModulesScreens.h"
#include "Screens/OptionsCC.h"
#include "Screens/SetsCC.h"
#include "Screens/LightsCC.h"

namespace {

const int kW = 640, kH = 480;

struct Area {
    int x0, y0, x1, y1;  // window pixels, y from the top, x1 and y1 excluded
};

class OptionsPreviewDrawTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        gl = std::make_unique<vtest::GLTestWindow>(kW, kH);
        ASSERT_TRUE(gl->Ok());
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
    }
    MWin* Mwin() { return game->GetMWin(); }
    OptionsCC* Options() { return SolScreensOf(game.get())->GetControllerAs<OptionsCC>(SCREEN_OPTIONS); }
    MWinButton* Opt(const char* id) { return Mwin()->GetButtonFromIDs("Options", "MainWin", id, 0); }
    // A control of the Options screen used as the toolkit uses it.
    bool UseOpt(MWinButton* b) {
        MWinButtonCallbackInfo info = {};
        info.button = b;
        return b && Options()->ButtonsCallback(b, &info) == 1;
    }
    // The page chosen with the "Type" choice, as the player chooses it.
    void ChoosePage(int page) {
        ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
        ASSERT_NE(nullptr, Opt("Type"));
        Opt("Type")->ChoiceSetSel(page, 0);
        ASSERT_TRUE(UseOpt(Opt("Type")));
        ASSERT_EQ(page, (int)game->GetUser()->info.options_page);
    }
    // The Options button of the in-game bar, opened over the game in play.
    void OptionsFromTheInGameBar() {
        game->GetGameMenu()->ShowInGameMenu();
        ASSERT_EQ(SCREEN_IN_GAME, Mwin()->GetCurrentScreen());
        MWinButton* b = Mwin()->GetButtonFromIDs("InGame", "MainWin", "Options", 0);
        ASSERT_NE(nullptr, b);
        MWinButtonCallbackInfo info = {};
        info.button = b;
        ASSERT_EQ(1, SolScreensOf(game.get())->GetControllerAs<InGameCC>(SCREEN_IN_GAME)->ButtonsCallback(b, &info));
        ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    }
    // The program's whole frame.
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->Device()->SwapBuffers();
        return px;
    }
    template <class Test>
    static int Count(const std::vector<vtest::Rgba>& px, Area a, Test test) {
        int n = 0;
        for (int y = std::max(a.y0, 0); y < std::min(a.y1, kH); y++)
            for (int x = std::max(a.x0, 0); x < std::min(a.x1, kW); x++) n += test(px[(size_t)y * kW + x]);
        return n;
    }
    // The light paper of a card's face.
    static bool IsCardFace(vtest::Rgba p) { return p.r > 190 && p.g > 180 && p.b > 140; }
    // Anything of the table: neither the cleared black nor near it.
    static bool IsDrawn(vtest::Rgba p) { return p.r + p.g + p.b > 60; }
    static Area AreaOf(MWinButton* b) {
        const Dimension* d = b->GetArea();
        return {(int)d->x, (int)d->y, (int)(d->x + d->w), (int)(d->y + d->h)};
    }

};

// The Cameras and Lights pages of the menus draw the game panel's table
// picture, cards and all, into their preview panel.
TEST_F(OptionsPreviewDrawTest, TheCamerasAndLightsPreviewsShowTheTableWithItsCards) {
    ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "KLON"));
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "Options"));
    for (int page : {OPTIONS_PAGE_CAMERAS, OPTIONS_PAGE_LIGHTS}) {
        ChoosePage(page);
        const EngDeviceViewport& vp = SolScreensOf(game.get())->GetModulesScreens()->GetCamerasCC()->GetViewport();
        ASSERT_GT(vp.w, 200) << page;
        const Area panel = {vp.x, kH - vp.y - vp.h, vp.x + vp.w, kH - vp.y};
        const std::vector<vtest::Rgba> px = Frame();
        EXPECT_GT(Count(px, panel, IsDrawn), vp.w * vp.h / 2) << "the table, page " << page;
        EXPECT_GT(Count(px, panel, IsCardFace), 150) << "the cards on it, page " << page;
    }
}

// The Boards, Cameras and Lights pages draw their table picture inside
// their preview panel where the panel stands when drawn: the page moves its
// controls down under the pages' names after it starts, and the picture once
// stayed where the panel had been, over the second row of names.
TEST_F(OptionsPreviewDrawTest, ThePreviewsStandInsideTheirPanels) {
    ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "KLON"));
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "Options"));
    ModulesScreens* modules = SolScreensOf(game.get())->GetModulesScreens();
    SetsCC* boards = modules->GetSetsCC();
    CamerasCC* cameras = modules->GetCamerasCC();
    LightsCC* lights = modules->GetLightsCC();
    struct Case {
        int page;
        MWinButton* const* panel;  // made when the page starts
        const EngDeviceViewport* viewport;
    } cases[] = {
        {OPTIONS_PAGE_BOARDS, &boards->render_bg, &boards->GetViewport()},
        {OPTIONS_PAGE_CAMERAS, &cameras->render_bg, &cameras->GetViewport()},
        {OPTIONS_PAGE_LIGHTS, &lights->render_bg, &cameras->GetViewport()},
    };
    for (const Case& c : cases) {
        ChoosePage(c.page);
        ASSERT_NE(nullptr, *c.panel) << c.page;
        Frame();
        const Area panel = AreaOf(*c.panel);
        const EngDeviceViewport& vp = *c.viewport;
        // The viewport's y counts from the window's top, as the toolkit's.
        const Area drawn = {vp.x, vp.y, vp.x + vp.w, vp.y + vp.h};
        EXPECT_GT(vp.w, 100) << c.page;
        EXPECT_GE(drawn.x0, panel.x0) << c.page;
        EXPECT_GE(drawn.y0, panel.y0) << c.page;
        EXPECT_LE(drawn.x1, panel.x1) << c.page;
        EXPECT_LE(drawn.y1, panel.y1) << c.page;
        // The panel moves down with the page, under the pages' names.
        const Dimension* names = Opt("Type")->GetArea();
        EXPECT_GE(panel.y0, (int)(names->y + names->h)) << c.page;
    }
}

// The Card Decks page fans seven cards of the deck across its black panel,
// right of its Print and Upload buttons.
TEST_F(OptionsPreviewDrawTest, TheCardDecksPageFansTheDecksCards) {
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "Options"));
    ChoosePage(OPTIONS_PAGE_DECKS);
    ASSERT_NE(nullptr, Opt("CardsBg"));
    ASSERT_NE(nullptr, Opt("Print"));
    Area fan = AreaOf(Opt("CardsBg"));
    fan.x0 = AreaOf(Opt("Print")).x1 + 2;
    const std::vector<vtest::Rgba> px = Frame();
    int left = kW, right = 0, top = kH, bottom = 0;
    for (int y = fan.y0; y < fan.y1; y++)
        for (int x = fan.x0; x < fan.x1; x++)
            if (IsCardFace(px[(size_t)y * kW + x])) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GT(Count(px, fan, IsCardFace), 4000) << "the faces of the cards";
    EXPECT_GT(right - left, 120) << "fanned across the panel";
    EXPECT_GT(bottom - top, 60);
}

// Opened from play, the Options screen shows the game around its pages, on
// the Card Decks page and on every page after it, where a change of camera
// shows at once and the game is still the one in play.
TEST_F(OptionsPreviewDrawTest, FromPlayTheGameStaysBehindEveryPageAfterTheCardDecks) {
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    game->GetAnim()->RunToEnd();
    OptionsFromTheInGameBar();
    // Left of the pages, which stand in the window's middle.
    const Area beside = {0, 160, 80, 440};
    const int strip = (beside.x1 - beside.x0) * (beside.y1 - beside.y0);
    for (int page : {OPTIONS_PAGE_DECKS, OPTIONS_PAGE_CAMERAS, OPTIONS_PAGE_LIGHTS, OPTIONS_PAGE_CAMERAS}) {
        ChoosePage(page);
        EXPECT_GT(Count(Frame(), beside, IsDrawn), strip / 2) << "the game behind page " << page;
    }
    // Another camera preset moves the table behind the page.
    const std::vector<vtest::Rgba> before = Frame();
    MWinButton* current = Opt("Current");
    ASSERT_NE(nullptr, current);
    current->ChoiceSetSel((current->ChoiceGetSel() + 5) % 10, 0);
    ASSERT_TRUE(UseOpt(current));
    const std::vector<vtest::Rgba> after = Frame();
    int changed = 0;
    for (int y = beside.y0; y < beside.y1; y++)
        for (int x = beside.x0; x < beside.x1; x++) {
            const vtest::Rgba a = before[(size_t)y * kW + x], b = after[(size_t)y * kW + x];
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
        }
    EXPECT_GT(changed, strip / 20) << "the new view of the table";
    // The program closed here keeps the game in play for the next run.
    const std::string saved = SettingsFile("SavedGames/Ann_Klondike.vmy");
    unlink(saved.c_str());
    game->Pre3dExit();
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetUser()->info.end_state);
    EXPECT_TRUE(EngFileExists(saved.c_str())) << saved;
}

// The program closed on the Card Decks page opened from play keeps the game
// in play, as it does on any other page.
TEST_F(OptionsPreviewDrawTest, ClosedOnTheCardDecksPageFromPlayTheGameIsKept) {
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    game->GetAnim()->RunToEnd();
    OptionsFromTheInGameBar();
    ChoosePage(OPTIONS_PAGE_DECKS);
    const std::string saved = SettingsFile("SavedGames/Ann_Klondike.vmy");
    unlink(saved.c_str());
    game->Pre3dExit();
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetUser()->info.end_state);
    EXPECT_TRUE(EngFileExists(saved.c_str())) << saved;
}

}  // namespace
