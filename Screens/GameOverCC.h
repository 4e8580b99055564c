// The game-over strip (screen 16) along the bottom of the table while the
// end-of-game show runs: score and time, the music and caption switches, a
// new deal, the scores, the main menu and, once the online scores exist,
// the submission of a new personal best. The controls fade in when the
// pointer moves and out five seconds after it stops; a click on the table
// above them acts by the player's after-game option.
#pragma once
#include "Screens/GameOverQuestion.h"
#include "Game/ScreenLayout.h"

class GameOverCollectionController : public ScreenCollectionController {
public:
    explicit GameOverCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "GameOver") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* bg = nullptr;
    MWinButton* music = nullptr;
    MWinButton* text = nullptr;
    MWinButton* score_text = nullptr;
    MWinButton* submit = nullptr;
    MWinButton* new_deal = nullptr;
    MWinButton* scores = nullptr;
    MWinButton* main = nullptr;

    static const ScreenControlRow<GameOverCollectionController> kControls[8];
};

class GameOverCC : public GameOverCollectionController {
public:
    explicit GameOverCC(MWinScreens* screens);

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    // The common handler; refresh < 0 only relabels Music and Text.
    char ButtonsCB(MWinButtonCallbackInfo* info, int refresh, int);
    // Acts as the control would, relabelling only.
    char ActAs(MWinButton* button);
    void AfterSubmitPopupCB(char result);
    static void AfterSubmitPopupCB_Static(MWin* mwin, char result, void* context);
    void MouseMoved();
    void MousePressed();
    void End(char note_time);

    double GetEndTime() const { return end_time; }
    char HasNewBest() const { return new_best; }
    int GetNewBestRange() const { return new_best_range; }
    const GameOverQuestion& GetQuestion() const { return question; }
    float GetControlsAlpha() const { return controls_alpha; }
    char AreControlsShown() const { return controls_shown; }

private:
    void ApplyAlpha();
    void HideControls();
    void AskSubmitQuestion();
    void FadeControls(float dt);
    void LabelMusic();
    void LabelText();
    void PointerPosition(float* x, float* y);

    char controls_shown = 0;
    double last_move_time = 0.0;
    float controls_alpha = 0.0f;
    char new_best = 0;
    int new_best_range = 0;
    GameOverQuestion question;
    float ref_x = 0.0f, ref_y = 0.0f;
    double end_time = -1000.0;
    // A submission to the world scores is offered only when they take one
    // and the deal's number was not the player's choice.
    char offer_submit = 0;
};
