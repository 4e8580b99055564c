// Autoplay after every finished move: face-down tops are turned up, a full
// set of foundations ends the game, and otherwise at most one card goes up to
// a foundation, as far as the player's level allows. Each card played is an
// animation whose end runs autoplay again.
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

// Runs one step of autoplay and then returns. StdAutoplay turns up a covered tableau top, else
// checks for a finished game, else offers pile tops to StdAutoplayCheckMove until one is taken.
// That method finds a foundation for the card, starts the move and hangs the callback on the
// animation, so the next step begins when the card lands. The limit from StdGetFoundationMinLevel
// holds back cards too far ahead of the lowest foundation. A return of 1 from a check means the
// scan must stop, not necessarily that a card moved.
char GenClass::StdAutoplay(int, int, char)
{
    int level = GetPlayHost()->UserAutoplayLevel();
    GenCallback cb = autoplay_func ? autoplay_func : &GenClass::StdAutoplay;
    if (gen_current.game_over) return 0;
    // Turning cards and ending the game come before the level test, so both still happen for a
    // player whose level is 0.
    if (!StdEnsureLastCardInTableTurnedUp(cb)) return 0;
    if (CheckGameOver()) {
        GameOver();
        return 0;
    }
    if (level == 0) return 0;
    // A negative limit switches off the rank test in StdAutoplayCheckMove, so at level 3 any card
    // that fits may go up.
    int min_level = level == 3 ? -2 : StdGetFoundationMinLevel();
    Gen* g = &gen_current;
    const GenVars& v = g->vars;
    auto top = [&](GenPile* p, int set, int n) {
        Card* c = p->GetTopCard();
        return c && StdAutoplayCheckMove(set, c->suit, c->rank, min_level, n, 0, cb);
    };
    if (level >= 2)
        for (int i = 0; i < v.num_cells; i++)
            if (g->cells[i].num_cards > 0 && top(&g->cells[i], GEN_PLACE_CELL, i)) return 0;
    if (StdCheckAutoplayFromTableaus(min_level, 0, cb)) return 0;
    for (int i = 0; i < v.num_fans; i++)
        if (g->fans[i].num_cards > 0 && top(&g->fans[i], GEN_PLACE_FAN, i)) return 0;
    // Level 1 plays from tableaus and fans only; cells need level 2, and so do the waste, deck and
    // reserves below.
    if (level == 1) return 0;
    if (v.waste_in_use && StdCheckAutoplayFromWaste(min_level, 0, cb)) return 0;
    if (v.deck_in_use && g->deck.num_cards > 0 && g->deck.GetTopCard()->face_up &&
        top(&g->deck, GEN_PLACE_DECK, 0))
        return 0;
    if (v.reserves_in_use) StdCheckAutoplayFromReserve(min_level, 0, cb);
    return 0;
}

// The rank one or two above the minimum level, wrapped past the king.
namespace {

// With aces low, level 13 gives 14 and 15, which become 1 and 2. With aces high the top is 14, so
// 15 becomes 2.
int WrapRank(int r, char aces_high)
{
    int top = aces_high ? 14 : 13;
    return r > top ? r - 13 : r;
}

}  // namespace

char GenClass::StdAutoplayCheckMove(int set, int suit, int rank, int min_level, int pile_num, char test,
                                    GenCallback cb)
{
    // Only one animation runs at a time, so autoplay is queued behind the current one, in the
    // finish slot or else the post-finish slot. Returning 1 makes the callers stop scanning.
    if (AnimIsOn()) {
        if (!play_anim->IsFinishCBSetup())
            play_anim->SetFinishCB(cb);
        else if (!play_anim->IsPostFinishCBSetup())
            play_anim->SetPostFinishCB(cb);
        else {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set autoplay callback");
            return 0;
        }
        return 1;
    }
    if (set <= 0 || suit < 0 || rank < 0) return 0;
    const GenVars& v = gen_current.vars;
    char aces_high = static_cast<char>(v.aces_high);
    // From here on an ace counts as 14 in aces-high games, to match what GetCardRank gives for the
    // foundation tops.
    if (aces_high && rank == CARDS_RANK_ACE) rank = CARDS_RANK_ACE_HIGH;
    // Only the next two ranks above the lowest foundation may go up: with a minimum level of 4, a
    // 5 or a 6 passes and a 7 stays on the table.
    if (min_level >= 0 && GetPlayHost()->UserAutoplayLevel() < 3 &&
        rank != WrapRank(min_level + 1, aces_high) && rank != WrapRank(min_level + 2, aces_high))
        return 0;

    int rule = v.drop_rule[GEN_KIND_FOUNDATION];
    int target = -1;
    // The first foundation that accepts the card wins, so the lowest index is preferred.
    for (int f = 0; f < v.num_foundations && target < 0; f++) {
        GenPile* p = &gen_current.foundations[f];
        int c = p->num_cards;
        char ok = 0;
        if (c == 0) {
            // Under rule 13 the first four foundations build up from the ace and the others build
            // down from the king. Other rules start every foundation with foundation_rank.
            if (rule == 13) {
                int wanted = f < 4 ? (aces_high ? CARDS_RANK_ACE_HIGH : CARDS_RANK_ACE) : CARDS_RANK_KING;
                ok = rank == wanted && !PlayFoundationHalfHasSuit(f, suit);
            } else {
                ok = rank == v.foundation_rank;
            }
        } else if (c <= 12) {
            Card* t = p->GetTopCard();
            int tr = GetCardRank(t, aces_high), ts = t->suit;
            // The neighbours wrap so that a foundation begun in mid-suit can pass the king: with
            // aces low, an ace has below 0, which becomes 13 and fits on a king.
            int below = rank - 1, above = rank + 1;
            if (aces_high ? below < 2 : below < 1) below = aces_high ? 14 : 13;
            if (aces_high && above > 14) above = 2;
            switch (rule) {
            case 11: ok = below == tr; break;
            case 10: ok = below == tr && ts == suit; break;
            case 12: ok = below == tr && !AreSuitsSameColour(ts, suit); break;
            case 13: ok = (f < 4 ? below == tr : above == tr) && ts == suit; break;
            case 14:
                // The custom rule sees piles as place codes: the source is its base code plus the
                // pile index. It is asked only about foundations that already hold a card.
                ok = foundation_custom_rule_func &&
                     (this->*foundation_custom_rule_func)(10 + f, set + pile_num, 1, suit, rank, test);
                break;
            default: ok = 0;
            }
        }
        if (ok) target = f;
    }
    if (target < 0) return 0;
    // A test call reports that a move exists without starting it.
    if (test) return 1;
    if (!PlayStartFoundationMove(set, pile_num, target, 0.3f)) return 0;
    // The callback goes on after the move is set up, and it is what carries autoplay on to the
    // next card.
    play_anim->SetFinishCB(cb);
    return 1;
}

// One card from the top of a pile to foundation f.
char GenClass::PlayStartFoundationMove(int set, int n, int f, float speed)
{
    if (!play_anim) return 0;
    // Waste and deck are single piles, so their moves take no pile index. An unknown place gives 0
    // and nothing starts.
    switch (set) {
    case GEN_PLACE_CELL: return play_anim->SetupMoveNCardsFromCellToFoundation(1, n, f, speed);
    case GEN_PLACE_TABLEAU: return play_anim->SetupMoveNCardsFromTableauToFoundation(1, n, f, speed);
    case GEN_PLACE_FAN: return play_anim->SetupMoveNCardsFromFanToFoundation(1, n, f, speed);
    case GEN_PLACE_WASTE: return play_anim->SetupMoveNCardsFromWasteToFoundation(1, f, speed);
    case GEN_PLACE_DECK: return play_anim->SetupMoveNCardsFromDeckToFoundation(1, f, speed);
    case GEN_PLACE_RESERVE: return play_anim->SetupMoveNCardsFromReserveToFoundation(1, n, f, speed);
    default: return 0;
    }
}

// Face-up is not tested here; StdAutoplay has already made sure that the tableau tops are turned
// up.
char GenClass::StdCheckAutoplayFromTableaus(int min_level, char test, GenCallback cb)
{
    for (int i = 0; i < gen_current.vars.num_tableaus; i++) {
        Card* c = gen_current.tableaus[i].GetTopCard();
        if (c && gen_current.tableaus[i].num_cards > 0 &&
            StdAutoplayCheckMove(GEN_PLACE_TABLEAU, c->suit, c->rank, min_level, i, test, cb))
            return 1;
    }
    return 0;
}

// StdAutoplay does not turn reserve tops, so a face-down one is passed over here.
char GenClass::StdCheckAutoplayFromReserve(int min_level, char test, GenCallback cb)
{
    for (int i = 0; i < gen_current.vars.num_reserves; i++) {
        GenPile* p = &gen_current.reserves[i];
        Card* c = p->num_cards > 0 ? p->GetTopCard() : nullptr;
        if (c && c->face_up && StdAutoplayCheckMove(GEN_PLACE_RESERVE, c->suit, c->rank, min_level, i, test, cb))
            return 1;
    }
    return 0;
}

char GenClass::StdCheckAutoplayFromWaste(int min_level, char test, GenCallback cb)
{
    GenPile* w = &gen_current.waste;
    if (!gen_current.vars.waste_in_use || w->num_cards < 1) return 0;
    Card* c = w->GetTopCard();
    if (!c || !c->face_up) return 0;
    return StdAutoplayCheckMove(GEN_PLACE_WASTE, c->suit, c->rank, min_level, 0, test, cb);
}

// Gives the rank of the least advanced foundation. An empty one counts as one below the base: base
// 5 gives 4, while base 1 with aces low wraps to 13, which lets aces and twos go up.
int GenClass::StdGetFoundationMinLevel()
{
    const GenVars& v = gen_current.vars;
    char aces_high = static_cast<char>(v.aces_high);
    int low = aces_high ? 2 : 1, high = aces_high ? 14 : 13;
    int base = v.foundation_rank;
    int empty_level = base - 1 < low ? high : base - 1;
    if (v.num_foundations < 1) return base + 12;
    int smallest = 1000;
    for (int f = 0; f < v.num_foundations; f++) {
        GenPile* p = &gen_current.foundations[f];
        if (p->num_cards < 1) return empty_level;
        int r = GetCardRank(p->GetTopCard(), aces_high);
        // Ranks below the base come after the wrap and must compare as higher: with base 5, a top
        // card of 2 counts as 15, ahead of a king at 13.
        if (r < base) r += 13;
        if (r < smallest) smallest = r;
    }
    return smallest;
}

namespace {

// Handles at most one face-down top per call. The 0 tells the caller to wait, and the callback set
// by turn leads to the next call.
template <typename Turn>
char EnsureTopsFaceUp(GenPile* piles, int n, Turn turn)
{
    for (int i = 0; i < n; i++) {
        Card* c = piles[i].num_cards > 0 ? piles[i].GetTopCard() : nullptr;
        if (c && !c->face_up) {
            turn(i);
            return 0;
        }
    }
    return 1;
}

}  // namespace

char GenClass::StdEnsureLastCardInTableTurnedUp(GenCallback cb)
{
    return EnsureTopsFaceUp(gen_current.tableaus, gen_current.vars.num_tableaus, [&](int i) {
        if (play_anim && play_anim->SetupTurnOverCardInTableau(i, 0.5f, 0)) play_anim->SetFinishCB(cb);
    });
}

char GenClass::StdEnsureLastCardInReservesTurnedUp(GenCallback cb)
{
    return EnsureTopsFaceUp(gen_current.reserves, gen_current.vars.num_reserves, [&](int i) {
        if (play_anim && play_anim->SetupTurnOverCardInReserve(i, 0.5f, 0)) play_anim->SetFinishCB(cb);
    });
}

char GenClass::CheckGameOver()
{
    for (int f = 0; f < gen_current.vars.num_foundations; f++) {
        GenPile* p = &gen_current.foundations[f];
        // A foundation without its own limit is full at 13 cards.
        int capacity = p->max_cards > 0 ? p->max_cards : 13;
        if (p->num_cards < capacity) return 0;
    }
    return 1;
}

// Unlike CheckGameOver, this compares the sum of all foundation cards with the game's total, so it
// doesn't matter how they are spread. Its signature lets it serve as a callback.
char GenClass::StdGameOverCheck(int, int, char)
{
    int on = 0;
    for (int f = 0; f < gen_current.vars.num_foundations; f++) on += gen_current.foundations[f].num_cards;
    if (on < gen_current.vars.total_cards) return 0;
    GameOver();
    return 1;
}
