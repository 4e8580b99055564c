// Picture file writers for tests.
#include "PictureFiles.h"

#include <algorithm>
#include <cstdio>

#include <png.h>

#include <vector>

extern "C" {
#include <jpeglib.h>
}

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vtest {

// Rows are packed without padding, so the stride is w * channels. A buffer too short for the
// picture is refused before a file is made; extra bytes are ignored.
bool WritePng(const std::string& path, int w, int h, int channels,
              const std::vector<unsigned char>& pixels) {
    if ((int)pixels.size() < w * h * channels) return false;
    return stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels) != 0;
}

bool WriteLargePng(const std::string& path, int w, int h, int channels, const RowFill& fill) {
    // Indexed by the channel count, so slot 0 only fills the gap: 3 channels pick RGB, 4 pick RGB
    // with alpha.
    static const int kTypes[5] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                  PNG_COLOR_TYPE_RGB_ALPHA};
    if (channels < 1 || channels > 4) return false;
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made before setjmp() so that a jump back from libpng does not skip its destructor. The one
    // buffer serves all rows, so fill must write every byte or the previous row's bytes remain.
    std::vector<unsigned char> row((size_t)w * channels);
    bool ok = false;
    // libpng reports an error by jumping back here with a nonzero value. The block is then skipped
    // with ok still false, and the clean-up below runs as it does after success.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, fp);
        // Low compression and no row filter trade file size for speed.
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_set_IHDR(png, info, w, h, 8, kTypes[channels], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; y++) {
            fill(y, row.data());
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose() comes first in the test so the file is closed even when ok is false. Its result
    // counts because buffered data may fail to reach the disk only then.
    return std::fclose(fp) == 0 && ok;
}

// Only grey and RGB are taken, the two layouts mapped to a colour space below. As in
// WriteLargePng(), memory holds a single row of pixels, however tall the picture is.
bool WriteLargeJpeg(const std::string& path, int w, int h, int channels, const RowFill& fill) {
    if (channels != 1 && channels != 3) return false;
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, fp);
    cinfo.image_width = (JDIMENSION)w;
    cinfo.image_height = (JDIMENSION)h;
    cinfo.input_components = channels;
    cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They also reset the
    // quality, so jpeg_set_quality() must follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)w * (size_t)channels);
    for (int y = 0; y < h; y++) {
        fill(y, row.data());
        // libjpeg takes an array of row pointers; r serves as an array of one.
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    // Writes out what the compressor still buffers and the end marker, so it must come before the
    // file is closed.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(fp) == 0;
}

// Takes three bytes per pixel: a 10 x 10 picture needs at least 300 bytes, or nothing is written.
bool WriteBmp(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
    if ((int)rgb.size() < w * h * 3) return false;
    return stbi_write_bmp(path.c_str(), w, h, 3, rgb.data()) != 0;
}

bool WriteGreyJpeg(const std::string& path, int w, int h, unsigned char value) {
    // With one channel a row is exactly w bytes, and each row gets the same fill, so the row
    // number is ignored.
    return WriteLargeJpeg(path, w, h, 1, [w, value](int, unsigned char* row) { std::fill(row, row + w, value); });
}

}  // namespace vtest
