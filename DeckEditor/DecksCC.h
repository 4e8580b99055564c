// The Card Decks screen 'cDEK': the deck the cards are drawn with, the
// player's own decks (new, edit, delete), the card back shared by all decks
// (16 built-in backs and 16 pictures of the player's own), four-colour decks,
// the card texture quality, and the ways to printing and sending a deck.
#pragma once
#include "DeckEditor/DecksModel.h"
#include "Engine/Render/EngTexture.h"
#include "Game/OptionsPage.h"
#include "Game/ScreenLayout.h"

enum DecksControl {
    DKC_TITLE, DKC_BG, DKC_SET,
    DKC_DECK, DKC_NEW, DKC_EDIT, DKC_DELETE, DKC_CARDS_BG, DKC_PRINT, DKC_UPLOAD,
    DKC_FOUR_TEXT, DKC_FOUR, DKC_FOUR_INFO, DKC_TEX_QUAL_TEXT, DKC_TEX_QUAL, DKC_TEX_QUAL_NOTE, DKC_TEX_QUAL_INFO,
    DKC_BACK_BG, DKC_CARD_SEL,
    DKC_CARD1, DKC_CARD32 = DKC_CARD1 + 31,
    DKC_CARD17_EDIT, DKC_CARD32_EDIT = DKC_CARD17_EDIT + 15,
    DKC_DONE,
    DKC_NUM
};

class DecksCollectionController : public ScreenCollectionController {
public:
    explicit DecksCollectionController(MWinScreens* screens);
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* window) override;
    MWinButton* Control(int n) const { return n >= 0 && n < DKC_NUM ? controls[n] : nullptr; }

protected:
    void ClearControlPointers() override;
    MWinButton* controls[DKC_NUM] = {};
};

class DecksCC : public DecksCollectionController, public ScreenGraphicsOwner, public OptionsPage {
public:
    explicit DecksCC(MWinScreens* screens);
    ~DecksCC() override;

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    char CreateGraphics() override;
    void DestroyGraphics() override;

    void DoneCB(MWinButtonCallbackInfo* info);
    // Leaving the Options screen's Card Decks page.
    void OptionsPageDone() override { DoneCB(nullptr); }
    char LoadCardBack(int slot);
    void LoadDeckGraphics();
    void SetupPanel();
    void UpdateCB();

    void DeckCB();
    void FourColorsCB();
    void NewCB();
    void EditCB();
    void DeleteCB();
    void PrintCB();
    void UploadCB();
    void TexQualCB();
    void CardCB(MWinButtonCallbackInfo* info, int slot);
    void CardEditCB(MWinButtonCallbackInfo* info, int slot);
    void Done2CB();
    void AfterNewPopupCB(char result);
    void AfterDeletePopupCB(char result);

    EngTexture* GetBackTexture(int slot) { return &backs[slot]; }
    EngTexture* GetPreviewTexture(int i) { return &previews[i]; }

private:
    void PutStateBack();
    void GoTo(unsigned screen);
    void Message(const char* token, const char* title_token = nullptr);
    Cards* GetCards() const;

    int chosen_slot = -1;
    char saved_state = 0;
    EngTexture previews[DECKS_NUM_PREVIEW_CARDS];
    EngTexture backs[DECKS_NUM_BACK_SLOTS];
    char new_name[CD_NAME_SIZE] = {};
};
