// The OpenGL back end of EngTexture: the GL texture, its drawing state, the
// image waiting in memory for upload and the read-back buffer.
#pragma once
#include "Engine/Render/EngTexture.h"

class EngTextureGL {
public:
    explicit EngTextureGL(EngTexture* owner);
    ~EngTextureGL();
    EngTextureGL(const EngTextureGL&) = delete;
    EngTextureGL& operator=(const EngTextureGL&) = delete;

    // Lifetime and state.
    char Destroy();
    char DestroyAllExceptTextureInMemory();
    char IsOk() const { return m_ok; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetOrigWidth() const { return m_orig_width; }
    int GetOrigHeight() const { return m_orig_height; }
    int GetNumChannels() const { return m_channels; }
    TexCoords* GetTCs() { return &m_tc; }
    char GetTCs(float* l, float* t, float* r, float* b);
    char Set3dDrawDir(char dir);
    char Get3dDrawDir() const { return m_3d_draw_dir; }
    char IsTextureLoadedToMemory() const { return m_mem_present; }
    char IsTextureLoadedToMemoryAndReadyToBeLoaded() const { return m_mem_present && !m_mem_pad; }
    char GetTexInMemoryInfo(int* w, int* h, int* orig_w, int* orig_h, int* channels);
    // The decoded image waiting for upload as it would be uploaded (null
    // when there is none or it still needs padding).
    const unsigned char* GetMemoryImage() const { return m_mem_present && !m_mem_pad ? m_mem_data : nullptr; }
    char FreeTextureInMemory();
    char BindTexture();
    char UnbindTexture();
    char HasGLTexture() const { return m_gl_exists; }
    unsigned int GetGLName() const { return m_gl_name; }

    // Loading (memory stage and its helpers).
    // fit_side above 0: a picture with a side above it is shrunk while it is
    // decoded until it fits (see SOIL_load_OGL_texture_to_memory).
    char LoadFromFile(const char* file, char with_alpha, char alpha_type, int fit_side = 0);
    char LoadFromFileToMemory(const char* file, char with_alpha, char alpha_type, char scale, int fit_side = 0);
    char LoadFromFileAndShrinkToHalfSize(const char* file, char with_alpha, char alpha_type);
    char ShrinkDataInMemoryToHalfSize();
    char UpscaleImageDataInMemoryToNearestPowerOfTwoFast(TexCoords* tc);
    char UpscaleImageDataInMemoryToNearestPowerOfTwo(char invert);
    char InvertImageDataInMemory();
    // Hands a decoded image (malloc'ed) to the texture as its memory image.
    void SetMemoryImage(unsigned char* data, int w, int h, int channels);
    // A copy of another texture's picture in memory (LoadFromFileToMemory),
    // to be changed and uploaded as this one's; the other keeps its own.
    char CopyMemoryImageFrom(const EngTextureGL* from);

    // Memory image and upload.
    char LoadEmptyTextureToMemory(int* w, int* h, char alpha);
    char LoadFromTextureInMemory(TexCoords* tc);
    char CreateEmptyTexture(int* w, int* h, char alpha);
    // Makes the texture from a finished image (malloc'ed, rows top first,
    // sides powers of two) in one upload; the texture takes the image.
    char CreateFromPixels(unsigned char* data, int w, int h, int channels);

    // Positioning and appearance.
    void PositionRatioed(float x, float y, float w, float h);
    char PositionPure(float x, float y, float w, float h);
    void Position3dVec3(char axis, Vector3d* a, Vector3d* b);
    void SetTextureCoordinates(float l, float t, float r, float b);
    void SetTextureCoordinates(TexCoords* tc);
    void RestoreTexCoordinates();
    void UpdateFullTextureCoordinates();
    void SetColour(float r, float g, float b, float a);
    void RestoreColour();
    void SetAlphaLevel(float a);
    void SetCornerColour(int corner, float r, float g, float b, float a);
    void SetNormal(float x, float y, float z);
    void SetSpecularColour(float r, float g, float b, float a);

    // Drawing.
    void Draw();
    void DrawPure();
    void DrawInParts(float cw, float ch, float tcw, float tch, char centre, char pure);
    void DrawInPartsHorz(float cw, float tcw, char middle, char pure);
    void DrawInPartsVert(float ch, float tch, char middle, char pure);
    void DrawSpecifyingCorners(EngTextureCornersInfo* info);

    // Read-back buffer and pixel operations.
    unsigned char* AllocAndGetTextureImageData();
    unsigned char* AllocEmptyTextureImageData(char clear);
    unsigned char* GetAllocatedTextureImageData();
    EngUInt32 GetAllocatedTextureImageDataSize();
    char IsTextureImageDataAllocated();
    char UpdateTextureFromAllocatedImageData();
    char UpdateTextureFromData(unsigned char* pixels);
    char FreeAllocatedTextureImageData();
    char TransformPixels(int type, int x, int y, int w, int h, float r, float g, float b, float a);
    char CopyPartFromAnotherTexture(EngTexture* from, float fx, float fy, float fw, float fh,
                                    float tx, float ty, float tw, float th, char blend,
                                    EngTextureCopyPartSettings* settings);
    // The same copy between two pictures decoded into memory and not yet
    // uploaded (LoadFromFileToMemory): nothing is read back or uploaded.
    char CopyPartFromAnotherMemoryImage(EngTexture* from, float fx, float fy, float fw, float fh, float tx, float ty,
                                        float tw, float th, char blend, EngTextureCopyPartSettings* settings);
    char CopyAlphaChannelFromAnotherTexture(EngTexture* from, int fx, int fy, int fw, int fh,
                                            int tx, int ty, int tw, int th);
    char GetPixelData(int x, int y, unsigned char* r, unsigned char* g, unsigned char* b,
                      unsigned char* a);
    char SetPixelData(int x, int y, unsigned char r, unsigned char g, unsigned char b,
                      unsigned char a);
    char SetTextureFromExternalPixelDataBuffer(unsigned char* pixels, char has_alpha);
    char CreateFromScreen(TexCoords* tc);
    char CopyFromTexture(EngTexture* from);

private:
    void ImageRelease();
    void DoDraw();
    void DoDrawPure();
    void DoDraw3D();
    void DoColourCornersDraw();
    void DrawStrip(const float* vertices, const float* colours);
    void BeginNormal();
    void EndNormal();
    void DrawInPartsLine(char vertical, float c, float tc, char middle, char pure);
    char UploadTexture(int w, int h, int channels, const unsigned char* pixels);
    char RectangleIsValid(int x, int y, int w, int h) const;
    // Puts a resized copy of the memory image (same channels) in its place.
    void ReplaceMemoryImage(unsigned char* data, int w, int h);

    EngTexture* m_owner;
    char m_ok;
    float m_x, m_y, m_w, m_h;
    int m_width, m_height;
    int m_orig_width, m_orig_height;
    char m_full_tc;
    TexCoords m_tc;
    int m_channels;
    char m_colour_on;
    ColourRGBA m_colour;
    char m_3d;
    char m_3d_axis;
    Vector3d m_3d_a, m_3d_b;
    char m_3d_draw_dir;
    char m_normal_on;
    float m_normal[3];
    char m_corner_colours_on;
    ColourRGBA m_corner_colours[4];
    char m_readback_present;
    unsigned char* m_readback;
    char m_mem_present;
    int m_mem_width, m_mem_height;
    int m_mem_orig_width, m_mem_orig_height;
    int m_mem_channels;
    char m_mem_pad;
    unsigned char* m_mem_data;
    int m_gl_width, m_gl_height;
    int m_gl_orig_width, m_gl_orig_height;
    int m_gl_channels;
    unsigned int m_gl_name;
    char m_gl_exists;
};
