// Strings, memory and wide text: bounded copies that always terminate,
// allocation with logged failures, case-insensitive search and comparison, a
// heap string of fixed maximum length and a text seen in 8-bit and wide form.
#pragma once
#include <cstddef>
#include <cwchar>

#include "Engine/EngTypes.h"

// Memory. Failures are logged under caller when one is given.
void* EngMalloc(size_t size, const char* caller, char zero);
void* EngRealloc(void* old, size_t size, const char* caller);
void EngFree(void* p, char log_null, const char* caller);

// Copies at most n - 1 characters and always terminates (when n > 0).
ENG_CHAR* EngSafeStrcpy(ENG_CHAR* dst, const ENG_CHAR* src, size_t n);

ENG_CHAR* ENG_STRISTR(ENG_CHAR* s, const ENG_CHAR* needle);
const char* EngMiscStrIStr(const char* s, const char* needle);
int EngAnsiStrnicmp(const char* a, const char* b, size_t n);

char* EngGetFourCharIDAsString(unsigned int id);
char* EngMiscGetStringFromInt32(int v);
char EngMiscRemoveAnyCarriageReturnsFromEndOfString(char* s);
char EngMiscIsFilenamePicture(const char* name);
char EngMiscIsEmailAddressValid(const char* address, int max_len);
char* EngMiscShowBinary(EngUInt32 value, int bits, char* out);

extern char eng_four_char_id_str[5];
extern char em_int_32_str[16];

// A heap string of fixed maximum length (terminator included).
class EngMemAnsiString {
public:
    EngMemAnsiString(int max_len, const char* name);
    ~EngMemAnsiString();
    EngMemAnsiString(const EngMemAnsiString&) = delete;
    EngMemAnsiString& operator=(const EngMemAnsiString&) = delete;

    void Alloc(int max_len, const char* name);
    void Free();
    char* Get();
    void Set(const char* s);
    int Length();
    void Clear();
    char SetChar(int i, char c, char inside_text);
    char GetChar(int i, char inside_text);
    char& operator[](int i);
    int GetMaxLength() const { return max_len_; }

private:
    char* buffer_;
    int max_len_;
};

// One text in 8-bit and wide form. The caller's text is never copied and
// must outlive the object.
class EngUnicode {
public:
    EngUnicode(const char* text, char no_conversion);
    EngUnicode(const wchar_t* text, char flag);
    ~EngUnicode();
    EngUnicode(const EngUnicode&) = delete;
    EngUnicode& operator=(const EngUnicode&) = delete;

    const char* GetAsciiString(char raw, char complain);
    const ENG_CHAR* GetString(char raw, char complain);
    const wchar_t* GetUnicodeString(char raw, char complain);

private:
    void ClearFields();

    char owns_wide_;
    char owns_ansi_;
    wchar_t* wide_copy_;
    char* ansi_copy_;
    char no_conversion_;
    const wchar_t* caller_wide_;
    const char* caller_ansi_;
};

char EngUnicodeConvertAnsiStrToUnicode(const char* src, wchar_t* dst, unsigned int n);
char EngUnicodeConvertUnicodeStrToAnsi(const wchar_t* src, char* dst, unsigned int n);
