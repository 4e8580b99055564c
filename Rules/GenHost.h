// What the rules engine asks of the objects above and beside it: the game's
// card set and its empty-space pictures, the player's options, the clock,
// statistics, sounds, effects, tutorials, menus and screens, and the move
// animations. The game implements every one of them (each is pure, so a
// missing one fails the build); the tests' fake host answers them all.
#pragma once

class Cards;
class CardGroup;
class GenClass;

typedef char (GenClass::*GenCallback)(int, int, char);

class GenHost {
public:
    virtual ~GenHost() {}

    // The game's card set.
    virtual Cards* GetCards() = 0;

    // The empty-space pictures and card sizes of the card set.
    virtual void SolSetupDimensions(float scale_x, float scale_y, char flag) = 0;
    virtual void SolSetFoundationRank(int) = 0;
    virtual void SolSetDeckCardSpace(char) = 0;
    // The rank letter (rank < 1: none) drawn on the space picture of a kind
    // of pile: 10 foundations, 11 the second foundation set, 200 tableaus,
    // 300 fans, 500 the waste.
    virtual void SolDoSetSpaceRank(int, int) = 0;
    virtual void SolSetupCardGroupModelsAndTextures(CardGroup*, char) = 0;
    virtual void SolUpdateTalbeauAndFanSpaces(int) = 0;

    // The player's options.
    virtual int UserCardTiltLevel() = 0;
    virtual int UserCardGapJitterLevel() = 0;
    virtual char UserGatherCardsAfterWin() = 0;
    virtual char UserTriPeaksUnlocked() = 0;
    virtual void UserSetTriPeaksUnlocked(char) = 0;
    // The loaded player's name (a part of saved-game file names); null while
    // no player is loaded.
    virtual const char* UserName() = 0;

    // Clock, statistics, tutorials and the replay player.
    virtual void GameTimeDealFinished() = 0;
    virtual void GameTimeGameOver() = 0;
    virtual void StatsAddCurrentGame(char, char, char) = 0;
    virtual char TutorialsProcessGameOver() = 0;
    // 0 while a tutorial is in its prompt or end state.
    virtual char TutorialsAllowGameMenuToOperate() = 0;
    virtual void TutPlayUpdatePointersOnGenCurrentChange() = 0;
    virtual char AnimPlayerIsPlaying() = 0;

    // Sound, effects and the end-of-game animation.
    virtual void SoundPlayGameOverMusic() = 0;
    virtual void EffectsStopFoundations() = 0;
    virtual void AnimGameOverSetup(float) = 0;

    // Menus and screens.
    virtual char MWinIsOn() = 0;
    virtual void MWinStartScreensAtScreen(int, char) = 0;
    virtual void MWinGotoScreen(int) = 0;
    virtual void MWinPopupMessage(const char*, const char*) = 0;
    virtual void GameMenuReturnToMainMenu(int) = 0;
    virtual void MainQuitGameCB() = 0;
    // The game screen's part of a save: right after the saved game was
    // written, the snapshot of the table beside it.
    virtual void CurrentGameBeingSaved() = 0;
};

// The move animations that the rules engine starts itself. The full
// animation layer implements this; without one the engine plans deals and
// moves nothing.
class GenAnimLink {
public:
    virtual ~GenAnimLink() {}
    virtual void Init() = 0;
    virtual char IsOn() = 0;
    virtual char SetupFromDeal(char new_deal) = 0;
    virtual void SetFinishCB(GenCallback cb) = 0;
    virtual void SetPostFinishCB(GenCallback cb) = 0;
    virtual char SetupMoveAllCardsToDeck(int kind, float speed) = 0;
    virtual char SetupMoveNCardsFromDeckToWaste(int n, float speed) = 0;
    virtual char SetupMoveNCardsFromWasteToDeck(int n, char group, float speed) = 0;
};
