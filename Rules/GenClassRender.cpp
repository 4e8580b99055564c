// Drawing the table in its fixed order, with the number of cards left on the
// deck, the held cards on top and Poker's hand values last, and the table
// lights from the player's light options.
#include <algorithm>
#include <cstdio>

#include "Cards/Cards.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Engine/Render/EngLights.h"
#include "Rules/GenClassInternal.h"

void GenClass::Render()
{
    RenderStill();
    RenderMoving();
}

// The piles, which stay still while cards are held.
void GenClass::RenderStill(const std::vector<CardGroup*>* only)
{
    Gen* g = &gen_current;
    if (!g->set_up || !GetCards()) return;
    RenderPiles(g, 1, only);
}

// What is drawn over the piles: the held cards, then Poker's hand values.
void GenClass::RenderMoving()
{
    Gen* g = &gen_current;
    Cards* cards = GetCards();
    if (!g->set_up || !cards) return;
    // The held cards with their shadow below and to the right.
    GenPile* held = &g->selection.cards;
    if (held->num_cards > 0 && held->cards) {
        held->pos.x += 1.0f;
        held->pos.y -= 1.5f;
        held->UpdateMatrix();
        cards->RenderCardGroupShadow(held);
        held->pos.x -= 1.0f;
        held->pos.y += 1.5f;
        held->UpdateMatrix();
        cards->RenderCardGroup(held);
    }
    if (DrawsValuesOverCards()) PokerRenderPostCards();
}

// Poker's hand values, drawn over the cards, follow what lies in the piles.
char GenClass::DrawsValuesOverCards() const { return current_game >= 0 && (current_game == m_POSH || current_game == m_POSQ); }

void GenClass::RenderPiles(Gen* g, char deck_count, const std::vector<CardGroup*>* only)
{
    Cards* cards = GetCards();
    if (!g || !cards) return;
    const GenVars& v = g->vars;
    const auto drawn = [only](CardGroup* pile) {
        return !only || std::find(only->begin(), only->end(), pile) != only->end();
    };
    const auto render = [&](CardGroup* pile) {
        if (drawn(pile)) cards->RenderCardGroup(pile);
    };
    if (v.deck_in_use && drawn(&g->deck)) {
        cards->RenderCardGroup(&g->deck);
        if (deck_count && GetPlayHost()->UserShowDeckCount() && g->deck.num_cards > 0 && g->deck.cards &&
            !g->deck.cards[0].face_up)
            PlayRenderDeckCount(&g->deck);
    }
    if (v.waste_in_use) render(&g->waste);
    for (int i = 0; i < v.num_cells; i++) render(&g->cells[i]);
    for (int i = 0; i < v.num_foundations; i++) render(&g->foundations[i]);
    for (int i = 0; i < v.num_fans; i++) render(&g->fans[i]);
    for (int i = 0; i < v.num_tableaus; i++) render(&g->tableaus[i]);
    if (v.reserves_in_use)
        for (int i = 0; i < v.num_reserves; i++) render(&g->reserves[i]);
}

// The count of cards left, over the deck's top card: a dark shadow, then
// the number in light letters.
void GenClass::PlayRenderDeckCount(CardGroup* deck)
{
    EngFont* font = GetPlayHost()->GetFont();
    Cards* cards = GetCards();
    if (!eng_main_device || !font || !cards) return;
    cards->RestoreAfterRendering();
    if (deck->num_cards != deck_count_shown) {
        std::snprintf(deck_count_text, sizeof(deck_count_text), "%d", deck->num_cards);
        deck_count_shown = deck->num_cards;
    }
    Card* top = &deck->cards[deck->num_cards - 1];
    eng_main_device->SetTransformMatrixPos(deck->pos.x + top->pos.x, deck->pos.y + top->pos.y,
                                           deck->pos.z + top->pos.z + deck->stack_height);
    eng_main_device->TurnOffLighting();
    EngFontPrepareForDrawingPure2();
    font->SetScale(0.08f, 0.12f);
    font->SetColour(0, 0, 0, 0.8f);
    font->DrawStringAlign(0.15f, 0.15f, 1, 1, deck_count_text, 0);
    font->SetColour(1, 1, 1, 0.6f);
    font->DrawStringAlign(0, 0, 1, 1, deck_count_text, 0);
    EngFontRestoreAfterDrawing();
    eng_main_device->TurnOnLighting();
    cards->PrepareToRender();
}

void GenClass::UpdateLights()
{
    GenPlayHost* ph = GetPlayHost();
    float a = ph->UserAmbientLevel();
    EngLightsSetOverallAmbientLightColour(a, a, a);
    ColourRGB colour = ph->UserLightColour();
    if (!ph->UserPointLightOn()) {
        EngLightsSetDirectionalLightSystem();
        EngLightsSetDirectionalLightColour(&colour);
        if (gen_current.vars.num_fans > gen_current.vars.num_tableaus)
            EngLightsSetDirectionalLightDirection(100, -100, 150);
        else
            EngLightsSetDirectionalLightDirection(50, 50, 100);
        return;
    }
    EngLightsSetOnePointLightSystem();
    int p = ph->UserLightPositionPreset();
    static const float xs[3] = {0, -20, 20};
    static const float ys[3] = {25, 0, -20};
    float x = p >= 0 && p / 3 < 3 ? xs[p / 3] : 0;
    float y = p >= 0 ? ys[p % 3] : 25;
    EngLightsSetPointLightAttributes(0, colour.r, colour.g, colour.b, 0, 0, 0, colour.r, colour.g, colour.b, x, y,
                                     ph->UserLightHeight(), 1.0f, 0, 0, 400.0f);
}
