// The country screen 'uCTY': the 222 countries of the table with their
// flags; Continue (or a double click) takes the selected country into
// country_name_selected and runs the country module's on-continue callback,
// or goes back to the screen before.
#pragma once
#include "Game/ScreenLayout.h"

class CountryCollectionController : public ScreenCollectionController {
public:
    explicit CountryCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Country") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* title = nullptr;
    MWinButton* cont = nullptr;
    MWinButton* country = nullptr;
    MWinButton* note = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<CountryCollectionController> kControls[4];
};

class CountryCC : public CountryCollectionController {
public:
    using CountryCollectionController::CountryCollectionController;
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage stage) override;
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    void ContinueCB();

private:
    void PlaceControls();
};

// The list's row texts: a row's name, "" outside the table.
const char* CountryFillCountryPanel(int row, MWinButton* list, void* context);
