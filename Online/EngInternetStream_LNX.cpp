// The Linux half of the HTTP readers: one GET through libcurl's multi
// interface, advanced step by step so that both the blocking reader and the
// worker thread can poll it and apply their own deadlines.
#include <curl/curl.h>

#include <cstring>

#include "Engine/EngDebug.h"
#include "Online/CurlInterface.h"
#include "Online/EngInternet.h"

EngInternetStream_LNX::EngInternetStream_LNX()
    : easy_(nullptr), multi_(nullptr), dst_(nullptr), max_(0), count_(nullptr)
{
}

EngInternetStream_LNX::~EngInternetStream_LNX() { DoneReading(); }

size_t EngInternetStream_LNX::WriteCB(char* data, size_t size, size_t count, void* context)
{
    auto* s = static_cast<EngInternetStream_LNX*>(context);
    size_t bytes = size * count;
    EngUInt32 used = *s->count_;
    // With max_ 10 and 7 bytes stored, room is 2: a piece of 5 is cut to 2, the count becomes 9
    // and the terminator goes to index 9. The test against used + 1 keeps the unsigned subtraction
    // from wrapping.
    size_t room = s->max_ > used + 1 ? s->max_ - 1 - used : 0;
    size_t take = bytes < room ? bytes : room;
    memcpy(s->dst_ + used, data, take);
    *s->count_ = used + static_cast<EngUInt32>(take);
    s->dst_[*s->count_] = 0;
    return take;  // short when the buffer is full: the transfer stops there
}

char EngInternetStream_LNX::PrepareForReading(const char* url, char* dst, EngUInt32 max, EngUInt32* count,
                                              int timeout)
{
    if (!url || !url[0] || !dst || max == 0 || !count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No URL");
        return 0;
    }
    if (multi_ || easy_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Streams are not NULL.");
        return 0;
    }
    CURL* easy = CurlInterface_CallCurlEasyInit();
    if (!easy) return 0;
    // Only the pointers are kept, so dst and count must stay valid until the transfer is over.
    dst_ = dst;
    max_ = max;
    count_ = count;
    // Each step runs only while rc is still CURLE_OK, so the first failing option is the one
    // logged and no multi handle is made.
    CURLcode rc = curl_easy_setopt(easy, CURLOPT_URL, url);
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, (long)CURL_HTTP_VERSION_1_1);
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteCB);
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (rc == CURLE_OK) rc = CurlInterface_SetStandardOptions(easy, timeout);
    CURLM* multi = rc == CURLE_OK ? curl_multi_init() : nullptr;
    if (!multi || curl_multi_add_handle(multi, easy) != CURLM_OK) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set up the transfer (%d).", rc);
        if (multi) curl_multi_cleanup(multi);
        curl_easy_cleanup(easy);
        return 0;
    }
    // Set only once all is ready, so IsPrepared() stays false after a failed setup. Nothing has
    // been sent yet; Advance does that.
    easy_ = easy;
    multi_ = multi;
    return 1;
}

static int StreamResultOf(CURLcode rc, char buffer_full)
{
    switch (rc) {
    case CURLE_OK:
        return 2;
    // WriteCB taking fewer bytes than offered shows up as this error. With a full buffer that is
    // the planned cut, so it counts as complete.
    case CURLE_WRITE_ERROR:
        return buffer_full ? 2 : -3;
    case CURLE_OPERATION_TIMEDOUT:
        return -1;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return -2;
    default:
        return -3;
    }
}

int EngInternetStream_LNX::Advance(int wait_ms)
{
    if (!multi_) return -2;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) return -3;
    // The first perform moves what it can without waiting. If the transfer still runs, poll sleeps
    // until there is activity or wait_ms passes, and the second perform handles it.
    if (running && wait_ms > 0) {
        curl_multi_poll(multi, nullptr, 0, wait_ms, nullptr);
        if (curl_multi_perform(multi, &running) != CURLM_OK) return -3;
    }
    if (running) return 1;
    int left = 0;
    // The end message can be read just once, so callers must stop at the first result other than
    // 1; a further call would return -3.
    CURLMsg* msg = curl_multi_info_read(multi, &left);
    if (!msg || msg->msg != CURLMSG_DONE) return -3;
    CURLcode rc = msg->data.result;
    int result = StreamResultOf(rc, *count_ + 1 >= max_);
    if (result < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Transfer failed: %d (%s)", rc, curl_easy_strerror(rc));
    return result;
}

void EngInternetStream_LNX::DoneReading()
{
    // libcurl wants the easy handle taken out of the multi handle before either is released. The
    // pointers are then cleared, so a second call, such as the destructor's, does nothing.
    if (multi_ && easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    easy_ = nullptr;
    multi_ = nullptr;
}
