// The recording's header fields and the byte forms of its event payloads.
#include "Game/AnimPlayerTypes.h"

#include <cstdio>
#include <cstring>

// Reads and writes header fields and event payloads at fixed byte offsets, which keeps the stored
// form independent of struct padding and the machine's byte order. The header stays as raw bytes
// that the accessors decode on each call, while the mouse types are converted whole. The buffers
// come without a length, so callers must provide the sizes in this table: 6 bytes for a position
// and 20 for a press, which holds a position at offset 6.
const EngInt16 apl_sizes[ANIM_PLAYER_NUM_TYPES] = {0, 0, 0, 6, 20, 8, ANIM_PLAYER_TEXT_SIZE, 0,
                                                   0, 0, 0, 0, 0,  0, 0, 0};

float AnimPlayerRecording::Version() const {
    const EngUInt32 bits = AplGet32(bytes + ANIM_PLAYER_OFS_VERSION);
    float v;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    memcpy(&v, &bits, 4);
    return v;
}

EngUInt32 AnimPlayerRecording::Seed() const { return AplGet32(bytes + ANIM_PLAYER_OFS_SEED); }

// The count is signed, so four bytes of 0xFF read as -1.
EngInt32 AnimPlayerRecording::NumEvents() const { return (EngInt32)AplGet32(bytes + ANIM_PLAYER_OFS_NUM_EVENTS); }

void AnimPlayerRecording::SetNumEvents(EngInt32 n) { AplPut32(bytes + ANIM_PLAYER_OFS_NUM_EVENTS, (EngUInt32)n); }

void AnimPlayerRecording::Init(const char* code, EngUInt32 seed, EngInt8 autoplay, char pointer_mark) {
    memset(bytes, 0, sizeof(bytes));
    const float version = ANIM_PLAYER_VERSION;
    EngUInt32 bits;
    memcpy(&bits, &version, 4);
    AplPut32(bytes + ANIM_PLAYER_OFS_VERSION, bits);
    bytes[ANIM_PLAYER_OFS_POINTER] = (EngUInt8)pointer_mark;
    // Room for four letters and the terminator: a longer code is cut, and a null one is stored as
    // empty.
    snprintf(reinterpret_cast<char*>(bytes + ANIM_PLAYER_OFS_GAME_CODE), 5, "%s", code ? code : "");
    AplPut32(bytes + ANIM_PLAYER_OFS_SEED, seed);
    bytes[ANIM_PLAYER_OFS_AUTOPLAY] = (EngUInt8)autoplay;
}

void AnimPlayerMousePos::ToBytes(EngUInt8* out) const {
    out[0] = code;
    out[1] = index;
    AplPut16(out + 2, (EngUInt16)dx);
    AplPut16(out + 4, (EngUInt16)dy);
}

AnimPlayerMousePos AnimPlayerMousePos::FromBytes(const EngUInt8* in) {
    AnimPlayerMousePos p;
    p.code = in[0];
    p.index = in[1];
    // The cast brings the sign back: -250 is stored as 06 FF and read as 65286 before it.
    p.dx = (EngInt16)AplGet16(in + 2);
    p.dy = (EngInt16)AplGet16(in + 4);
    return p;
}

void AnimPlayerMousePress::ToBytes(EngUInt8* out) const {
    out[0] = button;
    out[1] = pressed;
    out[2] = third;
    out[3] = (EngUInt8)fourth;
    out[4] = keep_cursor;
    // Filler that FromBytes skips; writing it leaves no stale byte in the output.
    out[5] = 0;
    pos.ToBytes(out + 6);
    AplPut16(out + 12, (EngUInt16)place);
    AplPut16(out + 14, (EngUInt16)card_index);
    AplPut16(out + 16, (EngUInt16)grab_x);
    AplPut16(out + 18, (EngUInt16)grab_y);
}

AnimPlayerMousePress AnimPlayerMousePress::FromBytes(const EngUInt8* in) {
    AnimPlayerMousePress p;
    p.button = in[0];
    p.pressed = in[1];
    p.third = in[2];
    p.fourth = (EngInt8)in[3];
    p.keep_cursor = in[4];
    p.pos = AnimPlayerMousePos::FromBytes(in + 6);
    p.place = (EngInt16)AplGet16(in + 12);
    p.card_index = (EngInt16)AplGet16(in + 14);
    p.grab_x = (EngInt16)AplGet16(in + 16);
    p.grab_y = (EngInt16)AplGet16(in + 18);
    return p;
}
