// The player's contacts, read from vCard files: every ".vcf" file of the
// contacts folder ($XDG_DATA_HOME/contacts, or ~/.local/share/contacts),
// whose "me.vcf" is the player's own card. Cards
// are read as plain records of names and an e-mail address, converted to
// the game's ISO Latin-1 text. The reader trusts nothing in the files: sizes
// and counts are bounded and a damaged card is skipped.
#pragma once
#include <string>
#include <vector>

#include "Engine/EngTypes.h"

enum { ENG_ADDRESS_BOOK_FIELD = 64, ENG_ADDRESS_BOOK_EMAIL_LIMIT = 64 };

struct EngAddressBookPerson {
    char first_name[ENG_ADDRESS_BOOK_FIELD];  // or the organisation, when allowed and there is no name
    char last_name[ENG_ADDRESS_BOOK_FIELD];
    char email[ENG_ADDRESS_BOOK_FIELD];       // the last valid address of the card
};
static_assert(sizeof(EngAddressBookPerson) == 192, "three 64-byte fields");

// One card as read: its names, organisation and addresses in file order.
struct EngAddressBookCard {
    std::string first_name, last_name, organisation;
    std::vector<std::string> emails;
    bool me = false;
};

// Reads the cards of vCard text (at most 4 MB, 20000 cards; every value cut
// to 63 bytes). Text that is no vCard gives no cards.
std::vector<EngAddressBookCard> EngAddressBookParseVCards(const std::string& text);

char EngAddressBookGetUserDetails(EngAddressBookPerson* person);
EngInt32 EngAddressBookGetNumContacts(char use_organisation, char need_email);
char EngAddressBookGetContact(int n, char use_organisation, char need_email, EngAddressBookPerson* person);
// Tests one card and, unless count_only, fills the record; 1 when it qualifies.
char EngAddressBookFillPerson(const EngAddressBookCard* card, EngAddressBookPerson* record, char use_organisation,
                              char need_email, char count_only);
