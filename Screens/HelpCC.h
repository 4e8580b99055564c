// The rules and help of a solitaire (screen 8 during play, or the main
// menu's lower panel of type 1): the objective and rule sections as
// formatted text, a glossary button per term the solitaire uses and the
// Tutorial button. HelpDoneCB is how every screen opened from play returns
// to the game.
#pragma once
#include "Screens/HelpText.h"
#include "Game/ScreenLayout.h"

class Game;
class GenClass;

class HelpCollectionController : public ScreenCollectionController {
public:
    explicit HelpCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Help") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton* bg = nullptr;
    MWinButton* title = nullptr;
    MWinButton* script_bg = nullptr;
    MWinButton* script = nullptr;
    MWinButton *glos1 = nullptr, *glos2 = nullptr, *glos3 = nullptr, *glos4 = nullptr;
    MWinButton *glos5 = nullptr, *glos6 = nullptr, *glos7 = nullptr, *glos8 = nullptr;
    MWinButton *glos9 = nullptr, *glos10 = nullptr, *glos11 = nullptr, *glos12 = nullptr;
    MWinButton *glos13 = nullptr, *glos14 = nullptr, *glos15 = nullptr, *glos16 = nullptr;
    // The glossary button i (0-15).
    MWinButton* Glos(int i) const;
    MWinButton* tutorial = nullptr;
    MWinButton* done = nullptr;

    static const ScreenControlRow<HelpCollectionController> kControls[22];
    static MWinButton* HelpCollectionController::*const kGlos[HELP_NUM_GLOSSARY];
};

class HelpCC : public HelpCollectionController {
public:
    explicit HelpCC(MWinScreens* screens);

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    void SetTexts();
    void GlosCB(int index);
    void DoneCB();
    void TutorialsCB();

    const char* GetText() const;
    int GetNumGlossaryTerms();

    // The Tutorial button, which throbs while it shows, and the redraws its
    // throb has asked for so far.
    MWinButton* GetTutorialControl() const { return tutorial; }
    long TutorialRenderRequests() const { return tutorial_requests; }

private:
    // The solitaire's glossary ids (the current one, or the help game).
    const EngInt32* GlossaryIds();
    char HasTutorial();
    char HasVideoTutorial();
    void KeepClearOfTitleBar();

    GenClass* gen;
    long tutorial_requests = 0;
};

// The solitaire shown (a row of the full list), -1 for the current one.
void HelpControlSetGameNum(int number);
// Back to the game from a screen opened during play; in the menus only the
// help game number is reset.
void HelpDoneCB(Game* game);
