// The hub: its objects, its state and the device callbacks.
#include "Game/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Cards/Cards.h"
#include "Cards/CardsDecks.h"
#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFileDamaged.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngFolders.h"
#include "Engine/EngMisc.h"
#include "Engine/EngPopup.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinScreens.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngStillFrame.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngWindowCorner.h"
#include "Game/AnimGameOver.h"
#include "Game/Cameras.h"
#include "Game/Effects.h"
#include "Game/CaretRedraw.h"
#include "Game/MenuPartRedraw.h"
#include "Game/TableRedraw.h"
#include "Game/GameLinks.h"
#include "Game/GameMenu.h"
#include "Game/GameScreens.h"
#include "Game/Misc.h"
#include "Game/Sound.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/ScreenIds.h"
#include "Game/SolMWinSkin.h"
#include "Game/Splash.h"
#include "Game/SaveProblems.h"
#include "Game/Score.h"
#include "Game/Sets.h"
#include "Game/Country.h"
#include "Game/Stats.h"
#include "Game/AnimPlayer.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Engine/Render/EngTexture.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"

namespace {

// The screen the program starts on: the players' screen.
const euint kMainMenuScreen = SCREEN_MAIN;
const euint kFirstRunScreen = SCREEN_ABOUT;
const int kFriendsScreen = SCREEN_FRIENDS;
const int kEscapeKey = 27;
const char kScoreBgFile[] = "ScoreBg.jpg";
// The country screen, opened when a player's country is not in the table.
const euint kCountryScreen = SCREEN_COUNTRY;
// The in-game menu button's corner of the 640 x 480 space: hovering shows it,
// a press opens the in-game bar.
const float kMenuButtonHoverX = 555.0f, kMenuButtonHoverY = 21.0f;
const float kMenuButtonPressX = 580.0f, kMenuButtonPressY = 20.0f;

}  // namespace

Game::Game(Program* program_p, const char* name_p, int flag, const GenGamesTable& games,
           GameScreensMaker* screens_maker)
    : program(program_p), creation_flag((EngUInt8)flag) {
    snprintf(name, sizeof(name), "%s", name_p ? name_p : "");
    font = std::make_unique<EngFont>();
    mwin = std::make_unique<MWin>(this);
    user = std::make_unique<UserClass>(this, games);
    cards = std::make_unique<Cards>(this);
    decks_vars = std::make_unique<DecksVars>();
    load_cards = std::make_unique<LoadCards>(this, cards.get());
    links = std::make_unique<GameLinks>(this);
    load_cards->SetGameLink(links.get());
    sol_cards = std::make_unique<SolCards>(links.get());
    gen = std::make_unique<GenClass>(links.get(), games);
    gen->SetPlayHost(links.get());
    gen->SetToolkit(links.get());
    anim = std::make_unique<Anim>(gen.get());
    cameras = std::make_unique<Cameras>(this);
    sets = std::make_unique<Sets>(this);
    screens = screens_maker->MakeScreens(this, mwin.get());
    game_menu = std::make_unique<GameMenu>(this, mwin.get());
    game_time = std::make_unique<GameTime>(this);
    score = std::make_unique<Score>(this);
    stats = std::make_unique<Stats>(this);
    misc = std::make_unique<Misc>(this);
    sound = std::make_unique<Sound>(this);
    effects = std::make_unique<Effects>(this);
    table_redraw = std::make_unique<TableRedraw>(this);
    menu_part_redraw = std::make_unique<MenuPartRedraw>(this);
    caret_redraw = std::make_unique<CaretRedraw>(this);
    anim_game_over = std::make_unique<AnimGameOver>(this);
    tut_play = std::make_unique<TutPlay>(this);
    tutorials = std::make_unique<Tutorials>(this);
    anim_player = std::make_unique<AnimPlayer>(this);
}

namespace {
// Each object goes by its pointer's reset(), which empties the pointer before
// the object is destroyed.
template <class... Owned>
void ResetInTurn(Owned&... owned) {
    (owned.reset(), ...);
}
}  // namespace

// The owned objects go here, in the body, while the hub is still whole, last
// declared first: one that reaches another through the hub as it goes (the
// Scores screen unhooks itself from the scores) finds it gone, null. Left to
// the members' own destruction, a pointer whose member has ended is not
// emptied in an optimised build (the store is dead), and that screen wrote
// into the freed scores when the program quit.
Game::~Game() {
    ResetInTurn(anim_player, tutorials, tut_play, anim_game_over, effects, table_redraw, menu_part_redraw,
                caret_redraw, sound, misc, stats, score, game_time, game_menu, screens, sets, cameras, anim, gen,
                sol_cards, links, load_cards, decks_vars, cards, user, mwin, font, score_bg);
}

void Game::InitVars() {
    SaveProblemsStart();
    EngFileDamagedStart();
    effects->InitVars();
    AddResolutionToLogfile(1);
    // The game's skin; the toolkit's own font stays for its default font id.
    SolMWinSetupTexturesAndTexButs(mwin.get());
    if (!mwin->SetupDefaultFont()) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set up the toolkit's default font");
    if (mwin->GetFonts()) mwin->GetFonts()->AddUserFontPointer("Main", font.get());
    SetMWinSettings();
    misc->Setup();
    sol_cards->Init();
    anim->Init();
    gen->GamesSetupCurrentGames();
    state = GAME_STATE_NO_PLAYER;
    screens->SetUpScreens();
}

void Game::SetMWinSettings() {
    SolMWinSetMWinSettings(mwin.get());
    MWinSettings settings;
    mwin->GetSettings(&settings);
    settings.activate_collection_under_mouse = 1;
    settings.activate_window_under_mouse = 1;
    settings.list_box_flags[1] = 0;
    settings.disabled_text_alpha = 0.3f;
    mwin->SetSettings(&settings);
    // Colours are given red, blue, green, alpha.
    const float popup_values[12] = {1.0f, 1.0f, 1.0f, 0.7f, 1.2f, 1.2f, 1.0f, 1.0f, 1.0f, 0.7f, 1.2f, 1.4f};
    mwin->PopupSetupTexturesAndFonts("MWIN_TEXBUT_DEFAULT", "MWIN_TEXBUT_DEFAULT", "Main", "MWIN_TEXBUT_DEFAULT",
                                     "Main", popup_values, 1);
}

void Game::AddResolutionToLogfile(char n) {
    const char* dashes = "--------------------------------------------------------------------";
    DebugPlainText("%s", dashes);
    DebugPlainText("RESOLUTION%d: [Windowed: %d  W:%d  H:%d  B:%d  F:%d  AA:%d]", n + 1, eng_main_window_windowed,
                   eng_main_window_width, eng_main_window_height, eng_main_window_bitdepth,
                   eng_main_window_frequency, eng_main_window_aa);
    DebugPlainText("%s", dashes);
}

char Game::IsToolkitOn() const { return mwin && mwin->IsOn(); }

// The hub's font "Main", characters 32 to 255 of the game's number font.
char Game::CreateFont() {
    if (font->IsCreated()) return 1;
    EngFontShowCharWarnings(0);
    if (!SolMWinCreateFontApart(0, kSolMainFontFile, font.get())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "SolMWinCreateFontApart() failed");
        return 0;
    }
    return 1;
}

MWinScreens* Game::GetScreens() const { return screens ? mwin->GetScreens() : nullptr; }

int Game::CurrentScreen() const { return IsToolkitOn() ? (int)mwin->GetCurrentScreen() : 0; }

char GameLoadProgress::FrameDue(int step, double now, double last_frame) {
    return step == LAST_STEP || last_frame < 0 || now - last_frame > 0.1;
}

int GameLoadProgress::Percent(int step) {
    const int percent = (int)lround(step / 0.75);
    return percent < 1 ? 1 : percent;
}

int Game::CreateUserGraphicsPart(int step, char) {
    if (step == 0) return 1;
    if (step == 1) {
        DecksEnsureUsingCorrectDeck(links.get());
        deck_generation_pending = (EngUInt8)load_cards->GenerateDeckIfNeeded(1, 0);
        return 1;
    }
    if (step == 2) {
        if (deck_generation_pending && !load_cards->GenerateDeckIfNeeded(0, 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not generate deck");
            return -1;
        }
        // Each colour mode keeps its own back: the player's chosen back is
        // made again for every generated deck, so that none shows one chosen
        // before.
        if (!DecksMakeCardBackAndSideForAllDecks(links.get())) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not make the back");
        deck_generation_pending = 0;
        return 1;
    }
    if (step >= 3 && step <= 72) {
        if (!sol_cards->CreateGraphics(step - 3)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load cards [%d]", step - 3);
            return -1;
        }
        return 1;
    }
    // The boards' graphics: the background picture of the current board.
    if (step == 74) sets->BoardLoadBackgroundTexture();
    return step < GameLoadProgress::LAST_STEP ? 1 : 0;
}

void Game::PresentFrame() {
    Render();
    if (eng_main_device) eng_main_device->SwapBuffers();
}

// The loading label of the players' start or load screen when one of them
// is shown (the new-player screen has none).
MWinButton* Game::PlayerScreenLoadLabel() const {
    if (!IsToolkitOn()) return nullptr;
    MWinButton* label = screens->PlayerLoadLabel();
    return label && label->GetParent() ? label : nullptr;
}

void Game::ShowLoadProgress(int step, MWinButton* label) {
    if (!IsToolkitOn() || !GameLoadProgress::FrameDue(step, EngMainUpdateCurrentTime(), last_progress_frame)) return;
    char text[128], percent[16];
    snprintf(percent, sizeof(percent), "%d", GameLoadProgress::Percent(step));
    if (!EngLanguagesSetStringFromTokenWith2Args("Game_LoadingPlayer", user->info.name, percent, text,
                                                 (int)sizeof(text)) ||
        !text[0])
        snprintf(text, sizeof(text), "Loading...");
    if (label) label->SetText(text);
    PresentFrame();
    last_progress_frame = EngMainUpdateCurrentTime();
}

char Game::CreateUserGraphics() {
    if (!user->IsLoaded() || !graphics_made) return 1;
    last_progress_frame = -1.0;
    // The label shows before the long work starts: in each buffer a driver
    // shows in turn, in one where a software renderer keeps its back buffer.
    MWinButton* label = PlayerScreenLoadLabel();
    if (label) {
        label->Show(1);
        PresentFrame();
        if (!EngDeviceDrawsInSoftware()) PresentFrame();
    }
    int step = 0, result;
    while ((result = CreateUserGraphicsPart(step, 1)) > 0) ShowLoadProgress(step++, label);
    if (result < 0) {
        if (program) program->ForceExitNow("Error", "Internal Error 0x03");
        return 0;
    }
    ShowLoadProgress(step, label);
    // After the player's graphics: the player's view and lights.
    UpdatePerspectiveNearAndFarPlanes(-1);
    cameras->SetView(-1);
    CameraChanged();
    PostResolutionChangeCB();
    return 1;
}

void Game::AfterUserLoaded() {
    // The player's language becomes the program's before any text is made.
    screens->UsePlayersLanguage();
    gen->GamesSetupCurrentGames();
    if (!CreateUserGraphics()) {
        EngMainShowErrorAndLogFilePopupOnExit();
        exit(-1);
    }
    gen->Init();
    state = GAME_STATE_MENUS;
    // The solitaire the player chose last in the main menu.
    const int in_menu = screens->MenuChosenSolitaire();
    const int chosen = in_menu >= 0 ? in_menu : gen->GetCurrentGame();
    gen->SetCurrentGame(chosen);
    gen->SetGame(chosen);
    // The player's sounds load at their first sound, at their volume.
    if (sound->AreSoundsLoaded()) sound->Exit();
    UpdateCardSoundsOnOrOff();
    SetCursorSpeedIfNeeded();
    user->info.power_saving = resolution.power_saving;
    screens->FriendsPlayerArrived();
    stats->CheckFileOk();
    sound->UpdateCardSoundsVolume();
    misc->ShowBatteryAsChosen();
    if (!IsToolkitOn()) return;
    mwin->GotoScreen(kMainMenuScreen);
    if (resolution.first_run_screen == 1) {
        mwin->GotoScreen(kFirstRunScreen);
        resolution.first_run_screen = 2;
    }
    if (CountryGetCountryNumFromName(user->info.country) < 0) {
        CountrySetOnContinueCB(GameAfterCountrySelectedAgainCB_Static, this);
        mwin->PopupMessage(nullptr, "Your country needs to be updated - please select it again.",
                           GameSelectCountryAgainCB_Static, this);
    } else if (eng_main_window && eng_main_window->create_fallback_note[0]) {
        // The window could not be made as the start-up settings asked: told once.
        if (mwin->PopupMessage(eng_main_window->create_fallback_note))
            DebugInfo("Told the player: %s", eng_main_window->create_fallback_note);
        eng_main_window->create_fallback_note[0] = 0;
    }
}

void Game::GameSelectCountryAgainCB_Static(MWin*, char result, void* game) {
    static_cast<Game*>(game)->GameSelectCountryAgainCB(result);
}

void Game::GameSelectCountryAgainCB(char) { mwin->GotoScreen(kCountryScreen); }

void Game::GameAfterCountrySelectedAgainCB_Static(void* game) {
    static_cast<Game*>(game)->GameAfterCountrySelectedAgainCB();
}

// The country chosen on the country screen becomes the player's, on disk as
// the screen closes.
void Game::GameAfterCountrySelectedAgainCB() {
    snprintf(user->info.country, sizeof(user->info.country), "%s", country_name_selected);
    user->Save();
    mwin->GoBackToPreviousScreen();
}

int Game::ScreenForStoredEndScreen(EngInt32 end_screen) {
    switch (end_screen) {
    case 0: case 1: case 2: case 3: case 8: case 12: case 13: case 14: case 16: case 17: case 19: case 20:
    case 26: case 27: case 28: case 29: case 30: case 31:
        return end_screen;
    case 15: case 33: return kFriendsScreen;
    default: return -1;
    }
}

void Game::GoToUsersStartState() {
    if (IsToolkitOn() && mwin->GetCurrentScreen() == 0) mwin->StartScreensAtScreen(kMainMenuScreen, 1);
    if (user->GetGameVersionFromUserOptions() < 6.0f) {
        user->SetDefaultNewerOptions();
        screens->ShowWhatsNew();
        return;
    }
    // A player who left during play goes on with the saved game.
    if (user->info.end_state == GAME_STATE_PLAYING && gen->IsSavedGameOk()) {
        screens->MenuContinueGame();
        return;
    }
    if (user->info.end_state != GAME_STATE_MENUS || !IsToolkitOn()) return;
    // The other-games page opens from the main menu, which marks the visit.
    if (user->info.end_screen == SCREEN_GAME_ADS) {
        screens->MenuOtherGames();
        return;
    }
    const int screen = ScreenForStoredEndScreen(user->info.end_screen);
    // A stored end screen 3 is never entered: the main menu stays. The
    // screen already shown (the main menu the player left from) is not
    // started a second time.
    if (screen >= 0 && screen != 3 && screen != (int)mwin->GetCurrentScreen()) mwin->GotoScreen(screen);
}

void Game::SetUserEndState() {
    // The Card Decks page over the game in play is still that game.
    user->info.end_state = state == GAME_STATE_DECKS_OVER_GAME ? (int)GAME_STATE_PLAYING : (int)state;
    user->info.end_screen = IsToolkitOn() ? (EngInt32)mwin->GetCurrentScreen() : -1;
}

void Game::CameraChanged() {
    cameras->Update();
    UpdateLights();
}

void Game::UpdateLights() {
    if (IsGameBehindScreens() && eng_main_device) gen->UpdateLights();
    SetClearColour(0);
}

// A board with a plain background clears the table in its colour.
void Game::SetClearColour(char force_black) {
    if (!eng_main_device) return;
    const Set* board = sets->GetCurrentSet();
    if (state == GAME_STATE_PLAYING && board->bg_type == 0 && !force_black)
        eng_main_device->SetClearColour(board->bg_col1[0], board->bg_col1[1], board->bg_col1[2]);
    else
        eng_main_device->SetClearColour(0.0f, 0.0f, 0.0f);
}

char Game::CreateMenuGraphics() { return 1; }

void Game::DestroyMenuGraphics() {}

void Game::UpdateCardSoundsOnOrOff() {
    if (user->IsLoaded() && user->info.card_sounds)
        cards->SetAnimPlaySoundWithArgsCallback(Anim::SoundPlay_Static, anim.get());
    else
        cards->SetAnimPlaySoundWithArgsCallback(nullptr, nullptr);
}

// The player's pointer speed while playing; the system's own elsewhere.
void Game::SetCursorSpeedIfNeeded() {
    if (user->IsLoaded() && user->info.cursor_speed >= 1 && state == GAME_STATE_PLAYING) {
        if (!cursor_speed_saved && !EngMiscGetCursorSpeed(&saved_cursor_speed)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get cursor speed.");
            return;
        }
        EngMiscCursorSpeed faster = saved_cursor_speed;
        EngMisChangeCursorSpeed(&faster, user->info.cursor_speed);
        EngMiscSetCursorSpeed(faster);
        cursor_speed_saved = 1;
        return;
    }
    RestoreCursorSpeedIfNeeded();
}

void Game::RestoreCursorSpeedIfNeeded() {
    if (!cursor_speed_saved) return;
    EngMiscSetCursorSpeed(saved_cursor_speed);
    cursor_speed_saved = 0;
}

void Game::UpdatePerspectiveNearAndFarPlanes(char mode) {
    if (!eng_main_device) return;
    if (mode < 0) mode = planes_mode;
    if (mode)
        eng_main_device->SetPerspectiveNearAndFarPlanes(0.001f, 1000.0f, 1);
    else
        eng_main_device->SetPerspectiveNearAndFarPlanes(10.0f, 300.0f, 1);
    planes_mode = mode;
    cameras->SetView(-1);
}

char Game::CreateGraphics() {
    // The game's font first: the toolkit lays its controls out again as it
    // makes its graphics, and a scrolling text counts its lines and decides
    // on its scrollbar with the letters of this font.
    if (!CreateFont()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create font");
        return 0;
    }
    if (!mwin->CreateGraphicsObjects()) return 0;
    if (!screens->CreateGraphics()) return 0;
    if (!score_bg) score_bg = std::make_unique<EngTexture>();
    score_bg->Destroy();
    if (!score_bg->LoadFromFile(kScoreBgFile, 0, 2)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load score bg texture");
        return 0;
    }
    // The corner grip is drawn only in a window.
    if (eng_main_window_windowed) CommonCreateMacWindowCornerTex();
    effects->CreateGraphics();
    anim_game_over->CreateGraphics();
    graphics_made = 1;
    if (!CreateUserGraphics()) return 0;
    // The tutorial's picture, when a tutorial or a recording shows it.
    tutorials->CreateGraphics();
    return 1;
}

char Game::Post3dInit() {
    if (mwin->GetCurrentScreen() != 0) GetScreens()->Start(1);
    AddResolutionToLogfile(2);
    PostResolutionChangeCB();
    return 1;
}

void Game::PostResolutionChangeCB() {
    // The table is drawn in order, back to front: the depth buffer is cleared,
    // turned off and no longer used.
    if (eng_main_device) {
        eng_main_device->ForceClearDepthBuffer();
        eng_main_device->TurnOffDepthBuffer();
        eng_main_device->UseDepthBuffer(0);
    }
    misc->ResolutionChanged();
    UpdatePerspectiveNearAndFarPlanes(0);
    CameraChanged();
    if (state == GAME_STATE_MENUS) {
        cameras->SetView(CAMERAS_MENU_VIEW);
        CameraChanged();
        screens->GamePanelDisplayChanged();
    } else if (state == GAME_STATE_PLAYING) {
        gen->GamesUpdateDeckCardSpaceForGame(1);
    }
    ResolutionUpdateSettingsFromCurrent();
    ResolutionSetupFullscreenToggleVars();
    if (mwin->GetCurrentScreen() == SCREEN_OPTIONS) screens->OptionsDisplayChanged();
}

// Going inactive gives the system its pointer speed back; coming back
// applies the player's again.
void Game::WindowActivatedCB(char active) {
    if (!active) {
        RestoreCursorSpeedIfNeeded();
        // Play stops while the window is in the background.
        if (!IsToolkitOn() && IsPlaying()) game_menu->PauseCB();
        return;
    }
    if (IsToolkitOn() && mwin->GetCurrentScreen() == SCREEN_PAUSE) screens->PauseDone();
    SetCursorSpeedIfNeeded();
}

void Game::DestroyGraphics() {
    EndReplay();
    // The device going while a player plays keeps the game; at the exit the
    // game was saved before the player was unloaded, and is left as it is.
    if (IsGameBehindScreens() && user && user->IsLoaded()) SaveGameInPlay();
    CommonDestroyMacWindowCornerTex();
    table_redraw->Release();
    menu_part_redraw->Release();
    caret_redraw->Release();
    if (score_bg) score_bg->Destroy();
    if (font) font->Destroy();
    screens->DestroyGraphics();
    mwin->DestroyGraphicsObjects();
    sets->BoardDestroyGraphics();
    if (sol_cards) sol_cards->DestroyGraphics();
    anim_game_over->DestroyGraphics();
    effects->DestroyGraphics();
    tutorials->DestroyGraphics();
    graphics_made = 0;
}

// Where the game in play is kept when the device goes away or the program
// ends: the rules engine's saved game of the player. A replayed table is
// never the player's game.
char Game::SaveTableInPlay() {
    if (anim_player->IsActive()) return 1;
    const char saved = gen->SaveCurrentGame(0);
    const char* path = gen->GetSavedGamePath();
    SaveProblemsNote(SAVE_KIND_GAME_IN_PLAY, saved, path && *path ? path : PrefFolderGetSubFolder("SavedGames", 0));
    return saved;
}

// The saved table's play time and score live in the player's options: they
// reach the disk with it.
char Game::SaveGameInPlay() {
    if (anim_player->IsActive()) return 1;
    const char saved = SaveTableInPlay();
    if (!user || !user->IsLoaded()) return saved;
    return user->Save() && saved;
}

char Game::SavePlayersChoices() {
    if (!user || !user->IsLoaded() || (anim_player && anim_player->IsActive())) return 1;
    return user->SaveChoices();
}

// Every way out of a replay ends it first, as leaving it for the menu does:
// the player's options come back and the replayed table is not kept.
void Game::EndReplay() {
    if (anim_player->IsActive()) game_menu->ReturnToMainMenu(GAME_MENU_RMM_REPLAY);
}

void Game::Pre3dExit() {
    EndReplay();
    SaveAllForExiting(1, 1);
    score->ForgetCurrentRow();
    score->Exit();
    stats->Exit();
}

void Game::Post3dExit() {
    TellSaveProblemsAtExit();
    EngLanguagesExit();
    mwin->Destroy();
    if (font) font->Destroy();
    sound->Exit();
}

char Game::UserBeingUnloaded() {
    if (!user) return 1;
    RestoreCursorSpeedIfNeeded();
    screens->FriendsPlayerLeaving();
    SetUserEndState();
    const char saved = user->Save();
    user->ClearUserIsLoadedFlag();
    return saved;
}

char Game::SaveAllForExiting(char save_game, char unload_user) {
    char saved = 1;
    if (save_game && IsGameBehindScreens() && gen->IsNormalGame() && !SaveTableInPlay()) saved = 0;
    if (user && user->IsLoaded()) {
        if (unload_user) {
            if (!UserBeingUnloaded()) saved = 0;
        } else {
            SetUserEndState();
            if (!user->Save()) saved = 0;
        }
    }
    // Writes the player's choice of the start-up dialog back over the 1
    // written at start-up.
    ResolutionUpdateSettingsFromCurrent();
    if (!ResolutionSaveSettings()) saved = 0;
    return saved;
}

// A save that failed, or a damaged file set aside, is told in the toolkit's
// popup as soon as the screens show and no other popup is open: the saves
// first, the damaged files in the next popup.
void Game::TellSaveProblems() {
    if (!mwin->IsOn() || mwin->PopupIsOn()) return;
    static char title[128], text[8192];
    if (SaveProblemsWaiting()) {
        if (!SaveProblemsText(title, sizeof(title), text, sizeof(text))) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "The save problems could not be put in words");
            SaveProblemsTold();
            return;
        }
        if (mwin->PopupMessage(title, text)) SaveProblemsTold();
        return;
    }
    if (!EngFileDamagedWaiting()) return;
    if (!EngFileDamagedText(title, sizeof(title), text, sizeof(text))) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "The damaged files could not be put in words");
        EngFileDamagedTold();
        return;
    }
    if (mwin->PopupMessage(title, text)) EngFileDamagedTold();
}

// At the exit the window has gone: a save that failed, or a damaged file set
// aside, that was not told yet is told in the system's alert (on the
// terminal when there is no display).
void Game::TellSaveProblemsAtExit() {
    static char title[128], text[8192];
    if (SaveProblemsText(title, sizeof(title), text, sizeof(text)))
        EngMiscGetPopupPlatform()->ShowAlert(ENG_POPUP_WARNING, title, text);
    SaveProblemsTold();
    if (EngFileDamagedText(title, sizeof(title), text, sizeof(text)))
        EngMiscGetPopupPlatform()->ShowAlert(ENG_POPUP_WARNING, title, text);
    EngFileDamagedTold();
}

char Game::Tick() {
    sound->Tick();
    if (IsToolkitOn()) {
        effects->TickMWinOn();
        GetScreens()->Tick();
        // A popup the rules engine opens over the table has no screen whose
        // tick delivers the toolkit's deferred presses: Return and Escape
        // answer it through this one.
        if (mwin->IsOn() && !mwin->AreScreensOn()) mwin->Tick();
        TellSaveProblems();
        // The end-of-game show runs under the game-over screen.
        if (IsPlaying() && anim_game_over->IsOn()) gen->Tick();
        misc->Tick(1);
        if (state == GAME_STATE_MENUS) game_menu->HandleAccelerators();
        // A replay plays under the player screen: the table ticks as in play.
        else if (IsPlaying() && anim_player->IsPlaying()) TickMWinOff();
    } else {
        TickMWinOff();
    }
    table_redraw->Tick();
    picture_moves = PictureMovesNow();
    return 1;
}

void Game::TickMWinOff() {
    if (effects->TickMWinOff()) effects_moved = 1;
    if (misc->Tick(0)) effects_moved = 1;
    if (IsPlaying()) {
        game_menu->HandleAccelerators();
        gen->Tick();
        game_time->Tick();
        tutorials->Tick();
    }
}

// Whether the frame after this tick differs from the one before: the
// toolkit asked for a redraw (a control changed, a caret blinked, a screen's
// own animation stepped), the screen or the state changed, a panel's text
// changed (the clocks tick by the second), or something moves: on the table
// cards move or are held, an effect or the menu button fades, the
// end-of-game show or a replay runs; over the screens the splash. The tick
// after the last movement is drawn too: it shows where things came to
// rest. A tutorial's picture that changes is drawn at that tick alone. A menu button that just stays shown
// moves nothing.
char Game::PictureMovesNow() {
    char moving = effects_moved;
    effects_moved = 0;
    if (IsToolkitOn() && SplashMoves()) moving = 1;
    char changed = 0;
    const uint64_t held = IsGameBehindScreens() ? HeldCardsKey() : 0;
    const char held_moved = held != seen_held;
    seen_held = held;
    if (IsGameBehindScreens()) {
        if (held_moved || cards->AnimAreAnyAnimsOn() || misc->IsMenuButtonChanging() ||
            anim_game_over->IsOn() || anim_player->IsPlaying() != APL_IDLE)
            moving = 1;
        // The tutorial's picture changes in steps (its box, the arrows'
        // fade, the advice's next line), each drawn at the tick it is made:
        // no frame after it.
        changed = misc->PanelChanged() | tutorials->PictureChanged();
    }
    const long requests = mwin->GetRenderRequests();
    const int screen = IsToolkitOn() ? (int)mwin->GetCurrentScreen() : -1;
    if (requests != seen_render_requests || screen != seen_screen || state != seen_state) changed = 1;
    const char other_change = moving || last_moving || screen != seen_screen || state != seen_state;
    menu_part_redraw->Ticked(requests - seen_render_requests, other_change);
    caret_redraw->Ticked(requests - seen_render_requests, other_change);
    seen_render_requests = requests;
    seen_screen = screen;
    seen_state = state;
    const char was_moving = last_moving;
    last_moving = moving;
    return moving || was_moving || changed;
}

// The held cards where they are drawn now (0: none held): the key changes
// whenever the hand moves them or they ease towards it, and only then.
uint64_t Game::HeldCardsKey() {
    GenPile* group = &gen->gen_current.selection.cards;
    if (gen->GetHeldCount() <= 0 || !group->cards) return 0;
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, size_t n) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&group->num_cards, sizeof(group->num_cards));
    EngMatrix m;
    for (int i = 0; i < group->num_cards; i++) {
        const EngMatrix* drawn = cards->RenderGetCardMatrixForDrawing(group, &group->cards[i], &m);
        mix(drawn->m, sizeof(drawn->m));
        mix(&group->cards[i].selected, sizeof(group->cards[i].selected));
    }
    return h ? h : 1;
}

// A pointer move by itself changes the table in play only through what the
// ticks see (held cards, the menu button's corner): frames are asked for as
// the picture moves. Over the screens a control can light up under it.
char Game::PointerMovesNeedFrames() const { return !IsPlaying() || IsToolkitOn(); }

// The table's panels follow the play time and the clock, and the table kept
// under cards that moved is let go a while after they rest; over the screens a
// caret blinks, the main menu's title fades from time to time and the
// players' screen goes on by itself to the player always loaded.
double Game::NextChangeDue() {
    double due = table_redraw->NextChangeDue();
    if (IsGameBehindScreens()) due = std::min({due, misc->PanelChangeDue(), tutorials->NextChangeDue()});
    if (IsToolkitOn()) {
        due = std::min(due, MWinButton::TextEditBlinkDue(mwin.get()));
        if (state == GAME_STATE_MENUS && mwin->GetCurrentScreen() == SCREEN_MAIN)
            due = std::min(due, screens->MenuTitleFadeDue());
        const double players = mwin->GetCurrentScreen() == SCREEN_USERS ? screens->PlayersAutoContinueTime() : 0.0;
        if (players > 0.0) due = std::min(due, players);
    }
    return due;
}


char Game::PowerSaving() const { return resolution.power_saving ? 1 : 0; }

void Game::RenderMWinOn(MWinButton* left_out, MWinButton* also_left_out) {
    if (IsGameBehindScreens())
        RenderPlay();
    else
        eng_main_device->ClearScreen();
    GetScreens()->Render(MWIN_RENDER_STAGE_BEFORE);
    mwin->RenderMainLeavingOut(left_out, also_left_out);
    // The screen's own drawings (table pictures, flags) stay under an open
    // popup: the popups are drawn over them next.
    GetScreens()->Render(MWIN_RENDER_STAGE_AFTER);
    mwin->RenderPopups();
}

void Game::Render() {
    if (!eng_main_device || !eng_main_device->BeginRendering()) return;
    // The screens' frames that draw only what changes by itself: the menu's
    // fading title and the Rules page's throbbing Tutorial button, else a
    // text field's caret. Each is told of every frame.
    KeptScreen* alone = nullptr;
    if (IsToolkitOn()) {
        if (menu_part_redraw->Draw(1)) alone = menu_part_redraw.get();
        if (caret_redraw->Draw(!alone)) alone = caret_redraw.get();
        if (!alone) RenderMWinOn();
    } else if (IsPlaying()) {
        RenderPlay();
    } else {
        // Nothing of the game to draw: a clean table rather than an old frame.
        eng_main_device->ClearScreen();
    }
    // Such a frame shows only the control's rectangle.
    const char part = alone && alone->LastFrame() == KeptScreen::FRAME_PART;
    if (eng_main_window_windowed && state != 0 && !part) CommonRenderMacWindowCorner();
    table_redraw->EndFrame();
    eng_main_device->EndRendering();
}

// The board's background (or its plain colour), the table under the cards,
// then the cards.
// In play: the end-of-game show while it runs, else the table.
void Game::RenderPlay() {
    if (anim_game_over->IsOn())
        anim_game_over->Render();
    else
        table_redraw->Draw();
}

void Game::RenderGame() {
    RenderGameStill();
    RenderGameMoving();
}

void Game::RenderGameStill(const std::vector<CardGroup*>* piles) {
    if (sets->IsBackgroundReady()) {
        eng_main_device->ClearDepthBuffer();
        sets->RenderBackground();
    } else {
        eng_main_device->ClearScreenAndDepthBuffers();
    }
    // A replay draws its table into the player screen's view.
    const char replay = anim_player->IsPlaying() != APL_IDLE;
    if (replay) anim_player->SetViewport();
    UpdateLights();
    eng_main_device->TurnOnLighting();
    sets->RenderTable();
    effects->RenderMWinOff();
    tutorials->RenderPreCards();
    cards->PrepareToRender();
    gen->RenderStill(piles);
}

void Game::RenderGameMoving(const EngPixelRect* within) {
    const char replay = anim_player->IsPlaying() != APL_IDLE;
    // The cards in flight, over the piles and under the held cards.
    cards->AnimRender();
    gen->RenderMoving();
    // The replayed pointer over the cards.
    anim_player->Render();
    cards->RestoreAfterRendering();
    if (replay) anim_player->RestoreViewport();
    tutorials->RenderPostCards();
    anim_player->RenderPostCards();
    misc->RenderPostCards();
    misc->RenderScoreAndTime(within);
}

char Game::InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2) {
    if (IsToolkitOn() && mwin->ProcessInput(type, parm1, parm2)) {
        // The screens of play follow the pointer even over their controls.
        if (type == ENG_INPUT_MOUSE_MOVE) MoveMouse((float)parm1, (float)parm2);
        // A key that answered a popup over the table is not also a shortcut
        // of play once the popup is gone and the key is still held.
        if (type == ENG_INPUT_KEY_DOWN && IsPlaying() && !mwin->AreScreensOn() && parm1 >= 0 && parm1 < 256)
            eng_key_down[parm1] = 0;
        return 1;
    }
    switch (type) {
    case ENG_INPUT_MOUSE_MOVE: MoveMouse((float)parm1, (float)parm2); return 0;
    case ENG_INPUT_MOUSE_BUTTON:
    case ENG_INPUT_DOUBLE_CLICK: return MouseButtonPressed((int)parm1, (char)parm2);
    case ENG_INPUT_KEY_DOWN: return KeyDown((int)parm1);
    default: return 0;
    }
}

void Game::MoveMouse(float x, float y) {
    mouse_x = x;
    mouse_y = y;
    EngWindowPixelsToVirtual(x, y, &mouse_virtual_x, &mouse_virtual_y);
    tutorials->SetCursor(mouse_virtual_x, mouse_virtual_y);
    if (IsToolkitOn()) {
        MovedOverScreen();
        return;
    }
    if (!IsPlaying()) return;
    if (anim_player->IsPlaying()) return anim_player->MoveMouse(x, y, 0);
    if (!tutorials->MoveMouse()) gen->MoveMouse(x, y, 0, 0);
    if (IsInMenuButtonHoverArea(mouse_virtual_x, mouse_virtual_y)) {
        misc->TurnOnMenuButton(0);
    } else {
        misc->TurnOffMenuButton();
    }
}

char Game::IsInMenuButtonHoverArea(float vx, float vy) { return vx > kMenuButtonHoverX && vy < kMenuButtonHoverY; }

char Game::IsInMenuButtonPressArea(float vx, float vy) { return vx > kMenuButtonPressX && vy < kMenuButtonPressY; }

// Presses on the table while playing: the in-game menu's corner opens the
// in-game bar, a press after the game is over goes back to the menus, any
// other goes to the rules engine.
char Game::MouseButtonPressed(int button, char down) {
    if (IsToolkitOn()) {
        // A click on the table above the game-over strip.
        if (down && mwin->GetCurrentScreen() == SCREEN_GAME_OVER) screens->GameOverPressed();
        return 0;
    }
    if (!IsPlaying()) return 0;
    if (user->IsLoaded() && user->info.swap_buttons && (button == 0 || button == 1)) button = 1 - button;
    if (down && button == 0 && IsInMenuButtonPressArea(mouse_virtual_x, mouse_virtual_y) &&
        tutorials->AllowGameMenuToOperate()) {
        OpenInGameBar();
        return 0;
    }
    // A playing recording, then the tutorial's box, take presses first.
    if (anim_player->IsPlaying()) return anim_player->MouseButtonPressed(button, down, 0);
    if (tutorials->MouseButtonPressed(button, down)) return 1;
    if (gen->gen_current.game_over) {
        game_menu->ReturnToMainMenu(GAME_MENU_RMM_GAME_OVER);
        return 1;
    }
    return gen->MouseButtonPressed((char)button, down, 0, 0, 0, nullptr);
}

// The in-game bar (screen 17) opens from the menu button's corner.
void Game::OpenInGameBar() { game_menu->ShowInGameMenu(); }

// The pointer over a screen of play: leaving the in-game bar's column closes
// it; on the game-over strip every move may show its controls.
void Game::MovedOverScreen() {
    const euint screen = mwin->GetCurrentScreen();
    if (screen == SCREEN_IN_GAME && mouse_virtual_x < kMenuButtonHoverX)
        screens->InGameBarClose();
    else if (screen == SCREEN_GAME_OVER)
        screens->GameOverPointerMoved();
    else if (screen == SCREEN_PLAYER)
        screens->ReplayPointerMoved();
}

char Game::KeyDown(int key) {
    if (IsPlaying() && tutorials->KeyPressed(key)) {
        // The Escape that answered the box does not also leave the game.
        if (key == kEscapeKey) ClearEscapeKey();
        return 1;
    }
    if (!IsToolkitOn() || mwin->GetCurrentScreen() != kMainMenuScreen || mwin->PopupIsOn() || key != kEscapeKey)
        return 0;
    if (!eng_main_window_windowed) {
        mwin->PopupSetupButtonWidths(110.0f);
        mwin->PopupChangeButtonTextsForNextPopup(EngLanguagesGetString("Main_ExitOrWindowedButtons", 0),
                                                 EngLanguagesGetString("Main_ExitOrWindowedButtons", 1), nullptr);
        mwin->PopupYesNoCancel(nullptr, EngLanguagesGetString("Main_ExitOrWindowedMsg"), AfterEscapeFullscreenCB,
                               this);
        mwin->PopupSetupButtonWidths(-2.0f);
        return 1;
    }
    mwin->PopupChangeButtonTextsForNextPopup(EngLanguagesGetString("Main_ExitOrWindowedButtons", 0), nullptr);
    mwin->PopupOkCancel(nullptr, EngLanguagesGetString("Main_ExitMsg"), AfterEscapeWindowedCB, this);
    return 0;
}

void Game::AfterEscapeFullscreenCB(MWin*, char result, void*) {
    if (result == 1) {
        EngMiscCloseProgram();
    } else if (result == 2 && eng_main_window) {
        eng_main_window->ToggleFullscreenMode();
    }
}

void Game::AfterEscapeWindowedCB(MWin*, char result, void*) {
    if (result == 1) EngMiscCloseProgram();
}

void Game::ClearEscapeKey() { eng_key_down[kEscapeKey] = 0; }

EngUInt32* Game::GameTimeStoredTime() {
    UserGameOptionsGame* options = user ? user->GetGameOptionsForCurrentGame() : nullptr;
    return options ? &options->play_time : nullptr;
}

char Game::GameTimeHoursAndMinutesOnly() { return user ? (char)user->info.time_format : 0; }

void Game::GameTimeRecalculateScore() {
    if (score) score->CalcCurGameScore();
}

int Game::GameTimeMovesMade() { return gen ? gen->gen_current.vars.moves_made : 0; }

void Game::GameTimeMarkSuspect() {
    if (gen) gen->gen_current.vars.game_time_check_failed = 1;
}

// The deal's cards are flying: the clock waits for them to land. Only the
// deal's own animation counts: a deal that ended at once (nothing to fly)
// has already told the clock, and no later end would come.
char Game::GameTimeMoveAnimationRunning() { return gen && gen->IsDealAnimating() && anim && anim->IsOn() ? 1 : 0; }

void Game::GameTimeDrawCards(char face_down) {
    if (!cards) return;
    if (face_down)
        cards->RenderAllCardsFaceDown();
    else
        cards->RenderAllCardsNormal();
}
