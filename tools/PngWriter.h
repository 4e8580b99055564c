// Writes 8-bit RGBA pictures as PNG files (rows top first, 4 bytes a pixel).
#pragma once
#include <string>
#include <vector>

namespace assets {

std::vector<unsigned char> PngBytes(int width, int height, const std::vector<unsigned char>& rgba);
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace assets
