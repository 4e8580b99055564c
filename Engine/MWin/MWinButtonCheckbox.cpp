// The check box kind of control: a two-state control drawn as its back with
// a check mark, toggled by a press of the main button (never by a key).
#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"

namespace {
// Positions of the check box's sizes in the layout settings, read through F().
enum { LS_CHECK_W = 35, LS_CHECK_H = 36, LS_CHECK_INSET = 38 };
}

// A check box needs no items, so it is ready at once, unlike a choice selector or a list.
void MWinButton::CheckboxReset() {
    m_check = 0;
    m_ready = 1;
}

// Writes a check state or choice item, unscaled, into a bound char,
// unsigned char or int variable.
void MWinButton::WriteChoiceOrCheckVariable(int value) {
    switch (m_var.kind) {
        case MWIN_VAR_CHAR: *m_var.c = (char)value; break;
        case MWIN_VAR_UCHAR: *m_var.uc = (unsigned char)value; break;
        case MWIN_VAR_INT: *m_var.i = value; break;
        // Other kinds, and a control with no binding, are left alone.
        default: break;
    }
}

// The state and the bound variable are both updated before the report, so a callback reads the new
// value from either.
char MWinButton::CheckboxSet(char state, char report) {
    if (state != 0 && state != 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid check parameter: %d", state);
        return 0;
    }
    if (m_arrows[0] || m_arrows[1]) DebugErrorAlt(__PRETTY_FUNCTION__, "Arrows must be 0");
    m_check = state;
    WriteChoiceOrCheckVariable(state);
    RedrawNeeded();
    if (report && HasCallback()) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.check_state = state;
        // Nothing of this control is touched after the call, as the callback may have deleted it.
        CallCallback(&info);
    }
    return 1;
}

char MWinButton::CheckboxRegisterIntVariable(int* v, char report) {
    if (m_type != MWIN_BUTTON_CHECKBOX) return 0;
    RegisterIntVariable(v, 1);
    // Any value other than 0 counts as checked, and CheckboxSet writes the result back: a variable
    // holding 5 becomes 1.
    return v ? CheckboxSet(*v != 0, report) : 1;
}

char MWinButton::CheckboxRegisterCharVariable(char* v, char report) {
    if (m_type != MWIN_BUTTON_CHECKBOX) return 0;
    RegisterCharVariable(v);
    return v ? CheckboxSet(*v != 0, report) : 1;
}

void MWinButton::CheckboxRenderButton(MWinTextureState state) {
    MWinTextures* t = m_mwin->GetTextures();
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!t || !ls) return;
    const float w = ls->F(LS_CHECK_W), h = ls->F(LS_CHECK_H);
    const Dimension& a = m_actual_area;
    // With text the box sits at the right edge, without it in the middle. For an area at x 100
    // that is 200 wide, an inset of 10 and a box 20 wide, the box starts at 300 - 30 = 270.
    const float x = HasText() ? a.x + a.w - CheckboxRoom() : a.x + a.w / 2 - w / 2;
    const int slot = m_check ? MWIN_STD_TEX_CHECK_BUTTON : MWIN_STD_TEX_UNCHECK_BUTTON;
    t->DrawTextureButton(t->GetStandardTexButNum(slot), state, x, a.y + a.h / 2 - h / 2, w, h,
                         m_colour_set ? &m_colour : nullptr);
}

// The width kept free of text at the right edge. It is 0 without text, since the box is then
// centred.
float MWinButton::CheckboxRoom() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls && HasText() ? ls->F(LS_CHECK_INSET) + ls->F(LS_CHECK_W) : 0.0f;
}

char MWinButton::CheckboxHandleMouseButtonPressed(char button, char down) {
    if (button != 0 || !down) return 0;
    CheckboxSet(!m_check, 1);
    return 1;
}

// Toggles once, just as a single press does.
char MWinButton::CheckboxHandleMouseButtonDoubleClicked(char button) {
    if (button != 0) return 0;
    CheckboxSet(!m_check, 1);
    return 1;
}

char MWinButton::CheckboxHandleKeyPress(int) { return 0; }
