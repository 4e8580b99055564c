// Number, line and field parsers.
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngString.h"

namespace {

// Converts s with atoi and clamps it into min..max; the shared body of the
// typed parsers.
template <typename T>
char ParseClamped(const char* func, const char* s, T* out, long min, long max, const char* no_out_text) {
    // The return value and the output are separate signals: 0 reports a problem, yet unless out is
    // null something is still stored. With a range of 0..255, "300" stores 255 and returns 0.
    if (!out) {
        DebugErrorAlt(func, "%s", no_out_text);
        return 0;
    }
    if (!s || !*s) {
        DebugErrorAlt(func, "No string.");
        *out = 0;
        return 0;
    }
    // atol stops at the first character that cannot continue a number, so "12px" gives 12. Text
    // with no leading number gives 0, which then goes through the range checks like a real value.
    long value = atol(s);
    // The comparison is made in long, before the cast to T, so 70000 meant for a 16-bit output is
    // caught here instead of wrapping to a small number.
    if (value < min) {
        DebugErrorAlt(func, "Value too low (%d < %d)", static_cast<int>(value), static_cast<int>(min));
        *out = static_cast<T>(min);
        return 0;
    }
    if (value > max) {
        DebugErrorAlt(func, "Value too high (%d > %d)", static_cast<int>(value), static_cast<int>(max));
        *out = static_cast<T>(max);
        return 0;
    }
    *out = static_cast<T>(value);
    return 1;
}

// The next piece of data up to the separator; the output is always
// terminated, a piece longer than the buffer is cut.
char NextPiece(const char* data, int* position, char separator, char* out, size_t n) {
    const char* start = data + *position;
    if (*start == 0) {
        out[0] = 0;
        return 0;
    }
    const char* end = strchr(start, separator);
    // With no separator left, the position moves by the length copied, so text too long for the
    // buffer continues on the next call.
    if (!end) {
        EngSafeStrcpy(out, start, n);
        *position += static_cast<int>(strlen(out));
        return 1;
    }
    // The position passes the whole piece and its separator, so a cut piece loses its tail: with n
    // = 4, "abcdef,g" gives "abc", then "g".
    size_t length = static_cast<size_t>(end - start);
    size_t copy = length < n ? length : n - 1;
    memcpy(out, start, copy);
    out[copy] = 0;
    *position += static_cast<int>(length) + 1;
    // 2 tells the caller that this separator was the last character of the data.
    return end[1] == 0 ? 2 : 1;
}

}  // namespace

char EngMiscGetIntFromString(const char* s, int* out, int min, int max) {
    return ParseClamped(__PRETTY_FUNCTION__, s, out, min, max, "No int_out.");
}

char EngMiscGetInt16FromString(const char* s, EngInt16* out, EngInt16 min, EngInt16 max) {
    return ParseClamped(__PRETTY_FUNCTION__, s, out, min, max, "No out_val.");
}

char EngMiscGetUInt16FromString(const char* s, EngUInt16* out, EngUInt16 min, EngUInt16 max) {
    return ParseClamped(__PRETTY_FUNCTION__, s, out, min, max, "No out_val.");
}

char EngMiscGetCharFromString(const char* s, char* out, char min, char max) {
    return ParseClamped(__PRETTY_FUNCTION__, s, out, min, max, "No out_val.");
}

char EngMiscGetUCharFromString(const char* s, unsigned char* out, unsigned char min, unsigned char max) {
    return ParseClamped(__PRETTY_FUNCTION__, s, out, min, max, "No out_val.");
}

// info->position carries the progress between calls. A '\r' before the '\n' stays in the line.
char EngMiscGetLineFromData(EngMiscGetLineFromDataInfo* info, char* out, size_t n) {
    if (!info || !info->data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    if (!out || n == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No line.");
        return 0;
    }
    return NextPiece(info->data, &info->position, '\n', out, n);
}

char EngMiscGetFieldFromData(EngMiscGetFieldFromDataInfo* info, char* out, size_t n) {
    // strchr finds the terminator when asked for 0, and the position would then step past the end
    // of the data.
    if (!info || !info->data || info->separator == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    if (!out || n == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No field.");
        return 0;
    }
    return NextPiece(info->data, &info->position, info->separator, out, n);
}
