// The Card Decks screen.
#include "DeckEditor/DecksCC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/DeckScreens.h"
#include "DeckEditor/DeckSend.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngLinks.h"
#include "Engine/EngMisc.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"
#include "Game/ScreenIds.h"

namespace {

// Runs the Card Decks screen: it lays out the controls, shows either the deck page or the card
// backs page, and turns presses into changes to the stored deck settings. StartingCB binds the
// choices and the deck list straight to those settings, saves the game's state and loads the
// textures. ButtonsCallback then passes presses to their handlers, and UpdateCB brings the buttons
// back in line with the settings. While the page stands over a game in play, the state is
// GAME_STATE_DECKS_OVER_GAME, so handlers that change screen call PutStateBack first.
const char* const DecksD = MWIN_TEXBUT_DEFAULT;
const char* const DecksN = MWIN_TEXBUT_NONE;
const MWinButtonType DecksPUSH = MWIN_BUTTON_PUSH;

const ScreenTextStyle kDecksText = {"Main", 1, 1, 1, 0.7f, 1.1f, 1.2f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kDecksSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kFour = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kFourRight = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
// The texture quality's note spans the panel.
const ScreenTextStyle kNote = {"Main", 1, 1, 1, 0.7f, 0.85f, 1.0f, MWIN_ALIGN_CENTRE};
// The user slots' "+" and "-": the letters' shape of 1.3 x 1.5, at the size
// their small squares hold.
const ScreenTextStyle kEdit = {"Main", 1, 1, 1, 0.7f, 0.78f, 0.9f, MWIN_ALIGN_CENTRE};

// The fixed rows, up to "CardSel"; the card and edit buttons follow, then "Done".
const ScreenControl kDecksRows[DKC_CARD1] = {
    {"Title", DecksPUSH, "Back1", "CARD DECKS", 69, 48, 502, 36, kDecksText, "Decks_Title"},
    {"Bg", DecksPUSH, "Back1", "", 69, 84, 502, 312, kDecksText},
    {"Set", MWIN_BUTTON_CHOICE, DecksD, "", 99, 93, 443, 27, kDecksText},
    {"Deck", MWIN_BUTTON_PANEL, DecksD, "Unset", 99, 128, 181, 162, kDecksText},
    // The row's three buttons share its width as their texts need it.
    {"New", DecksPUSH, DecksD, "Create New Deck", 287, 128, 147, 22, kDecksText, "Decks_New"},
    {"Edit", DecksPUSH, DecksD, "Edit", 438, 128, 40, 22, kDecksText, "Decks_Edit"},
    {"Delete", DecksPUSH, DecksD, "Delete", 482, 128, 60, 22, kDecksText, "Decks_Delete"},
    {"CardsBg", DecksPUSH, "Black", "", 285, 155, 257, 136, kDecksText},
    // Print and Upload, one above the other, at the size of the page's other buttons.
    {"Print", DecksPUSH, DecksD, "Print Deck", 287.66f, 236.33f, 99, 22, kDecksText, "Decks_Print"},
    {"Upload", DecksPUSH, DecksD, "Upload", 287.66f, 263.4f, 99, 22, kDecksText, "Decks_Upload"},
    {"FourColsLockText", DecksPUSH, DecksN, "Use 4 Colours when applicable", 143.94f, 305.05f, 214.52f, 21, kFourRight},
    {"FourColsLock", MWIN_BUTTON_CHOICE, DecksD, "Unset", 362.57f, 305.05f, 105.06f, 21, kFour},
    {"FourColsLockInfo", DecksPUSH, DecksD, "?", 476.06f, 305.05f, 20, 21, kFour},
    // The qualities' names side by side take the panel's width less their
    // label's and the "?" beside them.
    {"TexQualText", DecksPUSH, DecksN, "Deck Texture Quality", 77, 340, 165, 21, kFourRight, "Decks_TexQualText"},
    {"TexQual", MWIN_BUTTON_CHOICE, DecksD, "Prev", 245, 340, 291, 21, kFour},
    {"TexQualNote", DecksPUSH, DecksN, "( note: good graphics cards are needed to use the higher texture qualities)", 93, 371,
     455, 13, kNote, "Decks_TexQualNote"},
    {"TexQualInfo", DecksPUSH, DecksD, "?", 543, 340, 20, 21, kDecksText},
    {"BackBg", DecksPUSH, "Back1", "", 15.2f, 388.13f, 39.78f, 45.4f, kDecksText},
    // The chosen back's frame, gold round the backs on the page's dark.
    {"CardSel", DecksPUSH, "Start", "", 62.92f, 409.67f, 20.5f, 20, kDecksText},
};
// Kept apart from kDecksRows because its index, DKC_DONE, comes after the card and edit buttons,
// which are built in a loop.
const ScreenControl kDone = {"Done", DecksPUSH, DecksD, "Done", 264, 406, 112, 29, kDecksText, "Common_ButtonDone"};

// The popups take a plain function and a context pointer; NewCB passes this as the context, and
// the cast here turns it back into the screen. The popup's result goes on unchanged.
void AfterNewTrampoline(MWin*, char result, void* user)
{
    DebugAssertAlt(user != nullptr, __PRETTY_FUNCTION__, "No context");
    if (user) static_cast<DecksCC*>(user)->AfterNewPopupCB(result);
}

void AfterDeleteTrampoline(MWin*, char result, void* user)
{
    DebugAssertAlt(user != nullptr, __PRETTY_FUNCTION__, "No context");
    if (user) static_cast<DecksCC*>(user)->AfterDeletePopupCB(result);
}

}  // namespace

DecksCollectionController::DecksCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Decks")
{
}

// Builds one row for each DecksControl value, in the enum's order, so that a row's index is also
// the number Control() is asked for. kDecksRows must therefore keep the same order as the enum up
// to DKC_CARD1.
char DecksCollectionController::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w)
{
    // The card and edit buttons get provisional areas; StartingCB lays the
    // page out.
    static char ids[DKC_NUM][24];
    // rows holds only pointers to the names written into ids. ids is static so that those names
    // stay valid after this method returns.
    ScreenControl rows[DKC_NUM];
    for (int i = 0; i < DKC_CARD1; i++) rows[i] = kDecksRows[i];
    for (int i = 0; i < DECKS_NUM_BACK_SLOTS; i++) {
        std::snprintf(ids[DKC_CARD1 + i], sizeof(ids[0]), "Card%d", i + 1);
        rows[DKC_CARD1 + i] = {ids[DKC_CARD1 + i], DecksPUSH, "Main", "", 23.87f + 18.62f * (float)i, 438.07f, 15, 17, kDecksText};
    }
    // The edit buttons belong to the second half of the slots, so i = 0 gives "Card17Edit" and i =
    // 15 gives "Card32Edit".
    for (int i = 0; i < DECKS_NUM_BUILT_IN_BACKS; i++) {
        std::snprintf(ids[DKC_CARD17_EDIT + i], sizeof(ids[0]), "Card%dEdit", i + 17);
        rows[DKC_CARD17_EDIT + i] = {ids[DKC_CARD17_EDIT + i], DecksPUSH, "Main", "+", 89.67f + 29.78f * (float)i, 456.67f,
                                     14, 16, kEdit};
    }
    rows[DKC_DONE] = kDone;
    return DeckScreensAddRows(w, rows, DKC_NUM, controls);
}

// After this Control() returns null for every number, which is why the code using controls tests
// the pointer first.
void DecksCollectionController::ClearControlPointers()
{
    for (MWinButton*& b : controls) b = nullptr;
}

DecksCC::DecksCC(MWinScreens* screens) : DecksCollectionController(screens) {}

DecksCC::~DecksCC() { DestroyGraphics(); }

// A non-null result means that DeckScreensLink(m_game) is non-null too, since the cards are
// reached through it.
Cards* DecksCC::GetCards() const
{
    CardsGameLink* link = DeckScreensLink(m_game);
    return link ? link->GetCards() : nullptr;
}

// Gives the game the state that StartingCB found. saved_state is left as it is, so a second call
// simply sets the same state again.
void DecksCC::PutStateBack()
{
    if (m_game) m_game->SetState(saved_state);
}

void DecksCC::GoTo(unsigned screen)
{
    if (m_mwinp) m_mwinp->GotoScreen((euint)screen);
}

// Shows a translated message, with a title if title_token is given. A token without a translation
// is shown as its own text.
void DecksCC::Message(const char* token, const char* title_token)
{
    if (!m_mwinp) return;
    const char* text = EngLanguagesGetStringIfExists(token, token);
    if (title_token)
        m_mwinp->PopupMessage(EngLanguagesGetStringIfExists(title_token, title_token), text);
    else
        m_mwinp->PopupMessage(text);
}

// Sets the page up in an order that matters: the deck list is read and the state switched before
// the textures load, and deck_num is brought into range before the list panel is bound to it.
void DecksCC::StartingCB()
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    Cards* cards = GetCards();
    // The window holding the controls: this screen's own, or the Options
    // screen's when the controls stand there as its Card Decks page.
    if (MWinButton* four = Control(DKC_FOUR)) window = four->GetParent();
    if (!info || !cards || !window) return;
    // Loading the graphics can change deck_num. When that happens on the first pass, the set-up
    // runs once more for the new deck; the second pass is accepted whatever it gives, so the loop
    // can't go on for ever.
    for (int restarts = 0; restarts < 2; restarts++) {
        if (MWinButton* four = Control(DKC_FOUR)) {
            four->ChoiceSetStringsLanguageToken(2, "Common_NoYesList");
            four->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&info->deck.four_colour_lock), 0);
        }
        if (MWinButton* text = Control(DKC_FOUR_TEXT))
            text->SetText(EngLanguagesGetStringIfExists("Decks_Lock4ColsText", "Use 4 Colours when applicable"));
        // The card-backs page from the areas of "Bg" and "Set".
        MWinButton* bg = Control(DKC_BG);
        MWinButton* set = Control(DKC_SET);
        if (bg && set) {
            Dimension b = *bg->GetArea(), s = *set->GetArea();
            DecksBackLayout l = DecksLayoutCardBacks({b.x, b.y, b.w, b.h}, {s.x, s.y, s.w, s.h});
            if (MWinButton* panel = Control(DKC_BACK_BG)) panel->SetPos(l.panel.x, l.panel.y, l.panel.w, l.panel.h);
            for (int i = 0; i < DECKS_NUM_BACK_SLOTS; i++)
                if (MWinButton* c = Control(DKC_CARD1 + i)) c->SetPos(l.cards[i].x, l.cards[i].y, l.cards[i].w, l.cards[i].h);
            for (int i = 0; i < DECKS_NUM_BUILT_IN_BACKS; i++)
                if (MWinButton* e = Control(DKC_CARD17_EDIT + i)) e->SetPos(l.edits[i].x, l.edits[i].y, l.edits[i].w, l.edits[i].h);
        }
        cards->DecksGetDecks();
        // Remembered after DecksGetDecks, so the comparison below sees only a change made while
        // the graphics load.
        const int deck = info->deck.deck_num;
        saved_state = (char)m_game->GetState();
        // Must come before CreateGraphics, which looks for this state when it decides whether to
        // load anything.
        if (saved_state == GAME_STATE_PLAYING) m_game->SetState(GAME_STATE_DECKS_OVER_GAME);
        CreateGraphics();
        if (info->deck.deck_num != deck && restarts == 0) {
            // Without this the second pass would save GAME_STATE_DECKS_OVER_GAME as the state to
            // go back to, and leaving the page would not return the game to GAME_STATE_PLAYING.
            PutStateBack();
            continue;
        }
        break;
    }
    // The link needs no test of its own here, because cards came through it and was tested above.
    if (DecksVars* vars = DeckScreensLink(m_game)->GetDecksVars()) {
        vars->last_deck = info->deck.deck_num;
        vars->last_texture_quality = (EngInt8)resolution.card_quality;
    }
    // The upper limit is applied first: with no decks at all it gives -1, which the next line
    // raises to 0.
    if (info->deck.deck_num >= cards->decks_num) info->deck.deck_num = cards->decks_num - 1;
    if (info->deck.deck_num < 0) info->deck.deck_num = 0;
    SetupPanel();
    UpdateCB();
    if (MWinButton* s = Control(DKC_SET)) {
        s->ChoiceSetStringsLanguageToken(2, "Decks_SetList");
        // The choice writes straight into deck_screen_choice, so the handler for "Set" only has to
        // call UpdateCB.
        s->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&info->deck_screen_choice), 0);
    }
    if (MWinButton* q = Control(DKC_TEX_QUAL)) {
        q->ChoiceSetStringsLanguageToken(4, "Decks_TeqQualList");
        q->ChoiceScaleItemsToFit(1);
        q->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&resolution.card_quality), 0);
    }
    for (int i = 0; i < DECKS_NUM_BACK_SLOTS; i++)
        if (MWinButton* c = Control(DKC_CARD1 + i)) c->SetBackTexButToNone();
    // The controls may also stand in the Options screen's window, so "Done" becomes the window's
    // escape button only when this screen is the current one.
    const char own_screen = m_mwinp && m_mwinp->GetCurrentScreen() == SCREEN_DECKS;
    if (MWinButton* done = Control(DKC_DONE); done && own_screen) done->SetEscapeButtonForParentWindow();
    UpdateCB();
    if (Control(DKC_DONE)) OptionsPageMoveButtons(m_game, Control(DKC_BG), Control(DKC_TITLE), Control(DKC_DONE));
}

// Binds the deck list to the names and to deck_num. The number of decks is handed over as a plain
// value, so this has to run again when decks come or go, as AfterDeletePopupCB does.
void DecksCC::SetupPanel()
{
    MWinButton* list = Control(DKC_DECK);
    UserInfo* info = DeckScreensUserInfo(m_game);
    Cards* cards = GetCards();
    if (!list || !info || !cards) return;
    list->PanelSetStringsCallback(cards->decks_num, 6, CardsDecksGetDeckName, cards);
    // A choice in the list changes deck_num directly, so DeckCB finds the new number already in
    // place.
    list->PanelRegisterIntVariable(&info->deck.deck_num, 0);
}

// Makes the controls match the settings: first which page is visible, then which deck buttons can
// be pressed, then the pictures and the frame of the card backs page. It loads nothing, so
// handlers that change a texture must load it before calling this.
void DecksCC::UpdateCB()
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    Cards* cards = GetCards();
    if (!info || !cards || !window) return;
    const char page = info->deck_screen_choice == 1;
    // Both loops rely on the enum's order: the deck page runs from DKC_DECK to DKC_TEX_QUAL_INFO
    // and the backs page from DKC_BACK_BG to DKC_CARD32_EDIT. A new control must be put inside the
    // range of its page. Title, "Bg", "Set" and "Done" lie outside both and are left alone.
    for (int i = DKC_DECK; i <= DKC_TEX_QUAL_INFO; i++)
        if (MWinButton* b = Control(i)) b->Show(!page);
    for (int i = DKC_BACK_BG; i <= DKC_CARD32_EDIT; i++)
        if (MWinButton* b = Control(i)) b->Show(page);
    DecksButtonStates s = DecksGetButtonStates(cards, info->deck.deck_num);
    if (MWinButton* b = Control(DKC_NEW)) b->Enable(s.new_deck);
    if (MWinButton* b = Control(DKC_EDIT)) b->Enable(s.edit);
    if (MWinButton* b = Control(DKC_DELETE)) b->Enable(s.delete_deck);
    if (MWinButton* b = Control(DKC_UPLOAD)) b->Enable(s.upload);
    if (MWinButton* b = Control(DKC_PRINT)) b->Enable(s.print);
    if (!page) return;
    // card_back is used as an index just below, so a value outside the slots falls back to the
    // first back.
    if (info->deck.card_back < 0 || info->deck.card_back >= DECKS_NUM_BACK_SLOTS) info->deck.card_back = 0;
    if (MWinButton* sel = Control(DKC_CARD_SEL))
        if (MWinButton* c = Control(DKC_CARD1 + info->deck.card_back)) {
            Dimension a = *c->GetArea();
            DecksRect r = DecksCardSelArea({a.x, a.y, a.w, a.h});
            sel->SetPos(r.x, r.y, r.w, r.h);
        }
    // A slot without a texture is hidden, though its edit button stays, so a picture can still be
    // chosen for it. The loop above shows all the cards again on each call, so a slot that has
    // since gained a texture reappears.
    for (int i = 0; i < DECKS_NUM_BACK_SLOTS; i++) {
        MWinButton* c = Control(DKC_CARD1 + i);
        if (!c) continue;
        c->PictureReset();
        // Drawn over what lies under it, not added to it: the chosen back
        // keeps its own colours inside the frame behind it.
        if (backs[i].IsOk()) c->PictureAttachTextureToButton(&backs[i], 0);
        else c->Hide();
    }
    for (int i = 0; i < DECKS_NUM_BUILT_IN_BACKS; i++)
        if (MWinButton* e = Control(DKC_CARD17_EDIT + i)) e->SetText(DecksEditButtonText(info->deck, i + 16));
}

// Loads the textures only while the page is in view: over a game in play, as the Options screen's
// page, or as its own screen. Otherwise it does nothing and still returns 1.
char DecksCC::CreateGraphics()
{
    if (!m_game) return 1;
    const char over_game = m_game->GetState() == GAME_STATE_DECKS_OVER_GAME;
    const char options_page = m_mwinp && m_mwinp->GetCurrentScreen() == SCREEN_OPTIONS && DeckScreensUserInfo(m_game) &&
                              DeckScreensUserInfo(m_game)->options_page == 2;
    if (over_game || options_page || (m_mwinp && m_mwinp->GetCurrentScreen() == SCREEN_DECKS)) LoadDeckGraphics();
    return 1;
}

void DecksCC::DestroyGraphics()
{
    for (EngTexture& t : previews) t.Destroy();
    for (EngTexture& t : backs) t.Destroy();
}

// Generates the deck's pictures if needed, then reloads the preview cards and all the card backs.
// Old textures are destroyed before their replacements load, so calling it repeatedly is fine.
void DecksCC::LoadDeckGraphics()
{
    CardsGameLink* link = DeckScreensLink(m_game);
    Cards* cards = GetCards();
    if (!link || !cards || !link->GetLoadCards()) return;
    DeckScreensGenerateDeckIfNeeded(link, "Decks_GenDeckMessage");
    // Worked out after the generation step, because the deck number can change while the graphics
    // load. For the first preview card the path is the generation path, the deck's name and then
    // "as.tga".
    const std::string folder = std::string(cards->DecksGetDeckGenPath()) + "/" +
                               cards->DecksGetDeckName(link->GetDeckOptions()->deck_num) + "/";
    for (int i = 0; i < DECKS_NUM_PREVIEW_CARDS; i++) {
        previews[i].Destroy();
        std::string file = folder + decks_preview_cards[i] + ".tga";
        // A missing picture leaves its place empty, and RenderCB passes over it without closing
        // the gap in the fan.
        if (EngFileExists(file.c_str())) previews[i].LoadFromFile(file.c_str(), 1, 2);
    }
    for (int slot = 0; slot < DECKS_NUM_BACK_SLOTS; slot++) LoadCardBack(slot);
}

// Reloads the back of one slot and returns 1 if it has a texture afterwards. An empty slot of the
// player's own returns 0 without logging an error.
char DecksCC::LoadCardBack(int slot)
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    if (!info || slot < 0 || slot >= DECKS_NUM_BACK_SLOTS) return 0;
    // Done before the test for an empty slot, so that a picture the player has just removed also
    // loses its texture.
    backs[slot].Destroy();
    const char own = slot >= DECKS_NUM_BUILT_IN_BACKS;
    if (own && !info->deck.own_backs[slot - DECKS_NUM_BUILT_IN_BACKS][0]) return 0;
    std::string file = DecksCardBackFile(info->deck, slot);
    if (!file.empty() && backs[slot].LoadFromFile(file.c_str(), 0, 0)) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load card back %d", slot);
    // Forgets a picture that can't be loaded, so the slot counts as empty from now on and its
    // button offers "+" again.
    if (own) info->deck.own_backs[slot - DECKS_NUM_BUILT_IN_BACKS][0] = 0;
    return 0;
}

// The seven preview cards fan out in the black panel right of "Print" and
// "Upload", as a hand of cards held from below: each card is turned 0.1
// radian further than the one before it, from +0.3 to -0.3, about a point
// under the middle card, made as large as the panel holds. The 640 x 480
// space keeps its proportions, so the cards keep a card's shape.
void DecksCC::RenderCB(MWinRenderStage stage)
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    Cards* cards = GetCards();
    MWinButton* panel = Control(DKC_CARDS_BG);
    if (stage != MWIN_RENDER_STAGE_AFTER || !eng_main_device || !info || info->deck_screen_choice != 0 || !cards ||
        !panel)
        return;
    Dimension a = *panel->GetArea();
    if (MWinButton* print = Control(DKC_PRINT)) {
        // Keeps the fan clear of the "Print" button. With the areas in kDecksRows, "Print" ends at
        // 287.66 + 99 = 386.66, so the panel's 257 shrinks to 155.34 and its left edge moves to
        // 386.66.
        const float right = print->GetArea()->x + print->GetArea()->w;
        // The width has to be reduced first, while a.x still holds the old left edge.
        if (right > a.x && right < a.x + a.w) a.w -= right - a.x, a.x = right;
    }
    const float margin = 6.0f;
    // The room for the fan, y upwards from the middle of the 640 x 480 space.
    const float left = a.x + margin - 320.0f, right = a.x + a.w - margin - 320.0f;
    const float top = 240.0f - (a.y + margin), bottom = 240.0f - (a.y + a.h - margin);
    if (right <= left || top <= bottom) return;
    // The fan of cards one high, turned about (0, 0), whose middle card's
    // centre stands 1.2 above it; its bounds give the scale and the place.
    const float card_w = 0.7f, lift = 1.2f;
    // Started far outside any real value, so the first corner sets all four bounds.
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    for (int i = 0; i < DECKS_NUM_PREVIEW_CARDS; i++) {
        const float t = (float)(i - 3) * -0.1f, c = std::cos(t), sn = std::sin(t);
        for (float cx : {-card_w / 2, card_w / 2})
            for (float cy : {lift - 0.5f, lift + 0.5f}) {
                // Turns the card's corner by t about (0, 0). A positive t moves a card above the
                // pivot to the left, so card 0 stands leftmost and card 6 rightmost.
                const float x = cx * c - cy * sn, y = cx * sn + cy * c;
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
    }
    // The tighter direction decides. With the areas in kDecksRows the room is about 143 by 124 and
    // the fan about 1.67 by 1.17, so the width limits the scale to about 86: cards 86 high and 60
    // wide.
    const float scale = std::min((right - left) / (max_x - min_x), (top - bottom) / (max_y - min_y));
    // The pivot isn't the middle of the fan, so the middle of the scaled bounds is subtracted to
    // centre the fan in the room.
    const float pivot_x = (left + right) / 2 - scale * (min_x + max_x) / 2;
    const float pivot_y = (top + bottom) / 2 - scale * (min_y + max_y) / 2;
    const char was_2d = eng_main_device->PrepareFor2DIfNeeded(1);
    cards->PrepareToRender();
    eng_main_device->PushTransformMatrix();
    for (int i = 0; i < DECKS_NUM_PREVIEW_CARDS; i++) {
        if (!previews[i].IsOk()) continue;
        // The texture over the whole 640 x 480 space is the square -1..1,
        // which becomes the card.
        previews[i].PositionRatioed(0.0f, 0.0f, 640.0f, 480.0f);
        // The steps act on the card in the reverse of the order written: it is sized, lifted above
        // the pivot, turned about it, moved to its place in the panel, and at last brought from
        // the 640 x 480 space to -1..1. Turning before lifting would spin each card about its own
        // centre instead of fanning them out.
        eng_main_device->SetTransformMatrixIdentity();
        eng_main_device->MultTransformMatrixScale(2.0f / 640.0f, 2.0f / 480.0f, 1.0f, 0);
        eng_main_device->MultTransformMatrixPos(pivot_x, pivot_y, 0.0f, 0);
        eng_main_device->MultTransformMatrixRotZ((float)(i - 3) * -0.1f, 0);
        eng_main_device->MultTransformMatrixPos(0.0f, scale * lift, 0.0f, 0);
        eng_main_device->MultTransformMatrixScale(scale * card_w / 2, scale / 2, 1.0f, 0);
        previews[i].Draw();
    }
    eng_main_device->PopTransformMatrix();
    cards->RestoreAfterRendering();
    // The 2D mode is undone only if the call above returned non-zero. The restoring steps run in
    // the reverse of the order in which they were set up.
    if (was_2d) eng_main_device->RestoreAfter2D();
}

// Finds the pressed button by comparing pointers and returns 1 if it was one of the page's own, or
// 0 if not. Choices and the deck list have their variables bound in StartingCB and SetupPanel, so
// their handlers are given no value.
char DecksCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info)
{
    if (!button) return 0;
    for (int i = 0; i < DECKS_NUM_BACK_SLOTS; i++)
        if (button == Control(DKC_CARD1 + i)) return CardCB(info, i), 1;
    for (int i = 0; i < DECKS_NUM_BUILT_IN_BACKS; i++)
        if (button == Control(DKC_CARD17_EDIT + i)) return CardEditCB(info, i + 16), 1;
    if (button == Control(DKC_DECK)) return DeckCB(), 1;
    if (button == Control(DKC_FOUR)) return FourColorsCB(), 1;
    if (button == Control(DKC_FOUR_INFO)) return Message("Decks_Lock4ColsMessage", "Decks_Lock4ColsText"), 1;
    if (button == Control(DKC_SET)) return UpdateCB(), 1;
    if (button == Control(DKC_NEW)) return NewCB(), 1;
    if (button == Control(DKC_EDIT)) return EditCB(), 1;
    if (button == Control(DKC_DELETE)) return DeleteCB(), 1;
    if (button == Control(DKC_PRINT)) return PrintCB(), 1;
    if (button == Control(DKC_UPLOAD)) return UploadCB(), 1;
    if (button == Control(DKC_TEX_QUAL)) return TexQualCB(), 1;
    if (button == Control(DKC_TEX_QUAL_INFO)) return Message("Decks_TexQualMessage", "Decks_TexQualText"), 1;
    if (button == Control(DKC_DONE)) return DoneCB(info), 1;
    if (window && button == window->GetHideButton()) return Done2CB(), 1;
    return 0;
}

// The previews belong to one deck, so they are loaded again, and UpdateCB then sets the buttons
// for the newly chosen deck.
void DecksCC::DeckCB()
{
    LoadDeckGraphics();
    UpdateCB();
}

// Does the work only if the kind of deck now needed differs from the one the cards have. The deck
// is generated first, its faces are loaded next, and the page's previews follow from the new
// pictures.
void DecksCC::FourColorsCB()
{
    CardsGameLink* link = DeckScreensLink(m_game);
    Cards* cards = GetCards();
    if (!link || !cards || !link->GetLoadCards()) return;
    if (link->GetLoadCards()->IsFourColorDeckNeeded() != cards->DecksGetFourColourSetting()) {
        link->GetLoadCards()->GenerateDeckIfNeeded(0, 0);
        link->GetLoadCards()->LoadCardFaces(-1);
        CreateGraphics();
    }
}

void DecksCC::TexQualCB()
{
    // Set before LoadDeckGraphics, because that call is where a deck gets generated if it needs to
    // be.
    if (Cards* cards = GetCards()) cards->SetCardsNeedGeneratingFlag();
    LoadDeckGraphics();
}

// Starts from an empty name and has the popup write into new_name, a member that AfterNewPopupCB
// reads once the player has answered.
void DecksCC::NewCB()
{
    new_name[0] = 0;
    m_mwinp->PopupGetText(EngLanguagesGetStringIfExists("Decks_CreateNewDeck", "Create New Deck"),
                          EngLanguagesGetStringIfExists("Decks_EnterNameForNewDeck", "Enter a name for the new deck"),
                          reinterpret_cast<char(*)[1]>(new_name), CD_NAME_SIZE, AfterNewTrampoline, this);
}

void DecksCC::AfterNewPopupCB(char result)
{
    if (result != 1) return;
    CardsGameLink* link = DeckScreensLink(m_game);
    UserInfo* info = DeckScreensUserInfo(m_game);
    if (!link || !info) return;
    new_name[CD_NAME_SIZE - 1] = 0;
    // Turns away an empty name and one that begins with a space or tab before the general check.
    // Nothing has been created at this point.
    if (new_name[0] == 0 || new_name[0] == ' ' || new_name[0] == '\t' || !DeckGenIsValidDeckName(new_name)) {
        Message("Decks_InvalidNewDeckName");
        return;
    }
    const signed char made = DeckGenCreateNewDeck(link, new_name);
    // The two exact results are tested before the "less than" test, so each gets its own message
    // whatever its value is.
    if (made == DECKGEN_EXISTS) return Message("Decks_ErrorNameAlreadyExists");
    if (made == DECKGEN_BAD_NAME) return Message("Decks_InvalidNewDeckName");
    if (made < DECKGEN_EXISTS) return Message("Decks_ErrorCantCreateDirSeeLog", "Error");
    if (made == DECKGEN_FAILED) return Message("Decks_ErrorCreatingNewDeckDirSeeLog");
    // The new deck can be found by name only after the list has been read again.
    DeckGenSearchForDecks(link);
    const int old = info->deck.deck_num;
    info->deck.deck_num = DeckGenGetDeckNumFromName(link, new_name);
    // If the name doesn't lead to one of the player's own decks, the earlier choice comes back and
    // the page stays open.
    if (!DeckGenIsUserDeck(GetCards(), info->deck.deck_num)) {
        info->deck.deck_num = old;
        return;
    }
    DecksCheckIfDeckChanged(link, 0, 1);
    DestroyGraphics();
    PutStateBack();
    GoTo(SCREEN_DECK_GEN);
}

void DecksCC::EditCB()
{
    DecksCheckIfDeckChanged(DeckScreensLink(m_game), 0, 1);
    DestroyGraphics();
    PutStateBack();
    GoTo(SCREEN_DECK_GEN);
}

void DecksCC::DeleteCB()
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    CardsGameLink* link = DeckScreensLink(m_game);
    if (!info || !link) return;
    // The list is brought up to date before the test, so the question is asked only if the number
    // still stands for one of the player's own decks.
    DeckGenSearchForDecks(link);
    if (!DeckGenIsUserDeck(GetCards(), info->deck.deck_num)) return;
    m_mwinp->PopupOkCancel(EngLanguagesGetStringIfExists("Decks_DeleteDeck", "Delete Deck"),
                           EngLanguagesGetStringIfExists("Decks_DeleteDeckMessage", "Delete this deck?"),
                           AfterDeleteTrampoline, this);
}

// Deletes the deck only on a result of 1. The change is passed on before the textures are rebuilt,
// and the list is bound again because the number of decks may be different.
void DecksCC::AfterDeletePopupCB(char result)
{
    if (result != 1) return;
    CardsGameLink* link = DeckScreensLink(m_game);
    DeckGenDeleteCurrentDeck(link);
    DecksCheckIfDeckChanged(link, 0, 1);
    DestroyGraphics();
    CreateGraphics();
    SetupPanel();
    UpdateCB();
}

void DecksCC::PrintCB()
{
    PutStateBack();
    GoTo(SCREEN_PRINT);
}

void DecksCC::UploadCB()
{
    PutStateBack();
    if (!DeckSendConfigured()) {
        m_mwinp->PopupMessage(VariousNotConfiguredText());
        return;
    }
    Cards* cards = GetCards();
    // Sending needs at least one part of the deck to use the player's own pictures; otherwise a
    // message says so and the screen stays.
    if (cards && DecksDeckHasOwnPictures(cards->decks_deck_settings))
        GoTo(SCREEN_PUBLISH);
    else
        Message("DeckGen_SendDeckNeedImages", "DeckGen_SendDeckToBW");
}

// Makes a slot the card back for all decks. info is null when CardEditCB calls it, and a press on
// the back already in use does nothing.
void DecksCC::CardCB(MWinButtonCallbackInfo* info, int slot)
{
    UserInfo* user = DeckScreensUserInfo(m_game);
    CardsGameLink* link = DeckScreensLink(m_game);
    Cards* cards = GetCards();
    if (!user || !link || !cards || slot == user->deck.card_back) return;
    const int old = user->deck.card_back;
    user->deck.card_back = slot;
    if (!DecksMakeCardBackAndSideForAllDecks(link)) {
        // Making the back failed, so the earlier choice returns. After CardEditCB the earlier
        // value is -1, which is no slot, and the new slot is kept instead.
        user->deck.card_back = old >= 0 ? old : slot;
        return;
    }
    DecksCheckIfDeckChanged(link, 2, info != nullptr);
    UpdateCB();
}

// Handles both faces of the edit button. "-" empties a slot that isn't in use; "+" asks for a
// file, stores its path and makes that picture the card back at once.
void DecksCC::CardEditCB(MWinButtonCallbackInfo*, int slot)
{
    UserInfo* user = DeckScreensUserInfo(m_game);
    if (!user || slot < DECKS_NUM_BUILT_IN_BACKS || slot >= DECKS_NUM_BACK_SLOTS) return;
    char* path = user->deck.own_backs[slot - DECKS_NUM_BUILT_IN_BACKS];
    // The same condition under which DecksEditButtonText shows "-". The slot in use can't be
    // emptied, only given another picture.
    if (path[0] && slot != user->deck.card_back) {
        path[0] = 0;
        LoadCardBack(slot);
        UpdateCB();
        return;
    }
    chosen_slot = slot;
    if (!user->picture_folder[0]) EngMiscGetDesktopDirectory(user->picture_folder, sizeof(user->picture_folder));
    // The game has its own state while the file is being chosen; afterwards the page takes hold
    // again if a game was in play.
    PutStateBack();
    std::string file;
    const char ok = DeckScreensChooseFile(EngLanguagesGetStringIfExists("Decks_SelectCardBackPic", "Choose a picture"),
                                          user->picture_folder, DECK_CHOOSE_PICTURE, &file);
    if (saved_state == GAME_STATE_PLAYING) m_game->SetState(GAME_STATE_DECKS_OVER_GAME);
    if (!ok) return;
    const size_t slash = file.rfind('/');
    // Keeps the folder for next time: "/a/pics/b.png" has its last slash at 7, so "/a/pics" is
    // stored. The size test leaves room for the closing zero, and a longer folder leaves the old
    // one in place.
    if (slash != std::string::npos && slash < sizeof(user->picture_folder))
        std::memcpy(user->picture_folder, file.c_str(), slash), user->picture_folder[slash] = 0;
    if (!DecksStoreChosenBack(&user->deck, chosen_slot, file.c_str())) return;
    if (LoadCardBack(chosen_slot)) {
        // Replacing the picture of the slot in use would otherwise look like no change to CardCB,
        // which returns early when the slot equals card_back.
        user->deck.card_back = -1;
        CardCB(nullptr, chosen_slot);
    } else {
        user->deck.own_backs[chosen_slot - DECKS_NUM_BUILT_IN_BACKS][0] = 0;
    }
    UpdateCB();
}

// Settles the deck, then leaves. Null info means that the Options screen is closing the page, so
// no screen change is made here; a real press goes on to DeckScreensLeave.
void DecksCC::DoneCB(MWinButtonCallbackInfo* info)
{
    CardsGameLink* link = DeckScreensLink(m_game);
    DecksEnsureUsingCorrectDeck(link);
    DecksCheckIfDeckChanged(link, 0, 1);
    DestroyGraphics();
    if (!info) {
        // The Options screen leaves this page for another one, or goes: the
        // page's hold on a game in play ends here, so the game in play is
        // what the other pages show and change.
        if (m_game && m_game->GetState() == GAME_STATE_DECKS_OVER_GAME) PutStateBack();
        return;
    }
    PutStateBack();
    DeckScreensLeave(m_game);
}

// The window's hide button: the same closing steps as "Done", but it goes back to the previous
// screen.
void DecksCC::Done2CB()
{
    CardsGameLink* link = DeckScreensLink(m_game);
    DecksEnsureUsingCorrectDeck(link);
    DecksCheckIfDeckChanged(link, 0, 1);
    DestroyGraphics();
    PutStateBack();
    m_mwinp->GoBackToPreviousScreen();
}
