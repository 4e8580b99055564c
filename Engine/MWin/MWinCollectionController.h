// The base of every screen: it builds its collection when the screen starts,
// forgets its pointers when it stops, ticks, draws under and over its windows
// and receives every use of a control in the windows it controls.
#pragma once
#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinTypes.h"

class MWinCollectionController {
public:
    // Build the screen: add a collection named after it, its windows and
    // controls, and become the controller of its windows. 1 on success.
    virtual char CreateCollection(MWin* mwin) = 0;
    // Forget every pointer to the screen's controls and windows.
    virtual void RemoveVars() = 0;
    // Fill the controls from the program's state once the screen runs.
    virtual void StartingCB() = 0;
    // Per-frame work; may change or end screens.
    virtual void TickCB() = 0;
    // Drawing under (stage 0) or over (stage 1) the screen's windows.
    virtual void RenderCB(MWinRenderStage stage) = 0;
    // A control of one of the controller's windows fired; 1 when handled.
    virtual char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) = 0;

    virtual ~MWinCollectionController() = default;

    void SetScreens(MWinScreens* screens) {
        DebugAssertAlt(screens != nullptr, __PRETTY_FUNCTION__, "No screens");
        m_screens = screens;
    }
    MWinScreens* GetScreens() { return m_screens; }

protected:
    MWinScreens* m_screens = nullptr;
    MWin* m_mwinp = nullptr;
    Game* m_game = nullptr;
};
