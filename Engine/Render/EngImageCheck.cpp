// Whether a BMP or TGA file holds the pixel data its header claims, and
// whether a PNG file's chunks fit in it. The
// image library fills missing rows with black without a word, and decodes a
// tiny file with a forged size for seconds into a gigabyte; both are refused
// here from the header and the file's length alone. A PNG's empty data
// chunks, legal but handled badly by the library when one comes first, are
// taken out before it decodes.
#include "Engine/Render/EngImageLimits.h"

#include <cstdint>
#include <cstring>

namespace {

unsigned U16(const unsigned char* p) { return p[0] | (unsigned)p[1] << 8; }
uint32_t U32(const unsigned char* p) { return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

uint32_t ImageCheckU32Be(const unsigned char* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

// Every chunk up to the end chunk lies within the file: the image library
// would otherwise reserve a chunk's claimed length (up to 2 GB) before it
// notices the bytes are not there.
char PngChunksFit(const unsigned char* b, size_t n) {
    for (uint64_t at = 8; at + 8 <= n;) {
        const uint64_t length = ImageCheckU32Be(b + at);
        if (at + 12 + length > n) return 0;
        if (b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D') break;
        at += 12 + length;
    }
    return 1;
}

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

bool IsPng(const unsigned char* b, size_t n) { return n >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G'; }

}  // namespace

size_t EngImagePngDropEmptyDataChunks(unsigned char* bytes, size_t size) {
    if (!bytes || !IsPng(bytes, size)) return size;
    for (size_t at = 8; at + 12 <= size;) {
        const uint64_t length = ImageCheckU32Be(bytes + at);
        const unsigned char* type = bytes + at + 4;
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') break;
        if (length == 0 && type[0] == 'I' && type[1] == 'D' && type[2] == 'A' && type[3] == 'T') {
            std::memmove(bytes + at, bytes + at + 12, size - at - 12);
            size -= 12;
            continue;
        }
        if (at + 12 + length > size) break;
        at += 12 + length;
    }
    return size;
}

char EngImageFileHoldsItsPixels(const unsigned char* bytes, size_t size) {
    if (!bytes) return 0;
    if (IsPng(bytes, size)) return PngChunksFit(bytes, size);
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return BmpHoldsItsPixels(bytes, size);
    return TgaHoldsItsPixels(bytes, size);
}
