// The sub-records of a player's profile that belong to the boards, cameras,
// lights, printing and the deck editor, with their defaults.
#pragma once
#include "Engine/EngTypes.h"

// One camera view (8 floats): the target (y stored negated) and the eye's
// offsets from it, the field of view in degrees and a relative aspect.
struct CameraSetting {
    float fx, fy, fz, side, distance, height, fov, aspect;
};

// 0..9 the player's presets, 10 the view behind the menus, 11 the view of the
// end-of-game animations.
enum { CAMERAS_NUM_SETTINGS = 12, CAMERAS_NUM_PRESETS = 10, CAMERAS_MENU_VIEW = 10, CAMERAS_GAME_OVER_VIEW = 11 };
struct CameraOptions {
    CameraSetting cam[CAMERAS_NUM_SETTINGS];
};

struct LightOptions {
    float ambient;           // 0 .. 0.6 on the lights screen
    EngUInt8 light_system;   // 0 directional, 1 point light
    EngUInt8 colour_set;     // 0..4
    float colour[3];
    EngUInt8 position;       // 0..8
    float height;
};

struct SetOptions {
    EngInt32 board;          // current board number
    EngUInt32 editor_part;   // low byte: 0 background, 1 table
};

struct PrintCardsOptions {
    EngUInt8 images_size;
    EngUInt8 background;
    EngUInt8 blur;
};

enum {
    DECKGEN_APP_PATH_SIZE = 512,
    DECKGEN_FOLDER_SIZE = 512,
    DECKGEN_AUTHOR_SIZE = 66,
    DECKGEN_TEXT4_SIZE = 82,
    DECKGEN_TEXT5_SIZE = 130,
};
struct DeckGenOptions {
    char photo_editor[DECKGEN_APP_PATH_SIZE];
    char chooser_folder[DECKGEN_FOLDER_SIZE];
    char author[DECKGEN_AUTHOR_SIZE];
    char text4[DECKGEN_TEXT4_SIZE];
    char text5[DECKGEN_TEXT5_SIZE];
};

// Writes the default of setting n (all twelve for n below 0, nothing from 12 up).
void CamerasSetDefaultOptions(CameraOptions* options, int n);
void LightsSetDefaultOptions(LightOptions* options);
void SetsSetDefaultOptions(SetOptions* options);
void PrintCardsSetDefaultOptions(PrintCardsOptions* options);
void DeckGenSetDefaultOptions(DeckGenOptions* options);
