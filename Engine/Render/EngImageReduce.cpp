/*
 * Averages a picture down while its rows arrive, holding sums for a single row of blocks.
 * EngImageReducerStart must succeed first; EngImageReducerAddRow then takes the rows from top to
 * bottom and lets FlushBlockRow turn the sums into output pixels whenever a block row is complete.
 * The sums lie in three runs, colour with alpha, alpha alone and plain colour, and both functions
 * work out the same offsets into them. EngImageReducerTake hands over the pixels only after the
 * last row.
 */
#include "Engine/Render/EngImageReduce.h"

#include "Engine/Render/EngImageLimits.h"

#include <cstdlib>
#include <cstring>

int EngImageFitFactor(int w, int h, int fit) {
    const int side = w > h ? w : h;
    if (fit <= 0 || side <= fit) return 1;
    // Rounded up so the result really fits: a side of 1000 with fit 256 gives 4 and a reduced side
    // of 250, where 3 would leave 334.
    return (side + fit - 1) / fit;
}

namespace {

bool HasAlpha(int channels) { return channels == 2 || channels == 4; }

// Writes the block row held in the sums as output row `y`, from `rows` source rows.
void FlushBlockRow(EngImageReducer* r, int y, int rows) {
    const int ch = r->channels;
    const bool alpha = HasAlpha(ch);
    const int colours = alpha ? ch - 1 : ch;
    unsigned long long* sums = r->sums;
    unsigned long long* alpha_sums = sums + (size_t)r->out_w * ch;
    const unsigned long long* plain = alpha_sums + r->out_w;
    unsigned char* out = r->out + (size_t)y * r->out_w * ch;
    for (int x = 0; x < r->out_w; x++) {
        // The last column may cover fewer source pixels: a width of 10 with factor 4 gives three
        // columns of 4, 4 and 2.
        const int cols = x == r->out_w - 1 ? r->src_w - x * r->factor : r->factor;
        const unsigned long long n = (unsigned long long)cols * rows;
        unsigned long long* s = sums + (size_t)x * ch;
        unsigned char* o = out + (size_t)x * ch;
        if (alpha) {
            const unsigned long long a = alpha_sums[x];
            // Half the divisor is added to round to nearest. A pixel of 200 at alpha 255 beside
            // one of 0 at alpha 0 gives (51000 + 127) / 255 = 200, so the transparent one has no
            // pull. With no alpha at all the plain average avoids a division by zero.
            for (int c = 0; c < colours; c++)
                o[c] = (unsigned char)(a ? (s[c] + a / 2) / a : (plain[(size_t)x * ch + c] + n / 2) / n);
            o[colours] = (unsigned char)((s[colours] + n / 2) / n);
        } else {
            for (int c = 0; c < colours; c++) o[c] = (unsigned char)((s[c] + n / 2) / n);
        }
    }
}

}  // namespace

char EngImageReducerStart(EngImageReducer* r, int src_w, int src_h, int channels, int factor) {
    // Clearing first makes EngImageReducerFree harmless after any failure, but it also forgets
    // buffers a reducer still holds, so free those beforehand.
    std::memset(r, 0, sizeof(*r));
    if (!EngImageSizeIsSane(src_w, src_h, channels) || factor < 1) return 0;
    r->src_w = src_w;
    r->src_h = src_h;
    r->channels = channels;
    r->factor = factor;
    r->out_w = (src_w + factor - 1) / factor;
    r->out_h = (src_h + factor - 1) / factor;
    r->out = (unsigned char*)std::malloc((size_t)r->out_w * r->out_h * channels);
    // Colour (weighted) and alpha sums of each output pixel, then the plain
    // colour sums used where a block is wholly transparent.
    const size_t per_pixel = (size_t)channels + 1 + (size_t)channels;
    r->sums = (unsigned long long*)std::calloc((size_t)r->out_w * per_pixel, sizeof(unsigned long long));
    if (!r->out || !r->sums) {
        EngImageReducerFree(r);
        return 0;
    }
    return 1;
}

void EngImageReducerAddRow(EngImageReducer* r, const unsigned char* row) {
    if (!r->out || r->rows_in >= r->src_h) return;
    const int ch = r->channels;
    const bool alpha = HasAlpha(ch);
    const size_t w = (size_t)r->out_w;
    unsigned long long* sums = r->sums;
    unsigned long long* alpha_sums = sums + w * ch;
    unsigned long long* plain = alpha_sums + w;
    for (int x = 0; x < r->src_w; x++) {
        const unsigned char* p = row + (size_t)x * ch;
        const size_t o = (size_t)(x / r->factor);
        unsigned long long* s = sums + o * ch;
        if (alpha) {
            const unsigned a = p[ch - 1];
            for (int c = 0; c < ch - 1; c++) {
                s[c] += (unsigned long long)p[c] * a;
                plain[o * ch + c] += p[c];
            }
            s[ch - 1] += a;
            alpha_sums[o] += a;
        } else {
            for (int c = 0; c < ch; c++) s[c] += p[c];
        }
    }
    r->rows_in++;
    const int in_block = r->rows_in % r->factor;
    // The last block row may be short: 10 rows with factor 4 are flushed after rows 4, 8 and 10,
    // the last averaged over 2 rows.
    if (in_block == 0 || r->rows_in == r->src_h) {
        const int y = (r->rows_in - 1) / r->factor;
        FlushBlockRow(r, y, in_block == 0 ? r->factor : in_block);
        std::memset(r->sums, 0, w * ((size_t)ch + 1 + (size_t)ch) * sizeof(unsigned long long));
    }
}

unsigned char* EngImageReducerTake(EngImageReducer* r) {
    unsigned char* out = nullptr;
    // Clearing the pointer passes ownership to the caller, so the free below releases only the
    // sums.
    if (r->out && r->rows_in == r->src_h) {
        out = r->out;
        r->out = nullptr;
    }
    EngImageReducerFree(r);
    return out;
}

void EngImageReducerFree(EngImageReducer* r) {
    std::free(r->out);
    std::free(r->sums);
    r->out = nullptr;
    r->sums = nullptr;
}
