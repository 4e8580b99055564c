// The players' start screen and the main menu drawn through a real OpenGL
// device: the splash over the start screen until a choice ends it, the
// title picture in the game's font on the start screen and the main menu,
// the main menu's "New" badge on the buttons whose marks ask for it, and the
// progress of a player's load on the start screen, and the start screen's
// title and splash after the window is resized.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngPicture.h"
#include "GLTestWindow.h"
#include "Game/Game.h"
#include "Game/GameTestSupport.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Game/Splash.h"
#include "Game/UserClass.h"
#include "Game/Country.h"
#include "Screens/CountryFlags.h"
#include "Screens/MainCC.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"
#include "Screens/UserNewCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersCC.h"
#include "FakeFunctionClock.h"
#include "ProgramStart.h"

namespace {

const int kPlayerScreensW = 640, kPlayerScreensH = 480;

struct Box {
    int x, y, w, h;
};

class PlayerScreensDrawTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        gl = std::make_unique<vtest::GLTestWindow>(kPlayerScreensW, kPlayerScreensH);
        ASSERT_TRUE(gl->Ok());
        ProgramSetupModules();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        game->InitVars();
        ASSERT_EQ(1, game->CreateGraphics());
    }
    void TearDown() override {
        if (game) game->DestroyGraphics();
        game.reset();
        SplashExit();
        SplashDestroyGraphics();
        ModulesSetup(nullptr, nullptr);
        EngPicture_SetTextureFileOverwriteCB(nullptr);
        gl.reset();
        GameFixture::TearDown();
    }
    std::vector<vtest::Rgba> Frame() {
        game->Render();
        std::vector<vtest::Rgba> px = gl->ReadPixels(0, 0, kPlayerScreensW, kPlayerScreensH);
        gl->Device()->SwapBuffers();
        return px;
    }
    // Pixels of the box that pass the test.
    template <typename Test>
    static int Count(const std::vector<vtest::Rgba>& f, Box b, Test test) {
        int n = 0;
        for (int y = b.y; y < b.y + b.h; y++)
            for (int x = b.x; x < b.x + b.w; x++) n += test(f[(size_t)y * kPlayerScreensW + x]) ? 1 : 0;
        return n;
    }
    static bool Green(vtest::Rgba p) { return p.g > 40 && p.g > p.r + 20 && p.g > p.b + 10; }
    static bool Gold(vtest::Rgba p) { return p.r > 170 && p.g > 110 && p.b < p.g - 40; }
    static bool Red(vtest::Rgba p) { return p.r > 110 && p.r > p.g + 60 && p.r > p.b + 60; }
    UsersCC* Start() { return SolScreensOf(game.get())->GetUserScreens()->GetUsersCC(); }
    void Click(MWinButton* b) {
        Dimension a;
        b->GetArea(&a, 0);
        MWin* mwin = game->GetMWin();
        mwin->ProcessInput(ENG_INPUT_MOUSE_MOVE, (int)(a.x + a.w / 2), (int)(a.y + a.h / 2));
        mwin->ProcessInput(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        mwin->ProcessInput(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        game->Tick();
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
};

// The splash lies at (210, 110) 220 x 240, widened to (200, 110) 240 x 240
// to keep its shape in a 4 : 3 window: a strip of its green panel inside the
// frame and the ring, left of the card fan.
const Box kSplashPanel = {220, 200, 16, 60};
const Box kTitle = {170, 10, 300, 90};

TEST_F(PlayerScreensDrawTest, TheSplashAndTheTitleShowOnTheStartScreenUntilNewEndsTheSplash) {
    ASSERT_EQ(1, game->Post3dInit());
    ASSERT_EQ(SCREEN_USERS, game->GetMWin()->GetCurrentScreen());
    ASSERT_TRUE(SplashIsOn());
    for (int i = 0; i < 3; i++) game->Tick();
    EXPECT_TRUE(SplashIsOn()) << "the splash holds until something ends it";
    const std::vector<vtest::Rgba> shown = Frame();
    EXPECT_GT(Count(shown, kSplashPanel, Green), kSplashPanel.w * kSplashPanel.h * 3 / 4);
    EXPECT_GT(Count(shown, kTitle, Gold), 2000) << "the title's letters";

    Click(Start()->new_button);
    ASSERT_EQ(SCREEN_USER_NEW, game->GetMWin()->GetCurrentScreen());
    EXPECT_FALSE(SplashIsOn());
    // Back on the start screen the splash plays again.
    game->GetMWin()->GotoScreen(SCREEN_USERS);
    EXPECT_TRUE(SplashIsOn());
}

TEST_F(PlayerScreensDrawTest, TheNewBadgeShowsOnlyOnMarkedButtons) {
    ASSERT_EQ(1, game->Post3dInit());
    ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
    ASSERT_EQ(SCREEN_MAIN, game->GetMWin()->GetCurrentScreen());
    MainCC* menu = SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN);
    ASSERT_NE(nullptr, menu);
    // A new player's marks show no badge, and the picture is not loaded.
    MWinButton* marked[4];
    EXPECT_EQ(0, menu->GetBadgeButtons(marked, 4));
    EXPECT_EQ(0, menu->GetNewPicture()->GetNumLayers());
    // The badge's place over the top right corner of "Tips" (203, 447, 44, 27).
    const Box tips_badge = {221, 436, 38, 10};
    const std::vector<vtest::Rgba> plain = Frame();
    EXPECT_LT(Count(plain, tips_badge, Red), 10);
    // The title control shows the game's title or the maker's logo, both gold.
    EXPECT_GT(Count(plain, Box{10, 4, 190, 46}, Gold), 150);

    game->GetUser()->info.new_marks[1] = -1;  // Tips
    game->GetMWin()->GotoScreen(SCREEN_HELP);
    game->GetMWin()->GotoScreen(SCREEN_MAIN);
    ASSERT_EQ(1, menu->GetBadgeButtons(marked, 4));
    EXPECT_STREQ("Tips", marked[0]->GetID());
    EXPECT_TRUE(menu->GetNewPicture()->HasGraphics());
    const std::vector<vtest::Rgba> badge = Frame();
    EXPECT_GT(Count(badge, tips_badge, Red), 60);

    menu->DestroyGraphics();
    EXPECT_FALSE(menu->GetNewPicture()->HasGraphics());
    EXPECT_LT(Count(Frame(), tips_badge, Red), 10);
}

// What the start screen's loading label shows each time the load reads the
// engine's clock (once a step, before the step's frame).
struct LabelSeen {
    bool shown;
    std::string text;
};
std::vector<LabelSeen>& Seen() {
    static std::vector<LabelSeen> seen;
    return seen;
}
UsersCC* watched_start = nullptr;
double WatchingClock(void*) {
    static double now = 0;
    MWinButton* label = watched_start ? watched_start->load_progress : nullptr;
    if (label) Seen().push_back({label->IsShown() != 0, label->GetTextP() ? label->GetTextP() : ""});
    return now += 0.04;
}

TEST_F(PlayerScreensDrawTest, ContinueShowsTheLoadProgressFromOneToAHundredPercent) {
    ASSERT_TRUE(EngLanguagesInit((vtest::ResourcesDir() + "/languages").c_str(), "English"));
    ASSERT_EQ(1, game->Post3dInit());
    ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
    SolScreensOf(game.get())->GetControllerAs<MainCC>(SCREEN_MAIN)->PlayerChangeCB();
    ASSERT_EQ(SCREEN_USERS, game->GetMWin()->GetCurrentScreen());
    EXPECT_FALSE(Start()->load_progress->IsShown());

    Seen().clear();
    watched_start = Start();
    vtest::UseFakeClock(WatchingClock, nullptr, nullptr);
    Click(Start()->cont);
    EngMainSetClock(nullptr);
    watched_start = nullptr;
    EngLanguagesExit();
    ASSERT_TRUE(game->GetUser()->IsLoaded());

    // Shown from the first step on: 1 % after the first step, then frames no
    // more often than every 0.1 s (about every third step on this clock), and
    // 100 % at the last.
    std::vector<std::string> texts;
    for (const LabelSeen& s : Seen()) {
        EXPECT_TRUE(s.shown);
        if (texts.empty() || texts.back() != s.text) texts.push_back(s.text);
    }
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ("Loading Ann: 1%", texts[1]);
    EXPECT_EQ("Loading Ann: 100%", texts.back());
    EXPECT_GT(texts.size(), 20u);
    EXPECT_LT(texts.size(), 40u);
}

// A new window size makes the device again, as the program does it: the
// device's objects go with the game's graphics and come back with them, and
// the screens are told of the new size. The start screen's title and splash
// show in the frame drawn next, with no input to start the screen again.
TEST_F(PlayerScreensDrawTest, TheStartScreensTitleAndSplashShowAgainAfterTheWindowIsResized) {
    ASSERT_EQ(1, game->Post3dInit());
    ASSERT_EQ(SCREEN_USERS, game->GetMWin()->GetCurrentScreen());
    game->Tick();
    std::vector<vtest::Rgba> f = Frame();
    ASSERT_GT(Count(f, kTitle, Gold), 2000);
    ASSERT_GT(Count(f, kSplashPanel, Green), kSplashPanel.w * kSplashPanel.h * 3 / 4);

    gl->OnDestroyGraphics([this] { game->DestroyGraphics(); });
    gl->OnCreateGraphics([this] { game->CreateGraphics(); });
    eng_main_window->WindowResized(kPlayerScreensW, kPlayerScreensH);
    game->PostResolutionChangeCB();
    gl->OnDestroyGraphics(nullptr);
    gl->OnCreateGraphics(nullptr);
    game->Tick();
    f = Frame();
    EXPECT_GT(Count(f, kTitle, Gold), 2000) << "the title's letters";
    EXPECT_GT(Count(f, kSplashPanel, Green), kSplashPanel.w * kSplashPanel.h * 3 / 4) << "the splash";
}

// The new player's country button draws the chosen country's flag at its
// right: the longest names end in "..." clear of it, a short one shows whole.
TEST_F(PlayerScreensDrawTest, TheChosenCountrysNameKeepsClearOfItsFlag) {
    ASSERT_EQ(1, game->Post3dInit());
    float flag_w = 0, height_change = 0, gap = 0;
    CountryGetFlagSizesForDrawingOnButtons(&flag_w, &height_change, &gap);
    struct Case {
        const char* country;
        bool whole;
    };
    for (const Case& c : {Case{"Korea, Democratic People's Republic of", false},
                          Case{"Congo, The Democratic Republic of The", false}, Case{"Wales", true}}) {
        snprintf(country_name_selected, sizeof(country_name_selected), "%s", c.country);
        game->GetMWin()->GotoScreen(SCREEN_USER_NEW);
        game->Tick();
        MWinButton* b = SolScreensOf(game.get())->GetUserScreens()->GetUserNewCC()->country;
        Dimension a;
        b->GetArea(&a, 0);
        const std::string shown = b->GetTextP();
        EXPECT_EQ(c.whole, shown == c.country) << shown;
        if (!c.whole) { EXPECT_EQ("...", shown.substr(shown.size() - 3)) << shown; }
        // Centred, the text's right end stays left of the flag and its gap.
        EXPECT_LE(b->GetTextWidth(), a.w - 2 * b->GetTextMargin() - 2 * (flag_w + gap)) << shown;
        game->GetMWin()->GotoScreen(SCREEN_USERS);
    }
    country_name_selected[0] = 0;
}

}  // namespace
