// libcurl opened on the first transfer instead of at every start: with its
// TLS, HTTP/2, LDAP and Kerberos libraries it is a quarter of the libraries
// a start would load, and most starts make no transfer. The program calls
// libcurl's functions by their own names; these forward to the library
// opened here, which makes its process-wide set-up right after opening.
#define CURL_DISABLE_TYPECHECK
#include "Online/CurlLibrary_LNX.h"

#include <curl/curl.h>

#include <cstdarg>
#include <mutex>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngRuntimeLibrary_LNX.h"

namespace {

const char* const kLibrary = "libcurl.so.4";

struct CurlCalls {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

std::mutex lib_mutex;
CurlCalls calls;
int lib_state = 0;         // 1 opened, -1 could not be opened
bool global_set_up = false;

bool Open()
{
    EngRuntimeLibrary lib(kLibrary, "transfer");
    lib.Find(calls.global_init, "curl_global_init");
    lib.Find(calls.global_cleanup, "curl_global_cleanup");
    lib.Find(calls.easy_init, "curl_easy_init");
    lib.Find(calls.easy_setopt, "curl_easy_setopt");
    lib.Find(calls.easy_perform, "curl_easy_perform");
    lib.Find(calls.easy_cleanup, "curl_easy_cleanup");
    lib.Find(calls.easy_strerror, "curl_easy_strerror");
    lib.Find(calls.multi_init, "curl_multi_init");
    lib.Find(calls.multi_add_handle, "curl_multi_add_handle");
    lib.Find(calls.multi_remove_handle, "curl_multi_remove_handle");
    lib.Find(calls.multi_perform, "curl_multi_perform");
    lib.Find(calls.multi_poll, "curl_multi_poll");
    lib.Find(calls.multi_info_read, "curl_multi_info_read");
    lib.Find(calls.multi_cleanup, "curl_multi_cleanup");
    lib.Find(calls.slist_append, "curl_slist_append");
    lib.Find(calls.slist_free_all, "curl_slist_free_all");
    return lib.AllFound();
}

// The library's calls, set up, or null (logged once) when it cannot be
// opened or set up.
const CurlCalls* Curl()
{
    std::lock_guard<std::mutex> lock(lib_mutex);
    if (!lib_state) lib_state = Open() ? 1 : -1;
    if (lib_state < 0) return nullptr;
    if (!global_set_up) {
        if (calls.global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "curl_global_init() failed.");
            return nullptr;
        }
        global_set_up = true;
    }
    return &calls;
}

}  // namespace

void CurlLibraryCleanup()
{
    std::lock_guard<std::mutex> lock(lib_mutex);
    if (lib_state > 0 && global_set_up) calls.global_cleanup();
    global_set_up = false;
}

// libcurl's own entry points that the program calls, forwarded. The
// process-wide set-up and clean-up are made above, not by the program.
CURL* curl_easy_init(void)
{
    const CurlCalls* c = Curl();
    return c ? c->easy_init() : nullptr;
}

// An option's one argument is read by the option's kind, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    const CurlCalls* c = Curl();
    if (!c) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = c->easy_setopt(curl, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        rc = c->easy_setopt(curl, option, va_arg(args, curl_off_t));
    else
        rc = c->easy_setopt(curl, option, va_arg(args, void*));
    va_end(args);
    return rc;
}

CURLcode curl_easy_perform(CURL* curl)
{
    const CurlCalls* c = Curl();
    return c ? c->easy_perform(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl)
{
    const CurlCalls* c = curl ? Curl() : nullptr;
    if (c) c->easy_cleanup(curl);
}

const char* curl_easy_strerror(CURLcode code)
{
    const CurlCalls* c = Curl();
    return c ? c->easy_strerror(code) : "the transfer library could not be opened";
}

CURLM* curl_multi_init(void)
{
    const CurlCalls* c = Curl();
    return c ? c->multi_init() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl)
{
    const CurlCalls* c = Curl();
    return c ? c->multi_add_handle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl)
{
    const CurlCalls* c = Curl();
    return c ? c->multi_remove_handle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    const CurlCalls* c = Curl();
    return c ? c->multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd* extra, unsigned int count, int ms, int* ready)
{
    const CurlCalls* c = Curl();
    return c ? c->multi_poll(multi, extra, count, ms, ready) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left)
{
    const CurlCalls* c = Curl();
    return c ? c->multi_info_read(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    if (!multi) return CURLM_BAD_HANDLE;
    const CurlCalls* c = Curl();
    return c ? c->multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text)
{
    const CurlCalls* c = Curl();
    return c ? c->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist* list)
{
    const CurlCalls* c = list ? Curl() : nullptr;
    if (c) c->slist_free_all(list);
}
