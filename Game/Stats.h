// The player's statistics: one record per counted game (won, or abandoned
// after more than 7 moves) in the player's ".sta" file, and for the current
// solitaire the games played, won and their time on each day from its first
// record up to today, for the statistics screen.
//
// The file is an encrypted header block and one encrypted block per record,
// records of every solitaire mixed in the order they were filed.
#pragma once
#include "Engine/EngFileDamaged.h"
#include "Engine/EngMisc.h"
#include "Engine/EngTypes.h"

class EngFile;
class Game;

#define STATS_FILE_VERSION 4.3f

enum {
    STATS_HEADER_SIZE = 16,
    STATS_RECORD_SIZE = 80,
    STATS_KEY_SIZE = 68,
    STATS_PATH_SIZE = 544,
    STATS_MAX_DAYS = 50000,  // a history longer than this is refused
};

// One counted game as the file keeps it.
struct StatsRecord {
    EngInt32 year;
    EngUInt8 month;  // 1..12
    EngUInt8 day;    // 1..31
    EngUInt8 won;    // 1 won, 0 abandoned
    EngInt32 time;   // hundredths of a second
    char key[STATS_KEY_SIZE];  // "_<solitaire file name>_"
};

void StatsRecordToBytes(const StatsRecord& record, EngUInt8 out[STATS_RECORD_SIZE]);
void StatsRecordFromBytes(const EngUInt8 in[STATS_RECORD_SIZE], StatsRecord* record);
bool StatsRecordIsValid(const StatsRecord& record);

// The games of one day.
struct StatsDay {
    EngInt32 played;
    EngInt32 won;
    EngUInt32 time;  // hundredths of a second
};

// What the statistics state byte of the game in play says.
enum { STATS_STATE_NOT_FILED = 0, STATS_STATE_ABANDONED = 1, STATS_STATE_WON = 2 };

class Stats {
public:
    explicit Stats(Game* game);
    ~Stats();
    Stats(const Stats&) = delete;
    Stats& operator=(const Stats&) = delete;

    void AddCurrentGame(char won, char quit, char);
    char ShouldCurrentGameBeAdded();
    char CheckFileOk();
    int GetPrevDaysStatsForCurGame();
    int GetNumberOfDaysSinceStartForCurGame(int* year, int* month, int* day);
    void GetGameStats(int game, int last_day, int* played, int* won);
    void GetGameStatsForAPreviousDay(int game, int day, int* played, int* won, unsigned* time);
    void ResetThisGame();
    void ResetAllGames();
    void Exit();
    char* GetFilename(char* buffer, char main_file, char);

    int GetDayCount() const { return day_count; }
    const StatsDay* GetDays() const { return days; }

private:
    enum ReadResult { READ_RECORD, READ_END, READ_FAILED };
    enum OpenResult { OPEN_OK, OPEN_NO_FILE, OPEN_BAD };
    // Opens the file and checks its header; left receives the bytes after
    // it, version (may be null) the version found. A bad file's fault is
    // left in open_fault.
    OpenResult OpenAndCheck(EngFile* file, const char* path, EngUInt32* left, float* version);
    ReadResult ReadRecord(EngFile* file, EngUInt32* left, StatsRecord* record);
    void CurrentKey(char key[STATS_KEY_SIZE]);
    char AppendRecord(const char* path, const StatsRecord& record);
    char WriteWithRecord(const char* path, const StatsRecord& record);
    char GameIndexOk(int game);
    int FindEarliestDate(const char* path, EngMiscDate* earliest);
    void SetAside(EngFile* open_file, const char* path, EngFileFault fault);

    Game* game;
    StatsDay* days = nullptr;
    EngInt32 day_count = 0;
    EngFileFault open_fault = ENG_FILE_FAULT_DAMAGED;
};
