// Random numbers.
//
// EngRandom*: one process-wide MT19937 generator (cr_state). A deal is
// identified by its game number: the rules engine seeds the generator with it
// and shuffles with EngRandom draws, so the exact seeding and output sequence
// must never change.
//
// EngMiscRand*: thin wrappers over the system's rand(), for visual variety
// only; nothing reproducible depends on them.
#pragma once
#include <cstddef>
#include <cstdint>

#define RK_STATE_LEN 624

struct rk_state {
    uint32_t key[RK_STATE_LEN];
    int pos;  // RK_STATE_LEN: regenerate before the next output
    int has_gauss;
    double gauss;
};

extern rk_state cr_state;

// The seeded generator.
void EngRandomInitWithSeed(unsigned int seed);
int EngRandomInit();  // 0 seeded from /dev/urandom, 1 from the fallback mix
unsigned int EngRandom();
int EngRandomSign();
char EngRandomChance(int n);
float EngRandomFloat(float max, char random_sign);
float EngRandomRangeFloat(float min, float max, char random_sign);

// Generator functions on a given state.
void rk_seed(unsigned long seed, rk_state* state);
int rk_randomseed(rk_state* state);
unsigned long rk_random(rk_state* state);
unsigned long rk_ulong(rk_state* state);
long rk_long(rk_state* state);
unsigned long rk_interval(unsigned long max, rk_state* state);
double rk_double(rk_state* state);
double rk_gauss(rk_state* state);
void rk_fill(void* buffer, size_t size, rk_state* state);
int rk_devfill(void* buffer, size_t size, int strong);  // 0 all read, 1 failed
int rk_altfill(void* buffer, size_t size, int strong, rk_state* state);

// The system generator.
float EngMiscRandFloat(float max, char random_sign);
double EngMiscRandDouble(double max, char random_sign);
int EngMiscRandSign();
char EngMiscRandChance(int n);
char EngMiscRand1InN(int n);
int EngMiscRandRangeInt(int min, int max, char random_sign);
unsigned int EngMiscRandRangeULong(unsigned int min, unsigned int max);
float EngMiscRandRangeFloat(float min, float max, char random_sign);
double EngMiscRandRangeDouble(double min, double max, char random_sign);
