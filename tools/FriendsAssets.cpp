// The Friends screen's picture ("Facebook.png", 128 x 128): its top-left
// quarter is the logo the screen shows, a neutral badge of two linked
// figures on a blue disc in an opaque darker blue square; the rest of the
// picture is transparent.
#include <cmath>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/PngWriter.h"

namespace {

const int kFriendsAssetsSize = 128;
const int kLogo = kFriendsAssetsSize / 2;

bool Inside(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

void Pixel(std::vector<unsigned char>& rgba, int x, int y, unsigned char r, unsigned char g, unsigned char b,
           unsigned char a) {
    unsigned char* p = &rgba[(size_t)(y * kFriendsAssetsSize + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

bool WriteFriends(const std::string& out) {
    std::vector<unsigned char> rgba((size_t)kFriendsAssetsSize * kFriendsAssetsSize * 4, 0);
    const float c = kLogo / 2.0f;
    for (int y = 0; y < kLogo; y++) {
        for (int x = 0; x < kLogo; x++) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            // The control behind the logo is black: the square is filled to
            // its corners so none of that shows.
            if (!Inside(fx, fy, c, c, c - 1)) {
                Pixel(rgba, x, y, 36, 64, 118, 255);
                continue;
            }
            // Two figures side by side: heads and shoulders in white.
            const bool figure = Inside(fx, fy, c - 9, c - 7, 6) || Inside(fx, fy, c + 9, c - 7, 6) ||
                                (fy > c + 1 && (Inside(fx, fy, c - 9, c + 14, 12) || Inside(fx, fy, c + 9, c + 14, 12)));
            if (figure)
                Pixel(rgba, x, y, 245, 245, 245, 255);
            else
                Pixel(rgba, x, y, 52, 92, 160, 255);
        }
    }
    return assets::WritePng(out + "/Facebook.png", kFriendsAssetsSize, kFriendsAssetsSize, rgba);
}

}  // namespace

VELLAMY_ASSET_STEP("friends picture", WriteFriends);
