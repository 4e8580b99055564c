// What the rules engine asks of the window toolkit: starting and stopping
// it, a message popup that reports when it closes, and a short notice. The
// game implements it over its toolkit; tests give fakes.
#pragma once

class GenToolkit {
public:
    // Called when the popup closes, with the button that closed it.
    typedef void (*PopupDoneFunc)(GenToolkit* toolkit, char button, void* data);

    virtual ~GenToolkit() {}
    virtual char IsOn() = 0;
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
    virtual char IsPopupOpen() = 0;
    virtual void PopupMessage(const char* text, PopupDoneFunc done, void* data) = 0;
    virtual void PopupNoticeForTime(const char* text, float seconds) = 0;
};
