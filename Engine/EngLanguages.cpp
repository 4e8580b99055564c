// Language text lookups and "%1".."%3" substitution.
#include "Engine/EngLanguages.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngLanguagesInternal.h"

namespace {

// Finds texts by token or by position in the current language and fills numbered markers in them
// with arguments. Token lookups turn a name into an index, which is then used on the current
// language's token table. The language table, its count and the current number are shared globals,
// so the languages must be loaded first, and an index should be looked up again after a language
// change or a reload. Adding a token appends it to the language files and parses them again.
// Failed text lookups return this shared empty text instead of null, unless the caller supplies a
// fallback.
char languages_empty_text[1] = {0};

// The range is checked on each call, because the current number and the table are globals that can
// change separately.
EngLangInfo* CurrentLanguage() {
    if (!el_lang_infos || el_num_langs < 1 || el_cur_lang < 0 || el_cur_lang >= el_num_langs) return nullptr;
    return &el_lang_infos[el_cur_lang];
}

// The current language for a token lookup, or null after logging why.
EngLangInfo* LookupLanguage(const char* func, const char* token, const char* invalid_token_text) {
    if (!token || !*token) {
        DebugErrorAlt(func, "%s", invalid_token_text);
        return nullptr;
    }
    if (el_num_langs < 1 || !el_lang_infos) {
        DebugErrorAlt(func, "Languages not setup");
        return nullptr;
    }
    EngLangInfo* info = CurrentLanguage();
    if (!info) DebugErrorAlt(func, "Invalid language number %d", el_cur_lang);
    return info;
}

// A linear, case-sensitive search; if a token occurs twice, the first one wins.
int FindToken(const EngLangInfo* info, const char* token) {
    for (int t = 0; t < info->num_tokens; t++)
        if (strcmp(info->tokens[t].name, token) == 0) return t;
    return -1;
}

// Sub-text 0 of the token, or null (the lookup logs why).
const char* Template(const char* token) {
    const char* text = EngLanguagesGetString(token, 0);
    return (text && *text) ? text : nullptr;
}

// Copies the template into out, inserting each argument at the first "%1",
// "%2" or "%3" still waiting; the caller has made sure it fits in n.
void Substitute(const char* templ, const char* const args[3], char* out, long long n) {
    bool used[3] = {false, false, false};
    long long w = 0;
    for (const char* p = templ; *p && w < n - 1; p++) {
        int a = (p[0] == '%' && p[1] >= '1' && p[1] <= '3') ? p[1] - '1' : -1;
        if (a >= 0 && args[a] && !used[a]) {
            used[a] = true;
            for (const char* s = args[a]; *s && w < n - 1; s++) out[w++] = *s;
            // Skips the digit; the loop's own step then moves past it.
            p++;
        } else {
            out[w++] = *p;
        }
    }
    out[w] = 0;
}

// The first argument is required, the other two may be null. On failure the function returns 0 and
// leaves out unwritten.
char SetStringFromToken(const char* token, const char* a1, const char* a2, const char* a3, char* out, int n) {
    if (!token || !a1 || !out) return 0;
    const char* templ = Template(token);
    if (!templ) return 0;
    // In signed arithmetic: the result must be sure to fit whatever is replaced.
    long long room = static_cast<long long>(n) - static_cast<long long>(strlen(a1)) -
                     static_cast<long long>(a2 ? strlen(a2) : 0) - static_cast<long long>(a3 ? strlen(a3) : 0);
    // The comparison includes equality because one place is needed for the closing zero.
    if (static_cast<long long>(strlen(templ)) >= room) return 0;
    const char* args[3] = {a1, a2, a3};
    Substitute(templ, args, out, n);
    return 1;
}

// The token "OK" with the text "Fine" becomes "OK=Fine" in the English file and "OK=_Fine" in the
// others, so the underscore marks text that was not written for that language. Without a text only
// "OK=" is written.
char AppendLine(const char* path, const char* token, const char* text, bool english) {
    EngFile file;
    if (!file.OpenForAppending(path, 1)) {
        DebugErrorAlt("EngLanguagesAddTokenAndTextToAllLanguages", "Could not open file <%s>", path);
        return 0;
    }
    char ok;
    if (!text || !*text)
        ok = file.Printf("%s=\r\n", token);
    else
        ok = file.Printf(english ? "%s=%s\r\n" : "%s=_%s\r\n", token, text);
    // A failed close also counts as a failed append, since buffered output may not reach the disk
    // until then.
    if (!file.Close()) ok = 0;
    if (!ok) DebugErrorAlt("EngLanguagesAddTokenAndTextToAllLanguages", "Could not append to file");
    return ok;
}

}  // namespace

char EngLanguagesIsSetup() { return el_num_langs > 0 ? 1 : 0; }

int EngLanguagesGetNumberOfLanguages() { return el_num_langs; }

const ENG_CHAR* EngLanguagesGetLanguageNameInEnglish(int i) {
    if (!el_lang_infos || i < 0 || i >= el_num_langs) return languages_empty_text;
    return el_lang_infos[i].name;
}

const ENG_CHAR* EngLanguagesGetCurrentLanguageNameInEnglish() {
    EngLangInfo* info = CurrentLanguage();
    return info ? info->name : languages_empty_text;
}

int EngLanguagesGetCurrentLanguageNumber() { return el_num_langs > 0 ? el_cur_lang : -1; }

// The name is matched without regard to case. A null name skips the loop and is logged like an
// unknown one; either way the current language stays as it was.
char EngLanguagesSetCurrentLanguage(const ENG_CHAR* name) {
    if (el_num_langs < 1 || !el_lang_infos) return 0;
    for (int i = 0; name && i < el_num_langs; i++) {
        if (strcasecmp(el_lang_infos[i].name, name) == 0) {
            el_cur_lang = i;
            return 1;
        }
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find language <%s>", name ? name : "");
    return 0;
}

// Unlike the overload taking a name, this has three results: 1 when set, 0 when no languages are
// loaded and -1 when the number is out of range. Testing the result for non-zero would therefore
// take -1 for success.
int EngLanguagesSetCurrentLanguage(int i) {
    if (el_num_langs < 1) return 0;
    if (i < 0 || i >= el_num_langs) return -1;
    el_cur_lang = i;
    return 1;
}

// A result of 0 or more guarantees that the current language is valid and that the sub-text
// exists, which callers rely on to index without further checks. An unknown token gives -1 without
// a log entry here, leaving the caller to decide whether that matters.
int EngLanguagesGetTokenNumForToken(const char* token, int sub) {
    EngLangInfo* info = LookupLanguage(__PRETTY_FUNCTION__, token, "Invalid token name");
    if (!info) return -1;
    if (!info->tokens) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Language texts not setup");
        return -1;
    }
    int t = FindToken(info, token);
    if (t < 0) return -1;
    const EngLangToken& found = info->tokens[t];
    if (!found.sub_texts || found.num_sub_texts < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No sub texts not token <%s>", token);
        return -1;
    }
    if (sub < 0 || sub >= found.num_sub_texts) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sub text num %d for token <%s>", sub, token);
        return -1;
    }
    return t;
}

int EngLanguagesGetTokenNumForToken(const char* token) { return EngLanguagesGetTokenNumForToken(token, 0); }

// The count is tested first so that asking before the languages are loaded gives 0 without logging
// an error.
char EngLangTokenExists(const char* token, int sub) {
    return (el_num_langs > 0 && EngLanguagesGetTokenNumForToken(token, sub) >= 0) ? 1 : 0;
}

char EngLangTokenExists(const char* token) { return EngLangTokenExists(token, 0); }

const ENG_CHAR* EngLanguagesGetString(const char* token, int sub) {
    int t = EngLanguagesGetTokenNumForToken(token, sub);
    if (t < 0) {
        // The caller shows an empty text: a warning, not a fault of the program.
        DebugWarning("EngLanguagesGetString", "Token <%s:%d> not found", token ? token : "", sub);
        return languages_empty_text;
    }
    // CurrentLanguage can't be null here, because the successful lookup above has just used it.
    return CurrentLanguage()->tokens[t].sub_texts[sub].text;
}

const ENG_CHAR* EngLanguagesGetString(const char* token) { return EngLanguagesGetString(token, 0); }

// The index comes from the caller and may stem from another language or an earlier load, so each
// level is checked again: language, token table, token, then sub-text.
const ENG_CHAR* EngLanguagesGetString(int t, int sub) {
    EngLangInfo* info = CurrentLanguage();
    if (!info) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Languages are not setup");
        return languages_empty_text;
    }
    if (!info->tokens) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texts are not setup");
        return languages_empty_text;
    }
    if (t < 0 || t >= info->num_tokens) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Token <%d> does not exist", t);
        return languages_empty_text;
    }
    const EngLangToken& token = info->tokens[t];
    if (!token.sub_texts || token.num_sub_texts < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No sub texts exist for token <%s>", token.name);
        return languages_empty_text;
    }
    if (sub < 0 || sub >= token.num_sub_texts) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Sub text num <%d> does not exist in token <%s>", sub, token.name);
        return languages_empty_text;
    }
    return token.sub_texts[sub].text;
}

const ENG_CHAR* EngLanguagesGetString(int t) { return EngLanguagesGetString(t, 0); }

// Suits optional tokens: a missing one returns the fallback as passed, even null, without the
// warning EngLanguagesGetString would log.
const ENG_CHAR* EngLanguagesGetStringIfExists(const char* token, const ENG_CHAR* fallback) {
    if (el_num_langs < 1) return fallback;
    int t = EngLanguagesGetTokenNumForToken(token, 0);
    if (t < 0) return fallback;
    return CurrentLanguage()->tokens[t].sub_texts[0].text;
}

int EngLanguagesGetTokenNumAndNumSubTextsForToken(const char* token, int* num_sub) {
    // Cleared before the first check, so each failing path leaves the caller with a count of 0.
    if (num_sub) *num_sub = 0;
    EngLangInfo* info = LookupLanguage(__PRETTY_FUNCTION__, token, "Invalid token");
    if (!info) return -1;
    int t = info->tokens ? FindToken(info, token) : -1;
    if (t < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find token [%s]", token);
        return -1;
    }
    if (!info->tokens[t].sub_texts) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Language texts not setup");
        return -1;
    }
    if (num_sub) *num_sub = info->tokens[t].num_sub_texts;
    return t;
}

int EngLanguagesGetNumTokensForCurrentLanguage() {
    EngLangInfo* info = CurrentLanguage();
    return info ? info->num_tokens : 0;
}

// Together with EngLanguagesGetTextAtPos this lets a caller walk the table from 0 up to the token
// count. A bad position gives the empty text and no log entry.
const ENG_CHAR* EngLanguagesGetTokenAtPos(int i) {
    EngLangInfo* info = CurrentLanguage();
    if (!info || !info->tokens || i < 0 || i >= info->num_tokens) return languages_empty_text;
    return info->tokens[i].name;
}

const ENG_CHAR* EngLanguagesGetTextAtPos(int i) {
    EngLangInfo* info = CurrentLanguage();
    if (!info || !info->tokens || i < 0 || i >= info->num_tokens || !info->tokens[i].sub_texts) return languages_empty_text;
    return info->tokens[i].sub_texts[0].text;
}

char EngLanguagesSetStringFromTokenWithArg(const char* token, const ENG_CHAR* a1, ENG_CHAR* out, int n) {
    return SetStringFromToken(token, a1, nullptr, nullptr, out, n);
}

char EngLanguagesSetStringFromTokenWith2Args(const char* token, const ENG_CHAR* a1, const ENG_CHAR* a2,
                                             ENG_CHAR* out, int n) {
    return SetStringFromToken(token, a1, a2, nullptr, out, n);
}

char EngLanguagesSetStringFromTokenWith3Args(const char* token, const ENG_CHAR* a1, const ENG_CHAR* a2,
                                             const ENG_CHAR* a3, ENG_CHAR* out, int n) {
    return SetStringFromToken(token, a1, a2, a3, out, n);
}

// Returns the token's index in the current language, or -1. A token already present there is
// returned at once, with no file touched and the new text ignored.
int EngLanguagesAddTokenAndTextToAllLanguages(const char* token, const ENG_CHAR* text) {
    if (!token || !*token || el_num_langs < 1) return -1;
    EngLangInfo* info = CurrentLanguage();
    if (info && info->tokens && FindToken(info, token) >= 0) return FindToken(info, token);
    char path[4096];
    // The files are written before anything is parsed again, so the reload below picks up the new
    // line.
    for (int i = 0; i < el_num_langs; i++) {
        snprintf(path, sizeof(path), "%s/%s.txt", el_path, el_lang_infos[i].name);
        AppendLine(path, token, text, strcasecmp(el_lang_infos[i].name, "English") == 0);
    }
    for (int i = 0; i < el_num_langs; i++) {
        // The old texts are released before parsing fills the same language slot again.
        EngLanguagesFreeLanguageTexts(i);
        if (!EngLangParseLanguage(i))
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not parse language <%s>",
                          i < el_num_langs ? el_lang_infos[i].name : "");
    }
    // Fetched anew because the tables were rebuilt; the index is searched for in the new table.
    // This last search decides the result, so a token that did not reach the current language
    // gives -1.
    info = CurrentLanguage();
    int t = (info && info->tokens) ? FindToken(info, token) : -1;
    if (t < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Error adding token");
    return t;
}
