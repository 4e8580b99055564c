// The deck editor screen 'cDGN': the player's own deck edited part by part
// with sample cards of the part generated again after every change, the
// element picture opened in the player's picture editor and watched for
// saves, and on Done the settings written and the deck made again when
// anything changed.
#pragma once
#include <memory>

#include "DeckEditor/DeckGenLayout.h"
#include "DeckEditor/DeckGenModel.h"
#include "Engine/Render/EngTexture.h"

class DeckGenCC : public DeckGenCollectionController, public ScreenGraphicsOwner {
public:
    explicit DeckGenCC(MWinScreens* screens);
    ~DeckGenCC() override;

    void StartingCB() override;
    void TickCB() override;
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    char CreateGraphics() override;
    void DestroyGraphics() override;

    // Handlers.
    void EditSetCB();
    void ShapeCB();
    void SysShapeCB();
    void UseBaseColCB();
    void TexQualCB();
    void EditElemCB();
    void ConfigCB();
    void DoneCB(MWinButtonCallbackInfo* info);

    // Samples of the current target generated again from the settings.
    void RegeneateCurrentCards();
    void RegenerateDeck();
    void UpdateButtons();
    void UpdateButtonPictures();
    void LoadCardGraphics();
    void LoadElementTexture();
    char CheckCustomFileModifiedTime(char reset);

    DeckGenModel* GetModel() { return model.get(); }
    EngTexture* GetSampleTexture(int target, int slot) { return &samples[target][slot]; }

private:
    char BindControls();
    void BindOne(MWinButton* b, int row);
    void KeepListRows();
    void SetColourSwatches();
    MWinButton* Find(const char* id);
    void SetState(int s);

    std::unique_ptr<DeckGenModel> model;
    EngUInt8 spare_target = 0;
    char saved_state = 0;
    EngTexture samples[DG_NUM_TARGETS][DG_MAX_SAMPLES];
    EngTexture element_preview;
};
