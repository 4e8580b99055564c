// The shared "modules" layer of the players' screens: the set-up record the
// program hands over (title and logo pictures), the callback that names the
// asset of each item, and the texture-name override of layered pictures.
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

// The asset slots whose file names the program supplies.
enum ModulesItem {
    MODULES_ITEM_TITLE = 0,
    MODULES_ITEM_LOGO_TEXT_PICTURE = 9,
    MODULES_ITEM_RING_LOGO = 10,
    MODULES_ITEM_LOGO_TEXT = 11,
    MODULES_ITEM_EFFECTS = 12,
    MODULES_ITEM_MISC = 13,
    MODULES_ITEM_MENU_BG = 14,
};

typedef const char* (*ModulesItemFilenameCB)(ModulesItem item);
typedef char (*ModulesTextureFileOverwriteCB)(const char* directory, const char* file, char* out, int out_size);

#define MODULES_SKIN_NAME_SIZE 35

struct UserModule {
    EngUInt8 title_kind;   // 1 a plain texture (item 0), 2 a layered picture (item 1)
    EngUInt8 title_alpha;  // the title texture has an alpha channel (alpha type 2)
    float title_x, title_y, title_w, title_h;  // used when w and h are above 0
    EngUInt8 title_has_text;
    char title_skin[MODULES_SKIN_NAME_SIZE];
    float title_text_scale, title_text_scale2;
    ColourRGBA title_text_colour;
    EngUInt8 logo_kind;    // 1 a texture (item 11), 2 a layered picture (item 9)
    EngUInt8 no_country;   // the players screens leave the country out
    EngUInt8 splash;       // the players screens create the splash graphics
};

// Copies the record (when given) and keeps the callback; always 1.
char ModulesSetup(const UserModule* module, ModulesItemFilenameCB item_cb);
const UserModule* ModulesGetModule();
// 1 once a file-name callback has been set.
char ModulesIsSetup();
const char* ModulesGetItemFilename(ModulesItem item);
// Keeps a non-null callback as the extra override, then installs the module
// override for the textures named inside layered pictures.
void ModulesSetEngPictureTextureFileOverwriteCB(ModulesTextureFileOverwriteCB extra);
char ModulesEngPictureTextureFileOverwriteCB(const char* directory, const char* file, char* out, int out_size);
