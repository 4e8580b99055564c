// The first five card shows: two rings, a chain along a drifting figure, a
// falling stream, a breathing spiral and bouncing cards.
#include <cmath>
#include <cstdlib>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngRandom.h"
#include "Engine/Render/EngMath.h"
#include "Game/AnimGameOver.h"
#include "Game/AnimGameOverShows.h"
#include "Rules/GenClass.h"

using namespace ago;

namespace {

// Ago1's modulators: set at program start, never reset by a show.
struct Ago1Statics {
    // adj1 scales how fast the cards travel round their rings and adj2 how fast they spin about y.
    // m1 and m2 hold the direction in which each one drifts: adj1 swings between about -10 and 10,
    // so the rings also reverse, and adj2 between about 0.1 and 2.
    float m1 = 1.0f, adj1 = 1.0f, m2 = 1.0f, adj2 = 1.0f;
};
Ago1Statics ago1;

struct Ago4Statics {
    // throb_phase drives spiral, which scales both the size and the winding of the figure. turn
    // picks the end, 0 or half a turn, that turn_angle moves to.
    float base_angle, angle_speed, turn_angle, spiral, throb_phase, throb_speed, throb_amplitude;
    char turn;
};
Ago4Statics ago4;

// Game time of Ago5's next change: stage 1 waits for it, and stage 2 lets the cards bounce until
// it is reached.
double ago5_next_change = 0.0;

// Ago1's per-card spares.
enum { A1_RADIUS_X, A1_RADIUS_Y, A1_RING_FACTOR, A1_SPIN_FACTOR, A1_RING_ANGLE };
// Ago2's phases.
enum { A2_PHASE_1, A2_PHASE_2, A2_PHASE_3 };
// Ago2's parameters in the frame's fields.
enum { P_A, P_B, P_C, P_DA, P_DB, P_DC, P_SPIN_Y, P_SPIN_Z };

float HalfCardHeight() { return CARD_ORIG_HEIGHT * 0.5f * 0.8f; }

void StartFace(CardsAnimCard* c, int i) {
    // Each block of 13 cards shares a suit and runs from rank 13 down to 1. Card 0 gets suit 0
    // rank 13, card 13 gets suit 3 rank 13, and card 51 gets suit 1 rank 1.
    int suit = 4 - i / 13;
    if (suit == 4) suit = 0;
    c->drawn_card.SetSuitAndRank(suit, 13 - i % 13);
}

// A sign change of d when v has passed the limit in d's direction.
void TurnAtLimit(float v, float* d, float limit) {
    // Testing the direction as well as the limit stops d from flipping back on the next tick while
    // v is still outside. With limit 1.5 and v at 1.51, a positive d turns negative once and then
    // stays so until v passes -1.5.
    if ((*d > 0 && v > limit) || (*d < 0 && v < -limit)) *d = -*d;
}

}  // namespace

void AnimGameOver::ResetShowStatics() {
    ago1 = Ago1Statics();
    ago4 = Ago4Statics();
    ago5_next_change = 0.0;
    ResetAgo6To8Statics();
}

// ---- Ago1: two rings ----

void AnimGameOver::Ago1TickCardCB(int i, CardsAnimCard* c) {
    const float s = c->speed * Step() * 3.0f, h = HalfCardHeight();
    // A card goes through set-up (0), waiting for its turn (1), a hop upward (2) and the flight to
    // its ring (3), then rides the ring in the default case. The code after the switch runs in
    // every state, so the rings already turn while cards wait.
    switch (c->state) {
    case 0: {
        c->end_pos.z = h;
        Spare(c, A1_RADIUS_X) = 16;
        Spare(c, A1_RADIUS_Y) = 16;
        Spare(c, A1_RING_FACTOR) = 0.8f;
        Spare(c, A1_SPIN_FACTOR) = 1.2f;
        c->end_rot.y = 0;
        // Spreads 26 cards evenly over one full circle. For i % 26 = 13, f is 0.25 and both the
        // ring angle and the z rotation come to half a turn.
        const float f = (float)(i % 26) / ANIM_GAME_OVER_NUM_CARDS;
        Spare(c, A1_RING_ANGLE) = 2.0f * f * kTwoPi;
        c->end_rot.z = 4.0f * kPi * f;
        if (i < 26) {
            c->end_rot.y = kPi;
            Spare(c, A1_RING_FACTOR) = 0.5f;
            // The negative x radius mirrors the circle, so the first 26 cards travel against the
            // other 26 although both angles advance with the same sign.
            Spare(c, A1_RADIUS_X) = -24;
            Spare(c, A1_RADIUS_Y) = 24;
            Spare(c, A1_SPIN_FACTOR) = 2.5f;
            if (i < 13) {
                c->end_rot.z += kPi;
                if (c->end_rot.z > kTwoPi) c->end_rot.z -= kTwoPi;
            }
        }
        c->state = 1;
        break;
    }
    case 1:
        // Card i starts when its left neighbour in the array has reached state 2, which sends the
        // cards off one by one. Card 0 has no neighbour and must not read c[-1].
        if (i > 0 && c[-1].state < 2) break;
        c->progress += 3.0f * s;
        if (c->progress >= 1.0f) {
            // State 2 uses progress - 1 as its blend fraction, so an overshoot is cut off here to
            // let the hop start from exactly 0.
            c->progress = 1.0f;
            c->state = 2;
        }
        break;
    case 2:
        c->end_pos.z += (4.0f * h - c->end_pos.z) * (c->progress - 1.0f);
        c->cur_pos.z = c->end_pos.z;
        c->progress += 4.0f * s;
        if (c->progress >= 2.0f) {
            // The hop borrowed end_pos.z as its moving height. It must go back to h here, or state
            // 3 would settle the card at the top of the hop.
            c->end_pos.z = h;
            c->state = 3;
        }
        break;
    case 3: {
        float* rot[3] = {&c->cur_rot.x, &c->cur_rot.y, &c->cur_rot.z};
        const float target[3] = {c->end_rot.x, c->end_rot.y, c->end_rot.z};
        // Drops a full turn where that brings the angle nearer its target, so the blend takes the
        // short way. From 6.0 to a target of 0.1 the gap is 5.9; after the shift to about -0.28 it
        // is 0.38.
        for (int k = 0; k < 3; k++)
            if (std::fabs(*rot[k] - kTwoPi - target[k]) < std::fabs(*rot[k] - target[k])) *rot[k] -= kTwoPi;
        // The fraction is applied to the gap that is left on each tick, so the approach starts
        // gently and gathers pace, while end_pos keeps moving along the ring.
        const float e = Clamp(c->progress - 2.0f, 0.0f, 1.0f);
        c->cur_pos.x += (c->end_pos.x - c->cur_pos.x) * e;
        c->cur_pos.y += (c->end_pos.y - c->cur_pos.y) * e;
        c->cur_pos.z += (c->end_pos.z - c->cur_pos.z) * e;
        c->cur_rot.x += (c->end_rot.x - c->cur_rot.x) * e;
        c->cur_rot.y += (c->end_rot.y - c->cur_rot.y) * e;
        c->cur_rot.z += (c->end_rot.z - c->cur_rot.z) * e;
        c->progress += 0.01f * s;
        if (c->progress >= 3.0f) c->state = 4;
        c->scale.x = Toward(c->scale.x, 0.8f, 1.1f * s);
        c->scale.y = Toward(c->scale.y, 0.8f, 1.1f * s);
        c->scale.z = Toward(c->scale.z, 0.8f, 1.1f * s);
        break;
    }
    default:
        c->scale.x = Toward(c->scale.x, 0.8f, 1.1f * s);
        c->scale.y = Toward(c->scale.y, 0.8f, 1.1f * s);
        c->scale.z = Toward(c->scale.z, 0.8f, 1.1f * s);
        c->cur_pos = c->end_pos;
        c->cur_rot = c->end_rot;
        break;
    }
    c->end_pos.x = std::sin(Spare(c, A1_RING_ANGLE)) * Spare(c, A1_RADIUS_X);
    c->end_pos.y = std::cos(Spare(c, A1_RING_ANGLE)) * Spare(c, A1_RADIUS_Y);
    const float dt = Step();
    // The modulators are shared, but this callback advances them once per card. With 52 cards adj1
    // therefore changes by 52 * 0.02, about 1 per second, and a different card count would change
    // that pace.
    if ((ago1.m1 > 0 && ago1.adj1 > 10) || (ago1.m1 < 0 && ago1.adj1 < -10)) ago1.m1 = -ago1.m1;
    if ((ago1.m2 > 0 && ago1.adj2 > 2) || (ago1.m2 < 0 && ago1.adj2 < 0.1f)) ago1.m2 = -ago1.m2;
    ago1.adj1 += ago1.m1 * 0.02f * dt;
    ago1.adj2 += ago1.m2 * 0.007f * dt;
    Spare(c, A1_RING_ANGLE) += Spare(c, A1_RING_FACTOR) * 0.2f * s * ago1.adj1;
    Wrap(&Spare(c, A1_RING_ANGLE));
    c->end_rot.y += Spare(c, A1_SPIN_FACTOR) * 15.0f * s * ago1.adj2 * kDegToRad;
    Wrap(&c->end_rot.y);
}

// ---- Ago2: a chain along a drifting figure ----

void AnimGameOver::Ago2TickAllCB(int) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n < 1) return;
    const float dt = Step();
    const double now = eng_main_current_time;
    const int total = gen->gen_current.vars.total_cards;
    // Whole packs in play, at least 1: 104 cards give 2, while 52 or fewer give 1.
    const float d = total / 52 > 1 ? (float)(total / 52) : 1.0f;
    const Vector3d deck = gen->gen_current.deck.pos;
    if (stage == 0) {
        parms[P_A] = EngMiscRandRangeFloat(0.2f, 2.0f, 1);
        parms[P_B] = EngMiscRandRangeFloat(0.2f, 2.0f, 1);
        parms[P_C] = EngMiscRandRangeFloat(2.5f, 4.0f, 1);
        parms[P_DA] = EngMiscRandRangeFloat(0.03f, 0.2f, 1);
        parms[P_DB] = EngMiscRandRangeFloat(0.03f, 0.2f, 1);
        parms[P_DC] = EngMiscRandRangeFloat(0.03f, 0.2f, 1);
        parms[P_SPIN_Y] = EngMiscRandRangeFloat(30.0f, 70.0f, 1);
        parms[P_SPIN_Z] = EngMiscRandRangeFloat(90.0f, 160.0f, 1);
        for (int i = 0; i < n; i++) {
            cs[i].cur_pos = Vector3d{deck.x, deck.y, total * card_thickness + deck.z};
            SetTime(&cs[i], now);
        }
        stage = 1;
        return;
    }
    if (stage == 1) {
        // The cards vanish; the test is on the value before it is clamped.
        char vanished = 0;
        for (int i = 0; i < n; i++) {
            Vector3d& sc = cs[i].scale;
            // The shrink rate is so high that an ordinary frame of 0.016 s takes off 16, and a
            // full-size card is gone in one tick.
            if (sc.x - 1000.0f * dt < 0.0f) vanished = 1;
            sc.x = std::fmax(0.0f, sc.x - 1000.0f * dt);
            sc.y = std::fmax(0.0f, sc.y - 1000.0f * dt);
            sc.z = std::fmax(0.0f, sc.z - 1000.0f * dt);
        }
        if (vanished) stage = 2;
        return;
    }
    if (stage == 2) {
        char grown = 0;
        for (int i = 0; i < n; i++) {
            Vector3d& sc = cs[i].scale;
            if (sc.x + 0.1f * dt > 1.0f) grown = 1;
            sc.x = std::fmin(1.0f, sc.x + 0.1f * dt);
            sc.y = std::fmin(1.0f, sc.y + 0.1f * dt);
            sc.z = std::fmin(1.0f, sc.z + 0.1f * dt);
            // Growing from 0 to 1 takes about ten seconds, and there is no return here as in stage
            // 1. The per-card states below run in the same tick, and a card that already swings
            // overwrites this position.
            cs[i].cur_pos = Vector3d{0, 0, card_height2};
        }
        if (grown) stage = 3;
        SetEndCamera(1);
    }
    float w, h;
    TableSize(&w, &h);
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &cs[i];
        switch (c->state) {
        case 0:
            // The cards leave from the end of the list: card 51 after 0.09 s, card 0 after 4.68 s.
            // They share the same phase speeds, so these delays are what strings them out into a
            // chain.
            if (now > Time(c) + (52 - i) * 0.09) {
                c->state = 1;
                SetTime(c, now);
                for (int j = 0; j < i; j++) cs[j].cur_pos.z = i * card_thickness * d + deck.z;
            }
            break;
        case 1:
            c->end_pos = Vector3d{0, 0, card_height2};
            c->state = 2;
            break;
        case 2: {
            const float dx = (c->end_pos.x - c->cur_pos.x) / 10, dy = (c->end_pos.y - c->cur_pos.y) / 10;
            c->cur_pos.x += dx;
            c->cur_pos.y += dy;
            c->cur_pos.z += (c->end_pos.z - c->cur_pos.z) / 10;
            // dx and dy are a tenth of the gap, so the card counts as arrived within 2 units on
            // both axes. Height is not tested.
            if (std::fabs(dx) < 0.2f && std::fabs(dy) < 0.2f) c->state = 3;
            break;
        }
        case 3:
            Spare(c, A2_PHASE_1) = 0;
            Spare(c, A2_PHASE_2) = 0;
            // The sine is -1 here, which cancels the 16 added to the height in the next state.
            // With the other two phases at 0, the card starts swinging from start_pos without a
            // jump.
            Spare(c, A2_PHASE_3) = 3.0f * kPi / 2.0f;
            c->start_pos = c->cur_pos;
            c->state = 4;
            break;
        default:
            Spare(c, A2_PHASE_1) += parms[P_A] * dt;
            Spare(c, A2_PHASE_2) += parms[P_B] * dt;
            Spare(c, A2_PHASE_3) += parms[P_C] * dt;
            for (int k = 0; k < 3; k++) Wrap(&Spare(c, A2_PHASE_1 + k));
            c->cur_pos.x = c->start_pos.x + std::sin(Spare(c, A2_PHASE_1)) * w / 2 * 0.5f;
            c->cur_pos.y = c->start_pos.y + std::sin(Spare(c, A2_PHASE_2)) * h / 2 * 0.525f;
            c->cur_pos.z = c->start_pos.z + 16 + std::sin(Spare(c, A2_PHASE_3)) * 16;
            c->cur_rot.y += parms[P_SPIN_Y] * kDegToRad * dt;
            c->cur_rot.z += parms[P_SPIN_Z] * kDegToRad * dt;
            Wrap(&c->cur_rot.y);
            Wrap(&c->cur_rot.z);
            break;
        }
    }
    // The phase speeds drift slowly and turn round at their limits, so the figure keeps changing
    // shape. A start value above its limit, such as 1.8 against 1.5, is turned back at once if it
    // is rising.
    parms[P_A] += parms[P_DA] * dt;
    parms[P_B] += parms[P_DB] * dt;
    parms[P_C] += parms[P_DC] * dt;
    TurnAtLimit(parms[P_A], &parms[P_DA], 1.5f);
    TurnAtLimit(parms[P_B], &parms[P_DB], 1.5f);
    TurnAtLimit(parms[P_C], &parms[P_DC], 2.0f);
}

// ---- Ago3: a falling stream ----

void AnimGameOver::Ago3MoveFirstToEnd(CardsAnimCard* cs, int n) {
    CardsAnimCard first;
    memcpy(static_cast<void*>(&first), static_cast<void*>(&cs[0]), sizeof(first));
    // The ranges overlap, hence memmove, and card 0 has to be saved first because it is
    // overwritten. Pointers into the array refer to a different card afterwards.
    memmove(static_cast<void*>(&cs[0]), static_cast<void*>(&cs[1]), sizeof(CardsAnimCard) * (size_t)(n - 1));
    memcpy(static_cast<void*>(&cs[n - 1]), static_cast<void*>(&first), sizeof(first));
}

void AnimGameOver::Ago3TickAllCB(int) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n < 1) return;
    const float dt = Step();
    float w, h;
    TableSize(&w, &h);
    int restarts = 0;
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &cs[i];
        switch (c->state) {
        case 0:
            c->end_pos = Vector3d{0, 0, 0};
            // Leaves the list sorted by height, 300 / n apart: with 52 cards, card 0 is at 150 and
            // card 51 at about 444. All cards fall at the same speed, so card 0 is the one to
            // reach the bottom first.
            c->cur_pos.z = i * (300.0f / n) + 150.0f;
            c->state = 1;
            break;
        case 1:
            c->cur_pos.x = EngMiscRandRangeFloat(0.02f * w, 0.03f * w, 1);
            c->cur_pos.y = EngMiscRandRangeFloat(0.02f * h, 0.03f * h, 1);
            Spare(c, 0) = EngMiscRandRangeFloat(0.0f, 30.0f, 1);
            c->cur_rot.z = EngMiscRandRangeFloat(0.0f, 360.0f, 0) * kDegToRad;
            c->state = 2;
            break;
        default:
            // Size follows height, 0.9 at 300 and 0 at the bottom, so a card has shrunk to nothing
            // by the time it is lifted back up.
            c->scale.x = c->scale.y = c->scale.z = c->cur_pos.z * 0.9f / 300.0f;
            c->cur_pos.z -= 10.0f * dt;
            c->cur_rot.z += Spare(c, 0) * kDegToRad * dt;
            Wrap(&c->cur_rot.z);
            if (c->cur_pos.z > c->end_pos.z) break;
            // The other cards lie less than 300 above this one, so it becomes the highest. From
            // -0.1 it goes to 299.9, while the last card of 52 is near 294; moving it to the end
            // keeps the list sorted.
            c->cur_pos.z += 300.0f;
            if (i != 0) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "internal error");
                break;
            }
            c->state = 1;
            Ago3MoveFirstToEnd(cs, n);
            // The move shifted every card down one place, so the scan starts over at 0. No other
            // card had been stepped yet, so none falls twice in this tick. The count stops the
            // loop from running on without end.
            if (++restarts <= n) i = -1;
            break;
        }
    }
}

// ---- Ago4: a breathing spiral ----

void AnimGameOver::Ago4TickAllCB(int) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n < 1) return;
    const float dt = Step();
    Ago4Statics& s = ago4;
    if (stage == 0) {
        s = Ago4Statics();
        for (int i = 0; i < n; i++) {
            cs[i].cur_pos = Vector3d{0, 0, 0};
            cs[i].cur_rot.x = 0;
            Spare(&cs[i], 0) = (float)(i + 1) / (float)(n + 2);
        }
        SetEndCamera(1);
    }
    s.base_angle += dt * s.angle_speed;
    Wrap(&s.base_angle);
    s.spiral = EngMiscThrobEffect(&s.throb_phase, dt * s.throb_speed, nullptr) * s.throb_amplitude;
    if (stage == 0 || s.throb_phase >= kTwoPi) {
        const char by_rank = rand() % 2 == 0;
        for (int i = 0; i < n; i++) {
            if (!by_rank) {
                StartFace(&cs[i], i);
                continue;
            }
            // Four neighbours share a rank and take suits 2, 3, 0 and 1; cards 0 to 3 all get rank
            // 13.
            int suit = i % 4 + 2;
            if (suit > 3) suit -= 4;
            cs[i].drawn_card.SetSuitAndRank(suit, 13 - (i / 4) % 13);
        }
        if (s.throb_phase >= kTwoPi) s.throb_phase -= kTwoPi;
        s.throb_speed = EngMiscRandRangeFloat(0.1f, 0.2f, 0);
        s.throb_amplitude = EngMiscRandRangeFloat(3.0f, 9.0f, 0);
        // A phase step of 0 works out spiral again with the new amplitude, so the positions below
        // do not use the old cycle's size for a tick.
        s.spiral = EngMiscThrobEffect(&s.throb_phase, 0.0f, nullptr) * s.throb_amplitude;
        s.angle_speed = EngMiscRandRangeFloat(0.0f, 2.0f, 1) * kDegToRad;
        s.turn = stage == 0 ? 0 : (char)(1 - EngMiscRandChance(2));
        stage = 1;
    }
    const float turn_step = 20.0f * kDegToRad * dt;
    // At 20 degrees per second a full turn-over takes nine seconds, and the clamps hold it at 0 or
    // half a turn.
    s.turn_angle = s.turn ? std::fmin(kPi, s.turn_angle + turn_step) : std::fmax(0.0f, s.turn_angle - turn_step);
    float w, h;
    TableSize(&w, &h);
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &cs[i];
        // The winding grows with spiral: at spiral 3 a card with f = 0.5 lies one and a half turns
        // on from base_angle. At spiral 0 all the cards meet in the centre.
        const float f = Spare(c, 0), a = f * kTwoPi * s.spiral + s.base_angle;
        c->cur_pos.x = s.spiral * (w / 2 - card_width) * std::sin(a) * 0.1f * (f + 0.5f);
        c->cur_pos.y = s.spiral * (h / 2 - card_height) * std::cos(a) * 0.1f * (f + 0.5f);
        c->cur_rot.x = s.turn_angle;
        c->cur_rot.z = (s.turn ? 1.0f : -1.0f) * f * kTwoPi * s.spiral;
    }
}

// ---- Ago5: bouncing cards ----

void AnimGameOver::Ago5TickAllCB(int) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n < 1) return;
    const float dt = Step();
    const double now = eng_main_current_time;
    float w, h;
    TableSize(&w, &h);
    if (stage == 0) {
        for (int i = 0; i < n; i++) {
            CardsAnimCard* c = &cs[i];
            c->cur_pos = Vector3d{0, 0, 0};
            Spare(c, 0) = EngMiscRandRangeFloat(2.0f, 10.0f, 1);
            Spare(c, 1) = EngMiscRandRangeFloat(2.0f, 10.0f, 1);
            Spare(c, 2) = EngMiscRandRangeFloat(10.0f, 100.0f, 1) * kDegToRad;
            Spare(c, 3) = EngMiscRandRangeFloat(10.0f, 100.0f, 1) * kDegToRad;
        }
        SetEndCamera(1);
        // Due at once, so stage 1 passes on this same tick; stage 2 then lasts 15 to 44 seconds.
        ago5_next_change = now;
        stage = 1;
    }
    if (stage == 1) {
        if (now < ago5_next_change) return;
        stage = 2;
        ago5_next_change = now + 15 + rand() % 30;
    }
    if (stage == 2) {
        for (int i = n - 1; i >= 0; i--) {
            CardsAnimCard* c = &cs[i];
            c->cur_pos.x -= Spare(c, 0) * dt;
            c->cur_pos.y -= Spare(c, 1) * dt;
            // The position is moved by minus the spare, so the signs are reversed for the edge
            // tests. A card that is outside but already heading back is left alone.
            const float vx = -Spare(c, 0), vy = -Spare(c, 1);  // the direction of travel
            if ((vx > 0 && c->cur_pos.x >= w / 2) || (vx < 0 && c->cur_pos.x <= -w / 2)) Spare(c, 0) = -Spare(c, 0);
            if ((vy > 0 && c->cur_pos.y >= h / 2) || (vy < 0 && c->cur_pos.y <= -h / 2)) Spare(c, 1) = -Spare(c, 1);
            c->cur_rot.z += Spare(c, 2) * dt;
            c->cur_rot.y += Spare(c, 3) * dt;
            EngMathKeepAngleBetweenMinusPiAndPi(&c->cur_rot.z);
            EngMathKeepAngleBetweenMinusPiAndPi(&c->cur_rot.y);
        }
        if (now >= ago5_next_change) stage = 3;
        return;
    }
    char all_home = 1;
    const Vector3d zero = {0, 0, 0};
    for (int i = 0; i < n; i++) {
        Vector3d target = zero;
        if (!EngMiscMoveVectorAtSpeed(&cs[i].cur_pos, &target, 15.0f * dt, nullptr)) all_home = 0;
        // The call gets a writable pointer, so the target is set afresh before each use. The show
        // starts over with new speeds once every card has both its position and its rotation home.
        target = zero;
        if (!EngMiscMoveVectorAtSpeed(&cs[i].cur_rot, &target, kPi / 2 * dt, nullptr)) all_home = 0;
    }
    if (all_home) stage = 0;
}

void AnimGameOver::DoHumanShuffle(int times) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n <= 1) return;
    for (int t = 0; t < times; t++) {
        // The cut lies between 1 and n - 1, which is why n must be above 1. Faces are swapped and
        // the cards keep their places: A B C D E cut at 2 becomes C D E B A.
        const int k = 1 + rand() % (n - 1);
        const int m = n - k;
        for (int j = 0; j < m; j++) {
            if (k + j >= n) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
                return;
            }
            CardsSwapCards(&cs[k + j].drawn_card, &cs[j].drawn_card, 0);
        }
    }
}
