// The building blocks with which a solitaire's Setup lays out its piles:
// cells, foundations, tableaus, fans, the deck, the waste and reserves.
#include <cmath>
#include <cstdio>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

namespace {

// One pile with the common values: empty, face up unless told, position
// and layout set, no spacing count, no fill, no second tag.
struct PileSpec {
    // Callers fill this struct by position, so a field added or moved here changes the meaning of
    // each initializer list below.
    const char* name;
    short capacity;
    float x, y, z;
    // 0 is used by StdSetNReservesPosition when no gap is given; the coordinates are then the
    // pile's own.
    char set_pos;
    CardsGroupAlignType kind;
    float up_gap, down_gap;
    short place;
    char face_up;
};

// The single place where a PileSpec becomes a Setup call. show_space is not part of it, so callers
// set it on the pile afterwards.
void SetupPile(Cards* cards, CardGroup* g, const PileSpec& s)
{
    g->Setup(cards, s.name, s.capacity, 0, s.face_up, s.set_pos, s.x, s.y, s.z, 1, s.kind, 0, 0, s.up_gap, 0,
             s.down_gap, 0, s.place, -1);
}

// Foundation i as a stacked face-up pile with its space picture choice.
void SetupFoundation(Cards* cards, Gen* t, int i, short capacity, float x, float y, float z, char show_space)
{
    // The cast is required: C++ rejects narrowing an int to short inside braces when the value is
    // not a constant.
    PileSpec s = {"Fnd", capacity, x, y, z, 1, CARDS_ALIGN_STACKED, 0, 0,
                  static_cast<short>(GEN_PLACE_FOUNDATION + i), 1};
    SetupPile(cards, &t->foundations[i], s);
    t->foundations[i].show_space = static_cast<EngUInt8>(show_space);
}

// The count check and the table values a foundation block starts with.
bool BeginFoundations(Gen* t, int n, char show_space, const char* func)
{
    // Zero foundations are allowed. On failure nothing has been written, and the caller must stop,
    // because its loop would index past the array.
    if (n < 0 || n > GEN_MAX_FOUNDATIONS) {
        DebugErrorAlt(func, "Invalid num foundations <%d>", n);
        return false;
    }
    t->vars.num_foundations = n;
    t->vars.foundation_show_space = static_cast<EngUInt8>(show_space);
    return true;
}

}  // namespace

// Uncentred, with extent 10 and gap 2, the items lie 12 apart: 0, 12, 24 from a start of 0.
// Centred, the step is total / n: for n = 2 the total is 22, the step 11, and the positions are -5
// and 6 around the start. A direction of -1 mirrors the line, which the layouts use to run columns
// towards smaller y.
float GenLinePosition(int i, int n, float start, float extent, float gap, char centred, float direction)
{
    if (!centred) return start + direction * static_cast<float>(i) * (extent + gap);
    // A single item sits on the start itself. This also keeps n = 0 away from the division below.
    if (n <= 1) return start;
    float total = static_cast<float>(n) * extent + static_cast<float>(n - 1) * gap;
    float offset = static_cast<float>(i) * total / static_cast<float>(n) - total / 2.0f + extent / 2.0f;
    if (n % 2 == 0) offset += gap / 2.0f;
    return start + direction * offset;
}

// Derived from card_width, so it must run again whenever the card size changes. A width of 10
// gives a margin of 5 and gaps of 1.
void GenClass::StdSetPos()
{
    std_margin = 0.5f * card_width;
    std_gap_a = 0.1f * card_width;
    std_gap_b = 0.1f * card_width;
}

void GenClass::StdInit()
{
    std_margin = std_gap_a = std_gap_b = 0;
    StdSetPos();
}

// The row lies left of x = 0 and mirrors StdSet4FoundationsPosition without its shift. With width
// 10, gap 1 and margin 5 the cells are at -43, -32, -21 and -10, the foundations at 10, 21, 32 and
// 43.
void GenClass::StdSet4CellsPosition()
{
    const float w = card_width;
    gen_current.vars.num_cells = 4;
    for (int i = 0; i < 4; i++) {
        float x = -((std_gap_b + w) * static_cast<float>(3 - i) + w / 2.0f + std_margin);
        PileSpec s = {"Cell", 1, x, std_top_row_y, std_pile_height, 1, CARDS_ALIGN_STACKED, 0, 0,
                      static_cast<short>(GEN_PLACE_CELL + i), 1};
        SetupPile(GetCards(), &gen_current.cells[i], s);
        gen_current.cells[i].show_space = 1;
    }
}

void GenClass::StdSetNCellsPosition(int n, float x, float y, float gap_x, float gap_y, char centred)
{
    if (n < 0 || n > GEN_MAX_CELLS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num cells <%d>", n);
        return;
    }
    gen_current.vars.num_cells = n;
    // Only a positive gap_y makes a column, and gap_x is then ignored. A negative one still gives
    // a row, unlike in StdSetNFoundationsPosition.
    bool column = gap_y > 0;
    for (int i = 0; i < n; i++) {
        float px = column ? x : GenLinePosition(i, n, x, card_width, gap_x, centred, 1);
        float py = column ? GenLinePosition(i, n, y, card_height, gap_y, centred, -1) : y;
        PileSpec s = {"Cell", 1, px, py, std_pile_height, 1, CARDS_ALIGN_STACKED, 0, 0,
                      static_cast<short>(GEN_PLACE_CELL + i), 1};
        SetupPile(GetCards(), &gen_current.cells[i], s);
        gen_current.cells[i].show_space = 1;
    }
}

// Any gap_y other than 0 makes a column. Uncentred, its sign picks the direction: with card height
// 10 and y = 0, a gap of 2 gives 0, -12, -24 and a gap of -2 gives 0, 12, 24.
void GenClass::StdSetNFoundationsPosition(int n, short capacity, float x, float y, float gap_x, float gap_y,
                                          char centred, char show_space, int base_rank)
{
    if (!BeginFoundations(&gen_current, n, show_space, __PRETTY_FUNCTION__)) return;
    bool column = !(gap_y == 0);
    for (int i = 0; i < n; i++) {
        float px = x, py = y;
        if (!column)
            px = GenLinePosition(i, n, x, card_width, gap_x, centred, 1);
        else if (gap_y < 0 && !centred)
            py = y + static_cast<float>(i) * (std::fabs(gap_y) + card_height);
        else
            py = GenLinePosition(i, n, y, card_height, gap_y, centred, -1);
        SetupFoundation(GetCards(), &gen_current, i, capacity, px, py, std_pile_height, show_space);
    }
    // Rank and facing come after the loop, since they apply to the foundations just laid out and
    // to the count that BeginFoundations stored.
    SetFoundationRank(base_rank);
    StdSetFoundationFaceUp(-1, 1);
}

// Spreads the piles evenly with the first on the start point and the last on the end point: five
// piles from x1 = 0 to x2 = 40 lie at 0, 10, 20, 30, 40. A horizontal row ignores y2, and a column
// ignores x2.
void GenClass::StdSetNFoundationsPositionOverSpace(int n, short capacity, float x1, float y1, float x2, float y2,
                                                   char horizontal, char show_space, int base_rank)
{
    if (!BeginFoundations(&gen_current, n, show_space, __PRETTY_FUNCTION__)) return;
    for (int i = 0; i < n; i++) {
        float px = x1, py = y1;
        // A lone pile stays at x1, y1; without this test the fraction would divide by zero.
        if (n > 1) {
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            if (horizontal)
                px = x1 + t * (x2 - x1);
            else
                py = y1 + t * (y2 - y1);
        }
        SetupFoundation(GetCards(), &gen_current, i, capacity, px, py, std_pile_height, show_space);
    }
    SetFoundationRank(base_rank);
    StdSetFoundationFaceUp(-1, 1);
}

void GenClass::StdSet4FoundationsPosition(int base_rank)
{
    const float w = card_width;
    // Larger cards move the row left so that it stays on the table.
    float shift = 0;
    // The comparisons are exact, so a scale in between, such as 1.15, gets no shift. With width
    // 10, a scale of 1.1 moves the row by -5 and 1.2 by -8.5.
    if (card_scale.x == 1.1f) shift = -w / 2.0f;
    if (card_scale.x == 1.2f) shift = -0.85f * w;
    // The result is not tested, which relies on GEN_MAX_FOUNDATIONS being at least 4.
    BeginFoundations(&gen_current, 4, 1, __PRETTY_FUNCTION__);
    for (int i = 0; i < 4; i++) {
        float x = (std_gap_b + w) * static_cast<float>(i) + shift + w / 2.0f + std_margin;
        SetupFoundation(GetCards(), &gen_current, i, 13, x, std_top_row_y, std_pile_height, 1);
    }
    SetFoundationRank(base_rank);
    StdSetFoundationFaceUp(-1, 1);
}

// Reads tableau_gaps_halved and tableau_show_space, so a Setup must set both before calling this.
// A card height of 34.8 gives gaps of 12 and 2.9, or 6 and 1.45 when halved.
void GenClass::StdSetNTableausPosition(int n, float x, float y, float gap, char centred)
{
    if (n < 0 || n > GEN_MAX_TABLEAUS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num tableaus <%d>", n);
        return;
    }
    gen_current.vars.num_tableaus = n;
    float up = card_height / 2.9f, down = card_height / 12.0f;
    if (gen_current.vars.tableau_gaps_halved) {
        up /= 2.0f;
        down /= 2.0f;
    }
    for (int i = 0; i < n; i++) {
        // Any centred value other than 0 or 1 puts all tableaus at the same x, leaving it to the
        // caller to spread them.
        float px = (centred == 0 || centred == 1) ? GenLinePosition(i, n, x, card_width, gap, centred, 1) : x;
        char name[16];
        snprintf(name, sizeof(name), "Tab%d", i);
        PileSpec s = {name, GEN_MAX_CARDS, px, y, std_pile_height, 1, CARDS_ALIGN_VERT_FROM_TOP, up, down,
                      static_cast<short>(GEN_PLACE_TABLEAU + i), 1};
        SetupPile(GetCards(), &gen_current.tableaus[i], s);
        gen_current.tableaus[i].show_space = gen_current.vars.tableau_show_space;
    }
}

// The fans are placed one below another along y, while the cards inside each spread sideways by a
// fifth of the card width, face up or down. As with tableaus, a centred value other than 0 or 1
// gives them all the same y.
void GenClass::StdSetNFansPosition(int n, char left_to_right, float x, float y, float gap, char centred,
                                   char show_space)
{
    if (n < 0 || n > GEN_MAX_FANS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num fans <%d>", n);
        return;
    }
    gen_current.vars.num_fans = n;
    CardsGroupAlignType kind = left_to_right ? CARDS_ALIGN_HORZ_FROM_LEFT : CARDS_ALIGN_HORZ_FROM_RIGHT;
    for (int i = 0; i < n; i++) {
        float py = (centred == 0 || centred == 1) ? GenLinePosition(i, n, y, card_height, gap, centred, -1) : y;
        PileSpec s = {"Fan", 32, x, py, std_pile_height, 1, kind, card_width / 5.0f, card_width / 5.0f,
                      static_cast<short>(GEN_PLACE_FAN + i), 1};
        SetupPile(GetCards(), &gen_current.fans[i], s);
        gen_current.fans[i].show_space = static_cast<EngUInt8>(show_space);
    }
}

void GenClass::StdSetDeckPos(float x, float y, char in_use, char face_up)
{
    // The deck bypasses SetupPile because it keeps the capacity it already has and passes -1 where
    // the other piles pass a count of 0. Its capacity must therefore be set beforehand.
    CardGroup* deck = &gen_current.deck;
    gen_current.vars.deck_in_use = static_cast<EngUInt8>(in_use);
    deck->Setup(GetCards(), "Deck", deck->max_cards, -1, face_up, 1, x, y, std_pile_height, 1, CARDS_ALIGN_STACKED,
                0, 0, 0, 0, 0, 0, GEN_PLACE_DECK, -1);
    if (in_use == 1) deck->show_space = 1;
}

void GenClass::StdSetWastePos(float x, float y, char in_use, char face_up)
{
    gen_current.vars.waste_in_use = static_cast<EngUInt8>(in_use);
    PileSpec s = {"Waste", GEN_MAX_CARDS, x, y, std_pile_height, 1, CARDS_ALIGN_STACKED, 0, 0, GEN_PLACE_WASTE,
                  face_up};
    SetupPile(GetCards(), &gen_current.waste, s);
    // Exactly 1 turns the space picture on; another non-zero in_use is stored but leaves
    // show_space alone.
    if (in_use == 1) gen_current.waste.show_space = 1;
}

// Only records the choices. The reserve layout functions read them, so this must come first; a
// later call does not alter reserves already laid out.
void GenClass::StdSetupReserve(char in_use, char spread_down, char show_space, char stacked, char only_while_empty)
{
    GenVars& v = gen_current.vars;
    v.reserves_in_use = static_cast<EngUInt8>(in_use);
    v.reserve_spread_down = static_cast<EngUInt8>(spread_down);
    v.reserve_show_space = static_cast<EngUInt8>(show_space);
    v.reserves_stacked = static_cast<EngUInt8>(stacked);
    v.reserve_only_while_empty = static_cast<EngUInt8>(only_while_empty);
}

// Stacked wins over spread down when both are set, and with neither the cards run from left to
// right.
void GenClass::ReserveLayout(CardsGroupAlignType* kind, float* up_gap, float* down_gap)
{
    const GenVars& v = gen_current.vars;
    if (v.reserves_stacked) {
        *kind = CARDS_ALIGN_STACKED;
        *up_gap = *down_gap = 0;
    } else if (v.reserve_spread_down) {
        *kind = CARDS_ALIGN_VERT_FROM_TOP;
        *up_gap = card_height / 2.9f;
        *down_gap = card_height / 12.0f;
    } else {
        *kind = CARDS_ALIGN_HORZ_FROM_LEFT;
        *up_gap = *down_gap = card_width / 5.0f;
    }
}

void GenClass::StdSetSingleReservePos(float x, float y)
{
    CardsGroupAlignType kind;
    float up, down;
    ReserveLayout(&kind, &up, &down);
    // Canfield's reserve is a short, tight column.
    if (kind == CARDS_ALIGN_VERT_FROM_TOP && current_game >= 0 && current_game == m_CANF)
        up = down = card_height / 20.0f;
    // Replaces any earlier reserve count, so reserves beyond the first drop out of place lookups.
    gen_current.vars.num_reserves = 1;
    PileSpec s = {"Res", GEN_MAX_CARDS, x, y, std_pile_height, 1, kind, up, down, GEN_PLACE_RESERVE, 1};
    SetupPile(GetCards(), &gen_current.reserves[0], s);
    if (gen_current.vars.reserve_show_space) gen_current.reserves[0].show_space = 1;
}

// With both gaps 0 the reserves stay where they are and only their layout is renewed. Both gaps
// non-zero is refused before anything changes. The depth is taken from the pile, not from
// std_pile_height, so it must have been set earlier.
void GenClass::StdSetNReservesPosition(int n, float x, float y, float gap_x, float gap_y, char centred)
{
    if (n < 0 || n > GEN_MAX_RESERVES) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num reserves <%d>", n);
        return;
    }
    if (gap_x != 0 && gap_y != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Only one of xgap and ygap supported");
        return;
    }
    CardsGroupAlignType kind;
    float up, down;
    ReserveLayout(&kind, &up, &down);
    gen_current.vars.num_reserves = n;
    for (int i = 0; i < n; i++) {
        CardGroup* r = &gen_current.reserves[i];
        float px = r->pos.x, py = r->pos.y;
        char set_pos = 1;
        if (gap_x != 0) {
            px = GenLinePosition(i, n, x, card_width, gap_x, centred, 1);
            py = y;
        } else if (gap_y != 0) {
            px = x;
            py = GenLinePosition(i, n, y, card_height, gap_y, centred, -1);
        } else {
            set_pos = 0;
        }
        r->RemoveAllCards();
        PileSpec s = {"Res", GEN_MAX_CARDS, px, py, r->pos.z, set_pos, kind, up, down,
                      static_cast<short>(GEN_PLACE_RESERVE + i), 1};
        SetupPile(GetCards(), r, s);
        if (gen_current.vars.reserve_show_space) r->show_space = 1;
    }
}

// A negative n turns all foundations. The facing is written to each slot up to the capacity, not
// just to the cards present, so empty slots carry it too.
void GenClass::StdSetFoundationFaceUp(int n, char face_up)
{
    auto turn = [face_up](CardGroup* f) {
        if (!f->cards) return;
        for (int i = 0; i < f->max_cards; i++) f->cards[i].face_up = static_cast<EngUInt8>(face_up);
    };
    if (n >= GEN_MAX_FOUNDATIONS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad foundation num %d.", n);
        return;
    }
    if (n >= 0) {
        turn(&gen_current.foundations[n]);
        if (gen_current.foundations[n].cards) gen_current.foundations[n].UpdateVars(1);
        return;
    }
    // Slots of unused foundations are turned as well, but UpdateVars runs only for those in use.
    // The branch for a single n has no such limit.
    for (int i = 0; i < GEN_MAX_FOUNDATIONS; i++) {
        turn(&gen_current.foundations[i]);
        if (i < gen_current.vars.num_foundations && gen_current.foundations[i].cards)
            gen_current.foundations[i].UpdateVars(1);
    }
}
