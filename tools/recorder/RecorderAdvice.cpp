// Games played by assisted play's advice, and Clock's forced play.
#include <set>
#include <string>

#include "Game/TutPlay.h"
#include "tools/recorder/RecorderPlans.h"

namespace recorder {

namespace {

// A move between tableaus that neither turns a card up nor empties a pile.
bool Shifts(const TutPlayArrow& a) {
    if (a.from_kind != GEN_PLACE_TABLEAU || a.to_kind != GEN_PLACE_TABLEAU) return false;
    if (a.from_card_index == 0) return a.to_card == nullptr;
    return a.from_pile->cards[a.from_card_index - 1].face_up != 0;
}

}  // namespace

bool PlayByAdvice(Table* t, int max_moves) {
    TutPlay advice(t->Gen());
    advice.Setup();
    advice.KeepAllMoves(1);
    std::multiset<std::string> seen;
    for (int n = 0; n < max_moves && !t->Won(); n++) {
        // A position met three times means the advice goes round in circles.
        const std::string key = t->Key();
        if (seen.count(key) >= 2) return false;
        seen.insert(key);
        advice.CalcAvailMoves();
        // The best scored move that gains something; moves that only shift
        // cards between piles are left out, and the deck is turned when
        // nothing else is left.
        Move m{GEN_PLACE_DECK, -1, GEN_PLACE_DECK};
        float best = 0;
        for (int i = 0; i < advice.GetNumArrows(); i++) {
            const TutPlayArrow& a = advice.GetArrow(i);
            if (a.weight <= best || (a.from_card && Shifts(a))) continue;
            const int to = a.to_kind + a.to_pile_index;
            m = a.from_card ? Move{a.from_kind + a.from_pile_index, a.from_card_index, to} : Move{to, -1, to};
            best = a.weight;
        }
        if (!t->Play(m)) return false;
    }
    return t->Won();
}

// The face-up top card of a fan goes to the fan of its rank.
bool PlayClock(Table* t) {
    GenClass* gen = t->Gen();
    for (int n = 0; n < 60 && !t->Won(); n++) {
        int from = -1;
        int target = -1;
        // The one face-up top card away from its own hour.
        for (int i = 0; i < gen->num_pickupable && from < 0; i++) {
            const GenCardRef& r = gen->pickupable[i];
            if (r.group_set != GEN_PLACE_FAN || r.empty_space || !r.card->face_up) continue;
            const int rank = gen->GetCardRank(r.card, 0);
            target = rank == 1 ? 0 : rank - 1;
            if (target != r.pile_num) from = i;
        }
        if (from < 0) return false;
        const GenCardRef& r = gen->pickupable[from];
        if (!t->Play(Move{GEN_PLACE_FAN + r.pile_num, r.card_index, GEN_PLACE_FAN + target})) return false;
    }
    return t->Won();
}

}  // namespace recorder
