// The quick-move entry points the input path uses: which solitaires take a
// tap as a quick move, the put-back count of a quick move that moved nothing,
// and the search for a target. The search itself is not built yet: it finds
// no target, so a quick move leaves the table as it is.
#include "Rules/GenClassInternal.h"

char GenClass::DoesCurGameUseTapForQuickMove()
{
    int g = current_game;
    return !(g >= 0 && (g == m_ACUP || g == m_BARO || g == m_CALC));
}

char GenClass::DoNoQuickMoveDoneCheck(char held)
{
    gen_current.vars.put_backs++;
    int place = GetSelPlace(held ? 0 : 1);
    int n = GetSelNumCards(held ? 0 : 1);
    return place > 0 && place != GEN_PLACE_DECK && n >= 1;
}

int GenClass::QuickMove(int, short, char* checked)
{
    if (checked) *checked = 0;
    return 0;
}

void GenClass::AnimateQuickMove(int, char) {}
