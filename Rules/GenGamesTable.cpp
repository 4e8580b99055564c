// The program's games table, made from the rows of
// Online/Codec/GamesTable.inc (which says what each field holds), and the
// glossary tokens of the help screen.
#include "Rules/GenGames.h"

#include <cstring>

#include "Rules/GenClass.h"

namespace {

// A parenthesised list without its parentheses.
#define GEN_UNPAREN(...) __VA_ARGS__

// Each row's rules page.
#define GEN_ROW(code, highest, name, setup, skill, ease, decks, autoplay, level1, level2, level3, four_colours, \
                glossary, stock, scoring, layout, advice, video, ...)                                           \
    const GenGameStrings kHelp##code = {__VA_ARGS__};
#include "Online/Codec/GamesTable.inc"
#undef GEN_ROW

// The second pass over the same rows fills GenGame in its field order, so the parameters and the
// struct must change together. The glossary list comes in parentheses so that its commas don't
// split it into several macro arguments. The rules page, taken by the dots, is left out here and
// reached through the kHelp object of the first pass. The code is also turned into a string, which
// has room for 7 characters and the terminator.
#define GEN_ROW(code, highest, name, setup, skill, ease, decks, autoplay, level1, level2, level3, four_colours, \
                glossary, stock, scoring, layout, advice, video, ...)                                           \
    {#code, highest, name, setup, skill, ease, decks, autoplay, level1, level2, level3, four_colours,            \
     {GEN_UNPAREN glossary}, stock, scoring, layout, advice, video, &kHelp##code},
const GenGame kRows[] = {
#include "Online/Codec/GamesTable.inc"
};
#undef GEN_ROW

}  // namespace

// The count comes from the array's size, so a row added to the include file is counted without
// another edit.
const GenGamesTable gen_games_table = {kRows, static_cast<int>(sizeof(kRows) / sizeof(kRows[0]))};

int GenGamesTable::RowOf(const char* code) const
{
    // A null code skips the loop and gives -1, the same answer as an unknown code.
    for (int r = 0; code && r < count; r++)
        if (strcmp(rows[r].code, code) == 0) return r;
    return -1;
}

const GenGame* GenGamesTable::Find(const char* code) const
{
    const int r = RowOf(code);
    // The pointer leads into the table's own rows, so the caller must not free it.
    return r < 0 ? nullptr : &rows[r];
}

// The index is the term's number: 1 is the foundation, 18 is up or down in suit. A missing entry
// would still compile and leave a null at the end.
const char* const glos_tokens[GEN_NUM_GLOSSARY + 1] = {
    "Help_GlossaryTitleList",
    "Help_GlossaryTextFoundation",
    "Help_GlossaryTextCell",
    "Help_GlossaryTextTableau",
    "Help_GlossaryTextFan",
    "Help_GlossaryTextStock",
    "Help_GlossaryTextWaste",
    "Help_GlossaryTextReserve",
    "Help_GlossaryTextUpInSuit",
    "Help_GlossaryTextUpBySameColour",
    "Help_GlossaryTextUpByAltColour",
    "Help_GlossaryTextDownByAltColour",
    "Help_GlossaryTextDownInSuit",
    "Help_GlossaryTextDownBySameColour",
    "Help_GlossaryTextDownByDifferentSuit",
    "Help_GlossaryTextUpAnySuit",
    "Help_GlossaryTextDownAnySuit",
    "Help_GlossaryTextUpOrDownAnySuit",
    "Help_GlossaryTextUpOrDownInSuit",
};
