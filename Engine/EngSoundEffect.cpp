// EngSound's public members: each tests the process-wide state (the selected
// system, the on/off switch, the 3-D flag) and hands over to its OpenAL twin.
#include <climits>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngSound.h"

namespace {

// The rate that stands for pitch 1.0, whatever rate the sound itself was recorded at:
// SetFrequency(22050) sets pitch 0.5.
const float kReferenceHz = 44100.0f;

// Both are needed: with OpenAL selected but no device open, the members return 0 here without
// reaching a twin that would log an error.
bool SystemOn() { return es_sound_system == ENG_SOUND_SYSTEM_OPENAL && es_sound_device; }

}  // namespace

// An empty sound is registered too, since a later load can fill it and EngSoundReleaseAll_AL must
// then find it.
EngSound::EngSound(const char*) {
    MakeEmpty();
    EngSoundRegister_AL(this);
}

EngSound::EngSound(const char* file, char want_3d, const char*) {
    MakeEmpty();
    EngSoundRegister_AL(this);
    if (!es_3d_enabled) want_3d = 0;
    if (!file || !*file) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
    } else if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Filename does not exist <%s>", file);
    } else if (SystemOn()) {
        loaded_ = InitAL(file, want_3d);
    }
    // Logged in addition to the reason above, but not on a silent machine, where nothing was
    // tried.
    if (!loaded_ && SystemOn()) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load sound");
}

EngSound::EngSound(EngSound* other, const char*) {
    MakeEmpty();
    EngSoundRegister_AL(this);
    if (!other) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No sound passed in");
    } else if (!SystemOn()) {
        // Leaves before the check at the end, which would otherwise report a failed duplicate on
        // every machine without sound.
        return;
    } else if (!other->loaded_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "sound passed in not ok");
    } else if (SystemOn()) {
        loaded_ = InitAL(other);
    }
    // Asks for other->loaded_ so that a missing or unloaded original, already reported above, is
    // not reported twice.
    if (other && other->loaded_ && !loaded_) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not duplicate sound");
}

EngSound::~EngSound() {
    // Not guarded by SystemOn: DestroyAL decides itself what can still be released. Deleting the
    // owner of a buffer also empties its duplicates, so the original has to outlive every
    // duplicate that should still play.
    DestroyAL();
    EngSoundUnregister_AL(this);
}

// Each constructor calls this first, because the fields have no initialisers and DestroyAL relies
// on exists_.
void EngSound::MakeEmpty() {
    loaded_ = 0;
    length_ = 0.0f;
    exists_ = 0;
    looping_ = 0;
    buffer_ = 0;
    source_ = 0;
    owns_buffer_ = 0;
}

char EngSound::LoadSoundFromFile(const char* file, char) {
    return SystemOn() ? LoadSoundFromFileAL(file) : 0;
}

char EngSound::LoadMusicFromFile(const char* file, char, char) {
    return SystemOn() ? LoadSoundFromFileAL(file) : 0;
}

char EngSound::LoadSoundFromFileIfNeeded(const char* file, char) {
    if (!SystemOn()) return 0;
    // The file name is not compared: a sound that already holds another file keeps it and reports
    // 1. Call Destroy first to change the file.
    return exists_ ? 1 : LoadSoundFromFileAL(file);
}

char EngSound::LoadMusicFromFileIfNeeded(const char* file, char, char) {
    if (!SystemOn()) return 0;
    return exists_ ? 1 : LoadSoundFromFileAL(file);
}

char EngSound::LoadSoundFromOggFile(const char* file, char, char big_endian) {
    return SystemOn() ? LoadSoundFromOggFileAL(file, big_endian) : 0;
}

char EngSound::Play() {
    if (!es_sound_on || !SystemOn()) return 0;
    return PlayAL();
}

char EngSound::ResumePlaying() {
    if (!es_sound_on || !SystemOn()) return 0;
    return ResumePlayingAL();
}

char EngSound::PlayLooped() {
    if (!es_sound_on || !SystemOn()) return 0;
    return PlayLoopedAL();
}

// Does not ask for es_sound_on, so a sound started before the switch went off can still be
// stopped.
char EngSound::Stop() { return SystemOn() ? StopAL() : 0; }

char EngSound::IsPlaying() { return SystemOn() ? IsPlayingAL() : 0; }

char EngSound::SetVolume(float gain) { return SystemOn() ? SetVolumeAL(gain) : 0; }

float EngSound::GetVolume() {
    if (!SystemOn()) return 0.0f;
    SourceReady(__PRETTY_FUNCTION__, "Sound called but no buffer present");
    return 0.0f;
}

char EngSound::SetFrequencyFloat(float pitch) { return SystemOn() ? SetFrequencyFloatAL(pitch) : 0; }

float EngSound::GetFrequencyFloat() { return SystemOn() ? GetFrequencyFloatAL() : 0.0f; }

char EngSound::SetFrequency(unsigned hz) {
    return SystemOn() ? SetFrequencyFloatAL(static_cast<float>(hz) / kReferenceHz) : 0;
}

unsigned EngSound::GetFrequency() {
    if (!SystemOn()) return 0;
    double hz = static_cast<double>(GetFrequencyFloatAL()) * kReferenceHz;
    // Converting a double outside the range of unsigned is undefined, so both ends are clamped
    // before the cast. A pitch of 0.5 gives 22050; a pitch of 0 gives 0.
    if (hz <= 0.0) return 0;
    if (hz >= static_cast<double>(UINT_MAX)) return UINT_MAX;
    return static_cast<unsigned>(hz);
}

unsigned EngSound::GetPlayBufferSize() { return SystemOn() ? GetPlayBufferSizeAL() : 0; }

unsigned EngSound::GetPlayBufferPos() {
    if (!SystemOn()) return 0;
    if (SourceReady(__PRETTY_FUNCTION__, "No buffer for sound")) DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported");
    return 0;
}

char EngSound::SetPlayBufferPos(unsigned) {
    if (!SystemOn()) return 0;
    if (SourceReady(__PRETTY_FUNCTION__, "No buffer for sound")) DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported");
    return 0;
}

// The 3-D flag is read at each call, not at loading: positions set while it is off are dropped,
// not kept for later.
char EngSound::Set3dPosition(float x, float y, float z) {
    if (!es_3d_enabled || !SystemOn()) return 0;
    return Set3dPositionAL(x, y, z);
}

char EngSound::Enable3dSound(char) {
    if (!SystemOn()) return 0;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported");
    return 0;
}

char EngSound::Set3dMinMaxValues(float, float) {
    if (!es_3d_enabled || !SystemOn()) return 0;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported");
    return 0;
}

char EngSound::Exists() { return SystemOn() ? exists_ : 0; }

void EngSound::Destroy() { DestroyAL(); }

// The common guard of members that need a source. An empty sound is logged under the caller's name
// only while the back end is up; with it down, being empty is expected and stays quiet.
char EngSound::SourceReady(const char* caller, const char* message) {
    if (exists_) return 1;
    if (csal_init_ok) DebugErrorAlt(caller, "%s", message);
    return 0;
}
