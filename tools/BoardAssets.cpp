// The boards' pictures: the standard table and background textures (JPEG,
// 512 x 512), the table outlines "BoardShape1.png" to "BoardShape12.png" and
// the score panel's background "ScoreBg.jpg".
//
// The plain textures are grey around 128: the board's gradient colours them,
// mid grey taking the colour exactly. The velvets and the wood-framed velvets
// carry their own colours for boards that use no gradient. A shape keeps the
// table where it is white and opaque, cuts it where transparent and darkens
// it where grey (rims and bevels).
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"
#include "tools/Noise.h"

using namespace deckart;

namespace {

const int kTextureSide = 512;
const int kShapeSide = 512;
const int kBoardAssetsJpegQuality = 90;

using noise::Fbm;
using noise::Hash;
using noise::Smooth;

float BoardAssetsClamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
Colour Grey(float g) { return {BoardAssetsClamp01(g), BoardAssetsClamp01(g), BoardAssetsClamp01(g), 1.0f}; }
Colour Scale(Colour c, float k) { return {BoardAssetsClamp01(c.r * k), BoardAssetsClamp01(c.g * k), BoardAssetsClamp01(c.b * k), 1.0f}; }
Colour BoardAssetsMix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

using Painter = std::function<Colour(float u, float v)>;

bool WriteTexture(const std::string& out, const std::string& base, const Painter& paint) {
    Canvas c(kTextureSide, kTextureSide);
    for (int y = 0; y < kTextureSide; y++)
        for (int x = 0; x < kTextureSide; x++)
            c.Set(x, y, paint(((float)x + 0.5f) / kTextureSide, ((float)y + 0.5f) / kTextureSide));
    return WriteJpeg(out + "/" + base + ".jpg", c, kBoardAssetsJpegQuality);
}

// ---- the grey textures ----

Colour Plain(float u, float v) { return Grey(0.502f + 0.012f * (Fbm(u, v, 8, 3, 1) - 0.5f)); }

Colour Blinds(float u, float v) {
    const float slat = std::fmod(v * 24.0f, 1.0f);
    const float shade = 0.56f - 0.10f * slat - (slat > 0.92f ? 0.12f : 0.0f);
    return Grey(shade + 0.03f * (Fbm(u, v, 16, 3, 2) - 0.5f));
}

Colour Cement(float u, float v) {
    const float grain = Fbm(u, v, 16, 5, 3), speck = Hash((int)(u * 512), (int)(v * 512), 4);
    return Grey(0.50f + 0.22f * (grain - 0.5f) + (speck > 0.97f ? -0.08f : 0.0f));
}

Colour Checkered(float u, float v) {
    const bool dark = (((int)(u * 8.0f)) + ((int)(v * 8.0f))) & 1;
    return Grey((dark ? 0.43f : 0.57f) + 0.02f * (Fbm(u, v, 8, 3, 5) - 0.5f));
}

Colour Glass(float u, float v) {
    const float streak = std::sin((u + v) * 9.0f + 2.5f * Fbm(u, v, 4, 3, 6));
    return Grey(0.50f + 0.07f * streak + 0.04f * (Fbm(u, v, 8, 2, 7) - 0.5f));
}

Colour Grid(float u, float v) {
    const float fu = std::fmod(u * 16.0f, 1.0f), fv = std::fmod(v * 16.0f, 1.0f);
    const bool line = fu < 0.06f || fv < 0.06f;
    return Grey((line ? 0.62f : 0.49f) + 0.02f * (Fbm(u, v, 8, 2, 8) - 0.5f));
}

// Leather: cells of a jittered grid, darker at their seams.
float CellEdge(float u, float v, int cells, int seed) {
    const float x = u * cells, y = v * cells;
    const int xi = (int)x, yi = (int)y;
    float best = 9.0f, second = 9.0f;
    for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) {
            const int cx = ((xi + i) % cells + cells) % cells, cy = ((yi + j) % cells + cells) % cells;
            const float px = (float)(xi + i) + Hash(cx, cy, seed), py = (float)(yi + j) + Hash(cx, cy, seed + 1);
            const float d = std::hypot(px - x, py - y);
            if (d < best) {
                second = best;
                best = d;
            } else if (d < second) {
                second = d;
            }
        }
    return second - best;  // 0 on a seam
}

Colour Leather(float u, float v) {
    const float seam = BoardAssetsClamp01(CellEdge(u, v, 24, 9) * 4.0f);
    return Grey(0.40f + 0.14f * seam + 0.06f * (Fbm(u, v, 32, 3, 10) - 0.5f));
}

Colour Paper(float u, float v) {
    const float fibre = Fbm(u * 0.25f, v * 4.0f, 32, 3, 11);
    return Grey(0.55f + 0.05f * (fibre - 0.5f) + 0.04f * (Fbm(u, v, 64, 2, 12) - 0.5f));
}

Colour SmoothGrey(float u, float v) { return Grey(0.50f + 0.06f * (Fbm(u, v, 3, 3, 13) - 0.5f)); }

// Wood: rings bent by noise, in warm browns.
Colour WoodAt(float u, float v, int seed) {
    const float warp = Fbm(u, v, 4, 4, seed);
    const float rings = std::fmod((u * 1.5f + warp * 2.0f) * 12.0f, 1.0f);
    const float grain = Fbm(u * 0.3f, v * 6.0f, 16, 3, seed + 5);
    const Colour light = {0.62f, 0.42f, 0.24f, 1}, dark = {0.38f, 0.22f, 0.11f, 1};
    return Scale(BoardAssetsMix(light, dark, Smooth(rings) * 0.7f + grain * 0.3f), 0.95f + 0.1f * grain);
}

Colour Wood(float u, float v) { return WoodAt(v, u, 14); }

// Velvet: a soft pile with a sheen towards the middle.
const Colour kVelvets[4] = {{0.10f, 0.42f, 0.22f, 1}, {0.06f, 0.30f, 0.30f, 1}, {0.46f, 0.08f, 0.12f, 1},
                            {0.10f, 0.18f, 0.42f, 1}};

Colour VelvetAt(int n, float u, float v) {
    const float pile = Fbm(u, v, 24, 4, 20 + n);
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    return Scale(kVelvets[n], 0.78f + 0.28f * pile + 0.25f * (0.7f - d));
}

// A velvet cloth in a wooden frame with a dark groove between them.
Colour VelvetWood(int n, float u, float v) {
    const float frame = 0.075f, groove = 0.012f;
    const float edge = std::fmin(std::fmin(u, 1.0f - u), std::fmin(v, 1.0f - v));
    if (edge < frame) {
        const bool along_u = std::fmin(v, 1.0f - v) < std::fmin(u, 1.0f - u);
        const Colour w = along_u ? WoodAt(u, v * 3.0f, 30 + n) : WoodAt(v, u * 3.0f, 30 + n);
        return Scale(w, 0.8f + 2.5f * edge);  // lighter towards the cloth: a rounded rail
    }
    if (edge < frame + groove) return Scale(VelvetAt(n, u, v), 0.35f);
    return VelvetAt(n, u, v);
}

// Discobol: a disc of rings and spokes on a dark field.
Colour Discobol(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f, r = std::hypot(x, y), a = std::atan2(y, x);
    float g = 0.42f + 0.04f * (Fbm(u, v, 8, 3, 40) - 0.5f);
    if (r < 0.44f) {
        const float ring = 0.5f + 0.5f * std::cos(r * 90.0f);
        const float spoke = 0.5f + 0.5f * std::cos(a * 16.0f);
        g = 0.50f + 0.10f * ring * (0.4f + 0.6f * spoke) - 0.08f * r;
    }
    if (std::fabs(r - 0.44f) < 0.008f) g = 0.66f;
    return Grey(g);
}

struct Texture {
    const char* base;
    Painter paint;
};

bool WriteTextures(const std::string& out) {
    const Texture textures[] = {
        {"Plain", Plain},
        {"Blinds", Blinds},
        {"Cement", Cement},
        {"Checkered", Checkered},
        {"Glass", Glass},
        {"Grid", Grid},
        {"Leather", Leather},
        {"Paper", Paper},
        {"Smooth", SmoothGrey},
        {"Wood", Wood},
        {"Velvet1", [](float u, float v) { return VelvetAt(0, u, v); }},
        {"Velvet2", [](float u, float v) { return VelvetAt(1, u, v); }},
        {"Velvet3", [](float u, float v) { return VelvetAt(2, u, v); }},
        {"Velvet4", [](float u, float v) { return VelvetAt(3, u, v); }},
        {"VelvetWoodBorder1", [](float u, float v) { return VelvetWood(0, u, v); }},
        {"VelvetWoodBorder2", [](float u, float v) { return VelvetWood(1, u, v); }},
        {"VelvetWoodBorder3", [](float u, float v) { return VelvetWood(2, u, v); }},
        {"VelvetWoodBorder4", [](float u, float v) { return VelvetWood(3, u, v); }},
        {"Discobol", Discobol},
    };
    for (const Texture& t : textures)
        if (!WriteTexture(out, t.base, t.paint)) return false;
    return true;
}

// ---- the table outlines ----

// An outline: its signed distance in 0..1 units (negative inside) and the
// shading of the table along its rim.
struct Shape {
    float corner;      // corner radius, 0 for sharp corners
    float cut;         // corner cut of an octagon (replaces the radius)
    float rim;         // width of a darker rim
    float rim_shade;   // 0..1 how dark the rim is
    float bevel;       // width of a lighter-to-darker bevel inside the edge
    float oval;        // 1: an oval
    float scallop;     // radius of concave corners
    float vignette;    // darkening towards the edge
};

const Shape kShapes[12] = {
    {0.00f, 0, 0, 0, 0, 0, 0, 0},               // 1 square
    {0.04f, 0, 0, 0, 0, 0, 0, 0},               // 2 slightly rounded
    {0.06f, 0, 0.012f, 0.55f, 0, 0, 0, 0},      // 3 rounded with a dark rim
    {0.14f, 0, 0, 0, 0, 0, 0, 0},               // 4 round corners
    {0.08f, 0, 0, 0, 0.03f, 0, 0, 0.25f},       // 5 rounded with an inner shadow
    {0.06f, 0, 0, 0, 0.025f, 0, 0, 0},          // 6 rounded and bevelled
    {0, 0.08f, 0.01f, 0.6f, 0, 0, 0, 0},        // 7 octagon
    {0.07f, 0, 0.02f, 0.45f, 0.02f, 0, 0, 0},   // 8 rounded with a double rim
    {0, 0, 0.01f, 0.6f, 0, 1, 0, 0.2f},         // 9 oval
    {0.10f, 0, 0, 0, 0, 0, 0, 0.45f},           // 10 rounded with a vignette
    {0, 0, 0.01f, 0.5f, 0, 0, 0.09f, 0},        // 11 scalloped corners
    {0.05f, 0, 0.006f, 0.3f, 0, 0, 0, 0.1f},    // 12 thin border line
};

float ShapeDistance(const Shape& s, float u, float v) {
    const float x = std::fabs(u - 0.5f), y = std::fabs(v - 0.5f);  // quarter symmetry
    const float half = 0.5f - 0.004f;
    if (s.oval > 0.0f) return (std::hypot(x / half, y / half) - 1.0f) * half;
    float d;
    if (s.cut > 0.0f) {
        d = std::fmax(std::fmax(x, y), (x + y - (2.0f * half - s.cut)) * 0.7071f) - half;
    } else {
        const float r = s.corner, qx = x - (half - r), qy = y - (half - r);
        d = std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
    }
    if (s.scallop > 0.0f) d = std::fmax(d, s.scallop - std::hypot(x - half, y - half));
    return d;
}

bool WriteShape(const std::string& out, int n) {
    const Shape& s = kShapes[n];
    Canvas c(kShapeSide, kShapeSide);
    const float pixel = 1.0f / kShapeSide;
    for (int y = 0; y < kShapeSide; y++)
        for (int x = 0; x < kShapeSide; x++) {
            const float u = ((float)x + 0.5f) * pixel, v = ((float)y + 0.5f) * pixel;
            const float d = ShapeDistance(s, u, v), inside = -d;
            const float alpha = BoardAssetsClamp01(0.5f + inside / pixel);
            float shade = 1.0f;
            if (s.rim > 0.0f && inside < s.rim) shade *= 1.0f - s.rim_shade;
            if (s.rim > 0.0f && n == 7 && std::fabs(inside - 3.0f * s.rim) < 0.004f) shade *= 1.0f - s.rim_shade;
            if (s.bevel > 0.0f && inside < s.bevel) shade *= 0.55f + 0.45f * inside / s.bevel;
            if (s.vignette > 0.0f) shade *= 1.0f - s.vignette * BoardAssetsClamp01(1.0f - inside / 0.12f);
            c.Set(x, y, {shade, shade, shade, alpha});
        }
    return WritePngCanvas(out + "/BoardShape" + std::to_string(n + 1) + ".png", c);
}

bool WriteShapes(const std::string& out) {
    for (int n = 0; n < 12; n++)
        if (!WriteShape(out, n)) return false;
    return true;
}

// ---- the score panel ----

bool WriteScoreBg(const std::string& out) {
    const int w = 256, h = 64;
    Canvas c(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const float v = (float)y / (h - 1);
            Colour col = BoardAssetsMix({0.16f, 0.20f, 0.26f, 1}, {0.05f, 0.07f, 0.10f, 1}, v);
            if (y < 2 || y >= h - 2 || x < 2 || x >= w - 2) col = {0.55f, 0.58f, 0.62f, 1};
            c.Set(x, y, col);
        }
    return WriteJpeg(out + "/ScoreBg.jpg", c, kBoardAssetsJpegQuality);
}

}  // namespace

VELLAMY_ASSET_STEP("board textures", WriteTextures);
VELLAMY_ASSET_STEP("board shapes", WriteShapes);
VELLAMY_ASSET_STEP("score background", WriteScoreBg);
