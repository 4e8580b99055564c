// The start-up dialog's model: what each control shows for a record, and what
// each command does to the record.
#include <string>
#include <vector>

#include "Game/ResolutionDialogModel.h"
#include "GameTestSupport.h"

namespace {

using gametest::GameFixture;

// The display of these tests: 1024 x 768 at 60 and 75 Hz, 1280 x 1024 at 60 Hz,
// 1600 x 1200 at 60, 75 and 85 Hz.
const EngResModePlatformMode kModes[] = {
    {1024, 768, 32, 60.0f},  {1024, 768, 32, 75.0f},  {1280, 1024, 32, 60.0f},
    {1600, 1200, 32, 60.0f}, {1600, 1200, 32, 75.0f}, {1600, 1200, 32, 85.0f},
};

// The display's closest mode: the mode of the nearest area, at the asked
// rate when it has it, else its first.
char ClosestMode(int* w, int* h, int* bpp, int* rate) {
    // Index of the nearest mode so far; -1 means none yet, so the first entry is taken whatever
    // its distance.
    int best = -1;
    long best_distance = 0;
    for (int i = 0; i < eng_num_res_modes; i++) {
        // Nearness is the difference in pixel count, not in shape. For 1300 x 1000 (1,300,000
        // pixels) the differences are 513,568 to 1024 x 768, 10,720 to 1280 x 1024 and 620,000 to
        // 1600 x 1200, so entry 1 wins. The casts make the products long before they are
        // multiplied.
        const long d = labs((long)eng_res_modes[i].width * eng_res_modes[i].height - (long)*w * *h);
        // The strict comparison keeps the earlier entry when two are equally near.
        if (best < 0 || d < best_distance) best = i, best_distance = d;
    }
    // With an empty table the caller's values are left untouched and 0 reports that there is no
    // mode.
    if (best < 0) return 0;
    const EngResMode& m = eng_res_modes[best];
    *w = m.width, *h = m.height, *bpp = m.bpp;
    // The first rate is read before any count is checked, so an entry must hold at least one.
    // Asked for 72 Hz, an entry with only 60 answers 60.
    int chosen = m.rates[0];
    for (int i = 0; i < m.num_rates; i++)
        if (m.rates[i] == *rate) chosen = *rate;
    *rate = chosen;
    return 1;
}

// Fills the global mode table and hands each test a full-screen record at 1600 x 1200, 75 Hz,
// which is one of the table's modes.
class DialogModelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The six size-and-rate pairs become three entries, one for each size, with the rates
        // gathered under it. The tests' resolution choices are indexes into these entries.
        ASSERT_EQ(1, EngResModesBuildTable_GL(kModes, 6, &kModes[0]));
        eng_res_modes_setup = 1;
        // A copy, taken after the base fixture's set-up, so the commands change this record and
        // not the global settings.
        record = resolution;
        record.windowed = 0;
        record.fs_width = 1600;
        record.fs_height = 1200;
        record.fs_refresh = 75;
    }
    void TearDown() override {
        // The mode table is global and outlives the test, so its count and flag are cleared for
        // whatever runs next.
        eng_num_res_modes = 0;
        eng_res_modes_setup = 0;
        GameFixture::TearDown();
    }
    // The models are given a pointer to this record, which is why the tests can read the effect of
    // a command here.
    ResolutionSettings record;
};

TEST_F(DialogModelTest, MenusHoldTheModesAndTheFixedChoices) {
    ResolutionDialogModel model(&record, ClosestMode);
    model.Build();
    const std::vector<std::string> modes = {"1024 x 768 x 32", "1280 x 1024 x 32", "1600 x 1200 x 32"};
    EXPECT_EQ(modes, model.res_items);
    const std::vector<std::string> aa = {"Off", "Low [2x2]", "Med [4x4]", "High [8x8]"};
    EXPECT_EQ(aa, model.aa_items);
    EXPECT_EQ((std::vector<std::string>{"Low", "Medium", "High", "High Blurred"}), model.card_items);
    EXPECT_EQ((std::vector<std::string>{"Low", "Medium", "High"}), model.table_items);
    EXPECT_EQ((std::vector<std::string>{"Off", "On"}), model.sound_items);

    // Setting the count to zero is enough to make the table empty for the second model.
    eng_num_res_modes = 0;
    ResolutionDialogModel empty(&record, ClosestMode);
    empty.Build();
    EXPECT_EQ(std::vector<std::string>{"No Resolution Modes"}, empty.res_items);
    EXPECT_EQ(0, empty.refresh_enabled);
}

TEST_F(DialogModelTest, TheRecordsModeSelectsItsItemAndItsRefreshList) {
    ResolutionDialogModel model(&record, ClosestMode);
    model.Build();
    EXPECT_EQ(2, model.res_choice);
    EXPECT_EQ((std::vector<std::string>{"60 Hz", "75 Hz", "85 Hz"}), model.refresh_items);
    EXPECT_EQ(1, model.refresh_choice);
    EXPECT_EQ(1, model.refresh_enabled);
    EXPECT_EQ(1, model.res_enabled);
    EXPECT_EQ(0, model.mode_choice);

    // A mode of one rate disables the refresh popup.
    model.Command(RES_CMD_RES, 1);
    // The record's 75 Hz is not offered at this size, so choosing the mode also rewrites the
    // stored rate to 60.
    EXPECT_EQ(1280, record.fs_width);
    EXPECT_EQ(std::vector<std::string>{"60 Hz"}, model.refresh_items);
    EXPECT_EQ(60, record.fs_refresh);
    EXPECT_EQ(0, model.refresh_enabled);

    // Back to the large mode: the record's rate 60 is kept as the choice.
    model.Command(RES_CMD_RES, 2);
    EXPECT_EQ(0, model.refresh_choice);
    // The choice is a position in the refresh list, not a rate: position 2 of 60, 75, 85 stores
    // 85.
    model.Command(RES_CMD_FREQ, 2);
    EXPECT_EQ(85, record.fs_refresh);
    EXPECT_EQ(2, model.refresh_choice);
}

TEST_F(DialogModelTest, AStoredModeTheDisplayLacksBecomesTheClosest) {
    record.fs_width = 1300;
    record.fs_height = 1000;
    record.fs_refresh = 72;
    ResolutionDialogModel model(&record, ClosestMode);
    model.Build();
    // Build itself writes the replacement mode into the record, before any command is given.
    EXPECT_EQ(1280, record.fs_width);
    EXPECT_EQ(1024, record.fs_height);
    EXPECT_EQ(60, record.fs_refresh);
    EXPECT_EQ(1, model.res_choice);
}

TEST_F(DialogModelTest, AntiAliasingFollowsTheModeChoice) {
    // Full screen and window keep separate levels. The popup shows the position of the level in
    // Off, 2, 4, 8, so 8 is choice 3 and choice 2 stores 4.
    record.fs_aa = 8;
    record.win_aa = 0;
    ResolutionDialogModel model(&record, ClosestMode);
    model.Build();
    EXPECT_EQ(3, model.aa_choice);
    model.Command(RES_CMD_MODE, 1);
    EXPECT_EQ(1, record.windowed);
    EXPECT_EQ(0, model.aa_choice);
    EXPECT_EQ(0, model.res_enabled);
    EXPECT_EQ(0, model.refresh_enabled);
    model.Command(RES_CMD_ANTI, 2);  // windowed anti-aliasing only
    EXPECT_EQ(4, record.win_aa);
    EXPECT_EQ(8, record.fs_aa);
    model.Command(RES_CMD_MODE, 0);
    EXPECT_EQ(3, model.aa_choice);
    EXPECT_EQ(1, model.res_enabled);
}

TEST_F(DialogModelTest, ChoicesBecomeRecordValues) {
    // The member pointer lets one loop check different fields. Choices outside the menu still give
    // a value: 7 stores card quality 1 and -1 stores table quality 0. Each follows a row that
    // stored something else, so a leftover value cannot pass.
    struct Case {
        EngUInt32 command;
        int choice;
        EngUInt8 ResolutionSettings::*field;
        int value;
    } cases[] = {
        {RES_CMD_CTXQ, 0, &ResolutionSettings::card_quality, 0},
        {RES_CMD_CTXQ, 3, &ResolutionSettings::card_quality, 3},
        {RES_CMD_CTXQ, 7, &ResolutionSettings::card_quality, 1},
        {RES_CMD_TTXQ, 2, &ResolutionSettings::table_quality, 2},
        {RES_CMD_TTXQ, -1, &ResolutionSettings::table_quality, 0},
        {RES_CMD_SOUN, 0, &ResolutionSettings::sound, 0},
        {RES_CMD_SOUN, 1, &ResolutionSettings::sound, 1},
    };
    ResolutionDialogModel model(&record, ClosestMode);
    model.Build();
    for (const Case& c : cases) {
        EXPECT_EQ(RES_ACTION_HANDLED, model.Command(c.command, c.choice));
        EXPECT_EQ(c.value, record.*c.field) << c.choice;
    }
}

TEST_F(DialogModelTest, CommandsThatEndOrAskTheWindow) {
    ResolutionDialogModel model(&record, ClosestMode);
    model.Build();
    // These commands carry no menu choice, so -1 is passed; the returned action tells the caller
    // what to do.
    EXPECT_EQ(RES_ACTION_START, model.Command(RES_CMD_STAR, -1));
    EXPECT_EQ(RES_ACTION_QUIT, model.Command(RES_CMD_DONE, -1));
    EXPECT_EQ(RES_ACTION_QUIT, model.Command(RES_CMD_QUIT, -1));
    EXPECT_EQ(RES_ACTION_VERSION_CHECK, model.Command(RES_CMD_NEWV, -1));
    EXPECT_EQ(RES_ACTION_ANTIALIASING_INFO, model.Command(RES_CMD_AAHE, -1));
    EXPECT_EQ(RES_ACTION_HANDLED, model.Command(RES_CMD_SWIN, -1));
    EXPECT_EQ(RES_ACTION_NOT_HANDLED, model.Command(0, -1));
    EXPECT_EQ(RES_ACTION_NOT_HANDLED, model.Command(RES_FOURCC('Z', 'Z', 'Z', 'Z'), -1));
    EXPECT_TRUE(vtest::LogCapture::Contains("Unexpected command id: ZZZZ"));
}

TEST_F(DialogModelTest, ADisplayThatDoesNotTellItsRateOffersItsDefault) {
    const EngResModePlatformMode unknown[] = {{800, 600, 32, 0.0f}, {1920, 1080, 32, 0.0f}};
    // Replaces the fixture's table, so resolution choice 1 now means 1920 x 1080.
    ASSERT_EQ(1, EngResModesBuildTable_GL(unknown, 2, &unknown[0]));
    record.fs_width = 800;
    record.fs_height = 600;
    record.fs_refresh = 0;
    ResolutionDialogModel model(&record, ClosestMode);
    model.Build();
    EXPECT_EQ(std::vector<std::string>{"Default"}, model.refresh_items);
    model.Command(RES_CMD_RES, 1);
    EXPECT_EQ(1920, record.fs_width);
    EXPECT_EQ(1080, record.fs_height);
    // A rate of 0 stands for the unknown rate and stays 0 through the change of mode.
    EXPECT_EQ(0, record.fs_refresh);
    EXPECT_EQ(std::vector<std::string>{"Default"}, model.refresh_items);
}

}  // namespace
