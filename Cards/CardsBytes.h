// Little-endian field access inside the byte images of the saved card forms.
#pragma once
#include <cstring>
#include "Engine/EngTypes.h"

// Packs and unpacks fixed-width numbers in a byte image, low byte first whatever the machine's own
// byte order; the signed and float forms go through unsigned ones, and the caller must keep each
// offset plus its width inside the buffer.
inline void CardsBytesPutU8(EngUInt8* b, int at, EngUInt8 v) { b[at] = v; }
inline EngUInt8 CardsBytesGetU8(const EngUInt8* b, int at) { return b[at]; }

inline void CardsBytesPutU32(EngUInt8* b, int at, EngUInt32 v)
{
    b[at] = (EngUInt8)(v & 0xff);
    b[at + 1] = (EngUInt8)((v >> 8) & 0xff);
    b[at + 2] = (EngUInt8)((v >> 16) & 0xff);
    b[at + 3] = (EngUInt8)((v >> 24) & 0xff);
}

inline EngUInt32 CardsBytesGetU32(const EngUInt8* b, int at)
{
    return (EngUInt32)b[at] | ((EngUInt32)b[at + 1] << 8) | ((EngUInt32)b[at + 2] << 16) |
           ((EngUInt32)b[at + 3] << 24);
}

inline void CardsBytesPutI16(EngUInt8* b, int at, EngInt16 v)
{
    // The unsigned copy keeps the bit pattern: -2 becomes 0xfffe and is stored as fe, then ff.
    EngUInt16 u = (EngUInt16)v;
    b[at] = (EngUInt8)(u & 0xff);
    b[at + 1] = (EngUInt8)(u >> 8);
}

inline EngInt16 CardsBytesGetI16(const EngUInt8* b, int at)
{
    return (EngInt16)(EngUInt16)((EngUInt16)b[at] | ((EngUInt16)b[at + 1] << 8));
}

inline void CardsBytesPutI32(EngUInt8* b, int at, EngInt32 v) { CardsBytesPutU32(b, at, (EngUInt32)v); }
inline EngInt32 CardsBytesGetI32(const EngUInt8* b, int at) { return (EngInt32)CardsBytesGetU32(b, at); }

inline void CardsBytesPutF32(EngUInt8* b, int at, float v)
{
    static_assert(sizeof(float) == 4, "32-bit floats");
    EngUInt32 u;
    // memcpy carries the float's bits over unchanged; a cast would convert the value, turning 1.5
    // into 1.
    std::memcpy(&u, &v, 4);
    CardsBytesPutU32(b, at, u);
}

inline float CardsBytesGetF32(const EngUInt8* b, int at)
{
    EngUInt32 u = CardsBytesGetU32(b, at);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
