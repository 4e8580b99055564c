// The player's files found damaged. Such a file is never just deleted: it is
// set aside beside itself as "NAME.damaged" (one set aside earlier under that
// name is replaced, so the last one is kept), and waits to be told to the
// player, once, with the reason it could not be used.
#pragma once

enum EngFileFault {
    ENG_FILE_FAULT_DAMAGED,     // there in full, but what it holds is wrong
    ENG_FILE_FAULT_CUT_SHORT,   // shorter than what it holds needs
    ENG_FILE_FAULT_UNREADABLE,  // there, but it could not be opened or read
    ENG_FILE_NUM_FAULTS
};

// Sets the file aside and keeps it to be told. 1 when it was set aside; a
// file that could not be moved stays where it was (logged, and told too).
char EngFileSetAsideDamaged(const char* path, EngFileFault fault);
// 1 when a file is there under the path, readable or not.
char EngFilePresent(const char* path);
// The name a damaged file is set aside under.
void EngFileDamagedName(const char* path, char* out, int out_size);
// The fault's word from the language file ("damaged", "cut short", ...).
const char* EngFileFaultText(EngFileFault fault);
// Nothing waits to be told (a new session of the game).
void EngFileDamagedStart();
// 1 while a set-aside file waits to be told.
char EngFileDamagedWaiting();
// The title and text telling every file that waits, from the language file;
// 0 when none waits or the text does not fit.
char EngFileDamagedText(char* title, int title_size, char* text, int text_size);
// The files that waited have been told.
void EngFileDamagedTold();
