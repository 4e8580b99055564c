// The menu-bar family: the game window has no menu bar on this desktop, so
// every call returns at once and every query answers 0 (none, off, no height).
#include "Engine/EngLinks.h"

// Answers the menu interface with stubs that keep no state, so the calls may come in any order,
// even before EngMenuNew or after EngMenuFree. Arguments are ignored: pointers are not read and
// may be null, and row callbacks are neither kept nor called.
char EngMenuDisable() { return 0; }
char EngMenuIsEnabled() { return 0; }
char EngMenuEnable() { return 0; }
char EngMenuAddCol(char*) { return 0; }
char EngMenuAddRowToCol(int, char*, char*, void (*)(char), char) { return 0; }
char EngMenuAddSubMenuToCol(int, char*) { return 0; }
char EngMenuAddRowToSubMenu(int, int, char*, char*, void (*)(char), char) { return 0; }
int EngMenuGetNumCols() { return 0; }
int EngMenuGetNumRowsInCol(int) { return 0; }
int EngMenuGetNumSubsInRow(int, int) { return 0; }
char EngMenuMouseMove(int, int) { return 0; }
char EngMenuMousePress(char, char) { return 0; }
char EngMenuIsOn() { return 0; }
// Shown and hidden both answer 0, so neither can be taken as the opposite of the other.
char EngMenuIsShown() { return 0; }
char EngMenuIsHidden() { return 0; }
// A height of 0 lets layout code subtract the bar without losing any of the window.
int EngMenuGetMenuBarHeight() { return 0; }
int EngMenuGetMenuBarScreenHeight() { return 0; }

void EngMenuNew() {}
void EngMenuSetupTextures(EngTexture*, EngTexture*, EngTexture*, EngTexture*, EngTexture*, EngTexture*,
                          EngTexture*, EngTexture*) {}
void EngMenuSetSizes(int, float, float, int, int, int, int, int, int, char) {}
void EngMenuSetTextColours(float, float, float, float, float, float, float, float, float) {}
void EngMenuAutoHide(char) {}
void EngMenuHide() {}
void EngMenuTurnOn() {}
void EngMenuTurnOff() {}
void EngMenuHideNow() {}
void EngMenuUnhideNow() {}
void EngMenuFree() {}
// Check marks and enabled states are not remembered, so callers must keep their own copy if they
// need one.
void EngMenuCheckRow(int, int, char) {}
void EngMenuCheckRowUsingUserData(int, char, char, char) {}
void EngMenuCheckSubRow(int, int, int, char) {}
void EngMenuCheckSubRowUsingUserData(int, int, char, char, char) {}
void EngMenuEnableRow(int, int, char) {}
void EngMenuEnableSubRow(int, int, int, char) {}
void EngMenuUpdateBoxPositions() {}
void EngMenuSetFullViewport() {}
void EngMenuSetMainScreenViewport() {}
void EngMenuSetExtraMenuText(char, char*) {}
void EngMenuRender() {}
void EngMenuExit() {}
