// First simple versions of members that the pickup, undo, lights and
// saved-game code complete. Each moves out of this file when its full
// version is written.
#include "Rules/GenClassInternal.h"

void GenClass::UndoInitVars()
{
    undo_count = 0;
    undo_index = -1;
}

void GenClass::ResetUndoList() { UndoInitVars(); }

void GenClass::AddCurrentLayoutToUndoList() {}

void GenClass::CalcPickupableCards()
{
    num_pickupable = 0;
    closest_pickupable = -1;
}

void GenClass::ClearAllHighlightedCards()
{
    num_droppable = 0;
    closest_droppable = -1;
    Gen* g = &gen_current;
    auto clear = [](GenPile* piles, int n) {
        for (int i = 0; i < n; i++) piles[i].ClearSelectedCardsOrSpace();
    };
    clear(g->foundations, g->vars.num_foundations);
    clear(g->cells, g->vars.num_cells);
    clear(g->tableaus, g->vars.num_tableaus);
    clear(g->fans, g->vars.num_fans);
    clear(g->reserves, g->vars.num_reserves);
    g->deck.ClearSelectedCardsOrSpace();
    g->waste.ClearSelectedCardsOrSpace();
}

void GenClass::UpdateLights() {}

void GenClass::SaveInitVars() { saving = 0; }

void GenClass::SaveExit() {}

void GenClass::RemoveSavedGameForCurrentGame() {}
