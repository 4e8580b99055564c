// A best-first search over a rules model of our own: positions are taken in
// order of their score (ties: the one found first), each entered once (by
// key), until a won position or the budget of positions is spent. The line
// of moves to the win is rebuilt from each position's parent.
#pragma once
#include <functional>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

namespace recorder {

template <class State, class MoveT>
struct SearchModel {
    std::function<std::vector<MoveT>(const State&)> moves;
    std::function<State(const State&, const MoveT&)> apply;
    std::function<bool(const State&)> won;
    std::function<std::string(const State&)> key;
    std::function<int(const State&, int depth)> score;
};

template <class State, class MoveT>
bool BestFirst(const State& start, const SearchModel<State, MoveT>& m, long budget, std::vector<MoveT>* line) {
    struct Node {
        State state;
        long parent;
        MoveT move;
        int depth;
    };
    std::vector<Node> nodes;
    nodes.push_back(Node{start, -1, MoveT{}, 0});
    std::unordered_set<std::string> seen{m.key(start)};
    using Entry = std::pair<int, long>;  // score, -order
    auto worse = [](const Entry& a, const Entry& b) { return a.first < b.first || (a.first == b.first && a.second < b.second); };
    std::priority_queue<Entry, std::vector<Entry>, decltype(worse)> open(worse);
    open.push(Entry{m.score(start, 0), 0});
    while (!open.empty() && (long)nodes.size() < budget) {
        const long at = -open.top().second;
        open.pop();
        if (m.won(nodes[at].state)) {
            line->clear();
            for (long n = at; nodes[n].parent >= 0; n = nodes[n].parent) line->insert(line->begin(), nodes[n].move);
            return true;
        }
        const State here = nodes[at].state;
        const int depth = nodes[at].depth;
        for (const MoveT& mv : m.moves(here)) {
            State next = m.apply(here, mv);
            if (!seen.insert(m.key(next)).second) continue;
            nodes.push_back(Node{next, at, mv, depth + 1});
            open.push(Entry{m.score(next, depth + 1), -(long)(nodes.size() - 1)});
        }
    }
    return false;
}

}  // namespace recorder
