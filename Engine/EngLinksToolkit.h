// What the web links ask of the window toolkit a page was opened from: to
// tell the player something, and to ask OK / Cancel before a page opens. The
// toolkit (MWin) implements it; the links hold no toolkit of their own.
#pragma once
#include "Engine/EngTypes.h"

class EngLinksToolkit;

// The player's answer to a question: 1 OK, anything else Cancel.
typedef void (*EngLinksAnswer)(EngLinksToolkit* toolkit, char answer);

class EngLinksToolkit {
public:
    // 1 while the toolkit is up and can show a popup.
    virtual char LinksToolkitIsOn() = 0;
    virtual void LinksTell(const ENG_CHAR* text) = 0;
    // Asks the question; `answered` gets the answer once the player gives it.
    virtual void LinksAskOkCancel(const ENG_CHAR* text, EngLinksAnswer answered) = 0;

protected:
    ~EngLinksToolkit() = default;
};
