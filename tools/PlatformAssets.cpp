// The platform icons of the world scores' Device column ("Platform.png",
// 256 x 256): a grid of 4 x 4 cells of 64 pixels, one small device drawing a
// cell on a transparent ground, in the order of the platform letters the
// server's lists carry: row 0 a desktop computer with one screen, a computer
// with a tower, a phone with a round button, a tablet with a round button;
// row 1 a phone with three keys, a terminal window, a phone of tiles, a
// tablet on a stand; row 2 a reading tablet. The other cells stay empty.
#include <cmath>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/PngWriter.h"

namespace {

const int kPlatformAssetsSize = 256;
const int kPlatformAssetsCell = 64;

struct PlatformAssetsColour {
    unsigned char r, g, b, a;
};

const PlatformAssetsColour kBody = {228, 228, 232, 255};
const PlatformAssetsColour kPlatformAssetsEdge = {52, 54, 62, 255};
const PlatformAssetsColour kScreen = {46, 92, 150, 255};
const PlatformAssetsColour kDark = {30, 32, 38, 255};
const PlatformAssetsColour kPrompt = {120, 220, 120, 255};
const PlatformAssetsColour kPaper = {205, 205, 196, 255};

class PlatformAssetsCanvas {
public:
    PlatformAssetsCanvas() : rgba_((size_t)kPlatformAssetsSize * kPlatformAssetsSize * 4, 0) {}
    // The cell drawn into next, by column and row.
    void Cell(int column, int row) {
        ox_ = column * kPlatformAssetsCell;
        oy_ = row * kPlatformAssetsCell;
    }
    // A rectangle from (x0, y0) to before (x1, y1), its corners rounded by r.
    void Box(float x0, float y0, float x1, float y1, float r, PlatformAssetsColour c) {
        for (int y = (int)y0; y < (int)std::ceil(y1); y++)
            for (int x = (int)x0; x < (int)std::ceil(x1); x++)
                if (InRounded(x + 0.5f, y + 0.5f, x0, y0, x1, y1, r)) Put(x, y, c);
    }
    // A box with an edge of the given width around it.
    void Framed(float x0, float y0, float x1, float y1, float r, PlatformAssetsColour fill) {
        Box(x0, y0, x1, y1, r, kPlatformAssetsEdge);
        Box(x0 + 2, y0 + 2, x1 - 2, y1 - 2, r > 2 ? r - 2 : 0, fill);
    }
    void Disc(float cx, float cy, float radius, PlatformAssetsColour c) {
        for (int y = (int)(cy - radius); y <= (int)(cy + radius); y++)
            for (int x = (int)(cx - radius); x <= (int)(cx + radius); x++)
                if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= radius * radius)
                    Put(x, y, c);
    }
    const std::vector<unsigned char>& Pixels() const { return rgba_; }

private:
    static bool InRounded(float x, float y, float x0, float y0, float x1, float y1, float r) {
        if (x < x0 || y < y0 || x > x1 || y > y1) return false;
        const float cx = x < x0 + r ? x0 + r : (x > x1 - r ? x1 - r : x);
        const float cy = y < y0 + r ? y0 + r : (y > y1 - r ? y1 - r : y);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    void Put(int x, int y, PlatformAssetsColour c) {
        if (x < 0 || y < 0 || x >= kPlatformAssetsCell || y >= kPlatformAssetsCell) return;
        unsigned char* p = &rgba_[((size_t)(oy_ + y) * kPlatformAssetsSize + (ox_ + x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    std::vector<unsigned char> rgba_;
    int ox_ = 0, oy_ = 0;
};

void Desktop(PlatformAssetsCanvas& c) {
    c.Framed(6, 8, 58, 44, 4, kBody);
    c.Box(11, 13, 53, 36, 1, kScreen);
    c.Box(27, 44, 37, 52, 0, kPlatformAssetsEdge);
    c.Framed(18, 50, 46, 56, 2, kBody);
}

void Tower(PlatformAssetsCanvas& c) {
    c.Framed(4, 12, 42, 40, 2, kBody);
    c.Box(8, 16, 38, 36, 0, kScreen);
    c.Box(19, 40, 27, 48, 0, kPlatformAssetsEdge);
    c.Framed(12, 47, 34, 52, 1, kBody);
    c.Framed(46, 8, 60, 54, 2, kBody);
    c.Disc(53, 16, 2.5f, kPlatformAssetsEdge);
    c.Box(49, 24, 57, 26, 0, kPlatformAssetsEdge);
}

void Phone(PlatformAssetsCanvas& c) {
    c.Framed(19, 4, 45, 60, 6, kBody);
    c.Box(23, 11, 41, 49, 0, kScreen);
}

void PhoneWithButton(PlatformAssetsCanvas& c) {
    Phone(c);
    c.Disc(32, 54.5f, 3, kPlatformAssetsEdge);
}

void TabletWithButton(PlatformAssetsCanvas& c) {
    c.Framed(11, 4, 53, 60, 5, kBody);
    c.Box(16, 10, 48, 51, 0, kScreen);
    c.Disc(32, 55.5f, 2.5f, kPlatformAssetsEdge);
}

void PhoneWithKeys(PlatformAssetsCanvas& c) {
    Phone(c);
    for (float x : {25.0f, 31.0f, 37.0f}) c.Box(x, 53, x + 3, 56, 0, kPlatformAssetsEdge);
}

void Terminal(PlatformAssetsCanvas& c) {
    c.Framed(4, 10, 60, 54, 3, kDark);
    c.Box(6, 12, 58, 19, 1, kBody);
    for (int i = 0; i < 6; i++) {  // ">"
        c.Box(12 + (float)i, 25 + (float)i, 15 + (float)i, 27 + (float)i, 0, kPrompt);
        c.Box(12 + (float)i, 37 - (float)i, 15 + (float)i, 39 - (float)i, 0, kPrompt);
    }
    c.Box(24, 38, 36, 41, 0, kPrompt);  // "_"
}

void PhoneOfTiles(PlatformAssetsCanvas& c) {
    c.Framed(19, 4, 45, 60, 3, kDark);
    const PlatformAssetsColour tiles[] = {{0, 150, 220, 255}, {230, 120, 20, 255}, {90, 170, 40, 255},
                            {200, 40, 60, 255}, {130, 70, 190, 255}, {0, 160, 150, 255}};
    for (int i = 0; i < 6; i++) {
        const float x = 23 + (float)(i % 2) * 9.5f, y = 11 + (float)(i / 2) * 12.5f;
        c.Box(x, y, x + 8, y + 11, 0, tiles[i]);
    }
}

void TabletOnAStand(PlatformAssetsCanvas& c) {
    for (int i = 0; i < 12; i++) c.Box(40 + (float)i, 44 + (float)i * 0.8f, 44 + (float)i, 47 + (float)i * 0.8f, 0, kPlatformAssetsEdge);
    c.Framed(4, 12, 60, 46, 3, kBody);
    c.Box(9, 16, 55, 42, 0, kScreen);
}

void Reader(PlatformAssetsCanvas& c) {
    c.Framed(15, 4, 49, 60, 4, kDark);
    c.Box(19, 9, 45, 49, 0, kPaper);
    for (int line = 0; line < 6; line++) c.Box(22, 13 + (float)line * 6, line == 5 ? 33 : 42, 15 + (float)line * 6, 0, kDark);
    c.Box(27, 53, 37, 56, 1, kPaper);
}

bool WritePlatform(const std::string& out) {
    struct Icon {
        int column, row;
        void (*draw)(PlatformAssetsCanvas&);
    } const icons[] = {
        {0, 0, Desktop}, {1, 0, Tower},         {2, 0, PhoneWithButton}, {3, 0, TabletWithButton},
        {0, 1, PhoneWithKeys}, {1, 1, Terminal}, {2, 1, PhoneOfTiles},   {3, 1, TabletOnAStand},
        {0, 2, Reader},
    };
    PlatformAssetsCanvas canvas;
    for (const Icon& icon : icons) {
        canvas.Cell(icon.column, icon.row);
        icon.draw(canvas);
    }
    return assets::WritePng(out + "/Platform.png", kPlatformAssetsSize, kPlatformAssetsSize, canvas.Pixels());
}

}  // namespace

VELLAMY_ASSET_STEP("platform icons", WritePlatform);
