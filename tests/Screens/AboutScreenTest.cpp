// The About screen: where Back leads, the version line, the what's-new text
// and the maker's pages.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MainRoadFixture.h"
#include "Online/OnlineTestSupport.h"
#include "Engine/EngSettings.h"
#include "FakeOpener.h"
#include "ProgramStartFixture.h"
#include "Screens/AboutCC.h"

namespace {

using screentest::MainRoadTest;

// A configured site of the maker (the fake opener only records what it is
// given).
const char kSite[] = "https://www.brackwen.net";
const char kNoBrowser[] = "The web page could not be opened: no web browser was found.";

// Ticks the screens as the main loop does until done() holds (10 s at most).
template <class Done>
bool TickUntil(Game* game, Done done) {
    for (int i = 0; i < 10000 && !done(); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SolScreensOf(game)->Tick();
    }
    return done();
}

class AboutScreenTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        about = Screens()->GetControllerAs<AboutCC>(SCREEN_ABOUT);
        ASSERT_NE(nullptr, about);
    }
    MWinButton* About(const char* id) { return Control("About", id); }
    std::string Text(MWinButton* b) { return b && b->GetTextP() ? b->GetTextP() : ""; }
    std::string WhatsNew() { return about->GetWhatsNewText() ? about->GetWhatsNewText() : ""; }
    static bool EndsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }

    AboutCC* about = nullptr;
};

TEST_F(AboutScreenTest, BackReturnsToTheMainMenuFromWhereverItOpened) {
    // From the main menu, and from a screen that is not the main menu: the
    // About screen always sits over a fresh main menu.
    for (euint from : {SCREEN_MAIN, SCREEN_KEYS}) {
        if (from != SCREEN_MAIN) Mwin()->GotoScreen(from);
        if (from == SCREEN_MAIN)
            UseMain("About");
        else
            Mwin()->GotoScreen(SCREEN_ABOUT);
        ASSERT_EQ(SCREEN_ABOUT, Mwin()->GetCurrentScreen()) << from;
        EXPECT_EQ(SCREEN_MAIN, Mwin()->GetPreviousScreen()) << from;
        ASSERT_NE(nullptr, About("Done"));
        EXPECT_EQ("Vellamy", Text(About("Title")));
        EXPECT_TRUE(Use(about, About("Done")));
        EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen()) << from;
    }
}

TEST_F(AboutScreenTest, VersionReadsTheTokenAndAPaddedNumber) {
    Mwin()->GotoScreen(SCREEN_ABOUT);
    EXPECT_EQ(std::string(EngLanguagesGetString("Startup_Version")) + "   6.02", Text(About("Version")));
    EXPECT_EQ("Version   6.02", Text(About("Version")));
}

TEST_F(AboutScreenTest, WhatsNewNamesTheFriendsLineAndTheNoteByWhereItShows) {
    const std::string unlocked = ". The Friends system has been updated\n";
    const std::string locked = ". New way to unlock Tri-Peaks solitaire in the Friends section\n";
    const std::string note = "<4>Note: This message can also be viewed from the About screen.\n";
    struct Case {
        int unlock;
        bool on_about;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{0, false}, Case{1, false}}) {
        Mwin()->GotoScreen(c.on_about ? SCREEN_ABOUT : SCREEN_MAIN);
        Info().extra_unlocked = c.unlock;
        if (c.on_about)
            Use(about, About("WhatsNew"));
        else
            about->ShowWhatsNew();
        ASSERT_TRUE(Mwin()->PopupIsOn());
        const std::string text = WhatsNew();
        EXPECT_EQ(0u, text.find("<1>New in version 6.02\n\n"));
        EXPECT_NE(std::string::npos, text.find(c.unlock ? unlocked : locked));
        EXPECT_EQ(std::string::npos, text.find(c.unlock ? locked : unlocked));
        // The cursor speed setting is off on this system: nothing points at it.
        EXPECT_EQ(std::string::npos, text.find("Cursor Speed")) << text;
        EXPECT_EQ(!c.on_about, EndsWith(text, "reset for this version.\n\n" + note)) << text;
        EXPECT_EQ(c.on_about, EndsWith(text, "reset for this version.\n")) << text;
        // Closing the popup frees the text.
        Mwin()->PopupAnswer(1);
        EXPECT_EQ(nullptr, about->GetWhatsNewText());
    }
}

TEST_F(AboutScreenTest, APlayerOfAnOlderVersionIsShownWhatsNew) {
    strcpy(Info().version_text, "5900");
    game->GoToUsersStartState();
    ASSERT_TRUE(Mwin()->PopupIsOn());
    EXPECT_TRUE(EndsWith(WhatsNew(), "viewed from the About screen.\n"));
    Mwin()->PopupAnswer(1);
}

TEST_F(AboutScreenTest, HomePageAndForumsOpenTheMakersPages) {
    onlinetest::Settings settings({{"WebSiteAddress", std::string(kSite)}});
    const char saved_windowed = eng_main_window_windowed;
    eng_main_window_windowed = 1;
    vtest::FakeOpener opener;
    Mwin()->GotoScreen(SCREEN_ABOUT);
    EXPECT_TRUE(Use(about, About("HomePage")));
    ASSERT_TRUE(opener.WaitForRuns(1));
    EXPECT_TRUE(Use(about, About("Forums")));
    ASSERT_TRUE(opener.WaitForRuns(2));
    eng_main_window_windowed = saved_windowed;
    const std::string site = kSite;
    EXPECT_EQ((std::vector<std::string>{site + "/solitaire", site + "/solitaire/forum"}), opener.Addresses());
    // No question is asked in a window.
    EXPECT_FALSE(Mwin()->PopupIsOn());
}

// The opener's answer is not waited for: while an opener that runs the
// browser in the foreground holds on, the player's Back acts; its answer
// that came later (no browser could open the page) is still told.
TEST_F(AboutScreenTest, ThePlayerGoesOnWhileTheOpenerRuns) {
    onlinetest::Settings settings({{"WebSiteAddress", std::string(kSite)}});
    const char saved_windowed = eng_main_window_windowed;
    eng_main_window_windowed = 1;
    vtest::FakeOpener opener;
    opener.HoldThenExitWith(3);
    Mwin()->GotoScreen(SCREEN_ABOUT);
    EXPECT_TRUE(Use(about, About("HomePage")));
    ASSERT_TRUE(opener.WaitForRuns(1));
    Screens()->Tick();
    EXPECT_TRUE(Use(about, About("Done")));
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_FALSE(Mwin()->PopupIsOn());
    opener.Release();
    ASSERT_TRUE(TickUntil(game.get(), [&] { return Mwin()->PopupIsOn() != 0; }));
    EXPECT_STREQ(kNoBrowser, Mwin()->PopupGetWindow()->GetButtonFromID("MSG")->GetTextP());
    eng_main_window_windowed = saved_windowed;
}

// With the settings the game comes with, the maker's site is a host
// reserved for examples: each page says it is not configured, and no
// browser opens.
TEST_F(AboutScreenTest, HomePageAndForumsSayNotConfiguredWhileTheSiteIsAPlaceholder) {
    vtest::FakeOpener opener;
    Mwin()->GotoScreen(SCREEN_ABOUT);
    for (const char* id : {"HomePage", "Forums"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Use(about, About(id)));
        ASSERT_TRUE(Mwin()->PopupIsOn());
        const std::string said = Mwin()->PopupGetWindow()->GetButtonFromID("MSG")->GetTextP();
        EXPECT_EQ(0u, said.find("Not configured")) << said;
        Mwin()->PopupAnswer(1);
    }
    EXPECT_TRUE(opener.Runs().empty());
    EXPECT_EQ(SCREEN_ABOUT, Mwin()->GetCurrentScreen());
}

// A game started as the program starts it, in a real window that the player
// switches to full screen.
class AboutFullScreenTest : public screentest::ProgramStartTest {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        ASSERT_TRUE(WithWindow());
        ProgramStartTest::SetUp();
    }
    bool UseAbout(const char* id) {
        return Use(SolScreensOf(game.get())->GetControllerAs<AboutCC>(SCREEN_ABOUT), "About", id);
    }
};

TEST_F(AboutFullScreenTest, HomePageAndForumsLeaveFullScreenOpenThePageAndKeepTheGame) {
    onlinetest::Settings settings({{"WebSiteAddress", std::string(kSite)}});
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "About"));
    ASSERT_EQ(SCREEN_ABOUT, game->GetMWin()->GetCurrentScreen());
    const std::string site = kSite;
    for (const char* id : {"HomePage", "Forums"}) {
        SCOPED_TRACE(id);
        // A small full-screen mode keeps the software renderer quick.
        eng_main_window->SetVarsForFullscreenModeToggle(-1, -1, -1, -1, -1, -1, 640, 480, 32, 60);
        ASSERT_EQ(1, eng_main_window->ToggleFullscreenMode());
        ASSERT_EQ(0, eng_main_window_windowed);
        ASSERT_TRUE(UseAbout(id));
        EXPECT_TRUE(opener.WaitForRuns(std::string(id) == "HomePage" ? 1 : 2));
        EXPECT_EQ(1, eng_main_window_windowed) << "the browser shows beside the game's window";
        EXPECT_FALSE(eng_main_program->IsExiting()) << "the game goes on";
        EXPECT_FALSE(game->GetMWin()->PopupIsOn());
        EXPECT_EQ(SCREEN_ABOUT, game->GetMWin()->GetCurrentScreen());
    }
    EXPECT_EQ((std::vector<std::string>{site + "/solitaire", site + "/solitaire/forum"}), Opened());
}

// The main menu's title asks to end the game and go to the maker's site: the
// page is opened first, so an opener that finds no browser (it answers 3)
// is told to the player and the game goes on; a page that opens ends it.
TEST_F(AboutFullScreenTest, TheTitlesGoOnlineEndsTheGameOnlyOnceThePageIsOpen) {
    onlinetest::Settings settings({{"WebSiteAddress", std::string(kSite)}});
    MWin* mwin = game->GetMWin();
    struct Case {
        int opener_answer;
        const char* said;  // null: no message
        bool ends;
    };
    for (const Case& c : {Case{3, kNoBrowser, false}, Case{0, nullptr, true}}) {
        SCOPED_TRACE(c.opener_answer);
        opener.ExitWith(c.opener_answer);
        opener.Clear();
        ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "SolTextPic"));
        ASSERT_TRUE(mwin->PopupIsOn());
        mwin->PopupAnswer(MWIN_POPUP_OK);
        ASSERT_TRUE(opener.WaitForRuns(1));
        EXPECT_EQ((std::vector<std::string>{kSite}), Opened());
        EXPECT_FALSE(eng_main_program->IsExiting()) << "not before the opener's answer";
        EXPECT_TRUE(TickUntil(game.get(), [&] { return mwin->PopupIsOn() || eng_main_program->IsExiting(); }));
        EXPECT_EQ(c.said != nullptr, mwin->PopupIsOn() != 0);
        if (c.said) {
            EXPECT_STREQ(c.said, mwin->PopupGetWindow()->GetButtonFromID("MSG")->GetTextP());
            mwin->PopupAnswer(MWIN_POPUP_OK);
        }
        EXPECT_EQ(c.ends, eng_main_program->IsExiting() != 0);
    }
}

}  // namespace
