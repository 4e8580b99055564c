// The country flags atlas ("CountryFlags512.tga", 512 x 512): a 16 x 16 grid
// of 32 x 32 cells, cell n at column n % 16 and grid row n / 16, holding the
// flag of every country row whose flag cell is n. Each flag keeps its 4:3
// shape, centred in its cell with a thin dark edge; the rest of the cell is
// clear. The flags come from Debian's public-domain iso-flags-png-320x240
// (one PNG per ISO code); the parts of the United Kingdom and the
// Netherlands Antilles, which it lacks under the table's codes, are mapped
// to its regional files or drawn here.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Online/Codec/CountryTable.h"
#include "tools/AssetRegistry.h"
#include "tools/DeckArt.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using deckart::Canvas;
using deckart::Colour;

const char kFlagsFolder[] = "/usr/share/iso-flags-png-320x240";
const int kFlagAssetsCell = 32, kGrid = 16;
const int kFlagW = 320, kFlagH = 240;

// A flag picture at the package's size.
struct Flag {
    std::vector<Colour> px = std::vector<Colour>((size_t)kFlagW * kFlagH, Colour{1, 1, 1, 1});
    void Fill(float x0, float y0, float x1, float y1, Colour c) {
        for (int y = std::max(0, (int)y0); y < std::min(kFlagH, (int)std::ceil(y1)); y++)
            for (int x = std::max(0, (int)x0); x < std::min(kFlagW, (int)std::ceil(x1)); x++)
                px[(size_t)y * kFlagW + x] = c;
    }
    void Star(float cx, float cy, float r, Colour c) {
        // A five-pointed star: inside when the point lies in the star polygon.
        float xs[10], ys[10];
        for (int i = 0; i < 10; i++) {
            const float a = (float)M_PI * (-0.5f + i / 5.0f);
            const float rr = i % 2 ? r * 0.4f : r;
            xs[i] = cx + rr * std::cos(a);
            ys[i] = cy + rr * std::sin(a);
        }
        for (int y = (int)(cy - r); y <= (int)(cy + r); y++)
            for (int x = (int)(cx - r); x <= (int)(cx + r); x++) {
                bool in = false;
                for (int i = 0, j = 9; i < 10; j = i++)
                    if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
                        in = !in;
                if (in && x >= 0 && y >= 0 && x < kFlagW && y < kFlagH) px[(size_t)y * kFlagW + x] = c;
            }
    }
};

const Colour kRed = {0.8f, 0.07f, 0.15f, 1}, kFlagAssetsWhite = {1, 1, 1, 1}, kBlue = {0.0f, 0.15f, 0.5f, 1};

// England: the red cross of St George on white.
Flag DrawEngland() {
    Flag f;
    f.Fill(kFlagW / 2 - 24, 0, kFlagW / 2 + 24, kFlagH, kRed);
    f.Fill(0, kFlagH / 2 - 24, kFlagW, kFlagH / 2 + 24, kRed);
    return f;
}

// The Netherlands Antilles (1986-2010): white, a red upright stripe and a
// blue horizontal stripe through the middle with five white stars.
Flag DrawNetherlandsAntilles() {
    Flag f;
    f.Fill(kFlagW / 2 - 20, 0, kFlagW / 2 + 20, kFlagH, kRed);
    f.Fill(0, kFlagH / 2 - 28, kFlagW, kFlagH / 2 + 28, kBlue);
    const float cx = kFlagW / 2.0f, cy = kFlagH / 2.0f;
    const float spots[5][2] = {{-70, -12}, {-40, 12}, {0, -12}, {40, 12}, {70, -12}};
    for (const auto& s : spots) f.Star(cx + s[0], cy + s[1], 10, kFlagAssetsWhite);
    return f;
}

bool LoadPng(const std::string& path, Flag* out) {
    int w = 0, h = 0, n = 0;
    unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!p) return false;
    // Resampled to the package size (every file has it; others are scaled).
    for (int y = 0; y < kFlagH; y++)
        for (int x = 0; x < kFlagW; x++) {
            const unsigned char* s = p + ((size_t)(y * h / kFlagH) * w + (size_t)(x * w / kFlagW)) * 4;
            out->px[(size_t)y * kFlagW + x] = {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f};
        }
    stbi_image_free(p);
    return true;
}

// The flag of a table row: the package's file under the row's code, with the
// United Kingdom's parts and the Netherlands Antilles handled apart.
bool FlagOfRow(int row, Flag* out) {
    const std::string code = country_infos[row].code;
    const std::string folder = std::string(kFlagsFolder) + "/";
    if (code == "GB") return *out = DrawEngland(), true;
    if (code == "AN") return *out = DrawNetherlandsAntilles(), true;
    if (code == "G2") return LoadPng(folder + "gb.png", out);  // the Union flag
    if (code == "G3") return LoadPng(folder + "_scotland.png", out);
    if (code == "G4") return LoadPng(folder + "_wales.png", out);
    std::string file = code;
    for (char& c : file) c = (char)tolower((unsigned char)c);
    return LoadPng(folder + file + ".png", out);
}

// Box-filters the flag into a 30 x 22 area of the cell and frames it.
void PutInCell(Canvas& c, const Flag& f, int cell) {
    const int ox = (cell % kGrid) * kFlagAssetsCell, oy = (cell / kGrid) * kFlagAssetsCell;
    const int fw = 30, fh = 22, x0 = ox + 1, y0 = oy + (kFlagAssetsCell - fh) / 2;
    for (int y = 0; y < fh; y++)
        for (int x = 0; x < fw; x++) {
            float r = 0, g = 0, b = 0, n = 0;
            for (int sy = y * kFlagH / fh; sy < (y + 1) * kFlagH / fh; sy++)
                for (int sx = x * kFlagW / fw; sx < (x + 1) * kFlagW / fw; sx++) {
                    const Colour& p = f.px[(size_t)sy * kFlagW + sx];
                    r += p.r, g += p.g, b += p.b, n++;
                }
            c.Set(x0 + x, y0 + y, {r / n, g / n, b / n, 1});
        }
    const Colour edge = {0.15f, 0.15f, 0.15f, 1};
    for (int x = -1; x <= fw; x++) c.Set(x0 + x, y0 - 1, edge), c.Set(x0 + x, y0 + fh, edge);
    for (int y = -1; y <= fh; y++) c.Set(x0 - 1, y0 + y, edge), c.Set(x0 + fw, y0 + y, edge);
}

bool WriteFlags(const std::string& out) {
    Canvas c(kFlagAssetsCell * kGrid, kFlagAssetsCell * kGrid);
    for (int row = 0; row < COUNTRY_NUM_COUNTRIES; row++) {
        const int cell = country_infos[row].flag;
        if (cell != row) continue;  // a row sharing another row's flag
        Flag f;
        if (!FlagOfRow(row, &f)) {
            std::fprintf(stderr, "flags: no flag for %s in %s (package iso-flags-png-320x240)\n",
                         country_infos[row].code, kFlagsFolder);
            return false;
        }
        PutInCell(c, f, cell);
    }
    return deckart::WriteTga(out + "/CountryFlags512.tga", c);
}

}  // namespace

VELLAMY_ASSET_STEP("country flags", WriteFlags);
