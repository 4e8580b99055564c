// The start-up settings ("Resolution.dat" in the settings folder) as the
// program reads them before its window exists, applied to the window's
// variables and written back. The input padded or cut to the file's size is
// read first, then the input as it is.
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngFolders.h"
#include "FuzzSupport.h"
#include "Game/Resolution.h"

namespace {

void ReadAndApply(const char* name, const uint8_t* data, size_t size) {
    vfuzz::WriteFile(name, data, size);
    ResolutionLoadSettings();
    ResolutionEnsureWindowedModeNotTooBig();
    ResolutionSetupFullscreenToggleVars();
    ResolutionSaveSettings();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string name = [] {
        vfuzz::Setup();
        PrefFolderSetup("Vellamy", 0, nullptr, 1);
        ResolutionSetDesktopSizeOverride(1920, 1080);
        return std::string(ResolutionGetFileName());
    }();
    uint8_t whole[RESOLUTION_FILE_SIZE] = {};
    memcpy(whole, data, size < sizeof(whole) ? size : sizeof(whole));
    ReadAndApply(name.c_str(), whole, sizeof(whole));
    ReadAndApply(name.c_str(), data, size);
    return 0;
}
