// What the game and the maker's server both speak about world scores: the
// best-score entry, the fixed-width submission record and its three-digit
// byte coding, the list line of a world table, and the short coded replies.
// Both sides build and read these through this one library, so they agree
// by construction. Nothing here does input, output or encryption.
#pragma once
#include <string>
#include <vector>

#include "Engine/EngDate.h"
#include "Engine/EngTypes.h"

// One best-score entry, shared by the local and the world tables (88 bytes).
struct ScoresScore {
    EngInt32 score;  // v1
    EngInt32 time;   // v2: game time in tenths of a second
    EngInt32 v3;
    EngInt32 v4;
    EngMiscDate date;
    EngUInt16 player_id;  // never 0 in a valid entry
    char name[32];
    char country[3];
    char text[20];
    char platform;
    EngInt8 completed;
    EngInt8 chosen_number;
    EngInt8 newest;
    EngInt8 score_set;  // the player's game speed + 1
};
static_assert(sizeof(ScoresScore) == 88, "ScoresScore is 88 bytes");

// 0 all time, 1 this year, 2 this month, 3 this week.
enum ScoresRange { SCORES_RANGE_ALL = 0, SCORES_RANGE_YEAR = 1, SCORES_RANGE_MONTH = 2, SCORES_RANGE_WEEK = 3 };

enum {
    SCORES_SUBMIT_RECORD_LENGTH = 182,
    SCORES_SUBMIT_DIGITS_LENGTH = 3 * SCORES_SUBMIT_RECORD_LENGTH,
    SCORES_NAME_FIELD = 32,
    SCORES_COUNTRY_FIELD = 2,
    SCORES_TEXT_FIELD = 64,
    // The game files no higher score in its best-score tables, so it never
    // sends one.
    SCORES_HIGHEST_FILED = 200000,
};

// The fields of a submission record as the server reads them back.
struct ScoresSubmitFields {
    EngUInt32 game_version;
    EngUInt32 set;
    EngUInt32 player_id;
    std::string name;     // trailing blanks removed
    std::string country;  // trailing blanks removed
    std::string text;     // trailing blanks removed
    EngInt32 values[4];
    EngInt32 completed, chosen_number, newest, score_set;
    EngMiscDate date;
    EngInt32 program;
};

// Writes the 182-character record of an entry into out (at least 183 bytes)
// and returns its length, or 0 when a value does not fit its field.
int ScoresCodecWriteSubmitRecord(const ScoresScore* entry, EngUInt32 game_version, EngUInt32 set,
                                 EngInt32 program, char* out);
// Reads a record of exactly 182 characters; false when a field is not a
// number where one must be.
bool ScoresCodecReadSubmitRecord(const char* record, int length, ScoresSubmitFields* out);

// Every byte as three decimal digits "000" to "255"; out holds 3 n + 1.
void ScoresCodecEncodeDigits(const unsigned char* bytes, int n, char* out);
// The reverse; false unless the text is whole triples of 000-255 and fits max.
bool ScoresCodecDecodeDigits(const char* digits, unsigned char* out, int max, int* n);

// One line of a world list: "score v2 v3 v4 id name country text date p",
// blanks of the name written as '_', the date as YYYY-MM-DD, ending in '\n'.
std::string ScoresCodecFormatListLine(const ScoresScore* entry);
// The same line appended to out.
void ScoresCodecAppendListLine(const ScoresScore* entry, std::string* out);
// Reads one list line (without its line feed) into an entry as the game
// does; a field that breaks the rules gives false and a reason. The country
// test is the caller's (the game's country table).
bool ScoresCodecParseListLine(const char* line, ScoresScore* entry, bool (*known_country)(const char* code),
                              const char** reason);

// A player's name as the deck announcement sends it: every byte as "%03d" of
// its signed value, concatenated ("A" gives "065", 0xC3 gives "-61").
std::string ScoresCodecEncodeSignedBytes(const char* text);
// The reverse; false on anything but such numbers or a result over max - 1.
bool ScoresCodecDecodeSignedBytes(const char* coded, char* out, int max);

// The highest score the scoring of a solitaire (its four-letter code) can
// give; 0 for a code of no solitaire.
EngInt32 ScoresCodecHighestScore(const char* code);

// The set number of a solitaire's four-letter code and a game speed: the
// code read in base 36 (first character least significant, 'A'-'Z' 0-25,
// '0'-'9' 26-35, anything else 0), plus speed x 2000000 + 1 unless raw.
EngUInt32 ScoresCodecSetNumber(const char* code, int speed, bool raw);
