// What the card shows after a won game share: where each show keeps its
// per-card values inside the card set's animation records, and the few
// helpers of angles and steps.
#pragma once
#include <cstring>

#include "Cards/CardsAnimTypes.h"

namespace ago {

const float kPi = 3.14159265f;
const float kTwoPi = 2.0f * kPi;
const float kDegToRad = kPi / 180.0f;

// Nine spare floats of a card record: its deltas and start rotation are free
// in a custom animation.
inline float& Spare(CardsAnimCard* c, int k) {
    Vector3d* v = k < 3 ? &c->pos_delta : k < 6 ? &c->rot_delta : &c->start_rot;
    const int i = k % 3;
    return i == 0 ? v->x : i == 1 ? v->y : v->z;
}
// The card's time (a double) and four signed bytes live in its scratch words.
inline double Time(const CardsAnimCard* c) {
    double t;
    memcpy(&t, c->scratch, sizeof(t));
    return t;
}
inline void SetTime(CardsAnimCard* c, double t) { memcpy(c->scratch, &t, sizeof(t)); }
inline signed char Byte(const CardsAnimCard* c, int k) { return (signed char)(int)c->scratch[2 + k]; }
inline void SetByte(CardsAnimCard* c, int k, int v) { c->scratch[2 + k] = (EngUInt32)v; }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
// Wraps an angle into [0, 2 pi).
inline void Wrap(float* a) {
    while (*a >= kTwoPi) *a -= kTwoPi;
    while (*a < 0.0f) *a += kTwoPi;
}
// Moves v toward target by at most step, never past it.
inline float Toward(float v, float target, float step) {
    if (v < target) return v + step < target ? v + step : target;
    return v - step > target ? v - step : target;
}

}  // namespace ago
