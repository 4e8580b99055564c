// Card animations run with a fixed frame time: every kind lands its cards in
// their piles in order, calls back in order and never loses or doubles a card.
#include <cmath>

#include "CardsTestSupport.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

using ctest::AllCards;
using ctest::CardsTest;
using ctest::Describe;
using ctest::LogCount;
using ctest::LogHas;

namespace {

// Shared log that all the callbacks below append to. Tests compare the whole vector, so a callback
// that is missing, repeated or out of order fails them. Tests that run several animations must
// clear it in between.
std::vector<std::string> events;

void Sound(int sound, CardsAnimType, CardsAnimCard* card, char start, void*)
{
    // The card is named from the state kept in the animation, not looked up in a pile, so the name
    // does not depend on indexes that shift as cards leave.
    events.push_back(std::string(start ? "start " : "end ") + card->start_state.GetDisplayString() + " " +
                     std::to_string(sound));
}
void Finished(int slot, void*) { events.push_back("finished " + std::to_string(slot)); }
void PostFinished(int slot, void*) { events.push_back("post " + std::to_string(slot)); }
// The data pointer must be the Cards object. Recording whether the slot is on at the moment of the
// call shows if it was already freed, or taken again by a new animation.
void EndOrCancel(int slot, void* data)
{
    Cards* cards = static_cast<Cards*>(data);
    events.push_back("end-or-cancel " + std::to_string(slot) + (cards->AnimIsOn(slot) ? " on" : " off"));
}
// The two sounds return different numbers so that the log can tell a start sound from an end
// sound.
int SoundOne(CardsAnimCard*, int, void*) { return 1; }
int SoundTwo(CardsAnimCard*, int, void*) { return 2; }

class CardsAnimTest : public CardsTest {
protected:
    void SetUp() override
    {
        CardsTest::SetUp();
        events.clear();
        cards->SetAnimPlaySoundWithArgsCallback(Sound, nullptr);
        cards->RegisterOnEndOrCancelCB(0, EndOrCancel, cards.get());
    }

    // Sounds and the post-finished callback for the animation just set up in slot 0.
    void Decorate()
    {
        // Call this only after an animation has been set up, as it works on the cards already in
        // the slot. A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(cards->AnimSetSoundsForAllCardsCB(SoundOne, SoundTwo, nullptr));
        ASSERT_TRUE(cards->AnimSetPostFinishedCB(0, PostFinished, this, 0, 0));
    }

    // Ticks until slot 0 is off; returns the number of ticks.
    int Run(int max_ticks = 2000)
    {
        int ticks = 0;
        // The tick limit turns an animation that never ends into a failed test instead of a hang.
        // The check after the loop is an EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        while (cards->AnimIsOn(0) && ticks < max_ticks) {
            cards->AnimTick();
            ticks++;
        }
        EXPECT_FALSE(cards->AnimIsOn(0)) << "still running after " << ticks << " ticks";
        return ticks;
    }

    // Appends the closing calls of a normal ending in their required order: finished,
    // post-finished, then end-or-cancel with the slot already off. The list is taken by value, so
    // the caller's copy is not changed.
    std::vector<std::string> Tail(std::vector<std::string> expected)
    {
        expected.push_back("finished 0");
        expected.push_back("post 0");
        expected.push_back("end-or-cancel 0 off");
        return expected;
    }
};

}  // namespace

TEST_F(CardsAnimTest, GroupMoveLandsInPileOrder)
{
    // Modes 0 and 2 keep the order the cards had in the source pile, and mode 1 reverses them. In
    // all three they land on top of the king already there.
    struct Case {
        char order_mode;
        const char* to;
    } cases[] = {{0, "Kc 3h 4h 5h"}, {1, "Kc 5h 4h 3h"}, {2, "Kc 3h 4h 5h"}};
    for (const Case& c : cases) {
        events.clear();
        auto from = MakePile("from", "ah 2h 3h 4h 5h", 8, CARDS_ALIGN_VERT_FROM_TOP);
        auto to = MakePile("to", "Kc", 8, CARDS_ALIGN_VERT_FROM_TOP, 10, 0);
        auto before = AllCards({from.get(), to.get()});
        ASSERT_TRUE(cards->AnimMoveCardsFromGroupToGroup(3, 3, 0, c.order_mode, from.get(), to.get(), -1, -1, 7.0f,
                                                         Finished, this, 0));
        Decorate();
        int ticks = Run();
        // Each tick adds 7 / 70 = 0.1 of the way. The tolerance of one tick allows for tenths that
        // do not add up to exactly 1 in floating point.
        EXPECT_NEAR(11, ticks, 1);  // speed 7 at 70 frames a second: ten frames of flight
        EXPECT_EQ("ah 2h", Describe(from.get())) << (int)c.order_mode;
        EXPECT_EQ(c.to, Describe(to.get())) << (int)c.order_mode;
        // The cards now lie in other piles and, in mode 1, in another order, so AllCards has to
        // give a result that does not depend on order.
        EXPECT_EQ(before, AllCards({from.get(), to.get()}));
        // Slots are 0.5 apart going down, so index 3 lies at 3 x -0.5 = -1.5.
        EXPECT_FLOAT_EQ(-1.5f, to->GetCard(3)->pos.y);  // laid out in its slot
        EXPECT_EQ(to.get(), to->GetCard(3)->holder);
        // Three cards fly and all were given sounds, yet a group move plays just one start and one
        // end, those of the top card 5h.
        EXPECT_EQ(Tail({"start 5h 1", "end 5h 2"}), events);
    }
}

// Cards taken from the middle of a pile leave exactly those cards behind.
TEST_F(CardsAnimTest, GroupMoveFromTheMiddleTakesExactlyItsCards)
{
    // Form 0 makes the move with the single call, form 1 card by card. Both take the three cards
    // from index 1, that is 2h 3h 4h.
    for (int form = 0; form < 2; form++) {
        auto from = MakePile("from", "ah 2h 3h 4h 5h 6h", 8, CARDS_ALIGN_VERT_FROM_TOP);
        auto to = MakePile("to", "Kc", 8, CARDS_ALIGN_VERT_FROM_TOP, 10, 0);
        auto before = AllCards({from.get(), to.get()});
        if (form == 0) {
            ASSERT_TRUE(cards->AnimMoveCardsFromGroupToGroup(3, 3, 0, 0, from.get(), to.get(), 1, -1, 7.0f, nullptr,
                                                             nullptr, 0));
            // The message does not stop the move: the setup has returned true and the animation
            // runs to its end.
            EXPECT_TRUE(LogHas("Can only move a bunch of cards together from the end of a group"));
        } else {
            ASSERT_TRUE(cards->AnimMoveCardsBetweenGroupsBegin(3, 3, 7.0f, nullptr, nullptr));
            for (int i = 0; i < 3; i++)
                ASSERT_TRUE(cards->AnimMoveCardsBetweenGroupsAddCard(from.get(), 1 + i, to.get(), 1 + i, -1, 0));
            ASSERT_TRUE(cards->AnimMoveCardsBetweenGroupsEnd(0));
        }
        Run();
        // Indexes shift as cards leave. Removing 1, 2 and 3 in turn from the shrinking pile would
        // take 2h, 4h and 6h and leave ah 3h 5h, which this check would catch.
        EXPECT_EQ("ah 5h 6h", Describe(from.get())) << "form " << form;
        EXPECT_EQ(4, to->num_cards);
        EXPECT_EQ(before, AllCards({from.get(), to.get()})) << "form " << form;
    }
}

TEST_F(CardsAnimTest, OneByOneDealsInTurn)
{
    auto deck = MakePile("deck", "ah 2h 3h", 8, CARDS_ALIGN_STACKED);
    auto row = MakePile("row", "", 8, CARDS_ALIGN_HORZ_FROM_LEFT, 10, 0);
    ASSERT_TRUE(cards->AnimMoveCardsFromGroupToGroup(3, 1, 0, 0, deck.get(), row.get(), -1, -1, 7.0f, Finished, this,
                                                     0));
    Decorate();
    Run();
    EXPECT_EQ("", Describe(deck.get()));
    // The deck is dealt from the top, so the row comes out in reverse. With one card at a time,
    // each must land before the next starts, as the event list below shows.
    EXPECT_EQ("3h 2h ah", Describe(row.get()));
    // Card positions are relative to their pile: the row stands at x 10, but its third card is at
    // 2 x 0.5 = 1.
    EXPECT_FLOAT_EQ(1.0f, row->GetCard(2)->pos.x);
    EXPECT_EQ(Tail({"start 3h 1", "end 3h 2", "start 2h 1", "end 2h 2", "start ah 1", "end ah 2"}), events);
}

TEST_F(CardsAnimTest, TwoAtOnceStartsTheSecondHalfWay)
{
    auto from = MakePile("from", "ah 2h", 4, CARDS_ALIGN_VERT_FROM_TOP);
    auto to = MakePile("to", "", 4, CARDS_ALIGN_VERT_FROM_TOP, 10, 0);
    ASSERT_TRUE(cards->AnimMoveCardsFromGroupToGroup(2, 1, 0, 0, from.get(), to.get(), -1, -1, 7.0f, nullptr, nullptr,
                                                     0));
    CardsAnim* a = cards->AnimGetSlot(0);
    // Set by hand after the setup, which was asked for one card at a time, so that two may be in
    // flight together.
    a->cards_at_once = 2;
    cards->AnimTick();
    EXPECT_EQ(1, a->cards[0].visible);
    EXPECT_EQ(0, a->cards[1].visible);
    while (a->cards[0].progress <= 0.5f) {
        EXPECT_EQ(0, a->cards[1].visible);
        cards->AnimTick();
    }
    // The tick that carried the first card past half way started the second.
    EXPECT_EQ(1, a->cards[1].visible);
    // The second card was only launched on that tick and has not moved yet.
    EXPECT_FLOAT_EQ(0, a->cards[1].progress);
    Run();
    EXPECT_EQ("2h ah", Describe(to.get()));
    EXPECT_EQ("", Describe(from.get()));
}

TEST_F(CardsAnimTest, TimedMoveLaunchesAtItsPaceAndLandsEveryCard)
{
    auto deck = MakePile("deck", "ah_ 2h_ 3h_ 4h_ 5h_", 8, CARDS_ALIGN_STACKED);
    auto waste = MakePile("waste", "", 8, CARDS_ALIGN_HORZ_FROM_LEFT, 10, 0);
    auto before = AllCards({deck.get(), waste.get()});
    ASSERT_TRUE(cards->AnimMoveCardsFromGroupToGroup(5, 1, 1, 0, deck.get(), waste.get(), -1, 1, 7.0f, Finished, this,
                                                     0));
    // No program object here: the ticks below step fixed frames, as the
    // recorder's do, which is the steady rate timed moves need.
    EXPECT_FALSE(LogHas("Timed moves need a constant frame rate."));
    Decorate();
    // The final places are known at once, and the piles are as before.
    EXPECT_EQ("ah_ 2h_ 3h_ 4h_ 5h_", Describe(deck.get()));
    EXPECT_EQ("", Describe(waste.get()));
    CardsAnim* a = cards->AnimGetSlot(0);
    // The end places are worked out at setup for a pile that is still empty, each one slot of 0.5
    // further along.
    for (int i = 0; i < 5; i++) EXPECT_FLOAT_EQ(0.5f * i, a->cards[i].end_pos.x) << i;

    cards->AnimSetOverallSpeed(7.0f);
    // Whatever the name suggests, this variable holds the length of a frame in seconds; the usual
    // value is 1 / 70.
    eng_main_frames_per_second = 0.2f;  // one long frame: 3 x 7 x 0.2 = 4.2 launches
    cards->AnimTick();
    // Only whole launches count, so 4.2 gives four. A launched card leaves the deck at once rather
    // than on landing, which is why one card remains there.
    EXPECT_EQ(4, a->next_index);
    EXPECT_EQ(1, deck->num_cards);
    // Back to the usual step before running on, since the variable is global and would otherwise
    // keep the long frame.
    eng_main_frames_per_second = 1.0f / 70;
    Run();
    EXPECT_EQ("", Describe(deck.get()));
    EXPECT_EQ("5h 4h 3h 2h ah", Describe(waste.get()));
    // The cards left face down and landed face up, so only their number is compared with the
    // earlier list; the line above checks which cards they are.
    EXPECT_EQ(before.size(), AllCards({waste.get()}).size());
    // The four cards launched in the long frame start together and all land before the last one
    // leaves.
    EXPECT_EQ(Tail({"start 5h 1", "start 4h 1", "start 3h 1", "start 2h 1", "end 5h 2", "end 4h 2", "end 3h 2",
                    "end 2h 2", "start ah 1", "end ah 2"}),
              events);
}

TEST_F(CardsAnimTest, TimedMoveOfTwoAtOnceEndsOnce)
{
    auto deck = MakePile("deck", "ah 2h", 8, CARDS_ALIGN_STACKED);
    auto waste = MakePile("waste", "", 8, CARDS_ALIGN_STACKED, 10, 0);
    // Setup accepts a timed move of two cards at once; the refusal comes on the first tick. The
    // move then ends with one finished call and the cards are still in the deck.
    ASSERT_TRUE(cards->AnimMoveCardsFromGroupToGroup(2, 2, 1, 0, deck.get(), waste.get(), -1, -1, 7.0f, Finished,
                                                     this, 0));
    cards->AnimTick();
    EXPECT_TRUE(LogHas("Only one card at a time supported"));
    EXPECT_FALSE(cards->AnimIsOn(0));
    EXPECT_EQ((std::vector<std::string>{"finished 0", "end-or-cancel 0 off"}), events);
    EXPECT_EQ("ah 2h", Describe(deck.get()));
}

TEST_F(CardsAnimTest, TurningACardOverInPlace)
{
    auto pile = MakePile("deck", "ah 2h", 4, CARDS_ALIGN_STACKED);
    // Source and target are the same pile, so the card only lifts, turns over and comes back down.
    // The 0 before the speed asks for it to end face down.
    ASSERT_TRUE(cards->AnimMoveSingleCardFromGroupToGroup(pile.get(), pile.get(), 0, 7.0f, nullptr, nullptr, 0));
    CardsAnim* a = cards->AnimGetSlot(0);
    cards->AnimTick();
    CardsAnimCard* c = &a->cards[0];
    // Setting the progress by hand and asking for the render position checks single moments of the
    // flight without depending on frame times.
    c->progress = 0.5f;
    cards->AnimTickGetCardRenderPosAndRots(a, c);
    EXPECT_NEAR(c->start_pos.z + 6.0f, c->cur_pos.z, 1e-5);  // 2 x (0 + 3.0) at mid-flight
    // Half way through, the card has made half of its half turn, -pi / 2, and at the end -pi.
    // Setting flip_direction only reverses the sign.
    EXPECT_NEAR(-3.1415927f / 2, c->cur_rot.y, 1e-6);
    c->progress = 1.0f;
    cards->AnimTickGetCardRenderPosAndRots(a, c);
    EXPECT_NEAR(-3.1415927f, c->cur_rot.y, 1e-6);
    c->progress = 0.5f;
    a->flip_direction = 1;
    cards->AnimTickGetCardRenderPosAndRots(a, c);
    EXPECT_NEAR(3.1415927f / 2, c->cur_rot.y, 1e-6);
    Run();
    EXPECT_EQ("ah 2h_", Describe(pile.get()));

    // A face-down card moved face down flies showing its back all the way.
    auto other = MakePile("other", "", 4, CARDS_ALIGN_STACKED, 5, 0);
    ASSERT_TRUE(cards->AnimMoveSingleCardFromGroupToGroup(pile.get(), other.get(), -1, 7.0f, nullptr, nullptr, 0));
    cards->AnimTick();
    for (float t : {0.0f, 0.3f, 0.9f}) {
        // The pointers a and c still refer to slot 0 and its first card, which the second move
        // uses again. The angle stays at pi throughout, because -1 keeps the facing and there is
        // nothing to turn.
        c->progress = t;
        cards->AnimTickGetCardRenderPosAndRots(a, c);
        EXPECT_NEAR(3.1415927f, c->cur_rot.y, 1e-6);
    }
    Run();
    EXPECT_EQ("2h_", Describe(other.get()));
}

TEST_F(CardsAnimTest, TurnsBetweenPilesTakeTheShortWay)
{
    auto from = MakePile("from", "ah", 4, CARDS_ALIGN_STACKED);
    auto to = MakePile("to", "", 4, CARDS_ALIGN_STACKED, 5, 0);
    from->SetAngle(3.0f);
    to->SetAngle(-3.0f);
    ASSERT_TRUE(cards->AnimMoveSingleCardFromGroupToGroup(from.get(), to.get(), -1, 7.0f, nullptr, nullptr, 0));
    // Going straight from 3 to -3 would be a turn of -6 radians. Adding a full turn gives about
    // 6.283 - 6 = 0.283, the short way round.
    EXPECT_NEAR(2 * 3.1415927f - 6.0f, cards->AnimGetSlot(0)->cards[0].group_angle_delta, 1e-5);
}

TEST_F(CardsAnimTest, EndingAndCancellingCallBack)
{
    ASSERT_TRUE(cards->SetupCustomAnimation(1, 1.0f, nullptr, nullptr, nullptr, nullptr, Finished, this, 0));
    Decorate();
    // The second argument decides whether the finished and post-finished callbacks run. With 0, as
    // below, only the end-or-cancel callback does.
    cards->AnimEnd(0, 1);
    EXPECT_EQ(Tail({}), events);

    events.clear();
    ASSERT_TRUE(cards->SetupCustomAnimation(1, 1.0f, nullptr, nullptr, nullptr, nullptr, Finished, this, 0));
    Decorate();
    cards->AnimEnd(0, 0);
    EXPECT_EQ((std::vector<std::string>{"end-or-cancel 0 off"}), events);

    events.clear();
    ASSERT_TRUE(cards->SetupCustomAnimation(1, 1.0f, nullptr, nullptr, nullptr, nullptr, Finished, this, 0));
    // Cancelling logs nothing here: neither Finished nor the end-or-cancel callback registered in
    // SetUp is called, yet the slot is freed.
    cards->AnimCancel(0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(cards->AnimIsOn(0));
}

namespace {
// StartAnother reaches the Cards object through this pointer and ignores its data argument, so a
// test must set it before the animation ends.
Cards* chain_cards = nullptr;
void StartAnother(int slot, void*)
{
    events.push_back(std::string("finished sees ") + (chain_cards->AnimIsOn(slot) ? "on" : "off"));
    chain_cards->SetupCustomAnimation(1, 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
}
}  // namespace

TEST_F(CardsAnimTest, AFinishedCallbackMayStartTheNextAnimation)
{
    chain_cards = cards.get();
    ASSERT_TRUE(cards->SetupCustomAnimation(1, 1.0f, nullptr, nullptr, nullptr, nullptr, StartAnother, this, 0));
    cards->AnimEnd(0, 1);
    // The slot must be freed before the finished callback runs, or the new setup would be refused
    // as already on. The end-or-cancel callback comes later and so sees the new animation, which
    // the rest of the ending must leave running.
    EXPECT_EQ((std::vector<std::string>{"finished sees off", "end-or-cancel 0 on"}), events);
    EXPECT_TRUE(cards->AnimIsOn(0));
    cards->AnimCancel();
}

TEST_F(CardsAnimTest, SetupRefusals)
{
    auto from = MakePile("from", "ah 2h 3h", 8, CARDS_ALIGN_VERT_FROM_TOP);
    auto to = MakePile("to", "", 8, CARDS_ALIGN_VERT_FROM_TOP, 10, 0);

    // Two of three cards at once is refused and leaves the slot free. The calls in this test
    // succeed with all three cards at once.
    EXPECT_FALSE(cards->AnimMoveCardsBetweenGroupsBegin(3, 2, 7.0f, nullptr, nullptr));
    EXPECT_TRUE(LogHas("Moving subset of cards not supported"));
    EXPECT_FALSE(cards->AnimIsOn(0));
    EXPECT_FALSE(cards->AnimMoveCardsBetweenGroupsBegin(0, 1, 7.0f, nullptr, nullptr));
    EXPECT_FALSE(cards->AnimMoveCardsBetweenGroupsBegin(1, 1, 0.0f, nullptr, nullptr));
    EXPECT_TRUE(LogHas("Invalid num cards or speed"));

    ASSERT_TRUE(cards->AnimMoveCardsBetweenGroupsBegin(3, 3, 7.0f, nullptr, nullptr));
    EXPECT_EQ(1, cards->AnimGetSlot(0)->move_as_group);
    // Adds only two of the three announced cards on purpose, so that ending the setup has to fail.
    for (int i = 0; i < 2; i++) ASSERT_TRUE(cards->AnimMoveCardsBetweenGroupsAddCard(from.get(), i, to.get(), i, -1, 0));
    DebugClearLog();
    // The failed call keeps the setup open, so the missing card can still be added and the call
    // repeated.
    EXPECT_FALSE(cards->AnimMoveCardsBetweenGroupsEnd(0));
    EXPECT_TRUE(LogHas("Incorrect number of cards added"));
    // Index 5 does not exist in a pile of three. The refused card takes up no place, otherwise the
    // valid one added next would be one too many.
    EXPECT_FALSE(cards->AnimMoveCardsBetweenGroupsAddCard(from.get(), 5, to.get(), 2, -1, 0));
    EXPECT_TRUE(LogHas("Invalid from card"));
    ASSERT_TRUE(cards->AnimMoveCardsBetweenGroupsAddCard(from.get(), 2, to.get(), 2, -1, 0));
    EXPECT_FALSE(cards->AnimMoveCardsBetweenGroupsAddCard(from.get(), 0, to.get(), 3, -1, 0));
    EXPECT_TRUE(LogHas("Too many cards being added (3)"));
    ASSERT_TRUE(cards->AnimMoveCardsBetweenGroupsEnd(0));

    ASSERT_TRUE(cards->AnimSetSoundsForAllCards(-1, 4));
    // Sounds are stored one higher than given, so -1 becomes 0, for no sound, and 4 becomes 5.
    EXPECT_EQ(0, cards->AnimGetSlot(0)->cards[1].start_sound);
    EXPECT_EQ(5, cards->AnimGetSlot(0)->cards[1].end_sound);

    // A running animation is left alone.
    float progress = cards->AnimGetSlot(0)->cards[0].progress;
    DebugClearLog();
    EXPECT_FALSE(cards->AnimMoveSingleCardFromGroupToGroup(from.get(), to.get(), -1, 7.0f, nullptr, nullptr, 0));
    EXPECT_FALSE(cards->SetupCustomAnimation(2, 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0));
    // Each refused setup logs the message once. The card count and progress checked below show
    // that neither call altered the animation in the slot.
    EXPECT_EQ(2, LogCount("Animation already on"));
    EXPECT_TRUE(cards->AnimIsOn(0));
    EXPECT_EQ(3, cards->AnimGetSlot(0)->num_cards);
    EXPECT_EQ(progress, cards->AnimGetSlot(0)->cards[0].progress);

    cards->SetAnimationSetupNumber(4);
    EXPECT_TRUE(LogHas("Bad animation number 4"));
    // A number out of range is logged and the former one stays selected.
    EXPECT_EQ(0, cards->GetAnimationSetupNumber());
    Run();
    EXPECT_EQ("", Describe(from.get()));
    EXPECT_EQ("3h 2h ah", Describe(to.get()));
}

TEST_F(CardsAnimTest, AMissingSourceCardEndsTheMoveOnce)
{
    auto from = MakePile("from", "ah 2h 3h", 8, CARDS_ALIGN_VERT_FROM_TOP);
    auto to = MakePile("to", "", 8, CARDS_ALIGN_VERT_FROM_TOP, 10, 0);
    ASSERT_TRUE(cards->AnimMoveSingleCardFromGroupToGroup(from.get(), to.get(), 2, -1, 7.0f, Finished, this, 0));
    // Removing the two lowest cards leaves one, so index 2, noted when the move was set up, no
    // longer points to a card.
    from->RemoveCard(0, 1);
    from->RemoveCard(0, 1);
    cards->AnimTick();
    EXPECT_TRUE(LogHas("Bad from card"));
    // A second tick after the failure shows that the callbacks are not made again.
    cards->AnimTick();
    EXPECT_EQ((std::vector<std::string>{"finished 0", "end-or-cancel 0 off"}), events);
    EXPECT_EQ("3h", Describe(from.get()));
}

TEST_F(CardsAnimTest, RepositionAllCards)
{
    auto row = MakePile("row", "ah 2h 3h", 6, CARDS_ALIGN_HORZ_CENTRED, 0, 0, 3);
    // The cards start 0.5 apart, centred on 0, so the first is at -0.5. The new spacing of 1 puts
    // them at -1, 0 and 1, but only as the animation lands them, not at setup.
    ASSERT_TRUE(cards->AnimRelaignCardsInGroup(row.get(), 7.0f, Finished, this, 0, 1, 0, 1, 0, 0));
    EXPECT_FLOAT_EQ(-0.5f, row->GetCard(0)->pos.x);  // still where it was
    Decorate();
    Run();
    EXPECT_EQ("ah 2h 3h", Describe(row.get()));
    EXPECT_FLOAT_EQ(-1, row->GetCard(0)->pos.x);
    EXPECT_FLOAT_EQ(1, row->GetCard(2)->pos.x);
    // Realigning moves the whole row together, so all three start before the first one lands, and
    // unlike a group move each card plays its own sounds.
    EXPECT_EQ(Tail({"start ah 1", "start 2h 1", "start 3h 1", "end ah 2", "end 2h 2", "end 3h 2"}), events);

    events.clear();
    auto empty = MakePile("empty", "", 6, CARDS_ALIGN_HORZ_CENTRED, 0, 0, 3);
    // With nothing to move, the setup still succeeds and calls Finished before returning. No slot
    // is taken up, so the end-or-cancel callback is not made.
    EXPECT_TRUE(cards->AnimRelaignCardsInGroup(empty.get(), 7.0f, Finished, this, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"finished 0"}), events);
    EXPECT_FALSE(cards->AnimIsOn(0));
    auto stack = MakePile("stack", "ah", 6, CARDS_ALIGN_STACKED);
    EXPECT_FALSE(cards->AnimRelaignCardsInGroup(stack.get(), 7.0f, nullptr, nullptr, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(LogHas("Not supported for that alignment"));

    ASSERT_TRUE(cards->AnimRelaignCardsInGroup(row.get(), 7.0f, nullptr, nullptr, 0, 1, 0, 0.5f, 0, 0));
    cards->AnimTick();
    // Emptying the pile in mid-flight must end the animation with a message on the next tick, as
    // there are no cards left to place.
    row->RemoveAllCards();
    cards->AnimTick();
    EXPECT_TRUE(LogHas("No cards in from group"));
    EXPECT_FALSE(cards->AnimIsOn(0));
}

TEST_F(CardsAnimTest, SwapTwoCardsOfARow)
{
    auto row = MakePile("row", "ah 2h 3h 4h 5h 6h", 6, CARDS_ALIGN_HORZ_CENTRED, 0, 0, 6);
    float x[6];
    // Saved before the swap, because the slots must keep their places exactly while the cards at
    // indexes 2 and 5 change over.
    for (int i = 0; i < 6; i++) x[i] = row->GetCard(i)->pos.x;
    ASSERT_TRUE(cards->AnimSwapTwoCardsInAGroup(row.get(), 2, 5, 7.0f, Finished, this, 0));
    Decorate();
    Run();
    EXPECT_EQ("ah 2h 6h 4h 5h 3h", Describe(row.get()));
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(x[i], row->GetCard(i)->pos.x) << i;
    EXPECT_EQ(Tail({"start 3h 1", "start 6h 1", "end 3h 2", "end 6h 2"}), events);

    DebugClearLog();
    // The row has indexes 0 to 5, so 6 is just past the end.
    EXPECT_FALSE(cards->AnimSwapTwoCardsInAGroup(row.get(), 2, 6, 7.0f, nullptr, nullptr, 0));
    EXPECT_TRUE(LogHas("Invalid Parameters"));
}

TEST_F(CardsAnimTest, InsertACardIntoAPile)
{
    // A source index of -1 means the top card, here Ts. A target index equal to the card count, 3,
    // puts the card on the end; smaller ones push the cards from that index on up by one.
    struct Case {
        int from_index, to_index;
        const char* from, *to;
    } cases[] = {
        {-1, 0, "9s", "Ts ah 2h 3h"},
        {-1, 1, "9s", "ah Ts 2h 3h"},
        {-1, 3, "9s", "ah 2h 3h Ts"},
        {0, 2, "Ts", "ah 2h 9s 3h"},  // not the top card: the top card stays
    };
    for (const Case& c : cases) {
        events.clear();
        auto from = MakePile("from", "9s Ts", 4, CARDS_ALIGN_STACKED, 20, 0);
        auto to = MakePile("to", "ah 2h 3h", 5, CARDS_ALIGN_HORZ_FROM_LEFT);
        auto before = AllCards({from.get(), to.get()});
        ASSERT_TRUE(cards->AnimInsertCardFromGroupIntoGroup(from.get(), c.from_index, to.get(), c.to_index, -1, 7.0f,
                                                            Finished, this));
        Decorate();
        Run();
        EXPECT_EQ(c.from, Describe(from.get())) << c.to_index;
        EXPECT_EQ(c.to, Describe(to.get())) << c.to_index;
        EXPECT_EQ(before, AllCards({from.get(), to.get()}));
        // All four slots are checked, not just the new card's, because the cards above the gap
        // have to move along by 0.5 too.
        for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(0.5f * i, to->GetCard(i)->pos.x) << c.to_index << " slot " << i;
        EXPECT_EQ(Tail({std::string("start ") + (c.from_index < 0 ? "Ts" : "9s") + " 1",
                        std::string("end ") + (c.from_index < 0 ? "Ts" : "9s") + " 2"}),
                  events);
    }
    auto a = MakePile("a", "9s", 4, CARDS_ALIGN_STACKED);
    EXPECT_FALSE(cards->AnimInsertCardFromGroupIntoGroup(a.get(), -1, a.get(), 0, -1, 7.0f, nullptr, nullptr));
    EXPECT_TRUE(LogHas("Groups must be different"));
}

namespace {
int custom_ticks = 0, custom_card_ticks = 0;
void CustomTick(int, void*) { custom_ticks++; }
void CustomCardStart(int index, CardsAnimCard* card, void*)
{
    // Cards of a custom animation are made visible by its own start callback, and scratch is free
    // for the callbacks to keep per-card data in.
    card->visible = 1;
    card->scratch[0] = (EngUInt32)index;
}
void CustomCardTick(int, CardsAnimCard* card, void*) { card->scratch[1]++; }
}  // namespace

TEST_F(CardsAnimTest, CustomAnimationRunsUntilEnded)
{
    // The counters are globals, so they are reset here in case the test runs more than once in a
    // process.
    custom_ticks = custom_card_ticks = 0;
    ASSERT_TRUE(cards->SetupCustomAnimation(3, 1.0f, nullptr, CustomTick, CustomCardStart, CustomCardTick, Finished,
                                            this, 0));
    CardsAnim* a = cards->AnimGetSlot(0);
    // No tick has run yet, so the start callback must have been called for each card during setup.
    EXPECT_EQ(2u, a->cards[2].scratch[0]);
    for (int i = 0; i < 500; i++) cards->AnimTick();
    // A custom animation does not finish by itself, however many ticks pass; it runs until
    // AnimEnd, which then makes the usual calls.
    EXPECT_TRUE(cards->AnimIsOn(0));
    EXPECT_EQ(500, custom_ticks);
    EXPECT_EQ(500u, a->cards[1].scratch[1]);
    cards->AnimEnd(0, 1);
    EXPECT_FALSE(cards->AnimIsOn(0));
    EXPECT_EQ((std::vector<std::string>{"finished 0", "end-or-cancel 0 off"}), events);

    DebugClearLog();
    // Too many cards are refused at setup, before a slot is taken.
    EXPECT_FALSE(cards->SetupCustomAnimation(157, 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(LogHas("Invalid num cards 157"));
}
