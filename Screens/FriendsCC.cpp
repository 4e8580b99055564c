// The Friends screen.
#include "Screens/FriendsCC.h"

#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/SaveProblems.h"
#include "Game/UserClass.h"
#include "Online/Facebook.h"
#include "Online/Recommend.h"
#include "Rules/GenClass.h"
#include "Screens/FriendsList.h"
#include "Screens/SolScreens.h"

namespace {

// Drives the player's link to Facebook: logging in and out, storing the friends, telling of newly
// connected ones and unlocking Tri-Peaks. FbTick advances the Facebook object, and an update there
// is saved, put in the online list and shown through UpdateButtons, which also refreshes the
// cached name and counts. The unlock questions run as a chain of popups from UnlockCB to
// Unlock4CB. A trip to the list or recommend screen leaves a flag that StartingCB picks up on
// return. AfterUserLoaded reads the player's friends file, and Exit writes or deletes it before
// logging out.
const ScreenTextStyle kFriendsTitleStyle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kFriendsRight = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
const ScreenTextStyle kFriendsSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
// Compared with the time since the screen was last entered, not since the last refresh.
const double kQuietRefreshGap = 5.0;
// The character's value, 99, is above any real day of a month, so it can share the day field with
// real dates.
const char kDayFirst = 'c';
const char* const kSocialSite = "http://www.facebook.com";
const char* const kUnlockTitle = "Tri-Peaks Solitaire";
const char* const kUnlockText =
    "To unlock Tri-Peaks Solitaire, connect to your Facebook account, then invite some of your Facebook friends "
    "to play the game.\n\nOnce your friends have started the game, tell them to press the \"Friends\" button to "
    "connect their game to Facebook.\n\nYou need to get one friend to connect after you connected to unlock "
    "Tri-Peaks Solitaire.";

}  // namespace

using FriendsL = FriendsCollectionController;
// Some texts here are only starting values: UpdateButtons replaces those of the unlock button, the
// account and the connect button according to the player's state.
const ScreenControlRow<FriendsL> FriendsL::kControls[14] = {
    {&FriendsL::friends_title, {"FriendsTitle", MWIN_BUTTON_PUSH, "Back2", "FRIENDS", 40, 6, 560, 36, kFriendsTitleStyle}},
    {&FriendsL::fb_bg, {"FbBg", MWIN_BUTTON_PUSH, "Back2", "", 53, 65, 534, 155}},
    {&FriendsL::fb_logo, {"FbLogo", MWIN_BUTTON_STATIC_TEXT, "Black", "", 300, 70, 40, 45}},
    {&FriendsL::fb_account_text,
     {"FbAccountText", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Facebook Account:", 68, 125, 144, 30, kFriendsRight}},
    {&FriendsL::fb_account, {"FbAccount", MWIN_BUTTON_STATIC_TEXT, "Back3", "", 215, 125, 215, 30}},
    {&FriendsL::fb_connect, {"FbConnect", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Connect", 455, 125, 105, 30}},
    {&FriendsL::fb_num_friends_label,
     {"FbNumFriendsLabel", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Friends Connected:", 68, 170, 142, 30,
      kFriendsRight}},
    {&FriendsL::fb_num_friends, {"FbNumFriends", MWIN_BUTTON_STATIC_TEXT, "Back3", "", 215, 170, 120, 30}},
    {&FriendsL::fb_friends_show, {"FbFriendsShow", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Show", 375, 170, 55, 30}},
    {&FriendsL::fb_invite, {"FbInvite", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Invite Friends", 445, 170, 125, 30}},
    {&FriendsL::unlock,
     {"Unlock", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Unlock Tri-Peaks Solitaire!", 217.5f, 435, 205, 35}},
    {&FriendsL::privacy, {"Privacy", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Privacy", 10, 440, 60, 30, kFriendsSmall}},
    {&FriendsL::back,
     {"Back", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 550, 440, 80, 30, kScreenTextDefault, nullptr,
      SCREEN_CONTROL_ESCAPE}},
    {&FriendsL::fb_friends_info, {"FbFriendsInfo", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "?", 345, 170, 20, 30}},
};

// Counts by stepping one day at a time, which leaves month lengths and leap years to
// EngMiscGetNextDay. From 30 December with month 1 and day 'c', the target becomes 1 January of
// the next year and the result is 2. A month outside 1 to 12 gives 0, the same as a date that has
// come.
int FriendsDaysUntilUnlock(const EngMiscDate& today, int month, int day) {
    if (month < 1 || month > 12) return 0;
    EngMiscDate target = {today.year, (EngMiscMonth)month, (EngUInt8)day};
    if (day == kDayFirst) {
        target.day = 1;
        if (today.month == 12) target.year++;
    }
    // Compares year, then month, then day, so the loop ends even if the target day does not exist:
    // for 31 April it stops at 1 May.
    auto before = [](const EngMiscDate& a, const EngMiscDate& b) {
        if (a.year != b.year) return a.year < b.year;
        if (a.month != b.month) return a.month < b.month;
        return a.day < b.day;
    };
    EngMiscDate d = today;
    int days = 0;
    // At most a little over a year of steps: the target is this year or next.
    while (before(d, target) && days < 800) {
        EngMiscGetNextDay(&d);
        days++;
    }
    return days;
}

// Creates the Facebook object and lends it to the friends list, which gets it only if its
// controller is already in the set at this point. The three text buffers have no initialiser in
// the class, so they are emptied here.
FriendsCC::FriendsCC(MWinScreens* screens) : FriendsCollectionController(screens) {
    facebook = new Facebook("VMYF", m_mwinp, 0);
    remembered_id[0] = 0;
    fb_name[0] = 0;
    file[0] = 0;
    if (SolScreens* set = dynamic_cast<SolScreens*>(screens))
        if (auto* list = set->GetControllerAs<FriendsListCC>(SCREEN_FRIENDS_LIST)) {
            list->SetFacebook(facebook);
            list->SetInfoCB(NumFriendsInfo_Static);
        }
}

// The friends list was lent this same pointer and must not use it after this.
FriendsCC::~FriendsCC() {
    delete facebook;
    logo.Destroy();
}

char FriendsCC::CreateGraphics() {
    // A loaded logo is kept, so StartingCB can call this on each entry.
    if (logo.IsOk()) return 1;
    return logo.LoadFromFile("Facebook.png", 1, 2);
}

void FriendsCC::DestroyGraphics() { logo.Destroy(); }

char FriendsCC::TriPeaksUnlocked() { return m_game->GetUser()->info.extra_unlocked ? 1 : 0; }

// The path is built in the member buffer `file`, so the next call writes over the text an earlier
// one returned.
const char* FriendsCC::FriendsFile() {
    return UserGetFileName(file, m_game->GetUser()->info.name, USER_FILE_FRIENDS);
}

// Runs on each entry, including the return from the list and recommend screens, which is why the
// steps below depend on flags left behind by earlier visits.
void FriendsCC::StartingCB() {
    CreateGraphics();
    m_game->GetUser()->info.friends_new_mark = 0;
    if (back && window) window->SetEscapeButton(back);
    if (fb_logo && logo.IsOk()) {
        fb_logo->PictureAttachTextureToButton(&logo, 0);
        // Shows only the quarter of the picture between 0 and 0.5 in both directions.
        fb_logo->PictureSetTextureCoordinates(0, 0, 0.5f, 0.5f);
    }
    UpdateButtons();
    // start_time still holds the previous entry here. For entries at 100, 104 and 110, the second
    // is 4 after the first and asks nothing, while the third is 6 after the second and refreshes.
    // Coming back from the list never does.
    if (!back_from_list && eng_main_current_time - start_time > kQuietRefreshGap && IsUserSetup())
        UpdateConnectedFriends(0, 1);
    start_time = eng_main_current_time;
    back_from_list = 0;
    // Nothing resets unlock_popup_shown, so the invitation comes up once in the life of this
    // controller.
    if (!TriPeaksUnlocked() && !unlock_popup_shown) {
        m_mwinp->PopupMessage(nullptr,
                              "Invite friends and unlock Tri-Peaks Solitaire!\n\n\nYou can also filter game scores "
                              "to show just those of you and your friends.\n\n\nPress the \"Unlock\" button for "
                              "more details.");
        unlock_popup_shown = 1;
    }
    // Set by GotoRecommendScreen. It is cleared whether or not anything was sent, so a visit
    // without a recommendation does not count later.
    if (recommend_pending) {
        recommend_pending = 0;
        if (!TriPeaksUnlocked() && RecommendWereSomeSent()) {
            // An earlier step of this call may have opened a popup; it is closed before UnlockGame
            // leaves the screen and opens its own.
            if (m_mwinp->PopupIsOn()) m_mwinp->PopupTurnOff();
            UnlockGame();
        }
    }
}

// Returns 1 when the button belongs to this page, 0 for null or another button. One button both
// connects and disconnects: ConnectionsCB chooses by the login state.
char FriendsCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    if (button == back) BackCB();
    else if (button == fb_connect) ConnectionsCB(0);
    else if (button == fb_invite) InviteFriendsCB(0);
    else if (button == fb_friends_show) ShowFriendsCB(0);
    else if (button == fb_friends_info) NumFriendsInfoCB();
    else if (button == privacy) PrivacyCB();
    else if (button == unlock) UnlockCB();
    else return 0;
    return 1;
}

// Copies the Facebook state into the cached fields, then sets the controls from them. A user name
// is the sign of being logged in, as in IsUserSetup. The caching comes before the test for
// controls, so fb_name and the counts are refreshed even when there is no connect button.
void FriendsCC::UpdateButtons() {
    if (unlock) unlock->SetText(TriPeaksUnlocked() ? "Spread the word!" : "Unlock Tri-Peaks!");
    const char* name = facebook ? facebook->GetUserName(0) : nullptr;
    logged_in = name ? 1 : 0;
    snprintf(fb_name, sizeof(fb_name), "%s", name ? name : "");
    num_connected = facebook ? facebook->GetNumConnectedFriends() : 0;
    num_after = facebook ? facebook->GetNumConnectedFriendsAfterUser() : 0;
    if (!facebook || !fb_connect) return;
    if (!logged_in) {
        if (fb_account) fb_account->SetText("not connected");
        if (fb_num_friends_label) fb_num_friends_label->Disable();
        if (fb_num_friends) fb_num_friends->SetText("");
        fb_connect->SetText("Connect");
        fb_connect->SetTransparency(1.0f);
        fb_connect->Enable();
        // These three need a logged-in account; the branch below enables them again.
        for (MWinButton* b : {fb_friends_show, fb_friends_info, fb_invite})
            if (b) b->Disable();
        return;
    }
    if (fb_account) fb_account->SetText(fb_name);
    if (fb_num_friends_label) fb_num_friends_label->Enable();
    if (fb_num_friends) {
        char text[32];
        // With 7 connected friends, 2 of them after the player, this reads "7  (2)".
        snprintf(text, sizeof(text), "%d  (%d)", num_connected, num_after);
        fb_num_friends->SetText(text);
    }
    fb_connect->SetText("Disconnect");
    fb_connect->SetTransparency(0.8f);
    fb_connect->Enable();
    // The list is offered only when it would have someone in it.
    if (fb_friends_show) fb_friends_show->Enable(num_connected > 0);
    if (fb_friends_info) fb_friends_info->Enable();
    if (fb_invite) fb_invite->Enable();
}

// Logging in only starts here: the buttons change when a later FbTick reports the update. Logging
// out takes effect at once, so UpdateButtons follows directly.
void FriendsCC::ConnectionsCB(char only_update) {
    if (only_update || !facebook) {
        UpdateButtons();
        return;
    }
    if (!IsUserSetup()) {
        facebook->UpdateFriendsList();
        return;
    }
    facebook->Exit();
    UpdateButtons();
}

void FriendsCC::InviteFriendsCB(char skip) {
    if (!skip && facebook) facebook->InviteFriends();
}

void FriendsCC::PrivacyCB() {
    if (facebook) facebook->ShowPrivacyMessage();
}

void FriendsCC::ShowFriendsCB(char) {
    // Tells StartingCB that the next entry is a return from the list, so that it skips the online
    // refresh.
    back_from_list = 1;
    m_mwinp->GotoScreen(SCREEN_FRIENDS_LIST);
}

// Does nothing until the Facebook object reports an update. The friends are saved first, then the
// player is put in the online list, and only then are the friends looked up in it.
void FriendsCC::FbTick() {
    if (!facebook || facebook->Tick() != FB_TICK_UPDATED) return;
    SaveFriends(FriendsFile(), 1);
    EngUInt16 v1 = 0, v2 = 0;
    // If the values cannot be read, both start from 0.
    if (!facebook->GetUsersOnlineValues(&v1, &v2)) v1 = v2 = 0;
    // Sets the lowest bit of each of the two bytes and keeps the others: 0x0200 becomes 0x0301. v2
    // goes back as it was read.
    v1 |= 0x0101;
    facebook->AddUserToOnlineList(v1, v2);
    facebook->GetFriendsInOnlineList(0);
    // Has to come before the popup, whose text uses the fb_name refreshed here.
    UpdateButtons();
    const char* id = facebook->GetUserId();
    // The account is announced only when its id differs from the last one seen. AfterUserLoaded
    // fills remembered_id from the friends file, so an account the player already used is not
    // announced again.
    if (id && strcmp(id, remembered_id) != 0) {
        snprintf(remembered_id, sizeof(remembered_id), "%s", id);
        char text[512];
        snprintf(text, sizeof(text),
                 "You are now using the Facebook account of \"%s\".\n\nIf this is not the correct account, press "
                 "the \"Disconnect\" button, and change your Facbook account in your internet browser.",
                 fb_name);
        // The check of the friend limit waits for this popup to be answered, so the two messages
        // do not compete. Without an announcement it runs directly.
        m_mwinp->PopupMessage(nullptr, text, AfterFbFriendsUpdatedCB_Static, this);
    } else {
        AfterFbFriendsUpdatedCB(1);
    }
}

void FriendsCC::AfterFbFriendsUpdatedCB(char) {
    if (facebook && facebook->GetNumFriends() >= FB_MAX_FRIENDS)
        m_mwinp->PopupMessage(nullptr, "Not all your friends have been imported as your friend count has exceeded "
                                       "the maximum size that the game supports.");
}

// Looks the friends up online again and compares the connected count before and after. A negative
// result logs the player out, 0 leaves the login as it is, and a positive one goes on to the
// comparison. `quiet` holds back the failure messages and the one for no change, but not the news
// of new friends.
void FriendsCC::UpdateConnectedFriends(char skip, char quiet) {
    if (skip || !facebook) return;
    const int before = facebook->GetNumConnectedFriends();
    const char result = facebook->GetFriendsInOnlineList(0);
    if (result < 0) {
        facebook->Exit();
        UpdateButtons();
        if (!quiet) m_mwinp->PopupMessage(nullptr, "An internal error occured. Please try again.");
        return;
    }
    if (result == 0) {
        if (!quiet) m_mwinp->PopupMessage("SORRY", "A problem occurrend while checking for friends.");
        return;
    }
    const int now = facebook->GetNumConnectedFriends();
    // Going from 3 to 4 is announced; going from 0 to 2 is not, since there must have been at
    // least one before.
    if (before >= 1 && now > before)
        m_mwinp->PopupMessage(nullptr, "Some new friends have been connected!");
    else if (!quiet && now == before && now >= 1)
        m_mwinp->PopupMessage(nullptr, "No new friends have connected yet.");
    UpdateButtons();
}

// Tries the ways to unlock in turn: already unlocked, a friend who connected after the player,
// then the date in the profile. Only when none applies does it explain what to do, and a player
// without an account is also led on to the other ways.
void FriendsCC::UnlockCB() {
    if (TriPeaksUnlocked()) {
        GotoRecommendScreen();
        return;
    }
    if (facebook && facebook->HaveAnyFriendsConnectedAfterUser()) {
        UnlockGame();
        return;
    }
    // The month is tested first because a month of 0 also gives 0 days left and would unlock the
    // game at once.
    if (m_game->GetUser()->info.friends_unlock > 0 && CalcDaysLeftUntilGameUnlocked() == 0) {
        UnlockGame();
        return;
    }
    if (IsUserSetup()) {
        m_mwinp->PopupMessage(kUnlockTitle, kUnlockText);
        return;
    }
    // The button texts and the width must be set before the popup they are meant for is opened.
    // The width is put back afterwards so that later popups do not inherit 200.
    m_mwinp->PopupChangeButtonTextsForNextPopup("Ok", "I don't use Facebook");
    m_mwinp->PopupSetupButtonWidths(200);
    m_mwinp->PopupOkCancel(kUnlockTitle, kUnlockText, Unlock2CB_Static, this);
    m_mwinp->PopupSetupButtonWidths(-2);
}

void FriendsCC::Unlock2CB(char result) {
    if (result != 0) return;
    m_mwinp->PopupChangeButtonTextsForNextPopup("Go to Facebook's web site", "No, not for me");
    m_mwinp->PopupSetupButtonWidths(200);
    m_mwinp->PopupOkCancel(nullptr,
                           "Using Facebook allows you to see your friends scores easily and is highly "
                           "recommended.\n\nDo you wish to go to Facebook's web site now?",
                           Unlock3CB_Static, this);
    m_mwinp->PopupSetupButtonWidths(-2);
}

// 1 opens the web site and 0 moves on to the offer of recommending by email. Another value ends
// the chain.
void FriendsCC::Unlock3CB(char result) {
    if (result == 1) {
        VariousGoOnline(m_mwinp, nullptr, kSocialSite, 0, 0, 1, 1);
    } else if (result == 0) {
        m_mwinp->PopupOkCancel(nullptr,
                               "You can also unlock Tri-Peaks by recommending the game by Email.\n\nDo you wish to "
                               "do this now?",
                               Unlock4CB_Static, this);
    }
}

void FriendsCC::Unlock4CB(char result) {
    if (result == 1) GotoRecommendScreen();
}

void FriendsCC::GotoRecommendScreen() {
    // Also set when the game is already unlocked; StartingCB tests for that again, so it is not
    // unlocked twice.
    recommend_pending = 1;
    RecommendSetupGame(0);
    m_mwinp->GotoScreen(SCREEN_RECOMMEND);
}

// The flag is set before the games are set up again, so that the setup finds Tri-Peaks unlocked.
// The message comes after the change of screen and so appears over the screen returned to.
void FriendsCC::UnlockGame() {
    m_game->GetUser()->info.extra_unlocked = 1;
    m_game->GetGen()->GamesSetupCurrentGames();
    m_mwinp->GoBackToPreviousScreen();
    m_mwinp->PopupMessage(nullptr, "Tri-Peaks Solitaire has been unlocked!");
}

int FriendsCC::CalcDaysLeftUntilGameUnlocked() {
    EngMiscDate today;
    EngMiscGetTodaysDate(&today);
    const UserInfo& info = m_game->GetUser()->info;
    return FriendsDaysUntilUnlock(today, info.friends_unlock, info.friends_unlock_day);
}

void FriendsCC::NumFriendsInfoCB() {
    m_mwinp->PopupMessage(nullptr,
                          "\nThis shows the friends that are connected to the game and the those that connected "
                          "after you did.\n\nYou need at least one friend to connect after you to unlock "
                          "Tri-Peaks solitaire.");
}

// The friends list calls this without a context pointer, so the controller is found through the
// game's screen set. If it cannot be found, nothing is shown.
void FriendsCC::NumFriendsInfo_Static(MWin* mwin) {
    Game* game = mwin ? mwin->GetGame() : nullptr;
    SolScreens* screens = SolScreensOf(game);
    if (FriendsCC* friends = screens ? screens->GetControllerAs<FriendsCC>(SCREEN_FRIENDS) : nullptr)
        friends->NumFriendsInfoCB();
}

// The friends list is the player's: a write that fails is told as the other
// saves are. Nothing is written while no one is logged in.
void FriendsCC::SaveFriends(const char* path, char report) {
    if (!facebook || !path || !facebook->GetUserName(0)) return;
    // The result is passed on whether the write worked or not; SaveProblemsNote gets the path
    // along with it.
    SaveProblemsNote(SAVE_KIND_FRIENDS, facebook->SaveUserAndFriendsToFile(path, report), path);
}

// A logged-out player's file is deleted, so that AfterUserLoaded does not bring the old account
// back. SaveFriends can follow in both cases, as it writes nothing without a login.
void FriendsCC::BackCB() {
    const char* path = FriendsFile();
    if (path && facebook) {
        if (!IsUserSetup() && EngFileExists(path)) EngFileDelete(path, 0);
        SaveFriends(path, 0);
    }
    // StartingCB loads the logo again on the next entry.
    logo.Destroy();
    m_mwinp->GoBackToPreviousScreen();
    UpdateButtons();
}

// Saves only when there is at least one friend, unlike BackCB, and skips the file altogether when
// the player has no name. The logout comes last, because SaveFriends needs the user name that it
// ends.
void FriendsCC::Exit() {
    if (!facebook) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No fb.");
        return;
    }
    const UserInfo& info = m_game->GetUser()->info;
    const char* path = info.name[0] ? FriendsFile() : nullptr;
    if (path && !IsUserSetup() && EngFileExists(path))
        EngFileDelete(path, 0);
    else if (path && facebook->GetNumFriends() > 0)
        SaveFriends(path, 0);
    facebook->Exit();
}

// Loading comes first, since the id remembered here is the one read from the file.
void FriendsCC::AfterUserLoaded() {
    if (!facebook) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No fb.");
        return;
    }
    if (const char* path = FriendsFile()) facebook->LoadUserAndFriendsFromFile(path, 0);
    if (IsUserSetup()) snprintf(remembered_id, sizeof(remembered_id), "%s", facebook->GetUserId());
}

char FriendsCC::IsUserSetup() {
    if (!facebook) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No fb.");
        return 0;
    }
    return facebook->GetUserName(0) ? 1 : 0;
}

// Gives an empty string rather than null when there is no account, so callers can compare the
// result directly.
const char* FriendsCC::GetUsersFacebookId() {
    if (!IsUserSetup()) return "";
    const char* id = facebook->GetUserId();
    return id ? id : "";
}

char FriendsCC::DoesUserHaveAnyConnectedFriends() {
    if (!facebook) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No fb.");
        return 0;
    }
    return facebook->GetNumConnectedFriends() > 0 ? 1 : 0;
}

// The player's own id counts, and a friend's only if that friend is connected to the game. A null
// or empty id gives 0, as does an id that is not among the friends.
char FriendsCC::IsIdUsersOrUsersFriends(const char* id) {
    if (!facebook) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No fb.");
        return 0;
    }
    if (!id || !id[0] || !IsUserSetup()) return 0;
    if (strcmp(id, facebook->GetUserId()) == 0) return 1;
    const int n = facebook->GetFriendNumFromID(id);
    FbFriend* f = n >= 0 ? facebook->GetFriend(n) : nullptr;
    return f && f->connected ? 1 : 0;
}

// The context is the `this` handed over when the popup was opened, so the controller must still
// exist when the answer comes. The three functions below work the same way.
void FriendsCC::Unlock2CB_Static(MWin*, char result, void* context) {
    static_cast<FriendsCC*>(context)->Unlock2CB(result);
}
void FriendsCC::Unlock3CB_Static(MWin*, char result, void* context) {
    static_cast<FriendsCC*>(context)->Unlock3CB(result);
}
void FriendsCC::Unlock4CB_Static(MWin*, char result, void* context) {
    static_cast<FriendsCC*>(context)->Unlock4CB(result);
}
void FriendsCC::AfterFbFriendsUpdatedCB_Static(MWin*, char result, void* context) {
    static_cast<FriendsCC*>(context)->AfterFbFriendsUpdatedCB(result);
}
