// The text field kind of control: a one-line text edited in place. Outside
// editing it shows its text like any control; while editing it owns a buffer
// with a cursor, takes typed characters through its type's filter and the
// editing keys, blinks a cursor mark, copies and pastes with the clipboard
// (Command+C, Command+V) and writes the result into its bound variable when
// editing ends.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"

namespace {

const double kBlinkSeconds = 0.3;
const EngInt8 kPerKeyCode = -1;
// A selected text is drawn in this colour.
const ColourRGBA kSelectedTextColour = {0.65f, 0.85f, 1.0f, 1.0f};
// The caret's width and its distance from the field's top and bottom.
const float kCaretWidth = 2.0f;
const float kCaretInset = 3.0f;
// The redraws asked for by blinks, and whether the last blink showed it.
long blink_requests = 0;
char blink_shows_caret = 0;
// The caret of the last frame drawn: where, and the toolkit drawing it.
char caret_left_out = 0;
char caret_recorded = 0;
Dimension caret_area;
MWin* caret_mwin = nullptr;
// Scratch text of TextEditSetNumber.
char te_num_str[32];

int ClampLength(int n) {
    if (n > MWIN_TEXTEDIT_MAX_LENGTH) {
        DebugErrorAlt("MWinButton::TextEditSetLength", "Length too long: %d", n);
        return MWIN_TEXTEDIT_MAX_LENGTH;
    }
    return n;
}

bool Held(int key) { return eng_key_down[key] > 1; }

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A text read as a decimal number; 0 when it holds none.
int ReadNumber(const char* text) {
    int n = 0;
    return text && std::sscanf(text, "%d", &n) == 1 ? n : 0;
}

}  // namespace

double MWinButton::TextEditBlinkDue(const MWin* mwin) {
    const MWinCaretClock& c = mwin->GetCaretClock();
    return c.ticked == eng_main_current_time ? c.blinked + kBlinkSeconds : 1e300;
}

long MWinButton::TextEditBlinkRequests() { return blink_requests; }

void MWinButton::TextEditLeaveOutCaret(char leave_out) { caret_left_out = leave_out; }

char MWinButton::TextEditCaretArea(Dimension* area) {
    if (caret_recorded && area) *area = caret_area;
    return caret_recorded;
}

void MWinButton::TextEditForgetCaret() { caret_recorded = 0; }

namespace {

// The bar covers only the whole pixels inside its area. Where a unit is not
// a whole number of pixels (1.5 at 1280 x 720) its last row was a part of a
// pixel shared with the field's rim, which a whole frame draws after the
// caret and the caret drawn alone over the kept screen covers: the two
// frames differed in that row, and the caret flickered after each key.
Dimension OnWholePixels(const Dimension& a) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EngWindowVirtualToPixels(a.x, a.y, &x0, &y0);
    EngWindowVirtualToPixels(a.x + a.w, a.y + a.h, &x1, &y1);
    x0 = std::round(x0);
    y0 = std::ceil(y0);
    x1 = std::max(std::round(x1), x0 + 1.0f);
    y1 = std::max(std::floor(y1), y0 + 1.0f);
    Dimension d = a;
    EngWindowPixelsToVirtual(x0, y0, &d.x, &d.y);
    float vx1 = 0, vy1 = 0;
    EngWindowPixelsToVirtual(x1, y1, &vx1, &vy1);
    d.w = vx1 - d.x;
    d.h = vy1 - d.y;
    return d;
}

// The caret is a solid bar in the selection colour: the field's text is
// light with a dark edge, and a caret drawn in it vanished on the light
// fields it is typed in.
void DrawCaret(MWin* mwin, const Dimension& area) {
    MWinTextures* t = mwin ? mwin->GetTextures() : nullptr;
    if (!t) return;
    const Dimension a = OnWholePixels(area);
    t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_WHITE), MWIN_TEXSTATE_NORMAL, a.x, a.y, a.w, a.h,
                         &mwin->Settings()->selection_colour);
}

}  // namespace

void MWinButton::TextEditRenderCaretAlone() {
    if (!caret_recorded || !blink_shows_caret || !caret_mwin) return;
    caret_mwin->RenderAlone([] { DrawCaret(caret_mwin, caret_area); });
}

// ---- set-up ----

void MWinButton::TextEditSetLength(int n) {
    m_edit.max_length = ClampLength(n);
    m_ready = 1;
}

int MWinButton::TextEditSetup(int n) {
    TextEditSetLength(n);
    return m_edit.max_length;
}

void MWinButton::TextEditSetType(MWinButtonTextEditType type) {
    m_edit.type = type;
    m_ready = 1;
}

void MWinButton::TextEditSetIpAddress(const ENG_CHAR* text) {
    TextEditSetLength(63);
    TextEditSetText(text);
    TextEditSetType(MWIN_TEXTEDIT_IP_ADDRESS);
}

void MWinButton::TextEditSetEmail(const ENG_CHAR* text, int n) {
    TextEditSetLength(n);
    TextEditSetText(text);
    TextEditSetType(MWIN_TEXTEDIT_EMAIL);
}

void MWinButton::TextEditRegisterStringVariable(char (*var)[1], int size) {
    m_ready = 1;
    if (!var) return;
    std::memset(&m_var, 0, sizeof(m_var));
    m_var.kind = MWIN_VAR_TEXT;
    m_var.text = *var;
    m_edit.bound_size = size;
    TextEditSetLength(size - 1);
    TextEditSetText(*var);
}

void MWinButton::TextEditRegisterIntVariable(int* var, int size) {
    m_ready = 1;
    if (!var) return;
    RegisterIntVariable(var, 1);
    TextEditSetLength(size - 1);
    TextEditSetNumber(*var);
}

void MWinButton::TextEditReset() {
    TextEditFreeText();
    m_edit.cursor_visible = 0;
    m_edit.started = 0;
    m_editing = 0;
    m_edit.cursor = 0;
    m_edit.max_length = MWIN_TEXTEDIT_MAX_LENGTH;
    m_edit.type = MWIN_TEXTEDIT_ANY;
    m_edit.start_cb = nullptr;
    m_edit.clear_on_start = m_edit.per_key = m_edit.hide = 0;
    m_edit.all_selected = 0;
    m_edit.press_on_field = 0;
    m_type = MWIN_BUTTON_TEXT_EDIT;
    m_ready = 1;
}

// ---- text ----

void MWinButton::TextEditSetText(const ENG_CHAR* text) {
    if (!text) {
        DoSetText(0, nullptr);
    } else {
        const int max = m_edit.max_length > 0 ? m_edit.max_length : 0;
        const size_t n = strnlen(text, (size_t)max);
        char cut[MWIN_TEXTEDIT_MAX_LENGTH + 1];
        std::memcpy(cut, text, n);
        cut[n] = 0;
        DoSetText(0, cut);
    }
    if (m_edit.cursor >= m_edit.max_length) m_edit.cursor = m_edit.max_length - 1;
    if (m_edit.cursor < 0) m_edit.cursor = 0;
    if (m_editing && m_edit.buffer) {
        const int len = (int)std::strlen(m_edit.buffer);
        if (m_edit.cursor > len) m_edit.cursor = len;
    }
    RedrawNeeded();
}

void MWinButton::TextEditSetNumber(int n) {
    std::snprintf(te_num_str, sizeof(te_num_str), "%d", n);
    TextEditSetText(te_num_str);
    TextEditSetType(MWIN_TEXTEDIT_NUMBER);
}

void MWinButton::TextEditSetCurrentlyBeingEditedText(const ENG_CHAR* text) {
    if (!m_edit.buffer || m_edit.max_length <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No text");
        return;
    }
    m_edit.buffer[0] = 0;
    if (text) EngSafeStrcpy(m_edit.buffer, text, m_edit.max_length);
    const int len = (int)std::strlen(m_edit.buffer);
    if (m_edit.cursor > len) m_edit.cursor = len;
    TextEditUpdateCursor();
}

const ENG_CHAR* MWinButton::TextEditGetText() {
    if (m_editing) return m_edit.buffer ? m_edit.buffer : "";
    return m_texts[0] ? m_texts[0] : "";
}

std::string MWinButton::TextEditGetShownText(int* first) {
    const char* text = TextEditGetText();
    std::string shown = text;
    int start = 0;
    EngFont* font = GetTextFont();
    if (font && !m_multiline) {
        UpdateTextFontColourAndScale();
        // The margin on both sides, whatever the alignment: the text scrolls
        // before its end comes near the field's right frame; and a unit to
        // spare, as the toolkit draws a text that fills its room smaller.
        const float room = m_actual_area.w - 2 * m_text_margin - 1;
        const int end = m_editing ? std::min(m_edit.cursor, (int)shown.size()) : 0;
        while (start < end && font->GetStringWidth(text + start) > room) start++;
        shown = text + start;
        while (!shown.empty() && font->GetStringWidth(shown.c_str()) > room) shown.pop_back();
    }
    if (first) *first = start;
    return shown;
}

void MWinButton::TextEditRenderShownText() {
    const std::string shown = TextEditGetShownText(nullptr);
    TextLine(shown.c_str(), 0);
}

const ENG_CHAR* MWinButton::TextEditGetTextP() {
    if (m_editing && !m_edit.buffer) DebugErrorAlt(__PRETTY_FUNCTION__, "No text");
    return TextEditGetText();
}

// Copies the text with its terminator; a destination too small for it
// gets an empty text and the answer 0.
char MWinButton::TextEditGetText2(ENG_CHAR* dst, int size) {
    if (!dst) return 0;
    if (size < 1) return 0;
    dst[0] = 0;
    const char* text = TextEditGetText();
    const int len = (int)std::strlen(text);
    if (len == 0 || size <= len) return 0;
    std::memcpy(dst, text, (size_t)len + 1);
    return 1;
}

int MWinButton::TextEditGetNumber() { return ReadNumber(TextEditGetText()); }

void MWinButton::TextEditFreeText() {
    delete[] m_edit.buffer;
    m_edit.buffer = nullptr;
}

// ---- editing ----

char MWinButton::TextEditTurnOnEditing() {
    if (m_editing) return 1;
    MWin::CallGuard guard(m_mwin);
    if (m_edit.start_cb) {
        m_edit.start_cb();
        if (!IsAlive()) return 0;
    }
    m_edit.started = 1;
    if (m_edit.clear_on_start) DoSetText(0, nullptr);
    if (m_edit.max_length <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Length not set");
        m_edit.started = 0;
        return 0;
    }
    TextEditFreeText();
    m_edit.buffer = new (std::nothrow) ENG_CHAR[(size_t)m_edit.max_length + 3];
    if (!m_edit.buffer) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        m_edit.started = 0;
        return 0;
    }
    // A text of exactly the maximum length is kept: a stored address of the
    // full length must not be wiped by a click.
    const char* text = m_texts[0];
    if (text && (int)std::strlen(text) <= m_edit.max_length)
        std::strcpy(m_edit.buffer, text);
    else
        m_edit.buffer[0] = 0;
    m_edit.cursor = (int)std::strlen(m_edit.buffer);
    m_edit.all_selected = 0;
    m_editing = 1;
    m_mwin->PlaySound(MWIN_SOUND_SELECTION);
    if (m_parent) {
        if (MWinCollection* c = m_parent->GetCollection()) c->Activate();
        if (!IsAlive()) return 0;
        if (!m_parent->IsActive()) m_parent->Activate();
        if (!IsAlive()) return 0;
        // The field takes the focus from any other control of its window.
        for (MWinButton* b = m_parent->GetFirstButton(); b; b = b->GetNext())
            if (b != this && b->IsActive()) b->Deactivate();
        if (!IsAlive()) return 0;
    }
    Activate();
    RedrawNeeded();
    return 1;
}

void MWinButton::TextEditWriteBack() {
    if (m_var.kind == MWIN_VAR_TEXT && m_var.text && m_edit.bound_size > 0)
        EngSafeStrcpy(m_var.text, m_edit.buffer, m_edit.bound_size);
    else if (m_var.kind == MWIN_VAR_INT && m_var.i)
        *m_var.i = ReadNumber(m_edit.buffer);
}

char MWinButton::TextEditTurnOffEditing(char accepted) {
    if (!m_editing) return 0;
    if (!m_edit.buffer) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No text");
        return 0;
    }
    MWin::CallGuard guard(m_mwin);
    if (m_edit.max_length > 0 && (int)std::strlen(m_edit.buffer) > m_edit.max_length)
        m_edit.buffer[m_edit.max_length] = 0;
    DoSetText(0, m_edit.buffer);
    m_edit.started = 0;
    m_edit.cursor = 0;
    m_edit.cursor_visible = 0;
    m_edit.all_selected = 0;
    m_pressed = 0;
    m_editing = 0;
    TextEditWriteBack();
    if (accepted) m_mwin->PlaySound(MWIN_SOUND_SELECTION);
    RedrawNeeded();
    if (HasCallback()) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.text_edit_code = accepted ? 1 : 0;
        CallCallback(&info);
    }
    return 1;
}

void MWinButton::TextEditSelectAll() {
    if (!m_editing || !m_edit.buffer || !m_edit.buffer[0]) return;
    m_edit.all_selected = 1;
    m_edit.cursor = (int)std::strlen(m_edit.buffer);
    RedrawNeeded();
}

void MWinButton::TextEditUpdateCursor() {
    if (!m_editing || !m_edit.buffer) return;
    DoSetText(0, m_edit.buffer);
    RedrawNeeded();
}

// After a change of the buffer by a key or a paste: shows it, reports it
// when the field reports every key, and plays the step sound (the report may
// remove the control).
void MWinButton::TextEditReportKey() {
    MWin* mwin = m_mwin;
    MWin::CallGuard guard(mwin);
    TextEditUpdateCursor();
    if (m_edit.per_key && HasCallback()) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.text_edit_code = kPerKeyCode;
        CallCallback(&info);
    }
    mwin->PlaySound(MWIN_SOUND_STEP);
}

char MWinButton::TextEditTick() {
    if (m_edit.started) {
        if (!m_pressed) {
            m_pressed = 1;
            RedrawNeeded();
        }
        MWinCaretClock& clock = m_mwin->GetCaretClock();
        if (eng_main_device && eng_main_current_time - clock.blinked >= kBlinkSeconds) {
            const long before = m_mwin ? m_mwin->GetRenderRequests() : 0;
            m_edit.cursor_visible = !m_edit.cursor_visible;
            TextEditUpdateCursor();
            clock.blinked = eng_main_current_time;
            if (m_mwin) blink_requests += m_mwin->GetRenderRequests() - before;
            blink_shows_caret = m_edit.cursor_visible;
        }
        if (eng_main_device) clock.ticked = eng_main_current_time;
        return 1;
    }
    if (m_edit.cursor_visible) {
        m_edit.cursor_visible = 0;
        RedrawNeeded();
    }
    return 0;
}

// A click on the field starts editing; one on a field being edited keeps
// it editing. Only a release whose press went down on the field counts: the
// release of the click that opened the field's popup, or of one that ended
// on the field, is not a click on it. The pressed flag cannot tell, as it
// shows the field pressed all the while it edits.
char MWinButton::TextEditHandleMouseButton(char down) {
    if (down) {
        m_edit.press_on_field = 1;
        m_pressed = 1;
        return 1;
    }
    if (!m_edit.press_on_field) return 1;
    m_edit.press_on_field = 0;
    if (m_editing) return 1;
    m_pressed = 0;
    TextEditTurnOnEditing();
    return 1;
}

void MWinButton::TextEditDeactivate() {
    if (m_editing) TextEditTurnOffEditing(0);
}

// ---- keys and characters ----

char MWinButton::TextEditHandleKeyDown(int key) {
    if (!m_editing) {
        if (key != ENG_KEY_RETURN) return 0;
        TextEditTurnOnEditing();
        return 1;
    }
    if (!m_edit.buffer) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No text");
        return 0;
    }
    char* buf = m_edit.buffer;
    const int len = (int)std::strlen(buf);
    int& cur = m_edit.cursor;
    switch (key) {
        case ENG_KEY_ESCAPE: TextEditTurnOffEditing(0); return 1;
        case ENG_KEY_RETURN: TextEditTurnOffEditing(1); return 1;
        case ENG_KEY_LEFT:
        case ENG_KEY_RIGHT:
        case ENG_KEY_HOME:
        case ENG_KEY_END:
            if (key == ENG_KEY_LEFT && cur > 0) cur--;
            if (key == ENG_KEY_RIGHT && cur < len) cur++;
            if (key == ENG_KEY_HOME) cur = 0;
            if (key == ENG_KEY_END) cur = len;
            m_edit.all_selected = 0;
            TextEditUpdateCursor();
            m_mwin->PlaySound(MWIN_SOUND_STEP);
            return 1;
        case ENG_KEY_BACKSPACE:
        case ENG_KEY_FORWARD_DELETE: {
            if (m_edit.all_selected) {
                buf[0] = 0;
                cur = 0;
                m_edit.all_selected = 0;
                TextEditReportKey();
                return 1;
            }
            const int at = key == ENG_KEY_BACKSPACE ? cur - 1 : cur;
            if (at < 0 || at >= len) return 1;
            std::memmove(buf + at, buf + at + 1, (size_t)(len - at));
            cur = at;
            TextEditReportKey();
            return 1;
        }
        case ENG_KEY_UP:
        case ENG_KEY_DOWN: return 1;
        default: return 0;
    }
}

// Whether the field's type takes the character at the end of the text.
char MWinButton::TextEditFilter(unsigned char c) {
    const char* t = m_edit.buffer;
    const int len = (int)std::strlen(t);
    switch (m_edit.type) {
        case MWIN_TEXTEDIT_NUMBER:
            if (IsDigit(c)) return 1;
            if (c == '-') return len == 0;
            if (c == '.') return std::strchr(t, '.') == nullptr;
            return 0;
        case MWIN_TEXTEDIT_IP_ADDRESS: {
            if (c == '.') return len > 0 && t[len - 1] != '.';
            if (!IsDigit(c)) return 0;
            if (len <= 2) return 1;
            return t[len - 1] == '.' || t[len - 2] == '.' || t[len - 3] == '.';
        }
        case MWIN_TEXTEDIT_EMAIL: return c != ' ' && c != '\t';
        default: return 1;
    }
}

// One typed letter: swallowed by a full buffer, refused by the filter, or
// inserted at the cursor. 1 when the letter was used.
char MWinButton::TextEditInsert(unsigned char c) {
    if (c == ENG_KEY_BACKSPACE || c == ENG_KEY_RETURN || c == ENG_KEY_ESCAPE) return 0;
    char* buf = m_edit.buffer;
    const int len = (int)std::strlen(buf);
    if (len >= m_edit.max_length) return 1;
    if (!TextEditFilter(c)) return 0;
    if (m_edit.cursor > len) m_edit.cursor = len;
    const int at = m_edit.cursor < 0 ? 0 : m_edit.cursor;
    std::memmove(buf + at + 1, buf + at, (size_t)(len - at) + 1);
    buf[at] = (char)c;
    m_edit.cursor = at + 1;
    return 1;
}

char MWinButton::TextEditPaste() {
    static char clip[65536];
    const int room = m_edit.max_length - m_edit.cursor;
    if (room > 0 && VariousPasteClipboardToString(clip, (int)sizeof(clip))) {
        const int n = (int)std::strlen(clip);
        for (int i = 0; i < n && i < room; i++) TextEditInsert((unsigned char)clip[i]);
    }
    TextEditReportKey();
    return 1;
}

char MWinButton::TextEditHandleKeyDownUChar(unsigned char c) {
    if (!m_editing) return 0;
    if (!m_edit.buffer) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No text");
        return 0;
    }
    if (m_edit.max_length <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No text length");
        return 0;
    }
    if (c == ENG_KEY_BACKSPACE || c == ENG_KEY_RETURN || c == ENG_KEY_ESCAPE) return 0;
    const bool command = eng_key_down[ENG_KEY_COMMAND] == 2 && !Held(ENG_KEY_SHIFT) && !Held(ENG_KEY_CONTROL);
    if (command && c == 'c') {
        VariousCopyClipboardFromString(m_edit.buffer);
        return 1;
    }
    // Over a selected text a letter the field takes, or a paste, starts a
    // new text; a refused letter leaves the text and its selection alone.
    if (m_edit.all_selected) {
        const char first = m_edit.buffer[0];
        m_edit.buffer[0] = 0;
        if (!(command && c == 'v') && !TextEditFilter(c)) {
            m_edit.buffer[0] = first;
            m_mwin->PlaySound(MWIN_SOUND_STEP);
            return 0;
        }
        m_edit.cursor = 0;
        m_edit.all_selected = 0;
    }
    if (command && c == 'v') return TextEditPaste();
    // A full buffer swallows the letter; the filter may refuse it.
    if ((int)std::strlen(m_edit.buffer) >= m_edit.max_length) {
        m_mwin->PlaySound(MWIN_SOUND_STEP);
        return 1;
    }
    if (!TextEditInsert(c)) {
        m_mwin->PlaySound(MWIN_SOUND_STEP);
        return 0;
    }
    TextEditReportKey();
    return 1;
}

// ---- drawing ----

// One star per letter, each one star width further right; returns the x
// half a star width after the last star, at most the area's right edge.
float MWinButton::TextEditRenderHiddenLetters() {
    EngFont* font = GetTextFont();
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!font || !ls) return m_actual_area.x;
    const float margin = ls->F(MWIN_LS_TEXT_MARGIN);
    const float star = font->GetScaledCharWidth('*');
    const char* text = m_editing && m_edit.buffer ? m_edit.buffer : (m_texts[0] ? m_texts[0] : "");
    const int n = (int)std::strlen(text);
    Dimension a = m_actual_area;
    for (int i = 0; i < n; i++) {
        m_mwin->RenderText(m_font_num, m_align, margin, &a, nullptr, "*", 0, 1, 0);
        a.x += star;
    }
    // Where the next star would start, by the alignment of the stars.
    float next = a.x + margin;
    if (m_align == MWIN_ALIGN_CENTRE) next = a.x + a.w * 0.5f - star * 0.5f;
    if (m_align == MWIN_ALIGN_RIGHT) next = a.x + a.w - margin - star;
    const float right = m_actual_area.x + m_actual_area.w;
    const float x = next + star * 0.5f;
    return x < right ? x : right;
}

void MWinButton::TextEditRenderText() {
    // A selected text shows in the selection colour, without the caret.
    if (m_editing && m_edit.all_selected && !m_edit.hide) {
        EngFont* font = GetTextFont();
        ColourRGBA old_colour;
        if (font) {
            font->GetColour(&old_colour);
            ColourRGBA mark = kSelectedTextColour;
            mark.a *= m_text_colour.a;
            UpdateTextFontColour(font, &mark);
        }
        TextEditRenderShownText();
        if (font) font->SetColour(&old_colour);
        return;
    }
    // A frame keeping the field without its caret still finds where it is.
    if (!m_editing || (!m_edit.cursor_visible && !caret_left_out)) {
        if (m_edit.hide)
            TextEditRenderHiddenLetters();
        else
            TextEditRenderShownText();
        return;
    }
    EngFont* font = GetTextFont();
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!font || !ls) return;
    float x;
    if (m_edit.hide) {
        x = TextEditRenderHiddenLetters();
    } else {
        int first = 0;
        const std::string shown = TextEditGetShownText(&first);
        EngFontRecordNextTextXPos(m_edit.cursor - first);
        TextLine(shown.empty() ? " " : shown.c_str(), 0);
        x = EngFontRecordNextTextXPos(-1);
    }
    const Dimension& a = m_actual_area;
    const float h = std::max(a.h - 2 * kCaretInset, 1.0f);
    caret_area = Dimension{x - kCaretWidth / 2, a.y + (a.h - h) / 2, kCaretWidth, h};
    caret_mwin = m_mwin;
    caret_recorded = 1;
    if (m_edit.cursor_visible && !caret_left_out) DrawCaret(m_mwin, caret_area);
    if (eng_main_program) eng_main_program->EventDrivenLoopDoTimerActionOnNextTick();
}
