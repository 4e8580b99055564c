// The host of an engine that deals and plays a table away from the game, to
// measure a layout or to record moves: its own card set and fixed player
// options (the fast game speed, TriPeaks unlocked). Such a table keeps no
// clock, statistics, score or saved game, plays no sound or effect, shows no
// screen and runs no tutorial, replay or end-of-game show, so those calls
// do nothing and answer "none".
#pragma once
#include <memory>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Rules/GenHost.h"
#include "Rules/GenPlay.h"

class GenScratchHost : public GenHost, public GenPlayHost {
public:
    GenScratchHost(Game* game, std::unique_ptr<Cards> cards_p)
        : cards(std::move(cards_p)), load_cards(new LoadCards(game, cards.get()))
    {
        load_cards->SetupDimensions(1, 1, 0);
    }

    // The card set and the table's options.
    Cards* GetCards() override { return cards.get(); }
    void SolSetupDimensions(float scale_x, float scale_y, char flag) override
    {
        load_cards->SetupDimensions(scale_x, scale_y, flag);
    }
    int UserCardTiltLevel() override { return tilt; }
    int UserCardGapJitterLevel() override { return jitter; }
    int UserAutoplayLevel() override { return autoplay; }
    char UserTriPeaksUnlocked() override { return 1; }
    void UserSetDefaultAnimationSpeed() override { speed = kFastSpeed; }
    float* UserAnimationSpeed() override { return &speed; }
    // Where the table is looked at through the program's window, the
    // window's projection.
    char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) override
    {
        return GenScreenPointToTableOnDevice(x, y, z, tx, ty);
    }
    // A scratch table is always in play.
    int GameState() override { return 3; }

    // No space pictures: the table is measured or recorded, not drawn.
    void SolSetFoundationRank(int) override {}
    void SolSetDeckCardSpace(char) override {}
    void SolDoSetSpaceRank(int, int) override {}
    void SolSetupCardGroupModelsAndTextures(CardGroup*, char) override {}
    void SolUpdateTalbeauAndFanSpaces(int) override {}

    // The rest of the player's options, at their values for a new player
    // with sound, effects, the deck count and the light off.
    char UserGatherCardsAfterWin() override { return 0; }
    void UserSetTriPeaksUnlocked(char) override {}
    const char* UserName() override { return nullptr; }
    char UserSoundOn() override { return 0; }
    int UserFoundationEffects() override { return 0; }
    int UserUndoMode() override { return 2; }
    char UserShowDeckCount() override { return 0; }
    float UserAmbientLevel() override { return 0.5f; }
    char UserPointLightOn() override { return 0; }
    ColourRGB UserLightColour() override { return ColourRGB{1, 1, 1}; }
    int UserLightPositionPreset() override { return 0; }
    float UserLightHeight() override { return 30.0f; }

    // No clock, statistics, score or saved game.
    void GameTimeDealFinished() override {}
    void GameTimeGameOver() override {}
    void StatsAddCurrentGame(char, char, char) override {}
    void ScoreCalcCurGameScore() override {}
    const char* ScoreGetGameScoreStr() override { return nullptr; }
    void CurrentGameBeingSaved() override {}

    // No sound, effect, camera or end-of-game show.
    void SoundPlayGameOverMusic() override {}
    void SoundPlay(int) override {}
    void SoundPlayFoundationSound(int) override {}
    void EffectsStopFoundations() override {}
    void EffectsDoFoundation(Vector3d*, Vector3d*) override {}
    void AnimGameOverSetup(float) override {}
    void AnimGameOverTick() override {}
    char AnimGameOverIsOn() override { return 0; }
    void AnimGameOverStop(int) override {}
    void CamerasSetView(int) override {}

    // No tutorial, replay, screen or window.
    char TutorialsProcessGameOver() override { return 0; }
    char TutorialsAllowGameMenuToOperate() override { return 1; }
    void TutPlayUpdatePointersOnGenCurrentChange() override {}
    char TutorialsAskIfWishToStart() override { return 0; }
    void TutPlayCalcAvailMoves() override {}
    char AnimPlayerIsPlaying() override { return 0; }
    void AnimPlayerTick(char) override {}
    void AnimPlayerRender() override {}
    char MWinIsOn() override { return 0; }
    void MWinStartScreensAtScreen(int, char) override {}
    void MWinGotoScreen(int) override {}
    void MWinPopupMessage(const char*, const char*) override {}
    int MWinGetCurrentScreen() override { return 0; }
    void GameMenuReturnToMainMenu(int) override {}
    void MainQuitGameCB() override {}
    void InGameActivateUndoButtons() override {}
    void ShowTableAndWait(double) override {}
    EngFont* GetFont() override { return nullptr; }

    static constexpr float kFastSpeed = 12.0f;

    std::unique_ptr<Cards> cards;
    std::unique_ptr<LoadCards> load_cards;
    int tilt = 0;
    int jitter = 0;
    int autoplay = 0;
    float speed = kFastSpeed;
};
