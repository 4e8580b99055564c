// Files: the EngFile handle over a buffered stream, and functions that test,
// measure, read, write, delete, copy and move files and folders by name.
// Every operation returns 1 when done and 0 when it failed, and logs why.
//
// A handle opened with OpenForWriting or CreateForWriting writes to
// "NAME.tmp" in the same folder; Close() flushes it, checks it and renames it
// over NAME. A write that failed anywhere on the way leaves the old NAME
// untouched and makes Close() return 0.
#pragma once
#include <cstdio>

#include "Engine/EngTypes.h"

class EngFile {
public:
    EngFile();
    EngFile(const char* path, char write, char text);
    ~EngFile();
    EngFile(const EngFile&) = delete;
    EngFile& operator=(const EngFile&) = delete;

    // 1 when the stream was closed cleanly (for a written file: every byte
    // reached the disk and the file replaced NAME); 0 otherwise.
    char Close();
    // Closes a handle opened for writing without replacing NAME.
    void Discard();

    char OpenForReading(const char* path, char text);
    char OpenForReadingIfExists(const char* path, char text);
    char OpenForWriting(const char* path, char text);
    char CreateForWriting(const char* path, char text);
    char OpenForAppending(const char* path, char text);

    char Read(void* buf, EngUInt32 n, char complain);
    EngUInt32 FRead(void* buf, EngUInt32 n);
    char ReadLine(char* buf, EngUInt32 n);
    char Write(const void* buf, EngUInt32 n);
    EngUInt32 FWrite(const void* buf, EngUInt32 n);
    char Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    char Rewind();
    char MoveToPosition(EngUInt32 pos);
    char MoveToPositionFromCurrentPosition(EngUInt32 off);
    char MoveToEnd();
    EngUInt32 GetPosition();
    char IsAtEnd();
    EngUInt32 GetSize();

    char IsOpen() const { return open_; }
    FILE* GetStream() const { return stream_; }

private:
    char OpenForWritingMode(const char* path, char text, const char* mode, const char* fail_text,
                            const char* caller);
    char CheckOpenFor(char reading, const void* buf, const char* caller);
    char CheckOpened(const char* caller);
    char OpenReadStream(const char* path, char text, const char* caller);
    char CloseStream();
    char CommitWrittenFile(char stream_ok);
    void ClearState();

    char open_;
    char reading_;
    char text_;
    FILE* stream_;
    char write_failed_;     // a write on this handle went wrong
    char* final_path_;      // NAME a written "NAME.tmp" replaces on Close
    char* temp_path_;
};

// Length of the text buffer of EngFile::Printf (output cut to one less).
enum { ENG_FILE_FORMAT_STR_SIZE = 2058 };

char EngFileExists(const char* path);
EngUInt32 EngFileGetFileSize(const char* path, char text);
EngUInt32 EngFileGetLastModifiedTime(const char* path);
char EngFileOpenReadAndClose(const char* path, char text, void* buf, EngUInt32 size);
char EngFileOpenReadAndCloseIfExists(const char* path, char text, void* buf, EngUInt32 size);
char EngFileOpenWriteAndClose(const char* path, char text, const void* buf, EngUInt32 size);
char EngFileDelete(const char* path, char complain);

// Writing a file that replaces another: the written stream's data reaches
// the disk before the rename (0 when it could not), and the rename reaches
// it after, through the folder, so a power cut leaves the old file or the
// new one, never an empty one.
char EngFileSyncStream(FILE* stream);
char EngFileReplaceDurably(const char* temp, const char* path);

char EngFileMoveFile(const char* from, const char* to);
char EngFileCopyFile(const char* from, const char* to, char fail_if_exists);
char EngFileRenameDirectory(const char* from, const char* to);

char EngFileDirectoryExists(const char* path);
char EngFileCreateDirectory(const char* path);
char EngFileDeleteDirectory(const char* path);

// Binary formats and the platform are both little-endian: nothing to swap.
void EngFileReverseWordBitsForPlatform(void* data, EngUInt32 size);
void EngFileOutputLastError(const char* caller);
