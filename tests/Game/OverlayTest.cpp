// The overlay: the menu button's hover and auto-hide, the battery's reading
// from a power-supply folder and when its indicator shows, and the wall
// clock's text.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>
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
#include "GameTestSupport.h"
#include "ProgramStart.h"
#include "PlayingFixture.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

TEST(OverlayClock, TwelveHourDial) {
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {{0, 5, "0:05"}, {13, 5, "1:05"}, {12, 30, "12:30"}, {23, 59, "11:59"}, {9, 0, "9:00"}};
    for (const Case& c : cases) {
        char text[MISC_CLOCK_TEXT_SIZE];
        Misc::FormatClock(c.hour, c.minute, text, sizeof(text));
        EXPECT_STREQ(c.text, text) << c.hour << ":" << c.minute;
    }
}

TEST(BatteryIndicatorTable, ByOptionPowerSourceAndLevel) {
    const int flash = 15;
    struct Case {
        int option;
        int present, on_battery, level;
        BatteryIndicator shown;
    } cases[] = {
        // No battery: never, whatever the option.
        {0, 0, 0, 100, BATTERY_HIDDEN}, {3, 0, 0, 100, BATTERY_HIDDEN},
        // Option 1 on battery: 51 % nothing, 50 % steady, the flash level flashing.
        {1, 1, 1, 51, BATTERY_HIDDEN}, {1, 1, 1, 50, BATTERY_STEADY}, {1, 1, 1, 15, BATTERY_FLASHING},
        {1, 1, 1, 16, BATTERY_STEADY}, {1, 1, 1, -1, BATTERY_STEADY},
        {2, 1, 1, 26, BATTERY_HIDDEN}, {2, 1, 1, 25, BATTERY_STEADY}, {2, 1, 1, -1, BATTERY_STEADY},
        {0, 1, 1, 90, BATTERY_STEADY}, {0, 1, 1, 0, BATTERY_FLASHING},
        {4, 1, 1, 40, BATTERY_HIDDEN}, {4, 1, 1, 10, BATTERY_FLASHING},
        // On mains power only option 3 shows, steadily even when low.
        {0, 1, 0, 10, BATTERY_HIDDEN}, {1, 1, 0, 10, BATTERY_HIDDEN}, {4, 1, 0, 10, BATTERY_HIDDEN},
        {3, 1, 0, 10, BATTERY_STEADY}, {3, 1, 1, 10, BATTERY_FLASHING}, {3, 1, 1, -1, BATTERY_STEADY},
        {5, 1, 1, 5, BATTERY_HIDDEN},
    };
    for (const Case& c : cases) {
        BatteryDetails d = {};
        d.present = (EngUInt8)c.present;
        d.on_battery = (EngUInt8)c.on_battery;
        d.level = c.level;
        EXPECT_EQ(c.shown, BatteryIndicatorFor(c.option, d, flash))
            << "option " << c.option << " battery " << c.present << c.on_battery << " level " << c.level;
    }
}

// A power-supply folder: sub-folder name to its files.
using Supplies = std::map<std::string, std::map<std::string, std::string>>;

class BatterySysfsTest : public ::testing::Test {
protected:
    BatteryDetails Read(const Supplies& supplies) {
        for (const auto& s : supplies) {
            const std::string dir = root.File(s.first);
            mkdir(dir.c_str(), 0755);
            for (const auto& f : s.second) EXPECT_TRUE(vtest::WriteFile(dir + "/" + f.first, f.second + "\n"));
        }
        BatteryDetails d;
        found = BatteryGetDetails_LNX(root.Path().c_str(), &d);
        return d;
    }
    vtest::TempDir root;
    char found = 0;
};

TEST_F(BatterySysfsTest, ALaptopOnItsBattery) {
    BatteryDetails d = Read({{"AC", {{"type", "Mains"}, {"online", "0"}}},
                             {"BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"present", "1"},
                                       {"energy_full", "48000000"}, {"energy_now", "12240000"}}}});
    EXPECT_EQ(1, found);
    EXPECT_EQ(1, d.present);
    EXPECT_EQ(1, d.on_battery);
    EXPECT_EQ(0, d.charging);
    EXPECT_EQ(26, d.level);  // 25.5 % rounds up
    EXPECT_EQ(48000, d.max_capacity);
    EXPECT_EQ(12240, d.current_capacity);
}

TEST_F(BatterySysfsTest, ChargingOnMains) {
    BatteryDetails d = Read({{"ADP1", {{"type", "Mains"}, {"online", "1"}}},
                             {"BAT1", {{"type", "Battery"}, {"status", "Charging"},
                                       {"charge_full", "5000000"}, {"charge_now", "5100000"}}}});
    EXPECT_EQ(1, d.present);
    EXPECT_EQ(0, d.on_battery);
    EXPECT_EQ(1, d.charging);
    EXPECT_EQ(100, d.level);  // a charge above the full mark is clamped
}

TEST_F(BatterySysfsTest, PercentOnlyAndUnreadableValues) {
    // Only a percentage: out of 100. No status: counted as charging.
    BatteryDetails d = Read({{"BAT0", {{"type", "Battery"}, {"capacity", "42"}}}});
    EXPECT_EQ(1, d.present);
    EXPECT_EQ(42, d.level);
    EXPECT_EQ(1, d.charging);
    EXPECT_EQ(0, d.on_battery);
}

TEST_F(BatterySysfsTest, AFullMarkOfZeroLeavesTheLevelUnknown) {
    BatteryDetails d = Read({{"BAT0", {{"type", "Battery"}, {"status", "Discharging"},
                                       {"energy_full", "0"}, {"energy_now", "1000"}}}});
    EXPECT_EQ(1, d.present);
    EXPECT_EQ(-1, d.level);
}

TEST_F(BatterySysfsTest, NoBatteryGivesAHundredAndNoIndicator) {
    const Supplies cases[] = {
        {},                                                                          // empty folder
        {{"AC", {{"type", "Mains"}, {"online", "1"}}}},                              // a desktop
        {{"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "80"}}}},     // an empty bay
        {{"hid-mouse", {{"type", "Battery"}, {"present", "0"}}}, {"junk", {}}},
    };
    for (const Supplies& s : cases) {
        BatteryDetails d = Read(s);
        EXPECT_EQ(0, found);
        EXPECT_EQ(0, d.present);
        EXPECT_EQ(100, d.level);
        EXPECT_EQ(BATTERY_HIDDEN, BatteryIndicatorFor(BATTERY_SHOW_ALWAYS, d, 15));
    }
    BatteryDetails d;
    EXPECT_EQ(0, BatteryGetDetails_LNX(root.File("missing").c_str(), &d));
    EXPECT_EQ(100, d.level);
}

TEST(BatteryPicture, NamesAreCheckedBeforeUse) {
    vtest::LogCapture log;
    EXPECT_EQ(0, BatterySetTextureFilename(""));
    EXPECT_EQ(0, BatterySetTextureFilename(std::string(511, 'a').c_str()));
    EXPECT_TRUE(log.Contains("Filename too long"));
    EXPECT_EQ(0, BatterySetTextureFilename("/nonexistent/Battery.tga"));
    EXPECT_TRUE(log.Contains("File </nonexistent/Battery.tga> does not exist"));
}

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
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table);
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
