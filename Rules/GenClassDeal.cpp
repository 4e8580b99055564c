// Dealing: the deck is filled in a fixed order, shuffled from the deal
// number, planned by the solitaire and handed to the deal animation.
#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngRandom.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kShuffleSwaps = 70000 };

// Fills each 13-card block of the deck with one suit, ranks 1..13; block b
// gets suit_of_block(b), called once per block in order, blocks running on
// across decks.
template <typename F>
void FillBlocks(CardGroup* deck, int blocks, F suit_of_block)
{
    for (int b = 0; b < blocks; b++) {
        int suit = suit_of_block(b);
        for (int r = 1; r <= 13; r++) deck->cards[b * 13 + r - 1].SetSuitAndRank(suit, r);
    }
}

int NextSuit(int suit, int skip)
{
    suit = (suit + 1) % 4;
    if (suit == skip) suit = (suit + 1) % 4;
    return suit;
}

}  // namespace

void GenClass::DoDeal(char new_deal, char use_seed, unsigned int seed)
{
    deal_animating = 0;
    EngRandomInit();
    Gen* g = &gen_current;
    if (!g->set_up) return;
    if (new_deal) {
        g->vars.deal_num = use_seed ? seed : EngRandom();
        // The deal's number in the log lets a deal be found again.
        const GenGame* row = GetCurrentGamesEntry(current_game);
        DebugInfo("Deal %u of %s", (unsigned)g->vars.deal_num, row ? row->code : "?");
    } else if (use_seed)
        EngRandomInitWithSeed(seed);
    SetupAndShuffleCards();
    CardsIntegrityCheck("After shuffle", 0);
    UpdateAllZRots();
    UpdateAllSpacings(1);
    if (deal_setup_func) {
        (this->*deal_setup_func)(0, 0, 0);
        CardsIntegrityCheck("After deal setup cb", 0);
        if (pre_do_deal_func) {
            (this->*pre_do_deal_func)(0, 0, 0);
            CardsIntegrityCheck("After pre do deal func", 0);
        }
        // Without an animation layer the plan is only written; nothing moves.
        if (!anim) return;
        anim->SetupFromDeal(new_deal);
        CardsIntegrityCheck("After setup from deal", 0);
        if (anim->IsOn()) {
            anim->SetFinishCB(&GenClass::PostDealCB);
            deal_animating = 1;
            return;
        }
    }
    // No deal animation runs, so none will end the deal: end it here, once.
    PostDealCB(0, 0, 0);
}

void GenClass::SetupAndShuffleCards()
{
    if (!gen_current.set_up) return;
    SetupDeck();
    ShuffleDeck(1);
}

void GenClass::SetupDeck()
{
    Gen* g = &gen_current;
    CardGroup* deck = &g->deck;
    int n = deck->num_cards;
    if (!deck->cards || n > deck->max_cards) return;
    int cur = current_game;
    bool spider = cur >= 0 && (cur == m_SP3S || cur == m_SPT3 || cur == m_SP2S || cur == m_SPT2 ||
                               cur == m_SP1S || cur == m_SPT1);
    if (!spider) {
        // Only a deck holding every card of the game starts from the fixed
        // order: cards gathered for a redeal while others lie on the
        // foundations keep their own faces, or the fill would copy the cards
        // at home into the deal and lose as many of the gathered ones.
        if (n != g->vars.total_cards) return;
        if (n == 52 || n == 104 || n == 156) FillBlocks(deck, n / 13, [](int b) { return b % 4; });
        return;
    }
    EngRandomInitWithSeed(g->vars.deal_num);
    bool spiderette = cur == m_SPT3 || cur == m_SPT2 || cur == m_SPT1;
    int expected = spiderette ? 52 : 104;
    if (n != expected) {
        const char* what = cur == m_SP3S   ? "Spider3"
                           : cur == m_SPT3 ? "Spiderette3"
                           : cur == m_SP2S ? "Spider2"
                           : cur == m_SPT2 ? "Spiderette2"
                           : cur == m_SP1S ? "Spider1"
                                           : "Spiderette1";
        DebugErrorAlt(__PRETTY_FUNCTION__, "%s but num cards %d", what, n);
    }
    int blocks = (n / 52) * 4;
    if (cur == m_SP3S || cur == m_SPT3) {
        int left_out = static_cast<int>(EngRandom() & 3);
        int suit = left_out == 0 ? 1 : 0;
        FillBlocks(deck, blocks, [&suit, left_out](int) {
            int s = suit;
            suit = NextSuit(suit, left_out);
            return s;
        });
    } else if (cur == m_SP2S || cur == m_SPT2) {
        int red = 2 * static_cast<int>(EngRandom() & 1);
        int black = 2 * static_cast<int>(EngRandom() & 1) + 1;
        FillBlocks(deck, blocks, [red, black](int b) { return (b % 2) == 0 ? red : black; });
    } else {
        int suit = static_cast<int>(EngRandom() & 3);
        FillBlocks(deck, blocks, [suit](int) { return suit; });
    }
    deck->num_cards = static_cast<EngInt16>(blocks * 13);
}

void GenClass::ShuffleDeck(char)
{
    CardGroup* deck = &gen_current.deck;
    unsigned int n = deck->num_cards > 0 ? static_cast<unsigned int>(deck->num_cards) : 0;
    if (n <= 1 || !deck->cards) return;
    EngRandomInitWithSeed(gen_current.vars.deal_num);
    Card* c = deck->cards;
    for (int k = 0; k < kShuffleSwaps; k++) {
        unsigned int i = (EngRandom() % (n - 1)) + 1;
        unsigned int j;
        do {
            j = EngRandom() % (n - 1);
        } while (j >= i);
        CardsSuit s = c[i].suit;
        CardsRank r = c[i].rank;
        c[i].suit = c[j].suit;
        c[i].rank = c[j].rank;
        c[j].suit = s;
        c[j].rank = r;
    }
    for (unsigned int k = 0; k < n; k++) c[k].SetSuitAndRank(c[k].suit, c[k].rank);
}

char GenClass::PostDealCB(int a, int b, char c)
{
    deal_animating = 0;
    host->GameTimeDealFinished();
    CardsIntegrityCheck("After deal", 0);
    gen_current.deal.cards.Reset(GetCards(), 0);
    tutorial_prompt_pending = 1;
    char result = 0;
    if (post_deal_func) {
        result = (this->*post_deal_func)(a, b, c);
        CardsIntegrityCheck("After post deal cb", 0);
    } else if (autoplay_func) {
        result = (this->*autoplay_func)(a, b, c);
        CardsIntegrityCheck("After post deal autoplay", 0);
    }
    return result;
}

unsigned int GenClass::GetNewDealSeed() { return EngRandom(); }
