// Card animation kinds that work inside piles: reposition all, swap two,
// insert one, and the custom kind driven by the caller's callbacks.
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"

namespace {

// Lists the layouts whose cards can be spread out afresh. Any other kind makes
// AnimRelaignCardsInGroup report an error and return 0.
char CanRealignKind(CardsGroupAlignType kind)
{
    return kind == CARDS_ALIGN_HORZ_CENTRED || kind == CARDS_ALIGN_HAND_FAN ||
           kind == CARDS_ALIGN_HAND_FAN_MIRRORED || kind == CARDS_ALIGN_SPREAD_FAN;
}

}  // namespace

// Finds the target places by letting the pile lay itself out for real: it saves the cards as start
// states, calls RefreshAlignment, copies the result as end states, then puts the saved cards back.
// AnimTickRealign later moves the cards between the two.
char Cards::AnimRelaignCardsInGroup(CardGroup* g, float speed, CardsAnimSlotCB cb, void* data, char adjust,
                                    char realign, float g1, float g2, float g3, float g4)
{
    int slot = anim_setup_num;
    CardsAnim* a = CurrentSlot();
    if (!AnimSetupAllowed(__PRETTY_FUNCTION__, speed, "Invalid speed")) return 0;
    if (!g) return 0;
    if (!CanRealignKind(g->align)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported for that alignment");
        return 0;
    }
    // An empty pile counts as success: the callback runs at once, inside this call, and no
    // animation is set up.
    if (g->num_cards < 1) {
        if (cb) cb(slot, data);
        return 1;
    }
    if (!g->cards || g->num_cards > CARDS_ANIM_MAX_CARDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards %d", (int)g->num_cards);
        return 0;
    }
    // The slot is cleared only after all the checks on the pile, so a rejected request leaves its
    // contents alone.
    AnimClearSlot(slot);
    int n = g->num_cards;
    a->speed = speed;
    a->num_cards = n;
    a->cards_at_once = n;
    a->realign_at_end = (EngUInt8)realign;
    const float gaps[4] = {g1, g2, g3, g4};
    // The gaps are kept in the slot because the tick needs them again if the pile is to be aligned
    // once more at the end.
    std::memcpy(a->realign_gaps, gaps, sizeof(gaps));
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &a->cards[i];
        // Must be copied before RefreshAlignment below, which changes the pile's cards in place.
        c->start_state = g->cards[i];
        c->from_group = c->to_group = g;
        // No indices are needed here: entry i stands for the pile's card i throughout, and the
        // tick uses its loop counter.
        c->from_index = c->to_index = -1;
        c->speed = speed;
    }
    if (realign)
        g->RefreshAlignment((short)n, 1, g1, g2, g3, g4);
    else
        g->RefreshAlignment((short)n, 0, 0, 0, 0, 0);
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &a->cards[i];
        c->end_state = g->cards[i];
        // The caller's adjustment touches the end state only, so it shows in the pile when the
        // card lands, not at the start.
        if (adjust && card_adjust_cb) card_adjust_cb(&c->end_state, card_adjust_data);
        c->drawn_card = c->start_state;
    }
    // Undoes the trial layout, so the pile looks unchanged until the first tick. Without this the
    // cards would already sit at their targets.
    for (int i = 0; i < n; i++) g->cards[i] = a->cards[i].start_state;
    a->kind = CARDS_ANIM_REALIGN;
    a->flip_direction = g->anim_flag;
    return AnimSetFinalSettings(speed, cb, data);
}

// Each card steps through state 0 (start), 1 (flying), 2 (landing) and 3 (done). Cards never leave
// the pile: the tick moves them in place, so the pile must keep its cards and their order while
// the slot runs.
char Cards::AnimTickRealign(int slot)
{
    CardsAnim* a = &anims[slot];
    char active = 0;
    for (int i = 0; i < a->num_cards; i++) {
        CardsAnimCard* c = &a->cards[i];
        CardGroup* g = c->from_group;
        if (!g || !g->cards || i >= g->max_cards) return AnimFail(slot, __PRETTY_FUNCTION__, "Internal Error");
        if (g->num_cards < 1) return AnimFail(slot, __PRETTY_FUNCTION__, "No cards in from group");
        if (c->state == 0) {
            AnimStartFromStates(c);
            c->progress = 0;
            c->state = 1;
            AnimTickGetCardRenderPosAndRots(a, c);
            g->cards[i].SetPosAndRot(&c->cur_pos, &c->cur_rot);
            AnimPlaySound(c->start_sound, CARDS_ANIM_REALIGN, c, 1);
            active = 1;
        } else if (c->state == 1) {
            active = 1;
            AnimAdvance(c, a->speed);
            // The second test is true only for NaN, which would fail every ordinary comparison.
            // Such a card lands instead of flying forever.
            if (c->progress >= 1.0f || c->progress != c->progress) {
                c->state = 2;
            } else {
                AnimTickGetCardRenderPosAndRots(a, c);
                g->cards[i].SetPosAndRot(&c->cur_pos, &c->cur_rot);
            }
        } else if (c->state == 2) {
            // The whole card is replaced, not just its place, so the exact target and any
            // adjustment made during setup take effect whatever the last flying step left behind.
            g->cards[i] = c->end_state;
            g->UpdateVars(1);
            c->state = 3;
            AnimPlaySound(c->end_sound, CARDS_ANIM_REALIGN, c, 0);
        }
    }
    // Landing does not set active, so the slot ends in the same tick in which the last cards
    // settle.
    if (active) return 1;
    CardGroup* g = a->num_cards > 0 ? a->cards[0].from_group : nullptr;
    // Every entry was set up with the same pile, so the first one is enough to find it. This runs
    // after all cards have their end states, as it would otherwise be overwritten by them.
    if (g && a->realign_at_end)
        g->UpdateAlignment(0, a->realign_gaps[0], a->realign_gaps[1], a->realign_gaps[2], a->realign_gaps[3]);
    AnimEnd(slot, 1);
    return 0;
}

// Records each card's flight to the other's place. Entry 0 goes from i to j and entry 1 from j to
// i, and the pile itself is not changed until the tick lands them.
char Cards::AnimSwapTwoCardsInAGroup(CardGroup* g, int i, int j, float speed, CardsAnimSlotCB cb, void* data,
                                     char adjust)
{
    CardsAnim* a = CurrentSlot();
    if (!AnimSetupAllowed(__PRETTY_FUNCTION__, speed, "Invalid speed")) return 0;
    if (!g) return 0;
    if (!g->cards || i < 0 || j < 0 || i >= g->num_cards || j >= g->num_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Parameters");
        return 0;
    }
    if (g->align == CARDS_ALIGN_STACKED) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported for that alignment");
        return 0;
    }
    AnimClearSlot(anim_setup_num);
    const int from[2] = {i, j};
    for (int k = 0; k < 2; k++) {
        CardsAnimCard* c = &a->cards[k];
        c->start_state = g->cards[from[k]];
        // The end state is a copy of the other card, so it carries that card's identity too. The
        // tick takes only position and rotation from it.
        c->end_state = g->cards[from[1 - k]];
        if (adjust && card_adjust_cb) card_adjust_cb(&c->end_state, card_adjust_data);
        c->drawn_card = c->start_state;
        c->from_index = from[k];
        c->to_index = from[1 - k];
        c->from_group = g;
        // Left null because both ends of the flight lie in the same pile; the tick reads
        // from_group for the source and the target slot.
        c->to_group = nullptr;
        c->visible = 1;
        c->speed = speed;
    }
    a->kind = CARDS_ANIM_SWAP;
    a->num_cards = 2;
    a->cards_at_once = 2;
    a->flip_direction = g->anim_flag;
    return AnimSetFinalSettings(speed, cb, data);
}

// Both cards fly at the same speed and land in the same tick, so each slot is
// rewritten only after both have flown.
char Cards::AnimTickSwap(int slot)
{
    CardsAnim* a = &anims[slot];
    char active = 0;
    for (int k = 0; k < 2 && k < a->num_cards; k++) {
        CardsAnimCard* c = &a->cards[k];
        CardGroup* g = c->from_group;
        // Only the upper bound is tested, as setup has already refused negative indices.
        if (!g || !g->cards || c->from_index >= g->max_cards || c->to_index >= g->max_cards)
            return AnimFail(slot, __PRETTY_FUNCTION__, "Internal Error");
        if (c->state == 0) {
            AnimStartFromStates(c);
            c->state = 1;
            c->progress = 0;
            AnimTickGetCardRenderPosAndRots(a, c);
            g->cards[c->from_index].SetPosAndRot(&c->cur_pos, &c->cur_rot);
            AnimPlaySound(c->start_sound, CARDS_ANIM_SWAP, c, 1);
            active = 1;
        } else if (c->state == 1) {
            AnimAdvance(c, a->speed);
            // A NaN progress fails this test as well and so goes on to land.
            if (c->progress < 1.0f) {
                AnimTickGetCardRenderPosAndRots(a, c);
                g->cards[c->from_index].SetPosAndRot(&c->cur_pos, &c->cur_rot);
            } else {
                // Landing waits for the next tick. By then neither card is in state 1, so no
                // flying step can move a slot that has just been rewritten.
                c->state = 2;
            }
            active = 1;
        } else if (c->state == 2) {
            c->visible = 0;
            Card* dst = &g->cards[c->to_index];
            *dst = c->start_state;
            // The card comes from the saved start state and its place from the end state. With i =
            // 2 and j = 5, entry 0 puts old card 2 into slot 5 and entry 1 puts old card 5 into
            // slot 2; because both are saved copies, the first write loses nothing.
            dst->orig_pos = c->end_state.orig_pos;
            dst->pos = c->end_state.pos;
            dst->orig_rot = c->end_state.orig_rot;
            dst->rot = c->end_state.rot;
            // Has to follow the position and rotation writes, since the matrix copied with the
            // start state belongs to the old place.
            dst->UpdateMatrix();
            AnimPlaySound(c->end_sound, CARDS_ANIM_SWAP, c, 0);
            c->state = 3;
            // Still counts as active, so the slot ends one tick after the cards are written.
            active = 1;
        }
    }
    if (active) return 1;
    AnimEnd(slot, 1);
    return 0;
}

// Entry 0 is the inserted card and entry k + 1 is card k of the receiving pile. Targets are read
// by adding the card for a moment and taking it out again, so after setup both piles hold as many
// cards as before.
char Cards::AnimInsertCardFromGroupIntoGroup(CardGroup* from, int from_index, CardGroup* to, int to_index, char face,
                                             float speed, CardsAnimSlotCB cb, void* data)
{
    CardsAnim* a = CurrentSlot();
    if (!AnimSetupAllowed(__PRETTY_FUNCTION__, speed, "Invalid speed")) return 0;
    if (!from || !from->cards || from->num_cards < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from cards");
        return 0;
    }
    if (!to || !to->cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid \"to\" cards (1)");
        return 0;
    }
    if (from == to) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Groups must be different");
        return 0;
    }
    // The second limit exists because the animation needs one entry for each card already in the
    // pile plus one for the newcomer.
    if (to->num_cards >= to->max_cards || to->num_cards >= CARDS_ANIM_MAX_CARDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid \"to\" cards (2)");
        return 0;
    }
    // A negative source index means the last card; a negative target index, below, means after the
    // last card.
    if (from_index < 0) from_index = from->num_cards - 1;
    if (from_index >= from->num_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from card num %d", from_index);
        return 0;
    }
    if (to_index < 0) to_index = to->num_cards;
    // An index equal to the card count is allowed and appends the card.
    if (to_index > to->num_cards || to_index >= to->max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid to card pos %d", to_index);
        return 0;
    }
    AnimClearSlot(anim_setup_num);
    int m = to->num_cards;
    a->move_as_group = 1;
    a->order_mode = 0;
    a->num_cards = a->cards_at_once = m + 1;
    for (int k = 0; k < m; k++) {
        CardsAnimCard* c = &a->cards[k + 1];
        c->from_index = k;
        // Start states are taken before the trial AddCard and end states after it, so the two
        // differ by whatever that call does to the layout.
        c->start_state = c->drawn_card = to->cards[k];
        c->from_group = to;
    }
    // Gives the pile m + 1 places to read targets from. The source card stays in its own pile
    // until the first tick.
    to->AddCard(&from->cards[from_index], 0, 0, 1);
    for (int k = 0; k < m; k++) {
        CardsAnimCard* c = &a->cards[k + 1];
        // Cards at or past the insertion point shift up by one. With m = 3 and to_index = 1, cards
        // 0, 1 and 2 go to places 0, 2 and 3, leaving place 1 for the inserted card.
        int dest = k < to_index ? k : k + 1;
        c->to_index = dest;
        c->end_state = to->cards[dest];
        // Without a given face each card keeps its own, whichever card lay in
        // the slot it moves to.
        c->end_state.face_up = face >= 0 ? (EngUInt8)face : c->start_state.face_up;
        c->to_group = to;
    }
    CardsAnimCard* moving = &a->cards[0];
    moving->start_state = moving->drawn_card = from->cards[from_index];
    moving->end_state = to->cards[to_index];
    moving->from_index = from_index;
    moving->to_index = to_index;
    moving->end_state.face_up = face < 0 ? moving->start_state.face_up : (EngUInt8)face;
    moving->from_group = from;
    moving->to_group = to;
    // Takes back the trial card. It must come after the last read of to->cards as a target, which
    // is the inserted card's end state above.
    to->RemoveCardFromEnd();
    for (int k = 0; k <= m; k++) {
        a->cards[k].state = 0;
        a->cards[k].speed = speed;
    }
    a->kind = CARDS_ANIM_INSERT;
    a->flip_direction = from->anim_flag;
    return AnimSetFinalSettings(speed, cb, data);
}

// All cards start together: the inserted card leaves its pile and the
// receiving pile's own cards lift off to make room. They land in card order,
// so the receiving pile then holds the inserted card first; one rotation
// puts it at its index.
char Cards::AnimTickInsert(int slot)
{
    CardsAnim* a = &anims[slot];
    // Marks a card that has landed. It lies far above the 1.0 that ends a flight, so a landed card
    // is skipped and not added to the pile twice.
    const float kArrived = 10000.0f;
    char moved = 0;
    for (int i = 0; i < a->num_cards; i++) {
        CardsAnimCard* c = &a->cards[i];
        if (!c->from_group || !c->to_group) return AnimFail(slot, __PRETTY_FUNCTION__, "Internal Error");
        if (c->state == 0) {
            moved = 1;
            c->state = 1;
            c->progress = 0;
            CardGroup* from = c->from_group;
            if (from->num_cards < 1 || !from->cards) return AnimFail(slot, __PRETTY_FUNCTION__, "Not enough cards");
            c->start_pos = c->start_state.pos;
            c->start_rot = c->start_state.rot;
            c->cur_pos = c->start_pos;
            c->cur_rot = c->start_rot;
            if (i == 0) {
                // The inserted card leaves from its own index, so no other
                // card of the source pile is lost or doubled.
                if (c->from_index < 0 || c->from_index >= from->num_cards)
                    return AnimFail(slot, __PRETTY_FUNCTION__, "Not enough cards");
                from->RemoveCard((short)c->from_index, 1);
            } else {
                // Only the count drops, as the card itself is already saved in start_state. With
                // three cards the count goes from 3 to 0 during the first tick, and AddCard
                // rebuilds the pile as they land.
                from->num_cards--;
            }
            c->end_pos = c->end_state.pos;
            c->end_rot = c->end_state.rot;
            c->pos_delta = Vector3d{c->end_pos.x - c->start_pos.x, c->end_pos.y - c->start_pos.y,
                                    c->end_pos.z - c->start_pos.z};
            c->rot_delta = Vector3d{c->end_rot.x - c->start_rot.x, c->end_rot.y - c->start_rot.y,
                                    c->end_rot.z - c->start_rot.z};
            c->visible = 1;
            AnimTickGetCardRenderPosAndRots(a, c);
            if (i == 0) AnimPlaySound(c->start_sound, CARDS_ANIM_INSERT, c, 1);
            continue;
        }
        if (c->progress >= kArrived) continue;
        moved = 1;
        AnimAdvance(c, c->speed);
        if (c->progress < 1.0f) {
            AnimTickGetCardRenderPosAndRots(a, c);
            continue;
        }
        c->progress = kArrived;
        c->visible = 0;
        // The card keeps its old face during the flight and takes the requested one as it joins
        // the pile.
        c->start_state.face_up = c->end_state.face_up;
        CardGroup* to = c->to_group;
        if (!to->AddCard(&c->start_state, 0, 0, 0))
            return AnimFail(slot, __PRETTY_FUNCTION__, "Too many cards in to group");
        // AddCard has appended the card, so it is the last one; it is then moved to the target
        // place worked out during setup.
        CardsSetCardPosToAnotherCardPos(&to->cards[to->num_cards - 1], &c->end_state);
        if (i == 0) AnimPlaySound(c->end_sound, CARDS_ANIM_INSERT, c, 0);
    }
    // The landing tick also counts as moved, so the final reordering happens on the following
    // tick, once every card is back in the pile.
    if (moved) return 1;
    AnimInsertFinish(slot);
    return 0;
}

// Moves the first card to its index by shifting the ones before it down. With at = 2, X A B C
// becomes A B X C. Places need no change, since each card already carries its own; at = 0 needs no
// move.
void Cards::AnimInsertFinish(int slot)
{
    CardsAnim* a = &anims[slot];
    CardGroup* to = a->cards[0].to_group;
    int at = a->cards[0].to_index;
    if (to && to->cards && at > 0 && at < to->num_cards) {
        Card inserted = to->cards[0];
        for (int k = 0; k < at; k++) to->cards[k] = to->cards[k + 1];
        to->cards[at] = inserted;
    }
    AnimEnd(slot, 1);
}

// One data pointer is handed to all the callbacks, so it must stay valid until the animation has
// finished.
char Cards::SetupCustomAnimation(int n, float speed, CardsAnimSlotCB start_cb, CardsAnimSlotCB tick_cb,
                                 CardsAnimCardCB card_start_cb, CardsAnimCardCB card_tick_cb,
                                 CardsAnimSlotCB finished_cb, void* data, char)
{
    int slot = anim_setup_num;
    CardsAnim* a = CurrentSlot();
    if (!AnimSetupAllowed(__PRETTY_FUNCTION__, speed, "Invalid speed")) return 0;
    if (n < 1 || n > CARDS_ANIM_MAX_CARDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards %d", n);
        return 0;
    }
    AnimClearSlot(slot);
    a->num_cards = a->cards_at_once = n;
    a->custom_tick_cb = tick_cb;
    a->custom_tick_data = data;
    a->custom_card_tick_cb = card_tick_cb;
    a->custom_card_tick_data = data;
    a->kind = CARDS_ANIM_CUSTOM;
    a->flip_direction = 0;
    if (!AnimSetFinalSettings(speed, finished_cb, data)) return 0;
    // The start callbacks run only once the final settings are accepted, the slot's first and then
    // each card's, so they can fill in card entries that the clearing above would otherwise have
    // wiped.
    if (start_cb) start_cb(slot, data);
    if (card_start_cb)
        for (int i = 0; i < n; i++) card_start_cb(i, &a->cards[i], data);
    return 1;
}

// Reports the slot as still running after each normal tick and never ends it by itself; the end
// has to come from elsewhere, such as a callback.
char Cards::AnimTickCustom(int slot)
{
    CardsAnim* a = &anims[slot];
    if (a->num_cards < 1) return AnimFail(slot, __PRETTY_FUNCTION__, "No cards");
    if (a->custom_tick_cb) a->custom_tick_cb(slot, a->custom_tick_data);
    // A tick callback may end the slot; the card callbacks then have nothing to move.
    if (!a->on || a->kind != CARDS_ANIM_CUSTOM) return 0;
    // Held in locals so the loop keeps a valid function and data pointer even if a card callback
    // changes the slot. The card count is read afresh each round, so lowering it stops the loop.
    CardsAnimCardCB card_cb = a->custom_card_tick_cb;
    void* card_data = a->custom_card_tick_data;
    for (int i = 0; i < a->num_cards && card_cb; i++) card_cb(i, &a->cards[i], card_data);
    return 1;
}
