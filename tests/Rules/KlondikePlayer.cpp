/*
 * Chooses moves from the live table, plays them through the pointer and records them so that
 * another table can replay the game. PlayToEnd repeats Next and Apply, and Next returns the first
 * move that fits in a fixed order of sources. Legality is judged here by separate rules, so a move
 * the game refuses ends the play with false. Next and PlayToEnd share moved_since_redeal, which
 * stops endless redeals.
 */
#include "KlondikePlayer.h"

namespace play {

namespace {

bool Red(int suit) { return suit == CARDS_SUIT_HEARTS || suit == CARDS_SUIT_DIAMONDS; }

}  // namespace

bool Apply(Table& t, const Action& a) { return a.to < 0 ? t.Click(a.from) : t.Drag(a.from, a.index, a.to); }

int KlondikePlayer::FoundationFor(const Card& c)
{
    int n = t.Live()->vars.num_foundations;
    for (int f = 0; f < n; f++) {
        CardGroup* g = t.Pile(10 + f);
        // An empty foundation takes any ace, whatever its suit; the first one that fits is
        // returned.
        if (g->num_cards == 0 ? c.rank == 1 : (g->GetTopCard()->suit == c.suit && g->GetTopCard()->rank == c.rank - 1))
            return f;
    }
    return -1;
}

bool KlondikePlayer::FitsOnTableau(const Card& c, int tab)
{
    CardGroup* g = t.Pile(200 + tab);
    if (g->num_cards == 0) return c.rank == 13;
    const Card* top = g->GetTopCard();
    return top->face_up && top->rank == c.rank + 1 && Red(top->suit) != Red(c.suit);
}

bool KlondikePlayer::Next(Action* a)
{
    Gen* live = t.Live();
    int tabs = live->vars.num_tableaus;
    CardGroup* waste = t.Pile(500);
    // Cards to the foundations.
    if (waste->num_cards > 0) {
        int f = FoundationFor(*waste->GetTopCard());
        if (f >= 0) return *a = Action{500, -1, 10 + f}, true;
    }
    for (int i = 0; i < tabs; i++) {
        CardGroup* g = t.Pile(200 + i);
        if (g->num_cards == 0 || !g->GetTopCard()->face_up) continue;
        int f = FoundationFor(*g->GetTopCard());
        if (f >= 0) return *a = Action{200 + i, g->num_cards - 1, 10 + f}, true;
    }
    // Whole face-up runs that uncover a card or leave a king's column.
    for (int i = 0; i < tabs; i++) {
        CardGroup* g = t.Pile(200 + i);
        int first = 0;
        while (first < g->num_cards && !g->cards[first].face_up) first++;
        // Skips a pile that is empty or has no face-up card.
        if (first >= g->num_cards) continue;
        const Card& c = g->cards[first];
        // A king at the bottom uncovers nothing, and without this it could wander between spaces
        // forever.
        if (first == 0 && c.rank == 13) continue;
        for (int k = 0; k < tabs; k++) {
            if (k == i || !FitsOnTableau(c, k)) continue;
            if (first == 0 && t.Pile(200 + k)->num_cards == 0) continue;
            return *a = Action{200 + i, first, 200 + k}, true;
        }
    }
    if (waste->num_cards > 0) {
        for (int k = 0; k < tabs; k++)
            if (FitsOnTableau(*waste->GetTopCard(), k)) return *a = Action{500, -1, 200 + k}, true;
    }
    CardGroup* deck = t.Pile(400);
    if (deck->num_cards > 0) return *a = Action{400, -1, -1}, true;
    if (waste->num_cards > 0 && moved_since_redeal) {
        // Cleared here and set again only by a drag, so a pass of nothing but deck clicks ends the
        // game as stuck.
        moved_since_redeal = false;
        return *a = Action{400, -1, -1}, true;
    }
    return false;
}

bool KlondikePlayer::PlayToEnd(int max_actions)
{
    Action a;
    while (!t.Won() && (int)actions.size() < max_actions && Next(&a)) {
        if (!Apply(t, a)) return false;
        // Recorded only after the game accepted it, so the list holds just actions that worked.
        actions.push_back(a);
        if (a.to >= 0) moved_since_redeal = true;
    }
    return t.Won();
}

}  // namespace play
