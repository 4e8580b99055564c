// Members of GenClass for PokerSquare, PokerShuffle, Gaps, Accordion, Spiral, Memory and MonteCarlo.
// Declared by GEN_GRID_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

#define GEN_GRID_MEMBERS
