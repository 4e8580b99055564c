// The deck editor screen.
#include "DeckEditor/DeckGenCC.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/DeckScreens.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/EngMisc.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"

namespace {

// Runs the deck editor: a table ties control ids to settings fields and actions, and one callback
// turns control events into regenerated cards and refreshed pictures. StartingCB checks the deck,
// loads its settings, makes the graphics and binds the controls to the fields, so edits land
// straight in the card set. ButtonsCallback then finds the control's row and runs its action,
// which may regenerate through the model. The part being edited, deck_editor_element, decides
// which samples and preview show. CreateGraphics works only in the editor state, which StartingCB
// sets before calling it and DoneCB takes back.
enum Where : char { W_NONE, W_GEN, W_DECK, W_TARGET, W_QUALITY };
// The kind also fixes the type BindOne casts the field to: float for a bar, three floats for a
// colour, char for B_CHOICE_CHAR, int for B_CHOICE_INT and B_PANEL. B_NONE registers nothing.
enum Bind : char { B_NONE, B_BAR, B_CHOICE_CHAR, B_CHOICE_INT, B_PANEL, B_COLOUR };
// Dragging is looked at only by A_REGEN_FINAL; the other actions run on each event.
enum Act : char {
    A_NONE,
    A_REGEN_FINAL,   // regenerate when no drag is in progress
    A_REGEN_UPDATE,  // regenerate, then the control states
    A_REGEN,
    A_SAMPLE,        // sample refresh
    A_STD,           // standard-choice refresh
    A_COURT_KIND,
    A_COURT_STD,
    A_USE_BASE_COL,
    A_TEX_QUAL,
    A_EDIT_SET,
};

// One row per control. Nothing checks that the field at offset has the type its bind calls for, so
// a wrong pairing would compile and then read or write the wrong bytes. Members that a kind of
// control does not use are left 0 or null.
struct Binding {
    const char* id;
    Bind bind;
    Where where;
    size_t offset;
    float lo, hi, page, step;  // scrollbars; a page of 0 takes a tenth and a hundredth of the range
    int count;                 // entries of a choice
    const char* token;         // the choice's list token
    int list_kind;             // a standard list's element kind
    Act act;
    int court;                 // the court target of a court control
};

// G and K each fill two members, where and offset. A row that writes W_NONE out must therefore
// give its offset as a separate 0.
#define G(f) W_GEN, offsetof(CardsGenSettings, f)
#define K(f) W_DECK, offsetof(CardsDeckSettings, f)

// Fade, for example, is a bar on fade_level from 0 to 1 with a page of 0.1 and a step of 0.0025.
// Rows such as DiamondsLock bind no field but are still needed, as ButtonsCallback finds the
// action by id. Ids must be unique, because FindBinding stops at the first match.
const Binding kBindings[] = {
    {"TexQual", B_CHOICE_CHAR, W_QUALITY, 0, 0, 0, 0, 0, 4, "Decks_TeqQualList", 0, A_TEX_QUAL, 0},
    {"Fade", B_BAR, G(fade_level), 0, 1, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"EditSet", B_CHOICE_CHAR, W_TARGET, 0, 0, 0, 0, 0, 9, "DeckGen_EditList", 0, A_EDIT_SET, 0},
    {"MainPipsType", B_CHOICE_INT, G(main_pips_on), 0, 0, 0, 0, 2, "DeckGen_MainPipsList", 0, A_REGEN_UPDATE, 0},
    {"MainPipW", B_BAR, G(main_pip_w), 0.1f, 2.0f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"MainPipH", B_BAR, G(main_pip_h), 0.1f, 2.0f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"MainPipsW", B_BAR, G(main_pips_w), 0.2f, 1.5f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"MainPipsH", B_BAR, G(main_pips_h), 0.2f, 1.5f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"SidePipsType", B_CHOICE_INT, G(side_pips_on), 0, 0, 0, 0, 4, "DeckGen_SidePipsList", 0, A_REGEN_UPDATE, 0},
    {"SidePipsX", B_BAR, G(side_pips_x), 0, 1.2f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"SidePipsY", B_BAR, G(side_pips_y), -0.2f, 1.0f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"SidePipsW", B_BAR, G(side_pips_w), 0.2f, 5.0f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"SidePipsH", B_BAR, G(side_pips_h), 0.2f, 5.0f, 0.1f, 0.0025f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"Shape", B_CHOICE_CHAR, W_NONE, 0, 0, 0, 0, 0, 1, "DeckGen_ShapeList", 0, A_SAMPLE, 0},
    {"SysShape", B_PANEL, K(default_shape), 0, 0, 0, 0, 0, nullptr, CD_TYPE_SHAPES, A_STD, 0},
    {"Base", B_CHOICE_INT, K(base_type), 0, 0, 0, 0, 2, "DeckGen_BaseList", 0, A_SAMPLE, 0},
    {"SysBase", B_PANEL, K(default_base), 0, 0, 0, 0, 0, nullptr, CD_TYPE_BASES, A_STD, 0},
    {"BaseCol", B_COLOUR, G(base_col), 0, 0, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"UseBaseCol", B_CHOICE_CHAR, G(use_base_col), 0, 0, 0, 0, 2, "Common_NoYesList", 0, A_USE_BASE_COL, 0},
    {"Suits", B_CHOICE_INT, K(suits_type), 0, 0, 0, 0, 2, "DeckGen_SuitsList", 0, A_SAMPLE, 0},
    {"SysSuits", B_PANEL, K(default_suits), 0, 0, 0, 0, 0, nullptr, CD_TYPE_SUITS, A_STD, 0},
    {"SuitCols", B_CHOICE_CHAR, G(suits_no_colours), 0, 0, 0, 0, 2, "Common_NoYesList", 0, A_SAMPLE, 0},
    {"SuitTrans", B_CHOICE_CHAR, G(suits_trans), 0, 0, 0, 0, 2, "DeckGen_WhiteBlackList", 0, A_SAMPLE, 0},
    {"HeartsCol", B_COLOUR, G(hearts_col), 0, 0, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"DiamondsCol", B_COLOUR, G(diamonds_col), 0, 0, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"SpadesCol", B_COLOUR, G(spades_col), 0, 0, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"ClubsCol", B_COLOUR, G(clubs_col), 0, 0, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"DiamondsLock", B_NONE, W_NONE, 0, 0, 0, 0, 0, 0, nullptr, 0, A_REGEN_UPDATE, 0},
    {"ClubsLock", B_NONE, W_NONE, 0, 0, 0, 0, 0, 0, nullptr, 0, A_REGEN_UPDATE, 0},
    {"Ranks", B_CHOICE_INT, K(ranks_type), 0, 0, 0, 0, 2, "DeckGen_RanksList", 0, A_SAMPLE, 0},
    {"SysRanks", B_PANEL, K(default_ranks), 0, 0, 0, 0, 0, nullptr, CD_TYPE_RANKS, A_STD, 0},
    {"RanksOn", B_CHOICE_INT, G(ranks_on), 0, 0, 0, 0, 3, "DeckGen_RanksOnList", 0, A_REGEN_UPDATE, 0},
    {"RankTrans", B_CHOICE_CHAR, G(rank_trans), 0, 0, 0, 0, 2, "DeckGen_WhiteBlackList", 0, A_SAMPLE, 0},
    {"RankX", B_BAR, G(rank_x), 0, 1, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"RankY", B_BAR, G(rank_y), 0, 1, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"RankW", B_BAR, G(rank_w), 0.3f, 4.0f, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"RankH", B_BAR, G(rank_h), 0.3f, 4.0f, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"Aces", B_CHOICE_INT, K(aces_type), 0, 0, 0, 0, 3, "DeckGen_AcesList", 0, A_SAMPLE, 0},
    {"SysAces", B_PANEL, K(default_aces), 0, 0, 0, 0, 0, nullptr, CD_TYPE_ACES, A_STD, 0},
    {"AcesCenterPip", B_CHOICE_CHAR, K(aces_have_center_pip), 0, 0, 0, 0, 2, "Common_NoYesList", 0, A_STD, 0},
    {"AcesCenterPipText", B_NONE, W_NONE, 0, 0, 0, 0, 0, 0, nullptr, 0, A_STD, 0},
    {"Kings", B_CHOICE_INT, K(kings_type), 0, 0, 0, 0, 2, "DeckGen_CourtList", 0, A_COURT_KIND, DG_TARGET_KINGS},
    {"Queens", B_CHOICE_INT, K(queens_type), 0, 0, 0, 0, 2, "DeckGen_CourtList", 0, A_COURT_KIND, DG_TARGET_QUEENS},
    {"Jacks", B_CHOICE_INT, K(jacks_type), 0, 0, 0, 0, 2, "DeckGen_CourtList", 0, A_COURT_KIND, DG_TARGET_JACKS},
    {"SysKings", B_PANEL, K(default_kings), 0, 0, 0, 0, 0, nullptr, CD_TYPE_COURTS, A_COURT_STD, DG_TARGET_KINGS},
    {"SysQueens", B_PANEL, K(default_queens), 0, 0, 0, 0, 0, nullptr, CD_TYPE_COURTS, A_COURT_STD, DG_TARGET_QUEENS},
    {"SysJacks", B_PANEL, K(default_jacks), 0, 0, 0, 0, 0, nullptr, CD_TYPE_COURTS, A_COURT_STD, DG_TARGET_JACKS},
    {"CourtWidth", B_BAR, G(court_cards_width), 0.2f, 1.05f, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"CourtHeight", B_BAR, G(court_cards_height), 0.2f, 1.05f, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"CourtMirror", B_CHOICE_CHAR, G(court_cards_mirrored), 0, 0, 0, 0, 2, "DeckGen_MirroredList", 0, A_REGEN, 0},
    {"CourtPips", B_CHOICE_CHAR, G(add_pips_to_court_cards), 0, 0, 0, 0, 4, "DeckGen_CourtPipsList", 0, A_REGEN, 0},
    {"CourtPipsX", B_BAR, G(court_pips_x), -0.5f, 1.5f, 0.1f, 0.01f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"CourtPipsY", B_BAR, G(court_pips_y), -0.5f, 1.5f, 0.1f, 0.01f, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"CourtPipsW", B_BAR, G(court_pips_w), 0.1f, 2.5f, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
    {"CourtPipsH", B_BAR, G(court_pips_h), 0.1f, 2.5f, 0, 0, 0, nullptr, 0, A_REGEN_FINAL, 0},
};
const int kNumBindings = (int)(sizeof(kBindings) / sizeof(kBindings[0]));

#undef G
#undef K

// Gives a row index into kBindings. The -1 for an unknown id is how ButtonsCallback knows that a
// control is not in the table.
int FindBinding(const char* id)
{
    for (int i = 0; i < kNumBindings; i++)
        if (std::strcmp(kBindings[i].id, id) == 0) return i;
    return -1;
}

// The element kind travels inside the user pointer as a plain number, put there by BindOne, so
// there is nothing to allocate or free.
const char* StdListName(int i, MWinButton* b, void* kind)
{
    (void)b;
    return CardsDecksGetTypeStr((int)(intptr_t)kind, i);
}

// Where the sample pictures of each target are shown.
int SampleControl(int target, int slot)
{
    // Adding slot relies on the control numbers of each frame size running on without gaps. The
    // shapes use the biggest frames, the base and the ranks the small ones, and the other parts
    // the big ones.
    switch (target) {
    case DG_TARGET_SHAPES: return DGC_CARD_BIGGEST_PIC1 + slot;
    case DG_TARGET_BASE:
    case DG_TARGET_RANKS: return DGC_CARD_PIC1 + slot;
    default: return DGC_CARD_BIG_PIC1 + slot;
    }
}

}  // namespace

DeckGenCC::DeckGenCC(MWinScreens* screens) : DeckGenCollectionController(screens)
{
    // Until StartingCB has a player record to point at, the model works on spare_target, so that
    // it is never null.
    model = std::make_unique<DeckGenModel>(DeckScreensLink(m_game), &spare_target);
}

DeckGenCC::~DeckGenCC() { DestroyGraphics(); }

// Gives null when there is no window, so callers need only the one test on the result.
MWinButton* DeckGenCC::Find(const char* id) { return window ? window->GetButtonFromID(id, 0) : nullptr; }

void DeckGenCC::SetState(int s)
{
    if (m_game) m_game->SetState(s);
}

// Sets the screen up each time it opens. The loop runs again only when the current deck changed
// while its graphics were being made; the controls are bound after it, once the deck is settled.
void DeckGenCC::StartingCB()
{
    for (;;) {
        MWinButton* name = Control(DGC_NAME);
        if (!name || !window) return;
        // ShapeText stands for the whole set of added controls: when it is found they are already
        // in the window and must not be added twice.
        if (!Find("ShapeText") && !DeckGenAddPanelControls(window)) return;
        for (const char* id : {"HeartsColText", "DiamondsColText", "SpadesColText", "ClubsColText"})
            if (MWinButton* b = Find(id)) b->SetBackTexButToNone();
        CardsGameLink* link = DeckScreensLink(m_game);
        UserInfo* info = DeckScreensUserInfo(m_game);
        Cards* cards = link ? link->GetCards() : nullptr;
        if (!link || !info || !cards) return;
        model = std::make_unique<DeckGenModel>(link, &info->deck_editor_element);
        // A stored part number past the end would index beyond the sample arrays, so it falls back
        // to the first part.
        if (info->deck_editor_element >= DG_NUM_TARGETS) info->deck_editor_element = 0;
        cards->DecksGetDecks();
        const int deck = info->deck.deck_num;
        // Standard decks cannot be edited here. This is tested before the state changes, so going
        // back leaves no state to restore.
        if (!DeckGenIsUserDeck(cards, deck)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid deck num %d", deck);
            m_mwinp->GoBackToPreviousScreen();
            return;
        }
        DeckGenLoadSettings(link);
        saved_state = (char)m_game->GetState();
        // Must come before CreateGraphics, which returns at once in any other state.
        SetState(DECK_SCREENS_STATE_EDITOR);
        CreateGraphics();
        // Generating can take a while, and the deck number may differ afterwards; the settings
        // loaded above would then belong to another deck. The state is put back before going round
        // again, or the next pass would save the editor state as the one to return to.
        if (info->deck.deck_num != deck) {
            SetState(saved_state);
            continue;
        }
        break;
    }
    CardsGameLink* link = DeckScreensLink(m_game);
    model->changed = 0;
    model->next_poll = 0;
    Control(DGC_NAME)->SetText(DeckGenGetCurrentDeckName(link));
    if (MWinButton* note = Control(DGC_NOTE))
        note->SetText(EngLanguagesGetStringIfExists("DeckGen_DeckLocationMac", "This deck is in your Card Decks folder."));
    BindControls();
    // Goes from the first small frame to the last biggest one, so the control numbers between them
    // must all be sample frames.
    for (int i = DGC_CARD_PIC1; i <= DGC_CARD_BIGGEST_PIC2; i++)
        if (MWinButton* b = Control(i)) b->SetBackTexButToNone();
    if (MWinButton* done = Control(DGC_DONE)) done->SetEscapeButtonForParentWindow();
    CheckCustomFileModifiedTime(1);
    UpdateButtons();
    UpdateButtonPictures();
}

char DeckGenCC::BindControls()
{
    for (int i = 0; i < kNumBindings; i++) {
        MWinButton* b = Find(kBindings[i].id);
        // A row whose control is not in the window is passed over.
        if (b) BindOne(b, i);
    }
    // The standard lists are as tall as their entries; the queens' and
    // jacks' stand where the kings' does, the shapes' where "Shape" is.
    MWinButton* kings = Find("SysKings");
    for (const char* id : {"SysQueens", "SysJacks"}) {
        MWinButton* b = Find(id);
        if (b && kings) {
            // Only the height is the list's own. Position and width come from the kings' list, so
            // BindOne must already have run for all three.
            Dimension k = *kings->GetArea(), d = *b->GetArea();
            b->SetPos(k.x, k.y, k.w, d.h);
        }
    }
    MWinButton* shape = Find("Shape");
    MWinButton* sys_shape = Find("SysShape");
    if (shape && sys_shape) {
        Dimension s = *shape->GetArea(), d = *sys_shape->GetArea();
        // Takes just the left edge from Shape; the list keeps its own top and the height BindOne
        // gave it.
        sys_shape->SetPos(s.x, d.y, 150, d.h);
    }
    // Must follow the moves above, since SetPos sizes the lists and would undo the row counts.
    KeepListRows();
    SetColourSwatches();
    return 1;
}

// Sizing a list counts rows of the default height, which are taller than
// the standard lists' rows: each keeps a row per entry, up to a page of 18.
void DeckGenCC::KeepListRows()
{
    for (int i = 0; i < kNumBindings; i++) {
        if (kBindings[i].bind != B_PANEL) continue;
        MWinButton* b = Find(kBindings[i].id);
        const int n = CardsDecksGetNumStandardType(kBindings[i].list_kind);
        // The page is held between 1 and 18: no entries give 1, 7 give 7 and 40 give 18.
        if (b) b->PanelUpdateNumPerPageVar(n < 1 ? 1 : n < 18 ? n : 18);
    }
}

// Registers the address of the row's field with the control, which from then on reads and writes
// it directly. The link, the card set and the player record must exist, as StartingCB has checked.
// The fields must also stay where they are for as long as the controls use them.
void DeckGenCC::BindOne(MWinButton* b, int row)
{
    const Binding& r = kBindings[row];
    Cards* cards = DeckScreensLink(m_game)->GetCards();
    UserInfo* info = DeckScreensUserInfo(m_game);
    char* base = nullptr;
    switch (r.where) {
    case W_GEN: base = reinterpret_cast<char*>(&cards->decks_gen_settings); break;
    case W_DECK: base = reinterpret_cast<char*>(&cards->decks_deck_settings); break;
    case W_TARGET: base = reinterpret_cast<char*>(&info->deck_editor_element); break;
    case W_QUALITY: base = reinterpret_cast<char*>(&resolution.card_quality); break;
    default: break;
    }
    // Stays null for W_NONE, which leaves the control without a variable.
    void* field = base ? base + r.offset : nullptr;
    switch (r.bind) {
    case B_BAR: {
        MWinScrollbar* bar = static_cast<MWinScrollbar*>(b);
        const float range = r.hi - r.lo;
        // RankW has a page of 0 and runs from 0.3 to 4.0, a range of 3.7, so its page is 0.37 and
        // its step 0.037. A row with its own page supplies its step too.
        bar->SetValuesFloat(r.lo, r.hi, r.page > 0 ? r.page : range / 10, r.page > 0 ? r.step : range / 100);
        bar->RegisterFloatVariable(static_cast<float*>(field), 1.0f, 0);
        break;
    }
    case B_CHOICE_CHAR:
    case B_CHOICE_INT:
        b->ChoiceSetStringsLanguageToken(r.count, r.token);
        b->ChoiceScaleItemsToFit(1);
        // The int case needs a real field, while a char choice may have none: Shape is W_NONE and
        // simply shows its first entry.
        if (r.bind == B_CHOICE_INT)
            b->ChoiceRegisterIntVariable(static_cast<int*>(field), 0);
        else if (field)
            b->ChoiceRegisterCharVariable(static_cast<char*>(field), 0);
        else
            b->ChoiceSetSel(0, 0);
        break;
    case B_PANEL: {
        const int n = CardsDecksGetNumStandardType(r.list_kind);
        const int per_page = n < 18 ? n : 18;
        b->PanelSetStringsCallback(n, per_page > 0 ? per_page : 1, StdListName, (void*)(intptr_t)r.list_kind);
        b->PanelRegisterIntVariable(static_cast<int*>(field), 0);
        Dimension a = *b->GetArea();
        // A row is 19 high, so 5 entries make 95 and a full page of 18 makes 342. The bases get
        // the full height however many there are, and an empty list still gets one row.
        b->SetPos(a.x, a.y, a.w, r.list_kind == CD_TYPE_BASES ? 342.0f : 19.0f * (float)(n > 0 ? per_page : 1));
        break;
    }
    case B_COLOUR: {
        float* rgb = static_cast<float*>(field);
        for (int c = 0; c < 3; c++) {
            char id[32];
            // The three bars carry the colour's id plus a letter, so HeartsCol has HeartsColR,
            // HeartsColG and HeartsColB, bound to rgb[0], rgb[1] and rgb[2].
            std::snprintf(id, sizeof(id), "%s%c", r.id, "RGB"[c]);
            auto* bar = static_cast<MWinScrollbar*>(Find(id));
            if (!bar) continue;
            bar->SetValuesFloat(0, 1, 0.1f, 0.01f);
            bar->RegisterFloatVariable(&rgb[c], 1.0f, 0);
        }
        break;
    }
    default: break;
    }
}

// Copies the colours from the settings to the swatch buttons. The channel bars change only the
// numbers, so this has to be called again after each change.
void DeckGenCC::SetColourSwatches()
{
    Cards* cards = DeckScreensLink(m_game)->GetCards();
    const CardsGenSettings& g = cards->decks_gen_settings;
    const struct {
        const char* id;
        const float* rgb;
    } swatches[] = {{"BaseCol", g.base_col},     {"HeartsCol", g.hearts_col}, {"DiamondsCol", g.diamonds_col},
                    {"SpadesCol", g.spades_col}, {"ClubsCol", g.clubs_col}};
    for (const auto& s : swatches)
        if (MWinButton* b = Find(s.id)) b->SetColour(s.rgb[0], s.rgb[1], s.rgb[2], 1.0f);
}

// Returns 1 for a control handled here and 0 for one that is not. By the time an action runs, a
// bound control's new value is expected to be in its field already, so the actions read the
// settings and not the button.
char DeckGenCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info)
{
    if (!button) return 0;
    const char* id = button->GetID();
    if (button == Control(DGC_EDIT_ELEM)) return EditElemCB(), 1;
    if (button == Control(DGC_CONFIG)) return ConfigCB(), 1;
    if (button == Control(DGC_DONE)) return DoneCB(info), 1;
    char colour[32];
    int channel = 0;
    const bool is_channel = DeckGenColourChannelOf(id, colour, &channel);
    // A channel bar has no row of its own. It shares its colour's row, so BaseColG is looked up as
    // BaseCol.
    const int row = FindBinding(is_channel ? colour : id);
    if (row < 0) return 0;
    const Binding& r = kBindings[row];
    // The flag counts only for bars and channel bars. Other controls, and calls without info, are
    // taken as finished changes.
    const char dragging = is_channel || r.bind == B_BAR ? (info ? info->scrollbar_flag : 0) : 0;
    switch (r.act) {
    case A_REGEN_FINAL:
        // The swatch follows the bar during the drag, but the cards wait for its end, as
        // generating them at every movement would be slow.
        SetColourSwatches();
        if (!dragging) RegeneateCurrentCards();
        break;
    case A_REGEN_UPDATE:
        RegeneateCurrentCards();
        UpdateButtons();
        break;
    case A_REGEN: RegeneateCurrentCards(); break;
    case A_SAMPLE: ShapeCB(); break;
    case A_STD: SysShapeCB(); break;
    case A_COURT_KIND:
        model->LinkCourtKinds(r.court);
        for (const char* other : {"Kings", "Queens", "Jacks"}) {
            MWinButton* b = Find(other);
            // The other two lists are set to the kind read back from the settings after linking.
            // The pressed list is left out because it already shows its choice.
            if (b && b != button) b->ChoiceSetSel(*DeckGenTargetKind(&DeckScreensLink(m_game)->GetCards()->decks_deck_settings, r.court), 0);
        }
        ShapeCB();
        break;
    case A_COURT_STD:
        model->LinkCourtIndexes(r.court);
        for (const char* other : {"SysKings", "SysQueens", "SysJacks"}) {
            MWinButton* b = Find(other);
            // These lists have their fields registered, so they are told to read them again after
            // the indexes are linked.
            if (b && b != button) b->PanelUpdateFromRegisteredVariable(0);
        }
        SysShapeCB();
        break;
    case A_USE_BASE_COL: UseBaseColCB(); break;
    case A_TEX_QUAL: TexQualCB(); break;
    case A_EDIT_SET: EditSetCB(); break;
    default: break;
    }
    return 1;
}

void DeckGenCC::EditSetCB()
{
    // Outstanding changes are regenerated before the newly chosen part is shown. Otherwise its
    // samples are already in memory, since LoadCardGraphics reads those of all parts.
    if (model->changed) RegeneateCurrentCards();
    LoadElementTexture();
    UpdateButtons();
    UpdateButtonPictures();
}

// Used when the source of an element changes. The preview is loaded before UpdateButtonPictures,
// which shows or hides its box by whether a texture is there.
void DeckGenCC::ShapeCB()
{
    RegeneateCurrentCards();
    LoadElementTexture();
    UpdateButtons();
    UpdateButtonPictures();
    CheckCustomFileModifiedTime(1);
}

void DeckGenCC::SysShapeCB()
{
    CheckCustomFileModifiedTime(1);
    RegeneateCurrentCards();
    LoadElementTexture();
    UpdateButtons();
    UpdateButtonPictures();
}

void DeckGenCC::UseBaseColCB()
{
    const Cards* cards = DeckScreensLink(m_game)->GetCards();
    // The swatch and its three bars are switched together, as a base colour that is not used
    // should not look editable.
    const char on = cards->decks_gen_settings.use_base_col != 0;
    for (const char* id : {"BaseCol", "BaseColR", "BaseColG", "BaseColB"})
        if (MWinButton* b = Find(id)) b->Enable(on);
    RegeneateCurrentCards();
}

void DeckGenCC::TexQualCB()
{
    CardsGameLink* link = DeckScreensLink(m_game);
    // The generation details must take the new quality before the cards are made again, or they
    // would come out at the old one.
    if (link && link->GetLoadCards()) link->GetLoadCards()->UpdateGenerationDetailsWithTextureQuality(0);
    RegeneateCurrentCards();
}

// Tries the cheap way first, making only the sample cards. When the model reports that it could
// not, the whole deck is generated anew.
void DeckGenCC::RegeneateCurrentCards()
{
    if (!model->RegenerateSamples()) {
        RegenerateDeck();
        return;
    }
    LoadCardGraphics();
    UpdateButtonPictures();
}

void DeckGenCC::RegenerateDeck()
{
    CardsGameLink* link = DeckScreensLink(m_game);
    // Saved first, so the edits are on disk before the old images go. CreateGraphics then
    // generates the deck if needed and loads the textures again.
    DeckGenSaveSettings(link);
    DeckGenDeleteGeneratedFilesForCurrentDeck(link);
    DestroyGraphics();
    CreateGraphics();
    UpdateButtons();
    UpdateButtonPictures();
}

void DeckGenCC::UpdateButtons()
{
    if (!collection || !window) return;
    // The model decides and the window only obeys: the result maps control ids to shown and
    // enabled flags, and ids without a control are skipped.
    const DeckGenControlStates states = model->ControlStates();
    for (const auto& s : states) {
        MWinButton* b = Find(s.first.c_str());
        if (!b) continue;
        b->Show(s.second.shown);
        b->Enable(s.second.enabled);
        if (b->GetType() == MWIN_BUTTON_HORZ_SCROLLBAR) {
            // A bar's text label is a separate control, found by adding the suffix to the bar's
            // id, and must be shown and enabled along with it.
            if (MWinButton* label = Find((s.first + DG_BAR_LABEL_SUFFIX).c_str())) {
                label->Show(s.second.shown);
                label->Enable(s.second.enabled);
            }
        }
        if (b->GetType() != MWIN_BUTTON_COLOUR) continue;
        // The colour's entry also governs its three channel bars, which are looked up by the added
        // letter.
        for (char c : {'R', 'G', 'B'}) {
            MWinButton* bar = Find((s.first + c).c_str());
            if (!bar) continue;
            bar->Show(s.second.shown);
            bar->Enable(s.second.enabled);
        }
    }
    // The at() calls throw when a key is absent, so ControlStates must always supply ElemName and
    // EditElem.
    if (MWinButton* b = Control(DGC_ELEM_NAME)) b->Show(states.at("ElemName").shown);
    if (MWinButton* b = Control(DGC_EDIT_ELEM)) b->Show(states.at("EditElem").shown);
    DeckScreensLink(m_game)->GetCards()->DecksGetAcesTypeAndCenterPipSettingsForCurrentDeckSettings();
}

void DeckGenCC::UpdateButtonPictures()
{
    if (!collection || !window) return;
    if (MWinButton* pic = Control(DGC_PIC)) {
        pic->PictureReset();
        // The suit signs and rank letters are dark figures on a clear ground:
        // they are shown on a card's white; the shape, the base and the
        // pictures, light or whole, on the panel's dark back.
        const int t = model->Target();
        pic->SetBackTexButToTexBut(t == DG_TARGET_SUITS || t == DG_TARGET_RANKS ? "StdWhite" : "Back3");
        // Drawn over the ground, its clear parts showing it. A part with no
        // picture of its own (the pips) shows no box at all, not an empty one.
        if (element_preview.IsOk()) pic->PictureAttachTextureToButton(&element_preview, 0);
        pic->Show(element_preview.IsOk());
    }
    // The small, big and biggest sample frames lie over each other: only the
    // part's own are shown.
    for (int i = DGC_CARD_PIC1; i <= DGC_CARD_BIGGEST_PIC2; i++)
        if (MWinButton* b = Control(i)) {
            // The old picture is detached as well as hidden, so a frame whose sample is not loaded
            // comes up empty and not with an earlier card.
            b->PictureReset();
            b->Hide();
        }
    const int t = model->Target();
    for (int i = 0; i < dg_num_cards_displayed[t]; i++) {
        MWinButton* b = Control(SampleControl(t, i));
        if (!b) continue;
        b->Show(1);
        // The button is given the address of the texture in samples, so a texture that is
        // destroyed or reloaded needs this method called again, as the callers that reload do.
        if (samples[t][i].IsOk()) b->PictureAttachTextureToButton(&samples[t][i], 1);
    }
}

void DeckGenCC::LoadCardGraphics()
{
    CardsGameLink* link = DeckScreensLink(m_game);
    Cards* cards = link ? link->GetCards() : nullptr;
    if (!cards) return;
    const std::string folder =
        std::string(cards->DecksGetDeckGenPath()) + "/" + cards->DecksGetDeckName(link->GetDeckOptions()->deck_num);
    // Loads the samples of all parts, not just the current one, so switching parts needs no
    // reading from disk.
    for (int t = 0; t < DG_NUM_TARGETS; t++) {
        for (int i = 0; i < dg_num_cards_displayed[t]; i++) {
            // Destroyed before the file is looked for, so a missing or overlong path leaves the
            // slot empty and not holding an outdated card.
            samples[t][i].Destroy();
            std::string path = folder + "/" + dg_cards_displayed[t][i] + ".tga";
            if (path.size() > 1023 || !EngFileExists(path.c_str())) continue;
            samples[t][i].LoadFromFileUsingExt(path.c_str(), 1, 2, 0);
        }
    }
}

void DeckGenCC::LoadElementTexture()
{
    // Cleared before the early return below. A part without a picture, or aces with a type below
    // 1, then has no preview and its box is hidden.
    element_preview.Destroy();
    Cards* cards = DeckScreensLink(m_game)->GetCards();
    const int t = model->Target();
    if (t < DG_TARGET_SHAPES || (t == DG_TARGET_ACES && cards->decks_deck_settings.aces_type < 1)) return;
    char* path = cards->GenerateLoadElementTexture(DeckGenTargetElement(t), &element_preview, 0);
    MWinButton* name = Control(DGC_ELEM_NAME);
    if (!path || !name) return;
    const char* slash = std::strrchr(path, '/');
    const char* back = std::strrchr(path, '\\');
    // The later of the two separators wins, so "decks/mine\Kings.jpg" shows as "Kings.jpg". A path
    // without either is shown whole.
    if (back > slash) slash = back;
    name->SetText(slash ? slash + 1 : path);
}

char DeckGenCC::CheckCustomFileModifiedTime(char reset) { return model->CheckCustomFileModifiedTime(reset); }

// The model is given the current time and says whether anything changed. Only then are the
// textures read again, so an idle screen does no loading here.
void DeckGenCC::TickCB()
{
    if (model->Tick(eng_main_current_time)) {
        LoadElementTexture();
        LoadCardGraphics();
        UpdateButtonPictures();
    }
}

void DeckGenCC::EditElemCB()
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    if (!info) return;
    // The model does the launching; only the two results that need an answer from the player bring
    // up a message.
    switch (model->EditElement(info->deck_gen, eng_main_window_windowed)) {
    case DG_EDIT_NO_EDITOR: m_mwinp->PopupMessage(EngLanguagesGetString("DeckGen_ConfigMessage")); break;
    case DG_EDIT_FULL_SCREEN: m_mwinp->PopupMessage(EngLanguagesGetString("DeckGen_RestartWindowed")); break;
    default: break;
    }
}

void DeckGenCC::ConfigCB()
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    if (!info) return;
    EngMiscGetApplicationsDirectory(info->deck_gen.chooser_folder, sizeof(info->deck_gen.chooser_folder));
    SetState(saved_state);
    std::string chosen;
    if (!DeckScreensChooseFile(EngLanguagesGetString("DeckGen_SelectPhotoEditor"), info->deck_gen.chooser_folder,
                               DECK_CHOOSE_PROGRAM, &chosen))
        return;
    // The path is stored only if it fits with its closing zero, which the +1 copies too. An empty
    // or overlong choice keeps the editor set before.
    if (!chosen.empty() && chosen.size() < sizeof(info->deck_gen.photo_editor))
        std::memcpy(info->deck_gen.photo_editor, chosen.c_str(), chosen.size() + 1);
}

void DeckGenCC::DoneCB(MWinButtonCallbackInfo*)
{
    // The textures go first, while the model and the window still exist. The earlier state is
    // restored before leaving, so the next screen does not start in the editor state.
    DestroyGraphics();
    model->Finish();
    SetState(saved_state);
    DeckScreensLeave(m_game);
}

char DeckGenCC::CreateGraphics()
{
    if (!m_game || m_game->GetState() != DECK_SCREENS_STATE_EDITOR) return 1;
    // The deck is generated before the loads, which read the card images from its folder and skip
    // those that are not there.
    DeckScreensGenerateDeckIfNeeded(DeckScreensLink(m_game), "DeckGen_GenDeckMessage");
    LoadCardGraphics();
    LoadElementTexture();
    return 1;
}

// Called from the destructor, from DoneCB and before a full regeneration, so it may run when some
// or all of the textures are already gone.
void DeckGenCC::DestroyGraphics()
{
    for (auto& row : samples)
        for (EngTexture& t : row) t.Destroy();
    element_preview.Destroy();
}
