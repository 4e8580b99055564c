// The choice selector kind of control: a row of items of which one is
// selected, drawn as adjacent boxes (in one row or several) or as one box
// between two arrows.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngFont.h"

namespace {
// Positions of the arrow sizes and the text margin in the layout settings, read through F().
enum { LS_ARROW_W = 21, LS_ARROW_H = 22, LS_ARROW_INSET = 23, LS_CHOICE_TEXT_MARGIN = 39 };
// A widened selected box is this many times as wide as each of the others.
const float kWideSelection = 2.0f;
// Boxes of a row of at most this many items share it by their texts' widths.
const int kMostFittedItems = 32;
// The room beside an item's text inside its box, both sides together: the
// chosen item's mark is drawn 1 unit in from its box, and its letters keep
// 6 more clear of the mark's edge (3, and 3 for a letter whose ink reaches
// past its advance, as a "J" does).
const float kItemAir = 14.0f;
// How much nearer its box's sides the chosen item's mark reaches than a
// chosen row's.
const float kMarkReach = 1.0f;
}  // namespace

void MWinButton::ChoiceReset() {
    std::memset(&m_choice, 0, sizeof(m_choice));
    // Item 0 is a real item, so "nothing hovered" has to be -1 rather than the 0 that memset
    // leaves.
    m_choice.hovered = -1;
    m_ready = 0;
}

// Shared by the choice selector and the list. The count is tested first and only one error is
// logged. count_format must take the count and then the id, null_format the id alone.
char MWinButton::ItemsOk(int count, int min_count, const void* source, const char* count_format,
                         const char* null_format) {
    if (count < min_count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, count_format, count, m_id);
        return 0;
    }
    if (!source) {
        DebugErrorAlt(__PRETTY_FUNCTION__, null_format, m_id);
        return 0;
    }
    return 1;
}

// The array is kept by address and read whenever a text is needed, so it must stay valid as long
// as these items are in use.
char MWinButton::ChoiceSetStrings(int count, const ENG_CHAR** strings) {
    if (!ItemsOk(count, 1, strings, kCountFormat, kNullStrings)) return 0;
    ChoiceItemsGiven(count, strings, nullptr, nullptr);
    return 1;
}

char MWinButton::ChoiceSetStringsCallback(int count, MWinItemTextCallback cb, void* user) {
    // A null user leaves the earlier pointer in force.
    if (user) item_text_user = user;
    if (!ItemsOk(count, 1, (const void*)cb, kEntriesFormat, kNullCallback)) return 0;
    ChoiceItemsGiven(count, nullptr, cb, nullptr);
    return 1;
}

char MWinButton::ChoiceSetStringsLanguageToken(int count, const char* token) {
    if (!ItemsOk(count, 1, NonEmpty(token), kCountFormat, kNullToken)) return 0;
    ChoiceItemsGiven(count, nullptr, nullptr, token);
    return 1;
}

// One source of item texts (array, callback or token) replaces the others;
// the first item is selected without a report and the control becomes ready.
void MWinButton::ChoiceItemsGiven(int count, const ENG_CHAR** strings, MWinItemTextCallback cb, const char* token) {
    // Set directly instead of through ChoiceSetSel, so a bound variable is not written here.
    m_choice.selection = 0;
    m_choice.count = count;
    m_choice.strings = strings;
    m_choice.callback = cb;
    SetTextLanguageToken(token);
    // Tells SourceItemText to look the texts up by the control's token when there is neither a
    // callback nor an array.
    m_choice.from_token = token != nullptr;
    m_ready = 1;
    ChoiceUpdateArrows();
    RedrawNeeded();
}

void MWinButton::ChoiceSetNumItems(int count) {
    m_choice.count = count;
    // Selecting the same item again checks it against the new count and renews the text shown
    // between the arrows.
    ChoiceSetSel(m_choice.selection, 0);
    ChoiceUpdateArrows();
}

const ENG_CHAR* MWinButton::SourceItemText(int i, int count, MWinItemTextCallback cb, const ENG_CHAR** strings,
                                           char from_token) {
    // An index out of range gives null, so callers may ask for item -1 when nothing is selected.
    if (i < 0 || i >= count) return nullptr;
    if (cb) return cb(i, this, item_text_user);
    if (strings) return strings[i];
    if (from_token && m_token_num >= 0) return EngLanguagesGetString(m_token_num, i);
    return nullptr;
}

const ENG_CHAR* MWinButton::ChoiceGetItemText(int i) {
    return SourceItemText(i, m_choice.count, m_choice.callback, m_choice.strings, m_choice.from_token);
}

// Item -1 means that nothing is selected, so with 4 items the range is -1 to 3. A report of 0
// tells no one, 2 reports only a changed selection, and other values report even when the same
// item is set again.
char MWinButton::ChoiceSetSel(int item, char report) {
    if (item < -1 || item >= m_choice.count) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "invalid sel : %d (m_id: %s, entries = %d)", item, m_id, m_choice.count);
        return 0;
    }
    // Kept for the comparison that a report of 2 needs, as the next line overwrites it.
    const int old = m_choice.selection;
    m_choice.selection = item;
    // Between arrows the control draws its own text 0, so that text has to follow the selection.
    // Separate boxes look their texts up while drawing.
    if (m_choice.use_arrows) {
        const ENG_CHAR* text = ChoiceGetItemText(item);
        DoSetText(0, text);
        ChoiceUpdateArrows();
    }
    // Written before the report, so a callback already finds the new item in the variable.
    WriteChoiceOrCheckVariable(item);
    RedrawNeeded();
    if (report == 0 || (report == 2 && item == old) || !HasCallback()) return 1;
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    info.choice_item = item;
    info.choice_hover = 0;
    CallCallback(&info);
    return 1;
}

char MWinButton::ChoiceRegisterIntVariable(int* v, char report) {
    RegisterIntVariable(v, 1);
    // The binding is made first. If the variable holds an item out of range, ChoiceSetSel refuses
    // it and the result is 0, but the control stays bound.
    return v ? ChoiceSetSel(*v, report) : 1;
}

char MWinButton::ChoiceRegisterCharVariable(char* v, char report) {
    if (m_type != MWIN_BUTTON_CHOICE) return 0;
    RegisterCharVariable(v);
    return v ? ChoiceSetSel(*v, report) : 1;
}

// Works out both flags from the present state, so it has to run after the selection, the count, or
// the enabled or shown state changes. With 3 items, item 0 has only the right arrow, item 1 both
// and item 2 only the left.
void MWinButton::ChoiceUpdateArrows() {
    const bool on = m_choice.use_arrows && m_enabled && m_shown;
    m_arrows[0] = on && m_choice.selection > 0;
    m_arrows[1] = on && m_choice.selection < m_choice.count - 1;
}

void MWinButton::ChoiceUseArrows(char on) {
    if (m_choice.use_arrows != (on != 0)) m_choice.use_arrows = on != 0;
    ChoiceUpdateArrows();
    m_ready = 1;
}

// A multiplier above 1 turns the wide selection on, at kWideSelection whatever its size. One of 1
// or less turns it off.
void MWinButton::ChoiceSetSelectionExtraWidthMultiplier(float m) {
    if (m > 1) {
        if (m != kWideSelection) DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported yet for other sizes (can be).");
        m_choice.wide_selection = 1;
        m_choice.selection_multiplier = kWideSelection;
    } else {
        m_choice.wide_selection = 0;
        m_choice.selection_multiplier = 0;
    }
    RedrawNeeded();
}

void MWinButton::ChoiceSetRows(int rows) {
    // Clamped before the cast, since 256 would otherwise wrap to 0 rows.
    m_choice.rows = (EngUInt8)std::clamp(rows, 1, 255);
    RedrawNeeded();
}

// The result is at least 1, so callers can divide by it, and no more than the number of items, so
// that no row is empty: 3 items with 5 rows asked for give 3. A wide selection forces one row.
int MWinButton::ChoiceGetRows() const {
    const int rows = m_choice.wide_selection ? 1 : m_choice.rows;
    return std::max(1, std::min(rows, (int)m_choice.count));
}

// Items left over go one each to the first rows. Seven items in 3 rows give base 2 and extra 1, so
// the rows hold 3, 2 and 2 items and start at 0, 3 and 5.
int MWinButton::ChoiceRowStart(int row, int* count) const {
    const int rows = ChoiceGetRows(), base = m_choice.count / rows, extra = m_choice.count % rows;
    if (count) *count = base + (row < extra ? 1 : 0);
    return row * base + std::min(row, extra);
}

// Finds the last row that starts at or before the item. In the 7 item example item 4 is in row 1,
// because row 2 starts at 5.
int MWinButton::ChoiceRowOf(int i) const {
    int row = 0;
    while (row + 1 < ChoiceGetRows() && ChoiceRowStart(row + 1, nullptr) <= i) row++;
    return row;
}

// The factor the texts of one row are drawn at so that they fit it.
float MWinButton::ChoiceRowFitScale(int first, int n, const float* widths) {
    // A lone item has the whole row, so its text is not scaled here.
    if (n <= 1) return 1.0f;
    // Every box keeps at least half the row's mean width (no sliver beside
    // its neighbours); the texts of the others share what is left.
    const float w = m_actual_area.w, least = w / n / 2;
    float scale = 1.0f;
    // Shrinking the texts can drop another box to the least width, which changes the room for the
    // rest, so the sum is redone a few times. Take a row 100 wide with texts of 100 and 10: the
    // least width is 25, the short text (24 with air) gets 25, and the room is 100 - 25 - 14 = 61.
    // The scale becomes 0.6039, and the next pass finds that 60.39 fits.
    for (int pass = 0; pass < 4; pass++) {
        float fixed = 0, texts = 0;
        int shared = 0;
        for (int k = first; k < first + n; k++) {
            if (widths[k] * scale + kItemAir < least) {
                fixed += least;
            } else {
                texts += widths[k];
                shared++;
            }
        }
        const float room = w - fixed - shared * kItemAir;
        // The test for no text also prevents a division by 0 below.
        if (texts <= 0 || texts * scale <= room) break;
        // A little to spare: the toolkit squeezes a text that fills its room.
        scale = std::max(room, 1.0f) / texts * 0.99f;
    }
    return scale;
}

// Every row's texts are drawn at one size: the size the fullest row allows.
float MWinButton::ChoiceItemsScale() {
    const int n = m_choice.count;
    EngFont* font = GetTextFont();
    // The limit on n also keeps the index inside the widths array.
    if (!m_choice.fit_items || m_choice.wide_selection || n <= 1 || n > kMostFittedItems || !font) return 1.0f;
    // The font is put back to the control's own scale before measuring, because
    // ChoiceBoxesDrawTexts scales it for the items while it draws.
    UpdateTextFontColourAndScale();
    float widths[kMostFittedItems];
    for (int k = 0; k < n; k++) {
        const char* text = ChoiceGetItemText(k);
        widths[k] = text ? font->GetStringWidth(text) : 0.0f;
    }
    float scale = 1.0f;
    for (int row = 0; row < ChoiceGetRows(); row++) {
        int count = 0;
        const int first = ChoiceRowStart(row, &count);
        scale = std::min(scale, ChoiceRowFitScale(first, count, widths));
    }
    return scale;
}

// There are four cases: a lone item takes the row, a wide selection uses fixed shares, a font
// allows sizing by text, and otherwise the boxes are equal. Scaling and widths must use the same
// texts, or the boxes would not suit what is drawn in them.
float MWinButton::ChoiceGetItemWidth(int i) {
    const float w = m_actual_area.w;
    int n = 0;
    const int first = ChoiceRowStart(ChoiceRowOf(i), &n);
    if (n <= 1) return w;
    // A wide selection skips the sizing by text and falls through to the last two lines.
    EngFont* font = m_choice.wide_selection ? nullptr : GetTextFont();
    if (font && m_choice.count <= kMostFittedItems) {
        const float scale = ChoiceItemsScale();
        // ChoiceItemsScale can return before it has prepared the font, so that is done here before
        // measuring.
        UpdateTextFontColourAndScale();
        // Each box needs its text and a little air on both sides.
        float need[kMostFittedItems];
        float all = 0;
        for (int k = 0; k < n; k++) {
            const char* text = ChoiceGetItemText(first + k);
            need[k] = (text ? font->GetStringWidth(text) * scale : 0.0f) + kItemAir;
            all += need[k];
        }
        // Texts wider than the row share it in proportion (and are drawn
        // squeezed).
        if (all >= w) return w * need[i - first] / all;
        // Otherwise the boxes are as equal as their texts let them be: every
        // box is at least `level` wide, and a text that needs more keeps its
        // width, so a long name never squeezes and a short one is no sliver.
        float sorted[kMostFittedItems];
        std::copy(need, need + n, sorted);
        // The widest come first, so that the texts needing more than an equal share are taken out
        // before the level is settled.
        std::sort(sorted, sorted + n, [](float a, float b) { return a > b; });
        float kept = 0, level = w / n;
        // For a row 300 wide and needs of 160, 60 and 40, the first level is 100, which is too
        // little for 160. That box keeps 160, and the next level is (300 - 160) / 2 = 70, enough
        // for 60. The boxes become 160, 70 and 70.
        for (int m = 0; m < n; m++) {
            level = (w - kept) / (float)(n - m);
            if (level >= sorted[m]) break;
            kept += sorted[m];
        }
        return std::max(need[i - first], level);
    }
    if (!m_choice.wide_selection) return w / n;
    // The selected box takes two of n + 1 shares: with 5 items in 300 it is 100 wide and the
    // others 50.
    return i == m_choice.selection ? kWideSelection * w / (n + 1) : w / (n + 1);
}

// The x position builds on the item before, so callers walk the items in order and pass in the
// last result. The first item of a row starts again at the left edge and ignores it.
Dimension MWinButton::ChoiceNextItemArea(int i, const Dimension& before) {
    const int row = ChoiceRowOf(i);
    const float h = m_actual_area.h / ChoiceGetRows();
    const float x = i == ChoiceRowStart(row, nullptr) ? m_actual_area.x : before.x + before.w;
    return {x, m_actual_area.y + row * h, ChoiceGetItemWidth(i), h};
}

// With clamp set, a point outside gives the nearest item, as a press needs. Without it the result
// is -1, as hovering needs. An empty selector gives -1 either way.
int MWinButton::ChoiceGetItemFromMousePos(char clamp) {
    if (m_choice.count <= 0) {
        if (clamp) DebugErrorAlt(__PRETTY_FUNCTION__, "Empty Choice List (ID =  %s)", m_id);
        return -1;
    }
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    const Dimension& a = m_actual_area;
    // One row is found by x alone; rows by y first.
    const int rows = ChoiceGetRows();
    int row = 0;
    if (rows > 1) {
        if (!clamp && (py < a.y || py >= a.y + a.h)) return -1;
        // With 3 rows in a height of 60, a point 45 below the top gives 45 / 20 = 2.25, so row 2.
        row = std::clamp((int)std::floor((py - a.y) / (a.h / rows)), 0, rows - 1);
    }
    int n = 0;
    const int first = ChoiceRowStart(row, &n);
    if (px < a.x) return clamp ? first : -1;
    if (px >= a.x + a.w) return clamp ? first + n - 1 : -1;
    float x = a.x;
    for (int i = first; i < first + n; i++) {
        x += ChoiceGetItemWidth(i);
        if (px < x) return i;
    }
    // The added widths can end just short of the right edge through rounding, and the last item
    // takes that strip.
    return first + n - 1;
}

// ---- drawing ----

void MWinButton::ChoiceRenderBacks(MWinTextureState state) {
    if (m_choice.use_arrows)
        ChoiceArrowsDraw(state);
    else
        ChoiceBoxesDraw(state);
}

void MWinButton::ChoiceBoxesDraw(MWinTextureState state) {
    if (m_choice.count <= 0) {
        RenderNormalBack(state);
        return;
    }
    const int mode = m_mwin->Settings()->choice_highlight_mode;
    // The item under the mouse matters only in mode 0. In mode 1 all the boxes that are not
    // selected light up together.
    const int under = m_active && mode == 0 ? ChoiceGetItemFromMousePos(0) : -1;
    Dimension box = m_actual_area;
    for (int i = 0; i < m_choice.count; i++) {
        box = ChoiceNextItemArea(i, box);
        MWinTextureState s = MWIN_TEXSTATE_NORMAL;
        // The order decides: disabled hides the selection's look, and the selection hides the
        // hover look.
        if (!m_enabled)
            s = MWIN_TEXSTATE_DISABLED;
        else if (i == m_choice.selection)
            s = MWIN_TEXSTATE_PRESSED;
        else if (m_active && mode == 1)
            s = MWIN_TEXSTATE_ACTIVE;
        else if (m_active && mode == 0 && i == under)
            s = MWIN_TEXSTATE_ACTIVE;
        RenderNormalBack(s, box.x, box.y, box.w, box.h);
        if (i == m_choice.selection) RenderSelectionMark(box.x - kMarkReach, box.y, box.w + 2 * kMarkReach, box.h);
    }
}

void MWinButton::ChoiceArrowsDraw(MWinTextureState state) {
    RenderNormalBack(state);
    MWinTextures* t = m_mwin->GetTextures();
    MWinLayoutSettings* ls = GetLayoutSettings();
    // A disabled control shows its back without arrows.
    if (!m_enabled || !t || !ls) return;
    const float w = ls->F(LS_ARROW_W), h = ls->F(LS_ARROW_H), inset = ls->F(LS_ARROW_INSET);
    const Dimension& a = m_actual_area;
    const float y = a.y + a.h / 2 - h / 2;
    const ColourRGBA* colour = m_colour_set ? &m_colour : nullptr;
    if (m_arrows[0])
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_LEFT_ARROW), state, a.x + inset, y, w, h, colour);
    if (m_arrows[1])
        t->DrawTextureButton(t->GetStandardTexButNum(MWIN_STD_TEX_RIGHT_ARROW), state, a.x + a.w - inset - w, y, w,
                             h, colour);
}

void MWinButton::ChoiceRenderText() {
    if (m_choice.use_arrows)
        ChoiceArrowsDrawTexts();
    else
        ChoiceBoxesDrawTexts();
}

void MWinButton::ChoiceBoxesDrawTexts() {
    EngFont* font = m_mwin->GetFont(m_font_num);
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (m_choice.count <= 0 || !font || !ls) return;
    ColourRGBA c = m_text_colour;
    // The control's colour tints the text by multiplying each channel.
    if (m_colour_set) c = {c.r * m_colour.r, c.g * m_colour.g, c.b * m_colour.b, c.a * m_colour.a};
    Dimension box = m_actual_area;
    const float scale = ChoiceItemsScale();
    for (int i = 0; i < m_choice.count; i++) {
        box = ChoiceNextItemArea(i, box);
        // When disabled, the other items fade to half while the selected one keeps its full alpha,
        // so the choice can still be read.
        float alpha = !m_enabled && i != m_choice.selection ? c.a * 0.5f : c.a;
        if (i == m_choice.selection && m_enabled) alpha = ChosenTextAlpha();
        float sx = 1, sy = 1;
        // SetScale below multiplies what GetScale returns, so the font is reset for each item.
        // Otherwise a scale of 0.5 would be 0.25 by the second item.
        UpdateTextFontColourAndScale();
        font->GetScale(&sx, &sy);
        font->SetScale(sx * scale, sy * scale);
        font->SetColour(c.r, c.g, c.b, alpha);
        m_mwin->RenderText(m_font_num, MWIN_ALIGN_CENTRE, ChoiceTextMargin(), box.x, box.y, box.w, box.h, nullptr,
                           ChoiceGetItemText(i), m_parent ? m_parent->IsActive() : 0, 1, m_shrink_to_fit);
    }
    // Leaves the font without the items' extra scale for whatever is drawn next.
    UpdateTextFontColourAndScale();
}

float MWinButton::ChoiceTextMargin() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    return ls ? ls->F(LS_CHOICE_TEXT_MARGIN) : 0.0f;
}

// Both sides are cut whether or not their arrow is showing, so the text does not shift at the
// first or last item. With an area 200 wide, an arrow of 20 and an inset of 5, the room is 150
// wide.
Dimension MWinButton::ChoiceArrowsTextRoom() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    const float side = ls ? ls->F(LS_ARROW_W) + ls->F(LS_ARROW_INSET) : 0.0f;
    Dimension room = m_actual_area;
    room.x += side;
    room.w -= 2 * side;
    return room;
}

void MWinButton::ChoiceArrowsDrawTexts() {
    if (!GetLayoutSettings() || !m_texts[0]) return;
    const Dimension room = ChoiceArrowsTextRoom();
    if (room.w <= 0) return;
    m_mwin->RenderText(m_font_num, m_align, m_text_margin, &room, nullptr, m_texts[0],
                       m_parent ? m_parent->IsActive() : 0, 1, m_shrink_to_fit);
}

// ---- input ----

char MWinButton::ChoiceSelectWithSound(int item) {
    // Both are read before ChoiceSetSel, whose report may delete this control.
    const int old = m_choice.selection;
    MWin* mwin = m_mwin;
    ChoiceSetSel(item, 2);
    if (item != old && IsAlive() && mwin->IsOn()) mwin->PlaySound(MWIN_SOUND_SELECTION);
    return 1;
}

char MWinButton::ChoiceBoxesHandleMousePress() {
    // The clamped search fails only when there are no items.
    const int item = ChoiceGetItemFromMousePos(1);
    if (item < 0) return 0;
    return ChoiceSelectWithSound(item);
}

char MWinButton::ChoiceArrowsHandleMousePress() {
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!ls) return 0;
    float px = 0, py = 0;
    m_mwin->GetViewportMousePos(&px, &py);
    // The inset counts as part of the arrow, so a press between the control's edge and the arrow
    // works too. The height is that of the arrow alone.
    const float w = ls->F(LS_ARROW_W) + ls->F(LS_ARROW_INSET), h = ls->F(LS_ARROW_H);
    const Dimension& a = m_actual_area;
    const bool in_height = py >= a.y + a.h / 2 - h / 2 && py < a.y + a.h / 2 + h / 2;
    if (!in_height) return 0;
    if (m_arrows[0] && px >= a.x && px < a.x + w && m_choice.selection > 0)
        return ChoiceSelectWithSound(m_choice.selection - 1);
    if (m_arrows[1] && px >= a.x + a.w - w && px < a.x + a.w && m_choice.selection < m_choice.count - 1)
        return ChoiceSelectWithSound(m_choice.selection + 1);
    return 0;
}

char MWinButton::ChoiceHandleMouseButtonPressed(char button, char down) {
    if (button != 0 || !down) return 0;
    return m_choice.use_arrows ? ChoiceArrowsHandleMousePress() : ChoiceBoxesHandleMousePress();
}

char MWinButton::ChoiceHandleMouseButtonDoubleClicked(char button) {
    // Replayed as a press and a release through the general handler. The press may delete the
    // control, hence the test between them.
    const char r = HandleMouseButtonPressed(button, 1, 0);
    if (IsAlive()) HandleMouseButtonPressed(button, 0, 0);
    return r;
}

char MWinButton::ChoiceHandleMouseMove() {
    if (!m_choice.hover_reports) return 0;
    const int item = ChoiceGetItemFromMousePos(0);
    if (item < 0) {
        // Forgetting the item makes the mouse's return to it count as a new hover.
        m_choice.hovered = -1;
        return 0;
    }
    if (item == m_choice.hovered) return 0;
    // Stored before the report, so that further moves inside the same box are not reported again.
    m_choice.hovered = item;
    if (!HasCallback()) return 0;
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    info.choice_item = item;
    // Marks the report as a hover: choice_item is the item under the mouse, and the selection has
    // not changed.
    info.choice_hover = 1;
    CallCallback(&info);
    return 1;
}

char MWinButton::ChoiceHandleKeyDown(int key) {
    const int sel = m_choice.selection, last = m_choice.count - 1;
    switch (key) {
        // This key goes round from the last item to the first, while the ones below stop at the
        // ends. They still return 1 there, so the key counts as used.
        case 13: ChoiceSetSel(sel >= last ? 0 : sel + 1, 2); return 1;
        case 244:
        case 246:
            if (sel > 0) ChoiceSetSel(sel - 1, 2);
            return 1;
        case 245:
        case 247:
            if (sel < last) ChoiceSetSel(sel + 1, 2);
            return 1;
        default: return 0;
    }
}
