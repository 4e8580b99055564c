// Streamed Ogg Vorbis music: ogg_stream decodes a file piece by piece into two
// OpenAL buffers queued on one source and throws its failure texts;
// EngSound_AL_Ogg wraps it, catches and logs every text and answers 1/0.
// The owner calls Tick once per frame. Main thread only.
#pragma once

#include <cstdio>
#include <string>

#include "Engine/EngTypes.h"

struct OggVorbis_File;
struct vorbis_info;
struct vorbis_comment;

class ogg_stream {
public:
    static const int kBufferSize = 16384;

    ogg_stream();
    ~ogg_stream();
    ogg_stream(const ogg_stream&) = delete;
    ogg_stream& operator=(const ogg_stream&) = delete;

    void open(const std::string& path, char big_endian);
    char playback();
    char update();
    char stream(EngUInt32 buffer);
    void stop();
    void empty();
    void release();
    void check_(const char* where);
    static std::string errorString(int code);
    char playing();
    void display();

    // What the stream has handed to OpenAL so far: byte count and a running
    // FNV-1a hash of those bytes, for checking that a piece is streamed
    // whole and once.
    unsigned long long bytes_streamed() const { return bytes_streamed_; }
    EngUInt64 stream_hash() const { return stream_hash_; }
    int format() const { return format_; }
    char is_open() const { return opened_; }
    char is_streaming() const { return streaming_; }

private:
    void clear_decoder();

    char opened_;
    char* decode_buffer_;
    char streaming_;
    FILE* file_;
    OggVorbis_File* ogg_file_;  // the decoder state, allocated while open
    vorbis_info* info_;
    vorbis_comment* comment_;
    char big_endian_;
    EngUInt32 buffers_[2];
    EngUInt32 source_;
    int format_;
    unsigned long long bytes_streamed_;
    EngUInt64 stream_hash_;
};

class EngSound_AL_Ogg {
public:
    EngSound_AL_Ogg(const char* file, char big_endian, char play);
    ~EngSound_AL_Ogg();
    EngSound_AL_Ogg(const EngSound_AL_Ogg&) = delete;
    EngSound_AL_Ogg& operator=(const EngSound_AL_Ogg&) = delete;

    char LoadSoundFromFile(const char* file, char big_endian);
    char Play();
    char Tick();
    char Stop();
    char SetVolume(float gain);
    void Destroy();

    char IsLoaded() const { return loaded_; }
    char IsPlaying() const { return playing_; }
    const ogg_stream& Stream() const { return stream_; }

private:
    ogg_stream stream_;
    char loaded_;
    char playing_;
};
