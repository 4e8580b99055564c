// The Pyramid family played through the pointer: which layout cards are
// free, kings and pairs adding up to 13 leaving for the discard pile, the
// stocks of Pyramid, TutsTomb and TriPeaks, and TriPeaks' score.
#include <algorithm>
#include <cmath>

#include "PlayHarness.h"
#include "StockClearAids.h"

using play::Table;
using stock_clear::MiddleClick;
using stock_clear::MiddleDrag;

namespace {

void Deal(Table& t, const char* code, unsigned int seed)
{
    t.host->tripeaks_unlocked = 1;
    t.Deal(code, seed);
}

// The reserve holding the card that was dealt to layout position `pos`
// (it lies exactly where the position's fan is), or -1.
int ReserveAt(Table& t, int pos)
{
    CardGroup* fan = t.Pile(300 + pos);
    for (int r = 0; r < t.Live()->vars.num_reserves; r++) {
        CardGroup* g = t.Pile(600 + r);
        if (g->num_cards == 1 && g->pos.x == fan->pos.x && g->pos.y == fan->pos.y) return r;
    }
    return -1;
}

// The layout's rows, top first, read from where the fans lie.
int RowOf(Table& t, int pos)
{
    std::vector<float> rows;
    for (int i = 0; i < 28; i++) rows.push_back(t.Pile(300 + i)->pos.y);
    std::sort(rows.begin(), rows.end(), [](float a, float b) { return a > b; });
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return static_cast<int>(std::find(rows.begin(), rows.end(), t.Pile(300 + pos)->pos.y) - rows.begin());
}

// The positions that cover `pos`, from the layout as laid out: the cards of
// the next row down that overlap it.
std::vector<int> CoverersOnTheTable(Table& t, int pos)
{
    std::vector<int> out;
    for (int j = 0; j < 28; j++)
        if (RowOf(t, j) == RowOf(t, pos) + 1 &&
            std::fabs(t.Pile(300 + j)->pos.x - t.Pile(300 + pos)->pos.x) < card_width)
            out.push_back(j);
    return out;
}

// A card is free exactly when every card covering it is gone: not while a
// coverer lies in the layout, nor while it waits in its reserve.
TEST(PyramidPlay, ALayoutCardIsFreeOnlyOnceItsCoverersAreGone)
{
    for (const char* code : {"PYRA", "TRPE"}) {
        int covered = 0;
        for (int pos = 0; pos < 28; pos++) {
            Table t;
            Deal(t, code, 2);
            std::vector<int> cover = CoverersOnTheTable(t, pos);
            if (cover.empty()) continue;
            covered++;
            SCOPED_TRACE(std::string(code) + " position " + std::to_string(pos));
            ASSERT_EQ(2u, cover.size());
            // Every card face up, the rows under the coverers' row cleared,
            // nothing waiting in a reserve.
            t.Live()->vars.num_reserves = 0;
            for (int i = 0; i < 28; i++) t.SetPile(300 + i, RowOf(t, i) > RowOf(t, pos) + 1 ? "" : "9C");
            t.gen->PyramidAutoplay(0, 0, 0);
            for (int c : cover) ASSERT_GE(ReserveAt(t, c), 0) << "coverer " << c << " is free";
            EXPECT_EQ(1, t.Count(300 + pos)) << "still covered by waiting cards";
            for (size_t k = 0; k < cover.size(); k++) {
                t.Pile(600 + ReserveAt(t, cover[k]))->SetNumCards(0);
                t.gen->PyramidAutoplay(0, 0, 0);
                bool all_gone = k + 1 == cover.size();
                EXPECT_EQ(all_gone ? 0 : 1, t.Count(300 + pos)) << cover.size() - k - 1 << " coverers left";
                EXPECT_EQ(all_gone, ReserveAt(t, pos) >= 0);
            }
        }
        EXPECT_EQ(std::string(code) == "PYRA" ? 21 : 18, covered);
    }
}

struct KingCase {
    const char* code;
    int place;  // where the king lies: 400 deck, 500 waste, 600 a reserve, 200 a tableau
    bool discarded;
};

TEST(PyramidPlay, AKingPickedUpLeavesAtOnceExceptInTriPeaks)
{
    const KingCase cases[] = {
        {"PYRA", 600, true}, {"PYRA", 500, true}, {"PYRA", 400, true},   {"TUTO", 500, true},
        {"TUTO", 400, false}, {"GIZA", 200, true}, {"GIZA", 600, true}, {"TRPE", 600, false},
    };
    for (const KingCase& c : cases) {
        std::string code = c.code;
        SCOPED_TRACE(code + " king on " + std::to_string(c.place));
        Table t;
        Deal(t, c.code, 12);
        if (c.place == 600)
            t.SetPile(600, "KH");
        else
            t.SetPile(c.place, c.place == 400 && code == "TUTO" ? "2C_ KH_" : "2C KH");
        if (code == "TRPE") {
            MiddleClick(t, c.place);
            EXPECT_EQ("KH", Table::Describe(t.Pile(600)));
            continue;
        }
        t.Click(c.place);
        EXPECT_EQ(c.discarded ? 1 : 0, t.Count(10));
    }
}

struct PairCase {
    const char* code;
    const char* held;    // put on reserve 0 and dragged
    int target;          // 600 reserve 1, 400 deck, 500 waste, 200 tableau 0
    const char* target_top;
    bool removed;
};

TEST(PyramidPlay, PairsAddingUpToThirteenLeaveTogether)
{
    const PairCase cases[] = {
        {"PYRA", "6C", 601, "7D", true}, {"PYRA", "QS", 601, "AH", true},  {"PYRA", "6C", 601, "6D", false},
        {"PYRA", "JS", 400, "2D", true}, {"PYRA", "JS", 400, "3D", false}, {"PYRA", "5H", 500, "8C", true},
        {"TUTO", "5H", 500, "8C", true}, {"TUTO", "5H", 500, "9C", false}, {"GIZA", "4S", 200, "9H", true},
        {"GIZA", "4S", 601, "9H", true}, {"GIZA", "4S", 200, "TH", false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.held + " onto " + c.target_top);
        Table t;
        Deal(t, c.code, 14);
        t.SetPile(600, c.held);
        t.SetPile(c.target, std::string(c.target == 601 ? "" : "2C ") + c.target_top);
        int before = t.Count(c.target);
        EXPECT_EQ(c.removed, t.Drag(600, -1, c.target));
        EXPECT_EQ(c.removed ? 2 : 0, t.Count(10));
        if (c.target != 601) {
            EXPECT_EQ(before - (c.removed ? 1 : 0), t.Count(c.target));
        }
    }
}

// A Giza pile's top card pairs with another pile's top, never with the card
// it covers itself.
TEST(PyramidPlay, GizaPilesPairWithEachOtherNotWithThemselves)
{
    Table t;
    Deal(t, "GIZA", 14);
    EXPECT_EQ(0, t.Count(400));
    EXPECT_FALSE(t.Pile(400)->show_space);
    for (int i = 0; i < 8; i++) {
        ASSERT_EQ(3, t.Count(200 + i));
        for (int k = 0; k < 3; k++) EXPECT_TRUE(t.Pile(200 + i)->cards[k].face_up) << "tableau " << i;
    }
    t.SetPile(200, "2C 6C 7D");
    t.SetPile(201, "2C 6H");
    EXPECT_FALSE(t.Click(200));
    EXPECT_TRUE(t.Drag(200, -1, 201));
    EXPECT_EQ("2C", Table::Describe(t.Pile(201)));
    EXPECT_EQ("2C 6C", Table::Describe(t.Pile(200)));
}

TEST(PyramidPlay, PyramidTurnsItsDeckAndRedealsTwice)
{
    Table t;
    Deal(t, "PYRA", 21);
    int deck = t.Count(400), waste = t.Count(500);
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(deck - 1, t.Count(400));
    EXPECT_EQ(waste + 1, t.Count(500));
    for (int redeal = 2; redeal >= 0; redeal--) {
        SCOPED_TRACE("redeals left " + std::to_string(redeal));
        t.SetPile(400, "");
        t.SetPile(500, "3C 4C");
        EXPECT_EQ(redeal > 0, t.Click(400));
        EXPECT_EQ(redeal > 0 ? 2 : 0, t.Count(400));
    }
}

TEST(PyramidPlay, TutsTombTurnsThreeAndRedealsWithoutEnd)
{
    Table t;
    Deal(t, "TUTO", 21);
    ASSERT_EQ(24, t.Count(400));
    ASSERT_TRUE(t.Click(400));
    EXPECT_EQ(21, t.Count(400));
    EXPECT_EQ(3, t.Count(500));
    for (int i = 0; i < 4; i++) {
        t.SetPile(400, "");
        t.SetPile(500, "3C 4C 5C 6C 7C");
        ASSERT_TRUE(t.Click(400)) << "redeal " << i;
        EXPECT_EQ(5, t.Count(400));
        EXPECT_EQ(0, t.Count(500));
    }
}

// TriPeaks' move onto the waste of the card dealt to layout position
// `pos`: a middle-button drag, which completes the move (the autoplay runs).
bool PeakToWaste(Table& t, int pos)
{
    int r = ReserveAt(t, pos);
    if (r < 0 || !MiddleDrag(t, 600 + r, -1, 500)) return false;
    return t.Settle();
}

TEST(PyramidPlay, TriPeaksBuildsTheWasteTurnsFreedCardsAndScores)
{
    Table t;
    Deal(t, "TRPE", 5);
    EXPECT_EQ(0, t.gen->TriPeaksCalcScores());
    // Positions 18 and 19 cover face-down position 9.
    t.SetPile(500, "5C");
    t.SetPile(600 + ReserveAt(t, 18), "6H");
    t.SetPile(600 + ReserveAt(t, 19), "7H");
    t.SetPile(600 + ReserveAt(t, 20), "KS");
    EXPECT_FALSE(t.Pile(309)->cards[0].face_up);
    EXPECT_FALSE(PeakToWaste(t, 19));
    ASSERT_TRUE(PeakToWaste(t, 18));
    EXPECT_EQ(1, t.Count(309)) << "one coverer is left";
    ASSERT_TRUE(PeakToWaste(t, 19));
    ASSERT_GE(ReserveAt(t, 9), 0);
    EXPECT_TRUE(t.Pile(600 + ReserveAt(t, 9))->cards[0].face_up) << "turned up by the autoplay";
    EXPECT_EQ(100, t.gen->TriPeaksCalcScores());
    // Kings are plain cards here, with the queen and the ace as neighbours.
    t.SetPile(500, "5C 2D");
    EXPECT_FALSE(PeakToWaste(t, 20));
    t.SetPile(500, "5C AD");
    EXPECT_TRUE(PeakToWaste(t, 20));
    EXPECT_EQ("5C AD KS", Table::Describe(t.Pile(500)));

    t.SetPile(400, "");
    EXPECT_FALSE(t.Click(400));
}

// The player's way to play TriPeaks: a left click on a free card one rank
// from the waste's top sends it there.
TEST(PyramidPlay, ALeftClickOnAFreeCardOneRankFromTheWasteMovesIt)
{
    Table t;
    Deal(t, "TRPE", 2920482256u);
    ASSERT_EQ("3C", Table::CardName(t.Pile(500)->cards[t.Count(500) - 1]));
    int four = -1;
    for (int r = 0; r < t.Live()->vars.num_reserves; r++)
        if (t.Count(600 + r) == 1 && Table::Describe(t.Pile(600 + r)) == "4H") four = 600 + r;
    ASSERT_GE(four, 0);
    const int waste = t.Count(500), undo = t.gen->UndoGetIndex();
    ASSERT_TRUE(t.Click(four, 0));
    ASSERT_EQ(waste + 1, t.Count(500));
    EXPECT_EQ("4H", Table::CardName(t.Pile(500)->cards[waste]));
    EXPECT_EQ(undo + 1, t.gen->UndoGetIndex());
    t.gen->Undo();
    EXPECT_EQ("3C", Table::CardName(t.Pile(500)->cards[t.Count(500) - 1]));
}

}  // namespace
