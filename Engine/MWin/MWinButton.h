// The one class behind every control: push buttons and static texts are plain
// MWinButton objects told apart by their type; further kinds add branches or
// subclasses that override the virtual operations. A control lives in one
// window, which owns it and keeps its controls in a list in the order added.
// Positions are window coordinates inside the 640 x 480 virtual screen.
#pragma once
#include <string>

#include "Engine/MWin/MWinTypes.h"
#include "Engine/Render/EngTriangleList.h"

struct MWinLayoutSettings;
class EngFont;
class EngPicture;

// The pie chart's record inside every control.
struct MWinButtonPieInfo {
    float value;
    float maximum;
    ColourRGB value_colour, rest_colour, back_colour;
    EngTriangleList value_triangles, rest_triangles, back_triangles;
};

// A picture any control may carry over its back.
struct MWinPictureData {
    char mode;  // 0 none, 2 layered picture, 3 + n texture with blending type n
    EngTexture* texture;
    EngPicture* picture;
    char animate;
    float part_on;
    float left, top, right, bottom;
    float borders_on;
    float border_left, border_top, border_right, border_bottom;
};

// One look of a control's own back: a file it loads or a caller's texture.
struct MWinCustomTexBut {
    EngInt8 with_alpha;
    EngInt8 alpha_type;
    EngInt8 flag;
    char file[257];
    float left, top, right, bottom;
    EngUInt8 whole_texture;
    ColourRGBA colour;
    EngTexture* loaded;  // owned
    EngTexture* caller;  // borrowed
};

// Kinds of bound variable.
enum MWinVarKind {
    MWIN_VAR_NONE = 0,
    MWIN_VAR_CHAR = 1,
    MWIN_VAR_UCHAR = 2,
    MWIN_VAR_INT = 3,
    MWIN_VAR_INT32 = 4,
    MWIN_VAR_UINT32 = 5,
    MWIN_VAR_FLOAT = 6,
    MWIN_VAR_TWO_FLOATS = 7,
    MWIN_VAR_COLOUR = 8,
    MWIN_VAR_TEXT = 9,
};

struct MWinBoundVariable {
    int kind;
    char* c;
    unsigned char* uc;
    int* i;
    int i_mult;
    EngInt32* l;
    EngInt32 l_mult;
    EngUInt32* ul;
    EngUInt32 ul_mult;
    float* f;
    float f_mult;
    float* f_first;
    float* f_second;
    ColourRGB* colour;
    char* text;
};

// The items of a choice selector.
typedef const ENG_CHAR* (*MWinItemTextCallback)(int index, MWinButton* button, void* user);

struct MWinChoiceData {
    EngUInt8 use_arrows;
    EngInt32 selection;
    EngInt32 count;
    MWinItemTextCallback callback;
    const ENG_CHAR** strings;
    EngUInt8 from_token;
    EngUInt8 hover_reports;
    EngInt32 hovered;
    EngUInt8 wide_selection;
    float selection_multiplier;
    EngUInt8 fit_items;  // items that need more than the row are drawn smaller
    EngUInt8 rows;       // rows the boxes stand in (0 or 1: one row)
};

// What a text field accepts: any text, a number, an IP address or an e-mail
// address.
enum MWinButtonTextEditType {
    MWIN_TEXTEDIT_ANY = 0,
    MWIN_TEXTEDIT_NUMBER = 1,
    MWIN_TEXTEDIT_IP_ADDRESS = 2,
    MWIN_TEXTEDIT_EMAIL = 3,
};

// The text field's state inside the control record.
struct MWinTextEditData {
    EngUInt8 cursor_visible;
    EngUInt8 started;
    ENG_CHAR* buffer;  // owned, maximum length + 3 bytes
    EngInt32 cursor;
    EngInt32 max_length;
    EngInt32 type;  // MWinButtonTextEditType
    void (*start_cb)();
    EngUInt8 clear_on_start;
    EngUInt8 per_key;
    EngUInt8 hide;
    EngInt32 bound_size;  // size of a bound char array
    EngUInt8 all_selected;  // the whole text is selected: a typed letter replaces it
    EngUInt8 press_on_field;  // the pointer's button went down on the field
};
enum { MWIN_TEXTEDIT_MAX_LENGTH = 511 };

// The drop-down list's state: the items, and while open the layout of its
// column of rows around the control.
struct MWinListData {
    EngInt32 position;
    EngInt32 count;
    MWinItemTextCallback callback;
    const ENG_CHAR** strings;
    EngUInt8 from_token;
    EngUInt8 open;
    EngInt32 first, end;  // items shown while open: first up to end
    EngInt32 highlighted;
    EngInt32 open_position;  // the item drawn on the control's own row
    float body_y, body_h;
    float top_cap_y, top_cap_h;
    float bottom_cap_y, bottom_cap_h;
    float highlight_y;
    EngUInt8 up_arrow, down_arrow;
    float up_row_y, up_row_h, down_row_y, down_row_h;
    EngInt32 scroll_offset;
    EngInt32 scroll_delay;  // milliseconds between automatic steps
    EngUInt8 scrolling;     // automatic steps since the highlight came to rest on an arrow
    double open_time;
    double last_step_time;  // of the last automatic step
    float open_x, anchor_y;
};

// The list box's state; the entry texts stay the caller's.
struct MWinPanelData {
    EngUInt8 allow_no_pos;
    EngInt32 position;
    EngInt32 anchor;
    char* selected;  // one flag per entry plus a spare, with multi-select only
    EngInt32 count;
    EngInt32 per_page;
    EngUInt8 per_page_mode;  // 0 given, 1 default rows, 2 rows of 0.66 of them
    EngUInt8 multi;
    EngUInt8 toggle;
    EngUInt8 show_selection;
    MWinItemTextCallback callback;
    const ENG_CHAR** strings;
    EngUInt8 from_token;
    float display_pos;
    float row_h;
    EngInt32 max_length;
    EngUInt8 sidebar_shown;
    // Sidebar geometry in window coordinates.
    float row_w, side_x, side_w, side_y, side_h, right, bottom;
    float thumb_x, thumb_w, thumb_y, thumb_bottom, thumb_len, thumb_prop_len;
    float track_top, track_bottom, track_len;
    ColourRGBA* colours;
    float grab;  // grab offset of a thumb drag
    float text_reserve;  // room kept free at each row's right, for what is drawn there
};

// The range slider's state inside the control record.
struct MWinRangeData {
    float minimum, maximum;
    float low, high;
    float gap;             // smallest allowed high - low
    EngUInt8 auto_text;    // 0 off, else decimals + 1
    EngInt32 label_length; // characters of the text kept before the numbers
    EngUInt8 moved_while_dragging;
    EngInt8 drag_part;     // -1 low cap, 0 bar, 1 high cap
    float grab;            // low - pointer value at the press
};

class MWinButton {
public:
    MWinButton(MWin* mwin, const char* id, MWinWindow* parent, MWinButtonType type, const char* skin,
               const ENG_CHAR* text, float x, float y, float w, float h);
    virtual ~MWinButton();
    MWinButton(const MWinButton&) = delete;
    MWinButton& operator=(const MWinButton&) = delete;

    // ---- virtual operations ----
    virtual char CreateGraphicsObjects();
    virtual void DestroyGraphicsObjects();
    virtual void PositionUpdated();
    virtual char Tick();
    virtual void Render();
    virtual char HandleMouseButtonPressed(char button, char down, char extra);
    virtual char HandleMouseButtonDoubleClicked(char button);
    virtual void HandleMouseButtonPressCanceled();
    virtual char HandleMouseMove();
    virtual char HandleMouseWheel(int delta);
    virtual char HandleKeyDown(int key);
    virtual char HandleKeyDownUChar(unsigned char c);
    virtual char HandleKeyUp(int key);
    virtual char KeepFocusOnMouseMove();
    virtual void Activate();
    virtual void Deactivate();

    // ---- identity ----
    void ResetVars();
    void Reset();
    char SetType(MWinButtonType type);
    MWinButtonType GetType() const { return m_type; }
    const char* GetID() const { return m_id; }
    MWin* GetMWin() { return m_mwin; }
    MWinWindow* GetParent() { return m_parent; }
    MWinButton* GetNext() { return m_next; }
    MWinButton* GetPrev() { return m_prev; }
    void SetNext(MWinButton* b) { m_next = b; }
    void SetPrev(MWinButton* b) { m_prev = b; }
    // The liveness mark: 1 from the end of construction until it is removed.
    char IsAlive() const { return m_alive == 1 && m_stamp_a == m_stamp_b && m_stamp_a != 0; }
    void Teardown();
    char CopyFromOtherButton(MWinButton* source, char full);

    // ---- geometry ----
    void GetPos(float* x, float* y, float* w, float* h, char window_relative);
    void GetPos(int* x, int* y, int* w, int* h, char window_relative);
    char GetArea(Dimension* out, char window_relative);
    char GetActualArea(Dimension* out) { return GetArea(out, 0); }
    Dimension* GetArea() { return &m_area; }
    Dimension* GetActualArea() { return &m_actual_area; }
    const Dimension* GetCropArea() const { return &m_crop_area; }
    char GetArea(Dimension* out) {
        if (out) *out = m_area;
        return out != nullptr;
    }
    void GetBoundingBox(int* x0, int* y0, int* x1, int* y1);
    void SetPos(float x, float y, float w, float h);
    void SetPos(float x, float y);
    void SetPos() { SetPos(m_area.x, m_area.y, m_area.w, m_area.h); }
    void SetArea(const Dimension* d) {
        if (d) SetPos(d->x, d->y, d->w, d->h);
    }
    void SetArea(Dimension d) { SetArea(&d); }
    void SetActualArea(Dimension d);
    void SetBoundingBox(int x0, int y0, int x1, int y1);
    void SetPosNoBoundsCheck(const Dimension* d);
    void SetPosNoBoundsCheck(float x, float y, float w, float h);
    void UpdateActualArea();
    float GetTextMargin() const { return m_text_margin; }
    // Widens the control, keeping the edge its text is aligned to, so that
    // its one-line text fits without being squeezed. 0 when it could not be
    // measured (no font yet).
    char WidenToText();

    // ---- state ----
    void Enable();
    void Disable();
    void Enable(char on) { on ? Enable() : Disable(); }
    void Hide();
    void Show(char on) { on ? (void)(m_shown = 1) : Hide(); }
    char IsEnabled() const { return m_enabled; }
    char IsShown() const { return m_shown; }
    char IsActive() const { return m_active; }
    char IsPressed() const { return m_pressed; }
    char IsReady() const { return m_ready; }
    char IsDragging() const { return m_dragging; }
    void SetPressed(char on) { m_pressed = on; }
    char ShouldTick() const { return m_ready && m_enabled && m_shown; }
    char IsATabStop();
    void SetOverrideRenderState(MWinTextureState state) { m_override_state = state; }
    MWinTextureState GetRenderState() const;
    char SetEscapeButtonForParentWindow();
    char SetDefaultButtonForParentWindow();
    void SetKeyDownCB(char (*cb)(int, MWinButton*)) { m_key_down_cb = cb; }
    void SetExtraRenderCB(void (*cb)(MWinButton*, Dimension*, MWinTextureState, int, void*), int value,
                          void* user);
    char IsTextBeingEditing() const { return m_editing; }
    char ListIsOpen() const;
    void* item_text_user;

    // ---- drawing ----
    char PrepareForRender();
    void RestoreAfterRender();
    char CropRenderAreaToButtonNew2();
    void RestoreAfterRenderAreaCrop();
    void RenderNoPrepare();
    void RenderBack(MWinTextureState state);
    void RenderText(MWinTextureState state);
    virtual char RenderOnTopOfOtherButtons();

    // ---- input guards ----
    char ShouldHandleMouseButtonPressed(char button, char down, char extra);
    char ShouldHandleMouseButtonDoubleClicked(char button);
    char ShouldHandleMouseMove();
    char ShouldKeepFocusOnMouseMove();
    char ShouldHandleMouseWheel();
    char ShouldHandleKeyDown();
    char ShouldHandleKeyDownUChar();
    char ShouldHandleKeyUp();
    char PostHandleKeyDown(int key, char handled);
    char PushButtonHandleKeyDown(int key);

    // ---- callbacks ----
    char SetCallback(MWinButtonCallback1 cb, int v1, int v2, char unused);
    char SetCallback(MWinButtonCallback2 cb, int v1, int v2, void* user, char check);
    char SetPlainCallback(void (*cb)());
    char SetPlainCallback(void (*cb)(void*), void* user);
    void RemoveAllCallbacks();
    // An inner control that a control owns (outside its window's list)
    // reports to its own callback even in a window with a controller.
    void ReportToOwnCallbackOnly(char on) { m_own_callback_only = on; }
    void SetMouseWheelCallback(char (*cb)(int)) { m_wheel_cb = cb; }
    char HasCallback();
    void FillCallbackInfo(MWinButtonCallbackInfo* info);
    char CallCallback(MWinButtonCallbackInfo* info);
    char CallCallback() { return CallCallback(nullptr); }
    MWinButtonCallback2 GetCallback2() const { return m_cb2; }
    void* GetCallbackUser() const { return m_cb_user; }

    // ---- bound variables ----
    char RegisterCharVariable(char* v);
    char RegisterUnsignedCharVariable(unsigned char* v);
    char RegisterIntVariable(int* v, int mult);
    char RegisterLongVariable(EngInt32* v, EngInt32 mult);
    char RegisterUnsignedLongVariable(EngUInt32* v, EngUInt32 mult);
    char RegisterFloatVariable(float* v, float mult);
    char RegisterTwoFloatVariables(float* first, float* second, float mult);
    char RegisterColourRGBVariable(ColourRGB* v);
    const MWinBoundVariable* GetBoundVariable() const { return &m_var; }

    // ---- texts ----
    char SetText(const ENG_CHAR* text);
    char SetText2(const ENG_CHAR* text);
    char SetTexts(const ENG_CHAR* first, const ENG_CHAR* second);
    // Sets the text whole where it fits across the control, else its start
    // and "..." (a name that would be drawn squeezed past reading).
    // right_reserve keeps that much of the control's right side clear (a flag
    // drawn there); a centred text keeps as much clear on its left.
    char SetTextCutToFit(const ENG_CHAR* text, float right_reserve = 0);
    // Sets the text at the scale (x, y) where it fits across the control,
    // else at that scale made smaller in both directions until it fits (a
    // title shown whole, never squeezed).
    char SetTextScaledToFit(const ENG_CHAR* text, float x, float y);
    char SetTextPrintf(const ENG_CHAR* format, ...) __attribute__((format(printf, 2, 3)));
    char SetMultilineText(const ENG_CHAR* text);
    char SetMultilineTextPrintf(const ENG_CHAR* format, ...) __attribute__((format(printf, 2, 3)));
    char DoSetText(int n, const ENG_CHAR* text);
    char AllocAndSetText(int n, const ENG_CHAR* text);
    char FreeText(int n);
    void FreeTexts();
    char HasText() { return HasText(0); }
    char HasText2() { return HasText(1); }
    char HasText(int n);
    ENG_CHAR* GetTextP() { return GetTextP(0); }
    ENG_CHAR* GetTextP2() { return GetTextP(1); }
    ENG_CHAR* GetTextP(int n);
    void SetTextToMultiline(char on);
    char IsMultiline() const { return m_multiline; }
    char SetTextLanguageToken(const char* token);
    char HasLanguageToken() const { return m_token_on; }
    const char* GetLanguageToken() const { return m_token_on ? m_token : nullptr; }
    void NewLanguageSet();
    int GetTextAllocCount() const { return m_text_allocs; }

    // ---- text appearance ----
    void SetTextColour(float r, float g, float b, float a);
    void SetTextColour(float r, float g, float b) { SetTextColour(r, g, b, -1.0f); }
    void SetTextColour(const ColourRGBA* c);
    const ColourRGBA* GetTextColour() const { return &m_text_colour; }
    void SetTextScale(float x, float y);
    void SetTextScale(const Vector2d* s);
    void SetTextScaleRelative(char on) { m_text_scale_relative = on; }
    void GetTextScaleNoOrientation(float* x, float* y);
    void GetTextScaleIncludingOrientation(float* x, float* y);
    void SetTextAlign(MWinTextAlign align);
    MWinTextAlign GetTextAlign() const { return m_align; }
    void SetShrinkToFit(char on) { m_shrink_to_fit = on; }
    char SetFont(const char* id);
    int GetFontNum() const { return m_font_num; }
    EngFont* GetTextFont();
    void UpdateTextFontColour(EngFont* font, const ColourRGBA* colour);
    void UpdateTextFontColourAndScale();
    void GetTextXLimits(float* left, float* right, float margin);
    float GetTextWidth();
    char CalcMultilineTextBoxSize(float* w, float* h);
    MWinLayoutSettings* GetLayoutSettings();

    // ---- colour ----
    void SetColour(const ColourRGBA* c);
    void SetColour(float r, float g, float b, float a);
    void SetColour(const ColourRGB* c);
    void SetTransparency(float a);
    const ColourRGBA* GetColour();
    float GetTransparency();
    char IsColourSet() const { return m_colour_set; }

    // ---- back skin ----
    char SetBackTexButToTexBut(const char* id);
    void SetBackTexButToDefault();
    void SetBackTexButToNone();
    int GetBackTexButNum() const { return m_back_num; }
    const char* GetBackTexButID() const { return m_back_id; }
    char SetBackTexButToCustom(MWinTextureState state, const char* file, char with_alpha, char alpha_type, char flag,
                               float left, float top, float right, float bottom, float r, float g, float b,
                               float a);
    char SetBackTexButToCustom(const char* file, char with_alpha, char alpha_type, char flag, float left,
                               float top, float right, float bottom);
    char SetBackTexButToCustom(const char* file, char with_alpha, char alpha_type, char flag);
    char SetBackTexButToCustom(const char* file);
    char SetBackTexButToCustomTexP(MWinTextureState state, EngTexture* texture, char flag, float left, float top,
                                   float right, float bottom, float r, float g, float b, float a);
    char SetBackTexButToCustomTexP(EngTexture* texture);
    char CreateCustomTexBut();
    void DestroyCustomTexBut();
    const char* GetBackCustomTexButFilename();
    char HasCustomBack() const { return m_custom_back; }
    void RenderNormalBack(MWinTextureState state, const Dimension* area);
    void RenderNormalBack(MWinTextureState state) { RenderNormalBack(state, &m_actual_area); }
    void RenderNormalBack(MWinTextureState state, float x, float y, float w, float h);
    void RenderSelectionMark(float x, float y, float w, float h, bool whole_height = false);
    float ChosenTextAlpha();
    void RenderNormalText();
    void RenderMultilineText();

    // ---- check box (type 7) ----
    char CheckboxSet(char state, char report);
    char CheckboxGet() const { return m_check; }
    char CheckboxRegisterIntVariable(int* v, char report);
    char CheckboxRegisterCharVariable(char* v, char report);
    void CheckboxReset();
    void CheckboxRenderButton(MWinTextureState state);
    // The width the box takes at the control's right beside its text.
    float CheckboxRoom();
    char CheckboxHandleMouseButtonPressed(char button, char down);
    char CheckboxHandleMouseButtonDoubleClicked(char button);
    char CheckboxHandleKeyPress(int key);

    // ---- choice selector (type 8) ----
    char ChoiceSetStrings(int count, const ENG_CHAR** strings);
    char ChoiceSetStringsCallback(int count, MWinItemTextCallback cb, void* user);
    char ChoiceSetStringsLanguageToken(int count, const char* token);
    void ChoiceSetNumItems(int count);
    char ChoiceSetSel(int item, char report);
    char ChoiceSetSel(int item) { return ChoiceSetSel(item, 0); }
    int ChoiceGetSel() const { return m_choice.selection; }
    int ChoiceGetNumItems() const { return m_choice.count; }
    char ChoiceRegisterIntVariable(int* v, char report);
    char ChoiceRegisterCharVariable(char* v, char report);
    void ChoiceUseArrows(char on);
    char ChoiceIsUsingArrows() const { return m_choice.use_arrows; }
    // The margin an item's text keeps from the sides of its box.
    float ChoiceTextMargin();
    // Items whose texts need more than the row are all drawn smaller, at
    // their letters' own shape, rather than squeezed.
    void ChoiceScaleItemsToFit(char on) { m_choice.fit_items = on; }
    // The factor of the items' drawn size (1 where they fit).
    float ChoiceItemsScale();
    // The room between the arrows of a choice that shows them.
    Dimension ChoiceArrowsTextRoom();
    void ChoiceUpdateArrows();
    void ChoiceWantHighlightCallbacks(char on) { m_choice.hover_reports = on; }
    void ChoiceSetSelectionExtraWidthMultiplier(float m);
    char ChoiceHasWideSelection() const { return m_choice.wide_selection; }
    // Lays the boxes out in `rows` rows sharing the control's height, filled
    // in order, the upper rows taking one more box where the count does not
    // divide: names too many to read side by side in one row. Clicks, keys
    // and the selection stay those of one control.
    void ChoiceSetRows(int rows);
    int ChoiceGetRows() const;
    // Shares the width of its row among the boxes as their texts need, in
    // place of equal boxes: a row of names of very different lengths.
    float ChoiceGetItemWidth(int i);
    // The box item `i` is drawn in, from `before`, the box of the item
    // before it (any box for the first): the boxes walked in order.
    Dimension ChoiceNextItemArea(int i, const Dimension& before);
    int ChoiceGetItemFromMousePos(char clamp);
    void ChoiceReset();
    const ENG_CHAR* ChoiceGetItemText(int i);
    void ChoiceRenderBacks(MWinTextureState state);
    void ChoiceRenderText();
    char ChoiceHandleMouseButtonPressed(char button, char down);
    char ChoiceHandleMouseButtonDoubleClicked(char button);
    char ChoiceHandleMouseMove();
    char ChoiceHandleKeyDown(int key);
    char GetArrowFlag(int n) const { return m_arrows[n & 1]; }

    // ---- drop-down list (type 6) ----
    char ListSetStrings(int count, const ENG_CHAR** strings);
    char ListSetStringsCallback(int count, MWinItemTextCallback cb, void* user);
    char ListSetStringsLanguageToken(int count, const char* token);
    char ListSetPos(int item, char report);
    char ListSetPos(int item) { return ListSetPos(item, 0); }
    char ListSetPosToString(const ENG_CHAR* text, char report);
    int ListGetPos();
    int ListGetNumEntries();
    const ENG_CHAR* ListGetString();
    int ListGetOpenPos() const { return m_list.open ? m_list.highlighted : -1; }
    char ListRegisterCharVariable(char* v);
    char ListRegisterIntVariable(int* v);
    void ListUpdateFromRegisteredVariable(char report);
    void ListRefresh();
    void ListOpen();
    void ListClose(char take, char report);
    char ListHandleEscape();
    char ListCalcOpenListVariables();
    char ListSelectNewOpenPos(int item);
    void ListTraverse(int steps);
    const ENG_CHAR* ListGetItemText(int i);
    // The width the arrow takes at the control's right beside its text.
    float ListArrowRoom();
    // The row an open list draws item i in; 0 when the list is closed or
    // the item is not among the rows shown.
    char ListGetOpenRowArea(int i, Dimension* out);
    const MWinListData* GetList() const { return &m_list; }
    void ListRenderBack(MWinTextureState state);
    void ListRenderText();
    void ListRenderOnTopOfOtherButtons(MWinTextureState state);
    void ListRenderBackPart(MWinTextureState state, int slot, float x, float y, float w, float h);
    char ListHandleMouseButtonPressed(char button, char down);
    char ListHandleMouseMove();
    char ListHandleMouseWheel(int delta);
    char ListHandleKeyDown(int key);
    char ListTick();
    void ListReset();

    // ---- list box (type 9) ----
    char PanelSetStringsCallback(int count, int per_page, MWinItemTextCallback cb, void* user);
    char PanelSetStrings(int count, int per_page, const ENG_CHAR** strings);
    char PanelSetStringsLanguageToken(int count, int per_page, const char* token);
    void PanelEmpty();
    void PanelReset();
    void PanelAllowNoPos() { m_panel.allow_no_pos = 1; }
    void PanelShowSel(char on);
    void PanelSetMaxStringLength(int n) { m_panel.max_length = n; }
    // Keeps `w` free at the right of every row's text: a picture the screen
    // draws there is never under the text.
    void PanelSetTextRightReserve(float w) { m_panel.text_reserve = w; }
    void PanelAllowMultisel(char multi, char toggle);
    void PanelUpdateNumPerPageVar(int per_page);
    void PanelSetEntryColour(int entry, const ColourRGBA* colour);
    void PanelSetPos(int pos, char notify, char source);
    int PanelGetPos() const { return m_panel.position; }
    int PanelGetNumEntries() const { return m_panel.count; }
    int PanelGetNumEntriesPerPage() const { return m_panel.per_page; }
    char PanelSetPosToString(const ENG_CHAR* text);
    const ENG_CHAR* PanelGetSelString() { return PanelGetSelStringForItem(m_panel.position); }
    const ENG_CHAR* PanelGetSelStringForItem(int i);
    // The room across a row's text, and entry i as its row shows it: a text
    // wider than the room is cut short with "..." (never squeezed, never
    // under the sidebar or what the screen draws at the row's right).
    float PanelGetRowTextRoom();
    // Where entry i's text is drawn; 0 when its row is not shown.
    char PanelGetItemTextArea(int i, Dimension* out);
    // Entry i's text as its row shows it: cut with "..." to the row's room.
    std::string PanelGetShownStringForItem(int i);
    void PanelSelectItem(int i, char on);
    char PanelIsItemSelected(int i) const;
    void PanelClearAllSelectedItems();
    int PanelGetNumSelectedItems() const;
    int PanelGetNthSelectedItemNum(int n) const;
    void PanelCenterToPosIfPossible();
    float PanelGetDisplayPos() const { return m_panel.display_pos; }
    void PanelSetDisplayPos(float pos);
    char PanelGetStartAndEndDisplayPos(int* first, int* end);
    int PanelGetNumDisplayedItems();
    int PanelGetNthDisplayedItemsItemNumber(int n);
    char PanelGetNthDisplayedItemsDimension(int n, Dimension* area);
    char PanelGetNthItemsDimension(int i, Dimension* area);
    double PanelGetScreenYPos();
    double PanelGetYPosFromScreen(float y);
    char PanelGetSidebarDimensions();
    char PanelRegisterIntVariable(int* v, char notify);
    char PanelRegisterCharVariable(char* v, char notify);
    void PanelUpdateFromRegisteredVariable(char notify);
    void PanelRefresh();
    const MWinPanelData* GetPanel() const { return &m_panel; }
    void PanelRenderBack(MWinTextureState state);
    void PanelRenderText();
    char PanelHandleMouseButtonPressed(char button, char down);
    char PanelHandleMouseButtonDoubleClicked(char button);
    char PanelHandleMouseWheel(int delta);
    char PanelHandleKeyDown(int key);
    char PanelHandleDragging();
    void PanelDeactivate() { m_dragging = 0; }
    void PanelFree();

    // ---- picture (any kind but 6, 8 and 9) ----
    char PictureAttachTextureToButton(EngTexture* texture, char blend);
    char PictureAttachPictureToButton(EngPicture* picture, char animate);
    char PictureSetTextureCoordinates(float left, float top, float right, float bottom);
    void PictureSetBorders(float left, float top, float right, float bottom);
    void PictureRemoveTextureFromButton() { PictureReset(); }
    void PictureReset();
    char PictureTick();
    char PictureDraw();
    // The rectangle the picture is drawn over.
    Dimension PictureTarget() const;
    const MWinPictureData* GetPicture() const { return &m_picture; }

    // ---- pie chart (type 11) ----
    void PieSetValuesFloat(float value, float maximum);
    void PieSetColours(float r1, float g1, float b1, float r2, float g2, float b2, float r3, float g3, float b3);
    char PieRegisterFloatVariable(float* v, float multiplier);
    void PieUpdateFromRegisteredVariable(char unused);
    void PieReset();
    void PieUpdatePositions();
    void PieRenderButton(MWinTextureState state);
    char PieCreateGraphicsObjects() { return 1; }
    void PieDestroyGraphicsObjects();
    const MWinButtonPieInfo* GetPie() const { return &m_pie; }
    // Corner k (0..64) of the value sector's fan: the point at fraction k / 64
    // of the swept angle, on the sector's radii.
    static Vector2d PiePoint(float cx, float cy, float rx, float ry, float fraction, int k);

    // ---- range slider (type 15) ----
    void RangeReset();
    void RangeSetLimits(float minimum, float maximum, float gap);
    void RangeSetRange(float low, float high, char dragging, char callback);
    void RangeGetRange(float* low, float* high);
    char RangeGetAcualRangeValues(float* low, float* high);
    void RangeSetAutoText(char on, char decimals, char keep_label);
    char RangeRegisterTwoFloatVariables(float* low, float* high, float multiplier, char callback);
    void RangeUpdateFromRegisteredVariables(char callback);
    void RangeUpdateText();
    void RangeRenderButton(MWinTextureState state);
    void RangeRenderText() { RenderNormalText(); }
    void RangeGetScreenXPos(float* low_x, float* high_x);
    float RangeGetXPosFromScreen(float x, char* part);
    char RangeHandleMouseButtonPressed(char button, char down);
    char RangeHandleDragging();
    void RangeDraggingOver();
    char RangeHandleKeyDown(int key);
    const MWinRangeData* GetRange() const { return &m_range; }

    // ---- text field (type 3) ----
    void TextEditSetLength(int n);
    int TextEditSetup(int n);
    void TextEditSetType(MWinButtonTextEditType type);
    int TextEditGetType() const { return m_edit.type; }
    int TextEditGetLength() const { return m_edit.max_length; }
    void TextEditSetIpAddress(const ENG_CHAR* text);
    void TextEditSetEmail(const ENG_CHAR* text, int n);
    void TextEditRegisterStringVariable(char (*var)[1], int size);
    void TextEditRegisterIntVariable(int* var, int size);
    void TextEditCallCallbackForEachKeyPress() { m_edit.per_key = 1; }
    void TextEditHideLetters() { m_edit.hide = 1; }
    void TextEditClearTextWhatEditingStarts() { m_edit.clear_on_start = 1; }
    void TextEditSetStartEditingCB(void (*cb)()) { m_edit.start_cb = cb; }
    // Selects the whole text of the field being edited, so that the first
    // letter typed replaces it; a cursor key keeps the text and drops the
    // selection.
    void TextEditSelectAll();
    char TextEditIsAllSelected() const { return m_edit.all_selected; }
    void TextEditReset();
    void TextEditSetText(const ENG_CHAR* text);
    void TextEditSetNumber(int n);
    void TextEditSetCurrentlyBeingEditedText(const ENG_CHAR* text);
    const ENG_CHAR* TextEditGetText();
    const ENG_CHAR* TextEditGetTextP();
    // The field's text as it shows: a text wider than the field shows the
    // part that ends at the caret (the field scrolls; its letters are never
    // squeezed). `first`: the index of the first letter shown.
    std::string TextEditGetShownText(int* first);
    char TextEditHasText() { return TextEditGetText()[0] != 0; }
    char TextEditGetText2(ENG_CHAR* dst, int size);
    int TextEditGetNumber();
    void TextEditFreeText();
    char TextEditTurnOnEditing();
    char TextEditTurnOffEditing(char accepted);
    char TextEditIsTextBeingEdited() const { return m_edit.started; }
    int TextEditGetCursor() const { return m_edit.cursor; }
    char TextEditIsCursorVisible() const { return m_edit.cursor_visible; }
    void TextEditUpdateCursor();
    char TextEditTick();
    void TextEditRenderText();
    float TextEditRenderHiddenLetters();
    void TextEditRenderShownText();
    char TextEditHandleKeyDownUChar(unsigned char c);
    char TextEditHandleKeyDown(int key);
    char TextEditHandleMouseButton(char down);
    void TextEditDeactivate();
    // When the caret of the toolkit's field being edited next blinks
    // (process clock), a field having ticked as edited at the current time;
    // else a huge time.
    static double TextEditBlinkDue(const MWin* mwin);
    // The redraws the caret's blinks asked for so far: a frame asked for by
    // them alone changes the caret's rectangle only.
    static long TextEditBlinkRequests();
    // While set, frames draw the field being edited without its caret (a
    // picture kept to put the caret's rectangle back from).
    static void TextEditLeaveOutCaret(char leave_out);
    // The caret's area in the last frame drawn (shown or left out); 0 when
    // that frame had no field being edited. Drawing a frame first forgets it.
    static char TextEditCaretArea(Dimension* area);
    static void TextEditForgetCaret();
    // The caret alone, where the last frame had it, when the blink shows it.
    static void TextEditRenderCaretAlone();

    // Callback values handed to forms 1 and 2.
    int callback_value_1, callback_value_2;

protected:
    void RedrawNeeded();
    void TextLine(const char* text, float dy);
    void ShownTexts(const char** first, const char** second);
    float TextFit();
    bool IsRowButton();
    bool StandsInRowWith(MWinButton* other);
    float RowTextFit();
    void WriteChoiceOrCheckVariable(int value);
    // The first item of row `row` and, when asked, the row's count.
    int ChoiceRowStart(int row, int* count) const;
    // The row item `i` stands in.
    int ChoiceRowOf(int i) const;
    float ChoiceRowFitScale(int first, int count, const float* widths);
    char ChoiceSelectWithSound(int item);
    void ChoiceBoxesDraw(MWinTextureState state);
    void ChoiceArrowsDraw(MWinTextureState state);
    void ChoiceBoxesDrawTexts();
    void ChoiceArrowsDrawTexts();
    char ChoiceBoxesHandleMousePress();
    char TextEditFilter(unsigned char c);
    char TextEditInsert(unsigned char c);
    char TextEditPaste();
    void TextEditReportKey();
    void TextEditWriteBack();
    // The single value a range counts as, or false for a true range.
    bool RangeSingleValue(float* value) const;
    void RangeReport(char dragging);
    void ChoiceItemsGiven(int count, const ENG_CHAR** strings, MWinItemTextCallback cb, const char* token);
    char ChoiceArrowsHandleMousePress();
    char PrepareCustomBack(MWinTextureState state, const ColourRGBA* colour);
    // Checks the count and the text source given to a kind with items,
    // logging what is wrong with the formats below.
    char ItemsOk(int count, int min_count, const void* source, const char* count_format, const char* null_format);
    static constexpr const char* kCountFormat = "invalid num %d (ID: %s)";
    static constexpr const char* kEntriesFormat = "invalid num entries %d (ID: %s)";
    static constexpr const char* kNullStrings = "Null strings (ID: %s)";
    static constexpr const char* kNullCallback = "Null callback entry (ID: %s)";
    static constexpr const char* kNullToken = "Null token (ID: %s)";
    static const char* NonEmpty(const char* token) { return token && token[0] ? token : nullptr; }
    // Item i's text from a callback, a caller's array or the language token.
    const ENG_CHAR* SourceItemText(int i, int count, MWinItemTextCallback cb, const ENG_CHAR** strings,
                                   char from_token);
    void ListItemsGiven(const ENG_CHAR** strings, MWinItemTextCallback cb, const char* token, int count);
    void ListMoveHighlight(int steps);
    char ListStepClosed(int steps);
    void PanelItemsGiven(int count, int per_page, const ENG_CHAR** strings, MWinItemTextCallback cb,
                         const char* token);
    void PanelSelectFlags(int pos);
    MWinTextureState PanelRowState(int entry, char selected);
    char PanelTypeAhead(int key);
    void PanelKeyStep(int target, char at_limit);

    // Flags and liveness.
    EngUInt8 m_alive;
    EngUInt16 m_stamp_a, m_stamp_b;
    EngUInt8 m_ready;
    EngUInt8 m_active;
    EngUInt8 m_pressed;
    EngUInt8 m_enabled;
    EngUInt8 m_shown;
    EngUInt8 m_editing;
    // Callbacks.
    MWinButtonCallback1 m_cb1;
    MWinButtonCallback2 m_cb2;
    void (*m_plain_cb)();
    void (*m_plain_user_cb)(void*);
    void* m_cb_user;
    char (*m_wheel_cb)(int);
    MWinBoundVariable m_var;
    EngUInt8 m_dragging;
    EngUInt8 m_custom_back;
    EngUInt8 m_standard_back;
    MWinCustomTexBut m_custom[MWIN_NUM_TEXSTATES];
    EngInt32 m_override_state;
    EngUInt8 m_arrows[2];
    char (*m_key_down_cb)(int, MWinButton*);
    ENG_CHAR* m_texts[2];
    EngInt32 m_text_lengths[2];
    EngInt32 m_text_allocs;
    void (*m_extra_render_cb)(MWinButton*, Dimension*, MWinTextureState, int, void*);
    int m_extra_render_value;
    void* m_extra_render_user;
    EngUInt8 m_text_scale_relative;
    char m_id[MWIN_ID_SIZE];
    MWin* m_mwin;
    MWinWindow* m_parent;
    MWinButton* m_prev;
    MWinButton* m_next;
    Dimension m_area;
    Dimension m_actual_area;
    Dimension m_crop_area;
    MWinButtonType m_type;
    Vector2d m_text_scale;
    ColourRGBA m_text_colour;
    EngUInt8 m_colour_set;
    ColourRGBA m_colour;
    char m_back_id[MWIN_ID_SIZE];
    EngInt32 m_back_num;
    char m_font_id[MWIN_ID_SIZE];
    EngInt32 m_font_num;
    MWinTextAlign m_align;
    EngUInt8 m_multiline;
    EngUInt8 m_shrink_to_fit;
    float m_text_margin;
    EngUInt8 m_token_on;
    char m_token[64];
    EngInt32 m_token_num;
    EngInt32 m_token_subs;
    EngInt8 m_check;
    MWinChoiceData m_choice;
    MWinListData m_list;
    MWinPanelData m_panel;
    MWinPictureData m_picture;
    MWinButtonPieInfo m_pie;
    MWinTextEditData m_edit;
    MWinRangeData m_range;
    EngUInt8 m_own_callback_only;
};
