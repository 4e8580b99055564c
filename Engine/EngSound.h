// Sound effects over OpenAL: a small process-wide sound state and EngSound,
// one effect held whole in memory (one buffer, one source). The public
// members test the process-wide state and hand over to their OpenAL twins
// (suffix AL). Main thread only.
#pragma once

#include "Engine/EngTypes.h"

enum EngSoundSystem : int {
    ENG_SOUND_SYSTEM_NONE = 0,
    ENG_SOUND_SYSTEM_OPENAL = 1,
};

// Process-wide sound state.
extern EngSoundSystem es_sound_system;
extern EngSoundSystem es_last_sound_system_loaded;
extern char es_3d_enabled;
extern int es_max_sounds;
extern char es_sound_on;
extern float es_sound_3d_min_pos;
extern float es_sound_3d_max_pos;
extern char csal_init_ok;
// 1 once the back end has opened an audio device. A machine without one is
// told once at start (a warning) and runs silent: every sound call is then
// a quiet no-op.
extern char es_sound_device;

// Sets what the sound library reads from the environment (a quiet log: the
// game says itself when no device opens). Call it on the thread that starts
// the program before the device is opened on another: a change of the
// environment while another thread reads it can crash that reader. Opening
// the device calls it too, which changes nothing once it is set.
void EngSoundPrepareEnvironment();
char EngSoundInit(EngSoundSystem system, char enable_3d, char, char, const char*, int max_sounds);
char EngSoundUpdate();
char EngSoundExit();
void EngSoundEnable3dSound(char on);
char EngSoundIs3DEnabled();
void EngSoundSet3dMinMaxValues(float min, float max);
void EngSoundOn();
void EngSoundOff();
void EngSoundAllowSoundsToPlayWhenApplicationLosesFocus(char);

// The OpenAL back end.
char EngSoundInit_AL(char enable_3d);
void EngSoundExit_AL();
char EngSoundIsSetup_AL();
// Reads and clears the OpenAL error: 1 when there was none; otherwise 0,
// logged under label with the failed call `what` when report is non-zero.
char EngSoundErrorCheck_AL(const char* label, const char* what, char report);
// Text of an OpenAL error code ("Unknown Error 0x%x" for codes it does not know).
const char* EngSoundErrorText_AL(int code);
void EngSoundAlFixDeleteThenCreateProblem_AL();
// The device's mixer rests (the library pauses the device) while no sound
// plays: the caller knows that no music streams. Every start of a source
// wakes it first.
void EngSoundRestIfSilent_AL();
void EngSoundWake_AL();

class EngSound;
// The register of live sounds: every EngSound enters at construction and
// leaves at destruction. Releasing all frees every OpenAL object (duplicates
// before the buffers they share); the sounds stay, empty.
void EngSoundRegister_AL(EngSound* sound);
void EngSoundUnregister_AL(EngSound* sound);
void EngSoundReleaseAll_AL();
// 1 while a registered sound plays.
char EngSoundAnyPlaying_AL();

// Decodes an Ogg Vorbis file whole into destination (or only measures it when
// destination is null): 16-bit samples in the byte order asked. Returns the
// number of bytes, 0 on failure; format and rate receive the OpenAL format and
// the sample rate. A destination holds capacity bytes; more data is a failure.
unsigned EngSoundAl_DoReadOggFile(const char* file, char* destination, int* format, unsigned* rate,
                                  char big_endian, unsigned capacity);

class EngSound {
public:
    explicit EngSound(const char* name);
    EngSound(const char* file, char want_3d, const char* name);
    EngSound(EngSound* other, const char* name);
    ~EngSound();
    EngSound(const EngSound&) = delete;
    EngSound& operator=(const EngSound&) = delete;

    char LoadSoundFromFile(const char* file, char want_3d);
    char LoadMusicFromFile(const char* file, char, char);
    char LoadSoundFromFileIfNeeded(const char* file, char);
    char LoadMusicFromFileIfNeeded(const char* file, char, char);
    char LoadSoundFromOggFile(const char* file, char want_3d, char big_endian);

    char Play();
    char ResumePlaying();
    char PlayLooped();
    char Stop();
    char IsPlaying();
    char SetVolume(float gain);
    float GetVolume();
    char SetFrequencyFloat(float pitch);
    float GetFrequencyFloat();
    char SetFrequency(unsigned hz);
    unsigned GetFrequency();
    unsigned GetPlayBufferSize();
    unsigned GetPlayBufferPos();
    char SetPlayBufferPos(unsigned pos);
    char Set3dPosition(float x, float y, float z);
    char Enable3dSound(char on);
    char Set3dMinMaxValues(float min, float max);
    char Exists();
    void Destroy();

    // Read-only views of the state for the sound's owner.
    char IsLoaded() const { return loaded_; }
    float GetLength() const { return length_; }
    char OwnsBuffer() const { return owns_buffer_; }
    EngUInt32 GetBufferName() const { return buffer_; }

    // The OpenAL twins.
    char InitAL(const char* file, char want_3d);
    char InitAL(EngSound* other);
    char LoadSoundFromFileAL(const char* file);
    char LoadSoundFromDataAL(void* data, int format, unsigned size, unsigned rate);
    char LoadSoundFromOggFileAL(const char* file, char big_endian);
    char LoadSoundFromOtherSoundAL(EngSound* other);
    char PlayAL();
    char ResumePlayingAL();
    char PlayLoopedAL();
    char StopAL();
    char IsPlayingAL();
    char SetVolumeAL(float gain);
    char SetFrequencyFloatAL(float pitch);
    float GetFrequencyFloatAL();
    unsigned GetPlayBufferSizeAL();
    char Set3dPositionAL(float x, float y, float z);
    void DestroyAL();

private:
    void MakeEmpty();
    char SourceReady(const char* caller, const char* message);
    char StartSourceAL(const char* caller, int looping);

    char loaded_;
    float length_;
    char exists_;
    char looping_;
    EngUInt32 buffer_;
    EngUInt32 source_;
    char owns_buffer_;
};
