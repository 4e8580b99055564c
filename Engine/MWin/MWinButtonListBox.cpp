// The list box kind of control: a scrollable column of text entries, one or
// several of them selected, with a sidebar (track and thumb) shown when the
// entries do not fit. The entries are not stored: the control asks a
// callback, reads a caller's array or the sub-texts of a language token each
// time it draws.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"

namespace {

enum {
    LS_DEFAULT_HEIGHT = 8,
    LS_TEXT_MARGIN = 20,
    LS_THUMB_W = 26,
    LS_SIDEBAR_W = 28,
    LS_MIN_THUMB = 29,
    LS_TRACK_MARGIN = 31,
};
enum { PER_PAGE_KEEP_MODE = -99 };
enum ButtonListBoxSource { SOURCE_PROGRAM = 0, SOURCE_CLICK = 1, SOURCE_DOUBLE_CLICK = 2 };

bool ButtonListBoxKeyHeld(int key) { return eng_key_down[key] > 1; }

}  // namespace

void MWinButton::PanelFree() {
    delete[] m_panel.selected;
    m_panel.selected = nullptr;
    delete[] m_panel.colours;
    m_panel.colours = nullptr;
}

void MWinButton::PanelReset() {
    PanelFree();
    std::memset(&m_panel, 0, sizeof(m_panel));
    m_panel.show_selection = 1;
    m_type = MWIN_BUTTON_PANEL;
    m_ready = 0;
    PanelUpdateNumPerPageVar(-1);
}

void MWinButton::PanelEmpty() {
    PanelFree();
    m_panel.position = m_panel.anchor = m_panel.count = 0;
    m_panel.callback = nullptr;
    m_panel.strings = nullptr;
    m_panel.display_pos = 0;
    PanelGetSidebarDimensions();
    RedrawNeeded();
}

// ---- filling ----

void MWinButton::PanelItemsGiven(int count, int per_page, const ENG_CHAR** strings, MWinItemTextCallback cb,
                                 const char* token) {
    m_panel.position = m_panel.anchor = m_panel.allow_no_pos ? -1 : 0;
    m_panel.count = count;
    PanelUpdateNumPerPageVar(per_page);
    m_panel.callback = cb;
    m_panel.strings = strings;
    m_panel.from_token = token != nullptr;
    SetTextLanguageToken(token);
    if (m_panel.multi) {
        m_panel.selected = new (std::nothrow) char[(size_t)count + 1]();
        if (!m_panel.selected) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
            PanelReset();
            return;
        }
    }
    m_panel.display_pos = 0;
    PanelGetSidebarDimensions();
    m_ready = 1;
    RedrawNeeded();
}

char MWinButton::PanelSetStringsCallback(int count, int per_page, MWinItemTextCallback cb, void* user) {
    PanelFree();
    if (!ItemsOk(count, 0, (const void*)cb, kEntriesFormat, kNullCallback)) return 0;
    if (user) item_text_user = user;
    PanelItemsGiven(count, per_page, nullptr, cb, nullptr);
    return 1;
}

char MWinButton::PanelSetStrings(int count, int per_page, const ENG_CHAR** strings) {
    PanelFree();
    if (!ItemsOk(count, 0, strings, kEntriesFormat, kNullStrings)) return 0;
    PanelItemsGiven(count, per_page, strings, nullptr, nullptr);
    return 1;
}

char MWinButton::PanelSetStringsLanguageToken(int count, int per_page, const char* token) {
    PanelFree();
    if (!ItemsOk(count, 1, NonEmpty(token), kEntriesFormat, kNullToken)) return 0;
    PanelItemsGiven(count, per_page, nullptr, nullptr, token);
    return 1;
}

void MWinButton::PanelShowSel(char on) {
    m_panel.show_selection = on;
    RedrawNeeded();
}

void MWinButton::PanelAllowMultisel(char multi, char toggle) {
    PanelFree();
    m_panel.multi = multi;
    m_panel.toggle = toggle;
    if (multi && m_panel.count > 0) m_panel.selected = new (std::nothrow) char[(size_t)m_panel.count + 1]();
    RedrawNeeded();
}

void MWinButton::PanelUpdateNumPerPageVar(int per_page) {
    if (per_page >= 1) {
        m_panel.per_page = per_page;
        m_panel.per_page_mode = 0;
        PanelGetSidebarDimensions();
        return;
    }
    if (per_page != PER_PAGE_KEEP_MODE) m_panel.per_page_mode = (EngUInt8)-per_page;
    // A count the list was given stays when the list is moved or the window
    // takes a new size: a screen shows the same rows after a resize as when
    // it is opened at that size.
    if (m_panel.per_page_mode == 0 && m_panel.per_page >= 1) {
        PanelGetSidebarDimensions();
        return;
    }
    MWinLayoutSettings* ls = GetLayoutSettings();
    const float row = ls ? ls->F(LS_DEFAULT_HEIGHT) : 0.0f;
    if (row <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No default button height");
        return;
    }
    m_panel.per_page = (int)(m_area.h / (m_panel.per_page_mode == 2 ? 0.66f * row : row));
    PanelGetSidebarDimensions();
}

void MWinButton::PanelSetEntryColour(int entry, const ColourRGBA* colour) {
    if (!colour && !m_panel.colours) return;
    if (entry < 0 || entry >= m_panel.count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid entry num %d (%d)", entry, m_panel.count);
        return;
    }
    if (!m_panel.colours) {
        m_panel.colours = new (std::nothrow) ColourRGBA[(size_t)m_panel.count];
        if (!m_panel.colours) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
            return;
        }
        std::fill(m_panel.colours, m_panel.colours + m_panel.count, m_text_colour);
    }
    if (!colour) return;
    ColourRGBA& c = m_panel.colours[entry];
    if (colour->r >= 0) c.r = colour->r;
    if (colour->g >= 0) c.g = colour->g;
    if (colour->b >= 0) c.b = colour->b;
    if (colour->a >= 0) c.a = colour->a;
    RedrawNeeded();
}

// ---- position and selection ----

void MWinButton::PanelSelectFlags(int pos) {
    char* flags = m_panel.selected;
    if (!m_panel.multi || !flags || pos < 0) return;
    if (m_panel.toggle || ButtonListBoxKeyHeld(ENG_KEY_COMMAND)) {
        flags[pos] = !flags[pos];
    } else if (!ButtonListBoxKeyHeld(ENG_KEY_SHIFT)) {
        std::memset(flags, 0, (size_t)m_panel.count);
        flags[pos] = 1;
    } else if (pos != m_panel.anchor) {
        std::memset(flags, 0, (size_t)m_panel.count);
        const int lo = std::max(0, std::min(pos, m_panel.anchor)), hi = std::max(pos, m_panel.anchor);
        for (int i = lo; i <= hi && i < m_panel.count; i++) flags[i] = 1;
    }
}

void MWinButton::PanelSetPos(int pos, char notify, char source) {
    if (m_type != MWIN_BUTTON_PANEL) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Button is not a panel");
        return;
    }
    const int count = m_panel.count;
    if (count <= 0) return;
    if (pos >= count) pos = count - 1;
    if (pos < (m_panel.allow_no_pos ? -1 : 0)) pos = m_panel.allow_no_pos ? -1 : 0;
    m_panel.position = pos;
    PanelSelectFlags(pos);
    m_panel.anchor = pos;
    if (pos >= m_panel.per_page + m_panel.display_pos) m_panel.display_pos = (float)(pos - m_panel.per_page + 1);
    if (m_panel.display_pos > pos) m_panel.display_pos = pos < 0 ? 0.0f : (float)pos;
    PanelGetSidebarDimensions();
    WriteChoiceOrCheckVariable(pos);
    RedrawNeeded();
    if (notify <= 0 || !HasCallback()) return;
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    info.panel_value_1 = notify - 1;
    info.panel_value_2 = pos;
    info.panel_flag = source;
    CallCallback(&info);
}

char MWinButton::PanelSetPosToString(const ENG_CHAR* text) {
    if (!text) return 0;
    for (int i = 0; i < m_panel.count; i++) {
        const ENG_CHAR* t = PanelGetSelStringForItem(i);
        if (std::strcmp(t, text) == 0) {
            PanelSetPos(i, 1, SOURCE_PROGRAM);
            return 1;
        }
    }
    return 0;
}

const ENG_CHAR* MWinButton::PanelGetSelStringForItem(int i) {
    const ENG_CHAR* t =
        SourceItemText(i, m_panel.count, m_panel.callback, m_panel.strings, m_panel.from_token);
    return t ? t : "";
}

void MWinButton::PanelSelectItem(int i, char on) {
    if (m_panel.selected && i >= 0 && i < m_panel.count) m_panel.selected[i] = on ? 1 : 0;
}

char MWinButton::PanelIsItemSelected(int i) const {
    return m_panel.selected && i >= 0 && i < m_panel.count ? m_panel.selected[i] : 0;
}

void MWinButton::PanelClearAllSelectedItems() {
    if (m_panel.selected) std::memset(m_panel.selected, 0, (size_t)m_panel.count);
}

int MWinButton::PanelGetNumSelectedItems() const {
    if (!m_panel.selected) return 0;
    return (int)std::count(m_panel.selected, m_panel.selected + m_panel.count, 1);
}

int MWinButton::PanelGetNthSelectedItemNum(int n) const {
    for (int i = 0; m_panel.selected && i < m_panel.count; i++)
        if (m_panel.selected[i] && n-- == 0) return i;
    return -1;
}

void MWinButton::PanelCenterToPosIfPossible() {
    float d = (float)(std::max(m_panel.position, 0) - m_panel.per_page / 2);
    d = std::min(d, (float)(m_panel.count - m_panel.per_page));
    m_panel.display_pos = std::max(0.0f, d);
    PanelGetSidebarDimensions();
}

// ---- display ----

void MWinButton::PanelSetDisplayPos(float pos) {
    if (pos < 0 || pos >= m_panel.count) return;
    m_panel.display_pos = pos;
    PanelGetSidebarDimensions();
    RedrawNeeded();
}

// Limits a display position to the first entries of the last page.
static float ClampDisplay(float d, int count, int per_page) {
    return std::max(0.0f, std::min(d, (float)(count - per_page)));
}

char MWinButton::PanelGetStartAndEndDisplayPos(int* first, int* end) {
    if (m_panel.per_page < 1) return 0;
    const int f = (int)m_panel.display_pos;
    if (first) *first = std::max(f, 0);
    if (end) *end = std::min(m_panel.per_page + f + 1, m_panel.count);
    return 1;
}

int MWinButton::PanelGetNumDisplayedItems() {
    int first = 0, end = 0;
    return PanelGetStartAndEndDisplayPos(&first, &end) ? end - first : 0;
}

int MWinButton::PanelGetNthDisplayedItemsItemNumber(int n) {
    int first = 0;
    return PanelGetStartAndEndDisplayPos(&first, nullptr) ? first + n : -1;
}

char MWinButton::PanelGetNthDisplayedItemsDimension(int n, Dimension* area) {
    int first = 0, end = 0;
    if (!area || !PanelGetStartAndEndDisplayPos(&first, &end)) return 0;
    const float fraction = m_panel.display_pos - first;
    *area = {m_actual_area.x, (n - fraction) * m_panel.row_h + m_actual_area.y, m_panel.row_w, m_panel.row_h};
    return n >= 0 && first + n < end;
}

char MWinButton::PanelGetNthItemsDimension(int i, Dimension* area) {
    int first = 0;
    if (!PanelGetStartAndEndDisplayPos(&first, nullptr)) return 0;
    return PanelGetNthDisplayedItemsDimension(i - first, area);
}

char MWinButton::PanelGetSidebarDimensions() {
    MWinPanelData& p = m_panel;
    const Dimension& a = m_area;
    p.row_h = p.per_page > 0 ? a.h / p.per_page : a.h;
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (p.per_page >= p.count || p.count <= 1 || !ls) {
        p.sidebar_shown = 0;
        p.row_w = a.w;
        return 0;
    }
    const float sw = ls->F(LS_SIDEBAR_W), tw = ls->F(LS_THUMB_W), margin = ls->F(LS_TRACK_MARGIN);
    const float min_thumb = ls->F(LS_MIN_THUMB);
    p.sidebar_shown = 1;
    p.row_w = a.w - sw;
    p.side_x = a.x + a.w - sw;
    p.side_y = a.y;
    p.side_w = sw;
    p.side_h = a.h;
    p.right = a.x + a.w;
    p.bottom = a.y + a.h;
    p.thumb_x = p.side_x + sw / 2 - tw / 2;
    p.thumb_w = tw;
    p.track_top = a.y + margin;
    p.track_bottom = a.y + a.h - margin;
    p.track_len = p.track_bottom - p.track_top;
    p.thumb_prop_len = p.per_page * p.track_len / p.count;
    const float excess = min_thumb > p.thumb_prop_len ? min_thumb - p.thumb_prop_len : 0.0f;
    p.thumb_len = excess > 0 ? min_thumb : p.thumb_prop_len;
    const float shown = std::min((float)(p.count - p.per_page), std::max(0.0f, p.display_pos));
    p.thumb_y = shown * (p.track_len - excess) / p.count + p.track_top;
    p.thumb_bottom = p.thumb_y + p.thumb_len;
    return 1;
}

double MWinButton::PanelGetScreenYPos() {
    const int k = m_panel.count - m_panel.per_page;
    if (k + 1 <= 0) return 0;
    const double shown = std::min((double)k, std::max(0.0, (double)m_panel.display_pos));
    const double window_y = m_actual_area.y - m_area.y;
    return shown * (m_panel.track_len - m_panel.thumb_len) / (k + 1) + window_y + m_panel.track_top;
}

double MWinButton::PanelGetYPosFromScreen(float y) {
    const int k = m_panel.count - m_panel.per_page;
    const double travel = (double)m_panel.track_len - m_panel.thumb_len;
    if (travel == 0) return 0;
    const double window_y = m_actual_area.y - m_area.y;
    const double d = (y - m_panel.grab - m_panel.thumb_len / 2 - (window_y + m_panel.track_top)) * (k + 1) / travel;
    return std::max(0.0, std::min(d, (double)k));
}

// ---- binding ----

char MWinButton::PanelRegisterIntVariable(int* v, char notify) {
    RegisterIntVariable(v, 1);
    if (v) PanelSetPos(*v, notify, SOURCE_PROGRAM);
    return 1;
}

char MWinButton::PanelRegisterCharVariable(char* v, char notify) {
    RegisterCharVariable(v);
    if (v) PanelSetPos(*v, notify, SOURCE_PROGRAM);
    return 1;
}

void MWinButton::PanelUpdateFromRegisteredVariable(char notify) {
    if (m_var.kind == MWIN_VAR_CHAR) PanelSetPos((signed char)*m_var.c, notify, SOURCE_PROGRAM);
    if (m_var.kind == MWIN_VAR_UCHAR) PanelSetPos(*m_var.uc, notify, SOURCE_PROGRAM);
    if (m_var.kind == MWIN_VAR_INT) PanelSetPos(*m_var.i, notify, SOURCE_PROGRAM);
}

void MWinButton::PanelRefresh() {
    if (m_var.kind == MWIN_VAR_INT) PanelSetPos(*m_var.i, 1, SOURCE_PROGRAM);
}

// ---- drawing ----

MWinTextureState MWinButton::PanelRowState(int entry, char selected) {
    const char* flags = m_mwin->Settings()->list_box_flags;
    const bool row_states = m_active && flags[0];
    if (!m_panel.show_selection) return row_states ? MWIN_TEXSTATE_ACTIVE : MWIN_TEXSTATE_NORMAL;
    if (!m_enabled && entry != m_panel.position) return MWIN_TEXSTATE_DISABLED;
    if (!row_states) return selected ? MWIN_TEXSTATE_ACTIVE : MWIN_TEXSTATE_NORMAL;
    if (entry >= m_panel.count) return MWIN_TEXSTATE_NORMAL;
    return selected ? MWIN_TEXSTATE_PRESSED : MWIN_TEXSTATE_ACTIVE;
}

void MWinButton::PanelRenderBack(MWinTextureState state) {
    const MWinPanelData& p = m_panel;
    if (p.per_page <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%s: NUM PER PAGE <= 0", m_id);
        return;
    }
    MWinTextures* t = m_mwin->GetTextures();
    if (!t) return;
    const char* flags = m_mwin->Settings()->list_box_flags;
    const bool row_states = flags[0], panel_back = flags[1], back_highlighted = flags[2];
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    if (panel_back) {
        MWinTextureState s = m_enabled ? MWIN_TEXSTATE_NORMAL : MWIN_TEXSTATE_DISABLED;
        if (row_states)
            s = state;
        else if (back_highlighted)
            s = MWIN_TEXSTATE_ACTIVE;
        t->DrawTextureButton(m_back_num, s, &m_actual_area, colour);
    }
    const int first = std::max((int)p.display_pos, 0);
    const float fraction = p.display_pos - first;
    const int end = p.per_page + (int)p.display_pos + 1;
    const bool draw_past = panel_back && m_active && row_states;
    if (!(panel_back && !m_enabled)) {
        for (int i = first, r = 0; i < end; i++, r++) {
            if (i >= p.count && !draw_past) break;
            const char selected = p.multi && p.selected ? PanelIsItemSelected(i) : (char)(i == p.position);
            const float y = (r - fraction) * p.row_h + m_actual_area.y;
            t->DrawTextureButton(m_back_num, PanelRowState(i, selected), m_actual_area.x, y, p.row_w, p.row_h,
                                 colour);
            if (selected && p.show_selection && i < p.count) RenderSelectionMark(m_actual_area.x, y, p.row_w, p.row_h);
        }
    }
    if (!p.sidebar_shown) return;
    const float ox = m_actual_area.x - m_area.x, oy = m_actual_area.y - m_area.y;
    t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_VSCROLL_BACK), state, p.side_x + ox, p.side_y + oy,
                         p.side_w, p.side_h, colour);
    t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_VSCROLL_BUTTON), MWIN_TEXSTATE_NORMAL, p.thumb_x + ox,
                         p.thumb_y + oy, p.thumb_w, p.thumb_len, colour);
}

float MWinButton::PanelGetRowTextRoom() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? m_panel.row_w - 2 * ls->F(LS_TEXT_MARGIN) - m_panel.text_reserve : 0.0f;
}

std::string MWinButton::PanelGetShownStringForItem(int i) {
    UpdateTextFontColourAndScale();
    return MWin::FitTextWithEllipsis(m_mwin->GetFont(m_font_num), PanelGetSelStringForItem(i), m_panel.max_length,
                                     PanelGetRowTextRoom());
}

void MWinButton::PanelRenderText() {
    const MWinPanelData& p = m_panel;
    MWinLayoutSettings* ls = GetLayoutSettings();
    EngFont* font = m_mwin->GetFont(m_font_num);
    if (p.per_page <= 0 || !ls || !font) return;
    const float margin = ls->F(LS_TEXT_MARGIN);
    Dimension area;
    const bool cropping = eng_main_device && eng_main_device->IsCropOn();
    if (cropping)
        eng_main_device->CropToAreaRatioed(m_actual_area.x + margin, m_crop_area.y, p.row_w - 2 * margin,
                                           m_crop_area.h);
    for (int i = std::max((int)p.display_pos, 0); PanelGetItemTextArea(i, &area); i++) {
        if (!SourceItemText(i, p.count, p.callback, p.strings, p.from_token)) continue;
        // Measured at the text's scale, before the row's colour is set.
        const std::string shown = PanelGetShownStringForItem(i);
        const bool chosen = p.show_selection && (p.multi && p.selected ? PanelIsItemSelected(i) : i == p.position);
        UpdateTextFontColour(font, p.colours ? &p.colours[i] : nullptr);
        if (chosen) {
            ColourRGBA c = {};
            font->GetColour(&c);
            font->SetColour(c.r, c.g, c.b, ChosenTextAlpha());
        }
        m_mwin->RenderTextPart(m_font_num, m_align, 0, area.x, area.y, area.w, area.h, nullptr, shown.c_str(), 0,
                               m_parent ? m_parent->IsActive() : 0, 1, m_shrink_to_fit);
    }
    UpdateTextFontColour(font, nullptr);
    if (cropping) eng_main_device->CropToAreaRatioed(m_crop_area.x, m_crop_area.y, m_crop_area.w, m_crop_area.h);
}

char MWinButton::PanelGetItemTextArea(int i, Dimension* out) {
    const MWinPanelData& p = m_panel;
    MWinLayoutSettings* ls = GetLayoutSettings();
    const int first = std::max((int)p.display_pos, 0);
    const int last = std::min(p.per_page + (int)p.display_pos + 1, p.count);
    if (!out || !ls || i < first || i >= last) return 0;
    const float fraction = p.display_pos - first;
    *out = {m_actual_area.x + ls->F(LS_TEXT_MARGIN), (i - first - fraction) * p.row_h + m_actual_area.y,
            PanelGetRowTextRoom(), p.row_h};
    return 1;
}

// ---- input ----

char MWinButton::PanelHandleMouseButtonPressed(char, char down) {
    MWinPanelData& p = m_panel;
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    const Dimension& a = m_actual_area;
    const bool inside = px >= a.x && px < a.x + a.w && py >= a.y && py < a.y + a.h;
    if (!inside || p.per_page <= 0 || p.row_h <= 0) {
        m_dragging = 0;
        return 1;
    }
    const float ox = a.x - m_area.x, oy = a.y - m_area.y;
    if (p.sidebar_shown && px >= p.side_x + ox) {
        if (!down) {
            m_dragging = 0;
            return 1;
        }
        if (py >= p.thumb_y + oy && py <= p.thumb_bottom + oy) {
            m_dragging = 1;
            p.grab = (float)(py - PanelGetScreenYPos() - p.thumb_len / 2);
        } else {
            const float page = py < p.thumb_y + oy ? -(float)p.per_page : (float)p.per_page;
            p.display_pos = ClampDisplay(p.display_pos + page, p.count, p.per_page);
            PanelGetSidebarDimensions();
        }
        m_mwin->PlaySound(MWIN_SOUND_SELECTION);
        return 1;
    }
    if (down || m_dragging) {
        m_dragging = 0;
        return 1;
    }
    const int entry = (int)((py - a.y) / p.row_h + p.display_pos);
    if (entry >= 0 && entry < p.count) {
        m_mwin->PlaySound(MWIN_SOUND_SELECTION);
        PanelSetPos(entry, 1, SOURCE_CLICK);
    }
    return 1;
}

char MWinButton::PanelHandleMouseButtonDoubleClicked(char) {
    PanelGetSidebarDimensions();
    MWin* mwin = m_mwin;
    PanelSetPos(m_panel.position, 2, SOURCE_DOUBLE_CLICK);
    if (IsAlive()) mwin->PlaySound(MWIN_SOUND_SELECTION);
    return 1;
}

char MWinButton::PanelHandleDragging() {
    if (!m_panel.sidebar_shown) {
        m_dragging = 0;
        return 0;
    }
    float py = 0;
    m_mwin->GetViewportMousePos(nullptr, &py);
    m_panel.display_pos = (float)PanelGetYPosFromScreen(py);
    PanelGetSidebarDimensions();
    RedrawNeeded();
    return 1;
}

char MWinButton::PanelHandleMouseWheel(int delta) {
    m_panel.display_pos = ClampDisplay(m_panel.display_pos - delta, m_panel.count, m_panel.per_page);
    PanelGetSidebarDimensions();
    RedrawNeeded();
    return 1;
}

// One key step of the position; at a limit only the sound plays.
void MWinButton::PanelKeyStep(int target, char at_limit) {
    MWin* mwin = m_mwin;
    if (!at_limit) PanelSetPos(target, 1, SOURCE_PROGRAM);
    if (IsAlive()) mwin->PlaySound(MWIN_SOUND_SELECTION);
}

// Type-ahead: letters are matched against the entries' first letters without
// regard to case (the engine's letter keys are capitals).
char MWinButton::PanelTypeAhead(int key) {
    if (m_panel.multi) return 0;
    const auto starts = [this, key](int i) {
        const unsigned char c = (unsigned char)PanelGetSelStringForItem(i)[0];
        return c != 0 && (c == key || (key < 128 && c < 128 && std::toupper(c) == std::toupper(key)));
    };
    const int pos = m_panel.position;
    if (pos >= 0 && pos + 1 < m_panel.count && starts(pos) && starts(pos + 1)) {
        PanelKeyStep(pos + 1, 0);
        return 1;
    }
    for (int i = 0; i < m_panel.count; i++)
        if (starts(i)) {
            PanelSetPos(i, 1, SOURCE_PROGRAM);
            if (IsAlive()) PanelCenterToPosIfPossible();
            break;
        }
    return 0;
}

char MWinButton::PanelHandleKeyDown(int key) {
    const int pos = m_panel.position, per_page = m_panel.per_page, last = m_panel.count - 1;
    switch (key) {
        case ENG_KEY_UP: PanelKeyStep(pos - 1, pos < 1); return 1;
        case ENG_KEY_PAGE_UP: PanelKeyStep(pos - per_page, pos < 1); return 1;
        case ENG_KEY_DOWN: PanelKeyStep(pos + 1, pos >= last); return 1;
        case ENG_KEY_PAGE_DOWN: PanelKeyStep(pos + per_page, pos >= last); return 1;
        case ENG_KEY_RETURN: {
            MWin* mwin = m_mwin;
            PanelSetPos(pos, 2, SOURCE_PROGRAM);
            if (IsAlive()) mwin->PlaySound(MWIN_SOUND_SELECTION);
            return 1;
        }
        default: return PanelTypeAhead(key);
    }
}
