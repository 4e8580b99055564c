// The modules layer's set-up and its picture-texture override.
#include "Game/Modules.h"

#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/Render/EngPicture.h"

namespace {

// Keeps one copy of the set-up record and two callbacks, and from them answers which file to load
// for an item or for a texture named inside a layered picture. A texture name is looked up in the
// fixed table first, and a match asks the program's file-name callback; other names go to the
// extra override. ModulesSetup has to supply the file-name callback before the texture override
// can answer.
UserModule module_copy;
ModulesItemFilenameCB item_filename_cb = nullptr;
ModulesTextureFileOverwriteCB extra_overwrite_cb = nullptr;

// Texture names inside layered pictures that the items replace.
struct TextureItem {
    const char* texture;
    ModulesItem item;
};
const TextureItem kTextureItems[] = {
    {"BrackwenRing.png", MODULES_ITEM_RING_LOGO}, {"BwText.png", MODULES_ITEM_LOGO_TEXT},
    {"TexEffects1.png", MODULES_ITEM_EFFECTS},    {"Misc.png", MODULES_ITEM_MISC},
    {"MenuBg.jpg", MODULES_ITEM_MENU_BG},
};

}  // namespace

// Without a record the earlier copy stays, but the callback is replaced even by null, after which
// ModulesIsSetup answers 0 again.
char ModulesSetup(const UserModule* module, ModulesItemFilenameCB item_cb) {
    if (module) module_copy = *module;
    item_filename_cb = item_cb;
    return 1;
}

const UserModule* ModulesGetModule() { return &module_copy; }

char ModulesIsSetup() { return item_filename_cb ? 1 : 0; }

const char* ModulesGetItemFilename(ModulesItem item) { return item_filename_cb ? item_filename_cb(item) : ""; }

void ModulesSetEngPictureTextureFileOverwriteCB(ModulesTextureFileOverwriteCB extra) {
    if (extra) extra_overwrite_cb = extra;
    EngPicture_SetTextureFileOverwriteCB(ModulesEngPictureTextureFileOverwriteCB);
}

char ModulesEngPictureTextureFileOverwriteCB(const char* directory, const char* file, char* out, int out_size) {
    if (!item_filename_cb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "CBs not setup");
        return 0;
    }
    if (!file || !out || out_size <= 0) return 0;
    // The table wins: "BwText.png" becomes item 11, and the extra override is not asked.
    for (const TextureItem& t : kTextureItems) {
        if (strcmp(file, t.texture) == 0) {
            snprintf(out, out_size, "%s", item_filename_cb(t.item));
            return 1;
        }
    }
    if (extra_overwrite_cb && extra_overwrite_cb(directory, file, out, out_size)) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected file <%s>", file);
    return 0;
}
