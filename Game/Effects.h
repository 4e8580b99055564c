// The small particle bursts that mark a card landing on a foundation: 13
// burst slots, each a particle system that lives while its particles do.
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"
#include "Engine/Render/EngParticleSystem.h"

class EngTexture;
class Game;

enum { EFFECTS_NUM_SLOTS = 13 };

// The particle amount last given to the set-up, the bursts' own clock and
// the scale the drawing applies on request.
extern EngInt32 FoundationEffect_perc_num_particles;
extern float FoundationEffect_tick_time;
extern Vector3d FoundationEffect_scale;

// What the foundation bursts and the splash's sparkles share: creating a
// system (with its first emission at time 0.1 on the given clock when
// burst) and drawing it, optionally in 2-D and under a pushed transform
// placed at `at` and scaled by `scale` (null: none).
char EffectsCreateSystem(char burst, char recreate, int max_particles, EngParticleSystemParms* parms,
                         EngParticleSystem* system, float* clock);
void EffectsRenderSystem(EngParticleSystem* system, char push, char in_2d, const Vector3d* at, const Vector3d* scale);

char FoundationEffectsSetupParameters(int amount, float life_factor, EngTexture* texture,
                                      EngParticleSystemParms* parms);
// A burst's parameters where a card landed on a foundation: the set-up's
// for the full amount, fainter and with larger particles drawn in closer.
void FoundationBurstSetupParameters(EngTexture* texture, EngParticleSystemParms* parms);
char FoundationEffectsCreate(char burst, char recreate, EngParticleSystemParms* parms, EngParticleSystem* system);
void FoundationEffectsRestart(EngParticleSystemParms* parms, EngParticleSystem* system);
void FoundationEffectsTick(EngParticleSystemParms* parms, EngParticleSystem* system, char);
void FoundationEffectsRender(EngParticleSystem* system, char push, char in_2d, char, char scaled, Vector3d*);

class Effects {
public:
    explicit Effects(Game* game);
    ~Effects();
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;

    void InitVars();
    char CreateGraphics();
    void DestroyGraphics();
    // A burst where a card landed on a foundation.
    void DoFoundation(Vector3d* position, Vector3d* scale);
    char TickMWinOff();
    void RenderMWinOff();
    void StopFoundations();
    char TickMWinOn() { return 1; }

    // Kept for menu and completion effects; they do nothing.
    void RenderMWinOn() {}
    void SetupTextureBlending(char) {}
    void StartMenuEffects() {}
    void StopMenuEffects() {}
    void DoCompleted(float, float, float) {}
    void StopCompleted() {}

    // Whether the burst slot holds a burst still alive.
    char IsSlotLive(int slot) const;
    // The box in table units that holds every particle of a live burst as
    // drawn, its squares turned any way; 0 when the slot is not live or
    // shows no particle.
    char SlotBounds(int slot, Vector3d* low, Vector3d* high) const;
    EngTexture* GetTexture() const { return texture; }

private:
    Game* game;
    EngParticleSystem systems[EFFECTS_NUM_SLOTS];
    EngParticleSystemParms parms[EFFECTS_NUM_SLOTS];
    Vector3d positions[EFFECTS_NUM_SLOTS];
    Vector3d scales[EFFECTS_NUM_SLOTS];
    float times[EFFECTS_NUM_SLOTS];
    EngTexture* texture;
};
