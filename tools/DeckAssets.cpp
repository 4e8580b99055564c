// The card pictures of the built-in decks, all drawn here: the element
// pictures the face generator composes faces from (shapes, bases, suits,
// ranks, aces and a court set of our own stylised figures), the card backs
// and deck sides, the table pictures of the card code (shadow, selected-card
// tint, empty spaces and their rank letters) and the deck-side model.
#include <cmath>
#include <string>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"
#include "tools/XFileWriter.h"

using namespace deckart;

namespace {

const Colour kBlack = {0, 0, 0, 1};
const Colour kDeckAssetsWhite = {1, 1, 1, 1};

// Robe and accent colours of the court figures, by suit.
const Colour kRobes[4] = {{0.75f, 0.1f, 0.12f, 1}, {0.12f, 0.18f, 0.45f, 1}, {0.85f, 0.5f, 0.08f, 1}, {0.1f, 0.4f, 0.2f, 1}};
const Colour kSuitInk[4] = {{0.8f, 0.05f, 0.08f, 1}, {0.05f, 0.05f, 0.08f, 1}, {0.8f, 0.05f, 0.08f, 1}, {0.05f, 0.05f, 0.08f, 1}};
const Colour kDeckAssetsGold = {0.86f, 0.68f, 0.2f, 1};

// Cell origins of a 2 x 2 grid in suit order: hearts top-left, spades
// top-right, diamonds bottom-right, clubs bottom-left.
void SuitCellOrigin(int suit, float cell, float* x, float* y)
{
    const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
    *x = cx[suit] * cell;
    *y = cy[suit] * cell;
}

std::vector<float> Pts(float x, float y, float s, std::initializer_list<float> uv)
{
    std::vector<float> xy;
    bool u = true;
    for (float v : uv) {
        xy.push_back((u ? x : y) + v * s);
        u = !u;
    }
    return xy;
}

// ---- elements ----

bool Shapes(const std::string& dir)
{
    Canvas normal(256, 256), print(256, 256);
    normal.Paint(RoundRect(0, 0, 256, 256, 18), kDeckAssetsWhite);
    print.Paint(RoundRect(0, 0, 256, 256, 8), kDeckAssetsWhite);
    return WritePngCanvas(dir + "/Normal Shape.png", normal) && WritePngCanvas(dir + "/Print Shape.png", print);
}

bool Bases(const std::string& dir)
{
    Canvas plain(256, 256, {0.99f, 0.99f, 0.97f, 1});
    Canvas linen(256, 256, {0.96f, 0.94f, 0.88f, 1});
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            float t = 0.015f * ((x % 4 == 0) + (y % 4 == 0));
            linen.Set(x, y, {0.96f - t, 0.94f - t, 0.88f - t, 1});
        }
    Canvas print(256, 256, kDeckAssetsWhite), print2(256, 256, {0.98f, 0.98f, 0.98f, 1});
    return WritePngCanvas(dir + "/Plain Base.png", plain) && WritePngCanvas(dir + "/Linen Base.png", linen) &&
           WritePngCanvas(dir + "/Print Base.png", print) && WritePngCanvas(dir + "/Print 2 Base.png", print2);
}

// Black symbols on transparent; the generator colours them per suit.
bool Suits(const std::string& dir)
{
    Canvas suits(256, 256);
    for (int s = 0; s < 4; s++) {
        float x, y;
        SuitCellOrigin(s, 128, &x, &y);
        suits.Paint(Suit(s, x + 10, y + 10, 108, 108), kBlack);
    }
    return WritePngCanvas(dir + "/Type 1 Suits.png", suits);
}

// Ranks in a 4 x 4 grid: 2-5, 6-9, 10 J Q K, and the ace in the last row.
void RankGrid(Canvas* c, float stroke)
{
    for (int r = 1; r <= 13; r++) {
        int col = r == 1 ? 0 : (r - 2) % 4, row = r == 1 ? 3 : (r - 2) / 4;
        c->Paint(Glyph(r, col * 64 + 8, row * 64 + 6, 48, 52, stroke), kBlack);
    }
}

bool Ranks(const std::string& dir)
{
    Canvas bold(256, 256), fine(256, 256);
    RankGrid(&bold, 4.2f);
    RankGrid(&fine, 2.6f);
    return WritePngCanvas(dir + "/Type 1 Ranks.png", bold) && WritePngCanvas(dir + "/Fine Ranks.png", fine);
}

// An upright elliptical ring of half-width hw.
Sdf EllipseRing(float cx, float cy, float rx, float ry, float hw)
{
    std::vector<float> xy;
    for (int i = 0; i <= 64; i++) {
        float a = 6.2831853f * i / 64;
        xy.push_back(cx + rx * std::cos(a));
        xy.push_back(cy + ry * std::sin(a));
    }
    return Stroke(xy, hw);
}

// Four ace frames: rings and petals around an empty middle, where the
// generator puts the large centre pip. The generator moves each suit's pip
// by the ace set's shift (hearts up 0.09, spades and clubs down 0.06 of the
// card's picture height) and shows a cell at the deck's court height (0.7 of
// the picture height), so each ring stands round where its pip lands; the
// rings are upright ellipses, which fit their cells after the shift.
bool Aces(const std::string& dir)
{
    const float kPipShift[4] = {-0.09f, 0.06f, 0.0f, 0.06f};
    const float kCourtHeight = 0.7f;
    Canvas aces(512, 512);
    for (int s = 0; s < 4; s++) {
        float x, y;
        SuitCellOrigin(s, 256, &x, &y);
        float cx = x + 128, cy = y + 128 + kPipShift[s] / kCourtHeight * 256;
        aces.Paint(EllipseRing(cx, cy, 100, 74, 4), kSuitInk[s]);
        aces.Paint(EllipseRing(cx, cy, 88, 62, 1.5f), kDeckAssetsGold);
        for (int i = 0; i < 8; i++) {
            float a = 0.7853982f * i;
            float px = cx + 110 * std::cos(a), py = cy + 84 * std::sin(a);
            aces.Paint(Circle(px, py, 9), kDeckAssetsGold);
            aces.Paint(Suit(s, px - 6, py - 6, 12, 12), kSuitInk[s]);
        }
    }
    return WritePngCanvas(dir + "/Vintrelle Aces.png", aces);
}

// One stylised court figure in a cell of size s: a framed panel, a robe in
// the suit's colour, a head with the headwear of its rank, and the suit
// symbol on the chest. The generator draws a court's two suit pips before
// its picture, at the picture's top-left and (turned) bottom-right corners,
// so the panel leaves a framed window open at each of those corners where
// the built-in decks' pips show whole; nothing of the figure enters them.
void CourtFigure(Canvas* c, float x, float y, float s, int suit, int rank)
{
    bool red = suit == 0 || suit == 2;
    Colour panel = red ? Colour{0.99f, 0.94f, 0.86f, 1} : Colour{0.9f, 0.94f, 0.99f, 1};
    const float window_w = 0.36f, window_h = 0.25f, frame = 0.03f;
    auto windows = [&](float grow) {
        return Union({RoundRect(x - s, y - s, x + (window_w + grow) * s, y + (window_h + grow) * s, 0.04f * s),
                      RoundRect(x + (1 - window_w - grow) * s, y + (1 - window_h - grow) * s, x + 2 * s, y + 2 * s,
                                0.04f * s)});
    };
    Sdf outer = Subtract(RoundRect(x + 0.04f * s, y + 0.02f * s, x + 0.96f * s, y + 0.98f * s, 0.06f * s), windows(0));
    Sdf inner = Subtract(RoundRect(x + 0.07f * s, y + 0.05f * s, x + 0.93f * s, y + 0.95f * s, 0.05f * s),
                         windows(frame));
    Sdf cut = windows(frame);
    auto paint = [&](const Sdf& shape, Colour col) { c->Paint(Subtract(shape, cut), col); };
    c->Paint(outer, panel);
    c->Paint(Subtract(outer, inner), kDeckAssetsGold);
    Colour robe = kRobes[suit];
    paint(Polygon(Pts(x, y, s, {0.3f, 0.56f, 0.7f, 0.56f, 0.86f, 0.94f, 0.14f, 0.94f})), robe);
    paint(Polygon(Pts(x, y, s, {0.38f, 0.56f, 0.62f, 0.56f, 0.5f, 0.7f})), kDeckAssetsWhite);
    paint(Stroke(Pts(x, y, s, {0.3f, 0.56f, 0.14f, 0.94f}), 0.012f * s), kDeckAssetsGold);
    paint(Stroke(Pts(x, y, s, {0.7f, 0.56f, 0.86f, 0.94f}), 0.012f * s), kDeckAssetsGold);
    if (rank == 12) paint(Circle(x + 0.5f * s, y + 0.42f * s, 0.15f * s), {0.35f, 0.2f, 0.1f, 1});
    paint(Circle(x + 0.5f * s, y + 0.42f * s, 0.11f * s), {0.96f, 0.82f, 0.66f, 1});
    paint(Circle(x + 0.46f * s, y + 0.41f * s, 0.012f * s), kBlack);
    paint(Circle(x + 0.54f * s, y + 0.41f * s, 0.012f * s), kBlack);
    paint(Stroke(Pts(x, y, s, {0.47f, 0.47f, 0.53f, 0.47f}), 0.007f * s), {0.6f, 0.2f, 0.2f, 1});
    if (rank == 13) {
        paint(Polygon(Pts(x, y, s, {0.42f, 0.47f, 0.58f, 0.47f, 0.5f, 0.6f})), {0.55f, 0.45f, 0.4f, 1});
        paint(Polygon(Pts(x, y, s, {0.39f, 0.33f, 0.39f, 0.18f, 0.44f, 0.26f, 0.5f, 0.15f, 0.56f, 0.26f, 0.61f,
                                    0.18f, 0.61f, 0.33f})),
              kDeckAssetsGold);
    } else if (rank == 12) {
        paint(RoundRect(x + 0.4f * s, y + 0.24f * s, x + 0.6f * s, y + 0.32f * s, 0.02f * s), kDeckAssetsGold);
        for (int i = 0; i < 3; i++) paint(Circle(x + (0.43f + 0.07f * i) * s, y + 0.22f * s, 0.025f * s), kDeckAssetsGold);
    } else {
        paint(Polygon(Pts(x, y, s, {0.37f, 0.33f, 0.64f, 0.33f, 0.6f, 0.22f, 0.41f, 0.26f})), robe);
        paint(Stroke(Pts(x, y, s, {0.6f, 0.24f, 0.72f, 0.12f, 0.78f, 0.14f}), 0.01f * s), kDeckAssetsGold);
        paint(Stroke(Pts(x, y, s, {0.2f, 0.5f, 0.2f, 0.92f}), 0.012f * s), {0.45f, 0.3f, 0.15f, 1});
    }
    paint(Circle(x + 0.5f * s, y + 0.8f * s, 0.08f * s), kDeckAssetsWhite);
    paint(Suit(suit, x + 0.44f * s, y + 0.74f * s, 0.12f * s, 0.12f * s), kSuitInk[suit]);
}

bool Courts(const std::string& dir)
{
    const char* names[3] = {"/Classic Jacks.png", "/Classic Queens.png", "/Classic Kings.png"};
    for (int r = 11; r <= 13; r++) {
        Canvas c(512, 512);
        for (int s = 0; s < 4; s++) {
            float x, y;
            SuitCellOrigin(s, 256, &x, &y);
            CourtFigure(&c, x, y, 256, s, r);
        }
        if (!WritePngCanvas(dir + names[r - 11], c)) return false;
    }
    return true;
}

bool WriteElements(const std::string& out)
{
    std::string e = out + "/Elements/Element ";
    for (const char* d : {"Shapes", "Bases", "Suits", "Ranks", "Aces", "Courts"})
        if (!assets::MakeFolders(e + d)) return false;
    return Shapes(e + "Shapes") && Bases(e + "Bases") && Suits(e + "Suits") && Ranks(e + "Ranks") &&
           Aces(e + "Aces") && Courts(e + "Courts");
}

// ---- backs and sides ----

struct BackStyle {
    const char* name;
    Colour ground, ink;
    int pattern;
};

// The built-in backs in the order of their numbers.
const BackStyle kBacks[16] = {
    {"Back Indo Black", {0.08f, 0.08f, 0.1f, 1}, {0.8f, 0.65f, 0.25f, 1}, 0},
    {"Back Indo Red", {0.55f, 0.06f, 0.08f, 1}, {0.95f, 0.8f, 0.45f, 1}, 0},
    {"Back Red 1", {0.7f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, 1},
    {"Back Red 5", {0.5f, 0.05f, 0.07f, 1}, {0.95f, 0.9f, 0.9f, 1}, 2},
    {"Back Ostrel", {0.15f, 0.3f, 0.45f, 1}, {0.9f, 0.85f, 0.7f, 1}, 3},
    {"Back Polish", {0.3f, 0.12f, 0.35f, 1}, {0.95f, 0.85f, 0.95f, 1}, 4},
    {"Back Quellamorne", {0.1f, 0.35f, 0.3f, 1}, {0.9f, 0.95f, 0.85f, 1}, 5},
    {"Back Blue", {0.1f, 0.2f, 0.6f, 1}, {0.85f, 0.9f, 1, 1}, 1},
    {"Back Hedgehog", {0.45f, 0.32f, 0.2f, 1}, {0.95f, 0.9f, 0.8f, 1}, 6},
    {"Back Skeleton", {0.1f, 0.1f, 0.1f, 1}, {0.92f, 0.92f, 0.88f, 1}, 7},
    {"Back Bananas", {0.95f, 0.85f, 0.3f, 1}, {0.35f, 0.25f, 0.05f, 1}, 8},
    {"Back Gold Petals", {0.2f, 0.15f, 0.08f, 1}, {0.9f, 0.72f, 0.25f, 1}, 9},
    {"Back Kestrun", {0.2f, 0.2f, 0.22f, 1}, {0.95f, 0.45f, 0.1f, 1}, 3},
    {"Back Space", {0.02f, 0.02f, 0.08f, 1}, {1, 1, 0.9f, 1}, 10},
    {"Back Classic", {0.12f, 0.35f, 0.15f, 1}, {0.95f, 0.95f, 0.9f, 1}, 2},
    {"Back Brackwen", {0.4f, 0.08f, 0.2f, 1}, {0.95f, 0.8f, 0.5f, 1}, 5},
};

// A back: a white margin, the ground, a pattern in the ink and a thin frame.
Canvas Back(const BackStyle& b)
{
    const int S = 256;
    Canvas c(S, S, kDeckAssetsWhite);
    Sdf inner = RoundRect(14, 14, S - 14, S - 14, 10);
    c.Paint(inner, b.ground);
    Colour ink = b.ink;
    ink.a = 0.85f;
    std::vector<Sdf> marks;
    switch (b.pattern) {
    case 0:  // lattice of diamonds
        for (int i = 0; i < 8; i++)
            for (int j = 0; j < 8; j++)
                marks.push_back(Polygon({24.0f + i * 30 + 11, 24.0f + j * 30, 24.0f + i * 30 + 22, 24.0f + j * 30 + 11,
                                         24.0f + i * 30 + 11, 24.0f + j * 30 + 22, 24.0f + i * 30, 24.0f + j * 30 + 11}));
        break;
    case 1:  // crossing diagonal lines
        for (int k = -8; k <= 8; k++) {
            marks.push_back(Stroke({k * 32.0f, 0, k * 32.0f + S, (float)S}, 2));
            marks.push_back(Stroke({k * 32.0f + S, 0, k * 32.0f, (float)S}, 2));
        }
        break;
    case 2:  // concentric frames
        for (int k = 0; k < 6; k++) {
            float m = 26.0f + k * 16;
            marks.push_back(Subtract(RoundRect(m, m, S - m, S - m, 6), RoundRect(m + 4, m + 4, S - m - 4, S - m - 4, 4)));
        }
        break;
    case 3:  // a compass star
        for (int k = 0; k < 16; k++) {
            float a = 0.3926991f * k, r = k % 2 ? 60.0f : 100.0f;
            marks.push_back(Stroke({128, 128, 128 + r * std::cos(a), 128 + r * std::sin(a)}, 3));
        }
        marks.push_back(Ring(128, 128, 40, 3));
        break;
    case 4:  // dots
        for (int i = 0; i < 9; i++)
            for (int j = 0; j < 9; j++) marks.push_back(Circle(28.0f + i * 25, 28.0f + j * 25, (i + j) % 2 ? 4.0f : 7.0f));
        break;
    case 5:  // rings
        for (int k = 0; k < 5; k++) marks.push_back(Ring(128, 128, 20.0f + k * 22, 3));
        break;
    case 6:  // spines
        for (int i = 0; i < 12; i++)
            for (int j = 0; j < 12; j++) {
                float x = 22.0f + i * 19, y = 22.0f + j * 19;
                marks.push_back(Stroke({x, y + 6, x + 4, y - 6}, 1.5f));
            }
        break;
    case 7:  // bones
        for (int j = 0; j < 5; j++) {
            float y = 44.0f + j * 42;
            marks.push_back(Stroke({60, y, 196, y}, 5));
            for (float x : {56.0f, 200.0f}) {
                marks.push_back(Circle(x, y - 7, 8));
                marks.push_back(Circle(x, y + 7, 8));
            }
        }
        break;
    case 8:  // crescents
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) {
                float x = 50.0f + i * 52, y = 50.0f + j * 52;
                marks.push_back(Subtract(Circle(x, y, 20), Circle(x + 8, y - 8, 18)));
            }
        break;
    case 9:  // petals
        for (int k = 0; k < 12; k++) {
            float a = 0.5235988f * k;
            marks.push_back(Circle(128 + 62 * std::cos(a), 128 + 62 * std::sin(a), 22));
        }
        marks.push_back(Circle(128, 128, 26));
        break;
    default:  // stars
        for (int k = 0; k < 90; k++) {
            float x = 20 + (k * 73 % 216), y = 20 + (k * 131 % 216);
            marks.push_back(Circle(x, y, (k % 7 == 0) ? 2.5f : 1.2f));
        }
        break;
    }
    Sdf pattern = Union(marks);
    c.Paint([pattern, inner](float x, float y) { return std::max(pattern(x, y), inner(x, y)); }, ink);
    c.Paint(Subtract(RoundRect(18, 18, S - 18, S - 18, 8), RoundRect(21, 21, S - 21, S - 21, 6)), b.ink);
    return c;
}

// The edges of stacked cards: fine pale lines over a dark ground.
Canvas Side(Colour dark)
{
    Canvas c(64, 64, dark);
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x++) c.Set(x, y, {0.85f, 0.85f, 0.82f, 1});
    return c;
}

bool WriteBacks(const std::string& out)
{
    for (const BackStyle& b : kBacks) {
        Canvas c = Back(b);
        std::string path = out + "/" + b.name;
        bool ok = std::string(b.name) == "Back Blue" ? WriteJpeg(path + ".jpg", c, 92) : WritePngCanvas(path + ".png", c);
        if (!ok) return false;
    }
    Canvas overlay(256, 256);
    overlay.PaintFn(RoundRect(14, 14, 242, 242, 10), [](float x, float y) {
        float t = std::max(0.0f, 1 - (x + y) / 300.0f);
        return Colour{1, 1, 1, 0.35f * t};
    });
    if (!WritePngCanvas(out + "/Back Overlay.png", overlay)) return false;
    const struct {
        const char* name;
        Colour dark;
    } sides[4] = {{"Side Dark Gray", {0.3f, 0.3f, 0.32f, 1}},
                  {"Side Dark Red", {0.4f, 0.08f, 0.1f, 1}},
                  {"Side Dark Gray 2", {0.22f, 0.22f, 0.24f, 1}},
                  {"Side Dark Blue 2", {0.1f, 0.14f, 0.35f, 1}}};
    for (const auto& s : sides)
        if (!WritePngCanvas(out + "/" + s.name + ".png", Side(s.dark))) return false;
    return true;
}

// ---- table pictures ----

// An empty place: a faint card-shaped plate with a light outline. The picture
// is stretched over a card's place, so the outline runs along the picture's
// edge with the card's own corners: a card laid there covers it exactly.
Canvas Space(int size)
{
    Canvas c(size, size);
    const float m = 0.5f;
    c.Paint(RoundRect(m, m, size - m, size - m, size * 0.07f), {1, 1, 1, 0.3f});
    c.Paint(Subtract(RoundRect(m, m, size - m, size - m, size * 0.07f),
                     RoundRect(m + 5, m + 5, size - m - 5, size - m - 5, size * 0.06f)),
            {1, 1, 1, 0.6f});
    return c;
}

bool WriteTablePictures(const std::string& out)
{
    // The shadow lies down and to the right of the card's own place.
    Canvas shadow(256, 256);
    shadow.PaintFn(RoundRect(14, 10, 256, 252, 20), [](float, float) { return Colour{0, 0, 0, 0.45f}; });
    if (!WriteTga(out + "/CardShadow.tga", shadow)) return false;
    Canvas selected(128, 128, {0.25f, 0.25f, 0.55f, 1});
    if (!WriteJpeg(out + "/CardSelected.jpg", selected, 92)) return false;
    if (!WritePngCanvas(out + "/CardSpace.png", Space(256))) return false;
    const char letters[14] = "A23456789TJQK";
    for (int r = 1; r <= 13; r++) {
        Canvas l(64, 64);
        l.Paint(Glyph(r, 10, 8, 44, 48, 3.5f), {1, 1, 1, 0.9f});
        if (!WritePngCanvas(out + "/" + std::string(1, letters[r - 1]) + ".png", l)) return false;
    }
    Canvas blank = Space(128);
    Canvas blank_opaque(128, 128, {0.16f, 0.3f, 0.2f, 1});
    blank_opaque.Blit(blank, 0, 0, 128, 128);
    Canvas redeal = Space(256);
    redeal.Paint(Ring(128, 128, 60, 9), {1, 1, 1, 0.8f});
    redeal.Paint(Polygon({178, 96, 206, 134, 160, 136}), {1, 1, 1, 0.8f});
    Canvas cross = Space(256);
    cross.Paint(Union({Stroke({70, 70, 186, 186}, 10), Stroke({186, 70, 70, 186}, 10)}), {1, 1, 1, 0.8f});
    Canvas side_tex = Side({0.3f, 0.3f, 0.32f, 1});
    Canvas back_tex = Back(kBacks[7]);
    return WriteBmp(out + "/Blank.bmp", blank_opaque) && WritePngCanvas(out + "/Blank.png", blank) &&
           WriteTga(out + "/Blank.tga", blank) && WritePngCanvas(out + "/Special1.png", redeal) &&
           WritePngCanvas(out + "/X.png", cross) && WriteBmp(out + "/DeckSide.bmp", side_tex) &&
           WriteBmp(out + "/Back.bmp", back_tex);
}

// ---- deck-side model ----

// The four walls of a stack of cards, 200 x 200 units around the middle and
// 100 units high from z = 0 (loaded at 1/100 and scaled by the stack's
// height), and the bottom plate. The first mesh carries the side picture.
bool WriteDeckSideModel(const std::string& out)
{
    assets::XMesh walls;
    walls.name = "Walls";
    walls.texture = "DeckSide.bmp";
    const float c[4][2] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    const float n[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int i = 0; i < 4; i++) {
        const float* a = c[i];
        const float* b = c[(i + 1) % 4];
        unsigned base = (unsigned)walls.positions.size() / 3;
        walls.positions.insert(walls.positions.end(), {a[0], a[1], 0, b[0], b[1], 0, b[0], b[1], 100, a[0], a[1], 100});
        for (int k = 0; k < 4; k++) walls.normals.insert(walls.normals.end(), {n[i][0], n[i][1], 0});
        walls.texture_coords.insert(walls.texture_coords.end(), {0, 1, 1, 1, 1, 0, 0, 0});
        walls.faces.push_back({base, base + 1, base + 2, base + 3});
        walls.normal_faces.push_back({base, base + 1, base + 2, base + 3});
    }
    auto plate = [](const char* name, const char* texture, float z) {
        assets::XMesh m;
        m.name = name;
        m.texture = texture;
        m.positions = {-100, -100, z, -100, 100, z, 100, 100, z, 100, -100, z};
        m.normals = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
        m.texture_coords = {0, 1, 0, 0, 1, 0, 1, 1};
        m.faces = {{0, 1, 2, 3}};
        m.normal_faces = {{0, 1, 2, 3}};
        return m;
    };
    return assets::WriteXFile(out + "/DeckSide4.x",
                              {walls, plate("Bottom", "Back.bmp", 0), plate("Core", "Blank.bmp", 0.5f)});
}

bool WriteDeckPictures(const std::string& out)
{
    return WriteElements(out) && WriteBacks(out) && WriteTablePictures(out) && WriteDeckSideModel(out);
}

}  // namespace

VELLAMY_ASSET_STEP("deck pictures", WriteDeckPictures);
