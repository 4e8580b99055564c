// The player's files field by field: the profile's 10804 bytes, the per-game
// options (a record per solitaire under its code) and the favourites' 1004
// bytes, little-endian. Reading bounds every text and puts every value with a
// known range back in it, so that a damaged file cannot hand the game an
// out-of-range choice. Files written before the solitaires' records and the
// chosen solitaire were kept by code are read by the order of the games
// table of that time.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Cards/CardsBytes.h"
#include "Engine/EngMisc.h"
#include "Game/UserClass.h"
#include "Game/UserInfoFields.h"

namespace {

// Clears the whole field first, so a short text leaves no old bytes behind it. At most size - 1
// characters are copied, which keeps the last byte 0.
void UserInfoBytesPutText(EngUInt8* b, int at, const char* text, int size) {
    memset(b + at, 0, size);
    memcpy(b + at, text, strnlen(text, size - 1));
}

// Copies the raw field and then forces an end on it: a field filled to its last byte loses that
// byte but never runs on into the next one.
void UserInfoBytesGetText(const EngUInt8* b, int at, char* text, int size) {
    memcpy(text, b + at, size);
    text[size - 1] = 0;
}

// The rows of the games table when the files kept solitaires by their place
// in it (87 rows; options version 5.0, and the profile's place of the chosen
// solitaire).
const char* const kRowsByPlace[] = {
    "ACCO", "ACUP", "AGBE", "AGSO", "ALTE", "BADO", "BAGA", "BARO", "BECA", "BLHO", "BLBR", "BRIG", "BRIS",
    "BUBI", "CALC", "CANF", "CAIS", "CLOC", "COLE", "CRQU", "CUWH", "DOKL", "DOYU", "EIOF", "FANN", "FLGA",
    "FOTH", "FOTE", "FRCE", "GAPS", "GARG", "GIAN", "GIZA", "GOLF", "GRCL", "HARP", "INTE", "INCH", "KING",
    "KLON", "KLO2", "LBLU", "LAVE", "LAV2", "MART", "MEMO", "MEM2", "MIMI", "MOCA", "NEYO", "NUTE", "PENG",
    "POSH", "POSQ", "PYRA", "QOIT", "RENO", "RUSO", "SCOR", "SEAT", "SHAM", "SIRT", "SPID", "SP3S", "SP2S",
    "SP1S", "SPTR", "SPTD", "SPTT", "SPT3", "SPT2", "SPT1", "SPCO", "SCTD", "SPIR", "STEP", "STON", "STRA",
    "STRE", "THCE", "TAPO", "TRPE", "TUTO", "TWEN", "UNLI", "WAMO", "YUKO",
};
const int kNumRowsByPlace = (int)(sizeof(kRowsByPlace) / sizeof(kRowsByPlace[0]));
// A file by row is a 4-byte version followed by one record per row, with no codes in it. Adding,
// removing or moving a row would give old records to the wrong solitaire.
static_assert(4 + kNumRowsByPlace * USER_GAME_OPTIONS_GAME_SIZE == USER_GAME_OPTIONS_BY_ROW_SIZE, "options by row");
const char kTriPeaks[] = "TRPE";

// That table's list in the main menu: every row, TriPeaks only once unlocked.
// The code at a place (null when none), and the place of a code (-1).
const char* ListedCodeAt(int place, bool tri_peaks) {
    // Counts place down over the listed rows only. Place 81 is TRPE when it is unlocked; when it
    // is not, the row is skipped and 81 is TUTO. A place past the end gives null.
    for (int r = 0; r < kNumRowsByPlace; r++) {
        if (!tri_peaks && strcmp(kRowsByPlace[r], kTriPeaks) == 0) continue;
        if (place-- == 0) return kRowsByPlace[r];
    }
    return nullptr;
}
int ListedPlaceOf(const char* code, bool tri_peaks) {
    // Walks the places through ListedCodeAt, so both directions share one skipping rule: TUTO is
    // at 82 with TriPeaks and at 81 without. A code the old table lacks, or TRPE while locked,
    // ends the walk at null.
    for (int place = 0; const char* listed = ListedCodeAt(place, tri_peaks); place++)
        if (strcmp(listed, code) == 0) return place;
    return -1;
}

// Four capital letters or digits.
bool IsCode(const char* text) {
    // A shorter text fails at its terminator, so text[4] is looked at only after four good
    // characters. The casts matter because isupper and isdigit are undefined for negative char
    // values.
    for (int i = 0; i < 4; i++)
        if (!isupper((unsigned char)text[i]) && !isdigit((unsigned char)text[i])) return false;
    return text[4] == 0;
}

// A value outside the range is replaced by def, not moved to the nearest end: with a range of 0 to
// 1, a stored 1.5 gives def and not 1. Infinities and NaN go the same way.
float GetFloatIn(const EngUInt8* b, int at, float def, float min, float max) {
    const float v = CardsBytesGetF32(b, at);
    return std::isfinite(v) && v >= min && v <= max ? v : def;
}

// Deck choice at 108: deck, card back, four-colour lock, 16 own-back paths.
enum { DECK_AT = 108, DECK_BACKS_AT = DECK_AT + 9 };
// The lock takes a single byte, at 116, so the paths start at 117 with no alignment. GetDeck must
// use the same offsets.
void PutDeck(EngUInt8* b, const DeckOptions& d) {
    CardsBytesPutI32(b, DECK_AT, d.deck_num);
    CardsBytesPutI32(b, DECK_AT + 4, d.card_back);
    CardsBytesPutU8(b, DECK_AT + 8, d.four_colour_lock);
    for (int i = 0; i < DECK_OPTIONS_OWN_BACKS; i++)
        UserInfoBytesPutText(b, DECK_BACKS_AT + i * DECK_OPTIONS_PATH_SIZE, d.own_backs[i], DECK_OPTIONS_PATH_SIZE);
}
void GetDeck(const EngUInt8* b, DeckOptions* d) {
    d->deck_num = CardsBytesGetI32(b, DECK_AT);
    d->card_back = CardsBytesGetI32(b, DECK_AT + 4);
    // Backs are numbered from 0 up to, but not including, twice the built-in count; anything else
    // falls back to 0.
    if (d->card_back < 0 || d->card_back >= 2 * DECKS_NUM_BUILT_IN_BACKS) d->card_back = 0;
    d->four_colour_lock = CardsBytesGetU8(b, DECK_AT + 8) ? 1 : 0;
    for (int i = 0; i < DECK_OPTIONS_OWN_BACKS; i++)
        UserInfoBytesGetText(b, DECK_BACKS_AT + i * DECK_OPTIONS_PATH_SIZE, d->own_backs[i], DECK_OPTIONS_PATH_SIZE);
}
// The paths may end before the cameras but not run into them. Bytes left between the two stay 0
// from the memset in UserInfoToBytes.
static_assert(DECK_BACKS_AT + DECK_OPTIONS_OWN_BACKS * DECK_OPTIONS_PATH_SIZE <= USER_AT_CAMERAS, "deck options");

void PutCameras(EngUInt8* b, const CameraOptions& c) {
    for (int i = 0; i < CAMERAS_NUM_SETTINGS; i++) {
        // The order of these eight floats is the file's order, 32 bytes per setting. Height is
        // number 5, so for setting 2 it lies at 8312 + (2 * 8 + 5) * 4 = 8396.
        const float v[8] = {c.cam[i].fx, c.cam[i].fy, c.cam[i].fz, c.cam[i].side,
                            c.cam[i].distance, c.cam[i].height, c.cam[i].fov, c.cam[i].aspect};
        for (int k = 0; k < 8; k++) CardsBytesPutF32(b, USER_AT_CAMERAS + (i * 8 + k) * 4, v[k]);
    }
}
void GetCameras(const EngUInt8* b, CameraOptions* c) {
    CameraOptions defaults;
    // Defaults are fetched for all settings up front, so one damaged float is replaced alone and
    // its neighbours keep their stored values.
    CamerasSetDefaultOptions(&defaults, -1);
    for (int i = 0; i < CAMERAS_NUM_SETTINGS; i++) {
        float* v[8] = {&c->cam[i].fx, &c->cam[i].fy, &c->cam[i].fz, &c->cam[i].side,
                       &c->cam[i].distance, &c->cam[i].height, &c->cam[i].fov, &c->cam[i].aspect};
        // Must list the fields in the same order as v, or a damaged field would get another
        // field's default.
        const float* d[8] = {&defaults.cam[i].fx, &defaults.cam[i].fy, &defaults.cam[i].fz,
                             &defaults.cam[i].side, &defaults.cam[i].distance, &defaults.cam[i].height,
                             &defaults.cam[i].fov, &defaults.cam[i].aspect};
        // The limit of a million either way only weeds out absurd numbers; it is no check that a
        // camera is sensible.
        for (int k = 0; k < 8; k++) *v[k] = GetFloatIn(b, USER_AT_CAMERAS + (i * 8 + k) * 4, *d[k], -1e6f, 1e6f);
    }
}

// The block runs from 8700 to 8728, where the sets begin. The bytes at 8706, 8707 and 8721 to 8723
// are not written here and keep the 0 of the caller's memset.
void PutLights(EngUInt8* b, const LightOptions& l) {
    CardsBytesPutF32(b, USER_AT_LIGHTS, l.ambient);
    CardsBytesPutU8(b, USER_AT_LIGHTS + 4, l.light_system);
    CardsBytesPutU8(b, USER_AT_LIGHTS + 5, l.colour_set);
    for (int k = 0; k < 3; k++) CardsBytesPutF32(b, USER_AT_LIGHTS + 8 + 4 * k, l.colour[k]);
    CardsBytesPutU8(b, USER_AT_LIGHTS + 20, l.position);
    CardsBytesPutF32(b, USER_AT_LIGHTS + 24, l.height);
}
void GetLights(const EngUInt8* b, LightOptions* l) {
    LightOptions d;
    LightsSetDefaultOptions(&d);
    l->ambient = GetFloatIn(b, USER_AT_LIGHTS, d.ambient, 0.0f, 1.0f);
    const EngUInt8 system = CardsBytesGetU8(b, USER_AT_LIGHTS + 4);
    // The stored bytes are unsigned, so an upper limit is enough here and for the colour set and
    // the position.
    l->light_system = system <= 1 ? system : d.light_system;
    const EngUInt8 set = CardsBytesGetU8(b, USER_AT_LIGHTS + 5);
    l->colour_set = set <= 4 ? set : d.colour_set;
    for (int k = 0; k < 3; k++) l->colour[k] = GetFloatIn(b, USER_AT_LIGHTS + 8 + 4 * k, d.colour[k], 0.0f, 1.0f);
    const EngUInt8 position = CardsBytesGetU8(b, USER_AT_LIGHTS + 20);
    l->position = position <= 8 ? position : d.position;
    l->height = GetFloatIn(b, USER_AT_LIGHTS + 24, d.height, 0.0f, 1000.0f);
}

void PutDeckGen(EngUInt8* b, const DeckGenOptions& g) {
    // at steps over the previous field inside each call, so the order of the calls is the layout.
    // Each step must add the size of the field just written, not of the one to come.
    int at = USER_AT_DECK_GEN;
    UserInfoBytesPutText(b, at, g.photo_editor, DECKGEN_APP_PATH_SIZE);
    UserInfoBytesPutText(b, at += DECKGEN_APP_PATH_SIZE, g.chooser_folder, DECKGEN_FOLDER_SIZE);
    UserInfoBytesPutText(b, at += DECKGEN_FOLDER_SIZE, g.author, DECKGEN_AUTHOR_SIZE);
    UserInfoBytesPutText(b, at += DECKGEN_AUTHOR_SIZE, g.text4, DECKGEN_TEXT4_SIZE);
    UserInfoBytesPutText(b, at += DECKGEN_TEXT4_SIZE, g.text5, DECKGEN_TEXT5_SIZE);
}
void GetDeckGen(const EngUInt8* b, DeckGenOptions* g) {
    // Takes the same steps as PutDeckGen. A changed size or order in one of them alone would shift
    // every later text.
    int at = USER_AT_DECK_GEN;
    UserInfoBytesGetText(b, at, g->photo_editor, DECKGEN_APP_PATH_SIZE);
    UserInfoBytesGetText(b, at += DECKGEN_APP_PATH_SIZE, g->chooser_folder, DECKGEN_FOLDER_SIZE);
    UserInfoBytesGetText(b, at += DECKGEN_FOLDER_SIZE, g->author, DECKGEN_AUTHOR_SIZE);
    UserInfoBytesGetText(b, at += DECKGEN_AUTHOR_SIZE, g->text4, DECKGEN_TEXT4_SIZE);
    UserInfoBytesGetText(b, at += DECKGEN_TEXT4_SIZE, g->text5, DECKGEN_TEXT5_SIZE);
}
// The texts must end exactly at the load count, 9394 + 1302 = 10696, so a size can grow only if
// another shrinks by as much.
static_assert(USER_AT_DECK_GEN + DECKGEN_APP_PATH_SIZE + DECKGEN_FOLDER_SIZE + DECKGEN_AUTHOR_SIZE +
                      DECKGEN_TEXT4_SIZE + DECKGEN_TEXT5_SIZE ==
                  USER_AT_LOAD_COUNT,
              "deck editor options are 1302 bytes");

}  // namespace

void UserInfoToBytes(const UserInfo& u, EngUInt8 b[USER_INFO_SIZE]) {
    // Several ranges between the fields are never written below; clearing them first keeps stray
    // memory out of the file.
    memset(b, 0, USER_INFO_SIZE);
    CardsBytesPutF32(b, USER_AT_VERSION, u.version);
    CardsBytesPutI32(b, USER_AT_ID, u.id);
    UserInfoBytesPutText(b, USER_AT_NAME, u.name, USER_NAME_SIZE);
    UserInfoBytesPutText(b, USER_AT_COUNTRY, u.country, USER_COUNTRY_SIZE);
    PutDeck(b, u.deck);
    PutCameras(b, u.cameras);
    CardsBytesPutI32(b, USER_AT_CAMERA_PRESET, u.camera_preset);
    PutLights(b, u.lights);
    CardsBytesPutI32(b, USER_AT_SETS, u.sets.board);
    CardsBytesPutU32(b, USER_AT_SETS + 4, u.sets.editor_part);
    UserInfoBytesPutText(b, USER_AT_LANGUAGE, u.language, USER_LANGUAGE_SIZE);
    UserInfoBytesPutText(b, USER_AT_CHOSEN_CODE, u.chosen_code, USER_CODE_SIZE);
    // The place is saved beside the code, though UserInfoFromBytes turns to it only when the code
    // is not valid. It depends on extra_unlocked, which is saved with it, and is -1 for a code
    // outside the old table.
    CardsBytesPutI32(b, USER_AT_GAMES_PANEL, ListedPlaceOf(u.chosen_code, u.extra_unlocked));
    for (const UserByteField& f : user_byte_fields) CardsBytesPutU8(b, f.at, u.*f.member);
    // A negative value is stored as its two's complement byte, so -1 becomes 255; the reader casts
    // it back to EngInt8.
    for (const UserSignedField& f : user_signed_fields) CardsBytesPutU8(b, f.at, (EngUInt8)(u.*f.member));
    for (const UserFloatField& f : user_float_fields) CardsBytesPutF32(b, f.at, u.*f.member);
    for (int i = 0; i < 3; i++) CardsBytesPutU8(b, USER_AT_OPTION_BYTES_10698 + i, u.option_bytes_10698[i]);
    for (int i = 0; i < 2; i++) CardsBytesPutU8(b, USER_AT_OPTION_BYTES_10722 + i, u.option_bytes_10722[i]);
    for (int i = 0; i < 3; i++) CardsBytesPutU8(b, USER_AT_NEW_MARKS + i, (EngUInt8)u.new_marks[i]);
    UserInfoBytesPutText(b, USER_AT_PICTURE_FOLDER, u.picture_folder, USER_FOLDER_SIZE);
    CardsBytesPutI32(b, USER_AT_GAME_ADS, u.game_ads_value);
    CardsBytesPutU8(b, USER_AT_PRINT, u.print.images_size);
    CardsBytesPutU8(b, USER_AT_PRINT + 1, u.print.background);
    CardsBytesPutU8(b, USER_AT_PRINT + 2, u.print.blur);
    PutDeckGen(b, u.deck_gen);
    UserInfoBytesPutText(b, USER_AT_VERSION_TEXT, u.version_text, USER_VERSION_TEXT_SIZE);
    CardsBytesPutI32(b, USER_AT_END_SCREEN, u.end_screen);
}

void UserInfoFromBytes(const EngUInt8 b[USER_INFO_SIZE], UserInfo* u) {
    // Clears the whole structure, so a member that has no field in the file starts at zero.
    memset(u, 0, sizeof(*u));
    u->version = CardsBytesGetF32(b, USER_AT_VERSION);
    u->id = CardsBytesGetI32(b, USER_AT_ID);
    UserInfoBytesGetText(b, USER_AT_NAME, u->name, USER_NAME_SIZE);
    UserInfoBytesGetText(b, USER_AT_COUNTRY, u->country, USER_COUNTRY_SIZE);
    GetDeck(b, &u->deck);
    GetCameras(b, &u->cameras);
    u->camera_preset = CardsBytesGetI32(b, USER_AT_CAMERA_PRESET);
    // Unlike most choices here, the preset moves to the nearest valid end: -5 becomes 0, and a
    // number too large becomes the last preset.
    if (u->camera_preset < 0) u->camera_preset = 0;
    if (u->camera_preset > CAMERAS_NUM_PRESETS - 1) u->camera_preset = CAMERAS_NUM_PRESETS - 1;
    GetLights(b, &u->lights);
    u->sets.board = CardsBytesGetI32(b, USER_AT_SETS);
    // Only the low byte counts: a stored 0x1234 gives 0x34.
    u->sets.editor_part = CardsBytesGetU32(b, USER_AT_SETS + 4) & 0xff;
    UserInfoBytesGetText(b, USER_AT_LANGUAGE, u->language, USER_LANGUAGE_SIZE);
    // This loop also sets extra_unlocked, which the search by place further down needs, so it has
    // to stay before it.
    for (const UserByteField& f : user_byte_fields) {
        const EngUInt8 v = CardsBytesGetU8(b, f.at);
        // A battery_flash_level of 101 is above its maximum of 100 and becomes 15, while a field
        // with maximum 255 accepts whatever is stored.
        u->*f.member = v <= f.max ? v : f.def;
    }
    for (const UserSignedField& f : user_signed_fields) {
        const EngInt8 v = (EngInt8)CardsBytesGetU8(b, f.at);
        // For end_state, whose range is -1 to 4, a stored 255 reads as -1 and is kept, while a
        // stored 5 becomes the default -1.
        u->*f.member = v >= f.min && v <= f.max ? v : f.def;
    }
    for (const UserFloatField& f : user_float_fields) u->*f.member = GetFloatIn(b, f.at, f.def, f.min, f.max);
    for (int i = 0; i < 3; i++) u->option_bytes_10698[i] = CardsBytesGetU8(b, USER_AT_OPTION_BYTES_10698 + i);
    for (int i = 0; i < 2; i++) u->option_bytes_10722[i] = CardsBytesGetU8(b, USER_AT_OPTION_BYTES_10722 + i);
    for (int i = 0; i < 3; i++) u->new_marks[i] = (EngInt8)CardsBytesGetU8(b, USER_AT_NEW_MARKS + i);
    UserInfoBytesGetText(b, USER_AT_CHOSEN_CODE, u->chosen_code, USER_CODE_SIZE);
    // An empty or damaged code sends the search to the old place. The place must be counted with
    // the same extra_unlocked it was saved with, or codes after TRPE come out one row off.
    if (!IsCode(u->chosen_code)) {
        const char* listed = ListedCodeAt(CardsBytesGetI32(b, USER_AT_GAMES_PANEL), u->extra_unlocked);
        // When the place names no row either, the chosen code is left empty, and callers must
        // expect that.
        snprintf(u->chosen_code, USER_CODE_SIZE, "%s", listed ? listed : "");
    }
    UserInfoBytesGetText(b, USER_AT_PICTURE_FOLDER, u->picture_folder, USER_FOLDER_SIZE);
    u->game_ads_value = CardsBytesGetI32(b, USER_AT_GAME_ADS);
    const EngUInt8 size = CardsBytesGetU8(b, USER_AT_PRINT), back = CardsBytesGetU8(b, USER_AT_PRINT + 1),
                   blur = CardsBytesGetU8(b, USER_AT_PRINT + 2);
    // Each print choice is checked by itself, and one that is out of range becomes 0 without
    // touching the other two.
    u->print = PrintCardsOptions{(EngUInt8)(size <= 1 ? size : 0), (EngUInt8)(back <= 2 ? back : 0),
                                 (EngUInt8)(blur <= 1 ? blur : 0)};
    GetDeckGen(b, &u->deck_gen);
    UserInfoBytesGetText(b, USER_AT_VERSION_TEXT, u->version_text, USER_VERSION_TEXT_SIZE);
    u->end_screen = CardsBytesGetI32(b, USER_AT_END_SCREEN);
}

namespace {

// Leaves bytes 1 to 3 and 12 to 19 of the record alone; they are 0 because the vector in
// UserGameOptionsToBytes starts zeroed.
void PutGameOptions(EngUInt8* b, int at, const UserGameOptionsGame& g) {
    CardsBytesPutU8(b, at, g.autoplay);
    CardsBytesPutI32(b, at + 4, g.games_counted);
    CardsBytesPutI32(b, at + 8, g.world_min_score);
    CardsBytesPutI32(b, at + 20, g.running_score);
    CardsBytesPutU32(b, at + 24, g.play_time);
}

UserGameOptionsGame GetGameOptions(const EngUInt8* b, int at) {
    UserGameOptionsGame g = {};
    const EngUInt8 autoplay = CardsBytesGetU8(b, at);
    // A level above 3 turns into 0, not into the solitaire's default level.
    g.autoplay = autoplay <= 3 ? autoplay : 0;
    g.games_counted = CardsBytesGetI32(b, at + 4);
    g.world_min_score = CardsBytesGetI32(b, at + 8);
    g.running_score = CardsBytesGetI32(b, at + 20);
    if (g.running_score < 0) g.running_score = 0;
    g.play_time = CardsBytesGetU32(b, at + 24);
    return g;
}

// Every row's defaults.
std::vector<UserGameOptionsGame> DefaultGameOptions(const GenGamesTable& games) {
    // UserGameOptionsFromBytes starts from this list and overwrites the rows it finds, so a
    // solitaire missing from the file keeps its defaults.
    std::vector<UserGameOptionsGame> out(games.count, UserGameOptionsGame{});
    for (int r = 0; r < games.count; r++) out[r].autoplay = UserDefaultAutoplayLevel(games.rows[r]);
    return out;
}

// The record of a code, when the table has a row of it.
void Place(const GenGamesTable& games, const char* code, const UserGameOptionsGame& g,
           std::vector<UserGameOptionsGame>* out) {
    // A code the present table no longer has is dropped without an error. If a file holds a code
    // twice, the later record wins.
    const int row = games.RowOf(code);
    if (row >= 0) (*out)[row] = g;
}

}  // namespace

EngUInt8 UserDefaultAutoplayLevel(const GenGame& row) {
    // Sir Tommy's autoplay starts off.
    if (!row.autoplay || strcmp(row.code, "SIRT") == 0) return 0;
    // Takes the lowest level the row offers: with level1 unset and level2 set it gives 2. A row
    // with autoplay but no level gives 0.
    return row.level1 ? 1 : row.level2 ? 2 : row.level3 ? 3 : 0;
}

std::vector<EngUInt8> UserGameOptionsToBytes(const UserGameOptions& o, const GenGamesTable& games) {
    // The table and the options may differ in length; the smaller count keeps both games.rows and
    // o.games within bounds.
    const int count = games.count < (int)o.games.size() ? games.count : (int)o.games.size();
    std::vector<EngUInt8> bytes(UserGameOptionsSize(count));
    EngUInt8* b = bytes.data();
    CardsBytesPutF32(b, 0, o.version);
    CardsBytesPutU32(b, 4, (EngUInt32)count);
    for (int r = 0; r < count; r++) {
        // The size of a file with r records is also the offset where record r starts, so one
        // function serves for both.
        const int at = UserGameOptionsSize(r);
        // The code is stored as four bytes without a terminator, and the options follow directly
        // after it.
        memcpy(b + at, games.rows[r].code, 4);
        PutGameOptions(b, at + 4, o.games[r]);
    }
    return bytes;
}

bool UserGameOptionsFromBytes(const EngUInt8* b, size_t size, const GenGamesTable& games, UserGameOptions* o) {
    // Eight bytes hold the version and the count, which are read before anything else is known
    // about the data.
    if (size < 8) return false;
    const float version = CardsBytesGetF32(b, 0);
    std::vector<UserGameOptionsGame> read = DefaultGameOptions(games);
    // The older layout is accepted only at its exact size, because it carries no count to check.
    // Its records follow the version directly, at offset 4.
    if (EngMiscFloatsAreNearlyEqual(version, USER_GAME_OPTIONS_VERSION_BY_ROW) &&
        size == USER_GAME_OPTIONS_BY_ROW_SIZE) {
        for (int r = 0; r < kNumRowsByPlace; r++)
            Place(games, kRowsByPlace[r], GetGameOptions(b, 4 + r * USER_GAME_OPTIONS_GAME_SIZE), &read);
    } else if (EngMiscFloatsAreNearlyEqual(version, USER_GAME_OPTIONS_VERSION)) {
        const EngUInt32 count = CardsBytesGetU32(b, 4);
        // Dividing first bounds count by the bytes present, so the cast and the size calculation
        // below cannot be handed a huge number. With size 8 and count 1, 0 entries fit and the
        // file is refused. The size must then match exactly, with no bytes left over.
        if (count > (size - 8) / USER_GAME_OPTIONS_ENTRY_SIZE || size != (size_t)UserGameOptionsSize((int)count))
            return false;
        for (int i = 0; i < (int)count; i++) {
            const int at = UserGameOptionsSize(i);
            // Starts zeroed so that the four copied bytes end in a terminator, which the lookup by
            // text needs.
            char code[USER_CODE_SIZE] = {};
            memcpy(code, b + at, 4);
            Place(games, code, GetGameOptions(b, at + 4), &read);
        }
    } else {
        return false;
    }
    // o is written only here, after every check, so a refused file leaves the caller's options as
    // they were. Options read from the older layout take the current version and are saved by code
    // from then on.
    o->version = USER_GAME_OPTIONS_VERSION;
    o->games = read;
    return true;
}

void UserFavouritesToBytes(const UserFavourites& f, EngUInt8 b[USER_FAVOURITES_SIZE]) {
    memset(b, 0, USER_FAVOURITES_SIZE);
    CardsBytesPutI32(b, 0, f.count);
    // Every slot is written, also those past count, so the layout does not depend on how many
    // favourites there are.
    for (int i = 0; i < USER_MAX_FAVOURITES; i++) UserInfoBytesPutText(b, 4 + i * USER_FAVOURITE_SIZE, f.codes[i], USER_FAVOURITE_SIZE);
}

void UserFavouritesFromBytes(const EngUInt8 b[USER_FAVOURITES_SIZE], UserFavourites* f) {
    // Clearing before the count is checked means that the early return leaves an empty list and
    // not old codes.
    memset(f, 0, sizeof(*f));
    const EngInt32 count = CardsBytesGetI32(b, 0);
    if (count < 0 || count > USER_MAX_FAVOURITES) return;  // a damaged count empties the list
    f->count = count;
    // Reads all slots whatever the count is; each code gets its own terminator.
    for (int i = 0; i < USER_MAX_FAVOURITES; i++) UserInfoBytesGetText(b, 4 + i * USER_FAVOURITE_SIZE, f->codes[i], USER_FAVOURITE_SIZE);
}
