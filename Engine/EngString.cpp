// String, memory and four-character-code helpers.
#include "Engine/EngString.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"

char eng_four_char_id_str[5] = "XXXX";
char em_int_32_str[16];

// Zero size and exhausted memory both give null, so callers have one result to test. The block
// comes from malloc and is given back through EngFree.
void* EngMalloc(size_t size, const char* caller, char zero) {
    if (size == 0) {
        if (caller) DebugError(caller, "EngMalloc: Zero size");
        else DebugErrorAlt(__PRETTY_FUNCTION__, "Zero size");
        return nullptr;
    }
    void* p = malloc(size);
    if (!p) {
        if (caller) DebugError(caller, "EngMalloc: No memory");
        else DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return nullptr;
    }
    if (zero) memset(p, 0, size);
    return p;
}

// Stricter than realloc: a null old pointer or a zero size is refused and logged. On any null
// result the old block is untouched and still belongs to the caller, so keep the old pointer until
// the result is checked.
void* EngRealloc(void* old, size_t size, const char* caller) {
    const char* problem = nullptr;
    void* p = nullptr;
    if (size == 0) problem = "Zero size";
    else if (!old) problem = "No old memory pointer";
    else if (!(p = realloc(old, size))) problem = "No memory";
    if (problem) {
        if (caller) DebugError(caller, "EngRealloc: %s", problem);
        else DebugErrorAlt(__PRETTY_FUNCTION__, "%s", problem);
    }
    return p;
}

void EngFree(void* p, char log_null, const char* caller) {
    if (p) {
        free(p);
        return;
    }
    if (!log_null) return;
    if (caller) DebugError(caller, "EngFree: Zero size");
    else DebugErrorAlt(__PRETTY_FUNCTION__, "Zero size");
}

ENG_CHAR* EngSafeStrcpy(ENG_CHAR* dst, const ENG_CHAR* src, size_t n) {
    if (!dst) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
        return nullptr;
    }
    if (n == 0) return dst;
    // An empty or null source writes the terminator alone; the other bytes of dst keep what they
    // held.
    if (!src || !src[0]) {
        dst[0] = 0;
        return dst;
    }
    // Like strncpy: the rest of the n bytes are zero-filled.
    size_t len = strnlen(src, n);
    // With n = 4 and "abcdef", len is 4, "abcd" is copied and the last byte is then overwritten,
    // leaving "abc". With "ab", the two bytes after it are zeroed.
    memcpy(dst, src, len);
    memset(dst + len, 0, n - len);
    dst[n - 1] = 0;
    return dst;
}

ENG_CHAR* ENG_STRISTR(ENG_CHAR* s, const ENG_CHAR* needle) {
    if (s && !s[0]) return nullptr;
    if (!s || !needle || !needle[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return nullptr;
    }
    size_t len_s = strlen(s);
    size_t len_n = strlen(needle);
    // Needed before the loop: the lengths are unsigned, so len_s - len_n would wrap to a huge
    // bound for a longer needle.
    if (len_n > len_s) return nullptr;
    for (size_t i = 0; i <= len_s - len_n; i++) {
        if (strncasecmp(s + i, needle, len_n) == 0) return s + i;
    }
    return nullptr;
}

// Both pointers must be non-null, as they are read unchecked. Unlike ENG_STRISTR, an empty needle
// gives null without a log entry.
const char* EngMiscStrIStr(const char* s, const char* needle) {
    if (!needle[0]) return nullptr;
    for (; *s; s++) {
        size_t i = 0;
        while (needle[i] && s[i] &&
               toupper((unsigned char)s[i]) == toupper((unsigned char)needle[i]))
            i++;
        if (!needle[i]) return s;
    }
    return nullptr;
}

int EngAnsiStrnicmp(const char* a, const char* b, size_t n) {
    if (!a || !b) return -1;
    for (size_t i = 0; i < n; i++) {
        // Signed comparison orders bytes from 0x80 up before all ASCII characters, and only A to Z
        // are folded, whatever the locale.
        signed char ca = (signed char)a[i];
        signed char cb = (signed char)b[i];
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

// The highest byte comes first: 0x41424344 gives "ABCD". The result is one shared buffer,
// overwritten by the next call.
char* EngGetFourCharIDAsString(unsigned int id) {
    for (int i = 0; i < 4; i++) eng_four_char_id_str[i] = (char)((id >> (24 - 8 * i)) & 0xff);
    eng_four_char_id_str[4] = 0;
    return eng_four_char_id_str;
}

// The longest value, -2147483648, takes 12 bytes with its terminator, so the 16 suffice. The next
// call overwrites the text.
char* EngMiscGetStringFromInt32(int v) {
    snprintf(em_int_32_str, sizeof(em_int_32_str), "%d", v);
    return em_int_32_str;
}

// Strips carriage returns and line feeds in any mix, so "ab\r\n" becomes "ab". The answer is 1 for
// any non-empty text, even if nothing was removed.
char EngMiscRemoveAnyCarriageReturnsFromEndOfString(char* s) {
    if (!s || !s[0]) return 0;
    for (size_t i = strlen(s); i > 0 && (s[i - 1] == 13 || s[i - 1] == 10); i--) s[i - 1] = 0;
    return 1;
}

char EngMiscIsFilenamePicture(const char* name) {
    if (!name || strlen(name) < 4) return 0;
    // The last dot decides: "a.b.jpg" is a picture, "a.jpg.txt" is not. A bare ".jpg" is refused
    // because nothing precedes the dot.
    const char* dot = strrchr(name, '.');
    if (!dot || dot == name || strlen(dot + 1) < 3) return 0;
    static const char* const kExtensions[] = {"jpg", "jpeg", "tga", "bmp"};
    for (const char* ext : kExtensions) {
        if (strcasecmp(dot + 1, ext) == 0) return 1;
    }
    return 0;
}

char EngMiscIsEmailAddressValid(const char* address, int max_len) {
    if (!address) return 0;
    size_t len = strlen(address);
    if (len < 3) return 0;
    // The length must stay below max_len, which leaves room for a terminator; a max_len of 0 or
    // less sets no limit.
    if (max_len >= 1 && len >= (size_t)max_len) return 0;
    for (size_t i = 0; i < len; i++) {
        // As signed values, bytes from 0x80 up are negative, so this refuses them along with
        // spaces and control characters.
        if ((signed char)address[i] <= 32) return 0;
    }
    const char* at = strchr(address, '@');
    if (!at || strchr(at + 1, '@')) return 0;
    if (!strchr(at + 1, '.')) return 0;
    if (at == address || !at[1]) return 0;
    return 1;
}

char* EngMiscShowBinary(EngUInt32 value, int bits, char* out) {
    (void)value;
    (void)bits;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported on unix systems yet");
    if (out) memcpy(out, "Not Supported", 14);
    return out;
}
