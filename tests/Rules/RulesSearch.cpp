/*
 * Carries lines of moves between the model searches, their text form and the real table. A replay
 * feeds each move to the pointer and stops at the first one refused or at a win that comes too
 * early or not at all.
 */
#include "RulesSearch.h"

#include "PlayHarness.h"

#include <sstream>

namespace rules_search {

bool PlayMove(play::Table& t, const PointerMove& m)
{
    if (m.count == 0) return t.Click(m.from);
    // Drag wants the index of the lowest lifted card: 3 cards from a pile of 7 start at index 4.
    return t.Drag(m.from, t.Count(m.from) - m.count, m.to);
}

std::string LineText(const std::vector<PointerMove>& line)
{
    std::string text;
    for (const auto& m : line)
        text += (text.empty() ? "" : " ") + std::to_string(m.from) + ":" + std::to_string(m.count) + ":" +
                std::to_string(m.to);
    return text;
}

std::vector<PointerMove> ParseLine(const std::string& text)
{
    std::vector<PointerMove> line;
    std::istringstream in(text);
    std::string move;
    while (in >> move) {
        PointerMove m{};
        char colon;
        std::istringstream one(move);
        // "200:2:10" reads as from 200, count 2, to 10; the char swallows each separator.
        one >> m.from >> colon >> m.count >> colon >> m.to;
        line.push_back(m);
    }
    return line;
}

::testing::AssertionResult ReplayLine(play::Table& t, const std::vector<PointerMove>& line)
{
    if (line.empty()) return ::testing::AssertionFailure() << "no line to replay";
    for (size_t i = 0; i < line.size(); i++) {
        const PointerMove& m = line[i];
        std::string before = t.Snapshot();
        if (!PlayMove(t, m))
            return ::testing::AssertionFailure() << "move " << i << " of " << line.size() << " refused: " << m.count
                                                 << " from " << m.from << " to " << m.to << "\n"
                                                 << before;
        // The game must be won exactly when the last move is done: in a line of 3, only after i =
        // 2.
        if (t.Won() != (i + 1 == line.size()))
            return ::testing::AssertionFailure() << "after move " << i << " of " << line.size() << " the game is "
                                                 << (t.Won() ? "won early" : "not won") << "\n"
                                                 << t.Snapshot();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace rules_search
