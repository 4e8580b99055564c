// Deck settings files: a user deck written and read back, damaged and
// hostile lines, the reader's limits, refused writes, and the ace values
// derived from the element choice.
#include <cmath>
#include <cstring>
#include <string>

#include "DecksTestSupport.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"

using dtest::Res;

namespace {

// Checks how a user deck's Settings.dat is read into the live settings, written back out and
// refused when it must not be touched. SetUp creates the deck folder "Mine" and looks up its
// number; ReadText replaces the file's text and loads it. Loading fills decks_gen_settings and
// decks_deck_settings, the state that the tests inspect, change and save again. The ace test needs
// no file: it sets the deck choice directly and looks at the values derived from it.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cards = game.GetCards();
        char* docs = PrefFolderGetMyDocsSubSubFolder("Brackwen", "Card Decks", 1);
        ASSERT_NE(nullptr, docs);
        user = std::string(docs) + "/Mine";
        // The folder must exist before the deck is looked up below, since it is what makes "Mine"
        // a deck.
        ASSERT_TRUE(EngFileCreateDirectory(user.c_str()));
        ASSERT_TRUE(dtest::SetStandardPaths(cards, gen.Path()));
        mine = game.DeckNumber("Mine");
        // Standard decks come first in the list, so a number from decks_num_std on belongs to a
        // user deck, the kind that may be saved.
        ASSERT_GE(mine, cards->decks_num_std);
    }

    // Reads the user deck from a file holding the given text.
    char ReadText(const std::string& text)
    {
        EXPECT_TRUE(vtest::WriteFile(user + "/Settings.dat", text));
        return cards->DecksLoadDeckSettings(mine);
    }

    vtest::TempHome home;
    vtest::TempDir gen;
    dtest::FakeGame game;
    Cards* cards = nullptr;
    std::string user;
    int mine = -1;
};

}  // namespace

TEST_F(SettingsTest, AWrittenDeckReadsBackTheSame)
{
    // An empty file is valid and leaves the defaults, which gives the changes below a known start.
    ASSERT_EQ(1, ReadText(""));
    // These are references to the live settings, so a save writes what is set through them and a
    // load overwrites them.
    CardsGenSettings& g = cards->decks_gen_settings;
    CardsDeckSettings& d = cards->decks_deck_settings;
    g.fade_level = 0.123456f;
    g.use_base_col = 1;
    g.base_col[1] = 0.25f;
    g.court_cards_mirrored = 1;
    g.suits_trans = 2;
    g.ranks_on = 2;
    g.side_pips_on = 3;
    g.clubs_col[2] = 0.5f;
    g.main_pips_w = 0.6f;
    d.base_type = 1;
    d.default_suits = 0;
    d.default_jacks = 1;
    d.default_kings = 1;
    d.aces_have_center_pip = 1;
    // Real copies are needed for comparing, because g and d themselves are wiped and loaded again
    // below.
    CardsGenSettings g0 = g;
    CardsDeckSettings d0 = d;
    ASSERT_EQ(1, cards->DecksSaveDeckSettings(mine));
    std::string text = vtest::ReadFile(user + "/Settings.dat");
    // Finding the text at position 0 means the file begins with these lines. The fade level is
    // written with six decimals and the colours with three.
    EXPECT_EQ(0u, text.find("MCG_FADE_LEVEL: 0.123456\r\nMCG_USE_BASE_COL: 1\r\nMCG_BASE_COL: 1.000 0.250 1.000\r\n"));
    // A built-in element is saved by name, not by index: default_jacks = 1 appears as "Classic".
    EXPECT_NE(std::string::npos, text.find("DG_DEFAULT_JACKS_STR: Classic\r\n"));
    EXPECT_NE(std::string::npos, text.find("\r\nDG_ACES_HAVE_CENTER_PIP: 1\r\n"));
    // The lines come in the order of the built-in files, which other
    // programs reading deck files expect.
    auto keys = [](const std::string& t) {
        std::string k;
        for (size_t at = 0; at < t.size();) {
            size_t end = t.find('\n', at);
            // Just the part before the colon is kept, so the two files are compared by the order
            // of their keys, whatever their values.
            k += t.substr(at, t.find(':', at) - at) + " ";
            at = end == std::string::npos ? t.size() : end + 1;
        }
        return k;
    };
    EXPECT_EQ(keys(vtest::ReadFile(Res("Deck Settings/Classic.dat"))), keys(text));

    // With the live settings wiped, values that match afterwards must have come from the file.
    std::memset(&g, 0, sizeof(g));
    std::memset(&d, 0, sizeof(d));
    ASSERT_EQ(1, cards->DecksLoadDeckSettings(mine));
    EXPECT_EQ(0, std::memcmp(&d0, &d, sizeof(d)));
    EXPECT_EQ(0, std::memcmp(&g0.reserved4, &g.reserved4, sizeof(g.reserved4)));
    const float* a = &g0.court_cards_width;
    const float* b = &g.court_cards_width;
    EXPECT_FLOAT_EQ(g0.fade_level, g.fade_level);
    // Three written decimals can be off by half of the last one, 0.0005. Values such as 0.25 and
    // 0.5 survive the text exactly and are compared for equality.
    for (size_t i : {0u, 1u}) EXPECT_NEAR(a[i], b[i], 0.0005f);
    EXPECT_EQ(g0.base_col[1], g.base_col[1]);
    EXPECT_EQ(g0.court_cards_mirrored, g.court_cards_mirrored);
    EXPECT_EQ(g0.suits_trans, g.suits_trans);
    EXPECT_EQ(g0.ranks_on, g.ranks_on);
    EXPECT_EQ(g0.side_pips_on, g.side_pips_on);
    EXPECT_EQ(g0.clubs_col[2], g.clubs_col[2]);
    EXPECT_NEAR(g0.main_pips_w, g.main_pips_w, 0.0005f);
    EXPECT_NEAR(g0.side_pips_y, g.side_pips_y, 0.0005f);
}

TEST_F(SettingsTest, DamagedAndHostileLinesAreClampedOrRefusedWithALoggedError)
{
    // A row holds a file's text, the log text expected and a check of the result. Two rows differ
    // on purpose: text before an MCG key makes the line ignored, while a DG name key is still
    // found after a prefix.
    struct Case {
        const char* text;
        const char* logged;  // null: nothing logged
        std::function<void(const CardsGenSettings&, const CardsDeckSettings&)> check;
    } cases[] = {
        {"MCG_USE_BASE_COL: 1\r\n", nullptr,
         [](auto& g, auto&) {
             EXPECT_EQ(1, g.use_base_col);
             EXPECT_EQ(1.0f, g.base_col[0]) << "not read as the base colour";
         }},
        {"MCG_FADE_LEVEL: 0.5 and more\n", nullptr, [](auto& g, auto&) { EXPECT_EQ(0.5f, g.fade_level); }},
        {"x MCG_FADE_LEVEL: 0.5\r\n", nullptr, [](auto& g, auto&) { EXPECT_EQ(0.0f, g.fade_level); }},
        {"MCG_HEARTS_COL: 2 -1 0.5\r\n", "out of range",
         [](auto& g, auto&) {
             // Each component is limited to 0 to 1 on its own: 2 becomes 1, -1 becomes 0, and 0.5
             // is kept.
             EXPECT_EQ(1.0f, g.hearts_col[0]);
             EXPECT_EQ(0.0f, g.hearts_col[1]);
             EXPECT_EQ(0.5f, g.hearts_col[2]);
         }},
        {"MCG_NUM_ACES_PICS: 99\r\n", "out of range", [](auto& g, auto&) { EXPECT_EQ(4, g.num_aces_pics); }},
        {"MCG_MAIN_PIP_W: 1e30\r\n", "out of range", [](auto& g, auto&) { EXPECT_EQ(4.0f, g.main_pip_w); }},
        {"MCG_RANK_W: nan\r\n", "not a number", [](auto& g, auto&) { EXPECT_EQ(1.0f, g.rank_w); }},
        {"MCG_SIDE_PIPS_ON: -7\r\n", "out of range", [](auto& g, auto&) { EXPECT_EQ(0, g.side_pips_on); }},
        {"MCG_COURT_CARDS_TRANS: 300\r\n", "out of range", [](auto& g, auto&) { EXPECT_EQ(2, g.court_cards_trans); }},
        {"DG_DEFAULT_BASE_STR: ../../etc/passwd\r\n", "Unknown element name",
         [](auto&, auto& d) { EXPECT_EQ(0, d.default_base); }},
        {"DG_DEFAULT_ACES_STR: Gone Set\r\n", "Unknown element name",
         [](auto&, auto& d) { EXPECT_EQ(0, d.default_aces); }},
        {"prefix DG_DEFAULT_RANKS_STR: Fine\r\n", nullptr, [](auto&, auto& d) { EXPECT_EQ(1, d.default_ranks); }},
        {"BOGUS_KEY: 1\r\n", "Line without a key", [](auto& g, auto&) { EXPECT_EQ(1, g.ranks_on); }},
        {"MCG_RANKS_ON: many\r\n", nullptr, [](auto& g, auto&) { EXPECT_EQ(1, g.ranks_on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row keeps the messages of earlier rows out of the count.
        vtest::LogCapture log;
        // Damaged lines do not make the load fail. Each load also starts from the defaults, so a
        // value set by one row does not reach the next.
        ASSERT_EQ(1, ReadText(c.text));
        c.check(cards->decks_gen_settings, cards->decks_deck_settings);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_EQ(0u, log.Count());
    }
}

TEST_F(SettingsTest, LongLinesAreReadInPieces)
{
    // The 200-character line splits after 126 characters; its second piece
    // starts with the key and is read as a line of its own.
    std::string line = std::string(126, 'x') + "MCG_FADE_LEVEL: 0.25" + std::string(54, ' ');
    // 126 filler characters, 20 for the key and its value and 54 spaces make 200. The filler
    // length has to match the reader's piece length, or the key would not stand at the start of a
    // piece.
    ASSERT_EQ(200u, line.size());
    ASSERT_EQ(1, ReadText(line + "\r\n"));
    EXPECT_EQ(0.25f, cards->decks_gen_settings.fade_level);
}

TEST_F(SettingsTest, ReadingAndWritingRefuseWhatTheyMustNotTouch)
{
    vtest::LogCapture log;
    // A value other than the default shows whether the failed read below really resets the
    // settings.
    cards->decks_gen_settings.fade_level = 0.7f;
    EXPECT_EQ(0, cards->DecksLoadDeckSettings(-1));
    EXPECT_TRUE(log.Contains("Invalid deck num -1"));
    EXPECT_EQ(0.0f, cards->decks_gen_settings.fade_level) << "defaults after a failed read";
    // SetUp makes only the folder, so at this point the deck has no file.
    EXPECT_EQ(0, cards->DecksLoadDeckSettings(mine)) << "no Settings.dat yet";
    EXPECT_TRUE(log.Contains("Settings file does not exist"));

    EXPECT_EQ(0, cards->DecksSaveDeckSettings(0));
    EXPECT_TRUE(log.Contains("Cannot change standard deck (0)"));
    EXPECT_FALSE(EngFileExists(Res("Deck Settings/Settings.dat").c_str()));

    // A deck index past the Bases list is written as "???" and read back as 0.
    cards->decks_deck_settings.default_base = 40;
    ASSERT_EQ(1, cards->DecksSaveDeckSettings(mine));
    EXPECT_NE(std::string::npos, vtest::ReadFile(user + "/Settings.dat").find("DG_DEFAULT_BASE_STR: ???\r\n"));
    ASSERT_EQ(1, cards->DecksLoadDeckSettings(mine));
    EXPECT_EQ(0, cards->decks_deck_settings.default_base);

    // A failed write reports failure and leaves the old file.
    std::string before = vtest::ReadFile(user + "/Settings.dat");
    // A folder now occupies the name of the temporary file that the writer fills first, so the
    // write fails before the real file is touched.
    ASSERT_TRUE(EngFileCreateDirectory((user + "/Settings.dat.tmp").c_str()));
    EXPECT_EQ(0, cards->DecksSaveDeckSettings(mine));
    EXPECT_EQ(before, vtest::ReadFile(user + "/Settings.dat"));
    EngFileDeleteDirectory((user + "/Settings.dat.tmp").c_str());

    // The deck's own folder is not made by the writer.
    EngFileDelete((user + "/Settings.dat").c_str(), 1);
    EngFileDeleteDirectory(user.c_str());
    EXPECT_EQ(0, cards->DecksSaveDeckSettings(mine));
    EXPECT_TRUE(log.Contains("Could not create file"));
}

TEST_F(SettingsTest, AceSetsDecideTheAcePicturesAndCentrePip)
{
    struct Case {
        const char* aces;
        EngUInt8 deck_pip;
        EngInt32 pictures;
        EngUInt8 mode;
        float hearts_shift;
    } cases[] = {{"Use Suits", 0, 0, 1, 0}, {"Vintrelle", 0, 4, 2, -0.09f}, {"Other", 1, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aces);
        CardsDeckSettings& d = cards->decks_deck_settings;
        d.aces_type = 0;
        // -1 marks a name that was not found, which the assertion after the loop catches. "Other"
        // takes 9, an index meant to lie outside the standard sets.
        d.default_aces = std::strcmp(c.aces, "Other") == 0 ? 9 : -1;
        for (int i = 0; i < CardsDecksGetNumStandardAces(); i++)
            if (std::strcmp(CardsDecksGetTypeStr(CD_TYPE_ACES, i), c.aces) == 0) d.default_aces = i;
        ASSERT_GE(d.default_aces, 0);
        d.aces_have_center_pip = c.deck_pip;
        cards->DecksGetAcesTypeAndCenterPipSettingsForCurrentDeckSettings();
        EXPECT_EQ(c.pictures, cards->decks_gen_settings.num_aces_pics);
        // "Use Suits" gives mode 1 even with the deck's own pip switched off, "Vintrelle" brings
        // four pictures and mode 2 with shifts, and an unlisted set follows the deck's setting,
        // here 1.
        EXPECT_EQ(c.mode, cards->decks_gen_settings.add_aces_center_pip);
        EXPECT_FLOAT_EQ(c.hearts_shift, cards->decks_gen_settings.aces_center_pip_shift[0]);
    }
    // default_aces is still 9 from the last row; with aces_type 1 the count is 1 all the same.
    cards->decks_deck_settings.aces_type = 1;
    cards->DecksGetAcesTypeAndCenterPipSettingsForCurrentDeckSettings();
    EXPECT_EQ(1, cards->decks_gen_settings.num_aces_pics) << "the deck's own single ace";
}
