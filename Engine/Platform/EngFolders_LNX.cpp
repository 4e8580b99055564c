// The desktop's special folders on Linux (XDG base directories and user
// directories), the move of an old settings folder, and the freedesktop Trash.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngString.h"

namespace {

// Chooses the base that EngMiscGetUserApplicationDataDirectory returns: 0 for XDG_CONFIG_HOME,
// nonzero for XDG_DATA_HOME. MakerFolder follows it too, and the folder move below flips it to
// reach both places. It is plain shared state without a lock, so a path asked for on another
// thread during that move could come from the wrong base.
char emm_use_app_support_folder = 0;

// A relative HOME is ignored and the user database asked instead. The result is empty when neither
// gives a folder, and callers must test for that before appending to it.
std::string HomeFolder() {
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return home;
    struct passwd pw;
    struct passwd* found = nullptr;
    char buf[4096];
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // tested. pw_dir points into buf, and the returned string copies it before buf goes.
    if (getpwuid_r(getuid(), &pw, buf, sizeof(buf), &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else
// HOME + fallback.
std::string XdgBase(const char* variable, const char* fallback) {
    const char* value = getenv(variable);
    if (value && value[0] == '/') return value;
    std::string home = HomeFolder();
    if (home.empty()) return home;
    return home + "/" + fallback;
}

// XDG_<NAME>_DIR from user-dirs.dirs ("$HOME/..." or an absolute path), else
// HOME + fallback.
std::string XdgUserDir(const char* name, const char* fallback) {
    std::string home = HomeFolder();
    if (home.empty()) return home;
    std::ifstream in(XdgBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    std::string line, key = std::string("XDG_") + name + "_DIR=";
    // The first line with the key decides. When the file is missing the loop never runs and the
    // fallback is used.
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // substr(5) drops "$HOME" but keeps the slash: with home "/home/u", "$HOME/Desk" becomes
        // "/home/u" + "/Desk".
        if (value.compare(0, 6, "$HOME/") == 0) value = home + value.substr(5);
        // An entry naming the home folder itself is how user-dirs.dirs marks a folder as disabled,
        // so it gets the fallback, as an empty or relative value does.
        if (value.empty() || value[0] != '/' || value == home || value == home + "/") break;
        return value;
    }
    return home + "/" + fallback;
}

// Ends every folder getter: an empty path stands for a failed lookup, and func makes the error
// carry the getter's name. On failure buf is left untouched.
char CopyPath(const std::string& path, char* buf, int n, const char* func) {
    if (!buf || n < 1) {
        DebugErrorAlt(func, "Invalid parameters");
        return 0;
    }
    if (path.empty()) {
        DebugErrorAlt(func, "Could not get path");
        return 0;
    }
    // One byte is kept for the terminator: n = 513 takes a path of up to 512 characters. The check
    // on n above must come first, since n - 1 would turn into a huge size_t for n = 0.
    if (path.size() > static_cast<size_t>(n - 1)) {
        DebugErrorAlt(func, "Path too long <%s>", path.c_str());
        return 0;
    }
    memcpy(buf, path.c_str(), path.size() + 1);
    return 1;
}

// The result depends on emm_use_app_support_folder at the moment of the call, so set the flag
// first. Empty on failure.
std::string MakerFolder() {
    char base[512];
    if (!EngMiscGetUserApplicationDataDirectory(base, sizeof(base))) return std::string();
    return std::string(base) + "/Brackwen";
}

// Percent-encodes a path for the Path= line of a .trashinfo file.
std::string EncodeTrashPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be an invalid argument to isalnum and a
    // negative index into kHex. A space, 0x20, becomes "%20"; slashes stay as they are.
    for (unsigned char c : path) {
        if (isalnum(c) || strchr("/-_.~", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The date is local time without a zone, 19 characters for a four-digit year.
char WriteTrashInfo(const std::string& info_path, const std::string& original) {
    char date[32];
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(date, sizeof(date), "%Y-%m-%dT%H:%M:%S", &local);
    std::string text = "[Trash Info]\nPath=" + EncodeTrashPath(original) + "\nDeletionDate=" + date + "\n";
    return EngFileOpenWriteAndClose(info_path.c_str(), 1, text.data(), static_cast<EngUInt32>(text.size()));
}

}  // namespace

// Returns the value just set, not the previous one.
char EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(char use) {
    emm_use_app_support_folder = use;
    return use;
}

char EngMiscIsApplicationsSupportDirectoryBeingUsed() { return emm_use_app_support_folder; }

char EngMiscGetUserApplicationDataDirectory(char* buf, int n) {
    std::string path = emm_use_app_support_folder ? XdgBase("XDG_DATA_HOME", ".local/share")
                                                  : XdgBase("XDG_CONFIG_HOME", ".config");
    if (path.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get preferences folder");
        return 0;
    }
    return CopyPath(path, buf, n, __PRETTY_FUNCTION__);
}

char EngMiscGetDesktopDirectory(char* buf, int n) {
    return CopyPath(XdgUserDir("DESKTOP", "Desktop"), buf, n, __PRETTY_FUNCTION__);
}

char EngMiscGetDocumentsDirectory(char* buf, int n) {
    return CopyPath(XdgUserDir("DOCUMENTS", "Documents"), buf, n, __PRETTY_FUNCTION__);
}

char EngMiscGetApplicationsDirectory(char* buf, int n) {
    return CopyPath("/usr/share/applications", buf, n, __PRETTY_FUNCTION__);
}

char EngMiscGetTrashDirectory(char* buf, int n) {
    std::string data = XdgBase("XDG_DATA_HOME", ".local/share");
    // An empty base is passed on as it is, so that CopyPath reports it instead of accepting
    // "/Trash/files" at the root.
    return CopyPath(data.empty() ? data : data + "/Trash/files", buf, n, __PRETTY_FUNCTION__);
}

char EngMiscGetUserFontsDirectory_LNX(char* buf, int n) {
    std::string data = XdgBase("XDG_DATA_HOME", ".local/share");
    return CopyPath(data.empty() ? data : data + "/fonts", buf, n, __PRETTY_FUNCTION__);
}

// Leaves the flag at 1 on every way out, even for a bad name. A return of 1 means that the new
// folder was not there on entry, not that an old one was moved.
char PrefFolderMoveOldFolderIfExistsToApplicationSupportFolder_LNX(const ENG_CHAR* name) {
    EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(1);
    if (!name || !*name) return 0;
    if (!EngMiscIsSafePathComponent(name, PREF_FOLDER_MAX_NAME)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid folder name");
        return 0;
    }
    std::string new_maker = MakerFolder();
    if (new_maker.empty()) return 0;
    std::string new_path = new_maker + "/" + name;
    std::error_code ec;
    // An existing new folder wins, and an old one beside it stays where it is.
    if (std::filesystem::is_directory(new_path, ec)) return 0;
    // The flag is cleared just long enough for MakerFolder to give the old location, by default
    // under ~/.config instead of ~/.local/share.
    EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(0);
    std::string old_maker = MakerFolder();
    EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(1);
    std::string old_path = old_maker + "/" + name;
    if (!old_maker.empty() && std::filesystem::is_directory(old_path, ec)) {
        // A rename needs the parent of its target to exist, and the new base may not have it yet.
        std::filesystem::create_directories(new_maker, ec);
        DebugInfoAlt(__PRETTY_FUNCTION__, "Moving preferences folder from <%s> to <%s>", old_path.c_str(),
                     new_path.c_str());
        EngFileRenameDirectory(old_path.c_str(), new_path.c_str());
    }
    return 1;
}

char EngFileMoveToTrash(const ENG_CHAR* path) {
    if (!path || !*path) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return 0;
    }
    if (!EngFileExists(path)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist");
        return 0;
    }
    char trash[513];
    if (!EngMiscGetTrashDirectory(trash, sizeof(trash))) return 0;
    std::filesystem::path files(trash);
    // The trash keeps "files" and "info" side by side, so for ".../Trash/files" this gives
    // ".../Trash/info".
    std::filesystem::path info = files.parent_path() / "info";
    std::error_code ec;
    std::filesystem::create_directories(files, ec);
    std::filesystem::create_directories(info, ec);
    const char* name = EngMiscGetFilenameInPathWithFilenameString(path, nullptr, nullptr, 0);
    if (!name) name = path;
    std::string target = (files / name).string();
    std::string info_path = (info / (std::string(name) + ".trashinfo")).string();
    // The trash holds one item per name here: an earlier one is deleted to make room.
    if (EngFileExists(target.c_str())) EngFileDelete(target.c_str(), 1);
    // Restoring needs the full original path, whatever the working folder is then. From "/home/u",
    // "a/../b.txt" is recorded as "/home/u/b.txt"; the ".." is resolved as text, without following
    // links.
    std::string original = std::filesystem::absolute(path, ec).lexically_normal().string();
    // The record is written before the move, so a file never reaches the trash without its origin;
    // if the move then fails, the record is deleted again.
    if (!WriteTrashInfo(info_path, original)) return 0;
    DebugInfoAlt(__PRETTY_FUNCTION__, "Moving <%s> to <%s>", path, target.c_str());
    char moved = EngFileMoveFile(path, target.c_str());
    if (!moved) EngFileDelete(info_path.c_str(), 0);
    return moved;
}
