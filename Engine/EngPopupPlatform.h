#pragma once
#include "Engine/EngTypes.h"

// The platform services behind the alerts. The program passes the
// desktop's own (EngNativePopups) in at its start.
class EngPopupPlatform {
public:
    // One-button alert of the given kind.
    virtual void ShowAlert(char type, const ENG_CHAR* title, const ENG_CHAR* message) = 0;
    // Caution alert with OK (default) and Cancel; 1 for OK.
    virtual char AskOkCancel(const ENG_CHAR* message, const ENG_CHAR* explanation) = 0;
    // Opens a file in the user's viewer; 1 when the viewer started.
    virtual char OpenFile(const char* path) = 0;

protected:
    ~EngPopupPlatform() = default;
};
