/*
 * Runs an outside program and turns its text into moves. Solve writes the board, then hands its
 * arguments to RunFcSolve, which builds the command line and gets the output through RunProgram;
 * ParseSolution reads the moves from that text alone. The exit status counts only for HaveFcSolve.
 */
#include "SolverDriver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "TestSupport.h"

extern char** environ;

namespace solver {

namespace {

// Starts the program with its standard output on a pipe (standard error to
// /dev/null) and collects the output until it ends. ok is false when the
// program could not be started or did not exit with 0.
std::string RunProgram(const std::vector<std::string>& argv_strings, bool* ok)
{
    *ok = false;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order added, so the write end becomes its standard output
    // before both pipe ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : argv_strings) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closed before reading: the output ends only when no write end is open, and this one would
    // keep the loop waiting forever.
    close(pipe_fds[1]);
    std::string text;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(pipe_fds[0], buf, sizeof(buf))) > 0) text.append(buf, static_cast<size_t>(n));
    }
    close(pipe_fds[0]);
    if (rc != 0) return "";
    int status = 0;
    // Waiting comes after the reading, since a program with a full pipe would block and never
    // exit.
    if (waitpid(pid, &status, 0) == pid) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return text;
}

}  // namespace

bool HaveFcSolve()
{
    bool ok;
    RunProgram({"fc-solve", "--version"}, &ok);
    return ok;
}

std::string RunFcSolve(const std::vector<std::string>& args, const std::string& board_file)
{
    std::vector<std::string> argv{"fc-solve"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(board_file);
    bool ok;
    return RunProgram(argv, &ok);
}

std::vector<Move> ParseSolution(const std::string& output)
{
    std::vector<Move> moves;
    if (output.find("This game is solveable.") == std::string::npos) return moves;
    // Group 2 is the count, 3 and 4 the source, 6 a target stack and 7 a target free cell; with
    // neither 6 nor 7 matched the target is the foundations.
    static const std::regex move("^Move (a card|([0-9]+) cards) from (stack|freecell) ([0-9]+) to "
                                 "(stack ([0-9]+)|freecell ([0-9]+)|the foundations)");
    std::istringstream lines(output);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (!std::regex_search(line, m, move)) continue;
        Move mv;
        // "Move 3 cards from stack 2 to stack 5" gives count 3, 's' 2, 's' 5; "Move a card from
        // freecell 1 to the foundations" gives count 1, 'f' 1, 'h' -1.
        mv.count = m[2].matched ? std::stoi(m[2].str()) : 1;
        mv.from_kind = m[3].str() == "stack" ? 's' : 'f';
        mv.from = std::stoi(m[4].str());
        mv.to_kind = m[6].matched ? 's' : (m[7].matched ? 'f' : 'h');
        mv.to = m[6].matched ? std::stoi(m[6].str()) : (m[7].matched ? std::stoi(m[7].str()) : -1);
        moves.push_back(mv);
    }
    return moves;
}

std::vector<Move> Solve(const std::string& board_file, const std::string& board, const std::vector<std::string>& args)
{
    vtest::WriteFile(board_file, board);
    std::vector<std::string> all{"-sam"};
    all.insert(all.end(), args.begin(), args.end());
    return ParseSolution(RunFcSolve(all, board_file));
}

}  // namespace solver
