// The local best-score table of the current solitaire: its ".sco" file (a
// header block and one encrypted block per entry), filing a finished or quit
// game, the player's best scores and removing a player's entries.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Cards/CardsBytes.h"
#include "Engine/EngDebug.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngMisc.h"
#include "Game/Game.h"
#include "Game/GameScreens.h"
#include "Game/GameDate.h"
#include "Game/GameTime.h"
#include "Game/SaveProblems.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Online/Codec/ScoresRanges.h"
#include "Rules/GenClass.h"

namespace {

// Each block carries its own counter beside the data, so a table of 3 entries is 84 + 3 * 140 =
// 504 bytes long.
const unsigned kScoreTableHeaderBlock = SCORE_HEADER_SIZE + ENG_ENCRYPTION_COUNTER_SIZE;  // 84
const unsigned kEntryBlock = SCORE_ENTRY_SIZE + ENG_ENCRYPTION_COUNTER_SIZE;    // 140

// The length of a text field, or the field's size when it has no end.
size_t FieldLength(const EngUInt8* p, size_t size) { return strnlen((const char*)p, size); }

// A player is known by exact name and country code; player_id is not compared.
bool SamePlayer(const ScoresScore& e, const char* name, const char* code) {
    return strcmp(e.name, name) == 0 && strcmp(e.country, code) == 0;
}

}  // namespace

// The offsets are the file format and must agree with ScoreEntryFromBytes. Clearing the record
// first zeroes the gaps and ends both texts, the name at 24 and the country at 58. The newest mark
// and the text field are not stored, so an entry read back has neither.
void ScoreEntryToBytes(const ScoresScore& e, EngUInt8 out[SCORE_ENTRY_SIZE]) {
    memset(out, 0, SCORE_ENTRY_SIZE);
    CardsBytesPutI32(out, 0, e.score);
    CardsBytesPutI32(out, 4, e.time);
    out[8] = (EngUInt8)e.completed;
    out[9] = (EngUInt8)e.chosen_number;
    out[10] = (EngUInt8)e.score_set;
    CardsBytesPutI32(out, 12, (EngInt32)e.date.year);
    out[16] = e.date.month;
    out[17] = e.date.day;
    // Low byte first: 0x1234 is stored as 0x34, 0x12.
    out[20] = (EngUInt8)(e.player_id & 0xff);
    out[21] = (EngUInt8)(e.player_id >> 8);
    memcpy(out + 24, e.name, strnlen(e.name, sizeof(e.name) - 1));
    memcpy(out + 58, e.country, strnlen(e.country, sizeof(e.country) - 1));
}

// Everything is checked before the first field is copied, so a refused record leaves the entry all
// zero. The day is checked only against 31, whatever the month. A text without an end gets its
// field's full size as length, 34 or 66, and fails the length test.
bool ScoreEntryFromBytes(const EngUInt8 in[SCORE_ENTRY_SIZE], ScoresScore* e) {
    memset(e, 0, sizeof(*e));
    const EngInt32 year = CardsBytesGetI32(in, 12);
    const size_t name_length = FieldLength(in + 24, 34);
    const size_t code_length = FieldLength(in + 58, 66);
    if (in[8] > 1 || year < 0 || in[16] < 1 || in[16] > 12 || in[17] < 1 || in[17] > 31) return false;
    // A name must fit the entry's field with its end.
    if (name_length < 1 || name_length > sizeof(e->name) - 1 || code_length < 1 || code_length > 3) return false;
    e->score = CardsBytesGetI32(in, 0);
    e->time = CardsBytesGetI32(in, 4);
    e->completed = (EngInt8)in[8];
    e->chosen_number = (EngInt8)in[9];
    e->score_set = (EngInt8)in[10];
    e->date.year = (EngMiscYear)year;
    e->date.month = in[16];
    e->date.day = in[17];
    e->player_id = (EngUInt16)(in[20] | in[21] << 8);
    memcpy(e->name, in + 24, name_length);
    // A three-character code is accepted but cut to what the entry's field can hold; the memset
    // above supplies the end.
    memcpy(e->country, in + 58, std::min(code_length, sizeof(e->country) - 1));
    return true;
}

// With equal scores of 900, a time of 1200 comes before 1500; with equal times too, "b" comes
// before "a". Two entries equal in all three answer false both ways, as the sort requires.
bool ScoreEntryComesFirst(const ScoresScore& a, const ScoresScore& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.time != b.time) return a.time < b.time;
    return strncmp(a.name, b.name, sizeof(a.name)) > 0;
}

// The path is built in the object's single buffer, so the next call overwrites it. Null for a
// number out of range or when there is no folder.
const char* Score::FilenameForGame(int n, char create_folder) {
    if (n < 0 || n >= gen->GetNumCurrentGames()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num %d", n);
        return nullptr;
    }
    const char* folder = PrefFolderGetSubFolder("Scores", create_folder);
    if (!folder) return nullptr;
    snprintf(buffer, sizeof(buffer), "%s%s%s.sco", folder, "/", gen->GamesGetGameFilename(n));
    return buffer;
}

const char* Score::GetFilename(char create_folder) { return FilenameForGame(gen->GetCurrentGame(), create_folder); }

// Stable, so entries equal in score, time and name keep their order, and one just appended lands
// after its older equals.
void Score::SortEntries() { std::stable_sort(entries, entries + num_entries, ScoreEntryComesFirst); }

// Reads the table of a file into the entries. 0 when the file was damaged
// or foreign and has been set aside (the entries read before the fault stay).
char Score::ReadTable(const char* file) {
    num_entries = 0;
    EngFile in;
    // No file simply means an empty table and counts as success. A file that exists but cannot be
    // opened is set aside.
    if (!in.OpenForReadingIfExists(file, 0)) {
        if (!EngFileExists(file)) return 1;
        return SetAsideTable(&in, file, ENG_FILE_FAULT_UNREADABLE);
    }
    const EngUInt32 size = in.GetSize();
    EngUInt8 header[SCORE_HEADER_SIZE];
    const char* name = gen->GamesGetGameFilename(gen->GetCurrentGame());
    if (size < kScoreTableHeaderBlock) return SetAsideTable(&in, file, ENG_FILE_FAULT_CUT_SHORT);
    if (!EngEncryptionReadFromOpenFileAndDecrypt(&in, header, SCORE_HEADER_SIZE))
        return SetAsideTable(&in, file, ENG_FILE_FAULT_UNREADABLE);
    float version = 0.0f;
    memcpy(&version, header, 4);
    // The name in the header is compared with the current solitaire, not with the path, so the
    // current game must be set to the table's own before reading.
    if (!EngMiscFloatsAreNearlyEqual(version, SCORE_FILE_VERSION) || strncmp((const char*)header + 4, name, 64) != 0)
        return SetAsideTable(&in, file, ENG_FILE_FAULT_DAMAGED);
    // The loop is driven by the file's size: 504 - 84 = 420 leaves three blocks. A remainder
    // shorter than a block means the file was cut short.
    for (EngUInt32 left = size - kScoreTableHeaderBlock; left > 0;) {
        EngUInt8 record[SCORE_ENTRY_SIZE];
        if (left < kEntryBlock) return SetAsideTable(&in, file, ENG_FILE_FAULT_CUT_SHORT);
        if (!EngEncryptionReadFromOpenFileAndDecrypt(&in, record, SCORE_ENTRY_SIZE))
            return SetAsideTable(&in, file, ENG_FILE_FAULT_UNREADABLE);
        left -= kEntryBlock;
        ScoresScore entry;
        if (!ScoreEntryFromBytes(record, &entry)) return SetAsideTable(&in, file, ENG_FILE_FAULT_DAMAGED);
        // Records past the hundredth are still checked, but not kept.
        if (num_entries < SCORE_MAX_ENTRIES) entries[num_entries++] = entry;
    }
    SortEntries();
    return 1;
}

// The file is closed before it is set aside. The constant 0 lets ReadTable return this call
// directly.
char Score::SetAsideTable(EngFile* in, const char* file, EngFileFault fault) {
    in->Close();
    DebugErrorAlt(__PRETTY_FUNCTION__, "Score file invalid - set aside <%s>", file);
    EngFileSetAsideDamaged(file, fault);
    return 0;
}

void Score::ReadCurrentGameScores() {
    num_entries = 0;
    const char* file = GetFilename(0);
    // The result is not needed: a missing file leaves the table empty, and a damaged one leaves
    // the entries read before the fault.
    if (file) ReadTable(file);
}

// Writes the entries to NAME.tmp and puts it in place of the table; a
// failure leaves the old table as it was and is told to the player.
char Score::WriteTable(const char* file) {
    const char saved = WriteEntries(file);
    // Successes are noted too, because one clears the "told" state of this kind and lets a later
    // failure be reported again.
    SaveProblemsNote(SAVE_KIND_SCORES, saved, file);
    return saved;
}

// The header takes its name from the current solitaire, so the path must belong to that one or
// ReadTable will refuse the file.
char Score::WriteEntries(const char* file) {
    EngFile out;
    if (!out.OpenForWriting(file, 0)) return 0;
    EngUInt8 header[SCORE_HEADER_SIZE] = {};
    const float version = SCORE_FILE_VERSION;
    memcpy(header, &version, 4);
    snprintf((char*)header + 4, 64, "%s", gen->GamesGetGameFilename(gen->GetCurrentGame()));
    // Every failed write discards the output, so a half-written table does not replace the old
    // one.
    if (!EngEncryptionEncryptAndWriteToOpenFile(&out, header, SCORE_HEADER_SIZE)) {
        out.Discard();
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write version to file <%s>", file);
        return 0;
    }
    for (int i = 0; i < num_entries; i++) {
        EngUInt8 record[SCORE_ENTRY_SIZE];
        ScoreEntryToBytes(entries[i], record);
        if (!EngEncryptionEncryptAndWriteToOpenFile(&out, record, SCORE_ENTRY_SIZE)) {
            out.Discard();
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write line to file <%s>", file);
            return 0;
        }
    }
    // The table counts as saved only when closing succeeds too.
    if (out.Close()) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write file <%s>", file);
    return 0;
}

// Sorting comes first because current_row is a position in the sorted table. The row and its
// solitaire are recorded before writing, so they hold even if the write fails.
char Score::WriteToFile() {
    SortEntries();
    current_row = -1;
    for (int i = 0; i < num_entries; i++)
        if (entries[i].newest) current_row = i;
    row_game = gen->GetCurrentGame();
    const char* file = GetFilename(1);
    return file && WriteTable(file);
}

void Score::GameQuit() {
    // A game given up after no move or a single one is not filed.
    if (gen->gen_current.vars.moves_made > 1) AddGameScore(0);
}

void Score::AddGameScore(char completed) {
    // The old row and marks are dropped before any of the early returns, so a game that is not
    // filed leaves no earlier game marked as the newest.
    current_row = -1;
    for (int i = 0; i < num_entries; i++) entries[i].newest = 0;
    const GenVars& v = gen->gen_current.vars;
    if (v.tutorial_game) return;
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "User not loaded");
        return;
    }
    UserGameOptionsGame* options = user->GetGameOptionsForCurrentGame();
    if (!options || options->running_score == 0) return;
    if (options->running_score > SCORE_HIGHEST) {
        DebugPlainText("AddGameScore: AS_IS");
        return;
    }
    if (options->play_time == 0) {
        DebugPlainText("AddGameScore: AS_DS");
        return;
    }
    GameTime* clock = game->GetGameTime();
    if ((clock && !clock->CheckOk("AS")) || gen->gen_current.vars.game_time_check_failed) {
        DebugPlainText("AddGameScore: AS_SP");
        return;
    }
    // Entries in memory may belong to another solitaire, so the table is read again before the new
    // one is placed.
    ReadCurrentGameScores();
    for (int i = 0; i < num_entries; i++) entries[i].newest = 0;
    int slot = num_entries;
    if (num_entries >= SCORE_MAX_ENTRIES) {
        // The table is sorted: the last row holds the lowest score.
        if (options->running_score < entries[SCORE_MAX_ENTRIES - 1].score) return;
        // A full table gives up its last row. If that holds 400, a score of 399 was turned away
        // above, while 400 replaces it.
        slot = SCORE_MAX_ENTRIES - 1;
    } else {
        num_entries++;
    }
    ScoresScore& e = entries[slot];
    memset(&e, 0, sizeof(e));
    GameGetTodaysDate(&e.date);
    e.score = options->running_score;
    e.completed = completed ? 1 : 0;
    e.chosen_number = (EngInt8)v.player_chose_number;
    // Filed as the speed plus 1; GetSubsetForRange takes the 1 off again.
    e.score_set = (EngInt8)(user->info.game_speed + 1);
    if (clock) clock->UpdateTimeStr(1);
    // Held to the largest signed 32-bit value, since the entry's time is signed. It stays in
    // play_time's tenths of a second.
    e.time = (EngInt32)(options->play_time > 0x7fffffffu ? 0x7fffffffu : options->play_time);
    e.player_id = (EngUInt16)(user->info.id & 0xffff);
    memcpy(e.name, user->info.name, strnlen(user->info.name, sizeof(e.name) - 1));
    snprintf(e.country, sizeof(e.country), "%s", ScorePlayerCountryCode(user->info.country));
    // Must be set before WriteToFile, which finds the current row by this mark after sorting.
    e.newest = 1;
    UpdateFacebookId(&e);
    WriteToFile();
}

// The player's social-network id, when the Friends screen has one linked.
void Score::UpdateFacebookId(ScoresScore* entry) {
    if (!entry) return;
    // Cleared first, so without a linked id the text is empty rather than left over.
    entry->text[0] = 0;
    GameScreens* screens = game->GetGameScreens();
    const char* id = screens ? screens->FriendsLinkedId() : nullptr;
    if (id) snprintf(entry->text, sizeof(entry->text), "%s", id);
}

// Reads the user without a check, so callers make sure first that one is loaded.
char Score::IsPlayersEntry(const ScoresScore& e) const {
    const UserInfo& info = game->GetUser()->info;
    return SamePlayer(e, info.name, ScorePlayerCountryCode(info.country));
}

// Replaces the previous subset with copies of the matching entries, still in table order. With no
// match or no memory it answers 0 and the subset stays null.
char Score::GetSubsetForRange(ScoresRange range, char, char set) {
    Exit();
    EngMiscDate today;
    GameGetTodaysDate(&today);
    auto in_subset = [&](const ScoresScore& e) {
        // A set of 1 picks entries filed with score_set 2.
        return e.score_set - 1 == set && ScoresMainIsDateInRange(&today, &e.date, range);
    };
    // Counting and copying use the same test, so the array is exactly as long as the copy needs.
    const int count = (int)std::count_if(entries, entries + num_entries, in_subset);
    if (count == 0) return 0;
    subset = (ScoresScore*)malloc(sizeof(ScoresScore) * (size_t)count);
    if (!subset) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    for (int i = 0; i < num_entries; i++)
        if (in_subset(entries[i])) subset[num_subset++] = entries[i];
    return 1;
}

// The player's highest entry of a list within a range (the first among
// equal scores); with skip_newest the game just filed is left out.
ScoresScore* Score::BestOfPlayer(ScoresScore* list, int count, char skip_newest, ScoresRange range) {
    EngMiscDate today;
    GameGetTodaysDate(&today);
    ScoresScore* best = nullptr;
    for (int i = 0; i < count; i++) {
        ScoresScore& e = list[i];
        if (!IsPlayersEntry(e) || (skip_newest && e.newest)) continue;
        if (range != SCORES_RANGE_ALL && !ScoresMainIsDateInRange(&today, &e.date, range)) continue;
        // Only a strictly higher score takes over. In a sorted table the first of equal scores is
        // also the one with the shorter time.
        if (!best || e.score > best->score) best = &e;
    }
    if (best) UpdateFacebookId(best);
    // Points into the list that was passed, so it holds only until that table is read again or the
    // subset is replaced.
    return best;
}

ScoresScore* Score::GetUsersBestScoreForCurrentGame() {
    if (!game->GetUser()->IsLoaded()) return nullptr;
    ReadCurrentGameScores();
    return BestOfPlayer(entries, num_entries, 0, SCORES_RANGE_ALL);
}

ScoresScore* Score::GetUsersBestScoreForCurrentGameAndRange(ScoresRange range) {
    if (!game->GetUser()->IsLoaded()) return nullptr;
    ReadCurrentGameScores();
    if (!GetSubsetForRange(range, 0, (char)game->GetUser()->info.game_speed)) return nullptr;
    // The subset is already limited to the range, so the date test is switched off here.
    return BestOfPlayer(subset, num_subset, 0, SCORES_RANGE_ALL);
}

ScoresScore* Score::GetUsersBestScoreForCurrentGameNotLastScore(ScoresRange range) {
    if (!game->GetUser()->IsLoaded()) return nullptr;
    // The table in memory keeps the newest mark of the game just filed.
    const int newest = current_row;
    ReadCurrentGameScores();
    // Reading clears the marks, so the row noted by WriteToFile gets its mark back. The index
    // still fits because the file was written in sorted order. It is skipped when the row belongs
    // to another solitaire.
    if (newest >= 0 && newest < num_entries && row_game == gen->GetCurrentGame()) entries[newest].newest = 1;
    return BestOfPlayer(entries, num_entries, 1, range);
}

// Entries that stay keep their order, so a sorted table remains sorted. With seeded_only, entries
// whose chosen_number is 0 are spared.
void Score::RemoveEntries(const char* name, const char* code, char seeded_only) {
    ScoresScore* end = std::remove_if(entries, entries + num_entries, [&](const ScoresScore& e) {
        return SamePlayer(e, name, code) && (!seeded_only || e.chosen_number);
    });
    num_entries = (EngInt32)(end - entries);
}

void Score::ResetThisGame() {
    UserClass* user = game->GetUser();
    if (!user->IsLoaded()) return;
    ReadCurrentGameScores();
    RemoveEntries(user->info.name, ScorePlayerCountryCode(user->info.country), 0);
    // Writes even when no entry is left; the file then holds just its header block.
    WriteToFile();
}

void Score::ResetAllGamesForPlayer(const char* name, const char* country_code) {
    if (!name || !name[0] || !country_code) return;
    const int kept = gen->GetCurrentGame();
    for (int n = 0; n < gen->GetNumCurrentGames(); n++) {
        // The path, the header check and the header written all depend on the current solitaire,
        // so it has to be switched for each table.
        gen->SetCurrentGame(n);
        const char* file = GetFilename(0);
        // Solitaires without a table are passed over, and so is one whose file has just been set
        // aside.
        if (!file || !EngFileExists(file) || !ReadTable(file)) continue;
        const int before = num_entries;
        RemoveEntries(name, country_code, 0);
        // Tables without an entry of this player are not rewritten.
        if (num_entries != before) WriteTable(file);
    }
    // The player's solitaire is put back. The entries in memory belong to the last table visited,
    // so they are dropped and must be read again before use.
    gen->SetCurrentGame(kept);
    num_entries = 0;
    current_row = -1;
}

void Score::ResetAllGames() {
    UserClass* user = game->GetUser();
    if (user->IsLoaded()) ResetAllGamesForPlayer(user->info.name, ScorePlayerCountryCode(user->info.country));
}

void Score::DeleteSeededGameScores(char yes) {
    UserClass* user = game->GetUser();
    // Nothing is removed unless the answer is exactly 1.
    if (yes != 1 || !user->IsLoaded()) return;
    ReadCurrentGameScores();
    RemoveEntries(user->info.name, ScorePlayerCountryCode(user->info.country), 1);
    WriteToFile();
}
