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

}  // namespace vfuzz

// The entry point every target defines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
