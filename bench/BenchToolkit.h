// The window toolkit on a benchmark's window: the generic skin and font, the
// pointer parked in the top-left corner, and one screen holding a 640 x 480
// window "MainWin" with the standard back.
#pragma once
#include <string>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "bench/BenchWindow.h"

namespace vbench {

// The toolkit, or null without a display; *window receives the screen's
// window.
inline MWin* OpenToolkitScreen(const char* screen, MWinWindow** window) {
    if (!OpenWindow("Vellamy bench")) return nullptr;
    MWin* mwin = new MWin(nullptr);
    // The pointer in the window's corner, over no control: the window
    // reports it there once it has its move.
    eng_main_window->SetCursorPos(1, 1);
    eng_main_window->GetWindowEvents();
    mwin->SetupDefaultTextures("MWinDefaultSkin.png");
    mwin->SetupDefaultFont();
    EngFontShowCharWarnings(0);
    mwin->Startup();
    MWinCollection* c = mwin->GetDesktop()->AddCollection(screen);
    MWinWindowCreateInfo info = {};
    info.w = 640;
    info.h = 480;
    std::string skin = MWIN_TEXBUT_DEFAULT;
    skin.copy(info.back_skin_id, skin.size());
    skin.copy(info.title_skin_id, skin.size());
    std::string font = MWIN_FONT_DEFAULT;
    font.copy(info.title_font_id, font.size());
    *window = c->AddWindow("MainWin", &info);
    return mwin;
}

// The toolkit screen of this benchmark program, opened and filled by fill on
// the first call; null without a display.
inline MWin* ToolkitScreenOnce(const char* screen, void (*fill)(MWin*, MWinWindow*)) {
    static MWin* mwin = nullptr;
    static bool tried = false;
    if (tried) return mwin;
    tried = true;
    MWinWindow* w = nullptr;
    mwin = OpenToolkitScreen(screen, &w);
    if (mwin) fill(mwin, w);
    return mwin;
}

// Draws one frame of the toolkit's two passes and shows it.
inline void DrawToolkitFrame(MWin* mwin) {
    eng_main_device->BeginRendering();
    eng_main_device->ClearScreenAndDepthBuffers();
    mwin->RenderMain();
    mwin->RenderPopups();
    eng_main_device->EndRendering();
    eng_main_device->SwapBuffers();
}

}  // namespace vbench
