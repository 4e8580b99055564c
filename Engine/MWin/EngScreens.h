// The list of the program's screens and the state machine that switches
// between them: each screen is an id with the controller that builds and runs
// it; the registry knows the current screen and, for each screen, the one it
// was entered from (one level of back navigation).
#pragma once
#include <vector>

#include "Engine/MWin/MWinTypes.h"

struct EngScreen {
    euint id;
    MWinCollectionController* controller;
    euint previous_id;
    EngInt32 reserved[2];
};

typedef void (*EngScreensCallback)(MWin*, void*);

class EngScreens {
public:
    EngScreens(MWin* mwin, void* user);
    ~EngScreens();
    EngScreens(const EngScreens&) = delete;
    EngScreens& operator=(const EngScreens&) = delete;

    char Add(euint id, MWinCollectionController* controller);
    EngScreen* GetScreenFromID(euint id, int* index);
    char SetCurrentScreenID(euint id);
    char SetPreviousScreenID(euint id);
    euint GetCurrentScreenID() const { return m_current_id; }
    euint GetPreviousScreenID();
    char IsOn() const { return m_on; }
    void ResetCurrent();
    int GetNumScreens() const { return (int)m_list.size(); }
    // The id of the screen registered at that place (0 past the end).
    euint GetScreenIDAt(int index) const {
        return index >= 0 && index < (int)m_list.size() ? m_list[(size_t)index].id : 0;
    }

    void RegisterMainTickCallback(EngScreensCallback cb) { m_main_tick = cb; }
    void RegisterPreChangeCallback(EngScreensCallback cb) { m_pre_change = cb; }
    void RegisterPostChangeCallback(EngScreensCallback cb) { m_post_change = cb; }

    void TurnOn(char start_mwin);
    void TurnOff(char mode);
    void StartCurrent();
    void StopCurrent();
    void GotoScreen(euint id);
    void GoBack();
    void ReloadCurrentScreen();
    char Tick();
    void Render(MWinRenderStage stage);

    void RemoveScreen(int index);
    void RemoveAll();
    void Init() { RemoveAll(); }
    void Exit();

private:
    EngScreen* Current();
    void PreChange();
    void PostChange();

    MWin* m_mwin;
    void* m_user;
    std::vector<EngScreen> m_list;
    char m_on;
    euint m_current_id;
    int m_current_index;
    EngScreensCallback m_main_tick;
    EngScreensCallback m_pre_change;
    EngScreensCallback m_post_change;
};
