/*
 * Works out where each card of a shuffled deck lies once a stock-building row is dealt. DealFor
 * builds a deck of the size Decks gives, shuffles it by the seed, rearranges it for TWEN and hands
 * it to the function PlanFor returns, which places the cards one by one through the Dealer. The
 * order of the To calls decides which card lands where, so swapping two of them deals a different
 * table.
 */
#include "StockBuilderPlans.h"

#include <algorithm>

namespace stock_plans {

namespace {

using deal_model::Card;
using deal_model::Dealer;

// Rounds over n tableaus, each round starting one tableau further right:
// 1, 2, ..., n cards.
void Triangle(Dealer& d, int n, bool face_up)
{
    for (int start = 0; start < n; start++)
        for (int i = start; i < n; i++) d.To(200 + i, face_up);
}

void TurnTopsUp(Dealer& d, int n)
{
    for (int i = 0; i < n; i++) {
        auto it = d.table.find(200 + i);
        if (it != d.table.end() && !it->second.empty()) it->second.back().face_up = true;
    }
}

// Only the first face_down cards lie face down: 40 cards over 10 tableaus with 20 down give each
// pile two hidden cards under two open ones.
void RoundRobin(Dealer& d, int cards, int tableaus, int face_down)
{
    for (int k = 0; k < cards; k++) d.To(200 + k % tableaus, k >= face_down);
}

bool AceOrKing(const Card& c) { return c.rank == 1 || c.rank == 13; }

// Twenty: the top eight positions cleared of aces and kings (each swapped
// with the lowest plain card from the bottom up), then the first ace and
// king of each suit further down swapped into them in the order met.
void ArrangeForTwenty(std::vector<Card>& deck)
{
    int n = static_cast<int>(deck.size());
    auto at = [&](int pos) -> Card& { return deck[n - 1 - pos]; };
    int low = n - 1;
    for (int pos = 0; pos < 8; pos++) {
        if (!AceOrKing(at(pos))) continue;
        while (AceOrKing(at(low))) low--;
        // low climbs from the bottom card and steps past each card it gives away. Two decks hold
        // 16 aces and kings and at most 8 plain cards are needed, so it stops far below the top
        // eight.
        std::swap(at(pos), at(low--));
    }
    bool seen[2][4] = {};
    int gathered = 0;
    for (int pos = 8; pos < n && gathered < 8; pos++) {
        Card& c = at(pos);
        if (!AceOrKing(c) || seen[c.rank == 13][c.suit]) continue;
        // Marked before the swap, because c names a place in the deck and holds the plain card
        // afterwards.
        seen[c.rank == 13][c.suit] = true;
        std::swap(c, at(gathered++));
    }
}

}  // namespace

// RulesFor splits the rows the same way, and the two must agree: the search counts a win as 52
// cards home per deck.
int Decks(const std::string& code)
{
    return (code == "CANF" || code == "AGBE" || code == "AGSO") ? 1 : 2;
}

deal_model::Plan PlanFor(const std::string& code)
{
    if (code == "CANF")
        return [](Dealer& d) {
            d.To(10);
            for (int i = 0; i < 4; i++) d.To(200 + i);
            for (int k = 0; k < 13; k++) d.To(600);
        };
    if (code == "FOTH" || code == "FOTE" || code == "STRE") return [](Dealer& d) { RoundRobin(d, 40, 10, 0); };
    if (code == "NUTE") return [](Dealer& d) { RoundRobin(d, 40, 10, 20); };
    if (code == "WAMO") return [](Dealer& d) { RoundRobin(d, 39, 13, 0); };
    if (code == "HARP" || code == "GARG" || code == "STEP") {
        int n = code == "STEP" ? 7 : 9;
        return [n](Dealer& d) {
            Triangle(d, n, false);
            TurnTopsUp(d, n);
        };
    }
    if (code == "AGBE" || code == "AGSO") {
        bool reserves = code == "AGBE";
        return [reserves](Dealer& d) {
            d.To(10);
            Triangle(d, 7, true);
            for (int r = 0; reserves && r < 7; r++) d.To(600 + r);
        };
    }
    if (code == "QOIT") return [](Dealer& d) {
            for (int k = 0; k < 11; k++) d.To(600);
            for (int i = 0; i < 4; i++) d.To(200 + i);
        };
    if (code == "BLBR") return [](Dealer& d) {
            for (int k = 0; k < 10; k++) d.To(600);
            for (int i = 0; i < 9; i++) d.To(200 + i);
            d.To(10);
        };
    if (code == "KING")
        return [](Dealer& d) {
            // last holds the top rank of each foundation. An ace opens the first empty one; any
            // other card goes home only on the foundation of its own column, so with last[2] at 4
            // a 5 met in column 2 goes to place 12. The column moves on either way, leaving that
            // tableau a card short.
            int last[8] = {0};
            for (int k = 0, c = 0; d.Left(); k++, c = (c + 1) % 8) {
                int rank = d.Peek().rank;
                int place = 200 + c;
                if (rank == 1) {
                    int f = static_cast<int>(std::find(last, last + 8, 0) - last);
                    last[f] = 1;
                    place = 10 + f;
                } else if (rank == last[c] + 1) {
                    last[c] = rank;
                    place = 10 + c;
                }
                d.To(place);
            }
        };
    if (code == "NEYO") return [](Dealer& d) {
            d.To(10);
            for (int i = 7; i >= 0; i--) d.To(200 + i);
        };
    if (code == "TWEN")
        return [](Dealer& d) {
            for (int k = 0; k < 8; k++) {
                // Relies on ArrangeForTwenty having put one ace and one king of each suit on top:
                // aces go to 10-13 and kings to 14-17, by suit.
                const Card& c = d.Peek();
                d.To(10 + (c.rank == 13 ? 4 : 0) + c.suit);
            }
            for (int r = 0; r < 20; r++) d.To(600 + r);
        };
    ADD_FAILURE() << "no plan for " << code;
    return [](Dealer&) {};
}

deal_model::Layout DealFor(const std::string& code, unsigned int seed)
{
    std::vector<Card> deck = deal_model::FreshDeck(Decks(code));
    deal_model::Shuffle(deck, seed);
    if (code == "TWEN") ArrangeForTwenty(deck);
    return deal_model::DealDeck(deck, PlanFor(code));
}

}  // namespace stock_plans
