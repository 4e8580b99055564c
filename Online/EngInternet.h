// Plain HTTP GETs to the maker's server: a synchronous reader that blocks
// its caller until the reply is complete, an error occurs or a time-out
// passes; EngInternet, a small owner of one reply; EngInternetThread, a
// worker that reads one URL in the background while the main thread polls
// its status; and the URL coding helpers.
//
// A reply is treated as text: it is copied into the caller's buffer and
// terminated. A reply longer than the buffer is cut and still complete.
#pragma once
#include "Engine/EngThread.h"
#include "Engine/EngTypes.h"

enum { ENG_INTERNET_ERROR_SIZE = 128 };

// Status of an asynchronous read.
enum EngInternetThreadReadResult {
    ENG_INTERNET_READ_CANCELLED = -3,
    ENG_INTERNET_READ_ERROR = -2,
    ENG_INTERNET_READ_TIMEOUT = -1,
    ENG_INTERNET_READ_IDLE = 0,
    ENG_INTERNET_READ_READING = 1,
    ENG_INTERNET_READ_DONE = 2,
};

char EngInternetIsConnected();

// 1 the reply was read; 0 bad arguments, no memory, no connection or a
// time-out; -1 a read error after the transfer began (what was read is still
// delivered). dst holds max bytes (at most max - 1 of reply); error, when
// given, holds ENG_INTERNET_ERROR_SIZE bytes. A time-out below 1 means 10 s.
char EngInternetConnectAndReadURL(const char* url, char* dst, EngUInt32 max, EngUInt32* size, char* error,
                                  const char* prefix, int timeout, char flag);
char EngInternetConnectAndReadURL_LNX(const char* url, char* dst, EngUInt32 max, EngUInt32* size, char* error,
                                      const char* prefix, int timeout);

// The owner of one synchronous reply. Zeroed by its creator; Exit returns it
// to that state.
struct EngInternet {
    char* reply;
    char* error_text;
    EngUInt32 size;
    char skip_newlines;

    char ConnectAndReadURL(const char* url, const char* query, EngUInt32 max, char skip_newlines, int timeout,
                           char verbose);
    char* GetData();
    void Exit();
};

// One open HTTP transfer driven step by step: the Linux half of both readers.
class EngInternetStream_LNX {
public:
    EngInternetStream_LNX();
    ~EngInternetStream_LNX();
    EngInternetStream_LNX(const EngInternetStream_LNX&) = delete;
    EngInternetStream_LNX& operator=(const EngInternetStream_LNX&) = delete;

    // Starts a GET of url whose reply goes to dst, at most max - 1 bytes, with
    // *count holding the bytes written so far. 1 done, 0 failed (logged).
    char PrepareForReading(const char* url, char* dst, EngUInt32 max, EngUInt32* count, int timeout);
    // Advances the transfer, waiting up to wait_ms for something to happen:
    // 1 still reading, 2 complete, -1 timed out, -2 no connection, -3 a read
    // error after the transfer began.
    int Advance(int wait_ms);
    void DoneReading();
    char IsPrepared() const { return multi_ != nullptr; }

    static size_t WriteCB(char* data, size_t size, size_t count, void* context);

private:
    void* easy_;
    void* multi_;
    char* dst_;
    EngUInt32 max_;
    EngUInt32* count_;
};

class EngInternetThread : public EngThread {
public:
    typedef void (*DoneCB)(EngInternetThreadReadResult status, const char* data, EngUInt32 size);

    EngInternetThread(const char* id, char debug);
    ~EngInternetThread() override;

    char StartReading(const char* url, EngUInt32 max, int timeout, DoneCB done);
    EngInternetThreadReadResult GetReadingStatus(double sleep);
    char* GetDataReadFreeWhenDone(EngUInt32* size);
    void CancelReading();
    int WaitForReadingToComplete();

    char InitCB() override;
    char TickCB() override;
    void ExitCB(char exiting) override;

private:
    void Cleanup();
    int ReadDataChunk();

    char* url_;
    char* reply_;
    char prepare_;
    EngUInt32 max_;
    EngUInt32 bytes_read_;
    int timeout_;
    double deadline_;
    EngInternetThreadReadResult status_;
    DoneCB done_cb_;
    EngMutex mutex_;
    EngInternetStream_LNX stream_;
};

// URL coding; each result is a new heap string that the caller frees.
char* EngInternetURLEncodeString(const char* text);
char* EngInternetURLDecodeString(const char* text);
char EngInternetToHex(char c);
char EngInternetFromHex(char c);
