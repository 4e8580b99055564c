// FreeCell against an external solver: numbered deals are handed to fc-solve,
// and every move of its solution, played through the pointer with autoplay
// off, is accepted; the last one wins. The same solutions, followed card by
// card with autoplay on, win too, and a solved game is undone back to the
// deal and redone to the end.
#include "PlayHarness.h"
#include "SolverDriver.h"
#include "TestSupport.h"

using play::Table;

namespace {

std::string BoardText(Table& t)
{
    std::string board;
    for (int i = 0; i < 8; i++) {
        CardGroup* g = t.Pile(200 + i);
        for (int k = 0; k < g->num_cards; k++) board += (k ? " " : "") + Table::CardName(g->cards[k]);
        board += "\n";
    }
    return board;
}

bool HaveSolver() { return solver::HaveFcSolve(); }

std::vector<solver::Move> Solve(const vtest::TempDir& dir, const std::string& board)
{
    return solver::Solve(dir.File("board.txt"), board);
}

int PlaceOf(char kind, int n) { return kind == 'f' ? 100 + n : 200 + n; }

// The foundation that takes the card: its suit's, or the first empty one
// for an ace.
int HomeFor(Table& t, const Card& c)
{
    for (int f = 0; f < 4; f++) {
        CardGroup* g = t.Pile(10 + f);
        if (g->num_cards == 0 ? c.rank == 1 : g->GetTopCard()->suit == c.suit) return 10 + f;
    }
    return -1;
}

// Where the move's first (bottom) card lies in the table, and its target.
struct Step {
    int from_place, index, to_place;
};

Step StepOf(Table& t, const solver::Move& m)
{
    int from = PlaceOf(m.from_kind, m.from);
    CardGroup* g = t.Pile(from);
    int index = g->num_cards - m.count;
    int to = m.to_kind == 'h' ? HomeFor(t, g->cards[g->num_cards - 1]) : PlaceOf(m.to_kind, m.to);
    return Step{from, index, to};
}

// Finds the card in the piles a solution moves between.
bool FindCard(Table& t, const Card& card, int* place, int* index)
{
    for (int p : {100, 101, 102, 103, 200, 201, 202, 203, 204, 205, 206, 207, 10, 11, 12, 13}) {
        CardGroup* g = t.Pile(p);
        for (int i = 0; i < g->num_cards; i++)
            if (g->cards[i].suit == card.suit && g->cards[i].rank == card.rank) {
                *place = p;
                *index = i;
                return true;
            }
    }
    return false;
}

class FreeCellSolverTest : public ::testing::TestWithParam<unsigned int> {};

TEST_P(FreeCellSolverTest, EverySolutionMoveIsAcceptedAndTheLastWins)
{
    VTEST_REQUIRE_SERVICE(HaveSolver(), "fc-solve is not installed");
    Table t;
    t.Deal("FRCE", GetParam());
    std::vector<solver::Move> moves = Solve(t.dir, BoardText(t));
    ASSERT_FALSE(moves.empty()) << "no solution for deal " << GetParam() << ":\n" << BoardText(t);
    for (size_t i = 0; i < moves.size(); i++) {
        Step s = StepOf(t, moves[i]);
        std::string before = t.Snapshot();
        ASSERT_TRUE(t.Drag(s.from_place, s.index, s.to_place))
            << before << "move " << i << " (" << s.from_place << " to " << s.to_place << ") refused";
        ASSERT_EQ(i + 1 == moves.size(), t.Won()) << "after move " << i;
    }
    EXPECT_EQ(1, t.host->wins);
    EXPECT_TRUE(t.gen->CardsDoIntegrityCheck("solved"));
}

INSTANTIATE_TEST_SUITE_P(Deals, FreeCellSolverTest, ::testing::Values(1u, 2u, 3u, 617u, 11982u));

// Follows a solution card by card on a table with autoplay on (level 2, which
// sends cards home only while it is safe): a card that
// autoplay already sent home is skipped, any other card is dragged from
// wherever it lies with everything on it.
TEST(FreeCellPlay, SolutionFollowedWithAutoplayOnWins)
{
    VTEST_REQUIRE_SERVICE(HaveSolver(), "fc-solve is not installed");
    Table plan, t;
    plan.Deal("FRCE", 2);
    t.host->autoplay_level = 2;
    t.Deal("FRCE", 2);
    std::vector<solver::Move> moves = Solve(plan.dir, BoardText(plan));
    ASSERT_FALSE(moves.empty());
    int sent_home_by_autoplay = 0;
    for (size_t i = 0; i < moves.size() && !t.Won(); i++) {
        Step s = StepOf(plan, moves[i]);
        Card card = plan.Pile(s.from_place)->cards[s.index];
        ASSERT_TRUE(plan.Drag(s.from_place, s.index, s.to_place));
        int place, index;
        ASSERT_TRUE(FindCard(t, card, &place, &index)) << Table::CardName(card);
        if (place < 100) {
            sent_home_by_autoplay++;
            continue;
        }
        int to = s.to_place < 100 ? HomeFor(t, card) : s.to_place;
        std::string before = t.Snapshot();
        ASSERT_TRUE(t.Drag(place, index, to)) << before << "move " << i << " of " << Table::CardName(card) << " to " << to;
    }
    EXPECT_TRUE(t.Won());
    EXPECT_EQ(1, t.host->wins);
    EXPECT_GT(sent_home_by_autoplay, 5);
}

TEST(FreeCellPlay, SolvedGameUndoneToTheDealAndRedone)
{
    VTEST_REQUIRE_SERVICE(HaveSolver(), "fc-solve is not installed");
    Table t;
    t.Deal("FRCE", 3);
    std::vector<solver::Move> moves = Solve(t.dir, BoardText(t));
    ASSERT_FALSE(moves.empty());
    t.RecordUndoState();
    for (size_t i = 0; i + 1 < moves.size(); i++) {
        Step s = StepOf(t, moves[i]);
        ASSERT_TRUE(t.Drag(s.from_place, s.index, s.to_place)) << "move " << i;
        t.RecordUndoState();
    }
    EXPECT_EQ((int)moves.size() - 1, t.gen->UndoGetIndex());
    t.ExpectUndoAndRedoRestoreEveryEntry();
    Step last = StepOf(t, moves.back());
    ASSERT_TRUE(t.Drag(last.from_place, last.index, last.to_place));
    EXPECT_TRUE(t.Won());
}

}  // namespace
