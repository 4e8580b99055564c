// What the deck editor does apart from its controls: the edit targets with
// their sample cards, the court link, which controls are shown and enabled,
// generating the samples of the current target, watching the element
// picture the player edits in a picture editor, starting that editor, and
// generating the deck again when the editor closes after a change.
#pragma once
#include <map>
#include <string>

#include "Cards/CardsDecks.h"

struct DeckGenOptions;

// Edit targets: 0 pips, 1 shapes, 2 base, 3 suits, 4 ranks, 5 aces, 6 kings,
// 7 queens, 8 jacks.
enum {
    DG_TARGET_PIPS = 0,
    DG_TARGET_SHAPES,
    DG_TARGET_BASE,
    DG_TARGET_SUITS,
    DG_TARGET_RANKS,
    DG_TARGET_ACES,
    DG_TARGET_KINGS,
    DG_TARGET_QUEENS,
    DG_TARGET_JACKS,
    DG_NUM_TARGETS,
    DG_MAX_SAMPLES = 13,
};
extern const int dg_num_cards_displayed[DG_NUM_TARGETS];
extern const char dg_cards_displayed[DG_NUM_TARGETS][DG_MAX_SAMPLES][3];

// A sample's generated-file letters as suit 0..3 and rank 1..13; rank 0 for
// a name that is no card.
void DeckGenCardFromName(const char* name, int* suit, int* rank);
// The generator element of a target (-1 for the pips), and the deck record's
// kind field of a target (null for the pips and the shapes).
int DeckGenTargetElement(int target);
EngInt32* DeckGenTargetKind(CardsDeckSettings* deck, int target);

// The controls of each panel in window order: pips, shapes, base, suits,
// ranks, aces, courts.
enum { DG_NUM_PANELS = 7 };
extern const char* const* const dg_panel_controls[DG_NUM_PANELS];
extern const int dg_panel_num_controls[DG_NUM_PANELS];
int DeckGenPanelOfTarget(int target);

struct DeckGenControlState {
    char shown;
    char enabled;
};
typedef std::map<std::string, DeckGenControlState> DeckGenControlStates;

// A file as the watch sees it: modification time to the nanosecond and size.
struct DeckGenFileStamp {
    long long sec = 0, nsec = 0, size = -1;
    bool operator==(const DeckGenFileStamp& o) const { return sec == o.sec && nsec == o.nsec && size == o.size; }
    bool operator!=(const DeckGenFileStamp& o) const { return !(*this == o); }
};
DeckGenFileStamp DeckGenStampFile(const char* path);

// What asking to edit the element picture came to.
enum DeckGenEditResult {
    DG_EDIT_STARTED = 0,
    DG_EDIT_NO_EDITOR,    // none chosen, or it no longer exists
    DG_EDIT_FULL_SCREEN,  // the program must run in a window
    DG_EDIT_NO_FILE,      // the target has no picture file
    DG_EDIT_FAILED,       // the editor could not be started
};

class DeckGenModel {
public:
    // target points at the player's edit-target byte.
    DeckGenModel(CardsGameLink* game, EngUInt8* target);

    int Target() const;

    // Court link: the other two court kinds (or standard sets) take those of
    // the court target given.
    void LinkCourtKinds(int from_target);
    void LinkCourtIndexes(int from_target);

    // Shown and enabled states of every control the editor switches.
    DeckGenControlStates ControlStates() const;

    // Generates the current target's samples into the deck's generated
    // folder. 0 when the generator could not even be prepared: the caller
    // then generates the whole deck again. Sets the changed flag.
    char RegenerateSamples();

    // The current target's own element picture, "" when it has none.
    std::string ElementFile() const;
    // 1 when the watched picture changed since the last look (reset: take
    // the present state as seen, and answer 0).
    char CheckCustomFileModifiedTime(char reset);
    // Once a second on the clock given: 1 when the watched picture changed
    // and the samples were generated again from it.
    char Tick(double now);

    // Asks the player's picture editor to open the target's picture.
    DeckGenEditResult EditElement(const DeckGenOptions& options, char windowed);

    // Closing the editor: writes the settings and, after a change, deletes
    // the deck's generated images of both colour modes and generates the
    // deck again, then reloads the game's cards. 1 when it generated.
    char Finish();
    // Deletes every "*.tga" of the deck's generated folders in both colour
    // modes, leaving the current mode's folder current.
    void DeleteGeneratedImagesOfBothModes();

    char changed = 0;
    double next_poll = 0;
    DeckGenFileStamp watched;

private:
    CardsGameLink* game;
    EngUInt8* target;
};
