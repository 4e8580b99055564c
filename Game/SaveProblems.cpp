// The player's files that a save could not write, and the text that tells
// the player.
#include "Game/SaveProblems.h"

#include <cstdio>
#include <string>

#include "Engine/EngLanguages.h"

namespace {

struct KindState {
    char waiting = 0;  // a failure not told yet
    char told = 0;     // told, and no save of the kind has gone through since
    std::string path;  // the file the last failure could not write
};

KindState kinds[SAVE_NUM_KINDS];

// The language file's line for each kind; "%1" is the file.
const char* const kLineTokens[SAVE_NUM_KINDS] = {
    "Save_ProblemGameInPlay", "Save_ProblemProfile", "Save_ProblemStats", "Save_ProblemScores",
    "Save_ProblemSettings", "Save_ProblemBoard",      "Save_ProblemDeck",  "Save_ProblemFriends",
};

char Append(char* text, int size, int* used, const char* part) {
    const int n = snprintf(text + *used, (size_t)(size - *used), "%s", part);
    if (n < 0 || n >= size - *used) return 0;
    *used += n;
    return 1;
}

}  // namespace

void SaveProblemsStart() {
    for (KindState& k : kinds) k = KindState();
}

char SaveProblemsNote(SaveKind kind, char saved, const char* path) {
    if (kind < 0 || kind >= SAVE_NUM_KINDS) return 0;
    KindState& k = kinds[kind];
    if (saved) {
        k = KindState();
        return 0;
    }
    if (k.told) return 0;
    k.waiting = 1;
    k.path = path ? path : "";
    return 1;
}

char SaveProblemsWaiting() {
    for (const KindState& k : kinds)
        if (k.waiting) return 1;
    return 0;
}

char SaveProblemsText(char* title, int title_size, char* text, int text_size) {
    if (!title || !text || title_size < 1 || text_size < 1 || !SaveProblemsWaiting()) return 0;
    snprintf(title, (size_t)title_size, "%s", EngLanguagesGetString("Save_ProblemTitle"));
    int used = 0;
    text[0] = 0;
    for (int i = 0; i < SAVE_NUM_KINDS; i++) {
        if (!kinds[i].waiting) continue;
        char line[1400];
        if (!EngLanguagesSetStringFromTokenWithArg(kLineTokens[i], kinds[i].path.c_str(), line, (int)sizeof(line)) ||
            !Append(text, text_size, &used, line) || !Append(text, text_size, &used, "\n\n"))
            return 0;
    }
    return Append(text, text_size, &used, EngLanguagesGetString("Save_ProblemAdvice"));
}

void SaveProblemsTold(SaveKind kind) {
    if (kind < 0 || kind >= SAVE_NUM_KINDS || !kinds[kind].waiting) return;
    kinds[kind].waiting = 0;
    kinds[kind].told = 1;
}

void SaveProblemsTold() {
    for (int i = 0; i < SAVE_NUM_KINDS; i++) SaveProblemsTold((SaveKind)i);
}
