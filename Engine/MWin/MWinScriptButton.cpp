// The formatted-text view: parsing the markup into paragraphs, measuring
// their lines, drawing them word-wrapped and scrolling by lines.
#include "Engine/MWin/MWinScriptButton.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"

namespace {

// Layout values the view reads.
enum { LS_SCROLLBAR_W = 26, LS_SIDE_BAR_W = 28, LS_MARGIN_X = 40, LS_MARGIN_Y = 41 };

bool IsSign(char c) { return c == '<' || c == '>'; }

// A marker: three characters wholly inside the text.
bool MarkerAt(const char* text, int n, int i) {
    // The length test comes before the characters are read, so nothing past the end is touched. A
    // digit outside 0-5 makes it plain text, shown as written.
    return i >= 0 && i + 2 < n && IsSign(text[i]) && text[i + 1] >= '0' && text[i + 1] <= '5' && IsSign(text[i + 2]);
}

int MarkerAlignment(char open, char close) {
    if (open == '<') return close == '<' ? MWIN_ALIGN_LEFT : MWIN_ALIGN_CENTRE;
    return close == '>' ? MWIN_ALIGN_RIGHT : -1;
}

bool ScriptButtonHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }

}  // namespace

// Both pointers are set to null here because Reset() starts with Free(), which deletes the
// paragraph array.
MWinScriptButton::MWinScriptButton(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, float x, float y,
                                   float w, float h)
    : MWinButton(mwin, id, parent, MWIN_BUTTON_SCRIPT, skin, nullptr, x, y, w, h),
      m_text(nullptr),
      m_paragraphs(nullptr),
      m_num_paragraphs(0) {
    Reset();
}

MWinScriptButton::~MWinScriptButton() {
    Free();
    m_text = nullptr;
}

void MWinScriptButton::Reset() {
    Free();
    m_text = nullptr;
    m_scroll_pos = 0;
    for (MWinScriptStyle& s : m_styles) s = {{1, 1, 1, 1}, 0};
    m_visible_lines = m_total_lines = 0;
    m_needs_side_bar = 0;
    m_text_width = 0;
    m_side_bar_width = 0;
    m_side_bar_shown = 0;
    m_thumb_dragged = 0;
    m_drag_start_pos = m_drag_start_pointer = 0;
    SetType(MWIN_BUTTON_SCRIPT);
}

// Drops the paragraphs but keeps m_text, so a later Reload() can parse the same text again;
// PositionUpdated() tests for the array and leaves a cleared view cleared.
void MWinScriptButton::Free() {
    delete[] m_paragraphs;
    m_paragraphs = nullptr;
    m_num_paragraphs = 0;
}

const MWinScriptParagraph* MWinScriptButton::GetParagraph(int i) const {
    return i >= 0 && i < m_num_paragraphs ? &m_paragraphs[i] : nullptr;
}

std::string MWinScriptButton::GetParagraphText(int i) const {
    const MWinScriptParagraph* p = GetParagraph(i);
    if (!p || !m_text || p->text_end <= p->text_start) return std::string();
    return std::string(m_text + p->text_start, (size_t)(p->text_end - p->text_start));
}

// Keeps the pointer, not a copy: the text must stay in place as long as the view uses it, and
// needs a Reload() after being changed, because the paragraphs are index ranges into it. Null is
// refused and leaves the old text showing. Parsing has to come before GetSideBarDimensions(),
// which works from the line counts it sets.
char MWinScriptButton::SetTextPointer(const ENG_CHAR* text) {
    if (!text) return 0;
    m_text = text;
    m_scroll_pos = 0;
    ParseText();
    GetSideBarDimensions();
    m_ready = 1;
    m_arrows[0] = m_arrows[1] = 0;
    RedrawNeeded();
    return 1;
}

char MWinScriptButton::SetTextPointerToButtonText() {
    if (!HasText()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No text");
        return 0;
    }
    return SetTextPointer(GetTextP());
}

void MWinScriptButton::Reload() {
    m_scroll_pos = 0;
    if (m_text) ParseText();
    GetSideBarDimensions();
    RedrawNeeded();
}

void MWinScriptButton::SetStyle(int n, float r, float g, float b, float a, float scale) {
    if (n == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Style 0 is the button style and cannot be changed");
        return;
    }
    if (n < 1 || n > 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid style num %d", n);
        return;
    }
    m_styles[n - 1] = {{r, g, b, a}, scale};
    RedrawNeeded();
}

// ---- parsing and measuring ----

void MWinScriptButton::ParseText() {
    Free();
    if (!m_text) return;
    const char* t = m_text;
    const int n = (int)std::strlen(t);
    // Two passes: count, then fill an array of exactly that many.
    for (int pass = 0; pass < 2; pass++) {
        // Traced for "ab", a centred style 1 marker, "cd", a newline and "ef": the ranges are 0-2,
        // 5-7 and 8-10, end excluded. The first has ends_line 0, as it stops at the marker; the
        // other two have 1. A newline that ends the text adds no empty paragraph after it.
        int count = 0;
        for (int i = 0; i < n;) {
            MWinScriptParagraph p = {-1, -1, i, i, 1, 0, 0};
            if (MarkerAt(t, n, i)) {
                p.style = (EngInt8)(t[i + 1] - '0');
                p.alignment = MarkerAlignment(t[i], t[i + 2]);
                p.text_start = i + 3;
            }
            // The scan starts behind the paragraph's own marker, so that marker does not end it at
            // once, while a second one directly after it does and leaves the range empty.
            int j = p.text_start;
            while (j < n && t[j] != '\n' && !(j > i && MarkerAt(t, n, j))) j++;
            p.text_end = j;
            p.ends_line = j >= n || t[j] == '\n';
            if (pass == 1) m_paragraphs[count] = p;
            count++;
            i = j < n && t[j] == '\n' ? j + 1 : j;
        }
        if (count == 0) return;
        if (pass == 0) {
            m_paragraphs = new (std::nothrow) MWinScriptParagraph[(size_t)count];
            // The count is still 0 from Free() here, so after a failed allocation the view simply
            // has no paragraphs.
            if (!m_paragraphs) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
                return;
            }
        }
        m_num_paragraphs = count;
    }
    CalcLinesInPars();
}

Vector2d MWinScriptButton::BaseScale() {
    Vector2d s = m_text_scale;
    MWinLayoutSettings* ls = GetLayoutSettings();
    // The layout's scale applies as a pair: if either factor is zero or negative, neither is used.
    if (ls && ls->F(MWIN_LS_TEXT_SCALE_X) > 0 && ls->F(MWIN_LS_TEXT_SCALE_Y) > 0) {
        s.x *= ls->F(MWIN_LS_TEXT_SCALE_X);
        s.y *= ls->F(MWIN_LS_TEXT_SCALE_Y);
    }
    return s;
}

void MWinScriptButton::CalcLinesInPars() {
    EngFont* font = GetTextFont();
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!m_text || !m_paragraphs || !font || !ls || m_font_num < MWIN_FONT_NUM_DEFAULT) return;
    Vector2d saved;
    // The font's scale is changed for measuring and put back at the end, so the early return above
    // must stay ahead of the change.
    font->GetScale(&saved);
    const Vector2d s = BaseScale();
    font->SetScale(s.x, s.y);
    const float mx = ls->F(LS_MARGIN_X), my = ls->F(LS_MARGIN_Y);
    float box_w = m_area.w - 2 * mx;
    const float box_h = m_area.h - 2 * my;
    char all_shown = 1;
    // Measures the whole text at full width, markers included, to decide whether a side bar is
    // needed; the 0 after the text is where RenderTexts() passes 1 to draw. If a bar is needed,
    // the paragraphs are measured in the narrower box, since less width can mean more wrapped
    // lines.
    font->DrawMultilineText(0, 0, box_w, box_h, 0, 0, m_text, 0, 0, nullptr, nullptr, nullptr, &all_shown);
    m_needs_side_bar = !all_shown;
    if (m_needs_side_bar) box_w = m_area.w - ls->F(LS_SCROLLBAR_W) - 2 * mx;
    int sum = 0;
    for (int i = 0; i < m_num_paragraphs; i++) {
        MWinScriptParagraph& p = m_paragraphs[i];
        const std::string text = GetParagraphText(i);
        int lines = 0;
        font->DrawMultilineText(0, 0, box_w, box_h, 0, 0, text.c_str(), 0, 0, nullptr, nullptr, &lines, nullptr);
        if (lines <= 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Bad num lines for string <%s>", text.c_str());
            lines = 1;
        }
        // The line it ends on is the next paragraph's first.
        if (!p.ends_line) lines--;
        p.lines = (EngUInt8)std::min(lines, 255);
        p.first_line = sum;
        sum += p.lines;
    }
    const float fh = font->GetLineHeight() * s.y;
    if (fh > 0) {
        // Part lines are dropped, with at least one kept: a height of 100 with lines of 16 gives
        // 6. The total is one more than the sum, which lets the last line scroll one step higher.
        m_visible_lines = std::max(1, (int)(m_area.h / fh));
        m_total_lines = sum + 1;
    } else {
        m_visible_lines = 1;
        m_total_lines = 0;
    }
    font->SetScale(&saved);
}

void MWinScriptButton::GetSideBarDimensions() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    // Both tests must hold: the text overflowed when measured, and there are more lines than fit.
    // A line height of zero leaves the total at 0 and so hides the bar.
    if (ls && m_needs_side_bar && m_total_lines > 0 && m_total_lines > m_visible_lines) {
        m_side_bar_shown = 1;
        m_side_bar_width = ls->F(LS_SIDE_BAR_W);
        m_text_width = m_area.w - m_side_bar_width;
    } else {
        m_side_bar_shown = 0;
        m_side_bar_width = 0;
        m_text_width = m_area.w;
    }
    AttachSideBar();
}

// Runs after m_side_bar_shown is set, because MaxScroll() depends on it. Without a bar a drag
// ends, and the limit of 0 brings the view back to the top.
void MWinScriptButton::AttachSideBar() {
    if (!m_side_bar_shown) m_thumb_dragged = 0;
    m_scroll_pos = std::max(0.0f, std::min(m_scroll_pos, MaxScroll()));
}

// A new size changes the wrapping but not the paragraphs, so they are measured again without being
// parsed.
void MWinScriptButton::PositionUpdated() {
    if (m_text && m_paragraphs) CalcLinesInPars();
    GetSideBarDimensions();
    MWinButton::PositionUpdated();
}

// ---- scrolling ----

float MWinScriptButton::MaxScroll() const {
    // With 30 lines in total and 8 visible, the top line can go from 0 to 22.
    return m_side_bar_shown ? (float)std::max(0, m_total_lines - m_visible_lines) : 0.0f;
}

void MWinScriptButton::SetScrollPos(float lines) {
    m_scroll_pos = std::max(0.0f, std::min(lines, MaxScroll()));
    RedrawNeeded();
}

// The step sound is played when the clamped position really changed, so pushing against either end
// is silent.
void MWinScriptButton::ScrollBy(float lines) {
    const float before = m_scroll_pos;
    SetScrollPos(m_scroll_pos + lines);
    if (m_scroll_pos != before) m_mwin->PlaySound(MWIN_SOUND_STEP);
}

Dimension MWinScriptButton::GetSideBarTrack() const {
    if (!m_side_bar_shown) return {0, 0, 0, 0};
    MWinLayoutSettings* ls = const_cast<MWinScriptButton*>(this)->GetLayoutSettings();
    const float w = ls ? ls->F(LS_SCROLLBAR_W) : m_side_bar_width;
    return {m_actual_area.x + m_area.w - w, m_actual_area.y, w, m_area.h};
}

Dimension MWinScriptButton::GetSideBarThumb() const {
    Dimension t = GetSideBarTrack();
    if (t.h <= 0 || m_total_lines <= 0) return {0, 0, 0, 0};
    // The thumb is at least as long as the bar is wide. In a track 200 high and 20 wide, 10 of 40
    // lines give 50; scrolled to 15 of 30, it sits 150 * 15 / 30 = 75 down.
    const float len = std::max(t.w, t.h * (float)m_visible_lines / (float)m_total_lines);
    const float max = MaxScroll();
    t.y += max > 0 ? (t.h - len) * m_scroll_pos / max : 0.0f;
    t.h = len;
    return t;
}

char MWinScriptButton::SideBarPress(char down) {
    if (!down) {
        m_thumb_dragged = 0;
        return 1;
    }
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    Dimension thumb = GetSideBarThumb();
    if (m_mwin->IsMouseViewportCursorInArea(&thumb, nullptr)) {
        m_thumb_dragged = 1;
        m_drag_start_pos = m_scroll_pos;
        m_drag_start_pointer = py;
        return 1;
    }
    // Off the thumb, a press moves one page towards the pointer.
    ScrollBy(py < thumb.y ? -(float)m_visible_lines : (float)m_visible_lines);
    return 1;
}

char MWinScriptButton::SideBarDrag() {
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    const Dimension track = GetSideBarTrack(), thumb = GetSideBarThumb();
    const float travel = track.h - thumb.h;
    // Worked out from where the drag began, not from the last move, so a pointer that overshoots
    // an end and returns meets the thumb at the same place. With 150 of travel for 30 lines, a
    // move of 10 scrolls 2 lines.
    if (travel > 0) SetScrollPos(m_drag_start_pos + (py - m_drag_start_pointer) * MaxScroll() / travel);
    return 1;
}

// ---- input ----

char MWinScriptButton::HandleMouseButtonPressed(char button, char down, char extra) {
    if (m_side_bar_shown && button == 0 && m_active) {
        Dimension track = GetSideBarTrack();
        // A drag in progress is tested first so that a release outside the track still reaches
        // SideBarPress() and ends it.
        if (m_thumb_dragged || m_mwin->IsMouseViewportCursorInArea(&track, nullptr)) return SideBarPress(down);
    }
    MWinButton::HandleMouseButtonPressed(button, down, extra);
    return 0;
}

char MWinScriptButton::HandleMouseButtonDoubleClicked(char button) {
    if (!ShouldHandleMouseButtonDoubleClicked(button) || !m_side_bar_shown) return 0;
    Dimension track = GetSideBarTrack();
    return m_mwin->IsMouseViewportCursorInArea(&track, nullptr) ? SideBarPress(1) : 0;
}

void MWinScriptButton::HandleMouseButtonPressCanceled() {
    MWinButton::HandleMouseButtonPressCanceled();
    m_thumb_dragged = 0;
}

char MWinScriptButton::HandleMouseMove() {
    if (m_thumb_dragged) return SideBarDrag();
    return MWinButton::HandleMouseMove();
}

char MWinScriptButton::HandleMouseWheel(int delta) {
    if (!ShouldHandleMouseWheel() || !m_side_bar_shown || delta == 0) return 0;
    const float before = m_scroll_pos;
    ScrollBy((float)-delta);
    // A step up that cannot be carried out below the top line goes to the top.
    if (delta > 0 && m_scroll_pos == before && m_scroll_pos > 0) SetScrollPos(0);
    return 1;
}

char MWinScriptButton::HandleKeyDown(int key) {
    if (!ShouldHandleKeyDown() || !m_side_bar_shown) return 0;
    const float page = (float)m_visible_lines;
    switch (key) {
        case ENG_KEY_UP: ScrollBy(-1); return 1;
        case ENG_KEY_DOWN: ScrollBy(1); return 1;
        case ENG_KEY_PAGE_UP: ScrollBy(-page); return 1;
        case ENG_KEY_PAGE_DOWN: ScrollBy(page); return 1;
        case ENG_KEY_HOME: SetScrollPos(0); return 1;
        case ENG_KEY_END: SetScrollPos(MaxScroll()); return 1;
        default: return PostHandleKeyDown(key, 0);
    }
}

char MWinScriptButton::KeepFocusOnMouseMove() { return m_active && m_thumb_dragged; }

void MWinScriptButton::Activate() { MWinButton::Activate(); }

void MWinScriptButton::Deactivate() {
    m_thumb_dragged = 0;
    MWinButton::Deactivate();
}

// ---- drawing ----

void MWinScriptButton::Render() {
    if (!PrepareForRender()) return;
    const MWinTextureState state = GetRenderState();
    const Dimension& a = m_actual_area;
    // The back's rim reaches past the area the lines are cropped to: cropped
    // with them, only its rounded corners were left, as two stray marks.
    const bool cropped = eng_main_device->IsCropOn();
    if (cropped) eng_main_device->TurnOffCrop();
    RenderNormalBack(state, a.x, a.y, a.w - (m_side_bar_shown ? m_side_bar_width : 0.0f), a.h);
    if (cropped) CropRenderAreaToButtonNew2();
    RenderTexts();
    if (m_side_bar_shown) RenderSideBar(state);
    RestoreAfterRenderAreaCrop();
}

void MWinScriptButton::RenderSideBar(MWinTextureState state) {
    MWinTextures* t = m_mwin->GetTextures();
    if (!t) return;
    const Dimension track = GetSideBarTrack(), thumb = GetSideBarThumb();
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_VSCROLL_BACK), state, track.x, track.y, track.w,
                         track.h, colour);
    const MWinTextureState thumb_state = m_thumb_dragged ? MWIN_TEXSTATE_PRESSED : state;
    t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_VSCROLL_BUTTON), thumb_state, thumb.x, thumb.y, thumb.w,
                         thumb.h, colour);
}

void MWinScriptButton::RenderTexts() {
    EngFont* font = GetTextFont();
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!m_paragraphs || !font || !ls || !ScriptButtonHaveDevice()) return;
    Vector2d saved_scale;
    ColourRGBA saved_colour;
    font->GetScale(&saved_scale);
    font->GetColour(&saved_colour);
    const Vector2d base = BaseScale();
    font->SetScale(base.x, base.y);
    const float mx = ls->F(LS_MARGIN_X), my = ls->F(LS_MARGIN_Y);
    const float left = m_actual_area.x + mx, right = left + m_text_width - 2 * mx;
    const float top = m_actual_area.y + my, bottom = top + m_area.h - 2 * my;
    const float fh = font->GetLineHeight() * base.y;
    if (fh <= 0 || right <= left) {
        font->SetScale(&saved_scale);
        return;
    }
    // The paragraph holding the first shown line, and the lines to skip in it.
    const int L = (int)m_scroll_pos;
    int start = 0, skip = 0;
    for (int i = m_num_paragraphs - 1; i >= 0; i--) {
        const MWinScriptParagraph& p = m_paragraphs[i];
        if (p.first_line > L) continue;
        if (L < p.first_line + p.lines) {
            start = i;
            skip = L - p.first_line;
        } else {
            start = std::min(i + 1, m_num_paragraphs - 1);
        }
        break;
    }
    // A row of several paragraphs is drawn from its first one.
    while (skip == 0 && start > 0 && !m_paragraphs[start - 1].ends_line) start--;
    // Whole lines are skipped and the rest of the position becomes an offset: at 3.25 with lines
    // of 16, three lines are skipped and the text is drawn 4 higher.
    const float shift = m_scroll_pos > 0 ? (m_scroll_pos - (float)L) * fh : 0.0f;
    EngFontPrepareForDrawingWithOrientation(1);
    eng_main_device->CropToAreaRatioed(left, top, right - left, bottom - top);
    float y = top;
    // Two lines of room below the box let a partly visible last line be drawn; the crop cuts off
    // what sticks out.
    const float end = bottom + 2 * fh;
    for (int i = start; i < m_num_paragraphs && y < end; i++) {
        const MWinScriptParagraph& p = m_paragraphs[i];
        const bool styled = p.style >= 1 && p.style <= 4;
        const ColourRGBA& c = styled ? m_styles[p.style - 1].colour : m_text_colour;
        UpdateTextFontColour(font, &c);
        int align = p.alignment >= 0 ? p.alignment : (int)m_align;
        // x is an anchor that goes with the alignment: the left edge, the middle or the right edge
        // of the box.
        const float x = align == MWIN_ALIGN_LEFT ? left : align == MWIN_ALIGN_CENTRE ? (left + right) * 0.5f : right;
        const float scale = styled && m_styles[p.style - 1].scale > 0 ? m_styles[p.style - 1].scale : 1.0f;
        font->SetScale(base.x * scale, base.y * scale);
        const std::string text = GetParagraphText(i);
        float used = 0;
        int lines = 0;
        char all = 1;
        font->DrawMultilineText(x, y - shift, right - left, end - y, (char)align, 0, text.c_str(), 1,
                                i == start ? skip : 0, nullptr, &used, &lines, &all);
        if (lines <= 0 || used <= 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Multi-line not working for paragraph %d: <%s>", i, text.c_str());
            break;
        }
        y += used;
        // Steps back one line so the next paragraph starts on the row where this one ended: three
        // lines using 48 move y by 32.
        if (!p.ends_line) y -= used / (float)lines;
        if (!all) break;
    }
    EngFontRestoreAfterDrawing();
    // The text box replaced the button's crop, so that crop is set again, or cropping goes off if
    // the button has none.
    if (m_mwin->GetCropButtons() && m_crop_area.h > 0)
        CropRenderAreaToButtonNew2();
    else
        eng_main_device->TurnOffCrop();
    font->SetScale(&saved_scale);
    font->SetColour(&saved_colour);
}

// ---- the window's factory ----

MWinScriptButton* MWinWindow::AddScriptButton(const char* id, const char* skin, float x, float y, float w, float h) {
    PreAddButton(id, MWIN_BUTTON_SCRIPT, nullptr);
    MWinScriptButton* b = new (std::nothrow) MWinScriptButton(m_mwin, id, this, skin, x, y, w, h);
    if (!b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return nullptr;
    }
    CompleteAddButton(b);
    return b;
}
