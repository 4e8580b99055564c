// The game's program object: the start-up road (settings, languages, the
// start-up settings and dialog, the main loop's rate, the hub), the device
// and window callbacks, the forwarding of tick, render and input to the hub,
// and the shut-down road. Also the start-up functions main() calls.
#pragma once
#include "Engine/EngProgram.h"
#include "Game/ProgramMain.h"

class Game;
class GameScreensMaker;
class MWin;

#define PROGRAM_GAME_VERSION 6.02f
#define PROGRAM_FILE_VERSION 4.30f
#define PROGRAM_FRAME_RATE 70.0f

class Program : public EngProgram {
public:
    // The game's screens are made with screens_maker (see GameScreens.h).
    explicit Program(GameScreensMaker* screens_maker);
    ~Program() override;

    char InitCB(int argc, char** argv) override;
    char PreCreateWindowCB(EngCreateWindowParms* parms) override;
    char PreDeviceInitCB() override;
    char PostDeviceInitCB() override;
    char CreateGraphicsObjectsCB() override;
    void DestroyGraphicsObjectsCB() override;
    char TickCB() override;
    void RenderCB() override;
    char InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2) override;
    void WindowActivatedCB(char active) override;
    void WindowResizedCB() override;
    void PreDeviceExitCB() override;
    void ExitCB() override;
    EngWindow* NewWindow(const ENG_CHAR* title) override;

    Game* GetGame() const { return game; }

private:
    char SetupAll();
    void WriteBanner();
    // Loads the start-up settings and runs the dialog when they ask for it;
    // the dialog's result when it ran and did not start (0 or -1), else 1.
    char DoStartupSettings();
    char CreateMainGraphics();
    void DestroyMainGraphics();

    GameScreensMaker* screens_maker;
    Game* game = nullptr;
    MWin* mwin = nullptr;  // the hub's toolkit (not owned)
};

extern Program* main_program;

// Once per process: the settings folder, the lock that keeps it to one
// running copy, and the log "LogFile.txt" in it. 0 when another copy of
// the game holds the folder (its log is left alone).
char MainSetupMainSettings();
// The data files' key from "Settings.txt" in the working folder; 0 when none.
char MainSetupDataFileKey();

// The players' screens' module: the title, the maker's logo and the splash,
// with the program's file names and texture override.
void ProgramSetupModules();

// The program's override for textures named inside layered pictures: the
// ones that load under their own names (the title, the splash's parts).
char ProgramSetEngPictureTextureFileOverwriteCB(const char* directory, const char* file, char* out, int out_size);
