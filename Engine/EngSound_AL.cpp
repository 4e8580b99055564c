// The OpenAL back end of the sound system: start and stop, error texts and
// the whole-file Ogg Vorbis decoder.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <AL/alut.h>
#include <vorbis/vorbisfile.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngSound.h"
#include "Engine/Platform/EngEnvironment_LNX.h"
#include "Engine/EngString.h"

char csal_init_ok = 0;
char es_sound_device = 0;

namespace {

struct AlErrorText {
    int code;
    const char* text;
};

const AlErrorText kAlErrorTexts[] = {
    {AL_INVALID_NAME, "Invalid name parameter"},
    {AL_INVALID_ENUM, "Invalid parameter"},
    {AL_INVALID_VALUE, "Invalid enum parameter value"},
    {AL_INVALID_OPERATION, "Invalid operation"},
    {AL_OUT_OF_MEMORY, "Unable to allocate memory"},
};

const int kOggWorkSize = 32768;

// The device and its context, made here rather than by ALUT so that the
// context asks for no effect sends: the game uses no effects, and the
// library gives every one of its voices (256 at the least) mixing buffers
// for each send.
// The sound libraries write their own complaints to the terminal when no
// device opens (ALSA's configuration errors, OpenAL's backend errors); the
// game says it once itself. ALSA is reached through OpenAL's own loading of
// it, so its error handler is set through the same shared library.
void NoAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibraries() {
    EngSoundPrepareEnvironment();
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;
    typedef void (*Handler)(const char*, int, const char*, int, const char*, ...);
    typedef int (*SetHandler)(Handler);
    if (SetHandler set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&NoAlsaMessage);
}

// The device's mixer runs as long as the device is open, mixing silence
// when nothing plays (about a hundred wake-ups a second): it rests while no
// source plays and is woken before the next one starts, where the library
// can pause its device.
ALCdevice* open_device = nullptr;
LPALCDEVICEPAUSESOFT pause_device = nullptr;
LPALCDEVICERESUMESOFT resume_device = nullptr;
bool resting = false;

void FindPauseAndResume(ALCdevice* device) {
    pause_device = nullptr;
    resume_device = nullptr;
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    pause_device = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    resume_device = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    if (!pause_device || !resume_device) pause_device = nullptr, resume_device = nullptr;
}

bool OpenDeviceAndContext() {
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) {
        open_device = device;
        resting = false;
        FindPauseAndResume(device);
        return true;
    }
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
}

}  // namespace

// Without replacing a value already there, setenv leaves the environment
// untouched: a second call is safe beside threads that read it.
void EngSoundPrepareEnvironment() { EngEnvironmentSetOwn_LNX("ALSOFT_LOGLEVEL", "0"); }

char EngSoundInit_AL(char enable_3d) {
    if (csal_init_ok) return 1;
    // Without an audio device the game runs silent: said once here, and
    // the sounds are then neither loaded nor played. The sound file reader
    // needs no device.
    if (!alutInitWithoutContext(nullptr, nullptr))
        DebugInfoAlt(__PRETTY_FUNCTION__, "The sound file reader did not start: %s", alutGetErrorString(alutGetError()));
    es_sound_device = OpenDeviceAndContext() ? 1 : 0;
    if (!es_sound_device) DebugWarning("Sound", "No audio device: the game runs without sound.");
    if (es_sound_device) {
        alGetError();
        alDistanceModel(enable_3d ? AL_INVERSE_DISTANCE : AL_NONE);
        EngSoundErrorCheck_AL("EngSoundInit_AL", "alDistanceModel", 1);
    }
    csal_init_ok = 1;
    return 1;
}

void EngSoundRestIfSilent_AL() {
    if (!es_sound_device || resting || !pause_device || EngSoundAnyPlaying_AL()) return;
    pause_device(open_device);
    resting = true;
}

void EngSoundWake_AL() {
    if (!resting) return;
    resume_device(open_device);
    resting = false;
}

void EngSoundExit_AL() {
    if (csal_init_ok) {
        EngSoundWake_AL();
        open_device = nullptr;
        pause_device = nullptr;
        resume_device = nullptr;
        EngSoundReleaseAll_AL();  // while the context that holds them exists
        ALCcontext* context = alcGetCurrentContext();
        ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        alutExit();
    }
    csal_init_ok = 0;
    es_sound_device = 0;
}

char EngSoundIsSetup_AL() { return csal_init_ok; }

const char* EngSoundErrorText_AL(int code) {
    for (const AlErrorText& e : kAlErrorTexts) {
        if (e.code == code) return e.text;
    }
    static char unknown[64];
    snprintf(unknown, sizeof(unknown), "Unknown Error 0x%x", static_cast<unsigned>(code));
    return unknown;
}

char EngSoundErrorCheck_AL(const char* label, const char* what, char report) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return 1;
    if (report) DebugErrorAlt(label, "AL Error : %s (%s)", what, EngSoundErrorText_AL(error));
    return 0;
}

void EngSoundAlFixDeleteThenCreateProblem_AL() {
    if (!csal_init_ok) return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) alDeleteBuffers(1, &buffer);
}

unsigned EngSoundAl_DoReadOggFile(const char* file, char* destination, int* format, unsigned* rate,
                                  char big_endian, unsigned capacity) {
    const char* label = "EngSoundAl_DoReadOggFile";
    char* work = static_cast<char*>(EngMalloc(kOggWorkSize, label, 0));
    if (!work) return 0;
    FILE* f = fopen(file, "rb");
    if (!f) {
        DebugErrorAlt(label, "Cannot open <%s>", file);
        EngFree(work, 0, label);
        return 0;
    }
    OggVorbis_File vf;
    if (ov_open(f, &vf, nullptr, 0) < 0) {
        DebugErrorAlt(label, "Cannot decode <%s>", file);
        fclose(f);
        EngFree(work, 0, label);
        return 0;
    }
    vorbis_info* info = ov_info(&vf, -1);
    if (format) *format = (info && info->channels == 1) ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    if (rate) *rate = info ? static_cast<unsigned>(info->rate) : 0;
    unsigned total = 0;
    int section = 0;
    for (;;) {
        long got = ov_read(&vf, work, kOggWorkSize, big_endian ? 1 : 0, 2, 1, &section);
        if (got == 0) break;
        // A file that grew since it was measured must not overrun the block.
        if (got < 0 || (destination && static_cast<unsigned long>(got) > capacity - total)) {
            DebugErrorAlt(label, "Error decoding <%s>", file);
            ov_clear(&vf);
            EngFree(work, 0, label);
            return 0;
        }
        if (destination) memcpy(destination + total, work, static_cast<size_t>(got));
        total += static_cast<unsigned>(got);
    }
    ov_clear(&vf);  // closes the file too
    EngFree(work, 0, label);
    return total;
}
