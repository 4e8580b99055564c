// EngFile: a file handle over a buffered stream.
#include "Engine/EngFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"

// Wraps a buffered stdio stream in a handle that is closed, reading or writing. An open call sets
// the stream and the flags, the transfer and seek calls test them before touching the stream, and
// Close or Discard brings the handle back to the closed state, ready for another open. A file
// written whole goes to a temporary name, is synced and is then renamed over its target. A failed
// write is remembered until that moment and cancels the rename. The free functions for syncing and
// renaming also work without a handle.
EngFile::EngFile() : final_path_(nullptr), temp_path_(nullptr) { ClearState(); }

// Both path pointers must be null before ClearState runs, because it frees them. A failed open
// leaves the handle closed, so callers find out through IsOpen.
EngFile::EngFile(const char* path, char write, char text) : final_path_(nullptr), temp_path_(nullptr) {
    ClearState();
    if (write) OpenForWriting(path, text);
    else OpenForReading(path, text);
}

// Going out of scope commits a written file just as Close does, but the result is lost. Code that
// must know the outcome calls Close itself, and code that gives up calls Discard first.
EngFile::~EngFile() { Close(); }

void EngFile::ClearState() {
    open_ = 0;
    reading_ = 0;
    text_ = 0;
    stream_ = nullptr;
    write_failed_ = 0;
    free(final_path_);
    free(temp_path_);
    final_path_ = nullptr;
    temp_path_ = nullptr;
}

// Order matters: fflush hands the stdio buffer to the system, and fsync then forces the system's
// copy to the disk. An fsync alone would miss bytes still held in the stream.
char EngFileSyncStream(FILE* stream) {
    if (!stream || fflush(stream) != 0 || ferror(stream)) return 0;
    return fsync(fileno(stream)) == 0;
}

char EngFileReplaceDurably(const char* temp, const char* path) {
    if (!temp || !path || rename(temp, path) != 0) return 0;
    const char* slash = strrchr(path, '/');
    // The folder part of the path: "saves/a.dat" gives "saves", "/a.dat" keeps the slash itself
    // and gives "/", and "a.dat" gives ".".
    const std::string folder = slash ? std::string(path, slash == path ? 1 : (size_t)(slash - path)) : ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened here, so a folder that cannot be opened or synced does not
    // turn the result into a failure.
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return 1;
}

// Closes the stream; 0 when buffered output could not be written. What is
// written through a temporary file reaches the disk before it replaces the
// old file (appends, the log's lines, are left to the system).
char EngFile::CloseStream() {
    char ok = 1;
    if (!reading_ && (fflush(stream_) != 0 || ferror(stream_))) ok = 0;
    if (!reading_ && ok && temp_path_ && fsync(fileno(stream_)) != 0) ok = 0;
    // fclose runs even after a failed flush or sync, since the stream must be released either way;
    // its own failure counts too.
    if (fclose(stream_) != 0) ok = 0;
    stream_ = nullptr;
    return ok;
}

// A file written as "NAME.tmp" replaces NAME only when every write went
// through; otherwise the temporary file goes and NAME stays as it was.
char EngFile::CommitWrittenFile(char stream_ok) {
    // The stream is already closed here. The tests run left to right, so the rename is tried only
    // when nothing failed before it.
    if (stream_ok && !write_failed_ && EngFileReplaceDurably(temp_path_, final_path_)) return 1;
    unlink(temp_path_);
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write to file <%s>", final_path_);
    return 0;
}

char EngFile::Close() {
    // Closing a closed handle succeeds, which lets the destructor run after an explicit Close
    // without effect.
    if (!open_) return 1;
    char ok = CloseStream();
    if (!reading_ && write_failed_) ok = 0;
    if (temp_path_) ok = CommitWrittenFile(ok);
    // Must come last: the steps above still need reading_, write_failed_ and both paths, which
    // this resets or frees.
    ClearState();
    return ok;
}

// The close result is ignored because the temporary file is thrown away. Without a temporary file
// (an append, or a device written in place) what was written stays.
void EngFile::Discard() {
    if (!open_) return;
    CloseStream();
    if (temp_path_) unlink(temp_path_);
    ClearState();
}

// An open handle is closed before the name is tested, so even an empty name ends the earlier file.
// Closing commits that file if it was being written.
char EngFile::OpenForReading(const char* path, char text) {
    if (open_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File was already opened [%s]", path ? path : "");
        Close();
    }
    if (!path || !path[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename specified");
        return 0;
    }
    return OpenReadStream(path, text, __PRETTY_FUNCTION__);
}

// Differs from OpenForReading in two ways: a missing name or file is not logged, and the name is
// tested first, so an empty one leaves an already open file alone.
char EngFile::OpenForReadingIfExists(const char* path, char text) {
    if (!path || !path[0]) return 0;
    if (open_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File was already opened [%s]", path);
        Close();
    }
    return OpenReadStream(path, text, nullptr);
}

// Opens path for reading; a failure is logged under caller when one is given.
char EngFile::OpenReadStream(const char* path, char text, const char* caller) {
    stream_ = fopen(path, text ? "rt" : "rb");
    if (!stream_) {
        if (caller) DebugErrorAlt(caller, "Could not open file <%s>", path);
        return 0;
    }
    open_ = 1;
    reading_ = 1;
    text_ = text;
    return 1;
}

// Regular files (and new names) are written through "NAME.tmp"; devices,
// pipes and symbolic links are written in place.
static bool EngFileWriteViaTemporary(const char* path) {
    struct stat st;
    // lstat looks at the link itself. With stat, a link to a regular file would pass as regular,
    // and the rename in Close would replace the link with a plain file.
    if (lstat(path, &st) != 0) return true;
    return S_ISREG(st.st_mode);
}

char EngFile::OpenForWritingMode(const char* path, char text, const char* mode, const char* fail_text,
                                 const char* caller) {
    if (!path || !path[0]) {
        DebugErrorAlt(caller, "No filename specified");
        return 0;
    }
    // An earlier file must be closed before the paths below are set, because Close ends in
    // ClearState, which frees them.
    if (open_) {
        DebugErrorAlt(caller, "File was already opened [%s]", path);
        Close();
    }
    // Appending needs the existing content, so the "a" modes open the real file and do without a
    // temporary one.
    bool via_temporary = mode[0] == 'w' && EngFileWriteViaTemporary(path);
    const char* open_path = path;
    if (via_temporary) {
        size_t len = strlen(path);
        final_path_ = strdup(path);
        // Room for ".tmp" and its zero byte: "save.dat" has 8 characters, so 13 bytes hold
        // "save.dat.tmp" (12) and the terminator. The memcpy of 5 below brings the terminator
        // along.
        temp_path_ = (char*)malloc(len + 5);
        if (!final_path_ || !temp_path_) {
            DebugErrorAlt(caller, "%s <%s>", fail_text, path);
            ClearState();
            return 0;
        }
        memcpy(temp_path_, path, len);
        memcpy(temp_path_ + len, ".tmp", 5);
        open_path = temp_path_;
    }
    stream_ = fopen(open_path, mode);
    if (!stream_) {
        DebugErrorAlt(caller, "%s <%s>", fail_text, path);
        ClearState();
        return 0;
    }
    open_ = 1;
    reading_ = 0;
    text_ = text;
    return 1;
}

char EngFile::OpenForWriting(const char* path, char text) {
    return OpenForWritingMode(path, text, text ? "wt" : "wb", "Could not open or create file",
                              __PRETTY_FUNCTION__);
}

char EngFile::CreateForWriting(const char* path, char text) {
    return OpenForWritingMode(path, text, text ? "wt" : "wb", "Could not create file", __PRETTY_FUNCTION__);
}

char EngFile::OpenForAppending(const char* path, char text) {
    return OpenForWritingMode(path, text, text ? "at" : "ab", "Could not open or create file",
                              __PRETTY_FUNCTION__);
}

// Shared gate of the transfer calls: reading is 1 for a read and 0 for a write, and must match the
// direction the handle was opened in.
char EngFile::CheckOpenFor(char reading, const void* buf, const char* caller) {
    if (!stream_) {
        DebugErrorAlt(caller, "File is not open");
        return 0;
    }
    if (reading_ != reading) {
        DebugErrorAlt(caller, reading ? "File is not open for reading" : "File is not open for writing");
        return 0;
    }
    if (!buf) {
        DebugErrorAlt(caller, reading ? "Nowhere to read to" : "Nowhere to write from");
        return 0;
    }
    return 1;
}

// complain silences just the case where nothing was read, such as the end of the file. A partial
// read, say 40 of 100 bytes, is logged regardless and returns 0 with those 40 bytes already in
// buf.
char EngFile::Read(void* buf, EngUInt32 n, char complain) {
    if (!CheckOpenFor(1, buf, __PRETTY_FUNCTION__)) return 0;
    size_t got = n ? fread(buf, 1, n, stream_) : 0;
    if (got == 0) {
        if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read from file");
        return 0;
    }
    if (got < n) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem reading from file [ read %u not %u ]", (unsigned)got, n);
        return 0;
    }
    return 1;
}

EngUInt32 EngFile::FRead(void* buf, EngUInt32 n) {
    if (!CheckOpenFor(1, buf, __PRETTY_FUNCTION__)) return 0;
    return (EngUInt32)fread(buf, 1, n, stream_);
}

char EngFile::ReadLine(char* buf, EngUInt32 n) {
    if (!CheckOpenFor(1, buf, __PRETTY_FUNCTION__)) return 0;
    // fgets takes an int, so a larger n would turn negative.
    if (n == 0 || n > (EngUInt32)INT32_MAX) return 0;
    return fgets(buf, (int)n, stream_) ? 1 : 0;
}

// write_failed_ stays set until the handle is closed, so later successful writes cannot hide a
// gap. A call with n = 0 returns 0 but does not mark the file as failed.
char EngFile::Write(const void* buf, EngUInt32 n) {
    if (!CheckOpenFor(0, buf, __PRETTY_FUNCTION__)) return 0;
    size_t written = n ? fwrite(buf, 1, n, stream_) : 0;
    if (written == 0) {
        if (n) write_failed_ = 1;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write to file");
        return 0;
    }
    if (written < n) {
        write_failed_ = 1;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Only wrote %u of %u bytes to file", (unsigned)written, n);
        return 0;
    }
    return 1;
}

// Returns the count and logs no short write, yet still marks the handle, so Close reports the
// failure.
EngUInt32 EngFile::FWrite(const void* buf, EngUInt32 n) {
    if (!CheckOpenFor(0, buf, __PRETTY_FUNCTION__)) return 0;
    size_t written = fwrite(buf, 1, n, stream_);
    if (written < n) write_failed_ = 1;
    return (EngUInt32)written;
}

char EngFile::Printf(const char* format, ...) {
    if (!stream_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File is not open");
        return 0;
    }
    if (reading_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File is not open for writing");
        return 0;
    }
    // Formatted into a buffer of this call's own, so that threads writing
    // different files never share it.
    char text[ENG_FILE_FORMAT_STR_SIZE];
    va_list ap;
    va_start(ap, format);
    int len = format ? vsnprintf(text, sizeof(text), format, ap) : 0;
    va_end(ap);
    if (len < 0) len = 0;
    // vsnprintf returns the length the whole text would have had. For 3000 characters the buffer
    // holds 2057 and a zero byte, so len is cut to 2057 to keep Write inside the buffer.
    if (len > ENG_FILE_FORMAT_STR_SIZE - 1) len = ENG_FILE_FORMAT_STR_SIZE - 1;
    if (!Write(text, (EngUInt32)len)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write to file");
        return 0;
    }
    return 1;
}

// 1 when a file is open, else logged under the caller's name.
char EngFile::CheckOpened(const char* caller) {
    if (open_) return 1;
    DebugErrorAlt(caller, "File is not opened");
    return 0;
}

char EngFile::Rewind() {
    if (!CheckOpened(__PRETTY_FUNCTION__)) return 0;
    if (fseek(stream_, 0, SEEK_SET) == 0) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Error rewinding file");
    return 0;
}

char EngFile::MoveToPosition(EngUInt32 pos) {
    if (!CheckOpened(__PRETTY_FUNCTION__)) return 0;
    if (fseek(stream_, (long)pos, SEEK_SET) == 0) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Error moving to position %u", pos);
    return 0;
}

char EngFile::MoveToPositionFromCurrentPosition(EngUInt32 off) {
    if (!CheckOpened(__PRETTY_FUNCTION__)) return 0;
    // The unsigned offset is read as signed so that callers can move back: 4294967292 becomes -4.
    // Widening it straight to a 64-bit long would move forward by about 4 GB.
    if (fseek(stream_, (long)(EngInt32)off, SEEK_CUR) == 0) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Error moving by %d", (int)(EngInt32)off);
    return 0;
}

char EngFile::MoveToEnd() {
    if (!CheckOpened(__PRETTY_FUNCTION__)) return 0;
    if (fseek(stream_, 0, SEEK_END) == 0) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Error moving to end of file");
    return 0;
}

// 0 stands both for the start of the file and for a failure.
EngUInt32 EngFile::GetPosition() {
    if (!CheckOpened(__PRETTY_FUNCTION__)) return 0;
    long pos = ftell(stream_);
    return pos < 0 ? 0 : (EngUInt32)pos;
}

char EngFile::IsAtEnd() {
    if (!CheckOpened(__PRETTY_FUNCTION__)) return 0;
    // feof turns true only after a read has run into the end: having read all 10 bytes of a
    // 10-byte file, this is still 0 until one more read is tried.
    return feof(stream_) ? 1 : 0;
}

EngUInt32 EngFile::GetSize() {
    if (!CheckOpened(__PRETTY_FUNCTION__)) return 0;
    long pos = ftell(stream_);
    long size = -1;
    if (fseek(stream_, 0, SEEK_END) == 0) size = ftell(stream_);
    // The old position is restored before the result is judged, so measuring does not disturb a
    // caller in the middle of the file. The seeks do clear the end-of-file mark that IsAtEnd
    // reports.
    if (pos >= 0) fseek(stream_, pos, SEEK_SET);
    if (size < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem getting size");
        return 0;
    }
    return (EngUInt32)size;
}
