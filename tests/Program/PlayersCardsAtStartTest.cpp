// The player's cards and board at the program's start, from a player's
// folder as the game left it (Annika: a starburst back chosen, four colours
// allowed, her own board "My Board" chosen): the chosen back is the one on
// the table after a restart, even where an older run left the back chosen
// before in a generated deck; her board is the table's after a restart, and
// stays her choice through a run that finds its file missing; and the start
// asks no solitaire's colours before one is set.
#include <filesystem>
#include <memory>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "ProgramStart.h"
#include "TestSupport.h"

namespace playerscards {

const char kFolder[] = "/card-back-after-restart";

class PlayersCardsAtStartTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gametest::GameFixture::SetUp();
        for (const char* sub : {"/Users", "/Boards"})
            std::filesystem::copy(vtest::FixturesDir() + kFolder + sub, std::string(PrefFolderGetMainFolder()) + sub,
                                  std::filesystem::copy_options::recursive);
        resolution.table_quality = 0;
        resolution.card_quality = 0;
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        StartAndLoadAnnika();
    }
    void StartAndLoadAnnika() {
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Annika"));
    }
    // The program ends and starts again.
    void Restart() {
        game->Pre3dExit();
        game->DestroyGraphics();
        game.reset();
        StartAndLoadAnnika();
    }
    std::string GeneratedBack() { return std::string(game->GetCards()->GenerateGetGeneratedCardsPath()) + "/ba.tga"; }
    // The back on the table is the chosen one; when not, both pictures are
    // kept in the build's screenshots folder and named in the failure.
    void ExpectChosenBack(const std::string& chosen, const std::string& shown) {
        if (chosen == shown) return;
        const std::string dir = VELLAMY_SCREENSHOTS_DIR;
        std::filesystem::create_directories(dir);
        const std::string chosen_file = dir + "/card-back-chosen.tga", shown_file = dir + "/card-back-shown.tga";
        vtest::WriteFile(chosen_file, chosen);
        vtest::WriteFile(shown_file, shown);
        ADD_FAILURE() << "the back on the table (" << shown_file << ") is not the chosen one (" << chosen_file << ")";
    }
};

TEST_F(PlayersCardsAtStartTest, AStartWithFourColoursAllowedAsksNoColoursBeforeASolitaireIsSet) {
    ASSERT_EQ(1, game->GetUser()->info.deck.four_colour_lock);
    EXPECT_FALSE(log.Contains("Invalid game num"));
}

TEST_F(PlayersCardsAtStartTest, TheChosenBackIsOnTheTableAfterARestartOverABackLeftFromBefore) {
    const std::string back = GeneratedBack();
    const std::string chosen = vtest::ReadFile(back);
    ASSERT_FALSE(chosen.empty());
    // An older run made the chosen back in the other colour mode only: this
    // mode's deck kept the back chosen before.
    const std::string before = vtest::ReadFile(vtest::FixturesDir() + kFolder + "/back-chosen-before.tga");
    ASSERT_TRUE(vtest::WriteFile(back, before));

    Restart();
    ExpectChosenBack(chosen, vtest::ReadFile(back));
}

// Her board is one of her own, listed after the built-in ones: the restart
// lists it again and builds the table from its file.
TEST_F(PlayersCardsAtStartTest, TheChosenOwnBoardIsOnTheTableAfterARestart) {
    Restart();
    Sets* sets = game->GetSets();
    const int board = game->GetUser()->info.sets.board;
    ASSERT_GE(board, SETS_NUM_BUILT_IN);
    EXPECT_STREQ("My Board", sets->GetSetName(board));
    EXPECT_EQ(1, sets->GetCurrentSet()->table_type);
    EXPECT_STREQ("Wood & Velvet 2", sets->GetCurrentSet()->table_std_tex);
}

// A run that finds her board's file missing (a folder put back later) shows
// a built-in board meanwhile and says so in the log; her choice is saved as
// it was, so the board is hers again once its file is back.
TEST_F(PlayersCardsAtStartTest, AMissingOwnBoardFileKeepsTheChoiceForWhenItIsBack) {
    const int chosen = game->GetUser()->info.sets.board;
    ASSERT_GE(chosen, SETS_NUM_BUILT_IN);
    const std::string file = std::string(PrefFolderGetMainFolder()) + "/Boards/My Board.brd";
    const std::string board_file = vtest::ReadFile(file);
    ASSERT_FALSE(board_file.empty());
    ASSERT_TRUE(std::filesystem::remove(file));

    Restart();
    Sets* sets = game->GetSets();
    EXPECT_EQ(chosen, game->GetUser()->info.sets.board);
    const Set& stand_in = sets_default_sets[SETS_NUM_BUILT_IN - 1];
    EXPECT_STREQ(stand_in.table_std_tex, sets->GetCurrentSet()->table_std_tex);
    EXPECT_EQ(stand_in.table_type, sets->GetCurrentSet()->table_type);
    EXPECT_TRUE(log.Contains("is not listed"));

    ASSERT_TRUE(vtest::WriteFile(file, board_file));
    Restart();
    EXPECT_EQ(chosen, game->GetUser()->info.sets.board);
    EXPECT_STREQ("My Board", game->GetSets()->GetSetName(game->GetUser()->info.sets.board));
    EXPECT_STREQ("Wood & Velvet 2", game->GetSets()->GetCurrentSet()->table_std_tex);
}

}  // namespace playerscards
