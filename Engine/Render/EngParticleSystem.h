// Particle systems: a fixed pool of particles born at an emitter, moved,
// faded and drawn as textured squares in the x-y plane.
#pragma once
#include "Engine/Render/EngMath.h"

// Declares the data and the entry points of a particle system. The parameter block describes
// emission, look and motion, and the system struct holds a copy of it by value beside a pointer to
// the particle pool. Timing, live count and previous emitter position sit in the system, so they
// last from one tick to the next, while position, velocity, colour and age belong to the single
// particle. The entry points are free functions that work on a system the caller supplies.
class EngTexture;

struct EngParticleSystemParms {
    int initial_count;   // added to the first tick's emission
    int extra_count;     // added to every later emission
    char update_mode;    // 0 emit only, 1 move only, 2 move and emit
    EngTexture* texture;  // borrowed
    char use_particle_colours;
    char fade_in;
    char blend;  // 0..5
    unsigned int emission_rate;  // particles per second
    float emission_interval;     // seconds between two emissions
    float life_min, life_max;
    float last_life;
    float speed;
    char attract;
    int attract_x, attract_y, attract_z;
    float attraction_min, attraction_max;
    float start_r, start_g, start_b;
    float end_r, end_g, end_b;
    float start_upper_r, start_upper_g, start_upper_b;
    float end_upper_r, end_upper_g, end_upper_b;
    int start_colour_from_range, end_colour_from_range;
    float alpha_start, alpha_end;
    float size_start, size_end;
    char shape;  // 0..8
    float spread_factor;
    float shape_min, shape_max;
    float spread_angle;  // degrees
    float emitter_x, emitter_y, emitter_z;
    // From here on, an "_on" flag stands directly before the range or the wave fields it belongs
    // to.
    char direction_on;
    EngMathRange3Var direction;
    char acceleration_on;
    EngMathRange3Var acceleration;
    char position_spin_on;
    EngMathRange3Var position_spin;
    char drawing_spin_on;
    EngMathRange3Var drawing_spin;
    char velocity_spin_on;
    EngMathRange3Var velocity_spin;
    char waves_on;
    char wave_kind_x, wave_kind_y, wave_kind_z;
    float wave_speed_x, wave_speed_y, wave_speed_z;
    float wave_amplitude_x, wave_amplitude_y, wave_amplitude_z;
    float wave_angle_x, wave_angle_y, wave_angle_z;
    char keep_depth_test;
    char two_sided;
    unsigned int spread_count;
    // Copying the parameter block copies this pointer and not the points, so the array has to
    // outlive every copy that is still in use.
    IVector2d* spread_points;  // borrowed
    int spread_min_x, spread_width, spread_min_y, spread_height;
};

// A slot of the pool. Filling one with zero bytes does not free it: that leaves age at 0, while
// the free mark is -1.
struct EngParticle {
    float prev_x, prev_y, prev_z;
    float x, y, z;
    float vx, vy, vz;
    float ax, ay, az;
    float dir_x, dir_y, dir_z;
    float r, g, b, drawn_alpha;
    float white_r, white_g, white_b, white_alpha;
    float dr, dg, db;
    char fade_stage;
    float fade_time;
    float alpha, alpha_change;
    float size, size_change;
    float age;  // -1 marks a free slot
    float life;
    float attraction;
    float pos_spin_x, pos_spin_y, pos_spin_z;
    float vel_spin_x, vel_spin_y, vel_spin_z;
    float draw_spin_x, draw_spin_y, draw_spin_z;
};

struct EngParticleSystem {
    int max_particles;
    // A separate copy of the caller's block, so later edits to the caller's own struct do not show
    // up here. The texture and spread_points pointers inside it still refer to the caller's
    // objects.
    EngParticleSystemParms parms;
    EngParticle* particles;
    char created;
    char hold_emission;
    int live_count;
    float last_update_time, last_emission_time, carried_fraction;
    float life_variation;
    float start_r_variation, start_g_variation, start_b_variation;
    float alpha_variation;
    float size_variation;
    float prev_emitter_x, prev_emitter_y, prev_emitter_z;
    float speed_variation;
};

char EngParticleSystemCreate(int max_particles, EngParticleSystemParms* parms, char recreate,
                             EngParticleSystem* system);
void EngParticleSystemRelease(EngParticleSystem* system);
void EngParticleSystemAfterParameterChanges(EngParticleSystem* system);
void EngParticleSystemSetParmsSpreadEntries(EngParticleSystemParms* parms, unsigned int count, IVector2d** points);
// Takes a point in time, where the two per-particle functions below take a step dt.
int EngParticleSystemTickUpdate(EngParticleSystem* system, float now, char first);
void EngParticleSystemRender(EngParticleSystem* system);
void EngParticlesInit(EngParticleSystem* system);
char EngParticlesCreate(EngParticleSystem* system, float dt, EngParticle* particle);
char EngParticlesUpdate(EngParticleSystem* system, EngParticle* particle, float dt);
char EngParticleSystemCreateGraphics();
void EngParticleSystemDestroyGraphics();
