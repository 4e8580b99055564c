// Looks for logged messages in the debug log's ring, for the tests of the
// data services.
#pragma once
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"

namespace datatest {

// True when a stored message contains text.
inline bool Logged(const std::string& text) {
    for (int i = 0; i < DebugGetNumMessages(); i++) {
        const DebugMsg* m = DebugGetMessage(i);
        if (m && strstr(m->text, text.c_str())) return true;
    }
    return false;
}

inline std::string Hex(const void* data, size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; i++) {
        out += kDigits[p[i] >> 4];
        out += kDigits[p[i] & 15];
    }
    return out;
}

inline std::string Unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

}  // namespace datatest
