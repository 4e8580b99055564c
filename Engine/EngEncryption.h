// Encrypted data files.
//
// A record of n bytes is kept as a blob of n + 16 bytes: a 16-byte counter
// block from the system's secure random source, then the record enciphered
// with AES-128 in counter mode (the counter block read as one little-endian
// 128-bit number, advanced by 1 per 16-byte block, starting with the stored
// value). The blob carries no magic, length or check value: readers test only
// the size and validate the decrypted record themselves.
//
// The key text comes from the settings (EngSettings.h, "DataFileKey").
#pragma once
class EngFile;

#define ENG_ENCRYPTION_KEY_SIZE 16
#define ENG_ENCRYPTION_COUNTER_SIZE 16

char EngEncryptionInit(const char* key_text);
char EngEncryptionIsSetup();

// New block of n + 16 bytes (release with EngFree), or null.
void* EngEncryptionEncrypt(const void* data, unsigned n);
// In place: the blob of a record of n bytes becomes the n plain bytes and a zero byte.
char EngEncryptionDecrypt(void* blob, unsigned n);
// New block with the total - 16 plain bytes and a zero byte, or null.
void* EngEncryptionDecryptData(const void* blob, unsigned total, unsigned* out_len);

char EngEncryptionEncryptAndWriteToFile(const char* file, void* data, unsigned n);
char EngEncryptionEncryptAndWriteToOpenFile(EngFile* file, void* data, unsigned n);
char EngEncryptionReadFromFileAndDecrypt(const char* file, void* data, unsigned n);
char EngEncryptionReadFromOpenFileAndDecrypt(EngFile* file, void* data, unsigned n);
char EngEncryptionCheckEncryptedFileSizeOk(const char* file, unsigned n);
char EngEncryptionCheckOpenEncryptedFileSizeOk(EngFile* file, unsigned n);

