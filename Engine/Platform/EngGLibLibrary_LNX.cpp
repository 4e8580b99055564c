// The desktop's base libraries (GLib, its object system and GIO) opened on
// their first use instead of at every start: only the dialogs and the
// opening of files in other programs call them, which a start without a
// dialog does not. The program calls their functions by their own names;
// each forwards to the function of the libraries opened then, found once.
// When they cannot be opened every call returns nothing (null, 0, FALSE):
// no dialog and no other program can be shown then either.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <glib-unix.h>

#include <cstdarg>

#include "Engine/Platform/EngRuntimeLibrary_LNX.h"

namespace {

// GIO with GLib and GObject beneath it, where every call is found.
void* GLibSymbol(const char* name)
{
    static EngRuntimeLibrary lib("libgio-2.0.so.0", "desktop base");
    return lib.Symbol(name);
}

}  // namespace

#define GLIB_FORWARD(name, ...) ENG_RUNTIME_FORWARD(GLibSymbol, name, ##__VA_ARGS__)

GType g_app_info_get_type(void) { GLIB_FORWARD(g_app_info_get_type); }
gboolean g_app_info_launch(GAppInfo* appinfo, GList* files, GAppLaunchContext* context, GError** error) {
    GLIB_FORWARD(g_app_info_launch, appinfo, files, context, error);
}
gchar g_ascii_tolower(gchar c) { GLIB_FORWARD(g_ascii_tolower, c); }
gchar g_ascii_toupper(gchar c) { GLIB_FORWARD(g_ascii_toupper, c); }
GDesktopAppInfo* g_desktop_app_info_new_from_filename(const char* filename) {
    GLIB_FORWARD(g_desktop_app_info_new_from_filename, filename);
}
void g_error_free(GError* error) { GLIB_FORWARD(g_error_free, error); }
GFile* g_file_new_for_path(const char* path) { GLIB_FORWARD(g_file_new_for_path, path); }
gboolean g_file_test(const gchar* filename, GFileTest test) { GLIB_FORWARD(g_file_test, filename, test); }
void g_free(gpointer mem) { GLIB_FORWARD(g_free, mem); }
gint64 g_get_monotonic_time(void) { GLIB_FORWARD(g_get_monotonic_time); }
GList* g_list_append(GList* list, gpointer data) { GLIB_FORWARD(g_list_append, list, data); }
void g_list_free(GList* list) { GLIB_FORWARD(g_list_free, list); }
gboolean g_main_context_iteration(GMainContext* context, gboolean may_block) {
    GLIB_FORWARD(g_main_context_iteration, context, may_block);
}
gboolean g_main_context_pending(GMainContext* context) { GLIB_FORWARD(g_main_context_pending, context); }
GMainLoop* g_main_loop_new(GMainContext* context, gboolean is_running) {
    GLIB_FORWARD(g_main_loop_new, context, is_running);
}
void g_main_loop_quit(GMainLoop* loop) { GLIB_FORWARD(g_main_loop_quit, loop); }
void g_main_loop_run(GMainLoop* loop) { GLIB_FORWARD(g_main_loop_run, loop); }
void g_main_loop_unref(GMainLoop* loop) { GLIB_FORWARD(g_main_loop_unref, loop); }
// GLib's header makes the name a macro keeping the argument's type.
gpointer(g_object_ref)(gpointer object) { GLIB_FORWARD(g_object_ref, object); }
void g_object_unref(gpointer object) { GLIB_FORWARD(g_object_unref, object); }
gulong g_signal_connect_data(gpointer instance, const gchar* detailed_signal, GCallback c_handler, gpointer data,
                             GClosureNotify destroy_data, GConnectFlags connect_flags) {
    GLIB_FORWARD(g_signal_connect_data, instance, detailed_signal, c_handler, data, destroy_data, connect_flags);
}
void g_signal_handler_disconnect(gpointer instance, gulong handler_id) {
    GLIB_FORWARD(g_signal_handler_disconnect, instance, handler_id);
}
guint g_signal_handlers_disconnect_matched(gpointer instance, GSignalMatchType mask, guint signal_id, GQuark detail,
                                           GClosure* closure, gpointer func, gpointer data) {
    GLIB_FORWARD(g_signal_handlers_disconnect_matched, instance, mask, signal_id, detail, closure, func, data);
}
guint g_source_attach(GSource* source, GMainContext* context) { GLIB_FORWARD(g_source_attach, source, context); }
void g_source_destroy(GSource* source) { GLIB_FORWARD(g_source_destroy, source); }
gboolean g_source_remove(guint tag) { GLIB_FORWARD(g_source_remove, tag); }
void g_source_set_callback(GSource* source, GSourceFunc func, gpointer data, GDestroyNotify notify) {
    GLIB_FORWARD(g_source_set_callback, source, func, data, notify);
}
void g_source_unref(GSource* source) { GLIB_FORWARD(g_source_unref, source); }
gchar* g_strdup_vprintf(const gchar* format, va_list args) { GLIB_FORWARD(g_strdup_vprintf, format, args); }
GSource* g_timeout_source_new(guint interval) { GLIB_FORWARD(g_timeout_source_new, interval); }
GTypeInstance* g_type_check_instance_cast(GTypeInstance* instance, GType iface_type) {
    GLIB_FORWARD(g_type_check_instance_cast, instance, iface_type);
}
guint g_unix_fd_add(gint fd, GIOCondition condition, GUnixFDSourceFunc function, gpointer user_data) {
    GLIB_FORWARD(g_unix_fd_add, fd, condition, function, user_data);
}
char* g_uri_unescape_string(const char* escaped_string, const char* illegal_characters) {
    GLIB_FORWARD(g_uri_unescape_string, escaped_string, illegal_characters);
}
