// Base64 (RFC 4648 alphabet with "=" padding), its URL-friendly variant, and
// the Blowfish + deflate + Base64 chain used for server requests.
#include <cstring>
#include <memory>

#include "Engine/EngCodec.h"
#include "Engine/EngDebug.h"
#include "Engine/EngString.h"

// 64 symbols, then "=" at index 64, then the terminator.
const char Base64::BASE64_TABLE[66] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
int Base64::BASE64_RTABLE[256];

bool Base64::create_map() {
    memset(BASE64_RTABLE, 0, sizeof(BASE64_RTABLE));
    // The loop takes in "=", which gets 64. Characters outside the table keep 0, the same value as
    // "A".
    for (int i = 0; i < 65; i++) BASE64_RTABLE[static_cast<unsigned char>(BASE64_TABLE[i])] = i;
    return true;
}

namespace {

// The reverse map is filled before main runs and only read afterwards.
const bool base64_map_ready = Base64::create_map();

// Serves both as the size of the inflating block and as the mark for the warning about large
// ratios, so the two change together.
const unsigned kDecodeRatio = 5;
// Largest input of the chain: the decoder's work block (5 times the input)
// must stay within 32 bits.
const unsigned kMaxChainInput = 0xFFFFFFFEu / kDecodeRatio;

// The mask turns the 64 of "=" into 0, so padding adds no bits to a group.
int Value(char c) { return Base64::BASE64_RTABLE[static_cast<unsigned char>(c)] & 63; }

// Characters are paired by position, so from and to must have equal lengths. The loop ends at the
// terminator, so strchr is never asked for it.
void ReplaceChars(char* text, const char* from, const char* to) {
    if (!text) return;
    for (char* p = text; *p; p++) {
        const char* hit = strchr(from, *p);
        if (hit) *p = to[hit - from];
    }
}

// Inflates into a block of 5 times the input (plus a terminator), then
// Blowfish-decrypts; the shared tail of the two decoding chains.
char* InflateAndDecrypt(const char* func, const char* key, const char* data, unsigned n, unsigned* out_length) {
    // Cannot overflow: both callers have n checked against kMaxChainInput, and in the Base64 chain
    // the decoded bytes are fewer than the characters checked.
    unsigned capacity = n * kDecodeRatio;
    char* out = static_cast<char*>(EngMalloc(static_cast<size_t>(capacity) + 1, nullptr, 0));
    if (!out) return nullptr;
    // Goes in as the room available and comes back as the inflated size.
    unsigned length = capacity;
    if (!EngZlibInflateData(data, n, out, &length)) {
        DebugErrorAlt(func, "Could not inflate data.");
        EngFree(out, 1, nullptr);
        return nullptr;
    }
    double ratio = static_cast<double>(length) / static_cast<double>(n);
    // Only a warning, from a ratio of 4 upwards: 100 bytes that inflate to 400 are logged and
    // still decrypted.
    if (ratio >= kDecodeRatio - 1.0)
        DebugErrorAlt(func, "ratio: %.2f getting close to hardcoded ratio %d.", ratio, static_cast<int>(kDecodeRatio));
    // Fits because the block has one byte beyond capacity. Decryption covers only length bytes, so
    // the terminator survives it.
    out[length] = 0;
    if (!EngEncryptionDecryptDataUsingBlowfishEncryption(key, out, length)) {
        DebugErrorAlt(func, "Could not decrpyt data.");
        EngFree(out, 1, nullptr);
        return nullptr;
    }
    // Set only on success; the caller then owns the returned block.
    if (out_length) *out_length = length;
    return out;
}

// The key and data checks shared by the chain's entry points.
bool ChainArgumentsOk(const char* func, const char* key, const void* data, unsigned n) {
    if (!key) {
        DebugErrorAlt(func, "No cipher");
        return false;
    }
    if (!data || n == 0 || n > kMaxChainInput) {
        DebugErrorAlt(func, "No data.");
        return false;
    }
    return true;
}

}  // namespace

// A started group of three still takes four characters: 3 bytes give 4, 4 bytes give 8.
int Base64::getEncodeLength(int n) const { return (n / 3) * 4 + (n % 3 ? 4 : 0); }

// In 64 bits: n x 3 passes the int range for n above 715 827 882.
int Base64::getDecodeLength(int n) const { return static_cast<int>(static_cast<long long>(n) * 3 / 4); }

// Here n counts source bytes: 4 bytes leave one over and need 2 padding characters, 5 bytes need
// 1.
int Base64::getNumberOfPaddingChars(int n) const { return n % 3 ? 3 - n % 3 : 0; }

// Writes exactly getEncodeLength(n) characters and no terminator; callers that want a string add
// it themselves.
void Base64::Encode(const char* in, int n, char* out) const {
    if (!in || !out || n < 1) return;
    // Unsigned, because a byte of 0x80 or more would otherwise be sign-extended and spill into the
    // other bits of the group.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(in);
    for (int i = 0; i < n; i += 3) {
        int left = n - i;
        // With one byte left, 0x4D gives the values 19 and 16 and then two padding characters:
        // "TQ==".
        unsigned v = bytes[i] << 16;
        if (left > 1) v |= bytes[i + 1] << 8;
        if (left > 2) v |= bytes[i + 2];
        *out++ = BASE64_TABLE[(v >> 18) & 63];
        *out++ = BASE64_TABLE[(v >> 12) & 63];
        *out++ = left > 1 ? BASE64_TABLE[(v >> 6) & 63] : '=';
        *out++ = left > 2 ? BASE64_TABLE[v & 63] : '=';
    }
}

// On bad arguments, such as a length that is not a multiple of 4, it returns without touching
// out_length, so a caller has to preset it to notice the failure.
void Base64::Decode(const char* in, int n, char* out, int& out_length) const {
    if (!in || !out || n < 0 || n % 4 != 0) return;
    int written = 0;
    for (int i = 0; i < n; i += 4) {
        unsigned v = (Value(in[i]) << 18) | (Value(in[i + 1]) << 12) | (Value(in[i + 2]) << 6) | Value(in[i + 3]);
        // Padding shortens only the final group: "TQ==" there gives one byte, and a single "="
        // gives two.
        bool last = i + 4 == n;
        int bytes = 3;
        if (last && in[i + 2] == '=')
            bytes = 1;
        else if (last && in[i + 3] == '=')
            bytes = 2;
        out[written++] = static_cast<char>(v >> 16);
        if (bytes > 1) out[written++] = static_cast<char>(v >> 8);
        if (bytes > 2) out[written++] = static_cast<char>(v);
    }
    out_length = written;
}

void Base64::Decode(const char* in, int n, char* out) const {
    int length = 0;
    Decode(in, n, out, length);
}

// One character replaces one, so the length stays the same. Padding is kept as "_" rather than
// dropped, which lets the reverse call restore a text whose length is still a multiple of 4.
void EngZlibConvertBase64CharsToUrlFriendlyChars(char* text) { ReplaceChars(text, "/=+", "._-"); }

void EngZlibConvertUrlFriendlyCharsToBase64Chars(char* text) { ReplaceChars(text, "._-", "/=+"); }

// Encodes without encryption or compression. An empty text gives an empty string, not null. The
// caller owns the result.
char* EngZlibGetBase64StringForString(const char* text) {
    if (!text) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string.");
        return nullptr;
    }
    Base64 codec;
    int n = static_cast<int>(strlen(text));
    int length = codec.getEncodeLength(n);
    char* out = static_cast<char*>(EngMalloc(static_cast<size_t>(length) + 1, nullptr, 1));
    if (!out) return nullptr;
    codec.Encode(text, n, out);
    out[length] = 0;
    EngZlibConvertBase64CharsToUrlFriendlyChars(out);
    return out;
}

// Encrypts, deflates, encodes and then swaps the characters; the decoding chain undoes these steps
// in exactly the reverse order. Fewer than 8 bytes give null, as the encryption refuses them. The
// caller owns the returned string.
char* EngZLibEncryptCompressAndEncodeToBase64Data(const char* key, const void* data, unsigned n) {
    if (!ChainArgumentsOk(__PRETTY_FUNCTION__, key, data, n)) return nullptr;
    // Encryption works in place, so it gets a copy and the caller's data stays unchanged.
    char* copy = static_cast<char*>(EngMalloc(static_cast<size_t>(n) + 1, nullptr, 1));
    if (!copy) return nullptr;
    memcpy(copy, data, n);
    if (!EngEncryptionEncryptDataUsingBlowfishEncryption(key, copy, n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not encrpyt data.");
        EngFree(copy, 1, nullptr);
        return nullptr;
    }
    // Encrypted bytes hardly compress and deflate may even add some, so the output gets twice the
    // input's size. The limit on n keeps the doubling within 32 bits.
    unsigned packed_length = 2 * n;
    char* packed = static_cast<char*>(EngMalloc(static_cast<size_t>(packed_length) + 1, nullptr, 0));
    char ok = packed ? EngZlibDeflateData(copy, n, packed, &packed_length, 9) : 0;
    EngFree(copy, 1, nullptr);
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not delfate data.");
        EngFree(packed, 0, nullptr);
        return nullptr;
    }
    // The pointer owns the codec, which is deleted on every way out.
    std::unique_ptr<Base64> codec(Base64::getInstance());
    int length = codec->getEncodeLength(static_cast<int>(packed_length));
    char* text = length > 0 ? static_cast<char*>(EngMalloc(static_cast<size_t>(length) + 1, nullptr, 0)) : nullptr;
    if (!text) {
        if (length <= 0) DebugErrorAlt(__PRETTY_FUNCTION__, "No encoded data.");
        EngFree(packed, 1, nullptr);
        return nullptr;
    }
    codec->Encode(packed, static_cast<int>(packed_length), text);
    text[length] = 0;
    EngFree(packed, 1, nullptr);
    EngZlibConvertBase64CharsToUrlFriendlyChars(text);
    return text;
}

char* EngZLibDecodeDataFromBase64UncompressItAndDecrpytIt(const char* key, const void* text, unsigned length,
                                                         unsigned* out_length) {
    // Cleared before any check, so the length is 0 whenever null is returned.
    if (out_length) *out_length = 0;
    if (!ChainArgumentsOk(__PRETTY_FUNCTION__, key, text, length)) return nullptr;
    std::unique_ptr<Base64> codec(Base64::getInstance());
    char* copy = static_cast<char*>(EngMalloc(static_cast<size_t>(length) + 1, nullptr, 0));
    if (!copy) return nullptr;
    // The characters are swapped back in place, so this too needs a copy.
    memcpy(copy, text, length);
    copy[length] = 0;
    EngZlibConvertUrlFriendlyCharsToBase64Chars(copy);
    // An upper bound that counts padding as data: "TQ==" reserves 3 bytes for 1. A single
    // character gives 0 and is refused.
    int decoded_capacity = codec->getDecodeLength(static_cast<int>(length));
    if (decoded_capacity == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No decoded data.");
        EngFree(copy, 1, nullptr);
        return nullptr;
    }
    char* decoded = static_cast<char*>(EngMalloc(static_cast<size_t>(decoded_capacity) + 1, nullptr, 0));
    // Stays -1 when Decode refuses the text, and the test below then skips the inflating.
    int decoded_length = -1;
    if (decoded) codec->Decode(copy, static_cast<int>(length), decoded, decoded_length);
    EngFree(copy, 1, nullptr);
    char* result = nullptr;
    if (decoded && decoded_length > 0)
        result = InflateAndDecrypt(__PRETTY_FUNCTION__, key, decoded, static_cast<unsigned>(decoded_length),
                                   out_length);
    // Freed on success as well, since the result is a block of its own.
    EngFree(decoded, 0, nullptr);
    return result;
}

// The second half of the chain above, for data that arrives as raw bytes instead of Base64 text.
// The input is only read, because inflating fills a new block.
char* EngZLibUncompressDataAndDecrpytIt(const char* key, const void* data, unsigned n, unsigned* out_length) {
    if (out_length) *out_length = 0;
    if (!ChainArgumentsOk(__PRETTY_FUNCTION__, key, data, n)) return nullptr;
    return InflateAndDecrypt(__PRETTY_FUNCTION__, key, static_cast<const char*>(data), n, out_length);
}
