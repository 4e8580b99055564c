// The font set: slots of user fonts, lookups by id and number, and fonts that
// survive (or not) the graphics being released.
#include "MWinTestSupport.h"

namespace {

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override { EngFontShowCharWarnings(0); }
    void TearDown() override { EngFontShowCharWarnings(1); }
    int Add(const char* id) { return fonts->AddUserFont(id, file.c_str(), &params); }
    vtest::LogCapture log;
    MWin mwin{nullptr};
    MWinFonts* fonts = mwin.GetFonts();
    std::string file = vtest::ResourcesDir() + "/MWinDefaultFont.ttf";
    MWinFontParams params = MWin::m_default_font_params;
};

TEST_F(FontsTest, EightUserSlotsReusedLowestFirst) {
    for (int i = 0; i < 8; i++) ASSERT_EQ(i, Add(("F" + std::to_string(i)).c_str()));
    EXPECT_EQ(MWIN_FONT_NUM_NONE, Add("F8"));
    EXPECT_TRUE(log.Contains("No more user fonts can be created"));
    for (int i = 5; i < 8; i++) fonts->RemoveUserFont(("F" + std::to_string(i)).c_str());
    EXPECT_EQ(5, fonts->GetUserCount());
    // Removing font 3 of 5 keeps the count; the next font takes slot 3.
    fonts->RemoveUserFont("F3");
    EXPECT_EQ(5, fonts->GetUserCount());
    EXPECT_EQ(3, Add("New"));
    EXPECT_EQ(3, fonts->GetFontNumFromID("New"));
    // Removing the highest lowers the count down to the next used slot.
    fonts->RemoveUserFont("New");
    fonts->RemoveUserFont("F4");
    EXPECT_EQ(3, fonts->GetUserCount());
    EXPECT_EQ(MWIN_FONT_NUM_NONE, Add("F0"));
    EXPECT_TRUE(log.Contains("Font <F0> already created"));
}

TEST_F(FontsTest, IdsAndNumbers) {
    EXPECT_EQ(MWIN_FONT_NUM_DEFAULT, fonts->GetFontNumFromID(MWIN_FONT_DEFAULT));
    EXPECT_EQ(MWIN_FONT_NUM_NONE, fonts->GetFontNumFromID(MWIN_FONT_NONE));
    EXPECT_EQ(MWIN_FONT_NUM_NONE, fonts->GetFontNumFromID(""));
    const size_t lines = log.Count();
    EXPECT_EQ(MWIN_FONT_NUM_NONE, fonts->GetFontNumFromID("Unknown"));
    EXPECT_GT(log.Count(), lines);
    EXPECT_EQ(MWIN_FONT_NUM_NONE, fonts->AddUserFont("Missing", "/no/such/font.ttf", &params));
    EXPECT_TRUE(log.Contains("File does not exist </no/such/font.ttf>"));
    EXPECT_EQ(MWIN_FONT_NUM_NONE, fonts->AddUserFont("", file.c_str(), &params));
    EXPECT_TRUE(log.Contains("No id specified"));
}

TEST_F(FontsTest, CreatedWithTheGraphicsAndOutsideFontsSurviveTheirRelease) {
    ASSERT_TRUE(fonts->AddStandardFont(file.c_str(), &params));
    EXPECT_EQ(nullptr, fonts->GetFont(MWIN_FONT_NUM_DEFAULT));  // not created yet
    EngFont outside;
    ASSERT_EQ(0, fonts->AddUserFontPointer("Outside", &outside));
    ASSERT_EQ(1, Add("Own"));
    EXPECT_EQ(1, fonts->CreateFonts());
    EXPECT_TRUE(fonts->AreFontsLoaded());
    ASSERT_NE(nullptr, fonts->GetFont(MWIN_FONT_NUM_DEFAULT));
    EXPECT_GT(fonts->GetFont(MWIN_FONT_NUM_DEFAULT)->GetStringWidth("W"), 0);
    EXPECT_EQ(&outside, fonts->GetFont(0));
    // The standard font cannot be registered again while it is created.
    EXPECT_EQ(0, fonts->AddStandardFont(file.c_str(), &params));
    EXPECT_TRUE(log.Contains("Font is already loaded"));
    fonts->DestroyGraphicsObjects();
    EXPECT_EQ(nullptr, fonts->GetFont(MWIN_FONT_NUM_DEFAULT));
    EXPECT_EQ(nullptr, fonts->GetFont(1));
    EXPECT_EQ(&outside, fonts->GetFont(0));
    // Registrations survive: the next creation makes them again.
    EXPECT_EQ(1, fonts->CreateFonts());
    EXPECT_NE(nullptr, fonts->GetFont(1));
}

TEST_F(FontsTest, FreeSlotsAreSkippedAndAFontThatCannotBeMadeFailsTheCreation) {
    Add("A");
    Add("B");
    fonts->RemoveUserFont("A");
    EXPECT_EQ(1, fonts->CreateFonts());
    EXPECT_NE(nullptr, fonts->GetFont(1));
    // A file that is no font: the creation fails, the record stays registered.
    vtest::TempDir dir;
    vtest::WriteFile(dir.File("bad.ttf"), "not a font");
    ASSERT_EQ(0, fonts->AddUserFont("Bad", dir.File("bad.ttf").c_str(), &params));
    EXPECT_EQ(0, fonts->CreateFonts());
    EXPECT_TRUE(log.Contains("Could not create font <Bad>"));
    EXPECT_EQ(0, fonts->GetFontNumFromID("Bad"));
}

}  // namespace
