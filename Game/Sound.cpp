// The sound bank over the engine's OpenAL sounds.
#include "Game/Sound.h"

#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngSound.h"
#include "Engine/EngSoundOgg.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/UserClass.h"

namespace {

// Process-wide state shared by all banks: SoundInit sets it once the device is open and SoundExit
// clears it, so repeated SoundInit calls return 1 without opening again.
char sound_initialised = 0;
// The foundation tone Play(20) stands for, cycling 21 ... 32, 20.
int next_foundation_tone = SOUND_FOUNDATION;

const char kMusicFile[] = "GameOverRed.ogg";
const char kFoundationFile[] = "Foundation.wav";

// The card sounds by kind: file pattern, first slot, failure text, volume.
struct CardSoundKind {
    const char* file;
    int first;
    const char* failure;
    float volume;
};
// Each row fills five slots from its first one, so the four rows take slots 0 to 19 and end just
// below SOUND_FOUNDATION. File numbers start at 1: CardPickup3.wav goes to slot 5 + 2 = 7.
const CardSoundKind kSoundKinds[] = {
    {"CardDrop%d.wav", SOUND_CARD_DROP, "Could not load card drop sound %d", 0.5f},
    {"CardPickup%d.wav", SOUND_CARD_PICKUP, "Could not load card pickup sound %d", 0.9f},
    {"Deal0%d.wav", SOUND_DEAL, "Could not load deal sound %d", 0.8f},
    {"CardTurn%d.wav", SOUND_CARD_TURN, "Could not load turn sound %d", 0.9f},
};
const float kFoundationVolume = 0.3f;

// The audio device is opened at the first sound the game plays, not at the
// start: the sound library keeps megabytes of mixing buffers while a device is
// open, which a player with card sounds and music off never needs. A device
// that cannot be opened is tried once.
char device_failed = 0;

char OpenDevice() { return EngSoundInit(ENG_SOUND_SYSTEM_OPENAL, 1, 1, 0, "Deal01.wav", SOUND_NUM_SOUNDS); }

}  // namespace

char SoundInit() {
    if (sound_initialised) return 1;
    if (!resolution.sound || device_failed) return 0;
    if (!OpenDevice()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "EngSoundInit() Failed - turning off sound");
        // Clearing the setting makes MayPlay refuse later sounds; this flag also blocks another
        // attempt if the setting is turned back on.
        device_failed = 1;
        resolution.sound = 0;
        return 0;
    }
    sound_initialised = 1;
    return 1;
}

// Sound::Exit returns early once the flag is cleared, so a bank to be emptied through Exit has to
// be emptied before this call.
void SoundExit() {
    if (!sound_initialised) return;
    EngSoundExit();
    sound_initialised = 0;
}

Sound::Sound(Game* game_p) : game(game_p) {
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game_p.");
}

Sound::~Sound() {
    StopGameOverMusic(0);
    FreeSounds();
}

// Can be repeated: deleting a null slot does nothing, and clearing loaded lets LoadSounds fill the
// bank again.
void Sound::FreeSounds() {
    for (EngSound*& s : sounds) {
        delete s;
        s = nullptr;
    }
    loaded = 0;
}

char Sound::LoadSounds() {
    if (loaded) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already loaded.");
        return 1;
    }
    // Success here leaves loaded at 0, which is why Ready tests loaded again after the call.
    if (!resolution.sound) return 1;
    if (!SoundInit()) return 0;
    FreeSounds();
    for (int n = 0; n < SOUND_NUM_SOUNDS; n++) sounds[n] = new EngSound("");
    // Without an audio device (said once when it was looked for) the slots
    // stay empty and every play is a quiet no-op.
    if (!es_sound_device) {
        loaded = 1;
        return 1;
    }
    char file[64];
    // A file that fails is reported and skipped, so it costs one slot and not the whole bank.
    for (const CardSoundKind& kind : kSoundKinds) {
        for (int i = 0; i < 5; i++) {
            snprintf(file, sizeof(file), kind.file, i + 1);
            if (!sounds[kind.first + i]->LoadSoundFromFile(file, 0))
                DebugErrorAlt(__PRETTY_FUNCTION__, kind.failure, i + 1);
        }
    }
    for (int i = 0; i < 13; i++) {
        EngSound* tone = sounds[SOUND_FOUNDATION + i];
        if (!tone->LoadSoundFromFile(kFoundationFile, 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not load foundation sound");
            continue;
        }
        // The thirteen tones share one file and differ in pitch. If the file's own factor is 1.0,
        // the first tone gets 0.99 and the last 0.99 + 12 * 0.016 = 1.182.
        tone->SetFrequencyFloat(tone->GetFrequencyFloat() - 0.01f + SOUND_FOUNDATION_STEP * (float)i);
    }
    // Has to be set before the volume update, which returns at once while the bank is not loaded.
    loaded = 1;
    UpdateCardSoundsVolume();
    return 1;
}

void Sound::Exit() {
    if (!sound_initialised) return;
    StopGameOverMusic(0);
    FreeSounds();
}

char Sound::MayPlay() { return resolution.sound != 0; }

char Sound::Ready() { return loaded || (LoadSounds() && loaded); }

// A replay jumping through its recording plays its moves silently.
char Sound::MayStart() {
    AnimPlayer* player = game->GetAnimPlayer();
    return MayPlay() && !(player && player->IsTraversing());
}

void Sound::PlaySlot(int n, char looped) {
    // Recorded before the bank is checked, so GetLastPlayed names the slot asked for even if
    // nothing is heard.
    last_played = n;
    if (!Ready()) return;
    EngSound* s = sounds[n];
    if (!s || !s->Exists()) return;
    if (looped)
        s->PlayLooped();
    else
        s->Play();
}

void Sound::Play(int n) {
    if (!MayStart() || n < 0) return;
    // The message does not end the call: the slot is swapped for the next tone, which is then
    // played.
    if (n == SOUND_FOUNDATION) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Sould not be called.");
        next_foundation_tone = next_foundation_tone >= SOUND_NUM_SOUNDS - 1 ? SOUND_FOUNDATION
                                                                            : next_foundation_tone + 1;
        n = next_foundation_tone;
    }
    if (n >= SOUND_NUM_SOUNDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad sound num %d.", n);
        return;
    }
    PlaySlot(n, 0);
}

void Sound::PlayFoundationSound(int rank) {
    if (!MayStart()) return;
    // Ranks 1 to 13 give slots 20 to 32. A higher rank falls back to slot 20, which keeps the
    // index inside the bank, since PlaySlot does not check it.
    int n = rank > 13 ? SOUND_FOUNDATION : SOUND_FOUNDATION - 1 + rank;
    if (n < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad sound num %d.", n);
        return;
    }
    PlaySlot(n, 0);
}

void Sound::PlayLooped(int n) {
    if (!MayStart() || n < 0 || n >= SOUND_NUM_SOUNDS) return;
    PlaySlot(n, 1);
}

void Sound::Stop(int n) {
    // Tests MayPlay and not MayStart, so a sound can still be stopped while a replay is jumping.
    if (!MayPlay() || n < 0) return;
    if (n >= SOUND_NUM_SOUNDS) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad sound num %d.", n);
        return;
    }
    if (sounds[n]) sounds[n]->Stop();
}

// Multiplies the player's volume by the kind's own: a player volume of 0.5 gives drops 0.25 and
// foundation tones 0.15.
void Sound::UpdateCardSoundsVolume() {
    UserClass* user = game->GetUser();
    if (!MayPlay() || !loaded || !user) return;
    const float volume = user->info.card_sound_volume;
    for (const CardSoundKind& kind : kSoundKinds)
        for (int i = 0; i < 5; i++)
            if (sounds[kind.first + i]) sounds[kind.first + i]->SetVolume(volume * kind.volume);
    for (int i = 0; i < 13; i++)
        if (sounds[SOUND_FOUNDATION + i]) sounds[SOUND_FOUNDATION + i]->SetVolume(volume * kFoundationVolume);
}

void Sound::PlayGameOverMusic() {
    UserClass* user = game->GetUser();
    // Ready comes after the player's music setting, so music that is turned off does not open the
    // device. The device test follows Ready because that call may be what opens it.
    if (!MayStart() || music_playing || !user || !user->info.game_over_music || !Ready() ||
        !es_sound_device)
        return;
    music = new EngSound_AL_Ogg(kMusicFile, 0, 0);
    // The setting is a percentage: 80 becomes 0.8.
    music->SetVolume(user->info.music_volume / 100.0f);
    music->Play();
    music_playing = 1;
}

char Sound::Tick() {
    if (!music_playing) {
        EngSoundRestIfSilent_AL();
        return 0;
    }
    // A zero from the stream's tick ends the music, and it is freed here without the caller having
    // to stop it.
    if (!music || !music->Tick()) {
        StopGameOverMusic(0);
        return 0;
    }
    return 1;
}

void Sound::StopGameOverMusic(char) {
    // Makes repeated stops harmless, as when Exit is followed by the destructor.
    if (!music_playing && !music) return;
    if (music) {
        music->Stop();
        delete music;
        music = nullptr;
    }
    music_playing = 0;
}
