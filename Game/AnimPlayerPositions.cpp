// Recorded pointer positions and the piles they name.
#include "Game/AnimPlayerPositions.h"

#include <cmath>
#include <cstdlib>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClass.h"

namespace {

// Converts between table points and stored positions relative to a card, where one code byte names
// both the kind of pile and its number. TraverseGroups walks the piles in a fixed order, Encode
// measures a point against the card corners met on that walk and keeps the nearest, and Resolve
// goes the other way through PileFromCode. Both directions get their origin from Corner, so an
// offset measured by one is applied from the same place by the other. A code is a base plus the
// pile's number, so tableau 3 is 60 + 3 = 63.
enum {
    CODE_DECK = 1,
    CODE_WASTE = 2,
    CODE_FOUNDATION = 10,
    CODE_CELL = 40,
    CODE_TABLEAU = 60,
    CODE_FAN = 150,
    CODE_OLD_RESERVE = 200,
    CODE_RESERVE = 220,
};

struct PileKind {
    int base;
    int GenVars::*count;
};

// The order in which piles are stepped through, after the deck and waste.
const PileKind kAnimPlayerPositionsKinds[] = {
    {CODE_CELL, &GenVars::num_cells},       {CODE_FOUNDATION, &GenVars::num_foundations},
    {CODE_FAN, &GenVars::num_fans},         {CODE_TABLEAU, &GenVars::num_tableaus},
    {CODE_RESERVE, &GenVars::num_reserves},
};

// Does no range check on n; the callers here first hold it below CountOf.
CardGroup* PileOfKind(Gen* g, int base, int n) {
    switch (base) {
    case CODE_CELL: return &g->cells[n];
    case CODE_FOUNDATION: return &g->foundations[n];
    case CODE_FAN: return &g->fans[n];
    case CODE_TABLEAU: return &g->tableaus[n];
    case CODE_RESERVE: return &g->reserves[n];
    default: return nullptr;
    }
}

int Limit(int base) {
    switch (base) {
    case CODE_CELL: return GEN_MAX_CELLS;
    case CODE_FOUNDATION: return GEN_MAX_FOUNDATIONS;
    case CODE_FAN: return GEN_MAX_FANS;
    case CODE_TABLEAU: return GEN_MAX_TABLEAUS;
    default: return GEN_MAX_RESERVES;
    }
}

// The count of a kind as the table has it, within the table's arrays.
int CountOf(Gen* g, const PileKind& k) {
    // The member pointer lets one function read whichever count the kind names. The result is
    // clamped because it later bounds an array index.
    int n = g->vars.*k.count;
    if (k.base == CODE_RESERVE && !g->vars.reserves_in_use) n = 0;
    return n < 0 ? 0 : n > Limit(k.base) ? Limit(k.base) : n;
}

}  // namespace

// Keeps nothing between calls: the place in the walk is worked out afresh from the caller's three
// variables, which must therefore be passed back unchanged.
char AnimPlayerPositions::TraverseGroups(CardGroup** pile, int* base_code, int* index) {
    Gen* g = &gen->gen_current;
    // The position after the given pile: a small state kept in the outputs.
    int step = 0, next_index = 0;
    if (*pile) {
        if (*base_code == CODE_DECK) step = 1;
        else if (*base_code == CODE_WASTE) step = 2;
        else {
            for (int k = 0; k < 5; k++)
                if (kAnimPlayerPositionsKinds[k].base == *base_code) step = 2 + k;
            next_index = *index + 1;
        }
    }
    if (step == 0) {
        step = 1;
        // A deck without a card array is passed over, but one that has the array and holds no
        // cards is still returned.
        if (g->vars.deck_in_use && g->deck.cards) {
            *pile = &g->deck, *base_code = CODE_DECK, *index = 0;
            return 1;
        }
    }
    if (step == 1) {
        step = 2;
        next_index = 0;
        if (g->vars.waste_in_use && g->waste.cards) {
            *pile = &g->waste, *base_code = CODE_WASTE, *index = 0;
            return 1;
        }
    }
    // next_index applies only to the kind being continued and drops to 0 for the next one. With
    // four cells, cell 3 gives next_index 4, which fails 4 < 4, so the walk moves on to foundation
    // 0.
    for (int k = step - 2; k < 5; k++, next_index = 0) {
        if (next_index < CountOf(g, kAnimPlayerPositionsKinds[k])) {
            *pile = PileOfKind(g, kAnimPlayerPositionsKinds[k].base, next_index);
            *base_code = kAnimPlayerPositionsKinds[k].base;
            *index = next_index;
            return 1;
        }
    }
    *pile = nullptr;
    return 0;
}

CardGroup* AnimPlayerPositions::PileFromCode(int code, const char* game_code) {
    Gen* g = &gen->gen_current;
    if (code == CODE_DECK) return &g->deck;
    if (code == CODE_WASTE) return &g->waste;
    // Checked against the array size and not the current count, so a reserve the game does not use
    // still yields its pile. Resolve turns it down if it has no card array.
    if (code >= CODE_RESERVE && code < CODE_RESERVE + GEN_MAX_RESERVES) return &g->reserves[code - CODE_RESERVE];
    if (code >= CODE_OLD_RESERVE && code < CODE_RESERVE) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "Got old reserve value: %d  (%s)", code, game_code ? game_code : "");
        return &g->reserves[code - CODE_OLD_RESERVE];
    }
    // Each kind's codes run up to the next kind's base.
    static const int kEnds[] = {CODE_TABLEAU, CODE_CELL, CODE_OLD_RESERVE, CODE_FAN};
    // Covers the first four kinds, as reserves were handled above; kEnds must stay in the order of
    // the kinds table. Code 63 is past the cells' end of 60 and the foundations' end of 40, and is
    // below the fans' base, so it becomes tableau 3 if the table has at least four.
    for (int k = 0; k < 4; k++) {
        const int n = code - kAnimPlayerPositionsKinds[k].base;
        if (n >= 0 && code < kEnds[k] && n < CountOf(g, kAnimPlayerPositionsKinds[k])) return PileOfKind(g, kAnimPlayerPositionsKinds[k].base, n);
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown group type %d", code);
    return nullptr;
}

void AnimPlayerPositions::Corner(CardGroup* pile, int index, float* x, float* y) {
    Cards* cards = gen->GetCards();
    const float hw = cards ? cards->half_w : 0.0f, hh = cards ? cards->half_h : 0.0f;
    float px = pile->pos.x, py = pile->pos.y;
    // Card positions are relative to their pile. An index outside the pile, such as -1, leaves the
    // pile's own position.
    if (index >= 0 && index < pile->num_cards) {
        px += pile->cards[index].pos.x;
        py += pile->cards[index].pos.y;
    }
    *x = px - hw;
    *y = py + hh;
}

char AnimPlayerPositions::Resolve(const AnimPlayerMousePos& pos, char move, long event, long num_events,
                                  const char* game_code, float* x, float* y) {
    CardGroup* pile = PileFromCode(pos.code, game_code);
    if (!pile || !pile->cards) return 0;
    const int index = pos.index, count = pile->num_cards;
    // 255 is valid only while the pile is empty; once cards lie there the position no longer
    // resolves. With 5 cards, index 4 passes and 5 fails.
    const char ok = index == 255 ? count == 0 : index < count;
    if (!ok) {
        // The percentage counts the current event as done: event 49 of 200 gives (4900 + 100) /
        // 200 = 25.
        if (!move)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid group card (%d, %d, %ld, %d%%)", index, count, event,
                          num_events > 0 ? (int)((100 * event + 100) / num_events) : 0);
        return 0;
    }
    Cards* cards = gen->GetCards();
    float cx, cy;
    // The offsets added to this corner are thousandths of the present card size, so a dx of 500 is
    // half a card's width however large the cards are drawn.
    Corner(pile, index == 255 ? -1 : index, &cx, &cy);
    *x = cx + pos.dx * (cards ? cards->card_w : 0.0f) / 1000.0f;
    *y = cy + pos.dy * (cards ? cards->card_h : 0.0f) / 1000.0f;
    return 1;
}

char AnimPlayerPositions::Encode(float x, float y, AnimPlayerMousePos* out) {
    *out = AnimPlayerMousePos{0, 0, 0, 0};
    Cards* cards = gen->GetCards();
    // The offsets are divided by the card size further down, so a size of zero cannot be encoded.
    if (!cards || cards->card_w <= 0 || cards->card_h <= 0) return 0;
    CardGroup* pile = nullptr;
    int base = 0, index = 0;
    char found = 0;
    float best = 0, best_dx = 0, best_dy = 0;
    while (TraverseGroups(&pile, &base, &index)) {
        const int n = pile->num_cards;
        // An empty pile gets a single pass with i at -1, which makes its bare place a candidate
        // too.
        for (int i = (n > 0 ? 0 : -1); i < (n > 0 ? n : 0); i++) {
            float cx, cy;
            Corner(pile, i, &cx, &cy);
            const float dx = x - cx, dy = y - cy, d = dx * dx + dy * dy;
            // Squared distances are enough for comparing. On a tie the earlier card in the walk
            // stays, since only a strictly smaller distance replaces it.
            if (found && !(d < best)) continue;
            found = 1;
            best = d, best_dx = dx, best_dy = dy;
            out->code = (EngUInt8)(base + index);
            out->index = (EngUInt8)(i < 0 ? 255 : i);
        }
    }
    if (!found) return 0;
    const long dx = lround(best_dx * 1000.0f / cards->card_w), dy = lround(best_dy * 1000.0f / cards->card_h);
    const long cdx = dx < -32767 ? -32767 : dx > 32767 ? 32767 : dx;
    const long cdy = dy < -32767 ? -32767 : dy > 32767 ? 32767 : dy;
    // An offset beyond 32.767 card sizes does not fit the 16-bit field. It is logged and the
    // clamped value is still used.
    if (cdx != dx || cdy != dy) DebugErrorAlt(__PRETTY_FUNCTION__, "Dist problem: %d, %d  (%ld,%ld)", out->code, out->index, dx, dy);
    out->dx = (EngInt16)cdx;
    out->dy = (EngInt16)cdy;
    float rx, ry;
    // Checks that the stored bytes lead back to an existing card; the point that comes back is not
    // used.
    if (!Resolve(*out, 0, 0, 1, nullptr, &rx, &ry)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Mouse pos [fm: %d] not ok.", out->code);
        return 0;
    }
    return 1;
}
