#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DataTestLog.h"
#include "Engine/EngCodec.h"
#include "Engine/EngString.h"

using datatest::Hex;
using datatest::Unhex;

TEST(Blowfish, PublishedVectors) {
    struct Case {
        const char *key, *plain, *cipher;
    } cases[] = {
        {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
        {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
        {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
        {"0123456789abcdef", "1111111111111111", "61f9c3802281b096"},
        {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"},
    };
    for (const Case& c : cases) {
        std::string key = Unhex(c.key), plain = Unhex(c.plain);
        BlowFishCtx ctx;
        BlowFishInit(&ctx, reinterpret_cast<unsigned char*>(&key[0]), 8);
        ASSERT_EQ(ctx.valid, 1);
        unsigned left = 0, right = 0;
        for (int i = 0; i < 4; i++) {
            left = (left << 8) | static_cast<unsigned char>(plain[i]);
            right = (right << 8) | static_cast<unsigned char>(plain[4 + i]);
        }
        BlowFishEncrypt(&ctx, &left, &right);
        char got[17];
        snprintf(got, sizeof(got), "%08x%08x", left, right);
        EXPECT_STREQ(got, c.cipher) << c.key;
        BlowFishDecrypt(&ctx, &left, &right);
        snprintf(got, sizeof(got), "%08x%08x", left, right);
        EXPECT_STREQ(got, c.plain);
    }
}

TEST(Blowfish, BuffersChangeWholeBlocksOnly) {
    const char* key = "Hm4$pX8tNc2&Rs6u";
    char data[20];
    for (int i = 0; i < 20; i++) data[i] = static_cast<char>('a' + i);
    std::string original(data, 20);
    ASSERT_EQ(EngEncryptionEncryptDataUsingBlowfishEncryption(key, data, 20), 1);
    EXPECT_NE(std::string(data, 8), original.substr(0, 8));
    EXPECT_NE(std::string(data + 8, 8), original.substr(8, 8));
    EXPECT_EQ(std::string(data + 16, 4), original.substr(16));
    ASSERT_EQ(EngEncryptionDecryptDataUsingBlowfishEncryptionNew(key, data, 20), 1);
    EXPECT_EQ(std::string(data, 20), original);

    DebugClearLog();
    EXPECT_EQ(EngEncryptionEncryptDataUsingBlowfishEncryption(key, data, 7), 0);
    EXPECT_TRUE(datatest::Logged("Invalid data (must be at least 8 bytes long)."));
    EXPECT_EQ(EngEncryptionEncryptDataUsingBlowfishEncryption("1234567", data, 20), 0);
    EXPECT_TRUE(datatest::Logged("Invalid key."));
    EXPECT_EQ(std::string(data, 20), original);
}

// The library the program runs with is the one it was built against: its
// version check stays silent.
TEST(Zlib, RoundTripsOverManySizes) {
    DebugClearLog();
    std::vector<char> packed, unpacked;
    for (unsigned n : {1u, 2u, 15u, 64u, 1000u, 4096u, 65537u, 300000u}) {
        std::string data(n, '\0');
        for (unsigned i = 0; i < n; i++) data[i] = static_cast<char>((i * 31) ^ (i >> 5));
        packed.assign(n + n / 100 + 64, 0);
        unsigned packed_length = static_cast<unsigned>(packed.size());
        ASSERT_EQ(EngZlibDeflateData(data.data(), n, packed.data(), &packed_length, -1), 1) << n;
        unpacked.assign(n, 0);
        unsigned length = n;
        ASSERT_EQ(EngZlibInflateData(packed.data(), packed_length, unpacked.data(), &length), 1) << n;
        EXPECT_EQ(length, n);
        EXPECT_EQ(std::string(unpacked.data(), length), data);
    }
    EXPECT_EQ(DebugGetNumMessages(), 0) << DebugGetMessage(0)->text;
}

TEST(Zlib, SmallOutputsAndDamagedStreamsFail) {
    std::string data(1000, 'z');
    data += "tail with other letters";
    char packed[200];
    unsigned packed_length = 5;
    DebugClearLog();
    EXPECT_EQ(EngZlibDeflateData(data.data(), static_cast<unsigned>(data.size()), packed, &packed_length, 9), 0);
    EXPECT_TRUE(datatest::Logged("out buffer not big enough"));
    packed_length = sizeof(packed);
    ASSERT_EQ(EngZlibDeflateData(data.data(), static_cast<unsigned>(data.size()), packed, &packed_length, 9), 1);
    EXPECT_FALSE(datatest::Logged("zlib version"));  // the library matches the build

    std::vector<char> out(data.size());
    unsigned length = 10;
    EXPECT_EQ(EngZlibInflateData(packed, packed_length, out.data(), &length), 0);
    EXPECT_TRUE(datatest::Logged("out buffer not big enough"));
    length = static_cast<unsigned>(out.size());
    EXPECT_EQ(EngZlibInflateData(packed, packed_length / 2, out.data(), &length), 0);  // truncated
    packed[packed_length / 2] ^= 0x55;
    length = static_cast<unsigned>(out.size());
    EXPECT_EQ(EngZlibInflateData(packed, packed_length, out.data(), &length), 0);  // damaged
}

TEST(Base64, PublishedVectorsBothWays) {
    const char* cases[][2] = {{"f", "Zg=="},     {"fo", "Zm8="},         {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    Base64 codec;
    for (const auto& c : cases) {
        int n = static_cast<int>(strlen(c[0]));
        char out[16] = {};
        codec.Encode(c[0], n, out);
        EXPECT_STREQ(out, c[1]);
        EXPECT_EQ(codec.getEncodeLength(n), static_cast<int>(strlen(c[1])));
        char back[16] = {};
        int length = -1;
        codec.Decode(c[1], static_cast<int>(strlen(c[1])), back, length);
        EXPECT_EQ(length, n);
        EXPECT_EQ(std::string(back, static_cast<size_t>(length)), c[0]);
    }
    EXPECT_EQ(codec.getEncodeLength(4), 8);
    EXPECT_EQ(codec.getNumberOfPaddingChars(4), 2);
    EXPECT_EQ(codec.getDecodeLength(8), 6);
    EXPECT_EQ(codec.getDecodeLength(2000000000), 1500000000);  // n x 3 is beyond int
    char untouched[8] = "xxxxxxx";
    int length = 99;
    codec.Decode("Zm9vYm", 6, untouched, length);
    EXPECT_STREQ(untouched, "xxxxxxx");
    EXPECT_EQ(length, 99);
}

TEST(Base64, UrlFriendlyForm) {
    char* text = EngZlibGetBase64StringForString("\xfb\xff?>");  // "+/8/Pg=="
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "-.8.Pg__");
    EngZlibConvertUrlFriendlyCharsToBase64Chars(text);
    EXPECT_STREQ(text, "+/8/Pg==");
    EngFree(text, 1, nullptr);
}

TEST(CodecChain, RoundTripsAndRejectsDamagedText) {
    const char* key = "bY3*Gd9%Jf5^Wq1z";
    for (unsigned n : {8u, 9u, 100u, 5000u}) {
        std::string data(n, '\0');
        // Varied bytes: the decoder's output is limited to 5 times its input.
        for (unsigned i = 0; i < n; i++) data[i] = static_cast<char>((i * 2654435761u) >> 13);
        char* text = EngZLibEncryptCompressAndEncodeToBase64Data(key, data.data(), n);
        ASSERT_NE(text, nullptr) << n;
        EXPECT_EQ(strcspn(text, "/+="), strlen(text));
        unsigned length = 0;
        char* back = EngZLibDecodeDataFromBase64UncompressItAndDecrpytIt(key, text, static_cast<unsigned>(strlen(text)),
                                                                         &length);
        ASSERT_NE(back, nullptr) << n;
        EXPECT_EQ(length, n);
        EXPECT_EQ(std::string(back, length), data);
        EXPECT_EQ(back[length], '\0');
        EngFree(back, 1, nullptr);

        std::string broken(text);
        broken[broken.size() / 2] = broken[broken.size() / 2] == 'A' ? 'B' : 'A';
        char* bad = EngZLibDecodeDataFromBase64UncompressItAndDecrpytIt(key, broken.data(),
                                                                        static_cast<unsigned>(broken.size()), &length);
        if (bad) EngFree(bad, 1, nullptr);  // a damaged text may still inflate; it must not crash
        EngFree(text, 1, nullptr);
    }
    DebugClearLog();
    unsigned length = 5;
    EXPECT_EQ(EngZLibDecodeDataFromBase64UncompressItAndDecrpytIt(key, "A", 1, &length), nullptr);
    EXPECT_TRUE(datatest::Logged("No decoded data."));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(EngZLibDecodeDataFromBase64UncompressItAndDecrpytIt(key, "ABCDE", 5, &length), nullptr);
    EXPECT_EQ(EngZLibEncryptCompressAndEncodeToBase64Data(key, "short", 5), nullptr);
    EXPECT_TRUE(datatest::Logged("Could not encrpyt data."));
    EXPECT_EQ(EngZLibEncryptCompressAndEncodeToBase64Data(nullptr, "longer data", 11), nullptr);
    EXPECT_TRUE(datatest::Logged("No cipher"));
}

TEST(Base32, PublishedVectorsWithoutPadding) {
    unsigned char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    const char* cases[][2] = {{"f", "MY"},       {"fo", "MZXQ"},        {"foo", "MZXW6"},
                              {"foob", "MZXW6YQ"}, {"fooba", "MZXW6YTB"}, {"foobar", "MZXW6YTBOI"}};
    for (const auto& c : cases) {
        int n = static_cast<int>(strlen(c[0]));
        int symbols = Base32::GetEncode32Length(n);
        ASSERT_EQ(symbols, static_cast<int>(strlen(c[1])));
        unsigned char out[16] = {};
        ASSERT_EQ(Base32::Encode32(reinterpret_cast<unsigned char*>(const_cast<char*>(c[0])), n, out), 1);
        ASSERT_EQ(Base32::Map32(out, symbols, alphabet), 1);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(symbols)), c[1]);
        ASSERT_EQ(Base32::Unmap32(out, symbols, alphabet), 1);
        unsigned char back[16] = {};
        ASSERT_EQ(Base32::Decode32(out, symbols, back), 1);
        EXPECT_EQ(Base32::GetDecode32Length(symbols), n);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back), static_cast<size_t>(n)), c[0]);
    }
    unsigned char ff[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, values[8];
    ASSERT_EQ(Base32::Encode32(ff, 5, values), 1);
    for (unsigned char v : values) EXPECT_EQ(v, 31);
    values[3] = 32;
    EXPECT_EQ(Base32::Decode32(values, 8, ff), 0);
    EXPECT_EQ(Base32::Map32(values, 8, alphabet), 0);
}
