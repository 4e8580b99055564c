// The screens over the table during play: the rules and HelpDoneCB, the
// in-game bar with a tutorial that holds the menu, the pause and its key,
// the undo question, and the play clock under the screens that cover the
// game.
#include <functional>
#include <string>

#include "MainRoadFixture.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Tutorials.h"
#include "Screens/HelpCC.h"
#include "Screens/InGameCC.h"
#include "Screens/PauseCC.h"
#include "FakeFunctionClock.h"

namespace {

using screentest::MainRoadTest;

class InGameScreensTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        DealFromMenu("KLON");
        ASSERT_FALSE(Mwin()->IsOn());
    }
    template <class T>
    T* Controller(euint id) {
        return Screens()->GetControllerAs<T>(id);
    }
};

// The hub keeps the play clock while nothing draws it (the time panel
// hidden): the seconds the deal's cards fly are not play, the seconds after
// them are.
TEST_F(MainRoadTest, TheHubTimesPlayWithTheTimeHiddenButNotTheDeal) {
    vtest::UseFakeClock(screentest::ManualClock::Read, screentest::ManualClock::Sleep, nullptr);
    Info().show_time = 0;
    Choose("KLON");
    // Klondike played before: no tutorial question holds the clock back.
    game->GetUser()->GetGameOptionsForCurrentGame()->games_counted = 1;
    UseMain("NewGame");
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    ASSERT_FALSE(Mwin()->IsOn());
    const EngUInt32& stored = game->GetUser()->GetGameOptionsForCurrentGame()->play_time;
    auto tick = [&](double seconds) {
        screentest::ManualClock::Now() += seconds;
        EngMainUpdateCurrentTime();
        game->Tick();
    };
    // A second a frame until the deal's cards have landed.
    GameTime* clock = game->GetGameTime();
    int frames = 0;
    for (; clock->AreWeWaitingForDeal() && frames < 2000; frames++) tick(1.0);
    ASSERT_FALSE(clock->AreWeWaitingForDeal());
    EXPECT_GT(frames, 5) << "the clock did not wait for the deal";
    EXPECT_LE(stored, 10u) << "the deal's " << frames << " s were counted";
    const EngUInt32 dealt = stored;
    for (int i = 0; i < 40; i++) tick(0.5);
    EXPECT_NEAR(200.0, (double)(stored - dealt), 10.0);
}

// The rules and the scores opened from play cover the game, and so does the
// main menu left with the game in progress: the play clock counts none of
// the half minute spent there, only the play before and after.
TEST_F(MainRoadTest, ThePlayClockStandsStillWhileAScreenCoversTheGame) {
    vtest::UseFakeClock(screentest::ManualClock::Read, screentest::ManualClock::Sleep, nullptr);
    Choose("KLON");
    game->GetUser()->GetGameOptionsForCurrentGame()->games_counted = 1;
    UseMain("NewGame");
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    const EngUInt32& stored = game->GetUser()->GetGameOptionsForCurrentGame()->play_time;
    auto play = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            screentest::ManualClock::Now() += 0.5;
            EngMainUpdateCurrentTime();
            game->Tick();
        }
    };
    for (int f = 0; game->GetGameTime()->AreWeWaitingForDeal() && f < 2000; f++) play(1.0);
    GameMenu* menu = game->GetGameMenu();
    const struct {
        const char* screen;
        std::function<void()> open, leave;
    } covers[] = {
        {"rules", [&] { menu->HelpCB(); }, [&] { Use(Screens()->GetController(SCREEN_HELP), Control("Help", "Done")); }},
        {"scores", [&] { menu->ScoresCB(); },
         [&] { Use(Screens()->GetController(SCREEN_SCORES), Control("Scores", "Done")); }},
        {"main menu", [&] { menu->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR); }, [&] { UseMain("ContinueGame"); }},
    };
    for (const auto& cover : covers) {
        play(5.0);
        const EngUInt32 before = stored;
        cover.open();
        ASSERT_TRUE(Mwin()->IsOn()) << cover.screen;
        play(30.0);
        cover.leave();
        ASSERT_EQ(GAME_STATE_PLAYING, game->GetState()) << cover.screen;
        ASSERT_FALSE(Mwin()->IsOn()) << cover.screen;
        play(5.0);
        EXPECT_NEAR((double)before + 50, (double)stored, 5.0) << cover.screen;
    }
}

TEST_F(InGameScreensTest, HelpDoneReturnsToPlayOnlyFromPlay) {
    game->GetGameMenu()->HelpCB();
    ASSERT_EQ(SCREEN_HELP, Mwin()->GetCurrentScreen());
    EXPECT_TRUE(game->GetGameTime()->IsGamePaused());
    // The rules of play have their title and Done.
    EXPECT_TRUE(Control("Help", "Done")->IsShown());
    const std::string own_rules = Control("Help", "Title")->GetTextP();
    HelpControlSetGameNum(5);
    HelpDoneCB(game.get());
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_FALSE(game->GetGameTime()->IsGamePaused());
    // The help game number went back: Help opens on the rules of the game played.
    game->GetGameMenu()->HelpCB();
    ASSERT_EQ(SCREEN_HELP, Mwin()->GetCurrentScreen());
    EXPECT_EQ(own_rules, Control("Help", "Title")->GetTextP());
    HelpDoneCB(game.get());
    // In the menus only the help game number goes back.
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    HelpControlSetGameNum(5);
    HelpDoneCB(game.get());
    EXPECT_TRUE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
}

TEST_F(InGameScreensTest, RClosesOnlyTheRulesScreen) {
    game->GetGameMenu()->HelpCB();
    eng_key_down['R'] = 2;
    Screens()->Tick();
    EXPECT_EQ(0, eng_key_down['R']);
    EXPECT_FALSE(Mwin()->IsOn());
    // The same key on the rules panel of the menu is left alone.
    game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_IN_GAME_BAR);
    Menu()->SelectTab(MAIN_PANEL_HELP);
    eng_key_down['R'] = 2;
    Screens()->Tick();
    EXPECT_EQ(2, eng_key_down['R']);
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
}

TEST_F(InGameScreensTest, PauseHidesTheCardsAndPResumesOnce) {
    game->GetGameMenu()->ShowInGameMenu();
    ASSERT_EQ(SCREEN_IN_GAME, Mwin()->GetCurrentScreen());
    Use(Controller<InGameCC>(SCREEN_IN_GAME), Control("InGame", "Pause"));
    ASSERT_EQ(SCREEN_PAUSE, Mwin()->GetCurrentScreen());
    EXPECT_TRUE(game->GetGameTime()->IsGamePaused());
    eng_key_down['P'] = 2;
    Screens()->Tick();
    EXPECT_EQ(0, eng_key_down['P']);
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_FALSE(game->GetGameTime()->IsGamePaused());
    // The consumed key does not pause the game again.
    game->Tick();
    EXPECT_FALSE(Mwin()->IsOn());
}

TEST_F(InGameScreensTest, ATutorialOfferIsAnsweredBeforeTheBarOpens) {
    // The rules engine's first tick after the deal offers Ann the tutorial.
    game->Tick();
    ASSERT_EQ(TUT_STATE_ASKING, game->GetTutorials()->GetState());
    // Resting in the corner asks for the bar: it stays closed, as it would
    // open with none of its buttons acting.
    game->GetGameMenu()->ShowInGameMenu();
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_TRUE(game->GetTutorials()->IsBoxShown());
}

TEST_F(InGameScreensTest, OptionsAndScoresOfTheBarAreOn) {
    game->GetGameMenu()->ShowInGameMenu();
    EXPECT_TRUE(Control("InGame", "Scores")->IsEnabled());
    EXPECT_TRUE(Control("InGame", "Options")->IsEnabled());
    // The pointer leaving the bar's column closes it.
    Controller<InGameCC>(SCREEN_IN_GAME)->DoneCB();
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

TEST_F(InGameScreensTest, QuestionScreenClosesWithoutAQuestion) {
    Mwin()->StartScreensAtScreen(SCREEN_POPUP, 1);
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

TEST_F(InGameScreensTest, UnderUndoLevelOneTheQuestionComesUntilItIsUnticked) {
    Info().undo_level = 1;
    Info().undo_warning = 1;
    // A step that showed more cards: a stock card turned onto the waste.
    Gen()->GamesMoveNCardsFromDeckToWaste(1, nullptr, 1.0f);
    Settle();
    Gen()->AddCurrentLayoutToUndoList();
    ASSERT_GE(Gen()->UndoGetIndex(), 1);
    Gen()->undo_list[Gen()->UndoGetIndex()].cheat = 1;
    char cheat = 0;
    ASSERT_FALSE(Gen()->CanUndo(&cheat));
    ASSERT_TRUE(cheat);
    game->GetGameMenu()->UndoCB();
    ASSERT_EQ(SCREEN_POPUP, Mwin()->GetCurrentScreen());
    MWinButton* again = Control("Popup", "ShowAgain");
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->CheckboxGet());
    again->CheckboxSet(0, 1);
    EXPECT_EQ(0, Info().undo_warning);
    Use(Screens()->GetController(SCREEN_POPUP), Control("Popup", "Ok"));
    EXPECT_FALSE(Mwin()->IsOn());
    // Unticked: the next refused step asks nothing and the bar's Undo is off.
    game->GetGameMenu()->UndoCB();
    EXPECT_FALSE(Mwin()->IsOn());
    game->GetGameMenu()->ShowInGameMenu();
    EXPECT_FALSE(Control("InGame", "Undo")->IsEnabled());
}

}  // namespace
