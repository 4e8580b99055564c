// Foundation bursts: their parameters, their slots and their drawing.
#include "Game/Effects.h"

#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"

EngInt32 FoundationEffect_perc_num_particles = 0;
// One clock for every system made through FoundationEffectsCreate; the slots of Effects are timed
// by their own times array instead.
float FoundationEffect_tick_time = 0.0f;
Vector3d FoundationEffect_scale = {0.23538f, 0.344663f, 0.319444f};

namespace {

const char kBurstTextureFile[] = "NormalEffect.png";
const float kTwoPi = 6.2831853f;
const float kFirstTick = 0.1f;
// The slot last given to a burst, from which the next one is chosen when all are busy.
int last_slot = 0;

// Half the stored amount, at least 1; 50 for the amount 0.
int HalfAmount() {
    if (FoundationEffect_perc_num_particles == 0) return 50;
    const int n = FoundationEffect_perc_num_particles / 2;
    // An amount of 1 divides to 0, and a negative one is below 1 too; both become 1.
    return n < 1 ? 1 : n;
}

}  // namespace

// Must run before FoundationEffectsCreate: the amount stored here also decides, through
// HalfAmount, the maximum number of particles passed there.
char FoundationEffectsSetupParameters(int amount, float life_factor, EngTexture* texture,
                                      EngParticleSystemParms* p) {
    if (!p) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No parameters");
        return 0;
    }
    FoundationEffect_perc_num_particles = amount;
    // Whatever the caller had put in the block is lost, and fields not set below stay 0.
    memset(p, 0, sizeof(*p));
    p->initial_count = HalfAmount();
    p->extra_count = 0;
    p->update_mode = 1;
    // A texture that is not loaded is left out; Effects::CreateGraphics gives it to the live
    // bursts later.
    p->texture = texture && texture->IsOk() ? texture : nullptr;
    p->use_particle_colours = 1;
    p->fade_in = 0;
    p->blend = 0;
    p->keep_depth_test = 1;
    p->two_sided = 0;
    p->emission_rate = 16;
    p->emission_interval = 0;
    p->life_min = p->life_max = 1.414844f * life_factor;
    p->start_r = 0.293388f, p->start_g = 0.289256f, p->start_b = 0.293388f;
    p->start_upper_r = p->start_upper_g = p->start_upper_b = 0.115702f;
    p->start_colour_from_range = 1;
    p->alpha_start = 0.0f, p->alpha_end = 0.536458f;
    p->size_start = 0.229167f, p->size_end = 0.677083f;
    p->shape = 3;
    p->spread_factor = 1.287117f;
    p->shape_min = -0.5f, p->shape_max = 0.5f;
    p->spread_angle = 360.0f;
    p->speed = 2.5625f;
    p->attract = 1;
    p->attract_x = p->attract_y = p->attract_z = 1;
    p->attraction_min = -0.958549f, p->attraction_max = -0.502591f;
    p->velocity_spin_on = 1;
    p->velocity_spin = EngMathRange3Var{0, 0, 0, 0, -kTwoPi, kTwoPi};
    p->drawing_spin_on = 1;
    p->drawing_spin = EngMathRange3Var{0, 0, 0, 0, -5.756452f, kTwoPi};
    return 1;
}

// Only a burst gets its first update here and writes the clock, so clock must point to a float
// when burst is set.
char EffectsCreateSystem(char burst, char recreate, int max_particles, EngParticleSystemParms* p,
                         EngParticleSystem* s, float* clock) {
    if (!s || !p) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No system pointer or no parameters");
        return 0;
    }
    if (s->created && !recreate) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "System already created");
        return 0;
    }
    if (!EngParticleSystemCreate(max_particles, p, recreate, s)) return 0;
    if (burst) {
        // This update passes 1 as its last argument; the regular ticks pass 0.
        EngParticleSystemTickUpdate(s, kFirstTick, 1);
        *clock = kFirstTick;
    }
    return 1;
}

// Without push, both at and scale are ignored and the transform already on the device applies;
// Effects::RenderMWinOff relies on this.
void EffectsRenderSystem(EngParticleSystem* s, char push, char in_2d, const Vector3d* at, const Vector3d* scale) {
    if (!s || !s->created || !eng_main_device) return;
    if (in_2d) eng_main_device->PrepareFor2D(1);
    if (push) {
        eng_main_device->PushTransformMatrix();
        const Vector3d p = at ? *at : Vector3d{0, 0, 0};
        if (scale)
            eng_main_device->SetTransformMatrixPosScale(p.x, p.y, p.z, scale->x, scale->y, scale->z);
        else
            eng_main_device->SetTransformMatrixPos(p.x, p.y, p.z);
    }
    EngParticleSystemRender(s);
    // Undone in the reverse order of the set-up: the matrix goes before the 2-D mode.
    if (push) eng_main_device->PopTransformMatrix();
    if (in_2d) eng_main_device->RestoreAfter2D();
}

char FoundationEffectsCreate(char burst, char recreate, EngParticleSystemParms* p, EngParticleSystem* s) {
    return EffectsCreateSystem(burst, recreate, HalfAmount(), p, s, &FoundationEffect_tick_time);
}

void FoundationBurstSetupParameters(EngTexture* texture, EngParticleSystemParms* p) {
    // Comes first because it clears the block; the lines below then override some of its values.
    // The amount 100 makes 50 particles.
    FoundationEffectsSetupParameters(100, 1.0f, texture, p);
    p->alpha_start = 0.0f, p->alpha_end = 0.214583f;
    p->size_start = 0.343751f, p->size_end = 0.338542f;
    p->attraction_min = -0.479275f, p->attraction_max = -0.251296f;
}

void FoundationEffectsRestart(EngParticleSystemParms* p, EngParticleSystem* s) { FoundationEffectsCreate(1, 1, p, s); }

void FoundationEffectsTick(EngParticleSystemParms*, EngParticleSystem* s, char) {
    if (!s || !s->created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No system");
        return;
    }
    // Despite its name, the value added serves as the time step. The clock is shared, so ticking
    // two systems in one frame advances it twice.
    FoundationEffect_tick_time += eng_main_frames_per_second;
    if (EngParticleSystemTickUpdate(s, FoundationEffect_tick_time, 0) == 0) EngParticleSystemRelease(s);
}

void FoundationEffectsRender(EngParticleSystem* s, char push, char in_2d, char, char scaled, Vector3d*) {
    EffectsRenderSystem(s, push, in_2d, nullptr, scaled ? &FoundationEffect_scale : nullptr);
}

// ---- Effects ----

Effects::Effects(Game* game_p) : game(game_p), texture(new EngTexture()) {
    DebugCheckOk(game != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    // InitVars releases every system marked as created, so the marks must be zero before its first
    // run.
    memset(systems, 0, sizeof(systems));
    InitVars();
}

Effects::~Effects() {
    // The bursts go before the texture that their parameters point to.
    StopFoundations();
    delete texture;
}

void Effects::InitVars() {
    for (EngParticleSystem& s : systems)
        if (s.created) EngParticleSystemRelease(&s);
    // Cleared only after the release above, which still needs the systems' contents.
    memset(systems, 0, sizeof(systems));
    memset(parms, 0, sizeof(parms));
    memset(positions, 0, sizeof(positions));
    memset(scales, 0, sizeof(scales));
    memset(times, 0, sizeof(times));
}

char Effects::IsSlotLive(int slot) const {
    return slot >= 0 && slot < EFFECTS_NUM_SLOTS && systems[slot].created ? 1 : 0;
}

// A burst is drawn at its position, scaled in x and y; each particle's
// square, turned by its spin, lies within its half diagonal of its centre.
char Effects::SlotBounds(int slot, Vector3d* low, Vector3d* high) const {
    // The box is written only once a particle is found; on 0 the caller's low and high are
    // untouched.
    if (!IsSlotLive(slot)) return 0;
    const EngParticleSystem& s = systems[slot];
    const Vector3d& at = positions[slot];
    const Vector3d& scale = scales[slot];
    char any = 0;
    for (int i = 0; s.particles && i < s.max_particles; i++) {
        const EngParticle& q = s.particles[i];
        // Particles with an age of -1 or less are left out; in this negated form the test also
        // skips an age that is not a number.
        if (!(q.age > -1.0f)) continue;
        // Half the diagonal of a square is its side times 0.70711; the factor is rounded up so
        // that the box never falls short.
        const float r = q.size * 0.7072f;
        // A negative scale would swap the two ends, hence the fmin and fmax below.
        const float xs[2] = {at.x + scale.x * (q.x - r), at.x + scale.x * (q.x + r)};
        // Positions hold y negated, so it is negated back here as in RenderMWinOff: a burst asked
        // for at y 3 is stored as -3 and boxed around 3. z is neither moved nor scaled in either
        // place.
        const float ys[2] = {-at.y + scale.y * (q.y - r), -at.y + scale.y * (q.y + r)};
        const Vector3d a{std::fmin(xs[0], xs[1]), std::fmin(ys[0], ys[1]), q.z - r};
        const Vector3d b{std::fmax(xs[0], xs[1]), std::fmax(ys[0], ys[1]), q.z + r};
        // The first particle found starts the box, so the caller need not initialise it.
        if (!any) *low = a, *high = b;
        low->x = std::fmin(low->x, a.x), low->y = std::fmin(low->y, a.y), low->z = std::fmin(low->z, a.z);
        high->x = std::fmax(high->x, b.x), high->y = std::fmax(high->y, b.y), high->z = std::fmax(high->z, b.z);
        any = 1;
    }
    return any;
}

char Effects::CreateGraphics() {
    // A failed load is only logged: the bursts go on with a null texture and the result is still
    // 1.
    if (!texture->LoadFromFile(kBurstTextureFile, 1, 2))
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load normal effect texture");
    EngTexture* t = texture->IsOk() ? texture : nullptr;
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++)
        if (systems[i].created) systems[i].parms.texture = parms[i].texture = t;
    return 1;
}

// Live bursts let go of the texture before it is destroyed; they keep running and get it back in
// CreateGraphics.
void Effects::DestroyGraphics() {
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++)
        if (systems[i].created) systems[i].parms.texture = parms[i].texture = nullptr;
    texture->Destroy();
}

void Effects::DoFoundation(Vector3d* position, Vector3d* scale) {
    // No burst while the replay player jumps through a recording.
    AnimPlayer* player = game->GetAnimPlayer();
    if (!position || (player && player->IsTraversing())) return;
    int slot = -1;
    for (int i = 0; i < EFFECTS_NUM_SLOTS && slot < 0; i++)
        if (!systems[i].created) slot = i;
    // With all 13 slots busy, the one after the last used is taken, 12 being followed by 0, and
    // its live burst is replaced because the create call below passes recreate as 1.
    if (slot < 0) slot = (last_slot + 1) % EFFECTS_NUM_SLOTS;
    last_slot = slot;
    positions[slot] = Vector3d{position->x, -position->y, position->z};
    scales[slot] = scale ? *scale : Vector3d{1, 1, 1};
    FoundationBurstSetupParameters(texture, &parms[slot]);
    FoundationEffectsCreate(1, 1, &parms[slot], &systems[slot]);
    // The slot's clock starts at the time of the first update made during creation, so the next
    // tick continues from there.
    times[slot] = kFirstTick;
}

char Effects::TickMWinOff() {
    char any = 0;
    // A negative step counts as 0, so a burst's time never runs backwards.
    const float dt = eng_main_frames_per_second > 0 ? eng_main_frames_per_second : 0.0f;
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) {
        if (!systems[i].created) continue;
        // Set even when the burst ends in this very tick, so that the caller still draws the frame
        // in which it is gone.
        any = 1;
        // Bursts run at double speed: with a step of 0.02 the time goes from 0.1 to 0.14.
        times[i] += 2.0f * dt;
        if (EngParticleSystemTickUpdate(&systems[i], times[i], 0) == 0) EngParticleSystemRelease(&systems[i]);
    }
    return any;
}

void Effects::RenderMWinOff() {
    if (!eng_main_device) return;
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) {
        if (!systems[i].created) continue;
        eng_main_device->PushTransformMatrix();
        eng_main_device->SetTransformMatrixPosScale(positions[i].x, -positions[i].y, 0, scales[i].x, scales[i].y, 1);
        // Push is 0 because the slot's own transform is already in place.
        FoundationEffectsRender(&systems[i], 0, 0, 0, 0, nullptr);
        eng_main_device->PopTransformMatrix();
    }
}

// Times and parameters keep their old values; DoFoundation sets both again before a slot is
// reused.
void Effects::StopFoundations() {
    for (int i = 0; i < EFFECTS_NUM_SLOTS; i++) {
        if (systems[i].created) EngParticleSystemRelease(&systems[i]);
        positions[i] = Vector3d{0, 0, 0};
        scales[i] = Vector3d{1, 1, 1};
    }
}
