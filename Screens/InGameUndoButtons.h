// Whether the in-game bar's Undo and Redo can be used.
#pragma once

struct InGameUndoState {
    char anim_on;        // a card animation runs: nothing changes
    char can_undo;       // the rules engine allows the step
    char cheat;          // a refused step is one that showed more cards
    int undo_level;      // the player's undo level (0-2)
    char undo_question;  // the player still wants to be asked about it
    char can_redo;
};
struct InGameUndoButtons {
    char change;  // 0: leave both as they are
    char undo;
    char redo;
};

// A refused cheat step keeps Undo usable at undo level 1 while the question
// is wanted: pressing it then asks instead of undoing.
InGameUndoButtons InGameUndoButtonsFor(const InGameUndoState& s);
