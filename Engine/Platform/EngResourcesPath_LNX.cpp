// Where the program's resources lie on Linux: the Resources folder beside the
// executable, or where the installation put it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

namespace {

bool StorePath(const std::string& path, char* out, size_t size) {
    if (path.size() >= size) return false;
    snprintf(out, size, "%s", path.c_str());
    return true;
}

}  // namespace

// Where the installed Resources lie from the installed program's folder:
// the build says (its data folder may be share/games, its program folder
// games); share/vellamy/Resources beside bin by default.
#ifndef VELLAMY_RESOURCES_FROM_BIN
#define VELLAMY_RESOURCES_FROM_BIN "../share/vellamy/Resources"
#endif

// <folder of the executable>/Resources, else the installed Resources.
char EngProgram::GetResourcesPath_LNX() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read the program's location");
        return 0;
    }
    const fs::path folder = exe.parent_path();
    for (const fs::path& candidate : {folder / "Resources", folder / VELLAMY_RESOURCES_FROM_BIN}) {
        if (fs::is_directory(candidate, ec)) {
            if (StorePath(fs::weakly_canonical(candidate, ec).string(), resources_path, sizeof(resources_path)))
                return 1;
            DebugErrorAlt(__PRETTY_FUNCTION__, "Resources path too long");
            return 0;
        }
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "No Resources folder beside <%s>", folder.c_str());
    return 0;
}
