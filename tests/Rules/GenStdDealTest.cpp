// The standard deal plans and the small helpers solitaires share.
#include "GenTestHost.h"

namespace gtest_rules {
namespace {

// Checks the order in which standard deals send cards to piles, then the helpers for held cards,
// deck clicks, deck turning and foundation rank. A plan is a list with one place code per card;
// Table() prepares the piles and the deal, a StdDeal method fills the list, and Places() and
// CountTo() read it back. No cards need to move for this. The helper tests put the table into a
// state by hand and use the fakes to see what the engine asked for.
class StdDealTest : public RulesTest {
protected:
    // A set-up table with n tableaus and fans, dealing `deal` of 52 cards.
    void Table(int tableaus, int fans, int deal, char mode, char first_to_foundation = 0)
    {
        gen->Clear();
        gen->SetCardScale(1, 1);
        // The deal size and mode are fixed here: mode 0 deals face down, 1 face up, and 3 as a
        // triangle.
        gen->SetAttrs(52, deal, mode, 1.0f);
        gen->StdSetNTableausPosition(tableaus, 0, 0, 0.1f, 1);
        gen->StdSetNFansPosition(fans, 1, 0, 0, 0.1f, 1, 0);
        gen->gen_current.deal.first_to_foundation = static_cast<EngUInt8>(first_to_foundation);
        gen->FinishedInit();
    }
    std::vector<int> Places(int n) const
    {
        const Deal& d = gen->gen_current.deal;
        // Copies the first n entries, so n must not exceed the length of the places array.
        return std::vector<int>(d.places, d.places + n);
    }
    int CountTo(int place, int n) const
    {
        int c = 0;
        for (int p : Places(n)) c += p == place;
        return c;
    }
};

TEST_F(StdDealTest, RoundRobinForwardAndReverse)
{
    Table(8, 0, 52, 0);
    ASSERT_TRUE(gen->StdDealToTableaus(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.places[0], 200);
    EXPECT_EQ(gen->gen_current.deal.places[8], 200);
    // 52 = 8 x 6 + 4, so the four piles served first get a seventh card. Dealing in reverse gives
    // the extra cards to the last four.
    for (int t = 0; t < 8; t++) EXPECT_EQ(CountTo(200 + t, 52), t < 4 ? 7 : 6) << t;
    EXPECT_EQ(gen->gen_current.deal.cards.cards[51].face_up, 0);

    ASSERT_TRUE(gen->StdDealToTableausReverse(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.places[0], 207);
    for (int t = 0; t < 8; t++) EXPECT_EQ(CountTo(200 + t, 52), t >= 4 ? 7 : 6) << t;

    Table(8, 0, 52, 1);
    ASSERT_TRUE(gen->StdDealToTableaus(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.cards.cards[51].face_up, 1);
}

TEST_F(StdDealTest, TriangleAndFirstCardToFoundation)
{
    Table(7, 0, 28, 3);
    ASSERT_TRUE(gen->StdDealToTableaus(0, 0, 0));
    std::vector<int> expected;
    // Each pass starts one tableau further right: 200 to 206, then 201 to 206, and so on, making 7
    // + 6 + ... + 1 = 28 cards.
    for (int start = 0; start < 7; start++)
        for (int t = start; t < 7; t++) expected.push_back(200 + t);
    EXPECT_EQ(Places(28), expected);
    for (int t = 0; t < 7; t++) EXPECT_EQ(CountTo(200 + t, 28), t + 1);

    Table(7, 0, 28, 3);
    ASSERT_TRUE(gen->StdDealToTableausReverse(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.places[0], 206);
    // The first reverse pass uses entries 0 to 6, so entry 7 opens the second pass one tableau
    // further in, at 205.
    EXPECT_EQ(gen->gen_current.deal.places[7], 205);
    EXPECT_EQ(gen->gen_current.deal.places[27], 200);

    // One card more than the triangle needs: entry 0 goes to the first foundation face up, and the
    // triangle starts at entry 1.
    Table(7, 0, 29, 3, 1);
    ASSERT_TRUE(gen->StdDealToTableaus(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.places[0], 10);
    EXPECT_EQ(gen->gen_current.deal.cards.cards[0].face_up, 1);
    EXPECT_EQ(gen->gen_current.deal.places[1], 200);
    EXPECT_EQ(gen->gen_current.deal.cards.cards[1].face_up, 0);
    Table(7, 0, 29, 3, 1);
    ASSERT_TRUE(gen->StdDealToTableausReverse(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.places[1], 206);
}

TEST_F(StdDealTest, FansAndRefusedPlans)
{
    Table(0, 18, 52, 1);
    ASSERT_TRUE(gen->StdDealToFans(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.places[17], 317);
    // Entry 18 wraps round to the first fan after all 18 have had a card.
    EXPECT_EQ(gen->gen_current.deal.places[18], 300);
    EXPECT_EQ(gen->gen_current.deal.cards.cards[5].face_up, 1);

    Table(8, 0, 52, 0);
    // A marker no plan would write. If it survives, the refused calls did not touch the list.
    gen->gen_current.deal.places[0] = 12345;
    gen->gen_current.deal.cards.num_cards = 0;
    EXPECT_FALSE(gen->StdDealToTableaus(0, 0, 0));
    // Asks for ten cards while the deck holds nine.
    gen->gen_current.deal.cards.num_cards = 10;
    gen->gen_current.deck.num_cards = 9;
    EXPECT_FALSE(gen->StdDealToTableaus(0, 0, 0));
    EXPECT_FALSE(gen->StdDealToFans(0, 0, 0));
    EXPECT_EQ(gen->gen_current.deal.places[0], 12345);
}

class HelpersTest : public RulesTest {};

TEST_F(HelpersTest, HeldCardsAndTheLastPickup)
{
    Selection* sel = &gen->gen_current.selection;
    sel->cards.Setup(host->GetCards(), "Held", 13, 0, 1, 0, 0, 0, 0, 1, CARDS_ALIGN_STACKED, 0, 0, 0, 0, 0, 0, 801, -1);
    sel->cards.AddCard(1, CARDS_SUIT_HEARTS, CARDS_RANK_ACE, 0, 0);
    sel->source_place = 203;
    // The held pile and the snapshot get different places, counts and cards, so an answer taken
    // from the wrong one shows. The last argument of the getters picks the source: 0 for the held
    // cards, 1 for the snapshot.
    sel->snapshot.place = 205;
    sel->snapshot.num_cards = 2;
    sel->snapshot.cards[0] = CardTiny{3, 1, 0};
    sel->snapshot.cards[1] = CardTiny{3, 12, 0};
    EXPECT_EQ(gen->GetSelPlace(0), 203);
    EXPECT_EQ(gen->GetSelPlace(1), 205);
    EXPECT_EQ(gen->GetSelNumCards(0), 1);
    EXPECT_EQ(gen->GetSelNumCards(1), 2);
    EXPECT_EQ(gen->GetSelCardRank(1, 1), 12);
    EXPECT_EQ(gen->GetSelCardRank(2, 1), -1);
    EXPECT_TRUE(LogHas("No picked up card 2 (num: 2)."));
    EXPECT_EQ(gen->GetSelCardSuit(20, 0), -1);
    EXPECT_TRUE(LogHas("No card 20 (num: 1)."));

    CardsSuit suit;
    CardsRank rank;
    ASSERT_TRUE(gen->GetSelCard(0, &suit, &rank, -1, 0));
    EXPECT_EQ(rank, CARDS_RANK_ACE);
    // The fourth argument decides how an ace counts: 1 forces it high, while -1 follows the
    // table's aces_high, which is still off here.
    ASSERT_TRUE(gen->GetSelCard(0, &suit, &rank, 1, 0));
    EXPECT_EQ(rank, CARDS_RANK_ACE_HIGH);
    gen->gen_current.vars.aces_high = 1;
    ASSERT_TRUE(gen->GetSelCard(0, &suit, &rank, -1, 1));
    EXPECT_EQ(suit, CARDS_SUIT_CLUBS);
    EXPECT_EQ(rank, CARDS_RANK_ACE_HIGH);
    EXPECT_FALSE(gen->GetSelCard(5, &suit, &rank, -1, 1));
    // The rank was a high ace before the failed call, so the method must overwrite its output even
    // when it returns false.
    EXPECT_EQ(rank, CARDS_RANK_NONE);

    gen->selected_place = 400;
    EXPECT_EQ(gen->GamesClickedOnDeck(0, 0, 0), 0);  // a card is held
    // Empties only the held pile; the snapshot keeps its two cards for the last check.
    sel->cards.num_cards = 0;
    EXPECT_EQ(gen->GamesClickedOnDeck(0, 0, 0), 1);
    EXPECT_EQ(gen->GamesClickedOnDeck(0, 1, 0), 0);
    EXPECT_EQ(gen->GamesClickedOnDeck(0, 0, 1), 0);  // the snapshot still holds cards
}

class Callbacks : public TestGen {
public:
    using TestGen::TestGen;
    // Counts the call and returns 1, the value after the comma.
    char Count(int, int, char) { return ++called, 1; }
    int called = 0;
};

TEST_F(HelpersTest, DeckToWasteTurnsWhatIsLeft)
{
    Callbacks engine(host.get());
    FakeAnim anim;
    engine.SetAnim(&anim);
    engine.SetAttrs(52, 0, 0, 1);
    // The cast to a base class member pointer is valid only while the callback is run on a
    // Callbacks object, hence the test's own engine instead of the fixture's.
    GenCallback cb = static_cast<GenCallback>(&Callbacks::Count);
    engine.gen_current.deck.num_cards = 2;
    // Three cards are asked for but two are left, so two are turned. The callback is handed to the
    // animation, which never runs, so it has not been called yet.
    engine.GamesMoveNCardsFromDeckToWaste(3, cb, 1.0f);
    EXPECT_EQ(anim.turned, 2);
    EXPECT_TRUE(anim.finish == cb);
    EXPECT_EQ(engine.called, 0);
    anim.turned = -1;
    engine.gen_current.deck.num_cards = 0;
    // With an empty deck there is nothing to animate: the engine must call the callback itself, or
    // the caller would wait for good.
    engine.GamesMoveNCardsFromDeckToWaste(3, cb, 1.0f);
    EXPECT_EQ(anim.turned, -1);
    EXPECT_EQ(engine.called, 1);
    engine.gen_current.waste.num_cards = 0;
    engine.GamesMoveWasteToDeck();
    // The field starts at -1, so 0 shows that the request was made even for an empty waste.
    EXPECT_EQ(anim.returned, 0);
    // anim was declared after engine and is destroyed first, so the engine must let go of it here.
    engine.SetAnim(nullptr);
}

TEST_F(HelpersTest, EmptyDeckPictureByGameAndCounter)
{
    // Gives every row a Setup, so that each code in the table below can be found among the current
    // games.
    SetupInstall install(&TestGen::TriangleSetup);
    gen->GamesSetupCurrentGames();
    struct {
        const char* code;
        int counter;
        char force;
        const char* expected;
    } cases[] = {{"HARP", 1, 1, "deck space 1"}, {"HARP", 0, 1, "deck space 2"}, {"KLON", 0, 1, "deck space 1"},
                 {"LAVE", 3, 0, "deck space 2"}, {"FRCE", 1, 1, ""},            {"HARP", 255, 0, ""}};
    for (auto& c : cases) {
        host->calls.clear();
        gen->SetCurrentGame(gen->GamesGetGameNumFromNameCode(c.code, 1));
        gen->gen_current.vars.game_counter = static_cast<EngUInt8>(c.counter);
        gen->GamesUpdateDeckCardSpaceForGame(c.force);
        // An empty list means that no picture was requested, and it must be tested first because
        // back() is undefined on an empty vector.
        EXPECT_EQ(host->calls.empty() ? "" : host->calls.back(), c.expected) << c.code << " " << c.counter;
    }
}

TEST_F(HelpersTest, FoundationsStartFromTheDecksTopCardAndDealPileResized)
{
    SetupInstall install(&TestGen::TriangleSetup, {Row("KLON")});
    DealGame("KLON", 1);  // the deck's top card is the seven of hearts
    gen->GamesSetFoundationRankToFirstCardInDeck_PreDoDealFunc(0, 0, 0);
    EXPECT_EQ(gen->gen_current.vars.foundation_rank, 7);
    // Replaces the 28-card deal pile of the Setup: both size and limit become 12, and the place
    // code stays 800.
    gen->ReSetupDeal(12);
    EXPECT_EQ(gen->gen_current.deal.cards.num_cards, 12);
    EXPECT_EQ(gen->gen_current.deal.cards.max_cards, 12);
    EXPECT_EQ(gen->gen_current.deal.cards.place, 800);
}

}  // namespace
}  // namespace gtest_rules
