// The rules engine's card set: empty-space pictures, the selected-card
// picture and the graphics stages of the card set.
#include "Cards/SolCards.h"

#include "Cards/CardGroup.h"
#include "Engine/EngDebug.h"
#include "Engine/Render/EngDevice.h"

// Connects the rules engine to the card set and supplies the pictures for empty piles and selected
// cards. The constructor fetches the rules and cards from the game, and Init then registers the
// static callbacks with this object as their data, so it must outlive their use. CreateGraphics
// loads one stage per call. After that, SpaceForPlace matches each pile to a picture by its place
// number, and SetFoundationRank keeps the rank letters on those pictures up to date.
SolCards::SolCards(SolCardsGameLink* game_p)
    : game(game_p), gen(nullptr), cards(nullptr), foundation_rank(-1)
{
    DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    if (game) {
        gen = game->GetSolCardsRules();
        cards = game->GetCards();
    }
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No gen_p.");
    DebugAssertAlt(cards != nullptr, __PRETTY_FUNCTION__, "No cards_p.");
    // GenerateDeckIfNeeded and the texture-quality update in LoadCards need this link, so it is
    // set before any graphics are created.
    if (game && game->GetLoadCards()) game->GetLoadCards()->SetGameLink(game);
    if (gen && gen->GetTableSize()) {
        SolCardsTableSize* t = gen->GetTableSize();
        t->width = t->height = 60.0f;
        t->top_border = 5.0f;
    }
}

SolCards::~SolCards() {}

void SolCards::Init()
{
    if (!game || !cards) return;
    LoadCards* lc = game->GetLoadCards();
    if (lc) lc->Setup(IsFourColorDeckNeeded_Static, this);
    cards->SetAfterCardGroupSetupCB(SetupCardGroupModelsAndTextures_Static, this);
    cards->AnimSetMoveOneByOneTimeSpeedMult(2.5f);
    SetupDimensions(0, 0, 0);
    SolCardsTableSize* t = gen ? gen->GetTableSize() : nullptr;
    if (t) {
        t->half_width = t->width * 0.5f;
        t->half_height = t->height * 0.5f;
        // With the sizes set in the constructor the half height is 30 and the top edge 35. The
        // board is made 3% larger than the table, 61.8 each way.
        t->top_edge = t->half_height + t->top_border;
        game->BoardSetTableDimensions(0, 0, 1.03f * t->width, 1.03f * t->height, 1, 1);
    }
    game->BoardSetupTableAndBackgroundTexturesQuality(game->GetTableTextureQuality());
}

void SolCards::SetupDimensions(float scale_x, float scale_y, char flag)
{
    if (!game || !cards) return;
    LoadCards* lc = game->GetLoadCards();
    // The flag is turned into 1 for 0 and into 0 for anything else, so LoadCards receives a
    // definite value even when -1 comes in.
    if (lc) lc->SetupDimensions(scale_x, scale_y, flag == 0);
    for (EngTexture* t : {&cell_space, &foundation_space, &foundation_space2, &tableau_space, &fan_space,
                          &deck_space, &waste_space, &reserve_space})
        cards->SetupCardTexture(t, 0, 1);
    cards->SetupCardTexture(&selected_card, 0, 0);
    // This must follow the LoadCards call, which refreshes card_height. An unscaled card gives
    // -20.5 - 8.7 = -29.2.
    cards->SetEndOfTableY(1, -20.5f - card_height);
    cards->SetRenderSelectedCardExtraCB(RenderSelectedCardExtraCB_Static, this);
}

// Loads the graphics of one stage and returns 0 on failure. A stage number with no work of its own
// returns 1, so a caller can count through the gaps.
char SolCards::CreateGraphics(int stage)
{
    if (!game || !cards) return 0;
    SetupDimensions(0, 0, -1);
    struct Stage {
        int stage;
        EngTexture* tex;
        const char* fail;
    };
    const Stage spaces[] = {{3, &cell_space, "Could not load cell space"},
                            {4, &foundation_space, "Could not load foundation space"},
                            {5, &tableau_space, "Could not load tableau space"},
                            {6, &fan_space, "Could not load fan space"},
                            {7, &deck_space, "Could not load deck space"},
                            {8, &waste_space, "Could not load waste space"},
                            {69, &reserve_space, "Could not load reserve space"}};
    switch (stage) {
    case 0: game->BoardGetSetsAndLoadTable(); return 1;
    case 1: return game->GetLoadCards() ? game->GetLoadCards()->CreateGraphics() : 0;
    case 2:
        // The old picture is released first so that the stage can be run again.
        selected_card.Destroy();
        if (!selected_card.LoadFromJpegFile("CardSelected.jpg", 1, 4)) return 0;
        cards->SetupCardTexture(&selected_card, 0, 0);
        return 1;
    default: break;
    }
    for (const Stage& s : spaces) {
        if (s.stage != stage) continue;
        if (!cards->LoadCardSpace(-1, s.tex)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "%s", s.fail);
            return 0;
        }
        if (stage == 4 && !cards->LoadCardSpace(-1, &foundation_space2)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load foundation space 2");
            return 0;
        }
        // A negative rank means the stored one, so the letters are put back on the pictures after
        // loading. Before any rank is set the stored value is -1, which gives plain spaces.
        SetFoundationRank(-100);
        return 1;
    }
    return 1;
}

void SolCards::DestroyGraphics()
{
    if (game && game->GetLoadCards()) game->GetLoadCards()->DestroyGraphics();
    for (EngTexture* t : {&cell_space, &foundation_space, &foundation_space2, &tableau_space, &fan_space,
                          &deck_space, &waste_space, &reserve_space, &selected_card})
        t->Destroy();
}

// Each kind of pile has its own block of place numbers, limited by the live counts: with 8
// tableaus, 203 is a tableau, while 208 gives null. The caller must have checked gen.
EngTexture* SolCards::SpaceForPlace(int place)
{
    if (place >= 200 && place < 200 + gen->GetNumTableaus()) return &tableau_space;
    if (place >= 300 && place < 300 + gen->GetNumFans()) return &fan_space;
    if (place >= 10 && place < 10 + gen->GetNumFoundations())
        return place >= 14 && gen->UsesSecondFoundationSpace() ? &foundation_space2 : &foundation_space;
    if (place >= 100 && place < 100 + gen->GetNumCells()) return &cell_space;
    if (place == 400) return &deck_space;
    if (place == 500) return &waste_space;
    if (place >= 600 && place <= 627) return &reserve_space;
    return nullptr;
}

void SolCards::SetupCardGroupModelsAndTextures(CardGroup* group, char update_pointers)
{
    if (!group || !gen) return;
    if (update_pointers) group->UpdatePointers(cards);
    // These two places keep whatever space picture they have, and are not reported as unexpected.
    if (group->place == 800 || group->place == 801) return;
    EngTexture* tex = SpaceForPlace(group->place);
    // A group with no picture is reported only if it has a card array; its space_tex is left as it
    // was.
    if (tex)
        group->space_tex = tex;
    else if (group->cards)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected group %d", group->place);
}

void SolCards::SetupCardGroupModelsAndTextures_Static(CardGroup* group, void* data)
{
    if (data) static_cast<SolCards*>(data)->SetupCardGroupModelsAndTextures(group, 0);
}

// The place is only a key for a picture here. 11 selects the second foundation picture, although
// SpaceForPlace treats place 11 as an ordinary foundation.
void SolCards::DoSetSpaceRank(int rank, int place)
{
    EngTexture* tex = nullptr;
    switch (place) {
    case 10: tex = &foundation_space; break;
    case 11: tex = &foundation_space2; break;
    case 200: tex = &tableau_space; break;
    case 300: tex = &fan_space; break;
    case 500: tex = &waste_space; rank = 0; break;
    default: DebugErrorAlt(__PRETTY_FUNCTION__, "Unsupported type: %d", place); return;
    }
    // Any rank below 1 asks for a space without a letter. A rank of 2 is still passed along with
    // the plain flag.
    char plain = rank < 1;
    rank = plain ? 2 : LoadCardsConvertRankToCardsRank((CardsRank)rank);
    if (cards) cards->SetCardSpaceRank(-1, tex, rank, plain);
}

void SolCards::SetFoundationRank(int rank)
{
    // After a call with 5, a call with -100 draws 5 again, which lets CreateGraphics restore the
    // letters without knowing the rank.
    if (rank < 0) rank = foundation_rank;
    DoSetSpaceRank(rank, 10);
    UpdateTalbeauAndFanSpaces(rank);
    foundation_rank = rank;
}

void SolCards::UpdateTalbeauAndFanSpaces(int f_rank)
{
    if (!gen) return;
    auto letter = [f_rank](int wanted) {
        if (wanted == 0) return 0;
        // The rank below wraps round: base 5 gives 4 and base 1 gives 13. With no base set the
        // result stays below 1, so the space is plain.
        if (wanted == -1) return f_rank == 1 ? 13 : f_rank - 1;
        return wanted;
    };
    DoSetSpaceRank(letter(gen->GetTableauSpaceRank()), 200);
    DoSetSpaceRank(letter(gen->GetFanSpaceRank()), 300);
}

void SolCards::SetDeckCardSpace(char kind)
{
    // Any kind other than 0, 1 or 2 takes the last picture, and the kind is passed to the rules
    // unchanged.
    const char* name = kind == 0 ? "Blank.bmp" : kind == 1 ? "Special1.png" : kind == 2 ? "X.png" : "Blank.png";
    if (cards) cards->SetCardSpaceToCustomPic(-1, 1, &deck_space, name);
    if (gen) gen->SetDeckSpaceKind(kind);
}

char SolCards::IsFourColorDeckNeeded()
{
    return game && gen && game->AllowFourColourDecks() && gen->CurrentGameUses4Colours();
}

char SolCards::IsFourColorDeckNeeded_Static(void* data)
{
    return data ? static_cast<SolCards*>(data)->IsFourColorDeckNeeded() : 0;
}

void SolCards::RenderSelectedCardExtraCB(Card*)
{
    if (!game || !game->MarkSelectedCards() || !eng_main_device) return;
    // The result is source * (1 - dest) + dest * (1 - source). Black in the picture leaves the
    // card as it is and white inverts it, so 0.25 becomes 0.75.
    eng_main_device->EnableSpecificBlending(EDEV_BLEND_INV_DEST_COLOUR, EDEV_BLEND_INV_SRC_COLOUR);
    selected_card.DrawPure();
    // This runs in the middle of a pile, so the card blending is set again for the cards that
    // follow.
    cards->PrepareToRender();
}

void SolCards::RenderSelectedCardExtraCB_Static(Card* card, void* data)
{
    if (data) static_cast<SolCards*>(data)->RenderSelectedCardExtraCB(card);
}
