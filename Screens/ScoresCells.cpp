// Cell texts and row arithmetic of the best-score table.
#include "Screens/ScoresCells.h"

#include <cstdio>
#include <cstring>

namespace {

// The columns' order and their first shares of the table's width; the
// screen then shares the row by what the list shows: each column the room of
// its heading and its widest text, the names the rest, shortened with "..."
// where they run long.
const ScoresColumnInfo kLocalColumns[] = {
    {SCORES_COL_POS, 8},      {SCORES_COL_NAME, 25}, {SCORES_COL_COUNTRY, 14},
    {SCORES_COL_DATE, 18},    {SCORES_COL_TIME, 20}, {SCORES_COL_SCORE, 15},
};
const ScoresColumnInfo kWorldColumns[] = {
    {SCORES_COL_POS, 8},   {SCORES_COL_NAME, 14},   {SCORES_COL_DATE, 19},  {SCORES_COL_COUNTRY, 14},
    {SCORES_COL_TIME, 17}, {SCORES_COL_DEVICE, 14}, {SCORES_COL_SCORE, 14},
};
const char* const kTitles[SCORES_NUM_COLUMN_KINDS] = {"Pos", "Date", "Name", "Country", "Device", "Time", "Score"};
// Each kind's alignment: 0 left, 1 centred, 2 right, -1 the table's own.
const int kAligns[SCORES_NUM_COLUMN_KINDS] = {2, -1, 0, -1, -1, 1, 2};

// Names longer than the width keep this many characters before "...".
const int kScoresCellsShortName = 19;
// Rows above the player's row on a page centred on it.
const int kHalfPage = 7;

}  // namespace

int ScoresGetColumns(char world, int range, ScoresColumnInfo out[SCORES_NUM_COLUMN_KINDS]) {
    const ScoresColumnInfo* table = world ? kWorldColumns : kLocalColumns;
    const int count = world ? 7 : 6;
    for (int i = 0; i < count; i++) {
        out[i] = table[i];
        if (world && out[i].kind == SCORES_COL_DATE && range != 0) out[i].percentage = 14;
    }
    return count;
}

const char* ScoresColumnTitle(ScoresColumn kind) {
    return kind >= 0 && kind < SCORES_NUM_COLUMN_KINDS ? kTitles[kind] : "";
}

int ScoresColumnAlign(ScoresColumn kind) { return kind >= 0 && kind < SCORES_NUM_COLUMN_KINDS ? kAligns[kind] : -1; }

void ScoresFormatDate(const EngMiscDate& date, char short_form, char day_first, char* out, size_t size) {
    const int a = day_first ? date.day : date.month;
    const int b = day_first ? date.month : date.day;
    const int year = date.year;
    if (short_form)
        snprintf(out, size, "%02d/%02d", a, b);
    else if (year >= 2000 && year <= 2999)
        snprintf(out, size, "%02d/%02d/%02d", a, b, year - 2000);
    else
        snprintf(out, size, "%02d/%02d/%04d", a, b, year);
}

void ScoresFormatName(const char* name, char* out, size_t size) {
    if (!name) name = "";
    if (strlen(name) <= SCORES_NAME_WIDTH)
        snprintf(out, size, "%s", name);
    else
        snprintf(out, size, "%.*s...", kScoresCellsShortName, name);
}

int ScoresBuildRowMap(const ScoresScore* list, int count, bool (*keep)(const ScoresScore&, void*), void* context,
                      int map[SCORES_MAX_ROWS]) {
    int rows = 0;
    for (int i = 0; list && i < count && rows < SCORES_MAX_ROWS; i++)
        if (!keep || keep(list[i], context)) map[rows++] = i;
    return rows;
}

int ScoresFindMeFirstRow(int first, int me, int rows) {
    const int last_first = rows - (SCORES_ROWS_PER_PAGE - 1);
    if (first + (SCORES_ROWS_PER_PAGE - 1) < me) {
        first = me - kHalfPage;
        if (first > last_first) first = last_first;
    } else if (first > me) {
        first = me - kHalfPage;
        if (first > last_first) first = last_first;
        if (first < 0) first = 0;
    }
    return first;
}
