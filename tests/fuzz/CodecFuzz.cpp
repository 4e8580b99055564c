// The codecs of downloaded and uploaded data: Base64 and Base32 text,
// deflate, Blowfish, and the chain of the three that server answers use.
#include <cstring>
#include <memory>
#include <vector>

#include "Engine/EngCodec.h"
#include "Engine/EngString.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vfuzz::Setup();
    const char* in = reinterpret_cast<const char*>(data);
    const int n = (int)size;
    // The unique_ptr deletes the decoder after each input, so getInstance has to hand over an
    // object the caller owns.
    std::unique_ptr<Base64> b64(Base64::getInstance());
    std::vector<char> out((size_t)b64->getDecodeLength(n) + 4);
    int out_length = 0;
    b64->Decode(in, n, out.data(), out_length);

    std::vector<unsigned char> text(data, data + size);
    std::vector<unsigned char> raw((size_t)Base32::GetDecode32Length(n) + 8);
    Base32::Decode32(text.data(), n, raw.data());

    std::vector<char> inflated(65536);
    // Passed by address, and holds the buffer's size, 65536, on the way in.
    unsigned inflated_length = (unsigned)inflated.size();
    EngZlibInflateData(in, (unsigned)size, inflated.data(), &inflated_length);

    std::vector<unsigned char> block(data, data + size);
    // An empty vector's data() may be null, so a zero-length input skips the cipher.
    if (!block.empty()) EngEncryptionDecryptDataUsingBlowfishEncryption("fuzzing key", block.data(), (unsigned)block.size());
    // The call above decrypts in place, so block is filled again to give the second cipher the
    // input as it came.
    block.assign(data, data + size);
    if (!block.empty()) EngEncryptionDecryptDataUsingBlowfishEncryptionNew("fuzzing key", block.data(), (unsigned)block.size());

    unsigned length = 0;
    // On null there is nothing to free; otherwise the returned buffer is this caller's to release.
    if (char* plain = EngZLibDecodeDataFromBase64UncompressItAndDecrpytIt("fuzzing key", data, (unsigned)size, &length))
        EngFree(plain, 1, nullptr);
    if (char* plain = EngZLibUncompressDataAndDecrpytIt("fuzzing key", data, (unsigned)size, &length))
        EngFree(plain, 1, nullptr);
    return 0;
}
