// The country table's look-ups, the computer's own country, and the rules a
// player's name must pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Game/Country.h"
#include "Game/UserClass.h"
#include "LogCapture.h"

namespace {

TEST(CountryTest, TableLookUps) {
    EXPECT_EQ(222, CountryGetNumCountries());
    EXPECT_STREQ("GB", CountryGetCountryCodeFromName("England"));
    // Names are matched with their case, so the lower-case spelling finds no row.
    EXPECT_STREQ("??", CountryGetCountryCodeFromName("england"));
    EXPECT_STREQ("G4", CountryGetCountryCode(CountryGetCountryNumFromName("Wales")));
    EXPECT_STREQ("United States", CountryGetCountryNameFromCode("US"));
    EXPECT_STREQ("(Unknown Country)", CountryGetCountryNameFromCode("UK"));
    // Valid rows run from 0 to 221; 222 is the first number past the end and -1 the last before
    // the start.
    EXPECT_STREQ("(Unknown Country)", CountryGetCountryName(222));
    EXPECT_STREQ("??", CountryGetCountryCode(-1));
    EXPECT_EQ(-1, CountryGetCountryNumFromCode(nullptr));
    EXPECT_EQ(142, CountryGetCountryNumFromName("New Caledonia"));
    EXPECT_EQ(67, country_infos[142].flag);  // the French flag
    EXPECT_STREQ("France", country_infos[67].name);
    EXPECT_EQ(45, CountryGetCountryNumFromName("Congo, The Democratic Republic of The"));
    EXPECT_EQ(221, CountryGetCountryNumFromName("Zimbabwe"));
    // Each row is its own flag number except 142, which borrows row 67.
    for (int i = 0; i < 222; i++) {
        if (i != 142) {
            EXPECT_EQ(i, country_infos[i].flag) << i;
        }
        // If two rows shared a code, the look-up could return only one of them, and the other row
        // would fail here.
        EXPECT_EQ(i, CountryGetCountryNumFromCode(country_infos[i].code)) << "codes are unique";
    }
}

// The region is what follows the first underscore: "pt_BR_extra" gives BR, while "zh_Hant_TW"
// gives Hant, which is no country code, and the later TW is not tried. "en_XX" is well formed but
// matches no row, and "fr_" has an empty region.
TEST(CountryTest, TheLocalesRegionDecidesTheOwnCountry) {
    struct Case {
        const char* locale;
        const char* country;  // null: none
    } cases[] = {
        {"en_GB.UTF-8", "England"}, {"en_US", "United States"}, {"de_DE@euro", "Germany"},
        {"zh_Hant_TW", nullptr},    {"C", nullptr},             {"en_XX.UTF-8", nullptr},
        {"pt_BR_extra", "Brazil"},  {"fr_", nullptr},
    };
    for (const Case& c : cases) {
        const int row = CountryGetCountryNumFromLocale(c.locale);
        if (c.country)
            EXPECT_STREQ(c.country, CountryGetCountryName(row)) << c.locale;
        else
            EXPECT_EQ(-1, row) << c.locale;
    }
}

TEST(CountryTest, AnUnknownRegionIsLoggedAndNamedUnknown) {
    vtest::LogCapture log;
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    // Remembers whether a variable existed at all, so that an unset one is unset again and not
    // left as an empty string.
    bool had[3];
    for (int i = 0; i < 3; i++) {
        const char* v = getenv(names[i]);
        had[i] = v != nullptr;
        // Copied at once, because the text getenv points to may change with the setenv calls
        // below.
        if (v) saved[i] = v;
    }
    // An empty LC_ALL counts as not set, which lets LC_MESSAGES decide whatever the machine's own
    // setting is.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "xx_QQ.UTF-8", 1);
    EXPECT_STREQ("(Unknown Country)", CountryGetLocalCountryName());
    EXPECT_TRUE(vtest::LogCapture::Contains("Could not get local country pos"));
    // The second look-up must see the new value, so the country may not be remembered from the
    // first.
    setenv("LC_MESSAGES", "en_GB.UTF-8", 1);
    EXPECT_STREQ("GB", CountryGetLocalCountryCode());
    for (int i = 0; i < 3; i++) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

// The limit of 32 includes the terminating zero: 31 letters pass, 32 are too long. Two full stops
// and two spaces pass in "J. R. Doe", while three of one separator are refused.
TEST(PlayerNameTest, NameRules) {
    struct Case {
        std::string name;
        char ok;
        char too_long;
    } cases[] = {
        {"Anne-Marie Smith", 1, 0},
        {"J. R. Doe", 1, 0},
        {std::string(31, 'a'), 1, 0},
        {std::string(32, 'a'), 0, 1},
        {std::string(33, 'a'), 0, 1},
        {"", 0, 0},
        {" Ann", 0, 0},
        {"\tAnn", 0, 0},
        {"Ann ", 0, 0},
        {"a-b-c-d", 0, 0},
        {"a.b.c.d", 0, 0},
        {"a b c d", 0, 0},
        {"Mr Unsettled", 0, 0},
        {"FARTHING", 0, 0},
        {"brack WEN", 0, 0},
        {"Not Selected", 0, 0},
        {"J\xfcrgen", 1, 0},  // Latin-1 letters pass
        {".x", 0, 0},         // a name is a file name: no leading full stop
        {".", 0, 0},
        {"..", 0, 0},
        {"Jo.", 1, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that is neither 0 nor 1, so the check fails unless the function writes
        // the flag for every name, refused ones included.
        char too_long = 7;
        EXPECT_EQ(c.ok, UserNewIsNameOk(c.name.c_str(), 32, &too_long)) << c.name;
        EXPECT_EQ(c.too_long, too_long) << c.name;
    }
    EXPECT_EQ(0, UserNewIsNameOk(nullptr, 32, nullptr));
    for (char bad : std::string("\t{}[]|\\/!@#$%^&*()_+:;\"'<>,?")) {
        // The character sits in the middle of a short name, so neither the rules for the ends nor
        // the length can be what refuses it.
        const std::string name = std::string("Ann") + bad + "e";
        EXPECT_EQ(0, UserNewIsNameOk(name.c_str(), 32, nullptr)) << name;
    }
}

}  // namespace
