/*
 * Converts between Latin-1 and UTF-8 one character at a time, and tests text for UTF-8 by its byte
 * patterns.
 */
#include "Engine/Platform/EngText_LNX.h"

std::string EngLatin1ToUtf8_LNX(const char* latin1) {
    std::string out;
    if (!latin1) return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(latin1); *p; ++p) {
        if (*p < 0x80) {
            out += static_cast<char>(*p);
        } else {
            // Codes 0x80 to 0xFF take two bytes: 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (*p >> 6));
            out += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

std::string EngUtf8ToLatin1_LNX(const char* utf8) {
    std::string out;
    if (!utf8) return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        unsigned c = *p;
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0) {  // a stray continuation or invalid byte
            ++p;
            continue;
        }
        // Keeps the lead byte's payload bits: mask 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        unsigned code = extra == 0 ? c : c & (0x3F >> extra);
        int i = 1;
        for (; i <= extra; ++i) {
            // The closing zero fails this test too, so a sequence cut by the text's end is not
            // read past it.
            if ((p[i] & 0xC0) != 0x80) break;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (i <= extra) {  // cut sequence: skip what was read
            // The byte that broke the sequence is not skipped; it is read next as a possible lead.
            p += i;
            continue;
        }
        p += extra + 1;
        if (code <= 0xFF) out += static_cast<char>(code);
    }
    return out;
}

bool EngIsUtf8_LNX(const char* text) {
    if (!text) return false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        const unsigned c = *p;
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0) return false;
        // A closing zero inside a sequence also ends here, as false.
        for (int i = 1; i <= extra; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += extra + 1;
    }
    return true;
}
