// The drop-down list kind of control. Closed it shows the selected item with
// a small up and down arrow; a click opens a column of rows of the control's
// height laid around the control so that the selected item's row lies on it,
// cut at the screen's top and bottom with scroll arrows where rows are cut
// off. While open the list keeps the focus and takes every input first.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"

namespace {

enum { LS_DROP_ARROW_W = 32, LS_DROP_ARROW_H = 33, LS_DROP_ARROW_INSET = 34 };
// The open list is laid out on a screen that ends at this y.
const float kScreenBottom = 480.0f;
const int kRestDelayMs = 500;
// Holding the highlight on an arrow row makes the list scroll faster. The waits between steps run
// 500, 430, 360 and so on down to 10, and then stay at kMinDelayMs.
const int kDelayStepMs = 70;
const int kMinDelayMs = 5;
const int kPageRows = 10;

// Keeps a closed list's one-step key and wheel moves from opening it again.
char closed_step_running = 0;

// What info.list_event tells the callback about an open list. In these reports list_pos is the
// selected item and not the highlighted one.
enum ListEvent { LIST_HIGHLIGHT_MOVED = 0, LIST_TAKEN = 1, LIST_LEFT = 2 };

}  // namespace

void MWinButton::ListReset() {
    std::memset(&m_list, 0, sizeof(m_list));
    // Here -1 stands for "not laid out", since 0 is a real item and a real screen position.
    m_list.first = m_list.end = m_list.highlighted = m_list.open_position = -1;
    m_list.body_y = m_list.body_h = m_list.top_cap_y = m_list.top_cap_h = -1;
    m_list.bottom_cap_y = m_list.bottom_cap_h = m_list.highlight_y = -1;
    m_list.up_row_y = m_list.up_row_h = m_list.down_row_y = m_list.down_row_h = -1;
    m_list.scroll_delay = kRestDelayMs;
    m_list.open_x = m_list.anchor_y = -1;
    m_ready = 0;
}

char MWinButton::ListIsOpen() const { return m_ready && m_type == MWIN_BUTTON_LIST && m_list.open; }

// ---- items ----

static char NotAList(MWinButton* b) {
    // Returns 1 and logs for another kind of control, so callers leave when it is true.
    if (b->GetType() == MWIN_BUTTON_LIST) return 0;
    DebugErrorAlt(__PRETTY_FUNCTION__, "button %s not a list", b->GetID());
    return 1;
}

void MWinButton::ListItemsGiven(const ENG_CHAR** strings, MWinItemTextCallback cb, const char* token, int count) {
    m_list.position = 0;
    // An open list is shut without a report, since its highlight belonged to the old items.
    m_list.open = 0;
    m_list.count = count;
    m_list.strings = strings;
    m_list.callback = cb;
    m_list.from_token = token != nullptr;
    // These flags serve the choice selector's arrows. A list keeps its own in up_arrow and
    // down_arrow.
    m_arrows[0] = m_arrows[1] = 0;
    SetTextLanguageToken(token);
    m_ready = 1;
    RedrawNeeded();
}

char MWinButton::ListSetStrings(int count, const ENG_CHAR** strings) {
    if (NotAList(this) || !ItemsOk(count, 1, strings, kCountFormat, kNullStrings)) return 0;
    ListItemsGiven(strings, nullptr, nullptr, count);
    return 1;
}

char MWinButton::ListSetStringsCallback(int count, MWinItemTextCallback cb, void* user) {
    if (NotAList(this)) return 0;
    if (user) item_text_user = user;
    // A list filled by a callback may be empty, unlike the other two forms, so the text is set
    // below only if there is an item.
    if (!ItemsOk(count, 0, (const void*)cb, kEntriesFormat, kNullCallback)) return 0;
    ListItemsGiven(nullptr, cb, nullptr, count);
    if (count > 0) DoSetText(0, cb(0, this, item_text_user));
    return 1;
}

char MWinButton::ListSetStringsLanguageToken(int count, const char* token) {
    if (NotAList(this) || !ItemsOk(count, 1, NonEmpty(token), kCountFormat, kNullToken)) return 0;
    ListItemsGiven(nullptr, nullptr, token, count);
    DoSetText(0, ListGetItemText(0));
    return 1;
}

const ENG_CHAR* MWinButton::ListGetItemText(int i) {
    return SourceItemText(i, m_list.count, m_list.callback, m_list.strings, m_list.from_token);
}

// ---- selection ----

char MWinButton::ListSetPos(int item, char report) {
    if (NotAList(this)) return 0;
    // Unlike a choice selector, a list has no "nothing selected", so -1 is refused.
    if (item < 0 || item >= m_list.count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "invalid pos : %d (id: %s, entries = %d)", item, m_id, m_list.count);
        return 0;
    }
    m_list.position = item;
    // A token list keeps its token: the texts are looked up from it.
    if (m_list.from_token)
        DoSetText(0, ListGetItemText(item));
    else
        SetText(ListGetItemText(item));
    WriteChoiceOrCheckVariable(item);
    RedrawNeeded();
    if (report && HasCallback()) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.list_event = (EngInt8)m_list.open;
        info.list_pos = item;
        CallCallback(&info);
    }
    return 1;
}

// Takes the first item whose text matches exactly, so later duplicates cannot be reached this way.
// An item without a text ends the search with 0.
char MWinButton::ListSetPosToString(const ENG_CHAR* text, char report) {
    if (NotAList(this) || !text) return 0;
    for (int i = 0; i < m_list.count; i++) {
        const ENG_CHAR* t = ListGetItemText(i);
        if (!t) return 0;
        if (std::strcmp(t, text) == 0) return ListSetPos(i, report);
    }
    return 0;
}

// The 0 given for another kind of control is also the first item's position, so it cannot serve as
// a test of the kind.
int MWinButton::ListGetPos() { return NotAList(this) ? 0 : m_list.position; }
int MWinButton::ListGetNumEntries() { return NotAList(this) ? 0 : m_list.count; }

const ENG_CHAR* MWinButton::ListGetString() {
    if (NotAList(this)) return nullptr;
    return ListGetItemText(m_list.position);
}

char MWinButton::ListRegisterCharVariable(char* v) {
    if (NotAList(this)) return 0;
    RegisterCharVariable(v);
    return v ? ListSetPos(*v, 0) : 1;
}

char MWinButton::ListRegisterIntVariable(int* v) {
    if (m_type != MWIN_BUTTON_LIST) return 0;
    RegisterIntVariable(v, 1);
    return v ? ListSetPos(*v, 0) : 1;
}

void MWinButton::ListUpdateFromRegisteredVariable(char report) {
    if (m_type != MWIN_BUTTON_LIST) return;
    // Read as signed whatever the platform's plain char is, so a byte of 255 becomes -1 and
    // ListSetPos refuses it.
    if (m_var.kind == MWIN_VAR_CHAR) ListSetPos((signed char)*m_var.c, report);
    if (m_var.kind == MWIN_VAR_UCHAR) ListSetPos(*m_var.uc, report);
    if (m_var.kind == MWIN_VAR_INT) ListSetPos(*m_var.i, report);
}

void MWinButton::ListRefresh() {
    if (m_type == MWIN_BUTTON_LIST && m_var.kind == MWIN_VAR_INT) ListSetPos(*m_var.i, 0);
}

// ---- opening and closing ----

void MWinButton::ListOpen() {
    // Set before the layout, which does nothing for a closed list.
    m_list.open = 1;
    m_list.open_x = m_actual_area.x;
    m_list.anchor_y = m_actual_area.y;
    m_list.first = m_list.end = -1;
    m_list.scroll_offset = 0;
    // open_position stays fixed while the list is open and ties the rows to the anchor;
    // highlighted is what moves.
    m_list.highlighted = m_list.open_position = m_list.position;
    m_list.scroll_delay = kRestDelayMs;
    m_list.scrolling = 0;
    m_list.open_time = eng_main_current_time;
    // Far in the past, so the first scroll step is held back only by the time since opening.
    m_list.last_step_time = -1e30;
    ListCalcOpenListVariables();
    // The layout closes a list that has no items.
    if (!m_list.open) return;
    // No row at or below the anchor: move it by one row and lay out again.
    if (m_list.first >= m_list.count || m_list.end <= 0) {
        m_list.anchor_y += m_list.first >= m_list.count ? m_area.h : -m_area.h;
        ListCalcOpenListVariables();
    }
    RedrawNeeded();
}

// Works out the whole layout afresh from the anchor, the row height, open_position and
// scroll_offset. It has to run again after a change to any of these or to the highlight.
char MWinButton::ListCalcOpenListVariables() {
    MWinListData& l = m_list;
    l.body_y = l.body_h = l.top_cap_y = l.top_cap_h = l.bottom_cap_y = l.bottom_cap_h = -1;
    l.up_row_y = l.up_row_h = l.down_row_y = l.down_row_h = -1;
    l.up_arrow = l.down_arrow = 0;
    if (!l.open) return 0;
    if (l.count <= 0) {
        ListClose(0, 1);
        return 0;
    }
    if (m_type != MWIN_BUTTON_LIST) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Open List ID %s is not a list", m_id);
        return 0;
    }
    const float h = m_area.h;
    if (h <= 0) return 0;
    // The item whose row lies on the anchor. With rows of 20, the anchor at 100, 50 items and item
    // 10 here, 5 rows fit above and 19 from the anchor down, so items 5 to 28 are laid out from y
    // 0 to 480.
    const int a = l.open_position + l.scroll_offset;
    const int rows_above = (int)(l.anchor_y / h);
    // The added 1 is the anchor row itself, which counts among the rows below.
    const int rows_down = (int)((kScreenBottom - l.anchor_y - h) / h) + 1;
    const int above = std::min(rows_above, a);
    const int below = std::min(rows_down, l.count - a);
    l.first = a - above;
    l.end = a + below;
    l.up_arrow = l.first > 0;
    l.down_arrow = l.end < l.count;
    if (l.first < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error 1");
    if (l.end > l.count) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error 2");
    l.body_y = l.anchor_y - above * h;
    l.body_h = (l.end - l.first) * h;
    // An anchor above the top of the screen gives a negative start, so the body is cut to what can
    // be seen.
    if (l.body_y < 0) {
        l.body_h += l.body_y;
        l.body_y = 0;
    }
    if (l.body_y + l.body_h > kScreenBottom) l.body_h = kScreenBottom - l.body_y;
    // A cap is drawn only where the list really ends. It is half a row high, centred on the body's
    // edge and held on the screen.
    if (!l.up_arrow) {
        l.top_cap_h = h / 2;
        l.top_cap_y = std::max(0.0f, l.body_y - l.top_cap_h / 2);
    }
    if (!l.down_arrow) {
        l.bottom_cap_h = h / 2;
        l.bottom_cap_y = std::min(kScreenBottom - l.bottom_cap_h, l.body_y + l.body_h - l.bottom_cap_h / 2);
    }
    l.highlight_y = -1;
    // Done before the arrow rows are taken off, so the highlight can also lie on an arrow row.
    if (l.highlighted >= l.first && l.highlighted < l.end)
        l.highlight_y = (l.highlighted - l.open_position - l.scroll_offset) * h + l.anchor_y;
    // The arrow takes the place of the first row. From here on first - 1 stands for the up arrow's
    // row, and end for the down arrow's. In the example above, first becomes 6 and end 28.
    if (l.up_arrow) {
        l.up_row_y = l.body_y;
        l.up_row_h = h;
        l.body_y += h;
        l.body_h -= h;
        l.first++;
    }
    if (l.down_arrow) {
        l.down_row_y = l.body_y + l.body_h - h;
        l.down_row_h = h;
        l.body_h -= h;
        l.end--;
    }
    return 1;
}

void MWinButton::ListClose(char take, char report) {
    if (!m_list.open) return;
    // Cleared before any report, so a callback sees a closed list and closing it again does
    // nothing.
    m_list.open = 0;
    RedrawNeeded();
    if (take) {
        // Set without a report, because the one sent below says LIST_TAKEN.
        ListSetPos(m_list.highlighted, 0);
        if (!IsAlive() || !report || !HasCallback()) return;
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.list_event = LIST_TAKEN;
        info.list_pos = m_list.position;
        CallCallback(&info);
        return;
    }
    // Leaving the list is reported only if the highlight had moved off the selected item, which
    // stays selected.
    if (!report || !HasCallback() || m_list.highlighted == m_list.position) return;
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    info.list_event = LIST_LEFT;
    info.list_pos = m_list.position;
    CallCallback(&info);
}

char MWinButton::ListHandleEscape() {
    if (!m_list.open) return 0;
    ListClose(0, 1);
    return 1;
}

char MWinButton::ListSelectNewOpenPos(int item) {
    // The outer max makes the result 0 even for an empty list.
    item = std::max(0, std::min(item, m_list.count - 1));
    // ListHandleMouseMove relies on this 0 to stay silent while the mouse moves within one row.
    if (item == m_list.highlighted) return 0;
    m_list.highlighted = item;
    ListCalcOpenListVariables();
    RedrawNeeded();
    if (HasCallback()) {
        MWinButtonCallbackInfo info;
        FillCallbackInfo(&info);
        info.list_event = LIST_HIGHLIGHT_MOVED;
        info.list_pos = m_list.position;
        CallCallback(&info);
    }
    return 1;
}

void MWinButton::ListTraverse(int steps) { ListMoveHighlight(steps); }

// Moves the highlight, kept within the shown rows and the two arrow rows.
void MWinButton::ListMoveHighlight(int steps) {
    // With first 6, end 28 and the highlight on 20, ten rows down stops at 28, the arrow row,
    // where ListTick takes over the scrolling. Where there is no arrow, ListSelectNewOpenPos cuts
    // the result to the items.
    const int target = std::max(m_list.first - 1, std::min(m_list.end, m_list.highlighted + steps));
    ListSelectNewOpenPos(target);
}

// ---- drawing ----

void MWinButton::ListRenderBackPart(MWinTextureState state, int slot, float x, float y, float w, float h) {
    MWinTextures* t = m_mwin->GetTextures();
    if (!t || w <= 0 || h <= 0) return;
    t->DrawTextureButton(t->GetStandardTexButNum(slot), state, x, y, w, h, m_colour_set ? &m_colour : nullptr);
}

void MWinButton::ListRenderBack(MWinTextureState state) {
    // An open list is drawn by ListRenderOnTopOfOtherButtons instead, so that it covers its
    // neighbours.
    if (m_list.open) return;
    RenderNormalBack(state);
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!ls) return;
    const float aw = ls->F(LS_DROP_ARROW_W), ah = ls->F(LS_DROP_ARROW_H);
    const Dimension& a = m_actual_area;
    const float x = a.x + a.w - aw - ls->F(LS_DROP_ARROW_INSET);
    const float y = a.y + a.h / 2 - ah / 2;
    // The two arrows share one arrow's height, the up arrow in the upper half.
    ListRenderBackPart(state, MWIN_STD_TEX_UP_ARROW, x, y, aw, ah / 2);
    ListRenderBackPart(state, MWIN_STD_TEX_DOWN_ARROW, x, y + ah / 2, aw, ah / 2);
}

float MWinButton::ListArrowRoom() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? ls->F(LS_DROP_ARROW_W) + ls->F(LS_DROP_ARROW_INSET) : 0.0f;
}

void MWinButton::ListRenderText() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (m_list.open || !ls) return;
    // A token list looks its text up at each drawing, while the other kinds use the text stored by
    // the last selection.
    const ENG_CHAR* text = m_list.from_token ? ListGetItemText(m_list.position) : m_texts[0];
    Dimension room = m_actual_area;
    room.w -= ListArrowRoom();
    m_mwin->RenderText(m_font_num, m_align, m_text_margin, &room, nullptr, text, m_parent ? m_parent->IsActive() : 0,
                       1, m_shrink_to_fit);
}

void MWinButton::ListRenderOnTopOfOtherButtons(MWinTextureState state) {
    const MWinListData& l = m_list;
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!l.open || !ls) return;
    // The body keeps its normal look under the mouse, so that only the highlighted row lights up.
    if (state == MWIN_TEXSTATE_ACTIVE) state = MWIN_TEXSTATE_NORMAL;
    const float x = l.open_x, w = m_area.w, h = m_area.h;
    if (l.body_y >= 0 && l.body_h > 0) ListRenderBackPart(state, MWIN_STD_TEX_LIST_OPEN_MAIN, x, l.body_y, w, l.body_h);
    if (l.top_cap_h > 0) ListRenderBackPart(state, MWIN_STD_TEX_LIST_OPEN_TOP, x, l.top_cap_y, w, l.top_cap_h);
    if (l.bottom_cap_h > 0)
        ListRenderBackPart(state, MWIN_STD_TEX_LIST_OPEN_BOT, x, l.bottom_cap_y, w, l.bottom_cap_h);
    if (l.up_arrow) ListRenderBackPart(state, MWIN_STD_TEX_LIST_OPEN_MAIN, x, l.up_row_y, w, l.up_row_h);
    if (l.down_arrow) ListRenderBackPart(state, MWIN_STD_TEX_LIST_OPEN_MAIN, x, l.down_row_y, w, l.down_row_h);
    // The range takes in both arrow rows, one beyond the item rows at each end.
    if (l.highlight_y >= 0 && l.highlighted >= l.first - 1 && l.highlighted <= l.end)
        ListRenderBackPart(state == MWIN_TEXSTATE_NORMAL ? MWIN_TEXSTATE_ACTIVE : state, MWIN_STD_TEX_LIST_OPEN_SEL, x,
                           l.highlight_y, w, h);
    const float aw = ls->F(LS_DROP_ARROW_W), ah = ls->F(LS_DROP_ARROW_H);
    if (l.up_arrow)
        ListRenderBackPart(state, MWIN_STD_TEX_UP_ARROW, x + w / 2 - aw / 2, l.up_row_y + l.up_row_h / 2 - ah / 2, aw,
                           ah);
    if (l.down_arrow)
        ListRenderBackPart(state, MWIN_STD_TEX_DOWN_ARROW, x + w / 2 - aw / 2, l.down_row_y + l.down_row_h / 2 - ah / 2,
                           aw, ah);
    UpdateTextFontColourAndScale();
    Dimension row;
    for (int i = l.first; i < l.end; i++)
        if (ListGetOpenRowArea(i, &row))
            m_mwin->RenderText(m_font_num, m_align, ls->F(MWIN_LS_TEXT_MARGIN), &row, nullptr, ListGetItemText(i),
                               m_parent ? m_parent->IsActive() : 0, 1, m_shrink_to_fit);
}

char MWinButton::ListGetOpenRowArea(int i, Dimension* out) {
    const MWinListData& l = m_list;
    // The arrow rows lie outside first to end, so they get no area and no text.
    if (!out || !l.open || i < l.first || i >= l.end) return 0;
    const float h = m_area.h;
    *out = {l.open_x, l.anchor_y + (i - l.open_position - l.scroll_offset) * h, m_area.w, h};
    return 1;
}

// ---- input ----

char MWinButton::ListHandleMouseButtonPressed(char button, char down) {
    // Other buttons and releases are used up without effect.
    if (button != 0 || !down) return 1;
    if (!m_list.open) {
        ListOpen();
        return 1;
    }
    ListCalcOpenListVariables();
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    const MWinListData& l = m_list;
    // The body leaves out the arrow rows, so a click on one closes the list without taking an
    // item.
    const bool inside =
        px >= l.open_x && px <= l.open_x + m_area.w && py >= l.body_y && py <= l.body_y + l.body_h;
    ListClose(inside ? 1 : 0, 1);
    return 1;
}

char MWinButton::ListHandleMouseMove() {
    if (!m_list.open) return 0;
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    const float h = m_area.h;
    // Leaving the list sideways closes it and keeps the old selection.
    if (px < m_list.open_x || px >= m_list.open_x + m_area.w) {
        ListClose(0, 1);
        return 1;
    }
    if (h <= 0) return 1;
    // Rounds down, so that rows above the anchor are negative: with the anchor at 100 and rows of
    // 20, y 95 gives -1. A plain cast would turn that into 0.
    const int row = (int)std::floor((py - m_list.anchor_y - h / 2) / h + 0.5f);
    // Kept because the report in ListSelectNewOpenPos may delete this control.
    MWin* mwin = m_mwin;
    if (ListSelectNewOpenPos(row + m_list.open_position + m_list.scroll_offset) && IsAlive()) {
        ListCalcOpenListVariables();
        mwin->PlaySound(MWIN_SOUND_SELECTION);
    }
    return 1;
}

// A key or wheel step on a closed list: open it, move the highlight, close
// taking it.
char MWinButton::ListStepClosed(int steps) {
    // The flag is shared by all lists. A callback that steps a closed list during this step gets 0
    // and nothing opens.
    if (closed_step_running) return 0;
    closed_step_running = 1;
    ListOpen();
    if (m_list.open) ListMoveHighlight(steps);
    // The highlight's report may have deleted the control. The flag is no member, so it is cleared
    // in either case.
    if (IsAlive()) ListClose(1, 1);
    closed_step_running = 0;
    return 1;
}

// Rows a key moves the highlight, 0 for other keys.
static int ListKeySteps(int key) {
    switch (key) {
        case ENG_KEY_UP: return -1;
        case ENG_KEY_DOWN: return 1;
        case ENG_KEY_PAGE_UP: return -kPageRows;
        case ENG_KEY_PAGE_DOWN: return kPageRows;
        default: return 0;
    }
}

char MWinButton::ListHandleMouseWheel(int delta) {
    if (m_list.open) {
        // A positive delta moves towards the first item.
        ListMoveHighlight(-delta);
        return 1;
    }
    // At either end a closed list stays as it is, but the wheel move still counts as used.
    if ((delta < 0 && m_list.position >= m_list.count - 1) || (delta > 0 && m_list.position <= 0) || delta == 0)
        return 1;
    ListStepClosed(-delta);
    return 1;
}

char MWinButton::ListHandleKeyDown(int key) {
    const int steps = ListKeySteps(key);
    if (!m_list.open) {
        if (key == ENG_KEY_RETURN) {
            ListOpen();
            return 1;
        }
        // Keys that move the highlight change the selection of a closed list at once; other keys
        // are left for others to handle.
        return steps ? ListStepClosed(steps) : 0;
    }
    if (steps) {
        ListMoveHighlight(steps);
        return 1;
    }
    if (key == ENG_KEY_RETURN || key == ENG_KEY_ESCAPE) {
        // Return takes the highlighted item, Escape leaves the old one.
        ListClose(key == ENG_KEY_RETURN, 1);
        return 1;
    }
    return 0;
}

char MWinButton::ListTick() {
    MWinListData& l = m_list;
    if (!l.open) return 0;
    // Asks for another tick, so that scrolling goes on while no input arrives.
    if (eng_main_program && eng_main_device) eng_main_program->EventDrivenLoopDoTimerActionOnNextTick();
    int direction = 0;
    // Scrolling runs only while the highlight rests on an arrow row. Moving off it brings back the
    // slow starting pace.
    if (l.up_arrow && l.highlighted == l.first - 1) direction = -1;
    if (l.down_arrow && l.highlighted == l.end) direction = 1;
    if (direction == 0) {
        l.scroll_delay = kRestDelayMs;
        l.scrolling = 0;
        return 0;
    }
    const double now = eng_main_current_time;
    // For the first second after opening nothing scrolls, even if the highlight starts on an arrow
    // row.
    if (now - l.last_step_time < l.scroll_delay / 1000.0 || now - l.open_time < 1.0) return 0;
    // The first step waits the resting delay again; each later one shortens
    // the wait before the next.
    if (l.scrolling) l.scroll_delay = std::max(kMinDelayMs, l.scroll_delay - kDelayStepMs);
    l.scrolling = 1;
    l.last_step_time = now;
    // Both move by the same amount, so the highlight stays at its place on the arrow row while the
    // items pass under it. At the last hidden item the arrow disappears and the scrolling ends.
    // The callback is not told of these steps.
    l.scroll_offset += direction;
    l.highlighted += direction;
    m_mwin->PlaySound(MWIN_SOUND_SELECTION);
    ListCalcOpenListVariables();
    RedrawNeeded();
    return 1;
}
