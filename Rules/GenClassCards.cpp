// The end of a won game, the small card tests every solitaire uses and the
// check that every card of the decks lies on the table exactly once.
#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Rules/GenClassInternal.h"

// Ends a won game and supplies the card tests and the integrity check used elsewhere in the rules.
// GameOver records the win, then either gathers the cards with an animation whose end calls
// GameOver2, or calls GameOver2 directly to bring up the closing screen. The rank and suit helpers
// read the current game's settings for high aces, base rank and wrapping. The integrity check
// counts the cards in the piles first and their faces second, logging what it finds.
void GenClass::GameOver()
{
    // Leaving here records nothing, so the statistics and the saved game stay as they are.
    if (host->AnimPlayerIsPlaying() == 1) return;
    // StdAutoplay returns at once when this flag is set, so it can't count the same win again.
    gen_current.game_over = 1;
    host->GameTimeGameOver();
    host->StatsAddCurrentGame(1, 0, 0);
    RemoveSavedGameForCurrentGame();
    // When the tutorial code reports that it dealt with the ending, the music, the gathering and
    // GameOver2 are all skipped.
    if (host->TutorialsProcessGameOver()) return;
    host->SoundPlayGameOverMusic();
    if (host->UserGatherCardsAfterWin() && anim && anim->SetupMoveAllCardsToDeck(3, 0.75f)) {
        anim->SetFinishCB(&GenClass::GameOver2);
        // Nothing but GameOver2 may follow the gathering, so a queued autoplay is dropped.
        anim->SetPostFinishCB(nullptr);
        return;
    }
    GameOver2(0, 0, 0);
}

char GenClass::GameOver2(int, int, char)
{
    if (saving) return 0;
    host->EffectsStopFoundations();
    host->AnimGameOverSetup(0.5f);
    if (anim) {
        // Both callbacks are cleared so that the end of a later animation doesn't lead back here.
        anim->SetFinishCB(nullptr);
        anim->SetPostFinishCB(nullptr);
    }
    if (!host->MWinIsOn())
        host->MWinStartScreensAtScreen(16, 1);
    else
        host->MWinGotoScreen(16);
    return 1;
}

int GenClass::GetCardSuit(Card* card) { return card ? card->suit : CARDS_SUIT_NONE; }

// A missing card gives 0, which matches no real rank. High aces come back as CARDS_RANK_ACE_HIGH,
// so callers must compare them with ranks converted the same way.
int GenClass::GetCardRank(Card* card, char aces_high)
{
    if (!card) return 0;
    if (aces_high && card->rank == CARDS_RANK_ACE) return CARDS_RANK_ACE_HIGH;
    return card->rank;
}

void GenClass::GetCardSuitAndRank(Card* card, char* suit, char* rank)
{
    GetCardSuitAndRank(card, static_cast<char>(gen_current.vars.aces_high), suit, rank);
}

// Either output may be null if it isn't wanted. Without a card both outputs keep their old values,
// so callers should set them beforehand.
void GenClass::GetCardSuitAndRank(Card* card, char aces_high, char* suit, char* rank)
{
    if (!card) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No card.");
        return;
    }
    if (suit) *suit = static_cast<char>(card->suit);
    if (rank) *rank = static_cast<char>(GetCardRank(card, aces_high));
}

// A value outside the four suits is neither red nor black, so it matches nothing, not even itself.
char GenClass::AreSuitsSameColour(int a, int b)
{
    auto red = [](int s) { return s == CARDS_SUIT_HEARTS || s == CARDS_SUIT_DIAMONDS; };
    auto black = [](int s) { return s == CARDS_SUIT_SPADES || s == CARDS_SUIT_CLUBS; };
    return (red(a) && red(b)) || (black(a) && black(b));
}

// True when b is the rank just below a. The base rank ends a run unless ranks_wrap is set: with
// base 5, 5 to 4 is refused, while 1 to 13 is allowed with aces low.
char GenClass::AreRanksSequentialDown(int a, int b)
{
    const GenVars& v = gen_current.vars;
    int base = v.foundation_rank < 1 ? 1 : v.foundation_rank;
    if (a == base && !v.ranks_wrap) return 0;
    int r = a - 1;
    if (!v.aces_high && a == 1) r = 13;
    if (v.aces_high && a == 2) r = 14;
    return r == b;
}

// The mirror of the downward test, so the barrier is on b: with base 5, 4 to 5 is refused without
// ranks_wrap, while 13 to 1 passes with aces low.
char GenClass::AreRanksSequentialUp(int a, int b)
{
    const GenVars& v = gen_current.vars;
    int base = v.foundation_rank < 1 ? 1 : v.foundation_rank;
    if (b == base && !v.ranks_wrap) return 0;
    int r = a + 1;
    if (!v.aces_high && r == 14) r = 1;
    if (v.aces_high && r == 15) r = 2;
    return r == b;
}

char GenClass::CurrentGameUses4Colours()
{
    // -1 is "no solitaire chosen yet": the cards made at the start, before a
    // player's solitaire is set, have two colours.
    if (current_game == -1) return 0;
    // A bad game number or an empty name is logged and falls back to two colours.
    if (current_game < 0 || current_game >= num_current_games) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid game num %d (%d)", current_game, num_current_games);
        return 0;
    }
    if (!current_games[current_game].name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename not setup for game num %d (%d)", current_game,
                      num_current_games);
        return 0;
    }
    return current_games[current_game].four_colours;
}

// Returns 1 if the cards are in order; text only marks the log lines, so that the step that called
// can be told apart.
char GenClass::CardsDoIntegrityCheck(const char* text)
{
    Gen* g = &gen_current;
    if (g->set_up != 1 && g->set_up != 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No init.");
        return 0;
    }
    if (!CheckOk()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "[%s] Not Ok", text);
        return 0;
    }
    int total = g->vars.total_cards;
    if (total != 52 && total != 104 && total != 156) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "[%s] Total Cards: %d", text, total);
        return 0;
    }
    int decks = total / 52;
    // The piles whose cards count: everything on the table and in the hand,
    // but not the cards still waiting in the deal pile.
    CardGroup* piles[2 + 1 + GEN_MAX_CELLS + GEN_MAX_FANS + GEN_MAX_TABLEAUS + GEN_MAX_FOUNDATIONS + GEN_MAX_RESERVES];
    // The array has room for the maximum of each kind, so the num_ counts must stay within their
    // GEN_MAX_ limits.
    int n = 0;
    piles[n++] = &g->deck;
    piles[n++] = &g->waste;
    piles[n++] = &g->selection.cards;
    for (int i = 0; i < g->vars.num_cells; i++) piles[n++] = &g->cells[i];
    for (int i = 0; i < g->vars.num_fans; i++) piles[n++] = &g->fans[i];
    for (int i = 0; i < g->vars.num_tableaus; i++) piles[n++] = &g->tableaus[i];
    for (int i = 0; i < g->vars.num_foundations; i++) piles[n++] = &g->foundations[i];
    for (int i = 0; i < g->vars.num_reserves; i++) piles[n++] = &g->reserves[i];
    int present = 0;
    for (int i = 0; i < n; i++) present += piles[i]->num_cards;
    // These two games may hold fewer cards than total_cards, so both the smaller number and the
    // full total are accepted below.
    bool memory = current_game >= 0 && (current_game == m_MEMO || current_game == m_MEM2);
    int expected = (current_game >= 0 && current_game == m_MEMO) ? 26
                   : (current_game >= 0 && current_game == m_MEM2) ? 52
                                                                    : total;
    if (present != expected && present != total) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "[%s] Total Cards Present %d != %d", text, present, expected);
        return 0;
    }
    // While the deal pile still holds cards, only the count is checked. PostDealCB empties that
    // pile, after which the faces are checked too.
    if (g->deal.cards.num_cards > 0) return 1;
    int cur = current_game;
    // SetupDeck fills these decks with fewer than four suits, so some cards repeat and others are
    // absent by design.
    if (cur >= 0 && (cur == m_SP1S || cur == m_SP2S || cur == m_SP3S || cur == m_SPT1 || cur == m_SPT2 ||
                     cur == m_SPT3))
        return 1;
    int counts[52] = {0};
    char ok = 1;
    for (int i = 0; i < n; i++) {
        CardGroup* p = piles[i];
        if (!p->cards) continue;
        for (int k = 0; k < p->num_cards; k++) {
            int suit = p->cards[k].suit;
            // High aces are folded back to 1 so that each card has one slot: suit 2 with rank 11
            // gives 2 * 13 + 10 = 36.
            int rank = p->cards[k].rank == CARDS_RANK_ACE_HIGH ? 1 : p->cards[k].rank;
            int index = suit * 13 + rank - 1;
            // This test must stay ahead of the count, since a bad suit or rank could index outside
            // the 52 slots.
            if (suit < 0 || suit > 3 || rank < 1 || rank > 13) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "[%s] Card %d: %d", text, index, -1);
                ok = 0;
                continue;
            }
            counts[index]++;
        }
    }
    for (int c = 0; c < 52; c++) {
        // Each card must appear once per deck. In the two memory games a card may also be gone
        // altogether, but not partly.
        if (counts[c] == decks || (memory && counts[c] == 0)) continue;
        DebugErrorAlt(__PRETTY_FUNCTION__, "[%s] Card %d: %d", text, c, counts[c]);
        ok = 0;
    }
    return ok;
}

// With quit_on_failure 0, as DoDeal passes it, a failure is only logged and play goes on.
// Otherwise the game is abandoned and the player is told why.
char GenClass::CardsIntegrityCheck(const char* text, char quit_on_failure)
{
    if (CardsDoIntegrityCheck(text)) return 1;
    if (quit_on_failure) {
        host->GameMenuReturnToMainMenu(12);
        host->MainQuitGameCB();
        host->MWinPopupMessage("SORRY!",
                               "Due to an internal problem (cards missing) your game had to be quit.\n\nPlease start "
                               "a new game.\n\nThis is a known problem which will be hopefully fixed soon.");
    }
    return 0;
}

// Returns one of two buffers used in turn, so two results can stand in one log call. A third call
// overwrites the first, so the text must not be kept.
char* GenClass::GetGroupTypeString(int place, int index)
{
    char* out = place_texts[place_text_index];
    place_text_index = static_cast<EngUInt8>((place_text_index + 1) % 2);
    const size_t size = sizeof(place_texts[0]);
    const GenVars& v = gen_current.vars;
    struct Kind {
        int base;
        int count;
        const char* single;
        const char* numbered;
    } kinds[] = {
        {GEN_PLACE_FOUNDATION, v.num_foundations, "Foundation", "Foundation %d"},
        {GEN_PLACE_CELL, v.num_cells, "Cell", "Cell %d"},
        {GEN_PLACE_TABLEAU, v.num_tableaus, "Tableau", "Tableau %d"},
        {GEN_PLACE_FAN, v.num_fans, "Fan", "Fan %d"},
        {GEN_PLACE_RESERVE, v.num_reserves, "Reserve", "Reserve %d"},
    };
    snprintf(out, size, "Unknown (%d)", place);
    if (place == GEN_PLACE_DECK) snprintf(out, size, "Deck");
    if (place == GEN_PLACE_WASTE) snprintf(out, size, "Waste");
    for (const Kind& k : kinds) {
        // A place code is the base of its kind plus the pile index. The first pile gets the bare
        // name, and base plus 3 gives, for example, "Cell 3".
        if (place == k.base)
            snprintf(out, size, "%s", k.single);
        else if (place > k.base && place < k.base + k.count)
            snprintf(out, size, k.numbered, place - k.base);
    }
    // A card index is appended, as in "Tableau 3:5"; a negative index leaves it out.
    if (index >= 0) {
        size_t len = strlen(out);
        snprintf(out + len, size - len, ":%d", index);
    }
    return out;
}
