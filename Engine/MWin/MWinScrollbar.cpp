// Scrollbars: the range and position of the value, snapping, the number
// text, the bound variable, the thumb geometry, input and drawing.
#include "Engine/MWin/MWinScrollbar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"

namespace {

enum {
    LS_ARROW_LENGTH = 21,
    LS_ARROW_INSET = 23,
    LS_H_THICKNESS = 24,
    LS_H_THUMB = 25,
    LS_V_THICKNESS = 26,
    LS_V_THUMB = 27,
    LS_H_MARGIN = 30,
    LS_V_MARGIN = 31,
};

// Nearest integer; an exact half goes towards zero.
double RoundHalfTowardZero(double v) {
    // std::round() sends a half away from zero, so the result is moved back by one: 2.5 becomes 3,
    // then 2, and -2.5 becomes -3, then -2. 2.6 stays 3.
    const double r = std::round(v);
    return std::fabs(r - v) == 0.5 ? r - std::copysign(1.0, v) : r;
}

// The snaps a scrollbar accepts, as multipliers of the value before rounding;
// the vertical one stops at thousandths.
struct Snap {
    float snap;
    double scale;
    bool vertical_too;
};
// ApplySnap() compares these exactly with m_snap, so a snap has to be one of these float values:
// 0.1 given as a float matches, 0.2 is refused.
const Snap kSnaps[] = {{1.0f, 1, true},          {0.1f, 10, true},      {0.01f, 100, true},
                       {0.001f, 1000, true},     {0.0001f, 10000, false}, {10.0f, 0.1, false}};

}  // namespace

MWinScrollbar::MWinScrollbar(MWin* mwin, const char* id, MWinWindow* parent, MWinButtonType type, const char* skin,
                             const ENG_CHAR* text, float x, float y, float w, float h)
    : MWinButton(mwin, id, parent, type, skin, text, x, y, w, h), m_own_type(type) {
    Reset();
}

MWinScrollbar::~MWinScrollbar() { Reset(); }

MWinHorzScrollbar::MWinHorzScrollbar(MWin* mwin, const char* id, MWinWindow* parent, const char* skin,
                                     const ENG_CHAR* text, float x, float y, float w, float h)
    : MWinScrollbar(mwin, id, parent, MWIN_BUTTON_HORZ_SCROLLBAR, skin, text, x, y, w, h) {}

MWinVertScrollbar::MWinVertScrollbar(MWin* mwin, const char* id, MWinWindow* parent, const char* skin,
                                     const ENG_CHAR* text, float x, float y, float w, float h)
    : MWinScrollbar(mwin, id, parent, MWIN_BUTTON_VERT_SCROLLBAR, skin, text, x, y, w, h) {}

void MWinScrollbar::Reset() {
    m_position = 0;
    m_min = 0;
    m_max = 100;
    m_page = 10;
    m_step = 1;
    m_auto_text = 0;
    m_label_length = 0;
    m_auto_mult = 1.0f;
    m_snap = 0;
    m_brackets = 0;
    m_integer = 1;
    m_moved_while_dragging = 0;
    m_grab = 0;
}

char MWinScrollbar::CheckType() {
    if (IsOwnType()) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Not a scrollbar [%s]", GetID());
    return 0;
}

// ---- range ----

void MWinScrollbar::SetValuesFloat(float min, float max, float page, float step) {
    if (min > max) return;
    // The defaults are computed in single precision.
    SetValuesDouble(min, max, page <= 0 ? (max - min) / 10.0f : page, step <= 0 ? (max - min) / 100.0f : step);
}

// The position goes straight to min, not through SetPosDouble(): the number text and the bound
// variable are not updated and no callback is made. A zero or negative page or step asks for a
// tenth or a hundredth of the range, so 0 to 50 gives 5 and 0.5.
void MWinScrollbar::SetValuesDouble(double min, double max, double page, double step) {
    if (min > max) return;
    m_ready = 1;
    m_integer = 0;
    m_position = m_min = min;
    m_max = max;
    m_page = page <= 0 ? (max - min) / 10 : page;  // a NaN is kept as given
    m_step = step <= 0 ? (max - min) / 100 : step;
}

void MWinScrollbar::SetValues(int min, int max, int page, int step) {
    if (min > max) return;
    SetValuesDouble(min, max, page, step);
    m_integer = 1;
}

void MWinScrollbar::SetValuesLong(EngInt32 min, EngInt32 max, EngInt32 page, EngInt32 step) {
    if (max < min) return;
    m_ready = 1;
    m_integer = 1;
    m_position = m_min = min;
    m_max = max;
    // Integer division here, unlike SetValuesDouble(): 0 to 255 gives a page of 25 and a step of
    // 2. Zero alone asks for a default; a negative value is kept.
    m_page = page == 0 ? (max - min) / 10 : page;
    m_step = step == 0 ? (max - min) / 100 : step;
}

// ---- position ----

void MWinScrollbar::SetPosDouble(double value, char dragging, char force, char callback) {
    if (!CheckType()) return;
    // A NaN ends up at m_min, as std::max() keeps its first argument when the comparison fails.
    const double v = std::min(m_max, std::max(m_min, value));
    const bool call = callback && HasCallback();
    // An unchanged position changes nothing but is still reported, which DraggingOver() relies on
    // to announce the end of a drag with a flag of 0. The test uses the value before snapping.
    if (!force && v == m_position) {
        if (!call) return;
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.scrollbar_pos = v;
        info.scrollbar_flag = dragging;
        CallCallback(&info);
        return;
    }
    // The text and the bound variable are brought up to date before the callback, so what it reads
    // there matches the position it is given.
    m_position = ApplySnap(v);
    UpdateText();
    WriteBack();
    RedrawNeeded();
    if (call) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.scrollbar_pos = m_position;
        info.scrollbar_flag = dragging;
        CallCallback(&info);
        // The callback may have removed the control, so its fields are not touched unless it is
        // still alive.
        if (!IsAlive()) return;
    }
    if (dragging) m_moved_while_dragging = 1;
}

double MWinScrollbar::ApplySnap(double value) {
    if (m_snap <= 0) return value;
    // With a snap of 0.01, 3.14159 becomes 314.159, then 314, then 3.14. A snap missing from the
    // table, or 0.0001 on a vertical bar, is reported once: m_snap is then set to 0 and the value
    // passes unrounded.
    for (const Snap& s : kSnaps)
        if (m_snap == s.snap && (s.vertical_too || !Vertical())) return RoundHalfTowardZero(value * s.scale) / s.scale;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Unsupported snap value %f", m_snap);
    m_snap = 0;
    return value;
}

// Direction 0 goes back, other values go on. A step is taken if it fits whole: at 90 of 100 with a
// step of 30 nothing moves, where Jump() with such a page would go to the end.
void MWinScrollbar::ArrowPress(int direction) {
    double target = m_position;
    if (direction != 0 && m_max - m_step >= m_position) target = m_position + m_step;
    if (direction == 0 && m_position >= m_min + m_step) target = m_position - m_step;
    if (target != m_position) SetPosDouble(target, 0, 0, 1);
}

// A direction below 1 goes back. SetPosDouble() is called even if the target is the current
// position, so the callback hears of a page press at an end too.
void MWinScrollbar::Jump(int direction) {
    double target = direction < 1 ? m_position - m_page : m_position + m_page;
    if (target >= m_max) target = m_max;
    if (target < m_min) target = m_min;
    SetPosDouble(target, 0, 0, 1);
}

// Callbacks during a drag carry a flag of 1; if there was movement, the position is sent once more
// with 0, so the program can tell when the value is final. The flags are cleared before that call,
// because the callback may come back into this control or remove it.
void MWinScrollbar::DraggingOver() {
    m_dragging = 0;
    m_pressed = 0;
    if (!m_moved_while_dragging) return;
    m_moved_while_dragging = 0;
    SetPosDouble(m_position, 0, 0, 1);
}

// ---- geometry ----

float MWinScrollbar::LayoutValue(int horizontal, int vertical) {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? ls->F(Vertical() ? vertical : horizontal) : 0.0f;
}

void MWinScrollbar::Bar(float* start, float* length) {
    *start = Vertical() ? m_actual_area.y : m_actual_area.x;
    *length = Vertical() ? m_actual_area.h : m_actual_area.w;
}

void MWinScrollbar::Track(float* start, float* length) {
    float bar = 0, size = 0;
    Bar(&bar, &size);
    // The track is the room for the thumb's leading edge, so one thumb length is taken off. For a
    // bar of 200 with a thumb of 20, margins of 2 and arrows of 15, it is 200 - 20 - 4 - 30 = 146
    // long. The first arrow's flag stands for both ends.
    const float margin = LayoutValue(LS_H_MARGIN, LS_V_MARGIN), thumb = LayoutValue(LS_H_THUMB, LS_V_THUMB);
    const float arrow = m_arrows[0] ? LayoutValue(LS_ARROW_LENGTH, LS_ARROW_LENGTH) : 0.0f;
    *start = bar + margin + arrow;
    *length = size - thumb - 2 * margin - 2 * arrow;
}

float MWinScrollbar::MouseAlong() {
    float x = 0, y = 0;
    m_mwin->GetViewportMousePos(&x, &y);
    return Vertical() ? y : x;
}

float MWinScrollbar::GetScreenPos() {
    float start = 0, length = 0;
    Track(&start, &length);
    if (m_max == m_min) return start;
    // Integer ranges centre the thumb on its unit.
    const double p = m_position + (m_integer && !Vertical() ? 0.5 : 0.0);
    // For 0 to 10 on a track of 100, position 3 lies 30 along, or 35 on a horizontal integer bar.
    return (float)(start + (p - m_min) * length / (m_max - m_min));
}

double MWinScrollbar::DoGetPosFromScreen(float along) {
    float start = 0, length = 0, bar = 0, size = 0;
    Track(&start, &length);
    Bar(&bar, &size);
    if (length == 0) return 0;
    const float thumb = LayoutValue(LS_H_THUMB, LS_V_THUMB);
    // The reverse of GetScreenPos(), with the pointer at the thumb's middle: on a track of 100
    // from 0 with a thumb of 20 and a range of 0 to 10, 45 gives 3.5.
    double v = m_min + (along - thumb / 2 - start) * (m_max - m_min) / length;
    // A pointer on the margin or an arrow counts as the nearest end. One outside the bar is left
    // out of range on that side for the caller to judge.
    if (along >= bar) v = std::max(v, m_min);
    if (along < bar + size) v = std::min(v, m_max);
    return v;
}

char MWinScrollbar::IsMouseVieportCursorInButton() {
    float x = 0, y = 0;
    m_mwin->GetViewportMousePos(&x, &y);
    const float across = Vertical() ? x : y, along = Vertical() ? y : x;
    const float lo = Vertical() ? m_actual_area.x : m_actual_area.y;
    const float extent = Vertical() ? m_actual_area.w : m_actual_area.h;
    const float thumb = GetScreenPos(), len = LayoutValue(LS_H_THUMB, LS_V_THUMB);
    return across >= lo && across < lo + extent && along >= thumb && along < thumb + len;
}

// ---- number text ----

// A horizontal bar's number takes up to 4 decimals and may stand in brackets; a
// vertical bar's takes up to 3, always in brackets.
void MWinHorzScrollbar::SetAutoTextFloat(char on, char decimals, char keep_label, float mult, char brackets) {
    SetAutoText(on, decimals, keep_label, mult, brackets, 4);
}

void MWinVertScrollbar::SetAutoTextFloat(char on, char decimals, char keep_label, float mult) {
    SetAutoText(on, decimals, keep_label, mult, 1, 3);
}

void MWinScrollbar::SetAutoText(char on, char decimals, char keep_label, float mult, char brackets,
                                int max_decimals) {
    // The text standing at this call is taken as the label, and its length is what UpdateText()
    // keeps, so the label has to be set before and without a number.
    m_label_length = keep_label && m_texts[0] ? (int)std::strlen(m_texts[0]) : 0;
    // Too many decimals are reported but not refused; UpdateText() then shows none.
    if (decimals > max_decimals) DebugErrorAlt(__PRETTY_FUNCTION__, "Decimal places=%d not supported", decimals);
    if (!on) {
        m_auto_text = 0;
        return;
    }
    m_auto_text = decimals + 1;
    m_brackets = brackets;
    m_auto_mult = mult == 0 ? 1.0f : mult;
    UpdateText();
}

void MWinScrollbar::UpdateText() {
    if (m_auto_text == 0) return;
    const int max_decimals = Vertical() ? 3 : 4;
    const int decimals = m_auto_text >= 2 && m_auto_text <= max_decimals + 1 ? m_auto_text - 1 : 0;
    const double shown = Vertical() ? (double)((float)m_position * m_auto_mult) : m_auto_mult * m_position;
    char number[64];
    std::snprintf(number, sizeof(number), "%.*f", decimals, shown);
    std::string text;
    if (m_label_length > 0) {
        const int have = m_texts[0] ? (int)std::strlen(m_texts[0]) : 0;
        // The label is copied out before DoSetText() replaces the text, and the shorter length is
        // used in case the text has shrunk since. With the label Volume, a position of 0.5, a
        // multiplier of 100, no decimals and brackets, the result is Volume [50].
        text.assign(m_texts[0] ? m_texts[0] : "", (size_t)std::min(m_label_length, have));
        text += m_brackets ? std::string(" [") + number + "]" : std::string(" ") + number;
    } else {
        text = number;
    }
    DoSetText(0, text.c_str());
}

// ---- binding ----

char MWinScrollbar::ReadBound(double* value) {
    switch (m_var.kind) {
        // Plain char is unsigned on some platforms, so the cast keeps negative values.
        case MWIN_VAR_CHAR: *value = (signed char)*m_var.c; return 1;
        case MWIN_VAR_UCHAR: *value = *m_var.uc; return 1;
        case MWIN_VAR_INT: *value = (double)*m_var.i * m_var.i_mult; return 1;
        case MWIN_VAR_INT32: *value = (double)*m_var.l * m_var.l_mult; return 1;
        case MWIN_VAR_UINT32: *value = (double)(EngUInt32)(*m_var.ul * m_var.ul_mult); return 1;
        case MWIN_VAR_FLOAT: *value = *m_var.f * m_var.f_mult; return 1;
        default: return 0;
    }
}

// Undoes the multiplier of ReadBound(). The integer kinds are rounded, so with a multiplier of 10,
// position 37 is stored as 4 and reads back as 40. The two character kinds are clamped before the
// cast, which is undefined for a double out of range.
void MWinScrollbar::WriteBack() {
    const double p = m_position;
    switch (m_var.kind) {
        case MWIN_VAR_CHAR: *m_var.c = (char)std::min(127.0, std::max(-127.0, RoundHalfTowardZero(p))); break;
        case MWIN_VAR_UCHAR: *m_var.uc = (unsigned char)std::min(255.0, std::max(0.0, RoundHalfTowardZero(p))); break;
        case MWIN_VAR_INT: *m_var.i = (int)RoundHalfTowardZero(p / m_var.i_mult); break;
        case MWIN_VAR_INT32: *m_var.l = (EngInt32)RoundHalfTowardZero(p / m_var.l_mult); break;
        case MWIN_VAR_UINT32: *m_var.ul = (EngUInt32)RoundHalfTowardZero(p / m_var.ul_mult); break;
        case MWIN_VAR_FLOAT: *m_var.f = (float)(m_var.f_mult > 0 ? p / m_var.f_mult : p); break;
        default: break;
    }
}

// Goes through SetPosDouble(), so the value is clamped and snapped; if the clamped value differs
// from the position, the snapped result is also written back to the variable.
void MWinScrollbar::MoveToBound(char callback) {
    double v = 0;
    if (ReadBound(&v)) SetPosDouble(v, 0, 0, callback);
}

void MWinScrollbar::RegisterFloatVariable(float* v, float mult, char callback) {
    MWinButton::RegisterFloatVariable(v, mult);
    if (!CheckType()) return;
    m_integer = 0;
    if (v) MoveToBound(callback);
}

void MWinScrollbar::RegisterLongVariable(EngInt32* v, EngInt32 mult, char callback) {
    if (!MWinButton::RegisterLongVariable(v, mult) || !CheckType()) return;
    m_integer = 1;
    MoveToBound(callback);
}

void MWinScrollbar::RegisterUnsignedLongVariable(EngUInt32* v, EngUInt32 mult, char callback) {
    if (!MWinButton::RegisterUnsignedLongVariable(v, mult) || !CheckType()) return;
    m_integer = 1;
    MoveToBound(callback);
}

void MWinScrollbar::RegisterIntVariable(int* v, int mult, char callback) {
    if (!MWinButton::RegisterIntVariable(v, mult) || !CheckType()) return;
    MoveToBound(callback);
}

void MWinScrollbar::RegisterCharVariable(char* v, char callback) {
    MWinButton::RegisterCharVariable(v);
    if (!CheckType()) return;
    m_integer = 1;
    MoveToBound(callback);
}

void MWinScrollbar::RegisterUnsignedCharVariable(unsigned char* v, char callback) {
    MWinButton::RegisterUnsignedCharVariable(v);
    if (!CheckType()) return;
    MoveToBound(callback);
}

void MWinScrollbar::UpdateFromRegisteredVariable(char callback) { MoveToBound(callback); }

// ---- input ----

char MWinScrollbar::HandleMouseButtonPressed(char button, char down, char extra) {
    m_pressed = 0;
    if (!ShouldHandleMouseButtonPressed(button, down, extra)) return 0;
    if (!down) {
        const char was_dragging = m_dragging;
        DraggingOver();
        return was_dragging;
    }
    m_pressed = 1;
    float bar = 0, size = 0;
    Bar(&bar, &size);
    const float at = MouseAlong();
    if (at < bar || at >= bar + size) return 0;
    const float inset = LayoutValue(LS_ARROW_INSET, LS_ARROW_INSET);
    const float arrow = LayoutValue(LS_ARROW_LENGTH, LS_ARROW_LENGTH);
    // Arrows are tested before the thumb and the track. With an inset of 2 and a length of 15, the
    // first takes presses between 2 and 17 from the bar's start, both excluded, which is where
    // RenderButton() draws it.
    if (m_arrows[0] && at > bar + inset && at < bar + inset + arrow) {
        ArrowPress(0);
        return 1;
    }
    if (m_arrows[1] && at > bar + size - inset - arrow && at < bar + size - inset) {
        ArrowPress(1);
        return 1;
    }
    const float thumb = GetScreenPos(), len = LayoutValue(LS_H_THUMB, LS_V_THUMB);
    if (at >= thumb && at < thumb + len) {
        m_dragging = 1;
        // The offset from the thumb's middle, which HandleMouseMove() takes off again because
        // DoGetPosFromScreen() works from the middle. With the thumb at 40, 20 long, a press at 44
        // stores -6, so the pointer counts as 50, the thumb's middle.
        m_grab = at - thumb - len / 2;
        return 1;
    }
    const double v = DoGetPosFromScreen(at);
    if (v < m_min || v > m_max) return 0;
    Jump(v > m_position ? 1 : -1);
    return 1;
}

char MWinScrollbar::HandleMouseButtonDoubleClicked(char button) {
    if (!ShouldHandleMouseButtonDoubleClicked(button)) return 0;
    return HandleMouseButtonPressed(button, 1, 0);
}

void MWinScrollbar::HandleMouseButtonPressCanceled() { DraggingOver(); }

char MWinScrollbar::HandleMouseMove() {
    if (!ShouldHandleMouseMove() || !m_dragging) return 0;
    MWin::CallGuard guard(m_mwin);
    SetPosDouble(DoGetPosFromScreen(MouseAlong() - m_grab), 1, 0, 1);
    if (IsAlive() && Vertical()) RedrawNeeded();
    return 1;
}

char MWinScrollbar::KeepFocusOnMouseMove() { return ShouldKeepFocusOnMouseMove() ? m_dragging : 0; }

void MWinScrollbar::Deactivate() {
    DraggingOver();
    // Ending the drag can call back into the program, which may remove the control, hence the
    // test.
    if (IsAlive()) MWinButton::Deactivate();
}

char MWinScrollbar::HandleMouseWheel(int delta) {
    if (!ShouldHandleMouseWheel()) return 0;
    if (delta == 0) return 1;
    MWin::CallGuard guard(m_mwin);
    MWin* mwin = m_mwin;
    // One step for each unit of delta, positive going back. A step may run the callback, which may
    // remove the control, so the loop asks before going on.
    for (int i = 0; i < std::abs(delta) && IsAlive(); i++) ArrowPress(delta >= 1 ? 0 : 1);
    if (Vertical()) mwin->PlaySound(MWIN_SOUND_STEP);
    return 1;
}

char MWinScrollbar::HandleKeyDown(int key) {
    if (!ShouldHandleKeyDown()) return 0;
    MWin::CallGuard guard(m_mwin);
    // Arrow keys along the bar step; the others and the page keys jump.
    const int back_step = Vertical() ? ENG_KEY_UP : ENG_KEY_LEFT;
    const int on_step = Vertical() ? ENG_KEY_DOWN : ENG_KEY_RIGHT;
    const int back_jump = Vertical() ? ENG_KEY_LEFT : ENG_KEY_UP;
    const int on_jump = Vertical() ? ENG_KEY_RIGHT : ENG_KEY_DOWN;
    if (key == back_step || key == on_step)
        ArrowPress(key == on_step ? 1 : 0);
    else if (key == back_jump || key == ENG_KEY_PAGE_UP)
        Jump(-1);
    else if (key == on_jump || key == ENG_KEY_PAGE_DOWN)
        Jump(1);
    else
        return PostHandleKeyDown(key, 0);
    return 1;
}

// ---- drawing ----

void MWinScrollbar::Render() {
    if (!PrepareForRender()) return;
    RenderNoPrepare();
    RestoreAfterRenderAreaCrop();
}

// Expects the caller to have run PrepareForRender(). The order puts the thumb over the back and
// the text over both.
void MWinScrollbar::RenderNoPrepare() {
    const MWinTextureState state = GetRenderState();
    RenderNormalBack(state);
    RenderButton(state);
    RenderText(state);
}

void MWinScrollbar::RenderButton(MWinTextureState state) {
    MWinTextures* t = m_mwin->GetTextures();
    if (!t) return;
    const Dimension& a = m_actual_area;
    const float thumb = LayoutValue(LS_H_THUMB, LS_V_THUMB);
    // Thumb and arrows stay inside the bar across it: a bar thinner than the
    // skin's thickness (the colour picker's three) would have its thumb over
    // its neighbour's.
    const float thick = std::min(LayoutValue(LS_H_THICKNESS, LS_V_THICKNESS), Vertical() ? a.w : a.h);
    const float arrow = LayoutValue(LS_ARROW_LENGTH, LS_ARROW_LENGTH), inset = LayoutValue(LS_ARROW_INSET, LS_ARROW_INSET);
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    float bar = 0, size = 0;
    Bar(&bar, &size);
    // Across the bar, arrows and thumb are centred.
    const float across = Vertical() ? a.x + a.w / 2 - thick / 2 : a.y + a.h / 2 - thick / 2;
    // Turns along and across into x and y, so the calls below serve both directions.
    auto draw = [&](int slot, MWinTextureState s, float along, float length) {
        const int num = t->GetStandardTexButNum(slot);
        if (Vertical())
            t->DrawTextureButton(num, s, across, along, thick, length, colour);
        else
            t->DrawTextureButton(num, s, along, across, length, thick, colour);
    };
    if (m_arrows[0]) draw(MWIN_STD_TEX_LEFT_ARROW, state, bar + inset, arrow);
    if (m_arrows[1]) draw(MWIN_STD_TEX_RIGHT_ARROW, state, bar + size - arrow - inset, arrow);
    // GetScreenPos() also serves the press test, so the thumb is hit where it is drawn.
    draw(Vertical() ? MWIN_STD_TEX_VSCROLL_BUTTON : MWIN_STD_TEX_SCROLL_BUTTON, MWIN_TEXSTATE_NORMAL, GetScreenPos(),
         thumb);
}
