// Display modes: the sorted table of full-screen modes with their refresh
// rates, the window's mode, nearest and best mode choices, and the
// anti-aliasing choices with their texts.
#include "Engine/Render/EngResModes.h"

#include <cstdio>
#include <cstdlib>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngMath.h"

// Entries 0 to eng_num_res_modes - 1 are valid, sorted by depth, width and height, each with its
// rates rising. A mode number is an index into this table, so it holds only until the table is
// built again.
EngResMode eng_res_modes[ENG_RES_MODES_MAX];
int eng_num_res_modes = 0;
// The desktop's current mode when the platform gives it, or else 1024 x 768 x 32 with no rates. It
// is not part of the table and has no mode number.
EngResMode eng_windowed_res_mode;
// Set by EngResModesGetModesAvailable, while the next flag is set by the table build itself.
// Functions here check one or the other.
char eng_res_modes_setup = 0;
char eng_res_modes_gl_setup = 0;
char erm_use_hightest_freq_gl = 0;

namespace {

// Each text function returns its own static buffer, so a text lasts until the next call of the
// same function.
char rm_ret_str[64];
char glrm_str[64];

// Indexed by the anti-aliasing choice; the number of texts must match the 4 that the counting
// functions return.
const char* const kAATexts[4] = {"Off", "Low [2x2]", "Medium [4x4]", "High [8x8]"};

bool ResModesIsGL() { return eng_main_device_type == 1; }

char ModesSetup(const char* caller) {
    if (eng_res_modes_setup) return 1;
    DebugErrorAlt(caller, "Modes not setup");
    return 0;
}

// Depth weighs most: 1920 x 1080 at 16 bits comes before 640 x 480 at 32 bits. The build leaves no
// two entries equal in all three values, so the order is fixed.
int EngResModesSortCallback_GL(const void* a, const void* b) {
    const EngResMode* x = (const EngResMode*)a;
    const EngResMode* y = (const EngResMode*)b;
    if (x->bpp != y->bpp) return x->bpp < y->bpp ? -1 : 1;
    if (x->width != y->width) return x->width < y->width ? -1 : 1;
    if (x->height != y->height) return x->height < y->height ? -1 : 1;
    return 0;
}

int EngResModesFreqSortCallback_GL(const void* a, const void* b) {
    int x = *(const int*)a, y = *(const int*)b;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// A mode request needs its three values and a table to choose from.
char RequestUsable(const char* caller, int* width, int* height, int* bpp) {
    // The refresh rate is not checked, because callers treat it as optional.
    if (!width || !height || !bpp) {
        DebugErrorAlt(caller, "Invalid Parameters");
        return 0;
    }
    if (eng_num_res_modes == 0) {
        DebugErrorAlt(caller, "No resolution modes");
        return 0;
    }
    return 1;
}

// Compares addresses, not contents: a copy of a table entry is not a known mode.
bool KnownMode(const EngResMode* mode) {
    return mode == &eng_windowed_res_mode || (mode >= eng_res_modes && mode < eng_res_modes + eng_num_res_modes);
}

}  // namespace

// Folds the platform's list, which has one entry per refresh rate, into one record per size and
// depth. For example, 1024 x 768 x 32 at 75 and again at 60 becomes one mode with the rates 60 and
// 75. The count starts at 0, so a list with nothing usable leaves an empty table.
char EngResModesBuildTable_GL(const EngResModePlatformMode* modes, int count, const EngResModePlatformMode* current) {
    eng_num_res_modes = 0;
    for (int i = 0; i < count; i++) {
        const EngResModePlatformMode& m = modes[i];
        if (m.bpp <= 15) continue;
        int rate = EngMathRound(m.refresh_rate);
        EngResMode* rec = nullptr;
        for (int j = 0; j < eng_num_res_modes; j++)
            if (eng_res_modes[j].width == m.width && eng_res_modes[j].height == m.height &&
                eng_res_modes[j].bpp == m.bpp)
                rec = &eng_res_modes[j];
        if (rec) {
            // Rates beyond the record's room are dropped, and the mode itself stays.
            if (rec->num_rates < ENG_RES_MODE_MAX_RATES) rec->rates[rec->num_rates++] = rate;
            continue;
        }
        // A full table skips the new mode but does not end the loop, since later entries may still
        // bring rates for modes already held.
        if (eng_num_res_modes >= ENG_RES_MODES_MAX) continue;
        rec = &eng_res_modes[eng_num_res_modes++];
        *rec = EngResMode{m.width, m.height, m.bpp, 1, {rate}};
    }
    if (eng_num_res_modes == 0) return 0;
    // Sorting waits until all modes are merged; from here on the mode numbers are settled.
    qsort(eng_res_modes, eng_num_res_modes, sizeof(EngResMode), EngResModesSortCallback_GL);
    for (int j = 0; j < eng_num_res_modes; j++)
        qsort(eng_res_modes[j].rates, eng_res_modes[j].num_rates, sizeof(int), EngResModesFreqSortCallback_GL);
    // Without a current mode there are 0 rates, which the windowed functions below turn into a
    // rate of 0.
    eng_windowed_res_mode = EngResMode{1024, 768, 32, 0, {0}};
    if (current) eng_windowed_res_mode = EngResMode{current->width, current->height, current->bpp, 1,
                                                    {EngMathRound(current->refresh_rate)}};
    eng_res_modes_gl_setup = 1;
    return 1;
}

char EngResModesGetModesAvailable_GL() {
    // Static because 4096 entries are a lot for the stack; each call reuses the same array.
    static EngResModePlatformMode modes[4096];
    // Cleared before the platform is asked, so a failure leaves no modes from an earlier call.
    eng_num_res_modes = 0;
    int count = EngPlatformGetDisplayModes_LNX(modes, 4096);
    if (count <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No modes [%d]", count);
        return 0;
    }
    EngResModePlatformMode current;
    char have_current = EngPlatformGetCurrentDisplayMode_LNX(&current);
    return EngResModesBuildTable_GL(modes, count, have_current ? &current : nullptr);
}

// Must succeed before the functions guarded by ModesSetup will answer. A device type other than 0
// and 1 sets the flag without building a table, which is why several functions also check for an
// empty one.
char EngResModesGetModesAvailable() {
    if (eng_main_device_type == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Device type not set");
        return 0;
    }
    if (eng_main_device_type == 1 && !EngResModesGetModesAvailable_GL()) return 0;
    eng_res_modes_setup = 1;
    return 1;
}

int EngResModeGetNumModes() {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return 0;
    return eng_num_res_modes;
}

// Asks the platform, not the table. The values are the wish on entry and the chosen mode on
// return; on failure they stay unchanged. A null rate is passed on as 0.
char EngResModesGetClosestFullScreenModeToMode_GL(int* width, int* height, int* bpp, int* rate) {
    if (!RequestUsable(__PRETTY_FUNCTION__, width, height, bpp)) return 0;
    EngResModePlatformMode best;
    if (!EngPlatformGetBestDisplayMode_LNX(*bpp, *width, *height, rate ? *rate : 0, &best)) return 0;
    *width = best.width;
    *height = best.height;
    *bpp = best.bpp;
    if (rate) *rate = EngMathRound(best.refresh_rate);
    return 1;
}

char EngResModesGetClosestFullScreenModeToMode(int* width, int* height, int* bpp, int* rate) {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return 0;
    if (!ResModesIsGL()) return 0;
    return EngResModesGetClosestFullScreenModeToMode_GL(width, height, bpp, rate);
}

// Returns the entry with the smallest distance, so a near match is found even when the exact mode
// is absent. The 0 returned on errors is also the number of the first mode.
int EngResModeGetFullscreenModeNumberFromSettings(int width, int height, int bpp) {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return 0;
    if (eng_num_res_modes == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Modes not setup");
        return 0;
    }
    int best = 0, best_distance = -1;
    for (int i = 0; i < eng_num_res_modes; i++) {
        const EngResMode& m = eng_res_modes[i];
        // A wish for 1000 x 700 x 32 is 24 + 68 = 92 away from 1024 x 768 x 32, but 92 + 160 = 252
        // away from the same size at 16 bits. The factor 10 makes a wrong depth costly beside
        // small differences in size.
        int d = EngMathAbs(m.width - width) + EngMathAbs(m.height - height) + 10 * EngMathAbs(bpp - m.bpp);
        // A distance of -1 means nothing has been chosen yet. On a tie the earlier entry stays.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// Gives the nearest entry to the window's settings, not proof that they are in the table.
int EngResModesGetFullScreenModeNumberForCurrentFullscreenMode() {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return 0;
    if (eng_main_window_windowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not fullscreen");
        return 0;
    }
    return EngResModeGetFullscreenModeNumberFromSettings(eng_main_window_width, eng_main_window_height,
                                                         eng_main_window_bitdepth);
}

int EngResModesGetClosestFullScreenModeNumberToCurrentWindowedMode() {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return 0;
    if (!eng_main_window_windowed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not windowed");
        return 0;
    }
    // Works on copies, because the call below overwrites its arguments and the window's own
    // settings must not change. The platform's choice is then looked up in the table to get its
    // number.
    int w = eng_main_window_width, h = eng_main_window_height, bpp = eng_main_window_bitdepth;
    int rate = eng_main_window_frequency;
    if (!EngResModesGetClosestFullScreenModeToMode(&w, &h, &bpp, &rate)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngResModesGetClosestFullScreenModeToMode() failed.");
        return 0;
    }
    return EngResModeGetFullscreenModeNumberFromSettings(w, h, bpp);
}

// Only stores the mode's size and depth in the window's settings; the refresh rate stays as it
// was, and no mode is switched here.
char EngResModesSetCurrentSettingsToFullscreenModeEntry(int number) {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return 0;
    if (eng_num_res_modes == 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Modes not setup");
    if (number < 0 || number >= eng_num_res_modes) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid mode number %d", number);
        return 0;
    }
    eng_main_window_width = eng_res_modes[number].width;
    eng_main_window_height = eng_res_modes[number].height;
    eng_main_window_bitdepth = eng_res_modes[number].bpp;
    return 1;
}

// The result points into the table or at the windowed mode, so it must not be freed, and its
// contents change when the table is rebuilt.
EngResMode* EngResModeGetCurrentFullscreenOrWindowedModeP() {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return nullptr;
    if (eng_main_window_windowed) return &eng_windowed_res_mode;
    int n = EngResModesGetFullScreenModeNumberForCurrentFullscreenMode();
    // The lookup returns 0 on failure too; with an empty table this range check turns that into
    // null.
    return (n >= 0 && n < eng_num_res_modes) ? &eng_res_modes[n] : nullptr;
}

// Fits a window request to the desktop mode in place. A value of 0 means no wish and is left
// alone, sizes are only ever lowered, and the depth must match. On a 1920 x 1080 x 32 desktop,
// 2560 x 720 x 16 becomes 1920 x 720 x 32.
char EngResModesEnsureWindowedModeOk_GL(int* width, int* height, int* bpp, int* rate) {
    if (!RequestUsable(__PRETTY_FUNCTION__, width, height, bpp)) return 0;
    const EngResMode& w = eng_windowed_res_mode;
    if (*width != 0 && *width > w.width) *width = w.width;
    if (*height != 0 && *height > w.height) *height = w.height;
    if (*bpp != 0 && *bpp != w.bpp) *bpp = w.bpp;
    if (!rate) return 1;
    // An unknown rate does not make the request fail: it is reported as 0 and the fitted size
    // still counts.
    if (w.num_rates == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Warning - No frequencies present.");
        *rate = 0;
        return 1;
    }
    // The last rate stands for the highest, which relies on the rates being in rising order.
    if (erm_use_hightest_freq_gl) {
        *rate = w.rates[w.num_rates - 1];
        return 1;
    }
    // *rate is the target of the comparison, so it is written only after the loop. With rates 60
    // and 75 and a wish of 70, the distances are 10 and 5, and 75 wins.
    int best = w.rates[0];
    for (int i = 1; i < w.num_rates; i++)
        if (EngMathAbs(w.rates[i] - *rate) < EngMathAbs(best - *rate)) best = w.rates[i];
    *rate = best;
    return 1;
}

char EngResModesEnsureWindowedModeOk(int* width, int* height, int* bpp, int* rate) {
    if (!ModesSetup(__PRETTY_FUNCTION__) || !ResModesIsGL()) return 0;
    return EngResModesEnsureWindowedModeOk_GL(width, height, bpp, rate);
}

// Each output may be null. Depth and rate come from the stored windowed mode, but the size is
// asked for anew, so it can differ from the stored one.
char EngResModesGetWindowedModeDetails_GL(int* width, int* height, int* bpp, int* rate) {
    if (!eng_res_modes_gl_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Modes not setup");
        return 0;
    }
    if (bpp) *bpp = eng_windowed_res_mode.bpp;
    if (rate) *rate = eng_windowed_res_mode.num_rates == 1 ? eng_windowed_res_mode.rates[0] : 0;
    int w = 0, h = 0;
    EngMiscGetDesktopDimensions(nullptr, nullptr, &w, &h, 1);
    if (width) *width = w;
    if (height) *height = h;
    return 1;
}

char EngResModesGetWindowedModeDetails(int* width, int* height, int* bpp, int* rate) {
    if (!ModesSetup(__PRETTY_FUNCTION__) || !ResModesIsGL()) return 0;
    return EngResModesGetWindowedModeDetails_GL(width, height, bpp, rate);
}

// Takes effect on later EngResModesEnsureWindowedModeOk_GL calls, which then ignore the rate asked
// for.
void EngResModesUseHighestFreqenciesForCalcs_GL(char on) { erm_use_hightest_freq_gl = on; }

int EngResModesGetNumAAEntriesForWindowedMode() { return ResModesIsGL() ? 4 : 0; }

// The number is only checked for being valid; each valid mode offers the same 4 choices.
int EngResModesGetNumAAEntriesForFullscreenMode(int number) {
    if (!ResModesIsGL()) return 0;
    if (!eng_res_modes_gl_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Modes Not Setup");
        return 0;
    }
    if (number < 0 || number >= eng_num_res_modes) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Mode Number %d", number);
        return 0;
    }
    return 4;
}

// Accepts only pointers to entries of the table or to the windowed mode, such as those from
// EngResModeGetCurrentFullscreenOrWindowedModeP.
int EngResModeGetNumAAEntriesForMode(EngResMode* mode) {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return 0;
    if (!mode) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter");
        return 0;
    }
    if (!KnownMode(mode)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown mode");
        return 0;
    }
    return ResModesIsGL() ? 4 : 0;
}

const char* EngResModesGetAAEntryForWindowedModeAsString(int aa) {
    return (aa >= 0 && aa < 4) ? kAATexts[aa] : "???";
}

const char* EngResModesGetAAEntryForFullscreenModeAsString(int number, int aa) {
    if (number < 0 || number >= eng_num_res_modes) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad mode num");
        return "";
    }
    return (aa >= 0 && aa < 4) ? kAATexts[aa] : "???";
}

const char* EngResModesGetAAEntryForModeAsString(EngResMode* mode, int aa) {
    if (!ModesSetup(__PRETTY_FUNCTION__)) return "";
    if (!mode) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return "";
    }
    // The count is 0 for an unknown mode or another device type, so no `aa` passes then.
    if (aa < 0 || aa >= EngResModeGetNumAAEntriesForMode(mode)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad aa num");
        return "";
    }
    if (!KnownMode(mode)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown mode");
        return "";
    }
    return kAATexts[aa];
}

const char* EngResModesGetFullScreenResModeEntryAsString(int number) {
    // Emptied first, so that a failed call returns an empty text and not the one from the call
    // before.
    rm_ret_str[0] = 0;
    if (!ModesSetup(__PRETTY_FUNCTION__)) return rm_ret_str;
    if (number < 0 || number >= eng_num_res_modes) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid mode number %d", number);
        return rm_ret_str;
    }
    snprintf(rm_ret_str, sizeof(rm_ret_str), "%d x %d x %d", eng_res_modes[number].width,
             eng_res_modes[number].height, eng_res_modes[number].bpp);
    return rm_ret_str;
}

// Puts its errors into the returned text and logs nothing. A valid entry reads like "1024 x 768 x
// 32".
const char* ComEngResModeGetResModeEntryAsString_GL(int number) {
    if (!eng_res_modes_gl_setup) return "Modes Not Setup";
    if (number < 0 || number >= eng_num_res_modes) return "Invalid Mode Number";
    snprintf(glrm_str, sizeof(glrm_str), "%d x %d x %d", eng_res_modes[number].width,
             eng_res_modes[number].height, eng_res_modes[number].bpp);
    return glrm_str;
}
