// Small picture files generated for texture and image tests: PNG and BMP
// through stb_image_write, a greyscale JPEG through libjpeg.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vtest {

// Writes w x h pixels of `channels` bytes (rows top first).
bool WritePng(const std::string& path, int w, int h, int channels,
              const std::vector<unsigned char>& pixels);
// Pictures too large to hold whole, written row by row: fill(y, row) gives
// row y of w x channels bytes. PNG through libpng (fastest compression),
// JPEG (one channel, grey, or three) through libjpeg.
using RowFill = std::function<void(int y, unsigned char* row)>;
bool WriteLargePng(const std::string& path, int w, int h, int channels, const RowFill& fill);
bool WriteLargeJpeg(const std::string& path, int w, int h, int channels, const RowFill& fill);
bool WriteBmp(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb);
// A greyscale (one-component) JPEG of one flat grey value.
bool WriteGreyJpeg(const std::string& path, int w, int h, unsigned char value);

}  // namespace vtest
