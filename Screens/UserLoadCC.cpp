// The load-player screen and the player list.
#include "Screens/UserLoadCC.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Platform/EngText_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Screens/CountryFlags.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersTitle.h"

namespace {

// The code below uses the literal lengths 4 (this text) and 5 (one more character) with it, so
// they must change together.
const char kExtension[] = ".usr";
const int kUserLoadRowsPerPage = 7;
const int kUserLoadFlagUserData = 10;
const ScreenTextStyle kUserLoadTitleText = {"Main", 0, 0, 0, 0.7f, 0.7f, 1.0f, MWIN_ALIGN_CENTRE};

// The player's name (ISO Latin-1) of a file whose name without its
// extension is the first length bytes of file: written in UTF-8, or in the
// Latin-1 bytes of an older version (such a file is renamed when it loads).
// False when the name holds letters Latin-1 has not.
bool PlayerNameOfFile(const char* file, size_t length, char* name, size_t size) {
    // Bytes that are not valid UTF-8 are taken as Latin-1 unchanged; valid UTF-8 is converted and
    // then checked by converting it back.
    const std::string stem(file, length);
    const std::string latin1 = EngIsUtf8_LNX(stem.c_str()) ? EngUtf8ToLatin1_LNX(stem.c_str()) : stem;
    // A letter lost or replaced in the conversion makes the way back differ from the file's name,
    // and the file is refused instead of being listed under a wrong name.
    if (EngIsUtf8_LNX(stem.c_str()) && EngLatin1ToUtf8_LNX(latin1.c_str()) != stem) return false;
    // The size includes the terminator: a 40-byte buffer takes at most 39 characters. The copy
    // below relies on this test, as it copies the terminator too.
    if (latin1.size() >= size) return false;
    memcpy(name, latin1.c_str(), latin1.size() + 1);
    return true;
}

}  // namespace

// LoadProgress lies over the place of the Load button, so it starts hidden, and StartingCB hides
// it again on each start.
const ScreenControlRow<UserLoadCollectionController> UserLoadCollectionController::kControls[6] = {
    {&UserLoadCollectionController::panel,
     {"Panel", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, "", 150, 143, 340, 225}},
    {&UserLoadCollectionController::del,
     {"Delete", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Delete User", 500, 143, 104, 28, kScreenTextDefault,
      "UserLoad_DeleteButton"}},
    {&UserLoadCollectionController::load,
     {"Load", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Load User", 207, 403, 226, 29, kScreenTextDefault,
      "UserLoad_Load"}},
    {&UserLoadCollectionController::back,
     {"Back", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 565, 425, 65, 35, kScreenTextDefault,
      "Common_ButtonGoBack", SCREEN_CONTROL_ESCAPE}},
    {&UserLoadCollectionController::sol_text_pic,
     {"SolTextPic", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "", 170, 10, 300, 90, kUserLoadTitleText}},
    {&UserLoadCollectionController::load_progress,
     {"LoadProgress", MWIN_BUTTON_PUSH, "Back1", "Loading: 0%", 168, 403, 305, 29, kScreenTextDefault, nullptr,
      SCREEN_CONTROL_HIDDEN}},
};

// The length test asks for at least one character before the extension: "a.usr" passes, ".usr"
// does not. The comparison is case-sensitive, so "a.USR" is left out, and a null name counts as
// length 0.
char UserLoadFilenameMatchCB(int, char* name, char*, void*) {
    const size_t n = name ? strlen(name) : 0;
    return n >= 5 && strcmp(name + n - 4, kExtension) == 0;
}

// GetUserName gives null for a row outside the list; the panel gets an empty string instead.
const char* UserLoadFillPanelCB(int row, MWinButton*, void* context) {
    DebugAssertAlt(context != nullptr, __PRETTY_FUNCTION__, "No context");
    const char* name = static_cast<UserLoadCC*>(context)->GetUserName(row);
    return name ? name : "";
}

// The context here is the UserScreens object, not the UserLoadCC that UserLoadFillPanelCB gets.
// Both are cast from void*, so swapping them in StartingCB would compile and then fail at run
// time.
void UserSelectPanelExtraRenderCB(MWinButton* list, Dimension*, MWinTextureState, int user, void* context) {
    DebugAssertAlt(user == kUserLoadFlagUserData, __PRETTY_FUNCTION__, "Bad user data num");
    DebugAssertAlt(context != nullptr, __PRETTY_FUNCTION__, "No screens");
    UserLoadCC* load = static_cast<UserScreens*>(context)->GetUserLoadCC();
    if (!list || !load || !eng_main_device) return;
    // n counts the rows visible on the page, while item is the index into the player list:
    // scrolled down by 3, n 0 is item 3.
    for (int n = 0; n < list->PanelGetNumDisplayedItems(); n++) {
        const int item = list->PanelGetNthDisplayedItemsItemNumber(n);
        Dimension row;
        // The panel keeps the count it was given in StartingCB, but Cleanup can empty the list
        // behind it, so each item is checked against the present count before drawing.
        if (item < 0 || item >= load->GetNumUsers() || !list->PanelGetNthDisplayedItemsDimension(n, &row)) continue;
        CountryDrawFlagOnRightSideOfButton(load->GetUserCountry(item), &row);
    }
}

UserLoadCC::UserLoadCC(MWinScreens* screens, UserScreens* user_screens_p)
    : UserLoadCollectionController(screens), user_screens(user_screens_p) {
    DebugAssertAlt(user_screens != nullptr, __PRETTY_FUNCTION__, "No user screens");
}

// The old list is dropped before anything can fail, so each early return leaves no players instead
// of outdated ones. Pointers from earlier GetUserName calls are invalid from here on.
void UserLoadCC::SetupUserNameList() {
    users.clear();
    const char* folder = PrefFolderGetSubFolder("Users", 0);
    DirList dir;
    // Before the first player is made the folder does not exist yet: no players.
    if (!folder || !EngFileDirectoryExists(folder) || !dir.OpenDir(folder, UserLoadFilenameMatchCB, nullptr)) return;
    dir.PrepareToGetFilenamesInDir();
    // The profiles are read into a separate object, so that listing the players does not load them
    // into the game's current user. It is freed on return.
    std::unique_ptr<UserClass> reader(new UserClass(nullptr, m_game->GetGen()->full_games));
    for (const char* file = dir.GetNextFilenameInDir(); file && file[0]; file = dir.GetNextFilenameInDir()) {
        const size_t n = strlen(file);
        char stem[sizeof(Entry::name)];
        // The length is unsigned, so the test for 5 must come first to keep n - 4 from wrapping
        // round. The part before the extension must leave room for a terminator: with 40 bytes, 39
        // fit and 40 are skipped.
        if (n < 5 || n - 4 >= sizeof(stem)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Skipping player file <%s>", file);
            continue;
        }
        if (!PlayerNameOfFile(file, n - 4, stem, sizeof(stem))) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Skipping player file <%s>: its name has letters a player's name cannot",
                          file);
            continue;
        }
        // A file the profile code could never load is not offered.
        if (!UserNewIsNameOk(stem, USER_NAME_LIMIT, nullptr)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Skipping player file <%s>", file);
            continue;
        }
        Entry e = {};
        snprintf(e.name, sizeof(e.name), "%s", stem);
        e.country = -1;
        // The entry is added whether or not the profile loads; a failed load just keeps the -1 set
        // above.
        if (reader->Load(stem, 1, nullptr, 0)) e.country = CountryGetCountryNumFromName(reader->GetLastReadInfo().country);
        users.push_back(e);
    }
    // The skipped files only continue the loop, so these two calls are reached whenever the folder
    // was opened. A return added inside the loop would miss them.
    dir.CleanupAfterGettingFilenamesInDir();
    dir.CloseDir();
}

// The pointer leads into the users vector and is valid only until the list is rebuilt or cleaned
// up. Code that keeps a name longer must copy it, as DeleteCB does.
const char* UserLoadCC::GetUserName(int row) const {
    return row >= 0 && row < GetNumUsers() ? users[row].name : nullptr;
}

int UserLoadCC::GetUserCountry(int row) const { return row >= 0 && row < GetNumUsers() ? users[row].country : 0; }

int UserLoadCC::UpdateListAndGetNumUsers() {
    SetupUserNameList();
    return GetNumUsers();
}

// Reads the folder and its profiles anew on each call, so it is not a cheap test to make on every
// tick.
char UserLoadCC::AreUsersAvailableToLoad() { return UpdateListAndGetNumUsers() > 0; }

// Unlike the list scan, this calls Load on the game's own user object. The two outputs are
// optional and are written only on success, so the caller's values survive a return of 0.
char UserLoadCC::IsLastUserLoadedOk(char* always_load, int* country_row) {
    SetupUserNameList();
    if (!resolution.last_player[0] || !m_game || !m_game->GetUser()) return 0;
    UserClass* user = m_game->GetUser();
    char flag = 0;
    if (!user->Load(resolution.last_player, 1, &flag, 0)) return 0;
    if (always_load) *always_load = flag;
    if (country_row) *country_row = CountryGetCountryNumFromName(user->GetLastReadInfo().country);
    return 1;
}

// Also runs after a deletion, to show the shortened list and to disable the buttons once the last
// player is gone.
void UserLoadCC::StartingCB() {
    SetupUserNameList();
    const int count = GetNumUsers();
    if (panel) {
        // The count handed over is that of the list just built, so SetupUserNameList has to run
        // first.
        panel->PanelSetStringsCallback(count, kUserLoadRowsPerPage, UserLoadFillPanelCB, this);
        panel->SetExtraRenderCB(UserSelectPanelExtraRenderCB, kUserLoadFlagUserData, user_screens);
        // Each name keeps clear of the flag drawn at its row's right.
        float flag = 0, height_change = 0, gap = 0;
        CountryGetFlagSizesForDrawingOnButtons(&flag, &height_change, &gap);
        // One gap goes on either side of the flag: a flag 30 wide with a gap of 4 reserves 38.
        panel->PanelSetTextRightReserve(flag + 2 * gap);
    }
    for (MWinButton* b : {panel, load, del})
        if (b) b->Enable(count > 0 ? 1 : 0);
    UsersControlCreateGraphics();
    UsersControlSetupTitleButton(sol_text_pic, 0);
    if (!ModulesGetModule()->no_country) CountryCreateGraphics();
    if (load_progress) load_progress->Hide();
}

// A click on the panel is reported as handled but does nothing here; LoadCB and DeleteCB read the
// selected row when they are called.
char UserLoadCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*) {
    if (!button) return 0;
    if (button == load) LoadCB();
    else if (button == del) DeleteCB();
    else if (button == back) m_mwinp->GoBackToPreviousScreen();
    else if (button != panel) return 0;
    return 1;
}

void UserLoadCC::LoadCB() {
    const char* name = panel ? GetUserName(panel->PanelGetPos()) : nullptr;
    char copy[sizeof(Entry::name)] = "";
    // Load gets a copy because name points into the users vector, and a rebuild or Cleanup during
    // the load would leave it dangling.
    if (name) snprintf(copy, sizeof(copy), "%s", name);
    UserClass* user = m_game ? m_game->GetUser() : nullptr;
    if (!user) return;
    // A missing selection takes the same path as a failed load, so both end in the error popup;
    // success shows nothing here.
    if (!name || !user->Load(copy, 0, nullptr, 0)) m_mwinp->PopupMessage("Error", user->LoadFailedText());
}

void UserLoadCC::DeleteCB() {
    const char* name = panel ? GetUserName(panel->PanelGetPos()) : nullptr;
    if (!name) return;
    // The answer arrives later through the callback, when the selection or the list may differ, so
    // the name is kept in a member rather than as a row or a pointer.
    snprintf(pending_delete, sizeof(pending_delete), "%s", name);
    AskToDelete(m_mwinp, "Delete User?", name, AfterDeletePopupCB_Static, this);
}

// The question names the player it deletes, under the question's own text.
void UserLoadCC::AskToDelete(MWin* mwin, const char* title, const char* name,
                             void (*cb)(MWin*, char, void*), void* context) {
    // With the default text and the player "Ann", the question is followed by an empty line and
    // then "Ann".
    const std::string question =
        std::string(ScreensText("UserLoad_Confirm", "Are you sure you want to delete this user?")) + "\n\n" + name;
    mwin->PopupYesNo(ScreensText("UserLoad_Delete", title), question.c_str(), cb, context);
}

// The plain function pointer the popup takes cannot carry an object, so DeleteCB passes the screen
// as the context and this hands the answer on to it.
void UserLoadCC::AfterDeletePopupCB_Static(MWin*, char result, void* context) {
    static_cast<UserLoadCC*>(context)->AfterDeletePopupCB(result);
}

// Only Yes deletes; the player asked about is the one deleted, whatever the
// selection is now.
void UserLoadCC::AfterDeletePopupCB(char result) {
    // Any answer but 1 leaves pending_delete filled; that does no harm, as the next DeleteCB
    // overwrites it before asking.
    if (result != 1 || !pending_delete[0]) return;
    // The player's saved games and score entries go with the files.
    m_game->GetUser()->Delete(pending_delete);
    // Emptying the name makes a repeated callback stop at the test above instead of deleting
    // again.
    pending_delete[0] = 0;
    StartingCB();
}
