// Whether a BMP or TGA file holds the pixel data its header claims. The
// image library fills missing rows with black without a word, and decodes a
// tiny file with a forged size for seconds into a gigabyte; both are refused
// here from the header and the file's length alone.
#include "Engine/Render/EngImageLimits.h"

#include <cstdint>

namespace {

unsigned U16(const unsigned char* p) { return p[0] | (unsigned)p[1] << 8; }
uint32_t U32(const unsigned char* p) { return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

char BmpHoldsItsPixels(const unsigned char* b, size_t n) {
    if (n < 26) return 0;
    const uint64_t offset = U32(b + 10);
    const uint64_t header = U32(b + 14);
    int64_t w, h;
    unsigned bpp;
    if (header == 12) {
        w = U16(b + 18);
        h = U16(b + 20);
        bpp = U16(b + 24);
    } else {
        if (n < 34) return 0;
        w = (int32_t)U32(b + 18);
        h = (int32_t)U32(b + 22);
        bpp = U16(b + 28);
        const uint32_t compression = U32(b + 30);
        if (compression == 1 || compression == 2) return 1;  // run-length BMP: the library refuses it
    }
    if (h < 0) h = -h;
    if (w <= 0 || h <= 0 || bpp == 0 || bpp > 32) return 1;  // the library refuses these itself
    const uint64_t stride = (((uint64_t)w * bpp + 31) / 32) * 4;
    const uint64_t start = offset > 14 + header ? offset : 14 + header;
    return start + stride * (uint64_t)h <= n;
}

char TgaHoldsItsPixels(const unsigned char* b, size_t n) {
    if (n < 18) return 0;
    const unsigned id_length = b[0], map_type = b[1], type = b[2];
    const unsigned map_length = U16(b + 5), map_bits = b[7];
    const uint64_t w = U16(b + 12), h = U16(b + 14);
    const unsigned bits = b[16];
    const bool rle = type == 9 || type == 10 || type == 11;
    if (!rle && type != 1 && type != 2 && type != 3) return 1;  // not a kind the library reads
    const uint64_t pixel_bytes = (bits + 7) / 8;
    if (pixel_bytes == 0 || w == 0 || h == 0) return 1;
    uint64_t at = 18 + id_length + (map_type ? (uint64_t)map_length * ((map_bits + 7) / 8) : 0);
    const uint64_t pixels = w * h;
    if (!rle) return at + pixels * pixel_bytes <= n;
    // Every packet takes at least one byte of the file, so the walk ends
    // within the file's length.
    for (uint64_t done = 0; done < pixels;) {
        if (at >= n) return 0;
        const unsigned head = b[at++];
        const uint64_t count = (head & 0x7F) + 1;
        at += head & 0x80 ? pixel_bytes : count * pixel_bytes;
        done += count;
    }
    return at <= n;
}

}  // namespace

char EngImageFileHoldsItsPixels(const unsigned char* bytes, size_t size) {
    if (!bytes) return 0;
    if (size >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return 1;
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return BmpHoldsItsPixels(bytes, size);
    return TgaHoldsItsPixels(bytes, size);
}
