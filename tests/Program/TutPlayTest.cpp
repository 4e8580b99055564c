// Assisted play's advice on laid-out tables: the Klondike weights, ties,
// Las Vegas's deck, Scorpion's covered cards, Pyramid's kings, and the
// arrows' shapes.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Cards/Cards.h"
#include "TutorialFixture.h"

namespace {

using gametest::TutorialFixture;

class TutPlayTest : public TutorialFixture {
protected:
    // A Klondike-family table: the seven tableaus, the deck, the waste and
    // the foundations as described; tableaus not given show a red five over
    // a face-down card, which nothing takes.
    void Lay(const std::vector<std::string>& tableaus, const std::string& deck, const std::string& waste,
             const std::string& foundation0 = "") {
        for (int t = 0; t < 7; t++) SetPile(200 + t, t < (int)tableaus.size() ? tableaus[t] : "AS_ 5D");
        SetPile(400, deck);
        SetPile(500, waste);
        for (int f = 0; f < 4; f++) SetPile(10 + f, f == 0 ? foundation0 : "");
        Gen()->CalcPickupableCards();
    }
    std::multiset<float> Weights() {
        std::multiset<float> w;
        for (int i = 0; i < Advice()->GetNumArrows(); i++) w.insert(Advice()->GetArrow(i).weight);
        return w;
    }
};

TEST_F(TutPlayTest, KlondikeAdvisesTheBestScoredMovesOnly) {
    StartAssisted();
    struct Case {
        const char* what;
        std::vector<std::string> tableaus;
        std::string deck, waste, foundation0;
        std::multiset<float> weights;
        int from, to;  // the first arrow's kinds (-1: a click)
    } cases[] = {
        {"tableau build over a waste build", {"9S_ 8H", "9C"}, "2C", "7C", "", {740}, 200, 200},
        {"waste onto the tableau", {"9C"}, "2C", "8H", "", {640}, 500, 200},
        {"king from the waste to a space", {""}, "2C", "KD", "", {501}, 500, 200},
        {"king from the tableau to a space", {"", "QH_ KS"}, "", "", "", {401}, 200, 200},
        {"ace to every empty foundation", {}, "2C", "AH", "", {300, 300, 300, 300}, 500, 10},
        {"waste onto its foundation", {}, "2C", "2H", "AH", {340}, 500, 10},
        {"tableau onto its foundation", {"3S_ 2H"}, "", "", "AH", {240}, 200, 10},
        {"no card move: the deck", {}, "2C", "", "", {101}, -1, 400},
        {"empty deck: turn the waste over", {}, "", "3C 4D", "", {1}, -1, 400},
        {"two equal builds", {"8H", "9C", "8D"}, "", "", "", {740, 740}, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay(c.tableaus, c.deck, c.waste, c.foundation0);
        EXPECT_EQ(c.weights, Weights());
        if (Advice()->GetNumArrows() < 1) continue;
        EXPECT_EQ(c.from, Advice()->GetArrow(0).from_kind);
        EXPECT_EQ(c.to, Advice()->GetArrow(0).to_kind);
    }
}

TEST_F(TutPlayTest, LasVegasNeverAdvisesTurningTheDeck) {
    DealGame("LAVE", 9);
    StartAssisted();
    Lay({}, "", "3C 4D");
    EXPECT_EQ(0, Advice()->GetNumArrows());
    Lay({}, "5C", "3C 4D");
    EXPECT_EQ(std::multiset<float>{101}, Weights());
}

// Scorpion moves any face-up card with the cards on it: the five of
// diamonds under two cards goes onto the six before the deck is dealt.
TEST_F(TutPlayTest, ScorpionAdvisesACoveredCardsMoveBeforeTheDeck) {
    DealGame("SCOR", 4293754813u);
    StartAssisted();
    const char* columns[] = {"6D", "2C_ 5D 4S 3H", "AH_ 9S", "AC_ 7C", "AS_ JH", "2H_ QC", "2S_ 3C"};
    for (int t = 0; t < 7; t++) SetPile(200 + t, columns[t]);
    SetPile(400, "KS_ KD_ KC_");
    Gen()->CalcPickupableCards();
    ASSERT_EQ(1, Advice()->GetNumArrows());
    const TutPlayArrow& a = Advice()->GetArrow(0);
    EXPECT_EQ(201, a.from_kind + a.from_pile_index);
    EXPECT_EQ(1, a.from_card_index);
    EXPECT_EQ(200, a.to_kind + a.to_pile_index);
    EXPECT_FLOAT_EQ(340, a.weight);
    EXPECT_STREQ("Tutorials_MoveToSameSuitUpHigher", a.part->tokens[0]);
}

TEST_F(TutPlayTest, PyramidAdvisesClickingAKing) {
    DealGame("PYRA", 11);
    StartAssisted();
    // Only the waste shows a king that can be taken; no pair adds to 13.
    for (int r = 0; r < Vars().num_reserves; r++) SetPile(600 + r, "");
    SetPile(600, "4C");
    SetPile(601, "4D");
    SetPile(400, "2C");
    SetPile(500, "KH");
    Gen()->CalcPickupableCards();
    ASSERT_GE(Advice()->GetNumArrows(), 1);
    const TutPlayArrow& a = Advice()->GetArrow(0);
    EXPECT_EQ(500, a.to_kind);
    EXPECT_EQ(nullptr, a.from_card);
    EXPECT_FLOAT_EQ(200 + 1, a.weight);  // priority 2 plus the special's weight
    EXPECT_STREQ("Tutorials_ClickToRemoveKing", a.part->tokens[0]);
    // A king on the first reserve outranks it.
    SetPile(601, "KS");
    Gen()->CalcPickupableCards();
    ASSERT_GE(Advice()->GetNumArrows(), 1);
    EXPECT_EQ(600, Advice()->GetArrow(0).to_kind);
    EXPECT_EQ(1, Advice()->GetArrow(0).to_pile_index);
}

TEST_F(TutPlayTest, CloseArrowsAreStraightAndLongOnesArch) {
    StartAssisted();
    const float w = game->GetCards()->card_w;
    // From the waste to the tableau under it; then across the table.
    Lay({"9C"}, "", "8H");
    ASSERT_EQ(1, Advice()->GetNumArrows());
    const TutPlayArrow& near = Advice()->GetArrow(0);
    ASSERT_LT(std::fabs(near.end.x - near.start.x), w);
    EXPECT_EQ(0, near.segments);
    Lay({"9S_ 8H", "", "", "", "", "", "9C"}, "", "");
    ASSERT_EQ(1, Advice()->GetNumArrows());
    const TutPlayArrow& far = Advice()->GetArrow(0);
    ASSERT_GT(far.segments, 6);
    // The middle of the arch lies above the straight line.
    const int mid = far.segments / 2;
    const float line_y = far.start.y + (far.end.y - far.start.y) * mid / (far.segments - 1);
    EXPECT_GT((far.points[mid][1] + far.points[mid][3]) / 2, line_y + 0.1f * far.length);
    // A covered card is pointed at its visible upper part.
    EXPECT_FLOAT_EQ(Gen()->gen_current.tableaus[0].pos.y + Gen()->gen_current.tableaus[0].cards[1].pos.y,
                    far.start.y);
}

TEST_F(TutPlayTest, SpiderCaptionTokens) {
    DealGame("SP1S", 2);
    EXPECT_STREQ("Tutorials_MoveToUpHigher", Advice()->GetTextTokenForAnimPlayer(1, 1));
    EXPECT_STREQ("Tutorials_GameCompleted", Advice()->GetTextTokenForAnimPlayer(8, 1));
    EXPECT_EQ(nullptr, Advice()->GetTextTokenForAnimPlayer(3, 1));
    EXPECT_TRUE(vtest::LogCapture::Contains("No text 3 for current game"));
    DealGame("KLON", 2);
    EXPECT_EQ(nullptr, Advice()->GetTextTokenForAnimPlayer(0, 1));
    EXPECT_TRUE(vtest::LogCapture::Contains("No tokens for current game"));
}

}  // namespace
