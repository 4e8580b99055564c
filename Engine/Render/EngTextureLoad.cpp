// Texture loading: every load goes through one memory stage that picks the
// decoder by the file's content, makes the alpha channel the caller asks
// for, fits the image to the device and leaves it for the upload.
#include "Engine/Render/EngTextureGL.h"

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngImageLimits.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngScaler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The image library's JPEG content test, run on the open stream of an
// EngFile. Only its answer matters: a file is decoded by libjpeg or by
// stb_image.
extern "C" int stbi_jpeg_test_file(FILE* f);

namespace {

// Goes into both SOIL decodes in LoadFromFileToMemory, the first try and the reload; the JPEG
// reader has no flags argument.
const unsigned kMultiplyAlphaFlag = 8;

// 1 when the file's content is a JPEG picture.
char FileIsJpeg(const char* file) {
    // A file that is missing or gives no stream counts as not JPEG, so the caller falls through to
    // the SOIL route, which reports the failure.
    EngFile f;
    if (!f.OpenForReadingIfExists(file, 0) || !f.GetStream()) return 0;
    return stbi_jpeg_test_file(f.GetStream()) ? 1 : 0;
}

// False until a device exists, so pictures decoded earlier than that are forced to 3 or 4
// channels.
bool LuminanceSupported() {
    return eng_main_device_gl && eng_main_device_gl->luminance_only_supported;
}

// The largest side the device takes.
int SideCap() {
    // Without a device 256 stands in. With one, the loading limit can only lower the cap, and a
    // limit of 0 or less is ignored: a maximum of 4096 with a loading limit of 2048 gives 2048,
    // with 0 it gives 4096.
    if (!eng_main_device_gl) return 256;
    int cap = eng_main_device_gl->max_texture_size;
    const int load_max = eng_main_device_gl->max_size_for_loading_images;
    if (load_max > 0 && load_max < cap) cap = load_max;
    return cap;
}

// The largest side of a picture that is loaded at all: a sane cap, and the
// device's maximum once OpenGL is set up and images keep their own size
// (before that the maximum is a placeholder and a large image is resampled).
int PictureSideLimit() {
    // Starts from the fixed cap and can only go down, so a device maximum above
    // ENG_TEXTURE_MAX_SIDE changes nothing.
    int limit = ENG_TEXTURE_MAX_SIDE;
    if (eng_main_device_gl && !eng_main_device_gl->power_of_two_needed &&
        eng_main_device_gl->max_texture_size > 0 && eng_main_device_gl->max_texture_size < limit)
        limit = eng_main_device_gl->max_texture_size;
    return limit;
}

// Clearing the lowest set bit of a power of two leaves zero: 64 & 63 is 0, but 96 & 95 is 64. Zero
// and negative sides are refused first, since zero would otherwise pass.
bool IsPowerOf2(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

// Reports the device conditions that LoadFromFileToMemory decodes under, taken from the same
// helpers so that the two agree. The answers change once the device is set up. The three pointers
// must be valid.
void EngTextureDecodeConditions(int* keeps_size, int* side_limit, int* luminance) {
    *keeps_size = eng_main_device_gl && !eng_main_device_gl->power_of_two_needed;
    *side_limit = PictureSideLimit();
    *luminance = LuminanceSupported();
}

// Runs in a fixed order: decode, check the channel count, write the alpha, hand over the pixels,
// then fit the sides to powers of two where the device needs it. On success m_mem_pad tells
// whether padding is still owed. `scale` asks for stretching instead of that later padding.
char EngTextureGL::LoadFromFileToMemory(const char* file, char with_alpha, char alpha_type,
                                        char scale, int fit_side) {
    if (m_mem_present) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Memory already setup - continuing...");
        FreeTextureInMemory();
    }
    if (!file) return 0;
    if (!EngFileExists(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "File does not exist <%s>", file);
        return 0;
    }
    const bool lum = LuminanceSupported();
    // With 0 the decoder keeps the file's own channel count, which is only acceptable when
    // one-channel textures can be used. Otherwise 3 is forced, and a wanted alpha channel
    // overrides both with 4.
    int forced = lum ? 0 : 3;
    if (with_alpha) forced = 4;

    int w = 0, h = 0, ch = 0;
    unsigned char* pixels = nullptr;
    bool custom_alpha = false;
    const bool jpeg = !EngJpegIsFilled() && FileIsJpeg(file);
    if (jpeg) {
        pixels = EngTextureGL_JpegLoadTextureToData(file, forced, alpha_type, &w, &h, &ch, PictureSideLimit(),
                                                    fit_side);
    } else {
        pixels = SOIL_load_OGL_texture_to_memory(file, forced, kMultiplyAlphaFlag, &w, &h, &ch, PictureSideLimit(),
                                                 fit_side);
        // Only SOIL pictures get their alpha made below, because the JPEG reader was given
        // alpha_type itself. Types 2 and 7 keep the alpha that the decoder returned.
        custom_alpha = with_alpha && alpha_type != 2 && alpha_type != 7;
    }
    if (!pixels) {
        // The JPEG reader has logged its own reason already.
        if (jpeg)
            DebugErrorAlt(__PRETTY_FUNCTION__, "Load failed <%s>", file);
        else
            DebugErrorAlt(__PRETTY_FUNCTION__, "Load failed <%s> (%s)", file, EngTextureGL_LastLoadResult());
        return 0;
    }
    // A two-channel result, for example, is dropped and the file decoded again with 3 or 4
    // channels forced. The reload goes through SOIL even when the first decode used the JPEG
    // reader.
    if (lum && ch != 1 && ch != 3 && ch != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unsupported num channels <%d>. Loading again...", ch);
        std::free(pixels);
        pixels = SOIL_load_OGL_texture_to_memory(file, with_alpha ? 4 : 3, kMultiplyAlphaFlag, &w,
                                                 &h, &ch, PictureSideLimit(), fit_side);
        if (!pixels) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Second load failed <%s>", file);
            return 0;
        }
    }
    bool accepted;
    if (lum)
        accepted = with_alpha ? (ch == 2 || ch == 4) : (ch >= 1 && ch <= 4);
    else
        accepted = with_alpha ? ch == 4 : (ch == 3 || ch == 4);
    // The pixels still belong to this function here, so each early return up to SetMemoryImage has
    // to free them itself.
    if (!accepted) {
        std::free(pixels);
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num channels <%d> returned.", ch);
        return 0;
    }
    if (custom_alpha) {
        // The loop below steps 4 bytes per pixel and writes the fourth, which would run over the
        // end of a narrower image.
        if (ch != 4) {
            std::free(pixels);
            DebugErrorAlt(__PRETTY_FUNCTION__,
                          "Custom alpha [%d] with num channels [%d] not supported (yet)", alpha_type, ch);
            return 0;
        }
        // Type 0 makes the picture opaque and type 1 fully transparent; the remaining types work
        // the alpha out from the pixel's own red, green and blue.
        for (size_t i = 0; i < (size_t)w * h; i++) {
            unsigned char* p = pixels + 4 * i;
            p[3] = alpha_type == 0   ? 255
                   : alpha_type == 1 ? 0
                                     : EngTexture_GetPixelAlphaFromBrightness(alpha_type, p[0], p[1], p[2]);
        }
    }
    // Ownership passes to the texture here, so later failures go through FreeTextureInMemory and
    // must not free `pixels` again.
    SetMemoryImage(pixels, w, h, ch);

    if (!eng_main_device_gl || eng_main_device_gl->power_of_two_needed) {
        const int cap = SideCap();
        // A picture within the cap may keep its size for now. Setting m_mem_pad makes
        // GetMemoryImage return null until UpscaleImageDataInMemoryToNearestPowerOfTwoFast has
        // padded it. One that is too large is resampled even when `scale` is 0.
        if (!scale && w <= cap && h <= cap) {
            m_mem_pad = 1;
            m_mem_present = 1;
            return 1;
        }
        m_mem_present = 1;
        if (!UpscaleImageDataInMemoryToNearestPowerOfTwo(0)) {
            FreeTextureInMemory();
            return 0;
        }
    }
    m_mem_pad = 0;
    m_mem_present = 1;
    return 1;
}

// Passes 1 for `scale`, so the image is not left waiting for padding and fills its whole area;
// that is why the upload can go without texture coordinates. If the upload fails, Destroy clears
// what the memory stage left behind.
char EngTextureGL::LoadFromFile(const char* file, char with_alpha, char alpha_type, int fit_side) {
    if (m_ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture already created [filename:%s]", file ? file : "");
        return 0;
    }
    if (!LoadFromFileToMemory(file, with_alpha, alpha_type, 1, fit_side)) return 0;
    if (!LoadFromTextureInMemory(nullptr)) {
        Destroy();
        return 0;
    }
    return 1;
}

// Halves the image after it has been fitted to the device, so power-of-two sides stay powers of
// two. A one-channel picture, possible where luminance is supported, is refused by the shrink step
// and the whole load then fails.
char EngTextureGL::LoadFromFileAndShrinkToHalfSize(const char* file, char with_alpha,
                                                   char alpha_type) {
    if (m_ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture already created [filename:%s]", file ? file : "");
        return 0;
    }
    if (!LoadFromFileToMemory(file, with_alpha, alpha_type, 1)) return 0;
    if (!ShrinkDataInMemoryToHalfSize() || !LoadFromTextureInMemory(nullptr)) {
        Destroy();
        return 0;
    }
    return 1;
}

// Turns each 2 by 2 block into one pixel by averaging its upper pair, its lower pair and then
// those two results. An odd last column or row is dropped, so 5 by 3 becomes 2 by 1, and a side of
// 1 is an error. The old image stays in place on failure.
char EngTextureGL::ShrinkDataInMemoryToHalfSize() {
    if (!m_mem_present || !m_mem_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texture in memory");
        return 0;
    }
    const int ch = m_mem_channels;
    if (ch != 3 && ch != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported for %d channels.", ch);
        return 0;
    }
    const int nw = m_mem_width / 2, nh = m_mem_height / 2;
    if (nw == 0 || nh == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    unsigned char* out = (unsigned char*)std::malloc((size_t)nw * nh * ch);
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    const size_t stride = (size_t)m_mem_width * ch;
    for (int y = 0; y < nh; y++) {
        const unsigned char* r0 = m_mem_data + (size_t)(2 * y) * stride;
        const unsigned char* r1 = r0 + stride;
        for (int x = 0; x < nw; x++) {
            unsigned char top[4], bottom[4];
            unsigned char* o = out + ((size_t)y * nw + x) * ch;
            if (ch == 3) {
                EngTextureGL_AverageTwoRGBPixels(r0 + 2 * x * ch, r0 + (2 * x + 1) * ch, top);
                EngTextureGL_AverageTwoRGBPixels(r1 + 2 * x * ch, r1 + (2 * x + 1) * ch, bottom);
                EngTextureGL_AverageTwoRGBPixels(top, bottom, o);
            } else {
                EngTextureGL_AverageTwoRGBAPixels(r0 + 2 * x * ch, r0 + (2 * x + 1) * ch, top);
                EngTextureGL_AverageTwoRGBAPixels(r1 + 2 * x * ch, r1 + (2 * x + 1) * ch, bottom);
                EngTextureGL_AverageTwoRGBAPixels(top, bottom, o);
            }
        }
    }
    // Swapped by hand and not through ReplaceMemoryImage, which would also clear m_mem_pad;
    // halving the sides does not settle whether padding is owed.
    std::free(m_mem_data);
    m_mem_data = out;
    m_mem_width = nw;
    m_mem_height = nh;
    return 1;
}

// Copies the picture unscaled into the top left corner of a larger image and returns in `tc` the
// part it covers. A 100 by 60 picture in a 128 by 64 image gives a right edge of 0.78125 and a
// bottom edge of 0.9375.
char EngTextureGL::UpscaleImageDataInMemoryToNearestPowerOfTwoFast(TexCoords* tc) {
    if (!m_mem_present || !m_mem_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texture in memory");
        return 0;
    }
    if (!tc) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameter error");
        return 0;
    }
    // Nothing to pad, so the picture covers the full range and the memory image is left alone.
    if (!m_mem_pad || (IsPowerOf2(m_mem_width) && IsPowerOf2(m_mem_height))) {
        *tc = TexCoords{0, 0, 1, 1};
        return 1;
    }
    const int pw = (int)EngMathGetClosestPowerOf2Max((unsigned)m_mem_width);
    const int ph = (int)EngMathGetClosestPowerOf2Max((unsigned)m_mem_height);
    const int ch = m_mem_channels;
    // The padding is left transparent black.
    unsigned char* out = (unsigned char*)std::calloc((size_t)pw * ph, (size_t)ch);
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    for (int y = 0; y < m_mem_height; y++)
        std::memcpy(out + (size_t)y * pw * ch, m_mem_data + (size_t)y * m_mem_width * ch,
                    (size_t)m_mem_width * ch);
    *tc = TexCoords{0, 0, (float)m_mem_width / (float)pw, (float)m_mem_height / (float)ph};
    // Must come after `tc` is worked out, because it overwrites the picture's own width and height
    // with the padded ones.
    ReplaceMemoryImage(out, pw, ph);
    return 1;
}

// Takes ownership of `data` and frees the old pixels, so `data` must be a separate malloc'ed
// block. The new sides are taken as final, which is why the padding mark is cleared; the stored
// original sizes are not touched.
void EngTextureGL::ReplaceMemoryImage(unsigned char* data, int w, int h) {
    std::free(m_mem_data);
    m_mem_data = data;
    m_mem_width = w;
    m_mem_height = h;
    m_mem_pad = 0;
}

// Resamples the picture over the whole new image, so unlike the padding version it needs no
// texture coordinates. Sides that already match skip the scaler, and then a wanted flip is done by
// InvertImageDataInMemory.
char EngTextureGL::UpscaleImageDataInMemoryToNearestPowerOfTwo(char invert) {
    if (!m_mem_data || m_mem_width < 1 || m_mem_height < 1 || m_mem_channels < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Data in memory not setup");
        return 0;
    }
    int pw = 0, ph = 0;
    EngTextureGetClosestPowerOf2_GL(m_mem_width, m_mem_height, &pw, &ph);
    if (pw == m_mem_width && ph == m_mem_height) {
        if (invert) return InvertImageDataInMemory();
        return 1;
    }
    const int ch = m_mem_channels;
    unsigned char* out = (unsigned char*)std::malloc((size_t)pw * ph * ch);
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    C2PassScale<CBilinearFilter> scaler;
    // The scaler takes its row lengths in bytes, hence width times channels. If it fails, only the
    // new block is freed and the memory image survives.
    if (!scaler.Scale(m_mem_data, (unsigned)ch, (unsigned)m_mem_width, (unsigned)(m_mem_width * ch),
                      (unsigned)m_mem_height, out, (unsigned)pw, (unsigned)(pw * ch), (unsigned)ph,
                      invert)) {
        std::free(out);
        return 0;
    }
    ReplaceMemoryImage(out, pw, ph);
    return 1;
}

// Reverses the order of the rows through a second buffer. Size and channels stay the same, so only
// the pointer is swapped, and each call leaves a line in the log.
char EngTextureGL::InvertImageDataInMemory() {
    DebugErrorAlt(__PRETTY_FUNCTION__, "Still being called");
    if (!m_mem_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Data in memory not setup");
        return 0;
    }
    const size_t stride = (size_t)m_mem_width * m_mem_channels;
    unsigned char* out = (unsigned char*)std::malloc(stride * m_mem_height);
    if (!out) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    for (int y = 0; y < m_mem_height; y++)
        std::memcpy(out + (size_t)y * stride, m_mem_data + (size_t)(m_mem_height - 1 - y) * stride,
                    stride);
    std::free(m_mem_data);
    m_mem_data = out;
    return 1;
}
