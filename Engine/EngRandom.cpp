#include "Engine/EngRandom.h"

#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Engine/EngDebug.h"

rk_state cr_state;

namespace {

const uint32_t kMatrixA = 0x9908B0DFu;
const uint32_t kUpperMask = 0x80000000u;
const uint32_t kLowerMask = 0x7FFFFFFFu;
const int kMiddle = 397;

uint32_t Twist(uint32_t a, uint32_t b, uint32_t far) {
    uint32_t y = (a & kUpperMask) | (b & kLowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

void Regenerate(rk_state* state) {
    uint32_t* key = state->key;
    int i = 0;
    for (; i < RK_STATE_LEN - kMiddle; i++) key[i] = Twist(key[i], key[i + 1], key[i + kMiddle]);
    for (; i < RK_STATE_LEN - 1; i++)
        key[i] = Twist(key[i], key[i + 1], key[i + kMiddle - RK_STATE_LEN]);
    key[RK_STATE_LEN - 1] = Twist(key[RK_STATE_LEN - 1], key[0], key[kMiddle - 1]);
    state->pos = 0;
}

// Thomas Wang's 32-bit integer hash, for the fallback seed.
uint32_t Hash32(uint32_t x) {
    x += ~(x << 15);
    x ^= (x >> 10);
    x *= 9u;
    x ^= (x >> 6);
    x += ~(x << 11);
    x ^= (x >> 16);
    return x;
}

// The decimal grid of the float draws: the step for a magnitude and the
// number of steps below it.
struct FloatGrid {
    float step;
    int n;
    bool fine;  // product formed in double precision
};

FloatGrid GridFor(float m) {
    if (m < 0.01f) return {0.000001f, static_cast<int>(m * 1000000.0f), true};
    if (m < 0.1f) return {0.00001f, static_cast<int>(m * 100000.0f), true};
    if (m < 1.0f) return {0.0001f, static_cast<int>(m * 10000.0f), false};
    if (m < 10.0f) return {0.001f, static_cast<int>(m * 1000.0f), false};
    if (m < 100.0f) return {0.01f, static_cast<int>(m * 100.0f), false};
    if (!(m < 2147483520.0f)) return {1.0f, 2147483647, false};
    return {1.0f, static_cast<int>(m), false};
}

float GridValue(const FloatGrid& g, float k) {
    if (g.fine) return static_cast<float>(static_cast<double>(k) * static_cast<double>(g.step));
    return k * g.step;
}

void CheckGridValue(float value, float m, const char* func) {
    if (value < 0.0f || value >= m) DebugErrorAlt(func, "Function not working properly");
}

}  // namespace

void rk_seed(unsigned long seed, rk_state* state) {
    uint32_t s = static_cast<uint32_t>(seed);
    state->key[0] = s;
    for (int i = 1; i < RK_STATE_LEN; i++) {
        s = 1812433253u * (s ^ (s >> 30)) + static_cast<uint32_t>(i);
        state->key[i] = s;
    }
    state->pos = RK_STATE_LEN;
    state->has_gauss = 0;
}

int rk_devfill(void* buffer, size_t size, int strong) {
    FILE* f = fopen(strong ? "/dev/random" : "/dev/urandom", "rb");
    if (!f) return 1;
    size_t got = fread(buffer, 1, size, f);
    fclose(f);
    return got == size ? 0 : 1;
}

int rk_randomseed(rk_state* state) {
    unsigned char bytes[RK_STATE_LEN * 4];
    if (rk_devfill(bytes, sizeof(bytes), 0) == 0) {
        for (int i = 0; i < RK_STATE_LEN; i++) {
            const unsigned char* b = bytes + 4 * i;
            state->key[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        }
        state->key[0] |= 0x80000000u;
        state->pos = RK_STATE_LEN;
        state->has_gauss = 0;
        return 0;
    }
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    uint32_t seed = Hash32(static_cast<uint32_t>(getpid())) ^ Hash32(static_cast<uint32_t>(tv.tv_sec)) ^
                    Hash32(static_cast<uint32_t>(tv.tv_usec)) ^ Hash32(static_cast<uint32_t>(clock()));
    rk_seed(seed, state);
    return 1;
}

unsigned long rk_random(rk_state* state) {
    if (state->pos >= RK_STATE_LEN) Regenerate(state);
    uint32_t y = state->key[state->pos++];
    y ^= (y >> 11);
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= (y >> 18);
    return y;
}

unsigned long rk_ulong(rk_state* state) { return rk_random(state); }

long rk_long(rk_state* state) { return static_cast<long>(rk_random(state) >> 1); }

unsigned long rk_interval(unsigned long max, rk_state* state) {
    if (max == 0) return 0;
    unsigned long mask = max;
    mask |= mask >> 1;
    mask |= mask >> 2;
    mask |= mask >> 4;
    mask |= mask >> 8;
    mask |= mask >> 16;
    unsigned long value;
    while ((value = (rk_random(state) & mask)) > max) {
    }
    return value;
}

double rk_double(rk_state* state) {
    unsigned long a = rk_random(state) >> 5;
    unsigned long b = rk_random(state) >> 6;
    return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) / 9007199254740992.0;
}

double rk_gauss(rk_state* state) {
    if (state->has_gauss) {
        state->has_gauss = 0;
        return state->gauss;
    }
    double x1, x2, r2;
    do {
        x1 = 2.0 * rk_double(state) - 1.0;
        x2 = 2.0 * rk_double(state) - 1.0;
        r2 = x1 * x1 + x2 * x2;
    } while (r2 >= 1.0 || r2 == 0.0);
    double f = sqrt(-2.0 * log(r2) / r2);
    state->gauss = f * x1;
    state->has_gauss = 1;
    return f * x2;
}

void rk_fill(void* buffer, size_t size, rk_state* state) {
    unsigned char* out = static_cast<unsigned char*>(buffer);
    for (; size >= 4; size -= 4) {
        unsigned long r = rk_random(state);
        for (int i = 0; i < 4; i++) *out++ = static_cast<unsigned char>(r >> (8 * i));
    }
    if (size > 0) {
        unsigned long r = rk_random(state);
        for (size_t i = 0; i < size; i++) *out++ = static_cast<unsigned char>(r >> (8 * i));
    }
}

int rk_altfill(void* buffer, size_t size, int strong, rk_state* state) {
    int result = rk_devfill(buffer, size, strong);
    if (result != 0) rk_fill(buffer, size, state);
    return result;
}

void EngRandomInitWithSeed(unsigned int seed) { rk_seed(seed, &cr_state); }

int EngRandomInit() { return rk_randomseed(&cr_state); }

unsigned int EngRandom() { return static_cast<unsigned int>(rk_random(&cr_state)); }

int EngRandomSign() { return (EngRandom() & 1u) ? 1 : -1; }

char EngRandomChance(int n) {
    if (n < 1) return 0;
    unsigned int r = EngRandom();
    return (r % (static_cast<unsigned int>(n) + 1u)) != 0 ? 1 : 0;
}

float EngRandomFloat(float max, char random_sign) {
    float m = fabsf(max);
    FloatGrid g = GridFor(m);
    if (g.n == 0) return 0.0f;
    unsigned int k = EngRandom() % static_cast<unsigned int>(g.n);
    float kf = static_cast<float>(k >> 16) * 65536.0f + static_cast<float>(k & 0xFFFFu);
    float value = GridValue(g, kf);
    CheckGridValue(value, m, __PRETTY_FUNCTION__);
    if (random_sign && (EngRandom() & 1u) == 0) value = -value;
    return value;
}

float EngRandomRangeFloat(float min, float max, char random_sign) {
    if (min >= max) return min;
    float value = EngRandomFloat(max - min, 0) + min;
    if (random_sign && EngRandomChance(1)) value = -value;
    return value;
}

float EngMiscRandFloat(float max, char random_sign) {
    float m = fabsf(max);
    FloatGrid g = GridFor(m);
    if (g.n == 0) return 0.0f;
    int k = rand() % g.n;
    float value = GridValue(g, static_cast<float>(k));
    CheckGridValue(value, m, __PRETTY_FUNCTION__);
    if (random_sign && (rand() & 1) == 0) value = -value;
    return value;
}

double EngMiscRandDouble(double max, char random_sign) {
    return static_cast<double>(EngMiscRandFloat(static_cast<float>(max), random_sign));
}

int EngMiscRandSign() { return (rand() & 1) ? 1 : -1; }

char EngMiscRandChance(int n) {
    if (n < 1) return 0;
    return (rand() % (static_cast<long long>(n) + 1)) != 0 ? 1 : 0;
}

char EngMiscRand1InN(int n) {
    if (n < 2) return 1;
    return (rand() % n) == 0 ? 1 : 0;
}

int EngMiscRandRangeInt(int min, int max, char random_sign) {
    int value = min;
    if (min < max) value = min + static_cast<int>(static_cast<unsigned int>(rand()) %
                                                  (static_cast<unsigned int>(max) - static_cast<unsigned int>(min)));
    if (random_sign && EngMiscRandChance(1)) value = -value;
    return value;
}

unsigned int EngMiscRandRangeULong(unsigned int min, unsigned int max) {
    if (min >= max) return min;
    return min + static_cast<unsigned int>(rand()) % (max - min);
}

float EngMiscRandRangeFloat(float min, float max, char random_sign) {
    if (min >= max) return min;
    float value = EngMiscRandFloat(max - min, 0) + min;
    if (random_sign && EngMiscRandChance(1)) value = -value;
    return value;
}

double EngMiscRandRangeDouble(double min, double max, char random_sign) {
    if (min >= max) return min;
    double value = static_cast<double>(EngMiscRandFloat(static_cast<float>(max - min), 0)) + min;
    if (random_sign && EngMiscRandChance(1)) value = -value;
    return value;
}
