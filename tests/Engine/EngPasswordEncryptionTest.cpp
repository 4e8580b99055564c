/*
 * Compares SHA-1, HMAC, PBKDF2 and AES with published results, then rebuilds the file encryption
 * from those parts to check how they are joined. The helpers turn binary results into hex so that
 * a mismatch can be read. The encryption test derives the keys and key stream itself, and expects
 * the same bytes from fcrypt_init, fcrypt_encrypt and fcrypt_end called in that order on one
 * context.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DataTestLog.h"
#include "Engine/EngPasswordEncryption.h"

using datatest::Hex;

namespace {

const unsigned char* U(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

// Lengths come from the strings rather than from a terminator, so keys may hold any byte.
std::string HmacHex(const std::string& key, const std::string& data) {
    unsigned char mac[20];
    hmac_sha1(U(key.data()), key.size(), U(data.data()), data.size(), mac, sizeof(mac));
    return Hex(mac, sizeof(mac));
}

std::string Pbkdf2Hex(const char* password, const char* salt, unsigned iterations) {
    // 20 bytes is one SHA-1 output, so these vectors exercise a single PBKDF2 block.
    unsigned char key[20];
    derive_key(U(password), static_cast<unsigned>(strlen(password)), U(salt), static_cast<unsigned>(strlen(salt)),
               iterations, key, sizeof(key));
    return Hex(key, sizeof(key));
}

// Each mode reads its first FCRYPT_SALT_LENGTH(mode) bytes, so the array must cover the longest of
// them.
const unsigned char kSalt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

}  // namespace

TEST(PasswordCrypto, Sha1HmacAndPbkdf2PublishedVectors) {
    unsigned char digest[20];
    sha1(digest, U("abc"), 3);
    EXPECT_EQ(Hex(digest, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");

    EXPECT_EQ(HmacHex(std::string(20, '\x0b'), "Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00");
    EXPECT_EQ(HmacHex("Jefe", "what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // An 80-byte key is longer than SHA-1's 64-byte block, so HMAC hashes it down first.
    EXPECT_EQ(HmacHex(std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "aa4ae5e15272d00e95705637ce8a3b55ed402112");

    EXPECT_EQ(Pbkdf2Hex("password", "salt", 1), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
    EXPECT_EQ(Pbkdf2Hex("password", "salt", 2), "ea600e44311f192490414fa62d3027f05da0c066");
    EXPECT_EQ(Pbkdf2Hex("password", "salt", 4096), "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633");
}

TEST(PasswordCrypto, HmacKeyMayArriveInPieces) {
    std::string key(80, '\xaa');
    hmac_ctx cx;
    hmac_sha1_begin(&cx);
    EXPECT_EQ(hmac_sha1_key(U(key.data()), 30, &cx), 0);
    // The second piece takes the key from 30 past 64 bytes, so the switch to a hashed key happens
    // in the middle of a call.
    EXPECT_EQ(hmac_sha1_key(U(key.data()) + 30, 50, &cx), 0);
    const char* data = "Test Using Larger Than Block-Size Key - Hash Key First";
    hmac_sha1_data(U(data), strlen(data), &cx);
    // Once data has been added the key is closed, and the late piece is refused without spoiling
    // the result.
    EXPECT_EQ(hmac_sha1_key(U("late"), 4, &cx), -1);
    // A shorter buffer receives the leading bytes of the full 20-byte code.
    unsigned char mac[10];
    hmac_sha1_end(mac, sizeof(mac), &cx);
    EXPECT_EQ(Hex(mac, 10), "aa4ae5e15272d00e9570");
}

TEST(PasswordCrypto, InitChecksPasswordLengthAndMode) {
    fcrypt_ctx cx;
    unsigned char verifier[2];
    // One byte over the limit, so the same buffer serves the longest accepted length and the first
    // refused one.
    std::string password(129, 'p');
    EXPECT_EQ(fcrypt_init(1, U(password.data()), 128, kSalt, verifier, &cx), 0);
    EXPECT_EQ(fcrypt_init(1, U(password.data()), 129, kSalt, verifier, &cx), FCRYPT_PASSWORD_TOO_LONG);
    EXPECT_EQ(fcrypt_init(0, U(password.data()), 8, kSalt, verifier, &cx), FCRYPT_BAD_MODE);
    EXPECT_EQ(fcrypt_init(4, U(password.data()), 8, kSalt, verifier, &cx), FCRYPT_BAD_MODE);
}

TEST(PasswordCrypto, CounterStartsAtOneAndSplitsDoNotMatter) {
    for (int mode = 1; mode <= 3; mode++) {
        const char* password = "correct horse";
        unsigned plen = static_cast<unsigned>(strlen(password));
        // One byte more than an AES block, so the last byte needs the second counter value.
        unsigned char data[17];
        for (int i = 0; i < 17; i++) data[i] = static_cast<unsigned char>(i);

        fcrypt_ctx whole;
        unsigned char v1[2], v2[2], tag1[10], tag2[10];
        ASSERT_EQ(fcrypt_init(mode, U(password), plen, kSalt, v1, &whole), 0);
        // Encryption works in place; the copy keeps data for the later comparisons.
        unsigned char a[17];
        memcpy(a, data, 17);
        fcrypt_encrypt(a, 17, &whole);
        EXPECT_EQ(fcrypt_end(tag1, &whole), 10);

        // The key stream: AES of counter blocks 1 and 2 (little-endian).
        unsigned key_length = FCRYPT_KEY_LENGTH(mode);
        // Room for the largest mode: two 32-byte keys and the 2-byte verifier, 66 in all. The AES
        // key comes first and the verifier last.
        unsigned char keys[66];
        derive_key(U(password), plen, kSalt, FCRYPT_SALT_LENGTH(mode), 1000, keys, 2 * key_length + 2);
        EXPECT_EQ(Hex(v1, 2), Hex(keys + 2 * key_length, 2));
        aes_encrypt_ctx aes;
        ASSERT_EQ(aes_set_encrypt_key(keys, key_length * 8, &aes), 0);
        unsigned char counter[16] = {1}, stream[32];
        aes_encrypt_block(counter, stream, &aes);
        counter[0] = 2;
        aes_encrypt_block(counter, stream + 16, &aes);
        // Bytes 0 to 15 use the first stream block and byte 16 starts the second.
        for (int i = 0; i < 17; i++) EXPECT_EQ(a[i], data[i] ^ stream[i]) << mode << ":" << i;

        fcrypt_ctx split;
        ASSERT_EQ(fcrypt_init(mode, U(password), plen, kSalt, v2, &split), 0);
        unsigned char b[17];
        memcpy(b, data, 17);
        // The cut falls inside the first block, so the 11 unused stream bytes must be carried into
        // the next call. Starting a fresh block there would change everything from byte 5 on.
        fcrypt_encrypt(b, 5, &split);
        fcrypt_encrypt(b + 5, 12, &split);
        fcrypt_end(tag2, &split);
        EXPECT_EQ(Hex(a, 17), Hex(b, 17));
        EXPECT_EQ(Hex(tag1, 10), Hex(tag2, 10));

        fcrypt_ctx back;
        unsigned char v3[2], tag3[10];
        ASSERT_EQ(fcrypt_init(mode, U(password), plen, kSalt, v3, &back), 0);
        fcrypt_decrypt(a, 17, &back);
        fcrypt_end(tag3, &back);
        EXPECT_EQ(Hex(a, 17), Hex(data, 17));
        EXPECT_EQ(Hex(v3, 2), Hex(v1, 2));
        // The tag must cover the same form of the data in both directions, or decrypting could not
        // reproduce it.
        EXPECT_EQ(Hex(tag3, 10), Hex(tag1, 10));
    }
}

TEST(PasswordCrypto, AesKeyLengths) {
    unsigned char key[32] = {};
    aes_encrypt_ctx cx;
    // The length may be given in bytes or in bits: 16 and 128 mean the same key size.
    for (unsigned ok : {16u, 24u, 32u, 128u, 192u, 256u}) EXPECT_EQ(aes_set_encrypt_key(key, ok, &cx), 0) << ok;
    for (unsigned bad : {0u, 15u, 20u, 64u}) EXPECT_EQ(aes_set_encrypt_key(key, bad, &cx), -1) << bad;
    // FIPS-197 example: 000102..0f encrypts 00112233..ff.
    for (int i = 0; i < 16; i++) key[i] = static_cast<unsigned char>(i);
    unsigned char in[16], out[16];
    for (int i = 0; i < 16; i++) in[i] = static_cast<unsigned char>(i * 0x11);
    // The refused lengths above make it necessary to set the key again before encrypting.
    ASSERT_EQ(aes_set_encrypt_key(key, 16, &cx), 0);
    aes_encrypt_block(in, out, &cx);
    EXPECT_EQ(Hex(out, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(PasswordCrypto, GeneratorDrawsFromItsEntropySource) {
    auto counting = [](unsigned char buf[], unsigned len) -> int {
        // The static counter carries on between calls, so each refill gets different bytes and the
        // run is repeatable. The lambda captures nothing, which lets it be passed as a plain
        // function pointer.
        static unsigned char next = 0;
        for (unsigned i = 0; i < len; i++) buf[i] = next++;
        return static_cast<int>(len);
    };
    prng_ctx ctx;
    prng_init(counting, &ctx);
    unsigned char a[600], b[600];
    prng_rand(a, sizeof(a), &ctx);  // crosses two pool refills
    prng_rand(b, sizeof(b), &ctx);
    EXPECT_NE(Hex(a, 600), Hex(b, 600));
    int zeros = 0;
    for (unsigned char c : a) zeros += c == 0;
    // Evenly spread bytes would give about 600 / 256, or 2 to 3 zeros; 20 leaves ample margin.
    EXPECT_LT(zeros, 20);
    prng_end(&ctx);
    EXPECT_EQ(ctx.entropy, nullptr);
}
