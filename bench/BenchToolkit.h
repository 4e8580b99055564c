// The toolkit on the bench window in the generic skin, with the pointer
// parked in the top-left corner and one screen "Main" holding one full-screen
// window "MainWin".
#pragma once
#include <string>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "bench/BenchWindow.h"

namespace vbench {

inline void ParkedPointer(int* x, int* y, void*, void*) {
    *x = 1;
    *y = 1;
}

// The screen's window, or null without a display; the toolkit in *mwin.
inline MWinWindow* OpenToolkitScreen(MWin** mwin) {
    *mwin = nullptr;
    if (!OpenWindow("Vellamy bench")) return nullptr;
    MWin* m = *mwin = new MWin(nullptr);
    m->SetGetCursorPosCB(ParkedPointer, nullptr, nullptr);
    m->SetupDefaultTextures("MWinDefaultSkin.png");
    m->SetupDefaultFont();
    EngFontShowCharWarnings(0);
    m->Startup();
    MWinCollection* c = m->GetDesktop()->AddCollection("Main");
    MWinWindowCreateInfo info = {};
    info.w = 640;
    info.h = 480;
    std::string skin = MWIN_TEXBUT_DEFAULT;
    skin.copy(info.back_skin_id, skin.size());
    skin.copy(info.title_skin_id, skin.size());
    std::string font = MWIN_FONT_DEFAULT;
    font.copy(info.title_font_id, font.size());
    return c->AddWindow("MainWin", &info);
}

// Draws one frame of the toolkit's two passes; returns the quads the skin drew.
inline long DrawToolkitFrame(MWin* mwin) {
    mwin->GetTextures()->ResetQuadsDrawn();
    eng_main_device->BeginRendering();
    eng_main_device->ClearScreenAndDepthBuffers();
    mwin->RenderMain();
    mwin->RenderPopups();
    eng_main_device->EndRendering();
    eng_main_device->SwapBuffers();
    return mwin->GetTextures()->GetQuadsDrawn();
}

}  // namespace vbench
