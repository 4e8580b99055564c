// Anim: the deal animation of a new game, the timed deals from the deck and
// between cells and tableaus, and gathering the table back into the deck.
#include <vector>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"

namespace {

// The pile a deal-plan place names, or null.
GenPile* DealDestination(Gen* t, int place)
{
    // Places are coded in bands, one for each pile kind, and each band is only as wide as the
    // current game's pile count. With seven tableaus, 203 gives tableaus[3], while 207 matches no
    // band and gives null.
    const GenVars& v = t->vars;
    if (place >= 200 && place < 200 + v.num_tableaus) return &t->tableaus[place - 200];
    if (place >= 300 && place < 300 + v.num_fans) return &t->fans[place - 300];
    if (place >= 600 && place < 600 + v.num_reserves) return &t->reserves[place - 600];
    if (place >= 100 && place < 100 + v.num_cells) return &t->cells[place - 100];
    if (place == 500) return &t->waste;
    if (place >= 10 && place < 10 + v.num_foundations) return &t->foundations[place - 10];
    return nullptr;
}

}  // namespace

// Plays the deal plan through on the live table by changing only pile counts, so that each card's
// source and landing slot come out right, then puts the table back. The real cards have not moved
// when this returns. gen_resume serves as the holding copy, so its former content is lost.
char Anim::SetupFromDeal(char new_deal)
{
    Deal* deal = &table->deal;
    int n = deal->cards.num_cards;
    if (!table->set_up || n < 1 || !cards) return 0;
    // A factor of 0 means none was set and leaves the base of 0.35; a factor of 2 gives 0.7.
    float speed = deal->speed_factor != 0 ? 0.35f * deal->speed_factor : 0.35f;
    gen->GenCopy(&gen->gen_resume, table, 0, 1);
    if (!cards->AnimMoveCardsBetweenGroupsBegin(n, 1, speed, nullptr, nullptr)) return 0;

    // The last card of this deal bound for each tableau.
    std::vector<int> last_to_tableau(GEN_MAX_TABLEAUS, -1);
    // Later cards overwrite earlier ones, so places 200, 201, 200 leave 2 for tableau 0 and 1 for
    // tableau 1. A tableau that gets no card keeps -1, which no k can equal.
    for (int k = 0; k < n && k < GEN_MAX_CARDS; k++) {
        int p = deal->places[k];
        if (p >= 200 && p < 200 + table->vars.num_tableaus) last_to_tableau[p - 200] = k;
    }

    CardsAnim* slot = cards->AnimGetSlot(0);
    GenPile* deck = &table->deck;
    for (int k = 0; k < n && k < GEN_MAX_CARDS; k++) {
        GenPile* dest = DealDestination(table, deal->places[k]);
        if (!dest || deck->num_cards < 1) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown deal place [%d] %d", k, deal->places[k]);
            continue;
        }
        // The slot is read before the count goes up: the first card for an empty pile gets 0, the
        // next one 1.
        int to_index = dest->num_cards;
        dest->num_cards++;
        char face = deal->cards.cards ? (char)deal->cards.cards[k].face_up : 0;
        // Read before the add call, so that it indexes the entry this card is about to take in the
        // slot.
        int added = slot->next_index;
        if (cards->AnimMoveCardsBetweenGroupsAddCard(deck, deck->num_cards - 1, dest, to_index, face, 0)) {
            int p = deal->places[k];
            // In modes 2 and 3 the last card of each tableau ends face up whatever the plan says;
            // mode 2 also gives that card a speed of its own.
            if ((deal->mode == 2 || deal->mode == 3) && p >= 200 && p < 200 + GEN_MAX_TABLEAUS &&
                last_to_tableau[p - 200] == k) {
                slot->cards[added].end_state.face_up = 1;
                if (deal->mode == 2) slot->cards[added].speed = 0.5f;
            }
        }
        deck->num_cards--;
    }
    // Undoes the counts changed above. It stands before the End call so that a failure there also
    // returns with the table restored.
    gen->GenCopy(table, &gen->gen_resume, 0, 1);
    if (!cards->AnimMoveCardsBetweenGroupsEnd(1)) return 0;
    SetAnimationSounds(1);
    slot->new_deal_flag = new_deal ? 1 : 0;
    return 1;
}

// A timed deal of n cards from the deck's top onto piles of one kind,
// starting at pile first and moving on to the next pile after each card when
// next is set.
char Anim::DealFromDeck(const char* func, int n, GenPile* piles, int count, int first, char next, float speed)
{
    GenPile* deck = &table->deck;
    if (deck->num_cards < 1) return 0;
    // A request for more than the deck holds is cut down rather than refused: asking for 10 with 4
    // left deals 4.
    if (n > deck->num_cards) n = deck->num_cards;
    if (!InRange(first, count)) return ParameterError(func);
    // The piles' own counts stay as they are during set-up, so the rising landing slots are kept
    // here. Three cards onto one pile of 5 get slots 5, 6 and 7.
    std::vector<int> noted(count);
    for (int i = 0; i < count; i++) noted[i] = piles[i].num_cards;
    if (!cards->AnimMoveCardsBetweenGroupsBegin(n, 1, speed, nullptr, nullptr)) return 0;
    int p = first;
    for (int k = 0; k < n; k++) {
        // The deck's count does not change either, hence the - k: a deck of 24 gives up cards 23,
        // 22, 21 and so on, all landing face up.
        cards->AnimMoveCardsBetweenGroupsAddCard(deck, deck->num_cards - 1 - k, &piles[p], noted[p], 1, 0);
        noted[p]++;
        // Wraps past the last pile: four cards from pile 5 of 7 go to 5, 6, 0 and 1.
        if (next) p = (p + 1) % count;
    }
    return Done(cards->AnimMoveCardsBetweenGroupsEnd(1));
}

char Anim::SetupMoveNCardsFromDeckToTableau(int n, int t, char next, float speed)
{
    // Passing the function name from here makes a parameter error name this member and not the
    // shared helper.
    return DealFromDeck(__PRETTY_FUNCTION__, n, table->tableaus, table->vars.num_tableaus, t, next, speed);
}

char Anim::SetupMoveNCardsFromDeckToFan(int n, int fan, char next, float speed)
{
    return DealFromDeck(__PRETTY_FUNCTION__, n, table->fans, table->vars.num_fans, fan, next, speed);
}

char Anim::SetupMoveNCardsFromDeckToReserve(int n, int r, char next, float speed)
{
    return DealFromDeck(__PRETTY_FUNCTION__, n, table->reserves, table->vars.num_reserves, r, next, speed);
}

char Anim::SetupMoveNCardsFromDeckToCells(int n, int c, char next, float speed)
{
    return DealFromDeck(__PRETTY_FUNCTION__, n, table->cells, table->vars.num_cells, c, next, speed);
}

char Anim::SetupMoveNCardsFromCellsToTableaus(int n, int c, int t, char next_cell, char next_tableau,
                                              char same_index, float speed)
{
    const GenVars& v = table->vars;
    // same_index uses the cell number as a tableau number, so it is accepted only when both kinds
    // have the same count.
    if (!InRange(c, v.num_cells) || !InRange(t, v.num_tableaus) || (same_index && v.num_cells != v.num_tableaus))
        return ParameterError(__PRETTY_FUNCTION__);
    std::vector<int> noted(v.num_tableaus);
    for (int i = 0; i < v.num_tableaus; i++) noted[i] = table->tableaus[i].num_cards;
    if (!cards->AnimMoveCardsBetweenGroupsBegin(n, 1, speed, nullptr, nullptr)) return 0;
    for (int k = 0; k < n; k++) {
        // Overrides both the starting tableau and any step made by next_tableau.
        if (same_index) t = c;
        GenPile* cell = &table->cells[c];
        cards->AnimMoveCardsBetweenGroupsAddCard(cell, cell->num_cards - 1, &table->tableaus[t], noted[t], 1, 0);
        noted[t]++;
        if (next_tableau) t = (t + 1) % v.num_tableaus;
        if (next_cell) {
            int next = c;
            // Looks for the next cell that holds a card, going round the end. With counts 1, 0, 0,
            // 1 and c at 0 it passes 1 and 2 and stops at 3. If no cell has a card, c stays where
            // it was.
            for (int step = 0; step <= v.num_cells; step++) {
                next = (next + 1) % v.num_cells;
                if (table->cells[next].num_cards > 0) break;
            }
            if (table->cells[next].num_cards > 0) c = next;
        }
    }
    return Done(cards->AnimMoveCardsBetweenGroupsEnd(1));
}

char Anim::GatherToDeck(GenPile* piles, int count, float speed)
{
    std::vector<CardGroup*> list;
    for (int i = 0; i < count; i++) list.push_back(&piles[i]);
    return SetupMoveAllCardsOfPilesToDeck(list, speed);
}

// Every card of the piles into the deck as one group move, each pile
// emptying from its top, pile after pile.
char Anim::SetupMoveAllCardsOfPilesToDeck(const std::vector<CardGroup*>& piles, float speed)
{
    // The total is needed up front because the Begin call takes the card count before any card is
    // added.
    int total = 0;
    for (CardGroup* p : piles) total += p->num_cards;
    if (!cards->AnimMoveCardsBetweenGroupsBegin(total, 1, speed, nullptr, nullptr)) return 0;
    GenPile* deck = &table->deck;
    char face = DeckFace();
    // k runs on across the piles, since the deck's count stays fixed meanwhile. Piles of 2 and 3
    // cards onto an empty deck fill slots 0 and 1, then 2 to 4.
    int k = 0;
    for (CardGroup* p : piles)
        for (int c = p->num_cards - 1; c >= 0; c--, k++)
            cards->AnimMoveCardsBetweenGroupsAddCard(p, c, deck, deck->num_cards + k, face, 0);
    return Done(cards->AnimMoveCardsBetweenGroupsEnd(1));
}

char Anim::SetupMoveAllCardsFromTableausToDeck(float speed)
{
    return GatherToDeck(table->tableaus, table->vars.num_tableaus, speed);
}

char Anim::SetupMoveAllCardsFromFansToDeck(float speed) { return GatherToDeck(table->fans, table->vars.num_fans, speed); }

char Anim::SetupMoveAllCardsFromFoundationsToDeck(float speed)
{
    return GatherToDeck(table->foundations, table->vars.num_foundations, speed);
}

char Anim::SetupMoveAllCardsToDeck(int, float speed)
{
    // The game decides which piles are gathered; the unnamed first argument plays no part. The
    // reserve and waste cases pass on four times the given speed, and a game not listed gathers
    // its foundations.
    int g = gen->current_game;
    if (g == gen->m_BARO || g == gen->m_MEMO || g == gen->m_MEM2 || g == gen->m_MOCA)
        return SetupMoveAllCardsFromReserveToDeck(0, speed * 4);
    if (g == gen->m_GAPS || g == gen->m_CUWH || g == gen->m_SPIR || g == gen->m_ACCO)
        return SetupMoveAllCardsFromTableausToDeck(speed);
    if (g == gen->m_TRPE) return SetupMoveAllCardsFromWasteToDeck(speed * 4);
    return SetupMoveAllCardsFromFoundationsToDeck(speed);
}
