// Decoding picture files for textures: PNG, BMP and TGA with stb_image from
// bytes read through the engine's file layer, JPEG with libjpeg; and the
// small pixel helpers of the loading stage.
#include "Engine/Render/EngTexture.h"

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngImageLimits.h"
#include "Engine/Render/EngImageReduce.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngPng.h"

#include <SOIL/SOIL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
// stb_image applies this limit to each side by itself, so its own decoding obeys the same bound as
// the checks below. It has to be defined before the header is included.
#define STBI_MAX_DIMENSIONS ENG_IMAGE_MAX_SIDE
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// Largest picture file read into memory for decoding.
const EngUInt32 kMaxPictureFileBytes = 256u * 1024u * 1024u;

// One pointer shared by all calls of SOIL_load_OGL_texture_to_memory, so it describes the latest
// one. The text is neither copied nor freed here; the JPEG loader reports through the debug log
// instead.
const char* g_last_result = "";

}  // namespace

const char* EngTextureGL_LastLoadResult() { return g_last_result; }

namespace {

// Multiplies colours by alpha when asked and hands the picture out.
unsigned char* Deliver(unsigned char* pixels, int iw, int ih, int ch, unsigned int flags, int* w, int* h,
                       int* channels) {
    // Pictures of 1 or 3 channels carry no alpha, so the flag leaves them as they are.
    if (flags & SOIL_FLAG_MULTIPLY_ALPHA) {
        const size_t n = (size_t)iw * ih;
        if (ch == 4) {
            for (size_t i = 0; i < n; i++) {
                unsigned char* p = pixels + 4 * i;
                // Rounded division by 256: a colour of 200 at alpha 128 gives (25600 + 128) >> 8 =
                // 100. The alpha byte itself stays unchanged.
                for (int c = 0; c < 3; c++) p[c] = (unsigned char)((p[c] * p[3] + 128) >> 8);
            }
        } else if (ch == 2) {
            for (size_t i = 0; i < n; i++) {
                unsigned char* p = pixels + 2 * i;
                p[0] = (unsigned char)((p[0] * p[1] + 128) >> 8);
            }
        }
    }
    if (w) *w = iw;
    if (h) *h = ih;
    if (channels) *channels = ch;
    g_last_result = "Image loaded";
    return pixels;
}

// A whole decoded picture shrunk by a whole factor; frees the original.
unsigned char* Reduce(unsigned char* pixels, int* iw, int* ih, int ch, int factor) {
    // Takes over the pixels: they are freed whether the reduction starts or not, so the caller
    // must not touch the old pointer after the call.
    EngImageReducer r;
    if (!EngImageReducerStart(&r, *iw, *ih, ch, factor)) {
        std::free(pixels);
        return nullptr;
    }
    // Rows are packed without padding, so row y starts at y * width * ch. *iw and *ih must keep
    // the source's sides until this loop ends; only then do they receive the shrunk ones.
    for (int y = 0; y < *ih; y++) EngImageReducerAddRow(&r, pixels + (size_t)y * *iw * ch);
    std::free(pixels);
    *iw = r.out_w;
    *ih = r.out_h;
    return EngImageReducerTake(&r);
}

}  // namespace

// Takes one of two routes. A non-interlaced PNG above fitSide is decoded from the stream in rows;
// any other picture is read into memory whole, checked by its header, decoded by stb_image and
// shrunk afterwards if needed. Both end in Deliver, which fills the outputs, so on failure w, h
// and channels are left untouched and the reason is in g_last_result.
unsigned char* SOIL_load_OGL_texture_to_memory(const char* file, int forceChannels,
                                               unsigned int flags, int* w, int* h, int* channels,
                                               int maxSide, int fitSide) {
    if (flags & SOIL_FLAG_DDS_LOAD_DIRECT) {
        g_last_result =
            "SOIL_load_OGL_texture_to_memory(): SOIL_FLAG_DDS_LOAD_DIRECT not supported";
        return nullptr;
    }
    // Zero means the file's own channel count, and a count out of range is treated the same way.
    if (forceChannels < 0 || forceChannels > 4) forceChannels = 0;
    EngFile f;
    if (!file || !f.OpenForReadingIfExists(file, 0)) {
        g_last_result = "can't fopen";
        return nullptr;
    }
    const EngUInt32 size = f.GetSize();
    // The upper bound also keeps the length within int, to which it is cast for stb_image below.
    if (size == 0 || size > kMaxPictureFileBytes) {
        g_last_result = size == 0 ? "empty file" : "file too large";
        return nullptr;
    }
    if (fitSide > 0) {
        // A PNG larger than its use is decoded from the file row by row and
        // shrunk as the rows come.
        unsigned char head[32];
        // A file shorter than the buffer gives fewer bytes, so the count read goes to the header
        // parser along with them.
        const EngUInt32 got = f.FRead(head, sizeof(head));
        int pw = 0, ph = 0;
        char interlaced = 1;
        // An interlaced PNG stores its rows in several passes, so it cannot be shrunk from rows
        // arriving in order and takes the whole-picture route. A 3000 x 1000 picture with fitSide
        // 1024 needs a factor of 3, since half of 3000 is still 1500.
        if (EngPngReadHeader(head, got, &pw, &ph, &interlaced) && !interlaced &&
            EngImageFitFactor(pw, ph, fitSide) > 1) {
            // The limits apply to the sides in the file, even where the shrunk result would be
            // small.
            if (!EngImageSizeIsSane(pw, ph, 4) || pw > maxSide || ph > maxSide) {
                g_last_result = "image too large";
                return nullptr;
            }
            // Reading the header moved the file position, and the decoder needs the PNG from its
            // first byte.
            if (!f.Rewind()) {
                g_last_result = "could not read file";
                return nullptr;
            }
            int iw = 0, ih = 0, ch = 0;
            // The decoder receives the address of g_last_result for its failure text, so the null
            // case below sets none.
            unsigned char* pixels = EngPngDecodeReduced(f.GetStream(), forceChannels,
                                                        EngImageFitFactor(pw, ph, fitSide), &iw, &ih, &ch,
                                                        &g_last_result);
            if (!pixels) return nullptr;
            return Deliver(pixels, iw, ih, ch, flags, w, h, channels);
        }
        // Not a picture for the row route: the header bytes are read again as part of the whole
        // file below.
        if (!f.Rewind()) {
            g_last_result = "could not read file";
            return nullptr;
        }
    }
    unsigned char* bytes = (unsigned char*)std::malloc(size);
    if (!bytes) {
        g_last_result = "outofmem";
        return nullptr;
    }
    // A short read counts as failure, so the decoder never sees the uninitialised end of the
    // buffer.
    if (f.FRead(bytes, size) != size) {
        std::free(bytes);
        g_last_result = "could not read file";
        return nullptr;
    }
    f.Close();
    // From here on the valid length is used, not size.
    const EngUInt32 used = (EngUInt32)EngImagePngDropEmptyDataChunks(bytes, size);
    int iw = 0, ih = 0, file_channels = 0;
    // The header's sizes are checked before any pixel memory is allocated.
    if (!stbi_info_from_memory(bytes, (int)used, &iw, &ih, &file_channels)) {
        g_last_result = stbi_failure_reason();
        std::free(bytes);
        return nullptr;
    }
    // Four channels are assumed whatever the file holds, so the answer does not depend on
    // forceChannels.
    if (!EngImageSizeIsSane(iw, ih, 4) || iw > maxSide || ih > maxSide) {
        g_last_result = "image too large";
        std::free(bytes);
        return nullptr;
    }
    // Pictures of the other kinds (and interlaced PNG) are decoded whole
    // before they are shrunk, which only a picture of modest size may be.
    const int factor = EngImageFitFactor(iw, ih, fitSide);
    // The product is taken in 64 bits so that large sides cannot overflow it. A picture that needs
    // no shrinking is not held to this limit.
    if (factor > 1 && (long long)iw * ih > ENG_IMAGE_MAX_WHOLE_DECODE_PIXELS) {
        g_last_result = "image too large to scale down (save it as a plain PNG or a JPEG)";
        std::free(bytes);
        return nullptr;
    }
    // A truncated file is refused while only its compressed bytes are in memory, before stb_image
    // allocates the pixels.
    if (!EngImageFileHoldsItsPixels(bytes, used)) {
        g_last_result = "picture data cut short";
        std::free(bytes);
        return nullptr;
    }
    unsigned char* pixels =
        stbi_load_from_memory(bytes, (int)used, &iw, &ih, &file_channels, forceChannels);
    std::free(bytes);
    if (!pixels) {
        g_last_result = stbi_failure_reason();
        return nullptr;
    }
    // stb_image reports the file's own channel count even when it converts, so a forced count has
    // to take precedence. A 3-channel file loaded with 4 forced has file_channels 3 but 4 bytes
    // per pixel.
    const int ch = forceChannels >= 1 ? forceChannels : file_channels;
    // Reduce has already freed the full-size pixels when it returns null, so nothing is freed
    // here. On success it has also replaced iw and ih with the shrunk sides.
    if (factor > 1 && !(pixels = Reduce(pixels, &iw, &ih, ch, factor))) {
        g_last_result = "outofmem";
        return nullptr;
    }
    return Deliver(pixels, iw, ih, ch, flags, w, h, channels);
}

// Reads the header first, settles the channel count and size, and then decodes. The caller frees
// the result; on failure it gets null and the outputs stay unset.
unsigned char* EngTextureGL_JpegLoadTextureToData(const char* file, int forceChannels,
                                                  char alphaType, int* w, int* h, int* channels,
                                                  int maxSide, int fitSide) {
    if (forceChannels != 0 && forceChannels != 1 && forceChannels != 3 && forceChannels != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Force channels %d not supported <%s>", forceChannels,
                      file ? file : "");
        return nullptr;
    }
    unsigned jw = 0, jh = 0, comps = 0;
    if (!EngJpegGetCheckedFileInfo(file, &jw, &jh, &comps)) return nullptr;
    if (jw == 0 || jh == 0 || !EngImageSizeIsSane(jw, jh, 4) || (int)jw > maxSide || (int)jh > maxSide) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid JPEG size [%d,%d] in <%s>", (int)jw, (int)jh, file);
        return nullptr;
    }
    const int wanted = forceChannels ? forceChannels : (int)comps;
    // The one conversion offered is 3 to 4 channels, with the alpha made according to alphaType. A
    // grey file forced to 3 channels is refused, as is a colour file forced to 1.
    if (!(wanted == (int)comps || (wanted == 4 && comps == 3))) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Converting channels not supported for [ %d to %d ] <%s>",
                      (int)comps, wanted, file);
        return nullptr;
    }
    // The reduced reader allocates its own buffer and reports the final sides. After the check
    // above, a wanted count unlike the file's can only mean that alpha is to be added.
    if (EngImageFitFactor((int)jw, (int)jh, fitSide) > 1) {
        unsigned rw = 0, rh = 0;
        unsigned char* data = EngJpegReadFileReduced(file, wanted != (int)comps, alphaType, fitSide, &rw, &rh);
        if (!data) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read picture <%s>", file);
            return nullptr;
        }
        if (w) *w = (int)rw;
        if (h) *h = (int)rh;
        if (channels) *channels = wanted;
        return data;
    }
    // Exact size for packed rows: 640 x 480 with 3 channels takes 921600 bytes.
    unsigned char* data = (unsigned char*)std::malloc((size_t)jw * jh * wanted);
    if (!data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for loading file <%s>", file);
        return nullptr;
    }
    unsigned rw = 0, rh = 0;
    if (wanted == (int)comps) {
        // The file is read a second time here, and sides other than those the buffer was sized for
        // count as a failure.
        if (!EngJpegReadFileToBuffer(file, &rw, &rh, data) || rw != jw || rh != jh) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read picture <%s>", file);
            std::free(data);
            return nullptr;
        }
    } else if (!EngJpegReadFileToBufferWithAlpha(file, alphaType, &rw, &rh, data) || rw != jw ||
               rh != jh) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read picture [fc: %d] <%s>", wanted, file);
        std::free(data);
        return nullptr;
    }
    if (w) *w = (int)jw;
    if (h) *h = (int)jh;
    if (channels) *channels = wanted;
    return data;
}

// ---- small helpers ----

int EngTexture_GetFileExt(const char* file, int datValue) {
    // Looks for the dot 4 or 5 characters from the end. In "a.jpeg" (length 6) index 2 is no dot
    // but index 1 is, so the extension starts at index 2. Case is ignored, and 0 means no known
    // kind.
    if (!file) return 0;
    const size_t n = std::strlen(file);
    if (n < 4) return 0;
    const char* ext = nullptr;
    if (file[n - 4] == '.')
        ext = file + n - 3;
    else if (n >= 5 && file[n - 5] == '.')
        ext = file + n - 4;
    if (!ext) return 0;
    if (strcasecmp(ext, "bmp") == 0) return 1;
    if (strcasecmp(ext, "tga") == 0) return 2;
    if (strcasecmp(ext, "jpg") == 0 || strcasecmp(ext, "jpeg") == 0) return 3;
    if (strcasecmp(ext, "png") == 0) return 4;
    // This extension does not tell the format, so the caller's value is the answer.
    if (strcasecmp(ext, "dat") == 0) return datValue;
    return 0;
}

unsigned char EngTexture_GetPixelAlphaFromBrightness(char type, unsigned char r, unsigned char g,
                                                     unsigned char b) {
    // Made to be called for one pixel after another, so each kind of message stops after 20 in a
    // run instead of flooding the log.
    static int file_alpha_messages = 20;
    static int unknown_messages = 20;
    const unsigned m = std::max(r, std::max(g, b));
    switch (type) {
        case 0:
            return 255;
        case 1:
            return 0;
        case 2:
            // Only the colour arrives here, so there is no file alpha to return: the pixel becomes
            // transparent and the call is logged.
            if (file_alpha_messages > 0) {
                file_alpha_messages--;
                DebugErrorAlt(__PRETTY_FUNCTION__, "Alpha from file specified");
            }
            return 0;
        case 3:
            return (unsigned char)m;
        case 4:
            if (m < 32) return 0;
            // Ramp between 32 and 63: a brightness of 32 gives 0, 48 gives 128 and 63 gives 248;
            // from 64 up the pixel is opaque.
            if (m < 64) return (unsigned char)((m - 32) * 8);
            return 255;
        case 5:
            // The same slope starting at black: 16 gives 128, 31 gives 248, and 32 or more gives
            // 255.
            return m < 32 ? (unsigned char)(m * 8) : 255;
        case 6:
            return std::min(r, std::min(g, b));
        case 7:
            return 255;
        default:
            if (unknown_messages > 0) {
                unknown_messages--;
                DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown alpha type %d", type);
            }
            return 0;
    }
}

void EngTextureGetClosestPowerOf2_GL(int w, int h, int* pw, int* ph) {
    if (!eng_main_device_gl) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "GL not setup");
        if (pw) *pw = 256;
        if (ph) *ph = 256;
        return;
    }
    int cap = eng_main_device_gl->max_texture_size;
    // Both results are optional. Without a device the size falls back to 256 x 256.
    const int load_max = eng_main_device_gl->max_size_for_loading_images;
    // The loading limit can only lower the card's own limit; zero or less means there is none.
    if (load_max > 0 && load_max < cap) cap = load_max;
    auto side = [cap](int s) {
        if (s > cap) return cap;
        if (s < 1) return 1;
        // Rounds the exponent, not the side, so the switch lies at about 1.41 times the lower
        // power: 181 goes to 128 and 182 to 256.
        return 1 << (int)std::floor(std::log2((double)s) + 0.5);
    };
    if (pw) *pw = side(w);
    if (ph) *ph = side(h);
}

void EngTextureGL_AverageTwoRGBPixels(const unsigned char* p, const unsigned char* q,
                                      unsigned char* out) {
    // The sum is formed as int, so it cannot overflow a byte, and the half is rounded down: 10 and
    // 13 give 11.
    for (int c = 0; c < 3; c++) out[c] = (unsigned char)((p[c] + q[c]) >> 1);
}

void EngTextureGL_AverageTwoRGBAPixels(const unsigned char* p, const unsigned char* q,
                                       unsigned char* out) {
    // Alpha is averaged like a colour and does not weight the other three channels.
    for (int c = 0; c < 4; c++) out[c] = (unsigned char)((p[c] + q[c]) >> 1);
}
