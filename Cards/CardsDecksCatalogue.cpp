// The deck catalogue: the folders of deck settings, element pictures and
// generated images, the six lists of standard element pictures, the table of
// standard and user decks, the colour mode and the texture-quality sizes.
#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>
#include <algorithm>
#include <strings.h>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngString.h"

// The code here scans folders on disk into two tables: the element names of each kind in
// cd_type_infos, shared by the whole program, and the deck names in a Cards object. DecksSetPaths
// is the entry: it checks and stores the folders, sets decks_paths_set_up, then runs DecksGetTypes
// and DecksGetDecks, which both refuse to work without that flag. Both scans go through
// ListFolder, whose callbacks get the Cards object as user data and pass each name to one of its
// filter methods. The rest of the program then refers to elements and decks by their index in
// these tables, and the getters turn an index back into text.
CardsDecksTypeInfo cd_type_infos[CD_NUM_TYPES];
// Indexed by kind, like the file endings in the next table; DecksGetTypes builds a folder from it,
// such as "/Element Suits" for kind 2.
const char cd_type_dir_names[CD_NUM_TYPES][12] = {"Shapes", "Bases", "Suits", "Ranks", "Aces", "Courts"};
// A picture's entry name is its file name without this ending and the extension. Courts are listed
// by their jack pictures, so "Classic Jacks.png" in that folder yields the court entry "Classic".
const char cd_type_file_end_names[CD_NUM_TYPES][12] = {" Shape", " Base", " Suits", " Ranks", " Aces", " Jacks"};

namespace {

const char kNotSetUp[] = "Decks paths not setup";
const char kUnknown[] = "???";

bool EndsWith(const std::string& s, const char* end)
{
    size_t n = std::strlen(end);
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

void AddTypeEntry(int kind, const char* name, size_t len)
{
    // The caller must keep len below the size of the entry's name, as nothing here checks it;
    // DecksGetTypes passes at most 31. A full list drops the name silently.
    CardsDecksTypeInfo* info = &cd_type_infos[kind];
    if (info->count >= CD_MAX_TYPE_ENTRIES) return;
    CardsDecksTypeEntry* e = &info->entries[info->count++];
    e->kind = (EngUInt8)kind;
    std::memcpy(e->name, name, len);
    e->name[len] = 0;
}

// Runs a listing of folder through filter and hands every accepted name on,
// sorted by name (letters alike in either case first, then byte by byte), so
// that the order, and the decks kept within the table's limit, do not depend
// on the file system's order.
template <typename Fn>
char ListFolder(const char* folder, DirListFilterCB filter, void* data, Fn fn)
{
    DirList list;
    // Only a folder that cannot be opened returns 0; an open folder with no accepted names still
    // returns 1.
    if (!list.OpenDir(folder, filter, data)) return 0;
    std::vector<std::string> names;
    if (list.PrepareToGetFilenamesInDir()) {
        for (;;) {
            char* name = list.GetNextFilenameInDir();
            if (!name || !name[0]) break;
            // The names are copied into strings because they are sorted and handed on only after
            // the listing has been closed.
            names.push_back(name);
        }
        list.CleanupAfterGettingFilenamesInDir();
    }
    list.CloseDir();
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    // By now the filter has seen the whole folder, so a count that fn raises cannot influence the
    // filter during the same listing. The handlers therefore check the table limits again
    // themselves.
    for (std::string& name : names) fn(&name[0]);
    return 1;
}

}  // namespace

char CardsDecksIsSafeName(const char* name, size_t size)
{
    // The name must work as a single path component: the leading dot rules out "." and ".." as
    // well as hidden names, and a slash would reach into another folder. The size includes the
    // terminator, so a size of 32 admits at most 31 characters.
    if (!name || !name[0] || name[0] == '.') return 0;
    size_t n = std::strlen(name);
    if (n >= size) return 0;
    return std::strchr(name, '/') == nullptr;
}

// ---- type lists ----

void CardsDecksResetTypeLists()
{
    // Aces and courts each start with a choice that has no picture file. These entries go in
    // before any scan, so the two lists are not empty even when their folders hold nothing, and
    // they are counted and sorted like the scanned ones.
    std::memset(cd_type_infos, 0, sizeof(cd_type_infos));
    AddTypeEntry(CD_TYPE_ACES, "Use Suits", 9);
    AddTypeEntry(CD_TYPE_COURTS, "None", 4);
}

int CardsDecksGetNumStandardType(int kind)
{
    // A kind out of range has no entries, so a loop up to this count simply does nothing.
    if (kind < 0 || kind >= CD_NUM_TYPES) return 0;
    return cd_type_infos[kind].count;
}

char* CardsDecksGetTypeStr(int kind, int index)
{
    static char unknown[4] = "???";
    if (kind < 0 || kind >= CD_NUM_TYPES || index < 0 || index >= cd_type_infos[kind].count) return unknown;
    return cd_type_infos[kind].entries[index].name;
}

int CardsDecksGetNumStandardShapes() { return CardsDecksGetNumStandardType(CD_TYPE_SHAPES); }
int CardsDecksGetNumStandardBases() { return CardsDecksGetNumStandardType(CD_TYPE_BASES); }
int CardsDecksGetNumStandardSuits() { return CardsDecksGetNumStandardType(CD_TYPE_SUITS); }
int CardsDecksGetNumStandardRanks() { return CardsDecksGetNumStandardType(CD_TYPE_RANKS); }
int CardsDecksGetNumStandardAces() { return CardsDecksGetNumStandardType(CD_TYPE_ACES); }
int CardsDecksGetNumStandardCourts() { return CardsDecksGetNumStandardType(CD_TYPE_COURTS); }

// These six adapters ignore the button and user data. They pass the kind as a plain number that
// must match the order of cd_type_dir_names, from 0 for Shapes to 5 for Courts.
const char* CardsDecksGetStandardShapeStr(int i, MWinButton*, void*) { return CardsDecksGetTypeStr(0, i); }
const char* CardsDecksGetStandardBaseStr(int i, MWinButton*, void*) { return CardsDecksGetTypeStr(1, i); }
const char* CardsDecksGetStandardSuitsStr(int i, MWinButton*, void*) { return CardsDecksGetTypeStr(2, i); }
const char* CardsDecksGetStandardRanksStr(int i, MWinButton*, void*) { return CardsDecksGetTypeStr(3, i); }
const char* CardsDecksGetStandardAcesStr(int i, MWinButton*, void*) { return CardsDecksGetTypeStr(4, i); }
const char* CardsDecksGetStandardCourtsStr(int i, MWinButton*, void*) { return CardsDecksGetTypeStr(5, i); }

const char* CardsDecksGetDeckName(int index, MWinButton*, void* cards)
{
    DebugAssertAlt(cards != nullptr, __PRETTY_FUNCTION__, "No user data");
    // Tested again after the assertion, so that a call without a Cards object still yields a text
    // if the assertion returns.
    if (!cards) return kUnknown;
    return static_cast<Cards*>(cards)->DecksGetDeckName(index);
}

// One name of each kind sorts before all others; the rest byte by byte.
int CardsDecksSortTypeListCB(const void* pa, const void* pb)
{
    const CardsDecksTypeEntry* a = static_cast<const CardsDecksTypeEntry*>(pa);
    const CardsDecksTypeEntry* b = static_cast<const CardsDecksTypeEntry*>(pb);
    // The kind of the first entry decides the rule for both names, so the comparison makes sense
    // only within the list of one kind.
    auto first = [kind = a->kind](const char* name) -> bool {
        switch (kind) {
        case CD_TYPE_SHAPES: return std::strcmp(name, "Normal") == 0;
        case CD_TYPE_BASES: return std::strcmp(name, "Plain") == 0;
        case CD_TYPE_SUITS:
        // For suits and ranks a whole group comes first, not a single name. Inside the group the
        // order is by bytes, so "Type 10" sorts before "Type 2".
        case CD_TYPE_RANKS: return std::strncmp(name, "Type ", 5) == 0;
        case CD_TYPE_ACES: return std::strcmp(name, "Use Suits") == 0;
        case CD_TYPE_COURTS: return std::strcmp(name, "None") == 0;
        default: return false;
        }
    };
    bool fa = first(a->name), fb = first(b->name);
    // When just one of the two names is privileged, it wins whatever its letters: "Use Suits"
    // comes before "Classic" in the aces list.
    if (fa != fb) return fa ? -1 : 1;
    return std::strcmp(a->name, b->name);
}

char CardsDecksGetStringType(char* line, char* key, int kind, int* index)
{
    if (!line || !key || !line[0] || !key[0] || kind < 0 || kind >= CD_NUM_TYPES || !index) return 0;
    if (cd_type_infos[kind].count == 0) return 0;
    // The key should include its colon and blank, because everything after it is taken as the
    // value. With the key "DG_DEFAULT_SUITS_STR: ", the line "DG_DEFAULT_SUITS_STR: Type 1" leaves
    // "Type 1".
    const char* at = std::strstr(line, key);
    if (!at) return 0;
    const char* value = at + std::strlen(key);
    if (!value[0]) return 0;
    for (int i = 0; i < cd_type_infos[kind].count; i++) {
        // The match is exact, including case and trailing blanks. The index is written only on a
        // match, so after a return of 0 the caller's earlier value still stands.
        if (std::strcmp(value, cd_type_infos[kind].entries[i].name) == 0) {
            *index = i;
            return 1;
        }
    }
    return 0;
}

char CardsDecksGetTypesDirListCB(int index, char* name, char* folder, void* data)
{
    // The listing calls a plain function, so the Cards object travels as user data and the call is
    // forwarded to its method, which knows the kind being listed.
    DebugAssertAlt(data != nullptr, __PRETTY_FUNCTION__, "No user data");
    if (!data) return 0;
    return static_cast<Cards*>(data)->DecksGetTypesDirListCB(index, name, folder);
}

char CardsDecksUserDirListCB(int index, char* name, char* folder, void* data)
{
    DebugAssertAlt(data != nullptr, __PRETTY_FUNCTION__, "No user data");
    if (!data) return 0;
    return static_cast<Cards*>(data)->DecksUserDirListCB(index, name, folder);
}

char CardsDecksStdDirListCB(int, char* name, char*, void*)
{
    if (!name) return 0;
    size_t n = std::strlen(name);
    // Five characters are the least that leave a deck name before the extension: "a.dat" passes
    // and ".dat" does not.
    return n >= 5 && strcasecmp(name + n - 4, ".dat") == 0;
}

// ---- the card set's catalogue ----

void Cards::DecksResetVars()
{
    decks_four_colour = 0;
    // Deck indexes start at 0, so -1 means that no deck is current.
    decks_current_deck = -1;
    decks_paths_set_up = 0;
    decks_settings_path.clear();
    decks_elements_path.clear();
    decks_gen_path.clear();
    decks_kind_listing = 0;
    std::memset(&decks_gen_settings, 0, sizeof(decks_gen_settings));
    std::memset(&decks_deck_settings, 0, sizeof(decks_deck_settings));
    decks_num_std = 0;
    decks_num = 0;
    std::memset(decks_names, 0, sizeof(decks_names));
    // A kind of -1 marks a standard deck; DecksGetDecks stores 0 for a deck from the user's
    // documents and 1 for one from the common folder.
    for (EngInt8& k : decks_kinds) k = -1;
}

void Cards::DecksInit()
{
    CardsDecksResetTypeLists();
    // The stored path strings stay as they are, but with the flag cleared the scans and
    // DecksGetDeckGenPath refuse to work until DecksSetPaths succeeds.
    decks_paths_set_up = 0;
    decks_num_std = 0;
}

char Cards::DecksSetPaths(const char* settings, const char* elements, const char* custom, const char* deck_gen)
{
    // Each argument is checked and stored in turn, so a failure further down leaves the earlier
    // paths replaced while the flag keeps its former value.
    if (!settings || !settings[0] || std::strlen(settings) >= CD_PATH_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid settings path");
        return 0;
    }
    if (!EngFileDirectoryExists(settings)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Settings path does not exist <%s>", settings);
        return 0;
    }
    decks_settings_path = settings;
    if (!elements || !elements[0] || std::strlen(elements) >= CD_PATH_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid elements path");
        return 0;
    }
    if (!EngFileDirectoryExists(elements)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Elements path does not exist <%s>", elements);
        return 0;
    }
    decks_elements_path = elements;
    // This argument must be null; even an empty string makes the call fail, and neither scan is
    // run.
    if (custom) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Custom decks path not implemented yet");
        return 0;
    }
    if (!DecksSetDeckGenPath(deck_gen)) return 0;
    // The flag has to be set before the two scans, since both test it first. Their results do not
    // affect the return value; they log their own failures.
    decks_paths_set_up = 1;
    DecksGetTypes();
    DecksGetDecks();
    return 1;
}

char Cards::DecksSetDeckGenPath(const char* base)
{
    // The base may have at most 404 characters, which makes 410 with the six of "/2Cols" or
    // "/4Cols". DecksSetFourColourSetting applies the same limit to the base when it swaps the
    // ending.
    if (!base || !base[0] || std::strlen(base) >= 405) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid deck gen path");
        return 0;
    }
    if (!EngFileDirectoryExists(base)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deck gen path does not exist <%s>", base);
        return 0;
    }
    // Both folders are prepared at once, because a later change of colour mode only edits the path
    // and creates nothing.
    for (const char* end : {"/2Cols", "/4Cols"}) {
        std::string folder = std::string(base) + end;
        if (!EngFileDirectoryExists(folder.c_str())) EngFileCreateDirectory(folder.c_str());
    }
    decks_gen_path = std::string(base) + (decks_four_colour == 1 ? "/4Cols" : "/2Cols");
    return 1;
}

char* Cards::DecksGetDeckGenPath()
{
    static char empty[1] = "";
    if (!decks_paths_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%s", kNotSetUp);
        return empty;
    }
    // The pointer leads into the member string, so it must not be kept across a call that changes
    // the colour mode or the path.
    return decks_gen_path.data();
}

char Cards::DecksSetFourColourSetting(char four)
{
    char changed = (EngUInt8)four != decks_four_colour;
    decks_four_colour = (EngUInt8)four;
    // Without a path the new mode is only remembered, and DecksSetDeckGenPath picks the matching
    // folder later.
    if (!changed || decks_gen_path.empty()) return changed;
    // Both endings are six characters long, so cutting six restores the base: "/gen/2Cols" becomes
    // "/gen" and then "/gen/4Cols". Without the cut, each change would append another level.
    if (decks_gen_path.size() > 6 && (EndsWith(decks_gen_path, "/4Cols") || EndsWith(decks_gen_path, "/2Cols")))
        decks_gen_path.resize(decks_gen_path.size() - 6);
    if (decks_gen_path.size() <= 404) decks_gen_path += decks_four_colour == 1 ? "/4Cols" : "/2Cols";
    return changed;
}

// A name of the kind's folder: a picture ending in the kind's word, not a
// print picture.
char Cards::DecksGetTypesDirListCB(int, char* name, char*)
{
    if (!name) return 0;
    size_t n = std::strlen(name);
    // Guarantees that the pointer to the last four characters below stays inside the name.
    if (n < 5) return 0;
    const char* ext = name + n - 4;
    if (strcasecmp(ext, ".jpg") != 0 && strcasecmp(ext, ".tga") != 0 && strcasecmp(ext, ".png") != 0) return 0;
    const char* end = cd_type_file_end_names[decks_kind_listing];
    size_t en = std::strlen(end);
    // The length test comes first so that the pointer cannot fall before the name. For "Classic
    // jacks.PNG", 17 characters less 4 and 6 gives offset 7, where " jacks" matches regardless of
    // case.
    if (n < en + 4 || strncasecmp(name + n - 4 - en, end, en) != 0) return 0;
    return strncasecmp(name, "Print", 5) != 0;
}

char Cards::DecksGetTypes()
{
    // Resetting first means that a failed call leaves the two fixed entries, plus whatever kinds
    // were scanned before the failure, and no names from an earlier scan.
    CardsDecksResetTypeLists();
    if (!decks_paths_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%s", kNotSetUp);
        return 0;
    }
    if (!EngFileDirectoryExists(decks_elements_path.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Elements path does not exist");
        return 0;
    }
    for (int k = 0; k < CD_NUM_TYPES; k++) {
        std::string folder = decks_elements_path + "/Element " + cd_type_dir_names[k];
        if (!EngFileDirectoryExists(folder.c_str())) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Element paths does not exist <%s>", folder.c_str());
            return 0;
        }
        // The filter takes no kind of its own and reads this member, so it must be set before the
        // listing starts.
        decks_kind_listing = k;
        size_t en = std::strlen(cd_type_file_end_names[k]);
        ListFolder(folder.c_str(), CardsDecksGetTypesDirListCB, this, [k, en](const char* name) {
            size_t n = std::strlen(name);
            // Keeps names of 1 to 31 characters and stops at 50 entries. With the six characters
            // of " Suits", a file name may have 11 to 41 characters; "Type 1 Suits.png" has 16 and
            // gives the 6 of "Type 1".
            if (cd_type_infos[k].count > 49 || n <= en + 4 || n >= en + 36) return;
            AddTypeEntry(k, name, n - en - 4);
        });
        CardsDecksTypeInfo* info = &cd_type_infos[k];
        if (info->count == 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No standard elements found for type <%s>", cd_type_dir_names[k]);
            return 0;
        }
        for (int i = 0; i < info->count; i++) info->entries[i].kind = (EngUInt8)k;
        // The indexes are final only after this sort. A rescan can shift them, which is why an
        // index should not be kept across a call of DecksGetTypes.
        qsort(info->entries, info->count, sizeof(CardsDecksTypeEntry), CardsDecksSortTypeListCB);
    }
    return 1;
}

char Cards::DecksUserDirListCB(int, char* name, char* folder)
{
    if (!name || !folder || decks_num > 49) return 0;
    std::string path = std::string(folder) + "/" + name;
    // Each user deck is a folder of its own, so plain files lying beside them are passed over.
    return EngFileDirectoryExists(path.c_str());
}

char Cards::DecksGetDecks()
{
    decks_num_std = decks_num = 0;
    if (!decks_paths_set_up) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%s", kNotSetUp);
        return 0;
    }
    if (!EngFileDirectoryExists(decks_settings_path.c_str())) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Std decks paths does not exist");
        return 0;
    }
    // Appends one name to the table. It copies len characters unchecked into a buffer of
    // CD_NAME_SIZE, so both callers limit the name to 31 characters first and also make sure that
    // a slot is free.
    auto add = [this](const char* name, size_t len, EngInt8 kind) {
        char cut[CD_NAME_SIZE];
        std::memcpy(cut, name, len);
        cut[len] = 0;
        if (!CardsDecksIsSafeName(cut, CD_NAME_SIZE)) {
            DebugErrorAlt("Cards::DecksGetDecks()", "Deck name is not a plain name <%s>", cut);
            return;
        }
        std::memcpy(decks_names[decks_num], cut, len + 1);
        decks_kinds[decks_num++] = kind;
    };
    ListFolder(decks_settings_path.c_str(), CardsDecksStdDirListCB, this, [&](const char* name) {
        size_t n = std::strlen(name);
        // The upper bound is 31 characters of name plus the 4 of ".dat", which are cut off before
        // the name is stored.
        if (decks_num > 49 || n < 5 || n > 35) return;
        add(name, n - 4, -1);
    });
    // Standard decks fill the front of the table, so a test of an index against decks_num_std is
    // enough to tell them from user decks. This count must be taken before the user folders are
    // read.
    decks_num_std = decks_num;
    for (int common = 0; common < 2; common++) {
        char* base = common ? PrefFolderGetBrackwenCommonSubFolder("Card Decks", 0)
                            : PrefFolderGetMyDocsSubSubFolder("Brackwen", "Card Decks", 0);
        // A user without a deck folder is a normal case, so it is skipped without a log entry.
        if (!base || !EngFileDirectoryExists(base)) continue;
        std::string folder = base;
        ListFolder(folder.c_str(), CardsDecksUserDirListCB, this, [&](const char* name) {
            size_t n = std::strlen(name);
            if (decks_num > 49 || n > 31) return;
            add(name, n, (EngInt8)common);
        });
    }
    // The result depends on the standard decks alone; user decks that were found stay in the table
    // even when 0 is returned.
    if (decks_num_std == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No standard decks found");
        return 0;
    }
    return 1;
}

char Cards::DecksSetDeckTextureQuality(char quality, char print_mode)
{
    int size = 128, blur = 0;
    char mode = 1;
    // A print mode of 1 or 2 overrides the quality and gives 1024. Otherwise quality 3 and 2 both
    // give 512 and differ only in the blur flag, 1 gives 256 and any other value 128.
    if (print_mode == 1 || print_mode == 2) {
        size = 1024;
        mode = 0;
        blur = print_mode == 2;
    } else if (quality == 3 || quality == 2) {
        size = 512;
        blur = quality == 3;
    } else if (quality == 1) {
        size = 256;
    }
    return GenerateSetCardTextureSize(size, mode, blur);
}

char* Cards::DecksGetDeckName(int deck)
{
    static char unknown[4] = "???";
    if (deck < 0 || deck >= decks_num) return unknown;
    return decks_names[deck];
}

char* Cards::DecksGetUserDecksDirectory(const char* sub, char create, char common)
{
    char* base = common ? PrefFolderGetBrackwenCommonSubFolder("Card Decks", create)
                        : PrefFolderGetMyDocsSubSubFolder("Brackwen", "Card Decks", create);
    // A missing folder becomes an empty string, which then fails the length test below along with
    // other paths under 26 characters.
    std::string b = base ? base : "";
    if (b.size() < 26 || b.size() >= CD_PATH_SIZE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid dir <%s>", b.c_str());
        return nullptr;
    }
    if (sub && !CardsDecksIsSafeName(sub, CD_NAME_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Deck name is not a plain name <%s>", sub);
        return nullptr;
    }
    // The result lives in one buffer per Cards object, so the next call overwrites it and a caller
    // that needs the path for longer must copy it. With a null sub it is the deck folder itself.
    decks_path_buf = b;
    if (sub) decks_path_buf += std::string("/") + sub;
    return decks_path_buf.data();
}
