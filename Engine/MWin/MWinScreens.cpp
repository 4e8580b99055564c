/*
 * Turns requests to start, change or end screens into a fade out, a call on the EngScreens
 * registry and a fade in. The registry calls back into the static change functions, which take the
 * user pointer to be this object and pass control to its virtual hooks. SetupAllScreens() has to
 * run first, since it registers those callbacks and lets the program add its screens. The fades
 * block: their frames are drawn and presented from inside the call, so the caller gets control
 * back once the picture is finished.
 */
#include "Engine/MWin/MWinScreens.h"

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngDim.h"

namespace {

// Above this count the measured frame time is too small to be useful and the fade is skipped; the
// limit also keeps the later cast to int in range. For 0.15 seconds that means a frame shorter
// than 0.15 microseconds.
const double kMaxFadeSteps = 1000000.0;

}  // namespace

const double MWinScreens::kFadeSeconds = 0.15;

MWinScreens::MWinScreens(MWin* mwin, char fade)
    : m_registry(nullptr), m_fade(fade), m_mwin(mwin) {
    DebugAssertAlt(mwin != nullptr, __PRETTY_FUNCTION__, "No m_mwinp");
    m_registry = new EngScreens(mwin, this);
    mwin->SetScreens(this);
}

MWinScreens::~MWinScreens() {
    m_registry->RemoveAll();
    delete m_registry;
}

void MWinScreens::DrawFadeFrame(float alpha) {
    if (eng_main_program) eng_main_program->RenderCB();
    if (!eng_main_device) return;
    EngDimDarkenScreen(alpha);
    eng_main_device->SwapBuffers();
}

// With a current ID of 0 there is no screen to leave, so no hook runs and nothing is cleared.
// Otherwise the hook runs before the collections go, while it can still use them.
void MWinScreens::PreChangeStatic(MWin* mwin, void* user) {
    DebugAssertAlt(user != nullptr, __PRETTY_FUNCTION__, "No user data");
    MWinScreens* screens = static_cast<MWinScreens*>(user);
    if (screens->m_registry->GetCurrentScreenID() == 0) return;
    screens->PreScreenChangeCB();
    if (mwin && mwin->GetDesktop()) mwin->GetDesktop()->RemoveAllCollections();
}

void MWinScreens::PostChangeStatic(MWin*, void* user) {
    DebugAssertAlt(user != nullptr, __PRETTY_FUNCTION__, "No user data");
    MWinScreens* screens = static_cast<MWinScreens*>(user);
    screens->PostScreenChangeCB(screens->m_registry->GetCurrentScreenID());
}

char MWinScreens::SetupAllScreens() {
    m_registry->RemoveAll();
    m_registry->RegisterPreChangeCallback(PreChangeStatic);
    m_registry->RegisterPostChangeCallback(PostChangeStatic);
    if (SetupProgramScreens()) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not setup program's screens");
    return 0;
}

char MWinScreens::AddScreen(euint id, MWinCollectionController* controller) { return m_registry->Add(id, controller); }

void MWinScreens::Start(char start_mwin) {
    Fade(-1);
    PreScreensStartCB();
    m_registry->TurnOn(start_mwin);
    PostScreensStartCB(m_registry->GetCurrentScreenID());
    Fade(1);
}

void MWinScreens::StartScreen(euint id, char start_mwin) {
    // The ID is set first because TurnOn() is not told which screen to show.
    m_registry->SetCurrentScreenID(id);
    Fade(-1);
    PreScreensStartCB();
    m_registry->TurnOn(start_mwin);
    Fade(1);
}

void MWinScreens::End(char mode) {
    Fade(-1);
    m_registry->TurnOff(mode);
    PostScreensFinishCB();
    Fade(1);
}

void MWinScreens::GotoScreen(euint id) {
    if (m_mwin->PopupIsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Called when a popup was on. Turning popup off...");
        m_mwin->PopupTurnOff();
    }
    Fade(-1);
    m_registry->GotoScreen(id);
    Fade(1);
}

void MWinScreens::GoBack() {
    Fade(-1);
    m_registry->GoBack();
    Fade(1);
}

void MWinScreens::ReloadCurrentScreen() { m_registry->ReloadCurrentScreen(); }

void MWinScreens::Fade(char direction) {
    if (m_fade) DoFade(direction, kFadeSeconds, eng_main_program ? eng_main_program->DisplayFrameRate() : 0.0f);
}

// The number of frames follows the measured time of one frame, but no more
// are drawn than the display shows in that time: each then waits for its
// turn, so that the fade still lasts its time. It gives up after twice the
// requested time.
void MWinScreens::DoFade(char direction, double seconds, float display_rate) {
    if (eng_main_frame_rate <= 1.0f || !(seconds > 0)) return;
    const bool out = direction < 0;
    const double start = EngMainUpdateCurrentTime();
    DrawFadeFrame(out ? 0.0f : 1.0f);
    const double frame = EngMainUpdateCurrentTime() - start;
    if (!(frame > 0)) return;
    // The frame just drawn showed the starting level and also served as the measurement: 2 ms
    // gives 0.15 / 0.002 = 75 steps. On a 60 Hz display 0.15 * 60 = 9 is fewer, so nine paced
    // frames are drawn instead.
    double steps = seconds / frame;
    if (steps > kMaxFadeSteps) return;
    const bool paced = display_rate > 0.0f && steps > seconds * display_rate;
    if (paced) steps = seconds * display_rate;
    const int n = (int)steps;
    if (n < 1) return;
    const float step = 1.0f / (float)n;
    const double steps_began = EngMainUpdateCurrentTime();
    float level = 0.0f;
    for (int i = 0; i < n; i++) {
        level = level + step > 1.0f ? 1.0f : level + step;
        const double now = EngMainUpdateCurrentTime();
        if (now - steps_began > 2.0 * seconds) level = 1.0f;
        // Frame i is due at i/n of the time: with nine frames in 0.15 seconds, frame 3 waits until
        // 0.05 seconds after the start. A late frame is drawn without waiting.
        const double due = steps_began + seconds * (double)i / (double)n;
        if (paced && due > now) EngMiscCallPlatformSleepFunc(due - now);
        DrawFadeFrame(out ? level : 1.0f - level);
    }
}

char MWinScreens::Tick() { return m_registry->Tick(); }

void MWinScreens::Render(MWinRenderStage stage) { m_registry->Render(stage); }
