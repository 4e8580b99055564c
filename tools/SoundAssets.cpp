// Sounds and music, synthesised here: the card sounds and the foundation
// tone as 16-bit mono WAV files, and the game-over music as Ogg Vorbis.
// Every random number comes from a seeded generator, so the output is the
// same on every run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/SoundFiles.h"

namespace {

const int kEffectRate = 22050;
const int kMusicRate = 44100;
const double kPi = 3.14159265358979323846;

// xorshift32: deterministic noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

int16_t ToSample(double v) {
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return static_cast<int16_t>(std::lround(v * 32767.0));
}

// Scales the samples so that the loudest reaches the given peak.
std::vector<int16_t> Normalise(const std::vector<double>& wave, double peak) {
    double top = 1e-9;
    for (double v : wave) top = std::fmax(top, std::fabs(v));
    std::vector<int16_t> out;
    out.reserve(wave.size());
    for (double v : wave) out.push_back(ToSample(v / top * peak));
    return out;
}

// One shaped noise burst: low-passed noise (cutoff in Hz) under an envelope
// of attack and exponential decay, with an optional low body tone.
struct Burst {
    double seconds;
    double attack;
    double decay;
    double cutoff;
    double highpass;  // 0 = none
    double body_hz;   // 0 = none
    double body_level;
};

std::vector<double> MakeBurst(const Burst& b, uint32_t seed) {
    Noise noise(seed);
    const int n = static_cast<int>(b.seconds * kEffectRate);
    const double lp = 1.0 - std::exp(-2.0 * kPi * b.cutoff / kEffectRate);
    const double hp = b.highpass > 0 ? std::exp(-2.0 * kPi * b.highpass / kEffectRate) : 0.0;
    double low = 0.0, prev_in = 0.0, high = 0.0;
    std::vector<double> wave(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kEffectRate;
        low += lp * (noise.Next() - low);
        double x = low;
        if (hp > 0) {
            high = hp * (high + x - prev_in);
            prev_in = x;
            x = high;
        }
        double env = t < b.attack ? t / b.attack : std::exp(-(t - b.attack) / b.decay);
        double body = b.body_hz > 0 ? b.body_level * std::sin(2.0 * kPi * b.body_hz * t) * std::exp(-t / 0.02) : 0.0;
        // Fade out over the last 5 ms so that no sound ends on a click.
        double tail = std::fmin(1.0, (n - i) / (0.005 * kEffectRate));
        wave[static_cast<size_t>(i)] = (x * env + body) * tail;
    }
    return wave;
}

// A bell-like tone: a few inharmonic partials, each decaying on its own.
std::vector<double> MakeBell(double hz, double seconds) {
    struct Partial {
        double ratio, level, decay;
    };
    const Partial partials[] = {{1.0, 1.0, 0.45}, {2.0, 0.5, 0.3}, {2.76, 0.3, 0.2}, {5.4, 0.12, 0.08}};
    const int n = static_cast<int>(seconds * kEffectRate);
    std::vector<double> wave(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kEffectRate;
        double v = 0.0;
        for (const Partial& p : partials) v += p.level * std::sin(2.0 * kPi * hz * p.ratio * t) * std::exp(-t / p.decay);
        double attack = std::fmin(1.0, t / 0.003);
        double tail = std::fmin(1.0, (n - i) / (0.01 * kEffectRate));
        wave[static_cast<size_t>(i)] = v * attack * tail;
    }
    return wave;
}

struct EffectFamily {
    const char* name_format;  // file name with %d for 1..5
    Burst burst;
    double vary;              // how far each variant moves cutoff and length
};

const EffectFamily kFamilies[] = {
    // A card landing on the cloth: a dull tap with a low body.
    {"CardDrop%d.wav", {0.14, 0.002, 0.025, 1800.0, 60.0, 170.0, 0.5}, 0.12},
    // A card lifted off the table: a soft rising slide.
    {"CardPickup%d.wav", {0.16, 0.04, 0.04, 3500.0, 400.0, 0.0, 0.0}, 0.15},
    // A card dealt across the table: a short flick.
    {"Deal0%d.wav", {0.09, 0.004, 0.018, 6000.0, 900.0, 0.0, 0.0}, 0.2},
    // A card turned over: a crisp snap.
    {"CardTurn%d.wav", {0.07, 0.001, 0.012, 8000.0, 1500.0, 0.0, 0.0}, 0.18},
};

bool WriteEffects(const std::string& out) {
    uint32_t seed = 0x5eed0001u;
    for (const EffectFamily& f : kFamilies) {
        for (int v = 1; v <= 5; ++v) {
            Burst b = f.burst;
            double shift = 1.0 + f.vary * (v - 3) / 2.0;
            b.cutoff *= shift;
            b.decay *= 2.0 - shift;
            if (b.body_hz > 0) b.body_hz *= shift;
            char name[64];
            snprintf(name, sizeof(name), f.name_format, v);
            std::vector<int16_t> samples = Normalise(MakeBurst(b, seed++), 0.7);
            if (!assets::WriteFileAtomic(out + "/" + name, assets::MakeWav16(samples, 1, kEffectRate))) {
                fprintf(stderr, "sounds: cannot write %s\n", name);
                return false;
            }
        }
    }
    // The foundation tone (C5); the game plays it at thirteen pitches.
    std::vector<int16_t> bell = Normalise(MakeBell(523.25, 0.9), 0.6);
    if (!assets::WriteFileAtomic(out + "/Foundation.wav", assets::MakeWav16(bell, 1, kEffectRate))) {
        fprintf(stderr, "sounds: cannot write Foundation.wav\n");
        return false;
    }
    return true;
}

// The game-over music: a slow four-chord progression as a soft pad, with an
// arpeggio that moves between the two channels and a short closing chord.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void AddNote(std::vector<double>* left, std::vector<double>* right, int midi, double start, double seconds,
             double level, double pan) {
    const double hz = NoteHz(midi);
    const int first = static_cast<int>(start * kMusicRate);
    const int n = static_cast<int>(seconds * kMusicRate);
    for (int i = 0; i < n && first + i < static_cast<int>(left->size()); ++i) {
        double t = static_cast<double>(i) / kMusicRate;
        double env = std::fmin(1.0, t / 0.01) * std::exp(-t / (seconds * 0.5)) * std::fmin(1.0, (n - i) / 400.0);
        double v = level * env *
                   (std::sin(2.0 * kPi * hz * t) + 0.3 * std::sin(4.0 * kPi * hz * t) + 0.1 * std::sin(6.0 * kPi * hz * t));
        (*left)[static_cast<size_t>(first + i)] += v * (1.0 - pan);
        (*right)[static_cast<size_t>(first + i)] += v * pan;
    }
}

bool WriteMusic(const std::string& out) {
    const double beat = 0.375;  // 160 beats per minute
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G
    const double seconds = 4 * 8 * beat + 3.0;
    const size_t frames = static_cast<size_t>(seconds * kMusicRate);
    std::vector<double> left(frames, 0.0), right(frames, 0.0);
    for (int bar = 0; bar < 4; ++bar) {
        const int* chord = chords[bar];
        const double bar_start = bar * 8 * beat;
        for (int k = 0; k < 3; ++k) AddNote(&left, &right, chord[k], bar_start, 8 * beat, 0.12, 0.5);
        for (int step = 0; step < 8; ++step) {
            int midi = chord[step % 3] + 12 * (1 + step / 3 % 2);
            double pan = 0.2 + 0.6 * (step % 4) / 3.0;
            AddNote(&left, &right, midi, bar_start + step * beat, beat * 1.6, 0.2, pan);
        }
    }
    const int closing[] = {45, 57, 60, 64, 69};
    for (int k = 0; k < 5; ++k) AddNote(&left, &right, closing[k], 4 * 8 * beat, 3.0, 0.15, 0.3 + 0.1 * k);

    std::vector<double> both;
    both.reserve(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        both.push_back(left[i]);
        both.push_back(right[i]);
    }
    std::vector<int16_t> samples = Normalise(both, 0.8);
    std::vector<unsigned char> ogg;
    if (!assets::EncodeOggVorbis(samples, 2, kMusicRate, 0.3f, &ogg) ||
        !assets::WriteFileAtomic(out + "/GameOverRed.ogg", ogg)) {
        fprintf(stderr, "sounds: cannot write GameOverRed.ogg\n");
        return false;
    }
    return true;
}

}  // namespace

VELLAMY_ASSET_STEP("sounds", WriteEffects);
VELLAMY_ASSET_STEP("music", WriteMusic);
