// Dialog windows over GTK 3: creation, the builders that stand in for
// interface files, event delivery and the loops that run a dialog.
#include "Engine/Platform/EngDialogs_LNX.h"

#include <map>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngText_LNX.h"

struct EngGuiNib_LNX {
    struct Window {
        std::string title;
        int w = 0, h = 0;
        EngGuiDialogBuilder_LNX builder = nullptr;
        void* data = nullptr;
    };
    std::map<std::string, Window> windows;
};

namespace {

const long kNibNotFound = -43;  // the file does not exist

std::map<std::string, EngGuiNib_LNX>& Nibs() {
    static std::map<std::string, EngGuiNib_LNX> nibs;
    return nibs;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    EngGuiWindow_LNX* window = static_cast<EngGuiWindow_LNX*>(data);
    if (EngGuiSendEvent_LNX(window, kEngGuiEventClassWindow, kEngGuiEventWindowClose, 0) != kEngGuiNoErr) {
        // Not taken: closing ends the dialog's loop; the owner destroys it.
        EngGuiQuitDialog_LNX(window);
        gtk_widget_hide(window->window);
    }
    return TRUE;  // the window object stays until EngGuiDestroyDialog_LNX
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer data) {
    EngGuiWindow_LNX* window = static_cast<EngGuiWindow_LNX*>(data);
    if (!window->ctrl_q || !(key->state & GDK_CONTROL_MASK)) return FALSE;
    if (gdk_keyval_to_lower(key->keyval) != GDK_KEY_q) return FALSE;
    EngGuiSendEvent_LNX(window, kEngGuiEventClassCommand, kEngGuiEventProcessCommand, kEngGuiCommandQuit);
    return TRUE;
}

}  // namespace

char EngGuiInit_LNX() {
    static int state = 0;  // 0 not tried, 1 running, -1 failed
    if (state == 0) {
        // The program formats numbers itself: GTK must not switch the locale
        // (unless another part of the program started GTK already).
        if (!gdk_display_get_default()) gtk_disable_setlocale();
        state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
        if (state < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open the display for dialogs");
    }
    return state > 0 ? 1 : 0;
}

EngGuiWindowRef EngGuiCreateDialog_LNX(const char* title, int x, int y, int w, int h) {
    if (!EngGuiInit_LNX()) return nullptr;
    EngGuiWindow_LNX* window = new EngGuiWindow_LNX;
    window->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window->window), EngLatin1ToUtf8_LNX(title ? title : "").c_str());
    gtk_window_set_resizable(GTK_WINDOW(window->window), FALSE);
    // Over the game's window too, which is not a GTK window.
    gtk_window_set_keep_above(GTK_WINDOW(window->window), TRUE);
    window->fixed = gtk_fixed_new();
    gtk_widget_set_size_request(window->fixed, w > 0 ? w : 1, h > 0 ? h : 1);
    gtk_container_add(GTK_CONTAINER(window->window), window->fixed);
    if (x < 0 || y < 0) {
        gtk_window_set_position(GTK_WINDOW(window->window), GTK_WIN_POS_CENTER);
    } else {
        gtk_window_move(GTK_WINDOW(window->window), x, y);
    }
    g_signal_connect(window->window, "delete-event", G_CALLBACK(OnDelete), window);
    g_signal_connect(window->window, "key-press-event", G_CALLBACK(OnKeyPress), window);
    return window;
}

char EngGuiInstallHandler_LNX(EngGuiWindowRef window, EngGuiEventHandler_LNX handler, EngGuiHandlerUPP* out) {
    if (!window || !handler) return 0;
    window->handler = handler;
    if (out) {
        if (!*out) *out = new EngGuiHandlerRoutine_LNX;
        (*out)->handler = handler;
    }
    return 1;
}

long EngGuiSendEvent_LNX(EngGuiWindow_LNX* window, EngUInt32 event_class, EngUInt32 kind, EngUInt32 command) {
    if (!window || !window->handler) return kEngGuiEventNotHandled;
    EngGuiEvent_LNX event = {event_class, kind, command};
    return window->handler(nullptr, &event, window);
}

void EngGuiQuitDialog_LNX(EngGuiWindowRef window) {
    if (!window) return;
    window->quit = 1;
    if (window->loop) g_main_loop_quit(window->loop);
}

char EngGuiIsDialogLoopRunning_LNX(EngGuiWindowRef window) { return window && window->loop ? 1 : 0; }

int EngGuiProcessOneEvent_LNX() {
    if (!EngGuiInit_LNX()) return 1;
    return g_main_context_iteration(nullptr, FALSE) ? 2 : 1;
}

void EngGuiShowDialog_LNX(EngGuiWindowRef window, char show) {
    if (!window) return;
    if (show) {
        gtk_widget_show_all(window->window);  // controls the program hid are marked no-show-all
    } else {
        gtk_widget_hide(window->window);
    }
}

// The monitor the dialogs open on: the primary one, else the first.
static GdkMonitor* DialogMonitor() {
    if (!EngGuiInit_LNX()) return nullptr;
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

char EngGuiGetScreenSize_LNX(int* w, int* h) {
    GdkMonitor* monitor = DialogMonitor();
    if (!monitor) return 0;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    if (w) *w = area.width;
    if (h) *h = area.height;
    return 1;
}

char EngGuiGetWorkArea_LNX(int* x, int* y, int* w, int* h) {
    GdkMonitor* monitor = DialogMonitor();
    if (!monitor) return 0;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    if (x) *x = area.x;
    if (y) *y = area.y;
    if (w) *w = area.width;
    if (h) *h = area.height;
    return 1;
}

void EngGuiSendQuitCommandOnCtrlQ_LNX(EngGuiWindowRef window, char on) {
    if (window) window->ctrl_q = on;
}

char EngGuiRegisterDialogBuilder_LNX(const char* file, const char* window_name, const char* title, int w, int h,
                                     EngGuiDialogBuilder_LNX builder, void* data) {
    if (!file || !window_name || !builder) return 0;
    EngGuiNib_LNX::Window& entry = Nibs()[file].windows[window_name];
    entry.title = title ? title : "";
    entry.w = w;
    entry.h = h;
    entry.builder = builder;
    entry.data = data;
    return 1;
}

char EngGuiLoadNIB_LNX(const char* name, EngGuiNibRef* out) {
    if (!out || !name) return 0;
    auto it = Nibs().find(name);
    if (it == Nibs().end()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load NIB <%s> [%ld]", name, kNibNotFound);
        return 0;
    }
    *out = &it->second;
    return 1;
}

void EngGuiReleaseNIB_LNX(EngGuiNibRef) {}  // builders stay registered

char EngGuiLoadMenuFromNIB_LNX(const char* name) {
    EngGuiNibRef nib = nullptr;
    if (!EngGuiLoadNIB_LNX(name, &nib)) return 0;
    // The game's window has no menu bar on this desktop: nothing to install.
    EngGuiReleaseNIB_LNX(nib);
    return 1;
}

char EngGuiLoadDialogFromNib_LNX(const char* file, const char* window_name, EngGuiEventHandler_LNX handler,
                                 char run, EngGuiHandlerUPP* routine_out, EngGuiWindowRef* window_out) {
    const char* label = __PRETTY_FUNCTION__;
    if (!file || !window_name || !routine_out || !window_out) return 0;
    if (*routine_out || *window_out) DebugErrorAlt(label, "Warning - parameters not null");
    *routine_out = nullptr;
    *window_out = nullptr;
    EngGuiNibRef nib = nullptr;
    auto found = Nibs().find(file);
    if (found == Nibs().end()) {
        DebugErrorAlt(label, "CreateNibReference() failed [%d]", static_cast<int>(kNibNotFound));
        return 0;
    }
    nib = &found->second;
    auto entry = nib->windows.find(window_name);
    EngGuiWindowRef window = nullptr;
    if (entry != nib->windows.end()) {
        const EngGuiNib_LNX::Window& w = entry->second;
        window = EngGuiCreateDialog_LNX(w.title.c_str(), -1, -1, w.w, w.h);
        if (window && !w.builder(window, w.data)) {
            EngGuiHandlerUPP none = nullptr;
            EngGuiDestroyDialog_LNX(&none, &window);
        }
    }
    EngGuiReleaseNIB_LNX(nib);
    if (!window) {
        DebugErrorAlt(label, "CreateWindowFromNib() failed [%d]", static_cast<int>(kNibNotFound));
        return 0;
    }
    if (!EngGuiInstallHandler_LNX(window, handler, routine_out)) {
        DebugErrorAlt(label, "InstallWindowEventHandler() failed [%d]", -1);
        EngGuiDestroyDialog_LNX(routine_out, &window);
        return 0;
    }
    *window_out = window;
    if (run) EngGuiDoDialog_LNX(routine_out, window_out, 0, 1);
    return 1;
}

char EngGuiLoadAndRunDialogFromNib_LNX(const char* file, const char* window_name,
                                       EngGuiEventHandler_LNX handler, EngGuiWindowRef* window_out) {
    EngGuiHandlerUPP routine = nullptr;
    return EngGuiLoadDialogFromNib_LNX(file, window_name, handler, 1, &routine, window_out);
}

char EngGuiDoDialog_LNX(EngGuiHandlerUPP* routine, EngGuiWindowRef* window, char modal, char destroy_after) {
    if (!routine || !window || !*routine || !*window) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "No dialog to run");
        return 0;
    }
    EngGuiWindow_LNX* w = *window;
    char result = 1;
    if (w->loop) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Dialog in wrong state");
        result = 0;
    } else {
        gtk_window_set_modal(GTK_WINDOW(w->window), modal ? TRUE : FALSE);
        EngGuiShowDialog_LNX(w, 1);
        gtk_window_present(GTK_WINDOW(w->window));
        w->quit = 0;
        w->loop = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(w->loop);
        g_main_loop_unref(w->loop);
        w->loop = nullptr;
    }
    if (destroy_after) EngGuiDestroyDialog_LNX(routine, window);
    return result;
}

void EngGuiDestroyDialog_LNX(EngGuiHandlerUPP* routine, EngGuiWindowRef* window) {
    if (!routine || !window || (!*routine && !*window)) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "Nothing to destroy");
        return;
    }
    if (*window) {
        EngGuiWindow_LNX* w = *window;
        if (w->loop) g_main_loop_quit(w->loop);
        for (auto& c : w->controls) {
            for (GtkWidget* r : c->radios) g_signal_handlers_disconnect_matched(r, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, c.get());
            g_signal_handlers_disconnect_matched(c->widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, c.get());
        }
        gtk_widget_destroy(w->window);
        // Let the desktop take the window down before it is forgotten.
        for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
        delete w;
    }
    delete *routine;
    *routine = nullptr;
    *window = nullptr;
}
