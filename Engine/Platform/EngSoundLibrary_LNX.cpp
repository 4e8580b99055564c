// The sound libraries (OpenAL with its file loader, and the Ogg Vorbis
// reader of the music) opened at the first sound instead of at every start:
// the audio device is opened then too, and a player with card sounds and
// music off loads none of them. The program calls their functions by their
// own names; each forwards to the function of the library opened then,
// found once. When a library cannot be opened every call returns nothing
// (null, 0, false): no audio device is found and the game stays silent, as
// on a machine without one.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>
#include <vorbis/vorbisfile.h>

#include "Engine/Platform/EngRuntimeLibrary_LNX.h"

namespace {

// The file loader, with OpenAL beneath it, where every AL and ALC call is
// found.
void* OpenAlSymbol(const char* name)
{
    static EngRuntimeLibrary lib("libalut.so.0", "sound");
    return lib.Symbol(name);
}

void* VorbisSymbol(const char* name)
{
    static EngRuntimeLibrary lib("libvorbisfile.so.3", "music reader");
    return lib.Symbol(name);
}

}  // namespace

#define AL_FORWARD(name, ...) ENG_RUNTIME_FORWARD(OpenAlSymbol, name, ##__VA_ARGS__)
#define VORBIS_FORWARD(name, ...) ENG_RUNTIME_FORWARD(VorbisSymbol, name, ##__VA_ARGS__)

void AL_APIENTRY alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq) {
    AL_FORWARD(alBufferData, buffer, format, data, size, freq);
}
void AL_APIENTRY alDeleteBuffers(ALsizei n, const ALuint* buffers) { AL_FORWARD(alDeleteBuffers, n, buffers); }
void AL_APIENTRY alDeleteSources(ALsizei n, const ALuint* sources) { AL_FORWARD(alDeleteSources, n, sources); }
void AL_APIENTRY alDistanceModel(ALenum distanceModel) { AL_FORWARD(alDistanceModel, distanceModel); }
void AL_APIENTRY alGenBuffers(ALsizei n, ALuint* buffers) { AL_FORWARD(alGenBuffers, n, buffers); }
void AL_APIENTRY alGenSources(ALsizei n, ALuint* sources) { AL_FORWARD(alGenSources, n, sources); }
void AL_APIENTRY alGetBufferi(ALuint buffer, ALenum param, ALint* value) {
    AL_FORWARD(alGetBufferi, buffer, param, value);
}
ALenum AL_APIENTRY alGetError(void) { AL_FORWARD(alGetError); }
void AL_APIENTRY alGetSourcef(ALuint source, ALenum param, ALfloat* value) {
    AL_FORWARD(alGetSourcef, source, param, value);
}
void AL_APIENTRY alGetSourcei(ALuint source, ALenum param, ALint* value) {
    AL_FORWARD(alGetSourcei, source, param, value);
}
void AL_APIENTRY alSource3f(ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3) {
    AL_FORWARD(alSource3f, source, param, value1, value2, value3);
}
void AL_APIENTRY alSourcePlay(ALuint source) { AL_FORWARD(alSourcePlay, source); }
void AL_APIENTRY alSourceQueueBuffers(ALuint source, ALsizei nb, const ALuint* buffers) {
    AL_FORWARD(alSourceQueueBuffers, source, nb, buffers);
}
void AL_APIENTRY alSourceStop(ALuint source) { AL_FORWARD(alSourceStop, source); }
void AL_APIENTRY alSourceUnqueueBuffers(ALuint source, ALsizei nb, ALuint* buffers) {
    AL_FORWARD(alSourceUnqueueBuffers, source, nb, buffers);
}
void AL_APIENTRY alSourcef(ALuint source, ALenum param, ALfloat value) { AL_FORWARD(alSourcef, source, param, value); }
void AL_APIENTRY alSourcei(ALuint source, ALenum param, ALint value) { AL_FORWARD(alSourcei, source, param, value); }

ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice* device) { AL_FORWARD(alcCloseDevice, device); }
ALCcontext* ALC_APIENTRY alcCreateContext(ALCdevice* device, const ALCint* attrlist) {
    AL_FORWARD(alcCreateContext, device, attrlist);
}
void ALC_APIENTRY alcDestroyContext(ALCcontext* context) { AL_FORWARD(alcDestroyContext, context); }
ALCdevice* ALC_APIENTRY alcGetContextsDevice(ALCcontext* context) { AL_FORWARD(alcGetContextsDevice, context); }
ALCcontext* ALC_APIENTRY alcGetCurrentContext(void) { AL_FORWARD(alcGetCurrentContext); }
void* ALC_APIENTRY alcGetProcAddress(ALCdevice* device, const ALCchar* funcname) {
    AL_FORWARD(alcGetProcAddress, device, funcname);
}
ALCboolean ALC_APIENTRY alcIsExtensionPresent(ALCdevice* device, const ALCchar* extname) {
    AL_FORWARD(alcIsExtensionPresent, device, extname);
}
ALCboolean ALC_APIENTRY alcMakeContextCurrent(ALCcontext* context) { AL_FORWARD(alcMakeContextCurrent, context); }
ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* devicename) { AL_FORWARD(alcOpenDevice, devicename); }

ALboolean ALUT_APIENTRY alutInitWithoutContext(int* argcp, char** argv) {
    AL_FORWARD(alutInitWithoutContext, argcp, argv);
}
ALboolean ALUT_APIENTRY alutExit(void) { AL_FORWARD(alutExit); }
ALenum ALUT_APIENTRY alutGetError(void) { AL_FORWARD(alutGetError); }
const char* ALUT_APIENTRY alutGetErrorString(ALenum error) { AL_FORWARD(alutGetErrorString, error); }
ALvoid* ALUT_APIENTRY alutLoadMemoryFromFile(const char* fileName, ALenum* format, ALsizei* size,
                                             ALfloat* frequency) {
    AL_FORWARD(alutLoadMemoryFromFile, fileName, format, size, frequency);
}

int ov_clear(OggVorbis_File* vf) { VORBIS_FORWARD(ov_clear, vf); }
vorbis_comment* ov_comment(OggVorbis_File* vf, int link) { VORBIS_FORWARD(ov_comment, vf, link); }
vorbis_info* ov_info(OggVorbis_File* vf, int link) { VORBIS_FORWARD(ov_info, vf, link); }
int ov_open(FILE* f, OggVorbis_File* vf, const char* initial, long ibytes) {
    VORBIS_FORWARD(ov_open, f, vf, initial, ibytes);
}
long ov_read(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned, int* bitstream) {
    VORBIS_FORWARD(ov_read, vf, buffer, length, bigendianp, word, sgned, bitstream);
}
