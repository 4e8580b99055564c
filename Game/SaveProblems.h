// The player's files that a save could not write, kept until the game can
// tell the player. Each kind is told once: after that its failures are only
// logged, until a save of that kind goes through again. What was on disk
// before a failed save stays as it was.
#pragma once

enum SaveKind {
    SAVE_KIND_GAME_IN_PLAY,
    SAVE_KIND_PROFILE,
    SAVE_KIND_STATS,
    SAVE_KIND_SCORES,
    SAVE_KIND_SETTINGS,
    SAVE_KIND_BOARD,
    SAVE_KIND_DECK,
    SAVE_KIND_FRIENDS,
    SAVE_NUM_KINDS
};

// A new session of the game: nothing waits and nothing has been told.
void SaveProblemsStart();
// The outcome of a save of that kind to that file. 1 when a failure now
// waits to be told.
char SaveProblemsNote(SaveKind kind, char saved, const char* path);
// 1 while a failure waits to be told.
char SaveProblemsWaiting();
// The title and the text telling every failure that waits, from the
// language file; 0 when none waits or the text does not fit.
char SaveProblemsText(char* title, int title_size, char* text, int text_size);
// The failures that waited (of that kind) have been told.
void SaveProblemsTold();
void SaveProblemsTold(SaveKind kind);
