// The window-corner grip ("WinCorner.tga"): light diagonal ridges in
// the bottom-right triangle of a 16 x 16 picture, transparent elsewhere.
#include <cstdio>
#include <vector>

#include "tools/AssetRegistry.h"

namespace {

const int kCornerAssetsSize = 16;

bool WriteCorner(const std::string& out) {
    std::vector<unsigned char> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      kCornerAssetsSize, 0, kCornerAssetsSize, 0, 32, 8};  // uncompressed, 8 alpha bits, bottom row first
    for (int row = kCornerAssetsSize - 1; row >= 0; --row) {
        for (int x = 0; x < kCornerAssetsSize; ++x) {
            const int d = x + row;  // diagonals from the bottom-right corner
            const bool ridge = d >= kCornerAssetsSize - 1 && (d - (kCornerAssetsSize - 1)) % 4 < 2;
            const unsigned char shade = ridge ? static_cast<unsigned char>(150 + 5 * (d - kCornerAssetsSize + 1)) : 0;
            tga.push_back(shade);                             // B
            tga.push_back(shade);                             // G
            tga.push_back(shade);                             // R
            tga.push_back(ridge ? 230 : 0);                   // A
        }
    }
    if (!assets::WriteFileAtomic(out + "/WinCorner.tga", tga)) {
        fprintf(stderr, "corner: cannot write WinCorner.tga\n");
        return false;
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("window corner", WriteCorner);
