// The codec layer for server requests and upload packages: Blowfish (ECB, in
// place, whole 8-byte blocks) under a key text, one-call zlib deflate and
// inflate, Base64 with a URL-friendly variant, the chain of the three, and
// Base32 over a caller's alphabet.
//
// The Blowfish key texts come from the settings (EngSettings.h).
#pragma once
#include <tomcrypt.h>

#include "Engine/EngTypes.h"

// Blowfish key texts and keys are 8 to 56 bytes long.
#define BLOWFISH_MIN_KEY 8
#define BLOWFISH_MAX_KEY 56

// The key-dependent tables (P-array and S-boxes, LibTomCrypt's Blowfish key);
// valid is 0 when the key was refused.
struct BlowFishCtx {
    symmetric_key key;
    int valid;
};

void BlowFishInit(BlowFishCtx* ctx, unsigned char* key, int key_length);
void BlowFishEncrypt(BlowFishCtx* ctx, unsigned* left, unsigned* right);
void BlowFishDecrypt(BlowFishCtx* ctx, unsigned* left, unsigned* right);

char EngEncryptionEncryptDataUsingBlowfishEncryption(const char* key, void* data, unsigned n);
char EngEncryptionDecryptDataUsingBlowfishEncryption(const char* key, void* data, unsigned n);
char EngEncryptionEncryptDataUsingBlowfishEncryptionNew(const char* key, void* data, unsigned n);
char EngEncryptionDecryptDataUsingBlowfishEncryptionNew(const char* key, void* data, unsigned n);

// *out_length holds the capacity of out on entry and the result length after.
char EngZlibDeflateData(const char* in, unsigned in_length, char* out, unsigned* out_length, int level);
char EngZlibInflateData(const char* in, unsigned in_length, char* out, unsigned* out_length);

class Base64 {
public:
    static const char BASE64_TABLE[66];
    static int BASE64_RTABLE[256];
    static bool create_map();
    static Base64* getInstance() { return new Base64(); }

    int getEncodeLength(int n) const;
    int getDecodeLength(int n) const;
    int getNumberOfPaddingChars(int n) const;
    void Encode(const char* in, int n, char* out) const;
    void Decode(const char* in, int n, char* out, int& out_length) const;
    void Decode(const char* in, int n, char* out) const;
};

void EngZlibConvertBase64CharsToUrlFriendlyChars(char* text);
void EngZlibConvertUrlFriendlyCharsToBase64Chars(char* text);
char* EngZlibGetBase64StringForString(const char* text);

// Results are new blocks (release with EngFree) or null.
char* EngZLibEncryptCompressAndEncodeToBase64Data(const char* key, const void* data, unsigned n);
char* EngZLibDecodeDataFromBase64UncompressItAndDecrpytIt(const char* key, const void* text, unsigned length,
                                                         unsigned* out_length);
char* EngZLibUncompressDataAndDecrpytIt(const char* key, const void* data, unsigned n, unsigned* out_length);

class Base32 {
public:
    static int GetEncode32Length(int n);
    static int GetDecode32Length(int n);
    static char Encode32(unsigned char* in, int n, unsigned char* out);
    static char Decode32(unsigned char* in, int n, unsigned char* out);
    static char Map32(unsigned char* buffer, int n, unsigned char* alphabet);
    static char Unmap32(unsigned char* buffer, int n, unsigned char* alphabet);
};
