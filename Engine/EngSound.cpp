// The sound system's process-wide state and its free functions.
#include "Engine/EngSound.h"

#include "Engine/EngDebug.h"

EngSoundSystem es_sound_system = ENG_SOUND_SYSTEM_NONE;
EngSoundSystem es_last_sound_system_loaded = ENG_SOUND_SYSTEM_NONE;
char es_3d_enabled = 0;
int es_max_sounds = 0;
char es_sound_on = 1;
float es_sound_3d_min_pos = 1.0f;
float es_sound_3d_max_pos = 10000.0f;

char EngSoundInit(EngSoundSystem system, char enable_3d, char, char, const char*, int max_sounds) {
    es_3d_enabled = enable_3d;
    es_sound_system = system;
    es_max_sounds = max_sounds;
    // The request is stored before it is refused, and a back end opened earlier is left as it is.
    if (system == ENG_SOUND_SYSTEM_NONE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Sound parameters not setup");
        return 0;
    }
    return EngSoundUpdate();
}

char EngSoundUpdate() {
    // An unchanged system is not opened again, so a new 3-D flag alone is passed to the back end
    // only once EngSoundExit has reset the remembered system.
    if (es_sound_system != ENG_SOUND_SYSTEM_NONE && es_sound_system == es_last_sound_system_loaded) return 1;
    es_last_sound_system_loaded = es_sound_system;
    // The old back end is closed first, also when the newly selected system turns out to be
    // unknown.
    EngSoundExit_AL();
    if (es_sound_system != ENG_SOUND_SYSTEM_OPENAL) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown sound system %d", static_cast<int>(es_sound_system));
        return 0;
    }
    return EngSoundInit_AL(es_3d_enabled);
}

char EngSoundExit() {
    EngSoundExit_AL();
    es_last_sound_system_loaded = ENG_SOUND_SYSTEM_NONE;
    return 1;
}

void EngSoundEnable3dSound(char on) { es_3d_enabled = on; }

char EngSoundIs3DEnabled() { return es_3d_enabled; }

void EngSoundSet3dMinMaxValues(float min, float max) {
    es_sound_3d_min_pos = min;
    es_sound_3d_max_pos = max;
}

void EngSoundOn() { es_sound_on = 1; }

// Stops nothing: EngSound tests the switch only when a start is asked for, so a sound already
// started plays on.
void EngSoundOff() { es_sound_on = 0; }

void EngSoundAllowSoundsToPlayWhenApplicationLosesFocus(char) {}
