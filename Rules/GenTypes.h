// The state of one card table: the variable block, the deal plan, the held
// cards and every pile, addressed by place codes.
#pragma once
#include <cstddef>

#include "Cards/CardGroup.h"
#include "Engine/EngTypes.h"

// Limits of a table.
enum {
    GEN_MAX_FOUNDATIONS = 12,
    GEN_MAX_CELLS = 11,
    GEN_MAX_TABLEAUS = 52,
    GEN_MAX_FANS = 64,
    GEN_MAX_RESERVES = 28,
    GEN_MAX_DECKS = 3,
    GEN_MAX_CARDS = 156,
};

// Place codes: the base of a code is its group set; the pile number is the
// place minus its group set.
enum {
    GEN_PLACE_FOUNDATION = 10,
    GEN_PLACE_CELL = 100,
    GEN_PLACE_TABLEAU = 200,
    GEN_PLACE_FAN = 300,
    GEN_PLACE_DECK = 400,
    GEN_PLACE_WASTE = 500,
    GEN_PLACE_RESERVE = 600,
    GEN_PLACE_DEAL = 800,
    GEN_PLACE_HELD = 801,
};

// Indexes of the pickup and drop rule arrays.
enum GenPileKind {
    GEN_KIND_CELL = 0,
    GEN_KIND_FOUNDATION = 1,
    GEN_KIND_TABLEAU = 2,
    GEN_KIND_TABLEAU_SPACE = 3,
    GEN_KIND_FAN = 4,
    GEN_KIND_FAN_SPACE = 5,
    GEN_KIND_DECK = 6,
    GEN_KIND_WASTE = 7,
    GEN_KIND_WASTE_SPACE = 8,
    GEN_KIND_RESERVE = 9,
    GEN_NUM_KINDS = 10,
};

// The rule code that allows nothing.
enum { GEN_RULE_NOTHING = 16 };

// The variable block of a table. Saved games and undo entries hold it as 128
// little-endian bytes; the offsets are pinned below.
struct GenVars {
    EngUInt32 deal_num;
    EngUInt8 aces_high;
    EngUInt8 reserved1[3];
    EngInt32 total_cards;
    EngInt32 cards_to_deal;
    EngInt32 num_foundations;
    EngInt32 num_cells;
    EngInt32 num_tableaus;
    EngInt32 num_fans;
    EngInt32 num_reserves;
    EngInt32 reserves_for_save;
    EngUInt8 pickup_rule[GEN_NUM_KINDS];
    EngUInt8 drop_rule[GEN_NUM_KINDS];
    EngUInt8 ranks_wrap;
    EngUInt8 deck_in_use;
    EngUInt8 waste_in_use;
    EngUInt8 reserves_in_use;
    EngUInt8 tableau_show_space;
    EngUInt8 tableau_gaps_halved;
    EngUInt8 reserved2[2];
    float tableau_reach;
    float fan_width_limit;
    EngUInt8 foundation_show_space;
    EngUInt8 reserved3[3];
    EngInt32 foundation_rank;
    EngInt32 tableau_space_rank;
    EngInt32 fan_space_rank;
    EngUInt8 deck_space_kind;
    EngUInt8 reserve_only_while_empty;
    EngUInt8 reserve_spread_down;
    EngUInt8 reserve_show_space;
    EngUInt8 reserves_stacked;
    EngUInt8 fans_no_press;
    EngUInt8 quick_move_foundation_order;
    EngUInt8 stacked_tableau_first_card;
    EngInt32 moves_made;
    EngUInt8 stats_state;
    EngUInt8 reserved4[3];
    EngInt32 undo_cheats;
    EngInt32 undo_others;
    EngInt32 put_backs;
    EngUInt8 game_counter;
    EngUInt8 player_chose_number;
    EngUInt8 quick_move_preset;
    EngUInt8 tutorial_game;
    EngUInt8 game_time_check_failed;
    EngUInt8 reserved5[3];
};
static_assert(sizeof(GenVars) == 128, "GenVars is 128 bytes");
static_assert(offsetof(GenVars, total_cards) == 8, "GenVars layout");
static_assert(offsetof(GenVars, pickup_rule) == 40 && offsetof(GenVars, drop_rule) == 50, "GenVars layout");
static_assert(offsetof(GenVars, ranks_wrap) == 60 && offsetof(GenVars, tableau_reach) == 68, "GenVars layout");
static_assert(offsetof(GenVars, foundation_show_space) == 76 && offsetof(GenVars, foundation_rank) == 80,
              "GenVars layout");
static_assert(offsetof(GenVars, deck_space_kind) == 92 && offsetof(GenVars, moves_made) == 100, "GenVars layout");
static_assert(offsetof(GenVars, undo_cheats) == 108 && offsetof(GenVars, game_counter) == 120, "GenVars layout");
static_assert(offsetof(GenVars, game_time_check_failed) == 124, "GenVars layout");

// A pile that can stand in an array: built empty, without an owner.
class GenPile : public CardGroup {
public:
    GenPile() : CardGroup(nullptr, nullptr) {}
};

// The plan of one deal.
struct Deal {
    EngInt32 places[GEN_MAX_CARDS];  // destination of each card of the deal pile
    EngUInt8 mode;                   // 1 all face up; 3 also a triangle
    EngUInt8 first_to_foundation;
    float speed_factor;
    GenPile cards;  // "Deal", place 800
};

// What the last standard pickup lifted: 492 bytes.
struct SelectionSnapshot {
    EngInt32 place;
    EngInt32 group_set;
    EngInt32 pile_num;
    EngInt16 card_index;
    EngUInt8 reserved[2];
    EngInt32 last_index;
    EngInt32 num_cards;
    CardTiny cards[GEN_MAX_CARDS];
};
static_assert(sizeof(SelectionSnapshot) == 492, "SelectionSnapshot is 492 bytes");

// The cards the player holds.
struct Selection {
    GenPile cards;
    EngInt32 source_place;
    SelectionSnapshot snapshot;
};

// The complete state of one table. Only the first N piles of each kind are in
// use, N being the count in the vars.
struct Gen {
    EngUInt32 spare;
    EngUInt8 set_up;     // 0 before the Setup finished; 2 in a pre-pickup copy holding a table
    EngUInt8 game_over;
    // 1 while no card of the played piles is highlighted, so clearing the
    // highlights has nothing to do; 0 when that is not known.
    EngUInt8 highlights_cleared = 0;
    GenVars vars;
    GenPile deck;
    GenPile waste;
    GenPile reserves[GEN_MAX_RESERVES];
    GenPile foundations[GEN_MAX_FOUNDATIONS];
    GenPile tableaus[GEN_MAX_TABLEAUS];
    GenPile fans[GEN_MAX_FANS];
    GenPile cells[GEN_MAX_CELLS];
    Deal deal;
    Selection selection;
};

// One entry of the pickupable or droppable list: a card (or an empty space)
// in the live table.
struct GenCardRef {
    EngInt32 group_set;
    EngInt32 pile_num;
    EngUInt8 empty_space;
    EngUInt8 source_pile;
    EngInt32 card_index;
    CardGroup* pile;
    Card* card;
};

enum { GEN_MAX_PICKUPABLE = 156, GEN_MAX_DROPPABLE = 52 };

// The saved forms of a Deal and a Selection inside a saved-game file, as
// little-endian bytes (see GenClassSavedGameFile.cpp for the fields).
enum {
    GEN_DEAL_COMPACT_SIZE = 18844,
    GEN_SELECTION_COMPACT_SIZE = 18708,
    GEN_COMPACT_HEADER_SIZE = 74114,
    GEN_COMPACT_PILE_SIZE = 18212,
    GEN_SAVED_GAME_PATH_SIZE = 1024,
};
struct DealCompact {
    EngUInt8 bytes[GEN_DEAL_COMPACT_SIZE];
};
struct SelectionCompact {
    EngUInt8 bytes[GEN_SELECTION_COMPACT_SIZE];
};
static_assert(sizeof(DealCompact) == 18844, "DealCompact is 18,844 bytes");
static_assert(sizeof(SelectionCompact) == 18708, "SelectionCompact is 18,708 bytes");
