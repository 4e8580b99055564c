// The start-up dialog on the desktop's native dialogs (ResolutionDoDialog_LNX
// in Resolution.h runs it).
#pragma once
#include "Engine/EngDialogs.h"

// Called with the dialog's window once it is filled, just before it runs
// (tests drive the dialog from there). Null: none.
typedef void (*ResolutionDialogShownCB)(EngGuiWindowRef window);
void ResolutionDialogSetShownCB(ResolutionDialogShownCB cb);
