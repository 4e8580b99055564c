// The controls over a playing recording (screen 20): pause, restart,
// slower and faster, loop and Back. They fade out while the pointer rests
// away from them and come back when it moves.
#pragma once
#include "Game/ScreenLayout.h"

// Holds the screen's controls and the table that builds them; PlayerCC adds the behaviour.
class PlayerCollectionController : public ScreenCollectionController {
public:
    explicit PlayerCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Player") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    // Works from the same table that fills the pointers, so a new control needs both a member and
    // a row in kControls, whose size must grow with it.
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* title = nullptr;
    MWinButton* view_area = nullptr;
    MWinButton* controls_bg = nullptr;
    MWinButton* play = nullptr;
    MWinButton* speed = nullptr;
    MWinButton* slower = nullptr;
    MWinButton* faster = nullptr;
    MWinButton* restart = nullptr;
    MWinButton* loop = nullptr;
    MWinButton* done = nullptr;
    // This member and the ones below it belong to the second bar, which StartingCB hides.
    MWinButton* controls2_bg = nullptr;
    MWinButton* cur_anim_num = nullptr;
    MWinButton* rewind_fast = nullptr;
    MWinButton* rewind = nullptr;
    MWinButton* forward = nullptr;
    MWinButton* forward_fast = nullptr;
    MWinButton* add_text = nullptr;
    MWinButton* del_text = nullptr;
    MWinButton* rewind_very_fast = nullptr;
    MWinButton* forward_very_fast = nullptr;

    static const ScreenControlRow<PlayerCollectionController> kControls[20];
};

// Passes presses on to the game's AnimPlayer and fades the bar. The player holds the pause, speed
// and loop state; this class stores only the fade.
class PlayerCC : public PlayerCollectionController {
public:
    explicit PlayerCC(MWinScreens* screens) : PlayerCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // With a null info, PlayCB and SpeedCB only refresh their buttons from the player.
    void PlayCB(MWinButtonCallbackInfo* info, int, int);
    void SpeedCB(MWinButtonCallbackInfo* info, int step, int);
    void RestartCB();
    void LoopCB();
    void DoneCB();
    // Zero tells TickCB to bring the controls back, or, when they are fully shown, to start the
    // six seconds again.
    void MouseMoved() { hide_time = 0; }
    void UpdateTransparency();
    void HideButtons();
    void Exit() {}

    float GetControlsAlpha() const { return controls_alpha; }

private:
    // Opacity given to the shown controls from the bar on, from 0 to 0.75.
    float controls_alpha = 0.75f;
    // Time on the eng_main_current_time clock after which the fade-out may start; 0 while the
    // controls are being brought back.
    double hide_time = 0;
};
