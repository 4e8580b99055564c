// Fonts: the system's DejaVu faces copied under the names the program loads.
#include "tools/AssetRegistry.h"

#include <cstdio>
#include <filesystem>

namespace {

struct FontCopy {
    const char* source;  // file in the system's DejaVu folder
    const char* target;  // name in Resources
};

const FontCopy kFonts[] = {
    {"DejaVuSans-Bold.ttf", "engeexbo-fw-nums.ttf"},
    {"DejaVuSans.ttf", "MWinDefaultFont.ttf"},
};

bool CopyFonts(const std::string& out) {
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu"};
    for (const auto& f : kFonts) {
        bool done = false;
        for (const char* d : dirs) {
            std::filesystem::path src = std::filesystem::path(d) / f.source;
            std::error_code ec;
            if (!std::filesystem::exists(src, ec)) continue;
            std::filesystem::copy_file(src, std::filesystem::path(out) / f.target,
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) {
                std::fprintf(stderr, "fonts: cannot copy %s: %s\n", src.c_str(), ec.message().c_str());
                return false;
            }
            done = true;
            break;
        }
        if (!done) {
            std::fprintf(stderr, "fonts: %s not found (package fonts-dejavu-core)\n", f.source);
            return false;
        }
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("fonts", CopyFonts);
