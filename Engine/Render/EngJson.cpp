// JSON helpers of the picture files: whole-file reading and writing in the
// files' layout, and member access by name with every library exception
// turned into a logged failure.
#include "Engine/Render/EngJson.h"

#include <cmath>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"

namespace {

// A picture description is small; anything larger is refused unread.
const long kMaxFileSize = 16L * 1024 * 1024;

// Only the shape of each sequence is checked: a lead byte announces 0 to 3 continuation bytes, and
// each of these must begin with the bits 10. The whole text passes or fails together, and the file
// reader recodes a text that fails as Latin-1 from its first byte to its last.
bool ValidUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the number of bytes that follow: 110 one, 1110 two,
        // 11110 three. 0xC3 shifted right by 5 is 6, so one more byte is expected; a lone
        // continuation byte such as 0xA9 matches nothing and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) return false;
        // The bound is tested before the byte is read, so a sequence cut off by the end of the
        // text counts as invalid instead of being read past the end.
        for (int k = 1; k <= extra; ++k)
            if (i + k >= n || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += 1 + extra;
    }
    return true;
}

// The value of a member that must be a number (a boolean is not one).
double Number(const json::Object& v) {
    // The exception carries the same kind of text as the library's own, and the catch blocks of
    // the callers log both alike. Without this test a boolean would be converted to 0 or 1 by
    // get<double>().
    if (!v.is_number()) throw std::runtime_error(std::string("type must be number, but is ") + v.type_name());
    return v.get<double>();
}

// One destination of a group read or write.
struct Slot {
    // The kind is the only record of what p points to. Store and Load cast by it, so a new kind
    // needs a case in both of them and a KindOf specialisation.
    enum Kind { CHAR, INT, FLOAT, DOUBLE } kind;
    void* p;
};

// The general template has no body: a pointer to a type without a specialisation below fails to
// build instead of being stored through the wrong cast.
template <typename T>
Slot::Kind KindOf();
template <>
Slot::Kind KindOf<char>() { return Slot::CHAR; }
template <>
Slot::Kind KindOf<int>() { return Slot::INT; }
template <>
Slot::Kind KindOf<float>() { return Slot::FLOAT; }
template <>
Slot::Kind KindOf<double>() { return Slot::DOUBLE; }

// The pointer's own type picks the kind, so a call can list char, int, float and double targets in
// one group. A null pointer is allowed and keeps its place in the list.
template <typename T>
Slot S(T* p) {
    return Slot{KindOf<T>(), p};
}

// A null slot swallows its value, which lets a caller skip an element of an array. Values are
// narrowed by the EngJsonNumberTo functions, so out-of-range numbers are clamped or cut there and
// not by a bare cast.
void Store(const Slot& s, double v) {
    if (!s.p) return;
    switch (s.kind) {
    case Slot::CHAR: *static_cast<char*>(s.p) = EngJsonNumberToChar(v); break;
    case Slot::INT: *static_cast<int*>(s.p) = EngJsonNumberToInt(v); break;
    case Slot::FLOAT: *static_cast<float*>(s.p) = EngJsonNumberToFloat(v); break;
    case Slot::DOUBLE: *static_cast<double*>(s.p) = v; break;
    }
}

// Unlike Store this does not test for null, so the caller has to; AddGroup does it before each
// call. Every char, int and float value fits a double exactly, so nothing is lost on the way out.
double Load(const Slot& s) {
    switch (s.kind) {
    case Slot::CHAR: return *static_cast<char*>(s.p);
    case Slot::INT: return *static_cast<int*>(s.p);
    case Slot::FLOAT: return *static_cast<float*>(s.p);
    default: return *static_cast<double*>(s.p);
    }
}

// Reads an array member into the slots in order (Data model of the files).
char ReadGroup(const json::Object& object, const char* name, const char* caller, const std::vector<Slot>& slots) {
    // Both a missing member and an object of the wrong type make at() throw, so these cases end in
    // the same catch block as a wrong element type.
    try {
        const json::Object& a = object.at(name);
        if (!a.is_array()) throw std::runtime_error(std::string("type must be array, but is ") + a.type_name());
        // Slots are filled one by one, so when the third element is not a number the first two
        // slots have already changed although the result is 0. An array shorter than the list is
        // accepted, and the slots left over keep the values the caller put there.
        for (size_t i = 0; i < a.size() && i < slots.size(); ++i) Store(slots[i], Number(a[i]));
        // Tested after the loop: an array with too many elements is reported as a failure, yet the
        // slots already hold its first elements.
        if (a.size() > slots.size()) {
            DebugErrorAlt(caller, "Error during parse.");
            return 0;
        }
        return 1;
    } catch (const std::exception& e) {
        DebugErrorAlt(caller, "json::Exception <%s>", e.what());
        return 0;
    }
}

// Null slots are left out and not written as placeholders. The pointers a, b, null, d give an
// array of three in which d is the third element, while ReadGroup matches by position; null
// pointers therefore belong at the end of the list if the array is to be read back with the same
// list.
char AddGroup(json::Object& object, const char* name, const char* caller, const std::vector<Slot>& slots) {
    if (!name || !name[0]) {
        DebugErrorAlt(caller, "No name");
        return 0;
    }
    try {
        // The array is made explicitly because a default-constructed value is null: a list of null
        // pointers only must still be written as [] for ReadGroup to accept it.
        json::Array a = json::Array::array();
        for (const Slot& s : slots)
            if (s.p) a.push_back(Load(s));
        // A member that already has this name gets the new value and keeps its place in the order;
        // otherwise the member is added at the end.
        object[name] = std::move(a);
        return 1;
    } catch (const std::exception& e) {
        DebugErrorAlt(caller, "json::Exception <%s>", e.what());
        return 0;
    }
}

// Shared by all single-number getters. log_always reports every failure with the library's text;
// without it, log decides whether a failure is reported, then together with the member's name.
// Invalid parameters are reported whatever the two flags say.
char ReadNumber(const json::Object& object, const char* name, const char* caller, Slot out, char log_always,
                char log) {
    if (!name || !name[0] || !out.p) {
        DebugErrorAlt(caller, "Invalid parameters");
        return 0;
    }
    try {
        // Number runs before Store, so a missing member or a wrong type throws while the target is
        // still untouched. What the caller finds after a failure is what it held before.
        Store(out, Number(object.at(name)));
        return 1;
    } catch (const std::exception& e) {
        if (log_always)
            DebugErrorAlt(caller, "json::Exception <%s>", e.what());
        else if (log)
            DebugErrorAlt(caller, "Exception <%s> for element <%s>", e.what(), name);
        return 0;
    }
}

// --- writing in the files' layout

std::string FormatNumber(double v) {
    char g[64];
    std::snprintf(g, sizeof(g), "%g", v);
    // The length of the short form is used as the precision of the second pass. 0.1f widened to
    // double is 0.10000000149; %g gives "0.1", three characters, and %.3g prints 0.1 again without
    // the float's noise. 1234567 becomes "1.23457e+06" in the short form, so 20 digits are used
    // and 1234567 comes out whole.
    int digits = std::strchr(g, 'e') ? 20 : static_cast<int>(std::strlen(g));
    char out[80];  // room for the longest "%.*g" the digits above allow
    std::snprintf(out, sizeof(out), "%.*g", digits, v);
    return out;
}

// Works on single bytes. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so none
// can be mistaken for a quote or backslash, and they are copied as they are.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c; break;
        }
    }
    return out + "\"";
}

// Appends to out and calls itself for each child with one more level. The opening bracket is
// written where the cursor stands, after the name or the indent the caller has already put there,
// so only children and the closing bracket are indented here.
void WriteValue(const json::Object& v, int level, std::string& out) {
    const std::string inner(static_cast<size_t>(level + 1), '\t');
    if (v.is_object() || v.is_array()) {
        bool obj = v.is_object();
        // Empty containers stay on one line and need no closing indent.
        if (v.empty()) {
            out += obj ? "{}" : "[]";
            return;
        }
        out += obj ? "{\n" : "[\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            out += inner;
            // The name is asked for only when the container is an object, since key() throws on an
            // array's iterator.
            if (obj) out += Quote(it.key()) + " : ";
            WriteValue(it.value(), level + 1, out);
            // The index runs beside the iterator only to leave out the comma after the last child,
            // which JSON does not allow.
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(level), '\t') + (obj ? "}" : "]");
    } else if (v.is_string()) {
        out += Quote(v.get<std::string>());
    } else if (v.is_number()) {
        // Integers take the same way through double as fractions, so a whole number is printed
        // without a decimal point: 3 and 3.0 both give 3.
        out += FormatNumber(v.get<double>());
    } else if (v.is_boolean()) {
        out += v.get<bool>() ? "true" : "false";
    } else {
        out += "null";
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Texts and numbers

std::string EngJsonLatin1ToUtf8(const std::string& text) {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // A Latin-1 byte equals its code point, so two bytes are enough for everything from
            // 0x80 up. 0xE9 becomes 0xC3 (0xC0 with the top two bits, 3) and 0xA9 (0x80 with the
            // low six bits, 0x29).
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string EngJsonUtf8ToLatin1(const std::string& text) {
    std::string out;
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A byte that cannot start a sequence counts as a character of its own and passes through
        // unchanged, where ValidUtf8 would refuse it.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        // The mask strips the length bits from the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For 0xC3 0xA9 it leaves 3, and 3 shifted by 6 with 0x29 added gives
        // 0xE9 back. The sequence 0xE2 0x82 0xAC gives 0x20AC, which is above 0xFF and is left
        // out.
        unsigned int cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp <= 0xFF) out += static_cast<char>(cp);
        i += 1 + extra;
    }
    return out;
}

// A number beyond the float range would load as infinity and be written back
// as "inf", which no reader takes: it is clamped to the largest float instead.
float EngJsonNumberToFloat(double value) {
    // NaN fails both comparisons and passes through the cast below as NaN.
    if (value > FLT_MAX || value < -FLT_MAX) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Number %g beyond the float range clamped", value);
        return value > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(value);
}

// Goes through the clamping integer conversion first, so a huge number is brought into int range
// before its low bits are taken. 300.7 becomes 300 and then 44. Both -1 and 255 give the byte
// 0xFF.
char EngJsonNumberToChar(double value) { return static_cast<char>(EngJsonNumberToInt(value) & 0xFF); }

// Casting a double that int cannot hold is undefined in C++, so NaN and both ends of the range are
// settled before the cast.
int EngJsonNumberToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int constant.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// Files

char EngJsonReadObjectFromFile(json::Object* object, const char* path) {
    if (!object || !path || !path[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    if (!EngFileExists(path)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist <%s>", path);
        return 0;
    }
    std::string text;
    std::FILE* f = std::fopen(path, "rb");
    if (f) {
        char buf[4096];
        size_t got;
        // The size is tested on every turn, so reading stops soon after the limit and a huge file
        // is never held whole. The text can pass the limit by less than one buffer, which the
        // check after the loop uses to tell a file that is too large from one of exactly the
        // limit.
        while ((got = std::fread(buf, 1, sizeof(buf), f)) > 0 && text.size() <= size_t(kMaxFileSize))
            text.append(buf, got);
        std::fclose(f);
    }
    if (!f || text.size() > size_t(kMaxFileSize)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "json::Exception <%s> in <%s>", f ? "File too large" : "Cannot read file",
                      path);
        return 0;
    }
    // Files written by older tools hold Latin-1 bytes: carry them into UTF-8.
    if (!ValidUtf8(text)) text = EngJsonLatin1ToUtf8(text);

    // One set of names for each object that is open at this point of the parse, the innermost
    // last. Arrays add no set, so the objects inside an array each start with an empty one, and
    // equal names in different objects do not clash.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    // The library accepts a repeated name without complaint, so the names are watched while it
    // parses. Only the first repeat is kept for the message, and returning true keeps every
    // element in the document.
    auto check_keys = [&](int, json::Object::parse_event_t event, json::Object& parsed) {
        if (event == json::Object::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == json::Object::parse_event_t::object_end) {
            if (!keys.empty()) keys.pop_back();
        } else if (event == json::Object::parse_event_t::key && !keys.empty()) {
            const std::string& k = parsed.get_ref<const std::string&>();
            if (!keys.back().insert(k).second && duplicate.empty()) duplicate = k;
        }
        return true;
    };
    try {
        // Parsed into a local value and moved to the caller at the very end, so the caller's
        // object is unchanged after a syntax error, a repeated name or a top level that is not an
        // object.
        json::Object parsed = json::Object::parse(text, check_keys);
        if (!duplicate.empty()) {
            std::string msg = "Member \"" + EngJsonUtf8ToLatin1(duplicate) + "\" given twice in one object";
            DebugErrorAlt(__PRETTY_FUNCTION__, "json::Exception <%s> in <%s>", msg.c_str(), path);
            return 0;
        }
        if (!parsed.is_object()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "json::Exception <%s> in <%s>", "Top level is not an object", path);
            return 0;
        }
        *object = std::move(parsed);
        return 1;
    } catch (const std::exception& e) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "json::Exception <%s> in <%s>", e.what(), path);
        return 0;
    }
}

std::string EngJsonWriteObjectToString(const json::Object& object) {
    std::string out;
    WriteValue(object, 0, out);
    return out;
}

char EngJsonWriteObjectToFile(const json::Object& object, const char* path) {
    if (!path || !path[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    std::string text;
    // The text is built completely before a file is opened, so an exception while formatting
    // leaves the disk untouched.
    try {
        text = EngJsonWriteObjectToString(object);
    } catch (const std::exception& e) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "json::Exception <%s>", e.what());
        return 0;
    }
    // Written beside the file and renamed over it, so a failed write leaves
    // the old file as it was.
    std::string tmp = std::string(path) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The calls stand to the left of && so that they run even when an earlier step has failed: the
    // stream is closed in every case. The result of the close counts too, since buffered bytes may
    // be written only then.
    if (f) ok = EngFileSyncStream(f) && ok, ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = EngFileReplaceDurably(tmp.c_str(), path);
    // Covers a failed open, write, sync, close or replacement alike, and takes the temporary file
    // away.
    if (!ok) {
        std::remove(tmp.c_str());
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write file <%s>", path);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Members

char EngJsonDoesElementExistInObject(const json::Object& object, const char* name, char log) {
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    // A value that is not an object simply has no members here, so the call returns 0 where a
    // getter would go through an exception.
    if (object.is_object() && object.contains(name)) return 1;
    if (log) DebugErrorAlt(__PRETTY_FUNCTION__, "Exception <key '%s' not found> for element <%s>", name, name);
    return 0;
}

// The getters named FromObject treat a missing member as an error: it is always logged, and the
// target keeps its old value, so a default set beforehand survives.
char EngJsonGetCharFromObject(const json::Object& object, const char* name, char* out) {
    return ReadNumber(object, name, __PRETTY_FUNCTION__, S(out), 1, 0);
}

char EngJsonGetIntFromObject(const json::Object& object, const char* name, int* out) {
    return ReadNumber(object, name, __PRETTY_FUNCTION__, S(out), 1, 0);
}

char EngJsonGetFloatFromObject(const json::Object& object, const char* name, float* out) {
    return ReadNumber(object, name, __PRETTY_FUNCTION__, S(out), 1, 0);
}

// The getters named FromObjectElement are for optional members: the target is set to 0 first, so
// it is defined after a failure, and the caller chooses whether the failure is logged.
char EngJsonGetCharFromObjectElement(const json::Object& object, const char* name, char* out, char log) {
    if (out) *out = 0;
    return ReadNumber(object, name, __PRETTY_FUNCTION__, S(out), 0, log);
}

char EngJsonGetFloatFromObjectElement(const json::Object& object, const char* name, float* out, char log) {
    if (out) *out = 0;
    return ReadNumber(object, name, __PRETTY_FUNCTION__, S(out), 0, log);
}

char EngJsonGetStringFromObjectElement(const json::Object& object, const char* name, char* out, size_t size,
                                       char log) {
    // The text is emptied before any check, so the caller finds an empty string after every
    // failure for which there is a buffer to write to.
    if (out && size) out[0] = 0;
    if (!name || !name[0] || !out || !size) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    try {
        // A member that is not a string throws here. The conversion comes before the copy, so size
        // has to cover Latin-1 characters at one byte each and the final zero, not the longer
        // UTF-8 form.
        std::string text = EngJsonUtf8ToLatin1(object.at(name).get<std::string>());
        EngSafeStrcpy(out, text.c_str(), size);
        return 1;
    } catch (const std::exception& e) {
        if (log) DebugErrorAlt(__PRETTY_FUNCTION__, "Exception <%s> for element <%s>", e.what(), name);
        return 0;
    }
}

char EngJsonGetDimensionFromObject(const json::Object& object, const char* name, Dimension* out) {
    if (!name || !name[0] || !out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    // The order of the slots is the order in the file: x, y, w, h. EngJsonAddDimensionToObject
    // writes the same order, and the two must be changed together.
    return ReadGroup(object, name, __PRETTY_FUNCTION__, {S(&out->x), S(&out->y), S(&out->w), S(&out->h)});
}

char EngJsonGetVector2dFromObject(const json::Object& object, const char* name, Vector2d* out) {
    if (!name || !name[0] || !out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    return ReadGroup(object, name, __PRETTY_FUNCTION__, {S(&out->x), S(&out->y)});
}

// A macro and not a function, so that __PRETTY_FUNCTION__ names the public function that uses it
// and the return leaves that function. It needs a parameter called name and a return type that
// takes 0.
#define ENG_JSON_NAME_CHECK                           \
    if (!name || !name[0]) {                          \
        DebugErrorAlt(__PRETTY_FUNCTION__, "No name"); \
        return 0;                                     \
    }

char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, char* a, char* b, char* c, char* d,
                                  char* e) {
    ENG_JSON_NAME_CHECK
    return ReadGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d), S(e)});
}

// The overloads differ only in the pointer types, which also choose the conversions. Here the
// first element is cut to a byte and the other four are read as floats.
char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, char* a, float* b, float* c,
                                  float* d, float* e) {
    ENG_JSON_NAME_CHECK
    return ReadGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d), S(e)});
}

char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, int* a, int* b, int* c, int* d) {
    ENG_JSON_NAME_CHECK
    return ReadGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d)});
}

char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, float* a, float* b, float* c,
                                  float* d) {
    ENG_JSON_NAME_CHECK
    return ReadGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d)});
}

char EngJsonReadNumbersFromObject(const json::Object& object, const char* name, double* a, double* b, double* c,
                                  double* d) {
    ENG_JSON_NAME_CHECK
    return ReadGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d)});
}

// Returns 0 both for an empty array and for a value that is not an array, so a loop over the
// result needs no test of its own.
int EngJsonGetArraySize(const json::Array& array) { return array.is_array() ? static_cast<int>(array.size()) : 0; }

namespace {

// Stores one number under the name; the caller names itself in the log.
char AddNumber(json::Object& object, const char* name, double value, const char* caller) {
    try {
        object[name] = value;
        return 1;
    } catch (const std::exception& e) {
        DebugErrorAlt(caller, "json::Exception <%s>", e.what());
        return 0;
    }
}

}  // namespace

// The float is widened to double for storage, and FormatNumber drops the extra digits this brings
// when the text is written.
char EngJsonAddFloatToObject(json::Object& object, const char* name, float value) {
    ENG_JSON_NAME_CHECK
    return AddNumber(object, name, static_cast<double>(value), __PRETTY_FUNCTION__);
}

char EngJsonAddCharToObject(json::Object& object, const char* name, char value) {
    ENG_JSON_NAME_CHECK
    return AddNumber(object, name, static_cast<double>(value), __PRETTY_FUNCTION__);
}

// The slots take pointers that are not const, so the values are copied first and the copy is only
// read.
char EngJsonAddDimensionToObject(json::Object& object, const char* name, const Dimension& v) {
    Dimension d = v;
    return AddGroup(object, name, __PRETTY_FUNCTION__, {S(&d.x), S(&d.y), S(&d.w), S(&d.h)});
}

char EngJsonAddVector2dToObject(json::Object& object, const char* name, const Vector2d& v) {
    Vector2d d = v;
    return AddGroup(object, name, __PRETTY_FUNCTION__, {S(&d.x), S(&d.y)});
}

// The values come in by pointer so that a caller can pass null for the ones it does not want
// written. The name is checked in AddGroup, which the reading overloads do through the macro
// instead.
char EngJsonAddNumbersToObject(json::Object& object, const char* name, char* a, char* b, char* c, char* d, char* e) {
    return AddGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d), S(e)});
}

char EngJsonAddNumbersToObject(json::Object& object, const char* name, char* a, float* b, float* c, float* d,
                               float* e) {
    return AddGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d), S(e)});
}

char EngJsonAddNumbersToObject(json::Object& object, const char* name, int* a, int* b, int* c, int* d) {
    return AddGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d)});
}

char EngJsonAddNumbersToObject(json::Object& object, const char* name, float* a, float* b, float* c, float* d) {
    return AddGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d)});
}

char EngJsonAddNumbersToObject(json::Object& object, const char* name, double* a, double* b, double* c, double* d) {
    return AddGroup(object, name, __PRETTY_FUNCTION__, {S(a), S(b), S(c), S(d)});
}
