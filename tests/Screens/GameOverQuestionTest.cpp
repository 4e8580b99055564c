// The game-over strip's decisions: the range of a new best, and the
// unanswered submit question's timing on a fixed frame time.
#include <gtest/gtest.h>

#include <map>

#include "Screens/GameOverQuestion.h"

namespace {

// Earlier bests by range; a missing range has none.
struct Bests {
    std::map<int, ScoresScore> by_range;
    static const ScoresScore* Get(ScoresRange range, void* context) {
        auto* self = static_cast<Bests*>(context);
        auto it = self->by_range.find(range);
        return it == self->by_range.end() ? nullptr : &it->second;
    }
};

ScoresScore WithScore(int score) {
    ScoresScore s = {};
    s.score = score;
    return s;
}

TEST(GameOverQuestionTest, NewBestRanges) {
    struct Case {
        std::map<int, int> earlier;
        long score;
        int range;
    };
    const Case cases[] = {
        {{}, 500, SCORES_RANGE_ALL},                           // a first win is the all-time best
        {{{0, 400}, {1, 400}}, 500, SCORES_RANGE_ALL},         // beats the all-time best
        {{{0, 900}, {1, 300}}, 500, SCORES_RANGE_YEAR},        // a yearly best, not all time
        {{{0, 900}, {1, 900}, {2, 900}}, 500, SCORES_RANGE_WEEK},  // no weekly score yet
        {{{0, 900}, {1, 900}, {2, 900}, {3, 500}}, 500, -1},   // equal is no new best
    };
    for (const Case& c : cases) {
        Bests bests;
        for (auto& [range, score] : c.earlier) bests.by_range[range] = WithScore(score);
        EXPECT_EQ(c.range, GameOverFindNewBestRange(c.score, Bests::Get, &bests)) << c.score;
    }
}

TEST(GameOverQuestionTest, UnansweredQuestionFadesInHoldsAndCloses) {
    const float dt = 1.0f / 70;
    GameOverQuestion q;
    q.Asked();
    int frames = 0;
    while (q.PopupAlpha() < 0.75f) {
        ASSERT_FALSE(q.Tick(dt));
        frames++;
    }
    // Fully in after 3 s.
    EXPECT_NEAR(3.0, frames * dt, 2 * dt);
    while (!q.Tick(dt)) {
        frames++;
        ASSERT_LT(frames, 70 * 20);
    }
    EXPECT_NEAR(8.75, (frames + 1) * dt, 3 * dt);
    EXPECT_EQ(GameOverQuestion::DONE, q.GetState());
    EXPECT_FALSE(q.IsRunning());
    // It is never asked again by itself.
    EXPECT_FALSE(q.Tick(dt));
    EXPECT_EQ(GameOverQuestion::DONE, q.GetState());
}

TEST(GameOverQuestionTest, AnswerEndsTheQuestion) {
    GameOverQuestion q;
    q.Asked();
    q.Tick(0.5f);
    q.Answered();
    EXPECT_FALSE(q.IsRunning());
    EXPECT_FALSE(q.Tick(10.0f));
}

}  // namespace
