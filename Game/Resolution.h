// The start-up settings: the machine-wide choices that must be known before
// the window and the graphics device exist (window or full screen and their
// modes, texture qualities, sound, language, the last player). They live in
// one record, `resolution`, kept in "Resolution.dat" in the settings folder as
// 416 little-endian bytes (field by field, see ResolutionToBytes).
#pragma once
#include "Engine/EngMisc.h"
#include "Engine/EngTypes.h"

#define RESOLUTION_FILE_SIZE 416
#define RESOLUTION_FILE_VERSION 6.0f
#define RESOLUTION_PROGRAM_VERSION 6.02f
#define RESOLUTION_LANGUAGE_SIZE 64
#define RESOLUTION_TEXT_SIZE 81
#define RESOLUTION_PLAYER_SIZE 34

struct ResolutionSettings {
    float file_version;           // a file is accepted only with exactly 6.0
    float program_version;        // the program that last wrote the file
    EngUInt8 show_dialog;         // show the start-up dialog at the next start
    EngMiscDate check_date;       // last weekly version check (all 0 = never)
    EngUInt8 windowed;            // 1 window, 0 full screen
    EngInt32 win_width, win_height, win_bpp;
    EngInt32 win_x, win_y;        // -1: the desktop places the window
    EngInt32 fs_width, fs_height, fs_bpp, fs_refresh;
    EngInt32 win_aa, fs_aa;       // 0, 2, 4 or 8
    EngUInt8 table_quality;       // 0 low, 1 medium, 2 high
    EngUInt8 card_quality;        // 0 low, 1 medium, 2 high, 3 high blurred
    char language[RESOLUTION_LANGUAGE_SIZE];
    EngUInt8 language_for_next_player;
    EngUInt8 reserved;            // carried as read
    EngUInt8 defaults_flag;       // written 1 by the defaults, read by nothing
    EngUInt8 sound;
    char text1[RESOLUTION_TEXT_SIZE];
    char text2[RESOLUTION_TEXT_SIZE];
    char last_player[RESOLUTION_PLAYER_SIZE];
    EngUInt8 power_saving;        // copied into each player at load
    EngUInt32 unused;
    EngUInt8 first_run_screen;    // 1: open screen 2 after the next player load
};

extern ResolutionSettings resolution;

// The record's file image and back. FromBytes bounds every text and does not
// check the version; it is the caller's test.
void ResolutionToBytes(const ResolutionSettings& r, EngUInt8 out[RESOLUTION_FILE_SIZE]);
void ResolutionFromBytes(const EngUInt8 in[RESOLUTION_FILE_SIZE], ResolutionSettings* r);

// "<settings folder>/Resolution.dat" (a static buffer).
const char* ResolutionGetFileName();
void ResolutionSetDefaultResolution();
// 1 when the file was accepted and applied; else the defaults are installed
// (not applied) and the result is 0.
char ResolutionLoadSettings();
// Power saving as the file holds it, read without taking or applying the rest
// of the record: on (the defaults' choice) when there is no file of this
// version. The start needs it before the display is first reached.
char ResolutionPowerSavingOnDisk();
// Stamps the program version and writes the file (atomically); a failure is
// shown in a popup and gives 0.
char ResolutionSaveSettings();
// Applies the record to the engine's window variables and to the window's
// creation record; 0 ("Bad resolution values") when a size is 0 or less.
char ResolutionSetSettings();
// The anti-aliasing level offered (0, 2, 4 or 8) at or below `aa`: a
// settings file's other values are used as that level.
int ResolutionOfferedAntiAliasing(int aa);
void ResolutionUpdateSettingsFromCurrent();
void ResolutionSetupFullscreenToggleVars();
void ResolutionEnsureWindowedModeNotTooBig();
// 1 when a newer version was fetched and the program is to end.
char ResolutionDoWeeklyVersionCheck();
// Loads, runs the start-up dialog, applies and saves: 1 Start, -1 quit, 0 the
// dialog could not be built.
char ResolutionDoDialog();
char ResolutionDoDialog_LNX();

// The desktop's size, and the usable desktop: the desktop less 50 pixels of height for the panels.
void ResolutionGetDesktop(int* w, int* h);
void ResolutionGetUsableDesktop(int* w, int* h);
// Tests replace the desktop size (0 x 0 restores the display's).
void ResolutionSetDesktopSizeOverride(int w, int h);

// Writes the record with its show-dialog byte set to 1 on disk while memory
// keeps the player's choice: a crash before the next save shows the dialog.
char ResolutionSaveSettingsWithDialogFlagSet();
