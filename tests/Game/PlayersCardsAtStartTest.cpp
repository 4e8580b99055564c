// The player's cards and board at the program's start, from a player's
// folder as the game left it (Annika: a starburst back chosen, four colours
// allowed, her own board "My Board" chosen): the chosen back is the one on
// the table after a restart, even where an older run left the back chosen
// before in a generated deck; her board is the table's after a restart; and
// the start asks no solitaire's colours before one is set.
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
        game = std::make_unique<Game>(nullptr, "Game", 0);
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), true));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Annika"));
    }
    // The program ends and starts again.
    void Restart() {
        game->DestroyGraphics();
        game.reset();
        StartAndLoadAnnika();
    }
    std::string GeneratedBack() { return std::string(game->GetCards()->GenerateGetGeneratedCardsPath()) + "/ba.tga"; }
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
    EXPECT_EQ(chosen, vtest::ReadFile(back));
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

}  // namespace playerscards
