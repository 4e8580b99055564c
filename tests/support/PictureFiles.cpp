// Picture file writers for tests.
#include "PictureFiles.h"

#include <cstdio>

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

bool WritePng(const std::string& path, int w, int h, int channels,
              const std::vector<unsigned char>& pixels) {
    if ((int)pixels.size() < w * h * channels) return false;
    return stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels) != 0;
}

bool WriteBmp(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
    if ((int)rgb.size() < w * h * 3) return false;
    return stbi_write_bmp(path.c_str(), w, h, 3, rgb.data()) != 0;
}

bool WriteGreyJpeg(const std::string& path, int w, int h, unsigned char value) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, fp);
    cinfo.image_width = (JDIMENSION)w;
    cinfo.image_height = (JDIMENSION)h;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)w, value);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(fp) == 0;
}

}  // namespace vtest
