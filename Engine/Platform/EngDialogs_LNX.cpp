// Dialog windows over GTK 3: creation, the builders that stand in for
// interface files, event delivery and the loops that run a dialog.
#include "Engine/Platform/EngDialogs_LNX.h"

#include <SDL.h>
#include <fcntl.h>
#include <glib-unix.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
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

namespace {

// The signals that ask the program to end, and what the watch keeps of them.
const int kEndSignals[] = {SIGTERM, SIGINT};
const int kNumEndSignals = sizeof(kEndSignals) / sizeof(kEndSignals[0]);

struct TerminationState {
    int pipe_fds[2] = {-1, -1};       // the handler's wake-up for the dialog loops
    struct sigaction saved[kNumEndSignals];
    char replaced[kNumEndSignals] = {};
    guint source = 0;
    std::vector<std::function<void()>*> ends;  // of the running loops, innermost last
    bool requested = false;
    bool passed_on = false;
};

TerminationState& Termination() {
    static TerminationState state;
    return state;
}

volatile sig_atomic_t termination_signal = 0;

void OnEndSignal(int sig) {
    const int saved_errno = errno;
    termination_signal = sig;
    const int fd = Termination().pipe_fds[1];
    if (fd >= 0) {
        const char byte = 1;
        if (write(fd, &byte, 1) < 0) {
            // The pipe is full: a wake-up is already waiting.
        }
    }
    errno = saved_errno;
}

gboolean OnTerminationRequest(gint fd, GIOCondition, gpointer) {
    char bytes[16];
    while (read(fd, bytes, sizeof(bytes)) > 0) {
    }
    TerminationState& t = Termination();
    t.requested = true;
    DebugInfoAlt(__PRETTY_FUNCTION__, "Signal %d: closing the open dialogs", (int)termination_signal);
    // Innermost first; an end may finish a loop whose watch then goes.
    std::vector<std::function<void()>*> ends = t.ends;
    for (auto it = ends.rbegin(); it != ends.rend(); ++it)
        if (std::find(t.ends.begin(), t.ends.end(), *it) != t.ends.end()) (**it)();
    return G_SOURCE_CONTINUE;
}

}  // namespace

EngGuiTerminationWatch_LNX::EngGuiTerminationWatch_LNX(std::function<void()> end) : end_(std::move(end)) {
    TerminationState& t = Termination();
    if (t.ends.empty()) {
        if (t.pipe_fds[0] < 0 && pipe2(t.pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
            t.pipe_fds[0] = t.pipe_fds[1] = -1;
            DebugErrorAlt(__PRETTY_FUNCTION__, "No pipe: a signal waits for the dialog to close");
        }
        if (t.pipe_fds[0] >= 0) {
            for (int i = 0; i < kNumEndSignals; i++) {
                t.replaced[i] = 0;
                if (sigaction(kEndSignals[i], nullptr, &t.saved[i]) != 0) continue;
                // A signal the program was started to ignore stays ignored.
                if (!(t.saved[i].sa_flags & SA_SIGINFO) && t.saved[i].sa_handler == SIG_IGN) continue;
                struct sigaction action = {};
                action.sa_handler = OnEndSignal;
                sigemptyset(&action.sa_mask);
                action.sa_flags = SA_RESTART;
                t.replaced[i] = sigaction(kEndSignals[i], &action, nullptr) == 0;
            }
            t.source = g_unix_fd_add(t.pipe_fds[0], G_IO_IN, OnTerminationRequest, nullptr);
        }
    }
    // A request the window layer took before this dialog (while no dialog
    // loop ran) waits in its queue: the dialog does not open over it. Looked
    // for once the watch's handlers are in place, so that a signal that came
    // in between (still to be queued by the window layer's next pump) is
    // not lost: it is queued by this pump, and any later one is the watch's.
    if (!t.requested && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) t.requested = t.passed_on = true;
    }
    t.ends.push_back(&end_);
}

EngGuiTerminationWatch_LNX::~EngGuiTerminationWatch_LNX() {
    TerminationState& t = Termination();
    t.ends.erase(std::remove(t.ends.begin(), t.ends.end(), &end_), t.ends.end());
    if (!t.ends.empty()) return;
    if (t.source) g_source_remove(t.source);
    t.source = 0;
    for (int i = 0; i < kNumEndSignals; i++)
        if (t.replaced[i]) sigaction(kEndSignals[i], &t.saved[i], nullptr);
    // The request goes on to the handler in place before, once.
    if (t.requested && !t.passed_on && termination_signal) {
        t.passed_on = true;
        raise(termination_signal);
    }
}

bool EngGuiTerminationWatch_LNX::Requested() { return Termination().requested; }

gint EngGuiRunGtkDialog_LNX(GtkDialog* dialog) {
    if (!dialog) return GTK_RESPONSE_NONE;
    if (EngGuiTerminationWatch_LNX::Requested()) return GTK_RESPONSE_DELETE_EVENT;
    EngGuiTerminationWatch_LNX watch([dialog] { gtk_dialog_response(dialog, GTK_RESPONSE_DELETE_EVENT); });
    return gtk_dialog_run(dialog);
}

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

namespace {

gboolean NoteDrawn(GtkWidget*, cairo_t*, gpointer drawn) {
    *static_cast<bool*>(drawn) = true;
    return FALSE;
}

}  // namespace

char EngGuiBringDialogToScreen_LNX(EngGuiWindowRef window, double seconds) {
    if (!window) return 0;
    EngGuiShowDialog_LNX(window, 1);
    gtk_window_present(GTK_WINDOW(window->window));
    bool drawn = false;
    const gulong handler = g_signal_connect_after(window->window, "draw", G_CALLBACK(NoteDrawn), &drawn);
    gtk_widget_queue_draw(window->window);
    // The display's time, not the game's: this waits for the display server
    // (and a window manager) to map the window and for its frame clock.
    const gint64 end = g_get_monotonic_time() + static_cast<gint64>(seconds * 1000000.0);
    while (!drawn && g_get_monotonic_time() < end) {
        // Blocks until the display or the frame clock has work, 10 ms at most.
        GSource* guard = g_timeout_source_new(10);
        g_source_set_callback(guard, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(guard, nullptr);
        g_main_context_iteration(nullptr, TRUE);
        g_source_destroy(guard);
        g_source_unref(guard);
    }
    g_signal_handler_disconnect(window->window, handler);
    // The end of the frame goes to the display now: a compositing window
    // manager shows the window's new contents only once it has it.
    gdk_display_flush(gdk_display_get_default());
    return drawn ? 1 : 0;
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
        {
            // Closed as an unanswered close of its window would close it.
            EngGuiTerminationWatch_LNX watch([w] {
                EngGuiQuitDialog_LNX(w);
                gtk_widget_hide(w->window);
            });
            if (!EngGuiTerminationWatch_LNX::Requested()) g_main_loop_run(w->loop);
        }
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
