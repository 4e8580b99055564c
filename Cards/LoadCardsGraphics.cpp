// The card-loading glue's deck and graphics half: the deck folders, the
// texture-name callback, the check that the current deck's images exist,
// and loading and releasing the card graphics with the graphics device.
#include <string>

#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"

// Prepares the current deck and loads its graphics into the card set. This callback receives the
// LoadCards object as its data and forwards to the member that builds the file name.
// CreateGraphics runs the sequence: sizes, deck settings, faces named for later loading, then
// back, shadow and deck side. The deck settings come through the game link, which has to be set
// beforehand.
char* LoadCardsGetMcTextureFilenameCB(Game*, Cards* cards, CardsTextureFilenameType kind, char* shrink, void* data)
{
    if (!data) return nullptr;
    return static_cast<LoadCards*>(data)->GetMcTextureFilenameCB(cards, kind, shrink);
}

char LoadCards::SetupDeckPathsAndTextureCB()
{
    char* gen = PrefFolderGetSubFolder("DeckGen", 1);
    std::string deck_gen = gen ? gen : "";
    cards->DecksSetPaths("./Deck Settings", "./Elements", nullptr, deck_gen.c_str());
    // The card set keeps this object as callback data, so it must not ask for texture names after
    // the object is gone.
    cards->SetTextureFilenameCB(LoadCardsGetMcTextureFilenameCB, this);
    return 1;
}

// The name returned points into file_name, so it holds only until the next call and must not be
// freed. Back and deck side give null when there is no generated path or the file is missing; the
// other names are returned without a check.
char* LoadCards::GetMcTextureFilenameCB(Cards* c, CardsTextureFilenameType kind, char* shrink)
{
    if (shrink) *shrink = 0;
    if (!c) c = cards;
    switch (kind) {
    case CARDS_TEX_BACK:
    case CARDS_TEX_DECK_SIDE:
        file_name = c->GenerateGetGeneratedCardsPath();
        if (file_name.empty()) return nullptr;
        file_name += kind == CARDS_TEX_BACK ? "/ba.tga" : "/ds.tga";
        if (!EngFileExists(file_name.c_str())) return nullptr;
        return file_name.data();
    case CARDS_TEX_BACK_FALLBACK:
        file_name = "Back Blue.jpg";
        return file_name.data();
    case CARDS_TEX_SHADOW:
        file_name = DecksGetCardShadowFilename(link);
        return file_name.data();
    }
    return nullptr;
}

void LoadCards::UpdateGenerationDetailsWithTextureQuality(char print_level)
{
    if (!link) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No game link");
        return;
    }
    cards->DecksSetDeckTextureQuality((char)link->GetCardTextureQuality(), print_level);
}

char LoadCards::GenerateDeckIfNeeded(char check_only, char print_level)
{
    DeckOptions* opts = link ? link->GetDeckOptions() : nullptr;
    if (!opts) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No player deck options");
        return 0;
    }
    cards->DecksGetDecks();
    // The deck list is fetched first so that decks_num is current. An out-of-range choice is
    // changed to 0 in the player's options themselves.
    if (opts->deck_num < 0 || opts->deck_num >= cards->decks_num) opts->deck_num = 0;
    DecksSetupElementPathsForCardBackAndDeckSide(link, 0);
    // If the quality cannot be set, a check reports the deck as needed, while a real run returns
    // 0.
    if (!cards->DecksSetDeckTextureQuality((char)link->GetCardTextureQuality(), print_level)) return check_only ? 1 : 0;
    // A non-zero print level turns four colours off without asking the callback.
    char four = print_level ? 0 : IsFourColorDeckNeeded();
    char changed = cards->DecksSetFourColourSetting(four);
    char needed = cards->DecksGenerateDeckIfNeeded(opts->deck_num, print_level, check_only);
    // The colour setting changed but no images have to be generated, so the faces are only loaded
    // again. A check skips even that.
    if (changed && !needed) {
        if (!check_only && !LoadCardFaces(-1)) DebugErrorAlt(__PRETTY_FUNCTION__, "LoadCards::LoadCardFaces() failed");
        return 0;
    }
    return needed;
}

char LoadCards::LoadCardFace(char option, CardsSuit suit, CardsRank rank)
{
    float w, h, d;
    LoadCardsGetModelSizes(&w, &h, &d);
    cards->SetCardModelDimensionsForLoading(w, h, d, 1.0f);
    DecksVars* vars = link ? link->GetDecksVars() : nullptr;
    if (vars) vars->loading_flag = (EngUInt8)option;
    return cards->LoadCardFace(suit, LoadCardsConvertRankToCardsRank(rank));
}

char LoadCards::LoadCardFaces(int index)
{
    DecksVars* vars = link ? link->GetDecksVars() : nullptr;
    char option = vars ? (char)vars->loading_flag : 0;
    for (int s = 0; s < 4; s++) {
        for (int r = 1; r <= 14; r++) {
            // Each suit takes 14 slots, so suit 2, rank 5 is index 2 * 14 + 4 = 32, and a negative
            // index loads every face. Rank 14 keeps its slot but is skipped, so index 13 loads
            // nothing and still succeeds.
            int k = s * 14 + r - 1;
            if (r == 14 || (index >= 0 && k != index)) continue;
            if (!LoadCardFace(option, (CardsSuit)s, (CardsRank)r)) return 0;
        }
    }
    return 1;
}

// Each face of the deck named, its picture loaded when the face is first
// drawn.
char LoadCards::WaitCardFaces()
{
    float w, h, d;
    LoadCardsGetModelSizes(&w, &h, &d);
    cards->SetCardModelDimensionsForLoading(w, h, d, 1.0f);
    for (int s = 0; s < 4; s++)
        for (int r = 1; r <= 13; r++)
            if (!cards->WaitCardFace((CardsSuit)s, (CardsRank)r)) return 0;
    return 1;
}

char LoadCards::LoadCardBack() { return cards->LoadCardBack(game); }

char LoadCards::LoadCardShadow() { return cards->LoadCardShadow(game); }

char LoadCards::CreateGraphics()
{
    SetupDimensions(0, 0, -1);
    float w, h, d;
    LoadCardsGetModelSizes(&w, &h, &d);
    cards->SetCardModelDimensionsForLoading(w, h, d, 1.0f);
    DecksVars* vars = link ? link->GetDecksVars() : nullptr;
    if (vars) vars->loading_flag = link->GetCardOptionByte();
    // The result is not used. The call is here for what it sets on the way: a valid deck number,
    // element paths, texture quality and the four-colour setting, which have to be in place before
    // the faces are named.
    GenerateDeckIfNeeded(1, 0);
    if (!WaitCardFaces()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "LoadCards::WaitCardFaces() failed");
        return 0;
    }
    if (!LoadCardBack()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "LoadCards::LoadCardBack() failed");
        return 0;
    }
    // A missing shadow is tolerated, since DrawCardShadow skips a texture that is not loaded. A
    // missing back or deck side fails the whole call.
    LoadCardShadow();
    // The side is loaded at 98% of the card's loading size, about 0.0284 by 0.0426, which keeps it
    // just inside the card's outline.
    if (!cards->LoadDeckSide(game, 0.98f * w, 0.98f * h, 0.01f)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "CardsLoadDeckSide() failed");
        return 0;
    }
    return 1;
}

void LoadCards::DestroyGraphics() { cards->ReleaseAll(); }
