/*
 * Asks the server whether a newer version exists and, if the player agrees, downloads it, compares
 * its SHA-256 sum and puts it on the Desktop. Updater runs the whole course: UpdaterSetupUrl
 * builds the question, UpdaterReadURL splits the answer into text, link and sum, and
 * UpdaterStartDownload wraps UpdaterDoDownload in a dialog. The steps hand their results on
 * through the static up_ variables instead of parameters, so they must run in this order and one
 * at a time. Without a display the check still runs and logs its texts, but no download is
 * offered.
 */
#include "Online/Updater.h"

#include <curl/curl.h>
#include <tomcrypt.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/EngDebug.h"
#include "Engine/EngDialogs.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngSettings.h"
#include "Engine/EngString.h"
#include "Engine/Platform/EngLinks_LNX.h"
#include "Online/CurlInterface.h"
#include "Online/EngInternet.h"
#include "Online/OnlineMessages.h"
#include "Online/OnlineSettings.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRow {
    UpdaterProgramName id;
    const char* request;
    const char* full_name;
    const char* other_name;
};

// The maker's programs: the request name the server knows and the display
// names of the full and the other edition.
const ProgramRow kPrograms[] = {
    {1, "Tarnwick", "Tarnwick", "Tarnwick Lite"},
    {2, "Harrowgate", "Harrowgate", "Harrowgate Lite"},
    {3, "Lanterns", "Lanterns", "Lanterns Lite"},
    {4, "Mossbank", "Mossbank", "Mossbank Lite"},
    {5, "Quillon", "Quillon", "Quillon Lite"},
    {6, "Rookery", "Rookery", "Rookery Lite"},
    {7, "Saltmarsh", "Saltmarsh", "Saltmarsh Lite"},
    {8, "Thimble", "Thimble", "Thimble Lite"},
    {9, "Underhill", "Underhill", "Underhill Lite"},
    {10, "Wickerby", "Wickerby", "Wickerby Lite"},
    {11, "Vellamy", "Vellamy", "Free Vellamy"},
    {12, "Ashcombe", "Ashcombe", "Ashcombe Lite"},
    {13, "Brindle", "Brindle", "Brindle Lite"},
    {14, "Cobbleway", "Cobbleway", "Cobbleway Lite"},
    {16, "Dunmore", "Dunmore", "Dunmore Lite"},
};

enum {
    URL_SIZE = 512,
    REPLY_SIZE = 2048,
    LINK_SIZE = 256,
    TEXT_SIZE = 1024,
    DOWNLOAD_TIMEOUT = 1800,
    CONNECT_TIMEOUT = 15,
};

// A reply may end in "#DL:<link>#SHA256:<sum>". UpdaterReadURL takes these parts out and leaves
// the text before them for the player.
const char kMarker[] = "#DL:<";
const char kSumMarker[] = "#SHA256:<";

char up_url[URL_SIZE];
char up_html[REPLY_SIZE];
char up_link[LINK_SIZE];
char up_sha[65];
// Text of the last outcome. SetText and UpdaterDoDownload write it; UpdaterStartDownload and
// UpdaterDoInternetCheck show or return it.
char up_str[TEXT_SIZE];
const ProgramRow* up_program = nullptr;
UpdaterProgramType up_kind = 1;
// Set when the caller supplied the link; it selects the full program name and the closing text of
// the download.
char up_custom = 0;
// 1 after the Download button was pressed, 2 once a transfer has ended without error, otherwise 0.
char up_do_download = 0;
// Set by DialogHandler and read by ProgressCB, which is how a click reaches the running transfer.
char up_cancel = 0;

// The one native dialog of the updater, when a display is there.
struct Dialog {
    EngGuiWindowRef window = nullptr;
    EngGuiHandlerUPP routine = nullptr;
    EngGuiControlRef text = nullptr;
} up_dialog;

enum { CMD_CLOSE = 1, CMD_DOWNLOAD = 2, CMD_CANCEL = 3 };

void SetText(const char* fmt, const char* a = nullptr)
{
    snprintf(up_str, sizeof(up_str), fmt, a);
}

// Lets the dialog react while the program is busy elsewhere. Handled events, reported as 2, are
// not counted, so a burst of them is worked off before the 500 other returns end the loop.
void Pump()
{
    if (!up_dialog.window) return;
    int idle = 0;
    while (idle < 500) {
        if (EngGuiProcessOneEvent_LNX() == 2) continue;
        idle++;
    }
}

void CloseDialog()
{
    if (up_dialog.window || up_dialog.routine) EngGuiDestroyDialog_LNX(&up_dialog.routine, &up_dialog.window);
    // Clears the text control along with the window, so that ShowText does not write to a control
    // that has gone. This also makes a second call harmless.
    up_dialog = Dialog();
}

// Runs inside event processing, so it just sets flags and asks the dialog to quit; the code that
// opened the dialog acts on the flags afterwards.
long DialogHandler(EngGuiHandlerCall_LNX*, EngGuiEvent_LNX* event, void* context)
{
    EngGuiWindowRef window = static_cast<EngGuiWindowRef>(context);
    if (event->event_class == kEngGuiEventClassWindow) {
        // Closing the window counts as cancelling. The event is returned as not handled, leaving
        // the window's own reaction to the toolkit.
        up_cancel = 1;
        return kEngGuiEventNotHandled;
    }
    switch (event->command) {
    case CMD_DOWNLOAD:
        up_do_download = 1;
        EngGuiQuitDialog_LNX(window);
        break;
    case CMD_CANCEL:
        DebugInfoAlt(__PRETTY_FUNCTION__, "CANCEL");
        up_cancel = 1;
        EngGuiQuitDialog_LNX(window);
        break;
    default:
        EngGuiQuitDialog_LNX(window);
        break;
    }
    return kEngGuiNoErr;
}

// Opens a dialog without title, centred; 0 when there is no display.
char OpenDialog(int w, int h)
{
    // There is one up_dialog, so an earlier dialog has to go before its handles are overwritten.
    CloseDialog();
    if (!EngGuiInit_LNX()) return 0;
    up_dialog.window = EngGuiCreateDialog_LNX(nullptr, -1, -1, w, h);
    if (!up_dialog.window) return 0;
    EngGuiInstallHandler_LNX(up_dialog.window, DialogHandler, &up_dialog.routine);
    return 1;
}

// The text goes to the log in any case, and to the dialog if there is one. Pumping afterwards gets
// it drawn and also picks up clicks.
void ShowText(const char* text)
{
    DebugInfoAlt("Updater", "%s", text);
    if (up_dialog.text) EngGuiSetStaticTextString_LNX(up_dialog.text, text);
    Pump();
}

// Shows a closing text for two seconds (of the main clock, from when it is
// on the screen), then closes the dialog.
void ShowAndClose(const char* token, const char* text)
{
    ShowText(EngLanguagesGetStringIfExists(token, text));
    if (up_dialog.window) {
        EngGuiBringDialogToScreen_LNX(up_dialog.window, 1.0);
        const double end = EngMainUpdateCurrentTime() + 2.0;
        while (EngMainUpdateCurrentTime() < end) {
            // Sleeps when no event was handled, so the wait neither takes the whole processor nor
            // delays a queue of events.
            if (EngGuiProcessOneEvent_LNX() != 2) EngMiscCallPlatformSleepFunc(0.01);
        }
    }
    CloseDialog();
}

std::string DesktopFolder()
{
    char desktop[1024];
    if (!EngMiscGetDesktopDirectory(desktop, sizeof(desktop))) return "";
    return desktop;
}

struct DownloadTarget {
    FILE* file;
    hash_state sha;
};

// Called by curl for each piece received. The sum is built from the bytes that reached the file,
// and returning fewer than n, as on a full disk, makes curl stop with a write error.
size_t WriteCB(char* data, size_t size, size_t count, void* context)
{
    DownloadTarget* t = static_cast<DownloadTarget*>(context);
    const size_t n = size * count;
    if (n == 0) return 0;
    const size_t written = fwrite(data, 1, n, t->file);
    sha256_process(&t->sha, reinterpret_cast<const unsigned char*>(data), static_cast<unsigned long>(written));
    return written;
}

int ProgressCB(void*, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    // The total is 0 while the size is unknown, which shows as 0.0%. The next line rounds to one
    // decimal: 45.678 becomes 457 tenths, then 45.7.
    double percent = total > 0 ? static_cast<double>(now) * 100.0 / static_cast<double>(total) : 0.0;
    percent = static_cast<int>(percent * 10 + 0.5) / 10.0;
    // A result other than 0 makes curl end with CURLE_ABORTED_BY_CALLBACK. A click that ShowText
    // picks up below takes effect at the next call.
    if (up_cancel) return 1;
    if (up_dialog.text) {
        char text[256];
        const char* name = UpdaterGetProgramName(up_custom);
        if (name) snprintf(text, sizeof(text), "Downloading %s (%.1f%%) ...", name, percent);
        else snprintf(text, sizeof(text), "Downloading (%.1f%%) ...", percent);
        ShowText(text);
    }
    return 0;
}

// Compares two hex digits with each byte, so upper and lower case are both accepted. Any length
// other than 64 fails.
bool SameSum(const unsigned char digest[32], const char* hex)
{
    if (strlen(hex) != 64) return false;
    for (int i = 0; i < 32; i++) {
        unsigned v = 0;
        if (sscanf(hex + 2 * i, "%2x", &v) != 1 || v != digest[i]) return false;
    }
    return true;
}

// Moves the finished part file to the Desktop; the path it got, or empty.
std::string MoveToDesktop(const std::string& part, const char* name)
{
    std::string desktop = DesktopFolder();
    std::error_code ec;
    if (desktop.empty()) return "";
    fs::create_directories(desktop, ec);
    std::string target = desktop + "/" + name;
    // An existing file of that name is kept and the new one gets a prefix: with Game.tgz present
    // the download becomes Latest_Game.tgz, replacing an earlier file of that name.
    if (fs::exists(target, ec)) {
        target = desktop + "/Latest_" + name;
        fs::remove(target, ec);
    }
    fs::rename(part, target, ec);
    if (ec) {
        // A rename does not work between file systems, for instance when the Desktop is on another
        // disk, so the file is copied and the part file removed.
        fs::copy_file(part, target, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::remove(part, ec);
    }
    if (ec) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "There was a problem moving the file to the desktop <%s> -> <%s>",
                      part.c_str(), target.c_str());
        fs::remove(part, ec);
        return "";
    }
    return target;
}

}  // namespace

const char* UpdaterGetRequest() { return up_url; }
const char* UpdaterGetReply() { return up_html; }
const char* UpdaterGetLink() { return up_link; }
const char* UpdaterGetSha256() { return up_sha; }

// Due when the last check lies seven days back or more. On the 15th the cutoff is the 8th: a check
// on the 8th is due again, one on the 9th is not, nor is a date in the future.
char UpdaterIsCheckDue(const EngMiscDate& last_check, const EngMiscDate& today)
{
    EngMiscDate cutoff = today;
    for (int i = 0; i < 7; i++) EngMiscGetPreviousDay(&cutoff);
    return !EngMiscDateIsDateLaterThanDate(last_check, cutoff);
}

// The caller owns the date and has to save it. It changes only when a check is really made; a
// missing "VersionCheck" setting counts as switched on.
char UpdaterDoWeeklyVersionCheck(EngMiscDate* last_check, UpdaterProgramName program, float version,
                                 UpdaterProgramType kind)
{
    if (!last_check) return 0;
    const char* on = EngSettingsGetString("VersionCheck");
    if (on && !strcmp(on, "0")) return 0;
    // No server configured: nothing to ask, and the date waits for one.
    if (!OnlineServerConfigured()) return 0;
    EngMiscDate today{};
    EngMiscGetTodaysDate(&today);
    if (!UpdaterIsCheckDue(*last_check, today)) return 0;
    // Stored first, so a failed check also waits a week.
    *last_check = today;
    return Updater(program, version, kind);
}

// Rows are searched by id because the ids have a gap: 16 is the fifteenth row. The program and
// kind are remembered for UpdaterGetProgramName even if no server address is found.
char UpdaterSetupUrl(UpdaterProgramName program, float version, UpdaterProgramType kind)
{
    const ProgramRow* row = nullptr;
    for (const ProgramRow& r : kPrograms)
        if (r.id == program) row = &r;
    if (!row) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown program name");
        return 0;
    }
    up_program = row;
    up_kind = kind;
    std::string base = OnlineServerUrl("/cgi-bin/common/updater/CheckVersionV2.cgi");
    if (base.empty()) return 0;
    // The version is sent with three decimals, so 1.2 becomes 1.200.
    snprintf(up_url, sizeof(up_url), "%s?platform=%s&program=%s&program_type=%s&version=%.3f", base.c_str(), "Linux",
             row->request, kind == 1 ? "Full" : "Other", version);
    return 1;
}

const char* UpdaterGetProgramName(char full)
{
    if (!up_program) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown program name");
        return nullptr;
    }
    return full || up_kind == 1 ? up_program->full_name : up_program->other_name;
}

// Returns 1 when an answer was read, even one without a usable link, so that its text can still be
// shown. In that case up_link stays empty and UpdaterStartDownload stops. On failure the reason is
// in up_str.
char UpdaterReadURL(const char* url, char test_only)
{
    // Cleared before anything can fail, so a link or sum from an earlier answer cannot be used
    // with this one.
    up_link[0] = 0;
    up_sha[0] = 0;
    up_html[0] = 0;
    if (!EngInternetIsConnected()) {
        SetText("No connection to the internet found");
        return 0;
    }
    EngUInt32 size = 0;
    if (EngInternetConnectAndReadURL(url, up_html, REPLY_SIZE - 1, &size, nullptr, nullptr, 5, 0) != 1) {
        SetText("Could not read result from the URL");
        return 0;
    }
    if (test_only) return 1;
    // An empty answer or one starting with " X" is the server's way of reporting an error.
    if (!up_html[0] || !strncmp(up_html, " X", 2)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Got result <%s>", up_html);
        SetText("Error returned from the URL");
        return 0;
    }
    char* marker = strstr(up_html, kMarker);
    if (!marker) return 1;
    // Room for a link of about 255 characters, the sum marker, 64 digits and the closing bracket,
    // 329 in all. Beyond that the link is ignored.
    if (strlen(marker) > 255 + strlen(kSumMarker) + 64 + 1) {
        if (strlen(marker) > 256) marker[256] = 0;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Link too long <%s...>", marker);
        return 1;
    }
    const char* link = marker + strlen(kMarker);
    const char* end = strchr(link, '>');
    // The link must be shorter than LINK_SIZE to leave a byte for its terminator. Without a
    // closing bracket nothing is copied.
    if (strlen(marker) > 10 && end && end - link < LINK_SIZE) {
        memcpy(up_link, link, static_cast<size_t>(end - link));
        up_link[end - link] = 0;
        // Searched from the end of the link, and accepted only if the bracket follows exactly 64
        // characters. Otherwise up_sha stays empty and UpdaterDoDownload refuses to start.
        const char* sum = strstr(end, kSumMarker);
        if (sum && strlen(sum) >= strlen(kSumMarker) + 64 && sum[strlen(kSumMarker) + 64] == '>') {
            memcpy(up_sha, sum + strlen(kSumMarker), 64);
            up_sha[64] = 0;
        }
    }
    *marker = 0;
    return 1;
}

// Returns 1 once a download was attempted, not when it succeeded, as UpdaterStartDownload does. A
// failed check, no newer version or a closed dialog gives 0.
char Updater(UpdaterProgramName program, float version, UpdaterProgramType kind)
{
    if (OpenDialog(400, 90)) {
        up_dialog.text = EngGuiAddControl_LNX(up_dialog.window, ENG_GUI_STATIC_TEXT, 0, 0, 0, 22, 400, 20,
                                              "Updating", 0);
        if (up_dialog.text) EngGuiSetControlTextAlign_LNX(up_dialog.text, ENG_GUI_ALIGN_CENTRE);
    }
    ShowText(EngLanguagesGetStringIfExists("Updater_CheckingForUpdates", "Checking for updates ..."));
    // On the screen before the check, which handles no events while it waits.
    if (up_dialog.window) EngGuiBringDialogToScreen_LNX(up_dialog.window, 1.0);
    if (!UpdaterSetupUrl(program, version, kind) || !UpdaterReadURL(up_url, 0)) {
        ShowAndClose("Updater_CheckFailed", "Check Failed.");
        return 0;
    }
    // The server makes the comparison; this phrase in its text is the sign that a newer version
    // exists.
    if (!strstr(up_html, "is out of date.")) {
        ShowAndClose("Updater_NoNewVersionExists", "No new version exists at this time.");
        return 0;
    }
    // Reset before the dialog, so that the value read after it comes from this dialog's Download
    // button.
    up_do_download = 0;
    if (OpenDialog(640, 420)) {
        EngGuiAddControl_LNX(up_dialog.window, ENG_GUI_EDIT_TEXT_MULTI, 0, 1, 20, 20, 600, 320, up_html, 0);
        EngGuiAddControl_LNX(up_dialog.window, ENG_GUI_PUSH_BUTTON, 0, 2, 480, 360, 140, 20, "Close", CMD_CLOSE);
        EngGuiAddControl_LNX(up_dialog.window, ENG_GUI_PUSH_BUTTON, 0, 3, 20, 360, 140, 20, "Download",
                             CMD_DOWNLOAD);
        EngGuiDoDialog_LNX(&up_dialog.routine, &up_dialog.window, 1, 0);
    }
    CloseDialog();
    if (up_do_download != 1) return 0;
    up_do_download = 0;
    return UpdaterStartDownload(nullptr);
}

// A null link means the one found by the last UpdaterReadURL. A link from the caller replaces it,
// but the sum does not change, so up_sha must already hold the sum that belongs to that file.
char UpdaterStartDownload(const char* link)
{
    if (link) {
        // The caller may pass the result of UpdaterGetLink, which is up_link itself, and copying a
        // buffer onto itself is avoided.
        if (link != up_link) EngSafeStrcpy(up_link, link, sizeof(up_link));
        up_custom = 1;
    } else {
        up_custom = 0;
    }
    char name[LINK_SIZE];
    UpdaterSafeFileName(up_link, name, sizeof(name));
    if (!strchr(up_link, '/') || !name[0]) {
        OnlineAlert(ENG_POPUP_WARNING, "", "Internal Error 3.");
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid link name");
        return 0;
    }
    // An earlier dialog may have left this set when its window was closed, which would end the new
    // transfer at its first progress call.
    up_cancel = 0;
    if (OpenDialog(450, 90)) {
        up_dialog.text = EngGuiAddControl_LNX(up_dialog.window, ENG_GUI_STATIC_TEXT, 0, 0, 10, 22, 330, 20,
                                              "Downloading...", 0);
        EngGuiAddControl_LNX(up_dialog.window, ENG_GUI_PUSH_BUTTON, 0, 1, 360, 20, 80, 20, "Cancel", CMD_CANCEL);
        EngGuiBringDialogToScreen_LNX(up_dialog.window, 1.0);
    }
    const char done = UpdaterDoDownload();
    CloseDialog();
    if (done) OnlineAlert(ENG_POPUP_PLAIN, "Download Complete", up_str);
    else OnlineAlert(ENG_POPUP_WARNING, "", "The download was not completed.");
    return 1;
}

// Builds a plain file name from what follows the last slash, dropping other characters instead of
// replacing them. Leading dots go too, so no hidden name or ".." can result: "x/..%2Fa b.tgz"
// gives "2Fab.tgz". A link ending in a slash gives an empty name, and size must be at least 1.
void UpdaterSafeFileName(const char* link, char* out, int size)
{
    out[0] = 0;
    const char* slash = link ? strrchr(link, '/') : nullptr;
    const char* p = slash ? slash + 1 : link;
    int n = 0;
    for (; p && *p && n < size - 1; p++) {
        const char c = *p;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
            (c == '.' && n > 0))
            out[n++] = c;
    }
    out[n] = 0;
}

// Transfers to a part file, compares the sum and then moves the file, so the Desktop receives
// nothing incomplete. Returns 1 with the closing text in up_str; on the error paths after the part
// file was opened, the file is removed.
char UpdaterDoDownload()
{
    const size_t length = strlen(up_link);
    if (length == 0 || length >= LINK_SIZE) return 0;
    // Checked before any connection is made, since a file without a sum could not be accepted at
    // the end.
    if (strlen(up_sha) != 64) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No check sum for the download");
        SetText("The download has no check sum.");
        return 0;
    }
    // Curl is set up here only if nobody has done so, and is then shut down here as well; a setup
    // made elsewhere must remain for its other users.
    const char own_setup = !CurlInterface_IsCurlInitialised();
    if (own_setup) CurlInterface_InitCurl();
    CURL* curl = CurlInterface_CallCurlEasyInit();
    if (!curl) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "CurlInterface_CallCurlEasyInit() failed");
        if (own_setup) CurlInterface_ExitCurl();
        return 0;
    }
    const std::string part = PrefFolderGetMainFolderWithFileAppended("Download.part");
    std::error_code ec;
    fs::remove(part, ec);
    DownloadTarget target;
    target.file = fopen(part.c_str(), "wb");
    sha256_init(&target.sha);
    // Stands as the result if the part file cannot be opened and no transfer takes place.
    CURLcode rc = CURLE_WRITE_ERROR;
    int step = 0;
    if (!target.file) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create file for downloading <%s>", part.c_str());
    } else {
        rc = CurlInterface_SetStandardOptions(curl, DOWNLOAD_TIMEOUT);
        // Each option is set only if the previous one was accepted, and step records how far this
        // got for the log: a refused address is logged as 4, a failed transfer as 8.
        if (rc == CURLE_OK && ++step) rc = curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, (long)CONNECT_TIMEOUT);
        if (rc == CURLE_OK && ++step) rc = curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
        if (rc == CURLE_OK && ++step) rc = curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteCB);
        if (rc == CURLE_OK && ++step) rc = curl_easy_setopt(curl, CURLOPT_URL, up_link);
        // Curl leaves progress reporting off by default, and without this line ProgressCB, and
        // with it the Cancel button, would not be reached.
        if (rc == CURLE_OK && ++step) rc = curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (rc == CURLE_OK && ++step) rc = curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ProgressCB);
        if (rc == CURLE_OK && (step = 8)) rc = curl_easy_perform(curl);
        // Closing writes out what is still buffered and can fail on a full disk. An earlier error
        // is kept, as it is the more useful one.
        if (fclose(target.file) != 0 && rc == CURLE_OK) rc = CURLE_WRITE_ERROR;
    }
    curl_easy_cleanup(curl);
    if (own_setup) CurlInterface_ExitCurl();
    unsigned char digest[32];
    // Finished on every path, but the digest is used only after a complete transfer.
    sha256_done(&target.sha, digest);
    if (rc != CURLE_OK) {
        fs::remove(part, ec);
        // Cancelling is the player's choice and is not logged as an error.
        if (rc != CURLE_ABORTED_BY_CALLBACK)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Problem (from: %d  error: %d)", step, static_cast<int>(rc));
        return 0;
    }
    up_do_download = 2;
    if (!SameSum(digest, up_sha)) {
        fs::remove(part, ec);
        DebugErrorAlt(__PRETTY_FUNCTION__, "The download does not match its check sum");
        SetText("The download was damaged on the way.");
        return 0;
    }
    char name[LINK_SIZE];
    UpdaterSafeFileName(up_link, name, sizeof(name));
    if (!name[0]) {
        fs::remove(part, ec);
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error 1 <%s>", up_link);
        return 0;
    }
    const std::string placed = MoveToDesktop(part, name);
    if (placed.empty()) return 0;
    // Shown, never run: the file manager opens the Desktop folder.
    const std::string desktop = DesktopFolder();
    const char* argv[] = {"xdg-open", desktop.c_str(), nullptr};
    EngLinksSpawn_LNX(argv);
    // The path was joined with a slash, so one is found. This name is the one really used,
    // including a "Latest_" prefix.
    const char* shown = strrchr(placed.c_str(), '/') + 1;
    if (up_custom) {
        // Another of the maker's programs: its full edition is what downloads.
        const char* program = UpdaterGetProgramName(1);
        snprintf(up_str, sizeof(up_str), "The program \"%s\" is now on your Desktop as \"%.64s\".",
                 program ? program : "", shown);
    } else {
        snprintf(up_str, sizeof(up_str),
                 "The file \"%.64s\" has been placed on your Desktop.\n\nPlease remove any older versions of the "
                 "program, then install the program as you did the previous version.",
                 shown);
    }
    return 1;
}

// Reads the script's address without parameters and looks only at whether an answer comes. It
// clears up_link and up_sha, so it must not run between a version check and its download.
char UpdaterDoInternetCheck(char* text, int size)
{
    std::string base = OnlineServerUrl("/cgi-bin/common/updater/CheckVersionV2.cgi");
    const char r = UpdaterReadURL(base.c_str(), 1);
    if (r) {
        if (size > 32) snprintf(text, static_cast<size_t>(size), "Internet Test Ok");
        return 1;
    }
    snprintf(text, static_cast<size_t>(size), "%s", up_str);
    return r;
}
