// The battery indicator ("Battery.tga"): a 256 x 256 atlas with alpha. The
// horizontal battery lies in the band v 0.51 .. 0.74: its filled body from
// u 0 to 0.25, its empty body from u 0.244 to 0.46 (the left end up to
// u 0.278 carries the body's left edge) and its tip from u 0.46 to 0.5. The
// vertical battery lies in u 0.005 .. 0.245: its tip from v 0 to 0.04, its
// empty body from v 0.04 to 0.244 and its filled body from v 0.31 to 0.5.
#include <cstdio>
#include <vector>

#include "tools/AssetRegistry.h"

namespace {

const int kBatteryAssetsSize = 256;

struct Rgba {
    unsigned char r, g, b, a;
};
const Rgba kClear = {0, 0, 0, 0};
const Rgba kBatteryAssetsEdge = {225, 225, 215, 255};
const Rgba kEmpty = {40, 40, 40, 150};

// A green that brightens towards the middle of the body's depth.
Rgba Charge(int across, int depth) {
    const int d = across * 2 - depth;
    const int shade = 255 - (d < 0 ? -d : d) * 90 / (depth > 0 ? depth : 1);
    return {static_cast<unsigned char>(60 * shade / 255), static_cast<unsigned char>(shade),
            static_cast<unsigned char>(70 * shade / 255), 255};
}

class Atlas {
public:
    Atlas() : pixels_(kBatteryAssetsSize * kBatteryAssetsSize, kClear) {}
    void Set(int x, int y, Rgba c) { pixels_[static_cast<size_t>(y * kBatteryAssetsSize + x)] = c; }
    void Fill(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
    // Uncompressed 32-bit TGA with 8 alpha bits, bottom row first.
    std::vector<unsigned char> Tga() const {
        std::vector<unsigned char> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 32, 8};
        for (int y = kBatteryAssetsSize - 1; y >= 0; --y) {
            for (int x = 0; x < kBatteryAssetsSize; ++x) {
                const Rgba& p = pixels_[static_cast<size_t>(y * kBatteryAssetsSize + x)];
                out.insert(out.end(), {p.b, p.g, p.r, p.a});
            }
        }
        return out;
    }

private:
    std::vector<Rgba> pixels_;
};

const int kEdgeWidth = 4;

void DrawHorizontal(Atlas* a) {
    const int top = 131, bottom = 189;  // v 0.51 .. 0.74
    // Filled body with the battery's left edge.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 64; ++x) a->Set(x, y, Charge(y - top, bottom - top - 1));
    a->Fill(0, top, kEdgeWidth, bottom, kBatteryAssetsEdge);
    // Empty body: its own left edge (seen only when nothing is charged) and
    // the right edge next to the tip.
    a->Fill(62, top, 118, bottom, kEmpty);
    a->Fill(62, top, 62 + kEdgeWidth, bottom, kBatteryAssetsEdge);
    a->Fill(114, top, 118, bottom, kBatteryAssetsEdge);
    // Top and bottom edges of both bodies.
    a->Fill(0, top, 118, top + kEdgeWidth, kBatteryAssetsEdge);
    a->Fill(0, bottom - kEdgeWidth, 118, bottom, kBatteryAssetsEdge);
    // The tip: a nub in the middle of the band.
    a->Fill(118, 146, 128, 174, kBatteryAssetsEdge);
}

void DrawVertical(Atlas* a) {
    const int left = 1, right = 63;  // u 0.005 .. 0.245
    a->Fill(20, 0, 44, 11, kBatteryAssetsEdge);                   // tip, v 0 .. 0.04
    a->Fill(left, 11, right, 63, kEmpty);            // empty body, v 0.04 .. 0.244
    a->Fill(left, 11, right, 11 + kEdgeWidth, kBatteryAssetsEdge);
    for (int y = 79; y < 128; ++y)                   // filled body, v 0.31 .. 0.5
        for (int x = left; x < right; ++x) a->Set(x, y, Charge(x - left, right - left - 1));
    a->Fill(left, 124, right, 128, kBatteryAssetsEdge);
    for (int y0 : {11, 79}) {
        const int y1 = y0 == 11 ? 63 : 128;
        a->Fill(left, y0, left + kEdgeWidth, y1, kBatteryAssetsEdge);
        a->Fill(right - kEdgeWidth, y0, right, y1, kBatteryAssetsEdge);
    }
}

bool WriteBattery(const std::string& out) {
    Atlas atlas;
    DrawHorizontal(&atlas);
    DrawVertical(&atlas);
    if (!assets::WriteFileAtomic(out + "/Battery.tga", atlas.Tga())) {
        fprintf(stderr, "battery: cannot write Battery.tga\n");
        return false;
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("battery", WriteBattery);
