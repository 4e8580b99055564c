// A frame of play drawn whole, or only in the rectangles that changed.
#include "Game/TableRedraw.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Engine/Render/EngTextureGL.h"
#include "Game/AnimPlayer.h"
#include "Game/Effects.h"
#include "Game/Game.h"
#include "Game/KeptScreen.h"
#include "Game/Misc.h"
#include "Game/Sets.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Rules/GenClass.h"

namespace {

// Pixels added round the held and flying cards' projected corners: their
// edges' smoothing and the selection's outline; the same round the advice's
// arrows and line and round a burst's particles.
const int kTableRedrawMarginPixels = 4;
// A card in a pile is taken this much larger (the deck side's model, a space
// picture's frame) with a wider margin.
const double kPileGrowth = 1.1;
const int kPileMarginPixels = 6;
// The held cards' shadow is drawn this far from them, in table units.
const float kShadowX = 1.0f, kShadowY = -1.5f;
// The table kept under moving cards is let go when they have rested this
// long, in seconds.
const double kKeptAfterMoving = 0.25;
// Drawing a rectangle of its own costs about as much as this many pixels
// more (its draw calls, the scene gone through again); drawing the table
// in it, more again.
const long kRectPixels = 64 * 64, kTableRectPixels = 128 * 128;
// The most rectangles a frame draws apart.
const size_t kMostRects = 8;

void Mix(uint64_t* h, const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; i++) {
        *h ^= p[i];
        *h *= 1099511628211ull;
    }
}

const uint64_t kHashStart = 1469598103934665603ull;

// A card as drawn: where (its matrix as drawn) and what shows.
uint64_t CardKey(const EngMatrix& m, const Card& c) {
    uint64_t h = kHashStart;
    Mix(&h, m.m, sizeof(m.m));
    Mix(&h, &c.texture_num, sizeof(c.texture_num));
    Mix(&h, &c.face_up, sizeof(c.face_up));
    Mix(&h, &c.two_sided, sizeof(c.two_sided));
    Mix(&h, &c.moving_out, sizeof(c.moving_out));
    Mix(&h, &c.selected, sizeof(c.selected));
    return h;
}

long Area(const EngPixelRect& r) { return r.IsEmpty() ? 0 : (long)r.w * (long)r.h; }

// The rectangles cut to the window, empty ones dropped, and merged: two
// become their bounds while drawing those costs no more than drawing both
// (each rectangle costing `each` pixels more), and the pair whose bounds add
// the least while more than kMostRects are left.
void Merge(std::vector<EngPixelRect>* rects, long each) {
    std::vector<EngPixelRect>& v = *rects;
    for (EngPixelRect& r : v) r = r.ClippedTo(eng_main_window_width, eng_main_window_height);
    v.erase(std::remove_if(v.begin(), v.end(), [](const EngPixelRect& r) { return r.IsEmpty(); }), v.end());
    while (v.size() > 1) {
        size_t a = 0, b = 1;
        long least = LONG_MAX;
        for (size_t i = 0; i < v.size(); i++)
            for (size_t j = i + 1; j < v.size(); j++) {
                const long added = Area(v[i].Union(v[j])) - Area(v[i]) - Area(v[j]) - each;
                if (added < least) least = added, a = i, b = j;
            }
        if (least > 0 && v.size() <= kMostRects) break;
        v[a] = v[a].Union(v[b]);
        v.erase(v.begin() + (long)b);
    }
}

// The rectangle less the holes in it, as rectangles that share no pixel; a
// hole that would cut it into more than kMostPieces is left in (putting the
// table back under a card costs only time).
const size_t kMostPieces = 16;
std::vector<EngPixelRect> Less(const EngPixelRect& r, const std::vector<EngPixelRect>& holes) {
    std::vector<EngPixelRect> pieces{r}, next;
    for (const EngPixelRect& hole : holes) {
        if (pieces.size() * 4 > kMostPieces) break;
        next.clear();
        for (const EngPixelRect& piece : pieces) {
            EngPixelRect bands[4];
            const int n = piece.Less(hole, bands);
            next.insert(next.end(), bands, bands + n);
        }
        pieces.swap(next);
    }
    return pieces;
}

}  // namespace

TableRedraw::TableRedraw(Game* game) : game(game) {}

void TableRedraw::ForgetKept() {
    table_kept = panels_kept = 0;
    still.Forget();
}

char TableRedraw::CardsMove() const {
    return game->GetGen()->GetHeldCount() > 0 || game->GetCards()->AnimAreAnyAnimsOn();
}

void TableRedraw::Tick() {
    if (!table_kept) return;
    if (CardsMove())
        moved_at = eng_main_current_time;
    else if (eng_main_current_time >= moved_at + kKeptAfterMoving)
        ForgetKept();
}

double TableRedraw::NextChangeDue() const {
    return table_kept && !CardsMove() ? moved_at + kKeptAfterMoving : 1e300;
}

void TableRedraw::Release() {
    seen = back_kept = 0;
    ForgetKept();
    EngTextureForgetOpaqueMargins();
}

// A table that can be drawn in part: one where no screen, replay or show is
// on and no solitaire draws over its cards what follows its piles, on a
// display that can show part of a frame. A tutorial's advice (its arrows and
// line, drawn over the cards) may show. A multisampled window is drawn
// whole: its samples are resolved whenever it is shown, which costs more
// than the frame saves.
char TableRedraw::PlainTable() const {
    GenClass* gen = game->GetGen();
    Cards* cards = game->GetCards();
    if (!gen || !cards || !gen->gen_current.set_up) return 0;
    if (game->IsToolkitOn() || gen->DrawsValuesOverCards()) return 0;
    Tutorials* tutorials = game->GetTutorials();
    if (game->GetAnimPlayer()->IsPlaying() != APL_IDLE) return 0;
    if (tutorials->AreOn() && tutorials->GetState() != TUT_STATE_ASSISTED) return 0;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples <= 0 && EngDeviceCanPresentRect();
}

// The camera, the window and the board: while they stay the same, so does
// the table but for what is tracked of it.
uint64_t TableRedraw::ViewKey() const {
    uint64_t h = kHashStart;
    Mix(&h, projection, sizeof(projection));
    Mix(&h, viewport, sizeof(viewport));
    Mix(&h, &eng_main_window_width, sizeof(eng_main_window_width));
    Mix(&h, &eng_main_window_height, sizeof(eng_main_window_height));
    Sets* sets = game->GetSets();
    Mix(&h, sets->GetCurrentSet(), sizeof(Set));
    const char ready[2] = {sets->IsBackgroundReady(), sets->IsTableReady()};
    Mix(&h, ready, sizeof(ready));
    return h;
}

// Every pile of the table, in the order they are drawn.
void TableRedraw::Piles(std::vector<CardGroup*>* out) const {
    out->clear();
    Gen* g = &game->GetGen()->gen_current;
    const GenVars& v = g->vars;
    out->push_back(&g->deck);
    out->push_back(&g->waste);
    for (int i = 0; i < v.num_cells; i++) out->push_back(&g->cells[i]);
    for (int i = 0; i < v.num_foundations; i++) out->push_back(&g->foundations[i]);
    for (int i = 0; i < v.num_fans; i++) out->push_back(&g->fans[i]);
    for (int i = 0; i < v.num_tableaus; i++) out->push_back(&g->tableaus[i]);
    for (int i = 0; i < v.num_reserves; i++) out->push_back(&g->reserves[i]);
}

namespace {

// Window bounds of points of the table, seen through the camera.
struct Bounds {
    const double* projection;
    const int* viewport;
    double min_x = 1e30, min_y = 1e30, max_x = -1e30, max_y = -1e30;
    bool off_view = false;  // a point the camera cannot place

    void Add(double x, double y, double z) {
        static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        double wx, wy, wz;
        if (gluProject(x, y, z, identity, projection, viewport, &wx, &wy, &wz) != GL_TRUE) {
            off_view = true;
            return;
        }
        min_x = std::fmin(min_x, wx);
        min_y = std::fmin(min_y, wy);
        max_x = std::fmax(max_x, wx);
        max_y = std::fmax(max_y, wy);
    }
    // The rectangle, its margin added; the whole window when a point was
    // off the camera's view.
    EngPixelRect Rect(int margin) const {
        EngPixelRect r;
        if (off_view) {
            r.w = eng_main_window_width;
            r.h = eng_main_window_height;
            return r;
        }
        if (min_x > max_x) return r;
        r.x = (int)std::floor(min_x) - margin;
        r.y = (int)std::floor(min_y) - margin;
        r.w = (int)std::ceil(max_x) + margin - r.x;
        r.h = (int)std::ceil(max_y) + margin - r.y;
        return r.ClippedTo(eng_main_window_width, eng_main_window_height);
    }
};

// The corners of a card (half_w x half_h) of that matrix, of its shadow
// when it has one (only held cards have), and all again `stack` below them
// (the foot of a stacked pile's side).
void AddCard(const EngMatrix& m, double half_w, double half_h, double stack, char with_shadow, Bounds* b) {
    const float* a = m.m;
    for (int corner = 0; corner < 16; corner++) {
        if ((corner & 8) && !stack) break;
        if ((corner & 4) && !with_shadow) continue;
        const double cx = corner & 1 ? half_w : -half_w, cy = corner & 2 ? half_h : -half_h;
        const double shadow = corner & 4 ? 1.0 : 0.0;
        b->Add(a[0] * cx + a[4] * cy + a[12] + shadow * kShadowX, a[1] * cx + a[5] * cy + a[13] + shadow * kShadowY,
               a[2] * cx + a[6] * cy + a[14] - (corner & 8 ? stack : 0.0));
    }
}

// An upright rectangle of whole pixels inside a convex quad (its corners
// in window pixels, in order round it): the one between its two middle x
// and its two middle y, a pixel in, nearly all of a card turned a little;
// empty when it does not lie wholly inside (a quad too slanted or small).
EngPixelRect UprightInside(const double (&x)[4], const double (&y)[4]) {
    double xs[4] = {x[0], x[1], x[2], x[3]}, ys[4] = {y[0], y[1], y[2], y[3]};
    std::sort(xs, xs + 4);
    std::sort(ys, ys + 4);
    EngPixelRect r;
    r.x = (int)std::ceil(xs[1]) + 1;
    r.y = (int)std::ceil(ys[1]) + 1;
    r.w = (int)std::floor(xs[2]) - 1 - r.x;
    r.h = (int)std::floor(ys[2]) - 1 - r.y;
    if (r.IsEmpty()) return EngPixelRect();
    // Every corner of the rectangle on the inner side of every edge.
    double turn = 0;
    for (int e = 0; e < 4; e++) {
        const int f = (e + 1) % 4;
        const double ex = x[f] - x[e], ey = y[f] - y[e];
        for (int c = 0; c < 4; c++) {
            const double px = c & 1 ? r.x + r.w : r.x, py = c & 2 ? r.y + r.h : r.y;
            const double side = ex * (py - y[e]) - ey * (px - x[e]);
            if (turn == 0) turn = side;
            if (side == 0 || (side > 0) != (turn > 0)) return EngPixelRect();
        }
    }
    return r;
}

// The window rectangle a card of that matrix covers with opaque pixels: an
// upright rectangle inside the opaque middle of its picture, when it is
// drawn as one quad of a texture opaque within a margin; else empty.
EngPixelRect OpaqueRect(Cards* cards, const EngMatrix& m, const Card& card, const double* projection,
                        const int* viewport) {
    EngTexture* texture = cards->PlainCardTexture(&card);
    float margin_x = 0, margin_y = 0;
    if (!texture || !texture->GetTextureGL() ||
        !EngTextureOpaqueMargin(texture->GetTextureGL()->GetGLName(), &margin_x, &margin_y))
        return EngPixelRect();
    static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double half_w = cards->GetCardWidth() * 0.5 * (1.0 - 2.0 * margin_x);
    const double half_h = cards->GetCardHeight() * 0.5 * (1.0 - 2.0 * margin_y);
    double wx[4], wy[4], wz;
    for (int k = 0; k < 4; k++) {
        const double cx = k == 1 || k == 2 ? half_w : -half_w, cy = k >= 2 ? half_h : -half_h;
        const float* a = m.m;
        if (gluProject(a[0] * cx + a[4] * cy + a[12], a[1] * cx + a[5] * cy + a[13], a[2] * cx + a[6] * cy + a[14],
                       identity, projection, viewport, &wx[k], &wy[k], &wz) != GL_TRUE)
            return EngPixelRect();
    }
    return UprightInside(wx, wy);
}

}  // namespace

// A card of a pile as drawn there, with room for its outline.
EngPixelRect TableRedraw::CardRect(CardGroup* g, int i) const {
    Cards* cards = game->GetCards();
    Bounds b{projection, viewport};
    EngMatrix m;
    AddCard(*cards->RenderGetCardMatrixForDrawing(g, &g->cards[i], &m), cards->GetCardWidth() * 0.5 * kPileGrowth,
            cards->GetCardHeight() * 0.5 * kPileGrowth, 0.0, 0, &b);
    return b.Rect(kPileMarginPixels);
}

// The window rectangle a pile covers as drawn: its cards, the side of a
// stacked pile, or the picture of its empty space.
EngPixelRect TableRedraw::PileRect(CardGroup* g) const {
    Cards* cards = game->GetCards();
    const double half_w = cards->GetCardWidth() * 0.5 * kPileGrowth, half_h = cards->GetCardHeight() * 0.5 * kPileGrowth;
    const double stack = g->align == CARDS_ALIGN_STACKED ? g->stack_height + 1.0 : 0.0;
    Bounds b{projection, viewport};
    EngMatrix m;
    for (int i = 0; g->cards && i < g->num_cards; i++)
        AddCard(*cards->RenderGetCardMatrixForDrawing(g, &g->cards[i], &m), half_w, half_h, stack, 0, &b);
    AddCard(g->matrix, half_w, half_h, stack, 0, &b);
    return b.Rect(kPileMarginPixels);
}

// The window rectangle the pile's cards from `first` cover as drawn: each
// card's quad, a pixel round it.
EngPixelRect TableRedraw::CardsCover(CardGroup* g, int first, int count) const {
    Cards* cards = game->GetCards();
    Bounds b{projection, viewport};
    EngMatrix m;
    for (int i = first; i < first + count && i < g->num_cards; i++)
        AddCard(*cards->RenderGetCardMatrixForDrawing(g, &g->cards[i], &m), cards->GetCardWidth() * 0.5,
                cards->GetCardHeight() * 0.5, 0.0, 0, &b);
    return b.Rect(2);
}

// Brings what is seen of the pile up to date, adding where it changed: the
// cards that left, joined or changed (each where it was and is), or the
// whole pile where it changed as a whole (its place, its space shown or
// hidden, a stacked pile's height or top). Cards that only joined the top
// of a pile whose other cards stayed as they were are not added: their
// count is returned (0 for any other change).
int TableRedraw::SeePile(CardGroup* g, PileSeen* seen, std::vector<EngPixelRect>* changed) const {
    Cards* cards = game->GetCards();
    const int n = g->cards ? g->num_cards : 0;
    std::vector<uint64_t> keys((size_t)n);
    EngMatrix m;
    for (int i = 0; i < n; i++) keys[i] = CardKey(*cards->RenderGetCardMatrixForDrawing(g, &g->cards[i], &m), g->cards[i]);
    uint64_t key = kHashStart;
    const char empty = n == 0, stacked = g->align == CARDS_ALIGN_STACKED;
    Mix(&key, &empty, sizeof(empty));
    Mix(&key, g->matrix.m, sizeof(g->matrix.m));
    Mix(&key, &g->show_space, sizeof(g->show_space));
    Mix(&key, &g->align, sizeof(g->align));
    if (stacked) {
        Mix(&key, &g->stack_height, sizeof(g->stack_height));
        Mix(&key, keys.data(), keys.size() * sizeof(uint64_t));
    }
    if (key != seen->key) {
        const EngPixelRect now = PileRect(g);
        if (changed) changed->insert(changed->end(), {seen->rect, now});
        seen->key = key;
        seen->rect = now;
        seen->card_rects.resize((size_t)n);
        for (int i = 0; i < n; i++) seen->card_rects[i] = CardRect(g, i);
        seen->card_keys.swap(keys);
        return 0;
    }
    const int was = (int)seen->card_keys.size();
    int first_changed = n;
    for (int i = 0; i < std::min(n, was) && first_changed == n; i++)
        if (keys[i] != seen->card_keys[i]) first_changed = i;
    const int joined = n > was && first_changed == n ? n - was : 0;
    char any = 0;
    seen->card_rects.resize((size_t)std::max(n, was));
    for (int i = 0; i < std::max(n, was); i++) {
        if (i < n && i < was && keys[i] == seen->card_keys[i]) continue;
        any = 1;
        if (i < was && changed) changed->push_back(seen->card_rects[i]);
        if (i >= n) continue;
        seen->card_rects[i] = CardRect(g, i);
        if (changed && !joined) changed->push_back(seen->card_rects[i]);
    }
    seen->card_rects.resize((size_t)n);
    seen->card_keys.swap(keys);
    if (any) seen->rect = PileRect(g);
    return joined;
}

// Where the piles changed since the frame last shown: where the table is to
// be drawn again, and the cards that only joined the top of a pile.
void TableRedraw::ChangedPiles(Changes* c) {
    Piles(&piles);
    if (piles_seen.size() != piles.size()) piles_seen.assign(piles.size(), PileSeen());
    for (size_t i = 0; i < piles.size(); i++) {
        const int joined = SeePile(piles[i], &piles_seen[i], &c->table);
        if (!joined) continue;
        const int first = piles[i]->num_cards - joined;
        c->added.push_back(Added{i, first, joined, CardsCover(piles[i], first, joined)});
    }
}

// The piles that lie in a rectangle of the window, as the frame last shown
// drew them: the table drawn again there draws them alone.
const std::vector<CardGroup*>* TableRedraw::PilesIn(const EngPixelRect& r) {
    piles_in.clear();
    for (size_t i = 0; i < piles.size() && i < piles_seen.size(); i++)
        if (piles_seen[i].rect.Overlaps(r)) piles_in.push_back(piles[i]);
    return &piles_in;
}

// Whether the cards added to a pile can be drawn alone over the kept table:
// nothing else of the table changed where they lie (a pile, a burst), and no
// card of a pile drawn after theirs lies there (nor a stacked pile's side or
// a space).
char TableRedraw::LaidAlone(const Added& a, const Changes& c) const {
    for (const EngPixelRect& r : c.table)
        if (r.Overlaps(a.rect)) return 0;
    for (const Added& other : c.added)
        if (&other != &a && other.rect.Overlaps(a.rect)) return 0;
    for (size_t j = a.pile + 1; j < piles.size(); j++) {
        CardGroup* g = piles[j];
        if (!piles_seen[j].rect.Overlaps(a.rect)) continue;
        if (g->align == CARDS_ALIGN_STACKED || !g->cards || g->num_cards <= 0) return 0;
        if (CardsCover(g, 0, g->num_cards).Overlaps(a.rect)) return 0;
    }
    return 1;
}

// Cards added on top of a pile drawn over the kept table where they lie,
// as the table draws them.
void TableRedraw::DrawAdded(const Added& a) {
    Cards* cards = game->GetCards();
    CardGroup* g = piles[a.pile];
    still.Restore(&a.rect, 1);
    glScissor(a.rect.x, a.rect.y, a.rect.w, a.rect.h);
    game->UpdateLights();
    eng_main_device->TurnOnLighting();
    cards->PrepareToRender();
    for (int i = a.first; i < a.first + a.count; i++) cards->RenderCard(g, i, &g->cards[i]);
    EngQuadBatchFlush();
    cards->RestoreAfterRendering();
}

// The window rectangles of what moves: each flying card, and the held cards
// with their shadow; and a key of them as drawn.
uint64_t TableRedraw::MovingRects(std::vector<EngPixelRect>* out) const {
    out->clear();
    Cards* cards = game->GetCards();
    struct Seen {
        const TableRedraw* self;
        double half_w, half_h;
        std::vector<EngPixelRect>* out;
        uint64_t key;
    } seen{this, cards->GetCardWidth() * 0.5, cards->GetCardHeight() * 0.5, out, kHashStart};
    cards->AnimDrawnCardMatrices(
        [](const EngMatrix& m, const Card& card, void* data) {
            Seen* s = static_cast<Seen*>(data);
            Bounds b{s->self->projection, s->self->viewport};
            AddCard(m, s->half_w, s->half_h, 0.0, 0, &b);
            s->out->push_back(b.Rect(kTableRedrawMarginPixels));
            const uint64_t key = CardKey(m, card);
            Mix(&s->key, &key, sizeof(key));
        },
        &seen);
    GenPile* held = &game->GetGen()->gen_current.selection.cards;
    if (held->cards && held->num_cards > 0) {
        Bounds b{projection, viewport};
        EngMatrix m;
        for (int i = 0; i < held->num_cards; i++) {
            const EngMatrix& drawn = *cards->RenderGetCardMatrixForDrawing(held, &held->cards[i], &m);
            AddCard(drawn, seen.half_w, seen.half_h, 0.0, 1, &b);
            const uint64_t key = CardKey(drawn, held->cards[i]);
            Mix(&seen.key, &key, sizeof(key));
        }
        out->push_back(b.Rect(kTableRedrawMarginPixels));
    }
    return seen.key;
}

// The window rectangle the held cards cover with opaque pixels, where the
// table and their shadow would be drawn only to be covered: the rectangles
// of a fanned run that meet make one.
EngPixelRect TableRedraw::HeldCardsCover() const {
    Cards* cards = game->GetCards();
    GenPile* group = &game->GetGen()->gen_current.selection.cards;
    EngPixelRect cover;
    for (int i = 0; group->cards && i < group->num_cards; i++) {
        EngMatrix m;
        const EngPixelRect r =
            OpaqueRect(cards, *cards->RenderGetCardMatrixForDrawing(group, &group->cards[i], &m), group->cards[i],
                       projection, viewport);
        if (r.IsEmpty()) continue;
        // Two rectangles one above the other that meet cover the one that
        // spans both heights over the width they share.
        const int x0 = std::max(r.x, cover.x), x1 = std::min(r.x + r.w, cover.x + cover.w);
        if (!cover.IsEmpty() && x1 > x0 && r.y <= cover.y + cover.h && cover.y <= r.y + r.h) {
            EngPixelRect both;
            both.x = x0;
            both.w = x1 - x0;
            both.y = std::min(r.y, cover.y);
            both.h = std::max(r.y + r.h, cover.y + cover.h) - both.y;
            cover = Area(both) >= std::max(Area(r), Area(cover)) ? both : Area(r) > Area(cover) ? r : cover;
        } else if (Area(r) > Area(cover)) {
            cover = r;
        }
    }
    return cover.ClippedTo(eng_main_window_width, eng_main_window_height);
}

// Where the moving cards cover with opaque pixels what lies under them: the
// held cards' cover, else each flying card's. Everything drawn after a card
// is drawn over it anyway, so the kept table need not be put back there.
// None off a software renderer, where shading a pixel twice costs little, or
// where the table is drawn with the depth test.
void TableRedraw::OpaqueCovers(std::vector<EngPixelRect>* out) const {
    out->clear();
    if (!EngDeviceDrawsInSoftware() || eng_main_device->IsDepthBufferOn()) return;
    if (game->GetGen()->GetHeldCount() > 0) {
        const EngPixelRect held = HeldCardsCover();
        if (!held.IsEmpty()) out->push_back(held);
        return;
    }
    struct Seen {
        const TableRedraw* self;
        std::vector<EngPixelRect>* out;
    } seen{this, out};
    game->GetCards()->AnimDrawnCardMatrices(
        [](const EngMatrix& m, const Card& card, void* data) {
            Seen* s = static_cast<Seen*>(data);
            const EngPixelRect r = OpaqueRect(s->self->game->GetCards(), m, card, s->self->projection, s->self->viewport);
            if (!r.IsEmpty()) s->out->push_back(r);
        },
        &seen);
}

// The window rectangles of the tutorial's advice: each arrow's and its
// line's.
void TableRedraw::AdviceRects(std::vector<EngPixelRect>* out) const {
    out->clear();
    Tutorials* tutorials = game->GetTutorials();
    TutPlay* play = game->GetTutPlay();
    if (!tutorials->AreOn() || tutorials->GetState() != TUT_STATE_ASSISTED || !play) return;
    struct Arrows {
        const TableRedraw* self;
        std::vector<Bounds> each;
    } arrows{this, {}};
    Dimension line;
    const char line_shown = play->DrawnShape(
        [](int arrow, float x, float y, float z, void* data) {
            Arrows* a = static_cast<Arrows*>(data);
            while ((int)a->each.size() <= arrow) a->each.push_back(Bounds{a->self->projection, a->self->viewport});
            a->each[(size_t)arrow].Add(x, y, z);
        },
        &arrows, &line);
    for (const Bounds& b : arrows.each) out->push_back(b.Rect(kTableRedrawMarginPixels));
    if (line_shown) out->push_back(PixelRectOfArea(line, kTableRedrawMarginPixels));
}

// The overlay's change since the frame last shown: the rectangles of the
// panels whose text changed (each in `panel_changes`, their bounds
// returned); the whole window when anything else of it changed (a panel
// shown or hidden, the menu button fading, the battery flashing). The
// overlay as it is now is remembered.
EngPixelRect TableRedraw::OverlayChange() {
    panel_changes.clear();
    Misc* misc = game->GetMisc();
    std::string key;
    const char overlay_still = misc->StillOverlayKey(&key);
    MiscPanel now[MISC_MAX_PANELS];
    const int count = misc->GetPanels(now);
    EngPixelRect changed;
    if (!overlay_still || key != overlay_key || count != panel_count) {
        changed.w = eng_main_window_width;
        changed.h = eng_main_window_height;
    } else {
        for (int i = 0; i < count; i++)
            if (now[i].text != panels_seen[i].text) {
                panel_changes.push_back(misc->PanelRect(panels_seen[i]).Union(misc->PanelRect(now[i])));
                changed = changed.Union(panel_changes.back());
            }
    }
    overlay_key = overlay_still ? key : std::string();
    panel_count = count;
    for (int i = 0; i < count; i++) panels_seen[i] = now[i];
    return changed;
}

// The frame drawn whole is what the window shows: everything tracked is
// seen as it is now.
void TableRedraw::SeeAll() {
    Piles(&piles);
    piles_seen.assign(piles.size(), PileSeen());
    for (size_t i = 0; i < piles.size(); i++) SeePile(piles[i], &piles_seen[i], nullptr);
    moving_key = MovingRects(&moving);
    OverlayChange();
    tutorial_key = game->GetTutorials()->PictureKey();
    AdviceRects(&advice);
    BurstRects(&bursts);
    seen = 1;
}

// The window rectangles of the bursts over the table.
void TableRedraw::BurstRects(std::vector<EngPixelRect>* out) const {
    out->clear();
    Effects* effects = game->GetEffects();
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) {
        Vector3d low, high;
        if (!effects->SlotBounds(i, &low, &high)) continue;
        Bounds b{projection, viewport};
        for (int corner = 0; corner < 8; corner++)
            b.Add(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
        out->push_back(b.Rect(kTableRedrawMarginPixels));
    }
}

// What changed since the frame last shown, which is then seen as it is now:
// where the piles changed or a burst shows (the table itself), where moving
// cards were and are, the panels whose text changed and the advice where it
// changed. 0 when nothing did.
char TableRedraw::Gather(Changes* c) {
    ChangedPiles(c);
    std::vector<EngPixelRect> now;
    BurstRects(&now);
    c->table.insert(c->table.end(), bursts.begin(), bursts.end());
    c->table.insert(c->table.end(), now.begin(), now.end());
    bursts.swap(now);
    // Added cards that cannot be drawn alone have the table drawn again
    // there.
    std::vector<Added> alone;
    for (const Added& a : c->added)
        if (LaidAlone(a, *c))
            alone.push_back(a);
        else
            for (int i = a.first; i < a.first + a.count; i++) c->table.push_back(piles_seen[a.pile].card_rects[(size_t)i]);
    c->added.swap(alone);
    const uint64_t key = MovingRects(&now);
    if (key != moving_key || now != moving) {
        c->drawn.insert(c->drawn.end(), moving.begin(), moving.end());
        c->drawn.insert(c->drawn.end(), now.begin(), now.end());
        moving.swap(now);
        moving_key = key;
    }
    const uint64_t tutorial = game->GetTutorials()->PictureKey();
    if (tutorial != tutorial_key) {
        AdviceRects(&now);
        c->drawn.insert(c->drawn.end(), advice.begin(), advice.end());
        c->drawn.insert(c->drawn.end(), now.begin(), now.end());
        advice.swap(now);
        tutorial_key = tutorial;
    }
    const EngPixelRect overlay = OverlayChange();
    c->all = overlay.w == eng_main_window_width && overlay.h == eng_main_window_height;
    c->panels_only = !c->all && c->drawn.empty() && c->table.empty() && c->added.empty() && !panel_changes.empty();
    c->drawn.insert(c->drawn.end(), panel_changes.begin(), panel_changes.end());
    Merge(&c->table, kTableRectPixels);
    c->drawn.insert(c->drawn.end(), c->table.begin(), c->table.end());
    for (const Added& a : c->added) c->drawn.push_back(a.rect);
    Merge(&c->drawn, kRectPixels);
    if (c->all) c->drawn.assign(1, EngPixelRect{0, 0, eng_main_window_width, eng_main_window_height});
    return !c->drawn.empty();
}

// The back buffer's table kept: its colour alone while the table is drawn
// without the depth test (in order, back to front), as play draws it.
char TableRedraw::KeepTable() {
    const int w = eng_main_window_width, h = eng_main_window_height;
    panels_kept = 0;
    table_kept = eng_main_device->IsDepthBufferOn() ? still.Keep(w, h) : still.KeepColour(w, h);
    return table_kept;
}

// The panels' rectangles alone kept, as the still table's frames put back
// only them.
char TableRedraw::KeepPanels() {
    Misc* misc = game->GetMisc();
    EngPixelRect rects[MISC_MAX_PANELS];
    for (int i = 0; i < panel_count; i++) rects[i] = misc->PanelRect(panels_seen[i]);
    table_kept = 0;
    panels_kept = still.KeepParts(eng_main_window_width, eng_main_window_height, eng_main_device->IsDepthBufferOn(),
                                  rects, panel_count);
    return panels_kept;
}

// Each rectangle drawn again: the table put back from the kept picture (but
// where an opaque card will cover it, and where the table was drawn already
// in this frame) or drawn there, or left as it was drawn; then what moves
// and the overlay over it there.
void TableRedraw::DrawOver(const std::vector<EngPixelRect>& parts, const std::vector<EngPixelRect>& holes,
                           TableUnder under, const std::vector<EngPixelRect>& drawn_here) {
    Cards* cards = game->GetCards();
    const char held = game->GetGen()->GetHeldCount() > 0;
    // The table drawn in this frame holds until a part draws over it (the
    // parts may overlap).
    std::vector<EngPixelRect> fresh = drawn_here, next;
    for (const EngPixelRect& part : parts) {
        const std::vector<EngPixelRect> bands = under == TABLE_PUT_BACK ? Less(part, holes) : std::vector<EngPixelRect>{part};
        if (under == TABLE_PUT_BACK) {
            std::vector<EngPixelRect> not_put_back = holes;
            not_put_back.insert(not_put_back.end(), fresh.begin(), fresh.end());
            const std::vector<EngPixelRect> put_back = fresh.empty() ? bands : Less(part, not_put_back);
            still.Restore(put_back.data(), (int)put_back.size());
            next.clear();
            for (const EngPixelRect& f : fresh) {
                EngPixelRect pieces[4];
                next.insert(next.end(), pieces, pieces + f.Less(part, pieces));
            }
            fresh.swap(next);
        }
        glScissor(part.x, part.y, part.w, part.h);
        if (under == TABLE_DRAWN_HERE) game->RenderGameStill(PilesIn(part));
        game->UpdateLights();
        eng_main_device->TurnOnLighting();
        cards->PrepareToRender();
        // The held cards' shadow is left out under their own cover.
        const char cut = held && !(bands.size() == 1 && bands[0] == part);
        cards->SetGroupShadowsOnlyWithin(cut ? bands.data() : nullptr, cut ? (int)bands.size() : 0);
        game->RenderGameMoving(&part);
        cards->SetGroupShadowsOnlyWithin(nullptr, 0);
    }
}

void TableRedraw::Show(FrameKind kind, const std::vector<EngPixelRect>& rects) {
    last = kind;
    shown = rects;
    EngDevicePresentOnlyRect(rects.empty() ? EngPixelRect() : rects[0]);
    for (size_t i = 1; i < rects.size(); i++) EngDevicePresentAlsoRect(rects[i]);
}

// Only the changed rectangles drawn: the kept table put back in them, the
// piles that changed drawn into it first; or, with no kept picture that
// holds them, the table drawn in them.
char TableRedraw::KeptHoldsAll(const std::vector<EngPixelRect>& rects) const {
    char held = still.IsKept();
    for (const EngPixelRect& r : rects) held = held && still.Holds(r);
    return held;
}

void TableRedraw::DrawParts(const Changes& c) {
    glEnable(GL_SCISSOR_TEST);
    scissored = 1;
    char put_back = KeptHoldsAll(c.drawn);
    // Where the back buffer holds the table as it is now, drawn in this
    // frame: the kept picture is not put back there.
    std::vector<EngPixelRect> changed;
    if (put_back && (!c.table.empty() || !c.added.empty())) {
        // The added cards first: a table drawn again after them is whole.
        changed = c.table;
        for (const Added& a : c.added) {
            DrawAdded(a);
            changed.push_back(a.rect);
        }
        for (const EngPixelRect& r : c.table) {
            glScissor(r.x, r.y, r.w, r.h);
            game->RenderGameStill(PilesIn(r));
        }
        put_back = still.Update(changed.data(), (int)changed.size());
    }
    // The table changed where the kept picture does not hold it.
    if (!put_back && (!c.table.empty() || !c.added.empty())) ForgetKept();
    std::vector<EngPixelRect> holes;
    if (put_back) OpaqueCovers(&holes);
    DrawOver(c.drawn, holes, put_back ? TABLE_PUT_BACK : TABLE_DRAWN_HERE, changed);
    Show(FRAME_PART, c.drawn);
}

// A still table's panels whose text changed while no picture is kept: the
// table drawn in every panel's rectangle and kept there, then the panels
// over it.
void TableRedraw::KeepPanelsInPart(const Changes& c) {
    Misc* misc = game->GetMisc();
    std::vector<EngPixelRect> parts = c.drawn;
    for (int i = 0; i < panel_count; i++) parts.push_back(misc->PanelRect(panels_seen[i]));
    Merge(&parts, kRectPixels);
    glEnable(GL_SCISSOR_TEST);
    scissored = 1;
    for (const EngPixelRect& r : parts) {
        glScissor(r.x, r.y, r.w, r.h);
        game->RenderGameStill(PilesIn(r));
    }
    const char kept = KeepPanels();
    DrawOver(parts, {}, TABLE_DRAWN);
    Show(kept ? FRAME_KEPT : FRAME_PART, parts);
}

// A frame of a table that is not plain (a screen over it, a replay): drawn
// whole and swapped, and nothing of it is kept.
void TableRedraw::DrawWhole() {
    seen = back_kept = 0;
    ForgetKept();
    EngDeviceTakePresentRects(nullptr);
    last = FRAME_WHOLE;
    shown.assign(1, EngPixelRect{0, 0, eng_main_window_width, eng_main_window_height});
    game->RenderGame();
}

// The table drawn whole and shown as the window's rectangle, so that the
// back buffer keeps the frame shown. While cards move the table under them
// is kept first; otherwise nothing kept is put back over a frame drawn
// whole, and what was kept (the whole window's colour, and its depth where
// the table draws with it) is freed now rather than held while the table
// stands still.
void TableRedraw::DrawWholeTable(char moving) {
    FrameKind kind = FRAME_WHOLE;
    if (moving) {
        game->RenderGameStill();
        if (KeepTable()) kind = FRAME_KEPT;
        game->RenderGameMoving();
    } else {
        ForgetKept();
        game->RenderGame();
    }
    SeeAll();
    back_kept = 1;
    Show(kind, {EngPixelRect{0, 0, eng_main_window_width, eng_main_window_height}});
}

void TableRedraw::Draw() {
    drawn = 1;
    // The window's buffers changed (a resize, another display, a new
    // device): nothing kept or left in the back buffer is the table's now;
    // this frame is drawn whole and swapped whole (the renderer takes its
    // back buffer's size from a full swap), which may leave nothing in the
    // back buffer.
    const char buffers_changed = generation != EngDeviceBuffersGeneration();
    if (buffers_changed) {
        generation = EngDeviceBuffersGeneration();
        seen = back_kept = 0;
        ForgetKept();
    }
    // Under the screens nothing is drawn in part: the kept table is freed,
    // and the next partial frame keeps it again.
    if (game->IsToolkitOn()) {
        ForgetKept();
        EngTextureForgetOpaqueMargins();
    }
    if (!PlainTable()) return DrawWhole();
    // The camera as the frame before left it: the table's own view.
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const uint64_t key = ViewKey();
    const char same_view = key == view_key;
    view_key = key;
    const char moving = CardsMove();
    if (moving) moved_at = eng_main_current_time;
    // The first frame of a drag or a flight keeps the table under the
    // moving cards.
    if (!seen || !same_view || (moving && !table_kept)) {
        DrawWholeTable(moving);
        if (buffers_changed) back_kept = 0;
        return;
    }
    Changes c;
    if (!Gather(&c)) {
        // Nothing changed: nothing to draw or show.
        Show(FRAME_NOTHING, {});
    } else if (!back_kept && !table_kept) {
        DrawWholeTable(moving);
    } else {
        // The back buffer left nothing after a whole swap: the kept table
        // is put back all over.
        if (!back_kept) c.drawn.assign(1, EngPixelRect{0, 0, eng_main_window_width, eng_main_window_height});
        if (c.panels_only && !moving && !table_kept && !KeptHoldsAll(c.drawn))
            KeepPanelsInPart(c);
        else
            DrawParts(c);
        back_kept = 1;
    }
}

void TableRedraw::EndFrame() {
    // A frame drawn without the table (a screen alone, the end-of-game
    // show) leaves nothing in the back buffer to draw over.
    // Its kept table is freed.
    if (!drawn) {
        seen = back_kept = 0;
        ForgetKept();
    }
    drawn = 0;
    if (!scissored) return;
    glDisable(GL_SCISSOR_TEST);
    scissored = 0;
}
