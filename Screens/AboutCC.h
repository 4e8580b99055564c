// The About screen (screen 2): the game's name and version, its maker and
// credits, and four buttons: the "What's New?" text, the home page, the
// forums and Back. The what's-new text is also shown by the game when it
// loads a player whose profile an older version saved.
#pragma once
#include "Game/ScreenLayout.h"

class AboutCollectionController : public ScreenCollectionController {
public:
    explicit AboutCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "About") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override { return ScreensAddControls(w, this, kControls); }

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }

    MWinButton *frame1 = nullptr, *title = nullptr, *version = nullptr;
    MWinButton *box_created = nullptr, *created1 = nullptr, *created2 = nullptr;
    MWinButton *box_rest = nullptr, *decks1 = nullptr, *decks2 = nullptr, *art1 = nullptr, *art2 = nullptr;
    MWinButton *music1 = nullptr, *music2 = nullptr, *music3 = nullptr;
    MWinButton *whats_new = nullptr, *home_page = nullptr, *forums = nullptr, *done = nullptr;

    static const ScreenControlRow<AboutCollectionController> kControls[18];
};

class AboutCC : public AboutCollectionController {
public:
    enum { WHATS_NEW_SIZE = 2048 };

    explicit AboutCC(MWinScreens* screens) : AboutCollectionController(screens) {}
    ~AboutCC() override;

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Builds the what's-new text and shows it in a popup; away from this
    // screen the text ends with a note that it can be read here too.
    void ShowWhatsNew();
    // The popup closed: the text is freed.
    void AfterWhatsNewTextPopupCB(char result);
    static void AfterWhatsNewTextPopupCB_Static(MWin* mwin, char result, void* about);

    // The text of the open popup, null when none.
    const char* GetWhatsNewText() const { return whats_new_text; }
    // Writes the what's-new text into `out` (at least WHATS_NEW_SIZE bytes).
    void FormatWhatsNew(char* out, char with_note) const;

private:
    void DoneCB();
    void FreeWhatsNewText();

    // Set while StartingCB enters the screen again over a fresh main menu.
    EngUInt8 reentry = 0;
    char* whats_new_text = nullptr;
};
