/*
 * Downloads one URL at a time into a memory buffer or a file through libcurl, holding the calling
 * thread until the transfer ends. CurlInterface_InitCurl must come first, as downloads are refused
 * until its flag is set. A download call drops the previous result, prepares the buffer or file
 * and hands over to Perform, where libcurl gives the object back to the static callbacks, which
 * store each chunk. m_doing_perform and m_exiting let another thread ask for the end; Perform then
 * frees the handle once libcurl has returned. A result in memory lasts until the next download,
 * Exit or destruction.
 */
#include "Online/CurlInterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngMisc.h"
#include "Engine/EngString.h"
#include "Engine/EngThread.h"
#include "Online/CurlLibrary_LNX.h"

static char ci_curl_setup = 0;
enum { CI_DEFAULT_TIMEOUT = 10, CI_EXIT_WAIT_STEPS = 600 };

// The process-wide set-up is made when the library is opened, on the first
// transfer (see CurlLibrary_LNX.cpp); until then a start loads none of it.
char CurlInterface_InitCurl()
{
    if (ci_curl_setup) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "Already setup.");
        return 1;
    }
    ci_curl_setup = 1;
    return 1;
}

char CurlInterface_IsCurlInitialised() { return ci_curl_setup; }

void CurlInterface_ExitCurl()
{
    if (!ci_curl_setup) return;
    CurlLibraryCleanup();
    // Downloads are refused from here on until CurlInterface_InitCurl is called again.
    ci_curl_setup = 0;
}

CURL* CurlInterface_CallCurlEasyInit()
{
    if (!ci_curl_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Curl is not setup.");
        return nullptr;
    }
    CURL* curl = curl_easy_init();
    if (!curl) DebugErrorAlt(__PRETTY_FUNCTION__, "curl_easy_init() failed.");
    return curl;
}

CURLcode CurlInterface_SetStandardOptions(CURL* curl, int timeout)
{
    // libcurl reads its numeric options as long from a variable argument list, so the value must
    // be a long, as must the constants below with their L suffix. An int would not be converted.
    long seconds = timeout > 0 ? timeout : CI_DEFAULT_TIMEOUT;
    CURLcode rc = CURLE_OK;
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_TIMEOUT, seconds);
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds);
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Without this libcurl may use a signal to time out name lookups, which does not suit a
    // program with several threads.
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    return rc;
}

// The object points at itself through self_, and setup_marker_ holds '{' while it is set up;
// IsAlive and CheckWriteAllowed test these two marks. name_ has room for 11 characters and the
// terminator, and serves the log only.
CurlInterface::CurlInterface(const char* name, char verbose)
    : data_(nullptr), size_(0), capacity_(0), skip_newlines_(0), file_(nullptr), m_doing_perform(0), name_{},
      m_curl_e(nullptr), verbose_(verbose), self_(this), mutex_(new EngMutex), m_exiting(0), setup_marker_('{')
{
    EngSafeStrcpy(name_, name ? name : "CurlI", sizeof(name_));
    mutex_->Setup(2.0);
}

CurlInterface::~CurlInterface()
{
    ExitWithWait();
    delete mutex_;
    self_ = nullptr;
    setup_marker_ = 0;
}

char CurlInterface::IsAlive(const char* func) const
{
    if (self_ == this) return 1;
    DebugErrorAlt(func, "Already destroyed.");
    return 0;
}

char CurlInterface::DownloadFromUrl(const char* url, const char* params, EngUInt32 max, char skip_newlines,
                                    int timeout, char* cancelled)
{
    if (!IsAlive(__PRETTY_FUNCTION__)) return 0;
    if (!ci_curl_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Curl is not setup.");
        return 0;
    }
    // This frees the previous buffer, so pointers from GetDownloadedData end here, even when the
    // parameters then turn out to be bad.
    Exit();
    if (!url || !url[0] || max == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    if (cancelled) *cancelled = 0;
    // The buffer is zeroed and one byte larger than max, while the write callback stores at most
    // max - 1 bytes, so the text is always terminated.
    data_ = static_cast<char*>(calloc(static_cast<size_t>(max) + 1, 1));
    if (!data_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return 0;
    }
    capacity_ = max;
    skip_newlines_ = skip_newlines;
    return Perform(url, params, 0, timeout, cancelled);
}

char CurlInterface::DownloadFromUrlToFile(const char* url, const char* params, const char* file, int timeout,
                                          char* cancelled)
{
    if (!IsAlive(__PRETTY_FUNCTION__)) return 0;
    if (!ci_curl_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Curl is not setup.");
        return 0;
    }
    Exit();
    if (!url || !url[0] || !file || !file[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error.");
        return 0;
    }
    if (cancelled) *cancelled = 0;
    // An existing file is deleted before the transfer starts, whatever its outcome will be.
    if (EngFileExists(file)) EngFileDelete(file, 0);
    file_ = new EngFile();
    if (!file_->OpenForWriting(file, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create file for downloading <%s>", file);
        delete file_;
        file_ = nullptr;
        return 0;
    }
    return Perform(url, params, 1, timeout, cancelled);
}

// Steps 0 to 5 set the options, step 10 is the transfer; the step of a
// failure is logged.
char CurlInterface::Perform(const char* url, const char* params, char to_file, int timeout, char* cancelled)
{
    if (m_curl_e) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "m_curl_e already exists.");
        Exit();
        return 0;
    }
    mutex_->Lock();
    m_curl_e = curl_easy_init();
    mutex_->Unlock();
    if (!m_curl_e) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "curl_easy_init() failed");
        Exit();
        return 0;
    }
    std::string full = url;
    // The parameters are joined with "?" and nothing is escaped, so url must not carry a query of
    // its own and params must already be encoded.
    if (params && params[0]) full += std::string("?") + params;
    if (verbose_) printf("Downloading from: <%s>\n", full.c_str());

    // Each option that succeeds moves the step on: 0 is the callback's context, 1 the callback, 2
    // the URL and 3 the shared options. The value at the first failure goes into the log message.
    int step = 0;
    mutex_->Lock();
    CURLcode rc = curl_easy_setopt(m_curl_e, CURLOPT_WRITEDATA, this);
    if (rc == CURLE_OK && ++step)
        rc = curl_easy_setopt(m_curl_e, CURLOPT_WRITEFUNCTION,
                              to_file ? &WriteFileFunctionCB_Static : &WriteDataFunctionCB_Static);
    if (rc == CURLE_OK && ++step) rc = curl_easy_setopt(m_curl_e, CURLOPT_URL, full.c_str());
    if (rc == CURLE_OK && ++step) rc = CurlInterface_SetStandardOptions(m_curl_e, timeout);
    if (rc == CURLE_OK) {
        step = 10;
        if (m_doing_perform || m_exiting)
            DebugWarning(__PRETTY_FUNCTION__, "m_doing_perform = %d,  m_exiting = %d", m_doing_perform, m_exiting);
        m_doing_perform = 1;
        m_exiting = 0;
    }
    // The lock is not held during the transfer, so another thread can enter CleanupHandles
    // meanwhile; it finds m_doing_perform set and leaves the handle alone.
    mutex_->Unlock();
    if (rc == CURLE_OK) {
        rc = curl_easy_perform(m_curl_e);
        mutex_->Lock();
        m_doing_perform = 0;
        mutex_->Unlock();
    }
    // The request is copied now because Exit clears m_exiting further down, and the result and the
    // cancelled flag both depend on it.
    char exiting = m_exiting;
    if (exiting && verbose_) DebugInfoAlt(__PRETTY_FUNCTION__, "Done as exiting.");
    CleanupHandles();

    char ok = 0;
    // A request to exit makes the download fail even if libcurl finished it. Otherwise a write
    // error is accepted only in memory mode with a full buffer, where the callback itself cut the
    // reply short.
    if (!exiting) {
        if (rc == CURLE_OK) ok = 1;
        else if (rc == CURLE_WRITE_ERROR && !to_file && capacity_ > 0 && size_ == capacity_ - 1) {
            ok = 1;
            if (verbose_) DebugInfoAlt(__PRETTY_FUNCTION__, "More data available to download is ignored.");
        }
    }
    // The file counts as downloaded only if closing it works too. In that case rc is still
    // CURLE_OK, so a failed close adds no message below.
    if (to_file && file_) {
        if (ok) ok = file_->Close();
        else file_->Discard();
    }
    if (ok) return 1;
    if (exiting && cancelled) *cancelled = 1;
    if (rc == CURLE_COULDNT_CONNECT)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not connect.");
    else if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_RESOLVE_PROXY)
        // No network, or a server name that does not exist: the feature that
        // asked tells the player; the log file keeps the reason.
        DebugInfoAlt(__PRETTY_FUNCTION__, "Problem ( from: %d  error: %d (%s) )", step, rc, curl_easy_strerror(rc));
    else if (rc != CURLE_ABORTED_BY_CALLBACK && rc != CURLE_OK)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem ( from: %d  error: %d (%s) )", step, rc, curl_easy_strerror(rc));
    Exit();
    return 0;
}

char CurlInterface::CheckWriteAllowed(size_t bytes)
{
    if (!ci_curl_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Curl is not setup.");
        return 0;
    }
    if (setup_marker_ != '{') {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Class not setup. [%d] ...\n                 [%s] .", setup_marker_, name_);
        return 0;
    }
    // An empty chunk is turned down, but the callbacks then return 0, which equals the chunk's
    // size, so libcurl does not take it for an error.
    return bytes > 0;
}

size_t CurlInterface::WriteDataFunctionCB_Static(char* data, size_t size, size_t count, void* context)
{
    if (!context) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No context.");
        return 0;
    }
    return static_cast<CurlInterface*>(context)->WriteDataFunctionCB(data, size, count);
}

size_t CurlInterface::WriteFileFunctionCB_Static(char* data, size_t size, size_t count, void* context)
{
    if (!context) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No context.");
        return 0;
    }
    return static_cast<CurlInterface*>(context)->WriteFileFunctionCB(data, size, count);
}

// Appends what fits below capacity - 1 bytes; a short count makes libcurl
// stop with its write error, which the transfer counts as a complete reply
// once the buffer is full.
size_t CurlInterface::WriteDataFunctionCB(const char* data, size_t size, size_t count)
{
    size_t bytes = size * count;
    if (!CheckWriteAllowed(bytes)) return 0;
    if (!data_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data");
        return 0;
    }
    // With a capacity of 10, 9 bytes can be stored. After a chunk of 6 the room is 3, so a second
    // chunk of 6 has 3 bytes taken; returning 3 instead of 6 stops the transfer with size_ at 9,
    // which Perform accepts as full.
    size_t room = capacity_ > 0 ? capacity_ - 1 - size_ : 0;
    size_t take = bytes;
    if (bytes >= room) {
        // A cut could fall inside an item if items were larger than one byte, so such a chunk is
        // refused whole.
        if (size != 1 && bytes > room) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Expected a size of 1");
            return 0;
        }
        if (room == 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Nothing left to write");
            return 0;
        }
        take = room;
    }
    memcpy(data_ + size_, data, take);
    size_ += static_cast<EngUInt32>(take);
    data_[size_] = 0;
    return take;
}

size_t CurlInterface::WriteFileFunctionCB(const char* data, size_t size, size_t count)
{
    size_t bytes = size * count;
    if (!CheckWriteAllowed(bytes)) return 0;
    if (!file_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No fp.");
        return 0;
    }
    EngUInt32 written = file_->FWrite(data, static_cast<EngUInt32>(bytes));
    size_ += written;
    // A short write makes this count differ from the chunk's size, so libcurl stops with a write
    // error, and in file mode Perform treats that as a failure.
    return written;
}

// Counts the leading newlines to hide, two at most, when the caller asked for it. For "\n\nabc" it
// gives 2, so the data starts at "abc" and the size is 3. The pointer and the size must both use
// it to stay in step.
EngUInt32 CurlInterface::SkippedNewlines() const
{
    if (!skip_newlines_ || !data_ || size_ == 0 || data_[0] != '\n') return 0;
    return (size_ >= 2 && data_[1] == '\n') ? 2 : 1;
}

char* CurlInterface::GetDownloadedData()
{
    if (!data_ || size_ == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No Data");
        return nullptr;
    }
    return data_ + SkippedNewlines();
}

EngUInt32 CurlInterface::GetDownloadedDataSize() { return data_ ? size_ - SkippedNewlines() : 0; }

char CurlInterface::IsBusy() { return m_doing_perform; }

// While a transfer runs, libcurl still uses the handle, so this only raises m_exiting. Perform
// calls it again after clearing m_doing_perform, and then the handle is freed.
void CurlInterface::CleanupHandles()
{
    mutex_->Lock();
    if (m_doing_perform) {
        if (!m_exiting) DebugInfoAlt(__PRETTY_FUNCTION__, "Exiting not on.");
        m_exiting = 1;
        if (verbose_) DebugInfoAlt(__PRETTY_FUNCTION__, "Will exit when finished performing.");
    } else if (m_curl_e) {
        curl_easy_cleanup(m_curl_e);
        m_curl_e = nullptr;
    }
    mutex_->Unlock();
}

void CurlInterface::Exit()
{
    if (!IsAlive(__PRETTY_FUNCTION__)) return;
    if (m_exiting && m_doing_perform) {
        if (verbose_) DebugInfoAlt(__PRETTY_FUNCTION__, "Already exiting.");
        return;
    }
    if (verbose_) DebugInfoAlt(__PRETTY_FUNCTION__, "[%s] Exiting1... [dp: %d ex: %d]", name_, m_doing_perform, m_exiting);
    // Raised before CleanupHandles, which would otherwise log that exiting is not on if it met a
    // running transfer.
    m_exiting = 1;
    CleanupHandles();
    free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    if (file_) {
        if (file_->IsOpen()) file_->Discard();
        delete file_;
        file_ = nullptr;
    }
    skip_newlines_ = 0;
    // The flags are cleared last, which leaves the object as it was when constructed and ready for
    // another download.
    mutex_->Lock();
    m_doing_perform = 0;
    m_exiting = 0;
    mutex_->Unlock();
    if (verbose_) DebugInfoAlt(__PRETTY_FUNCTION__, "[%s] Exiting done.", name_);
}

char CurlInterface::ExitWithWait()
{
    if (!IsAlive(__PRETTY_FUNCTION__)) return 0;
    if (!m_doing_perform) {
        Exit();
        return 1;
    }
    // The flag does not interrupt libcurl; the transfer runs to its own end or time-out, and the
    // loop below polls for that up to 600 times. If it is still running then, nothing is released
    // and the result is 0.
    m_exiting = 1;
    if (verbose_) DebugInfoAlt(__PRETTY_FUNCTION__, "Waiting for perform to complete...");
    for (int i = 0; i < CI_EXIT_WAIT_STEPS && m_doing_perform; i++) EngMiscSleep(0.1);
    if (m_doing_perform) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Perform did not complete.");
        return 0;
    }
    Exit();
    return 1;
}

char EngInternetConnectAndReadURL_Curl(const char* url, char* dst, EngUInt32 max, EngUInt32* size, char* error,
                                       const char* prefix, int timeout, char)
{
    // The object lives only for this call, so the reply has to be copied to dst before returning.
    CurlInterface ci("EI_R_URL", 0);
    if (dst && max > 0 && ci.DownloadFromUrl(url, nullptr, max, 0, timeout, nullptr)) {
        EngUInt32 n = ci.GetDownloadedDataSize();
        if (size) *size = n;
        memcpy(dst, ci.GetDownloadedData(), n < max ? n : max);
        // The download stores at most max - 1 bytes, so there is room for the terminator. A longer
        // reply is cut and still reported as a success.
        if (n < max) dst[n] = 0;
        return 1;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not download from url.");
    // The caller's error buffer must hold 128 bytes, the limit given to snprintf.
    if (error) {
        if (prefix) snprintf(error, 128, "%s - Could not download from url.", prefix);
        else snprintf(error, 128, "Could not download from url.");
    }
    return 0;
}

// No connection is tried; a missing network shows only when a transfer fails.
char EngInternetIsConnected_Curl() { return 1; }
