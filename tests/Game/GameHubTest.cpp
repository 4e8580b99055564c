// The hub with the window toolkit: the generic skin and the toolkit settings
// after InitVars, and tick, drawing order and input going to the toolkit
// once a screen runs; Escape on the main menu asks before leaving.
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinScreens.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "GameTestSupport.h"

namespace {

using gametest::GameFixture;

// A screen of one window covering the virtual screen.
class TestScreen : public MWinCollectionController {
public:
    char CreateCollection(MWin* mwin) override {
        MWinCollection* c = mwin->GetDesktop()->AddCollection("TestScreen");
        if (!c) return 0;
        MWinWindowCreateInfo info = {};
        info.w = 640;
        info.h = 480;
        strcpy(info.title_skin_id, MWIN_TEXBUT_DEFAULT);
        strcpy(info.back_skin_id, MWIN_TEXBUT_DEFAULT);
        strcpy(info.title_font_id, MWIN_FONT_DEFAULT);
        MWinWindow* w = c->AddWindow("MainWin", &info);
        if (!w) return 0;
        w->SetController(this);
        return 1;
    }
    void RemoveVars() override {}
    void StartingCB() override { starts++; }
    void TickCB() override { ticks++; }
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 0; }

    int starts = 0;
    int ticks = 0;
};

class GameHubTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd))) old_cwd = cwd;
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
        game = std::make_unique<Game>(nullptr, "Game", 0);
        game->InitVars();
    }
    void TearDown() override {
        game.reset();
        eng_main_window_windowed = 1;
        if (!old_cwd.empty() && chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "working directory";
        GameFixture::TearDown();
    }
    // Registers a screen with that id and starts the screens on it, as the
    // device's arrival does.
    TestScreen* StartOnScreen(euint id) {
        auto* screen = new TestScreen();
        screens_owned.reset(screen);
        EXPECT_EQ(1, game->GetScreens()->AddScreen(id, screen));
        EXPECT_EQ(1, game->GetScreens()->SetCurrentScreen(id));
        EXPECT_EQ(1, game->Post3dInit());
        return screen;
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<TestScreen> screens_owned;
    std::string old_cwd;
};

TEST_F(GameHubTest, InitVarsSetsUpTheToolkit) {
    MWin* mwin = game->GetMWin();
    EXPECT_EQ(GAME_STATE_NO_PLAYER, game->GetState());
    EXPECT_GE(mwin->GetTextures()->GetTextureNumFromID("StandardButtons"), 0);
    EXPECT_GE(mwin->GetFonts()->GetFontNumFromID("Main"), 0);
    MWinSettings settings;
    mwin->GetSettings(&settings);
    EXPECT_EQ(1, settings.activate_collection_under_mouse);
    EXPECT_EQ(1, settings.activate_window_under_mouse);
    EXPECT_EQ(0, settings.list_box_flags[1]);
    EXPECT_FLOAT_EQ(0.3f, settings.disabled_text_alpha);
    // No screen is registered yet: the players' screen is not found, the
    // toolkit stays off and input is the game's.
    EXPECT_EQ(0u, game->GetScreens()->GetCurrentScreen());
    EXPECT_EQ(1, game->Post3dInit());
    EXPECT_EQ(0, mwin->IsOn());
    EXPECT_EQ(0, game->InputCB(ENG_INPUT_KEY_DOWN, 27, 0));
}

TEST_F(GameHubTest, ARunningScreenGetsTicksAndInput) {
    TestScreen* screen = StartOnScreen(7);
    ASSERT_EQ(1, game->GetMWin()->IsOn());
    EXPECT_EQ(1, screen->starts);
    game->Tick();
    game->Tick();
    EXPECT_EQ(2, screen->ticks);
    // The pointer goes to the toolkit first.
    game->InputCB(ENG_INPUT_MOUSE_MOVE, 100, 120);
    float x = 0, y = 0;
    game->GetMWin()->GetScreenMousePos(&x, &y);
    EXPECT_FLOAT_EQ(100.0f, x);
    EXPECT_FLOAT_EQ(120.0f, y);
    // Escape anywhere but on the main menu is not the hub's.
    EXPECT_EQ(0, game->KeyDown(27));
    EXPECT_EQ(0, game->GetMWin()->PopupIsOn());
}

TEST_F(GameHubTest, EscapeOnTheMainMenuAsksBeforeLeaving) {
    StartOnScreen(1);
    eng_main_window_windowed = 1;
    EXPECT_EQ(0, game->KeyDown(27));  // OK / Cancel in a window; not taken
    EXPECT_EQ(1, game->GetMWin()->PopupIsOn());
    EXPECT_EQ(0, game->KeyDown(27));  // no second question over the first
    game->GetMWin()->PopupTurnOff();

    eng_main_window_windowed = 0;
    EXPECT_EQ(1, game->KeyDown(27));  // leave, play in a window, or cancel
    EXPECT_EQ(1, game->GetMWin()->PopupIsOn());
    game->GetMWin()->PopupTurnOff();
    EXPECT_EQ(0, game->KeyDown('A'));
}

}  // namespace
