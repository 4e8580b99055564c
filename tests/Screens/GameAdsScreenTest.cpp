// The other-games page as a player reaches it: the main menu's Other Games
// button of a game started as the program starts it. Only the adverts this
// game shows are paged, each as its kind wants; the advert shown is kept in
// the player's profile for the next visit; the buttons carry their texts;
// Home Page and Tell A Friend open the maker's pages for this program and
// player, or say they are not configured while the settings name the
// example host, or that no browser can open them, and a download that cannot start says so; and on a device
// every advert shows its two pictures, also after the device is made again.
#include <unistd.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/EngSettings.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "LogCapture.h"
#include "LoopbackPort.h"
#include "Online/CurlInterface.h"
#include "Online/GameAds.h"
#include "Online/LoopbackHttp.h"
#include "Online/OnlineTestSupport.h"
#include "ProgramStartFixture.h"
#include "Screens/GameAdsScreen.h"

namespace {

class OtherGamesTest : public screentest::ProgramStartTest {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        ads = SolScreensOf(game.get())->GetControllerAs<GameAdsCC>(SCREEN_GAME_ADS);
        ASSERT_NE(nullptr, ads);
    }
    // The main menu's Other Games button.
    void Open()
    {
        ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "OtherGames"));
        ASSERT_EQ(SCREEN_GAME_ADS, game->GetMWin()->GetCurrentScreen());
    }
    MWinButton* Control(const char* id) { return game->GetMWin()->GetButtonFromIDs("GameAds", "MainWin", id, 0); }
    std::string Text(const char* id) { return Control(id) && Control(id)->GetTextP() ? Control(id)->GetTextP() : ""; }
    bool Use(const char* id) { return ProgramStartTest::Use(ads, "GameAds", id); }
    // The text of the message the press opened, which is then answered.
    std::string Said()
    {
        MWin* mwin = game->GetMWin();
        if (!mwin->PopupIsOn()) return "";
        const std::string said = mwin->PopupGetWindow()->GetButtonFromID("MSG")->GetTextP();
        mwin->PopupAnswer(1);
        return said;
    }

    GameAdsCC* ads = nullptr;
};

TEST_F(OtherGamesTest, TheMainMenusButtonPagesOnlyTheAdvertsThisGameShowsWithTheirButtonsTexts)
{
    Open();
    // The other editions of this game (its phone and tablet apps, and itself)
    // and the empty last row never show.
    std::set<int> shown;
    for (int i = 0; i < 20; i++) {
        shown.insert(GameAdsGetCurGameAd());
        EXPECT_EQ(GameAdsGetCurGameAd(), Info().game_ads_value);
        ASSERT_TRUE(Use("Next"));
    }
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5, 6, 9, 11, 13, 14, 15, 16, 17, 18}), shown);

    // The buttons' texts come from the language file.
    struct Case {
        const char* id;
        const char* token;
        const char* text;
    };
    for (const Case& c : {Case{"AlsoText", "GameAds_AlsoText", "also by Brackwen..."},
                          Case{"TellAFriend", "GameAds_TellAFriend", "Tell A Friend"},
                          Case{"Prev", "GameAds_Prev", "Prev"}, Case{"Next", "GameAds_Next", "Next"},
                          Case{"Back", "Common_ButtonDone", "Done"}}) {
        ASSERT_NE(nullptr, Control(c.id)) << c.id;
        EXPECT_TRUE(Control(c.id)->HasLanguageToken()) << c.id;
        EXPECT_STREQ(c.text, EngLanguagesGetString(c.token)) << c.id;
    }
}

TEST_F(OtherGamesTest, TheNextVisitOpensOnTheAdvertLastShown)
{
    // A player who never saw the page before is shown the Android edition
    // first; from then on the page opens where the player left it.
    Info().new_marks[2] = 0;
    Open();
    EXPECT_EQ("VELLAMY  (Android)", Text("Title"));
    EXPECT_EQ(3, Info().new_marks[2]);
    ASSERT_TRUE(Use("Next"));
    ASSERT_TRUE(Use("Next"));
    const std::string left_on = Text("Title");
    EXPECT_EQ("ASHCOMBE", left_on);
    ASSERT_TRUE(Use("Back"));
    ASSERT_EQ(SCREEN_MAIN, game->GetMWin()->GetCurrentScreen());
    EXPECT_EQ(17, Info().game_ads_value);

    ASSERT_TRUE(game->GetUser()->Save());
    ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
    EXPECT_EQ(17, Info().game_ads_value);
    game->GetMWin()->GotoScreen(SCREEN_MAIN);
    Open();
    EXPECT_EQ(left_on, Text("Title"));
}

TEST_F(OtherGamesTest, ARememberedAdvertThatIsLeftOutOrOutOfRangeGivesWayToOneThatShows)
{
    struct Case {
        int stored;
        int shown;
    };
    for (const Case c : {Case{7, 9}, Case{10, 11}, Case{12, 13}, Case{19, 0}, Case{25, 0}, Case{-3, 0}}) {
        Info().game_ads_value = c.stored;
        Open();
        EXPECT_EQ(c.shown, GameAdsGetCurGameAd()) << c.stored;
        EXPECT_EQ(c.shown, Info().game_ads_value) << c.stored;
        EXPECT_FALSE(Text("Title").empty()) << c.stored;
        ASSERT_TRUE(Use("Back"));
    }
}

TEST_F(OtherGamesTest, PagingShowsEachAdvertAsItsKindWants)
{
    Info().game_ads_value = 13;
    Open();
    EXPECT_EQ("ROOKERY  (iPhone)", Text("Title"));
    EXPECT_EQ("App Store", Text("Download"));
    ASSERT_TRUE(Use("Next"));  // the tablet edition: one large picture
    EXPECT_EQ(14, Info().game_ads_value);
    EXPECT_EQ("ROOKERY  (iPad)", Text("Title"));
    EXPECT_TRUE(Control("PicCen")->IsShown());
    EXPECT_FALSE(Control("Pic1")->IsShown());
    ASSERT_TRUE(Use("Download"));
    EXPECT_TRUE(game->GetMWin()->PopupIsOn());
    game->GetMWin()->PopupAnswer(1);
    ASSERT_TRUE(Use("Next"));
    EXPECT_EQ("VELLAMY  (Android)", Text("Title"));
    EXPECT_EQ("Home Page", Text("Download"));
    EXPECT_FALSE(Control("PicCen")->IsShown());
    ASSERT_TRUE(Use("Next"));
    EXPECT_EQ("WICKERBY", Text("Title"));
    EXPECT_EQ("Instant Download", Text("Download"));
    EXPECT_EQ("Weave baskets, then a whole town.", Text("Desc1"));
    ASSERT_TRUE(Use("Prev"));
    EXPECT_EQ(15, Info().game_ads_value);
    EXPECT_FALSE(Use("Title"));
}

TEST_F(OtherGamesTest, HomePageAndTellAFriendOpenTheMakersPagesForThisProgramAndPlayer)
{
    vtest::LogCapture log;
    onlinetest::Settings settings({{"WebSiteAddress", "http://127.0.0.1:9"}, {"ServerAddress", "http://127.0.0.1:8"}});
    Info().game_ads_value = 15;  // the Android edition: its Download is its home page
    Open();
    ASSERT_EQ("Home Page", Text("Download"));
    ASSERT_TRUE(Use("Download"));
    ASSERT_TRUE(opener.WaitForRuns(1));
    ASSERT_TRUE(Use("TellAFriend"));
    ASSERT_TRUE(opener.WaitForRuns(2));
    const std::string site = EngSettingsGetString("WebSiteAddress");
    const std::string server = EngSettingsGetString("ServerAddress");
    EXPECT_EQ((std::vector<std::string>{site + "/solitaire/iga/m_vellamydroid.html",
                                        server + "/cgi-bin/common/friend/ShowTellAFriend.cgi?from_prog=Vellamy_Linux&"
                                                 "rec=VellamyDroid&user_name=Ann"}),
              Opened());
    EXPECT_FALSE(log.Contains("Invalid path"));
    EXPECT_FALSE(game->GetMWin()->PopupIsOn());
}

// With the settings the game comes with, the maker's site and server are a
// host reserved for examples: Home Page, Tell A Friend and Instant Download
// each say they are not configured, no browser opens and nothing is asked
// of the server.
TEST_F(OtherGamesTest, WithTheShippedSettingsEachLinkSaysItIsNotConfigured)
{
    ASSERT_FALSE(EngSettingsAddressConfigured("WebSiteAddress"));
    ASSERT_FALSE(EngSettingsAddressConfigured("ServerAddress"));
    vtest::LogCapture log;
    Info().game_ads_value = 15;
    Open();
    ASSERT_EQ("Home Page", Text("Download"));
    for (const char* id : {"Download", "TellAFriend", "Next", "Download"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Use(id));
        if (std::string(id) == "Next") {
            ASSERT_EQ("Instant Download", Text("Download"));
            continue;
        }
        EXPECT_EQ(0u, Said().find("Not configured")) << id;
    }
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(log.Contains("Transfer failed") || log.Contains("CheckVersion"));
    EXPECT_EQ(SCREEN_GAME_ADS, game->GetMWin()->GetCurrentScreen());
}

// On a desktop that cannot open a web page, Tell A Friend says so in the
// game's own message and the player stays on the page: with no opener
// installed, and with the desktop's opener finding no browser (a PATH that
// holds only it and the tools it runs, no folder naming a browser).
TEST_F(OtherGamesTest, TellAFriendSaysSoWhenNoBrowserCanOpenThePage)
{
    onlinetest::Settings settings({{"ServerAddress", std::string("http://127.0.0.1:8")}});
    vtest::TempDir no_opener, opener_only, no_desktop_files;
    for (const char* tool : {"xdg-open", "xdg-mime", "grep", "egrep", "sed", "cut", "tr", "head", "tail", "cat",
                             "basename", "dirname", "readlink", "uname", "which", "mktemp", "env", "sort"}) {
        for (const char* folder : {"/usr/bin", "/bin"}) {
            const std::string path = std::string(folder) + "/" + tool;
            if (access(path.c_str(), X_OK) != 0) continue;
            ASSERT_EQ(0, symlink(path.c_str(), opener_only.File(tool).c_str()));
            break;
        }
    }
    ASSERT_EQ(0, access(opener_only.File("xdg-open").c_str(), X_OK)) << "scripts/setup installs xdg-utils";
    std::vector<std::unique_ptr<screentest::ScopedEnv>> env;
    for (const char* var : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
        env.push_back(std::make_unique<screentest::ScopedEnv>(var, no_desktop_files.Path().c_str()));
    for (const char* var : {"BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                            "GNOME_DESKTOP_SESSION_ID", "DE"})
        env.push_back(std::make_unique<screentest::ScopedEnv>(var, nullptr));
    vtest::LogCapture log;
    for (const std::string& path : {no_opener.Path(), opener_only.Path()}) {
        SCOPED_TRACE(path);
        screentest::ScopedEnv search("PATH", path.c_str());
        Info().game_ads_value = 15;
        Open();
        ASSERT_TRUE(Use("TellAFriend"));
        // The opener's answer comes to the screens' tick. The desktop's
        // opener is a shell script running a score of tools: on a loaded
        // machine it can take many seconds to give up.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!game->GetMWin()->PopupIsOn() && std::chrono::steady_clock::now() < give_up) {
            usleep(1000);
            SolScreensOf(game.get())->Tick();
        }
        EXPECT_EQ("The web page could not be opened: no web browser was found.", Said());
        EXPECT_EQ(SCREEN_GAME_ADS, game->GetMWin()->GetCurrentScreen());
        ASSERT_TRUE(Use("Back"));
    }
    EXPECT_TRUE(log.Contains("xdg-open could not open the page [2]"));  // not found
    EXPECT_TRUE(log.Contains("xdg-open could not open the page [3]"));  // no browser
}

// A download the server cannot be asked for, or for which it names no file,
// tells the player so.
TEST_F(OtherGamesTest, ADownloadThatCannotStartSaysWhy)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    LoopbackHttp no_link(LoopbackHttp::ANSWER,
                         LoopbackHttp::Response(200, "You have the latest version of Wickerby (0.000).\n"));
    vtest::UnusedPort closed;
    struct Case {
        int port;
        const char* said;
    };
    for (const Case c : {Case{closed.Port(), "Could not connect to Brackwen."},
                         Case{no_link.Port(), "Could not get information from Brackwen."}}) {
        SCOPED_TRACE(c.said);
        onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(c.port)}});
        Info().game_ads_value = 16;
        Open();
        ASSERT_EQ("Instant Download", Text("Download"));
        ASSERT_TRUE(Use("Download"));
        EXPECT_EQ(c.said, Said());
        ASSERT_TRUE(Use("Back"));
    }
    EXPECT_EQ(1, no_link.Requests());
    CurlInterface_ExitCurl();
}

class OtherGamesPicturesTest : public OtherGamesTest {
protected:
    void SetUp() override
    {
        VTEST_REQUIRE_DISPLAY();
        ASSERT_TRUE(WithWindow());
        OtherGamesTest::SetUp();
    }
    // The distinct colours drawn inside a control.
    size_t ColoursIn(const char* id)
    {
        game->Render();
        MWinButton* b = Control(id);
        int x = 0, y = 0, w = 0, h = 0;
        b->GetPos(&x, &y, &w, &h, 0);
        std::vector<vtest::Rgba> px = gl->ReadPixels(x + 8, y + 8, w - 16, h - 16);
        gl->Device()->SwapBuffers();
        std::set<unsigned> colours;
        for (const vtest::Rgba& p : px) colours.insert((unsigned)p.r << 16 | (unsigned)p.g << 8 | p.b);
        return colours.size();
    }
};

// In the running program the page's links open beside the game, which goes
// on: nothing waits for the program to end first.
TEST_F(OtherGamesPicturesTest, TheLinksOpenAndTheGameGoesOn)
{
    onlinetest::Settings settings({{"WebSiteAddress", "http://127.0.0.1:9"}, {"ServerAddress", "http://127.0.0.1:8"}});
    Info().game_ads_value = 15;
    Open();
    ASSERT_TRUE(Use("Download"));
    ASSERT_TRUE(Use("TellAFriend"));
    EXPECT_TRUE(opener.WaitForRuns(2));
    EXPECT_EQ(2u, Opened().size());
    EXPECT_FALSE(eng_main_program->IsExiting());
    EXPECT_FALSE(game->GetMWin()->PopupIsOn());
    EXPECT_EQ(SCREEN_GAME_ADS, game->GetMWin()->GetCurrentScreen());
}

TEST_F(OtherGamesPicturesTest, EveryAdvertShowsItsPictures)
{
    vtest::LogCapture log;
    Open();
    for (int page = 0; page < 15; page++) {
        const int row = GameAdsGetCurGameAd();
        ASSERT_NE(nullptr, GameAdsGetAdTex1P()) << row;
        if (GameAdsIsCurrentAdAnIPadApp()) {
            EXPECT_GT(ColoursIn("PicCen"), 50u) << row;
        } else {
            ASSERT_NE(nullptr, GameAdsGetAdTex2P()) << row;
            EXPECT_GT(ColoursIn("Pic1"), 50u) << row;
            EXPECT_GT(ColoursIn("Pic2"), 50u) << row;
        }
        ASSERT_TRUE(Use("Next"));
    }
    EXPECT_FALSE(log.Contains("No pic filename"));
    ASSERT_TRUE(Use("Back"));
    EXPECT_EQ(nullptr, GameAdsGetAdTex1P());
}

// Home Page from full screen leaves it for a window, which makes the device
// again: both pictures are made again with it and show at once.
TEST_F(OtherGamesPicturesTest, ThePicturesShowAgainWhenHomePageLeavesFullScreen)
{
    onlinetest::Settings settings({{"WebSiteAddress", std::string("http://127.0.0.1:9")}});
    Info().game_ads_value = 15;
    Open();
    ASSERT_GT(ColoursIn("Pic1"), 50u);
    // A small full-screen mode keeps the software renderer quick.
    eng_main_window->SetVarsForFullscreenModeToggle(-1, -1, -1, -1, -1, -1, 640, 480, 32, 60);
    ASSERT_EQ(1, eng_main_window->ToggleFullscreenMode());
    ASSERT_EQ(0, eng_main_window_windowed);
    ASSERT_EQ("Home Page", Text("Download"));
    ASSERT_TRUE(Use("Download"));
    ASSERT_EQ(1, eng_main_window_windowed);
    EXPECT_TRUE(opener.WaitForRuns(1));
    EXPECT_EQ(1u, Opened().size());
    EXPECT_GT(ColoursIn("Pic1"), 50u);
    EXPECT_GT(ColoursIn("Pic2"), 50u);
}

}  // namespace
