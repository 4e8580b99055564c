/*
 * Fetches a URL into a caller's buffer while blocking the caller, wraps one such reply in an owner
 * object, and encodes and decodes URL text. The blocking read drives an EngInternetStream_LNX in
 * short steps into a work buffer and copies to the caller only once the transfer has completed or
 * broken off with a read error. One mutex shared by all calls is held for each step and released
 * between steps, so several readers can take turns. EngInternet adds allocation, the query string
 * and cleanup on failure.
 */
#include "Online/EngInternet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

enum { EIM_DEFAULT_TIMEOUT = 10, EIM_POLL_MS = 100 };

char EngInternetIsConnected() { return 1; }

char EngInternetConnectAndReadURL(const char* url, char* dst, EngUInt32 max, EngUInt32* size, char* error,
                                  const char* prefix, int timeout, char)
{
    return EngInternetConnectAndReadURL_LNX(url, dst, max, size, error, prefix, timeout);
}

static EngMutex& EimMutex()
{
    static EngMutex mutex;
    if (!mutex.IsSetup()) mutex.Setup(5.0);
    return mutex;
}

// A null error means the caller wants no text. The prefix News with No memory gives "News - No
// memory"; snprintf cuts what does not fit.
static void EimSetError(char* error, const char* prefix, const char* text)
{
    if (!error) return;
    if (prefix) snprintf(error, ENG_INTERNET_ERROR_SIZE, "%s - %s", prefix, text);
    else snprintf(error, ENG_INTERNET_ERROR_SIZE, "%s", text);
}

char EngInternetConnectAndReadURL_LNX(const char* url, char* dst, EngUInt32 max, EngUInt32* size, char* error,
                                      const char* prefix, int timeout)
{
    EngMutex& mutex = EimMutex();
    if (!url || !url[0] || !dst || max == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters Error");
        EimSetError(error, prefix, "Parameters Error");
        return 0;
    }
    mutex.Lock();
    // The transfer writes here, so dst stays untouched when the call ends in 0.
    char* work = static_cast<char*>(calloc(static_cast<size_t>(max) + 1, 1));
    if (!work) {
        mutex.Unlock();
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        EimSetError(error, prefix, "No memory");
        return 0;
    }
    if (timeout < 1) timeout = EIM_DEFAULT_TIMEOUT;
    EngUInt32 count = 0;
    EngInternetStream_LNX stream;
    char prepared = stream.PrepareForReading(url, work, max, &count, timeout);
    mutex.Unlock();
    if (!prepared) {
        free(work);
        EimSetError(error, prefix, "Internal Error EIM:03");
        return 0;
    }

    double deadline = EngMainUpdateCurrentTime() + timeout;
    int r = 1;
    while (r == 1) {
        mutex.Lock();
        r = stream.Advance(EIM_POLL_MS);
        mutex.Unlock();
        // The reader's own deadline, beside the time-out given to the stream. Only a transfer
        // still running is turned into a time-out; one that completes in the last step keeps its
        // result.
        if (r == 1 && EngMainUpdateCurrentTime() >= deadline) r = -1;
    }
    stream.DoneReading();

    char result = 1;
    if (r == -1 || r == -2) {
        if (r == -1) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Timeout after %d seconds", timeout);
            EimSetError(error, prefix, "Timeout occured");
        } else {
            EimSetError(error, prefix, "Internal Error EIM:04");
        }
        free(work);
        return 0;
    }
    // What arrived before a read error is still copied below; the -1 tells the caller that it is
    // incomplete.
    if (r == -3) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Read error on <%s>", url);
        EimSetError(error, prefix, "Download Problem");
        result = -1;
    }
    memcpy(dst, work, count);
    // The stream stops count at max - 1, so the terminator fits: with max 100 it lands at index 99
    // at the latest.
    dst[count] = 0;
    if (size) *size = count;
    free(work);
    return result;
}

char EngInternet::ConnectAndReadURL(const char* url, const char* query, EngUInt32 max, char skip, int timeout,
                                    char verbose)
{
    // Old pointers are overwritten, not freed, so an object that holds a reply must go through
    // Exit() first.
    error_text = static_cast<char*>(calloc(ENG_INTERNET_ERROR_SIZE, 1));
    skip_newlines = skip;
    if (!url || !url[0] || max == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Parameters");
        Exit();
        return 0;
    }
    reply = static_cast<char*>(calloc(static_cast<size_t>(max) + 1, 1));
    if (!reply || !error_text) {
        Exit();
        return 0;
    }
    std::string full = url;
    if (query) full += std::string("?") + query;
    if (verbose) DebugInfoAlt(__PRETTY_FUNCTION__, "URL: [%s]", full.c_str());
    EngUInt32 got = 0;
    // A partial reply (-1) is dropped like a failure: the object keeps a reply only when it is
    // whole or was cut at max.
    if (EngInternetConnectAndReadURL(full.c_str(), reply, max, &got, error_text, nullptr, timeout, 0) > 0) {
        size = got;
        return 1;
    }
    Exit();
    return 0;
}

char* EngInternet::GetData()
{
    if (!reply || size == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No Data");
        return nullptr;
    }
    // Skips at most two leading newlines. The result points into reply, so it must not be freed
    // and is gone after Exit().
    if (!skip_newlines || reply[0] != '\n') return reply;
    return reply + ((size >= 2 && reply[1] == '\n') ? 2 : 1);
}

void EngInternet::Exit()
{
    free(reply);
    free(error_text);
    reply = nullptr;
    error_text = nullptr;
    size = 0;
    skip_newlines = 0;
}

// ---- URL coding ----

char EngInternetToHex(char c) { return "0123456789abcdef"[c & 15]; }

char EngInternetFromHex(char c)
{
    if (c >= '0' && c <= '9') return static_cast<char>(c - '0');
    int lower = (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // For A, 65 + 32 = 97, less 87 gives 10; f is 102 and gives 15.
    return static_cast<char>(lower - 87);
}

static bool UrlUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

char* EngInternetURLEncodeString(const char* text)
{
    if (!text) return nullptr;
    size_t n = strlen(text);
    // Worst case: each byte becomes three characters, such as / to %2f, plus the terminator.
    char* out = static_cast<char*>(malloc(3 * n + 1));
    if (!out) return nullptr;
    char* p = out;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (UrlUnreserved(c)) {
            *p++ = static_cast<char>(c);
        } else if (c == ' ') {
            *p++ = '+';
        } else {
            *p++ = '%';
            *p++ = EngInternetToHex(static_cast<char>(c >> 4));
            *p++ = EngInternetToHex(static_cast<char>(c));
        }
    }
    *p = 0;
    return out;
}

char* EngInternetURLDecodeString(const char* text)
{
    if (!text) return nullptr;
    size_t n = strlen(text);
    char* out = static_cast<char*>(malloc(n + 1));
    if (!out) return nullptr;
    char* p = out;
    for (size_t i = 0; i < n; i++) {
        char c = text[i];
        if (c == '+') {
            *p++ = ' ';
        } else if (c != '%') {
            *p++ = c;
        } else if (i + 2 < n) {
            *p++ = static_cast<char>(EngInternetFromHex(text[i + 1]) << 4 | EngInternetFromHex(text[i + 2]));
            // In a%20b the '%' is at 1; the digits 2 and 0 give a space, i moves to 3 and the loop
            // goes on at b.
            i += 2;
        } else if (i + 1 < n) {
            *p++ = text[++i];  // a lone '%' before the last character is dropped
        }
    }
    *p = 0;
    return out;
}
