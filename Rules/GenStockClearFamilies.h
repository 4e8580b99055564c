// Members of GenClass for the SirTommy family, Golf, BlackHole, AcesUp, the Pyramid family,
// Baroness and CrazyQuilt.
// Declared by GEN_STOCK_CLEAR_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

#define GEN_STOCK_CLEAR_MEMBERS
