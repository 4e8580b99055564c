// The games table, the current-games list, lookups by index, row, code and
// name, the translated names and the rules texts of the help screen.
#include <cstring>

#include "Engine/EngLanguages.h"
#include "GenTestHost.h"

namespace gtest_rules {
namespace {

// Pins the games table, the list of current games built from it, and the texts looked up for both.
// Two numberings run through the tests: the row in the full table, and the position in the current
// list, which is one lower for the rows after TriPeaks while that game is unlisted.
// GamesSetupCurrentGames builds the list and fills the m_ members with positions, so it comes
// before the lookups and again after host->unlocked changes. Tests that read translated texts call
// LoadEnglish first, and the fixture unloads the language afterwards.
struct ExpectedRow {
    // The file stem, matched with exact case; the token of the translated name is GN_ followed by
    // it, as in GN_Klondike.
    const char* name;
    // The key by which a row is found; the table test requires exactly four characters.
    const char* code;
    // The English title kept in the row's help strings. It may differ from the stem: BakersDozen
    // shows as Baker's Dozen, Klondike2 as Klondike (Easier).
    const char* display;
    int decks, skill, ease, autoplay;
    // The digits of the levels offered, in rising order: "13" means levels 1 and 3 but not 2, and
    // an empty string means no levels.
    const char* levels;
    // The row has no such field to compare with default_level; the test derives the value from the
    // lowest level offered, so "3" gives 3 and "" gives 0.
    int default_level, four_colours;
    // The glossary ids in the row's own order, which need not be sorted: Canfield has
    // 1,5,6,7,3,8,11, and the same ids in another order would fail.
    const char* glossary;
};

// The rows as the game's documentation gives them, in table order (a row
// added later need not be listed).
const ExpectedRow kRows[] = {
    {"Accordion", "ACCO", "Accordion", 1, 70, 15, 0, "", 0, 1, ""},
    {"AcesUp", "ACUP", "Aces Up", 1, 20, 5, 0, "", 0, 1, "1,3,5"},
    {"AgnesBernauer", "AGBE", "Agnes Bernauer", 1, 75, 60, 1, "3", 3, 0, "1,3,5,7,8,11"},
    {"AgnesSorel", "AGSO", "Agnes Sorel", 1, 10, 2, 1, "3", 3, 0, "1,3,5,8,13"},
    {"Alternations", "ALTE", "Alternations", 2, 30, 15, 1, "13", 1, 0, "1,3,5,6,8,11"},
    {"BakersDozen", "BADO", "Baker's Dozen", 1, 75, 60, 1, "13", 1, 0, "1,3,8,16"},
    {"BakersGame", "BAGA", "Baker's Game", 1, 100, 50, 1, "123", 1, 1, "1,2,3,8,12"},
    {"Baroness", "BARO", "Baroness", 1, 30, 20, 0, "", 0, 0, "5"},
    {"BeleagueredCastle", "BECA", "Beleaguered Castle", 1, 80, 35, 1, "13", 1, 1, "1,4,8,16"},
    {"BlackHole", "BLHO", "Black Hole", 1, 70, 60, 0, "", 0, 0, "4,17"},
    {"BlondesAndBrunettes", "BLBR", "Blondes And Brunettes", 2, 50, 30, 1, "3", 3, 0, "1,3,10,11,5,6,7"},
    {"Brigade", "BRIG", "Brigade", 1, 70, 66, 1, "3", 3, 0, "1,3,7,8,16"},
    {"Bristol", "BRIS", "Bristol", 1, 50, 70, 1, "3", 3, 0, "1,4,7,15,16"},
    {"BuffaloBill", "BUBI", "Buffalo Bill", 2, 85, 75, 1, "3", 3, 1, "1,4,2,8,12"},
    {"Calculation", "CALC", "Calculation", 1, 30, 50, 0, "", 0, 0, "1,3"},
    {"Canfield", "CANF", "Canfield", 1, 40, 40, 1, "123", 1, 0, "1,5,6,7,3,8,11"},
    {"CastlesInSpain", "CAIS", "Castles in Spain", 1, 50, 70, 1, "13", 1, 0, "1,3,8,11"},
    {"Clock", "CLOC", "Clock", 1, 0, 4, 0, "", 0, 0, ""},
    {"Coleopter", "COLE", "Coleopter", 2, 80, 85, 1, "13", 1, 1, "3,5,12,16"},
    {"CrazyQuilt", "CRQU", "Crazy Quilt", 2, 65, 15, 0, "", 0, 1, "1,5,6,18"},
    {"CurdsAndWhey", "CUWH", "Curds and Whey", 1, 75, 30, 0, "", 0, 1, "3,12"},
    {"DoubleKlondike", "DOKL", "Double Klondike", 2, 50, 90, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"DoubleYukon", "DOYU", "Double Yukon", 2, 80, 60, 1, "123", 1, 0, "1,3,8,11"},
    {"EightOff", "EIOF", "Eight Off", 1, 90, 95, 1, "123", 1, 1, "1,2,3,8,12"},
    {"Fan", "FANN", "Fan", 1, 80, 20, 1, "3", 3, 1, "1,4,8,12"},
    {"FlowerGarden", "FLGA", "Flower Garden", 1, 60, 80, 1, "3", 3, 0, "1,3,7,8,16"},
    {"FortyThieves", "FOTH", "Forty Thieves", 2, 80, 10, 1, "123", 1, 1, "1,3,5,6,8,12"},
    {"FortyThievesEasier", "FOTE", "Forty Thieves (Easier)", 2, 70, 25, 1, "123", 1, 1, "1,3,5,6,8,12"},
    {"FreeCell", "FRCE", "FreeCell", 1, 80, 95, 1, "123", 1, 0, "1,2,3,8,11"},
    {"Gaps", "GAPS", "Gaps", 1, 40, 20, 0, "", 0, 1, "3"},
    {"Gargantua", "GARG", "Gargantua", 2, 50, 95, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"Giant", "GIAN", "Giant", 2, 75, 27, 1, "123", 1, 0, "1,3,5,8,11"},
    {"Giza", "GIZA", "Giza", 1, 70, 35, 0, "", 0, 0, "5,6"},
    {"Golf", "GOLF", "Golf", 1, 50, 5, 0, "", 0, 0, "1,3,5,17"},
    {"GrandfathersClock", "GRCL", "Grandfather's Clock", 1, 20, 85, 0, "", 0, 1, "1,3,8,16"},
    {"Harp", "HARP", "Harp", 2, 50, 20, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"Intelligence", "INTE", "Intelligence", 2, 70, 35, 1, "3", 3, 1, "1,4,8,18"},
    {"Interchange", "INCH", "Interchange", 2, 30, 5, 1, "13", 1, 1, "1,3,5,6,8,12"},
    {"Kings", "KING", "Kings", 2, 80, 50, 1, "13", 1, 0, "1,3,15,17"},
    {"Klondike", "KLON", "Klondike", 1, 60, 30, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"Klondike2", "KLO2", "Klondike (Easier)", 1, 50, 60, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"LaBelleLucie", "LBLU", "La Belle Lucie", 1, 60, 50, 1, "3", 3, 1, "1,4,8,12"},
    {"LasVegas", "LAVE", "Las Vegas Solitaire", 1, 60, 25, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"LasVegas2", "LAV2", "Las Vegas Solitaire 2", 1, 50, 50, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"Martha", "MART", "Martha", 1, 20, 75, 1, "13", 1, 0, "1,3,8,11"},
    {"Memory", "MEMO", "Memory", 2, 33, 50, 0, "", 0, 1, ""},
    {"Memory2", "MEM2", "Memory 2", 2, 66, 50, 0, "", 0, 1, ""},
    {"MissMilligan", "MIMI", "Miss Milligan", 2, 50, 30, 1, "13", 1, 0, "1,3,5,7,8,11"},
    {"MonteCarlo", "MOCA", "Monte Carlo", 1, 15, 20, 0, "", 0, 0, "5,3"},
    {"NewYork", "NEYO", "New York", 2, 60, 10, 1, "3", 3, 0, "1,3,7,8,11"},
    {"NumberTen", "NUTE", "Number Ten", 2, 55, 30, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"Penguin", "PENG", "Penguin", 1, 80, 70, 1, "123", 1, 0, "1,2,3,8,12"},
    {"PokerShuffle", "POSH", "Poker Shuffle", 1, 20, 60, 0, "", 0, 0, "3,5"},
    {"PokerSquare", "POSQ", "Poker Square", 1, 50, 40, 0, "", 0, 0, "3,5"},
    {"Pyramid", "PYRA", "Pyramid", 1, 20, 20, 0, "", 0, 0, "5,6"},
    {"QueenOfItaly", "QOIT", "Queen of Italy", 2, 60, 20, 1, "3", 3, 0, "1,3,10,11,5,6,7"},
    {"RougeEtNoir", "RENO", "Rouge et Noir", 2, 80, 25, 0, "", 0, 0, "3,5,9,11"},
    {"RussianSolitaire", "RUSO", "Russian Solitaire", 1, 40, 22, 1, "123", 1, 1, "1,3,8,12"},
    {"Scorpion", "SCOR", "Scorpion", 1, 60, 25, 0, "", 0, 1, "3,7,12"},
    {"SeaTowers", "SEAT", "SeaTowers", 1, 90, 99, 1, "123", 1, 1, "1,2,3,8,12"},
    {"Shamrocks", "SHAM", "Shamrocks", 1, 60, 50, 1, "2", 2, 0, "1,4,8,17"},
    {"SirTommy", "SIRT", "Sir Tommy", 1, 50, 10, 1, "2", 0, 0, "1,3,15"},
    {"Spider", "SPID", "Spider", 2, 70, 25, 0, "", 0, 1, "3,5,12,16"},
    {"Spider3Suits", "SP3S", "Spider 3 Suits", 2, 65, 40, 0, "", 0, 1, "3,5,12,16"},
    {"Spider2Suits", "SP2S", "Spider 2 Suits", 2, 50, 70, 0, "", 0, 0, "3,5,12,16"},
    {"Spider1Suit", "SP1S", "Spider 1 Suit", 2, 25, 90, 0, "", 0, 0, "3,5,12,16"},
    {"SpiderTrap", "SPTR", "Spider Trap", 1, 30, 60, 1, "123", 1, 1, "1,3,12,16,5,2,7"},
    {"SpiderTripleDeck", "SPTD", "Spider Triple Deck", 3, 60, 30, 0, "", 0, 1, "3,5,12,16"},
    {"Spiderette", "SPTT", "Spiderette", 1, 40, 2, 0, "", 0, 1, "3,5,12,16"},
    {"Spiderette3Suits", "SPT3", "Spiderette 3 Suits", 1, 30, 25, 0, "", 0, 1, "3,5,12,16"},
    {"Spiderette2Suits", "SPT2", "Spiderette 2 Suits", 1, 20, 60, 0, "", 0, 0, "3,5,12,16"},
    {"Spiderette1Suit", "SPT1", "Spiderette 1 Suit", 1, 10, 80, 0, "", 0, 0, "3,5,12,16"},
    {"SpidersCrossing", "SPCO", "Spider's Crossing", 2, 75, 30, 0, "", 0, 1, "3,5,2,12,16"},
    {"SpidersCrossingTD", "SCTD", "Spider's Crossing Triple Deck", 3, 65, 25, 0, "", 0, 1, "3,5,2,12,16"},
    {"Spiral", "SPIR", "Spiral", 1, 70, 15, 0, "", 0, 1, ""},
    {"Steps", "STEP", "Steps", 2, 50, 80, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"Stonewall", "STON", "Stonewall", 1, 25, 8, 1, "3", 3, 0, "1,3,7,8,11"},
    {"Strategy", "STRA", "Strategy", 1, 98, 85, 0, "", 0, 1, "1,3,8"},
    {"Streets", "STRE", "Streets", 2, 65, 10, 1, "123", 1, 0, "1,3,5,6,8,11"},
    {"ThreeCell", "THCE", "ThreeCell", 1, 90, 75, 1, "123", 1, 0, "1,2,3,8,11"},
    {"ThumbAndPouch", "TAPO", "Thumb and Pouch", 1, 10, 99, 1, "123", 1, 1, "1,3,5,6,8,14"},
    {"TriPeaks", "TRPE", "Tri-Peaks Solitaire", 1, 20, 70, 0, "", 0, 0, "1,5"},
    {"TutsTomb", "TUTO", "Tut's Tomb", 1, 25, 20, 0, "", 0, 0, "5,6"},
    {"Twenty", "TWEN", "Twenty", 2, 40, 75, 0, "", 0, 1, "1,3,8,12"},
    {"Unlimited", "UNLI", "Unlimited", 2, 30, 35, 1, "13", 1, 1, "1,3,5,6,8,12"},
    {"WaningMoon", "WAMO", "Waning Moon", 2, 80, 70, 1, "123", 1, 1, "1,3,5,6,8,12"},
    {"Yukon", "YUKO", "Yukon", 1, 80, 70, 1, "123", 1, 0, "1,3,8,11"},
};

// Turns a row's glossary ids into the text form used in kRows. It stops at the first 0 or after n
// ids, whichever comes first, so a full array needs no closing 0: {1, 3, 5, 0} gives "1,3,5", and
// a leading 0 gives an empty string.
std::string Join(const EngInt32* ids, int n)
{
    std::string out;
    // The parentheses around the choice matter: without them the id would belong to the ","
    // branch, out would stay empty and no id would ever be added.
    for (int i = 0; i < n && ids[i]; i++) out += (out.empty() ? "" : ",") + std::to_string(ids[i]);
    return out;
}

// Adds the English texts to the rules fixture for the tests that ask for them. The unloading in
// TearDown keeps one test's language from reaching the next, which LookupsAndTheirRefusals depends
// on, since it expects names to have no translation.
class GamesTest : public RulesTest {
protected:
    // The English texts shipped with the game.
    void LoadEnglish()
    {
        // A failed assertion here leaves only this helper; the calling test carries on without its
        // texts.
        ASSERT_TRUE(EngLanguagesInit((vtest::ResourcesDir() + "/languages").c_str(), "English"));
        ASSERT_TRUE(EngLanguagesSetCurrentLanguage("English"));
    }
    void TearDown() override
    {
        EngLanguagesExit();
        RulesTest::TearDown();
    }
};

TEST_F(GamesTest, EveryRowOfTheTable)
{
    SetupInstall install(&TestGen::TriangleSetup);
    // With everything unlocked the list holds the whole table, so a row and its list position are
    // the same number. The lookups at the end of the loop rely on this when they pass or expect r
    // for both kinds.
    host->unlocked = 1;
    gen->GamesSetupCurrentGames();
    ASSERT_EQ(gen->GetNumCurrentGames(), TestGames().count);
    // Starting at -1 lets row 0 pass the order check.
    int previous = -1;
    for (const ExpectedRow& e : kRows) {
        SCOPED_TRACE(e.name);
        const int r = TestGames().RowOf(e.code);
        // Rows must rise strictly but need not be adjacent, so a new game may be inserted between
        // two expected ones without touching kRows, while two swapped rows fail.
        ASSERT_GT(r, previous) << "missing, or out of order";
        previous = r;
        const GenGame& g = TestGames().rows[r];
        EXPECT_STREQ(g.name, e.name);
        EXPECT_EQ(strlen(g.code), 4u);
        EXPECT_STREQ(g.help->display_name, e.display);
        EXPECT_EQ(g.decks, e.decks);
        EXPECT_EQ(g.skill, e.skill);
        EXPECT_EQ(g.ease, e.ease);
        EXPECT_EQ(g.autoplay, e.autoplay);
        std::string levels = std::string(g.level1 ? "1" : "") + (g.level2 ? "2" : "") + (g.level3 ? "3" : "");
        EXPECT_EQ(levels, e.levels);
        // A player's starting level is the first level offered; Sir Tommy starts with none.
        int first = g.level1 ? 1 : g.level2 ? 2 : g.level3 ? 3 : 0;
        // Sir Tommy offers level 2, so first is 2 for it, yet its expected default is 0; every
        // other row must match first.
        EXPECT_EQ(strcmp(g.code, "SIRT") == 0 ? 0 : first, e.default_level);
        EXPECT_EQ(g.four_colours, e.four_colours);
        EXPECT_EQ(Join(g.glossary, GEN_MAX_GLOSSARY_IDS), e.glossary);
        // The file stem and the code lead to the same entry.
        EXPECT_STREQ(gen->GamesGetGameFilename(r), e.name);
        EXPECT_EQ(gen->GamesGetGameNumFromNameCode(e.code, 1), r);
        EXPECT_EQ(gen->GetFullListGameNumFromGameCode(e.code), r);
        EXPECT_EQ(gen->GamesGetFullListGameNumFromFilename(e.name), r);
    }
}

// Every token the table names has an English text, and titles that take a
// count are given one.
TEST_F(GamesTest, EveryLanguageKeyHasAnEnglishText)
{
    LoadEnglish();
    std::vector<std::string> missing;
    // Collects the absent tokens instead of failing at the first one, so a single run names them
    // all. The token is copied into a string, which is why the callers may pass the c_str() of a
    // temporary.
    auto need = [&missing](const char* token) {
        if (!EngLangTokenExists(token)) missing.push_back(token);
    };
    for (int r = 0; r < TestGames().count; r++) {
        const GenGame& row = TestGames().rows[r];
        need(("GN_" + std::string(row.name)).c_str());
        const GenGameStrings& s = *row.help;
        need(s.objective);
        // The sections are a fixed array closed by the first empty title. The loop goes on after
        // that point rather than breaking off, so that a filled section behind a gap is noticed.
        bool ended = false;
        for (const GenGameSection& sec : s.sections) {
            if (!sec.title[0]) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << row.name << ": a filled section after an empty one";
            need(sec.title);
            // The place is optional, so an empty one is skipped rather than reported as missing.
            if (sec.place[0]) need(sec.place);
            for (const auto& rule : sec.rules)
                if (rule[0]) need(rule);
            bool takes_count = strstr(EngLanguagesGetString(sec.title), "%1") != nullptr;
            // The check works both ways: a title with %1 needs a count of 2 or more, and a title
            // without it must have a count below 2. A count of 1 under a %1 title fails, and so
            // does a count of 7 under a plain one.
            EXPECT_EQ(takes_count, sec.count >= 2) << row.name << " " << sec.title;
        }
    }
    for (const char* token : glos_tokens) need(token);
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
    int subs = 0;
    EngLanguagesGetTokenNumAndNumSubTextsForToken("Help_GlossaryTitleList", &subs);
    // The title list in the language file and GEN_NUM_GLOSSARY have to change together: a new
    // glossary entry without its title, or a title without its entry, fails here.
    EXPECT_EQ(subs, GEN_NUM_GLOSSARY + 1);
}

// Checks both forms of the list, without and with TriPeaks, and how each renumbers the games
// behind it.
TEST_F(GamesTest, TriPeaksIsListedOnlyWhenUnlocked)
{
    SetupInstall install(&TestGen::TriangleSetup);
    const int rows = TestGames().count, tri_peaks = Row("TRPE");
    gen->GamesSetupCurrentGames();
    EXPECT_EQ(gen->GetNumCurrentGames(), rows - 1);
    EXPECT_EQ(gen->m_TRPE, -1);
    // The rows after TriPeaks move up one place in the list.
    EXPECT_EQ(gen->m_TUTO, Row("TUTO") - 1);
    EXPECT_EQ(gen->m_YUKO, Row("YUKO") - 1);
    // Klondike stands before TriPeaks in the table, so its position is its row in either form of
    // the list.
    EXPECT_EQ(gen->m_KLON, Row("KLON"));
    // The list has rows - 1 entries, so n ends at rows - 2. Position tri_peaks now holds the
    // following row, Tut's Tomb, and the last position maps to the last row of the table.
    for (int n = tri_peaks; n < rows - 1; n++) EXPECT_EQ(gen->GetFullListGameNumForCurrentGamesGameNum(n), n + 1);
    EXPECT_FALSE(gen->DoesFullGameNumExistInCurrentGamesList(tri_peaks));

    host->unlocked = 1;
    // The list is built afresh after the flag changes, which moves m_TRPE from -1 to its row and
    // puts Yukon back on its own.
    gen->GamesSetupCurrentGames();
    EXPECT_EQ(gen->GetNumCurrentGames(), rows);
    EXPECT_EQ(gen->m_TRPE, tri_peaks);
    EXPECT_EQ(gen->m_YUKO, Row("YUKO"));
    EXPECT_TRUE(gen->DoesFullGameNumExistInCurrentGamesList(tri_peaks));
}

// Covers the answers to bad input. The lookups do not share one placeholder: each has its own
// text, -1 or null, and callers may compare with these, so the exact values are pinned.
TEST_F(GamesTest, LookupsAndTheirRefusals)
{
    SetupInstall install(&TestGen::TriangleSetup);
    const int rows = TestGames().count, klondike = Row("KLON");
    const std::string past_the_end = std::to_string(rows);
    // Even position 0 is refused until the list has been built.
    EXPECT_STREQ(gen->GamesGetGameFilename(0), "(No filename)");
    EXPECT_TRUE(LogHas("Games list not setup"));
    gen->GamesSetupCurrentGames();
    // Codes are matched with exact case, so "klon" is not found. File stems behave the same below,
    // apart from the lookup made to ignore case.
    EXPECT_EQ(gen->GamesGetGameNumFromNameCode("klon", 1), -1);
    EXPECT_TRUE(LogHas("Could not find code <klon>"));
    EXPECT_EQ(gen->GamesGetFullListGameNumFromFilename("klondike"), -1);
    EXPECT_EQ(gen->GamesGetFullListGameNumFromFilenameCaseInsensitive("klondike"), klondike);
    EXPECT_EQ(gen->GamesGetGameNumFromFilename("", 1), -1);
    EXPECT_TRUE(LogHas("No filename"));
    // The list has rows - 1 entries, which makes rows - 1 the first position past its end,
    // although it is a valid row of the table.
    EXPECT_STREQ(gen->GamesGetGameFilename(rows - 1), "InvalidFilename");  // TriPeaks is not listed
    EXPECT_STREQ(gen->GamesGetGameFilenameSameForAll(-1), "(Invalid Filename)");
    // Baker's Dozen stands before TriPeaks, so its row can be used as a list position here.
    EXPECT_STREQ(gen->GamesGetGameNameCode(Row("BADO")), "BADO");
    // 99 is past the end only while the list has fewer than 100 games.
    EXPECT_STREQ(gen->GamesGetGameNameCode(99), "?");
    // This lookup takes a table row, so the first bad number is rows and not rows - 1.
    EXPECT_STREQ(gen->GetFullListGameCodeFromNum(rows), "?");
    EXPECT_TRUE(LogHas("Invalid full game num " + past_the_end));
    EXPECT_EQ(gen->GetFullListGenGameFromNum(-1), nullptr);
    EXPECT_EQ(gen->GetFullListGenGameFromNum(klondike), &TestGames().rows[klondike]);
    EXPECT_EQ(gen->GetFullListGameNumFromGameCode("ZZZZ"), -1);
    EXPECT_TRUE(LogHas("Could not find game code [ZZZZ]"));
    EXPECT_TRUE(gen->DoesFullGameGameCodeExistInCurrentGamesList("YUKO"));
    // TriPeaks is in the table but locked, and this question is about the list alone.
    EXPECT_FALSE(gen->DoesFullGameFilenameExistInCurrentGamesList("TriPeaks"));
    EXPECT_STREQ(gen->GetGameName(rows - 1), "(Invalid Game Name)");
    EXPECT_STREQ(gen->GetFullListGameNameFromGameCode("ZZZZ"), "(Invalid Game)");
    // Without a language the English names stand in.
    EXPECT_STREQ(gen->GetGameName(klondike), "Klondike");
    // The fallback to the English title is logged with the token that was looked for.
    EXPECT_TRUE(LogHas("No translation for <GN_Klondike>"));
    EXPECT_STREQ(gen->GetFullListGameNameFromNum(Row("ACCO")), "Accordion");
}

// The first argument picks the text: 1 the name, 2 the objective, 3 a section's title with its
// place, 4 a section's rules. The second is the section, counted from 0, and may be -1 for the
// name and the objective, which belong to no section.
TEST_F(GamesTest, RulesTextsOfTheHelpScreen)
{
    LoadEnglish();
    SetupInstall install(&TestGen::TriangleSetup);
    gen->GamesSetupCurrentGames();
    // GetGameString reads from the current game, so one has to be chosen first.
    gen->SetCurrentGame(gen->m_KLON);
    EXPECT_STREQ(gen->GetGameString(1, -1), "Klondike");
    EXPECT_STREQ(gen->GetGameString(2, -1), "Move every card to the foundations.");
    EXPECT_STREQ(gen->GetGameString(3, 1), "7 Tableau Columns (in the middle)");
    EXPECT_STREQ(gen->GetGameString(3, 2), "Stock (top left)");
    EXPECT_STREQ(gen->GetGameString(4, 2),
                 "Click the stock to turn three cards onto the waste. Click the empty stock to turn the waste back "
                 "over, as often as you like.");
    // Klondike has no section 5. An empty section gives an empty string, whereas arguments that
    // make no sense, such as section -1 just below, give XXX.
    EXPECT_STREQ(gen->GetGameString(3, 5), "");
    EXPECT_STREQ(gen->GetGameString(4, 5), "");
    EXPECT_STREQ(gen->GetGameString(3, -1), "XXX");
    EXPECT_STREQ(gen->GetGameString(4, -1), "XXX");
    EXPECT_TRUE(LogHas("Num < 0 and not name or object"));
    // The places named are where the Setups put the piles.
    const struct {
        int game, section;
        const char* text;
    } places[] = {
        {gen->m_EIOF, 0, "4 Foundation Piles (on the right)"},
        {gen->m_EIOF, 1, "8 Cells (at the bottom)"},
        {gen->m_SEAT, 0, "4 Foundation Piles (two top left, two top right)"},
        {gen->m_SEAT, 1, "4 Cells (top middle)"},
    };
    for (const auto& p : places) {
        // The m_ members are list positions, which is what SetCurrentGame takes.
        gen->SetCurrentGame(p.game);
        EXPECT_STREQ(gen->GetGameString(3, p.section), p.text);
    }
    // The full-list form takes a table row and leaves the current game out of it.
    EXPECT_STREQ(gen->GetFullListGameString(3, Row("CLOC"), 0, 0), "The Clock");
    EXPECT_STREQ(gen->GetFullListGameString(3, Row("MEMO"), 0, 0), "104 Cards (in the middle)");
    // Three refusals follow: a text kind past 4, row -1, which does not fall back to the current
    // game, and a section number too high to be an empty one.
    EXPECT_STREQ(gen->GetFullListGameString(5, Row("KLON"), 0, 0), "XXX");
    EXPECT_STREQ(gen->GetFullListGameString(1, -1, 0, 0), "XXX");
    EXPECT_STREQ(gen->GetFullListGameString(3, Row("KLON"), 8, 0), "XXX");
}

// Follows the switch to the full set and back, including a repeated call in each direction.
TEST_F(GamesTest, FullSetModeSavesAndRestores)
{
    SetupInstall install(&TestGen::TriangleSetup);
    const int rows = TestGames().count;
    gen->GamesSetupCurrentGames();
    // Yukon's position in the shorter list; in the full set the same game is one place further on.
    const int yukon = gen->m_YUKO;
    gen->SetCurrentGame(yukon);
    ASSERT_TRUE(gen->GamesAreNormalGamesSet());
    // The switch returns 1, unlocks everything through the host and moves the current game to 0,
    // so the earlier choice survives only in the saved state.
    EXPECT_EQ(gen->GamesSaveCurrentGamesAndMakeCurrentGamesFullSet(), 1);
    EXPECT_EQ(gen->GetNumCurrentGames(), rows);
    EXPECT_EQ(gen->GetCurrentGame(), 0);
    EXPECT_EQ(host->unlocked, 1);
    // The second call must not save again: it would store the full set and game 0 over the normal
    // ones, and the restore below could not bring back Yukon.
    EXPECT_EQ(gen->GamesSaveCurrentGamesAndMakeCurrentGamesFullSet(), 0);
    EXPECT_TRUE(LogHas("Already done"));
    EXPECT_EQ(gen->GetNumCurrentGames(), rows);

    gen->GamesRestoreNormalGamesSet();
    EXPECT_TRUE(gen->GamesAreNormalGamesSet());
    EXPECT_EQ(host->unlocked, 0);
    EXPECT_EQ(gen->GetNumCurrentGames(), rows - 1);
    EXPECT_EQ(gen->GetCurrentGame(), yukon);
    // The message must be absent up to here, so that finding it after the next call proves that
    // the second restore, with nothing saved, was the one refused.
    EXPECT_FALSE(LogHas("Games were not set to full set"));
    gen->GamesRestoreNormalGamesSet();
    EXPECT_TRUE(LogHas("Games were not set to full set"));
}

}  // namespace
}  // namespace gtest_rules
