// Lines of text rendered with FreeType at four times the canvas's resolution
// and turned into a distance field by an exact Euclidean distance transform.
#include "tools/FontText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace fonttext {

namespace {

struct FaceCopy {
    const char* source;  // file in the system's DejaVu folder
    const char* target;  // name the program loads
};

const FaceCopy kFaces[] = {
    {"DejaVuSans-Bold.ttf", "engeexbo-fw-nums.ttf"},
    {"DejaVuSans.ttf", "MWinDefaultFont.ttf"},
};
const char kFaceFolder[] = "/usr/share/fonts/truetype/dejavu";

const int kOversample = 4;
// Room around the letters for rims and glows, in canvas pixels.
const int kMargin = 12;
const float kFar = 1e6f;

struct Glyph {
    int x, y, w, h;  // placed at (x, y), top-left, in mask pixels
    std::vector<unsigned char> cover;
};

// The line's glyphs laid out at the pixel size with the pen starting at 0 on
// the baseline; the ink's box in min_x..max_x, min_y..max_y.
bool Layout(FT_Face face, const std::string& text, int pixels, std::vector<Glyph>* out, int box[4]) {
    if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixels)) return false;
    out->clear();
    box[0] = box[1] = std::numeric_limits<int>::max();
    box[2] = box[3] = std::numeric_limits<int>::min();
    long pen = 0;
    FT_UInt previous = 0;
    for (unsigned char c : text) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector k;
            if (!FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k)) pen += k.x >> 6;
        }
        previous = index;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER)) return false;
        const FT_GlyphSlot g = face->glyph;
        Glyph glyph{(int)pen + g->bitmap_left, -g->bitmap_top, (int)g->bitmap.width, (int)g->bitmap.rows, {}};
        for (int r = 0; r < glyph.h; r++)
            for (int col = 0; col < glyph.w; col++)
                glyph.cover.push_back(g->bitmap.buffer[r * g->bitmap.pitch + col]);
        if (glyph.w > 0 && glyph.h > 0) {
            box[0] = std::min(box[0], glyph.x);
            box[1] = std::min(box[1], glyph.y);
            box[2] = std::max(box[2], glyph.x + glyph.w);
            box[3] = std::max(box[3], glyph.y + glyph.h);
            out->push_back(std::move(glyph));
        }
        pen += g->advance.x >> 6;
    }
    return !out->empty();
}

// Squared distances along one row or column (Felzenszwalb and Huttenlocher):
// the lower envelope of the parabolas rooted at every sample.
void Transform1d(const double* f, int n, double* d, std::vector<int>& v, std::vector<double>& z) {
    const double inf = std::numeric_limits<double>::infinity();
    v.assign(n, 0);
    z.assign(n + 1, 0);
    int k = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; q++) {
        auto meet = [&](int p) { return ((f[q] + (double)q * q) - (f[p] + (double)p * p)) / (2.0 * (q - p)); };
        double s = meet(v[k]);
        while (s <= z[k]) s = meet(v[--k]);
        k++;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; q++) {
        while (z[k + 1] < q) k++;
        const double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}

// Squared distance of every pixel to the nearest pixel where `seed` holds.
std::vector<double> SquaredDistances(const std::vector<bool>& seed, int w, int h) {
    std::vector<double> grid(seed.size());
    for (size_t i = 0; i < seed.size(); i++) grid[i] = seed[i] ? 0.0 : 1e20;
    std::vector<double> f(std::max(w, h)), d(std::max(w, h));
    std::vector<int> v;
    std::vector<double> z;
    for (int x = 0; x < w; x++) {
        for (int y = 0; y < h; y++) f[y] = grid[(size_t)y * w + x];
        Transform1d(f.data(), h, d.data(), v, z);
        for (int y = 0; y < h; y++) grid[(size_t)y * w + x] = d[y];
    }
    for (int y = 0; y < h; y++) {
        std::copy(grid.begin() + (size_t)y * w, grid.begin() + (size_t)(y + 1) * w, f.begin());
        Transform1d(f.data(), w, d.data(), v, z);
        std::copy(d.begin(), d.begin() + w, grid.begin() + (size_t)y * w);
    }
    return grid;
}

struct Field {
    float x0, y0;  // canvas position of the field's first sample
    int w, h;
    std::vector<float> d;  // signed distance in canvas pixels
    float At(float px, float py) const {
        const float fx = (px - x0) * kOversample - 0.5f, fy = (py - y0) * kOversample - 0.5f;
        if (fx < 0 || fy < 0 || fx >= w - 1 || fy >= h - 1) {
            // Outside the field: at least as far as its edge, and the ink
            // lies a margin further in.
            const float dx = std::max({0.0f, -fx, fx - (w - 1)}), dy = std::max({0.0f, -fy, fy - (h - 1)});
            return std::sqrt(dx * dx + dy * dy) / kOversample + kMargin - 1.0f;
        }
        const int ix = (int)fx, iy = (int)fy;
        const float tx = fx - ix, ty = fy - iy;
        const float* r0 = &d[(size_t)iy * w + ix];
        const float* r1 = r0 + w;
        const float top = r0[0] + (r0[1] - r0[0]) * tx, bottom = r1[0] + (r1[1] - r1[0]) * tx;
        // Between samples the blend may overstate by up to a sample's half diagonal.
        return top + (bottom - top) * ty - 1.0f / kOversample;
    }
};

}  // namespace

std::string FaceSource(const char* program_name) {
    for (const FaceCopy& f : kFaces) {
        if (std::string(f.target) != program_name) continue;
        const std::filesystem::path p = std::filesystem::path(kFaceFolder) / f.source;
        std::error_code ec;
        return std::filesystem::exists(p, ec) ? p.string() : std::string();
    }
    return "";
}

std::string MainFace() { return FaceSource("engeexbo-fw-nums.ttf"); }

deckart::Sdf Line(const std::string& face_file, const std::string& text, float x, float y, float w, float h) {
    const deckart::Sdf nothing = [](float, float) { return kFar; };
    FT_Library library;
    if (FT_Init_FreeType(&library)) return nothing;
    std::unique_ptr<FT_LibraryRec_, void (*)(FT_Library)> lib(library, [](FT_Library l) { FT_Done_FreeType(l); });
    FT_Face face;
    if (face_file.empty() || FT_New_Face(library, face_file.c_str(), 0, &face)) {
        fprintf(stderr, "fonts: cannot read the face <%s>\n", face_file.c_str());
        return nothing;
    }
    std::vector<Glyph> glyphs;
    int box[4];
    // Measured large, then laid out again at the size that fits the box.
    const int probe = 200;
    if (!Layout(face, text, probe, &glyphs, box)) return FT_Done_Face(face), nothing;
    const float fit = std::min(w * kOversample / (box[2] - box[0]), h * kOversample / (box[3] - box[1]));
    const bool ok = Layout(face, text, std::max(1, (int)(probe * fit)), &glyphs, box);
    FT_Done_Face(face);
    if (!ok) return nothing;

    Field field;
    const int margin = kMargin * kOversample;
    field.w = box[2] - box[0] + 2 * margin;
    field.h = box[3] - box[1] + 2 * margin;
    field.x0 = x + (w - (float)(box[2] - box[0]) / kOversample) / 2 - kMargin;
    field.y0 = y + (h - (float)(box[3] - box[1]) / kOversample) / 2 - kMargin;
    std::vector<bool> inside((size_t)field.w * field.h, false);
    for (const Glyph& g : glyphs)
        for (int r = 0; r < g.h; r++)
            for (int c = 0; c < g.w; c++)
                if (g.cover[(size_t)r * g.w + c] >= 128)
                    inside[(size_t)(g.y - box[1] + margin + r) * field.w + (g.x - box[0] + margin + c)] = true;
    std::vector<bool> outside(inside.size());
    for (size_t i = 0; i < inside.size(); i++) outside[i] = !inside[i];
    const std::vector<double> to_ink = SquaredDistances(inside, field.w, field.h);
    const std::vector<double> to_space = SquaredDistances(outside, field.w, field.h);
    field.d.resize(inside.size());
    // Half a sample either way puts the edge between an inside and an outside sample.
    for (size_t i = 0; i < inside.size(); i++)
        field.d[i] = (float)((inside[i] ? 0.5 - std::sqrt(to_space[i]) : std::sqrt(to_ink[i]) - 0.5) / kOversample);
    auto shared = std::make_shared<Field>(std::move(field));
    return [shared](float px, float py) { return shared->At(px, py); };
}

}  // namespace fonttext
