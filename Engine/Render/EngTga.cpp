// CPU pictures: creation, TGA files, pixel edits and copies between pictures.
#include "Engine/Render/EngTga.h"

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/Render/EngImageLimits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Compared byte for byte with the first 12 bytes of a file, so a header that differs in any of
// them is refused before its size is looked at.
const unsigned char kTgaFixedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The reader takes the 12 fixed bytes and then 6 more into one buffer of ENG_TGA_HEADER_SIZE, so
// the three numbers have to change together.
static_assert(ENG_TGA_HEADER_SIZE == sizeof(kTgaFixedHeader) + 6, "TGA header is 18 bytes");

// A pixel is one 32-bit word with alpha in the top byte, then red, green and blue: 0x80FF4020
// gives 128, 255, 64 and 32.
inline unsigned TgaA_(EngUInt32 p) { return (p >> 24) & 0xFF; }
inline unsigned TgaR_(EngUInt32 p) { return (p >> 16) & 0xFF; }
inline unsigned TgaG_(EngUInt32 p) { return (p >> 8) & 0xFF; }
inline unsigned TgaB_(EngUInt32 p) { return p & 0xFF; }
inline unsigned TgaCap(unsigned v) { return v > 255 ? 255 : v; }
inline unsigned Min3(unsigned a, unsigned b, unsigned c) { return std::min(a, std::min(b, c)); }

// Reads the 18-byte header; 1 when the fixed part is right.
char TgaReadHeader(EngFile& f, int* w, int* h, int* bits) {
    unsigned char head[ENG_TGA_HEADER_SIZE];
    if (f.FRead(head, 12) != 12 || std::memcmp(head, kTgaFixedHeader, 12) != 0) return 0;
    // Width and height are two bytes each, low byte first, so they run from 0 to 65535. A zero
    // size passes here and is left to the callers. Success leaves the file position on the first
    // pixel byte, where ReadRows starts.
    if (f.FRead(head + 12, 6) != 6) return 0;
    *w = head[12] | (head[13] << 8);
    *h = head[14] | (head[15] << 8);
    *bits = head[16];
    return 1;
}

}  // namespace

EngTga::EngTga() : m_data(nullptr), m_width(0), m_height(0), m_bpp(0), m_size(0) {}

// A constructor has no result to return, so a failed Create shows only as m_data still being null.
EngTga::EngTga(int w, int h, int bpp) : EngTga() { Create(w, h, bpp); }

EngTga::EngTga(int w, int h, int bpp, float r, float g, float b, float a) : EngTga() {
    CreateWithColour(w, h, bpp, r, g, b, a);
}

EngTga::EngTga(const char* file) : EngTga() { LoadFromFile(file, 1); }

EngTga::~EngTga() { Destroy(); }

// Only the pointer is reset; width, height and size keep their old values. That is why the other
// methods test m_data and don't rely on the size alone.
void EngTga::Destroy() {
    std::free(m_data);
    m_data = nullptr;
}

// Allocates the pixels for a picture that has none; existing data must go through Destroy first.
// One negative colour part is enough to skip the fill, which leaves the memory uninitialised, so
// the caller then has to write every pixel.
char EngTga::CreateWithColour(int w, int h, int bpp, float r, float g, float b, float a) {
    if (w <= 0 || h <= 0 || bpp != 32 || !EngImageSizeIsSane(w, h, 4)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    if (m_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Data already created");
        return 0;
    }
    m_data = (EngUInt32*)std::malloc((size_t)w * (size_t)h * 4);
    if (!m_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    m_width = w;
    m_height = h;
    m_bpp = bpp;
    // Size in bytes, not pixels: 4 by 2 gives 32. LoadFromFile compares against this same product
    // when it reuses a picture.
    m_size = w * h * 4;
    if (r >= 0 && g >= 0 && b >= 0 && a >= 0) {
        EngUInt32 p = EngTgaMakePixel(EngImageFloatToByte(a), EngImageFloatToByte(r),
                                      EngImageFloatToByte(g), EngImageFloatToByte(b));
        std::fill(m_data, m_data + (size_t)w * h, p);
    }
    return 1;
}

// The -1 values select the path without a fill, so the pixels hold nothing meaningful yet.
char EngTga::Create(int w, int h, int bpp) { return CreateWithColour(w, h, bpp, -1, -1, -1, -1); }

// With create set, this picture must be empty and takes its size from the source. Otherwise it
// must already have exactly the source's size, and its memory is reused.
char EngTga::CreateFromOtherTga(EngTga* src, char create) {
    if (create) {
        if (!src || !src->m_data || src->m_bpp != 32 || src->m_width < 2 || src->m_height < 2 ||
            m_data) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters [1]");
            return 0;
        }
        if (!Create(src->m_width, src->m_height, 32)) return 0;
    } else if (!src || !src->m_data || src->m_bpp != 32 || !m_data || m_bpp != 32 ||
               src->m_width != m_width || src->m_height != m_height) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters [2]");
        return 0;
    }
    std::memcpy(m_data, src->m_data, (size_t)m_width * m_height * 4);
    return 1;
}

// Halves a picture by averaging each 2 by 2 block. With create set, an odd last column or row is
// dropped, so 5 by 5 becomes 2 by 2; without it the source must be exactly twice this size.
char EngTga::CreateFromTwiceSizeData(EngTga* src, char create) {
    if (create) {
        if (!src || !src->m_data || src->m_bpp != 32 || src->m_width < 2 || src->m_height < 2 ||
            m_data) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters [1]");
            return 0;
        }
        if (!Create(src->m_width >> 1, src->m_height >> 1, 32)) return 0;
    } else if (!src || !src->m_data || src->m_bpp != 32 || !m_data || m_bpp != 32 ||
               src->m_width != 2 * m_width || src->m_height != 2 * m_height) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters [2]");
        return 0;
    }
    // Rows are stepped by the full source width, not by 2 * m_width, which would drift by one
    // pixel per row when the source width is odd.
    const int sw = src->m_width;
    for (int y = 0; y < m_height; y++) {
        const EngUInt32* r0 = src->m_data + (size_t)(2 * y) * sw;
        const EngUInt32* r1 = r0 + sw;
        for (int x = 0; x < m_width; x++) {
            // Rounding down happens at both levels, so results lean dark: channel values 1, 2, 2,
            // 2 give 1 and 2, then 1, although their mean is 1.75.
            m_data[(size_t)y * m_width + x] =
                AverageTwoPixels(AverageTwoPixels(r0[2 * x], r0[2 * x + 1]),
                                 AverageTwoPixels(r1[2 * x], r1[2 * x + 1]));
        }
    }
    return 1;
}

// The picture is always 32-bit; bpp describes only the incoming pixels. If the fill fails, the new
// memory is released so that a later create can succeed.
char EngTga::CreateFromTextureData(int w, int h, int bpp, unsigned char* pixels) {
    if (!Create(w, h, 32)) return 0;
    if (!FillFromTextureData(0, 0, w, h, 0, 0, w, h, 0, 0, 2, 1.0f, w, h, bpp, pixels)) {
        Destroy();
        return 0;
    }
    return 1;
}

// ---- files ----

char EngTga::GetSizeFromFile(const char* file, int* w, int* h, int* bpp) {
    EngFile f;
    if (!file || !f.OpenForReadingIfExists(file, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", file ? file : "");
        return 0;
    }
    int fw = 0, fh = 0, bits = 0;
    if (!TgaReadHeader(f, &fw, &fh, &bits)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problems [0] loading file <%s>", file);
        return 0;
    }
    // The outputs are written before the verdict, so a 24-bit file yields its size and 24 along
    // with a result of 0. Each pointer may be null.
    if (w) *w = fw;
    if (h) *h = fh;
    if (bpp) *bpp = bits;
    return fw > 0 && fh > 0 && bits == 32;
}

char EngTga::LoadFromFile(const char* file, char create) {
    EngFile f;
    if (!file || !f.OpenForReadingIfExists(file, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open file <%s>", file ? file : "");
        return 0;
    }
    int w = 0, h = 0, bits = 0;
    if (!TgaReadHeader(f, &w, &h, &bits)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problems [0] loading file <%s>", file);
        return 0;
    }
    // A 24-bit file is widened to 32 bits in memory. The depth on disk is kept apart because it
    // sets the byte count and the way ReadRows decodes.
    const int file_bits = bits;
    if (bits == 24) bits = 32;
    if (w == 0 || h == 0 || (bits != 16 && bits != 32)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad Format in file: <%s>", file);
        return 0;
    }
    // The pixel data must all be there before anything is allocated for it.
    const char* short_msg = file_bits == 24 ? "Problems reading data [3] in file <%s>"
                                            : "Problems reading data [2] in file <%s>";
    if (file_bits != 16) {
        // 64-bit arithmetic is needed here: 65535 by 65535 at 4 bytes is 17179344900, which does
        // not fit in 32 bits.
        unsigned long long need = (unsigned long long)w * h * (file_bits / 8);
        unsigned long long have = f.GetSize();
        // The first test keeps the unsigned subtraction from wrapping. A 2 by 2 picture of 24 bits
        // needs 12 bytes, so the file must hold at least 30; extra bytes at the end are accepted.
        if (have < ENG_TGA_HEADER_SIZE || have - ENG_TGA_HEADER_SIZE < need) {
            DebugErrorAlt(__PRETTY_FUNCTION__, short_msg, file);
            return 0;
        }
    }
    if (!create && file_bits == 16) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad Format in file: <%s>", file);
        return 0;
    }
    if (create) {
        if (m_data) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Data [1]");
            return 0;
        }
        if (!Create(w, h, bits)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create m_data");
            return 0;
        }
    } else {
        if (!m_data) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Data [1]");
            return 0;
        }
        if (m_bpp != 32 || m_width != w || m_height != h || m_size != w * h * 4) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Data [2]");
            return 0;
        }
    }
    // Only memory made by this call is released on failure. A reused picture stays allocated, but
    // rows read before the failure have already been overwritten.
    if (!ReadRows(&f, file, file_bits)) {
        if (create) Destroy();
        return 0;
    }
    return 1;
}

// Rows of the file, bottom row first, into data rows height - 1 .. 0.
char EngTga::ReadRows(void* file, const char* name, int bits) {
    // The pointer must be an open EngFile standing just past the header, and m_data must already
    // match the file's size. With height 4, the first row read lands in data row 3, so data row 0
    // is the top of the picture.
    EngFile& f = *(EngFile*)file;
    if (bits == 32) {
        for (int r = 0; r < m_height; r++) {
            EngUInt32* row = m_data + (size_t)(m_height - 1 - r) * m_width;
            EngUInt32 n = (EngUInt32)m_width * 4;
            if (f.FRead(row, n) != n) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Problems reading data [2] in file <%s>", name);
                return 0;
            }
            EngFileReverseWordBitsForPlatform(row, n);
        }
        return 1;
    }
    // Three bytes per pixel can't be read straight into 32-bit words, so each row goes through
    // this buffer, which is freed on both ways out.
    unsigned char* scratch = (unsigned char*)std::malloc((size_t)m_width * 3);
    if (!scratch) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    for (int r = 0; r < m_height; r++) {
        EngUInt32 n = (EngUInt32)m_width * 3;
        if (f.FRead(scratch, n) != n) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Problems reading data [3] in file <%s>", name);
            std::free(scratch);
            return 0;
        }
        EngUInt32* row = m_data + (size_t)(m_height - 1 - r) * m_width;
        // The file stores blue, green, red. It has no alpha, so every pixel becomes opaque.
        for (int x = 0; x < m_width; x++)
            row[x] = EngTgaMakePixel(255, scratch[3 * x + 2], scratch[3 * x + 1], scratch[3 * x]);
    }
    std::free(scratch);
    return 1;
}

char EngTga::SaveToFile(const char* file) { return DoSaveToFile(file, nullptr); }

// ---- pixel edits ----

char EngTga::SetDataPartColour(int x, int y, int w, int h, float r, float g, float b, float a) {
    // A negative size means the full width or height, which then passes the range check only when
    // x or y is 0.
    if (w < 0) w = m_width;
    if (h < 0) h = m_height;
    if (!m_data || m_bpp != 32 || x < 0 || x >= m_width || y < 0 || y >= m_height ||
        x + w > m_width || y + h > m_height) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    EngUInt32 p = EngTgaMakePixel(EngImageFloatToByte(a), EngImageFloatToByte(r),
                                  EngImageFloatToByte(g), EngImageFloatToByte(b));
    // Here y counts from the bottom, while data rows count from the top. With height 10, y 0 and h
    // 3, rows 7 to 9 are filled.
    for (int row = m_height - y - h; row <= m_height - y - 1; row++)
        std::fill(m_data + (size_t)row * m_width + x, m_data + (size_t)row * m_width + x + w, p);
    return 1;
}

char EngTga::SetDataEntryToColour(int x, int y, float r, float g, float b) {
    if (!m_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid m_data");
        return 0;
    }
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid pos [%d,%d]", x, y);
        return 0;
    }
    // The caller's y counts from the bottom; the unchecked method takes a data row from the top,
    // so the flip is done here.
    SetDataEntryToColourNoChecks(x, m_height - 1 - y, r, g, b);
    return 1;
}

// The caller must guarantee that m_data exists and that x and y, a data row, are in range. The
// pixel's alpha is overwritten with 0.
void EngTga::SetDataEntryToColourNoChecks(int x, int y, float r, float g, float b) {
    m_data[(size_t)y * m_width + x] = EngTgaMakePixel(0, EngImageFloatToByte(r),
                                                      EngImageFloatToByte(g), EngImageFloatToByte(b));
}

char EngTga::InvertAlpha() { return InvertAlphaWithFade(1.0f); }

char EngTga::InvertAlphaWithFade(float f) {
    if (!m_data || m_bpp != 32) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter");
        return 0;
    }
    // A factor outside 0 up to but not including 1 means no fading, only inversion. Alpha 55
    // inverts to 200, and a factor of 0.5 then makes it 100.
    const bool fade = f >= 0.0f && f < 1.0f;
    for (size_t i = 0; i < (size_t)m_width * m_height; i++) {
        unsigned a = 255 - TgaA_(m_data[i]);
        if (fade) a = (unsigned)(int)((float)a * f);
        m_data[i] = (m_data[i] & 0x00FFFFFFu) | ((EngUInt32)(a & 0xFF) << 24);
    }
    return 1;
}

char EngTga::FadeAlpha(float f) {
    if (!m_data || m_bpp != 32) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameter");
        return 0;
    }
    // An out-of-range factor leaves the picture as it is and still counts as success.
    if (f < 0.0f || f > 1.0f) return 1;
    for (size_t i = 0; i < (size_t)m_width * m_height; i++) {
        unsigned a = (unsigned)(int)((float)TgaA_(m_data[i]) * f);
        m_data[i] = (m_data[i] & 0x00FFFFFFu) | ((EngUInt32)(a & 0xFF) << 24);
    }
    return 1;
}

// Channels are averaged separately so that no carry spills into a neighbour. Halves round down:
// 254 and 255 give 254.
EngUInt32 EngTga::AverageTwoPixels(EngUInt32 p, EngUInt32 q) {
    return EngTgaMakePixel((TgaA_(p) + TgaA_(q)) >> 1, (TgaR_(p) + TgaR_(q)) >> 1, (TgaG_(p) + TgaG_(q)) >> 1,
                           (TgaB_(p) + TgaB_(q)) >> 1);
}

// ---- combining another picture ----

namespace {

// Blend weight from the source's darkest channel for types 5..8.
int DarknessWeight(EngTgaAlphaType type, EngUInt32 s, float factor, char invert_factor) {
    // The result is the source's share: 0 keeps the destination, 255 takes the source. Types 5 and
    // 7 let bright source pixels cover, types 6 and 8 dark ones.
    int n = (int)Min3(TgaR_(s), TgaG_(s), TgaB_(s));
    int k = (type == 5 || type == 7) ? n : 255 - n;
    // Types 6 and 5 cut the weight before the factor applies. Type 6 covers fully once the darkest
    // channel is below 191; type 5 drops out when it is 190 or less.
    if (type == 6 && k > 64) k = 255;
    if (type == 5 && k <= 190) k = 0;
    // Below 1 the factor pulls the weight towards 0, or towards 255 when inverted. Weight 155 at
    // 0.5 becomes 77, or 205 inverted. The clamp catches what a negative factor produces.
    if (factor < 1.0f)
        k = invert_factor ? 255 - (int)((float)(255 - k) * factor) : (int)((float)k * factor);
    return std::clamp(k, 0, 255);
}

EngUInt32 BlendByAlpha(EngUInt32 d, EngUInt32 s, unsigned a) {
    // Each product is divided separately, so truncation can cost one step: mixing 100 with 100 at
    // alpha 128 gives 49 + 50 = 99. The destination keeps its own alpha.
    auto mix = [a](unsigned dc, unsigned sc) { return TgaCap(dc * (255 - a) / 255 + sc * a / 255); };
    return EngTgaMakePixel(TgaA_(d), mix(TgaR_(d), TgaR_(s)), mix(TgaG_(d), TgaG_(s)), mix(TgaB_(d), TgaB_(s)));
}

EngUInt32 CombinePixel(EngUInt32 d, EngUInt32 s, EngTgaAlphaType type, unsigned a, float factor,
                       char invert_factor) {
    switch (type) {
        case 1:
            return (d & 0xFF000000u) | (s & 0x00FFFFFFu);
        case 4:
            return BlendByAlpha(d, s, a);
        case 5:
        case 6:
        case 7:
        case 8: {
            unsigned k = (unsigned)DarknessWeight(type, s, factor, invert_factor);
            // Dividing once after the sum keeps equal colours unchanged, unlike BlendByAlpha.
            auto mix = [k](unsigned dc, unsigned sc) { return TgaCap((sc * k + dc * (255 - k)) / 255); };
            return EngTgaMakePixel(TgaA_(d), mix(TgaR_(d), TgaR_(s)), mix(TgaG_(d), TgaG_(s)), mix(TgaB_(d), TgaB_(s)));
        }
        case 9:
            // The two ends return a whole pixel, so at 255 the source's own alpha comes along,
            // while any value between keeps the destination's alpha.
            if (a == 0) return d;
            if (a == 255) return s;
            return BlendByAlpha(d, s, a);
        case 12: {
            // The source acts as a mask that darkens the destination: with 51 as its darkest
            // channel, 200 becomes 40. White leaves the colour alone, and alpha is replaced in
            // both cases.
            unsigned n = Min3(TgaR_(s), TgaG_(s), TgaB_(s));
            if (n == 255) return (d & 0x00FFFFFFu) | ((EngUInt32)a << 24);
            return EngTgaMakePixel(a, TgaR_(d) * n / 255, TgaG_(d) * n / 255, TgaB_(d) * n / 255);
        }
        default:
            return s;
    }
}

}  // namespace

// Copies a source rectangle into a destination rectangle, scaling by picking single pixels without
// smoothing. Both y positions are data rows counted from the top, unlike in SetDataPartColour.
char EngTga::FillFromOtherTga(int sx, int sy, int sw, int sh, EngTga* src, int dx, int dy, int dw,
                              int dh, char flipX, char flipY, EngTgaAlphaType type, char alphaOnly,
                              float factor, char invertFactor) {
    if (!src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No other tga");
        return 0;
    }
    // Negative sizes stand for the whole width or height of the respective picture; zero is
    // refused just below.
    if (sw < 0) sw = src->m_width;
    if (sh < 0) sh = src->m_height;
    if (dw < 0) dw = m_width;
    if (dh < 0) dh = m_height;
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    if (src->m_bpp != 32 || src->m_width <= 0 || src->m_size <= 0 || !src->m_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid source");
        return 0;
    }
    if (m_bpp != 32 || m_width <= 0 || m_height <= 0 || m_size <= 0 || !m_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid dest");
        return 0;
    }
    if (sx < 0 || sy < 0 || dx < 0 || dy < 0 || sx + sw > src->m_width || sy + sh > src->m_height ||
        dx + dw > m_width || dy + dh > m_height) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sizes");
        return 0;
    }
    // Mirrors the start so that the later per-pixel flip reads the same rectangle backwards. With
    // width 10, sx 2 and sw 3, sx becomes 5, and columns 5, 6, 7 turn into 4, 3, 2.
    if (flipX) sx = src->m_width - sw - sx;
    if (flipY) sy = src->m_height - sh - sy;
    for (int i = 0; i < dh; i++) {
        // Maps each destination row back to a source row, rounding down: 4 rows stretched over 8
        // are read as 0, 0, 1, 1, 2, 2, 3, 3.
        int row = sy + (int)((float)i * (float)sh / (float)dh);
        if (flipY) row = src->m_height - 1 - row;
        const EngUInt32* srow = src->m_data + (size_t)row * src->m_width;
        EngUInt32* drow = m_data + (size_t)(dy + i) * m_width;
        for (int j = 0; j < dw; j++) {
            int col = sx + (int)((float)j * (float)sw / (float)dw);
            if (flipX) col = src->m_width - 1 - col;
            EngUInt32 s = srow[col];
            // A reference, so the assignments below write straight into the picture.
            EngUInt32& d = drow[dx + j];
            int a = (int)TgaA_(s);
            if (factor < 1.0f)
                a = invertFactor ? 255 - (int)((float)(255 - a) * factor) : (int)((float)a * factor);
            a = std::clamp(a, 0, 255);
            // In this mode the type is ignored and the colour stays. Otherwise types 5 to 8 ignore
            // this alpha and apply the factor to their own weight.
            if (alphaOnly)
                d = (d & 0x00FFFFFFu) | ((EngUInt32)a << 24);
            else
                d = CombinePixel(d, s, type, (unsigned)a, factor, invertFactor);
        }
    }
    return 1;
}
