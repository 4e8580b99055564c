// The toolkit's generic skin atlas ("MWinStandardButtons.png", 512 x 512):
// a picture for each region the toolkit's standard elements cut from it
// (window title and back, push button, choice and open list, scrollbar back
// and thumb, check boxes, the four arrows and the hide button), in the
// layout the toolkit's default-skin table gives.
#include <cstdio>
#include <string>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"

namespace {

using deckart::Canvas;
using deckart::Colour;

const int kSize = 512;

// A region given as parts of the atlas.
struct Region {
    float l, t, r, b;
};

float X(float u) { return u * kSize; }

// A rounded panel with a light rim, shaded from top to bottom.
void Panel(Canvas& c, Region g, Colour top, Colour bottom, Colour rim, float radius) {
    const float x0 = X(g.l) + 1, y0 = X(g.t) + 1, x1 = X(g.r) - 1, y1 = X(g.b) - 1;
    c.Paint(deckart::RoundRect(x0, y0, x1, y1, radius), rim);
    c.PaintFn(deckart::RoundRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, radius - 2 > 1 ? radius - 2 : 1),
              [=](float, float y) {
                  const float t = (y - y0) / (y1 - y0);
                  return Colour{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                                top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
              });
}

// A triangle pointing in a direction (0 left, 1 right, 2 up, 3 down) in the region.
void Arrow(Canvas& c, Region g, int direction) {
    Panel(c, g, {0.35f, 0.42f, 0.55f, 1}, {0.2f, 0.25f, 0.35f, 1}, {0.75f, 0.8f, 0.9f, 1}, 6);
    const float x0 = X(g.l) + 14, y0 = X(g.t) + 14, x1 = X(g.r) - 14, y1 = X(g.b) - 14;
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    std::vector<float> xy;
    switch (direction) {
    case 0: xy = {x1, y0, x0, my, x1, y1}; break;
    case 1: xy = {x0, y0, x1, my, x0, y1}; break;
    case 2: xy = {x0, y1, mx, y0, x1, y1}; break;
    default: xy = {x0, y0, mx, y1, x1, y0}; break;
    }
    c.Paint(deckart::Polygon(xy), {0.95f, 0.95f, 1.0f, 1});
}

bool WriteSkin(const std::string& out) {
    Canvas c(kSize, kSize);
    const Colour rim = {0.7f, 0.75f, 0.85f, 0.9f};
    Panel(c, {0.0f, 0.0f, 0.5f, 0.125f}, {0.25f, 0.35f, 0.6f, 0.95f}, {0.12f, 0.18f, 0.35f, 0.95f}, rim, 10);
    Panel(c, {0.0f, 0.126f, 0.5f, 0.5f}, {0.08f, 0.1f, 0.16f, 0.85f}, {0.04f, 0.05f, 0.09f, 0.85f}, rim, 12);
    Panel(c, {0.5f, 0.003f, 1.0f, 0.12f}, {0.45f, 0.52f, 0.68f, 1}, {0.22f, 0.27f, 0.4f, 1}, rim, 10);
    Panel(c, {0.5f, 0.122f, 1.0f, 0.252f}, {0.85f, 0.87f, 0.9f, 1}, {0.7f, 0.72f, 0.78f, 1}, {0.3f, 0.3f, 0.35f, 1}, 6);
    Panel(c, {0.0f, 0.502f, 0.25f, 0.625f}, {0.1f, 0.12f, 0.18f, 0.9f}, {0.15f, 0.17f, 0.24f, 0.9f}, rim, 6);
    Panel(c, {0.0f, 0.627f, 0.25f, 0.75f}, {0.6f, 0.65f, 0.78f, 1}, {0.38f, 0.43f, 0.55f, 1}, rim, 8);
    const Region unchecked = {0.251f, 0.627f, 0.374f, 0.746f}, checked = {0.376f, 0.627f, 0.499f, 0.746f};
    Panel(c, unchecked, {0.9f, 0.9f, 0.92f, 1}, {0.75f, 0.76f, 0.8f, 1}, {0.3f, 0.3f, 0.35f, 1}, 6);
    Panel(c, checked, {0.9f, 0.9f, 0.92f, 1}, {0.75f, 0.76f, 0.8f, 1}, {0.3f, 0.3f, 0.35f, 1}, 6);
    const float cx = X(checked.l), cy = X(checked.t), cw = X(checked.r) - cx;
    c.Paint(deckart::Stroke({cx + cw * 0.22f, cy + cw * 0.52f, cx + cw * 0.42f, cy + cw * 0.72f, cx + cw * 0.8f,
                             cy + cw * 0.26f},
                            cw * 0.07f),
            {0.1f, 0.45f, 0.15f, 1});
    Arrow(c, {0.2604f, 0.5066f, 0.3682f, 0.6185f}, 0);
    Arrow(c, {0.3797f, 0.508f, 0.4867f, 0.6173f}, 1);
    Arrow(c, {0.5053f, 0.5106f, 0.6179f, 0.6218f}, 2);
    Arrow(c, {0.5075f, 0.6274f, 0.6188f, 0.7363f}, 3);
    const Region hide = {0.004f, 0.7667f, 0.2509f, 0.981f};
    Panel(c, hide, {0.7f, 0.3f, 0.3f, 1}, {0.45f, 0.15f, 0.15f, 1}, rim, 10);
    const float hx = X(hide.l) + 40, hy = X(hide.t) + 30, hw = X(hide.r) - X(hide.l) - 80, hh = X(hide.b) - X(hide.t) - 60;
    c.Paint(deckart::Union({deckart::Stroke({hx, hy, hx + hw, hy + hh}, 5), deckart::Stroke({hx + hw, hy, hx, hy + hh}, 5)}),
            {1, 1, 1, 1});
    if (!deckart::WritePngCanvas(out + "/MWinStandardButtons.png", c)) {
        fprintf(stderr, "skin: cannot write MWinStandardButtons.png\n");
        return false;
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("toolkit skin", WriteSkin);
