// Prepares the table a returning player's start builds: the board a new
// player is given, at the start-up settings' table quality, built once here,
// headless, by the program's own building calls, and written into the
// Resources folder beside the table's picture, where the program reads its
// tiles in place of building them.
// Usage: vellamy_tables RESOURCES_FOLDER
#include <cstdio>

#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Resolution.h"
#include "Game/Sets.h"
#include "Game/UserOptions.h"
#include "tools/PreparedStep.h"

int main(int argc, char** argv) {
    if (!PreparedStepEnterFolder(argc, argv, "vellamy_tables", ".table")) return 2;
    // Pictures are decoded as on an OpenGL device that keeps their sizes and
    // sets no limit of its own below the program's (as the software renderer).
    eng_main_device_type = ENG_DEVICE_TYPE_GL;
    EngDeviceGL* device = new EngDeviceGL(nullptr);
    device->max_texture_size = 0;
    device->max_size_for_loading_images = 0;
    device->luminance_only_supported = 0;
    device->power_of_two_needed = 0;
    eng_main_device_gl = device;
    ResolutionSetDesktopSizeOverride(1024, 768);
    ResolutionSetDefaultResolution();
    SetOptions options;
    SetsSetDefaultOptions(&options);
    const bool ok = options.board >= 0 && options.board < SETS_NUM_BUILT_IN &&
                    SetsWritePreparedTable(sets_default_sets[options.board], resolution.table_quality, ".");
    eng_main_device_gl = nullptr;
    if (!ok) {
        std::fprintf(stderr, "vellamy_tables: the table could not be prepared\n");
        return 1;
    }
    return 0;
}
