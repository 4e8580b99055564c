// Native alerts over GTK 3 and opening a file in the user's viewer.
#include <gtk/gtk.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngPopup.h"

extern char** environ;

namespace {

// The engine's text is ISO Latin-1; GTK wants UTF-8.
std::string Latin1ToUtf8(const ENG_CHAR* text) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        if (*p < 0x80) {
            out += static_cast<char>(*p);
        } else {
            out += static_cast<char>(0xC0 | (*p >> 6));
            out += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

bool GtkReady() {
    static int ready = -1;
    if (ready < 0) ready = gtk_init_check(nullptr, nullptr) ? 1 : 0;
    return ready == 1;
}

GtkMessageType MessageTypeFor(char type) {
    if (type == ENG_POPUP_WARNING || type == ENG_POPUP_ERROR) return GTK_MESSAGE_WARNING;
    if (type == ENG_POPUP_NOTE) return GTK_MESSAGE_INFO;
    return GTK_MESSAGE_OTHER;
}

// Runs a modal alert: the title (when not empty) is the main text and the
// message the secondary text. Returns the response.
gint RunAlert(GtkMessageType kind, GtkButtonsType buttons, const ENG_CHAR* title, const ENG_CHAR* message) {
    const std::string main_text = Latin1ToUtf8(title && *title ? title : message);
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, kind, buttons, "%s", main_text.c_str());
    if (title && *title) {
        const std::string secondary = Latin1ToUtf8(message);
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", secondary.c_str());
    }
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    while (gtk_events_pending()) gtk_main_iteration();
    return response;
}

}  // namespace

void EngMiscShowPopupMessage_LNX(char type, const ENG_CHAR* title, const ENG_CHAR* message) {
    if (!message) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Message not set");
        return;
    }
    if (!GtkReady()) {
        // No display: the text still reaches the user's terminal.
        fprintf(stderr, "%s\n%s\n", title ? title : "", message);
        return;
    }
    RunAlert(MessageTypeFor(type), GTK_BUTTONS_OK, title, message);
}

char EngMiscAskOkCancel_LNX(const ENG_CHAR* message, const ENG_CHAR* explanation) {
    if (!GtkReady()) {
        fprintf(stderr, "%s\n%s\n", message ? message : "", explanation ? explanation : "");
        return 0;
    }
    return RunAlert(GTK_MESSAGE_WARNING, GTK_BUTTONS_OK_CANCEL, message, explanation) == GTK_RESPONSE_OK;
}

// xdg-open with an argument vector: the path is never seen by a shell.
char EngMiscOpenFileInViewer_LNX(const char* path) {
    if (!path || !*path) return 0;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(path), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (err != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not start xdg-open [%d]", err);
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
