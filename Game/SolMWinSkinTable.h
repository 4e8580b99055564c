// The game's skin: the 17 named elements the screens use by id and the 30
// replacements of the toolkit's standard elements, all cut out of the atlas
// "Buttons.png". Plain data, shared by the skin set-up and by the tool that
// paints the atlas at exactly these regions.
#pragma once

namespace solskin {

// How a drawing state is added.
enum StateKind : char {
    OWN = 0,   // its own region of the atlas
    AS_NORMAL, // no record: drawn with the normal state's region and multiplier
    SAME,      // a record of its own with the normal state's region (own multiplier)
};

struct Region {
    float l, t, r, b;  // left u, top v, right u, bottom v (r < l mirrors, b < t flips)
};

struct Multiplier {
    int state;  // 0 normal, 1 highlighted, 2 pressed, 3 disabled; -1 ends the list
    float r, g, b, a;
};

struct Element {
    const char* id;
    int slot;  // standard slot, -1 for a named element
    Region normal;
    StateKind kind[3];  // highlighted, pressed, disabled
    Region other[3];    // their regions where the kind is OWN
    int kind_x;
    float cut_x, border_x;
    int kind_y;
    float cut_y, border_y;
    float extra_x, extra_y, extra_bottom;
    Multiplier colours[3];
};

constexpr Region kNo = {0, 0, 0, 0};
constexpr Multiplier kEnd = {-1, 0, 0, 0, 0};
#define SOLSKIN_PLAIN {AS_NORMAL, AS_NORMAL, AS_NORMAL}, {kNo, kNo, kNo}

constexpr int kNumNamed = 17;
constexpr int kNumStandard = 30;
constexpr int kNumElements = kNumNamed + kNumStandard;

constexpr Element kElements[kNumElements] = {
    {"ArrowL", -1, {0.007f, 0.635f, 0.124f, 0.875f}, {OWN, OWN, OWN},
     {{0.127f, 0.627f, 0.249f, 0.874f}, {0.251f, 0.628f, 0.374f, 0.875f}, {0.376f, 0.627f, 0.498f, 0.874f}},
     0, 0, 0, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"ArrowR", -1, {0.124f, 0.629f, 0.002f, 0.875f}, {OWN, OWN, OWN},
     {{0.25f, 0.628f, 0.127f, 0.874f}, {0.374f, 0.628f, 0.251f, 0.876f}, {0.499f, 0.627f, 0.377f, 0.873f}},
     1, 0, 0, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"Back1", -1, {0.003f, 0.003f, 0.247f, 0.247f}, SOLSKIN_PLAIN, 2, 0.09f, 7, 2, 0.09f, 7, 8, 4, 4, {kEnd}},
    {"Back1NoHead", -1, {0.001f, 0.057f, 0.249f, 0.247f}, SOLSKIN_PLAIN, 2, 0.04f, 3, 2, 0.09f, 5, 0, 0, 0,
     {kEnd}},
    {"Back2", -1, {0.256f, 0.001f, 0.495f, 0.249f}, SOLSKIN_PLAIN, 2, 0.18f, 12, 2, 0.18f, 12, 4, 2, 2, {kEnd}},
    {"Back3", -1, {0.002f, 0.002f, 0.248f, 0.248f}, SOLSKIN_PLAIN, 2, 0.09f, 5, 2, 0.09f, 5, 4, 2, 2,
     {{0, 0.597f, 0.597f, 0.597f, 1}, kEnd}},
    {"Back4", -1, {0.649f, 0.774f, 0.752f, 0.816f}, SOLSKIN_PLAIN, 1, 0.25f, 20, 1, 0.25f, 20, 0, 0, 0, {kEnd}},
    {"Black", -1, {0.649f, 0.774f, 0.726f, 0.851f}, SOLSKIN_PLAIN, 2, 0.08f, 3, 2, 0.09f, 3, 0, 0, 0, {kEnd}},
    {"Box", -1, {0, 0, 0.505f, 0.502f}, SOLSKIN_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"Heading", -1, {0.001f, 0.313f, 0.249f, 0.369f}, SOLSKIN_PLAIN, 2, 0.04f, 3, 1, 0.18f, 3, 0, 0, 0, {kEnd}},
    {"HorzLine", -1, {0.784f, 0.775f, 0.843f, 0.851f}, SOLSKIN_PLAIN, 1, 0.43f, 19, 2, 0.03f, 1, 0, 0, 0,
     {{0, 1, 1, 1, 0.303f}, kEnd}},
    {"Main", -1, {0.503f, 0.002f, 0.746f, 0.06f}, {OWN, OWN, OWN},
     {{0.503f, 0.063f, 0.749f, 0.124f}, {0.503f, 0.126f, 0.746f, 0.187f}, {0.503f, 0.189f, 0.746f, 0.248f}},
     2, 0.08f, 4, 2, 0.23f, 3, 0, 0, 0, {{0, 0.874f, 0.874f, 0.874f, 1}, {2, 0.81f, 0.81f, 0.81f, 1}, kEnd}},
    {"Panel", -1, {0.501f, 0.375f, 0.749f, 0.436f}, {OWN, OWN, SAME},
     {{0.502f, 0.313f, 0.749f, 0.374f}, {0.501f, 0.44f, 0.749f, 0.499f}, kNo},
     2, 0.04f, 4, 2, 0.07f, 2, 2, 1.8f, 1.8f, {{3, 0.475f, 0.475f, 0.475f, 1}, kEnd}},
    {"Start", -1, {0.879f, 0.752f, 0.997f, 0.87f}, SOLSKIN_PLAIN, 2, 0.12f, 3, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"Title", -1, {0.001f, 0.254f, 0.249f, 0.31f}, SOLSKIN_PLAIN, 2, 0.18f, 12, 2, 0.25f, 5, 4, 2, 2, {kEnd}},
    {"TitleBack", -1, {0.033f, 0.022f, 0.47f, 0.447f}, SOLSKIN_PLAIN, 2, 0.13f, 7, 2, 0.11f, 4, 0, 0, 0, {kEnd}},
    {"TitleInv", -1, {0.02f, 0.311f, 0.23f, 0.251f}, SOLSKIN_PLAIN, 0, 0.04f, 3, 0, 0, 0, 0.001f, 0, 0, {kEnd}},

    {"StdWinBack", 0, {0.001f, 0.001f, 0.249f, 0.249f}, SOLSKIN_PLAIN, 2, 0.09f, 6, 2, 0.09f, 6, 4, 2, 2, {kEnd}},
    {"StdWinTitle", 1, {0.001f, 0.318f, 0.249f, 0.369f}, SOLSKIN_PLAIN, 2, 0.04f, 5, 2, 0.1f, 3, 4, 0, 0, {kEnd}},
    {"StdButtonHide", 2, {0.001f, 0.438f, 0.249f, 0.498f}, {SAME, AS_NORMAL, AS_NORMAL}, {kNo, kNo, kNo},
     2, 0.09f, 6, 0, 0, 0, 0, 0, 0, {{0, 0.865f, 0.865f, 0.865f, 1}, kEnd}},
    {"StdButtonBack", 3, {0.001f, 0.001f, 0.249f, 0.249f}, SOLSKIN_PLAIN, 2, 0.09f, 7, 2, 0.09f, 7, 0, 0, 0,
     {kEnd}},
    {"StdUpArrow", 7, {0.751f, 0.876f, 0.874f, 0.999f}, SOLSKIN_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"StdDownArrow", 8, {0.876f, 0.876f, 0.999f, 0.999f}, SOLSKIN_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"StdScrollButton", 9, {0.506f, 0.504f, 0.619f, 0.563f}, {SAME, SAME, SAME}, {kNo, kNo, kNo},
     0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f,
     {{0, 0.933f, 0.933f, 0.933f, 1}, {2, 0.907f, 0.907f, 0.907f, 1}, {3, 0.716f, 0.716f, 0.716f, 1}}},
    // A slider's track is cut from the pressed button's cell; a disabled one
    // from the disabled button's grey cell, drawn at its own colours: dimmed,
    // the pressed button's dark green went near-black on the black panels.
    {"StdScrollBack", 10, {0.501f, 0.126f, 0.749f, 0.187f}, {AS_NORMAL, AS_NORMAL, OWN},
     {kNo, kNo, {0.501f, 0.189f, 0.749f, 0.248f}}, 2, 0.08f, 6, 0, 0, 0, 2.5f, 0.75f, 0.75f, {kEnd}},
    {"StdVScrollButton", 11, {0.628f, 0.508f, 0.682f, 0.616f}, SOLSKIN_PLAIN, 0, 0, 0, 2, 0.15f, 4, 0, 0, 0,
     {kEnd}},
    {"StdVScrollBack", 12, {0.688f, 0.507f, 0.746f, 0.747f}, SOLSKIN_PLAIN, 0, 0, 0, 2, 0.14f, 13, 2, 0.65f,
     0.65f, {kEnd}},
    {"StdListOpenMain", 13, {0.751f, 0.285f, 0.999f, 0.486f}, SOLSKIN_PLAIN, 2, 0.08f, 4, 0, 0, 0, 4, 0, 0,
     {kEnd}},
    {"StdListOpenTop", 14, {0.751f, 0.261f, 0.999f, 0.284f}, SOLSKIN_PLAIN, 2, 0.08f, 4, 0, 0, 0, 4, 0, 0, {kEnd}},
    {"StdListOpenBot", 15, {0.751f, 0.48f, 0.999f, 0.508f}, SOLSKIN_PLAIN, 2, 0.08f, 4, 0, 0, 0, 4, 0, 0, {kEnd}},
    {"StdListOpenSel", 16, {0.501f, 0.445f, 0.749f, 0.494f}, SOLSKIN_PLAIN, 2, 0.08f, 4, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"StdCheckButton", 17, {0.561f, 0.563f, 0.625f, 0.624f}, SOLSKIN_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"StdUnCheckButton", 18, {0.499f, 0.563f, 0.562f, 0.624f}, SOLSKIN_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0, 0, {kEnd}},
    {"StdTabPanelHeading", 19, {0.015f, 0.267f, 0.234f, 0.296f}, {SAME, SAME, SAME}, {kNo, kNo, kNo},
     2, 0.18f, 12, 0, 0, 0, 4, 0, 0, {{3, 0.69f, 0.69f, 0.69f, 1}, kEnd}},
    {"StdTabPanelVertDiv", 20, {0.691f, 0.508f, 0.743f, 0.745f}, SOLSKIN_PLAIN, 0, 0, 0, 1, 0.21f, 4, 0, 0, 0,
     {{0, 1, 1, 1, 0.339f}, kEnd}},
    {"StdTabPanelRowBack1", 21, {0.501f, 0.32f, 0.749f, 0.369f}, SOLSKIN_PLAIN, 2, 0.18f, 12, 0, 0, 0, 4, 0, 0,
     {{0, 0.545f, 0.545f, 0.545f, 1}, kEnd}},
    {"StdTabPanelRowBack2", 22, {0.501f, 0.258f, 0.749f, 0.305f}, SOLSKIN_PLAIN, 2, 0.18f, 12, 0, 0, 0, 4, 0, 0,
     {{0, 0.727f, 0.727f, 0.727f, 1}, kEnd}},
    {"StdTabPanelRowSel", 23, {0.501f, 0.317f, 0.749f, 0.37f}, SOLSKIN_PLAIN, 2, 0.18f, 12, 0, 0, 0, 4, 0, 0,
     {{0, 1, 1, 1, 1}, kEnd}},
    {"StdTabPanelRowEmpty", 24, {0.02f, 0.027f, 0.212f, 0.089f}, SOLSKIN_PLAIN, 2, 0.18f, 12, 0, 0, 0, 4, 0, 0,
     {{0, 0.379f, 0.379f, 0.379f, 1}, kEnd}},
    {"StdBackHeading", 25, {0.001f, 0.313f, 0.249f, 0.369f}, SOLSKIN_PLAIN, 2, 0.04f, 3, 2, 0.18f, 3, 4.025f, 0,
     0, {kEnd}},
    {"StdBackMain", 26, {0, 0.057f, 0.249f, 0.246f}, SOLSKIN_PLAIN, 2, 0.18f, 12, 2, 0.24f, 11, 4.011f, 0, 0,
     {kEnd}},
    {"StdPushButton", 27, {0.752f, 0.005f, 0.998f, 0.058f}, {OWN, OWN, OWN},
     {{0.752f, 0.068f, 0.998f, 0.12f}, {0.752f, 0.13f, 0.998f, 0.183f}, {0.752f, 0.192f, 0.998f, 0.246f}},
     2, 0.1f, 6, 2, 0.3f, 6, 2, 1.75f, 1.75f, {{0, 0.874f, 0.874f, 0.874f, 1}, {2, 0.81f, 0.81f, 0.81f, 1}, kEnd}},
    {"StdTextEdit", 28, {0.503f, 0.25f, 0.746f, 0.311f}, {SAME, OWN, SAME},
     {kNo, {0.503f, 0.312f, 0.746f, 0.374f}, kNo}, 2, 0.04f, 5, 2, 0.14f, 5, 0, 2, 2,
     {{0, 0.837f, 0.837f, 0.837f, 1}, {1, 1, 1, 1, 1}, {3, 0.625f, 0.625f, 0.625f, 1}}},
    {"StdChoice", 29, {0.503f, 0.377f, 0.746f, 0.436f}, {SAME, OWN, SAME},
     {kNo, {0.503f, 0.439f, 0.746f, 0.498f}, kNo}, 2, 0.08f, 8, 0, 0, 0, 2, 1.05f, 1.05f,
     {{1, 0.925f, 0.925f, 0.925f, 1}, {3, 0.543f, 0.543f, 0.543f, 1}, kEnd}},
    {"StdPanel", 30, {0.503f, 0.379f, 0.746f, 0.433f}, {OWN, OWN, SAME},
     {{0.503f, 0.442f, 0.746f, 0.496f}, {0.503f, 0.442f, 0.746f, 0.496f}, kNo}, 2, 0.09f, 6, 1, 0.18f, 3, 2,
     1.8f, 1.8f, {{3, 0.475f, 0.475f, 0.475f, 1}, kEnd}},
    {"StdBlack", 31, {0.649f, 0.774f, 0.726f, 0.851f}, SOLSKIN_PLAIN, 2, 0.08f, 3, 2, 0.08f, 3, 3.2f, 2, 2, {kEnd}},
    {"StdWhite", 32, {0.774f, 0.774f, 0.851f, 0.851f}, SOLSKIN_PLAIN, 2, 0.08f, 3, 2, 0.08f, 3, 3.2f, 2, 2, {kEnd}},
};
#undef SOLSKIN_PLAIN

// The region a state is drawn from (the normal one unless it has its own).
constexpr Region StateRegion(const Element& e, int state) {
    return state == 0 || e.kind[state - 1] != OWN ? e.normal : e.other[state - 1];
}

}  // namespace solskin
