/*
 * Builds a window, keeps its controls in a doubly linked list, lays out its title bar, hide button
 * and scrollbars, and draws the result. The constructor cleans up the creation record, looks up
 * skins and fonts, then sets the position. SetPos leads through UpdateTitleBar to
 * UpdateExtraSizeInfo and UpdateExtraPos, which derive the title area, scroll tracks and scroll
 * offset from m_area and have the controls recompute their own areas. The hide button lives
 * outside the list and is handled separately. Teardown undoes it all, and the destructor runs it
 * too.
 */
#include "Engine/MWin/MWinWindow.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngFont.h"

namespace {

// Id given to the hide button; GetButtonFromID checks that button before the list, so an ordinary
// control with this id would be shadowed by it.
const char kHideButtonID[] = "STD_HIDE";

void DefaultCreateInfo(MWinWindowCreateInfo* info) {
    std::memset(info, 0, sizeof(*info));
    info->x = info->y = 10;
    info->w = info->h = 50;
    std::strcpy(info->title_skin_id, MWIN_TEXBUT_DEFAULT);
    std::strcpy(info->back_skin_id, MWIN_TEXBUT_DEFAULT);
    std::strcpy(info->title_font_id, MWIN_FONT_DEFAULT);
}

// A ratio of 1 means the thumb fills its track, that is, there is nothing to scroll; the position
// goes back to 0.
void ResetScrollbar(MWinWindowScrollbar* s) {
    std::memset(s, 0, sizeof(*s));
    s->thumb_ratio[0] = s->thumb_ratio[1] = 1.0f;
}

}  // namespace

MWinWindow::MWinWindow(MWin* mwin, const char* id, MWinCollection* collection, MWinWindowCreateInfo* info)
    : key_down_data(nullptr), m_mwin(mwin), m_type(0), m_alive(0), m_hide_button(nullptr), m_active(0),
      m_shown(0), m_dragging(0), m_drag_start{0, 0, 0, 0}, m_scroll_offset{0, 0}, m_hide_cb(nullptr),
      m_hide_user(nullptr), m_controller(nullptr), m_uses_controller(0), m_collection(collection),
      m_first(nullptr), m_last(nullptr), m_prev(nullptr), m_next(nullptr), m_area{0, 0, 0, 0},
      m_title_area{0, 0, 0, 0}, m_client_area{0, 0, 0, 0}, m_escape_button(nullptr), m_default_button(nullptr),
      m_title_font(MWIN_FONT_NUM_DEFAULT), m_title_skin(-1), m_hide_skin(-1), m_back_skin(-1),
      m_was_active_before_popup(0), m_title_colour{0, 0, 0, 1}, m_title_scale{1, 1}, m_title_align(MWIN_ALIGN_LEFT),
      m_colour_set(0), m_colour{1, 1, 1, 1}, m_extra_size{0, 0}, m_has_extra_size(0), m_crop_with_margins(1),
      m_key_down_cb(nullptr) {
    // The later steps go through mwin for the screen size, fonts and skins, so it must exist
    // before anything else is set up.
    DebugAssertAlt(mwin != nullptr, __PRETTY_FUNCTION__, "No mw");
    ResetScrollbar(&m_scrollbars[0]);
    ResetScrollbar(&m_scrollbars[1]);
    m_id[0] = 0;
    MWinCopyID(m_id, id);
    if (!DebugCheckOk(info != nullptr, __PRETTY_FUNCTION__, "No info passed in")) {
        DefaultCreateInfo(&m_info);
    } else {
        m_type = info->type;
        // The corrections are written into the caller's record as well as the window's copy. Sizes
        // are fixed before centring because the centre depends on them: on a 640 wide screen, a
        // width of -1 becomes 100 and a centred x becomes 320 - 50 = 270.
        if (info->w < 0) info->w = 100;
        if (info->h < 0) info->h = 100;
        // Starting values in case the call leaves them unchanged.
        float vw = 640, vh = 480;
        mwin->GetVirtualScreenSize(&vw, &vh);
        if (info->x == MWIN_CENTRE) info->x = vw * 0.5f - info->w * 0.5f;
        if (info->y == MWIN_CENTRE) info->y = vh * 0.5f - info->h * 0.5f;
        m_info = *info;
        // Forces an end to the title, since the caller's array may have been filled to its last
        // character.
        m_info.title[sizeof(m_info.title) - 1] = 0;
    }
    // The hide button is placed inside the title bar, so without a bar it is switched off here,
    // before SetPos below would create it.
    if (m_info.hide_button && !m_info.title_bar) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Hide button but no title bar");
        m_info.hide_button = 0;
    }
    // Turns the ids in the record into the numbers used for drawing. The hide button's skin is
    // left to UpdateHideButton, which looks it up when it creates the button.
    SetTitleTexButToTexBut(m_info.title_skin_id);
    SetBackTexButToTexBut(m_info.back_skin_id);
    // Passes 0 for store because the id already sits in m_info; there is nothing to copy back.
    SetTitleFontFromFontID(m_info.title_font_id, 0);
    m_shown = 1;
    // Must come after m_info is filled, as the layout reads title_bar and hide_button from it.
    // This call also creates the hide button.
    SetPos(m_info.x, m_info.y, m_info.w, m_info.h);
    m_active = 0;
    m_alive = 1;
}

MWinWindow::~MWinWindow() { Teardown(); }

// Everything of a removal but freeing the memory.
void MWinWindow::Teardown() {
    // Lets a second call return at once, as when the destructor runs after an earlier Teardown has
    // emptied the window.
    if (m_alive == 0 && !m_first && !m_hide_button) return;
    MWin* mwin = m_mwin;
    MWin::CallGuard guard(mwin);
    m_alive = 0;
    // Goes before the removals because it walks the control list and the hide button, which are
    // gone afterwards.
    DestroyGraphicsObjects();
    RemoveAllButtons();
    DeleteHideButton();
    m_collection = nullptr;
    m_id[0] = 0;
    m_escape_button = m_default_button = nullptr;
    m_hide_cb = nullptr;
    m_key_down_cb = nullptr;
    m_controller = nullptr;
    m_uses_controller = 0;
    m_active = 0;
}

// Clears the member before disposing, so code that looks at the window during the disposal finds
// no hide button instead of one on its way out.
void MWinWindow::DeleteHideButton() {
    if (!m_hide_button) return;
    MWinButton* b = m_hide_button;
    m_hide_button = nullptr;
    m_mwin->Dispose(b);
}

// ---- controls ----

MWinButton* MWinWindow::NewButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text,
                                  float x, float y, float w, float h) {
    // The result is not used here: a duplicate id is reported, and the control is still added.
    PreAddButton(id, type, nullptr);
    MWinButton* b = new (std::nothrow) MWinButton(m_mwin, id, this, type, skin, text, x, y, w, h);
    if (!b) {
        // The nothrow form of new returns null when memory runs out, so the failure is reported
        // and handed to the caller as null.
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return nullptr;
    }
    CompleteAddButton(b);
    return b;
}

// A control of a subclass kind made in this window.
template <class T>
static T* AddSubclassButton(MWinWindow* win, MWin* mwin, MWinButtonType type, const char* id, const char* skin,
                            const ENG_CHAR* text, float x, float y, float w, float h) {
    win->PreAddButton(id, type, nullptr);
    T* b = new (std::nothrow) T(mwin, id, win, skin, text, x, y, w, h);
    if (!b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return nullptr;
    }
    win->CompleteAddButton(b);
    return b;
}

MWinHorzScrollbar* MWinWindow::AddHorzScrollbar(const char* id, const char* skin, const ENG_CHAR* text, float x,
                                                float y, float w, float h) {
    return AddSubclassButton<MWinHorzScrollbar>(this, m_mwin, MWIN_BUTTON_HORZ_SCROLLBAR, id, skin, text, x, y, w, h);
}

MWinVertScrollbar* MWinWindow::AddVertScrollbar(const char* id, const char* skin, const ENG_CHAR* text, float x,
                                                float y, float w, float h) {
    return AddSubclassButton<MWinVertScrollbar>(this, m_mwin, MWIN_BUTTON_VERT_SCROLLBAR, id, skin, text, x, y, w, h);
}

MWinButton* MWinWindow::AddButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text,
                                  float x, float y, float w, float h) {
    // These kinds have classes of their own, and this path makes a plain MWinButton.
    // AddHorzScrollbar and AddVertScrollbar are the ways in for the two scrollbars.
    if (type == MWIN_BUTTON_HORZ_SCROLLBAR || type == MWIN_BUTTON_VERT_SCROLLBAR || type == MWIN_BUTTON_GRAPH ||
        type == MWIN_BUTTON_TAB_PANEL)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Use individual class buttons instead");
    return NewButton(id, type, skin, text, x, y, w, h);
}

MWinButton* MWinWindow::AddButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text,
                                  float x, float y, float w, float h, void (*cb)()) {
    MWinButton* b = AddButton(id, type, skin, text, x, y, w, h);
    if (b) b->SetPlainCallback(cb);
    return b;
}

MWinButton* MWinWindow::AddButton(const char* id, MWinButtonType type, const char* skin, const ENG_CHAR* text,
                                  float x, float y, float w, float h, MWinButtonCallback1 cb, int v1, int v2) {
    MWinButton* b = AddButton(id, type, skin, text, x, y, w, h);
    if (b) b->SetCallback(cb, v1, v2, 1);
    return b;
}

// A clash needs both the same id and the same type, so a push button and a label may share an id.
// Empty ids do not match one another, so several controls may go without one.
char MWinWindow::PreAddButton(const char* id, MWinButtonType type, float*) {
    for (MWinButton* b = m_first; b; b = b->GetNext())
        if (MWinAreIDsTheSame(b->GetID(), id) && b->GetType() == type) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Id %s already exists.", id);
            return 0;
        }
    return 1;
}

// Appends at the tail. List order matters: Render walks from m_first, so a later control is drawn
// over an earlier one, while the searches by id and for the active control start at m_last and
// meet the newest first.
void MWinWindow::CompleteAddButton(MWinButton* b) {
    if (!b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No button (no memory)");
        return;
    }
    b->SetPrev(m_last);
    b->SetNext(nullptr);
    if (m_last)
        m_last->SetNext(b);
    else
        m_first = b;
    m_last = b;
}

// Compares pointers without reading b, so the answer depends on the list alone. The hide button is
// not in the list and gives 0.
char MWinWindow::IsInList(MWinButton* b) {
    for (MWinButton* c = m_first; c; c = c->GetNext())
        if (c == b) return 1;
    return 0;
}

char MWinWindow::RemoveButton(MWinButton* b) {
    if (!b || !m_first) return 0;
    if (!IsInList(b)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Button <%s> not in window <%s>", b->GetID(), m_id);
        return 0;
    }
    MWinButton* prev = b->GetPrev();
    MWinButton* next = b->GetNext();
    // Both neighbours are expected to point back at b. A mismatch is remembered, and the unlinking
    // still goes ahead.
    bool links_ok = true;
    if (prev && prev->GetNext() != b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error A");
        links_ok = false;
    }
    if (next && next->GetPrev() != b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error B");
        links_ok = false;
    }
    if (prev) prev->SetNext(next);
    if (next) next->SetPrev(prev);
    if (m_first == b) m_first = next;
    // Finds the tail by walking from the head instead of trusting b's own links, so m_last matches
    // the list even after a mismatch. In an emptied list both ends become null.
    m_last = m_first;
    while (m_last && m_last->GetNext()) m_last = m_last->GetNext();
    // The window holds plain pointers to these two controls, so they must be dropped before b is
    // disposed of.
    if (m_escape_button == b) m_escape_button = nullptr;
    if (m_default_button == b) m_default_button = nullptr;
    b->SetPrev(nullptr);
    b->SetNext(nullptr);
    // Disposes of b only when the neighbours agreed about it; with damaged links it is taken out
    // but left undisposed, since something may still point to it.
    if (links_ok) m_mwin->Dispose(b);
    return 1;
}

// Removes from the tail back to b, which itself stays: in a list A, B, C, D with b = B, first D
// goes and then C.
char MWinWindow::RemoveAllButtonsAfterButton(MWinButton* b) {
    if (!b || !m_first) return 0;
    // The loop below stops on reaching b, so b must be in this list; otherwise the whole list
    // would be emptied.
    if (!IsInList(b)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Button <%s> not in window <%s>", b->GetID(), m_id);
        return 0;
    }
    MWin::CallGuard guard(m_mwin);
    while (m_last && m_last != b) RemoveButton(m_last);
    return 1;
}

void MWinWindow::RemoveAllButtons() {
    MWin::CallGuard guard(m_mwin);
    while (m_last) {
        MWinButton* b = m_last;
        // Takes the control off the tail before disposing of it, so the list is whole and no
        // longer contains it while Dispose runs. Working backwards needs no search for the new
        // tail.
        m_last = b->GetPrev();
        if (m_last) m_last->SetNext(nullptr);
        if (m_first == b) m_first = nullptr;
        m_mwin->Dispose(b);
    }
    m_first = nullptr;
    m_escape_button = m_default_button = nullptr;
}

// Counts by walking the list; the hide button is not included.
int MWinWindow::GetNumButtons() {
    int n = 0;
    for (MWinButton* b = m_first; b; b = b->GetNext()) n++;
    return n;
}

// Counts from 0 at the oldest control. An n that is negative or not below the count matches
// nothing and ends in the error with null.
MWinButton* MWinWindow::GetNthButton(int n) {
    if (!m_first) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No buttons.");
        return nullptr;
    }
    int i = 0;
    for (MWinButton* b = m_first; b; b = b->GetNext(), i++)
        if (i == n) return b;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Button %d not found.", n);
    return nullptr;
}

// With log at 0 a missing id gives null quietly, which suits callers that are just testing whether
// a control exists. If an id occurs twice, the control added last is returned.
MWinButton* MWinWindow::GetButtonFromID(const char* id, char log) {
    if (MWinIsIDEmpty(id)) {
        if (log) DebugErrorAlt(__PRETTY_FUNCTION__, "No Button ID");
        return nullptr;
    }
    if (m_hide_button && MWinAreIDsTheSame(m_hide_button->GetID(), id)) return m_hide_button;
    for (MWinButton* b = m_last; b; b = b->GetPrev())
        if (MWinAreIDsTheSame(b->GetID(), id)) return b;
    if (log) DebugErrorAlt(__PRETTY_FUNCTION__, "ID <%s> not found", id);
    return nullptr;
}

// A hidden window reports no active control, whatever the controls' own flags say.
MWinButton* MWinWindow::GetActiveButton() {
    if (!m_shown) return nullptr;
    for (MWinButton* b = m_last; b; b = b->GetPrev())
        if (b->IsActive()) return b;
    return nullptr;
}

char MWinWindow::SetButtonCallback(const char* id, MWinButtonCallback1 cb, int v1, int v2) {
    MWinButton* b = GetButtonFromID(id, 1);
    return b ? b->SetCallback(cb, v1, v2, 1) : 0;
}

// Also registers this window with its collection as the one holding the escape button, so a window
// without a collection only remembers the control.
void MWinWindow::SetEscapeButton(MWinButton* b) {
    m_escape_button = b;
    if (m_collection) m_collection->SetEscapeWindow(this);
}

// The flag is set even for a null controller; GetController then returns null either way, and
// asserts if the caller asked for that.
void MWinWindow::SetController(MWinCollectionController* controller) {
    m_controller = controller;
    m_uses_controller = 1;
}

MWinCollectionController* MWinWindow::GetController(char assert_set) {
    MWinCollectionController* c = m_uses_controller ? m_controller : nullptr;
    if (assert_set) DebugAssertAlt(c != nullptr, __PRETTY_FUNCTION__, "No controller");
    return c;
}

// Queues the callback by collection, window and control id, not by pointer. The window must
// therefore be in a collection, and the control must be this window's own.
char MWinWindow::SendButtonCallCallbackMessage(MWinButton* b) {
    if (!b || b->GetParent() != this || !m_collection) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid button");
        return 0;
    }
    return m_mwin->AddMessageToQueue(m_collection->GetID(), m_id, b->GetID(), MWIN_MSG_CALL_CALLBACK);
}

// ---- area ----

MWinLayoutSettings* MWinWindow::GetScreenLayout() {
    if (!m_mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwin");
        return nullptr;
    }
    // A window's collection decides its layout; outside a collection the toolkit's current layout
    // is used.
    if (!m_collection) return m_mwin->GetLayoutSettings(m_mwin->GetScreenLayout());
    return m_mwin->GetLayoutSettings(m_collection->GetScreenLayout());
}

void MWinWindow::GetVirtualSize(float* w, float* h, char) {
    if (!m_mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwin");
        if (w) *w = 640;
        if (h) *h = 480;
        return;
    }
    m_mwin->GetVirtualScreenSize(w, h);
}

// Without layout settings the window keeps its old area.
void MWinWindow::SetPos(float x, float y, float w, float h) {
    MWinLayoutSettings* ls = GetScreenLayout();
    if (!ls) return;
    // The title bar lies above y, so y is held to at least the bar's height to keep the bar on the
    // screen: with a height of 20, a y of 5 becomes 20. The two-argument form below does not apply
    // this limit.
    if (m_info.title_bar) y = std::max(y, ls->F(MWIN_LS_TITLE_BAR_HEIGHT));
    // At least 1 in each direction, so later divisions by the size plus the extra size cannot meet
    // zero.
    m_area.w = std::max(w, 1.0f);
    m_area.h = std::max(h, 1.0f);
    SetPos(x, y);
    // Runs once the new origin and size are in place, so the controls position themselves against
    // the finished window.
    for (MWinButton* b = m_first; b; b = b->GetNext()) b->SetPos();
}

// Moves the window without changing its size. UpdateTitleBar rebuilds the scrollbars from the new
// origin, which also puts the scroll position back to 0; the controls then refresh their actual
// areas.
void MWinWindow::SetPos(float x, float y) {
    m_area.x = x;
    m_area.y = y;
    UpdateTitleBar();
    for (MWinButton* b = m_first; b; b = b->GetNext()) b->UpdateActualArea();
}

void MWinWindow::GetPos(float* x, float* y, float* w, float* h) {
    if (x) *x = m_area.x;
    if (y) *y = m_area.y;
    if (w) *w = m_area.w;
    if (h) *h = m_area.h;
}

char MWinWindow::GetArea(Dimension* out) {
    if (!out) return 0;
    *out = m_area;
    return 1;
}

// Moves the controls as one group, keeping their spacing. The shown ones alone define the box: in
// a window 200 wide, controls spanning 10 to 90 have their middle at 50, so dx is 100 - 50 = 50
// and they end up at 60 to 140.
void MWinWindow::CenterAllShownButtons(char horizontally, char vertically, char hidden_too) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (MWinButton* b = m_first; b; b = b->GetNext()) {
        if (!b->IsShown()) continue;
        const Dimension* a = b->GetArea();
        // The first shown control starts the box, so that the point 0, 0 is not counted in it.
        if (!any) {
            x0 = a->x, y0 = a->y, x1 = a->x + a->w, y1 = a->y + a->h;
            any = true;
        }
        x0 = std::min(x0, a->x), y0 = std::min(y0, a->y);
        x1 = std::max(x1, a->x + a->w), y1 = std::max(y1, a->y + a->h);
    }
    if (!any) return;
    const float dx = horizontally ? m_area.w * 0.5f - (x0 + x1) * 0.5f : 0.0f;
    const float dy = vertically ? m_area.h * 0.5f - (y0 + y1) * 0.5f : 0.0f;
    for (MWinButton* b = m_first; b; b = b->GetNext()) {
        // Hidden controls do not affect the measurement, but with hidden_too they shift along and
        // keep their place relative to the shown ones.
        if (!b->IsShown() && !hidden_too) continue;
        b->GetArea()->x += dx;
        b->GetArea()->y += dy;
        b->UpdateActualArea();
    }
}

void MWinWindow::UseWindowMarginsForCroppingButtons(char on) {
    m_crop_with_margins = on;
    // The setting affects how controls are cropped, so their actual areas are worked out again at
    // once.
    for (MWinButton* b = m_first; b; b = b->GetNext()) b->UpdateActualArea();
}

// ---- title and hide button ----

void MWinWindow::SetTitle(const char* title) { EngSafeStrcpy(m_info.title, title ? title : "", sizeof(m_info.title)); }

void MWinWindow::SetTitleTextColour(float r, float g, float b, float a) { m_title_colour = {r, g, b, a}; }

void MWinWindow::SetTitleTextColour(const ColourRGBA* c) {
    if (c) m_title_colour = *c;
}

void MWinWindow::SetTitleTextScale(float x, float y) { m_title_scale = {x, y}; }

// The two reserved ids map to fixed numbers; other ids are looked up among the registered fonts.
// Only the number is needed for drawing, and store decides whether the id is kept as well.
char MWinWindow::SetTitleFontFromFontID(const char* id, char store) {
    if (MWinAreIDsTheSame(id, MWIN_FONT_DEFAULT))
        m_title_font = MWIN_FONT_NUM_DEFAULT;
    else if (MWinAreIDsTheSame(id, MWIN_FONT_NONE))
        m_title_font = MWIN_FONT_NUM_NONE;
    else
        m_title_font = m_mwin->GetFonts()->GetFontNumFromID(id);
    if (store) EngSafeStrcpy(m_info.title_font_id, id ? id : "", MWIN_ID_SIZE);
    return 1;
}

// Resolves a skin id the way every window skin setter does: the standard
// element of a slot, none, or a registered element.
char MWinWindow::SelectSkin(const char* id, char* store, int* num, int std_slot) {
    MWinTextures* t = m_mwin ? m_mwin->GetTextures() : nullptr;
    // The standard id succeeds even without textures, leaving the number at -1.
    if (MWinAreIDsTheSame(id, MWIN_TEXBUT_DEFAULT)) {
        std::strcpy(store, MWIN_TEXBUT_DEFAULT);
        *num = t ? t->GetStandardTexButNum(std_slot) : -1;
        return 1;
    }
    if (MWinIsIDEmpty(id) || MWinAreIDsTheSame(id, MWIN_TEXBUT_NONE)) {
        std::strcpy(store, MWIN_TEXBUT_NONE);
        *num = -1;
        return 1;
    }
    // An unknown id or missing textures returns 0 before store or num is touched, so the previous
    // skin stays in use.
    if (!t) return 0;
    const int n = t->GetTexButNumFromID(id);
    if (n < 0) return 0;
    EngSafeStrcpy(store, id, MWIN_ID_SIZE);
    *num = n;
    return 1;
}

char MWinWindow::SetTitleTexButToTexBut(const char* id) {
    return SelectSkin(id, m_info.title_skin_id, &m_title_skin, MWIN_STD_TEX_WIN_TITLE);
}
void MWinWindow::SetTitleTexButToDefault() { SetTitleTexButToTexBut(MWIN_TEXBUT_DEFAULT); }
void MWinWindow::SetTitleTexButToNone() { SetTitleTexButToTexBut(MWIN_TEXBUT_NONE); }

char MWinWindow::SetHideTexButToTexBut(const char* id) {
    if (!SelectSkin(id, m_info.hide_skin_id, &m_hide_skin, MWIN_STD_TEX_BUTTON_HIDE)) return 0;
    // The button receives the id of the element that was found, not the id passed in, so the
    // standard id here means the hide button's slot. Without a button yet, only the stored id and
    // number change.
    if (m_hide_button) {
        if (m_hide_skin >= 0)
            m_hide_button->SetBackTexButToTexBut(m_mwin->GetTextures()->GetIDFromTexButNum(m_hide_skin, 1));
        else
            m_hide_button->SetBackTexButToNone();
    }
    return 1;
}
void MWinWindow::SetHideTexButToDefault() { SetHideTexButToTexBut(MWIN_TEXBUT_DEFAULT); }
void MWinWindow::SetHideTexButToNone() { SetHideTexButToTexBut(MWIN_TEXBUT_NONE); }

void MWinWindow::SetHideButtonPlainCallback(void (*cb)(void*), void* user) {
    m_hide_cb = cb;
    m_hide_user = user;
}

void MWinWindow::UpdateTitleBar() {
    MWinLayoutSettings* ls = GetScreenLayout();
    if (m_info.title_bar && ls) {
        const float H = ls->F(MWIN_LS_TITLE_BAR_HEIGHT);
        // Relative to the window's corner, so the bar sits above it: for a window at y = 100 and a
        // height of 20, Render draws the bar from 80 to 100.
        m_title_area = {0, -H, m_area.w, H};
        UpdateHideButton(0);
    } else {
        m_title_area = {0, 0, 0, 0};
    }
    m_client_area = {0, 0, m_area.w, m_area.h};
    // Comes last because the tracks are computed from the current m_area.
    UpdateExtraSizeInfo();
}

// Creates the hide button if needed and brings its position and look up to date; recreate first
// discards the old one. Being safe to repeat, it is called after layout, scrolling and title
// changes alike.
void MWinWindow::UpdateHideButton(char recreate) {
    if (!m_info.hide_button) {
        DeleteHideButton();
        return;
    }
    MWinLayoutSettings* ls = GetScreenLayout();
    if (!ls) return;
    const float w = ls->F(MWIN_LS_HIDE_WIDTH), h = ls->F(MWIN_LS_HIDE_HEIGHT);
    const float inset = ls->F(MWIN_LS_HIDE_INSET_X);
    const float x = ls->I(MWIN_LS_HIDE_AT_RIGHT) == 1 ? m_area.w - inset - w : inset;
    // Centres the button in the bar, which spans -H to 0. With a bar of 20, a button of 16 and no
    // offset, y is -10 - 8 = -18, so the button covers -18 to -2.
    const float y = -0.5f * ls->F(MWIN_LS_TITLE_BAR_HEIGHT) - 0.5f * h + ls->F(MWIN_LS_HIDE_OFFSET_Y);
    if (recreate) DeleteHideButton();
    if (!m_hide_button) {
        // No button exists at this point, so this just fills in the stored id and the skin number.
        if (!m_info.hide_skin_id[0]) SetHideTexButToDefault();
        m_hide_button = new (std::nothrow)
            MWinButton(m_mwin, kHideButtonID, this, MWIN_BUTTON_NONE, m_info.hide_skin_id, nullptr, x, y, w, h);
        if (!m_hide_button) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create hide button");
            return;
        }
        // Repeated now that the button exists: this gives it the resolved skin, and sets
        // m_hide_skin for an id that came straight from the creation record.
        SetHideTexButToTexBut(m_info.hide_skin_id);
    }
    // m_scroll_offset.y is minus the scroll position, so at position 30 the button is placed 30
    // further down in the window's own coordinates, making up for the scrolling.
    m_hide_button->SetPos(x, y - m_scroll_offset.y, w, h);
    m_hide_button->SetFont(m_info.title_font_id);
    m_hide_button->SetTextColour(&m_title_colour);
    // Text on the button is drawn at four fifths of the title's scale.
    m_hide_button->SetTextScale(0.8f * m_title_scale.x, 0.8f * m_title_scale.y);
    m_hide_button->SetText(m_info.hide_text[0] ? m_info.hide_text : nullptr);
}

// The title's font takes the title's scale and colour; the standard font as
// well as user fonts, so that a title never inherits the last control's look.
void MWinWindow::UpdateTitleFontColourAndScale() {
    EngFont* font = m_mwin->GetFont(m_title_font);
    if (font) {
        MWinLayoutSettings* ls = GetScreenLayout();
        float sx = m_title_scale.x, sy = m_title_scale.y;
        // The layout's scale counts only if both parts are above 0; it multiplies the title's own,
        // so 1.2 with a layout scale of 1.5 gives 1.8.
        if (ls && ls->F(MWIN_LS_TEXT_SCALE_X) > 0 && ls->F(MWIN_LS_TEXT_SCALE_Y) > 0) {
            sx *= ls->F(MWIN_LS_TEXT_SCALE_X);
            sy *= ls->F(MWIN_LS_TEXT_SCALE_Y);
        }
        font->SetScale(sx, sy);
        ColourRGBA c = m_title_colour;
        // The window's colour tints the title part by part, alpha included, so a title alpha of 1
        // in a window at 0.5 is drawn at 0.5.
        if (m_colour_set) c = {c.r * m_colour.r, c.g * m_colour.g, c.b * m_colour.b, c.a * m_colour.a};
        font->SetColour(c.r, c.g, c.b, c.a);
    }
    // The hide button copies the title's font, colour and scale, so it is refreshed whenever they
    // are applied.
    UpdateHideButton(0);
}

// ---- back and colour ----

char MWinWindow::SetBackTexButToTexBut(const char* id) {
    return SelectSkin(id, m_info.back_skin_id, &m_back_skin, MWIN_STD_TEX_WIN_BACK);
}
void MWinWindow::SetBackTexButToDefault() { SetBackTexButToTexBut(MWIN_TEXBUT_DEFAULT); }
void MWinWindow::SetBackTexButToNone() { SetBackTexButToTexBut(MWIN_TEXBUT_NONE); }

// Null switches the tint off; the next overload for ColourRGB treats null differently.
void MWinWindow::SetColour(const ColourRGBA* c) {
    m_colour_set = c != nullptr;
    if (c) m_colour = *c;
}

void MWinWindow::SetColour(float r, float g, float b, float a) {
    const ColourRGBA c = {r, g, b, a};
    SetColour(&c);
}

void MWinWindow::SetColour(const ColourRGB* c) {
    // Null turns the three colours white but leaves the alpha and m_colour_set as they were, so a
    // transparency set earlier survives.
    if (!c) {
        m_colour.r = m_colour.g = m_colour.b = 1.0f;
        return;
    }
    m_colour_set = 1;
    m_colour.r = c->r;
    m_colour.g = c->g;
    m_colour.b = c->b;
}

void MWinWindow::SetTransparency(float a) {
    // Full opacity on an uncoloured window needs no tint, so the flag stays off; other values
    // switch the tint on.
    if (a == 1.0f && !m_colour_set) {
        m_colour.a = 1.0f;
        return;
    }
    m_colour_set = 1;
    m_colour.a = a;
}

// Returns a pointer into the window when a colour is set, so it shows later changes and must not
// outlive the window. Otherwise it points to a shared white.
const ColourRGBA* MWinWindow::GetColour() {
    static const ColourRGBA white = {1, 1, 1, 1};
    return m_colour_set ? &m_colour : &white;
}

float MWinWindow::GetTransparency() { return m_colour_set ? m_colour.a : 1.0f; }

// ---- extra size ----

void MWinWindow::SetExtraSize(float w, float h) {
    if (!m_mwin || w < 0 || h < 0) {
        m_extra_size = {0, 0};
        m_has_extra_size = 0;
        return;
    }
    m_extra_size = {w, h};
    m_has_extra_size = w != 0 || h != 0;
    // Rebuilds the tracks and thumbs for the new range, which starts again from position 0.
    UpdateTitleBar();
}

void MWinWindow::ScrollToBottom() {
    // The largest position equals the extra height; UpdateExtraPos clamps it and moves the thumb
    // and controls.
    m_scrollbars[1].pos = m_extra_size.y;
    UpdateExtraPos(1, 0);
}

void MWinWindow::UpdateExtraSizeInfo() {
    // Starts from empty scrollbars, so an axis without extra size keeps no old track, and
    // scrolling returns to the start.
    ResetScrollbar(&m_scrollbars[0]);
    ResetScrollbar(&m_scrollbars[1]);
    m_scroll_offset = {0, 0};
    MWinLayoutSettings* ls = m_mwin ? GetScreenLayout() : nullptr;
    if (!m_has_extra_size || !ls) return;
    const Dimension& a = m_area;
    if (m_extra_size.x > 0) {
        MWinWindowScrollbar& s = m_scrollbars[0];
        const float Hh = ls->F(MWIN_LS_WIN_HSCROLL_HEIGHT), Th = ls->F(MWIN_LS_WIN_HSCROLL_THUMB);
        s.track = {a.x, a.y + a.h - Hh, a.w, Hh};
        // The thumb's share of the track equals the visible share of the content: 300 wide with
        // 100 extra gives 300 / 400 = 0.75, a thumb of 225 and a free travel of 75.
        s.thumb_ratio[0] = a.w + m_extra_size.x > 0 ? a.w / (a.w + m_extra_size.x) : 1.0f;
        const float len = a.w * s.thumb_ratio[0];
        s.free_travel[0] = a.w - len;
        // Tracks and thumbs are in screen coordinates, unlike m_title_area, and the thumb is
        // centred across its track.
        s.thumb = {a.x, s.track.y + s.track.h / 2 - Th / 2, len, Th};
        UpdateExtraPos(0, 0);
    }
    if (m_extra_size.y > 0) {
        MWinWindowScrollbar& s = m_scrollbars[1];
        const float Wv = ls->F(MWIN_LS_WIN_VSCROLL_WIDTH), Tv = ls->F(MWIN_LS_WIN_VSCROLL_THUMB);
        // The vertical bar works the same way along the right edge, using index 1 of the ratio and
        // travel arrays.
        s.track = {a.x + a.w - Wv, a.y, Wv, a.h};
        s.thumb_ratio[1] = a.h + m_extra_size.y > 0 ? a.h / (a.h + m_extra_size.y) : 1.0f;
        const float len = a.h * s.thumb_ratio[1];
        s.free_travel[1] = a.h - len;
        s.thumb = {s.track.x + Wv / 2 - Tv / 2, a.y, Tv, len};
        UpdateExtraPos(1, 0);
    }
}

// Applies a scroll position to one axis, 0 for horizontal and 1 for vertical; callers set pos
// first and this makes the rest follow.
void MWinWindow::UpdateExtraPos(int axis, char) {
    if (axis < 0 || axis > 1) return;
    MWinWindowScrollbar& s = m_scrollbars[axis];
    const float extra = axis == 0 ? m_extra_size.x : m_extra_size.y;
    // Keeps the position between 0 and the extra size; with no extra size it becomes 0, and the
    // division below is skipped.
    s.pos = std::max(0.0f, std::min(s.pos, extra));
    if (extra > 0) {
        if (axis == 0)
            s.thumb.x = m_area.x + s.pos * s.free_travel[0] / extra;
        else
            s.thumb.y = m_area.y + s.pos * s.free_travel[1] / extra;
    }
    (axis == 0 ? m_scroll_offset.x : m_scroll_offset.y) = -s.pos;
    // The controls' actual areas depend on the scroll offset, so they are refreshed after it
    // changes.
    for (MWinButton* b = m_first; b; b = b->GetNext()) b->UpdateActualArea();
    if (m_hide_button) UpdateHideButton(0);
}

// ---- state ----

void MWinWindow::SetType(MWinWindowType type) {
    m_type = type;
    // The type decides whether the window is modal, so the collection is told of the change.
    if (m_collection) m_collection->WindowsChanged();
}

void MWinWindow::Show(char show) {
    if (!show) {
        Hide();
        return;
    }
    m_shown = 1;
    if (m_collection) m_collection->WindowsChanged();
}

// Deactivates the controls first, so that none is still active when the window is shown again. The
// collection hears of it last, once the flags are final.
void MWinWindow::Hide() {
    for (MWinButton* b = m_first; b; b = b->GetNext()) b->Deactivate();
    m_active = 0;
    m_shown = 0;
    if (m_collection) m_collection->WindowsChanged();
}

void MWinWindow::Activate() {
    m_active = 1;
    // Handles the mouse at its present place straight away instead of waiting for the next
    // movement.
    HandleMouseMove();
}

void MWinWindow::Deactivate() {
    MWin::CallGuard guard(m_mwin);
    for (MWinButton* b = m_first; b; b = b->GetNext()) b->Deactivate();
    m_active = 0;
}

char MWinWindow::Tick() {
    if (!m_shown) return 0;
    MWin::CallGuard guard(m_mwin);
    char any = 0;
    // Checks the window after each control's tick: Teardown clears m_alive, so a tick that removes
    // the window ends the loop.
    for (MWinButton* b = m_first; b && IsAlive(); b = b->GetNext())
        if (b->IsEnabled() && b->Tick()) any = 1;
    return any;
}

char MWinWindow::Render() {
    // A window with nothing to draw counts as success; 0 is kept for missing layout settings or a
    // dead control in the list.
    if (m_alive != 1 || !m_collection || !m_mwin || !m_mwin->GetTextures() || !m_shown) return 1;
    MWinLayoutSettings* ls = GetScreenLayout();
    if (!ls) return 0;
    MWinTextures* tex = m_mwin->GetTextures();
    const MWinTextureState state = m_active ? MWIN_TEXSTATE_ACTIVE : MWIN_TEXSTATE_NORMAL;
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    if (m_info.title_bar) {
        const Dimension bar = {m_area.x + m_title_area.x, m_area.y + m_title_area.y, m_title_area.w,
                               m_title_area.h};
        tex->DrawTextureButton(m_title_skin, state, &bar, colour);
        if (m_info.title[0] && m_title_font != MWIN_FONT_NUM_NONE) {
            // Must come directly before the text: it sets the font's scale and colour, and
            // refreshes the hide button drawn just below.
            UpdateTitleFontColourAndScale();
            m_mwin->RenderText(m_title_font, m_title_align, ls->F(MWIN_LS_TITLE_TEXT_MARGIN), &bar, nullptr,
                               m_info.title, m_active, 1, 1);
        }
        if (m_hide_button) m_hide_button->RenderNoPrepare();
    }
    if (m_back_skin >= 0) {
        Dimension back = m_area;
        // The back leaves a strip free for a scrollbar; if both directions scroll, it is the
        // vertical one's width that is taken off.
        if (m_has_extra_size && m_extra_size.y > 0)
            back.w -= ls->F(MWIN_LS_WIN_VSCROLL_WIDTH);
        else if (m_has_extra_size && m_extra_size.x > 0)
            back.h -= ls->F(MWIN_LS_WIN_HSCROLL_HEIGHT);
        tex->DrawTextureButton(m_back_skin, state, &back, colour);
    }
    if (m_has_extra_size) {
        if (m_extra_size.x > 0) {
            tex->DrawTextureButton(tex->GetStandardTexButNum(MWIN_STD_TEX_SCROLL_BACK), MWIN_TEXSTATE_NORMAL,
                                   &m_scrollbars[0].track, colour);
            tex->DrawTextureButton(tex->GetStandardTexButNum(MWIN_STD_TEX_SCROLL_BUTTON), MWIN_TEXSTATE_NORMAL,
                                   &m_scrollbars[0].thumb, colour);
        }
        if (m_extra_size.y > 0) {
            tex->DrawTextureButton(tex->GetStandardTexButNum(MWIN_STD_TEX_VSCROLL_BACK), MWIN_TEXSTATE_NORMAL,
                                   &m_scrollbars[1].track, colour);
            tex->DrawTextureButton(tex->GetStandardTexButNum(MWIN_STD_TEX_VSCROLL_BUTTON), MWIN_TEXSTATE_NORMAL,
                                   &m_scrollbars[1].thumb, colour);
        }
    }
    for (MWinButton* b = m_first; b; b = b->GetNext()) {
        if (!b->IsAlive()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
            return 0;
        }
        if (!m_mwin->IsLeftOutOfRender(b)) b->Render();
    }
    // A second pass, after the ordinary drawing of the controls, so that what a control puts on
    // top is not covered by one later in the list.
    for (MWinButton* b = m_first; b; b = b->GetNext())
        if (!m_mwin->IsLeftOutOfRender(b)) b->RenderOnTopOfOtherButtons();
    return 1;
}

// Carries on after a failure so that the remaining controls still get their objects; the result is
// 0 if at least one failed.
char MWinWindow::CreateGraphicsObjects() {
    char ok = 1;
    for (MWinButton* b = m_first; b; b = b->GetNext())
        if (!b->CreateGraphicsObjects()) ok = 0;
    if (m_hide_button && !m_hide_button->CreateGraphicsObjects()) ok = 0;
    return ok;
}

void MWinWindow::DestroyGraphicsObjects() {
    for (MWinButton* b = m_first; b; b = b->GetNext()) b->DestroyGraphicsObjects();
    if (m_hide_button) m_hide_button->DestroyGraphicsObjects();
}

// Copies the look, state, position and id, but not the controls, hide button, callbacks,
// controller or collection, so this window keeps its own.
char MWinWindow::CopyFromOtherWindow(MWinWindow* source, char) {
    if (!source) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window.");
        return 0;
    }
    m_type = source->m_type;
    m_active = source->m_active;
    m_shown = source->m_shown;
    // Scrolling starts afresh here. The extra size is copied below, but the tracks stay empty
    // until UpdateExtraSizeInfo runs again, for example through SetPos.
    ResetScrollbar(&m_scrollbars[0]);
    ResetScrollbar(&m_scrollbars[1]);
    m_scroll_offset = {0, 0};
    std::memcpy(m_id, source->m_id, sizeof(m_id));
    m_info = source->m_info;
    m_area = source->m_area;
    m_title_area = source->m_title_area;
    m_client_area = source->m_client_area;
    // The resolved numbers are copied as they are, alongside the ids in m_info, so the two agree
    // without a new lookup.
    m_title_font = source->m_title_font;
    m_title_skin = source->m_title_skin;
    m_hide_skin = source->m_hide_skin;
    m_back_skin = source->m_back_skin;
    m_title_colour = source->m_title_colour;
    m_title_scale = source->m_title_scale;
    m_title_align = source->m_title_align;
    m_colour_set = source->m_colour_set;
    m_colour = source->m_colour;
    m_extra_size = source->m_extra_size;
    m_has_extra_size = source->m_has_extra_size;
    m_crop_with_margins = source->m_crop_with_margins;
    return 1;
}
