// Contacts from vCard files: the cards as read, which cards qualify and what
// their records hold, the player's own card, and hostile files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "Online/EngAddressBook.h"
#include "TestSupport.h"

namespace {

// Six cards with mixed line ends: an address without a dot before a grouped valid one, two valid
// addresses, a company with an escaped comma, UTF-8 names, an address of 82 characters, and an
// address folded over two lines.
const std::string kBook =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Byrne;Aoife;;;\r\nEMAIL;TYPE=INTERNET:aoife@nodot\r\n"
    "item1.EMAIL:aoife@example.ie\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\nN:Okafor;Chidi\nEMAIL:one@example.com\nEMAIL:two@example.com\nEND:VCARD\n"
    "BEGIN:VCARD\nORG:Harbour Supplies\\, Ltd;Sales\nEND:VCARD\n"
    "BEGIN:VCARD\nN:M\xc3\xbcller;J\xc3\xbcrgen\nEMAIL:j@example.de\nEND:VCARD\n"
    "BEGIN:VCARD\nN:;Long\nEMAIL:" + std::string(70, 'a') + "@example.com\nEND:VCARD\n"
    "BEGIN:VCARD\nN:Fold;Ed\nEMAIL:ed@exam\n ple.org\nEND:VCARD\n";

class AddressBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        vtest::WriteFile(folder + "/book.vcf", kBook);
    }
    // n counts only the cards that qualify under the two flags, so the same n can mean different
    // cards. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    EngAddressBookPerson Contact(int n, char organisations, char need_email)
    {
        EngAddressBookPerson p;
        EXPECT_EQ(1, EngAddressBookGetContact(n, organisations, need_email, &p)) << n;
        return p;
    }
    vtest::TempHome home;
    // Built from home, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::string folder = home.Path() + "/.local/share/contacts";
    vtest::LogCapture log;
};

TEST_F(AddressBook, CardsQualifyAndKeepTheirLastValidAddress)
{
    // With an address needed, the company (none) and Long (address too long) drop out of the six;
    // without organisations only the company does, leaving five.
    EXPECT_EQ(4, EngAddressBookGetNumContacts(1, 1));
    EXPECT_EQ(6, EngAddressBookGetNumContacts(1, 0));
    EXPECT_EQ(5, EngAddressBookGetNumContacts(0, 0));

    EngAddressBookPerson p = Contact(0, 1, 1);
    EXPECT_STREQ("Aoife", p.first_name);
    EXPECT_STREQ("Byrne", p.last_name);
    EXPECT_STREQ("aoife@example.ie", p.email);
    EXPECT_STREQ("two@example.com", Contact(1, 1, 1).email);
    p = Contact(2, 1, 1);
    EXPECT_STREQ("J\xfcrgen", p.first_name);  // Latin-1, the game's text
    // Unfolding removes the line break and the one space after it: "ed@exam" and "ple.org" join to
    // one address.
    EXPECT_STREQ("ed@example.org", Contact(3, 1, 1).email);

    // A company card names itself when organisations count, and has no address.
    p = Contact(2, 1, 0);
    // Index 2 was Jürgen while an address was needed; now the company comes before him. The
    // escaped comma is read as plain text, and the unit after the semicolon is left out.
    EXPECT_STREQ("Harbour Supplies, Ltd", p.first_name);
    EXPECT_STREQ("", p.email);
    EngAddressBookPerson none;
    // Four cards qualify, so index 4 is the first one past the end.
    EXPECT_EQ(0, EngAddressBookGetContact(4, 1, 1, &none));
    EXPECT_STREQ("", none.first_name);
}

TEST_F(AddressBook, ThePlayersOwnCardIsNeverAContact)
{
    // SetUp wrote the shared book; without removing it, its cards would be counted too.
    std::filesystem::remove(folder + "/book.vcf");
    vtest::WriteFile(folder + "/friends.vcf", "BEGIN:VCARD\nN:Ng;Lee\nEMAIL:lee@example.com\nEND:VCARD\n");
    vtest::WriteFile(folder + "/me.vcf", "BEGIN:VCARD\nN:Self;Me\nEMAIL:me@example.com\nEND:VCARD\n");
    EXPECT_EQ(1, EngAddressBookGetNumContacts(1, 1));
    EXPECT_STREQ("Lee", Contact(0, 1, 1).first_name);
    EngAddressBookPerson me;
    ASSERT_EQ(1, EngAddressBookGetUserDetails(&me));
    EXPECT_STREQ("me@example.com", me.email);
}

TEST(AddressBookParse, HostileTextGivesBoundedCardsOrNone)
{
    const std::string huge_value(100000, 'x');
    std::string many;
    // 5000 cards more than the 20000 the parser is expected to return at most.
    for (int i = 0; i < 25000; i++) many += "BEGIN:VCARD\nN:A;B\nEND:VCARD\n";
    struct Case {
        std::string text;
        size_t cards;
    } cases[] = {
        {"", 0},
        {"\x89PNG\r\n\x1a\n\0\0binary", 0},
        {"BEGIN:VCARD\nN:A;B\n", 0},  // never ended
        {"END:VCARD\nBEGIN:VCARD\nEND:VCARD\n", 1},
        {"BEGIN:VCARD\nN:" + huge_value + ";" + huge_value + "\nEMAIL:" + huge_value + "\nEND:VCARD\n", 1},
        {"BEGIN:VCARD\nN:\\\nEMAIL:\nEMAIL;;;:\n:\n;\nEND:VCARD\n", 1},
        {many, 20000},
    };
    for (const Case& c : cases) {
        std::vector<EngAddressBookCard> cards = EngAddressBookParseVCards(c.text);
        // Only the first 40 characters are printed, as some cases run to hundreds of thousands.
        EXPECT_EQ(c.cards, cards.size()) << c.text.substr(0, 40);
        for (const EngAddressBookCard& card : cards) {
            EXPECT_LE(card.first_name.size(), 63u);
            EXPECT_LE(card.last_name.size(), 63u);
            for (const std::string& e : card.emails) EXPECT_LE(e.size(), 63u);
        }
    }
}

}  // namespace
