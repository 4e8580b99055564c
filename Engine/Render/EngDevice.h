// The one graphics device (eng_main_device): OpenGL state switches with a
// mirror of what was set, viewports and scissor crops, 2-D mode, clearing,
// the frame, and the camera and transform matrices. EngDevice is what every
// caller draws through; the OpenGL back end EngDeviceGL (eng_main_device_gl)
// implements it. The window's device (EngWindowDeviceGL) makes the back end
// when the device type has one (1, OpenGL, the only one): with another type
// no device is made, eng_main_device stays null and whatever would draw does
// nothing.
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

extern EngDevice* eng_main_device;          // the created device, or null
extern EngDeviceGL* eng_main_device_gl;     // the back end, from its making to its end
extern EngDeviceType eng_main_device_type;  // defined by the program object
extern char eng_gl_3d_setup;                // 1 while a GL context exists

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

// The device every caller draws through. An operation that changes the
// OpenGL state or clears first draws the quads waiting in the batch
// (EngQuadBatch.h) under the state they were given; one that only reads what
// was set leaves them waiting. A frame's drawing ends with EndRendering, so
// SwapBuffers shows it whole.
class EngDevice {
public:
    // Frame.
    virtual char BeginRendering() = 0;
    virtual char BeginRenderingIfNeeded() = 0;
    virtual void EndRendering() = 0;
    virtual char IsRenderingOn() = 0;
    virtual void SwapBuffers() = 0;
    // Lets go of what the renderer kept to draw the last frame, when the
    // picture will stay as it is for a while; the window and the drawing
    // state are left as they were.
    virtual void ReleaseFrameMemory() = 0;

    // Clearing.
    virtual void ClearScreen() = 0;
    virtual void ClearScreenAndDepthBuffers() = 0;
    virtual void ClearScreenBuffer() = 0;
    virtual void ClearDepthBuffer() = 0;
    virtual void ForceClearDepthBuffer() = 0;
    virtual void SetClearColour(float r, float g, float b) = 0;
    virtual void SetClearColour(ColourRGB* c) = 0;
    virtual void GetClearColour(float* r, float* g, float* b) = 0;

    // Lighting, depth, faces.
    virtual void TurnOnLighting() = 0;
    virtual void TurnOffLighting() = 0;
    virtual char TurnOnLightingIfNeeded() = 0;
    virtual char TurnOffLightingIfNeeded() = 0;
    virtual char IsLightingOn() = 0;
    virtual void UseDepthBuffer(char use) = 0;
    virtual void TurnOnDepthBuffer() = 0;
    virtual void TurnOffDepthBuffer() = 0;
    virtual char TurnOffDepthBufferIfNeeded() = 0;
    virtual char IsDepthBufferOn() = 0;
    virtual void ShowTwoSidedPolygons(char on) = 0;
    virtual char ShowTwoSidedPolygonsIfNeeded(char on) = 0;
    virtual char AreTwoSidedPolygonsOn() = 0;
    virtual void SetPolygonDrawOrder(char ccw) = 0;

    // Blending.
    virtual void EnableBlendingType(int type) = 0;
    virtual void EnableSpecificBlending(int src, int dst) = 0;
    virtual void DisableBlending() = 0;
    virtual char IsBlendingEnabled() = 0;
    virtual char GetBlendingState(char* on, int* src, int* dst) = 0;
    virtual void SetBlendingState(char on, int src, int dst) = 0;
    virtual char SaveOrRestoreBlendingState(char save) = 0;
    virtual char SaveOrRestoreBlendingLightingAnd2DStates(char save) = 0;

    // 2-D mode.
    virtual void PrepareFor2D(char turn_off_lighting) = 0;
    virtual void PrepareFor2DWithOrientation(char turn_off_lighting) = 0;
    virtual char PrepareFor2DIfNeeded(char turn_off_lighting) = 0;
    virtual char PrepareFor2DWithOrientationIfNeeded(char turn_off_lighting) = 0;
    virtual void RestoreAfter2D() = 0;
    virtual char Is2dPrepared() = 0;
    virtual void SetProjectionMatrixFor2D() = 0;

    // Viewports.
    virtual void SetFullViewportSize() = 0;
    virtual void SetViewportFullScreen() = 0;
    virtual void SetViewportToSize(int x, int y, int w, int h) = 0;
    virtual void SetViewportToSizeRatioed(int x, int y, int w, int h) = 0;
    virtual void SetViewportToSizeWithOrientationRatioed(int x, int y, int w, int h) = 0;
    virtual void SetViewportToSizeWithOrientationRatioed(Dimension* d) = 0;
    virtual void SetViewportToViewportStruct(EngDeviceViewport const* vp) = 0;
    virtual void SetViewportToViewportStructRatioed(EngDeviceViewport const* vp) = 0;
    virtual void SetViewportToViewportStructWithOrientationRatioed(EngDeviceViewport const* vp) = 0;
    virtual EngDeviceViewport* GetFullScreenViewport() = 0;
    virtual void GetCurrentViewportStruct(EngDeviceViewport* out) = 0;

    // Crop.
    virtual void CropToArea(int x, int y, int w, int h) = 0;
    virtual void CropToArea(Dimension* d) = 0;
    virtual void CropToAreaRatioed(float x, float y, float w, float h) = 0;
    virtual void CropToAreaRatioed(Dimension* d) = 0;
    virtual char IsCropOn() = 0;
    virtual void TurnOffCrop() = 0;

    // Current colour and specular highlights.
    virtual char SetCurrentColourWhite_GL(char check) = 0;
    virtual char DrawSpecularHighlightsOnTopOfTexture_GL(char mode) = 0;

    // Texture support.
    virtual void SetMaxTextureSizeForLoadingImages_GL(int size) = 0;
    virtual void SupportLuminanceOnlyTextures_GL(char on) = 0;
    virtual char AreLuminanceOnlyTexturesSupported_GL() = 0;
    virtual int GetFullScreenRefreshRate() = 0;

    // Perspective and projection.
    virtual void SetPerspectiveFOV(float degrees, char update) = 0;
    virtual void SetPerspectiveAspect(float aspect, char update) = 0;
    virtual void SetPerspectiveNearAndFarPlanes(float near_plane, float far_plane, char update) = 0;
    virtual float GetPerspectiveFOV() = 0;
    virtual float GetPerspectiveAspect() = 0;
    virtual void SetPerspectiveAspectRelative(float value, char update) = 0;
    virtual void SetProjectionMatrixToMatrix(EngMatrix* m) = 0;
    virtual void SetProjectionMatrixToCurrent() = 0;
    virtual void GetProjectionMatrix(EngMatrix* out) = 0;
    virtual EngMatrix* GetProjectionMatrix() = 0;
    virtual void GetViewMatrix(EngMatrix* out) = 0;

    // View.
    virtual void SetupLookAtView(Vector3d const* eye, Vector3d const* target) = 0;
    virtual void SetupLookAtViewInvUp(Vector3d const* eye, Vector3d const* target) = 0;
    virtual void SetupLookAtViewAxisUp(Vector3d const* eye, Vector3d const* target, Vector3d const* up) = 0;
    virtual void SetupLookAtViewAxisUpLH(Vector3d const* eye, Vector3d const* target, Vector3d const* up) = 0;
    virtual void SetupLookAtViewForOrientation(Vector3d const* eye, Vector3d const* target) = 0;

    // Transform matrix (GL's modelview).
    virtual void SetTransformMatrixIdentity() = 0;
    virtual void SetTransformMatrixIdentityWithOrientation() = 0;
    virtual void SetTransformMatrixPos(float x, float y, float z) = 0;
    virtual void SetTransformMatrixRot(float x, float y, float z) = 0;
    virtual void SetTransformMatrixRotDeg(float x, float y, float z) = 0;
    virtual void SetTransformMatrixPosRot(float x, float y, float z, float rx, float ry, float rz) = 0;
    virtual void SetTransformMatrixPosRotZDeg(float x, float y, float z, float degrees) = 0;
    virtual void SetTransformMatrixPosScale(float x, float y, float z, float sx, float sy, float sz) = 0;
    virtual void SetTransformMatrixPosRotScale(float x, float y, float z, float rx, float ry, float rz, float sx,
                                               float sy, float sz) = 0;
    virtual void SetTransformMatrixPosScaleRot(float x, float y, float z, float sx, float sy, float sz, float rx,
                                               float ry, float rz) = 0;
    virtual void SetTransformMatrixPos(Vector3d const* pos) = 0;
    virtual void SetTransformMatrixRot(Vector3d const* rot) = 0;
    virtual void SetTransformMatrixPosRot(Vector3d const* pos, Vector3d const* rot) = 0;
    virtual void SetTransformMatrixPosRotDeg(Vector3d const* pos, Vector3d const* rot_deg) = 0;
    virtual void SetTransformMatrixPosRotZyx(Vector3d const* pos, Vector3d const* rot) = 0;
    virtual void SetTransformMatrixPosRotZyxDeg(Vector3d const* pos, Vector3d const* rot_deg) = 0;
    virtual void SetTransformMatrixPosRotScale(Vector3d const* pos, Vector3d const* rot, Vector3d const* scale) = 0;
    virtual void SetTransformMatrixPosRotScaleDeg(Vector3d const* pos, Vector3d const* rot_deg,
                                                  Vector3d const* scale) = 0;
    virtual void SetTransformMatrix(EngMatrix const* m) = 0;
    virtual void GetTransformMatrix(EngMatrix* out) = 0;
    virtual void MultTransformMatrixResetToIdentity(char unused) = 0;
    virtual void MultTransformMatrixPos(float x, float y, float z, char unused) = 0;
    virtual void MultTransformMatrixRot(float x, float y, float z, char unused) = 0;
    virtual void MultTransformMatrixRotX(float a, char unused) = 0;
    virtual void MultTransformMatrixRotY(float a, char unused) = 0;
    virtual void MultTransformMatrixRotZ(float a, char unused) = 0;
    virtual void MultTransformMatrixScale(float x, float y, float z, char unused) = 0;
    virtual void PushTransformMatrix() = 0;
    virtual void PopTransformMatrix() = 0;
    virtual void PushAllMatrices() = 0;
    virtual void PopAllMatrices() = 0;

    // Screen points.
    virtual char GetScreenPointInFullScreen(int x, int y, float depth, float* a, float* b) = 0;
    virtual char GetScreenPointInCurrentViewport(int x, int y, float depth, float* a, float* b) = 0;
    virtual char GetScreenPointInViewportStruct(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                                float* b) = 0;
    virtual char GetScreenPointInViewportStructXZ(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                                  float* b) = 0;
    virtual char GetScreenPointInViewportStructYZ(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                                  float* b) = 0;
    virtual char Convert3DPointTo2D(Vector3d const* point, Vector2d* out, char ratioed) = 0;

    // The transform matrix set to the turn of a display orientation (the one
    // given, or the current one).
    void SetTransformMatrixForOrientation(EngOrientation o);
    void SetTransformMatrixForOrientation();
    // There is no DirectX device: logs so.
    void GetTransformDxMatrix(EngMatrixDxMatrix* out);

protected:
    ~EngDevice() = default;
};

// The OpenGL back end. Keeps a mirror of the GL state it sets so that the
// whole state can be re-applied to a fresh context.
class EngDeviceGL final : public EngDevice {
public:
    EngWindow* window;  // the window drawn in; null for a device used without one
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

    explicit EngDeviceGL(EngWindow* window);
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

    // Frame.
    char BeginRendering() override;
    char BeginRenderingIfNeeded() override;
    void EndRendering() override;
    char IsRenderingOn() override;
    void SwapBuffers() override;
    // A software renderer keeps what it gathered to draw the last frame
    // (each draw's state and its shapes sorted by tile: megabytes for a whole
    // frame) until it starts drawing the next. A clear of a one-pixel target
    // of the device's own starts and finishes one, which lets that go. A
    // hardware renderer keeps nothing of the kind: nothing is done there.
    void ReleaseFrameMemory() override;

    // Clearing.
    void ClearScreen() override;
    void ClearScreenAndDepthBuffers() override;
    void ClearScreenBuffer() override;
    void ClearDepthBuffer() override;
    void ForceClearDepthBuffer() override;
    void SetClearColour(float r, float g, float b) override;
    void SetClearColour(ColourRGB* c) override;
    void GetClearColour(float* r, float* g, float* b) override;

    // Lighting, depth, faces.
    void TurnOnLighting() override;
    void TurnOffLighting() override;
    char TurnOnLightingIfNeeded() override;
    char TurnOffLightingIfNeeded() override;
    char IsLightingOn() override;
    void UseDepthBuffer(char use) override;
    void TurnOnDepthBuffer() override;
    void TurnOffDepthBuffer() override;
    char TurnOffDepthBufferIfNeeded() override;
    char IsDepthBufferOn() override;
    void ShowTwoSidedPolygons(char on) override;
    char ShowTwoSidedPolygonsIfNeeded(char on) override;
    char AreTwoSidedPolygonsOn() override;
    void SetPolygonDrawOrder(char ccw) override;

    // Blending.
    void EnableBlendingType(int type) override;
    void EnableSpecificBlending(int src, int dst) override;
    void DisableBlending() override;
    char IsBlendingEnabled() override;
    char GetBlendingState(char* on, int* src, int* dst) override;
    void SetBlendingState(char on, int src, int dst) override;
    char SaveOrRestoreBlendingState(char save) override;
    char SaveOrRestoreBlendingLightingAnd2DStates(char save) override;

    // 2-D mode.
    void PrepareFor2D(char turn_off_lighting) override;
    void PrepareFor2DWithOrientation(char turn_off_lighting) override;
    char PrepareFor2DIfNeeded(char turn_off_lighting) override;
    char PrepareFor2DWithOrientationIfNeeded(char turn_off_lighting) override;
    void RestoreAfter2D() override;
    char Is2dPrepared() override;
    void SetProjectionMatrixFor2D() override;

    // Viewports.
    void SetFullViewportSize() override;
    void SetViewportFullScreen() override;
    void SetViewportToSize(int x, int y, int w, int h) override;
    void SetViewportToSizeRatioed(int x, int y, int w, int h) override;
    void SetViewportToSizeWithOrientationRatioed(int x, int y, int w, int h) override;
    void SetViewportToSizeWithOrientationRatioed(Dimension* d) override;
    void SetViewportToViewportStruct(EngDeviceViewport const* vp) override;
    void SetViewportToViewportStructRatioed(EngDeviceViewport const* vp) override;
    void SetViewportToViewportStructWithOrientationRatioed(EngDeviceViewport const* vp) override;
    EngDeviceViewport* GetFullScreenViewport() override;
    void GetCurrentViewportStruct(EngDeviceViewport* out) override;

    // Crop.
    void CropToArea(int x, int y, int w, int h) override;
    void CropToArea(Dimension* d) override;
    void CropToAreaRatioed(float x, float y, float w, float h) override;
    void CropToAreaRatioed(Dimension* d) override;
    char IsCropOn() override;
    void TurnOffCrop() override;

    // Current colour and specular highlights.
    char SetCurrentColourWhite_GL(char check) override;
    char DrawSpecularHighlightsOnTopOfTexture_GL(char mode) override;

    // Texture support.
    void SetMaxTextureSizeForLoadingImages_GL(int size) override;
    void SupportLuminanceOnlyTextures_GL(char on) override;
    char AreLuminanceOnlyTexturesSupported_GL() override;
    int GetFullScreenRefreshRate() override;

    // Perspective and projection.
    void SetPerspectiveFOV(float degrees, char update) override;
    void SetPerspectiveAspect(float aspect, char update) override;
    void SetPerspectiveNearAndFarPlanes(float near_plane, float far_plane, char update) override;
    float GetPerspectiveFOV() override;
    float GetPerspectiveAspect() override;
    void SetPerspectiveAspectRelative(float value, char update) override;
    void SetProjectionMatrixToMatrix(EngMatrix* m) override;
    void SetProjectionMatrixToCurrent() override;
    void GetProjectionMatrix(EngMatrix* out) override;
    EngMatrix* GetProjectionMatrix() override;
    void GetViewMatrix(EngMatrix* out) override;

    // View.
    void SetupLookAtView(Vector3d const* eye, Vector3d const* target) override;
    void SetupLookAtViewInvUp(Vector3d const* eye, Vector3d const* target) override;
    void SetupLookAtViewAxisUp(Vector3d const* eye, Vector3d const* target, Vector3d const* up) override;
    void SetupLookAtViewAxisUpLH(Vector3d const* eye, Vector3d const* target, Vector3d const* up) override;
    void SetupLookAtViewForOrientation(Vector3d const* eye, Vector3d const* target) override;

    // Transform matrix (GL's modelview).
    void SetTransformMatrixIdentity() override;
    void SetTransformMatrixIdentityWithOrientation() override;
    void SetTransformMatrixPos(float x, float y, float z) override;
    void SetTransformMatrixRot(float x, float y, float z) override;
    void SetTransformMatrixRotDeg(float x, float y, float z) override;
    void SetTransformMatrixPosRot(float x, float y, float z, float rx, float ry, float rz) override;
    void SetTransformMatrixPosRotZDeg(float x, float y, float z, float degrees) override;
    void SetTransformMatrixPosScale(float x, float y, float z, float sx, float sy, float sz) override;
    void SetTransformMatrixPosRotScale(float x, float y, float z, float rx, float ry, float rz, float sx, float sy,
                                       float sz) override;
    void SetTransformMatrixPosScaleRot(float x, float y, float z, float sx, float sy, float sz, float rx, float ry,
                                       float rz) override;
    void SetTransformMatrixPos(Vector3d const* pos) override;
    void SetTransformMatrixRot(Vector3d const* rot) override;
    void SetTransformMatrixPosRot(Vector3d const* pos, Vector3d const* rot) override;
    void SetTransformMatrixPosRotDeg(Vector3d const* pos, Vector3d const* rot_deg) override;
    void SetTransformMatrixPosRotZyx(Vector3d const* pos, Vector3d const* rot) override;
    void SetTransformMatrixPosRotZyxDeg(Vector3d const* pos, Vector3d const* rot_deg) override;
    void SetTransformMatrixPosRotScale(Vector3d const* pos, Vector3d const* rot, Vector3d const* scale) override;
    void SetTransformMatrixPosRotScaleDeg(Vector3d const* pos, Vector3d const* rot_deg, Vector3d const* scale) override;
    void SetTransformMatrix(EngMatrix const* m) override;
    void GetTransformMatrix(EngMatrix* out) override;
    void MultTransformMatrixResetToIdentity(char unused) override;
    void MultTransformMatrixPos(float x, float y, float z, char unused) override;
    void MultTransformMatrixRot(float x, float y, float z, char unused) override;
    void MultTransformMatrixRotX(float a, char unused) override;
    void MultTransformMatrixRotY(float a, char unused) override;
    void MultTransformMatrixRotZ(float a, char unused) override;
    void MultTransformMatrixScale(float x, float y, float z, char unused) override;
    void PushTransformMatrix() override;
    void PopTransformMatrix() override;
    void PushAllMatrices() override;
    void PopAllMatrices() override;

    // Screen points.
    char GetScreenPointInFullScreen(int x, int y, float depth, float* a, float* b) override;
    char GetScreenPointInCurrentViewport(int x, int y, float depth, float* a, float* b) override;
    char GetScreenPointInViewportStruct(EngDeviceViewport* vp, int x, int y, float depth, float* a, float* b) override;
    char GetScreenPointInViewportStructXZ(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                          float* b) override;
    char GetScreenPointInViewportStructYZ(EngDeviceViewport* vp, int x, int y, float depth, float* a,
                                          float* b) override;
    char Convert3DPointTo2D(Vector3d const* point, Vector2d* out, char ratioed) override;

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
