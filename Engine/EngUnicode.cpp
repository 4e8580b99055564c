// EngUnicode: one text seen in 8-bit and in wide form.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"

// Holds one text given as narrow or wide characters and makes the other form in the constructor,
// so that the getters only choose a pointer. The caller's text is not copied and must outlive the
// object, while converted copies belong to the object and are freed by the destructor. The
// conversions use mbstowcs and wcstombs and so follow the C locale in force at that moment.
static const wchar_t kEmptyWide[1] = {0};

void EngUnicode::ClearFields() {
    owns_wide_ = 0;
    owns_ansi_ = 0;
    wide_copy_ = nullptr;
    ansi_copy_ = nullptr;
    no_conversion_ = 0;
    caller_wide_ = nullptr;
    caller_ansi_ = nullptr;
}

EngUnicode::EngUnicode(const char* text, char no_conversion) {
    ClearFields();
    caller_ansi_ = text;
    // Empty text gets no copy; the wide getter then falls back to kEmptyWide, or to null when raw
    // is set.
    if (!text || !text[0]) return;
    if (no_conversion) {
        no_conversion_ = 1;
        return;
    }
    size_t len = strlen(text);
    wide_copy_ = (wchar_t*)EngMalloc(len * 4 + 8, "EngUnicode", 0);
    if (!wide_copy_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (A2U)");
        return;
    }
    // The copy holds len * 4 + 8 bytes: enough wide characters for the text
    // and its terminator whatever the size of wchar_t.
    if (EngUnicodeConvertAnsiStrToUnicode(text, wide_copy_, (unsigned int)(len + 1))) {
        owns_wide_ = 1;
        return;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not convert string to unicode");
    // Freed and cleared at once, so that the getters never hand out a half-converted text and the
    // destructor has nothing left to free.
    EngFree(wide_copy_, 0, nullptr);
    wide_copy_ = nullptr;
}

EngUnicode::EngUnicode(const wchar_t* text, char flag) {
    ClearFields();
    caller_wide_ = text;
    if (flag) DebugErrorAlt(__PRETTY_FUNCTION__, "Should never be called with only flag set");
    if (!text || !text[0]) return;
    size_t len = wcslen(text);
    // For "abc" this takes 10 bytes and allows the conversion 9 of them, terminator included.
    ansi_copy_ = (char*)EngMalloc(len * 2 + 4, "EngUnicode", 0);
    if (!ansi_copy_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (U2A)");
        return;
    }
    if (EngUnicodeConvertUnicodeStrToAnsi(text, ansi_copy_, (unsigned int)(len * 2 + 3))) {
        owns_ansi_ = 1;
        return;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not convert string to ascii");
    EngFree(ansi_copy_, 0, nullptr);
    ansi_copy_ = nullptr;
}

EngUnicode::~EngUnicode() {
    if (owns_ansi_) EngFree(ansi_copy_, 0, nullptr);
    if (owns_wide_) EngFree(wide_copy_, 0, nullptr);
}

// The caller's own text wins over the copy. With raw set the result may be null and nothing is
// reported; otherwise a missing text becomes "".
const char* EngUnicode::GetAsciiString(char raw, char complain) {
    if (no_conversion_) {
        if (raw || caller_ansi_) return caller_ansi_;
        if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "No string (NCN)");
        return "";
    }
    if (caller_ansi_ && caller_ansi_[0]) return caller_ansi_;
    if (raw) return ansi_copy_;
    if (ansi_copy_) return ansi_copy_;
    if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
    return "";
}

const ENG_CHAR* EngUnicode::GetString(char raw, char complain) { return GetAsciiString(raw, complain); }

const wchar_t* EngUnicode::GetUnicodeString(char raw, char complain) {
    if (caller_wide_ && caller_wide_[0]) return caller_wide_;
    if (raw) return wide_copy_;
    if (wide_copy_) return wide_copy_;
    if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
    return kEmptyWide;
}

char EngUnicodeConvertAnsiStrToUnicode(const char* src, wchar_t* dst, unsigned int n) {
    if (!src || !dst || n == 0) return 0;
    size_t r = mbstowcs(dst, src, n);
    // mbstowcs writes no terminator when the text fills all n places, so the last one is always
    // set. A text cut short this way still returns 1; only an invalid sequence gives 0.
    dst[n - 1] = 0;
    return r == (size_t)-1 ? 0 : 1;
}

char EngUnicodeConvertUnicodeStrToAnsi(const wchar_t* src, char* dst, unsigned int n) {
    if (!src || !dst || n == 0) return 0;
    size_t r = wcstombs(dst, src, n);
    dst[n - 1] = 0;
    return r == (size_t)-1 ? 0 : 1;
}
