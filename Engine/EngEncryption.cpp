// Encrypted data files: AES-128 in counter mode (LibTomCrypt) with a
// little-endian 128-bit counter that starts at the stored counter block.
#include "Engine/EngEncryption.h"

#include <sys/random.h>
#include <tomcrypt.h>

#include <cerrno>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"

namespace {

// Turns plain data into records and back, in memory or through files. A record is a 16-byte
// counter block followed by as many encrypted bytes as there was data, so n bytes of data take n +
// 16. EngEncryptionInit must run first, since encrypting and decrypting share the one key it
// stores here. The file calls are wrappers: writers build a whole record in memory and then write
// it, readers load a whole record into a work buffer and decrypt it there. The length is not
// stored in the record, so the caller has to know it or derive it from the total.
unsigned char ee_main_key[ENG_ENCRYPTION_KEY_SIZE];
char ee_setup = 0;
char ee_aes_registered = 0;

// Largest record: its blob and a terminator must fit in 32 bits.
const unsigned kMaxRecord = 0xFFFFFFFFu - ENG_ENCRYPTION_COUNTER_SIZE - 1;

// Fills the counter block from the system's secure random source.
bool MakeCounterBlock(unsigned char* counter) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until the block is full.
    size_t got = 0;
    while (got < ENG_ENCRYPTION_COUNTER_SIZE) {
        ssize_t r = getrandom(counter + got, ENG_ENCRYPTION_COUNTER_SIZE - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// Starts counter mode on the counter block; logs and returns false on failure.
bool StartCtr(const unsigned char* counter, symmetric_CTR* ctr, const char* func) {
    // The cipher is looked up by name, which finds it only after EngEncryptionInit has registered
    // it.
    int err = ctr_start(find_cipher("aes"), counter, ee_main_key, ENG_ENCRYPTION_KEY_SIZE, 0,
                        CTR_COUNTER_LITTLE_ENDIAN, ctr);
    if (err != CRYPT_OK) {
        DebugErrorAlt(func, "ctr_start error: %s", error_to_string(err));
        return false;
    }
    return true;
}

bool EndCtr(symmetric_CTR* ctr, const char* func) {
    int err = ctr_done(ctr);
    if (err != CRYPT_OK) {
        DebugErrorAlt(func, "ctr_done error: %s", error_to_string(err));
        return false;
    }
    return true;
}

// Decrypts the n bytes after the counter block into the block's start.
bool DecryptInPlace(unsigned char* blob, unsigned n, const char* func) {
    // The counter is copied out first because the first decrypted block is written over it.
    unsigned char counter[ENG_ENCRYPTION_COUNTER_SIZE];
    memcpy(counter, blob, sizeof(counter));
    symmetric_CTR ctr;
    if (!StartCtr(counter, &ctr, func)) return false;
    int err = ctr_setiv(counter, ENG_ENCRYPTION_COUNTER_SIZE, &ctr);
    if (err != CRYPT_OK) {
        DebugErrorAlt(func, "ctr_setiv error: %s", error_to_string(err));
        ctr_done(&ctr);
        return false;
    }
    // The output lies 16 bytes before the input: decrypt block by block
    // through a work buffer so no byte is read after it was overwritten.
    unsigned char work[ENG_ENCRYPTION_COUNTER_SIZE];
    // With n = 20 the first round reads bytes 16 to 31 and writes 0 to 15; the second reads 32 to
    // 35 and writes 16 to 19.
    for (unsigned done = 0; done < n; done += ENG_ENCRYPTION_COUNTER_SIZE) {
        unsigned len = n - done < ENG_ENCRYPTION_COUNTER_SIZE ? n - done : ENG_ENCRYPTION_COUNTER_SIZE;
        err = ctr_decrypt(blob + ENG_ENCRYPTION_COUNTER_SIZE + done, work, len, &ctr);
        if (err != CRYPT_OK) {
            DebugErrorAlt(func, "ctr_decrypt error: %s", error_to_string(err));
            ctr_done(&ctr);
            return false;
        }
        memcpy(blob + done, work, len);
    }
    if (!EndCtr(&ctr, func)) return false;
    // The terminator lands in space the record already had, since the text ends 16 bytes before
    // the record does. It lets decrypted text be used as a string.
    blob[n] = 0;
    return true;
}

bool CheckSetupAndData(const void* data, unsigned n, const char* func) {
    if (!ee_setup) {
        DebugErrorAlt(func, "Encryption not setup");
        return false;
    }
    // The upper limit keeps n plus the counter block and a terminator from wrapping around in
    // 32-bit sums.
    if (!data || n == 0 || n > kMaxRecord) {
        DebugErrorAlt(func, "Invalid data");
        return false;
    }
    return true;
}

}  // namespace

// Takes a key text of 1 to 16 bytes; a shorter one is filled up with zero bytes.
char EngEncryptionInit(const char* key_text) {
    if (!key_text || !*key_text || strlen(key_text) > ENG_ENCRYPTION_KEY_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid password");
        return 0;
    }
    // Without clearing, a shorter key set later would keep the tail of the earlier one.
    memset(ee_main_key, 0, sizeof(ee_main_key));
    memcpy(ee_main_key, key_text, strlen(key_text));
    if (register_cipher(&aes_desc) == -1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error registering cipher.");
        return 0;
    }
    ee_aes_registered = 1;
    ee_setup = 1;
    return 1;
}

char EngEncryptionIsSetup() { return ee_setup; }

// Returns a new record of n + 16 bytes that the caller releases with EngFree, or null on failure.
// The input is left unchanged.
void* EngEncryptionEncrypt(const void* data, unsigned n) {
    if (!CheckSetupAndData(data, n, __PRETTY_FUNCTION__)) return nullptr;
    auto* blob = static_cast<unsigned char*>(EngMalloc(static_cast<size_t>(n) + ENG_ENCRYPTION_COUNTER_SIZE,
                                                       nullptr, 0));
    if (!blob) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return nullptr;
    }
    unsigned char counter[ENG_ENCRYPTION_COUNTER_SIZE];
    symmetric_CTR ctr;
    // Each record needs a fresh block: the same key and counter would produce the same key stream
    // for two records.
    if (!MakeCounterBlock(counter)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No random data for the counter block");
        EngFree(blob, 1, nullptr);
        return nullptr;
    }
    if (!StartCtr(counter, &ctr, __PRETTY_FUNCTION__)) {
        EngFree(blob, 1, nullptr);
        return nullptr;
    }
    // Stored unencrypted at the front, because decryption has to start from the same value.
    memcpy(blob, counter, sizeof(counter));
    int err = ctr_encrypt(static_cast<const unsigned char*>(data), blob + ENG_ENCRYPTION_COUNTER_SIZE, n, &ctr);
    if (err != CRYPT_OK) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "ctr_encrypt error: %s", error_to_string(err));
        ctr_done(&ctr);
        EngFree(blob, 1, nullptr);
        return nullptr;
    }
    if (!EndCtr(&ctr, __PRETTY_FUNCTION__)) {
        EngFree(blob, 1, nullptr);
        return nullptr;
    }
    return blob;
}

// Here n is the length of the data, not of the record: the buffer must hold n + 16 bytes. The
// result replaces the record from its start.
char EngEncryptionDecrypt(void* blob, unsigned n) {
    if (!CheckSetupAndData(blob, n, __PRETTY_FUNCTION__)) return 0;
    return DecryptInPlace(static_cast<unsigned char*>(blob), n, __PRETTY_FUNCTION__) ? 1 : 0;
}

// Here total includes the counter block: 36 gives 20 bytes of data. A total of 16 is accepted and
// yields an empty, terminated text, which is why CheckSetupAndData, which refuses zero lengths, is
// not used. The caller frees the returned copy.
void* EngEncryptionDecryptData(const void* blob, unsigned total, unsigned* out_len) {
    if (!ee_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Encryption not setup");
        return nullptr;
    }
    if (!blob || total < ENG_ENCRYPTION_COUNTER_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid data");
        return nullptr;
    }
    auto* copy = static_cast<unsigned char*>(EngMalloc(static_cast<size_t>(total) + 1, nullptr, 0));
    if (!copy) return nullptr;
    memcpy(copy, blob, total);
    unsigned n = total - ENG_ENCRYPTION_COUNTER_SIZE;
    if (!DecryptInPlace(copy, n, __PRETTY_FUNCTION__)) {
        EngFree(copy, 1, nullptr);
        return nullptr;
    }
    if (out_len) *out_len = n;
    return copy;
}

char EngEncryptionEncryptAndWriteToFile(const char* file, void* data, unsigned n) {
    // Encrypting comes before opening, so a failure here never touches the file.
    void* blob = EngEncryptionEncrypt(data, n);
    if (!blob) return 0;
    EngFile out;
    char ok = out.OpenForWriting(file, 0);
    if (ok) ok = out.Write(blob, n + ENG_ENCRYPTION_COUNTER_SIZE);
    // Close renames the finished temporary file over the old one; a failed
    // write leaves the old file as it was.
    char closed = out.Close();
    EngFree(blob, 1, nullptr);
    return (ok && closed) ? 1 : 0;
}

// Writes the record through a file the caller has opened, and leaves closing it to the caller.
char EngEncryptionEncryptAndWriteToOpenFile(EngFile* file, void* data, unsigned n) {
    if (!file) return 0;
    void* blob = EngEncryptionEncrypt(data, n);
    if (!blob) return 0;
    char ok = file->Write(blob, n + ENG_ENCRYPTION_COUNTER_SIZE);
    EngFree(blob, 1, nullptr);
    return ok;
}

char EngEncryptionReadFromFileAndDecrypt(const char* file, void* data, unsigned n) {
    if (!file || !*file || !data || n == 0 || n > kMaxRecord) return 0;
    EngFile in;
    if (!in.OpenForReading(file, 0)) return 0;
    // The size must match exactly, so a file with anything beside this one record is refused.
    if (in.GetSize() != static_cast<EngUInt32>(n) + ENG_ENCRYPTION_COUNTER_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad size in file <%s>", file);
        return 0;
    }
    return EngEncryptionReadFromOpenFileAndDecrypt(&in, data, n);
}

char EngEncryptionReadFromOpenFileAndDecrypt(EngFile* file, void* data, unsigned n) {
    if (!file || !data || n == 0 || n > kMaxRecord) return 0;
    // The caller's data has room for n bytes only, while decrypting in place needs the counter
    // block's space as well.
    auto* work = static_cast<unsigned char*>(EngMalloc(static_cast<size_t>(n) + ENG_ENCRYPTION_COUNTER_SIZE + 1,
                                                       nullptr, 0));
    if (!work) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    char ok = file->Read(work, n + ENG_ENCRYPTION_COUNTER_SIZE, 1);
    if (ok) ok = EngEncryptionDecrypt(work, n);
    // Copied only after both steps succeed, so a failed read or decryption leaves the caller's
    // data as it was.
    if (ok) memcpy(data, work, n);
    EngFree(work, 1, nullptr);
    return ok;
}

// Compares sizes without decrypting. A file that is absent or cannot be opened counts as a
// mismatch.
char EngEncryptionCheckEncryptedFileSizeOk(const char* file, unsigned n) {
    EngFile in;
    if (!file || !*file || !in.OpenForReadingIfExists(file, 0)) return 0;
    return in.GetSize() == static_cast<EngUInt32>(n) + ENG_ENCRYPTION_COUNTER_SIZE ? 1 : 0;
}

// Looks at the size of the whole file, so it suits a file that holds a single record.
char EngEncryptionCheckOpenEncryptedFileSizeOk(EngFile* file, unsigned n) {
    if (!file) return 0;
    return file->GetSize() == static_cast<EngUInt32>(n) + ENG_ENCRYPTION_COUNTER_SIZE ? 1 : 0;
}
