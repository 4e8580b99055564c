// Fonts: the system's DejaVu faces copied under the names the program loads.
#include <cstdio>
#include <filesystem>

#include "tools/AssetRegistry.h"
#include "tools/FontText.h"

namespace {

// Resolves each listed name to an installed system face and copies it into the output folder under
// that name, returning false at the first failure.
const char* const kProgramFonts[] = {"engeexbo-fw-nums.ttf", "MWinDefaultFont.ttf"};

// A name absent from FontText's table fails like an uninstalled face: both give an empty source.
bool CopyFonts(const std::string& out) {
    for (const char* name : kProgramFonts) {
        const std::string src = fonttext::FaceSource(name);
        if (src.empty()) {
            std::fprintf(stderr, "fonts: the face for %s not found (package fonts-dejavu-core)\n", name);
            return false;
        }
        std::error_code ec;
        // Without overwrite_existing, a copy left by an earlier run would make this an error.
        std::filesystem::copy_file(src, std::filesystem::path(out) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "fonts: cannot copy %s: %s\n", src.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("fonts", CopyFonts);
