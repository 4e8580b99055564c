// The player's damaged files set aside, and the text that tells the player.
#include "Engine/EngFileDamaged.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"

namespace {

// Renames a damaged file out of the way and keeps a list of such files until the player has been
// told. Setting a file aside adds an entry to the shared list whether or not the rename worked;
// the text call turns the entries into one message and leaves the list as it is, and a separate
// call empties it once the message has been shown. The expected order is therefore start, set
// aside, ask whether something waits, build the text, then mark it as told.
struct SetAside {
    std::string path;
    std::string aside;  // empty when the file could not be moved
    EngFileFault fault;
};

std::vector<SetAside> waiting;

// The language file's word for each fault.
const char* const kFaultTokens[ENG_FILE_NUM_FAULTS] = {"Damaged_FaultDamaged", "Damaged_FaultCutShort",
                                                       "Damaged_FaultUnreadable"};
// The log's words for them.
const char* const kFaultLog[ENG_FILE_NUM_FAULTS] = {"damaged", "cut short", "unreadable"};

// *used counts the characters without the zero byte. With size 10 and *used 6, "abc" fits and
// makes it 9, while "abcd" needs the terminator's place and returns 0, leaving cut text in the
// buffer.
char Append(char* text, int size, int* used, const char* part) {
    const int n = snprintf(text + *used, (size_t)(size - *used), "%s", part);
    if (n < 0 || n >= size - *used) return 0;
    *used += n;
    return 1;
}

// "NAME (fault): set aside as NAME.damaged", or that it stays where it was.
char DescribeOne(const SetAside& f, char* line, int size) {
    if (f.aside.empty())
        return EngLanguagesSetStringFromTokenWith2Args("Damaged_NotMoved", f.path.c_str(), EngFileFaultText(f.fault),
                                                       line, size);
    return EngLanguagesSetStringFromTokenWith3Args("Damaged_SetAside", f.path.c_str(), EngFileFaultText(f.fault),
                                                   f.aside.c_str(), line, size);
}

}  // namespace

// Uses stat and does not open the file, so one without read permission still counts; EngFileExists
// would give 0 for it. Folders and devices give 0.
char EngFilePresent(const char* path) {
    struct stat st;
    return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

void EngFileDamagedName(const char* path, char* out, int out_size) {
    if (!out || out_size < 1) return;
    snprintf(out, (size_t)out_size, "%s.damaged", path ? path : "");
}

const char* EngFileFaultText(EngFileFault fault) {
    // An unknown value falls back to the first fault, keeping the table index in range.
    if (fault < 0 || fault >= ENG_FILE_NUM_FAULTS) fault = ENG_FILE_FAULT_DAMAGED;
    return EngLanguagesGetString(kFaultTokens[fault]);
}

char EngFileSetAsideDamaged(const char* path, EngFileFault fault) {
    if (!path || !*path) return 0;
    if (fault < 0 || fault >= ENG_FILE_NUM_FAULTS) fault = ENG_FILE_FAULT_DAMAGED;
    char aside[4096];
    EngFileDamagedName(path, aside, (int)sizeof(aside));
    // ".damaged" adds 8 characters. Any other length means the name was cut, and renaming to a cut
    // name could replace an unrelated file.
    if (strlen(aside) != strlen(path) + 8) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Name too long to set aside <%s>", path);
        return 0;
    }
    // Beside the original, so never across file systems; rename replaces an
    // older file set aside under the same name.
    const char moved = rename(path, aside) == 0;
    // errno still belongs to the rename above; another library call placed in between could
    // overwrite it before strerror reads it.
    if (moved)
        DebugInfoAlt(__PRETTY_FUNCTION__, "File %s: set aside as <%s>", kFaultLog[fault], aside);
    else
        DebugErrorAlt(__PRETTY_FUNCTION__, "File %s: could not set aside <%s>: %s", kFaultLog[fault], path,
                      strerror(errno));
    waiting.push_back(SetAside{path, moved ? aside : "", fault});
    return moved;
}

void EngFileDamagedStart() { waiting.clear(); }

char EngFileDamagedWaiting() { return waiting.empty() ? 0 : 1; }

char EngFileDamagedText(char* title, int title_size, char* text, int text_size) {
    // When this returns 0 for lack of room, title is already filled and text may hold part of the
    // message, so neither should be shown.
    if (!title || !text || title_size < 1 || text_size < 1 || waiting.empty()) return 0;
    snprintf(title, (size_t)title_size, "%s", EngLanguagesGetString("Damaged_Title"));
    int used = 0;
    text[0] = 0;
    for (const SetAside& f : waiting) {
        // Room for two names of up to 4096 bytes each, the original and the one set aside, and 256
        // bytes of wording.
        char line[4096 * 2 + 256];
        if (!DescribeOne(f, line, (int)sizeof(line)) || !Append(text, text_size, &used, line) ||
            !Append(text, text_size, &used, "\n\n"))
            return 0;
    }
    return Append(text, text_size, &used, EngLanguagesGetString("Damaged_Advice"));
}

// Called once the message was shown; without it the next EngFileDamagedText would tell the same
// files again.
void EngFileDamagedTold() { waiting.clear(); }
