// The overlay in play: the menu button's hover and auto-hide, and the
// battery picture and the menu button drawn into a real window.
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Game/Battery.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/UserClass.h"
#include "GLTestWindow.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "PlayingFixture.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

class MenuButtonTest : public gametest::PlayingFixture {
protected:
    void SetUp() override {
        PlayingFixture::SetUp();
        saved_time = eng_main_current_time;
        saved_frame = eng_main_frames_per_second;
        misc = game->GetMisc();
        eng_main_current_time = 100.0;
        eng_main_frames_per_second = 0.1f;
    }
    void TearDown() override {
        eng_main_current_time = saved_time;
        eng_main_frames_per_second = saved_frame;
        PlayingFixture::TearDown();
    }
    // Ticks the overlay with the toolkit off until the given time.
    void TickUntil(double t) {
        while (eng_main_current_time < t - 1e-9) {
            eng_main_current_time += eng_main_frames_per_second;
            misc->Tick(game->GetMWin()->IsOn());
        }
    }
    // The pointer at virtual (x, y), as the hub's move handling sees it.
    void PointerAt(float x, float y) {
        float px = 0, py = 0;
        EngWindowVirtualToPixels(x, y, &px, &py);
        game->InputCB(ENG_INPUT_MOUSE_MOVE, (EngInputParm1)px, (EngInputParm2)py);
    }

    Misc* misc = nullptr;
    double saved_time = 0;
    float saved_frame = 0;
};

TEST_F(MenuButtonTest, HoveringAShortWhileShowsTheButtonButOpensNothing) {
    for (int auto_hide = 0; auto_hide <= 1; auto_hide++) {
        game->GetUser()->info.menu_auto_hide = (EngUInt8)auto_hide;
        PointerAt(620, 10);
        TickUntil(eng_main_current_time + 0.4);
        EXPECT_EQ(1, misc->IsMenuButtonOn());
        EXPECT_GT(misc->GetMenuButtonAlpha(), 0.7f);
        EXPECT_EQ(1, misc->IsMenuButtonChanging()) << "a hover waits to open the bar";
        PointerAt(300, 300);
        TickUntil(eng_main_current_time + 1.0);
        EXPECT_EQ(0, game->GetMWin()->IsOn()) << "auto-hide " << auto_hide;
    }
}

TEST_F(MenuButtonTest, RestingOnTheButtonOpensTheInGameBar) {
    PointerAt(600, 12);
    TickUntil(eng_main_current_time + 0.6);
    EXPECT_EQ(1, game->GetMWin()->IsOn());
}

TEST_F(MenuButtonTest, AutoHideDecidesWhetherTheButtonStays) {
    game->GetUser()->info.menu_auto_hide = 0;
    misc->TurnOnMenuButton(1);
    TickUntil(eng_main_current_time + 3.0);
    EXPECT_EQ(1, misc->IsMenuButtonOn());
    EXPECT_FLOAT_EQ(1.0f, misc->GetMenuButtonAlpha());
    EXPECT_EQ(0, misc->IsMenuButtonChanging()) << "a button that stays needs no more ticks";

    game->GetUser()->info.menu_auto_hide = 1;
    misc->TurnOnMenuButton(1);
    TickUntil(eng_main_current_time + 0.9);
    EXPECT_EQ(1, misc->IsMenuButtonOn());
    EXPECT_EQ(1, misc->IsMenuButtonChanging()) << "it has yet to hide";
    TickUntil(eng_main_current_time + 0.3);
    EXPECT_EQ(0, misc->IsMenuButtonOn());
    EXPECT_EQ(1, misc->IsMenuButtonChanging()) << "it has yet to fade out";
    // Then it fades out.
    TickUntil(eng_main_current_time + 4.0);
    EXPECT_FLOAT_EQ(0.0f, misc->GetMenuButtonAlpha());
    EXPECT_EQ(0, misc->IsMenuButtonChanging());
}

// The overlay drawn into a real window: the battery picture's parts from
// the atlas at the level, and the menu button's label.
class OverlayDrawTest : public GameFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        GameFixture::SetUp();
        saved_details = battery_details;
        saved_settings = battery_render_settings;
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartNewPlayersGame(game.get(), true, "Ann", "France"));
        ASSERT_EQ(1, BatterySetTextureFilename("Battery.tga"));
        ASSERT_EQ(1, BatteryCreateGraphics());
        UserInfo& info = game->GetUser()->info;
        // The play time alone at the bottom left: the top strip holds only
        // the battery and the menu button.
        info.show_time = 1;
        info.show_score = info.show_clock = 0;
        info.battery_display = BATTERY_SHOW_ALWAYS;
        info.battery_flash_level = 5;
        info.battery_opacity = 100;
        info.panel_level = 1.0f;
        BatterySetPosition(1, 100);  // horizontal, top middle: (300, 2) 40 x 14
        battery_details = BatteryDetails{1, 0, 1, 100, 0, 0, 100, 100};
    }
    void TearDown() override {
        if (game) game->DestroyGraphics();
        game.reset();
        BatteryDestroyGraphics();
        EngLanguagesExit();
        gl.reset();
        battery_details = saved_details;
        battery_render_settings = saved_settings;
        GameFixture::TearDown();
    }
    // Draws the overlay over a blue frame and reads the strip at the top.
    std::vector<vtest::Rgba> DrawTopStrip(int level) {
        battery_details.level = level;
        gl->BeginFrame(0, 0, 1);
        game->GetMisc()->RenderScoreAndTime();
        std::vector<vtest::Rgba> strip = gl->ReadPixels(0, 0, 640, 20);
        gl->EndFrame();
        return strip;
    }
    static bool Green(const vtest::Rgba& p) { return p.g > 120 && p.r < 100 && p.b < 100; }
    static bool Edge(const vtest::Rgba& p) { return p.r > 180 && p.g > 180; }

    std::unique_ptr<vtest::GLTestWindow> gl;
    std::unique_ptr<Game> game;
    BatteryDetails saved_details;
    BatteryRenderSettings saved_settings;
};

TEST_F(OverlayDrawTest, TheBatteryFillsToItsLevel) {
    std::vector<vtest::Rgba> full = DrawTopStrip(100), low = DrawTopStrip(10);
    auto at = [](const std::vector<vtest::Rgba>& s, int x, int y) { return s[(size_t)y * 640 + (size_t)x]; };
    // Full: green across the body; the tip at the right end is the edge's colour.
    EXPECT_TRUE(Green(at(full, 310, 9)));
    EXPECT_TRUE(Green(at(full, 334, 9)));
    EXPECT_TRUE(Edge(at(full, 338, 9)));
    // A tenth: green only at the left end, the rest of the body empty (dark
    // over the blue), its top edge drawn.
    EXPECT_TRUE(Green(at(low, 302, 9)));
    EXPECT_FALSE(Green(at(low, 320, 9)));
    EXPECT_LT(at(low, 320, 9).b, 200);
    EXPECT_TRUE(Edge(at(low, 320, 2)));
    // Nothing beside the picture.
    EXPECT_EQ(255, at(low, 290, 9).b);
    EXPECT_EQ(255, at(low, 350, 9).b);
}

// The battery is drawn within the panels' 2-D drawing: the play time's text
// after it is drawn as it is without the battery, and nothing is logged.
TEST_F(OverlayDrawTest, TheBatteryLeavesThePanelsAsTheyAreWithoutIt) {
    auto frame = [&](EngUInt8 display) {
        game->GetUser()->info.battery_display = display;
        gl->BeginFrame(0, 0, 1);
        game->GetMisc()->RenderScoreAndTime();
        std::vector<vtest::Rgba> all = gl->ReadPixels(0, 0, 640, 480);
        gl->EndFrame();
        return all;
    };
    const std::vector<vtest::Rgba> with = frame(BATTERY_SHOW_ALWAYS), without = frame(BATTERY_SHOW_NEVER);
    ASSERT_EQ(with.size(), without.size());
    int battery = 0, elsewhere = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const vtest::Rgba &a = with[(size_t)y * 640 + (size_t)x], &b = without[(size_t)y * 640 + (size_t)x];
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            (y < 20 && x >= 290 && x < 350 ? battery : elsewhere)++;
        }
    EXPECT_GT(battery, 100);
    EXPECT_EQ(0, elsewhere);
    EXPECT_FALSE(vtest::LogCapture::Contains("Already prepared"));
    EXPECT_FALSE(vtest::LogCapture::Contains("Not prepared"));
}

TEST_F(OverlayDrawTest, TheMenuButtonShowsItsLabelOnlyWhileOn) {
    game->GetUser()->info.battery_display = BATTERY_SHOW_NEVER;
    // The deal shows the button; hidden by the player's choice, it fades out.
    game->GetUser()->info.menu_auto_hide = 1;
    game->GetMisc()->TurnOffMenuButton();
    for (int i = 0; i < 70 * 10 && game->GetMisc()->IsMenuButtonChanging(); i++) {
        eng_main_current_time += 1.0 / 70;
        eng_main_frames_per_second = 1.0f / 70;
        game->Tick();
    }
    auto label_pixels = [&] {
        std::vector<vtest::Rgba> strip = DrawTopStrip(100);
        int n = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 580; x < 640; x++) {
                const vtest::Rgba& p = strip[(size_t)y * 640 + (size_t)x];
                n += p.r > 60 && p.r > p.b;
            }
        return n;
    };
    EXPECT_EQ(0, label_pixels());
    game->GetMisc()->TurnOnMenuButton(1);
    EXPECT_GT(label_pixels(), 20);
}

}  // namespace
