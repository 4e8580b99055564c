// The program's icon for the desktop's menus and launchers, drawn at each of
// the usual sizes of the icon theme (icons/hicolor/NxN/apps/com.brackwen.Vellamy.png
// below the output folder): two cards fanned over a round square of the
// table's teal velvet in a gold rim. Drawn at every size, not scaled, so the
// small ones stay sharp. Made on request only ("icons"), beside the
// Resources: the desktop installs them. The window's icon, the same drawing
// at 64 x 64, is one of the Resources.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"

namespace {

using deckart::Canvas;
using deckart::Colour;
using deckart::Sdf;

const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The shape turned by `degrees` about (cx, cy).
Sdf Turned(Sdf s, float cx, float cy, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), n = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return s(cx + dx * c + dy * n, cy - dx * n + dy * c);
    };
}

// One card, its face up, in the box: ivory with a thin dark edge, the suit
// in its middle and, where there is room for it, the ace's letter in its
// corner.
void PaintCard(Canvas& c, float x, float y, float w, float h, float degrees, int suit) {
    const float cx = x + w / 2, cy = y + h / 2, edge = std::max(0.6f, w / 40);
    const Colour ink = suit % 2 ? Colour{0.08f, 0.08f, 0.1f, 1} : Colour{0.78f, 0.08f, 0.08f, 1};
    c.Paint(Turned(deckart::RoundRect(x - edge, y - edge, x + w + edge, y + h + edge, w / 9 + edge), cx, cy, degrees),
            Colour{0.15f, 0.12f, 0.08f, 0.9f});
    c.Paint(Turned(deckart::RoundRect(x, y, x + w, y + h, w / 9), cx, cy, degrees), Colour{0.97f, 0.96f, 0.91f, 1});
    const float s = w * 0.56f;
    c.Paint(Turned(deckart::Suit(suit, cx - s / 2, cy - s / 2 + h * 0.06f, s, s), cx, cy, degrees), ink);
    if (w >= 20)
        c.Paint(Turned(deckart::Glyph(1, x + w * 0.1f, y + h * 0.06f, w * 0.26f, h * 0.2f, w / 36), cx, cy, degrees),
                ink);
}

Canvas DrawIcon(int size) {
    const float n = (float)size;
    Canvas c(size, size);
    const float rim = std::max(1.0f, n / 28);
    c.Paint(deckart::RoundRect(0.5f, 0.5f, n - 0.5f, n - 0.5f, n * 0.2f), Colour{0.75f, 0.58f, 0.2f, 1});
    c.PaintFn(deckart::RoundRect(0.5f + rim, 0.5f + rim, n - 0.5f - rim, n - 0.5f - rim, n * 0.2f - rim),
              [n](float px, float py) {
                  const float t = (px + py) / (2 * n);
                  return Colour{0.05f, 0.42f - 0.16f * t, 0.45f - 0.14f * t, 1};
              });
    const float w = n * 0.42f, h = n * 0.58f, y = n * 0.2f;
    PaintCard(c, n * 0.16f, y, w, h, -14, 0);
    PaintCard(c, n * 0.42f, y, w, h, 10, 1);
    return c;
}

bool WriteIcon(const std::string& out, int size) {
    const Canvas c = DrawIcon(size);
    const std::string folder = out + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    return assets::MakeFolders(folder) && deckart::WritePngCanvas(folder + "/com.brackwen.Vellamy.png", c);
}

bool WriteIcons(const std::string& out) {
    for (int size : kSizes)
        if (!WriteIcon(out, size)) return false;
    return true;
}

// The window's own icon, which the window system shows in its title bar and
// task switcher: a bitmap the window library reads without a picture decoder.
bool WriteWindowIcon(const std::string& out) { return deckart::WriteBmp(out + "/WindowIcon.bmp", DrawIcon(64), true); }

}  // namespace

static assets::Registration icons_step("icons", WriteIcons, true);
static assets::Registration window_icon_step("window icon", WriteWindowIcon);
