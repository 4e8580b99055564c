/*
 * Gives the fuzz targets a private temporary folder, and turns input bytes into files or encrypted
 * blocks. Setup makes the folder once and points the home and XDG variables, the working directory
 * and the log into it or to /dev/null. Folder and InitEncryption run Setup themselves, and
 * WriteInput gets there through Folder, but WriteFile takes its path as given. The folder is
 * removed at normal exit.
 */
#include "FuzzSupport.h"

#include "Engine/EngDebug.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngString.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace vfuzz {

namespace {

std::string g_folder;

void RemoveFolder() {
    std::error_code ec;
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ec);
}

}  // namespace

void Setup() {
    // A non-empty g_folder marks the setup as done, so later calls return at once.
    if (!g_folder.empty()) return;
    // In memory where the system has it: every input becomes a file.
    std::string tmpl = access("/dev/shm", W_OK) == 0 ? "/dev/shm/vellamy-fuzz-XXXXXX" : "/tmp/vellamy-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, hence the writable string.
    const char* made = mkdtemp(&tmpl[0]);
    if (!made) abort();
    g_folder = made;
    atexit(RemoveFolder);
    setenv("HOME", g_folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (g_folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_folder + "/config").c_str(), 1);
    // The log file takes every line: appended to /dev/null (never opened
    // with the first-open delete), and relative paths land in the folder.
    DebugAppendToExistingLogFile();
    DebugSetLogFilename("/dev/null", 0);
    if (chdir(g_folder.c_str()) != 0) abort();
    // The log prints every line; the fuzzer's own report goes to stderr.
    if (!getenv("VELLAMY_FUZZ_VERBOSE")) {
        if (!freopen("/dev/null", "w", stdout)) abort();
    }
}

const std::string& Folder() {
    Setup();
    return g_folder;
}

void WriteFile(const std::string& path, const void* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
}

std::string WriteInput(const uint8_t* data, size_t size, const char* name) {
    std::string path = Folder() + "/" + name;
    WriteFile(path, data, size);
    return path;
}

void InitEncryption() {
    Setup();
    static const char ready = EngEncryptionInit("fuzzing key");
    (void)ready;
}

std::string EncryptedBlock(const void* plain, size_t size) {
    InitEncryption();
    void* blob = EngEncryptionEncrypt(plain, (unsigned)size);
    if (!blob) abort();
    // The encrypted block is longer than its plain text by the counter, so copying only size bytes
    // would cut off its end.
    std::string bytes(static_cast<const char*>(blob), size + ENG_ENCRYPTION_COUNTER_SIZE);
    EngFree(blob, 1, nullptr);
    return bytes;
}

std::string EncryptedBlocks(const uint8_t* data, size_t size, size_t first, size_t each, size_t max_blocks) {
    std::string out;
    std::string block;
    size_t at = 0;
    // The n == 0 test gives one zero-filled block even for empty input. With first 10, each 4 and
    // 15 input bytes, the blocks take 10, 4 and 1 bytes, and the last is padded with three zeros.
    for (size_t n = 0; n < max_blocks && (n == 0 || at < size); n++) {
        const size_t want = n == 0 ? first : each;
        block.assign(want, '\0');
        const size_t take = at < size ? std::min(want, size - at) : 0;
        if (take) block.replace(0, take, reinterpret_cast<const char*>(data + at), take);
        at += take;
        out += EncryptedBlock(block.data(), block.size());
    }
    return out;
}

}  // namespace vfuzz
