// Links (through a fake opener on PATH that records its argument vector and
// answers as told), the go-online question, the clipboard, system helpers
// and the menu-bar stubs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/utsname.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/EngSettings.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "FakeOpener.h"
#include "SoundTestHelpers.h"

using soundtest::LogHas;

namespace {

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugClearLog();
        saved_windowed_ = eng_main_window_windowed;
        eng_main_window_windowed = 1;
    }
    // Every page opened in the test has its answer taken, so that none is
    // left for the next test.
    void TearDown() override {
        for (int i = 0; i < 10000 && Answers() < Spawned().size(); i++) {
            SDL_Delay(1);
            VariousGoOnlineTakeAnswers(nullptr);
        }
        EXPECT_EQ(Spawned().size(), Answers());
        eng_main_window_windowed = saved_windowed_;
    }
    // The openers' answers taken so far, as logged, and the last of them.
    size_t Answers() { return AnswerLines().size(); }
    std::string LastAnswer() { return AnswerLines().empty() ? "" : AnswerLines().back(); }
    std::vector<std::string> AnswerLines() {
        std::vector<std::string> lines;
        for (int i = 0; i < DebugGetNumMessages(); ++i)
            if (const DebugMsg* m = DebugGetMessage(i))
                if (strstr(m->text, "xdg-open ")) lines.push_back(m->text);
        return lines;
    }
    std::vector<std::string> Opened(const std::string& url) { return {"xdg-open", url}; }
    std::vector<std::vector<std::string>> Spawned() { return opener.Runs(); }
    vtest::FakeOpener opener;
    char saved_windowed_ = 1;
};

TEST_F(LinksTest, OnlyWebAddressesAreOpenedAsOneArgument) {
    const std::string url = "https://www.example.org/a page?x=\"1\";rm -rf ~";
    EXPECT_EQ(1, VariousGoOnlineNow(url.c_str()));
    ASSERT_TRUE(opener.WaitForRuns(1));
    ASSERT_EQ(1u, Spawned().size());
    EXPECT_EQ(Opened(url), Spawned()[0]);

    const char* refused[] = {"file:///etc/passwd", "--help", "javascript:alert(1)", "/usr/bin/xterm"};
    for (const char* r : refused) VariousGoOnlineNow(r);
    EXPECT_EQ(1u, Spawned().size());
    EXPECT_TRUE(LogHas("Not a web address"));
    VariousGoOnlineNow("");
    EXPECT_TRUE(LogHas("No url"));
}

// The opener's answer says whether the page opened: ending with 0 it took
// the address; ending otherwise (3: no program can open it) it did not, and
// the status is logged. The answer is not waited for: it is taken on the
// main loop once it came.
TEST_F(LinksTest, TheOpenersAnswerSaysWhetherThePageOpened) {
    const char* url = "https://www.example.org/";
    const struct {
        int status;
        const char* logged;
    } cases[] = {{3, "xdg-open could not open the page [3]"}, {1, "xdg-open could not open the page [1]"},
                 {0, "xdg-open took the page"}};
    for (size_t k = 0; k < 3; k++) {
        SCOPED_TRACE(cases[k].status);
        opener.ExitWith(cases[k].status);
        EXPECT_EQ(1, VariousGoOnlineNow(url));
        for (int i = 0; i < 10000 && Answers() <= k; i++) {
            SDL_Delay(1);
            VariousGoOnlineTakeAnswers(nullptr);
        }
        EXPECT_NE(std::string::npos, LastAnswer().find(cases[k].logged)) << LastAnswer();
    }
    EXPECT_EQ(std::vector<std::vector<std::string>>(3, Opened(url)), Spawned());
}

// An opener that runs the browser in the foreground stays running: the
// call returns while it runs.
TEST_F(LinksTest, AnOpenerThatStaysRunningDoesNotHoldTheCaller) {
    opener.HoldThenExitWith(3);
    EXPECT_EQ(1, VariousGoOnlineNow("https://www.example.org/"));
    ASSERT_TRUE(opener.WaitForRuns(1));
    VariousGoOnlineTakeAnswers(nullptr);
    EXPECT_EQ(0u, Answers());
    opener.Release();
    for (int i = 0; i < 10000 && Answers() == 0; i++) {
        SDL_Delay(1);
        VariousGoOnlineTakeAnswers(nullptr);
    }
    EXPECT_NE(std::string::npos, LastAnswer().find("xdg-open could not open the page [3]")) << LastAnswer();
}

TEST_F(LinksTest, AddressLengthLimit) {
    const std::string base = "http://example.org/";
    const std::string ok = base + std::string(506 - base.size(), 'a');
    const std::string too_long = ok + "a";
    VariousGoOnline(nullptr, nullptr, too_long.c_str(), 0, 0, 0, 0);
    EXPECT_TRUE(LogHas("Path too long"));
    EXPECT_TRUE(Spawned().empty());
    VariousGoOnline(nullptr, nullptr, ok.c_str(), 0, 0, 0, 0);
    ASSERT_TRUE(opener.WaitForRuns(1));
    ASSERT_EQ(1u, Spawned().size());
    EXPECT_EQ(Opened(ok), Spawned()[0]);
}

TEST_F(LinksTest, TheQuestionDependsOnTheModeAndTheAnswer) {
    MWin mwin;
    mwin.Startup();
    const char* url = "https://example.org/scores";
    struct Case {
        char windowed;
        char ask_full, ask_windowed, exit_full, exit_windowed;
        const char* prompt;
        const char* question;  // null: no question, opened at once
        char answer;
        bool opened;
    } cases[] = {
        {1, 1, 0, 0, 0, nullptr, nullptr, 0, true},
        {1, 0, 1, 0, 0, nullptr, "Go Online ?", 1, true},
        {1, 0, 1, 0, 0, "Visit our site?", "Visit our site?", 0, false},
        {0, 1, 0, 1, 1, nullptr, "Exit Program and Go Online ?", 1, true},
        {0, 1, 0, 1, 1, nullptr, "Exit Program and Go Online ?", 0, false},
        // Ending only because of full screen: the page opens beside the game.
        {0, 1, 0, 1, 0, nullptr, "Go Online ?", 1, true},
        {0, 0, 1, 1, 1, nullptr, nullptr, 0, true},  // exit without asking: no program, opened now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question ? c.question : "(no question)");
        const size_t before = Spawned().size();
        eng_main_window_windowed = c.windowed;
        VariousGoOnline(&mwin, c.prompt, url, c.ask_full, c.ask_windowed, c.exit_full, c.exit_windowed);
        EXPECT_EQ(c.question != nullptr, mwin.PopupIsOn() != 0);
        if (c.question) {
            MWinWindow* popup = mwin.PopupGetWindow();
            ASSERT_NE(popup, nullptr);
            EXPECT_STREQ(c.question, popup->GetButtonFromID("MSG")->GetTextP());
            EXPECT_FALSE(popup->HasTitleBar());
            EXPECT_EQ(before, Spawned().size());
            // Return presses OK, Escape presses Cancel; the press runs on the next tick.
            mwin.ProcessInput(ENG_INPUT_KEY_DOWN, c.answer ? 13 : 27, 0);
            mwin.Tick2();
            EXPECT_FALSE(mwin.PopupIsOn());
        }
        if (c.opened) {
            EXPECT_TRUE(opener.WaitForRuns(before + 1));
        }
        EXPECT_EQ(before + (c.opened ? 1u : 0u), Spawned().size());
    }
}

TEST_F(LinksTest, TheMakersSiteComesFromTheSettings) {
    vtest::TempDir dir;
    vtest::WriteFile(dir.File("Settings.txt"), "WebSiteAddress: https://www.brackwen.net\n");
    ASSERT_EQ(1, EngSettingsLoad(dir.File("Settings.txt").c_str()));
    VariousGoOnlineToBrackwen(nullptr, nullptr, "games", 0, 0, 0, 0);
    ASSERT_TRUE(opener.WaitForRuns(1));
    VariousGoOnlineToBrackwen(nullptr, nullptr, nullptr, 0, 0, 0, 0);
    EngSettingsClear();
    ASSERT_TRUE(opener.WaitForRuns(2));
    ASSERT_EQ(2u, Spawned().size());
    EXPECT_EQ(Opened("https://www.brackwen.net/games"), Spawned()[0]);
    EXPECT_EQ(Opened("https://www.brackwen.net"), Spawned()[1]);
}

// An address is configured when it names a real host: the hosts reserved
// for examples, which the source's own settings use, leave the service
// unconfigured, as do a missing setting and a value that is no address.
TEST(SettingsAddress, OnlyARealHostIsConfigured) {
    const struct {
        const char* value;
        char configured;
    } cases[] = {
        {"https://www.brackwen.example", 0},
        {"https://www.brackwen.example/", 0},
        {"ftp://kestrel@ftp.brackwen.EXAMPLE./home/", 0},
        {"http://example.com", 0},
        {"https://www.example.org:8443/x", 0},
        {"https://games.example.net", 0},
        {"http://server.invalid", 0},
        {"https://", 0},
        {"www.brackwen.net", 0},
        {"", 0},
        {"https://www.brackwen.net", 1},
        {"http://127.0.0.1:8080", 1},
        {"http://[::1]:8080/cgi-bin", 1},
        {"https://example.com.brackwen.net", 1},
        {"https://myexample.com", 1},
    };
    vtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        vtest::WriteFile(dir.File("Settings.txt"), std::string("ServerAddress: ") + c.value + "\n");
        ASSERT_EQ(1, EngSettingsLoad(dir.File("Settings.txt").c_str()));
        EXPECT_EQ(c.configured, EngSettingsAddressConfigured("ServerAddress"));
    }
    DebugClearLog();
    EXPECT_EQ(0, EngSettingsAddressConfigured("WebSiteAddress"));
    EXPECT_FALSE(LogHas("WebSiteAddress")) << "a missing address is not an error";
    EngSettingsClear();
}

TEST(Clipboard, RoundTripAndSizeLimits) {
    VTEST_REQUIRE_DISPLAY();
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    DebugClearLog();
    const char* text = "Caf\xe9 au lait";  // Latin-1, 12 characters
    ASSERT_EQ(1, VariousCopyClipboardFromString(text));
    char buffer[64];
    ASSERT_EQ(1, VariousPasteClipboardToString(buffer, sizeof(buffer)));
    EXPECT_STREQ(text, buffer);
    // The text must fit in size - 2 characters.
    EXPECT_EQ(0, VariousPasteClipboardToString(buffer, 13));
    EXPECT_EQ(1, VariousPasteClipboardToString(buffer, 14));
    EXPECT_EQ(0, VariousCopyClipboardFromString(""));
    EXPECT_EQ(0, VariousCopyClipboardFromString(nullptr));
    EXPECT_EQ(0, VariousPasteClipboardToString(buffer, 1));
    EXPECT_TRUE(LogHas("Invalid parameters"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SystemHelpers, CharacterTest) {
    struct Case {
        char ch, blank, dot, comma, dash, expected;
    } cases[] = {
        {'a', 0, 0, 0, 0, 1}, {'Z', 0, 0, 0, 0, 1}, {'7', 0, 0, 0, 0, 1}, {' ', 0, 0, 0, 0, 0},
        {' ', 1, 0, 0, 0, 1}, {'.', 0, 1, 0, 0, 1}, {',', 0, 0, 1, 0, 1}, {'-', 0, 0, 0, 1, 1},
        {'-', 1, 1, 1, 0, 0}, {'_', 1, 1, 1, 1, 0}, {'\xe9', 1, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, EngMiscIsCharAlphaNumeric(c.ch, c.blank, c.dot, c.comma, c.dash)) << c.ch;
    }
}

TEST(SystemHelpers, VersionLogAndDiagnostics) {
    struct utsname info;
    ASSERT_EQ(0, uname(&info));
    int major = 0, minor = 0;
    ASSERT_GE(sscanf(info.release, "%d.%d", &major, &minor), 2);
    const long v = EngMiscGetOsxVersion_LNX();
    EXPECT_EQ(major % 10, (v >> 8) & 0xF);
    EXPECT_EQ(minor > 9 ? 9 : minor, (v >> 4) & 0xF);
    EXPECT_EQ(v, EngUtilsGetOsxVersion_LNX());

    DebugClearLog();
    CommonAddResolutionToLogfile(0);
    EXPECT_TRUE(LogHas(std::string(68, '-')));
    EXPECT_TRUE(LogHas("RESOLUTION1: [Windowed: "));

    // The test's own process is found by its command name.
    std::string self = vtest::ReadFile("/proc/self/comm");
    while (!self.empty() && self.back() == '\n') self.pop_back();
    DebugClearLog();
    EngMiscShowFrameRatePeriodically_LNX(self.c_str());
    EXPECT_TRUE(LogHas("CPU: ")) << self;
    DebugClearLog();
    EngMiscShowFrameRatePeriodically_LNX(self.c_str());  // within 2 s: nothing
    EXPECT_EQ(0, DebugGetNumMessages());
}

TEST(MenuBar, EveryQueryAnswersZero) {
    EngMenuNew();
    EngMenuTurnOn();
    EXPECT_EQ(0, EngMenuIsOn());
    EXPECT_EQ(0, EngMenuIsEnabled());
    EXPECT_EQ(0, EngMenuGetMenuBarHeight());
    EXPECT_EQ(0, EngMenuGetMenuBarScreenHeight());
    EXPECT_EQ(0, EngMenuMouseMove(10, 10));
    EXPECT_EQ(0, EngMenuMousePress(1, 1));
    EXPECT_EQ(0, EngMenuGetNumCols());
    EngMenuExit();
}

}  // namespace
