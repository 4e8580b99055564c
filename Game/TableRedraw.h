// Drawing a frame of play whole or only where it changed. While cards are
// held or fly (a move, a deal, auto-play, an undo) and nothing else moves,
// the table under them (board, felt, piles) is kept off screen from the
// first such frame; each later frame puts it back where the moving cards
// were and where they are now, draws them and the overlay there only, and
// shows only that rectangle. A frame whose cards did not move draws and
// shows nothing; a card that left or joined a pile has the kept table
// drawn again where that pile was and is. On a table where nothing moves,
// whose panels' texts change by the second, the panels' rectangles of the
// table are kept: each change of those texts alone is drawn there only.
// A tutorial's advice over a still table is drawn with it: a change of it
// draws the whole frame. Anything else (bursts, camera moves, window sizes,
// the screens, replays, cards moving under a tutorial, the end-of-game
// shows, an overlay that changes while cards move) draws the whole frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Render/EngStillFrame.h"
#include "Game/Misc.h"

class CardGroup;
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
    // The second rectangle a part frame showed (a panel's text changed
    // away from the moving cards); empty when it showed one.
    const EngPixelRect& LastSecondRect() const { return shown_also; }
    // Where the last part frame left out the table and the held cards'
    // shadow, under the held cards' opaque middle (software renderers only);
    // empty when it left out nothing.
    const EngPixelRect& LastLeftOut() const { return left_out; }
    // Whether the kept picture can put back that rectangle.
    char KeptHolds(const EngPixelRect& r) const { return still.Holds(r); }

private:
    char PlainTable() const;
    uint64_t ViewKey() const;
    void Piles(std::vector<CardGroup*>* out) const;
    EngPixelRect MovingRect() const;
    EngPixelRect HeldCardsCover() const;
    EngPixelRect PileRect(CardGroup* g) const;
    EngPixelRect ChangedPiles();
    EngPixelRect OverlayChange();
    char KeepTable();
    char KeepPanels();
    void DrawOverKept(const std::vector<EngPixelRect>& drawn_parts, const EngPixelRect& show,
                      const EngPixelRect& also = EngPixelRect(), const EngPixelRect& covered = EngPixelRect());
    void DrawWhole();
    void DrawStillTable(char was_still);

    Game* game;
    EngStillFrame still;
    uint64_t view_key = 0;
    std::vector<CardGroup*> piles;
    std::vector<uint64_t> pile_keys;      // each pile as the kept table holds it
    std::vector<EngPixelRect> pile_rects;  // and where it was drawn there
    std::string overlay_key;
    MiscPanel panels_seen[MISC_MAX_PANELS];  // the panels as the frame last shown drew them
    int panel_count = -1;
    std::vector<EngPixelRect> panel_changes;  // each changed panel's rectangle, before and now
    EngPixelRect moving;      // where the held and flying cards are in the back buffer
    char back_kept = 0;       // the back buffer holds the last frame shown
    char scissored = 0;
    // The last frame was of a table where nothing moved; the kept table is
    // that table's and the back buffer shows it, the overlay drawn over it.
    char still_table = 0, panels_kept = 0;
    char drawn = 0;  // the table was drawn in this frame
    uint64_t still_view_key = 0;
    uint64_t tutorial_key = 0;  // the tutorial's picture the last still table drew
    long generation = -1;  // the window's buffers' count the kept pictures are of
    FrameKind last = FRAME_WHOLE;
    EngPixelRect shown, shown_also, left_out;
    double projection[16] = {};
    int viewport[4] = {};
};
