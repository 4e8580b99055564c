// Shared by the fuzz targets: the readers under test take file names, so
// every input is written to a file in a folder of the process's own first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vfuzz {

// Once per process: a private folder (also HOME, so nothing reaches the
// user's folders) and the debug log's printing sent to /dev/null.
void Setup();

// The folder of this process, without a trailing slash.
const std::string& Folder();

// Writes the bytes to Folder()/name and returns the full path.
std::string WriteInput(const uint8_t* data, size_t size, const char* name);

// Writes the bytes to a path of the caller's (aborts when it cannot).
void WriteFile(const std::string& path, const void* data, size_t size);

// The files' encryption, set up once with the fuzzing key (after Setup).
void InitEncryption();

// The plain bytes as one encrypted block of the game's files (its counter
// block, then the enciphered bytes).
std::string EncryptedBlock(const void* plain, size_t size);

// The plain bytes cut into blocks of the sizes given (the last block takes
// what is left, zero-filled to its size), each encrypted and appended.
std::string EncryptedBlocks(const uint8_t* data, size_t size, size_t first, size_t each, size_t max_blocks);

}  // namespace vfuzz

// The entry point every target defines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
