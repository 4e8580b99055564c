// The overlay's parts that need no game: the battery's reading from a
// power-supply folder, when its indicator shows and its picture's name, and
// the wall clock's text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "Game/Battery.h"
#include "Game/Misc.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace {

// The hour wraps at 13, not at 12: 13:05 reads 1:05 while 12:30 stays 12:30. Midnight keeps its 0
// instead of becoming 12, and only the minutes are padded to two digits.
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

// Each row gives the option, the battery's state and the expected indicator. Options 1 and 2 start
// to show at 50 and 25 percent, both inclusive, and option 4 stays hidden at 40 but flashes at 10.
// An option outside the known ones, such as 5, shows nothing even at 5 percent. A level of -1
// means unknown and must be steady: compared as a plain number it would fall below the flash
// level.
TEST(BatteryIndicatorTable, ByOptionPowerSourceAndLevel) {
    // The flash level itself counts as low: 15 flashes, 16 is steady.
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
        // A failure prints the present and on-battery flags as two adjoining digits, so 10 is a
        // battery present on mains power.
        EXPECT_EQ(c.shown, BatteryIndicatorFor(c.option, d, flash))
            << "option " << c.option << " battery " << c.present << c.on_battery << " level " << c.level;
    }
}

// A power-supply folder: sub-folder name to its files.
using Supplies = std::map<std::string, std::map<std::string, std::string>>;

// Each test gets its own temporary folder, which stands in for the system's power-supply folder.
// Read fills it, runs the reader on it and leaves the return value in found.
class BatterySysfsTest : public ::testing::Test {
protected:
    BatteryDetails Read(const Supplies& supplies) {
        for (const auto& s : supplies) {
            const std::string dir = root.File(s.first);
            mkdir(dir.c_str(), 0755);
            // The kernel ends such values with a newline, so the reader has to cope with one here
            // too.
            for (const auto& f : s.second) EXPECT_TRUE(vtest::WriteFile(dir + "/" + f.first, f.second + "\n"));
        }
        // No initial values are given, so the fields the tests compare must be filled by the
        // reader, also when it returns 0.
        BatteryDetails d;
        found = BatteryGetDetails_LNX(root.Path().c_str(), &d);
        return d;
    }
    vtest::TempDir root;
    char found = 0;
};

// 12240000 of 48000000 is 25.5 percent. The capacities come back divided by 1000.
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

// This battery reports charge_ files instead of energy_ ones and has no present file, which still
// counts as present. 5100000 of 5000000 would be 102 percent.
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

// A full mark of 0 cannot be divided by, so the level becomes -1 while the battery still counts as
// present.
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
        // The cases share one folder, so earlier supplies remain: the empty bay is read with the
        // desktop's AC beside it. A case with a real battery would spoil those after it.
        BatteryDetails d = Read(s);
        EXPECT_EQ(0, found);
        EXPECT_EQ(0, d.present);
        // The empty bay's capacity of 80 must not come through.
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
    // The length is refused before the file is looked for, as the logged message shows.
    EXPECT_EQ(0, BatterySetTextureFilename(std::string(511, 'a').c_str()));
    EXPECT_TRUE(log.Contains("Filename too long"));
    EXPECT_EQ(0, BatterySetTextureFilename("/nonexistent/Battery.tga"));
    EXPECT_TRUE(log.Contains("File </nonexistent/Battery.tga> does not exist"));
}

}  // namespace
