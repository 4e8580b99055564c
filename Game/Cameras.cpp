/*
 * Turns a stored camera setting into an eye and a target point and hands them to the device.
 * SetView picks the setting, sets the field of view and aspect, then calls Update, which may also
 * run alone to send the stored pair again. Eye and target keep their last values when a setting is
 * refused.
 */
#include "Game/Cameras.h"

#include "Engine/EngDebug.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/UserClass.h"

Cameras::Cameras(Game* game_p) : game(game_p), eye{0, 1, 1}, target{0, 0, 0} {
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game");
}

// With fy 2 and distance 30 the target's y is -2 and the eye's -32.
char Cameras::ViewOf(const CameraSetting& s, Vector3d* eye_out, Vector3d* target_out) {
    if (s.fov == 0.0f || s.aspect == 0.0f) return 0;
    *eye_out = Vector3d{s.fx - s.side, -s.fy - s.distance, s.fz + s.height};
    *target_out = Vector3d{s.fx, -s.fy, s.fz};
    return 1;
}

void Cameras::RestoreToDefault(int n) {
    if (game && game->GetUser()) CamerasSetDefaultOptions(&game->GetUser()->info.cameras, n);
}

void Cameras::SetView(int n) {
    if (!eng_main_device || !game || !game->GetUser()) return;
    const UserInfo& info = game->GetUser()->info;
    // The preset from the profile passes the same range check as a caller's number.
    if (n < 0) n = info.camera_preset;
    if (n < 0 || n >= CAMERAS_NUM_SETTINGS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No camera setting %d", n);
        return;
    }
    const CameraSetting& s = info.cameras.cam[n];
    if (!ViewOf(s, &eye, &target)) return;
    eng_main_device->SetPerspectiveFOV(s.fov, 0);
    eng_main_device->SetPerspectiveAspectRelative(s.aspect, 1);
    Update();
}

void Cameras::Update() {
    if (eng_main_device) eng_main_device->SetupLookAtViewForOrientation(&eye, &target);
}
