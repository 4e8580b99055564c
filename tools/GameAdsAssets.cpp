// The pictures of the other-games page: for each advert the game can show,
// two 256 x 256 JPEG pictures named after the advertised program ("<Name>1.jpg"
// and "<Name>2.jpg"), or one 512 x 384 picture for a tablet edition
// ("<Name>IPad.jpg"). The first is the program's cover: its name over a large
// emblem; the second a glimpse of play: the emblem's pattern repeated over a
// board. Phone and tablet editions are framed as a device's screen.
#include <cmath>
#include <string>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"
#include "tools/FontText.h"

namespace {

using deckart::Canvas;
using deckart::Colour;
using deckart::Sdf;

enum Emblem { TILES, RAILS, LANTERNS, LETTERS, CHECKS, WAVES, DOTS, HILLS, WEAVE, SUITS, SHEEP };
enum Edition { DESKTOP, PHONE, TABLET };

struct Advert {
    const char* name;     // as the game names the picture files
    const char* caption;  // the program's name on the cover
    Emblem emblem;
    Edition edition;
    Colour dark, light;
};

// The adverts the game shows, in the order of its advert table.
const Advert kAdverts[] = {
    {"Tarnwick", "Tarnwick", TILES, DESKTOP, {0.10f, 0.22f, 0.30f, 1}, {0.85f, 0.78f, 0.55f, 1}},
    {"Harrowgate", "Harrowgate", RAILS, DESKTOP, {0.20f, 0.13f, 0.08f, 1}, {0.90f, 0.60f, 0.25f, 1}},
    {"Lanterns", "Lanterns", LANTERNS, DESKTOP, {0.05f, 0.07f, 0.20f, 1}, {1.00f, 0.80f, 0.35f, 1}},
    {"Mossbank", "Mossbank", LETTERS, DESKTOP, {0.12f, 0.25f, 0.10f, 1}, {0.90f, 0.92f, 0.75f, 1}},
    {"Quillon", "Quillon", CHECKS, DESKTOP, {0.18f, 0.18f, 0.20f, 1}, {0.88f, 0.86f, 0.80f, 1}},
    {"Rookery", "Rookery", TILES, DESKTOP, {0.30f, 0.05f, 0.08f, 1}, {0.95f, 0.90f, 0.80f, 1}},
    {"Saltmarsh", "Saltmarsh", WAVES, DESKTOP, {0.05f, 0.20f, 0.28f, 1}, {0.70f, 0.90f, 0.95f, 1}},
    {"Thimble", "Thimble", DOTS, DESKTOP, {0.28f, 0.10f, 0.25f, 1}, {0.95f, 0.75f, 0.85f, 1}},
    {"Underhill", "Underhill", HILLS, DESKTOP, {0.10f, 0.16f, 0.30f, 1}, {0.45f, 0.75f, 0.35f, 1}},
    {"RookeryPhone", "Rookery", TILES, PHONE, {0.30f, 0.05f, 0.08f, 1}, {0.95f, 0.90f, 0.80f, 1}},
    {"RookeryPad", "Rookery", TILES, TABLET, {0.30f, 0.05f, 0.08f, 1}, {0.95f, 0.90f, 0.80f, 1}},
    {"VellamyDroid", "Vellamy", SUITS, PHONE, {0.04f, 0.28f, 0.16f, 1}, {0.96f, 0.95f, 0.90f, 1}},
    {"Wickerby", "Wickerby", WEAVE, DESKTOP, {0.25f, 0.16f, 0.06f, 1}, {0.85f, 0.70f, 0.45f, 1}},
    {"Ashcombe", "Ashcombe", SUITS, DESKTOP, {0.25f, 0.08f, 0.05f, 1}, {0.96f, 0.88f, 0.70f, 1}},
    {"Brindle", "Brindle", SHEEP, DESKTOP, {0.20f, 0.40f, 0.15f, 1}, {0.97f, 0.97f, 0.95f, 1}},
};

Colour GameAdsAssetsMix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// One element of the emblem's pattern in the box (x, y) .. (x + s, y + s);
// k varies the element along a row.
void PaintElement(Canvas& c, const Advert& a, float x, float y, float s, int k) {
    const float m = x + s / 2, n = y + s / 2;
    switch (a.emblem) {
    case TILES:
        c.Paint(deckart::RoundRect(x + s * 0.12f, y + s * 0.08f, x + s * 0.92f, y + s * 0.96f, s * 0.1f),
                Colour{0, 0, 0, 0.4f});
        c.Paint(deckart::RoundRect(x + s * 0.06f, y + s * 0.02f, x + s * 0.86f, y + s * 0.9f, s * 0.1f), a.light);
        c.Paint(deckart::Suit(k % 4, x + s * 0.26f, y + s * 0.24f, s * 0.4f, s * 0.44f), a.dark);
        break;
    case RAILS:
        c.Paint(deckart::Stroke({x, y + s * 0.7f, x + s, y + s * 0.7f}, s * 0.04f), a.light);
        c.Paint(deckart::RoundRect(x + s * 0.15f, y + s * 0.3f, x + s * 0.85f, y + s * 0.62f, s * 0.06f), a.light);
        c.Paint(deckart::Circle(x + s * 0.3f, y + s * 0.68f, s * 0.1f), a.dark);
        c.Paint(deckart::Circle(x + s * 0.7f, y + s * 0.68f, s * 0.1f), a.dark);
        break;
    case LANTERNS:
        c.Paint(deckart::Circle(m, n, s * 0.42f), Colour{a.light.r, a.light.g, a.light.b, 0.25f});
        c.Paint(deckart::RoundRect(m - s * 0.18f, n - s * 0.25f, m + s * 0.18f, n + s * 0.25f, s * 0.12f), a.light);
        c.Paint(deckart::Stroke({m, y + s * 0.05f, m, n - s * 0.25f}, s * 0.02f), a.light);
        break;
    case LETTERS:
        c.Paint(deckart::RoundRect(x + s * 0.08f, y + s * 0.08f, x + s * 0.92f, y + s * 0.92f, s * 0.12f), a.light);
        c.Paint(deckart::Glyph(1 + k % 13, x + s * 0.25f, y + s * 0.2f, s * 0.5f, s * 0.6f, s * 0.06f), a.dark);
        break;
    case CHECKS:
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                if ((i + j) % 2 == 0)
                    c.Paint(deckart::RoundRect(x + s * i / 4, y + s * j / 4, x + s * (i + 1) / 4, y + s * (j + 1) / 4, 0),
                            a.light);
        c.Paint(deckart::Circle(x + s * 0.375f, y + s * 0.375f, s * 0.09f), Colour{0.75f, 0.15f, 0.1f, 1});
        break;
    case WAVES:
        for (int w = 0; w < 2; w++) {
            std::vector<float> line;
            for (int i = 0; i <= 8; i++)
                line.insert(line.end(), {x + s * i / 8.0f, y + s * (0.35f + 0.35f * w) + s * 0.1f * std::sin(i * 0.8f)});
            c.Paint(deckart::Stroke(line, s * 0.045f), a.light);
        }
        break;
    case DOTS:
        c.Paint(deckart::Ring(m, n, s * 0.32f, s * 0.06f), a.light);
        c.Paint(deckart::Circle(m, n, s * 0.1f), a.light);
        break;
    case HILLS:
        c.Paint(deckart::Circle(m, y + s * 1.1f, s * 0.65f), a.light);
        c.Paint(deckart::RoundRect(m - s * 0.1f, n - s * 0.05f, m + s * 0.1f, n + s * 0.2f, s * 0.1f), a.dark);
        break;
    case WEAVE:
        c.Paint(deckart::RoundRect(x, y + s * 0.3f, x + s, y + s * 0.7f, s * 0.08f), a.light);
        c.Paint(deckart::RoundRect(x + s * 0.3f, y, x + s * 0.7f, y + s, s * 0.08f),
                GameAdsAssetsMix(a.light, a.dark, k % 2 ? 0.2f : 0.45f));
        break;
    case SUITS:
        c.Paint(deckart::RoundRect(x + s * 0.15f, y + s * 0.05f, x + s * 0.85f, y + s * 0.95f, s * 0.08f), a.light);
        c.Paint(deckart::Suit(k % 4, x + s * 0.3f, y + s * 0.3f, s * 0.4f, s * 0.4f),
                k % 2 ? Colour{0.1f, 0.1f, 0.12f, 1} : Colour{0.78f, 0.08f, 0.1f, 1});
        break;
    case SHEEP:
        for (int i = 0; i < 5; i++)
            c.Paint(deckart::Circle(m + s * 0.18f * std::cos(i * 1.26f), n + s * 0.12f * std::sin(i * 1.26f), s * 0.2f),
                    a.light);
        c.Paint(deckart::Circle(m + s * 0.32f, n - s * 0.05f, s * 0.11f), Colour{0.15f, 0.15f, 0.15f, 1});
        break;
    }
}

// The picture's ground: the advert's dark colour, lighter towards the top.
void PaintGround(Canvas& c, const Advert& a) {
    const float h = (float)c.H();
    c.PaintFn([](float, float) { return -1.0f; },
              [a, h](float, float py) { return GameAdsAssetsMix(a.dark, a.light, 0.25f * (1 - py / h)); });
}

// A phone or tablet edition: the picture sits in a dark device frame.
void PaintDeviceFrame(Canvas& c, const Advert& a) {
    if (a.edition == DESKTOP) return;
    const float w = (float)c.W(), h = (float)c.H(), edge = w * 0.05f;
    // Outside the device's rounded corners: the page's black.
    c.Paint(deckart::Subtract(deckart::RoundRect(-1, -1, w + 1, h + 1, 0), deckart::RoundRect(0, 0, w, h, edge * 1.5f)),
            Colour{0, 0, 0, 1});
    c.Paint(deckart::Subtract(deckart::RoundRect(0, 0, w, h, edge * 1.5f),
                              deckart::RoundRect(edge, edge, w - edge, h - edge, edge * 0.5f)),
            Colour{0.08f, 0.08f, 0.09f, 1});
    c.Paint(deckart::Circle(w / 2, h - edge / 2, edge * 0.3f), Colour{0.3f, 0.3f, 0.32f, 1});
}

// The cover: the program's name above one large element of its emblem.
void PaintCover(Canvas& c, const Advert& a, float x, float y, float w, float h) {
    static const std::string face = fonttext::MainFace();
    const Sdf text = fonttext::Line(face, a.caption, x + w * 0.08f, y + h * 0.06f, w * 0.84f, h * 0.2f);
    c.Paint([text](float px, float py) { return text(px, py) - 2.0f; }, Colour{0, 0, 0, 0.6f});
    c.Paint(text, a.light);
    const float s = std::min(w, h) * 0.6f;
    PaintElement(c, a, x + (w - s) / 2, y + h * 0.32f, s, 0);
}

// A glimpse of play: the emblem's element repeated over the board.
void PaintBoard(Canvas& c, const Advert& a, float x, float y, float w, float h) {
    const int cols = 5;
    const float s = w / cols;
    for (int row = 0; row * s < h; row++)
        for (int col = 0; col < cols; col++) PaintElement(c, a, x + col * s, y + row * s, s, row * cols + col);
}

bool WriteAdvert(const std::string& out, const Advert& a) {
    if (a.edition == TABLET) {
        Canvas c(512, 384);
        PaintGround(c, a);
        PaintCover(c, a, 26, 20, 220, 344);
        PaintBoard(c, a, 266, 30, 220, 324);
        PaintDeviceFrame(c, a);
        return deckart::WriteJpeg(out + "/" + a.name + "IPad.jpg", c, 88);
    }
    const float inset = a.edition == PHONE ? 16.0f : 0.0f;
    Canvas cover(256, 256);
    PaintGround(cover, a);
    PaintCover(cover, a, inset, inset, 256 - 2 * inset, 256 - 2 * inset);
    PaintDeviceFrame(cover, a);
    Canvas board(256, 256);
    PaintGround(board, a);
    PaintBoard(board, a, inset + 8, inset + 8, 240 - 2 * inset, 240 - 2 * inset);
    PaintDeviceFrame(board, a);
    return deckart::WriteJpeg(out + "/" + a.name + "1.jpg", cover, 88) &&
           deckart::WriteJpeg(out + "/" + a.name + "2.jpg", board, 88);
}

bool GameAdsAssetsWriteAll(const std::string& out) {
    if (fonttext::MainFace().empty()) {
        fprintf(stderr, "adverts: the game's font face is not installed (package fonts-dejavu-core)\n");
        return false;
    }
    for (const Advert& a : kAdverts)
        if (!WriteAdvert(out, a)) return false;
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("advert pictures", GameAdsAssetsWriteAll);
