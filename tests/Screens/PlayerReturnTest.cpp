// What a player finds on coming back, on disk and on screen: the saved games
// go when the per-game options were written by another version and when the
// player is deleted, and a player who left the program on the other-games
// page comes back to it.
#include <filesystem>

#include "MainRoadFixture.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Screens/UserLoadCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersCC.h"
#include "ProgramStart.h"

namespace {

using screentest::MainRoadTest;

class PlayerReturnTest : public MainRoadTest {
protected:
    void SetUp() override {
        MainRoadTest::SetUp();
        ProgramSetupModules();
    }
    void TearDown() override {
        MainRoadTest::TearDown();
        ModulesSetup(nullptr, nullptr);
    }
    // A Klondike deal left with Escape, which keeps it; its saved game's file.
    std::string PlayAndLeave() {
        DealFromMenu("KLON");
        eng_key_down[ENG_KEY_ESCAPE] = 2;
        game->Tick();
        EXPECT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
        EXPECT_TRUE(Gen()->GetCurrentSavedGameFilename(0, 0));
        const std::string file = Gen()->GetSavedGamePath();
        EXPECT_TRUE(EngFileExists(file.c_str())) << file;
        return file;
    }
    // The main menu's player button, then Continue on the start screen.
    void ChangePlayer() {
        UseMain("PlayerChange");
        ASSERT_EQ(SCREEN_USERS, Mwin()->GetCurrentScreen());
    }
    // The start screen's Load / Delete, the player's row, Delete User and Yes.
    void DeleteOnTheLoadScreen(const char* name) {
        UsersCC* start = Screens()->GetUserScreens()->GetUsersCC();
        if (Mwin()->GetCurrentScreen() == SCREEN_USERS) {
            ASSERT_TRUE(Use(start, Control("Users", "Load")));
        }
        ASSERT_EQ(SCREEN_USER_LOAD, Mwin()->GetCurrentScreen());
        UserLoadCC* load = Screens()->GetUserScreens()->GetUserLoadCC();
        int row = -1;
        for (int n = 0; n < load->GetNumUsers(); n++) {
            if (strcmp(load->GetUserName(n), name) == 0) row = n;
        }
        ASSERT_GE(row, 0) << name;
        load->panel->PanelSetPos(row, 0, 0);
        ASSERT_TRUE(Use(load, Control("UserLoad", "Delete")));
        ASSERT_TRUE(Mwin()->PopupIsOn());
        Mwin()->PopupAnswer(MWIN_POPUP_OK);
    }
    void ContinueAsLastPlayer() {
        UsersCC* start = Screens()->GetUserScreens()->GetUsersCC();
        ASSERT_TRUE(Use(start, Control("Users", "Continue")));
        ASSERT_TRUE(game->GetUser()->IsLoaded());
    }
    // The player's per-game options file as another version would write it.
    static void SetGameOptionsVersion(const char* name, float version) {
        std::vector<EngUInt8> bytes(UserGameOptionsSize(gen_games_table.count));  // as this build writes it
        char file[USER_FILE_NAME_SIZE];
        ASSERT_TRUE(UserGetFileName(file, name, USER_FILE_GAME_OPTIONS));
        ASSERT_TRUE(EngEncryptionReadFromFileAndDecrypt(file, bytes.data(), (unsigned)bytes.size()));
        memcpy(bytes.data(), &version, sizeof(version));
        ASSERT_TRUE(EngEncryptionEncryptAndWriteToFile(file, bytes.data(), (unsigned)bytes.size()));
    }
};

TEST_F(PlayerReturnTest, OptionsOfAnotherVersionCostTheSavedGames) {
    const struct {
        float version;
        bool kept;
    } cases[] = {{USER_GAME_OPTIONS_VERSION, true}, {4.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string saved = PlayAndLeave();
        ChangePlayer();
        SetGameOptionsVersion("Ann", c.version);
        ContinueAsLastPlayer();
        EXPECT_EQ(c.kept, EngFileExists(saved.c_str()));
    }
}

// Deleting players on the players' load screen (Delete User, then Yes):
// only those players' saved games and files go.
TEST_F(PlayerReturnTest, DeletingAPlayerRemovesThatPlayersSavedGamesOnly) {
    const std::string ann = PlayAndLeave();
    ChangePlayer();
    ASSERT_TRUE(game->GetUser()->New("Bob", "France"));
    const std::string bob = PlayAndLeave();
    ChangePlayer();
    ASSERT_TRUE(game->GetUser()->New("Cy", "France"));
    const std::string cy = PlayAndLeave();
    ChangePlayer();
    DeleteOnTheLoadScreen("Ann");
    EXPECT_FALSE(EngFileExists(ann.c_str()));
    EXPECT_TRUE(EngFileExists(bob.c_str()));
    DeleteOnTheLoadScreen("Bob");
    EXPECT_FALSE(EngFileExists(bob.c_str()));
    EXPECT_TRUE(EngFileExists(cy.c_str()));
    char file[USER_FILE_NAME_SIZE];
    for (const char* gone : {"Ann", "Bob"}) {
        ASSERT_TRUE(UserGetFileName(file, gone, USER_FILE_PROFILE));
        EXPECT_FALSE(EngFileExists(file)) << gone;
    }
    ASSERT_TRUE(UserGetFileName(file, "Cy", USER_FILE_PROFILE));
    EXPECT_TRUE(EngFileExists(file));
}

// A name with letters beyond ASCII names its files in UTF-8, as the desktop
// shows them; files an older version named in the name's Latin-1 bytes are
// offered, load and are renamed, and the saved game goes on.
TEST_F(PlayerReturnTest, ANameBeyondAsciiNamesItsFilesInUtf8AndOlderLatin1FilesStillLoad) {
    const char kLatin1[] = "J\xf6rg", kUtf8[] = "J\xc3\xb6rg";
    ChangePlayer();
    ASSERT_TRUE(game->GetUser()->New(kLatin1, "France"));
    const std::filesystem::path saved = PlayAndLeave();
    EXPECT_EQ(std::string(kUtf8) + "_", saved.filename().string().substr(0, sizeof(kUtf8)));
    char file[USER_FILE_NAME_SIZE];
    ASSERT_TRUE(UserGetFileName(file, kLatin1, USER_FILE_PROFILE));
    const std::filesystem::path profile = file;
    EXPECT_EQ(std::string(kUtf8) + ".usr", profile.filename().string());
    ASSERT_TRUE(std::filesystem::exists(profile));

    // The files as an older version named them.
    ChangePlayer();
    for (const std::filesystem::path& folder : {profile.parent_path(), saved.parent_path()})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kUtf8, 0) != 0) continue;
            std::filesystem::rename(entry.path(), folder / (kLatin1 + name.substr(strlen(kUtf8))));
        }
    ASSERT_FALSE(std::filesystem::exists(profile));
    UsersCC* start = Screens()->GetUserScreens()->GetUsersCC();
    ASSERT_TRUE(Use(start, Control("Users", "Load")));
    UserLoadCC* load = Screens()->GetUserScreens()->GetUserLoadCC();
    int row = -1;
    for (int n = 0; n < load->GetNumUsers(); n++)
        if (strcmp(load->GetUserName(n), kLatin1) == 0) row = n;
    ASSERT_GE(row, 0) << "the older file is not offered";
    load->panel->PanelSetPos(row, 0, 0);
    ASSERT_TRUE(Use(load, Control("UserLoad", "Load")));
    ASSERT_TRUE(game->GetUser()->IsLoaded());
    EXPECT_STREQ(kLatin1, game->GetUser()->info.name);
    EXPECT_TRUE(std::filesystem::exists(profile)) << "the profile kept its older name";
    ASSERT_NO_FATAL_FAILURE(Choose("KLON"));
    EXPECT_TRUE(Gen()->IsSavedGameOk()) << "the saved game was lost";
    EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(PlayerReturnTest, APlayerWhoLeftOnTheOtherGamesPageComesBackToIt) {
    UseMain("OtherGames");
    ASSERT_EQ(SCREEN_GAME_ADS, Mwin()->GetCurrentScreen());
    // The program ends there, and the next run starts on the players' screen.
    game->Pre3dExit();
    game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    game->InitVars();
    ASSERT_EQ(1, game->Post3dInit());
    ASSERT_EQ(SCREEN_USERS, Mwin()->GetCurrentScreen());
    ContinueAsLastPlayer();
    EXPECT_EQ(SCREEN_GAME_ADS, Mwin()->GetCurrentScreen());
}

}  // namespace
