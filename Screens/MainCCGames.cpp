// Starting, continuing and ending a game: the main menu's New, Continue and
// End, the deal by number of the game-options panel, and the hub's and the
// other screens' ways into play.
#include <cstring>

#include "Cards/CardsDecks.h"
#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/GameLinks.h"
#include "Game/GameTime.h"
#include "Game/Misc.h"
#include "Game/Score.h"
#include "Game/Stats.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Rules/Anim.h"
#include "Rules/GenClass.h"
#include "Screens/GameCC.h"
#include "Screens/MainCC.h"
#include "Screens/MainFavourites.h"
#include "Screens/SolScreens.h"

int MainCC::GetCurGameFromOptions() {
    UserClass* user = m_game->GetUser();
    int n;
    if (games_favs && user->info.main_tab == MAIN_TAB_FAVOURITES && user->favourites.count > 0) {
        const int sel = games_favs->PanelGetPos();
        const char* code = sel >= 0 && sel < user->favourites.count ? user->favourites.codes[sel] : "";
        n = gen->GamesGetGameNumFromNameCode(code, 0);
    } else {
        n = gen->GamesGetGameNumFromNameCode(user->info.chosen_code, 0);
    }
    if (n >= 0 && n < gen->GetNumCurrentGames()) return n;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num %d", n);
    return 0;
}

void MainCC::StartGame(char resume_saved, unsigned int seed, char end_screens, int game) {
    if (game < 0) game = GetCurGameFromOptions();
    if (end_screens) m_mwinp->EndScreens(1);
    DoStartGame(game, resume_saved, seed);
    m_game->GetMisc()->TurnOnMenuButton(1);
    if (auto* set = dynamic_cast<SolScreens*>(m_screens)) {
        if (GameCC* game_cc = set->GetControllerAs<GameCC>(SCREEN_GAME)) game_cc->SetupAutoplayEntries();
    }
    DecksEnsureUsingCorrectDeck(m_game->GetLinks());
    m_game->GetAnim()->WaitABitBeforeStarting();
    // A game left during its tutorial goes on with the tutorial.
    Tutorials* tutorials = m_game->GetTutorials();
    if (resume_saved && gen->gen_current.vars.tutorial_game && !tutorials->AreOn()) tutorials->Requested(2);
    m_game->GetScore()->ForgetCurrentRow();
}

void MainCC::DoStartGame(int game, char resume_saved, unsigned int seed) {
    m_game->SetState(GAME_STATE_PLAYING);
    m_game->GetCameras()->SetView(-1);
    m_game->CameraChanged();
    m_game->SetCursorSpeedIfNeeded();
    gen->SetCurrentGame(game);
    gen->SetGame(game);
    if (seed)
        gen->NewGameFromSeed(seed, 1);
    else
        gen->NewGame(1);
    if (resume_saved) gen->ResumeSavedGame(0);
    gen->CardsIntegrityCheck("main menu start game", 1);
}

// The first new deal of a solitaire that is taught by a video and not by
// assisted play offers the video, once per solitaire and player.
void MainCC::NewGameCB() {
    SetCurrentGameFromOptions();
    UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame();
    if (options && options->games_counted == 0 && !m_game->GetTutPlay()->DoesCurrentGameHaveTutorial() &&
        m_game->GetTutorials()->VideoDoesCurrentGameHaveTutorial()) {
        m_mwinp->PopupYesNo(nullptr, "Do you wish to learn to play this game first?",
                            NewGameAfterTutVideoPopupCB_Static, this);
        return;
    }
    NewGame2CB();
}

void MainCC::NewGameAfterTutVideoPopupCB_Static(MWin*, char result, void* context) {
    static_cast<MainCC*>(context)->NewGameAfterTutVideoPopupCB(result);
}

// The offer is made once: its mark is on disk as the question closes.
void MainCC::NewGameAfterTutVideoPopupCB(char result) {
    if (UserGameOptionsGame* options = m_game->GetUser()->GetGameOptionsForCurrentGame()) {
        options->games_counted = 1;
        m_game->GetUser()->Save();
    }
    if (result == 1)
        m_game->GetTutorials()->VideoShowVideo();
    else
        NewGame2CB();
}

void MainCC::ResetForNewGame() {
    m_game->GetGameTime()->ResetForNewGame();
    m_game->GetScore()->ResetForNewGame();
    m_game->GetTutorials()->NewGame();
}

// The saved game of the chosen solitaire that a new deal replaces is filed
// in the statistics first (unless it was over).
void MainCC::StartAndRecordReplaced(unsigned int seed, char dealt_by_number) {
    SetCurrentGameFromOptions();
    if (gen->IsSavedGameOk()) {
        gen->ResumeSavedGame(1);
        if (!gen->gen_current.game_over) m_game->GetStats()->AddCurrentGame(0, 1, 0);
    }
    StartGame(0, seed, 1, -1);
    ResetForNewGame();
    gen->gen_current.vars.player_chose_number = (EngUInt8)dealt_by_number;
}

void MainCC::NewGame2CB() { StartAndRecordReplaced(0, 0); }

void MainCC::NewGameWithSeed(unsigned int seed) {
    if (seed == 0) return;
    StartAndRecordReplaced(seed, 1);
}

void MainCC::ContinueGameCB() {
    StartGame(1, 0, 1, -1);
    m_game->GetGameTime()->GameBeingContinued();
    m_game->GetScore()->GameBeingContinued();
}

void MainCC::QuitGame(char refresh) {
    gen->ResumeSavedGame(1);
    m_game->GetGameTime()->GameBeingContinued();
    m_game->GetScore()->GameBeingContinued();
    if (!m_game->GetTutorials()->AreOn()) m_game->GetStats()->AddCurrentGame(0, 1, 0);
    // The clock is reset for the fresh table, whose moves it checks: the
    // ended game's moves are not held against a clock at 0:00.
    gen->RemoveSavedGameForCurrentGame();
    gen->Init();
    ResetForNewGame();
    if (refresh == 1 ||
        (refresh < 0 && m_mwinp->IsOn() && m_mwinp->GetCurrentScreen() == SCREEN_MAIN))
        SetupGameDetails(1);
    m_game->GetScore()->ForgetCurrentRow();
}
