// How the online services speak to the player: message popups and short
// notices in the game's toolkit, with the text of a language token and its
// English fallback.
#pragma once

class MWin;

// 1 when messages can be shown: the toolkit is on and shows no popup.
char OnlineCanShowMessages(MWin* mwin);
// A message popup (title may be null); nothing without a toolkit.
void OnlineMessage(MWin* mwin, const char* title, const char* text);
// A notice shown for two drawn frames while the caller blocks.
void OnlineNotice(MWin* mwin, const char* title, const char* text);
// The desktop's alert that waits for the player (used while the game's
// window does not exist). type: see EngPopup.h.
void OnlineAlert(char type, const char* title, const char* text);
// The language text of a token, or the fallback.
const char* OnlineText(const char* token, const char* fallback);
