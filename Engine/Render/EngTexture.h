// Textures: the handle through which the program holds one image on the
// graphics card, draws it as a quad and edits its pixels. The front forwards
// every call to its OpenGL back end (EngTextureGL.h).
#pragma once
#include "Engine/Render/EngImageLimits.h"
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

class EngTextureGL;

// Four vertices in strip order, with texture coordinates and colours.
struct EngTextureCornersInfo {
    float pos[4][3];
    float tc[4][2];
    float colour[4][4];
};

// Settings of CopyPartFromAnotherTexture: 0 plain alpha blend, 1 and 2 the
// blends by the source's darkness.
struct EngTextureCopyPartSettings {
    int blend_type;
};

// Passed to every call of a pixel access; the texture keeps the access's
// state itself and never touches this record.
struct EngTextureGetPixelDataInfo {
    int unused;
};

class EngTexture {
public:
    EngTexture();
    ~EngTexture();
    EngTexture(const EngTexture&) = delete;
    EngTexture& operator=(const EngTexture&) = delete;

    // Lifetime and state.
    char Create();
    char Destroy();
    char DestroyAllExceptTextureInMemory_GL();
    char IsOk();
    int GetWidth();
    int GetHeight();
    int GetOrigWidth();
    int GetOrigHeight();
    int GetNumChannels();
    TexCoords* GetTCs();
    char GetTCs(float* left_u, float* top_v, float* right_u, float* bottom_v);
    char Set3dDrawDir(char dir);
    char Get3dDrawDir();
    char IsTextureLoadedToMemory();
    char IsTextureLoadedToMemoryAndReadyToBeLoaded();
    char GetTexInMemoryInfo(int* w, int* h, int* orig_w, int* orig_h, int* channels);
    char FreeTextureInMemory();
    char BindTexture_GL();
    char UnbindTexture_GL();
    EngTextureGL* GetTextureGL() { return m_gl; }

    // Loading from files (alpha types: 0 opaque, 1 transparent, 2 and 7 the
    // file's alpha, 3 brightest channel, 4 and 5 ramps of it, 6 darkest).
    char LoadFromFile(const char* file, char with_alpha, char alpha_type);
    // As LoadFromFile; a picture with a side above fit_side is shrunk by a
    // whole factor while it is decoded, so that it never exists in memory at
    // a size its use cannot show.
    char LoadFromFileFitting(const char* file, char with_alpha, char alpha_type, int fit_side);
    char LoadFromBmpFile(const char* file, char with_alpha, char alpha_type);
    char LoadFromTgaFile(const char* file, char with_alpha, char alpha_type);
    char LoadFromJpegFile(const char* file, char with_alpha, char alpha_type);
    char LoadFromPngFile(const char* file, char with_alpha, char alpha_type);
    char LoadFromFileUsingExt(const char* file, char with_alpha, char alpha_type, int unused);
    char LoadFromFileToMemory(const char* file, char with_alpha, char alpha_type, char scale);
    char LoadFromFileToMemoryUsingExt(const char* file, char with_alpha, char alpha_type, int unused);
    char LoadFromFileAndShrinkToHalfSize_GL(const char* file, char with_alpha, char alpha_type);
    char ShrinkDataInMemoryToHalfSize_GL();
    char UpscaleImageDataInMemoryToNearestPowerOfTwoFast_GL(TexCoords* tc);

    // Memory image and upload.
    char LoadEmptyTextureToMemory(int* w, int* h, char alpha);
    char LoadFromTextureInMemory(TexCoords* tc);
    // This texture's picture in memory made a copy of the other's.
    char LoadFromOtherMemoryImage(EngTexture* from);
    char CreateEmptyTexture(int w, int h, char alpha);
    char CreateEmptyTexture(int* w, int* h, char alpha);
    // From a finished image (malloc'ed, which the texture takes) in one upload.
    char CreateFromPixels(unsigned char* data, int w, int h, int channels);

    // Positioning (stored only).
    void PositionRatioed(int x, int y, int w, int h);
    void PositionRatioed(float x, float y, float w, float h);
    void PositionRatioed(Dimension const* dim);
    void PositionPure(float x, float y, float w, float h);
    void PositionPure(Dimension const* dim);
    void Position3dVec3(char axis, Vector3d* a, Vector3d* b);

    // Appearance.
    void SetTextureCoordinates(float l, float t, float r, float b);
    void SetTextureCoordinates(TexCoords* tc);
    void RestoreTexCoordinates();
    void SetColour(float r, float g, float b, float a);
    void SetColour(ColourRGBA const* colour);
    void RestoreColour();
    void RestoreColourAndAlpha();
    void SetAlphaLevel(float a);
    void SetCornerColour(int corner, float r, float g, float b, float a);
    void SetCornerColour(int corner, ColourRGBA const* colour);
    void SetNormal(float x, float y, float z);

    // Drawing.
    void Draw();
    void DrawPure();
    void PositionRatioedAndDraw(int x, int y, int w, int h);
    void PositionRatioedAndDraw(float x, float y, float w, float h);
    void PositionRatioedAndDraw(Dimension const* dim);
    void PositionPureAndDraw(float x, float y, float w, float h);
    void PositionPureAndDraw(Dimension const* dim);
    void DrawWithColour(float r, float g, float b, float a);
    void DrawWithColour(ColourRGBA const* colour);
    void DrawWithColourPure(float r, float g, float b, float a);
    void DrawPart(float l, float t, float r, float b);
    void DrawPart(TexCoords* tc);
    void DrawPartPure(float l, float t, float r, float b);
    void DrawPartPure(TexCoords* tc);
    void DrawPartWithColour(float l, float t, float r, float b, float cr, float cg, float cb, float ca);
    void DrawPartWithColour(float l, float t, float r, float b, ColourRGBA const* colour);
    void DrawPartWithColour(TexCoords* tc, ColourRGBA const* colour);
    void DrawPartWithColourPure(float l, float t, float r, float b, float cr, float cg, float cb,
                                float ca);
    void DrawPartWithColourPure(TexCoords* tc, float cr, float cg, float cb, float ca);
    void DrawInParts(float cw, float ch, float tcw, float tch, char centre);
    void DrawInPartsPure(float cw, float ch, float tcw, float tch, char centre);
    void DrawInPartsHorz(float cw, float tcw, char middle);
    void DrawInPartsHorzPure(float cw, float tcw, char middle);
    void DrawInPartsVert(float ch, float tch, char middle);
    void DrawInPartsVertPure(float ch, float tch, char middle);
    void DrawSpecifyingCorners(EngTextureCornersInfo* info);

    // Pixel operations: each reads the whole texture back, edits it and
    // uploads it again.
    char TransformPixels(int type, int x, int y, int w, int h, float r, float g, float b, float a);
    char SetPartColour(int x, int y, int w, int h, float r, float g, float b, float a);
    char InvertTexturePart(int x, int y, int w, int h, float r, float g, float b, float a);
    char MultiplyTextPartColour(int x, int y, int w, int h, float r, float g, float b, float a);
    char PowerTextPartColour(int x, int y, int w, int h, float r, float g, float b, float a);
    char ClearTexturePart(int x, int y, int w, int h);
    char CopyPartFromAnotherTexture(EngTexture* from, float fx, float fy, float fw, float fh,
                                    float tx, float ty, float tw, float th, char blend,
                                    EngTextureCopyPartSettings* settings);
    char CopyPartFromAnotherTexture(EngTexture* from, int fx, int fy, int fw, int fh, int tx,
                                    int ty, int tw, int th, char blend,
                                    EngTextureCopyPartSettings* settings);
    // The copy between pictures decoded into memory, before their upload.
    char CopyPartFromAnotherMemoryImage(EngTexture* from, int fx, int fy, int fw, int fh, int tx, int ty, int tw,
                                        int th, char blend);
    char CopyAlphaChannelFromAnotherTexture(EngTexture* from, int fx, int fy, int fw, int fh,
                                            int tx, int ty, int tw, int th);
    char PrepareToGetPixelData(EngTextureGetPixelDataInfo* info);
    unsigned char* GetPixelDataBuffer(EngTextureGetPixelDataInfo* info);
    char GetPixelData(EngTextureGetPixelDataInfo* info, int x, int y, unsigned char* r,
                      unsigned char* g, unsigned char* b, unsigned char* a);
    char SetPixelData(EngTextureGetPixelDataInfo* info, int x, int y, unsigned char r,
                      unsigned char g, unsigned char b, unsigned char a);
    char UpdateTextureFromModifiedPixelDataBuffer(EngTextureGetPixelDataInfo* info);
    char RestoreAfterGettingPixelData(EngTextureGetPixelDataInfo* info);
    char SetTextureFromExternalPixelDataBuffer(unsigned char* pixels, char has_alpha);

private:
    EngTextureGL* m_gl;
};

// Image kind by extension: bmp 1, tga 2, jpg/jpeg 3, png 4, dat datValue.
int EngTexture_GetFileExt(const char* file, int datValue);
// What of the device shapes a picture decoded to memory: whether it keeps
// its own size (else it is scaled to powers of two), the largest side
// decoded, and whether one-channel pictures stay one channel.
void EngTextureDecodeConditions(int* keeps_size, int* side_limit, int* luminance);
// Alpha of one pixel made from its brightness for the alpha types.
unsigned char EngTexture_GetPixelAlphaFromBrightness(char type, unsigned char r, unsigned char g,
                                                     unsigned char b);
// The power-of-two size that an image is resampled to on this device.
void EngTextureGetClosestPowerOf2_GL(int w, int h, int* pw, int* ph);
// Decoders of the loading stage; the buffers are freed with free(). A
// picture with a side above maxSide, or whose file cannot hold the data its
// header claims, is refused before its pixels are allocated. With fitSide
// above 0, a picture with a side above it is shrunk by a whole factor while
// it is decoded until both sides are within fitSide (*w and *h give the
// shrunk sides).
unsigned char* EngTextureGL_JpegLoadTextureToData(const char* file, int forceChannels,
                                                  char alphaType, int* w, int* h, int* channels,
                                                  int maxSide = ENG_IMAGE_MAX_SIDE, int fitSide = 0);
unsigned char* SOIL_load_OGL_texture_to_memory(const char* file, int forceChannels,
                                               unsigned int flags, int* w, int* h, int* channels,
                                               int maxSide = ENG_IMAGE_MAX_SIDE, int fitSide = 0);
// The last failure text of SOIL_load_OGL_texture_to_memory.
const char* EngTextureGL_LastLoadResult();
void EngTextureGL_AverageTwoRGBPixels(const unsigned char* p, const unsigned char* q,
                                      unsigned char* out);
void EngTextureGL_AverageTwoRGBAPixels(const unsigned char* p, const unsigned char* q,
                                       unsigned char* out);
// GL pixel format for a channel count, -1 when unsupported.
int EngTextureGL_GetTypeFromNumChannels(int channels);
