// The window before a challenge game: both players, their wins and a chat: a
// layout only.
#pragma once
#include "Game/ScreenLayout.h"

// Holds the controls of the window before a challenge game as named pointers and adds no behaviour
// of its own. Building and clearing both go through kControls, so the table is the one place that
// decides which pointers take part.
class ChalPreGameCollectionController : public ScreenCollectionController {
public:
    explicit ChalPreGameCollectionController(MWinScreens* s) : ScreenCollectionController(s, "ChalPreGame") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    // Each pointer here has one row in kControls; add or remove the two together and change the
    // array size in both places.
    MWinButton* you_bg = nullptr;
    MWinButton* you_country = nullptr;
    MWinButton* you_name = nullptr;
    MWinButton* you_platform = nullptr;
    MWinButton* sol_heading = nullptr;
    MWinButton* you_sol = nullptr;
    MWinButton* status = nullptr;
    MWinButton* opp_sol = nullptr;
    MWinButton* start = nullptr;
    MWinButton* chat_bg = nullptr;
    MWinButton* chat_heading = nullptr;
    MWinButton* chat_texts = nullptr;
    MWinButton* chat_text = nullptr;
    MWinButton* chat_send = nullptr;
    MWinButton* done = nullptr;
    MWinButton* opp_heading = nullptr;
    MWinButton* opp_name = nullptr;
    MWinButton* wins_all_heading = nullptr;
    MWinButton* opp_country = nullptr;
    MWinButton* opp_platform = nullptr;
    MWinButton* you_heading = nullptr;
    MWinButton* wins_sol_heading = nullptr;
    MWinButton* you_wins_all = nullptr;
    MWinButton* opp_wins_all = nullptr;
    MWinButton* you_wins_sol = nullptr;
    MWinButton* opp_wins_sol = nullptr;
    MWinButton* player_heading = nullptr;

    // One table serves every instance: a pointer to member names no object, so the helpers take
    // this beside it.
    static const ScreenControlRow<ChalPreGameCollectionController> kControls[27];

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
};
