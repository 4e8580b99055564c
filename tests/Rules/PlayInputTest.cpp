// The pointer on the table: what the hit test finds, presses kept while cards
// fly and played afterwards, and taps.
#include "Engine/EngProgram.h"
#include "PlayHarness.h"

using play::Point;
using play::Table;

namespace {

class PlayInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.Deal("KLON", 3);
        // Three piles of the same shape; the five of hearts moves between them.
        t.SetPile(200, "9S_ 6S 5H");
        t.SetPile(201, "9C_ 6C");
        t.SetPile(202, "9S_ 6S");
        for (int i = 203; i < 207; i++) t.SetPile(i, "KH");
    }

    // The centre of card index of a tableau shaped like those above.
    Point At(int tableau, int index)
    {
        CardGroup* model = t.Pile(200);
        CardGroup* g = t.Pile(200 + tableau);
        return Point{g->pos.x + model->cards[index].pos.x, g->pos.y + model->cards[index].pos.y};
    }

    void PressAt(Point p)
    {
        t.PointAt(p);
        t.Press();
    }
    void ReleaseAt(Point p)
    {
        t.PointAt(p);
        t.Release();
    }

    Table t;
};

TEST_F(PlayInputTest, HitTestFindsPilesAndCards)
{
    struct Case {
        Point p;
        char extended;
        int place, index;
    };
    CardGroup* deck = t.Pile(400);
    CardGroup* f2 = t.Pile(12);
    t.SetPile(203, "");
    CardGroup* empty = t.Pile(203);
    const Case cases[] = {
        {{deck->pos.x, deck->pos.y}, 0, 400, deck->num_cards - 1},
        {{f2->pos.x, f2->pos.y}, 0, 12, -1},
        {At(0, 2), 0, 200, 2},
        {{At(0, 1).x, At(0, 1).y + 0.5f * t.host->cards->card_h - 0.05f}, 0, 200, 1},
        {{empty->pos.x, empty->pos.y - 10}, 0, 0, -1},
        {{empty->pos.x, empty->pos.y - 10}, 1, 203, -1},
        {{100, 100}, 1, 0, -1},
    };
    for (const Case& c : cases) {
        t.PointAt(c.p);
        int place, index;
        t.gen->GetUnderCursor(&place, &index, c.extended);
        EXPECT_EQ(c.place, place) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.index, index) << c.p.x << "," << c.p.y;
    }
    // A card both in a tableau column and on a foundation: the foundation wins.
    t.Pile(201)->SetPos(f2->pos.x, f2->pos.y, 0);
    t.PointAt(Point{f2->pos.x, f2->pos.y});
    int place, index;
    t.gen->GetUnderCursor(&place, &index, 0);
    EXPECT_EQ(12, place);
}

// Presses made while cards fly wait in the queue (twenty at most) and are
// played in order once the cards have landed.
TEST_F(PlayInputTest, PressesDuringAnAnimationArePlayedInOrderAfterIt)
{
    t.PointAt(t.CardPoint(400, -1));
    t.Press();
    t.Release();
    ASSERT_TRUE(t.anim->IsOn());
    // Ten moves of the five: onto tableau 1, 2, 1, 2, ... ending on 2.
    int from = 0;
    for (int k = 0; k < 10; k++) {
        int to = k % 2 == 0 ? 1 : 2;
        PressAt(At(from, 2));
        ReleaseAt(At(to, 1));
        from = to;
    }
    PressAt(At(from, 2));  // the twenty-first: dropped
    EXPECT_EQ(20, gen_input_queue_size);
    EXPECT_EQ(0, t.gen->GetHeldCount());
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ("9S_ 6S 5H", Table::Describe(t.Pile(202)));
    EXPECT_EQ("9S_ 6S", Table::Describe(t.Pile(200)));
    EXPECT_EQ("9C_ 6C", Table::Describe(t.Pile(201)));
    EXPECT_EQ(0, t.gen->GetHeldCount()) << "the twenty-first press was played";
}

TEST_F(PlayInputTest, PressesOlderThanFiveSecondsAreNotPlayed)
{
    t.PointAt(t.CardPoint(400, -1));
    t.Press();
    t.Release();
    PressAt(At(0, 2));
    ReleaseAt(At(1, 1));
    eng_main_current_time += 6.0;
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ("9S_ 6S 5H", Table::Describe(t.Pile(200)));
    EXPECT_EQ(0, gen_input_queue_size);
}

// A release within 2.5 pixels of the press and within half a second is a
// tap: the cards go back without a drop sound and make a quick move. Half a
// second later the same release drops the cards back on their pile, with its
// sound.
TEST_F(PlayInputTest, TapAndSlowRelease)
{
    t.host->sound_on = 1;
    std::string before = t.Snapshot();
    Point p = At(0, 2);
    Point nudged{p.x + 0.02f, p.y};  // two pixels
    PressAt(p);
    ASSERT_EQ(1, t.gen->GetHeldCount());
    t.host->sounds.clear();
    ReleaseAt(nudged);
    EXPECT_TRUE(t.host->sounds.empty());
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ("9C_ 6C 5H", Table::Describe(t.Pile(201))) << "a tap is a quick move";

    t.SetPile(200, "9S_ 6S 5H");
    t.SetPile(201, "9C_ 6C");
    before = t.Snapshot();
    PressAt(p);
    t.host->sounds.clear();
    eng_main_current_time += 0.6;
    ReleaseAt(nudged);
    EXPECT_EQ(before, t.Snapshot());
    ASSERT_EQ(1u, t.host->sounds.size());
    EXPECT_LT(t.host->sounds[0], 5) << "a drop sound";
}

// A pickup offers the piles that take the held cards, the source pile
// always, and drops on the closest of them.
TEST_F(PlayInputTest, DroppablePilesAndTheClosest)
{
    PressAt(At(0, 2));
    ASSERT_EQ(1, t.gen->GetHeldCount());
    std::vector<int> places;
    for (int i = 0; i < t.gen->num_droppable; i++)
        places.push_back(t.gen->droppable[i].group_set + t.gen->droppable[i].pile_num);
    EXPECT_EQ((std::vector<int>{201, 202, 200}), places);
    t.PointAt(At(2, 1));
    ASSERT_GE(t.gen->closest_droppable, 0);
    EXPECT_EQ(202, t.gen->droppable[t.gen->closest_droppable].group_set +
                       t.gen->droppable[t.gen->closest_droppable].pile_num);
    EXPECT_TRUE(t.Pile(202)->cards[1].selected) << "the target is highlighted";
    t.Release();
    EXPECT_EQ("9S_ 6S 5H", Table::Describe(t.Pile(202)));
    auto highlighted = [&] {
        for (int place : {200, 201, 202})
            if (t.Pile(place)->HasSelectedCard()) return place;
        return 0;
    };
    EXPECT_EQ(0, highlighted()) << "a drop clears the highlight";

    // Highlights of a later pickup are cleared too, also when the cards go
    // back where they came from.
    PressAt(At(2, 2));
    ASSERT_EQ(1, t.gen->GetHeldCount());
    t.PointAt(At(1, 1));
    EXPECT_NE(0, highlighted());
    t.PointAt(At(2, 2));
    t.Release();
    EXPECT_EQ("9S_ 6S 5H", Table::Describe(t.Pile(202)));
    EXPECT_EQ(0, highlighted());
}

}  // namespace

namespace {

// The keyboard's deck key presses the quick-move button on the deck; the
// foundation key sends the top card under the pointer home.
TEST(PlayKeys, DeckKeyAndFoundationKey)
{
    Table t;
    t.Deal("KLON", 30);
    int deck = t.Count(400);
    t.gen->TurnOverNextCardInDeckIfPossible();
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ(deck - 3, t.Count(400));
    EXPECT_EQ(3, t.Count(500));

    t.SetPile(200, "9C AH");
    t.SetPile(201, "9C 5D");
    for (int f = 0; f < 4; f++) t.SetPile(10 + f, "");
    t.PointAt(t.CardPoint(201, -1));
    EXPECT_FALSE(t.gen->MoveCardUnderCursorToFoundationsIfPossible()) << "no foundation takes a five";
    t.PointAt(t.CardPoint(200, 0));
    EXPECT_FALSE(t.gen->MoveCardUnderCursorToFoundationsIfPossible()) << "not the top card";
    t.PointAt(t.CardPoint(200, -1));
    EXPECT_TRUE(t.gen->MoveCardUnderCursorToFoundationsIfPossible());
    ASSERT_TRUE(t.Settle());
    EXPECT_EQ("AH", Table::Describe(t.Pile(10)));
    EXPECT_EQ("9C", Table::Describe(t.Pile(200)));
    EXPECT_EQ("9C 5D", Table::Describe(t.Pile(201)));
}

}  // namespace
