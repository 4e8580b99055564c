// Shared helpers of the GenClass source files.
#pragma once
#include "Rules/GenClass.h"

// Whether a deal plan may be written: the table is set up and the count to
// deal lies within 1 .. the deck's count (and the deal pile's room).
bool GenDealPlanAllowed(Gen* g);

template <typename F>
void GenClass::ForEachPile(Gen* gen, F f)
{
    f(&gen->deck);
    f(&gen->waste);
    for (auto& g : gen->reserves) f(&g);
    for (auto& g : gen->foundations) f(&g);
    for (auto& g : gen->tableaus) f(&g);
    for (auto& g : gen->fans) f(&g);
    for (auto& g : gen->cells) f(&g);
}
