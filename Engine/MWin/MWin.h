// The window toolkit's root object, as far as the engine's services need it:
// the OK/Cancel popup. The full toolkit replaces this header; until then
// MWinPopupFake.cpp keeps the popup request so that it can be answered in
// code (MWinPopupFake.h).
#pragma once

#include "Engine/EngTypes.h"

class MWin {
public:
    // Builds an OK/Cancel popup over the current screen (no title when title
    // is null or empty) and returns at once: 1 when it could be set up. When
    // the user answers, the popup closes first, then callback(this, 1 for OK
    // or 0 for Cancel, context) runs.
    char PopupOkCancel(const ENG_CHAR* title, const ENG_CHAR* message,
                       void (*callback)(MWin*, char result, void* context), void* context);
};
