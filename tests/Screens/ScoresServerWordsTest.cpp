// What the maker's server says in place of a world list reaches the player:
// the Scores panel of a game started as the program starts it, on its own
// clock, asks a stand-in server for the world table and shows the server's
// message, or the game's text for a game too old for the tables, on the
// panel's message line; Update shows "Failed" beside it as for any list
// that did not come.
#include <functional>
#include <string>

#include "Engine/EngProgram.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Score.h"
#include "Online/CurlInterface.h"
#include "Online/LoopbackHttp.h"
#include "Online/OnlineTestSupport.h"
#include "ProgramStartFixture.h"
#include "Screens/MainCC.h"
#include "Screens/ScoresCC.h"

namespace {

class ScoresServerWordsTest : public screentest::ProgramStartTest {
protected:
    MWinButton* Control(const char* id) { return game->GetMWin()->GetButtonFromIDs("Main", "MainWin", id, 0); }
    ScoresCC* Scores() { return SolScreensOf(game.get())->GetControllerAs<ScoresCC>(SCREEN_SCORES); }
    // A pass of the main loop over the menu with its scores panel.
    void Tick()
    {
        EngMainUpdateCurrentTime();
        Scores()->TickCB();
    }
    // The world table shown, and the passes of the loop until the update
    // that `ask` starts is over.
    void UpdateWorld(const std::function<void()>& ask)
    {
        SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->SelectTab(MAIN_PANEL_SCORES);
        Info().scores_table = 1;  // the player's choice of the world table
        Scores()->WhichCB();
        ask();
        onlinetest::WaitWhile([&] {
            Tick();
            return game->GetScore()->WorldIsUpdating();
        });
    }
};

TEST_F(ScoresServerWordsTest, TheServersMessageInPlaceOfAListIsShownOnTheMessageLine)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    const struct {
        const char* reply;
        const char* shown;
    } cases[] = {
        {" M Too many requests - please try again in a minute.\n",
         "Too many requests - please try again in a minute."},
        {" V 600 610 0\n", "This game is out of date - you need to download the latest version."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, c.reply));
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
        SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->SelectTab(MAIN_PANEL_SCORES);
        Info().scores_table = 1;  // the player's choice of the world table
        Scores()->WhichCB();
        MWinButton* line = Control("Info");
        ASSERT_NE(nullptr, line);
        ASSERT_FALSE(line->IsShown());
        ASSERT_TRUE(Use(SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN), "Main", "Update"));
        onlinetest::WaitWhile([&] {
            Tick();
            return game->GetScore()->WorldIsUpdating();
        });
        EXPECT_EQ(1, server.Requests());
        EXPECT_TRUE(line->IsShown());
        EXPECT_STREQ(c.shown, line->HasText() ? line->GetTextP() : "");
        EXPECT_STREQ("Failed", Control("Update")->GetTextP());
        Scores()->CancelAnyUpdates();
    }
    CurlInterface_ExitCurl();
}

// The server's words hold until its next answer: a list that comes after
// them takes their place, and the line goes.
TEST_F(ScoresServerWordsTest, AListThatComesAfterTheServersWordsClearsThem)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    {
        LoopbackHttp busy(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, " M Too many requests.\n"));
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(busy.Port())}});
        UpdateWorld([&] { ASSERT_TRUE(Use(SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN), "Main", "Update")); });
        ASSERT_TRUE(Control("Info")->IsShown());
    }
    LoopbackHttp lists(LoopbackHttp::ANSWER,
                       LoopbackHttp::Response(200, "Y \n9000 120 0 0 7 Bo IE - 2026-12-14 L\n*\n"));
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(lists.Port())}});
    // The player's next Update, once the first has said "Failed".
    UpdateWorld([&] { Scores()->UpdateCB(); });
    EXPECT_EQ(1, lists.Requests());
    EXPECT_FALSE(Control("Info")->IsShown());
    Scores()->CancelAnyUpdates();
    CurlInterface_ExitCurl();
}

}  // namespace
