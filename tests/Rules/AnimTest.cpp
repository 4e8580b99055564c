// The move animations of the rules engine: how each kind of move is set up
// in the card set, the continuation of a move chain, waiting, the deal
// animation and the card sounds.
#include "Engine/EngProgram.h"
#include "PlayHarness.h"

using play::Table;

namespace {

// Builds on one dealt table. A test lays out piles with SetPile, starts a move through a Setup
// call on the anim object, checks how slot 0 of the card set was filled before time passes, then
// calls Run and compares the piles. The slot has to be read before Run, since its checks concern
// the move as set up, not its result.
class AnimTest : public ::testing::Test {
protected:
    // Autoplay stays out of the way: face-down tops stay as the test lays them.
    void SetUp() override
    {
        t.Deal("KLON", 11);
        // This must follow Deal. It does not rule out StdAutoplay as a finish callback, which
        // MoveDoneWaitsForTheWholeChain relies on.
        t.gen->SetAutoplayFunc(nullptr);
    }

    CardsAnim* Slot() { return t.host->cards->AnimGetSlot(0); }
    // Wrapping Settle in an assertion makes a move that does not come to rest fail the test here.
    void Run() { ASSERT_TRUE(t.Settle()); }

    Table t;
};

TEST_F(AnimTest, ThirteenCardsHomeRunTimedAtAFixedSpeed)
{
    // The king lies at the bottom and the ace on top, so taking cards from the top builds the
    // foundation upwards from the ace.
    t.SetPile(200, "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH");
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToFoundation(13, 0, 0, 0.5f));
    EXPECT_TRUE(Slot()->timed);
    // The speed passed in, 0.5, is not used for a full suit of thirteen: the last card gets 0.2.
    EXPECT_FLOAT_EQ(0.2f, Slot()->cards[12].speed);
    Run();
    EXPECT_EQ("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH", Table::Describe(t.Pile(10)));

    // One card short of a suit, the move is untimed and scales the speed passed in: 0.5 * 1.3 =
    // 0.65.
    t.SetPile(201, "QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS");
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToFoundation(12, 1, 1, 0.5f));
    EXPECT_FALSE(Slot()->timed);
    EXPECT_FLOAT_EQ(0.5f * 1.3f, Slot()->cards[0].speed);
    Run();
    EXPECT_EQ("AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS", Table::Describe(t.Pile(11)));
}

TEST_F(AnimTest, RunBetweenTableausMovesAsOneGroup)
{
    // The underscore marks a face-down card. The three cards above it move together and keep their
    // order, unlike the run to a foundation, which is reversed.
    t.SetPile(200, "9C_ 8H 7S 6D");
    t.SetPile(201, "9S");
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToTableau(3, 0, 1, 0.4f));
    EXPECT_TRUE(Slot()->move_as_group);
    EXPECT_FLOAT_EQ(0.4f, Slot()->cards[0].speed);
    Run();
    EXPECT_EQ("9S 8H 7S 6D", Table::Describe(t.Pile(201)));
}

TEST_F(AnimTest, DealFromTheDeckGoesRoundTheTableaus)
{
    // Tableau i is given i cards, so the landing index shows both the starting height and the
    // round of the deal.
    for (int i = 0; i < 7; i++) {
        std::string cards;
        for (int k = 0; k < i; k++) cards += "2C ";
        t.SetPile(200 + i, cards);
    }
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromDeckToTableau(10, 0, 1, 0.5f));
    ASSERT_EQ(10, Slot()->num_cards);
    for (int k = 0; k < 10; k++) {
        EXPECT_EQ(t.Pile(200 + k % 7), Slot()->cards[k].to_group) << k;
        // The column's starting height plus the rounds already dealt: card 9 goes to tableau 2 at
        // index 2 + 1 = 3.
        EXPECT_EQ(k % 7 + k / 7, Slot()->cards[k].to_index) << k;
    }
    Run();
    // Tableau 0 was empty and got cards 0 and 7; tableau 6 held six and got card 6 alone.
    EXPECT_EQ(2, t.Count(200));
    EXPECT_EQ(7, t.Count(206));

    t.SetPile(400, "");
    // Cleared so that the count of zero below covers just the call on the empty deck.
    t.log->Lines().clear();
    EXPECT_FALSE(t.anim->SetupMoveNCardsFromDeckToTableau(3, 0, 1, 0.5f));
    EXPECT_FALSE(t.anim->IsOn());
    EXPECT_EQ(0u, t.log->Lines().size()) << "an empty deck deals nothing, quietly";
    // Klondike has tableaus 0 to 6, so target 9 is refused and, unlike the empty deck, logged.
    EXPECT_FALSE(t.anim->SetupMoveNCardsFromTableauToTableau(1, 0, 9, 0.5f));
    EXPECT_TRUE(t.log->Contains("Parameter Error"));
}

TEST_F(AnimTest, TurnOverInPlace)
{
    t.SetPile(200, "9C_ 8H_");
    ASSERT_TRUE(t.anim->SetupTurnOverCardInTableau(0, 0.5f, 0));
    Run();
    EXPECT_EQ("9C_ 8H", Table::Describe(t.Pile(200)));
    // The last argument picks the side: 0 turned the card face up above, 1 turns it face down
    // again.
    ASSERT_TRUE(t.anim->SetupTurnOverCardInTableau(0, 0.5f, 1));
    Run();
    EXPECT_EQ("9C_ 8H_", Table::Describe(t.Pile(200)));
}

// The continuation runs when the cards land; a second one replaces the
// first with a warning; a cancelled move runs none.
TEST_F(AnimTest, ContinuationsOfAMove)
{
    t.SetPile(200, "9C 8H");
    t.SetPile(201, "9S");
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToTableau(1, 0, 1, 0.5f));
    t.anim->SetFinishCB(&GenClass::StdGameOverCheck);
    t.anim->SetFinishCB(&GenClass::PostDealCB);
    EXPECT_TRUE(t.log->Contains("Callback already specified - overwriting"));
    // Read before the cards land, so a rise of exactly one shows that the replacing callback,
    // PostDealCB, ran once on landing.
    int deals = t.host->deals_finished;
    Run();
    EXPECT_EQ(deals + 1, t.host->deals_finished);

    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToTableau(1, 1, 0, 0.5f));
    t.anim->SetFinishCB(&GenClass::PostDealCB);
    t.anim->Cancel();
    Run();
    EXPECT_EQ(deals + 1, t.host->deals_finished);
}

// A move chain is recorded for undo once, when its last move has ended.
TEST_F(AnimTest, MoveDoneWaitsForTheWholeChain)
{
    t.host->autoplay_level = 3;
    // With the ace in place, the two of hearts is moved by hand and StdAutoplay then sends the
    // three after it, making a chain of two moves.
    t.SetPile(10, "AH");
    t.SetPile(200, "9C 3H 2H");
    int entries = t.gen->UndoGetCount();
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToFoundation(1, 0, 0, 0.5f));
    t.anim->SetFinishCB(&GenClass::StdAutoplay);
    while (t.anim->IsOn()) {
        // Checked before each tick, so an undo entry written between the two moves would be caught
        // here.
        EXPECT_EQ(entries, t.gen->UndoGetCount());
        t.Tick();
    }
    EXPECT_EQ("AH 2H 3H", Table::Describe(t.Pile(10)));
    EXPECT_EQ(entries + 1, t.gen->UndoGetCount());
}

TEST_F(AnimTest, WaitABitBeforeStarting)
{
    t.SetPile(200, "9C 8H");
    t.SetPile(201, "9S");
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToTableau(1, 0, 1, 0.5f));
    // The ticks below go straight to the generator and the clock is moved by hand. At 0.1 the card
    // still waits; by 0.25 the wait is over, and two ticks get it moving.
    t.anim->WaitABitBeforeStarting();
    for (int i = 0; i < 3; i++) {
        t.gen->Tick();
        EXPECT_EQ(0, Slot()->cards[0].state) << "frame " << i;
    }
    eng_main_current_time += 0.1;
    t.gen->Tick();
    EXPECT_EQ(0, Slot()->cards[0].state);
    eng_main_current_time += 0.15;
    t.gen->Tick();
    t.gen->Tick();
    EXPECT_NE(0, Slot()->cards[0].state);
}

TEST_F(AnimTest, SpeedFollowsTheGameSpeedChoice)
{
    t.anim->UpdateSpeed();
    EXPECT_FLOAT_EQ(7.0f, *t.host->cards->anim_overall_speed);
    t.host->fast = 1;
    // The new choice is picked up by calling UpdateSpeed again after the host's setting has
    // changed.
    t.anim->UpdateSpeed();
    EXPECT_FLOAT_EQ(12.0f, *t.host->cards->anim_overall_speed);
}

TEST_F(AnimTest, DealAnimation)
{
    // The deal is prepared afresh in this order: reset, shuffle, assign the cards to places.
    // SetupFromDeal then turns those places into 28 flights, 1 + 2 + ... + 7.
    t.gen->Init();
    t.gen->SetupAndShuffleCards();
    ASSERT_TRUE(t.gen->StdDealToTableaus(0, 0, 0));
    ASSERT_TRUE(t.anim->SetupFromDeal(1));
    ASSERT_EQ(28, Slot()->num_cards);
    EXPECT_TRUE(t.anim->IsNewDealOn());
    EXPECT_EQ(52, t.Count(400)) << "the cards leave the deck as they fly";
    // The rows hold 7, 6, 5, 4, 3, 2 and 1 cards, so they begin at k = 0, 7, 13, 18, 22, 25 and
    // 27. The first card of a row is the last one its tableau receives, hence face up.
    for (int k = 0; k < 28; k++) {
        // Mode 3: the last card dealt to each tableau lands face up.
        bool last = k == 0 || k == 7 || k == 13 || k == 18 || k == 22 || k == 25 || k == 27;
        EXPECT_EQ(last, Slot()->cards[k].end_state.face_up != 0) << k;
        EXPECT_LE(Slot()->cards[k].start_sound, 5) << "a drop sound at launch";
        EXPECT_GE(Slot()->cards[k].end_sound, 11) << "a deal sound at landing";
    }
    Run();
    EXPECT_EQ(24, t.Count(400));

    t.gen->Init();
    t.gen->SetupAndShuffleCards();
    ASSERT_TRUE(t.gen->StdDealToTableaus(0, 0, 0));
    // One place number that matches no pile makes the whole setup fail: the log names its index
    // and value, and no animation is left running.
    t.Live()->deal.places[5] = 999;
    EXPECT_FALSE(t.anim->SetupFromDeal(1));
    EXPECT_TRUE(t.log->Contains("Unknown deal place [5] 999"));
    EXPECT_FALSE(t.anim->IsOn());
}

// Adds sound to the base fixture by routing the card set's sound callback to the anim object, so
// what the moves play is collected in the host's sounds list.
class AnimSoundTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        t.host->cards->SetAnimPlaySoundWithArgsCallback(Anim::SoundPlay_Static, t.anim.get());
        // Emptied last, so that the tests count from zero.
        t.host->sounds.clear();
    }
};

TEST_F(AnimSoundTest, SkippedSoundsAndTurnOver)
{
    t.SetPile(200, "9C 8H");
    t.SetPile(201, "9S");
    // A one-card move plays two sounds, pickup and drop, so skipping two silences the next move
    // entirely. The skip is then used up, and the move back is heard in full.
    t.anim->DontPlayNextAnimSound(2);
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToTableau(1, 0, 1, 0.5f));
    Run();
    EXPECT_TRUE(t.host->sounds.empty());
    ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToTableau(1, 1, 0, 0.5f));
    Run();
    ASSERT_EQ(2u, t.host->sounds.size());
    EXPECT_GE(t.host->sounds[0], 5);  // pickup
    EXPECT_LT(t.host->sounds[1], 5);  // drop

    t.host->sounds.clear();
    t.SetPile(202, "9D_");
    ASSERT_TRUE(t.anim->SetupTurnOverCardInTableau(2, 0.5f, 0));
    Run();
    // Turning a card in place gives a single sound, from its own range of 15 to 19, with no pickup
    // or drop.
    ASSERT_EQ(1u, t.host->sounds.size());
    EXPECT_GE(t.host->sounds[0], 15);
    EXPECT_LT(t.host->sounds[0], 20);
}

TEST_F(AnimSoundTest, FoundationSoundAndEffectByChoice)
{
    struct Case {
        int choice;
        bool rank_sound;
        int effects;
    };
    // The choice works as two bits: 1 adds the visual effect and 2 the rank sound. Choice 3 gives
    // both, choice 0 neither.
    for (Case c : {Case{0, false, 0}, Case{1, false, 1}, Case{2, true, 0}, Case{3, true, 1}}) {
        SCOPED_TRACE(c.choice);
        t.host->foundation_effects = c.choice;
        t.host->effects = 0;
        t.host->sounds.clear();
        // The previous round left its ace here, so the foundation is emptied before the ace is
        // played again.
        t.SetPile(10, "");
        t.SetPile(200, "9C AH");
        ASSERT_TRUE(t.anim->SetupMoveNCardsFromTableauToFoundation(1, 0, 0, 0.5f));
        Run();
        // The count stays at two for each choice: the rank sound takes the place of the landing
        // sound instead of being added to it.
        ASSERT_EQ(2u, t.host->sounds.size());
        EXPECT_EQ(c.rank_sound, t.host->sounds[1] == 101);
        EXPECT_EQ(c.effects, t.host->effects);
    }
}

}  // namespace
