// Encrypted data files: read whole as a record of the size the file
// implies, and as records of fixed sizes, and decrypted from memory.
#include <cstdlib>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngString.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static char ready = EngEncryptionInit("fuzzing key");
    (void)ready;
    std::string path = vfuzz::WriteInput(data, size, "data.dat");
    unsigned sizes[3] = {size > 16 ? (unsigned)size - 16 : 1u, 100u, 4096u};
    for (unsigned n : sizes) {
        std::vector<unsigned char> record(n + 1);
        if (EngEncryptionCheckEncryptedFileSizeOk(path.c_str(), n))
            EngEncryptionReadFromFileAndDecrypt(path.c_str(), record.data(), n);
    }
    unsigned length = 0;
    void* plain = EngEncryptionDecryptData(data, (unsigned)size, &length);
    if (plain) EngFree(plain, 1, nullptr);
    return 0;
}
