// The card set object: sizes, flags, callbacks and the cursor conversion.
#include "Cards/Cards.h"

#include <cmath>

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngDevice.h"

// Keeps the settings that the rest of the card code reads: card sizes, table limits, alignment
// jitter, file types and the game's callbacks, each stored with its data pointer. The constructor
// allocates the animation slots in its initialiser list, because ResetVars reaches AnimResetVars,
// which writes into them. ResetVars gives each part its defaults, and Init runs only after that.
// Setters for sizes ignore values that are not positive, so a caller can pass 0 to keep what is
// stored.
Cards::Cards(Game* game_p) : game(game_p), anims(new CardsAnim[CARDS_ANIM_NUM_SLOTS])
{
    DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game");
    ResetVars();
    Init();
}

Cards::~Cards() { delete[] anims; }

// Leaves game and the slot array itself alone, but AnimResetVars empties the slots, so a running
// animation disappears without its callbacks being called.
void Cards::ResetVars()
{
    use_3d_models = 0;
    aces_high = 0;
    card_w = card_h = card_thickness = 1;
    half_w = half_h = half_thickness = 0.5f;
    scale_x = scale_y = scale_mean = 1;
    textures_have_alpha = 0;
    alpha_type = 1;
    use_shadows = 0;
    after_group_setup_cb = nullptr;
    after_group_setup_data = nullptr;
    card_adjust_cb = nullptr;
    card_adjust_data = nullptr;
    cursor_viewport = nullptr;
    end_of_table_y_set = 0;
    end_of_table_y = 0;
    end_of_table_x_set = 0;
    end_of_table_x = 0;
    random_y_gap_on = random_x_gap_on = 0;
    random_y_gap = random_x_gap = 0;
    AnimResetVars();
    DecksResetVars();
    GenerateResetVars();
    ModelsResetVars();
    RenderResetVars();
}

void Cards::Init()
{
    RenderInit();
    GenerateInit();
    DecksInit();
    RenderAllCardsNormal();
}

void Cards::SetCardModelDimensionsForGame(float width, float height, float thickness, float sx, float sy, float mean)
{
    if (width > 0) card_w = width;
    if (height > 0) card_h = height;
    if (thickness > 0) card_thickness = thickness;
    if (sx > 0) scale_x = sx;
    if (sy > 0) scale_y = sy;
    if (mean > 0) scale_mean = mean;
    // The halves come from the stored sizes, not the arguments: width 2 with height 0 on a default
    // card gives half_w 1 and leaves half_h at 0.5.
    half_w = 0.5f * card_w;
    half_h = 0.5f * card_h;
    half_thickness = 0.5f * card_thickness;
    UpdateAllCardTextures();
}

float Cards::GetTopCardHeight(float base, int n) const
{
    // The first card adds nothing, and an empty pile counts like a single card. With base 0.5,
    // thickness 0.02 and 5 cards the result is 4 x 0.02 + 0.5 = 0.58.
    if (n < 2) return base;
    return (n - 1) * card_thickness + base;
}

// A strength strictly between 0 and 1 switches the jitter on; anything else
// (not a number included) switches it off.
void Cards::SetCardAlignRandomGapMults(float x, float y)
{
    random_x_gap_on = x > 0 && x < 1;
    random_x_gap = random_x_gap_on ? x : 0;
    random_y_gap_on = y > 0 && y < 1;
    random_y_gap = random_y_gap_on ? y : 0;
}

void Cards::SetAfterCardGroupSetupCB(CardsAfterGroupSetupCB cb, void* data)
{
    after_group_setup_cb = cb;
    after_group_setup_data = data;
}

void Cards::UpdateSetCardAdjustmentsCallback(CardsCardAdjustmentCB cb, void* data)
{
    card_adjust_cb = cb;
    card_adjust_data = data;
}

void Cards::SetEndOfTableY(char on, float y)
{
    end_of_table_y_set = on;
    // Switching the limit off leaves the old value behind, so end_of_table_y counts only while its
    // flag is set. SetEndOfTableX works the same way.
    if (on) end_of_table_y = y;
}

void Cards::SetEndOfTableX(char on, float x)
{
    end_of_table_x_set = on;
    if (on) end_of_table_x = x;
}

char Cards::Get3dPointUnderCursor(int x, int y, float z, float* out_x, float* out_y) const
{
    // Without a device the outputs are not written, so the caller must check the result before
    // using them.
    if (!eng_main_device) return 0;
    return eng_main_device->GetScreenPointInViewportStruct(cursor_viewport, x, y, z, out_x, out_y);
}

void Cards::SetTextureFilenameCB(CardsTextureFilenameCB cb, void* data)
{
    texture_cb = cb;
    texture_cb_data = data;
}

void Cards::SetFileTypesToTgas()
{
    // The extension includes its dot and, with the terminator, fills all five bytes of
    // file_extension.
    EngSafeStrcpy(file_extension, ".tga", sizeof(file_extension));
    textures_have_alpha = 1;
    alpha_type = 7;
}

void Cards::SetCardModelDimensionsForLoading(float width, float height, float depth, float scale)
{
    if (width > 0) load_width = width;
    if (height > 0) load_height = height;
    if (depth > 0) load_depth = depth;
    if (scale > 0) load_scale = scale;
}

void Cards::ModelsResetVars()
{
    load_width = load_height = load_depth = load_scale = 1;
    path_cb = nullptr;
    xfile_cb = nullptr;
    texture_cb = nullptr;
    texture_cb_data = nullptr;
    // Restores only the extension that SetFileTypesToTgas changes; the alpha settings it also
    // changes are restored in ResetVars.
    EngSafeStrcpy(file_extension, ".bmp", sizeof(file_extension));
    letters[0] = 0;
    letter_path.clear();
    model_filename.clear();
    faces_from_one_texture = 0;
}
