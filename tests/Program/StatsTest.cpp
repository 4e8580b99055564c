// The player's statistics: when a game is filed, the file's layout, the
// days of a solitaire's history, the resets, and damaged files.
#include <limits>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngFile.h"
#include "Game/Score.h"
#include "Game/Stats.h"
#include "PlayingFixture.h"

namespace {

using gametest::EncryptedBlock;
using gametest::FixedToday;
using gametest::PlayingFixture;

// Games are filed through AddCurrentGame and the result is read back two ways: as raw decrypted
// records, and as the per-day counts the game computes from them. Damaged or unusual files go the
// other way: File builds their bytes by hand, and the statistics code is asked to read them. What
// gets filed depends on shared state set beforehand: the fixed date, the selected solitaire, the
// moves made, the play time and stats_state. The tests call GetPrevDaysStatsForCurGame before they
// look at GetDays or GetDayCount, and again after filing another game.
class StatsTest : public PlayingFixture {
protected:
    Stats* St() { return game->GetStats(); }
    std::string StatsFile(char main_file = 1) {
        char path[STATS_PATH_SIZE];
        // A path that cannot be made gives an empty string. main_file 0 names the second file,
        // which a reset also removes.
        return St()->GetFilename(path, main_file, 0) ? path : "";
    }
    // A missing file gives -1, so it can't be mistaken for an empty one, whose size is 0.
    long FileSize() { return EngFileExists(StatsFile().c_str()) ? (long)vtest::ReadFile(StatsFile()).size() : -1; }
    // The records in the file, in order.
    std::vector<StatsRecord> Records() {
        const std::string bytes = vtest::ReadFile(StatsFile());
        std::vector<StatsRecord> out;
        // The header takes 32 bytes and each record 96, so the second record starts at 128. The
        // bound admits whole blocks only; a shorter tail is not decoded.
        for (size_t at = 32; at + 96 <= bytes.size(); at += 96) {
            std::string block = bytes.substr(at, 96);
            // Decrypted in place: the 80 bytes are the record's plain size, the block's other 16
            // come from the encryption.
            EXPECT_TRUE(EngEncryptionDecrypt(&block[0], 80));
            StatsRecord r;
            StatsRecordFromBytes(reinterpret_cast<const EngUInt8*>(block.data()), &r);
            out.push_back(r);
        }
        return out;
    }
    // Files the game in play as a new deal of the current solitaire would
    // find it after that many moves.
    void FileGame(char won, int moves = 10, EngUInt32 tenths = 50) {
        // Without this a second call on the same deal would count as already filed. Clearing it
        // lets a test file many games without dealing again.
        Vars().stats_state = 0;
        Vars().moves_made = moves;
        PlayedFor(tenths);
        // Exactly one of won and quit is set, since both together are refused. The default of 10
        // moves is above the 8 an abandoned game needs to be filed.
        St()->AddCurrentGame(won, !won, 0);
    }
    // A file made by hand: a header with that version and the given records.
    static std::string File(float version, const std::vector<StatsRecord>& records) {
        EngUInt8 header[STATS_HEADER_SIZE] = {};
        // The version is the float in the first four bytes; the rest of the header stays zero.
        memcpy(header, &version, 4);
        std::string bytes = EncryptedBlock(header, STATS_HEADER_SIZE);
        for (const StatsRecord& r : records) {
            EngUInt8 plain[STATS_RECORD_SIZE];
            StatsRecordToBytes(r, plain);
            bytes += EncryptedBlock(plain, STATS_RECORD_SIZE);
        }
        return bytes;
    }
    StatsRecord Record(const char* key, int year, int month, int day, int won = 0) {
        // Zeroed first, so the bytes after the key's end are the same in each record. Values are
        // not checked here, which lets the tests make a month 13 or a day 0.
        StatsRecord r = {};
        r.year = year;
        r.month = (EngUInt8)month;
        r.day = (EngUInt8)day;
        r.won = (EngUInt8)won;
        r.time = 100;
        snprintf(r.key, sizeof(r.key), "%s", key);
        return r;
    }
    // Records carry the solitaire's name between underscores, as in "_FreeCell_".
    std::string Key() { return std::string("_") + Gen()->GamesGetCurrentGameFilenameSameForAll() + "_"; }
};

// An abandoned game needs 8 moves to be filed, but a win is filed after 3. State 1 stands for
// abandoned, even when too short to file, and 2 for won. A quit after a win files nothing more and
// puts the state back to 0, ready for the next deal.
TEST_F(StatsTest, WhenAGameIsFiled) {
    struct Case {
        const char* what;
        int moves;
        std::vector<std::pair<char, char>> calls;  // (won, quit)
        int records;
        int state;
        int games_counted;
    } cases[] = {
        {"abandoned after 7 moves", 7, {{0, 1}}, 0, 1, 0},
        {"abandoned after 8 moves", 8, {{0, 1}}, 1, 1, 1},
        {"won, then a new deal", 3, {{1, 0}, {0, 1}}, 1, 0, 1},
        {"abandoned twice", 8, {{0, 1}, {0, 1}}, 1, 1, 1},
        {"won twice", 8, {{1, 0}, {1, 0}}, 1, 2, 1},
        {"both flags", 8, {{1, 1}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Deletes the previous case's file, so each case counts its records from none.
        St()->ResetAllGames();
        Vars().stats_state = 0;
        Vars().moves_made = c.moves;
        Options()->games_counted = 0;
        Options()->play_time = 50;
        for (const auto& call : c.calls) St()->AddCurrentGame(call.first, call.second, 0);
        EXPECT_EQ(c.records, (int)(EngFileExists(StatsFile().c_str()) ? Records().size() : 0)) << c.what;
        EXPECT_EQ(c.state, Vars().stats_state) << c.what;
        EXPECT_EQ(c.games_counted, Options()->games_counted) << c.what;
    }
    EXPECT_TRUE(log.Contains("Game already added to stats (0,1)"));
    EXPECT_TRUE(log.Contains("Parameter Error"));
}

TEST_F(StatsTest, AWinFilesItsScoreAndATutorialFilesNothing) {
    Options()->running_score = 900;
    Vars().tutorial_game = 1;
    FileGame(1);
    EXPECT_EQ(0, Vars().stats_state);
    EXPECT_FALSE(EngFileExists(StatsFile().c_str()));
    EXPECT_FALSE(EngFileExists(game->GetScore()->GetFilename(0)));

    Vars().tutorial_game = 0;
    Options()->running_score = 900;
    FileGame(1);
    game->GetScore()->ReadCurrentGameScores();
    ASSERT_EQ(1, game->GetScore()->GetNumEntries());
    EXPECT_EQ(900, game->GetScore()->GetEntries()[0].score);
}

TEST_F(StatsTest, AWinOfTheRulesEngineIsFiledWithItsScore) {
    Vars().moves_made = 30;
    PlayedFor(900);
    Options()->running_score = 1234;
    // Here the rules engine does the filing itself; the test never calls AddCurrentGame.
    Gen()->GameOver();
    const std::vector<StatsRecord> records = Records();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(1, records[0].won);
    EXPECT_EQ(STATS_STATE_WON, Vars().stats_state);
    game->GetScore()->ReadCurrentGameScores();
    ASSERT_EQ(1, game->GetScore()->GetNumEntries());
    // The score of the last move stands: the game is over.
    EXPECT_EQ(1234, game->GetScore()->GetEntries()[0].score);
    // The score keeps the 900 passed to PlayedFor, while a statistics record holds ten times that
    // value.
    EXPECT_EQ(900, game->GetScore()->GetEntries()[0].time);
}

TEST_F(StatsTest, TheFirstRecordMakesTheFileWithItsHeader) {
    FileGame(1, 10, 123);
    // One 32-byte header block and one 96-byte record block.
    ASSERT_EQ(128, FileSize());
    std::string header = vtest::ReadFile(StatsFile()).substr(0, 32);
    ASSERT_TRUE(EngEncryptionDecrypt(&header[0], 16));
    EngUInt32 version;
    memcpy(&version, header.data(), 4);
    // The bit pattern of 4.3f, compared as an integer so that the exact bytes in the file are
    // checked.
    EXPECT_EQ(0x4089999Au, version);
    const std::vector<StatsRecord> records = Records();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(2024, records[0].year);
    EXPECT_EQ(3, records[0].month);
    EXPECT_EQ(2, records[0].day);
    EXPECT_EQ(1, records[0].won);
    // 123 tenths of a second are stored as 1230.
    EXPECT_EQ(1230, records[0].time);
    EXPECT_STREQ(Key().c_str(), records[0].key);
    // Today's record alone: one day.
    EXPECT_EQ(0, St()->GetPrevDaysStatsForCurGame());
    EXPECT_EQ(1, St()->GetDayCount());
}

TEST_F(StatsTest, DaysRunFromTheFirstRecordToToday) {
    // Records 10, 3 and 0 days old, over the end of a leap February, and
    // one of another solitaire older than them all.
    FixedToday() = {2024, 2, 21};
    FileGame(1, 10, 40);
    FixedToday() = {2024, 2, 28};
    FileGame(0, 10, 20);
    SelectGame("FRCE");
    FixedToday() = {2023, 12, 1};
    FileGame(1);
    SelectGame("KLON");
    FixedToday() = {2024, 3, 2};
    FileGame(1, 10, 30);
    FileGame(0, 10, 10);

    int year, month, day;
    // 21 February to 2 March 2024 is 10 days because of the 29th; counting today as well gives 11.
    // The FreeCell record of December 2023 must not move the start back.
    EXPECT_EQ(11, St()->GetNumberOfDaysSinceStartForCurGame(&year, &month, &day));
    EXPECT_EQ(2024, year);
    EXPECT_EQ(2, month);
    EXPECT_EQ(21, day);
    EXPECT_EQ(10, St()->GetPrevDaysStatsForCurGame());
    ASSERT_EQ(11, St()->GetDayCount());
    const StatsDay* d = St()->GetDays();
    for (int i = 0; i < 11; i++) {
        // Index 0 is today and higher indexes lie further back. Today's two games took 30 and 10
        // tenths, so their time is 300 + 100 = 400.
        const StatsDay expected = i == 0 ? StatsDay{2, 1, 400} : i == 3 ? StatsDay{1, 0, 200}
                                 : i == 10 ? StatsDay{1, 1, 400} : StatsDay{0, 0, 0};
        EXPECT_EQ(expected.played, d[i].played) << i;
        EXPECT_EQ(expected.won, d[i].won) << i;
        EXPECT_EQ(expected.time, d[i].time) << i;
    }
    const int n = Gen()->GetCurrentGame();
    struct Sum {
        int last_day, played, won;
    } sums[] = {{-1, 4, 2}, {0, 2, 1}, {7, 3, 1}, {30, 4, 2}};
    for (const Sum& s : sums) {
        int played = -1, won = -1;
        St()->GetGameStats(n, s.last_day, &played, &won);
        EXPECT_EQ(s.played, played) << s.last_day;
        EXPECT_EQ(s.won, won) << s.last_day;
    }
    int played = -1;
    unsigned time = 1;
    St()->GetGameStatsForAPreviousDay(n, 3, &played, nullptr, &time);
    EXPECT_EQ(1, played);
    EXPECT_EQ(200u, time);
    // Day 10 is the oldest, so 11 lies just outside the history and must give 0 instead of leaving
    // the earlier 1.
    St()->GetGameStatsForAPreviousDay(n, 11, &played, nullptr, &time);
    EXPECT_EQ(0, played);
    // The count is one past the last valid game index.
    St()->GetGameStats(Gen()->GetNumCurrentGames(), -1, &played, &played);
    EXPECT_EQ(0, played);
}

TEST_F(StatsTest, AnImpossibleRecordOfThisSolitaireDeletesTheFile) {
    const std::string key = Key();
    struct Case {
        const char* what;
        StatsRecord record;
        bool deleted;
    } cases[] = {
        {"month 13", Record(key.c_str(), 2024, 13, 1), true},
        {"day 0", Record(key.c_str(), 2024, 3, 0), true},
        {"year 0", Record(key.c_str(), 0, 3, 1), true},
        {"won 2", Record(key.c_str(), 2024, 3, 1, 2), true},
        {"another solitaire's month 13", Record("_FreeCell_", 2024, 13, 1), false},
    };
    for (const Case& c : cases) {
        // A good record dated yesterday comes first. If the file survives, the history reaches
        // back 1 day; if it is deleted, the result is 0.
        ASSERT_TRUE(vtest::WriteFile(StatsFile(), File(4.3f, {Record(key.c_str(), 2024, 3, 1), c.record})));
        const int last = St()->GetPrevDaysStatsForCurGame();
        EXPECT_EQ(c.deleted, !EngFileExists(StatsFile().c_str())) << c.what;
        EXPECT_EQ(c.deleted ? 0 : 1, last) << c.what;
    }
    // A record dated after today is skipped, not fatal.
    ASSERT_TRUE(vtest::WriteFile(StatsFile(), File(4.3f, {Record(key.c_str(), 2024, 3, 1),
                                                          Record(key.c_str(), 2024, 3, 9)})));
    // Only the record of 1 March counts, at index 1; 9 March lies after the fixed today of 2
    // March.
    EXPECT_EQ(1, St()->GetPrevDaysStatsForCurGame());
    EXPECT_EQ(1, St()->GetDays()[1].played);
    EXPECT_TRUE(log.Contains("Could not find date"));
}

TEST_F(StatsTest, ResettingOneSolitaireKeepsTheOthersInOrder) {
    FileGame(1);
    SelectGame("FRCE");
    FileGame(1);
    SelectGame("KLON");
    FileGame(0);
    SelectGame("YUKO");
    FileGame(0);
    SelectGame("FRCE");
    FileGame(0);
    SelectGame("KLON");
    ASSERT_TRUE(vtest::WriteFile(StatsFile(0), "left by an older version"));

    St()->ResetThisGame();
    const std::vector<StatsRecord> records = Records();
    // Five games were filed: Klondike, FreeCell, Klondike, Yukon, FreeCell. Dropping the Klondike
    // ones leaves three, and the two FreeCell records differ in won, which shows their order was
    // kept.
    ASSERT_EQ(3u, records.size());
    EXPECT_STREQ("_FreeCell_", records[0].key);
    EXPECT_EQ(1, records[0].won);
    EXPECT_STREQ("_Yukon_", records[1].key);
    EXPECT_STREQ("_FreeCell_", records[2].key);
    EXPECT_EQ(0, records[2].won);
    EXPECT_FALSE(EngFileExists(StatsFile(0).c_str()));
    // No temporary file may remain beside the rewritten one.
    EXPECT_FALSE(EngFileExists((StatsFile() + ".tmp").c_str()));
    EXPECT_EQ(0, St()->GetPrevDaysStatsForCurGame());

    St()->ResetAllGames();
    EXPECT_FALSE(EngFileExists(StatsFile().c_str()));
}

TEST_F(StatsTest, ATornTailIsIgnoredAndTheNextRecordLandsOnABlock) {
    FileGame(1);
    FileGame(0);
    const std::string whole = vtest::ReadFile(StatsFile());
    // Appends the first 40 bytes of a record block, as if a write had stopped partway: 224 + 40 =
    // 264 bytes.
    ASSERT_TRUE(vtest::WriteFile(StatsFile(), whole + whole.substr(32, 40)));
    EXPECT_EQ(0, St()->GetPrevDaysStatsForCurGame());
    EXPECT_EQ(2, St()->GetDays()[0].played);
    EXPECT_TRUE(St()->CheckFileOk());

    FileGame(1);
    // 320 bytes: the new record took the place of the 40 stray bytes. Appended after them, it
    // would start off a block boundary and could not be read back.
    EXPECT_EQ(32 + 3 * 96, FileSize());
    EXPECT_EQ(0, St()->GetPrevDaysStatsForCurGame());
    EXPECT_EQ(3, St()->GetDays()[0].played);
    EXPECT_EQ(2, St()->GetDays()[0].won);
}

TEST_F(StatsTest, AnotherVersionOrAnEmptyFileIsReplacedByTheNextGame) {
    const std::string key = Key();
    // A damaged header's version can be any float: infinite, not a number or
    // far outside what rounds into an int.
    const float versions[] = {4.2f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(), 3.0e9f, -1.0e30f};
    std::vector<std::string> files{std::string()};
    // The record itself is valid and dated yesterday, so a file wrongly accepted would give 1
    // below, not 0.
    for (float v : versions) files.push_back(File(v, {Record(key.c_str(), 2024, 3, 1)}));
    for (const std::string& bytes : files) {
        ASSERT_TRUE(vtest::WriteFile(StatsFile(), bytes));
        EXPECT_EQ(0, St()->GetPrevDaysStatsForCurGame());
        EXPECT_FALSE(St()->CheckFileOk());
        EXPECT_FALSE(EngFileExists(StatsFile().c_str()));
        FileGame(1);
        // Header and one record: nothing of the rejected file is carried over.
        EXPECT_EQ(128, FileSize());
    }
}

TEST_F(StatsTest, ANewPlayerStartsWithoutStatistics) {
    FileGame(1);
    ASSERT_TRUE(EngFileExists(StatsFile().c_str()));
    // Kept before the player is made again, so the check below looks at the path the old file had.
    const std::string ann = StatsFile();
    // A player made again under the same name starts afresh.
    ASSERT_TRUE(User()->New("Ann", "France"));
    EXPECT_FALSE(EngFileExists(ann.c_str()));
}

}  // namespace
