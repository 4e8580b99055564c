// Watching a recording from the Videos screen in a Game started as the
// program starts it (device, players' screen, a player's arrival), driven by
// the toolkit's input: the sample's cards move on the drawn table, Restart
// deals again, Escape goes back to the list; every way out of a replay
// (Escape, the program's end, the device's re-creation) leaves the player's
// saved game, options and the clock of the unfinished game as they were; a
// jump through a recording starts no sound and no burst; the overlay's
// score panel reads TUT during a tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "FakeFunctionClock.h"
#include "GLTestWindow.h"
#include "Game/AnimPlayer.h"
#include "Game/Effects.h"
#include "Game/Game.h"
#include "Game/GameTestSupport.h"
#include "Game/GameTime.h"
#include "Game/Misc.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/Sound.h"
#include "Game/Splash.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Game/Videos.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Screens/MainCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "Screens/VideosCC.h"
#include "ProgramStart.h"

namespace {

const int kW = 640, kH = 480;
const double kFrame = 1.0 / 70.0;
const int kEscape = 27;

// The byte offsets at which two images differ.
std::vector<size_t> Differences(const std::vector<EngUInt8>& a, const std::vector<EngUInt8>& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i]) at.push_back(i);
    if (a.size() != b.size()) at.push_back(std::min(a.size(), b.size()));
    return at;
}

class VideosWatchTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        gl = std::make_unique<vtest::GLTestWindow>(kW, kH);
        ASSERT_TRUE(gl->Ok());
        ProgramSetupModules();
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        saved_frame = eng_main_frames_per_second;
        eng_main_frames_per_second = (float)kFrame;
        memset(eng_key_down, 0, 256);
        StartProgram();
    }
    void TearDown() override {
        if (game) game->DestroyGraphics();
        game.reset();
        memset(eng_key_down, 0, 256);
        eng_main_frames_per_second = saved_frame;
        EngLanguagesExit();
        SplashExit();
        SplashDestroyGraphics();
        ModulesSetup(nullptr, nullptr);
        gl.reset();
        GameFixture::TearDown();
    }
    // The Game as the program makes it once its device is there.
    void StartProgram() {
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        game->InitVars();
        ASSERT_EQ(1, game->CreateGraphics());
        ASSERT_EQ(1, game->Post3dInit());
    }
    // A player who has played every solitaire before (no tutorial offer),
    // with the display screen's card alignment and spacing chosen.
    void NewPlayer(const char* name) {
        ASSERT_TRUE(User()->New(name, "France"));
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
        for (UserGameOptionsGame& g : User()->game_options.games) g.games_counted = 1;
        User()->info.card_alignment = 2;
        User()->info.card_spacing = 1;
    }
    UserClass* User() { return game->GetUser(); }
    MWin* Mwin() { return game->GetMWin(); }
    GenClass* Gen() { return game->GetGen(); }
    AnimPlayer* Player() { return game->GetAnimPlayer(); }
    VideosCC* Videos() { return SolScreensOf(game.get())->GetControllerAs<VideosCC>(SCREEN_VIDEOS); }
    MWinButton* Control(const char* collection, const char* id) {
        return Mwin()->GetButtonFromIDs(collection, "MainWin", id, 0);
    }
    // A click as the window delivers it: a move there, a press, a release.
    void ClickAt(float x, float y) {
        game->InputCB(ENG_INPUT_MOUSE_MOVE, (int)x, (int)y);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        game->InputCB(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        Frames(1);
    }
    void Click(MWinButton* b) {
        ASSERT_NE(nullptr, b);
        Dimension a;
        b->GetArea(&a, 0);
        ClickAt(a.x + a.w / 2, a.y + a.h / 2);
    }
    void Key(int key) {
        eng_key_down[key] = 2;
        game->InputCB(ENG_INPUT_KEY_DOWN, key, 0);
        Frames(1);
        eng_key_down[key] = 0;
    }
    // Frames of the program's loop: time passes, the game ticks and draws.
    void Frames(int n, bool draw = false) {
        for (int i = 0; i < n; i++) {
            eng_main_current_time += kFrame;
            game->Tick();
            if (draw) {
                game->Render();
                gl->Device()->SwapBuffers();
            }
        }
    }
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kW, kH);
        gl->Device()->SwapBuffers();
        return px;
    }
    // Pixels that differ between two frames, between the title and the
    // player's control bars (the caption box lies lower).
    static int ChangedOnTable(const std::vector<vtest::Rgba>& a, const std::vector<vtest::Rgba>& b) {
        int n = 0;
        for (int y = 40; y < 350; y++)
            for (int x = 0; x < kW; x++) n += vtest::Near(a[(size_t)y * kW + x], b[(size_t)y * kW + x], 8) ? 0 : 1;
        return n;
    }
    // Klondike chosen in the main menu's list and dealt with New.
    void DealKlondike() {
        MWinButton* games = Control("Main", "Games");
        ASSERT_NE(nullptr, games);
        const int n = Gen()->GamesGetGameNumFromNameCode("KLON", 1);
        ASSERT_GE(n, 0);
        games->PanelSetPos(n, 0, 0);
        MWinButtonCallbackInfo info = {};
        info.button = games;
        SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->ButtonsCallback(games, &info);
        Click(Control("Main", "NewGame"));
        ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
        ASSERT_FALSE(Mwin()->IsOn());
    }
    // The main menu's Videos, the sample games, the Klondike row, Watch.
    void WatchKlondikeSample() {
        OpenSamples();
        WatchRow("Klondike");
    }
    void OpenSamples() {
        User()->info.videos_choice = APL_DIR_SAMPLES;
        Click(Control("Main", "Videos"));
        ASSERT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    }
    void WatchRow(const char* name) {
        int row = -1;
        for (int i = 0; i < Videos()->GetVideos()->GetNumVideos(); i++)
            if (strcmp(Videos()->GetVideos()->GetVideoInfo(i)->name, name) == 0) row = i;
        ASSERT_GE(row, 0) << name;
        Videos()->GetTable()->SelectRow(row, 1, 1, 0);
        Click(Control("Videos", "View"));
        ASSERT_EQ(SCREEN_PLAYER, Mwin()->GetCurrentScreen());
        ASSERT_EQ(APL_PLAYING, Player()->IsPlaying());
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
    float saved_frame = 0;
};

// The program held by a notice: its clock, read again and again while the
// program waits, moves on a tenth of a second at each reading, and the
// frames the program is asked to show meanwhile are kept with the notice's
// texts (the last is the picture the player has before them while it holds).
struct HeldByNotice {
    MWin* mwin = nullptr;
    double now = 5000, held = 0;
    std::vector<vtest::Rgba> shown;
    Dimension box = {};
    std::string texts;
    static double Now(void* c) {
        HeldByNotice* h = static_cast<HeldByNotice*>(c);
        h->now += 0.1;
        if (h->mwin->PopupGetWindow()) h->held += 0.1;
        return h->now;
    }
    // A frame drawn for the window while the notice is up.
    void Drawn(const std::vector<vtest::Rgba>& px) {
        MWinWindow* w = mwin->PopupGetWindow();
        if (!w) return;
        shown = px;
        box = *w->GetArea();
        texts.clear();
        for (MWinButton* b = w->GetFirstButton(); b; b = b->GetNext())
            if (b->HasText()) texts += std::string(b->GetTextP()) + "|";
    }
};

// Watch with no row chosen: the notice that asks for one is on the screen,
// over the list, for the second and a half it holds the program.
TEST_F(VideosWatchTest, WatchWithNoRowChosenShowsItsNoticeOnTheScreen) {
    NewPlayer("Ann");
    OpenSamples();
    ASSERT_EQ(-1, Videos()->GetTable()->GetFirstSelectedRow());
    Frames(4, true);
    const std::vector<vtest::Rgba> before = Frame();
    // The program's frames are the game's, each shown as drawn.
    HeldByNotice held;
    held.mwin = Mwin();
    gl->OnRender([&] {
        game->Render();
        held.Drawn(gl->ReadPixels(0, 0, kW, kH));
    });
    vtest::UseFakeClock(&HeldByNotice::Now, nullptr, &held);
    Click(Control("Videos", "View"));
    EngMainSetClock(nullptr);
    gl->OnRender({});
    EXPECT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    EXPECT_FALSE(Mwin()->PopupIsOn()) << "the notice goes by itself";
    EXPECT_GE(held.held, 1.5);
    ASSERT_FALSE(held.shown.empty()) << "no notice held the program";
    EXPECT_NE(std::string::npos, held.texts.find("Please select a video first.")) << held.texts;
    // The notice's box is drawn where it stands, not under the screen.
    int differ = 0, all = 0;
    for (int y = std::max(0, (int)held.box.y); y < std::min(kH, (int)(held.box.y + held.box.h)); y++)
        for (int x = std::max(0, (int)held.box.x); x < std::min(kW, (int)(held.box.x + held.box.w)); x++, all++)
            differ += !vtest::Near(held.shown[(size_t)y * kW + x], before[(size_t)y * kW + x], 8);
    ASSERT_GT(all, 0);
    EXPECT_GT(differ, all / 2) << "the window showed the notice over " << differ << " of its " << all << " pixels";
}

TEST_F(VideosWatchTest, TheSampleMovesItsCardsRestartDealsAgainAndEscapeGoesBackToTheList) {
    NewPlayer("Ann");
    WatchKlondikeSample();
    Frames(70, true);
    const std::vector<vtest::Rgba> early = Frame();
    Frames(6 * 70, true);
    EXPECT_GT(ChangedOnTable(early, Frame()), 3000) << "the table stood still";
    EXPECT_GT(Player()->GetCurAnimNum(), 5);

    // Restart deals the recording's deal again and plays it.
    MWinButton* restart = Control("Player", "Restart");
    ASSERT_NE(nullptr, restart);
    Click(restart);
    EXPECT_LT(Player()->GetCurAnimNum(), 3);
    Frames(4 * 70, true);
    EXPECT_FALSE(Gen()->AnimIsOn()) << "the deal never ended";
    EXPECT_GT(Player()->GetCurAnimNum(), 3);

    // Escape leaves for the list, with the player's options back.
    Key(kEscape);
    EXPECT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(APL_IDLE, Player()->IsPlaying());
    EXPECT_FALSE(Player()->IsSetUp());
    EXPECT_EQ(2, User()->info.card_alignment);
    EXPECT_EQ(1, User()->info.card_spacing);
}

// The player's unfinished Klondike of 70 seconds, then 20 seconds of the
// Klondike sample, then one way out of the replay: the saved game's file is
// not written again, and the player's options (card alignment and spacing,
// the Klondike record with its time and score) are as before the replay.
TEST_F(VideosWatchTest, EveryWayOutOfAReplayKeepsThePlayersGameOptionsAndClock) {
    enum Way { kEscapeKey, kProgramEnd, kDeviceRecreated };
    const struct {
        Way way;
        const char* player;
    } ways[] = {{kEscapeKey, "Ann"}, {kProgramEnd, "Bea"}, {kDeviceRecreated, "Cal"}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.player);
        if (w.way != kEscapeKey) {
            game->DestroyGraphics();
            game.reset();
            StartProgram();
        }
        NewPlayer(w.player);
        DealKlondike();
        Frames(72 * 70);
        Key(kEscape);
        ASSERT_EQ(GAME_STATE_MENUS, game->GetState());
        ASSERT_EQ(1, Gen()->GetCurrentSavedGameFilename(0, 1));
        const std::string saved_path = Gen()->GetSavedGamePath();
        const std::string saved = vtest::ReadFile(saved_path);
        ASSERT_FALSE(saved.empty());
        const UserGameOptionsGame klondike = *User()->GetGameOptionsForCurrentGame();
        ASSERT_GE(klondike.play_time, 690u);

        OpenSamples();
        // The profile as held before the replay.
        UserInfo info_before = User()->info;
        const UserGameOptions options_before = User()->game_options;
        WatchRow("Klondike");
        Frames(20 * 70);

        switch (w.way) {
        case kEscapeKey: Key(kEscape); break;
        case kProgramEnd: game->Pre3dExit(); break;
        case kDeviceRecreated:
            game->DestroyGraphics();
            ASSERT_EQ(1, game->CreateGraphics());
            ASSERT_EQ(1, game->Post3dInit());
            break;
        }
        EXPECT_EQ(saved, vtest::ReadFile(saved_path)) << "the player's saved game was written over";
        EXPECT_FALSE(Player()->IsActive());
        if (w.way == kProgramEnd) {
            // The files the exit wrote, read back.
            char file[USER_FILE_NAME_SIZE];
            std::vector<EngUInt8> bytes(USER_INFO_SIZE);
            ASSERT_TRUE(UserGetFileName(file, w.player, USER_FILE_PROFILE));
            ASSERT_TRUE(EngEncryptionReadFromFileAndDecrypt(file, bytes.data(), USER_INFO_SIZE));
            UserInfo after;
            UserInfoFromBytes(bytes.data(), &after);
            info_before.end_state = after.end_state;
            info_before.end_screen = after.end_screen;
            memcpy(info_before.version_text, after.version_text, sizeof(after.version_text));
            std::vector<EngUInt8> expected(USER_INFO_SIZE);
            UserInfoToBytes(info_before, expected.data());
            EXPECT_EQ(std::vector<size_t>{}, Differences(expected, bytes)) << "the profile";
            const std::vector<EngUInt8> expected_options = UserGameOptionsToBytes(options_before, gen_games_table);
            std::vector<EngUInt8> options(expected_options.size());
            ASSERT_TRUE(UserGetFileName(file, w.player, USER_FILE_GAME_OPTIONS));
            ASSERT_TRUE(EngEncryptionReadFromFileAndDecrypt(file, options.data(), (unsigned)options.size()));
            EXPECT_EQ(std::vector<size_t>{}, Differences(expected_options, options)) << "the per-game options";
            continue;
        }
        EXPECT_EQ(SCREEN_VIDEOS, Mwin()->GetCurrentScreen());
        EXPECT_EQ(2, User()->info.card_alignment);
        EXPECT_EQ(1, User()->info.card_spacing);
        // The Klondike game continued from the main menu goes on from its own
        // time.
        Click(Control("Videos", "Done"));
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
        Click(Control("Main", "ContinueGame"));
        ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
        EXPECT_STREQ("KLON", Gen()->GamesGetGameNameCode(Gen()->GetCurrentGame()));
        game->GetGameTime()->GetTimeStr();
        EXPECT_NEAR((double)klondike.play_time, (double)User()->GetGameOptionsForCurrentGame()->play_time, 2.0);
        Key(kEscape);
    }
}

// A jump to the end of a recording plays its moves without a sound or a
// foundation burst; played through, the same moves sound and burst (the
// Spider tutorial's finished runs fly to the foundations).
TEST_F(VideosWatchTest, AJumpThroughARecordingIsSilentAndStartsNoBurst) {
    const EngUInt8 sound = resolution.sound;
    resolution.sound = 1;
    NewPlayer("Ann");
    User()->info.foundation_effects = 1;
    auto bursts = [&] {
        int n = 0;
        for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) n += game->GetEffects()->IsSlotLive(i);
        return n;
    };
    User()->info.videos_choice = APL_DIR_TUTORIALS;
    Click(Control("Main", "Videos"));
    WatchRow("Spider1Suit");
    Frames(70);
    const int sounded = game->GetSound()->GetLastPlayed();
    EXPECT_EQ(1, Player()->PlaybackRewindOrForward(4));
    EXPECT_EQ(Player()->GetNumStates() - 1, Player()->GetCurAnimNum());
    EXPECT_LT(Gen()->gen_current.deck.num_cards, 10) << "the recording was not played";
    EXPECT_EQ(sounded, game->GetSound()->GetLastPlayed());
    EXPECT_EQ(0, bursts());

    Click(Control("Player", "Restart"));
    Player()->SetPlaybackSpeed(4);
    int most = 0;
    for (int i = 0; i < 600 * 70 && Player()->IsPlaying() == APL_PLAYING; i++) {
        Frames(1);
        most = std::max(most, bursts());
    }
    EXPECT_GT(most, 0);
    EXPECT_NE(sounded, game->GetSound()->GetLastPlayed());
    Key(kEscape);
    resolution.sound = sound;
}

// The overlay's score panel reads TUT while a tutorial runs: here the
// offer of a new player's first Klondike game.
TEST_F(VideosWatchTest, TheScorePanelReadsTutWhileATutorialRuns) {
    NewPlayer("Ann");
    for (UserGameOptionsGame& g : User()->game_options.games) g.games_counted = 0;
    DealKlondike();
    Frames(3 * 70);
    ASSERT_TRUE(game->GetTutorials()->AreOn()) << "no first game's offer";
    EXPECT_STREQ("TUT", game->GetMisc()->ScorePanelText());
    game->GetTutorials()->TurnOff();
    EXPECT_STREQ(game->GetScore()->GetGameScoreStr(), game->GetMisc()->ScorePanelText());
}

}  // namespace
