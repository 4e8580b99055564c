// The toolkit's generic look: the 33 standard elements cut from one atlas
// picture, and the standard font with its creation parameters.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngFont.h"

namespace {

// The name the atlas is registered under. The state sources in SetupDefaultTextures refer to the
// picture by it.
const char kAtlasID[] = "StandardButtons";

// Which states an element gives a texture; the others fall back to normal.
enum StateSet { NORMAL_ONLY, NORMAL_ACTIVE, NORMAL_ACTIVE_DISABLED, ALL_STATES };

// One row of the look. The rectangles are fractions of the atlas, from 0 to 1, as left, top, right
// and bottom; style, cut and border are given per axis and handed on to AddStandardTextureButton.
// A dr of 0 means that the disabled state uses the normal rectangle.
struct DefaultElement {
    const char* id;
    StateSet states;
    float l, t, r, b;
    int style_x;
    float cut_x, border_x;
    int style_y;
    float cut_y, border_y;
    float dl, dt, dr, db;  // disabled-state rectangle when it differs (else 0)
};

// One rectangle shared by the table panel's elements, the text field, and the black and white
// elements; changing it changes all of them.
const float kTabRect[4] = {0.006f, 0.001f, 0.494f, 0.125f};

// Keeps the rows that differ only in their id to one line. The zeros run to the end of the struct,
// so these elements have no disabled rectangle of their own.
#define TAB_ELEMENT(id) {id, NORMAL_ONLY, kTabRect[0], kTabRect[1], kTabRect[2], kTabRect[3], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}

// The order matters: a row's position is the element number given to AddStandardTextureButton, so
// a row moved or inserted renumbers the ones after it. The array size stops extra rows from
// compiling, but a row too few would leave an entry with a null id.
const DefaultElement kElements[MWIN_NUM_STD_TEXBUTS] = {
    {"StdWinBack", NORMAL_ONLY, 0.0005f, 0.1265f, 0.4995f, 0.4995f, 2, 0.16f, 12, 2, 0.16f, 12, 0, 0, 0, 0},
    {"StdWinTitle", NORMAL_ONLY, 0.0005f, 0.0005f, 0.4995f, 0.125f, 2, 0.16f, 12, 2, 0.2f, 12, 0, 0, 0, 0},
    {"StdButtonHide", NORMAL_ACTIVE, 0.004f, 0.7667f, 0.2509f, 0.981f, 2, 0.09f, 6, 0, 0, 0, 0, 0, 0, 0},
    {"StdButtonBack", NORMAL_ONLY, 0.0015f, 0.122f, 0.4988f, 0.499f, 2, 0.1f, 5, 2, 0.1f, 5, 0, 0, 0, 0},
    {"StdButtonBack2", NORMAL_ONLY, 0.0005f, 0.1266f, 0.4995f, 0.4995f, 2, 0.15f, 10, 2, 0.15f, 10, 0, 0, 0, 0},
    {"StdLeftArrow", NORMAL_ONLY, 0.2604f, 0.5066f, 0.3682f, 0.6185f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"StdRightArrow", NORMAL_ONLY, 0.3797f, 0.508f, 0.4867f, 0.6173f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"StdUpArrow", NORMAL_ONLY, 0.5053f, 0.5106f, 0.6179f, 0.6218f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"StdDownArrow", NORMAL_ONLY, 0.5075f, 0.6274f, 0.6188f, 0.7363f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"StdScrollButton", NORMAL_ONLY, 0.002f, 0.627f, 0.249f, 0.749f, 2, 0.3f, 10, 2, 0.3f, 10, 0, 0, 0, 0},
    {"StdScrollBack", NORMAL_ACTIVE_DISABLED, 0.002f, 0.502f, 0.249f, 0.624f, 2, 0.12f, 3, 2, 0.13f, 2, 0.004f,
     0.502f, 0.249f, 0.624f},
    {"StdVScrollButton", NORMAL_ONLY, 0.002f, 0.63f, 0.249f, 0.744f, 2, 0.3f, 10, 2, 0.25f, 3, 0, 0, 0, 0},
    {"StdVScrollBack", NORMAL_ACTIVE_DISABLED, 0.002f, 0.502f, 0.249f, 0.624f, 2, 0.18f, 7, 2, 0.31f, 4, 0.004f,
     0.502f, 0.246f, 0.6225f},
    {"StdListOpenMain", ALL_STATES, 0.502f, 0.176f, 0.999f, 0.195f, 2, 0.15f, 16, 2, 0.15f, 4, 0, 0, 0, 0},
    {"StdListOpenTop", ALL_STATES, 0.502f, 0.126f, 0.999f, 0.176f, 2, 0.15f, 16, 2, 0.15f, 4, 0, 0, 0, 0},
    {"StdListOpenBot", ALL_STATES, 0.502f, 0.195f, 0.999f, 0.245f, 2, 0.15f, 16, 2, 0.15f, 4, 0, 0, 0, 0},
    {"StdListOpenSel", ALL_STATES, 0.502f, 0.176f, 0.999f, 0.195f, 2, 0.15f, 16, 2, 0.15f, 4, 0, 0, 0, 0},
    {"StdCheckButton", NORMAL_ONLY, 0.376f, 0.627f, 0.499f, 0.746f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"StdUnCheckButton", NORMAL_ONLY, 0.251f, 0.627f, 0.374f, 0.746f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    TAB_ELEMENT("StdTabPanelHeading"),
    TAB_ELEMENT("StdTabPanelVertDiv"),
    TAB_ELEMENT("StdTabPanelRowBack1"),
    TAB_ELEMENT("StdTabPanelRowBack2"),
    TAB_ELEMENT("StdTabPanelRowSel"),
    TAB_ELEMENT("StdTabPanelRowEmpty"),
    TAB_ELEMENT("StdBackHeading"),
    TAB_ELEMENT("StdBackMain"),
    {"StdPushButton", ALL_STATES, 0.501f, 0.005f, 1.0f, 0.1192f, 2, 0.15f, 7, 2, 0.44f, 4, 0, 0, 0, 0},
    {"StdTextEdit", ALL_STATES, kTabRect[0], kTabRect[1], kTabRect[2], kTabRect[3], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"StdChoice", ALL_STATES, 0.5004f, 0.1218f, 1.0f, 0.2514f, 2, 0.1f, 10, 0, 0, 0, 0, 0, 0, 0},
    {"StdPanel", ALL_STATES, 0.004f, 0.5045f, 0.2466f, 0.6203f, 2, 0.14f, 5, 0, 0, 0, 0, 0, 0, 0},
    {"StdBlack", ALL_STATES, kTabRect[0], kTabRect[1], kTabRect[2], kTabRect[3], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"StdWhite", ALL_STATES, kTabRect[0], kTabRect[1], kTabRect[2], kTabRect[3], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

#undef TAB_ELEMENT

// States count 0 normal, 1 active and 3 disabled; state 2 gets a texture only in an element with
// ALL_STATES. NORMAL_ACTIVE_DISABLED thus answers true for 0, 1 and 3.
bool StateGiven(StateSet set, int state) {
    switch (set) {
        case NORMAL_ONLY: return state == 0;
        case NORMAL_ACTIVE: return state <= 1;
        case NORMAL_ACTIVE_DISABLED: return state != 2;
        default: return true;
    }
}

// Brightness by state number. It lets states that share one picture still look different: active
// at 1.0 is brighter than normal at 0.9, and disabled at 0.5 is the darkest.
const float kStateGreys[MWIN_NUM_TEXSTATES] = {0.9f, 1.0f, 0.7f, 0.5f};

MWinFontParams DefaultFontParams() {
    MWinFontParams p;
    // Clears the whole struct first, so a field not set below is zero and not whatever the stack
    // held.
    std::memset(&p, 0, sizeof(p));
    p.mode = 0;
    p.int_value_1 = 144;
    p.int_value_2 = 32;
    p.first_char = 32;
    p.last_char = 255;  // every Latin-1 letter
    p.wanted_chars = nullptr;
    p.int_value_3 = 0;
    const float floats[9] = {0.11f, 0.15f, -2.0f, 0, 0, 0, 0, 0, 0};
    std::memcpy(p.floats, floats, sizeof(floats));
    p.last_flag = 1;
    // Sixteen words: integers and floats as the glyph creation reads them.
    EngInt32 words[16];
    const float fwords[16] = {0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0, 0.1f, 0.5f};
    // Copies the bit patterns of the floats, not their converted values. Words 0 and 5 are
    // integers and must be stored after this copy, which would otherwise overwrite them.
    std::memcpy(words, fwords, sizeof(words));
    words[0] = 2;
    words[5] = 2;
    // The copy below is a raw one over the struct, so a change in its size must stop the build.
    static_assert(sizeof(words) == sizeof(EngFontCreationEffects), "sixteen words");
    std::memcpy(&p.effects, words, sizeof(words));
    return p;
}

}  // namespace

// A single static set. SetupDefaultFont hands out a copy of it.
MWinFontParams MWin::m_default_font_params = DefaultFontParams();

char MWin::SetupDefaultTextures(const char* file) {
    // The atlas has to be registered before the elements, whose states name it by id.
    if (!m_textures->AddTexture(kAtlasID, file, 1, 2)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture <%s>", file ? file : "");
        return 0;
    }
    bool ok = true;
    for (int n = 0; n < MWIN_NUM_STD_TEXBUTS; n++) {
        const DefaultElement& e = kElements[n];
        MWinTexButStateSource states[4];
        for (int s = 0; s < 4; s++) {
            // Only state 3 can have its own rectangle, and only where dr is set: StdVScrollBack
            // ends at 0.246 when disabled and at 0.249 otherwise. A state the element does not
            // give gets a null texture id, though its rectangle is still filled in.
            const bool own_disabled = s == 3 && e.dr > 0;
            states[s] = {StateGiven(e.states, s) ? kAtlasID : nullptr, own_disabled ? e.dl : e.l,
                         own_disabled ? e.dt : e.t, own_disabled ? e.dr : e.r, own_disabled ? e.db : e.b};
        }
        // A failure does not end the loop, so one run reports every element that could not be
        // made. The function still returns 0 afterwards.
        if (!m_textures->AddStandardTextureButton(n, e.id, states, e.style_x, e.cut_x, e.border_x, e.style_y, e.cut_y,
                                                  e.border_y)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texbut <%s>", e.id);
            ok = false;
        }
    }
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem setting up textures");
        return 0;
    }
    // Runs once all the elements exist, since it addresses them by number. After a failure above
    // it is skipped, and the elements already added stay.
    for (int n = 0; n < MWIN_NUM_STD_TEXBUTS; n++)
        for (int s = 0; s < MWIN_NUM_TEXSTATES; s++)
            m_textures->SetTextureButtonStateColourMultiplier(n, (MWinTextureState)s, kStateGreys[s]);
    return 1;
}

char MWin::SetupDefaultFont() {
    MWinFont* standard = m_fonts->GetStandardFontRecord();
    // On a repeated setup the font already in the record gets a neutral scale and colour before
    // the standard font is added again. The first time there may be no font.
    if (standard->font) {
        standard->font->SetScale(1, 1);
        standard->font->SetColour(1, 1, 1, 1);
    }
    // The parameters are passed by address, so a local copy keeps the static defaults as they are
    // whatever the call does with it.
    MWinFontParams params = m_default_font_params;
    if (!m_fonts->AddStandardFont(m_default_font_filename, &params)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load font <%s>", m_default_font_filename);
        return 0;
    }
    return 1;
}
