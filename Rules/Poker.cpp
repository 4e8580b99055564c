// PokerSquare and PokerShuffle: the player lays the face-up stock's cards one
// by one into a 5 x 5 grid (reserves 600..624, row k column i = 5k + i) and
// scores the poker hands of the five rows and five columns. In PokerShuffle
// a placed card may move again to another empty cell. The game ends when 25
// cards lie in the grid; the hand values are drawn beside the rows and under
// the columns, and the total pulses once the game is over.
#include <cstdio>
#include <cstdlib>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Rules/GenClassInternal.h"

namespace {

enum { kGridCells = 25, kGridSide = 5 };

// The value of a hand by the first rule that holds.
struct HandRule {
    int value;
    bool (*holds)(bool flush, bool run, bool low_run, bool royal, int pairs);
};

const HandRule kHandRules[] = {
    {100, [](bool f, bool, bool, bool royal, int) { return royal && f; }},
    {75, [](bool f, bool run, bool low, bool, int) { return (run || low) && f; }},
    {50, [](bool, bool, bool, bool, int pairs) { return pairs == 6; }},
    {25, [](bool, bool, bool, bool, int pairs) { return pairs == 4; }},
    {20, [](bool f, bool, bool, bool, int) { return f; }},
    {15, [](bool, bool run, bool low, bool, int) { return run || low; }},
    {10, [](bool, bool, bool, bool, int pairs) { return pairs == 3; }},
    {5, [](bool, bool, bool, bool, int pairs) { return pairs == 2; }},
    {2, [](bool, bool, bool, bool, int pairs) { return pairs == 1; }},
};

}  // namespace

void GenClass::PokerSetup()
{
    SetCardScale(GameLayoutsGetCurGameCardScaleX(), GameLayoutsGetCurGameCardScaleY());
    Clear();
    SetAttrs(52, 0, 1, 1.0f);
    SetDealSetupFunc(&GenClass::StdDealToTableaus);
    SetSelectionFunc(&GenClass::PokerSelection);
    SetAutoplayFunc(&GenClass::PokerAutoplay);
    SetConfirmDropSelectionFunc(&GenClass::PokerConfirmDropSelection);
    Gen* t = &gen_current;
    GenVars* v = &t->vars;
    v->pickup_rule[GEN_KIND_DECK] = 0;
    v->drop_rule[GEN_KIND_RESERVE] = 0;
    v->pickup_rule[GEN_KIND_RESERVE] = current_game == m_POSH ? 0 : GEN_RULE_NOTHING;
    v->aces_high = 1;
    const float w = card_width, h = card_height;
    StdSetupReserve(1, 0, 1, 1, 0);
    StdSetNReservesPosition(kGridCells, 0, 0, 0.1f * w, 0, 0);
    float y0 = GameLayoutsGetCurGameYVar(0), y1 = GameLayoutsGetCurGameYVar(1);
    for (int k = 0; k < kGridSide; k++)
        for (int i = 0; i < kGridSide; i++) {
            GenPile* cell = &t->reserves[kGridSide * k + i];
            cell->SetPos(w * (1.1f * (static_cast<float>(i) - 2.5f) + 0.5f),
                         (1.5f - static_cast<float>(k)) * h * y0 + y1 * h, cell->pos.z);
            cell->RefreshAlignment(0, 0, 0, 0, 0, 0);
        }
    StdSetDeckPos(t->reserves[4].pos.x + 1.3f * w, t->reserves[10].pos.y, 1, 1);
    poker_x_main = t->reserves[0].pos.x - GameLayoutsGetCurGameXVar(1) * w;
    poker_y_main = t->reserves[24].pos.y - GameLayoutsGetCurGameYVar(3) * h;
    for (int i = 0; i < kGridSide; i++) {
        poker_x_vals[i] = t->reserves[i].pos.x;
        poker_y_vals[i] = t->reserves[kGridSide * i].pos.y - GameLayoutsGetCurGameYVar(4) * h;
    }
    for (float& phase : poker_throb) phase = 0;
    PokerCalcScores();
    FinishedInit();
}

char GenClass::PokerSelection(int button, int pressed, char mode)
{
    if (gen_current.game_over) return 0;
    if (StdSelectionPickup(button, pressed, mode, GEN_PLACE_DECK)) return 1;
    if (current_game == m_POSH && StdSelectionPickup(button, pressed, mode, GEN_PLACE_RESERVE)) return 1;
    if (StdSelectionDrop(button, pressed, mode, GEN_PLACE_RESERVE, 0)) return 1;
    return StdSelectionDrop(button, pressed, mode, GEN_PLACE_FOUNDATION, 0);
}

// A cell takes a card only while it is empty.
char GenClass::PokerConfirmDropSelection(int place, char)
{
    int cell = place - GEN_PLACE_RESERVE;
    if (cell < 0 || cell >= gen_current.vars.num_reserves) return 1;
    return gen_current.reserves[cell].num_cards == 0;
}

// After every move the ten values are refreshed; the 25th card ends the game.
char GenClass::PokerAutoplay(int, int, char)
{
    PokerCalcScores();
    Gen* t = &gen_current;
    if (t->game_over || t->deck.num_cards != t->vars.total_cards - kGridCells) return 0;
    if (host->AnimPlayerIsPlaying()) return 0;
    GetPlayHost()->ScoreCalcCurGameScore();
    t->game_over = 1;
    host->GameTimeGameOver();
    host->StatsAddCurrentGame(1, 0, 0);
    return 0;
}

int GenClass::PokerSortCallback(const void* a, const void* b)
{
    const int* x = static_cast<const int*>(a);
    const int* y = static_cast<const int*>(b);
    if (x[0] != y[0]) return x[0] < y[0] ? -1 : 1;
    return x[1] < y[1] ? -1 : x[1] > y[1] ? 1 : 0;
}

// The value of the hand in reserves a..e: (rank, suit) pairs with aces as 14,
// empty cells as (-1, -1), sorted so the empty cells come first.
int GenClass::PokerCalcHand(int a, int b, int c, int d, int e)
{
    const int cells[5] = {a, b, c, d, e};
    int hand[5][2];
    for (int k = 0; k < 5; k++) {
        GenPile* cell = cells[k] >= 0 && cells[k] < gen_current.vars.num_reserves ? &gen_current.reserves[cells[k]]
                                                                                   : nullptr;
        Card* card = cell && cell->num_cards == 1 ? cell->GetTopCard() : nullptr;
        hand[k][0] = card ? GetCardRank(card, 1) : -1;
        hand[k][1] = card ? GetCardSuit(card) : -1;
    }
    qsort(hand, 5, sizeof(hand[0]), &GenClass::PokerSortCallback);
    bool flush = hand[0][1] != -1, run = true;
    int pairs = 0;
    for (int k = 0; k < 5; k++) {
        if (hand[k][1] != hand[0][1]) flush = false;
        if (k < 4 && !AreRanksSequentialUp(hand[k][0], hand[k + 1][0])) run = false;
        for (int m = k + 1; m < 5; m++)
            if (hand[k][0] != -1 && hand[k][0] == hand[m][0]) pairs++;
    }
    bool low_run = hand[0][0] == 2 && hand[1][0] == 3 && hand[2][0] == 4 && hand[3][0] == 5 && hand[4][0] == 14;
    bool royal = hand[0][0] == 10 && hand[1][0] == 11 && hand[2][0] == 12 && hand[3][0] == 13 && hand[4][0] == 14;
    for (const HandRule& rule : kHandRules)
        if (rule.holds(flush, run, low_run, royal, pairs)) return rule.value;
    return 0;
}

// The sum of the ten hands; writes each line's value as its label text.
int GenClass::PokerCalcScores()
{
    int total = 0;
    for (int k = 0; k < kGridSide; k++) {
        int f = kGridSide * k;
        int value = PokerCalcHand(f, f + 1, f + 2, f + 3, f + 4);
        snprintf(poker_y_score_strs[k], sizeof(poker_y_score_strs[k]), "%d", value);
        total += value;
    }
    for (int i = 0; i < kGridSide; i++) {
        int value = PokerCalcHand(i, i + 5, i + 10, i + 15, i + 20);
        snprintf(poker_x_score_strs[i], sizeof(poker_x_score_strs[i]), "%d", value);
        total += value;
    }
    return total;
}

// The ten values beside the rows and under the columns, each over a dark
// shadow; once the game is over the total pulses in colour. The font's y
// runs down the table, so table heights are drawn negated.
void GenClass::PokerRenderPostCards()
{
    EngFont* font = GetPlayHost()->GetFont();
    Cards* cards = GetCards();
    if (!eng_main_device || !font || !cards) return;
    cards->RestoreAfterRendering();
    eng_main_device->TurnOffLighting();
    EngFontPrepareForDrawingPure2();
    eng_main_device->SetTransformMatrixIdentity();
    Vector2d old_scale;
    font->GetScale(&old_scale);
    const float x2 = GameLayoutsGetCurGameXVar(2), y5 = GameLayoutsGetCurGameYVar(5);
    font->SetScale(GameLayoutsGetCurGameXVar(0), GameLayoutsGetCurGameYVar(2));
    for (int i = 0; i < kGridSide; i++) {
        font->SetColour(0, 0, 0, 0.9f);
        font->DrawStringAlign(poker_x_vals[i] + x2, y5 - poker_y_main, 1, 1, poker_x_score_strs[i], 0);
        font->SetColour(0.8f, 0.8f, 0.8f, 0.9f);
        font->DrawStringAlign(poker_x_vals[i], -poker_y_main, 1, 1, poker_x_score_strs[i], 0);
    }
    for (int k = 0; k < kGridSide; k++) {
        font->SetColour(0, 0, 0, 0.9f);
        font->DrawStringAlign(poker_x_main + x2, y5 - poker_y_vals[k], 1, 1, poker_y_score_strs[k], 0);
        font->SetColour(0.8f, 0.8f, 0.8f, 0.9f);
        font->DrawStringAlign(poker_x_main, -poker_y_vals[k], 1, 1, poker_y_score_strs[k], 0);
    }
    if (gen_current.game_over) {
        static const float kSpeeds[3] = {1.0f, 1.75f, 2.5f};
        float tone[3];
        for (int p = 0; p < 3; p++)
            tone[p] = EngMiscThrobEffect(&poker_throb[p], kSpeeds[p] * eng_main_frames_per_second, nullptr);
        const char* given = GetPlayHost()->ScoreGetGameScoreStr();
        char total[16];
        snprintf(total, sizeof(total), "%d", PokerCalcScores());
        const char* text = given ? given : total;
        float x = poker_x_main - GameLayoutsGetCurGameXVar(3) * card_width;
        float y = GameLayoutsGetCurGameYVar(6) * card_height - poker_y_vals[2];
        font->SetScale(0.4f, 0.4f);
        font->SetColour(0, 0, 0, 0.5f);
        font->DrawStringAlign(x + x2, y + y5, 1, 1, text, 0);
        font->SetColour(0.5f + 0.5f * tone[0], 0.5f + 0.5f * tone[1], 0.5f + 0.5f * tone[2], 0.5f);
        font->DrawStringAlign(x, y, 1, 1, text, 0);
    }
    font->SetScale(&old_scale);
    EngFontRestoreAfterDrawing();
    eng_main_device->TurnOnLighting();
    cards->PrepareToRender();
}
