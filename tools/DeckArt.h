// Drawing helpers of the deck pictures: an RGBA canvas painted with shapes
// given by signed distances (anti-aliased by the distance), the suit symbols
// and rank glyphs, and writers for TGA, BMP and JPEG files.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace deckart {

struct Colour {
    float r, g, b, a;
};

// A signed distance in pixels: negative inside the shape.
using Sdf = std::function<float(float x, float y)>;

class Canvas {
public:
    Canvas(int w, int h, Colour fill = {0, 0, 0, 0});
    int W() const { return w_; }
    int H() const { return h_; }
    // Paints the colour where the shape is, over what is there.
    void Paint(const Sdf& shape, Colour c);
    // Paints a colour that varies over the picture.
    void PaintFn(const Sdf& shape, const std::function<Colour(float x, float y)>& colour);
    // Copies another canvas over this one at (x, y), scaled to w x h.
    void Blit(const Canvas& src, int x, int y, int w, int h, bool turned = false);
    Colour At(int x, int y) const { return px_[(size_t)y * w_ + x]; }
    void Set(int x, int y, Colour c) { px_[(size_t)y * w_ + x] = c; }
    // 8-bit RGBA, rows top first.
    std::vector<unsigned char> Rgba() const;

private:
    void PaintBlock(const Sdf& shape, const std::function<Colour(float, float)>& colour, int bx, int by, int size);

    int w_, h_;
    std::vector<Colour> px_;
};

// Shapes in pixel coordinates.
Sdf Circle(float cx, float cy, float r);
Sdf Ring(float cx, float cy, float r, float half_width);
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius);
Sdf Polygon(std::vector<float> xy);
Sdf Stroke(std::vector<float> xy, float half_width);
Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf a, Sdf b);

// A suit symbol (0 hearts, 1 spades, 2 diamonds, 3 clubs) in the box.
Sdf Suit(int suit, float x, float y, float w, float h);
// A rank glyph (1 ace .. 13 king) drawn with strokes in the box.
Sdf Glyph(int rank, float x, float y, float w, float h, float stroke);

// File writers; each returns false and says why on stderr when it fails.
bool WriteTga(const std::string& path, const Canvas& c);
// 24-bit, or 32-bit with the canvas's alpha after blue, green and red.
bool WriteBmp(const std::string& path, const Canvas& c, bool alpha = false);
bool WriteJpeg(const std::string& path, const Canvas& c, int quality);
bool WritePngCanvas(const std::string& path, const Canvas& c);

}  // namespace deckart
