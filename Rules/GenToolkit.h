// What the rules engine asks of the window toolkit: starting and stopping
// it, a message popup that reports when it closes, and a short notice. The
// game implements it over its toolkit; tests give fakes. Every default does
// nothing and answers "no".
#pragma once

class GenToolkit {
public:
    // Called when the popup closes, with the button that closed it.
    typedef void (*PopupDoneFunc)(GenToolkit* toolkit, char button, void* data);

    virtual ~GenToolkit() {}
    virtual char IsOn() { return 0; }
    virtual void Startup() {}
    virtual void Shutdown() {}
    virtual char IsPopupOpen() { return 0; }
    virtual void PopupMessage(const char*, PopupDoneFunc, void*) {}
    virtual void PopupNoticeForTime(const char*, float) {}
};
