/*
 * Forwards each popup call unchanged to its _LNX function; the methods use no state of the class
 * and check no arguments themselves.
 */
#include "Engine/EngNativePopups.h"

#include "Engine/EngPopup.h"

void EngNativePopups::ShowAlert(char type, const ENG_CHAR* title, const ENG_CHAR* message) {
    EngMiscShowPopupMessage_LNX(type, title, message);
}

char EngNativePopups::AskOkCancel(const ENG_CHAR* message, const ENG_CHAR* explanation) {
    return EngMiscAskOkCancel_LNX(message, explanation);
}

char EngNativePopups::OpenFile(const char* path) { return EngMiscOpenFileInViewer_LNX(path); }
