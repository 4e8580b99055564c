// vellamy_assets OUT [STEP...]: runs every registered generator step but those
// made on request (or the named ones) into the Resources folder OUT.
#include "tools/AssetRegistry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace assets {

// The list is built on the first call, so Registration objects in other source files can add to it
// during static initialisation, whichever file is initialised first.
std::vector<NamedStep>& Steps() {
    static std::vector<NamedStep> steps;
    return steps;
}

Registration::Registration(const char* name, Step step, bool on_request) {
    Steps().push_back({name, std::move(step), on_request});
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code.
    std::filesystem::create_directories(path, ec);
    return !ec;
}

// Writes to path.tmp beside the target and renames it over the target at the end, so a failed
// write leaves the old file untouched.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    std::filesystem::path p(path);
    if (p.has_parent_path() && !MakeFolders(p.parent_path().string())) return false;
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Pushes buffered bytes out now, so that the check below sees their write errors too.
        f.flush();
        if (!f) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

bool WriteFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace assets

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vellamy_assets OUT [STEP...]\n");
        return 2;
    }
    std::string out = argv[1];
    std::set<std::string> only(argv + 2, argv + argc);
    if (!assets::MakeFolders(out)) {
        std::fprintf(stderr, "vellamy_assets: cannot create %s\n", out.c_str());
        return 1;
    }
    int failed = 0;
    for (const auto& s : assets::Steps()) {
        // Without names the on-request steps are skipped; with names, every step not named is. A
        // failed step is counted and the rest still run.
        if (only.empty() ? s.on_request : !only.count(s.name)) continue;
        if (!s.step(out)) {
            std::fprintf(stderr, "vellamy_assets: step '%s' failed\n", s.name.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
