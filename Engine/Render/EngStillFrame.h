// Drawing less than a whole frame. A picture of the parts of a scene that do
// not move (colour and depth) is kept off screen; while only a few things move,
// each frame puts the kept picture back where they were and where they go,
// draws them there, and shows only that rectangle of the back buffer in the
// window. Where the rectangles that change are known beforehand (a text, a
// caret), only they are kept. The back buffer keeps the rest of the previous frame, so nothing
// outside the rectangle is drawn again.
#pragma once
#include <vector>

// A rectangle in window pixels, origin at the bottom left (OpenGL's).
struct EngPixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool IsEmpty() const { return w <= 0 || h <= 0; }
    bool operator==(const EngPixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const EngPixelRect& o) const { return !(*this == o); }
    // Whether the two share a pixel.
    bool Overlaps(const EngPixelRect& o) const;
    // The smallest rectangle holding both.
    EngPixelRect Union(const EngPixelRect& o) const;
    // Cut to the window's width and height.
    EngPixelRect ClippedTo(int width, int height) const;
    // The pixels both hold; empty when they share none.
    EngPixelRect Intersect(const EngPixelRect& o) const;
    // This rectangle less a hole in it, as at most four bands that share no
    // pixel (below, above, left and right of the hole); their count.
    int Less(const EngPixelRect& hole, EngPixelRect bands[4]) const;
};

class EngStillFrame {
public:
    EngStillFrame() = default;
    ~EngStillFrame();
    EngStillFrame(const EngStillFrame&) = delete;
    EngStillFrame& operator=(const EngStillFrame&) = delete;

    // Copies the whole back buffer, colour and depth, into the kept picture,
    // made or remade at the window's size. 0 where the renderer cannot keep
    // one (no off-screen targets, a depth format it cannot copy, a
    // multisampled window).
    char Keep(int width, int height) { return KeepBuffers(width, height, 1, nullptr, 0); }
    // The same of the colour alone: for a flat picture drawn without the
    // depth buffer, the kept picture is a quarter of the copying.
    char KeepColour(int width, int height) { return KeepBuffers(width, height, 0, nullptr, 0); }
    // The same of the rectangles alone (cut to the window, those that
    // overlap kept as one): where only they will be put back, the kept
    // picture is their size rather than the window's. 0 when none is left.
    char KeepParts(int width, int height, char with_depth, const EngPixelRect* rects, int count) {
        return count > 0 ? KeepBuffers(width, height, with_depth, rects, count) : (Forget(), 0);
    }
    char IsKept() const;
    // Whether the rectangle (cut to the window) lies within one kept part:
    // only such a rectangle can be put back or brought up to date.
    char Holds(const EngPixelRect& r) const;
    // Puts the kept picture back into the back buffer within the rectangles
    // (one quad each, drawn together): a colour-only picture is drawn there,
    // one with depth copied. 0, with nothing put back, when one is not held.
    char Restore(const EngPixelRect* rects, int count);
    // Copies the back buffer into the kept picture within the rectangles:
    // parts of the still scene drawn again there. 0 when one is not held.
    char Update(const EngPixelRect* rects, int count);
    char Update(const EngPixelRect& r) { return Update(&r, 1); }
    // Frees the kept picture.
    void Forget();

    // A rectangle of the window and the texel of the kept picture at its
    // corner.
    struct Placed {
        EngPixelRect r;
        int s = 0, t = 0;
    };

private:
    // A kept rectangle of the window and the row of the kept picture its
    // bottom row is at: the parts lie one above the other.
    struct Part {
        EngPixelRect window;
        int row = 0;
    };
    char KeepBuffers(int width, int height, char with_depth, const EngPixelRect* rects, int count);
    char Place(const EngPixelRect* rects, int count, std::vector<Placed>* out) const;
    const Part* PartHolding(const EngPixelRect& r) const;
    unsigned int Copied() const;
    void Drop();

    unsigned int framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;                // the window's
    int picture_w = 0, picture_h = 0;         // the kept picture's
    std::vector<Part> parts;
    char has_depth = 0;
    void* context = nullptr;  // the context the objects belong to
    char kept = 0;
};

// 1 when a frame can be shown by a rectangle of its back buffer (the
// display's GLX copies part of the back buffer to the window).
char EngDeviceCanPresentRect();
// The frame being drawn is shown by copying only this rectangle of the back
// buffer to the window, the back buffer left as it is; an empty rectangle
// shows nothing. The next buffer swap does that in place of the swap.
void EngDevicePresentOnlyRect(const EngPixelRect& r);
// One more rectangle shown with those asked for since
// EngDevicePresentOnlyRect in the same frame (parts of the window far apart:
// their bounds would show much more).
void EngDevicePresentAlsoRect(const EngPixelRect& r);
// Taken by the buffer swap: 1 and the rectangles when they were asked for
// (none but empty ones: nothing is shown).
char EngDeviceTakePresentRects(std::vector<EngPixelRect>* rects);

// 1 when the current context's renderer draws on the processor (Mesa's
// llvmpipe, softpipe or its older software rasteriser): there every pixel a
// frame shades costs processor time, and a frame may leave out what it
// would shade only to be covered.
char EngDeviceDrawsInSoftware();

// Whether the 2-D texture (its OpenGL name) is opaque inside a margin: the
// margin, as fractions of its width and height, outside which a texel may be
// translucent; inside it every texel, and every texel filtering mixes into a
// sample there, is opaque. 0 when no such margin leaves an opaque middle.
// Read from the texture once and remembered for its name and size.
char EngTextureOpaqueMargin(unsigned int texture, float* margin_x, float* margin_y);
// Forgets the margins read: textures may have been made anew since.
void EngTextureForgetOpaqueMargins();

// A count that grows whenever the window's buffers may have changed size or
// lost what they held: a resize, a move to another display, a device made
// anew, a frame that could not be shown in part. A picture kept or a back
// buffer drawn over under an older count is of no use: the next frame is
// drawn whole, and the buffer swap shows a frame in part only once a whole
// frame was swapped under the current count (the renderer takes its back
// buffer's new size from a full swap).
long EngDeviceBuffersGeneration();
void EngDeviceBuffersChanged();
// Whether the window's back buffer holds the whole rectangle now.
char EngDeviceBackBufferHolds(const EngPixelRect& r);
