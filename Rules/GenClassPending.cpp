// First simple versions of members that the saved-game code completes. Each
// moves out of this file when its full version is written.
#include "Rules/GenClassInternal.h"

void GenClass::SaveInitVars() { saving = 0; }

void GenClass::SaveExit() {}

void GenClass::RemoveSavedGameForCurrentGame() {}
