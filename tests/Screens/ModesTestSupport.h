// What the display-mode, cameras and lights screen tests share: a faked list
// of display modes, the window's globals put back after each test, a player,
// and a stand-in for the options screen (screen 6) that hosts one module page
// when the real options screen is not built.
#pragma once
#include <vector>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngResModes.h"
#include "Game/UserClass.h"
#include "Screens/CamerasCC.h"
#include "Screens/LightsCC.h"
#include "Screens/ModulesScreens.h"
#include "ScreensTestSupport.h"

namespace modestest {

// The options screen's cameras and lights pages.
const int kCamerasPage = 4;
const int kLightsPage = 5;

// The window's display globals, restored at the end of a test.
struct SavedDisplay {
    SavedDisplay()
        : windowed(eng_main_window_windowed), width(eng_main_window_width), height(eng_main_window_height),
          bpp(eng_main_window_bitdepth), freq(eng_main_window_frequency), aa(eng_main_window_aa),
          device_type(eng_main_device_type) {}
    ~SavedDisplay() {
        eng_main_window_windowed = windowed;
        eng_main_window_width = width;
        eng_main_window_height = height;
        eng_main_window_bitdepth = bpp;
        eng_main_window_frequency = freq;
        eng_main_window_aa = aa;
        eng_main_device_type = device_type;
        eng_res_modes_setup = 0;
        eng_res_modes_gl_setup = 0;
        eng_num_res_modes = 0;
    }
    char windowed;
    int width, height, bpp, freq, aa;
    EngDeviceType device_type;
};

// The options screen as far as a module page needs it: it adds the page's
// controls to its window, starts the page, passes it the events and draws it.
class OptionsHost : public ScreenCollectionController {
public:
    OptionsHost(MWinScreens* s, ModulesScreens* m) : ScreenCollectionController(s, "Options"), modules(m) {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        if (Page() == modestest::kCamerasPage) return modules->GetCamerasCC()->AddMainWinWindowButtonsToWindowNormal(w);
        if (Page() == modestest::kLightsPage) return modules->GetLightsCC()->AddMainWinWindowButtonsToWindowNormal(w);
        return 1;
    }
    void StartingCB() override {
        if (Page() == modestest::kCamerasPage) modules->GetCamerasCC()->StartingCB();
        if (Page() == modestest::kLightsPage) modules->GetLightsCC()->StartingCB();
    }
    void TickCB() override {}
    void RenderCB(MWinRenderStage stage) override {
        if (draw_preview && (Page() == modestest::kCamerasPage || Page() == modestest::kLightsPage))
            modules->GetCamerasCC()->RenderCB(stage);
    }
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) override {
        if (Page() == modestest::kCamerasPage) return modules->GetCamerasCC()->ButtonsCallback(b, info);
        if (Page() == modestest::kLightsPage) return modules->GetLightsCC()->ButtonsCallback(b, info);
        return 0;
    }
    bool draw_preview = true;

protected:
    void ClearControlPointers() override {}

private:
    int Page() const { return m_game->GetUser()->info.options_page; }
    ModulesScreens* modules;
};

// Shows module page `page` on the options screen (the real one when built).
inline void EnterOptionsPage(SolScreens* screens, std::unique_ptr<OptionsHost>* host, int page) {
    screens->GetGame()->GetUser()->info.options_page = (EngUInt8)page;
    if (!screens->GetController(SCREEN_OPTIONS) && !*host) {
        *host = std::make_unique<OptionsHost>(screens, screens->GetModulesScreens());
        ASSERT_EQ(1, screens->AddScreen(SCREEN_OPTIONS, host->get()));
    }
    screens->GetMWin()->GotoScreen(SCREEN_OPTIONS);
    ASSERT_EQ((euint)SCREEN_OPTIONS, screens->GetMWin()->GetCurrentScreen());
}

}  // namespace modestest
