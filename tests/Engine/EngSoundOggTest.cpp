// Streamed music: a piece runs through the tick loop whole and once, and
// every failure is caught, logged and answered with 0.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "Engine/EngSound.h"
#include "Engine/EngSoundOgg.h"
#include "SoundTestHelpers.h"

using soundtest::LogHas;

namespace {

// Gives each test an open sound system, a cleared log and a temporary folder. The log is cleared
// before the system starts, so complaints from starting it count in the test as well. A failed
// assertion in SetUp skips the test body.
class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugClearLog();
        ASSERT_EQ(1, EngSoundInit(ENG_SOUND_SYSTEM_OPENAL, 0, 1, 0, nullptr, 33));
    }
    void TearDown() override {
        // One test has already shut the system down by itself, so this call can be the second in a
        // row.
        EngSoundExit();
        es_sound_system = ENG_SOUND_SYSTEM_NONE;
    }
    vtest::TempDir dir_;
};

// 64-bit FNV-1a, which has to match the hash the stream keeps. Without the cast, a negative char
// would be sign-extended and flip the upper bits too.
EngUInt64 Fnv(const std::vector<char>& bytes) {
    EngUInt64 h = 14695981039346656037ULL;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// Ticks until the music reports its end (or 20 s pass); returns the ticks.
int TickToTheEnd(EngSound_AL_Ogg* music) {
    int ticks = 0;
    auto start = std::chrono::steady_clock::now();
    while (music->Tick()) {
        ++ticks;
        // The pause gives the device time to play queued buffers before the next tick.
        usleep(5000);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) break;
    }
    return ticks;
}

TEST_F(MusicTest, APieceIsStreamedWholeAndOnce) {
    struct Case {
        int channels;
        int format;
    } cases[] = {{1, AL_FORMAT_MONO16}, {2, AL_FORMAT_STEREO16}};
    for (const Case& c : cases) {
        const std::string path = soundtest::WriteOgg(dir_, "m.ogg", c.channels, 22050, 1.5);
        int format = 0;
        unsigned rate = 0;
        // With no buffer the call only reports the decoded size; the second call fills a buffer of
        // that size.
        const unsigned total = EngSoundAl_DoReadOggFile(path.c_str(), nullptr, &format, &rate, 0, 0);
        // 1.5 s of mono is about 22050 * 1.5 * 2 = 66150 bytes. It must exceed three buffers, or
        // the piece could end without enough refills to test.
        ASSERT_GT(total, 3u * ogg_stream::kBufferSize);
        std::vector<char> whole(total);
        ASSERT_EQ(total, EngSoundAl_DoReadOggFile(path.c_str(), whole.data(), &format, &rate, 0, total));

        // The last argument of 1 starts playback at once; with 0 the piece waits for Play.
        EngSound_AL_Ogg music(path.c_str(), 0, 1);
        ASSERT_EQ(1, music.IsLoaded());
        ASSERT_EQ(1, music.IsPlaying());
        EXPECT_EQ(c.format, music.Stream().format());
        EXPECT_GT(TickToTheEnd(&music), 0);
        EXPECT_EQ(0, music.IsPlaying());
        EXPECT_EQ(total, music.Stream().bytes_streamed());
        // The byte count alone would miss buffers that were swapped or repeated in place of
        // others; the hash catches them.
        EXPECT_EQ(Fnv(whole), music.Stream().stream_hash());
        // After the end, ticking does nothing.
        EXPECT_EQ(0, music.Tick());
        // Stop answers 0 when nothing is playing.
        EXPECT_EQ(0, music.Stop());
        // The text after << is evaluated only on failure, so message 0 is read only when the count
        // is not zero.
        EXPECT_EQ(0, DebugGetNumMessages()) << DebugGetMessage(0)->text;
    }
}

TEST_F(MusicTest, TheGameOverMusicStartsAndStops) {
    EngSound_AL_Ogg music(soundtest::Resource("GameOverRed.ogg").c_str(), 0, 1);
    ASSERT_EQ(1, music.IsPlaying());
    EXPECT_EQ(AL_FORMAT_STEREO16, music.Stream().format());
    EXPECT_EQ(1, music.Tick());
    EXPECT_EQ(1, music.SetVolume(0.3f));
    EXPECT_EQ(1, music.Stop());
    EXPECT_EQ(0, music.IsPlaying());
    EXPECT_EQ(0, music.Tick());
    // Playing again goes on from where decoding stood.
    EXPECT_EQ(1, music.Play());
    // Destroyed while playing, the music must still close its stream.
    music.Destroy();
    EXPECT_EQ(0, music.IsLoaded());
    EXPECT_EQ(0, music.Stream().is_open());
}

TEST_F(MusicTest, FailuresAreLoggedAndLeaveNothingOpen) {
    const std::string junk = dir_.File("junk.ogg");
    vtest::WriteFile(junk, std::string(4000, 'x'));
    const std::string tiny = soundtest::WriteOgg(dir_, "tiny.ogg", 1, 22050, 0.2);  // under one buffer
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {dir_.File("missing.ogg"), "Error: <Could not open Ogg file.>  Filename: <"},
        {junk, "Error: <Could not open Ogg stream. Not Vorbis data.>  Filename: <"},
    };
    for (const Case& c : cases) {
        // Without a file name the object starts empty, so the log holds only what the load below
        // reports.
        EngSound_AL_Ogg music(nullptr, 0, 0);
        DebugClearLog();
        EXPECT_EQ(0, music.LoadSoundFromFile(c.file.c_str(), 0));
        EXPECT_TRUE(LogHas(c.message)) << c.file;
        EXPECT_EQ(0, music.IsLoaded());
        EXPECT_EQ(0, music.Stream().is_open());
    }

    EngSound_AL_Ogg empty(nullptr, 0, 0);
    EXPECT_EQ(0, empty.Play());
    EXPECT_TRUE(LogHas("No sound loaded"));

    EngSound_AL_Ogg short_piece(tiny.c_str(), 0, 0);
    ASSERT_EQ(1, short_piece.IsLoaded());
    // Loading succeeds, but 0.2 s is about 8820 bytes, too little for playback to start.
    EXPECT_EQ(0, short_piece.Play());
    EXPECT_TRUE(LogHas("Could not play sound"));

    // Released while the sound system is still up, because the next line shuts it down.
    short_piece.Destroy();
    EngSoundExit();
    EngSound_AL_Ogg without_sound(nullptr, 0, 0);
    // The file is good; only the closed sound system makes this load fail.
    EXPECT_EQ(0, without_sound.LoadSoundFromFile(tiny.c_str(), 0));
    EXPECT_TRUE(LogHas("Al not setup"));
}

TEST(MusicErrors, DecoderCodeTexts) {
    EXPECT_EQ("Not Vorbis data.", ogg_stream::errorString(-132));
    EXPECT_EQ("Invalid Vorbis header.", ogg_stream::errorString(-133));
    // A code without a text of its own gets the general message.
    EXPECT_EQ("Unknown Ogg error.", ogg_stream::errorString(-1));
}

}  // namespace
