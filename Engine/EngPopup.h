// Popup messages: a native alert with one OK button, used by start-up
// failures and fatal exits. A popup can be stored first and shown later, once
// the window and the graphics device are gone.
#pragma once
#include "Engine/EngPopupPlatform.h"
#include "Engine/EngTypes.h"

// Popup kinds: 1 and 2 caution, 3 note, anything else plain. 0 shows what is
// stored.
enum {
    ENG_POPUP_PLAIN = 0,
    ENG_POPUP_WARNING = 1,
    ENG_POPUP_ERROR = 2,
    ENG_POPUP_NOTE = 3,
};

// Longest stored texts (without the terminator).
enum { ENG_POPUP_TITLE_MAX = 63, ENG_POPUP_MESSAGE_MAX = 127 };

void EngMiscSetPopupMessageTexts(char type, const ENG_CHAR* title, const ENG_CHAR* message);
char EngMiscArePopupMessageTextsSet();
// The stored popup's kind (for the exit roads).
char EngMiscGetPopupMessageType();

// Stores the texts when a type or a text is given, then shows the stored
// popup. While a graphics device is up the program is ended first; when the
// call comes from inside a main-loop pass, the ending and the alert wait for
// the end of that pass.
void EngMiscShowPopupMessage(char type, const ENG_CHAR* title, const ENG_CHAR* message);

// The native alert (GTK): waits until the user dismisses it.
void EngMiscShowPopupMessage_LNX(char type, const ENG_CHAR* title, const ENG_CHAR* message);

// Until the program passes its own in, the native ones.
void EngMiscSetPopupPlatform(EngPopupPlatform* platform);
EngPopupPlatform* EngMiscGetPopupPlatform();

// The native OK/Cancel alert and file opener.
char EngMiscAskOkCancel_LNX(const ENG_CHAR* message, const ENG_CHAR* explanation);
char EngMiscOpenFileInViewer_LNX(const char* path);

// For the main loop: a popup asked for while the device was up waits for the
// end of the pass. Take returns 1 (and the popup's kind) when one waits.
char EngMiscTakeDeferredPopup(char* type);
char EngMiscIsPopupDeferred();
void EngMiscForgetDeferredPopup();
// Shows the stored popup as the given kind and clears the stored kind.
void EngMiscShowStoredPopupMessage(char type);
