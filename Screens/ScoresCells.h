// The texts and row arithmetic of the best-score table: a cell's date and
// name, the rows a list shows (all, or those of the player and friends) and
// where the page must start to show the player's row in its middle.
#pragma once
#include <cstddef>

#include "Online/Codec/ScoresCodec.h"

enum {
    SCORES_MAX_ROWS = 100,     // the row map never holds more
    SCORES_ROWS_PER_PAGE = 15,
    SCORES_NAME_WIDTH = 22,    // characters of a name shown whole
};

// The columns of the table, in the order of the local or the world list.
enum ScoresColumn {
    SCORES_COL_POS = 0,
    SCORES_COL_DATE,
    SCORES_COL_NAME,
    SCORES_COL_COUNTRY,
    SCORES_COL_DEVICE,
    SCORES_COL_TIME,
    SCORES_COL_SCORE,
    SCORES_NUM_COLUMN_KINDS
};

struct ScoresColumnInfo {
    ScoresColumn kind;
    int percentage;
};

// The columns of a list: 6 for the local list, 7 for the world list (whose
// date column is narrower for a range other than all time).
int ScoresGetColumns(char world, int range, ScoresColumnInfo out[SCORES_NUM_COLUMN_KINDS]);
// The column title of a kind.
const char* ScoresColumnTitle(ScoresColumn kind);
// The alignment of a kind's texts (an MWinTextAlign), or -1 for the table's own.
int ScoresColumnAlign(ScoresColumn kind);

// "dd/mm/yy", "mm/dd/yy" (day first when day_first), four digits for a
// year outside 2000-2999, or day and month only when short_form.
void ScoresFormatDate(const EngMiscDate& date, char short_form, char day_first, char* out, size_t size);
// A name of up to 22 characters whole, a longer one as its first 19 and "...".
void ScoresFormatName(const char* name, char* out, size_t size);

// Fills map with the list indexes to show in order (at most 100, never more
// than the list); keep, when given, chooses the entries. Returns the count.
int ScoresBuildRowMap(const ScoresScore* list, int count, bool (*keep)(const ScoresScore&, void*), void* context,
                      int map[SCORES_MAX_ROWS]);
// The first row shown after Find Me brings row me into view from a page
// starting at first, with rows rows in all.
int ScoresFindMeFirstRow(int first, int me, int rows);
