/*
 * Reads contacts from the vCard files in the user's contacts folder and hands them out as
 * fixed-size Latin-1 records. LoadCards finds the folder, reads its files in sorted order and
 * parses each into cards, marking those from me.vcf as the player's own. EngAddressBookFillPerson
 * decides whether a card qualifies and copies it. Counting and fetching share that test, so an
 * index is valid only with the same flags the count was made with. Nothing is kept between calls:
 * each one loads the folder afresh.
 */
#include "Online/EngAddressBook.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"
#include "Engine/Platform/EngText_LNX.h"

namespace fs = std::filesystem;

namespace {

// These limits bound the memory and time that large input can take: 4 MiB for each text, then
// cards, files and characters in a value. What exceeds the last three is dropped without a
// message. MAX_VALUE leaves one byte of a record's field for the terminator.
enum : size_t { MAX_TEXT = 4u << 20, MAX_CARDS = 20000, MAX_FILES = 1000, MAX_VALUE = ENG_ADDRESS_BOOK_FIELD - 1 };

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Unfolds the text: a line break followed by a blank or tab continues the line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '\r') continue;
        if (c != '\n') {
            cur += c;
            continue;
        }
        // Both the break and the one blank after it are dropped, so "ORG:Ac", a break and " me"
        // become "ORG:Acme".
        if (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) {
            i++;
            continue;
        }
        lines.push_back(cur);
        cur.clear();
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// A value's text: escapes undone, cut to the field, UTF-8 to Latin-1.
std::string Value(const std::string& raw)
{
    std::string out;
    for (size_t i = 0; i < raw.size(); i++) {
        char c = raw[i];
        // An escaped line break becomes a space, since the fields hold one line; any other escaped
        // character stands for itself, so "a\,b" gives "a,b". A lone backslash at the end is kept.
        if (c == '\\' && i + 1 < raw.size()) {
            char e = raw[++i];
            out += e == 'n' || e == 'N' ? ' ' : e;
        } else if (c >= 0 && c < 32) {
            // Where char is signed, the bytes of a UTF-8 sequence are negative, and the test for c
            // >= 0 keeps them from being replaced as control characters.
            out += ' ';
        } else {
            out += c;
        }
    }
    // Converted before it is cut, so the limit counts Latin-1 characters and cannot split a UTF-8
    // sequence.
    std::string latin1 = EngUtf8ToLatin1_LNX(out.c_str());
    return latin1.size() > MAX_VALUE ? latin1.substr(0, MAX_VALUE) : latin1;
}

// The components of a structured value, split at unescaped ';'.
std::vector<std::string> Components(const std::string& raw)
{
    // There is at least one part, even for an empty value, so callers may read the first without a
    // check.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < raw.size(); i++) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            // The backslash stays with its character for Value to undo later. Undoing escapes
            // first would make "\;" look like a separator.
            parts.back() += raw.substr(i, 2);
            i++;
        } else if (raw[i] == ';') {
            parts.emplace_back();
        } else {
            parts.back() += raw[i];
        }
    }
    return parts;
}

std::string ReadBounded(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "";
    const uintmax_t size = fs::file_size(path, ec);
    // The size is checked before the text is allocated. Any failure gives an empty text, which
    // parses to no cards, so one bad file does not stop the others.
    if (ec || size > MAX_TEXT) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Contacts file too large or unreadable <%s>", path.c_str());
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(&text[0], static_cast<std::streamsize>(size))) return "";
    return text;
}

std::string ContactsFolder()
{
    const char* data = getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; otherwise the folder is sought under HOME, and
    // without that the result is empty, which LoadCards treats as no address book.
    if (data && data[0] == '/') return std::string(data) + "/contacts";
    const char* home = getenv("HOME");
    return home ? std::string(home) + "/.local/share/contacts" : "";
}

// Every card of the chosen source, the player's own card marked.
std::vector<EngAddressBookCard> LoadCards(bool* found)
{
    std::vector<EngAddressBookCard> cards;
    *found = false;
    std::error_code ec;
    const std::string folder = ContactsFolder();
    if (folder.empty() || !fs::is_directory(folder, ec)) return cards;
    *found = true;
    std::vector<fs::path> files;
    // The error code form does not throw; if the listing fails part way, the files gathered so far
    // are still used.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end && files.size() < MAX_FILES; it.increment(ec)) {
        const fs::path& p = it->path();
        if (Upper(p.extension().string()) == ".VCF") files.push_back(p);
    }
    // Directory order is unspecified, and contacts are fetched by index over several calls, so the
    // order has to be repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::vector<EngAddressBookCard> more = EngAddressBookParseVCards(ReadBounded(p.string()));
        for (EngAddressBookCard& c : more) {
            // The extension is matched in either case above, but this name must match exactly:
            // "Me.vcf" holds ordinary contacts. Every card in me.vcf is marked.
            c.me = p.filename() == "me.vcf";
            if (cards.size() < MAX_CARDS) cards.push_back(c);
        }
    }
    return cards;
}

// The destination must have room for ENG_ADDRESS_BOOK_FIELD bytes.
void Copy(char* dst, const std::string& src) { EngSafeStrcpy(dst, src.c_str(), ENG_ADDRESS_BOOK_FIELD); }

}  // namespace

std::vector<EngAddressBookCard> EngAddressBookParseVCards(const std::string& text)
{
    std::vector<EngAddressBookCard> cards;
    if (text.size() > MAX_TEXT) return cards;
    bool in_card = false;
    EngAddressBookCard card;
    for (const std::string& line : Lines(text)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = Upper(line.substr(0, colon));
        const std::string raw = line.substr(colon + 1);
        // Parameters go first, so that a dot inside them is not taken for a group prefix:
        // "item1.EMAIL;TYPE=work" becomes "ITEM1.EMAIL" and then "EMAIL".
        name = name.substr(0, name.find(';'));
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) name = name.substr(dot + 1);  // a group prefix ("item1.EMAIL")
        if (name == "BEGIN" && Upper(raw) == "VCARD") {
            in_card = true;
            // A second BEGIN starts afresh and drops the unfinished card. A card is stored only at
            // its END, so a truncated last one is lost.
            card = EngAddressBookCard();
        } else if (!in_card) {
            continue;
        } else if (name == "END" && Upper(raw) == "VCARD") {
            in_card = false;
            if (cards.size() >= MAX_CARDS) break;
            cards.push_back(card);
        } else if (name == "N") {
            // The value lists the family name first, then the given name: "Doe;Ann;;" sets
            // last_name to "Doe" and first_name to "Ann".
            std::vector<std::string> parts = Components(raw);
            card.last_name = Value(parts[0]);
            if (parts.size() > 1) card.first_name = Value(parts[1]);
        } else if (name == "ORG") {
            card.organisation = Value(Components(raw)[0]);
        } else if (name == "EMAIL" && card.emails.size() < 64) {
            card.emails.push_back(Value(raw));
        }
    }
    return cards;
}

// Tests a card and, unless count_only is set, fills the record, which may be null only when
// counting. With need_email the result depends on a valid address alone; otherwise a name, an
// accepted organisation or a valid address is enough. The record may be partly filled even when
// the result is 0.
char EngAddressBookFillPerson(const EngAddressBookCard* card, EngAddressBookPerson* record, char use_organisation,
                              char need_email, char count_only)
{
    if (!record && !count_only) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad parameter.");
        return 0;
    }
    if (!count_only) memset(record, 0, sizeof(*record));
    if (!card) return 0;
    if (!count_only) {
        Copy(record->first_name, card->first_name);
        Copy(record->last_name, card->last_name);
    }
    bool has_email = false;
    for (const std::string& e : card->emails) {
        if (e.empty()) continue;
        if (!EngMiscIsEmailAddressValid(e.c_str(), ENG_ADDRESS_BOOK_EMAIL_LIMIT)) {
            DebugNote(0, "Email address not valid: [%s]", e.c_str());
            continue;
        }
        has_email = true;
        // Each valid address overwrites the one before, so the record ends up with the last.
        if (!count_only) Copy(record->email, e);
    }
    bool has_organisation = false;
    // The organisation stands in for the first name only when the card has no name at all.
    if (card->first_name.empty() && card->last_name.empty() && use_organisation && !card->organisation.empty()) {
        has_organisation = true;
        if (!count_only) Copy(record->first_name, card->organisation);
    }
    if (need_email) return has_email;
    return !card->first_name.empty() || !card->last_name.empty() || has_organisation || has_email;
}

EngInt32 EngAddressBookGetNumContacts(char use_organisation, char need_email)
{
    bool found = false;
    std::vector<EngAddressBookCard> cards = LoadCards(&found);
    if (!found) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "No address book.");
        return 0;
    }
    EngInt32 n = 0;
    for (const EngAddressBookCard& c : cards)
        if (!c.me && EngAddressBookFillPerson(&c, nullptr, use_organisation, need_email, 1)) n++;
    return n;
}

char EngAddressBookGetContact(int n, char use_organisation, char need_email, EngAddressBookPerson* person)
{
    if (!person) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad parameter.");
        return 0;
    }
    memset(person, 0, sizeof(*person));
    bool found = false;
    std::vector<EngAddressBookCard> cards = LoadCards(&found);
    if (!found) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "No address book.");
        return 0;
    }
    int seen = 0;
    for (const EngAddressBookCard& c : cards) {
        if (c.me || !EngAddressBookFillPerson(&c, nullptr, use_organisation, need_email, 1)) continue;
        // n counts from 0 over the qualifying cards only. If the second of three cards fails the
        // test, n = 1 gives the third. A negative n matches nothing and ends in the error below.
        if (seen++ == n) return EngAddressBookFillPerson(&c, person, use_organisation, need_email, 0);
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find contact num %d.", n);
    return 0;
}

char EngAddressBookGetUserDetails(EngAddressBookPerson* person)
{
    if (!person) return 0;
    memset(person, 0, sizeof(*person));
    bool found = false;
    std::vector<EngAddressBookCard> cards = LoadCards(&found);
    for (const EngAddressBookCard& c : cards)
        if (c.me) return EngAddressBookFillPerson(&c, person, 0, 0, 0);
    DebugInfoAlt(__PRETTY_FUNCTION__, found ? "No me in address book." : "No address book.");
    return 0;
}
