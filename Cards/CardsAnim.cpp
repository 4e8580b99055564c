// Card animation: settings, the set-up of moves between groups, the final
// set-up shared by every kind, and ending or cancelling a slot.
#include <cmath>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

namespace {
// Fills animation slots and turns them on, one slot at a time, chosen by anim_setup_num. A move is
// built either card by card (Begin, then one AddCard for each card, then End) or in one call
// between two groups. Both paths record a start and an end state for each card and finish in
// AnimSetFinalSettings, which works out group offsets and sets the slot's on flag last. Clearing a
// slot wipes its settings and finished callbacks, so whatever belongs to one animation must be set
// after its set-up has cleared the slot. AnimEnd clears the slot before it calls back.
const float kCardsAnimPi = 3.1415927f;
const float kTwoPi = 6.2831855f;
}  // namespace

// Zeroes the slot. Card entries are written only below the count a set-up
// gives the slot (a swap writes its two before it sets the count), so the
// entries past them are zeros already and are left alone.
void Cards::AnimClearSlot(int slot)
{
    // The header's initialiser for anim_cards_to_clear lists four full-size marks; a slot added
    // without its own mark would start at 0 and miss its first full clear.
    static_assert(CARDS_ANIM_NUM_SLOTS == 4, "one clearing mark per slot");
    CardsAnim* a = &anims[slot];
    int used = a->num_cards > 2 ? a->num_cards : 2;
    // The mark starts at the full array, so the first clear covers all the memory from new[].
    // Later the mark is 0 and the count decides: a slot of 10 cards clears 10 entries, an empty
    // one clears 2.
    if (used < anim_cards_to_clear[slot]) used = anim_cards_to_clear[slot];
    // On the first clear num_cards may not have been set yet, so the cap keeps the memset inside
    // the array.
    if (used > CARDS_ANIM_MAX_CARDS) used = CARDS_ANIM_MAX_CARDS;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(a);
    const size_t cards_at = (size_t)(reinterpret_cast<unsigned char*>(a->cards) - bytes);
    const size_t cards_end = cards_at + sizeof(a->cards);
    // Cleared in three pieces: the fields before the card array, the entries in use, and the
    // fields after the array. The offsets are taken from the array itself, so fields may be added
    // on either side of it.
    std::memset(bytes, 0, cards_at);
    std::memset(bytes + cards_at, 0, sizeof(CardsAnimCard) * (size_t)used);
    std::memset(bytes + cards_end, 0, sizeof(CardsAnim) - cards_end);
    anim_cards_to_clear[slot] = 0;
}

char Cards::AnimCheckSlot(int slot) const
{
    if (slot >= 0 && slot < CARDS_ANIM_NUM_SLOTS) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Bad animation number %d", slot);
    return 0;
}

// The checks every set-up makes before it touches the slot.
char Cards::AnimSetupAllowed(const char* func, float speed, const char* speed_message)
{
    // Refusing here, before anything is written, leaves a running animation in the slot
    // undisturbed.
    if (CurrentSlot()->on) {
        DebugErrorAlt(func, "Animation already on");
        return 0;
    }
    if (speed <= 0) {
        DebugErrorAlt(func, "%s", speed_message);
        return 0;
    }
    return 1;
}

CardsAnim* Cards::AnimGetSlot(int slot) { return AnimCheckSlot(slot) ? &anims[slot] : nullptr; }

void Cards::AnimResetVars()
{
    for (int i = 0; i < CARDS_ANIM_NUM_SLOTS; i++) {
        AnimClearSlot(i);
        anim_end_or_cancel_cb[i] = nullptr;
        anim_end_or_cancel_data[i] = nullptr;
    }
    anim_own_overall_speed = 1.0f;
    // The speed is read through this pointer, which must point to a valid float before
    // AnimOverallSpeed is called.
    anim_overall_speed = &anim_own_overall_speed;
    anim_play_sound_cb = nullptr;
    anim_play_sound_data = nullptr;
    anim_play_sound_args_cb = nullptr;
    anim_play_sound_args_data = nullptr;
    anim_setup_num = 0;
    anim_one_by_one_time_mult = 3.0f;
    anim_rotate_dir_all = 0;
    anim_extra_height = 3.0f;
    anim_pre_final_setup_cb = nullptr;
}

// The choice stays in force for all later set-ups and for the overloads without a slot argument,
// until it is changed again. A bad number keeps the old choice.
void Cards::SetAnimationSetupNumber(int n)
{
    if (n < 0 || n >= CARDS_ANIM_NUM_SLOTS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad animation number %d", n);
        return;
    }
    anim_setup_num = n;
}

void Cards::AnimSetOverallSpeed(float speed)
{
    anim_own_overall_speed = speed;
    // Setting a plain speed also disconnects any variable registered earlier.
    anim_overall_speed = &anim_own_overall_speed;
}

void Cards::AnimRegisterOverallSpeedVariable(float* v)
{
    // The variable is read at each use, so changes to it take effect at once, and it must outlive
    // its registration. Null goes back to the card set's own speed, with the value last given to
    // it.
    anim_overall_speed = v ? v : &anim_own_overall_speed;
}

float Cards::AnimOverallSpeed() const { return *anim_overall_speed; }

void Cards::SetAnimPlaySoundCallback(CardsAnimPlaySoundCB cb, void* data)
{
    anim_play_sound_cb = cb;
    anim_play_sound_data = data;
}

void Cards::SetAnimPlaySoundWithArgsCallback(CardsAnimPlaySoundWithArgsCB cb, void* data)
{
    anim_play_sound_args_cb = cb;
    anim_play_sound_args_data = data;
}

void Cards::RegisterOnEndOrCancelCB(int slot, CardsAnimSlotCB cb, void* data)
{
    if (!AnimCheckSlot(slot)) return;
    // Kept outside CardsAnim, so clearing the slot does not remove it: it serves one animation
    // after another until it is replaced or AnimResetVars runs.
    anim_end_or_cancel_cb[slot] = cb;
    anim_end_or_cancel_data[slot] = data;
}

void Cards::RegisterOnEndOrCancelCB(CardsAnimSlotCB cb, void* data) { RegisterOnEndOrCancelCB(anim_setup_num, cb, data); }

void Cards::AnimSetRotateDirectionForAllAnimations(char dir)
{
    DebugErrorAlt(__PRETTY_FUNCTION__, "Check horz card textures correct");
    // Copied into a slot by AnimSetFinalSettings, so it affects animations set up from now on and
    // not those already running.
    anim_rotate_dir_all = (EngUInt8)dir;
}

void Cards::AnimSetRotateDirectionForCurrentAnimation(char dir)
{
    DebugErrorAlt(__PRETTY_FUNCTION__, "Check horz card textures correct");
    // The slot must be on already, because AnimSetFinalSettings overwrites vert_rotate with the
    // setting for all animations.
    if (CurrentSlot()->on)
        CurrentSlot()->vert_rotate = (EngUInt8)dir;
    else
        DebugErrorAlt(__PRETTY_FUNCTION__, "Animation not on");
}

char Cards::AnimSetFinishedCB(int slot, CardsAnimSlotCB cb, void* data, char keep, char warn)
{
    if (!AnimCheckSlot(slot)) return 0;
    CardsAnim* a = &anims[slot];
    // With keep set, a callback already in place wins and the call returns 0; otherwise it is
    // replaced. A null cb removes it.
    if (keep && a->finished_cb) {
        if (warn) DebugErrorAlt(__PRETTY_FUNCTION__, "Already set");
        return 0;
    }
    if (cb && !data) DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: no context.");
    a->finished_cb = cb;
    a->finished_data = data;
    return 1;
}

char Cards::AnimSetFinishedCB(CardsAnimSlotCB cb, void* data, char keep, char warn)
{
    return AnimSetFinishedCB(anim_setup_num, cb, data, keep, warn);
}

char Cards::AnimSetPostFinishedCB(int slot, CardsAnimSlotCB cb, void* data, char keep, char warn)
{
    if (!AnimCheckSlot(slot)) return 0;
    CardsAnim* a = &anims[slot];
    if (keep && a->post_finished_cb) {
        if (warn) DebugErrorAlt(__PRETTY_FUNCTION__, "Already set");
        return 0;
    }
    a->post_finished_cb = cb;
    a->post_finished_data = data;
    return 1;
}

char Cards::AnimSetSoundsForAllCards(int start, int end)
{
    CardsAnim* a = CurrentSlot();
    if (!a->on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Animation not on");
        return 0;
    }
    for (int i = 0; i < a->num_cards; i++) {
        // Sounds are stored plus one, so that the 0 left by clearing a slot means silence: sound 0
        // is stored as 1, and -1 as 0.
        a->cards[i].start_sound = start < 0 ? 0 : start + 1;
        a->cards[i].end_sound = end < 0 ? 0 : end + 1;
    }
    return 1;
}

char Cards::AnimSetSoundsForAllCardsCB(CardsAnimSoundForCardCB start_cb, CardsAnimSoundForCardCB end_cb, void* data)
{
    CardsAnim* a = CurrentSlot();
    if (!a->on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Animation not on");
        return 0;
    }
    for (int i = 0; i < a->num_cards; i++) {
        CardsAnimCard* c = &a->cards[i];
        // A callback returns the plain sound number, or -1 for silence, and the plus one is added
        // here. A missing callback silences that end of the move for every card.
        c->start_sound = start_cb ? start_cb(c, i, data) + 1 : 0;
        c->end_sound = end_cb ? end_cb(c, i, data) + 1 : 0;
    }
    return 1;
}

char Cards::AnimIsOn(int slot) const
{
    if (!AnimCheckSlot(slot)) return 0;
    return anims[slot].on;
}

char Cards::AnimAreAnyAnimsOn() const
{
    for (int i = 0; i < CARDS_ANIM_NUM_SLOTS; i++)
        if (anims[i].on) return 1;
    return 0;
}

char Cards::AnimIsFinishedCBSetup(int slot) const
{
    if (!AnimCheckSlot(slot)) return 0;
    return anims[slot].finished_cb != nullptr;
}

char Cards::AnimIsPostFinishedCBSetup(int slot) const
{
    if (!AnimCheckSlot(slot)) return 0;
    return anims[slot].post_finished_cb != nullptr;
}

char Cards::AnimMoveCardsBetweenGroupsBegin(int n, int at_once, float speed, CardsAnimSlotCB cb, void* data)
{
    CardsAnim* a = CurrentSlot();
    const char* bad_count = "Invalid num cards or speed";
    // A bad count is passed on as speed 0, so the one speed check rejects both and reports them
    // with the same message.
    if (!AnimSetupAllowed(__PRETTY_FUNCTION__, (n < 1 || n > CARDS_ANIM_MAX_CARDS) ? 0.0f : speed, bad_count))
        return 0;
    AnimClearSlot(anim_setup_num);
    a->num_cards = n;
    a->cards_at_once = at_once;
    // More than one card at once is accepted only when it means all of them: 3 of 3 move as a
    // group, 2 of 3 is refused, and 1 leaves move_as_group at 0.
    if (at_once > 1) {
        if (at_once != n) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Moving subset of cards not supported");
            return 0;
        }
        a->move_as_group = 1;
    }
    a->kind = CARDS_ANIM_MOVE;
    a->speed = speed;
    if (cb && !data) DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: no context.");
    a->finished_cb = cb;
    a->finished_data = data;
    return 1;
}

char Cards::AnimMoveCardsBetweenGroupsAddCard(CardGroup* from, int from_index, CardGroup* to, int to_index,
                                              char face, char adjust)
{
    CardsAnim* a = CurrentSlot();
    // Begin sets the kind and the final set-up turns the slot on, so cards can be added only
    // between the two.
    if (a->kind != CARDS_ANIM_MOVE || a->on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not prepared");
        return 0;
    }
    if (!from || !from->cards || from_index < 0 || from_index >= from->num_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from card");
        return 0;
    }
    // Checked against the capacity and not the card count, because the target slot normally lies
    // past the cards now in the pile.
    if (!to || !to->cards || to_index < 0 || to_index >= to->max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid \"to\" card");
        return 0;
    }
    if (a->next_index >= a->num_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many cards being added (%d)", a->next_index);
        return 0;
    }
    CardsAnimCard* c = &a->cards[a->next_index];
    c->start_state = from->cards[from_index];
    c->end_state = to->cards[to_index];
    // Works on the animation's copy, so the destination pile is not changed. The face is set
    // afterwards and so overrides whatever the callback chose.
    if (adjust && card_adjust_cb) card_adjust_cb(&c->end_state, card_adjust_data);
    c->from_index = from_index;
    c->to_index = to_index;
    c->end_state.face_up = face < 0 ? c->start_state.face_up : (EngUInt8)face;
    c->from_group = from;
    c->to_group = to;
    c->speed = a->speed;
    c->drawn_card = c->start_state;
    c->state = 0;
    a->next_index++;
    return 1;
}

char Cards::AnimMoveCardsBetweenGroupsEnd(char timed)
{
    CardsAnim* a = CurrentSlot();
    if (a->kind != CARDS_ANIM_MOVE || a->on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not prepared");
        return 0;
    }
    // Exactly as many cards as Begin announced must be present, since later loops run over
    // num_cards and would otherwise meet empty entries.
    if (a->next_index != a->num_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Incorrect number of cards added");
        return 0;
    }
    if (timed) {
        a->timed = 1;
        a->timed_done = 0;
    }
    a->flip_direction = 0;
    // A speed of -1 and a null callback tell the final set-up to keep those that Begin stored.
    return AnimSetFinalSettings(-1, nullptr, nullptr);
}

namespace {

// Timed launches count frames, so they only keep their pace under a loop
// that ticks at a steady rate. Without a program object nothing runs a main
// loop: whoever ticks the cards (the recorder, which plays its games
// headless) steps the clock by a fixed frame itself.
char MainLoopIsSteady()
{
    if (!eng_main_program) return 1;
    int kind = (int)eng_main_program->GetMainLoopType();
    return kind == 0 || kind == 1;
}

}  // namespace

char Cards::AnimMoveCardsFromGroupToGroup(int n, int at_once, char timed, char order_mode, CardGroup* from,
                                          CardGroup* to, int from_index, char face, float speed,
                                          CardsAnimSlotCB cb, void* data, char adjust)
{
    CardsAnim* a = CurrentSlot();
    const char* bad_count = "Invalid num cards or speed";
    if (!AnimSetupAllowed(__PRETTY_FUNCTION__, (n < 1 || n > CARDS_ANIM_MAX_CARDS) ? 0.0f : speed, bad_count))
        return 0;
    if (!from || !from->cards || n > from->num_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from cards");
        return 0;
    }
    if (!to || !to->cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid \"to\" cards (1)");
        return 0;
    }
    // A move within one group does not make it grow, so only a different destination needs room: 3
    // cards onto 50 with a capacity of 52 are refused.
    if (from != to && to->num_cards + n > to->max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid \"to\" cards (2)");
        return 0;
    }
    if (from_index >= 0 && at_once != 1 && !timed)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Can only move a bunch of cards together from the end of a group");
    if (timed && !MainLoopIsSteady()) DebugErrorAlt(__PRETTY_FUNCTION__, "Timed moves need a constant frame rate.");

    // The checks above return without touching the slot; from here on its former contents are
    // gone.
    AnimClearSlot(anim_setup_num);
    a->num_cards = n;
    a->cards_at_once = at_once;
    a->order_mode = (EngUInt8)order_mode;
    if (!timed && at_once > 1) {
        if (at_once != n) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Moving subset of cards not supported");
            return 0;
        }
        a->move_as_group = 1;
    }
    // Timed moves work out their end positions by trial adds, which do not support a group moving
    // into itself, so such a request runs untimed.
    if (timed && from != to) {
        a->timed = 1;
        a->timed_done = 0;
    }
    for (int i = 0; i < n; i++) {
        int s, d;
        if (from != to) {
            // Without a from_index the cards come off the end, last one first. Moving 3 from a
            // pile of 10 onto a pile of 4 takes 9, 8, 7 to slots 4, 5, 6.
            s = from_index >= 0 ? from_index + i : from->num_cards - 1 - i;
            // Order mode 1 in a timed move takes the same cards in the opposite order: 7, 8, 9 in
            // that example, or 4, 3, 2 for a from_index of 2.
            if (a->timed && order_mode == 1) s = from_index >= 0 ? from_index + n - 1 - i : from->num_cards - n + i;
            // Order mode 2 fills the new slots from the top down, 6, 5, 4 in the same example, so
            // the cards land in reverse order.
            d = order_mode == 2 ? to->num_cards + n - 1 - i : to->num_cards + i;
        } else {
            // Within one group the targets are its last slots: moving card 2 of a pile of 10 gives
            // s = 2 and d = 9.
            s = from_index >= 0 ? from_index + i : from->num_cards - 1 - i;
            d = from->num_cards - 1 - i;
        }
        // Also catches a run that goes past the end of the source: from_index 8 with 3 cards in a
        // pile of 10 reaches s = 10. The slot is cleared so that no half-filled set-up is left
        // behind.
        if (s < 0 || s >= from->num_cards || d < 0 || d >= to->max_cards) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
            AnimClearSlot(anim_setup_num);
            return 0;
        }
        CardsAnimCard* c = &a->cards[i];
        c->start_state = from->cards[s];
        c->end_state = to->cards[d];
        if (adjust && card_adjust_cb) card_adjust_cb(&to->cards[d], card_adjust_data);
        c->from_index = s;
        c->to_index = d;
        c->end_state.face_up = face < 0 ? c->start_state.face_up : (EngUInt8)face;
        c->from_group = from;
        c->to_group = to;
        c->speed = speed;
        c->drawn_card = c->start_state;
        c->state = 0;
    }
    a->kind = CARDS_ANIM_MOVE;
    a->flip_direction = from->anim_flag;
    return AnimSetFinalSettings(speed, cb, data);
}

char Cards::AnimMoveCardsFromGroupToGroup(int n, int at_once, char order_mode, CardGroup* from, CardGroup* to,
                                          char face, float speed, CardsAnimSlotCB cb, void* data, char adjust)
{
    // A from_index of -1 takes the cards from the end of the group, and the move is untimed.
    return AnimMoveCardsFromGroupToGroup(n, at_once, 0, order_mode, from, to, -1, face, speed, cb, data, adjust);
}

char Cards::AnimMoveSingleCardFromGroupToGroup(CardGroup* from, CardGroup* to, char face, float speed,
                                               CardsAnimSlotCB cb, void* data, char adjust)
{
    return AnimMoveCardsFromGroupToGroup(1, 1, 0, 0, from, to, -1, face, speed, cb, data, adjust);
}

char Cards::AnimMoveSingleCardFromGroupToGroup(CardGroup* from, CardGroup* to, int from_index, char face,
                                               float speed, CardsAnimSlotCB cb, void* data, char adjust)
{
    return AnimMoveCardsFromGroupToGroup(1, 1, 0, 0, from, to, from_index, face, speed, cb, data, adjust);
}

// Adds each card to its destination as a trial to learn the position of the
// slot it will take, then takes the trial cards away again. Only the cards
// actually added are taken away, so a failed computation leaves every pile
// as it was.
void Cards::AnimComputeTimedFinalPositions(CardsAnim* a)
{
    int added = 0;
    for (int i = 0; i < a->num_cards; i++) {
        CardsAnimCard* c = &a->cards[i];
        CardGroup* to = c->to_group;
        if (!c->from_group || !to) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
            break;
        }
        if (c->from_group == to) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Same from and to groups not supported");
            break;
        }
        // A trial add lands at the end of the pile, so each card must be bound for the next free
        // slot. Targets 4, 5, 6 on a pile of 4 pass, because each trial raises the count by one.
        if (to->num_cards != c->to_index) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Unmatched to cards");
            break;
        }
        if (to->num_cards >= to->max_cards) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Too many cards in to group");
            break;
        }
        // A copy is added, turned to the side it will land with, so the animation's own start
        // state stays as it is.
        Card trial = c->start_state;
        trial.face_up = c->end_state.face_up;
        if (!to->AddCard(&trial, 0, 1, 1)) break;
        added++;
        // Only the position is learned from the trial; the rotation comes from the end state
        // recorded at set-up.
        c->end_pos = to->cards[c->to_index].pos;
        c->end_rot = c->end_state.rot;
    }
    // Undone in reverse order, so that each removal from the end takes away the trial card added
    // last. The alignment is refreshed each time because the adds may have shifted the other
    // cards.
    for (int i = added - 1; i >= 0; i--) {
        CardGroup* to = a->cards[i].to_group;
        if (!to) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error 2");
            continue;
        }
        to->RemoveCardFromEnd();
        to->RefreshAlignment(0, 0, 0, 0, 0, 0);
    }
    // The cards after the first all take its speed, even if the trial loop stopped early.
    for (int i = 1; i < a->num_cards; i++) a->cards[i].speed = a->cards[0].speed;
}

char Cards::AnimSetFinalSettings(float speed, CardsAnimSlotCB cb, void* data)
{
    int slot = anim_setup_num;
    CardsAnim* a = &anims[slot];
    if (anim_pre_final_setup_cb) {
        CardsAnimPreFinalSetupCB pre = anim_pre_final_setup_cb;
        // The hook serves one set-up only. It is cleared before the call, so it can register a new
        // hook for the next set-up without losing it here.
        anim_pre_final_setup_cb = nullptr;
        pre(slot, a);
    }
    // A null callback keeps the one already in the slot, and a speed of 0 or less keeps the stored
    // speed.
    if (cb) {
        a->finished_cb = cb;
        a->finished_data = data;
    }
    if (speed > 0) a->speed = speed;
    // AddCard used this as its fill position; it starts again from 0 now that the entries are
    // filled.
    a->next_index = 0;
    a->launch_allowance = 0;
    a->vert_rotate = anim_rotate_dir_all;
    if (a->timed) AnimComputeTimedFinalPositions(a);
    for (int i = 0; i < a->num_cards; i++) {
        CardsAnimCard* c = &a->cards[i];
        if (c->from_group) {
            // A card without a destination group stays with its source, which makes the group
            // offsets zero. A card without a source group gets zero for both positions and angles.
            CardGroup* to = c->to_group ? c->to_group : c->from_group;
            c->from_group_pos = c->from_group->pos;
            c->from_group_angle = c->from_group->angle;
            c->to_group_pos = to->pos;
            c->to_group_angle = to->angle;
        } else {
            c->from_group_pos = c->to_group_pos = Vector3d{0, 0, 0};
            c->from_group_angle = c->to_group_angle = 0;
        }
        c->group_pos_delta.x = c->to_group_pos.x - c->from_group_pos.x;
        c->group_pos_delta.y = c->to_group_pos.y - c->from_group_pos.y;
        c->group_pos_delta.z = c->to_group_pos.z - c->from_group_pos.z;
        c->group_angle_delta = c->to_group_angle - c->from_group_angle;
        // Takes the shorter way round. From 0.1 to 6.0 the difference is 5.9, more than half a
        // turn, so the target becomes about -0.283 and the group turns by -0.383. One correction
        // is enough while the angles are less than one and a half turns apart.
        if (c->group_angle_delta > kCardsAnimPi) c->to_group_angle -= kTwoPi;
        if (c->group_angle_delta < -kCardsAnimPi) c->to_group_angle += kTwoPi;
        // Worked out again because the target angle may just have moved by a full turn.
        c->group_angle_delta = c->to_group_angle - c->from_group_angle;
        c->state = 0;
        c->progress = 0;
        // Set only on the copy that is drawn, so the card in the pile keeps its own flag.
        c->drawn_card.two_sided = 1;
    }
    // Set last, when every card entry is complete; from now on the slot refuses another set-up
    // until it is cleared.
    a->on = 1;
    return 1;
}

void Cards::AnimEnd(int slot, char call_cbs)
{
    if (!AnimCheckSlot(slot)) return;
    CardsAnim* a = &anims[slot];
    CardsAnimSlotCB finished = a->finished_cb, post = a->post_finished_cb;
    void* finished_data = a->finished_data;
    void* post_data = a->post_finished_data;
    // The callbacks are copied out and the slot cleared first, so a finished callback can set up
    // the next animation in this same slot. Clearing afterwards would wipe that new animation.
    AnimClearSlot(slot);
    if (call_cbs && finished) finished(slot, finished_data);
    if (call_cbs && post) post(slot, post_data);
    // Runs last and does not depend on call_cbs, which governs only the two callbacks that
    // belonged to the animation.
    if (anim_end_or_cancel_cb[slot]) anim_end_or_cancel_cb[slot](slot, anim_end_or_cancel_data[slot]);
}

void Cards::AnimCancel(int slot)
{
    // Drops the animation together with its finished and post-finished callbacks, which are not
    // called.
    if (AnimCheckSlot(slot)) AnimClearSlot(slot);
}

void Cards::AnimCancel()
{
    for (int i = 0; i < CARDS_ANIM_NUM_SLOTS; i++) AnimClearSlot(i);
}
