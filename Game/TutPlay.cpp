// Assisted play's moves: candidates, their scores, the best of them as
// arrows, and the arrows' shapes, ticking and drawing.
#include "Game/TutPlay.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMappedFile.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/Tutorials.h"
#include "Rules/GenClass.h"

// Turns the current solitaire's advice rules into arrows and a line of text. CalcAvailMoves
// empties the arrow list, then AddArrows gathers card moves and pile clicks, CalcMoveWeight scores
// them and SelectBest compacts the list to those worth showing. Arrows keep pointers into the
// parts table and the engine's piles, so rules must be set before moves are calculated, and
// UpdatePointersOnGenCurrentChange must run when the piles are replaced. Tick fades the arrows in
// and steps the advice text, while Render, DrawnShape and PictureKey read the same arrow list
// under the same ShowsNow test.
const ColourRGB TutPlay::cols[4] = {
    {0.322f, 0.722f, 1.0f}, {1.0f, 1.0f, 0.318f}, {0.498f, 1.0f, 0.498f}, {1.0f, 0.498f, 0.498f}};

namespace {

const double kTextTime = 3.0;
const float kArrowWidth = 3.0f;
// Distance from a curved arrow's centre line to each edge, so the band is 3.2 wide. Straight
// arrows use kArrowWidth instead.
const float kEdge = 1.6f;
const Dimension kTextLine = {100, 450, 440, 30};

// Criterion codes are read as signed bytes.
int Signed(EngUInt8 code) { return (int)(EngInt8)code; }

}  // namespace

// A null game is reported but construction still finishes with a null gen. CurrentCode then
// returns null, which makes IsOn return 0.
TutPlay::TutPlay(Game* game_p) : game(game_p), gen(game_p ? game_p->GetGen() : nullptr) {
    if (!game) DebugErrorAlt(__PRETTY_FUNCTION__, "No game_p.");
    Clear();
}

// Since game stays null here, ShowsNow returns 0 and nothing is drawn. Only the arrow list and the
// weights are of use to the owner.
TutPlay::TutPlay(GenClass* gen_p) : game(nullptr), gen(gen_p), always_on(1) { Clear(); }

// Only the arrows are reset; the rules in parts, num_parts and set_up keep their values.
void TutPlay::Clear() {
    memset(arrows, 0, sizeof(arrows));
    num_arrows = 0;
    current_arrow = 0;
}

const char* TutPlay::CurrentCode() {
    if (!gen) return nullptr;
    const int n = gen->GetCurrentGame();
    // The current game number can lie outside the list of games, so it is checked before it is
    // used to look up a name.
    if (n < 0 || n >= gen->GetNumCurrentGames()) return nullptr;
    return gen->GamesGetGameNameCode(n);
}

const char* TutPlay::AdviceCode() {
    const GenGame* row = gen ? gen->GetCurrentGamesEntry(gen->GetCurrentGame()) : nullptr;
    // An empty advice field counts as no advice, so callers need to test only for null.
    return row && row->advice[0] ? row->advice : nullptr;
}

char TutPlay::DoesCurrentGameHaveTutorial() { return HasAdviceFor(AdviceCode()); }

// Appends one advice rule, but only if code names the current solitaire; calls for other
// solitaires are dropped silently. The order of the calls matters, because AddArrow keeps the
// first rule that proposes a given move.
void TutPlay::SetPlayPart(const char* code, const char* t1, const char* t2, const char* t3, int from, int to,
                          int priority, const TutPlayPartType& t) {
    if (!code || !CurrentCode() || strcmp(code, CurrentCode()) != 0) return;
    if (num_parts < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return;
    }
    if (num_parts >= TUT_MAX_PARTS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many parts");
        return;
    }
    TutPlayPart& p = parts[num_parts++];
    // Null tokens become empty strings, which Tick takes as the end of the advice lines. Longer
    // tokens are cut to 63 characters plus the terminator.
    snprintf(p.tokens[0], TUT_TOKEN_SIZE, "%s", t1 ? t1 : "");
    snprintf(p.tokens[1], TUT_TOKEN_SIZE, "%s", t2 ? t2 : "");
    snprintf(p.tokens[2], TUT_TOKEN_SIZE, "%s", t3 ? t3 : "");
    p.from = from;
    p.to = to;
    // Stored in a signed byte, so a priority has to lie between -128 and 127.
    p.priority = (EngInt8)priority;
    p.t = t;
}

// Needs a current solitaire, at least one rule, and either always_on or tutorials that are
// switched on. Having no current solitaire is reported on each call, so this is not a silent
// probe.
char TutPlay::IsOn() {
    if (!CurrentCode()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num %d", gen ? gen->GetCurrentGame() : -1);
        return 0;
    }
    const char tutorial_on = always_on || (game && game->GetTutorials() && game->GetTutorials()->AreOn());
    return tutorial_on && num_parts > 0;
}

void TutPlay::NewGame() {
    // Has to come first: IsOn needs the rules counted in num_parts, and CalcAvailMoves does
    // nothing until set_up is set.
    Setup();
    if (IsOn()) CalcAvailMoves();
}

// Rebuilds the arrow list from the present state of the deal and restarts both the advice text and
// the fade. The list is emptied before the early return below, so no old arrows remain while a
// card is held or when nothing can be picked up.
void TutPlay::CalcAvailMoves() {
    if (!set_up || !IsOn()) return;
    num_arrows = 0;
    text_number = 0;
    next_text_time = eng_main_current_time + kTextTime;
    if (gen->num_pickupable < 1 || gen->GetHeldCount() > 0) return;
    AddArrows();
    // The new arrows start invisible, and Tick raises the alpha to 1.
    arrow_alpha = 0;
    fading_in = 1;
    if (current_arrow >= num_arrows) current_arrow = 0;
}

// Counts the piles of a kind in the current deal. Deck and waste count as one pile or none, and an
// unknown kind gives 0, which makes Pile return null for it.
int TutPlay::PileCount(int kind) {
    const GenVars& v = gen->gen_current.vars;
    switch (kind) {
    case GEN_PLACE_FOUNDATION: return v.num_foundations;
    case GEN_PLACE_CELL: return v.num_cells;
    case GEN_PLACE_TABLEAU: return v.num_tableaus;
    case GEN_PLACE_FAN: return v.num_fans;
    case GEN_PLACE_DECK: return v.deck_in_use ? 1 : 0;
    case GEN_PLACE_WASTE: return v.waste_in_use ? 1 : 0;
    case GEN_PLACE_RESERVE: return v.reserves_in_use ? v.num_reserves : 0;
    default: return 0;
    }
}

// Returns null for an index outside the kind's count, so loops and callers can pass unchecked
// numbers. The engine is only asked for piles in use.
CardGroup* TutPlay::Pile(int kind, int index) {
    if (index < 0 || index >= PileCount(kind)) return nullptr;
    return gen->GetCardGroupFromSetAndNum(kind, index);
}

// The engine's own pickup test, as it stands in its list of cards that may
// be picked up.
char TutPlay::Pickable(int place, int index) {
    for (int i = 0; i < gen->num_pickupable; i++) {
        const GenCardRef& r = gen->pickupable[i];
        // A place code is the kind's number plus the pile's index, the same sum ForEachRuledMove
        // hands out. Entries for empty spaces name no card and are passed over.
        if (r.group_set + r.pile_num == place && !r.empty_space && r.card_index == index) return 1;
    }
    return 0;
}

// Card positions are relative to their pile, so the two are added. An index outside the pile, such
// as -1 for an empty one, gives the pile's own position.
Vector3d TutPlay::CardPos(CardGroup* pile, int index) {
    Vector3d p = pile->pos;
    if (index >= 0 && index < pile->num_cards) {
        p.x += pile->cards[index].pos.x;
        p.y += pile->cards[index].pos.y;
        p.z += pile->cards[index].pos.z;
    }
    return p;
}

// Appends one arrow, for a card move or, with click set, for a click on the pile to_kind/to_index.
// The destination must exist, and for a move so must the source pile and card, because they are
// dereferenced unchecked. Moves beyond TUT_MAX_ARROWS are dropped.
void TutPlay::AddArrow(const TutPlayPart* part, int from_kind, int from_index, int from_card, int to_kind,
                       int to_index, float weight, char click) {
    if (num_arrows >= TUT_MAX_ARROWS) return;
    CardGroup* from_pile = click ? nullptr : Pile(from_kind, from_index);
    CardGroup* to_pile = Pile(to_kind, to_index);
    Card* fc = from_pile ? &from_pile->cards[from_card] : nullptr;
    const int last = to_pile->num_cards - 1;
    Card* tc = last >= 0 ? &to_pile->cards[last] : nullptr;
    // The same card to the same destination is listed once, so when two rules propose it the
    // earlier one's weight and text stand. Clicks have no source, so two clicks on one pile also
    // count as the same.
    for (int i = 0; i < num_arrows; i++)
        if (arrows[i].to_pile == to_pile && arrows[i].to_card == tc && arrows[i].from_pile == from_pile &&
            arrows[i].from_card == fc)
            return;
    TutPlayArrow& a = arrows[num_arrows];
    memset(&a, 0, sizeof(a));
    // A click stores -1 for its source kind and indices, which tells
    // UpdatePointersOnGenCurrentChange that there is no source pile to look up.
    a.from_pile = from_pile, a.from_card = fc, a.from_kind = click ? -1 : from_kind;
    a.from_pile_index = click ? -1 : from_index, a.from_card_index = click ? -1 : from_card;
    a.to_pile = to_pile, a.to_card = tc, a.to_kind = to_kind, a.to_pile_index = to_index;
    a.to_card_index = last;
    a.weight = weight;
    a.part = part;
    Vector3d start, end = CardPos(to_pile, last);
    Cards* cards = gen->GetCards();
    if (click) {
        // The flag must be set before SetupArrow, which reads it. For a click, the arrow runs to
        // the pile from a point offset by 0.3 of a card's width and 0.8 of its height.
        a.flag = 1;
        start = to_pile->pos;
        start.x += 0.3f * (cards ? cards->card_w : 0);
        start.y -= 0.8f * (cards ? cards->card_h : 0);
        end = to_pile->pos;
    } else {
        // Set when the card is the last in its pile. For a covered card it is 0, and SetupArrow
        // shifts the start by a quarter of a card's height.
        a.flag = from_card == from_pile->num_cards - 1;
        start = CardPos(from_pile, from_card);
    }
    // SetupArrow fills the slot at num_arrows, so the count may only be raised afterwards.
    SetupArrow(start, end);
    num_arrows++;
}

// Whether the rule moves cards between kinds of pile whose moves are
// weighed, and the solitaire has piles of both.
char TutPlay::RuleWeighsMoves(const TutPlayPart& part) {
    static const int kFrom[] = {100, 200, 300, 400, 500, 600}, kTo[] = {10, 200, 300, 500, 600};
    // Rules without a destination and those with to at -1 are not card moves; AddArrows gives the
    // latter to AddPileClick.
    if (part.t.no_destination || part.to == -1) return 0;
    char from_ok = 0, to_ok = 0;
    for (int k : kFrom) from_ok |= k == part.from;
    for (int k : kTo) to_ok |= k == part.to;
    if (!from_ok || !to_ok) return 0;
    // A rule naming piles that this deal does not have is reported and skipped.
    if (PileCount(part.from) < 1 || PileCount(part.to) < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported for %s (%d) to %s (%d)", gen->GetGroupTypeString(part.from, 0),
                      part.from, gen->GetGroupTypeString(part.to, 0), part.to);
        return 0;
    }
    return 1;
}

// Visits each rule, source pile, card and destination pile in turn, leaving out a pile paired with
// itself. Legality is not tested here; AddMoveCandidates does that in its callback.
void TutPlay::ForEachRuledMove(const RuledMove& each) {
    for (int r = 0; r < num_parts; r++) {
        const TutPlayPart& part = parts[r];
        if (!RuleWeighsMoves(part)) continue;
        for (int s = 0; s < PileCount(part.from); s++) {
            CardGroup* from = Pile(part.from, s);
            for (int c = 0; from && c < from->num_cards; c++)
                for (int d = 0; d < PileCount(part.to); d++)
                    if (Pile(part.to, d) && Pile(part.to, d) != from) each(part, part.from + s, c, part.to + d);
        }
    }
}

// Turns the place codes back into pile indices by subtracting the rule's kinds, then scores the
// move against the destination's last card. An empty destination gives top -1 and a null card; a
// missing pile or a card outside its pile weighs 0.
float TutPlay::WeighRuledMove(const TutPlayPart& part, int from, int card, int to) {
    const int s = from - part.from, d = to - part.to;
    CardGroup *from_pile = Pile(part.from, s), *to_pile = Pile(part.to, d);
    if (!from_pile || !to_pile || card < 0 || card >= from_pile->num_cards) return 0;
    const int top = to_pile->num_cards - 1;
    return CalcMoveWeight(0, &part, from_pile, s, card, &from_pile->cards[card], to_pile, d, top,
                          top >= 0 ? &to_pile->cards[top] : nullptr);
}

// Every move the rules engine allows from the rule's kind of pile to its
// kind of destination is weighed: each card it lists as one that may be
// picked up (a card lifts those above it with it), onto each pile it lets
// that card go to.
void TutPlay::AddMoveCandidates() {
    ForEachRuledMove([this](const TutPlayPart& part, int from, int c, int to) {
        if (!Pickable(from, c) || !gen->CanMoveCards(from, c, to)) return;
        const float w = WeighRuledMove(part, from, c, to);
        // Only positive weights become arrows, so SelectBest, which scores just the arrows at
        // weight 0, does not score these moves again.
        if (w > 0) AddArrow(&part, part.from, from - part.from, c, part.to, to - part.to, w, 0);
    });
}

char TutPlay::RedealAllowed() { return gen->gen_current.vars.game_counter > 0; }

// Adds an arrow for a rule whose action is a click on its source pile. Rules with a special code
// count only in PYRA, where the pile must end in a king; the others must name the deck.
void TutPlay::AddPileClick(const TutPlayPart* part) {
    const char* code = CurrentCode();
    const char pyramid = code && strcmp(code, "PYRA") == 0, gaps = code && strcmp(code, "GAPS") == 0;
    int kind = part->from, index = 0;
    if (part->t.special_code) {
        if (!pyramid) return;
        auto king_on_top = [&](CardGroup* g) {
            return g && g->num_cards > 0 && gen->GetCardRank(&g->cards[g->num_cards - 1], 0) == 13;
        };
        if (kind == GEN_PLACE_RESERVE) {
            // Takes the first reserve pile that ends in a king; -1 means none was found.
            index = -1;
            for (int r = 0; r < PileCount(kind) && index < 0; r++)
                if (king_on_top(Pile(kind, r))) index = r;
            if (index < 0) return;
        } else if (!king_on_top(Pile(kind, 0))) {
            return;
        }
    } else if (kind != GEN_PLACE_DECK) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected from where [%d]", kind);
        return;
    }
    CardGroup* pile = Pile(kind, index);
    if (!pile) return;
    // An empty deck is worth clicking only for a rule without a destination, and in PYRA and GAPS
    // only while game_counter is above zero.
    if (pile->num_cards == 0) {
        if (!part->t.no_destination || kind != GEN_PLACE_DECK) return;
        if ((pyramid || gaps) && !RedealAllowed()) return;
    }
    // The weight of 0 leaves the scoring to SelectBest, and the card index of -1 marks that no
    // card moves.
    AddArrow(part, kind, index, -1, kind, index, 0, 1);
}

// Scores the arrows still at weight 0, finds the highest weight from first_new on, and keeps only
// the arrows that reach it. Weights 300, 320 and 320 leave the two at 320. If nothing weighs more
// than zero, all the new arrows go.
void TutPlay::SelectBest(int first_new) {
    float best = 0;
    for (int i = first_new; i < num_arrows; i++) {
        TutPlayArrow& a = arrows[i];
        if (a.weight == 0)
            a.weight = CalcMoveWeight(0, a.part, a.from_pile, a.from_pile_index, a.from_card_index, a.from_card,
                                      a.to_pile, a.to_pile_index, a.to_card_index, a.to_card);
        if (a.weight > best) best = a.weight;
    }
    // With keep_all the threshold drops to a tiny positive number, so each arrow with a real
    // weight passes while those at 0 still fall out.
    if (keep_all) best = best > 0 ? 1e-6f : 0;
    int kept = first_new;
    for (int i = first_new; i < num_arrows; i++)
        if (best > 0 && arrows[i].weight >= best) arrows[kept++] = arrows[i];
    num_arrows = kept;
}

// Collects moves first, then clicks, and lets SelectBest compare the two together. Returns whether
// any new arrow survived.
char TutPlay::AddArrows() {
    const int first_new = num_arrows;
    AddMoveCandidates();
    for (int r = 0; r < num_parts; r++)
        if (parts[r].to == -1) AddPileClick(&parts[r]);
    SelectBest(first_new);
    return num_arrows > first_new;
}

// Tests a GAPS move against the rule's special code: 3 accepts only twos, 2 accepts other ranks,
// and 1 accepts a card that extends a row already in order from its first column. The engine must
// allow the move in each case.
char TutPlay::GapsSpecial(int code, CardGroup* from_pile, int from_index, Card* card, int to_index) {
    const Gen* g = &gen->gen_current;
    const int rank = gen->GetCardRank(card, 0);
    if (!gen->GapsCanMoveCardToTableau(from_index, card, to_index, 0)) return 0;
    (void)from_pile;
    if (code == 2) return rank != 2;
    if (code == 3) return rank == 2;
    if (code != 1) return 0;
    // The tableaus form rows of 13, in which column c holds rank c + 2 when in order. For a five
    // going to tableau 16, column is 3 and row is 13, so tableaus 13 to 15 must hold the two,
    // three and four of its suit.
    const int column = to_index % 13, row = to_index - column;
    if (column == 0 || column != rank - 2) return 0;
    const CardGroup* left = &g->tableaus[to_index - 1];
    if (left->num_cards != 1 || left->cards[0].suit != card->suit || gen->GetCardRank(&left->cards[0], 0) != rank - 1)
        return 0;
    for (int c = 0; c < column; c++) {
        const CardGroup* p = &g->tableaus[row + c];
        if (p->num_cards != 1 || p->cards[0].suit != card->suit || gen->GetCardRank(&p->cards[0], 0) != c + 2)
            return 0;
    }
    // Moving the card must not leave a gap after a lone king.
    if (from_index % 13 != 0) {
        const CardGroup* before = &g->tableaus[from_index - 1];
        if (before->num_cards == 1 && gen->GetCardRank(&before->cards[0], 0) == 13) return 0;
    }
    return 1;
}

// Scores one move or click under rule r, returning 0 when it is not advised. Hard conditions clear
// advised, while preferences add to w, so both are gathered before the last line decides. Null
// cards stand for a click or an empty destination. The result can be negative if the rule's
// numbers are, and callers keep only weights above zero.
float TutPlay::CalcMoveWeight(char complain, const TutPlayPart* r, CardGroup* from_pile, int from_pile_index,
                              int from_card_index, Card* from_card, CardGroup* to_pile, int to_pile_index,
                              int to_card_index, Card* to_card) {
    if (!r || !to_pile) return 0;
    // A pointer into a pile that now has no cards is treated as no card.
    if (from_card && from_pile && from_pile->num_cards < 1) from_card = nullptr;
    if (to_card && to_pile->num_cards < 1) to_card = nullptr;
    if (from_card && from_card == to_card) {
        if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    // The pointer, index and pile must agree, because the code below uses the index to look at the
    // card underneath.
    if (from_card && (!from_pile || from_card_index < 0 || from_card_index >= from_pile->num_cards ||
                      &from_pile->cards[from_card_index] != from_card)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from card");
        return 0;
    }
    if (to_card && (to_card_index < 0 || to_card_index >= to_pile->num_cards || &to_pile->cards[to_card_index] != to_card)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid to card");
        return 0;
    }
    const TutPlayPartType& t = r->t;
    const GenVars& v = gen->gen_current.vars;
    const char* code = CurrentCode();
    const char empty_dest = to_pile->num_cards == 0;
    char advised = 1;
    if (from_card && to_pile->num_cards >= to_pile->max_cards) advised = 0;
    const int moving_rank = from_card ? gen->GetCardRank(from_card, 0) : 0;
    if (from_card && empty_dest && t.empty_rank && moving_rank != t.empty_rank) advised = 0;
    if (complain && from_card && empty_dest && from_card_index == 0 && !t.special_code) advised = 0;
    // A stacked destination takes single cards, so only the last card of the source pile may go
    // there.
    if (from_card && to_pile->align == CARDS_ALIGN_STACKED && from_card_index != from_pile->num_cards - 1) advised = 0;
    if (from_card && empty_dest) {
        const int kind = r->to;
        if ((kind == GEN_PLACE_TABLEAU && v.drop_rule[GEN_KIND_TABLEAU_SPACE] == 19) ||
            (kind == GEN_PLACE_FAN && v.drop_rule[GEN_KIND_FAN_SPACE] == 19))
            advised = 0;
        // The rank that an empty pile demands, with 0 for any. A value of -1 means one below the
        // foundation's first rank, going round to king: foundation rank 5 needs a 4, and
        // foundation rank 1 needs a 13.
        int need = kind == GEN_PLACE_FOUNDATION ? v.foundation_rank
                   : kind == GEN_PLACE_TABLEAU ? v.tableau_space_rank
                   : kind == GEN_PLACE_FAN    ? v.fan_space_rank
                                              : 0;
        if (need == -1) need = v.foundation_rank > 1 ? v.foundation_rank - 1 : 13;
        if (need > 0 && moving_rank != need) advised = 0;
    }
    float w = 0;
    const char both = from_card && to_card;
    // Code 0 ignores the property, 2 demands a match and -2 demands a difference. Other positive
    // codes only prefer a match and other negative ones a difference. Meeting the code adds 20
    // times the weight: code -1 with weight 0.5 adds 10 if the cards differ and nothing if they
    // match, and the move stays advised either way.
    auto criterion = [&](EngUInt8 raw, char match, float weight) {
        const int c = Signed(raw);
        if (!both || c == 0) return;
        if (c == 2 && !match) advised = 0;
        else if (c == -2 && match) advised = 0;
        else if (advised && ((c > 0 && match) || (c < 0 && !match))) w += 20 * weight;
    };
    if (both) {
        criterion(t.suit_code, from_card->suit == to_card->suit, t.suit_weight);
        criterion(t.colour_code, gen->AreSuitsSameColour(from_card->suit, to_card->suit), t.colour_weight);
    }
    const int q = Signed(t.sequence_code);
    if (both && q != 0) {
        const int to_rank = gen->GetCardRank(to_card, 0);
        // dir is 1 when the destination card is one rank above the moving one and -1 when it is
        // one below. With wrap, a king onto an ace counts as 1 and an ace onto a king as -1.
        int dir = to_rank == moving_rank + 1 ? 1 : to_rank == moving_rank - 1 ? -1 : 0;
        if ((t.wrap != 0) != (v.ranks_wrap != 0)) DebugErrorAlt(__PRETTY_FUNCTION__, "(Ranks wrapped problem)  ");
        if (t.wrap && moving_rank == 13 && to_rank == 1) dir = 1;
        if (t.wrap && moving_rank == 1 && to_rank == 13) dir = -1;
        // Code 3 accepts either direction, other positive codes need dir 1, and negative codes
        // need dir -1.
        if (q == 3 ? dir == 0 : q > 0 ? dir != 1 : dir != -1) advised = 0;
        // In TWEN the foundations are split by direction: the first four take a card one rank
        // above their last, and those from index 4 on take one below.
        if (code && strcmp(code, "TWEN") == 0 && r->to == GEN_PLACE_FOUNDATION) {
            if (q > 0 && to_pile_index < 4) advised = 0;
            if (q < 0 && to_pile_index >= 4) advised = 0;
        }
        if (advised) {
            if (q == 3 || (q > 0 && dir > 0) || (q < 0 && dir < 0)) w += 20 * t.sequence_weight;
            // Codes 2 and -2 also break ties by rank. A five onto a six adds 6 under code 2,
            // favouring high destinations; a five onto a four adds 10 under code -2, favouring low
            // ones.
            if (q == 2 && dir == 1) w += to_rank;
            if (q == -2 && dir == -1) w += 14 - to_rank;
        }
    } else if (!both && !advised) {
        return 0;
    }
    const int d = Signed(t.destination_code);
    // A positive code wants an empty destination and a negative one an occupied pile, except that
    // -2 also lets a card of the foundation's first rank go to an empty pile.
    if (d > 0 && to_card) advised = 0;
    if (d < 0 && !to_card && !(d == -2 && from_card && moving_rank == v.foundation_rank)) advised = 0;
    if (t.special_code) {
        // In PYRA, code 1 wants two cards whose ranks add up to 13, such as 5 and 8, and code 2
        // wants a king on either side. A special code in a solitaire other than PYRA or GAPS
        // fails.
        char pass = 0;
        if (code && strcmp(code, "PYRA") == 0) {
            if (t.special_code == 1)
                pass = both && moving_rank + gen->GetCardRank(to_card, 0) == 13;
            else if (t.special_code == 2)
                pass = (from_card && moving_rank == 13) || (to_card && gen->GetCardRank(to_card, 0) == 13);
        } else if (code && strcmp(code, "GAPS") == 0 && from_card) {
            pass = GapsSpecial(t.special_code, from_pile, from_pile_index, from_card, to_pile_index);
        }
        if (pass) w += t.special_weight;
        else advised = 0;
    }
    // Each priority step is worth 100, against 20 per unit of a criterion's weight, so a rule of
    // priority 3 starts 100 ahead of one of priority 2.
    w += r->priority * 100.0f;
    if (t.base_weight != 0) w += t.base_weight;
    if (advised && from_card) {
        if (empty_dest && t.whole_pile_bonus && from_card_index == 0) w += t.whole_pile_bonus * 20.0f;
        // Rewards a move that exposes a face-down card directly beneath the one being moved.
        if (from_card_index > 0 && t.uncover_weight && !from_pile->cards[from_card_index - 1].face_up)
            w += t.uncover_weight * 20.0f;
    }
    return advised && w != 0 ? w : 0;
}

// Works out the shape of the arrow in the slot at num_arrows, which AddArrow has filled but not
// yet counted. Short or steep arrows keep segments at 0 and are drawn straight; the others get an
// arc of edge points. An arrow of no length stays in the list, but the drawing code skips it.
void TutPlay::SetupArrow(const Vector3d& start_in, const Vector3d& end) {
    if (num_arrows >= TUT_MAX_ARROWS) return;
    TutPlayArrow& a = arrows[num_arrows];
    Cards* cards = gen->GetCards();
    const float cw = cards ? cards->card_w : 1, ch = cards ? cards->card_h : 1;
    Vector3d start = start_in;
    if (!a.flag) start.y += 0.25f * ch;
    a.start = start;
    a.end = end;
    const float dx = end.x - start.x, dy = end.y - start.y;
    a.length = sqrtf(dx * dx + dy * dy);
    a.segments = 0;
    if (a.length <= 0) {
        DebugNoteAlt(2, __PRETTY_FUNCTION__, "Start pos = end pos");
        return;
    }
    int n = (int)a.length;
    // The loop below fills n + 1 points, so n may be at most one less than the arrays' size.
    if (n > TUT_ARROW_POINTS - 1) n = TUT_ARROW_POINTS - 1;
    if (n <= 6 || fabsf(dx) < cw) return;
    a.segments = n;
    float px[TUT_ARROW_POINTS], py[TUT_ARROW_POINTS];
    for (int k = 0; k <= n; k++) {
        // Dividing by n - 1 puts point n - 1 exactly on the end, and point n lies one step past it
        // only to give the last edge a direction. With n at 12, k = 11 gives t = 1. The sine term
        // is zero at both ends and lifts the middle by up to 0.3 of the length.
        const float t = (float)k / (n - 1);
        px[k] = start.x + t * dx;
        py[k] = start.y + t * dy + 0.3f * a.length * sinf(k * (float)M_PI / (n - 1));
    }
    for (int k = 0; k < n; k++) {
        float ex = px[k + 1] - px[k], ey = py[k + 1] - py[k];
        const float len = sqrtf(ex * ex + ey * ey);
        if (len > 0) ex /= len, ey /= len;
        // The unit direction turned by a right angle gives the two edges: elements 0 and 1 hold
        // one side, 2 and 3 the other.
        a.points[k][0] = px[k] - ey * kEdge;
        a.points[k][1] = py[k] + ex * kEdge;
        a.points[k][2] = px[k] + ey * kEdge;
        a.points[k][3] = py[k] - ex * kEdge;
    }
}

// Looks up each arrow's piles and cards again from its stored kinds and indices, which stay
// meaningful when the engine's current state moves to other memory. Weights and shapes are left as
// they were.
void TutPlay::UpdatePointersOnGenCurrentChange() {
    for (int i = 0; i < num_arrows; i++) {
        TutPlayArrow& a = arrows[i];
        if (a.from_kind >= 0) a.from_pile = Pile(a.from_kind, a.from_pile_index);
        a.to_pile = Pile(a.to_kind, a.to_pile_index);
        if (a.from_pile && a.from_card_index >= 0) {
            // Tested against the pile's capacity rather than its present count, so the pointer is
            // inside the array but may name a slot that holds no card at the moment.
            if (a.from_card_index < a.from_pile->max_cards) {
                a.from_card = &a.from_pile->cards[a.from_card_index];
            } else {
                DebugErrorAlt(__PRETTY_FUNCTION__, "From card error [%d]", i);
                a.from_card = nullptr;
            }
        }
        if (a.to_pile && a.to_card_index >= 0)
            a.to_card = a.to_card_index < a.to_pile->max_cards ? &a.to_pile->cards[a.to_card_index] : nullptr;
    }
}

void TutPlay::Tick() {
    if (num_arrows > 0 && fading_in) {
        // More arrows make f smaller and the fade quicker. With at most 52 arrows f is never below
        // 1/53, so the division is sound.
        const float f = (53.0f - num_arrows) / 53.0f;
        arrow_alpha += eng_main_frames_per_second * 3.0f / f;
        if (arrow_alpha >= 1) arrow_alpha = 1, fading_in = 0;
    }
    if (eng_main_current_time >= next_text_time && current_arrow < num_arrows && arrows[current_arrow].part) {
        text_number++;
        // Goes back to the first line after the third, or as soon as the next one is empty; a rule
        // with two lines shows 0, 1, 0, 1.
        if (text_number > 2 || !arrows[current_arrow].part->tokens[text_number][0]) text_number = 0;
        next_text_time = eng_main_current_time + kTextTime;
    }
    Tutorials* tutorials = game ? game->GetTutorials() : nullptr;
    // An empty list means the end of play only when no animation runs and no card is held, since
    // CalcAvailMoves also empties it while a card is held. Leaving the assisted state keeps the
    // offer from being made again at each tick.
    if (tutorials && tutorials->GetState() == TUT_STATE_ASSISTED && !gen->AnimIsOn() && gen->GetHeldCount() == 0 &&
        num_arrows == 0) {
        tutorials->SetState(TUT_STATE_END_OFFER);
        tutorials->SetupBackBox(EngLanguagesGetString("Tutorials_PlayOver"), 1, 0, TUT_BOX_CENTRE, -1);
    }
}

void TutPlay::GameOver() {
    Tutorials* tutorials = game ? game->GetTutorials() : nullptr;
    if (!tutorials) return;
    tutorials->SetState(TUT_STATE_END_OFFER);
    tutorials->SetupBackBox(EngLanguagesGetString("Tutorials_GameWon"), 1, 0, TUT_BOX_CENTRE, -1);
}

// Maps a line number to a text token for the five spider codes listed here. Other solitaires and
// unknown numbers return null, reported only if complain is set; having no current solitaire is
// reported regardless.
const char* TutPlay::GetTextTokenForAnimPlayer(int n, char complain) {
    const char* code = CurrentCode();
    if (!code) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Game not setup");
        return nullptr;
    }
    static const char* const kSpiders[] = {"SPID", "SP3S", "SP2S", "SP1S", "SPT1"};
    char spider = 0;
    for (const char* c : kSpiders) spider |= strcmp(code, c) == 0;
    if (!spider) {
        if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "No tokens for current game");
        return nullptr;
    }
    switch (n) {
    case 0: return "Tutorials_MoveToSameSuitUpHigherWhenPossible";
    case 1: return "Tutorials_MoveToUpHigher";
    case 2: return "Tutorials_ClickDealCardsToTableau";
    case 7: return "Tutorials_NoMorePlaysAvailable";
    case 8: return "Tutorials_GameCompleted";
    default:
        if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "No text %d for current game", n);
        return nullptr;
    }
}

// Needs a game with tutorials, which ShowsNow guarantees: always_on is set only where game is
// null, so with a game IsOn requires its tutorials. The 2D set-up must be paired with the restore
// at the end.
void TutPlay::RenderText(const char* token, float alpha) {
    Tutorials* tutorials = game->GetTutorials();
    eng_main_device->PrepareFor2D(1);
    eng_main_device->EnableBlendingType(0);
    tutorials->RenderBox(&kTextLine, 1);
    tutorials->RenderTextInBox(&kTextLine, EngLanguagesGetString(token), alpha);
    eng_main_device->RestoreAfter2D();
}

// Hides everything while a card is held or moving, once the deal is over, and while the clock
// waits for the deal or is paused. A game without a clock counts as running.
char TutPlay::ShowsNow() {
    if (!game || !IsOn() || gen->GetHeldCount() > 0 || gen->AnimIsOn() || gen->gen_current.game_over) return 0;
    GameTime* clock = game->GetGameTime();
    return !(clock && (clock->AreWeWaitingForDeal() || clock->IsGamePaused()));
}

// Chains a hash over the values that decide the picture: the fade, the text line, and each arrow's
// rule and shape. Anything new that Render comes to depend on must be added here, or a change in
// it will go unnoticed.
unsigned long long TutPlay::PictureKey() {
    if (!ShowsNow()) return 0;
    unsigned long long h = EngHash64(&num_arrows, sizeof(num_arrows));
    h = EngHash64(&arrow_alpha, sizeof(arrow_alpha), h);
    h = EngHash64(&text_number, sizeof(text_number), h);
    for (int i = 0; i < num_arrows; i++) {
        const TutPlayArrow& a = arrows[i];
        h = EngHash64(&a.part, sizeof(a.part), h);
        h = EngHash64(&a.segments, sizeof(a.segments), h);
        h = EngHash64(a.points, sizeof(a.points), h);
        h = EngHash64(&a.start, sizeof(a.start), h);
        h = EngHash64(&a.end, sizeof(a.end), h);
    }
    // Zero is reserved for nothing showing, so a hash that happens to be 0 becomes 1.
    return h ? h : 1;
}

// The advice's text steps to its next line at a set time.
double TutPlay::NextChangeDue() const {
    if (current_arrow < num_arrows && arrows[current_arrow].part) return next_text_time;
    return 1e300;
}

// Draws the arrows with lighting off and blending on, restores both, and then draws the first
// arrow's advice. With no arrows, only the message that no plays are left appears.
void TutPlay::Render() {
    if (!eng_main_device || !ShowsNow()) return;
    if (num_arrows == 0) {
        RenderText("Tutorials_NoMorePlaysAvailable", 0.8f);
        return;
    }
    eng_main_device->TurnOffLighting();
    eng_main_device->EnableBlendingType(0);
    eng_main_device->SetTransformMatrixIdentity();
    for (int i = 0; i < num_arrows; i++) RenderMoveArrow(i);
    eng_main_device->DisableBlending();
    eng_main_device->TurnOnLighting();
    const TutPlayPart* part = arrows[0].part;
    if (part) RenderText(part->tokens[text_number], 0.8f);
}

// Reports the geometry that Render would draw, without drawing it. The skips, depth and widths
// must match RenderMoveArrow, or the reported area will not cover the picture. text_line is
// written only if something shows.
char TutPlay::DrawnShape(void (*corner)(int arrow, float x, float y, float z, void* data), void* data,
                         Dimension* text_line) {
    if (!eng_main_device || !ShowsNow()) return 0;
    Tutorials* tutorials = game->GetTutorials();
    EngTexture* picture = tutorials ? tutorials->GetPicture() : nullptr;
    for (int n = 0; n < num_arrows && picture && picture->IsOk(); n++) {
        const TutPlayArrow& a = arrows[n];
        if (a.length <= 0) continue;
        const float z = (a.start.z > a.end.z ? a.start.z : a.end.z) + 0.5f;
        if (a.segments == 0) {
            // Its quads lie along the line between its ends, as wide as
            // an arrow.
            const float dx = (a.end.x - a.start.x) / a.length, dy = (a.end.y - a.start.y) / a.length;
            const float nx = -dy * kArrowWidth / 2, ny = dx * kArrowWidth / 2;
            // Four corners, two at each end, with half of kArrowWidth on either side of the line.
            for (const Vector3d* end : {&a.start, &a.end})
                for (float side : {1.0f, -1.0f}) corner(n, end->x + nx * side, end->y + ny * side, z, data);
            continue;
        }
        for (int k = 0; k < a.segments; k++) {
            corner(n, a.points[k][0], a.points[k][1], z, data);
            corner(n, a.points[k][2], a.points[k][3], z, data);
        }
    }
    *text_line = kTextLine;
    // The two cases in which Render draws text: the message for no moves, or the first arrow's
    // rule.
    return num_arrows == 0 || arrows[0].part;
}

void TutPlay::RenderMoveArrow(int n) {
    const TutPlayArrow& a = arrows[n];
    Tutorials* tutorials = game ? game->GetTutorials() : nullptr;
    EngTexture* picture = tutorials ? tutorials->GetPicture() : nullptr;
    if (a.length <= 0 || !picture || !picture->IsOk()) return;
    // The four colours repeat, so arrow 5 has the same colour as arrow 1.
    const ColourRGB& c = cols[n % 4];
    // With eight or more arrows each is drawn fainter, and the fade scales both levels.
    const float alpha = (num_arrows < 8 ? 0.3f : 0.225f) * arrow_alpha;
    // Lies half a unit above the higher of the two ends.
    const float z = (a.start.z > a.end.z ? a.start.z : a.end.z) + 0.5f;
    // Draws one piece of the arrow between two pairs of edge points. u runs along the arrow and v
    // across it, so pieces that share an edge and its u value join up.
    auto quad = [&](const float* l0, const float* r0, const float* l1, const float* r1, float u0, float u1) {
        EngTextureCornersInfo info;
        const float* pts[4] = {l0, r0, l1, r1};
        const float us[4] = {u0, u0, u1, u1}, vs[4] = {0.5f, 0.75f, 0.5f, 0.75f};
        for (int k = 0; k < 4; k++) {
            info.pos[k][0] = pts[k][0], info.pos[k][1] = pts[k][1], info.pos[k][2] = z;
            info.tc[k][0] = us[k], info.tc[k][1] = vs[k];
            info.colour[k][0] = c.r, info.colour[k][1] = c.g, info.colour[k][2] = c.b, info.colour[k][3] = alpha;
        }
        picture->DrawSpecifyingCorners(&info);
    };
    if (a.segments == 0) {
        const float dx = (a.end.x - a.start.x) / a.length, dy = (a.end.y - a.start.y) / a.length;
        const float nx = -dy * kArrowWidth / 2, ny = dx * kArrowWidth / 2;
        auto at = [&](float s, float side, float* out) {
            out[0] = a.start.x + dx * s + nx * side;
            out[1] = a.start.y + dy * s + ny * side;
        };
        // The end pieces keep a fixed length and only the middle stretches: a length of 20 is cut
        // at 0, 3, 17 and 20.
        const float cuts[4] = {0, kArrowWidth, a.length - kArrowWidth, a.length};
        const float us[4][2] = {{0, 0.125f}, {0.125f, 0.25f}, {0.25f, 0.499f}};
        const int order[3][2] = {{0, 1}, {1, 2}, {2, 3}};
        for (int s = 0; s < 3; s++) {
            float s0 = cuts[order[s][0]], s1 = cuts[order[s][1]];
            // Below twice kArrowWidth the fixed ends would overlap, so the arrow is cut into equal
            // thirds; a length of 4.5 gives three pieces of 1.5.
            if (a.length < 2 * kArrowWidth) s0 = a.length * s / 3, s1 = a.length * (s + 1) / 3;
            if (s1 <= s0) continue;
            float l0[2], r0[2], l1[2], r1[2];
            at(s0, 1, l0), at(s0, -1, r0), at(s1, 1, l1), at(s1, -1, r1);
            quad(l0, r0, l1, r1, us[s][0], us[s][1]);
        }
        return;
    }
    // Joins neighbouring points, giving one quad fewer than there are points. The first and last
    // quads take the picture's end sections and the rest repeat the middle one. SetupArrow makes
    // curves of at least 7 points, so the first and last are never the same quad.
    for (int k = 0; k + 1 < a.segments; k++) {
        const float u0 = k == 0 ? 0 : k == a.segments - 2 ? 0.25f : 0.125f;
        const float u1 = k == 0 ? 0.125f : k == a.segments - 2 ? 0.5f : 0.25f;
        quad(&a.points[k][0], &a.points[k][2], &a.points[k + 1][0], &a.points[k + 1][2], u0, u1);
    }
}
