// The start-up settings record, its file and its defaults.
#include "Game/Resolution.h"

#include <cstring>

#include "Cards/CardsBytes.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgramWindowLink.h"
#include "Game/SaveProblems.h"
#include "Online/Updater.h"

// Holds the start-up settings in one global record and moves them to and from a file of fixed
// size, whose layout is set by byte offsets and not by the struct. Loading accepts a file only
// when its size and version fit and its settings can be applied; otherwise the defaults take over.
// Saving first stamps this program's version into the global record, then writes the bytes, and
// failures pass through one reporter.
ResolutionSettings resolution;

namespace {

// Shared by all calls of ResolutionGetFileName, which returns a pointer to it; the caller must
// neither free it nor expect a private copy.
char res_file_name[1024];

// A failed write is told in an alert before the game's window exists; once
// the device is up the alert would end the program, so the game tells it in
// its own popup. Either way it is told once until a save goes through.
void ReportWriteProblem(const char* title, const char* text, const char* path) {
    DebugErrorAlt("char ResolutionSaveSettings()", "%s: %s", title, text);
    // The note stands left of the || so that it is made even when the device exists; in the other
    // order the short circuit would skip it.
    if (!SaveProblemsNote(SAVE_KIND_SETTINGS, 0, path) || EngProgramLinkDeviceExists()) return;
    EngMiscShowPopupMessage(ENG_POPUP_WARNING, title, text);
    SaveProblemsTold(SAVE_KIND_SETTINGS);
}

// Offsets of the fields in the file.
enum {
    // These numbers are the file format: moving one makes existing files read wrongly. Gaps belong
    // to no field, for example bytes 9 to 11 after the dialog flag and 135 to 140 after the
    // language flag.
    RES_AT_FILE_VERSION = 0,
    RES_AT_PROGRAM_VERSION = 4,
    RES_AT_SHOW_DIALOG = 8,
    RES_AT_CHECK_YEAR = 12,
    RES_AT_CHECK_MONTH = 16,
    RES_AT_CHECK_DAY = 17,
    RES_AT_WINDOWED = 20,
    RES_AT_WIN_WIDTH = 24,
    RES_AT_WIN_HEIGHT = 28,
    RES_AT_WIN_BPP = 32,
    RES_AT_WIN_X = 36,
    RES_AT_WIN_Y = 40,
    RES_AT_FS_WIDTH = 44,
    RES_AT_FS_HEIGHT = 48,
    RES_AT_FS_BPP = 52,
    RES_AT_FS_REFRESH = 56,
    RES_AT_WIN_AA = 60,
    RES_AT_FS_AA = 64,
    RES_AT_TABLE_QUALITY = 68,
    RES_AT_CARD_QUALITY = 69,
    RES_AT_LANGUAGE = 70,
    RES_AT_LANGUAGE_FLAG = 134,
    RES_AT_RESERVED = 141,
    RES_AT_DEFAULTS_FLAG = 142,
    RES_AT_SOUND = 143,
    RES_AT_TEXT1 = 144,
    RES_AT_TEXT2 = 225,
    RES_AT_LAST_PLAYER = 306,
    RES_AT_POWER_SAVING = 340,
    RES_AT_UNUSED = 344,
    RES_AT_FIRST_RUN = 348,
    RES_AT_END = 349,
};
// The text sizes must fill their rooms exactly: 306 + 34 = 340, 225 + 81 = 306 and 70 + 64 = 134.
// Changing a size constant alone stops the build here instead of letting a text run into the next
// field.
static_assert(RES_AT_LAST_PLAYER + RESOLUTION_PLAYER_SIZE == RES_AT_POWER_SAVING, "resolution layout");
static_assert(RES_AT_TEXT2 + RESOLUTION_TEXT_SIZE == RES_AT_LAST_PLAYER, "resolution layout");
static_assert(RES_AT_LANGUAGE + RESOLUTION_LANGUAGE_SIZE == RES_AT_LANGUAGE_FLAG, "resolution layout");
static_assert(RES_AT_END <= RESOLUTION_FILE_SIZE, "resolution layout");

// Clears the whole room first, so a short text leaves no old bytes behind it, and copies at most
// size - 1 characters, so the last byte stays zero. The 64 bytes of the language thus take up to
// 63 characters. The text must not be null.
void ResolutionPutText(EngUInt8* b, int at, const char* text, int size) {
    std::memset(b + at, 0, size);
    std::memcpy(b + at, text, strnlen(text, size - 1));
}

// Copies a text field, always terminated inside its room.
void ResolutionGetText(const EngUInt8* b, int at, char* text, int size) {
    std::memcpy(text, b + at, size);
    // The bytes in the file may lack a terminator, so the last one is given up for it.
    text[size - 1] = 0;
}

}  // namespace

void ResolutionToBytes(const ResolutionSettings& r, EngUInt8 b[RESOLUTION_FILE_SIZE]) {
    // Gaps and the room behind the last field are written as zeros, so equal records give equal
    // files.
    std::memset(b, 0, RESOLUTION_FILE_SIZE);
    CardsBytesPutF32(b, RES_AT_FILE_VERSION, r.file_version);
    CardsBytesPutF32(b, RES_AT_PROGRAM_VERSION, r.program_version);
    CardsBytesPutU8(b, RES_AT_SHOW_DIALOG, r.show_dialog);
    CardsBytesPutI32(b, RES_AT_CHECK_YEAR, (EngInt32)r.check_date.year);
    CardsBytesPutU8(b, RES_AT_CHECK_MONTH, r.check_date.month);
    CardsBytesPutU8(b, RES_AT_CHECK_DAY, r.check_date.day);
    CardsBytesPutU8(b, RES_AT_WINDOWED, r.windowed);
    CardsBytesPutI32(b, RES_AT_WIN_WIDTH, r.win_width);
    CardsBytesPutI32(b, RES_AT_WIN_HEIGHT, r.win_height);
    CardsBytesPutI32(b, RES_AT_WIN_BPP, r.win_bpp);
    CardsBytesPutI32(b, RES_AT_WIN_X, r.win_x);
    CardsBytesPutI32(b, RES_AT_WIN_Y, r.win_y);
    CardsBytesPutI32(b, RES_AT_FS_WIDTH, r.fs_width);
    CardsBytesPutI32(b, RES_AT_FS_HEIGHT, r.fs_height);
    CardsBytesPutI32(b, RES_AT_FS_BPP, r.fs_bpp);
    CardsBytesPutI32(b, RES_AT_FS_REFRESH, r.fs_refresh);
    CardsBytesPutI32(b, RES_AT_WIN_AA, r.win_aa);
    CardsBytesPutI32(b, RES_AT_FS_AA, r.fs_aa);
    CardsBytesPutU8(b, RES_AT_TABLE_QUALITY, r.table_quality);
    CardsBytesPutU8(b, RES_AT_CARD_QUALITY, r.card_quality);
    ResolutionPutText(b, RES_AT_LANGUAGE, r.language, RESOLUTION_LANGUAGE_SIZE);
    CardsBytesPutU8(b, RES_AT_LANGUAGE_FLAG, r.language_for_next_player);
    CardsBytesPutU8(b, RES_AT_RESERVED, r.reserved);
    CardsBytesPutU8(b, RES_AT_DEFAULTS_FLAG, r.defaults_flag);
    CardsBytesPutU8(b, RES_AT_SOUND, r.sound);
    ResolutionPutText(b, RES_AT_TEXT1, r.text1, RESOLUTION_TEXT_SIZE);
    ResolutionPutText(b, RES_AT_TEXT2, r.text2, RESOLUTION_TEXT_SIZE);
    ResolutionPutText(b, RES_AT_LAST_PLAYER, r.last_player, RESOLUTION_PLAYER_SIZE);
    CardsBytesPutU8(b, RES_AT_POWER_SAVING, r.power_saving);
    CardsBytesPutU32(b, RES_AT_UNUSED, r.unused);
    CardsBytesPutU8(b, RES_AT_FIRST_RUN, r.first_run_screen);
}

void ResolutionFromBytes(const EngUInt8 b[RESOLUTION_FILE_SIZE], ResolutionSettings* r) {
    std::memset(r, 0, sizeof(*r));
    r->file_version = CardsBytesGetF32(b, RES_AT_FILE_VERSION);
    r->program_version = CardsBytesGetF32(b, RES_AT_PROGRAM_VERSION);
    r->show_dialog = CardsBytesGetU8(b, RES_AT_SHOW_DIALOG);
    r->check_date.year = (EngMiscYear)CardsBytesGetI32(b, RES_AT_CHECK_YEAR);
    r->check_date.month = CardsBytesGetU8(b, RES_AT_CHECK_MONTH);
    r->check_date.day = CardsBytesGetU8(b, RES_AT_CHECK_DAY);
    r->windowed = CardsBytesGetU8(b, RES_AT_WINDOWED);
    r->win_width = CardsBytesGetI32(b, RES_AT_WIN_WIDTH);
    r->win_height = CardsBytesGetI32(b, RES_AT_WIN_HEIGHT);
    r->win_bpp = CardsBytesGetI32(b, RES_AT_WIN_BPP);
    r->win_x = CardsBytesGetI32(b, RES_AT_WIN_X);
    r->win_y = CardsBytesGetI32(b, RES_AT_WIN_Y);
    r->fs_width = CardsBytesGetI32(b, RES_AT_FS_WIDTH);
    r->fs_height = CardsBytesGetI32(b, RES_AT_FS_HEIGHT);
    r->fs_bpp = CardsBytesGetI32(b, RES_AT_FS_BPP);
    r->fs_refresh = CardsBytesGetI32(b, RES_AT_FS_REFRESH);
    r->win_aa = CardsBytesGetI32(b, RES_AT_WIN_AA);
    r->fs_aa = CardsBytesGetI32(b, RES_AT_FS_AA);
    r->table_quality = CardsBytesGetU8(b, RES_AT_TABLE_QUALITY);
    r->card_quality = CardsBytesGetU8(b, RES_AT_CARD_QUALITY);
    ResolutionGetText(b, RES_AT_LANGUAGE, r->language, RESOLUTION_LANGUAGE_SIZE);
    r->language_for_next_player = CardsBytesGetU8(b, RES_AT_LANGUAGE_FLAG);
    r->reserved = CardsBytesGetU8(b, RES_AT_RESERVED);
    r->defaults_flag = CardsBytesGetU8(b, RES_AT_DEFAULTS_FLAG);
    r->sound = CardsBytesGetU8(b, RES_AT_SOUND);
    ResolutionGetText(b, RES_AT_TEXT1, r->text1, RESOLUTION_TEXT_SIZE);
    ResolutionGetText(b, RES_AT_TEXT2, r->text2, RESOLUTION_TEXT_SIZE);
    ResolutionGetText(b, RES_AT_LAST_PLAYER, r->last_player, RESOLUTION_PLAYER_SIZE);
    r->power_saving = CardsBytesGetU8(b, RES_AT_POWER_SAVING);
    r->unused = CardsBytesGetU32(b, RES_AT_UNUSED);
    r->first_run_screen = CardsBytesGetU8(b, RES_AT_FIRST_RUN);
}

const char* ResolutionGetFileName() {
    snprintf(res_file_name, sizeof(res_file_name), "%s%sResolution.dat", PrefFolderGetMainFolder(), "/");
    return res_file_name;
}

// Clears the global record first, so fields not set below, such as both anti-aliasing values, the
// check date and the last player, end up zero or empty. Full screen takes the desktop's size,
// while the window starts from 1024 x 768.
void ResolutionSetDefaultResolution() {
    ResolutionSettings& r = resolution;
    std::memset(&r, 0, sizeof(r));
    int desktop_w = 0, desktop_h = 0;
    ResolutionGetDesktop(&desktop_w, &desktop_h);
    r.file_version = RESOLUTION_FILE_VERSION;
    r.program_version = RESOLUTION_PROGRAM_VERSION;
    r.show_dialog = 1;
    r.windowed = 0;
    r.win_width = 1024;
    r.win_height = 768;
    r.win_bpp = 32;
    r.win_x = -1;
    r.win_y = -1;
    r.fs_width = desktop_w;
    r.fs_height = desktop_h;
    r.fs_bpp = 32;
    r.fs_refresh = 60;
    r.table_quality = 1;
    r.card_quality = 1;
    snprintf(r.language, sizeof(r.language), "%s", "English");
    r.language_for_next_player = 1;
    r.defaults_flag = 1;
    r.sound = 1;
    // A still picture is not drawn again 70 times a second: on a software
    // renderer that costs a processor core, and on a laptop its battery.
    r.power_saving = 1;
}

namespace {

// The file's record when the file is there, of its size and of this version.
char ReadSettingsFile(ResolutionSettings* out) {
    // Static, so two calls must not overlap; the record is decoded out of it before returning.
    static EngUInt8 buffer[RESOLUTION_FILE_SIZE];
    const char* name = ResolutionGetFileName();
    // The size is compared before reading, so a shorter or longer file is turned down without
    // being decoded.
    if (!EngFileExists(name) || EngFileGetFileSize(name, 0) != RESOLUTION_FILE_SIZE ||
        !EngFileOpenReadAndClose(name, 0, buffer, RESOLUTION_FILE_SIZE))
        return 0;
    ResolutionFromBytes(buffer, out);
    // By now the record is filled even when the version differs, so callers may use it only after
    // a 1.
    return out->file_version == RESOLUTION_FILE_VERSION;
}

}  // namespace

char ResolutionLoadSettings() {
    // Read into a local record, so a rejected file does not disturb the global one.
    ResolutionSettings read;
    if (ReadSettingsFile(&read)) {
        resolution = read;
        // When the settings read cannot be applied, control falls through and the defaults replace
        // them. The 0 returned then means that defaults are in use, and start-up goes on with
        // them.
        if (ResolutionSetSettings()) return 1;
    }
    ResolutionSetDefaultResolution();
    return 0;
}

// Leaves the global record alone, because start-up asks this before it loads the settings. Without
// a usable file the answer is 1, the same as the default.
char ResolutionPowerSavingOnDisk() {
    ResolutionSettings read;
    return ReadSettingsFile(&read) ? (read.power_saving ? 1 : 0) : 1;
}

char ResolutionSaveSettings() {
    EngUInt8 bytes[RESOLUTION_FILE_SIZE];
    resolution.program_version = RESOLUTION_PROGRAM_VERSION;
    ResolutionToBytes(resolution, bytes);
    const char* name = ResolutionGetFileName();
    // The name has at most 1023 characters, so 1200 leaves room for the words around it.
    char text[1200];
    EngFile file;
    if (!file.CreateForWriting(name, 0)) {
        snprintf(text, sizeof(text),
                 "Could not create file  %s  . \n\n Ensure the disk is not full and has writing permission.", name);
        ReportWriteProblem("Problem Creating Resolution File", text, name);
        return 0;
    }
    const char wrote = file.Write(bytes, RESOLUTION_FILE_SIZE);
    // Close stands first so that the file is closed even after a failed write; a failed close
    // counts as a failed save too.
    if (!file.Close() || !wrote) {
        snprintf(text, sizeof(text), "Could not write to file  %s  .", name);
        ReportWriteProblem("Problem Writing to Resolution File", text, name);
        return 0;
    }
    // Noting the success ends the earlier problem, so that a later failure is told anew.
    SaveProblemsNote(SAVE_KIND_SETTINGS, 1, name);
    return 1;
}

char ResolutionDoWeeklyVersionCheck() {
    const char fetched = UpdaterDoWeeklyVersionCheck(&resolution.check_date, UPDATER_PROGRAM_VELLAMY,
                                                     RESOLUTION_PROGRAM_VERSION, 1);
    // Saved whatever the check answered, so a date it changed through the pointer reaches the
    // disk. A failed save does not alter the result.
    ResolutionSaveSettings();
    return fetched;
}

// Raises the flag only for the length of the save: with a choice of 0 the file gets 1, and memory
// is back at 0 afterwards, even when the save failed.
char ResolutionSaveSettingsWithDialogFlagSet() {
    const EngUInt8 choice = resolution.show_dialog;
    resolution.show_dialog = 1;
    const char saved = ResolutionSaveSettings();
    resolution.show_dialog = choice;
    return saved;
}
