/*
 * Lets the player send a recommendation of the game to address book contacts and to as many as
 * three typed email addresses. StartingCB reads the address book into an array owned by the
 * screen, and the contacts table asks for its text row by row through a static callback that
 * reaches the screen by a shared pointer. RecommendCB checks all the input before it sends
 * anything, then reports the outcome. BackCB frees the contacts, returns to the previous screen
 * and tells a waiting caller whether anything was sent.
 */
#include "Screens/RecommendScreen.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "Engine/EngLinks.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Online/OnlineSettings.h"
#include "Online/Recommend.h"

namespace {

typedef RecommendCollectionController RecommendScreenL;

// The table's callback is a plain function with no room for an object, so this names the screen
// that answers it: the one started last.
RecommendCC* rec_filling = nullptr;

const ScreenTextStyle kRecommendScreenTitle = {"Main", 1.0f, 1.0f, 1.0f, 0.8f, 1.5f, 1.5f, MWIN_ALIGN_CENTRE};
// Serves both as the length set on the edit fields and as the limit in the address check, so the
// two agree.
enum { EMAIL_FIELD = 64 };

}  // namespace

const ScreenControlRow<RecommendScreenL> RecommendScreenL::kControls[9] = {
    {&RecommendScreenL::title, {"Title", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "RECOMMEND THE GAME", 149.5, 5, 341, 20, kRecommendScreenTitle}},
    {&RecommendScreenL::info, {"Info", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Select one or more contacts below:", 157.5, 55, 325, 25}},
    {&RecommendScreenL::contacts, {"Contacts", MWIN_BUTTON_TAB_PANEL, MWIN_TEXBUT_DEFAULT, "", 157.5, 85, 325, 180}},
    {&RecommendScreenL::recommend, {"Recommend", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Send", 250, 445, 140, 29}},
    {&RecommendScreenL::back, {"Back", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 560, 445, 75, 29, kScreenTextDefault, nullptr,
                SCREEN_CONTROL_ESCAPE}},
    {&RecommendScreenL::info2, {"Info2", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "or enter email addresses manually:", 157.5, 285, 325, 25}},
    // The fields stand 7.5 units apart: the room stacked rows keep (3) and
    // the rims their pictures draw past their boxes.
    {&RecommendScreenL::email1, {"Email1", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, "", 157.5, 315, 325, 30}},
    {&RecommendScreenL::email2, {"Email2", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, "", 157.5, 352.5, 325, 30}},
    {&RecommendScreenL::email3, {"Email3", MWIN_BUTTON_TEXT_EDIT, MWIN_TEXBUT_DEFAULT, "", 157.5, 390, 325, 30}},
};

char RecommendScreenL::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) { return ScreensAddControls(w, this, kControls); }
void RecommendScreenL::ClearControlPointers() { ScreensClearControls(this, kControls); }

RecommendCC::~RecommendCC()
{
    FreeContacts();
    // Only its own entry is cleared, since another screen may have started since and taken the
    // pointer over.
    if (rec_filling == this) rec_filling = nullptr;
}

// The count drops to 0 together with the list, so code that tests num_contacts never indexes a
// freed array. Calling it again does no harm.
void RecommendCC::FreeContacts()
{
    delete[] contact_list;
    contact_list = nullptr;
    num_contacts = 0;
}

void RecommendCC::StartingCB()
{
    FreeContacts();
    const EngInt32 n = EngAddressBookGetNumContacts(1, 1);
    // The trailing parentheses zero the entries. If memory runs out the list stays null and the
    // screen carries on as if there were no contacts.
    if (n > 0) contact_list = new (std::nothrow) RecommendContact[static_cast<size_t>(n)]();
    num_contacts = contact_list ? n : 0;
    for (EngInt32 i = 0; i < num_contacts; i++) {
        RecommendContact& c = contact_list[i];
        EngAddressBookGetContact(i, 1, 1, &c.person);
        // Each name is cut to 31 characters, so the text takes at most 31 + 1 + 31 = 63 and the
        // terminator.
        snprintf(c.display_name, sizeof(c.display_name), "%.31s %.31s", c.person.first_name, c.person.last_name);
    }
    // Set before the callback is registered, so that the table's first request already finds this
    // screen.
    rec_filling = this;
    if (MWinTabPanel* table = dynamic_cast<MWinTabPanel*>(contacts)) {
        table->SetPreferences(0, 0, 1, 1, 2, 0, 0.0f);
        // An empty list still gets one row, for the "(no contacts found)" text, and the table is
        // disabled so that this row cannot be picked.
        table->SetEntryCallback(num_contacts > 0 ? num_contacts : 1, 1, -1, FillContactsListCB_Static);
        if (num_contacts > 0) table->Enable();
        else table->Disable();
    }
    for (MWinButton* field : {email1, email2, email3}) {
        if (!field) continue;
        field->TextEditSetLength(EMAIL_FIELD);
        field->TextEditSetType(MWIN_TEXTEDIT_EMAIL);
    }
}

const char* RecommendCC::FillContactsListCB_Static(int row, int column, MWinTabPanel*)
{
    return rec_filling ? rec_filling->FillContactsListCB(row, column) : "";
}

// Rows below 0 ask for headings. The name returned points into contact_list, so it holds only
// until FreeContacts runs.
const char* RecommendCC::FillContactsListCB(int row, int column)
{
    if (row < 0) return column == 0 ? "First" : column == 1 ? "Last" : column == 2 ? "Email" : "";
    if (num_contacts == 0) return row == 0 && column == 0 ? "(no contacts found)" : "";
    if (row < num_contacts && column == 0) return contact_list[row].display_name;
    return "";
}

char RecommendCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*)
{
    if (b && b == recommend) {
        RecommendCB();
        return 1;
    }
    if (b && b == back) {
        BackCB();
        return 1;
    }
    return 0;
}

// Works in two stages: each check up to the server test returns with a message and nothing sent,
// and only then do the messages go out. One bad address therefore stops the contacts too.
void RecommendCC::RecommendCB()
{
    // Copies of the texts, so the sending below does not depend on the edit fields' own buffers.
    std::string typed[3];
    int invalid = 0, given = 0;
    MWinButton* const fields[3] = {email1, email2, email3};
    for (int i = 0; i < 3; i++) {
        const char* text = fields[i] ? fields[i]->TextEditGetText() : nullptr;
        typed[i] = text ? text : "";
        if (typed[i].empty()) continue;
        given++;
        if (!EngMiscIsEmailAddressValid(typed[i].c_str(), EMAIL_FIELD)) invalid++;
    }
    MWinTabPanel* table = dynamic_cast<MWinTabPanel*>(contacts);
    // Without contacts the single row is only a notice, so it must not count as a selection.
    const int selected = table && num_contacts > 0 ? table->GetNumSelectedRows() : 0;
    if (invalid == 1) {
        m_mwinp->PopupMessage("One of the email address you entered is not ok.");
        return;
    }
    if (invalid > 1) {
        m_mwinp->PopupMessage("The email addresses you entered are not ok.");
        return;
    }
    if (selected == 0 && given == 0) {
        m_mwinp->PopupMessage(num_contacts > 0 ? "Select a contact, or enter one or more email addresses first."
                                               : "Enter one or more email addresses first.");
        return;
    }
    if (!OnlineServerConfigured()) {
        m_mwinp->PopupMessage(VariousNotConfiguredText());
        return;
    }
    m_mwinp->PopupNoticeWhileRequestWaits("SENDING", "Please wait - this may take some time...");
    UserClass* user = m_game ? m_game->GetUser() : nullptr;
    const char* sender = user && user->IsLoaded() ? user->info.name : "";
    int sent = 0, failed = 0;
    for (int i = 0; i < selected; i++) {
        const int row = table->GetNthSelectedRowNumber(i);
        // A row outside the list is passed over and counts neither as sent nor as failed.
        if (row < 0 || row >= num_contacts) continue;
        // The conditional picks which counter to raise. With two contacts and one typed address,
        // of which one fails, sent ends at 2 and failed at 1, and the player is told of problems.
        const RecommendContact& c = contact_list[row];
        (RecommendSend(sender, c.person.email, c.person.first_name, c.display_name) ? sent : failed)++;
    }
    // A typed address has no name to go with it, so both name arguments are null.
    for (const std::string& address : typed)
        if (!address.empty()) (RecommendSend(sender, address.c_str(), nullptr, nullptr) ? sent : failed)++;
    RecommendExit();
    // Thanks need at least one message sent and none failed; if every selected row was passed
    // over, both counts are 0 and the problem message appears.
    if (sent > 0 && failed == 0) m_mwinp->PopupNoticeForTime(nullptr, "Thanks!", 2.0, 0);
    else m_mwinp->PopupMessage("Some problems occurred during sending.");
}

void RecommendCC::BackCB()
{
    // Once the list is gone, a table that still asks for text gets the empty-list answers instead
    // of freed names.
    FreeContacts();
    m_mwinp->GoBackToPreviousScreen();
    if (done_cb) {
        // The callback is taken out and cleared before the call, so it runs once and may set a new
        // done_cb without losing it here.
        void (*cb)(char) = done_cb;
        done_cb = nullptr;
        cb(RecommendWereSomeSent());
    }
}
