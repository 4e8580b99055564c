// The player's camera views: the eye and target of a setting, and settings
// the view refuses.
#include <gtest/gtest.h>

#include "Game/Cameras.h"

namespace {

void ExpectVector(float x, float y, float z, const Vector3d& v) {
    EXPECT_FLOAT_EQ(x, v.x);
    EXPECT_FLOAT_EQ(y, v.y);
    EXPECT_FLOAT_EQ(z, v.z);
}

TEST(CamerasView, PresetOneOfANewPlayerAndSettingsWithoutFieldOfViewOrAspect) {
    CameraOptions options;
    CamerasSetDefaultOptions(&options, -1);
    Vector3d eye{}, target{};
    ASSERT_TRUE(Cameras::ViewOf(options.cam[1], &eye, &target));
    ExpectVector(0, 1.31589f - 16.8225f, 12.1495f + 100.239f, eye);
    ExpectVector(0, 1.31589f, 12.1495f, target);

    CameraSetting no_fov = options.cam[1], no_aspect = options.cam[1];
    no_fov.fov = 0;
    no_aspect.aspect = 0;
    EXPECT_FALSE(Cameras::ViewOf(no_fov, &eye, &target));
    EXPECT_FALSE(Cameras::ViewOf(no_aspect, &eye, &target));
}

}  // namespace
