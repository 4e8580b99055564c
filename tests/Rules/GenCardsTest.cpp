// The card tests of the rules, place names for the log, and the check that
// every card is on the table exactly once.
#include "GenTestHost.h"

namespace gtest_rules {
namespace {

// These tests need no deal: they write the rule variables straight into the current game and call
// the card tests on plain ranks, suits and places.
class CardTestsTest : public RulesTest {};

TEST_F(CardTestsTest, RankSequences)
{
    GenVars& v = gen->gen_current.vars;
    // A sequence may not step across the foundation's base rank unless ranks wrap. With base 7,
    // going from 7 down to 6 fails, and 6 up to 7 passes only with wrap. With aces high the ace is
    // 14, yet it still comes just before 2 when the base is 1; with base 2 that step is refused.
    struct {
        int base;
        char wrap, aces_high;
        int a, b;
        char down, up;
    } cases[] = {
        {1, 0, 0, 1, 13, 0, 0},  {1, 1, 0, 1, 13, 1, 0},  {1, 0, 0, 5, 4, 1, 0},   {1, 0, 0, 4, 5, 0, 1},
        {1, 0, 0, 13, 1, 0, 0},  {1, 1, 0, 13, 1, 0, 1},  {0, 0, 0, 2, 1, 1, 0},   {2, 0, 1, 14, 2, 0, 0},
        {1, 0, 1, 14, 2, 0, 1},  {1, 0, 1, 2, 14, 1, 0},  {7, 0, 0, 7, 6, 0, 0},   {7, 0, 0, 6, 7, 0, 0},
        {7, 1, 0, 6, 7, 0, 1},   {1, 0, 0, 9, 9, 0, 0},
    };
    for (auto& c : cases) {
        v.foundation_rank = c.base;
        v.ranks_wrap = c.wrap;
        v.aces_high = c.aces_high;
        EXPECT_EQ(gen->AreRanksSequentialDown(c.a, c.b), c.down)
            << "down " << c.a << "," << c.b << " base " << c.base << " wrap " << int(c.wrap);
        EXPECT_EQ(gen->AreRanksSequentialUp(c.a, c.b), c.up)
            << "up " << c.a << "," << c.b << " base " << c.base << " wrap " << int(c.wrap);
    }
}

TEST_F(CardTestsTest, SuitColoursAndCardValues)
{
    EXPECT_TRUE(gen->AreSuitsSameColour(0, 2));
    EXPECT_TRUE(gen->AreSuitsSameColour(1, 3));
    EXPECT_FALSE(gen->AreSuitsSameColour(0, 1));
    // Suits outside 0 to 3 match nothing, not even themselves.
    EXPECT_FALSE(gen->AreSuitsSameColour(-1, -1));
    EXPECT_FALSE(gen->AreSuitsSameColour(4, 4));

    Card ace(host->GetCards(), 1, CARDS_SUIT_SPADES, CARDS_RANK_ACE, 0);
    EXPECT_EQ(gen->GetCardRank(&ace, 0), 1);
    EXPECT_EQ(gen->GetCardRank(&ace, 1), 14);
    EXPECT_EQ(gen->GetCardRank(nullptr, 1), 0);
    char suit = 0, rank = 0;
    // GetCardRank takes the ace's height as an argument, while GetCardSuitAndRank reads it from
    // the game's variables.
    gen->gen_current.vars.aces_high = 1;
    gen->GetCardSuitAndRank(&ace, &suit, &rank);
    EXPECT_EQ(suit, 1);
    EXPECT_EQ(rank, 14);
    gen->GetCardSuitAndRank(nullptr, &suit, &rank);
    EXPECT_TRUE(LogHas("No card."));
}

TEST_F(CardTestsTest, PlaceNamesForTheLog)
{
    // The counts set here bound the names: with four foundations 13 is the last and 14 is unknown.
    // An index of -1 leaves out the ":n" part, and the first pile of a kind shows no number.
    GenVars& v = gen->gen_current.vars;
    v.num_tableaus = 7;
    v.num_foundations = 4;
    v.num_reserves = 1;
    struct {
        int place, index;
        const char* text;
    } cases[] = {{203, 4, "Tableau 3:4"}, {10, -1, "Foundation"}, {13, -1, "Foundation 3"},
                 {14, 0, "Unknown (14):0"}, {400, -1, "Deck"},     {500, 2, "Waste:2"},
                 {600, -1, "Reserve"},      {601, -1, "Unknown (601)"}, {100, -1, "Cell"}};
    for (auto& c : cases) EXPECT_STREQ(gen->GetGroupTypeString(c.place, c.index), c.text);
    // The two buffers take turns: a result lives until the next call but one.
    char* a = gen->GetGroupTypeString(400, -1);
    char* b = gen->GetGroupTypeString(500, -1);
    EXPECT_STREQ(a, "Deck");
    EXPECT_STREQ(b, "Waste");
}

// Each test starts from a whole KLON table with no deal running, then damages it in one way and
// reads the check's result and its log line.
class IntegrityTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        install.reset(new SetupInstall(&TestGen::TriangleSetup, {Row("KLON")}));
        DealGame("KLON", 11);
        // Play the plan at once: the deal's cards leave the deck for the tableaus.
        Gen* g = &gen->gen_current;
        // Tableaus of 1 to 7 cards take 28, which leaves 24 in the deck. The call names the
        // destination first, then the source.
        for (int k = 0; k < 28; k++) {
            int t = g->deal.places[k] - 200;
            CardsMoveCardFromEndOfGroupToEndOfGroup(&g->tableaus[t], &g->deck, 0);
        }
        // An empty deal pile marks the deal as over; while it holds cards the check lets doubled
        // cards pass.
        g->deal.cards.num_cards = 0;
    }
    void TearDown() override
    {
        install.reset();
        RulesTest::TearDown();
    }
    std::unique_ptr<SetupInstall> install;
};

TEST_F(IntegrityTest, DealtTableIsWhole)
{
    EXPECT_EQ(gen->gen_current.deck.num_cards, 24);
    EXPECT_EQ(gen->gen_current.tableaus[6].num_cards, 7);
    EXPECT_TRUE(gen->CardsDoIntegrityCheck("dealt"));
}

TEST_F(IntegrityTest, LostCardIsCaught)
{
    gen->gen_current.tableaus[3].RemoveCardFromEnd();
    EXPECT_FALSE(gen->CardsDoIntegrityCheck("lost"));
    EXPECT_TRUE(LogHas("[lost] Total Cards Present 51 != 52"));
}

TEST_F(IntegrityTest, DuplicatedCardIsCaughtUnlessTheDealRuns)
{
    Gen* g = &gen->gen_current;
    Card* a = &g->deck.cards[0];
    Card* b = &g->deck.cards[1];
    // Cards are numbered suit x 13 + rank - 1, so the ace of suit 1 is 13; the log names the
    // doubled card by this number.
    int index_a = a->suit * 13 + a->rank - 1;
    // Overwriting a card keeps the total at 52, so only the count per card can find the fault.
    b->SetSuitAndRank(a->suit, a->rank);
    g->deal.cards.num_cards = 5;
    EXPECT_TRUE(gen->CardsDoIntegrityCheck("during deal"));
    g->deal.cards.num_cards = 0;
    EXPECT_FALSE(gen->CardsDoIntegrityCheck("doubled"));
    EXPECT_TRUE(LogHas("[doubled] Card " + std::to_string(index_a) + ": 2"));
}

TEST_F(IntegrityTest, FailureCanQuitTheGame)
{
    gen->gen_current.waste.AddCard(&gen->gen_current.deck.cards[0], 0, 0, 0);  // one card too many
    // Calls recorded so far are dropped, so that the exact comparison below sees just what the
    // check causes.
    host->calls.clear();
    EXPECT_FALSE(gen->CardsIntegrityCheck("main menu start game", 0));
    EXPECT_TRUE(host->calls.empty());
    // The second argument decides whether a failure only returns false or also ends the game
    // through the host, in the order listed.
    EXPECT_FALSE(gen->CardsIntegrityCheck("main menu start game", 1));
    std::vector<std::string> expected = {"main menu 12", "quit game", "popup SORRY!"};
    EXPECT_EQ(host->calls, expected);

    // The extra card alone would fail the check, so it is the log line that shows the missing
    // set-up was noticed.
    gen->gen_current.set_up = 0;
    EXPECT_FALSE(gen->CardsDoIntegrityCheck("x"));
    EXPECT_TRUE(LogHas("No init."));
}

}  // namespace
}  // namespace gtest_rules
