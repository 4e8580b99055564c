// The display modes the program can use full screen, the window's mode and
// the anti-aliasing choices, with the texts shown in the display settings.
#pragma once
#include "Engine/Platform/EngPlatformGL_LNX.h"

#define ENG_RES_MODE_MAX_RATES 19
#define ENG_RES_MODES_MAX 512

struct EngResMode {
    int width;
    int height;
    int bpp;
    int num_rates;
    int rates[ENG_RES_MODE_MAX_RATES];
};

extern EngResMode eng_res_modes[ENG_RES_MODES_MAX];
extern int eng_num_res_modes;
extern EngResMode eng_windowed_res_mode;
extern char eng_res_modes_setup;
extern char eng_res_modes_gl_setup;
extern char erm_use_hightest_freq_gl;

char EngResModesGetModesAvailable();
int EngResModeGetNumModes();
char EngResModesGetClosestFullScreenModeToMode(int* width, int* height, int* bpp, int* rate);
int EngResModeGetFullscreenModeNumberFromSettings(int width, int height, int bpp);
int EngResModesGetFullScreenModeNumberForCurrentFullscreenMode();
int EngResModesGetClosestFullScreenModeNumberToCurrentWindowedMode();
char EngResModesSetCurrentSettingsToFullscreenModeEntry(int number);
EngResMode* EngResModeGetCurrentFullscreenOrWindowedModeP();
char EngResModesEnsureWindowedModeOk(int* width, int* height, int* bpp, int* rate);
char EngResModesGetWindowedModeDetails(int* width, int* height, int* bpp, int* rate);
void EngResModesUseHighestFreqenciesForCalcs_GL(char on);

int EngResModesGetNumAAEntriesForWindowedMode();
int EngResModesGetNumAAEntriesForFullscreenMode(int number);
int EngResModeGetNumAAEntriesForMode(EngResMode* mode);
const char* EngResModesGetAAEntryForWindowedModeAsString(int aa);
const char* EngResModesGetAAEntryForFullscreenModeAsString(int number, int aa);
const char* EngResModesGetAAEntryForModeAsString(EngResMode* mode, int aa);
const char* EngResModesGetFullScreenResModeEntryAsString(int number);
const char* ComEngResModeGetResModeEntryAsString_GL(int number);

// OpenGL twins.
char EngResModesGetModesAvailable_GL();
char EngResModesGetClosestFullScreenModeToMode_GL(int* width, int* height, int* bpp, int* rate);
char EngResModesEnsureWindowedModeOk_GL(int* width, int* height, int* bpp, int* rate);
char EngResModesGetWindowedModeDetails_GL(int* width, int* height, int* bpp, int* rate);

// Builds the table from a list of platform modes (what the display offers)
// and the display's current mode (null when unknown). 0 when no mode of
// more than 15 bits per pixel is offered.
char EngResModesBuildTable_GL(const EngResModePlatformMode* modes, int count,
                              const EngResModePlatformMode* current);
