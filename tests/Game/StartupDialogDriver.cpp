// Finds the start-up dialog's controls through the toolkit's widget tree,
// by the texts the player reads.
#include "StartupDialogDriver.h"

#include "NativeWidget.h"

namespace gametest {
namespace {

GtkWidget* FindButton(GtkWidget* w, const char* label) {
    return vtest::FindWidget(w, [label](GtkWidget* c) { return vtest::IsButtonLabelled(c, label); });
}

// The first popup put in after the row's label, among the label's siblings.
GtkWidget* FindPopupAfter(GtkWidget* w, const char* row_label) {
    // A widget that is no container has no children to search, which ends the recursion.
    if (!GTK_IS_CONTAINER(w)) return nullptr;
    GtkWidget* found = nullptr;
    bool label_seen = false;
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    for (GList* c = children; c && !found; c = c->next) {
        GtkWidget* child = GTK_WIDGET(c->data);
        // Until the label turns up, each child is searched in depth; from then on only its direct
        // siblings count. A popup placed before its label, or nested deeper beside it, is passed
        // over.
        if (vtest::IsLabel(child, row_label)) label_seen = true;
        else if (label_seen && GTK_IS_COMBO_BOX(child)) found = child;
        else if (!label_seen) found = FindPopupAfter(child, row_label);
    }
    // The list is a copy the caller must free; the widgets in it still belong to the container.
    g_list_free(children);
    return found;
}

GSourceFunc pending_action = nullptr;

gboolean RunWhenShown(gpointer) {
    // Keeps the timer alive, so the look is repeated every 50 ms until the dialog is up.
    if (!StartupDialogWindow()) return G_SOURCE_CONTINUE;
    GSourceFunc action = pending_action;
    // Cleared before the call, so that an action which registers a follow-up does not have it
    // wiped out on return.
    pending_action = nullptr;
    action(nullptr);
    return G_SOURCE_REMOVE;
}

}  // namespace

GtkWidget* StartupDialogWindow() {
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t && !found; t = t->next) {
        GtkWidget* w = GTK_WIDGET(t->data);
        if (gtk_widget_get_visible(w) && FindButton(w, "Start")) found = w;
    }
    g_list_free(tops);
    return found;
}

GtkWidget* StartupButton(const char* label) {
    GtkWidget* top = StartupDialogWindow();
    return top ? FindButton(top, label) : nullptr;
}

GtkWidget* StartupPopup(const char* row_label) {
    GtkWidget* top = StartupDialogWindow();
    return top ? FindPopupAfter(top, row_label) : nullptr;
}

void WhenStartupDialogShown(GSourceFunc action) {
    pending_action = action;
    g_timeout_add(50, RunWhenShown, nullptr);
}

}  // namespace gametest
