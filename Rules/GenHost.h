// What the rules engine asks of the objects above and beside it: the game's
// card set and its empty-space pictures, the player's options, the clock,
// statistics, sounds, effects, tutorials, menus and screens, and the move
// animations. The game implements these; tests give fakes. Every default
// does nothing and answers "no", so a fake overrides only what it watches.
#pragma once

class Cards;
class CardGroup;
class GenClass;

typedef char (GenClass::*GenCallback)(int, int, char);

class GenHost {
public:
    virtual ~GenHost() {}

    // The game's card set.
    virtual Cards* GetCards() { return nullptr; }

    // The empty-space pictures and card sizes of the card set.
    virtual void SolSetupDimensions(float scale_x, float scale_y, char flag) = 0;
    virtual void SolSetFoundationRank(int) {}
    virtual void SolSetDeckCardSpace(char) {}
    // The rank letter (rank < 1: none) drawn on the space picture of a kind
    // of pile: 10 foundations, 11 the second foundation set, 200 tableaus,
    // 300 fans, 500 the waste.
    virtual void SolDoSetSpaceRank(int, int) {}
    virtual void SolSetupCardGroupModelsAndTextures(CardGroup*, char) {}
    virtual void SolUpdateTalbeauAndFanSpaces(int) {}

    // The player's options.
    virtual int UserCardTiltLevel() { return 0; }
    virtual int UserCardGapJitterLevel() { return 0; }
    virtual char UserGatherCardsAfterWin() { return 0; }
    virtual char UserTriPeaksUnlocked() { return 0; }
    virtual void UserSetTriPeaksUnlocked(char) {}
    // The loaded player's name (a part of saved-game file names); null while
    // no player is loaded.
    virtual const char* UserName() { return nullptr; }

    // Clock, statistics, tutorials and the replay player.
    virtual void GameTimeDealFinished() {}
    virtual void GameTimeGameOver() {}
    virtual void StatsAddCurrentGame(char, char, char) {}
    virtual char TutorialsProcessGameOver() { return 0; }
    // 0 while a tutorial is in its prompt or end state.
    virtual char TutorialsAllowGameMenuToOperate() { return 1; }
    virtual void TutPlayUpdatePointersOnGenCurrentChange() {}
    virtual char AnimPlayerIsPlaying() { return 0; }

    // Sound, effects and the end-of-game animation.
    virtual void SoundPlayGameOverMusic() {}
    virtual void EffectsStopFoundations() {}
    virtual void AnimGameOverSetup(float) {}

    // Menus and screens.
    virtual char MWinIsOn() { return 0; }
    virtual void MWinStartScreensAtScreen(int, char) {}
    virtual void MWinGotoScreen(int) {}
    virtual void MWinPopupMessage(const char*, const char*) {}
    virtual void GameMenuReturnToMainMenu(int) {}
    virtual void MainQuitGameCB() {}
    // The game screen's part of a save: right after the saved game was
    // written, the snapshot of the table beside it.
    virtual void CurrentGameBeingSaved() {}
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
