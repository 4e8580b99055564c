// Decks and card faces: the records of a deck's settings file, the element
// slots of the card-face generator, the player's deck choice, the deck-change
// tracker, and the free functions of the deck catalogue and of the game side
// of deck changes.
#pragma once
#include <cstddef>

#include "Engine/EngTypes.h"
#include "Engine/Render/EngTga.h"

class Cards;
class LoadCards;
class MWinButton;

// Look of the generated faces (the MCG_ keys of a settings file). The byte
// layout travels raw in the deck-upload package, so the offsets are fixed.
struct CardsGenSettings {
    float fade_level;
    EngUInt8 use_base_col;
    EngUInt8 reserved1[3];
    float base_col[3];
    float court_cards_width;
    float court_cards_height;
    EngUInt8 court_cards_mirrored;
    EngUInt8 court_cards_trans;
    EngUInt8 add_pips_to_court_cards;
    EngUInt8 reserved2;
    float court_pips_x, court_pips_y, court_pips_w, court_pips_h;
    EngInt32 num_aces_pics;
    EngUInt8 add_aces_center_pip;
    EngUInt8 reserved3[3];
    float aces_center_pip_shift[4];
    float hearts_col[3];
    float diamonds_col[3];
    float spades_col[3];
    float clubs_col[3];
    EngUInt8 reserved4[2];
    EngUInt8 suits_no_colours;
    EngUInt8 suits_trans;
    EngInt32 ranks_on;
    float rank_x, rank_y, rank_w, rank_h;
    EngUInt8 rank_trans;
    EngUInt8 reserved5[3];
    EngInt32 main_pips_on;
    float main_pip_w, main_pip_h;
    float main_pips_w, main_pips_h;
    EngInt32 side_pips_on;
    float side_pips_x, side_pips_y, side_pips_w, side_pips_h;
};
static_assert(sizeof(CardsGenSettings) == 188, "CardsGenSettings is 188 bytes");
static_assert(offsetof(CardsGenSettings, court_pips_x) == 32, "court pips at 32");
static_assert(offsetof(CardsGenSettings, aces_center_pip_shift) == 56, "ace shifts at 56");
static_assert(offsetof(CardsGenSettings, reserved4) == 120, "reserved bytes at 120");
static_assert(offsetof(CardsGenSettings, ranks_on) == 124, "ranks on at 124");
static_assert(offsetof(CardsGenSettings, main_pips_on) == 148, "centre pips at 148");
static_assert(offsetof(CardsGenSettings, side_pips_h) == 184, "side pip height at 184");

// Which element pictures a deck uses (the DG_ keys).
struct CardsDeckSettings {
    EngInt32 base_type, suits_type, ranks_type, aces_type, kings_type, queens_type, jacks_type;
    EngInt32 default_shape, default_base, default_suits, default_ranks, default_aces;
    EngInt32 default_kings, default_queens, default_jacks;
    EngUInt8 aces_have_center_pip;
    EngUInt8 reserved[3];
};
static_assert(sizeof(CardsDeckSettings) == 64, "CardsDeckSettings is 64 bytes");
static_assert(offsetof(CardsDeckSettings, default_jacks) == 56, "standard jacks at 56");

extern const CardsGenSettings m_default_gen_settings;
extern const CardsDeckSettings m_default_deck_settings;

// Element kinds of the catalogue's type lists.
enum { CD_TYPE_SHAPES = 0, CD_TYPE_BASES, CD_TYPE_SUITS, CD_TYPE_RANKS, CD_TYPE_ACES, CD_TYPE_COURTS, CD_NUM_TYPES };
enum { CD_MAX_TYPE_ENTRIES = 50, CD_MAX_DECKS = 50, CD_NAME_SIZE = 32, CD_PATH_SIZE = 412 };

struct CardsDecksTypeEntry {
    EngUInt8 kind;
    char name[CD_NAME_SIZE];
};
struct CardsDecksTypeInfo {
    EngInt32 count;
    CardsDecksTypeEntry entries[CD_MAX_TYPE_ENTRIES];
};
extern CardsDecksTypeInfo cd_type_infos[CD_NUM_TYPES];
extern const char cd_type_dir_names[CD_NUM_TYPES][12];
extern const char cd_type_file_end_names[CD_NUM_TYPES][12];

// Generator element slots.
enum {
    MCG_ELEM_SHAPE = 0,
    MCG_ELEM_BASE,
    MCG_ELEM_SUITS,
    MCG_ELEM_RANKS,
    MCG_ELEM_ACES,
    MCG_ELEM_KINGS,
    MCG_ELEM_QUEENS,
    MCG_ELEM_JACKS,
    MCG_ELEM_BACK,
    MCG_ELEM_BACK_OVERLAY,
    MCG_ELEM_SIDE,
    MCG_NUM_ELEMS
};
enum { MCG_FILE_KIND_JPEG_BMP = 0, MCG_FILE_KIND_TGA = 1, MCG_FILE_KIND_PNG = 2 };
enum { MCG_ELEM_FILE_SIZE = 512 };
// The largest side of an element picture a deck may use.
enum { MCG_ELEM_MAX_SIDE = 4096 };
// A PNG, JPEG or BMP element larger than this is shrunk while it is decoded
// (a TGA one is refused):
// twice the largest card texture, so that each part of a sheet of 2 x 2
// (the suits) still covers a whole card.
enum { MCG_ELEM_DECODE_SIDE = 2048 };

struct McgElemPart {
    char file[MCG_ELEM_FILE_SIZE];  // folder and name without extension; empty = none
    EngTga image;
    int part_width, part_height;
    EngUInt8 loaded;
    EngUInt8 file_kind;
};

// The player's deck choice, part of the player's options.
enum { DECK_OPTIONS_OWN_BACKS = 16, DECK_OPTIONS_PATH_SIZE = 512 };
struct DeckOptions {
    EngInt32 deck_num;
    EngInt32 card_back;
    EngUInt8 four_colour_lock;
    char own_backs[DECK_OPTIONS_OWN_BACKS][DECK_OPTIONS_PATH_SIZE];
};

// What the loaded card images were made for.
class DecksVars {
public:
    DecksVars();
    EngInt32 last_deck;
    EngInt8 last_texture_quality;
    EngUInt8 loading_flag;
};

// What the card code asks of the game it belongs to. The game object
// implements it; tests give it a stand-in.
class CardsGameLink {
public:
    virtual ~CardsGameLink() {}
    virtual Cards* GetCards() = 0;
    virtual LoadCards* GetLoadCards() = 0;
    virtual DecksVars* GetDecksVars() = 0;
    // The loaded player's deck choice; null while no player is loaded.
    virtual DeckOptions* GetDeckOptions() = 0;
    // Card texture quality byte of the start-up settings (0..3).
    virtual int GetCardTextureQuality() = 0;
    // The player's card option byte (default 3).
    virtual EngUInt8 GetCardOptionByte() = 0;
    // A notice without buttons; 0 when no window toolkit exists to show it.
    virtual char PopupNotice(const char* text) = 0;
    virtual void PopupTurnOff() = 0;
    // Draws and shows one whole frame.
    virtual void RenderAndSwapBuffers() = 0;
};

// Built-in card backs and their deck-side pictures.
enum { DECKS_NUM_BUILT_IN_BACKS = 16 };
extern const char d_card_back_names[DECKS_NUM_BUILT_IN_BACKS][24];
extern const char d_deck_side_names[DECKS_NUM_BUILT_IN_BACKS][24];

// True when a name is one safe path component: not empty, no '/', not "."
// or "..", no leading '.', shorter than size.
char CardsDecksIsSafeName(const char* name, size_t size);

// Catalogue free functions.
void CardsDecksResetTypeLists();
int CardsDecksGetNumStandardType(int kind);
char* CardsDecksGetTypeStr(int kind, int index);
int CardsDecksGetNumStandardShapes();
int CardsDecksGetNumStandardBases();
int CardsDecksGetNumStandardSuits();
int CardsDecksGetNumStandardRanks();
int CardsDecksGetNumStandardAces();
int CardsDecksGetNumStandardCourts();
const char* CardsDecksGetStandardShapeStr(int index, MWinButton* button, void* data);
const char* CardsDecksGetStandardBaseStr(int index, MWinButton* button, void* data);
const char* CardsDecksGetStandardSuitsStr(int index, MWinButton* button, void* data);
const char* CardsDecksGetStandardRanksStr(int index, MWinButton* button, void* data);
const char* CardsDecksGetStandardAcesStr(int index, MWinButton* button, void* data);
const char* CardsDecksGetStandardCourtsStr(int index, MWinButton* button, void* data);
const char* CardsDecksGetDeckName(int index, MWinButton* button, void* cards);
char CardsDecksGetStringType(char* line, char* key, int kind, int* index);
char CardsDecksGetTypesDirListCB(int index, char* name, char* folder, void* data);
char CardsDecksUserDirListCB(int index, char* name, char* folder, void* data);
char CardsDecksStdDirListCB(int index, char* name, char* folder, void* data);
int CardsDecksSortTypeListCB(const void* a, const void* b);

// Game side of deck changes.
void DecksSetDefaultOptions(DeckOptions* options);
const char* DecksGetCardShadowFilename(CardsGameLink* game);
void DecksEnsureUsingCorrectDeck(CardsGameLink* game);
void DecksCheckIfDeckChanged(CardsGameLink* game, char reason, char notice);
void DecksSetupElementPathsForCardBackAndDeckSide(CardsGameLink* game, char printing);
// Makes the current deck's back and side from the player's chosen back and
// puts them in every generated deck of both colour modes. 0 (and nothing
// changed) when the pictures could not be made.
char DecksMakeCardBackAndSideForAllDecks(CardsGameLink* game);
char DecksIsCurrentCardBackDark(CardsGameLink* game);

// Blurs a square picture in place with the 1 2 1 kernel.
char CardsGenerateApplyBlurToData(int passes, EngTga* image);
