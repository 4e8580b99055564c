// The weekly version check and the download of a newer version (or of
// another program of the maker's): the server's answer is shown in a small
// native dialog before the game window exists; a download goes to
// "Download.part" in the settings folder, must match the SHA-256 sum the
// server gave, and is then moved to the Desktop under a safe name and shown
// in the file manager. Nothing downloaded is ever run.
#pragma once
#include "Engine/EngMisc.h"
#include "Engine/EngTypes.h"

// The maker's program identifiers (1-14 and 16); this program is 11.
typedef int UpdaterProgramName;
enum { UPDATER_PROGRAM_VELLAMY = 11 };
// The edition kind: 1 the full edition (sent as "Full").
typedef int UpdaterProgramType;

char UpdaterDoWeeklyVersionCheck(EngMiscDate* last_check, UpdaterProgramName program, float version,
                                 UpdaterProgramType kind);
// Whether a check is due: the last check lies 7 days or more before today.
char UpdaterIsCheckDue(const EngMiscDate& last_check, const EngMiscDate& today);
char Updater(UpdaterProgramName program, float version, UpdaterProgramType kind);
char UpdaterSetupUrl(UpdaterProgramName program, float version, UpdaterProgramType kind);
const char* UpdaterGetProgramName(char full);
// Reads the check's reply; 1 read (and the link and sum taken from it).
char UpdaterReadURL(const char* url, char test_only);
// Downloads the link (null: the last reply's link) with the progress
// dialog; 1 when the link was valid, whatever the download's outcome.
char UpdaterStartDownload(const char* link);
char UpdaterDoDownload();
char UpdaterDoInternetCheck(char* text, int size);

// What the last check left: the request, the reply text shown to the
// player, the link, its expected sum.
const char* UpdaterGetRequest();
const char* UpdaterGetReply();
const char* UpdaterGetLink();
const char* UpdaterGetSha256();
// The file name a link's download is saved under on the Desktop: the text
// behind its last '/', only [A-Za-z0-9._-] kept, no leading '.'; empty when
// nothing is left.
void UpdaterSafeFileName(const char* link, char* out, int size);
