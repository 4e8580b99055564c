// Scrollbars: controls that hold one number between a minimum and a maximum
// and let the player change it with a draggable thumb, optional arrows, a
// click on the track, the keys and the wheel. The horizontal one serves as a
// value slider, the vertical one as the scrolling sidebar of the table and
// the formatted-text view. The number is a double; it can be bound to a
// program variable and shown as text after the control's label.
//
// Both kinds share MWinScrollbar; they differ in their axis, their layout
// values, their keys, snaps and number formats.
#pragma once
#include "Engine/MWin/MWinButton.h"

class MWinScrollbar : public MWinButton {
public:
    ~MWinScrollbar() override;

    // ---- range ----
    void SetValuesFloat(float min, float max, float page, float step);
    void SetValuesDouble(double min, double max, double page, double step);
    void SetValues(int min, int max, int page, int step);
    void SetValuesLong(EngInt32 min, EngInt32 max, EngInt32 page, EngInt32 step);
    void TurnOnArrows(char on) { m_arrows[0] = m_arrows[1] = on; }
    void SetSnapFloat(float snap) { m_snap = snap; }
    // Puts the scrollbar's own fields back to their construction values.
    void Reset();

    // ---- position ----
    // The control's own geometry stays reachable beside the value setters
    // below: place a scrollbar with float coordinates.
    using MWinButton::GetPos;
    using MWinButton::SetPos;
    void SetPosDouble(double value, char dragging, char force, char callback);
    void SetPosFloat(float value, char callback) { SetPosDouble(value, 0, 0, callback); }
    void SetPosLong(EngInt32 value, char callback) { SetPosDouble(value, 0, 0, callback); }
    void SetPos(int value, char callback) { SetPosDouble(value, 0, 0, callback); }
    void SetPosUnsignedLong(EngUInt32 value, char callback) { SetPosDouble(value, 0, 0, callback); }
    double GetPosDouble() const { return IsOwnType() ? m_position : -1.0; }
    float GetPosFloat() const { return (float)GetPosDouble(); }
    int GetPos() const { return IsOwnType() ? (int)m_position : -1; }
    EngInt32 GetPosLong() const { return GetPos(); }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    double GetPage() const { return m_page; }
    double GetStep() const { return m_step; }
    float GetSnap() const { return m_snap; }
    char IsIntegerMode() const { return m_integer; }
    void ArrowPress(int direction);
    void Jump(int direction);
    void DraggingOver();
    double ApplySnap(double value);

    // ---- thumb on the screen (along the bar's axis) ----
    // The thumb's leading edge.
    float GetScreenPos();
    // The value a thumb centred on the screen coordinate stands for.
    double DoGetPosFromScreen(float along);
    char IsMouseVieportCursorInButton();

    // ---- number text ----
    void UpdateText();

    // ---- binding ----
    void RegisterFloatVariable(float* v, float mult, char callback);
    void RegisterLongVariable(EngInt32* v, EngInt32 mult, char callback);
    void RegisterUnsignedLongVariable(EngUInt32* v, EngUInt32 mult, char callback);
    void RegisterIntVariable(int* v, int mult, char callback);
    void RegisterCharVariable(char* v, char callback);
    void RegisterUnsignedCharVariable(unsigned char* v, char callback);
    void UpdateFromRegisteredVariable(char callback);

    // ---- virtual operations ----
    void Render() override;
    char HandleMouseButtonPressed(char button, char down, char extra) override;
    char HandleMouseButtonDoubleClicked(char button) override;
    void HandleMouseButtonPressCanceled() override;
    char HandleMouseMove() override;
    char HandleMouseWheel(int delta) override;
    char HandleKeyDown(int key) override;
    char KeepFocusOnMouseMove() override;
    void Deactivate() override;

    void RenderNoPrepare();
    void RenderButton(MWinTextureState state);

protected:
    MWinScrollbar(MWin* mwin, const char* id, MWinWindow* parent, MWinButtonType type, const char* skin,
                  const ENG_CHAR* text, float x, float y, float w, float h);
    char IsOwnType() const { return GetType() == m_own_type; }
    char CheckType();
    char Vertical() const { return m_own_type == MWIN_BUTTON_VERT_SCROLLBAR; }
    // The bar along its axis on the screen, the track and the layout sizes.
    void Bar(float* start, float* length);
    void Track(float* start, float* length);
    float MouseAlong();
    float LayoutValue(int horizontal, int vertical);
    void SetAutoText(char on, char decimals, char keep_label, float mult, char brackets, int max_decimals);
    void WriteBack();
    char ReadBound(double* value);
    void MoveToBound(char callback);

    MWinButtonType m_own_type;
    double m_position;
    double m_min;
    double m_max;
    double m_page;
    double m_step;
    int m_auto_text;  // 0 off, else decimals + 1
    int m_label_length;
    float m_auto_mult;
    float m_snap;
    char m_brackets;
    char m_integer;
    char m_moved_while_dragging;
    float m_grab;
};

class MWinHorzScrollbar : public MWinScrollbar {
public:
    MWinHorzScrollbar(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, const ENG_CHAR* text,
                      float x, float y, float w, float h);
    void SetAutoTextFloat(char on, char decimals, char keep_label, float mult, char brackets);
    float GetScreenXPos() { return GetScreenPos(); }
    double GetXPosFromScreen(float x) { return DoGetPosFromScreen(x); }
    double DoGetXPosFromScreen(float x) { return DoGetPosFromScreen(x); }
};

class MWinVertScrollbar : public MWinScrollbar {
public:
    MWinVertScrollbar(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, const ENG_CHAR* text,
                      float x, float y, float w, float h);
    void SetAutoTextFloat(char on, char decimals, char keep_label, float mult);
    float GetScreenYPos() { return GetScreenPos(); }
    double GetYPosFromScreen(float y) { return DoGetPosFromScreen(y); }
    double DoGetYPosFromScreen(float y) { return DoGetPosFromScreen(y); }
};
