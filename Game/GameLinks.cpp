// The hub's answers to the rules engine and the engine's card set.
#include "Game/GameLinks.h"

#include <cstring>

#include "Cards/LoadCards.h"
#include "Engine/EngMisc.h"
#include "Engine/MWin/MWin.h"
#include "Game/AnimGameOver.h"
#include "Game/Cameras.h"
#include "Game/Effects.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/GameScreens.h"
#include "Game/GameTime.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/Sets.h"
#include "Game/Sound.h"
#include "Game/Stats.h"
#include "Game/TutPlay.h"
#include "Game/Tutorials.h"
#include "Game/UserClass.h"
#include "Engine/MWin/MWin.h"
#include "Game/GameMenu.h"
#include "Rules/GenClass.h"

// Answers questions and passes on requests from the rules engine and the card set by forwarding
// them to the hub's objects. Those objects are looked up through the hub at the time of the call
// and not kept here, because the hub makes some of them after this one and frees some before it.
// Player settings go through Info(), and while no player is loaded the getters give a fixed
// fallback instead. The state held here is the table size, a default deck for use without a
// player, and the callback of the open message popup.
GameLinks::GameLinks(Game* game_p) : game(game_p) {
    memset(&table_size, 0, sizeof(table_size));
    // Zeroed before the defaults are set, so a field that DecksSetDefaultOptions leaves alone
    // reads as 0.
    memset(&default_deck, 0, sizeof(default_deck));
    DecksSetDefaultOptions(&default_deck);
}

// Gives a pointer into the hub's user object, not a copy, so writes through it change the player's
// record. A user object with no player loaded counts as no player. Callers must test for null and
// should ask again rather than keep the pointer.
UserInfo* GameLinks::Info() {
    UserClass* user = game->GetUser();
    return user && user->IsLoaded() ? &user->info : nullptr;
}

// Null until the hub has made the card set, which comes after this object, so callers here test it
// first.
SolCards* GameLinks::Sol() { return game->GetSolCards(); }

Cards* GameLinks::GetCards() { return game->GetCards(); }

// The card set's empty-space pictures take the new card size with the cards:
// a solitaire of other card sizes sets it after they were made for another
// one (the device made again for a new window size makes them all at once).
void GameLinks::SolSetupDimensions(float scale_x, float scale_y, char flag) {
    // Until the card set exists, the size goes straight to the card loader. Once it exists, only
    // the card set is called from here.
    if (Sol())
        Sol()->SetupDimensions(scale_x, scale_y, flag);
    else if (game->GetLoadCards())
        game->GetLoadCards()->SetupDimensions(scale_x, scale_y, flag);
}

void GameLinks::SolSetFoundationRank(int rank) {
    // Without a card set the rank is dropped, not stored for later. The other forwards to the card
    // set behave the same way.
    if (Sol()) Sol()->SetFoundationRank(rank);
}

void GameLinks::SolSetDeckCardSpace(char kind) {
    if (Sol()) Sol()->SetDeckCardSpace(kind);
}

void GameLinks::SolDoSetSpaceRank(int rank, int place) {
    if (Sol()) Sol()->DoSetSpaceRank(rank, place);
}

void GameLinks::SolSetupCardGroupModelsAndTextures(CardGroup* group, char update_pointers) {
    if (Sol()) Sol()->SetupCardGroupModelsAndTextures(group, update_pointers);
}

void GameLinks::SolUpdateTalbeauAndFanSpaces(int foundation_rank) {
    if (Sol()) Sol()->UpdateTalbeauAndFanSpaces(foundation_rank);
}

int GameLinks::UserCardTiltLevel() { return Info() ? Info()->card_alignment : 0; }
int GameLinks::UserCardGapJitterLevel() { return Info() ? Info()->card_spacing : 0; }
char GameLinks::UserGatherCardsAfterWin() { return Info() ? (char)Info()->move_cards_at_end : 0; }

// Without a player the game reads as locked, and an unlock made then is lost, since the flag lives
// only in the player's record.
char GameLinks::UserTriPeaksUnlocked() { return Info() ? (char)Info()->extra_unlocked : 0; }

void GameLinks::UserSetTriPeaksUnlocked(char unlocked) {
    if (Info()) Info()->extra_unlocked = unlocked ? 1 : 0;
}

// Points into the player's record and is null without a player, so the caller must test it before
// using it as text.
const char* GameLinks::UserName() { return Info() ? Info()->name : nullptr; }

// The game-options panel writes the table snapshot beside the saved game.
void GameLinks::CurrentGameBeingSaved() {
    // There is no null test here, so this may be called only while the screen set exists.
    game->GetGameScreens()->GamePanelGameBeingSaved();
}

void GameLinks::GameTimeDealFinished() {
    // The clock is made after the rules engine, so an early call finds none and does nothing.
    if (game->GetGameTime()) game->GetGameTime()->DealFinished();
}

void GameLinks::GameTimeGameOver() {
    if (game->GetGameTime()) game->GetGameTime()->GameOver();
}

void GameLinks::StatsAddCurrentGame(char won, char quit, char flag) {
    if (game->GetStats()) game->GetStats()->AddCurrentGame(won, quit, flag);
}

void GameLinks::ScoreCalcCurGameScore() {
    if (game->GetScore()) game->GetScore()->CalcCurGameScore();
}

// Null while there is no score object, so the caller must be ready for a missing string.
const char* GameLinks::ScoreGetGameScoreStr() {
    return game->GetScore() ? game->GetScore()->GetGameScoreStr() : nullptr;
}

void GameLinks::SoundPlayGameOverMusic() { game->GetSound()->PlayGameOverMusic(); }
void GameLinks::SoundPlay(int n) { game->GetSound()->Play(n); }
void GameLinks::SoundPlayFoundationSound(int rank) { game->GetSound()->PlayFoundationSound(rank); }

char GameLinks::MWinIsOn() { return game->IsToolkitOn(); }
void GameLinks::MWinStartScreensAtScreen(int id, char fade) { game->GetMWin()->StartScreensAtScreen((euint)id, fade); }
void GameLinks::MWinGotoScreen(int id) { game->GetMWin()->GotoScreen((euint)id); }
void GameLinks::MWinPopupMessage(const char* title, const char* text) { game->GetMWin()->PopupMessage(title, text); }
void GameLinks::GameMenuReturnToMainMenu(int type) { game->GetGameMenu()->ReturnToMainMenu(type); }

char GameLinks::IsOn() { return game->IsToolkitOn(); }
void GameLinks::Startup() { game->GetMWin()->Startup(); }
void GameLinks::Shutdown() { game->GetMWin()->Shutdown(); }
char GameLinks::IsPopupOpen() { return game->GetMWin()->PopupIsOn(); }

// The callback and its data are stored before the popup opens, and the toolkit is given
// PopupClosed with this object as its user pointer. There is one slot, so opening another message
// replaces the stored callback.
void GameLinks::PopupMessage(const char* text, PopupDoneFunc done, void* data) {
    popup_done = done;
    popup_data = data;
    game->GetMWin()->PopupMessage(nullptr, text, &GameLinks::PopupClosed, this);
}

void GameLinks::PopupClosed(MWin*, char result, void* user) {
    // The cast must name the same type that PopupMessage passed as this. With several base
    // classes, a pointer to one of the bases could hold a different address.
    GameLinks* links = static_cast<GameLinks*>(user);
    PopupDoneFunc done = links->popup_done;
    // The slot is emptied before the callback runs, because the callback may open another message.
    // Clearing it afterwards would wipe the new message's callback.
    links->popup_done = nullptr;
    if (done) done(links, result, links->popup_data);
}

void GameLinks::PopupNoticeForTime(const char* text, float seconds) {
    game->GetMWin()->PopupNoticeForTime(nullptr, text, seconds, 0);
}

void GameLinks::MainQuitGameCB() {
    game->GetGameScreens()->MenuQuitGame();
}

void GameLinks::InGameActivateUndoButtons() {
    game->GetGameScreens()->InGameBarUndoButtons();
}

// The level belongs to the current solitaire, not to the player as a whole. It is 0 both without a
// player and when the current game has no options. The Info() test also guarantees that GetUser()
// is not null below.
int GameLinks::UserAutoplayLevel() {
    if (!Info()) return 0;
    UserGameOptionsGame* options = game->GetUser()->GetGameOptionsForCurrentGame();
    return options ? options->autoplay : 0;
}

char GameLinks::UserSoundOn() { return Info() ? (char)Info()->card_sounds : 0; }
int GameLinks::UserFoundationEffects() { return Info() ? Info()->foundation_effects : 0; }
// Without a player this falls back to 2, unlike the neighbouring getters, which give 0.
int GameLinks::UserUndoMode() { return Info() ? Info()->undo_level : 2; }
char GameLinks::UserShowDeckCount() { return Info() ? (char)Info()->show_deck_count : 0; }
float GameLinks::UserAmbientLevel() { return Info() ? Info()->lights.ambient : 0.5f; }
// Only the value 1 counts as on; a light_system of 0 or 2 gives 0.
char GameLinks::UserPointLightOn() { return Info() ? (char)(Info()->lights.light_system == 1) : 0; }

ColourRGB GameLinks::UserLightColour() {
    // White, with each channel at full strength, while no player is loaded.
    if (!Info()) return ColourRGB{1, 1, 1};
    const float* c = Info()->lights.colour;
    return ColourRGB{c[0], c[1], c[2]};
}

int GameLinks::UserLightPositionPreset() { return Info() ? Info()->lights.position : 0; }
float GameLinks::UserLightHeight() { return Info() ? Info()->lights.height : 30.0f; }

void GameLinks::UserSetDefaultAnimationSpeed() {
    if (Info()) game->GetUser()->SetDefaultAnimationSpeed();
}

// A live pointer: writing through it changes the player's own setting. It is null without a
// player.
float* GameLinks::UserAnimationSpeed() { return Info() ? &Info()->animation_speed : nullptr; }
char GameLinks::ScreenPointToTable(int x, int y, float z, float* tx, float* ty) {
    return GenScreenPointToTableOnDevice(x, y, z, tx, ty);
}
int GameLinks::GameState() { return game->GetState(); }
EngFont* GameLinks::GetFont() { return game->GetFont(); }

void GameLinks::ShowTableAndWait(double seconds) {
    // Drawn and swapped twice before the wait, so a window with two buffers holds the current
    // picture in both.
    EngMiscRenderAndSwapBuffers(1, 0);
    EngMiscRenderAndSwapBuffers(1, 0);
    EngMiscSleepWithHang(seconds);
}

int GameLinks::MWinGetCurrentScreen() { return game->CurrentScreen(); }

LoadCards* GameLinks::GetLoadCards() { return game->GetLoadCards(); }
DecksVars* GameLinks::GetDecksVars() { return game->GetDecksVars(); }
// Never null. Without a player it points to the default deck kept here, and changes made to that
// do not reach a player's record. The address differs once a player is loaded, so it should be
// fetched again.
DeckOptions* GameLinks::GetDeckOptions() { return Info() ? &Info()->deck : &default_deck; }

// The deck value a new player starts with while no player is loaded.
EngUInt8 GameLinks::GetCardOptionByte() { return Info() ? Info()->deck_value : 3; }

// The player's choice; a new player marks them.
char GameLinks::MarkSelectedCards() { return Info() ? (char)(Info()->mark_selected_cards != 0) : 1; }

// The permission of the Card Decks screen; no player, no permission.
char GameLinks::AllowFourColourDecks() { return Info() ? (char)(Info()->deck.four_colour_lock != 0) : 0; }

char GameLinks::PopupNotice(const char* text) {
    // Returns 0 without showing anything when the toolkit is off or the text is null.
    if (!game->IsToolkitOn() || !text) return 0;
    return game->GetMWin()->PopupNotice(nullptr, text);
}

void GameLinks::PopupTurnOff() {
    // Does nothing when no popup is open, so it can be called without checking first.
    if (game->GetMWin() && game->GetMWin()->PopupIsOn()) game->GetMWin()->PopupTurnOff();
}

void GameLinks::RenderAndSwapBuffers() { EngMiscRenderAndSwapBuffers(1, 0); }

// Texture qualities come from the global resolution settings, so they do not depend on a loaded
// player.
int GameLinks::GetCardTextureQuality() { return resolution.card_quality; }
int GameLinks::GetTableTextureQuality() { return resolution.table_quality; }

// The card set is made before the rules engine and may ask too early; it then gets 0. The counts
// below follow the same rule.
int GameLinks::GetTableauSpaceRank() { return game->GetGen() ? game->GetGen()->gen_current.vars.tableau_space_rank : 0; }
int GameLinks::GetFanSpaceRank() { return game->GetGen() ? game->GetGen()->gen_current.vars.fan_space_rank : 0; }

void GameLinks::SetDeckSpaceKind(char kind) {
    if (game->GetGen()) game->GetGen()->gen_current.vars.deck_space_kind = (EngUInt8)kind;
}

char GameLinks::CurrentGameUses4Colours() { return game->GetGen() ? game->GetGen()->CurrentGameUses4Colours() : 0; }
int GameLinks::GetNumTableaus() { return game->GetGen() ? game->GetGen()->gen_current.vars.num_tableaus : 0; }
int GameLinks::GetNumFans() { return game->GetGen() ? game->GetGen()->gen_current.vars.num_fans : 0; }
int GameLinks::GetNumFoundations() { return game->GetGen() ? game->GetGen()->gen_current.vars.num_foundations : 0; }
int GameLinks::GetNumCells() { return game->GetGen() ? game->GetGen()->gen_current.vars.num_cells : 0; }

// RougeEtNoir and BuffaloBill draw their second foundation set with a picture
// of its own.
char GameLinks::UsesSecondFoundationSpace() {
    GenClass* gen = game->GetGen();
    if (!gen) return 0;
    const int n = gen->GetCurrentGame();
    // The index is checked before the list is read: with 10 games, 0 to 9 pass, while -1 and 10
    // give 0.
    if (n < 0 || n >= gen->GetNumCurrentGames()) return 0;
    const char* code = gen->current_games[n].code;
    return strcmp(code, "RENO") == 0 || strcmp(code, "BUBI") == 0;
}

// The card set reads the board list and builds the table with the card
// graphics, and gives the table its size and texture quality.
void GameLinks::BoardGetSetsAndLoadTable() {
    Sets* sets = game->GetSets();
    // The board sets are made after the card set. A call before then loads nothing and is not
    // repeated from here.
    if (!sets) return;
    sets->GetSets();
    sets->BoardLoadTable();
}

void GameLinks::BoardSetTableDimensions(float x, float y, float w, float h, char centre_x, char centre_y) {
    if (game->GetSets()) game->GetSets()->BoardSetTableDimensions(x, y, w, h, centre_x, centre_y);
}

void GameLinks::BoardSetupTableAndBackgroundTexturesQuality(int quality) {
    if (game->GetSets()) game->GetSets()->BoardSetupTableAndBackgroundTexturesQuality(quality);
}

// The foundation bursts, the end-of-game show and its camera.
void GameLinks::EffectsStopFoundations() { game->GetEffects()->StopFoundations(); }
// The end-of-game show is used without a null test, here and in the calls below. The hub makes it
// after the rules engine, so the engine may call these only once the hub is complete.
void GameLinks::AnimGameOverSetup(float speed) { game->GetAnimGameOver()->Setup(speed); }
void GameLinks::EffectsDoFoundation(Vector3d* position, Vector3d* scale) {
    game->GetEffects()->DoFoundation(position, scale);
}
void GameLinks::AnimGameOverTick() { game->GetAnimGameOver()->Tick(); }
char GameLinks::AnimGameOverIsOn() { return game->GetAnimGameOver()->IsOn(); }
void GameLinks::AnimGameOverStop(int slot) { game->GetAnimGameOver()->Stop(slot); }
void GameLinks::CamerasSetView(int n) { game->GetCameras()->SetView(n); }
char GameLinks::TutorialsProcessGameOver() { return game->GetTutorials() ? game->GetTutorials()->ProcessGameOver() : 0; }

char GameLinks::TutorialsAllowGameMenuToOperate() {
    // The fallback is 1, not 0: without tutorials nothing holds the game menu back.
    return game->GetTutorials() ? game->GetTutorials()->AllowGameMenuToOperate() : 1;
}

void GameLinks::TutPlayUpdatePointersOnGenCurrentChange() {
    // Assisted play is made after the rules engine, so a change of game before that has no
    // pointers to update and is skipped.
    if (game->GetTutPlay()) game->GetTutPlay()->UpdatePointersOnGenCurrentChange();
}

// The replay player is the last object the hub makes and the first it frees. At both ends of the
// hub's life the answer is therefore 0, and the tick and render calls below do nothing.
char GameLinks::AnimPlayerIsPlaying() { return game->GetAnimPlayer() ? (char)game->GetAnimPlayer()->IsPlaying() : 0; }

char GameLinks::TutorialsAskIfWishToStart() {
    return game->GetTutorials() ? game->GetTutorials()->AskIfWishToStart() : 0;
}

void GameLinks::TutPlayCalcAvailMoves() {
    if (game->GetTutPlay()) game->GetTutPlay()->CalcAvailMoves();
}

void GameLinks::AnimPlayerTick(char honour_delays) {
    if (game->GetAnimPlayer()) game->GetAnimPlayer()->Tick(honour_delays);
}

void GameLinks::AnimPlayerRender() {
    if (game->GetAnimPlayer()) game->GetAnimPlayer()->Render();
}
