// Password-based encryption with an authentication code: PBKDF2-HMAC-SHA1 key
// derivation (1000 iterations), AES in counter mode (a little-endian 64-bit
// counter starting at 1), an HMAC-SHA1 tag over the ciphertext, a two-byte
// password verifier, and a SHA-1 pool generator to make salts. The primitives
// come from LibTomCrypt.
#pragma once
#include <tomcrypt.h>

#define FCRYPT_MAX_PWD_LENGTH 128
#define FCRYPT_PWD_VER_LENGTH 2
#define FCRYPT_MAC_LENGTH 10
#define FCRYPT_KEYING_ITERATIONS 1000
// The AES block size, and also the value of encr_pos that means no key stream is left.
#define FCRYPT_BLOCK_SIZE 16
#define FCRYPT_PASSWORD_TOO_LONG (-100)
#define FCRYPT_BAD_MODE (-101)
// Modes 1, 2 and 3 give keys of 16, 24 and 32 bytes. The macro does not reject other modes;
// fcrypt_init does that before using it.
#define FCRYPT_KEY_LENGTH(mode) (8 * ((mode) & 3) + 8)
// In bytes: 8, 12 and 16 for modes 1, 2 and 3.
#define FCRYPT_SALT_LENGTH(mode) (4 * ((mode) & 3) + 4)

#define SHA1_DIGEST_SIZE 20
#define SHA1_BLOCK_SIZE 64
// Stored in klen in place of a length, so it must stay far above any real key length.
#define HMAC_IN_DATA 0xffffffff

struct sha1_ctx {
    hash_state state;  // LibTomCrypt's SHA-1 state: byte count, five words, block buffer
};

struct aes_encrypt_ctx {
    symmetric_key key;
    int valid;
};

// key holds the raw key while it fits in 64 bytes. ctx serves in turn to hash a longer key, the
// inner message and the outer pass, so the calls must keep to the order begin, key, data, end.
struct hmac_ctx {
    unsigned char key[SHA1_BLOCK_SIZE];
    sha1_ctx ctx;
    unsigned long klen;  // HMAC_IN_DATA once data has begun
};

// The state of one message in one direction. fcrypt_init fills it, any number of encrypt or
// decrypt calls advance the counter and the tag together, and fcrypt_end closes it.
struct fcrypt_ctx {
    unsigned char nonce[FCRYPT_BLOCK_SIZE];
    unsigned char encr_bfr[FCRYPT_BLOCK_SIZE];
    aes_encrypt_ctx encr_ctx;
    hmac_ctx auth_ctx;
    // The next unused byte of encr_bfr.
    unsigned int encr_pos;
    unsigned int pwd_len;
    unsigned int mode;
};

// A multiple of the digest size, 13 * 20, so mixing covers the pool in whole blocks.
#define PRNG_POOL_LEN 260

// Returns how many bytes it wrote, at most len; zero or less means none and leads to another call.
typedef int (*prng_entropy_fn)(unsigned char buf[], unsigned int len);

struct prng_ctx {
    unsigned char rbuf[PRNG_POOL_LEN];
    unsigned char obuf[PRNG_POOL_LEN];
    // The next byte of obuf to hand out; at PRNG_POOL_LEN the pool is spent.
    unsigned int pos;
    prng_entropy_fn entropy;
};

// The salt must hold FCRYPT_SALT_LENGTH(mode) bytes. The verifier is an output: two derived bytes
// that depend on password and salt.
int fcrypt_init(int mode, const unsigned char* password, unsigned password_length, const unsigned char* salt,
                unsigned char verifier[FCRYPT_PWD_VER_LENGTH], fcrypt_ctx* cx);
void fcrypt_encrypt(unsigned char* data, unsigned length, fcrypt_ctx* cx);
void fcrypt_decrypt(unsigned char* data, unsigned length, fcrypt_ctx* cx);
int fcrypt_end(unsigned char mac[FCRYPT_MAC_LENGTH], fcrypt_ctx* cx);

void derive_key(const unsigned char* password, unsigned password_length, const unsigned char* salt,
                unsigned salt_length, unsigned iterations, unsigned char* key, unsigned key_length);

void hmac_sha1_begin(hmac_ctx* cx);
int hmac_sha1_key(const unsigned char* key, unsigned long key_length, hmac_ctx* cx);
void hmac_sha1_data(const unsigned char* data, unsigned long data_length, hmac_ctx* cx);
void hmac_sha1_end(unsigned char* mac, unsigned long mac_length, hmac_ctx* cx);
void hmac_sha1(const unsigned char* key, unsigned long key_length, const unsigned char* data,
               unsigned long data_length, unsigned char* mac, unsigned long mac_length);

void sha1_begin(sha1_ctx* cx);
void sha1_hash(const unsigned char* data, unsigned long length, sha1_ctx* cx);
void sha1_end(unsigned char digest[SHA1_DIGEST_SIZE], sha1_ctx* cx);
void sha1_compile(sha1_ctx* cx);
void sha1(unsigned char digest[SHA1_DIGEST_SIZE], const unsigned char* data, unsigned long length);

int aes_set_encrypt_key(const unsigned char* key, unsigned length, aes_encrypt_ctx* cx);
int aes_encrypt_block(const unsigned char in[16], unsigned char out[16], const aes_encrypt_ctx* cx);

int prng_init(prng_entropy_fn fun, prng_ctx* ctx);
int prng_rand(unsigned char data[], unsigned int data_len, prng_ctx* ctx);
int prng_end(prng_ctx* ctx);
