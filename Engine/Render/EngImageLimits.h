// Limits on picture sizes read from file headers. Every decoder checks a
// header's sizes against them before it multiplies or allocates anything, so
// a forged header gives a clear error instead of an overflow, and a small
// file that claims a huge picture is refused before any pixel memory exists.
#pragma once
#include <cstddef>

enum {
    ENG_IMAGE_MAX_SIDE = 16384,   // any picture the engine handles
    ENG_TEXTURE_MAX_SIDE = 8192,  // a picture loaded as a texture (also within the device's maximum)
    // A picture to be shrunk to its use that cannot be decoded row by row
    // (BMP, TGA, interlaced PNG) is decoded whole first: at most this many
    // pixels (16 MB with four channels).
    ENG_IMAGE_MAX_WHOLE_DECODE_PIXELS = 2048 * 2048,
};

// 1 when w x h pixels of `channels` bytes each are within the limits.
inline char EngImageSizeIsSane(long long w, long long h, long long channels) {
    return w >= 1 && h >= 1 && w <= ENG_IMAGE_MAX_SIDE && h <= ENG_IMAGE_MAX_SIDE && channels >= 1 &&
           channels <= 4;
}

// 1 when a BMP or TGA file's bytes hold every pixel its header claims (a
// run-length TGA is walked packet by packet, without decoding) and when each
// chunk of a PNG file lies within the file. The decoders notice other
// missing data themselves.
char EngImageFileHoldsItsPixels(const unsigned char* bytes, size_t size);

// Takes a PNG's empty data chunks out of its bytes in place (they hold no
// picture data) and returns the new size; other files are left as they are.
size_t EngImagePngDropEmptyDataChunks(unsigned char* bytes, size_t size);

// A float colour channel 0..1 as a byte: c x 255 truncated, low 8 bits kept.
inline unsigned char EngImageFloatToByte(float c) {
    float v = c * 255.0f;
    if (!(v > -2147483648.0f && v < 2147483647.0f)) return 0;
    return (unsigned char)((int)v & 0xFF);
}
