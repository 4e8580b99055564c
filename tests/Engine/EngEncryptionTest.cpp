/*
 * Checks AES counter-mode encryption of records in memory, in files of their own and among other
 * bytes of an open file, and the settings reader that supplies key texts. A blob is a 16-byte
 * counter block followed by ciphertext as long as the record. The expected ciphertext is built
 * apart from the record functions, with AesBlock for the key stream and Xor to apply it, and then
 * read back through DecryptBlob. The key set by EngEncryptionInit is shared state, so a test sets
 * it before it encrypts or decrypts. RefusesWorkBeforeSetup needs a process where that has not
 * happened yet.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "DataTestLog.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngPasswordEncryption.h"
#include "Engine/EngSettings.h"
#include "Engine/EngString.h"
#include "TestSupport.h"

using datatest::Hex;
using datatest::Unhex;

namespace {

// The AES-128 key of the published counter-mode example; none of its bytes
// is zero, so it can be given as a key text.
const std::string kNistKey = Unhex("2b7e151628aed2a6abf7158809cf4f3c");

// Decrypts ciphertext under the counter block through the blob reader.
std::string DecryptBlob(const std::string& counter, const std::string& cipher) {
    // Decryption works in place: the plain text moves to the front, over the counter block, and a
    // zero follows it. The size passed counts the ciphertext alone, without the 16 counter bytes
    // or the spare one at the end.
    std::string blob = counter + cipher + std::string(1, '\0');
    EXPECT_EQ(EngEncryptionDecrypt(&blob[0], static_cast<unsigned>(cipher.size())), 1);
    EXPECT_EQ(blob[cipher.size()], '\0');
    return blob.substr(0, cipher.size());
}

// Enciphers a single 16-byte block directly. Applied to a counter block, it gives the 16 key
// stream bytes for that part of a record.
std::string AesBlock(const std::string& key, const std::string& block) {
    aes_encrypt_ctx aes;
    aes_set_encrypt_key(reinterpret_cast<const unsigned char*>(key.data()), 16, &aes);
    unsigned char out[16];
    aes_encrypt_block(reinterpret_cast<const unsigned char*>(block.data()), out, &aes);
    return std::string(reinterpret_cast<char*>(out), 16);
}

// The result has the length of a, so b must be at least as long. The same call turns plain text
// into ciphertext and back.
std::string Xor(const std::string& a, const std::string& b) {
    std::string out(a);
    for (size_t i = 0; i < out.size(); i++) out[i] = static_cast<char>(a[i] ^ b[i]);
    return out;
}

}  // namespace

TEST(EngEncryption, RefusesWorkBeforeSetup) {
    DebugClearLog();
    char record[4] = "abc";
    EXPECT_EQ(EngEncryptionEncrypt(record, 3), nullptr);
    EXPECT_TRUE(datatest::Logged("Encryption not setup"));
}

TEST(EngEncryption, KeyTextIsOneToSixteenCharacters) {
    DebugClearLog();
    EXPECT_EQ(EngEncryptionInit(nullptr), 0);
    EXPECT_EQ(EngEncryptionInit(""), 0);
    // Seventeen characters, one more than an AES-128 key holds; the sixteen below are the longest
    // text accepted.
    EXPECT_EQ(EngEncryptionInit("12345678901234567"), 0);
    EXPECT_TRUE(datatest::Logged("Invalid password"));
    EXPECT_EQ(EngEncryptionInit("1234567890123456"), 1);
}

TEST(EngEncryption, CounterModeKnownAnswerAndLittleEndianCarry) {
    ASSERT_EQ(EngEncryptionInit(kNistKey.c_str()), 1);
    // First block: the stored counter block itself enciphers the first bytes.
    std::string counter = Unhex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    EXPECT_EQ(Hex(DecryptBlob(counter, Unhex("874d6191b620e3261bef6864990db6ce")).data(), 16),
              "6bc1bee22e409f96e93d7e117393172a");

    // A carry out of byte 0 runs toward byte 15.
    std::string carry = Unhex("ff00" "000000000000" "0000000000000000");
    // The counter counts from byte 0 upward, so FF 00 is followed by 00 01. A counter that started
    // at byte 15 would give another second block.
    std::string next = Unhex("0001" "000000000000" "0000000000000000");
    // Twenty bytes reach 4 bytes into the second block, so the text comes out right only if the
    // counter was stepped correctly.
    std::string plain(20, 'p');
    std::string cipher = Xor(plain, AesBlock(kNistKey, carry) + AesBlock(kNistKey, next).substr(0, 4));
    EXPECT_EQ(DecryptBlob(carry, cipher), plain);

    // Sixteen 0xFF bytes wrap to sixteen zero bytes.
    std::string all_ones(16, '\xff'), zeros(16, '\0');
    cipher = Xor(std::string(32, 'q'), AesBlock(kNistKey, all_ones) + AesBlock(kNistKey, zeros));
    EXPECT_EQ(DecryptBlob(all_ones, cipher), std::string(32, 'q'));
}

TEST(EngEncryption, ShortKeyTextIsPaddedWithZeros) {
    ASSERT_EQ(EngEncryptionInit("short"), 1);
    std::string counter(16, '\x11');
    std::string plain = "record";
    // The five characters are filled up with 11 zero bytes to make 16.
    std::string cipher = Xor(plain, AesBlock(std::string("short") + std::string(11, '\0'), counter));
    EXPECT_EQ(DecryptBlob(counter, cipher), plain);
    // Setting a new key replaces the old one, so the same blob no longer gives the record.
    ASSERT_EQ(EngEncryptionInit("short1"), 1);
    EXPECT_NE(DecryptBlob(counter, cipher), plain);
}

TEST(EngEncryption, RecordsRoundTripWithFreshCounterBlocks) {
    ASSERT_EQ(EngEncryptionInit("qT7#vR2m!Lk9@wZe"), 1);
    // The sizes lie around the 16-byte block: less than one, exactly one, one byte over, and 62
    // blocks with 8 bytes left.
    for (unsigned n : {1u, 16u, 17u, 1000u}) {
        std::string record(n, '\0');
        // The pattern begins with a zero byte, so a record can't be handled as a terminated
        // string.
        for (unsigned i = 0; i < n; i++) record[i] = static_cast<char>(i * 7);
        char* a = static_cast<char*>(EngEncryptionEncrypt(record.data(), n));
        char* b = static_cast<char*>(EngEncryptionEncrypt(record.data(), n));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Equal records give different blobs because each call takes a new counter block.
        EXPECT_NE(std::string(a, n + 16), std::string(b, n + 16)) << n;
        unsigned len = 0;
        // Unlike EngEncryptionDecrypt, this takes the size of the whole blob and reports the
        // record's size, 16 less. The result is a block of its own, which the caller frees along
        // with the blobs.
        char* plain = static_cast<char*>(EngEncryptionDecryptData(a, n + 16, &len));
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(len, n);
        EXPECT_EQ(std::string(plain, n), record);
        EXPECT_EQ(plain[n], '\0');
        EngFree(plain, 1, nullptr);
        EngFree(a, 1, nullptr);
        EngFree(b, 1, nullptr);
    }
}

TEST(EngEncryption, FilesOfTheWrongSizeLeaveTheDestinationUntouched) {
    ASSERT_EQ(EngEncryptionInit("qT7#vR2m!Lk9@wZe"), 1);
    vtest::TempDir dir;
    std::string path = dir.File("Stats.sta");
    char record[32];
    for (int i = 0; i < 32; i++) record[i] = static_cast<char>(i);
    ASSERT_EQ(EngEncryptionEncryptAndWriteToFile(path.c_str(), record, sizeof(record)), 1);
    // 32 bytes of record and 16 of counter block. The size check below is given the record's size
    // and adds the 16 itself.
    EXPECT_EQ(vtest::ReadFile(path).size(), 48u);
    EXPECT_EQ(EngEncryptionCheckEncryptedFileSizeOk(path.c_str(), 32), 1);
    char back[32] = {};
    ASSERT_EQ(EngEncryptionReadFromFileAndDecrypt(path.c_str(), back, sizeof(back)), 1);
    EXPECT_EQ(memcmp(back, record, sizeof(record)), 0);

    std::string blob = vtest::ReadFile(path);
    // One byte short, one byte over and empty: the size must match exactly.
    for (const std::string& damaged : {blob.substr(0, 47), blob + "x", std::string()}) {
        vtest::WriteFile(path, damaged);
        char dest[32];
        // The known filling shows that a refused file has not written a single byte to the
        // destination.
        memset(dest, 'u', sizeof(dest));
        DebugClearLog();
        EXPECT_EQ(EngEncryptionReadFromFileAndDecrypt(path.c_str(), dest, sizeof(dest)), 0);
        EXPECT_TRUE(datatest::Logged("Bad size in file <" + path + ">"));
        EXPECT_EQ(std::string(dest, 32), std::string(32, 'u'));
        EXPECT_EQ(EngEncryptionCheckEncryptedFileSizeOk(path.c_str(), 32), 0);
    }
}

TEST(EngEncryption, FailedWritesReportFailureAndKeepTheOldFile) {
    ASSERT_EQ(EngEncryptionInit("qT7#vR2m!Lk9@wZe"), 1);
    vtest::TempDir dir;
    int record = 42;
    // A folder of the target's name cannot be replaced by the written file.
    std::string blocked = dir.File("blocked");
    ASSERT_TRUE(std::filesystem::create_directory(blocked));
    vtest::WriteFile(blocked + "/keep", "kept");
    EXPECT_EQ(EngEncryptionEncryptAndWriteToFile(blocked.c_str(), &record, sizeof(record)), 0);
    EXPECT_EQ(vtest::ReadFile(blocked + "/keep"), "kept");
    // The folder "missing" does not exist, so no file can be created in it.
    EXPECT_EQ(EngEncryptionEncryptAndWriteToFile(dir.File("missing/x.sco").c_str(), &record, sizeof(record)), 0);
}

TEST(EngEncryption, OpenFilesHoldBlobsAmongOtherBytes) {
    ASSERT_EQ(EngEncryptionInit("qT7#vR2m!Lk9@wZe"), 1);
    vtest::TempDir dir;
    std::string path = dir.File("game.vmy");
    int first = 1234, second = -5;
    {
        EngFile out;
        ASSERT_EQ(out.OpenForWriting(path.c_str(), 0), 1);
        out.Write("HEAD", 4);
        EXPECT_EQ(EngEncryptionEncryptAndWriteToOpenFile(&out, &first, sizeof(first)), 1);
        EXPECT_EQ(EngEncryptionEncryptAndWriteToOpenFile(&out, &second, sizeof(second)), 1);
        ASSERT_EQ(out.Close(), 1);
    }
    EngFile in;
    ASSERT_EQ(in.OpenForReading(path.c_str(), 0), 1);
    // The file holds 4 + 20 + 20 = 44 bytes. The check adds one counter block of 16 by itself, so
    // the other one is counted here: 4 + 20 + 4 = 28.
    EXPECT_EQ(EngEncryptionCheckOpenEncryptedFileSizeOk(&in, 4 + 20 + 4), 1);
    // Blobs are read from the current position, so the 4 bytes before the first one must be
    // consumed beforehand.
    char head[4];
    in.Read(head, 4, 1);
    int a = 0, b = 0;
    EXPECT_EQ(EngEncryptionReadFromOpenFileAndDecrypt(&in, &a, sizeof(a)), 1);
    EXPECT_EQ(EngEncryptionReadFromOpenFileAndDecrypt(&in, &b, sizeof(b)), 1);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
    int c = 77;
    EXPECT_EQ(EngEncryptionReadFromOpenFileAndDecrypt(&in, &c, sizeof(c)), 0);  // nothing left
    EXPECT_EQ(c, 77);
}

TEST(EngSettings, ReadsKeyValueLines) {
    vtest::TempDir dir;
    // Covers both line endings, a comment, a value with a blank inside, a repeated key, of which
    // the first value counts, and a line without a colon, which is skipped.
    vtest::WriteFile(dir.File("Settings.txt"), "# comment\r\nDataFileKey: abc def\r\nOther: 1\nOther: 2\nbroken\n");
    ASSERT_EQ(EngSettingsLoad(dir.File("Settings.txt").c_str()), 1);
    EXPECT_STREQ(EngSettingsGetString("DataFileKey"), "abc def");
    EXPECT_STREQ(EngSettingsGetString("Other"), "1");
    EXPECT_EQ(EngSettingsGetString("broken"), nullptr);
    EXPECT_EQ(EngSettingsLoad(dir.File("missing.txt").c_str()), 0);
    // A failed load also drops the settings of the earlier one.
    EXPECT_EQ(EngSettingsGetString("DataFileKey"), nullptr);
}

TEST(EngSettings, ShippedSettingsHoldUsableKeys) {
    ASSERT_EQ(EngSettingsLoad((vtest::ResourcesDir() + "/Settings.txt").c_str()), 1);
    // A missing key would arrive as null, which EngEncryptionInit refuses, so this checks both
    // presence and the limit of 16 characters.
    EXPECT_EQ(EngEncryptionInit(EngSettingsGetString("DataFileKey")), 1);
    for (const char* key : {"ScoreBlowfishKey", "RecommendBlowfishKey"}) {
        const char* value = EngSettingsGetString(key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_GE(strlen(value), 8u) << key;
    }
    EngSettingsClear();
}
