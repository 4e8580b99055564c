// Piles: construction, capacity, set-up, adding, removing, finding and
// shuffling cards, and the small setters.
#include "Cards/CardGroup.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngRandom.h"
#include "Engine/EngString.h"

// Manages a pile of cards: a block of max_cards slots whose first num_cards are in use. Setup
// allocates the block through SetMaxCards, fills it and lays it out; adding and removing need
// set_up and then call UpdateVars to refresh height, layout and matrix. Slots hold cards by value,
// so changes to the pile copy whole records, and each slot's holder must point back at the pile.
// Copying between piles repoints the slots, while taking swaps the blocks themselves.
char AlignmentIsHorizontal(CardsGroupAlignType kind) { return kind >= 3 && kind <= 7; }

char AlignmentIsVertical(CardsGroupAlignType kind) { return kind == 2 || kind == 8 || kind == 9; }

// cards must be null before OnConstruction runs, because Reset begins by freeing whatever it
// points to.
CardGroup::CardGroup(Cards* owner_p, const char* group_name) : owner(owner_p), cards(nullptr), easing(0)
{
    matrix.SetIdentityMatrix();
    space_model = -1;
    space_tex = nullptr;
    OnConstruction(owner_p, group_name);
}

CardGroup::~CardGroup() { OnDestruction(); }

void CardGroup::OnConstruction(Cards* owner_p, const char* group_name)
{
    EngSafeStrcpy(name, group_name ? group_name : "", sizeof(name));
    // A missing name is stored as an empty one.
    if (!group_name) name[0] = 0;
    Reset(owner_p, 0);
}

void CardGroup::OnDestruction()
{
    Exit();
    name[0] = 0;
}

// Frees the block and nulls the pointer, so a second call does nothing. The counts are left to the
// caller.
void CardGroup::FreeSlots()
{
    if (cards) EngFree(cards, 0, "CardGroup");
    cards = nullptr;
}

// Zeroes counts, layout and limits but not the slots, name, owner or matrix. Callers free the
// slots first, since max_cards becomes 0 here. With keep_tags the place code and both tags
// survive.
void CardGroup::ClearFields(char keep_tags)
{
    set_up = 0;
    max_cards = num_cards = 0;
    pos.x = pos.y = pos.z = 0;
    stack_height = 0;
    align = CARDS_ALIGN_NONE;
    angle = 0;
    fan_factor1 = fan_factor2 = 0;
    face_up_gap = face_down_gap = 0;
    spacing_count = 0;
    show_space = 0;
    if (!keep_tags) place = tag2 = tag3 = 0;
    anim_flag = 0;
    default_face_up_gap = default_face_down_gap = 0;
    right_limit_set = 0;
    right_limit = 0;
    bottom_limit_set = 0;
    bottom_limit = 0;
    max_render_y_set = 0;
    max_render_y = 0;
    max_height = 0;
    max_render_x_set = 0;
    max_render_x = 0;
    max_width = 0;
}

void CardGroup::Reset(Cards* owner_p, char keep_tags)
{
    FreeSlots();
    ClearFields(keep_tags);
    // ClearFields has just set these to 0; a reset pile starts with neutral factors of 1.
    fan_factor1 = fan_factor2 = 1;
    // A null owner_p keeps the present owner.
    UpdatePointers(owner_p);
    UpdateMatrix();
}

// Releases the slots and blanks the layout, but keeps owner and name; OnDestruction clears the
// name itself.
void CardGroup::Exit()
{
    FreeSlots();
    ClearFields(0);
    matrix.SetIdentityMatrix();
    space_model = -1;
    space_tex = nullptr;
}

// Makes exactly n blank slots. Cards held before are wiped even when the capacity stays the same,
// while num_cards is kept unless it exceeds n. In that case it is cut to n and the call returns 0,
// although the slots are ready for use.
char CardGroup::SetMaxCards(short n)
{
    if (n < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid max cards num: %d", (int)n);
        return 0;
    }
    // Slots of the same number are cleared where they are, as fresh ones.
    if (!cards || max_cards != n) {
        FreeSlots();
        cards = (Card*)EngMalloc(sizeof(Card) * (size_t)n, "SetMaxCards", 1);
    }
    if (!cards) {
        // After a failed allocation both counts go to 0, so they do not promise slots that are
        // missing.
        max_cards = num_cards = 0;
        return 0;
    }
    max_cards = n;
    // A fresh slot is zeros naming this pile, resting at the origin unturned:
    // its matrix is the identity. Every slot is written once from one such.
    static_assert(std::is_trivially_copyable<Card>::value, "slots are written as bytes");
    // One template is prepared and copied as bytes, which avoids running the constructor and
    // building a matrix for each slot.
    Card fresh;
    std::memset(static_cast<void*>(&fresh), 0, sizeof(Card));
    fresh.holder = this;
    fresh.owner = owner;
    fresh.matrix.SetIdentityMatrix();
    for (int i = 0; i < n; i++) std::memcpy(static_cast<void*>(&cards[i]), &fresh, sizeof(Card));
    if (num_cards > n) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards %d (max:%d)", (int)num_cards, (int)n);
        num_cards = n;
        return 0;
    }
    return 1;
}

// Sets the count alone. Going past the capacity is logged and then makes a new, larger block
// through SetMaxCards, whose slots start blank.
char CardGroup::SetNumCards(short n)
{
    if (n < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad num_cards %d.", (int)n);
        return 0;
    }
    if (n > max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%d > max %d", (int)n, (int)max_cards);
        if (!SetMaxCards(n)) return 0;
    }
    num_cards = n;
    return 1;
}

void CardGroup::FreeAllCards()
{
    FreeSlots();
    max_cards = num_cards = 0;
}

// A pile without capacity is an ordinary no and is not logged; a capacity with no slots behind it
// is.
char CardGroup::AreCardsAllocated() const
{
    if (max_cards < 1) return 0;
    if (!cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cards are not allocated.");
        return 0;
    }
    return 1;
}

// Reports 0 when the slots are missing, so callers do not loop over memory that is not there.
short CardGroup::GetMaxCards() const
{
    if (max_cards > 0 && !cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not allocated.");
        return 0;
    }
    return max_cards;
}

// True for a slot that is in use, not merely allocated; GetCard is wider and also returns spare
// slots.
char CardGroup::DoesCardExist(short i) const { return i >= 0 && i < num_cards && i < max_cards && cards; }

// Configures the pile in one call: name, capacity, cards, layout and tags. A set_pos, set_layout
// or fill of 0 skips that part, and a negative count, place_code or second_tag keeps the present
// value. Several failures return after fields have already changed, so a result of 0 does not mean
// the pile is as it was.
char CardGroup::Setup(Cards* owner_p, const char* group_name, short capacity, short count, char face_up, char set_pos,
                      float x, float y, float z, char set_layout, CardsGroupAlignType kind, short spacing, float g1,
                      float g2, float g3, float g4, char fill, short place_code, short second_tag)
{
    owner = owner_p;
    if (group_name) {
        EngSafeStrcpy(name, group_name, sizeof(name));
    } else {
        if (name[0]) DebugErrorAlt(__PRETTY_FUNCTION__, "Warning removing old name: %s", name);
        name[0] = 0;
    }
    if (capacity < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid max cards num [%d]", (int)capacity);
        return 0;
    }
    // Set before SetMaxCards so that the count is checked against the capacity: 52 cards in 24
    // slots are cut to 24 there and Setup fails.
    if (count >= 0) num_cards = count;
    if (set_layout) align = kind;
    if (!SetMaxCards(capacity)) return 0;
    if (set_pos) SetPos(x, y, z);

    if (!fill) {
        // Runs to the capacity and not to the count, so spare slots also get the face and place.
        for (int i = 0; i < max_cards; i++)
            cards[i].Init(owner, face_up, CARDS_SUIT_NONE, CARDS_RANK_NONE, 0, x, y, z);
    } else {
        // Filling works in whole decks of 52. The count already fits the capacity at this point,
        // so the loops below stay inside the slots.
        if (count != 52 && count != 104) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards to fill for deck");
            return 0;
        }
        int k = 0;
        for (int d = 0; d < count / 52; d++)
            for (int s = 0; s < 4; s++)
                for (int r = 1; r <= 13; r++, k++) {
                    // With aces high the first card of each suit gets rank 14 in place of 1.
                    int rank = (r == 1 && owner && owner->aces_high) ? 14 : r;
                    // k runs across both decks: cards 0 to 51 belong to deck 0 and 52 to 103 to
                    // deck 1.
                    cards[k].Init(owner, face_up, (CardsSuit)s, (CardsRank)rank, k < 52 ? 0 : 1, x, y, z);
                }
        if (k != count) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
            return 0;
        }
    }
    if (place_code >= 0) place = place_code;
    if (second_tag >= 0) tag2 = second_tag;
    default_face_up_gap = g1;
    default_face_down_gap = g3;
    set_up = 1;
    if (set_layout && !UpdateAlignment(spacing, g1, g2, g3, g4)) return 0;
    // Runs after the layout, so the positions it produced become the resting ones. The adjustment
    // callback is held back for stacked piles.
    for (int i = 0; i < max_cards; i++) {
        if (set_pos) {
            cards[i].orig_pos = cards[i].pos;
            cards[i].orig_rot = cards[i].rot;
        }
        if (align != CARDS_ALIGN_STACKED) cards[i].CallUpdateAdjustmentsCB();
    }
    for (int i = 0; i < num_cards; i++) cards[i].holder = this;
    UpdateVars(1);
    UpdateMatrix();
    // Called last, so the callback sees a pile whose cards, height and matrix are in place.
    if (owner && owner->after_group_setup_cb) owner->after_group_setup_cb(this, owner->after_group_setup_data);
    return 1;
}

// Appends a copy of the card in the first unused slot; the caller's card is left as it is. A full
// pile is refused and does not grow.
char CardGroup::AddCard(Card* card, char take_pos, char take_align, char realign)
{
    if (!card || !set_up || !AreCardsAllocated()) return 0;
    if (num_cards >= max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many cards in group");
        return 0;
    }
    PutCardInSlot(&cards[num_cards], card, take_pos, take_align);
    // Raised before UpdateVars, which takes the stack height from the count.
    num_cards++;
    UpdateVars(realign);
    return 1;
}

// Copies a card into a slot. Without take_pos the slot keeps its own place;
// with take_align it takes the card's turn, jitter and spacing, otherwise it
// draws new jitter.
void CardGroup::PutCardInSlot(Card* slot, const Card* card, char take_pos, char take_align)
{
    CardsCopyCard(slot, const_cast<Card*>(card), take_pos, 0);
    if (take_align) {
        slot->orig_rot = card->orig_rot;
        slot->rot = card->rot;
        slot->x_gap_mult = card->x_gap_mult;
        slot->y_gap_mult = card->y_gap_mult;
        slot->extra_spacing_x = card->extra_spacing_x;
        slot->extra_spacing_y = card->extra_spacing_y;
        slot->UpdateMatrix();
    } else {
        // Has to follow the copy, since the jitter settings come from the owner the slot now
        // names.
        slot->InitRandomAligments();
    }
    // The copy brought the source card's holder with it, so the slot is pointed back at this pile.
    slot->holder = this;
}

// Builds a temporary card and adds it with take_pos and take_align off, so it settles in the
// slot's own place with fresh jitter.
char CardGroup::AddCard(char face, CardsSuit s, CardsRank r, unsigned char deck_num, char realign)
{
    Card card(owner, face, s, r, deck_num);
    return AddCard(&card, 0, 0, realign);
}

// Opens a gap at i by moving the later cards up one slot. An i at or past the end appends instead,
// and a negative one is refused.
char CardGroup::InsertCard(Card* card, short i, char take_pos, char take_align, char realign)
{
    if (!card || !set_up || i < 0 || !AreCardsAllocated()) return 0;
    if (i >= num_cards) return AddCard(card, take_pos, take_align, realign);
    if (num_cards >= max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many cards in group");
        return 0;
    }
    Card incoming = *card;  // the card may live in one of the slots that move
    // Runs from the top down so that no card is overwritten before it has moved. Inserting at 1 in
    // a pile of 3 moves slot 2 to 3, then 1 to 2.
    for (int k = num_cards; k > i; k--) cards[k] = cards[k - 1];
    // Slot i still holds the place of the card that lay there, so without take_pos the newcomer
    // takes over that spot.
    PutCardInSlot(&cards[i], &incoming, take_pos, take_align);
    num_cards++;
    UpdateVars(realign);
    return 1;
}

char CardGroup::RemoveCardFromEnd()
{
    if (!set_up || !AreCardsAllocated()) return 0;
    if (num_cards < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cards in group");
        return 0;
    }
    if (num_cards < max_cards) cards[num_cards].two_sided = 0;
    num_cards--;
    UpdateVars(1);
    return 1;
}

char CardGroup::RemoveAllCards()
{
    if (!set_up || !AreCardsAllocated()) return 0;
    // Goes card by card, so UpdateVars runs after each removal.
    while (num_cards > 0)
        if (!RemoveCardFromEnd()) return 0;
    return 1;
}

char CardGroup::RemoveCard(short i, char realign)
{
    if (!set_up || !AreCardsAllocated()) return 0;
    if (num_cards < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cards in group");
        return 0;
    }
    if (i < 0 || i >= num_cards || i >= max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Card num invalid %d [%d]", (int)i, (int)num_cards);
        return 0;
    }
    if (i == num_cards - 1) return RemoveCardFromEnd();
    // Closes the gap by moving the later cards down, places included. Removing 2 from a pile of 5
    // moves slots 3 and 4 to 2 and 3.
    for (int k = i; k < num_cards - 1; k++) cards[k] = cards[k + 1];
    num_cards--;
    UpdateVars(realign);
    return 1;
}

char CardGroup::RemoveCard(CardsSuit s, CardsRank r, unsigned char deck_num, char realign)
{
    if (!set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Card group not setup");
        return 0;
    }
    if (!AreCardsAllocated()) return 0;
    if (num_cards < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cards in group");
        return 0;
    }
    // Searches from the top, so of several identical cards the uppermost is removed.
    for (int i = num_cards - 1; i >= 0; i--)
        if (cards[i].Is(s, r, deck_num)) return RemoveCard((short)i, realign);
    DebugErrorAlt(__PRETTY_FUNCTION__, "Card (%d:%d:%d) not found in group", (int)s, (int)r, (int)deck_num);
    return 0;
}

Card* CardGroup::GetCard(short i) { return GetCard(i, 0); }

// The index is checked against the capacity, so a spare slot beyond num_cards can be fetched too.
// That case is noted in the log unless quiet is set. The pointer goes stale when the slots are
// reallocated.
Card* CardGroup::GetCard(short i, char quiet)
{
    if (i < 0 || i >= max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No card %d (max cards: %d)", (int)i, (int)max_cards);
        return nullptr;
    }
    if (!cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cards are not allocated.");
        return nullptr;
    }
    if (i >= num_cards && !quiet)
        DebugNote(2, "CardGroup::GetCard > No card %d (num cards: %d)", (int)i, (int)num_cards);
    return &cards[i];
}

Card* CardGroup::GetTopCard()
{
    // The last slot in use is the top. An empty pile gives null without logging.
    if (num_cards < 1 || !cards || num_cards > max_cards) return nullptr;
    return &cards[num_cards - 1];
}

char CardGroup::HasCard(CardsSuit s, CardsRank r, unsigned char deck_num) const
{
    if (!set_up || !cards) return 0;
    for (int i = 0; i < num_cards; i++)
        if (cards[i].Is(s, r, deck_num)) return 1;
    return 0;
}

// Ignores the deck, so either copy of the card will do.
char CardGroup::HasCard(CardsSuit s, CardsRank r) const
{
    if (!set_up || !cards) return 0;
    for (int i = 0; i < num_cards; i++)
        if (cards[i].Is(s, r)) return 1;
    return 0;
}

char CardGroup::HasSuit(CardsSuit s) const
{
    if (!set_up || !cards) return 0;
    for (int i = 0; i < num_cards; i++)
        if (cards[i].suit == s) return 1;
    return 0;
}

// Exchanges only the identities, so that deck, face and place stay with the
// slot. The number of exchanges is fixed so that a deal depends only on its
// seed.
char CardGroup::Shuffle(char use_seed, unsigned int seed, char keep_generator)
{
    // Fewer than two cards are refused; m would be 0 below and the remainder undefined.
    if (!set_up || num_cards < 2 || !AreCardsAllocated()) return 0;
    // With keep_generator the sequence carries on from where it stands, and both seed arguments
    // are ignored.
    if (!keep_generator) {
        if (use_seed)
            EngRandomInitWithSeed(seed);
        else
            EngRandomInit();
    }
    unsigned int m = (unsigned int)(num_cards - 1);
    for (int n = 0; n < 70000; n++) {
        // i falls in 1 to m and j is redrawn until it lies below i, so a card is not exchanged
        // with itself. With two cards the pair is 1 and 0 each time.
        unsigned int i = 1 + EngRandom() % m;
        unsigned int j;
        do {
            j = EngRandom() % m;
        } while (j >= i);
        Card* a = &cards[i];
        Card* b = &cards[j];
        CardsSuit s = a->suit;
        CardsRank r = a->rank;
        // The texture number travels with suit and rank, since the face would otherwise no longer
        // match the card.
        EngInt16 t = a->texture_num;
        a->suit = b->suit;
        a->rank = b->rank;
        a->texture_num = b->texture_num;
        b->suit = s;
        b->rank = r;
        b->texture_num = t;
    }
    return 1;
}

// Every field of the pile's layout and identity but its slots, name and
// pointers.
void CardGroup::CopyFieldsFrom(const CardGroup* src)
{
    // The capacity is not copied, because it has to agree with this pile's own slots; callers deal
    // with it separately.
    set_up = src->set_up;
    pos = src->pos;
    stack_height = src->stack_height;
    align = src->align;
    angle = src->angle;
    fan_factor1 = src->fan_factor1;
    fan_factor2 = src->fan_factor2;
    face_up_gap = src->face_up_gap;
    face_down_gap = src->face_down_gap;
    spacing_count = src->spacing_count;
    show_space = src->show_space;
    place = src->place;
    tag2 = src->tag2;
    tag3 = src->tag3;
    anim_flag = src->anim_flag;
    default_face_up_gap = src->default_face_up_gap;
    default_face_down_gap = src->default_face_down_gap;
    right_limit_set = src->right_limit_set;
    right_limit = src->right_limit;
    bottom_limit_set = src->bottom_limit_set;
    bottom_limit = src->bottom_limit;
    max_render_y_set = src->max_render_y_set;
    max_render_y = src->max_render_y;
    max_height = src->max_height;
    max_render_x_set = src->max_render_x_set;
    max_render_x = src->max_render_x;
    max_width = src->max_width;
    num_cards = src->num_cards;
}

// Every slot of an equally large source, each then naming this pile. A slot
// copied with its place and rotation takes the source's matrix with them,
// which every setter keeps current, so it is not worked out again.
void CardGroup::CopySlotsFrom(const CardGroup* src, char copy_pos, char copy_rot)
{
    static_assert(std::is_trivially_copyable<Card>::value, "slots are copied as bytes");
    const bool whole = copy_pos && copy_rot;
    // Relies on both piles having the same max_cards, which CopyFrom arranges beforehand.
    if (whole) std::memcpy(static_cast<void*>(cards), src->cards, sizeof(Card) * (size_t)max_cards);
    for (int i = 0; i < max_cards; i++) {
        if (!whole) CardsCopyCard(&cards[i], &src->cards[i], copy_pos, copy_rot);
        NameSlot(i, __PRETTY_FUNCTION__);
    }
}

// Points a slot at this pile and its card set, logging a slot that came
// from another card set.
void CardGroup::NameSlot(int i, const char* func)
{
    Card& slot = cards[i];
    if (slot.owner != owner) DebugErrorAlt(func, "Cards class not the same [%d].", i);
    // The copy carried the source's holder along, and a card's actual position is worked out
    // through its holder.
    slot.holder = this;
    slot.owner = owner;
}

// 1 when src may be copied: a pile whose counts hold together; 0 after
// logging why not.
char CardGroup::CopyCheckedSource(const CardGroup* src)
{
    if (!src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cg.");
        return 0;
    }
    // An empty source, with both counts 0, passes these checks.
    if (src->max_cards < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid max cards in card group");
        return 0;
    }
    if (src->num_cards < 0 || src->num_cards > src->max_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards in card group");
        return 0;
    }
    return 1;
}

char CardGroup::CopyFromOtherCardGroup(CardGroup* src, char copy_name, char copy_pos, char copy_rot)
{
    return CopyFrom(src, copy_name, copy_pos, copy_rot, 1);
}

char CardGroup::CopyFromOtherCardGroupButCards(CardGroup* src) { return CopyFrom(src, 1, 1, 1, 0); }

// Shared by both public copies. Fields are copied first, then slots are made if needed and filled.
// With copy_cards off, the slots keep what they hold or are blank if new. This pile's owner stays
// its own.
char CardGroup::CopyFrom(CardGroup* src, char copy_name, char copy_pos, char copy_rot, char copy_cards)
{
    // A pile copied onto itself is already done; going on could free the slots being read.
    if (src == this) return 1;
    if (!CopyCheckedSource(src)) return 0;
    // The slots are kept when the capacity stays and the source has cards
    // to copy over every one of them; otherwise they are made again.
    const bool keep_slots = cards && src->cards && max_cards == src->max_cards;
    // Exit also sets the capacity to 0, so it has to come before the fields are copied.
    if (!keep_slots) Exit();
    CopyFieldsFrom(src);
    if (src->max_cards > 0) {
        // num_cards has already come from the source, and CopyCheckedSource made sure it fits this
        // capacity.
        if (!keep_slots && !SetMaxCards(src->max_cards)) return 0;
        if (src->cards && copy_cards) CopySlotsFrom(src, copy_pos, copy_rot);
    } else {
        max_cards = 0;
    }
    // Copied slots were named as they were copied; slots that were not
    // copied still name this pile.
    space_model = -1;
    space_tex = nullptr;
    UpdateMatrix();
    if (copy_name) EngSafeStrcpy(name, src->name, sizeof(name));
    return 1;
}

// Moves the cards by swapping slot blocks, which avoids copying each card. The source ends with
// this pile's old slots and a count of 0.
char CardGroup::TakeFromOtherCardGroup(CardGroup* src)
{
    if (src == this) return 1;
    // Swapping needs a source with slots and the same owner. Anything else goes through the copy,
    // which also logs a null source and leaves the source's cards where they are.
    if (!src || !src->cards || src->max_cards < 1 || src->owner != owner) return CopyFromOtherCardGroup(src, 1, 1, 1);
    if (!CopyCheckedSource(src)) return 0;
    CopyFieldsFrom(src);
    // The source receives this capacity in the swap, so it must be 0 when no slots go with it.
    if (!cards) max_cards = 0;
    std::swap(cards, src->cards);
    std::swap(max_cards, src->max_cards);
    // The slots just taken still name the source as their holder.
    for (int i = 0; i < max_cards; i++) NameSlot(i, __PRETTY_FUNCTION__);
    space_model = -1;
    space_tex = nullptr;
    UpdateMatrix();
    EngSafeStrcpy(name, src->name, sizeof(name));
    src->num_cards = 0;
    // Repoints the slots handed over in the swap, which still name this pile, at the source.
    src->UpdatePointers(src->owner);
    return 1;
}

// Needed whenever the slots may name another pile or owner. A null new_owner keeps the present
// one, and spare slots are updated too.
void CardGroup::UpdatePointers(Cards* new_owner)
{
    space_model = -1;
    space_tex = nullptr;
    if (new_owner) owner = new_owner;
    if (!cards) return;
    for (int i = 0; i < max_cards; i++) {
        cards[i].holder = this;
        cards[i].owner = owner;
    }
}

void CardGroup::SetPos(float x, float y, float z)
{
    pos.x = x;
    pos.y = y;
    pos.z = z;
    UpdateMatrix();
}

void CardGroup::SetPos(const Vector3d* p)
{
    if (p)
        SetPos(p->x, p->y, p->z);
    else
        SetPos(0, 0, 0);
}

void CardGroup::SetAngle(float radians)
{
    angle = radians;
    UpdateMatrix();
}

// The factor is pi / 180, so 90 degrees become about 1.5708 radians.
void CardGroup::SetAngleDeg(float degrees) { SetAngle(degrees * 0.017453292f); }

void CardGroup::SetPosAndAngle(const Vector3d* p, float radians)
{
    // Set before SetPos, which rebuilds the matrix from both values.
    angle = radians;
    SetPos(p);
}

void CardGroup::UpdateMatrix()
{
    matrix.SetTranslateMatrix(pos.x, pos.y, pos.z);
    // The turn is applied before the translation, so the pile rotates about its own position and
    // not about the table's origin.
    if (angle != 0) {
        EngMatrix r;
        r.SetRotateZMatrix(angle);
        matrix.PreMultiplyByMatrix(&r);
    }
}

void CardGroup::SetSpreadFanVars(float f1, float f2)
{
    fan_factor1 = f1;
    fan_factor2 = f2;
}

// Switching the limit off keeps the last value stored; max_render_y_set tells whether it applies.
void CardGroup::SetMaxRenderY(char on, float y)
{
    max_render_y_set = on;
    if (on) max_render_y = y;
}

void CardGroup::SetMaxRenderX(char on, float x)
{
    max_render_x_set = on;
    if (on) max_render_x = x;
}

// With a thickness of 0.5, 10 cards give a height of 5; a pile without an owner has none.
void CardGroup::UpdateStackHeight() { stack_height = num_cards * (owner ? owner->card_thickness : 0.0f); }

// Call after a change in num_cards. The height and matrix are refreshed in any case, the card
// layout when realign is set.
void CardGroup::UpdateVars(char realign)
{
    UpdateStackHeight();
    if (realign) RefreshAlignment(0, 0, 0, 0, 0, 0);
    UpdateMatrix();
}

// The stack height depends on the owner's card thickness, so a new owner is stored before the
// update.
void CardGroup::UpdateAfterScaleChange(Cards* new_owner)
{
    if (new_owner) owner = new_owner;
    UpdateVars(1);
}

void CardGroup::ClearSelectedCardsOrSpace()
{
    if (!AreCardsAllocated()) return;
    // Only set flags are written, so the slots' memory stays clean.
    for (int i = 0; i < max_cards; i++)
        if (cards[i].selected) cards[i].selected = 0;
}

// Looks at spare slots too, so a selected empty space also counts.
char CardGroup::HasSelectedCard() const
{
    if (!AreCardsAllocated()) return 0;
    for (int i = 0; i < max_cards; i++)
        if (cards[i].selected) return 1;
    return 0;
}

void CardGroup::Render()
{
    if (owner) owner->RenderCardGroup(this);
}
