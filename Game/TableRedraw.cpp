// A frame of play drawn whole, or only around the held cards while nothing
// else moves.
#include "Game/TableRedraw.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/AnimPlayer.h"
#include "Game/Effects.h"
#include "Game/Game.h"
#include "Game/Misc.h"
#include "Game/Tutorials.h"
#include "Rules/GenClass.h"

namespace {

// Pixels added round the held cards' projected corners: their edges'
// smoothing and the selection's outline.
const int kMarginPixels = 4;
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
    still_key = 0;
    still.Forget();
}

// Only the held cards move: a player's drag over a table where no card
// flies, no burst plays, no screen, replay, tutorial or show is on.
char TableRedraw::HeldCardsOnly() const {
    GenClass* gen = game->GetGen();
    Cards* cards = game->GetCards();
    if (!gen || !cards || !gen->gen_current.set_up || gen->GetHeldCount() <= 0) return 0;
    if (game->IsToolkitOn() || cards->AnimAreAnyAnimsOn()) return 0;
    if (game->GetAnimPlayer()->IsPlaying() != APL_IDLE || game->GetTutorials()->AreOn()) return 0;
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++)
        if (game->GetEffects()->IsSlotLive(i)) return 0;
    return EngDeviceCanPresentRect();
}

// The piles as drawn, the camera and the window: while this stays the
// same, so does the table under the held cards.
uint64_t TableRedraw::StillKey() const {
    uint64_t h = 1469598103934665603ull;
    Mix(&h, projection, sizeof(projection));
    Mix(&h, viewport, sizeof(viewport));
    Mix(&h, &eng_main_window_width, sizeof(eng_main_window_width));
    Mix(&h, &eng_main_window_height, sizeof(eng_main_window_height));
    Gen* g = &game->GetGen()->gen_current;
    const GenVars& v = g->vars;
    MixGroup(&h, &g->deck);
    MixGroup(&h, &g->waste);
    for (int i = 0; i < v.num_cells; i++) MixGroup(&h, &g->cells[i]);
    for (int i = 0; i < v.num_foundations; i++) MixGroup(&h, &g->foundations[i]);
    for (int i = 0; i < v.num_fans; i++) MixGroup(&h, &g->fans[i]);
    for (int i = 0; i < v.num_tableaus; i++) MixGroup(&h, &g->tableaus[i]);
    for (int i = 0; i < v.num_reserves; i++) MixGroup(&h, &g->reserves[i]);
    return h;
}

// The window rectangle holding the held cards and their shadow, from their
// corners seen through the camera.
EngPixelRect TableRedraw::HeldRect() const {
    Cards* cards = game->GetCards();
    GenPile* group = &game->GetGen()->gen_current.selection.cards;
    const double half_w = cards->GetCardWidth() * 0.5, half_h = cards->GetCardHeight() * 0.5;
    double min_x = 1e30, min_y = 1e30, max_x = -1e30, max_y = -1e30;
    static const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EngMatrix m;
    for (int i = 0; i < group->num_cards && group->cards; i++) {
        cards->RenderGetCardMatrixForDrawing(group, &group->cards[i], &m);
        for (int corner = 0; corner < 8; corner++) {
            // Four corners of the card, then the same of its shadow.
            const double cx = corner & 1 ? half_w : -half_w, cy = corner & 2 ? half_h : -half_h;
            const double shadow = corner & 4 ? 1.0 : 0.0;
            const float* a = m.m;
            const double x = a[0] * cx + a[4] * cy + a[12] + shadow * kShadowX;
            const double y = a[1] * cx + a[5] * cy + a[13] + shadow * kShadowY;
            const double z = a[2] * cx + a[6] * cy + a[14];
            double wx, wy, wz;
            if (gluProject(x, y, z, identity, projection, viewport, &wx, &wy, &wz) != GL_TRUE) {
                EngPixelRect all;
                all.w = eng_main_window_width;
                all.h = eng_main_window_height;
                return all;
            }
            min_x = std::fmin(min_x, wx);
            min_y = std::fmin(min_y, wy);
            max_x = std::fmax(max_x, wx);
            max_y = std::fmax(max_y, wy);
        }
    }
    EngPixelRect r;
    if (min_x > max_x) return r;
    r.x = (int)std::floor(min_x) - kMarginPixels;
    r.y = (int)std::floor(min_y) - kMarginPixels;
    r.w = (int)std::ceil(max_x) + kMarginPixels - r.x;
    r.h = (int)std::ceil(max_y) + kMarginPixels - r.y;
    return r.ClippedTo(eng_main_window_width, eng_main_window_height);
}

void TableRedraw::DrawWhole() {
    last = FRAME_WHOLE;
    back_kept = 0;
    EngDeviceTakePresentRect(nullptr);
    game->RenderGame();
}

void TableRedraw::Draw() {
    if (!HeldCardsOnly()) {
        still_key = 0;
        return DrawWhole();
    }
    // The camera as the frame before left it: the table's own view.
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EngPixelRect all;
    all.w = eng_main_window_width;
    all.h = eng_main_window_height;
    const uint64_t key = StillKey();
    std::string overlay;
    const char overlay_still = game->GetMisc()->StillOverlayKey(&overlay);
    if (!back_kept || key != still_key || !still.IsKept()) {
        // The first frame of a drag: the table under the held cards is kept,
        // then the rest drawn over it, and the whole frame shown with the
        // back buffer left as it is.
        game->RenderGameStill();
        if (!still.Keep(all.w, all.h)) {
            still_key = 0;
            last = FRAME_WHOLE;
            back_kept = 0;
            EngDeviceTakePresentRect(nullptr);
            game->RenderGameMoving();
            return;
        }
        still_key = key;
        game->RenderGameMoving();
        held = HeldRect();
        overlay_key = overlay_still ? overlay : std::string();
        back_kept = 1;
        last = FRAME_KEPT;
        shown = all;
        EngDevicePresentOnlyRect(all);
        return;
    }
    const EngPixelRect now = HeldRect();
    EngPixelRect damage = held.Union(now);
    if (!overlay_still || overlay != overlay_key) damage = all;
    else if (now.x == held.x && now.y == held.y && now.w == held.w && now.h == held.h) damage = EngPixelRect();
    held = now;
    overlay_key = overlay_still ? overlay : std::string();
    shown = damage;
    if (damage.IsEmpty()) {
        // The hand is still: nothing to draw or show.
        last = FRAME_NOTHING;
        EngDevicePresentOnlyRect(damage);
        return;
    }
    last = FRAME_PART;
    still.Restore(damage);
    glScissor(damage.x, damage.y, damage.w, damage.h);
    glEnable(GL_SCISSOR_TEST);
    scissored = 1;
    game->UpdateLights();
    eng_main_device->TurnOnLighting();
    game->GetCards()->PrepareToRender();
    game->RenderGameMoving();
    EngDevicePresentOnlyRect(damage);
}

void TableRedraw::EndFrame() {
    if (!scissored) return;
    glDisable(GL_SCISSOR_TEST);
    scissored = 0;
}
