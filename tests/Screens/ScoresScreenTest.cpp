// The best-score table: its cell texts, Find Me's page, the local table in
// the main menu's panel with the score just filed selected for a second,
// the world table's Find Me, the two-step reset, and the 'S' key that
// closes only the screen opened from play.
#include <string>

#include "Engine/MWin/MWinTabPanel.h"
#include "LogCapture.h"
#include "Game/GameMenu.h"
#include "Game/Score.h"
#include "MainRoadFixture.h"
#include "Online/CurlInterface.h"
#include "Online/LoopbackHttp.h"
#include "Online/OnlineTestSupport.h"
#include "Online/ScoresMain.h"
#include "Screens/ScoresCC.h"
#include "Screens/ScoresCells.h"
#include "ProgramStart.h"

namespace {

using screentest::MainRoadTest;
using screentest::ManualClock;

TEST(ScoresCells, DatesAndNames) {
    struct DateCase {
        EngMiscDate date;
        char short_form, day_first;
        const char* text;
    };
    const DateCase dates[] = {
        {{2010, 5, 3}, 0, 0, "05/03/10"},   {{2010, 5, 3}, 0, 1, "03/05/10"},  {{2010, 5, 3}, 1, 1, "03/05"},
        {{1999, 12, 31}, 0, 0, "12/31/1999"}, {{3000, 1, 2}, 0, 1, "02/01/3000"}, {{2999, 1, 2}, 0, 0, "01/02/999"},
    };
    char out[32];
    for (const DateCase& c : dates) {
        ScoresFormatDate(c.date, c.short_form, c.day_first, out, sizeof(out));
        EXPECT_STREQ(c.text, out);
    }
    ScoresFormatName("ABCDEFGHIJKLMNOPQRSTUV", out, sizeof(out));  // 22
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUV", out);
    ScoresFormatName("ABCDEFGHIJKLMNOPQRSTUVW", out, sizeof(out));  // 23
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS...", out);
}

TEST(ScoresCells, FindMePageAndRowMapLimit) {
    struct Case {
        int first, me, rows, expected;
    };
    const Case cases[] = {
        {0, 59, 100, 52}, {0, 95, 100, 86}, {60, 3, 100, 0}, {40, 50, 100, 40}, {50, 20, 100, 13}, {0, 16, 18, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, ScoresFindMeFirstRow(c.first, c.me, c.rows)) << c.me;
    ScoresScore list[120] = {};
    int map[SCORES_MAX_ROWS];
    EXPECT_EQ(100, ScoresBuildRowMap(list, 120, nullptr, nullptr, map));
    EXPECT_EQ(7, ScoresBuildRowMap(list, 7, nullptr, nullptr, map));
    EXPECT_EQ(6, map[6]);
}

class ScoresScreenTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        Choose("KLON");
        Info().scores_table = 0;
    }
    ScoresCC* Scores() { return Screens()->GetControllerAs<ScoresCC>(SCREEN_SCORES); }
    MWinTabPanel* Table() { return Scores()->GetTable(); }
    // Files a score of the loaded player for the current solitaire.
    void File(const char* name, int score) {
        snprintf(Info().name, sizeof(Info().name), "%s", name);
        UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
        options->running_score = score;
        options->play_time = 1234;
        game->GetScore()->AddGameScore(1);
        snprintf(Info().name, sizeof(Info().name), "Ann");
    }
    std::string Cell(int row, ScoresColumn kind) {
        const char* t = Table()->GetEntryString(row, Scores()->GetColumnOf(kind));
        return t ? t : "";
    }
    void OpenPanel() {
        Menu()->SelectTab(MAIN_PANEL_SCORES);
        ASSERT_NE(nullptr, Table());
    }
    void Tick() {
        ManualClock::Now() += 0.2;
        eng_main_current_time = ManualClock::Now();
        Scores()->TickCB();
    }
};

TEST_F(ScoresScreenTest, LocalPanelShowsTheTableAndSelectsTheNewScoreForASecond) {
    File("Bob", 900);
    File("A name of twenty-three!", 700);
    File("Ann", 800);  // filed last: the newest row
    Info().date_format = 1;
    OpenPanel();
    ASSERT_EQ(3, Scores()->GetRowCount());
    EXPECT_EQ("1.", Cell(0, SCORES_COL_POS));
    EXPECT_EQ("Bob", Cell(0, SCORES_COL_NAME));
    EXPECT_EQ("900", Cell(0, SCORES_COL_SCORE));
    EXPECT_EQ("A name of twenty-th...", Cell(2, SCORES_COL_NAME));
    EXPECT_EQ("", Cell(1, SCORES_COL_COUNTRY));
    EXPECT_EQ(-1, Scores()->GetColumnOf(SCORES_COL_DEVICE));
    EXPECT_STREQ("Pos", Scores()->FillTabPanelCB(-1, 0));
    MWinButton* reset = Control("Main", "Reset");
    ASSERT_NE(nullptr, reset);
    EXPECT_TRUE(reset->IsEnabled());
    EXPECT_FALSE(Control("Main", "Update")->IsEnabled());
    EXPECT_TRUE(Control("Main", "Submit")->IsEnabled());  // Ann has an entry
    EXPECT_FALSE(Control("Main", "Done")->IsShown());     // a panel of the menu

    Tick();
    EXPECT_EQ(1, Table()->GetFirstSelectedRow());
    Tick();
    EXPECT_EQ(1, Table()->GetFirstSelectedRow());
    for (int i = 0; i < 6; i++) Tick();
    EXPECT_EQ(-1, game->GetScore()->GetCurrentRow());
}

TEST_F(ScoresScreenTest, WorldListFindMeCentresThePlayersRow) {
    OpenPanel();
    Info().scores_table = 1;
    Scores()->WhichCB();
    EXPECT_FALSE(Control("Main", "Reset")->IsEnabled());
    EXPECT_TRUE(Control("Main", "Update")->IsEnabled());
    EXPECT_EQ(7, Scores()->GetColumnOf(SCORES_COL_SCORE) + 1);
    std::string reply = "Y \n";
    for (int i = 0; i < 100; i++) {
        const std::string name = i == 59 ? "Ann" : "P" + std::to_string(i);
        reply += std::to_string(10000 - i) + " 120 0 0 7 " + name + (i == 59 ? " FR" : " IE") + " - 2012-05-07 L\n";
    }
    reply += "*\n";
    ASSERT_TRUE(game->GetScore()->WorldCreateScoresMainInstance());
    game->GetScore()->WorldGetTable()->ParseList(reply.c_str());
    Scores()->SetupList(-1);
    EXPECT_EQ(99, Scores()->GetRowCount());  // a world list holds at most 99
    EXPECT_EQ(59, Scores()->GetMeRow());
    EXPECT_TRUE(Control("Main", "FindMe")->IsEnabled());
    EXPECT_EQ(-1, Table()->GetFirstSelectedRow());  // not on the first page
    Scores()->FindMeCB();
    EXPECT_EQ(52, Table()->GetFirstDisplayedRow());
    EXPECT_EQ(59, Table()->GetFirstSelectedRow());
    EXPECT_EQ("60.", Cell(59, SCORES_COL_POS));
    Scores()->CancelAnyUpdates();
    EXPECT_EQ(nullptr, game->GetScore()->WorldGetTable());
}

// Submit finds the player's best (which rebuilds the local subset the
// table shows) and a taken score drops the world table: the table shows
// the list again afterwards, never the old one.
TEST_F(ScoresScreenTest, SubmitKeepsTheTableOnLiveRows) {
    ASSERT_TRUE(CurlInterface_InitCurl());
    {
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, " A \n"));
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
        File("Bob", 900);
        File("Ann", 800);
        OpenPanel();
        ASSERT_EQ(2, Scores()->GetRowCount());
        ASSERT_TRUE(UseMain("Submit"));
        EXPECT_EQ(1, server.Requests());
        ASSERT_EQ(2, Scores()->GetRowCount());
        EXPECT_EQ("Bob", Cell(0, SCORES_COL_NAME));
        EXPECT_EQ("Ann", Cell(1, SCORES_COL_NAME));
    }
    CurlInterface_ExitCurl();
}

// With the settings the game comes with, the maker's server is a host
// reserved for examples: the world table is never fetched, even when the
// player has it kept up to date, and the player who shows it, asks for an
// update or submits is told it is not configured.
TEST_F(ScoresScreenTest, TheWorldTableSaysNotConfiguredAndAsksNothingWhileTheServerIsAPlaceholder) {
    ASSERT_TRUE(CurlInterface_InitCurl());
    vtest::LogCapture log;
    File("Ann", 800);
    Info().update_world_scores = 1;
    Info().scores_table = 1;  // left on the world table: it opens on the local one
    OpenPanel();
    EXPECT_EQ(0, Info().scores_table);
    EXPECT_EQ(1, Scores()->GetRowCount());
    MWinButton* info = Control("Main", "Info");
    ASSERT_NE(nullptr, info);
    EXPECT_FALSE(info->IsShown());
    Info().scores_table = 1;
    Scores()->WhichCB();
    auto says_not_configured = [&] {
        return info->IsShown() && std::string(info->GetTextP()).rfind("Not configured", 0) == 0;
    };
    EXPECT_TRUE(says_not_configured()) << info->GetTextP();
    for (int i = 0; i < 20; i++) Tick();
    EXPECT_FALSE(game->GetScore()->WorldIsUpdating());
    EXPECT_STREQ("Update", Control("Main", "Update")->GetTextP());
    info->Hide();
    ASSERT_TRUE(UseMain("Update"));
    EXPECT_FALSE(game->GetScore()->WorldIsUpdating());
    EXPECT_TRUE(says_not_configured());

    ASSERT_TRUE(UseMain("Submit"));
    ASSERT_TRUE(Mwin()->PopupIsOn());
    const std::string said = Mwin()->PopupGetWindow()->GetButtonFromID("MSG")->GetTextP();
    EXPECT_EQ(0u, said.find("Not configured")) << said;
    Mwin()->PopupAnswer(1);
    EXPECT_FALSE(log.Contains("ScoresMain") || log.Contains("Internet")) << "the table is skipped quietly";

    // The local table needs no server.
    Info().scores_table = 0;
    Scores()->WhichCB();
    EXPECT_FALSE(info->IsShown());
    // The emptied message line is read only when it holds a text.
    EXPECT_FALSE(log.Contains("No text present"));
    CurlInterface_ExitCurl();
}

TEST_F(ScoresScreenTest, ResetAsksThisGameOrAllGamesTheSecondTime) {
    File("Ann", 500);
    File("Bob", 400);
    OpenPanel();
    Scores()->ResetCB();
    ASSERT_TRUE(Mwin()->PopupIsOn());
    ASSERT_NE(nullptr, Mwin()->PopupGetButton(1));
    EXPECT_STREQ("This Game", Mwin()->PopupGetButton(1)->GetTextP());
    EXPECT_STREQ("All Games", Mwin()->PopupGetButton(2)->GetTextP());
    Mwin()->PopupTurnOff();
    Scores()->AfterResetPopupCB(2);
    EXPECT_TRUE(Mwin()->PopupIsOn());
    EXPECT_EQ(2, Scores()->GetRowCount());  // nothing removed before the second answer
    Mwin()->PopupTurnOff();
    Scores()->AfterResetAllPopupCB(0);
    EXPECT_EQ(2, Scores()->GetRowCount());
    Scores()->AfterResetPopupCB(1);
    ASSERT_EQ(1, Scores()->GetRowCount());
    EXPECT_EQ("Bob", Cell(0, SCORES_COL_NAME));
}

// Opened from play the screen is centred; the message line and Delete, shown
// only later, move with it and stay inside its frame.
TEST_F(ScoresScreenTest, OpenedFromPlayTheMessageLineAndDeleteStayInTheFrame) {
    OpenPanel();
    UseMain("NewGame");
    Settle();
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    Mwin()->StartScreensAtScreen(SCREEN_SCORES, 1);
    ASSERT_EQ(SCREEN_SCORES, Mwin()->GetCurrentScreen());
    Info().scores_table = 1;  // the world table, which says it is not configured
    Scores()->WhichCB();
    EXPECT_TRUE(Control("Scores", "Info")->IsShown());
    Dimension frame;
    Control("Scores", "Bg")->GetArea(&frame, 0);
    for (const char* id : {"Info", "Delete"}) {
        Dimension a;
        Control("Scores", id)->GetArea(&a, 0);
        EXPECT_TRUE(a.x >= frame.x && a.x + a.w <= frame.x + frame.w && a.y >= frame.y &&
                    a.y + a.h <= frame.y + frame.h)
            << id << " at " << a.x << "," << a.y << " " << a.w << "x" << a.h << " in " << frame.x << "," << frame.y
            << " " << frame.w << "x" << frame.h;
    }
}

TEST_F(ScoresScreenTest, SClosesOnlyTheScreenOpenedFromPlay) {
    OpenPanel();
    eng_key_down['S'] = 2;
    Tick();
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    UseMain("NewGame");
    Settle();
    ASSERT_EQ(GAME_STATE_PLAYING, game->GetState());
    Mwin()->StartScreensAtScreen(SCREEN_SCORES, 1);
    ASSERT_EQ(SCREEN_SCORES, Mwin()->GetCurrentScreen());
    EXPECT_TRUE(Control("Scores", "Done")->IsShown());
    eng_key_down['S'] = 2;
    Tick();
    EXPECT_FALSE(Mwin()->IsOn());
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
}

// The panel of a new game polls on that game's clock, however late an
// earlier game in the same process last polled its own.
TEST_F(ScoresScreenTest, ANewGamesPanelPollsFromTheStartOfItsClock) {
    OpenPanel();
    const double start = ManualClock::Now();
    ManualClock::Now() += 3600;
    Tick();
    game.reset();
    game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    game->InitVars();
    ASSERT_TRUE(game->GetUser()->New("Bea", "France"));
    Mwin()->StartScreensAtScreen(SCREEN_MAIN, 1);
    Choose("KLON");
    Info().scores_table = 0;
    ManualClock::Now() = start;
    File("Bob", 900);
    File("Ann", 800);
    OpenPanel();
    Tick();
    EXPECT_EQ(1, Table()->GetFirstSelectedRow());  // the newest row, selected for a second
    for (int i = 0; i < 7; i++) Tick();
    EXPECT_EQ(-1, game->GetScore()->GetCurrentRow());
}

}  // namespace
