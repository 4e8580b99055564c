// EngSound_AL_Ogg: the music object around ogg_stream. It catches the
// stream's failure texts, logs them and answers 1/0; nothing is thrown out.
#include <string>

#include "Engine/EngDebug.h"
#include "Engine/EngSound.h"
#include "Engine/EngSoundOgg.h"

namespace {

// A null text stands for a thrown value that was not a std::string, caught by catch (...), which
// leaves no message to print.
void LogCaught(const char* label, const std::string* text) {
    if (text) {
        DebugErrorAlt(label, "Error: <%s>", text->c_str());
    } else {
        DebugErrorAlt(label, "Unknown error.");
    }
}

}  // namespace

// A constructor cannot answer 1 or 0, so the outcome is read from IsLoaded and IsPlaying. Given a
// file while the sound system is not set up, it does not return early: LoadSoundFromFile then logs
// the reason.
EngSound_AL_Ogg::EngSound_AL_Ogg(const char* file, char big_endian, char play) : loaded_(0), playing_(0) {
    // Without an audio device (said once at start) the music is silent.
    if (!file || (EngSoundIsSetup_AL() && !es_sound_device)) return;
    LoadSoundFromFile(file, big_endian);
    if (play) Play();
}

EngSound_AL_Ogg::~EngSound_AL_Ogg() { Destroy(); }

char EngSound_AL_Ogg::LoadSoundFromFile(const char* file, char big_endian) {
    const char* label = "EngSound_AL_Ogg::LoadSoundFromFile";
    if (!EngSoundIsSetup_AL()) {
        DebugErrorAlt(label, "Al not setup");
        return 0;
    }
    if (!file || !*file) {
        DebugErrorAlt(label, "No filename");
        return 0;
    }
    // Both flags drop before the open, so a failed one leaves the object unloaded: Play refuses
    // with "No sound loaded" and Tick returns 0.
    loaded_ = 0;
    playing_ = 0;
    try {
        stream_.open(file, big_endian);
    } catch (const std::string& text) {
        DebugErrorAlt(label, "Error: <%s>  Filename: <%s>", text.c_str(), file);
        return 0;
    } catch (...) {
        DebugErrorAlt(label, "Unknown error for filename <%s>", file);
        return 0;
    }
    loaded_ = 1;
    return 1;
}

char EngSound_AL_Ogg::Play() {
    const char* label = "EngSound_AL_Ogg::Play";
    if (!EngSoundIsSetup_AL()) {
        DebugErrorAlt(label, "Al not setup");
        return 0;
    }
    if (!loaded_) {
        DebugErrorAlt(label, "No sound loaded");
        return 0;
    }
    try {
        if (!stream_.playback()) {
            DebugErrorAlt(label, "Could not play sound");
            return 0;
        }
    } catch (const std::string& text) {
        LogCaught(label, &text);
        return 0;
    } catch (...) {
        LogCaught(label, nullptr);
        return 0;
    }
    // Set only after playback has answered non-zero without throwing; while it is 0, Tick and Stop
    // leave the stream alone.
    playing_ = 1;
    return 1;
}

char EngSound_AL_Ogg::Tick() {
    if (!loaded_ || !playing_) return 0;
    // Stays 0 if update throws, so a failure and an update that answers 0 end the same way:
    // playing_ is cleared and later ticks return at once.
    char going_on = 0;
    try {
        going_on = stream_.update();
    } catch (const std::string& text) {
        LogCaught("EngSound_AL_Ogg::Tick", &text);
    } catch (...) {
        LogCaught("EngSound_AL_Ogg::Tick", nullptr);
    }
    // After a failure the music is over: the owner stops and destroys it.
    if (!going_on) playing_ = 0;
    return going_on;
}

// Answers 0 when nothing was playing, otherwise 1, even if the stream's stop threw. loaded_ stays
// set, so Destroy still releases the stream.
char EngSound_AL_Ogg::Stop() {
    if (!loaded_ || !playing_) return 0;
    try {
        stream_.stop();
    } catch (const std::string& text) {
        LogCaught("EngSound_AL_Ogg::Stop", &text);
    } catch (...) {
        LogCaught("EngSound_AL_Ogg::Stop", nullptr);
    }
    playing_ = 0;
    return 1;
}

char EngSound_AL_Ogg::SetVolume(float) { return 1; }

void EngSound_AL_Ogg::Destroy() {
    const char* label = "EngSound_AL_Ogg::Destroy";
    // Stop and release are tried apart so that a failed stop still releases.
    try {
        if (playing_) stream_.stop();
    } catch (const std::string& text) {
        LogCaught(label, &text);
    } catch (...) {
        LogCaught(label, nullptr);
    }
    try {
        if (loaded_) stream_.release();
    } catch (const std::string& text) {
        LogCaught(label, &text);
    } catch (...) {
        LogCaught(label, nullptr);
    }
    // With both flags cleared a second call does nothing, which matters because the destructor
    // calls Destroy again after an explicit one.
    playing_ = 0;
    loaded_ = 0;
}
