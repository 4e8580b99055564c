// A deck's settings file: lines of "KEY: value" that fill the generator
// settings (MCG_ keys) and the element choice (DG_ keys) of the current deck.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"

// The code here turns a deck's text file into the two settings structs of a Cards object and back.
// One table, kKeys, drives both directions: it gives each key its field, its type and its range,
// so reading and writing share the same description. Loading first restores the defaults, then
// ReadLine finds the key of each line and ReadValue parses, limits and stores the value. Saving
// writes every key from the structs in the order of kWriteOrder, and only for user decks. Element
// choices are held as indexes into the catalogue's type lists but stored in the file as names, so
// those lists must be filled before a load or save.
const CardsGenSettings m_default_gen_settings = {
    0.0f,                // fade level
    0,       {0, 0, 0},  // use base colour
    {1.0f, 1.0f, 1.0f},  // base colour
    0.5f,    0.742f,     // court picture width and height
    0,       0,    1, 0,  // mirrored, court blend, pips on courts
    0.1f,    0.1f, 1.0f, 1.0f,  // court pips x, y, w, h
    0,       0,    {0, 0, 0},   // ace pictures, ace centre pip
    {0, 0, 0, 0},              // ace centre-pip shifts
    {1.0f, 0.0f, 0.0f},        // hearts
    {1.0f, 0.0f, 0.0f},        // diamonds
    {0.0f, 0.0f, 0.0f},        // spades
    {0.0f, 0.0f, 0.0f},        // clubs
    {1, 1},  0,    0,           // reserved, suits keep colours, suit blend
    1,                          // corner ranks
    0.1f,    0.05f, 1.0f, 1.0f, // rank x, y, w, h
    0,       {0, 0, 0},         // rank blend
    1,       1.0f, 1.0f, 0.85f, 1.0f,  // centre pips
    2,       0.16f, 0.15f, 1.0f, 1.0f, // side pips
};

// Every load starts from this, and a name key that is absent or unknown leaves its field as it is
// here. An index of 0 means the entry that the catalogue sorts first, such as "Normal" for shapes
// when that picture exists.
const CardsDeckSettings m_default_deck_settings = {};

namespace {

// The type must agree with the field, because it decides how many bytes are read or written
// through an untyped pointer: a float, an EngUInt8, a 32-bit integer, three floats in a row, or an
// integer index into a type list.
enum KeyType { K_FLOAT, K_BYTE, K_INT, K_COLOUR, K_NAME };

// One key of the file: where its value lives and the range it is held to.
struct KeyInfo {
    const char* key;
    KeyType type;
    char in_deck;  // 0 generator settings, 1 deck settings
    // Counted in bytes from the start of the struct that in_deck selects, so it has no meaning
    // without that flag.
    size_t offset;
    // Both ends are allowed values. For a colour they apply to each of the three channels, and for
    // names they are not used.
    float lo, hi;
    int list_kind;  // for names
};

// Each macro fills two members at once, in_deck and offset, so that a field cannot be paired with
// the wrong struct.
#define G(f) 0, offsetof(CardsGenSettings, f)
#define D(f) 1, offsetof(CardsDeckSettings, f)

// In the order the reader tests them: a key that contains another comes
// first (MCG_USE_BASE_COL before MCG_BASE_COL).
const KeyInfo kKeys[] = {
    {"MCG_FADE_LEVEL", K_FLOAT, G(fade_level), 0, 1, 0},
    {"MCG_USE_BASE_COL", K_BYTE, G(use_base_col), 0, 1, 0},
    {"MCG_BASE_COL", K_COLOUR, G(base_col), 0, 1, 0},
    {"MCG_COURT_CARDS_WIDTH", K_FLOAT, G(court_cards_width), 0, 1, 0},
    {"MCG_COURT_CARDS_HEIGHT", K_FLOAT, G(court_cards_height), 0, 1, 0},
    {"MCG_COURT_CARDS_MIRRORED", K_BYTE, G(court_cards_mirrored), 0, 1, 0},
    {"MCG_COURT_CARDS_TRANS", K_BYTE, G(court_cards_trans), 0, 2, 0},
    {"MCG_ADD_PIPS_TO_COURT_CARDS", K_BYTE, G(add_pips_to_court_cards), 0, 2, 0},
    {"MCG_COURT_PIPS_X", K_FLOAT, G(court_pips_x), -0.5f, 0.5f, 0},
    {"MCG_COURT_PIPS_Y", K_FLOAT, G(court_pips_y), -0.5f, 0.5f, 0},
    {"MCG_COURT_PIPS_W", K_FLOAT, G(court_pips_w), 0, 4, 0},
    {"MCG_COURT_PIPS_H", K_FLOAT, G(court_pips_h), 0, 4, 0},
    {"MCG_NUM_ACES_PICS", K_INT, G(num_aces_pics), 0, 4, 0},
    {"MCG_ADD_ACES_CENTER_PIP", K_BYTE, G(add_aces_center_pip), 0, 2, 0},
    {"MCG_HEARTS_COL", K_COLOUR, G(hearts_col), 0, 1, 0},
    {"MCG_SPADES_COL", K_COLOUR, G(spades_col), 0, 1, 0},
    {"MCG_DIAMONDS_COL", K_COLOUR, G(diamonds_col), 0, 1, 0},
    {"MCG_CLUBS_COL", K_COLOUR, G(clubs_col), 0, 1, 0},
    {"MCG_SUITS_TRANS", K_BYTE, G(suits_trans), 0, 2, 0},
    {"MCG_SUITS_NO_COLOURS", K_BYTE, G(suits_no_colours), 0, 1, 0},
    {"MCG_RANKS_ON", K_INT, G(ranks_on), 0, 2, 0},
    {"MCG_RANK_X", K_FLOAT, G(rank_x), -0.5f, 0.5f, 0},
    {"MCG_RANK_Y", K_FLOAT, G(rank_y), -0.5f, 0.5f, 0},
    {"MCG_RANK_W", K_FLOAT, G(rank_w), 0, 4, 0},
    {"MCG_RANK_H", K_FLOAT, G(rank_h), 0, 4, 0},
    {"MCG_RANK_TRANS", K_BYTE, G(rank_trans), 0, 2, 0},
    {"MCG_MAIN_PIPS_ON", K_INT, G(main_pips_on), 0, 1, 0},
    {"MCG_MAIN_PIP_W", K_FLOAT, G(main_pip_w), 0, 4, 0},
    {"MCG_MAIN_PIP_H", K_FLOAT, G(main_pip_h), 0, 4, 0},
    {"MCG_MAIN_PIPS_W", K_FLOAT, G(main_pips_w), 0, 2, 0},
    {"MCG_MAIN_PIPS_H", K_FLOAT, G(main_pips_h), 0, 2, 0},
    {"MCG_SIDE_PIPS_ON", K_INT, G(side_pips_on), 0, 3, 0},
    {"MCG_SIDE_PIPS_X", K_FLOAT, G(side_pips_x), -0.5f, 0.5f, 0},
    {"MCG_SIDE_PIPS_Y", K_FLOAT, G(side_pips_y), -0.5f, 0.5f, 0},
    {"MCG_SIDE_PIPS_W", K_FLOAT, G(side_pips_w), 0, 4, 0},
    {"MCG_SIDE_PIPS_H", K_FLOAT, G(side_pips_h), 0, 4, 0},
    {"DG_BASE_TYPE", K_INT, D(base_type), 0, 2, 0},
    {"DG_SUITS_TYPE", K_INT, D(suits_type), 0, 2, 0},
    {"DG_RANKS_TYPE", K_INT, D(ranks_type), 0, 2, 0},
    {"DG_ACES_TYPE", K_INT, D(aces_type), 0, 2, 0},
    {"DG_KINGS_TYPE", K_INT, D(kings_type), 0, 2, 0},
    {"DG_QUEENS_TYPE", K_INT, D(queens_type), 0, 2, 0},
    {"DG_JACKS_TYPE", K_INT, D(jacks_type), 0, 2, 0},
    {"DG_DEFAULT_SHAPE_STR", K_NAME, D(default_shape), 0, 0, CD_TYPE_SHAPES},
    {"DG_DEFAULT_BASE_STR", K_NAME, D(default_base), 0, 0, CD_TYPE_BASES},
    {"DG_DEFAULT_SUITS_STR", K_NAME, D(default_suits), 0, 0, CD_TYPE_SUITS},
    {"DG_DEFAULT_RANKS_STR", K_NAME, D(default_ranks), 0, 0, CD_TYPE_RANKS},
    {"DG_DEFAULT_ACES_STR", K_NAME, D(default_aces), 0, 0, CD_TYPE_ACES},
    {"DG_DEFAULT_JACKS_STR", K_NAME, D(default_jacks), 0, 0, CD_TYPE_COURTS},
    {"DG_DEFAULT_QUEENS_STR", K_NAME, D(default_queens), 0, 0, CD_TYPE_COURTS},
    {"DG_DEFAULT_KINGS_STR", K_NAME, D(default_kings), 0, 0, CD_TYPE_COURTS},
    {"DG_ACES_HAVE_CENTER_PIP", K_BYTE, D(aces_have_center_pip), 0, 1, 0},
};
#undef G
#undef D

// Counted from the table, so the reader picks up a new key by itself; the writer does so only when
// the key's index is added to kWriteOrder.
const int kNumKeys = sizeof(kKeys) / sizeof(kKeys[0]);

// The order of the written lines, as indexes into kKeys.
const int kWriteOrder[] = {0,  1,  2,  5,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                           18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                           36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
// The order departs from the table in one place: index 5, the mirrored flag, is written before the
// court width and height at 3 and 4. A key inserted in the middle of kKeys shifts all later
// indexes, so this list and the number checked here have to change with it.
static_assert(sizeof(kWriteOrder) / sizeof(kWriteOrder[0]) == 52, "52 lines are written");

// The helpers log under the name of the load method, where __PRETTY_FUNCTION__ would name the
// helper instead.
const char kLoad[] = "Cards::DecksLoadDeckSettings(int)";

void* FieldOf(Cards* c, const KeyInfo& k)
{
    // The address is worked out in bytes, so the pointer has to be char before the offset is
    // added.
    char* base = k.in_deck ? reinterpret_cast<char*>(&c->decks_deck_settings)
                           : reinterpret_cast<char*>(&c->decks_gen_settings);
    return base + k.offset;
}

// Holds a value to its range; a value outside it (or not a number) is
// logged, and a number beyond the range takes the nearest end.
bool HoldToRange(const KeyInfo& k, double* v)
{
    // This test has to be separate, since every comparison with a NaN is false and the range check
    // below would let it through. Returning false makes the caller keep the present value.
    if (std::isnan(*v)) {
        DebugErrorAlt(kLoad, "Value of %s is not a number: kept", k.key);
        return false;
    }
    // The value is corrected rather than refused: an MCG_RANK_X of 0.8 becomes 0.5, and an
    // MCG_SIDE_PIPS_ON of 7 becomes 3.
    if (*v < k.lo || *v > k.hi) {
        DebugErrorAlt(kLoad, "Value of %s out of range (%g): held to %g..%g", k.key, *v, (double)k.lo,
                      (double)k.hi);
        *v = *v < k.lo ? k.lo : k.hi;
    }
    return true;
}

void ReadValue(Cards* c, const KeyInfo& k, char* line)
{
    void* field = FieldOf(c, k);
    // Serves as the search key for names and as the start of the sscanf format for numbers. In
    // sscanf the key must stand at the very start of the line, while the blank matches any amount
    // of white space, even none.
    std::string fmt = std::string(k.key) + ": ";
    if (k.type == K_NAME) {
        int* index = static_cast<int*>(field);
        // On an unknown name the index is not touched, so the field keeps its default and the load
        // goes on.
        if (!CardsDecksGetStringType(line, &fmt[0], k.list_kind, index))
            DebugErrorAlt(kLoad, "Unknown element name in line <%s>", line);
        return;
    }
    if (k.type == K_COLOUR) {
        float rgb[3];
        // A colour needs all three numbers; with fewer, none of its channels change.
        if (std::sscanf(line, (fmt + "%f %f %f").c_str(), &rgb[0], &rgb[1], &rgb[2]) != 3) return;
        for (int i = 0; i < 3; i++) {
            double v = rgb[i];
            // Channels are judged one by one, so a NaN in one keeps that channel's old value while
            // the other two are still stored.
            if (HoldToRange(k, &v)) static_cast<float*>(field)[i] = (float)v;
        }
        return;
    }
    // A double holds every 32-bit integer and every float exactly, so one range check can serve
    // all number types.
    double v = 0;
    if (k.type == K_FLOAT) {
        float f;
        if (std::sscanf(line, (fmt + "%f").c_str(), &f) != 1) return;
        v = f;
    } else {
        int i;
        if (std::sscanf(line, (fmt + "%d").c_str(), &i) != 1) return;
        v = i;
    }
    if (!HoldToRange(k, &v)) return;
    if (k.type == K_FLOAT) *static_cast<float*>(field) = (float)v;
    if (k.type == K_INT) *static_cast<EngInt32*>(field) = (EngInt32)v;
    // The table's byte ranges end at 2 or less, and the value has already been held to them, so
    // the narrowing loses nothing.
    if (k.type == K_BYTE) *static_cast<EngUInt8*>(field) = (EngUInt8)(int)v;
}

void ReadLine(Cards* c, char* line)
{
    size_t n = std::strlen(line);
    // The line feed goes first and then the carriage return, so files with either kind of line end
    // work, including the "\r\n" that WriteValue produces.
    if (n && line[n - 1] == '\n') line[--n] = 0;
    if (n && line[n - 1] == '\r') line[--n] = 0;
    // Blank lines are passed over without a log entry, unlike lines that have text but no known
    // key.
    if (!n) return;
    for (int i = 0; i < kNumKeys; i++) {
        // The key may stand anywhere in the line, and the first match in table order settles it.
        // If a key occurs twice in the file, the later line is applied last and wins.
        if (std::strstr(line, kKeys[i].key)) {
            ReadValue(c, kKeys[i], line);
            return;
        }
    }
    DebugErrorAlt(kLoad, "Line without a key ignored <%s>", line);
}

char WriteValue(Cards* c, EngFile* f, const KeyInfo& k)
{
    const void* field = FieldOf(c, k);
    switch (k.type) {
    case K_FLOAT: {
        float v = *static_cast<const float*>(field);
        // Only the fade level gets six decimals; other floats are rounded to three, so 0.12345
        // comes back as 0.123. The in_deck test is needed because a field of the deck settings may
        // have the same offset.
        return k.offset == offsetof(CardsGenSettings, fade_level) && !k.in_deck ? f->Printf("%s: %f\r\n", k.key, v)
                                                                                 : f->Printf("%s: %.3f\r\n", k.key, v);
    }
    case K_COLOUR: {
        const float* rgb = static_cast<const float*>(field);
        return f->Printf("%s: %.3f %.3f %.3f\r\n", k.key, rgb[0], rgb[1], rgb[2]);
    }
    case K_BYTE: return f->Printf("%s: %d\r\n", k.key, (int)*static_cast<const EngInt8*>(field));
    case K_INT: return f->Printf("%s: %d\r\n", k.key, (int)*static_cast<const EngInt32*>(field));
    case K_NAME:
        // Writing the name instead of the index keeps the choice valid when pictures are added and
        // the sorted list shifts.
        return f->Printf("%s: %s\r\n", k.key,
                         CardsDecksGetTypeStr(k.list_kind, *static_cast<const EngInt32*>(field)));
    }
    return 0;
}

}  // namespace

char Cards::DecksLoadDeckSettings(int deck)
{
    // The defaults are set before any check, so a failed load leaves them in place and not the
    // settings of the deck loaded before. They also supply every key that the file lacks.
    decks_gen_settings = m_default_gen_settings;
    decks_deck_settings = m_default_deck_settings;
    if (!decks_paths_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Decks paths not setup");
        return 0;
    }
    if (deck < 0 || deck >= decks_num) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid deck num %d", deck);
        return 0;
    }
    std::string path;
    if (deck < decks_num_std) {
        path = decks_settings_path;
    } else {
        // Only kind 1 selects the common folder, and the 0 asks for no folder to be created just
        // for reading. The result may be null, which becomes an empty path and is refused below.
        char* base = DecksGetUserDecksDirectory(nullptr, 0, decks_kinds[deck] == 1);
        path = base ? base : "";
    }
    if (path.empty() || !EngFileDirectoryExists(path.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Settings path does not exist <%s>", path.c_str());
        return 0;
    }
    if (!CardsDecksIsSafeName(decks_names[deck], CD_NAME_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deck name is not a plain name <%s>", decks_names[deck]);
        return 0;
    }
    // A standard deck is a single file, such as "Classic.dat" in the settings folder, while a user
    // deck called "Classic" is a folder with its own "Settings.dat".
    path += std::string("/") + decks_names[deck] + (deck < decks_num_std ? ".dat" : "/Settings.dat");
    if (!EngFileExists(path.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Settings file does not exist <%s>", path.c_str());
        return 0;
    }
    EngFile f;
    if (!f.OpenForReading(path.c_str(), 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", path.c_str());
        return 0;
    }
    char line[127];
    while (f.ReadLine(line, sizeof(line))) ReadLine(this, line);
    f.Close();
    return 1;
}

// The settings file of a user deck; empty for a standard deck or a deck
// whose folder cannot be had.
std::string Cards::DecksGetDeckSettingsPath(int deck)
{
    if (!decks_paths_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Decks paths not setup");
        return "";
    }
    if (deck < 0 || deck >= decks_num) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid deck num %d", deck);
        return "";
    }
    // Standard decks come first in the table, so this comparison keeps them from being
    // overwritten. An empty result is the sign of refusal, and DecksSaveDeckSettings then stops.
    if (deck < decks_num_std) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cannot change standard deck (%d)", deck);
        return "";
    }
    char* base = DecksGetUserDecksDirectory(nullptr, 0, decks_kinds[deck] == 1);
    std::string folder = base ? base : "";
    if (folder.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No settings path for deck %d", deck);
        return "";
    }
    if (!CardsDecksIsSafeName(decks_names[deck], CD_NAME_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deck name is not a plain name <%s>", decks_names[deck]);
        return "";
    }
    return folder + "/" + decks_names[deck] + "/Settings.dat";
}

char Cards::DecksSaveDeckSettings(int deck)
{
    // The index chooses only the file. What gets written is the present content of the two
    // settings structs, so they must already hold this deck's values.
    const std::string path = DecksGetDeckSettingsPath(deck);
    if (path.empty()) return 0;
    // Cuts off "/Settings.dat" to get the deck's own folder, which must already exist because it
    // is not created here.
    const std::string folder = path.substr(0, path.rfind('/'));
    EngFile f;
    if (!EngFileDirectoryExists(folder.c_str()) || !f.OpenForWriting(path.c_str(), 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create file <%s>", path.c_str());
        return 0;
    }
    char ok = 1;
    // A failed line does not end the loop, but a single failure is enough to keep ok at 0 for the
    // whole file.
    for (int i : kWriteOrder)
        if (!WriteValue(this, &f, kKeys[i])) ok = 0;
    // Close is reached only when every line was written, and its own failure counts as a failed
    // save too, so 1 is returned only after both have succeeded.
    if (!ok) {
        f.Discard();
    } else if (!f.Close()) {
        ok = 0;
    }
    if (!ok) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write file <%s>", path.c_str());
    return ok;
}
