// The connected-friends list (screen 15): the player's friends on the
// social network who run one of the maker's games, all of them or those who
// joined after the player, with the game each runs. It reads the friends
// of the Facebook object the Friends screen owns and changes nothing.
#pragma once
#include "Game/ScreenLayout.h"

class Facebook;
class MWinTabPanel;

class FriendsListCollectionController : public ScreenCollectionController {
public:
    explicit FriendsListCollectionController(MWinScreens* s) : ScreenCollectionController(s, "FriendsList") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override;

protected:
    void ClearControlPointers() override;
    MWinButton* friends_title = nullptr;
    MWinButton* friends_bg = nullptr;
    MWinButton* friends = nullptr;
    MWinButton* set = nullptr;
    MWinButton* back = nullptr;
    MWinButton* set_info = nullptr;
    static const ScreenControlRow<FriendsListCollectionController> kControls[6];
};

class FriendsListCC : public FriendsListCollectionController {
public:
    explicit FriendsListCC(MWinScreens* s) : FriendsListCollectionController(s) {}
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) override;

    // The Friends screen hands over its social-network object (and its
    // explanation popup for "?").
    void SetFacebook(Facebook* fb) { facebook = fb; }
    void SetInfoCB(void (*cb)(MWin*)) { info_cb = cb; }
    void SetupList();
    const char* FillFriendsListCB(int row, int column);
    static const char* FillFriendsListCB_Static(int row, int column, MWinTabPanel* table);

    char filter = 1;  // 0 every connected friend, 1 those who joined after the player

private:
    int NumForFilter();
    Facebook* facebook = nullptr;
    void (*info_cb)(MWin*) = nullptr;
};
