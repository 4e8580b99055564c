// Deals from a deal number: the generator, the fixed order before the
// shuffle, the shuffle itself and the suit patterns of the Spider variants.
#include <random>

#include "Engine/EngRandom.h"
#include "GenTestHost.h"

namespace gtest_rules {
namespace {

class DealTest : public RulesTest {};

// The engine's generator is the standard MT19937: the shuffle's first
// exchange follows from the first two draws.
TEST_F(DealTest, EngineGeneratorIsTheStandardTwister)
{
    for (unsigned int seed : {1u, 12345u, 0xFFFFFFFFu}) {
        std::mt19937 reference(seed);
        EngRandomInitWithSeed(seed);
        for (int i = 0; i < 700; i++) ASSERT_EQ(EngRandom(), reference()) << "seed " << seed << " draw " << i;
    }
    struct {
        unsigned int seed;
        unsigned int i, j;
    } first_swaps[] = {{1, 20, 15}, {12345, 31, 12}};
    for (auto& s : first_swaps) {
        std::mt19937 mt(s.seed);
        unsigned int i = mt() % 51 + 1, j;
        do j = mt() % 51;
        while (j >= i);
        EXPECT_EQ(i, s.i);
        EXPECT_EQ(j, s.j);
    }
}

TEST_F(DealTest, DealNumbersGiveTheKnownDecks)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 1);
    CardGroup* deck = &gen->gen_current.deck;
    ASSERT_EQ(deck->num_cards, 52);
    EXPECT_EQ(Describe(deck, 5), "AC 6H TD 8S 3D");
    EXPECT_EQ(Describe(deck, 52).substr(3 * 51), "7H");
    EXPECT_EQ(gen->gen_current.vars.deal_num, 1u);

    DealGame("KLON", 12345);
    EXPECT_EQ(Describe(deck, 5), "3S 8D 5D JC 9D");
    EXPECT_TRUE(gen->CardsDoIntegrityCheck("test"));
}

TEST_F(DealTest, SameNumberSamePlanAndCards)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 777);
    std::string first = Describe(&gen->gen_current.deck, 52);
    std::vector<int> plan(gen->gen_current.deal.places, gen->gen_current.deal.places + 28);
    DealGame("KLON", 778);
    EXPECT_NE(Describe(&gen->gen_current.deck, 52), first);
    DealGame("KLON", 777);
    EXPECT_EQ(Describe(&gen->gen_current.deck, 52), first);
    EXPECT_EQ(std::vector<int>(gen->gen_current.deal.places, gen->gen_current.deal.places + 28), plan);
}

// Without an animation layer the deal writes the plan and moves nothing; with
// one it hands the plan on and waits for the animation's end.
TEST_F(DealTest, DealHandsThePlanToTheAnimation)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    FakeAnim anim;
    gen->SetAnim(&anim);
    DealGame("KLON", 5);
    EXPECT_EQ(anim.deals, 1);
    EXPECT_TRUE(anim.finish == &GenClass::PostDealCB);
    EXPECT_EQ(gen->gen_current.deal.places[0], 200);
    EXPECT_EQ(gen->gen_current.deal.places[27], 206);

    gen->PostDealCB(0, 0, 0);
    EXPECT_EQ(host->calls.back(), "deal finished");
    EXPECT_EQ(gen->gen_current.deal.cards.num_cards, 0);
    EXPECT_EQ(gen->tutorial_prompt_pending, 1);
    gen->SetAnim(nullptr);
}

TEST_F(DealTest, TwoCardsNeverMoveAndUnsetTableIsNotDealt)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 1);
    CardGroup* deck = &gen->gen_current.deck;
    deck->num_cards = 2;
    deck->cards[0].SetSuitAndRank(CARDS_SUIT_HEARTS, CARDS_RANK_ACE);
    deck->cards[1].SetSuitAndRank(CARDS_SUIT_CLUBS, CARDS_RANK_KING);
    gen->ShuffleDeck(1);
    EXPECT_EQ(Describe(deck, 2), "AH KC");

    gen->gen_current.set_up = 0;
    gen->DoDeal(1, 1, 99);
    EXPECT_EQ(gen->gen_current.vars.deal_num, 1u);
}

// A redeal under the same number starts again from the fixed order when the
// deck holds whole decks, whatever order the gathered cards were in.
TEST_F(DealTest, RedealOfWholeDeckRepeatsTheFirstDeal)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 4242);
    CardGroup* deck = &gen->gen_current.deck;
    std::string first = Describe(deck, 52);
    for (int i = 0; i < 26; i++) CardsSwapCards(&deck->cards[i], &deck->cards[51 - i], 0);
    gen->DoDeal(0, 1, 9999);
    EXPECT_EQ(Describe(deck, 52), first);
    EXPECT_EQ(gen->gen_current.vars.deal_num, 4242u);
}

int CountSuit(CardGroup* g, int suit)
{
    int n = 0;
    for (int i = 0; i < g->num_cards; i++) n += g->cards[i].suit == suit;
    return n;
}

TEST_F(DealTest, SpiderSuitVariantsFromDealOne)
{
    const char* codes[] = {"SP1S", "SP2S", "SP3S", "SPT1", "SPT3"};
    std::vector<int> rows;
    for (const char* c : codes) rows.push_back(Row(c));
    SetupInstall install(&TestGen::DeckOnlySetup, rows);
    CardGroup* deck = &gen->gen_current.deck;

    DealGame("SP1S", 1);
    ASSERT_EQ(deck->num_cards, 104);
    EXPECT_EQ(CountSuit(deck, CARDS_SUIT_SPADES), 104);

    DealGame("SP2S", 1);
    EXPECT_EQ(CountSuit(deck, CARDS_SUIT_DIAMONDS), 52);
    EXPECT_EQ(CountSuit(deck, CARDS_SUIT_CLUBS), 52);

    DealGame("SP3S", 1);
    gen->SetupDeck();  // the order before the shuffle, block by block
    std::string blocks;
    for (int b = 0; b < 8; b++) blocks += "HSDC"[deck->cards[b * 13].suit];
    EXPECT_EQ(blocks, "HDCHDCHD");
    EXPECT_EQ(Describe(deck, 13), "AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH");

    DealGame("SPT1", 1);
    ASSERT_EQ(deck->num_cards, 52);
    EXPECT_EQ(CountSuit(deck, CARDS_SUIT_SPADES), 52);
    EXPECT_TRUE(gen->CardsDoIntegrityCheck("one suit"));
}

TEST_F(DealTest, SpiderVariantWithWrongCountIsLoggedAndDealt)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("SP1S")});
    DealGame("SP1S", 1);  // a 52-card Setup in a 104-card row
    EXPECT_TRUE(LogHas("Spider1 but num cards 52"));
    EXPECT_EQ(gen->gen_current.deck.num_cards, 52);
}

}  // namespace
}  // namespace gtest_rules
