// The last three card shows: a snake with flip and twist waves, two flocks
// around two leading aces, and a chain behind a wandering head.
#include <cmath>
#include <cstdlib>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngRandom.h"
#include "Game/AnimGameOver.h"
#include "Game/AnimGameOverShows.h"

using namespace ago;

namespace {

// A wave that travels along the snake from one end to the other.
struct Wave {
    // start is the time at which the wave sets off and 0 means it stays off; pos and speed are set
    // when it starts.
    char on;
    float pos, speed;
    double start;
};

struct Ago6Statics {
    // The targets jump whenever a new cycle is drawn, while the plain values move toward them bit
    // by bit, so the snake changes its motion without a jerk.
    float amplitude, amplitude_target, curve_angle, curve_speed, curve_speed_target;
    int mode;
    float throb1_phase, throb1_speed, throb1_limit;
    float throb2_phase, throb2_speed, throb2_limit;
    float twist, twist_target;
    Wave flip;
    int flip_axis;
    Wave twist_wave;
};
Ago6Statics ago6;

struct Ago8Statics {
    // head_mode 0 lets the head bounce off the table edges and 1 moves it by two throbs. When
    // turns exceeds turn_limit, both are drawn again.
    int head_mode, turns, turn_limit;
    float x_phase, last_x_phase, y_phase;
};
Ago8Statics ago8;

// Ago6's per-card fraction; Ago7's velocity and weight; Ago8's speeds.
enum { A6_FRACTION };
enum { A7_VX, A7_VY, A7_WEIGHT };
enum { A8_X_SPEED, A8_Y_SPEED, A8_X_THROB, A8_Y_THROB, A8_FOLLOW };
// These go through Byte and SetByte, the names above through Spare. A8_Y_DIR must directly follow
// A8_X_DIR, because the bounce loop adds the axis number to it.
enum { A8_X_DIR, A8_Y_DIR, A8_X_SPIN, A8_Z_SPIN };

// Indices into the card list, not faces. Ago7 steers no card unless the list is long enough to
// hold both.
const int kLeaderHearts = 12, kLeaderSpades = 51;

// now + a random delay below max; a drawn 0 means never (start time 0).
double WaveStart(double now, double max) {
    const double delay = EngMiscRandRangeDouble(0.0, max, 0);
    return delay == 0.0 ? 0.0 : now + delay;
}

// Moves a wave on; 1 on the tick it has passed its end.
char TickWave(Wave* w, double now, float dt, float from, float speed_min, float speed_max) {
    // from is negative and the wave ends at -from. A flip from -2.1 takes 14 seconds at speed 0.3
    // and 210 at 0.02. The tick that starts a wave does not move it yet.
    if (!w->on) {
        if (w->start != 0.0 && now > w->start) {
            w->on = 1;
            w->pos = from;
            w->speed = EngMiscRandRangeFloat(speed_min, speed_max, 0);
        }
        return 0;
    }
    w->pos += w->speed * dt;
    if (w->pos <= -from) return 0;
    // start still holds the old time, so the caller has to draw a new one when this returns 1, or
    // the wave would set off again on the next tick.
    w->on = 0;
    return 1;
}

float Length(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

// Changes target by delta x factor on each axis where delta is not 0.
void Push(Vector3d* target, const Vector3d& delta, float factor) {
    if (delta.x != 0) target->x += delta.x * factor;
    if (delta.y != 0) target->y += delta.y * factor;
    if (delta.z != 0) target->z += delta.z * factor;
}

void Approach(Vector3d* v, const Vector3d& target, float factor) {
    // With the factor held to 0..1 a long frame can land on the target but not shoot past it.
    factor = Clamp(factor, 0.0f, 1.0f);
    v->x += (target.x - v->x) * factor;
    v->y += (target.y - v->y) * factor;
    v->z += (target.z - v->z) * factor;
}

void DrawSpins(CardsAnimCard* c) {
    SetByte(c, A8_X_SPIN, rand() % 2 - 1);
    SetByte(c, A8_Z_SPIN, rand() % 3 - 1);
}

}  // namespace

void AnimGameOver::ResetAgo6To8Statics() {
    // Ago7 keeps its whole state in the cards and in stage, so it has nothing to reset here.
    ago6 = Ago6Statics();
    ago8 = Ago8Statics();
}

// ---- Ago6: a snake with waves ----

void AnimGameOver::Ago6ThrobOneCycle(CardsAnimCard* cs, int n, char first) {
    Ago6Statics& s = ago6;
    // A cycle ends at half a turn of phase. Subtracting it, rather than setting 0, keeps the
    // overshoot, so the throb runs on evenly.
    if (!first) s.throb1_phase -= kPi;
    s.throb1_speed = EngMiscRandRangeFloat(0.2f, 0.5f, 0);
    s.curve_speed_target = EngMiscRandRangeFloat(0.1f, 1.0f, 1) * kDegToRad;
    s.mode = rand() % 4;
    float w, h;
    TableSize(&w, &h);
    char outside = 0;
    for (const CardsAnimCard* c : {&cs[0], &cs[n - 1]})
        if (std::fabs(c->end_pos.x) > w / 2 || std::fabs(c->end_pos.y) > h / 2) outside = 1;
    // Mode 4 draws the snake back to the centre. It is forced when either end of the snake has
    // left the table, and otherwise comes up by chance.
    if (outside || !EngMiscRandChance(8)) {
        s.mode = 4;
        s.throb1_speed = 0.4f;
    }
    s.throb1_limit = EngMiscRandRangeFloat(0.003f, 0.006f, 1);
}

void AnimGameOver::Ago6ThrobTwoCycle(char first) {
    Ago6Statics& s = ago6;
    if (!first) s.throb2_phase -= kPi;
    s.throb2_speed = EngMiscRandRangeFloat(0.03f, 0.5f, 0);
    s.throb2_limit = EngMiscRandRangeFloat(100.0f, 1000.0f, 0);
}

void AnimGameOver::Ago6TickAllCB(int) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n < 1) return;
    const float dt = Step();
    const double now = eng_main_current_time;
    Ago6Statics& s = ago6;
    if (stage == 0) {
        s = Ago6Statics();
        for (int i = 0; i < n; i++) {
            CardsAnimCard* c = &cs[i];
            c->cur_pos = c->end_pos = Vector3d{0, 0, 0};
            c->cur_rot = c->end_rot = Vector3d{kPi, 0, 0};
            // The last card gets 0 and card 0 nearly 1 (51/52 with 52 cards), so a wave with
            // rising pos reaches the end of the list first.
            Spare(c, A6_FRACTION) = (float)(n - i - 1) / (float)n;
        }
        s.flip.start = WaveStart(now, 2.5);
        s.twist_wave.start = WaveStart(now, 5.0);
        SetEndCamera(1);
        // Must come after the loop above, because it reads the end positions of the first and last
        // card to choose the mode.
        Ago6ThrobOneCycle(cs, n, 1);
        Ago6ThrobTwoCycle(1);
        stage = 1;
    }
    // The flip wave turns every card half a turn as it passes.
    const char flip_was_on = s.flip.on;
    if (TickWave(&s.flip, now, dt, -2.1f, 0.02f, 0.3f)) {
        s.flip_axis = (s.flip_axis + 1) % 4;
        s.flip.start = WaveStart(now, 25.0);
    }
    if (flip_was_on && s.flip.on) {
        for (int i = 0; i < n; i++) {
            // v runs from -1 to 1 for each card. The wave travels from -2.1 to 2.1 so that even
            // the card with fraction 0.98 is clamped at both ends and completes its half turn.
            const float v = Clamp(s.flip.pos - Spare(&cs[i], A6_FRACTION), -1.0f, 1.0f);
            Vector3d& r = cs[i].end_rot;
            // Each case starts where the last one on its axis stopped: x goes 180 to 360, then 0
            // to 180, then y does 0 to 180 and 180 to 360. The set-up rotation of half a turn
            // about x fits case 0, so changing the order or the offsets would make the cards jump.
            switch (s.flip_axis) {
            case 0: r.x = (90 * v + 270) * kDegToRad; break;
            case 1: r.x = (90 * v + 90) * kDegToRad; break;
            case 2: r.y = (90 * v + 90) * kDegToRad; break;
            default: r.y = (90 * v + 270) * kDegToRad; break;
            }
        }
    }
    if (TickWave(&s.twist_wave, now, dt, -2.0f, 0.1f, 0.3f)) s.twist_wave.start = WaveStart(now, 1.0);
    for (int i = 0; i < n; i++) {
        // Both -1 and 1 give +twist and the middle of the wave gives -twist, so a card swings over
        // and back as it passes. Using -1 while the wave is off makes its start and end seamless.
        const float w = s.twist_wave.on ? Clamp(s.twist_wave.pos - Spare(&cs[i], A6_FRACTION), -1.0f, 1.0f) : -1.0f;
        cs[i].end_rot.z = -std::cos(w * kPi) * s.twist * kDegToRad;
    }
    s.amplitude_target = EngMiscThrobEffect(&s.throb1_phase, s.throb1_speed * dt, nullptr) * s.throb1_limit;
    s.twist_target = EngMiscThrobEffect(&s.throb2_phase, s.throb2_speed * dt, nullptr) * s.throb2_limit;
    const float k = 0.17453292f * dt;
    s.curve_speed += (s.curve_speed_target - s.curve_speed) * k;
    s.amplitude += (s.amplitude_target - s.amplitude) * k;
    s.twist = Toward(s.twist, s.twist_target, 30.0f * dt);
    s.curve_angle += s.curve_speed * dt;
    Wrap(&s.curve_angle);
    float tw, th;
    TableSize(&tw, &th);
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &cs[i];
        // The snake spans half a circle of angle from end to end, so neighbours are pushed in
        // slightly different directions and the body bends.
        const float a = Spare(c, A6_FRACTION) * kPi + s.curve_angle;
        const float sa = std::sin(a) * s.amplitude, ca = std::cos(a) * s.amplitude, g = 100.0f * dt;
        Vector3d& t = c->end_pos;
        switch (s.mode) {
        case 0: t.x += sa * card_width * g, t.y += ca * card_height * g; break;
        case 1: t.x += ca * card_width * g, t.y += sa * card_height * g; break;
        // sa * ca contains the amplitude twice. At 0.005 the product is at most 0.0000125, and the
        // factor 1000 lifts it to 0.0125, the same order as the y push.
        case 2: t.x += sa * ca * 1000.0f * card_width * g, t.y += ca * card_height * g; break;
        case 3: t.x += (sa + ca) / 2 * card_width * g, t.y += ca * card_height * g; break;
        default:
            // The step shrinks with the distance, so the card slows down as it nears the centre.
            // As dt is at most 0.1, no tick closes more than a tenth of the gap.
            t.x = Toward(t.x, 0.0f, std::fabs(t.x) * dt);
            t.y = Toward(t.y, 0.0f, std::fabs(t.y) * dt);
            break;
        }
        Approach(&c->cur_pos, c->end_pos, 0.3f);
        c->cur_rot = c->end_rot;
    }
    if (s.throb1_phase >= kPi) Ago6ThrobOneCycle(cs, n, 0);
    if (s.throb2_phase >= kPi) Ago6ThrobTwoCycle(0);
}

// ---- Ago7: two flocks ----

void AnimGameOver::Ago7TickAllCB(int) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n < 1) return;
    const float dt = Step();
    if (stage == 0) {
        for (int i = 0; i < n; i++) {
            CardsAnimCard* c = &cs[i];
            c->cur_pos = c->end_pos = c->cur_rot = c->end_rot = Vector3d{0, 0, 0};
            Spare(c, A7_VX) = EngMiscRandRangeFloat(4.0f, 10.0f, 1);
            Spare(c, A7_VY) = EngMiscRandRangeFloat(4.0f, 10.0f, 1);
            // How strongly a card reacts to the leaders and to the centre. Card 26 is lightest
            // with 0.2 and cards at the ends of the list are heavy: card 0 gets 5.4. The spread
            // keeps the flock from moving as one block.
            Spare(c, A7_WEIGHT) = (float)(i % 13) / 13.0f + (float)std::abs(i - 26) * 0.2f + 0.2f;
        }
        SetEndCamera(1);
        stage = 1;
    }
    float w, h;
    TableSize(&w, &h);
    const int leaders[2] = {kLeaderHearts, kLeaderSpades};
    // Both leader cards are read for every follower, so a list of 51 cards or fewer skips the
    // steering altogether.
    for (int i = 0; i < n && n > kLeaderSpades; i++) {
        CardsAnimCard* c = &cs[i];
        const char leader = i == kLeaderHearts || i == kLeaderSpades;
        if (leader) {
            Vector3d& t = c->end_pos;
            t.x += Spare(c, A7_VX) * dt;
            t.y += Spare(c, A7_VY) * dt;
            // The sign test allows one turn per crossing, and the new random speed varies the
            // angle of each bounce.
            if (Spare(c, A7_VX) > 0 && t.x > w / 2) Spare(c, A7_VX) = -EngMiscRandRangeFloat(4.0f, 10.0f, 0);
            else if (Spare(c, A7_VX) < 0 && t.x < -w / 2) Spare(c, A7_VX) = EngMiscRandRangeFloat(4.0f, 10.0f, 0);
            if (Spare(c, A7_VY) > 0 && t.y > h / 2) Spare(c, A7_VY) = -EngMiscRandRangeFloat(4.0f, 10.0f, 0);
            else if (Spare(c, A7_VY) < 0 && t.y < -h / 2) Spare(c, A7_VY) = EngMiscRandRangeFloat(4.0f, 10.0f, 0);
        }
        float lead_t[2] = {0, 0};
        if (!leader) {
            const char red = i <= 12 || (i >= 26 && i <= 38);
            for (int l = 0; l < 2; l++) {
                const Vector3d& lp = cs[leaders[l]].cur_pos;
                const Vector3d delta = {c->end_pos.x - lp.x, c->end_pos.y - lp.y, c->end_pos.z - lp.z};
                // How far the card is inside a radius of h / 2 around the leader: largest at the
                // leader itself, 0 beyond the radius.
                lead_t[l] = std::fmax(0.0f, h / 2 - Length(delta.x, delta.y, delta.z));
                float strength = Spare(c, A7_WEIGHT) * 0.03f;
                // A card is pushed away from both leaders, but its own leader's push is cut to a
                // hundredth. The two flocks form because each card flees the other leader while
                // hardly minding its own.
                if ((l == 0) == (red != 0)) strength *= 0.01f;
                // A push at most doubles the distance in one step.
                Push(&c->end_pos, delta, std::fmin(2.0f, 22.0f * dt * lead_t[l] * strength));
            }
            const Vector3d home = c->cur_pos;
            // The distance also enters the factor, so the pull grows with its square: weak near
            // the centre and strong on strays.
            const float t = Length(home.x, home.y, home.z);
            // The pull toward the centre never carries a card past it.
            Push(&c->end_pos, home, -std::fmin(1.0f, 22.0f * dt * t * Spare(c, A7_WEIGHT) * 0.0004f));
            // The nearer leader has the larger value and decides the direction of spin. Away from
            // both, the card turns back to 0.
            const float m = std::fmax(lead_t[0], lead_t[1]);
            if (m <= 10.0f)
                c->end_rot.z = Toward(c->end_rot.z, 0.0f, 100.0f * dt);
            else
                c->end_rot.z += (lead_t[0] > lead_t[1] ? -1.0f : 1.0f) * m * 0.1f * 57.29578f * dt;
        }
        c->end_pos.z = 0;
    }
    for (int i = 0; i < n; i++) {
        // cur_pos changes here and not in the steering loop, so all followers steer by the same
        // leader positions whatever their place in the list.
        Approach(&cs[i].cur_pos, cs[i].end_pos, dt);
        Approach(&cs[i].cur_rot, cs[i].end_rot, dt * 0.0034906585f);
    }
}

// ---- Ago8: a chain behind a head ----

void AnimGameOver::Ago8Roll(CardsAnimCard* cs, int n, char first) {
    ago8.head_mode = rand() % 2;
    ago8.turns = 0;
    // Gives 10 to 39 turns before the next roll.
    ago8.turn_limit = 10 + rand() % 30;
    for (int i = 0; i < n; i++) {
        CardsAnimCard* c = &cs[i];
        // A later roll leaves the chain where it is, with its directions and spins, and draws new
        // speeds and a new head mode, so the show goes on without a break.
        if (first) {
            c->cur_pos = c->end_pos = c->cur_rot = c->end_rot = Vector3d{0, 0, 0};
            SetByte(c, A8_X_DIR, rand() % 2 * 2 - 1);
            SetByte(c, A8_Y_DIR, rand() % 2 * 2 - 1);
            DrawSpins(c);
        }
        Spare(c, A8_X_SPEED) = EngMiscRandRangeFloat(12.0f, 30.0f, 0);
        Spare(c, A8_Y_SPEED) = EngMiscRandRangeFloat(10.0f, 20.0f, 0);
        Spare(c, A8_X_THROB) = EngMiscRandRangeFloat(0.05f, 0.8f, 0);
        Spare(c, A8_Y_THROB) = EngMiscRandRangeFloat(0.02f, 0.5f, 0);
        Spare(c, A8_FOLLOW) = 0.9f;
    }
    SetEndCamera(1);
    stage = 1;
}

void AnimGameOver::Ago8TickAllCB(int) {
    CardsAnimCard* cs = ShowCards();
    const int n = ShowNumCards();
    if (!cs || n < 1) return;
    const float dt = Step();
    if (stage == 0 || stage == 2) {
        // On stage 2 the throb phases are kept, so a head that returns to mode 1 picks up its path
        // at the phase where it left it.
        if (stage == 0) ago8 = Ago8Statics();
        Ago8Roll(cs, n, stage == 0);
    } else {
        float w, h;
        TableSize(&w, &h);
        CardsAnimCard* head = &cs[n - 1];
        if (ago8.head_mode == 0) {
            head->end_pos.x += Byte(head, A8_X_DIR) * Spare(head, A8_X_SPEED) * dt;
            head->end_pos.y += Byte(head, A8_Y_DIR) * Spare(head, A8_Y_SPEED) * dt;
            const float at[2] = {head->cur_pos.x, head->cur_pos.y}, half[2] = {w / 2, h / 2};
            for (int axis = 0; axis < 2; axis++) {
                const int dir = Byte(head, A8_X_DIR + axis);
                // The test uses the drawn position, which trails end_pos. The direction check
                // keeps the head from turning again while it is still outside.
                if ((dir > 0 && at[axis] > half[axis]) || (dir < 0 && at[axis] < -half[axis])) {
                    SetByte(head, A8_X_DIR + axis, -dir);
                    DrawSpins(head);
                    ago8.turns++;
                }
            }
        } else {
            // Both positions are set, so the easing at the end has no gap to close and the head
            // does not lag. A throb value of 0 lies on the left edge and 1 on the right.
            head->end_pos.x = head->cur_pos.x =
                EngMiscThrobEffect(&ago8.x_phase, Spare(head, A8_X_THROB) * dt, nullptr) * w - w / 2;
            head->end_pos.y = head->cur_pos.y =
                EngMiscThrobEffect(&ago8.y_phase, Spare(head, A8_Y_THROB) * dt, nullptr) * h - h / 2;
            // A phase lower than on the last tick is taken as a finished sweep. It counts as 4
            // turns, so a limit of 10 is passed after three sweeps.
            if (ago8.x_phase < ago8.last_x_phase) {
                DrawSpins(head);
                ago8.turns += 4;
            }
            ago8.last_x_phase = ago8.x_phase;
        }
        if (ago8.turns > ago8.turn_limit) stage = 2;
        head->cur_rot.x += Byte(head, A8_X_SPIN) * 30.0f * kDegToRad * dt;
        head->cur_rot.z += Byte(head, A8_Z_SPIN) * 30.0f * kDegToRad * dt;
        Wrap(&head->cur_rot.x);
        Wrap(&head->cur_rot.z);
        for (int i = 0; i < n - 1; i++) {
            CardsAnimCard* c = &cs[i];
            const CardsAnimCard* next = &cs[i + 1];
            // The negative factor puts the target just short of the next card: with a follow value
            // of 0.9 and dt 0.1 it is -0.009, so the target lies 0.9 percent of the gap back
            // toward this card.
            const float k = Spare(c, A8_FOLLOW) * dt * -0.1f;
            c->end_pos.x = next->cur_pos.x + (next->cur_pos.x - c->cur_pos.x) * k;
            c->end_pos.y = next->cur_pos.y + (next->cur_pos.y - c->cur_pos.y) * k;
            c->end_rot.x = next->cur_rot.x + (next->cur_rot.x - c->cur_rot.x) * k;
            c->end_rot.z = next->cur_rot.z + (next->cur_rot.z - c->cur_rot.z) * k;
        }
    }
    for (int i = 0; i < n; i++) {
        Approach(&cs[i].cur_pos, cs[i].end_pos, 10.0f * dt);
        // The head's rotation is advanced directly above and its end_rot is not updated, so easing
        // it too would pull the head back to its starting angle.
        if (i < n - 1) Approach(&cs[i].cur_rot, cs[i].end_rot, 5.0f * dt);
    }
}
