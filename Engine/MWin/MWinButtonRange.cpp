// The range slider kind of control: a sub-range [low, high] of the limits,
// shown as a bar between two end caps; the bar drags as a whole, either cap
// stretches it, the arrow keys move it. The ends may be bound to two floats.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"

namespace {

// Lets the user choose a stretch [low, high] between two limits with the mouse or the arrow keys.
// Dragging, keys and bound variables all end in RangeSetRange, which clamps the pair, keeps it at
// least the gap wide and, on a change, updates the text, writes the bound floats and reports to
// the callback. A range no wider than the gap counts as one value, worked out by RangeSingleValue.
// RangeGetScreenXPos turns the range into screen positions, and RangeGetXPosFromScreen turns a
// mouse position back into a value.
enum { LS_INSET = 23, LS_BAR_HEIGHT = 24, LS_CAP_WIDTH = 54, LS_EXTRA = 55 };
enum { PART_LOW = -1, PART_BAR = 0, PART_HIGH = 1, PART_NONE = -2 };

bool ButtonRangeKeyHeld(int key) { return eng_key_down[key] >= 2; }

}  // namespace

void MWinButton::RangeReset() {
    m_range.minimum = 0;
    m_range.maximum = 1;
    m_range.low = 0.25f;
    m_range.high = 0.75f;
    m_range.gap = 0.1f;
    m_range.auto_text = 0;
    m_range.label_length = 0;
    m_range.moved_while_dragging = 0;
    m_range.drag_part = PART_NONE;
    m_range.grab = 0;
}

void MWinButton::RangeSetLimits(float minimum, float maximum, float gap) {
    // A gap of 0 asks for a tenth of the span. The tests below are negated so that a NaN fails
    // them as well.
    if (gap == 0) gap = (maximum - minimum) / 10;
    if (!(minimum <= maximum) || !(gap < maximum - minimum)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad parameters");
        return;
    }
    // low and high are not touched here; they are brought within the new limits by the next
    // RangeSetRange.
    m_range.minimum = minimum;
    m_range.maximum = maximum;
    m_range.gap = gap;
    m_arrows[0] = m_arrows[1] = 0;
    m_ready = 1;
}

bool MWinButton::RangeSingleValue(float* value) const {
    const MWinRangeData& r = m_range;
    // The factor allows for float rounding in a range that was set exactly one gap wide. With
    // limits 0 to 1 and a gap of 0.1, [0, 0.1] reads as 0, [0.9, 1] as 1 and [0.4, 0.5] as 0.45,
    // so both limits can be reached as single values.
    if (r.high - r.low > 1.00001f * r.gap) return false;
    if (r.low == r.minimum)
        *value = r.minimum;
    else if (r.high == r.maximum)
        *value = r.maximum;
    else
        *value = r.low + (r.high - r.low) / 2;
    return true;
}

void MWinButton::RangeReport(char dragging) {
    if (!HasCallback()) return;
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    info.range_flag = dragging;
    CallCallback(&info);
}

void MWinButton::RangeSetRange(float low, float high, char dragging, char callback) {
    MWinRangeData& r = m_range;
    // Each end is held only to its own limit, so a pair lying wholly outside leaves h below l. The
    // gap test that follows catches this too, as h - l is then negative.
    float l = std::max(r.minimum, std::min(low, high)), h = std::min(r.maximum, high);
    if (r.gap > h - l) {
        // The missing width is shared between both ends, or goes to one side at a limit. With
        // limits 0 to 1 and a gap of 0.1, [0.5, 0.52] becomes [0.46, 0.56], while [0.02, 0.04]
        // becomes [0, 0.1].
        const float e = (r.gap - (h - l)) / 2;
        if (l - e < r.minimum) {
            h = r.minimum + r.gap;
            l = r.minimum;
        } else if (h + e > r.maximum) {
            l = r.maximum - r.gap;
            h = r.maximum;
        } else {
            l -= e;
            h += e;
        }
    }
    // An unchanged range skips the text, the variables and the redraw but still reports, and
    // RangeDraggingOver counts on that for its closing report.
    if (l == r.low && h == r.high) {
        if (callback) RangeReport(dragging);
        return;
    }
    r.low = l;
    r.high = h;
    RangeUpdateText();
    if (m_var.kind == MWIN_VAR_TWO_FLOATS) {
        // A single value is written to both floats. Reading such an equal pair back through
        // RangeSetRange widens it to the same gap-wide range, apart from rounding: 0.45 twice
        // gives [0.4, 0.5] again.
        float a = r.low, b = r.high;
        if (RangeSingleValue(&a)) b = a;
        *m_var.f_first = a / m_var.f_mult;
        *m_var.f_second = b / m_var.f_mult;
    }
    RedrawNeeded();
    if (callback) {
        // The callback may do away with the control, so after it nothing of the control is written
        // unless IsAlive says so.
        MWin::CallGuard guard(m_mwin);
        RangeReport(dragging);
        if (!IsAlive()) return;
    }
    if (dragging) r.moved_while_dragging = 1;
}

void MWinButton::RangeGetRange(float* low, float* high) {
    if (!low || !high) return;
    RangeGetAcualRangeValues(low, high);
}

char MWinButton::RangeGetAcualRangeValues(float* low, float* high) {
    if (!low || !high) return 0;
    float v = 0;
    if (RangeSingleValue(&v)) {
        *low = *high = v;
        return 1;
    }
    *low = m_range.low;
    *high = m_range.high;
    return 0;
}

void MWinButton::RangeSetAutoText(char on, char decimals, char keep_label) {
    // Remembers how much of the present text is the label, so that later updates replace only the
    // numbers behind it. The label must therefore be set before this call.
    m_range.label_length = keep_label && m_texts[0] ? (int)std::strlen(m_texts[0]) : 0;
    if (decimals < 1 || decimals > 3) DebugErrorAlt(__PRETTY_FUNCTION__, "Decimal places=%d not supported", decimals);
    m_range.auto_text = on ? (EngUInt8)(decimals + 1) : 0;
    RangeUpdateText();
}

void MWinButton::RangeUpdateText() {
    if (!m_range.auto_text || !m_texts[0]) return;
    // auto_text holds the number of decimals plus one, with 0 meaning off. Stored 3 and 4 give two
    // and three decimals, and other values give one.
    const int decimals = m_range.auto_text >= 3 && m_range.auto_text <= 4 ? m_range.auto_text - 1 : 1;
    char numbers[32];
    float v = 0;
    if (RangeSingleValue(&v))
        std::snprintf(numbers, sizeof(numbers), "[%.*f]", decimals, (double)v);
    else
        std::snprintf(numbers, sizeof(numbers), "[%.*f,%.*f]", decimals, (double)m_range.low, decimals,
                      (double)m_range.high);
    std::string text;
    if (m_range.label_length > 0) {
        text.assign(m_texts[0], std::min((size_t)m_range.label_length, std::strlen(m_texts[0])));
        text += ' ';
    }
    text += numbers;
    // DoSetText is used because SetText would also drop the language token. With a label of "Size"
    // and two decimals the text reads "Size [0.25,0.75]".
    DoSetText(0, text.c_str());
}

char MWinButton::RangeRegisterTwoFloatVariables(float* low, float* high, float multiplier, char callback) {
    if (!RegisterTwoFloatVariables(low, high, multiplier)) return 0;
    // On binding, the variables set the slider and not the other way round; they are read only
    // when two floats are bound.
    if (m_var.kind == MWIN_VAR_TWO_FLOATS) RangeSetRange(multiplier * *low, multiplier * *high, 0, callback);
    return 1;
}

void MWinButton::RangeUpdateFromRegisteredVariables(char callback) {
    if (m_var.kind != MWIN_VAR_TWO_FLOATS) return;
    RangeSetRange(m_var.f_mult * *m_var.f_first, m_var.f_mult * *m_var.f_second, 0, callback);
}

// ---- geometry ----

void MWinButton::RangeGetScreenXPos(float* low_x, float* high_x) {
    MWinLayoutSettings* ls = GetLayoutSettings();
    const float inset = ls ? ls->F(LS_INSET) : 0, extra = ls ? ls->F(LS_EXTRA) : 0;
    const float x = m_area.x + (m_parent ? m_parent->GetArea()->x : 0), w = m_area.w;
    const MWinRangeData& r = m_range;
    if (r.maximum == r.minimum) {
        *low_x = x + inset;
        *high_x = x + inset + extra;
        return;
    }
    // The extra width keeps the two ends apart even when low equals high. For a control at 0, 200
    // wide, with inset 5, extra 40 and limits 0 to 1, the track is 150 and [0.25, 0.75] gives 42.5
    // and 157.5.
    const float track = w - 2 * inset - extra, span = r.maximum - r.minimum;
    *low_x = x + inset + track * (r.low - r.minimum) / span;
    *high_x = x + inset + extra + track * (r.high - r.minimum) / span;
}

float MWinButton::RangeGetXPosFromScreen(float x, char* part) {
    MWinLayoutSettings* ls = GetLayoutSettings();
    const float inset = ls ? ls->F(LS_INSET) : 0, cap = ls ? ls->F(LS_CAP_WIDTH) : 0;
    const float left = m_area.x + (m_parent ? m_parent->GetArea()->x : 0), right = left + m_area.w;
    float low_x = 0, high_x = 0;
    RangeGetScreenXPos(&low_x, &high_x);
    // The part tells where x lies: -3 and 3 outside the control, -2 and 2 on the track beside the
    // bar, -1 and 1 on the caps, 0 on the bar between. The low cap is tested first and wins where
    // the caps overlap.
    if (part) {
        *part = x < left ? -3 : x >= right ? 3 : x < low_x ? -2 : x >= high_x ? 2 : x < low_x + cap ? -1
                : x >= high_x - cap                                                               ? 1
                                                                                                  : 0;
    }
    // A dragged cap is measured from its inner edge. With cap 20 in the example of
    // RangeGetScreenXPos, a pointer at 42.5 moves to 62.5, and (62.5 - 25) / 150 gives back 0.25.
    if (m_dragging && m_range.drag_part == PART_LOW) x += cap;
    if (m_dragging && m_range.drag_part == PART_HIGH) x -= cap;
    const MWinRangeData& r = m_range;
    const float divisor = m_area.w - 2 * inset - 2 * cap;
    float v = divisor == 0 ? 0 : r.minimum + (x - (left + inset + cap)) * (r.maximum - r.minimum) / divisor;
    // Each limit is applied unless x lies beyond the control on that side, so the result may pass
    // a limit there; RangeSetRange clamps what is stored.
    if (x >= left) v = std::max(v, r.minimum);
    if (x < right) v = std::min(v, r.maximum);
    return v;
}

// ---- input ----

char MWinButton::RangeHandleMouseButtonPressed(char button, char down) {
    if (button == 0 && down) {
        float px = 0, py = 0;
        m_mwin->GetViewportMousePos(&px, &py);
        char part = 0;
        const float v = RangeGetXPosFromScreen(px, &part);
        if (part >= -1 && part <= 1) {
            m_range.drag_part = part;
            // Keeps the distance from the pointer's value to low, so that a bar gripped in its
            // middle does not jump when the drag begins. It has to be taken before
            // RangeHandleDragging runs.
            m_range.grab = m_range.low - v;
            m_dragging = 1;
            RangeHandleDragging();
        } else if (part == -2) {
            DebugNoteAlt(0, __PRETTY_FUNCTION__, "JUMP LEFT");
        } else if (part == 2) {
            DebugNoteAlt(0, __PRETTY_FUNCTION__, "JUMP RIGHT");
        }
        return 1;
    }
    RangeDraggingOver();
    return 1;
}

char MWinButton::RangeHandleDragging() {
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    const float v = RangeGetXPosFromScreen(px, nullptr);
    const MWinRangeData& r = m_range;
    float low = r.low, high = r.high;
    if (r.drag_part == PART_LOW) {
        low = v;
        // A cap pushed too near the other end moves that end along: with a gap of 0.1, dragging
        // low to 0.72 under a high of 0.75 puts high at 0.82.
        if (high - low < r.gap) high = v + r.gap;
    } else if (r.drag_part == PART_HIGH) {
        high = v;
        if (high - low < r.gap) low = v - r.gap;
    } else {
        const float width = r.high - r.low;
        low = v + r.grab;
        high = low + width;
        // At a limit the bar stops with its width kept; left to the clamping in RangeSetRange it
        // would be squeezed instead.
        if (low < r.minimum) {
            low = r.minimum;
            high = r.minimum + width;
        } else if (high > r.maximum) {
            low = r.maximum - width;
            high = r.maximum;
        }
    }
    MWin::CallGuard guard(m_mwin);
    RangeSetRange(low, high, 1, 1);
    return 1;
}

void MWinButton::RangeDraggingOver() {
    m_dragging = 0;
    // Only a drag that changed the range gets a closing report. The flag is cleared first, and the
    // same range is sent again with dragging at 0 so that the callback can tell the final value.
    if (!m_range.moved_while_dragging) return;
    m_range.moved_while_dragging = 0;
    RangeSetRange(m_range.low, m_range.high, 0, 1);
}

char MWinButton::RangeHandleKeyDown(int key) {
    const MWinRangeData& r = m_range;
    const float step = (r.maximum - r.minimum) / 100;
    float low = r.low, high = r.high;
    switch (key) {
        // An empty range at 0 is widened by RangeSetRange: limits 0 to 1 with a gap of 0.1 give
        // [0, 0.1].
        case ENG_KEY_UP: low = high = 0; break;
        case ENG_KEY_DOWN:
            low = r.minimum + (r.maximum - r.minimum) / 2 - (r.high - r.low) / 2;
            high = low + (r.high - r.low);
            break;
        case ENG_KEY_LEFT:
        case ENG_KEY_RIGHT: {
            const float d = key == ENG_KEY_LEFT ? -step : step;
            // Each press moves by a hundredth of the span. Control moves only the low end, Shift
            // only the high end, and Control wins when both are held.
            if (ButtonRangeKeyHeld(ENG_KEY_CONTROL))
                low += d;
            else if (ButtonRangeKeyHeld(ENG_KEY_SHIFT))
                high += d;
            else
                low += d, high += d;
            break;
        }
        default: return 0;
    }
    RangeSetRange(low, high, 0, 1);
    return 1;
}

// ---- drawing ----

void MWinButton::RangeRenderButton(MWinTextureState state) {
    MWinLayoutSettings* ls = GetLayoutSettings();
    MWinTextures* t = m_mwin->GetTextures();
    if (!ls || !t) return;
    float low_x = 0, high_x = 0;
    RangeGetScreenXPos(&low_x, &high_x);
    const float bar_h = ls->F(LS_BAR_HEIGHT), cap = ls->F(LS_CAP_WIDTH), inset = ls->F(LS_INSET);
    if (low_x >= high_x || bar_h <= 0) return;
    const float y = m_actual_area.y + m_actual_area.h / 2 - bar_h / 2;
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    const int bar = t->GetStandardTexButNum(MWIN_STD_TEX_SCROLL_BUTTON);
    // The caps show the outer quarters of the texture at a fixed width and the middle half is
    // stretched between them, so the middle is left out when the caps already fill the bar.
    if (high_x - low_x > 2 * cap)
        t->DrawTextureButtonPart(bar, state, low_x + cap, y, high_x - low_x - 2 * cap, bar_h, 0.25f, 0, 0.75f, 1,
                                 colour);
    if (cap > 0) {
        t->DrawTextureButtonPart(bar, state, low_x, y, cap, bar_h, 0, 0, 0.25f, 1, colour);
        t->DrawTextureButtonPart(bar, state, high_x - cap, y, cap, bar_h, 0.75f, 0, 1, 1, colour);
    }
    if (cap > 4 && bar_h > 4) {
        const float aw = cap - 2 * inset, ah = bar_h - 2 * inset;
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_LEFT_ARROW), state, low_x + inset, y + inset, aw,
                             ah, colour);
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_RIGHT_ARROW), state, high_x - cap + inset,
                             y + inset, aw, ah, colour);
    }
}
