// Giant, Alternations, Interchange, Unlimited and Martha played through the
// pointer: the deals against the deal model, the rules that set them apart,
// and won games found by the search over a rules model of each.
#include "DealModel.h"
#include "FamilyModel.h"
#include "PlayHarness.h"
#include "RulesSearch.h"

using play::Table;
namespace fm = family_model;
using MCard = deal_model::Card;

namespace {

deal_model::Layout GiantDeal(unsigned int seed)
{
    // One round of eight goes out; the other 96 of the 104 cards stay undealt.
    return deal_model::Deal(seed, 2, [](deal_model::Dealer& d) {
        for (int t = 0; t < 8; t++) d.To(200 + t);
    });
}

deal_model::Layout AlternationsDeal(unsigned int seed)
{
    return deal_model::Deal(seed, 2, [](deal_model::Dealer& d) {
        // k % 7 picks the column and k / 7 the row, so 49 cards make seven rows of seven. The flag
        // is true on even rows: k = 6 passes true, k = 7 false, and the last row, row 6, true
        // again.
        for (int k = 0; k < 49; k++) d.To(200 + k % 7, (k / 7) % 2 == 0);
    });
}

deal_model::Layout MarthaDeal(unsigned int seed)
{
    return deal_model::Deal(seed, 1, [](deal_model::Dealer& d) {
        // n counts only the cards laid on tableaus, so it is stepped in the body and not in the
        // loop header. An ace goes to the foundation of its suit and leaves n alone; stepping it
        // there would leave a hole in the row. The other 48 cards fill four rows of twelve.
        for (int n = 0; d.Left();) {
            if (d.Peek().rank == 1) {
                d.To(10 + d.Peek().suit);
                continue;
            }
            d.To(200 + n % 12, (n / 12) % 2 == 1);
            n++;
        }
    });
}

TEST(GiantMartha, DealsEqualTheModel)
{
    for (unsigned int seed : {6u, 31337u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Table giant, martha;
        giant.Deal("GIAN", seed);
        EXPECT_TRUE(deal_model::TableMatches(giant, GiantDeal(seed)));
        for (const char* code : {"ALTE", "INCH", "UNLI"}) {
            Table t;
            t.Deal(code, seed);
            EXPECT_TRUE(deal_model::TableMatches(t, AlternationsDeal(seed))) << code;
        }
        martha.Deal("MART", seed);
        EXPECT_TRUE(deal_model::TableMatches(martha, MarthaDeal(seed)));
        for (int f = 0; f < 4; f++) EXPECT_EQ(1, martha.Count(10 + f));
    }
}

TEST(Giant, FoundationCardsLiftOnlyOnceTheDeckIsEmpty)
{
    Table t;
    t.Deal("GIAN", 3);
    // The two of hearts fits the black three by rank and colour, so the cards still in the deck
    // are all that holds it back.
    t.SetPile(10, "AH 2H");
    t.SetPile(200, "3S");
    EXPECT_FALSE(t.Drag(10, -1, 200));
    // A pile is written bottom to top and an underscore marks a face-down card, so 7H is dealt
    // first, to tableau 200, and 9C last, to 204. Five cards for eight tableaus make a short
    // round.
    t.SetPile(400, "9C_ 4D_ JS_ 2C_ 7H_");
    std::vector<int> before;
    for (int i = 0; i < 8; i++) before.push_back(t.Count(200 + i));
    ASSERT_TRUE(t.Click(400));
    for (int i = 0; i < 8; i++) EXPECT_EQ(before[i] + (i < 5 ? 1 : 0), t.Count(200 + i)) << "tableau " << i;
    EXPECT_EQ("7H", Table::CardName(*t.Pile(200)->GetTopCard()));
    EXPECT_EQ("9C", Table::CardName(*t.Pile(204)->GetTopCard()));
    EXPECT_FALSE(t.Click(400));
    // The round put 7H on tableau 200, so the three is laid again to repeat the refused drag with
    // the deck now empty.
    t.SetPile(200, "3S");
    EXPECT_TRUE(t.Drag(10, -1, 200));
    EXPECT_EQ("3S 2H", Table::Describe(t.Pile(200)));
}

// The deck turns one card at a time; only Unlimited turns the waste back
// over, as often as the player likes.
TEST(AlternationsFamily, RedealsAndBuilds)
{
    struct Row {
        const char* code;
        bool redeals;
        bool alternate;  // builds in alternate colours, else in suit
    };
    for (const Row& r : {Row{"ALTE", false, true}, Row{"INCH", false, false}, Row{"UNLI", true, false}}) {
        SCOPED_TRACE(r.code);
        Table t;
        t.Deal(r.code, 12);
        ASSERT_EQ(104 - 49, t.Count(400));
        // 8D is on top and turns first, leaving 3C on top of the waste. A redeal must restore this
        // order, or the next pass would not read 8D 3C again.
        t.SetPile(400, "3C_ 8D_");
        t.SetPile(500, "");
        for (int pass = 0; pass < 3; pass++) {
            ASSERT_TRUE(t.Click(400));
            ASSERT_TRUE(t.Click(400));
            EXPECT_EQ("8D 3C", Table::Describe(t.Pile(500)));
            EXPECT_EQ(r.redeals, t.Click(400)) << "pass " << pass;
            EXPECT_EQ(r.redeals ? 2 : 0, t.Count(400));
            // Without a redeal the deck stays empty, and the asserted clicks of another pass would
            // fail.
            if (!r.redeals) break;
        }
        t.SetPile(200, "9S");
        t.SetPile(201, "8H");
        t.SetPile(202, "8S");
        // 8H on 9S fits only alternate colours and 8S on 9S only building in suit, so each game
        // must take exactly one of them.
        EXPECT_EQ(r.alternate, t.Drag(201, -1, 200));
        EXPECT_EQ(!r.alternate, t.Drag(202, -1, 200));
    }
}

TEST(Martha, SpacesTakeSingleCards)
{
    Table t;
    t.Deal("MART", 5);
    for (int f = 0; f < 4; f++) EXPECT_EQ(1, t.Pile(10 + f)->GetTopCard()->rank);
    t.SetPile(200, "");
    t.SetPile(201, "9S_ 8H 7C");
    // 8H 7C is a proper run in alternate colours, so it is refused only for being two cards.
    EXPECT_FALSE(t.Drag(201, 1, 200));
    EXPECT_TRUE(t.Drag(201, -1, 200));
    EXPECT_EQ("7C", Table::Describe(t.Pile(200)));
    EXPECT_EQ("9S_ 8H", Table::Describe(t.Pile(201)));
    t.SetPile(202, "4D_ 9C");
    EXPECT_TRUE(t.Drag(201, -1, 202)) << "down in alternate colours";
    EXPECT_EQ("9S", Table::Describe(t.Pile(201))) << "the uncovered card turns up";
}

// ---- Rules models for the search ----

fm::Game TableauModel(int foundations, int tableaus, int build, bool single_on_space)
{
    fm::Game g;
    for (int p : fm::Range(10, foundations)) g.places.push_back(p);
    for (int p : fm::Range(200, tableaus)) g.places.push_back(p);
    g.total = 13 * foundations;
    g.keep = build;
    // The rules are captured by value because the lambdas live on in the returned Game after this
    // call ends.
    g.lift = [build](const fm::Game& g, const fm::State& s, int from, int count) {
        if (from == 500) return count == 1;
        return fm::RunOk(g.At(s, from), count, build);
    };
    g.drop = [build, single_on_space](const fm::Game& g, const fm::State& s, int from, int count, int to) {
        const fm::Pile& b = g.At(s, to);
        const MCard& c = fm::Bottom(g, s, from, count);
        // Foundations are tested before spaces, so an empty foundation still asks for its proper
        // first card.
        if (fm::IsFoundation(to)) return count == 1 && fm::HomeOk(b, c);
        if (b.empty()) return !single_on_space || count == 1;
        return fm::Builds(b.back(), c, build);
    };
    g.settle = fm::TurnUpTableaus;
    return g;
}

fm::Game GiantModel()
{
    fm::Game g = TableauModel(8, 8, 1, false);
    g.places.insert(g.places.begin(), 400);
    g.click = [](const fm::Game& g, fm::State& s) {
        if (g.At(s, 400).empty()) return false;
        fm::DealRound(g, s, fm::Range(200, 8));
        return true;
    };
    return g;
}

// Unlimited: in suit, one card at a time to the waste, the waste turned back
// over without limit.
fm::Game UnlimitedModel()
{
    fm::Game g = TableauModel(8, 7, 2, false);
    g.places.insert(g.places.begin(), {400, 500});
    g.click = [](const fm::Game& g, fm::State& s) {
        fm::Pile& deck = g.At(s, 400);
        fm::Pile& waste = g.At(s, 500);
        if (!deck.empty()) {
            fm::Move(g, s, 400, 1, 500);
            return true;
        }
        if (waste.empty()) return false;
        // The back of a pile is its top, so the reversed copy puts the first card turned on top
        // again: a waste of 8D 3C becomes a deck of 3C 8D.
        deck.assign(waste.rbegin(), waste.rend());
        for (MCard& c : deck) c.face_up = false;
        waste.clear();
        return true;
    };
    return g;
}

struct WinCase {
    const char* code;
    unsigned int seed;
};

deal_model::Layout DealOf(const std::string& code, unsigned int seed)
{
    return code == "GIAN" ? GiantDeal(seed) : code == "MART" ? MarthaDeal(seed) : AlternationsDeal(seed);
}

fm::Game ModelOf(const std::string& code)
{
    // Codes other than GIAN and MART fall through to Unlimited, redeals included, so a win case
    // for ALTE or INCH would need a model of its own here.
    return code == "GIAN" ? GiantModel() : code == "MART" ? TableauModel(4, 12, 1, true) : UnlimitedModel();
}

class GiantMarthaWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(GiantMarthaWin, SearchLineReplayedWins)
{
    const WinCase& c = GetParam();
    fm::ExpectSearchWin(c.code, c.seed, DealOf(c.code, c.seed), ModelOf(c.code), 1700000);
}

INSTANTIATE_TEST_SUITE_P(Deals, GiantMarthaWin,
                         ::testing::Values(WinCase{"GIAN", 6}, WinCase{"UNLI", 12}, WinCase{"MART", 14}),
                         [](const ::testing::TestParamInfo<WinCase>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique; the first case becomes GIAN_6.
                             return std::string(i.param.code) + "_" + std::to_string(i.param.seed);
                         });

}  // namespace
