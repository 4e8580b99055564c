// Password-based encryption: PBKDF2-HMAC-SHA1 keys, AES in counter mode with
// a little-endian 64-bit counter, an HMAC-SHA1 tag over the ciphertext, and a
// SHA-1 pool random generator. SHA-1, AES and PBKDF2 come from LibTomCrypt.
#include "Engine/EngPasswordEncryption.h"

#include <cstring>

namespace {

// The pad bytes fixed by the HMAC standard; another value would change the tags and no longer
// match other implementations.
const unsigned char kInnerPad = 0x36;
const unsigned char kOuterPad = 0x5c;
const int kPrngMinMix = 20;

int Sha1Index() {
    static int index = -1;
    // Registration happens on the first call that needs it, and the index found is reused
    // afterwards.
    if (index < 0) {
        register_hash(&sha1_desc);
        index = find_hash("sha1");
    }
    return index;
}

// Starts the inner hash once the key is complete (a key longer than a block
// has already been replaced by its digest).
void HmacStartData(hmac_ctx* cx) {
    // Both hmac_sha1_data and hmac_sha1_end call this, so a message without data still gets its
    // inner pad, and repeated calls do nothing.
    if (cx->klen == HMAC_IN_DATA) return;
    if (cx->klen > SHA1_BLOCK_SIZE) {
        unsigned char digest[SHA1_DIGEST_SIZE];
        sha1_end(digest, &cx->ctx);
        // The digest fills just 20 of the 64 bytes, and the rest must be zero, not leftovers of
        // the raw key.
        memset(cx->key, 0, sizeof(cx->key));
        memcpy(cx->key, digest, sizeof(digest));
    }
    unsigned char pad[SHA1_BLOCK_SIZE];
    for (int i = 0; i < SHA1_BLOCK_SIZE; i++) pad[i] = cx->key[i] ^ kInnerPad;
    sha1_begin(&cx->ctx);
    sha1_hash(pad, sizeof(pad), &cx->ctx);
    cx->klen = HMAC_IN_DATA;
}

// Adds 1 to the counter before encrypting it, so the zeroed nonce yields 1 for the first block.
// The carry runs upward from byte 0: ff 00 becomes 00 01. Bytes 8 to 15 are not touched.
void CounterStep(fcrypt_ctx* cx) {
    for (int i = 0; i < 8; i++)
        if (++cx->nonce[i] != 0) break;
    aes_encrypt_block(cx->nonce, cx->encr_bfr, &cx->encr_ctx);
    cx->encr_pos = 0;
}

// Key stream left over from one call is used by the next, so a message may be split anywhere: 20
// bytes and then 12 use the same two blocks as 32 at once. XOR undoes itself, so decryption runs
// this same function.
void EncryptData(unsigned char* data, unsigned length, fcrypt_ctx* cx) {
    for (unsigned i = 0; i < length; i++) {
        if (cx->encr_pos == FCRYPT_BLOCK_SIZE) CounterStep(cx);
        data[i] ^= cx->encr_bfr[cx->encr_pos++];
    }
}

// The words are read and written big-endian, the byte order of a SHA-1 digest, so the pool evolves
// alike on any processor.
void LoadStateWords(sha1_ctx* cx, const unsigned char* bytes) {
    for (int i = 0; i < 5; i++) {
        ulong32 w;
        LOAD32H(w, bytes + 4 * i);
        cx->state.sha1.state[i] = w;
    }
}

void StoreStateWords(const sha1_ctx* cx, unsigned char* bytes) {
    for (int i = 0; i < 5; i++) STORE32H(static_cast<ulong32>(cx->state.sha1.state[i]), bytes + 4 * i);
}

// Mixes a pool: each 20-byte block becomes the SHA-1 compression of the 64
// bytes from its start (wrapping) under the state of the 20 bytes before it.
void PrngMix(unsigned char buf[PRNG_POOL_LEN]) {
    sha1_ctx cx;
    sha1_begin(&cx);
    for (unsigned i = 0; i < PRNG_POOL_LEN; i += SHA1_DIGEST_SIZE) {
        // For the first block this wraps to bytes 240 to 259. Blocks are replaced in place, so the
        // later ones depend on those already mixed, and the order of the loop matters.
        unsigned previous = (i + PRNG_POOL_LEN - SHA1_DIGEST_SIZE) % PRNG_POOL_LEN;
        LoadStateWords(&cx, buf + previous);
        for (unsigned j = 0; j < SHA1_BLOCK_SIZE; j++) cx.state.sha1.buf[j] = buf[(i + j) % PRNG_POOL_LEN];
        sha1_compile(&cx);
        StoreStateWords(&cx, buf + i);
    }
}

void UpdatePool(prng_ctx* ctx) {
    // The old pool becomes the next output, while fresh entropy, combined with the complement of
    // the old pool, is kept back for the refill after this one.
    memcpy(ctx->obuf, ctx->rbuf, PRNG_POOL_LEN);
    unsigned got = 0;
    while (got < PRNG_POOL_LEN) {
        int r = ctx->entropy(ctx->rbuf + got, PRNG_POOL_LEN - got);
        // Short reads are added up and failed ones are tried again, so the source has to deliver
        // in the end for the loop to finish.
        if (r > 0) got += static_cast<unsigned>(r);
    }
    for (unsigned i = 0; i < PRNG_POOL_LEN; i++) ctx->rbuf[i] ^= static_cast<unsigned char>(~ctx->obuf[i]);
    PrngMix(ctx->rbuf);
    PrngMix(ctx->obuf);
}

}  // namespace

void sha1_begin(sha1_ctx* cx) { sha1_init(&cx->state); }

void sha1_hash(const unsigned char* data, unsigned long length, sha1_ctx* cx) {
    // Empty input is skipped, as LibTomCrypt checks the data pointer even when the length is 0.
    if (length) sha1_process(&cx->state, data, length);
}

void sha1_end(unsigned char digest[SHA1_DIGEST_SIZE], sha1_ctx* cx) { sha1_done(&cx->state, digest); }

// Runs one compression over the 64 bytes in the state's buffer, without padding or finishing the
// hash. They are copied out first because sha1_process works on that same state, and curlen = 0
// makes it take the block as a whole.
void sha1_compile(sha1_ctx* cx) {
    unsigned char block[SHA1_BLOCK_SIZE];
    memcpy(block, cx->state.sha1.buf, sizeof(block));
    cx->state.sha1.curlen = 0;
    sha1_process(&cx->state, block, sizeof(block));
}

void sha1(unsigned char digest[SHA1_DIGEST_SIZE], const unsigned char* data, unsigned long length) {
    sha1_ctx cx;
    sha1_begin(&cx);
    sha1_hash(data, length, &cx);
    sha1_end(digest, &cx);
}

// The zeroed key array doubles as the padding that a key shorter than 64 bytes needs.
void hmac_sha1_begin(hmac_ctx* cx) { memset(cx, 0, sizeof(*cx)); }

// The key may come in several pieces, but not after data has begun, when this returns -1. Once the
// total passes 64 bytes, the key is hashed instead of stored: after 40 bytes, a piece of 30 hashes
// the stored 40, then the 30, and leaves klen at 70.
int hmac_sha1_key(const unsigned char* key, unsigned long key_length, hmac_ctx* cx) {
    if (cx->klen == HMAC_IN_DATA) return -1;
    if (cx->klen + key_length > SHA1_BLOCK_SIZE) {
        if (cx->klen <= SHA1_BLOCK_SIZE) {
            sha1_begin(&cx->ctx);
            sha1_hash(cx->key, cx->klen, &cx->ctx);
        }
        sha1_hash(key, key_length, &cx->ctx);
    } else {
        memcpy(cx->key + cx->klen, key, key_length);
    }
    cx->klen += key_length;
    return 0;
}

void hmac_sha1_data(const unsigned char* data, unsigned long data_length, hmac_ctx* cx) {
    HmacStartData(cx);
    sha1_hash(data, data_length, &cx->ctx);
}

void hmac_sha1_end(unsigned char* mac, unsigned long mac_length, hmac_ctx* cx) {
    HmacStartData(cx);
    unsigned char inner[SHA1_DIGEST_SIZE];
    // The inner digest is taken out first because the same context then runs the outer hash. That
    // uses the context up, so hmac_sha1_begin must come before another message.
    sha1_end(inner, &cx->ctx);
    unsigned char pad[SHA1_BLOCK_SIZE];
    for (int i = 0; i < SHA1_BLOCK_SIZE; i++) pad[i] = cx->key[i] ^ kOuterPad;
    unsigned char outer[SHA1_DIGEST_SIZE];
    sha1_begin(&cx->ctx);
    sha1_hash(pad, sizeof(pad), &cx->ctx);
    sha1_hash(inner, sizeof(inner), &cx->ctx);
    sha1_end(outer, &cx->ctx);
    // A shorter tag is the leading part of the full 20 bytes; a longer request is cut to 20.
    if (mac_length > SHA1_DIGEST_SIZE) mac_length = SHA1_DIGEST_SIZE;
    memcpy(mac, outer, mac_length);
}

void hmac_sha1(const unsigned char* key, unsigned long key_length, const unsigned char* data,
               unsigned long data_length, unsigned char* mac, unsigned long mac_length) {
    hmac_ctx cx;
    hmac_sha1_begin(&cx);
    hmac_sha1_key(key, key_length, &cx);
    hmac_sha1_data(data, data_length, &cx);
    hmac_sha1_end(mac, mac_length, &cx);
}

void derive_key(const unsigned char* password, unsigned password_length, const unsigned char* salt,
                unsigned salt_length, unsigned iterations, unsigned char* key, unsigned key_length) {
    unsigned long out_length = key_length;
    pkcs_5_alg2(password, password_length, salt, salt_length, static_cast<int>(iterations), Sha1Index(), key,
                &out_length);
}

int aes_set_encrypt_key(const unsigned char* key, unsigned length, aes_encrypt_ctx* cx) {
    // The length may be in bits or bytes: 128 and 16 mean the same key size.
    if (length == 128 || length == 192 || length == 256) length /= 8;
    // Cleared before any check, so after a failure aes_encrypt_block refuses the context.
    cx->valid = 0;
    if (length != 16 && length != 24 && length != 32) return -1;
    if (aes_setup(key, static_cast<int>(length), 0, &cx->key) != CRYPT_OK) return -1;
    cx->valid = 1;
    return 0;
}

int aes_encrypt_block(const unsigned char in[16], unsigned char out[16], const aes_encrypt_ctx* cx) {
    if (!cx->valid) return -1;
    return aes_ecb_encrypt(in, out, const_cast<symmetric_key*>(&cx->key)) == CRYPT_OK ? 0 : -1;
}

int fcrypt_init(int mode, const unsigned char* password, unsigned password_length, const unsigned char* salt,
                unsigned char verifier[FCRYPT_PWD_VER_LENGTH], fcrypt_ctx* cx) {
    if (password_length > FCRYPT_MAX_PWD_LENGTH) return FCRYPT_PASSWORD_TOO_LONG;
    if (mode < 1 || mode > 3) return FCRYPT_BAD_MODE;
    unsigned key_length = FCRYPT_KEY_LENGTH(mode);
    // Holds the AES key, the HMAC key and the verifier, in that order: 16 + 16 + 2 = 34 bytes for
    // mode 1, and all 66 for mode 3.
    unsigned char keys[2 * 32 + FCRYPT_PWD_VER_LENGTH];
    derive_key(password, password_length, salt, FCRYPT_SALT_LENGTH(mode), FCRYPT_KEYING_ITERATIONS, keys,
               2 * key_length + FCRYPT_PWD_VER_LENGTH);
    cx->mode = static_cast<unsigned>(mode);
    cx->pwd_len = password_length;
    // Marks the key stream as used up, so the first byte of data triggers CounterStep.
    cx->encr_pos = FCRYPT_BLOCK_SIZE;
    memset(cx->nonce, 0, sizeof(cx->nonce));
    aes_set_encrypt_key(keys, key_length, &cx->encr_ctx);
    hmac_sha1_begin(&cx->auth_ctx);
    hmac_sha1_key(keys + key_length, key_length, &cx->auth_ctx);
    memcpy(verifier, keys + 2 * key_length, FCRYPT_PWD_VER_LENGTH);
    // A plain memset of a buffer about to go out of scope may be dropped by the optimiser; zeromem
    // is made to stay.
    zeromem(keys, sizeof(keys));
    return 0;
}

void fcrypt_encrypt(unsigned char* data, unsigned length, fcrypt_ctx* cx) {
    // Encryption comes first because the tag covers the ciphertext.
    EncryptData(data, length, cx);
    hmac_sha1_data(data, length, &cx->auth_ctx);
}

void fcrypt_decrypt(unsigned char* data, unsigned length, fcrypt_ctx* cx) {
    // The data is decrypted in place, so the tag has to take in the ciphertext before it is
    // overwritten.
    hmac_sha1_data(data, length, &cx->auth_ctx);
    EncryptData(data, length, cx);
}

int fcrypt_end(unsigned char mac[FCRYPT_MAC_LENGTH], fcrypt_ctx* cx) {
    hmac_sha1_end(mac, FCRYPT_MAC_LENGTH, &cx->auth_ctx);
    return FCRYPT_MAC_LENGTH;
}

int prng_init(prng_entropy_fn fun, prng_ctx* ctx) {
    memset(ctx, 0, sizeof(*ctx));
    ctx->entropy = fun;
    UpdatePool(ctx);
    for (int i = 0; i < kPrngMinMix; i++) PrngMix(ctx->rbuf);
    // The first update leaves an output pool made from the zeroed context alone. This second one
    // moves the mixed entropy into obuf before a byte is handed out.
    UpdatePool(ctx);
    return 0;
}

int prng_rand(unsigned char data[], unsigned int data_len, prng_ctx* ctx) {
    for (unsigned i = 0; i < data_len; i++) {
        // A pool serves 260 bytes: a first request for 300 takes all of one and 40 of the next.
        if (ctx->pos == PRNG_POOL_LEN) {
            UpdatePool(ctx);
            ctx->pos = 0;
        }
        data[i] = ctx->obuf[ctx->pos++];
    }
    return 0;
}

int prng_end(prng_ctx* ctx) {
    // This wipes the entropy function too, so the context needs prng_init before further use.
    zeromem(ctx, sizeof(*ctx));
    return 0;
}
