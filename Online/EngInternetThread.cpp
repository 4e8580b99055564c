// EngInternetThread: one GET on a worker thread. The worker advances the
// transfer every tick; the main thread polls the status and takes a copy of
// the reply once it is complete. Every field is read and written under the
// object's mutex, which is released while a chunk is read.
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Online/EngInternet.h"

// Fetches one address into memory without holding up the caller. StartReading copies the address,
// allocates the reply and starts the worker; TickCB prepares the stream on its first call and
// reads chunks until status_ leaves ENG_INTERNET_READ_READING. ExitCB then releases the stream and
// passes the result to the callback, if one was given. The caller polls GetReadingStatus or blocks
// in WaitForReadingToComplete, then takes the data with GetDataReadFreeWhenDone.
enum { EIT_DEFAULT_TIMEOUT = 15, EIT_CHUNK_WAIT_MS = 50 };

EngInternetThread::EngInternetThread(const char* id, char debug)
    : EngThread("", 0, 0), url_(nullptr), reply_(nullptr), prepare_(0), max_(0), bytes_read_(0), timeout_(0),
      deadline_(0), status_(ENG_INTERNET_READ_IDLE), done_cb_(nullptr)
{
    mutex_.Setup(5.0);
    EngSafeStrcpy(id_, id ? id : "", sizeof(id_));
    debug_level_ = debug;
}

EngInternetThread::~EngInternetThread()
{
    // The worker uses url_ and reply_ through stream_, so it has to end before Cleanup frees them.
    Destroy(0);
    Cleanup();
}

void EngInternetThread::Cleanup()
{
    free(url_);
    free(reply_);
    url_ = nullptr;
    reply_ = nullptr;
    prepare_ = 0;
    status_ = ENG_INTERNET_READ_IDLE;
    done_cb_ = nullptr;
}

// An earlier reply is gone even when the new parameters are refused, because Cleanup runs before
// the check. A return of 1 means only that the worker was started.
char EngInternetThread::StartReading(const char* url, EngUInt32 max, int timeout, DoneCB done)
{
    Destroy(0);  // an earlier worker of this object ends first
    stream_.DoneReading();
    Cleanup();
    if (!url || !url[0] || max == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters Error");
        return 0;
    }
    mutex_.Lock();
    max_ = max;
    timeout_ = timeout > 0 ? timeout : EIT_DEFAULT_TIMEOUT;
    deadline_ = eng_main_current_time + timeout_;
    size_t len = strlen(url);
    url_ = static_cast<char*>(calloc(len + 2, 1));
    // The extra byte keeps the reply zero-terminated. When url_ is null, reply_ becomes null too,
    // so the one test below covers both allocations.
    reply_ = url_ ? static_cast<char*>(calloc(static_cast<size_t>(max) + 1, 1)) : nullptr;
    if (!reply_) {
        free(url_);
        url_ = nullptr;
        mutex_.Unlock();
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    memcpy(url_, url, len);
    bytes_read_ = 0;
    done_cb_ = done;
    if (done) {
        DebugWarning(__PRETTY_FUNCTION__, "Check call of m_reading_done_cb.");
        DebugWarning(__PRETTY_FUNCTION__, "Called from within thread, and thread will exit after called.");
    }
    prepare_ = 1;
    // Set before Create, since a first tick that found another status would return 0 and end the
    // worker.
    status_ = ENG_INTERNET_READ_READING;
    mutex_.Unlock();
    SetThreadTickSleepTime(0.1);
    Create(id_);
    return 1;
}

char EngInternetThread::InitCB()
{
    if (debug_level_) DebugInfo("ETI> InitCB()");
    return 1;
}

char EngInternetThread::TickCB()
{
    mutex_.Lock();
    if (prepare_) {
        prepare_ = 0;
        if (!stream_.PrepareForReading(url_, reply_, max_, &bytes_read_, timeout_)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not prepare for reading.");
            status_ = ENG_INTERNET_READ_ERROR;
            mutex_.Unlock();
            return 0;
        }
    }
    if (status_ != ENG_INTERNET_READ_READING) {
        mutex_.Unlock();
        return 0;
    }
    if (EngMainGetCurrentTimeWithoutUpdatingGlobalCurrentTime() >= deadline_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngInternetThread: Timeout reading data (B)");
        status_ = ENG_INTERNET_READ_TIMEOUT;
        mutex_.Unlock();
        return 0;
    }
    mutex_.Unlock();
    int r = ReadDataChunk();
    mutex_.Lock();
    // CancelReading may have changed status_ while the mutex was free; the result of the chunk
    // must not overwrite that.
    if (status_ == ENG_INTERNET_READ_READING) status_ = static_cast<EngInternetThreadReadResult>(r);
    char go_on = status_ == ENG_INTERNET_READ_READING;
    mutex_.Unlock();
    return go_on;
}

// 1 more to come, 2 complete (a full buffer is complete), -1 timed out, -2 failed.
int EngInternetThread::ReadDataChunk()
{
    // One byte is kept for the terminator: with max_ 128, reading ends at 127 bytes.
    if (max_ <= bytes_read_ + 1) return ENG_INTERNET_READ_DONE;
    int r = stream_.Advance(EIT_CHUNK_WAIT_MS);
    if (r == -1) return ENG_INTERNET_READ_TIMEOUT;
    if (r < 0) return ENG_INTERNET_READ_ERROR;
    return r;
}

void EngInternetThread::ExitCB(char)
{
    mutex_.Lock();
    stream_.DoneReading();
    DoneCB cb = done_cb_;
    EngInternetThreadReadResult status = status_;
    mutex_.Unlock();
    // Runs after the unlock, so the callback can call methods that take the mutex. It gets reply_
    // itself, which still belongs to this object.
    if (cb) cb(status, reply_, bytes_read_);
}

// Past the deadline the caller gets a timeout, but status_ is not changed here; the worker sets it
// at its own check in TickCB.
EngInternetThreadReadResult EngInternetThread::GetReadingStatus(double sleep)
{
    mutex_.Lock();
    EngInternetThreadReadResult status = status_;
    double deadline = deadline_;
    mutex_.Unlock();
    if (status != ENG_INTERNET_READ_READING) return status;
    if (EngMainUpdateCurrentTime() >= deadline) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngInternetThread: Timeout reading data");
        return ENG_INTERNET_READ_TIMEOUT;
    }
    if (sleep > 0) EngMiscSleep(sleep);
    return ENG_INTERNET_READ_READING;
}

// The caller owns the copy and releases it with free. An empty but complete reply gives a non-null
// pointer with size 0; null means there is no data to take.
char* EngInternetThread::GetDataReadFreeWhenDone(EngUInt32* size)
{
    mutex_.Lock();
    if (size) *size = 0;
    char* copy = nullptr;
    if (!reply_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not reading data");
    } else if (status_ == ENG_INTERNET_READ_READING) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Reading has not finished");
    } else if (status_ != ENG_INTERNET_READ_DONE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Reading did not complete ok");
    } else {
        EngUInt32 n = bytes_read_ < max_ ? bytes_read_ : max_ - 1;
        copy = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
        if (copy) {
            memcpy(copy, reply_, n);
            copy[n] = 0;
            if (size) *size = n;
        }
    }
    mutex_.Unlock();
    return copy;
}

// The worker sees the new status at its next tick and releases the transfer
// itself, so the stream is never torn down under a running read.
void EngInternetThread::CancelReading()
{
    mutex_.Lock();
    // A status that is already final stays as it is.
    if (status_ == ENG_INTERNET_READ_READING) status_ = ENG_INTERNET_READ_CANCELLED;
    mutex_.Unlock();
}

// Returns the status at once if no read is running, otherwise 0 after the wait, whatever the
// outcome. The deadline in GetReadingStatus bounds the loop.
int EngInternetThread::WaitForReadingToComplete()
{
    EngInternetThreadReadResult status = GetReadingStatus(0);
    if (status != ENG_INTERNET_READ_READING) return status;
    while (GetReadingStatus(0.1) == ENG_INTERNET_READ_READING)
        DebugInfo("   Waiting for reading to complete...");
    Destroy(0);
    return 0;
}
