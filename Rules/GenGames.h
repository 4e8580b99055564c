// The games table: one row per solitaire, with its rules texts in a parallel
// table, and the glossary tokens of the help screen.
#pragma once
#include "Engine/EngTypes.h"
#include "Online/Codec/GameCodes.h"

class GenClass;

typedef void (GenClass::*GenSetupFunc)();

enum { GEN_NUM_FULL_GAMES = 87, GEN_MAX_GLOSSARY_IDS = 16, GEN_NUM_GLOSSARY = 18 };
enum { GEN_NUM_SECTIONS = 8, GEN_NUM_SECTION_RULES = 4, GEN_TOKEN_SIZE = 64 };

// One solitaire.
struct GenGame {
    char name[64];  // file stem and the key of the "GN_" name token
    char code[8];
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
};

struct GenGameSection {
    char title[GEN_TOKEN_SIZE];
    EngInt32 count;
    char place[GEN_TOKEN_SIZE];
    char rules[GEN_NUM_SECTION_RULES][GEN_TOKEN_SIZE];
};

struct GenGameStrings {
    char display_name[64];
    char objective[GEN_TOKEN_SIZE];
    GenGameSection sections[GEN_NUM_SECTIONS];
};

// The rows in table order (Rules/GenGamesTable.cpp).
extern const GenGame gen_full_games[GEN_NUM_FULL_GAMES];
extern const GenGameStrings gen_game_strings[GEN_NUM_FULL_GAMES];

// Row 0 is the token of the glossary titles; row n the explanation of term n.
extern const char* const glos_tokens[GEN_NUM_GLOSSARY + 1];

