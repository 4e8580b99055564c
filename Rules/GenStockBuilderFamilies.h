// Members of GenClass for Canfield, the FortyThieves family, Harp, Agnes, the QueenOfItaly family,
// Kings, NewYork and Twenty.
// Declared by GEN_STOCK_BUILDER_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

#define GEN_STOCK_BUILDER_MEMBERS
