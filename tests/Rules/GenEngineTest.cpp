// The engine object: setting a solitaire up through its row, the callbacks a
// Setup registers, and the end of a won game.
#include "GenTestHost.h"

namespace gtest_rules {
namespace {

// Walks the engine object through a game's life: building the list of games, running a row's
// Setup, clearing it again and ending a won game. The tests put TriangleSetup into the rows, drive
// gen, then read back gen_current, the log or the fake host's recorded calls. The list has to be
// built before Init, which otherwise only clears. GameOverTest deals a Klondike for each test and
// follows the two stages, GameOver and GameOver2, by the order of the strings in host->calls.
class EngineTest : public RulesTest {};

TEST_F(EngineTest, InitSetsUpTheCurrentRowOrFallsBackToTheFirst)
{
    SetupInstall install(&TestGen::TriangleSetup);
    gen->GamesSetupCurrentGames();
    const int listed = TestGames().count - 1;  // TriPeaks is not unlocked
    ASSERT_EQ(gen->GetNumCurrentGames(), listed);
    // Positions run from 0 to listed - 1, so listed itself is the first invalid one; Init logs it
    // and sets up game 0 instead.
    gen->SetCurrentGame(listed);
    gen->Init();
    const std::string past = std::to_string(listed);
    EXPECT_TRUE(LogHas("Invalid cur game num " + past + " [" + past + "]"));
    EXPECT_EQ(gen->GetCurrentGame(), 0);
    EXPECT_EQ(gen->setups_run, 1);
    EXPECT_EQ(gen->gen_current.set_up, 1);
    EXPECT_STREQ(gen->GetGameFilename(-1), "Accordion");
    EXPECT_STREQ(gen->GetGameFilename(200), "XXX");
    EXPECT_TRUE(LogHas("Invalid game number 200"));
}

TEST_F(EngineTest, InitWithoutGamesOnlyClears)
{
    gen->Init();
    EXPECT_TRUE(LogHas("Games not setup"));
    EXPECT_EQ(gen->gen_current.set_up, 0);
    EXPECT_EQ(gen->setups_run, 0);
}

// Rows whose solitaire cannot be set up yet stay out of the list.
TEST_F(EngineTest, RowsWithoutSetupAreLeftOut)
{
    SetupInstall install(&TestGen::TriangleSetup, {});
    for (GenGame& row : TestRows()) row.Setup = nullptr;
    // Only this row keeps a Setup, so Yukon, near the end of the table, gets position 0 in the
    // list, while the member of an unlisted row such as KLON reads -1.
    TestRows()[Row("YUKO")].Setup = static_cast<GenSetupFunc>(&TestGen::TriangleSetup);
    gen->GamesSetupCurrentGames();
    EXPECT_EQ(gen->GetNumCurrentGames(), 1);
    EXPECT_EQ(gen->m_YUKO, 0);
    EXPECT_EQ(gen->m_KLON, -1);
    EXPECT_TRUE(LogHas("Games not available in this build: Accordion AcesUp"));
}

TEST_F(EngineTest, SetupRegistersCallbacksAndClearRemovesThem)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 8);
    EXPECT_TRUE(gen->deal_setup_func == &GenClass::StdDealToTableaus);
    Gen* g = &gen->gen_current;
    EXPECT_EQ(g->deck.max_cards, 52);
    EXPECT_EQ(g->deck.place, 400);
    EXPECT_STREQ(g->deal.cards.name, "Deal");
    EXPECT_EQ(g->deal.cards.place, 800);
    EXPECT_EQ(g->deal.mode, 3);
    EXPECT_EQ(g->vars.drop_rule[GEN_KIND_DECK], GEN_RULE_NOTHING);
    for (int i = 0; i < 7; i++) EXPECT_EQ(g->tableaus[i].show_space, 1);
    EXPECT_EQ(g->foundations[0].show_space, 1);

    gen->Clear();
    EXPECT_TRUE(gen->deal_setup_func == nullptr);
    EXPECT_TRUE(gen->selection_func == nullptr);
    EXPECT_EQ(g->set_up, 0);
    EXPECT_EQ(g->vars.pickup_rule[GEN_KIND_DECK], GEN_RULE_NOTHING);
    // Clear leaves the deck without a card array, so no pointer into deck.cards may be kept across
    // it.
    EXPECT_EQ(g->deck.cards, nullptr);
}

TEST_F(EngineTest, NewGameWithoutDealSetsUpOnly)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    gen->GamesSetupCurrentGames();
    gen->SetCurrentGame(gen->m_KLON);
    // With 0 the Setup runs but nothing is dealt: the deal number stays 0 and the first card still
    // has no suit.
    gen->NewGame(0);
    EXPECT_EQ(gen->gen_current.set_up, 1);
    EXPECT_EQ(gen->gen_current.vars.deal_num, 0u);
    EXPECT_EQ(gen->gen_current.deck.cards[0].suit, CARDS_SUIT_NONE);
}

class GameOverTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        install.reset(new SetupInstall(&TestGen::TriangleSetup, {Row("KLON")}));
        DealGame("KLON", 2);
        // The deal made calls of its own; dropping them lets the tests compare the exact list that
        // the end of the game adds.
        host->calls.clear();
    }
    void TearDown() override
    {
        // A test's FakeAnim is a local that is gone by now, so gen must let go of it before
        // anything else is taken down.
        gen->SetAnim(nullptr);
        install.reset();
        RulesTest::TearDown();
    }
    std::unique_ptr<SetupInstall> install;
};

TEST_F(GameOverTest, WinIsRecordedAndTheGameOverScreenShown)
{
    // With no gathering asked for, this one call runs through both stages, from the stats to the
    // screens.
    gen->GameOver();
    EXPECT_EQ(gen->gen_current.game_over, 1);
    std::vector<std::string> expected = {"game time over",      "stats 1",          "music", "stop effects",
                                         "game over animation", "start screens 16"};
    EXPECT_EQ(host->calls, expected);

    host->calls.clear();
    host->mwin_on = 1;
    EXPECT_EQ(gen->GameOver2(0, 0, 0), 1);
    EXPECT_EQ(host->calls.back(), "goto screen 16");
}

TEST_F(GameOverTest, GatheringTheCardsWaitsForTheAnimation)
{
    FakeAnim anim;
    gen->SetAnim(&anim);
    host->gather = 1;
    gen->GameOver();
    // The first stage stops after the music and leaves GameOver2 as the continuation; the test
    // then plays the animation's end by calling it.
    EXPECT_EQ(anim.gathers, 1);
    EXPECT_TRUE(anim.finish == &GenClass::GameOver2);
    EXPECT_EQ(host->calls.back(), "music");
    // When the cards have gathered, the second stage leaves no continuation behind.
    gen->GameOver2(0, 0, 0);
    EXPECT_TRUE(anim.finish == nullptr);
    EXPECT_EQ(host->calls.back(), "start screens 16");
}

TEST_F(GameOverTest, TutorialsReplaysAndSavingStopItEarly)
{
    host->tutorial_takes_over = 1;
    gen->GameOver();
    EXPECT_EQ(host->calls.back(), "stats 1");

    host->calls.clear();
    // Reset by hand so that the 0 checked below shows that a replay never marks the game as over.
    gen->gen_current.game_over = 0;
    host->replaying = 1;
    gen->GameOver();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(gen->gen_current.game_over, 0);

    gen->saving = 1;
    // While saving is set the second stage returns 0, not the 1 of a shown screen, and makes no
    // host call.
    EXPECT_EQ(gen->GameOver2(0, 0, 0), 0);
    EXPECT_TRUE(host->calls.empty());
}

}  // namespace
}  // namespace gtest_rules
