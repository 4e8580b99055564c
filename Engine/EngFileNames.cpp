// Files and folders by name: tests, sizes, whole-file reads and writes,
// deletion, moving and copying. Moves and copies go through std::filesystem,
// so no path is ever seen by a shell.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"

namespace fs = std::filesystem;

// Works on files and folders by name, returning 1 or 0 (or a plain value) and logging the
// failures. Whole-file reads and writes open a local EngFile, whose destructor closes it on each
// way out. Moves of files and of folders share one checked routine that trusts the state found on
// the disk afterwards more than the error codes. Copies are built under a temporary name and
// renamed into place.
static bool EngFileNameGiven(const char* path) { return path && path[0]; }

// False, with the message logged under caller, when no name is given.
static bool EngFileCheckName(const char* path, const char* caller, const char* text = "No filename specified") {
    if (EngFileNameGiven(path)) return true;
    DebugErrorAlt(caller, "%s", text);
    return false;
}

// Anything at all under that name, a dangling link included.
static bool EngFilePathTaken(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0;
}

// Tests by opening, so a folder that may not be read counts as missing, while a link to a readable
// folder counts as a folder.
static bool EngFileIsDirectory(const char* path) {
    DIR* dir = opendir(path);
    if (!dir) return false;
    closedir(dir);
    return true;
}

// Means "a regular file that can be opened for reading". The fstat is needed because opening a
// folder for reading can succeed too. A null or empty name gives 0 without a log line.
char EngFileExists(const char* path) {
    EngFile file;
    if (!file.OpenForReadingIfExists(path, 0)) return 0;
    struct stat st;
    return fstat(fileno(file.GetStream()), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

// 0 means an empty file as well as a failure; the log tells them apart.
EngUInt32 EngFileGetFileSize(const char* path, char text) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__)) return 0;
    EngFile file;
    if (!file.OpenForReading(path, text)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", path);
        return 0;
    }
    return file.GetSize();
}

EngUInt32 EngFileGetLastModifiedTime(const char* path) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__, "No filename")) return 0;
    FILE* stream = fopen(path, "r");
    if (!stream) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", path);
        return 0;
    }
    struct stat st;
    int r = fstat(fileno(stream), &st);
    // Closed before r is tested, so the stream is released on both paths.
    fclose(stream);
    if (r != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "fstat failed");
        return 0;
    }
    // Seconds since 1970, kept in 32 bits.
    return (EngUInt32)st.st_mtime;
}

// Reads a file of exactly size bytes; the buffer stays untouched when the
// size differs.
static char EngFileReadWhole(EngFile& file, const char* path, void* buf, EngUInt32 size, const char* caller) {
    // size must be above 0, because Read reports a request for 0 bytes as a failure.
    if (file.GetSize() != size) {
        DebugErrorAlt(caller, "Invalid file size in <%s>", path);
        return 0;
    }
    if (!file.Read(buf, size, 1)) {
        DebugErrorAlt(caller, "Could not read from file <%s>", path);
        return 0;
    }
    return 1;
}

char EngFileOpenReadAndClose(const char* path, char text, void* buf, EngUInt32 size) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__)) return 0;
    EngFile file;
    if (!file.OpenForReading(path, text)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", path);
        return 0;
    }
    return EngFileReadWhole(file, path, buf, size, __PRETTY_FUNCTION__);
}

// Silent just about a file that cannot be opened. One that is there with the wrong size is still
// logged.
char EngFileOpenReadAndCloseIfExists(const char* path, char text, void* buf, EngUInt32 size) {
    EngFile file;
    if (!file.OpenForReadingIfExists(path, text)) return 0;
    return EngFileReadWhole(file, path, buf, size, __PRETTY_FUNCTION__);
}

char EngFileOpenWriteAndClose(const char* path, char text, const void* buf, EngUInt32 size) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__)) return 0;
    EngFile file;
    if (!file.OpenForWriting(path, text)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", path);
        return 0;
    }
    if (!file.Write(buf, size)) {
        // Discard is needed here: Write refuses size 0 without marking the handle as failed, so
        // the destructor would otherwise commit an empty file over the old one.
        file.Discard();
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write to file <%s>", path);
        return 0;
    }
    // Closed explicitly because the flush, sync and rename happen here, and the destructor would
    // drop their result.
    if (!file.Close()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write to file <%s>", path);
        return 0;
    }
    return 1;
}

// unlink removes a symbolic link itself, not its target. complain = 0 suits a file that may
// already be gone.
char EngFileDelete(const char* path, char complain) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__)) return 0;
    if (unlink(path) == 0) return 1;
    if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "Deletion failed.");
    return 0;
}

// Renames, or copies and removes the source when the two lie on different
// file systems. A partial copy is removed again.
static void EngFileMoveEntry(const char* from, const char* to, bool directory) {
    std::error_code ec;
    fs::rename(from, to, ec);
    // Success and other errors both end here; EngFileMoveChecked finds out which by looking at the
    // disk. Only a move between file systems goes on to copy.
    if (ec != std::errc::cross_device_link) return;
    // copy_symlinks recreates links inside the folder as links instead of copying what they point
    // to.
    if (directory) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    else fs::copy_file(from, to, ec);
    if (ec) {
        fs::remove_all(to, ec);
        return;
    }
    // Reached only after a complete copy, so the source is never removed while the target is
    // partial.
    fs::remove_all(from, ec);
}

// Texts of a move of a file or of a folder.
struct EngFileMoveKind {
    // Selects both the existence test and the way of copying between file systems.
    bool directory;
    const char* not_moved;
    const char* still_there;
};

static const EngFileMoveKind kMoveFile = {false, "File was not moved", "Existing file still exists"};
static const EngFileMoveKind kMoveDirectory = {true, "Dir was not renamed", "Existing directory still exists"};

static bool EngFileIsKind(const char* path, bool directory) {
    return directory ? EngFileIsDirectory(path) : EngFileExists(path) != 0;
}

// Moves a file or folder to a name that is not taken yet, then checks that
// the target is there and the source gone.
static char EngFileMoveChecked(const char* from, const char* to, const EngFileMoveKind& kind, const char* caller) {
    if (!EngFileNameGiven(from) || !EngFileNameGiven(to)) {
        DebugErrorAlt(caller, "Invalid parameters");
        return 0;
    }
    // rename would silently replace an existing file, so a taken name is refused beforehand, a
    // dangling link included.
    if (EngFilePathTaken(to)) {
        DebugErrorAlt(caller, "File <%s> exists", to);
        return 0;
    }
    if (!EngFileIsKind(from, kind.directory)) {
        DebugErrorAlt(caller, "File <%s> does not exist", from);
        return 0;
    }
    EngFileMoveEntry(from, to, kind.directory);
    if (!EngFileIsKind(to, kind.directory)) {
        DebugErrorAlt(caller, "%s: <%s> to <%s>", kind.not_moved, from, to);
        return 0;
    }
    // After a copy between file systems the source may resist removal. The result is then 0
    // although the target is complete, and both exist.
    if (EngFileIsKind(from, kind.directory)) {
        DebugErrorAlt(caller, "%s: <%s> to <%s>", kind.still_there, from, to);
        return 0;
    }
    return 1;
}

char EngFileMoveFile(const char* from, const char* to) {
    return EngFileMoveChecked(from, to, kMoveFile, __PRETTY_FUNCTION__);
}

char EngFileRenameDirectory(const char* from, const char* to) {
    return EngFileMoveChecked(from, to, kMoveDirectory, __PRETTY_FUNCTION__);
}

// The copy goes to "TO.tmp" first and replaces TO only once it is complete,
// so a failed copy never costs the old target.
char EngFileCopyFile(const char* from, const char* to, char fail_if_exists) {
    if (!EngFileNameGiven(from) || !EngFileNameGiven(to)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    // Compares the spelling only: "a" and "./a" pass as different names.
    if (strcmp(from, to) == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Files are the same <%s>", from);
        return 0;
    }
    if (fail_if_exists && EngFilePathTaken(to)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File <%s> exists", to);
        return 0;
    }
    if (!EngFileExists(from)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File <%s> does not exist", from);
        return 0;
    }
    std::string temp = std::string(to) + ".tmp";
    std::error_code ec;
    // Overwriting is allowed so that a "TO.tmp" left by an interrupted copy does not block this
    // one.
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        // copy_file leaves no handle to sync, so the finished copy is opened again. fsync covers
        // the file's data no matter which handle wrote it.
        FILE* copy = fopen(temp.c_str(), "rb");
        // The sync must come before the rename, or a power cut could leave TO naming a file whose
        // data never reached the disk. The chain stops at the first failure, before TO is touched.
        if (!copy || !EngFileSyncStream(copy) || !EngFileReplaceDurably(temp.c_str(), to))
            ec = std::make_error_code(std::errc::io_error);
        if (copy) fclose(copy);
    }
    if (ec || !EngFileExists(to)) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        DebugErrorAlt(__PRETTY_FUNCTION__, "File was not copied: <%s> to <%s>", from, to);
        return 0;
    }
    return 1;
}

char EngFileDirectoryExists(const char* path) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__)) return 0;
    return EngFileIsDirectory(path) ? 1 : 0;
}

// Makes one level only, reduced from 0777 by the process's umask. A folder that already exists
// counts as a failure, so callers test for it first.
char EngFileCreateDirectory(const char* path) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__)) return 0;
    if (mkdir(path, 0777) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Failed to create directory <%s>", path);
        return 0;
    }
    if (!EngFileIsDirectory(path)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Directory was not created <%s>", path);
        return 0;
    }
    return 1;
}

// rmdir removes only an empty folder; one with content is left alone and gives 0.
char EngFileDeleteDirectory(const char* path) {
    if (!EngFileCheckName(path, __PRETTY_FUNCTION__, "No name specified")) return 0;
    if (rmdir(path) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deletion failed.");
        return 0;
    }
    return 1;
}

void EngFileReverseWordBitsForPlatform(void* data, EngUInt32 size) {
    (void)data;
    (void)size;
}

void EngFileOutputLastError(const char* caller) {
    if (caller) DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported on Mac (called by %s)", caller);
    else DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported on Mac");
}
