// Names of a player's files and their removal.
#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Game/UserClass.h"

namespace {

// UserGetFileName picks the suffix by the numeric file type, so the order here must follow
// UserFileType.
const char* const kUserFileSuffixes[USER_NUM_FILE_TYPES] = {
    ".usr", ".opt", ".fav", ".fbl", ".sta", ".stb", ".ocm", ".acc", ".cha", ".chs",
};

}  // namespace

char* UserGetFileName(char* out, const char* name, UserFileType type) {
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string.");
        return nullptr;
    }
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No name.");
        return nullptr;
    }
    // The longest accepted name has USER_NAME_SIZE - 2 characters. strnlen stops at the limit, so
    // an unterminated name is not read past it.
    if (strnlen(name, USER_NAME_SIZE) >= USER_NAME_SIZE - 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Name too long");
        return nullptr;
    }
    // The name becomes a file name: it must stay inside "Users".
    if (!EngMiscIsSafePathComponent(name, USER_NAME_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Name is not a file name <%s>", name);
        return nullptr;
    }
    // The cast to int also catches a negative value; both ends must hold before type indexes the
    // suffix table.
    if ((int)type < 0 || type >= USER_NUM_FILE_TYPES) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown file type.");
        return nullptr;
    }
    const char* folder = PrefFolderGetSubFolder("Users", 1);
    // The caller's buffer must hold USER_FILE_NAME_SIZE bytes, whatever the length of the name.
    if (!EngMiscNamedFilePath(out, USER_FILE_NAME_SIZE, folder, name, kUserFileSuffixes[type])) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Path too long for <%s>", name);
        return nullptr;
    }
    return out;
}

// Tries every file type in turn. A refused name gives null each time, so nothing is deleted, and a
// type without a file is skipped.
void UserDoDeleteUserFile(const char* name) {
    char file[USER_FILE_NAME_SIZE];
    for (int t = 0; t < USER_NUM_FILE_TYPES; t++) {
        if (UserGetFileName(file, name, (UserFileType)t) && EngFileExists(file)) EngFileDelete(file, 1);
    }
}
