// Shared helpers of the GenClass source files.
#pragma once
#include "Rules/GenClass.h"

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
