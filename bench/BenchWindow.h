// The window and OpenGL device a drawing benchmark runs in: a plain program
// object, a window on $DISPLAY (1024 x 768 unless asked otherwise), alerts kept quiet and the built
// Resources folder (beside the bench folder) as the working directory.
#pragma once
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "bench/BenchFolders.h"

namespace vbench {

inline std::string ResourcesFolder() {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0) return "Resources";
    exe[n] = 0;
    std::string dir(exe);
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/../Resources";
}

inline void QuietAlert(char, const ENG_CHAR*, const ENG_CHAR*) {}
inline char QuietAsk(const ENG_CHAR*, const ENG_CHAR*) { return 0; }
inline char QuietOpen(const char*) { return 0; }

// The program object owning the new window and device, or null (no display,
// or the window or device could not be made).
inline EngProgram* OpenWindow(const char* title, int width = 1024, int height = 768) {
    if (!getenv("DISPLAY")) return nullptr;
    EngPopupPlatform quiet = {QuietAlert, QuietAsk, QuietOpen};
    EngMiscSetPopupPlatform(&quiet);
    EngMainSetResourcesPathOverride(ResourcesFolder().c_str());
    EngProgram* program = new EngProgram();
    EngCreateWindowParms parms;
    std::memset(&parms, 0, sizeof(parms));
    parms.x = parms.y = -1;
    parms.width = width;
    parms.height = height;
    parms.bitdepth = 32;
    parms.windowed = 1;
    parms.refresh_rate = 60;
    std::strcpy(parms.class_name, "EngineClass");
    if (program->CreateMainWindowAndDevice(title, nullptr, &parms) == 1) return program;
    delete program;
    EngMainSetResourcesPathOverride(nullptr);
    return nullptr;
}

inline void CloseWindow(EngProgram* program) {
    if (!program) return;
    program->Exit(0);
    delete program;
    EngMainSetResourcesPathOverride(nullptr);
}

// What a benchmark of the game itself needs before it makes its Game: a
// temporary HOME (its path written to home, 32 bytes at least), the saved
// files' key, a 1024 x 768 window and device, and the English texts. The
// program object, or null with *error saying what is missing. Closed with
// CloseWindow.
inline EngProgram* OpenGameWindow(char* home, const char** error) {
    if (!UseTemporaryHome(home)) {
        *error = "no temporary folder";
        return nullptr;
    }
    EngEncryptionInit("bench-only-key-0");
    EngProgram* program = OpenWindow("Vellamy");
    if (!program) {
        *error = "no window or device (is DISPLAY set?)";
        return nullptr;
    }
    EngLanguagesInit("./languages", "English");
    return program;
}

}  // namespace vbench
