// The toolkit's two drawing passes and its text drawing in rectangles.
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngTexture.h"

namespace {
// BeginPass and EndPass use the device unchecked, so each drawing entry point has to test this
// first.
bool RenderHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }
// The control RenderButtonAlone draws.
MWinButton* alone_button = nullptr;
}  // namespace

EngFont* MWin::GetFont(int number) { return m_fonts ? m_fonts->GetFont(number) : nullptr; }

// Sets up 2D drawing with depth off and blending on, and reports through the out parameters what
// was changed. Hand the same values to EndPass, which relies on them to put the device back.
void MWin::BeginPass(char* began_rendering, char* began_2d, char* depth_off, char* blend_on, int* src, int* dst) {
    *began_2d = eng_main_device->PrepareFor2DWithOrientationIfNeeded(1);
    *began_rendering = eng_main_device->BeginRenderingIfNeeded();
    *depth_off = eng_main_device->TurnOffDepthBufferIfNeeded();
    *blend_on = 0;
    *src = *dst = 0;
    // The caller's blending has to be read before the next line replaces it.
    eng_main_device->GetBlendingState(blend_on, src, dst);
    eng_main_device->EnableBlendingType(0);
}

// Undoes only the steps whose flags are set, so a pass nested inside rendering that was already
// under way leaves it running for its owner.
void MWin::EndPass(char began_rendering, char began_2d, char depth_off, char blend_on, int src, int dst) {
    if (blend_on)
        eng_main_device->SetBlendingState(1, src, dst);
    else
        eng_main_device->DisableBlending();
    if (depth_off) eng_main_device->TurnOnDepthBuffer();
    if (began_rendering) eng_main_device->EndRendering();
    if (began_2d) eng_main_device->RestoreAfter2D();
}

char MWin::RenderMain() {
    if (!RenderHaveDevice() || !m_on || !m_drawing_enabled) return 0;
    if (!m_desktop) {
        DebugErrorAlt("MWin::RenderMain", "No desktop");
        return 0;
    }
    char began_rendering = 0, began_2d = 0;
    switch (m_settings.clear_method) {
        case MWIN_CLEAR_COLOUR: eng_main_device->ClearScreenBuffer(); break;
        case MWIN_CLEAR_COLOUR_AND_DEPTH: eng_main_device->ClearScreenAndDepthBuffers(); break;
        case MWIN_CLEAR_BACKGROUND_PICTURE: {
            // The picture is drawn before BeginPass, so rendering and 2D have to be started here,
            // and their flags kept for EndPass.
            began_rendering = eng_main_device->BeginRenderingIfNeeded();
            began_2d = eng_main_device->PrepareFor2DWithOrientationIfNeeded(1);
            EngTexture* bg = m_settings.bg_texture ? m_settings.bg_texture : m_bg_image;
            // The picture covers the whole window, beyond the 640 x 480 area.
            float x = 0, y = 0, w = 640, h = 480;
            EngWindowVirtualWindowArea(&x, &y, &w, &h);
            if (bg) bg->PositionRatioedAndDraw(x, y, w, h);
            break;
        }
        default: break;
    }
    char r2 = 0, d2 = 0, depth_off = 0, blend_on = 0;
    int src = 0, dst = 0;
    BeginPass(&r2, &d2, &depth_off, &blend_on, &src, &dst);
    m_desktop->RenderAllExceptPopupCollection();
    // After a background picture, BeginPass can find rendering and 2D already started and report 0
    // for both. Combining the flags makes EndPass still close what the picture case opened.
    EndPass(began_rendering || r2, began_2d || d2, depth_off, blend_on, src, dst);
    return 1;
}

// The two buttons are held in m_left_out only while RenderMain runs, and are cleared even if it
// returns 0 without drawing, so they don't affect a later pass.
char MWin::RenderMainLeavingOut(MWinButton* left_out, MWinButton* also_left_out) {
    m_left_out[0] = left_out;
    m_left_out[1] = also_left_out;
    const char drew = RenderMain();
    m_left_out[0] = m_left_out[1] = nullptr;
    return drew;
}

// RenderAlone takes a plain function pointer, which a capturing lambda can't convert to, so the
// button reaches the lambda through alone_button.
char MWin::RenderButtonAlone(MWinButton* button) {
    if (!button || !button->IsAlive()) return 0;
    alone_button = button;
    return RenderAlone([] {
        alone_button->Render();
        alone_button->RenderOnTopOfOtherButtons();
    });
}

// Runs draw between BeginPass and EndPass without clearing the screen, so the result lands on top
// of what is already there.
char MWin::RenderAlone(void (*draw)()) {
    if (!RenderHaveDevice() || !m_on || !m_drawing_enabled || !draw) return 0;
    char began_rendering = 0, began_2d = 0, depth_off = 0, blend_on = 0;
    int src = 0, dst = 0;
    BeginPass(&began_rendering, &began_2d, &depth_off, &blend_on, &src, &dst);
    draw();
    EndPass(began_rendering, began_2d, depth_off, blend_on, src, dst);
    return 1;
}

char MWin::RenderPopups() {
    if (!RenderHaveDevice() || !m_on || !m_drawing_enabled || !m_desktop) return 0;
    // With no popup collection open, this leaves before the device state is touched.
    if (!m_desktop->GetCollectionFromID("MWIN_POPUP", 0)) return 0;
    char began_rendering = 0, began_2d = 0, depth_off = 0, blend_on = 0;
    int src = 0, dst = 0;
    BeginPass(&began_rendering, &began_2d, &depth_off, &blend_on, &src, &dst);
    const char drew = m_desktop->RenderPopupCollection();
    EndPass(began_rendering, began_2d, depth_off, blend_on, src, dst);
    return drew;
}

void MWin::RenderTextPart(int font_num, MWinTextAlign align, float margin, float x, float y, float w, float h,
                          const Dimension* offset, const char* text, int count, char, char orient, char fit) {
    EngFont* font = GetFont(font_num);
    if (!font || !text || !text[0]) return;
    if (offset) {
        x += offset->x;
        y += offset->y;
    }
    // The scale is saved here because fitting may change it on the font itself, and the last line
    // puts it back for the font's next user.
    float sx = 1.0f, sy = 1.0f;
    font->GetScale(&sx, &sy);
    // A text wider than its room is drawn smaller at its letters' own
    // proportions, never squeezed narrower.
    if (fit) {
        // Centred text keeps the margin on both sides, other alignments on one: with w 200 and
        // margin 10 that leaves 180 or 190.
        const float avail = align == MWIN_ALIGN_CENTRE ? w - 2.0f * margin : w - margin;
        const float width = font->GetStringWidth(text);
        // A text 380 wide with 190 available gets both scales halved. The test for a positive
        // width guards the division.
        if (width >= avail && width > 0.0f) font->SetScale(sx * avail / width, sy * avail / width);
    }
    // This is the anchor point, not always the left edge. With x 100, w 200 and margin 10 it is
    // 110 for left, 200 for centre and 290 for right.
    float ax = x + margin;
    if (align == MWIN_ALIGN_CENTRE) ax = x + w * 0.5f;
    if (align == MWIN_ALIGN_RIGHT) ax = x + w - margin;
    const float ay = y + h * 0.5f;
    if (orient) EngFontPrepareForDrawingWithOrientation(1);
    font->DrawStringPartAlign(ax, ay, (char)align, 1, text, count, 0.0f, 0);
    if (orient) EngFontRestoreAfterDrawing();
    font->SetScale(sx, sy);
}

// Returns the text unchanged if it fits or if there is no font to measure with. A count above 0
// first limits it to that many bytes; a null text counts as empty.
std::string MWin::FitTextWithEllipsis(EngFont* font, const char* text, int count, float room) {
    std::string cut = text ? text : "";
    if (count > 0 && (size_t)count < cut.size()) cut.resize((size_t)count);
    if (!font || font->GetStringWidth(cut.c_str()) <= room) return cut;
    static const char kDots[] = "...";
    // Each turn removes at least one byte, so the loop ends. From "Korea, S" the S goes, then the
    // space and the comma, and "Korea..." is measured next.
    while (!cut.empty()) {
        // One letter (one byte: the fonts are Latin-1) off the end; the dots
        // never follow a space or a comma ("Korea..." not "Korea, ...").
        cut.pop_back();
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == ',')) cut.pop_back();
        if (!cut.empty() && font->GetStringWidth((cut + kDots).c_str()) <= room) return cut + kDots;
    }
    // A room narrower than one letter and the dots: as many dots as fit.
    std::string dots = kDots;
    while (!dots.empty() && font->GetStringWidth(dots.c_str()) > room) dots.pop_back();
    // This is an empty string when not even one dot fits.
    return dots;
}

void MWin::RenderText(int font, MWinTextAlign align, float margin, float x, float y, float w, float h,
                      const Dimension* offset, const char* text, char unused, char orient, char fit) {
    RenderTextPart(font, align, margin, x, y, w, h, offset, text, 0, unused, orient, fit);
}

void MWin::RenderText(int font, MWinTextAlign align, float margin, const Dimension* area, const Dimension* offset,
                      const char* text, char unused, char orient, char fit) {
    if (!area) return;
    RenderTextPart(font, align, margin, area->x, area->y, area->w, area->h, offset, text, 0, unused, orient, fit);
}

// Unlike RenderTextPart, this starts from the top of the area instead of its middle, and it
// ignores the fit argument, so the font's scale is left alone.
void MWin::RenderMultilineText(int font_num, MWinTextAlign align, float margin, const Dimension* area,
                               const Dimension* offset, const char* text, char, char orient, char) {
    EngFont* font = GetFont(font_num);
    if (!area || !font || !text || !text[0]) return;
    float x = area->x + (offset ? offset->x : 0.0f);
    const float y = area->y + (offset ? offset->y : 0.0f);
    // Only the horizontal anchor moves with the alignment; the full area width is still passed on,
    // with no margin taken off.
    if (align == MWIN_ALIGN_LEFT) x += margin;
    if (align == MWIN_ALIGN_CENTRE) x += area->w * 0.5f;
    if (align == MWIN_ALIGN_RIGHT) x += area->w - margin;
    if (orient) EngFontPrepareForDrawingWithOrientation(1);
    font->DrawMultilineText(x, y, area->w, area->h, (char)align, 0, text, 1, 0, nullptr, nullptr, nullptr, nullptr);
    if (orient) EngFontRestoreAfterDrawing();
}
