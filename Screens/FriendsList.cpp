/*
 * Fills a two-column table with connected friends and the game each one runs, and lets the player
 * switch between two sets of them. StartingCB binds the choice control to filter, then SetupList
 * gives the table a row count and a static callback through which it asks for its cells. That
 * callback reaches the controller through fr_filling. The count and the cell lookup both depend on
 * filter, so a new choice has to pass through SetupList again to keep them in step.
 */
#include "Screens/FriendsList.h"

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Online/Facebook.h"

namespace {

// The order follows the values of filter: position 0 is 0, position 1 is 1.
const ENG_CHAR* fr_set_strs[2] = {"All", "After You"};

// The controller whose table is filled (one list screen exists).
FriendsListCC* fr_filling = nullptr;

const ScreenTextStyle kFriendsListTitle = {"Main", 1.0f, 1.0f, 1.0f, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kFriendsListBg = {"Main", 0.0f, 0.0f, 0.0f, 0.7f, 0.9f, 0.9f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kFriendsListLeft = {"Main", 1.0f, 1.0f, 1.0f, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_LEFT};

// The games a friend's first list value names, tested in this order.
const char* GameOf(EngUInt16 v1)
{
    // The first matching bit wins, so 0x0600 gives "Free Vellamy" although the 0x0400 bit is set
    // too. A value with none of the four bits gives "?".
    if (v1 & 0x0100) return "Vellamy";
    if (v1 & 0x0200) return "Free Vellamy";
    if (v1 & 0x0400) return "Ashcombe";
    if (v1 & 0x0800) return "Rookery";
    return "?";
}

}  // namespace

const ScreenControlRow<FriendsListCollectionController> FriendsListCollectionController::kControls[6] = {
    {&FriendsListCollectionController::friends_title,
     {"FriendsTitle", MWIN_BUTTON_PUSH, "Back2", "CONNECTED FRIENDS", 125, 6, 390, 36, kFriendsListTitle}},
    {&FriendsListCollectionController::friends_bg,
     {"FriendsBg", MWIN_BUTTON_PUSH, "Back2", "", 125, 45, 390, 385, kFriendsListBg}},
    {&FriendsListCollectionController::friends,
     {"Friends", MWIN_BUTTON_TAB_PANEL, MWIN_TEXBUT_NONE, "", 140, 90, 360, 270, kFriendsListLeft}},
    {&FriendsListCollectionController::set, {"Set", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "", 217.5, 55, 205, 30}},
    {&FriendsListCollectionController::back,
     {"Back", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 264, 438, 112, 36, kScreenTextDefault, nullptr,
      SCREEN_CONTROL_ESCAPE}},
    {&FriendsListCollectionController::set_info,
     {"SetInfo", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "?", 480, 55, 20, 30}},
};

char FriendsListCollectionController::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w)
{
    return ScreensAddControls(w, this, kControls);
}

void FriendsListCollectionController::ClearControlPointers() { ScreensClearControls(this, kControls); }

void FriendsListCC::StartingCB()
{
    if (set) {
        set->ChoiceSetStrings(2, fr_set_strs);
        // The choice works on filter itself, which is why ButtonsCallback only has to call
        // SetupList after a change.
        set->ChoiceRegisterCharVariable(&filter, 0);
    }
    if (back && window) window->SetEscapeButton(back);
    SetupList();
}

int FriendsListCC::NumForFilter()
{
    if (!facebook) return 0;
    return filter ? facebook->GetNumConnectedFriendsAfterUser() : facebook->GetNumConnectedFriends();
}

void FriendsListCC::SetupList()
{
    // The cast gives null both for a control that was not made and for one that is no tab panel;
    // the table is then left alone.
    MWinTabPanel* table = dynamic_cast<MWinTabPanel*>(friends);
    if (!facebook || !table) return;
    // The entry callback carries no context pointer, so the controller has to be in place here
    // before the table can ask for a cell.
    fr_filling = this;
    table->SetPreferences(1, 0, 1, 0, 0, 0, 0.0f);
    table->SetEntryCallback(NumForFilter(), 2, 15, FillFriendsListCB_Static);
    table->SetColumnWidthPercentage(0, 55);
    table->SetColumnWidthPercentage(1, 45);
}

const char* FriendsListCC::FillFriendsListCB_Static(int row, int column, MWinTabPanel*)
{
    return fr_filling ? fr_filling->FillFriendsListCB(row, column) : nullptr;
}

const char* FriendsListCC::FillFriendsListCB(int row, int column)
{
    // A negative row asks for the column titles, which need no friends and so come before the
    // checks.
    if (row < 0) return column == 0 ? "Name" : "Game";
    if (!facebook || !friends || NumForFilter() == 0) return nullptr;
    // The row is an index into the same set that NumForFilter counted, so both must choose by
    // filter in the same way.
    FbFriend* f = filter ? facebook->GetConnectedFriendAfterUser(row) : facebook->GetConnectedFriend(row);
    if (!f) return "";
    if (column == 0) return f->name ? f->name : "";
    // An unconnected friend or a zero value leaves the cell blank; "?" is kept for a non-zero
    // value without a known bit.
    if (f->connected < 1 || f->v1 == 0) return "";
    return GameOf(f->v1);
}

char FriendsListCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*)
{
    if (!b) return 0;
    if (b == back) {
        m_mwinp->GoBackToPreviousScreen();
        return 1;
    }
    if (b == set) {
        SetupList();
        return 1;
    }
    if (b == set_info) {
        if (info_cb) info_cb(m_mwinp);
        return 1;
    }
    return 0;
}
