/*
 * Reads a PNG's size from its first bytes, and decodes whole pictures through libpng while feeding
 * each row to a reducer that shrinks it. A PngJob in the frame of EngPngDecodeReduced carries
 * everything one decode owns or reports: the jump target, the message, the row buffer and the
 * reducer. Decode sets the limits, the conversions and the buffers in that order and then reads
 * the rows. A libpng error jumps from PngError back into Decode, which returns 0, and
 * EngPngDecodeReduced cleans up alike after success and failure.
 */
#include "Engine/Render/EngPng.h"

#include "Engine/Render/EngImageLimits.h"
#include "Engine/Render/EngImageReduce.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace {

// Largest ancillary chunk libpng may hold in memory.
const png_alloc_size_t kMaxChunkBytes = 8u * 1024u * 1024u;

// Plain data, because longjmp runs no destructors. It must be all zero before the decode, so that
// the row and the reducer can be freed however early the decode stopped.
struct PngJob {
    jmp_buf jump;
    char message[160];
    EngImageReducer reducer;
    // One converted row of width x channels bytes, owned by the job.
    unsigned char* row;
    int channels;
};

// libpng requires that an error handler never returns, hence the jump. Decode must have called
// setjmp on this job first, so libpng calls that can raise errors belong after that point.
void PngError(png_structp png, png_const_charp message) {
    PngJob* job = (PngJob*)png_get_error_ptr(png);
    std::snprintf(job->message, sizeof(job->message), "%s", message ? message : "damaged PNG");
    longjmp(job->jump, 1);
}

// Warnings are dropped and decoding goes on; with no handler given, libpng would print them to
// stderr.
void PngWarning(png_structp, png_const_charp) {}

// The channels the file decodes to with no conversion asked for.
int FileChannels(png_structp png, png_infop info) {
    // A transparent colour (tRNS) counts as an alpha channel, so a palette picture with one has 4
    // channels and without one 3.
    const int type = png_get_color_type(png, info);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    switch (type) {
        case PNG_COLOR_TYPE_GRAY: return trns ? 2 : 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return trns ? 4 : 3;  // RGB and palette
    }
}

// Asks libpng for 8-bit rows of `want` channels.
void SetTransforms(png_structp png, png_infop info, int have, int want) {
    // These calls only record wishes, which png_read_update_info puts into effect. A 16-bit grey
    // picture with 4 channels wanted gets strip_16, gray_to_rgb and add_alpha: 1 channel becomes
    // 3, then 4.
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Done even when no alpha is wanted, because `have` already counts it; the strip below then
    // takes it away.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    const bool have_colour = have >= 3, want_colour = want >= 3;
    const bool have_alpha = have == 2 || have == 4, want_alpha = want == 2 || want == 4;
    if (!have_colour && want_colour) png_set_gray_to_rgb(png);
    // 1 converts without warning or error, and the negative weights ask for libpng's default ones.
    if (have_colour && !want_colour) png_set_rgb_to_gray_fixed(png, 1, -1, -1);
    if (have_alpha && !want_alpha) png_set_strip_alpha(png);
    if (!have_alpha && want_alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// The decode itself; `job` lives in the caller's frame so that nothing the
// error jump skips over needs cleaning here.
char Decode(png_structp png, png_infop info, FILE* fp, int force_channels, int factor, PngJob* job) {
    // A later libpng error comes back to this line with a value other than 0. Buffers are kept in
    // `job`, not in locals, because locals changed after setjmp have no certain value after the
    // jump.
    if (setjmp(job->jump)) return 0;
    png_init_io(png, fp);
    // The limits must be set before png_read_info, which checks the header against them.
    png_set_user_limits(png, ENG_IMAGE_MAX_SIDE, ENG_IMAGE_MAX_SIDE);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    const int w = (int)png_get_image_width(png, info), h = (int)png_get_image_height(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        std::snprintf(job->message, sizeof(job->message), "interlaced");
        return 0;
    }
    const int have = FileChannels(png, info);
    const int want = force_channels >= 1 && force_channels <= 4 ? force_channels : have;
    SetTransforms(png, info, have, want);
    png_read_update_info(png, info);
    // The row buffer is sized as w x want, so libpng must agree before a row is read: 100 pixels
    // of 4 channels must be 400 bytes, or png_read_row would write past the end.
    if (png_get_channels(png, info) != want || png_get_rowbytes(png, info) != (size_t)w * want) {
        std::snprintf(job->message, sizeof(job->message), "unsupported PNG format");
        return 0;
    }
    job->channels = want;
    job->row = (unsigned char*)std::malloc((size_t)w * want);
    if (!job->row || !EngImageReducerStart(&job->reducer, w, h, want, factor)) {
        std::snprintf(job->message, sizeof(job->message), "outofmem");
        return 0;
    }
    for (int y = 0; y < h; y++) {
        png_read_row(png, job->row, nullptr);
        EngImageReducerAddRow(&job->reducer, job->row);
    }
    // Reads what follows the rows; an error there still fails the decode, although all rows have
    // been added.
    png_read_end(png, nullptr);
    return 1;
}

// Each byte is made unsigned before the shift, since a high byte of 0x80 or more would overflow an
// int. The bytes 00 00 02 80 give 640.
unsigned PngU32Be(const unsigned char* p) {
    return (unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3];
}

}  // namespace

char EngPngReadHeader(const unsigned char* head, size_t size, int* w, int* h, char* interlaced) {
    // The last byte needed is the interlace byte at offset 28, hence 29. Outputs stay untouched
    // when 0 is returned.
    if (size < 29 || png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return 0;
    const unsigned width = PngU32Be(head + 16), height = PngU32Be(head + 20);
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
    *w = (int)width;
    *h = (int)height;
    *interlaced = head[28] != 0;
    return 1;
}

unsigned char* EngPngDecodeReduced(FILE* fp, int force_channels, int factor, int* w, int* h, int* channels,
                                   const char** reason) {
    // Outlives the job, so *reason stays valid after the return, until the next failed decode
    // overwrites it. It must not be freed.
    static char message[160];
    PngJob job;
    std::memset(&job, 0, sizeof(job));
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    unsigned char* pixels = nullptr;
    if (!info) {
        std::snprintf(job.message, sizeof(job.message), "outofmem");
    } else if (Decode(png, info, fp, force_channels, factor, &job)) {
        if (w) *w = job.reducer.out_w;
        if (h) *h = job.reducer.out_h;
        if (channels) *channels = job.channels;
        // The pixels pass to the caller here, before the reducer is freed below.
        pixels = EngImageReducerTake(&job.reducer);
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::free(job.row);
    EngImageReducerFree(&job.reducer);
    if (!pixels) {
        std::snprintf(message, sizeof(message), "%s", job.message[0] ? job.message : "damaged PNG");
        if (reason) *reason = message;
    }
    return pixels;
}
