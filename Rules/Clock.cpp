// Clock: 52 cards in thirteen face-down fans of four, twelve round a dial
// (fan k is the hour k + 1) and one in the centre for the kings. The face-up
// top card of a fan goes to the fan of its rank, sinks to the bottom there,
// and that fan's top card turns up. The game is won when every hour holds
// its four cards; when the fourth king reaches the centre first, play stops
// and nothing is recorded. Undo is never offered.
#include <cmath>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Rules/Anim.h"
#include "Rules/GenClassInternal.h"

namespace {

const int kClockFans = 13;
const int kCentre = 12;

}  // namespace

void GenClass::ClockSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 52, 0, 1.0f);
    SetDealSetupFunc(&GenClass::ClockSetupDeal);
    SetPostDealFunc(&GenClass::ClockPostDeal);
    SetSelectionFunc(&GenClass::ClockSelection);
    SetConfirmDropSelectionFunc(&GenClass::ClockConfirmSelectionDropCB);
    SetAutoplayFunc(&GenClass::ClockAutoplay);
    gen_current.vars.pickup_rule[GEN_KIND_FAN] = 8;
    gen_current.vars.num_fans = kClockFans;

    const float w = card_width, h = card_height;
    const float pi = 3.14159265358979f;
    float y_of_three = 0;
    for (int k = 0; k < kCentre; k++) {
        float a = static_cast<float>(k + 1) * 2.0f * pi / 12.0f;
        float x = std::sin(a) * w * GameLayoutsGetCurGameXVar(0) + GameLayoutsGetCurGameXVar(1) * w - 0.5f * w;
        float y = std::cos(a) * h * GameLayoutsGetCurGameYVar(0) + GameLayoutsGetCurGameYVar(1) * h + 0.5f * h;
        if (k == 2) y_of_three = y;
        ClockPlaceFan(k, x, y);
    }
    ClockPlaceFan(kCentre, 0, y_of_three);
    StdSetDeckPos(0, y_of_three, 2, 0);
    FinishedInit();
    clock_cur_fan[0] = -1;
}

// A fan spread from the left, squeezed beyond 1.4 card widths.
void GenClass::ClockPlaceFan(int k, float x, float y)
{
    GenPile* fan = &gen_current.fans[k];
    float gap = card_width / 5.0f;
    fan->Setup(GetCards(), "", 13, 0, 1, 1, x, y, std_pile_height, 1, CARDS_ALIGN_HORZ_FROM_LEFT, 0, gap, 0, gap, 0, 0,
               static_cast<short>(GEN_PLACE_FAN + k), -1);
    fan->max_width = 1.4f * card_width;
    fan->RefreshAlignment(0, 0, 0, 0, 0, 0);
}

// Card k to fan k mod 13, face down but for the last.
char GenClass::ClockSetupDeal(int, int, char)
{
    if (!GenDealPlanAllowed(&gen_current)) return 0;
    int n = gen_current.deal.cards.num_cards;
    for (int k = 0; k < n; k++) OpenPlan(k, GEN_PLACE_FAN + k % kClockFans, k == n - 1);
    clock_cur_fan[0] = -1;
    return 1;
}

char GenClass::ClockPostDeal(int, int, char)
{
    clock_cur_fan[0] = -1;
    return 1;
}

// The fan of a rank: the ace at one o'clock (fan 0), the king in the centre.
int GenClass::ClockTargetFan(int rank)
{
    return (rank == CARDS_RANK_ACE || rank == CARDS_RANK_ACE_HIGH) ? 0 : rank - 1;
}

// An hour fan holding its own rank face up: its first four cards, or (all_cards)
// every card of a fan of more than three.
char GenClass::ClockHourComplete(int fan, char all_cards)
{
    GenPile* p = &gen_current.fans[fan];
    if (p->num_cards <= 3) return 0;
    int n = all_cards ? p->num_cards : 4;
    for (int i = 0; i < n; i++)
        if (!p->cards[i].face_up || GetCardRank(&p->cards[i], 0) != fan + 1) return 0;
    return 1;
}

char GenClass::ClockSelection(int button, int pressed, char check_only)
{
    if (!check_only) clock_cur_fan[0] = -1;
    int fan = selected_place - GEN_PLACE_FAN;
    if (button != 0 || fan < 0 || fan >= kClockFans) return 0;
    GenPile* p = &gen_current.fans[fan];
    if (pressed) {
        if (p->num_cards < 1) return 0;
        if (p->num_cards == 4 && ClockHourComplete(fan, 1)) return 0;
        return StdSelectionPickup(button, pressed, check_only, GEN_PLACE_FAN);
    }
    int held = GetSelNumCards(check_only == 0 ? 0 : 1);
    if (held < 1) return 0;
    char suit = -1, rank = -1;
    if (!GetSelCard(held - 1, &suit, &rank, 0, check_only == 0 ? 0 : 1)) return 0;
    if (ClockTargetFan(rank) != fan) return 0;
    if (!StdSelectionDrop(button, pressed, check_only, GEN_PLACE_FAN, 1)) return 0;
    Card* top = p->GetTopCard();
    if (!check_only && GetHeldCount() == 0 && top && top->suit == suit && top->rank == rank) {
        clock_cur_fan[0] = fan;
        clock_cur_fan[1] = suit;
        clock_cur_fan[2] = rank;
    }
    return 1;
}

// One card, on the fan of its rank.
char GenClass::ClockConfirmSelectionDropCB(int place, char check_only)
{
    if (place < GEN_PLACE_FAN || place >= GEN_PLACE_FAN + kClockFans) return 0;
    char snapshot = check_only == 0 ? 0 : 1;
    if (GetSelNumCards(snapshot) != 1) return 0;
    char rank = -1;
    if (!GetSelCard(0, nullptr, &rank, 0, snapshot)) return 0;
    return rank == place - 299;
}

char GenClass::ClockAutoplay(int, int, char)
{
    if (gen_current.game_over || AnimIsOn()) return 0;
    if (clock_cur_fan[0] >= 0) {
        ClockMoveTopCardToBottom(0, 0, 0);
        return 1;
    }
    char won = 1;
    for (int f = 0; f < kCentre && won; f++) won = ClockHourComplete(f, 1);
    if (won) {
        GameOver();
        return 0;
    }
    int kings = 0, king_on_hour = -1;
    for (int f = 0; f < kClockFans; f++) {
        GenPile* p = &gen_current.fans[f];
        for (int i = 0; i < p->num_cards; i++) {
            if (!p->cards[i].face_up || p->cards[i].rank != CARDS_RANK_KING) continue;
            kings++;
            if (f < kCentre) king_on_hour = f;
        }
    }
    if (kings < 4) return 0;
    if (king_on_hour >= 0) {
        if (play_anim && play_anim->SetupMoveNCardsFromFanToFan(1, king_on_hour, kCentre, 0.2f))
            play_anim->SetFinishCB(&GenClass::ClockAutoplay);
        return 0;
    }
    GameLost(0);
    return 0;
}

// The dropped card sinks to the bottom of its fan, one swap at a time, each
// swap played to its end at once without sounds or autoplay; then the fan's
// top card is turned up.
char GenClass::ClockMoveTopCardToBottom(int, int, char)
{
    int fan = clock_cur_fan[0];
    GenPile* p = fan >= 0 && fan < kClockFans ? &gen_current.fans[fan] : nullptr;
    int i = -1;
    for (int k = 0; p && k < p->num_cards; k++)
        if (p->cards[k].Is(static_cast<CardsSuit>(clock_cur_fan[1]), static_cast<CardsRank>(clock_cur_fan[2]))) i = k;
    if (i < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Interal Error 1");
        return 0;
    }
    if (i >= 1) ClockSinkToBottom(p, i);
    if (p->cards[0].suit != clock_cur_fan[1] || p->cards[0].rank != clock_cur_fan[2]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Interal Error 1");
        clock_cur_fan[0] = -1;
        return 0;
    }
    clock_cur_fan[0] = -1;
    if (p->GetTopCard()->face_up) {
        // Nothing turns: the last card of a game has been played; the
        // game-over test decides.
        ClockAutoplay(0, 0, 0);
        return 1;
    }
    if (play_anim) play_anim->SetupTurnOverCardInFan(fan, 1.0f, 0);
    return 1;
}

void GenClass::ClockSinkToBottom(CardGroup* fan, int i)
{
    if (!play_anim) return;
    EngUInt8 sounds = play_anim->sounds_on;
    play_anim->sounds_on = 0;
    GenCallback keep = autoplay_func;
    for (; i >= 1; i--) {
        autoplay_func = nullptr;
        if (!play_anim->SetupSwapCardsInAGroup(fan, i, i - 1, 10.0f) || !play_anim->RunToEnd()) break;
    }
    autoplay_func = keep;
    play_anim->sounds_on = sounds;
}

// 100 points for each complete hour.
int GenClass::ClockCalcScores()
{
    int score = 0;
    for (int f = 0; f < kCentre && f < gen_current.vars.num_fans; f++)
        if (ClockHourComplete(f, 0)) score += 100;
    return score;
}
