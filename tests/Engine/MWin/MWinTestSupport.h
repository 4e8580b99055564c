// A toolkit switched on without a graphics device, with helpers that build
// screens and send input through MWin::ProcessInput in virtual-screen units
// (the headless window is 640 x 480, so pixels and units agree).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinWindow.h"
#include "FakeFunctionClock.h"
#include "LogCapture.h"
#include "TestSupport.h"

namespace mwintest {

// A clock on which the toolkit's timed notices pass at once: each reading
// moves it on by half a second (so no two clicks make a double click), and
// each sleep by its length. EngMainSetClock(nullptr) gives the system's back.
inline void UseQuickClock() {
    static double now = 1000.0;
    vtest::UseFakeClock([](void*) { return now += 0.5; }, [](unsigned us, void*) { now += us / 1e6; });
}

inline MWinWindowCreateInfo Info(float x, float y, float w, float h, MWinWindowType type = 0) {
    MWinWindowCreateInfo info = {};
    info.type = type;
    info.x = x, info.y = y, info.w = w, info.h = h;
    std::strcpy(info.title_skin_id, MWIN_TEXBUT_DEFAULT);
    std::strcpy(info.back_skin_id, MWIN_TEXBUT_DEFAULT);
    std::strcpy(info.title_font_id, MWIN_FONT_DEFAULT);
    return info;
}

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        mwin.reset(new MWin(nullptr));
        mwin->Startup();
    }
    void TearDown() override { mwin.reset(); }

    // A collection with one window of the given area.
    MWinWindow* AddScreen(const char* id, Dimension area = {0, 0, 640, 480}, MWinWindowType type = 0) {
        MWinCollection* c = mwin->GetDesktop()->AddCollection(id);
        if (!c) return nullptr;
        MWinWindowCreateInfo info = Info(area.x, area.y, area.w, area.h, type);
        return c->AddWindow("MainWin", &info);
    }
    MWinButton* Push(MWinWindow* w, const char* id, float x, float y, float bw = 60, float bh = 20) {
        return w->AddButton(id, MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, id, x, y, bw, bh);
    }
    char Move(float x, float y) { return mwin->ProcessInput(ENG_INPUT_MOUSE_MOVE, (int)x, (int)y); }
    char Press(int button = 0) { return mwin->ProcessInput(ENG_INPUT_MOUSE_BUTTON, button, 1); }
    char Release(int button = 0) { return mwin->ProcessInput(ENG_INPUT_MOUSE_BUTTON, button, 0); }
    // Moves onto a point, presses and releases the main button.
    void Click(float x, float y) {
        Move(x, y);
        Press();
        Release();
    }
    void ClickOn(MWinButton* b) {
        const Dimension* a = b->GetActualArea();
        Click(a->x + a->w / 2, a->y + a->h / 2);
    }
    char Key(int key) { return mwin->ProcessInput(ENG_INPUT_KEY_DOWN, key, 0); }
    // The standard font created without a device (glyph sheets in memory), so
    // that texts are measured with real metrics.
    void CreateStandardFont() {
        const std::string file = vtest::ResourcesDir() + "/MWinDefaultFont.ttf";
        MWinFontParams params = MWin::m_default_font_params;
        ASSERT_TRUE(mwin->GetFonts()->AddStandardFont(file.c_str(), &params));
        // Latin-1 has no letters at 127..159: the font says so for each.
        EngFontShowCharWarnings(0);
        mwin->GetFonts()->CreateFonts();
        EngFontShowCharWarnings(1);
        ASSERT_NE(mwin->GetFont(MWIN_FONT_NUM_DEFAULT), nullptr);
    }

    // Sound events the toolkit plays from now on, in order.
    static std::vector<int>& Sounds() {
        static std::vector<int> sounds;
        return sounds;
    }
    void RecordSounds() {
        Sounds().clear();
        mwin->SetSoundPlayCallback([](MWinSoundEvent e, void*) { Sounds().push_back(e); }, nullptr);
    }

    vtest::LogCapture log;
    std::unique_ptr<MWin> mwin;
};

// Records the order of screen and controller events.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

}  // namespace mwintest
