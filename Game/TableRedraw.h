// Drawing a frame of play whole or only where it changed. The frame is drawn
// whole when the table is first shown, the camera or the window changes, or
// something other than its cards, panels and a tutorial's advice changes (a
// burst, the menu button, the screens, replays, the end-of-game shows);
// otherwise only the rectangles that changed are drawn and shown: where each
// held or flying card was and is, the cards that left, joined or changed in
// a pile, the panels whose text changed and the advice. While cards are held
// or fly the table under them (board, felt, piles) is kept off screen from
// the first such frame; each later frame puts it back in those rectangles
// and draws the moving cards and the overlay there, and a pile that changed
// is drawn again into the kept table. Where nothing moves, a change is drawn
// from the table itself in its rectangles, and the kept table is let go;
// a frame where nothing changed draws and shows nothing. On a table where
// nothing moves, whose panels' texts change by the second, the panels'
// rectangles of the table are kept: each change of those texts alone is
// drawn there only.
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
    // Frees the kept table (before the device goes); the next frame is drawn
    // whole.
    void Release();
    // Lets go of the table kept under moving cards once they have rested a
    // while: cards that fly again soon after (a move's autoplay, the next
    // step of a deal) find it still kept, and a table left alone holds no
    // copy of the window. When that is due (far off when nothing is kept).
    void Tick();
    double NextChangeDue() const;

    // What the last frame did, for tests and benchmarks.
    enum FrameKind { FRAME_WHOLE, FRAME_KEPT, FRAME_PART, FRAME_NOTHING };
    FrameKind LastFrame() const { return last; }
    // The rectangles the last frame drew and showed (the whole window for a
    // whole frame, none when it drew nothing).
    const std::vector<EngPixelRect>& LastRects() const { return shown; }
    // Whether the kept picture can put back that rectangle.
    char KeptHolds(const EngPixelRect& r) const { return still.Holds(r); }

private:
    // What a pile looked like in the frame last shown: a key of the pile as
    // a whole (its count, place, space and stack) and its rectangle, and a
    // key and a rectangle of each card.
    struct PileSeen {
        uint64_t key = 0;
        EngPixelRect rect;
        std::vector<uint64_t> card_keys;
        std::vector<EngPixelRect> card_rects;
    };
    // What changed since the frame last shown: every rectangle to draw, and
    // those where the table itself (its piles) changed.
    // Cards added on top of a pile with nothing else of it changed, and the
    // rectangle they cover.
    struct Added {
        size_t pile;
        int first, count;
        EngPixelRect rect;
    };
    struct Changes {
        std::vector<EngPixelRect> drawn, table;
        // Cards added on top of piles, where nothing drawn after them lies:
        // drawn over the kept table rather than the table drawn again.
        std::vector<Added> added;
        char all = 0;          // the whole window
        char panels_only = 0;  // only panels' texts
    };
    // What is under the moving cards and the overlay as a rectangle is drawn
    // again: the kept table put back, the table drawn there, or the table
    // drawn already.
    enum TableUnder { TABLE_PUT_BACK, TABLE_DRAWN_HERE, TABLE_DRAWN };

    char PlainTable() const;
    char CardsMove() const;
    uint64_t ViewKey() const;
    void Piles(std::vector<CardGroup*>* out) const;
    EngPixelRect CardRect(CardGroup* g, int i) const;
    EngPixelRect PileRect(CardGroup* g) const;
    EngPixelRect CardsCover(CardGroup* g, int first, int count) const;
    int SeePile(CardGroup* g, PileSeen* seen, std::vector<EngPixelRect>* changed) const;
    void ChangedPiles(Changes* c);
    const std::vector<CardGroup*>* PilesIn(const EngPixelRect& r);
    char LaidAlone(const Added& a, const Changes& c) const;
    void DrawAdded(const Added& a);
    uint64_t MovingRects(std::vector<EngPixelRect>* out) const;
    void OpaqueCovers(std::vector<EngPixelRect>* out) const;
    EngPixelRect HeldCardsCover() const;
    void AdviceRects(std::vector<EngPixelRect>* out) const;
    void BurstRects(std::vector<EngPixelRect>* out) const;
    EngPixelRect OverlayChange();
    void SeeAll();
    char Gather(Changes* c);
    char KeptHoldsAll(const std::vector<EngPixelRect>& rects) const;
    char KeepTable();
    char KeepPanels();
    void DrawParts(const Changes& c);
    void DrawOver(const std::vector<EngPixelRect>& parts, const std::vector<EngPixelRect>& holes, TableUnder under,
                  const std::vector<EngPixelRect>& drawn_here = {});
    void Show(FrameKind kind, const std::vector<EngPixelRect>& rects);
    void DrawWhole();
    void DrawWholeTable(char moving);
    void KeepPanelsInPart(const Changes& c);
    void ForgetKept();

    Game* game;
    EngStillFrame still;
    uint64_t view_key = 0;
    std::vector<CardGroup*> piles;
    std::vector<PileSeen> piles_seen;  // each pile as the frame last shown drew it
    std::vector<CardGroup*> piles_in;  // those that lie in a rectangle drawn again
    std::vector<EngPixelRect> moving;  // where the held and flying cards are in the back buffer
    uint64_t moving_key = 0;
    std::vector<EngPixelRect> advice;  // where the tutorial's advice is
    uint64_t tutorial_key = 0;
    std::vector<EngPixelRect> bursts;  // where the bursts over the table are
    std::string overlay_key;
    MiscPanel panels_seen[MISC_MAX_PANELS];  // the panels as the frame last shown drew them
    int panel_count = -1;
    std::vector<EngPixelRect> panel_changes;  // each changed panel's rectangle, before and now
    // The window shows the table as the keys above describe it; the back
    // buffer holds that frame too.
    char seen = 0, back_kept = 0;
    // The kept picture is the whole table under the moving cards, or the
    // still table's panels' rectangles alone.
    char table_kept = 0, panels_kept = 0;
    char scissored = 0;
    char drawn = 0;  // the table was drawn in this frame
    double moved_at = 0;   // the clock when cards last moved in a frame
    long generation = -1;  // the window's buffers' count the kept pictures are of
    FrameKind last = FRAME_WHOLE;
    std::vector<EngPixelRect> shown;
    double projection[16] = {};
    int viewport[4] = {};
};
