// The game's skin, font and toolkit settings.
#include "Game/SolMWinSkin.h"

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/Render/EngFont.h"
#include "Game/SolMWinSkinTable.h"

const char kSolMainFontFile[] = "engeexbo-fw-nums.ttf";
const char kSolSkinFile[] = "Buttons.png";
const char kSolSkinTexture[] = "Buttons";

namespace {

using solskin::Element;

// The four state sources of an element: a state added "as normal" has no
// texture and so no record of its own.
void StateSources(const Element& e, MWinTexButStateSource out[4]) {
    out[0] = {kSolSkinTexture, e.normal.l, e.normal.t, e.normal.r, e.normal.b};
    for (int s = 1; s < 4; s++) {
        const solskin::Region r = solskin::StateRegion(e, s);
        const bool none = e.kind[s - 1] == solskin::AS_NORMAL;
        out[s] = {none ? "" : kSolSkinTexture, r.l, r.t, r.r, r.b};
    }
}

// Draw style, extras and colour multipliers of a defined element; the
// messages name the element.
char StyleElement(MWinTextures* t, const Element& e, const char* style_message) {
    char ok = 1;
    if (!t->SetTexButDrawStyle(e.id, e.kind_x, e.cut_x, e.border_x, e.kind_y, e.cut_y, e.border_y)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, style_message, e.id);
        ok = 0;
    }
    if (!t->SetTexButDrawExtra(e.id, e.extra_x, e.extra_y, e.extra_bottom)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set texbut draw extra <%s>", e.id);
        ok = 0;
    }
    for (const solskin::Multiplier& m : e.colours) {
        if (m.state < 0) break;
        const char set = e.slot < 0
                             ? t->SetTextureButtonStateColourMultiplier(e.id, (MWinTextureState)m.state, m.r, m.g,
                                                                        m.b, m.a)
                             : t->SetTextureButtonStateColourMultiplier(e.slot, (MWinTextureState)m.state, m.r,
                                                                        m.g, m.b, m.a);
        if (!set) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not set colour <%s>", e.id);
            ok = 0;
        }
    }
    return ok;
}

char AddNamedElement(MWinTextures* t, const Element& e) {
    MWinTexButStateSource states[4];
    StateSources(e, states);
    if (!t->AddTextureButton(e.id, states)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texbut <%s>", e.id);
        return 0;
    }
    return StyleElement(t, e, "Could not set texbut draw style <%s>");
}

char AddStandardElement(MWinTextures* t, const Element& e) {
    t->RemoveStandardTextureButton(e.slot);
    MWinTexButStateSource states[4];
    StateSources(e, states);
    if (!t->AddStandardTextureButton(e.slot, e.id, states)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load standard texbut <%s>", e.id);
        return 0;
    }
    return StyleElement(t, e, "Could not set standard texbut draw style <%s>");
}

struct LayoutValue {
    int field;
    float value;
};
// Layout 0's control sizes (field numbers of the toolkit's layout record).
const LayoutValue kLayout0[] = {
    {7, 60},    {8, 20},    {9, 3},     {10, 3},  {15, 0},  {16, 0},  {17, 4.5f}, {18, 0},  {19, 7.1f},
    {21, 12},   {22, 12},   {23, 3},    {24, 14}, {25, 27.1f}, {30, 3}, {26, 12.3f}, {28, 13.7f}, {29, 17},
    {31, 3},    {27, 24.8f}, {32, 12},  {33, 15.6f}, {34, 3}, {35, 12}, {36, 12}, {37, 3},  {38, 3},
    // A choice item's letters keep clear of the chosen item's mark (drawn 2
    // units in from the item's box) by 5 units: 3, and 2 for a letter whose
    // ink reaches past its advance.
    {39, 7},
    // A list's row and a table's cell keep their letters 7 units in from
    // their sides: the chosen row's mark is drawn 2 units in from the row,
    // and its edge, drawn soft, reaches a unit further in before it is the
    // mark's full colour; the letters keep 3 units from it, as a choice's do.
    {20, 7},
};

}  // namespace

char SolMWinSetupTexturesAndTexButs(MWin* mwin) {
    if (!mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        return 0;
    }
    MWinTextures* t = mwin->GetTextures();
    if (!t) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwin textures");
        return 0;
    }
    char ok = 1;
    if (!t->AddTexture(kSolSkinTexture, kSolSkinFile, 1, 2)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load texture <%s>", kSolSkinFile);
        ok = 0;
    }
    for (const Element& e : solskin::kElements)
        if (!(e.slot < 0 ? AddNamedElement(t, e) : AddStandardElement(t, e))) ok = 0;
    return ok;
}

char SolMWinCreateFontApart(int number, const char* font_file, EngFont* font) {
    if (!font || !font_file || !font_file[0]) return 0;
    if (number != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad font number %d", number);
        return 0;
    }
    EngFontCreationEffects effects = {};
    effects.border = 2;
    effects.shadow_x = 4;
    effects.shadow_y = 7;
    effects.shadow_factor_0 = 0;
    effects.shadow_factor_1 = 0.737649f;
    effects.blur_passes_0 = 2;
    effects.blur_passes_1 = 2;
    font->SetCreationEffects(&effects);
    if (!font->CreateFromFontFile(font_file, 1, 144, 32, 32, 255, nullptr, 0, 0.2f, 0.18f, 1.508072f, 6.747f, 0, 0,
                                  0, 0, 1)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngFont::Create failed <Main>");
        return 0;
    }
    return 1;
}

char SolMWinSetMWinSettings(MWin* mwin) {
    if (!mwin) return 0;
    MWinSettings settings;
    mwin->GetSettings(&settings);
    for (const LayoutValue& v : kLayout0) settings.layouts[0].F(v.field) = v.value;
    // A full blue: a chosen row or item stands apart from the dark ones beside
    // it, and its letters, drawn on it at full strength, read at 8:1 or more.
    settings.selection_colour = {0.0f, 0.0f, 1.0f, 1.0f};
    mwin->SetSettings(&settings);
    return 1;
}
