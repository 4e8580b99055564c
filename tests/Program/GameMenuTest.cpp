// The in-game menu: the shortcut keys read from the engine's key table
// (Ctrl plays Command), leaving for the main menu, the screens opened from
// play, and a new deal.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Stats.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "PlayingFixture.h"
#include "Rules/GenClass.h"
#include "Screens/HelpCC.h"
#include "Game/ScreenIds.h"

namespace {

class GameMenuTest : public gametest::PlayingFixture {
protected:
    void SetUp() override {
        PlayingFixture::SetUp();
        memcpy(saved_keys, eng_key_down, sizeof(saved_keys));
        memset(eng_key_down, 0, sizeof(saved_keys));
        info = &User()->info;
        info->camera_preset = 5;
        info->sets.board = 4;
    }
    void TearDown() override {
        memcpy(eng_key_down, saved_keys, sizeof(saved_keys));
        PlayingFixture::TearDown();
    }
    // Presses the keys (fresh, state 2) with the modifiers in their states,
    // and runs one poll.
    void Press(const std::string& keys, unsigned char command, unsigned char shift) {
        eng_key_down[ENG_KEY_COMMAND] = command;
        eng_key_down[ENG_KEY_SHIFT] = shift;
        for (char k : keys) eng_key_down[(unsigned char)k] = 2;
        game->GetGameMenu()->HandleAccelerators();
    }
    // Frames pass until the toolkit has gone from over the table.
    void UntilTheToolkitIsOff() {
        for (int i = 0; i < 70 * 5 && game->GetMWin()->IsOn(); i++) {
            eng_main_current_time += 1.0 / 70;
            eng_main_frames_per_second = 1.0f / 70;
            game->Tick();
        }
        ASSERT_EQ(0, game->GetMWin()->IsOn());
    }
    // A screen's Done from play: back to the game.
    void DoneToTheGame() {
        HelpDoneCB(game.get());
        UntilTheToolkitIsOff();
    }

    UserInfo* info = nullptr;
    unsigned char saved_keys[256];
};

TEST_F(GameMenuTest, ShortcutsByKeyState) {
    struct Case {
        const char* keys;
        unsigned char command, shift;
        int board, camera;  // what the keys leave; -1 unchanged
    } cases[] = {
        {"1", 2, 0, 0, -1},   // Ctrl+1: board 0
        {"1", 0, 0, -1, 0},   // plain 1: camera preset 0
        {"9", 2, 0, 8, -1},   {"9", 0, 0, -1, 8},
        {"0", 0, 0, -1, 9},   // 0 is the tenth preset
        {"0", 2, 0, -1, -1},  // Ctrl+0 asks for a tenth board, which does not exist
        {"3", 1, 0, -1, 2},   // Ctrl held but already used: a plain key
        {"3", 2, 1, -1, 2},   // Ctrl with Shift held and used: plain keys
        {"3", 2, 2, -1, -1},  // Ctrl with a fresh Shift: only Ctrl+Shift+Z
        {"3", 0, 2, -1, -1},  // a fresh Shift alone: only Shift+D and Shift+B
    };
    for (const Case& c : cases) {
        info->camera_preset = 5;
        info->sets.board = 4;
        Press(c.keys, c.command, c.shift);
        EXPECT_EQ(c.board < 0 ? 4 : c.board, info->sets.board) << c.keys << " " << (int)c.command << (int)c.shift;
        EXPECT_EQ(c.camera < 0 ? 5 : c.camera, info->camera_preset) << c.keys << " " << (int)c.command << (int)c.shift;
        // A key acted on is cleared; one that was not stays pressed.
        const bool acted = c.board >= 0 || c.camera >= 0 || (c.keys[0] == '0' && c.command == 2);
        EXPECT_EQ(acted ? 0 : 2, eng_key_down[(unsigned char)c.keys[0]]) << c.keys;
        eng_key_down[(unsigned char)c.keys[0]] = 0;
    }
}

TEST_F(GameMenuTest, NothingWhileTheToolkitIsOn) {
    game->GetMWin()->Startup();
    Press("1", 0, 0);
    EXPECT_EQ(5, info->camera_preset);
    EXPECT_EQ(2, eng_key_down['1']);
}

TEST_F(GameMenuTest, CtrlNDealsAgainAndCountsTheClockFromZero) {
    GenClass* gen = game->GetGen();
    const EngUInt32 before = gen->gen_current.vars.deal_num;
    game->GetGameTime()->PauseGame(0);
    *game->GameTimeStoredTime() = 500;
    Press("N", 2, 0);
    EXPECT_EQ(0, eng_key_down['N']);
    EXPECT_NE(before, gen->gen_current.vars.deal_num);
    EXPECT_EQ(GAME_STATE_PLAYING, game->GetState());
    EXPECT_FALSE(game->GetGameTime()->IsGamePaused());
    EXPECT_EQ(0u, *game->GameTimeStoredTime());
}

TEST_F(GameMenuTest, ANewDealFilesTheAbandonedGameFirst) {
    GenClass* gen = game->GetGen();
    Stats* stats = game->GetStats();
    auto played = [&] {
        int p = -1, w = -1;
        stats->GetPrevDaysStatsForCurGame();
        stats->GetGameStats(gen->GetCurrentGame(), -1, &p, &w);
        return p;
    };
    // Seven moves are not enough to count the game given up.
    gen->gen_current.vars.moves_made = 7;
    Press("N", 2, 0);
    EXPECT_EQ(0, played());
    // Eight are: the game is filed before the new deal clears its moves.
    gen->gen_current.vars.moves_made = 8;
    Press("N", 2, 0);
    EXPECT_EQ(1, played());
    EXPECT_EQ(0, gen->gen_current.vars.moves_made);
}

TEST_F(GameMenuTest, EscapeLeavesForTheMainMenuAndPauseOpensItsScreen) {
    Press("P", 0, 0);
    EXPECT_TRUE(game->GetGameTime()->IsGamePaused());
    ASSERT_EQ(1, game->GetMWin()->IsOn());
    EXPECT_EQ(SCREEN_PAUSE, game->GetMWin()->GetCurrentScreen());
    ASSERT_NO_FATAL_FAILURE(DoneToTheGame());
    EXPECT_FALSE(game->GetGameTime()->IsGamePaused());

    eng_key_down[ENG_KEY_ESCAPE] = 2;
    game->GetGameMenu()->HandleAccelerators();
    EXPECT_EQ(0, eng_key_down[ENG_KEY_ESCAPE]);
    EXPECT_EQ(GAME_STATE_MENUS, game->GetState());
    EXPECT_EQ(1, game->GetMWin()->IsOn());
}

// The options and the scores open over the game; their screens stop the
// clock, and Done lets it run again.
TEST_F(GameMenuTest, TheOptionsAndTheScoresFromPlayStopTheClockUntilDone) {
    Press("O", 0, 0);
    EXPECT_EQ(SCREEN_OPTIONS, game->GetMWin()->GetCurrentScreen());
    EXPECT_TRUE(game->GetGameTime()->IsGamePaused());
    ASSERT_NO_FATAL_FAILURE(DoneToTheGame());
    EXPECT_FALSE(game->GetGameTime()->IsGamePaused());
    Press("S", 0, 0);
    EXPECT_EQ(SCREEN_SCORES, game->GetMWin()->GetCurrentScreen());
    EXPECT_TRUE(game->GetGameTime()->IsGamePaused());
}

TEST_F(GameMenuTest, CamerasAndBoardsOutOfRangeChangeNothing) {
    GameMenu* menu = game->GetGameMenu();
    menu->CameraCB(-1);
    menu->BoardsCB(-3);
    menu->BoardsCB(9);
    EXPECT_EQ(5, info->camera_preset);
    EXPECT_EQ(4, info->sets.board);
    menu->CameraCB(7);
    EXPECT_EQ(7, info->camera_preset);
}

}  // namespace
