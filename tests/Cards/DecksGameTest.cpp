// The game side of decks without a graphics device: the rules engine's card
// set (space pictures by place, table size, four colours), the loading
// glue's picture names and deck check, sharing a new back with the other
// decks, and reacting to a deck change only when something changed.
#include <string>

#include "CardsTestSupport.h"
#include "DecksTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "Cards/CardGroup.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"

using dtest::FakeGame;

namespace {

// Runs on the standard resources, but sends generated pictures to a temporary folder that starts
// empty. No window is opened, so anything that needs a device fails here, and one test makes use
// of that.
class DecksGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        cards = game.GetCards();
        ASSERT_TRUE(dtest::SetStandardPaths(cards, gen.Path()));
        // The glue is passed along as the callback's data, which is how the plain function reaches
        // this game's deck.
        cards->SetTextureFilenameCB(LoadCardsGetMcTextureFilenameCB, game.GetLoadCards());
    }

    vtest::TempHome home;
    vtest::TempDir gen;
    FakeGame game;
    Cards* cards = nullptr;
};

}  // namespace

TEST_F(DecksGameTest, PilesGetTheSpacePictureOfTheirPlace)
{
    // Neither Init nor any graphics are needed, because only the addresses of the space textures
    // are compared.
    SolCards sol(&game);
    game.rules.foundations = 8;
    struct Case {
        short place;
        EngTexture* want;
        // With eight foundations and the second picture enabled, place 13 still has the first
        // picture and 14 begins the second four. Tableaus end at 206 and reserves at 627; one
        // further gives no picture and a log line, whereas 800 and 801 have none without
        // complaint.
        char second, logged;
    } cases[] = {{200, &sol.tableau_space, 0, 0},     {206, &sol.tableau_space, 0, 0}, {207, nullptr, 0, 1},
                 {303, &sol.fan_space, 0, 0},         {10, &sol.foundation_space, 0, 0},
                 {14, &sol.foundation_space, 0, 0},   {14, &sol.foundation_space2, 1, 0},
                 {13, &sol.foundation_space, 1, 0},   {103, &sol.cell_space, 0, 0},
                 {400, &sol.deck_space, 0, 0},        {500, &sol.waste_space, 0, 0},
                 {627, &sol.reserve_space, 0, 0},     {628, nullptr, 0, 1},
                 {801, nullptr, 0, 0},                {800, nullptr, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        game.rules.second_foundation_space = c.second;
        CardGroup g(cards, "g");
        ASSERT_TRUE(g.SetMaxCards(4));
        g.place = c.place;
        // A new capture for each case keeps one case's message from counting for the next.
        vtest::LogCapture log;
        sol.SetupCardGroupModelsAndTextures(&g, 0);
        EXPECT_EQ(c.want, g.space_tex);
        EXPECT_EQ(c.logged, log.Contains("Unexpected group")) << "logged";
    }
}

TEST_F(DecksGameTest, TheCardSetOfTheRulesEngineSetsUpTheTableAndColours)
{
    SolCards sol(&game);
    sol.Init();
    EXPECT_EQ(60.0f, game.rules.table.width);
    EXPECT_EQ(30.0f, game.rules.table.half_height);
    EXPECT_EQ(35.0f, game.rules.table.top_edge);
    EXPECT_FLOAT_EQ(61.8f, game.board_w);
    EXPECT_EQ(2.5f, cards->anim_one_by_one_time_mult);

    // Four colours need both the rule and the player's consent. The glue asks again at each call,
    // so no new set-up is needed between the two checks.
    game.rules.four_colours = 1;
    EXPECT_EQ(1, game.GetLoadCards()->IsFourColorDeckNeeded());
    game.allow_four = 0;
    EXPECT_EQ(0, game.GetLoadCards()->IsFourColorDeckNeeded()) << "the player refuses four colours";
    sol.SetDeckCardSpace(2);
    EXPECT_EQ(2, game.rules.deck_space_kind);
}

TEST_F(DecksGameTest, TheLoadingGlueNamesTheDecksPictures)
{
    LoadCards* lc = game.GetLoadCards();
    // It starts at 1 so that the 0 below shows the callback wrote to it even though it found no
    // name.
    char shrink = 1;
    EXPECT_EQ(nullptr, lc->GetMcTextureFilenameCB(cards, CARDS_TEX_BACK, &shrink)) << "no output folder yet";
    EXPECT_EQ(0, shrink);
    EXPECT_STREQ("Back Blue.jpg", lc->GetMcTextureFilenameCB(cards, CARDS_TEX_BACK_FALLBACK, nullptr));
    EXPECT_STREQ("CardShadow.tga", lc->GetMcTextureFilenameCB(cards, CARDS_TEX_SHADOW, nullptr));
    // This gives the deck its output folder. The side picture is named only once its file exists
    // there, hence the check before and after writing it.
    ASSERT_TRUE(cards->DecksUpdateGeneratedPathForDeck(0));
    EXPECT_EQ(nullptr, lc->GetMcTextureFilenameCB(cards, CARDS_TEX_DECK_SIDE, nullptr)) << "not generated";
    std::string side = std::string(cards->GenerateGetGeneratedCardsPath()) + "/ds.tga";
    ASSERT_TRUE(vtest::WriteFile(side, "x"));
    EXPECT_EQ(side, lc->GetMcTextureFilenameCB(cards, CARDS_TEX_DECK_SIDE, nullptr));

    struct Case {
        int suit, rank;
        // The rank letter comes first, then the suit: 14 counts as an ace again, and a suit
        // outside the four gives '?'. Rank 0 stands for the back and -1 for the deck side,
        // whatever the suit.
        const char* letters;
    } cases[] = {{2, 14, "ad"}, {0, 0, "ba"}, {3, -1, "ds"}, {4, 5, "5?"}, {0, 12, "qh"}};
    for (const Case& c : cases) EXPECT_STREQ(c.letters, cards->GetCardFilenameLetters(c.suit, c.rank));
    vtest::LogCapture log;
    EXPECT_EQ(nullptr, cards->GetTextureFileName(std::string(60, 'p').c_str(), CARDS_PATH_FACES, 0));
    EXPECT_TRUE(log.Contains("Invalid prefix"));

    // The deck-side model's materials take the generated side and the blank
    // picture of the card set's file type; other names keep their pictures.
    cards->SetPathFilenameCB(LoadCardsGetMcPathFilenameCB);
    cards->SetFileTypesToTgas();
    // Writable arrays, as the function takes plain char pointers. The lower-case name shows that
    // the match is by exact case.
    char blank[] = "Blank.bmp", lower[] = "blank.bmp", deck_side[] = "DeckSide.bmp";
    EXPECT_EQ(1, cards->MaterialOverwrite(nullptr, 2, nullptr, blank));
    EXPECT_EQ("Blank.tga", cards->model_filename);
    EXPECT_EQ(0, cards->MaterialOverwrite(nullptr, 2, nullptr, lower));
    EXPECT_EQ(1, cards->MaterialOverwrite(nullptr, 0, nullptr, deck_side));
    EXPECT_EQ(side, cards->model_filename);
}

TEST_F(DecksGameTest, ADeckCheckMendsAStoredDeckNumberAndGeneratesOnlyWhenAsked)
{
    // The deck table holds at most fifty decks, so 60 can never be valid and the check puts it
    // back to 0.
    game.options.deck_num = 60;
    game.options.card_back = 20;  // an own picture that was never chosen
    vtest::LogCapture log;
    // A first argument of 1 only asks whether pictures are missing, and 0 also makes them. The
    // same 1 thus means "needed" here and "made" below, and a repeat gives 0.
    EXPECT_EQ(1, game.GetLoadCards()->GenerateDeckIfNeeded(1, 0));
    EXPECT_EQ(0, game.options.deck_num);
    EXPECT_TRUE(log.Contains("Invalid filename for element 8"));
    std::string folder = cards->GenerateGetGeneratedCardsPath();
    EXPECT_FALSE(EngFileExists((folder + "/ah.tga").c_str())) << "a check makes nothing";
    EXPECT_EQ(1, game.GetLoadCards()->GenerateDeckIfNeeded(0, 0));
    EXPECT_TRUE(EngFileExists((folder + "/ah.tga").c_str()));
    EXPECT_EQ(0, game.GetLoadCards()->GenerateDeckIfNeeded(0, 0)) << "made already";
}

TEST_F(DecksGameTest, ADeckChangeIsActedOnOnceUntilSomethingChanges)
{
    game.options.deck_num = game.DeckNumber("Classic");
    vtest::LogCapture log;
    DecksCheckIfDeckChanged(&game, 0, 1);
    // The log serves as the measure of work done: acting on the change logs the failed loading,
    // while a call that finds nothing new adds no line.
    size_t first = log.Count();
    EXPECT_GT(first, 0u) << "the faces cannot load without a device, which is logged";
    EXPECT_EQ(game.options.deck_num, game.vars.last_deck);
    DecksCheckIfDeckChanged(&game, 0, 1);
    EXPECT_EQ(first, log.Count()) << "nothing changed";
    // The deck is still the same, so it is this argument alone that makes the call act.
    DecksCheckIfDeckChanged(&game, 2, 1);
    EXPECT_GT(log.Count(), first) << "a new card back is always acted on";
}

TEST_F(DecksGameTest, ANewBackIsCopiedToEveryDeckThatHasOne)
{
    int classic = game.DeckNumber("Classic");
    std::string base = gen.Path();
    // Vintage has old files in both colour modes, so a copy that served only the current mode
    // would be noticed.
    for (const char* mode : {"/2Cols/", "/4Cols/"}) {
        ASSERT_TRUE(EngFileCreateDirectory((base + mode + "Vintage").c_str()));
        ASSERT_TRUE(vtest::WriteFile(base + mode + "Vintage/ba.tga", "old back"));
        ASSERT_TRUE(vtest::WriteFile(base + mode + "Vintage/ds.tga", "old side"));
    }
    // Classic becomes the current deck before its new files are written, since the copying takes
    // the current deck's back and side as its source.
    ASSERT_TRUE(cards->DecksUpdateGeneratedPathForDeck(classic));
    ASSERT_TRUE(vtest::WriteFile(base + "/2Cols/Classic/ba.tga", "new back"));
    ASSERT_TRUE(vtest::WriteFile(base + "/2Cols/Classic/ds.tga", "new side"));
    cards->DecksUpdateCardBacksAndSidesForAllDecksWithCurrentDecksCardBack();
    for (const char* mode : {"/2Cols/", "/4Cols/"}) {
        EXPECT_EQ("new back", vtest::ReadFile(base + mode + "Vintage/ba.tga")) << mode;
        EXPECT_EQ("new side", vtest::ReadFile(base + mode + "Vintage/ds.tga")) << mode;
    }
    EXPECT_FALSE(EngFileExists((base + "/4Cols/Classic/ba.tga").c_str())) << "the current deck's other mode stays";
    // The copying visits other decks and the other colour mode, so the deck, the mode and the
    // output path must all be back as they were.
    EXPECT_EQ(classic, cards->decks_current_deck);
    EXPECT_EQ(0, cards->DecksGetFourColourSetting());
    EXPECT_EQ(base + "/2Cols/Classic", cards->GenerateGetGeneratedCardsPath());
}

TEST_F(DecksGameTest, EveryBuiltInBackSideAndSpaceLetterIsAmongTheResources)
{
    std::string res = dtest::Res();
    for (int b = 0; b < DECKS_NUM_BUILT_IN_BACKS; b++) {
        SCOPED_TRACE(b);
        // The two name tables run in parallel: back b and side b belong together, so both need an
        // entry for each index. The names carry no extension.
        EXPECT_EQ(1, cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK, res.c_str(), d_card_back_names[b]));
        EXPECT_EQ(1, cards->GenerateSetElementPathAndFilename(MCG_ELEM_SIDE, res.c_str(), d_deck_side_names[b]));
    }
    EXPECT_EQ(1, cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK_OVERLAY, res.c_str(), "Back Overlay"));
    for (const char* letter : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"})
        EXPECT_TRUE(EngFileExists((res + "/" + letter + ".png").c_str())) << letter;
    // The spelling must match to the letter where file names are case-sensitive. Blank is needed
    // in several types because the card set's file type replaces the extension.
    for (const char* file : {"CardSpace.png", "CardShadow.tga", "CardSelected.jpg", "Back Blue.jpg", "Blank.bmp",
                             "Blank.png", "Blank.tga", "Special1.png", "X.png", "DeckSide4.x", "DeckSide.bmp",
                             "Back.bmp"})
        EXPECT_TRUE(EngFileExists((res + "/" + file).c_str())) << file;
}

TEST_F(DecksGameTest, ApplyingADeckChoosesItsElementPictures)
{
    int classic = game.DeckNumber("Classic");
    // Compares only the end, because the path in front depends on where the resources lie. The
    // size is checked first, since a longer name would make the subtraction wrap round.
    auto ends = [this](int element, const std::string& name) {
        std::string file = cards->gen_elements[element].file;
        return file.size() >= name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0;
    };
    // Applying works on the settings loaded last, so loading comes first.
    ASSERT_TRUE(cards->DecksLoadDeckSettings(classic));
    ASSERT_EQ(1, cards->DecksApplyDeckSettings(classic, 0));
    EXPECT_TRUE(ends(MCG_ELEM_SHAPE, "Element Shapes/Normal Shape"));
    EXPECT_TRUE(ends(MCG_ELEM_BASE, "Element Bases/Plain Base"));
    EXPECT_TRUE(ends(MCG_ELEM_KINGS, "Element Courts/Classic Kings"));
    EXPECT_EQ(0, cards->gen_settings.num_aces_pics) << "Use Suits";

    // Mode 2 takes the print shape and base in place of the deck's own choice.
    ASSERT_EQ(1, cards->DecksApplyDeckSettings(classic, 2));
    EXPECT_TRUE(ends(MCG_ELEM_SHAPE, "Print Shape"));
    EXPECT_TRUE(ends(MCG_ELEM_BASE, "Print 2 Base"));

    // Changed in place and not loaded again, so the next apply sees these values. Index 0 means
    // None and 9 lies outside the list; both must clear the picture chosen by the earlier calls,
    // but only the bad index is logged, and the apply still returns 1.
    cards->decks_deck_settings.default_kings = 0;
    cards->decks_deck_settings.default_queens = 9;
    vtest::LogCapture log;
    ASSERT_EQ(1, cards->DecksApplyDeckSettings(classic, 0));
    EXPECT_STREQ("", cards->gen_elements[MCG_ELEM_KINGS].file) << "None: no kings picture";
    EXPECT_STREQ("", cards->gen_elements[MCG_ELEM_QUEENS].file) << "an index outside the list";
    EXPECT_TRUE(log.Contains("Element 6 does not exist"));
}
