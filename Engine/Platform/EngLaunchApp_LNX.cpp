// Opening a file with a chosen program or desktop entry.
#include "Engine/Platform/EngLaunchApp_LNX.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngLinks_LNX.h"

char EngIsDesktopEntry_LNX(const char* path)
{
    if (!path) return 0;
    size_t n = std::strlen(path);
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
