// How a window passes the input its collection gives it to its controls:
// activation under the pointer, presses and releases, keys with Escape,
// Return and Tab, dragging the window and its built-in scrollbars.
#include <algorithm>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinWindow.h"

namespace {

// Turns pointer and key events into calls on the window's controls. A pointer move activates the
// control under the pointer, and later presses, wheel turns and keys go mainly to that active
// control, so activation has to be kept up to date first. A control that keeps the focus, such as
// a field being edited, holds back this hand-over. Window dragging comes before controls, and the
// built-in scrollbars come before them for presses. Since callbacks can close the window or switch
// the toolkit off, the handlers test both again before touching members.
const int kMaxTabSteps = 1000;

// Uses the same actual area whose centre Tab moves the cursor to, so a control reached by Tab also
// counts as hit.
bool Hit(MWin* mwin, MWinButton* b) { return mwin->IsMouseViewportCursorInArea(b->GetActualArea(), nullptr); }

// Accepts null, and checks the type before asking about the list, so it can be called with
// whatever GetActiveButton returned.
bool IsOpenList(MWinButton* b) { return b && b->GetType() == MWIN_BUTTON_LIST && b->ListIsOpen(); }

}  // namespace

// Includes the title bar by raising the top and lengthening the rectangle by the same amount, so
// the bottom edge stays put: y 100, height 200 and a title offset of -20 give y 80 and height 220.
char MWinWindow::IsMouseCursorInWindow() {
    Dimension a = m_area;
    if (m_info.title_bar) {
        a.y += m_title_area.y;
        a.h -= m_title_area.y;
    }
    return m_mwin->IsMouseViewportCursorInArea(&a, nullptr);
}

// Moves the window by the pointer's way since the press: pressed at (110, 90) with the corner at
// (100, 100), a pointer now at (150, 120) gives (140, 130). The result is then kept within the
// virtual screen.
char MWinWindow::DragMove() {
    float px = 0, py = 0, vw = 640, vh = 480;
    m_mwin->GetViewportMousePos(&px, &py);
    GetVirtualSize(&vw, &vh, 0);
    float x = px - m_drag_start[0] + m_drag_start[2];
    float y = py - m_drag_start[1] + m_drag_start[3];
    // The right and bottom limits go first, so that the lower limits below have the last word. A
    // window 700 wide on a screen of 640 gets -60 here and then 0.
    if (x + m_area.w > vw) x = vw - m_area.w;
    if (y + m_area.h > vh) y = vh - m_area.h;
    x = std::max(x, 0.0f);
    y = std::max(y, 0.0f);
    // Leaves room for the title bar above the area: with an offset of -20, y cannot go under 20,
    // and the bar stays in reach of the pointer.
    if (m_info.title_bar) y = std::max(y, -m_title_area.y);
    // A window too large for the screen still overhangs after the limits, and is left where it is.
    if (x + m_area.w <= vw && y + m_area.h <= vh) SetPos(x, y);
    return 1;
}

// Gives activation to the topmost shown control under the pointer and takes it from the others.
// Returns 0 when the window is hidden, when a control has just become active, or when none is
// active.
char MWinWindow::HandleMouseMove() {
    if (!m_shown || !GetScreenLayout()) return 0;
    if (m_dragging) return DragMove();
    MWin::CallGuard guard(m_mwin);
    MWinButton* active = GetActiveButton();
    // While the active control holds the focus, it alone gets the move, and no other control is
    // activated or deactivated.
    if (active && active->KeepFocusOnMouseMove()) {
        active->HandleMouseMove();
        return 1;
    }
    if (m_hide_button) {
        if (Hit(m_mwin, m_hide_button))
            m_hide_button->Activate();
        else
            m_hide_button->Deactivate();
    }
    bool newly = false;
    MWinButton* under = nullptr;
    for (MWinButton* b = m_last; b && IsAlive();) {
        // Taken before the calls below, whose callbacks may change the list, so the walk does not
        // read the link afterwards.
        MWinButton* prev = b->GetPrev();
        // Going from the last control to the first, the first hit wins. Controls underneath it
        // take the other branch and lose their activation, though the pointer is over them too.
        if (!under && b->IsShown() && Hit(m_mwin, b)) {
            under = b;
            if (!b->IsActive()) {
                b->Activate();
                newly = true;
                // Sounds at the change to active alone, so moving about inside a control stays
                // silent.
                if (b->IsEnabled() && b->IsATabStop()) m_mwin->PlaySound(MWIN_SOUND_TAB_STOP);
            }
        } else if (b->IsActive()) {
            b->Deactivate();
        }
        if (!b->IsAlive()) break;
        // A press is dropped once the pointer has left the control, so a button does not stay
        // down.
        if (!b->IsActive()) b->SetPressed(0);
        b = prev;
    }
    // A control activated in this call does not get the move as well; it receives the next one.
    if (!IsAlive() || newly) return newly ? 0 : 1;
    active = GetActiveButton();
    if (!active) return 0;
    active->HandleMouseMove();
    return 1;
}

// Acts on the release of button 0 while the hide button is active. Other presses and releases over
// it are used up without effect, so they do not reach a control below.
char MWinWindow::HideButtonPressed(char button, char down) {
    if (down || button != 0 || !m_hide_button->IsActive()) return 1;
    // Kept in a local because the callback may end this window, after which the member must not be
    // read.
    MWin* mwin = m_mwin;
    MWinDesktop* desktop = mwin->GetDesktop();
    char handled = 0;
    if (m_hide_cb) {
        // The callback is put on the button just before the use, then sent the way other controls'
        // callbacks are.
        m_hide_button->SetPlainCallback(m_hide_cb, m_hide_user);
        handled = SendButtonCallCallbackMessage(m_hide_button);
    } else if (MWinCollectionController* c = GetController(0)) {
        // Without a plain callback the controller is asked directly, with the same information a
        // control's use carries.
        MWinButtonCallbackInfo info;
        m_hide_button->FillCallbackInfo(&info);
        handled = c->ButtonsCallback(m_hide_button, &info);
    }
    // If the callback has put another desktop in place, the sound is left out.
    if (handled && mwin->GetDesktop() == desktop) mwin->PlaySound(MWIN_SOUND_PUSH);
    return 1;
}

// Offers the event in a fixed order: a running window drag, the built-in scrollbars, the hide
// button, the active control, then the topmost control under the pointer. A press that none of
// them takes may start a window drag.
char MWinWindow::HandleButtonPressed(char button, char down, char extra, char scrollbars_off) {
    if (!m_shown) return 0;
    if (m_dragging) {
        // Until button 0 is released, all other button events are used up by the drag.
        if (button == 0 && !down) m_dragging = 0;
        return 1;
    }
    if (ExtraSizeScrollbarsHandleButtonPressed(button, down, extra, scrollbars_off)) return 1;
    if (!m_mwin || m_alive != 1 || !m_collection) return 0;
    MWin::CallGuard guard(m_mwin);
    if (m_hide_button && Hit(m_mwin, m_hide_button)) return HideButtonPressed(button, down);
    MWinButton* active = GetActiveButton();
    // A release goes to the active control without a hit test, so the control that keeps the focus
    // learns of it even if the pointer has moved off.
    if (!down && active) return active->HandleMouseButtonPressed(button, 0, extra) ? 1 : 0;
    if (active && active->KeepFocusOnMouseMove()) {
        const bool off_the_field = down && active->GetType() == MWIN_BUTTON_TEXT_EDIT && !Hit(m_mwin, active);
        if (!off_the_field) return active->HandleMouseButtonPressed(button, down, extra);
        // A press beside the field being edited ends the editing and goes on
        // to the control under the pointer: a click on OK presses OK.
        active->TextEditTurnOffEditing(0);
        // Ending the edit can run a callback that closes the window or switches the toolkit off.
        if (!IsAlive() || !m_mwin->IsOn()) return 1;
        // The field had held the focus, so the control now under the pointer is not active yet;
        // this activates it before the press reaches it.
        HandleMouseMove();
        if (!IsAlive()) return 1;
    }
    for (MWinButton* b = m_last; b; b = b->GetPrev()) {
        if (b->IsShown() && Hit(m_mwin, b)) return b->HandleMouseButtonPressed(button, down, extra);
        // A field still being edited that the walk passes on its way ends its editing. Fields
        // further down than the hit control are not reached.
        if (b->GetType() == MWIN_BUTTON_TEXT_EDIT && b->IsTextBeingEditing()) {
            b->TextEditTurnOffEditing(0);
            if (!IsAlive() || !b->IsAlive()) return 0;
        }
    }
    if (!(down && button == 0)) return 0;
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    // The lower edge is left out: with the area at y 100 and an offset of -20, 80 up to just under
    // 100 is title, and 100 belongs to the window's own area.
    const bool in_title = m_info.title_bar && px >= m_area.x && px < m_area.x + m_area.w &&
                          py >= m_area.y + m_title_area.y && py < m_area.y;
    if (m_info.drag_mode == 2 || (m_info.drag_mode == 1 && in_title)) {
        // All four values are needed together, as DragMove works from the start of the drag and
        // not from the previous move.
        m_drag_start[0] = px;
        m_drag_start[1] = py;
        m_drag_start[2] = m_area.x;
        m_drag_start[3] = m_area.y;
        m_dragging = 1;
        return 1;
    }
    return 0;
}

char MWinWindow::HandleMouseButtonDoubleClicked(char button) {
    if (!m_shown) return 0;
    MWinButton* a = GetActiveButton();
    return a ? a->HandleMouseButtonDoubleClicked(button) : 0;
}

// The active control has the first claim. Even if it returns 0, the window does not scroll; that
// happens only with no control active.
char MWinWindow::HandleMouseWheel(int delta) {
    if (!m_shown) return 0;
    MWinButton* a = GetActiveButton();
    return a ? a->HandleMouseWheel(delta) : ExtraSizeScrollbarsHandleMouseWheel(delta);
}

// Steps through the list from the active control and wraps at the end: with A, B and C all tab
// stops and C active, the next one is A.
char MWinWindow::TabToNext(char backwards) {
    MWinButton* active = GetActiveButton();
    MWinButton* b = active ? active : (backwards ? m_last : m_first);
    MWinButton* found = nullptr;
    // The walk goes round in a circle, so without a limit a window with no tab stop would never
    // leave the loop.
    for (int i = 0; b && i < kMaxTabSteps && !found; i++) {
        b = backwards ? b->GetPrev() : b->GetNext();
        if (!b) b = backwards ? m_last : m_first;
        if (b->IsATabStop()) found = b;
    }
    if (!found) {
        DebugErrorAlt(__PRETTY_FUNCTION__, backwards ? "Coult not get prev button" : "Coult not get next button");
        return 1;
    }
    // The old field finishes first, so that two fields are not edited at once. Its callback may
    // remove the target, hence the check that follows.
    if (active && active->GetType() == MWIN_BUTTON_TEXT_EDIT && active->IsTextBeingEditing()) {
        active->TextEditTurnOffEditing(0);
        if (!IsAlive() || !found->IsAlive()) return 1;
    }
    const Dimension* a = found->GetActualArea();
    // Nothing is activated directly here; activation follows the pointer. A control at x 100 with
    // a width of 80 puts the cursor at 140.
    m_mwin->MoveSystemCursor(a->x + a->w * 0.5f, a->y + a->h * 0.5f);
    if (found->GetType() == MWIN_BUTTON_TEXT_EDIT) found->TextEditTurnOnEditing();
    return 1;
}

char MWinWindow::HandleKeyDown(int key) {
    if (!m_shown) return 0;
    if (eng_key_down[ENG_KEY_COMMAND] > 1) return 0;
    MWin::CallGuard guard(m_mwin);
    MWinButton* active = GetActiveButton();
    // A text being edited or an open list has the first claim on Escape and Return, so those keys
    // finish it before they answer the window.
    const bool deferred_ok = !m_mwin->IsTextBeingEdited() && !IsOpenList(active);
    if (key == ENG_KEY_ESCAPE && m_escape_button && deferred_ok) {
        SendButtonCallCallbackMessage(m_escape_button);
        return 1;
    }
    // In a popup, Escape is its escape button's at once: the field being
    // edited stops without keeping its text, and the popup is answered.
    if (key == ENG_KEY_ESCAPE && m_escape_button && m_type == MWIN_WINDOW_MODAL && !IsOpenList(active) &&
        active && active->GetType() == MWIN_BUTTON_TEXT_EDIT && active->IsTextBeingEditing()) {
        active->TextEditTurnOffEditing(0);
        // Stopping the edit may already have closed the window, in which case there is nothing
        // left to answer.
        if (IsAlive()) SendButtonCallCallbackMessage(m_escape_button);
        return 1;
    }
    if (key == ENG_KEY_RETURN && m_default_button && deferred_ok) {
        SendButtonCallCallbackMessage(m_default_button);
        return 1;
    }
    // Taken before the controls are asked, so a field being edited does not receive Tab.
    if (key == ENG_KEY_TAB) return TabToNext(eng_key_down[ENG_KEY_SHIFT] > 1);
    MWin* mwin = m_mwin;
    for (MWinButton* b = m_last; b && IsAlive() && mwin->IsOn();) {
        // The handler called before may have removed this control or moved it elsewhere, which
        // ends the walk.
        if (!b->IsAlive() || b->GetMWin() != mwin) break;
        MWinButton* prev = b->GetPrev();
        // A control that returns 0 lets the key go on to the next active one, and at last to the
        // window's own callback.
        if (b->IsActive() && b->HandleKeyDown(key)) return 1;
        if (!IsAlive()) return 1;
        b = prev;
    }
    if (!IsAlive()) return 1;
    return m_key_down_cb ? m_key_down_cb(key, this) : 0;
}

// Hands the event to the first active control from the end of the list, and its answer is final
// even when it is 0. HandleKeyDown differs in going on after a 0.
template <class F>
static char FirstActiveGets(MWinWindow* w, MWin* mwin, F give) {
    for (MWinButton* b = w->GetLastButton(); b; b = b->GetPrev()) {
        if (b->GetMWin() != mwin || !mwin->IsOn()) return 0;
        if (b->IsActive()) return give(b);
    }
    return 0;
}

char MWinWindow::HandleKeyDownUChar(unsigned char c) {
    if (!m_shown) return 0;
    MWin::CallGuard guard(m_mwin);
    return FirstActiveGets(this, m_mwin, [c](MWinButton* b) { return b->HandleKeyDownUChar(c); });
}

char MWinWindow::HandleKeyUp(int key) {
    if (!m_shown) return 0;
    MWin::CallGuard guard(m_mwin);
    return FirstActiveGets(this, m_mwin, [key](MWinButton* b) { return b->HandleKeyUp(key); });
}

char MWinWindow::KeepFocusOnMouseMove() {
    if (!m_shown) return 0;
    MWinButton* a = GetActiveButton();
    return a ? a->KeepFocusOnMouseMove() : 0;
}

// Clears pending pages as well as thumb drags, so a release coming later does not scroll the
// window.
void MWinWindow::HandleMouseButtonPressCanceled() {
    MWinButton* a = GetActiveButton();
    if (a) a->HandleMouseButtonPressCanceled();
    for (MWinWindowScrollbar& s : m_scrollbars) {
        s.thumb_dragged = 0;
        s.paging = 0;
    }
}

// ---- built-in scrollbars ----

char MWinWindow::ExtraSizeScrollbarsHandleButtonPressed(char button, char down, char, char off) {
    if (!m_has_extra_size || button != 0 || off) return 0;
    float p[2] = {0, 0};
    m_mwin->GetViewportMousePos(&p[0], &p[1]);
    const float extra[2] = {m_extra_size.x, m_extra_size.y};
    for (int axis = 0; axis < 2; axis++) {
        if (extra[axis] <= 0) continue;
        MWinWindowScrollbar& s = m_scrollbars[axis];
        // A release finishes whatever the press began, wherever the pointer is by then; the thumb
        // and track are not tested again.
        if (!down) {
            if (s.thumb_dragged) {
                s.thumb_dragged = 0;
                return 1;
            }
            if (s.paging) {
                // One page is the window's own width or height: at position 50 in a window 200
                // high, paging forward asks for 250.
                s.pos += s.paging * (axis == 0 ? m_area.w : m_area.h);
                s.paging = 0;
                UpdateExtraPos(axis, 0);
                return 1;
            }
            continue;
        }
        if (m_mwin->IsMouseViewportCursorInArea(&s.thumb, nullptr)) {
            s.drag_start_pos = s.pos;
            s.drag_start_pointer = p[axis];
            s.thumb_dragged = 1;
            return 1;
        }
        if (m_mwin->IsMouseViewportCursorInArea(&s.track, nullptr)) {
            const float thumb_start = axis == 0 ? s.thumb.x : s.thumb.y;
            s.paging = p[axis] < thumb_start ? -1 : 1;
            return 1;
        }
    }
    return 0;
}

char MWinWindow::ExtraSizeScrollbarsHandleMouseMove() {
    if (!m_has_extra_size) {
        m_scrollbars[0].thumb_dragged = m_scrollbars[1].thumb_dragged = 0;
        return 0;
    }
    float p[2] = {0, 0};
    m_mwin->GetViewportMousePos(&p[0], &p[1]);
    const float extra[2] = {m_extra_size.x, m_extra_size.y};
    for (int axis = 0; axis < 2; axis++) {
        MWinWindowScrollbar& s = m_scrollbars[axis];
        if (!s.thumb_dragged) continue;
        // Guards the division for a thumb with no room to move. The drag still counts as handled.
        if (s.free_travel[axis] > 0)
            s.pos = s.drag_start_pos + (p[axis] - s.drag_start_pointer) * extra[axis] / s.free_travel[axis];
        UpdateExtraPos(axis, 0);
        return 1;
    }
    return 0;
}

char MWinWindow::ExtraSizeScrollbarsHandleMouseWheel(int delta) {
    if (!m_has_extra_size || m_scrollbars[1].thumb_dragged || m_extra_size.y <= 0) return 0;
    // Each unit of delta moves a fiftieth of the extra height, and a positive one scrolls up: with
    // an extra height of 500, delta 1 takes 10 off the position.
    m_scrollbars[1].pos += -delta * m_extra_size.y * 0.02f;
    UpdateExtraPos(1, 0);
    return 1;
}
