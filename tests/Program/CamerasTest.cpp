// The player's camera views in the game: resetting one setting or all, and
// the end-of-game view given back to the player's preset on a real device.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "GLTestWindow.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"

namespace {

using gametest::GameFixture;

// EXPECT_FLOAT_EQ allows four units in the last place, so sums worked out in the expected values
// may round slightly differently.
void ExpectVector(float x, float y, float z, const Vector3d& v) {
    EXPECT_FLOAT_EQ(x, v.x);
    EXPECT_FLOAT_EQ(y, v.y);
    EXPECT_FLOAT_EQ(z, v.z);
}

class CamerasTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WorkInResources();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
    }
    void TearDown() override {
        // The game goes before the base fixture is torn down; left to the member's destructor, it
        // would outlive that teardown.
        game.reset();
        GameFixture::TearDown();
    }
    // A reference into the player's own record, so a test's writes here change the settings that
    // RestoreToDefault resets.
    CameraOptions& Options() { return game->GetUser()->info.cameras; }
    std::unique_ptr<Game> game;
};

TEST_F(CamerasTest, RestoringOneSettingLeavesTheOthersAndMinusOneRestoresAll) {
    CameraOptions defaults;
    CamerasSetDefaultOptions(&defaults, -1);
    // 7 marks every height, so after resetting setting 3 only that one differs from 7.
    for (CameraSetting& s : Options().cam) s.height = 7.0f;
    game->GetCameras()->RestoreToDefault(3);
    for (int i = 0; i < CAMERAS_NUM_SETTINGS; i++)
        EXPECT_EQ(i == 3 ? defaults.cam[3].height : 7.0f, Options().cam[i].height) << i;
    game->GetCameras()->RestoreToDefault(-1);
    // Comparing bytes also covers the fields other than height.
    EXPECT_EQ(0, memcmp(&defaults, &Options(), sizeof(defaults)));
}

TEST_F(CamerasTest, TheEndOfGameViewThenMinusOneGivesThePresetBackAndBadViewsAreRefused) {
    VTEST_REQUIRE_DISPLAY();
    vtest::GLTestWindow gl(320, 240);
    ASSERT_TRUE(gl.Ok());
    Cameras* cams = game->GetCameras();
    cams->SetView(-1);
    // Copies, since GetEye and GetTarget give references that would follow the next SetView.
    const Vector3d eye = cams->GetEye(), target = cams->GetTarget();
    // The sums come to y = -15.50661 and z = 112.3885.
    ExpectVector(0, 1.31589f - 16.8225f, 12.1495f + 100.239f, eye);

    cams->SetView(CAMERAS_GAME_OVER_VIEW);
    ExpectVector(0, -0.0001f, -100.0f + 204.167f, cams->GetEye());
    cams->SetView(-1);
    EXPECT_EQ(0, memcmp(&eye, &cams->GetEye(), sizeof(eye)));
    EXPECT_EQ(0, memcmp(&target, &cams->GetTarget(), sizeof(target)));

    // A refused number must leave the preset's eye exactly as it was.
    for (int bad : {-2, 12}) {
        cams->SetView(bad);
        EXPECT_EQ(0, memcmp(&eye, &cams->GetEye(), sizeof(eye))) << bad;
    }
    Options().cam[1].fov = 0;
    // View 4 comes first so that a refused view 1 shows as 4's target staying in place.
    cams->SetView(4);
    cams->SetView(1);
    EXPECT_FLOAT_EQ(-9.71869f, cams->GetTarget().y) << "a setting without field of view keeps the view of 4";
}

}  // namespace
