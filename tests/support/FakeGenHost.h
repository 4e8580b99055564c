// The rules engine's game host for tests: every call answers as a game with
// no player options, no screens and nothing playing would, and does nothing
// else. Tests derive from it and override what they watch or set.
#pragma once
#include "Rules/GenHost.h"

namespace vtest {

class FakeGenHost : public GenHost {
public:
    Cards* GetCards() override { return nullptr; }

    void SolSetupDimensions(float, float, char) override {}
    void SolSetFoundationRank(int) override {}
    void SolSetDeckCardSpace(char) override {}
    void SolDoSetSpaceRank(int, int) override {}
    void SolSetupCardGroupModelsAndTextures(CardGroup*, char) override {}
    void SolUpdateTalbeauAndFanSpaces(int) override {}

    int UserCardTiltLevel() override { return 0; }
    int UserCardGapJitterLevel() override { return 0; }
    char UserGatherCardsAfterWin() override { return 0; }
    char UserTriPeaksUnlocked() override { return 0; }
    void UserSetTriPeaksUnlocked(char) override {}
    const char* UserName() override { return nullptr; }

    void GameTimeDealFinished() override {}
    void GameTimeGameOver() override {}
    void StatsAddCurrentGame(char, char, char) override {}
    char TutorialsProcessGameOver() override { return 0; }
    char TutorialsAllowGameMenuToOperate() override { return 1; }
    void TutPlayUpdatePointersOnGenCurrentChange() override {}
    char AnimPlayerIsPlaying() override { return 0; }

    void SoundPlayGameOverMusic() override {}
    void EffectsStopFoundations() override {}
    void AnimGameOverSetup(float) override {}

    char MWinIsOn() override { return 0; }
    void MWinStartScreensAtScreen(int, char) override {}
    void MWinGotoScreen(int) override {}
    void MWinPopupMessage(const char*, const char*) override {}
    void GameMenuReturnToMainMenu(int) override {}
    void MainQuitGameCB() override {}
    void CurrentGameBeingSaved() override {}
};

}  // namespace vtest
