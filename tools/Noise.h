// Tileable value noise for the generated pictures: a hash of the lattice
// point, smoothed between points, with a period so that a picture made from
// it repeats without a seam.
#pragma once
#include <cmath>
#include <cstdint>

namespace noise {

inline float Hash(int x, int y, int seed) {
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (float)(h & 0xFFFFFF) / (float)0xFFFFFF;
}

inline float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise 0..1 with a period of `period` cells, so that pictures tile.
inline float ValueNoise(float x, float y, int period, int seed) {
    const int xi = (int)std::floor(x), yi = (int)std::floor(y);
    const float fx = Smooth(x - (float)xi), fy = Smooth(y - (float)yi);
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    const float a = at(xi, yi), b = at(xi + 1, yi), c = at(xi, yi + 1), d = at(xi + 1, yi + 1);
    return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
}

// Fractal noise over the picture (u, v in 0..1), about 0..1.
inline float Fbm(float u, float v, int cells, int octaves, int seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; o++) {
        const int n = cells << o;
        sum += amp * ValueNoise(u * (float)n, v * (float)n, n, seed + o * 31);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace noise
