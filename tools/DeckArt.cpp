// Drawing helpers of the deck pictures.
#include "tools/DeckArt.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/AssetRegistry.h"
#include "tools/PngWriter.h"

namespace deckart {

namespace {

// Distance from p to the segment a-b. t is the projection of p onto the line, clamped so that
// points beyond an end measure to that end: for (0,0)-(10,0) and p = (13,4), t is 1.3, becomes 1,
// and the result is 5. When both ends coincide, l2 is 0 and t stays 0, which avoids a division by
// zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    float dx = bx - ax, dy = by - ay;
    float l2 = dx * dx + dy * dy;
    float t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0f, 1.0f) : 0.0f;
    float qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// Clamps before scaling so that values outside 0..1 cannot wrap in the byte; 0.5 becomes 127.5 and
// rounds to 128.
unsigned char Byte(float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255); }

// Points of an ellipse outline as a closed polyline.
std::vector<float> Ellipse(float cx, float cy, float rx, float ry, int n = 28)
{
    std::vector<float> xy;
    // Runs to n inclusive: the last point repeats the first, because Stroke does not join the ends
    // itself.
    for (int i = 0; i <= n; i++) {
        float a = 6.2831853f * i / n;
        xy.push_back(cx + rx * std::cos(a));
        xy.push_back(cy + ry * std::sin(a));
    }
    return xy;
}

}  // namespace

Canvas::Canvas(int w, int h, Colour fill) : w_(w), h_(h), px_((size_t)w * h, fill) {}

void Canvas::Paint(const Sdf& shape, Colour c)
{
    PaintFn(shape, [c](float, float) { return c; });
}

// Works in 8 x 8 blocks, asking the shape once per block and visiting single pixels only where
// something may be drawn. A shape function that returns more than the true distance would lose
// whole blocks.
void Canvas::PaintFn(const Sdf& shape, const std::function<Colour(float, float)>& colour)
{
    // The distances never overstate, so a block whose centre lies further
    // outside than the block's half diagonal holds nothing of the shape.
    const int B = 8;
    // The limit is 8 * 0.75 + 1 = 7, above the half diagonal of about 5.66 plus the half pixel by
    // which the soft edge reaches outside the shape.
    for (int by = 0; by < h_; by += B)
        for (int bx = 0; bx < w_; bx += B)
            if (shape(bx + B / 2.0f, by + B / 2.0f) <= B * 0.75f + 1) PaintBlock(shape, colour, bx, by, B);
}

void Canvas::PaintBlock(const Sdf& shape, const std::function<Colour(float, float)>& colour, int bx, int by,
                        int size)
{
    for (int y = by; y < std::min(by + size, h_); y++) {
        for (int x = bx; x < std::min(bx + size, w_); x++) {
            float d = shape(x + 0.5f, y + 0.5f);
            // The edge is smoothed over one pixel: a centre half a pixel inside gives full cover,
            // one on the outline gives 0.5, and one half a pixel outside gives none.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Colour s = colour(x + 0.5f, y + 0.5f);
            float a = s.a * cover;
            Colour& p = px_[(size_t)y * w_ + x];
            float out_a = a + p.a * (1 - a);
            // Colours are stored without alpha multiplied in, so the blend divides by the
            // resulting alpha, which must not be 0. Half-covering white over opaque black gives
            // 0.5 grey at alpha 1; over a clear pixel it stays pure white at alpha 0.5.
            if (out_a <= 0) continue;
            p.r = (s.r * a + p.r * p.a * (1 - a)) / out_a;
            p.g = (s.g * a + p.g * p.a * (1 - a)) / out_a;
            p.b = (s.b * a + p.b * p.a * (1 - a)) / out_a;
            p.a = out_a;
        }
    }
}

// Draws src scaled to w x h with its corner at x0, y0, taking the nearest lower source pixel
// without smoothing and blending by alpha as PaintBlock does. Parts that fall off this canvas are
// skipped.
void Canvas::Blit(const Canvas& src, int x0, int y0, int w, int h, bool turned)
{
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            // As x < w, sx stays below src.W(): shrinking 100 pixels to 50 maps x = 49 to 98. The
            // half turn then mirrors both axes, making that 1.
            int sx = x * src.W() / w, sy = y * src.H() / h;
            if (turned) {
                sx = src.W() - 1 - sx;
                sy = src.H() - 1 - sy;
            }
            Colour s = src.At(sx, sy);
            Colour& p = px_[(size_t)ty * w_ + tx];
            float out_a = s.a + p.a * (1 - s.a);
            if (out_a <= 0) continue;
            p.r = (s.r * s.a + p.r * p.a * (1 - s.a)) / out_a;
            p.g = (s.g * s.a + p.g * p.a * (1 - s.a)) / out_a;
            p.b = (s.b * s.a + p.b * p.a * (1 - s.a)) / out_a;
            p.a = out_a;
        }
    }
}

// Four bytes per pixel in the order r, g, b, a, first row first and alpha not multiplied in. The
// file writers below rely on this layout.
std::vector<unsigned char> Canvas::Rgba() const
{
    std::vector<unsigned char> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); i++) {
        out[4 * i] = Byte(px_[i].r);
        out[4 * i + 1] = Byte(px_[i].g);
        out[4 * i + 2] = Byte(px_[i].b);
        out[4 * i + 3] = Byte(px_[i].a);
    }
    return out;
}

Sdf Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// r is the radius of the middle of the band and hw half its width, so r = 10 and hw = 2 cover
// radii 8 to 12.
Sdf Ring(float cx, float cy, float r, float hw)
{
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - hw; };
}

// Measures to a box shrunk by radius on each side, then subtracts radius, which rounds the
// corners. For a box from 0 to 10 with radius 2, the point (10,10) lies 2.83 from the inner box
// and so 0.83 outside. The radius must not exceed half the shorter side, or the inner box turns
// negative.
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius)
{
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term is 0 within the inner box, where the second gives the negative depth: the
        // centre of that same box yields -3 - 2 = -5.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// Takes x, y pairs and closes the outline itself, since j starts at the last point. The distance
// to the nearest edge gets its sign from an even-odd crossing count. An empty list stays at 1e9
// and paints nothing.
Sdf Polygon(std::vector<float> xy)
{
    return [xy](float x, float y) {
        size_t n = xy.size() / 2;
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
            d = std::min(d, SegmentDistance(x, y, ax, ay, bx, by));
            // The first condition holds only when the edge's ends lie on different sides of y, so
            // by - ay is never 0 in the division.
            if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
        }
        return inside ? -d : d;
    };
}

// An open line through the points, hw to each side, with round ends and joins because it is a
// plain distance to the segments. Fewer than two points draw nothing.
Sdf Stroke(std::vector<float> xy, float hw)
{
    return [xy, hw](float x, float y) {
        float d = 1e9f;
        for (size_t i = 0; i + 3 < xy.size(); i += 2)
            d = std::min(d, SegmentDistance(x, y, xy[i], xy[i + 1], xy[i + 2], xy[i + 3]));
        return d - hw;
    };
}

// The nearest part decides. The parts are captured by value, so the result can outlive the
// arguments.
Sdf Union(std::vector<Sdf> parts)
{
    return [parts](float x, float y) {
        float d = 1e9f;
        for (const Sdf& p : parts) d = std::min(d, p(x, y));
        return d;
    };
}

// Inside only where a is inside and b is outside. The larger of the two values may fall short of
// the true distance but does not exceed it, which the block test in PaintFn needs.
Sdf Subtract(Sdf a, Sdf b)
{
    return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// The shapes are given as fractions of the box at x, y, with v growing downwards. Case 0 is a
// heart, 1 a spade, 2 a diamond and any other value a club. Circle radii follow w alone, so in a
// box that is not square the lobes stay round while the polygons stretch.
Sdf Suit(int suit, float x, float y, float w, float h)
{
    auto P = [=](float u, float v) { return std::vector<float>{x + u * w, y + v * h}; };
    auto poly = [&](std::initializer_list<float> uv) {
        std::vector<float> xy;
        // Reads two values per turn, so each list must hold an even number of them.
        for (auto it = uv.begin(); it != uv.end(); it += 2) {
            auto p = P(*it, *(it + 1));
            xy.insert(xy.end(), p.begin(), p.end());
        }
        return Polygon(xy);
    };
    float r = 0.23f * w;
    switch (suit) {
    case 0:
        return Union({Circle(x + 0.28f * w, y + 0.33f * h, r), Circle(x + 0.72f * w, y + 0.33f * h, r),
                      poly({0.075f, 0.42f, 0.925f, 0.42f, 0.5f, 0.92f})});
    case 1:
        return Union({Circle(x + 0.28f * w, y + 0.6f * h, r), Circle(x + 0.72f * w, y + 0.6f * h, r),
                      poly({0.075f, 0.52f, 0.925f, 0.52f, 0.5f, 0.06f}), poly({0.5f, 0.6f, 0.66f, 0.94f, 0.34f, 0.94f})});
    case 2: return poly({0.5f, 0.04f, 0.88f, 0.5f, 0.5f, 0.96f, 0.12f, 0.5f});
    default:
        return Union({Circle(x + 0.5f * w, y + 0.28f * h, 0.2f * w), Circle(x + 0.27f * w, y + 0.58f * h, 0.2f * w),
                      Circle(x + 0.73f * w, y + 0.58f * h, 0.2f * w), poly({0.5f, 0.45f, 0.66f, 0.94f, 0.34f, 0.94f})});
    }
}

// Draws the rank as lines and ellipses placed by fractions of the box. stroke is half the line
// thickness in canvas units, not a fraction, so it does not scale with w and h and the ink can
// reach past the box by that much.
Sdf Glyph(int rank, float x, float y, float w, float h, float stroke)
{
    auto line = [=](std::initializer_list<float> uv) {
        std::vector<float> xy;
        // The values alternate between x and y; u tells which one comes next.
        bool u = true;
        for (float v : uv) {
            xy.push_back(u ? x + v * w : y + v * h);
            u = !u;
        }
        return Stroke(xy, stroke);
    };
    auto ellipse = [=](float cu, float cv, float ru, float rv) {
        return Stroke(Ellipse(x + cu * w, y + cv * h, ru * w, rv * h), stroke);
    };
    // 1 is the ace, 11 the jack and 12 the queen; every value without its own case, 13 among them,
    // draws the king.
    switch (rank) {
    case 1: return Union({line({0.18f, 0.9f, 0.5f, 0.1f, 0.82f, 0.9f}), line({0.31f, 0.62f, 0.69f, 0.62f})});
    case 2: return line({0.22f, 0.3f, 0.3f, 0.15f, 0.5f, 0.1f, 0.7f, 0.15f, 0.78f, 0.3f, 0.72f, 0.45f, 0.22f, 0.9f, 0.8f, 0.9f});
    case 3:
        return line({0.22f, 0.15f, 0.5f, 0.1f, 0.75f, 0.18f, 0.75f, 0.38f, 0.45f, 0.5f, 0.78f, 0.62f, 0.78f, 0.82f, 0.5f,
                     0.9f, 0.2f, 0.85f});
    case 4: return line({0.65f, 0.9f, 0.65f, 0.1f, 0.18f, 0.65f, 0.82f, 0.65f});
    case 5:
        return line({0.78f, 0.1f, 0.28f, 0.1f, 0.24f, 0.45f, 0.55f, 0.42f, 0.78f, 0.55f, 0.78f, 0.78f, 0.55f, 0.9f, 0.2f,
                     0.85f});
    case 6:
        return line({0.72f, 0.12f, 0.45f, 0.12f, 0.25f, 0.35f, 0.22f, 0.7f, 0.35f, 0.9f, 0.62f, 0.9f, 0.78f, 0.72f, 0.7f,
                     0.52f, 0.45f, 0.48f, 0.23f, 0.6f});
    case 7: return line({0.2f, 0.1f, 0.8f, 0.1f, 0.4f, 0.9f});
    case 8: return Union({ellipse(0.5f, 0.3f, 0.22f, 0.19f), ellipse(0.5f, 0.69f, 0.27f, 0.21f)});
    case 9: return Union({ellipse(0.5f, 0.33f, 0.24f, 0.22f), line({0.74f, 0.35f, 0.7f, 0.7f, 0.5f, 0.9f, 0.26f, 0.85f})});
    // Both digits share the one box, so the 1 sits in the left quarter and the 0 is a narrow
    // ellipse.
    case 10: return Union({line({0.08f, 0.22f, 0.24f, 0.1f, 0.24f, 0.9f}), ellipse(0.64f, 0.5f, 0.22f, 0.39f)});
    case 11: return Union({line({0.35f, 0.1f, 0.8f, 0.1f}), line({0.64f, 0.1f, 0.64f, 0.72f, 0.52f, 0.9f, 0.32f, 0.88f, 0.2f, 0.72f})});
    case 12: return Union({ellipse(0.5f, 0.47f, 0.3f, 0.38f), line({0.55f, 0.68f, 0.84f, 0.95f})});
    default: return Union({line({0.24f, 0.1f, 0.24f, 0.9f}), line({0.8f, 0.1f, 0.26f, 0.6f}), line({0.42f, 0.45f, 0.82f, 0.9f})});
    }
}

bool WriteTga(const std::string& path, const Canvas& c)
{
    std::vector<unsigned char> out(18, 0);
    // Type 2 is uncompressed true colour. Width and height follow as two bytes each, low byte
    // first: 512 is stored as 0, 2.
    out[2] = 2;
    out[12] = (unsigned char)(c.W() & 0xFF);
    out[13] = (unsigned char)(c.W() >> 8);
    out[14] = (unsigned char)(c.H() & 0xFF);
    out[15] = (unsigned char)(c.H() >> 8);
    out[16] = 32;
    out[17] = 8;  // 8 alpha bits, rows bottom first
    std::vector<unsigned char> rgba = c.Rgba();
    for (int y = c.H() - 1; y >= 0; y--) {
        for (int x = 0; x < c.W(); x++) {
            const unsigned char* p = &rgba[((size_t)y * c.W() + x) * 4];
            // TGA keeps blue first, so red and blue swap places here.
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    if (assets::WriteFileAtomic(path, out)) return true;
    std::fprintf(stderr, "decks: cannot write %s\n", path.c_str());
    return false;
}

bool WriteBmp(const std::string& path, const Canvas& c, bool alpha)
{
    const int bytes = alpha ? 4 : 3;
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 3 bytes take 9 and become 12. With
    // alpha the row is already a multiple of 4.
    int row = (c.W() * bytes + 3) & ~3;
    unsigned size = 54 + (unsigned)row * c.H();
    std::vector<unsigned char> out(54, 0);
    auto put32 = [&out](size_t at, unsigned v) {
        for (int i = 0; i < 4; i++) out[at + i] = (unsigned char)(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, size);
    // The pixels start after the 14-byte file header and the 40-byte info header, whose own size
    // is written next.
    put32(10, 54);
    put32(14, 40);
    put32(18, (unsigned)c.W());
    // A positive height means that the bottom row comes first, which is why the loop below runs y
    // downwards.
    put32(22, (unsigned)c.H());
    out[26] = 1;
    out[28] = (unsigned char)(bytes * 8);
    put32(34, (unsigned)row * c.H());
    std::vector<unsigned char> rgba = c.Rgba();
    for (int y = c.H() - 1; y >= 0; y--) {
        for (int x = 0; x < c.W(); x++) {
            const unsigned char* p = &rgba[((size_t)y * c.W() + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0]});
            if (alpha) out.push_back(p[3]);
        }
        for (int i = c.W() * bytes; i < row; i++) out.push_back(0);
    }
    if (assets::WriteFileAtomic(path, out)) return true;
    std::fprintf(stderr, "decks: cannot write %s\n", path.c_str());
    return false;
}

// JPEG has no alpha, so it is dropped without blending: a clear pixel keeps whatever colour it
// stores. The picture is compressed in memory first so that the file can go through
// WriteFileAtomic.
bool WriteJpeg(const std::string& path, const Canvas& c, int quality)
{
    std::vector<unsigned char> rgba = c.Rgba();
    std::vector<unsigned char> rgb((size_t)c.W() * c.H() * 3);
    for (size_t i = 0; i < (size_t)c.W() * c.H(); i++)
        for (int k = 0; k < 3; k++) rgb[3 * i + k] = rgba[4 * i + k];
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long mem_size = 0;
    jpeg_mem_dest(&cinfo, &mem, &mem_size);
    cinfo.image_width = (JDIMENSION)c.W();
    cinfo.image_height = (JDIMENSION)c.H();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and picks the next
    // row.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[(size_t)cinfo.next_scanline * c.W() * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Must come before the write: only finishing flushes the last data and sets the final mem and
    // mem_size.
    jpeg_finish_compress(&cinfo);
    bool ok = assets::WriteFileAtomic(path, mem, mem_size);
    jpeg_destroy_compress(&cinfo);
    // The library allocated this buffer, and jpeg_destroy_compress does not release it, so the
    // caller has to.
    free(mem);
    if (!ok) std::fprintf(stderr, "decks: cannot write %s\n", path.c_str());
    return ok;
}

// PNG also stores the top row first and alpha not multiplied in, so the bytes of Rgba() need no
// reordering.
bool WritePngCanvas(const std::string& path, const Canvas& c) { return assets::WritePng(path, c.W(), c.H(), c.Rgba()); }

}  // namespace deckart
