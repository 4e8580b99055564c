// The toolkit's settings record, copied whole by MWin::GetSettings and
// MWin::SetSettings: a header read by several control kinds, then one record
// of 65 numbered four-byte layout values per screen layout. Values 6, 59 and
// 60 of a layout are integers, all others floats; callers address them by
// number, so the layout of the record is pinned below.
#pragma once
#include <cstddef>

#include "Engine/MWin/MWinTypes.h"

union MWinLayoutValue {
    float f;
    EngInt32 i;
};

// Numbers of the layout values the toolkit core reads.
enum MWinLayoutValueNum {
    MWIN_LS_TITLE_BAR_HEIGHT = 0,
    MWIN_LS_TITLE_TEXT_MARGIN = 1,
    MWIN_LS_HIDE_WIDTH = 2,
    MWIN_LS_HIDE_HEIGHT = 3,
    MWIN_LS_HIDE_INSET_X = 4,
    MWIN_LS_HIDE_OFFSET_Y = 5,
    MWIN_LS_HIDE_AT_RIGHT = 6,  // integer
    MWIN_LS_CONTROL_WIDTH = 7,
    MWIN_LS_CONTROL_HEIGHT = 8,
    MWIN_LS_WINDOW_MARGIN_X = 9,
    MWIN_LS_WINDOW_MARGIN_Y = 10,
    MWIN_LS_WIN_VSCROLL_WIDTH = 11,
    MWIN_LS_WIN_VSCROLL_THUMB = 12,
    MWIN_LS_WIN_HSCROLL_HEIGHT = 13,
    MWIN_LS_WIN_HSCROLL_THUMB = 14,
    MWIN_LS_TEXT_SCALE_X = 15,
    MWIN_LS_TEXT_SCALE_Y = 16,
    MWIN_LS_TEXT_MARGIN = 17,
    MWIN_LS_TEXT_MARGIN_FRACTION = 18,
    MWIN_LS_HALF_LINE_GAP = 19,
    MWIN_LS_NUM_VALUES = 65,
};

struct MWinLayoutSettings {
    MWinLayoutValue v[MWIN_LS_NUM_VALUES];
    float& F(int n) { return v[n].f; }
    float F(int n) const { return v[n].f; }
    EngInt32& I(int n) { return v[n].i; }
    EngInt32 I(int n) const { return v[n].i; }
};

struct MWinSettings {
    char main_settings_flags[4];
    char activate_collection_under_mouse;
    char activate_window_under_mouse;
    MWinClearMethod clear_method;
    char bg_filename[256];
    EngTexture* bg_texture;  // caller-owned picture for clear method 3
    char list_box_flags[3];
    float disabled_text_alpha;
    char shrink_texts_to_fit;
    char choice_highlight_mode;
    char table_flags[4];
    signed char pie_flags[4];
    ColourRGB pie_colours[3];
    ColourRGB graph_colours[3];
    char graph_flags[3];
    EngInt32 further_values[3];
    ColourRGB picker_border_colour;
    // The fill that marks a list's selected rows and a choice's chosen box,
    // strong enough to be seen at a glance over any skin's row backs.
    ColourRGBA selection_colour;
    MWinLayoutSettings layouts[MWIN_NUM_LAYOUTS];
};

static_assert(sizeof(MWinLayoutValue) == 4, "layout values are four bytes");
static_assert(sizeof(MWinLayoutSettings) == 65 * 4, "a layout record holds 65 values");
static_assert(sizeof(MWinSettings) - offsetof(MWinSettings, layouts) - sizeof(MWinLayoutSettings) * MWIN_NUM_LAYOUTS <
                  alignof(MWinSettings),
              "the five layout records end the settings");
static_assert(offsetof(MWinSettings, layouts) % 4 == 0, "layout records are word aligned");
