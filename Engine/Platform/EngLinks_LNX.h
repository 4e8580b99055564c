// The desktop halves of the link and clipboard services.
#pragma once

#include <functional>
#include <string>

// Starts a program with an argument vector (argv[0] is looked up in PATH),
// without a shell and without waiting for it; returns 0 when it started.
int EngLinksSpawn_LNX(const char* const argv[]);
// Starts the desktop's opener and returns at once: 0 when it started,
// otherwise the error of starting it (answered is not called then). A
// thread of its own waits for the opener's answer (five seconds at most:
// xdg-open takes about a second to find that no browser is there on a busy
// machine) and hands it to answered: 0 when it took the request (it ended
// with 0, or is still busy then, as an opener that runs the browser in the
// foreground is), otherwise its exit status (xdg-open ends with 3 when no
// program can open the address).
int EngLinksOpen_LNX(const char* const argv[], std::function<void(int answer)> answered);

// Clipboard through SDL, converting between ISO Latin-1 and UTF-8: 1 done.
char EngClipboardSetText_LNX(const char* latin1);
// The clipboard's text as ISO Latin-1 (characters it cannot hold dropped);
// 0 when there is no text or the clipboard cannot be read.
char EngClipboardGetText_LNX(std::string* latin1);
