// The running score on built tables with its penalties, and the local best
// scores: filing, the full table, the limits, sort order, the file written
// and read back, damaged and foreign files, atomic rewrites and the removal
// of a deleted player's entries.
#include <cstring>
#include <string>
#include <vector>

#include "Cards/Card.h"
#include "Engine/EngFile.h"
#include "Engine/EngLanguages.h"
#include "Game/Score.h"
#include "PlayingFixture.h"

namespace {

using gametest::EncryptedBlock;
using gametest::PlayingFixture;

// Sets a dealt game to a known state by hand, then checks what Score makes of it. The
// running-score tests edit piles, times and counters directly and call CalcCurGameScore, while the
// table tests put a score in place with File and read the result back from disk with Scores or
// ReadCurrentGameScores. An entry takes its name, country and speed from the loaded player, so
// tests change User()->info between two File calls to file as somebody else. Header and Entry
// build encrypted blocks outside Score, which lets a test hand it files that Score itself would
// not write.
class ScoreTest : public PlayingFixture {
protected:
    Score* S() { return game->GetScore(); }
    // Files the game in play, played for that time, with that score as the
    // loaded player.
    void File(int score, char completed = 1, EngUInt32 tenths = 100) {
        PlayedFor(tenths);
        // The score is set directly and not calculated from the table, so a test can file a value
        // such as 1234 that the cards in play do not add up to.
        Options()->running_score = score;
        S()->AddGameScore(completed);
    }
    std::string TableFile() { return S()->GetFilename(1); }
    std::vector<int> Scores() {
        // Reads the file again first, so the result is what the disk holds, in table order, and
        // not what AddGameScore left in memory.
        S()->ReadCurrentGameScores();
        std::vector<int> out;
        for (int i = 0; i < S()->GetNumEntries(); i++) out.push_back(S()->GetEntries()[i].score);
        return out;
    }
    // Lays the cards of every tableau face up, from a king down, colours as given.
    void BuildTableaus(CardsSuit even, CardsSuit odd) {
        // Only the faces change: each pile keeps its number of cards, and card 0 becomes the king,
        // so seven cards run from rank 13 to 7. The tableaus get the same cards as one another,
        // which does no harm because the score looks at neighbours within a pile.
        for (int t = 0; t < Vars().num_tableaus; t++) {
            GenPile& pile = Gen()->gen_current.tableaus[t];
            for (int i = 0; i < pile.GetNumCards(); i++) {
                Card* c = pile.GetCard((short)i);
                c->face_up = 1;
                c->suit = i % 2 ? odd : even;
                c->rank = (CardsRank)(13 - i);
            }
        }
    }
    // The points of the cards the deal's autoplay put on the foundations.
    int FoundationPoints() {
        // The deal is random, so the number of cards already on the foundations differs from run
        // to run; tests add this base to what they expect instead of assuming 0.
        int cards = 0;
        for (int i = 0; i < Vars().num_foundations; i++) cards += Gen()->gen_current.foundations[i].GetNumCards();
        return 50 * cards;
    }
    // The pairs of tableaus built from a king: one fewer than the cards.
    int BuiltPairs() {
        int pairs = 0;
        for (int t = 0; t < Vars().num_tableaus; t++) {
            const int n = Gen()->gen_current.tableaus[t].GetNumCards();
            // An empty tableau must count 0 and not -1. Seven untouched Klondike tableaus of 1 to
            // 7 cards give 0 + 1 + ... + 6 = 21.
            pairs += n > 1 ? n - 1 : 0;
        }
        return pairs;
    }
    // A header block and entry blocks as a file holds them.
    static std::string Header(float version, const char* name) {
        // Zeroed first, so the bytes behind the name are the same each time. The version takes the
        // first four bytes and the name the 64 after them.
        EngUInt8 plain[SCORE_HEADER_SIZE] = {};
        memcpy(plain, &version, 4);
        snprintf((char*)plain + 4, 64, "%s", name);
        return EncryptedBlock(plain, SCORE_HEADER_SIZE);
    }
    static std::string Entry(int score, const char* name, int month = 3) {
        ScoresScore e = {};
        e.score = score;
        e.time = 50;
        e.completed = 1;
        e.date = {2024, 3, 1};
        e.player_id = 7;
        snprintf(e.name, sizeof(e.name), "%s", name);
        snprintf(e.country, sizeof(e.country), "FR");
        EngUInt8 plain[SCORE_ENTRY_SIZE];
        ScoreEntryToBytes(e, plain);
        // The month is written over the finished bytes, so a value no date can have, such as 13,
        // reaches the file whatever ScoreEntryToBytes does with dates. The default of 3 repeats
        // the month already there.
        plain[16] = (EngUInt8)month;
        return EncryptedBlock(plain, SCORE_ENTRY_SIZE);
    }
};

TEST_F(ScoreTest, KlondikeCountsRedOnBlackPairsOnly) {
    const int base = FoundationPoints();
    S()->CalcCurGameScore();
    EXPECT_EQ(std::to_string(base), S()->GetGameScoreStr());
    // Every tableau built down from a king: 21 pairs, less one for each card
    // the random deal's autoplay took away (its aces, and a two an ace
    // uncovered) from a tableau it did not empty.
    BuildTableaus(CARDS_SUIT_SPADES, CARDS_SUIT_HEARTS);
    const int pairs = BuiltPairs();
    // Guards the helper before its number is used. With two aces played, one of them the only card
    // of its tableau, the foundations hold 100 points and 20 pairs are left, which is at least 21
    // - 2 = 19.
    ASSERT_GE(pairs, 21 - FoundationPoints() / 50);
    S()->CalcCurGameScore();
    EXPECT_EQ(base + pairs * 25, Options()->running_score);
    EXPECT_EQ(std::to_string(base + pairs * 25), S()->GetGameScoreStr());
    // Spades and clubs are both black: the ranks still run down but the colours no longer
    // alternate, so the pair points must all go and only the foundation points stay.
    BuildTableaus(CARDS_SUIT_SPADES, CARDS_SUIT_CLUBS);
    S()->CalcCurGameScore();
    EXPECT_EQ(base, Options()->running_score);
    // A face-down card breaks its two pairs: the second of the longest tableau.
    BuildTableaus(CARDS_SUIT_SPADES, CARDS_SUIT_HEARTS);
    int longest = 0;
    // The search starts at 1 because tableau 0 is the first candidate.
    for (int t = 1; t < Vars().num_tableaus; t++)
        if (Gen()->gen_current.tableaus[t].GetNumCards() > Gen()->gen_current.tableaus[longest].GetNumCards())
            longest = t;
    // Card 1 has a neighbour on both sides only in a pile of three or more; with two cards,
    // turning it down would break one pair and not two.
    ASSERT_GE(Gen()->gen_current.tableaus[longest].GetNumCards(), 3);
    Gen()->gen_current.tableaus[longest].GetCard(1)->face_up = 0;
    S()->CalcCurGameScore();
    EXPECT_EQ(base + (pairs - 2) * 25, Options()->running_score);
}

// The grid solitaires add their own operation's points: Accordion and Spiral
// 5 a pile gone from the line, Memory and MonteCarlo 50 a card removed.
TEST_F(ScoreTest, GridSolitairesAddTheirOwnPoints) {
    struct Case {
        const char* code;
        void (*play)(::Gen&);
        int points;
    };
    // The plays edit the piles directly and make no moves, so no undo or put-back penalty mixes
    // in. Three piles fewer give 3 * 5 = 15, and four cards in the reserve 4 * 50 = 200.
    const Case cases[] = {
        {"ACCO", [](::Gen& g) { g.vars.num_tableaus -= 3; }, 15},
        {"SPIR", [](::Gen& g) { g.vars.num_tableaus -= 1; }, 5},
        {"MEMO", [](::Gen& g) { g.reserves[0].SetNumCards(4); }, 200},
        {"MOCA", [](::Gen& g) { g.reserves[0].SetNumCards(6); }, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SelectGame(c.code);
        Gen()->SetGame(Gen()->GetCurrentGame());
        Gen()->NewGame(1);
        game->GetAnim()->RunToEnd();
        S()->ResetForNewGame();
        // Dealing may have used up time, and each full second costs a point, so the clock is set
        // back before the score is compared with exact values.
        Options()->play_time = 0;
        // The score must be 0 before the play, so that what is counted afterwards comes from the
        // play alone.
        S()->CalcCurGameScore();
        EXPECT_EQ(0, Options()->running_score);
        c.play(Gen()->gen_current);
        S()->CalcCurGameScore();
        EXPECT_EQ(c.points, Options()->running_score);
        EXPECT_EQ(std::to_string(c.points), S()->GetGameScoreStr());
    }
}

TEST_F(ScoreTest, TimeUndosAndPutBacksCostPointsButNeverBelowZero) {
    BuildTableaus(CARDS_SUIT_DIAMONDS, CARDS_SUIT_CLUBS);
    // Diamonds and clubs alternate in colour just as spades and hearts do, so each built pair
    // counts. This is the score before penalties, from which each case takes its loss.
    const int full = FoundationPoints() + BuiltPairs() * 25;
    struct Case {
        EngUInt32 tenths;
        int cheats, undos, put_backs, lost;
    } cases[] = {
        {605, 0, 0, 0, 60},             // whole seconds only
        {0, 1, 0, 0, 100},              // a cheat undo
        {0, 0, 2, 3, 40 + 6},           // normal undos and put-backs
        {605, 1, 2, 3, 60 + 100 + 46},
        {0, 20, 0, 0, full},            // far below zero
    };
    // Each case sets all four inputs, so nothing carries over from the one before. In the fourth,
    // 605 tenths cost 60, one cheat undo 100, two normal undos 40 and three put-backs 6, together
    // 206. In the last, 20 cheat undos cost 2000, more than the table is worth, and the score
    // stops at 0.
    for (const Case& c : cases) {
        Options()->play_time = c.tenths;
        Vars().undo_cheats = c.cheats;
        Vars().undo_others = c.undos;
        Vars().put_backs = c.put_backs;
        S()->CalcCurGameScore();
        EXPECT_EQ(full - c.lost, Options()->running_score) << c.tenths << " " << c.cheats << " " << c.undos;
    }
    // Nothing changes once the game is over.
    Gen()->gen_current.game_over = 1;
    // The last case left the score at 0 through its cheat undos. Without them a new calculation
    // would give points again, so a score still at 0 shows that none was made.
    Vars().undo_cheats = 0;
    S()->CalcCurGameScore();
    EXPECT_EQ(0, Options()->running_score);
}

TEST_F(ScoreTest, KlondikeDescriptionNamesEachElement) {
    ASSERT_TRUE(EngLanguagesInit((vtest::ResourcesDir() + "/languages").c_str(), "English"));
    ASSERT_TRUE(EngLanguagesSetCurrentLanguage("English"));
    const std::string text = S()->GetSystemStrForCurrentGame();
    EXPECT_NE(std::string::npos, text.find("Every card moved to a foundation: +50\n\n"));
    EXPECT_NE(std::string::npos, text.find("Every pair of cards built down in alternating colours in a tableau: +25"));
    EXPECT_NE(std::string::npos, text.find("Every second of play: -1"));
    EXPECT_NE(std::string::npos, text.find("Every normal undo: -20"));
    EXPECT_EQ(std::string::npos, text.find("stock"));
    const std::string last = "Every card picked up and put back: -2\n";
    // Must be an ASSERT: with a shorter text the unsigned subtraction below would wrap round and
    // substr would throw.
    ASSERT_GT(text.size(), last.size());
    EXPECT_EQ(last, text.substr(text.size() - last.size()));
    EngLanguagesExit();
}

TEST_F(ScoreTest, FiledEntriesAreWrittenAndReadBackField) {
    Vars().player_chose_number = 1;
    User()->info.game_speed = 0;
    File(1234, 1, 4321);
    EXPECT_EQ(84u + 140u, EngFileGetFileSize(TableFile().c_str(), 0));
    EXPECT_EQ(0, S()->GetCurrentRow());

    // A second Score object starts without the entry just filed, so the fields checked below can
    // only have come from the file.
    Score fresh(game.get());
    fresh.ReadCurrentGameScores();
    ASSERT_EQ(1, fresh.GetNumEntries());
    const ScoresScore& e = fresh.GetEntries()[0];
    EXPECT_EQ(1234, e.score);
    EXPECT_EQ(4321, e.time);
    EXPECT_EQ(1, e.completed);
    EXPECT_EQ(1, e.chosen_number);
    EXPECT_EQ(1, e.score_set);
    EXPECT_EQ(2024u, e.date.year);
    EXPECT_EQ(3, e.date.month);
    EXPECT_EQ(2, e.date.day);
    // The entry keeps only the low 16 bits of the player's id.
    EXPECT_EQ(User()->info.id & 0xffff, e.player_id);
    EXPECT_STREQ("Ann", e.name);
    EXPECT_STREQ("FR", e.country);
    EXPECT_EQ(0, e.newest);  // not kept in the file
}

TEST_F(ScoreTest, WhatIsNotFiled) {
    // One point over the limit; 200000 itself is filed further down.
    File(200001);
    EXPECT_TRUE(log.Contains("AddGameScore: AS_IS"));
    File(500, 1, 0);
    EXPECT_TRUE(log.Contains("AddGameScore: AS_DS"));
    File(0);
    // A quit game counts from its second move.
    Options()->running_score = 300;
    // Time and score would both do for filing, so the single move is the only thing that holds
    // this quit game back.
    Options()->play_time = 100;
    Vars().moves_made = 1;
    S()->GameQuit();
    Vars().tutorial_game = 1;
    File(400);
    Vars().tutorial_game = 0;
    // One check covers the five attempts above, as any entry filed would have created the file.
    EXPECT_FALSE(EngFileExists(TableFile().c_str()));

    // Set again because File(400) overwrote it. The same quit game now has two moves and is filed,
    // marked as not completed.
    Options()->running_score = 300;
    Vars().moves_made = 2;
    S()->GameQuit();
    File(200000);
    EXPECT_EQ((std::vector<int>{200000, 300}), Scores());
    EXPECT_EQ(0, S()->GetEntries()[1].completed);
}

TEST_F(ScoreTest, AFullTableDropsLowerScoresAndReplacesItsLastRow) {
    // Fills the 100 rows with the scores 500 to 599, each played for 100 tenths.
    for (int i = 0; i < 100; i++) File(500 + i);
    ASSERT_EQ(100u, Scores().size());
    File(499);
    EXPECT_EQ(-1, S()->GetCurrentRow());
    EXPECT_EQ(500, Scores().back());
    // Ties with the last row on score but took 40 tenths against 100, so it ranks higher and takes
    // row 99. Row 98 must still hold 501, which shows that no other row was lost.
    File(500, 1, 40);  // quicker than the other 500
    EXPECT_EQ(99, S()->GetCurrentRow());
    const std::vector<int> scores = Scores();
    EXPECT_EQ(100u, scores.size());
    EXPECT_EQ(599, scores.front());
    EXPECT_EQ(40, S()->GetEntries()[99].time);
    EXPECT_EQ(501, scores[98]);
}

TEST_F(ScoreTest, EqualScoresSortByTimeThenNameDescending) {
    snprintf(User()->info.name, sizeof(User()->info.name), "Abe");
    File(700, 1, 80);
    File(700, 1, 60);
    snprintf(User()->info.name, sizeof(User()->info.name), "Bea");
    File(700, 1, 80);
    // Filed last and played longest, yet it must come first: time and name decide only between
    // equal scores. Of the three 700s the quickest leads, and at 80 tenths each Bea comes before
    // Abe.
    File(900, 1, 900);
    S()->ReadCurrentGameScores();
    const ScoresScore* e = S()->GetEntries();
    ASSERT_EQ(4, S()->GetNumEntries());
    EXPECT_EQ(900, e[0].score);
    EXPECT_STREQ("Abe", e[1].name);
    EXPECT_EQ(60, e[1].time);
    EXPECT_STREQ("Bea", e[2].name);
    EXPECT_STREQ("Abe", e[3].name);
}

TEST_F(ScoreTest, PlayersBestScoresAndAnUnknownCountryStoredAsUS) {
    File(300);
    File(800);
    ScoresScore* best = S()->GetUsersBestScoreForCurrentGame();
    ASSERT_NE(nullptr, best);
    EXPECT_EQ(800, best->score);
    // The game just filed is left out of the comparison with the earlier best.
    best = S()->GetUsersBestScoreForCurrentGameNotLastScore(SCORES_RANGE_ALL);
    ASSERT_NE(nullptr, best);
    EXPECT_EQ(300, best->score);

    snprintf(User()->info.country, sizeof(User()->info.country), "Atlantis");
    File(100);
    S()->ReadCurrentGameScores();
    EXPECT_STREQ("US", S()->GetEntries()[2].country);
    best = S()->GetUsersBestScoreForCurrentGame();
    ASSERT_NE(nullptr, best);
    // The player's own entries are found by country as well as name: the 800 and 300 filed by Ann
    // of FR no longer count once her country is stored as US.
    EXPECT_EQ(100, best->score);
}

TEST_F(ScoreTest, BestScoresWithinARangeKeepToThePlayersGameSpeed) {
    User()->info.game_speed = 1;
    gametest::FixedToday() = {2023, 6, 1};
    File(800);
    gametest::FixedToday() = {2024, 3, 2};
    File(500);
    User()->info.game_speed = 0;
    File(600);
    User()->info.game_speed = 1;
    // The 800 dates from June 2023, only nine months before the fixed day, and is still left out,
    // so the range is not the last twelve months. The 600 drops out for its other speed, which
    // leaves one entry in the subset.
    const ScoresScore* best = S()->GetUsersBestScoreForCurrentGameAndRange(SCORES_RANGE_YEAR);
    ASSERT_NE(nullptr, best);
    EXPECT_EQ(500, best->score);
    EXPECT_EQ(1, S()->GetNumSubset());
    best = S()->GetUsersBestScoreForCurrentGameAndRange(SCORES_RANGE_ALL);
    ASSERT_NE(nullptr, best);
    EXPECT_EQ(800, best->score);
    User()->info.game_speed = 0;
    best = S()->GetUsersBestScoreForCurrentGameAndRange(SCORES_RANGE_ALL);
    ASSERT_NE(nullptr, best);
    EXPECT_EQ(600, best->score);
}

TEST_F(ScoreTest, DamagedOrForeignFilesAreDeletedAndAHeaderAloneIsKept) {
    const std::string klondike = Gen()->GamesGetGameFilename(Gen()->GetCurrentGame());
    struct Case {
        const char* what;
        std::string bytes;
        bool kept;
        int entries_in_memory;
    } cases[] = {
        {"header only", Header(6.02f, klondike.c_str()), true, 0},
        {"two entries", Header(6.02f, klondike.c_str()) + Entry(5, "Ann") + Entry(9, "Bob"), true, 2},
        {"partial block", Header(6.02f, klondike.c_str()) + Entry(5, "Ann") + std::string(30, 'x'), false, 1},
        {"other version", Header(6.1f, klondike.c_str()) + Entry(5, "Ann"), false, 0},
        {"other solitaire", Header(6.02f, "FreeCell") + Entry(5, "Ann"), false, 0},
        {"month 13", Header(6.02f, klondike.c_str()) + Entry(5, "Ann") + Entry(6, "Bob", 13), false, 1},
        {"no name", Header(6.02f, klondike.c_str()) + Entry(5, ""), false, 0},
        {"short", "abc", false, 0},
    };
    // Each case writes the whole file anew, since the one before may have had its file deleted.
    // Entries read before the damage is met stay in memory: with month 13 the good first entry
    // still counts 1 although the file goes. A wrong version or solitaire is caught at the header,
    // before any entry is read.
    for (const Case& c : cases) {
        const std::string file = TableFile();
        ASSERT_TRUE(vtest::WriteFile(file, c.bytes));
        S()->ReadCurrentGameScores();
        EXPECT_EQ(c.kept, (bool)EngFileExists(file.c_str())) << c.what;
        EXPECT_EQ(c.entries_in_memory, S()->GetNumEntries()) << c.what;
    }
}

TEST_F(ScoreTest, AFailedRewriteKeepsTheOldTable) {
    File(600);
    const std::string file = TableFile();
    const std::string before = vtest::ReadFile(file);
    // The temporary file cannot be made.
    ASSERT_TRUE(EngFileCreateDirectory((file + ".tmp").c_str()));
    // A directory now has the temporary file's name, so the new table cannot be written. The old
    // file must keep its exact bytes, and reading it back gives 600 without the 700.
    File(700);
    EXPECT_EQ(before, vtest::ReadFile(file));
    EXPECT_EQ((std::vector<int>{600}), Scores());
}

TEST_F(ScoreTest, DeletingAPlayerRemovesTheirEntriesByTheirOwnCountry) {
    File(100);  // Ann of France
    ASSERT_TRUE(vtest::BackToMainMenu(game.get()));
    ASSERT_TRUE(vtest::UseMainMenuControl(game.get(), "PlayerChange"));
    ASSERT_TRUE(vtest::ArriveAsNewPlayer(game.get(), "Bob", "Germany"));
    Deal();
    File(200);  // Bob of Germany
    // Only the name of the loaded player changes, so this entry belongs to an Ann with Bob's
    // country. The name is put back before the deletion, so that the Ann deleted is not the player
    // in play.
    snprintf(User()->info.name, sizeof(User()->info.name), "Ann");
    File(300);  // an Ann of Germany
    snprintf(User()->info.name, sizeof(User()->info.name), "Bob");

    User()->Delete("Ann");
    EXPECT_STREQ("Bob", User()->info.name);
    S()->ReadCurrentGameScores();
    // Only the French Ann's 100 is gone; the 300 of the German Ann shares her name but not her
    // country and stays on top.
    ASSERT_EQ(2, S()->GetNumEntries());
    EXPECT_STREQ("Ann", S()->GetEntries()[0].name);
    EXPECT_STREQ("DE", S()->GetEntries()[0].country);
    EXPECT_STREQ("Bob", S()->GetEntries()[1].name);
}

}  // namespace
