// Recorded games (".rec"): a 320-byte header and timed input events, all
// little-endian. Positions name a card of a pile (or an empty pile) and the
// pointer's offset from that card's top-left corner, so that a recording
// plays on any table size. Read and written field by field.
#pragma once
#include <cstddef>

#include "Engine/EngTypes.h"

enum {
    ANIM_PLAYER_HEADER_SIZE = 320,
    ANIM_PLAYER_EVENT_HEAD_SIZE = 4,
    ANIM_PLAYER_TEXT_SIZE = 64,
    // Only the first types may stand in a file; the size table has more.
    ANIM_PLAYER_MAX_FILE_TYPE = 6,
    ANIM_PLAYER_NUM_TYPES = 16,
    // A recording larger than this is refused before it is read.
    ANIM_PLAYER_MAX_FILE_SIZE = 16 * 1024 * 1024,
};

// Header offsets.
enum {
    ANIM_PLAYER_OFS_VERSION = 0,
    ANIM_PLAYER_OFS_POINTER = 43,
    ANIM_PLAYER_OFS_GAME_CODE = 236,
    ANIM_PLAYER_OFS_SEED = 244,
    ANIM_PLAYER_OFS_AUTOPLAY = 248,
    ANIM_PLAYER_OFS_NUM_EVENTS = 252,
    ANIM_PLAYER_OFS_ALIGNMENT = 256,
    ANIM_PLAYER_OFS_SPACING = 257,
    ANIM_PLAYER_OFS_FOUR_COLOUR = 258,
};

#define ANIM_PLAYER_VERSION 5.0f

enum AnimPlayerEventType {
    APL_NONE = 0,
    APL_START = 1,
    APL_MARKER = 2,
    APL_MOUSE_MOVE = 3,
    APL_MOUSE_PRESS = 4,
    APL_SELECTION = 5,
    APL_TEXT = 6,
};

// Payload bytes of each event type.
extern const EngInt16 apl_sizes[ANIM_PLAYER_NUM_TYPES];

// Where the loaded header keeps what playback reads.
struct AnimPlayerRecording {
    EngUInt8 bytes[ANIM_PLAYER_HEADER_SIZE];

    float Version() const;
    EngUInt8 PointerMark() const { return bytes[ANIM_PLAYER_OFS_POINTER]; }
    // The 4-letter code, always terminated.
    const char* GameCode() const { return reinterpret_cast<const char*>(bytes + ANIM_PLAYER_OFS_GAME_CODE); }
    EngUInt32 Seed() const;
    EngInt8 Autoplay() const { return static_cast<EngInt8>(bytes[ANIM_PLAYER_OFS_AUTOPLAY]); }
    EngInt32 NumEvents() const;
    void SetNumEvents(EngInt32 n);
    // A fresh header: version, code, seed, options, no events.
    void Init(const char* code, EngUInt32 seed, EngInt8 autoplay, char pointer_mark);
};

// A pile code, a card index within the pile (255: the empty pile itself) and
// the pointer's offset from the card's corner in thousandths of its size.
struct AnimPlayerMousePos {
    EngUInt8 code;
    EngUInt8 index;
    EngInt16 dx, dy;

    void ToBytes(EngUInt8* out) const;
    static AnimPlayerMousePos FromBytes(const EngUInt8* in);
};

struct AnimPlayerMousePress {
    EngUInt8 button;
    EngUInt8 pressed;
    EngUInt8 third;
    EngInt8 fourth;
    EngUInt8 keep_cursor;
    AnimPlayerMousePos pos;
    EngInt16 place;
    EngInt16 card_index;
    EngInt16 grab_x, grab_y;  // hundredths of the card's width and height

    void ToBytes(EngUInt8* out) const;
    static AnimPlayerMousePress FromBytes(const EngUInt8* in);
};

// Little-endian field access shared by the reader and the recorder.
inline EngUInt16 AplGet16(const EngUInt8* p) { return (EngUInt16)(p[0] | (p[1] << 8)); }
inline void AplPut16(EngUInt8* p, EngUInt16 v) {
    p[0] = (EngUInt8)v;
    p[1] = (EngUInt8)(v >> 8);
}
inline EngUInt32 AplGet32(const EngUInt8* p) {
    return (EngUInt32)p[0] | ((EngUInt32)p[1] << 8) | ((EngUInt32)p[2] << 16) | ((EngUInt32)p[3] << 24);
}
inline void AplPut32(EngUInt8* p, EngUInt32 v) {
    for (int i = 0; i < 4; i++) p[i] = (EngUInt8)(v >> (8 * i));
}
