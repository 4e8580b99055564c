// The splash: a picture shown over the screen with a fade in, a hold and a
// fade out. Either a layered picture (a ".ttx" description) or up to four
// textures laid out as the quarters of one rectangle, with an optional line
// of text, a growing logo and sparkles over it. One splash at a time: the
// state is module-wide.
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"
#include "Engine/Render/EngParticleSystem.h"

class EngFont;
class EngTexture;

typedef const char* (*SplashGetTextCB)(void* context);
typedef char (*SplashWaitCB)(double seconds_held, void* context);
typedef void (*SplashDoneCB)(void* context);

// Fade states.
enum {
    SPLASH_FADE_NONE = 0,
    SPLASH_FADE_IN = 1,
    SPLASH_HOLDING = 2,
    SPLASH_FADE_OUT = 3,
    SPLASH_DONE = 4,
};

char SplashSetup(const char* tex1, const char* tex2, const char* tex3, const char* tex4, const char* effect_tex,
                 const char* logo_tex, const char* sound, EngFont* font, float sx, float sy,
                 SplashGetTextCB get_text_cb, SplashWaitCB wait_cb, SplashDoneCB done_cb, void* context,
                 char textures_have_alpha);
char SplashSetupPicture(const char* picture_dir, const char* picture_name, const char* sound, EngFont* font,
                        float sx, float sy, SplashGetTextCB get_text_cb, SplashWaitCB wait_cb,
                        SplashDoneCB done_cb, void* context);
void SplashSetPictureDimension(float x, float y, float w, float h);
void SplashUpdatePictureDimesions();
char SplashStart();
void SplashShowNow();
void SplashSetFadeLevel(float level);
char SplashTick();
// 1 while the splash shown changes from frame to frame: it fades, its logo
// grows or its sparkles move.
char SplashMoves();
char SplashRender(char clear);
char SplashIsOn();
void SplashEnd();
void SplashExit();
char SplashCreateGraphics();
void SplashDestroyGraphics();

char SplashEffectsSetupParameters(int amount, float life_factor, EngTexture* texture, EngParticleSystemParms* parms);
char SplashEffectsCreate(char burst, char recreate, EngParticleSystemParms* parms, EngParticleSystem* system);
void SplashEffectsRestart(EngParticleSystemParms* parms, EngParticleSystem* system);
void SplashEffectsTick(EngParticleSystemParms* parms, EngParticleSystem* system, char);
void SplashEffectsRender(EngParticleSystem* system, char push, char in_2d, char use_position, char scaled,
                         Vector3d* position);
