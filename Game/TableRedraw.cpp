// A frame of play drawn whole, or only around the held and flying cards
// while nothing else moves.
#include "Game/TableRedraw.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTextureGL.h"
#include "Game/AnimPlayer.h"
#include "Game/Effects.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/Tutorials.h"
#include "Rules/GenClass.h"

namespace {

// Pixels added round the held cards' projected corners: their edges'
// smoothing and the selection's outline.
const int kTableRedrawMarginPixels = 4;
// A pile's rectangle is taken this much larger than its cards (the deck
// side's model, a space picture's frame) with a wider margin.
const double kPileGrowth = 1.1;
const int kPileMarginPixels = 6;
// The held cards' shadow is drawn this far from them, in table units.
const float kShadowX = 1.0f, kShadowY = -1.5f;

void Mix(uint64_t* h, const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; i++) {
        *h ^= p[i];
        *h *= 1099511628211ull;
    }
}

void MixGroup(uint64_t* h, CardGroup* g) {
    Mix(h, &g->num_cards, sizeof(g->num_cards));
    Mix(h, &g->pos, sizeof(g->pos));
    Mix(h, &g->show_space, sizeof(g->show_space));
    if (!g->cards) return;
    for (int i = 0; i < g->num_cards; i++) {
        const Card& c = g->cards[i];
        Mix(h, &c.pos, sizeof(c.pos));
        Mix(h, &c.texture_num, sizeof(c.texture_num));
        Mix(h, &c.face_up, sizeof(c.face_up));
        Mix(h, &c.moving_out, sizeof(c.moving_out));
        Mix(h, &c.selected, sizeof(c.selected));
    }
}

}  // namespace

TableRedraw::TableRedraw(Game* game) : game(game) {}

void TableRedraw::Release() {
    back_kept = 0;
    view_key = 0;
    still_table = panels_kept = 0;
    still.Forget();
    EngTextureForgetOpaqueMargins();
}

// A table that can be drawn in part: one where no burst plays and no
// screen, replay or show is on, on a display that can show part of a
// frame. Only its cards may move. A tutorial's advice (its arrows and
// lines, drawn over the cards) may show over a still table.
char TableRedraw::PlainTable() const {
    GenClass* gen = game->GetGen();
    Cards* cards = game->GetCards();
    if (!gen || !cards || !gen->gen_current.set_up) return 0;
    if (game->IsToolkitOn()) return 0;
    Tutorials* tutorials = game->GetTutorials();
    if (game->GetAnimPlayer()->IsPlaying() != APL_IDLE) return 0;
    if (tutorials->AreOn() && tutorials->GetState() != TUT_STATE_ASSISTED) return 0;
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++)
        if (game->GetEffects()->IsSlotLive(i)) return 0;
    return EngDeviceCanPresentRect();
}

// The camera and the window: while they stay the same, so does the table
// under the moving cards but for the piles that change.
uint64_t TableRedraw::ViewKey() const {
    uint64_t h = 1469598103934665603ull;
    Mix(&h, projection, sizeof(projection));
    Mix(&h, viewport, sizeof(viewport));
    Mix(&h, &eng_main_window_width, sizeof(eng_main_window_width));
    Mix(&h, &eng_main_window_height, sizeof(eng_main_window_height));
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

// The window bounds of cards and their shadows, grown card by card.
struct Bounds {
    const double* projection;
    const int* viewport;
    double half_w, half_h;
    double min_x = 1e30, min_y = 1e30, max_x = -1e30, max_y = -1e30;
    bool off_view = false;  // a corner the camera cannot place
    double stack = 0;       // a stacked pile's height below its cards

    // The rectangle, its margin added; the whole window when a corner was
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

void AddCard(const EngMatrix& m, void* data) {
    Bounds* b = static_cast<Bounds*>(data);
    static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int corner = 0; corner < 16; corner++) {
        // Four corners of the card, the same of its shadow, then all
        // eight again at the foot of a stacked pile's side.
        const double cx = corner & 1 ? b->half_w : -b->half_w, cy = corner & 2 ? b->half_h : -b->half_h;
        const double shadow = corner & 4 ? 1.0 : 0.0;
        const float* a = m.m;
        const double x = a[0] * cx + a[4] * cy + a[12] + shadow * kShadowX;
        const double y = a[1] * cx + a[5] * cy + a[13] + shadow * kShadowY;
        double z = a[2] * cx + a[6] * cy + a[14];
        if (corner & 8) {
            if (!b->stack) break;
            z -= b->stack;
        }
        double wx, wy, wz;
        if (gluProject(x, y, z, identity, b->projection, b->viewport, &wx, &wy, &wz) != GL_TRUE) {
            b->off_view = true;
            return;
        }
        b->min_x = std::fmin(b->min_x, wx);
        b->min_y = std::fmin(b->min_y, wy);
        b->max_x = std::fmax(b->max_x, wx);
        b->max_y = std::fmax(b->max_y, wy);
    }
}

}  // namespace

// The window rectangle holding the held and the flying cards and their
// shadows, from their corners seen through the camera.
EngPixelRect TableRedraw::MovingRect() const {
    Cards* cards = game->GetCards();
    Bounds b{projection, viewport, cards->GetCardWidth() * 0.5, cards->GetCardHeight() * 0.5};
    cards->AnimDrawnCardMatrices(AddCard, &b);
    GenPile* group = &game->GetGen()->gen_current.selection.cards;
    EngMatrix m;
    for (int i = 0; i < group->num_cards && group->cards; i++)
        AddCard(*cards->RenderGetCardMatrixForDrawing(group, &group->cards[i], &m), &b);
    return b.Rect(kTableRedrawMarginPixels);
}

namespace {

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

}  // namespace

// The window rectangle the held cards cover with opaque pixels, where the
// table and their shadow would be drawn only to be covered. A held card
// drawn as one quad of a texture opaque within a margin covers an upright
// rectangle inside that opaque middle as the camera shows it; the
// rectangles of a fanned run that meet make one. Empty off a software
// renderer, where shading a pixel twice costs little.
EngPixelRect TableRedraw::HeldCardsCover() const {
    if (!EngDeviceDrawsInSoftware()) return EngPixelRect();
    Cards* cards = game->GetCards();
    GenPile* group = &game->GetGen()->gen_current.selection.cards;
    static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EngPixelRect cover;
    for (int i = 0; group->cards && i < group->num_cards; i++) {
        EngTexture* texture = cards->PlainCardTexture(&group->cards[i]);
        float margin_x = 0, margin_y = 0;
        if (!texture || !texture->GetTextureGL() ||
            !EngTextureOpaqueMargin(texture->GetTextureGL()->GetGLName(), &margin_x, &margin_y))
            continue;
        EngMatrix m;
        cards->RenderGetCardMatrixForDrawing(group, &group->cards[i], &m);
        const double half_w = cards->GetCardWidth() * 0.5 * (1.0 - 2.0 * margin_x);
        const double half_h = cards->GetCardHeight() * 0.5 * (1.0 - 2.0 * margin_y);
        double wx[4], wy[4], wz;
        char placed = 1;
        for (int k = 0; k < 4 && placed; k++) {
            const double cx = k == 1 || k == 2 ? half_w : -half_w, cy = k >= 2 ? half_h : -half_h;
            const float* a = m.m;
            placed = gluProject(a[0] * cx + a[4] * cy + a[12], a[1] * cx + a[5] * cy + a[13],
                                a[2] * cx + a[6] * cy + a[14], identity, projection, viewport, &wx[k], &wy[k],
                                &wz) == GL_TRUE;
        }
        if (!placed) continue;
        const EngPixelRect r = UprightInside(wx, wy);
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
            const auto area = [](const EngPixelRect& q) { return (long)q.w * (long)q.h; };
            cover = area(both) >= std::max(area(r), area(cover)) ? both : area(r) > area(cover) ? r : cover;
        } else if (cover.IsEmpty() || (long)r.w * r.h > (long)cover.w * cover.h) {
            cover = r;
        }
    }
    return cover.ClippedTo(eng_main_window_width, eng_main_window_height);
}

// The window rectangle a pile covers as drawn: its cards, the side of a
// stacked pile, or the picture of its empty space.
EngPixelRect TableRedraw::PileRect(CardGroup* g) const {
    Cards* cards = game->GetCards();
    Bounds b{projection, viewport, cards->GetCardWidth() * 0.5 * kPileGrowth,
             cards->GetCardHeight() * 0.5 * kPileGrowth};
    EngMatrix m;
    if (g->align == CARDS_ALIGN_STACKED) b.stack = g->stack_height + 1.0;
    if (g->cards && g->num_cards > 0) {
        for (int i = 0; i < g->num_cards; i++) AddCard(*cards->RenderGetCardMatrixForDrawing(g, &g->cards[i], &m), &b);
    }
    m = g->matrix;
    AddCard(m, &b);
    return b.Rect(kPileMarginPixels);
}

// The piles that changed since the kept table was last brought up to date:
// the rectangle they covered and cover now. The kept keys and rectangles
// are brought up to date.
EngPixelRect TableRedraw::ChangedPiles() {
    Piles(&piles);
    EngPixelRect changed;
    if (piles.size() != pile_keys.size()) {
        pile_keys.assign(piles.size(), 0);
        pile_rects.assign(piles.size(), EngPixelRect());
        changed.w = eng_main_window_width;
        changed.h = eng_main_window_height;
    }
    for (size_t i = 0; i < piles.size(); i++) {
        uint64_t h = 1469598103934665603ull;
        MixGroup(&h, piles[i]);
        if (h == pile_keys[i]) continue;
        const EngPixelRect now = PileRect(piles[i]);
        changed = changed.Union(pile_rects[i]).Union(now);
        pile_keys[i] = h;
        pile_rects[i] = now;
    }
    return changed.ClippedTo(eng_main_window_width, eng_main_window_height);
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

// The back buffer's table kept: its colour alone while the table is drawn
// without the depth test (in order, back to front), as play draws it.
char TableRedraw::KeepTable() {
    const int w = eng_main_window_width, h = eng_main_window_height;
    return eng_main_device->IsDepthBufferOn() ? still.Keep(w, h) : still.KeepColour(w, h);
}

// The panels' rectangles alone kept, as the still table's frames put back
// only them.
char TableRedraw::KeepPanels() {
    Misc* misc = game->GetMisc();
    EngPixelRect rects[MISC_MAX_PANELS];
    for (int i = 0; i < panel_count; i++) rects[i] = misc->PanelRect(panels_seen[i]);
    return still.KeepParts(eng_main_window_width, eng_main_window_height, eng_main_device->IsDepthBufferOn(), rects,
                           panel_count);
}

// The kept table put back within each rectangle, what moves and the
// overlay drawn over it there, and the rectangle `show` (and `also`, if
// any) shown: the back buffer holds the frame shown before round them.
void TableRedraw::DrawOverKept(const std::vector<EngPixelRect>& drawn_parts, const EngPixelRect& show,
                               const EngPixelRect& also, const EngPixelRect& covered) {
    Cards* cards = game->GetCards();
    for (const EngPixelRect& part : drawn_parts) {
        if (part.IsEmpty()) continue;
        // What the held cards cover opaquely: neither the table nor their
        // shadow is drawn there, only round it.
        EngPixelRect bands[4];
        const EngPixelRect hole = part.Intersect(covered);
        const int count = part.Less(hole, bands);
        still.Restore(bands, count);
        left_out = left_out.Union(hole);
        glScissor(part.x, part.y, part.w, part.h);
        game->UpdateLights();
        eng_main_device->TurnOnLighting();
        cards->PrepareToRender();
        cards->SetGroupShadowsOnlyWithin(hole.IsEmpty() ? nullptr : bands, count);
        game->RenderGameMoving(&part);
        cards->SetGroupShadowsOnlyWithin(nullptr, 0);
    }
    EngDevicePresentOnlyRect(show);
    EngDevicePresentAlsoRect(also);
}

void TableRedraw::DrawWhole() {
    last = FRAME_WHOLE;
    back_kept = 0;
    panels_kept = 0;
    // Nothing kept is put back over a frame drawn whole: the next partial
    // frame keeps the table or the panels again. What was kept (the whole
    // window's colour, and its depth where the table draws with it) is
    // freed now rather than held while the table stands still.
    still.Forget();
    EngDeviceTakePresentRect(nullptr);
    game->RenderGame();
}

// A table where nothing moves is drawn whole, but for a change of the
// panels' texts alone (the play time's second, the clock's minute, the
// score) over a table kept unchanged: that is drawn in the panels'
// rectangles only and only they are shown. The table is kept at such a
// change when the frame before showed the same still table drawn whole:
// at the constant frame rate keeping it at every frame would cost a copy
// of the window each, while frames drawn only when the picture changes
// are mostly the panels'. Only the panels' rectangles are kept then: the
// kept table of a drag is let go, and a panel that grows out of its kept
// rectangle has the table drawn whole and kept again.
void TableRedraw::DrawStillTable(char was_still) {
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const uint64_t key = ViewKey();
    const char same_view = key == still_view_key;
    still_view_key = key;
    const EngPixelRect piles_changed = ChangedPiles();
    const EngPixelRect overlay = OverlayChange();
    // A tutorial's advice that changed is drawn whole.
    const uint64_t tutorial = game->GetTutorials()->PictureKey();
    const char same_tutorial = tutorial == tutorial_key;
    tutorial_key = tutorial;
    still_table = 1;
    const char panels_only =
        !overlay.IsEmpty() && !(overlay.w == eng_main_window_width && overlay.h == eng_main_window_height);
    char held = 1;
    for (const EngPixelRect& r : panel_changes) held = held && still.Holds(r);
    if (panels_kept && back_kept && still.IsKept() && same_view && same_tutorial && piles_changed.IsEmpty() &&
        panels_only && held) {
        last = FRAME_PART;
        // Two panels far apart (the play time's and the clock's) are shown
        // apart; three, by their bounds.
        shown = panel_changes.size() == 2 ? panel_changes[0] : overlay;
        shown_also = panel_changes.size() == 2 ? panel_changes[1] : EngPixelRect();
        glEnable(GL_SCISSOR_TEST);
        scissored = 1;
        return DrawOverKept(panel_changes, shown, shown_also);
    }
    if (!was_still || !panels_only) return DrawWhole();
    EngPixelRect all;
    all.w = eng_main_window_width;
    all.h = eng_main_window_height;
    game->RenderGameStill();
    if (!KeepPanels()) {
        last = FRAME_WHOLE;
        back_kept = panels_kept = 0;
        EngDeviceTakePresentRect(nullptr);
        game->RenderGameMoving();
        return;
    }
    game->RenderGameMoving();
    last = FRAME_KEPT;
    back_kept = panels_kept = 1;
    shown = all;
    shown_also = EngPixelRect();
    EngDevicePresentOnlyRect(all);
}

void TableRedraw::Draw() {
    drawn = 1;
    left_out = EngPixelRect();
    // The window's buffers changed (a resize, another display, a new
    // device): nothing kept or left in the back buffer is the table's now,
    // and this frame is drawn whole.
    const char buffers_changed = generation != EngDeviceBuffersGeneration();
    if (buffers_changed) {
        generation = EngDeviceBuffersGeneration();
        back_kept = panels_kept = 0;
        view_key = 0;
    }
    const char was_still = still_table && !buffers_changed;
    still_table = 0;
    const char plain = PlainTable();
    // Under the screens nothing is drawn in part: the kept table is freed,
    // and the next partial frame keeps it again.
    if (game->IsToolkitOn()) {
        still.Forget();
        EngTextureForgetOpaqueMargins();
    }
    if (!plain || (game->GetGen()->GetHeldCount() <= 0 && !game->GetCards()->AnimAreAnyAnimsOn())) {
        view_key = 0;
        if (plain) return DrawStillTable(was_still);
        return DrawWhole();
    }
    // Cards that move under a tutorial's advice change the advice too.
    if (buffers_changed || game->GetTutorials()->AreOn()) {
        view_key = 0;
        return DrawWhole();
    }
    panels_kept = 0;
    // The camera as the frame before left it: the table's own view.
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EngPixelRect all;
    all.w = eng_main_window_width;
    all.h = eng_main_window_height;
    const uint64_t key = ViewKey();
    if (!back_kept || key != view_key || !still.IsKept()) {
        // The first frame of a drag or a flight: the table under the
        // moving cards is kept, then the rest drawn over it, and the whole
        // frame shown with the back buffer left as it is.
        game->RenderGameStill();
        if (!KeepTable()) {
            view_key = 0;
            last = FRAME_WHOLE;
            back_kept = 0;
            EngDeviceTakePresentRect(nullptr);
            game->RenderGameMoving();
            return;
        }
        view_key = key;
        pile_keys.clear();
        ChangedPiles();
        game->RenderGameMoving();
        moving = MovingRect();
        OverlayChange();
        back_kept = 1;
        last = FRAME_KEPT;
        shown = all;
        shown_also = EngPixelRect();
        EngDevicePresentOnlyRect(all);
        return;
    }
    const EngPixelRect now = MovingRect();
    EngPixelRect damage = moving.Union(now);
    if (now == moving) damage = EngPixelRect();
    // A card that left or joined a pile: the kept table is drawn again
    // where that pile was and is.
    const EngPixelRect changed = ChangedPiles();
    damage = damage.Union(changed);
    // A change of the overlay but for the panels' texts draws the whole
    // window. The panels lie along the window's edges: a change of their
    // texts alone (the play time's second) is drawn in their own rectangle
    // beside the moving cards' unless one rectangle round both is smaller.
    const EngPixelRect overlay = OverlayChange();
    EngPixelRect panels;
    if (overlay.w == all.w && overlay.h == all.h) {
        damage = all;
    } else if (!overlay.IsEmpty()) {
        const EngPixelRect both = damage.Union(overlay);
        const auto area = [](const EngPixelRect& r) { return r.IsEmpty() ? 0 : r.w * r.h; };
        if (area(both) <= area(damage) + area(overlay))
            damage = both;
        else
            panels = overlay;
    }
    moving = now;
    shown = damage;
    shown_also = panels;
    if (damage.IsEmpty()) {
        // Nothing moved: nothing to draw or show.
        last = FRAME_NOTHING;
        EngDevicePresentOnlyRect(damage);
        return;
    }
    last = FRAME_PART;
    glEnable(GL_SCISSOR_TEST);
    scissored = 1;
    if (!changed.IsEmpty()) {
        glScissor(changed.x, changed.y, changed.w, changed.h);
        game->RenderGameStill();
        if (!still.Update(changed)) {
            // The kept table cannot be brought up to date: this frame is
            // drawn whole and the next keeps the table again.
            glDisable(GL_SCISSOR_TEST);
            scissored = 0;
            view_key = 0;
            DrawWhole();
            return;
        }
    }
    // The held cards' opaque middle covers what lies under it (the kept
    // table is put back colour alone, so nothing there is depth-tested).
    const EngPixelRect covered = eng_main_device->IsDepthBufferOn() ? EngPixelRect() : HeldCardsCover();
    DrawOverKept({damage, panels}, damage, panels, covered);
}

void TableRedraw::EndFrame() {
    // A frame drawn without the table (a screen alone, the end-of-game
    // show) leaves nothing in the back buffer to draw over.
    // Its kept table is freed.
    if (!drawn) {
        back_kept = panels_kept = still_table = 0;
        still.Forget();
    }
    drawn = 0;
    if (!scissored) return;
    glDisable(GL_SCISSOR_TEST);
    scissored = 0;
}
