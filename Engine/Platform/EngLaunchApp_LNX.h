// Opening one file with a program the player chose: an executable started
// with the argument vector {program, file}, or a desktop entry (".desktop")
// launched through GIO with the file. Never through a shell, so any
// character in either path reaches the program as it stands.
#pragma once

// 0 when the program was started; non-zero when it could not be.
int EngLaunchAppWithFile_LNX(const char* app, const char* file);

// True when path names a desktop entry rather than a program.
char EngIsDesktopEntry_LNX(const char* path);
