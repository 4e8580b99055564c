// The frame: a panel drawn behind other controls, with a body, a heading
// band showing the control's text as title, and optionally a close button
// ("X" at the heading's right end) that runs a close callback when clicked
// or when Escape is pressed.
#pragma once
#include "Engine/MWin/MWinButton.h"

class MWinFrameButton : public MWinButton {
public:
    MWinFrameButton(MWin* mwin, const char* id, MWinWindow* parent, const char* skin, const ENG_CHAR* text, float x,
                    float y, float w, float h);
    ~MWinFrameButton() override;

    void Reset();
    void AddCloseButton(void (*cb)(), char escape_closes);
    void AddCloseButton(MWinButtonCallback1 cb, char escape_closes);
    char HasCloseButton() const { return m_close_button; }
    char IsOverCloseButton() const { return m_over_close; }
    // The close button's rectangle on the screen.
    Dimension CloseButtonArea();

    void PositionUpdated() override;
    void Render() override;
    char HandleMouseButtonPressed(char button, char down, char extra) override;
    void HandleMouseButtonPressCanceled() override {}
    char HandleMouseMove() override;
    char HandleKeyDown(int key) override;
    char KeepFocusOnMouseMove() override { return 0; }

private:
    void Close();
    float HeadingHeight();
    float CloseWidth();

    EngUInt8 m_close_button;
    MWinButtonCallback1 m_close_cb;
    void (*m_plain_close_cb)();
    EngUInt8 m_escape_closes;
    EngUInt8 m_over_close;
};
