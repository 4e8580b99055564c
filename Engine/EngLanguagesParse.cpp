// Loading the language files.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguagesInternal.h"
#include "Engine/EngString.h"

// Loads the language files of a folder into one table, el_lang_infos, and releases it again.
// EngLanguagesInit lists and sorts the file names, fills in the table's names, picks the default
// language and then has EngLangParseLanguage read the files one by one. Each file is walked twice
// with the same line rules, first to count its token lines and then to copy them, so the token
// array is allocated once at its final size. A file that cannot be read or holds no token costs
// only its own language, while running out of memory during parsing drops the whole table.
EngLangInfo* el_lang_infos = nullptr;
int el_num_langs = 0;
int el_cur_lang = 0;
int el_def_lang = -1;
char el_path[512];

namespace {

char el_buffer[4096];
// Tells Init why a parse failed, since EngLangParseLanguage answers 0 both for a bad file and for
// missing memory.
bool el_out_of_memory = false;

// One character plus ".txt" at least; at most 55 characters plus ".txt", which fits a language
// name with its terminator into ENG_LANG_MAX_NAME.
const int kMinFileName = 5;
const int kMaxFileName = 59;

char LanguageFileFilter(int, ENG_CHAR* name, ENG_CHAR*, void*) {
    int length = static_cast<int>(strlen(name));
    if (length < kMinFileName || length > kMaxFileName) return 0;
    return strcmp(name + length - 4, ".txt") == 0 ? 1 : 0;
}

// The language file names of the folder, sorted so that the numbers do not
// depend on the order the file system lists them in.
bool ListLanguageFiles(std::vector<std::string>* names) {
    DirList list;
    if (!list.OpenDir(el_path, LanguageFileFilter, nullptr)) {
        DebugErrorAlt("EngLanguagesInit", "dir_list.OpenDir() failed");
        return false;
    }
    if (!list.PrepareToGetFilenamesInDir()) return false;
    // An empty name ends the listing. Cutting four characters off relies on the filter having let
    // through only names that end in ".txt".
    for (const char* name = list.GetNextFilenameInDir(); *name; name = list.GetNextFilenameInDir())
        names->emplace_back(name, strlen(name) - 4);
    list.CleanupAfterGettingFilenamesInDir();
    // Case is ignored first; names differing only in case fall back to byte order, so "English"
    // sorts before "english" every time.
    std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
        int c = strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    return true;
}

// One line of a language file, split into token and text.
struct LangLine {
    // Both pointers lead into the file's buffer and are not terminated, so a line is usable only
    // with its lengths and until that buffer is freed.
    const char* token;
    int token_length;
    const char* text;
    int text_length;
};

// Walks the lines of a file's text; returns false at the end. Lines that are
// no token line are skipped (broken ones logged once, on the counting pass).
class LineReader {
public:
    LineReader(const char* data, bool log) : p_(data), log_(log) {}

    bool Next(LangLine* line) {
        while (*p_) {
            const char* start = p_;
            const char* end = strchr(start, '\n');
            if (!end) end = start + strlen(start);
            // Moves on before the line is judged, so that each skipped line still makes progress.
            // A last line without a line break leaves p_ on the terminator, which ends the walk.
            p_ = *end ? end + 1 : end;
            int length = static_cast<int>(end - start);
            // Overlong lines are dropped without a log entry, on the counting pass too.
            if (length >= ENG_LANG_MAX_LINE) continue;
            if (length > 0 && start[length - 1] == '\r') length--;
            if (length == 0 || start[0] == ';' || start[0] == '[') continue;
            if (Split(start, length, line)) return true;
        }
        return false;
    }

private:
    bool Split(const char* start, int length, LangLine* line) {
        // The first '=' splits the line: "A=B=C" gives token "A" and text "B=C". The search is
        // bounded so that it cannot find an '=' on a later line.
        const char* eq = static_cast<const char*>(memchr(start, '=', static_cast<size_t>(length)));
        int at = eq ? static_cast<int>(eq - start) : -1;
        // Covers a missing '=' (-1), an empty token (0) and a token that is too long.
        if (at < 1 || at > ENG_LANG_MAX_TOKEN_NAME) {
            if (log_)
                DebugErrorAlt("EngLangParseLanguage", "ParseLang: Invalid token in line <%s>",
                              std::string(start, static_cast<size_t>(length)).c_str());
            return false;
        }
        line->token = start;
        line->token_length = at;
        line->text = eq + 1;
        line->text_length = length - at - 1;
        return true;
    }

    const char* p_;
    bool log_;
};

// Only a '#' with no '#' on either side separates: in "a#b##c" the one at index 1 does, those at 3
// and 4 do not.
bool IsSeparator(const char* text, int length, int i) {
    if (text[i] != '#') return false;
    if (i > 0 && text[i - 1] == '#') return false;
    return !(i + 1 < length && text[i + 1] == '#');
}

// Copies one sub-text: "\n" becomes a line break, then the first "##" one '#'.
char* CopySubText(const char* text, int length, int* out_length) {
    // Both replacements only shorten the text, so the source length plus the terminator is enough.
    char* out = static_cast<char*>(EngMalloc(static_cast<size_t>(length) + 1, nullptr, 1));
    if (!out) return nullptr;
    int n = 0;
    for (int i = 0; i < length; i++) {
        if (text[i] == '\\' && i + 1 < length && text[i + 1] == 'n') {
            out[n++] = '\n';
            i++;
        } else {
            out[n++] = text[i];
        }
    }
    out[n] = 0;
    if (char* pair = strstr(out, "##")) {
        // The ranges overlap, hence memmove; the extra byte carries the terminator along. Later
        // pairs stay: "a##b##c" becomes "a#b##c".
        memmove(pair + 1, pair + 2, strlen(pair + 2) + 1);
        n--;
    }
    *out_length = n;
    return out;
}

// On failure the token is left half made; the caller releases it with the rest of the table.
bool MakeToken(const LangLine& line, EngLangToken* token) {
    token->name = static_cast<char*>(EngMalloc(static_cast<size_t>(line.token_length) + 1, nullptr, 1));
    if (!token->name) {
        DebugErrorAlt("EngLangParseLanguage", "No memory (1)");
        return false;
    }
    memcpy(token->name, line.token, static_cast<size_t>(line.token_length));
    token->name_length = line.token_length;
    // A text without separators, even an empty one, is still one sub-text.
    int count = 1;
    for (int i = 0; i < line.text_length; i++)
        if (IsSeparator(line.text, line.text_length, i)) count++;
    token->sub_texts = static_cast<EngLangSubText*>(
        EngMalloc(sizeof(EngLangSubText) * static_cast<size_t>(count), nullptr, 1));
    if (!token->sub_texts) {
        DebugErrorAlt("EngLangParseLanguage", "No memory (2)");
        return false;
    }
    token->num_sub_texts = count;
    int start = 0, made = 0;
    // Runs one step past the text so that its end closes the last sub-text. "Yes#No" closes at 3
    // (start 0, length 3) and at 6 (start 4, length 2). The test matches the counting loop, so
    // made ends at count.
    for (int i = 0; i <= line.text_length; i++) {
        if (i < line.text_length && !IsSeparator(line.text, line.text_length, i)) continue;
        EngLangSubText* sub = &token->sub_texts[made++];
        sub->text = CopySubText(line.text + start, i - start, &sub->length);
        if (!sub->text) {
            DebugErrorAlt("EngLangParseLanguage", "No memory (3)");
            return false;
        }
        start = i + 1;
    }
    return true;
}

// Empties the whole table, so callers must not touch their EngLangInfo afterwards and have to
// return at once.
void OutOfMemory() {
    el_out_of_memory = true;
    EngLanguagesExit();
}

// The caller owns the returned buffer; null means nothing was read.
char* ReadLanguageFile(const char* path) {
    EngUInt32 size = EngFileGetFileSize(path, 1);
    char* data = static_cast<char*>(EngMalloc(static_cast<size_t>(size) + 2, nullptr, 1));
    if (!data) {
        DebugErrorAlt("EngLangParseLanguage", "No memory");
        OutOfMemory();
        return nullptr;
    }
    if (!EngFileOpenReadAndClose(path, 1, data, size)) {
        EngFree(data, 1, nullptr);
        return nullptr;
    }
    return data;
}

}  // namespace

// Keeps the language's name and table entry, and resets tokens and count so that a second call
// finds nothing to free.
void EngLanguagesFreeLanguageTexts(int i) {
    if (!el_lang_infos || i < 0 || i >= el_num_langs) return;
    EngLangInfo* info = &el_lang_infos[i];
    for (int t = 0; info->tokens && t < info->num_tokens; t++) {
        EngLangToken* token = &info->tokens[t];
        for (int s = 0; token->sub_texts && s < token->num_sub_texts; s++) EngFree(token->sub_texts[s].text, 0, nullptr);
        EngFree(token->sub_texts, 0, nullptr);
        EngFree(token->name, 0, nullptr);
    }
    EngFree(info->tokens, 0, nullptr);
    info->tokens = nullptr;
    info->num_tokens = 0;
}

char EngLangParseLanguage(int i) {
    if (!el_lang_infos || i < 0 || i >= el_num_langs) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    EngLangInfo* info = &el_lang_infos[i];
    int written = snprintf(el_buffer, sizeof(el_buffer), "%s/%s.txt", el_path, info->name);
    // snprintf returns the length it needed, so a value of the buffer size or more means a path
    // cut short.
    if (written < 0 || static_cast<size_t>(written) >= sizeof(el_buffer)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    char* data = ReadLanguageFile(el_buffer);
    if (!data) return 0;
    LangLine line;
    int count = 0;
    for (LineReader counter(data, true); counter.Next(&line);) count++;
    if (count == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texts found in file");
        EngFree(data, 1, nullptr);
        return 0;
    }
    info->tokens = static_cast<EngLangToken*>(EngMalloc(sizeof(EngLangToken) * static_cast<size_t>(count), nullptr, 1));
    if (!info->tokens) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        EngFree(data, 1, nullptr);
        OutOfMemory();
        return 0;
    }
    // Starts again from the top without logging, as the counting pass has already reported the
    // broken lines.
    LineReader reader(data, false);
    for (int t = 0; t < count && reader.Next(&line); t++) {
        // Counted before it is built, so that the release after a failure reaches this token too.
        info->num_tokens = t + 1;
        if (!MakeToken(line, &info->tokens[t])) {
            EngFree(data, 1, nullptr);
            OutOfMemory();
            return 0;
        }
    }
    EngFree(data, 1, nullptr);
    return 1;
}

char EngLanguagesInit(const ENG_CHAR* dir, const ENG_CHAR* default_lang) {
    // The old languages go first, so an Init that fails later leaves none loaded.
    EngLanguagesExit();
    el_def_lang = -1;
    el_out_of_memory = false;
    if (dir && strlen(dir) > 511) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Languages directory too long <%s>", dir);
        return 0;
    }
    // Without a directory the path of an earlier call is used again; if there was none, Init
    // answers 0.
    if (dir && *dir) EngSafeStrcpy(el_path, dir, sizeof(el_path));
    if (!el_path[0]) return 0;
    if (!EngFileDirectoryExists(el_path)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Languages directory does not exists <%s>", el_path);
        return 0;
    }
    std::vector<std::string> names;
    if (!ListLanguageFiles(&names)) return 0;
    if (names.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No language files found in directory <%s>", el_path);
        return 0;
    }
    el_lang_infos = static_cast<EngLangInfo*>(EngMalloc(sizeof(EngLangInfo) * names.size(), nullptr, 1));
    if (!el_lang_infos) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    el_num_langs = static_cast<int>(names.size());
    const char* wanted = (default_lang && *default_lang) ? default_lang : "English";
    for (int i = 0; i < el_num_langs; i++) {
        EngSafeStrcpy(el_lang_infos[i].name, names[static_cast<size_t>(i)].c_str(), ENG_LANG_MAX_NAME);
        // The first match in sorted order wins, ignoring case.
        if (el_def_lang < 0 && strcasecmp(el_lang_infos[i].name, wanted) == 0) el_def_lang = i;
    }
    if (el_def_lang < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find default language - using language 0 <%s>",
                      el_lang_infos[0].name);
        el_def_lang = 0;
    }
    // The default language is the current one until the game selects another.
    el_cur_lang = el_def_lang;
    // el_num_langs is read afresh each round: OutOfMemory sets it to 0, which ends the loop and
    // keeps the message below from reading the freed table.
    for (int i = 0; i < el_num_langs; i++) {
        if (!EngLangParseLanguage(i))
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not parse language <%s>",
                          i < el_num_langs ? el_lang_infos[i].name : "");
    }
    // A language that failed to parse keeps its number and Init still succeeds; only lack of
    // memory turns the answer to 0.
    return el_out_of_memory ? 0 : 1;
}

void EngLanguagesExit() {
    // Texts are freed before the table that leads to them, and while el_num_langs still holds the
    // count that EngLanguagesFreeLanguageTexts checks against.
    for (int i = 0; i < el_num_langs; i++) EngLanguagesFreeLanguageTexts(i);
    EngFree(el_lang_infos, 0, nullptr);
    el_lang_infos = nullptr;
    el_num_langs = 0;
}
