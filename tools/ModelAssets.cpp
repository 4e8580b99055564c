// Particle sprites: soft round glows, white with the shape in alpha, so that
// the particles' own colours tint them ("NormalEffect.png", the foundation
// bursts). Models are written with the text X-file writer (XFileWriter.h).
#include <cmath>
#include <string>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/PngWriter.h"

namespace {

// A glow of the given size: full at the centre, fading to nothing at the
// rim, with a brighter core.
std::vector<unsigned char> Glow(int size) {
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    const float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (size / 2.0f);
            float a = r >= 1 ? 0 : (1 - r) * (1 - r);
            float core = r >= 0.25f ? 0 : 1 - r / 0.25f;
            a = std::fmin(1.0f, a + 0.5f * core);
            unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    }
    return rgba;
}

bool WriteSprites(const std::string& out) {
    const int size = 64;
    return assets::WritePng(out + "/NormalEffect.png", size, size, Glow(size));
}

}  // namespace

VELLAMY_ASSET_STEP("particle sprites", WriteSprites);
