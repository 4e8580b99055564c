// EngSound's OpenAL twins: loading (WAV, whole Ogg Vorbis, another sound's
// buffer), playing and releasing. Every live sound is registered so that a
// buffer shared by duplicates is released after them, and so that stopping
// the back end releases every OpenAL object while its context still exists.
#include <AL/al.h>
#include <AL/alut.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngSound.h"
#include "Engine/EngString.h"

namespace {

// Holds plain pointers and owns no sound. Being built inside the first registration, it is
// complete before that sound's constructor ends, so a sound with static lifetime is destroyed
// before the list and can still unregister.
std::vector<EngSound*>& LiveSounds() {
    static std::vector<EngSound*> sounds;
    return sounds;
}

bool SoundFileExists(const char* label, const char* file) {
    if (file && EngFileExists(file)) return true;
    DebugErrorAlt(label, "Sound <%s> does not exist", file ? file : "");
    return false;
}

}  // namespace

void EngSoundRegister_AL(EngSound* sound) { LiveSounds().push_back(sound); }

void EngSoundUnregister_AL(EngSound* sound) {
    std::vector<EngSound*>& v = LiveSounds();
    // remove only shifts the kept pointers forward and erase cuts the tail; a sound that is not in
    // the list changes nothing.
    v.erase(std::remove(v.begin(), v.end(), sound), v.end());
}

void EngSoundReleaseAll_AL() {
    // Copy: releasing an owner releases its duplicates too.
    std::vector<EngSound*> sounds = LiveSounds();
    // Sounds that own no buffer go first, so that no source holds a shared buffer when its owner
    // deletes it. Empty sounds fall in this pass too and return at once from DestroyAL.
    for (EngSound* s : sounds) {
        if (!s->OwnsBuffer()) s->DestroyAL();
    }
    // Only the owners still have something to release here; for the sounds emptied above this does
    // nothing.
    for (EngSound* s : sounds) s->DestroyAL();
}

char EngSoundAnyPlaying_AL() {
    for (EngSound* s : LiveSounds())
        if (s->IsPlayingAL()) return 1;
    return 0;
}

char EngSound::InitAL(const char* file, char) { return LoadSoundFromFileAL(file); }

char EngSound::InitAL(EngSound* other) {
    if (!csal_init_ok) return 0;
    return LoadSoundFromOtherSoundAL(other);
}

char EngSound::LoadSoundFromFileAL(const char* file) {
    const char* label = "EngSound::LoadSoundFromFileAL";
    if (!SoundFileExists(label, file)) return 0;
    ALenum format = 0;
    ALsizei size = 0;
    ALfloat rate = 0.0f;
    ALvoid* data = alutLoadMemoryFromFile(file, &format, &size, &rate);
    if (!data || size <= 0 || format == 0) {
        DebugErrorAlt(label, "Problem loading file <%s>", file);
        // ALUT hands over memory from malloc, so free is its counterpart, and free accepts the
        // null of a failed load.
        free(data);
        return 0;
    }
    char ok = LoadSoundFromDataAL(data, format, static_cast<unsigned>(size), static_cast<unsigned>(rate));
    // alBufferData has copied the samples into the OpenAL buffer, so the block can go whether or
    // not the load succeeded.
    free(data);
    if (!ok) {
        DebugErrorAlt(label, "Problem loading sound from data");
        return 0;
    }
    EngSoundErrorCheck_AL(label, "alutUnloadWAV", 1);
    return 1;
}

// The common end of the WAV and Ogg loads. It builds the buffer, then the source, and sets exists_
// last; each failure on the way deletes what was made before it, so a sound is either complete or
// empty.
char EngSound::LoadSoundFromDataAL(void* data, int format, unsigned size, unsigned rate) {
    const char* label = "EngSound::LoadSoundFromDataAL";
    if (!csal_init_ok) {
        DebugErrorAlt(label, "Sound not setup.");
        return 0;
    }
    // A filled sound is refused, not replaced: call DestroyAL first. LoadSoundFromOtherSoundAL
    // differs and empties the sound itself.
    if (exists_) {
        DebugErrorAlt(label, "Sound already created");
        return 0;
    }
    if (size == 0 || format == 0) {
        DebugErrorAlt(label, "Invalid parameters passed in for sound");
        return 0;
    }
    // OpenAL keeps an error until it is read. Clearing an old one here keeps the check below from
    // blaming alGenBuffers for it.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!EngSoundErrorCheck_AL(label, "alGenBuffers", 1)) return 0;
    buffer_ = buffer;
    owns_buffer_ = 1;
    alBufferData(buffer, format, data, static_cast<ALsizei>(size), static_cast<ALsizei>(rate));
    if (!EngSoundErrorCheck_AL(label, "alBufferData", 1)) {
        alDeleteBuffers(1, &buffer);
        owns_buffer_ = 0;
        return 0;
    }
    // A rate of 0 gives length 0 instead of a division by zero.
    length_ = rate ? static_cast<float>(size) / static_cast<float>(rate) : 0.0f;
    ALuint source = 0;
    alGenSources(1, &source);
    if (!EngSoundErrorCheck_AL(label, "alGenSources", 1)) {
        alDeleteBuffers(1, &buffer);
        owns_buffer_ = 0;
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    if (!EngSoundErrorCheck_AL(label, "alSourcei", 1)) {
        // Source before buffer: OpenAL does not delete a buffer while a source holds it.
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        owns_buffer_ = 0;
        return 0;
    }
    source_ = source;
    // The gain limits are a refinement: an error here is logged, but the load still succeeds. With
    // the upper limit at 1.0 and no distance attenuation, SetVolume(1.5) sounds no louder than
    // SetVolume(1.0).
    alSourcef(source, AL_MIN_GAIN, 0.0f);
    EngSoundErrorCheck_AL(label, "AL_MIN_GAIN", 1);
    alSourcef(source, AL_MAX_GAIN, 1.0f);
    EngSoundErrorCheck_AL(label, "AL_MAX_GAIN", 1);
    exists_ = 1;
    return 1;
}

char EngSound::LoadSoundFromOggFileAL(const char* file, char big_endian) {
    const char* label = "EngSound::LoadSoundFromOggFileAL";
    if (!SoundFileExists(label, file)) return 0;
    int format = 0;
    unsigned rate = 0;
    // The file is decoded twice: this pass has no destination and only measures, so that the block
    // can be allocated at its exact size for the second pass.
    unsigned total = EngSoundAl_DoReadOggFile(file, nullptr, &format, &rate, big_endian, 0);
    if (total == 0) {
        DebugErrorAlt(label, "Error reading Ogg file <%s> [1]", file);
        return 0;
    }
    char* block = static_cast<char*>(EngMalloc(total, label, 0));
    if (!block) {
        DebugErrorAlt(label, "No memory to allocate for file <%s>  (needed:%u)", file, total);
        return 0;
    }
    unsigned got = EngSoundAl_DoReadOggFile(file, block, &format, &rate, big_endian, total);
    if (got == 0) {
        DebugErrorAlt(label, "Error reading Ogg file <%s> [2]", file);
        EngFree(block, 0, label);
        return 0;
    }
    // Uses the size the second pass really delivered, not the measured one.
    char ok = LoadSoundFromDataAL(block, format, got, rate);
    EngFree(block, 0, label);
    if (!ok) {
        DebugErrorAlt(label, "Problem loading sound from data");
        return 0;
    }
    return 1;
}

char EngSound::LoadSoundFromOtherSoundAL(EngSound* other) {
    const char* label = "EngSound::LoadSoundFromOtherSoundAL";
    // loaded_ alone is not enough: DestroyAL leaves it set and clears owns_buffer_, so a released
    // original is caught by the latter. A duplicate cannot be duplicated in turn. A sound must not
    // copy itself, since the next step would destroy its own source.
    if (!csal_init_ok || !other || !other->loaded_ || !other->owns_buffer_ || other == this) return 0;
    // The old sound is gone from here on: if a later step fails, this sound stays empty.
    if (exists_) DestroyAL();
    alGetError();
    ALint shared = 0;
    alGetSourcei(other->source_, AL_BUFFER, &shared);
    if (!EngSoundErrorCheck_AL(label, "alGetSourcei - AL_BUFFER", 1)) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (!EngSoundErrorCheck_AL(label, "alGenSources", 1)) return 0;
    alSourcei(source, AL_BUFFER, shared);
    if (!EngSoundErrorCheck_AL(label, "alSourcei - AL_BUFFER", 1)) {
        alDeleteSources(1, &source);
        return 0;
    }
    // A duplicate deletes only its own source. buffer_ must hold the same name as the owner's,
    // because that is how the owner's DestroyAL finds its duplicates.
    owns_buffer_ = 0;
    buffer_ = static_cast<EngUInt32>(shared);
    source_ = source;
    alSourcef(source, AL_MIN_GAIN, 0.0f);
    EngSoundErrorCheck_AL(label, "AL_MIN_GAIN", 1);
    alSourcef(source, AL_MAX_GAIN, 1.0f);
    EngSoundErrorCheck_AL(label, "AL_MAX_GAIN", 1);
    length_ = other->length_;
    exists_ = 1;
    return 1;
}

// Plays the source from the start; looping -1 leaves its looping setting.
char EngSound::StartSourceAL(const char* caller, int looping) {
    if (!SourceReady(caller, "Sound called but no buffer present")) return 0;
    if (looping >= 0) alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    EngSoundWake_AL();
    alSourcePlay(source_);
    // A failed start is logged but the caller still gets 1; 0 means that there was no source to
    // play.
    EngSoundErrorCheck_AL(caller, "alSourcePlay", 1);
    return 1;
}

char EngSound::PlayAL() { return StartSourceAL(__PRETTY_FUNCTION__, 0); }

// Leaves AL_LOOPING as it was, so a loop resumes as a loop. OpenAL continues a paused source where
// it stood and starts a stopped one from the beginning.
char EngSound::ResumePlayingAL() { return StartSourceAL(__PRETTY_FUNCTION__, -1); }

char EngSound::PlayLoopedAL() {
    // A sound already looping is not restarted, so repeated calls do not make it stutter. The 0
    // returned here is no error. looping_ falls back to 0 in StopAL or DestroyAL.
    if (exists_ && looping_) return 0;
    if (!StartSourceAL(__PRETTY_FUNCTION__, 1)) return 0;
    looping_ = 1;
    return 1;
}

char EngSound::StopAL() {
    if (!SourceReady(__PRETTY_FUNCTION__, "Sound called but no buffer present")) return 0;
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    alSourceStop(source_);
    EngSoundErrorCheck_AL(__PRETTY_FUNCTION__, "alSourceStop", 1);
    looping_ = 0;
    return 1;
}

char EngSound::IsPlayingAL() {
    // Tested directly, not through SourceReady: EngSoundAnyPlaying_AL asks every registered sound,
    // and the empty ones would each log an error.
    if (!exists_) return 0;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    EngSoundErrorCheck_AL(__PRETTY_FUNCTION__, "AL_SOURCE_STATE", 1);
    return state == AL_PLAYING ? 1 : 0;
}

char EngSound::SetVolumeAL(float gain) {
    if (!SourceReady(__PRETTY_FUNCTION__, "Sound called but no buffer present")) return 0;
    alSourcef(source_, AL_GAIN, gain);
    return EngSoundErrorCheck_AL(__PRETTY_FUNCTION__, "AL_GAIN", 1);
}

char EngSound::SetFrequencyFloatAL(float pitch) {
    if (!SourceReady(__PRETTY_FUNCTION__, "No buffer for sound")) return 0;
    alSourcef(source_, AL_PITCH, pitch);
    return EngSoundErrorCheck_AL(__PRETTY_FUNCTION__, "AL_PITCH", 1);
}

float EngSound::GetFrequencyFloatAL() {
    if (!SourceReady(__PRETTY_FUNCTION__, "No buffer for sound")) return 0.0f;
    ALfloat pitch = 0.0f;
    alGetSourcef(source_, AL_PITCH, &pitch);
    EngSoundErrorCheck_AL(__PRETTY_FUNCTION__, "AL_PITCH", 1);
    return pitch;
}

unsigned EngSound::GetPlayBufferSizeAL() {
    if (!SourceReady(__PRETTY_FUNCTION__, "No buffer for sound")) return 0;
    ALint size = 0;
    // Asks the buffer, not the source, so a duplicate reports the same number of bytes as its
    // original.
    alGetBufferi(buffer_, AL_SIZE, &size);
    EngSoundErrorCheck_AL(__PRETTY_FUNCTION__, "AL_SIZE", 1);
    return size > 0 ? static_cast<unsigned>(size) : 0;
}

char EngSound::Set3dPositionAL(float x, float y, float z) {
    if (!exists_) return 0;
    alSource3f(source_, AL_POSITION, x, y, z);
    return EngSoundErrorCheck_AL(__PRETTY_FUNCTION__, "AL_POSITION", 1);
}

// Empties the sound and may be called again at will. For an owner the duplicates are emptied
// first, then source and buffer go, then the flags are cleared so that a new load is accepted.
void EngSound::DestroyAL() {
    if (!exists_) return;
    if (owns_buffer_) {
        // OpenAL refuses to delete a buffer that a source still holds: the
        // duplicates sharing it go first.
        std::vector<EngSound*> sounds = LiveSounds();
        for (EngSound* s : sounds) {
            // Goes one level deep only, because a duplicate owns no buffer. exists_ is tested
            // since an emptied sound keeps its old buffer_ number, which OpenAL may have given out
            // again.
            if (s != this && s->exists_ && !s->owns_buffer_ && s->buffer_ == buffer_) s->DestroyAL();
        }
    }
    // With the back end down there is no context to call into, so only the flags are reset.
    if (csal_init_ok) {
        const char* label = "EngSound::ReleaseAL";
        ALuint source = source_;
        alSourceStop(source);
        EngSoundErrorCheck_AL(label, "alSourceStop", 1);
        alDeleteSources(1, &source);
        EngSoundErrorCheck_AL(label, "alDeleteSources", 1);
        if (owns_buffer_) {
            ALuint buffer = buffer_;
            alDeleteBuffers(1, &buffer);
            EngSoundErrorCheck_AL(label, "alDeleteBuffers", 1);
        }
    }
    owns_buffer_ = 0;
    // buffer_, source_, length_ and loaded_ keep their old values; exists_ is what tells whether
    // the names may be used.
    exists_ = 0;
    looping_ = 0;
}
