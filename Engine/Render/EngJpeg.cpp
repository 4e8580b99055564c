// JPEG files through libjpeg. libjpeg reports fatal errors by calling its
// error_exit hook; ours jumps back into the calling function, which logs the
// library's message and returns 0, so a damaged file never ends the program.
#include "Engine/Render/EngJpeg.h"

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngString.h"
#include "Engine/Render/EngImageLimits.h"
#include "Engine/Render/EngImageReduce.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngTga.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <unistd.h>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct JpegErrorMgr {
    // Must stay the first member: the hooks receive a pointer to this part and cast it back to the
    // whole struct.
    jpeg_error_mgr pub;
    jmp_buf jump;
    int corrupt_warnings;
    char stop_at_warning;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this hook does not return. The text is formatted before the jump, because
// the function jumped to only has the message buffer to report from. A setjmp on the same struct
// must already be in force in a function that is still running.
void JpegErrorExit(j_common_ptr cinfo) {
    JpegErrorMgr* err = (JpegErrorMgr*)cinfo->err;
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

// Warnings about corrupt data (level -1) are remembered: a picture that
// needed them is damaged. While decoding, the first one ends the decode at
// once (libjpeg would go on through every row of made-up data). Trace
// messages are dropped.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    JpegErrorMgr* err = (JpegErrorMgr*)cinfo->err;
    if (level < 0) {
        // Only the first warning's text is kept; later ones just raise the count.
        if (err->corrupt_warnings++ == 0) (*cinfo->err->format_message)(cinfo, err->message);
        if (err->stop_at_warning) longjmp(err->jump, 1);
    }
}

void JpegInitErrors(JpegErrorMgr* err) {
    // Fills in the library's default hooks, so it has to run before the two replacements. The jump
    // target is not set here: each caller does its own setjmp before it calls libjpeg.
    jpeg_std_error(&err->pub);
    err->pub.error_exit = JpegErrorExit;
    err->pub.emit_message = JpegEmitMessage;
    err->corrupt_warnings = 0;
    err->stop_at_warning = 0;
    err->message[0] = 0;
}

// The two header modes stop after the sizes are known and differ only in whether the file's length
// is tested against them. Plain keeps the decoder's channels, and alpha makes four bytes a pixel
// from three.
enum JpegReadMode { JPEG_READ_HEADER = 0, JPEG_READ_PLAIN = 1, JPEG_READ_ALPHA = 2, JPEG_READ_CHECKED_HEADER = 3 };

// 1 when a file of `file_size` bytes can hold the coded blocks of the
// picture: every scan codes each block of its component in at least one bit,
// so the component with the fewest blocks sets a floor. Arithmetic coding
// can go below a bit a block and is left to the decoder's own checks.
bool JpegFileCanHoldBlocks(const jpeg_decompress_struct& cinfo, long file_size) {
    // An unknown length, given as -1, passes as well, since nothing can be concluded from it.
    if (cinfo.arith_code || file_size < 0) return true;
    unsigned long long fewest = ~0ull;
    for (int c = 0; c < cinfo.num_components; c++) {
        const jpeg_component_info* comp = &cinfo.comp_info[c];
        // These counts are filled in by jpeg_read_header, so the header must have been read. A
        // 1600 x 1600 colour picture with chroma halved both ways has 200 x 200 brightness blocks
        // but only 100 x 100 in each chroma component, so the floor is 10000 / 8 = 1250 bytes.
        unsigned long long blocks = (unsigned long long)comp->width_in_blocks * comp->height_in_blocks;
        if (blocks < fewest) fewest = blocks;
    }
    return cinfo.num_components < 1 || fewest / 8 <= (unsigned long long)file_size;
}

// Leaves the stream at its start, where libjpeg must begin reading. A failed seek or tell gives a
// negative size.
long FileSize(FILE* fp) {
    if (std::fseek(fp, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(fp);
    std::rewind(fp);
    return size;
}

// One decoder for the three readers. Written without C++ objects that need
// destructors, because an error leaves it by longjmp.
// With a reducer, the rows are not written to `pixels` but shrunk into the
// reducer until the picture fits within `fit` a side: libjpeg scales by 1/2,
// 1/4 or 1/8 as it decodes, the reducer by a whole factor after that.
char JpegRead(const char* caller, const char* file, int mode, char alpha_type, unsigned* width,
              unsigned* height, unsigned* components, unsigned char* pixels,
              EngImageReducer* reducer = nullptr, int fit = 0) {
    if (!file) return 0;
    FILE* fp = std::fopen(file, "rb");
    if (!fp) {
        DebugErrorAlt(caller, "Cannot open file %s", file);
        return 0;
    }
    const long file_size = FileSize(fp);
    jpeg_decompress_struct cinfo;
    JpegErrorMgr err;
    cinfo.err = &err.pub;
    JpegInitErrors(&err);
    // In the header modes a warning is only counted and does not change the result.
    err.stop_at_warning = mode == JPEG_READ_PLAIN || mode == JPEG_READ_ALPHA;
    // Every libjpeg error after this point comes back here, including one from creating the
    // decoder, so the error struct is attached before. The locals used here are not changed after
    // setjmp, so their values still hold after the jump. A started reducer is not freed here;
    // EngJpegReadFileReduced does that.
    if (setjmp(err.jump)) {
        DebugErrorAlt(caller, "Damaged JPEG file <%s>: %s", file, err.message);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(fp);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, fp);
    jpeg_read_header(&cinfo, TRUE);
    // The sizes are handed out before the checks below, so they may be set even when the result is
    // 0. They are the file's own sizes, not those of a reduced picture.
    if (width) *width = cinfo.image_width;
    if (height) *height = cinfo.image_height;
    if (components) *components = (unsigned)cinfo.num_components;
    if (mode == JPEG_READ_HEADER || mode == JPEG_READ_CHECKED_HEADER) {
        const bool holds = mode == JPEG_READ_HEADER || JpegFileCanHoldBlocks(cinfo, file_size);
        if (!holds)
            DebugErrorAlt(caller, "Damaged JPEG file <%s>: %ld bytes cannot hold a picture of [%u,%u]", file,
                          file_size, (unsigned)cinfo.image_width, (unsigned)cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(fp);
        return holds ? 1 : 0;
    }
    // Tested before jpeg_start_decompress, so an impossible size is refused before the decoder
    // sets up its working memory for it.
    if (!JpegFileCanHoldBlocks(cinfo, file_size)) {
        DebugErrorAlt(caller, "Damaged JPEG file <%s>: %ld bytes cannot hold a picture of [%u,%u]", file,
                      file_size, (unsigned)cinfo.image_width, (unsigned)cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(fp);
        return 0;
    }
    if (!EngImageSizeIsSane(cinfo.image_width, cinfo.image_height, cinfo.num_components) ||
        (!pixels && !reducer)) {
        DebugErrorAlt(caller, "Invalid JPEG size [%u,%u] in <%s>", (unsigned)cinfo.image_width,
                      (unsigned)cinfo.image_height, file);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(fp);
        return 0;
    }
    // The alpha loop steps through the row three bytes at a time, so grey and four-component files
    // cannot go through it.
    if (mode == JPEG_READ_ALPHA && cinfo.num_components != 3) {
        DebugErrorAlt(caller, "Not supported (yet) for jpegs with %d components <%s>",
                      cinfo.num_components, file);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(fp);
        return 0;
    }
    if (reducer) {
        unsigned denom = 1;
        // Takes the mildest scale that fits, up to 1/8. For 4000 x 3000 and fit 600 the steps are
        // 2000, 1000 and 500, so 1/8 is enough and the reducer's factor is 1. A side of 8000 is
        // still 1000 at 1/8, and the reducer then halves it. With fit 0 the picture keeps its
        // size.
        while (denom < 8 && EngImageFitFactor((int)((cinfo.image_width + denom - 1) / denom),
                                              (int)((cinfo.image_height + denom - 1) / denom), fit) > 1)
            denom *= 2;
        cinfo.scale_num = 1;
        cinfo.scale_denom = denom;
    }
    // The output sizes are final only after this call, as they depend on the scale set above; the
    // stride and the row buffers must therefore follow it.
    jpeg_start_decompress(&cinfo);
    const unsigned stride = cinfo.output_width * (unsigned)cinfo.output_components;
    // The row comes from the decoder's own pool, so it is released with the decoder, also when an
    // error jumps out of the loop.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE, stride, 1);
    const int out_channels = mode == JPEG_READ_ALPHA ? 4 : cinfo.output_components;
    JSAMPARRAY reduced_row = nullptr;
    if (reducer) {
        const int w = (int)cinfo.output_width, h = (int)cinfo.output_height;
        // The factor is worked out from the already scaled size. A failure borrows the libjpeg
        // error path: it fills the message and jumps to the setjmp above, which cleans up.
        if (!EngImageReducerStart(reducer, w, h, out_channels, EngImageFitFactor(w, h, fit))) {
            std::snprintf(err.message, sizeof(err.message), "no memory for [%d,%d]", w, h);
            longjmp(err.jump, 1);
        }
        reduced_row = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE,
                                                 cinfo.output_width * (unsigned)out_channels, 1);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // Must be read before jpeg_read_scanlines, which moves output_scanline on to the next row.
        const size_t line = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, row, 1);
        // Rows are packed without padding, top row first, so the caller's buffer needs width x
        // components bytes for each row, or width x 4 in alpha mode.
        if (mode == JPEG_READ_PLAIN) {
            if (reducer)
                EngImageReducerAddRow(reducer, row[0]);
            else
                std::memcpy(pixels + line * stride, row[0], stride);
            continue;
        }
        unsigned char* out = reducer ? reduced_row[0] : pixels + line * cinfo.output_width * 4;
        const unsigned char* in = row[0];
        for (unsigned x = 0; x < cinfo.output_width; x++, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            // Type 1 gives fully transparent pixels, and 0, 2 and 7 fully opaque ones; the
            // remaining types derive alpha from the pixel's colour.
            if (alpha_type == 1)
                out[3] = 0;
            else if (alpha_type == 0 || alpha_type == 2 || alpha_type == 7)
                out[3] = 255;
            else
                out[3] = EngTexture_GetPixelAlphaFromBrightness(alpha_type, in[0], in[1], in[2]);
        }
        if (reducer) EngImageReducerAddRow(reducer, reduced_row[0]);
    }
    // Reads on to the end of the image data, so an error or warning found there still jumps back
    // and fails the decode.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(fp);
    if (err.corrupt_warnings > 0) {
        DebugErrorAlt(caller, "Damaged JPEG file <%s>: %s", file, err.message);
        return 0;
    }
    return 1;
}

// Encodes into an open stream; 1 when libjpeg finished without error.
char JpegEncode(const char* file, FILE* fp, int quality, int dpi, unsigned width, unsigned height,
                unsigned char* rgb) {
    jpeg_compress_struct cinfo;
    JpegErrorMgr err;
    cinfo.err = &err.pub;
    JpegInitErrors(&err);
    // The encoder is destroyed on both ways out, but the stream stays open: closing it and
    // removing the file are left to the caller.
    if (setjmp(err.jump)) {
        DebugErrorAlt("EngJpegWriteFileFromBuffer", "Could not write file <%s>: %s", file,
                      err.message);
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, fp);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set beforehand and resets the other settings, so density and
    // quality have to come after it.
    jpeg_set_defaults(&cinfo);
    // Unit 1 means dots per inch. With 0 or less the library's default density stays.
    if (dpi > 0) {
        cinfo.density_unit = 1;
        cinfo.X_density = (UINT16)dpi;
        cinfo.Y_density = (UINT16)dpi;
    }
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The buffer holds tightly packed RGB rows, top row first. The offset is computed in
        // size_t so that large pictures do not overflow it.
        JSAMPROW row = rgb + (size_t)cinfo.next_scanline * width * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 1;
}

}  // namespace

char EngJpegDoesFileHaveJpegExtension(const char* name) {
    if (!name) return 0;
    size_t n = std::strlen(name);
    // Five is the length of the shortest accepted names, such as a.jpg, and keeps the
    // five-character comparison below from starting before the string.
    if (n < 5) return 0;
    if (strcasecmp(name + n - 4, ".jpg") == 0) return 1;
    return strcasecmp(name + n - 5, ".jpeg") == 0;
}

// Trusts the header's sizes as they stand; a caller about to allocate from them can use
// EngJpegGetCheckedFileInfo instead.
char EngJpegGetFileInfo(const char* file, unsigned* width, unsigned* height, unsigned* components) {
    return JpegRead("EngJpegGetFileInfo", file, JPEG_READ_HEADER, 0, width, height, components,
                    nullptr);
}

char EngJpegGetCheckedFileInfo(const char* file, unsigned* width, unsigned* height, unsigned* components) {
    return JpegRead("EngJpegGetFileInfo", file, JPEG_READ_CHECKED_HEADER, 0, width, height, components, nullptr);
}

// The buffer's size is not passed, so the caller must first ask for width, height and components
// and allocate their product.
char EngJpegReadFileToBuffer(const char* file, unsigned* width, unsigned* height,
                             unsigned char* pixels) {
    return JpegRead("EngJpegReadFileToBuffer", file, JPEG_READ_PLAIN, 0, width, height, nullptr,
                    pixels);
}

// Needs width x height x 4 bytes and accepts only files with three components.
char EngJpegReadFileToBufferWithAlpha(const char* file, char alphaType, unsigned* width,
                                      unsigned* height, unsigned char* pixels) {
    return JpegRead("EngJpegReadFileToBufferWithAlpha", file, JPEG_READ_ALPHA, alphaType, width,
                    height, nullptr, pixels);
}

unsigned char* EngJpegReadFileReduced(const char* file, char with_alpha, char alphaType, int fit,
                                      unsigned* width, unsigned* height) {
    EngImageReducer reducer;
    // JpegRead can fail before the reducer is started, and the free on that path then needs null
    // pointers.
    std::memset(&reducer, 0, sizeof(reducer));
    const char ok = JpegRead("EngJpegReadFileReduced", file, with_alpha ? JPEG_READ_ALPHA : JPEG_READ_PLAIN,
                             alphaType, nullptr, nullptr, nullptr, nullptr, &reducer, fit);
    if (!ok) {
        EngImageReducerFree(&reducer);
        return nullptr;
    }
    // Taken from the reducer, as JpegRead would report the size before shrinking.
    if (width) *width = (unsigned)reducer.out_w;
    if (height) *height = (unsigned)reducer.out_h;
    return EngImageReducerTake(&reducer);
}

// The file is written as NAME.tmp and renamed over NAME only when every byte
// reached the disk; a failure removes the temporary file.
char EngJpegWriteFileFromBuffer(const char* file, int quality, int dpi, unsigned width,
                                unsigned height, unsigned char* rgb) {
    if (!file || !file[0] || !rgb || width == 0 || height == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Parameters");
        return 0;
    }
    // The temporary file lies in the target's folder, so the rename stays within one file system.
    std::string tmp = std::string(file) + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cannot open file %s", file);
        return 0;
    }
    char ok = JpegEncode(file, fp, quality, dpi, width, height, rgb);
    // The order matters: sync while the stream is open, then close, then rename. The close runs
    // even after a failed encode, and its own failure counts, since buffered bytes may be written
    // only then. The target is not replaced unless all three succeed.
    if (ok && !EngFileSyncStream(fp)) ok = 0;
    if (std::fclose(fp) != 0) ok = 0;
    if (ok && !EngFileReplaceDurably(tmp.c_str(), file)) ok = 0;
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write file <%s>", file);
        std::remove(tmp.c_str());
    }
    return ok;
}

char EngJpegSaveToFileFromTga(const char* file, EngTga* image, int quality, int dpi) {
    if (!file || !file[0] || !image || !image->m_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Parameters");
        return 0;
    }
    // The loop below reads whole 32-bit words, one for each pixel.
    if (image->m_bpp != 32) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid data Bpp (%d)", image->m_bpp);
        return 0;
    }
    const size_t n = (size_t)image->m_width * image->m_height;
    unsigned char* rgb = (unsigned char*)std::malloc(n * 3);
    if (!rgb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    for (size_t i = 0; i < n; i++) {
        EngUInt32 p = image->m_data[i];
        // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is dropped.
        // 0xFF102030 becomes 0x10, 0x20, 0x30.
        rgb[3 * i] = (unsigned char)(p >> 16);
        rgb[3 * i + 1] = (unsigned char)(p >> 8);
        rgb[3 * i + 2] = (unsigned char)p;
    }
    char res = EngJpegWriteFileFromBuffer(file, quality, dpi, (unsigned)image->m_width,
                                          (unsigned)image->m_height, rgb);
    std::free(rgb);
    return res;
}

char EngJpegSaveToFileFromTexture(const char* file, EngTexture* texture, int quality, int dpi) {
    if (!file || !file[0] || !texture || !texture->IsOk()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Parameters");
        return 0;
    }
    // The pixels are copied unconverted as three bytes each, so any other channel count would give
    // a wrong picture or read past the buffer.
    if (texture->GetNumChannels() != 3) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Texture (channels: %d)", texture->GetNumChannels());
        return 0;
    }
    const unsigned w = (unsigned)texture->GetWidth(), h = (unsigned)texture->GetHeight();
    unsigned char* rgb = (unsigned char*)std::malloc((size_t)w * h * 3);
    if (!rgb) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    EngTextureGetPixelDataInfo info;
    char res = 0;
    // The restore call is owed only when this succeeds, and then also when no buffer is obtained.
    // The pixels are copied out first, so the texture is already restored while the file is
    // encoded and written.
    if (texture->PrepareToGetPixelData(&info)) {
        unsigned char* px = texture->GetPixelDataBuffer(&info);
        if (!px) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get texture data");
        } else {
            std::memcpy(rgb, px, (size_t)w * h * 3);
            res = 1;
        }
        texture->RestoreAfterGettingPixelData(&info);
    }
    if (res) res = EngJpegWriteFileFromBuffer(file, quality, dpi, w, h, rgb);
    std::free(rgb);
    return res;
}

char EngJpegIsFilled() { return 0; }
