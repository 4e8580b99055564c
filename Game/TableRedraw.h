// Drawing a frame of play whole or only where it changed. While cards are
// held and nothing else moves, the table under them (board, felt, piles) is
// kept off screen from the first frame of the drag; each later frame puts
// it back where the held cards were and where they are now, draws the held
// cards and the overlay there only, and shows only that rectangle. A frame
// whose held cards did not move draws and shows nothing. Anything else (card
// animations, bursts, camera moves, window sizes, the screens, replays,
// tutorials, the end-of-game shows, an overlay that changes) draws the whole
// frame.
#pragma once
#include <cstdint>
#include <string>

#include "Engine/Render/EngStillFrame.h"

class Game;

class TableRedraw {
public:
    explicit TableRedraw(Game* game);
    TableRedraw(const TableRedraw&) = delete;
    TableRedraw& operator=(const TableRedraw&) = delete;

    // Draws the table of play into the back buffer, whole or in part.
    void Draw();
    // Ends the frame after everything over the table was drawn.
    void EndFrame();
    // Frees the kept table (before the device goes); the next drag keeps
    // it again.
    void Release();

    // What the last frame did, for tests and benchmarks.
    enum FrameKind { FRAME_WHOLE, FRAME_KEPT, FRAME_PART, FRAME_NOTHING };
    FrameKind LastFrame() const { return last; }
    const EngPixelRect& LastRect() const { return shown; }

private:
    char HeldCardsOnly() const;
    uint64_t StillKey() const;
    EngPixelRect HeldRect() const;
    void DrawWhole();

    Game* game;
    EngStillFrame still;
    uint64_t still_key = 0;
    std::string overlay_key;
    EngPixelRect held;        // where the held cards are in the back buffer
    char back_kept = 0;       // the back buffer holds the last frame shown
    char scissored = 0;
    FrameKind last = FRAME_WHOLE;
    EngPixelRect shown;
    double projection[16] = {};
    int viewport[4] = {};
};
