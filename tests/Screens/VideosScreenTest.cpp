// The videos: the recordings list (names mapped to games, unknown games
// left out, byte order), Watch with one, none or two videos, the way back
// from the player, and the player's controls fading on a fake clock.
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/EngProgram.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Game/AnimPlayer.h"
#include "Game/Tutorials.h"
#include "Game/Videos.h"
#include "MainRoadFixture.h"
#include "Game/GameMenu.h"
#include "Screens/HelpCC.h"
#include "Screens/PlayerCC.h"
#include "Screens/VideosCC.h"

namespace {

using screentest::MainRoadTest;
using screentest::ManualClock;

class VideosScreenTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        folder = std::string(getenv("HOME")) + "/recs";
        std::filesystem::create_directories(folder);
    }
    void Touch(const char* name) { std::ofstream(folder + "/" + name) << "x"; }
    VideosCC* Videos() { return Screens()->GetControllerAs<VideosCC>(SCREEN_VIDEOS); }
    PlayerCC* Player() { return Screens()->GetControllerAs<PlayerCC>(SCREEN_PLAYER); }
    std::string CodeOfStem(const char* stem) {
        const int row = Gen()->GamesGetFullListGameNumFromFilenameCaseInsensitive(stem);
        return row >= 0 ? Gen()->GetFullListGameCodeFromNum(row) : "";
    }
    void OpenVideos(int type) {
        Info().videos_choice = (EngUInt8)type;
        Mwin()->GotoScreen(SCREEN_VIDEOS);
        ASSERT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    }
    std::string folder;
};

TEST_F(VideosScreenTest, ListMapsOldNamesSkipsUnknownGamesAndSortsByBytes) {
    for (const char* f : {"klondike.rec", "KlondikeEasier.rec", "Klondike.rec", "Nothing Known.rec", "notes.txt"})
        Touch(f);
    ::Videos list(game.get());
    ASSERT_TRUE(list.DoUpdateList(folder.c_str(), APL_DIR_SAMPLES));
    ASSERT_EQ(3, list.GetNumVideos());
    EXPECT_STREQ("Klondike", list.GetVideoInfo(0)->name);
    EXPECT_STREQ("KlondikeEasier", list.GetVideoInfo(1)->name);
    EXPECT_STREQ("klondike", list.GetVideoInfo(2)->name);
    ASSERT_NE("", CodeOfStem("Klondike2"));
    EXPECT_EQ(CodeOfStem("Klondike2"), list.GetVideoInfo(1)->game_code);
    EXPECT_EQ(CodeOfStem("Klondike"), list.GetVideoInfo(2)->game_code);
    EXPECT_EQ(APL_DIR_SAMPLES, list.GetVideoInfo(0)->dir_type);
    EXPECT_EQ(nullptr, list.GetVideoInfo(3));
    // The player's own folder kind is never listed.
    EXPECT_FALSE(list.DoUpdateList(folder.c_str(), APL_DIR_USER));
}

TEST_F(VideosScreenTest, WatchWithNoneOneOrTwoVideos) {
    OpenVideos(APL_DIR_SAMPLES);
    EXPECT_EQ(1, Info().new_marks[0]);
    ASSERT_EQ(2, Videos()->GetVideos()->GetNumVideos());  // FreeCell and Klondike samples
    // Two and none chosen: a notice asks to choose first (it holds the
    // program for a second and a half).
    double before = ManualClock::Now();
    Videos()->ViewCB();
    EXPECT_GE(ManualClock::Now() - before, 1.5);
    EXPECT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    // None at all.
    Videos()->GetVideos()->DoUpdateList(folder.c_str(), APL_DIR_SAMPLES);
    Videos()->SetupTable();
    before = ManualClock::Now();
    Videos()->ViewCB();
    EXPECT_GE(ManualClock::Now() - before, 1.5);
    EXPECT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    // One, not selected: it plays, and Back returns to the list.
    Touch("Klondike.rec");
    Videos()->GetVideos()->DoUpdateList(folder.c_str(), APL_DIR_SAMPLES);
    Videos()->SetupTable();
    ASSERT_EQ(-1, Videos()->GetTable()->GetFirstSelectedRow());
    Videos()->ViewCB();
    ASSERT_EQ(SCREEN_PLAYER, Mwin()->GetCurrentScreen());
    EXPECT_EQ(APL_FROM_VIDEOS, game->GetAnimPlayer()->PlayingBackFromWhere(0));
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    Player()->DoneCB();
    EXPECT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(0, game->GetAnimPlayer()->PlayingBackFromWhere(0));
}

TEST_F(VideosScreenTest, TheTypeRemembersItsRowAndAFileThatWillNotLoadIsReported) {
    OpenVideos(APL_DIR_SAMPLES);
    Videos()->GetTable()->SelectRow(1, 1, 1, 0);
    Info().videos_choice = APL_DIR_TUTORIALS;
    Videos()->TypeCB();
    EXPECT_EQ(-1, Videos()->GetTable()->GetFirstSelectedRow());
    EXPECT_TRUE(Control("Videos", "Info")->IsShown());
    Info().videos_choice = APL_DIR_SAMPLES;
    Videos()->TypeCB();
    EXPECT_EQ(1, Videos()->GetTable()->GetFirstSelectedRow());

    // A listed recording that is not in the program's folder.
    Touch("Spider.rec");
    ASSERT_TRUE(Videos()->GetVideos()->DoUpdateList(folder.c_str(), APL_DIR_TUTORIALS));
    Videos()->SetupTable();
    Videos()->GetTable()->SelectRow(Videos()->GetVideos()->GetNumVideos() - 1, 1, 1, 0);
    Videos()->ViewCB();
    EXPECT_TRUE(Mwin()->PopupIsOn());
    EXPECT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    Mwin()->PopupTurnOff();
}

TEST_F(VideosScreenTest, PlayerControlsFadeAfterSixSecondsUnlessThePointerRestsOnThem) {
    OpenVideos(APL_DIR_SAMPLES);
    Videos()->GetTable()->SelectRow(1, 1, 1, 0);
    Videos()->ViewCB();
    ASSERT_EQ(SCREEN_PLAYER, Mwin()->GetCurrentScreen());
    PlayerCC* p = Player();
    EXPECT_FALSE(Control("Player", "Controls2Bg")->IsShown());
    EXPECT_FLOAT_EQ(0.75f, p->GetControlsAlpha());
    eng_main_current_time = 5000;
    p->StartingCB();
    auto tick = [&](double seconds) {
        eng_main_current_time += seconds;
        p->TickCB();
    };
    Mwin()->SetScreenMousePos(320, 200);  // over the table
    tick(5.9);
    EXPECT_FLOAT_EQ(0.75f, p->GetControlsAlpha());
    tick(0.2);
    EXPECT_NEAR(0.75f - 0.333f / 70, p->GetControlsAlpha(), 1e-5);
    Mwin()->SetScreenMousePos(320, 458);  // on the control bar
    const float resting = p->GetControlsAlpha();
    tick(1.0);
    EXPECT_FLOAT_EQ(resting, p->GetControlsAlpha());
    Mwin()->SetScreenMousePos(320, 200);
    for (int i = 0; i < 200; i++) tick(1.0 / 70);
    EXPECT_FLOAT_EQ(0.0f, p->GetControlsAlpha());
    // A move brings them back at 2 a second, then they stay 6 seconds.
    p->MouseMoved();
    tick(1.0 / 70);
    EXPECT_NEAR(2.0f / 70, p->GetControlsAlpha(), 1e-5);
    for (int i = 0; i < 40; i++) tick(1.0 / 70);
    EXPECT_FLOAT_EQ(0.75f, p->GetControlsAlpha());
    tick(5.0);
    EXPECT_FLOAT_EQ(0.75f, p->GetControlsAlpha());
    // Slower and Faster stop at the ends of the speeds.
    MWinButtonCallbackInfo info = {};
    for (int i = 0; i < 5; i++) p->SpeedCB(&info, -1, 0);
    EXPECT_FALSE(Control("Player", "Slower")->IsEnabled());
    for (int i = 0; i < 5; i++) p->SpeedCB(&info, 1, 0);
    EXPECT_FALSE(Control("Player", "Faster")->IsEnabled());
    EXPECT_TRUE(Control("Player", "Slower")->IsEnabled());
    p->DoneCB();
}

// Asked once, also after a crash: the mark is on disk as the question closes.
TEST_F(VideosScreenTest, AFirstNewDealOffersTheTutorialVideoOnce) {
    Choose("CLOC");
    ASSERT_EQ(1, game->GetTutorials()->VideoDoesCurrentGameHaveTutorial());
    UseMain("NewGame");
    ASSERT_TRUE(Mwin()->PopupIsOn());
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    Mwin()->PopupAnswer(MWIN_POPUP_OK);
    UserGameOptions disk;
    ASSERT_TRUE(OptionsOnDisk("Ann", &disk));
    EXPECT_EQ(1, disk.games[Gen()->GetFullListGameNumFromGameCode("CLOC")].games_counted);
    ASSERT_EQ(SCREEN_PLAYER, Mwin()->GetCurrentScreen());
    EXPECT_EQ(APL_FROM_TUTORIAL_OFFER, game->GetAnimPlayer()->PlayingBackFromWhere(0));
    EXPECT_STREQ("CLOC", game->GetAnimPlayer()->GetGameCodeOfCurrentRecording());
    Player()->DoneCB();
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    // Asked once: the next new deal starts the game.
    Choose("CLOC");
    UseMain("NewGame");
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

TEST_F(VideosScreenTest, ASolitaireTaughtByAnothersVideoAsksFirst) {
    Choose("SPID");
    ASSERT_EQ(2, game->GetTutorials()->VideoDoesCurrentGameHaveTutorial());
    game->GetTutorials()->VideoShowVideo();
    ASSERT_TRUE(Mwin()->PopupIsOn());
    Mwin()->PopupTurnOff();
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    Tutorials::VideoStartAnimPlayback_Static(Mwin(), 1, game->GetTutorials());
    ASSERT_EQ(SCREEN_PLAYER, Mwin()->GetCurrentScreen());
    EXPECT_STREQ("SP2S", game->GetAnimPlayer()->GetGameCodeOfCurrentRecording());
    Player()->DoneCB();
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    // Klondike is taught by assisted play, not by a video.
    Choose("KLON");
    EXPECT_EQ(0, game->GetTutorials()->VideoDoesCurrentGameHaveTutorial());
}

TEST_F(VideosScreenTest, TheRulesTutorialButtonPlaysTheVideoOfASolitaireTaughtByOne) {
    Choose("CLOC");
    Menu()->SelectTab(MAIN_PANEL_HELP);
    MWinButton* tutorial = Control("Main", "Tutorial");
    ASSERT_NE(nullptr, tutorial);
    EXPECT_TRUE(tutorial->IsShown());
    EXPECT_TRUE(Use(Menu(), tutorial));
    ASSERT_EQ(SCREEN_PLAYER, Mwin()->GetCurrentScreen());
    EXPECT_STREQ("CLOC", game->GetAnimPlayer()->GetGameCodeOfCurrentRecording());
    Player()->DoneCB();
    ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    // A solitaire with neither kind of tutorial has no button.
    for (int row = 0; row < Gen()->GetNumCurrentGames(); row++) {
        Gen()->SetCurrentGame(row);
        if (game->GetTutorials()->DoesCurrentGameHaveATutorial(1)) continue;
        Choose(Gen()->GamesGetGameNameCode(row));
        Menu()->SelectTab(MAIN_PANEL_HELP);
        EXPECT_FALSE(Control("Main", "Tutorial")->IsShown()) << Gen()->GamesGetGameNameCode(row);
        break;
    }
}

// Klondike is taught by assisted play: the rules' Tutorial button in the
// menus deals it (or continues its saved game) with the tutorial asked for;
// in play it goes back to the game in progress.
TEST_F(VideosScreenTest, TheRulesTutorialButtonStartsAssistedPlayOfASolitaireTaughtByIt) {
    Choose("KLON");
    Menu()->SelectTab(MAIN_PANEL_HELP);
    MWinButton* tutorial = Control("Main", "Tutorial");
    ASSERT_NE(nullptr, tutorial);
    EXPECT_TRUE(tutorial->IsShown());
    EXPECT_TRUE(Use(Menu(), tutorial));
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_STREQ("KLON", Gen()->GamesGetGameNameCode(Gen()->GetCurrentGame()));
    EXPECT_EQ(1, Gen()->gen_current.vars.tutorial_game);
    EXPECT_EQ(2, game->GetTutorials()->GetRequested());
    EXPECT_FALSE(game->GetTutorials()->AskIfWishToStart()) << "the first game's offer came as well";
    const unsigned deal = Gen()->gen_current.vars.deal_num;

    // From play, the rules go and the same deal goes on.
    game->GetTutorials()->Requested(0);
    Gen()->gen_current.vars.tutorial_game = 0;
    game->GetGameMenu()->HelpCB();
    ASSERT_EQ(SCREEN_HELP, Mwin()->GetCurrentScreen());
    HelpCC* help = Screens()->GetControllerAs<HelpCC>(SCREEN_HELP);
    ASSERT_NE(nullptr, help);
    help->TutorialsCB();
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_EQ(deal, Gen()->gen_current.vars.deal_num);
    EXPECT_EQ(1, Gen()->gen_current.vars.tutorial_game);
    EXPECT_EQ(2, game->GetTutorials()->GetRequested());
}

}  // namespace
