/*
 * Keeps one standard font record and a fixed array of user records, and turns registered files
 * into EngFont objects later. Registering checks the input and stores a path with its parameters,
 * or a caller's font that is usable at once; CreateFonts then makes the file fonts through
 * LoadFont. The state in each record decides which pointer is handed out and who frees it. A user
 * font's number is its array position, so records never move: a removal leaves a hole that the
 * next registration reuses, and m_user_count stays one past the last used slot.
 */
#include "Engine/MWin/MWinFonts.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"

namespace {
// Marks the standard record as registered, because LoadFont and RemoveFont take an empty id to
// mean that there is no font.
const char kStandardFontID[] = "MWIN_STANDARD_FONT";
}

MWinFonts::MWinFonts(MWin* mwin) : m_mwin(mwin), m_loaded(0), m_user_count(0) {
    if (!mwin) DebugExitPopup(__PRETTY_FUNCTION__, "Internal Error (MWinFonts)");
    // All zero is the free record: empty id, null pointers and state 0. The delete and free calls
    // further down accept it as it is.
    std::memset(m_user, 0, sizeof(m_user));
    std::memset(&m_standard, 0, sizeof(m_standard));
}

MWinFonts::~MWinFonts() { DestroyFonts(); }

// Works for a record in any state, since delete and free accept null. An outside font is only
// forgotten here, as it belongs to the caller.
void MWinFonts::ClearRecord(MWinFont* r) {
    delete r->font;
    std::free(r->file);
    std::memset(r, 0, sizeof(*r));
}

// The null id selects the standard record, whose number is -1. Success is therefore tested against
// -2 and not by the sign.
char MWinFonts::AddStandardFont(const char* file, MWinFontParams* params) {
    return AddFont(nullptr, file, params) == MWIN_FONT_NUM_NONE ? 0 : 1;
}

int MWinFonts::AddUserFont(const char* id, const char* file, MWinFontParams* params) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No id specified");
        return MWIN_FONT_NUM_NONE;
    }
    return AddFont(id, file, params);
}

int MWinFonts::AddUserFontPointer(const char* id, EngFont* font) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No id specified");
        return MWIN_FONT_NUM_NONE;
    }
    return AddFontPointer(id, font);
}

int MWinFonts::FindUserSlot(const char* id) {
    for (int i = 0; i < m_user_count; i++)
        if (MWinAreIDsTheSame(m_user[i].id, id)) return i;
    return -1;
}

// Chooses the record a new font goes into: -1 the standard font, a user slot,
// or -2 (logged) when there is none.
static int ChooseSlot(const char* func, const char* id, MWinFont* user, int count, int existing) {
    if (!id) return MWIN_FONT_NUM_DEFAULT;
    if (!id[0]) {
        DebugErrorAlt(func, "Empty id");
        return MWIN_FONT_NUM_NONE;
    }
    if (existing >= 0) {
        DebugErrorAlt(func, "Font <%s> already created", id);
        return MWIN_FONT_NUM_NONE;
    }
    // Holes are filled before the array grows, so existing numbers stay valid. With three fonts
    // and slot 1 removed, the next font becomes number 1.
    for (int i = 0; i < count; i++)
        if (!user[i].id[0]) return i;
    if (count >= MWIN_MAX_USER_FONTS) {
        DebugErrorAlt(func, "No more user fonts can be created");
        return MWIN_FONT_NUM_NONE;
    }
    // Returning the count itself tells the caller that the array grows; it then raises
    // m_user_count.
    return count;
}

int MWinFonts::AddFont(const char* id, const char* file, MWinFontParams* params) {
    if (!file || !file[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename passed in");
        return MWIN_FONT_NUM_NONE;
    }
    if (std::strlen(file) >= 256) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename too long");
        return MWIN_FONT_NUM_NONE;
    }
    if (!params) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Params");
        return MWIN_FONT_NUM_NONE;
    }
    if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist <%s>", file);
        return MWIN_FONT_NUM_NONE;
    }
    const int slot = ChooseSlot(__PRETTY_FUNCTION__, id, m_user, m_user_count, id ? FindUserSlot(id) : -1);
    if (slot == MWIN_FONT_NUM_NONE) return slot;
    MWinFont* r = slot < 0 ? &m_standard : &m_user[slot];
    // A chosen user slot is free and has state 0, so this stops only a standard font that is in
    // use. One that is registered but not yet created can be replaced.
    if (r->state != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Font is already loaded");
        return MWIN_FONT_NUM_NONE;
    }
    char* copy = static_cast<char*>(std::malloc(std::strlen(file) + 1));
    if (!copy) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return MWIN_FONT_NUM_NONE;
    }
    // The new path is copied before the old one is freed, so failing memory leaves the record
    // unchanged and a file argument pointing at the old path is still readable.
    std::strcpy(copy, file);
    std::free(r->file);
    r->file = copy;
    // Copies the wanted_chars pointer and not its text, so the caller must keep that text alive
    // for as long as the font may be created or reloaded.
    r->params = *params;
    MWinCopyID(r->id, id ? id : kStandardFontID);
    if (slot == m_user_count) m_user_count = slot + 1;
    return slot;
}

int MWinFonts::AddFontPointer(const char* id, EngFont* font) {
    if (!font) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No font passed in");
        return MWIN_FONT_NUM_NONE;
    }
    const int slot = ChooseSlot(__PRETTY_FUNCTION__, id, m_user, m_user_count, id ? FindUserSlot(id) : -1);
    if (slot == MWIN_FONT_NUM_NONE) return slot;
    MWinFont* r = slot < 0 ? &m_standard : &m_user[slot];
    if (r->state != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Font is already loaded");
        return MWIN_FONT_NUM_NONE;
    }
    MWinCopyID(r->id, id ? id : kStandardFontID);
    r->outside_font = font;
    // State 2 makes the font available without CreateFonts and keeps the destroy methods from
    // deleting it.
    r->state = 2;
    if (slot == m_user_count) m_user_count = slot + 1;
    return slot;
}

char MWinFonts::RemoveUserFont(const char* id) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No id specified");
        return 0;
    }
    return RemoveFont(id);
}

void MWinFonts::RemoveAllUserFonts() {
    // The id passed in lies inside the record being cleared, so RemoveFont must not read it after
    // ClearRecord.
    for (int i = m_user_count - 1; i >= 0; i--)
        if (m_user[i].id[0]) RemoveFont(m_user[i].id);
    m_user_count = 0;
}

void MWinFonts::RemoveAllFonts() {
    RemoveFont(nullptr);
    RemoveAllUserFonts();
}

char MWinFonts::RemoveFont(const char* id) {
    MWinFont* r = &m_standard;
    int slot = -1;
    if (id) {
        slot = FindUserSlot(id);
        if (slot < 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Font <%s> does not exist", id);
            return 0;
        }
        r = &m_user[slot];
    }
    if (!r->id[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Font does not exist");
        return 0;
    }
    ClearRecord(r);
    // Drops trailing holes only. With fonts in slots 0, 1 and 2, removing 1 leaves the count at 3;
    // removing 2 afterwards brings it to 1.
    if (slot >= 0)
        while (m_user_count > 0 && !m_user[m_user_count - 1].id[0]) m_user_count--;
    return 1;
}

int MWinFonts::GetFontNumFromID(const char* id) {
    if (MWinIsIDEmpty(id)) return MWIN_FONT_NUM_NONE;
    // The reserved ids are tested before the user fonts, so a user font registered under one of
    // them can't be found here.
    if (std::strcmp(id, MWIN_FONT_DEFAULT) == 0) return MWIN_FONT_NUM_DEFAULT;
    if (std::strcmp(id, MWIN_FONT_NONE) == 0) return MWIN_FONT_NUM_NONE;
    const int slot = FindUserSlot(id);
    if (slot < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Font <%s> does not exist", id);
    return slot < 0 ? MWIN_FONT_NUM_NONE : slot;
}

// A hole below m_user_count still yields a record, but its state is 0 and FontOf turns that into
// null.
MWinFont* MWinFonts::Record(int number) {
    if (number == MWIN_FONT_NUM_DEFAULT) return &m_standard;
    return number >= 0 && number < m_user_count ? &m_user[number] : nullptr;
}

EngFont* MWinFonts::FontOf(MWinFont* r) {
    if (!r) return nullptr;
    if (r->state == 1) return r->font;
    if (r->state == 2) return r->outside_font;
    return nullptr;
}

EngFont* MWinFonts::GetFont(int number) { return FontOf(Record(number)); }

// Negative numbers are refused so that -1 doesn't reach the standard font.
EngFont* MWinFonts::GetUserFont(int n) { return n >= 0 ? GetFont(n) : nullptr; }

EngFont* MWinFonts::GetUserFont(const char* id, char report) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No id specified");
        return nullptr;
    }
    const int slot = FindUserSlot(id);
    if (slot < 0) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "Font <%s> does not exist", id);
        return nullptr;
    }
    return GetFont(slot);
}

char MWinFontCreate(EngFont* font, const char* file, const MWinFontParams& params) {
    // The effects are passed by a non-const pointer, so they come from a local copy, and they are
    // set before the glyphs are made.
    MWinFontParams p = params;
    font->SetCreationEffects(&p.effects);
    return font->CreateFromFontFile(file, p.mode, p.int_value_1, p.int_value_2, p.first_char, p.last_char,
                                    p.wanted_chars, p.int_value_3, p.floats[0], p.floats[1], p.floats[2], p.floats[3],
                                    p.floats[5], p.floats[6], p.floats[7], p.floats[8], p.last_flag);
}

char MWinFonts::LoadFont(MWinFont* r) {
    if (!r || !r->id[0]) return 0;
    if (r->state == 1 || r->state == 2) return 1;
    EngFont* font = new (std::nothrow) EngFont();
    if (!font) return 0;
    // The file is null when DestroyFonts has released the path but kept the id. On failure the
    // state stays 0, so a later call tries again.
    if (!r->file || !MWinFontCreate(font, r->file, r->params)) {
        delete font;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create font <%s>", r->id);
        return 0;
    }
    r->font = font;
    r->state = 1;
    return 1;
}

// Any user font that cannot be made fails the creation (free slots are
// skipped); the standard font does not change the result.
char MWinFonts::CreateFonts() {
    LoadFont(&m_standard);
    char ok = 1;
    // Goes on after a failure so that the remaining fonts are still made.
    for (int i = 0; i < m_user_count; i++)
        if (m_user[i].id[0] && !LoadFont(&m_user[i])) ok = 0;
    m_loaded = ok;
    return ok;
}

void MWinFonts::DestroyGraphicsObjects() {
    // Deletes the glyphs but keeps id, path and parameters, so CreateFonts can make the same fonts
    // again.
    auto drop = [](MWinFont* r) {
        if (r->state != 1 || r->outside_font) return;
        delete r->font;
        r->font = nullptr;
        r->state = 0;
    };
    drop(&m_standard);
    for (MWinFont& r : m_user) drop(&r);
    m_loaded = 0;
}

void MWinFonts::DestroyFonts() {
    // Must come first: it deletes the fonts in state 1, while the step below resets only state 2.
    DestroyGraphicsObjects();
    auto forget = [](MWinFont* r) {
        std::free(r->file);
        r->file = nullptr;
        r->outside_font = nullptr;
        if (r->state == 2) r->state = 0;
    };
    forget(&m_standard);
    for (MWinFont& r : m_user) forget(&r);
}

char MWinFonts::ReloadFont(const char* id) {
    const int number = GetFontNumFromID(id);
    // An empty or unknown id counts as success, since nothing needs reloading.
    if (number == MWIN_FONT_NUM_NONE) return 1;
    MWinFont* r = Record(number);
    if (!r) return 1;
    // Without the return to state 0, LoadFont would report success at once. An outside font skips
    // this and is left untouched.
    if (r->state == 1) {
        delete r->font;
        r->font = nullptr;
        r->state = 0;
    }
    return LoadFont(r);
}
