/*
 * Plays the stock-building rows as plain data for a depth-first search: a position is a State
 * whose piles sit in fixed slots, and a Rules value steers the shared code. RulesFor picks the
 * rules, StartFrom turns a dealt table into the first State, and MakeModel wraps Moves, Apply, a
 * win test and Key for the search. Moves lists what a position allows; Apply plays one such move
 * without checking it again, then settles the table. Moves name places as the table numbers them
 * while piles are indexed by slot, so SlotOf and PlaceOf translate between the two.
 */
#include "StockBuilderSearch.h"

#include <algorithm>

namespace stock_search {

namespace {

using deal_model::Card;
using rules_search::PointerMove;
using Pile = std::vector<Card>;

// Each range starts where the one before ends, leaving room for 12 foundations, 13 tableaus (WAMO)
// and 20 reserves (TWEN). A row with more piles needs these starts and the limits in SlotOf moved
// together.
enum { kDeck = 0, kWaste = 1, kFoundation = 2, kTableau = 14, kReserve = 27, kSlots = 47 };

// Callers index the piles with the result directly, so a place outside these ranges, which gives
// -1, must not reach them.
int SlotOf(int place)
{
    if (place == 400) return kDeck;
    if (place == 500) return kWaste;
    if (place >= 10 && place < 22) return kFoundation + place - 10;
    if (place >= 200 && place < 213) return kTableau + place - 200;
    if (place >= 600 && place < 620) return kReserve + place - 600;
    return -1;
}

// The inverse of SlotOf; it tests only upper bounds, so it depends on the order of the slot
// ranges. Slot 15 gives place 201.
int PlaceOf(int slot)
{
    if (slot == kDeck) return 400;
    if (slot == kWaste) return 500;
    if (slot < kTableau) return 10 + slot - kFoundation;
    if (slot < kReserve) return 200 + slot - kTableau;
    return 600 + slot - kReserve;
}

bool Red(int suit) { return suit == 0 || suit == 2; }

// The rank tests: without the wrap flag nothing steps onto or off the base
// rank the wrong way; otherwise ranks run round from king to ace.
bool Down(const Rules& r, int base, int above, int below)
{
    // With base 5 and no wrap, nothing goes below a 5, while an ace still takes a king below it.
    if (above == base && !r.wrap) return false;
    return (above == 1 ? 13 : above - 1) == below;
}

bool Up(const Rules& r, int base, int below, int above)
{
    // The same border from the other side: with base 5 and no wrap a 4 takes nothing, while a king
    // is followed by an ace.
    if (above == base && !r.wrap) return false;
    return (below == 13 ? 1 : below + 1) == above;
}

// A short-lived view that applies the rules to one State. It keeps references, so both must
// outlive it, and its own copy of the base, where the 0 of a base not yet chosen is read as 1.
class Table {
public:
    Table(const Rules& rules, State& state) : r(rules), s(state), base(state.base < 1 ? 1 : state.base) {}

    Pile& At(int slot) { return s.piles[slot]; }
    // The pointer leads into the pile itself, so it must not be used after a Move that touches
    // that pile.
    const Card* Top(int slot) { return At(slot).empty() ? nullptr : &At(slot).back(); }

    // Compares rank and suit only; whether either card lies face up is left to the caller.
    bool Fits(const Card& c, const Card& on)
    {
        switch (r.build) {
        case Build::AltDown: return Down(r, base, on.rank, c.rank) && Red(on.suit) != Red(c.suit);
        case Build::SuitDown: return Down(r, base, on.rank, c.rank) && on.suit == c.suit;
        case Build::ColourDown: return Down(r, base, on.rank, c.rank) && Red(on.suit) == Red(c.suit);
        case Build::UpOrDown: return Down(r, base, on.rank, c.rank) || Up(r, base, on.rank, c.rank);
        default: return false;
        }
    }

    bool HomeTakes(int f, const Card& c)
    {
        Pile& p = At(kFoundation + f);
        // Needed where ranks wrap: a pile begun on 5 ends on 4, and the rank test alone would then
        // let a second 5 follow.
        if (p.size() >= 13) return false;
        if (p.empty()) {
            if (r.home != Home::Twenty) return c.rank == base;
            if (c.rank != (f < 4 ? 1 : 13)) return false;
            // Two decks hold two aces and two kings of each suit, so a suit that already has a
            // pile in this half may not open another; its second copy must go home on the pile
            // running the other way.
            for (int g = f < 4 ? 0 : 4; g < (f < 4 ? 4 : 8); g++)
                if (g != f && !At(kFoundation + g).empty() && At(kFoundation + g)[0].suit == c.suit) return false;
            return true;
        }
        const Card& t = p.back();
        switch (r.home) {
        case Home::SuitUp: return t.suit == c.suit && Up(r, base, t.rank, c.rank);
        case Home::AltUp: return Red(t.suit) != Red(c.suit) && Up(r, base, t.rank, c.rank);
        case Home::AnyUp: return Up(r, base, t.rank, c.rank);
        case Home::Twenty:
            return t.suit == c.suit && (f < 4 ? Up(r, base, t.rank, c.rank) : Down(r, base, t.rank, c.rank));
        }
        return false;
    }

    // Asked only about an empty tableau. BelowBase wants a 7 when the base is 8 and a king when it
    // is an ace; FromStock can test from >= kReserve because the reserves are the last slots.
    bool SpaceTakes(const Card& c, int count, int from)
    {
        switch (r.space) {
        case Space::Any: return true;
        case Space::King: return c.rank == 13;
        case Space::BelowBase: return c.rank == (base == 1 ? 13 : base - 1);
        case Space::FromStock: return count == 1 && (from == kDeck || from >= kReserve);
        default: return false;
        }
    }

    // How many cards of tableau slot t may be lifted together, at most.
    int Liftable(int t)
    {
        Pile& p = At(t);
        int n = static_cast<int>(p.size());
        if (n == 0 || !p.back().face_up) return 0;
        if (r.lift == Lift::One) return 1;
        // Grows from the top card downwards and stops at the first face-down card or, for runs, at
        // the first card that does not fit the one beneath it. A black 9, red 8, black 7 on top of
        // an AltDown pile give 3.
        int k = 1;
        while (k < n && p[n - k - 1].face_up && (r.lift == Lift::AnyGroup || Fits(p[n - k], p[n - k - 1]))) k++;
        return k;
    }

    // Liftable gives the longest run and this narrows it: under KingHeadedRun two or more cards
    // move only with a king at their head, while a single card is free to go.
    bool LiftAllowed(int t, int count)
    {
        if (r.lift != Lift::KingHeadedRun || count < 2) return true;
        return At(t)[At(t).size() - count].rank == 13;
    }

    // Keeps the cards in order and turns them face up. The two slots must differ, as the loop runs
    // to the size of the source pile, and count may not exceed that size, since the subtraction is
    // unsigned.
    void Move(int from, int count, int to)
    {
        Pile& a = At(from);
        Pile& b = At(to);
        for (size_t i = a.size() - count; i < a.size(); i++) {
            b.push_back(a[i]);
            b.back().face_up = true;
        }
        a.resize(a.size() - count);
    }

    void ClickDeck()
    {
        Pile& deck = At(kDeck);
        if (r.deck_to == DeckTo::Waste) {
            if (deck.empty()) {
                // A negative count means redeals without end, so it passes both tests and is never
                // lowered.
                if (s.redeals_left == 0) return;
                if (s.redeals_left > 0) s.redeals_left--;
                Pile& waste = At(kWaste);
                // Turning cards one by one reversed them onto the waste, so walking it backwards
                // puts the first card turned on top of the deck again. The redeal is a click of
                // its own and turns no card.
                for (auto it = waste.rbegin(); it != waste.rend(); ++it) {
                    deck.push_back(*it);
                    deck.back().face_up = false;
                }
                waste.clear();
                return;
            }
            for (int k = 0; k < r.turn && !deck.empty(); k++) Move(kDeck, 1, kWaste);
            return;
        }
        // One card goes to each pile until the deck runs out: the 16 cards AGBE has left after its
        // deal come as 7, 7 and 2.
        int first = r.deck_to == DeckTo::EachReserve ? kReserve : kTableau;
        int piles = r.deck_to == DeckTo::EachReserve ? r.reserves : r.tableaus;
        for (int i = 0; i < piles && !deck.empty(); i++) Move(kDeck, 1, first + i);
    }

    // The first card of tableau 0-3 becomes the base: it goes home and every
    // empty tableau is dealt a card from the deck.
    void ChooseBase(int t)
    {
        // The rank has to be read before the card leaves. QOIT opens with four of nine tableaus
        // filled, so the emptied one and the five others draw six cards.
        s.base = At(t).back().rank;
        base = s.base;
        s.base_chosen = true;
        Move(t, 1, kFoundation);
        for (int i = 0; i < r.tableaus; i++)
            if (At(kTableau + i).empty() && !At(kDeck).empty()) Move(kDeck, 1, kTableau + i);
    }

    // What the table does by itself after every move.
    void Settle()
    {
        // Turning tops up comes first and covers the piles a move has just uncovered; cards
        // brought in by the refills below are turned up by Move.
        for (int i = 0; i < r.tableaus; i++)
            if (!At(kTableau + i).empty()) At(kTableau + i).back().face_up = true;
        if (r.refill == Refill::ReservesFromDeck) {
            for (int i = 0; i < r.reserves && !At(kDeck).empty(); i++)
                if (At(kReserve + i).empty()) Move(kDeck, 1, kReserve + i);
            return;
        }
        for (int i = 0; i < r.tableaus; i++) {
            if (!At(kTableau + i).empty()) continue;
            int from = -1;
            bool waste = !At(kWaste).empty(), deck = !At(kDeck).empty();
            // At most one source is picked for each empty tableau, and the piles are looked at
            // afresh each time, so a source that runs dry gives way to the next or leaves the
            // space open.
            if (r.refill == Refill::TableausFromReserve && !At(kReserve).empty()) from = kReserve;
            if (r.refill == Refill::TableausWasteFirst) from = waste ? kWaste : deck ? kDeck : -1;
            if (r.refill == Refill::TableausDeckFirst) from = deck ? kDeck : waste ? kWaste : -1;
            if (from >= 0) Move(from, 1, kTableau + i);
        }
    }

    const Rules& r;
    State& s;
    int base;
};

// Single-card sources besides the tableaus: waste, reserves, the deck.
std::vector<int> CardSources(const Rules& r)
{
    std::vector<int> out;
    if (r.deck_to == DeckTo::Waste) out.push_back(kWaste);
    for (int i = 0; i < r.reserves; i++) out.push_back(kReserve + i);
    if (r.deck_is_source) out.push_back(kDeck);
    return out;
}

std::vector<PointerMove> Moves(const Rules& r, const State& st)
{
    // The queries below only read the position.
    State& s = const_cast<State&>(st);
    Table t(r, s);
    std::vector<PointerMove> out;
    auto add = [&](int from, int count, int to) { out.push_back(PointerMove{PlaceOf(from), count, PlaceOf(to)}); };
    if (!s.base_chosen) {
        // The base choice is written as a move with count 0 from a tableau, which Apply tells from
        // a deck click by its place. Nothing else is offered until it is made.
        for (int i = 0; i < 4; i++)
            if (t.At(kTableau + i).size() == 1) out.push_back(PointerMove{200 + i, 0, 0});
        return out;
    }
    std::vector<int> singles = CardSources(r);
    std::vector<int> all;
    for (int i = 0; i < r.tableaus; i++) all.push_back(kTableau + i);
    all.insert(all.end(), singles.begin(), singles.end());

    // Cards home first.
    for (int from : all) {
        const Card* c = t.Top(from);
        // Deck cards lie face down yet may be played when the deck is a source, hence the
        // exception.
        if (!c || (!c->face_up && from != kDeck)) continue;
        // Only the first foundation that takes the card is offered. In Twenty, a 7 that fits both
        // a rising pile at 6 and a falling pile at 8 of its suit therefore goes to the rising one.
        for (int f = 0; f < r.foundations; f++)
            if (t.HomeTakes(f, *c)) {
                add(from, 1, kFoundation + f);
                break;
            }
    }
    // Runs between tableaus, those that uncover or empty a pile first, then
    // those that bare the lowest card.
    std::vector<std::pair<int, PointerMove>> later;
    for (int i = 0; i < r.tableaus; i++) {
        int from = kTableau + i;
        Pile& p = t.At(from);
        int most = t.Liftable(from);
        for (int count = most; count >= 1; count--) {
            if (!t.LiftAllowed(from, count)) continue;
            const Card& c = p[p.size() - count];
            bool whole = count == static_cast<int>(p.size());
            bool uncovers = !whole && !p[p.size() - count - 1].face_up;
            // Moving the tail of a run that could have moved whole gains nothing.
            bool shifts = r.lift != Lift::One && !whole && !uncovers && t.Fits(c, p[p.size() - count - 1]);
            // Empty tableaus are interchangeable, so one target is enough for each count. A whole
            // pile is not offered a space at all, as that would only change its place.
            bool space_done = false;
            for (int j = 0; j < r.tableaus; j++) {
                if (j == i) continue;
                int to = kTableau + j;
                const Card* top = t.Top(to);
                bool ok = top ? t.Fits(c, *top) : (!whole && !space_done && t.SpaceTakes(c, count, from));
                if (!ok) continue;
                if (!top) space_done = true;
                PointerMove m{PlaceOf(from), count, PlaceOf(to)};
                if (uncovers || whole)
                    out.push_back(m);
                else if (!shifts)
                    later.push_back({p[p.size() - count - 1].rank, m});
            }
        }
    }
    // Sorted by the rank of the card left on top, lowest first; the stable sort keeps equal ranks
    // in the order found.
    std::stable_sort(later.begin(), later.end(),
                     [](const std::pair<int, PointerMove>& a, const std::pair<int, PointerMove>& b) {
                         return a.first < b.first;
                     });
    for (const auto& m : later) out.push_back(m.second);
    // Single cards onto the tableaus.
    for (int from : singles) {
        const Card* c = t.Top(from);
        if (!c) continue;
        bool space_done = false;
        for (int j = 0; j < r.tableaus; j++) {
            const Card* top = t.Top(kTableau + j);
            bool ok = top ? t.Fits(*c, *top) : (!space_done && t.SpaceTakes(*c, 1, from));
            if (!ok) continue;
            if (!top) space_done = true;
            add(from, 1, kTableau + j);
        }
    }
    // Parking: deck cards onto reserves, reserve tops into an empty reserve.
    // A deck card is best buried on a card that goes home after it.
    if (r.reserves_take_deck_cards && t.Top(kDeck)) {
        // Steps from the base round to the rank, 0 to 12: with base 5 a king counts 8, an ace 9
        // and a 4 counts 12.
        auto after_base = [&](int rank) { return (rank - t.base + 13) % 13; };
        int card = after_base(t.Top(kDeck)->rank);
        std::vector<std::pair<int, int>> parks;
        for (int i = 0; i < r.reserves; i++) {
            const Card* top = t.Top(kReserve + i);
            // Lower scores are offered first. With base 5 and a 7 on the deck (2 steps), a reserve
            // showing a 9 scores 2, an empty one 50 and one showing a 6 scores 101, since the 7
            // would then block a card that is needed sooner.
            int score = !top ? 50 : after_base(top->rank) > card ? after_base(top->rank) - card
                                                                  : 100 + card - after_base(top->rank);
            parks.push_back({score, i});
        }
        std::stable_sort(parks.begin(), parks.end());
        for (const auto& p : parks) add(kDeck, 1, kReserve + p.second);
    }
    if (r.reserves_take_into_empty)
        for (int i = 0; i < r.reserves; i++) {
            // Only the first empty reserve is filled, and only from piles of two or more, because
            // moving a lone card would just swap an empty reserve for another.
            if (!t.At(kReserve + i).empty()) continue;
            for (int j = 0; j < r.reserves; j++)
                if (t.At(kReserve + j).size() > 1) add(kReserve + j, 1, kReserve + i);
            break;
        }
    // The deck last.
    bool deck_moves = !t.At(kDeck).empty() || (r.deck_to == DeckTo::Waste && s.redeals_left != 0 &&
                                               !t.At(kWaste).empty());
    // An empty deck can still be clicked while a redeal and waste cards remain. A deck that is
    // itself a source is played card by card instead.
    if (r.deck_to != DeckTo::Nowhere && !r.deck_is_source && deck_moves) out.push_back(PointerMove{400, 0, 0});
    return out;
}

// Count 0 marks a click, on the deck at 400 or on a tableau for the base; other moves carry cards.
// Settling belongs to the move, so the next position already has its refills.
void Apply(const Rules& r, State& s, const PointerMove& m)
{
    Table t(r, s);
    if (m.count == 0 && m.from == 400)
        t.ClickDeck();
    else if (m.count == 0)
        t.ChooseBase(SlotOf(m.from));
    else
        t.Move(SlotOf(m.from), m.count, SlotOf(m.to));
    t.Settle();
}

std::string Key(const State& s)
{
    std::string k;
    k.reserve(256);
    for (const Pile& p : s.piles) {
        for (const Card& c : p) {
            k += static_cast<char>('A' + c.suit * 13 + c.rank);
            if (!c.face_up) k += '_';
        }
        k += '|';
    }
    // The same piles with fewer redeals left are a different position. A base not yet chosen shows
    // as 0, so base_chosen needs no entry.
    k += std::to_string(s.redeals_left) + '/' + std::to_string(s.base);
    return k;
}

}  // namespace

// Sets only what differs from the defaults in Rules: the FortyThieves rows, for instance, keep one
// card a turn, no redeal and spaces open to any card.
Rules RulesFor(const std::string& code)
{
    Rules r;
    r.decks = (code == "CANF" || code == "AGBE" || code == "AGSO") ? 1 : 2;
    r.foundations = r.decks * 4;
    if (code == "CANF") {
        r.tableaus = 4;
        r.reserves = 1;
        r.turn = 3;
        r.redeals = -1;
        r.refill = Refill::TableausFromReserve;
    } else if (code == "FOTH" || code == "FOTE" || code == "STRE" || code == "NUTE" || code == "WAMO") {
        r.tableaus = code == "WAMO" ? 13 : 10;
        r.build = (code == "STRE" || code == "NUTE") ? Build::AltDown : Build::SuitDown;
        r.lift = code == "FOTE" ? Lift::AnyGroup : code == "NUTE" ? Lift::Run : Lift::One;
    } else if (code == "HARP" || code == "GARG" || code == "STEP") {
        r.tableaus = code == "STEP" ? 7 : 9;
        r.lift = code == "HARP" ? Lift::KingHeadedRun : Lift::Run;
        r.space = code == "STEP" ? Space::Any : Space::King;
        r.redeals = code == "HARP" ? 3 : 1;
    } else if (code == "AGBE" || code == "AGSO") {
        r.tableaus = 7;
        r.wrap = true;
        if (code == "AGBE") {
            r.reserves = 7;
            r.space = Space::BelowBase;
            r.deck_to = DeckTo::EachReserve;
        } else {
            r.build = Build::ColourDown;
            r.space = Space::None;
            r.deck_to = DeckTo::EachTableau;
        }
    } else if (code == "QOIT" || code == "BLBR") {
        r.tableaus = 9;
        r.reserves = 1;
        r.home = Home::AltUp;
        r.lift = Lift::One;
        r.space = Space::None;
        r.refill = code == "QOIT" ? Refill::TableausWasteFirst : Refill::TableausDeckFirst;
        r.choose_base = code == "QOIT";
    } else if (code == "KING") {
        r.tableaus = 8;
        r.home = Home::AnyUp;
        r.build = Build::UpOrDown;
        r.lift = Lift::One;
        r.deck_to = DeckTo::Nowhere;
    } else if (code == "NEYO") {
        r.tableaus = 8;
        r.reserves = 3;
        r.wrap = true;
        r.lift = Lift::One;
        r.space = Space::FromStock;
        r.deck_to = DeckTo::Nowhere;
        r.deck_is_source = true;
        r.reserves_take_deck_cards = true;
    } else if (code == "TWEN") {
        r.reserves = 20;
        r.home = Home::Twenty;
        r.build = Build::None;
        r.deck_to = DeckTo::EachReserve;
        r.reserves_take_into_empty = true;
        r.refill = Refill::ReservesFromDeck;
    }
    return r;
}

State StartFrom(const Rules& r, const deal_model::Layout& dealt)
{
    State s;
    // Every slot exists from the start, so piles the row lacks are simply empty and can be read
    // without a test.
    s.piles.assign(kSlots, Pile());
    for (const auto& kv : dealt) s.piles[SlotOf(kv.first)] = kv.second;
    s.redeals_left = r.redeals;
    s.base_chosen = !r.choose_base;
    const Pile& f0 = s.piles[kFoundation];
    // The base comes from the card the plan dealt to the first foundation, so the piles must be
    // filled before this. It is 1 for Twenty or when that foundation is empty, and 0 while the
    // player has yet to choose.
    s.base = r.home == Home::Twenty ? 1 : r.choose_base ? 0 : f0.empty() ? 1 : f0[0].rank;
    return s;
}

rules_search::Model<State, PointerMove> MakeModel(const Rules& r)
{
    rules_search::Model<State, PointerMove> m;
    // The callbacks hold their own copy of the rules, so the model stays usable after the caller's
    // Rules is gone.
    m.moves = [r](const State& s) { return Moves(r, s); };
    m.apply = [r](State& s, const PointerMove& mv) { Apply(r, s, mv); };
    m.won = [r](const State& s) {
        size_t home = 0;
        for (int f = 0; f < r.foundations; f++) home += s.piles[kFoundation + f].size();
        return home == static_cast<size_t>(52 * r.decks);
    };
    m.key = Key;
    return m;
}

}  // namespace stock_search
