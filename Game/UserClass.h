// The current player: the profile record with every option of the player,
// the favourite games, and one options record per solitaire, filed under its
// code. Players' files
// lie in "Users" in the settings folder: the encrypted profile ".usr", the
// encrypted per-game options ".opt" and the plain favourites ".fav".
#pragma once
#include <vector>

#include "Cards/CardsDecks.h"
#include "Engine/EngTypes.h"
#include "Game/UserOptions.h"
#include "Rules/GenGames.h"

class Game;

#define USER_VERSION 4.3f
#define USER_GAME_OPTIONS_VERSION 6.0f
// The options file before its records were filed under the solitaires'
// codes: one record per row of the 87-row games table of that time, in its
// order. Read, never written.
#define USER_GAME_OPTIONS_VERSION_BY_ROW 5.0f
#define USER_VERSION_TEXT "6019"
#define USER_NAME_SIZE 34
#define USER_NAME_LIMIT 32  // the name rules' limit: at most 31 characters
#define USER_COUNTRY_SIZE 66
#define USER_LANGUAGE_SIZE 72
#define USER_FOLDER_SIZE 512
#define USER_VERSION_TEXT_SIZE 10
#define USER_MAX_FAVOURITES 200
#define USER_FAVOURITE_SIZE 5
#define USER_CODE_SIZE 5

// Sizes of the plain records and of the files.
enum {
    USER_INFO_SIZE = 10804,
    USER_GAME_OPTIONS_GAME_SIZE = 28,
    // A record in the options file: the solitaire's four-letter code, then
    // its options.
    USER_GAME_OPTIONS_ENTRY_SIZE = 4 + USER_GAME_OPTIONS_GAME_SIZE,
    USER_GAME_OPTIONS_BY_ROW_SIZE = 4 + 87 * USER_GAME_OPTIONS_GAME_SIZE,  // 2440
    USER_FAVOURITES_SIZE = 4 + USER_MAX_FAVOURITES * USER_FAVOURITE_SIZE,  // 1004
};

// The options file's plain size with that many records: the version, the
// count, the records.
inline int UserGameOptionsSize(int records) { return 8 + records * USER_GAME_OPTIONS_ENTRY_SIZE; }

// One solitaire's options of the player.
struct UserGameOptionsGame {
    EngUInt8 autoplay;       // 0..3
    EngInt32 games_counted;  // 0 offers the tutorial
    EngInt32 world_min_score;
    EngInt32 running_score;  // the game in play, 0 or more
    EngUInt32 play_time;     // the game in play, tenths of a second
};

// One record per row of the games table, in table order.
struct UserGameOptions {
    float version = 0.0f;
    std::vector<UserGameOptionsGame> games;
};

struct UserFavourites {
    EngInt32 count;  // 0..200
    char codes[USER_MAX_FAVOURITES][USER_FAVOURITE_SIZE];
};

// The profile record. The ".usr" file holds its 10804-byte image; the
// comments give each field's offset there.
struct UserInfo {
    float version;                        // 0
    EngInt32 id;                          // 4, 1..30000
    char name[USER_NAME_SIZE];            // 8
    char country[USER_COUNTRY_SIZE];      // 42
    DeckOptions deck;                     // 108
    CameraOptions cameras;                // 8312
    EngInt32 camera_preset;               // 8696, 0..9
    LightOptions lights;                  // 8700
    SetOptions sets;                      // 8728
    char language[USER_LANGUAGE_SIZE];    // 8736
    EngUInt8 deck_value;                  // 8812
    EngUInt8 card_alignment;              // 8813
    EngUInt8 card_spacing;                // 8814
    EngUInt8 show_deck_count;             // 8815
    EngUInt8 card_sounds;                 // 8816
    float card_sound_volume;              // 8820
    EngUInt8 mark_selected_cards;         // 8824
    float animation_speed;                // 8828
    EngUInt8 undo_level;                  // 8832
    EngUInt8 foundation_effects;          // 8833
    EngUInt8 swap_buttons;                // 8834
    EngUInt8 option_8835;                 // 8835
    EngUInt8 show_score;                  // 8836
    EngUInt8 show_time;                   // 8837
    EngUInt8 time_format;                 // 8838, 1: hours and minutes
    EngUInt8 show_clock;                  // 8839
    EngUInt8 menu_auto_hide;              // 8840
    float panel_level;                    // 8844
    EngUInt8 after_game;                  // 8848
    EngUInt8 move_cards_at_end;           // 8849
    EngUInt8 game_over_caption;           // 8850
    EngUInt8 game_over_music;             // 8851
    EngUInt8 battery_display;             // 8852
    EngUInt8 battery_position;            // 8853
    EngUInt8 battery_flash_level;         // 8854
    EngUInt8 battery_opacity;             // 8855
    EngUInt8 power_saving;                // 8856
    EngUInt8 auto_load;                   // 8857
    EngUInt8 option_8858;                 // 8858
    EngUInt8 highlight_moves;             // 8859
    EngUInt8 undo_warning;                // 8860
    EngUInt8 option_8861;                 // 8861
    char picture_folder[USER_FOLDER_SIZE];  // 8862
    EngInt32 game_ads_value;              // 9376
    PrintCardsOptions print;              // 9384
    EngUInt8 main_panel;                  // 9387
    EngUInt8 options_page;                // 9388
    EngUInt8 stats_view;                  // 9389
    EngUInt8 stats_option;                // 9390
    EngUInt8 stats_graph;                 // 9391
    EngUInt8 deck_screen_choice;          // 9392
    EngUInt8 deck_editor_element;         // 9393
    DeckGenOptions deck_gen;              // 9394
    EngUInt8 load_count;                  // 10696
    EngUInt8 option_bytes_10698[3];       // 10698
    EngUInt8 choice_10701;                // 10701, 0..2
    EngUInt8 choice_10702;                // 10702, 0..1
    EngUInt8 option_10703;                // 10703
    EngInt8 last_tip;                     // 10704
    EngUInt8 main_tab;                    // 10705
    EngUInt8 extra_unlocked;              // 10706
    EngUInt8 scores_table;                // 10707
    EngUInt8 scores_range;                // 10708
    EngUInt8 update_world_scores;         // 10709
    EngUInt8 choice_10710;                // 10710, 0..1
    EngUInt8 music_volume;                // 10711, 1..100
    EngInt8 friends_new_mark;             // 10712
    EngUInt8 scores_friends;              // 10713
    EngUInt8 date_format;                 // 10714
    EngUInt8 friends_unlock;              // 10715, the month that unlocks Tri-Peaks (0 none)
    EngUInt8 friends_unlock_day;          // 10716, its day ('c' the first)
    EngUInt8 videos_choice;               // 10717
    EngInt8 new_marks[3];                 // 10718
    EngUInt8 videos_view;                 // 10721
    EngUInt8 option_bytes_10722[2];       // 10722
    EngInt8 cursor_speed;                 // 10724
    char version_text[USER_VERSION_TEXT_SIZE];  // 10725
    EngUInt8 game_speed;                  // 10736
    // 10737, the code of the solitaire chosen in the main menu; 8808 holds
    // its place in the list of the 87-row table, which is read when there
    // is no code (a profile written before the code was kept).
    char chosen_code[USER_CODE_SIZE];
    EngInt8 end_state;                    // 10796
    EngInt32 end_screen;                  // 10800
};

// The files' images and back. FromBytes bounds every text and every value
// with a known range (see UserInfoBytes.cpp).
void UserInfoToBytes(const UserInfo& info, EngUInt8 out[USER_INFO_SIZE]);
void UserInfoFromBytes(const EngUInt8 in[USER_INFO_SIZE], UserInfo* info);
// The options file's plain bytes: a record per row of games, under its code.
std::vector<EngUInt8> UserGameOptionsToBytes(const UserGameOptions& options, const GenGamesTable& games);
// Reads either form of the file (size bytes) into a record per row of games:
// a row the file has no record of gets its defaults, a record of a code the
// table lacks is left out. False, with options untouched, for bytes of
// neither form.
bool UserGameOptionsFromBytes(const EngUInt8* in, size_t size, const GenGamesTable& games, UserGameOptions* options);
// A player's autoplay level for a solitaire until the player chooses one.
EngUInt8 UserDefaultAutoplayLevel(const GenGame& row);
void UserFavouritesToBytes(const UserFavourites& favourites, EngUInt8 out[USER_FAVOURITES_SIZE]);
void UserFavouritesFromBytes(const EngUInt8 in[USER_FAVOURITES_SIZE], UserFavourites* favourites);

enum UserFileType {
    USER_FILE_PROFILE = 0,
    USER_FILE_GAME_OPTIONS,
    USER_FILE_FAVOURITES,
    USER_FILE_FRIENDS,
    USER_FILE_STATS,
    USER_FILE_STATS_TEMP,
    USER_FILE_OCM,
    USER_FILE_ACC,
    USER_FILE_CHA,
    USER_FILE_CHS,
    USER_NUM_FILE_TYPES
};

#define USER_FILE_NAME_SIZE 1024
// The file of that type for the player, in "Users" in the settings folder;
// null (logged) for a missing buffer or name, a name of 33 characters or
// more, a name that is not one safe path component, or an unknown type.
// out must hold USER_FILE_NAME_SIZE characters.
char* UserGetFileName(char* out, const char* name, UserFileType type);
void UserDoDeleteUserFile(const char* name);

// The name rules of a player: 1 when acceptable. too_long (may be null) is
// set to 1 only when the name is refused for its length (limit or more).
char UserNewIsNameOk(const char* name, int limit, char* too_long);

class UserClass {
public:
    // games: the table whose rows the per-game options follow.
    UserClass(Game* game, const GenGamesTable& games);
    UserClass(const UserClass&) = delete;
    UserClass& operator=(const UserClass&) = delete;

    // check_only: read the profile for its information (out_autoload) and
    // stop. delete_if_bad: a profile of the wrong size or version is deleted
    // (never after an I/O error).
    char Load(const char* name, char check_only, char* out_autoload, char delete_if_bad);
    char New(const char* name, const char* country);
    char Save();
    // The player's choices, written only when the files would then hold
    // something other than what this run last read from them or wrote to
    // them; the clock and score of the game in play stay as the files hold
    // them, since they go to disk with its table (Save). 1 when nothing
    // needed writing or it was written.
    char SaveChoices();
    void Delete(const char* name);

    char IsLoaded() const { return loaded; }
    void ClearUserIsLoadedFlag() { loaded = 0; }

    UserGameOptionsGame* GetGameOptionsForCurrentGame();
    void SetDefaultOptions();
    void SetDefaultGameOptions();
    void SetDefaultAutoplayLevelForFullGameNum(int n);
    void SetDefaultNewerOptions();
    void SetDefaultAnimationSpeed();
    float GetGameVersionFromUserOptions(const UserInfo* info = nullptr) const;
    void AlwaysLoadCurrentUser();

    // The profile last read by Load (also in information-only mode).
    const UserInfo& GetLastReadInfo() const { return load_buffer; }
    // What the player is told when Load failed: the player's file and its
    // fault when the file was at fault.
    const char* LoadFailedText();
    // Whether the profile Load last read was there but could not be used.
    char LoadFoundAFault() const { return load_fault >= 0; }

    UserInfo info;
    UserFavourites favourites;
    UserGameOptions game_options;

private:
    // How reading a profile failed.
    enum ReadResult { READ_OK, READ_IO_ERROR, READ_BAD_SIZE, READ_BAD_VERSION };
    ReadResult ReadProfile(const char* file);
    // 1 when the file was read; else the defaults (no favourites).
    char ReadGameOptions(const char* name);
    char ReadFavourites(const char* name);
    void WriteResolutionLastPlayer(const char* name);
    // Writes the profile, these game options and the favourites, telling a
    // failure.
    char SaveWith(UserGameOptions options);
    char WriteProfileFiles(char file[USER_FILE_NAME_SIZE], const UserGameOptions& options);
    // The game options with the clock and score of each solitaire's game in
    // play as the files hold them.
    UserGameOptions OptionsWithClocksOnDisk() const;
    char SameAsOnDisk(const UserGameOptions& options) const;
    // Removes every saved game of the player the profile names.
    void RemoveSavedGames();

    Game* game;
    const GenGamesTable games;
    EngInt32 cached_game_index = -1;
    EngInt32 cached_game_count = -1;
    EngInt32 cached_full_index = -1;
    UserInfo load_buffer;
    int load_fault = -1;  // the EngFileFault of the profile Load last read, or -1
    char load_file[USER_FILE_NAME_SIZE] = "";
    char load_failed_text[USER_FILE_NAME_SIZE + 256] = "";
    UserGameOptionsGame scratch;
    char loaded = 0;
    // What this run last read from the player's files or wrote to them
    // (known: 0 while a file was missing, unreadable or not written).
    struct OnDisk {
        UserInfo info;
        UserGameOptions options;
        UserFavourites favourites;
        char known = 0;
    } on_disk = {};
};
