// The players' screens driven through their controls with a temporary HOME:
// the first run, a new player (the typed name checked on the fifth tick, a
// taken name emptied, Cancel restoring), the way through the country screen
// and back, loading and deleting, the always-load player continued once by
// the clock, a vanished last player, and a name with a Latin-1 letter.
#include <string>
#include <vector>

#include "Engine/EngFile.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Country.h"
#include "Game/Modules.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Screens/CountryCC.h"
#include "Screens/UserLoadCC.h"
#include "Screens/UserNewCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersCC.h"
#include "ScreensTestSupport.h"
#include "ProgramStart.h"
#include "FakeFunctionClock.h"

namespace {

using screentest::GameScreensTest;
using screentest::ScopedEnv;

std::vector<std::string>& Notices() {
    static std::vector<std::string> notices;
    return notices;
}

// The engine's clock moves only when the program sleeps, as it does while a
// notice is up: each notice's text is recorded as it waits.
double fake_now = 100.0;
MWin* notice_mwin = nullptr;
void SleepAndReadNotice(unsigned int microseconds, void*) {
    fake_now += microseconds / 1e6;
    if (!notice_mwin || !notice_mwin->PopupIsOn()) return;
    MWinButton* msg = notice_mwin->PopupGetWindow()->GetButtonFromID("MSG", 0);
    if (!msg) return;
    const std::string text = msg->GetTextP();
    if (Notices().empty() || Notices().back() != text) Notices().push_back(text);
}

const char* ModuleItem(ModulesItem item) { return item == MODULES_ITEM_TITLE ? "MainSolTextFull.png" : ""; }

class PlayerScreensTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        UserModule module = {};
        module.title_kind = 1;
        module.title_alpha = 1;
        ModulesSetup(&module, ModuleItem);
        Notices().clear();
        notice_mwin = Mwin();
        // The engine's clock reads from 0 here on.
        fake_now = 100.0;
        vtest::UseFakeClock([](void*) { return fake_now; }, SleepAndReadNotice);
        EngMainUpdateCurrentTime();
        country_name_selected[0] = 0;
        resolution.last_player[0] = 0;
    }
    void TearDown() override {
        EngMainSetClock(nullptr);
        notice_mwin = nullptr;
        country_name_selected[0] = 0;
        GameScreensTest::TearDown();
    }
    UserScreens* Users() { return Screens()->GetUserScreens(); }
    UsersCC* Start() { return Users()->GetUsersCC(); }
    UserNewCC* New() { return Users()->GetUserNewCC(); }
    UserLoadCC* Load() { return Users()->GetUserLoadCC(); }
    // The device has come: the screens start on the players' screen.
    void Arrive() {
        ASSERT_EQ(1, game->Post3dInit());
        ASSERT_EQ(SCREEN_USERS, Mwin()->GetCurrentScreen());
    }
    // A press and release of the main button in the middle of a control.
    void Click(MWinButton* b) {
        ASSERT_NE(nullptr, b);
        ASSERT_TRUE(b->IsShown());
        Dimension a;
        b->GetArea(&a, 0);
        Mwin()->ProcessInput(ENG_INPUT_MOUSE_MOVE, (int)(a.x + a.w / 2), (int)(a.y + a.h / 2));
        Mwin()->ProcessInput(ENG_INPUT_MOUSE_BUTTON, 0, 1);
        Mwin()->ProcessInput(ENG_INPUT_MOUSE_BUTTON, 0, 0);
        game->Tick();
    }
    void Type(const std::string& text) {
        for (unsigned char c : text) Mwin()->ProcessInput(ENG_INPUT_CHARACTER, c, 0);
    }
    void Key(int key) {
        Mwin()->ProcessInput(ENG_INPUT_KEY_DOWN, key, 0);
        Mwin()->ProcessInput(ENG_INPUT_KEY_UP, key, 0);
        game->Tick();
    }
    // Types a name into the open name popup and presses Return.
    void EnterName(const std::string& name) {
        ASSERT_EQ(1, Mwin()->PopupIsOn());
        Type(name);
        Key(ENG_KEY_RETURN);
        ASSERT_EQ(0, Mwin()->PopupIsOn());
    }
    void Ticks(int n) {
        for (int i = 0; i < n; i++) game->Tick();
    }
    // A saved player (made by a second hub, so this one stays without one).
    void SavePlayer(const char* name, const char* country, char always_load = 0) {
        Game other(nullptr, "Other", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(other.GetUser()->New(name, country));
        if (always_load) other.GetUser()->AlwaysLoadCurrentUser();
        ASSERT_TRUE(other.GetUser()->Save());
    }
    static bool ProfileExists(const char* name) {
        char file[USER_FILE_NAME_SIZE];
        return UserGetFileName(file, name, USER_FILE_PROFILE) && EngFileExists(file);
    }
};

TEST_F(PlayerScreensTest, AFirstRunOffersOnlyNewAndExit) {
    Arrive();
    EXPECT_TRUE(Start()->new_button->IsShown());
    EXPECT_TRUE(Start()->exit_button->IsShown());
    EXPECT_FALSE(Start()->load->IsShown());
    EXPECT_FALSE(Start()->cont->IsShown());
    EXPECT_FALSE(Start()->always_load->IsShown());
    EXPECT_FALSE(Start()->load_progress->IsShown());
}

TEST_F(PlayerScreensTest, ANewPlayerThroughTheControls) {
    ScopedEnv env("LC_ALL", "en_GB.UTF-8");
    SavePlayer("Bob", "Wales");
    Arrive();
    Click(Start()->new_button);
    ASSERT_EQ(SCREEN_USER_NEW, Mwin()->GetCurrentScreen());
    EXPECT_STREQ("England", New()->country->GetTextP());
    // A refused name is checked on the fifth tick after the popup closed.
    EnterName("Ann!");
    Ticks(4);  // the OK reaches the screen after the Return's own tick
    EXPECT_STREQ("Ann!", New()->GetName());
    game->Tick();
    EXPECT_STREQ("", New()->GetName());
    ASSERT_EQ(1u, Notices().size());
    EXPECT_EQ("Invalid user name", Notices()[0]);
    // A taken name is emptied too.
    Click(New()->name_button);
    EnterName("Bob");
    Ticks(5);
    EXPECT_STREQ("", New()->GetName());
    EXPECT_EQ("That user already exists", Notices().back());
    // Cancel brings the name back.
    Click(New()->name_button);
    EnterName("Ann");
    Ticks(5);
    EXPECT_STREQ("Ann", New()->GetName());
    Click(New()->name_button);
    Key(ENG_KEY_ESCAPE);
    EXPECT_EQ(0, Mwin()->PopupIsOn());
    EXPECT_STREQ("Ann", New()->GetName());
    EXPECT_STREQ("Ann", New()->name_button->GetTextP());
    // To the country screen and back; Back then returns to the start screen.
    Click(New()->country);
    ASSERT_EQ(SCREEN_COUNTRY, Mwin()->GetCurrentScreen());
    CountryCC* country = Users()->GetCountryCC();
    country->country->PanelSetPos(CountryGetCountryNumFromName("Scotland"), 0, 0);
    Click(country->cont);
    ASSERT_EQ(SCREEN_USER_NEW, Mwin()->GetCurrentScreen());
    EXPECT_STREQ("Scotland", New()->country->GetTextP());
    EXPECT_EQ(0, Mwin()->PopupIsOn());  // the name popup opens only once
    Click(New()->back);
    EXPECT_EQ(SCREEN_USERS, Mwin()->GetCurrentScreen());
    // Continue creates the player, who goes to the main menu.
    Click(Start()->new_button);
    Click(New()->cont);
    ASSERT_TRUE(game->GetUser()->IsLoaded());
    EXPECT_STREQ("Ann", game->GetUser()->info.name);
    EXPECT_STREQ("Scotland", game->GetUser()->info.country);
    EXPECT_TRUE(ProfileExists("Ann"));
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
}

// Create New a second time, from the main menu's change of player, asks for
// a name afresh; a taken name confirmed before its check ran is refused at
// Continue, and the player of that name keeps the profile.
TEST_F(PlayerScreensTest, CreateNewAgainNeverReplacesAPlayer) {
    ScopedEnv env("LC_ALL", "en_GB.UTF-8");  // a known country: no notice on the menu
    SavePlayer("Bob", "Wales");
    Arrive();
    Click(Start()->new_button);
    EnterName("Ann");
    Ticks(5);
    Click(New()->cont);
    ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    char file[USER_FILE_NAME_SIZE];
    ASSERT_TRUE(UserGetFileName(file, "Ann", USER_FILE_PROFILE));
    const std::string ann_file = file;
    ASSERT_TRUE(UserGetFileName(file, "Bob", USER_FILE_PROFILE));
    const std::string bob_file = file;
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "PlayerChange"));
    ASSERT_EQ(SCREEN_USERS, Mwin()->GetCurrentScreen());
    const std::string ann = vtest::ReadFile(ann_file), bob = vtest::ReadFile(bob_file);
    Click(Start()->new_button);
    ASSERT_EQ(SCREEN_USER_NEW, Mwin()->GetCurrentScreen());
    EXPECT_STREQ("", New()->GetName());
    for (const char* taken : {"Bob", "Ann"}) {
        EnterName(taken);
        Click(New()->cont);  // before the name's check on the fifth tick
        EXPECT_EQ(SCREEN_USER_NEW, Mwin()->GetCurrentScreen()) << taken;
        ASSERT_EQ(1, Mwin()->PopupIsOn()) << taken;
        Key(ENG_KEY_RETURN);
        Ticks(5);
        Click(New()->name_button);
    }
    Key(ENG_KEY_ESCAPE);
    EXPECT_TRUE(ann == vtest::ReadFile(ann_file));
    EXPECT_TRUE(bob == vtest::ReadFile(bob_file));
}

TEST_F(PlayerScreensTest, TheLastPlayerContinuesWithTheFlagAndCanBeAlwaysLoaded) {
    SavePlayer("Ann", "Germany");
    Arrive();
    ASSERT_TRUE(Start()->cont->IsShown());
    EXPECT_STREQ("Continue User: Ann", Start()->cont->GetTextP());
    EXPECT_EQ(CountryGetCountryNumFromName("Germany"), Start()->GetLastCountryRow());
    EXPECT_TRUE(Start()->load->IsShown());
    ASSERT_TRUE(Start()->always_load->IsShown());
    EXPECT_EQ(0, Start()->always_load->CheckboxGet());
    Click(Start()->always_load);
    Click(Start()->cont);
    ASSERT_TRUE(game->GetUser()->IsLoaded());
    EXPECT_EQ(1, game->GetUser()->info.auto_load);
    // On disk as the screen closes: a crash keeps it too.
    UserInfo disk;
    ASSERT_TRUE(ProfileOnDisk("Ann", &disk));
    EXPECT_EQ(1, disk.auto_load);
}

// A region the table does not know: the new player is written with
// "(Unknown Country)" and asked again at once; the country chosen then is on
// disk as the country screen closes, so a crash does not ask again.
TEST_F(PlayerScreensTest, ACountryChosenAgainIsOnDiskAsTheCountryScreenCloses) {
    ScopedEnv env("LC_ALL", "C");
    Arrive();
    Click(Start()->new_button);
    EnterName("Ann");
    Ticks(5);
    EXPECT_STREQ("(Unknown Country)", New()->country->GetTextP());
    Click(New()->cont);
    ASSERT_TRUE(game->GetUser()->IsLoaded());
    UserInfo disk;
    ASSERT_TRUE(ProfileOnDisk("Ann", &disk));
    EXPECT_STREQ("(Unknown Country)", disk.country);
    ASSERT_EQ(1, Mwin()->PopupIsOn());
    Key(ENG_KEY_RETURN);
    ASSERT_EQ(SCREEN_COUNTRY, Mwin()->GetCurrentScreen());
    CountryCC* country = Users()->GetCountryCC();
    country->country->PanelSetPos(CountryGetCountryNumFromName("Scotland"), 0, 0);
    Click(country->cont);
    EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    EXPECT_STREQ("Scotland", game->GetUser()->info.country);
    ASSERT_TRUE(ProfileOnDisk("Ann", &disk));
    EXPECT_STREQ("Scotland", disk.country);
}

TEST_F(PlayerScreensTest, AnAlwaysLoadPlayerContinuesOnceAfterATenthOfASecond) {
    SavePlayer("Ann", "Germany", 1);
    Arrive();
    for (MWinButton* b : {Start()->cont, Start()->new_button, Start()->load, Start()->exit_button, Start()->always_load})
        EXPECT_FALSE(b->IsShown());
    EXPECT_NEAR(0.1, Start()->GetAutoContinueTime(), 1e-9);
    // A loop at rest (power saving) wakes for it.
    EXPECT_NEAR(0.1, game->NextChangeDue(), 1e-9);
    fake_now = 100.09;
    game->Tick();
    EXPECT_FALSE(game->GetUser()->IsLoaded());
    fake_now = 100.11;
    game->Tick();
    ASSERT_TRUE(game->GetUser()->IsLoaded());
    const int loads = game->GetUser()->info.load_count;
    Ticks(3);
    EXPECT_EQ(loads, game->GetUser()->info.load_count);
}

TEST_F(PlayerScreensTest, AVanishedLastPlayerHidesContinue) {
    snprintf(resolution.last_player, sizeof(resolution.last_player), "%s", "Ghost");
    Arrive();
    EXPECT_FALSE(Start()->cont->IsShown());
    EXPECT_FALSE(Start()->always_load->IsShown());
}

TEST_F(PlayerScreensTest, DeletingAPlayerRemovesEveryFileAndLoadingTakesOneOn) {
    SavePlayer("Ann", "Germany");
    SavePlayer("J\xfcrgen", "Austria");
    // Every file type of Ann's exists.
    char file[USER_FILE_NAME_SIZE];
    for (int t = 0; t < USER_NUM_FILE_TYPES; t++) {
        ASSERT_TRUE(UserGetFileName(file, "Ann", (UserFileType)t));
        if (!EngFileExists(file)) {
            ASSERT_TRUE(EngFileOpenWriteAndClose(file, 0, "x", 1));
        }
    }
    // A file that is no player's name is not listed.
    ASSERT_TRUE(UserGetFileName(file, "Ann", USER_FILE_PROFILE));
    std::string odd = file;
    odd.replace(odd.rfind("Ann"), 3, "Bad!");
    ASSERT_TRUE(EngFileOpenWriteAndClose(odd.c_str(), 0, "x", 1));
    Arrive();
    Click(Start()->load);
    ASSERT_EQ(SCREEN_USER_LOAD, Mwin()->GetCurrentScreen());
    ASSERT_EQ(2, Load()->GetNumUsers());
    const int ann = std::string(Load()->GetUserName(0)) == "Ann" ? 0 : 1;
    EXPECT_EQ(CountryGetCountryNumFromName("Austria"), Load()->GetUserCountry(1 - ann));
    // The question names the player; Escape answers No, Return Yes.
    Load()->panel->PanelSetPos(ann, 0, 0);
    Click(Load()->del);
    ASSERT_EQ(1, Mwin()->PopupIsOn());
    MWinButton* msg = Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0);
    ASSERT_NE(nullptr, msg);
    EXPECT_EQ("Are you sure you want to delete this user?\n\nAnn", std::string(msg->GetTextP()));
    Key(ENG_KEY_ESCAPE);
    EXPECT_EQ(0, Mwin()->PopupIsOn());
    EXPECT_TRUE(ProfileExists("Ann"));
    Load()->panel->PanelSetPos(ann, 0, 0);
    Click(Load()->del);
    ASSERT_EQ(1, Mwin()->PopupIsOn());
    Key(ENG_KEY_RETURN);
    EXPECT_EQ(0, Mwin()->PopupIsOn());
    for (int t = 0; t < USER_NUM_FILE_TYPES; t++) {
        ASSERT_TRUE(UserGetFileName(file, "Ann", (UserFileType)t));
        EXPECT_FALSE(EngFileExists(file)) << t;
    }
    ASSERT_EQ(1, Load()->GetNumUsers());
    EXPECT_STREQ("J\xfcrgen", Load()->GetUserName(0));
    EXPECT_TRUE(Load()->load->IsEnabled());
    Load()->panel->PanelSetPos(0, 0, 0);
    Click(Load()->load);
    ASSERT_TRUE(game->GetUser()->IsLoaded());
    EXPECT_STREQ("J\xfcrgen", game->GetUser()->info.name);
}

// A profile that cannot be read is named with its fault, and stays as it
// is for the player to keep.
TEST_F(PlayerScreensTest, ADamagedProfileIsNamedWithItsFaultAndKept) {
    ASSERT_TRUE(EngLanguagesInit((vtest::ResourcesDir() + "/languages").c_str(), "English"));
    SavePlayer("Ann", "Germany");
    char file[USER_FILE_NAME_SIZE];
    ASSERT_TRUE(UserGetFileName(file, "Ann", USER_FILE_PROFILE));
    const std::string good = vtest::ReadFile(file);
    std::string bad_version = good;
    bad_version[16 + 1] = (char)(bad_version[16 + 1] ^ 0x5a);  // the version, after the counter block
    const struct {
        std::string bytes;
        const char* fault;
    } cases[] = {{bad_version, "damaged"}, {good.substr(0, 100), "cut short"}, {good + "x", "damaged"}};
    Arrive();
    Click(Start()->load);
    ASSERT_EQ(SCREEN_USER_LOAD, Mwin()->GetCurrentScreen());
    for (const auto& c : cases) {
        ASSERT_TRUE(vtest::WriteFile(file, c.bytes));
        Load()->panel->PanelSetPos(0, 0, 0);
        Click(Load()->load);
        EXPECT_FALSE(game->GetUser()->IsLoaded());
        ASSERT_EQ(1, Mwin()->PopupIsOn());
        MWinButton* msg = Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0);
        ASSERT_NE(nullptr, msg);
        EXPECT_EQ(std::string("Unable to load user.\n\nYour player file ") + file + " is " + c.fault + ".",
                  msg->GetTextP());
        Mwin()->PopupTurnOff();
        EXPECT_EQ(c.bytes, vtest::ReadFile(file));
    }
    EngLanguagesExit();
}

// The last player's profile found damaged at the start leaves no Continue:
// the player is told which file and why, once, not left to find the name
// gone from the screen.
TEST_F(PlayerScreensTest, ADamagedLastPlayerIsToldAtTheStartOnce) {
    ASSERT_TRUE(EngLanguagesInit((vtest::ResourcesDir() + "/languages").c_str(), "English"));
    SavePlayer("Ann", "Germany");
    char file[USER_FILE_NAME_SIZE];
    ASSERT_TRUE(UserGetFileName(file, "Ann", USER_FILE_PROFILE));
    const std::string good = vtest::ReadFile(file);
    ASSERT_TRUE(vtest::WriteFile(file, good.substr(0, 100)));
    snprintf(resolution.last_player, sizeof(resolution.last_player), "%s", "Ann");
    Arrive();
    EXPECT_FALSE(Start()->cont->IsShown());
    ASSERT_EQ(1, Mwin()->PopupIsOn());
    MWinButton* msg = Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0);
    ASSERT_NE(nullptr, msg);
    EXPECT_EQ(std::string("Unable to load user.\n\nYour player file ") + file + " is cut short.", msg->GetTextP());
    Mwin()->PopupTurnOff();
    // Back on the players' screen later in the run: nothing more is said.
    Start()->StartingCB();
    EXPECT_EQ(0, Mwin()->PopupIsOn());
    EXPECT_EQ(good.substr(0, 100), vtest::ReadFile(file));
    EngLanguagesExit();
}

TEST_F(PlayerScreensTest, AJurgenIsCreatedThroughTheNameField) {
    Arrive();
    Click(Start()->new_button);
    EnterName("J\xfcrgen");
    Ticks(5);
    EXPECT_STREQ("J\xfcrgen", New()->GetName());
    Click(New()->cont);
    ASSERT_TRUE(game->GetUser()->IsLoaded());
    EXPECT_TRUE(ProfileExists("J\xfcrgen"));
}

TEST_F(PlayerScreensTest, DeletingTheOnlyPlayerLeavesADisabledList) {
    SavePlayer("Ann", "Germany");
    Arrive();
    Click(Start()->load);
    Load()->panel->PanelSetPos(0, 0, 0);
    Load()->DeleteCB();
    Mwin()->PopupTurnOff();
    Load()->AfterDeletePopupCB(1);
    EXPECT_EQ(0, Load()->GetNumUsers());
    EXPECT_FALSE(Load()->panel->IsEnabled());
    EXPECT_FALSE(Load()->load->IsEnabled());
    EXPECT_FALSE(Load()->del->IsEnabled());
}

TEST_F(PlayerScreensTest, ADuplicateIdFailsTheSetUpButRegistersTheRest) {
    // The set registers again over its own registrations: every id is taken.
    EXPECT_EQ(0, Screens()->SetupProgramScreens());
    EXPECT_TRUE(vtest::LogCapture::Contains("already exists"));
    EXPECT_EQ(1, Screens()->SetupAllScreens());
    EXPECT_EQ(SCREEN_USERS, Screens()->GetCurrentScreen());
    // The statistics id and screens not built are not registered.
    Arrive();
    Mwin()->GotoScreen(SCREEN_STATS);
    EXPECT_EQ(SCREEN_USERS, Mwin()->GetCurrentScreen());
}

}  // namespace
