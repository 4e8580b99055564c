// Text and cipher helpers of the handlers.
#include <tomcrypt.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <ctime>

#include "Server/ServerHandlers.h"

// Helpers that handlers call on bytes and text: Blowfish in place, Latin-1 to UTF-8 and back, a
// clock, parameter look-up and zlib inflation up to a limit. They work independently except for
// the refusal functions, which share one string per thread: a reason noted there waits until it is
// taken, so both calls must run on the same thread.
bool ServerBlowfish(const std::string& key, unsigned char* data, int n, bool encrypt)
{
    // The key's schedule costs as much as enciphering 4 KB: each thread
    // keeps the one of the last key it used (the server has one key a kind).
    thread_local std::string scheduled_key;
    thread_local symmetric_key skey;
    if (key.size() < 8 || key.size() > 56) return false;
    if (scheduled_key != key) {
        // Cleared before the set-up, so that a failure leaves no key recorded for an unusable
        // schedule; an empty record matches no key, as short ones are refused above.
        scheduled_key.clear();
        if (blowfish_setup(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()), 0,
                           &skey) != CRYPT_OK)
            return false;
        scheduled_key = key;
    }
    // Whole blocks only: with n = 20, bytes 0 to 15 are changed and the last 4 stay as they were.
    for (int offset = 0; n - offset >= 8; offset += 8) {
        unsigned char block[8];
        memcpy(block, data + offset, 8);
        if (encrypt) blowfish_ecb_encrypt(block, data + offset, &skey);
        else blowfish_ecb_decrypt(block, data + offset, &skey);
    }
    return true;
}

std::string ServerLatin1ToUtf8(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // 0xE9 becomes 0xC3 0xA9: its top two bits go in the first byte, its low six in the
            // second.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Writes no terminator; the caller must use the returned length.
size_t ServerUtf8ToLatin1Into(const std::string& text, char* out, size_t max)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size() && n < max; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out[n++] = static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            out[n++] = static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            // One mark replaces a whole character: E2 82 AC gives a single '?', its continuation
            // bytes being skipped.
            out[n++] = '?';
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) i++;
        }
    }
    return n;
}

ServerClock ServerSystemClock()
{
    ServerClock clock;
    clock.today = [](int* y, int* m, int* d) {
        time_t now = time(nullptr);
        struct tm t;
        localtime_r(&now, &t);
        *y = t.tm_year + 1900;
        *m = t.tm_mon + 1;
        *d = t.tm_mday;
    };
    clock.seconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return clock;
}

namespace {
thread_local std::string refusal;
}

void ServerNoteRefusal(const std::string& why) { refusal = why; }

std::string ServerRefuse(const std::string& why)
{
    refusal = why;
    return " X \n";
}

std::string ServerTakeRefusal()
{
    std::string why;
    // The swap leaves the shared string empty, so a reason is handed out once.
    why.swap(refusal);
    return why;
}

std::string ServerParam(const ServerParams& p, const char* key)
{
    auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
}

bool ServerInflateBounded(const std::string& in, size_t max, std::string* out, std::string* why)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char buffer[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof(buffer);
        rc = inflate(&z, Z_NO_FLUSH);
        // Input that ends early stops here with Z_BUF_ERROR, once inflate can make no progress.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out->append(buffer, sizeof(buffer) - z.avail_out);
        // Checked after each append, so out may pass max by up to one buffer before the refusal.
        if (out->size() > max) {
            inflateEnd(&z);
            if (why) *why = "inflates beyond the limit";
            return false;
        }
    }
    inflateEnd(&z);
    // Bytes left after the stream's end also count as failure.
    bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    if (!whole && why) *why = "not one whole zlib stream";
    return whole;
}
