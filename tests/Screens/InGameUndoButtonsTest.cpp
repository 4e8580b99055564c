// The in-game bar's Undo and Redo as a table over the rules engine's answer
// and the player's undo options.
#include <gtest/gtest.h>

#include "Screens/InGameUndoButtons.h"

namespace {

TEST(InGameUndoButtonsTest, Table) {
    struct Case {
        InGameUndoState in;
        InGameUndoButtons out;
    };
    // anim, can undo, cheat, level, question, can redo -> change, undo, redo
    const Case cases[] = {
        {{1, 1, 0, 2, 1, 1}, {0, 0, 0}},  // an animation runs: nothing changes
        {{0, 1, 0, 2, 1, 0}, {1, 1, 0}},  // allowed
        {{0, 0, 1, 1, 1, 0}, {1, 1, 0}},  // refused cheat at level 1, question on: Undo asks
        {{0, 0, 1, 1, 0, 0}, {1, 0, 0}},  // question switched off: Undo off
        {{0, 0, 1, 0, 1, 0}, {1, 0, 0}},  // another undo level
        {{0, 0, 0, 1, 1, 1}, {1, 0, 1}},  // refused, not a cheat; Redo on
    };
    for (const Case& c : cases) {
        const InGameUndoButtons got = InGameUndoButtonsFor(c.in);
        EXPECT_EQ(c.out.change, got.change);
        EXPECT_EQ(c.out.undo, got.undo);
        EXPECT_EQ(c.out.redo, got.redo);
    }
}

}  // namespace
