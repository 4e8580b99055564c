// The in-game bar's undo table.
#include "Screens/InGameUndoButtons.h"

// Turns the gathered undo state into button flags; during an animation change is 0 and callers
// touch neither button.
InGameUndoButtons InGameUndoButtonsFor(const InGameUndoState& s) {
    if (s.anim_on) return InGameUndoButtons{0, 0, 0};
    const char undo = s.can_undo || (s.cheat && s.undo_level == 1 && s.undo_question == 1);
    return InGameUndoButtons{1, undo, s.can_redo ? (char)1 : (char)0};
}
