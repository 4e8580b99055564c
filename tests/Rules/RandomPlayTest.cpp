// A fixed deal played by a fixed list of random drags, deck clicks, undos
// and redos through the pointer: the tables it reaches are pinned by a
// digest taken before table copies learned to reuse their piles, and every
// card's matrix must stay what its position and rotation make.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PlayHarness.h"

using play::Table;

namespace {

// FNV-1a over the text of every table reached.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Add(const std::string& s)
    {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
};

std::vector<CardGroup*> LivePiles(Gen* g)
{
    const GenVars& v = g->vars;
    std::vector<CardGroup*> piles = {&g->deck, &g->waste};
    for (int i = 0; i < v.num_foundations; i++) piles.push_back(&g->foundations[i]);
    for (int i = 0; i < v.num_cells; i++) piles.push_back(&g->cells[i]);
    for (int i = 0; i < v.num_tableaus; i++) piles.push_back(&g->tableaus[i]);
    for (int i = 0; i < v.num_reserves; i++) piles.push_back(&g->reserves[i]);
    return piles;
}

// Card places to a thousandth, the undo position and the move count.
std::string Places(Table& t)
{
    std::string s;
    char buf[64];
    for (CardGroup* p : LivePiles(t.Live()))
        for (int i = 0; i < p->num_cards; i++) {
            const Vector3d& q = p->cards[i].pos;
            std::snprintf(buf, sizeof(buf), "%.3f %.3f %.3f;", q.x, q.y, q.z);
            s += buf;
        }
    std::snprintf(buf, sizeof(buf), "|%d %d %d", t.gen->UndoGetIndex(), t.gen->UndoGetCount(),
                  t.Live()->vars.moves_made);
    return s + buf;
}

// The first card whose matrix differs from the one its place makes.
std::string StaleMatrix(Table& t)
{
    for (CardGroup* p : LivePiles(t.Live()))
        for (int i = 0; i < p->num_cards; i++) {
            Card fresh = p->cards[i];
            fresh.UpdateMatrix();
            for (int k = 0; k < 16; k++)
                if (std::fabs(fresh.matrix.m[k] - p->cards[i].matrix.m[k]) > 1e-5f)
                    return std::to_string(p->place) + "/" + std::to_string(i);
        }
    return "";
}

void RandomAction(Table& t, std::mt19937& rng, const std::vector<int>& places)
{
    GenClass& g = *t.gen;
    const unsigned int roll = rng() % 10;
    if (roll == 0 && g.CanUndo(nullptr)) {
        g.Undo();
    } else if (roll == 1 && g.CanRedo()) {
        g.Redo();
    } else if (roll < 8) {
        g.CalcPickupableCards();
        if (g.num_pickupable == 0) return;
        const GenCardRef& r = g.pickupable[rng() % g.num_pickupable];
        t.Drag(r.pile->place, r.card_index, places[rng() % places.size()]);
    } else {
        t.Click(400);
    }
    t.Settle();
}

struct PlayCase {
    const char* code;
    unsigned int seed;
    uint64_t digest;
};

TEST(RandomPlay, AFixedMoveListReachesThePinnedTables)
{
    const PlayCase cases[] = {
        {"KLON", 5, 13254807892299320740ull},  // its drags include taps, which are quick moves
        {"FRCE", 5, 12174662067996673237ull},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.code);
        Table t;
        t.Deal(c.code, c.seed);
        std::vector<int> places;
        for (CardGroup* p : LivePiles(t.Live())) places.push_back(p->place);
        std::mt19937 rng(c.seed);
        Digest d;
        for (int step = 0; step < 150; step++) {
            RandomAction(t, rng, places);
            d.Add(t.Snapshot());
            d.Add(Places(t));
            ASSERT_EQ("", StaleMatrix(t)) << "step " << step;
        }
        EXPECT_EQ(c.digest, d.h);
        // The list must have moved cards and stepped back through the undo list.
        EXPECT_GT(t.Live()->vars.moves_made, 10);
        EXPECT_GT(t.Live()->vars.undo_others + t.Live()->vars.undo_cheats, 3);
    }
}

}  // namespace
