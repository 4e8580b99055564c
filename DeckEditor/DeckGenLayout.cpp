// The deck editor's control tables.
#include "DeckEditor/DeckGenLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "DeckEditor/DeckScreens.h"
#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinWindow.h"

namespace {

const char* const DeckGenLayoutD = MWIN_TEXBUT_DEFAULT;
const char* const DeckGenLayoutN = MWIN_TEXBUT_NONE;
const MWinButtonType DeckGenLayoutPUSH = MWIN_BUTTON_PUSH, BAR = MWIN_BUTTON_HORZ_SCROLLBAR, CHECK = MWIN_BUTTON_CHECKBOX,
                     CHOICE = MWIN_BUTTON_CHOICE, PANEL = MWIN_BUTTON_PANEL, COLOUR = MWIN_BUTTON_COLOUR;

constexpr ScreenTextStyle Right()
{
    ScreenTextStyle s = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
    return s;
}
constexpr ScreenTextStyle Left(float sx = 1.0f, float sy = 1.2f)
{
    ScreenTextStyle s = {"Main", 1, 1, 1, 0.7f, sx, sy, MWIN_ALIGN_LEFT};
    return s;
}
const ScreenTextStyle kDef = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kDeckGenLayoutRight = Right();
const ScreenTextStyle kLeft = Left();
const ScreenTextStyle kLock = Left(0.9f, 1.0f);
const ScreenTextStyle kDeckGenLayoutSmallRight = {"Main", 1, 1, 1, 0.7f, 0.85f, 1.02f, MWIN_ALIGN_RIGHT};

// Stacked sliders stand 4.5 units apart, and 4.8 under a choice: the room
// stacked rows keep (3 units) and the rims the two draw past their areas.
const ScreenControl kDeckGenLayoutPips[] = {
    // The kinds of pips side by side reach as far right as the parts above
    // them: the page has no default pictures' list there.
    {"MainPipsType", CHOICE, DeckGenLayoutD, "", 132, 102, 501, 20},
    {"MainPipW", BAR, DeckGenLayoutD, "Main Pip Width", 132, 126.8f, 190, 20},
    {"MainPipH", BAR, DeckGenLayoutD, "Main Pip Height", 132, 151.3f, 190, 20},
    {"MainPipsW", BAR, DeckGenLayoutD, "Main Pips Width", 326, 126.8f, 190, 20},
    {"MainPipsH", BAR, DeckGenLayoutD, "Main Pips Height", 326, 151.3f, 190, 20},
    {"SidePipsType", CHOICE, DeckGenLayoutD, "", 132, 184, 501, 20},
    {"SidePipsX", BAR, DeckGenLayoutD, "Side Pips X", 132, 208.8f, 190, 20},
    {"SidePipsY", BAR, DeckGenLayoutD, "Side Pips Y", 132, 233.3f, 190, 20},
    {"SidePipsW", BAR, DeckGenLayoutD, "Side Pips Width", 326, 208.8f, 190, 20},
    {"SidePipsH", BAR, DeckGenLayoutD, "Side Pips Height", 326, 233.3f, 190, 20},
};
const ScreenControl kDeckGenLayoutShapes[] = {
    {"ShapeText", DeckGenLayoutPUSH, DeckGenLayoutN, "Shape", 15, 80, 114, 19, kDeckGenLayoutRight},
    {"Shape", CHOICE, DeckGenLayoutD, "", 132, 80, 384, 19},
    {"SysShape", PANEL, DeckGenLayoutD, "Default Shapes", 524, 80, 109, 355, kLeft},
};
const ScreenControl kDeckGenLayoutBase[] = {
    {"SysBase", PANEL, DeckGenLayoutD, "Default Bases", 524, 80, 109, 355, kLeft},
    {"BaseText", DeckGenLayoutPUSH, DeckGenLayoutN, "Base", 14.87f, 79.8f, 114, 19, kDeckGenLayoutRight},
    {"Base", CHOICE, DeckGenLayoutD, "", 131.87f, 79.8f, 384, 19},
    {"BaseColText", DeckGenLayoutPUSH, DeckGenLayoutN, "Base Colour", 131.87f, 112, 262.19f, 16},
    // No back of its own, as the suits' colours: the gaps between its rows
    // show the panel.
    {"BaseCol", COLOUR, DeckGenLayoutN, "", 131.87f, 130, 262.19f, 45.64f},
    {"UseBaseColText", DeckGenLayoutPUSH, DeckGenLayoutN, "Enable", 409.39f, 126.67f, 98.76f, 19},
    {"UseBaseCol", CHOICE, DeckGenLayoutD, "Unset", 409.39f, 151.33f, 98.76f, 19},
};
const ScreenControl kDeckGenLayoutSuits[] = {
    {"SysSuits", PANEL, DeckGenLayoutD, "Default Suits", 524, 80, 109, 355, kLeft},
    {"SuitsText", DeckGenLayoutPUSH, DeckGenLayoutN, "Suits", 68.32f, 79.93f, 60.75f, 19, kDeckGenLayoutRight},
    {"Suits", CHOICE, DeckGenLayoutD, "", 132.07f, 79.93f, 384, 19},
    // The row starts in the labels' column: the transparent part's two
    // names take the room side by side.
    {"SuitColsText", DeckGenLayoutPUSH, DeckGenLayoutN, "Keep Colours", 96, 107, 82, 19, kDeckGenLayoutSmallRight},
    {"SuitCols", CHOICE, DeckGenLayoutD, "", 182, 107, 84.24f, 19},
    {"SuitTransText", DeckGenLayoutPUSH, DeckGenLayoutN, "Transparent Part:", 270, 107, 122, 19, kDeckGenLayoutSmallRight},
    {"SuitTrans", CHOICE, DeckGenLayoutD, "", 396, 107, 120, 19},
    {"HeartsColText", DeckGenLayoutPUSH, DeckGenLayoutN, "Hearts Colour", 136, 136, 155, 15},
    {"HeartsCol", COLOUR, DeckGenLayoutN, "", 136, 151, 155, 43},
    {"DiamondsColText", DeckGenLayoutPUSH, DeckGenLayoutN, "Diamonds Colour", 300, 136, 155, 15},
    {"DiamondsCol", COLOUR, DeckGenLayoutN, "", 301, 151, 155, 43},
    {"SpadesColText", DeckGenLayoutPUSH, DeckGenLayoutN, "Spades Colour", 136, 199.27f, 155, 15},
    {"SpadesCol", COLOUR, DeckGenLayoutN, "", 136, 216.27f, 155, 43.46f},
    {"ClubsColText", DeckGenLayoutPUSH, DeckGenLayoutN, "Clubs Colour", 301.78f, 199.27f, 155, 15},
    {"ClubsCol", COLOUR, DeckGenLayoutN, "", 301.78f, 216.27f, 155, 43.46f},
    {"DiamondsLock", CHECK, DeckGenLayoutD, "Lock", 468, 156, 51, 19, kLock},
    {"ClubsLock", CHECK, DeckGenLayoutD, "Lock", 468, 216.27f, 51, 19, kLock},
    // The note takes two lines at the panel's letter size over the previews,
    // which stand lower to give it room.
    {"FourColNote", DeckGenLayoutPUSH, DeckGenLayoutN, "The Diamonds and Clubs colours are for when four colour decks are being used.", 135.99f,
     261, 381.42f, 34, kLeft, nullptr, SCREEN_CONTROL_MULTILINE},
};
const ScreenControl kDeckGenLayoutRanks[] = {
    {"SysRanks", PANEL, DeckGenLayoutD, "Default Ranks", 524, 80, 109, 355, kLeft},
    {"RanksText", DeckGenLayoutPUSH, DeckGenLayoutN, "Ranks", 15.41f, 80.07f, 114, 19, kDeckGenLayoutRight},
    {"Ranks", CHOICE, DeckGenLayoutD, "", 132.41f, 80.07f, 384, 19},
    // The corner ranks' three kinds side by side take the row from the
    // labels' column on.
    {"RanksOn", CHOICE, DeckGenLayoutD, "Rank X Pos", 15, 111, 501, 20},
    {"RankTrans", CHOICE, DeckGenLayoutD, "", 396, 236, 120, 20},
    {"RankTransText", DeckGenLayoutPUSH, DeckGenLayoutN, "Transparent Part:", 270, 236, 122, 20, kDeckGenLayoutSmallRight},
    {"RankX", BAR, DeckGenLayoutD, "Rank X Pos", 132, 136, 384, 20},
    {"RankY", BAR, DeckGenLayoutD, "Rank Y Pos", 132, 160.5f, 384, 20},
    {"RankW", BAR, DeckGenLayoutD, "Rank Width", 132, 185, 384, 20},
    {"RankH", BAR, DeckGenLayoutD, "Rank Height", 132, 209.5f, 384, 20},
};
const ScreenControl kDeckGenLayoutAces[] = {
    // The aces' three kinds side by side take the row from just past their
    // short label on, as the parts above them do.
    {"AcesText", DeckGenLayoutPUSH, DeckGenLayoutN, "Aces", 15, 80, 81, 19, kDeckGenLayoutRight},
    {"Aces", CHOICE, DeckGenLayoutD, "", 100, 80, 416, 19},
    {"SysAces", PANEL, DeckGenLayoutD, "Default Aces", 524, 80, 109, 355, kLeft},
    {"AcesCenterPipText", DeckGenLayoutPUSH, DeckGenLayoutN, "Center Pip", 110, 114, 90, 19, kDeckGenLayoutRight},
    {"AcesCenterPip", CHOICE, DeckGenLayoutD, "", 203, 114, 110, 19},
};
const ScreenControl kDeckGenLayoutCourts[] = {
    // The courts' labels stand on their choices' row, as every part's label
    // stands on its own.
    {"SysJacks", PANEL, DeckGenLayoutD, "Default Jacks", 524, 80, 109, 355, kLeft},
    {"SysQueens", PANEL, DeckGenLayoutD, "Default Queens", 524, 80, 109, 355, kLeft},
    {"SysKings", PANEL, DeckGenLayoutD, "Default Kings", 524, 80, 109, 355, kLeft},
    {"KingsText", DeckGenLayoutPUSH, DeckGenLayoutN, "Kings", 15.2f, 79.87f, 114, 19, kDeckGenLayoutRight},
    {"QueensText", DeckGenLayoutPUSH, DeckGenLayoutN, "Queens", 15.2f, 79.87f, 114, 19, kDeckGenLayoutRight},
    {"JacksText", DeckGenLayoutPUSH, DeckGenLayoutN, "Jacks", 15.2f, 79.87f, 114, 19, kDeckGenLayoutRight},
    {"Kings", CHOICE, DeckGenLayoutD, "", 132.2f, 79.87f, 384, 19},
    {"Queens", CHOICE, DeckGenLayoutD, "", 132.2f, 79.87f, 384, 19},
    {"Jacks", CHOICE, DeckGenLayoutD, "", 132.2f, 79.87f, 384, 19},
    {"CourtWidth", BAR, DeckGenLayoutD, "Pictures Width", 133, 139, 182, 20},
    {"CourtHeight", BAR, DeckGenLayoutD, "Pictures Height", 133, 163.5f, 182, 20},
    {"CourtMirror", CHOICE, DeckGenLayoutD, "", 133, 188.3f, 182, 20},
    {"CourtPips", CHOICE, DeckGenLayoutD, "", 133, 114, 378, 20},
    {"CourtPipsX", BAR, DeckGenLayoutD, "Pips X Pos", 329, 139, 182, 20},
    {"CourtPipsY", BAR, DeckGenLayoutD, "Pips Y Pos", 329, 163.5f, 182, 20},
    {"CourtPipsW", BAR, DeckGenLayoutD, "Pips Width", 329, 188.3f, 182, 20},
    {"CourtPipsH", BAR, DeckGenLayoutD, "Pips Height", 329, 212.8f, 182, 20},
};

const char kChannels[] = "RGB";

// A bar's name stands at its left, off the way of its thumb: the row's room
// is shared between the two.
const ScreenTextStyle kBarLabel = {"Main", 1, 1, 1, 0.7f, 0.8f, 0.96f, MWIN_ALIGN_RIGHT};
const float kBarLabelMost = 120;
const float kBarLabelShare = 0.53f;

char AddLabelledBar(MWinWindow* window, const ScreenControl& row)
{
    const float label_w = std::min(kBarLabelMost, row.w * kBarLabelShare);
    char id[32];
    std::snprintf(id, sizeof(id), "%s%s", row.id, DG_BAR_LABEL_SUFFIX);
    const ScreenControl label = {id, DeckGenLayoutPUSH, DeckGenLayoutN, row.text, row.x, row.y, label_w, row.h, kBarLabel};
    MWinButton* name = ScreensAddControl(window, label);
    if (!name) return 0;
    // A name wider than its share keeps the row's left edge and takes the
    // room from its bar.
    const Dimension a = *name->GetArea();
    name->SetPos(row.x, a.y, a.w, a.h);
    ScreenControl bar = row;
    bar.text = " ";
    bar.x = row.x + a.w + 2;
    bar.w = row.w - a.w - 2;
    return ScreensAddControl(window, bar) != nullptr;
}

// A colour control shows its hue bar, with its red, green and blue sliders
// below in place of its saturation and brightness bars: four rows of one
// height in the control's room, apart by the room stacked rows keep (3
// units) and the sliders' rims (three quarters of a unit each).
char AddColourSliders(MWinWindow* window, const ScreenControl& colour)
{
    const float gap = 4.5f, row = (colour.h - 3 * gap) / 4;
    if (auto* picker = dynamic_cast<MWinColour*>(window->GetButtonFromID(colour.id, 0))) {
        picker->SetPos(colour.x, colour.y, colour.w, 3 * row + 2 * MWIN_COLOUR_BAR_GAP);
        for (int i = 1; i < MWIN_COLOUR_BARS; i++)
            if (MWinButton* bar = picker->GetBar(i)) bar->Hide();
    }
    char ok = 1;
    for (int c = 0; c < 3; c++) {
        char id[32];
        std::snprintf(id, sizeof(id), "%s%c", colour.id, kChannels[c]);
        ScreenControl bar = {id, BAR, DeckGenLayoutD, "", colour.x, colour.y + (row + gap) * (c + 1), colour.w, row, Left(0.6f, 0.7f)};
        if (!ScreensAddControl(window, bar)) ok = 0;
    }
    return ok;
}

}  // namespace

const ScreenControl dg_main_controls[DGC_NUM_MAIN] = {
    {"NameText", DeckGenLayoutPUSH, DeckGenLayoutN, "Name", 15, 6, 114, 19, kDeckGenLayoutRight, "DeckGen_NameText"},
    {"Name", DeckGenLayoutPUSH, "Back3", "Unset", 132, 5, 169, 17},
    {"TexQualText", DeckGenLayoutPUSH, DeckGenLayoutN, "Texture Quality", 14, 29, 115, 19, kDeckGenLayoutRight, "DeckGen_TexQualText"},
    {"TexQual", CHOICE, DeckGenLayoutD, "", 132, 29, 347, 19, kDef},
    {"FadeText", DeckGenLayoutPUSH, DeckGenLayoutN, "Fade", 482, 29, 52, 19, kDeckGenLayoutRight, "DeckGen_FadeText"},
    {"Fade", BAR, DeckGenLayoutD, "", 535.12f, 29, 97.88f, 19},
    // The nine parts side by side take the row from just past their short
    // label on.
    {"EditText", DeckGenLayoutPUSH, DeckGenLayoutN, "Edit", 15, 53, 81, 19, kDeckGenLayoutRight, "DeckGen_EditText"},
    {"EditSet", CHOICE, DeckGenLayoutD, "Unset", 100, 53, 533, 19, kDef},
    // The bottom row (Config, the note, Done) ends at one line, clear of the
    // window's foot; the element's picture above ends higher to leave it room.
    {"Config", DeckGenLayoutPUSH, DeckGenLayoutD, "Config", 6.4f, 448.53f, 70.41f, 21.47f, kDef, "DeckGen_Config"},
    {"CardsBg", DeckGenLayoutPUSH, DeckGenLayoutN, "", 6, 193, 65, 23},
    {"ElemName", DeckGenLayoutPUSH, "Back2", "Unset", 6, 247, 93, 19},
    {"EditElem", DeckGenLayoutPUSH, DeckGenLayoutD, "Edit", 105, 247, 30, 19, kDef, "DeckGen_EditElem"},
    {"Pic", DeckGenLayoutPUSH, "Back3", "", 6, 270, 129, 170},
    {"CardPic1", DeckGenLayoutPUSH, DeckGenLayoutD, "", 141, 270, 52, 90},
    {"CardPic2", DeckGenLayoutPUSH, DeckGenLayoutD, "", 194, 270, 52, 90},
    {"CardPic3", DeckGenLayoutPUSH, DeckGenLayoutD, "", 247, 270, 52, 90},
    {"CardPic4", DeckGenLayoutPUSH, DeckGenLayoutD, "", 300, 270, 52, 90},
    {"CardPic5", DeckGenLayoutPUSH, DeckGenLayoutD, "", 353, 270, 52, 90},
    {"CardPic6", DeckGenLayoutPUSH, DeckGenLayoutD, "", 406, 270, 52, 90},
    {"CardPic7", DeckGenLayoutPUSH, DeckGenLayoutD, "", 459, 270, 52, 90},
    {"CardPic8", DeckGenLayoutPUSH, DeckGenLayoutD, "", 141, 362, 52, 90},
    {"CardPic9", DeckGenLayoutPUSH, DeckGenLayoutD, "", 194, 362, 52, 90},
    {"CardPic10", DeckGenLayoutPUSH, DeckGenLayoutD, "", 247, 362, 52, 90},
    {"CardPic11", DeckGenLayoutPUSH, DeckGenLayoutD, "", 300, 362, 52, 90},
    {"CardPic12", DeckGenLayoutPUSH, DeckGenLayoutD, "", 353, 362, 52, 90},
    {"CardPic13", DeckGenLayoutPUSH, DeckGenLayoutD, "", 406, 362, 52, 90},
    {"CardPic14", DeckGenLayoutPUSH, DeckGenLayoutD, "", 459.11f, 362, 52, 90},
    {"CardBigPic1", DeckGenLayoutPUSH, DeckGenLayoutD, "", 146, 297, 88, 149},
    {"CardBigPic2", DeckGenLayoutPUSH, DeckGenLayoutD, "", 237, 297, 88, 149},
    {"CardBigPic3", DeckGenLayoutPUSH, DeckGenLayoutD, "", 328, 297, 88, 149},
    {"CardBigPic4", DeckGenLayoutPUSH, DeckGenLayoutD, "", 419, 297, 88, 149},
    {"CardBiggestPic1", DeckGenLayoutPUSH, DeckGenLayoutD, "", 187, 274, 129, 176},
    {"CardBiggestPic2", DeckGenLayoutPUSH, DeckGenLayoutD, "", 333, 274, 129, 176},
    {"Done", DeckGenLayoutPUSH, DeckGenLayoutD, "Done", 565, 440, 68, 30, kDef, "Common_ButtonDone"},
    {"Note", DeckGenLayoutPUSH, DeckGenLayoutN, "This deck is located in <>", 80, 453, 480, 17},
};

const DeckGenPanelTable dg_panel_tables[7] = {
    {kDeckGenLayoutPips, 10}, {kDeckGenLayoutShapes, 3}, {kDeckGenLayoutBase, 7}, {kDeckGenLayoutSuits, 18}, {kDeckGenLayoutRanks, 10}, {kDeckGenLayoutAces, 5}, {kDeckGenLayoutCourts, 17},
};

namespace {

bool NamedBar(const ScreenControl& row) { return row.kind == BAR && row.text && row.text[0]; }

// The named bars of one panel standing in one column start their bars at one
// x: every name of the column takes the room of its widest.
void LineUpBarColumns(MWinWindow* window, const DeckGenPanelTable& t)
{
    auto label_of = [window](const ScreenControl& row) {
        char id[32];
        std::snprintf(id, sizeof(id), "%s%s", row.id, DG_BAR_LABEL_SUFFIX);
        return window->GetButtonFromID(id, 0);
    };
    for (int i = 0; i < t.count; i++) {
        if (!NamedBar(t.rows[i])) continue;
        float widest = 0;
        for (int j = 0; j < t.count; j++)
            if (NamedBar(t.rows[j]) && t.rows[j].x == t.rows[i].x)
                if (MWinButton* label = label_of(t.rows[j])) widest = std::max(widest, label->GetArea()->w);
        MWinButton* label = label_of(t.rows[i]);
        MWinButton* bar = window->GetButtonFromID(t.rows[i].id, 0);
        if (!label || !bar) continue;
        const Dimension a = *label->GetArea(), b = *bar->GetArea();
        label->SetPos(a.x, a.y, widest, a.h);
        bar->SetPos(a.x + widest + 2, b.y, t.rows[i].w - widest - 2, b.h);
    }
}

}  // namespace

char DeckGenAddPanelControls(MWinWindow* window)
{
    char ok = 1;
    for (const DeckGenPanelTable& t : dg_panel_tables) {
        for (int i = 0; i < t.count; i++) {
            const ScreenControl& row = t.rows[i];
            if (!(NamedBar(row) ? AddLabelledBar(window, row) : ScreensAddControl(window, row) != nullptr)) ok = 0;
            if (t.rows[i].kind == COLOUR && !AddColourSliders(window, t.rows[i])) ok = 0;
        }
        LineUpBarColumns(window, t);
    }
    if (!ok) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add button(s) to window");
    return ok;
}

char DeckGenColourChannelOf(const char* id, char* base, int* channel)
{
    if (!id) return 0;
    size_t n = std::strlen(id);
    if (n < 5 || n > 31 || std::strncmp(id + n - 4, "Col", 3) != 0) return 0;
    const char* c = std::strchr(kChannels, id[n - 1]);
    if (!c || !*c) return 0;
    std::memcpy(base, id, n - 1);
    base[n - 1] = 0;
    *channel = (int)(c - kChannels);
    return 1;
}

DeckGenCollectionController::DeckGenCollectionController(MWinScreens* screens)
    : ScreenCollectionController(screens, "DeckGen")
{
}

char DeckGenCollectionController::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w)
{
    return DeckScreensAddRows(w, dg_main_controls, DGC_NUM_MAIN, controls);
}

void DeckGenCollectionController::ClearControlPointers()
{
    for (MWinButton*& b : controls) b = nullptr;
}
