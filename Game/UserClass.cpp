// Creating, loading, saving and deleting the current player, and the
// player's defaults.
#include "Game/UserClass.h"

#include "Game/Splash.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFile.h"
#include "Engine/EngFileDamaged.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngFolders.h"
#include "Engine/EngMisc.h"
#include "Engine/MWin/MWin.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/SaveProblems.h"
#include "Game/Score.h"
#include "Game/Splash.h"
#include "Game/Stats.h"
#include "Game/UserInfoFields.h"
#include "Rules/GenClass.h"

namespace {

void CopyText(char* out, const char* text, size_t size) {
    snprintf(out, size, "%s", text ? text : "");
}

// A new player's solitaire: Klondike.
const char kFirstChosen[] = "KLON";
// An options file larger than a record for each of this many solitaires is
// not read.
const EngUInt32 kMostGameOptionsFile = ENG_ENCRYPTION_COUNTER_SIZE + 8 + 4096 * USER_GAME_OPTIONS_ENTRY_SIZE;

}  // namespace

UserClass::UserClass(Game* game_p, const GenGamesTable& games_p) : game(game_p), games(games_p) {
    memset(&info, 0, sizeof(info));
    memset(&favourites, 0, sizeof(favourites));
    game_options.games.assign(games.count, UserGameOptionsGame{});
    memset(&load_buffer, 0, sizeof(load_buffer));
    memset(&scratch, 0, sizeof(scratch));
}

UserClass::ReadResult UserClass::ReadProfile(const char* file) {
    load_fault = -1;
    CopyText(load_file, file, sizeof(load_file));
    // A missing file is an I/O problem, not a damaged profile.
    if (!EngFilePresent(file)) return READ_IO_ERROR;
    const EngUInt32 expected = USER_INFO_SIZE + ENG_ENCRYPTION_COUNTER_SIZE;
    EngFile in;
    if (!in.OpenForReading(file, 0)) {
        load_fault = ENG_FILE_FAULT_UNREADABLE;
        return READ_IO_ERROR;
    }
    const EngUInt32 size = in.GetSize();
    in.Close();
    if (size != expected) {
        load_fault = size < expected ? ENG_FILE_FAULT_CUT_SHORT : ENG_FILE_FAULT_DAMAGED;
        return READ_BAD_SIZE;
    }
    static EngUInt8 bytes[USER_INFO_SIZE];
    if (!EngEncryptionReadFromFileAndDecrypt(file, bytes, USER_INFO_SIZE)) {
        load_fault = ENG_FILE_FAULT_UNREADABLE;
        return READ_IO_ERROR;
    }
    UserInfoFromBytes(bytes, &load_buffer);
    if (!EngMiscFloatsAreNearlyEqual(load_buffer.version, USER_VERSION)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid version in user file (%f not %f)", load_buffer.version,
                      USER_VERSION);
        load_fault = ENG_FILE_FAULT_DAMAGED;
        return READ_BAD_VERSION;
    }
    return READ_OK;
}

const char* UserClass::LoadFailedText() {
    const char* plain = EngLanguagesGetStringIfExists("User_LoadFailed", "Unable to load user.");
    if (load_fault < 0 || !load_file[0] ||
        !EngLanguagesSetStringFromTokenWith2Args("User_LoadFailedFile", load_file,
                                                 EngFileFaultText((EngFileFault)load_fault), load_failed_text,
                                                 (int)sizeof(load_failed_text)))
        return plain;
    return load_failed_text;
}

// The options of every solitaire the file names: a row added to the table
// since gets its defaults, one gone is left out.
char UserClass::ReadGameOptions(const char* name) {
    char file[USER_FILE_NAME_SIZE];
    if (UserGetFileName(file, name, USER_FILE_GAME_OPTIONS) && EngFileExists(file)) {
        const EngUInt32 size = EngFileGetFileSize(file, 0);
        std::vector<EngUInt8> bytes(size > ENG_ENCRYPTION_COUNTER_SIZE ? size - ENG_ENCRYPTION_COUNTER_SIZE : 0);
        if (!bytes.empty() && size <= kMostGameOptionsFile &&
            EngEncryptionReadFromFileAndDecrypt(file, bytes.data(), (unsigned)bytes.size()) &&
            UserGameOptionsFromBytes(bytes.data(), bytes.size(), games, &game_options))
            return 1;
    }
    // The saved games go with the options they were played under.
    DebugInfoAlt(__PRETTY_FUNCTION__, "No valid game options: defaults");
    RemoveSavedGames();
    SetDefaultGameOptions();
    return 0;
}

char UserClass::ReadFavourites(const char* name) {
    char file[USER_FILE_NAME_SIZE];
    static EngUInt8 bytes[USER_FAVOURITES_SIZE];
    memset(&favourites, 0, sizeof(favourites));
    if (!UserGetFileName(file, name, USER_FILE_FAVOURITES) || !EngFileExists(file)) return 0;
    if (EngFileGetFileSize(file, 0) < USER_FAVOURITES_SIZE) return 0;
    if (!EngFileOpenReadAndClose(file, 0, bytes, USER_FAVOURITES_SIZE)) return 0;
    UserFavouritesFromBytes(bytes, &favourites);
    return 1;
}

// The saved games of the player the profile names. The rules engine finds
// them under the loaded player's name, so the profile counts as loaded for
// the duration (a player being read or deleted is not loaded yet).
void UserClass::RemoveSavedGames() {
    if (!game || !game->GetGen()) return;
    const char was_loaded = loaded;
    loaded = 1;
    game->GetGen()->RemoveAllSavedGamesForCurrentUser();
    loaded = was_loaded;
}

void UserClass::WriteResolutionLastPlayer(const char* name) {
    CopyText(resolution.last_player, name, sizeof(resolution.last_player));
}

char UserClass::Load(const char* name, char check_only, char* out_autoload, char delete_if_bad) {
    const char* who = name ? name : info.name;
    char file[USER_FILE_NAME_SIZE];
    load_fault = -1;
    if (!UserGetFileName(file, who, USER_FILE_PROFILE)) return 0;
    if (check_only && !EngFileExists(file)) return 0;
    if (!UserNewIsNameOk(who, USER_NAME_LIMIT, nullptr)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Name not ok");
        return 0;
    }
    const ReadResult read = ReadProfile(file);
    if (read != READ_OK) {
        if (read != READ_BAD_VERSION) DebugErrorAlt(__PRETTY_FUNCTION__, "Error reading user file");
        // Only a profile that is there but damaged or foreign is removed.
        if (delete_if_bad && (read == READ_BAD_SIZE || read == READ_BAD_VERSION)) {
            char copy[USER_NAME_SIZE];
            CopyText(copy, who, sizeof(copy));
            Delete(copy);
        }
        return 0;
    }
    if (out_autoload) *out_autoload = (char)load_buffer.auto_load;
    if (check_only) return 1;

    char copy[USER_NAME_SIZE];
    CopyText(copy, who, sizeof(copy));
    info = load_buffer;
    // The file decides who the player is: a profile copied under another
    // name, or whose stored name is damaged, is that file's player, so its
    // saves go back to it and never over another player's file.
    if (strcmp(info.name, copy) != 0) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "Profile %s held another name: it takes its file's name", copy);
        CopyText(info.name, copy, sizeof(info.name));
    }
    SetDefaultAnimationSpeed();
    WriteResolutionLastPlayer(copy);
    ResolutionSaveSettingsWithDialogFlagSet();
    const char options_read = ReadGameOptions(copy);
    if (!(info.music_volume >= 1 && info.music_volume <= 100 && info.choice_10710 <= 1)) {
        info.choice_10710 = 1;
        info.music_volume = 90;
    }
    const char favourites_read = ReadFavourites(copy);
    on_disk.info = load_buffer;
    on_disk.options = game_options;
    on_disk.favourites = favourites;
    on_disk.known = options_read && favourites_read;
    if (game) {
        loaded = 1;
        game->AfterUserLoaded();
        SplashEnd();
        info.load_count++;
        if (!game->GetMWin() || !game->GetMWin()->PopupIsOn()) game->GoToUsersStartState();
    }
    return 1;
}

char UserClass::New(const char* name, const char* country) {
    if (!game) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No game.");
        return 0;
    }
    if (!name || !country || strlen(name) >= 33 || strlen(country) >= 65) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid name or country");
        return 0;
    }
    // A name the rules refuse, or that is no file name, could never be saved
    // or loaded.
    char file[USER_FILE_NAME_SIZE];
    if (!UserNewIsNameOk(name, USER_NAME_LIMIT, nullptr) || !UserGetFileName(file, name, USER_FILE_PROFILE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Name not ok");
        return 0;
    }
    SetDefaultOptions();
    info.version = USER_VERSION;
    info.id = rand() % 30000 + 1;
    CopyText(info.name, name, sizeof(info.name));
    CopyText(info.country, country, sizeof(info.country));
    info.date_format = strcmp(CountryGetCountryCodeFromName(country), "US") == 0 ? 0 : 1;
    info.end_state = -1;
    info.end_screen = -1;
    loaded = 1;
    if (game->GetStats()) game->GetStats()->ResetAllGames();
    if (!Save()) {
        loaded = 0;
        return 0;
    }
    SplashEnd();
    game->AfterUserLoaded();
    return 1;
}

char UserClass::Save() {
    if (!loaded) return 0;
    game_options.version = USER_GAME_OPTIONS_VERSION;
    return SaveWith(game_options);
}

char UserClass::SaveChoices() {
    if (!loaded) return 1;
    const UserGameOptions options = OptionsWithClocksOnDisk();
    if (on_disk.known && SameAsOnDisk(options)) return 1;
    return SaveWith(options);
}

UserGameOptions UserClass::OptionsWithClocksOnDisk() const {
    UserGameOptions options = game_options;
    if (!on_disk.known || on_disk.options.games.size() != options.games.size()) return options;
    for (size_t i = 0; i < options.games.size(); i++) {
        options.games[i].running_score = on_disk.options.games[i].running_score;
        options.games[i].play_time = on_disk.options.games[i].play_time;
    }
    return options;
}

// Compared as the files would hold them.
char UserClass::SameAsOnDisk(const UserGameOptions& options) const {
    static EngUInt8 now[USER_INFO_SIZE], then[USER_INFO_SIZE];
    UserInfoToBytes(info, now);
    UserInfoToBytes(on_disk.info, then);
    if (memcmp(now, then, USER_INFO_SIZE) != 0) return 0;
    if (UserGameOptionsToBytes(options, games) != UserGameOptionsToBytes(on_disk.options, games)) return 0;
    static EngUInt8 favourites_now[USER_FAVOURITES_SIZE], favourites_then[USER_FAVOURITES_SIZE];
    UserFavouritesToBytes(favourites, favourites_now);
    UserFavouritesToBytes(on_disk.favourites, favourites_then);
    return memcmp(favourites_now, favourites_then, USER_FAVOURITES_SIZE) == 0;
}

char UserClass::SaveWith(UserGameOptions options) {
    options.version = USER_GAME_OPTIONS_VERSION;
    char file[USER_FILE_NAME_SIZE];
    const char saved = WriteProfileFiles(file, options);
    // A failed save is told to the player; the files on disk stay as they
    // were, and the next save writes them all again.
    SaveProblemsNote(SAVE_KIND_PROFILE, saved, file[0] ? file : PrefFolderGetSubFolder("Users", 0));
    on_disk.known = saved;
    if (saved) {
        on_disk.info = info;
        on_disk.options = options;
        on_disk.favourites = favourites;
    }
    return saved;
}

// The profile, the game options and the favourites; on a failure file names
// the file that could not be written (empty when none could be named).
char UserClass::WriteProfileFiles(char file[USER_FILE_NAME_SIZE], const UserGameOptions& options) {
    file[0] = 0;
    if (!UserNewIsNameOk(info.name, USER_NAME_LIMIT, nullptr)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Name not ok");
        return 0;
    }
    if (!UserGetFileName(file, info.name, USER_FILE_PROFILE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set filename");
        file[0] = 0;
        return 0;
    }
    // While the program runs the dialog stays asked for on disk; the exit
    // writes the player's choice back.
    WriteResolutionLastPlayer(info.name);
    ResolutionSaveSettingsWithDialogFlagSet();
    snprintf(info.version_text, sizeof(info.version_text), "%d", 6019);
    static EngUInt8 profile[USER_INFO_SIZE];
    UserInfoToBytes(info, profile);
    if (!EngEncryptionEncryptAndWriteToFile(file, profile, USER_INFO_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error writing to user file");
        return 0;
    }
    if (!UserGetFileName(file, info.name, USER_FILE_GAME_OPTIONS)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set filename (2)");
        file[0] = 0;
        return 0;
    }
    std::vector<EngUInt8> options_bytes = UserGameOptionsToBytes(options, games);
    if (!EngEncryptionEncryptAndWriteToFile(file, options_bytes.data(), (unsigned)options_bytes.size())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error writing to user game options file");
        return 0;
    }
    static EngUInt8 favourite_bytes[USER_FAVOURITES_SIZE];
    UserFavouritesToBytes(favourites, favourite_bytes);
    if (!UserGetFileName(file, info.name, USER_FILE_FAVOURITES)) {
        file[0] = 0;
        return 0;
    }
    return EngFileOpenWriteAndClose(file, 0, favourite_bytes, USER_FAVOURITES_SIZE);
}

void UserClass::Delete(const char* name) {
    if (!name || !name[0] || !game) return;
    char own[USER_NAME_SIZE];
    CopyText(own, info.name, sizeof(own));
    CopyText(info.name, name, sizeof(info.name));
    // The player's entries in the score tables carry the country of their
    // own profile, which need not be the loaded player's.
    if (game->GetScore() && Load(name, 1, nullptr, 0))
        game->GetScore()->ResetAllGamesForPlayer(name, ScorePlayerCountryCode(load_buffer.country));
    RemoveSavedGames();
    UserDoDeleteUserFile(name);
    CopyText(info.name, own, sizeof(info.name));
}

UserGameOptionsGame* UserClass::GetGameOptionsForCurrentGame() {
    memset(&scratch, 0, sizeof(scratch));
    if (!game) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No game.");
        return nullptr;
    }
    if (!DebugCheckOk(loaded, "UserClass::GetGameOptionsForCurrentGame", "User not loaded")) return &scratch;
    GenClass* gen = game->GetGen();
    const int index = gen ? gen->GetCurrentGame() : -1;
    const int count = gen ? gen->GetNumCurrentGames() : 0;
    if (index < 0 || index >= count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num: %d [%d]", index, count);
        return &scratch;
    }
    if (!EngMiscFloatsAreNearlyEqual(game_options.version, USER_GAME_OPTIONS_VERSION)) SetDefaultGameOptions();
    if (index != cached_game_index || count != cached_game_count) {
        cached_full_index = gen->GetFullListGameNumForCurrentGamesGameNum(index);
        cached_game_index = index;
        cached_game_count = count;
    }
    if (cached_full_index < 0 || cached_full_index >= (int)game_options.games.size()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num: %d [%d]", cached_full_index, index);
        return &scratch;
    }
    return &game_options.games[cached_full_index];
}

void UserClass::SetDefaultOptions() {
    // Everything from the deck choice up to the end state: version, id, name,
    // country, end state and end screen are kept.
    const UserInfo kept = info;
    memset(&info, 0, sizeof(info));
    info.version = kept.version;
    info.id = kept.id;
    memcpy(info.name, kept.name, sizeof(info.name));
    memcpy(info.country, kept.country, sizeof(info.country));
    info.end_state = kept.end_state;
    info.end_screen = kept.end_screen;
    CopyText(info.version_text, USER_VERSION_TEXT, sizeof(info.version_text));
    for (const UserByteField& f : user_byte_fields) info.*f.member = f.def;
    for (const UserSignedField& f : user_signed_fields)
        if (f.member != &UserInfo::end_state) info.*f.member = f.def;
    for (const UserFloatField& f : user_float_fields) info.*f.member = f.def;
    info.camera_preset = 1;
    CopyText(info.chosen_code, kFirstChosen, sizeof(info.chosen_code));
    info.new_marks[0] = 1;
    info.new_marks[1] = 0;
    info.new_marks[2] = 3;
    DeckGenSetDefaultOptions(&info.deck_gen);
    LightsSetDefaultOptions(&info.lights);
    DecksSetDefaultOptions(&info.deck);
    SetsSetDefaultOptions(&info.sets);
    PrintCardsSetDefaultOptions(&info.print);
    CamerasSetDefaultOptions(&info.cameras, -1);
    SetDefaultGameOptions();
    memset(&favourites, 0, sizeof(favourites));
}

void UserClass::SetDefaultGameOptions() {
    game_options.games.assign(games.count, UserGameOptionsGame{});
    game_options.version = USER_GAME_OPTIONS_VERSION;
    for (int i = 0; i < games.count; i++) SetDefaultAutoplayLevelForFullGameNum(i);
}

// The level comes from the solitaires' table alone: a profile read without
// the hub gets the same defaults.
void UserClass::SetDefaultAutoplayLevelForFullGameNum(int n) {
    if (n < 0 || n >= games.count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid full game num %d", n);
        return;
    }
    game_options.games[n].autoplay = UserDefaultAutoplayLevel(games.rows[n]);
}

void UserClass::SetDefaultNewerOptions() {
    info.cursor_speed = 0;
    info.game_speed = 1;
    info.animation_speed = 12.0f;
}

void UserClass::SetDefaultAnimationSpeed() { info.animation_speed = info.game_speed == 1 ? 12.0f : 7.0f; }

float UserClass::GetGameVersionFromUserOptions(const UserInfo* record) const {
    const UserInfo& r = record ? *record : info;
    if (!r.version_text[0]) return 0.0f;
    return (float)atoi(r.version_text) / 1000.0f;
}

void UserClass::AlwaysLoadCurrentUser() {
    if (loaded && info.name[0] && info.id != 0) {
        info.auto_load = 1;
        return;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "User not loaded.");
}
