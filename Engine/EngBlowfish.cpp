// Blowfish (LibTomCrypt) over whole 8-byte blocks of a buffer, in place.
#include <cstring>

#include "Engine/EngCodec.h"
#include "Engine/EngDebug.h"

namespace {

// Stores the high byte first whatever the machine's byte order: 0x01020304 becomes 01 02 03 04.
// LoadHalves reads the same order back.
void StoreHalves(unsigned left, unsigned right, unsigned char* block) {
    STORE32H(static_cast<ulong32>(left), block);
    STORE32H(static_cast<ulong32>(right), block + 4);
}

void LoadHalves(const unsigned char* block, unsigned* left, unsigned* right) {
    ulong32 l, r;
    LOAD32H(l, block);
    LOAD32H(r, block + 4);
    *left = l;
    *right = r;
}

// Encrypts (or decrypts) every whole 8-byte block of the buffer; the last
// n mod 8 bytes stay as they are.
char BlowfishBuffer(const char* func, const char* key, void* data, unsigned n, bool encrypt) {
    if (!data || n < 8) {
        DebugErrorAlt(func, "Invalid data (must be at least 8 bytes long).");
        return 0;
    }
    // The key is a C string and ends at its first zero byte; a null key counts as length 0 and
    // fails the check below.
    size_t key_length = key ? strlen(key) : 0;
    if (key_length < BLOWFISH_MIN_KEY || key_length > BLOWFISH_MAX_KEY) {
        DebugErrorAlt(func, "Invalid key.");
        return 0;
    }
    BlowFishCtx ctx;
    BlowFishInit(&ctx, reinterpret_cast<unsigned char*>(const_cast<char*>(key)), static_cast<int>(key_length));
    if (!ctx.valid) {
        DebugErrorAlt(func, "Invalid key.");
        return 0;
    }
    unsigned char* bytes = static_cast<unsigned char*>(data);
    // Subtracting keeps the unsigned test from wrapping near the top of the range, as offset never
    // passes n. With n = 20 the blocks at 0 and 8 are handled and the last 4 bytes stay.
    for (unsigned offset = 0; n - offset >= 8; offset += 8) {
        unsigned char block[8];
        memcpy(block, bytes + offset, 8);
        if (encrypt)
            blowfish_ecb_encrypt(block, bytes + offset, &ctx.key);
        else
            blowfish_ecb_decrypt(block, bytes + offset, &ctx.key);
    }
    // Wipes the expanded key from the stack before returning.
    zeromem(&ctx, sizeof(ctx));
    return 1;
}

}  // namespace

// Zero rounds selects the library's default. A null key or a failed setup leaves valid at 0, which
// the callers test before using the key.
void BlowFishInit(BlowFishCtx* ctx, unsigned char* key, int key_length) {
    if (!ctx) return;
    ctx->valid = (key && blowfish_setup(key, key_length, 0, &ctx->key) == CRYPT_OK) ? 1 : 0;
}

// Handles one block given as two 32-bit halves; with an unusable context both halves stay
// unchanged.
void BlowFishEncrypt(BlowFishCtx* ctx, unsigned* left, unsigned* right) {
    if (!ctx || !ctx->valid || !left || !right) return;
    unsigned char block[8];
    StoreHalves(*left, *right, block);
    blowfish_ecb_encrypt(block, block, &ctx->key);
    LoadHalves(block, left, right);
}

void BlowFishDecrypt(BlowFishCtx* ctx, unsigned* left, unsigned* right) {
    if (!ctx || !ctx->valid || !left || !right) return;
    unsigned char block[8];
    StoreHalves(*left, *right, block);
    blowfish_ecb_decrypt(block, block, &ctx->key);
    LoadHalves(block, left, right);
}

// Passes its own name along so that a logged error shows which entry point was called.
char EngEncryptionEncryptDataUsingBlowfishEncryption(const char* key, void* data, unsigned n) {
    return BlowfishBuffer(__PRETTY_FUNCTION__, key, data, n, true);
}

char EngEncryptionDecryptDataUsingBlowfishEncryption(const char* key, void* data, unsigned n) {
    return BlowfishBuffer(__PRETTY_FUNCTION__, key, data, n, false);
}

// Gives the same bytes as the function without "New", so data from either can be decrypted by both
// decrypting functions.
char EngEncryptionEncryptDataUsingBlowfishEncryptionNew(const char* key, void* data, unsigned n) {
    return BlowfishBuffer(__PRETTY_FUNCTION__, key, data, n, true);
}

char EngEncryptionDecryptDataUsingBlowfishEncryptionNew(const char* key, void* data, unsigned n) {
    return BlowfishBuffer(__PRETTY_FUNCTION__, key, data, n, false);
}
