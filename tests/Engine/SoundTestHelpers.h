// Helpers of the sound, dialog and link tests: log search and sound files
// made on the spot.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "support/TestSupport.h"
#include "tools/SoundFiles.h"

namespace soundtest {

// True when a message of the log ring holds the text.
inline bool LogHas(const std::string& text) {
    for (int i = 0; i < DebugGetNumMessages(); ++i) {
        const DebugMsg* m = DebugGetMessage(i);
        if (m && std::strstr(m->text, text.c_str())) return true;
    }
    return false;
}

// A sine tone of the given length as interleaved 16-bit samples.
inline std::vector<int16_t> Tone(int channels, int rate, double seconds) {
    std::vector<int16_t> s;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            s.push_back(static_cast<int16_t>(8000.0 * ((i * (c + 3)) % 97 - 48) / 48.0));
        }
    }
    return s;
}

inline std::string WriteOgg(const vtest::TempDir& dir, const std::string& name, int channels, int rate,
                            double seconds) {
    std::vector<unsigned char> bytes;
    assets::EncodeOggVorbis(Tone(channels, rate, seconds), channels, rate, 0.2f, &bytes);
    std::string path = dir.File(name);
    vtest::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

inline std::string Resource(const char* name) { return vtest::ResourcesDir() + "/" + name; }

}  // namespace soundtest
