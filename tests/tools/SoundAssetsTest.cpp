// The generated sounds and music: every file the game loads by name is
// there, in the format the loaders expect, and the music is long enough to
// stream.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/EngSound.h"
#include "support/TestSupport.h"
#include "tools/SoundFiles.h"

namespace {

// Builds a number from n bytes stored lowest first, so bytes 0x22 0x56 give 0x5622 = 22050. The
// cast to unsigned char keeps bytes above 0x7F from sign-extending into the higher bits. The
// caller must make sure that at + n bytes exist, and n may be at most 4.
uint32_t LE(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

TEST(SoundAssets, EveryEffectIsA16BitMonoWave) {
    std::vector<std::string> names = {"Foundation.wav"};
    const char* families[] = {"CardDrop%d.wav", "CardPickup%d.wav", "Deal0%d.wav", "CardTurn%d.wav"};
    for (const char* f : families) {
        for (int i = 1; i <= 5; ++i) {
            char name[32];
            snprintf(name, sizeof(name), f, i);
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        const std::string bytes = vtest::ReadFile(vtest::ResourcesDir() + "/" + name);
        // Fatal, because the reads below reach byte 43 and bytes.size() - 44 would wrap around on
        // a shorter file.
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_EQ("RIFF", bytes.substr(0, 4)) << name;
        EXPECT_EQ("WAVEfmt ", bytes.substr(8, 8)) << name;
        EXPECT_EQ(1u, LE(bytes, 20, 2)) << name;      // PCM
        EXPECT_EQ(1u, LE(bytes, 22, 2)) << name;      // mono
        EXPECT_EQ(22050u, LE(bytes, 24, 4)) << name;  // rate
        EXPECT_EQ(16u, LE(bytes, 34, 2)) << name;     // bits
        // The length at offset 40 must cover exactly what follows the 44-byte header, so an extra
        // chunk or trailing bytes fail here.
        EXPECT_EQ(bytes.size() - 44, LE(bytes, 40, 4)) << name;
    }
}

TEST(SoundAssets, TheGameOverMusicOutlastsTheStreamBuffers) {
    const std::string path = vtest::ResourcesDir() + "/GameOverRed.ogg";
    int format = 0;
    unsigned rate = 0;
    const unsigned total = EngSoundAl_DoReadOggFile(path.c_str(), nullptr, &format, &rate, 0, 0);
    // Streaming starts only when two 16384-byte buffers can be filled.
    EXPECT_GT(total, 10u * 16384u);
    EXPECT_EQ(AL_FORMAT_STEREO16, format);
    EXPECT_EQ(44100u, rate);
}

TEST(SoundAssets, OggEncodingIsDeterministic) {
    std::vector<int16_t> samples;
    // A sawtooth from -1000 to 999: i = 54 gives 998 and i = 55 wraps to -965.
    for (int i = 0; i < 30000; ++i) samples.push_back(static_cast<int16_t>((i * 37) % 2000 - 1000));
    std::vector<unsigned char> a, b;
    // Fatal, since two failed encodings could leave two empty, equal vectors.
    ASSERT_TRUE(assets::EncodeOggVorbis(samples, 2, 22050, 0.3f, &a));
    ASSERT_TRUE(assets::EncodeOggVorbis(samples, 2, 22050, 0.3f, &b));
    EXPECT_EQ(a, b);
}

}  // namespace
