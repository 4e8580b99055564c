// The layout snapshot of a solitaire: its first deal as it lies once dealt,
// written as a saved-game file that every player's game-options panel shows
// until the player has a table of their own. It is made on a table of its
// own (engine, animation layer and card set), so that the player's game,
// saved game and snapshot, statistics, clock and screens are never touched.
#pragma once

class Game;

// What the deal is played with: the player's options for the solitaire.
struct GameLayoutSnapshotOptions {
    int autoplay_level = 0;
    int card_tilt = 0;
    int card_jitter = 0;
};

enum {
    // The deal of the snapshot.
    GAME_LAYOUT_SNAPSHOT_DEAL = 1,
    // The animation ticks the deal may take before it is cut short.
    GAME_LAYOUT_SNAPSHOT_MAX_TICKS = 100000,
};

// Deals deal 1 of the solitaire with that code on a scratch table, plays its
// animations out (at most GAME_LAYOUT_SNAPSHOT_MAX_TICKS ticks, then
// "Warning: animations not completed" and the rest is cancelled) and writes
// the table to path (NAME.tmp, then renamed). `game` is only held by the
// scratch card set. 1 when the file was written.
char GameLayoutSnapshotBuild(Game* game, const char* code, const char* path,
                             const GameLayoutSnapshotOptions& options);
