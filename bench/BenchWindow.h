// The window and OpenGL device a drawing benchmark runs in: a plain program
// object, a window on $DISPLAY (1024 x 768 unless asked otherwise), alerts kept quiet and the built
// Resources folder (beside the bench folder) as the working directory.
#pragma once
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/EngEncryption.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"
#include "Engine/Render/EngWindowGraphicsGL.h"
#include "Game/Country.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/Sound.h"
#include "bench/BenchFolders.h"
#include "tests/support/ResourcesFolder.h"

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

// Alerts would wait for a click: a benchmark shows none.
class QuietPopups final : public EngPopupPlatform {
public:
    void ShowAlert(char, const ENG_CHAR*, const ENG_CHAR*) override {}
    char AskOkCancel(const ENG_CHAR*, const ENG_CHAR*) override { return 0; }
    char OpenFile(const char*) override { return 0; }
};

// A plain program whose window is the display's, drawn by the renderer.
class WindowProgram final : public EngProgram {
public:
    EngWindow* NewWindow(const ENG_CHAR* title) override {
        return EngDisplayNewWindow_LNX(this, title, EngWindowGraphicsOfRenderer());
    }
};

// The program object owning the new window and device, or null (no display,
// or the window or device could not be made).
inline EngProgram* OpenWindow(const char* title, int width = 1024, int height = 768) {
    if (!getenv("DISPLAY")) return nullptr;
    static QuietPopups quiet;
    EngMiscSetPopupPlatform(&quiet);
    vtest::UseResourcesFolder(ResourcesFolder().c_str());
    EngProgram* program = new WindowProgram();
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
    vtest::UseResourcesFolder(nullptr);
    return nullptr;
}

// The game's folder of files it reads (the solitaires' layouts among
// them) made the working folder, as the program makes it at its start;
// false, said on the standard error, when it has no layouts file.
inline bool UseResourcesFolder() {
    const std::string folder = ResourcesFolder();
    if (chdir(folder.c_str()) == 0 && access("LayoutsNormal.dat", R_OK) == 0) return true;
    fprintf(stderr, "no layouts file in %s\n", folder.c_str());
    return false;
}

// What the program sets up before it makes its Game, once its window is
// open: the settings folder in the current HOME, the data files' key from
// the settings beside the program, the default start-up settings, the
// English texts, the sound device, the pictures' module and the country
// flags' file. False
// when the key or the texts could not be read. Undone by EngLanguagesExit.
inline bool SetUpAsTheProgram() {
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    if (!MainSetupDataFileKey()) return false;
    ResolutionSetDefaultResolution();
    if (!EngLanguagesInit("./languages", "English")) return false;
    // The sound device, opened as the program opens it before its window's
    // device (a null driver where ALSOFT_DRIVERS says so).
    SoundInit();
    ProgramSetupModules();
    CountrySetupModule("CountryFlags512.tga", 0, nullptr, nullptr, 0.0f, 0.0f);
    return true;
}

inline void CloseWindow(EngProgram* program) {
    SoundExit();
    if (!program) return;
    program->Exit(0);
    delete program;
    vtest::UseResourcesFolder(nullptr);
}

// What a benchmark of the game itself needs before it makes its Game: a
// temporary HOME (its path written to home, 32 bytes at least), a window
// and device of the size (1024 x 768 unless asked otherwise), and the
// program's set-up above. The program object, or
// null with *error saying what is missing. Closed with EngLanguagesExit and
// CloseWindow.
inline EngProgram* OpenGameWindow(char* home, const char** error, int width = 1024, int height = 768) {
    if (!UseTemporaryHome(home)) {
        *error = "no temporary folder";
        return nullptr;
    }
    EngProgram* program = OpenWindow("Vellamy", width, height);
    if (!program) {
        *error = "no window or device (is DISPLAY set?)";
        return nullptr;
    }
    if (!SetUpAsTheProgram()) {
        *error = "no data files' key or no texts in the Resources folder";
        CloseWindow(program);
        return nullptr;
    }
    return program;
}

}  // namespace vbench
