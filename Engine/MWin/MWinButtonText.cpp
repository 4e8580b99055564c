// How a control looks: its texts or language token, font, scale, colour and
// alignment, its colour and transparency, and its back (a skin element or
// textures of its own).
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstdlib>
#include <cstring>
#include <string>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngString.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngTexture.h"

namespace {

// Holds what a control shows: two text buffers or a language token, the font, scale, colours and
// alignment, and the element behind them. Setters store state that RenderNormalText,
// RenderMultilineText and RenderNormalBack read when drawing. Text is measured with the same font
// object that draws it, so UpdateTextFontColourAndScale has to run before a width is taken. Labels
// of buttons standing in one row are shrunk together through RowTextFit. A back is either a skin
// element, named by m_back_num, or a set of records in m_custom, one for each texture state.
const int kPrintfBufferSize = 612;
const int kPrintfMaxLength = 510;
const int kLongText = 512;
// One buffer serves all controls and both printf setters. Its content lasts only until the next
// formatted text, which is enough because AllocAndSetText copies it at once; two threads must not
// format at the same time.
char printf_buffer[kPrintfBufferSize];

// The standard skin slot of each kind's default back.
int StandardSlotForType(MWinButtonType type) {
    switch (type) {
        case MWIN_BUTTON_PUSH:
        case MWIN_BUTTON_STATIC_TEXT:
        case MWIN_BUTTON_CHECKBOX: return MWIN_STD_TEX_PUSH_BUTTON;
        case MWIN_BUTTON_TEXT_EDIT: return MWIN_STD_TEX_TEXT_EDIT;
        case MWIN_BUTTON_LIST:
        case MWIN_BUTTON_CHOICE: return MWIN_STD_TEX_CHOICE;
        case MWIN_BUTTON_PANEL: return MWIN_STD_TEX_PANEL;
        case MWIN_BUTTON_TAB_PANEL: return MWIN_STD_TEX_BUTTON_BACK_2;
        case MWIN_BUTTON_HORZ_SCROLLBAR:
        case MWIN_BUTTON_COLOUR: return MWIN_STD_TEX_SCROLL_BACK;
        case MWIN_BUTTON_VERT_SCROLLBAR: return MWIN_STD_TEX_VSCROLL_BACK;
        default: return MWIN_STD_TEX_BUTTON_BACK;
    }
}

}  // namespace

// The layout of the parent window's collection comes before the toolkit's own. The result is null
// without a toolkit, so callers test it or fall back to neutral values.
MWinLayoutSettings* MWinButton::GetLayoutSettings() {
    if (!m_mwin) return nullptr;
    MWinCollection* c = m_parent ? m_parent->GetCollection() : nullptr;
    return m_mwin->GetLayoutSettings(c ? c->GetScreenLayout() : m_mwin->GetScreenLayout());
}

// ---- texts ----

char MWinButton::SetText(const ENG_CHAR* text) {
    // The token has to go first, because ShownTexts prefers a token to the stored texts and would
    // hide the new one.
    SetTextLanguageToken(nullptr);
    return DoSetText(0, text);
}

// Leaves a language token in place, and while one is on ShownTexts does not show this text.
char MWinButton::SetText2(const ENG_CHAR* text) { return DoSetText(1, text); }

char MWinButton::SetTexts(const ENG_CHAR* first, const ENG_CHAR* second) {
    const char ok = SetText(first);
    // DoSetText stands before the && so that the second text is set even when the first one
    // failed.
    return DoSetText(1, second) && ok;
}

char MWinButton::SetTextCutToFit(const ENG_CHAR* text, float right_reserve) {
    if (!SetText(text)) return 0;
    // The whole text is set first because GetTextWidth measures the stored text in the control's
    // own font and scale. A width of 0 means it could not be measured, and the text then stays
    // uncut.
    const float width = GetTextWidth();
    if (!text || width <= 0) return 1;
    // A centred text must give up the reserve on both sides to stay centred. At width 200, margin
    // 5 and reserve 10 it may take 170, and a left-aligned one 180.
    const float reserved = (m_align == MWIN_ALIGN_CENTRE ? 2 : 1) * right_reserve;
    return SetText(MWin::FitTextWithEllipsis(GetTextFont(), text, 0, m_area.w - 2 * m_text_margin - reserved).c_str());
}

char MWinButton::SetTextScaledToFit(const ENG_CHAR* text, float x, float y) {
    // The wanted scale is set before measuring, as the width depends on it. Both axes then shrink
    // by one ratio, so the letters keep their shape: a room of 100 for a width of 200 gives 0.4975
    // of the scale asked for.
    SetTextScale(x, y);
    if (!SetText(text)) return 0;
    const float room = m_area.w - (m_align == MWIN_ALIGN_CENTRE ? 2 : 1) * m_text_margin;
    const float width = GetTextWidth();
    // Half a unit to spare: the toolkit squeezes a text that fills its room exactly.
    if (width > room && room > 1) SetTextScale(x * (room - 0.5f) / width, y * (room - 0.5f) / width);
    return 1;
}

static void FormatInto(const char* format, va_list args) {
    std::vsnprintf(printf_buffer, kPrintfBufferSize, format, args);
    // Cuts at 510 characters, which keeps formatted texts below the kLongText length that
    // AllocAndSetText reports.
    printf_buffer[kPrintfMaxLength] = 0;
}

char MWinButton::SetTextPrintf(const ENG_CHAR* format, ...) {
    va_list args;
    va_start(args, format);
    FormatInto(format, args);
    va_end(args);
    return SetText(printf_buffer);
}

char MWinButton::SetMultilineText(const ENG_CHAR* text) {
    // The wrapping flag stays on after this: a later SetText does not clear it, only
    // SetTextToMultiline does.
    m_multiline = 1;
    return SetText(text);
}

char MWinButton::SetMultilineTextPrintf(const ENG_CHAR* format, ...) {
    va_list args;
    va_start(args, format);
    FormatInto(format, args);
    va_end(args);
    m_multiline = 1;
    return SetText(printf_buffer);
}

// Stores a text without touching the language token, which makes it fit for second lines and for
// the range slider's own numbers.
char MWinButton::DoSetText(int n, const ENG_CHAR* text) {
    const char ok = AllocAndSetText(n, text);
    RedrawNeeded();
    return ok;
}

char MWinButton::AllocAndSetText(int n, const ENG_CHAR* text) {
    if (n != 0 && n != 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid text num");
        return 0;
    }
    // The text may be the control's own: copy before freeing.
    const size_t len = text ? std::strlen(text) : 0;
    char* copy = nullptr;
    if (len > 0) {
        copy = static_cast<char*>(std::malloc(len + 1));
        if (!copy) {
            // On failure the old text goes too, so the control turns blank and does not keep
            // showing a text that no longer holds.
            FreeText(n);
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
            return 0;
        }
        std::memcpy(copy, text, len + 1);
    }
    FreeText(n);
    // A null or empty text ends here as a null pointer with length 0, and counts as success.
    if (!copy) return 1;
    m_texts[n] = copy;
    m_text_lengths[n] = (EngInt32)len;
    m_text_allocs++;
    // A long text is reported but kept in full, and the call still succeeds.
    if ((int)len >= kLongText) DebugErrorAlt(__PRETTY_FUNCTION__, "String too long");
    return 1;
}

char MWinButton::FreeText(int n) {
    if (n < 0 || n > 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid text num");
        return 0;
    }
    // The count goes down only when a buffer is really released, so m_text_allocs stays equal to
    // the number of texts held.
    if (m_texts[n]) {
        std::free(m_texts[n]);
        m_texts[n] = nullptr;
        m_text_allocs--;
    }
    m_text_lengths[n] = 0;
    return 1;
}

void MWinButton::FreeTexts() {
    FreeText(0);
    FreeText(1);
}

char MWinButton::HasText(int n) {
    if (n != 0 && n != 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid text number %d", n);
        return 0;
    }
    return m_texts[n] && m_texts[n][0];
}

ENG_CHAR* MWinButton::GetTextP(int n) {
    if (n != 0 && n != 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid text number %d", n);
        return nullptr;
    }
    // A missing text is reported and null is returned. The pointer is the control's own buffer and
    // is no longer valid once that text is set or freed.
    if (!m_texts[n])
        DebugErrorAlt(__PRETTY_FUNCTION__, n == 0 ? "No text present. Ensure call HasText() first."
                                                  : "No text present. Ensure call HasText2() first.");
    return m_texts[n];
}

void MWinButton::SetTextToMultiline(char on) {
    m_multiline = on;
    RedrawNeeded();
}

char MWinButton::SetTextLanguageToken(const char* token) {
    // A token that is null, empty, longer than 63 characters or given before the languages are set
    // up clears the present one. SetText passes null for this purpose and asks for the redraw
    // itself.
    if (EngLanguagesIsSetup() && token && token[0] && std::strlen(token) <= 63) {
        EngSafeStrcpy(m_token, token, sizeof(m_token));
        int subs = 0;
        m_token_num = EngLanguagesGetTokenNumAndNumSubTextsForToken(m_token, &subs);
        m_token_subs = subs;
        m_token_on = 1;
        RedrawNeeded();
        return 1;
    }
    m_token_on = 0;
    m_token[0] = 0;
    m_token_num = -1;
    m_token_subs = 0;
    return 0;
}

void MWinButton::NewLanguageSet() {
    // m_token is the lasting key, while the number and the count of sub-texts are only looked-up
    // results, so both are fetched again for the new language.
    if (m_token_on) {
        int subs = 0;
        m_token_num = EngLanguagesGetTokenNumAndNumSubTextsForToken(m_token, &subs);
        m_token_subs = subs;
    }
    RedrawNeeded();
}

// ---- text appearance ----

void MWinButton::SetTextColour(float r, float g, float b, float a) {
    // A negative component keeps its old value, so alpha alone can be changed by passing -1 for
    // the other three.
    if (r >= 0) m_text_colour.r = r;
    if (g >= 0) m_text_colour.g = g;
    if (b >= 0) m_text_colour.b = b;
    if (a >= 0) m_text_colour.a = a;
    RedrawNeeded();
}

void MWinButton::SetTextColour(const ColourRGBA* c) {
    if (!c) return;
    m_text_colour = *c;
    RedrawNeeded();
}

void MWinButton::SetTextScale(float x, float y) {
    m_text_scale = {x, y};
    RedrawNeeded();
}

void MWinButton::SetTextScale(const Vector2d* s) { s ? SetTextScale(s->x, s->y) : SetTextScale(1, 1); }

void MWinButton::GetTextScaleNoOrientation(float* x, float* y) {
    if (x) *x = m_text_scale.x;
    if (y) *y = m_text_scale.y;
}

void MWinButton::GetTextScaleIncludingOrientation(float* x, float* y) {
    MWinLayoutSettings* ls = GetLayoutSettings();
    // Without layout settings the factors are 1, so the control's own scale comes back unchanged.
    const float lx = ls ? ls->F(MWIN_LS_TEXT_SCALE_X) : 1, ly = ls ? ls->F(MWIN_LS_TEXT_SCALE_Y) : 1;
    if (x) *x = m_text_scale.x * lx;
    if (y) *y = m_text_scale.y * ly;
}

void MWinButton::SetTextAlign(MWinTextAlign align) {
    m_align = align;
    RedrawNeeded();
}

char MWinButton::SetFont(const char* id) {
    // The id and the number are always changed together. An empty or unknown id puts both at the
    // default font and returns 0, so the control can still draw its text.
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Font id is empty");
        EngSafeStrcpy(m_font_id, MWIN_FONT_DEFAULT, MWIN_ID_SIZE);
        m_font_num = MWIN_FONT_NUM_DEFAULT;
        return 0;
    }
    EngSafeStrcpy(m_font_id, id, MWIN_ID_SIZE);
    if (std::strcmp(id, MWIN_FONT_DEFAULT) == 0) {
        m_font_num = MWIN_FONT_NUM_DEFAULT;
        return 1;
    }
    if (std::strcmp(id, MWIN_FONT_NONE) == 0) {
        m_font_num = MWIN_FONT_NUM_NONE;
        return 1;
    }
    // Numbers from 0 up are user fonts found by id; a negative result means the search failed and
    // leads to the fallback below.
    m_font_num = m_mwin ? m_mwin->GetFonts()->GetFontNumFromID(id) : MWIN_FONT_NUM_NONE;
    if (m_font_num >= 0) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "User font <%s> not found", id);
    EngSafeStrcpy(m_font_id, MWIN_FONT_DEFAULT, MWIN_ID_SIZE);
    m_font_num = MWIN_FONT_NUM_DEFAULT;
    return 0;
}

EngFont* MWinButton::GetTextFont() {
    if (!m_mwin) return nullptr;
    if (m_font_num >= 0) return m_mwin->GetFonts()->GetUserFont(m_font_num);
    // A number below 0 leads to the default font here, whichever special font it stands for.
    return m_mwin->GetFont(MWIN_FONT_NUM_DEFAULT);
}

void MWinButton::UpdateTextFontColour(EngFont* font, const ColourRGBA* colour) {
    if (!font) return;
    const float disabled_alpha = m_mwin ? m_mwin->Settings()->disabled_text_alpha : 1.0f;
    ColourRGBA c = colour ? *colour : m_text_colour;
    // A colour passed in is used without the control's tint; the control's own text colour is
    // multiplied by it. With text alpha 0.8, control alpha 0.5 and disabled alpha 0.5, a disabled
    // control draws at 0.2.
    if (!colour && m_colour_set) {
        c.r *= m_colour.r;
        c.g *= m_colour.g;
        c.b *= m_colour.b;
        c.a *= m_colour.a;
    }
    if (!m_enabled) c.a *= disabled_alpha;
    font->SetColour(c.r, c.g, c.b, c.a);
}

void MWinButton::UpdateTextFontColourAndScale() {
    EngFont* font = GetTextFont();
    if (!font) return;
    float sx = m_text_scale.x, sy = m_text_scale.y;
    MWinLayoutSettings* ls = GetLayoutSettings();
    // Both layout factors must be above 0 or neither is used, so an unset one cannot make the text
    // vanish or distort it.
    if (ls && ls->F(MWIN_LS_TEXT_SCALE_X) > 0 && ls->F(MWIN_LS_TEXT_SCALE_Y) > 0) {
        sx *= ls->F(MWIN_LS_TEXT_SCALE_X);
        sy *= ls->F(MWIN_LS_TEXT_SCALE_Y);
    }
    if (m_text_scale_relative) {
        sx *= eng_main_window_x_ratio_inv;
        sy *= eng_main_window_y_ratio_inv;
    }
    // Other controls may use the same font object, so scale and colour are set afresh before each
    // measuring or drawing and nothing is assumed about what the last user left.
    font->SetScale(sx, sy);
    UpdateTextFontColour(font, nullptr);
}

void MWinButton::GetTextXLimits(float* left, float* right, float margin) {
    // A negative margin asks for the control's own. The window's x is added because m_area is
    // relative to the parent window.
    const float m = margin >= 0 ? margin : m_text_margin;
    const float wx = m_parent ? m_parent->GetArea()->x : 0.0f;
    if (left) *left = m_area.x + m + wx;
    if (right) *right = m_area.x + m_area.w - m + wx;
}

float MWinButton::GetTextWidth() {
    // 0 also stands for a text that is not measured here: a wrapped one, or one in a font whose
    // number is below 0. Callers take it to mean that there is nothing to fit.
    if (m_multiline || !m_texts[0] || m_font_num < 0) return 0.0f;
    EngFont* font = GetTextFont();
    if (!font) return 0.0f;
    UpdateTextFontColourAndScale();
    return font->GetStringWidth(m_texts[0]);
}

char MWinButton::CalcMultilineTextBoxSize(float* w, float* h) {
    // The outputs are cleared before any test, so a caller who ignores the return value still
    // reads 0 and not old numbers.
    if (w) *w = 0;
    if (h) *h = 0;
    if (!m_multiline || !m_texts[0] || m_font_num < MWIN_FONT_NUM_DEFAULT) return 0;
    EngFont* font = GetTextFont();
    if (!font) return 0;
    UpdateTextFontColourAndScale();
    float widest = 0, used = 0;
    // The size comes from the wrapping routine itself, through its widest and used outputs, so it
    // follows the same line breaks as that routine makes.
    font->DrawMultilineText(m_actual_area.x, m_actual_area.y, m_area.w, m_area.h, (char)m_align, 0, m_texts[0], 0, 0,
                            &widest, &used, nullptr, nullptr);
    if (w) *w = widest;
    if (h) *h = used;
    return 1;
}

// ---- text drawing ----

void MWinButton::TextLine(const char* text, float dy) {
    Dimension a = m_actual_area;
    a.y += dy;
    // A label too long for its button is drawn smaller, and so are the
    // labels of the buttons in its row: the row's labels keep one size.
    EngFont* font = m_shrink_to_fit ? GetTextFont() : nullptr;
    // The fit stays 1 without a font, so the branches below that test for fit under 1 can use the
    // font without checking it.
    const float fit = font ? RowTextFit() : 1.0f;
    float sx = 1.0f, sy = 1.0f;
    if (fit < 1.0f) {
        font->GetScale(&sx, &sy);
        font->SetScale(sx * fit, sy * fit);
    }
    m_mwin->RenderText(m_font_num, m_align, m_text_margin, &a, nullptr, text, m_parent ? m_parent->IsActive() : 0, 1,
                       m_shrink_to_fit);
    // The scale is put back because the font is shared, and a second line or another control would
    // otherwise start from the reduced size.
    if (fit < 1.0f) font->SetScale(sx, sy);
}

// ---- a row's labels at one size ----

// The texts of the control's one or two lines: its language token's when it
// has one.
void MWinButton::ShownTexts(const char** first, const char** second) {
    *first = m_texts[0];
    *second = m_texts[1];
    // With a token on, the stored texts are passed over completely. One sub-text gives one line
    // and two give two, while any other count gives null for the first, and RenderNormalText then
    // draws nothing.
    if (!m_token_on) return;
    *first = m_token_subs >= 1 && m_token_subs <= 2 ? EngLanguagesGetString(m_token_num, 0) : nullptr;
    *second = m_token_subs == 2 ? EngLanguagesGetString(m_token_num, 1) : nullptr;
}

// How much smaller than its set scale the control's text is drawn to fit
// its room (1 when it fits), as the toolkit fits a text (MWin::RenderText).
// Leaves the font at the control's scale.
float MWinButton::TextFit() {
    EngFont* font = GetTextFont();
    if (!font || m_multiline) return 1.0f;
    UpdateTextFontColourAndScale();
    const char* texts[2];
    ShownTexts(&texts[0], &texts[1]);
    // A centred text loses the margin on both sides, others on one side only.
    const float room = m_actual_area.w - (m_align == MWIN_ALIGN_CENTRE ? 2 : 1) * m_text_margin;
    float fit = 1.0f;
    for (const char* t : texts) {
        const float width = t && t[0] ? font->GetStringWidth(t) : 0.0f;
        // The tighter of the two lines decides: with a room of 90 and widths of 120 and 80 the fit
        // is 0.75.
        if (width >= room && width > 0) fit = std::min(fit, room / width);
    }
    return fit;
}

// A shown push button with a back and a text of its own on one or two lines
// (not wrapped): a button the player presses, of which a row is made.
bool MWinButton::IsRowButton() {
    return m_type == MWIN_BUTTON_PUSH && m_parent && IsShown() && !m_multiline &&
           std::strcmp(m_back_id, MWIN_TEXBUT_NONE) != 0 && (m_token_on || (m_texts[0] && m_texts[0][0]));
}

// Two buttons stand in one row when they are as high as each other (within
// a fifth) and the middle of each lies within the other's height.
bool MWinButton::StandsInRowWith(MWinButton* other) {
    // The button itself is left out here, and RowTextFit adds its own fit separately.
    if (!other || other == this || other->m_parent != m_parent || !other->IsRowButton()) return false;
    const Dimension& p = m_actual_area;
    const Dimension& q = other->m_actual_area;
    // Heights of 40 and 48 still match, 40 and 50 do not.
    if (std::max(p.h, q.h) > 1.2f * std::min(p.h, q.h)) return false;
    const float pm = p.y + p.h / 2, qm = q.y + q.h / 2;
    // Two buttons 40 high at y 100 and 115 have their middles at 120 and 135, each inside the
    // other, so they share a row. At 100 and 125 the second middle, 145, lies below the first
    // button, so they do not.
    return pm > q.y && pm < q.y + q.h && qm > p.y && qm < p.y + p.h;
}

// The smallest fit of the labels of the button's row, the button's own
// included (its own alone when it stands in no row). Leaves the font at the
// control's scale.
float MWinButton::RowTextFit() {
    // Passing this test also means that m_parent is set, which the walk over the window's buttons
    // needs.
    if (!IsRowButton()) return 1.0f;
    float fit = 1.0f;
    for (MWinButton* b = m_parent->GetFirstButton(); b; b = b->GetNext())
        if (StandsInRowWith(b)) fit = std::min(fit, b->TextFit());
    // The button's own TextFit has to come last: measuring a neighbour may leave a shared font at
    // the neighbour's scale and colour, and this call sets them back for the drawing that follows.
    return std::min(fit, TextFit());
}

char MWinButton::WidenToText() {
    EngFont* font = GetTextFont();
    if (!font || m_multiline) return 0;
    const char* texts[2];
    ShownTexts(&texts[0], &texts[1]);
    UpdateTextFontColourAndScale();
    float widest = 0;
    for (const char* t : texts)
        if (t && t[0]) widest = std::max(widest, font->GetStringWidth(t));
    const float margins = m_align == MWIN_ALIGN_CENTRE ? 2 * m_text_margin : m_text_margin;
    // A pixel to spare: the toolkit squeezes a text that fills its room exactly.
    const float need = std::ceil(widest + margins) + 1;
    // The control only grows; one that is already wide enough keeps its place and size and the
    // call still succeeds.
    if (need <= m_area.w) return 1;
    const float grow = need - m_area.w;
    float x = m_area.x;
    // The side that the text is aligned to stays put. A centred control 80 wide with margin 5 and
    // a text of 97.2 needs 109, so it grows by 29 and moves left by 14.5.
    if (m_align == MWIN_ALIGN_RIGHT) x -= grow;
    if (m_align == MWIN_ALIGN_CENTRE) x -= grow / 2;
    SetPos(x, m_area.y, need, m_area.h);
    return 1;
}

void MWinButton::RenderNormalText() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!ls) return;
    const char* first = nullptr;
    const char* second = nullptr;
    ShownTexts(&first, &second);
    // Without a first line nothing is drawn, even if there is a second.
    if (!first) return;
    if (!second) {
        TextLine(first, 0);
        return;
    }
    // The two lines stand equally far above and below the middle, and the distance follows the
    // text scale: a setting of 8 at scale 1.5 and a layout factor of 1 draws them at -12 and 12.
    float gap = ls->F(MWIN_LS_HALF_LINE_GAP) * m_text_scale.y;
    if (ls->F(MWIN_LS_TEXT_SCALE_Y) > 0) gap *= ls->F(MWIN_LS_TEXT_SCALE_Y);
    TextLine(first, -gap);
    TextLine(second, gap);
}

void MWinButton::RenderMultilineText() {
    // Wrapped text comes from the first stored text alone; a language token is not looked at here.
    if (!m_texts[0]) return;
    m_mwin->RenderMultilineText(m_font_num, m_align, m_text_margin, &m_actual_area, nullptr, m_texts[0],
                                m_parent ? m_parent->IsActive() : 0, 1, m_shrink_to_fit);
}

// ---- colour ----

void MWinButton::SetColour(const ColourRGBA* c) {
    // Null turns the tint off but leaves the old numbers in m_colour, so readers have to test
    // m_colour_set before using them.
    m_colour_set = c != nullptr;
    if (c) m_colour = *c;
    RedrawNeeded();
}

void MWinButton::SetColour(float r, float g, float b, float a) {
    const ColourRGBA c = {r, g, b, a};
    SetColour(&c);
}

void MWinButton::SetColour(const ColourRGB* c) {
    if (!c) {
        // Null whitens the colour without clearing m_colour_set, so a transparency that was set
        // stays in force. Neither branch touches alpha.
        m_colour.r = m_colour.g = m_colour.b = 1.0f;
    } else {
        m_colour_set = 1;
        m_colour.r = c->r;
        m_colour.g = c->g;
        m_colour.b = c->b;
    }
    RedrawNeeded();
}

void MWinButton::SetTransparency(float a) {
    const float old = GetTransparency();
    // Full opacity on an untinted control must not switch the tint on, so only the stored alpha is
    // brought in line.
    if (a == 1.0f && !m_colour_set) {
        m_colour.a = 1.0f;
    } else {
        m_colour_set = 1;
        m_colour.a = a;
    }
    if (old != a) RedrawNeeded();
}

const ColourRGBA* MWinButton::GetColour() {
    // A control without a tint returns this shared white, so the result is never null and callers
    // need no test.
    static const ColourRGBA white = {1, 1, 1, 1};
    return m_colour_set ? &m_colour : &white;
}

float MWinButton::GetTransparency() { return m_colour_set ? m_colour.a : 1.0f; }

// ---- back skin ----

char MWinButton::SetBackTexButToTexBut(const char* id) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No id");
        SetBackTexButToNone();
        return 0;
    }
    if (std::strcmp(id, MWIN_TEXBUT_DEFAULT) == 0) {
        SetBackTexButToDefault();
        return 1;
    }
    if (std::strcmp(id, MWIN_TEXBUT_NONE) == 0) {
        SetBackTexButToNone();
        return 1;
    }
    // Loaded custom textures have to be released before another back takes over, since the skin
    // path of RenderNormalBack makes no use of them.
    DestroyCustomTexBut();
    m_custom_back = 0;
    m_standard_back = 0;
    EngSafeStrcpy(m_back_id, id, MWIN_ID_SIZE);
    MWinTextures* t = m_mwin ? m_mwin->GetTextures() : nullptr;
    // An unknown id gives a negative number and a return of 0, but the id itself stays stored in
    // m_back_id.
    m_back_num = t ? t->GetTexButNumFromID(id) : -1;
    RedrawNeeded();
    return m_back_num >= 0;
}

void MWinButton::SetBackTexButToDefault() {
    DestroyCustomTexBut();
    m_custom_back = 0;
    std::strcpy(m_back_id, MWIN_TEXBUT_DEFAULT);
    m_standard_back = 1;
    MWinTextures* t = m_mwin ? m_mwin->GetTextures() : nullptr;
    // The slot depends on the control's kind, so m_type must be set before this is called.
    m_back_num = t ? t->GetStandardTexButNum(StandardSlotForType(m_type)) : -1;
    RedrawNeeded();
}

void MWinButton::SetBackTexButToNone() {
    DestroyCustomTexBut();
    m_custom_back = 0;
    m_standard_back = 0;
    std::strcpy(m_back_id, MWIN_TEXBUT_NONE);
    m_back_num = -1;
    RedrawNeeded();
}

char MWinButton::SetBackTexButToCustom(MWinTextureState state, const char* file, char with_alpha, char alpha_type,
                                       char flag, float left, float top, float right, float bottom, float r,
                                       float g, float b, float a) {
    // Releases the loaded textures but keeps the file names of the other states in m_custom.
    // CreateCustomTexBut loads them all again, so one call for each state builds up a full set.
    SetBackTexButToNone();
    if (!file || !file[0]) return 1;
    if (std::strlen(file) >= 256) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid filename");
        return 0;
    }
    // A state outside the table goes to record 0, which is also the one RenderNormalBack falls
    // back on.
    MWinCustomTexBut& rec = m_custom[state < 0 || state >= MWIN_NUM_TEXSTATES ? 0 : state];
    EngSafeStrcpy(rec.file, file, sizeof(rec.file));
    rec.with_alpha = with_alpha;
    rec.alpha_type = alpha_type;
    rec.flag = flag;
    rec.left = left, rec.top = top, rec.right = right, rec.bottom = bottom;
    rec.colour = {r, g, b, a};
    rec.caller = nullptr;
    m_custom_back = 1;
    // One state that fails to load gives up the whole custom back, the states loaded before it
    // included, and the control is left with no back.
    if (CreateCustomTexBut()) return 1;
    DestroyCustomTexBut();
    m_custom_back = 0;
    return 0;
}

char MWinButton::SetBackTexButToCustom(const char* file, char with_alpha, char alpha_type, char flag, float left,
                                       float top, float right, float bottom) {
    return SetBackTexButToCustom(MWIN_TEXSTATE_NONE, file, with_alpha, alpha_type, flag, left, top, right, bottom, 1,
                                 1, 1, 1);
}

char MWinButton::SetBackTexButToCustom(const char* file, char with_alpha, char alpha_type, char flag) {
    return SetBackTexButToCustom(file, with_alpha, alpha_type, flag, 0, 0, 1, 1);
}

char MWinButton::SetBackTexButToCustom(const char* file) { return SetBackTexButToCustom(file, 0, 0, 0); }

char MWinButton::SetBackTexButToCustomTexP(MWinTextureState state, EngTexture* texture, char flag, float left,
                                           float top, float right, float bottom, float r, float g, float b,
                                           float a) {
    SetBackTexButToNone();
    if (!texture) return 1;
    MWinCustomTexBut& rec = m_custom[state < 0 || state >= MWIN_NUM_TEXSTATES ? 0 : state];
    // An empty file name marks the record as the caller's: CreateCustomTexBut skips it and
    // RenderNormalBack takes rec.caller. That texture is neither loaded nor deleted here, so the
    // caller must keep it alive.
    rec.file[0] = 0;
    rec.with_alpha = rec.alpha_type = 0;
    rec.flag = flag;
    rec.left = left, rec.top = top, rec.right = right, rec.bottom = bottom;
    rec.colour = {r, g, b, a};
    rec.caller = texture;
    m_custom_back = 1;
    return 1;
}

char MWinButton::SetBackTexButToCustomTexP(EngTexture* texture) {
    return SetBackTexButToCustomTexP(MWIN_TEXSTATE_NONE, texture, 0, 0, 0, 1, 1, 1, 1, 1, 1);
}

char MWinButton::CreateCustomTexBut() {
    // Starting from nothing loaded lets this be called again without leaking the textures of an
    // earlier run.
    DestroyCustomTexBut();
    if (!m_custom_back) return 1;
    for (int s = 0; s < MWIN_NUM_TEXSTATES; s++) {
        MWinCustomTexBut& rec = m_custom[s];
        if (!rec.file[0]) continue;
        rec.loaded = new (std::nothrow) EngTexture();
        if (!rec.loaded) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
            return 0;
        }
        if (!rec.loaded->LoadFromFileUsingExt(rec.file, rec.with_alpha, rec.alpha_type, 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load custom texture state %d <%s>", s, rec.file);
            // Turning the custom back off here stops RenderNormalBack from using a half-loaded
            // set; states loaded earlier in the loop remain until DestroyCustomTexBut.
            m_custom_back = 0;
            delete rec.loaded;
            rec.loaded = nullptr;
            return 0;
        }
    }
    return 1;
}

void MWinButton::DestroyCustomTexBut() {
    for (MWinCustomTexBut& rec : m_custom) {
        if (!rec.loaded) continue;
        // The texture's device side is released only while the device is up, but the object is
        // deleted either way. File names and caller pointers stay in the records.
        if (eng_main_device && eng_gl_3d_setup) rec.loaded->Destroy();
        delete rec.loaded;
        rec.loaded = nullptr;
    }
}

// Gives the name held in record 0, whichever state was set last; it is an empty string when that
// record holds a caller's texture.
const char* MWinButton::GetBackCustomTexButFilename() { return m_custom_back ? m_custom[0].file : nullptr; }

void MWinButton::RenderNormalBack(MWinTextureState state, float x, float y, float w, float h) {
    const Dimension d = {x, y, w, h};
    RenderNormalBack(state, &d);
}

void MWinButton::RenderNormalBack(MWinTextureState state, const Dimension* area) {
    if (!area || !m_mwin || !m_mwin->GetTextures()) return;
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    if (!m_custom_back) {
        m_mwin->GetTextures()->DrawTextureButton(m_back_num, state, area, colour);
        return;
    }
    const MWinCustomTexBut* rec = &m_custom[state < 0 || state >= MWIN_NUM_TEXSTATES ? 0 : state];
    // A state with neither a file nor a caller's texture borrows record 0, so setting that one
    // record is enough for every state.
    if (!rec->file[0] && !rec->caller) rec = &m_custom[0];
    EngTexture* tex = rec->file[0] ? rec->loaded : rec->caller;
    if (!tex) return;
    ColourRGBA c = rec->colour;
    // The record's colour and the control's tint are multiplied: a record alpha of 0.5 under a
    // control alpha of 0.5 draws at 0.25.
    if (colour) c = {c.r * colour->r, c.g * colour->g, c.b * colour->b, c.a * colour->a};
    tex->PositionRatioed(area);
    tex->DrawPartWithColour(rec->left, rec->top, rec->right, rec->bottom, c.r, c.g, c.b, c.a);
}

// A solid fill in the toolkit's selection colour over a row or box already
// drawn, inside its edges: the skin's plain white element tinted, with the
// element's extra drawing size taken back so the mark stays within the area.
// The letters of a chosen item or row stand on the selection mark at full
// strength: the translucent light letters of the other rows read too faintly
// on its deep blue. Only the control's own transparency (a fade) and its
// greying when disabled are kept. A row whose letters fill most of its height
// (a table's) is marked over its whole height, so that the letters keep their
// room to the mark's edges.
float MWinButton::ChosenTextAlpha() {
    float a = m_colour_set ? m_colour.a : 1.0f;
    if (!m_enabled && m_mwin) a *= m_mwin->Settings()->disabled_text_alpha;
    return a;
}

void MWinButton::RenderSelectionMark(float x, float y, float w, float h, bool whole_height) {
    MWinTextures* t = m_mwin ? m_mwin->GetTextures() : nullptr;
    if (!t) return;
    const int white = t->GetStandardTexButNum(MWIN_STD_TEX_WHITE);
    float extra_w = 0, extra_top = 0, extra_bottom = 0;
    t->GetTextureButtonExtraRenderSize(white, &extra_w, &extra_top, &extra_bottom);
    // The inset is 2, or an eighth of the smaller side when that is less: a row 8 high gets 1.
    // With whole_height only the sides are inset.
    const float inset = std::min(2.0f, std::min(w, h) / 8), inset_y = whole_height ? 0.0f : inset;
    ColourRGBA c = m_mwin->Settings()->selection_colour;
    if (!m_enabled) c.a *= 0.5f;
    // With w 100, extra_w 4 and inset 2 the element is placed at x + 4 and is 92 wide; its extra 2
    // on each side then bring the mark to 2 inside both edges.
    t->DrawTextureButton(white, MWIN_TEXSTATE_NORMAL, x + extra_w / 2 + inset, y + extra_top + inset_y,
                         w - extra_w - 2 * inset, h - extra_top - extra_bottom - 2 * inset_y, &c);
}
