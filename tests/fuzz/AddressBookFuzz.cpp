// A vCard file the player picks for the address book, read as the invite
// screen reads it: the player's own card and every contact, with and
// without organisations and e-mail addresses.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "Online/EngAddressBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The contacts folder under the private XDG_DATA_HOME.
    static const std::string path = [] {
        vfuzz::Setup();
        std::filesystem::create_directories(vfuzz::Folder() + "/data/contacts");
        return vfuzz::Folder() + "/data/contacts/contacts.vcf";
    }();
    vfuzz::WriteFile(path, data, size);
    EngAddressBookPerson person;
    EngAddressBookGetUserDetails(&person);
    for (char organisation = 0; organisation < 2; organisation++) {
        const char email = organisation;
        const EngInt32 n = EngAddressBookGetNumContacts(organisation, email);
        for (EngInt32 i = 0; i < n; i++) {
            if (!EngAddressBookGetContact(i, organisation, email, &person)) abort();  // counted, so there
            if (!memchr(person.first_name, 0, sizeof(person.first_name)) ||
                !memchr(person.last_name, 0, sizeof(person.last_name)) || !memchr(person.email, 0, sizeof(person.email)))
                abort();
        }
    }
    return 0;
}
