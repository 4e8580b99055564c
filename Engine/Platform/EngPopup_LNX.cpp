// Native alerts over GTK 3 and opening a file in the user's viewer.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngDialogs.h"
#include "Engine/EngPopup.h"
#include "Engine/Platform/EngDialogs_LNX.h"
#include "Engine/Platform/EngLinks_LNX.h"
#include "Engine/Platform/EngText_LNX.h"

namespace {

GtkMessageType MessageTypeFor(char type) {
    if (type == ENG_POPUP_WARNING || type == ENG_POPUP_ERROR) return GTK_MESSAGE_WARNING;
    if (type == ENG_POPUP_NOTE) return GTK_MESSAGE_INFO;
    return GTK_MESSAGE_OTHER;
}

// Runs a modal alert: the title (when not empty) is the main text and the
// message the secondary text. Returns the response.
gint RunAlert(GtkMessageType kind, GtkButtonsType buttons, const ENG_CHAR* title, const ENG_CHAR* message) {
    const std::string main_text = EngLatin1ToUtf8_LNX(title && *title ? title : message);
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, kind, buttons, "%s", main_text.c_str());
    if (title && *title) {
        const std::string secondary = EngLatin1ToUtf8_LNX(message);
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", secondary.c_str());
    }
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    const gint response = EngGuiRunGtkDialog_LNX(GTK_DIALOG(dialog));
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
    if (!EngGuiInit_LNX()) {
        // No display: the text still reaches the user's terminal.
        fprintf(stderr, "%s\n%s\n", title ? title : "", message);
        return;
    }
    RunAlert(MessageTypeFor(type), GTK_BUTTONS_OK, title, message);
}

char EngMiscAskOkCancel_LNX(const ENG_CHAR* message, const ENG_CHAR* explanation) {
    if (!EngGuiInit_LNX()) {
        fprintf(stderr, "%s\n%s\n", message ? message : "", explanation ? explanation : "");
        return 0;
    }
    return RunAlert(GTK_MESSAGE_WARNING, GTK_BUTTONS_OK_CANCEL, message, explanation) == GTK_RESPONSE_OK;
}

// xdg-open with an argument vector: the path is never seen by a shell.
char EngMiscOpenFileInViewer_LNX(const char* path) {
    if (!path || !*path) return 0;
    const char* const argv[] = {"xdg-open", path, nullptr};
    const int err = EngLinksSpawn_LNX(argv);
    if (err != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not start xdg-open [%d]", err);
        return 0;
    }
    return 1;
}
