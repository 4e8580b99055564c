// Display modes: the sorted table, the nearest mode, the window's mode and
// the anti-aliasing texts. The table is built from a list of modes as the
// display would offer them.
#include <gtest/gtest.h>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngResModes.h"
#include "support/LogCapture.h"

namespace {

// Builds a table of display modes from literal lists and checks what the global functions make of
// it: order, nearest entry, the fit of a window request and the anti-aliasing texts. The table and
// its flags are globals, so Build fills them and marks the table ready, a test then asks by entry
// number, and TearDown empties them again. The last test depends on that clearing, since it
// queries without calling Build.
class ResModesTest : public ::testing::Test {
protected:
    // A fatal assertion leaves only this helper, not the test that called it: after a failed build
    // the ready flag stays unset and the test's own queries go on to fail.
    void Build(const std::vector<EngResModePlatformMode>& modes, const EngResModePlatformMode* current) {
        eng_main_device_type = 1;
        ASSERT_EQ(EngResModesBuildTable_GL(modes.data(), (int)modes.size(), current), 1);
        eng_res_modes_setup = 1;
    }
    // Runs after a failed test too, so no table leaks into the next one. The device type is not
    // put back here; a test that changes it has to do so itself.
    void TearDown() override {
        eng_res_modes_setup = 0;
        eng_res_modes_gl_setup = 0;
        eng_num_res_modes = 0;
        erm_use_hightest_freq_gl = 0;
    }
    vtest::LogCapture log;
};

const std::vector<EngResModePlatformMode> kDisplay = {
    {1024, 768, 32, 60.0f}, {1024, 768, 16, 60.0f}, {800, 600, 32, 72.5f},
    {1024, 768, 32, 75.0f}, {640, 480, 8, 60.0f},
};

TEST_F(ResModesTest, TableIsSortedByDepthWidthHeightWithRatesAscending) {
    // Five modes give three entries: the two 1024 x 768 x 32 records share one entry with two
    // rates, and the 8-bit mode is dropped.
    Build({{1024, 768, 32, 75.0f}, {1024, 768, 16, 60.0f}, {800, 600, 32, 72.5f}, {1024, 768, 32, 60.0f},
           {640, 480, 8, 60.0f}},
          nullptr);
    ASSERT_EQ(EngResModeGetNumModes(), 3);
    EXPECT_STREQ(EngResModesGetFullScreenResModeEntryAsString(0), "1024 x 768 x 16");
    EXPECT_STREQ(EngResModesGetFullScreenResModeEntryAsString(1), "800 x 600 x 32");
    EXPECT_STREQ(EngResModesGetFullScreenResModeEntryAsString(2), "1024 x 768 x 32");
    EXPECT_EQ(eng_res_modes[1].rates[0], 72);  // halves go towards zero
    ASSERT_EQ(eng_res_modes[2].num_rates, 2);
    EXPECT_EQ(eng_res_modes[2].rates[0], 60);
    EXPECT_EQ(eng_res_modes[2].rates[1], 75);
    // Without the display's current mode the window's record is 1024 x 768 x 32.
    EXPECT_EQ(eng_windowed_res_mode.width, 1024);
    EXPECT_EQ(eng_windowed_res_mode.num_rates, 0);
}

TEST_F(ResModesTest, OnlyNineteenRatesAreKeptAndLowDepthsNeverEnter) {
    std::vector<EngResModePlatformMode> many;
    // Offers the rates 50 to 74. The first nineteen are kept, so the last slot, 18, holds 50 + 18
    // = 68.
    for (int i = 0; i < 25; i++) many.push_back({800, 600, 32, (float)(50 + i)});
    Build(many, nullptr);
    EXPECT_EQ(eng_res_modes[0].num_rates, ENG_RES_MODE_MAX_RATES);
    EXPECT_EQ(eng_res_modes[0].rates[18], 68);
    const EngResModePlatformMode low[] = {{640, 480, 8, 60.0f}, {640, 480, 15, 60.0f}};
    // Calls the builder directly because Build insists on 1; with both modes left out the table is
    // empty and the answer is 0.
    EXPECT_EQ(EngResModesBuildTable_GL(low, 2, nullptr), 0);
}

TEST_F(ResModesTest, NearestModeWeighsDepthTenfold) {
    Build(kDisplay, nullptr);
    // Entries 0 and 2 are both off by 24 in width and 18 in height, but entry 0 is also 16 bits
    // off, which the weight turns into 160, so entry 2 is nearer.
    EXPECT_EQ(EngResModeGetFullscreenModeNumberFromSettings(1000, 750, 32), 2);
    // 80 away from both 1024 x 768 records: the first one wins.
    EXPECT_EQ(EngResModeGetFullscreenModeNumberFromSettings(1024, 768, 24), 0);
    EXPECT_EQ(EngResModeGetFullscreenModeNumberFromSettings(800, 600, 32), 1);
    ASSERT_EQ(EngResModesSetCurrentSettingsToFullscreenModeEntry(1), 1);
    EXPECT_EQ(eng_main_window_width, 800);
    // Three entries are numbered 0 to 2, so 3 is the first number refused.
    EXPECT_EQ(EngResModesSetCurrentSettingsToFullscreenModeEntry(3), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid mode number 3"));
}

TEST_F(ResModesTest, WindowRequestsFitTheDesktop) {
    const EngResModePlatformMode desktop = {1280, 800, 32, 60.0f};
    Build(kDisplay, &desktop);
    // All four values are passed by address and overwritten: the size is cut to the desktop's,
    // while depth and rate become the desktop's own.
    int w = 1600, h = 1200, bpp = 16, rate = 75;
    ASSERT_EQ(EngResModesEnsureWindowedModeOk(&w, &h, &bpp, &rate), 1);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(bpp, 32);
    EXPECT_EQ(rate, 60);
    // A width of 0 comes back as it was, not raised to some minimum, and 600 already fits under
    // 800.
    w = 0;
    h = 600;
    EngResModesEnsureWindowedModeOk(&w, &h, &bpp, nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(EngResModesEnsureWindowedModeOk(nullptr, &h, &bpp, nullptr), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Invalid Parameters"));
}

TEST_F(ResModesTest, AntiAliasingChoicesAndTheirTexts) {
    Build(kDisplay, nullptr);
    EXPECT_EQ(EngResModesGetNumAAEntriesForWindowedMode(), 4);
    EXPECT_EQ(EngResModeGetNumAAEntriesForMode(&eng_res_modes[0]), 4);
    EXPECT_STREQ(EngResModesGetAAEntryForWindowedModeAsString(2), "Medium [4x4]");
    EXPECT_STREQ(EngResModesGetAAEntryForWindowedModeAsString(4), "???");
    EXPECT_STREQ(EngResModesGetAAEntryForModeAsString(&eng_windowed_res_mode, 3), "High [8x8]");
    EXPECT_STREQ(EngResModesGetAAEntryForModeAsString(&eng_windowed_res_mode, 4), "");
    EXPECT_TRUE(vtest::LogCapture::Contains("Bad aa num"));
    // The copy has the same contents but another address, and is still unknown: a mode must be
    // passed as a pointer to the table's entry or to the window's record, not as a copy.
    EngResMode stranger = eng_res_modes[0];
    EXPECT_EQ(EngResModeGetNumAAEntriesForMode(&stranger), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Unknown mode"));
    EXPECT_STREQ(ComEngResModeGetResModeEntryAsString_GL(9), "Invalid Mode Number");
}

TEST_F(ResModesTest, QueriesBeforeReadingAreRefused) {
    EXPECT_EQ(EngResModeGetNumModes(), 0);
    EXPECT_STREQ(EngResModesGetFullScreenResModeEntryAsString(0), "");
    EXPECT_STREQ(ComEngResModeGetResModeEntryAsString_GL(0), "Modes Not Setup");
    EXPECT_TRUE(vtest::LogCapture::Contains("Modes not setup"));
    // Put back to 1 at the end of the test, as TearDown leaves this global alone.
    eng_main_device_type = 0;
    EXPECT_EQ(EngResModesGetModesAvailable(), 0);
    EXPECT_TRUE(vtest::LogCapture::Contains("Device type not set"));
    eng_main_device_type = 1;
}

}  // namespace
