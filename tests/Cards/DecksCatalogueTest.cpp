// The deck catalogue over small folders made by each test: element lists
// with their filters and order, the deck table with its limits and unsafe
// names, user decks, the colour-mode folders, the texture-quality sizes and
// the name lookup of settings lines.
#include <algorithm>
#include <string>
#include <vector>

#include "DecksTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"

namespace {

// Each test gets empty folders of its own, adds the files it cares about and then calls SetPaths,
// which does the listing. Files added after that call are not seen until the listing is run again.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cards = game.GetCards();
        ASSERT_TRUE(EngFileCreateDirectory(dir.File("Elements").c_str()));
        for (const char* kind : {"Shapes", "Bases", "Suits", "Ranks", "Aces", "Courts"})
            ASSERT_TRUE(EngFileCreateDirectory(Elem(kind).c_str()));
        ASSERT_TRUE(EngFileCreateDirectory(dir.File("Deck Settings").c_str()));
        ASSERT_TRUE(EngFileCreateDirectory(dir.File("DeckGen").c_str()));
        // One picture for each of these four kinds is the least that a complete listing needs.
        // Aces and courts stay empty, as their lists have an entry without any file.
        Touch({"Shapes/Abc Shape.png", "Shapes/Normal Shape.png", "Bases/Plain Base.png", "Suits/Type 1 Suits.png",
               "Ranks/Type 1 Ranks.png"});
    }

    std::string Elem(const std::string& kind) { return dir.File("Elements/Element " + kind); }

    void Touch(std::vector<std::string> files, const std::string& folder = "Elements/Element ")
    {
        // The content is a single letter, so the lists can only go by the names. A failed ASSERT
        // leaves this helper alone and not the calling test.
        for (const std::string& f : files) ASSERT_TRUE(vtest::WriteFile(dir.File(folder + f), "x")) << f;
    }

    char SetPaths()
    {
        return cards->DecksSetPaths(dir.File("Deck Settings").c_str(), dir.File("Elements").c_str(), nullptr,
                                    dir.File("DeckGen").c_str());
    }

    std::vector<std::string> List(int kind)
    {
        std::vector<std::string> out;
        for (int i = 0; i < CardsDecksGetNumStandardType(kind); i++) out.push_back(CardsDecksGetTypeStr(kind, i));
        return out;
    }

    std::vector<std::string> Decks()
    {
        std::vector<std::string> out;
        for (int i = 0; i < cards->decks_num; i++) out.push_back(cards->DecksGetDeckName(i));
        return out;
    }

    // The temporary home keeps the player's real deck folders out of the lists.
    vtest::TempHome home;
    vtest::TempDir dir;
    dtest::FakeGame game;
    Cards* cards = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(CatalogueTest, ElementListsFilterTheirPicturesAndPutTheFavouriteFirst)
{
    Touch({"Bases/Print Base.png", "Bases/plain base.JPG", "Bases/Plain Base.bmp", "Bases/Linen Base.tga",
           "Bases/Linen.png", "Suits/Animals Suits.png", "Suits/Type 2 Suits.png", "Courts/Classic Jacks.png",
           "Courts/Classic Kings.png", "Courts/" + std::string(32, 'n') + " Jacks.png"});
    ASSERT_EQ(1, SetPaths());
    EXPECT_EQ((Names{"Normal", "Abc"}), List(CD_TYPE_SHAPES));
    // The favourite comes first and the rest follow. The print base is left out, the two Linen
    // files give one entry, and "plain" stays apart from "Plain" because names differ by case.
    EXPECT_EQ((Names{"Plain", "Linen", "plain"}), List(CD_TYPE_BASES));
    // Type 2 stands before Animals, so this list is not purely alphabetical.
    EXPECT_EQ((Names{"Type 1", "Type 2", "Animals"}), List(CD_TYPE_SUITS));
    EXPECT_EQ((Names{"Use Suits"}), List(CD_TYPE_ACES)) << "an empty aces folder";
    EXPECT_EQ((Names{"None", "Classic"}), List(CD_TYPE_COURTS)) << "found by the jacks, long names skipped";
    // Three bases have the indices 0 to 2, so 3 is the first one outside.
    EXPECT_STREQ("???", CardsDecksGetTypeStr(CD_TYPE_BASES, 3));
    EXPECT_STREQ("???", CardsDecksGetTypeStr(6, 0));
}

TEST_F(CatalogueTest, AMissingElementKindStopsTheListing)
{
    vtest::LogCapture log;
    // This was the only ranks picture, so the listing stops at that kind. Suits come earlier and
    // keep what was found; courts come later and hold only their built-in entry.
    ASSERT_TRUE(EngFileDelete(dir.File("Elements/Element Ranks/Type 1 Ranks.png").c_str(), 1));
    EXPECT_EQ(1, SetPaths()) << "the paths are set whatever the listing finds";
    EXPECT_TRUE(log.Contains("No standard elements found for type <Ranks>"));
    EXPECT_EQ(1, CardsDecksGetNumStandardSuits());
    EXPECT_EQ(1, CardsDecksGetNumStandardCourts()) << "kinds after the failing one stay as reset";
}

TEST_F(CatalogueTest, TheDeckTableTakesStandardThenUserDecksWithinItsLimits)
{
    // Only the first two are decks: the extension counts in either case, a name of 32 characters
    // is too long, and names that begin with a dot are refused with a log line.
    Touch({"A.dat", "notes.DAT", "readme.txt", std::string(32, 'x') + ".dat", ".hidden.dat", "..dat"},
          "Deck Settings/");
    char* docs = PrefFolderGetMyDocsSubSubFolder("Brackwen", "Card Decks", 1);
    char* common = PrefFolderGetBrackwenCommonSubFolder("Card Decks", 1);
    ASSERT_TRUE(docs && common);
    std::string d = docs, c = common;
    // User decks are folders, so the plain file made below is no deck, and the length limit holds
    // for folder names too.
    ASSERT_TRUE(EngFileCreateDirectory((d + "/Mine").c_str()));
    ASSERT_TRUE(EngFileCreateDirectory((d + "/" + std::string(32, 'y')).c_str()));
    ASSERT_TRUE(vtest::WriteFile(d + "/plain file", "x"));
    ASSERT_TRUE(EngFileCreateDirectory((c + "/Shared").c_str()));
    {
        vtest::LogCapture log;
        ASSERT_EQ(1, SetPaths());
        EXPECT_TRUE(log.Contains("Deck name is not a plain name <.hidden>"));
        EXPECT_TRUE(log.Contains("Deck name is not a plain name <.>"));
    }
    ASSERT_EQ(4, cards->decks_num);
    EXPECT_EQ(2, cards->decks_num_std);
    EXPECT_EQ((Names{"A", "notes", "Mine", "Shared"}), Decks());
    // Indices 0 and 1 are the standard decks; kind 0 at index 2 marks the player's own folder and
    // kind 1 at index 3 the common one.
    EXPECT_EQ(0, cards->decks_kinds[2]);
    EXPECT_EQ(1, cards->decks_kinds[3]);
    EXPECT_STREQ("???", cards->DecksGetDeckName(4));

    // Without standard decks the user decks are listed all the same.
    for (const char* f : {"A.dat", "notes.DAT"}) EngFileDelete(dir.File(std::string("Deck Settings/") + f).c_str(), 1);
    vtest::LogCapture log;
    // The return value reports the lack of standard decks, yet the table is filled with the user
    // decks, so a 0 does not mean an empty table.
    EXPECT_EQ(0, cards->DecksGetDecks());
    EXPECT_TRUE(log.Contains("No standard decks found"));
    EXPECT_EQ((Names{"Mine", "Shared"}), Decks());
}

TEST_F(CatalogueTest, SixtyDeckFilesGiveFiftyDecks)
{
    std::vector<std::string> files;
    for (int i = 0; i < 60; i++) files.push_back("Deck " + std::to_string(i) + ".dat");
    Touch(files, "Deck Settings/");
    ASSERT_EQ(1, SetPaths());
    EXPECT_EQ(50, cards->decks_num);
    EXPECT_EQ(50, cards->decks_num_std);
    // Sorted by name, whatever order the folder lists them in: the first
    // deck (a new player's default) and the ten left out do not vary.
    Names sorted = files;
    // Drops the four characters of ".dat", since deck names carry no extension.
    for (std::string& f : sorted) f.resize(f.size() - 4);
    // Plain byte order is enough here because the names differ only in their digits. It puts "Deck
    // 10" before "Deck 2", so the fifty kept are not the numbers 0 to 49.
    std::sort(sorted.begin(), sorted.end());
    sorted.resize(50);
    EXPECT_EQ(sorted, Decks());
    EXPECT_EQ("Deck 0", Decks()[0]);
}

TEST_F(CatalogueTest, DecksAreSortedByNameWhateverTheCase)
{
    Touch({"vintage.dat", "Classic.dat", "Zebra.dat", "alpine.dat", "Basic.dat", "classic2.dat"}, "Deck Settings/");
    ASSERT_EQ(1, SetPaths());
    // Byte order would put every capital first and begin with Basic; here alpine leads and Zebra
    // ends the list.
    EXPECT_EQ((Names{"alpine", "Basic", "Classic", "classic2", "vintage", "Zebra"}), Decks());
}

TEST_F(CatalogueTest, TheColourModeSwitchesTheGeneratedImagesFolder)
{
    ASSERT_EQ(1, SetPaths());
    std::string gen = dir.File("DeckGen");
    EXPECT_EQ(gen + "/2Cols", cards->DecksGetDeckGenPath());
    // Setting the paths makes the folders of both modes, not just the one in use.
    EXPECT_TRUE(EngFileDirectoryExists((gen + "/4Cols").c_str()));
    EXPECT_EQ(1, cards->DecksSetFourColourSetting(1));
    EXPECT_EQ(gen + "/4Cols", cards->DecksGetDeckGenPath());
    // The return value tells whether the setting changed, so asking for the same mode again gives
    // 0 and leaves the path alone.
    EXPECT_EQ(0, cards->DecksSetFourColourSetting(1));
    EXPECT_EQ(gen + "/4Cols", cards->DecksGetDeckGenPath());
    EXPECT_EQ(1, cards->DecksSetFourColourSetting(0));
    EXPECT_EQ(gen + "/2Cols", cards->DecksGetDeckGenPath());
}

TEST_F(CatalogueTest, TextureQualityGivesTheWorkingSize)
{
    struct Case {
        char quality, print;
        // Without print, quality 3 differs from 2 only by a blur pass, and an unknown quality such
        // as 7 gets the smallest size. Any print value shown here overrides the quality and gives
        // 1024 in mode 0; print 2 adds a blur pass.
        int size, mode, blur;
    } cases[] = {{3, 0, 512, 1, 1}, {2, 0, 512, 1, 0}, {1, 0, 256, 1, 0}, {0, 0, 128, 1, 0},
                 {7, 0, 128, 1, 0}, {2, 1, 1024, 0, 0}, {0, 2, 1024, 0, 1}};
    for (const Case& c : cases) {
        // The char fields are promoted to int here, so the trace shows 3/0 and not control
        // characters.
        SCOPED_TRACE(std::to_string(c.quality) + "/" + std::to_string(c.print));
        EXPECT_EQ(1, cards->DecksSetDeckTextureQuality(c.quality, c.print));
        EXPECT_EQ(c.size, cards->gen_width);
        EXPECT_EQ(c.mode, cards->gen_size_mode);
        EXPECT_EQ(c.blur, cards->gen_blur_passes);
    }
}

TEST_F(CatalogueTest, SettingsLinesNameElementsExactly)
{
    ASSERT_EQ(1, SetPaths());
    char key[] = "DG_DEFAULT_BASE_STR: ";
    struct Case {
        const char* line;
        // The key may stand anywhere in the line, but the text after it must match a listed name
        // to the last character: a trailing space, another case, nothing at all or a path is not
        // found.
        char found;
    } cases[] = {{"DG_DEFAULT_BASE_STR: Plain", 1},
                 {"junk DG_DEFAULT_BASE_STR: Plain", 1},
                 {"DG_DEFAULT_BASE_STR: Plain ", 0},
                 {"DG_DEFAULT_BASE_STR: plain", 0},
                 {"DG_DEFAULT_BASE_STR: ", 0},
                 {"DG_DEFAULT_BASE_STR: ../../Plain", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        // Seven is a marker no lookup would give, as Plain is the only base and has index 0. It
        // must survive when nothing is found, so callers can preset a default.
        int index = 7;
        EXPECT_EQ(c.found, CardsDecksGetStringType(&line[0], key, CD_TYPE_BASES, &index));
        EXPECT_EQ(c.found ? 0 : 7, index);
    }
}

TEST_F(CatalogueTest, UserDeckFoldersAreOnePlainName)
{
    vtest::LogCapture log;
    EXPECT_NE(nullptr, cards->DecksGetUserDecksDirectory("Mine", 1, 0));
    // Dots in front, a slash and an empty name are each enough for a refusal, so a name cannot
    // lead out of the decks folder.
    for (const char* bad : {"..", "../x", ".x", "a/b", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(nullptr, cards->DecksGetUserDecksDirectory(bad, 0, 0));
    }
    EXPECT_TRUE(log.Contains("Deck name is not a plain name"));
}

TEST_F(CatalogueTest, PathsAreCheckedBeforeAnythingIsListed)
{
    vtest::LogCapture log;
    EXPECT_EQ(0, cards->DecksSetPaths(dir.File("none").c_str(), dir.File("Elements").c_str(), nullptr,
                                      dir.File("DeckGen").c_str()));
    EXPECT_TRUE(log.Contains("Settings path does not exist"));
    // The settings folder is valid this time, so the call gets as far as the custom path, where
    // any path but null is refused.
    EXPECT_EQ(0, cards->DecksSetPaths(dir.File("Deck Settings").c_str(), dir.File("Elements").c_str(), "custom",
                                      dir.File("DeckGen").c_str()));
    EXPECT_TRUE(log.Contains("Custom decks path not implemented yet"));
    // Neither call succeeded, so no path was kept: the generated path is empty and listing decks
    // fails as well.
    EXPECT_STREQ("", cards->DecksGetDeckGenPath());
    EXPECT_TRUE(log.Contains("Decks paths not setup"));
    EXPECT_EQ(0, cards->DecksGetDecks());
}
