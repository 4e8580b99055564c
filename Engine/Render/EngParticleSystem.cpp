// Particle systems: emission, movement and fading with the caller's clock.
#include "Engine/Render/EngParticleSystem.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngRandom.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngQuadBatch.h"

namespace {

// Runs particle systems on a fixed array of slots, where an age of -1 marks a free slot and
// anything above it a live particle. Creation allocates the array and caches which random ranges
// are active; those flags must be refreshed after parameters are edited. A tick advances the wave
// angles, moves live particles, then fills free slots according to the emission rate, carrying the
// fractional remainder forward. Rendering reads the slots, draws each live one as a textured quad,
// and puts back the device states it changed.
bool SystemOk(const EngParticleSystem* s) { return s && s->created && s->particles; }

float Below(float x) { return EngMiscRandFloat(x, 0); }

float Keep(float v, float lo, float hi) {
    EngMiscKeepInRangeFloat(&v, lo, hi);
    return v;
}

// Puts the smaller bound first, so a range given as 0.8 to 0.2 is drawn as 0.2 to 0.8.
float RangeValue(float a, float b) { return a < b ? EngMiscRandRangeFloat(a, b, 0) : EngMiscRandRangeFloat(b, a, 0); }

// An inactive range yields a zero vector, which switches that effect off for the particle.
Vector3d FromRange(char on, EngMathRange3Var* range) {
    Vector3d v = {0, 0, 0};
    if (on) EngMathSetVector3dFromRange3Var(&v, range);
    return v;
}

// Kinds 4 and 5 are squared sines, so they push to one side only, positive or negative. Kind 3
// grows without bound near a quarter turn. Unlisted kinds give no offset.
float WaveValue(char kind, float angle) {
    float s = std::sin(angle);
    switch (kind) {
    case 1: return s;
    case 2: return std::cos(angle);
    case 3: return std::tan(angle);
    case 4: return s * s;
    case 5: return -s * s;
    default: return 0.0f;
    }
}

// Corrects by one turn at most, so 7.0 becomes about 0.717 but a step of several turns stays out
// of range. The waves are periodic, so their values don't suffer.
void KeepAngle(float* a) {
    if (*a > ENG_MATH_TWO_PI)
        *a -= ENG_MATH_TWO_PI;
    else if (*a < 0)
        *a += ENG_MATH_TWO_PI;
}

// Shared by all systems, so the message appears at most three times however many particles are
// born.
int no_spread_entries_messages = 0;

// Moves a newborn particle off the emitter. Bounds are divided by spread_factor, which
// EngParticlesCreate has already checked to be positive.
void AddShapeOffset(EngParticleSystemParms& p, EngParticle* q) {
    const float d = p.spread_factor, a = p.shape_min, b = p.shape_max;
    switch (p.shape) {
    case 0:
        q->x += EngMiscRandRangeFloat(a, b, 0) / d;
        q->y += EngMiscRandRangeFloat(a, b, 0) / d;
        q->z += EngMiscRandRangeFloat(a, b, 0) / d;
        break;
    case 1:
    case 2: {
        // Shape 1 draws a radius and so fills a disc; shape 2 keeps it fixed and gives a ring. The
        // radius is the width of the range, not a bound: 10 to 30 with factor 2 gives 10.
        float r = p.shape == 1 ? Below((b - a) / d) : (b - a) / d;
        float t = Below(ENG_MATH_TWO_PI);
        q->x += r * std::cos(t);
        q->y += r * std::sin(t);
        break;
    }
    case 3:
        // Picks one side of a square outline, fixes that coordinate at a bound and draws the other
        // along the side.
        switch (std::rand() % 4) {
        case 0: q->x += a / d; q->y += EngMiscRandRangeFloat(a, b, 0) / d; break;
        case 1: q->x += b / d; q->y += EngMiscRandRangeFloat(a, b, 0) / d; break;
        case 2: q->x += EngMiscRandRangeFloat(a, b, 0) / d; q->y += a / d; break;
        default: q->x += EngMiscRandRangeFloat(a, b, 0) / d; q->y += b / d; break;
        }
        break;
    case 4: q->x += EngMiscRandRangeFloat(a, b, 1) / d; break;
    case 5: q->y += EngMiscRandRangeFloat(a, b, 1) / d; break;
    case 6:
        q->x += EngMiscRandRangeFloat(a, b, 1) / d;
        q->z += EngMiscRandRangeFloat(a, b, 1) / d;
        break;
    case 7:
        q->y += EngMiscRandRangeFloat(a, b, 1) / d;
        q->z += EngMiscRandRangeFloat(a, b, 1) / d;
        break;
    case 8: {
        // Width and height are divisors below, so a list whose points share one x or one y adds no
        // offset. The particle is still born, at the emitter.
        if (p.spread_count < 2 || !p.spread_points || p.spread_width < 1 || p.spread_height < 1) {
            if (no_spread_entries_messages < 3) {
                ++no_spread_entries_messages;
                DebugErrorAlt("EngParticlesCreate", "No spread entries");
            }
            break;
        }
        const IVector2d& pt = p.spread_points[std::rand() % p.spread_count];
        // Rescales the point from the list's bounding box to the range a..b. A point 25 into a
        // width of 100, with a = -1 and b = 1, gives -0.5 before the division by d.
        q->x += (a + float(pt.x - p.spread_min_x) / float(p.spread_width) * (b - a)) / d;
        q->y += (a + float(pt.y - p.spread_min_y) / float(p.spread_height) * (b - a)) / d;
        break;
    }
    default:
        break;
    }
}

// Needs q->life to be set already, because the rate of change is the distance to the end colour
// divided by it: red going from 1 to 0 over a life of 2 changes by -0.5 per unit of time.
void SetStartColour(EngParticleSystem* s, EngParticle* q) {
    EngParticleSystemParms& p = s->parms;
    const float start[3] = {p.start_r, p.start_g, p.start_b};
    const float upper[3] = {p.start_upper_r, p.start_upper_g, p.start_upper_b};
    const float var[3] = {s->start_r_variation, s->start_g_variation, s->start_b_variation};
    const float end[3] = {p.end_r, p.end_g, p.end_b};
    const float end_upper[3] = {p.end_upper_r, p.end_upper_g, p.end_upper_b};
    float* colour[3] = {&q->r, &q->g, &q->b};
    float* change[3] = {&q->dr, &q->dg, &q->db};
    for (int i = 0; i < 3; ++i) {
        float c = p.start_colour_from_range ? RangeValue(start[i], upper[i]) : start[i];
        *colour[i] = Keep(c + Below(var[i]), 0, 1);
        float e = p.end_colour_from_range ? RangeValue(end[i], end_upper[i]) : end[i];
        *change[i] = (e - *colour[i]) / q->life;
    }
    q->white_r = q->white_g = q->white_b = 1.0f;
    q->white_alpha = 1.0f;
    q->drawn_alpha = Keep(1.0f, 0, 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and parameters

void EngParticlesInit(EngParticleSystem* s) {
    if (!SystemOk(s)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "System not ok");
        return;
    }
    std::memset(s->particles, 0, sizeof(EngParticle) * s->max_particles);
    // The zero left by memset would count as a live particle of age 0, so slots must be marked
    // free explicitly.
    for (int i = 0; i < s->max_particles; ++i) s->particles[i].age = -1.0f;
}

// Caches which effects are in use, so birth and update needn't inspect the ranges for every
// particle. Call it after editing parms directly, or an effect newly switched on stays ignored.
void EngParticleSystemAfterParameterChanges(EngParticleSystem* s) {
    if (!s || !s->created) return;
    EngParticleSystemParms& p = s->parms;
    p.direction_on = EngMathCheckIfRange3VarActive(&p.direction);
    p.acceleration_on = EngMathCheckIfRange3VarActive(&p.acceleration);
    p.position_spin_on = EngMathCheckIfRange3VarActive(&p.position_spin);
    p.drawing_spin_on = EngMathCheckIfRange3VarActive(&p.drawing_spin);
    p.velocity_spin_on = EngMathCheckIfRange3VarActive(&p.velocity_spin);
    p.waves_on = (p.wave_kind_x || p.wave_kind_y || p.wave_kind_z) ? 1 : 0;
}

char EngParticleSystemCreate(int max_particles, EngParticleSystemParms* parms, char recreate,
                             EngParticleSystem* s) {
    if (!s || !parms) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No system or no parameters");
        return 0;
    }
    if (max_particles < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad num max particles [%d]", max_particles);
        return 0;
    }
    // Reads the record before anything is written to it, so a record used for the first time must
    // already be zeroed.
    if (s->created && !recreate) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "System already created");
        return 0;
    }
    if (s->created) EngParticleSystemRelease(s);
    EngParticleSystemParms copy = *parms;  // parms may live inside the record
    // Clears the variations and timers too, since they live in the system and not in parms;
    // variations have to be set after creation.
    std::memset(s, 0, sizeof(*s));
    s->parms = copy;
    s->max_particles = max_particles;
    // Starting at the emitter keeps the first particles from being spread along a line from the
    // origin.
    s->prev_emitter_x = copy.emitter_x;
    s->prev_emitter_y = copy.emitter_y;
    s->prev_emitter_z = copy.emitter_z;
    s->particles = static_cast<EngParticle*>(
        EngMalloc(sizeof(EngParticle) * static_cast<size_t>(max_particles), "EngParticleSystemCreate", 1));
    if (!s->particles) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for particles");
        // Leaves the record looking uncreated, so later calls turn it away and creation can be
        // tried again.
        std::memset(s, 0, sizeof(*s));
        return 0;
    }
    // Must precede EngParticlesInit, which refuses a system that isn't marked as created.
    s->created = 1;
    EngParticlesInit(s);
    EngParticleSystemAfterParameterChanges(s);
    return 1;
}

// Zeroing the record at the end makes a second release harmless. An array in a record not marked
// as created is reported and not freed.
void EngParticleSystemRelease(EngParticleSystem* s) {
    if (!s) return;
    if (s->created) {
        if (s->particles) EngFree(s->particles, 0, nullptr);
    } else if (s->particles) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngParticles exist, but not created");
    }
    std::memset(s, 0, sizeof(*s));
}

// Stores the pointer without copying the list, so the caller keeps ownership and the points must
// outlive their use by parms and by any system created from it. An empty list clears the entry.
void EngParticleSystemSetParmsSpreadEntries(EngParticleSystemParms* parms, unsigned int count, IVector2d** points) {
    if (!parms) return;
    if (!count || !points || !*points) {
        parms->spread_count = 0;
        parms->spread_points = nullptr;
        return;
    }
    IVector2d* list = *points;
    // The starting bounds assume coordinates within -10000..10000; a list lying wholly beyond them
    // would give a wrong box.
    int min_x = 10000, min_y = 10000, max_x = -10000, max_y = -10000;
    for (unsigned int i = 0; i < count; ++i) {
        if (list[i].x < min_x) min_x = list[i].x;
        if (list[i].y < min_y) min_y = list[i].y;
        if (list[i].x > max_x) max_x = list[i].x;
        if (list[i].y > max_y) max_y = list[i].y;
    }
    parms->spread_count = count;
    parms->spread_points = list;
    parms->spread_min_x = min_x;
    // The distance between the extreme points, not a count of columns: x values 3 and 7 give 4,
    // and a single point gives 0.
    parms->spread_width = max_x - min_x;
    parms->spread_min_y = min_y;
    parms->spread_height = max_y - min_y;
}

// Nothing to prepare, as drawing passes its vertices from memory on each call; reports success.
char EngParticleSystemCreateGraphics() { return 1; }

void EngParticleSystemDestroyGraphics() {}

// ---------------------------------------------------------------------------
// Birth and movement of one particle

char EngParticlesCreate(EngParticleSystem* s, float dt, EngParticle* q) {
    if (!q) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No EngParticle");
        return 0;
    }
    if (!SystemOk(s)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad Parent");
        return 0;
    }
    EngParticleSystemParms& p = s->parms;
    // The factor is a divisor in AddShapeOffset.
    if (p.spread_factor <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parent spread factor <= 0");
        return 0;
    }
    // The elapsed time is a divisor in the emitter path below, so a tick without progress gives
    // birth to nothing.
    if (dt <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "time counter<= 0");
        return 0;
    }
    // From here the slot counts as live. The checks above return earlier, so a refused birth
    // leaves it free.
    q->age = 0;
    float life = EngMiscRandRangeFloat(p.life_min, p.life_max, 0);
    // Records the drawn life before the per-system variation is added.
    p.last_life = life;
    life = Keep(life + Below(s->life_variation), 0.001f, 10000.0f);
    // Life must stay above zero, because the colour, alpha and size rates all divide by it.
    q->life = life <= 0 ? 0.01f : life;

    Vector3d v = FromRange(p.acceleration_on, &p.acceleration);
    q->ax = v.x, q->ay = v.y, q->az = v.z;
    v = FromRange(p.direction_on, &p.direction);
    q->dir_x = v.x, q->dir_y = v.y, q->dir_z = v.z;
    v = FromRange(p.position_spin_on, &p.position_spin);
    q->pos_spin_x = v.x, q->pos_spin_y = v.y, q->pos_spin_z = v.z;
    v = FromRange(p.drawing_spin_on, &p.drawing_spin);
    q->draw_spin_x = v.x, q->draw_spin_y = v.y, q->draw_spin_z = v.z;
    v = FromRange(p.velocity_spin_on, &p.velocity_spin);
    q->vel_spin_x = v.x, q->vel_spin_y = v.y, q->vel_spin_z = v.z;

    SetStartColour(s, q);
    q->alpha = Keep(p.alpha_start + Below(s->alpha_variation), 0, 1);
    // Spreads the change over the whole life: from 0.8 to 0 in 4 units of time is -0.2 per unit.
    q->alpha_change = (p.alpha_end - q->alpha) / q->life;
    q->size = Keep(p.size_start + Below(s->size_variation), 0.0001f, 10000.0f);
    q->size_change = (p.size_end - q->size) / q->life;

    // A point along the emitter's path during this tick.
    q->x = s->prev_emitter_x + (p.emitter_x - s->prev_emitter_x) / dt * Below(dt);
    // Scales this tick's emitter movement by a random part of dt: from 0 to 10 with dt = 0.1 and a
    // draw of 0.025, the particle starts at 2.5.
    q->y = s->prev_emitter_y + (p.emitter_y - s->prev_emitter_y) / dt * Below(dt);
    q->z = s->prev_emitter_z + (p.emitter_z - s->prev_emitter_z) / dt * Below(dt);
    AddShapeOffset(p, q);
    // Taken after the shape offset, so the previous position starts where the particle is and not
    // at the emitter.
    q->prev_x = q->x, q->prev_y = q->y, q->prev_z = q->z;
    s->prev_emitter_x = p.emitter_x;
    s->prev_emitter_y = p.emitter_y;
    s->prev_emitter_z = p.emitter_z;

    // The angle t turns around the x axis and spread tilts away from it: a drawn spread of 0
    // leaves motion along x alone, while 90 degrees leaves y and z. The direction range scales
    // each axis, so an inactive one gives no starting velocity.
    float t = Below(ENG_MATH_TWO_PI);
    float spread = Below(p.spread_angle) * ENG_MATH_DEG_TO_RAD;
    float speed = Keep(p.speed + Below(s->speed_variation), 0.001f, 10000.0f);
    q->vx = q->dir_x * std::cos(spread) * speed;
    q->vy = q->dir_y * std::sin(spread) * std::cos(t) * speed;
    q->vz = q->dir_z * std::sin(spread) * std::sin(t) * speed;
    q->attraction = EngMiscRandRangeFloat(p.attraction_min, p.attraction_max, 0);

    // The wave shifts the birth place only; particles already in flight aren't moved by it.
    if (p.waves_on) {
        q->x += WaveValue(p.wave_kind_x, p.wave_angle_x) * p.wave_amplitude_x;
        q->y += WaveValue(p.wave_kind_y, p.wave_angle_y) * p.wave_amplitude_y;
        q->z += WaveValue(p.wave_kind_z, p.wave_angle_z) * p.wave_amplitude_z;
    }
    q->fade_stage = p.fade_in;
    q->fade_time = 0;
    return 1;
}

// Returns 1 while the particle lives and 0 once its age reaches its life, when the slot is freed
// for the next birth.
char EngParticlesUpdate(EngParticleSystem* s, EngParticle* q, float dt) {
    if (!SystemOk(s)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad Parent");
        return 0;
    }
    if (!q) return 0;
    EngParticleSystemParms& p = s->parms;
    q->age += dt;
    if (q->age >= q->life) {
        q->age = -1.0f;
        return 0;
    }
    q->prev_x = q->x, q->prev_y = q->y, q->prev_z = q->z;
    // Position moves with the velocity from before this tick's acceleration; swapping these two
    // lines would change the paths.
    q->x += dt * q->vx, q->y += dt * q->vy, q->z += dt * q->vz;
    q->vx += dt * q->ax, q->vy += dt * q->ay, q->vz += dt * q->az;
    if (p.attract) {
        // An axis that is switched off contributes 0, so the particle isn't pulled along it.
        Vector3d to = {p.attract_x ? p.emitter_x - q->x : 0.0f, p.attract_y ? p.emitter_y - q->y : 0.0f,
                       p.attract_z ? p.emitter_z - q->z : 0.0f};
        EngMathUnifyNormal(&to);
        q->vx += to.x * q->attraction * dt;
        q->vy += to.y * q->attraction * dt;
        q->vz += to.z * q->attraction * dt;
    }
    // Turns the position about the origin of the coordinate system, not about the emitter. Spin
    // values are radians per unit of time, so dt scales them to this tick's angle.
    if (p.position_spin_on) {
        EngMatrix r;
        r.SetRotationXYZMatrix(dt * q->pos_spin_x, dt * q->pos_spin_y, dt * q->pos_spin_z);
        Vector3d pos = {q->x, q->y, q->z};
        r.TransformVectorByMatrix(&pos);
        q->x = pos.x, q->y = pos.y, q->z = pos.z;
    }
    // Changes the heading and keeps the speed, since a rotation preserves length.
    if (p.velocity_spin_on) {
        EngMatrix r;
        r.SetRotationXYZMatrix(dt * q->vel_spin_x, dt * q->vel_spin_y, dt * q->vel_spin_z);
        Vector3d vel = {q->vx, q->vy, q->vz};
        r.TransformVectorByMatrix(&vel);
        q->vx = vel.x, q->vy = vel.y, q->vz = vel.z;
    }
    q->r += dt * q->dr, q->g += dt * q->dg, q->b += dt * q->db;
    q->size += dt * q->size_change;
    if (q->fade_stage) {
        q->fade_time += dt;
        // During the fade-in the elapsed time itself serves as alpha, rising by 1 per unit of time
        // until it reaches alpha_start.
        if (q->fade_time >= p.alpha_start) {
            q->fade_stage = 0;
            q->alpha = q->fade_time;
            // The fade-in used up part of the life, so the rate is worked out again for the rest:
            // alpha 0.5 at age 0.5 of a life of 2, ending at 0, changes by about -0.333 per unit.
            if (q->life > q->age) q->alpha_change = (p.alpha_end - q->fade_time) / (q->life - q->age);
        }
        q->drawn_alpha = q->white_alpha = q->fade_time;
    } else {
        q->alpha += dt * q->alpha_change;
        q->drawn_alpha = q->white_alpha = q->alpha;
    }
    // The upper end isn't clamped here.
    if (q->r < 0) q->r = 0;
    if (q->g < 0) q->g = 0;
    if (q->b < 0) q->b = 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Ticking

int EngParticleSystemTickUpdate(EngParticleSystem* s, float now, char first) {
    // Returns -1 without a usable system, 0 when the movement pass finds nothing left alive, and 1
    // otherwise.
    if (!s || !s->created) return -1;
    EngParticleSystemParms& p = s->parms;
    // Creation leaves the last update time at 0, so the first tick's dt equals now itself.
    float dt = now - s->last_update_time;
    int burst = first ? p.initial_count : p.extra_count;

    char kinds[3] = {p.wave_kind_x, p.wave_kind_y, p.wave_kind_z};
    float speeds[3] = {p.wave_speed_x, p.wave_speed_y, p.wave_speed_z};
    float* angles[3] = {&p.wave_angle_x, &p.wave_angle_y, &p.wave_angle_z};
    for (int i = 0; i < 3; ++i) {
        if (kinds[i] <= 0) continue;
        *angles[i] += dt * speeds[i];
        KeepAngle(angles[i]);
    }

    // The clock is taken at every tick, so that dt is always the time since
    // the previous tick, whatever the update mode.
    s->last_update_time = now;
    // Mode 1 moves particles, mode 0 emits and mode 2 does both. A first tick skips movement and
    // goes to emission in any mode.
    if (!first && (p.update_mode == 1 || p.update_mode == 2)) {
        int live = 0;
        for (int i = 0; i < s->max_particles; ++i)
            if (s->particles[i].age > -1.0f && EngParticlesUpdate(s, &s->particles[i], dt)) ++live;
        s->live_count = live;
        // Returning here also skips emission, so once all particles are dead a further birth needs
        // a tick with first set.
        if (live == 0) return 0;
    }
    if (!first && p.update_mode != 0 && p.update_mode != 2) return 1;

    // A last emission time of 0 means nothing has been emitted yet, so the interval isn't applied.
    if (s->last_emission_time > 0 && now - s->last_emission_time < p.emission_interval) return 1;
    s->last_emission_time = now;
    // The fraction carries over so that low rates still emit. At 30 per unit of time with dt =
    // 0.05 and 0.25 carried, n is 1.75: one birth and 0.75 kept. The next such tick reaches 2.25
    // and gives two.
    float n = float(p.emission_rate) * dt + s->carried_fraction + float(burst);
    float m = n < float(s->max_particles) ? n : float(s->max_particles);
    int k = m > 0 ? static_cast<int>(m) : 0;
    int born = 0;
    if (s->hold_emission) {
        // While emission is held the whole amount is saved up, limited to max_particles, and comes
        // out together once the hold ends.
        s->carried_fraction = m;
    } else {
        s->carried_fraction = m - float(k);
        // Stops at the requested number or at the end of the array. Births that find no free slot
        // are dropped, as only the fraction was carried.
        for (int i = 0; i < s->max_particles && born < k; ++i) {
            EngParticle* q = &s->particles[i];
            if (q->age > -1.0f) continue;
            if (EngParticlesCreate(s, dt, q)) ++born;
        }
    }
    // A birth moves the previous emitter position itself; without one it is moved here, so the
    // next birth's path covers one tick and not several.
    if (born == 0) {
        s->prev_emitter_x = p.emitter_x;
        s->prev_emitter_y = p.emitter_y;
        s->prev_emitter_z = p.emitter_z;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

void SetBlending(char blend) {
    struct Pair {
        int* src;
        int* dst;
    };
    const Pair pairs[6] = {{&EDEV_BLEND_SRC_ALPHA, &EDEV_BLEND_ONE},
                           {&EDEV_BLEND_DEST_COLOUR, &EDEV_BLEND_ONE},
                           {&EDEV_BLEND_INV_DEST_COLOUR, &EDEV_BLEND_SRC_COLOUR},
                           {&EDEV_BLEND_ZERO, &EDEV_BLEND_INV_SRC_COLOUR},
                           {&EDEV_BLEND_SRC_ALPHA, &EDEV_BLEND_INV_SRC_ALPHA},
                           {&EDEV_BLEND_SRC_ALPHA_SATURATE, &EDEV_BLEND_INV_SRC_ALPHA}};
    // The check keeps the index inside the table; any other value falls back to blending type 99.
    if (blend >= 0 && blend < 6)
        eng_main_device->EnableSpecificBlending(*pairs[int(blend)].src, *pairs[int(blend)].dst);
    else
        eng_main_device->EnableBlendingType(99);
}

void DrawParticle(const EngParticleSystemParms& p, const EngParticle& q) {
    // This blend mode's factors don't include source alpha, so fading has to be multiplied into
    // the colour. It takes priority over use_particle_colours.
    if (p.blend == 1)
        glColor4f(q.r * q.alpha, q.g * q.alpha, q.b * q.alpha, q.alpha);
    else if (p.use_particle_colours)
        glColor4f(q.r, q.g, q.b, q.alpha);
    else
        glColor4f(1, 1, 1, q.alpha);
    const float h = q.size / 2;
    // Triangle-strip order: the first three corners form one triangle and the last three the
    // other. The texture coordinates below follow the same order.
    Vector3d corners[4] = {{-h, h, 0}, {-h, -h, 0}, {h, h, 0}, {h, -h, 0}};
    EngMatrix spin;
    // The angle is age times spin, so no running angle is stored. Corners are turned before the
    // particle's position is added, which spins the quad about its own centre.
    if (p.drawing_spin_on)
        spin.SetRotationXYZMatrix(q.age * q.draw_spin_x, q.age * q.draw_spin_y, q.age * q.draw_spin_z);
    float verts[12];
    for (int i = 0; i < 4; ++i) {
        if (p.drawing_spin_on) spin.TransformVectorByMatrix(&corners[i]);
        verts[i * 3 + 0] = q.x + corners[i].x;
        verts[i * 3 + 1] = q.y + corners[i].y;
        verts[i * 3 + 2] = q.z + corners[i].z;
    }
    static const float tcs[8] = {0, 0, 0, 0.99f, 1, 0, 1, 0.99f};
    // OpenGL keeps just the address, so verts must stay alive until glDrawArrays has read it. No
    // array buffer may be bound, or the pointers would be taken as offsets into it.
    glVertexPointer(3, GL_FLOAT, 0, verts);
    glTexCoordPointer(2, GL_FLOAT, 0, tcs);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace

void EngParticleSystemRender(EngParticleSystem* s) {
    // Comes before any state change, so quads already queued aren't drawn with the particle states
    // set below.
    EngQuadBatchFlush();
    if (!eng_main_device || !SystemOk(s)) return;
    EngParticleSystemParms& p = s->parms;
    // These results record what was really switched off, so the end of the function turns back on
    // no more than that.
    char depth_off = p.keep_depth_test ? 0 : eng_main_device->TurnOffDepthBufferIfNeeded();
    char lighting_off = eng_main_device->TurnOffLightingIfNeeded();
    char two_sided_before = eng_main_device->AreTwoSidedPolygonsOn();
    // Compares as yes or no, so two different non-zero values don't count as a change.
    char two_sided_changed = (two_sided_before != 0) != (p.two_sided != 0);
    if (two_sided_changed) eng_main_device->ShowTwoSidedPolygons(p.two_sided);
    SetBlending(p.blend);

    // Other device types get the state changes and the alpha refresh, but no drawing.
    char gl = eng_main_device_type == 1;
    char bound = 0;
    if (gl) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        if (p.texture) bound = p.texture->BindTexture_GL();
    }
    // Draws in slot order without sorting by depth, so overlap under order-dependent blending
    // follows the slots.
    for (int i = 0; i < s->max_particles; ++i) {
        EngParticle& q = s->particles[i];
        q.drawn_alpha = q.white_alpha = q.fade_stage ? q.fade_time : q.alpha;
        if (q.age > -1.0f && gl) {
            // The copy carries the alpha to show, leaving q.alpha untouched for EngParticlesUpdate
            // to continue from.
            EngParticle shown = q;
            shown.alpha = q.drawn_alpha;
            DrawParticle(p, shown);
        }
    }
    if (gl) {
        if (bound) glBindTexture(GL_TEXTURE_2D, 0);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // The current colour persists in OpenGL and would otherwise tint whatever is drawn next.
        glColor4f(1, 1, 1, 1);
    }
    if (two_sided_changed) eng_main_device->ShowTwoSidedPolygons(two_sided_before);
    eng_main_device->DisableBlending();
    if (depth_off) eng_main_device->TurnOnDepthBuffer();
    if (lighting_off) eng_main_device->TurnOnLighting();
}
