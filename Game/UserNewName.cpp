// The rules a player's name must pass.
#include <strings.h>

#include <cctype>
#include <cstring>

#include "Game/UserClass.h"

namespace {

// Path separators and wildcards are among these because the name becomes part of a file name. The
// tab is refused anywhere, whereas a space is refused only at the ends.
const char kForbiddenCharacters[] = "\t{}[]|\\/!@#$%^&*()_+:;\"'<>,?";
const char* const kForbiddenWords[] = {"brackwen", "brack wen", "unset", "unselected", "not selected", "fuck",
                                       "shit",     "cunt",      "whore", "bastard",    "fart"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Tries the word at each position, so it is also found inside longer words: "Farther" is refused
// for "fart".
bool ContainsIgnoringCase(const char* text, const char* word) {
    const size_t n = strlen(word);
    for (const char* p = text; *p; p++)
        if (strncasecmp(p, word, n) == 0) return true;
    return false;
}

int Count(const char* text, char c) {
    int n = 0;
    for (const char* p = text; *p; p++) n += *p == c;
    return n;
}

}  // namespace

char UserNewIsNameOk(const char* name, int limit, char* too_long) {
    if (too_long) *too_long = 0;
    // The name is also a file name: a leading full stop (".", ".." or a
    // hidden file) is refused.
    if (!name || !name[0] || IsBlank(name[0]) || name[0] == '.') return 0;
    // Reads at most one character past limit. limit counts the terminator: with 16, the longest
    // accepted name has 15 characters.
    const size_t length = strnlen(name, (size_t)(limit > 0 ? limit : 0) + 1);
    if ((int)length >= limit) {
        if (too_long) *too_long = 1;
        return 0;
    }
    // The name is known not to be empty here, so length - 1 is a valid index.
    if (IsBlank(name[length - 1])) return 0;
    for (const char* p = name; *p; p++)
        if (strchr(kForbiddenCharacters, *p)) return 0;
    for (const char* word : kForbiddenWords)
        if (ContainsIgnoringCase(name, word)) return 0;
    // Two of each are still accepted; the third is refused.
    if (Count(name, '.') > 2 || Count(name, ' ') > 2 || Count(name, '-') > 2) return 0;
    return 1;
}
