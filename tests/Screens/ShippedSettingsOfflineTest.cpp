// The game as it comes, settings and all, names a placeholder host for the
// maker's server, site and upload folder. Every way into the online services
// is used as a player uses it, with a guard that refuses and records any name
// look-up or internet connection: each says it is not configured, and
// nothing leaves the machine, no web view is made and no browser is opened.
#include <dlfcn.h>

#include <functional>
#include <string>
#include <vector>

#include "DeckEditor/DecksCC.h"
#include "Engine/EngSettings.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Screens/CardsScreens.h"
#include "NetworkGuard.h"
#include "Online/CurlInterface.h"
#include "ProgramStartFixture.h"
#include "Screens/AboutCC.h"
#include "Screens/FriendsCC.h"
#include "Screens/GameAdsScreen.h"
#include "Screens/MainCC.h"
#include "Screens/RecommendScreen.h"
#include "Screens/ScoresCC.h"

namespace {

const char kWebView[] = "libwebkit2gtk-4.1.so.0";

bool WebViewLoaded()
{
    void* lib = dlopen(kWebView, RTLD_LAZY | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
}

class ShippedSettingsTest : public screentest::ProgramStartTest {
protected:
    MWin* Mwin() { return game->GetMWin(); }
    // A press of a control of that screen (its window's collection named),
    // which is shown first as its menu button shows it.
    bool Press(euint screen, const char* collection, const char* id)
    {
        if (Mwin()->GetCurrentScreen() != screen) {
            Mwin()->GotoScreen(screen);
            Said();  // what a screen tells on arrival is read and closed
        }
        MWinCollectionController* c = screen == SCREEN_DECKS
                                          ? SolScreensOf(game.get())->GetCardsScreens()->GetDecksCC()
                                          : SolScreensOf(game.get())->GetController(screen);
        MWinButton* b = Mwin()->GetButtonFromIDs(collection, "MainWin", id, 0);
        if (!c || !b) return false;
        MWinButtonCallbackInfo info = {};
        info.button = b;
        return c->ButtonsCallback(b, &info) == 1;
    }
    // The message on show (then answered with OK), or "" without one.
    std::string Said()
    {
        if (!Mwin()->PopupIsOn()) return "";
        MWinButton* msg = Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0);
        const std::string said = msg && msg->GetTextP() ? msg->GetTextP() : "";
        Mwin()->PopupAnswer(MWIN_POPUP_OK);
        return said;
    }
};

TEST_F(ShippedSettingsTest, EveryOnlineEntryPointSaysNotConfiguredAndNothingLeavesTheMachine)
{
    ASSERT_FALSE(EngSettingsAddressConfigured("ServerAddress"));
    ASSERT_FALSE(EngSettingsAddressConfigured("WebSiteAddress"));
    ASSERT_FALSE(EngSettingsAddressConfigured("DeckUploadAddress"));
    const bool web_view_before = WebViewLoaded();
    ASSERT_TRUE(CurlInterface_InitCurl());  // as the program's start does
    vtest::NetworkGuard guard;
    Mwin()->PopupTurnOff();
    Info().game_ads_value = 15;  // the Other Games page starts on an advert for the maker's site

    const auto press = [&](euint screen, const char* collection, const char* id) {
        return Press(screen, collection, id) ? Said() : "(not pressed)";
    };
    const auto other_games = [&](const char* id) {
        Mwin()->GotoScreen(SCREEN_MAIN);
        return vtest::UseMainMenuControl(game.get(), "OtherGames") ? press(SCREEN_GAME_ADS, "GameAds", id) : "(no page)";
    };
    // Tri-Peaks' unlock: no social network ("I don't use Facebook", then
    // "No, not for me"), but a mail to a friend.
    const auto unlock_by_mail = [&] {
        if (!Press(SCREEN_FRIENDS, "Friends", "Unlock")) return std::string("(not pressed)");
        Mwin()->PopupAnswer(MWIN_POPUP_CANCEL);
        Mwin()->PopupAnswer(MWIN_POPUP_CANCEL);
        Mwin()->PopupAnswer(MWIN_POPUP_OK);
        if (Mwin()->GetCurrentScreen() != SCREEN_RECOMMEND) return std::string("(no recommend screen)");
        Mwin()->GetButtonFromIDs("Recommend", "MainWin", "Email1", 0)->TextEditSetText("friend@example.org");
        return press(SCREEN_RECOMMEND, "Recommend", "Recommend");
    };
    // A won game of Klondike on file: the player has a score to submit.
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    ASSERT_NE(nullptr, options);
    options->running_score = 700;
    options->play_time = 1234;
    game->GetScore()->AddGameScore(1);
    const auto world_table = [&](const char* id) {
        Mwin()->GotoScreen(SCREEN_MAIN);
        SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->SelectTab(MAIN_PANEL_SCORES);
        Info().scores_table = 1;  // the player's choice of the world table
        SolScreensOf(game.get())->GetControllerAs<ScoresCC>(SCREEN_SCORES)->WhichCB();
        MWinButton* line = Mwin()->GetButtonFromIDs("Main", "MainWin", "Info", 0);
        if (!Press(SCREEN_MAIN, "Main", id)) return std::string("(not pressed)");
        const std::string said = Said();
        return said.empty() && line && line->IsShown() ? std::string(line->GetTextP()) : said;
    };
    const struct Step {
        const char* what;
        std::function<std::string()> use;
    } steps[] = {
        {"Main menu: title picture", [&] { return press(SCREEN_MAIN, "Main", "SolTextPic"); }},
        {"About: Home Page", [&] { return press(SCREEN_ABOUT, "About", "HomePage"); }},
        {"About: Forums", [&] { return press(SCREEN_ABOUT, "About", "Forums"); }},
        {"Other Games: Home Page", [&] { return other_games("Download"); }},
        {"Other Games: Tell A Friend", [&] { return other_games("TellAFriend"); }},
        {"Other Games: Instant Download", [&] {
             return other_games("Next") == "" ? press(SCREEN_GAME_ADS, "GameAds", "Download") : "(no next advert)";
         }},
        {"Friends: Connect", [&] { return press(SCREEN_FRIENDS, "Friends", "FbConnect"); }},
        {"Friends: Unlock Tri-Peaks by a recommendation", unlock_by_mail},
        {"Card Decks: Upload", [&] { return press(SCREEN_DECKS, "Decks", "Upload"); }},
        {"Scores: the world table's Update", [&] { return world_table("Update"); }},
        {"Scores: Submit", [&] { return world_table("Submit"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::string said = step.use();
        EXPECT_EQ(0u, said.find("Not configured")) << said;
        EXPECT_FALSE(Mwin()->PopupIsOn());
    }
    EXPECT_EQ(0, Info().extra_unlocked) << "nothing was sent, so Tri-Peaks stays locked";
    EXPECT_EQ(0, ResolutionDoWeeklyVersionCheck()) << "the start's weekly check";

    EXPECT_EQ(std::vector<std::string>{}, guard.Attempts());
    EXPECT_TRUE(Opened().empty());
    CurlInterface_ExitCurl();
    if (!web_view_before) {
        EXPECT_FALSE(WebViewLoaded()) << "a web view was made";
    }
}

}  // namespace
