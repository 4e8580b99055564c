// The player's saved games: one per player and solitaire, written when an
// unfinished game is left and read back when the player comes back to it,
// with the table snapshot beside it for the game screen's preview.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFileDamaged.h"
#include "Engine/EngFolders.h"
#include "Engine/EngProgram.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

// A save waits this long at most for the running animations to end.
const double kSaveAnimationWait = 10.0;
// The frame time a save's animation passes use when the loop has none.
const float kSaveFrameTime = 1.0f / 70.0f;

}  // namespace

// The result goes into the shared saved_game_path, which each call overwrites and which is empty
// after a failure. Kind 2 gives a file per game in Layouts. The others go to SavedGames under the
// player's name, with the suffix "_", the game and ".vmy" for kind 0 or ".vym" otherwise.
char GenClass::GetCurrentSavedGameFilename(char kind, char create_folder)
{
    saved_game_path[0] = 0;
    const char* game = GetGameFilename(current_game);
    if (!game || !*game) return 0;
    const char* user = host->UserName();
    const char* sub = kind == 2 ? "Layouts" : "SavedGames";
    // The player name becomes part of a file name, so one that would not do as a single path
    // component is refused. Layouts carry no player name and skip this.
    if (kind != 2) {
        if (!user) return 0;
        if (!EngMiscIsSafePathComponent(user, PREF_FOLDER_MAX_NAME)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Player name is not a safe file name");
            return 0;
        }
    }
    char folder[GEN_SAVED_GAME_PATH_SIZE];
    int n = snprintf(folder, sizeof(folder), "%s", PrefFolderGetSubFolder(sub, create_folder));
    // The folder functions give their base folder when the sub-folder cannot
    // be had: nothing is kept there.
    size_t len = n > 0 ? static_cast<size_t>(n) : 0;
    size_t sub_len = strlen(sub);
    // The path must end in a slash and the sub-folder's name. "/x/SavedGames" has 13 characters
    // and the name 10, so the slash is expected at index 2; "/x/MySavedGames" fails. The length
    // tests come first: they reject a cut-off path and keep the index from going below zero.
    if (len >= sizeof(folder) || len <= sub_len || folder[len - sub_len - 1] != '/' ||
        strcmp(folder + len - sub_len, sub) != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No folder for saved games");
        return 0;
    }
    bool fits;
    if (kind == 2) {
        n = snprintf(saved_game_path, sizeof(saved_game_path), "%s%s%s.vym", folder, "/", game);
        // snprintf returns the length it needed, so a result as large as the buffer means the path
        // was cut.
        fits = n >= 0 && static_cast<size_t>(n) < sizeof(saved_game_path);
    } else {
        const std::string suffix = std::string("_") + game + (kind == 0 ? ".vmy" : ".vym");
        fits = EngMiscNamedFilePath(saved_game_path, sizeof(saved_game_path), folder, user, suffix.c_str());
    }
    if (!fits) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Saved game path too long");
        saved_game_path[0] = 0;
        return 0;
    }
    return 1;
}

// A return of 1 does not mean that a file was written: a table not worth saving has its old save
// removed and counts as success too.
char GenClass::SaveCurrentGame(char)
{
    if (current_game < 0 || current_game >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid cur game num %d", current_game);
        return 0;
    }
    // Held cards go back to their pile first, so the table is not saved in the middle of a pickup.
    if (GetHeldCount() > 0) UndoSelection();
    GenPlayHost* ph = GetPlayHost();
    // The running animations are played out first, on a fresh clock and a
    // frame time of their own, for at most ten seconds.
    saving = 1;
    const float frame_time = eng_main_frames_per_second;
    // The loop below runs outside the normal frame loop, where the frame time may be zero. The
    // main loop's value is put back afterwards.
    if (!(eng_main_frames_per_second > 0)) eng_main_frames_per_second = kSaveFrameTime;
    const double start = EngMainUpdateCurrentTime();
    while (play_anim && play_anim->IsOn() && !ph->AnimGameOverIsOn() &&
           EngMainUpdateCurrentTime() - start < kSaveAnimationWait)
        play_anim->Tick();
    eng_main_frames_per_second = frame_time;
    if (ph->AnimGameOverIsOn()) ph->AnimGameOverStop(0);
    // The loop can also end on its time limit or on the game-over animation, so a running
    // animation is ended here before the table is judged.
    if (play_anim && play_anim->IsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Anim was not stopped");
        play_anim->End(1);
    }
    saving = 0;

    // This is decided on the table as the animations left it. A game with moves_made 0 is not
    // saved.
    const char save = gen_current.set_up && !(play_anim && play_anim->IsNewDealOn()) && !gen_current.game_over &&
                      !ph->AnimGameOverIsOn() && host->TutorialsAllowGameMenuToOperate() &&
                      gen_current.vars.moves_made > 0;
    if (!save) {
        RemoveSavedGameForCurrentGame();
        return 1;
    }
    // The folder is created only on this path, where something will be written; lookups pass 0.
    if (!GetCurrentSavedGameFilename(0, 1) || !WriteGenToSavedGameFile(saved_game_path, &gen_current)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not save game");
        return 0;
    }
    host->CurrentGameBeingSaved();
    return 1;
}

void GenClass::RemoveSavedGameForCurrentGame()
{
    // Kind 0 is the saved game and kind 1 the ".vym" file beside it. The path is rebuilt for each
    // because both share saved_game_path.
    for (char kind : {0, 1}) {
        if (GetCurrentSavedGameFilename(kind, 0) && EngFileExists(saved_game_path))
            EngFileDelete(saved_game_path, 1);
    }
}

void GenClass::RemoveAllSavedGamesForCurrentUser()
{
    // The file name is built from current_game, so it is switched for each game and has to be put
    // back at the end.
    const int keep = current_game;
    for (int i = 0; i < num_current_games; i++) {
        current_game = i;
        RemoveSavedGameForCurrentGame();
    }
    current_game = keep;
}

// A saved game that cannot be used is set aside; the table snapshot beside
// it is the player's as well and stays.
char GenClass::IsSavedGameOk()
{
    if (!GetCurrentSavedGameFilename(0, 0)) return 0;
    // Passing no table checks the plain header and the sizes alone. Damage inside the encrypted
    // part shows up later, in DoResumeGame.
    if (ReadGenFromSavedGameFile(saved_game_path, nullptr, 0)) return 1;
    SetAsideSavedGameIfFaulty();
    return 0;
}

// After a read of the saved game at saved_game_path that failed.
void GenClass::SetAsideSavedGameIfFaulty()
{
    // A fault of -1 leaves the file where it is, so a lack of memory does not cost the player the
    // saved game.
    if (saved_game_fault >= 0 && EngFileExists(saved_game_path))
        EngFileSetAsideDamaged(saved_game_path, static_cast<EngFileFault>(saved_game_fault));
}

char GenClass::ResumeSavedGame(char flag)
{
    if (!IsSavedGameOk()) return 0;
    return DoResumeGame(flag);
}

char GenClass::DoResumeGame(char)
{
    if (current_game < 0 || current_game >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid cur game num %d", current_game);
        return 0;
    }
    if (!GetCurrentSavedGameFilename(0, 0)) return 0;
    // The file is loaded into gen_resume first, so a failed read returns with the current table
    // untouched.
    if (!ReadGenFromSavedGameFile(saved_game_path, &gen_resume, 0)) {
        SetAsideSavedGameIfFaulty();
        return 0;
    }
    ResetPreNewGame();
    GenCopy(&gen_current, &gen_resume, 0, 1);
    // The copied cards need their pointers refreshed and the host told of the new table before the
    // steps below use it.
    UpdateAllTextures();
    // The undo list is emptied and then given the resumed layout as its first entry, so undo
    // cannot reach back into the game played before.
    ResetUndoList();
    AddCurrentLayoutToUndoList();
    CalcPickupableCards();
    ClearAllHighlightedCards();
    closest_droppable = -1;
    return 1;
}

// The whole file is decrypted and unpacked into gen_read, a scratch table that
// MoveCardUnderCursorToFoundationsIfPossible also overwrites. A faulty file is left in place here.
char GenClass::ReadFromSavedGameToGenTemp()
{
    if (!GetCurrentSavedGameFilename(0, 0)) return 0;
    return ReadGenFromSavedGameFile(saved_game_path, &gen_read, 0);
}

EngUInt32 GenClass::ReadGameNumberFromSavedGame()
{
    return ReadFromSavedGameToGenTemp() ? gen_read.vars.deal_num : 0;
}

// Zero can mean no usable save as well as a save without moves.
EngUInt32 GenClass::ReadNumPlaysFromSavedGame()
{
    return ReadFromSavedGameToGenTemp() ? static_cast<EngUInt32>(gen_read.vars.moves_made) : 0;
}

char GenClass::UpdatePlayVarsFromSavedGame()
{
    if (current_game < 0 || current_game >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid cur game num %d", current_game);
        return 0;
    }
    if (!GetCurrentSavedGameFilename(0, 0) || !ReadGenFromSavedGameFile(saved_game_path, &gen_resume, 0)) return 0;
    // Just these three values are taken over; the piles of the current table stay as they are.
    gen_current.game_over = gen_resume.game_over;
    gen_current.vars.moves_made = gen_resume.vars.moves_made;
    gen_current.vars.stats_state = gen_resume.vars.stats_state;
    return 1;
}

void GenClass::UpdateAllTextures(Gen* gen)
{
    if (!gen) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No genp");
        return;
    }
    Cards* cards = GetCards();
    ForEachPile(gen, [cards](CardGroup* g) { g->UpdatePointers(cards); });
    gen->deal.cards.UpdatePointers(cards);
    gen->selection.cards.UpdatePointers(cards);
    // The card pointers have been refreshed for whichever table was passed. What follows
    // configures the host for the table in play, so another table is reported and goes no further.
    if (gen != &gen_current) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Should only be called for gen_current.");
        return;
    }
    const GenVars& v = gen->vars;
    host->SolSetFoundationRank(v.foundation_rank);
    host->SolSetDeckCardSpace(static_cast<char>(v.deck_space_kind));
    auto setup = [this](GenPile* piles, int n) {
        for (int i = 0; i < n; i++) host->SolSetupCardGroupModelsAndTextures(&piles[i], 0);
    };
    setup(gen->foundations, v.num_foundations);
    setup(gen->cells, v.num_cells);
    setup(gen->tableaus, v.num_tableaus);
    setup(gen->fans, v.num_fans);
    // This uses the count for saving, which can be higher than num_reserves.
    setup(gen->reserves, GetNumReservesForSave(gen));
    host->SolSetupCardGroupModelsAndTextures(&gen->deck, 0);
    host->SolSetupCardGroupModelsAndTextures(&gen->waste, 0);
    host->SolSetupCardGroupModelsAndTextures(&gen->selection.cards, 0);
}
