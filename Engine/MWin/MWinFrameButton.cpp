// The frame: heading, body and close button drawing, and the close action.
#include "Engine/MWin/MWinFrameButton.h"

#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"

namespace {
// Positions in the layout settings, read through F().
enum { LS_HEADING_HEIGHT = 63, LS_CLOSE_WIDTH = 64 };
}

MWinFrameButton::MWinFrameButton(MWin* mwin, const char* id, MWinWindow* parent, const char* skin,
                                 const ENG_CHAR* text, float x, float y, float w, float h)
    : MWinButton(mwin, id, parent, MWIN_BUTTON_FRAME, skin, text, x, y, w, h) {
    // Set here as well because Reset returns early when there are no layout settings, which would
    // leave these members undefined.
    m_close_button = m_escape_closes = m_over_close = 0;
    m_close_cb = nullptr;
    m_plain_close_cb = nullptr;
    Reset();
}

MWinFrameButton::~MWinFrameButton() { Reset(); }

void MWinFrameButton::Reset() {
    if (!GetLayoutSettings()) return;
    m_close_button = 0;
    m_close_cb = nullptr;
    m_plain_close_cb = nullptr;
    m_escape_closes = 0;
    m_over_close = 0;
}

void MWinFrameButton::AddCloseButton(void (*cb)(), char escape_closes) {
    m_close_button = 1;
    m_plain_close_cb = cb;
    m_escape_closes = escape_closes;
    m_ready = 1;
}

// Close() tries this callback before the plain one, so it wins if both overloads have been called,
// in whichever order.
void MWinFrameButton::AddCloseButton(MWinButtonCallback1 cb, char escape_closes) {
    m_close_button = 1;
    m_close_cb = cb;
    m_escape_closes = escape_closes;
    m_ready = 1;
}

float MWinFrameButton::HeadingHeight() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? ls->F(LS_HEADING_HEIGHT) : 0;
}

float MWinFrameButton::CloseWidth() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? ls->F(LS_CLOSE_WIDTH) : 0;
}

// The position comes from the actual area and the width from m_area. With x 100, width 200 and a
// close width of 20, the rectangle starts at 280.
Dimension MWinFrameButton::CloseButtonArea() {
    const float cw = CloseWidth();
    return {m_actual_area.x + m_area.w - cw, m_actual_area.y, cw, HeadingHeight()};
}

void MWinFrameButton::Close() {
    // Lives until the method returns, so it spans whichever callback runs. With neither set,
    // closing does nothing.
    MWin::CallGuard guard(m_mwin);
    if (m_close_cb) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        m_close_cb(m_mwin, &info, 0, 0);
    } else if (m_plain_close_cb) {
        m_plain_close_cb();
    }
}

void MWinFrameButton::PositionUpdated() {
    // The rectangle may have moved away from the mouse; the next mouse move works the flag out
    // again.
    m_over_close = 0;
    MWinButton::PositionUpdated();
}

// Reports the move as handled only over the close button, so the rest of the panel doesn't claim
// it.
char MWinFrameButton::HandleMouseMove() {
    if (!ShouldHandleMouseMove() || !m_close_button) return 0;
    const Dimension close = CloseButtonArea();
    const char over = m_mwin->IsMouseViewportCursorInArea(&close, nullptr);
    if (over != m_over_close) RedrawNeeded();
    m_over_close = over;
    return over;
}

char MWinFrameButton::HandleMouseButtonPressed(char button, char down, char extra) {
    if (!ShouldHandleMouseButtonPressed(button, down, extra)) return 0;
    const Dimension close = CloseButtonArea();
    if (!m_close_button || !m_mwin->IsMouseViewportCursorInArea(&close, nullptr)) return 0;
    // Press and release over the button are both consumed, but the release is what closes.
    if (!down) Close();
    return 1;
}

char MWinFrameButton::HandleKeyDown(int key) {
    if (!ShouldHandleKeyDown()) return 0;
    if (key == ENG_KEY_ESCAPE && m_escape_closes) {
        Close();
        return 1;
    }
    return PostHandleKeyDown(key, 0);
}

void MWinFrameButton::Render() {
    MWinTextures* t = m_mwin->GetTextures();
    // PrepareForRender is tested last, so an early return never leaves its crop without the
    // matching restore at the end.
    if (!t || !GetLayoutSettings() || !PrepareForRender()) return;
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    const Dimension& a = m_actual_area;
    const float head = HeadingHeight(), cw = CloseWidth();
    if (HasText()) {
        // The heading stops where the close button begins: width 300 and close width 24 give a
        // band of 276.
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_BACK_HEADING), MWIN_TEXSTATE_NORMAL, a.x, a.y,
                             m_area.w - (m_close_button ? cw : 0), head, colour);
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_BACK_MAIN), MWIN_TEXSTATE_NORMAL, a.x, a.y + head,
                             m_area.w, m_area.h - head, colour);
        // The title is laid out in the heading band only.
        const Dimension whole = m_actual_area;
        m_actual_area.h = head;
        UpdateTextFontColourAndScale();
        RenderNormalText();
        // Puts the full height back, since the alias a and later mouse tests read this same
        // member.
        m_actual_area = whole;
    } else {
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_BUTTON_BACK), MWIN_TEXSTATE_NORMAL, &a, colour);
    }
    if (m_close_button && m_parent) {
        // Drawn two units lower than the heading is high, while CloseButtonArea, which the mouse
        // tests use, takes the whole heading height.
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_PUSH_BUTTON),
                             m_over_close ? MWIN_TEXSTATE_ACTIVE : MWIN_TEXSTATE_NORMAL, a.x + m_area.w - cw, a.y, cw,
                             head - 2, colour);
        // Repeated because the branch without a title hasn't set up font, colour and scale.
        UpdateTextFontColourAndScale();
        m_mwin->RenderTextPart(m_font_num, MWIN_ALIGN_CENTRE, 0, a.x + m_area.w - cw, a.y, cw, head - 2, nullptr,
                               "X", 1, 0, 0, 0);
    }
    RestoreAfterRenderAreaCrop();
}

MWinFrameButton* MWinWindow::AddBackButton(const char* id, const char* skin, const ENG_CHAR* text, float x, float y,
                                           float w, float h) {
    // The new frame has no close button until AddCloseButton is called on it.
    return AddKindButton<MWinFrameButton>(MWIN_BUTTON_FRAME, id, skin, text, x, y, w, h);
}
