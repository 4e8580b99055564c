// The current-games list built from the games table, the per-code
// variables, lookups by index, row, code and name, translated game names and
// the rules texts of the help screen.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngContainers.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngString.h"
#include "Rules/GenClassInternal.h"

namespace {

// The member of each code of the games table.
const struct {
    // The macro below turns each table row into the code's own text and a pointer to the member
    // named m_ plus that code, so a row TRPE would pair "TRPE" with m_TRPE. A row added to the
    // table therefore needs a GenClass member of that name, or this array will not compile.
    const char* code;
    EngInt32 GenClass::*member;
} kCodeVars[] = {
#define GEN_ROW(code, ...) {#code, &GenClass::m_##code},
#include "Online/Codec/GamesTable.inc"
#undef GEN_ROW
};

// TriPeaks is listed only once unlocked.
const char kTriPeaksCode[] = "TRPE";
// Room for a four-character code such as TRPE and its closing zero.
const int kCodeEntrySize = 5;

bool ValidRow(const GenGamesTable& games, int row) { return row >= 0 && row < games.count; }

// The engine whose codes are being sorted; set only for the sort.
GenClass* sort_context = nullptr;

// Orders two codes by their rows in full_games: codes in rows 3 and 7 give -4. A plain callback
// has no object of its own, so it reads the engine from sort_context. With no context or with a
// missing entry it answers 0, which ranks the two as equal.
int GenClass_GamesSortGameCodesListCB(const void* a, const void* b)
{
    if (!sort_context) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No context.");
        return 0;
    }
    const char* ca = static_cast<const char*>(EngIndexedList_GetDataFromSortPointer(a, 1));
    const char* cb = static_cast<const char*>(EngIndexedList_GetDataFromSortPointer(b, 1));
    if (!ca || !cb) return 0;
    return sort_context->full_games.RowOf(ca) - sort_context->full_games.RowOf(cb);
}

}  // namespace

// Puts every code variable at -1, the value that means "not in the current list", and marks the
// list as not set up. The two saved values are also -1, which GamesRestoreNormalGamesSet takes as
// nothing to put back.
void GenClass::GamesInitVars()
{
    num_current_games = 0;
    games_list_set_up = 0;
    games_saved_current_game = -1;
    games_saved_unlock = -1;
    games_result_text[0] = games_title_text[0] = games_token_text[0] = 0;
    for (const auto& v : kCodeVars) this->*v.member = -1;
}

// A row is offered only once its solitaire can be set up; TriPeaks only
// while unlocked (or when all rows are asked for). Rows left out for want of
// a Setup are named in one note per list.
static bool RowOffered(const GenGame& row, bool with_tri_peaks, std::string* missing)
{
    // This test comes before the Setup test so that a locked TriPeaks is left out silently and
    // never reaches the note of missing games.
    if (!with_tri_peaks && strcmp(row.code, kTriPeaksCode) == 0) return false;
    if (!row.Setup) {
        *missing += std::string(missing->empty() ? "" : " ") + row.name;
        return false;
    }
    return true;
}

static void NoteMissingGames(const std::string& missing)
{
    if (!missing.empty()) DebugInfo("Games not available in this build: %s", missing.c_str());
}

// Rebuilds the normal list in three steps: collect the codes on offer, sort them into table order,
// then copy their rows into current_games. A failed check of the normal set is only logged and the
// rebuild goes on. The answer is 1 in every case.
char GenClass::GamesSetupCurrentGames()
{
    if (!GamesAreNormalGamesSet()) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
    games_list_set_up = 0;
    num_current_games = 0;
    EngIndexedList codes(64);
    bool unlocked = host->UserTriPeaksUnlocked() != 0;
    std::string missing;
    for (int r = 0; r < full_games.count; r++)
        if (RowOffered(full_games.rows[r], unlocked, &missing))
            GamesAddGameCodeToGameCodeList(&codes, full_games.rows[r].code);
    NoteMissingGames(missing);
    games_list_set_up = 1;
    // The context must stand for the whole sort, because without it the callback finds every pair
    // equal. It is cleared straight after, so a later stray call logs an error instead of using an
    // old engine.
    sort_context = this;
    codes.Sort(GenClass_GamesSortGameCodesListCB);
    sort_context = nullptr;
    for (int i = 0; i < codes.GetNumEntries(); i++) {
        const char* code = static_cast<const char*>(codes.GetEntryData(i, nullptr));
        if (!code) continue;
        // The count goes up first because GamesSetupGameFromList accepts only the last slot. With
        // 5 games listed it becomes 6 and the row goes to index 5; if that fails the count returns
        // to 5, so the list has no holes.
        num_current_games++;
        if (!GamesSetupGameFromList(num_current_games - 1, code)) num_current_games--;
    }
    codes.ReleaseAll();
    // Must come after the last row is in, since the variables hold indexes into the finished list.
    GamesUpdateGameVariables();
    return 1;
}

// Walks the table from top to bottom and copies rows directly, so the result is already in table
// order and needs no sort. A nonzero argument lets TriPeaks in even while it is locked; rows
// without a Setup stay out either way.
void GenClass::GamesSetupAllGamesAsCurrentGames(char all)
{
    num_current_games = 0;
    bool with_tri_peaks = all || host->UserTriPeaksUnlocked();
    std::string missing;
    for (int r = 0; r < full_games.count; r++)
        if (RowOffered(full_games.rows[r], with_tri_peaks, &missing))
            current_games[num_current_games++] = full_games.rows[r];
    NoteMissingGames(missing);
    games_list_set_up = 1;
    GamesUpdateGameVariables();
}

// Applies the TriPeaks rule but not the Setup test, so this list can hold codes that the
// current-games list leaves out.
void GenClass::GamesAddAllGamesToGameCodeList(EngIndexedList* list, char all)
{
    bool with_tri_peaks = all || host->UserTriPeaksUnlocked();
    for (int r = 0; r < full_games.count; r++)
        if (with_tri_peaks || strcmp(full_games.rows[r].code, kTriPeaksCode) != 0)
            GamesAddGameCodeToGameCodeList(list, full_games.rows[r].code);
}

// Adds a code once. A repeated code is dropped without a message, while an empty code or a list
// that already has as many entries as the table has rows is logged and refused. The size is tested
// first, so a full list logs even for a code it already holds.
void GenClass::GamesAddGameCodeToGameCodeList(EngIndexedList* list, const char* code)
{
    if (!list) return;
    if (!code || !code[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No game code");
        return;
    }
    int n = list->GetNumEntries();
    if (n >= full_games.count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many games");
        return;
    }
    for (int i = 0; i < n; i++) {
        const char* have = static_cast<const char*>(list->GetEntryData(i, nullptr));
        if (have && strcmp(have, code) == 0) return;
    }
    // Zero-filled because AddEntry is given all five bytes, so a shorter code leaves no undefined
    // bytes behind it.
    char entry[kCodeEntrySize] = {0};
    EngSafeStrcpy(entry, code, sizeof(entry));
    list->AddEntry(entry, kCodeEntrySize);
}

// Fills the slot the caller has just counted in: n must be num_current_games - 1 and below the
// table's row count. On a 0 answer the caller has to take its count back, as
// GamesSetupCurrentGames does.
char GenClass::GamesSetupGameFromList(int n, const char* code)
{
    if (n != num_current_games - 1 || n < 0 || n >= full_games.count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game number %d [%d]", n, num_current_games);
        return 0;
    }
    int row = full_games.RowOf(code);
    if (row < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find game code <%s>", code ? code : "");
        return 0;
    }
    // The whole row is copied, so the current list has its own entries and does not point into the
    // table.
    current_games[n] = full_games.rows[row];
    return 1;
}

// Gives each code variable its index in the current list, or -1 if the game is not listed. Tests
// such as current_game == m_MOCA depend on this, so it has to run after every change to the list.
// Nothing is logged, as an absent code is normal here.
void GenClass::GamesUpdateGameVariables()
{
    for (const auto& v : kCodeVars) this->*v.member = GamesGetGameNumFromNameCode(v.code, 0);
}

void GenClass::GamesClearAllCurrentGames()
{
    num_current_games = 0;
    for (const auto& v : kCodeVars) this->*v.member = -1;
    games_saved_current_game = -1;
    games_saved_unlock = -1;
}

// Switches to the list with TriPeaks included and remembers what GamesRestoreNormalGamesSet must
// put back. A second call is refused, because it would overwrite the saved values with those of
// the full set.
char GenClass::GamesSaveCurrentGamesAndMakeCurrentGamesFullSet()
{
    if (!GamesAreNormalGamesSet()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already done");
        return 0;
    }
    // A negative index would look like "nothing saved" to the restore, so it is stored as 0.
    if (current_game < 0) current_game = 0;
    games_saved_current_game = current_game;
    games_saved_unlock = static_cast<EngInt8>(host->UserTriPeaksUnlocked());
    current_game = 0;
    // Has to precede the next call, which passes 0 and so admits TriPeaks only through the unlock
    // flag. The old flag was saved above.
    host->UserSetTriPeaksUnlocked(1);
    GamesSetupAllGamesAsCurrentGames(0);
    return 1;
}

// Undoes the switch to the full set. Saved values of -1 are skipped, so a call without a matching
// save is logged and then just rebuilds the list.
void GenClass::GamesRestoreNormalGamesSet()
{
    if (GamesAreNormalGamesSet()) DebugErrorAlt(__PRETTY_FUNCTION__, "Games were not set to full set");
    // This index counts in the normal list, so it fits again only after the rebuild below under
    // the old unlock state. That is why the flag is put back before GamesSetupCurrentGames reads
    // it.
    if (games_saved_current_game >= 0) current_game = games_saved_current_game;
    if (games_saved_unlock >= 0) host->UserSetTriPeaksUnlocked(games_saved_unlock);
    games_saved_current_game = -1;
    games_saved_unlock = -1;
    GamesSetupCurrentGames();
}

// Compares with exact case and gives the list index, not the table row. A null code skips the loop
// and ends as -1; the log argument decides whether a miss is reported.
int GenClass::GamesGetGameNumFromNameCode(const char* code, char log)
{
    for (int i = 0; code && i < num_current_games; i++)
        if (strcmp(current_games[i].code, code) == 0) return i;
    if (log) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find code <%s>", code ? code : "");
    return -1;
}

// An empty or null name is logged whatever the log argument says; the argument governs only names
// that are not found.
int GenClass::GamesGetGameNumFromFilename(const char* name, char log)
{
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return -1;
    }
    for (int i = 0; i < num_current_games; i++)
        if (strcmp(current_games[i].name, name) == 0) return i;
    if (log) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find file <%s>", name);
    return -1;
}

const char* GenClass::GamesGetGameFilename(int n)
{
    if (!games_list_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Games list not setup");
        return "(No filename)";
    }
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num passed in");
        return "InvalidFilename";
    }
    return current_games[n].name;
}

// Differs from GamesGetGameFilename only on failure: both errors give one and the same text here,
// where the other has a text for each.
const char* GenClass::GamesGetGameFilenameSameForAll(int n)
{
    if (!games_list_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Games list not setup");
        return "(Invalid Filename)";
    }
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num passed in");
        return "(Invalid Filename)";
    }
    return current_games[n].name;
}

const char* GenClass::GamesGetCurrentGameFilenameSameForAll() { return GamesGetGameFilenameSameForAll(current_game); }

const char* GenClass::GamesGetGameNameCode(int n)
{
    if (!games_list_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Games list not setup");
        return "?";
    }
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num passed in");
        return "?";
    }
    return current_games[n].code;
}

// Gives null for a bad index without logging, so callers can use it as a test. The pointer leads
// into current_games, whose entries are overwritten when the list is rebuilt.
const GenGame* GenClass::GetCurrentGamesEntry(int n) const
{
    return (n >= 0 && n < num_current_games) ? &current_games[n] : nullptr;
}

// List index and table row drift apart as soon as a row is left out: if only row 2 is missing,
// list index 2 is table row 3. The translation therefore goes through the code, which is the same
// in both.
int GenClass::GetFullListGameNumForCurrentGamesGameNum(int n)
{
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num passed in");
        return -1;
    }
    return GetFullListGameNumFromGameCode(current_games[n].code);
}

int GenClass::GetFullListGameNumFromGameCode(const char* code)
{
    if (!code || !code[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No game code");
        return -1;
    }
    int row = full_games.RowOf(code);
    if (row < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find game code [%s]", code);
    return row;
}

// Searches the whole table, so it also finds games that are not on offer now. The answer is a
// table row and must not be used as an index into current_games.
int GenClass::GamesGetFullListGameNumFromFilename(const char* name)
{
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return -1;
    }
    for (int r = 0; r < full_games.count; r++)
        if (strcmp(full_games.rows[r].name, name) == 0) return r;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find file <%s>", name);
    return -1;
}

// The same search without regard to case, so "GOLF" finds a row named "Golf".
int GenClass::GamesGetFullListGameNumFromFilenameCaseInsensitive(const char* name)
{
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return -1;
    }
    for (int r = 0; r < full_games.count; r++)
        if (strcasecmp(full_games.rows[r].name, name) == 0) return r;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find file <%s>", name);
    return -1;
}

const char* GenClass::GetFullListGameFilenameFromNum(int row)
{
    if (!ValidRow(full_games, row)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num %d", row);
        return "?";
    }
    return full_games.rows[row].name;
}

const char* GenClass::GetFullListGameCodeFromNum(int row)
{
    if (!ValidRow(full_games, row)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num %d", row);
        return "?";
    }
    return full_games.rows[row].code;
}

// Points at the table's own row, not at the copy in current_games, and gives null after logging
// when the row is out of range.
const GenGame* GenClass::GetFullListGenGameFromNum(int row)
{
    if (!ValidRow(full_games, row)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num %d", row);
        return nullptr;
    }
    return &full_games.rows[row];
}

// An empty list is reported as an error, whereas a name that is simply not listed gives a quiet
// false.
bool GenClass::DoesFullGameFilenameExistInCurrentGamesList(const char* name)
{
    if (!name || !name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return false;
    }
    if (num_current_games < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No games");
        return false;
    }
    for (int i = 0; i < num_current_games; i++)
        if (strcmp(current_games[i].name, name) == 0) return true;
    return false;
}

bool GenClass::DoesFullGameGameCodeExistInCurrentGamesList(const char* code)
{
    if (!code || !code[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return false;
    }
    if (num_current_games < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No games");
        return false;
    }
    return GamesGetGameNumFromNameCode(code, 0) >= 0;
}

// Takes a table row and looks for its code in the current list, since the row number itself says
// nothing about the place there.
bool GenClass::DoesFullGameNumExistInCurrentGamesList(int row)
{
    if (!ValidRow(full_games, row)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num %d", row);
        return false;
    }
    return GamesGetGameNumFromNameCode(full_games.rows[row].code, 0) >= 0;
}

// The "GN_" text of a row, else its English display name.
const char* GenClass::TranslatedRowName(int row, char log)
{
    // The callers here check the row first, as this method does not. A row named Golf looks up
    // "GN_Golf". The token buffer is shared and is overwritten by each call.
    snprintf(games_token_text, sizeof(games_token_text), "GN_%s", full_games.rows[row].name);
    const char* text = EngLanguagesGetStringIfExists(games_token_text, nullptr);
    if (text) return text;
    if (log) DebugErrorAlt(__PRETTY_FUNCTION__, "No translation for <%s>", games_token_text);
    return full_games.rows[row].help->display_name;
}

const char* GenClass::GetGameName(int n)
{
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num: %d [%d]", n, num_current_games);
        return "(Invalid Game Name)";
    }
    int row = full_games.RowOf(current_games[n].code);
    // With no table row there is no token to translate, so the plain name from the list entry
    // serves.
    if (row < 0) return current_games[n].name;
    return TranslatedRowName(row, 1);
}

const char* GenClass::GetGameDisplayName(int n, char)
{
    if (n < 0 || n >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num: %d [%d]", n, num_current_games);
        return "(Invalid Game Name)";
    }
    return GetGameName(n);
}

const char* GenClass::GetFullListGameName(int row)
{
    if (!ValidRow(full_games, row)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num %d", row);
        return "(Invalid Game Name)";
    }
    return TranslatedRowName(row, 1);
}

// Unlike GetFullListGameName, a missing translation is not logged; the English name is used
// silently.
const char* GenClass::GetFullListGameNameFromNum(int row)
{
    if (!ValidRow(full_games, row)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num %d", row);
        return "(Invalid Game Name)";
    }
    return TranslatedRowName(row, 0);
}

const char* GenClass::GetFullListGameNameFromGameCode(const char* code)
{
    int row = full_games.RowOf(code);
    if (row < 0) return "(Invalid Game)";
    return TranslatedRowName(row, 0);
}

// The title of a section with its count and place (see GetFullListGameString).
const char* GenClass::SectionTitle(const GenGameSection* s)
{
    games_title_text[0] = 0;
    if (s->title[0]) {
        // Enough for any 32-bit number: "-2147483648" takes 11 characters and the closing zero.
        char number[16];
        snprintf(number, sizeof(number), "%d", s->count);
        // A count of 4 puts "4" into the title text. A count below 2, or a failed insertion, uses
        // the title without a number.
        if (s->count < 2 ||
            !EngLanguagesSetStringFromTokenWithArg(s->title, number, games_title_text, sizeof(games_title_text)))
            EngSafeStrcpy(games_title_text, EngLanguagesGetString(s->title), sizeof(games_title_text));
    }
    // The result lies in one of two buffers: games_title_text without a place, games_result_text
    // with one, as in "Title (Place)". Two are needed because snprintf must not read from the
    // buffer it writes.
    if (!s->place[0]) return games_title_text;
    snprintf(games_result_text, sizeof(games_result_text), "%s (%s)", games_title_text,
             EngLanguagesGetString(s->place));
    return games_result_text;
}

// Builds the text anew in games_result_text, joining the rules with single spaces. The first empty
// rule ends the section, so rules after a gap are not shown.
void GenClass::AppendSectionRules(const GenGameSection* s)
{
    games_result_text[0] = 0;
    for (int i = 0; i < GEN_NUM_SECTION_RULES && s->rules[i][0]; i++) {
        // The length so far is both the write offset and what is taken off the room left. snprintf
        // cuts long text and closes it, so the length stays below the buffer size.
        size_t len = strlen(games_result_text);
        snprintf(games_result_text + len, sizeof(games_result_text) - len, "%s%s", len ? " " : "",
                 EngLanguagesGetString(s->rules[i]));
    }
}

// Kind 1 gives the name, 2 the objective, 3 a section's title and 4 its rules. Only 1 and 2 allow
// a negative section. Kinds 3 and 4 return the same buffer, so a caller must use or copy one text
// before asking for the next.
const char* GenClass::GetFullListGameString(char kind, int row, int section, char)
{
    bool whole_game = kind == 1 || kind == 2;
    if (!ValidRow(full_games, row) || (section < 0 && !whole_game) || section >= GEN_NUM_SECTIONS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return "XXX";
    }
    const GenGameStrings* strings = full_games.rows[row].help;
    switch (kind) {
    case 1:
        return TranslatedRowName(row, 1);
    case 2:
        return EngLanguagesGetString(strings->objective);
    case 3: {
        const char* title = SectionTitle(&strings->sections[section]);
        // SectionTitle may already have written to the result buffer, and copying a string onto
        // itself is avoided.
        if (title != games_result_text) EngSafeStrcpy(games_result_text, title, sizeof(games_result_text));
        return games_result_text;
    }
    case 4:
        AppendSectionRules(&strings->sections[section]);
        return games_result_text;
    default:
        return "XXX";
    }
}

// Here n is the section and the game is the current one. If current_game is out of range the row
// becomes -1, which GetFullListGameString answers with "XXX".
const char* GenClass::GetGameString(char kind, int n)
{
    if (n < 0 && kind != 1 && kind != 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Num < 0 and not name or object");
        return "XXX";
    }
    return GetFullListGameString(kind, GetFullListGameNumForCurrentGamesGameNum(current_game), n, 0);
}
