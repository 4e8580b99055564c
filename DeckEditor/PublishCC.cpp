/*
 * Runs the screen on which a player sends the current deck: a static table describes the controls,
 * and the same table creates them and clears their pointers. StartingCB checks the deck and fills
 * in the author, the country and the two agreements. A click on Send goes to SendCB, which insists
 * on both agreements, stores the author's name and calls SendTheDeck. That gathers the deck's
 * settings and picture files and makes a blocking call, during which Announce draws the progress
 * itself. The author's name travels through the user's record, so it has to be stored there before
 * SendTheDeck reads it.
 */
#include "DeckEditor/PublishCC.h"

#include <cstring>

#include "Cards/Cards.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/DeckScreens.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngMisc.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"

namespace {

// Shortens the member pointers in the table and also names the class in the two definitions that
// follow it.
typedef PublishCollectionController L;

const char* const PublishD = MWIN_TEXBUT_DEFAULT;
const char* const PublishN = MWIN_TEXBUT_NONE;
const MWinButtonType PublishPUSH = MWIN_BUTTON_PUSH;
const ScreenTextStyle kPublishTitle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kPublishSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kPublishSmallRight = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_RIGHT};

const char* Text(const char* token, const char* english) { return EngLanguagesGetStringIfExists(token, english); }

// The list's row number is the country's index, so StartingCB can select a row with the index it
// finds in the same country table.
const ENG_CHAR* CountryName(int row, MWinButton*, void*) { return CountryGetCountryName(row); }

}  // namespace

// The panel is as wide as the longer agreement's line and the longest
// country's name need.
const ScreenControlRow<L> L::kControls[13] = {
    {&L::title, {"Title", PublishPUSH, "Back1", "SEND YOUR CARD DECK TO BRACKWEN", 84, 50.47f, 472, 36, kPublishTitle, "Publish_Title"}},
    {&L::bg, {"Bg", PublishPUSH, "Back1", "", 84, 86.5f, 472, 307}},
    {&L::name_text, {"NameText", PublishPUSH, PublishN, "Your Name", 92, 105.67f, 100, 20, kPublishSmallRight, "Publish_NameText"}},
    {&L::name, {"Name", MWIN_BUTTON_TEXT_EDIT, PublishD, "Unset", 196, 105.67f, 352, 20}},
    {&L::country_text, {"CountryText", PublishPUSH, PublishN, "Your Country", 92, 133.4f, 100, 21, kPublishSmallRight}},
    {&L::country, {"Country", MWIN_BUTTON_LIST, PublishD, "Row 1", 196, 133.4f, 352, 21}},
    {&L::copy_text, {"CopyText", PublishPUSH, PublishN, "I Agree that this deck does not contain any copyright images:", 92, 182.4f,
                     456, 21, kPublishSmall, "Publish_CopyText"}},
    {&L::copy, {"Copy", MWIN_BUTTON_CHOICE, PublishD, "", 271.88f, 205.33f, 96.24f, 21}},
    {&L::allow_text, {"AllowText", PublishPUSH, PublishN, "I allow Brackwen to modify and/or distribute my deck:", 92, 242.4f,
                      456, 21, kPublishSmall, "Publish_AllowText"}},
    {&L::allow, {"Allow", MWIN_BUTTON_CHOICE, PublishD, "", 271.88f, 264.67f, 96.24f, 21}},
    {&L::status, {"Status", PublishPUSH, PublishD, "Unset", 143.91f, 304, 352.17f, 25, kScreenTextDefault, nullptr, SCREEN_CONTROL_HIDDEN}},
    {&L::send, {"Send", PublishPUSH, PublishD, "Send", 276, 346, 88, 30, kScreenTextDefault, "Publish_Send"}},
    {&L::done, {"Done", PublishPUSH, PublishD, "Done", 264, 403.5f, 112, 29.4f, kScreenTextDefault, "Common_ButtonDone",
                SCREEN_CONTROL_ESCAPE}},
};

// Each row pairs a member pointer with its control's description, so the button made for a row
// lands in the member it names.
char L::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) { return ScreensAddControls(w, this, kControls); }
// Walks the same table as the creation, so a new control needs a member, a row and a larger array
// size but no change here.
void L::ClearControlPointers() { ScreensClearControls(this, kControls); }

void PublishCC::StartingCB()
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    CardsGameLink* link = DeckScreensLink(m_game);
    Cards* cards = link ? link->GetCards() : nullptr;
    if (!info || !cards || info->deck.deck_num < 0 || info->deck.deck_num >= cards->decks_num) {
        // The logged number is -1 when there is no user record; when the deck data is missing, it
        // can be a number that looks valid.
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid deck num %d", info ? info->deck.deck_num : -1);
        m_mwinp->GoBackToPreviousScreen();
        return;
    }
    // The player's name is only a first suggestion: an author kept from before stays as it is.
    if (!info->deck_gen.author[0]) EngSafeStrcpy(info->deck_gen.author, info->name, sizeof(info->deck_gen.author));
    if (name) {
        name->TextEditSetLength(64);
        name->TextEditSetText(info->deck_gen.author);
    }
    if (country) {
        country->ListSetStringsCallback(CountryGetNumCountries(), CountryName, nullptr);
        // Row 0 stays selected when the stored country matches no name. The loop does not stop at
        // a match, so the last of several equal names would win.
        int row = 0;
        for (int i = 0; i < CountryGetNumCountries(); i++)
            if (!strcmp(CountryGetCountryName(i), info->country)) row = i;
        country->ListSetPos(row);
    }
    for (MWinButton* b : {copy, allow}) {
        if (!b) continue;
        b->ChoiceSetStringsLanguageToken(2, "Common_NoYesList");
        // Both answers go back to 0 whenever the screen starts, so the player has to agree again
        // for every visit; SendCB accepts nothing but 1.
        b->ChoiceSetSel(0);
    }
    if (status) {
        status->SetText("");
        status->Hide();
    }
}

char PublishCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*)
{
    // Must come before the comparisons: a control that was not created is null, and a null button
    // would otherwise match it.
    if (!b) return 0;
    if (b == done) {
        DoneCB();
        return 1;
    }
    if (b == send) {
        SendCB();
        return 1;
    }
    return 0;
}

void PublishCC::DoneCB() { m_mwinp->GoBackToPreviousScreen(); }

// Checks the agreements in screen order and stops at the first one not given, with a popup naming
// it. A missing control counts as not agreed.
void PublishCC::SendCB()
{
    if (!copy || copy->ChoiceGetSel() != 1) {
        m_mwinp->PopupMessage(nullptr, Text("Publish_MustAcceptCopyright", "Please confirm that your deck does not contain any copyright images."));
        return;
    }
    if (!allow || allow->ChoiceGetSel() != 1) {
        m_mwinp->PopupMessage(nullptr, Text("Publish_MustAlllow", "Please allow Brackwen to modify and distribute your deck, or it cannot be sent."));
        return;
    }
    UserInfo* info = DeckScreensUserInfo(m_game);
    // SendTheDeck reads the author from the user's record and not from the edit field, so the
    // typed text has to be stored first.
    if (info && name && name->TextEditGetText())
        EngSafeStrcpy(info->deck_gen.author, name->TextEditGetText(), sizeof(info->deck_gen.author));
    // Both buttons stay disabled while the sending blocks and Announce draws frames. They are
    // enabled again whatever the outcome, since after a failure the player remains here and can
    // try once more.
    if (send) send->Disable();
    if (done) done->Disable();
    SendTheDeck();
    if (send) send->Enable();
    if (done) done->Enable();
}

void PublishCC::Announce(const char* text)
{
    if (!status) return;
    status->SetText(text);
    status->Show(1);
    // The sending blocks the screen's usual drawing, so the frames are drawn here. Hiding the line
    // afterwards draws nothing, so the text stays visible until a later frame.
    for (int i = 0; i < 4; i++) EngMiscRenderAndSwapBuffers(1, 0);
    status->Hide();
}

void PublishCC::SentDoneCB(MWin* mwin, char, void*)
{
    // Leaves the screen once the success message is answered, whichever answer it was.
    if (mwin) mwin->GoBackToPreviousScreen();
}

// Returns a default report, with no popup, when the user or the deck data is missing. A full run
// blocks until the sending ends and then shows one popup.
DeckSendReport PublishCC::SendTheDeck()
{
    DeckSendReport report;
    UserInfo* info = DeckScreensUserInfo(m_game);
    CardsGameLink* link = DeckScreensLink(m_game);
    Cards* cards = link ? link->GetCards() : nullptr;
    if (!info || !cards) return report;
    // Comes before the settings and element files are read below; keep that order.
    DeckGenApplyFilenameSettings(link, 0);
    DeckSendInput in;
    in.author = info->deck_gen.author;
    // The list's current text goes before the stored country, which serves when there is no list
    // or no selected text. The choice is not written back to the user's record.
    in.country = country && country->ListGetString() ? country->ListGetString() : info->country;
    const char* deck_name = DeckGenGetCurrentDeckName(link);
    in.deck_name = deck_name ? deck_name : "";
    in.deck = cards->decks_deck_settings;
    in.gen = cards->decks_gen_settings;
    for (int e = 0; e < DECK_SEND_ELEMENTS; e++) {
        // Elements without a picture of their own are skipped, and their file entries stay as the
        // input was created.
        if (!DeckSendElementIsOwn(in.deck, e)) continue;
        const char* file = cards->GenerateGetElementFilename(e, 0);
        in.element_files[e] = file ? file : "";
    }
    in.player_name = info->name;
    in.player_id = static_cast<EngUInt32>(info->id);
    EngMiscGetTodaysDate(&in.today);
    report = DeckSendTheDeck(in, AnnounceCB, this);
    if (status) status->Hide();
    if (report.old_version) resolution.show_dialog = 1;
    // Only result 1 attaches SentDoneCB, so every other outcome leaves the player on this screen.
    if (report.result == 1) {
        m_mwinp->PopupMessage(nullptr, report.text.c_str(), SentDoneCB, this);
    } else if (report.result == 0) {
        m_mwinp->PopupMessage(nullptr, "");
    } else {
        m_mwinp->PopupMessage(report.title.empty() ? nullptr : report.title.c_str(), report.text.c_str());
    }
    return report;
}
