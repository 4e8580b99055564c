// Saves that cannot be written: a settings folder that refuses writes (read
// only, or a full disk) leaves every file as it was, and the player is told
// once, in the game's popup, what could not be saved and to which file; at
// the program's end, after the window has gone, in the system's alert. And
// damaged files, set aside and told in the same way.
//
// This binary's own fopen and fsync stand in front of the C library's: while
// a folder is refused, opening a file under it for writing fails as in a
// read-only folder, or its data cannot reach the disk as on a full one.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/Sets.h"
#include "Game/Stats.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Screens/ModulesScreens.h"
#include "Game/ScreenIds.h"
#include "Screens/OptionsCC.h"
#include "Screens/SetsEditCC.h"
#include "Screens/SolScreens.h"

namespace {

enum class Refusal { NONE, OPEN, SYNC };

std::mutex g_mutex;
std::string g_folder;
Refusal g_refusal = Refusal::NONE;

bool Refused(const std::string& path, Refusal how) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_refusal == how && !g_folder.empty() && path.compare(0, g_folder.size(), g_folder) == 0;
}

std::string PathOf(int fd) {
    char link[64], target[4096];
    snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof(target) - 1);
    return n > 0 ? std::string(target, (size_t)n) : "";
}

}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
    static auto real = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"));
    if (path && mode && strpbrk(mode, "wa+") && Refused(path, Refusal::OPEN)) {
        errno = EACCES;
        return nullptr;
    }
    return real(path, mode);
}

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (Refused(PathOf(fd), Refusal::SYNC)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd);
}

namespace {

using gametest::Alerts;
using gametest::GameFixture;

const float kFrame = 1.0f / 70.0f;

// Every file under a folder with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = vtest::ReadFile(entry.path().string());
    return files;
}

class SaveProblemsTest : public gametest::GameWindowFixture, public ::testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        // The window first: the fixture's alerts are recorded, not silenced.
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        GameFixture::SetUp();
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        char real[4096];
        ASSERT_NE(nullptr, realpath(PrefFolderGetMainFolder(), real));
        folder = real;
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Ann", "France"));
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
        game->GetAnim()->RunToEnd();
    }
    void TearDown() override {
        Refuse(Refusal::NONE);
        GameWindowFixture::TearDown();
    }
    // Writes under the settings folder (or that sub-folder of it) refused.
    void Refuse(Refusal how, const std::string& under = "") {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_folder = folder + "/" + under;
        g_refusal = how;
    }
    void Tick() {
        eng_main_frames_per_second = kFrame;
        eng_main_current_time += kFrame;
        game->Tick();
    }
    MWin* Mwin() { return game->GetMWin(); }
    // The popup's title and text after a frame of the game; empty when no
    // popup shows. The popup is answered.
    std::string TakePopup() {
        Tick();
        if (!Mwin()->PopupIsOn()) return "";
        MWinWindow* popup = Mwin()->PopupGetWindow();
        MWinButton* msg = popup ? popup->GetButtonFromID("MSG", 0) : nullptr;
        const std::string shown = std::string(popup ? popup->GetTitle() : "") + "|" +
                                  (msg && msg->GetTextP() ? msg->GetTextP() : "");
        Mwin()->PopupAnswer(MWIN_POPUP_OK);
        return shown;
    }
    // The game in play left for the menu, with moves made since it was dealt
    // or continued.
    bool PlayAndGoBackToTheMenu(int moves) {
        if (game->GetState() != GAME_STATE_PLAYING && !vtest::ContinueFromMainMenu(game.get())) return false;
        game->GetGen()->gen_current.vars.moves_made = moves;
        return vtest::BackToMainMenu(game.get());
    }
    std::string SavedGame() { return game->GetGen()->GetSavedGamePath(); }
    std::string InFolder(const std::string& name) { return folder + "/" + name; }

    std::string folder;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char kTitle[] = "Could Not Save|";
const char kGameInPlay[] = "The game in play could not be saved to ";
const char kProfile[] = "Your player profile could not be saved to ";
const char kSettings[] = "The start-up settings could not be saved to ";
const char kAdvice[] = "What was saved there before is kept as it was.";

TEST_P(SaveProblemsTest, TheMenuTellsOnceThatTheGameInPlayWasNotSavedUntilASaveGoesThrough) {
    ASSERT_TRUE(PlayAndGoBackToTheMenu(3));
    EXPECT_EQ("", TakePopup());
    const std::string saved = SavedGame();
    ASSERT_TRUE(EngFileExists(saved.c_str()));
    const auto before = FilesUnder(folder);

    Refuse(GetParam());
    ASSERT_TRUE(PlayAndGoBackToTheMenu(9));
    const std::string told = TakePopup();
    EXPECT_EQ(0u, told.find(kTitle)) << told;
    EXPECT_TRUE(Has(told, kGameInPlay + saved + "\n")) << told;
    EXPECT_TRUE(Has(told, kAdvice)) << told;
    EXPECT_EQ(before, FilesUnder(folder));
    // The same failure again is not told again.
    ASSERT_TRUE(PlayAndGoBackToTheMenu(10));
    EXPECT_EQ("", TakePopup());
    EXPECT_EQ(before, FilesUnder(folder));

    // Once a save goes through, the next failure is told again.
    Refuse(Refusal::NONE);
    ASSERT_TRUE(PlayAndGoBackToTheMenu(11));
    EXPECT_EQ("", TakePopup());
    EXPECT_NE(before.at(saved), vtest::ReadFile(saved));
    Refuse(GetParam());
    ASSERT_TRUE(PlayAndGoBackToTheMenu(12));
    EXPECT_TRUE(Has(TakePopup(), kGameInPlay + saved));
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyOrFull, SaveProblemsTest, ::testing::Values(Refusal::OPEN, Refusal::SYNC),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param == Refusal::OPEN ? "ReadOnlyFolder" : "FullDisk");
                         });

using SaveProblemsFlowTest = SaveProblemsTest;

// The player's button on the main menu saves the player and the start-up
// settings: with the device up, the settings' failure is the game's popup's
// too, not an alert.
TEST_F(SaveProblemsFlowTest, ChangingPlayerTellsTheProfileAndTheStartUpSettingsInTheGamesPopup) {
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    const auto before = FilesUnder(folder);
    Refuse(Refusal::OPEN);
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "PlayerChange"));
    const std::string told = TakePopup();
    EXPECT_EQ(0u, told.find(kTitle)) << told;
    EXPECT_TRUE(Has(told, kProfile + InFolder("Users/Ann.usr"))) << told;
    EXPECT_TRUE(Has(told, kSettings + InFolder("Resolution.dat"))) << told;
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(before, FilesUnder(folder));
}

// A choice on the Options screen that cannot be written as the screen closes
// is told at once, in the game's popup; the next screen that cannot write
// the player's choices is not told again.
TEST_F(SaveProblemsFlowTest, AChoiceThatCannotBeSavedAsTheOptionsScreenClosesIsToldOnce) {
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    EXPECT_EQ("", TakePopup());
    const auto before = FilesUnder(folder);
    Refuse(Refusal::OPEN, "Users/");
    OptionsCC* options = SolScreensOf(game.get())->GetControllerAs<OptionsCC>(SCREEN_OPTIONS);
    auto close_with_undo_level = [&](int level) {
        ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "Options"));
        MWinButton* undo = Mwin()->GetButtonFromIDs("Options", "MainWin", "Undo", 0);
        MWinButton* back = Mwin()->GetButtonFromIDs("Options", "MainWin", "Back", 0);
        ASSERT_TRUE(options && undo && back);
        undo->ChoiceSetSel(level, 1);
        MWinButtonCallbackInfo info = {};
        info.button = back;
        ASSERT_EQ(1, options->ButtonsCallback(back, &info));
        ASSERT_EQ(SCREEN_MAIN, Mwin()->GetCurrentScreen());
    };
    close_with_undo_level(0);
    const std::string told = TakePopup();
    EXPECT_EQ(0u, told.find(kTitle)) << told;
    EXPECT_TRUE(Has(told, kProfile + InFolder("Users/Ann.usr"))) << told;
    EXPECT_EQ(before, FilesUnder(folder));
    close_with_undo_level(1);
    EXPECT_EQ("", TakePopup());
    EXPECT_EQ(before, FilesUnder(folder));
}

// A won game files its statistics and its score; the game-over screen tells
// that neither could be saved.
TEST_F(SaveProblemsFlowTest, AWinThatCannotBeFiledTellsTheStatisticsAndTheScores) {
    game->GetGen()->gen_current.vars.moves_made = 30;
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    options->play_time = 900;
    game->GetGameTime()->GameBeingContinued();
    eng_main_current_time += 0.05;
    options->running_score = 1234;
    const std::string scores = game->GetScore()->GetFilename(0);
    const auto before = FilesUnder(folder);
    Refuse(Refusal::OPEN);
    game->GetGen()->GameOver();
    std::string told;
    for (int i = 0; i < 2000 && told.empty(); i++) told = TakePopup();
    EXPECT_TRUE(Has(told, "Your statistics could not be saved to " + InFolder("Users/Ann.sta"))) << told;
    EXPECT_TRUE(Has(told, "The scores could not be saved to " + scores)) << told;
    EXPECT_EQ(before, FilesUnder(folder));
}

// A board changed in the board editor over the table that cannot be written
// when the editor is left with its Back is told as soon as the screens show.
TEST_F(SaveProblemsFlowTest, ABoardEditedAndLeftWithBackThatCannotBeSavedIsTold) {
    Sets* sets = game->GetSets();
    ASSERT_TRUE(sets->CreateNewSet("Mine"));
    sets->GetSets();
    game->GetUser()->info.sets.board = sets->GetSetNumFromName("Mine");
    ASSERT_TRUE(sets->LoadCurSet());
    game->GetGameMenu()->EditSetCB();
    SetsEditCC* editor = SolScreensOf(game.get())->GetModulesScreens()->GetSetsEditCC();
    ASSERT_TRUE(editor && editor->done);
    const auto before = FilesUnder(folder);
    sets->GetCurrentSet()->table_col1[0] = 0.25f;

    Refuse(Refusal::OPEN);
    MWinButtonCallbackInfo info = {};
    info.button = editor->done;
    ASSERT_EQ(1, editor->ButtonsCallback(editor->done, &info));
    std::string told = TakePopup();
    if (told.empty() && game->GetState() == GAME_STATE_PLAYING && !Mwin()->IsOn()) {
        ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
        told = TakePopup();
    }
    EXPECT_EQ(0u, told.find(kTitle)) << told;
    EXPECT_TRUE(Has(told, "The board could not be saved to " + InFolder("Boards/Mine.brd"))) << told;
    EXPECT_EQ(before, FilesUnder(folder));
}

// The program's end saves everything while the device is still there, and
// tells what it could not save once the window has gone; what was told
// during the game is not told again.
TEST_F(SaveProblemsFlowTest, LeavingTheProgramTellsWhatWasNotSavedAfterTheWindowHasGone) {
    Refuse(Refusal::OPEN, "SavedGames/");
    ASSERT_TRUE(PlayAndGoBackToTheMenu(3));
    EXPECT_TRUE(Has(TakePopup(), kGameInPlay));
    ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
    game->GetGen()->gen_current.vars.moves_made = 4;
    Refuse(Refusal::OPEN);
    Alerts().clear();

    game->Pre3dExit();
    EXPECT_TRUE(Alerts().empty());
    game->DestroyGraphics();
    game->Post3dExit();
    ASSERT_EQ(1u, Alerts().size());
    const std::string told = Alerts()[0].message;
    EXPECT_EQ("Could Not Save", Alerts()[0].title);
    EXPECT_TRUE(Has(told, kProfile + InFolder("Users/Ann.usr"))) << told;
    EXPECT_TRUE(Has(told, kSettings + InFolder("Resolution.dat"))) << told;
    EXPECT_FALSE(Has(told, kGameInPlay)) << told;
    game.reset();  // as the program deletes it after its end
}

// The ways a file goes bad: one bad byte where the file's version lies, or
// a write cut short; and the reason the player is told.
struct Damage {
    const char* what;
    bool cut;
    const char* told;
};

const Damage kDamages[] = {
    {"one bad byte in the version", false, "damaged"},
    {"cut short", true, "cut short"},
};

std::string Spoil(const std::string& good, const Damage& d, size_t version_at) {
    if (d.cut) return good.substr(0, 12);
    std::string bad = good;
    bad[version_at + 1] = (char)(bad[version_at + 1] ^ 0x5a);
    return bad;
}

// Damaged files of the player's found as the program goes: each is set
// aside beside itself as NAME.damaged (the last one kept), the program goes
// on without it, and the game's popup tells once which file was set aside
// and why.
class DamagedFilesTest : public SaveProblemsTest {
protected:
    // The program ends and starts again, and Ann comes back.
    void Restart() {
        ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
        game->Pre3dExit();
        game->DestroyGraphics();
        game->Post3dExit();
        game.reset();
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
    }
    // A game of the current solitaire filed in the statistics.
    void FileAGame() {
        GenVars& vars = game->GetGen()->gen_current.vars;
        vars.stats_state = STATS_STATE_NOT_FILED;
        vars.moves_made = 10;
        game->GetStats()->AddCurrentGame(1, 0, 0);
    }
    std::string StatsFile() {
        char path[STATS_PATH_SIZE];
        return game->GetStats()->GetFilename(path, 1, 0) ? path : "";
    }
};

// The popup that tells of a file set aside, and why.
void ExpectTold(const std::string& told, const std::string& file, const char* why) {
    EXPECT_EQ(0u, told.find("Damaged File Set Aside|")) << told;
    EXPECT_TRUE(Has(told, file + " could not be used: it is " + why + ". It has been set aside as " + file +
                              ".damaged"))
        << told;
}

TEST_F(DamagedFilesTest, ABadStatisticsFileIsSetAsideAtTheStartAndANewOneBegun) {
    const std::string stats = StatsFile();
    for (const Damage& d : kDamages) {
        FileAGame();
        // The version follows the counter block of the encryption.
        const std::string bad = Spoil(vtest::ReadFile(stats), d, 16);
        ASSERT_TRUE(vtest::WriteFile(stats, bad));
        Restart();
        EXPECT_FALSE(EngFileExists(stats.c_str())) << d.what;
        // The last one set aside is kept.
        EXPECT_EQ(bad, vtest::ReadFile(stats + ".damaged")) << d.what;
        ExpectTold(TakePopup(), stats, d.told);
        EXPECT_EQ("", TakePopup()) << d.what;
        ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get()));
        game->GetAnim()->RunToEnd();
        FileAGame();
        EXPECT_TRUE(game->GetStats()->CheckFileOk()) << d.what;
    }
}

TEST_F(DamagedFilesTest, ABadSavedGameIsSetAsideAndItsPreviewKept) {
    GenClass* gen = game->GetGen();
    for (const Damage& d : kDamages) {
        if (game->GetState() != GAME_STATE_PLAYING) { ASSERT_TRUE(vtest::NewGameFromMainMenu(game.get())); }
        gen->gen_current.vars.moves_made = 5;
        ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
        ASSERT_TRUE(gen->GetCurrentSavedGameFilename(0, 0));
        const std::string saved = gen->GetSavedGamePath();
        ASSERT_TRUE(gen->GetCurrentSavedGameFilename(1, 0));
        const std::string preview = gen->GetSavedGamePath();
        const std::string kept = vtest::ReadFile(preview);
        ASSERT_FALSE(kept.empty());
        const std::string bad = Spoil(vtest::ReadFile(saved), d, 0);
        ASSERT_TRUE(vtest::WriteFile(saved, bad));

        // Continue is not offered: the game goes on as a new deal would.
        EXPECT_FALSE(vtest::ContinueFromMainMenu(game.get())) << d.what;
        EXPECT_FALSE(EngFileExists(saved.c_str())) << d.what;
        EXPECT_EQ(bad, vtest::ReadFile(saved + ".damaged")) << d.what;
        EXPECT_EQ(kept, vtest::ReadFile(preview)) << d.what;
        ExpectTold(TakePopup(), saved, d.told);
        EXPECT_EQ("", TakePopup()) << d.what;
    }
}

}  // namespace
