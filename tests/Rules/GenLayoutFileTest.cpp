// The per-game layout numbers read from the layout file of the resources
// folder (the working directory).
#include <unistd.h>

#include <cmath>
#include <string>

#include "GenTestHost.h"

namespace gtest_rules {
namespace {

// Checks how lines of the layout file become card scales and X and Y numbers, and that the real
// Setups place their piles sensibly with them. The fixture makes a temporary folder the working
// directory, where LoadGameLayout looks for its file; a test writes one there or changes to the
// shipped resources. Loading fills the layout_ fields of gen, which the getters then read. The
// rows hold TriangleSetup until a test resets install_ to get the real Setups, after which it
// builds the list again.
class LayoutFileTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // The old directory is noted before the change, because TearDown needs it to get back.
        ASSERT_NE(getcwd(old_dir_, sizeof(old_dir_)), nullptr);
        ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
        install_.reset(new SetupInstall(&TestGen::TriangleSetup));
        gen->GamesSetupCurrentGames();
    }
    void TearDown() override
    {
        install_.reset();
        // The process leaves the temporary folder before dir_ is destroyed, which happens after
        // TearDown. EXPECT rather than ASSERT lets the base fixture be torn down even if this
        // fails.
        EXPECT_EQ(chdir(old_dir_), 0);
        RulesTest::TearDown();
    }
    void WriteLayouts(const std::string& text) { ASSERT_TRUE(vtest::WriteFile("LayoutsNormal.dat", text)); }

    vtest::TempDir dir_;
    char old_dir_[4096];
    std::unique_ptr<SetupInstall> install_;
};

TEST_F(LayoutFileTest, SharedLayoutsReadTheLinesOfTheirModel)
{
    // Klondike 2 and Las Vegas have no lines of their own here and must read Klondike's. The
    // comment line, the CRLF ends and the Yukon line must not disturb them.
    WriteLayouts("; tuned by hand\r\nKlondike_CS: 1.1 1.1\r\nKlondike_X_2: 0.5\r\nYukon_X_0: 9\r\n");
    for (const char* code : {"KLON", "KLO2", "LAVE"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(gen->LoadGameLayout(code, 1));
        EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameCardScaleX(), 1.1f);
        EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameCardScaleY(), 1.1f);
        // The count is the highest index given plus one: X_2 alone makes it 3, and the unset 0 and
        // 1 read as 0.
        EXPECT_EQ(gen->layout_x_count, 3);
        EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameXVar(2), 0.5f);
        EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameXVar(0), 0.0f);
        EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameXVar(1), 0.0f);
        EXPECT_EQ(gen->layout_y_count, 0);
    }
    // No Y line was given, so index 0 is already past the count; the answer is 0 with a log entry.
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameYVar(0), 0.0f);
    EXPECT_TRUE(LogHas("Invalid var num 0"));
    EXPECT_STREQ(gen->GameLayoutsGetFullSetGameCodeToUse("CAIS"), "BADO");
    EXPECT_STREQ(gen->GameLayoutsGetFullSetGameCodeToUse("POSQ"), "POSH");
    EXPECT_STREQ(gen->GameLayoutsGetFullSetGameCodeToUse("FRCE"), "FRCE");
    EXPECT_EQ(gen->GameLayoutsGetGameToUseForGame(gen->m_LAV2), gen->m_KLON);
    EXPECT_EQ(gen->GameLayoutsGetGameToUseForGame(-3), -1);
}

TEST_F(LayoutFileTest, LinesOfOtherGamesAndDamagedLinesAreIgnored)
{
    // Spider is the beginning of SpiderTrap, so names must match as a whole. Index 10, the values
    // nan and oops, and a CS line with one number instead of two are all dropped.
    WriteLayouts("Spider_X_0: 2\nSpiderTrap_Y_1: 0.25\nSpiderTrap_X_10: 7\nSpiderTrap_X_3: nan\n"
                 "SpiderTrap_X_4: oops\nSpiderTrap_CS: 0.9\nSpiderTrap_Y_1: 0.75\n");
    ASSERT_TRUE(gen->LoadGameLayout("SPTR", 1));
    EXPECT_EQ(gen->layout_x_count, 0);
    // Y_1 alone gives a count of 2, by the same rule of highest index plus one.
    EXPECT_EQ(gen->layout_y_count, 2);
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameYVar(1), 0.75f);  // the later line wins
    EXPECT_EQ(gen->layout_scales_set, 0);
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameCardScaleX(), 1.0f);
    EXPECT_TRUE(LogHas("Card scales not set for this game"));
    EXPECT_TRUE(LogHas("Bad layout value for <SpiderTrap_X_3>"));
    EXPECT_TRUE(LogHas("Bad layout value for <SpiderTrap_CS>"));
    EXPECT_FALSE(LogHas("Bad layout value for <SpiderTrap_X_1>"));

    ASSERT_TRUE(gen->LoadGameLayout("SPID", 1));
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameXVar(0), 2.0f);
}

// Finite but absurd numbers are clamped, so that the Setups that multiply
// them by card sizes still put every pile at a finite place.
TEST_F(LayoutFileTest, AbsurdValuesAreClampedToADrawableRange)
{
    // 3e38 still fits a float, whose largest value is about 3.4e38, so it is not refused as
    // infinite; multiplied by a card size of 2 it would overflow.
    std::string text;
    for (const char* name : {"Klondike", "FreeCell"}) {
        const std::string n = name;
        text += n + "_CS: 3e38 -3e38\n";
        for (int i = 0; i < 7; i++)
            text += n + "_X_" + std::to_string(i) + ": 3e38\n" + n + "_Y_" + std::to_string(i) + ": -3e38\n";
    }
    WriteLayouts(text);
    ASSERT_TRUE(gen->LoadGameLayout("KLON", 1));
    // Scales are held between 0.1 and 4, and X and Y numbers between -60 and 60, so each end of
    // both ranges is met once.
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameCardScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameCardScaleY(), 0.1f);
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameXVar(6), 60.0f);
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameYVar(0), -60.0f);
    EXPECT_TRUE(LogHas("Layout value 3e+38 for <Klondike_X_0> clamped to 60"));

    install_.reset();  // the real Setups
    gen->GamesSetupCurrentGames();
    for (int game : {gen->m_KLON, gen->m_FRCE}) {
        gen->SetCurrentGame(game);
        gen->Init();
        Gen* g = &gen->gen_current;
        SCOPED_TRACE(gen->GamesGetGameNameCode(game));
        ASSERT_EQ(g->set_up, 1);
        auto finite = [](CardGroup* p) {
            EXPECT_TRUE(std::isfinite(p->pos.x) && std::isfinite(p->pos.y) && std::fabs(p->pos.x) < 1e6f &&
                        std::fabs(p->pos.y) < 1e6f)
                << p->name << " at " << p->pos.x << "," << p->pos.y;
        };
        // Only piles that the Setup put to use are looked at, since the others need not have a
        // position.
        const GenVars& v = g->vars;
        if (v.deck_in_use) finite(&g->deck);
        if (v.waste_in_use) finite(&g->waste);
        for (int i = 0; i < v.num_foundations; i++) finite(&g->foundations[i]);
        for (int i = 0; i < v.num_cells; i++) finite(&g->cells[i]);
        for (int i = 0; i < v.num_tableaus; i++) finite(&g->tableaus[i]);
    }
}

TEST_F(LayoutFileTest, MissingFileOrCodeLeavesTheDefaults)
{
    // Nothing has been written to the temporary folder yet, so the load fails and the scale stays
    // at 1.
    EXPECT_FALSE(gen->LoadGameLayout("KLON", 1));
    EXPECT_EQ(gen->layout_loaded, 0);
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameCardScaleX(), 1.0f);
    EXPECT_FALSE(gen->GameLayoutsLoadFromFile(""));
    EXPECT_TRUE(LogHas("No game code."));

    WriteLayouts("Klondike_CS: 1.2 1.0\n");
    gen->SetCurrentGame(gen->m_KLON);
    // A null code stands for the current game, while the empty code above is refused.
    ASSERT_TRUE(gen->LoadGameLayout(nullptr, 1));
    EXPECT_FLOAT_EQ(gen->GameLayoutsGetCurGameCardScaleX(), 1.2f);
    gen->SetCurrentGame(-1);
    EXPECT_FALSE(gen->LoadGameLayout(nullptr, 1));
    EXPECT_TRUE(LogHas("No current game."));
    // With 0 as the second argument the call succeeds even though no game is current.
    EXPECT_TRUE(gen->LoadGameLayout(nullptr, 0));
}

// The shipped file gives every solitaire whose Setup reads the file a card
// scale that keeps its cards a sensible size.
TEST_F(LayoutFileTest, ShippedFileHasAScaleForEveryGame)
{
    ASSERT_EQ(chdir(vtest::ResourcesDir().c_str()), 0);
    for (int n = 0; n < gen->GetNumCurrentGames(); n++) {
        const char* code = gen->GamesGetGameNameCode(n);
        SCOPED_TRACE(code);
        ASSERT_TRUE(gen->LoadGameLayout(code, 1));
        // The default scale of 1 would pass the limits below, so this flag is what shows that the
        // file has a line for the game.
        EXPECT_EQ(gen->layout_scales_set, 1);
        EXPECT_GT(gen->layout_scale_x, 0.4f);
        EXPECT_LT(gen->layout_scale_x, 1.6f);
        EXPECT_GT(gen->layout_scale_y, 0.4f);
        EXPECT_LT(gen->layout_scale_y, 1.6f);
    }
}

// Every solitaire built so far, set up with the shipped layout numbers, keeps
// each pile's first card on the table (60 x 60 with a border of 5 at the top).
TEST_F(LayoutFileTest, ShippedLayoutsKeepThePilesOnTheTable)
{
    install_.reset();  // the real Setups
    ASSERT_EQ(chdir(vtest::ResourcesDir().c_str()), 0);
    gen->GamesSetupCurrentGames();
    // An empty list would let the loop pass without checking anything.
    ASSERT_GT(gen->GetNumCurrentGames(), 0);
    for (int n = 0; n < gen->GetNumCurrentGames(); n++) {
        gen->SetCurrentGame(n);
        gen->Init();
        Gen* g = &gen->gen_current;
        SCOPED_TRACE(gen->GamesGetGameNameCode(n));
        ASSERT_EQ(g->set_up, 1);
        auto on_table = [](CardGroup* p) {
            // A pile's position is the centre of its card, so half a card is added towards each
            // edge. The sides allow 1 unit beyond the table's half width of 30 and the bottom 0.5;
            // the top limit of 35 is 30 plus the border. A card 6 wide may thus stand at x = 28
            // but not at 28.5.
            const float w2 = card_width / 2, h2 = card_height / 2;
            EXPECT_LE(std::fabs(p->pos.x) + w2, 31.0f) << p->name << " place " << p->place;
            EXPECT_LE(p->pos.y + h2, 35.0f) << p->name << " place " << p->place;
            EXPECT_GE(p->pos.y - h2, -30.5f) << p->name << " place " << p->place;
        };
        const GenVars& v = g->vars;
        if (v.deck_in_use) on_table(&g->deck);
        if (v.waste_in_use) on_table(&g->waste);
        for (int i = 0; i < v.num_foundations; i++) on_table(&g->foundations[i]);
        for (int i = 0; i < v.num_cells; i++) on_table(&g->cells[i]);
        for (int i = 0; i < v.num_tableaus; i++) on_table(&g->tableaus[i]);
        for (int i = 0; i < v.num_fans; i++) on_table(&g->fans[i]);
        // Reserves out of use are neither drawn nor pressed (Gaps' hidden aces).
        for (int i = 0; v.reserves_in_use && i < v.num_reserves; i++) on_table(&g->reserves[i]);
    }
}

}  // namespace
}  // namespace gtest_rules
