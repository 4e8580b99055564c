// EngMemAnsiString: a heap string of fixed maximum length.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"

// Handed out by operator[] for a bad index, so a write through it changes no
// string.
static char eng_mem_ascii_string_ret_char;

// Both members must be cleared before Alloc, which begins by calling Free and would otherwise
// release a garbage pointer. A failed Alloc leaves no buffer, a state the other methods test for.
EngMemAnsiString::EngMemAnsiString(int max_len, const char* name) : buffer_(nullptr), max_len_(0) {
    Alloc(max_len, name);
}

EngMemAnsiString::~EngMemAnsiString() { Free(); }

// The old text is gone even when the new length is refused. The length counts bytes including the
// terminator, so 16 leaves room for 15 characters.
void EngMemAnsiString::Alloc(int max_len, const char* name) {
    Free();
    if (max_len <= 0) {
        if (name) DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid max length (%s)", name);
        else DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid max length");
        return;
    }
    buffer_ = (char*)EngMalloc((size_t)max_len, name, 0);
    if (!buffer_) {
        if (name) DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (%s)", name);
        else DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return;
    }
    // Set only once the buffer exists, so a positive max_len_ implies a buffer.
    max_len_ = max_len;
}

void EngMemAnsiString::Free() {
    if (buffer_) EngFree(buffer_, 0, nullptr);
    // Clearing the pointer makes a second Free harmless, as when the destructor follows an
    // explicit call.
    buffer_ = nullptr;
    max_len_ = 0;
}

char* EngMemAnsiString::Get() {
    DebugAssertAlt(buffer_ != nullptr, __PRETTY_FUNCTION__, "No string");
    DebugAssertAlt(max_len_ >= 1, __PRETTY_FUNCTION__, "Bad max length");
    return buffer_;
}

void EngMemAnsiString::Set(const char* s) {
    if (!buffer_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
        return;
    }
    if (!s || !s[0]) buffer_[0] = 0;
    else EngSafeStrcpy(buffer_, s, (size_t)max_len_);
}

int EngMemAnsiString::Length() {
    if (!buffer_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
        return 0;
    }
    // The bound matters because SetChar can overwrite the terminator; the count then stops at the
    // buffer's end.
    return (int)strnlen(buffer_, (size_t)max_len_);
}

void EngMemAnsiString::Clear() {
    if (!buffer_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
        return;
    }
    buffer_[0] = 0;
}

char EngMemAnsiString::SetChar(int i, char c, char inside_text) {
    if (!buffer_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
        return 0;
    }
    if (i < 0 || i >= max_len_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad char num %d (%d)", i, max_len_);
        return 0;
    }
    // With this flag the index must fall within the current text, not just the buffer. For "abc"
    // in 16 bytes, index 5 gives -1 with the flag; without it the byte is stored, but Length still
    // says 3.
    if (inside_text) {
        int len = Length();
        if (i >= len) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Char num not in string %d (%d)", i, len);
            return -1;
        }
    }
    buffer_[i] = c;
    return 1;
}

// Failures return -1 because 0 is an ordinary result here, such as the terminator.
char EngMemAnsiString::GetChar(int i, char inside_text) {
    if (!buffer_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
        return -1;
    }
    if (i < 0 || i >= max_len_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad char num %d (%d)", i, max_len_);
        return -1;
    }
    if (inside_text) {
        int len = Length();
        if (i >= len) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Char num not in string %d (%d)", i, len);
            return -1;
        }
    }
    return buffer_[i];
}

char& EngMemAnsiString::operator[](int i) {
    if (!buffer_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string");
    } else if (i < 0 || i >= max_len_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad char num %d (%d)", i, max_len_);
    } else {
        return buffer_[i];
    }
    // Reset on each bad access, so that a stray write through an earlier reference is not read
    // back as text. The byte is shared by all strings.
    eng_mem_ascii_string_ret_char = 0;
    return eng_mem_ascii_string_ret_char;
}
