/*
 * Keeps textures, skin elements and standard slots in three fixed arrays, and loads or frees the
 * textures' graphics. The arrays link by index: a slot holds an element number and each state of
 * an element holds a texture number, while ids are resolved by linear search. Textures therefore
 * have to be added before the elements that name them, and elements before the slots that point at
 * them. Adding a texture only records its file name; CreateTextures builds the graphics objects
 * later, and DestroyTextures drops them but leaves the records, so the two can be repeated.
 */
#include "Engine/MWin/MWinTextures.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/MWin/MWin.h"
#include "Engine/Render/EngTexture.h"

namespace {

const int kNoTexture = -1;

// Resets an element to blank: no textures and both axes stretched, since slicing needs a draw
// style above 1. The 16.0 borders have no effect until such a style is set.
void ClearTexBut(MWinTextureButton* tb) {
    std::memset(tb, 0, sizeof(*tb));
    // Zero is a valid texture number, so after the memset alone every state would refer to the
    // first texture.
    for (MWinTextureButtonState& s : tb->states) s.texture = kNoTexture;
    tb->draw_style_x = tb->draw_style_y = 1;
    tb->border_x = tb->border_y = 16.0f;
}

bool ValidStd(int n) { return n >= 0 && n < MWIN_NUM_STD_TEXBUTS; }

}  // namespace

// Starts with empty tables. The zeroed texture entries matter because their null pointers are what
// later deletes and load checks rely on.
MWinTextures::MWinTextures(MWin* owner) : m_mwin(owner), m_loaded(0), m_num_textures(0), m_num_texbuts(0) {
    if (!owner) DebugExitPopup(__PRETTY_FUNCTION__, "Internal Error (MWinTextures)");
    std::memset(m_textures, 0, sizeof(m_textures));
    for (MWinTextureButton& tb : m_texbuts) ClearTexBut(&tb);
    for (EngInt32& s : m_std) s = -1;
    for (EngTexture*& t : colour_bars) t = nullptr;
    for (int i = 0; i < 3; i++) colour_bar_owner[i] = nullptr, colour_bar_version[i] = 0;
    m_quads_drawn = 0;
}

// Owners are expected to call DestroyTextures first; if they did not, this is reported and the
// textures are destroyed here.
MWinTextures::~MWinTextures() {
    DebugCheckOk(!m_loaded, __PRETTY_FUNCTION__, "Textures still loaded");
    if (m_loaded) DestroyTextures();
    // Picks up textures left by a CreateTextures call that failed part-way, which leaves m_loaded
    // at 0. After DestroyTextures the pointers are null and the delete does nothing.
    for (int i = 0; i < m_num_textures; i++) delete m_textures[i].texture;
    m_num_textures = 0;
}

// ---- textures ----

char MWinTextures::AddTexture(const char* id, const char* file, char with_alpha, char alpha_type) {
    if (!file || !file[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename passed in");
        return 0;
    }
    // The limit of 255 characters plus the terminator exactly fills the 256-byte file field, which
    // is what lets the strcpy below fit.
    if (std::strlen(file) > 255) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename too long");
        return 0;
    }
    if (m_num_textures >= MWIN_MAX_TEXTURES) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many textures");
        return 0;
    }
    // The file is only checked for existence here; its contents are first read in CreateTextures.
    if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist <%s>", file);
        return 0;
    }
    MWinTextureEntry& e = m_textures[m_num_textures];
    std::memset(&e, 0, sizeof(e));
    if (!MWinCopyID(e.id, id)) return 0;
    std::strcpy(e.file, file);
    e.with_alpha = with_alpha;
    e.alpha_type = alpha_type;
    // The count rises only after the id was copied, so a rejected entry stays outside the lookups
    // and its slot is reused by the next call.
    m_num_textures++;
    return 1;
}

// Returns the first match, or -1. AddTexture accepts an id that is already in use, and then the
// earlier entry is the one found.
int MWinTextures::GetTextureNumFromID(const char* id) {
    for (int i = 0; i < m_num_textures; i++)
        if (MWinAreIDsTheSame(m_textures[i].id, id)) return i;
    return -1;
}

MWinTextureEntry* MWinTextures::GetTextureFromID(const char* id) { return GetTexture(GetTextureNumFromID(id)); }

// Turns the -1 of a failed lookup into null, so the by-id getter can pass its result straight in.
MWinTextureEntry* MWinTextures::GetTexture(int n) {
    return n >= 0 && n < m_num_textures ? &m_textures[n] : nullptr;
}

// ---- skin elements ----

MWinTextureButton* MWinTextures::NewTexBut(const char* id) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid ID passed in");
        return nullptr;
    }
    if (m_num_texbuts >= MWIN_MAX_TEXBUTS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Too many texture buttons");
        return nullptr;
    }
    // Ids of elements must be unique, as lookups stop at the first match.
    if (GetTexButNumFromID(id) >= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture button alread exits <%s>", id);
        return nullptr;
    }
    MWinTextureButton* tb = &m_texbuts[m_num_texbuts];
    ClearTexBut(tb);
    if (!MWinCopyID(tb->id, id)) return nullptr;
    // Counted only once the id is in place; a failed copy leaves the slot free for the next
    // element.
    m_num_texbuts++;
    return tb;
}

// Registers an element with all its states; the overloads below only build the states array and
// end up here. An unknown texture id is reported, but the element is still returned with that
// state at -1.
MWinTextureButton* MWinTextures::AddTextureButton(const char* id, const MWinTexButStateSource states[4]) {
    MWinTextureButton* tb = NewTexBut(id);
    if (!tb) return nullptr;
    for (int s = 0; s < MWIN_NUM_TEXSTATES; s++) {
        const MWinTexButStateSource& src = states[s];
        MWinTextureButtonState& st = tb->states[s];
        st.left = src.left;
        st.top = src.top;
        st.right = src.right;
        st.bottom = src.bottom;
        // A state without a texture id is allowed and keeps -1 from ClearTexBut, so drawing it
        // uses the normal state's record instead.
        if (MWinIsIDEmpty(src.texture_id)) continue;
        st.texture = GetTextureNumFromID(src.texture_id);
        if (st.texture < 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Texture <%s> does not exist", src.texture_id);
    }
    return tb;
}

MWinTextureButton* MWinTextures::AddTextureButton(const char* id, const char* t0, float l0, float t0v, float r0,
                                                  float b0, const char* t1, float l1, float t1v, float r1, float b1,
                                                  const char* t2, float l2, float t2v, float r2, float b2,
                                                  const char* t3, float l3, float t3v, float r3, float b3) {
    const MWinTexButStateSource states[4] = {
        {t0, l0, t0v, r0, b0}, {t1, l1, t1v, r1, b1}, {t2, l2, t2v, r2, b2}, {t3, l3, t3v, r3, b3}};
    return AddTextureButton(id, states);
}

// Uses the same texture and rectangle for every state.
MWinTextureButton* MWinTextures::AddTextureButton(const char* id, const char* texture_id, float left, float top,
                                                  float right, float bottom) {
    const MWinTexButStateSource s = {texture_id, left, top, right, bottom};
    const MWinTexButStateSource states[4] = {s, s, s, s};
    return AddTextureButton(id, states);
}

MWinTextureButton* MWinTextures::AddTextureButton(const char* id, const char* tex_normal,
                                                  const char* tex_highlighted, const char* tex_pressed,
                                                  const char* tex_disabled) {
    const char* ids[4] = {tex_normal, tex_highlighted, tex_pressed, tex_disabled};
    MWinTexButStateSource states[4];
    // Each state covers its whole texture, as rectangles are fractions running from 0 to 1.
    for (int s = 0; s < 4; s++) states[s] = {MWinIsIDEmpty(ids[s]) ? nullptr : ids[s], 0, 0, 1, 1};
    return AddTextureButton(id, states);
}

MWinTextureButton* MWinTextures::AddTextureButton(const char* id, const char* texture_id) {
    return AddTextureButton(id, texture_id, 0, 0, 1, 1);
}

// Registers the texture and the element under the same id, which works because the two tables are
// searched separately. If the element is refused, the texture stays registered.
MWinTextureButton* MWinTextures::AddTextureWithOneTextureButton(const char* id, const char* file, char with_alpha,
                                                                char alpha_type) {
    if (!AddTexture(id, file, with_alpha, alpha_type)) return nullptr;
    return AddTextureButton(id, id);
}

// Changes one state's texture and rectangle. Both ids are resolved before anything is written, so
// a failed call leaves the element as it was.
char MWinTextures::SetTextureButtonState(const char* id, MWinTextureState state, const char* texture_id,
                                         float left, float top, float right, float bottom) {
    if (MWinIsIDEmpty(id) || MWinIsIDEmpty(texture_id) || state < 0 || state >= MWIN_NUM_TEXSTATES) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters passed in");
        return 0;
    }
    const int tex = GetTextureNumFromID(texture_id);
    if (tex < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture <%s> does not exist", texture_id);
        return 0;
    }
    MWinTextureButton* tb = GetTexButFromID(id);
    if (!tb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture Button <%s> does not exist", id);
        return 0;
    }
    // The colour multiplier is carried over from the old record, because assigning the whole
    // struct would otherwise reset it.
    tb->states[state] = {tex, left, top, right, bottom, tb->states[state].colour_multiplier_on,
                         tb->states[state].colour_multiplier};
    return 1;
}

char MWinTextures::SetTextureButtonState(MWinTextureButton* tb, MWinTextureState state, const char* texture_id,
                                         float left, float top, float right, float bottom) {
    if (!tb || state < 0 || state >= MWIN_NUM_TEXSTATES) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters passed in");
        return 0;
    }
    MWinTextureButtonState& st = tb->states[state];
    // Unlike the overload taking an id, this one drops the old texture first, so a missing or
    // unknown texture id leaves the state without one and drawing falls back to the normal state.
    st.texture = kNoTexture;
    if (MWinIsIDEmpty(texture_id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters passed in");
        return 0;
    }
    const int tex = GetTextureNumFromID(texture_id);
    if (tex < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture <%s> does not exist", texture_id);
        return 0;
    }
    st.texture = tex;
    st.left = left;
    st.top = top;
    st.right = right;
    st.bottom = bottom;
    return 1;
}

char MWinTextures::CopyAllStatesFromNormalState(const char* id) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid ID passed in");
        return 0;
    }
    MWinTextureButton* tb = GetTexButFromID(id);
    if (!tb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find texture button <%s>", id);
        return 0;
    }
    if (tb->states[0].texture < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No normal state texture set on button <%s>", id);
        return 0;
    }
    // Copies the whole record, so the colour multiplier of the normal state replaces those of the
    // others too.
    for (int s = 1; s < MWIN_NUM_TEXSTATES; s++) tb->states[s] = tb->states[0];
    return 1;
}

// Stores the slicing values unchecked; LayoutPieces decides at drawing time whether they can be
// applied. A style above 1 slices that axis, the border is a screen size, and the cut is a
// fraction of the state's rectangle.
char MWinTextures::SetTexButDrawStyle(const char* id, int style_x, float cut_x, float border_x, int style_y,
                                      float cut_y, float border_y) {
    MWinTextureButton* tb = GetTexButFromID(id);
    if (!tb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture Button <%s> does not exist", MWinDisplayID(id));
        return 0;
    }
    tb->draw_style_x = style_x;
    tb->cut_x = cut_x;
    tb->border_x = border_x;
    tb->draw_style_y = style_y;
    tb->cut_y = cut_y;
    tb->border_y = border_y;
    return 1;
}

char MWinTextures::SetTexButDrawExtra(const char* id, float extra_width, float extra_top, float extra_bottom) {
    MWinTextureButton* tb = GetTexButFromID(id);
    if (!tb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture Button <%s> does not exist", MWinDisplayID(id));
        return 0;
    }
    tb->extra_width = extra_width;
    tb->extra_top = extra_top;
    tb->extra_bottom = extra_bottom;
    return 1;
}

// Splits the extra height evenly: a height of 10 adds 5 above and 5 below. The last two arguments
// are ignored and serve only to select this overload.
char MWinTextures::SetTexButDrawExtra(const char* id, float extra_width, float extra_height, float, float) {
    return SetTexButDrawExtra(id, extra_width, extra_height * 0.5f, extra_height * 0.5f);
}

char MWinTextures::SetTextureButtonStateColourMultiplier(const char* id, MWinTextureState state,
                                                         const ColourRGBA* c) {
    if (MWinIsIDEmpty(id)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Empty texbut ID");
        return 0;
    }
    MWinTextureButton* tb = GetTexButFromID(id);
    if (!tb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown texbut ID <%s>", id);
        return 0;
    }
    if (state < 0 || state >= MWIN_NUM_TEXSTATES) return 0;
    MWinTextureButtonState& st = tb->states[state];
    // A null colour or an alpha of 0 or less switches the multiplier off. The stored colour then
    // keeps its old value, which drawing ignores while the flag is 0.
    st.colour_multiplier_on = c && c->a > 0.0f;
    if (st.colour_multiplier_on) st.colour_multiplier = *c;
    return 1;
}

char MWinTextures::SetTextureButtonStateColourMultiplier(const char* id, MWinTextureState state, float r, float g,
                                                         float b, float a) {
    const ColourRGBA c = {r, g, b, a};
    return SetTextureButtonStateColourMultiplier(id, state, &c);
}

char MWinTextures::SetTextureButtonStateColourMultiplier(const char* id, MWinTextureState state, float grey) {
    return SetTextureButtonStateColourMultiplier(id, state, grey, grey, grey, 1.0f);
}

// Changes the element the slot currently points at, so the effect shows wherever else that element
// is used.
char MWinTextures::SetTextureButtonStateColourMultiplier(int std_num, MWinTextureState state, const ColourRGBA* c) {
    return SetTextureButtonStateColourMultiplier(GetStandardTexButID(std_num), state, c);
}

char MWinTextures::SetTextureButtonStateColourMultiplier(int std_num, MWinTextureState state, float r, float g,
                                                         float b, float a) {
    const ColourRGBA c = {r, g, b, a};
    return SetTextureButtonStateColourMultiplier(std_num, state, &c);
}

char MWinTextures::SetTextureButtonStateColourMultiplier(int std_num, MWinTextureState state, float grey) {
    return SetTextureButtonStateColourMultiplier(std_num, state, grey, grey, grey, 1.0f);
}

int MWinTextures::GetTexButNumFromID(const char* id) {
    for (int i = 0; i < m_num_texbuts; i++)
        if (MWinAreIDsTheSame(m_texbuts[i].id, id)) return i;
    return -1;
}

MWinTextureButton* MWinTextures::GetTexButFromID(const char* id) { return GetTexBut(GetTexButNumFromID(id)); }

MWinTextureButton* MWinTextures::GetTexBut(int num) {
    return num >= 0 && num < m_num_texbuts ? &m_texbuts[num] : nullptr;
}

// With raw at 0, an element held by any standard slot is reported as mwt_default_id instead of its
// own id; pass a nonzero raw to get the real one. Numbers out of range give mwt_none_id.
const char* MWinTextures::GetIDFromTexButNum(int num, char raw) {
    if (num < 0 || num >= m_num_texbuts) return mwt_none_id;
    if (!raw)
        for (EngInt32 s : m_std)
            if (s == num) return mwt_default_id;
    return m_texbuts[num].id;
}

// ---- standard slots ----

char MWinTextures::SetStandardTextureToTexBut(int n, const char* id) {
    if (!ValidStd(n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid std tex num %d", n);
        return 0;
    }
    // An empty id is a valid request that clears the slot.
    if (MWinIsIDEmpty(id)) {
        m_std[n] = -1;
        return 1;
    }
    const int num = GetTexButNumFromID(id);
    if (num < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture Button <%s> does not exist", id);
        return 0;
    }
    m_std[n] = num;
    return 1;
}

char MWinTextures::SetStandardTextureToTexBut(int n, MWinTextureButton* tb) {
    return SetStandardTextureToTexBut(n, tb ? tb->id : nullptr);
}

// The element is registered before n is checked, so an invalid n returns 0 with the element
// already in the table.
char MWinTextures::AddStandardTextureButton(int n, const char* id, const MWinTexButStateSource states[4]) {
    MWinTextureButton* tb = AddTextureButton(id, states);
    return tb ? SetStandardTextureToTexBut(n, tb) : 0;
}

char MWinTextures::AddStandardTextureButton(int n, const char* id, const MWinTexButStateSource states[4],
                                            int style_x, float cut_x, float border_x, int style_y, float cut_y,
                                            float border_y) {
    if (!AddStandardTextureButton(n, id, states)) return 0;
    return SetTexButDrawStyle(id, style_x, cut_x, border_x, style_y, cut_y, border_y);
}

char MWinTextures::AddStandardTextureButton(int n, const char* id, const char* file, char with_alpha,
                                            char alpha_type) {
    MWinTextureButton* tb = AddTextureWithOneTextureButton(id, file, with_alpha, alpha_type);
    return tb ? SetStandardTextureToTexBut(n, tb) : 0;
}

// Returns 1 when an element was removed, 0 when the slot was already empty and -1 for an invalid
// slot number.
int MWinTextures::RemoveStandardTextureButton(int n) {
    if (!ValidStd(n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid standard texbut num: %d", n);
        return -1;
    }
    if (m_std[n] < 0) return 0;
    // Only the id is blanked. The entry keeps its place and the count does not drop, so the
    // numbers held by other slots and callers stay correct.
    m_texbuts[m_std[n]].id[0] = 0;
    m_std[n] = -1;
    return 1;
}

// Returns -1 both for an empty slot and for an invalid number, but only the latter is reported.
int MWinTextures::GetStandardTexButNum(int n) {
    if (!ValidStd(n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid standard texbut num: %d", n);
        return -1;
    }
    return m_std[n];
}

const char* MWinTextures::GetStandardTexButID(int n) {
    const int num = GetStandardTexButNum(n);
    return num >= 0 ? m_texbuts[num].id : nullptr;
}

// ---- graphics ----

char MWinTextures::CreateTextures() {
    // Loading twice is reported, then handled by dropping the current textures and loading
    // everything again.
    if (!DebugCheckOk(!m_loaded, __PRETTY_FUNCTION__, "Textures already loaded")) DestroyTextures();
    char ok = 1;
    for (int i = 0; i < m_num_textures; i++) {
        MWinTextureEntry& e = m_textures[i];
        // An earlier call that failed part-way keeps the textures it did load while m_loaded is 0,
        // so they are released here before the pointer is overwritten.
        delete e.texture;
        e.texture = new (std::nothrow) EngTexture();
        if (!e.texture) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
            ok = 0;
            continue;
        }
        if (!e.texture->LoadFromFile(e.file, e.with_alpha, e.alpha_type)) {
            delete e.texture;
            e.texture = nullptr;
            ok = 0;
        }
    }
    // One failure makes the whole call fail, yet the loop goes on and the textures that loaded
    // stay usable, since drawing checks each texture and not this flag.
    m_loaded = ok;
    return ok;
}

// Frees the graphics but keeps ids, file names and numbers, so elements stay valid and
// CreateTextures can load them again.
void MWinTextures::DestroyTextures() {
    DebugCheckOk(m_loaded, __PRETTY_FUNCTION__, "Textures not loaded");
    for (int i = 0; i < m_num_textures; i++) {
        if (!m_textures[i].texture) continue;
        m_textures[i].texture->Destroy();
        delete m_textures[i].texture;
        m_textures[i].texture = nullptr;
    }
    m_loaded = 0;
}

// Also unloads the textures, although their records remain; CreateTextures has to run again before
// anything can be drawn.
void MWinTextures::RemoveAllTexButs() {
    if (m_loaded) DestroyTextures();
    m_num_texbuts = 0;
    for (MWinTextureButton& tb : m_texbuts) ClearTexBut(&tb);
    for (EngInt32& s : m_std) s = -1;
}

void MWinTextures::RemoveAllTexturesAndTexButs() {
    RemoveAllTexButs();
    // RemoveAllTexButs frees textures only when m_loaded is set, so leftovers of a partial load
    // are deleted here, before the memset wipes the pointers.
    for (int i = 0; i < m_num_textures; i++) delete m_textures[i].texture;
    std::memset(m_textures, 0, sizeof(m_textures));
    m_num_textures = 0;
}
