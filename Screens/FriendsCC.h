// The Friends screen (14): connects the player to the social network, shows
// how many friends run the game, invites friends, opens the list of
// connected friends (15) and unlocks Tri-Peaks, which is left out of the
// solitaires until a friend connects after the player, the player sends a
// recommendation, or the unlock date in the profile has come. It owns the
// game's one Facebook object and is the only place that advances it.
#pragma once
#include "Engine/EngMisc.h"
#include "Engine/Render/EngTexture.h"
#include "Game/ScreenLayout.h"

class Facebook;

class FriendsCollectionController : public ScreenCollectionController {
public:
    explicit FriendsCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Friends") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override {
        return ScreensAddControls(w, this, kControls);
    }

    MWinButton* friends_title = nullptr;
    MWinButton* fb_bg = nullptr;
    MWinButton* fb_logo = nullptr;
    MWinButton* fb_account_text = nullptr;
    MWinButton* fb_account = nullptr;
    MWinButton* fb_connect = nullptr;
    MWinButton* fb_num_friends_label = nullptr;
    MWinButton* fb_num_friends = nullptr;
    MWinButton* fb_friends_show = nullptr;
    MWinButton* fb_invite = nullptr;
    MWinButton* unlock = nullptr;
    MWinButton* privacy = nullptr;
    MWinButton* back = nullptr;
    MWinButton* fb_friends_info = nullptr;

protected:
    void ClearControlPointers() override { ScreensClearControls(this, kControls); }
    static const ScreenControlRow<FriendsCollectionController> kControls[14];
};

class FriendsCC : public FriendsCollectionController, public ScreenGraphicsOwner {
public:
    explicit FriendsCC(MWinScreens* screens);
    ~FriendsCC() override;
    void StartingCB() override;
    void TickCB() override { FbTick(); }
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) override;
    char CreateGraphics() override;
    void DestroyGraphics() override;

    // For the game flow and the scores screen.
    void Exit();
    void AfterUserLoaded();
    char IsUserSetup();
    const char* GetUsersFacebookId();
    char DoesUserHaveAnyConnectedFriends();
    char IsIdUsersOrUsersFriends(const char* id);
    void NumFriendsInfoCB();
    static void NumFriendsInfo_Static(MWin* mwin);

    void ConnectionsCB(char only_update);
    void InviteFriendsCB(char skip);
    void PrivacyCB();
    void ShowFriendsCB(char);
    void UnlockCB();
    void BackCB();
    void UpdateButtons();
    void UpdateConnectedFriends(char skip, char quiet);
    void FbTick();
    void UnlockGame();
    int CalcDaysLeftUntilGameUnlocked();
    void GotoRecommendScreen();
    void Unlock2CB(char result);
    void Unlock3CB(char result);
    void Unlock4CB(char result);
    void AfterFbFriendsUpdatedCB(char result);
    static void Unlock2CB_Static(MWin*, char result, void* context);
    static void Unlock3CB_Static(MWin*, char result, void* context);
    static void Unlock4CB_Static(MWin*, char result, void* context);
    static void AfterFbFriendsUpdatedCB_Static(MWin*, char result, void* context);

    Facebook* GetFacebook() { return facebook; }
    EngTexture* GetLogo() { return &logo; }

private:
    char TriPeaksUnlocked();
    // The player's friends file, null without a player.
    const char* FriendsFile();
    void SaveFriends(const char* path, char report);

    Facebook* facebook;
    char remembered_id[20];
    char logged_in = 0;
    char fb_name[64];
    int num_connected = 0;
    int num_after = 0;
    EngTexture logo;
    char unlock_popup_shown = 0;
    double start_time = 0.0;
    char back_from_list = 0;
    char recommend_pending = 0;
    char file[1024];
};

// Days from `today` until the unlock date of that month and day ('c' the
// first of the month, in the next year when today is in December); 0 when
// the date is today or past.
int FriendsDaysUntilUnlock(const EngMiscDate& today, int month, int day);
