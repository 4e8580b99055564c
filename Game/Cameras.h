// The player's camera views turned into the device's 3-D view: ten presets,
// the view behind the menus and the view of the end-of-game animations, all
// kept in the player's profile.
#pragma once
#include "Engine/Render/EngMath.h"
#include "Game/UserOptions.h"

class Game;

class Cameras {
public:
    explicit Cameras(Game* game);

    // The eye and target of a setting; 0 when its field of view or aspect is
    // 0 (such a setting leaves the view as it was).
    static char ViewOf(const CameraSetting& s, Vector3d* eye, Vector3d* target);

    // Resets setting n of the player's cameras (below 0: all twelve).
    void RestoreToDefault(int n);
    // Applies setting n of the player (-1: the current preset). A setting
    // outside -1..11 is refused with an error.
    void SetView(int n);
    // The device's look-at view from the stored eye to the stored target.
    void Update();

    const Vector3d& GetEye() const { return eye; }
    const Vector3d& GetTarget() const { return target; }

private:
    Game* game;
    Vector3d eye;
    Vector3d target;
};
