// What the game-flow tests share: a temporary HOME with the settings folder
// set up, the log collected, alerts recorded instead of shown, the data-file
// key set, and a fixed desktop size. The main window's settings, which
// applying start-up settings changes, are put back after each test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Game/ProgramMain.h"
#include "Engine/EngPopup.h"
#include "Engine/EngWindow.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "FakePopups.h"

namespace gametest {

struct Alert {
    std::string title, message;
};
inline std::vector<Alert>& Alerts() {
    static std::vector<Alert> alerts;
    return alerts;
}

// The main window's size, mode and ratios and the game's window creation
// record, as start-up settings set them before the window opens.
struct MainWindowSettings {
    char windowed = 1;
    int width = 0, height = 0, bitdepth = 0, frequency = 0, aa = 0;
    float x_ratio = 1, y_ratio = 1, x_ratio_inv = 1, y_ratio_inv = 1;
    EngCreateWindowParms parms = {};

    static MainWindowSettings Now() {
        MainWindowSettings m;
        m.windowed = eng_main_window_windowed;
        m.width = eng_main_window_width;
        m.height = eng_main_window_height;
        m.bitdepth = eng_main_window_bitdepth;
        m.frequency = eng_main_window_frequency;
        m.aa = eng_main_window_aa;
        m.x_ratio = eng_main_window_x_ratio;
        m.y_ratio = eng_main_window_y_ratio;
        m.x_ratio_inv = eng_main_window_x_ratio_inv;
        m.y_ratio_inv = eng_main_window_y_ratio_inv;
        m.parms = *MainGetCreateWindowParms();
        return m;
    }
    void Restore() const {
        eng_main_window_windowed = windowed;
        eng_main_window_width = width;
        eng_main_window_height = height;
        eng_main_window_bitdepth = bitdepth;
        eng_main_window_frequency = frequency;
        eng_main_window_aa = aa;
        eng_main_window_x_ratio = x_ratio;
        eng_main_window_y_ratio = y_ratio;
        eng_main_window_x_ratio_inv = x_ratio_inv;
        eng_main_window_y_ratio_inv = y_ratio_inv;
        *MainGetCreateWindowParms() = parms;
    }
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Alerts().clear();
        vtest::UseFakePopups([](char, const char* title, const char* message) {
            Alerts().push_back({title ? title : "", message ? message : ""});
        });
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        ASSERT_EQ(1, EngEncryptionInit("qT7#vR2m!Lk9@wZe"));
        ResolutionSetDesktopSizeOverride(1280, 1024);
        ResolutionSetDefaultResolution();
        window = MainWindowSettings::Now();
    }
    void TearDown() override {
        // The alerts stay recorded: a test must never wait for a real one.
        ResolutionSetDesktopSizeOverride(0, 0);
        window.Restore();
        if (!old_cwd.empty() && chdir(old_cwd.c_str()) != 0) ADD_FAILURE() << "could not go back";
        old_cwd.clear();
    }
    // The game works in the build's Resources (layout numbers, texts), as the
    // program works in its own; the test's folder is put back at the end.
    void WorkInResources() {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd))) old_cwd = cwd;
        ASSERT_EQ(0, chdir(vtest::ResourcesDir().c_str()));
    }
    // A start-up settings file: windowed 800 x 600, dialog not asked for,
    // written by this program version.
    // The window opens at (x, y), or in the display's middle for -1.
    void WriteWindowedSettings(EngUInt8 show_dialog = 0, float program_version = 6.02f, int x = -1, int y = -1) {
        ResolutionSettings r = resolution;
        r.windowed = 1;
        r.win_x = x;
        r.win_y = y;
        r.win_width = 800;
        r.win_height = 600;
        r.show_dialog = show_dialog;
        ASSERT_TRUE(vtest::WriteFile(SettingsFile("Resolution.dat"), SettingsImage(r, program_version)));
    }
    static std::string SettingsImage(const ResolutionSettings& r, float program_version) {
        EngUInt8 bytes[RESOLUTION_FILE_SIZE];
        ResolutionToBytes(r, bytes);
        memcpy(bytes + 4, &program_version, 4);
        return std::string(reinterpret_cast<char*>(bytes), RESOLUTION_FILE_SIZE);
    }
    std::string SettingsFile(const std::string& name) const {
        return std::string(PrefFolderGetMainFolder()) + "/" + name;
    }
    // The player's profile and game options as the files hold them now: what
    // the next start reads, whatever this run keeps in memory.
    static bool ProfileOnDisk(const char* name, UserInfo* info) {
        return PlayerFileOnDisk(name, USER_FILE_PROFILE, USER_INFO_SIZE, UserInfoFromBytes, info);
    }
    // The options file's records, in the order of the program's games table.
    static bool OptionsOnDisk(const char* name, UserGameOptions* options) {
        char file[USER_FILE_NAME_SIZE];
        if (!UserGetFileName(file, name, USER_FILE_GAME_OPTIONS)) return false;
        const EngUInt32 size = EngFileGetFileSize(file, 0);
        if (size <= ENG_ENCRYPTION_COUNTER_SIZE) return false;
        std::vector<EngUInt8> bytes(size - ENG_ENCRYPTION_COUNTER_SIZE);
        return EngEncryptionReadFromFileAndDecrypt(file, bytes.data(), (unsigned)bytes.size()) &&
               UserGameOptionsFromBytes(bytes.data(), bytes.size(), gen_games_table, options);
    }
    template <class Record>
    static bool PlayerFileOnDisk(const char* name, UserFileType type, unsigned size,
                                 void (*from)(const EngUInt8*, Record*), Record* out) {
        std::vector<EngUInt8> bytes(size);
        char file[USER_FILE_NAME_SIZE];
        if (!UserGetFileName(file, name, type) || !EngEncryptionReadFromFileAndDecrypt(file, bytes.data(), size))
            return false;
        from(bytes.data(), out);
        return true;
    }

    vtest::TempHome home;
    vtest::LogCapture log;
    MainWindowSettings window;
    std::string old_cwd;
};

}  // namespace gametest
