// The native dialog window: placing the window in the screen's work area,
// adding and addressing controls, their commands, and the event polling.
#include "Engine/MWin/SWin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"

namespace {

// Runs a native dialog whose controls are addressed by index. AddButtonToWindow gives each control
// the command number kCommandBase plus its index; the dialog layer sends that number to
// MacEventsHandler, which finds the SWin by its window and calls HandleButtonCallback with the
// index. CreateMainWindow has to come first, since controls and both kinds of event loop are
// refused without a window. Events are then served either by RunWindowLoop, which waits for the
// dialog to end, or by repeated calls of ProcessAnyWindowsMessages. QuitWindowLoop ends both.
const EngUInt32 kCommandBase = ENG_GUI_FOURCC('S', 'W', 'B', 'T');
const int kTitleBar = 30;
const char kTitle[] = "Vellamy";

// The dialog layer hands its window to the handler: which SWin owns it.
std::vector<std::pair<EngGuiWindowRef, SWin*>>& Owners() {
    // A static inside the function is built at the first call, so the list is ready even if a
    // window is made during static initialisation.
    static std::vector<std::pair<EngGuiWindowRef, SWin*>> owners;
    return owners;
}

// Returns null for a window not registered, which the event handler turns into an error.
SWin* OwnerOf(void* window) {
    for (auto& o : Owners())
        if (o.first == window) return o.second;
    return nullptr;
}

// The remove and erase pair drops the entries for this window and does nothing when there are
// none.
void Forget(EngGuiWindowRef window) {
    auto& o = Owners();
    o.erase(std::remove_if(o.begin(), o.end(), [&](const auto& p) { return p.first == window; }), o.end());
}

// The native kind a control type is made as.
bool NativeKind(SWinButtonType type, EngGuiControlKind* kind) {
    switch (type) {
        case SWIN_STATIC_TEXT: *kind = ENG_GUI_STATIC_TEXT; return true;
        case SWIN_PUSH_BUTTON: *kind = ENG_GUI_PUSH_BUTTON; return true;
        case SWIN_EDIT_TEXT: *kind = ENG_GUI_EDIT_TEXT_MULTI; return true;
        case SWIN_LIST: *kind = ENG_GUI_POPUP_BUTTON; return true;
        case SWIN_PICTURE: *kind = ENG_GUI_PICTURE; return true;
        // SWIN_CHOICE does not arrive here as such, because AddButtonToWindow has already turned
        // it into SWIN_LIST.
        default: return false;
    }
}

}  // namespace

// Makes no native window; that waits for CreateMainWindow, whose failure can be reported by its
// result.
SWin::SWin() : m_created(0), m_x(0), m_y(0), m_w(0), m_h(0), m_quit(0), m_count(0), m_handler(nullptr),
               m_window(nullptr), m_loop_running(0) {
    // Zeroed records have no control, callbacks or registered variables, which the later null
    // tests depend on.
    std::memset(m_buttons, 0, sizeof(m_buttons));
}

SWin::~SWin() {
    // Pictures go before the window, because releasing one needs its control, and the control
    // belongs to the dialog destroyed below.
    for (int i = 0; i < m_count; i++)
        if (m_buttons[i].type == SWIN_PICTURE && m_buttons[i].control)
            EngGuiQtReleasePicture_LNX(m_buttons[i].control, &m_buttons[i].picture);
    if (m_created) DestroyMainWindow();
}

// ---- the window ----

char SWin::CreateMainWindow(SWinCreateInfo* info) {
    if (!info) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No info specified");
        return 0;
    }
    // One window at a time; after DestroyMainWindow another can be made with the same object.
    if (m_created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Window already created");
        return 0;
    }
    int ax = 0, ay = 0, aw = 0, ah = 0;
    if (!EngGuiGetWorkArea_LNX(&ax, &ay, &aw, &ah)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "CreateNewWindow() Failed");
        return 0;
    }
    // The requested height includes the title bar, which is taken off here: 430 becomes 400. Both
    // sizes are then held to the work area.
    const int w = std::min((int)info->w, aw), h = std::min((int)info->h - kTitleBar, ah);
    // A negative coordinate asks for centring: a width of 400 in a work area 1000 wide gives 300.
    // The work area's own origin is added further down.
    int x = info->x < 0 ? (aw - w) / 2 : (int)info->x;
    int y = info->y < 0 ? (ah - h) / 2 : (int)info->y;
    // Pulls an overhanging window back to the edge. Since the width is at most the work area's,
    // the result is not negative.
    if (x + w > aw) x = aw - w;
    if (y + h > ah) y = ah - h;
    m_x = ax + x;
    m_y = ay + y;
    m_w = w;
    m_h = h;
    m_window = EngGuiCreateDialog_LNX(kTitle, m_x, m_y, w, h);
    if (!m_window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "CreateNewWindow() Failed");
        return 0;
    }
    if (!EngGuiInstallHandler_LNX(m_window, MacEventsHandler, &m_handler)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "InstallApplicationEventHandler failed [%d]", -1);
        // Takes the dialog down again, so a failed start leaves no window behind and m_created
        // stays 0.
        EngGuiDestroyDialog_LNX(&m_handler, &m_window);
        return 0;
    }
    // Must be in place before events arrive, as the handler refuses a window it cannot find here.
    Owners().push_back({m_window, this});
    // Ctrl+Q then arrives as the quit command, which MacEventsHandler passes to QuitWindowLoop.
    EngGuiSendQuitCommandOnCtrlQ_LNX(m_window, 1);
    EngGuiShowDialog_LNX(m_window, 1);
    m_count = 0;
    m_created = 1;
    // Clears a quit left from an earlier window; otherwise polling would stop at the first call.
    m_quit = 0;
    return 1;
}

void SWin::DestroyMainWindow() {
    if (!m_created || !m_window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return;
    }
    // Done while m_window still names the window, because the next call is given the address of
    // that member.
    Forget(m_window);
    EngGuiDestroyDialog_LNX(&m_handler, &m_window);
    m_created = 0;
}

// Gives the size actually used, without the title bar and after limiting to the work area. Either
// pointer may be null.
void SWin::GetSize(int* w, int* h) {
    if (w) *w = m_w;
    if (h) *h = m_h;
}

// Gives screen coordinates, with the work area's origin included, and not the position that was
// asked for. Either pointer may be null.
void SWin::GetPos(int* x, int* y) {
    if (x) *x = m_x;
    if (y) *y = m_y;
}

// ---- controls ----

int SWin::AddButtonToWindow(SWinButtonType type, int x, int y, int w, int h, const char* text) {
    if (!m_created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return -1;
    }
    if (m_count >= SWIN_MAX_BUTTONS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many buttons");
        return -1;
    }
    w = std::min(w, (int)m_w);
    h = std::min(h, (int)m_h);
    // Negative coordinates centre the control: a width of 100 in a window 400 wide gives 200 - 50
    // = 150. This follows the limiting of w and h, so the centring uses the final size.
    if (x < 0) x = m_w / 2 - w / 2;
    if (y < 0) y = m_h / 2 - h / 2;
    if (x + w > m_w) x = m_w - w;
    if (y + h > m_h) y = m_h - h;
    if (type == SWIN_GROUP_FRAME) return 0;
    // A choice is recorded as a list, so IsList and the list methods accept it without a case of
    // their own.
    if (type == SWIN_CHOICE) type = SWIN_LIST;
    EngGuiControlKind kind;
    if (!NativeKind(type, &kind)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown button type %d", (int)type);
        return -1;
    }
    // The record after the last one is filled, but m_count rises only once the control exists.
    // After a failure the next control reuses this place.
    SWinButtonRecord& r = m_buttons[m_count];
    std::memset(&r, 0, sizeof(r));
    r.type = type;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    // Static texts sit 3 pixels lower, level with the other controls' texts.
    const int dy = type == SWIN_STATIC_TEXT ? 3 : 0;
    // The last argument is the number the event handler later turns back into the index. Lists and
    // pictures are given an empty text, as their content is set afterwards.
    r.control = EngGuiAddControl_LNX(m_window, kind, kCommandBase, m_count, x, y + dy, w, h,
                                     type == SWIN_LIST || type == SWIN_PICTURE ? "" : text, kCommandBase + m_count);
    if (!r.control) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create button.");
        return -1;
    }
    EngGuiShowDialog_LNX(m_window, 1);
    // Returns the index before counting up. Records are not removed or shifted while the window
    // lives, so callers may keep it.
    return m_count++;
}

int SWin::AddGroupFrameToWindow(int x, int y, int w, int h, const char* text) {
    return AddButtonToWindow(SWIN_GROUP_FRAME, x, y, w, h, text);
}

int SWin::AddTextButtonToWindow(int x, int y, int w, int h, const char* text, SWinTextAlign align) {
    const int n = AddButtonToWindow(SWIN_STATIC_TEXT, x, y, w, h, text);
    // Skipped for -1, so the caller still sees the failure of the add.
    if (n >= 0) SetButtonTextAlign(n, align);
    return n;
}

int SWin::AddPushButtonToWindow(int x, int y, int w, int h, const char* text, void (*cb)(SWin*)) {
    const int n = AddButtonToWindow(SWIN_PUSH_BUTTON, x, y, w, h, text);
    if (n >= 0) m_buttons[n].push_cb = cb;
    return n;
}

// The callback is stored after the entries are filled; filling selects the first entry but makes
// no call in either case.
int SWin::AddListButtonToWindow(int x, int y, int w, int h, int count, char strs[][256], void (*cb)(SWin*, int)) {
    const int n = AddButtonToWindow(SWIN_LIST, x, y, w, h, nullptr);
    if (n < 0) return n;
    ListSetStrs(n, count, strs);
    m_buttons[n].list_cb = cb;
    return n;
}

// Differs from a plain list in its callback, which receives the selection as a char.
int SWin::AddChoiceButtonToWindow(int x, int y, int w, int h, int count, char strs[][256], void (*cb)(SWin*, char)) {
    const int n = AddButtonToWindow(SWIN_CHOICE, x, y, w, h, nullptr);
    if (n < 0) return n;
    ListSetStrs(n, count, strs);
    m_buttons[n].char_cb = cb;
    return n;
}

int SWin::AddPictureButtonToWindow(int x, int y, int w, int h, const char* path) {
    const int n = AddButtonToWindow(SWIN_PICTURE, x, y, w, h, nullptr);
    if (n >= 0 && !PictureSetFromFile(n, path)) return -1;
    return n;
}

// Includes the validity check, so methods that call it need no check of n before it. Choices count
// as lists here.
bool SWin::IsList(int n) const { return Valid(n) && m_buttons[n].type == SWIN_LIST; }

// Works for push buttons, static texts and edit texts; null clears the text.
char SWin::SetButtonText(int n, const char* text) {
    if (!Valid(n)) return 0;
    SWinButtonRecord& r = m_buttons[n];
    if (!r.control) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No button");
        return 0;
    }
    switch (r.type) {
        case SWIN_PUSH_BUTTON: EngGuiSetBevelButtonTextString_LNX(r.control, text ? text : ""); return 1;
        case SWIN_STATIC_TEXT: EngGuiSetStaticTextString_LNX(r.control, text ? text : ""); return 1;
        case SWIN_EDIT_TEXT: EngGuiSetEditableTextString_LNX(r.control, text ? text : ""); return 1;
        default:
            DebugErrorAlt(__PRETTY_FUNCTION__, "Only supported for push button,static and edit text buttons");
            return 0;
    }
}

char SWin::GetButtonText(int n, char* buffer, int size) {
    if (!Valid(n) || !buffer || size < 1) return 0;
    SWinButtonRecord& r = m_buttons[n];
    // A result of 0 still counts as success; only a negative one is a failure.
    if (r.type == SWIN_STATIC_TEXT) return EngGuiGetStaticTextString_LNX(r.control, buffer, size) >= 0;
    if (r.type == SWIN_EDIT_TEXT) return EngGuiGetEditableTextString_LNX(r.control, buffer, size) >= 0;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Only supported for Edit buttons");
    return 0;
}

char SWin::SetButtonTextAlign(int n, SWinTextAlign align) {
    // The range is checked before the value is cast to the native type below.
    if (!Valid(n) || align < SWIN_ALIGN_LEFT || align > SWIN_ALIGN_RIGHT) return 0;
    if (!EngGuiSetControlTextAlign_LNX(m_buttons[n].control, (EngGuiTextAlign)align)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem setting the alignment <%d>", (int)align);
        return 0;
    }
    return 1;
}

char SWin::SetDefaultPushButton(int n) {
    if (!Valid(n)) return 0;
    if (m_buttons[n].type != SWIN_PUSH_BUTTON) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a push button");
        return 0;
    }
    EngGuiSetDefaultButton_LNX(m_window, m_buttons[n].control);
    return 1;
}

char SWin::EnableButton(int n, char on) {
    if (!Valid(n)) return 0;
    EngGuiEnableControl_LNX(m_buttons[n].control, on);
    return 1;
}

char SWin::Show(int n, char on) {
    if (!Valid(n)) return 0;
    EngGuiGuiShowControl_LNX(m_buttons[n].control, on);
    return 1;
}

// Returns the recorded position, which for a static text does not contain the 3 pixels added on
// screen. The values can therefore be given back to MoveButton without drifting.
char SWin::GetButtonPos(int n, int* x, int* y, int* w, int* h) {
    if (!Valid(n)) return 0;
    const SWinButtonRecord& r = m_buttons[n];
    if (x) *x = r.x;
    if (y) *y = r.y;
    if (w) *w = r.w;
    if (h) *h = r.h;
    return 1;
}

// A negative value keeps the old one, so (n, 50, -1, -1, -1) changes x alone. A static text
// recorded at y 100 is placed at 103. Unlike at creation, nothing is centred or limited to the
// window.
char SWin::MoveButton(int n, int x, int y, int w, int h) {
    if (!Valid(n)) return 0;
    SWinButtonRecord& r = m_buttons[n];
    if (x >= 0) r.x = x;
    if (y >= 0) r.y = y;
    if (w >= 0) r.w = w;
    if (h >= 0) r.h = h;
    EngGuiMoveControl_LNX(r.control, r.x, r.y + (r.type == SWIN_STATIC_TEXT ? 3 : 0), r.w, r.h);
    return 1;
}

char SWin::PushButtonSetCallback(int n, void (*cb)(SWin*)) {
    if (!Valid(n)) return 0;
    if (m_buttons[n].type != SWIN_PUSH_BUTTON) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a push button");
        return 0;
    }
    m_buttons[n].push_cb = cb;
    return 1;
}

char SWin::ListSetCallback(int n, void (*cb)(SWin*, int)) {
    if (!Valid(n)) return 0;
    if (!IsList(n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a list button");
        return 0;
    }
    m_buttons[n].list_cb = cb;
    return 1;
}

// Independent of ListSetCallback: with both set, both are called, the int one first.
char SWin::ListSetCharCallback(int n, void (*cb)(SWin*, char)) {
    if (!Valid(n)) return 0;
    if (!IsList(n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a list button");
        return 0;
    }
    m_buttons[n].char_cb = cb;
    return 1;
}

char SWin::ListSetStrs(int n, int count, char strs[][256]) {
    if (!IsList(n)) return 0;
    if (count < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No entries");
        return 0;
    }
    if (!strs) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No strings");
        return 0;
    }
    EngGuiMenuRef menu = nullptr;
    if (!EngGuiGetPopupButtonMenu_LNX(m_buttons[n].control, &menu) || !menu) return 0;
    // Emptied first, so the new entries replace the old ones.
    EngGuiResetMenu_LNX(menu);
    for (int i = 0; i < count; i++) {
        // Ends the string in the caller's own array, so the array must be writable and an entry
        // keeps at most 255 characters.
        strs[i][255] = 0;
        EngGuiAddStringToMenu_LNX(menu, strs[i]);
    }
    // The control is matched to its refilled menu before an entry is selected in it.
    EngGuiSyncPopupButtonToMenu_LNX(m_buttons[n].control);
    m_buttons[n].count = count;
    // Goes back to the first entry without running callbacks or writing registered variables; use
    // ListSetSel where those must hear of it.
    m_buttons[n].selection = 0;
    EngGuiSetPopupControlCurrentSelection_LNX(m_buttons[n].control, 0);
    return 1;
}

char SWin::ListSetStrsCallback(int n, int count, char* (*item)(int)) {
    if (!IsList(n)) return 0;
    if (!item) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No strings callback");
        return 0;
    }
    // Checked before count is used as the size of the allocation below.
    if (count < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No entries");
        return 0;
    }
    std::unique_ptr<char[][256]> strs(new char[count][256]);
    for (int i = 0; i < count; i++) {
        const char* s = item(i);
        // Each string is copied before the next is asked for, so `item` may return the same buffer
        // every time. Null gives an empty entry, and longer texts are cut at 255 characters.
        std::snprintf(strs[i], 256, "%s", s ? s : "");
    }
    return ListSetStrs(n, count, strs.get());
}

char SWin::ListSetSel(int n, int selection) {
    if (!IsList(n)) return 0;
    SWinButtonRecord& r = m_buttons[n];
    // Stored before the callbacks run, so ListGetSel called from one of them returns the new
    // value. A selection made by the program runs the callbacks just as a user's choice does.
    r.selection = selection;
    EngGuiSetPopupControlCurrentSelection_LNX(r.control, selection);
    if (r.list_cb) r.list_cb(this, selection);
    if (r.char_cb) r.char_cb(this, (char)selection);
    return 1;
}

// -1 means n is not a list.
int SWin::ListGetSel(int n) { return IsList(n) ? m_buttons[n].selection : -1; }

signed char SWin::ChoiceGetSel(int n) { return IsList(n) ? (signed char)m_buttons[n].selection : -1; }

// The variable supplies the first selection, which also runs any callback already set. Its address
// is kept and written at each later choice by the user, so it must stay valid as long as the
// window serves events.
char SWin::ListRegisterIntVariable(int n, int* v) {
    if (!IsList(n) || !v) return 0;
    m_buttons[n].int_var = v;
    return ListSetSel(n, *v);
}

// Can be used beside an int variable on the same list; a user's choice then writes both. The same
// lifetime rule holds.
char SWin::ListRegisterCharVariable(int n, char* v) {
    if (!IsList(n) || !v) return 0;
    m_buttons[n].char_var = v;
    return ListSetSel(n, *v);
}

char SWin::PictureSetFromFile(int n, const char* path) {
    if (!Valid(n)) return 0;
    if (m_buttons[n].type != SWIN_PICTURE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a picture button");
        return 0;
    }
    // Tested here so that a wrong path is reported by name before the picture loader is called.
    if (!path || !EngFileExists(path)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File <%s> does not exist", path ? path : "");
        return 0;
    }
    // The picture is kept in the record, from which the destructor releases it.
    return EngGuiQtSetPictPictureFromFile_LNX(m_buttons[n].control, path, &m_buttons[n].picture);
}

// ---- commands and polling ----

void SWin::HandleButtonCallback(int n) {
    if (!Valid(n)) return;
    SWinButtonRecord& r = m_buttons[n];
    if (r.type == SWIN_PUSH_BUTTON) {
        // A push button without a callback is allowed and does nothing.
        if (r.push_cb) r.push_cb(this);
        return;
    }
    if (r.type != SWIN_LIST) return;
    // The record is refreshed first, then the variables, then the callbacks, so a callback finds
    // all of them already showing the new choice.
    r.selection = EngGuiGetPopupControlCurrentSelection_LNX(r.control);
    if (r.int_var) *r.int_var = r.selection;
    if (r.char_var) *r.char_var = (char)r.selection;
    if (r.list_cb) r.list_cb(this, r.selection);
    if (r.char_cb) r.char_cb(this, (char)r.selection);
}

// Static, as the dialog layer calls it with the window and no object. An unknown window or a null
// event gives -1, and what is not meant for this dialog is returned as not handled.
long SWin::MacEventsHandler(EngGuiHandlerCall_LNX*, EngGuiEvent_LNX* event, void* context) {
    SWin* s = OwnerOf(context);
    if (!s || !event) return -1;
    if (event->event_class != kEngGuiEventClassCommand) return kEngGuiEventNotHandled;
    if (event->command == kEngGuiCommandQuit) {
        s->QuitWindowLoop();
        return kEngGuiNoErr;
    }
    // Lets through the numbers of existing controls only: with three controls, kCommandBase to
    // kCommandBase + 2 become indices 0 to 2.
    if (event->command < kCommandBase || event->command >= kCommandBase + (EngUInt32)s->m_count)
        return kEngGuiEventNotHandled;
    s->HandleButtonCallback((int)(event->command - kCommandBase));
    return kEngGuiNoErr;
}

char SWin::RunWindowLoop() {
    if (!m_created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return 0;
    }
    // Tells QuitWindowLoop that a dialog loop is there to be ended; it is cleared again as soon as
    // that loop returns.
    m_loop_running = 1;
    EngGuiDoDialog_LNX(&m_handler, &m_window, 1, 0);
    m_loop_running = 0;
    return 1;
}

char SWin::QuitWindowLoop() {
    if (!m_created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return 0;
    }
    // The flag ends polling, while the call below ends a running dialog loop. Both are needed
    // because either way of serving events may be in use.
    m_quit = 1;
    if (m_loop_running) EngGuiQuitDialog_LNX(m_window);
    return 1;
}

// For callers with a loop of their own. Returns 1 when an event was served, 2 when none was but
// the window goes on, and 0 after a quit or without a window.
char SWin::ProcessAnyWindowsMessages() {
    if (!m_created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return 0;
    }
    if (m_quit) return 0;
    if (EngGuiProcessOneEvent_LNX() == 1) return 1;
    // Looked at again because the call above may have set it. When a served event sets it, the
    // caller still gets 1, and 0 follows on the next call.
    return m_quit ? 0 : 2;
}
