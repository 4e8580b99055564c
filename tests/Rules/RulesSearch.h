// A depth-first search for a winning line over a rules model that the test
// writes itself (never the engine's code), and the replay of that line
// through the pointer.
//
// The model is a state type and four functions. The search tries the moves
// in the order the model lists them, never enters a position it has seen
// (by key), and gives up after node_budget positions.
//
//   rules_search::Model<MyState, rules_search::PointerMove> m;
//   m.moves = [](const MyState& s) { ... legal moves, the most promising first ... };
//   m.apply = [](MyState& s, const rules_search::PointerMove& mv) { ... };
//   m.won   = [](const MyState& s) { return s.home == 52; };
//   m.key   = [](const MyState& s) { return ...text naming the position...; };
//   auto r = rules_search::DepthFirst(start, m, 200000);
//   ASSERT_TRUE(r.won);
//   EXPECT_TRUE(rules_search::ReplayLine(t, r.line));   // every move accepted, the last one wins
//
// A move of the line is a PointerMove: lift `count` cards from the top of
// pile `from` and drop them on pile `to`, or (count 0) click on `from`.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

namespace play {
class Table;
}

namespace rules_search {

struct PointerMove {
    int from;   // place code the cards are lifted from, or the place clicked
    int count;  // cards lifted from the pile's top; 0: a click on `from`
    int to;     // place code they are dropped on (unused by a click)
};

template <class State, class Move>
struct Model {
    std::function<std::vector<Move>(const State&)> moves;
    std::function<void(State&, const Move&)> apply;
    std::function<bool(const State&)> won;
    std::function<std::string(const State&)> key;
};

template <class Move>
struct Result {
    bool won = false;
    bool budget_spent = false;  // gave up before trying every line
    long nodes = 0;             // positions entered
    std::vector<Move> line;     // the winning line, from the start
};

// Plays the move on a copy of the position into `next`: true when that
// position is new and the budget allows entering it. A spent budget is
// marked on the result.
template <class State, class Move>
bool EnterNew(const Model<State, Move>& model, const State& from, const Move& move,
              std::unordered_set<std::string>& seen, long node_budget, Result<Move>& result, State& next)
{
    next = from;
    model.apply(next, move);
    if (!seen.insert(model.key(next)).second) return false;
    if (++result.nodes > node_budget) {
        result.budget_spent = true;
        return false;
    }
    return true;
}

// Depth-first search without recursion: each level keeps its position, its
// moves and the next move to try.
template <class State, class Move>
Result<Move> DepthFirst(const State& start, const Model<State, Move>& model, long node_budget)
{
    struct Level {
        State state;
        std::vector<Move> moves;
        size_t next;
    };
    Result<Move> result;
    std::unordered_set<std::string> seen{model.key(start)};
    std::vector<Level> stack;
    result.nodes = 1;
    if (model.won(start)) {
        result.won = true;
        return result;
    }
    stack.push_back(Level{start, model.moves(start), 0});
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next >= top.moves.size()) {
            stack.pop_back();
            if (!result.line.empty()) result.line.pop_back();
            continue;
        }
        const Move move = top.moves[top.next++];
        State next;
        if (!EnterNew(model, top.state, move, seen, node_budget, result, next)) {
            if (!result.budget_spent) continue;
            result.line.clear();
            return result;
        }
        result.line.push_back(move);
        if (model.won(next)) {
            result.won = true;
            return result;
        }
        std::vector<Move> moves = model.moves(next);
        stack.push_back(Level{std::move(next), std::move(moves), 0});
    }
    return result;
}

// Best-first search: always expands the position the score rates highest
// (ties to the newest), never enters a position it has seen, and gives up
// after node_budget positions. For deals whose depth-first search drowns in
// early choices; the score is the test's own judgement of progress.
template <class State, class Move>
Result<Move> BestFirst(const State& start, const Model<State, Move>& model, const std::function<long(const State&)>& score,
                       long node_budget)
{
    struct Node {
        State state;
        long parent;
        Move move;
    };
    Result<Move> result;
    std::unordered_set<std::string> seen{model.key(start)};
    std::vector<std::unique_ptr<Node>> nodes;
    nodes.push_back(std::unique_ptr<Node>(new Node{start, -1, Move{}}));
    std::priority_queue<std::pair<long, long>> open;  // (score, node): the highest first, then the newest
    open.push({score(start), 0});
    result.nodes = 1;
    auto line_to = [&](long n) {
        for (; nodes[n]->parent >= 0; n = nodes[n]->parent) result.line.insert(result.line.begin(), nodes[n]->move);
    };
    if (model.won(start)) {
        result.won = true;
        return result;
    }
    while (!open.empty()) {
        long at = open.top().second;
        open.pop();
        for (const Move& move : model.moves(nodes[at]->state)) {
            State next;
            if (!EnterNew(model, nodes[at]->state, move, seen, node_budget, result, next)) {
                if (result.budget_spent) return result;
                continue;
            }
            long id = static_cast<long>(nodes.size());
            bool won = model.won(next);
            long rating = score(next);
            nodes.push_back(std::unique_ptr<Node>(new Node{std::move(next), at, move}));
            if (won) {
                result.won = true;
                line_to(id);
                return result;
            }
            open.push({rating, id});
        }
    }
    return result;
}

// Beam search: from each layer of positions, every move is tried; the
// `width` new positions the score rates highest (ties to the first found)
// make the next layer. Never enters a position it has seen and gives up
// after node_budget positions. Keeps only the layer's positions, so it goes
// deep cheaply: for long games where each deck card must find a place.
template <class State, class Move>
Result<Move> Beam(const State& start, const Model<State, Move>& model, const std::function<long(const State&)>& score,
                  size_t width, long node_budget)
{
    struct Step {
        long parent;
        Move move;
    };
    struct Candidate {
        long rating;
        long id;
        State state;
    };
    Result<Move> result;
    std::unordered_set<std::string> seen{model.key(start)};
    std::vector<Step> steps{Step{-1, Move{}}};
    std::vector<Candidate> layer;
    layer.push_back(Candidate{score(start), 0, start});
    result.nodes = 1;
    if (model.won(start)) {
        result.won = true;
        return result;
    }
    while (!layer.empty()) {
        std::vector<Candidate> next;
        for (const Candidate& c : layer) {
            for (const Move& move : model.moves(c.state)) {
                State s;
                if (!EnterNew(model, c.state, move, seen, node_budget, result, s)) {
                    if (result.budget_spent) return result;
                    continue;
                }
                long id = static_cast<long>(steps.size());
                steps.push_back(Step{c.id, move});
                if (model.won(s)) {
                    result.won = true;
                    for (long n = id; steps[n].parent >= 0; n = steps[n].parent)
                        result.line.insert(result.line.begin(), steps[n].move);
                    return result;
                }
                long rating = score(s);
                next.push_back(Candidate{rating, id, std::move(s)});
            }
        }
        auto better = [](const Candidate& a, const Candidate& b) {
            return a.rating != b.rating ? a.rating > b.rating : a.id < b.id;
        };
        if (next.size() > width) {
            std::nth_element(next.begin(), next.begin() + width, next.end(), better);
            next.resize(width);
        }
        layer = std::move(next);
    }
    return result;
}

// A line as text, "from:count:to" moves apart by spaces (pinned lines are
// kept so), and back.
std::string LineText(const std::vector<PointerMove>& line);
std::vector<PointerMove> ParseLine(const std::string& text);

// Whether the line is a path of the model: each move among those the model
// offers in its position, the last one winning.
template <class State>
::testing::AssertionResult ModelTakes(const State& start, const Model<State, PointerMove>& model,
                                      const std::vector<PointerMove>& line)
{
    State s = start;
    for (size_t i = 0; i < line.size(); i++) {
        const PointerMove& m = line[i];
        bool offered = false;
        for (const PointerMove& o : model.moves(s)) offered |= o.from == m.from && o.count == m.count && o.to == m.to;
        if (!offered) return ::testing::AssertionFailure() << "the model does not offer move " << i;
        model.apply(s, m);
    }
    if (!model.won(s)) return ::testing::AssertionFailure() << "the line ends unwon in the model";
    return ::testing::AssertionSuccess();
}

// Plays the line on the table through the pointer (drags and clicks, each
// settled): every move must change the table, and the game must be won
// after the last move and not before. The failure names the move and shows
// the table.
::testing::AssertionResult ReplayLine(play::Table& t, const std::vector<PointerMove>& line);

// One move through the pointer: true when the table changed.
bool PlayMove(play::Table& t, const PointerMove& m);

}  // namespace rules_search
