// The sending screen 'cPUB': the author's name and country and two
// statements the player confirms, then Send packs the current user deck and
// sends it to the maker (DeckEditor/DeckSend.h). The deck screens' set
// registers it.
#pragma once
#include "DeckEditor/DeckSend.h"
#include "Game/ScreenLayout.h"

class PublishCollectionController : public ScreenCollectionController {
public:
    explicit PublishCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Publish") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override;

protected:
    void ClearControlPointers() override;
    MWinButton *title = nullptr, *bg = nullptr, *name_text = nullptr, *name = nullptr, *country_text = nullptr,
               *country = nullptr, *copy_text = nullptr, *copy = nullptr, *allow_text = nullptr, *allow = nullptr,
               *status = nullptr, *send = nullptr, *done = nullptr;
    static const ScreenControlRow<PublishCollectionController> kControls[13];
};

class PublishCC : public PublishCollectionController {
public:
    explicit PublishCC(MWinScreens* s) : PublishCollectionController(s) {}
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) override;
    void ResetVars() {}
    void DoneCB();
    void SendCB();
    // Builds the package's input from the current deck and sends it; the
    // report is shown and returned.
    DeckSendReport SendTheDeck();
    // Shows a step of the sending on the status line while the transfer blocks.
    void Announce(const char* text);

private:
    static void AnnounceCB(const char* text, void* self) { static_cast<PublishCC*>(self)->Announce(text); }
    static void SentDoneCB(MWin* mwin, char answer, void* self);
};
