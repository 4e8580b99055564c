// Spider (one, two, three and four suits, and the three-deck form),
// Spiderette (one to four suits) and Scorpion. Runs are built down on the
// tableaus; a finished suit, king to ace of one suit on top of a tableau,
// leaves for the first empty foundation by itself. A click on the deck deals
// one card to every tableau (Scorpion: its last three cards to the first three
// tableaus). RougeEtNoir shares the Selection and Autoplay callbacks.
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

// ---- Setups ----

void GenClass::SpideretteSetup() { SpiderSetup(); }

void GenClass::SpiderSetup()
{
    int g = current_game;
    char spiderette = g >= m_SPTT && g <= m_SPT1;
    char triple = g == m_SPTD;
    if (spiderette)
        SetCardScale(1.0f, 1.0f);
    else if (triple)
        SetCardScale(0.75f, 0.9f);
    else
        SetCardScale(0.87f, 1.1f);
    Clear();
    if (spiderette)
        SetAttrs(52, 28, 3, 1.0f);
    else if (triple)
        SetAttrs(156, 54, 2, 1.0f);
    else
        SetAttrs(104, 54, 2, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::SpiderSelection);
    SetAutoplayFunc(&GenClass::SpiderAutoplay);
    GenVars* v = &gen_current.vars;
    v->pickup_rule[GEN_KIND_TABLEAU] = 2;
    v->drop_rule[GEN_KIND_TABLEAU] = 6;
    v->drop_rule[GEN_KIND_FOUNDATION] = GEN_RULE_NOTHING;
    v->tableau_show_space = 1;
    SpiderPlacePiles();
    FinishedInit();
}

void GenClass::SpiderPlacePiles()
{
    int g = current_game;
    Gen* t = &gen_current;
    const float w = card_width, h = card_height;
    if (g == m_SPTD) {
        StdSetNTableausPosition(12, GameLayoutsGetCurGameXVar(0), table_top_edge - GameLayoutsGetCurGameYVar(0) * h,
                                GameLayoutsGetCurGameXVar(1) * w, 1);
        StdSetNFoundationsPosition(12, 13, -5.0f * w, table_top_edge - GameLayoutsGetCurGameYVar(1) * h, 0, 0, 0, 0,
                                   0);
        StdSetDeckPos(t->tableaus[0].pos.x - GameLayoutsGetCurGameXVar(2) * w,
                      t->foundations[0].pos.y - GameLayoutsGetCurGameYVar(2) * h, 2, 0);
    } else if (g >= m_SPTT && g <= m_SPT1) {
        StdSetDeckPos(-4.3f * w, table_top_edge - 0.9f * h, 1, 0);
        StdSetNTableausPosition(7, 0.65f * w, t->deck.pos.y, 0.13f * w, 1);
        StdSetNFoundationsPosition(4, 13, -4.3f * w, t->deck.pos.y - 5.35f * h, 0, -0.01f * h, 0, 0, 0);
        t->deck.show_space = 0;
    } else {
        StdSetNTableausPosition(10, std_left_x, std_upper_y, std_narrow_gap, 0);
        StdSetDeckPos(std_right_x, std_upper_y, 2, 0);
        StdSetNFoundationsPositionOverSpace(8, 13, std_right_x, t->deck.pos.y - 1.2f * h, 0, h + std_bottom_y, 0, 0,
                                            0);
    }
}

void GenClass::ScorpionSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 49, 0, 1.0f);
    SetDealSetupFunc(&GenClass::ScorpionSetupDeal);
    SetSelectionFunc(&GenClass::SpiderSelection);
    SetAutoplayFunc(&GenClass::SpiderAutoplay);
    GenVars* v = &gen_current.vars;
    v->drop_rule[GEN_KIND_TABLEAU] = 2;
    v->drop_rule[GEN_KIND_TABLEAU_SPACE] = 17;
    v->tableau_space_rank = CARDS_RANK_KING;
    v->tableau_show_space = 1;
    const float w = card_width, h = card_height;
    StdSetNTableausPosition(7, 0, table_top_edge - GameLayoutsGetCurGameYVar(0) * h, 0.12f * w, 1);
    StdSetNFoundationsPosition(4, 13, 0, table_top_edge - 0.5f * h, 0.1f * w, 0, 1, 0, 0);
    StdSetDeckPos(-4.5f * w, table_top_edge - 0.8f * h, 2, 0);
    FinishedInit();
}

// Seven rows of seven, row by row; the first three rows of the first four
// tableaus lie face down.
char GenClass::ScorpionSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards;
    for (int k = 0; k < n; k++) {
        int row = k / 7, col = k % 7;
        OpenPlan(k, GEN_PLACE_TABLEAU + col, !(row < 3 && col < 4));
    }
    return 1;
}

// ---- Play ----

char GenClass::SpiderSelection(int button, int pressed, char check_only)
{
    if (StdSelectionPickupOrDrop(button, pressed, check_only, GEN_PLACE_TABLEAU)) return 1;
    int g = current_game;
    if (g == m_RENO && StdSelectionDrop(button, pressed, check_only, GEN_PLACE_FOUNDATION, 0)) return 1;
    if (!GamesClickedOnDeck(button, pressed, check_only) || gen_current.deck.num_cards < 1) return 0;
    char one_each = (g >= m_SPID && g <= m_SPTD) || g == m_RENO || (g >= m_SPTT && g <= m_SPT1);
    int n = one_each ? gen_current.vars.num_tableaus : 3;
    if (!play_anim || !play_anim->SetupMoveNCardsFromDeckToTableau(n, 0, 1, 0.3f)) return 0;
    play_anim->SetFinishCB(&GenClass::SpiderAutoplay);
    return 1;
}

char GenClass::SpiderAutoplay(int, int, char)
{
    // Called again by the running animation's end.
    if (gen_current.game_over || AnimIsOn()) return 0;
    if (!StdEnsureLastCardInTableTurnedUp(&GenClass::SpiderAutoplay)) return 0;
    if (current_game == m_RENO) {
        for (int f = 0; f < 8; f++)
            if (f >= gen_current.vars.num_foundations || gen_current.foundations[f].num_cards != 13) return 0;
        GameOver();
        return 1;
    }
    return SpiderSendFinishedSuit(&GenClass::SpiderAfterMoveToFoundation);
}

char GenClass::SpiderAfterMoveToFoundation(int, int, char) { return SpiderWonOrGoOn(&GenClass::SpiderAutoplay); }

// The first tableau whose top 13 cards are king to ace of one suit, all face
// up, or -1. The cards are read from the bottom up: a face-up king starts a
// run, which goes on while each card is face up, of the run's suit and one
// rank lower; a face-up card that breaks it may start a new one.
int GenClass::SpiderFindFinishedSuit()
{
    for (int t = 0; t < gen_current.vars.num_tableaus; t++) {
        GenPile* p = &gen_current.tableaus[t];
        int suit = -1, next = 0;
        for (int i = 0; i < p->num_cards; i++) {
            Card* c = &p->cards[i];
            int s = c->suit, r = GetCardRank(c, 0);
            if (suit >= 0 && c->face_up && s == suit && r == next) {
                next--;
                continue;
            }
            suit = -1;
            if (c->face_up && r == CARDS_RANK_KING) {
                suit = s;
                next = CARDS_RANK_QUEEN;
            }
        }
        if (suit >= 0 && next == 0) return t;
    }
    return -1;
}

// Sends a finished suit to the first empty foundation, with after as the
// move's continuation. Always 0: the game is never over here.
char GenClass::SpiderSendFinishedSuit(GenCallback after)
{
    int t = SpiderFindFinishedSuit();
    if (t < 0) return 0;
    int f = 0;
    while (f < gen_current.vars.num_foundations && gen_current.foundations[f].num_cards > 0) f++;
    if (f >= gen_current.vars.num_foundations || gen_current.tableaus[t].num_cards < 13) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    if (play_anim && play_anim->SetupMoveNCardsFromTableauToFoundation(13, t, f, 0.6f)) play_anim->SetFinishCB(after);
    return 0;
}

// After a suit went home: won when the last foundation is filled (suits fill
// the foundations in order), else the autoplay goes on.
char GenClass::SpiderWonOrGoOn(GenCallback go_on)
{
    int last = gen_current.vars.num_foundations - 1;
    if (last < 0 || gen_current.foundations[last].num_cards == 0) {
        (this->*go_on)(0, 0, 0);
        return 0;
    }
    GameOver();
    return 1;
}
