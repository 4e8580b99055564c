// A player saved by a build whose games table had 87 rows arrives in a game
// whose table has one more row in the middle of the list, and keeps all she
// had, before and after her files are written again.
//
// Petra's files (tests/fixtures/profile-of-87-rows) were written by the game
// of commit 5b2eda1, started as the program starts it: she arrived as a new
// player, every solitaire's options were given values of their own (the
// row's place r: autoplay r % 4, 1000 + r games, 2000 + r, score 3r, time
// 10r + 1), she won Golf with a click on its last card (statistics and score
// table), left Accordion, Spider and Yukon (deal 4321) unfinished for the
// main menu, and chose Waning Moon there.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Game/Game.h"
#include "Game/Score.h"
#include "Game/Stats.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"
#include "Rules/GenClass.h"

namespace {

using gametest::GameFixture;

const char kEarlierFolder[] = "/profile-of-87-rows";

// The program's rows with one more after Klondike2, a copy of Klondike
// under a code and a name no row has, as a row of that family is added.
std::vector<GenGame> RowsWithOneMore() {
    const GenGamesTable& shipped = gen_games_table;
    std::vector<GenGame> rows(shipped.rows, shipped.rows + shipped.count);
    GenGame added = *shipped.Find("KLON");
    snprintf(added.code, sizeof(added.code), "%s", "ADD1");
    snprintf(added.name, sizeof(added.name), "%s", "AddedInTheMiddle");
    rows.insert(rows.begin() + shipped.RowOf("KLO2") + 1, added);
    return rows;
}

struct Options {
    int autoplay, counted, world_min, score;
    unsigned time;
};

Options OptionsOf(const UserGameOptionsGame& g) {
    return {g.autoplay, g.games_counted, g.world_min_score, g.running_score, g.play_time};
}

bool operator==(const Options& a, const Options& b) {
    return a.autoplay == b.autoplay && a.counted == b.counted && a.world_min == b.world_min && a.score == b.score &&
           a.time == b.time;
}

class ProfileOfAnEarlierTable : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WorkInResources();
        rows = RowsWithOneMore();
        table = GenGamesTable{rows.data(), static_cast<int>(rows.size())};
    }
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }
    // Her files as the earlier build left them.
    static void PutEarlierFiles() {
        for (const char* sub : {"/Users", "/SavedGames", "/Scores"})
            std::filesystem::copy(vtest::FixturesDir() + kEarlierFolder + sub,
                                  std::string(PrefFolderGetMainFolder()) + sub,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
    // The program started on that table, and Petra loaded as the players'
    // screens load her.
    void Arrive(const GenGamesTable& games) {
        game.reset();
        game = std::make_unique<Game>(nullptr, "Game", 0, games, vtest::ProgramScreens());
        ASSERT_TRUE(vtest::StartAsTheProgram(game.get(), false));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Petra"));
    }
    // Her options of each solitaire, by code.
    std::vector<std::pair<std::string, Options>> OptionsByCode(const GenGamesTable& games) {
        std::vector<std::pair<std::string, Options>> out;
        for (int r = 0; r < games.count; r++)
            out.push_back({games.rows[r].code, OptionsOf(game->GetUser()->game_options.games[r])});
        return out;
    }
    const char* Chosen() { return game->GetGen()->GamesGetGameNameCode(game->GetGen()->GetCurrentGame()); }
    Options Of(const char* code) {
        EXPECT_TRUE(vtest::ChooseSolitaire(game.get(), code)) << code;
        const UserGameOptionsGame* g = game->GetUser()->GetGameOptionsForCurrentGame();
        return g ? OptionsOf(*g) : Options{-1, -1, -1, -1, 0};
    }
    // What she had: her options, her won Golf game and its score, her Yukon
    // game to continue.
    void ExpectNothingLost(const std::vector<std::pair<std::string, Options>>& earlier) {
        SCOPED_TRACE(::testing::Message() << "a table of " << game->GetGen()->full_games.count << " rows");
        EXPECT_STREQ("WAMO", Chosen());
        const GenGamesTable& games = game->GetGen()->full_games;
        for (const auto& e : earlier) {
            const int row = games.RowOf(e.first.c_str());
            ASSERT_GE(row, 0) << e.first;
            EXPECT_TRUE(e.second == OptionsOf(game->GetUser()->game_options.games[row])) << e.first;
        }
        EXPECT_TRUE((Options{1, 1085, 2085, 255, 851}) == Of("WAMO"));
        EXPECT_TRUE((Options{3, 1039, 2039, 117, 391}) == Of("KLON"));
        EXPECT_TRUE((Options{1, 0, 0, 0, 0}) == Of("ADD1")) << "the new row starts with its defaults";

        ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "GOLF"));
        int played = 0, won = 0;
        game->GetStats()->GetPrevDaysStatsForCurGame();
        game->GetStats()->GetGameStats(game->GetGen()->GetCurrentGame(), -1, &played, &won);
        EXPECT_EQ(1, played);
        EXPECT_EQ(1, won);
        const ScoresScore* best = game->GetScore()->GetUsersBestScoreForCurrentGame();
        ASSERT_NE(nullptr, best);
        EXPECT_EQ(2510, best->score);

        ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "YUKO"));
        MWinButton* resume = vtest::MainMenuControl(game.get(), "ContinueGame");
        ASSERT_NE(nullptr, resume);
        EXPECT_TRUE(resume->IsEnabled()) << "her Yukon game is there to continue";
        EXPECT_EQ(4321u, game->GetGen()->ReadGameNumberFromSavedGame());
        ASSERT_TRUE(vtest::ChooseSolitaire(game.get(), "WAMO"));
    }

    std::vector<GenGame> rows;
    GenGamesTable table = {};
    std::unique_ptr<Game> game;
};

TEST_F(ProfileOfAnEarlierTable, ATableWithOneMoreRowLosesNothing) {
    // Her options as a table of the rows she played on reads them.
    PutEarlierFiles();
    Arrive(gen_games_table);
    const auto earlier = OptionsByCode(gen_games_table);
    ASSERT_EQ("WAMO", std::string(Chosen()));

    PutEarlierFiles();
    Arrive(table);
    ExpectNothingLost(earlier);
    ASSERT_EQ(1, game->SaveAllForExiting(1, 1));
    char options[USER_FILE_NAME_SIZE];
    ASSERT_TRUE(UserGetFileName(options, "Petra", USER_FILE_GAME_OPTIONS));
    EXPECT_EQ(ENG_ENCRYPTION_COUNTER_SIZE + UserGameOptionsSize(table.count), vtest::ReadFile(options).size())
        << "a record for every row of this table";

    // Her files as this table wrote them, read again, and her game played on.
    Arrive(table);
    ExpectNothingLost(earlier);
    ASSERT_TRUE(vtest::ContinueFromMainMenu(game.get(), "YUKO"));
    EXPECT_EQ(4321u, game->GetGen()->gen_current.vars.deal_num);
}

}  // namespace
