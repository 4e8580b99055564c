// Applying the start-up settings to the engine's window variables and to the
// window's creation record, and copying the current mode back.
#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Game/ProgramMain.h"
#include "Game/Resolution.h"

namespace {

const int kPanelAllowance = 50;
// The override counts only while both numbers are above 0; with either at 0, ResolutionGetDesktop
// asks the display instead.
int desktop_override_w = 0;
int desktop_override_h = 0;

// Only shrinks, and treats each side alone: on a 1920 x 1080 desktop the usable area is 1920 x
// 1030, so 1920 x 1080 becomes 1920 x 1030 and 800 x 600 stays. A side whose usable size is 0 or
// less is left alone; a desktop height of 0 arrives here as -50.
void ClampToUsableDesktop(int* width, int* height) {
    int w = 0, h = 0;
    ResolutionGetUsableDesktop(&w, &h);
    if (w > 0 && *width > w) *width = w;
    if (h > 0 && *height > h) *height = h;
}

void ClampWindowToUsableDesktop() { ClampToUsableDesktop(&eng_main_window_width, &eng_main_window_height); }

}  // namespace

// Rounds down to an offered level: 6 gives 4, 16 gives 8, and 1 or a negative value gives 0.
int ResolutionOfferedAntiAliasing(int aa) {
    if (aa >= 8) return 8;
    if (aa >= 4) return 4;
    if (aa >= 2) return 2;
    return 0;
}

void ResolutionSetDesktopSizeOverride(int w, int h) {
    desktop_override_w = w;
    desktop_override_h = h;
}

void ResolutionGetDesktop(int* w, int* h) {
    if (desktop_override_w > 0 && desktop_override_h > 0) {
        *w = desktop_override_w;
        *h = desktop_override_h;
        return;
    }
    EngMiscGetDesktopDimensions(nullptr, nullptr, w, h, 0);
}

void ResolutionGetUsableDesktop(int* w, int* h) {
    ResolutionGetDesktop(w, h);
    *h -= kPanelAllowance;
}

// The sizes of both modes are tested before anything is written, so a refusal leaves the engine's
// variables and the creation record as they were. The mode not in use is tested too, because
// ResolutionSetupFullscreenToggleVars hands both to the window.
char ResolutionSetSettings() {
    const ResolutionSettings& r = resolution;
    if (r.win_width <= 0 || r.win_height <= 0 || r.win_bpp <= 0 || r.fs_width <= 0 || r.fs_height <= 0 ||
        r.fs_bpp <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad resolution values");
        return 0;
    }
    eng_main_window_windowed = r.windowed ? 1 : 0;
    if (eng_main_window_windowed) {
        eng_main_window_width = r.win_width;
        eng_main_window_height = r.win_height;
        eng_main_window_bitdepth = r.win_bpp;
        eng_main_window_frequency = 0;
        eng_main_window_aa = ResolutionOfferedAntiAliasing(r.win_aa);
        // Must come before the copy into the creation record below, which takes its size from
        // these variables. The record itself keeps the larger size.
        ClampWindowToUsableDesktop();
    } else {
        eng_main_window_width = r.fs_width;
        eng_main_window_height = r.fs_height;
        eng_main_window_bitdepth = r.fs_bpp;
        eng_main_window_frequency = r.fs_refresh;
        eng_main_window_aa = ResolutionOfferedAntiAliasing(r.fs_aa);
    }
    EngCreateWindowParms* parms = MainGetCreateWindowParms();
    parms->windowed = eng_main_window_windowed;
    // In full screen the creation record's x and y keep whatever they held.
    if (eng_main_window_windowed) {
        parms->x = r.win_x;
        parms->y = r.win_y;
    }
    parms->width = eng_main_window_width;
    parms->height = eng_main_window_height;
    parms->bitdepth = eng_main_window_bitdepth;
    parms->refresh_rate = eng_main_window_frequency;
    parms->anti_aliasing = eng_main_window_aa;
    return 1;
}

// A window the player has made larger than a new window may open keeps its
// size: only the size written for the next start is kept inside the usable
// desktop (the window's own size is what the program draws at).
void ResolutionUpdateSettingsFromCurrent() {
    ResolutionSettings& r = resolution;
    // Only the half of the record for the current mode is overwritten; the other mode keeps its
    // last size, depth and anti-aliasing.
    r.windowed = eng_main_window_windowed ? 1 : 0;
    if (r.windowed) {
        if (eng_main_window) {
            // Starts from the record's position, which stays as it is when the window cannot tell
            // its own.
            int x = r.win_x, y = r.win_y;
            if (eng_main_window->GetWindowPos(&x, &y)) {
                r.win_x = x;
                r.win_y = y;
            }
        }
        int w = eng_main_window_width, h = eng_main_window_height;
        ClampToUsableDesktop(&w, &h);
        r.win_width = w;
        r.win_height = h;
        r.win_bpp = eng_main_window_bitdepth;
        r.win_aa = eng_main_window_aa;
    } else {
        r.fs_width = eng_main_window_width;
        r.fs_height = eng_main_window_height;
        r.fs_bpp = eng_main_window_bitdepth;
        r.fs_refresh = eng_main_window_frequency;
        r.fs_aa = eng_main_window_aa;
    }
}

void ResolutionSetupFullscreenToggleVars() {
    if (!eng_main_window) return;
    const ResolutionSettings& r = resolution;
    // Both modes are passed, whichever is current, so that the window knows the one it would
    // change to.
    eng_main_window->SetVarsForFullscreenModeToggle(r.win_width, r.win_height, r.win_bpp, -1, r.win_x, r.win_y,
                                                    r.fs_width, r.fs_height, r.fs_bpp, r.fs_refresh);
}

void ResolutionEnsureWindowedModeNotTooBig() {
    // Changes the engine's variables only, neither the record nor an open window. Full-screen
    // sizes are display modes and are not cut.
    if (eng_main_window_windowed) ClampWindowToUsableDesktop();
}
