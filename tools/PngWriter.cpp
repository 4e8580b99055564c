// PNG files: signature, header, one deflated data chunk, end.
#include "tools/PngWriter.h"

#include <zlib.h>

#include <cstdio>

#include "tools/AssetRegistry.h"

namespace assets {

namespace {

// Most significant byte first, the order PNG uses for its numbers: 258 is appended as 0, 0, 1, 2.
void Put32(std::vector<unsigned char>& out, unsigned long v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Put32(out, data.size());
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start)));
}

}  // namespace

// Needs width * height * 4 bytes in rgba, since rows are copied by position; an empty result means
// that compression failed.
std::vector<unsigned char> PngBytes(int width, int height, const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> raw;
    // One extra byte a row for the filter type: 64 x 64 pixels give 64 * 257 = 16448 bytes.
    raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const unsigned char* row = rgba.data() + static_cast<size_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    // The worst-case size, so the output fits; compress2 then replaces it with the real size, to
    // which the buffer is cut.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
    packed.resize(packed_size);

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<unsigned long>(width));
    Put32(header, static_cast<unsigned long>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> bytes = PngBytes(width, height, rgba);
    // The empty check comes first, so failed compression never reaches the file write.
    if (!bytes.empty() && WriteFileAtomic(path, bytes)) return true;
    std::fprintf(stderr, "png: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace assets
