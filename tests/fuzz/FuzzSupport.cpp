#include "FuzzSupport.h"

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
    if (!g_folder.empty()) return;
    char tmpl[] = "/tmp/vellamy-fuzz-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) abort();
    g_folder = made;
    atexit(RemoveFolder);
    setenv("HOME", g_folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (g_folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_folder + "/config").c_str(), 1);
    // The log prints every line; the fuzzer's own report goes to stderr.
    if (!getenv("VELLAMY_FUZZ_VERBOSE")) {
        if (!freopen("/dev/null", "w", stdout)) abort();
    }
}

const std::string& Folder() {
    Setup();
    return g_folder;
}

std::string WriteInput(const uint8_t* data, size_t size, const char* name) {
    std::string path = Folder() + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
    return path;
}

}  // namespace vfuzz
