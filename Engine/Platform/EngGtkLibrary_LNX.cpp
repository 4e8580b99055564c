// The dialog toolkit's library (GTK with its drawing, text-layout and
// accessibility libraries) opened on the first dialog instead of at every
// start: a start with no dialog then loads none of it. The program calls
// GTK's functions by their own names; each forwards to the function of the
// library opened then, found once. When the library cannot be opened every
// call returns nothing (null, 0, FALSE), which the dialogs take as no
// display, as they do without GTK.
#include <gtk/gtk.h>

#include <cstdarg>

#include "Engine/Platform/EngRuntimeLibrary_LNX.h"

namespace {

// Looks up toolkit functions by name in one library object shared by all the code below, and
// offers each under GTK's own signature. In the wrappers with fixed arguments the whole body is
// the forwarding macro, which takes GtkSymbol as its way to find the function. The three functions
// with variable arguments at the end cannot pass those on as they are, so they fetch typed
// pointers through Gtk and unpack the arguments themselves. A wrapper's name doubles as the lookup
// string, so it must stay spelled as in the GTK headers. GLib's own g_ functions are called
// directly, without a wrapper.
void* GtkSymbol(const char* name)
{
    // Constructed by the first lookup and shared by all later ones; the language guarantees a
    // single construction even when two threads arrive together. The gdk_ names are asked of this
    // object too, as libgtk-3 depends on the libraries that hold them.
    static EngRuntimeLibrary lib("libgtk-3.so.0", "dialog toolkit");
    return lib.Symbol(name);
}

// Gives the untyped address the function pointer type Call. Nothing checks that the two agree, so
// the callers below take Call with decltype from the header's declaration instead of writing it
// out. A null address stays null through the cast, and they test for that.
template <class Call>
Call Gtk(const char* name)
{
    // The cast must be a reinterpret_cast, since a static_cast cannot turn an object pointer into
    // a function pointer.
    return reinterpret_cast<Call>(GtkSymbol(name));
}

}  // namespace

// The body of a forwarding function: the library's function of the same
// name, found on the first call, called with the same arguments.
#define GTK_FORWARD(name, ...) ENG_RUNTIME_FORWARD(GtkSymbol, name, ##__VA_ARGS__)

void gdk_display_flush(GdkDisplay* display) { GTK_FORWARD(gdk_display_flush, display); }
GdkDisplay* gdk_display_get_default(void) { GTK_FORWARD(gdk_display_get_default); }
GdkSeat* gdk_display_get_default_seat(GdkDisplay* display) { GTK_FORWARD(gdk_display_get_default_seat, display); }
GdkMonitor* gdk_display_get_monitor(GdkDisplay* display, int monitor_num) {
    GTK_FORWARD(gdk_display_get_monitor, display, monitor_num);
}
// Null is a possible answer even with the library open, since a display need not have a primary
// monitor.
GdkMonitor* gdk_display_get_primary_monitor(GdkDisplay* display) {
    GTK_FORWARD(gdk_display_get_primary_monitor, display);
}
void gdk_event_free(GdkEvent* event) { GTK_FORWARD(gdk_event_free, event); }
GdkEvent* gdk_event_new(GdkEventType type) { GTK_FORWARD(gdk_event_new, type); }
// GDK queues a copy of the event, so the caller still owns the one passed in and releases it with
// gdk_event_free.
void gdk_event_put(const GdkEvent* event) { GTK_FORWARD(gdk_event_put, event); }
void gdk_event_set_device(GdkEvent* event, GdkDevice* device) { GTK_FORWARD(gdk_event_set_device, event, device); }
guint gdk_keyval_to_lower(guint keyval) { GTK_FORWARD(gdk_keyval_to_lower, keyval); }
// The result comes back through geometry alone. Without the library nothing writes to it, so the
// rectangle keeps whatever the caller put there before the call.
void gdk_monitor_get_geometry(GdkMonitor* monitor, GdkRectangle* geometry) {
    GTK_FORWARD(gdk_monitor_get_geometry, monitor, geometry);
}
void gdk_monitor_get_workarea(GdkMonitor* monitor, GdkRectangle* workarea) {
    GTK_FORWARD(gdk_monitor_get_workarea, monitor, workarea);
}
// A null result has two causes: GDK failed and filled error, or the library is absent and error
// was left as it was. The caller should start with a null GError pointer and test it before
// reading a message.
GdkPixbuf* gdk_pixbuf_new_from_file(const char* filename, GError** error) {
    GTK_FORWARD(gdk_pixbuf_new_from_file, filename, error);
}
GdkDevice* gdk_seat_get_keyboard(GdkSeat* seat) { GTK_FORWARD(gdk_seat_get_keyboard, seat); }
// The _get_type functions are seldom called by name: cast macros such as GTK_WINDOW() and
// GTK_DIALOG() expand to them when GLib's cast checks are on. Using a new cast macro in a dialog
// can therefore require another wrapper here. The 0 given without the library is GLib's invalid
// type.
GType gdk_window_get_type(void) { GTK_FORWARD(gdk_window_get_type); }
GtkWidget* gtk_bin_get_child(GtkBin* bin) { GTK_FORWARD(gtk_bin_get_child, bin); }
GType gtk_bin_get_type(void) { GTK_FORWARD(gtk_bin_get_type); }
GType gtk_box_get_type(void) { GTK_FORWARD(gtk_box_get_type); }
GtkWidget* gtk_box_new(GtkOrientation orientation, gint spacing) { GTK_FORWARD(gtk_box_new, orientation, spacing); }
void gtk_box_pack_start(GtkBox* box, GtkWidget* child, gboolean expand, gboolean fill, guint padding) {
    GTK_FORWARD(gtk_box_pack_start, box, child, expand, fill, padding);
}
void gtk_button_clicked(GtkButton* button) { GTK_FORWARD(gtk_button_clicked, button); }
const gchar* gtk_button_get_label(GtkButton* button) { GTK_FORWARD(gtk_button_get_label, button); }
GType gtk_button_get_type(void) { GTK_FORWARD(gtk_button_get_type); }
GtkWidget* gtk_button_new_with_label(const gchar* label) { GTK_FORWARD(gtk_button_new_with_label, label); }
void gtk_button_set_label(GtkButton* button, const gchar* label) { GTK_FORWARD(gtk_button_set_label, button, label); }
GtkWidget* gtk_check_button_new_with_label(const gchar* label) { GTK_FORWARD(gtk_check_button_new_with_label, label); }
// GTK answers -1 when no entry is selected, whereas 0 is the first entry. The 0 given without the
// library therefore cannot be told from a real selection by its value.
gint gtk_combo_box_get_active(GtkComboBox* combo_box) { GTK_FORWARD(gtk_combo_box_get_active, combo_box); }
GType gtk_combo_box_get_type(void) { GTK_FORWARD(gtk_combo_box_get_type); }
void gtk_combo_box_set_active(GtkComboBox* combo_box, gint index_) {
    GTK_FORWARD(gtk_combo_box_set_active, combo_box, index_);
}
void gtk_combo_box_text_append_text(GtkComboBoxText* combo_box, const gchar* text) {
    GTK_FORWARD(gtk_combo_box_text_append_text, combo_box, text);
}
GType gtk_combo_box_text_get_type(void) { GTK_FORWARD(gtk_combo_box_text_get_type); }
// A negative position appends the text, as gtk_combo_box_text_append_text does.
void gtk_combo_box_text_insert_text(GtkComboBoxText* combo_box, gint position, const gchar* text) {
    GTK_FORWARD(gtk_combo_box_text_insert_text, combo_box, position, text);
}
GtkWidget* gtk_combo_box_text_new(void) { GTK_FORWARD(gtk_combo_box_text_new); }
void gtk_combo_box_text_remove(GtkComboBoxText* combo_box, gint position) {
    GTK_FORWARD(gtk_combo_box_text_remove, combo_box, position);
}
void gtk_combo_box_text_remove_all(GtkComboBoxText* combo_box) {
    GTK_FORWARD(gtk_combo_box_text_remove_all, combo_box);
}
void gtk_container_add(GtkContainer* container, GtkWidget* widget) {
    GTK_FORWARD(gtk_container_add, container, widget);
}
// The list belongs to the caller, who frees it with g_list_free; the widgets in it still belong to
// the container.
GList* gtk_container_get_children(GtkContainer* container) { GTK_FORWARD(gtk_container_get_children, container); }
GType gtk_container_get_type(void) { GTK_FORWARD(gtk_container_get_type); }
void gtk_container_set_border_width(GtkContainer* container, guint border_width) {
    GTK_FORWARD(gtk_container_set_border_width, container, border_width);
}
GType gtk_dialog_get_type(void) { GTK_FORWARD(gtk_dialog_get_type); }
void gtk_dialog_response(GtkDialog* dialog, gint response_id) {
    GTK_FORWARD(gtk_dialog_response, dialog, response_id);
}
// Blocks in a nested main loop until the dialog gets a response. GTK's predefined responses are
// negative, so the 0 given without the library equals neither GTK_RESPONSE_ACCEPT nor
// GTK_RESPONSE_CANCEL.
gint gtk_dialog_run(GtkDialog* dialog) { GTK_FORWARD(gtk_dialog_run, dialog); }
void gtk_dialog_set_default_response(GtkDialog* dialog, gint response_id) {
    GTK_FORWARD(gtk_dialog_set_default_response, dialog, response_id);
}
// Has an effect only before gtk_init_check, which otherwise sets the process's locale from the
// environment.
void gtk_disable_setlocale(void) { GTK_FORWARD(gtk_disable_setlocale); }
// The text belongs to the entry and may go when the entry changes, so a caller that keeps it makes
// a copy.
const gchar* gtk_entry_get_text(GtkEntry* entry) { GTK_FORWARD(gtk_entry_get_text, entry); }
GType gtk_entry_get_type(void) { GTK_FORWARD(gtk_entry_get_type); }
GtkWidget* gtk_entry_new(void) { GTK_FORWARD(gtk_entry_new); }
void gtk_entry_set_alignment(GtkEntry* entry, gfloat xalign) { GTK_FORWARD(gtk_entry_set_alignment, entry, xalign); }
void gtk_entry_set_text(GtkEntry* entry, const gchar* text) { GTK_FORWARD(gtk_entry_set_text, entry, text); }
// FALSE without the library, so a loop of the form "while (gtk_events_pending())
// gtk_main_iteration();" ends at once instead of spinning.
gboolean gtk_events_pending(void) { GTK_FORWARD(gtk_events_pending); }
// The caller owns the returned string and releases it with g_free; null means that no file is
// selected or that the library is absent.
gchar* gtk_file_chooser_get_filename(GtkFileChooser* chooser) { GTK_FORWARD(gtk_file_chooser_get_filename, chooser); }
GType gtk_file_chooser_get_type(void) { GTK_FORWARD(gtk_file_chooser_get_type); }
gboolean gtk_file_chooser_set_current_folder(GtkFileChooser* chooser, const gchar* filename) {
    GTK_FORWARD(gtk_file_chooser_set_current_folder, chooser, filename);
}
void gtk_file_chooser_set_filter(GtkFileChooser* chooser, GtkFileFilter* filter) {
    GTK_FORWARD(gtk_file_chooser_set_filter, chooser, filter);
}
// GTK keeps func and data and calls them for each file it considers, so data must live as long as
// the filter; notify, when given, is called to release it.
void gtk_file_filter_add_custom(GtkFileFilter* filter, GtkFileFilterFlags needed, GtkFileFilterFunc func,
                                gpointer data, GDestroyNotify notify) {
    GTK_FORWARD(gtk_file_filter_add_custom, filter, needed, func, data, notify);
}
void gtk_file_filter_add_pattern(GtkFileFilter* filter, const gchar* pattern) {
    GTK_FORWARD(gtk_file_filter_add_pattern, filter, pattern);
}
// The new filter has a floating reference, which the chooser takes over in
// gtk_file_chooser_set_filter; the caller then has nothing to release.
GtkFileFilter* gtk_file_filter_new(void) { GTK_FORWARD(gtk_file_filter_new); }
GType gtk_fixed_get_type(void) { GTK_FORWARD(gtk_fixed_get_type); }
void gtk_fixed_move(GtkFixed* fixed, GtkWidget* widget, gint x, gint y) {
    GTK_FORWARD(gtk_fixed_move, fixed, widget, x, y);
}
GtkWidget* gtk_fixed_new(void) { GTK_FORWARD(gtk_fixed_new); }
void gtk_fixed_put(GtkFixed* fixed, GtkWidget* widget, gint x, gint y) {
    GTK_FORWARD(gtk_fixed_put, fixed, widget, x, y);
}
GType gtk_frame_get_type(void) { GTK_FORWARD(gtk_frame_get_type); }
GtkWidget* gtk_frame_new(const gchar* label) { GTK_FORWARD(gtk_frame_new, label); }
void gtk_frame_set_label(GtkFrame* frame, const gchar* label) { GTK_FORWARD(gtk_frame_set_label, frame, label); }
void gtk_image_clear(GtkImage* image) { GTK_FORWARD(gtk_image_clear, image); }
GtkImageType gtk_image_get_storage_type(GtkImage* image) { GTK_FORWARD(gtk_image_get_storage_type, image); }
GType gtk_image_get_type(void) { GTK_FORWARD(gtk_image_get_type); }
GtkWidget* gtk_image_new(void) { GTK_FORWARD(gtk_image_new); }
void gtk_image_set_from_pixbuf(GtkImage* image, GdkPixbuf* pixbuf) {
    GTK_FORWARD(gtk_image_set_from_pixbuf, image, pixbuf);
}
// GTK itself answers FALSE when it cannot open a display, so a missing library and a missing
// display look alike to the caller. Widgets may be created only after this has returned TRUE.
gboolean gtk_init_check(int* argc, char*** argv) { GTK_FORWARD(gtk_init_check, argc, argv); }
const gchar* gtk_label_get_text(GtkLabel* label) { GTK_FORWARD(gtk_label_get_text, label); }
GType gtk_label_get_type(void) { GTK_FORWARD(gtk_label_get_type); }
GtkWidget* gtk_label_new(const gchar* str) { GTK_FORWARD(gtk_label_new, str); }
void gtk_label_set_justify(GtkLabel* label, GtkJustification jtype) {
    GTK_FORWARD(gtk_label_set_justify, label, jtype);
}
void gtk_label_set_line_wrap(GtkLabel* label, gboolean wrap) { GTK_FORWARD(gtk_label_set_line_wrap, label, wrap); }
void gtk_label_set_text(GtkLabel* label, const gchar* str) { GTK_FORWARD(gtk_label_set_text, label, str); }
void gtk_label_set_xalign(GtkLabel* label, gfloat xalign) { GTK_FORWARD(gtk_label_set_xalign, label, xalign); }
void gtk_label_set_yalign(GtkLabel* label, gfloat yalign) { GTK_FORWARD(gtk_label_set_yalign, label, yalign); }
gboolean gtk_main_iteration(void) { GTK_FORWARD(gtk_main_iteration); }
GType gtk_message_dialog_get_type(void) { GTK_FORWARD(gtk_message_dialog_get_type); }
// The list belongs to the buttons and must not be freed. It changes as buttons join, so it is
// fetched again before each new button of the group is made.
GSList* gtk_radio_button_get_group(GtkRadioButton* radio_button) {
    GTK_FORWARD(gtk_radio_button_get_group, radio_button);
}
GType gtk_radio_button_get_type(void) { GTK_FORWARD(gtk_radio_button_get_type); }
GtkWidget* gtk_radio_button_new_with_label(GSList* group, const gchar* label) {
    GTK_FORWARD(gtk_radio_button_new_with_label, group, label);
}
GtkWidget* gtk_scrolled_window_new(GtkAdjustment* hadjustment, GtkAdjustment* vadjustment) {
    GTK_FORWARD(gtk_scrolled_window_new, hadjustment, vadjustment);
}
// Fills start and end for gtk_text_buffer_get_text. Without the library both iterators stay unset.
// Any change to the buffer makes them invalid, so they are fetched right before use.
void gtk_text_buffer_get_bounds(GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end) {
    GTK_FORWARD(gtk_text_buffer_get_bounds, buffer, start, end);
}
// Returns a new string that the caller releases with g_free, unlike gtk_entry_get_text, whose text
// stays with the widget.
gchar* gtk_text_buffer_get_text(GtkTextBuffer* buffer, const GtkTextIter* start, const GtkTextIter* end,
                                gboolean include_hidden_chars) {
    GTK_FORWARD(gtk_text_buffer_get_text, buffer, start, end, include_hidden_chars);
}
// A len of -1 takes the text up to its terminating null; otherwise len counts bytes, not
// characters.
void gtk_text_buffer_set_text(GtkTextBuffer* buffer, const gchar* text, gint len) {
    GTK_FORWARD(gtk_text_buffer_set_text, buffer, text, len);
}
GtkTextBuffer* gtk_text_view_get_buffer(GtkTextView* text_view) { GTK_FORWARD(gtk_text_view_get_buffer, text_view); }
GType gtk_text_view_get_type(void) { GTK_FORWARD(gtk_text_view_get_type); }
GtkWidget* gtk_text_view_new(void) { GTK_FORWARD(gtk_text_view_new); }
void gtk_text_view_set_justification(GtkTextView* text_view, GtkJustification justification) {
    GTK_FORWARD(gtk_text_view_set_justification, text_view, justification);
}
void gtk_text_view_set_wrap_mode(GtkTextView* text_view, GtkWrapMode wrap_mode) {
    GTK_FORWARD(gtk_text_view_set_wrap_mode, text_view, wrap_mode);
}
gboolean gtk_toggle_button_get_active(GtkToggleButton* toggle_button) {
    GTK_FORWARD(gtk_toggle_button_get_active, toggle_button);
}
GType gtk_toggle_button_get_type(void) { GTK_FORWARD(gtk_toggle_button_get_type); }
void gtk_toggle_button_set_active(GtkToggleButton* toggle_button, gboolean is_active) {
    GTK_FORWARD(gtk_toggle_button_set_active, toggle_button, is_active);
}
void gtk_widget_destroy(GtkWidget* widget) { GTK_FORWARD(gtk_widget_destroy, widget); }
gboolean gtk_widget_get_sensitive(GtkWidget* widget) { GTK_FORWARD(gtk_widget_get_sensitive, widget); }
// Both results come back through the pointers, which stay untouched without the library, so the
// caller gives them a starting value.
void gtk_widget_get_preferred_height(GtkWidget* widget, gint* minimum_height, gint* natural_height) {
    GTK_FORWARD(gtk_widget_get_preferred_height, widget, minimum_height, natural_height);
}
GtkWidget* gtk_widget_get_toplevel(GtkWidget* widget) { GTK_FORWARD(gtk_widget_get_toplevel, widget); }
GType gtk_widget_get_type(void) { GTK_FORWARD(gtk_widget_get_type); }
gboolean gtk_widget_get_visible(GtkWidget* widget) { GTK_FORWARD(gtk_widget_get_visible, widget); }
// Null until the widget is realized, so a caller that needs the window before the widget is shown
// calls gtk_widget_realize first.
GdkWindow* gtk_widget_get_window(GtkWidget* widget) { GTK_FORWARD(gtk_widget_get_window, widget); }
void gtk_widget_hide(GtkWidget* widget) { GTK_FORWARD(gtk_widget_hide, widget); }
void gtk_widget_queue_draw(GtkWidget* widget) { GTK_FORWARD(gtk_widget_queue_draw, widget); }
void gtk_widget_realize(GtkWidget* widget) { GTK_FORWARD(gtk_widget_realize, widget); }
void gtk_widget_set_can_default(GtkWidget* widget, gboolean can_default) {
    GTK_FORWARD(gtk_widget_set_can_default, widget, can_default);
}
void gtk_widget_set_halign(GtkWidget* widget, GtkAlign align) { GTK_FORWARD(gtk_widget_set_halign, widget, align); }
// Must be set before gtk_widget_show_all runs on a parent, which would otherwise show this widget
// too.
void gtk_widget_set_no_show_all(GtkWidget* widget, gboolean no_show_all) {
    GTK_FORWARD(gtk_widget_set_no_show_all, widget, no_show_all);
}
void gtk_widget_set_sensitive(GtkWidget* widget, gboolean sensitive) {
    GTK_FORWARD(gtk_widget_set_sensitive, widget, sensitive);
}
// A width or height of -1 leaves that side to the widget's natural request.
void gtk_widget_set_size_request(GtkWidget* widget, gint width, gint height) {
    GTK_FORWARD(gtk_widget_set_size_request, widget, width, height);
}
void gtk_widget_show(GtkWidget* widget) { GTK_FORWARD(gtk_widget_show, widget); }
void gtk_widget_show_all(GtkWidget* widget) { GTK_FORWARD(gtk_widget_show_all, widget); }
void gtk_window_close(GtkWindow* window) { GTK_FORWARD(gtk_window_close, window); }
GType gtk_window_get_type(void) { GTK_FORWARD(gtk_window_get_type); }
// The caller frees the list but does not own the windows in it. A window can be destroyed while
// the list is being walked, so code that runs callbacks in between takes references first.
GList* gtk_window_list_toplevels(void) { GTK_FORWARD(gtk_window_list_toplevels); }
void gtk_window_move(GtkWindow* window, gint x, gint y) { GTK_FORWARD(gtk_window_move, window, x, y); }
GtkWidget* gtk_window_new(GtkWindowType type) { GTK_FORWARD(gtk_window_new, type); }
void gtk_window_present(GtkWindow* window) { GTK_FORWARD(gtk_window_present, window); }
void gtk_window_resize(GtkWindow* window, gint width, gint height) {
    GTK_FORWARD(gtk_window_resize, window, width, height);
}
void gtk_window_set_default(GtkWindow* window, GtkWidget* default_widget) {
    GTK_FORWARD(gtk_window_set_default, window, default_widget);
}
// Sets the size for the first showing; gtk_window_resize is the call for a window already on
// screen.
void gtk_window_set_default_size(GtkWindow* window, gint width, gint height) {
    GTK_FORWARD(gtk_window_set_default_size, window, width, height);
}
void gtk_window_set_keep_above(GtkWindow* window, gboolean setting) {
    GTK_FORWARD(gtk_window_set_keep_above, window, setting);
}
void gtk_window_set_modal(GtkWindow* window, gboolean modal) { GTK_FORWARD(gtk_window_set_modal, window, modal); }
void gtk_window_set_position(GtkWindow* window, GtkWindowPosition position) {
    GTK_FORWARD(gtk_window_set_position, window, position);
}
void gtk_window_set_resizable(GtkWindow* window, gboolean resizable) {
    GTK_FORWARD(gtk_window_set_resizable, window, resizable);
}
void gtk_window_set_title(GtkWindow* window, const gchar* title) { GTK_FORWARD(gtk_window_set_title, window, title); }

// The three functions that take a format or a list: the text is formatted
// here and the buttons added one by one.
GtkWidget* gtk_message_dialog_new(GtkWindow* parent, GtkDialogFlags flags, GtkMessageType type, GtkButtonsType buttons,
                                  const gchar* message_format, ...)
{
    // decltype uses only the type of this wrapper, while the string finds the library's function,
    // so the call does not come back here. The static keeps the first result, a null included, so
    // a failed lookup is not tried again.
    static const auto call = Gtk<decltype(&gtk_message_dialog_new)>("gtk_message_dialog_new");
    if (!call) return nullptr;
    va_list args;
    va_start(args, message_format);
    // A va_list cannot be handed to a function declared with "...", so the text is expanded here
    // into a string of its own. A null format is allowed and means a dialog without text.
    gchar* text = message_format ? g_strdup_vprintf(message_format, args) : nullptr;
    va_end(args);
    // The finished text goes in as an argument to "%s", not as the format. A text expanded to "50%
    // done" would otherwise be read again, with "% d" taken as a conversion that has no argument.
    GtkWidget* dialog =
        text ? call(parent, flags, type, buttons, "%s", text) : call(parent, flags, type, buttons, nullptr);
    // GTK has made its own copy through "%s" by now, and g_free accepts the null left by a null
    // format.
    g_free(text);
    return dialog;
}

void gtk_message_dialog_format_secondary_text(GtkMessageDialog* message_dialog, const gchar* message_format, ...)
{
    static const auto call =
        Gtk<decltype(&gtk_message_dialog_format_secondary_text)>("gtk_message_dialog_format_secondary_text");
    if (!call) return;
    va_list args;
    va_start(args, message_format);
    gchar* text = message_format ? g_strdup_vprintf(message_format, args) : nullptr;
    va_end(args);
    // A null format is passed on as null, which tells GTK to show no secondary text, instead of
    // being turned into an empty string.
    if (text) call(message_dialog, "%s", text);
    else call(message_dialog, nullptr);
    g_free(text);
}

GtkWidget* gtk_file_chooser_dialog_new(const gchar* title, GtkWindow* parent, GtkFileChooserAction action,
                                       const gchar* first_button_text, ...)
{
    static const auto call = Gtk<decltype(&gtk_file_chooser_dialog_new)>("gtk_file_chooser_dialog_new");
    // Only the pointer to gtk_dialog_add_button is needed, so it has no wrapper above; decltype
    // does not evaluate its operand and so makes no link-time reference to it.
    static const auto add_button = Gtk<decltype(&gtk_dialog_add_button)>("gtk_dialog_add_button");
    // Both functions are required before anything is created, so the caller never gets a dialog
    // whose buttons could not be added.
    if (!call || !add_button) return nullptr;
    // Created with an empty button list, as the caller's list can be read only here.
    GtkWidget* dialog = call(title, parent, action, nullptr, nullptr);
    va_list args;
    va_start(args, first_button_text);
    // The list is pairs of text and response, ended by a null text. For "_Cancel",
    // GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr the named parameter supplies
    // "_Cancel", the body reads its response, the step reads "_Open", and the next step reads the
    // null and stops. With no dialog or a null first text nothing is read.
    for (const gchar* text = first_button_text; dialog && text; text = va_arg(args, const gchar*)) {
        // Must be read before the loop's step fetches the next text, as va_arg takes the arguments
        // strictly in order. Enum responses are read as int.
        const int response = va_arg(args, int);
        add_button(reinterpret_cast<GtkDialog*>(dialog), text, response);
    }
    va_end(args);
    return dialog;
}
