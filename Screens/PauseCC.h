// Two small screens over the table: the pause (screen 7), which hides the
// cards and stops the clock until the player resumes, and the game's own
// question (screen 13), asked when an undo that would show more cards is
// refused.
#pragma once
#include "Game/ScreenLayout.h"

class PauseCollectionController : public ScreenCollectionController {
public:
    explicit PauseCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Pause") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* done = nullptr;
    MWinButton* box = nullptr;

    static const ScreenControlRow<PauseCollectionController> kControls[2];
};

class PauseCC : public PauseCollectionController {
public:
    explicit PauseCC(MWinScreens* screens) : PauseCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    // Back to play.
    void DoneCB();
};

class PopupCollectionController : public ScreenCollectionController {
public:
    explicit PopupCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Popup") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* frame1 = nullptr;
    MWinButton* title = nullptr;
    MWinButton* text = nullptr;
    MWinButton* ok = nullptr;
    MWinButton* show_again = nullptr;

    static const ScreenControlRow<PopupCollectionController> kControls[5];
};

class PopupCC : public PopupCollectionController {
public:
    explicit PopupCC(MWinScreens* screens) : PopupCollectionController(screens) {}

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    void OkCB();
    // Set by the game menu right before it opens the screen for the undo
    // question; without it the screen closes at once.
    void SetPendingQuestion(char on) { pending_question = on; }
    MWinButton* GetShowAgain() const { return show_again; }

private:
    void Close();

    EngUInt8 pending_question = 0;
};
