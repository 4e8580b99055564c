// The Recommend screen: the contacts that have an address, the checks
// before anything is sent, and mails sent to a chosen contact and a typed
// address through the maker's mail script (a loopback server answering "Y").
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Online/LoopbackHttp.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineTestSupport.h"
#include "Online/Recommend.h"
#include "Screens/RecommendScreen.h"
#include "ScreensTestSupport.h"

namespace {

// Runs the screen's controller directly against a small address book written to disk before the
// screen starts. SetUp leaves three cards, of which two carry an EMAIL, and every test starts from
// those. The tests fill the fields through Control, call RecommendCB as a press would, then read
// the outcome from the popup with Shown.
class RecommendScreenTest : public screentest::GameScreensTest {
protected:
    void SetUp() override
    {
        GameScreensTest::SetUp();
        const std::string contacts = std::string(getenv("HOME")) + "/.local/share/contacts";
        std::filesystem::create_directories(contacts);
        // Written before StartScreen so that the book is there when the screen opens. Ned has no
        // EMAIL, so the rows are 0 for Aoife and 1 for Lee.
        vtest::WriteFile(contacts + "/book.vcf",
                         "BEGIN:VCARD\nN:Byrne;Aoife\nEMAIL:aoife@example.ie\nEND:VCARD\n"
                         "BEGIN:VCARD\nN:Nomail;Ned\nEND:VCARD\n"
                         "BEGIN:VCARD\nN:Ng;Lee\nEMAIL:lee@example.com\nEND:VCARD\n");
        rec = Screens()->GetControllerAs<RecommendCC>(SCREEN_RECOMMEND);
        ASSERT_NE(nullptr, rec);
        Screens()->StartScreen(SCREEN_RECOMMEND, 1);
    }
    void TearDown() override
    {
        GameScreensTest::TearDown();
    }
    MWinButton* Control(const char* id) { return rec->GetWindow()->GetButtonFromID(id, 0); }
    MWinTabPanel* Table() { return dynamic_cast<MWinTabPanel*>(Control("Contacts")); }
    // Reads the popup's message and closes it, so the next check can't see an old one. The text is
    // copied before the popup goes; no popup, or one without a MSG text, gives "".
    std::string Shown()
    {
        MWinButton* msg = Mwin()->PopupIsOn() ? Mwin()->PopupGetWindow()->GetButtonFromID("MSG", 0) : nullptr;
        std::string text = msg && msg->GetTextP() ? msg->GetTextP() : "";
        Mwin()->PopupTurnOff();
        return text;
    }
    RecommendCC* rec = nullptr;
};

TEST_F(RecommendScreenTest, ContactsWithAnAddressAreListed)
{
    ASSERT_EQ(2, rec->GetNumContacts());
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(2, Table()->GetNumRows());
    EXPECT_STREQ("Aoife Byrne", rec->FillContactsListCB(0, 0));
    EXPECT_STREQ("Lee Ng", rec->FillContactsListCB(1, 0));
    // Row -1 asks for the column's heading rather than a contact.
    EXPECT_STREQ("First", rec->FillContactsListCB(-1, 0));
}

TEST_F(RecommendScreenTest, NothingIsSentUntilTheAddressesAreGood)
{
    rec->RecommendCB();
    EXPECT_EQ("Select a contact, or enter one or more email addresses first.", Shown());
    Control("Email1")->TextEditSetText("bad@");
    Control("Email2")->TextEditSetText("good@example.com");
    rec->RecommendCB();
    EXPECT_EQ("One of the email address you entered is not ok.", Shown());
    // The earlier fields keep their texts: with "bad@" still in Email1 this second bad address
    // turns the message from "One of" to the plural, though Email2 is good.
    Control("Email3")->TextEditSetText(std::string(60, 'a').append("@b.cd").c_str());  // 64 characters
    rec->RecommendCB();
    EXPECT_EQ("The email addresses you entered are not ok.", Shown());
}

TEST_F(RecommendScreenTest, AChosenContactAndATypedAddressAreSent)
{
    ASSERT_TRUE(CurlInterface_InitCurl());
    LoopbackHttp server(LoopbackHttp::ANSWER, LoopbackHttp::Response(200, "Y"));
    // The server comes first because its port goes into the address.
    onlinetest::Settings settings({{"ServerAddress", "http://127.0.0.1:" + std::to_string(server.Port())}});
    // Row 1 is Lee Ng, the second contact with an address.
    ASSERT_EQ(1, Table()->SelectRow(1, 1, 0, 0));
    Control("Email1")->TextEditSetText("friend@example.org");
    rec->RecommendCB();
    // One request for each recipient: the selected contact and the typed address.
    EXPECT_EQ(2, server.Requests());
    EXPECT_EQ(1, RecommendWereSomeSent());
    EXPECT_EQ("", Shown());  // the "Thanks!" notice, no message
    CurlInterface_ExitCurl();
}

}  // namespace
