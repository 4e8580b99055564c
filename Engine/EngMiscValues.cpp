// Values moved toward targets, throbbing values, numbers, colours, the
// pointer-speed steps and the insertion sort.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"

// The steps must stay in ascending order and eleven in number: MoveCursorStep treats a higher
// index as faster, and the code below uses the bounds 11 and 10 directly.
const double eng_misc_cursor_speed_steps[11] = {0, 0.125, 0.3125, 0.5, 0.6875, 0.875, 1.0, 1.5, 2.0, 2.5, 3.0};

namespace {

const float kMiscValuesPi = 3.14159265358979f;
const float kFourPi = 12.566371f;

// Index of a speed among the standard steps: the exact step, else the
// nearest one.
int CursorStepIndex(double speed, int which) {
    int nearest = 0;
    for (int i = 0; i < 11; i++) {
        // Exact comparison is enough for a speed that was itself taken from the table. Any other
        // value falls through to the log and the nearest step: 0.6 becomes 0.6875, which is 0.0875
        // away, while 0.5 is 0.1 away.
        if (eng_misc_cursor_speed_steps[i] == speed) return i;
        if (fabs(eng_misc_cursor_speed_steps[i] - speed) < fabs(eng_misc_cursor_speed_steps[nearest] - speed))
            nearest = i;
    }
    DebugErrorAlt("EngMisChangeCursorSpeed", "speed[%d] = %f is not standard", which, speed);
    return nearest;
}

// Speed 1.0 sits at index 6, so steps = 2 gives index 8, which is 2.0. Moves past either end stop
// at 0 or 3.0.
double MoveCursorStep(double speed, int which, int steps) {
    int i = CursorStepIndex(speed, which) + steps;
    if (i < 0) i = 0;
    if (i > 10) i = 10;
    return eng_misc_cursor_speed_steps[i];
}

}  // namespace

// Returns 1 once the target is reached, and also for a null v. Both up and down are positive
// amounts. An overshoot lands on the target itself: 0.9 moving to 1 with up = 0.25 would reach
// 1.15, so it is set to 1.
char EngMiscChangeVariableAtSpeedToDesiredAmount(float* v, float target, float up, float down) {
    if (!v || *v == target) return 1;
    if (*v < target) {
        *v += up;
        if (*v >= target) {
            *v = target;
            return 1;
        }
    } else {
        *v -= down;
        if (*v <= target) {
            *v = target;
            return 1;
        }
    }
    return 0;
}

char EngMiscMoveFloatAtSpeed(float* v, float target, float step) {
    // Null gives 0 here, while the function called below would report it as arrived.
    if (!v) return 0;
    return EngMiscChangeVariableAtSpeedToDesiredAmount(v, target, step, step);
}

char EngMiscChangeVariableAtSpeedToDesiredAmount(float* v, float target, float speed) {
    return EngMiscChangeVariableAtSpeedToDesiredAmount(v, target, speed, speed);
}

void EngMiscKeepInRangeFloat(float* v, float min, float max) {
    if (!v) return;
    if (*v < min) *v = min;
    // The upper bound is tested last, so it wins if min is greater than max.
    if (*v > max) *v = max;
}

// The result is (1 - cos(phase)) / 2: 0 at phase 0, 1 at pi and 0 again at 2 pi. The stored phase
// spans 4 pi, two throbs, and moves by twice the step.
float EngMiscThrobEffect(float* phase, float step, char* cycled) {
    if (cycled) *cycled = 0;
    if (!phase) return 0.0f;
    // The earlier phase is kept so that a forward step across 2 pi, the end of the first throb,
    // can be noticed.
    float old_phase = *phase;
    *phase += 2.0f * step;
    // 4 pi is two full periods, so taking it off leaves the sine unchanged and the phase small.
    if (*phase >= kFourPi) {
        *phase -= kFourPi;
        if (cycled) *cycled = 1;
    } else if (*phase < -kMiscValuesPi / 2.0f) {
        *phase += kFourPi;
        if (cycled) *cycled = 1;
    } else if (cycled) {
        *cycled = (step < 0.0f || (old_phase < 2.0f * kMiscValuesPi && *phase >= 2.0f * kMiscValuesPi)) ? 1 : 0;
    }
    return (sinf(*phase + 3.0f * kMiscValuesPi / 2.0f) + 1.0f) * 0.5f;
}

char EngMiscFloatsAreNearlyEqual(float a, float b) {
    if (a == b) return 1;
    // The difference is relative: 1000 and 1000.5 count as equal, 1 and 1.01 do not. When b is 0
    // the ratio is -1, so zero matches nothing but zero.
    double r = (b != 0.0f) ? (static_cast<double>(b) - a) / b : (static_cast<double>(b) - a) / a;
    return fabs(r) < 0.001 ? 1 : 0;
}

unsigned int EngMiscGetClosestPowerOf2(unsigned int n) {
    // From 6 on, each limit is the midpoint between two powers, and a tie goes up: 5 gives 4, 6
    // gives 8.
    static const unsigned int kBelow[] = {2, 6, 12, 24, 48, 96, 192, 384, 768, 1536, 3072, 6144, 12288};
    unsigned int power = 2;
    for (unsigned int limit : kBelow) {
        if (n < limit) return power;
        power <<= 1;
    }
    // From 12288 on: the smallest power of 2 not below n.
    unsigned long long p = 16384;
    while (p < n) p <<= 1;
    // Above 0x80000000 the next power needs 33 bits, which is why p is 64 bits wide and the result
    // is capped.
    return p > 0x80000000ull ? 0x80000000u : static_cast<unsigned int>(p);
}

float* EngMiscHexColourToRGB(unsigned int rgb) {
    // The array is shared by all calls: the next one overwrites it, so copy the values to keep two
    // colours, and do not free it.
    static float em_hex_to_rgb_return[3];
    em_hex_to_rgb_return[0] = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    em_hex_to_rgb_return[1] = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    em_hex_to_rgb_return[2] = static_cast<float>(rgb & 0xFF) / 255.0f;
    return em_hex_to_rgb_return;
}

void EngMiscRGB2HSV(float r, float g, float b, float* h, float* s, float* v) {
    float max = fmaxf(r, fmaxf(g, b));
    float min = fminf(r, fminf(g, b));
    // A grey has no hue and reports 0.5.
    float hue = 0.5f;
    if (max != min) {
        float delta = max - min;
        // The six added when blue exceeds green keep the hue from going negative: (1, 0, 0.5)
        // gives -0.5 + 6 = 5.5, then 0.917 after the division by 6.
        if (max == r)
            hue = (g - b) / delta + (b > g ? 6.0f : 0.0f);
        else if (max == g)
            hue = (b - r) / delta + 2.0f;
        else
            hue = (r - g) / delta + 4.0f;
        hue /= 6.0f;
    }
    if (h) *h = hue;
    if (s) *s = (max == 0.0f) ? 0.0f : (max - min) / max;
    if (v) *v = max;
}

char EngMisChangeCursorSpeed(EngMiscCursorSpeed* cs, int steps) {
    if (!cs) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters Error.");
        return 0;
    }
    cs->mouse_acceleration = MoveCursorStep(cs->mouse_acceleration, 0, steps);
    cs->trackpad_acceleration = MoveCursorStep(cs->trackpad_acceleration, 1, steps);
    return 1;
}

// If the one-element buffer cannot be allocated, the array is left as it was, with no report.
void EngMiscInsertionSort(void* base, unsigned long count, unsigned long size,
                          int (*cmp)(const void*, const void*)) {
    if (count < 2 || size == 0 || !base || !cmp) return;
    unsigned char* item = static_cast<unsigned char*>(malloc(size));
    if (!item) return;
    unsigned char* data = static_cast<unsigned char*>(base);
    for (unsigned long i = 1; i < count; i++) {
        memcpy(item, data + i * size, size);
        unsigned long j = i;
        // Elements that compare equal are not shifted past each other, so the sort is stable. The
        // saved copy is needed because the first shift overwrites slot i.
        while (j > 0 && cmp(data + (j - 1) * size, item) >= 1) {
            memcpy(data + j * size, data + (j - 1) * size, size);
            j--;
        }
        if (j != i) memcpy(data + j * size, item, size);
    }
    free(item);
}

namespace {

// The step factor of a vector move: 1 when the largest axis difference is
// within one step, else speed / that difference.
float MoveFactor(float largest, float speed) { return largest >= speed ? speed / largest : 1.0f; }

}  // namespace

// speed limits the largest axis difference, not the straight-line distance. A difference of (10,
// 5, 0) at speed 2 gives the factor 0.2 and a move of (2, 1, 0), so the direction is kept.
char EngMiscMoveVectorAtSpeed(Vector3d* p, Vector3d* target, float speed, float* fraction) {
    if (!p || !target) return 0;
    float dx = target->x - p->x, dy = target->y - p->y, dz = target->z - p->z;
    float m = fmaxf(fabsf(dx), fmaxf(fabsf(dy), fabsf(dz)));
    // Already there: *fraction is left untouched, so a caller must give it a value first.
    if (m == 0.0f) return 1;
    float f = MoveFactor(m, speed);
    p->x += dx * f;
    p->y += dy * f;
    p->z += dz * f;
    if (fraction) *fraction = f;
    return f == 1.0f ? 1 : 0;
}

char EngMiscMoveVectorAtSpeed2(Vector3d* p, Vector3d* target, float speed, float tolerance) {
    float f = 1.0f;
    if (!p || !target) return 0;
    if (p->x == target->x && p->y == target->y && p->z == target->z) return 1;
    EngMiscMoveVectorAtSpeed(p, target, speed, &f);
    // A move that nearly arrives counts as done: 2.1 away at speed 2 gives 0.952, which passes
    // with a tolerance of 0.1 though p is still 0.1 short.
    return f >= 1.0f - tolerance ? 1 : 0;
}

char EngMiscMoveVectorAtSpeed2D(Vector2d* p, Vector2d* target, float speed) {
    if (!p || !target) return 0;
    float dx = target->x - p->x, dy = target->y - p->y;
    float m = fmaxf(fabsf(dx), fabsf(dy));
    if (m == 0.0f) return 1;
    float f = MoveFactor(m, speed);
    p->x += dx * f;
    p->y += dy * f;
    return f == 1.0f ? 1 : 0;
}

// A cross product whose sign gives the side of the line a to b: for a = (0, 0) and b = (1, 0), c =
// (0, 1) gives -1 and c = (0, -1) gives 1. Zero means c is on the line.
float EngMiscGetSideOfLinePointIsOn2D(Vector2d* a, Vector2d* b, Vector2d* c) {
    return (b->y - a->y) * (c->x - b->x) - (b->x - a->x) * (c->y - b->y);
}

float EngMiscGetSideOfLinePointIsOn2DXZ(Vector3d* a, Vector3d* b, Vector3d* c) {
    return (b->z - a->z) * (c->x - b->x) - (b->x - a->x) * (c->z - b->z);
}

// A dot product that splits the plane at b, at right angles to the line: positive when c is on a's
// side. With a = (0, 0) and b = (2, 0), c = (1, 5) gives 2 and c = (3, 5) gives -2.
float EngMiscGetSideOfLinePointIsOn2DPerp(Vector2d* a, Vector2d* b, Vector2d* c) {
    return (a->x - b->x) * (c->x - b->x) + (a->y - b->y) * (c->y - b->y);
}

float EngMiscGetSideOfLinePointIsOn2DPerpXZ(Vector3d* a, Vector3d* b, Vector3d* c) {
    return (a->x - b->x) * (c->x - b->x) + (a->z - b->z) * (c->z - b->z);
}

ColourRGBA* EngMainSetColourRGBA(ColourRGBA* colour, float r, float g, float b, float a) {
    if (!colour) return nullptr;
    colour->r = r;
    colour->g = g;
    colour->b = b;
    colour->a = a;
    return colour;
}
