// CPU pictures meeting textures: filling from a texture's pixels, replacing a
// texture's pixels, and writing TGA files.
#include "Engine/Render/EngTga.h"

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngTextureGL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// These four split a pixel word by shifting, so the result doesn't depend on how the word lies in
// memory: 0x80FF4020 gives alpha 0x80, red 0xFF, green 0x40 and blue 0x20.
inline unsigned TgaTextureA_(EngUInt32 p) { return (p >> 24) & 0xFF; }
inline unsigned TgaTextureR_(EngUInt32 p) { return (p >> 16) & 0xFF; }
inline unsigned TgaTextureG_(EngUInt32 p) { return (p >> 8) & 0xFF; }
inline unsigned TgaTextureB_(EngUInt32 p) { return p & 0xFF; }
inline unsigned TgaTextureCap(unsigned v) { return v > 255 ? 255 : v; }

// On any other device type the three fill fronts below return 0 without a message, while
// MakeTexture and the texture branch of DoSaveToFile report an error.
bool DeviceIsGL() { return eng_main_device_type == ENG_DEVICE_TYPE_GL; }

// Words 0xAARRGGBB as texture bytes R, G, B, A.
void WordsToTextureBytes(const EngUInt32* words, size_t count, unsigned char* bytes) {
    // The caller provides 4 * count bytes. Alpha moves from the top of the word to the last byte:
    // 0x80FF4020 becomes FF, 40, 20, 80.
    for (size_t i = 0; i < count; i++) {
        const EngUInt32 p = words[i];
        bytes[4 * i] = (unsigned char)TgaTextureR_(p);
        bytes[4 * i + 1] = (unsigned char)TgaTextureG_(p);
        bytes[4 * i + 2] = (unsigned char)TgaTextureB_(p);
        bytes[4 * i + 3] = (unsigned char)TgaTextureA_(p);
    }
}

// The weight of a blending fill for one texel (types 4..12).
unsigned TexelWeight(EngTgaAlphaType type, const unsigned char* s, unsigned sa, float factor) {
    long k;
    if (type == 10) {
        // Type 10 scales the weight by the brightest channel, so black texels add nothing. With s
        // = (100, 50, 20), sa = 200 and factor 0.5 the weight is 200 * 0.5 * 100 / 255 = 39.
        unsigned m = std::max(s[0], std::max(s[1], s[2]));
        k = (long)((float)sa * factor * (float)m / 255.0f);
    } else if (type == 11) {
        // Type 11 is the counterpart: the darker the darkest channel, the heavier the texel, and
        // white adds nothing. The same texel gives 200 * 0.5 * 235 / 255 = 92.
        unsigned n = std::min(s[0], std::min(s[1], s[2]));
        // The remaining types use the factor only when it lies strictly between 0 and 1, or is
        // exactly -1 for inverted alpha. Other values, 0 and 1 among them, leave the texel's own
        // alpha as the weight.
        k = (long)((float)sa * factor * (float)(255 - n) / 255.0f);
    } else if (factor > 0.0f && factor < 1.0f) {
        k = EngMathRound((float)sa * factor);
    } else if (factor == -1.0f) {
        k = 255 - (long)sa;
    } else {
        k = (long)sa;
    }
    // Keeps the weight in 0..255. The blend computes 255 - k on unsigned values, which would wrap
    // round for a larger k.
    return (unsigned)(k & 0xFF);
}

}  // namespace

char EngTga::CreateFromTexture(EngTexture* texture) {
    if (!texture || !texture->IsOk()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not ok");
        return 0;
    }
    const int w = texture->GetWidth(), h = texture->GetHeight();
    if (!Create(w, h, 32)) return 0;
    // Type 2 copies colour and alpha and ignores the factor. Source and target have the same size,
    // so nothing is scaled.
    if (!FillFromTexture(0, 0, w, h, texture, 0, 0, w, h, 0, 0, 2, 1.0f)) {
        // Without this the object would keep the picture made by Create although its filling
        // failed.
        Destroy();
        return 0;
    }
    return 1;
}

char EngTga::FillFromTexture(int sx, int sy, int sw, int sh, EngTexture* texture, int dx, int dy,
                             int dw, int dh, char flipX, char flipY, EngTgaAlphaType type,
                             float factor) {
    if (!DeviceIsGL()) return 0;
    return FillFromTexture_GL(sx, sy, sw, sh, texture, dx, dy, dw, dh, flipX, flipY, type, factor);
}

char EngTga::FillFromTextureData(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                                 char flipX, char flipY, EngTgaAlphaType type, float factor,
                                 int texW, int texH, int texBpp, unsigned char* pixels) {
    if (!DeviceIsGL()) return 0;
    return FillFromTextureData_GL(sx, sy, sw, sh, dx, dy, dw, dh, flipX, flipY, type, factor, texW,
                                  texH, texBpp, pixels);
}

char EngTga::FillTexture(EngTexture* texture) {
    if (!DeviceIsGL()) return 0;
    return FillTexture_GL(texture);
}

char EngTga::FillFromTexture_GL(int sx, int sy, int sw, int sh, EngTexture* texture, int dx,
                                int dy, int dw, int dh, char flipX, char flipY,
                                EngTgaAlphaType type, float factor) {
    if (!texture || !texture->IsOk()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid texture");
        return 0;
    }
    EngTextureGL* gl = texture->GetTextureGL();
    if (!gl || !gl->HasGLTexture()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid GL texture");
        return 0;
    }
    unsigned char* pixels = gl->AllocAndGetTextureImageData();
    if (!pixels) return 0;
    // The bounds are checked against the size of the GL texture itself, and the channel count
    // gives the bytes per texel. The result is held in res because the read-back buffer has to be
    // released after success and failure alike.
    char res = FillFromTextureData_GL(sx, sy, sw, sh, dx, dy, dw, dh, flipX, flipY, type, factor,
                                      gl->GetWidth(), gl->GetHeight(), gl->GetNumChannels() * 8,
                                      pixels);
    gl->FreeAllocatedTextureImageData();
    return res;
}

char EngTga::FillFromTextureData_GL(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                                    char flipX, char flipY, EngTgaAlphaType type, float factor,
                                    int texW, int texH, int texBpp, unsigned char* pixels) {
    // Besides refusing empty rectangles, this keeps dw and dh from being zero where the scaling
    // divides by them.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    if (texW < 1 || texH < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid texture dimensions");
        return 0;
    }
    if (m_bpp != 32 || m_width <= 0 || m_height <= 0 || m_size <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid data");
        return 0;
    }
    // A rectangle reaching past the right or bottom edge is refused, not clipped: sx = 60 with sw
    // = 8 needs 68 columns and fails on a texture 64 wide.
    if (texW < sx + sw || texH < sy + sh || m_width < dx + dw || m_height < dy + dh) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sizes");
        return 0;
    }
    if (!m_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data");
        return 0;
    }
    if (!pixels) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texture data");
        return 0;
    }
    if (texBpp != 24 && texBpp != 32) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unsupported bpp: %d", texBpp);
        return 0;
    }
    const int bytes = texBpp / 8;
    for (int i = 0; i < dh; i++) {
        // Nearest-neighbour scaling, rounded down: 2 source rows spread over 4 target rows are
        // read as 0, 0, 1, 1, and 4 rows squeezed into 2 as 0, 2. The cap keeps the row inside the
        // texture whatever the float arithmetic yields.
        int row = std::min(sy + (int)((float)i * (float)sh / (float)dh), texH - 1);
        // The flip mirrors across the whole texture, not within the source rectangle: with 64
        // rows, row 5 becomes row 58. Columns are treated the same way below.
        if (flipY) row = texH - 1 - row;
        EngUInt32* drow = m_data + (size_t)(dy + i) * m_width;
        for (int j = 0; j < dw; j++) {
            int col = std::min(sx + (int)((float)j * (float)sw / (float)dw), texW - 1);
            if (flipX) col = texW - 1 - col;
            const unsigned char* s = pixels + ((size_t)row * texW + col) * bytes;
            // Texels of three bytes have no alpha and count as opaque, so type 3 gives them alpha
            // 0.
            const unsigned sa = bytes == 4 ? s[3] : 255;
            EngUInt32& d = drow[dx + j];
            switch (type) {
                case 0:
                case 1:
                    // Types 0 and 1 take the colour and keep the alpha that the picture already
                    // has.
                    d = EngTgaMakePixel(TgaTextureA_(d), s[0], s[1], s[2]);
                    break;
                case 2:
                    d = EngTgaMakePixel(sa, s[0], s[1], s[2]);
                    break;
                case 3:
                    d = EngTgaMakePixel(255 - sa, s[0], s[1], s[2]);
                    break;
                default: {
                    // A fully transparent texel leaves the picture as it is. Without this test a
                    // factor of -1 would turn alpha 0 into weight 255 and paint its colour at full
                    // strength.
                    if (sa == 0) break;
                    unsigned k = TexelWeight(type, s, sa, factor);
                    auto mix = [k](unsigned dc, unsigned sc) {
                        // Each product is divided, and so rounded down, on its own: dc = 100, sc =
                        // 200 and k = 128 give 49 + 100 = 149.
                        return TgaTextureCap(dc * (255 - k) / 255 + sc * k / 255);
                    };
                    // The picture's alpha grows in proportion to itself and stops at opaque: 100
                    // with k = 128 becomes 150, and 200 becomes 255. Alpha 0 stays 0, so blending
                    // never makes a fully transparent pixel visible.
                    float fa = std::min(1.0f, ((float)TgaTextureA_(d) / 255.0f) * (1.0f + (float)k / 255.0f));
                    d = EngTgaMakePixel((unsigned)(int)(fa * 255.0f), mix(TgaTextureR_(d), s[0]),
                                        mix(TgaTextureG_(d), s[1]), mix(TgaTextureB_(d), s[2]));
                    break;
                }
            }
        }
    }
    return 1;
}

char EngTga::FillTexture_GL(EngTexture* texture) {
    if (!m_data || m_size <= 0 || !texture || !texture->IsOk()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    EngTextureGL* gl = texture->GetTextureGL();
    if (!gl || gl->GetWidth() < 1 || gl->GetHeight() < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid texure");
        return 0;
    }
    if (!gl->HasGLTexture()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid texture (2)");
        return 0;
    }
    // No scaling or conversion happens here, so width, height and depth have to match exactly.
    if (gl->GetWidth() != m_width || gl->GetHeight() != m_height ||
        gl->GetNumChannels() * 8 != m_bpp) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Incompatible texure and data");
        return 0;
    }
    // A 24-bit picture and a three-channel texture pass the test above but stop here, because
    // WordsToTextureBytes writes four bytes per texel.
    if (gl->GetNumChannels() != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unsupported bpp: %d", gl->GetNumChannels() * 8);
        return 0;
    }
    // Every texel is replaced: the texture's old pixels are not read back.
    unsigned char* pixels = gl->AllocEmptyTextureImageData(0);
    if (!pixels) return 0;
    // The buffer has to be filled before the update sends it and freed only afterwards; res
    // carries the outcome past the release.
    WordsToTextureBytes(m_data, (size_t)m_width * m_height, pixels);
    char res = gl->UpdateTextureFromAllocatedImageData();
    gl->FreeAllocatedTextureImageData();
    return res;
}

// Unlike FillTexture, which replaces the pixels of a texture that exists, this one creates it.
// That the sides are powers of two is left to the caller and not tested.
char EngTga::MakeTexture(EngTexture* texture) {
    if (!m_data || m_bpp != 32 || !texture || !DeviceIsGL()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    unsigned char* pixels = TextureBytes();
    return pixels ? texture->CreateFromPixels(pixels, m_width, m_height, 4) : 0;
}

unsigned char* EngTga::TextureBytes() const {
    if (!m_data || m_bpp != 32) return nullptr;
    // The cast makes the multiplication run in size_t instead of int. A picture of 128 x 64 gives
    // 8192 pixels and 32768 bytes.
    const size_t count = (size_t)m_width * m_height;
    // Comes from malloc because the receiver releases it with free().
    unsigned char* pixels = (unsigned char*)std::malloc(count * 4);
    if (!pixels) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return nullptr;
    }
    WordsToTextureBytes(m_data, count, pixels);
    return pixels;
}

// ---- writing ----

char EngTga::SaveToFileFromTexture(const char* file, EngTexture* texture) {
    // A null texture passed on as null would make DoSaveToFile write this object's own picture.
    // The marker -1 makes it report an error instead, and is compared but never dereferenced.
    return DoSaveToFile(file, texture ? texture : (EngTexture*)-1);
}

namespace {

// The texture's pixels as words 0xAARRGGBB in read-back order.
char UpdateTexCharBufferFromGlTexture_GL(EngTexture* texture, EngUInt32* out) {
    // The out buffer has to hold one word for each texel of the GL texture; its length isn't
    // passed and can't be checked here.
    if (!texture) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
        return 0;
    }
    EngTextureGL* gl = texture->GetTextureGL();
    if (!texture->IsOk() || !gl || gl->GetWidth() <= 0 || gl->GetHeight() <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid texure");
        return 0;
    }
    if (!gl->HasGLTexture()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid texture (2)");
        return 0;
    }
    unsigned char* px = gl->AllocAndGetTextureImageData();
    if (!px) return 0;
    char res = 0;
    // An unsupported depth doesn't return at once, so that the read-back buffer is still released
    // below.
    if (gl->GetNumChannels() != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unsupported bpp: %d", gl->GetNumChannels() * 8);
    } else {
        for (size_t i = 0; i < (size_t)gl->GetWidth() * gl->GetHeight(); i++)
            out[i] = EngTgaMakePixel(px[4 * i + 3], px[4 * i], px[4 * i + 1], px[4 * i + 2]);
        res = 1;
    }
    gl->FreeAllocatedTextureImageData();
    return res;
}

}  // namespace

// Writes the picture (texture null) or a texture (texture set; -1 stands for
// a null texture argument) as an uncompressed 32-bit TGA file.
char EngTga::DoSaveToFile(const char* file, EngTexture* texture) {
    if (!file || !file[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No filename");
        return 0;
    }
    std::vector<EngUInt32> tex_words;
    int w = m_width, h = m_height;
    if (!texture) {
        if (!m_data) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
            return 0;
        }
        if (m_width <= 0 || m_height <= 0 || m_bpp != 32) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid m_data passed in (filename=%s)", file);
            return 0;
        }
    } else {
        // A texture is saved only through an object that holds no picture of its own.
        if (m_data || texture == (EngTexture*)-1 || !DeviceIsGL()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters");
            return 0;
        }
        if (!texture->IsOk() || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid texture passed in (filename=%s)", file);
            return 0;
        }
        w = texture->GetWidth();
        h = texture->GetHeight();
        try {
            tex_words.resize((size_t)w * h);
        } catch (const std::bad_alloc&) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory creating file <%s>", file);
            return 0;
        }
        // Pixels are read back before the file is created, so a failed read-back leaves any file
        // of that name untouched.
        if (!UpdateTexCharBufferFromGlTexture_GL(texture, tex_words.data())) return 0;
    }
    EngFile f;
    if (!f.CreateForWriting(file, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create file <%s>", file);
        return 0;
    }
    unsigned char head[ENG_TGA_HEADER_SIZE];
    head[0] = 0;
    {
        // Header fields, little-endian.
        const unsigned char fixed[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // The 2 in the third byte marks uncompressed true-colour data.
        std::memcpy(head, fixed, 12);
        // Width and height take two bytes each, low byte first: 640 is written as 128, 2. Sides
        // above 65535 don't fit.
        head[12] = (unsigned char)(w & 0xFF);
        head[13] = (unsigned char)((w >> 8) & 0xFF);
        head[14] = (unsigned char)(h & 0xFF);
        head[15] = (unsigned char)((h >> 8) & 0xFF);
        head[16] = 32;
        // Zero here places the origin at the bottom left, so the first row in the file is the
        // bottom one.
        head[17] = 0;
    }
    if (!f.Write(head, ENG_TGA_HEADER_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problems [0] creating file <%s>", file);
        return 0;
    }
    if (!texture) {
        std::vector<EngUInt32> row((size_t)w);
        // The picture keeps its top row first, so rows are written from last to first to suit that
        // origin.
        for (int r = h - 1; r >= 0; r--) {
            // The word conversion works in place; a copy of the row keeps it from altering the
            // picture.
            std::memcpy(row.data(), m_data + (size_t)r * w, (size_t)w * 4);
            EngFileReverseWordBitsForPlatform(row.data(), (EngUInt32)w * 4);
            if (!f.Write(row.data(), (EngUInt32)w * 4)) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Problems creating m_data [DP] in file <%s>", file);
                return 0;
            }
        }
    } else if (!f.Write(tex_words.data(), (EngUInt32)(tex_words.size() * 4))) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problems creating m_data [T] in file <%s>", file);
        return 0;
    }
    // A failed close counts as a failed save, even when every write succeeded.
    if (!f.Close()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create file <%s>", file);
        return 0;
    }
    return 1;
}
