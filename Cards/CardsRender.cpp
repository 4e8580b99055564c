// Drawing cards and piles: a card as a textured quad placed by its pile's
// matrix and its own, face or back by its state and the global override,
// both sides of two-sided cards, shadows, stacked piles as their top cards
// over the scaled deck-side model, and the space picture of an empty pile.
#include <GL/gl.h>

#include "Cards/CardGroup.h"
#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

// Places each card by putting its own matrix under its pile's, then draws face, back or shadow as
// a textured quad through the main device. RenderCardGroup is the entry for a pile: a spread pile
// goes card by card through RenderCard, a stacked one through RenderStackedGroup, and an empty one
// may show its space picture. The overrides, tint, shadow values and selected-card callback reset
// here are state shared by the drawing methods. PrepareToRender and RestoreAfterRendering set and
// clear the blending around a pass.
void Cards::RenderResetVars()
{
    shadow_offset_x = shadow_offset_y = 0;
    shadow_alpha = 0.5f;
    shadow_alpha_byte = 127;
    face_override = 0;
    deck_side_colour_on = 0;
    deck_side_colour[0] = deck_side_colour[1] = deck_side_colour[2] = 1;
    selected_card_cb = nullptr;
    selected_card_data = nullptr;
}

void Cards::SetShadowOffsetAndAlpha(float x, float y, float alpha)
{
    shadow_offset_x = x;
    shadow_offset_y = y;
    shadow_alpha = alpha;
    // The cast cuts off the fraction, so 0.5 gives 127.5 and is stored as 127, the same pair
    // RenderResetVars sets. Alpha is expected in 0 to 1, as a larger product would not fit the
    // byte.
    shadow_alpha_byte = (EngUInt8)(int)(alpha * 255);
}

void Cards::RenderSetDeckSideExtraColour(float r, float g, float b)
{
    deck_side_colour_on = 1;
    deck_side_colour[0] = r;
    deck_side_colour[1] = g;
    deck_side_colour[2] = b;
}

void Cards::SetRenderSelectedCardExtraCB(CardsRenderSelectedCardCB cb, void* data)
{
    selected_card_cb = cb;
    selected_card_data = data;
}

// The texture loader multiplies every picture's colours by its alpha, so the
// source colour is taken as it is: a second multiplication by the source
// alpha would draw translucent pictures (shadow, space plate, rank letters)
// darker and fainter than they were painted. Opaque pixels blend the same
// either way.
void Cards::PrepareToRender()
{
    // RestoreAfterRendering tests the same three conditions, so they must not change between the
    // two calls or the blending is left on.
    if (eng_main_device && !use_3d_models && textures_have_alpha)
        eng_main_device->EnableSpecificBlending(EDEV_BLEND_ONE, EDEV_BLEND_INV_SRC_ALPHA);
}

void Cards::RestoreAfterRendering()
{
    if (eng_main_device && !use_3d_models && textures_have_alpha) eng_main_device->DisableBlending();
}

EngMatrix* Cards::RenderGetCardMatrixForDrawing(CardGroup* group, Card* card, EngMatrix* out)
{
    if (group)
        *out = group->matrix;
    else
        out->SetIdentityMatrix();
    // The card's matrix acts first and the pile's second, so a card's position is relative to its
    // pile. With no group the card's matrix alone places it.
    out->PreMultiplyByMatrix(&card->matrix);
    return out;
}

void Cards::DrawCardFace(CardGroup*, int, Vector3d*, int texture)
{
    if (faces_from_one_texture) {
        if (!all_faces_texture.IsOk()) return;
        UpdateCardTextureCoordinatesForOneTexForAllCards(texture);
        all_faces_texture.DrawPure();
        return;
    }
    if (texture < 0 || texture >= CARDS_NUM_CARD_NUMBERS) return;
    // A face named by WaitCardFaces is loaded here when first needed. If that fails the card is
    // left undrawn and the load is tried again at the next draw.
    if (!face_textures[texture].IsOk() && !LoadWaitingFace(texture)) return;
    face_textures[texture].DrawPure();
}

void Cards::DrawCardBack(CardGroup*, int, Vector3d*, char)
{
    if (!back_texture.IsOk()) return;
    back_texture.SetTextureCoordinates(1, 1, 0, 0);
    back_texture.DrawPure();
}

void Cards::DrawCardShadow(CardGroup*, int, Vector3d*, char)
{
    if (!shadow_texture.IsOk()) return;
    shadow_texture.SetTextureCoordinates(1, 1, 0, 0);
    shadow_texture.DrawPure();
}

void Cards::RenderCardModelOrTex(int model, EngTexture* tex, float x, float y, float z, float angle)
{
    if (use_3d_models) {
        if (model >= 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Models not implemented");
        return;
    }
    if (!tex || !tex->IsOk() || !eng_main_device) return;
    EngMatrix m, r;
    m.SetTranslateMatrix(x, y, z);
    if (angle != 0) {
        r.SetRotateZMatrix(angle);
        // The turn is applied before the shift, so the picture turns about its own origin and does
        // not swing round the table's.
        m.PreMultiplyByMatrix(&r);
    }
    eng_main_device->SetTransformMatrix(&m);
    tex->DrawPure();
}

void Cards::RenderCardGroupSpace(CardGroup* g)
{
    RenderCardModelOrTex(g->space_model, g->space_tex, g->pos.x, g->pos.y, g->pos.z, g->angle);
}

void Cards::RenderCard(CardGroup* group, int index, Card* card)
{
    if (!card || card->moving_out || !eng_main_device) return;
    EngMatrix m;
    RenderGetCardMatrixForDrawing(group, card, &m);
    if (!card->two_sided) {
        eng_main_device->SetTransformMatrix(&m);
        // An override of 1 forces the face, -1 forces the back, and 0 leaves the choice to the
        // card. A face-down card with override 1 shows its face; a face-up card with -1 shows its
        // back.
        if ((card->face_up || face_override == 1) && face_override != -1)
            DrawCardFace(group, index, &card->pos, card->texture_num);
        else
            DrawCardBack(group, index, &card->pos, 0);
    } else {
        // The back is the same quad turned half round the Y axis. The global override is not
        // consulted for two-sided cards.
        EngMatrix turned = m, ry;
        ry.SetRotateYMatrix(3.1415927f);
        turned.PreMultiplyByMatrix(&ry);
        // Both branches draw both sides; face_up only decides the order, with the side that faces
        // up drawn last.
        if (card->face_up) {
            eng_main_device->SetTransformMatrix(&turned);
            DrawCardBack(group, index, &card->pos, 0);
            eng_main_device->SetTransformMatrix(&m);
            DrawCardFace(group, index, &card->pos, card->texture_num);
        } else {
            eng_main_device->SetTransformMatrix(&m);
            DrawCardFace(group, index, &card->pos, card->texture_num);
            eng_main_device->SetTransformMatrix(&turned);
            DrawCardBack(group, index, &card->pos, 0);
        }
    }
    if (card->selected && selected_card_cb) {
        // The face-down branch ends with the turned matrix on the device. The card's own matrix is
        // put back so the callback draws in the same position as for other cards.
        if (card->two_sided && !card->face_up) eng_main_device->SetTransformMatrix(&m);
        selected_card_cb(card, selected_card_data);
    }
}

void Cards::RenderCardShadow(CardGroup* group, int index, Card* card)
{
    if (!card || card->moving_out || !eng_main_device) return;
    EngMatrix m;
    RenderGetCardMatrixForDrawing(group, card, &m);
    eng_main_device->SetTransformMatrix(&m);
    DrawCardShadow(group, index, &card->pos, 0);
}

// Stacked piles get no shadows here. With limiting rectangles set, the whole pile is drawn once
// per rectangle, so where two rectangles overlap a shadow is drawn twice.
void Cards::RenderCardGroupShadow(CardGroup* g)
{
    if (!g || g->align == CARDS_ALIGN_STACKED || !g->cards || g->num_cards <= 0) return;
    if (!shadows_within) {
        for (int i = 0; i < g->num_cards; i++) RenderCardShadow(g, i, &g->cards[i]);
        return;
    }
    // The quads waiting are drawn under the scissor box they were drawn in.
    EngQuadBatchFlush();
    // Only the box is changed, not GL_SCISSOR_TEST, so the caller must have the test enabled for
    // the limits to clip. The rectangles are in the window coordinates of glScissor, and each is
    // cut to the caller's box so nothing spills outside it.
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const EngPixelRect scissor{box[0], box[1], box[2], box[3]};
    for (int r = 0; r < shadows_within_count; r++) {
        const EngPixelRect part = shadows_within[r].Intersect(scissor);
        if (part.IsEmpty()) continue;
        glScissor(part.x, part.y, part.w, part.h);
        for (int i = 0; i < g->num_cards; i++) RenderCardShadow(g, i, &g->cards[i]);
        // The batch must be emptied before the box moves on, or these shadows would be clipped by
        // the next rectangle or by the restored box.
        EngQuadBatchFlush();
    }
    glScissor(box[0], box[1], box[2], box[3]);
}

void Cards::SetGroupShadowsOnlyWithin(const EngPixelRect* rects, int count)
{
    // Only the pointer is kept, so the array must live until the limit is replaced or cleared.
    // Null lifts the limit, while a non-null array with count 0 suppresses the shadows altogether.
    shadows_within = rects;
    shadows_within_count = rects ? count : 0;
}

// Returns the single texture that shows this card in full, or null when the card needs RenderCard.
// The face-or-back test must stay in step with the one there. A face still waiting to be loaded
// also gives null, as nothing is loaded here.
EngTexture* Cards::PlainCardTexture(const Card* card)
{
    if (!card || card->moving_out || card->two_sided || use_3d_models) return nullptr;
    EngTexture* tex = nullptr;
    if ((card->face_up || face_override == 1) && face_override != -1) {
        if (faces_from_one_texture || card->texture_num < 0 || card->texture_num >= CARDS_NUM_CARD_NUMBERS)
            return nullptr;
        tex = &face_textures[card->texture_num];
    } else {
        tex = &back_texture;
    }
    float l = 0, t = 0, r = 0, b = 0;
    if (!tex->IsOk() || !tex->GetTCs(&l, &t, &r, &b)) return nullptr;
    // Both directions count as whole, so a picture mirrored by reversed coordinates still passes,
    // while a part of a larger texture does not.
    const auto whole = [](float a, float z) { return (a == 0 && z == 1) || (a == 1 && z == 0); };
    return whole(l, r) && whole(t, b) ? tex : nullptr;
}

void Cards::RenderCardGroup(CardGroup* g)
{
    if (!g) return;
    if (g->align == CARDS_ALIGN_STACKED) {
        RenderStackedGroup(g);
        return;
    }
    if (g->cards && g->num_cards > 0) {
        for (int i = 0; i < g->num_cards; i++) RenderCard(g, i, &g->cards[i]);
    } else if (g->show_space) {
        RenderCardGroupSpace(g);
    }
}

// With 5 cards the side model is drawn as high as a pile of 4, then cards 3 and 4 are drawn. With
// 2 cards both are drawn without a side, and with 1 just that card.
void Cards::RenderStackedGroup(CardGroup* g)
{
    if (!g->cards) return;
    int n = g->num_cards;
    if (n == 0) {
        if (g->show_space) RenderCardGroupSpace(g);
        return;
    }
    if (n >= 3) {
        float height = g->stack_height;
        // The count is lowered only for the side drawing, and count and height are both put back
        // afterwards. From 3 cards it drops to 2, which still passes the minimum in
        // RenderGroupStackSide.
        g->num_cards = (EngInt16)(n - 1);
        g->UpdateStackHeight();
        RenderGroupStackSide(g);
        g->num_cards = (EngInt16)n;
        g->stack_height = height;
    }
    if (n >= 2) RenderCard(g, n - 2, &g->cards[n - 2]);
    RenderCard(g, n - 1, &g->cards[n - 1]);
}

void Cards::RenderGroupStackSide(CardGroup* g)
{
    if (!g || g->num_cards <= 1 || !eng_main_device) return;
    EngMatrix m = g->matrix, s;
    s.SetScaleMatrix(scale_x, scale_y, g->stack_height);
    // The model is scaled in its own axes before the pile's matrix places it, so the stack height
    // stretches it along the pile's own Z axis.
    m.PreMultiplyByMatrix(&s);
    eng_main_device->SetTransformMatrix(&m);
    DrawStackedGroupSide();
}

void Cards::DrawStackedGroupSide()
{
    if (!deck_side_model.IsOk()) return;
    if (deck_side_colour_on) {
        EngQuadBatchFlush();  // quads waiting take the colour current when they were drawn
        glColor4f(deck_side_colour[0], deck_side_colour[1], deck_side_colour[2], 1);
        deck_side_model.Render();
        // White is put back because the colour is global GL state and would tint whatever is drawn
        // next.
        glColor4f(1, 1, 1, 1);
        return;
    }
    deck_side_model.Render();
}

void Cards::RenderCardGroupSubset(CardGroup* g, int first, int last)
{
    if (!g) return;
    if (g->align == CARDS_ALIGN_STACKED) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Called on a stacked group");
        return;
    }
    if (g->cards && g->num_cards > 0) {
        // The range includes last and is clipped at both ends: -1 to 9 on a pile of 5 draws cards
        // 0 to 4.
        for (int i = first; i <= last && i < g->num_cards; i++)
            if (i >= 0) RenderCard(g, i, &g->cards[i]);
    } else if (g->show_space && first == 0) {
        RenderCardGroupSpace(g);
    }
}
