// The game above the rules engine in play, for tests: every call answers as
// a plain game in play with the player's options at their neutral values
// would (no autoplay, no sound, full undo, the main device's projection), and
// does nothing else.
// Tests derive from it and override what they watch or set.
#pragma once
#include "Rules/GenPlay.h"

namespace vtest {

class FakeGenPlayHost : public GenPlayHost {
public:
    int UserAutoplayLevel() override { return 0; }
    char UserSoundOn() override { return 0; }
    int UserFoundationEffects() override { return 0; }
    int UserUndoMode() override { return 2; }
    char UserShowDeckCount() override { return 0; }
    float UserAmbientLevel() override { return 0.5f; }
    char UserPointLightOn() override { return 0; }
    ColourRGB UserLightColour() override { return ColourRGB{1, 1, 1}; }
    int UserLightPositionPreset() override { return 0; }
    float UserLightHeight() override { return 30.0f; }
    void UserSetDefaultAnimationSpeed() override {}
    float* UserAnimationSpeed() override { return nullptr; }

    char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) override
    {
        return GenScreenPointToTableOnDevice(x, y, z, tx, ty);
    }
    int GameState() override { return 3; }

    void ScoreCalcCurGameScore() override {}
    const char* ScoreGetGameScoreStr() override { return nullptr; }
    void SoundPlay(int) override {}
    void SoundPlayFoundationSound(int) override {}
    void EffectsDoFoundation(Vector3d*, Vector3d*) override {}

    void AnimPlayerTick(char) override {}
    void AnimPlayerRender() override {}
    void AnimGameOverTick() override {}
    char AnimGameOverIsOn() override { return 0; }
    void AnimGameOverStop(int) override {}
    void CamerasSetView(int) override {}

    char TutorialsAskIfWishToStart() override { return 0; }
    void TutPlayCalcAvailMoves() override {}
    void InGameActivateUndoButtons() override {}
    int MWinGetCurrentScreen() override { return 0; }
    void ShowTableAndWait(double) override {}
    EngFont* GetFont() override { return nullptr; }
};

}  // namespace vtest
