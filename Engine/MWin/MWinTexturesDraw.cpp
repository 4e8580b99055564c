// Drawing one state of a skin element: the state falls back to the normal
// look, the rectangle grows by the element's extras, and each sliced axis is
// cut into a border, a stretched middle and a border.
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngTexture.h"

namespace {

// The border of the vertical slices is scaled for the taller virtual pixel.
const float kVerticalBorderScale = 1.333333f;
// Layouts 1 and 3 draw the side columns wider.
const float kWideLayoutBorderScale = 2.4f;

// A stretch of one axis, pairing where it lands on screen with the part of the picture it shows.
// Columns and rows use the same type and are combined into pieces.
struct Span {
    float from, to;      // screen coordinates
    float f_from, f_to;  // fractions of the state's rectangle
};

// One span for a stretched axis, three for a sliced one.
int Spans(float pos, float len, bool sliced, float border, float cut, Span out[3]) {
    if (!sliced) {
        out[0] = {pos, pos + len, 0.0f, 1.0f};
        return 1;
    }
    // The borders keep their screen size while the middle takes the rest. With pos 0, len 100,
    // border 16 and cut 0.25 the spans are 0 to 16, 16 to 84 and 84 to 100, showing 0 to 0.25,
    // 0.25 to 0.75 and 0.75 to 1.
    out[0] = {pos, pos + border, 0.0f, cut};
    out[1] = {pos + border, pos + len - border, cut, 1.0f - cut};
    out[2] = {pos + len - border, pos + len, 1.0f - cut, 1.0f};
    return 3;
}

}  // namespace

// An out-of-range state counts as normal. The record returned may itself have texture -1 when the
// normal state has none; LoadedTexture then gives null and nothing is drawn.
const MWinTextureButtonState* MWinTextures::DrawState(const MWinTextureButton* tb, MWinTextureState state) const {
    if (state < 0 || state >= MWIN_NUM_TEXSTATES) state = MWIN_TEXSTATE_NORMAL;
    const MWinTextureButtonState* st = &tb->states[state];
    return st->texture >= 0 ? st : &tb->states[MWIN_TEXSTATE_NORMAL];
}

const MWinTextureButtonState* MWinTextures::GetDrawState(int num, MWinTextureState state) {
    return num >= 0 && num < m_num_texbuts ? DrawState(&m_texbuts[num], state) : nullptr;
}

// Gives null for -1, for a texture not yet created and for one whose IsOk fails, so callers need
// only one test.
EngTexture* MWinTextures::LoadedTexture(int num) const {
    if (num < 0 || num >= m_num_textures) return nullptr;
    EngTexture* t = m_textures[num].texture;
    return t && t->IsOk() ? t : nullptr;
}

float MWinTextures::LayoutBorderX(float border) const {
    const int layout = m_mwin ? m_mwin->GetScreenLayout() : 0;
    return layout == 1 || layout == 3 ? border * kWideLayoutBorderScale : border;
}

// Works from the element's settings alone; the state is unused because style, cuts, borders and
// extras are shared by all states.
int MWinTextures::LayoutPieces(int num, MWinTextureState, float x, float y, float w, float h, Piece out[9]) {
    if (num < 0 || num >= m_num_texbuts) return 0;
    const MWinTextureButton* tb = &m_texbuts[num];
    // The extra width is split between both sides: x 100 and w 200 with an extra of 20 become x 90
    // and w 220. This comes before the slicing tests, which therefore see the enlarged size.
    if (tb->extra_width != 0.0f) {
        w += tb->extra_width;
        x -= tb->extra_width * 0.5f;
    }
    if (tb->extra_top != 0.0f) {
        y -= tb->extra_top;
        h += tb->extra_top;
    }
    // Growing downwards needs no change to y.
    if (tb->extra_bottom != 0.0f) h += tb->extra_bottom;

    const bool slice_x = tb->draw_style_x > 1 && tb->border_x > 0.0f && w > 2.0f * tb->border_x;
    const float bx = LayoutBorderX(tb->border_x);
    bool slice_y = tb->draw_style_y > 1 && tb->border_y > 0.0f && h > 2.0f * tb->border_y;
    const float by = tb->border_y * kVerticalBorderScale;
    // The first test used the unscaled border, so the scaled one is tested again. With a border of
    // 16, by is about 21.33: a height of 40 passes the first test (over 32) but not this one (over
    // 42.67), and the axis is stretched whole.
    if (slice_y && !(2.0f * by < h)) slice_y = false;

    Span cols[3], rows[3];
    const int nc = Spans(x, w, slice_x, bx, tb->cut_x, cols);
    const int nr = Spans(y, h, slice_y, by, tb->cut_y, rows);
    // Pieces are written row by row from the top, left to right, giving 1, 3 or 9 of them, which
    // is why out must have room for 9.
    int n = 0;
    for (int r = 0; r < nr; r++)
        for (int c = 0; c < nc; c++)
            out[n++] = {cols[c].from, rows[r].from, cols[c].to - cols[c].from, rows[r].to - rows[r].from,
                        cols[c].f_from, rows[r].f_from, cols[c].f_to, rows[r].f_to};
    return n;
}

char MWinTextures::DrawTextureButton(int num, MWinTextureState state, float x, float y, float w, float h,
                                     const ColourRGBA* colour) {
    const MWinTextureButtonState* st = GetDrawState(num, state);
    EngTexture* tex = st ? LoadedTexture(st->texture) : nullptr;
    if (!tex) return 0;

    // The tint is the caller's colour times the state's multiplier, or whichever of the two is
    // present, or plain white. When the state fell back to normal, st is the normal record, so its
    // multiplier applies.
    ColourRGBA c = {1.0f, 1.0f, 1.0f, 1.0f};
    if (colour && st->colour_multiplier_on)
        c = {colour->r * st->colour_multiplier.r, colour->g * st->colour_multiplier.g,
             colour->b * st->colour_multiplier.b, colour->a * st->colour_multiplier.a};
    else if (colour)
        c = *colour;
    else if (st->colour_multiplier_on)
        c = st->colour_multiplier;

    Piece pieces[9];
    const int n = LayoutPieces(num, state, x, y, w, h, pieces);
    // Maps piece fractions into the state's rectangle within the texture. For a state from 0.5 to
    // 1.0, a fraction of 0.25 becomes 0.5 + 0.25 * 0.5 = 0.625.
    const float du = st->right - st->left, dv = st->bottom - st->top;
    for (int i = 0; i < n; i++) {
        const Piece& p = pieces[i];
        tex->PositionRatioed(p.x, p.y, p.w, p.h);
        tex->DrawPartWithColour(st->left + p.f_left * du, st->top + p.f_top * dv, st->left + p.f_right * du,
                                st->top + p.f_bottom * dv, c.r, c.g, c.b, c.a);
    }
    m_quads_drawn += n;
    return 1;
}

char MWinTextures::DrawTextureButton(int num, MWinTextureState state, const Dimension* area,
                                     const Dimension* offset, const ColourRGBA* colour) {
    if (!area) return 0;
    const float ox = offset ? offset->x : 0.0f, oy = offset ? offset->y : 0.0f;
    return DrawTextureButton(num, state, area->x + ox, area->y + oy, area->w, area->h, colour);
}

char MWinTextures::DrawTextureButton(int num, MWinTextureState state, const Dimension* area,
                                     const ColourRGBA* colour) {
    return DrawTextureButton(num, state, area, nullptr, colour);
}

// Draws a chosen part of the state's picture as a single quad in exactly the given rectangle,
// applying neither slicing nor extras. The left, top, right and bottom values are fractions of the
// state's rectangle, not of the whole texture.
char MWinTextures::DrawTextureButtonPart(int num, MWinTextureState state, float x, float y, float w, float h,
                                         float left, float top, float right, float bottom,
                                         const ColourRGBA* colour) {
    const MWinTextureButtonState* st = GetDrawState(num, state);
    EngTexture* tex = st ? LoadedTexture(st->texture) : nullptr;
    if (!tex) return 0;
    ColourRGBA c = colour ? *colour : ColourRGBA{1.0f, 1.0f, 1.0f, 1.0f};
    if (st->colour_multiplier_on) {
        c.r *= st->colour_multiplier.r;
        c.g *= st->colour_multiplier.g;
        c.b *= st->colour_multiplier.b;
        c.a *= st->colour_multiplier.a;
    }
    const float du = st->right - st->left, dv = st->bottom - st->top;
    tex->PositionRatioed(x, y, w, h);
    tex->DrawPartWithColour(st->left + left * du, st->top + top * dv, st->left + right * du,
                            st->top + bottom * dv, c.r, c.g, c.b, c.a);
    m_quads_drawn++;
    return 1;
}

// Each output pointer may be null. For an unregistered number the outputs are set to 0 and the
// result is 0, so callers can use the values without checking.
char MWinTextures::GetTextureButtonExtraRenderSize(int num, float* extra_width, float* extra_top,
                                                   float* extra_bottom) {
    const bool ok = num >= 0 && num < m_num_texbuts;
    if (extra_width) *extra_width = ok ? m_texbuts[num].extra_width : 0.0f;
    if (extra_top) *extra_top = ok ? m_texbuts[num].extra_top : 0.0f;
    if (extra_bottom) *extra_bottom = ok ? m_texbuts[num].extra_bottom : 0.0f;
    return ok;
}
