// The end-of-game show without a device: the fade and caption timeline, the
// captions per game-over text option, stopping, and every one of the eight
// card shows run for 10,000 frames at a fixed and at a jittered frame time
// (with one stalled frame) with every card value finite and in its bounds,
// plus each show's own edge cases.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Game/AnimGameOver.h"
#include "Game/GameMenu.h"
#include "PlayingFixture.h"

namespace {

using gametest::PlayingFixture;

const float kFrame = 1.0f / 70.0f;

bool Finite(const Vector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class AnimGameOverTest : public PlayingFixture {
protected:
    void SetUp() override {
        PlayingFixture::SetUp();
        srand(7);
        eng_main_current_time = 1000.0;
        eng_main_frames_per_second = kFrame;
        show = game->GetAnimGameOver();
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
    }
    void TearDown() override {
        if (show && show->GetKind() >= 0) show->Stop(0);
        EngLanguagesExit();
        PlayingFixture::TearDown();
    }
    // One frame as the main loop runs it: the clock, the card animations
    // (which tick the show's cards), then the show's frame.
    void Frame(float dt) {
        eng_main_frames_per_second = dt;
        eng_main_current_time += dt;
        game->GetCards()->AnimTick();
        show->Tick();
    }
    // Frames until the condition holds; the seconds it took, -1 when never.
    double FramesUntil(const std::function<bool()>& done, double max_seconds) {
        const double start = eng_main_current_time;
        while (eng_main_current_time - start < max_seconds) {
            Frame(kFrame);
            if (done()) return eng_main_current_time - start;
        }
        return -1.0;
    }
    CardsAnimCard* Cards() { return show->ShowCards(); }
    float W() { return Gen()->table_width; }
    float H() { return Gen()->table_height; }

    AnimGameOver* show = nullptr;
};

TEST_F(AnimGameOverTest, FadesOutThenInThenStepsCaptionsEveryFourSecondsInASeventyTwoSecondCycle) {
    show->SetupKind(3, 0.5f);
    ASSERT_TRUE(show->IsOn());
    EXPECT_EQ(0, show->GetPhase());
    EXPECT_FALSE(show->IsOnAfterFade());
    EXPECT_STREQ("Klondike completed", show->GetCompletedText());

    const double out = FramesUntil([&] { return show->GetPhase() == 1; }, 10);
    EXPECT_NEAR(1.0 / 0.6, out, 2 * kFrame);
    EXPECT_EQ(0.0f, show->GetLightLevel());
    EXPECT_TRUE(show->GetLightsChanged());
    EXPECT_NEAR(5.8f, card_width, 1e-4f);  // the cards are back at scale 1

    const double in = FramesUntil([&] { return show->GetPhase() == 2; }, 10);
    EXPECT_NEAR(1.0 / 0.3, in, 2 * kFrame);
    EXPECT_TRUE(show->IsOnAfterFade());

    const double step = FramesUntil([&] { return show->GetPhase() == 3; }, 10);
    EXPECT_NEAR(4.0, step, 2 * kFrame);
    // 18 steps of 4 s: phase 19 goes back to 2 after 72 s in all.
    const double cycle = step + FramesUntil([&] { return show->GetPhase() == 2; }, 100);
    EXPECT_NEAR(72.0, cycle, 20 * kFrame);
}

TEST_F(AnimGameOverTest, CaptionAlphaFollowsTheGameOverTextOption) {
    show->SetupKind(4, 0.5f);
    ASSERT_GT(FramesUntil([&] { return show->GetPhase() == 2; }, 10), 0);
    FramesUntil([&] { return show->GetCaptionFade() >= 0.5f; }, 5);
    struct Case {
        int option;
        float alpha;
    };
    // Half way through the first step: the congratulations fade in.
    for (const Case& c : {Case{0, -1.0f}, Case{1, 0.5f}, Case{2, 0.5f}})
        EXPECT_NEAR(c.alpha, show->CaptionAlpha(c.option), 0.02f) << "option " << c.option;
    FramesUntil([&] { return show->GetPhase() == 3; }, 5);
    EXPECT_EQ(1.0f, show->CaptionAlpha(1));
    // Phase 6 starts the completed text; option 2 showed its one caption.
    FramesUntil([&] { return show->GetPhase() == 6; }, 20);
    FramesUntil([&] { return show->GetCaptionFade() >= 0.25f; }, 5);
    EXPECT_TRUE(show->GetCaptionShown());
    EXPECT_NEAR(show->GetCaptionFade(), show->CaptionAlpha(1), 1e-6f);
    EXPECT_EQ(-1.0f, show->CaptionAlpha(2));
    // The silent steps 10..19.
    FramesUntil([&] { return show->GetPhase() == 10; }, 20);
    EXPECT_EQ(-1.0f, show->CaptionAlpha(1));
}

TEST_F(AnimGameOverTest, StopDuringAndAfterTheFadeOutEndsTheShowAndLeavesNoLightMark) {
    for (int frames : {10, 200}) {
        show->SetupKind(0, 0.5f);
        for (int i = 0; i < frames; i++) Frame(kFrame);
        EXPECT_EQ(frames > 117, show->GetLightsChanged() != 0) << frames;
        show->Stop(0);
        EXPECT_EQ(-1, show->GetKind());
        EXPECT_FALSE(show->IsOn());
        EXPECT_FALSE(show->GetLightsChanged());
        EXPECT_FALSE(game->GetCards()->AnimIsOn(0));
        EXPECT_EQ(0, show->Tick());
    }
}

TEST_F(AnimGameOverTest, ANewDealFromTheMenuEndsTheShowAndStopLeavesAMoveOfPlayAlone) {
    show->SetupKind(5, 0.5f);
    for (int i = 0; i < 150; i++) Frame(kFrame);
    game->GetGameMenu()->NewCB();
    EXPECT_EQ(-1, show->GetKind());
    EXPECT_FALSE(show->GetLightsChanged());
    // The new deal's own animation runs in slot 0; a Stop without a show
    // leaves it running.
    ASSERT_TRUE(game->GetCards()->AnimIsOn(0));
    show->Stop(0);
    EXPECT_TRUE(game->GetCards()->AnimIsOn(0));
}

// ---- the eight shows ----

struct Bounds {
    const char* name;
    std::function<bool(AnimGameOverTest*, int i, const CardsAnimCard& c)> ok;
};

class AnimGameOverShowsTest : public AnimGameOverTest, public ::testing::WithParamInterface<int> {};

// What each show keeps inside, by its own rules (a stalled frame moves a
// card by at most a tenth of a second's step).
Bounds ShowBounds(int kind, AnimGameOverTest* t, float w, float h) {
    (void)t;
    const float s2 = card_height2;
    switch (kind) {
    case 0:
        return {"Ago1", [=](AnimGameOverTest*, int, const CardsAnimCard& c) {
                    const float hz = CARD_ORIG_HEIGHT * 0.5f * 0.8f;
                    return std::fabs(c.cur_pos.x) <= 24.01f && c.cur_pos.y >= -24.01f && c.cur_pos.y <= 80.01f &&
                           c.cur_pos.z >= -100.01f && c.cur_pos.z <= 4 * hz + 0.01f && c.scale.x >= 0.79f &&
                           c.scale.x <= 1.5f;
                }};
    case 1:
        return {"Ago2", [=](AnimGameOverTest*, int, const CardsAnimCard& c) {
                    return std::fabs(c.cur_pos.x) <= w / 2 + 1 && std::fabs(c.cur_pos.y) <= h / 2 + 1 &&
                           c.cur_pos.z >= -1 && c.cur_pos.z <= s2 + 40 && c.scale.x >= 0 && c.scale.x <= 1.5f;
                }};
    case 2:
        return {"Ago3", [=](AnimGameOverTest*, int, const CardsAnimCard& c) {
                    // A card takes its place in the column at its first fall.
                    return c.state < 2 || (std::fabs(c.cur_pos.x) <= 0.03f * w && std::fabs(c.cur_pos.y) <= 0.03f * h &&
                                           c.cur_pos.z > -1.01f && c.cur_pos.z <= 450 && c.scale.x >= -0.01f &&
                                           c.scale.x <= 1.36f);
                }};
    case 3:
        return {"Ago4", [=](AnimGameOverTest*, int, const CardsAnimCard& c) {
                    return std::fabs(c.cur_pos.x) <= 9 * w / 2 * 0.15f && std::fabs(c.cur_pos.y) <= 9 * h / 2 * 0.15f &&
                           c.cur_rot.x >= 0 && c.cur_rot.x <= 3.1416f;
                }};
    case 4:
        return {"Ago5", [=](AnimGameOverTest*, int, const CardsAnimCard& c) {
                    return std::fabs(c.cur_pos.x) <= w / 2 + 1.01f && std::fabs(c.cur_pos.y) <= h / 2 + 1.01f &&
                           std::fabs(c.cur_rot.z) <= 3.1416f && std::fabs(c.cur_rot.y) <= 3.1416f;
                }};
    case 5:
        return {"Ago6", [=](AnimGameOverTest*, int, const CardsAnimCard& c) {
                    return std::fabs(c.cur_pos.x) <= 4 * w && std::fabs(c.cur_pos.y) <= 4 * h;
                }};
    case 6:
        return {"Ago7", [=](AnimGameOverTest*, int i, const CardsAnimCard& c) {
                    const float m = (i == 12 || i == 51) ? 1.01f : 2 * w;
                    return std::fabs(c.cur_pos.x) <= w / 2 + m && std::fabs(c.cur_pos.y) <= h / 2 + m &&
                           c.cur_pos.z == 0;
                }};
    default:
        return {"Ago8", [=](AnimGameOverTest*, int, const CardsAnimCard& c) {
                    return std::fabs(c.cur_pos.x) <= w && std::fabs(c.cur_pos.y) <= h;
                }};
    }
}

TEST_P(AnimGameOverShowsTest, TenThousandFramesStayFiniteAndInBoundsAtFixedAndJitteredFrameTimes) {
    const int kind = GetParam();
    for (int jittered = 0; jittered < 2; jittered++) {
        srand(11 + kind);
        std::mt19937 rng(99);
        std::uniform_real_distribution<float> jitter(0.2f * kFrame, 3.0f * kFrame);
        show->SetupKind(kind, 0.5f);
        const Bounds b = ShowBounds(kind, this, W(), H());
        int bad = 0;
        for (int f = 0; f < 10000 && bad == 0; f++) {
            // One stalled frame of a whole second in the middle of the run.
            const float dt = f == 5000 ? 1.0f : jittered ? jitter(rng) : kFrame;
            Frame(dt);
            ASSERT_TRUE(show->IsOn()) << b.name << " frame " << f;
            CardsAnimCard* cs = Cards();
            for (int i = 0; i < show->ShowNumCards(); i++) {
                const CardsAnimCard& c = cs[i];
                if (!Finite(c.cur_pos) || !Finite(c.cur_rot) || !Finite(c.scale) || !b.ok(this, i, c)) {
                    ADD_FAILURE() << b.name << (jittered ? " jittered" : " fixed") << " frame " << f << " card " << i
                                  << " pos " << c.cur_pos.x << "," << c.cur_pos.y << "," << c.cur_pos.z << " rot "
                                  << c.cur_rot.x << "," << c.cur_rot.y << "," << c.cur_rot.z << " scale "
                                  << c.scale.x;
                    bad++;
                    break;
                }
            }
        }
        show->Stop(0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShow, AnimGameOverShowsTest, ::testing::Range(0, 8));

TEST_F(AnimGameOverTest, Ago1CardsLeaveOneByOneIntoTwoRings) {
    show->SetupKind(0, 0.5f);
    for (int f = 0; f < 2000; f++) {
        Frame(kFrame);
        CardsAnimCard* cs = Cards();
        for (int i = 1; i < 52; i++) {
            if (cs[i].state < 2) continue;
            ASSERT_GE(cs[i - 1].state, 2) << "card " << i << " left before " << i - 1;
        }
    }
    CardsAnimCard* cs = Cards();
    for (int i : {0, 25, 26, 51}) {
        const float r = std::hypot(cs[i].end_pos.x, cs[i].end_pos.y);
        EXPECT_NEAR(i < 26 ? 24.0f : 16.0f, r, 0.01f) << i;
    }
}

TEST_F(AnimGameOverTest, Ago1OuterRingTurnsHalfATurnAboutY) {
    show->SetupKind(0, 0.5f);
    Frame(kFrame);
    EXPECT_NEAR(3.14159f, Cards()[3].end_rot.y, 0.05f);
    EXPECT_NEAR(0.0f, Cards()[30].end_rot.y, 0.05f);
}

TEST_F(AnimGameOverTest, Ago2HoldsStillInStagesZeroAndOneThenGrowsWhileCardsDepartInTurn) {
    show->SetupKind(1, 0.5f);
    Frame(kFrame);
    EXPECT_EQ(1, show->GetStage());
    const Vector3d deck = Gen()->gen_current.deck.pos;
    Frame(kFrame);
    // The vanishing step is tested before the clamp: stage 2 follows at once.
    EXPECT_EQ(2, show->GetStage());
    for (int i = 0; i < 52; i++) {
        EXPECT_EQ(0.0f, Cards()[i].scale.x);
        EXPECT_NEAR(deck.x, Cards()[i].cur_pos.x, 1e-4f);
    }
    // After 3 s: card 51 left first and is on its figure, card 0 still waits
    // at the centre.
    FramesUntil([] { return false; }, 3.0);
    EXPECT_EQ(2, show->GetStage());
    EXPECT_EQ(4, Cards()[51].state);
    EXPECT_EQ(0, Cards()[0].state);
    EXPECT_EQ(0.0f, Cards()[0].cur_pos.x);
    EXPECT_GT(Cards()[0].scale.x, 0.0f);
    FramesUntil([&] { return show->GetStage() == 3; }, 20);
    EXPECT_EQ(3, show->GetStage());
    EXPECT_EQ(1.0f, Cards()[0].scale.x);
}

TEST_F(AnimGameOverTest, Ago3CardZeroReachesTheTableAfterFifteenSecondsAndBecomesTheLastRecord) {
    show->SetupKind(2, 0.5f);
    const double t = FramesUntil([&] { return Cards()[51].drawn_card.suit == CARDS_SUIT_HEARTS &&
                                              Cards()[51].drawn_card.rank == CARDS_RANK_KING; },
                                 20);
    EXPECT_NEAR(15.0, t, 3 * kFrame);
    EXPECT_NEAR(300.0f, Cards()[51].cur_pos.z, 0.5f);
    for (int i = 1; i < 52; i++) EXPECT_LE(Cards()[i - 1].cur_pos.z, Cards()[i].cur_pos.z + 1e-3f) << i;
}

TEST_F(AnimGameOverTest, Ago5ScattersForFifteenToFortyFourSecondsThenGathersAtTheCentre) {
    show->SetupKind(4, 0.5f);
    for (int period = 0; period < 2; period++) {
        ASSERT_GT(FramesUntil([&] { return show->GetStage() == 2; }, 5), -1.0);
        const double scatter = FramesUntil([&] { return show->GetStage() == 3; }, 60);
        EXPECT_GE(scatter, 15.0 - kFrame);
        EXPECT_LT(scatter, 45.0);
        ASSERT_GT(FramesUntil([&] { return show->GetStage() != 3; }, 60), 0) << "never gathered";
        for (int i = 0; i < 52; i++) {
            EXPECT_EQ(0.0f, Cards()[i].cur_pos.x);
            EXPECT_EQ(0.0f, Cards()[i].cur_rot.z);
        }
    }
}

TEST_F(AnimGameOverTest, Ago6FlipWaveTurnsTheCardsOneAfterAnotherAtOneSpeed) {
    show->SetupKind(5, 0.5f);
    const int n = show->ShowNumCards();
    ASSERT_EQ(52, n);
    // The first wave turns every card half a turn about x, from 180 to 360
    // degrees, the snake's last card first and its first card last.
    const float half = 3.14159265f, whole = 2 * half;
    ASSERT_GT(FramesUntil([&] { return Cards()[n - 1].end_rot.x > half + 1e-3f; }, 40), -1.0);
    const double turn = FramesUntil([&] { return Cards()[n - 1].end_rot.x >= whole - 1e-4f; }, 400);
    const double last = FramesUntil([&] { return Cards()[0].end_rot.x >= whole - 1e-4f; }, 400);
    // The wave moves at one speed of 0.02 to 0.3 snake lengths a second: a
    // card turns while it travels two lengths, and the first card stands
    // (n - 1) / n of a length behind the last.
    EXPECT_GE(turn, 2 / 0.3 - 2 * kFrame);
    EXPECT_LE(turn, 2 / 0.02 + 2 * kFrame);
    EXPECT_NEAR(turn * (n - 1) / n / 2, last, 3 * kFrame);
    for (int i = 0; i < n; i += 17) EXPECT_NEAR(whole, Cards()[i].end_rot.x, 0.01f) << i;
}

// The head of Ago8's chain, watched after each frame: in the bouncing mode
// its end point leads it, and it turns each time it passes a table edge;
// in the sweeping mode it stands on its end point, and its sweep starts
// again at every second left-most point.
struct Ago8Head {
    int bounces = 0, leftmost = 0;
    bool sweeping = false, outside_x = false, outside_y = false;
    float x1 = 0, x2 = 0;  // its x one and two frames back
    void Start(const CardsAnimCard& head) {
        bounces = leftmost = 0;
        x1 = x2 = head.cur_pos.x;
    }
    void Watch(const CardsAnimCard& head, float w, float h) {
        const Vector3d& at = head.cur_pos;
        sweeping = at.x == head.end_pos.x && at.y == head.end_pos.y;
        const bool out_x = std::fabs(at.x) > w / 2, out_y = std::fabs(at.y) > h / 2;
        bounces += (out_x && !outside_x) + (out_y && !outside_y);
        outside_x = out_x, outside_y = out_y;
        leftmost += x1 < x2 && x1 <= at.x;
        x2 = x1, x1 = at.x;
    }
};

TEST_F(AnimGameOverTest, Ago8EndsAPeriodAfterTenToFortyTurnsOfItsHead) {
    show->SetupKind(7, 0.5f);
    Frame(kFrame);
    const int n = show->ShowNumCards();
    Ago8Head head;
    head.Start(Cards()[n - 1]);
    int periods = 0, swept = 0;
    // Until periods of both modes have ended (each period draws its mode).
    for (int f = 0; f < 400000 && periods < 12 && (swept == 0 || swept == periods); f++) {
        Frame(kFrame);
        if (show->GetStage() != 2) {
            head.Watch(Cards()[n - 1], W(), H());
            continue;
        }
        SCOPED_TRACE("period " + std::to_string(periods));
        if (head.sweeping) {
            // A sweep adds four turns: three to ten sweeps.
            swept++;
            EXPECT_GE(head.leftmost, 5);
            EXPECT_LE(head.leftmost, 20);
        } else {
            // Both edges can be passed in one frame.
            EXPECT_GE(head.bounces, 11);
            EXPECT_LE(head.bounces, 41);
        }
        Frame(kFrame);
        EXPECT_EQ(1, show->GetStage());
        head.Start(Cards()[n - 1]);
        head.Watch(Cards()[n - 1], W(), H());
        periods++;
    }
    EXPECT_GT(swept, 0);
    EXPECT_LT(swept, periods);
}

}  // namespace
