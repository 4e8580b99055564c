// The player's statistics file: filing a game, the days of the current
// solitaire's history, and the resets. Every rewrite goes through NAME.tmp,
// so a failure leaves the old file as it was.
#include "Game/Stats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Cards/CardsBytes.h"
#include "Engine/EngDebug.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/Render/EngMath.h"
#include "Game/Game.h"
#include "Game/GameDate.h"
#include "Game/GameTime.h"
#include "Game/SaveProblems.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"

namespace {

// On disk each payload is stored together with its encryption counter, so offsets are counted in
// blocks. A file of three records takes 32 + 3 * 96 = 320 bytes.
const EngUInt32 kStatsHeaderBlock = STATS_HEADER_SIZE + ENG_ENCRYPTION_COUNTER_SIZE;  // 32
const EngUInt32 kRecordBlock = STATS_RECORD_SIZE + ENG_ENCRYPTION_COUNTER_SIZE;  // 96
// A game counts when abandoned after more moves than this.
const int kMovesForACountedGame = 7;

// Only the first four header bytes carry data, the version as a raw float; the rest stay zero.
// OpenAndCheck reads it back with the same memcpy.
char WriteHeader(EngFile* out) {
    EngUInt8 header[STATS_HEADER_SIZE] = {};
    const float version = STATS_FILE_VERSION;
    memcpy(header, &version, 4);
    return EngEncryptionEncryptAndWriteToOpenFile(out, header, STATS_HEADER_SIZE);
}

char WriteRecord(EngFile* out, const StatsRecord& record) {
    EngUInt8 bytes[STATS_RECORD_SIZE];
    StatsRecordToBytes(record, bytes);
    return EngEncryptionEncryptAndWriteToOpenFile(out, bytes, STATS_RECORD_SIZE);
}

// The range test runs first and also turns away NaN, which fails every comparison, so
// EngMathTruncateFloat gets only ordinary values.
bool VersionOk(float version) {
    // A damaged header can hold any float; only a plausible one is compared.
    return version > 0.0f && version < 1000.0f && EngMathTruncateFloat(version, 3) == STATS_FILE_VERSION;
}

EngMiscDate RecordDate(const StatsRecord& r) { return EngMiscDate{(EngMiscYear)r.year, r.month, r.day}; }

// Copies the first n bytes of one open file to another.
char CopyBytes(EngFile* in, EngFile* out, EngUInt32 n) {
    // Static to keep 64 KB off the stack; the buffer is shared by all calls, so two copies must
    // not run at the same time.
    static EngUInt8 chunk[1 << 16];
    while (n > 0) {
        // For example, 100000 bytes go as one part of 65536 and one of 34464.
        const EngUInt32 part = n < sizeof(chunk) ? n : (EngUInt32)sizeof(chunk);
        if (!in->Read(chunk, part, 1) || !out->Write(chunk, part)) return 0;
        n -= part;
    }
    return 1;
}

}  // namespace

// The layout is fixed: year at 0, month 4, day 5, won 6, time 8, key 12 to 79. Byte 7 is unused
// and stays zero from the memset. Moving a field here means moving it in StatsRecordFromBytes too,
// and makes existing files unreadable.
void StatsRecordToBytes(const StatsRecord& r, EngUInt8 out[STATS_RECORD_SIZE]) {
    memset(out, 0, STATS_RECORD_SIZE);
    CardsBytesPutI32(out, 0, r.year);
    out[4] = r.month;
    out[5] = r.day;
    out[6] = r.won;
    CardsBytesPutI32(out, 8, r.time);
    memcpy(out + 12, r.key, STATS_KEY_SIZE);
}

// Nothing is checked here: the fields may hold any value and the key may lack its terminator,
// which is why callers compare keys with strncmp limited to STATS_KEY_SIZE.
void StatsRecordFromBytes(const EngUInt8 in[STATS_RECORD_SIZE], StatsRecord* r) {
    memset(r, 0, sizeof(*r));
    r->year = CardsBytesGetI32(in, 0);
    r->month = in[4];
    r->day = in[5];
    r->won = in[6];
    r->time = CardsBytesGetI32(in, 8);
    memcpy(r->key, in + 12, STATS_KEY_SIZE);
}

// Each field is checked by itself, so the day is not held against the length of its month. The
// time and the key are not looked at.
bool StatsRecordIsValid(const StatsRecord& r) {
    return r.won <= 1 && r.year >= 1 && r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31;
}

Stats::Stats(Game* game_p) : game(game_p) { DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game_p."); }

Stats::~Stats() { Exit(); }

// May be called repeatedly and leaves the object usable, since the readers test days for null. A
// pointer taken from GetDays is invalid afterwards.
void Stats::Exit() {
    free(days);
    days = nullptr;
    day_count = 0;
}

// The buffer must hold STATS_PATH_SIZE bytes. It is written only on success; null is returned when
// no user is loaded or the path does not fit.
char* Stats::GetFilename(char* out, char main_file, char) {
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No string.");
        return nullptr;
    }
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "User not loaded");
        return nullptr;
    }
    char path[USER_FILE_NAME_SIZE];
    if (!UserGetFileName(path, user->info.name, main_file ? USER_FILE_STATS : USER_FILE_STATS_TEMP)) return nullptr;
    const size_t length = strlen(path);
    // The terminator needs a byte as well, so the longest path accepted is 543 characters.
    if (length >= STATS_PATH_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Path too long");
        return nullptr;
    }
    memcpy(out, path, length + 1);
    return out;
}

// A name "abc" gives "_abc_". The zero fill matters because all 68 bytes go into the file. A
// longer name is cut to 67 characters, the same way when filing and when searching.
void Stats::CurrentKey(char key[STATS_KEY_SIZE]) {
    memset(key, 0, STATS_KEY_SIZE);
    snprintf(key, STATS_KEY_SIZE, "_%s_", game->GetGen()->GamesGetCurrentGameFilenameSameForAll());
}

// open_fault is set ahead of each step, so whichever return is taken leaves the fault of the step
// that failed. On OPEN_OK the file stands at the first record; on OPEN_BAD it may still be open,
// and left is not set. The version stays 0 until a header has been decrypted, which callers use to
// tell an unreadable header from a refused version.
Stats::OpenResult Stats::OpenAndCheck(EngFile* file, const char* path, EngUInt32* left, float* version) {
    if (version) *version = 0.0f;
    if (!EngFileExists(path)) return OPEN_NO_FILE;
    open_fault = ENG_FILE_FAULT_UNREADABLE;
    if (!file->OpenForReading(path, 0)) return OPEN_BAD;
    const EngUInt32 size = file->GetSize();
    open_fault = ENG_FILE_FAULT_CUT_SHORT;
    if (size == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Stats file empty.");
        return OPEN_BAD;
    }
    // Also keeps the unsigned subtraction below from wrapping. A size of exactly 32 is a valid
    // file without records.
    if (size < kStatsHeaderBlock) return OPEN_BAD;
    EngUInt8 header[STATS_HEADER_SIZE];
    open_fault = ENG_FILE_FAULT_UNREADABLE;
    if (!EngEncryptionReadFromOpenFileAndDecrypt(file, header, STATS_HEADER_SIZE)) return OPEN_BAD;
    float found;
    memcpy(&found, header, 4);
    if (version) *version = found;
    open_fault = ENG_FILE_FAULT_DAMAGED;
    if (!VersionOk(found)) return OPEN_BAD;
    *left = size - kStatsHeaderBlock;
    return OPEN_OK;
}

// A bad statistics file is closed and set aside; the player's next game
// begins a new one.
void Stats::SetAside(EngFile* open_file, const char* path, EngFileFault fault) {
    if (open_file) open_file->Close();
    EngFileSetAsideDamaged(path, fault);
}

// The next record; a tail shorter than a record block (a write cut short)
// ends the file.
Stats::ReadResult Stats::ReadRecord(EngFile* file, EngUInt32* left, StatsRecord* record) {
    if (*left == 0) return READ_END;
    if (*left < kRecordBlock) {
        DebugPlainText("Warning: size_left %lu <= %lu", (unsigned long)*left, (unsigned long)kRecordBlock);
        *left = 0;
        return READ_END;
    }
    EngUInt8 bytes[STATS_RECORD_SIZE];
    // A failed read does not lower left, so a loop over the records must stop on READ_FAILED
    // itself; waiting for READ_END could go on forever.
    if (!EngEncryptionReadFromOpenFileAndDecrypt(file, bytes, STATS_RECORD_SIZE)) return READ_FAILED;
    *left -= kRecordBlock;
    StatsRecordFromBytes(bytes, record);
    return READ_RECORD;
}

// Looks at the header only, not at the records. Besides answering, it sets a bad file aside, so a
// later write starts from no file.
char Stats::CheckFileOk() {
    char path[STATS_PATH_SIZE];
    if (!GetFilename(path, 1, 0) || !EngFileExists(path)) return 0;
    EngFile file;
    EngUInt32 left = 0;
    float version = 0.0f;
    const OpenResult result = OpenAndCheck(&file, path, &left, &version);
    file.Close();
    if (result == OPEN_OK) return 1;
    if (version != 0.0f) DebugErrorAlt(__PRETTY_FUNCTION__, "Got version %f not %f", version, STATS_FILE_VERSION);
    if (result == OPEN_BAD) SetAside(nullptr, path, open_fault);
    return 0;
}

// Seven moves do not count, eight do.
char Stats::ShouldCurrentGameBeAdded() { return game->GetGen()->gen_current.vars.moves_made > kMovesForACountedGame; }

// Files the game at most once, guided by stats_state: an unfiled game becomes won or abandoned,
// and a further call is refused as an error. The one exception is quitting after a win, handled
// below.
void Stats::AddCurrentGame(char won, char quit, char) {
    char path[STATS_PATH_SIZE];
    if (!GetFilename(path, 1, 0)) return;
    GenClass* gen = game->GetGen();
    GenVars& vars = gen->gen_current.vars;
    if (vars.tutorial_game) return;
    // Exactly one of won and quit must be set. Comparing with 0 first makes any two non-zero
    // values count as equal.
    if ((won != 0) == (quit != 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameter Error");
        return;
    }
    // The win already has its record, so quitting only clears the state and adds no second,
    // abandoned one.
    if (vars.stats_state == STATS_STATE_WON && quit) {
        vars.stats_state = STATS_STATE_NOT_FILED;
        return;
    }
    if (vars.stats_state != STATS_STATE_NOT_FILED) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Game already added to stats (%d,%d)", won, quit);
        return;
    }
    Score* score = game->GetScore();
    if (won) {
        if (score) score->GameCompleted();
        vars.stats_state = STATS_STATE_WON;
    } else {
        if (score) score->GameQuit();
        vars.stats_state = STATS_STATE_ABANDONED;
        // The state is already marked and the score told by now, so a game given up early is
        // finished with, though it gets no record and does not raise games_counted.
        if (!ShouldCurrentGameBeAdded()) return;
    }
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    if (options) options->games_counted++;
    StatsRecord record;
    memset(&record, 0, sizeof(record));
    EngMiscDate today;
    GameGetTodaysDate(&today);
    if (game->GetGameTime()) game->GetGameTime()->UpdateTimeStr(1);
    record.year = (EngInt32)today.year;
    record.month = today.month;
    record.day = today.day;
    record.won = won ? 1 : 0;
    const EngUInt32 tenths = options ? options->play_time : 0;
    // Tenths become hundredths, held to what a signed 32-bit value can take: 1234 gives 12340,
    // 214748364 gives 2147483640, and anything above that is stored as 2147483647.
    record.time = (EngInt32)(tenths > 0x7fffffffu / 10 ? 0x7fffffffu : tenths * 10);
    CurrentKey(record.key);
    // Called for its side effect: a bad file is set aside first. Otherwise WriteWithRecord would
    // replace it with a new file and its contents would be lost.
    CheckFileOk();
    AppendRecord(path, record);
}

// Writes the file again with the record after the others; a failure leaves
// the old file as it was and is told to the player.
char Stats::AppendRecord(const char* path, const StatsRecord& record) {
    const char saved = WriteWithRecord(path, record);
    // Noted on success as well as on failure.
    SaveProblemsNote(SAVE_KIND_STATS, saved, path);
    return saved;
}

// Reads and writes under the same path: the output goes to the temporary file, so the old one can
// still be read until out is closed.
char Stats::WriteWithRecord(const char* path, const StatsRecord& record) {
    EngFile out;
    if (!out.OpenForWriting(path, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open stats file");
        return 0;
    }
    EngFile in;
    EngUInt32 left = 0;
    char ok;
    // The old blocks are copied still encrypted, from the start because the header has been read
    // already. With 200 bytes after the header, 200 / 96 = 2 blocks are kept: 32 + 192 = 224 bytes
    // are copied and 8 dropped. With no usable file, a new header is written instead.
    if (OpenAndCheck(&in, path, &left, nullptr) == OPEN_OK) {
        // Whole blocks only: a torn tail is left behind.
        ok = in.Rewind() && CopyBytes(&in, &out, kStatsHeaderBlock + left / kRecordBlock * kRecordBlock);
    } else {
        ok = WriteHeader(&out);
    }
    // Closed before out.Close() puts the new file in its place.
    in.Close();
    if (ok) ok = WriteRecord(&out, record);
    if (!ok) {
        out.Discard();
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open stats file");
        return 0;
    }
    // The new file counts as saved only once Close succeeds, so its result decides the outcome.
    if (out.Close()) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open stats file");
    return 0;
}

// 1 with the earliest date of the current solitaire's records, 0 when it
// has none, -1 when the file is missing or cannot be read (a damaged file
// is set aside).
int Stats::FindEarliestDate(const char* path, EngMiscDate* earliest) {
    EngFile file;
    EngUInt32 left = 0;
    if (OpenAndCheck(&file, path, &left, nullptr) != OPEN_OK) return -1;
    char key[STATS_KEY_SIZE];
    CurrentKey(key);
    int found = 0;
    StatsRecord r;
    for (ReadResult result; (result = ReadRecord(&file, &left, &r)) != READ_END;) {
        // Only the current solitaire's records are validated; an invalid one of another solitaire
        // is passed over and does not cost the player the file.
        if (result == READ_FAILED || (strncmp(r.key, key, STATS_KEY_SIZE) == 0 && !StatsRecordIsValid(r))) {
            DebugErrorAlt(__PRETTY_FUNCTION__, result == READ_FAILED ? "Internal Error" : "Invalid entry in file");
            SetAside(&file, path, result == READ_FAILED ? ENG_FILE_FAULT_UNREADABLE : ENG_FILE_FAULT_DAMAGED);
            return -1;
        }
        if (strncmp(r.key, key, STATS_KEY_SIZE) != 0) continue;
        // earliest must come in holding a date, and the caller passes today. A record dated later
        // leaves it alone but still counts as found.
        if (EngMiscDateIsDateEarlierThanDate(RecordDate(r), *earliest)) *earliest = RecordDate(r);
        found = 1;
    }
    return found;
}

int Stats::GetNumberOfDaysSinceStartForCurGame(int* year, int* month, int* day) {
    EngMiscDate today;
    GameGetTodaysDate(&today);
    // Today's date is filled in first, so every return of 0 leaves the caller with a valid date.
    if (year) *year = (int)today.year;
    if (month) *month = today.month;
    if (day) *day = today.day;
    char path[STATS_PATH_SIZE];
    if (!GetFilename(path, 1, 0)) return 0;
    EngMiscDate earliest = today;
    if (FindEarliestDate(path, &earliest) != 1) return 0;
    // Counted from the days between the two dates, both days included.
    const long first = GameDayNumber(earliest), last = GameDayNumber(today);
    // A first record from today gives 1, one from three days ago gives 4.
    const long count = last - first + 1;
    // A negative day number marks a date that could not be converted. The upper limit also bounds
    // the array GetPrevDaysStatsForCurGame allocates.
    if (first < 0 || last < 0 || count < 1 || count > STATS_MAX_DAYS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not count the days from %d-%d-%d to %d-%d-%d", (int)earliest.year,
                      earliest.month, earliest.day, (int)today.year, today.month, today.day);
        return 0;
    }
    if (year) *year = (int)earliest.year;
    if (month) *month = earliest.month;
    if (day) *day = earliest.day;
    return (int)count;
}

// Fills days with one entry per calendar day, today at index 0 and the earliest record's day last.
// Returns the number of days before today, so 0 can mean a history of today alone as well as no
// records or a failure.
int Stats::GetPrevDaysStatsForCurGame() {
    Exit();
    const int count = GetNumberOfDaysSinceStartForCurGame(nullptr, nullptr, nullptr);
    if (count < 1) return count;
    // Zeroed memory is needed: the loop below only adds, and days without a game must read as
    // zero.
    days = (StatsDay*)calloc((size_t)count, sizeof(StatsDay));
    if (!days) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory [%d]", count);
        return 0;
    }
    day_count = count;
    char path[STATS_PATH_SIZE];
    EngFile file;
    EngUInt32 left = 0;
    if (!GetFilename(path, 1, 0) || OpenAndCheck(&file, path, &left, nullptr) != OPEN_OK) return 0;
    char key[STATS_KEY_SIZE];
    CurrentKey(key);
    EngMiscDate today;
    GameGetTodaysDate(&today);
    const long today_number = GameDayNumber(today);
    StatsRecord r;
    for (ReadResult result; (result = ReadRecord(&file, &left, &r)) != READ_END;) {
        if (result == READ_FAILED) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
            return 0;
        }
        if (strncmp(r.key, key, STATS_KEY_SIZE) != 0) continue;
        if (!StatsRecordIsValid(r)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid entry in file");
            SetAside(&file, path, ENG_FILE_FAULT_DAMAGED);
            return 0;
        }
        const long number = GameDayNumber(RecordDate(r));
        // With today as day 1000, a record of day 997 goes to index 3, the last one when count is
        // 4.
        const long index = today_number - number;
        // Catches records dated after today, and the earliest day's records if midnight passed
        // since the days were counted. They are skipped without giving up the rest.
        if (number < 0 || index < 0 || index >= count) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find date");
            continue;
        }
        StatsDay& d = days[index];
        d.played++;
        if (r.won) d.won++;
        d.time += (EngUInt32)r.time;
    }
    return count - 1;
}

char Stats::GameIndexOk(int n) { return n >= 0 && n < game->GetGen()->GetNumCurrentGames(); }

// The index n is only checked for range; the sums come from the days last loaded.
void Stats::GetGameStats(int n, int last_day, int* played, int* won) {
    if (!played || !won) return;
    *played = *won = 0;
    if (!GameIndexOk(n) || !days) return;
    // A negative or too large last_day means the whole history. Since index 0 is today, 6 covers
    // today and the six days before it.
    const int last = last_day < 0 || last_day >= day_count ? day_count - 1 : last_day;
    for (int i = 0; i <= last; i++) {
        *played += days[i].played;
        *won += days[i].won;
    }
}

// Unlike in GetGameStats, each output may be null. They are zeroed first, so a day outside the
// history reads as one without games.
void Stats::GetGameStatsForAPreviousDay(int n, int day, int* played, int* won, unsigned* time) {
    if (played) *played = 0;
    if (won) *won = 0;
    if (time) *time = 0;
    if (!GameIndexOk(n) || !days || day < 0 || day >= day_count) return;
    if (played) *played = days[day].played;
    if (won) *won = days[day].won;
    if (time) *time = days[day].time;
}

// Rewrites the file with every record but the current solitaire's, keeping their order.
void Stats::ResetThisGame() {
    char path[STATS_PATH_SIZE], temp[STATS_PATH_SIZE];
    if (!GetFilename(path, 1, 0) || !EngFileExists(path)) return;
    // A temporary copy left by an older version is of no more use.
    if (GetFilename(temp, 0, 0) && EngFileExists(temp)) EngFileDelete(temp, 0);
    EngFile in;
    EngUInt32 left = 0;
    float version = 0.0f;
    // Returns before any output is opened, so a file that fails the check stays where it is,
    // unchanged.
    if (OpenAndCheck(&in, path, &left, &version) != OPEN_OK) {
        if (version == 0.0f)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read version");
        else
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error <%f>", version);
        return;
    }
    EngFile out;
    if (!out.OpenForWriting(path, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", path);
        SaveProblemsNote(SAVE_KIND_STATS, 0, path);
        return;
    }
    char key[STATS_KEY_SIZE];
    CurrentKey(key);
    char ok = WriteHeader(&out);
    StatsRecord r;
    // ok is tested first, so a failed write ends the loop without reading another record.
    for (ReadResult result; ok && (result = ReadRecord(&in, &left, &r)) != READ_END;) {
        if (result == READ_FAILED) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error 2");
            // Giving up the whole rewrite keeps the old file; finishing it here would drop the
            // records after the unreadable one.
            ok = 0;
        } else if (strncmp(r.key, key, STATS_KEY_SIZE) != 0) {
            ok = WriteRecord(&out, r);
        }
    }
    in.Close();
    if (!ok) {
        out.Discard();
    } else if (!out.Close()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write file <%s>", path);
        ok = 0;
    }
    SaveProblemsNote(SAVE_KIND_STATS, ok, path);
}

// Removes the records of all the player's solitaires. No file is a normal state: the next counted
// game creates one with a new header.
void Stats::ResetAllGames() {
    char path[STATS_PATH_SIZE];
    if (GetFilename(path, 1, 0) && EngFileExists(path)) EngFileDelete(path, 0);
}
