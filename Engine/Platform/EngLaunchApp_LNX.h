// Opening one file with a program the player chose: an executable started
// with the argument vector {program, file}, or a desktop entry (".desktop")
// launched through GIO with the file. Never through a shell, so any
// character in either path reaches the program as it stands.
#pragma once
#include <string>

// 0 when the program was started; non-zero when it could not be.
int EngLaunchAppWithFile_LNX(const char* app, const char* file);

// True when path names a desktop entry rather than a program.
char EngIsDesktopEntry_LNX(const char* path);

// A modal GTK file chooser starting in folder: pictures (extensions given as
// "bmp;jpg;tga", any letter case) or, with programs set, executables and
// desktop entries (the chooser opens on /usr/share/applications when folder
// is empty). 1 with the chosen path (Latin-1) in out; 0 when cancelled.
char EngChooseFile_LNX(const char* title, const char* folder, const char* extensions, char programs,
                       std::string* out);
