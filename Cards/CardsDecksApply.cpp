// Applying a deck's settings to the card-face generator, generating a deck
// when its images are missing, the card-back choice, sharing the back and
// side with the other decks, and the game side of deck changes.
#include <cstring>
#include <string>

#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngLanguages.h"

// Turns a deck's settings into input for the face generator and reloads the card pictures when the
// player's choice changes. Cards::DecksGenerateDeckIfNeeded loads the settings, applies them, sets
// the output path and then generates. These steps share the settings records, decks_current_deck
// and the generator's paths, so their order matters and a later call overwrites what an earlier
// one set up. The free functions reach the cards and the player's options through CardsGameLink.
const char d_card_back_names[DECKS_NUM_BUILT_IN_BACKS][24] = {
    "Back Indo Black", "Back Indo Red",   "Back Red 1",       "Back Red 5",
    "Back Ostrel",     "Back Polish",     "Back Quellamorne", "Back Blue",
    "Back Hedgehog",   "Back Skeleton",   "Back Bananas",     "Back Gold Petals",
    "Back Kestrun",    "Back Space",      "Back Classic",     "Back Brackwen"};
const char d_deck_side_names[DECKS_NUM_BUILT_IN_BACKS][24] = {
    "Side Dark Gray",   "Side Dark Red",  "Side Dark Gray 2", "Side Dark Gray",
    "Side Dark Gray",   "Side Dark Gray", "Side Dark Blue 2", "Side Dark Blue 2",
    "Side Dark Gray",   "Side Dark Gray", "Side Dark Gray",   "Side Dark Gray",
    "Side Dark Gray",   "Side Dark Red",  "Side Dark Gray",   "Side Dark Gray"};

namespace {

// Ace values of the standard ace sets that are not plain suit pips.
struct AceSet {
    const char* name;
    EngInt32 pictures;
    EngUInt8 centre_pip;
    float shifts[4];
};
// Sets are matched by exact name. One that is not listed keeps zero pictures and the deck's own
// centre pip setting.
const AceSet kAceSets[] = {
    {"Use Suits", 0, 1, {0, 0, 0, 0}},    {"Vintrelle", 4, 2, {-0.09f, 0.06f, 0, 0.06f}},
    {"Indonesian 1", 1, 0, {0, 0, 0, 0}}, {"Indonesian 2", 4, 0, {0, 0, 0, 0}},
    {"Polish", 4, 0, {0, 0, 0, 0}},       {"English 2", 1, 0, {0, 0, 0, 0}},
};

Cards* CardsOf(CardsGameLink* game, const char* fn)
{
    DebugAssertAlt(game != nullptr, fn, "No game");
    return game ? game->GetCards() : nullptr;
}

}  // namespace

// The -1 values match no real deck or quality, so the first DecksCheckIfDeckChanged sees a change.
DecksVars::DecksVars() : last_deck(-1), last_texture_quality(-1), loading_flag(0) {}

void Cards::DecksGetAcesTypeAndCenterPipSettingsForCurrentDeckSettings()
{
    CardsGenSettings& g = decks_gen_settings;
    const CardsDeckSettings& d = decks_deck_settings;
    // Set back first, so that values from an earlier call do not survive when no set below
    // matches.
    g.num_aces_pics = 0;
    g.add_aces_center_pip = d.aces_have_center_pip;
    for (float& s : g.aces_center_pip_shift) s = 0;
    if (d.aces_type != 0) {
        // Any aces_type but 0 bypasses the table: type 1 gives one picture, every other type four,
        // and the shifts stay 0.
        g.num_aces_pics = d.aces_type == 1 ? 1 : 4;
        return;
    }
    const char* name = CardsDecksGetTypeStr(CD_TYPE_ACES, d.default_aces);
    for (const AceSet& a : kAceSets) {
        if (std::strcmp(name, a.name) != 0) continue;
        g.num_aces_pics = a.pictures;
        g.add_aces_center_pip = a.centre_pip;
        for (int i = 0; i < 4; i++) g.aces_center_pip_shift[i] = a.shifts[i];
        return;
    }
}

// Expects decks_deck_settings to hold this deck already, as after DecksLoadDeckSettings. A type of
// 0 there picks a standard element by its default index; for any other value no standard path is
// set.
char Cards::DecksApplyDeckSettings(int deck, char print_mode)
{
    DecksGetAcesTypeAndCenterPipSettingsForCurrentDeckSettings();
    GenerateSetSettings(&decks_gen_settings);
    const CardsDeckSettings& d = decks_deck_settings;
    if (deck >= decks_num_std && deck < decks_num) {
        char* folder = DecksGetUserDecksDirectory(decks_names[deck], 0, decks_kinds[deck] == 1);
        std::string f = folder ? folder : "";
        // The deck's own folder comes first so that the standard elements chosen below can replace
        // its paths; the other way round it could overwrite them.
        if (GenerateSetFrontElementsPath(f.c_str(), 0) < 0) return 0;
    }
    auto set_std = [this](int element, const char* dir, const std::string& name) {
        std::string folder = decks_elements_path + "/Element " + dir;
        GenerateSetElementPathAndFilename(element, folder.c_str(), name.c_str());
    };
    std::string shape = print_mode ? "Print Shape" : std::string(CardsDecksGetTypeStr(0, d.default_shape)) + " Shape";
    set_std(MCG_ELEM_SHAPE, "Shapes", shape);
    // print_mode 1 and 2 each have a base of their own, but only a deck with a standard base gets
    // it. The shape above is replaced for any print_mode but 0.
    if (d.base_type == 0) {
        std::string base = print_mode == 2   ? "Print 2 Base"
                           : print_mode == 1 ? "Print Base"
                                             : std::string(CardsDecksGetTypeStr(1, d.default_base)) + " Base";
        set_std(MCG_ELEM_BASE, "Bases", base);
    }
    if (d.suits_type == 0) set_std(MCG_ELEM_SUITS, "Suits", std::string(CardsDecksGetTypeStr(2, d.default_suits)) + " Suits");
    if (d.ranks_type == 0) set_std(MCG_ELEM_RANKS, "Ranks", std::string(CardsDecksGetTypeStr(3, d.default_ranks)) + " Ranks");
    if (d.aces_type == 0) set_std(MCG_ELEM_ACES, "Aces", std::string(CardsDecksGetTypeStr(4, d.default_aces)) + " Aces");
    struct Court {
        int element;
        EngInt32 kind, index;
        const char* end;
    } courts[3] = {{MCG_ELEM_JACKS, d.jacks_type, d.default_jacks, " Jacks"},
                   {MCG_ELEM_QUEENS, d.queens_type, d.default_queens, " Queens"},
                   {MCG_ELEM_KINGS, d.kings_type, d.default_kings, " Kings"}};
    for (const Court& c : courts) {
        if (c.kind != 0) continue;
        // A standard court index below 1 names no set, so null goes in for folder and name. Kings
        // with index 2 get the name of entry 2 followed by " Kings".
        if (c.index < 1)
            GenerateSetElementPathAndFilename(c.element, nullptr, nullptr);
        else
            set_std(c.element, "Courts", std::string(CardsDecksGetTypeStr(5, c.index)) + c.end);
    }
    return 1;
}

char Cards::DecksUpdateGeneratedPathForDeck(int deck)
{
    if (deck < 0 || deck >= decks_num) return 0;
    decks_current_deck = deck;
    if (!GenerateSetGeneratedCardsPath(decks_gen_path.c_str(), decks_names[deck], 1, 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set generate path");
        return 0;
    }
    return 1;
}

// Returns 1 when the deck was generated or, with check_only, when it needs to be; 0 covers both a
// deck that needs nothing and a failure. check_only skips just the generating: the settings are
// still loaded and the deck still becomes current.
char Cards::DecksGenerateDeckIfNeeded(int deck, char print_mode, char check_only)
{
    if (deck < 0 || deck >= decks_num || !DecksLoadDeckSettings(deck) || !DecksApplyDeckSettings(deck, print_mode))
        return 0;
    if (!DecksUpdateGeneratedPathForDeck(deck)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set generate path");
        // For a check, a path that cannot be set counts as a deck that needs generating.
        return check_only ? 1 : 0;
    }
    if (!GenerateDoCardsNeedGenerating()) return 0;
    if (!check_only && GenerateAllCards() == -1) return 0;
    return 1;
}

// Copies the current deck's back and side over those of the other decks in both colour modes. With
// 3 decks that is up to 3 * 2 - 1 = 5 targets for each picture.
void Cards::DecksUpdateCardBacksAndSidesForAllDecksWithCurrentDecksCardBack()
{
    if (decks_current_deck < 0 || decks_current_deck >= decks_num) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deck not set");
        return;
    }
    const int current = decks_current_deck;
    const char mode = (char)decks_four_colour;
    for (const char* file : {"ba.tga", "ds.tga"}) {
        // The copying below leaves the path on another deck, so it is set to the source deck again
        // for each picture.
        if (!GenerateSetGeneratedCardsPath(decks_gen_path.c_str(), decks_names[current], 1, 1)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Cards::GenerateSetGeneratedCardsPath() failed");
            break;
        }
        std::string source = gen_output + "/" + file;
        if (!EngFileExists(source.c_str())) {
            if (file[0] == 'b')
                DebugErrorAlt(__PRETTY_FUNCTION__, "Deck back does not exist <%s>", source.c_str());
            else
                DebugErrorAlt(__PRETTY_FUNCTION__, "Deck side does not exist <%s>", source.c_str());
            break;
        }
        // Every deck in both colour modes, the current deck's other mode too:
        // each mode keeps a back of its own.
        for (char m = 0; m < 2; m++) {
            DecksSetFourColourSetting(m);
            for (int d = 0; d < decks_num; d++) {
                if ((d == current && m == mode) ||
                    !GenerateSetGeneratedCardsPath(decks_gen_path.c_str(), decks_names[d], 1, 1))
                    continue;
                std::string target = gen_output + "/" + file;
                // Only an existing picture is replaced, so a deck without generated pictures does
                // not end up with a lone back or side.
                if (EngFileExists(target.c_str())) EngFileCopyFile(source.c_str(), target.c_str(), 0);
            }
        }
        // The colour mode must be restored before the next picture, or its source would be looked
        // up in the wrong mode.
        DecksSetFourColourSetting(mode);
    }
    DecksSetFourColourSetting(mode);
    DecksUpdateGeneratedPathForDeck(current);
}

// ---- game side ----

void DecksSetDefaultOptions(DeckOptions* options)
{
    DebugAssertAlt(options != nullptr, __PRETTY_FUNCTION__, "No deck options");
    if (!options) return;
    options->deck_num = 1;
    options->card_back = 0;
    for (auto& path : options->own_backs) path[0] = 0;
}

const char* DecksGetCardShadowFilename(CardsGameLink*) { return "CardShadow.tga"; }

void DecksEnsureUsingCorrectDeck(CardsGameLink* game)
{
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game");
    if (game && game->GetLoadCards()) game->GetLoadCards()->GenerateDeckIfNeeded(0, 0);
}

void DecksSetupElementPathsForCardBackAndDeckSide(CardsGameLink* game, char printing)
{
    Cards* cards = CardsOf(game, __PRETTY_FUNCTION__);
    DeckOptions* opts = game ? game->GetDeckOptions() : nullptr;
    if (!cards || !opts) return;
    int b = opts->card_back;
    // Values 0 to 15 are built-in backs and 16 to 31 the player's own, so 18 means own_backs[2].
    // Anything else is treated as 0 here, while the stored option stays unchanged.
    if (b >= DECKS_NUM_BUILT_IN_BACKS && b < 2 * DECKS_NUM_BUILT_IN_BACKS) {
        const char* own = opts->own_backs[b - DECKS_NUM_BUILT_IN_BACKS];
        // strnlen stops at the array's end, so a path that fills all 512 bytes without a
        // terminator is not read past it.
        std::string path(own, strnlen(own, DECK_OPTIONS_PATH_SIZE));
        cards->GenerateSetElementFilename(MCG_ELEM_BACK, path.c_str());
        cards->GenerateSetElementPathAndFilename(MCG_ELEM_SIDE, ".", "Side Dark Gray 2");
    } else {
        if (b < 0 || b >= DECKS_NUM_BUILT_IN_BACKS) b = 0;
        cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK, ".", d_card_back_names[b]);
        cards->GenerateSetElementPathAndFilename(MCG_ELEM_SIDE, ".", d_deck_side_names[b]);
    }
    if (printing)
        cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK_OVERLAY, nullptr, nullptr);
    else
        cards->GenerateSetElementPathAndFilename(MCG_ELEM_BACK_OVERLAY, ".", "Back Overlay");
}

// The shape and base paths are not set here, so a deck's settings must have been applied before.
// The other decks are touched only after both single cards were made.
char DecksMakeCardBackAndSideForAllDecks(CardsGameLink* game)
{
    Cards* cards = CardsOf(game, __PRETTY_FUNCTION__);
    if (!cards || !game->GetDeckOptions()) return 0;
    DecksSetupElementPathsForCardBackAndDeckSide(game, 0);
    for (int e : {MCG_ELEM_SHAPE, MCG_ELEM_BASE, MCG_ELEM_BACK, MCG_ELEM_SIDE}) {
        if (cards->GenerateLoadElementPart(e)) continue;
        // When the shape fails, it is the first element and nothing has been loaded before it, so
        // no cleanup is due.
        if (e != MCG_ELEM_SHAPE) cards->GenerateCleanupAfterGenerating();
        return 0;
    }
    const char made = cards->GenerateASingleCard(0, 0) && cards->GenerateASingleCard(0, -1);
    cards->GenerateCleanupAfterGenerating();
    if (made) cards->DecksUpdateCardBacksAndSidesForAllDecksWithCurrentDecksCardBack();
    return made;
}

char DecksIsCurrentCardBackDark(CardsGameLink* game)
{
    DeckOptions* opts = game ? game->GetDeckOptions() : nullptr;
    // Backs 3 and 5 are "Back Red 5" and "Back Polish"; the player's own backs, from 16 up, count
    // as not dark.
    return opts && (opts->card_back == 3 || opts->card_back == 5);
}

// Reason 0 reloads only when the deck or the texture quality differs from the last call; any other
// reason forces it, since a new card back changes neither.
void DecksCheckIfDeckChanged(CardsGameLink* game, char reason, char notice)
{
    Cards* cards = CardsOf(game, __PRETTY_FUNCTION__);
    DeckOptions* opts = game ? game->GetDeckOptions() : nullptr;
    DecksVars* vars = game ? game->GetDecksVars() : nullptr;
    LoadCards* lc = game ? game->GetLoadCards() : nullptr;
    if (!cards || !opts || !vars || !lc) return;
    int quality = game->GetCardTextureQuality();
    if (reason == 0 && opts->deck_num == vars->last_deck && quality == vars->last_texture_quality) return;
    vars->last_deck = opts->deck_num;
    vars->last_texture_quality = (EngInt8)quality;
    char shown = 0;
    if (notice) {
        const char* token = reason == 2 ? "Decks_ChangingCardBack" : reason == 1 ? "Decks_ApplyingNewDeck" : "Decks_PleaseWait";
        shown = game->PopupNotice(EngLanguagesGetString(token));
        if (shown) {
            // Puts the notice on screen before the generating and loading below begin.
            game->RenderAndSwapBuffers();
            game->RenderAndSwapBuffers();
        }
    }
    // Generating comes before loading, so that the loaders find the pictures of the chosen deck.
    lc->GenerateDeckIfNeeded(0, 0);
    lc->LoadCardFaces(-1);
    lc->LoadCardBack();
    lc->LoadCardShadow();
    EngXfile* side = cards->GetDeckSideModel();
    if (side && side->IsOk()) {
        // Without a generated side the model keeps the picture it has.
        char* name = lc->GetMcTextureFilenameCB(cards, CARDS_TEX_DECK_SIDE, nullptr);
        // The copy gives the call below a writable buffer of its own.
        std::string n = name ? name : "";
        if (name) side->SetMaterialTextureFromFile(0, n.data(), 0, 0, 1);
    }
    if (shown) game->PopupTurnOff();
}
