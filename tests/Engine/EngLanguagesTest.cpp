/*
 * Checks how language files are parsed, numbered, selected, looked up and extended. Each test
 * writes small files through one helper object, which loads them into the engine's global tables
 * when built and calls EngLanguagesExit when destroyed, so two of them must not be alive at once.
 * Tests then use the global functions directly and find parse and lookup errors in the debug log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DataTestLog.h"
#include "Engine/EngLanguages.h"
#include "TestSupport.h"

namespace {

// A languages folder with the given files, loaded for the test's lifetime.
class Languages {
public:
    // The files must be on disk before the init call reads the folder. The log is cleared between
    // the two, so what a test finds there comes from loading or later. A failed load is only
    // recorded, and the test checks Loaded() itself.
    Languages(std::initializer_list<std::pair<const char*, std::string>> files, const char* default_lang = nullptr) {
        for (const auto& f : files) vtest::WriteFile(dir_.File(f.first), f.second);
        DebugClearLog();
        loaded_ = EngLanguagesInit(dir_.Path().c_str(), default_lang);
    }
    // Runs also when an ASSERT leaves the test early. The folder still exists at this point,
    // because members are destroyed after the destructor body.
    ~Languages() { EngLanguagesExit(); }
    char Loaded() const { return loaded_; }
    const vtest::TempDir& Dir() const { return dir_; }

private:
    vtest::TempDir dir_;
    char loaded_;
};

std::string Sub(const char* token, int sub) { return EngLanguagesGetString(token, sub); }

}  // namespace

TEST(EngLanguages, ParsesSubTextsHashesAndLineBreaks) {
    Languages langs({{"English.txt",
                      "A=one#two#three\nB=50##%\nC=a##b#c\nD=x###y\nE=Line one\\nLine two\nF=\nG=k=v\nH=back\\slash\n"}});
    ASSERT_EQ(langs.Loaded(), 1);
    // A single # splits sub texts, while a run of two or more gives one # fewer and no split:
    // "a##b#c" is "a#b" and "c", and "x###y" is "x##y". Only the first = ends the token. Backslash
    // and n become a line break; other backslashes stay.
    struct Case {
        const char* token;
        int sub;
        const char* text;
    } cases[] = {
        {"A", 0, "one"}, {"A", 1, "two"},   {"A", 2, "three"},  {"B", 0, "50#%"},
        {"C", 0, "a#b"}, {"C", 1, "c"},     {"D", 0, "x##y"},   {"E", 0, "Line one\nLine two"},
        {"F", 0, ""},    {"G", 0, "k=v"},   {"H", 0, "back\\slash"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sub(c.token, c.sub), c.text) << c.token << ":" << c.sub;
    int num_sub = 0;
    // Token numbers count from 0 in file order. B has one sub text, as its ## is no split.
    EXPECT_EQ(EngLanguagesGetTokenNumAndNumSubTextsForToken("A", &num_sub), 0);
    EXPECT_EQ(num_sub, 3);
    EXPECT_EQ(EngLanguagesGetTokenNumAndNumSubTextsForToken("B", &num_sub), 1);
    EXPECT_EQ(num_sub, 1);
}

TEST(EngLanguages, MissingTokensAndSubTextsGiveTheEmptyText) {
    Languages langs({{"English.txt", "A=one#two#three\n"}});
    // Sub texts count from 0, so three of them end at 2.
    EXPECT_EQ(Sub("A", 3), "");
    EXPECT_TRUE(datatest::Logged("Invalid sub text num 3 for token <A>"));
    EXPECT_TRUE(datatest::Logged("Token <A:3> not found"));
    EXPECT_STREQ(EngLanguagesGetString(5, 0), "");
    EXPECT_TRUE(datatest::Logged("Token <5> does not exist"));
    EXPECT_STREQ(EngLanguagesGetString(0, 1), "two");

    // Clears the messages of the misses above, so the count below shows that asking with a
    // fallback logs nothing.
    DebugClearLog();
    const char* fallback = "Fallback";
    // Compares addresses: the caller's own pointer comes back, not a copy.
    EXPECT_EQ(EngLanguagesGetStringIfExists("Nope", fallback), fallback);
    EXPECT_EQ(DebugGetNumMessages(), 0);
    EXPECT_FALSE(EngLangTokenExists("Nope"));
    EXPECT_TRUE(EngLangTokenExists("A", 2));
}

TEST(EngLanguages, BrokenLinesAreLoggedAndSkipped) {
    std::string long_token(64, 't');
    // Comment, section and blank lines are skipped without a message, unlike lines with an empty
    // token, a token of 64 characters or no equals sign. Reading has to pick up again after the
    // 5000-character token, or the second OK would be lost.
    Languages langs({{"English.txt", "=abc\n" + long_token + "=x\nno equals sign\n;A=b\n[Section]\n\n\nOK=fine\n" +
                                         std::string(5000, 'L') + "=long\nOK=second\n"}});
    ASSERT_EQ(langs.Loaded(), 1);
    EXPECT_TRUE(datatest::Logged("ParseLang: Invalid token in line <=abc>"));
    EXPECT_TRUE(datatest::Logged("ParseLang: Invalid token in line <" + long_token + "=x>"));
    EXPECT_TRUE(datatest::Logged("ParseLang: Invalid token in line <no equals sign>"));
    EXPECT_FALSE(datatest::Logged("Section"));
    EXPECT_FALSE(datatest::Logged(";A=b"));
    EXPECT_EQ(EngLanguagesGetNumTokensForCurrentLanguage(), 1 + 1);  // both OK lines are kept
    EXPECT_EQ(Sub("OK", 0), "fine");                                    // the first one wins
}

TEST(EngLanguages, CrLfFilesReadLikeLfFiles) {
    Languages langs({{"English.txt", "A=one#two\r\nB=x\\ny\r\n\r\n"}, {"French.txt", "A=one#two\nB=x\\ny\n"}});
    for (int lang = 0; lang < 2; lang++) {
        EngLanguagesSetCurrentLanguage(lang);
        // A carriage return left at the line end would make this "two\r" in the first file only.
        EXPECT_EQ(Sub("A", 1), "two");
        EXPECT_EQ(Sub("B", 0), "x\ny");
    }
}

TEST(EngLanguages, LanguagesAreNumberedInNameOrder) {
    Languages langs({{"Italiano.txt", "A=i\n"},
                     {"Deutsch.txt", "A=d\n"},
                     {"English.txt", "A=e\n"},
                     {"readme.md", "x"},
                     {"english.TXT", "A=x\n"},
                     {".txt", "A=name too short\n"}});
    // Three of the six files count. The extension must be exactly ".txt" in lower case, with a
    // name before it. The numbers follow the names, not the order in which the files were written.
    ASSERT_EQ(EngLanguagesGetNumberOfLanguages(), 3);
    EXPECT_STREQ(EngLanguagesGetLanguageNameInEnglish(0), "Deutsch");
    EXPECT_STREQ(EngLanguagesGetLanguageNameInEnglish(1), "English");
    EXPECT_STREQ(EngLanguagesGetLanguageNameInEnglish(2), "Italiano");
    EXPECT_STREQ(EngLanguagesGetLanguageNameInEnglish(3), "");
    EXPECT_EQ(EngLanguagesGetCurrentLanguageNumber(), 1);  // the default, English
    // Names are matched without regard to case.
    EXPECT_EQ(EngLanguagesSetCurrentLanguage("italiano"), 1);
    EXPECT_EQ(Sub("A", 0), "i");
    // An unknown name gives 0 and an unknown number -1; both leave the current language as it was.
    EXPECT_EQ(EngLanguagesSetCurrentLanguage("Klingon"), 0);
    EXPECT_EQ(EngLanguagesSetCurrentLanguage(7), -1);
    EXPECT_STREQ(EngLanguagesGetCurrentLanguageNameInEnglish(), "Italiano");
}

TEST(EngLanguages, FolderWithoutLanguagesFails) {
    // The upper-case extension doesn't count, so the folder holds no language at all.
    Languages langs({{"english.TXT", "A=b\n"}});
    EXPECT_EQ(langs.Loaded(), 0);
    EXPECT_TRUE(datatest::Logged("No language files found in directory"));
    EXPECT_EQ(EngLanguagesIsSetup(), 0);
    EXPECT_STREQ(EngLanguagesGetString("A"), "");
    EXPECT_TRUE(datatest::Logged("Languages not setup"));
    EXPECT_EQ(EngLanguagesInit("/nonexistent/languages", nullptr), 0);
}

TEST(EngLanguages, FileWithoutTextsKeepsTheOthers) {
    Languages langs({{"English.txt", "A=e\n"}, {"Empty.txt", "; nothing\n"}});
    EXPECT_EQ(langs.Loaded(), 1);
    // A file with only a comment line is logged but doesn't make the load fail.
    EXPECT_TRUE(datatest::Logged("No texts found in file"));
    EXPECT_EQ(Sub("A", 0), "e");
}

TEST(EngLanguages, SubstitutesArgumentsOnlyWhenTheyFit) {
    Languages langs({{"English.txt", "S=Score: %1 of %2\nT=%1 and %1 %3%%\nU=100%\n"}});
    char out[64];
    EXPECT_EQ(EngLanguagesSetStringFromTokenWith2Args("S", "10", "20", out, sizeof(out)), 1);
    EXPECT_STREQ(out, "Score: 10 of 20");
    EXPECT_EQ(EngLanguagesSetStringFromTokenWith3Args("T", "x", nullptr, "9", out, sizeof(out)), 1);
    // Only the first %1 is replaced, a null argument is passed over and %% is not reduced to one
    // sign.
    EXPECT_STREQ(out, "x and %1 9%%");
    EXPECT_EQ(EngLanguagesSetStringFromTokenWithArg("U", "a", out, sizeof(out)), 1);
    EXPECT_STREQ(out, "100%");

    // The size check adds the whole template, the arguments and the end mark: 15 + 2 + 2 + 1 = 20.
    // So 19 is refused, although the finished text would need only 16.
    const int template_length = 15;  // "Score: %1 of %2"
    char small[32];
    memset(small, '#', sizeof(small));
    EXPECT_EQ(EngLanguagesSetStringFromTokenWith2Args("S", "10", "20", small, template_length + 4), 0);
    EXPECT_EQ(small[0], '#');  // untouched
    EXPECT_EQ(EngLanguagesSetStringFromTokenWith2Args("S", "10", "20", small, template_length + 5), 1);
    // A negative size gives 0 instead of being taken as a huge buffer.
    EXPECT_EQ(EngLanguagesSetStringFromTokenWithArg("S", "x", small, -5), 0);
    EXPECT_EQ(EngLanguagesSetStringFromTokenWithArg("S", nullptr, small, 10), 0);
    EXPECT_EQ(EngLanguagesSetStringFromTokenWithArg("Nope", "x", small, 10), 0);
}

TEST(EngLanguages, AddedTokensReachEveryFile) {
    Languages langs({{"English.txt", "A=a\n"}, {"French.txt", "A=b\n"}});
    // The result is the new token's number, 1 after A.
    int t = EngLanguagesAddTokenAndTextToAllLanguages("New", "Hello");
    EXPECT_EQ(t, 1);
    EXPECT_EQ(vtest::ReadFile(langs.Dir().File("English.txt")), "A=a\nNew=Hello\r\n");
    // Files other than English get the text with a leading underscore. The added line ends in CR
    // LF even where the file uses LF.
    EXPECT_EQ(vtest::ReadFile(langs.Dir().File("French.txt")), "A=b\nNew=_Hello\r\n");
    EXPECT_EQ(Sub("New", 0), "Hello");
    EXPECT_EQ(EngLanguagesAddTokenAndTextToAllLanguages("A", "again"), 0);
}
