// What the grid families' members of GenClass (PokerSquare, PokerShuffle,
// Gaps, Accordion, Spiral, Memory and MonteCarlo) share.
#pragma once

// A grid's origin (its first pile) and its steps between columns and rows.
struct GenGrid {
    float x, top, step_x, step_y;
};
