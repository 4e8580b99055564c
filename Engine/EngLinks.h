// Small services on top of the desktop: web links (with an optional "Go
// Online ?" question in the toolkit), plain-text clipboard, the system
// version, a character test, a CPU diagnostic, the resolution note in the log
// and the menu-bar family, which has no menu bar to drive on this desktop.
// Main thread only.
#pragma once

#include "Engine/EngLinksToolkit.h"
#include "Engine/EngTypes.h"

class EngTexture;

// The address the go-online functions work on (shared with the callbacks).
extern char various_go_online_url[512];

// Web addresses. Only http:// and https:// addresses are opened, by starting
// xdg-open with the address as its one argument (no shell); 1 when it
// started, 0 when the address is refused or the opener cannot start. The
// opener's answer is not waited for: the main loop takes it later, and an
// opener that could not open the page is logged (and told in the toolkit
// the page was opened from).
char VariousGoOnlineNow(const char* url);
// Takes the openers' answers that have come in: a page opened from the
// toolkit that could not open is told in this one (when given), and a page
// that opened ends the game where its opening asked for that. The toolkit
// calls it on every tick.
void VariousGoOnlineTakeAnswers(EngLinksToolkit* toolkit);
// Opens the address, asking first where the window mode's ask flag says so
// and ending the game once it is open where its exit flag says so. From full
// screen the game ends only where it would end in a window too; otherwise it
// leaves full screen, opens the page beside its window and goes on. A page
// the desktop cannot open (no web browser) is told in the toolkit given once
// the opener says so, and the game goes on; a game that ends for a page ends
// once the opener took it.
void VariousGoOnline(EngLinksToolkit* toolkit, const char* prompt, const char* url, char ask_full,
                     char ask_windowed, char exit_full, char exit_windowed);
// The maker's web site (setting "WebSiteAddress" of Resources/Settings.txt),
// with "/" and the path appended when a path is given. While the site is
// not configured, the toolkit says so instead (when one is given).
void VariousGoOnlineToBrackwen(EngLinksToolkit* toolkit, const char* prompt, const char* path, char ask_full,
                               char ask_windowed, char exit_full, char exit_windowed);
// What a player who asks for an online service is told while its address in
// Resources/Settings.txt is not configured (EngSettingsAddressConfigured).
const ENG_CHAR* VariousNotConfiguredText();
// The answers to the questions asked before a page opens: with the game
// ending once the page is open, and without.
void VariousGoOnline2(EngLinksToolkit* toolkit, char result);
void VariousGoOnline3(EngLinksToolkit* toolkit, char result);

// Clipboard (texts are ISO Latin-1).
char VariousCopyClipboardFromString(const char* text);
char VariousPasteClipboardToString(char* buffer, int size);

// The running kernel's version packed as major (two decimal digits), minor
// and patch (one digit each, at most 9): 6.1.8 reads as hexadecimal 0x0618.
long EngMiscGetOsxVersion_LNX();
long EngUtilsGetOsxVersion_LNX();
char EngMiscIsCharAlphaNumeric(char ch, char blank, char dot, char comma, char dash);
// Every 2 seconds logs the processor share of the processes whose command
// name holds `name` and the frame rate.
void EngMiscShowFrameRatePeriodically_LNX(const char* name);
void CommonAddResolutionToLogfile(char n);

// Menu bar: there is none; every query answers 0.
char EngMenuDisable();
char EngMenuIsEnabled();
char EngMenuEnable();
char EngMenuAddCol(char*);
char EngMenuAddRowToCol(int, char*, char*, void (*)(char), char);
char EngMenuAddSubMenuToCol(int, char*);
char EngMenuAddRowToSubMenu(int, int, char*, char*, void (*)(char), char);
int EngMenuGetNumCols();
int EngMenuGetNumRowsInCol(int);
int EngMenuGetNumSubsInRow(int, int);
char EngMenuMouseMove(int, int);
char EngMenuMousePress(char, char);
char EngMenuIsOn();
char EngMenuIsShown();
char EngMenuIsHidden();
int EngMenuGetMenuBarHeight();
int EngMenuGetMenuBarScreenHeight();
void EngMenuNew();
void EngMenuSetupTextures(EngTexture*, EngTexture*, EngTexture*, EngTexture*, EngTexture*, EngTexture*,
                          EngTexture*, EngTexture*);
void EngMenuSetSizes(int, float, float, int, int, int, int, int, int, char);
void EngMenuSetTextColours(float, float, float, float, float, float, float, float, float);
void EngMenuAutoHide(char);
void EngMenuHide();
void EngMenuTurnOn();
void EngMenuTurnOff();
void EngMenuHideNow();
void EngMenuUnhideNow();
void EngMenuFree();
void EngMenuCheckRow(int, int, char);
void EngMenuCheckRowUsingUserData(int, char, char, char);
void EngMenuCheckSubRow(int, int, int, char);
void EngMenuCheckSubRowUsingUserData(int, int, char, char, char);
void EngMenuEnableRow(int, int, char);
void EngMenuEnableSubRow(int, int, int, char);
void EngMenuUpdateBoxPositions();
void EngMenuSetFullViewport();
void EngMenuSetMainScreenViewport();
void EngMenuSetExtraMenuText(char, char*);
void EngMenuRender();
void EngMenuExit();
