// The LaBelleLucie family: LaBelleLucie, Shamrocks, Fan and Intelligence.
// The deck is dealt face up into eighteen small fans of which only the top
// card moves. LaBelleLucie and Intelligence may gather the fans and deal
// them again twice; Intelligence plays with two decks, sends aces home
// during the deal and refills every emptied fan with three cards from the
// deck.
#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngRandom.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kFans = 18, kRedeals = 2, kIntelligenceNonAces = 54 };

}  // namespace

void GenClass::IntelligenceSetup() { LaBelleLucieSetup(); }
void GenClass::ShamrocksSetup() { LaBelleLucieSetup(); }
void GenClass::FanSetup() { LaBelleLucieSetup(); }

void GenClass::LaBelleLucieSetup()
{
    int g = current_game;
    char intelligence = g == m_INTE, shamrocks = g == m_SHAM, fan = g == m_FANN;
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    float foundation_y = table_top_edge - GameLayoutsGetCurGameYVar(0) * card_height;
    Clear();
    if (intelligence)
        SetAttrs(104, 62, 0, 1.5f);
    else
        SetAttrs(52, 52, 0, 1.0f);
    SetDealSetupFunc(&GenClass::LaBelleLucieSetupDeal);
    SetSelectionFunc(&GenClass::LaBelleLucieSelection);
    SetConfirmDropSelectionFunc(&GenClass::LaBelleLucieConfirmDropSelection);
    SetAutoplayFunc(intelligence ? &GenClass::IntelligenceAutoplay : &GenClass::StdAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_FAN] = 8;
    v->drop_rule[GEN_KIND_FOUNDATION] = 10;
    v->drop_rule[GEN_KIND_FAN] = shamrocks ? 7 : intelligence ? 4 : 2;
    v->drop_rule[GEN_KIND_FAN_SPACE] = fan ? 17 : 19;
    if (fan) v->fan_space_rank = CARDS_RANK_KING;

    StdSetNFoundationsPosition(intelligence ? 8 : 4, 13, 0.0f, foundation_y, GameLayoutsGetCurGameXVar(0) * card_width,
                               0.0f, 1, 1, 1);
    LaBelleLuciePlaceFans();
    Gen* t = &gen_current;
    float column0_x = t->fans[0].pos.x;
    if (intelligence)
        StdSetDeckPos(t->fans[15].pos.x, t->fans[17].pos.y, 1, 0);
    else
        StdSetDeckPos(column0_x, foundation_y, g == m_LBLU ? 1 : 2, 0);
    if (g == m_LBLU || intelligence) {
        v->game_counter = kRedeals;
        GamesUpdateDeckCardSpaceForGame(1);
    }
    FinishedInit();
}

// Eighteen fans in a grid of 4 columns (Shamrocks 5) filled row by row.
void GenClass::LaBelleLuciePlaceFans()
{
    char shamrocks = current_game == m_SHAM;
    int columns = shamrocks ? 5 : 4;
    float gap = card_width / 5.0f * GameLayoutsGetCurGameXVar(1);
    float x0 = -((columns - 1) * gap + columns * card_width) / 2.0f - GameLayoutsGetCurGameXVar(2);
    float top = table_top_edge - GameLayoutsGetCurGameYVar(1) * card_height;
    if (shamrocks) top -= card_height / 2.0f;
    OpenSetupFans(kFans, GameLayoutsGetCurGameXVar(3) * card_width, current_game == m_FANN);
    for (int n = 0; n < kFans; n++) {
        int column = n % columns, row = n / columns;
        gen_current.fans[n].SetPos(x0 + column * (card_width + gap),
                                   top - row * card_height * GameLayoutsGetCurGameYVar(2), gen_current.fans[n].pos.z);
    }
}

char GenClass::LaBelleLucieSetupDeal(int, int, char)
{
    Gen* g = &gen_current;
    if (current_game == m_INTE && g->set_up && g->deal.cards.cards) {
        // Deal until 54 cards other than aces have been met (or the deck ends).
        int count = 0, others = 0;
        while (count < g->deck.num_cards && others < kIntelligenceNonAces)
            if (OpenDealCard(count++)->rank != CARDS_RANK_ACE) others++;
        if (count > 0 && count <= GEN_MAX_CARDS) ReSetupDeal(static_cast<short>(count));
    }
    if (!GenDealPlanAllowed(g)) return 0;
    int n = g->deal.cards.num_cards;
    if (current_game == m_INTE) {
        int home = 0;
        while (home < g->vars.num_foundations && g->foundations[home].num_cards > 0) home++;
        int next = 0;
        for (int k = 0; k < n; k++) {
            if (OpenDealCard(k)->rank == CARDS_RANK_ACE && home < g->vars.num_foundations)
                OpenPlan(k, GEN_PLACE_FOUNDATION + home++, 1);
            else
                OpenPlan(k, GEN_PLACE_FAN + next++ % kFans, 1);
        }
        return 1;
    }
    // Shamrocks deals 17 fans of three and its last card alone to fan 17.
    char shamrocks = current_game == m_SHAM;
    for (int k = 0; k < n; k++) OpenPlan(k, GEN_PLACE_FAN + (shamrocks ? (k < 51 ? k % 17 : 17) : k % kFans), 1);
    return 1;
}

char GenClass::LaBelleLucieSelection(int button, int pressed, char mode)
{
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_FAN)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FAN, 0)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0)) return 1;
    if (current_game != m_LBLU && current_game != m_INTE) return 0;
    if (!GamesClickedOnDeck(button, pressed, mode)) return 0;
    if (gen_current.vars.game_counter == 0) return 1;
    if (mode == 0 && play_anim && play_anim->SetupMoveAllCardsFromFansToDeck(4.0f))
        play_anim->SetFinishCB(&GenClass::LaBelleLucieReDeal);
    return 0;
}

// Shamrocks: a fan holds at most three cards.
char GenClass::LaBelleLucieConfirmDropSelection(int place, char)
{
    if (current_game != m_SHAM || GetGroupSetFromPlace(place) != GEN_PLACE_FAN) return 1;
    int n = place - GEN_PLACE_FAN;
    return n >= 0 && n < gen_current.vars.num_fans && gen_current.fans[n].num_cards < 3;
}

// The gathered fans are shuffled under the game's deal number and dealt
// again, so a game always redeals the same way.
char GenClass::LaBelleLucieReDeal(int, int, char)
{
    Gen* g = &gen_current;
    if (g->deck.num_cards < 1) return 0;
    ReSetupDeal(g->deck.num_cards);
    EngRandomInitWithSeed(g->vars.deal_num);
    unsigned int v = EngRandom();
    for (int i = 0; i < g->vars.game_counter * 7 + 24; i++) v = EngRandom();
    DoDeal(0, 1, v);
    g->vars.game_counter--;
    GamesUpdateDeckCardSpaceForGame(1);
    return 1;
}

// After the standard autoplay, the first empty fan is refilled with up to
// three cards from the deck; the refill's end runs this again.
char GenClass::IntelligenceAutoplay(int a, int b, char c)
{
    char r = StdAutoplay(a, b, c);
    if (gen_current.game_over || AnimIsOn()) return r;
    Gen* g = &gen_current;
    if (g->deck.num_cards < 1 || !play_anim) return r;
    for (int n = 0; n < g->vars.num_fans; n++) {
        if (g->fans[n].num_cards > 0) continue;
        int count = g->deck.num_cards < 3 ? g->deck.num_cards : 3;
        if (play_anim->SetupMoveNCardsFromDeckToFan(count, n, 0, 0.5f))
            play_anim->SetFinishCB(&GenClass::IntelligenceAutoplay);
        return 0;
    }
    return r;
}
