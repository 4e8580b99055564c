// The game's skin atlas ("Buttons.png", 512 x 512): every state region of the
// skin table painted with a look that suits its element (dark glass panels,
// title bars, buttons whose states brighten, darken or grey out, fields,
// arrows, check boxes, plain fills). Mirrored and flipped elements ("ArrowR",
// "TitleInv") reuse their partner's art through their reversed regions, so
// they are not painted. Larger regions are painted first: where regions share
// pixels the smaller element's look wins, unless it lies inside a region of
// the same look, whatever the states of the two: it is then cut from that
// region's art (the text field's edited look, a panel's highlight and the
// table's rows share one field's region; painting the rows' own fields inside
// it drew the edited field with a second frame inside its own). The two large
// backs are a look of their own, so the window backs inside them keep their
// own rims. A plain fill that overlaps one of its
// own look is painted over it without clearing the shared pixels: clearing
// them would leave the edge of the later fill as a half-transparent line
// across the earlier one, drawn as a band across every panel cut from it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Game/SolMWinSkinTable.h"
#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"

namespace {

using deckart::Canvas;
using deckart::Colour;
using deckart::RoundRect;

const int kGameSkinAssetsSize = 512;

enum Look { GLASS, BIG_GLASS, OPEN_LIST, BAR, BUTTON, FIELD, ARROW_LEFT, ARROW_UP, ARROW_DOWN, CHECK_ON, CHECK_OFF, THUMB,
            BLACK, WHITE, LINE, START, SKIP };

struct LookOf {
    const char* id;
    Look look;
};
const LookOf kLooks[] = {
    {"ArrowL", ARROW_LEFT}, {"ArrowR", SKIP}, {"TitleInv", SKIP}, {"Heading", BAR}, {"Title", BAR},
    {"StdWinTitle", BAR}, {"StdBackHeading", BAR}, {"StdTabPanelHeading", BAR}, {"Main", BUTTON},
    {"StdPushButton", BUTTON}, {"StdButtonHide", BUTTON}, {"Panel", FIELD}, {"StdChoice", FIELD},
    {"StdTextEdit", FIELD}, {"StdPanel", FIELD}, {"StdListOpenSel", FIELD}, {"StdScrollBack", FIELD},
    {"StdTabPanelRowBack1", FIELD}, {"StdTabPanelRowBack2", FIELD}, {"StdTabPanelRowSel", FIELD},
    {"StdUpArrow", ARROW_UP}, {"StdDownArrow", ARROW_DOWN}, {"StdCheckButton", CHECK_ON},
    {"StdUnCheckButton", CHECK_OFF}, {"StdScrollButton", THUMB}, {"StdVScrollButton", THUMB},
    {"StdVScrollBack", FIELD}, {"StdTabPanelVertDiv", LINE}, {"Black", BLACK}, {"Back4", BLACK},
    {"StdBlack", BLACK}, {"StdWhite", WHITE}, {"HorzLine", LINE}, {"Start", START},
    // An open drop-down list lies over the page's controls: its top, body and
    // bottom are cut from one panel of the dark glass, painted opaque.
    {"StdListOpenTop", OPEN_LIST}, {"StdListOpenMain", OPEN_LIST}, {"StdListOpenBot", OPEN_LIST},
    // The two large backs the window backs' regions lie in.
    {"Box", BIG_GLASS}, {"TitleBack", BIG_GLASS},
};

Look LookFor(const char* id) {
    for (const LookOf& l : kLooks)
        if (!strcmp(l.id, id)) return l.look;
    return GLASS;  // window and panel backs
}

Colour GameSkinAssetsMix(Colour a, Colour b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

Colour Shade(Colour c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

struct Box {
    float x0, y0, x1, y1;
};

Box BoxOf(solskin::Region r) {
    return {std::min(r.l, r.r) * kGameSkinAssetsSize, std::min(r.t, r.b) * kGameSkinAssetsSize, std::max(r.l, r.r) * kGameSkinAssetsSize,
            std::max(r.t, r.b) * kGameSkinAssetsSize};
}

void GameSkinAssetsPanel(Canvas& c, Box b, float radius, float rim, Colour edge, Colour top, Colour bottom) {
    c.Paint(RoundRect(b.x0, b.y0, b.x1, b.y1, radius), edge);
    const float y0 = b.y0, y1 = b.y1;
    c.PaintFn(RoundRect(b.x0 + rim, b.y0 + rim, b.x1 - rim, b.y1 - rim, std::max(0.0f, radius - rim)),
              [=](float, float y) { return GameSkinAssetsMix(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)); });
}

void Clear(Canvas& c, Box b) {
    for (int y = (int)b.y0; y < (int)std::ceil(b.y1) && y < kGameSkinAssetsSize; y++)
        for (int x = (int)b.x0; x < (int)std::ceil(b.x1) && x < kGameSkinAssetsSize; x++) c.Set(x, y, {0, 0, 0, 0});
}

void GameSkinAssetsTriangle(Canvas& c, Box b, int dir, Colour colour) {
    const float w = b.x1 - b.x0, h = b.y1 - b.y0;
    const float x0 = b.x0 + w * 0.25f, x1 = b.x1 - w * 0.25f, y0 = b.y0 + h * 0.25f, y1 = b.y1 - h * 0.25f;
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    std::vector<float> pts;
    if (dir == 0) pts = {x1, y0, x1, y1, x0, my};
    else if (dir == 1) pts = {x0, y1, x1, y1, mx, y0};
    else pts = {x0, y0, x1, y0, mx, y1};
    c.Paint(deckart::Polygon(pts), colour);
}

bool PlainFill(Look look) { return look == BLACK || look == WHITE; }

// State 0 normal, 1 highlighted, 2 pressed, 3 disabled.
void PaintLook(Canvas& c, Look look, Box b, int state, bool clear) {
    const float h = b.y1 - b.y0, w = b.x1 - b.x0;
    const float radius = std::min(std::min(w, h) * 0.3f, 10.0f);
    const float bright = state == 1 ? 1.2f : state == 2 ? 0.8f : 1.0f;
    const Colour ink = {0.08f, 0.1f, 0.16f, 1};
    if (clear && look != LINE) Clear(c, b);
    switch (look) {
    case GLASS:
    case BIG_GLASS:
        GameSkinAssetsPanel(c, b, radius, 2, {0.55f, 0.62f, 0.75f, 0.9f}, {0.06f, 0.085f, 0.15f, 0.9f}, {0.02f, 0.03f, 0.07f, 0.94f});
        break;
    case OPEN_LIST:
        GameSkinAssetsPanel(c, b, radius, 2, {0.55f, 0.62f, 0.75f, 1}, {0.06f, 0.085f, 0.15f, 1}, {0.02f, 0.03f, 0.07f, 1});
        break;
    case BAR:
        GameSkinAssetsPanel(c, b, radius, 1.5f, {0.08f, 0.13f, 0.26f, 1}, {0.2f, 0.32f, 0.6f, 1}, {0.1f, 0.17f, 0.38f, 1});
        break;
    case BUTTON: {
        const Colour top = state == 3 ? Colour{0.3f, 0.3f, 0.3f, 1} : Shade({0.2f, 0.4f, 0.25f, 1}, bright);
        const Colour bottom = state == 3 ? Colour{0.18f, 0.18f, 0.18f, 1} : Shade({0.08f, 0.22f, 0.12f, 1}, bright);
        GameSkinAssetsPanel(c, b, radius, 2, {0.06f, 0.14f, 0.08f, 1}, state == 2 ? bottom : top, state == 2 ? top : bottom);
        break;
    }
    case FIELD:
        GameSkinAssetsPanel(c, b, std::min(radius, 5.0f), 1.5f, {0.5f, 0.56f, 0.68f, 1}, Shade({0.24f, 0.27f, 0.34f, 1}, bright),
              Shade({0.14f, 0.16f, 0.21f, 1}, bright));
        break;
    case ARROW_LEFT:
        GameSkinAssetsPanel(c, b, radius, 2, ink, Shade({0.4f, 0.6f, 0.85f, 1}, bright), Shade({0.2f, 0.35f, 0.6f, 1}, bright));
        GameSkinAssetsTriangle(c, b, 0, state == 3 ? Colour{0.6f, 0.6f, 0.6f, 1} : Colour{1, 1, 1, 1});
        break;
    case ARROW_UP:
    case ARROW_DOWN:
        GameSkinAssetsPanel(c, b, radius, 2, ink, {0.85f, 0.87f, 0.9f, 1}, {0.65f, 0.68f, 0.74f, 1});
        GameSkinAssetsTriangle(c, b, look == ARROW_UP ? 1 : 2, ink);
        break;
    case CHECK_ON:
    case CHECK_OFF:
        GameSkinAssetsPanel(c, b, 4, 2.5f, ink, {1, 1, 1, 1}, {0.86f, 0.88f, 0.9f, 1});
        if (look == CHECK_ON)
            c.Paint(deckart::Stroke({b.x0 + w * 0.22f, b.y0 + h * 0.52f, b.x0 + w * 0.42f, b.y0 + h * 0.74f,
                                     b.x0 + w * 0.8f, b.y0 + h * 0.26f},
                                    std::max(1.5f, w * 0.08f)),
                    {0.1f, 0.5f, 0.15f, 1});
        break;
    case THUMB:
        GameSkinAssetsPanel(c, b, std::min(radius, 4.0f), 1.5f, ink, {0.75f, 0.8f, 0.9f, 1}, {0.45f, 0.52f, 0.65f, 1});
        break;
    case BLACK:
        c.Paint(RoundRect(b.x0, b.y0, b.x1, b.y1, 3), {0, 0, 0, 1});
        break;
    case WHITE:
        c.Paint(RoundRect(b.x0, b.y0, b.x1, b.y1, 3), {1, 1, 1, 1});
        break;
    case LINE: {
        const bool across = w > h;
        const float m = across ? (b.y0 + b.y1) / 2 : (b.x0 + b.x1) / 2;
        if (across) c.Paint(RoundRect(b.x0, m - 1.5f, b.x1, m + 1.5f, 1.5f), {1, 1, 1, 1});
        else c.Paint(RoundRect(m - 1.5f, b.y0, m + 1.5f, b.y1, 1.5f), {1, 1, 1, 1});
        break;
    }
    case START:
        GameSkinAssetsPanel(c, b, radius, 2, {0.3f, 0.2f, 0.02f, 1}, {0.98f, 0.8f, 0.3f, 1}, {0.85f, 0.55f, 0.1f, 1});
        break;
    case SKIP:
        break;
    }
}

struct Job {
    Look look;
    Box box;
    int state;
    float area;
};

bool WriteGameSkin(const std::string& out) {
    std::vector<Job> jobs;
    for (const solskin::Element& e : solskin::kElements) {
        const Look look = LookFor(e.id);
        if (look == SKIP) continue;
        for (int s = 0; s < 4; s++) {
            if (s > 0 && e.kind[s - 1] != solskin::OWN) continue;
            const Box b = BoxOf(solskin::StateRegion(e, s));
            jobs.push_back({look, b, s, (b.x1 - b.x0) * (b.y1 - b.y0)});
        }
    }
    // The open list's pieces lie in the panel they are cut from.
    Box list = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const Job& j : jobs)
        if (j.look == OPEN_LIST)
            list = {std::min(list.x0, j.box.x0), std::min(list.y0, j.box.y0), std::max(list.x1, j.box.x1),
                    std::max(list.y1, j.box.y1)};
    if (list.x1 > list.x0) jobs.push_back({OPEN_LIST, list, 0, (list.x1 - list.x0) * (list.y1 - list.y0)});
    // Two regions of one cell of the atlas, a pixel or two apart at their
    // edges, show one art: painted in two looks, the larger one's rim would
    // stay as a thin line beside the smaller one's art, drawn at the end of
    // every control cut from the larger region (a slider's track). A line is
    // drawn over what lies under it, so the region under a line keeps its own.
    auto same_cell = [](const Box& a, const Box& b) {
        return std::fabs(a.x0 - b.x0) <= 2 && std::fabs(a.y0 - b.y0) <= 2 && std::fabs(a.x1 - b.x1) <= 2 &&
               std::fabs(a.y1 - b.y1) <= 2;
    };
    for (Job& j : jobs)
        for (const Job& k : jobs)
            if (k.area < j.area && (k.look != j.look || k.state != j.state) && k.look != LINE && same_cell(j.box, k.box)) {
                j.look = k.look;
                j.state = k.state;
            }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.area > b.area; });
    // A region lying inside one already painted with the same look keeps
    // that art, in whichever state it was painted (a window back's inner part
    // is the same back; a row cut from a field is part of that field).
    auto inside = [](const Box& a, const Box& b) {
        return a.x0 >= b.x0 - 2 && a.y0 >= b.y0 - 2 && a.x1 <= b.x1 + 2 && a.y1 <= b.y1 + 2;
    };
    auto overlap = [](const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
    Canvas c(kGameSkinAssetsSize, kGameSkinAssetsSize);
    std::vector<Job> painted;
    for (const Job& j : jobs) {
        bool covered = false, over_own = false;
        for (const Job& p : painted) {
            if (p.look == j.look && inside(j.box, p.box)) covered = true;
            if (p.look == j.look && overlap(j.box, p.box)) over_own = true;
        }
        if (covered) continue;
        PaintLook(c, j.look, j.box, j.state, !(over_own && PlainFill(j.look)));
        painted.push_back(j);
    }
    if (!deckart::WritePngCanvas(out + "/Buttons.png", c)) {
        std::fprintf(stderr, "skin: cannot write Buttons.png\n");
        return false;
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("game skin", WriteGameSkin);
