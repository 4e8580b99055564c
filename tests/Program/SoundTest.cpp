// The sound bank on OpenAL's silent driver: the device opened at the first
// sound played, the foundation tones by rank and pitch, the cycling stand-in
// for sound 20, silence with sound off, and the game-over music started and
// stopped.
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "Engine/EngSound.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/Sound.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "PlayingFixture.h"

namespace {

class SoundTest : public gametest::PlayingFixture {
protected:
    void SetUp() override {
        PlayingFixture::SetUp();
        resolution.sound = 1;
        sound = game->GetSound();
        sound->Play(SOUND_DEAL);  // the first sound loads the bank
        ASSERT_EQ(1, sound->AreSoundsLoaded());
    }
    // The device closed and the bank emptied, as before the first sound.
    void Closed() {
        sound->Exit();
        SoundExit();
        ASSERT_EQ(0, EngSoundIsSetup_AL());
    }
    void TearDown() override {
        game.reset();
        SoundExit();
        PlayingFixture::TearDown();
    }
    Sound* sound = nullptr;
};

// A player with card sounds off deals and plays without the device; the
// first card sound once they are on opens it and loads the bank.
TEST_F(SoundTest, TheDeviceOpensAtTheFirstCardSound) {
    Closed();
    User()->info.card_sounds = 0;
    game->UpdateCardSoundsOnOrOff();
    Deal();
    EXPECT_EQ(0, EngSoundIsSetup_AL());
    EXPECT_EQ(0, sound->AreSoundsLoaded());
    User()->info.card_sounds = 1;
    game->UpdateCardSoundsOnOrOff();
    Deal();
    EXPECT_EQ(1, EngSoundIsSetup_AL());
    EXPECT_EQ(1, sound->AreSoundsLoaded());
    EXPECT_EQ(1, sound->GetSound(SOUND_CARD_DROP)->Exists());
}

TEST_F(SoundTest, EverySlotLoadsAndTheTonesRiseByRank) {
    for (int n = 0; n < SOUND_NUM_SOUNDS; n++) EXPECT_EQ(1, sound->GetSound(n)->Exists()) << n;
    const float base = sound->GetSound(SOUND_FOUNDATION)->GetFrequencyFloat();
    EXPECT_NEAR(0.99f, base, 1e-4f);
    for (int i = 1; i < 13; i++)
        EXPECT_NEAR(base + SOUND_FOUNDATION_STEP * i, sound->GetSound(SOUND_FOUNDATION + i)->GetFrequencyFloat(),
                    1e-4f);
}

TEST_F(SoundTest, RanksToTones) {
    struct Case {
        int rank, slot;
    } cases[] = {{1, 20}, {7, 26}, {13, 32}, {14, 20}, {40, 20}, {0, 19}, {-19, 0}};
    for (const Case& c : cases) {
        sound->PlayFoundationSound(c.rank);
        EXPECT_EQ(c.slot, sound->GetLastPlayed()) << c.rank;
    }
    vtest::LogCapture log;
    sound->PlayFoundationSound(-20);
    EXPECT_TRUE(log.Contains("Bad sound num -1."));
    EXPECT_EQ(0, sound->GetLastPlayed());
}

TEST_F(SoundTest, SoundTwentyCyclesThroughTheTones) {
    vtest::LogCapture log;
    sound->Play(SOUND_FOUNDATION);
    EXPECT_TRUE(log.Contains("Sould not be called."));
    int previous = sound->GetLastPlayed();
    for (int i = 0; i < 14; i++) {
        sound->Play(SOUND_FOUNDATION);
        EXPECT_EQ(previous == 32 ? 20 : previous + 1, sound->GetLastPlayed());
        previous = sound->GetLastPlayed();
    }
    sound->Play(33);
    EXPECT_TRUE(log.Contains("Bad sound num 33."));
    EXPECT_EQ(previous, sound->GetLastPlayed());
}

// With sound off in the start-up settings nothing plays and no device opens.
TEST_F(SoundTest, SilentWithSoundOff) {
    sound->Play(3);
    EXPECT_EQ(3, sound->GetLastPlayed());
    Closed();
    resolution.sound = 0;
    sound->Play(7);
    sound->PlayFoundationSound(5);
    sound->PlayLooped(9);
    game->GetUser()->info.game_over_music = 1;
    sound->PlayGameOverMusic();
    EXPECT_EQ(3, sound->GetLastPlayed());
    EXPECT_EQ(0, sound->IsMusicPlaying());
    EXPECT_EQ(0, EngSoundIsSetup_AL());
    resolution.sound = 1;
}

TEST_F(SoundTest, GameOverMusicStartsAndStops) {
    game->GetUser()->info.game_over_music = 0;
    sound->PlayGameOverMusic();
    EXPECT_EQ(0, sound->IsMusicPlaying());

    game->GetUser()->info.game_over_music = 1;
    sound->PlayGameOverMusic();
    EXPECT_EQ(1, sound->IsMusicPlaying());
    EXPECT_EQ(1, sound->Tick());
    sound->StopGameOverMusic(0);
    EXPECT_EQ(0, sound->IsMusicPlaying());
    EXPECT_EQ(0, sound->Tick());
}

}  // namespace
