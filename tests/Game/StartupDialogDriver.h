// The native start-up dialog found and worked as the player sees it: the
// shown window with a "Start" button, its buttons by their labels, and each
// popup by the label of its row.
#pragma once
#include <gtk/gtk.h>

namespace gametest {

// The shown start-up dialog's window; null while there is none.
GtkWidget* StartupDialogWindow();
// The button (a push or radio button) labelled so in the shown dialog.
GtkWidget* StartupButton(const char* label);
// The popup of the row labelled so in the shown dialog.
GtkWidget* StartupPopup(const char* row_label);
// Runs action (a GLib source function) in the dialog's own loop once the
// dialog is shown: call it before the program opens the dialog.
void WhenStartupDialogShown(GSourceFunc action);

}  // namespace gametest
