// Anim: the moves between piles. Each checks its pile numbers against the
// live table, sets up one animation in slot 0 and gives its cards their
// pickup and drop sounds; the rules step names its continuation afterwards.
#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"

namespace {
const char kKeep = -1;  // each card keeps its own face
}

// Every move here returns through this, so sounds are set only on an animation that was really set
// up. The 0 picks the sounds of an ordinary move, where the deal passes 1.
char Anim::Done(char ok)
{
    if (ok) SetAnimationSounds(0);
    return ok;
}

// One card at a time, from the source's top down, each onto the next free slot.
char Anim::MoveOneByOne(int n, CardGroup* from, CardGroup* to, char face, float speed)
{
    // The second argument is the group size: 1 here, n in MoveAtOnce. That is the only difference
    // between the two helpers.
    return Done(cards->AnimMoveCardsFromGroupToGroup(n, 1, 0, from, to, face, speed, nullptr, nullptr, 0));
}

// The top n cards as one group that keeps its order.
char Anim::MoveAtOnce(int n, CardGroup* from, CardGroup* to, char face, float speed)
{
    return Done(cards->AnimMoveCardsFromGroupToGroup(n, n, 0, from, to, face, speed, nullptr, nullptr, 0));
}

// The bottom card's face stands for the whole deck, so cards sent back match those already there.
// The test is on the array and not on the count, so an empty deck answers with what its first slot
// holds; without an array the answer is 0, face down.
char Anim::DeckFace()
{
    GenPile* deck = &table->deck;
    return deck->cards ? (char)deck->cards[0].face_up : 0;
}

// Returns from the member that uses it, and the function name expands there too, so the error
// names that member. Put the range tests first in the condition: && stops at the first failure,
// which keeps a bad pile number from being used as an index by the count test. An else written
// after the macro would bind to its hidden if.
#define ANIM_CHECK(cond) \
    if (!(cond)) return ParameterError(__PRETTY_FUNCTION__)

char Anim::SetupMoveNCardsFromTableauToTableau(int n, int a, int b, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(a, v.num_tableaus) && InRange(b, v.num_tableaus) && n <= table->tableaus[a].num_cards);
    // Moved as one group because a run must keep its order: with cards 9, 8, 7 from the bottom up,
    // the 9 still lies below the 7 after landing.
    return MoveAtOnce(n, &table->tableaus[a], &table->tableaus[b], 1, speed);
}

char Anim::SetupMoveNCardsFromFanToFan(int n, int a, int b, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(a, v.num_fans) && InRange(b, v.num_fans) && n <= table->fans[a].num_cards);
    // Going one by one reverses the cards: a fan ending in A, B, C with C on top lands C first,
    // then B, then A.
    return MoveOneByOne(n, &table->fans[a], &table->fans[b], 1, speed);
}

char Anim::SetupMoveNCardsFromTableauToFoundation(int n, int t, int f, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(t, v.num_tableaus) && InRange(f, v.num_foundations) && n <= table->tableaus[t].num_cards);
    GenPile* from = &table->tableaus[t];
    // Any request for exactly 13 cards takes this path; the suits are not looked at. It uses a
    // fixed 0.2, so neither speed nor speed_factor has an effect. The run starts at num_cards -
    // 13, index 2 in a pile of 15, and the check above has made sure that this is not below 0.
    if (n == 13)  // a whole suit run: timed, lowest card of the run landing first
        return Done(cards->AnimMoveCardsFromGroupToGroup(13, 1, 1, 1, from, &table->foundations[f],
                                                         from->num_cards - 13, 1, 0.2f, nullptr, nullptr, 0));
    // Moves that bring cards to a foundation from another kind of pile scale the caller's speed by
    // speed_factor; the other moves pass it on as given.
    return MoveOneByOne(n, from, &table->foundations[f], 1, speed * speed_factor);
}

char Anim::SetupMoveNCardsFromFanToFoundation(int n, int fan, int f, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(fan, v.num_fans) && InRange(f, v.num_foundations) && n <= table->fans[fan].num_cards);
    // Fan, cell and waste cards go to the foundation with the face they have, while those from
    // tableaus, reserves and the deck are made to land face up.
    return MoveOneByOne(n, &table->fans[fan], &table->foundations[f], kKeep, speed * speed_factor);
}

char Anim::SetupMoveNCardsFromCellToFoundation(int n, int c, int f, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(c, v.num_cells) && InRange(f, v.num_foundations) && n <= table->cells[c].num_cards);
    return MoveOneByOne(n, &table->cells[c], &table->foundations[f], kKeep, speed * speed_factor);
}

char Anim::SetupMoveNCardsFromReserveToFoundation(int n, int r, int f, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(r, v.num_reserves) && InRange(f, v.num_foundations) && n <= table->reserves[r].num_cards);
    return MoveOneByOne(n, &table->reserves[r], &table->foundations[f], 1, speed * speed_factor);
}

char Anim::SetupMoveNCardsFromWasteToFoundation(int n, int f, float speed)
{
    ANIM_CHECK(InRange(f, table->vars.num_foundations) && n <= table->waste.num_cards);
    return MoveOneByOne(n, &table->waste, &table->foundations[f], kKeep, speed * speed_factor);
}

char Anim::SetupMoveNCardsFromDeckToFoundation(int n, int f, float speed)
{
    ANIM_CHECK(InRange(f, table->vars.num_foundations) && n <= table->deck.num_cards);
    // The forced face matters here: a card lying face down in the deck is face up once it reaches
    // the foundation.
    return MoveOneByOne(n, &table->deck, &table->foundations[f], 1, speed * speed_factor);
}

char Anim::SetupMoveNCardsFromFoundationToFoundation(int n, int a, int b, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(a, v.num_foundations) && InRange(b, v.num_foundations) && n <= table->foundations[a].num_cards);
    // Unlike the moves above, this one leaves speed unscaled, although its target is a foundation.
    return MoveOneByOne(n, &table->foundations[a], &table->foundations[b], kKeep, speed);
}

char Anim::SetupMoveNCardsFromFoundationToFan(int n, int f, int fan, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(f, v.num_foundations) && InRange(fan, v.num_fans) && n <= table->foundations[f].num_cards);
    return MoveOneByOne(n, &table->foundations[f], &table->fans[fan], kKeep, speed);
}

char Anim::SetupMoveNCardsFromFoundationToTableau(int n, int f, int t, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(f, v.num_foundations) && InRange(t, v.num_tableaus) && n <= table->foundations[f].num_cards);
    return MoveOneByOne(n, &table->foundations[f], &table->tableaus[t], kKeep, speed);
}

char Anim::SetupMoveNCardsFromCellToTableau(int n, int c, int t, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(c, v.num_cells) && InRange(t, v.num_tableaus) && n <= table->cells[c].num_cards);
    return MoveOneByOne(n, &table->cells[c], &table->tableaus[t], kKeep, speed);
}

char Anim::SetupMoveNCardsFromCellToReserve(int n, int c, int r, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(c, v.num_cells) && InRange(r, v.num_reserves) && n <= table->cells[c].num_cards);
    return MoveOneByOne(n, &table->cells[c], &table->reserves[r], kKeep, speed);
}

char Anim::SetupMoveNCardsFromReserveToTableau(int n, int r, int t, float speed, char group)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(r, v.num_reserves) && InRange(t, v.num_tableaus) && n <= table->reserves[r].num_cards);
    // group decides the final order: set, the n cards arrive as they lay; clear, they arrive one
    // by one from the top and end up reversed. The cards keep their faces either way.
    if (group) return MoveAtOnce(n, &table->reserves[r], &table->tableaus[t], kKeep, speed);
    return MoveOneByOne(n, &table->reserves[r], &table->tableaus[t], kKeep, speed);
}

char Anim::SetupMoveNCardsFromReserveToWaste(int n, int r, float speed)
{
    ANIM_CHECK(InRange(r, table->vars.num_reserves) && n <= table->reserves[r].num_cards);
    return MoveOneByOne(n, &table->reserves[r], &table->waste, 1, speed);
}

char Anim::SetupMoveNCardsFromReserveToCell(int n, int r, int c, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(r, v.num_reserves) && InRange(c, v.num_cells) && n <= table->reserves[r].num_cards);
    return MoveOneByOne(n, &table->reserves[r], &table->cells[c], 1, speed);
}

char Anim::SetupMoveNCardsFromReserveToFan(int n, int r, int fan, float speed)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(r, v.num_reserves) && InRange(fan, v.num_fans) && n <= table->reserves[r].num_cards);
    return MoveOneByOne(n, &table->reserves[r], &table->fans[fan], 1, speed);
}

char Anim::SetupMoveNCardsFromTableauToReserve(int n, int t, int r, float speed, char group)
{
    const GenVars& v = table->vars;
    ANIM_CHECK(InRange(t, v.num_tableaus) && InRange(r, v.num_reserves) && n <= table->tableaus[t].num_cards);
    // The same choice as in the move from reserve to tableau, but here the cards always land face
    // up.
    if (group) return MoveAtOnce(n, &table->tableaus[t], &table->reserves[r], 1, speed);
    return MoveOneByOne(n, &table->tableaus[t], &table->reserves[r], 1, speed);
}

char Anim::SetupMoveNCardsFromWasteToTableau(int n, int t, float speed)
{
    ANIM_CHECK(InRange(t, table->vars.num_tableaus) && n <= table->waste.num_cards);
    return MoveOneByOne(n, &table->waste, &table->tableaus[t], 1, speed);
}

char Anim::SetupMoveNCardsFromWasteToFan(int n, int fan, float speed)
{
    ANIM_CHECK(InRange(fan, table->vars.num_fans) && n <= table->waste.num_cards);
    return MoveOneByOne(n, &table->waste, &table->fans[fan], 1, speed);
}

char Anim::SetupMoveNCardsFromWasteToReserve(int n, int r, float speed)
{
    ANIM_CHECK(InRange(r, table->vars.num_reserves) && n <= table->waste.num_cards);
    return MoveOneByOne(n, &table->waste, &table->reserves[r], kKeep, speed);
}

char Anim::SetupMoveNCardsFromWasteToDeck(int n, char group, float speed)
{
    ANIM_CHECK(n <= table->waste.num_cards);
    char face = DeckFace();
    // The waste's bottom card speaks for the whole pile. An empty waste borrows the deck's face,
    // so that the comparison below finds no difference.
    char bottom_face = table->waste.num_cards > 0 ? (char)table->waste.cards[0].face_up : face;
    // order is 1 only when the cards must turn over on the way. A face-up waste going to a
    // face-down deck compares 1 with 0 and gives 1; two piles with the same face give 0.
    char order = bottom_face != face ? 1 : 0;
    GenPile* waste = &table->waste;
    return Done(cards->AnimMoveCardsFromGroupToGroup(n, group ? n : 1, order, waste, &table->deck, face, speed,
                                                     nullptr, nullptr, 0));
}

char Anim::SetupMoveNCardsFromDeckToWaste(int n, float speed)
{
    // Too large an n is refused outright with a message of its own, whereas the timed deals from
    // the deck cut n down to what is left. A rules step that turns up several cards must therefore
    // limit n itself.
    if (n > table->deck.num_cards) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not enough cards in deck");
        return 0;
    }
    // New cards follow the face of the waste's bottom card, so the pile stays uniform; the first
    // card onto an empty waste lands face up.
    char face = table->waste.num_cards > 0 ? (char)table->waste.cards[0].face_up : 1;
    return MoveOneByOne(n, &table->deck, &table->waste, face, speed);
}

char Anim::SetupMoveACardFromFanToWaste(int fan, float speed)
{
    // The single-card moves have no n to compare, so they ask for at least one card in the source
    // instead.
    ANIM_CHECK(InRange(fan, table->vars.num_fans) && table->fans[fan].num_cards > 0);
    return MoveOneByOne(1, &table->fans[fan], &table->waste, kKeep, speed);
}

char Anim::SetupMoveACardFromFanToCell(int fan, int c, float speed)
{
    ANIM_CHECK(InRange(fan, table->vars.num_fans) && InRange(c, table->vars.num_cells) &&
               table->fans[fan].num_cards > 0);
    return MoveOneByOne(1, &table->fans[fan], &table->cells[c], kKeep, speed);
}

char Anim::SetupMoveCardFromTableauToWaste(int t, float speed)
{
    ANIM_CHECK(InRange(t, table->vars.num_tableaus) && table->tableaus[t].num_cards > 0);
    return MoveOneByOne(1, &table->tableaus[t], &table->waste, 1, speed);
}

char Anim::SetupMoveCardFromTableauToCell(int t, int c, float speed)
{
    ANIM_CHECK(InRange(t, table->vars.num_tableaus) && InRange(c, table->vars.num_cells) &&
               table->tableaus[t].num_cards > 0);
    return MoveOneByOne(1, &table->tableaus[t], &table->cells[c], 1, speed);
}

namespace {

// Source and target are the same pile, so the card stays where it belongs and only its face
// changes. The flag is inverted on the way: face_down set passes 0 as the face, clear passes 1.
// The callers check that the pile has a card and add the sounds through Done.
char TurnOver(Cards* cards, CardGroup* pile, float speed, char face_down)
{
    return cards->AnimMoveSingleCardFromGroupToGroup(pile, pile, face_down ? 0 : 1, speed, nullptr, nullptr, 0);
}

}  // namespace

char Anim::SetupTurnOverCardInReserve(int r, float speed, char face_down)
{
    ANIM_CHECK(InRange(r, table->vars.num_reserves) && table->reserves[r].num_cards > 0);
    return Done(TurnOver(cards, &table->reserves[r], speed, face_down));
}

char Anim::SetupTurnOverCardInFan(int fan, float speed, char face_down)
{
    ANIM_CHECK(InRange(fan, table->vars.num_fans) && table->fans[fan].num_cards > 0);
    return Done(TurnOver(cards, &table->fans[fan], speed, face_down));
}

char Anim::SetupTurnOverCardInTableau(int t, float speed, char face_down)
{
    ANIM_CHECK(InRange(t, table->vars.num_tableaus) && table->tableaus[t].num_cards > 0);
    return Done(TurnOver(cards, &table->tableaus[t], speed, face_down));
}

// The speed argument is unnamed because it is ignored: a swap is always set up with 1.0. The group
// and both indices go on as given, so the caller must pass positions that exist in g.
char Anim::SetupSwapCardsInAGroup(CardGroup* g, int i, int j, float)
{
    return Done(cards->AnimSwapTwoCardsInAGroup(g, i, j, 1.0f, nullptr, nullptr, 0));
}

char Anim::SetupMoveAllCardsFromWasteToDeck(float speed)
{
    // The count comes from the pile itself, so there is nothing to check; an empty waste asks for
    // a move of 0 cards.
    return MoveOneByOne(table->waste.num_cards, &table->waste, &table->deck, DeckFace(), speed);
}

char Anim::SetupMoveAllCardsFromReserveToDeck(int r, float speed)
{
    // Only the reserve number can be wrong here, and it must be tested before the pile's count is
    // read in the next statement.
    ANIM_CHECK(InRange(r, table->vars.num_reserves));
    return MoveOneByOne(table->reserves[r].num_cards, &table->reserves[r], &table->deck, DeckFace(), speed);
}
