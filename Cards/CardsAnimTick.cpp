// Card animation: advancing the slots each frame, the flight of one card, the
// three ways of moving cards between groups, and drawing the flying cards.
#include <cmath>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"

namespace {

// Advances the running animation slots and draws the cards in flight. DoAnimTick picks a handler
// by kind; a move runs as one group, by a timer or through a sliding window, and in each case
// cards leave their source pile, run progress from 0 to 1 and join the target pile. The slots in
// anims are the shared state: ticking writes a card's current place, drawing reads it without
// advancing anything.
const float kCardsAnimTickPi = 3.1415927f;

// NaN fails every ordered comparison, so without the isnan test a card whose progress went bad
// would never land and its slot would never end.
char Arrived(float t) { return t >= 1.0f || std::isnan(t); }

void Sub(Vector3d* out, const Vector3d& a, const Vector3d& b)
{
    out->x = a.x - b.x;
    out->y = a.y - b.y;
    out->z = a.z - b.z;
}

}  // namespace

// Ends the slot and returns 0, so that a handler can leave with one return statement and its
// caller knows the slot is over.
char Cards::AnimFail(int slot, const char* func, const char* msg)
{
    DebugErrorAlt(func, "%s", msg);
    AnimEnd(slot, 1);
    return 0;
}

// Progress is the fraction of the flight done: a step of 0.05 lands a card after about 20 ticks.
// It is not clamped and may pass 1.
void Cards::AnimAdvance(CardsAnimCard* c, float speed) const
{
    c->progress += AnimOverallSpeed() * speed * eng_main_frames_per_second;
}

// Takes start and end from the card's start and end states and sets the
// current place to the start.
void Cards::AnimStartFromStates(CardsAnimCard* c) const
{
    c->start_pos = c->start_state.pos;
    c->start_rot = c->start_state.rot;
    c->end_pos = c->end_state.pos;
    c->end_rot = c->end_state.rot;
    Sub(&c->pos_delta, c->end_pos, c->start_pos);
    Sub(&c->rot_delta, c->end_rot, c->start_rot);
    c->cur_pos = c->start_pos;
    c->cur_rot = c->start_rot;
}

char Cards::AnimTick()
{
    for (int i = 0; i < CARDS_ANIM_NUM_SLOTS; i++) DoAnimTick(i);
    return 1;
}

char Cards::DoAnimTick(int slot)
{
    if (!AnimCheckSlot(slot)) return 0;
    CardsAnim* a = &anims[slot];
    if (!a->on) return 1;
    switch (a->kind) {
    case CARDS_ANIM_MOVE: {
        char running;
        if (a->move_as_group)
            running = AnimTickGroup(slot);
        else if (a->timed)
            running = AnimTickTimed(slot);
        else
            running = AnimTickOneByOne(slot);
        // running is 0 only after AnimFail has ended the slot; testing for the end then could call
        // AnimEnd a second time.
        if (running) AnimEndTestMove(slot);
        break;
    }
    case CARDS_ANIM_REALIGN:
        AnimTickRealign(slot);
        break;
    case CARDS_ANIM_SWAP:
        AnimTickSwap(slot);
        break;
    case CARDS_ANIM_INSERT:
        AnimTickInsert(slot);
        break;
    case CARDS_ANIM_CUSTOM:
        AnimTickCustom(slot);
        break;
    default:
        AnimFail(slot, __PRETTY_FUNCTION__, "Unknown anim type");
        break;
    }
    return 1;
}

// Interpolates one card at its progress: the pile it flies between, its path
// with a half-sine lift, and the turn when its face changes.
void Cards::AnimTickGetCardRenderPosAndRots(CardsAnim* a, CardsAnimCard* c)
{
    float t = c->progress;
    c->cur_group_pos.x = c->from_group_pos.x + c->group_pos_delta.x * t;
    c->cur_group_pos.y = c->from_group_pos.y + c->group_pos_delta.y * t;
    c->cur_group_pos.z = c->from_group_pos.z + c->group_pos_delta.z * t;
    c->cur_group_angle = c->from_group_angle + c->group_angle_delta * t;
    c->cur_pos.x = c->start_pos.x + c->pos_delta.x * t;
    c->cur_pos.y = c->start_pos.y + c->pos_delta.y * t;
    c->cur_rot.x = c->start_rot.x + c->rot_delta.x * t;
    c->cur_rot.z = c->start_rot.z + c->rot_delta.z * t;
    c->cur_rot.y = c->start_rot.y + c->rot_delta.y * t;
    float z = c->start_pos.z + c->pos_delta.z * t;
    if (a->kind == CARDS_ANIM_REALIGN) {
        c->cur_pos.z = z;
        return;
    }
    // The sine is 0 at both ends, so the lift does not shift the start or end place. With start z
    // 0, a z delta of 1 and anim_extra_height 2, lift is 3 and halfway z is 0.5 + 2 * 3 = 6.5.
    float lift = c->pos_delta.z + anim_extra_height;
    if (a->vert_rotate) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Vert rotate not supported");
        c->cur_pos.z = z + lift * std::sin(kCardsAnimTickPi * t);
        return;
    }
    // Face down is a turn of pi about y. A change of face replaces the interpolated y turn: going
    // down it runs from 0 to pi or -pi, going up from pi to 0 or 2 pi, as flip_direction chooses.
    // A card that stays face down gets pi added.
    char up0 = c->start_state.face_up != 0, up1 = c->end_state.face_up != 0;
    char d = a->flip_direction != 0;
    if (up0 && !up1)
        c->cur_rot.y = d ? t * kCardsAnimTickPi : t * -kCardsAnimTickPi;
    else if (!up0 && up1)
        c->cur_rot.y = d ? kCardsAnimTickPi + t * -kCardsAnimTickPi : kCardsAnimTickPi + t * kCardsAnimTickPi;
    else if (!up0 && !up1)
        c->cur_rot.y += kCardsAnimTickPi;
    c->cur_pos.z = z + 2 * lift * std::sin(kCardsAnimTickPi * t);
}

// The whole group leaves on one tick and lands on one tick, so the first card's state, progress
// and to_group decide for all. The first tick only launches; advancing starts on the next.
char Cards::AnimTickGroup(int slot)
{
    CardsAnim* a = &anims[slot];
    if (a->num_cards < 1) return AnimFail(slot, __PRETTY_FUNCTION__, "No Cards");
    if (!a->cards[0].to_group) return AnimFail(slot, __PRETTY_FUNCTION__, "Internal Error");
    if (a->cards[0].state == 0) return AnimGroupFirstTick(slot);
    int n = a->num_cards;
    for (int i = 0; i < n; i++) AnimAdvance(&a->cards[i], a->cards[i].speed);
    if (!Arrived(a->cards[0].progress)) {
        for (int i = 0; i < n; i++) AnimTickGetCardRenderPosAndRots(a, &a->cards[i]);
        return 1;
    }
    return AnimGroupLand(slot);
}

// The cards leave their piles at once. They are taken out highest index
// first, so that taking one never shifts another that is still to go.
char Cards::AnimGroupFirstTick(int slot)
{
    CardsAnim* a = &anims[slot];
    int n = a->num_cards;
    CardGroup* dest = a->cards[0].to_group;
    // Cards that already lie in the target free their own places first. A target with 10 of at
    // most 12 cards can take a group of 4 when 2 of those come from it: 10 - 2 + 4 = 12.
    int leaving_dest = 0;
    for (int i = 0; i < n; i++)
        if (a->cards[i].from_group == dest) leaving_dest++;
    // Tested before any card is taken out, so a refused move leaves the piles as they were.
    if (!dest->cards || dest->num_cards - leaving_dest + n > dest->max_cards)
        return AnimFail(slot, __PRETTY_FUNCTION__, "Too many cards in to group");

    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &a->cards[i];
        c->state = 1;
        c->progress = 0;
        c->start_pos = c->start_state.pos;
        c->start_rot = c->start_state.rot;
        c->cur_pos = c->start_pos;
        c->cur_rot = c->start_rot;
    }
    bool removed[CARDS_ANIM_MAX_CARDS] = {};
    for (;;) {
        // Finds the highest from_index among the cards still to go, over all source piles
        // together. Cards without a from_group are passed over, and pick stays -1 when none is
        // left.
        int pick = -1;
        for (int i = 0; i < n; i++) {
            if (removed[i] || !a->cards[i].from_group) continue;
            if (pick < 0 || a->cards[i].from_index > a->cards[pick].from_index) pick = i;
        }
        if (pick < 0) break;
        removed[pick] = true;
        a->cards[pick].from_group->RemoveCard((short)a->cards[pick].from_index, 1);
    }

    // The cards join the target for a moment so that RefreshAlignment lays out the pile at its
    // final size. Once their places are read they are taken out again, or AnimGroupLand would add
    // them a second time.
    int base = dest->num_cards;
    for (int i = 0; i < n; i++) {
        dest->AddCard(&a->cards[i].start_state, 0, 1, 1);
        // The turn and gap factors come from the card that will lie in this place after landing;
        // AnimGroupLand uses the same order_mode rule.
        const Card& model = a->cards[a->order_mode == 1 ? i : n - 1 - i].start_state;
        Card* added = &dest->cards[base + i];
        added->orig_rot = model.orig_rot;
        added->rot = model.rot;
        added->x_gap_mult = model.x_gap_mult;
        added->y_gap_mult = model.y_gap_mult;
        added->UpdateMatrix();
    }
    dest->RefreshAlignment(0, 0, 0, 0, 0, 0);
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &a->cards[i];
        c->end_pos = dest->cards[dest->num_cards - 1 - i].pos;
        c->end_rot = dest->cards[dest->num_cards - 1 - i].rot;
    }
    for (int i = 0; i < n; i++) dest->RemoveCardFromEnd();
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &a->cards[i];
        c->visible = 1;
        Sub(&c->pos_delta, c->end_pos, c->start_pos);
        Sub(&c->rot_delta, c->end_rot, c->start_rot);
        AnimTickGetCardRenderPosAndRots(a, c);
    }
    AnimPlaySound(a->cards[0].start_sound, CARDS_ANIM_MOVE, &a->cards[0], 1);
    return 1;
}

char Cards::AnimGroupLand(int slot)
{
    CardsAnim* a = &anims[slot];
    int n = a->num_cards;
    CardGroup* dest = a->cards[0].to_group;
    a->cards[0].visible = 0;
    // The flight lasts several ticks and the pile may have grown meanwhile, so its room is tested
    // again.
    if (dest->num_cards + n > dest->max_cards)
        return AnimFail(slot, __PRETTY_FUNCTION__, "Too many cards in to group");
    // With order_mode 1 the cards join in index order, otherwise in reverse: of three cards, 2, 1
    // and 0 go in and card 0 comes last.
    for (int k = 0; k < n; k++) {
        CardsAnimCard* c = &a->cards[a->order_mode == 1 ? k : n - 1 - k];
        Card* s = &c->start_state;
        s->pos = c->end_state.pos;
        s->orig_pos = c->end_state.orig_pos;
        s->face_up = c->end_state.face_up;
        s->orig_rot = c->end_state.orig_rot;
        s->rot = c->end_state.rot;
        s->UpdateMatrix();
        dest->AddCard(s, 1, 1, 1);
    }
    // Marks the whole group as landed: AnimEndTestMove ends the slot on this same tick, and the
    // drawing loop has no cards left.
    a->next_index = n;
    AnimPlaySound(a->cards[0].end_sound, CARDS_ANIM_MOVE, &a->cards[0], 0);
    return 1;
}

// A card leaves its pile: the top card is taken off at once, any other card
// is marked as moving out and stays, undrawn, until the move ends.
char Cards::AnimLaunchCard(int slot, CardsAnimCard* c)
{
    CardGroup* from = c->from_group;
    if (c->from_index < 0 || c->from_index >= from->num_cards || !from->cards)
        return AnimFail(slot, __PRETTY_FUNCTION__, "Bad from card");
    c->start_pos = c->start_state.pos;
    c->start_rot = c->start_state.rot;
    // Lowering the count drops the top card without moving another. A card further down is only
    // marked, so the from_index of waiting cards stays right: in a pile of 5, launching index 4
    // leaves 4 cards, while index 1 keeps its entry until AnimEndTestMove.
    if (c->from_index == from->num_cards - 1) {
        from->num_cards--;
        from->UpdateVars(1);
    } else {
        from->cards[c->from_index].moving_out = 1;
    }
    c->cur_pos = c->start_pos;
    c->cur_rot = c->start_rot;
    return 1;
}

// A card arrives: it takes the face it should show and joins its pile in
// the slot the layout gives it.
char Cards::AnimLandCard(int slot, CardsAnimCard* c, char take_rot)
{
    CardGroup* to = c->to_group;
    c->visible = 0;
    // The target must hold to_index cards or one fewer: for to_index 7, a count of 7 or 6 passes.
    // A move within one pile is let through, since its own launches change the count.
    if (!(to->num_cards == c->to_index || c->from_group == to || to->num_cards == c->to_index - 1))
        return AnimFail(slot, __PRETTY_FUNCTION__, "Unmatched to cards");
    if (to->num_cards >= to->max_cards) return AnimFail(slot, __PRETTY_FUNCTION__, "Too many cards in to group");
    c->start_state.face_up = c->end_state.face_up;
    if (take_rot) {
        c->start_state.orig_rot = c->end_state.orig_rot;
        c->start_state.rot = c->end_state.rot;
    }
    to->AddCard(&c->start_state, 0, 1, 1);
    return 1;
}

// A window of cards_at_once cards slides over the list from next_index on. States: 0 not launched,
// 1 flying, 2 launched but waiting for the card before it, 3 landed ahead of the window's first
// card.
char Cards::AnimTickOneByOne(int slot)
{
    CardsAnim* a = &anims[slot];
    int window = a->cards_at_once;
    for (int k = 0; k < window; k++) {
        int i = a->next_index + k;
        if (i >= a->num_cards) continue;
        CardsAnimCard* c = &a->cards[i];
        if (!c->from_group || !c->to_group) return AnimFail(slot, __PRETTY_FUNCTION__, "Internal Error");
        if (c->state == 3) continue;  // landed ahead of the window's first card
        if (c->state == 0) {
            c->state = 1;
            c->progress = 0;
            if (!AnimLaunchCard(slot, c)) return 0;
            // The target's layout, not end_state, gives the end place, so to_index must be a valid
            // entry of the target's card array.
            c->end_pos = c->to_group->cards[c->to_index].pos;
            c->end_rot = c->end_state.rot;
            Sub(&c->pos_delta, c->end_pos, c->start_pos);
            Sub(&c->rot_delta, c->end_rot, c->start_rot);
            c->state = k == 0 ? 1 : 2;
            c->visible = k == 0;
            AnimTickGetCardRenderPosAndRots(a, c);
            AnimPlaySound(c->start_sound, CARDS_ANIM_MOVE, c, 1);
        } else if (c->state == 1) {
            AnimAdvance(c, c->speed);
        } else if (c->state == 2) {
            // Spaces the cards out: with a window of 4, a card starts once the one before it has
            // passed 0.25 of its flight.
            if (i > 0 && a->cards[i - 1].progress > 1.0f / window) {
                c->state = 1;
                c->visible = 1;
            }
        }
        if (!Arrived(c->progress)) {
            AnimTickGetCardRenderPosAndRots(a, c);
            continue;
        }
        if (!AnimLandCard(slot, c, 1)) return 0;
        // Landing the first card moves the window on, also past cards that landed before it. If
        // card 4 landed while card 3 was still flying, next_index goes from 3 to 5 when card 3
        // lands.
        if (k == 0) {
            a->next_index++;
            while (a->next_index < a->num_cards && a->cards[a->next_index].state == 3) a->next_index++;
        } else {
            c->state = 3;
        }
        AnimPlaySound(c->end_sound, CARDS_ANIM_MOVE, c, 0);
    }
    return 1;
}

// Launches cards at a rate of its own, so several can be in the air although cards_at_once must be
// 1. Here next_index counts launched cards, not landed ones, and state 2 means landed, unlike in
// AnimTickOneByOne. The end places must already be set.
char Cards::AnimTickTimed(int slot)
{
    CardsAnim* a = &anims[slot];
    if (a->cards_at_once != 1) return AnimFail(slot, __PRETTY_FUNCTION__, "Only one card at a time supported");
    if (a->next_index < a->num_cards) {
        a->launch_allowance += anim_one_by_one_time_mult * AnimOverallSpeed() * eng_main_frames_per_second;
        // launch_allowance adds up fractions of a card between ticks. With steps of 0.4 from 0 the
        // first card leaves on the third tick, at 1.2; a large step launches several at once.
        while (a->next_index < (int)a->launch_allowance && a->next_index < a->num_cards) {
            CardsAnimCard* c = &a->cards[a->next_index];
            if (!c->from_group || !c->to_group) {
                // Leaves just the launch loop; the loop over all cards below tests the same groups
                // and ends the slot.
                DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
                break;
            }
            c->state = 1;
            c->visible = 1;
            c->progress = 0;
            if (!AnimLaunchCard(slot, c)) return 0;
            Sub(&c->pos_delta, c->end_pos, c->start_pos);
            Sub(&c->rot_delta, c->end_rot, c->start_rot);
            AnimTickGetCardRenderPosAndRots(a, c);
            AnimPlaySound(c->start_sound, CARDS_ANIM_MOVE, c, 1);
            a->next_index++;
        }
    }
    char arrived = 0, all_done = 1;
    for (int i = 0; i < a->num_cards; i++) {
        CardsAnimCard* c = &a->cards[i];
        if (!c->from_group || !c->to_group) return AnimFail(slot, __PRETTY_FUNCTION__, "Internal Error");
        if (c->state == 1) {
            AnimAdvance(c, c->speed);
            if (Arrived(c->progress)) {
                if (!AnimLandCard(slot, c, 0)) return 0;
                AnimPlaySound(c->end_sound, CARDS_ANIM_MOVE, c, 0);
                c->state = 2;
                arrived = 1;
            } else {
                AnimTickGetCardRenderPosAndRots(a, c);
            }
        }
        if (c->state != 2) all_done = 0;
    }
    if (arrived && all_done) a->timed_done = 1;
    return 1;
}

// A finished move first takes out the cards that stayed in their piles
// while they flew, then ends the slot with its callbacks.
void Cards::AnimEndTestMove(int slot)
{
    CardsAnim* a = &anims[slot];
    // A group or window move is over once next_index has passed the last card. A window of zero or
    // less would launch nothing, so it counts as finished too.
    char finished = a->timed ? a->timed_done : (a->next_index >= a->num_cards || a->cards_at_once <= 0);
    if (!finished) return;
    for (int i = 0; i < a->num_cards; i++) {
        CardGroup* from = a->cards[i].from_group;
        if (!from || !from->cards) continue;
        // Searches from the bottom again after each removal, because removing a card shifts the
        // ones above it. Source piles may repeat in the list; a later visit finds no marks left.
        for (;;) {
            int marked = -1;
            for (int k = 0; k < from->num_cards && marked < 0; k++)
                if (from->cards[k].moving_out) marked = k;
            if (marked < 0) break;
            from->cards[marked].moving_out = 0;
            from->RemoveCard((short)marked, 1);
        }
    }
    AnimEnd(slot, 1);
}

void Cards::AnimRender()
{
    if (!eng_main_device) return;
    for (int i = 0; i < CARDS_ANIM_NUM_SLOTS; i++) AnimDoRender(i);
}

namespace {

// Calls fn for each card of the slot that is drawn, in drawing order.
template <class F>
void ForEachDrawnCard(CardsAnim* a, F fn)
{
    if (!a->on || a->kind == CARDS_ANIM_REALIGN) return;
    if (a->move_as_group) {
        // Runs from the last card down, so card 0 is drawn last. After landing, next_index equals
        // num_cards and the loop starts at -1.
        for (int i = a->num_cards - 1 - a->next_index; i >= 0; i--) fn(&a->cards[i]);
    } else if (a->timed) {
        for (int i = 0; i < a->next_index && i < a->num_cards; i++) fn(&a->cards[i]);
    } else {
        for (int i = a->next_index; i < a->next_index + a->cards_at_once && i < a->num_cards; i++)
            fn(&a->cards[i]);
    }
}

// Places the slot's drawing group and the card's drawn copy where the card
// is now; 0 for a card not shown.
char PlaceDrawnCard(CardsAnim* a, CardsAnimCard* c)
{
    if (!c->visible) return 0;
    // A slot has a single drawing_group, placed anew for each card, so a card must be drawn or its
    // matrix taken before the next one is placed.
    a->drawing_group.SetPosAndAngle(&c->cur_group_pos, c->cur_group_angle);
    if (c->scale.x != 0 || c->scale.y != 0)
        c->drawn_card.SetPosRotAndScale(&c->cur_pos, &c->cur_rot, &c->scale);
    else
        c->drawn_card.SetPosAndRot(&c->cur_pos, &c->cur_rot);
    return 1;
}

}  // namespace

void Cards::AnimDoRender(int slot)
{
    if (!AnimCheckSlot(slot)) return;
    CardsAnim* a = &anims[slot];
    ForEachDrawnCard(a, [&](CardsAnimCard* c) { AnimDoRenderCard(a, c); });
}

void Cards::AnimDoRenderCard(CardsAnim* a, CardsAnimCard* c)
{
    if (PlaceDrawnCard(a, c)) RenderCard(&a->drawing_group, 0, &c->drawn_card);
}

// Visits the same cards as AnimRender but hands each matrix to cb instead of drawing, without
// testing for a device. The matrix may lie in a local, so cb must copy what it wants to keep.
void Cards::AnimDrawnCardMatrices(void (*cb)(const EngMatrix& m, const Card& card, void* data), void* data)
{
    for (int slot = 0; slot < CARDS_ANIM_NUM_SLOTS; slot++) {
        CardsAnim* a = &anims[slot];
        ForEachDrawnCard(a, [&](CardsAnimCard* c) {
            if (!PlaceDrawnCard(a, c) || c->drawn_card.moving_out) return;
            EngMatrix m;
            cb(*RenderGetCardMatrixForDrawing(&a->drawing_group, &c->drawn_card, &m), c->drawn_card, data);
        });
    }
}

// Sound numbers arrive one too high so that 0 can mean none: 5 plays sound 4. When both callbacks
// are set, both are called.
void Cards::AnimPlaySound(int sound_plus_1, CardsAnimType kind, CardsAnimCard* card, char start)
{
    if (!card || sound_plus_1 <= 0) return;
    if (anim_play_sound_cb) anim_play_sound_cb(sound_plus_1 - 1, anim_play_sound_data);
    if (anim_play_sound_args_cb)
        anim_play_sound_args_cb(sound_plus_1 - 1, kind, card, start, anim_play_sound_args_data);
}
