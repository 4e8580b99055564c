// Small picture files generated for texture and image tests: PNG and BMP
// through stb_image_write, a greyscale JPEG through libjpeg.
#pragma once
#include <string>
#include <vector>

namespace vtest {

// Writes w x h pixels of `channels` bytes (rows top first).
bool WritePng(const std::string& path, int w, int h, int channels,
              const std::vector<unsigned char>& pixels);
bool WriteBmp(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb);
// A greyscale (one-component) JPEG of one flat grey value.
bool WriteGreyJpeg(const std::string& path, int w, int h, unsigned char value);

}  // namespace vtest
