// Sound effects on OpenAL (silent driver under the tests): start-up, WAV and
// whole Ogg loads, shared buffers, looping and the sound switch.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/EngSound.h"
#include "Engine/EngSoundOgg.h"
#include "SoundTestHelpers.h"

using soundtest::LogHas;
using soundtest::Resource;

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugClearLog();
        EngSoundOn();
        ASSERT_EQ(1, EngSoundInit(ENG_SOUND_SYSTEM_OPENAL, 0, 1, 0, "Deal01.wav", 33));
    }
    void TearDown() override {
        EngSoundExit();
        es_sound_system = ENG_SOUND_SYSTEM_NONE;
        EngSoundOn();
    }
};

TEST(SoundSystem, StartsOnceAndRefusesUnknownSystems) {
    DebugClearLog();
    EXPECT_EQ(0, EngSoundInit(ENG_SOUND_SYSTEM_NONE, 0, 0, 0, nullptr, 1));
    EXPECT_TRUE(LogHas("Sound parameters not setup"));
    EXPECT_EQ(0, EngSoundIsSetup_AL());

    EXPECT_EQ(1, EngSoundInit(ENG_SOUND_SYSTEM_OPENAL, 1, 0, 0, nullptr, 33));
    EXPECT_EQ(1, EngSoundIsSetup_AL());
    EXPECT_EQ(33, es_max_sounds);
    EXPECT_EQ(AL_INVERSE_DISTANCE, alGetInteger(AL_DISTANCE_MODEL));
    // Same system again: nothing restarts. System 0 leaves it running.
    EXPECT_EQ(1, EngSoundInit(ENG_SOUND_SYSTEM_OPENAL, 1, 0, 0, nullptr, 33));
    EXPECT_EQ(0, EngSoundInit(ENG_SOUND_SYSTEM_NONE, 0, 0, 0, nullptr, 1));
    EXPECT_EQ(1, EngSoundIsSetup_AL());

    EXPECT_EQ(0, EngSoundInit(static_cast<EngSoundSystem>(7), 0, 0, 0, nullptr, 1));
    EXPECT_TRUE(LogHas("Unknown sound system 7"));
    EXPECT_EQ(0, EngSoundIsSetup_AL());
    EngSoundExit();
    es_sound_system = ENG_SOUND_SYSTEM_NONE;
}

// The threads of this process.
int ThreadCount() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.is_directory();
    return n;
}

// The device's mixer rests while no sound plays: its thread, which mixes
// silence about a hundred times a second, ends. A sound played wakes it and
// plays; it rests again only once no sound plays.
TEST_F(SoundTest, TheMixerRestsWhileNoSoundPlays) {
    EngSound sound(Resource("Deal01.wav").c_str(), 0, "deal");
    ASSERT_EQ(1, sound.IsLoaded());
    const int awake = ThreadCount();
    EngSoundRestIfSilent_AL();
    EXPECT_EQ(awake - 1, ThreadCount()) << "the mixer rests";
    EngSoundRestIfSilent_AL();
    EXPECT_EQ(awake - 1, ThreadCount());

    ASSERT_EQ(1, sound.Play());
    EXPECT_EQ(awake, ThreadCount()) << "a sound wakes the mixer";
    EXPECT_EQ(1, sound.IsPlaying());
    EngSoundRestIfSilent_AL();
    EXPECT_EQ(awake, ThreadCount()) << "no rest while a sound plays";
    EXPECT_EQ(1, sound.IsPlaying());

    ASSERT_EQ(1, sound.Stop());
    EngSoundRestIfSilent_AL();
    EXPECT_EQ(awake - 1, ThreadCount());
    ASSERT_EQ(1, sound.PlayLooped());
    EXPECT_EQ(awake, ThreadCount());
    sound.Stop();
}

// The game uses no effects: the context asks for no effect sends, which the
// library would otherwise give mixing buffers on each of its voices.
TEST_F(SoundTest, TheContextHasNoEffectSends) {
    ALCcontext* context = alcGetCurrentContext();
    ASSERT_NE(nullptr, context);
    ALCint sends = -1;
    alcGetIntegerv(alcGetContextsDevice(context), ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    EXPECT_EQ(0, sends);
}

TEST(SoundSystem, ErrorTexts) {
    EXPECT_STREQ("Invalid name parameter", EngSoundErrorText_AL(AL_INVALID_NAME));
    EXPECT_STREQ("Invalid enum parameter value", EngSoundErrorText_AL(AL_INVALID_VALUE));
    EXPECT_STREQ("Unable to allocate memory", EngSoundErrorText_AL(AL_OUT_OF_MEMORY));
    EXPECT_STREQ("Unknown Error 0x1234", EngSoundErrorText_AL(0x1234));
}

TEST_F(SoundTest, WavLoadsWithItsLengthAndSize) {
    EngSound s(Resource("CardDrop1.wav").c_str(), 0, "drop");
    ASSERT_EQ(1, s.IsLoaded());
    EXPECT_EQ(1, s.Exists());
    EXPECT_EQ(1, s.OwnsBuffer());
    // The generated file: 16-bit mono at 22050 Hz, 44-byte header.
    const unsigned bytes = 6218 - 44;
    EXPECT_EQ(bytes, s.GetPlayBufferSize());
    EXPECT_FLOAT_EQ(static_cast<float>(bytes) / 22050.0f, s.GetLength());
    ALint bits = 0, channels = 0;
    alGetBufferi(s.GetBufferName(), AL_BITS, &bits);
    alGetBufferi(s.GetBufferName(), AL_CHANNELS, &channels);
    EXPECT_EQ(16, bits);
    EXPECT_EQ(1, channels);
    EXPECT_EQ(1, s.Play());
    EXPECT_EQ(1, s.Stop());
}

TEST_F(SoundTest, BadFilesLeaveTheSoundEmpty) {
    vtest::TempDir dir;
    const std::string junk = dir.File("junk.wav");
    vtest::WriteFile(junk, "RIFF....WAVEnot really a wave file");

    EngSound missing((dir.File("none.wav")).c_str(), 0, "m");
    EXPECT_EQ(0, missing.IsLoaded());
    EXPECT_TRUE(LogHas("Filename does not exist <"));
    EXPECT_TRUE(LogHas("Could not load sound"));

    EngSound bad(junk.c_str(), 0, "b");
    EXPECT_EQ(0, bad.IsLoaded());
    EXPECT_EQ(0, bad.Exists());
    EXPECT_TRUE(LogHas("Problem loading file <" + junk + ">"));

    EngSound empty("e");
    EXPECT_EQ(0, empty.LoadSoundFromOggFile(junk.c_str(), 0, 0));
    EXPECT_TRUE(LogHas("Cannot decode <" + junk + ">"));
    EXPECT_TRUE(LogHas("Error reading Ogg file <" + junk + "> [1]"));
    // Playing an empty sound is refused with a message.
    DebugClearLog();
    EXPECT_EQ(0, empty.Play());
    EXPECT_TRUE(LogHas("Sound called but no buffer present"));
    EXPECT_EQ(0u, empty.GetPlayBufferSize());
    EXPECT_TRUE(LogHas("No buffer for sound"));
}

TEST_F(SoundTest, DuplicatesShareOneBuffer) {
    EngSound original(Resource("Foundation.wav").c_str(), 0, "tone");
    ASSERT_EQ(1, original.IsLoaded());
    EngSound dup(&original, "dup");
    ASSERT_EQ(1, dup.IsLoaded());
    EXPECT_EQ(original.GetBufferName(), dup.GetBufferName());
    EXPECT_EQ(0, dup.OwnsBuffer());
    EXPECT_FLOAT_EQ(original.GetLength(), dup.GetLength());
    EXPECT_EQ(original.GetPlayBufferSize(), dup.GetPlayBufferSize());

    // A duplicate of a duplicate, and of a sound loaded after construction,
    // are refused.
    EngSound dup2(&dup, "dup2");
    EXPECT_EQ(0, dup2.IsLoaded());
    EXPECT_TRUE(LogHas("Could not duplicate sound"));
    EngSound late("late");
    ASSERT_EQ(1, late.LoadSoundFromFile(Resource("Deal01.wav").c_str(), 0));
    EngSound dup3(&late, "dup3");
    EXPECT_EQ(0, dup3.IsLoaded());
    EXPECT_TRUE(LogHas("sound passed in not ok"));

    // Destroying the duplicate leaves the original playable.
    dup.Destroy();
    EXPECT_EQ(0, dup.Exists());
    EXPECT_EQ(1, original.Play());
    EXPECT_EQ(1, original.IsPlaying());
    EXPECT_EQ(1, original.Stop());
}

TEST_F(SoundTest, DestroyingTheOwnerReleasesItsDuplicatesFirst) {
    EngSound* original = new EngSound(Resource("CardTurn1.wav").c_str(), 0, "turn");
    EngSound a(original, "a"), b(original, "b");
    ASSERT_EQ(1, a.Exists());
    ASSERT_EQ(1, b.Exists());
    const ALuint buffer = original->GetBufferName();
    EXPECT_EQ(1, a.Play());
    DebugClearLog();
    delete original;
    EXPECT_EQ(0, DebugGetNumMessages()) << DebugGetMessage(0)->text;
    EXPECT_EQ(AL_FALSE, alIsBuffer(buffer));
    EXPECT_EQ(0, a.Exists());
    EXPECT_EQ(0, b.Exists());
    EXPECT_EQ(0, a.Play());
}

TEST_F(SoundTest, LoopingAndTheSoundSwitch) {
    EngSound s(Resource("CardPickup2.wav").c_str(), 0, "p");
    ASSERT_EQ(1, s.IsLoaded());
    EXPECT_EQ(1, s.PlayLooped());
    EXPECT_EQ(0, s.PlayLooped());  // already looping: nothing changes
    EXPECT_EQ(1, s.IsPlaying());
    EXPECT_EQ(1, s.Play());  // Play switches looping off but keeps the mark
    EXPECT_EQ(0, s.PlayLooped());
    EXPECT_EQ(1, s.Stop());
    EXPECT_EQ(0, s.IsPlaying());
    EXPECT_EQ(1, s.PlayLooped());
    EXPECT_EQ(1, s.IsPlaying());

    DebugClearLog();
    EngSoundOff();
    EXPECT_EQ(0, s.Play());
    EXPECT_EQ(0, s.ResumePlaying());
    EXPECT_EQ(0, s.PlayLooped());
    EXPECT_EQ(0, DebugGetNumMessages());
    EXPECT_EQ(1, s.Stop());  // stopping still works
    EXPECT_EQ(0, s.IsPlaying());
    EngSoundOn();
    EXPECT_EQ(1, s.PlayLooped());  // Stop cleared the mark
}

TEST_F(SoundTest, PitchAgainstTheFixedReference) {
    EngSound s(Resource("Deal02.wav").c_str(), 0, "d");
    ASSERT_EQ(1, s.IsLoaded());
    EXPECT_EQ(1, s.SetFrequency(44100));
    EXPECT_FLOAT_EQ(1.0f, s.GetFrequencyFloat());
    EXPECT_EQ(1, s.SetFrequencyFloat(0.5f));
    EXPECT_EQ(22050u, s.GetFrequency());
    EXPECT_EQ(1, s.SetFrequency(22050));
    EXPECT_FLOAT_EQ(0.5f, s.GetFrequencyFloat());
    EXPECT_EQ(1, s.SetVolume(0.25f));
    EXPECT_FLOAT_EQ(0.0f, s.GetVolume());
    DebugClearLog();
    EXPECT_EQ(0u, s.GetPlayBufferPos());
    EXPECT_TRUE(LogHas("Not supported"));
}

TEST_F(SoundTest, OggFilesDecodeWholeInTheirFormat) {
    vtest::TempDir dir;
    struct Case {
        int channels;
        ALint al_channels;
    } cases[] = {{1, 1}, {2, 2}};
    for (const Case& c : cases) {
        const std::string path = soundtest::WriteOgg(dir, "t" + std::to_string(c.channels) + ".ogg", c.channels,
                                                     22050, 0.4);
        int format = 0;
        unsigned rate = 0;
        const unsigned total = EngSoundAl_DoReadOggFile(path.c_str(), nullptr, &format, &rate, 0, 0);
        EXPECT_EQ(static_cast<unsigned>(0.4 * 22050) * 2u * c.channels, total);
        EXPECT_EQ(c.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, format);
        EXPECT_EQ(22050u, rate);

        EngSound s("ogg");
        ASSERT_EQ(1, s.LoadSoundFromOggFile(path.c_str(), 0, 0));
        EXPECT_EQ(total, s.GetPlayBufferSize());
        ALint channels = 0;
        alGetBufferi(s.GetBufferName(), AL_CHANNELS, &channels);
        EXPECT_EQ(c.al_channels, channels);
        // Loading into a sound that exists is refused.
        EXPECT_EQ(0, s.LoadSoundFromOggFile(path.c_str(), 0, 0));
        EXPECT_TRUE(LogHas("Sound already created"));
    }
}

TEST(SoundSystemOff, MembersAnswerZeroWithoutTheSystem) {
    EngSoundExit();
    es_sound_system = ENG_SOUND_SYSTEM_NONE;
    DebugClearLog();
    EngSound s(Resource("CardDrop2.wav").c_str(), 0, "x");
    EXPECT_EQ(0, s.IsLoaded());
    EXPECT_EQ(0, s.Play());
    EXPECT_EQ(0, s.Stop());
    EXPECT_EQ(0u, s.GetFrequency());
    EXPECT_FALSE(LogHas("no buffer"));
}

// Without an audio device the sound system still starts and says so once,
// as a warning; sounds and music are then quiet no-ops that log nothing, and
// nothing crashes or blocks. OpenAL reads its driver choice once per
// process, so this runs in a fresh process of its own.
TEST(SoundSystemNoDevice, TheGameRunsSilently) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            DebugClearLog();
            bool ok = EngSoundInit(ENG_SOUND_SYSTEM_OPENAL, 1, 1, 0, nullptr, 33) == 1 && !es_sound_device;
            ok = ok && DebugGetNumMessages() == 1 && LogHas("No audio device");
            EngSound s(Resource("CardDrop1.wav").c_str(), 0, "drop");
            ok = ok && s.IsLoaded() == 0 && s.Play() == 0 && s.Stop() == 0;
            EngSound copy(&s, "copy");
            ok = ok && copy.Play() == 0;
            EngSound_AL_Ogg music(Resource("GameOverRed.ogg").c_str(), 0, 1);
            ok = ok && music.IsPlaying() == 0 && music.Tick() == 0;
            EngSoundExit();
            ok = ok && DebugGetNumMessages() == 1;
            exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
