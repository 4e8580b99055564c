// What a playing recording shows: the table in its viewport, the replayed
// pointer and the caption.
#include <cmath>
#include <cstdio>

#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/Render/EngTexture.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/Tutorials.h"
#include "Rules/GenClass.h"

namespace {

// Fits the table into a button's area during playback and draws the replayed pointer and the
// caption. SetViewArea stores the buttons and insets, UpdateViewport turns the button's current
// area into a viewport, and SetViewport applies it to the device until RestoreViewport returns to
// full screen. Render works in table coordinates, whereas RenderPostCards switches the device to
// 2-D drawing and back.
const float kPointerAngle = 1.8849556f;  // 108 degrees
const Dimension kCaptionBoxes[] = {
    {100, 360, 440, 30}, {0, 360, 640, 40}, {0, 355, 640, 50}, {70, 360, 500, 30}, {100, 355, 440, 40}};

}  // namespace

void AnimPlayer::CaptionBox(int layout, float* x, float* y, float* w, float* h) {
    const Dimension& d = kCaptionBoxes[layout >= 0 && layout < 5 ? layout : 0];
    *x = d.x, *y = d.y, *w = d.w, *h = d.h;
}

void AnimPlayer::SetViewArea(MWinButton* title, MWinButton* view, float ix, float iy) {
    title_button = title;
    view_button = view;
    inset_x = ix;
    inset_y = iy;
    UpdateViewport();
}

void AnimPlayer::UpdateViewport() {
    if (!view_button) return;
    Dimension d;
    // If the area cannot be had, the previous viewport stays in force.
    if (!view_button->GetArea(&d)) return;
    // The inset is taken off both sides: a button 400 wide with an inset of 10 gives a view 380
    // wide.
    EngDeviceSetViewportStructToSize(&viewport, (int)(d.x + inset_x), (int)(d.y + inset_y), (int)(d.w - 2 * inset_x),
                                     (int)(d.h - 2 * inset_y));
}

void AnimPlayer::SetViewport() {
    if (!eng_main_device) return;
    viewport_aspect = std::make_unique<EngDeviceVirtualViewportAspect>();
    eng_main_device->SetViewportToViewportStructRatioed(&viewport);
}

// The aspect object made by SetViewport is released even when the device is already gone.
void AnimPlayer::RestoreViewport() {
    if (eng_main_device) eng_main_device->SetViewportFullScreen();
    viewport_aspect.reset();
}

void AnimPlayer::UpdateTitleButtonText() {
    const AnimPlayerRecording* header = Header();
    if (!title_button || !header) return;
    // A negative row means the code is not in the full list, and the bare code then serves as the
    // title.
    const int row = gen->GetFullListGameNumFromGameCode(header->GameCode());
    const char* name = row >= 0 ? gen->GetFullListGameNameFromNum(row) : header->GameCode();
    char title[160];
    snprintf(title, sizeof(title), folder_kind == APL_DIR_TUTORIALS ? "%s Tutorial" : "%s", name ? name : "");
    title_button->SetText(title);
}

// The pointer picture at the replayed cursor, turned so that the arrow
// strip points up and to the left.
void AnimPlayer::Render() {
    const AnimPlayerRecording* header = Header();
    if (play_state != APL_PLAYING || !eng_main_device || !header) return;
    const EngUInt8 mark = header->PointerMark();
    Tutorials* tutorials = game->GetTutorials();
    if ((mark != 'W' && mark != 'M') || !tutorials || !tutorials->IsPictureLoaded()) return;
    EngTexture* picture = tutorials->GetPicture();
    eng_main_device->EnableBlendingType(0);
    eng_main_device->TurnOffLighting();
    const float c = cosf(kPointerAngle), s = sinf(kPointerAngle);
    // The strip's tip lies at the local origin, midway along the x1 edge, so turning it keeps the
    // tip on the cursor.
    const float x0 = -2.5f, y0 = -0.85f, x1 = 0.0f, y1 = 0.85f;
    const float local[4][2] = {{x0, y1}, {x0, y0}, {x1, y1}, {x1, y0}};
    const float tcs[4][2] = {{0, 0.5f}, {0, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.75f}};
    EngTextureCornersInfo info;
    for (int k = 0; k < 4; k++) {
        // Rotates the corner by the angle and then moves it to the cursor. The middle of the tail,
        // (-2.5, 0), lands about (0.77, -2.38) from the cursor, so the strip points up and to the
        // left.
        info.pos[k][0] = gen->cursor_table_x + local[k][0] * c - local[k][1] * s;
        info.pos[k][1] = gen->cursor_table_y + local[k][0] * s + local[k][1] * c;
        info.pos[k][2] = 5.0f;
        info.tc[k][0] = tcs[k][0], info.tc[k][1] = tcs[k][1];
        for (int i = 0; i < 4; i++) info.colour[k][i] = 1.0f;
    }
    // The corners are already in table coordinates, so no further transform may apply.
    eng_main_device->SetTransformMatrixIdentity();
    picture->DrawSpecifyingCorners(&info);
    eng_main_device->TurnOnLighting();
}

void AnimPlayer::RenderPostCards() {
    if (!recording.HasData() || !caption[0] || !eng_main_device) return;
    Tutorials* tutorials = game->GetTutorials();
    if (!tutorials) return;
    // Without a window the first caption box is used.
    const int layout = game->GetMWin() ? (int)game->GetMWin()->GetScreenLayout() : 0;
    Dimension box;
    CaptionBox(layout, &box.x, &box.y, &box.w, &box.h);
    eng_main_device->PrepareFor2D(1);
    eng_main_device->EnableBlendingType(0);
    tutorials->RenderBox(&box, caption_alpha);
    // The text fades along with its box but stays fainter: a caption alpha of 0.5 gives 0.4.
    tutorials->RenderTextInBox(&box, caption, 0.8f * caption_alpha);
    eng_main_device->RestoreAfter2D();
}
