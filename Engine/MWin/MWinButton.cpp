// Control base: construction and identity, geometry, state flags and drawing.
#include "Engine/MWin/MWinButton.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinSettings.h"
#include "Engine/MWin/MWinTextures.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"

namespace {
// Drawing needs both the main device and a finished 3D setup; PrepareForRender and both crop
// helpers test this before they touch eng_main_device.
bool ButtonHaveDevice() { return eng_main_device != nullptr && eng_gl_3d_setup; }
// Enable can run window code that enables controls again.
char button_enabling = 0;
}  // namespace

// Builds a control in a fixed order: ResetVars first, because it clears parent, type and the
// enabled and shown flags, then identity, skin, position, font, texts and the Reset for the type.
// The type and parent must be set before SetPos, which chooses its clamping by them. Parent is
// dereferenced for its client area, so it must not be null for a typed control.
MWinButton::MWinButton(MWin* mwin, const char* id, MWinWindow* parent, MWinButtonType type, const char* skin,
                       const ENG_CHAR* text, float x, float y, float w, float h)
    : item_text_user(nullptr), callback_value_1(0), callback_value_2(0), m_alive(0), m_stamp_a(0), m_stamp_b(0),
      m_texts{nullptr, nullptr}, m_text_lengths{0, 0}, m_text_allocs(0), m_mwin(nullptr), m_parent(nullptr),
      m_area{0, 0, 0, 0}, m_actual_area{0, 0, 0, 0}, m_crop_area{0, 0, 0, 0}, m_type(MWIN_BUTTON_NONE),
      m_text_scale{1, 1}, m_text_colour{0, 0, 0, 1}, m_colour_set(0), m_colour{1, 1, 1, 1}, m_back_num(-1),
      m_font_num(-1), m_align(MWIN_ALIGN_CENTRE), m_multiline(0), m_shrink_to_fit(1),
      m_text_margin(0), m_token_on(0), m_token_num(-1), m_token_subs(0) {
    std::memset(m_custom, 0, sizeof(m_custom));
    m_back_id[0] = m_font_id[0] = m_token[0] = m_id[0] = 0;
    DebugAssertAlt(mwin != nullptr, __PRETTY_FUNCTION__, "No mw");
    DebugAssertAlt(parent != nullptr, __PRETTY_FUNCTION__, "No Parent");
    ResetVars();
    m_mwin = mwin;
    MWinCopyID(m_id, id);
    m_parent = parent;
    m_type = type;
    m_enabled = m_shown = 1;
    m_shrink_to_fit = mwin->Settings()->shrink_texts_to_fit;
    SetBackTexButToTexBut(skin);
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (type != MWIN_BUTTON_NONE && ls) {
        const Dimension* client = parent->GetClientArea();
        // A negative size asks for the layout's default control size.
        if (w < 0) w = ls->F(MWIN_LS_CONTROL_WIDTH);
        if (h < 0) h = ls->F(MWIN_LS_CONTROL_HEIGHT);
        // The starting size is held to the client area alone, while a later SetPos also allows the
        // parent's extra size.
        w = std::min(w, client->w);
        h = std::min(h, client->h);
        // A position before the client area's start means centre on that axis. With the client
        // area at x 10 and 400 wide, a control 100 wide given x -1 lands at 10 + 200 - 50 = 160.
        // This happens only here: SetPos would move the same -1 to the edge at 10.
        if (x < client->x) x = client->x + client->w * 0.5f - w * 0.5f;
        if (y < client->y) y = client->y + client->h * 0.5f - h * 0.5f;
    }
    m_text_scale_relative = 0;
    m_text_colour = {0, 0, 0, 1};
    m_text_scale = {1, 1};
    m_align = MWIN_ALIGN_CENTRE;
    m_colour_set = 0;
    m_colour = {1, 1, 1, 1};
    SetPos(x, y, w, h);
    SetFont(MWIN_FONT_DEFAULT);
    DoSetText(0, text);
    DoSetText(1, "");
    SetTextLanguageToken(nullptr);
    Reset();
    // Set last, so IsAlive answers 0 to code called during construction.
    m_alive = 1;
    // The result runs from 1 to 65534, never 0, because IsAlive takes a zero stamp as dead.
    m_stamp_a = m_stamp_b = (EngUInt16)(std::rand() % 65534 + 1);
}

MWinButton::~MWinButton() { Teardown(); }

// Releases what the control holds and marks it dead. It may be called before the destructor, whose
// own call then finds the mark and stamp at zero and returns. Afterwards the parent, type and list
// links are reset too, so a caller walking the window's list must read GetNext first.
void MWinButton::Teardown() {
    if (m_alive == 0 && m_stamp_a == 0) return;
    TextEditFreeText();
    // The frees must come before ResetVars, which only overwrites the text, edit and panel
    // pointers. The allocation count is also checked before ResetVars sets it to zero.
    FreeTexts();
    PanelFree();
    DestroyGraphicsObjects();
    PieDestroyGraphicsObjects();
    if (m_text_allocs != 0) DebugErrorAlt(__PRETTY_FUNCTION__, "Text alloc count: %d", m_text_allocs);
    m_alive = 0;
    m_stamp_a = 0;
    MWin* mwin = m_mwin;
    ResetVars();
    m_mwin = mwin;
}

// Puts the fields back to their empty state without freeing anything, so calling it on a control
// that still owns texts or buffers would lose them. It leaves the control disabled, hidden and of
// invalid type, and does not touch id, geometry, skin or m_mwin.
void MWinButton::ResetVars() {
    m_ready = m_active = m_pressed = m_enabled = m_shown = m_editing = 0;
    m_cb1 = nullptr;
    m_cb2 = nullptr;
    m_plain_cb = nullptr;
    m_plain_user_cb = nullptr;
    m_cb_user = nullptr;
    m_wheel_cb = nullptr;
    std::memset(&m_var, 0, sizeof(m_var));
    m_dragging = 0;
    m_custom_back = 0;
    m_standard_back = 0;
    std::memset(m_custom, 0, sizeof(m_custom));
    m_override_state = -1;
    m_arrows[0] = m_arrows[1] = 0;
    m_key_down_cb = nullptr;
    m_texts[0] = m_texts[1] = nullptr;
    m_text_lengths[0] = m_text_lengths[1] = 0;
    m_text_allocs = 0;
    m_extra_render_cb = nullptr;
    m_extra_render_value = 0;
    m_extra_render_user = nullptr;
    item_text_user = nullptr;
    m_check = 0;
    m_pie.value = 0.5f;
    m_pie.maximum = 1.0f;
    m_pie.value_colour = m_pie.rest_colour = m_pie.back_colour = {0, 0, 0};
    std::memset(&m_picture, 0, sizeof(m_picture));
    std::memset(&m_choice, 0, sizeof(m_choice));
    std::memset(&m_edit, 0, sizeof(m_edit));
    // Follows the memset because 0 is a real item index; -1 means that no item is hovered.
    m_choice.hovered = -1;
    std::memset(&m_list, 0, sizeof(m_list));
    std::memset(&m_panel, 0, sizeof(m_panel));
    std::memset(&m_range, 0, sizeof(m_range));
    m_prev = m_next = nullptr;
    m_parent = nullptr;
    m_type = MWIN_BUTTON_INVALID;
    m_own_callback_only = 0;
    callback_value_1 = callback_value_2 = 0;
}

// Starts the state belonging to the current type. Plain kinds only become ready, which ShouldTick
// requires; the others go to their own reset method. A type that falls to the default is left as
// it was.
void MWinButton::Reset() {
    switch (m_type) {
        case MWIN_BUTTON_NONE:
        case MWIN_BUTTON_PUSH:
        case MWIN_BUTTON_STATIC_TEXT: m_ready = 1; break;
        case MWIN_BUTTON_TEXT_EDIT: TextEditReset(); break;
        case MWIN_BUTTON_CHECKBOX: CheckboxReset(); break;
        case MWIN_BUTTON_CHOICE: ChoiceReset(); break;
        case MWIN_BUTTON_PIE: PieReset(); break;
        case MWIN_BUTTON_LIST: ListReset(); break;
        case MWIN_BUTTON_PANEL: PanelReset(); break;
        case MWIN_BUTTON_RANGE: RangeReset(); break;
        default: break;
    }
}

// Changes the type only; the state for the new kind is not prepared until Reset is called. A value
// out of range makes the control invalid rather than keeping its old type.
char MWinButton::SetType(MWinButtonType type) {
    if (type >= MWIN_BUTTON_NUM_TYPES || type < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Type %d", (int)type);
        m_type = MWIN_BUTTON_INVALID;
        return 0;
    }
    m_type = type;
    return 1;
}

// Copies identity, geometry, look and flags from another control into this one, which keeps its
// own parent. Callbacks are not copied. With full set it also takes over the default and escape
// roles, each in this control's own window, and the texts.
char MWinButton::CopyFromOtherButton(MWinButton* s, char full) {
    if (!s) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No button.");
        return 0;
    }
    MWinCopyID(m_id, s->m_id);
    SetBackTexButToTexBut(s->m_back_id);
    SetPos(s->m_area.x, s->m_area.y, s->m_area.w, s->m_area.h);
    const Dimension* wa = m_parent ? m_parent->GetArea() : nullptr;
    // The call before this one sets the size; this one moves the control to the source's place on
    // the screen. With virtual positions at zero, a source at x 50 in a window at 100 stands at
    // 150, and in a window at 120 the copy gets x 30, subject to the usual clamping.
    SetPos(s->m_actual_area.x - (wa ? wa->x : 0), s->m_actual_area.y - (wa ? wa->y : 0));
    m_shown = s->m_shown;
    m_enabled = s->m_enabled;
    if (full && m_parent && s->m_parent) {
        if (s->m_parent->GetDefaultButton() == s) m_parent->SetDefaultButton(this);
        if (s->m_parent->GetEscapeButton() == s) m_parent->SetEscapeButton(this);
    }
    SetType(s->m_type);
    SetFont(s->m_font_id);
    if (full) SetTexts(s->m_texts[0], s->m_texts[1]);
    m_multiline = s->m_multiline;
    if (s->m_token_on) SetTextLanguageToken(s->m_token);
    m_text_colour = s->m_text_colour;
    m_text_scale = s->m_text_scale;
    m_text_scale_relative = s->m_text_scale_relative;
    m_align = s->m_align;
    m_colour = s->m_colour;
    m_colour_set = 1;
    if (full) UpdateTextFontColourAndScale();
    return 1;
}

// ---- geometry ----

void MWinButton::GetPos(float* x, float* y, float* w, float* h, char window_relative) {
    float px = m_area.x, py = m_area.y;
    if (!window_relative && m_parent) {
        px += m_parent->GetArea()->x;
        py += m_parent->GetArea()->y;
    }
    if (x) *x = px;
    if (y) *y = py;
    if (w) *w = m_area.w;
    if (h) *h = m_area.h;
}

void MWinButton::GetPos(int* x, int* y, int* w, int* h, char window_relative) {
    float fx, fy, fw, fh;
    GetPos(&fx, &fy, &fw, &fh, window_relative);
    if (x) *x = (int)fx;
    if (y) *y = (int)fy;
    if (w) *w = (int)fw;
    if (h) *h = (int)fh;
}

char MWinButton::GetArea(Dimension* out, char window_relative) {
    if (!out) return 0;
    *out = m_area;
    if (!window_relative && m_parent) {
        out->x += m_parent->GetArea()->x + m_parent->GetVirtualPos()->x;
        out->y += m_parent->GetArea()->y + m_parent->GetVirtualPos()->y;
    }
    return 1;
}

// Edges are cut to whole numbers after adding, so the box width can differ from the integer width
// of GetPos: x 10.6 and width 5.6 give edges 10 and 16, a width of 6 against 5.
void MWinButton::GetBoundingBox(int* x0, int* y0, int* x1, int* y1) {
    if (x0) *x0 = (int)m_area.x;
    if (y0) *y0 = (int)m_area.y;
    if (x1) *x1 = (int)(m_area.x + m_area.w);
    if (y1) *y1 = (int)(m_area.y + m_area.h);
}

// Sets the size first, because the two-argument SetPos needs it to keep the right and bottom edges
// inside. The size is held between 2 and the client area plus the parent's extra size; without a
// parent or layout settings nothing changes.
void MWinButton::SetPos(float x, float y, float w, float h) {
    if (!m_parent) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Button has no parent");
        return;
    }
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (!m_mwin || !ls) return;
    if (w < 0) w = ls->F(MWIN_LS_CONTROL_WIDTH);
    if (h < 0) h = ls->F(MWIN_LS_CONTROL_HEIGHT);
    const Dimension* c = m_parent->GetClientArea();
    const Vector2d* e = m_parent->GetExtraSize();
    m_area.w = std::max(2.0f, std::min(std::max(w, 2.0f), c->w + e->x));
    m_area.h = std::max(2.0f, std::min(std::max(h, 2.0f), c->h + e->y));
    SetPos(x, y);
}

void MWinButton::SetPos(float x, float y) {
    // A control of type NONE, or one without a parent, is placed exactly where asked, with no
    // limits.
    if (m_type == MWIN_BUTTON_NONE || !m_parent) {
        m_area.x = x;
        m_area.y = y;
    } else {
        const Dimension* c = m_parent->GetClientArea();
        const Vector2d* e = m_parent->GetExtraSize();
        x = std::max(c->x, x);
        y = std::max(c->y, y);
        // Pulls the control back when its far edge passes the limit. With a client area from 10
        // and 300 wide, no extra size and a control 100 wide, x 250 would end at 350, past 310, so
        // x becomes 210.
        if (x + m_area.w > c->x + c->w + e->x) x = c->x + c->w + e->x - m_area.w;
        if (y + m_area.h > c->y + c->h + e->y) y = c->y + c->h + e->y - m_area.h;
        // Reached when the control is larger than the room, so that pulling it back moved it
        // before the start. The old position is then kept on both axes.
        if (x < c->x || y < c->y) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid position [%.1f,%.1f]", x, y);
        } else {
            m_area.x = x;
            m_area.y = y;
        }
    }
    UpdateActualArea();
}

void MWinButton::SetActualArea(Dimension d) {
    const Dimension* wa = m_parent ? m_parent->GetArea() : nullptr;
    SetPos(d.x - (wa ? wa->x : 0), d.y - (wa ? wa->y : 0), d.w, d.h);
}

void MWinButton::SetBoundingBox(int x0, int y0, int x1, int y1) {
    const float x = x0 == -9999 ? m_area.x : (float)x0;
    const float y = y0 == -9999 ? m_area.y : (float)y0;
    // Passing -9999 for x1 keeps the width, not the right edge: a control at x 50 and 100 wide,
    // given x0 20 and x1 -9999, then spans 20 to 120. The same goes for y1 and the height.
    const float w = x1 == -9999 ? m_area.w : (float)(x1 - x0);
    const float h = y1 == -9999 ? m_area.h : (float)(y1 - y0);
    SetPos(x, y, w, h);
}

void MWinButton::SetPosNoBoundsCheck(const Dimension* d) {
    if (d) SetPosNoBoundsCheck(d->x, d->y, d->w, d->h);
}

// Stores the rectangle without the minimum size, defaults or limits of SetPos, but still refreshes
// the derived areas. A control of type NONE keeps its old rectangle.
void MWinButton::SetPosNoBoundsCheck(float x, float y, float w, float h) {
    if (m_type != MWIN_BUTTON_NONE) m_area = {x, y, w, h};
    UpdateActualArea();
}

// Derives the screen rectangle, the crop rectangle and the text margin from m_area, then calls
// PositionUpdated. Code that changes m_area must end here, or drawing keeps using old values.
// Until the toolkit has its textures it returns at once and leaves all three as they were.
void MWinButton::UpdateActualArea() {
    if (!m_mwin || !m_mwin->GetTextures()) return;
    m_actual_area = m_area;
    if (m_parent) {
        m_actual_area.x += m_parent->GetArea()->x + m_parent->GetVirtualPos()->x;
        m_actual_area.y += m_parent->GetArea()->y + m_parent->GetVirtualPos()->y;
    }
    Dimension crop = m_actual_area;
    if (m_back_num >= 0 && m_type != MWIN_BUTTON_PANEL && m_type != MWIN_BUTTON_SCRIPT) {
        float side = 0, top = 0, bottom = 0;
        m_mwin->GetTextures()->GetTextureButtonExtraRenderSize(m_back_num, &side, &top, &bottom);
        // The side amount is shared by both sides, while top and bottom are each used whole: a
        // side of 10 moves the left edge by 5 and widens the crop by 10. Only the crop grows;
        // m_actual_area stays the control's own rectangle.
        side *= 0.5f;
        crop.x -= side;
        crop.w += 2 * side;
        crop.y -= top;
        crop.h += top + bottom;
    }
    MWinLayoutSettings* ls = GetLayoutSettings();
    if (m_parent && ls) {
        Dimension bound = *m_parent->GetArea();
        if (m_parent->CropsWithMargins() && m_parent->GetBackTexButNum() >= 0) {
            // The margins shrink the bounds on each axis separately, and only where the window is
            // smaller than the 640 x 480 virtual screen.
            if (bound.w < 640) {
                bound.x += ls->F(MWIN_LS_WINDOW_MARGIN_X);
                bound.w -= 2 * ls->F(MWIN_LS_WINDOW_MARGIN_X);
            }
            if (bound.h < 480) {
                bound.y += ls->F(MWIN_LS_WINDOW_MARGIN_Y);
                bound.h -= 2 * ls->F(MWIN_LS_WINDOW_MARGIN_Y);
            }
        }
        if (crop.y < bound.y) {
            // Moving the top edge down must take the same amount off the height, or the bottom
            // edge would move as well: a crop from 90 and 30 high, with bounds from 100, becomes
            // 20 high from 100.
            crop.h -= bound.y - crop.y;
            crop.y = bound.y;
        }
        if (crop.y + crop.h > bound.y + bound.h) crop.h = bound.y + bound.h - crop.y;
        if (crop.x < bound.x) {
            crop.w -= bound.x - crop.x;
            crop.x = bound.x;
        }
        if (crop.w > 0 && crop.x + crop.w > bound.x + bound.w) crop.w = bound.x + bound.w - crop.x;
    }
    // An area empty on one axis is made empty on both, so the drawing methods need to test only
    // m_crop_area.h.
    if (crop.w <= 0 || crop.h <= 0) crop.w = crop.h = 0;
    m_crop_area = crop;
    if (ls) {
        const bool skinned = m_back_num >= 0 || m_custom_back;
        // A push button or static text with a skin gets a margin that grows with its width: a
        // fraction of 0.05, a width of 200 and a fixed margin of 4 would give 14. Others get the
        // fixed part alone.
        m_text_margin = (m_type == MWIN_BUTTON_PUSH || m_type == MWIN_BUTTON_STATIC_TEXT) && skinned
                            ? ls->F(MWIN_LS_TEXT_MARGIN_FRACTION) * m_area.w + ls->F(MWIN_LS_TEXT_MARGIN)
                            : ls->F(MWIN_LS_TEXT_MARGIN);
    }
    PositionUpdated();
}

void MWinButton::PositionUpdated() {
    if (m_type == MWIN_BUTTON_PIE) PieUpdatePositions();
    if (m_type == MWIN_BUTTON_PANEL) PanelUpdateNumPerPageVar(-99);
    RedrawNeeded();
}

// ---- state ----

void MWinButton::RedrawNeeded() {
    if (m_mwin) m_mwin->RenderNeeded();
}

// The first match wins: an override from 0 up beats everything, and disabled beats pressed, which
// beats active.
MWinTextureState MWinButton::GetRenderState() const {
    if (m_override_state >= 0) return (MWinTextureState)m_override_state;
    if (!m_enabled) return MWIN_TEXSTATE_DISABLED;
    if (m_pressed) return MWIN_TEXSTATE_PRESSED;
    if (m_active) return MWIN_TEXSTATE_ACTIVE;
    return MWIN_TEXSTATE_NORMAL;
}

void MWinButton::Activate() {
    if (m_active) return;
    m_active = 1;
    RedrawNeeded();
}

// Ends whatever the control is in the middle of: an edit, an open list, a press or a drag. This is
// done even if it was not active; only the flag change and its redraw depend on m_active.
void MWinButton::Deactivate() {
    if (m_type == MWIN_BUTTON_TEXT_EDIT && m_editing) {
        // Ending the edit reports it, and the report may remove this control.
        MWin::CallGuard guard(m_mwin);
        TextEditDeactivate();
        if (!IsAlive()) return;
    }
    if (m_type == MWIN_BUTTON_LIST) ListClose(0, 1);
    // Closing the list can report too, so liveness is tested again before more of the control is
    // used.
    if (!IsAlive()) return;
    if (m_type == MWIN_BUTTON_PANEL) PanelDeactivate();
    HandleMouseButtonPressCanceled();
    m_dragging = 0;
    if (!m_active) return;
    m_active = 0;
    RedrawNeeded();
}

void MWinButton::Disable() {
    if (!m_enabled) return;
    // Runs while the control still counts as enabled, so an edit or drag is ended before input is
    // shut off.
    if (m_active) Deactivate();
    m_enabled = 0;
    RedrawNeeded();
}

void MWinButton::Enable() {
    if (m_enabled || button_enabling) return;
    button_enabling = 1;
    m_enabled = 1;
    // The pointer may already rest on the control, and no move would follow to tell the window, so
    // the move is handled now. m_enabled is set beforehand so that this handling sees the control
    // as enabled.
    if (m_shown && m_mwin && m_parent && m_mwin->IsMouseViewportCursorInArea(&m_actual_area, nullptr))
        m_parent->HandleMouseMove();
    button_enabling = 0;
    RedrawNeeded();
}

void MWinButton::Hide() {
    if (m_active) Deactivate();
    // Tested after Deactivate on purpose: if that removed the control, Teardown has cleared
    // m_shown and the method stops here.
    if (!m_shown) return;
    m_shown = 0;
    RedrawNeeded();
}

// Keyboard focus skips controls that are off or hidden, texts and frames, and push buttons that
// have no callback to run.
char MWinButton::IsATabStop() {
    if (!m_enabled || !m_shown) return 0;
    if (m_type == MWIN_BUTTON_STATIC_TEXT || m_type == MWIN_BUTTON_FRAME) return 0;
    if (m_type == MWIN_BUTTON_PUSH && !HasCallback()) return 0;
    return 1;
}

char MWinButton::SetEscapeButtonForParentWindow() {
    if (!m_parent) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No parent");
        return 0;
    }
    m_parent->SetEscapeButton(this);
    return 1;
}

char MWinButton::SetDefaultButtonForParentWindow() {
    if (!m_parent) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No parent");
        return 0;
    }
    m_parent->SetDefaultButton(this);
    return 1;
}

void MWinButton::SetExtraRenderCB(void (*cb)(MWinButton*, Dimension*, MWinTextureState, int, void*), int value,
                                  void* user) {
    m_extra_render_cb = cb;
    m_extra_render_value = value;
    m_extra_render_user = user;
}

// ---- drawing ----

char MWinButton::PrepareForRender() {
    if (!m_shown || (m_colour_set && m_colour.a == 0.0f) || !ButtonHaveDevice() || m_crop_area.h <= 0) return 0;
    if (m_mwin->GetCropButtons())
        eng_main_device->CropToAreaRatioed(m_crop_area.x, m_crop_area.y, m_crop_area.w, m_crop_area.h);
    return 1;
}

void MWinButton::RestoreAfterRenderAreaCrop() {
    if (ButtonHaveDevice() && m_crop_area.h > 0 && eng_main_device->IsCropOn()) eng_main_device->TurnOffCrop();
}

// Crops without asking GetCropButtons or whether the control is shown; a 1 likewise calls for
// RestoreAfterRenderAreaCrop afterwards.
char MWinButton::CropRenderAreaToButtonNew2() {
    if (!ButtonHaveDevice() || m_crop_area.h <= 0) return 0;
    eng_main_device->CropToAreaRatioed(m_crop_area.x, m_crop_area.y, m_crop_area.w, m_crop_area.h);
    return 1;
}

void MWinButton::RestoreAfterRender() { RestoreAfterRenderAreaCrop(); }

void MWinButton::Render() {
    if (!PrepareForRender()) return;
    RenderNoPrepare();
    RestoreAfterRenderAreaCrop();
}

void MWinButton::RenderNoPrepare() {
    // Read once, so that back, text and the extra callback work from the same state.
    const MWinTextureState state = GetRenderState();
    RenderBack(state);
    RenderText(state);
    // Called last, so it draws over the back and text. It receives m_area, which is in window
    // coordinates, not the screen rectangle.
    if (m_extra_render_cb) m_extra_render_cb(this, &m_area, state, m_extra_render_value, m_extra_render_user);
}

// Choice, list and panel draw their own backs and return early, so they never show a picture. For
// the other kinds the picture comes last, over the back and the kind's own parts but under the
// text.
void MWinButton::RenderBack(MWinTextureState state) {
    if (m_type == MWIN_BUTTON_CHOICE) {
        ChoiceRenderBacks(state);
        return;
    }
    if (m_type == MWIN_BUTTON_LIST) {
        ListRenderBack(state);
        return;
    }
    if (m_type == MWIN_BUTTON_PANEL) {
        PanelRenderBack(state);
        return;
    }
    RenderNormalBack(state);
    if (m_type == MWIN_BUTTON_PIE) PieRenderButton(state);
    if (m_type == MWIN_BUTTON_CHECKBOX) CheckboxRenderButton(state);
    if (m_type == MWIN_BUTTON_RANGE) RangeRenderButton(state);
    if (m_type != MWIN_BUTTON_LIST && m_type != MWIN_BUTTON_PANEL) PictureDraw();
}

void MWinButton::RenderText(MWinTextureState) {
    UpdateTextFontColourAndScale();
    if (m_type == MWIN_BUTTON_TEXT_EDIT)
        TextEditRenderText();
    else if (m_type == MWIN_BUTTON_CHOICE)
        ChoiceRenderText();
    else if (m_type == MWIN_BUTTON_LIST)
        ListRenderText();
    else if (m_type == MWIN_BUTTON_PANEL)
        PanelRenderText();
    else if (m_multiline)
        RenderMultilineText();
    else
        RenderNormalText();
}

// A separate pass for lists, so that an open one can cover controls drawn after it. It does not go
// through PrepareForRender, so no crop to the control is set here.
char MWinButton::RenderOnTopOfOtherButtons() {
    if (m_type != MWIN_BUTTON_LIST || !m_shown) return 0;
    ListRenderOnTopOfOtherButtons(GetRenderState());
    return 1;
}

// Only text edits and lists have a tick of their own; every other kind ticks its picture.
char MWinButton::Tick() {
    if (!ShouldTick()) return 0;
    if (m_type == MWIN_BUTTON_TEXT_EDIT) return TextEditTick();
    if (m_type == MWIN_BUTTON_LIST) return ListTick();
    return PictureTick();
}

char MWinButton::CreateGraphicsObjects() {
    const char ok = CreateCustomTexBut();
    // The areas are worked out again here because an earlier UpdateActualArea may have returned
    // before the textures existed. The result still reports only the custom back.
    UpdateActualArea();
    return ok;
}

void MWinButton::DestroyGraphicsObjects() {
    DestroyCustomTexBut();
    if (m_type == MWIN_BUTTON_PIE) PieDestroyGraphicsObjects();
}
