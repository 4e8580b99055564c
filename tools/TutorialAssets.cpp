// The tutorial picture ("Tutorials.png", 256 x 256 with alpha):
//   u 0..0.5, v 0..0.5   the text box and button background, an opaque dark
//                         panel with a light rim (drawn in nine slices);
//   u 0.5..1, v 0..0.5   the pile frame, a soft white outline;
//   v 0.5..0.75          the arrow strip: tail u 0..0.125, body u 0.125..0.25,
//                         head u 0.25..0.5 with its point at u 0.5. The same
//                         strip is the replay's pointer, turned so that the
//                         point shows up and to the left, so the head is a
//                         solid point with a dark outline that reads at any
//                         angle.
#include <cmath>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/PngWriter.h"

namespace {

const int kTutorialAssetsSize = 256;

struct TutorialAssetsPicture {
    std::vector<unsigned char> rgba = std::vector<unsigned char>(kTutorialAssetsSize * kTutorialAssetsSize * 4, 0);
    void Set(int x, int y, int r, int g, int b, int a) {
        unsigned char* p = &rgba[(static_cast<size_t>(y) * kTutorialAssetsSize + x) * 4];
        p[0] = (unsigned char)r, p[1] = (unsigned char)g, p[2] = (unsigned char)b, p[3] = (unsigned char)a;
    }
};

// Distance from a point to the edge of a rounded square region (negative
// inside).
float RoundedDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    const float cx = std::fmax(x0 + radius, std::fmin(x, x1 - radius));
    const float cy = std::fmax(y0 + radius, std::fmin(y, y1 - radius));
    return std::hypot(x - cx, y - cy) - radius;
}

void DrawBox(TutorialAssetsPicture* p) {
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 128; x++) {
            const float d = RoundedDistance(x + 0.5f, y + 0.5f, 1, 1, 127, 127, 9);
            if (d > 0) continue;
            // Opaque, so the box's text reads the same over any cards.
            if (d > -3) p->Set(x, y, 230, 235, 245, 255);
            else p->Set(x, y, 24, 40, 78 - y / 8, 255);
        }
}

void DrawFrame(TutorialAssetsPicture* p) {
    for (int y = 0; y < 128; y++)
        for (int x = 128; x < 256; x++) {
            const float d = RoundedDistance(x + 0.5f, y + 0.5f, 130, 2, 254, 126, 8);
            const float ring = std::fabs(d + 3.0f);
            if (ring < 3.0f) p->Set(x, y, 255, 255, 255, (int)(255 * (1.0f - ring / 3.0f)));
        }
}

void DrawArrow(TutorialAssetsPicture* p) {
    const float mid = 160.0f, half_body = 11.0f, half_head = 28.0f;
    for (int y = 128; y < 192; y++)
        for (int x = 0; x < 128; x++) {
            const float fx = x + 0.5f, fy = y + 0.5f, off = std::fabs(fy - mid);
            float inside;  // distance inside the shape, negative outside
            if (fx < 64.0f) {
                // Tail and body: a band whose start is rounded.
                inside = half_body - off;
                if (fx < half_body + 2) inside = std::fmin(inside, half_body - std::hypot(fx - (half_body + 2), fy - mid));
            } else {
                // Head: a triangle from full width at u 0.25 to its point at u 0.5.
                const float reach = half_head * (127.0f - fx) / 63.0f;
                inside = (reach - off) * 0.9f;
                // The head's back edge carries the outline too.
                if (off > half_body - 1.5f) inside = std::fmin(inside, fx - 64.0f);
            }
            if (inside <= -2.0f) continue;
            if (inside < 1.5f) p->Set(x, y, 20, 20, 30, 230);
            else p->Set(x, y, 255, 255, 255, 255);
        }
}

bool WriteTutorials(const std::string& out) {
    TutorialAssetsPicture p;
    DrawBox(&p);
    DrawFrame(&p);
    DrawArrow(&p);
    return assets::WritePng(out + "/Tutorials.png", kTutorialAssetsSize, kTutorialAssetsSize, p.rgba);
}

VELLAMY_ASSET_STEP("Tutorials.png", WriteTutorials);

}  // namespace
