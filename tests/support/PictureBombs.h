// Picture files whose headers claim far more than the file holds: the
// "bombs" a loader must refuse before it allocates for the claimed size.
// Header only; shared by the loader tests and the refusal benchmark.
#pragma once
#include <cstdint>
#include <string>

namespace vtest {

inline void PutLe(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 54-byte BMP header of a w x h 24-bit picture, without pixels.
inline std::string BmpBomb(int w, int h) {
    std::string s(54, '\0');
    s[0] = 'B';
    s[1] = 'M';
    PutLe(s, 2, 54, 4);
    PutLe(s, 10, 54, 4);
    PutLe(s, 14, 40, 4);
    PutLe(s, 18, static_cast<uint32_t>(w), 4);
    PutLe(s, 22, static_cast<uint32_t>(h), 4);
    PutLe(s, 26, 1, 2);
    PutLe(s, 28, 24, 2);
    return s;
}

// An 18-byte header of a run-length TGA of w x h 32-bit pixels, followed by
// `packets` run packets of 128 pixels of one colour (none: a bomb).
inline std::string RleTga(int w, int h, int packets = 0) {
    std::string s(18, '\0');
    s[2] = 10;
    PutLe(s, 12, static_cast<uint32_t>(w), 2);
    PutLe(s, 14, static_cast<uint32_t>(h), 2);
    s[16] = 32;
    s[17] = 8;
    for (int i = 0; i < packets; i++) s += std::string("\xFF\x40\x80\xC0\xFF", 5);
    return s;
}

// The JPEG with the sides in its frame header replaced by w x h.
inline std::string ForgeJpegSize(std::string jpeg, int w, int h) {
    for (size_t i = 2; i + 9 < jpeg.size(); i++) {
        const unsigned char m = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC1 || m == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(h >> 8);
            jpeg[i + 6] = static_cast<char>(h & 0xFF);
            jpeg[i + 7] = static_cast<char>(w >> 8);
            jpeg[i + 8] = static_cast<char>(w & 0xFF);
            break;
        }
    }
    return jpeg;
}

}  // namespace vtest
