// The popups that hold a control of their own besides the message and the
// buttons: a one-line text entry and a scrolling formatted text.
#include <algorithm>

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScriptButton.h"
#include "Engine/MWin/MWinWindow.h"

namespace {

const float kCentred = -1.0f;
// A text field's room beside its text, and the box's room beside the field.
const float kFieldAir = 16.0f;
const float kFieldSides = 40.0f;
// Letters whose mean width stands for a typed letter's.
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Return in the text field (editing ended and accepted) presses OK on the
// next toolkit tick.
void MWinPopupGetTextCallback(MWin* mwin, MWinButtonCallbackInfo* info, int, int, void*) {
    if (!info || info->text_edit_code != 1) return;
    MWinButton* ok = mwin->PopupGetButton(MWIN_POPUP_OK);
    MWinWindow* win = mwin->PopupGetWindow();
    if (ok && win) win->SendButtonCallCallbackMessage(ok);
}

}  // namespace

char MWin::PopupGetText(const char* title, const char* message, char (*buffer)[1], int size, MWinPopupCallback cb,
                        void* user) {
    if (!buffer || size < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    CallGuard guard(this);
    if (!PopupCreateCollection()) return 0;
    MWinPopupSizes* sizes = PopupSizes();
    const float bh = sizes->button_h;
    // The box is wide enough for the field to show the longest text it takes
    // (letters of average width) unsqueezed, as far as the widest box allows.
    float letters_w = 0, letters_h = 0;
    PopupMeasure(kLetters, 640, nullptr, &m_popup_control_scale, 0, &letters_w, &letters_h);
    const float field_w = letters_w * (float)(size - 1) / (float)(sizeof(kLetters) - 1) + kFieldAir;
    const float min_w = sizes->min_box_w;
    sizes->min_box_w = std::min(std::max(min_w, field_w + kFieldSides), sizes->max_box_w);
    const char built = PopupSetupDefaultButtons(title, message, 1, 1, 0, 0, 0, 2 * bh);
    sizes->min_box_w = min_w;
    if (!built) {
        PopupUndoOpening();
        return 0;
    }
    MWinWindow* win = m_popup_window;
    const bool titled = win->HasTitleBar();
    MWinButton* msg = win->GetButtonFromID("MSG", 0);
    float y = msg ? bh + 20 : 20;
    if (!titled) y -= 10;
    // A message of several lines pushes the field down below it.
    if (msg) y = std::max(y, msg->GetArea()->y + msg->GetArea()->h + 5);
    MWinButton* field = win->AddButton("TEXTEDIT", MWIN_BUTTON_TEXT_EDIT, m_popup_control_skin, nullptr, kCentred, y,
                                       win->GetArea()->w - kFieldSides, bh);
    if (!field) {
        PopupUndoOpening();
        return 0;
    }
    PopupSetupButton(field);
    field->TextEditRegisterStringVariable(buffer, size);
    field->SetCallback(MWinPopupGetTextCallback, 0, 0, this, 0);
    m_popup_text_edit = field;
    PopupCompleteSetup(cb, user);
    if (eng_main_window) {
        const Dimension* a = field->GetActualArea();
        const float cx = a->x + a->w * 0.5f, cy = a->y + a->h * 0.5f;
        float px = 0.0f, py = 0.0f;
        EngWindowVirtualToPixels(cx, cy, &px, &py);
        MoveMouse((int)px, (int)py);
        MoveSystemCursor(cx, cy);
    }
    field->TextEditTurnOnEditing();
    return 1;
}

// Opens a popup built around a control of width w: the box is at least
// w + 20 wide for the build; *y is where the control goes, under the message
// when there is one (so that the two never overlap), else at the top.
char MWin::PopupOpenAround(const char* title, const char* message, char ok_kind, char cancel_kind, char no, float w,
                           float extra_w, float extra_h, float* y) {
    if (!PopupCreateCollection()) return 0;
    MWinPopupSizes* sizes = PopupSizes();
    const float min_w = sizes->min_box_w;
    sizes->min_box_w = w + 20;
    const char built = PopupSetupDefaultButtons(title, message, ok_kind, cancel_kind, no, 0, extra_w, extra_h);
    sizes->min_box_w = min_w;
    if (!built) {
        PopupUndoOpening();
        return 0;
    }
    MWinButton* msg = m_popup_window->GetButtonFromID("MSG", 0);
    *y = msg ? msg->GetArea()->y + msg->GetArea()->h + 5 : 10;
    return 1;
}

char MWin::PopupScript(const char* title, const char* message, const char* text, const char* view_skin, float w,
                       float h, char ok_kind, char cancel_kind, char no, MWinPopupCallback cb, void* user) {
    CallGuard guard(this);
    float y = 0;
    if (!PopupOpenAround(title, message, ok_kind, cancel_kind, no, w, 20, h + 5, &y)) return 0;
    MWinWindow* win = m_popup_window;
    MWinScriptButton* view = win->AddScriptButton("SCRIPT", view_skin, kCentred, y, w, h);
    if (!view) {
        PopupUndoOpening();
        return 0;
    }
    PopupSetupButton(view);
    view->SetTextPointer(text);
    m_popup_script = view;
    return PopupCompleteSetup(cb, user);
}

namespace {

void MWinPopupPanelCallback(MWin* mwin, MWinButtonCallbackInfo* info, int, int, void*) {
    if (info) mwin->PopupPanelReport(info);
}

}  // namespace

// An activated entry (Return, a double click) presses OK on the next tick;
// any other change goes to the pick callback with the selected entry.
void MWin::PopupPanelReport(const MWinButtonCallbackInfo* info) {
    if (info->panel_value_1 == 1) {
        MWinButton* ok = PopupGetButton(MWIN_POPUP_OK);
        if (ok && m_popup_window) m_popup_window->SendButtonCallCallbackMessage(ok);
        return;
    }
    if (m_popup_pick) m_popup_pick(this, info->panel_value_2, m_popup_user);
}

char MWin::PopupPanel(const char* title, const char* message, int count, int per_page, float w, float h,
                      const ENG_CHAR* (*item_text)(int, MWinButton*, void*), char ok_kind, int** selection,
                      void (*pick)(MWin*, int, void*), MWinPopupCallback cb, void* user) {
    if (!selection || !*selection) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    CallGuard guard(this);
    float y = 0;
    if (!PopupOpenAround(title, message, ok_kind, 1, 0, w, 0, h, &y)) return 0;
    MWinWindow* win = m_popup_window;
    MWinButton* list = win->AddButton("PANEL", MWIN_BUTTON_PANEL, m_popup_control_skin, nullptr, kCentred, y, w, h);
    if (!list) {
        PopupUndoOpening();
        return 0;
    }
    PopupSetupButton(list);
    list->PanelSetStringsCallback(count, per_page, item_text, user);
    list->PanelRegisterIntVariable(*selection, 0);
    list->SetCallback(MWinPopupPanelCallback, 0, 0, this, 0);
    m_popup_panel = list;
    m_popup_pick = pick;
    return PopupCompleteSetup(cb, user);
}
