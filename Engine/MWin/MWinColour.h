// The colour picker: three horizontal scrollbars stacked in the control's
// area, for hue, saturation and brightness, each drawn over a gradient of
// what it would give. The picker keeps the RGB colour the three positions
// give and may be bound to a ColourRGB variable, read and written with a
// multiplier and an offset (the variable holds colour x multiplier + offset).
//
// The colour maths runs on the toolkit's hue table, which exists without a
// graphics device; the three gradient textures are shared by all pickers and
// are uploaded only when the pixels they should show changed.
#pragma once
#include "Engine/MWin/MWinButton.h"

class MWinHorzScrollbar;

enum { MWIN_COLOUR_BAR_W = 256, MWIN_COLOUR_BAR_H = 32, MWIN_COLOUR_BARS = 3 };
// The room between two bars of a picker, in units of the 640 x 480 space.
constexpr float MWIN_COLOUR_BAR_GAP = 4.0f;

// Entry i of the hue table: red, magenta, blue, cyan, green, yellow and back.
void MWinColourFillHueTable(ColourRGB table[256]);

class MWinColour : public MWinButton {
public:
    MWinColour(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, const ENG_CHAR* text, float x,
               float y, float w, float h);
    ~MWinColour() override;

    void Set(float r, float g, float b, char callback);
    void Set(const ColourRGB* c, char callback);
    void Get(float* r, float* g, float* b);
    void Get(ColourRGB* c);
    void RegisterVariable(ColourRGB* v) { RegisterVariableMult(v, 1, 0); }
    void RegisterVariableMult(ColourRGB* v, float multiplier, float offset);
    void UpdateFromRegisteredVariable(char callback);
    void UpdateVar();
    void CalcCurrentColour();
    void UpdateFromCurrentValues(char callback);
    void UpdateFromScrollbars(char callback);
    void UpdatePartsFromValue();
    void Reset();

    // State, for screens and tests.
    float GetHue() const { return m_hue; }
    float GetSaturation() const { return m_saturation; }
    float GetBrightness() const { return m_brightness; }
    const ColourRGB* GetColour() const { return &m_colour; }
    MWinHorzScrollbar* GetBar(int i) { return i >= 0 && i < MWIN_COLOUR_BARS ? m_bars[i] : nullptr; }
    // Times a gradient was uploaded into a shared texture.
    long GetUploads() const { return m_uploads; }

    void ScrollbarsCallback(MWin* mwin, MWinButtonCallbackInfo* info, int bar, int unused);

    void PositionUpdated() override;
    void Render() override;
    char HandleMouseButtonPressed(char button, char down, char extra) override;
    char HandleMouseButtonDoubleClicked(char button) override;
    void HandleMouseButtonPressCanceled() override;
    char HandleMouseMove() override;
    char HandleMouseWheel(int delta) override;
    char HandleKeyDown(int) override { return 0; }
    char KeepFocusOnMouseMove() override;
    void Deactivate() override;

private:
    void CreateScrollbarsIfNeeded();
    void BuildPixels();
    void Report();
    char AnyBarDragging();
    void Upload(int bar);

    ColourRGB m_colour;
    float m_multiplier, m_offset;
    float m_hue, m_saturation, m_brightness;
    unsigned char* m_pixels[MWIN_COLOUR_BARS];
    MWinHorzScrollbar* m_bars[MWIN_COLOUR_BARS];
    unsigned long m_version;  // grows with every rebuild of the pixels
    long m_uploads;
};

void MWinColour_ScrollbarsCallback(MWin* mwin, MWinButtonCallbackInfo* info, int bar, int unused, void* picker);
