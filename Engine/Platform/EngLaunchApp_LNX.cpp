// Opening a file with a chosen program or desktop entry.
#include "Engine/Platform/EngLaunchApp_LNX.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngDialogs_LNX.h"
#include "Engine/Platform/EngLinks_LNX.h"
#include "Engine/Platform/EngText_LNX.h"

// Starts a chosen program or desktop entry with a file, and shows the modal chooser in which the
// player picks a program or a picture. The suffix test here serves both: the launch sends desktop
// entries to GIO and all else to EngLinksSpawn_LNX as an argument vector, and the chooser's
// program filter accepts entries without asking for the executable bit. The chooser needs
// EngGuiInit_LNX to succeed first and writes to out only when a file was accepted.
char EngIsDesktopEntry_LNX(const char* path)
{
    if (!path) return 0;
    size_t n = std::strlen(path);
    // The length must exceed 8, so a bare ".desktop" is refused, while "a.desktop" (9 characters)
    // is compared from offset 1 and accepted. Letter case matters.
    return n > 8 && std::strcmp(path + n - 8, ".desktop") == 0;
}

namespace {

int LaunchDesktopEntry(const char* entry, const char* file)
{
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry);
    if (!info) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a desktop entry <%s>", entry);
        return -1;
    }
    GFile* gfile = g_file_new_for_path(file);
    GList* files = g_list_append(nullptr, gfile);
    GError* error = nullptr;
    gboolean ok = g_app_info_launch(G_APP_INFO(info), files, nullptr, &error);
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not launch <%s>: %s", entry, error ? error->message : "");
        if (error) g_error_free(error);
    }
    // Frees only the list's nodes; the reference to gfile is released separately.
    g_list_free(files);
    g_object_unref(gfile);
    g_object_unref(info);
    return ok ? 0 : -1;
}

}  // namespace

int EngLaunchAppWithFile_LNX(const char* app, const char* file)
{
    if (!app || !app[0] || !file || !file[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return -1;
    }
    if (EngIsDesktopEntry_LNX(app)) return LaunchDesktopEntry(app, file);
    const char* argv[] = {app, file, nullptr};
    int rc = EngLinksSpawn_LNX(argv);
    if (rc != 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not start <%s> (%d)", app, rc);
    return rc;
}

namespace {

gboolean IsProgram(const GtkFileFilterInfo* info, gpointer)
{
    if (!info->filename) return FALSE;
    if (EngIsDesktopEntry_LNX(info->filename)) return TRUE;
    // Directories usually carry the executable bit too, so they are ruled out by a second test.
    return g_file_test(info->filename, G_FILE_TEST_IS_EXECUTABLE) && !g_file_test(info->filename, G_FILE_TEST_IS_DIR);
}

}  // namespace

char EngChooseFile_LNX(const char* title, const char* folder, const char* extensions, char programs,
                       std::string* out)
{
    if (!out || !EngGuiInit_LNX()) return 0;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(EngLatin1ToUtf8_LNX(title ? title : "").c_str(), nullptr,
                                                    GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
                                                    "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    std::string start = folder && folder[0] ? folder : (programs ? "/usr/share/applications" : "");
    if (!start.empty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start.c_str());
    GtkFileFilter* filter = gtk_file_filter_new();
    if (programs) {
        gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, IsProgram, nullptr, nullptr);
    } else {
        std::string list = extensions ? extensions : "";
        size_t at = 0;
        // For "bmp;jpg" the pieces end at 3 and 7; at then becomes 8, past the size of 7, and the
        // loop stops. Empty pieces add no pattern.
        while (at <= list.size()) {
            size_t end = list.find(';', at);
            if (end == std::string::npos) end = list.size();
            std::string ext = list.substr(at, end - at);
            if (!ext.empty()) {
                std::string pattern = "*.";
                // Pattern matching is case-sensitive, so each letter becomes a pair: "jpg" gives
                // "*.[jJ][pP][gG]".
                for (char c : ext)
                    pattern += std::string("[") + (char)g_ascii_tolower(c) + (char)g_ascii_toupper(c) + "]";
                gtk_file_filter_add_pattern(filter, pattern.c_str());
            }
            at = end + 1;
        }
    }
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), filter);
    char ok = 0;
    if (EngGuiRunGtkDialog_LNX(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (name) {
            *out = EngUtf8ToLatin1_LNX(name);
            g_free(name);
            ok = 1;
        }
    }
    // The window may stay on screen until pending events are handled, hence the loop after it.
    gtk_widget_destroy(dialog);
    while (gtk_events_pending()) gtk_main_iteration();
    return ok;
}
