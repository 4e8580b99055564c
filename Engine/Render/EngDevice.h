// The one graphics device (eng_main_device): OpenGL state switches with a
// mirror of what was set, viewports and scissor crops, 2-D mode, clearing,
// the frame, and the camera and transform matrices. The front EngDevice
// forwards to the OpenGL back end EngDeviceGL (eng_main_device_gl) when the
// device type is 1; otherwise every operation does nothing and returns 0.
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

class EngWindow;
class EngDevice;
class EngDeviceGL;

// A viewport in window pixels, y measured from the top of the window.
struct EngDeviceViewport {
    int x, y, w, h;
    int unused_int;      // reset to 0; not read by the engine
    float unused_float;  // reset to 1.0; not read by the engine
};

// The display's gamma formula saved for the full-screen fades: minimum,
// maximum and gamma per channel.
struct AglFadeSettings {
    int display;
    float red_min, red_max, red_gamma;
    float green_min, green_max, green_gamma;
    float blue_min, blue_max, blue_gamma;
};

extern EngDevice* eng_main_device;
extern EngDeviceGL* eng_main_device_gl;
extern EngDeviceType eng_main_device_type;  // defined by the program object
extern char eng_gl_3d_setup;                 // 1 while a GL context exists

// Blend factors for EnableSpecificBlending (the OpenGL values).
extern int EDEV_BLEND_ZERO, EDEV_BLEND_ONE, EDEV_BLEND_SRC_COLOUR, EDEV_BLEND_INV_SRC_COLOUR,
    EDEV_BLEND_SRC_ALPHA, EDEV_BLEND_INV_SRC_ALPHA, EDEV_BLEND_DEST_ALPHA, EDEV_BLEND_INV_DEST_ALPHA,
    EDEV_BLEND_DEST_COLOUR, EDEV_BLEND_INV_DEST_COLOUR, EDEV_BLEND_SRC_ALPHA_SATURATE;

void EngDeviceResetViewportStruct(EngDeviceViewport* vp);
void EngDeviceSetViewportStructToSize(EngDeviceViewport* vp, int x, int y, int w, int h);
void EngDeviceSetViewportStructToSizeRatioed(EngDeviceViewport* vp, int x, int y, int w, int h);
// The matrix that takes the 640 x 480 space's square -1..1 to where that
// space is drawn in the current viewport: the window's centred area when the
// viewport is the whole window, the whole viewport otherwise. Part of every
// projection that draws in the 640 x 480 space.
void EngDeviceVirtualAreaMatrix(EngMatrix* out);

// While it lives, the 3-D view is drawn for a viewport placed in the 640 x 480
// space (a preview in a screen's panel): the perspective's aspect is the one
// a 4:3 window gives, as that space keeps its proportions in any window.
class EngDeviceVirtualViewportAspect {
public:
    EngDeviceVirtualViewportAspect();
    ~EngDeviceVirtualViewportAspect();
    EngDeviceVirtualViewportAspect(const EngDeviceVirtualViewportAspect&) = delete;
    EngDeviceVirtualViewportAspect& operator=(const EngDeviceVirtualViewportAspect&) = delete;

private:
    float saved_;
};

// Called before the first device is made. Lean (the player's power saving)
// asks a software renderer that draws on threads of its own for two of them:
// most frames then redraw a small part of the window, where waking a thread
// for each core and waiting for them all costs more than the drawing. A
// choice already made in the environment stays; a hardware renderer is not
// concerned.
void EngDeviceChooseRendererThreads(char lean);

// Logs a pending OpenGL error (at most 100 per run); 1 when none.
char EngUtilsGL_ErrorCheck(char const* caller, char const* where);

#define ENG_DEVICE_COMMON_OPS                                                                      \
    /* frame */                                                                                    \
    char BeginRendering();                                                                         \
    char BeginRenderingIfNeeded();                                                                 \
    void EndRendering();                                                                           \
    char IsRenderingOn();                                                                          \
    void SwapBuffers();                                                                            \
    /* clearing */                                                                                 \
    void ClearScreen();                                                                            \
    void ClearScreenAndDepthBuffers();                                                             \
    void ClearScreenBuffer();                                                                      \
    void ClearDepthBuffer();                                                                       \
    void ForceClearDepthBuffer();                                                                  \
    void SetClearColour(float r, float g, float b);                                                \
    void SetClearColour(ColourRGB* c);                                                             \
    void GetClearColour(float* r, float* g, float* b);                                             \
    /* lighting, depth, faces */                                                                   \
    void TurnOnLighting();                                                                         \
    void TurnOffLighting();                                                                        \
    char TurnOnLightingIfNeeded();                                                                 \
    char TurnOffLightingIfNeeded();                                                                \
    char IsLightingOn();                                                                           \
    void UseDepthBuffer(char use);                                                                 \
    void TurnOnDepthBuffer();                                                                      \
    void TurnOffDepthBuffer();                                                                     \
    char TurnOffDepthBufferIfNeeded();                                                             \
    char IsDepthBufferOn();                                                                        \
    void ShowTwoSidedPolygons(char on);                                                            \
    char ShowTwoSidedPolygonsIfNeeded(char on);                                                    \
    char AreTwoSidedPolygonsOn();                                                                  \
    void SetPolygonDrawOrder(char ccw);                                                            \
    /* blending */                                                                                 \
    void EnableBlendingType(int type);                                                             \
    void EnableSpecificBlending(int src, int dst);                                                 \
    void DisableBlending();                                                                        \
    char IsBlendingEnabled();                                                                      \
    char GetBlendingState(char* on, int* src, int* dst);                                           \
    void SetBlendingState(char on, int src, int dst);                                              \
    char SaveOrRestoreBlendingState(char save);                                                    \
    char SaveOrRestoreBlendingLightingAnd2DStates(char save);                                      \
    /* 2-D mode */                                                                                 \
    void PrepareFor2D(char turn_off_lighting);                                                     \
    void PrepareFor2DWithOrientation(char turn_off_lighting);                                      \
    char PrepareFor2DIfNeeded(char turn_off_lighting);                                             \
    char PrepareFor2DWithOrientationIfNeeded(char turn_off_lighting);                              \
    void RestoreAfter2D();                                                                         \
    char Is2dPrepared();                                                                           \
    void SetProjectionMatrixFor2D();                                                               \
    /* viewports */                                                                                \
    void SetFullViewportSize();                                                                    \
    void SetViewportFullScreen();                                                                  \
    void SetViewportToSize(int x, int y, int w, int h);                                            \
    void SetViewportToSizeRatioed(int x, int y, int w, int h);                                     \
    void SetViewportToSizeWithOrientationRatioed(int x, int y, int w, int h);                      \
    void SetViewportToSizeWithOrientationRatioed(Dimension* d);                                    \
    void SetViewportToViewportStruct(EngDeviceViewport const* vp);                                 \
    void SetViewportToViewportStructRatioed(EngDeviceViewport const* vp);                          \
    void SetViewportToViewportStructWithOrientationRatioed(EngDeviceViewport const* vp);           \
    EngDeviceViewport* GetFullScreenViewport();                                                    \
    void GetCurrentViewportStruct(EngDeviceViewport* out);                                         \
    /* crop */                                                                                     \
    void CropToArea(int x, int y, int w, int h);                                                   \
    void CropToArea(Dimension* d);                                                                 \
    void CropToAreaRatioed(float x, float y, float w, float h);                                    \
    void CropToAreaRatioed(Dimension* d);                                                          \
    char IsCropOn();                                                                               \
    void TurnOffCrop();                                                                            \
    /* texture support */                                                                          \
    void SetMaxTextureSizeForLoadingImages_GL(int size);                                           \
    void SupportLuminanceOnlyTextures_GL(char on);                                                 \
    char AreLuminanceOnlyTexturesSupported_GL();                                                   \
    int GetFullScreenRefreshRate();                                                                \
    /* perspective and projection */                                                               \
    void SetPerspectiveFOV(float degrees, char update);                                            \
    void SetPerspectiveAspect(float aspect, char update);                                          \
    void SetPerspectiveNearAndFarPlanes(float near_plane, float far_plane, char update);           \
    float GetPerspectiveFOV();                                                                     \
    float GetPerspectiveAspect();                                                                  \
    void SetPerspectiveAspectRelative(float value, char update);                                   \
    void SetProjectionMatrixToMatrix(EngMatrix* m);                                                \
    void SetProjectionMatrixToCurrent();                                                           \
    void GetProjectionMatrix(EngMatrix* out);                                                      \
    EngMatrix* GetProjectionMatrix();                                                              \
    void GetViewMatrix(EngMatrix* out);                                                            \
    /* view */                                                                                     \
    void SetupLookAtView(Vector3d const* eye, Vector3d const* target);                             \
    void SetupLookAtViewInvUp(Vector3d const* eye, Vector3d const* target);                        \
    void SetupLookAtViewAxisUp(Vector3d const* eye, Vector3d const* target, Vector3d const* up);   \
    void SetupLookAtViewAxisUpLH(Vector3d const* eye, Vector3d const* target, Vector3d const* up); \
    void SetupLookAtViewForOrientation(Vector3d const* eye, Vector3d const* target);               \
    /* transform matrix (GL's modelview) */                                                        \
    void SetTransformMatrixIdentity();                                                             \
    void SetTransformMatrixIdentityWithOrientation();                                              \
    void SetTransformMatrixPos(float x, float y, float z);                                         \
    void SetTransformMatrixRot(float x, float y, float z);                                         \
    void SetTransformMatrixRotDeg(float x, float y, float z);                                      \
    void SetTransformMatrixPosRot(float x, float y, float z, float rx, float ry, float rz);        \
    void SetTransformMatrixPosRotZDeg(float x, float y, float z, float degrees);                   \
    void SetTransformMatrixPosScale(float x, float y, float z, float sx, float sy, float sz);      \
    void SetTransformMatrixPosRotScale(float x, float y, float z, float rx, float ry, float rz,    \
                                       float sx, float sy, float sz);                              \
    void SetTransformMatrixPosScaleRot(float x, float y, float z, float sx, float sy, float sz,    \
                                       float rx, float ry, float rz);                              \
    void SetTransformMatrixPos(Vector3d const* pos);                                               \
    void SetTransformMatrixRot(Vector3d const* rot);                                               \
    void SetTransformMatrixPosRot(Vector3d const* pos, Vector3d const* rot);                       \
    void SetTransformMatrixPosRotDeg(Vector3d const* pos, Vector3d const* rot_deg);                \
    void SetTransformMatrixPosRotZyx(Vector3d const* pos, Vector3d const* rot);                    \
    void SetTransformMatrixPosRotZyxDeg(Vector3d const* pos, Vector3d const* rot_deg);             \
    void SetTransformMatrixPosRotScale(Vector3d const* pos, Vector3d const* rot,                   \
                                       Vector3d const* scale);                                     \
    void SetTransformMatrixPosRotScaleDeg(Vector3d const* pos, Vector3d const* rot_deg,            \
                                          Vector3d const* scale);                                  \
    void SetTransformMatrix(EngMatrix const* m);                                                   \
    void GetTransformMatrix(EngMatrix* out);                                                       \
    void MultTransformMatrixResetToIdentity(char unused);                                          \
    void MultTransformMatrixPos(float x, float y, float z, char unused);                           \
    void MultTransformMatrixRot(float x, float y, float z, char unused);                           \
    void MultTransformMatrixRotX(float a, char unused);                                            \
    void MultTransformMatrixRotY(float a, char unused);                                            \
    void MultTransformMatrixRotZ(float a, char unused);                                            \
    void MultTransformMatrixScale(float x, float y, float z, char unused);                         \
    void PushTransformMatrix();                                                                    \
    void PopTransformMatrix();                                                                     \
    void PushAllMatrices();                                                                        \
    void PopAllMatrices();                                                                         \
    /* screen points */                                                                            \
    char GetScreenPointInFullScreen(int x, int y, float depth, float* a, float* b);                \
    char GetScreenPointInCurrentViewport(int x, int y, float depth, float* a, float* b);           \
    char GetScreenPointInViewportStruct(EngDeviceViewport* vp, int x, int y, float depth,          \
                                        float* a, float* b);                                       \
    char GetScreenPointInViewportStructXZ(EngDeviceViewport* vp, int x, int y, float depth,        \
                                          float* a, float* b);                                     \
    char GetScreenPointInViewportStructYZ(EngDeviceViewport* vp, int x, int y, float depth,        \
                                          float* a, float* b);                                     \
    char Convert3DPointTo2D(Vector3d const* point, Vector2d* out, char ratioed);

// The front every caller uses.
class EngDevice {
public:
    char created;  // 1 after a successful Create
    EngWindow* window;

    explicit EngDevice(EngWindow* window);
    ~EngDevice();
    EngDevice(const EngDevice&) = delete;
    EngDevice& operator=(const EngDevice&) = delete;

    char Create(char windowed, int width, int height, int bits, int frequency);
    void Destroy();

    // Hooks used by the window.
    void WindowResized();
    void MiscInitVars();
    void MiscResetVariables();
    char UseCurrentContext_GL();
    void WindowDestroyed_GL();

    char SetCurrentColourWhite_GL(char check);
    char DrawSpecularHighlightsOnTopOfTexture_GL(char mode);

    void SetTransformMatrixForOrientation(EngOrientation o);
    void SetTransformMatrixForOrientation();
    void GetTransformDxMatrix(EngMatrixDxMatrix* out);

    // See EngDeviceGL::ReleaseFrameMemory.
    void ReleaseFrameMemory();

    ENG_DEVICE_COMMON_OPS
};

// The OpenGL back end. Keeps a mirror of the GL state it sets so that the
// whole state can be re-applied to a fresh context.
class EngDeviceGL {
public:
    EngDevice* owner;
    char separate_specular;
    float gl_version;
    void* context;   // the platform GL context
    void* drawable;  // the window drawn into (windowed mode)
    AglFadeSettings fade_settings;
    EngDeviceViewport full_viewport;
    EngDeviceViewport current_viewport;
    char crop_on;
    float clear_r, clear_g, clear_b;
    char lighting_to_restore;
    char depth_test_to_restore;
    char viewport_is_full;
    float fov;
    float aspect;
    float near_plane, far_plane;
    char depth_buffer_used;
    // 1 on a software renderer (Mesa's llvmpipe, softpipe or its older
    // rasteriser), read from the renderer's name when the context is made:
    // there every pixel a clear or a draw writes costs processor time.
    char software_renderer;
    // A whole clear of the depth buffer asked for while the depth test was
    // off, not yet done (software renderer only): it is done when the depth
    // buffer can next be seen (the test turned on, a copy of the buffer).
    // Play draws in order with the test off, so its frames never clear it.
    char depth_clear_waiting;
    float depth_clear_value;  // the clear value it was asked with
    // The one-pixel target ReleaseFrameMemory clears (software renderer
    // only): a framebuffer and its colour; 0 until first used.
    unsigned int release_target;
    unsigned int release_colour;
    char prepared_2d;
    char lighting_on;
    char depth_test_on;
    char ccw_front_faces;
    char two_sided;
    char rendering;
    int transform_push_depth;
    int blend_src, blend_dst;
    char blending_on;
    int max_texture_size;
    int max_size_for_loading_images;  // 0 = no limit
    char luminance_only_supported;
    char power_of_two_needed;
    EngMatrix perspective;
    EngMatrix view;
    EngMatrix projection;
    EngMatrix saved_projection;

    explicit EngDeviceGL(EngDevice* owner);
    ~EngDeviceGL();
    EngDeviceGL(const EngDeviceGL&) = delete;
    EngDeviceGL& operator=(const EngDeviceGL&) = delete;

    char Create(char windowed, int width, int height, int bits, int frequency);
    void Destroy();

    void WindowResized();
    void MiscInitVars();
    void MiscResetVariables();
    char MiscInitGlew();
    void SetDefaultSettings();
    void GraphicsBeingDestroyed();
    void PushPopMatricesAndLighting(char a, char b);
    // The waiting depth clear done now, before the depth buffer is read or
    // tested.
    void DoWaitingDepthClear();
    // A software renderer keeps what it gathered to draw the last frame
    // (each draw's state and its shapes sorted by tile: megabytes for a whole
    // frame) until it starts drawing the next. A clear of a one-pixel target
    // of the device's own starts and finishes one, which lets that go; the
    // window and the drawing state are left as they were. A hardware
    // renderer keeps nothing of the kind: nothing is done there.
    void ReleaseFrameMemory();

    char SetCurrentColourWhite(char check);
    char DrawSpecularHighlightsOnTopOfTexture(char mode);

    // Context and display (the platform half).
    void SetupInitVars();
    void AglInit_LNX();
    char SetupCreate(char windowed, int width, int height, int bits, int frequency);
    char AglSetupContext_LNX();
    char UseCurrentContext();
    void AglSwapBuffers_LNX();
    void SetupDestroy();
    void AglDeleteContext_LNX();
    void AglFadeDisplayToBlack_LNX(AglFadeSettings* fs);
    void AglFadeDisplayFromBlack_LNX(AglFadeSettings* fs);
    void AglFadeSetup_LNX(int* display);
    float AglFadeFullLoopCalcFrameRate_LNX();

    // Matrices.
    void GetPerspectiveMatrix(EngMatrix* out);
    void SetProjectionMatrixFromPerspectiveAndViewMatrices();
    void UpdatePerspectiveMatrix();

    ENG_DEVICE_COMMON_OPS

private:
    void Prepare2D(char turn_off_lighting, char with_orientation);
    void EnableDepthTest();
    // Clears the colour buffer (when asked) and the depth buffer, the depth
    // buffer's clear left waiting where it can be.
    void ClearWithDepth(char colour);
    char CropScreen(float x, float y, float w, float h);
    void SetViewportGL(int x, int y, int w, int h);
    char ScreenPoint(EngDeviceViewport* vp, int sx, int sy, float depth, int plane, float* a, float* b);
};

#undef ENG_DEVICE_COMMON_OPS
