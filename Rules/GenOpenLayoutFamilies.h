// Members of GenClass for BakersDozen, CastlesInSpain, BeleagueredCastle, Penguin, Bristol, BuffaloBill,
// the LaBelleLucie, FlowerGarden and Yukon families.
// Declared by GEN_OPEN_LAYOUT_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

#define GEN_OPEN_LAYOUT_MEMBERS
