// The game-over strip on a won game: a click on the table by the player's
// after-game option, the pointer's jitter, the caption cycle, and the world
// scores it offers: the question on a new best, asked once after the show's
// fade-in, and Submit, which sends the best the scores screen's way to a
// loopback server; a deal of a chosen number is never offered.
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <chrono>

#include "Game/AnimGameOver.h"
#include "Game/GameMenu.h"
#include "Game/Score.h"
#include "LoopbackPort.h"
#include "MainRoadFixture.h"
#include "Online/CurlInterface.h"
#include "Online/LoopbackHttp.h"
#include "Online/OnlineTestSupport.h"
#include "ProgramStart.h"
#include "Screens/GameOverCC.h"
#include "Screens/ScoresCC.h"
#include "Engine/MWin/MWinTabPanel.h"

namespace {

using screentest::MainRoadTest;

class GameOverTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        // The program's start sets up the transfers.
        ASSERT_TRUE(CurlInterface_InitCurl());
        DealFromMenu("KLON");
    }
    void TearDown() override {
        MainRoadTest::TearDown();
        CurlInterface_ExitCurl();
    }
    GameOverCC* Over() { return Screens()->GetControllerAs<GameOverCC>(SCREEN_GAME_OVER); }
    UserGameOptionsGame* Options() { return game->GetUser()->GetGameOptionsForCurrentGame(); }
    // The deal is won: the rules engine ends the game as after its last
    // card, and the strip opens over the show.
    void ShowStrip() {
        Info().move_cards_at_end = 0;
        Gen()->GameOver();
        ASSERT_EQ(SCREEN_GAME_OVER, Mwin()->GetCurrentScreen());
    }
    // Every card home after that much play (tenths of a second), the score
    // counted as the clock counts it, and the deal won: the local table takes
    // the score when it is worth filing.
    void WinAfter(EngUInt32 tenths) {
        vtest::PutEveryCardHome(game.get());
        Options()->play_time = tenths;
        game->GetGameTime()->GameBeingContinued();
        ShowStrip();
    }
    void WinAfterAMinute() {
        WinAfter(600);
        ASSERT_GE(game->GetScore()->GetCurrentRow(), 0) << "the score was not filed";
    }
    // Frames of the game until the condition holds (at most 20 s).
    template <class F>
    int FramesUntil(F done) {
        int frames = 0;
        for (; !done() && frames < 70 * 20; frames++) {
            eng_main_current_time += 1.0 / 70;
            game->Tick();
        }
        return frames;
    }
    void PointerAt(float x, float y) { Mwin()->SetScreenMousePos(x, y); }
    // The world scores on a loopback server that takes every score.
    LoopbackHttp server{LoopbackHttp::ANSWER, LoopbackHttp::Response(200, " A \n")};
};

TEST_F(GameOverTest, ClickAboveTheStripActsByTheAfterGameOption) {
    struct Case {
        int option;
        euint screen;  // 0: back at the table
        int panel;
    };
    const Case cases[] = {{0, SCREEN_MAIN, -1}, {1, 0, -1}, {2, SCREEN_MAIN, MAIN_PANEL_SCORES}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Info().main_panel = MAIN_PANEL_GAME;
        ShowStrip();
        Info().after_game = (EngUInt8)c.option;
        // On the strip itself nothing happens.
        PointerAt(300, 460);
        Over()->MousePressed();
        EXPECT_EQ(SCREEN_GAME_OVER, Mwin()->GetCurrentScreen());
        PointerAt(300, 439);
        Over()->MousePressed();
        if (c.screen) {
            EXPECT_EQ(c.screen, Mwin()->GetCurrentScreen());
            EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
        } else {
            EXPECT_FALSE(Mwin()->IsOn());
            EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
            EXPECT_FALSE(Gen()->gen_current.game_over);
        }
        if (c.panel >= 0) {
            EXPECT_EQ(c.panel, Info().main_panel);
        }
        if (game->GetState() == GAME_STATE_MENUS) {
            UseMain("NewGame");
            Settle();
        }
    }
}

TEST_F(GameOverTest, JitterUnderTenUnitsKeepsTheControlsHidden) {
    PointerAt(200, 200);
    ShowStrip();
    EXPECT_FALSE(Over()->AreControlsShown());
    PointerAt(206, 207);  // 9.2 units away
    Over()->MouseMoved();
    EXPECT_FALSE(Over()->AreControlsShown());
    PointerAt(206, 208);  // 10 units
    Over()->MouseMoved();
    EXPECT_TRUE(Over()->AreControlsShown());
    // The controls fade in, then out 5 s after the last move.
    for (int i = 0; i < 70; i++) Screens()->Tick();
    EXPECT_FLOAT_EQ(1.0f, Over()->GetControlsAlpha());
}

TEST_F(GameOverTest, CaptionCyclesAndMusicFollowsItsOption) {
    ShowStrip();
    Info().game_over_caption = 0;
    const int expect[] = {1, 2, 0, 1};
    for (int e : expect) {
        Use(Over(), Control("GameOver", "Text"));
        EXPECT_EQ(e, Info().game_over_caption);
    }
    const EngUInt8 music = Info().game_over_music;
    Use(Over(), Control("GameOver", "Music"));
    EXPECT_EQ(1 - music, Info().game_over_music);
}

TEST_F(GameOverTest, AFirstWinIsAnAllTimeBestAskedOnceAfterTheFadeAndSubmitted) {
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    WinAfterAMinute();
    EXPECT_TRUE(Over()->HasNewBest());
    EXPECT_EQ(SCORES_RANGE_ALL, Over()->GetNewBestRange());
    EXPECT_TRUE(Control("GameOver", "Submit")->IsShown());
    // The question waits for the show's fade-in.
    const int frames = FramesUntil([&] { return Mwin()->PopupIsOn(); });
    ASSERT_TRUE(Mwin()->PopupIsOn());
    EXPECT_GT(frames, 10);
    EXPECT_TRUE(game->GetAnimGameOver()->IsOnAfterFade());
    EXPECT_EQ(0, server.Requests());
    // OK sends the all-time best and opens the menu's scores panel.
    Mwin()->PopupAnswer(MWIN_POPUP_OK);
    EXPECT_EQ(1, server.Requests());
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_EQ(MAIN_PANEL_SCORES, Info().main_panel);
}

TEST_F(GameOverTest, AnUnansweredQuestionClosesByItselfAndIsNotAskedAgain) {
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    WinAfterAMinute();
    FramesUntil([&] { return Mwin()->PopupIsOn(); });
    ASSERT_TRUE(Mwin()->PopupIsOn());
    // It closes by itself after about 8.75 s and never comes back.
    const int frames = FramesUntil([&] { return !Mwin()->PopupIsOn(); });
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_NEAR(8.75, frames / 70.0, 0.1);
    FramesUntil([&] { return Mwin()->PopupIsOn(); });
    EXPECT_FALSE(Mwin()->PopupIsOn());
    EXPECT_EQ(0, server.Requests());
    // Submit still sends it.
    Use(Over(), Control("GameOver", "Submit"));
    EXPECT_EQ(1, server.Requests());
    EXPECT_EQ(MAIN_PANEL_SCORES, Info().main_panel);
}

// No question where there is no new best or nothing may be sent: a lower
// score, a score the local table refused, a deal of a chosen number (Submit
// is not offered either), and world scores with no server.
TEST_F(GameOverTest, NoQuestionWithoutASendableNewBest) {
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    WinAfterAMinute();  // the best to beat
    FramesUntil([&] { return Mwin()->PopupIsOn(); });
    Mwin()->PopupAnswer(MWIN_POPUP_CANCEL);
    Use(Over(), Control("GameOver", "Main"));
    ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());

    struct Case {
        const char* what;
        EngUInt32 tenths;  // of play: the shorter, the higher Klondike's score
        bool submit_shown;
    };
    const Case cases[] = {{"lower", 1200, true}, {"not filed", 0, true}, {"chosen number", 200, false},
                          {"no server", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        if (what == "chosen number") {
            ASSERT_TRUE(vtest::DealByNumberFromMainMenu(game.get(), 4242));
            Settle();
        } else {
            DealFromMenu("KLON");
        }
        std::optional<onlinetest::Settings> no_server;
        if (what == "no server") no_server.emplace(std::map<std::string, std::string>{{"ServerAddress", ""}});
        WinAfter(c.tenths);
        EXPECT_EQ(what == "chosen number" || what == "no server", Over()->HasNewBest());
        EXPECT_EQ(c.submit_shown, Control("GameOver", "Submit")->IsShown());
        FramesUntil([&] { return Mwin()->PopupIsOn(); });
        EXPECT_FALSE(Mwin()->PopupIsOn());
        Use(Over(), Control("GameOver", "Main"));
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    }
    EXPECT_EQ(0, server.Requests());
}

// After a win the scores open where the new score can be seen: on the
// world table when it loads, else on the local one, the new score selected.
TEST_F(GameOverTest, ScoresAfterAWinShowTheLocalTableWhenTheWorldsCannotLoad) {
    LoopbackHttp lists(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "Y \n9000 120 0 0 7 Bo IE - 2026-12-14 L\n*\n"));
    vtest::UnusedPort closed;
    // The download's deadline is read on the frames' clock.
    ClockFollowsFrames();
    for (bool loads : {false, true}) {
        SCOPED_TRACE(loads ? "the world table loads" : "it cannot load");
        const int port = loads ? lists.Port() : closed.Port();
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(port)}});
        if (loads) DealFromMenu("KLON");
        Info().scores_table = 1;
        WinAfterAMinute();
        Use(Over(), Control("GameOver", "Scores"));
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
        ASSERT_EQ(MAIN_PANEL_SCORES, Info().main_panel);
        // Frames while the world table downloads. The download runs in real
        // time, so the frames' clock follows the real one meanwhile: a clock
        // running ahead of the transfer would reach the download's deadline
        // before a slow machine had finished it. The server refuses at once
        // or answers at once; the download's own deadline ends the wait.
        ScoresCC* scores = Screens()->GetControllerAs<ScoresCC>(SCREEN_SCORES);
        auto last = std::chrono::steady_clock::now();
        const auto give_up = last + std::chrono::seconds(60);
        while (Info().scores_table == 1 && scores->GetRowCount() == 0 && last < give_up) {
            std::this_thread::yield();
            const auto now = std::chrono::steady_clock::now();
            Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        MWinButton* update = Control("Main", "Update");
        ASSERT_NE(nullptr, update);
        EXPECT_STRNE("Failed", update->GetTextP());
        if (loads) {
            EXPECT_EQ(1, Info().scores_table);
            ASSERT_EQ(1, scores->GetRowCount());
            EXPECT_STREQ("Bo", scores->FillTabPanelCB(0, scores->GetColumnOf(SCORES_COL_NAME)));
        } else {
            EXPECT_EQ(0, Info().scores_table);
            EXPECT_EQ(0, Control("Main", "Which")->ChoiceGetSel());
            ASSERT_EQ(1, scores->GetRowCount());
            Frame(0.2);
            EXPECT_EQ(0, scores->GetTable()->GetFirstSelectedRow());
        }
        scores->CancelAnyUpdates();
    }
}

}  // namespace
