// The program's start-up road: what InitCB returns in each case, what the
// start-up settings hold on disk and in memory, and the shut-down road's
// write of the player's choice.
#include <cstdlib>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/EngLinks.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "FakeOpener.h"
#include "Game/StartupDialogDriver.h"
#include "Game/GameTestSupport.h"
#include "MainProgramFixture.h"
#include "ResourcesFolder.h"

namespace {

// The start-up dialog as the player answers it: each run counted, with the
// show-dialog choice it found; Start chosen in a window (Start leaves the
// show-dialog choice as it is: only the Options' Start-up page changes it),
// or the window closed.
int dialog_runs = 0;
EngUInt8 show_dialog_seen = 0;
void SeeDialog() {
    dialog_runs++;
    show_dialog_seen = resolution.show_dialog;
}
gboolean StartInAWindow(gpointer) {
    SeeDialog();
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(gametest::StartupButton("Window")), TRUE);
    gtk_button_clicked(GTK_BUTTON(gametest::StartupButton("Start")));
    return G_SOURCE_REMOVE;
}
gboolean CloseTheDialog(gpointer) {
    SeeDialog();
    gtk_window_close(GTK_WINDOW(gametest::StartupDialogWindow()));
    return G_SOURCE_REMOVE;
}

class ProgramStartTest : public gametest::MainProgramFixture {
protected:
    void SetUp() override {
        MainProgramFixture::SetUp();
        dialog_runs = 0;
    }
    void TearDown() override {
        MainExitAndDeleteMainProgram(1);
        MainProgramFixture::TearDown();
    }
    char DiskShowDialog() { return vtest::ReadFile(SettingsFile("Resolution.dat"))[8]; }
};

TEST_F(ProgramStartTest, APreparedStartSkipsTheDialogAndMarksTheDisk) {
    WriteWindowedSettings(0);
    int exit_code;
    ASSERT_EQ(1, Start(&exit_code));
    EXPECT_EQ(0, dialog_runs);
    ASSERT_NE(nullptr, main_program);
    ASSERT_NE(nullptr, main_program->GetGame());
    EXPECT_EQ(GAME_STATE_NO_PLAYER, main_program->GetGame()->GetState());
    EXPECT_EQ(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE, main_program->GetMainLoopType());
    EXPECT_FLOAT_EQ(70.0f, main_program->ConstantFrameRateLoopGetConstantFrameRate());
    EXPECT_EQ(1, DiskShowDialog());
    EXPECT_EQ(0, resolution.show_dialog);
    EXPECT_EQ(1, MainGetCreateWindowParms()->windowed);
    EXPECT_EQ(800, MainGetCreateWindowParms()->width);
    EXPECT_TRUE(vtest::LogCapture::Contains("Game Version 6.02"));
    EXPECT_TRUE(vtest::LogCapture::Contains("Architecture: Linux [kernel "));
    EXPECT_EQ(0, main_program->TickCB());  // no graphics device yet
}

TEST_F(ProgramStartTest, TheDialogRunsOnAFirstStartAndAfterAnotherVersion) {
    VTEST_REQUIRE_DISPLAY();
    // The dialog works on the player's own choice: a start that shows it
    // because another version wrote the file leaves that choice as it was.
    struct Case {
        const char* what;
        bool file;
        EngUInt8 show_dialog;
        float version;
        EngUInt8 seen;
    } cases[] = {
        {"first start", false, 0, 6.02f, 1},
        {"dialog asked for", true, 1, 6.02f, 1},
        {"another version wrote the file", true, 0, 6.01f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngFileDelete(SettingsFile("Resolution.dat").c_str(), 0);
        if (c.file) WriteWindowedSettings(c.show_dialog, c.version);
        dialog_runs = 0;
        gametest::WhenStartupDialogShown(StartInAWindow);
        int exit_code;
        ASSERT_EQ(1, Start(&exit_code));
        EXPECT_EQ(1, dialog_runs);
        EXPECT_EQ(c.seen, show_dialog_seen);
        EXPECT_EQ(1, DiskShowDialog());
        MainExitAndDeleteMainProgram(1);
    }
}

// Power saving (the default of a new settings file) asks the software
// renderer for two drawing threads before any window or context exists; a
// number already in the environment, or power saving off, leaves the
// renderer's own choice.
TEST_F(ProgramStartTest, PowerSavingAsksTheSoftwareRendererForTwoThreads) {
    const char* kept = getenv("LP_NUM_THREADS");
    const std::string before = kept ? kept : "";
    struct Case {
        EngUInt8 power_saving;
        const char* environment;  // null: not set
        const char* expected;     // null: not set
    } cases[] = {
        {1, nullptr, "2"},
        {1, "0", "0"},
        {1, "6", "6"},
        {0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.power_saving) + " " + (c.environment ? c.environment : "unset"));
        ResolutionSettings r = resolution;
        r.windowed = 1;
        r.show_dialog = 0;
        r.power_saving = c.power_saving;
        ASSERT_TRUE(vtest::WriteFile(SettingsFile("Resolution.dat"), SettingsImage(r, 6.02f)));
        if (c.environment)
            setenv("LP_NUM_THREADS", c.environment, 1);
        else
            unsetenv("LP_NUM_THREADS");
        int exit_code;
        ASSERT_EQ(1, Start(&exit_code));
        EXPECT_EQ(nullptr, eng_main_window);  // chosen before the window and its context
        const char* now = getenv("LP_NUM_THREADS");
        EXPECT_STREQ(c.expected, now);
        MainExitAndDeleteMainProgram(1);
    }
    if (kept)
        setenv("LP_NUM_THREADS", before.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

// The sound device is opened on a thread of its own while the window opens,
// and the window's libraries read the environment meanwhile: what the sound
// library reads from it is set by the start, before either, since a change of
// the environment while another thread reads it can crash the reader.
TEST_F(ProgramStartTest, TheSoundLibrarysEnvironmentIsSetBeforeItsThreadStarts) {
    unsetenv("ALSOFT_LOGLEVEL");
    WriteWindowedSettings(0);
    int exit_code;
    ASSERT_EQ(1, Start(&exit_code));
    EXPECT_EQ(nullptr, eng_main_window);
    EXPECT_STREQ("0", getenv("ALSOFT_LOGLEVEL"));
    MainExitAndDeleteMainProgram(1);
}

// The renderer's and the sound library's settings are the game's own: a
// page the game opens starts the browser with the session's environment,
// where a value the session set itself is kept.
TEST_F(ProgramStartTest, ProgramsTheGameOpensGetTheSessionsEnvironment) {
    const char* kept = getenv("LP_NUM_THREADS");
    const std::string before = kept ? kept : "";
    struct Case {
        const char* session_threads;  // null: not set by the session
        const char* child_threads;    // empty: not in the browser's environment
    } cases[] = {{nullptr, ""}, {"6", "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session_threads ? c.session_threads : "unset");
        if (c.session_threads)
            setenv("LP_NUM_THREADS", c.session_threads, 1);
        else
            unsetenv("LP_NUM_THREADS");
        unsetenv("ALSOFT_LOGLEVEL");
        ResolutionSettings r = resolution;
        r.windowed = 1;
        r.show_dialog = 0;
        r.power_saving = 1;
        ASSERT_TRUE(vtest::WriteFile(SettingsFile("Resolution.dat"), SettingsImage(r, 6.02f)));
        int exit_code;
        ASSERT_EQ(1, Start(&exit_code));
        ASSERT_STREQ(c.session_threads ? c.session_threads : "2", getenv("LP_NUM_THREADS"));
        ASSERT_STREQ("0", getenv("ALSOFT_LOGLEVEL"));
        vtest::FakeOpener browser;
        EXPECT_EQ(1, VariousGoOnlineNow("https://www.brackwen.net/games"));
        ASSERT_TRUE(browser.WaitForRuns(1));
        EXPECT_EQ(c.child_threads, browser.Variable("LP_NUM_THREADS"));
        EXPECT_EQ("", browser.Variable("ALSOFT_LOGLEVEL"));
        EXPECT_NE("", browser.Variable("PATH"));
        MainExitAndDeleteMainProgram(1);
    }
    if (kept)
        setenv("LP_NUM_THREADS", before.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

TEST_F(ProgramStartTest, QuittingTheDialogEndsTheStartQuietly) {
    VTEST_REQUIRE_DISPLAY();
    WriteWindowedSettings(1);
    gametest::WhenStartupDialogShown(CloseTheDialog);
    int exit_code;
    EXPECT_EQ(0, Start(&exit_code));
    EXPECT_EQ(1, dialog_runs);
    EXPECT_EQ(0, exit_code);
    EXPECT_FALSE(vtest::LogCapture::Contains("Init Failed"));
}

// A desktop where the dialogs cannot open (the toolkit finds no display it
// can use, while the game's own window could open): the start fails. The
// toolkit is tried once a process, so the start runs in a process of its own.
TEST_F(ProgramStartTest, ADialogThatCannotOpenFailsTheStart) {
    VTEST_REQUIRE_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteWindowedSettings(1);
    EXPECT_EXIT(
        {
            setenv("GDK_BACKEND", "none", 1);
            // Were the dialog shown after all, it is closed (a quiet end).
            gametest::WhenStartupDialogShown(CloseTheDialog);
            int exit_code;
            const char result = Start(&exit_code);
            const bool failed = result == 0 && exit_code == -1 &&
                                vtest::LogCapture::Contains("Could not open the display for dialogs") &&
                                vtest::LogCapture::Contains("Init Failed");
            std::_Exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramStartTest, MissingLanguagesFailTheStart) {
    vtest::TempDir bare;
    ASSERT_TRUE(vtest::WriteFile(bare.File("Settings.txt"), "DataFileKey: qT7#vR2m!Lk9@wZe\n"));
    vtest::UseResourcesFolder(bare.Path().c_str());
    WriteWindowedSettings(0);
    int exit_code;
    EXPECT_EQ(0, Start(&exit_code));
    EXPECT_EQ(-1, exit_code);
    EXPECT_TRUE(vtest::LogCapture::Contains("EngLanguagesInit() failed."));
    EXPECT_TRUE(vtest::LogCapture::Contains("Init Failed"));
}

TEST_F(ProgramStartTest, ModuleItemsAndPictureTextures) {
    WriteWindowedSettings(0);
    int exit_code;
    ASSERT_EQ(1, Start(&exit_code));
    EXPECT_STREQ("MainSolTextFull.png", ModulesGetItemFilename(MODULES_ITEM_TITLE));
    EXPECT_STREQ("BwText.ttx", ModulesGetItemFilename(MODULES_ITEM_LOGO_TEXT_PICTURE));
    EXPECT_EQ(2, ModulesGetModule()->logo_kind);
    EXPECT_EQ(1, ModulesGetModule()->splash);
    char out[64] = "x";
    EXPECT_EQ(1, ModulesEngPictureTextureFileOverwriteCB("", "BwText.png", out, sizeof(out)));
    EXPECT_STREQ("BwText.png", out);
    EXPECT_EQ(1, ModulesEngPictureTextureFileOverwriteCB("", "TexEffects1.png", out, sizeof(out)));
    EXPECT_STREQ("", out);
    EXPECT_TRUE(vtest::LogCapture::Contains("Unexpected item 12"));
    EXPECT_EQ(1, ModulesEngPictureTextureFileOverwriteCB("", "MainSolTextFull.png", out, sizeof(out)));
    EXPECT_STREQ("MainSolTextFull.png", out);
    EXPECT_EQ(0, ModulesEngPictureTextureFileOverwriteCB("", "Other.png", out, sizeof(out)));
    EXPECT_TRUE(vtest::LogCapture::Contains("Unexpected file <Other.png>"));
}

TEST_F(ProgramStartTest, TheExitWritesThePlayersChoiceBack) {
    VTEST_REQUIRE_DISPLAY();
    // The choice is on from the first start, so the dialog comes back after
    // a normal end until the Options turn it off.
    struct Case {
        const char* what;
        bool file;
        char disk_after_exit;
    } cases[] = {
        {"dialog turned off", true, 0},
        {"first start, dialog passed with Start", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngFileDelete(SettingsFile("Resolution.dat").c_str(), 0);
        if (c.file) WriteWindowedSettings(0);
        if (!c.file) gametest::WhenStartupDialogShown(StartInAWindow);
        int exit_code;
        ASSERT_EQ(1, Start(&exit_code));
        ASSERT_EQ(1, EngMainCreateMainWindowAndDevice(ProgramMainApplication(vtest::ProgramScreens())));
        EXPECT_EQ(1, main_program->TickCB());
        main_program->DoTickAndRender();
        EXPECT_EQ(1, DiskShowDialog());
        MainExitAndDeleteMainProgram(1);
        EXPECT_EQ(nullptr, main_program);
        EXPECT_EQ(c.disk_after_exit, DiskShowDialog());
        EXPECT_EQ(nullptr, eng_main_device);
    }
}

}  // namespace
