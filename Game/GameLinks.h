// The game as the rules engine, its animation layer and the engine's card
// set see it: every call is answered from the hub's objects and the loaded
// player's options. The hub owns one and hands it to GenClass, Anim's engine
// and SolCards.
#pragma once
#include "Cards/SolCards.h"
#include "Rules/GenHost.h"
#include "Rules/GenPlay.h"
#include "Rules/GenToolkit.h"

class Game;
class MWin;
struct UserInfo;

class GameLinks : public GenHost, public GenPlayHost, public GenToolkit, public SolCardsGameLink, public SolCardsRules {
public:
    explicit GameLinks(Game* game);

    // Shared by GenHost and the card set's link.
    Cards* GetCards() override;

    // GenHost
    void SolSetupDimensions(float scale_x, float scale_y, char flag) override;
    void SolSetFoundationRank(int rank) override;
    void SolSetDeckCardSpace(char kind) override;
    void SolDoSetSpaceRank(int rank, int place) override;
    void SolSetupCardGroupModelsAndTextures(CardGroup* group, char update_pointers) override;
    void SolUpdateTalbeauAndFanSpaces(int foundation_rank) override;
    int UserCardTiltLevel() override;
    int UserCardGapJitterLevel() override;
    char UserGatherCardsAfterWin() override;
    char UserTriPeaksUnlocked() override;
    void UserSetTriPeaksUnlocked(char unlocked) override;
    const char* UserName() override;
    void CurrentGameBeingSaved() override;
    void GameTimeDealFinished() override;
    void GameTimeGameOver() override;
    void StatsAddCurrentGame(char won, char quit, char) override;
    void SoundPlayGameOverMusic() override;
    char MWinIsOn() override;
    void EffectsStopFoundations() override;
    void AnimGameOverSetup(float speed) override;
    // Tutorials, assisted play and the replay player.
    char TutorialsProcessGameOver() override;
    char TutorialsAllowGameMenuToOperate() override;
    void TutPlayUpdatePointersOnGenCurrentChange() override;
    char AnimPlayerIsPlaying() override;
    char TutorialsAskIfWishToStart() override;
    void TutPlayCalcAvailMoves() override;
    void AnimPlayerTick(char honour_delays) override;
    void AnimPlayerRender() override;
    void MWinStartScreensAtScreen(int id, char fade) override;
    void MWinGotoScreen(int id) override;
    void MWinPopupMessage(const char* title, const char* text) override;
    void GameMenuReturnToMainMenu(int type) override;
    void MainQuitGameCB() override;

    // GenPlayHost
    int UserAutoplayLevel() override;
    char UserSoundOn() override;
    int UserFoundationEffects() override;
    void SoundPlay(int n) override;
    void SoundPlayFoundationSound(int rank) override;
    int UserUndoMode() override;
    char UserShowDeckCount() override;
    float UserAmbientLevel() override;
    char UserPointLightOn() override;
    ColourRGB UserLightColour() override;
    int UserLightPositionPreset() override;
    float UserLightHeight() override;
    void UserSetDefaultAnimationSpeed() override;
    float* UserAnimationSpeed() override;
    char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) override;
    int GameState() override;
    void ScoreCalcCurGameScore() override;
    const char* ScoreGetGameScoreStr() override;
    EngFont* GetFont() override;
    void ShowTableAndWait(double seconds) override;
    void InGameActivateUndoButtons() override;
    int MWinGetCurrentScreen() override;
    void EffectsDoFoundation(Vector3d* position, Vector3d* scale) override;
    void AnimGameOverTick() override;
    char AnimGameOverIsOn() override;
    void AnimGameOverStop(int slot) override;
    void CamerasSetView(int n) override;

    // GenToolkit: the game's window toolkit.
    char IsOn() override;
    void Startup() override;
    void Shutdown() override;
    char IsPopupOpen() override;
    void PopupMessage(const char* text, PopupDoneFunc done, void* data) override;
    void PopupNoticeForTime(const char* text, float seconds) override;

    // CardsGameLink
    LoadCards* GetLoadCards() override;
    DecksVars* GetDecksVars() override;
    DeckOptions* GetDeckOptions() override;
    int GetCardTextureQuality() override;
    EngUInt8 GetCardOptionByte() override;
    // The deck notices stand over the screens while the toolkit is on.
    char PopupNotice(const char* text) override;
    void PopupTurnOff() override;
    void RenderAndSwapBuffers() override;

    // SolCardsGameLink
    SolCardsRules* GetSolCardsRules() override { return this; }
    char MarkSelectedCards() override;
    char AllowFourColourDecks() override;
    void BoardGetSetsAndLoadTable() override;
    void BoardSetTableDimensions(float x, float y, float w, float h, char centre_x, char centre_y) override;
    void BoardSetupTableAndBackgroundTexturesQuality(int quality) override;
    int GetTableTextureQuality() override;

    // SolCardsRules
    SolCardsTableSize* GetTableSize() override { return &table_size; }
    int GetTableauSpaceRank() override;
    int GetFanSpaceRank() override;
    void SetDeckSpaceKind(char kind) override;
    char CurrentGameUses4Colours() override;
    int GetNumTableaus() override;
    int GetNumFans() override;
    int GetNumFoundations() override;
    int GetNumCells() override;
    char UsesSecondFoundationSpace() override;

private:
    // The loaded player's profile; null while no player is loaded.
    UserInfo* Info();
    SolCards* Sol();
    static void PopupClosed(MWin* mwin, char result, void* user);

    Game* game;
    SolCardsTableSize table_size;
    // The deck options used while no player is loaded.
    DeckOptions default_deck;
    // The engine's message popup that is open and what it reports to.
    PopupDoneFunc popup_done = nullptr;
    void* popup_data = nullptr;
};
