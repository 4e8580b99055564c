/*
 * Keeps the windows of one screen in a doubly linked list per layout, and decides which window is
 * active, what is drawn and where input goes. Nearly every method reaches the list through
 * CurrentHead, so it sees the current layout only; Teardown and DestroyGraphicsObjects cover all
 * layouts. Input goes from the Handle methods to the active window, which a mouse move or a click
 * may first change. WindowsChanged recomputes m_modal, which drawing and mouse input rely on, so
 * it has to run after a change in which windows exist or are shown. Removed windows go to MWin's
 * Dispose, and the input handlers hold a CallGuard while windows are called.
 */
#include "Engine/MWin/MWinCollection.h"

#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngDim.h"
#include "Engine/Render/EngTexture.h"

namespace {
// Both are needed: the device object must exist and its 3D setup must be done before a texture or
// viewport is touched.
bool CollectionHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }
}  // namespace

// Starts without a layout of its own, so it follows the one of MWin until SetScreenLayout is
// called. The 640 x 480 area and viewports are only defaults: they have no effect while m_area_set
// and m_viewport_set are 0.
MWinCollection::MWinCollection(MWin* mwin, const char* id, MWinDesktop* desktop)
    : m_alive(1), m_active(0), m_bg(nullptr), m_input_enabled(1), m_layout(0), m_layout_chosen(0), m_modal(0),
      m_darken_when_modal(0), m_mwin(mwin), m_desktop(desktop), m_next(nullptr), m_prev(nullptr),
      m_viewport_set(0), m_area_set(0), m_area{0, 0, 640, 480}, m_was_active_before_popup(0),
      m_escape_window(nullptr) {
    if (!mwin) DebugExitPopup(__PRETTY_FUNCTION__, "Internal Error (MWinCollection)");
    m_bg_file[0] = 0;
    m_bg_flags[0] = m_bg_flags[1] = m_bg_flags[2] = 0;
    m_id[0] = 0;
    MWinCopyID(m_id, id);
    for (MWinWindow*& w : m_windows) w = nullptr;
    EngDeviceSetViewportStructToSize(&m_actual_viewport, 0, 0, 640, 480);
    EngDeviceSetViewportStructToSize(&m_ratioed_viewport, 0, 0, 640, 480);
}

MWinCollection::~MWinCollection() { Teardown(); }

// Everything of a removal but freeing the memory: graphics, then the windows
// of every layout from the last to the first.
void MWinCollection::Teardown() {
    // Makes a second call harmless: the destructor runs Teardown again on a collection that was
    // already taken down. On the first run m_mwin is still used, so MWin must outlive the
    // collection.
    if (!m_alive) return;
    MWin::CallGuard guard(m_mwin);
    DestroyGraphicsObjects();
    for (MWinWindow*& head : m_windows) {
        while (head) {
            MWinWindow* last = head;
            while (last->GetNext()) last = last->GetNext();
            // Unlinked by hand because UnlinkWindow works on the head of the current layout, while
            // this loop goes through every layout.
            if (last->GetPrev()) last->GetPrev()->SetNext(nullptr);
            if (last == head) head = nullptr;
            m_mwin->Dispose(last);
        }
    }
    m_escape_window = nullptr;
    m_active = 0;
    m_alive = 0;
}

// Returns a reference to the array slot, so callers can replace the head itself. CheckLayout runs
// first because it forces an invalid layout to 0, which keeps the index in range.
MWinWindow*& MWinCollection::CurrentHead() {
    CheckLayout();
    return m_windows[GetScreenLayout()];
}

// Returns 0 when the layout was out of range and had to be reset, 1 when it was fine.
char MWinCollection::CheckLayout() {
    const MWinScreenLayout l = GetScreenLayout();
    if (l >= 0 && l < MWIN_NUM_LAYOUTS) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid screen layout %d", l);
    m_layout = 0;
    // Without this a bad value coming from MWin would be returned again by GetScreenLayout, and
    // the reset to 0 would have no effect.
    m_layout_chosen = 1;
    return 0;
}

// ---- windows ----

MWinWindow* MWinCollection::AddWindow(const char* id, MWinWindowCreateInfo* info) {
    // A duplicate id is reported but does not stop the creation. Lookups by id then keep returning
    // the earlier window, as the new one is appended behind it.
    if (GetWindowFromID(id, 0)) DebugErrorAlt(__PRETTY_FUNCTION__, "Window with id [%s] already exists.", id);
    MWinWindow* w = new (std::nothrow) MWinWindow(m_mwin, id, this, info);
    if (!w) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return nullptr;
    }
    MWin::CallGuard guard(m_mwin);
    WindowsChanged();
    DeactivateAllWindowsExcept(nullptr);
    MWinWindow*& head = CurrentHead();
    if (!head) {
        head = w;
    } else {
        MWinWindow* last = head;
        while (last->GetNext()) last = last->GetNext();
        // New windows go to the end of the list. The order matters: among overlapping windows of
        // the same pass and active state the later one is drawn on top, and HandleMouseMove
        // prefers it too.
        last->SetNext(w);
        w->SetPrev(last);
    }
    w->Deactivate();
    WindowsChanged();
    // WindowsChanged may activate other windows, so the new one is asked whether it is still alive
    // before it takes the focus.
    if (w->IsAlive()) w->Activate();
    return w;
}

// Expects a window of the current layout, since only that head is corrected. The neighbours and
// the head must be updated before the links of w are cleared, or the rest of the list would be
// lost. The escape window is forgotten here so that Escape cannot reach a removed window.
void MWinCollection::UnlinkWindow(MWinWindow* w) {
    MWinWindow*& head = CurrentHead();
    if (w->GetPrev()) w->GetPrev()->SetNext(w->GetNext());
    if (w->GetNext()) w->GetNext()->SetPrev(w->GetPrev());
    if (head == w) head = w->GetNext();
    w->SetNext(nullptr);
    w->SetPrev(nullptr);
    if (m_escape_window == w) m_escape_window = nullptr;
}

char MWinCollection::RemoveWindow(MWinWindow* window) {
    if (!window) return 0;
    bool found = false;
    // Only the current layout is searched; a window that belongs to another layout is reported and
    // stays where it is.
    for (MWinWindow* w = CurrentHead(); w && !found; w = w->GetNext()) found = w == window;
    if (!found) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Window <%s> not in collection <%s>", window->GetID(), m_id);
        return 0;
    }
    MWin::CallGuard guard(m_mwin);
    UnlinkWindow(window);
    m_mwin->Dispose(window);
    // Comes after the unlinking so that the removed window no longer counts. If it was the last
    // shown modal window, m_modal drops to 0 and the window under the mouse can become active.
    WindowsChanged();
    return 1;
}

// Empties the current layout from the last window to the first. The head is read anew in each
// round; UnlinkWindow sets it to null with the final window, which ends the loop.
void MWinCollection::RemoveAllWindows() {
    if (!CheckLayout()) return;
    MWin::CallGuard guard(m_mwin);
    while (MWinWindow* head = CurrentHead()) {
        MWinWindow* last = head;
        while (last->GetNext()) last = last->GetNext();
        UnlinkWindow(last);
        m_mwin->Dispose(last);
    }
    WindowsChanged();
}

MWinWindow* MWinCollection::GetWindowFromID(const char* id, char report) {
    if (MWinIsIDEmpty(id)) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "No Window ID");
        return nullptr;
    }
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (MWinAreIDsTheSame(w->GetID(), id)) return w;
    if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "ID <%s> not found", id);
    return nullptr;
}

MWinButton* MWinCollection::GetButtonFromIDs(const char* window, const char* button, char report) {
    MWinWindow* w = GetWindowFromID(window, report);
    return w ? w->GetButtonFromID(button, report) : nullptr;
}

int MWinCollection::GetNumWindows() {
    int n = 0;
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext()) n++;
    return n;
}

// Counts from 0: with three windows, 2 gives the last one, while 3 or -1 is reported and gives
// null.
MWinWindow* MWinCollection::GetNthWindow(int n) {
    int i = 0;
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext(), i++)
        if (i == n) return w;
    DebugErrorAlt(__PRETTY_FUNCTION__, "No %d'th window found.", n);
    return nullptr;
}

MWinWindow* MWinCollection::GetFirstWindow() { return CurrentHead(); }

MWinWindow* MWinCollection::GetActiveWindow() {
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (w->IsActive()) return w;
    return nullptr;
}

void MWinCollection::DeactivateAllWindowsExcept(MWinWindow* keep) {
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (w != keep && w->IsActive()) w->Deactivate();
}

// ---- activation and layout ----

void MWinCollection::Activate() {
    CheckLayout();
    for (MWinCollection* c = m_prev; c; c = c->GetPrev())
        if (c->IsActive()) c->Deactivate();
    for (MWinCollection* c = m_next; c; c = c->GetNext())
        if (c->IsActive()) c->Deactivate();
    m_active = 1;
}

void MWinCollection::Deactivate() {
    CheckLayout();
    DeactivateAllWindowsExcept(nullptr);
    m_active = 0;
}

void MWinCollection::SetScreenLayout(MWinScreenLayout layout) {
    const char was_active = m_active;
    // Must happen before m_layout changes, because Deactivate reaches only the windows of the
    // current layout. Done later, the active window of the old layout would stay active out of
    // sight.
    if (was_active) Deactivate();
    // Stored unchecked; an out-of-range value is reported and replaced by 0 at the next
    // CheckLayout.
    m_layout = layout;
    m_layout_chosen = 1;
    if (was_active) Activate();
}

MWinScreenLayout MWinCollection::GetScreenLayout() const {
    return m_layout_chosen ? m_layout : m_mwin->GetScreenLayout();
}

// Restores the modal rule after windows were added, removed, shown or hidden. For example, when a
// modal P appears while a normal A is active, A is deactivated and P activated. If P is already
// active, nothing was deactivated and the method returns early.
void MWinCollection::WindowsChanged() {
    if (!CheckLayout()) return;
    m_modal = 0;
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (w->IsShown() && w->GetType() == MWIN_WINDOW_MODAL) m_modal = 1;
    if (!m_modal) {
        MWinWindow* active = GetActiveWindow();
        // An active modal window at this point must be a hidden one, as m_modal is 0, so the focus
        // has to move on.
        if (!active || active->GetType() == MWIN_WINDOW_MODAL) ActivateWindowUnderMouse();
        return;
    }
    bool deactivated = false;
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (w->IsActive() && w->IsShown() && w->GetType() != MWIN_WINDOW_MODAL) {
            w->Deactivate();
            deactivated = true;
        }
    if (!deactivated && GetActiveWindow()) return;
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (w->IsShown() && !w->IsActive() && w->GetType() == MWIN_WINDOW_MODAL) {
            w->Activate();
            return;
        }
}

void MWinCollection::SetOverallAreaToSizeOfFirstWindow() {
    MWinWindow* w = CurrentHead();
    if (!w) return;
    // A copy of the values: if the window moves or changes size later, the area does not follow
    // until this is called again.
    m_area = *w->GetArea();
    m_area_set = 1;
}

char MWinCollection::SetViewportRatioed(int x, int y, int w, int h, char) {
    if (!CollectionHaveDevice() || w <= 0 || h <= 0) return 0;
    EngDeviceSetViewportStructToSize(&m_ratioed_viewport, x, y, w, h);
    EngDeviceSetViewportStructToSizeRatioed(&m_actual_viewport, x, y, w, h);
    m_viewport_set = 1;
    // The same rectangle also limits mouse buttons, since HandleButtonPressed ignores clicks
    // outside m_area.
    m_area = {(float)x, (float)y, (float)w, (float)h};
    m_area_set = 1;
    return 1;
}

// ---- background picture ----

char MWinCollection::SetBackgroundTextureFilename(const char* file, char a, char b, char c) {
    // The old picture goes first, so a null or empty name simply clears the background, and a
    // failure leaves none. Names may have up to 255 characters, which leaves room for the
    // terminator.
    DestroyBgTexture();
    m_bg_file[0] = 0;
    if (!file || !file[0]) return 1;
    if (std::strlen(file) >= 256) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename too long");
        return 0;
    }
    if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist <%s>", file);
        return 0;
    }
    EngSafeStrcpy(m_bg_file, file, sizeof(m_bg_file));
    m_bg_flags[0] = a;
    m_bg_flags[1] = b;
    m_bg_flags[2] = c;
    // While MWin is off only the name and flags are kept; CreateGraphicsObjects loads the picture
    // from them later.
    return m_mwin->IsOn() ? CreateBgTexture() : 1;
}

char MWinCollection::CreateBgTexture() {
    if (!m_bg_file[0]) return 1;
    DestroyBgTexture();
    m_bg = new EngTexture();
    if (!m_bg->LoadFromFileUsingExt(m_bg_file, m_bg_flags[0], m_bg_flags[1], 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load bg texture file <%s>", m_bg_file);
        DestroyBgTexture();
        // Forgetting the name keeps later calls from trying the same file again; they return 1
        // with no background.
        m_bg_file[0] = 0;
        return 0;
    }
    m_bg->PositionRatioed(0.0f, 0.0f, 640.0f, 480.0f);
    return 1;
}

void MWinCollection::DestroyBgTexture() {
    if (!m_bg) return;
    // Without a device the graphics side is left alone, but the object is still freed.
    if (CollectionHaveDevice()) m_bg->Destroy();
    delete m_bg;
    m_bg = nullptr;
}

char MWinCollection::CreateGraphicsObjects() {
    char ok = CreateBgTexture();
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (!w->CreateGraphicsObjects()) ok = 0;
    return ok;
}

void MWinCollection::DestroyGraphicsObjects() {
    DestroyBgTexture();
    // Covers all layouts, unlike CreateGraphicsObjects, because windows of a layout used earlier
    // may still hold graphics.
    for (MWinWindow* head : m_windows)
        for (MWinWindow* w = head; w; w = w->GetNext()) w->DestroyGraphicsObjects();
}

// ---- tick and drawing ----

char MWinCollection::Tick() {
    char any = 0;
    for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
        if (w->IsActive() && w->Tick()) any = 1;
    return any;
}

void MWinCollection::RenderWindows(char modal_pass) {
    // Two rounds, inactive windows first, so that the active one ends up on top. The comparison
    // needs IsActive to give exactly 0 or 1; a window with another value would not be drawn.
    for (int active = 0; active < 2; active++)
        for (MWinWindow* w = CurrentHead(); w; w = w->GetNext())
            if ((w->GetType() == MWIN_WINDOW_MODAL) == (modal_pass != 0) && w->IsShown() && w->IsActive() == active)
                w->Render();
}

void MWinCollection::Render() {
    // With no window in the current layout nothing is drawn, not even the background.
    if (!CollectionHaveDevice() || !CurrentHead()) return;
    EngDeviceViewport saved;
    if (m_viewport_set) {
        eng_main_device->GetCurrentViewportStruct(&saved);
        eng_main_device->SetViewportToViewportStructWithOrientationRatioed(&m_ratioed_viewport);
    }
    if (m_bg) {
        // Over the whole window, beyond the 640 x 480 area, unless the
        // collection has a viewport of its own.
        float x = 0, y = 0, w = 640, h = 480;
        if (!m_viewport_set) EngWindowVirtualWindowArea(&x, &y, &w, &h);
        m_bg->PositionRatioedAndDraw(x, y, w, h);
    }
    RenderWindows(0);
    if (m_modal) {
        // Darkening sits between the two passes so that it falls on the background and normal
        // windows, and it is set back to 0 after the modal ones.
        if (m_darken_when_modal) EngDimDarkenScreen(0.5f);
        RenderWindows(1);
        if (m_darken_when_modal) EngDimDarkenScreen(0.0f);
    }
    if (m_viewport_set) eng_main_device->SetViewportToViewportStruct(&saved);
}

void MWinCollection::RenderTexture(EngTexture* texture, float x, float y, float w, float h) {
    if (!texture) return;
    texture->PositionRatioedAndDraw(x, y, w, h);
}

// ---- input ----

char MWinCollection::HandleMouseMove() {
    if (!m_input_enabled) return 0;
    MWin::CallGuard guard(m_mwin);
    MWinWindow* active = GetActiveWindow();
    if (active && active->ExtraSizeScrollbarsHandleMouseMove()) return 1;
    // The pointer does not steal the focus from a window that is being dragged or that asks to
    // keep it.
    if (m_mwin->Settings()->activate_window_under_mouse &&
        !(active && (active->KeepFocusOnMouseMove() || active->IsDragging()))) {
        MWinWindow* under = nullptr;
        MWinWindow* top_modal = nullptr;
        for (MWinWindow* w = CurrentHead(); w; w = w->GetNext()) {
            if (!w->IsShown()) continue;
            if (w->GetType() == MWIN_WINDOW_MODAL) top_modal = w;
            // No early exit, so the last match in the list wins: if A and a later B both lie under
            // the pointer, B is chosen.
            if ((!m_modal || w->GetType() == MWIN_WINDOW_MODAL) && w->IsMouseCursorInWindow()) under = w;
        }
        // A modal window keeps the keys wherever the pointer is: Return and
        // Escape answer a popup with the pointer beside it.
        if (m_modal && !under) under = top_modal;
        // With no modal window and the pointer beside all windows, under is null and every window
        // is deactivated.
        DeactivateAllWindowsExcept(under);
        if (under && !under->IsActive()) under->Activate();
    }
    MWinWindow* now = GetActiveWindow();
    // Still needed when the block above was skipped, by the setting or by a window keeping its
    // focus, as a normal window may then be active in spite of a modal one.
    if (m_modal && now && now->GetType() != MWIN_WINDOW_MODAL) {
        now->Deactivate();
        now = nullptr;
        for (MWinWindow* w = CurrentHead(); w && !now; w = w->GetNext())
            if (w->GetType() == MWIN_WINDOW_MODAL) now = w;
        if (now) now->Activate();
    }
    return now ? now->HandleMouseMove() : 0;
}

// Borrows HandleMouseMove by forcing the shared setting to 1 for the call and restoring it after.
// With input disabled nothing gets activated.
char MWinCollection::ActivateWindowUnderMouse() {
    char& flag = m_mwin->Settings()->activate_window_under_mouse;
    const char saved = flag;
    flag = 1;
    const char r = HandleMouseMove();
    flag = saved;
    return r;
}

char MWinCollection::HandleButtonPressed(char button, char pressed, char extra) {
    if (!m_input_enabled || !CurrentHead()) return 0;
    if (m_area_set && !m_mwin->IsMouseViewportCursorInArea(&m_area, nullptr)) return 0;
    MWin::CallGuard guard(m_mwin);
    MWinWindow* a = GetActiveWindow();
    if (a && a->IsMouseCursorInWindow() && (!m_modal || a->GetType() == MWIN_WINDOW_MODAL))
        return a->HandleButtonPressed(button, pressed, extra, 0);
    // A button event outside the dragged window ends the drag and goes no further.
    if (a && a->IsDragging()) {
        a->SetDragging(0);
        return 1;
    }
    if (a)
        for (MWinButton* b = a->GetFirstButton(); b; b = b->GetNext()) {
            b->SetPressed(0);
            if (b->IsActive()) b->Deactivate();
        }
    // Only a press of button 0 can move the focus; releases and other buttons stop here.
    if (!(pressed == 1 && button == 0)) return 0;
    if (a && a->GetType() != MWIN_WINDOW_MODAL) a->Deactivate();
    MWinWindow* found = nullptr;
    for (MWinWindow* w = CurrentHead(); w && !found; w = w->GetNext())
        if (w->IsShown() && (!m_modal || w->GetType() == MWIN_WINDOW_MODAL) && w->IsMouseCursorInWindow())
            found = w;
    if (!found || !m_mwin->IsOn()) return 0;
    // Matters for a modal window, which was left active above: it gives way only when the click
    // hits another modal window, and stays active when the click hits nothing.
    if (a && a != found && a->IsActive()) a->Deactivate();
    found->Activate();
    // The click that activates a window is used up by that and is not passed on to its buttons.
    return 1;
}

char MWinCollection::HandleMouseButtonDoubleClicked(char button) {
    if (!m_input_enabled) return 0;
    MWinWindow* a = GetActiveWindow();
    if (!a) return 1;
    MWin::CallGuard guard(m_mwin);
    return a->HandleMouseButtonDoubleClicked(button);
}

char MWinCollection::HandleMouseWheel(int delta) {
    if (!m_input_enabled) return 0;
    MWinWindow* a = GetActiveWindow();
    if (!a) return 0;
    MWin::CallGuard guard(m_mwin);
    return a->HandleMouseWheel(delta) ? 1 : 0;
}

char MWinCollection::HandleKeyDown(int key) {
    if (!m_input_enabled) return 0;
    MWin::CallGuard guard(m_mwin);
    MWinWindow* a = GetActiveWindow();
    // Key 27 is Escape. It triggers the escape button even if another window is active, except
    // while text is edited or the active button has an open list; then it goes to the active
    // window like other keys.
    if (key == 27 && m_escape_window && m_escape_window->GetEscapeButton() && !m_mwin->IsTextBeingEdited()) {
        MWinButton* active_button = a ? a->GetActiveButton() : nullptr;
        const bool open_list = active_button && active_button->GetType() == MWIN_BUTTON_LIST &&
                               active_button->ListIsOpen();
        if (!open_list) {
            m_escape_window->SendButtonCallCallbackMessage(m_escape_window->GetEscapeButton());
            return 1;
        }
    }
    if (!a || !m_mwin->IsOn()) return 0;
    return a->HandleKeyDown(key);
}

char MWinCollection::HandleKeyUp(int key) {
    if (!m_input_enabled) return 0;
    MWinWindow* a = GetActiveWindow();
    if (!a || !m_mwin->IsOn()) return 0;
    MWin::CallGuard guard(m_mwin);
    return a->HandleKeyUp(key);
}

char MWinCollection::HandleKeyDownUChar(unsigned char c) {
    if (!m_input_enabled) return 0;
    MWinWindow* a = GetActiveWindow();
    if (!a || !m_mwin->IsOn()) return 0;
    MWin::CallGuard guard(m_mwin);
    return a->HandleKeyDownUChar(c);
}
