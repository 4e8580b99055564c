// The saved form of a pile, written and read field by field.
#include <cstring>

#include "Cards/CardGroup.h"
#include "Cards/Cards.h"
#include "Cards/CardsBytes.h"
#include "Engine/EngDebug.h"
#include "Engine/EngString.h"

namespace {

// Packs a pile into a fixed-size byte record and rebuilds a pile from one. Both directions go
// through the offsets below, so moving one changes the format for saving and loading alike and
// makes existing records unreadable. Saving checks that the pile fits, clears the record, then
// writes the header fields and the card slots. Loading checks the counts and cards first, then
// replaces the header fields, rebuilds the slot array and lastly restores what the record does not
// hold: the owner links and the matrix. The easing flag, default gaps and empty-space texture are
// not recorded either, and loading does not set them here.
enum {
    GC_NAME = 0, GC_SET_UP = 16, GC_MAX_RENDER_Y_SET = 17, GC_MAX_RENDER_Y = 20, GC_MAX_HEIGHT = 24,
    GC_MAX_RENDER_X_SET = 28, GC_MAX_RENDER_X = 32, GC_MAX_WIDTH = 36, GC_COUNT = 40, GC_CAPACITY = 42,
    GC_POS = 44, GC_STACK_HEIGHT = 56, GC_ALIGN = 60, GC_ANGLE = 64, GC_FAN1 = 68, GC_FAN2 = 72,
    GC_FACE_UP_GAP = 76, GC_FACE_DOWN_GAP = 80, GC_SPACING = 84, GC_SHOW_SPACE = 86, GC_PLACE = 88,
    GC_TAG2 = 92, GC_TAG3 = 96, GC_SPACE_MODEL = 100, GC_ANIM_FLAG = 102, GC_RIGHT_LIMIT_SET = 103,
    GC_RIGHT_LIMIT = 104, GC_BOTTOM_LIMIT_SET = 108, GC_BOTTOM_LIMIT = 112, GC_CARDS = CARD_GROUP_COMPACT_HEADER,
};

// Saved cards lie back to back after the header. Each takes 116 bytes, so slot 2 starts at 116 + 2
// * 116 = 348 and slot 155 ends exactly at 18,212. The index is not checked here; callers must
// keep it below 156.
const CardCompact* SavedCard(const CardGroupCompactOld* in, int i)
{
    return reinterpret_cast<const CardCompact*>(in->bytes + GC_CARDS + i * CARD_COMPACT_SIZE);
}

// A saved card may carry "none" (-1) or, in a never-used slot, zero; anything
// else outside the suits and ranks marks a damaged record.
char SavedCardIsSound(const CardCompact* c)
{
    // The signed cast makes a stored 0xFF read as -1, the "none" value, instead of 255.
    int suit = (EngInt8)c->bytes[0];
    int rank = (EngInt8)c->bytes[1];
    return suit >= -1 && suit <= 3 && rank >= -1 && rank <= 14;
}

}  // namespace

// Returns 0 with the record untouched when the pile cannot be saved, and 1 once it is filled.
char CardGroup::FillCompactCardGroupOld(CardGroupCompactOld* out) const
{
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cgc.");
        return 0;
    }
    // A pile of capacity 0 may have no slot array and still be saved, since the card loop then
    // does not run.
    if (max_cards > 0 && !cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cards are not allocated.");
        return 0;
    }
    // The test is on capacity, not on the card count, because empty slots are written too and a
    // 157th would run past the record.
    if (max_cards > CARD_GROUP_COMPACT_MAX_CARDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many cards to save [%d]", (int)max_cards);
        return 0;
    }
    EngUInt8* b = out->bytes;
    // Clearing first gives the gaps between fields, such as bytes 18 and 19, and the slots beyond
    // the capacity a fixed value, so they carry no leftover memory.
    std::memset(b, 0, sizeof(out->bytes));
    EngSafeStrcpy(reinterpret_cast<char*>(b + GC_NAME), name, 16);
    CardsBytesPutU8(b, GC_SET_UP, set_up);
    CardsBytesPutU8(b, GC_MAX_RENDER_Y_SET, max_render_y_set);
    CardsBytesPutF32(b, GC_MAX_RENDER_Y, max_render_y);
    CardsBytesPutF32(b, GC_MAX_HEIGHT, max_height);
    CardsBytesPutU8(b, GC_MAX_RENDER_X_SET, max_render_x_set);
    CardsBytesPutF32(b, GC_MAX_RENDER_X, max_render_x);
    CardsBytesPutF32(b, GC_MAX_WIDTH, max_width);
    CardsBytesPutI16(b, GC_COUNT, num_cards);
    CardsBytesPutI16(b, GC_CAPACITY, max_cards);
    CardsBytesPutF32(b, GC_POS, pos.x);
    CardsBytesPutF32(b, GC_POS + 4, pos.y);
    CardsBytesPutF32(b, GC_POS + 8, pos.z);
    CardsBytesPutF32(b, GC_STACK_HEIGHT, stack_height);
    CardsBytesPutI32(b, GC_ALIGN, (EngInt32)align);
    CardsBytesPutF32(b, GC_ANGLE, angle);
    CardsBytesPutF32(b, GC_FAN1, fan_factor1);
    CardsBytesPutF32(b, GC_FAN2, fan_factor2);
    CardsBytesPutF32(b, GC_FACE_UP_GAP, face_up_gap);
    CardsBytesPutF32(b, GC_FACE_DOWN_GAP, face_down_gap);
    CardsBytesPutI16(b, GC_SPACING, spacing_count);
    CardsBytesPutU8(b, GC_SHOW_SPACE, show_space);
    // The place and the two tags are 16-bit in the pile but take four bytes each in the record;
    // loading narrows them again.
    CardsBytesPutI32(b, GC_PLACE, place);
    CardsBytesPutI32(b, GC_TAG2, tag2);
    CardsBytesPutI32(b, GC_TAG3, tag3);
    CardsBytesPutI16(b, GC_SPACE_MODEL, space_model);
    CardsBytesPutU8(b, GC_ANIM_FLAG, anim_flag);
    CardsBytesPutU8(b, GC_RIGHT_LIMIT_SET, right_limit_set);
    CardsBytesPutF32(b, GC_RIGHT_LIMIT, right_limit);
    CardsBytesPutU8(b, GC_BOTTOM_LIMIT_SET, bottom_limit_set);
    CardsBytesPutF32(b, GC_BOTTOM_LIMIT, bottom_limit);
    // Slots past num_cards are written as well, because loading checks and reads back the full
    // capacity.
    for (int i = 0; i < max_cards; i++)
        cards[i].FillCompactCard(reinterpret_cast<CardCompact*>(b + GC_CARDS + i * CARD_COMPACT_SIZE));
    return 1;
}

// Every count and card is checked before the pile is touched, so a damaged
// record leaves the pile as it was.
char CardGroup::SetupFromCompactCardGroupOld(Cards* new_owner, const CardGroupCompactOld* in)
{
    if (!in) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No cgc.");
        return 0;
    }
    const EngUInt8* b = in->bytes;
    EngInt16 count = CardsBytesGetI16(b, GC_COUNT);
    EngInt16 capacity = CardsBytesGetI16(b, GC_CAPACITY);
    // The unsigned cast lets one comparison reject negative counts too: -1 becomes 65535, which is
    // above 156.
    if ((EngUInt16)count > CARD_GROUP_COMPACT_MAX_CARDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards in compact card group");
        return 0;
    }
    if ((EngUInt16)capacity > CARD_GROUP_COMPACT_MAX_CARDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid max cards in compact card group");
        return 0;
    }
    if (count > capacity) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cards %d (max:%d) in compact card group", (int)count,
                      (int)capacity);
        return 0;
    }
    // Slots beyond the card count are checked as well, since the whole capacity is loaded below.
    for (int i = 0; i < capacity; i++) {
        if (!SavedCardIsSound(SavedCard(in, i))) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid card %d (%d:%d) in compact card group", i,
                          (int)(EngInt8)SavedCard(in, i)->bytes[0], (int)(EngInt8)SavedCard(in, i)->bytes[1]);
            return 0;
        }
    }

    // A damaged name may lack its terminator. Ending the local copy at byte 15 keeps the string
    // copy from reading on into the fields that follow.
    char saved_name[16];
    std::memcpy(saved_name, b + GC_NAME, 16);
    saved_name[15] = 0;
    EngSafeStrcpy(name, saved_name, sizeof(name));
    set_up = CardsBytesGetU8(b, GC_SET_UP);
    max_render_y_set = CardsBytesGetU8(b, GC_MAX_RENDER_Y_SET);
    max_render_y = CardsBytesGetF32(b, GC_MAX_RENDER_Y);
    max_height = CardsBytesGetF32(b, GC_MAX_HEIGHT);
    max_render_x_set = CardsBytesGetU8(b, GC_MAX_RENDER_X_SET);
    max_render_x = CardsBytesGetF32(b, GC_MAX_RENDER_X);
    max_width = CardsBytesGetF32(b, GC_MAX_WIDTH);
    pos.x = CardsBytesGetF32(b, GC_POS);
    pos.y = CardsBytesGetF32(b, GC_POS + 4);
    pos.z = CardsBytesGetF32(b, GC_POS + 8);
    stack_height = CardsBytesGetF32(b, GC_STACK_HEIGHT);
    align = (CardsGroupAlignType)CardsBytesGetI32(b, GC_ALIGN);
    angle = CardsBytesGetF32(b, GC_ANGLE);
    fan_factor1 = CardsBytesGetF32(b, GC_FAN1);
    fan_factor2 = CardsBytesGetF32(b, GC_FAN2);
    face_up_gap = CardsBytesGetF32(b, GC_FACE_UP_GAP);
    face_down_gap = CardsBytesGetF32(b, GC_FACE_DOWN_GAP);
    spacing_count = CardsBytesGetI16(b, GC_SPACING);
    show_space = CardsBytesGetU8(b, GC_SHOW_SPACE);
    place = (EngInt16)CardsBytesGetI32(b, GC_PLACE);
    tag2 = (EngInt16)CardsBytesGetI32(b, GC_TAG2);
    tag3 = (EngInt16)CardsBytesGetI32(b, GC_TAG3);
    space_model = CardsBytesGetI16(b, GC_SPACE_MODEL);
    anim_flag = CardsBytesGetU8(b, GC_ANIM_FLAG);
    right_limit_set = CardsBytesGetU8(b, GC_RIGHT_LIMIT_SET);
    right_limit = CardsBytesGetF32(b, GC_RIGHT_LIMIT);
    bottom_limit_set = CardsBytesGetU8(b, GC_BOTTOM_LIMIT_SET);
    bottom_limit = CardsBytesGetF32(b, GC_BOTTOM_LIMIT);

    // The old slots and capacity go first, so that SetMaxCards builds the recorded capacity from
    // an empty pile.
    FreeSlots();
    max_cards = 0;
    num_cards = count;
    if (capacity > 0) {
        if (!SetMaxCards(capacity)) return 0;
        for (int i = 0; i < capacity; i++) cards[i].SetupFromCompactCard(SavedCard(in, i));
    } else {
        num_cards = 0;
    }
    // These come last because they work on the new slots and the loaded fields.
    UpdatePointers(new_owner);
    UpdateMatrix();
    return 1;
}
