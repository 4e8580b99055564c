// The load-player screen 'uLOD': every saved player with the flag of the
// player's country, to load one or to delete one after a question. Its
// player list is also what the start screen asks about the last player.
#pragma once
#include <vector>

#include "Game/ScreenLayout.h"

class UserScreens;

class UserLoadCollectionController : public ScreenCollectionController {
public:
    explicit UserLoadCollectionController(MWinScreens* screens)
        : ScreenCollectionController(screens, "UserLoad") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* panel = nullptr;
    MWinButton* del = nullptr;
    MWinButton* load = nullptr;
    MWinButton* back = nullptr;
    MWinButton* sol_text_pic = nullptr;
    MWinButton* load_progress = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<UserLoadCollectionController> kControls[6];
};

class UserLoadCC : public UserLoadCollectionController {
public:
    UserLoadCC(MWinScreens* screens, UserScreens* user_screens);

    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;

    // Rebuilds the list from the players folder: every "<name>.usr" whose
    // name passes the name rules (others are skipped, logged), with the row
    // of the player's country (-1 when unreadable or unknown).
    void SetupUserNameList();
    int GetNumUsers() const { return (int)users.size(); }
    const char* GetUserName(int row) const;  // null out of range
    int GetUserCountry(int row) const;       // 0 out of range
    int UpdateListAndGetNumUsers();
    char AreUsersAvailableToLoad();
    void Cleanup() { users.clear(); }
    // Rebuilds the list; 1 when the start-up settings name a last player
    // whose profile reads, with its always-load flag and country row.
    char IsLastUserLoadedOk(char* always_load, int* country_row);

    void LoadCB();
    void DeleteCB();
    // Asks Yes/No whether to delete the named player.
    static void AskToDelete(MWin* mwin, const char* title, const char* name, void (*cb)(MWin*, char, void*),
                            void* context);
    static void AfterDeletePopupCB_Static(MWin* mwin, char result, void* context);
    void AfterDeletePopupCB(char result);

private:
    struct Entry {
        char name[40];
        int country;
    };
    UserScreens* user_screens;
    std::vector<Entry> users;
    char pending_delete[40] = "";
};

// A file of the players folder: at least 5 characters ending in ".usr".
char UserLoadFilenameMatchCB(int index, char* name, char* dir, void* data);
const char* UserLoadFillPanelCB(int row, MWinButton* list, void* context);
// Draws each visible row's country flag inside the row's right end; user
// data 10, context the user screen set.
void UserSelectPanelExtraRenderCB(MWinButton* list, Dimension* area, MWinTextureState state, int user,
                                  void* context);
