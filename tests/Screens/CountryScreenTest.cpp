// The country screen: the computer's region selects its row, Continue takes
// the selected row (the first row too) and goes back or runs the module's
// callback, nothing selected is refused, a double click continues; the flag
// cells of the atlas.
#include <cstring>

#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTypes.h"
#include "Game/Country.h"
#include "Screens/CountryCC.h"
#include "Screens/CountryFlags.h"
#include "Screens/UserScreens.h"
#include "ScreensTestSupport.h"

namespace {

using screentest::GameScreensTest;
using screentest::ScopedEnv;

// Counts the runs of the callback below, which is a plain function and so needs a counter outside
// the fixture; SetUp puts it back to 0 for each test.
int continued = 0;
void CountOnContinue(void*) { continued++; }

class CountryScreenTest : public GameScreensTest {
protected:
    // The selected name and the callback are globals that outlive a fixture, so both are cleared
    // here and again in TearDown, or one test's choice would reach the next.
    void SetUp() override {
        GameScreensTest::SetUp();
        country_name_selected[0] = 0;
        continued = 0;
        CountrySetOnContinueCB(nullptr, nullptr);
    }
    void TearDown() override {
        CountrySetOnContinueCB(nullptr, nullptr);
        country_name_selected[0] = 0;
        GameScreensTest::TearDown();
    }
    CountryCC* Country() { return Screens()->GetUserScreens()->GetCountryCC(); }
    // The locale must be set before the screen is entered, since the region is read from it to
    // select the row; env holds it until this helper returns. The blank screen is started first so
    // that Continue has a screen to go back to.
    void Enter(const char* locale) {
        ScopedEnv env("LC_ALL", locale);
        StartOnBlank();
        Mwin()->GotoScreen(SCREEN_COUNTRY);
        ASSERT_EQ(SCREEN_COUNTRY, Mwin()->GetCurrentScreen());
        ASSERT_NE(nullptr, Country()->country);
    }
};

TEST_F(CountryScreenTest, TheRegionSelectsItsRowAndContinueGoesBack) {
    Enter("en_GB.UTF-8");
    EXPECT_EQ(CountryGetCountryNumFromName("England"), Country()->country->PanelGetPos());
    // The panel has one entry per country row, so a panel position is also a row number.
    EXPECT_EQ(COUNTRY_NUM_COUNTRIES, Country()->country->PanelGetNumEntries());
    Country()->ButtonsCallback(Country()->cont, nullptr);
    EXPECT_STREQ("England", country_name_selected);
    EXPECT_EQ(screentest::kBlankScreen, Mwin()->GetCurrentScreen());
}

TEST_F(CountryScreenTest, NothingSelectedIsRefusedButTheFirstRowCanBeChosen) {
    // The "C" locale names no region, so no row is selected and the position is -1.
    Enter("C");
    EXPECT_EQ(-1, Country()->country->PanelGetPos());
    Country()->ContinueCB();
    EXPECT_EQ(1, Mwin()->PopupIsOn());
    EXPECT_EQ(0, country_name_selected[0]);
    Mwin()->PopupTurnOff();
    CountrySetOnContinueCB(CountOnContinue, nullptr);
    // Row 0 is a valid choice: only a negative position means nothing is selected, and a test for
    // zero would refuse Afghanistan.
    Country()->country->PanelSetPos(0, 0, 0);
    Country()->ContinueCB();
    EXPECT_STREQ("Afghanistan", country_name_selected);
    EXPECT_EQ(1, continued);
    // The callback decides where to go: the screen stays.
    EXPECT_EQ(SCREEN_COUNTRY, Mwin()->GetCurrentScreen());
}

TEST_F(CountryScreenTest, ADoubleClickContinuesAndASingleClickOnlySelects) {
    // The locale has a modifier and no character set, and its region still gives Germany.
    Enter("de_DE@euro");
    CountrySetOnContinueCB(CountOnContinue, nullptr);
    MWinButtonCallbackInfo info = {};
    // For the panel, panel_value_1 tells a single click (0) from a double click (1). Both return 1
    // as handled, but only the second continues.
    info.panel_value_1 = 0;
    EXPECT_EQ(1, Country()->ButtonsCallback(Country()->country, &info));
    EXPECT_EQ(0, continued);
    info.panel_value_1 = 1;
    Country()->ButtonsCallback(Country()->country, &info);
    EXPECT_EQ(1, continued);
    EXPECT_STREQ("Germany", country_name_selected);
    // The title is not a control the screen acts on, so the answer is 0 even with the double click
    // still in info.
    EXPECT_EQ(0, Country()->ButtonsCallback(Country()->title, &info));
}

TEST(CountryFlagsTest, EveryRowHasItsCell) {
    TexCoords tc;
    // The atlas is 16 cells wide and high: cell 17 is in column 17 % 16 = 1 and row 17 / 16 = 1,
    // so its left and top are 1/16 and its right is 2/16.
    ASSERT_EQ(1, CountryGetFlagTextureCoordinates(17, &tc));
    EXPECT_FLOAT_EQ(1 / 16.0f, tc.lu);
    EXPECT_FLOAT_EQ(1 / 16.0f, tc.tv);
    EXPECT_FLOAT_EQ(2 / 16.0f, tc.ru);
    // New Caledonia shows the flag of France.
    TexCoords france;
    ASSERT_EQ(1, CountryGetFlagTextureCoordinates(CountryGetCountryNumFromName("France"), &france));
    ASSERT_EQ(1, CountryGetFlagTextureCoordinates(142, &tc));
    EXPECT_EQ(0, memcmp(&france, &tc, sizeof(tc)));
    // Rows just outside either end, and a null result pointer, are refused with 0.
    EXPECT_EQ(0, CountryGetFlagTextureCoordinates(-1, &tc));
    EXPECT_EQ(0, CountryGetFlagTextureCoordinates(COUNTRY_NUM_COUNTRIES, &tc));
    EXPECT_EQ(0, CountryGetFlagTextureCoordinates(0, nullptr));
}

}  // namespace
