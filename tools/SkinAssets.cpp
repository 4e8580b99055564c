// The toolkit's generic skin ("MWinDefaultSkin.png"): one 512 x 512 atlas
// holding a picture for each region the standard elements cut out of it:
// title bar, window back, push button, choice field, scrollbar track and
// thumb, arrows, check boxes and the hide button. Regions are given as
// fractions of the atlas, as the elements name them.
#include <cstdio>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"

namespace {

using deckart::Canvas;
using deckart::Colour;
using deckart::RoundRect;

const int kSkinAssetsSize = 512;

struct Region {
    float l, t, r, b;  // fractions of the atlas
    float X0() const { return l * kSkinAssetsSize; }
    float Y0() const { return t * kSkinAssetsSize; }
    float X1() const { return r * kSkinAssetsSize; }
    float Y1() const { return b * kSkinAssetsSize; }
};

Colour SkinAssetsMix(Colour a, Colour b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// A framed panel: rim colour, then the face shaded from top to bottom.
void SkinAssetsPanel(Canvas& c, Region reg, float inset, float radius, float rim, Colour edge, Colour top, Colour bottom) {
    const float x0 = reg.X0() + inset, y0 = reg.Y0() + inset, x1 = reg.X1() - inset, y1 = reg.Y1() - inset;
    c.Paint(RoundRect(x0, y0, x1, y1, radius), edge);
    c.PaintFn(RoundRect(x0 + rim, y0 + rim, x1 - rim, y1 - rim, radius > rim ? radius - rim : 0),
              [=](float, float y) { return SkinAssetsMix(top, bottom, (y - y0) / (y1 - y0)); });
}

void SkinAssetsTriangle(Canvas& c, Region reg, int direction, Colour colour) {
    const float x0 = reg.X0() + 10, y0 = reg.Y0() + 10, x1 = reg.X1() - 10, y1 = reg.Y1() - 10;
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    std::vector<float> pts;
    switch (direction) {
        case 0: pts = {x1, y0, x1, y1, x0, my}; break;  // left
        case 1: pts = {x0, y0, x0, y1, x1, my}; break;  // right
        case 2: pts = {x0, y1, x1, y1, mx, y0}; break;  // up
        default: pts = {x0, y0, x1, y0, mx, y1}; break; // down
    }
    c.Paint(deckart::Polygon(pts), colour);
}

bool WriteSkin(const std::string& out) {
    Canvas c(kSkinAssetsSize, kSkinAssetsSize);
    const Colour dark = {0.18f, 0.2f, 0.26f, 1};
    // Title bar and window back (the text field and the plain elements share
    // the title's region).
    SkinAssetsPanel(c, {0.0f, 0.0f, 0.5f, 0.125f}, 1, 10, 3, dark, {0.36f, 0.5f, 0.78f, 1}, {0.2f, 0.32f, 0.58f, 1});
    SkinAssetsPanel(c, {0.0f, 0.125f, 0.5f, 0.5f}, 1, 12, 4, dark, {0.93f, 0.9f, 0.82f, 1}, {0.86f, 0.82f, 0.72f, 1});
    // Push button.
    SkinAssetsPanel(c, {0.5f, 0.0f, 1.0f, 0.12f}, 2, 14, 3, {0.1f, 0.22f, 0.3f, 1}, {0.42f, 0.72f, 0.86f, 1},
          {0.16f, 0.44f, 0.6f, 1});
    // Choice field and the open list's parts.
    SkinAssetsPanel(c, {0.5f, 0.12f, 1.0f, 0.25f}, 2, 8, 2, dark, {1, 1, 1, 1}, {0.9f, 0.92f, 0.95f, 1});
    // Scrollbar track and list panel, thumbs.
    SkinAssetsPanel(c, {0.0f, 0.5f, 0.25f, 0.625f}, 2, 8, 2, dark, {0.62f, 0.64f, 0.68f, 1}, {0.74f, 0.76f, 0.8f, 1});
    SkinAssetsPanel(c, {0.0f, 0.625f, 0.25f, 0.75f}, 3, 10, 2, dark, {0.8f, 0.84f, 0.9f, 1}, {0.5f, 0.56f, 0.66f, 1});
    // Arrows.
    SkinAssetsTriangle(c, {0.26f, 0.5f, 0.37f, 0.62f}, 0, dark);
    SkinAssetsTriangle(c, {0.38f, 0.5f, 0.49f, 0.62f}, 1, dark);
    SkinAssetsTriangle(c, {0.505f, 0.51f, 0.62f, 0.62f}, 2, dark);
    SkinAssetsTriangle(c, {0.507f, 0.627f, 0.62f, 0.736f}, 3, dark);
    // Check boxes: empty, then ticked.
    SkinAssetsPanel(c, {0.251f, 0.627f, 0.374f, 0.746f}, 6, 6, 4, dark, {1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1});
    SkinAssetsPanel(c, {0.376f, 0.627f, 0.499f, 0.746f}, 6, 6, 4, dark, {1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1});
    const float bx = 0.376f * kSkinAssetsSize, by = 0.627f * kSkinAssetsSize;
    c.Paint(deckart::Stroke({bx + 16, by + 32, bx + 27, by + 44, bx + 48, by + 18}, 4), {0.1f, 0.5f, 0.15f, 1});
    // Hide button: a small rounded button with a cross.
    SkinAssetsPanel(c, {0.004f, 0.767f, 0.251f, 0.981f}, 4, 14, 3, {0.35f, 0.08f, 0.06f, 1}, {0.92f, 0.46f, 0.38f, 1},
          {0.7f, 0.22f, 0.16f, 1});
    const float hx = (0.004f + 0.251f) / 2 * kSkinAssetsSize, hy = (0.767f + 0.981f) / 2 * kSkinAssetsSize;
    c.Paint(deckart::Union({deckart::Stroke({hx - 16, hy - 16, hx + 16, hy + 16}, 4),
                            deckart::Stroke({hx - 16, hy + 16, hx + 16, hy - 16}, 4)}),
            {1, 1, 1, 1});
    if (!deckart::WritePngCanvas(out + "/MWinDefaultSkin.png", c)) {
        std::fprintf(stderr, "skin: cannot write MWinDefaultSkin.png\n");
        return false;
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("toolkit skin", WriteSkin);
