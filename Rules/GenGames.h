// The games table: one row per solitaire (written in
// Online/Codec/GamesTable.inc), and the glossary tokens of the help screen.
// The program hands its table (gen_games_table) to the rules engine and the
// player's options; every count of solitaires is the table's count.
#pragma once
#include "Engine/EngTypes.h"

class GenClass;

typedef void (GenClass::*GenSetupFunc)();

enum { GEN_MAX_GLOSSARY_IDS = 16, GEN_NUM_GLOSSARY = 18 };
enum { GEN_NUM_SECTIONS = 8, GEN_NUM_SECTION_RULES = 4, GEN_TOKEN_SIZE = 64 };
enum { GEN_CODE_SIZE = 8 };

// The mark the empty stock shows.
enum GenStockMark {
    GEN_STOCK_UNMARKED,    // none is set
    GEN_STOCK_REDEALS,     // the waste can be turned back over
    GEN_STOCK_NO_REDEAL,   // it cannot
    GEN_STOCK_BY_COUNTER,  // it can while the game's counter is 1 or more
};

// The scoring systems; Game/Score.cpp says what each scores.
enum GenScoring {
    GEN_SCORE_STANDARD,                 // the default system
    GEN_SCORE_ACCORDION,                // a line shortened, no foundation
    GEN_SCORE_SAME_COLOUR,              // pairs down in the same colour
    GEN_SCORE_ALTERNATE,                // pairs down in alternate colours
    GEN_SCORE_ALTERNATE_NO_CHEAT_UNDO,  // the same, undo without the cheat penalty
    GEN_SCORE_ALTERNATE_UNDO_100,       // the same, each undo costing 100
    GEN_SCORE_IN_SUIT_NO_CHEAT_UNDO,    // pairs down in suit, undo without the cheat penalty
    GEN_SCORE_IN_SUIT,                  // pairs down in suit
    GEN_SCORE_ANY_SUIT_NO_CHEAT_UNDO,   // pairs down in any suit, undo without the cheat penalty
    GEN_SCORE_DIFFERENT_SUIT,           // pairs down in another suit
    GEN_SCORE_SPIDER,                   // pairs in suit, and in any suit on the fans
    GEN_SCORE_CURDS_AND_WHEY,           // its own pairs
    GEN_SCORE_GAPS,                     // its own rows, no foundation
    GEN_SCORE_BUFFALO_BILL,             // 25 a foundation card
    GEN_SCORE_BARONESS,                 // cards removed
    GEN_SCORE_MEMORY,                   // cards removed, undo free
    GEN_SCORE_MONTE_CARLO,              // cards removed
    GEN_SCORE_POKER,                    // poker hands
    GEN_SCORE_TRI_PEAKS,                // runs of cards
    GEN_SCORE_CLOCK,                    // hours completed
    GEN_SCORE_PYRAMID,                  // each undo costing 100
    GEN_SCORE_NO_CHEAT_UNDO,            // undo without the cheat penalty
    GEN_SCORE_GRANDFATHERS_CLOCK,       // less the twelve cards dealt home
    GEN_SCORE_TWENTY,                   // less the eight cards dealt home
    GEN_NUM_SCORINGS
};

struct GenGameSection {
    char title[GEN_TOKEN_SIZE];
    EngInt32 count;
    char place[GEN_TOKEN_SIZE];
    char rules[GEN_NUM_SECTION_RULES][GEN_TOKEN_SIZE];
};

// A solitaire's rules page.
struct GenGameStrings {
    char display_name[64];
    char objective[GEN_TOKEN_SIZE];
    GenGameSection sections[GEN_NUM_SECTIONS];
};

// One solitaire: a row of the table (Online/Codec/GamesTable.inc says what
// each field holds).
struct GenGame {
    char code[GEN_CODE_SIZE];
    EngInt32 highest_score;
    char name[64];  // file stem and the key of the "GN_" name token
    GenSetupFunc Setup;  // the family's set-up member that lays the solitaire out
    EngUInt8 skill;
    EngUInt8 ease;
    EngInt32 decks;
    EngUInt8 autoplay;
    EngUInt8 level1;
    EngUInt8 level2;
    EngUInt8 level3;
    EngUInt8 four_colours;
    EngInt32 glossary[GEN_MAX_GLOSSARY_IDS];
    GenStockMark stock_mark;
    GenScoring scoring;
    char layout[GEN_CODE_SIZE];  // the row whose layout lines it reads, or ""
    char advice[GEN_CODE_SIZE];  // the row whose assisted-play steps teach it, or ""
    char video[GEN_CODE_SIZE];   // the row whose tutorial video teaches it, or ""
    const GenGameStrings* help;
};

// A games table: its rows in the order of the games list.
struct GenGamesTable {
    const GenGame* rows;
    int count;

    // The row with that code, or -1.
    int RowOf(const char* code) const;
    // The row with that code, or null.
    const GenGame* Find(const char* code) const;
};

// The program's table (Rules/GenGamesTable.cpp).
extern const GenGamesTable gen_games_table;

// Row 0 is the token of the glossary titles; row n the explanation of term n.
extern const char* const glos_tokens[GEN_NUM_GLOSSARY + 1];
