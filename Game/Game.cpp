// The hub: its objects, its state and the device callbacks.
#include "Game/Game.h"

#include <cstdio>
#include <cstring>

#include "Cards/Cards.h"
#include "Cards/CardsDecks.h"
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngWindowCorner.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"

Game::Game(Program* program_p, const char* name_p, int flag) : program(program_p), creation_flag((EngUInt8)flag) {
    snprintf(name, sizeof(name), "%s", name_p ? name_p : "");
    font = new EngFont();
    mwin = new MWin();
    user = new UserClass(this);
    cards = new Cards(this);
    decks_vars = new DecksVars();
    load_cards = new LoadCards(this, cards);
    game_time = new GameTime(this);
}

Game::~Game() {
    delete game_time;
    delete load_cards;
    delete decks_vars;
    delete cards;
    delete user;
    delete mwin;
    delete font;
    game_time = nullptr;
    load_cards = nullptr;
    decks_vars = nullptr;
    cards = nullptr;
    user = nullptr;
    mwin = nullptr;
    font = nullptr;
}

void Game::InitVars() {
    AddResolutionToLogfile(1);
    state = GAME_STATE_NO_PLAYER;
}

void Game::AddResolutionToLogfile(char n) {
    const char* dashes = "--------------------------------------------------------------------";
    DebugPlainText("%s", dashes);
    DebugPlainText("RESOLUTION%d: [Windowed: %d  W:%d  H:%d  B:%d  F:%d  AA:%d]", n + 1, eng_main_window_windowed,
                   eng_main_window_width, eng_main_window_height, eng_main_window_bitdepth,
                   eng_main_window_frequency, eng_main_window_aa);
    DebugPlainText("%s", dashes);
}

char Game::CreateGraphics() {
    if (eng_main_window_windowed) CommonCreateMacWindowCornerTex();
    return 1;
}

char Game::Post3dInit() {
    AddResolutionToLogfile(2);
    PostResolutionChangeCB();
    return 1;
}

void Game::PostResolutionChangeCB() {
    if (eng_main_device) {
        eng_main_device->ForceClearDepthBuffer();
    }
    ResolutionUpdateSettingsFromCurrent();
    ResolutionSetupFullscreenToggleVars();
}

void Game::WindowActivatedCB(char) {}

void Game::DestroyGraphics() {
    CommonDestroyMacWindowCornerTex();
    if (font) font->Destroy();
}

void Game::Pre3dExit() { SaveAllForExiting(0, 1); }

void Game::Post3dExit() {
    EngLanguagesExit();
    if (font) font->Destroy();
}

void Game::UserBeingUnloaded() {
    if (!user) return;
    user->info.end_state = state;
    user->info.end_screen = -1;
    user->Save();
    user->ClearUserIsLoadedFlag();
}

void Game::SaveAllForExiting(char, char unload_user) {
    if (user && user->IsLoaded()) {
        if (unload_user) {
            UserBeingUnloaded();
        } else {
            user->info.end_state = state;
            user->info.end_screen = -1;
            user->Save();
        }
    }
    // Writes the player's choice of the start-up dialog back over the 1
    // written at start-up.
    ResolutionUpdateSettingsFromCurrent();
    ResolutionSaveSettings();
}

char Game::Tick() { return 1; }

void Game::Render() {
    if (!eng_main_device || !eng_main_device->BeginRendering()) return;
    eng_main_device->ClearScreen();
    if (eng_main_window_windowed && state != 0) CommonRenderMacWindowCorner();
    eng_main_device->EndRendering();
}

char Game::InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2) {
    if (type == ENG_INPUT_MOUSE_MOVE) {
        mouse_x = (float)parm1;
        mouse_y = (float)parm2;
        mouse_virtual_x = mouse_x * eng_main_window_x_ratio_inv;
        mouse_virtual_y = mouse_y * eng_main_window_y_ratio_inv;
    }
    return 0;
}

void Game::ClearEscapeKey() { eng_key_down[27] = 0; }

EngUInt32* Game::GameTimeStoredTime() {
    UserGameOptionsGame* options = user ? user->GetGameOptionsForCurrentGame() : nullptr;
    return options ? &options->play_time : nullptr;
}

char Game::GameTimeHoursAndMinutesOnly() { return user ? (char)user->info.time_format : 0; }

int Game::GameTimeMovesMade() { return gen ? gen->gen_current.vars.moves_made : 0; }

void Game::GameTimeMarkSuspect() {
    if (gen) gen->gen_current.vars.game_time_check_failed = 1;
}

void Game::GameTimeDrawCards(char face_down) {
    if (!cards) return;
    if (face_down)
        cards->RenderAllCardsFaceDown();
    else
        cards->RenderAllCardsNormal();
}
