// The GTK widgets of native dialogs, for tests that work a dialog as the user
// would (a click, a choice, typed text) through GTK itself: a control's own
// widget, and widgets found in the shown windows as the user finds them (a
// button by its label, a text by what it says).
#pragma once

#include <cstring>
#include <functional>

#include "Engine/Platform/EngDialogs_LNX.h"

namespace vtest {

// A multi-line field's text view; every other control's own widget.
inline void* NativeWidget(EngGuiControlRef control) {
    if (!control) return nullptr;
    return control->kind == ENG_GUI_EDIT_TEXT_MULTI ? control->inner : control->widget;
}

inline bool IsButtonLabelled(GtkWidget* w, const char* label) {
    if (!GTK_IS_BUTTON(w)) return false;
    const gchar* text = gtk_button_get_label(GTK_BUTTON(w));
    return text && std::strcmp(text, label) == 0;
}

inline bool IsLabel(GtkWidget* w, const char* text) {
    return GTK_IS_LABEL(w) && std::strcmp(gtk_label_get_text(GTK_LABEL(w)), text) == 0;
}

// The first widget in w (w itself included) that is wanted: depth first, in
// the order the widgets were put in.
inline GtkWidget* FindWidget(GtkWidget* w, const std::function<bool(GtkWidget*)>& wanted) {
    if (wanted(w)) return w;
    if (!GTK_IS_CONTAINER(w)) return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    for (GList* c = children; c && !found; c = c->next) found = FindWidget(GTK_WIDGET(c->data), wanted);
    g_list_free(children);
    return found;
}

// The first wanted widget of the shown top-level windows.
inline GtkWidget* FindShownWidget(const std::function<bool(GtkWidget*)>& wanted) {
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t && !found; t = t->next)
        if (gtk_widget_get_visible(GTK_WIDGET(t->data))) found = FindWidget(GTK_WIDGET(t->data), wanted);
    g_list_free(tops);
    return found;
}

}  // namespace vtest
