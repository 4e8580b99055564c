// CPU-side pictures: 32-bit pixel words 0xAARRGGBB (bytes B, G, R, A), row 0
// the top row. Read from and written to uncompressed TGA files, combined by
// scaled copies with thirteen alpha rules, and exchanged with textures.
#pragma once
#include "Engine/EngTypes.h"

class EngTexture;

// Combining rule of FillFromOtherTga and FillFromTextureData (0..12).
typedef int EngTgaAlphaType;

enum { ENG_TGA_HEADER_SIZE = 18 };

class EngTga {
public:
    EngTga();
    EngTga(int w, int h, int bpp);
    EngTga(int w, int h, int bpp, float r, float g, float b, float a);
    explicit EngTga(const char* file);
    ~EngTga();
    EngTga(const EngTga&) = delete;
    EngTga& operator=(const EngTga&) = delete;

    void Destroy();
    char CreateWithColour(int w, int h, int bpp, float r, float g, float b, float a);
    char Create(int w, int h, int bpp);
    char CreateFromOtherTga(EngTga* src, char create);
    char CreateFromTwiceSizeData(EngTga* src, char create);
    char CreateFromTexture(EngTexture* texture);
    char CreateFromTextureData(int w, int h, int bpp, unsigned char* pixels);

    // Files.
    char LoadFromFile(const char* file, char create);
    char GetSizeFromFile(const char* file, int* w, int* h, int* bpp);
    char SaveToFile(const char* file);
    char SaveToFileFromTexture(const char* file, EngTexture* texture);

    // Pixels.
    char SetDataPartColour(int x, int y, int w, int h, float r, float g, float b, float a);
    char SetDataEntryToColour(int x, int y, float r, float g, float b);
    void SetDataEntryToColourNoChecks(int x, int y, float r, float g, float b);
    char InvertAlpha();
    char InvertAlphaWithFade(float f);
    char FadeAlpha(float f);
    static EngUInt32 AverageTwoPixels(EngUInt32 p, EngUInt32 q);
    char FillFromOtherTga(int sx, int sy, int sw, int sh, EngTga* src, int dx, int dy, int dw,
                          int dh, char flipX, char flipY, EngTgaAlphaType type, char alphaOnly,
                          float factor, char invertFactor);
    char FillFromTexture(int sx, int sy, int sw, int sh, EngTexture* texture, int dx, int dy,
                         int dw, int dh, char flipX, char flipY, EngTgaAlphaType type,
                         float factor);
    char FillFromTextureData(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                             char flipX, char flipY, EngTgaAlphaType type, float factor, int texW,
                             int texH, int texBpp, unsigned char* pixels);
    char FillTexture(EngTexture* texture);
    // Makes the (not yet made) texture from this 32-bit picture, whose sides
    // are powers of two, in one upload.
    char MakeTexture(EngTexture* texture);
    // This 32-bit picture's pixels as a texture upload takes them (R, G, B,
    // A bytes), newly allocated (free()); null when there are none.
    unsigned char* TextureBytes() const;

    // OpenGL halves of the operations that meet a texture.
    char FillFromTexture_GL(int sx, int sy, int sw, int sh, EngTexture* texture, int dx, int dy,
                            int dw, int dh, char flipX, char flipY, EngTgaAlphaType type,
                            float factor);
    char FillFromTextureData_GL(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                                char flipX, char flipY, EngTgaAlphaType type, float factor,
                                int texW, int texH, int texBpp, unsigned char* pixels);
    char FillTexture_GL(EngTexture* texture);

    EngUInt32* GetData() { return m_data; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBpp() const { return m_bpp; }
    int GetSize() const { return m_size; }

    // The picture: width x height words, row 0 the top row; null when empty.
    EngUInt32* m_data;
    int m_width;
    int m_height;
    int m_bpp;
    int m_size;

private:
    char DoSaveToFile(const char* file, EngTexture* texture);
    char ReadRows(void* file, const char* name, int bits);
};

// Builds the pixel word 0xAARRGGBB from four bytes.
inline EngUInt32 EngTgaMakePixel(unsigned a, unsigned r, unsigned g, unsigned b) {
    return ((EngUInt32)(a & 0xFF) << 24) | ((EngUInt32)(r & 0xFF) << 16) |
           ((EngUInt32)(g & 0xFF) << 8) | (EngUInt32)(b & 0xFF);
}
