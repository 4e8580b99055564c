// The base of the program's screen sets: it wraps the screen registry, clears
// the desktop between screens, optionally fades the picture to black and back
// around every start, change and end, and passes ticks and render stages to
// the current screen. Screen sets override the six hooks, and may draw the
// fade's frames their own way.
#pragma once
#include "Engine/MWin/EngScreens.h"
#include "Engine/MWin/MWinTypes.h"

class MWinScreens {
public:
    MWinScreens(MWin* mwin, char fade);
    virtual ~MWinScreens();
    MWinScreens(const MWinScreens&) = delete;
    MWinScreens& operator=(const MWinScreens&) = delete;

    // Hooks, in slot order.
    virtual char SetupProgramScreens() { return 1; }
    virtual void PreScreensStartCB() {}
    virtual void PostScreensStartCB(euint) {}
    virtual void PreScreenChangeCB() {}
    virtual void PostScreenChangeCB(euint) {}
    virtual void PostScreensFinishCB() {}
    // One frame of a fade, darkened by alpha (0 clear, 1 black); by default
    // the program's frame, darkened, then presented.
    virtual void DrawFadeFrame(float alpha);

    char SetupAllScreens();
    char AddScreen(euint id, MWinCollectionController* controller);
    void Start(char start_mwin);
    void StartScreen(euint id, char start_mwin);
    void End(char mode);
    void GotoScreen(euint id);
    void GoBack();
    void ReloadCurrentScreen();
    void Fade(char direction);
    // A blocking fade over `seconds` at most `display_rate` frames a second
    // (none: as fast as frames are drawn).
    void DoFade(char direction, double seconds, float display_rate = 0.0f);
    char Tick();
    void Render(MWinRenderStage stage);

    euint GetCurrentScreen() { return m_registry->GetCurrentScreenID(); }
    char SetCurrentScreen(euint id) { return m_registry->SetCurrentScreenID(id); }
    euint GetPreviousScreen() { return m_registry->GetPreviousScreenID(); }
    char SetPreviousScreen(euint id) { return m_registry->SetPreviousScreenID(id); }
    char AreOn() const { return m_registry->IsOn(); }
    void RemoveAllScreens() { m_registry->RemoveAll(); }
    void Exit() { m_registry->RemoveAll(); }
    EngScreens* GetRegistry() { return m_registry; }
    MWin* GetMWin() { return m_mwin; }
    void SetFade(char on) { m_fade = on; }

    static const double kFadeSeconds;

private:
    static void PreChangeStatic(MWin* mwin, void* user);
    static void PostChangeStatic(MWin* mwin, void* user);

    EngScreens* m_registry;
    char m_fade;
    MWin* m_mwin;
};
