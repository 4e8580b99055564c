// Driver of the outside solver fc-solve (Debian's freecell-solver-bin), used
// by the rules tests as a referee: a board is written to a file, the solver
// is started with an argument vector (no shell) and its move lines are read
// back.
//
//   VTEST_REQUIRE_SERVICE(solver::HaveFcSolve(), "fc-solve is not installed");
//   std::vector<solver::Move> line =
//       solver::Solve(t.dir.File("board.txt"), board, {"-g", "beleaguered_castle", "-l", "cn"});
//   for (const solver::Move& m : line) ...   // m.from_kind 's' stack / 'f' freecell, m.to_kind also 'h' home
//
// Board text: one line per stack, bottom card first, cards named as
// play::Table::CardName gives them ("AH", "TD", "KC"); optional lines
// "Freecells: ..." and "Foundations: H-0 C-A ..." come first.
#pragma once
#include <string>
#include <vector>

namespace solver {

// True when fc-solve can be started and answers.
bool HaveFcSolve();

// Runs fc-solve with the arguments followed by the board file and returns
// what it wrote to standard output ("" when it could not be started).
std::string RunFcSolve(const std::vector<std::string>& args, const std::string& board_file);

// One move of a solution: count cards from stack or free cell `from` (both
// numbered from 0) to a stack, a free cell or the foundations ('h', to = -1).
struct Move {
    char from_kind;  // 's' stack, 'f' free cell
    int from;
    char to_kind;  // 's' stack, 'f' free cell, 'h' the foundations
    int to;
    int count;
};

// The moves of the solver's output ("Move a card from stack 0 to the
// foundations", "Move 3 cards from stack 2 to stack 5"), or none when the
// output does not say the game is solvable.
std::vector<Move> ParseSolution(const std::string& output);

// Writes the board to board_file, runs the solver with "-sam" and the
// arguments, and parses the solution (empty when there is none).
std::vector<Move> Solve(const std::string& board_file, const std::string& board,
                        const std::vector<std::string>& args = {});

}  // namespace solver
