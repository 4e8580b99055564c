// A full-screen chooser screen "GetFile" as a screen controller: a frame, a
// title, the drive and file lists, Cancel and the folder label. Nothing in
// the program runs it; the chooser window (GetFileWin) is what screens use.
#pragma once
#include "Engine/MWin/MWinCollectionController.h"

class GetFileCollectionController : public MWinCollectionController {
public:
    char CreateCollection(MWin* mwin) override;
    void RemoveVars() override;
    void StartingCB() override {}
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton*, MWinButtonCallbackInfo*) override { return 0; }

    MWinCollection* collection = nullptr;
    MWinWindow* window = nullptr;
    MWinButton* frame = nullptr;
    MWinButton* title = nullptr;
    MWinButton* drives = nullptr;
    MWinButton* files = nullptr;
    MWinButton* cancel = nullptr;
    MWinButton* dir = nullptr;
};
