// The player's deck folders in a temporary HOME: making a deck from the
// empty element set, refused names, finding decks by name, a missing
// starting file, and deleting the current deck with its generated images.
#include <filesystem>
#include <set>
#include <string>

#include "DecksTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "DeckEditor/DeckGen.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"

namespace fs = std::filesystem;

namespace {

// Runs the deck folder functions without the editor model or the loading glue's set-up. The number
// of standard decks is noted before a test adds its own, so that player's decks can be told by
// their higher numbers.
class DeckGenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        cards = game.GetCards();
        ASSERT_TRUE(dtest::SetStandardPaths(cards, gen.Path()));
        std_decks = cards->decks_num_std;
    }

    std::string DecksFolder() { return PrefFolderGetBrackwenCommonSubFolder("Card Decks", 1); }

    std::set<std::string> Files(const std::string& folder)
    {
        std::set<std::string> out;
        std::error_code ec;
        // With an error code the iterator of a folder that cannot be opened is simply at its end,
        // so a missing folder gives an empty set and no exception.
        for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
        return out;
    }

    vtest::TempHome home;
    vtest::TempDir gen;
    dtest::FakeGame game;
    Cards* cards = nullptr;
    int std_decks = 0;
};

// A new deck must hold exactly these files: the settings and seven element pictures.
const std::set<std::string> kStartFiles = {"Settings.dat", "Base.jpg",  "Suits.jpg",  "Ranks.jpg",
                                           "Aces.jpg",     "Kings.jpg", "Queens.jpg", "Jacks.jpg"};

}  // namespace

TEST_F(DeckGenTest, ANewDeckStartsFromTheEmptySetAndIsFoundByItsExactName)
{
    ASSERT_EQ(DECKGEN_CREATED, DeckGenCreateNewDeck(&game, "My Deck"));
    EXPECT_EQ(kStartFiles, Files(DecksFolder() + "/My Deck"));
    DeckGenSearchForDecks(&game);
    int n = DeckGenGetDeckNumFromName(&game, "My Deck");
    ASSERT_GE(n, std_decks);
    // The lookup compares whole names and minds case, so neither another spelling nor a beginning
    // of the name matches.
    EXPECT_EQ(-1, DeckGenGetDeckNumFromName(&game, "my deck"));
    EXPECT_EQ(-1, DeckGenGetDeckNumFromName(&game, "My"));

    // Its settings read back and are written again as the player's own deck.
    game.options.deck_num = n;
    EXPECT_STREQ("My Deck", DeckGenGetCurrentDeckName(&game));
    EXPECT_TRUE(DeckGenSetupElementsPathAndSettingsForCurDeck(&game, 0));
    EXPECT_TRUE(DeckGenSaveSettings(&game));

    // The same name again is refused and leaves the folder as it was.
    ASSERT_TRUE(vtest::WriteFile(DecksFolder() + "/My Deck/Base.jpg", "painted"));
    EXPECT_EQ(DECKGEN_EXISTS, DeckGenCreateNewDeck(&game, "My Deck"));
    EXPECT_EQ("painted", vtest::ReadFile(DecksFolder() + "/My Deck/Base.jpg"));
}

TEST_F(DeckGenTest, UnsafeNamesMakeNoFolder)
{
    // The names break different rules: empty, a path separator, a leading dot, a control
    // character, a trailing space or dot, and length. The last has 32 characters, one more than
    // the 31 accepted below.
    const char* names[] = {"", "a/b", "a\\b", ".hidden", "..", "tab\tname", "trailing ", "trailing.",
                           "a name of thirty-two characters!"};
    vtest::LogCapture log;
    for (const char* name : names) {
        EXPECT_FALSE(DeckGenIsValidDeckName(name)) << name;
        EXPECT_EQ(DECKGEN_BAD_NAME, DeckGenCreateNewDeck(&game, name)) << name;
    }
    EXPECT_TRUE(Files(DecksFolder()).empty());
    // Quotes, dollar signs and other shell characters are allowed in a name, so code that uses
    // deck names must cope with them.
    EXPECT_TRUE(DeckGenIsValidDeckName("Deck \"$(rm -rf ~)\" 2"));
    EXPECT_TRUE(DeckGenIsValidDeckName("thirty-one characters of a name"));
}

TEST_F(DeckGenTest, AMissingStartingFileStopsTheCopyAndKeepsWhatWasCopied)
{
    vtest::TempDir elements;
    fs::create_directories(elements.File("Element Empty"));
    for (const std::string& f : kStartFiles)
        if (f != "Jacks.jpg")
            fs::copy_file(dtest::Res("Elements/Element Empty/" + f), elements.File("Element Empty/" + f));
    // Replaces the elements path from SetUp with a copy of the empty set that lacks Jacks.jpg.
    cards->decks_elements_path = elements.Path();
    vtest::LogCapture log;
    EXPECT_EQ(DECKGEN_FAILED, DeckGenCreateNewDeck(&game, "Half"));
    std::set<std::string> expected = kStartFiles;
    expected.erase("Jacks.jpg");
    // The failed call leaves the new folder in place with the seven files that could be copied.
    EXPECT_EQ(expected, Files(DecksFolder() + "/Half"));
}

TEST_F(DeckGenTest, DeletingRemovesTheUserDeckAndItsImagesButNeverAStandardDeck)
{
    ASSERT_EQ(DECKGEN_CREATED, DeckGenCreateNewDeck(&game, "Alpha"));
    ASSERT_EQ(DECKGEN_CREATED, DeckGenCreateNewDeck(&game, "Zeta"));
    DeckGenSearchForDecks(&game);
    // Counted after the search, so both new decks are included. With 10 decks Zeta is number 9;
    // deleting it leaves 9 decks and makes number 8, Alpha, the current one.
    const int decks = cards->decks_num;

    game.options.deck_num = 0;
    DeckGenDeleteCurrentDeck(&game);
    EXPECT_EQ(decks, cards->decks_num) << "a standard deck stays";

    // Zeta is the last deck: its images in both colour modes go with it and
    // the deck before it becomes current.
    game.options.deck_num = DeckGenGetDeckNumFromName(&game, "Zeta");
    ASSERT_EQ(decks - 1, game.options.deck_num);
    // A file the deck maker did not put there shows that the folder goes with everything in it.
    ASSERT_TRUE(vtest::WriteFile(DecksFolder() + "/Zeta/extra.png", "x"));
    for (const char* mode : {"/2Cols/Zeta", "/4Cols/Zeta"}) {
        fs::create_directories(gen.Path() + mode);
        ASSERT_TRUE(vtest::WriteFile(gen.Path() + mode + "/ah.tga", "x"));
    }
    DeckGenDeleteCurrentDeck(&game);
    EXPECT_FALSE(fs::exists(DecksFolder() + "/Zeta"));
    EXPECT_FALSE(fs::exists(gen.Path() + "/2Cols/Zeta"));
    EXPECT_FALSE(fs::exists(gen.Path() + "/4Cols/Zeta"));
    EXPECT_EQ(decks - 1, cards->decks_num);
    EXPECT_EQ(decks - 2, game.options.deck_num);
    EXPECT_STREQ("Alpha", cards->DecksGetDeckName(game.options.deck_num));
}

TEST_F(DeckGenTest, ADeckWhoseSettingsCannotBeReadKeepsTheDefaults)
{
    ASSERT_EQ(DECKGEN_CREATED, DeckGenCreateNewDeck(&game, "Broken"));
    DeckGenSearchForDecks(&game);
    game.options.deck_num = DeckGenGetDeckNumFromName(&game, "Broken");
    // Removed only after the search, so the deck keeps its number and just the reading of its
    // settings fails.
    fs::remove(DecksFolder() + "/Broken/Settings.dat");
    // A value other than the default, so that reading 0 afterwards proves the failed load reset
    // the settings and did not keep the old ones.
    cards->decks_gen_settings.fade_level = 0.5f;
    vtest::LogCapture log;
    DeckGenLoadSettings(&game);
    EXPECT_TRUE(log.Contains("Could not load settings for deck " + std::to_string(game.options.deck_num)));
    EXPECT_EQ(0.0f, cards->decks_gen_settings.fade_level);
}
