// The start-up settings file: which files are taken, what is written, and
// the window mode applied and copied back.
#include <cstring>
#include <string>

#include "Engine/EngFile.h"
#include "Game/ProgramMain.h"
#include "Engine/EngWindow.h"
#include "GameTestSupport.h"

namespace {

using gametest::GameFixture;

std::string FileImage(const ResolutionSettings& r) {
    EngUInt8 bytes[RESOLUTION_FILE_SIZE];
    ResolutionToBytes(r, bytes);
    return std::string(reinterpret_cast<char*>(bytes), RESOLUTION_FILE_SIZE);
}

// A windowed record that differs from the defaults in every checked field.
ResolutionSettings Windowed800() {
    ResolutionSettings r = resolution;
    r.windowed = 1;
    r.win_width = 800;
    r.win_height = 600;
    r.show_dialog = 0;
    r.card_quality = 3;
    r.power_saving = 0;  // a file written before power saving was on by default
    snprintf(r.last_player, sizeof(r.last_player), "%s", "Ann");
    return r;
}

class ResolutionTest : public GameFixture {};

TEST_F(ResolutionTest, OnlyAFileOfExactly416BytesWithVersion6IsTaken) {
    struct Case {
        const char* what;
        size_t size;
        float version;
        bool taken;
    } cases[] = {
        {"415 bytes", 415, 6.0f, false},
        {"417 bytes", 417, 6.0f, false},
        {"version 6.01", 416, 6.01f, false},
        {"416 bytes, 6.0", 416, 6.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResolutionSettings r = Windowed800();
        r.file_version = c.version;
        r.program_version = 5.5f;  // any program may have written it
        std::string image = FileImage(r);
        image.resize(c.size, '\0');
        ASSERT_TRUE(vtest::WriteFile(SettingsFile("Resolution.dat"), image));
        ResolutionSetDefaultResolution();
        EXPECT_EQ(c.taken ? 1 : 0, ResolutionLoadSettings());
        EXPECT_EQ(c.taken ? 800 : 1024, resolution.win_width);
        EXPECT_EQ(c.taken ? 0 : 1, resolution.show_dialog);
        // A file keeps its choice; a new record saves power.
        EXPECT_EQ(c.taken ? 0 : 1, resolution.power_saving);
        EXPECT_STREQ(c.taken ? "Ann" : "", resolution.last_player);
    }
}

TEST_F(ResolutionTest, AZeroSizeGivesTheDefaults) {
    ResolutionSettings r = Windowed800();
    r.fs_height = 0;
    ASSERT_TRUE(vtest::WriteFile(SettingsFile("Resolution.dat"), FileImage(r)));
    EXPECT_EQ(0, ResolutionLoadSettings());
    EXPECT_TRUE(vtest::LogCapture::Contains("Bad resolution values"));
    EXPECT_EQ(1024, resolution.win_width);
    EXPECT_EQ(1280, resolution.fs_width);  // the desktop
    EXPECT_EQ(1, resolution.show_dialog);
    EXPECT_EQ(1, resolution.power_saving);
    EXPECT_STREQ("English", resolution.language);
}

TEST_F(ResolutionTest, SavingStampsTheProgramVersionAndKeepsEveryField) {
    resolution = Windowed800();
    resolution.program_version = 5.0f;
    resolution.check_date = EngMiscDate{2026, 12, 7};
    resolution.reserved = 77;
    resolution.first_run_screen = 1;
    ASSERT_EQ(1, ResolutionSaveSettings());
    const std::string image = vtest::ReadFile(SettingsFile("Resolution.dat"));
    ASSERT_EQ(416u, image.size());
    float version = 0;
    memcpy(&version, image.data() + 4, 4);
    EXPECT_EQ(6.02f, version);
    EXPECT_EQ(0, image[8]);                      // show-dialog byte
    EXPECT_EQ(12, image[16]);                    // month of the check date
    EXPECT_EQ(77, (unsigned char)image[141]);    // carried as read
    EXPECT_EQ(std::string("Ann"), image.substr(306, 3));

    const ResolutionSettings saved = resolution;
    ResolutionSetDefaultResolution();
    ASSERT_EQ(1, ResolutionLoadSettings());
    EXPECT_EQ(FileImage(saved), FileImage(resolution));
}

TEST_F(ResolutionTest, ATooLargeWindowOpensInsideTheDesktopAndTheClampedSizeIsWrittenBack) {
    resolution = Windowed800();
    resolution.win_width = 4000;
    resolution.win_height = 3000;
    ASSERT_EQ(1, ResolutionSetSettings());
    EXPECT_EQ(1280, eng_main_window_width);
    EXPECT_EQ(974, eng_main_window_height);  // less the panels' 50 pixels
    EXPECT_EQ(1280, MainGetCreateWindowParms()->width);
    EXPECT_EQ(974, MainGetCreateWindowParms()->height);

    ResolutionUpdateSettingsFromCurrent();
    ASSERT_EQ(1, ResolutionSaveSettings());
    ResolutionSetDefaultResolution();
    ASSERT_EQ(1, ResolutionLoadSettings());
    EXPECT_EQ(1280, resolution.win_width);
    EXPECT_EQ(974, resolution.win_height);
}

// A window the player grew past the usable desktop (over the panels' room)
// stays the size it is: the program draws at that size. Only the size kept
// for the next start is clamped.
TEST_F(ResolutionTest, AWindowGrownPastTheUsableDesktopKeepsItsSizeAndTheNextStartsIsClamped) {
    resolution = Windowed800();
    ASSERT_EQ(1, ResolutionSetSettings());
    eng_main_window_width = 1280;
    eng_main_window_height = 1000;
    ResolutionUpdateSettingsFromCurrent();
    EXPECT_EQ(1280, eng_main_window_width);
    EXPECT_EQ(1000, eng_main_window_height);
    EXPECT_EQ(1280, resolution.win_width);
    EXPECT_EQ(974, resolution.win_height);  // less the panels' 50 pixels
}

TEST_F(ResolutionTest, FullScreenTakesTheFullScreenMode) {
    resolution = Windowed800();
    resolution.windowed = 0;
    resolution.fs_width = 1600;
    resolution.fs_height = 1200;
    resolution.fs_refresh = 75;
    resolution.fs_aa = 4;
    ASSERT_EQ(1, ResolutionSetSettings());
    EXPECT_EQ(0, eng_main_window_windowed);
    EXPECT_EQ(1600, eng_main_window_width);
    EXPECT_EQ(1200, eng_main_window_height);  // no desktop clamp in full screen
    EXPECT_EQ(75, MainGetCreateWindowParms()->refresh_rate);
    EXPECT_EQ(4, MainGetCreateWindowParms()->anti_aliasing);
}

// Anti-aliasing other than the offered 0, 2, 4 and 8 is used as the offered
// level below it, in a window and in full screen; the file then holds that
// level, never the value that could not be used.
TEST_F(ResolutionTest, AntiAliasingOutsideTheOfferedLevelsIsClamped) {
    const struct {
        int asked, used;
    } cases[] = {{-3, 0}, {1, 0}, {2, 2}, {3, 2}, {7, 4}, {8, 8}, {1000, 8}};
    for (const auto& c : cases) {
        for (EngUInt8 windowed : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.asked) + (windowed ? " windowed" : " full screen"));
            resolution = Windowed800();
            resolution.windowed = windowed;
            (windowed ? resolution.win_aa : resolution.fs_aa) = c.asked;
            ASSERT_EQ(1, ResolutionSetSettings());
            EXPECT_EQ(c.used, eng_main_window_aa);
            EXPECT_EQ(c.used, MainGetCreateWindowParms()->anti_aliasing);
            ResolutionUpdateSettingsFromCurrent();
            ASSERT_EQ(1, ResolutionSaveSettings());
            ASSERT_EQ(1, ResolutionLoadSettings());
            EXPECT_EQ(c.used, windowed ? resolution.win_aa : resolution.fs_aa);
        }
    }
}

TEST_F(ResolutionTest, AFailedWriteIsToldAndLeavesTheOldFile) {
    resolution = Windowed800();
    ASSERT_EQ(1, ResolutionSaveSettings());
    const std::string before = vtest::ReadFile(SettingsFile("Resolution.dat"));
    // The temporary file cannot be made where a folder of its name stands.
    ASSERT_EQ(1, EngFileCreateDirectory(SettingsFile("Resolution.dat.tmp").c_str()));
    resolution.win_width = 640;
    EXPECT_EQ(0, ResolutionSaveSettings());
    ASSERT_EQ(1u, gametest::Alerts().size());
    EXPECT_EQ("Problem Creating Resolution File", gametest::Alerts()[0].title);
    EXPECT_EQ(before, vtest::ReadFile(SettingsFile("Resolution.dat")));
}

TEST_F(ResolutionTest, TheDiskAsksForTheDialogWhileMemoryKeepsTheChoice) {
    resolution = Windowed800();
    ASSERT_EQ(1, ResolutionSaveSettingsWithDialogFlagSet());
    EXPECT_EQ(1, vtest::ReadFile(SettingsFile("Resolution.dat"))[8]);
    EXPECT_EQ(0, resolution.show_dialog);
}

}  // namespace
