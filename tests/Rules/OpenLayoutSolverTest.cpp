// BeleagueredCastle and Penguin against the outside solver: the dealt table
// is handed to fc-solve, and every move of its solution, played through the
// pointer with autoplay off, is accepted; the last one wins.
#include "PlayHarness.h"
#include "RulesSearch.h"
#include "SolverDriver.h"
#include "TestSupport.h"

namespace {

using play::Table;

std::string CardText(const Card& c, int base)
{
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "HSDC";
    int r = (c.rank - base + 13) % 13;  // the base rank reads as the ace
    return std::string(1, ranks[r]) + suits[c.suit];
}

// The solver's board: the foundations' top cards, the free cells, then one
// line per stack, bottom card first. Ranks are read relative to the base.
std::string Board(Table& t, int first_stack, int stacks, int base)
{
    const GenVars& v = t.Live()->vars;
    std::string home = "Foundations:";
    for (int f = 0; f < v.num_foundations; f++) {
        CardGroup* g = t.Pile(10 + f);
        if (g->num_cards) home += " " + CardText(g->cards[g->num_cards - 1], base).substr(1) + "-" +
                                  CardText(g->cards[g->num_cards - 1], base).substr(0, 1);
    }
    std::string board = home + "\n";
    if (v.num_cells) board += "Freecells:\n";
    for (int i = 0; i < stacks; i++) {
        CardGroup* g = t.Pile(first_stack + i);
        for (int k = 0; k < g->num_cards; k++) board += (k ? " " : "") + CardText(g->cards[k], base);
        board += "\n";
    }
    return board;
}

// The foundation that takes the card: the one its suit started, or the
// first empty one.
int HomeFor(Table& t, const Card& c)
{
    int empty = -1;
    for (int f = 0; f < t.Live()->vars.num_foundations; f++) {
        CardGroup* g = t.Pile(10 + f);
        if (g->num_cards && g->cards[0].suit == c.suit) return 10 + f;
        if (!g->num_cards && empty < 0) empty = 10 + f;
    }
    return empty;
}

// The solver's moves as pointer moves on the table, worked out move by move
// while they are played.
::testing::AssertionResult PlaySolution(Table& t, const std::vector<solver::Move>& line, int first_stack)
{
    for (size_t i = 0; i < line.size(); i++) {
        const solver::Move& m = line[i];
        int from = m.from_kind == 's' ? first_stack + m.from : 100 + m.from;
        CardGroup* g = t.Pile(from);
        int to = m.to_kind == 'h' ? HomeFor(t, g->cards[g->num_cards - 1])
                                  : (m.to_kind == 's' ? first_stack + m.to : 100 + m.to);
        std::vector<rules_search::PointerMove> one{{from, m.count, to}};
        std::string before = t.Snapshot();
        if (!rules_search::PlayMove(t, one[0]))
            return ::testing::AssertionFailure() << "move " << i << " (" << m.count << " from " << from << " to " << to
                                                 << ") refused\n"
                                                 << before;
        if (t.Won() != (i + 1 == line.size()))
            return ::testing::AssertionFailure() << "after move " << i << " won: " << t.Won() << "\n" << t.Snapshot();
    }
    return ::testing::AssertionSuccess();
}

class BeleagueredCastleSolver : public ::testing::TestWithParam<unsigned int> {};

TEST_P(BeleagueredCastleSolver, SolutionReplaysToAWin)
{
    VTEST_REQUIRE_SERVICE(solver::HaveFcSolve(), "fc-solve is not installed");
    Table t;
    t.Deal("BECA", GetParam());
    std::string board = Board(t, 300, 8, 1);
    std::vector<solver::Move> line =
        solver::Solve(t.dir.File("board.txt"), board, {"-g", "beleaguered_castle", "-l", "cn"});
    ASSERT_FALSE(line.empty()) << "no solution for deal " << GetParam() << ":\n" << board;
    EXPECT_TRUE(PlaySolution(t, line, 300));
    EXPECT_EQ(1, t.host->wins);
}

// Deal 4 has no solution.
INSTANTIATE_TEST_SUITE_P(Deals, BeleagueredCastleSolver, ::testing::Values(1u, 2u, 3u, 5u, 7u));

class PenguinSolver : public ::testing::TestWithParam<unsigned int> {};

// Ranks are relabelled so that the base rank reads as the ace; the base
// cards on the foundations are listed on the board's foundations line.
TEST_P(PenguinSolver, SolutionReplaysToAWin)
{
    VTEST_REQUIRE_SERVICE(solver::HaveFcSolve(), "fc-solve is not installed");
    Table t;
    t.Deal("PENG", GetParam());
    int base = t.Live()->vars.foundation_rank;
    std::string board = Board(t, 200, 7, base);
    std::vector<solver::Move> line =
        solver::Solve(t.dir.File("board.txt"), board,
                      {"--stacks-num", "7", "--freecells-num", "7", "--sequences-are-built-by", "suit",
                       "--empty-stacks-filled-by", "kings", "--sequence-move", "unlimited"});
    ASSERT_FALSE(line.empty()) << "no solution for deal " << GetParam() << ":\n" << board;
    EXPECT_TRUE(PlaySolution(t, line, 200));
    EXPECT_EQ(1, t.host->wins);
}

INSTANTIATE_TEST_SUITE_P(Deals, PenguinSolver, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
