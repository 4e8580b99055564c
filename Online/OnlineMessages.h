// How the online services speak to the player: message popups and short
// notices in the game's toolkit, with the text of a language token and its
// English fallback. Tests install a hook that receives every message in
// place of the toolkit.
#pragma once

class MWin;

typedef void (*OnlineMessageHook)(const char* title, const char* text);
void OnlineSetMessageHook(OnlineMessageHook hook);

// 1 when messages can be shown: a hook is installed, or the toolkit is on
// and shows no popup.
char OnlineCanShowMessages(MWin* mwin);
// A message popup (title may be null); nothing without a toolkit or hook.
void OnlineMessage(MWin* mwin, const char* title, const char* text);
// A notice shown for two drawn frames while the caller blocks.
void OnlineNotice(MWin* mwin, const char* title, const char* text);
// A native alert that waits for the player (used while the game's window
// does not exist); the hook takes it when installed. type: see EngPopup.h.
void OnlineAlert(char type, const char* title, const char* text);
// The language text of a token, or the fallback.
const char* OnlineText(const char* token, const char* fallback);
