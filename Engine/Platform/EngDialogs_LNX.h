// What the GTK dialog files share: the records behind the opaque dialog,
// control and menu types of Engine/EngDialogs.h.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngDialogs.h"

struct EngGuiMenu_LNX {
    EngGuiControl_LNX* owner = nullptr;
    std::vector<std::string> items;  // Latin-1
    std::vector<EngUInt32> commands;
    std::vector<char> enabled;
    std::vector<char> checked;
    std::string title;
};

struct EngGuiControl_LNX {
    EngGuiWindow_LNX* window = nullptr;
    EngGuiControlKind kind = ENG_GUI_STATIC_TEXT;
    EngUInt32 signature = 0;
    int id = 0;
    EngUInt32 command = 0;
    int x = 0, y = 0, w = 0, h = 0;
    GtkWidget* widget = nullptr;  // placed in the window
    GtkWidget* inner = nullptr;   // the text view of a multi-line field, the box of a radio group
    std::vector<GtkWidget*> radios;
    EngGuiMenu_LNX menu;          // popup and radio group items
    int value = 0;                // popup and radio group: 1-based, 0 = none
    int quiet = 0;                // > 0 while the program itself changes the widget
};

struct EngGuiWindow_LNX {
    GtkWidget* window = nullptr;
    GtkWidget* fixed = nullptr;
    std::vector<std::unique_ptr<EngGuiControl_LNX>> controls;
    EngGuiEventHandler_LNX handler = nullptr;
    GMainLoop* loop = nullptr;  // set while a loop runs the dialog
    char quit = 0;
    char ctrl_q = 0;  // Ctrl+Q sends kEngGuiCommandQuit
};

// Delivers an event to the dialog's handler; kEngGuiEventNotHandled when it
// has none.
long EngGuiSendEvent_LNX(EngGuiWindow_LNX* window, EngUInt32 event_class, EngUInt32 kind, EngUInt32 command);
// Mirrors a popup's or radio group's value into its widget without sending a
// command.
void EngGuiApplyValue_LNX(EngGuiControl_LNX* control);
// The menu's item count, and a value kept within 0..count (1 at least when
// there are items).
int EngGuiClampValue_LNX(const EngGuiControl_LNX* control, int value);
void EngGuiAddRadio_LNX(EngGuiControl_LNX* control, const std::string& latin1);

// A dialog's own loop keeps the game's loop from reading its events, so a
// request to end the program (SIGTERM, SIGINT) would wait unseen until the
// dialog closed. A watch is held around every such loop: a request closes
// the dialogs then running through their `end` actions, and once the last
// of those loops has ended the request is passed on to the handler that was
// in place before (the window layer's, which ends the game's loop as on any
// other screen). A dialog opened after a request closes at once.
class EngGuiTerminationWatch_LNX {
public:
    explicit EngGuiTerminationWatch_LNX(std::function<void()> end);
    ~EngGuiTerminationWatch_LNX();
    EngGuiTerminationWatch_LNX(const EngGuiTerminationWatch_LNX&) = delete;
    EngGuiTerminationWatch_LNX& operator=(const EngGuiTerminationWatch_LNX&) = delete;
    // A request to end the program has arrived during a dialog.
    static bool Requested();

private:
    std::function<void()> end_;
};

// gtk_dialog_run under a termination watch: a request ends it with
// GTK_RESPONSE_DELETE_EVENT, as closing its window would.
gint EngGuiRunGtkDialog_LNX(GtkDialog* dialog);
