// The program object and the start-up functions main() drives.
#include "Game/Program.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngEncryption.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngSettings.h"
#include "Engine/EngSound.h"
#include "Engine/EngWindow.h"
#include "Engine/Platform/Display/EngDisplayWindow_LNX.h"
#include "Engine/Platform/EngRunLock_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngParticleSystem.h"
#include "Engine/Render/EngResModes.h"
#include "Engine/Render/EngWindowGraphicsGL.h"
#include "Game/Battery.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Resolution.h"
#include "Game/Sound.h"
#include "Online/CurlInterface.h"

Program* main_program = nullptr;

namespace {

const char kRunLockFile[] = "Running.lock";

EngCreateWindowParms main_parms = {-1, -1, 1024, 768, 32, 1, 60, 0, 0, 0, 0, "EngineClass"};

const char* ProgramGetModulesItemFilenameCB(ModulesItem item) {
    switch (item) {
    case MODULES_ITEM_TITLE: return "MainSolTextFull.png";
    case MODULES_ITEM_LOGO_TEXT_PICTURE: return "BwText.ttx";
    case MODULES_ITEM_RING_LOGO: return "BrackwenRing.png";
    case MODULES_ITEM_LOGO_TEXT: return "BwText.png";
    case MODULES_ITEM_MISC: return "Misc.png";
    default: DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected item %d", (int)item); return "";
    }
}


// The textures that layered pictures name and that load as they are: the
// title and the splash's panel and card fan.
const char* const kPictureTexturesAsNamed[] = {"MainSolTextFull.png", "SplashBack.png", "SplashCards.png"};

void PrintDashes(int n) {
    char line[80];
    if (n > (int)sizeof(line) - 1) n = sizeof(line) - 1;
    memset(line, '-', n);
    line[n] = 0;
    DebugPlainText("%s", line);
}


}  // namespace

// The data files' key comes from the settings beside the program.
char MainSetupDataFileKey() {
    if (EngEncryptionIsSetup()) return 1;
    EngSettingsLoad(ENG_SETTINGS_FILE);
    const char* key = EngSettingsGetString("DataFileKey");
    if (!key || !EngEncryptionInit(key)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data file key in %s", ENG_SETTINGS_FILE);
        return 0;
    }
    return 1;
}

char ProgramSetEngPictureTextureFileOverwriteCB(const char*, const char* file, char* out, int out_size) {
    for (const char* name : kPictureTexturesAsNamed) {
        if (file && out && out_size > 0 && strcmp(file, name) == 0) {
            snprintf(out, out_size, "%s", file);
            return 1;
        }
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected file <%s>", file ? file : "");
    return 0;
}

char MainSetupMainSettings() {
    static char done = 0;
    if (done) return 1;
    PrefFolderMoveOldFolderIfExistsToApplicationSupportFolder_LNX("Vellamy");
    // The log is named only once the folder is this copy's: a second copy
    // would empty the running one's log at its first line.
    PrefFolderSetup("Vellamy", 0, nullptr, 1);
    const EngRunLockResult lock = EngRunLockTake_LNX(PrefFolderGetMainFolderWithFileAppended(kRunLockFile));
    if (lock == ENG_RUN_LOCK_HELD) return 0;
    done = 1;
    PrefFolderSetup("Vellamy", 1, "LogFile.txt", 1);
    if (lock != ENG_RUN_LOCK_TAKEN)
        DebugInfoAlt(__PRETTY_FUNCTION__, "No lock on the data folder: a second copy would not be stopped");
    return 1;
}

// A second copy of the game on the same data folder says so and ends: both
// would write the same player's files.
static void MainTellAlreadyRunning() {
    char reason[1200];
    snprintf(reason, sizeof(reason),
             "another copy of the game is using the player data in %s. Only one copy can run at a time.",
             PrefFolderGetMainFolder());
    EngMainTellStartProblem("Vellamy is already running", reason, EngMainDisplayReachable(), 0);
}

char MainCreateAndInitMainProgram(GameScreensMaker* screens_maker, int argc, char** argv, int* exit_code) {
    const char* signature = "char MainCreateAndInitMainProgram(GameScreensMaker*, int, char**, int*)";
    if (!MainSetupMainSettings()) {
        MainTellAlreadyRunning();
        if (exit_code) *exit_code = 1;
        return 0;
    }
    main_program = new (std::nothrow) Program(screens_maker);
    if (!main_program) {
        DebugErrorAlt(signature, "No memory");
        if (exit_code) *exit_code = -1;
        return 0;
    }
    if (!MainSetupDataFileKey()) {
        DebugErrorAlt(signature, "Init Failed");
        if (exit_code) *exit_code = -1;
        return 0;
    }
    const char result = main_program->Init(nullptr, argc, argv);
    if (result > 0) return 1;
    if (result < 0) {
        if (exit_code) *exit_code = 0;
        return 0;
    }
    if (!EngMainStartProblemTold()) DebugErrorAlt(signature, "Init Failed");
    if (exit_code) *exit_code = -1;
    return 0;
}

const ENG_CHAR* MainGetGameName() { return "Vellamy"; }

EngCreateWindowParms* MainGetCreateWindowParms() { return &main_parms; }

void MainExitAndDeleteMainProgram(char) {
    if (!main_program) return;
    main_program->Exit(0);
    delete main_program;
    main_program = nullptr;
}

void ProgramSetupModules() {
    UserModule module;
    memset(&module, 0, sizeof(module));
    module.title_kind = 1;
    module.title_alpha = 1;
    module.logo_kind = 2;
    module.no_country = 0;
    module.splash = 1;
    ModulesSetup(&module, ProgramGetModulesItemFilenameCB);
    ModulesSetEngPictureTextureFileOverwriteCB(ProgramSetEngPictureTextureFileOverwriteCB);
}

Program::Program(GameScreensMaker* screens_maker_p) : screens_maker(screens_maker_p) {}

Program::~Program() {
    delete game;
    game = nullptr;
}

char Program::SetupAll() {
    CurlInterface_InitCurl();
    if (!EngLanguagesInit("./languages", "English")) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngLanguagesInit() failed.");
        return 0;
    }
    ProgramSetupModules();
    CountrySetupModule("CountryFlags512.tga", 0, nullptr, nullptr, 0.0f, 0.0f);
    return 1;
}

void Program::WriteBanner() {
    DebugPlainText("%s", MainGetGameName());
    PrintDashes(75);
    DebugPlainText("Game Version %0.2f", PROGRAM_GAME_VERSION);
    DebugPlainText("File Version %0.2f", PROGRAM_FILE_VERSION);
    PrintDashes(75);
    struct utsname system;
    const char* kernel = uname(&system) == 0 ? system.release : "unknown";
    DebugPlainText("Architecture: Linux [kernel %s]", kernel);
    PrintDashes(75);
}

char Program::DoStartupSettings() {
    ResolutionLoadSettings();
    // The version that wrote the file, taken before the version check's save
    // stamps this program's version into the record.
    const char same_version = EngMiscFloatsAreNearlyEqual(resolution.program_version, PROGRAM_GAME_VERSION);
    if (ResolutionDoWeeklyVersionCheck()) return -1;
    if (resolution.show_dialog != 0 || !same_version) {
        if (!same_version) resolution.show_dialog = 1;
        const char result = ResolutionDoDialog();
        if (result <= 0) return result;
    }
    // On disk the dialog is asked for until the program ends normally.
    ResolutionUpdateSettingsFromCurrent();
    ResolutionSaveSettingsWithDialogFlagSet();
    return 1;
}

char Program::InitCB(int, char**) {
    game = nullptr;
    mwin = nullptr;
    if (!SetupAll()) return 0;
    SetMainDeviceType(ENG_DEVICE_TYPE_GL);
    WriteBanner();
    // The software renderer takes its thread count from the environment
    // when OpenGL first reaches the display, which the display check does:
    // the count follows the power saving of the settings file (a change made
    // in the start-up dialog counts from the next start).
    EngDeviceChooseRendererThreads(ResolutionPowerSavingOnDisk());
    // Before the start-up dialog: without a display or OpenGL its choices
    // would lead nowhere.
    if (!EngMainCheckDisplayAndTell()) return 0;
    EngResModesGetModesAvailable();
    const char settings = DoStartupSettings();
    if (settings <= 0) return settings;
    // What the sound library reads from the environment is set here, while
    // no other thread runs that could read it.
    EngSoundPrepareEnvironment();
    // The game ticks at the full rate; with power saving it draws a frame
    // only when the picture moves (see TickCB).
    SetMainLoopType(ENG_MAIN_LOOP_CONSTANT_FRAME_RATE);
    ConstantFrameRateLoopSetConstantFrameRate(PROGRAM_FRAME_RATE);
    game = new (std::nothrow) Game(this, "Game", 0, gen_games_table, screens_maker);
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game");
    if (!game) return 0;
    mwin = game->GetMWin();
    DebugAssertAlt(mwin != nullptr, __PRETTY_FUNCTION__, "No mwin.");
    game->InitVars();
    game->AddResolutionToLogfile(0);
    return 1;
}

char Program::PreCreateWindowCB(EngCreateWindowParms*) {
    return game ? game->PreCreateWindow() : 1;
}

char Program::PreDeviceInitCB() {
    if (eng_main_window) eng_main_window->RestrictResizing(1, nullptr);
    return game ? game->Pre3dInit() : 1;
}

char Program::PostDeviceInitCB() { return game ? game->Post3dInit() : 1; }

char Program::CreateMainGraphics() {
    const char particles = EngParticleSystemCreateGraphics();
    if (BatterySetTextureFilename("Battery.tga")) BatteryCreateGraphics();
    return particles;
}

void Program::DestroyMainGraphics() {
    BatteryDestroyGraphics();
    EngParticleSystemDestroyGraphics();
}

char Program::CreateGraphicsObjectsCB() {
    const char main_made = CreateMainGraphics();
    const char game_made = game ? game->CreateGraphics() : 0;
    return main_made && game_made ? 1 : 0;
}

void Program::DestroyGraphicsObjectsCB() {
    if (game) game->DestroyGraphics();
    DestroyMainGraphics();
}

char Program::TickCB() {
    if (!eng_main_device) return 0;
    if (!GetWindow()) return 1;
    if (!game) return 1;
    game->Tick();
    // Power saving can be switched on the options pages at any time.
    ConstantFrameRateLoopDrawOnlyWhenAsked(game->PowerSaving());
    ConstantFrameRateLoopDrawOnPointerMoves(game->PointerMovesNeedFrames());
    if (game->PictureMoves())
        RenderNeeded();
    else
        ConstantFrameRateLoopIdleUntil(game->NextChangeDue());
    return 1;
}

void Program::RenderCB() {
    if (eng_main_device && game) game->Render();
}

char Program::InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2) {
    if (!GetWindow()) return 0;
    return game ? game->InputCB(type, parm1, parm2) : 0;
}

void Program::WindowActivatedCB(char active) {
    if (game) game->WindowActivatedCB(active);
}

void Program::WindowResizedCB() {
    if (game) game->PostResolutionChangeCB();
}

void Program::PreDeviceExitCB() {
    if (game) game->Pre3dExit();
    SoundExit();
}

EngWindow* Program::NewWindow(const ENG_CHAR* title) {
    return EngDisplayNewWindow_LNX(this, title, EngWindowGraphicsOfRenderer());
}

void Program::ExitCB() {
    if (game) {
        game->Post3dExit();
        delete game;
        game = nullptr;
        mwin = nullptr;
    }
    EngLanguagesExit();
    CurlInterface_ExitCurl();
}
