// The hub with the window toolkit: the generic skin and the toolkit settings
// after InitVars, and tick, drawing order and input going to the toolkit
// once a screen runs; Escape on the main menu asks before leaving.
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinScreens.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Cards/Cards.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Game/ScreenIds.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"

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
        WorkInResources();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        game->InitVars();
    }
    void TearDown() override {
        game.reset();
        eng_main_window_windowed = 1;
        GameFixture::TearDown();
    }
    // Registers a screen with that id and starts the screens on it, as the
    // device's arrival does.
    TestScreen* StartOnScreen(euint id) {
        auto* screen = new TestScreen();
        screens_owned.reset(screen);
        // The game's own screens keep their ids.
        if (!game->GetScreens()->GetRegistry()->GetScreenFromID(id, nullptr)) {
            EXPECT_EQ(1, game->GetScreens()->AddScreen(id, screen));
        }
        EXPECT_EQ(1, game->GetScreens()->SetCurrentScreen(id));
        EXPECT_EQ(1, game->Post3dInit());
        return screen;
    }

    // Registers screens under these ids and starts on the first.
    void StartOnScreens(std::initializer_list<euint> ids) {
        for (euint id : ids) {
            if (game->GetScreens()->GetRegistry()->GetScreenFromID(id, nullptr)) continue;
            extra_screens.push_back(std::make_unique<TestScreen>());
            ASSERT_EQ(1, game->GetScreens()->AddScreen(id, extra_screens.back().get()));
        }
        ASSERT_EQ(1, game->GetScreens()->SetCurrentScreen(*ids.begin()));
        ASSERT_EQ(1, game->Post3dInit());
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<TestScreen> screens_owned;
    std::vector<std::unique_ptr<TestScreen>> extra_screens;
};

TEST_F(GameHubTest, InitVarsSetsUpTheToolkit) {
    MWin* mwin = game->GetMWin();
    EXPECT_EQ(GAME_STATE_NO_PLAYER, game->GetState());
    EXPECT_GE(mwin->GetTextures()->GetTextureNumFromID("Buttons"), 0);
    EXPECT_GE(mwin->GetFonts()->GetFontNumFromID("Main"), 0);
    MWinSettings settings;
    mwin->GetSettings(&settings);
    EXPECT_EQ(1, settings.activate_collection_under_mouse);
    EXPECT_EQ(1, settings.activate_window_under_mouse);
    EXPECT_EQ(0, settings.list_box_flags[1]);
    EXPECT_FLOAT_EQ(0.3f, settings.disabled_text_alpha);
    // The players' screen is current and starts once the device is there.
    EXPECT_EQ(SCREEN_USERS, game->GetScreens()->GetCurrentScreen());
    EXPECT_EQ(1, game->Post3dInit());
    EXPECT_EQ(1, mwin->IsOn());
    EXPECT_EQ(SCREEN_USERS, mwin->GetCurrentScreen());
}

TEST_F(GameHubTest, ARunningScreenGetsTicksAndInput) {
    TestScreen* screen = StartOnScreen(18);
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

const euint kCountryScreen = ((euint)'u' << 24) | ((euint)'C' << 16) | ((euint)'T' << 8) | (euint)'Y';

TEST_F(GameHubTest, TheFirstRunScreenOpensOnceAfterThePlayersArrival) {
    StartOnScreens({20, 1, 2});
    resolution.first_run_screen = 1;
    UserClass* user = game->GetUser();
    ASSERT_TRUE(user->New("Ann", "France"));
    EXPECT_EQ(2u, game->GetScreens()->GetCurrentScreen());
    EXPECT_EQ(2, resolution.first_run_screen);
    EXPECT_EQ(0, game->GetMWin()->PopupIsOn());

    // Leaving from the main menu, the player comes back to it.
    game->GetMWin()->GotoScreen(1);
    game->SaveAllForExiting(0, 1);
    ASSERT_TRUE(user->Load("Ann", 0, nullptr, 0));
    EXPECT_EQ(1u, game->GetScreens()->GetCurrentScreen());
    EXPECT_EQ(2, resolution.first_run_screen);
}

TEST_F(GameHubTest, APlayerWithAnUnknownCountryChoosesItAgain) {
    StartOnScreens({20, 1});  // the country screen is the game's own
    UserClass* user = game->GetUser();
    ASSERT_TRUE(user->New("Bob", "Atlantis"));
    ASSERT_EQ(1, game->GetMWin()->PopupIsOn());
    // The popup also keeps the player's last screen from being restored.
    EXPECT_EQ(1u, game->GetScreens()->GetCurrentScreen());

    game->GetMWin()->PopupTurnOff();
    Game::GameSelectCountryAgainCB_Static(game->GetMWin(), 1, game.get());
    EXPECT_EQ(kCountryScreen, game->GetScreens()->GetCurrentScreen());
    snprintf(country_name_selected, sizeof(country_name_selected), "%s", "Japan");
    Game::GameAfterCountrySelectedAgainCB_Static(game.get());
    EXPECT_STREQ("Japan", user->info.country);
    EXPECT_EQ(1u, game->GetScreens()->GetCurrentScreen());

    // A known country asks nothing.
    game->SaveAllForExiting(0, 1);
    ASSERT_TRUE(user->Load("Bob", 0, nullptr, 0));
    EXPECT_EQ(0, game->GetMWin()->PopupIsOn());
}

// Leaving the program saves the game in play once, before the player is
// unloaded; the graphics going afterwards neither save it again nor touch
// the saved game.
TEST_F(GameHubTest, TheExitSavesTheGameInPlayOnceAndTheGraphicsGoingLeaveIt) {
    ASSERT_TRUE(vtest::DeviceArrives(game.get(), false));
    ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Cal", "France"));
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    GenClass* gen = game->GetGen();
    gen->gen_current.vars.moves_made = 1;
    ASSERT_EQ(1, gen->GetCurrentSavedGameFilename(0, 1));
    const std::string saved = gen->GetSavedGamePath();
    game->SaveAllForExiting(1, 1);
    const std::string before = vtest::ReadFile(saved);
    ASSERT_FALSE(before.empty()) << "no saved game";
    game->DestroyGraphics();
    EXPECT_EQ(before, vtest::ReadFile(saved));
    EXPECT_FALSE(vtest::LogCapture::Contains("Could not save game"));
}

TEST_F(GameHubTest, PressesWhilePlayingTheMenuCornerAndAfterAWin) {
    ASSERT_TRUE(vtest::DeviceArrives(game.get(), false));
    ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Dee", "France"));
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    GenClass* gen = game->GetGen();

    // The corner of the in-game menu button: shown while hovered, and a
    // press there never reaches the cards.
    struct KeepRatios {
        float x = eng_main_window_x_ratio_inv, y = eng_main_window_y_ratio_inv;
        ~KeepRatios() { eng_main_window_x_ratio_inv = x, eng_main_window_y_ratio_inv = y; }
    } keep;
    eng_main_window_x_ratio_inv = eng_main_window_y_ratio_inv = 1.0f;
    struct {
        float x, y;
        char hover, press;
    } corner[] = {{556, 20, 1, 0}, {555, 10, 0, 0}, {600, 21, 0, 0}, {581, 19, 1, 1}, {600, 10, 1, 1}};
    for (const auto& c : corner) {
        EXPECT_EQ(c.hover, Game::IsInMenuButtonHoverArea(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(c.press, Game::IsInMenuButtonPressArea(c.x, c.y)) << c.x << "," << c.y;
    }
    game->GetUser()->info.menu_auto_hide = 1;
    game->InputCB(ENG_INPUT_MOUSE_MOVE, 600, 10);
    EXPECT_EQ(1, game->GetMisc()->IsMenuButtonOn());
    EXPECT_EQ(0, game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1));
    EXPECT_EQ(0, gen->GetHeldCount());
    EXPECT_EQ(1, game->GetMWin()->IsOn());  // the in-game bar's start (no screen is registered)
    game->GetMWin()->Shutdown();
    game->InputCB(ENG_INPUT_MOUSE_MOVE, 300, 300);
    EXPECT_EQ(0, game->GetMisc()->IsMenuButtonOn());

    // Once the game is over, any press goes back to the menus.
    gen->gen_current.game_over = 1;
    EXPECT_EQ(1, game->InputCB(ENG_INPUT_MOUSE_BUTTON, 1, 0));
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(0, game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1));
}

TEST_F(GameHubTest, CardSoundsFollowThePlayersOption) {
    UserClass* user = game->GetUser();
    ASSERT_TRUE(user->New("Cy", "France"));
    Cards* cards = game->GetCards();
    EXPECT_NE(nullptr, cards->anim_play_sound_args_cb);
    user->info.card_sounds = 0;
    game->UpdateCardSoundsOnOrOff();
    EXPECT_EQ(nullptr, cards->anim_play_sound_args_cb);
}

}  // namespace
