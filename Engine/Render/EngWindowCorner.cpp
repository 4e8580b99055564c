/*
 * Draws a small textured picture at the bottom-right corner of a windowed game. The create call
 * loads the texture into a file-wide pointer, the render call draws it on each call, and the
 * destroy call frees and nulls it. Rendering does nothing until the texture exists.
 */
#include "Engine/Render/EngWindowCorner.h"

#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"

namespace {

const float kCornerPixels = 14.0f;
const int kCornerBlending = 17;

EngTexture* corner_texture = nullptr;

}  // namespace

char CommonCreateMacWindowCornerTex() {
    // Full screen needs no picture, so skipping the load counts as success.
    if (!eng_main_window_windowed) return 1;
    if (!corner_texture) corner_texture = new EngTexture;
    EngTexture& t = *corner_texture;
    return t.LoadFromFile("WinCorner.tga", 1, 2);
}

void CommonDestroyMacWindowCornerTex() {
    delete corner_texture;
    corner_texture = nullptr;
}

void CommonRenderMacWindowCorner() {
    if (!eng_main_window_windowed || !eng_main_device || !corner_texture) return;
    eng_main_device->PrepareFor2D(1);
    eng_main_device->EnableBlendingType(kCornerBlending);
    // In the window's corner, beyond the 640 x 480 area when the window is
    // wider or taller, at the window's size of the moment.
    const float w = kCornerPixels / eng_main_window_x_ratio;
    const float h = kCornerPixels / eng_main_window_y_ratio;
    float x = 0, y = 0, ww = 640, wh = 480;
    EngWindowVirtualWindowArea(&x, &y, &ww, &wh);
    corner_texture->PositionRatioed(x + ww - w, y + wh - h, w, h);
    corner_texture->Draw();
    eng_main_device->DisableBlending();
    eng_main_device->RestoreAfter2D();
}
