// ogg_stream: decodes an Ogg Vorbis file piece by piece into two OpenAL
// buffers queued on one source, refilled each tick. Failures are thrown as
// texts; a failed open leaves no OpenAL object, decoder or open file behind.
#include "Engine/EngSoundOgg.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngSound.h"
#include "Engine/EngString.h"

namespace {

const char* kCheckLabel = "ogg_stream::check_";
const char* kAlErrorRaised = "OpenAL error was raised.";

struct OggErrorText {
    int code;
    const char* text;
};

const OggErrorText kOggErrorTexts[] = {
    {OV_EREAD, "Read from media."},
    {OV_EFAULT, "Internal logic fault (bug or heap/stack corruption."},
    {OV_ENOTVORBIS, "Not Vorbis data."},
    {OV_EBADHEADER, "Invalid Vorbis header."},
    {OV_EVERSION, "Vorbis version mismatch."},
};

// Carries on from the hash passed in, so hashing a stream piece by piece gives the same result as
// hashing it whole, wherever the pieces are cut.
EngUInt64 HashBytes(EngUInt64 hash, const char* data, int size) {
    for (int i = 0; i < size; ++i) {
        // Without the cast a negative char would be sign-extended and flip the upper 56 bits as
        // well.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ULL;
    }
    return hash;
}

const EngUInt64 kHashStart = 14695981039346656037ULL;

}  // namespace

ogg_stream::ogg_stream()
    : opened_(0),
      decode_buffer_(nullptr),
      streaming_(0),
      file_(nullptr),
      ogg_file_(nullptr),
      info_(nullptr),
      comment_(nullptr),
      big_endian_(0),
      buffers_{0, 0},
      source_(0),
      format_(0),
      bytes_streamed_(0),
      stream_hash_(kHashStart) {}

// An exception leaving a destructor ends the program, so failures are only logged. The two steps
// have separate try blocks: when stop fails, release still runs.
ogg_stream::~ogg_stream() {
    try {
        if (streaming_) stop();
    } catch (const std::string& text) {
        DebugErrorAlt("ogg_stream::~ogg_stream (stop)", "%s", text.c_str());
    }
    try {
        if (opened_) release();
    } catch (const std::string& text) {
        DebugErrorAlt("ogg_stream::~ogg_stream (release)", "%s", text.c_str());
    }
    // release frees the decode buffer itself; this catches one that is left when the stream is not
    // open.
    if (decode_buffer_) EngFree(decode_buffer_, 0, "ogg_stream::~ogg_stream");
    decode_buffer_ = nullptr;
}

void ogg_stream::clear_decoder() {
    if (ogg_file_) {
        ov_clear(ogg_file_);  // closes the file too
        delete ogg_file_;
    }
    ogg_file_ = nullptr;
    file_ = nullptr;
    // Both pointed into the decoder just deleted; display tests them for null.
    info_ = nullptr;
    comment_ = nullptr;
}

void ogg_stream::open(const std::string& path, char big_endian) {
    // The previous stream is given up before the new path is tried, so a failed open leaves
    // nothing to play.
    if (streaming_) stop();
    if (opened_) release();
    big_endian_ = big_endian;

    FILE* f = fopen(path.c_str(), "rb");
    if (!f) throw std::string("Could not open Ogg file.");
    OggVorbis_File* vf = new (std::nothrow) OggVorbis_File;
    if (!vf) {
        fclose(f);
        throw std::string("No memory");
    }
    int result = ov_open(f, vf, nullptr, 0);
    if (result < 0) {
        // ov_open takes over the file only when it succeeds; after a failure closing it is still
        // the caller's task. From here on ov_clear closes it.
        fclose(f);
        delete vf;
        throw std::string("Could not open Ogg stream. ") + errorString(result);
    }
    file_ = f;
    ogg_file_ = vf;
    info_ = ov_info(vf, -1);
    comment_ = ov_comment(vf, -1);
    format_ = (info_ && info_->channels == 1) ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;

    // Drops an error left by earlier calls, which Open1 would otherwise report as its own.
    alGetError();
    alGenBuffers(2, buffers_);
    if (!EngSoundErrorCheck_AL(kCheckLabel, "Open1", 1)) {
        clear_decoder();
        throw std::string(kAlErrorRaised);
    }
    alGenSources(1, &source_);
    if (!EngSoundErrorCheck_AL(kCheckLabel, "Open2", 1)) {
        // opened_ is still 0, so release would do nothing: each failure from here on undoes by
        // hand what was made before it.
        alDeleteBuffers(2, buffers_);
        clear_decoder();
        throw std::string(kAlErrorRaised);
    }
    // Music is not placed in space.
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source_, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSource3f(source_, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
    // No rolloff means no loss with distance, and a relative source at 0,0,0 sits on the listener
    // wherever it moves.
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);

    if (decode_buffer_) EngFree(decode_buffer_, 0, "ogg_stream::open");
    decode_buffer_ = static_cast<char*>(EngMalloc(kBufferSize, "ogg_stream::open", 1));
    if (!decode_buffer_) {
        alDeleteSources(1, &source_);
        alDeleteBuffers(2, buffers_);
        clear_decoder();
        throw std::string("No memory");
    }
    // Both run on over all buffers decoded since this open; stopping or playing again does not
    // reset them.
    bytes_streamed_ = 0;
    stream_hash_ = kHashStart;
    opened_ = 1;
}

// Decodes up to kBufferSize bytes into one OpenAL buffer. The buffer must not be queued at that
// moment, since OpenAL refuses to refill a queued one. Returns 0 only when the file had nothing
// left.
char ogg_stream::stream(EngUInt32 buffer) {
    if (!decode_buffer_) throw std::string("No buffer.");
    int size = 0;
    // ov_read usually delivers far less than it is asked for, so pieces are appended until the
    // buffer is full or the file ends.
    while (size < kBufferSize) {
        int section = 0;
        long got = ov_read(ogg_file_, decode_buffer_ + size, kBufferSize - size, big_endian_ ? 1 : 0, 2, 1,
                           &section);
        if (got < 0) throw errorString(static_cast<int>(got));
        if (got == 0) break;
        size += static_cast<int>(got);
    }
    // A last piece of 1000 bytes is still uploaded and returns 1; the call after it finds the end
    // and returns 0.
    if (size == 0) return 0;
    alBufferData(buffer, format_, decode_buffer_, size, static_cast<ALsizei>(info_->rate));
    check_("Stream");
    bytes_streamed_ += static_cast<unsigned long long>(size);
    stream_hash_ = HashBytes(stream_hash_, decode_buffer_, size);
    return 1;
}

char ogg_stream::playback() {
    if (streaming_) stop();
    if (playing()) {
        streaming_ = 1;
        return 1;
    }
    // Both buffers are filled before either is queued, so the source starts with one in reserve
    // while update refills the other.
    if (!stream(buffers_[0])) return 0;
    if (!stream(buffers_[1])) return 0;
    alSourceQueueBuffers(source_, 2, buffers_);
    check_("Playback1");
    EngSoundWake_AL();
    alSourcePlay(source_);
    check_("Playback2");
    streaming_ = 1;
    return 1;
}

// To be called often enough that one buffer is refilled before the other has played out. Each
// finished buffer is taken off the queue, refilled and queued again at the end. Returns 0 once the
// file has ended or when nothing streams.
char ogg_stream::update() {
    if (!streaming_) return 0;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    check_("Update");
    char active = 1;
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        check_("While1");
        active = stream(buffer);
        check_("While2");
        // A buffer that found the end holds sound already played: it is not
        // queued again.
        if (!active) break;
        alSourceQueueBuffers(source_, 1, &buffer);
        check_("While3");
        if (!playing()) {
            // The source ran dry before this tick: start it again.
            EngSoundWake_AL();
            alSourcePlay(source_);
            return 1;
        }
    }
    // Only the refilling ends here: a buffer queued earlier may still be sounding.
    if (!active) streaming_ = 0;
    return active;
}

void ogg_stream::stop() {
    if (!streaming_) return;
    if (playing()) {
        // Stopping marks all queued buffers as processed, and only processed buffers can be
        // unqueued, so this has to come before empty.
        alSourceStop(source_);
        check_("Stop");
        auto start = std::chrono::steady_clock::now();
        // Waits for the source to report the stop, but for one second at most, so a device that
        // hangs cannot hang the caller.
        while (playing() && std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        }
    }
    streaming_ = 0;
    empty();
}

// Expects a stopped source: unqueueing a buffer still waiting or playing is an OpenAL error, which
// check_ would throw.
void ogg_stream::empty() {
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    check_("Empty1");
    while (queued-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        check_("Empty2");
    }
}

void ogg_stream::release() {
    if (!opened_) return;
    // Everything is released even when a step fails; the first failure is
    // reported afterwards.
    std::string failure;
    try {
        stop();
    } catch (const std::string& text) {
        failure = text;
    }
    // The source goes before the buffers, because a buffer still queued on it could not be
    // deleted.
    alDeleteSources(1, &source_);
    if (!EngSoundErrorCheck_AL(kCheckLabel, "Release1", 1) && failure.empty()) failure = kAlErrorRaised;
    alDeleteBuffers(2, buffers_);
    if (!EngSoundErrorCheck_AL(kCheckLabel, "Release2", 1) && failure.empty()) failure = kAlErrorRaised;
    clear_decoder();
    if (decode_buffer_) EngFree(decode_buffer_, 0, "ogg_stream::release");
    decode_buffer_ = nullptr;
    streaming_ = 0;
    opened_ = 0;
    // Thrown only after opened_ is cleared, so a second release, such as the destructor's, finds
    // nothing to do.
    if (!failure.empty()) throw failure;
}

// Turns an OpenAL error into an exception; `where` names the step in the log, while the thrown
// text is the same for all.
void ogg_stream::check_(const char* where) {
    if (!EngSoundErrorCheck_AL(kCheckLabel, where, 1)) throw std::string(kAlErrorRaised);
}

std::string ogg_stream::errorString(int code) {
    for (const OggErrorText& e : kOggErrorTexts) {
        if (e.code == code) return e.text;
    }
    return "Unknown Ogg error.";
}

char ogg_stream::playing() {
    // Before open and after release source_ names no living source, so OpenAL is not asked.
    if (!opened_) return 0;
    ALint state = 0;
    // state starts at 0, so a query that fails counts as not playing.
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? 1 : 0;
}

void ogg_stream::display() {
    // Prints nothing before a successful open or after a release, when clear_decoder has set both
    // to null.
    if (!info_ || !comment_) return;
    printf("version         %d\n", info_->version);
    printf("channels        %d\n", info_->channels);
    printf("rate (hz)       %ld\n", info_->rate);
    printf("bitrate upper   %ld\n", info_->bitrate_upper);
    printf("bitrate nominal %ld\n", info_->bitrate_nominal);
    printf("bitrate lower   %ld\n", info_->bitrate_lower);
    printf("bitrate window  %ld\n", info_->bitrate_window);
    printf("\n");
    printf("vendor %s\n", comment_->vendor ? comment_->vendor : "");
    for (int i = 0; i < comment_->comments; ++i) printf("   %s\n", comment_->user_comments[i]);
}
