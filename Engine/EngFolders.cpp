// The settings folder and its neighbours, built on the special folders.
#include "Engine/EngFolders.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/Platform/EngText_LNX.h"

namespace {

// Builds the paths of the program's settings, common, documents and desktop folders, creating
// folders on the way where asked. The PrefFolder calls stack on one another: a base folder is
// written to the first static buffer, a sub-folder to the second, and a deeper folder or file to
// the third. PrefFolderSetup has to run first, since it stores the folder name the main folder
// depends on. Invalid names and failures are answered with a parent folder or ".", not with null.
// The EngMisc calls below write to the caller's buffer and return 0 or 1 instead.
const char kMakerFolder[] = "Brackwen";
const char kCommonFolder[] = "Common";

// Empty until PrefFolderSetup accepts a name; while it is empty the main folder is ".".
char pf_folder_name[PREF_FOLDER_MAX_NAME];
// The returned pointers lead into these three buffers, so a path lasts only until the next call
// that writes the same buffer; copy it to keep it. Each buffer is 128 bytes larger than the one
// before, for the name added to it.
char pf_buffer[512];
char pf_buffer2[640];
char pf_buffer3[768];

ENG_CHAR* SetBuffer(char* buffer, size_t size, const char* path) {
    EngSafeStrcpy(buffer, path, size);
    return buffer;
}

// Gives the current folder, so callers get a usable path and need no null test.
ENG_CHAR* Fallback(const char* func, const char* message) {
    DebugErrorAlt(func, "%s", message);
    return SetBuffer(pf_buffer, sizeof(pf_buffer), ".");
}

// base + "/" + name into buffer; 0 when it does not fit.
char JoinPath(char* buffer, size_t size, const char* base, const char* name) {
    int written = snprintf(buffer, size, "%s/%s", base, name);
    // snprintf returns the length it wanted to write. With size 16, 9 + 1 + 5 = 15 characters fit
    // beside the zero byte, and 16 do not. base must not lie in buffer, as snprintf may not read
    // what it overwrites.
    return (written >= 0 && static_cast<size_t>(written) < size) ? 1 : 0;
}

// Makes sure a folder exists, creating its parents as needed.
char EnsureFolder(const char* path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return 1;
    std::filesystem::create_directories(path, ec);
    // Asked again instead of using the result of the creation, so a folder made by someone else in
    // the meantime also counts.
    return std::filesystem::is_directory(path, ec) ? 1 : 0;
}

// A sub-folder of base (a path in one of the buffers) into pf_buffer2: an
// invalid name or a failed creation gives base itself.
ENG_CHAR* SubFolderOf(const char* func, const char* base, const ENG_CHAR* sub, char create) {
    // The copy lets base lie in pf_buffer2 itself, which the join below overwrites.
    char base_copy[sizeof(pf_buffer2)];
    EngSafeStrcpy(base_copy, base, sizeof(base_copy));
    if (!EngMiscIsSafePathComponent(sub, PREF_FOLDER_MAX_NAME)) {
        DebugErrorAlt(func, "Invalid sub folder name");
        return SetBuffer(pf_buffer2, sizeof(pf_buffer2), base_copy);
    }
    if (!JoinPath(pf_buffer2, sizeof(pf_buffer2), base_copy, sub)) {
        DebugErrorAlt(func, "Invalid sub folder name");
        return SetBuffer(pf_buffer2, sizeof(pf_buffer2), base_copy);
    }
    // Makes a single level, so base has to exist already. With create = 0 the path is returned
    // whether or not the folder is there.
    if (create && !EngFileDirectoryExists(pf_buffer2) && !EngFileCreateDirectory(pf_buffer2)) {
        DebugErrorAlt(func, "Could not create directory <%s>", pf_buffer2);
        return SetBuffer(pf_buffer2, sizeof(pf_buffer2), base_copy);
    }
    return pf_buffer2;
}

// folder + "/" + file into buffer; an invalid file gives folder alone.
ENG_CHAR* FileInFolder(const char* func, const char* folder, const ENG_CHAR* file, char* buffer, size_t size) {
    char folder_copy[sizeof(pf_buffer3)];
    EngSafeStrcpy(folder_copy, folder, sizeof(folder_copy));
    if (!file || !*file) {
        DebugErrorAlt(func, "No file specified");
    } else if (strlen(file) >= PREF_FOLDER_MAX_NAME) {
        DebugErrorAlt(func, "Filename too long");
    } else if (!EngMiscIsSafePathComponent(file, PREF_FOLDER_MAX_NAME)) {
        DebugErrorAlt(func, "Invalid file name <%s>", file);
    } else if (JoinPath(buffer, size, folder_copy, file)) {
        return buffer;
    }
    return SetBuffer(buffer, size, folder_copy);
}

}  // namespace

char EngMiscIsSafePathComponent(const ENG_CHAR* name, int max_len) {
    // Refusing a leading dot rules out "." and ".." along with hidden names, so a component cannot
    // lead out of its folder.
    if (!name || !*name || name[0] == '.') return 0;
    size_t length = strlen(name);
    // max_len counts the zero byte: with 8, at most 7 characters pass. Zero or less means no
    // limit.
    if (max_len > 0 && length >= static_cast<size_t>(max_len)) return 0;
    return strchr(name, '/') ? 0 : 1;
}

char EngMiscNamedFilePath(char* out, size_t size, const char* folder, const char* name, const char* suffix) {
    if (!out || size == 0 || !folder || !name || !suffix) return 0;
    const std::string utf8 = EngLatin1ToUtf8_LNX(name);
    const int n = snprintf(out, size, "%s/%s%s", folder, utf8.c_str(), suffix);
    if (n < 0 || static_cast<size_t>(n) >= size) {
        // A cut path could name another file, so none is left behind.
        out[0] = 0;
        return 0;
    }
    // Plain ASCII is the same in both encodings, so there is no older name to look for. An é
    // differs: byte E9 in Latin-1, bytes C3 A9 in UTF-8.
    if (utf8 == name) return 1;
    const std::string legacy = std::string(folder) + "/" + name + suffix;
    std::error_code error;
    // A file already under the UTF-8 name wins, and the older one is left alone; renaming would
    // replace the newer file.
    if (std::filesystem::exists(out, error) || !std::filesystem::exists(legacy, error)) return 1;
    std::filesystem::rename(legacy, out, error);
    if (error) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not rename <%s>: %s", legacy.c_str(), error.message().c_str());
    // Still 1 when the rename failed: the path in out is valid, only the old file keeps its old
    // name.
    return 1;
}

char EngMiscGetCurrentDirectory(char* buf, int n) {
    if (!buf || n < 1) return 1;
    // Failure shows as an empty string, since the return value is 1 either way.
    if (!getcwd(buf, static_cast<size_t>(n))) buf[0] = 0;
    return 1;
}

char EngMiscGetUserApplicationDataSubDirectory(const ENG_CHAR* sub, ENG_CHAR* buf, int n) {
    if (!sub || !*sub || !buf || n < 1) return 0;
    // Leaves space for "/" and sub. With n = 512 and 8 characters in sub, the base gets 503 bytes:
    // 502 characters, then 1 + 8 more and the zero byte make exactly 512.
    int room = n - static_cast<int>(strlen(sub)) - 1;
    if (room < 1) return 0;
    if (!EngMiscGetUserApplicationDataDirectory(buf, room)) return 0;
    // buf is both source and target of the join, so its content is first copied to a temporary
    // string, which lives until the call returns.
    return JoinPath(buf, static_cast<size_t>(n), std::string(buf).c_str(), sub);
}

char EngMiscGetUserApplicationDataSubSubDirectory(const ENG_CHAR* sub, const ENG_CHAR* subsub, ENG_CHAR* buf,
                                                  int n) {
    if (!sub || !*sub || !subsub || !*subsub || !buf || n < 1) return 0;
    int room = n - static_cast<int>(strlen(subsub)) - 1;
    // room may be zero or negative for a long subsub; the called function refuses that through its
    // own n < 1 test.
    if (!EngMiscGetUserApplicationDataSubDirectory(sub, buf, room)) return 0;
    return JoinPath(buf, static_cast<size_t>(n), std::string(buf).c_str(), subsub);
}

// Creates missing parents as well, unlike the sub-sub variant, which adds just the last level with
// a plain mkdir after calling this one.
char EngMiscCreateUserApplicationDataSubDirectoryIfNeeded(const ENG_CHAR* sub, ENG_CHAR* buf, int n) {
    if (!EngMiscGetUserApplicationDataSubDirectory(sub, buf, n)) return 0;
    if (!EnsureFolder(buf)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create dir <%s>", buf);
        return 0;
    }
    return 1;
}

char EngMiscCreateUserApplicationDataSubSubDirectoryIfNeeded(const ENG_CHAR* sub, const ENG_CHAR* subsub,
                                                             ENG_CHAR* buf, int n) {
    if (!sub || !*sub || !subsub || !*subsub || !buf || n < 1) return 0;
    int room = n - static_cast<int>(strlen(subsub)) - 1;
    if (!EngMiscCreateUserApplicationDataSubDirectoryIfNeeded(sub, buf, room)) return 0;
    if (!JoinPath(buf, static_cast<size_t>(n), std::string(buf).c_str(), subsub)) return 0;
    // Tested first because EngFileCreateDirectory treats an existing folder as a failure.
    if (!EngFileDirectoryExists(buf) && !EngFileCreateDirectory(buf)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create dir <%s>", buf);
        return 0;
    }
    return 1;
}

const ENG_CHAR* EngMiscGetFilenameInPathWithFilenameString(const ENG_CHAR* path, int* sep_index, int* length,
                                                           char complain) {
    const char* problem = nullptr;
    int len = path ? static_cast<int>(strlen(path)) : 0;
    if (len == 0) {
        problem = "No path";
    } else if (len == 1) {
        problem = "Path too small";
    } else {
        // Starts at the last character but one, so a separator at the very end is not taken.
        // "saves/a.dat" gives sep_index 5, length 11 (the whole path) and a pointer to "a.dat";
        // "saves/" gives null. The two outputs are written only on success.
        for (int i = len - 2; i >= 0; i--) {
            if (path[i] == '/' || path[i] == '\\') {
                if (sep_index) *sep_index = i;
                if (length) *length = len;
                return path + i + 1;
            }
        }
        problem = "No path/filename found";
    }
    if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "%s", problem);
    return nullptr;
}

ENG_CHAR* PrefFolderSetup(const ENG_CHAR* name, char set_log, const ENG_CHAR* log_name, char use_app_support) {
    // Has to come before the first path is built, as the log and main folder below are already
    // looked up with this choice.
    if (use_app_support) EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(1);
    if (EngMiscIsSafePathComponent(name, PREF_FOLDER_MAX_NAME)) {
        EngSafeStrcpy(pf_folder_name, name, sizeof(pf_folder_name));
    } else {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid folder name");
        pf_folder_name[0] = 0;
    }
    if (set_log) {
        const char* log = (log_name && *log_name) ? log_name : "LogFile.txt";
        // Needs pf_folder_name, so it follows the name check. After an invalid name the log goes
        // to the current folder.
        DebugSetLogFilename(PrefFolderGetMainFolderWithFileAppended(log), 1);
    }
    return PrefFolderGetMainFolder();
}

// Creates the folder if needed on each call and rewrites pf_buffer, so a path held from another
// first-level call changes with it.
ENG_CHAR* PrefFolderGetMainFolder() {
    if (!pf_folder_name[0]) return Fallback(__PRETTY_FUNCTION__, "Folder name is empty");
    if (!EngMiscCreateUserApplicationDataSubSubDirectoryIfNeeded(kMakerFolder, pf_folder_name, pf_buffer,
                                                                 sizeof(pf_buffer)))
        return Fallback(__PRETTY_FUNCTION__, "Could not create/get directory");
    return pf_buffer;
}

ENG_CHAR* PrefFolderGetMainFolderWithFileAppended(const ENG_CHAR* file) {
    return FileInFolder(__PRETTY_FUNCTION__, PrefFolderGetMainFolder(), file, pf_buffer2, sizeof(pf_buffer2));
}

ENG_CHAR* PrefFolderGetSubFolder(const ENG_CHAR* sub, char create) {
    return SubFolderOf(__PRETTY_FUNCTION__, PrefFolderGetMainFolder(), sub, create);
}

// Runs through all three buffers: main folder, sub-folder, file. An invalid sub gives the main
// folder itself, and the file is then placed there.
ENG_CHAR* PrefFolderGetSubFolderWithFileAppended(const ENG_CHAR* sub, const ENG_CHAR* file, char create) {
    return FileInFolder(__PRETTY_FUNCTION__, PrefFolderGetSubFolder(sub, create), file, pf_buffer3,
                        sizeof(pf_buffer3));
}

// With create = 0 the path is only composed, and the folder may not exist.
ENG_CHAR* PrefFolderGetBrackwenCommonFolder(char create) {
    const int size = sizeof(pf_buffer);
    if (!(create ? EngMiscCreateUserApplicationDataSubSubDirectoryIfNeeded(kMakerFolder, kCommonFolder, pf_buffer, size)
                 : EngMiscGetUserApplicationDataSubSubDirectory(kMakerFolder, kCommonFolder, pf_buffer, size)))
        return Fallback(__PRETTY_FUNCTION__, "Could not create/get directory");
    return pf_buffer;
}

ENG_CHAR* PrefFolderGetBrackwenCommonSubFolder(const ENG_CHAR* sub, char create) {
    return SubFolderOf(__PRETTY_FUNCTION__, PrefFolderGetBrackwenCommonFolder(create), sub, create);
}

ENG_CHAR* PrefFolderGetMyDocsFolder() {
    if (!EngMiscGetDocumentsDirectory(pf_buffer, sizeof(pf_buffer)))
        return Fallback(__PRETTY_FUNCTION__, "Could not get directory");
    return pf_buffer;
}

// A Documents folder that does not exist yet is made when a sub-folder is to
// be created in it.
ENG_CHAR* PrefFolderGetMyDocsSubFolder(const ENG_CHAR* sub, char create) {
    const char* docs = PrefFolderGetMyDocsFolder();
    // SubFolderOf makes just one level, so the base must be there first. A failure here is not
    // tested; it shows when the sub-folder cannot be made, and the result is then docs itself.
    if (create) EnsureFolder(docs);
    return SubFolderOf(__PRETTY_FUNCTION__, docs, sub, create);
}

ENG_CHAR* PrefFolderGetMyDocsSubFolderWithFileAppended(const ENG_CHAR* sub, const ENG_CHAR* file) {
    return FileInFolder(__PRETTY_FUNCTION__, PrefFolderGetMyDocsSubFolder(sub, 1), file, pf_buffer3,
                        sizeof(pf_buffer3));
}

ENG_CHAR* PrefFolderGetMyDocsSubSubFolder(const ENG_CHAR* sub, const ENG_CHAR* subsub, char create) {
    const char* folder = PrefFolderGetMyDocsSubFolder(sub, create);
    // folder lies in pf_buffer2, so joining into pf_buffer3 does not overlap.
    if (!EngMiscIsSafePathComponent(subsub, PREF_FOLDER_MAX_NAME) ||
        !JoinPath(pf_buffer3, sizeof(pf_buffer3), folder, subsub)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sub sub folder name");
        return SetBuffer(pf_buffer3, sizeof(pf_buffer3), folder);
    }
    if (create && !EngFileDirectoryExists(pf_buffer3) && !EngFileCreateDirectory(pf_buffer3)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create directory <%s>", pf_buffer3);
        return SetBuffer(pf_buffer3, sizeof(pf_buffer3), pf_buffer);
    }
    return pf_buffer3;
}

ENG_CHAR* PrefFolderGetDesktopFolder() {
    if (!EngMiscGetDesktopDirectory(pf_buffer, sizeof(pf_buffer)))
        return Fallback(__PRETTY_FUNCTION__, "Could not get directory");
    return pf_buffer;
}

// Creates both the desktop folder and the sub-folder without asking; there is no lookup-only form.
ENG_CHAR* PrefFolderGetDesktopSubFolder(const ENG_CHAR* sub) {
    const char* desktop = PrefFolderGetDesktopFolder();
    EnsureFolder(desktop);
    return SubFolderOf(__PRETTY_FUNCTION__, desktop, sub, 1);
}
