// The picture a control may carry over its back: a caller's texture (whole,
// a part, within borders) or a caller's layered picture.
#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngPicture.h"
#include "Engine/Render/EngTexture.h"

// Keeps one image to show over a control's back, a texture or a layered picture, and draws it into
// the control's area less optional borders. Attaching stores the caller's pointer, so the object
// must outlive its use here, and clears the pointer of the other kind. It also sets
// m_picture.mode, which PictureDraw reads: 0 draws nothing, 2 goes with a picture, and a texture's
// blend type is stored plus 3. Borders stay through a new attachment, while PictureReset drops
// them with everything else.
void MWinButton::PictureReset() {
    m_picture = MWinPictureData{};
    RedrawNeeded();
}

char MWinButton::PictureAttachTextureToButton(EngTexture* texture, char blend) {
    if (!texture) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texture");
        PictureReset();
        return 0;
    }
    if (!texture->IsOk()) DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: texture is not loaded");
    // Blend type 0 is stored as 3, and PictureDraw takes the 3 off again. A blend of -1 gives mode
    // 2, below 3, so the texture is drawn with blending switched off.
    m_picture.mode = (char)(blend + 3);
    m_picture.texture = texture;
    m_picture.picture = nullptr;
    m_picture.part_on = 0;
    RedrawNeeded();
    return 1;
}

char MWinButton::PictureAttachPictureToButton(EngPicture* picture, char animate) {
    if (!picture) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No picture");
        PictureReset();
        return 0;
    }
    m_picture.mode = 2;
    m_picture.picture = picture;
    m_picture.animate = animate;
    m_picture.texture = nullptr;
    m_picture.part_on = 0;
    RedrawNeeded();
    return 1;
}

char MWinButton::PictureSetTextureCoordinates(float left, float top, float right, float bottom) {
    // A loaded texture must be attached first: with a picture attached m_picture.texture is null
    // and the call is refused.
    if (!m_picture.texture || !m_picture.texture->IsOk()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture Not Ok");
        return 0;
    }
    m_picture.part_on = 1;
    m_picture.left = left, m_picture.top = top, m_picture.right = right, m_picture.bottom = bottom;
    RedrawNeeded();
    return 1;
}

// Percentages of the control's size now, kept as virtual-screen units.
void MWinButton::PictureSetBorders(float left, float top, float right, float bottom) {
    m_picture.borders_on = 1;
    // On a control 200 wide, left 10 and right 5 become 20 and 10, so PictureTarget starts 20
    // further in and is 170 wide. A later resize leaves these amounts as they are.
    m_picture.border_left = left * m_area.w / 100;
    m_picture.border_right = right * m_area.w / 100;
    m_picture.border_top = top * m_area.h / 100;
    m_picture.border_bottom = bottom * m_area.h / 100;
    RedrawNeeded();
}

Dimension MWinButton::PictureTarget() const {
    Dimension t = m_actual_area;
    if (m_picture.borders_on) {
        t.x += m_picture.border_left;
        t.y += m_picture.border_top;
        t.w -= m_picture.border_left + m_picture.border_right;
        t.h -= m_picture.border_top + m_picture.border_bottom;
    }
    return t;
}

char MWinButton::PictureTick() {
    if (m_picture.mode == 0 || !m_picture.picture || !m_picture.animate) return 0;
    m_picture.picture->Tick();
    return 1;
}

char MWinButton::PictureDraw() {
    if (!eng_main_device || !eng_gl_3d_setup || m_picture.mode == 0) return 0;
    if (!m_picture.picture && !m_picture.texture) return 0;
    Dimension target = PictureTarget();
    char on = 0;
    int src = 0, dst = 0;
    // The blending state belongs to the device that all drawing shares, so it is saved here and
    // put back at the end.
    eng_main_device->GetBlendingState(&on, &src, &dst);
    if (m_picture.picture) {
        m_picture.picture->SetMainArea(&target);
        if (m_colour_set)
            m_picture.picture->DrawWithAlpha(m_colour.a);
        else
            m_picture.picture->Draw();
    } else {
        EngTexture* t = m_picture.texture;
        if (m_picture.mode >= 3)
            eng_main_device->EnableBlendingType(m_picture.mode - 3);
        else
            eng_main_device->DisableBlending();
        // The texture object carries its colour from one draw to the next, so it is set each time,
        // to white when the control has no colour.
        if (m_colour_set)
            t->SetColour(&m_colour);
        else
            t->SetColour(1, 1, 1, 1);
        t->PositionRatioed(&target);
        if (m_picture.part_on)
            t->DrawPart(m_picture.left, m_picture.top, m_picture.right, m_picture.bottom);
        else
            t->Draw();
    }
    eng_main_device->SetBlendingState(on, src, dst);
    return 1;
}
