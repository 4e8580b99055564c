// A plain Klondike player for tests: it looks at the live table and chooses
// the next pointer action by simple priorities (cards to the foundations,
// runs that uncover a face-down card, the waste onto the tableaus, then the
// deck), and gives up when a pass through the deck brings nothing new.
#pragma once
#include <vector>

#include "PlayHarness.h"

namespace play {

// A drag of a card (and the cards on it) onto a pile, or a click on a pile
// when to is negative.
struct Action {
    int from;
    int index;
    int to;
};

bool Apply(Table& t, const Action& a);

class KlondikePlayer {
public:
    explicit KlondikePlayer(Table& table) : t(table) {}
    // The next action, or false when the player sees nothing to do.
    bool Next(Action* a);
    // Plays until won or stuck; every action is kept in actions.
    bool PlayToEnd(int max_actions = 3000);

    std::vector<Action> actions;

private:
    int FoundationFor(const Card& c);
    bool FitsOnTableau(const Card& c, int tab);

    Table& t;
    bool moved_since_redeal = true;
};

}  // namespace play
