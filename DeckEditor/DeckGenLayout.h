// The deck editor's controls: the main window's table and the seven panels'
// tables (pips, shapes, base, suits, ranks, aces, courts), which the editor
// adds into its own window after the main controls, in that order. Each
// colour control is followed by its red, green and blue sliders (ids with
// "R", "G", "B" appended), shown and enabled with it.
#pragma once
#include "Game/ScreenLayout.h"

enum DeckGenMainControl {
    DGC_NAME_TEXT, DGC_NAME, DGC_TEX_QUAL_TEXT, DGC_TEX_QUAL, DGC_FADE_TEXT, DGC_FADE, DGC_EDIT_TEXT, DGC_EDIT_SET,
    DGC_CONFIG, DGC_CARDS_BG, DGC_ELEM_NAME, DGC_EDIT_ELEM, DGC_PIC,
    DGC_CARD_PIC1, DGC_CARD_PIC14 = DGC_CARD_PIC1 + 13,
    DGC_CARD_BIG_PIC1, DGC_CARD_BIG_PIC4 = DGC_CARD_BIG_PIC1 + 3,
    DGC_CARD_BIGGEST_PIC1, DGC_CARD_BIGGEST_PIC2,
    DGC_DONE, DGC_NOTE,
    DGC_NUM_MAIN
};
extern const ScreenControl dg_main_controls[DGC_NUM_MAIN];

struct DeckGenPanelTable {
    const ScreenControl* rows;
    int count;
};
// By panel: pips, shapes, base, suits, ranks, aces, courts.
extern const DeckGenPanelTable dg_panel_tables[7];

// Adds the panels' controls (with each colour control's sliders) to the
// window in order; 1 when every control was added, all attempted. A named
// bar gets its name as a label of its own beside it, whose id is the bar's
// with DG_BAR_LABEL_SUFFIX added.
char DeckGenAddPanelControls(MWinWindow* window);
#define DG_BAR_LABEL_SUFFIX "Label"
// True for a colour control's channel slider id; the colour control's id
// into base (31 characters at most).
char DeckGenColourChannelOf(const char* id, char* base, int* channel);

class DeckGenCollectionController : public ScreenCollectionController {
public:
    explicit DeckGenCollectionController(MWinScreens* screens);
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* window) override;
    MWinButton* Control(int n) const { return n >= 0 && n < DGC_NUM_MAIN ? controls[n] : nullptr; }

protected:
    void ClearControlPointers() override;
    MWinButton* controls[DGC_NUM_MAIN] = {};
};
