// Defaults of the profile's sub-records.
#include "Game/UserOptions.h"

#include <cstring>

#include "Engine/EngDebug.h"

namespace {

// fy, fz, distance, height, fov, aspect of each camera setting (fx and side are 0).
const float kCameraDefaults[CAMERAS_NUM_SETTINGS][6] = {
    {-4.85981f, -100.0f, 0.0001f, 215.926f, 30.0f, 0.99882f},
    {-1.31589f, 12.1495f, 16.8225f, 100.239f, 30.0f, 1.05113f},
    {-0.89533f, 6.36364f, 27.1029f, 100.794f, 30.0f, 1.11405f},
    {3.31028f, 13.5514f, 32.7104f, 87.243f, 30.0f, 1.17989f},
    {9.71869f, 14.9533f, 42.0561f, 66.9159f, 30.0f, 1.38743f},
    {-4.85981f, -100.0f, 0.0001f, 209.206f, 30.0f, 0.97528f},
    {-9.48598f, -27.1028f, 34.5795f, 123.611f, 30.0f, 1.10697f},
    {0.60748f, 3.73832f, 42.0561f, 66.9159f, 30.0f, 1.38681f},
    {3.6514f, 12.1495f, 38.3178f, 91.3084f, 30.0f, 1.17282f},
    {-2.13645f, -4.6729f, 58.8785f, 76.4019f, 30.0f, 1.60081f},
    {3.9514f, 12.1495f, 38.3178f, 85.3084f, 30.0f, 1.21f},
    {0.0f, -100.0f, 0.0001f, 204.167f, 31.1f, 0.98331f},
};

}  // namespace

// One loop serves both cases by narrowing its bounds: n = -1 runs rows 0 to 11, n = 10 runs row 10
// alone. The upper check comes first, so an n of 12 or more leaves the options untouched.
void CamerasSetDefaultOptions(CameraOptions* options, int n) {
    if (!options || n >= CAMERAS_NUM_SETTINGS) return;
    const int first = n < 0 ? 0 : n;
    const int last = n < 0 ? CAMERAS_NUM_SETTINGS - 1 : n;
    for (int i = first; i <= last; i++) {
        const float* d = kCameraDefaults[i];
        // The values are matched by position: the zeros are fx and side, and the row's six numbers
        // fill the rest. Reordering CameraSetting would still compile, since every member is a
        // float, but would mix the values up.
        options->cam[i] = CameraSetting{0.0f, d[0], d[1], 0.0f, d[2], d[3], d[4], d[5]};
    }
}

// The defaults pick a point light, and the ambient level and position lie inside the ranges noted
// in the struct.
void LightsSetDefaultOptions(LightOptions* options) {
    if (!options) return;
    options->ambient = 0.2f;
    options->light_system = 1;
    options->colour_set = 1;
    options->colour[0] = 1.0f;
    options->colour[1] = 0.8f;
    options->colour[2] = 0.6f;
    options->position = 1;
    options->height = 15.0f;
}

void SetsSetDefaultOptions(SetOptions* options) {
    if (!options) return;
    options->board = 1;
    options->editor_part = 0;
}

void PrintCardsSetDefaultOptions(PrintCardsOptions* options) {
    if (!options) {
        // A null record is reported here, whereas the camera, light and set defaults return
        // silently.
        DebugErrorAlt(__PRETTY_FUNCTION__, "No options.");
        return;
    }
    options->images_size = options->background = options->blur = 0;
}

void DeckGenSetDefaultOptions(DeckGenOptions* options) {
    DebugAssertAlt(options != nullptr, __PRETTY_FUNCTION__, " ");
    if (!options) return;
    // The record holds nothing but char arrays, so zero bytes make each one an empty string. A
    // member with a constructor would rule this out.
    memset(options, 0, sizeof(*options));
}
