// What the game-flow tests share: a temporary HOME with the settings folder
// set up, the log collected, alerts recorded instead of shown, the data-file
// key set, and a fixed desktop size.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngPopup.h"
#include "Game/Resolution.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace gametest {

struct Alert {
    std::string title, message;
};
inline std::vector<Alert>& Alerts() {
    static std::vector<Alert> alerts;
    return alerts;
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Alerts().clear();
        EngPopupPlatform fake = {};
        fake.show_alert = [](char, const char* title, const char* message) {
            Alerts().push_back({title ? title : "", message ? message : ""});
        };
        EngMiscSetPopupPlatform(&fake);
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        ASSERT_EQ(1, EngEncryptionInit("qT7#vR2m!Lk9@wZe"));
        ResolutionSetDesktopSizeOverride(1280, 1024);
        ResolutionSetDefaultResolution();
    }
    void TearDown() override {
        // The alerts stay recorded: a test must never wait for a real one.
        ResolutionSetDesktopSizeOverride(0, 0);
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

    vtest::TempHome home;
    vtest::LogCapture log;
};

}  // namespace gametest
