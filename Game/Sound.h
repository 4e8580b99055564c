// The game's sound bank: the card sounds (drop, pickup, deal, turn, five
// each), thirteen foundation tones rising in pitch, and the game-over music
// streamed from an Ogg file. The sound system itself is process-wide, opened
// at the first sound played, never with sound off in the start-up settings.
#pragma once
#include "Engine/EngTypes.h"

class EngSound;
class EngSound_AL_Ogg;
class Game;

enum {
    SOUND_CARD_DROP = 0,
    SOUND_CARD_PICKUP = 5,
    SOUND_DEAL = 10,
    SOUND_CARD_TURN = 15,
    SOUND_FOUNDATION = 20,
    SOUND_NUM_SOUNDS = 33,
};

// The pitch factor step between neighbouring foundation tones.
#define SOUND_FOUNDATION_STEP 0.016f

// Opens the audio device (1 when open; 0 with sound off in the start-up
// settings, or when it cannot be opened, which turns sound off). The bank
// calls it at the first sound it is asked to play.
char SoundInit();
void SoundExit();

class Sound {
public:
    explicit Sound(Game* game);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    char AreSoundsLoaded() const { return loaded; }
    // Opens the device and loads the bank at the player's volume: done at the
    // first sound asked for.
    char LoadSounds();
    void Exit();
    // Ticks the music; 1 while it plays. Without music the audio device's
    // mixer rests while no sound plays.
    char Tick();
    void Play(int n);
    void PlayFoundationSound(int rank);
    void PlayLooped(int n);
    void Stop(int n);
    void PlayGameOverMusic();
    void StopGameOverMusic(char);
    char IsMusicPlaying() const { return music_playing; }
    void UpdateCardSoundsVolume();
    void PlayChallengeSound(char) {}
    void SetVolume(int, float) {}
    void SetFrequency(int, float) {}

    // The slot last asked to play (-1 none) and a slot's sound.
    int GetLastPlayed() const { return last_played; }
    EngSound* GetSound(int n) const { return n >= 0 && n < SOUND_NUM_SOUNDS ? sounds[n] : nullptr; }

private:
    char MayPlay();
    char MayStart();
    char Ready();
    void PlaySlot(int n, char looped);
    void FreeSounds();

    Game* game;
    EngUInt8 loaded = 0;
    EngUInt8 music_playing = 0;
    int last_played = -1;
    EngSound_AL_Ogg* music = nullptr;
    EngSound* sounds[SOUND_NUM_SOUNDS] = {};
};
