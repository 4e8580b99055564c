// The end-of-game backdrop "Win.jpg": soft light clouds with faint suit
// symbols, 256 x 256 and seamless when tiled (the show draws it three times
// across each quarter of the screen and lets it drift). It is light and
// nearly neutral: the show's pulsing vertex colours give it its colour.
#include <cmath>
#include <string>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"
#include "tools/Noise.h"

namespace {

const int kSide = 256;
const int kWinAssetsJpegQuality = 90;

float WinAssetsClamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

bool WriteWin(const std::string& out) {
    deckart::Canvas c(kSide, kSide);
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++) {
            const float u = ((float)x + 0.5f) / kSide, v = ((float)y + 0.5f) / kSide;
            const float cloud = noise::Fbm(u, v, 4, 4, 41);
            const float swirl = 0.5f + 0.5f * std::sin((u + v) * 6.2831853f * 2.0f + 4.0f * cloud);
            const float g = WinAssetsClamp01(0.62f + 0.3f * (cloud - 0.5f) + 0.12f * swirl);
            c.Set(x, y, deckart::Colour{g, g * 0.97f, g * 0.92f, 1.0f});
        }
    // One symbol of each suit in each quarter of the tile, well inside it so
    // that none crosses an edge.
    for (int q = 0; q < 4; q++) {
        const float qx = (float)(q % 2) * 128.0f, qy = (float)(q / 2) * 128.0f;
        const int suit = (q * 3 + 1) % 4;
        c.Paint(deckart::Suit(suit, qx + 40.0f, qy + 40.0f, 48.0f, 48.0f), deckart::Colour{1.0f, 1.0f, 0.95f, 0.35f});
    }
    return deckart::WriteJpeg(out + "/Win.jpg", c, kWinAssetsJpegQuality);
}

}  // namespace

VELLAMY_ASSET_STEP("win backdrop", WriteWin);
