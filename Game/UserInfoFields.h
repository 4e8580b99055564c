// Offsets of the profile's fields in its file, and the tables of its option
// bytes and floats: each with its offset, its default and its valid range.
// The defaults of a new player and the checks of a read profile both come
// from these tables.
#pragma once
#include "Game/UserClass.h"

enum {
    USER_AT_VERSION = 0,
    USER_AT_ID = 4,
    USER_AT_NAME = 8,
    USER_AT_COUNTRY = 42,
    USER_AT_DECK = 108,
    USER_AT_CAMERAS = 8312,
    USER_AT_CAMERA_PRESET = 8696,
    USER_AT_LIGHTS = 8700,
    USER_AT_SETS = 8728,
    USER_AT_LANGUAGE = 8736,
    USER_AT_GAMES_PANEL = 8808,
    USER_AT_PICTURE_FOLDER = 8862,
    USER_AT_GAME_ADS = 9376,
    USER_AT_PRINT = 9384,
    USER_AT_DECK_GEN = 9394,
    USER_AT_LOAD_COUNT = 10696,
    USER_AT_OPTION_BYTES_10698 = 10698,
    USER_AT_NEW_MARKS = 10718,
    USER_AT_OPTION_BYTES_10722 = 10722,
    USER_AT_VERSION_TEXT = 10725,
    USER_AT_CHOSEN_CODE = 10737,
    USER_AT_END_STATE = 10796,
    USER_AT_END_SCREEN = 10800,
};
static_assert(USER_AT_CAMERAS + CAMERAS_NUM_SETTINGS * 8 * 4 == USER_AT_CAMERA_PRESET, "camera options");
static_assert(USER_AT_END_SCREEN + 4 == USER_INFO_SIZE, "the profile is 10804 bytes");

struct UserByteField {
    int at;
    EngUInt8 UserInfo::*member;
    EngUInt8 def;
    EngUInt8 max;  // a read value above it becomes the default
};
struct UserSignedField {
    int at;
    EngInt8 UserInfo::*member;
    EngInt8 def;
    EngInt8 min, max;
};
struct UserFloatField {
    int at;
    float UserInfo::*member;
    float def;
    float min, max;
};

// The option bytes: offset, field, default for a new player, largest valid
// value (255: any value). The choices at 10701 and 10702 and the pair at
// 10710/10711 have their own rules on load (UserClass::Load).
inline const UserByteField user_byte_fields[] = {
    {8812, &UserInfo::deck_value, 3, 255},
    {8813, &UserInfo::card_alignment, 0, 3},
    {8814, &UserInfo::card_spacing, 0, 3},
    {8815, &UserInfo::show_deck_count, 1, 1},
    {8816, &UserInfo::card_sounds, 1, 1},
    {8824, &UserInfo::mark_selected_cards, 1, 255},
    {8832, &UserInfo::undo_level, 2, 2},
    {8833, &UserInfo::foundation_effects, 3, 3},
    {8834, &UserInfo::swap_buttons, 0, 1},
    {8835, &UserInfo::option_8835, 1, 255},
    {8836, &UserInfo::show_score, 1, 1},
    {8837, &UserInfo::show_time, 1, 1},
    {8838, &UserInfo::time_format, 0, 1},
    {8839, &UserInfo::show_clock, 0, 1},
    {8840, &UserInfo::menu_auto_hide, 0, 1},
    {8848, &UserInfo::after_game, 0, 2},
    {8849, &UserInfo::move_cards_at_end, 1, 1},
    {8850, &UserInfo::game_over_caption, 1, 2},
    {8851, &UserInfo::game_over_music, 1, 1},
    {8852, &UserInfo::battery_display, 0, 5},
    {8853, &UserInfo::battery_position, 0, 3},
    {8854, &UserInfo::battery_flash_level, 15, 100},
    {8855, &UserInfo::battery_opacity, 30, 100},
    {8856, &UserInfo::power_saving, 0, 1},
    {8857, &UserInfo::auto_load, 0, 1},
    {8858, &UserInfo::option_8858, 0, 255},
    {8859, &UserInfo::highlight_moves, 1, 1},
    {8860, &UserInfo::undo_warning, 1, 1},
    {8861, &UserInfo::option_8861, 1, 255},
    {9387, &UserInfo::main_panel, 0, 3},
    {9388, &UserInfo::options_page, 0, 255},
    {9389, &UserInfo::stats_view, 0, 255},
    {9390, &UserInfo::stats_option, 0, 255},
    {9391, &UserInfo::stats_graph, 0, 255},
    {9392, &UserInfo::deck_screen_choice, 0, 255},
    {9393, &UserInfo::deck_editor_element, 0, 255},
    {10696, &UserInfo::load_count, 0, 255},
    {10701, &UserInfo::choice_10701, 0, 2},
    {10702, &UserInfo::choice_10702, 0, 1},
    {10703, &UserInfo::option_10703, 0, 255},
    {10705, &UserInfo::main_tab, 0, 1},
    {10706, &UserInfo::extra_unlocked, 0, 1},
    {10707, &UserInfo::scores_table, 1, 1},
    {10708, &UserInfo::scores_range, 0, 3},
    {10709, &UserInfo::update_world_scores, 1, 1},
    {10710, &UserInfo::choice_10710, 1, 255},
    {10711, &UserInfo::music_volume, 90, 255},
    {10713, &UserInfo::scores_friends, 0, 1},
    {10714, &UserInfo::date_format, 1, 1},
    {10715, &UserInfo::friends_unlock, 0, 255},
    {10716, &UserInfo::friends_unlock_day, 0, 255},
    {10717, &UserInfo::videos_choice, 0, 1},
    {10721, &UserInfo::videos_view, 0, 255},
    {10736, &UserInfo::game_speed, 1, 1},
};

// Signed option bytes: offset, field, default, valid range.
inline const UserSignedField user_signed_fields[] = {
    {10704, &UserInfo::last_tip, -1, -128, 127},
    {10712, &UserInfo::friends_new_mark, 0, -128, 127},
    {10724, &UserInfo::cursor_speed, 0, 0, 5},
    {10796, &UserInfo::end_state, -1, -1, 4},
};

// Floats: offset, field, default, valid range (a value outside, or not a
// number, becomes the default).
inline const UserFloatField user_float_fields[] = {
    {8820, &UserInfo::card_sound_volume, 0.5f, 0.0f, 1.0f},
    {8828, &UserInfo::animation_speed, 12.0f, 0.0f, 100.0f},
    {8844, &UserInfo::panel_level, 0.5f, 0.0f, 1.0f},
};
