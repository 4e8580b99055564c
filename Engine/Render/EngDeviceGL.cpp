// The OpenGL back end of the device: life, state mirror, toggles, blending,
// 2-D mode, viewports, crops, clearing and the full state reset.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngLights.h"
#include "Engine/Render/EngQuadBatch.h"
#include "Engine/Render/EngStillFrame.h"
#include "Engine/Render/EngXfile.h"

// Keeps a copy of the OpenGL state the engine cares about (lighting, depth test, blending,
// projection, viewport, crop) beside the context, so that methods can skip needless calls, undo a
// temporary mode and send the whole state again after a context is made. Create sets up the
// context, then GLEW, then calls MiscResetVariables to bring GL in line with the copy. Methods
// that change state flush the quad batch first, since waiting quads belong to the state they were
// queued under. A frame ends in SwapBuffers, which shows either the changed rectangles or the
// whole back buffer. Code that changes GL state directly must keep the copy in step.
EngDeviceGL* eng_main_device_gl = nullptr;
// While this is 0, calls such as BeginRendering, SwapBuffers and the clears return before they
// touch GL. It is the test to make before any new GL call here.
char eng_gl_3d_setup = 0;

// They hold 0 until the first device is constructed, because MiscInitVars fills them, and 0 is
// also the value of GL_ZERO. Reading them earlier gives that factor for every name.
int EDEV_BLEND_ZERO, EDEV_BLEND_ONE, EDEV_BLEND_SRC_COLOUR, EDEV_BLEND_INV_SRC_COLOUR, EDEV_BLEND_SRC_ALPHA,
    EDEV_BLEND_INV_SRC_ALPHA, EDEV_BLEND_DEST_ALPHA, EDEV_BLEND_INV_DEST_ALPHA, EDEV_BLEND_DEST_COLOUR,
    EDEV_BLEND_INV_DEST_COLOUR, EDEV_BLEND_SRC_ALPHA_SATURATE;

namespace {

// The window's buffers' count at the last full swap (there is one device).
long swapped_generation = -1;
// How far the back buffer is known to reach since the last full swap: a
// rectangle's far corner read in it shows that the buffer is at least that
// wide and high, and its size holds until the next full swap. Reading the
// buffer makes the renderer finish the frame and ask the display for the
// window's size, so each frame in part need not read it again.
int held_w = 0, held_h = 0;

// Width and height may be proved by different rectangles: one reaching 300 x 50 and another
// reaching 50 x 200 show together that the buffer is at least 300 x 200. A later rectangle inside
// that size needs no read. A failed read leaves the known size as it was.
char BackBufferHolds(const EngPixelRect& r) {
    if (r.x >= 0 && r.y >= 0 && r.x + r.w <= held_w && r.y + r.h <= held_h) return 1;
    if (!EngDeviceBackBufferHolds(r)) return 0;
    held_w = std::max(held_w, r.x + r.w);
    held_h = std::max(held_h, r.y + r.h);
    return 1;
}

// Source and destination factors of the blend types.
const GLenum kBlendTypes[18][2] = {
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},           {GL_SRC_ALPHA, GL_SRC_ALPHA},
    {GL_SRC_ALPHA, GL_DST_COLOR},                     {GL_ONE, GL_SRC_ALPHA},
    {GL_SRC_COLOR, GL_SRC_ALPHA},                     {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR},
    {GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_SRC_ALPHA, GL_ONE},                           {GL_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ONE, GL_ONE},                                 {GL_ONE_MINUS_SRC_ALPHA, GL_ONE},
    {GL_ONE_MINUS_SRC_COLOR, GL_ONE},                 {GL_DST_COLOR, GL_ZERO},
    {GL_ZERO, GL_ONE_MINUS_SRC_COLOR},                {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA},
    {GL_SRC_COLOR, GL_ONE},                           {GL_ONE, GL_ONE_MINUS_SRC_COLOR},
};

// The two blending save slots and the error budget live for the whole run.
struct BlendSlot {
    // Each slot holds one state only. A second save before the restore is refused, so the first
    // saved state is not overwritten.
    char saved;
    char on;
    // Both are -1 when no factor pair had been recorded at the time of the save.
    int src, dst;
    char lighting, prepared_2d;
};
BlendSlot blend_slot = {0, 0, -1, -1, 0, 0};
BlendSlot blend_lighting_2d_slot = {0, 0, -1, -1, 0, 0};
// The hundredth report takes this to 0 and says that no more will follow. Errors after that are
// still returned to the caller but not printed.
int gl_error_budget = 100;
int crop_message_count = 0;
// Destroying a device does not clear this, so a device made later in the same run goes straight to
// reading the version flags.
char glew_initialised = 0;

int WinW() { return eng_main_window_width; }
int WinH() { return eng_main_window_height; }

// The GL enums are stored as ints, so callers can hand them unchanged to EnableSpecificBlending or
// SetBlendingState without including the GL headers.
void SetBlendFactorGlobals() {
    EDEV_BLEND_ZERO = GL_ZERO;
    EDEV_BLEND_ONE = GL_ONE;
    EDEV_BLEND_SRC_COLOUR = GL_SRC_COLOR;
    EDEV_BLEND_INV_SRC_COLOUR = GL_ONE_MINUS_SRC_COLOR;
    EDEV_BLEND_SRC_ALPHA = GL_SRC_ALPHA;
    EDEV_BLEND_INV_SRC_ALPHA = GL_ONE_MINUS_SRC_ALPHA;
    EDEV_BLEND_DEST_ALPHA = GL_DST_ALPHA;
    EDEV_BLEND_INV_DEST_ALPHA = GL_ONE_MINUS_DST_ALPHA;
    EDEV_BLEND_DEST_COLOUR = GL_DST_COLOR;
    EDEV_BLEND_INV_DEST_COLOUR = GL_ONE_MINUS_DST_COLOR;
    EDEV_BLEND_SRC_ALPHA_SATURATE = GL_SRC_ALPHA_SATURATE;
}

void LoadProjection(const EngMatrix& m) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m.m);
    // The model-view stack must be the current one on return: Prepare2D pushes and RestoreAfter2D
    // pops right before or after this call, and both mean that stack.
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void EngDeviceResetViewportStruct(EngDeviceViewport* vp) {
    if (vp) *vp = {0, 0, 99, 99, 0, 1.0f};
}

// Only the four extents are written. The two remaining fields keep what they held, which is why
// the full viewport is first given all six values elsewhere.
void EngDeviceSetViewportStructToSize(EngDeviceViewport* vp, int x, int y, int w, int h) {
    if (!vp) return;
    vp->x = x;
    vp->y = y;
    vp->w = w;
    vp->h = h;
}

void EngDeviceSetViewportStructToSizeRatioed(EngDeviceViewport* vp, int x, int y, int w, int h) {
    if (!vp) return;
    float s = 1, px = 0, py = 0;
    EngWindowVirtualFit(WinW(), WinH(), &s, nullptr, nullptr);
    EngWindowVirtualToPixels((float)x, (float)y, &px, &py);
    // One scale serves both width and height, so the shape is kept. The position goes through the
    // virtual-to-pixel mapping instead, as it also needs the offset of the centred area. With a
    // scale of 2, a width of 100 becomes 200 pixels wherever the area starts.
    EngDeviceSetViewportStructToSize(vp, EngMathRound(px), EngMathRound(py), EngMathRound(w * s), EngMathRound(h * s));
}

void EngDeviceVirtualAreaMatrix(EngMatrix* out) {
    if (!out) return;
    out->SetIdentityMatrix();
    // A viewport set for part of the window already places the drawing, so the identity is
    // returned and the area is not applied a second time.
    if (eng_main_device_gl && !eng_main_device_gl->viewport_is_full) return;
    const float W = (float)WinW(), H = (float)WinH();
    // A window without width or height would divide by zero below, so the caller gets the
    // identity.
    if (W <= 0 || H <= 0) return;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EngWindowVirtualToPixels(0, 0, &x0, &y0);
    EngWindowVirtualToPixels(640, 480, &x1, &y1);
    EngMatrix scale, move;
    // In clip space -1 must land on 2 * x0 / W - 1 and +1 on 2 * x1 / W - 1; half their difference
    // is the scale and half their sum the move. With corners at 160 and 1120 in a window 1280
    // wide, the scale is 0.75 and the move 0. The vertical move has its sign turned because pixels
    // count down from the top and clip space counts up.
    scale.SetScaleMatrix((x1 - x0) / W, (y1 - y0) / H, 1);
    move.SetTranslateMatrix((x0 + x1) / W - 1, 1 - (y0 + y1) / H, 0);
    move.PreMultiplyByMatrix(&scale);
    *out = move;
}

void EngDeviceChooseRendererThreads(char lean) { EngPlatformGLChooseRendererThreads_LNX(lean); }

char EngUtilsGL_ErrorCheck(char const* caller, char const* where) {
    // Asking GL for an error without a context is not valid, so this case counts as no error.
    if (!eng_gl_3d_setup) return 1;
    // Reading the error also clears it, so an error is seen by one check only, and a check placed
    // earlier takes errors away from a later one.
    GLenum err = glGetError();
    if (err == GL_NO_ERROR) return 1;
    if (gl_error_budget > 0) {
        const char* text = (const char*)gluErrorString(err);
        // GLU gives null for codes it does not know, and a null must not reach the %s below.
        if (!text) text = "unknown error";
        gl_error_budget--;
        if (gl_error_budget == 0)
            DebugError(caller, "%s : OpenGL error: %s (no more errors)", where, text);
        else
            DebugError(caller, "%s : OpenGL error: %s", where, text);
    }
    return 0;
}

// ---- life ----------------------------------------------------------------

EngDeviceGL::EngDeviceGL(EngWindow* drawn_in) {
    perspective.SetIdentityMatrix();
    view.SetIdentityMatrix();
    projection.SetIdentityMatrix();
    saved_projection.SetIdentityMatrix();
    window = drawn_in;
    SetupInitVars();
    MiscInitVars();
}

EngDeviceGL::~EngDeviceGL() { Destroy(); }

// Makes no GL call. The copy starts with lighting and the depth test on, while a new GL context
// has both off, so the two agree only after MiscResetVariables has run.
void EngDeviceGL::MiscInitVars() {
    separate_specular = 0;
    gl_version = 1.0f;
    // This size stands when the device is built before there is a main window.
    full_viewport = {0, 0, 640, 480, 0, 1.0f};
    if (eng_main_window) full_viewport = {0, 0, WinW(), WinH(), 0, 1.0f};
    current_viewport = full_viewport;
    crop_on = 0;
    clear_r = clear_g = clear_b = 0;
    lighting_to_restore = 0;
    depth_test_to_restore = 0;
    viewport_is_full = 1;
    fov = 45;
    aspect = 1.0f;
    near_plane = 0.01f;
    far_plane = 100;
    depth_buffer_used = 1;
    software_renderer = 0;
    depth_clear_waiting = 0;
    depth_clear_value = 1.0f;
    release_target = release_colour = 0;
    prepared_2d = 0;
    lighting_on = 1;
    depth_test_on = 1;
    ccw_front_faces = 1;
    two_sided = 0;
    rendering = 0;
    transform_push_depth = 0;
    // No GL factor is -1, so the first real factor pair differs from the copy and is sent.
    blend_src = blend_dst = -1;
    blending_on = 0;
    max_texture_size = 256;
    max_size_for_loading_images = 0;
    luminance_only_supported = 0;
    // Assumed until MiscInitGlew has succeeded, which clears it.
    power_of_two_needed = 1;
    SetBlendFactorGlobals();
}

char EngDeviceGL::Create(char windowed, int width, int height, int bits, int frequency) {
    if (!SetupCreate(windowed, width, height, bits, frequency)) return 0;
    // Needs the context SetupCreate has just made. When that fails, the method returns first and
    // the settings are not touched.
    SetDefaultSettings();
    return 1;
}

void EngDeviceGL::Destroy() {
    // A new context starts with its own blend function, so the remembered pair must not make
    // EnableSpecificBlending skip the first call there.
    blend_src = blend_dst = -1;
    SetupDestroy();
    // The one-pixel target went with the context.
    release_target = release_colour = 0;
}

void EngDeviceGL::ReleaseFrameMemory() {
    EngQuadBatchFlush();
    // Hardware renderers are left alone. The last test is for the function pointer GLEW loads,
    // which is null where the driver has no framebuffer objects.
    if (!software_renderer || !eng_gl_3d_setup || !glGenFramebuffers) return;
    // The read and draw bindings can differ, and binding GL_FRAMEBUFFER below replaces both, so
    // each is saved and put back on its own.
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // Covers the colour mask and the scissor test changed below, so neither the crop nor its copy
    // in crop_on is disturbed.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    // The target is made on the first call and kept for later ones. Destroy zeroes the names, so
    // the next context makes its own.
    if (!release_target) {
        glGenFramebuffers(1, &release_target);
        glGenRenderbuffers(1, &release_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, release_colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, release_target);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, release_colour);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, release_target);
    }
    // A crop that leaves out the single pixel, or a colour mask that is off, would keep the clear
    // from writing to the target.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
    // Sends the clear to the renderer now, without waiting for it to finish.
    glFlush();
    // The window's framebuffer is bound again before its draw buffer is
    // given back with the rest of the colour state.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)draw);
    glPopAttrib();
}

void EngDeviceGL::SetDefaultSettings() {
    if (!eng_gl_3d_setup) return;
    // Must come first: the reset below reads GLEW's extension flags and gl_version, and both are
    // filled in here.
    MiscInitGlew();
    MiscResetVariables();
}

void EngDeviceGL::GraphicsBeingDestroyed() {}
void EngDeviceGL::PushPopMatricesAndLighting(char, char) {}

char EngDeviceGL::MiscInitGlew() {
    if (!glew_initialised) {
        // Needs a current context. On failure gl_version and power_of_two_needed keep the cautious
        // values of MiscInitVars.
        GLenum err = glewInit();
        if (err != GLEW_OK) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "%s", (const char*)glewGetErrorString(err));
            return 0;
        }
        glew_initialised = 1;
    }
    // The table is built anew on each call, after glewInit, because the flags are ordinary
    // variables that it fills. Making the table static at file level would freeze them as 0.
    struct {
        GLboolean flag;
        float version;
    } const versions[] = {{GLEW_VERSION_4_0, 4.0f}, {GLEW_VERSION_3_3, 3.3f}, {GLEW_VERSION_3_2, 3.2f},
                          {GLEW_VERSION_3_1, 3.1f}, {GLEW_VERSION_3_0, 3.0f}, {GLEW_VERSION_2_1, 2.1f},
                          {GLEW_VERSION_2_0, 2.0f}, {GLEW_VERSION_1_5, 1.5f}, {GLEW_VERSION_1_4, 1.4f},
                          {GLEW_VERSION_1_3, 1.3f}, {GLEW_VERSION_1_2, 1.2f}, {GLEW_VERSION_1_1, 1.1f}};
    gl_version = 1.0f;
    // A newer context also has the flags of the older versions set, so the newest must be tried
    // first. A 2.1 context stops at 2.1 and not at 2.0, and anything above 4.0 is recorded as 4.0.
    for (const auto& v : versions)
        if (v.flag) {
            gl_version = v.version;
            break;
        }
    power_of_two_needed = 0;
    return 1;
}

// Sends the copied state to GL without trusting what GL holds now. The crop is the exception: it
// is dropped and not sent again.
void EngDeviceGL::MiscResetVariables() {
    EngQuadBatchFlush();
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    if (lighting_on)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    EngLightsInit();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (blending_on) {
        // The pair is taken aside and the copy cleared, because EnableSpecificBlending would
        // otherwise find its arguments equal to the copy and send nothing.
        int src = blend_src, dst = blend_dst;
        blend_src = blend_dst = -1;
        blending_on = 0;
        EnableSpecificBlending(src, dst);
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_TEXTURE_2D);
    ShowTwoSidedPolygons(two_sided);
    SetPolygonDrawOrder(ccw_front_faces);
    EngMaterialsApplyAdvancedMaterialsSetting();
    EngLightsSetSpecularColourLocalViewpoint_GL(-1);
    // A negative mode keeps the stored choice and only sends it again.
    DrawSpecularHighlightsOnTopOfTexture_GL(-1);
    if (eng_gl_3d_setup) {
        glClearColor(clear_r, clear_g, clear_b, 1);
        glClearDepth(1.0);
        // The clear value 1 is the farthest depth, so the first surface drawn passes. Accepting
        // equal depth lets a second pass over the same geometry draw on top of the first.
        glDepthFunc(GL_LEQUAL);
    }
    if (depth_buffer_used) {
        if (depth_test_on) {
            EnableDepthTest();
        } else {
            glDisable(GL_DEPTH_TEST);
            depth_test_to_restore = 0;
        }
    }
    UseDepthBuffer(depth_buffer_used);
    // Takes in a window size that changed since the device was constructed.
    EngDeviceSetViewportStructToSize(&full_viewport, 0, 0, WinW(), WinH());
    if (eng_gl_3d_setup) {
        glViewport(0, 0, WinW(), WinH());
        viewport_is_full = 1;
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // The multisample filter hint is a vendor extension; it is sent only
    // where the driver knows it.
    if (eng_main_window_aa < 1) {
        glDisable(GL_MULTISAMPLE);
        if (GLEW_NV_multisample_filter_hint) glHint(GL_MULTISAMPLE_FILTER_HINT_NV, GL_FASTEST);
    } else {
        glEnable(GL_MULTISAMPLE);
        if (GLEW_NV_multisample_filter_hint) glHint(GL_MULTISAMPLE_FILTER_HINT_NV, GL_NICEST);
    }
    // 256 stands if the query writes nothing.
    GLint max_size = 256;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    max_texture_size = max_size;
    // Rows are taken as tightly packed. With GL's default of 4, an RGB image 5 pixels wide has
    // rows of 15 bytes that would be read as 16, and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_SCISSOR_TEST);
    crop_on = 0;
    if (prepared_2d) {
        // RestoreAfter2D clears this flag, so it is read first. If lighting was on before 2-D
        // mode, the restore turns it on and the new preparation turns it off again and notes it
        // once more; otherwise lighting is left alone both times.
        const char lighting_was_on_before_2d = lighting_to_restore;
        RestoreAfter2D();
        PrepareFor2D(lighting_was_on_before_2d);
    } else {
        prepared_2d = 0;
    }
    glColor4f(1, 1, 1, 1);
}

void EngDeviceGL::WindowResized() {
    // Waiting quads were laid out for the old size and are drawn before the viewport changes.
    EngQuadBatchFlush();
    // After this SwapBuffers finds another buffers' count than at its last full swap and swaps the
    // next frame whole.
    EngDeviceBuffersChanged();
    SetFullViewportSize();
}

// ---- frame and clearing ------------------------------------------------------

char EngDeviceGL::BeginRendering() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return 0;
    rendering = 1;
    return 1;
}

// Returns 1 only when this call began the rendering, so the caller knows whether it is the one to
// call EndRendering.
char EngDeviceGL::BeginRenderingIfNeeded() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup || rendering) return 0;
    rendering = 1;
    return 1;
}

void EngDeviceGL::EndRendering() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    // The mismatch is reported, but the call goes on and leaves the flag at 0.
    if (!rendering) DebugErrorAlt(__PRETTY_FUNCTION__, "Not rendering");
    rendering = 0;
}

char EngDeviceGL::IsRenderingOn() { return eng_gl_3d_setup ? rendering : 0; }

// A frame that drew only a rectangle shows only that rectangle and keeps
// its back buffer for the next frame. After the window's buffers changed
// the frame is swapped whole, as it is when the back buffer cannot show the
// rectangles (it is another size than the frame was drawn for): the
// renderer sizes its back buffer anew only after a full swap, and showing a
// rectangle outside it is an error of the display that ends the program.
void EngDeviceGL::SwapBuffers() {
    EngQuadBatchFlush();  // quads still waiting belong to the frame shown
    if (!eng_gl_3d_setup) return;
    // Static so that its memory is used again from frame to frame.
    static std::vector<EngPixelRect> parts;
    // The rectangles are asked for before the counts are compared, so this happens even on a frame
    // that ends in a whole swap.
    if (EngDeviceTakePresentRects(&parts) && swapped_generation == EngDeviceBuffersGeneration()) {
        // The rectangles' bounds held, every rectangle is (all start inside
        // the window).
        EngPixelRect bounds;
        for (const EngPixelRect& p : parts) bounds = bounds.Union(p);
        // Empty bounds mean that nothing changed: the loop shows nothing and the frame ends
        // without a swap.
        if (bounds.IsEmpty() || BackBufferHolds(bounds)) {
            for (const EngPixelRect& p : parts)
                if (!p.IsEmpty()) EngPlatformGLPresentRect_LNX(p.x, p.y, p.w, p.h);
            return;
        }
        EngDeviceBuffersChanged();
    }
    AglSwapBuffers_LNX();
    // Read after the buffers may have been marked as changed just above, so that this mark is
    // settled by the swap and does not force the next frame to be whole too.
    swapped_generation = EngDeviceBuffersGeneration();
    held_w = held_h = 0;
}

void EngDeviceGL::ClearScreen() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    // With the depth test off only the colour is cleared. ClearScreenAndDepthBuffers is the call
    // that clears the depth in either case.
    if (depth_buffer_used && depth_test_on)
        ClearWithDepth(1);
    else
        glClear(GL_COLOR_BUFFER_BIT);
}

void EngDeviceGL::ClearScreenAndDepthBuffers() {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) ClearWithDepth(1);
}

void EngDeviceGL::ClearScreenBuffer() {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) glClear(GL_COLOR_BUFFER_BIT);
}

void EngDeviceGL::ClearDepthBuffer() {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) ClearWithDepth(0);
}

void EngDeviceGL::ForceClearDepthBuffer() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    // Takes errors left by earlier calls, so that one reported after the clear is not blamed on
    // them.
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Existing Error Before Function Call");
    ClearWithDepth(0);
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Existing Error After Function Call");
}

// The depth buffer holds what a frame drawn with the depth test leaves until
// it is cleared, and only the test or a copy of the buffer reads it: a whole
// clear asked for with the test off waits for one of them and is dropped
// when another whole clear comes first. A clear within the scissor (a part
// of the window, as partial frames draw) is left to the whole one waiting
// when both clear to the same value, else done at once after it. A hardware
// renderer clears at once: its clear is cheap, and some keep the depth of
// an uncleared frame in memory for it.
void EngDeviceGL::ClearWithDepth(char colour) {
    // The scissor and depth test are asked of GL itself, so the choice holds even where the copy
    // was not updated.
    const char whole = !glIsEnabled(GL_SCISSOR_TEST);
    if (software_renderer && !glIsEnabled(GL_DEPTH_TEST)) {
        GLfloat value = 1.0f;
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &value);
        // With a whole clear to 1 waiting, a clear to 1 inside the scissor adds nothing and is
        // absorbed. A clear to 0.5 there would be lost in it, so that one goes on to be done now.
        if (whole || (depth_clear_waiting && value == depth_clear_value)) {
            // Colour is seen at once and cannot wait. Only the depth half is put off.
            if (colour) glClear(GL_COLOR_BUFFER_BIT);
            depth_clear_value = value;
            depth_clear_waiting = 1;
            return;
        }
    }
    // The older whole clear must reach the buffer before the one in part, or it would later wipe
    // out what the latter wrote. A whole clear needs no such step, as it covers the waiting one.
    if (!whole) DoWaitingDepthClear();
    glClear(colour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    if (whole) depth_clear_waiting = 0;
}

void EngDeviceGL::DoWaitingDepthClear() {
    if (!depth_clear_waiting || !eng_gl_3d_setup) return;
    depth_clear_waiting = 0;
    // The waiting clear was for the whole buffer and for the value of its own time, so today's
    // scissor and clear value are set aside and put back afterwards.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLfloat value = 1.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &value);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glClearDepth(depth_clear_value);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(value);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Depth testing is switched on in this file only through here, because the test would otherwise
// read depths a waiting clear should have removed. The copy depth_test_on is left to the callers.
void EngDeviceGL::EnableDepthTest() {
    DoWaitingDepthClear();
    glEnable(GL_DEPTH_TEST);
}

void EngDeviceGL::SetClearColour(float r, float g, float b) {
    EngQuadBatchFlush();
    // Stored even without a context; MiscResetVariables sends it once there is one.
    clear_r = r;
    clear_g = g;
    clear_b = b;
    if (eng_gl_3d_setup) glClearColor(r, g, b, 1);
}

void EngDeviceGL::SetClearColour(ColourRGB* c) {
    EngQuadBatchFlush();
    // A null colour means black.
    if (c)
        SetClearColour(c->r, c->g, c->b);
    else
        SetClearColour(0, 0, 0);
}

void EngDeviceGL::GetClearColour(float* r, float* g, float* b) {
    // A null pointer leaves out that component.
    if (r) *r = clear_r;
    if (g) *g = clear_g;
    if (b) *b = clear_b;
}

// ---- toggles -----------------------------------------------------------------

void EngDeviceGL::TurnOnLighting() {
    EngQuadBatchFlush();
    // Without a context neither GL nor the copy changes.
    if (!eng_gl_3d_setup) return;
    glEnable(GL_LIGHTING);
    lighting_on = 1;
}

void EngDeviceGL::TurnOffLighting() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    glDisable(GL_LIGHTING);
    lighting_on = 0;
}

// Returns 1 only when lighting was off and is now on, so a caller can undo exactly its own change.
char EngDeviceGL::TurnOnLightingIfNeeded() {
    EngQuadBatchFlush();
    if (lighting_on) return 0;
    glEnable(GL_LIGHTING);
    lighting_on = 1;
    return 1;
}

char EngDeviceGL::TurnOffLightingIfNeeded() {
    EngQuadBatchFlush();
    if (!lighting_on) return 0;
    glDisable(GL_LIGHTING);
    lighting_on = 0;
    return 1;
}

char EngDeviceGL::IsLightingOn() { return lighting_on; }

// Decides whether depth is used at all, and sets the test to match. While it is 0 the TurnOn and
// TurnOff calls for the depth buffer do nothing.
void EngDeviceGL::UseDepthBuffer(char use) {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) {
        if (use)
            EnableDepthTest();
        else
            glDisable(GL_DEPTH_TEST);
    }
    depth_buffer_used = use ? 1 : 0;
    depth_test_on = depth_buffer_used;
}

void EngDeviceGL::TurnOnDepthBuffer() {
    EngQuadBatchFlush();
    if (!depth_buffer_used) return;
    if (eng_gl_3d_setup) EnableDepthTest();
    depth_test_on = 1;
}

void EngDeviceGL::TurnOffDepthBuffer() {
    EngQuadBatchFlush();
    if (!depth_buffer_used) return;
    if (eng_gl_3d_setup) glDisable(GL_DEPTH_TEST);
    depth_test_on = 0;
    // Turning the test off on purpose during 2-D mode also cancels the return to it, so
    // RestoreAfter2D leaves it off.
    depth_test_to_restore = 0;
}

char EngDeviceGL::TurnOffDepthBufferIfNeeded() {
    EngQuadBatchFlush();
    if (!depth_buffer_used || !depth_test_on) return 0;
    glDisable(GL_DEPTH_TEST);
    depth_test_on = 0;
    depth_test_to_restore = 0;
    return 1;
}

char EngDeviceGL::IsDepthBufferOn() { return depth_test_on; }

void EngDeviceGL::ShowTwoSidedPolygons(char on) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    if (on)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    two_sided = on ? 1 : 0;
}

// Returns the earlier setting and not whether it changed. Passing that value back in later
// restores it.
char EngDeviceGL::ShowTwoSidedPolygonsIfNeeded(char on) {
    EngQuadBatchFlush();
    char before = two_sided;
    if (eng_gl_3d_setup && (on ? 1 : 0) != two_sided) ShowTwoSidedPolygons(on);
    return before;
}

char EngDeviceGL::AreTwoSidedPolygonsOn() { return two_sided; }

void EngDeviceGL::SetPolygonDrawOrder(char ccw) {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) glFrontFace(ccw ? GL_CCW : GL_CW);
    // Kept as 0 or 1 and stored without a context too, for the reset to send.
    ccw_front_faces = ccw ? 1 : 0;
}

// ---- blending ----------------------------------------------------------------

void EngDeviceGL::EnableBlendingType(int type) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    // The table has types 0 to 17. A wrong type leaves the blending as it was.
    if (type < 0 || type >= 18) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid Type");
        return;
    }
    // Type 8, for example, is source alpha and one: a source of 0.8 at alpha 0.5 over 0.3 gives
    // 0.4 + 0.3 = 0.7, so it only brightens.
    EnableSpecificBlending((int)kBlendTypes[type][0], (int)kBlendTypes[type][1]);
}

void EngDeviceGL::EnableSpecificBlending(int src, int dst) {
    EngQuadBatchFlush();
    // A pair equal to the copy is not sent again. This holds only as long as glBlendFunc is not
    // called behind the copy's back.
    if (src != blend_src || dst != blend_dst) {
        glBlendFunc((GLenum)src, (GLenum)dst);
        blend_src = src;
        blend_dst = dst;
    }
    if (!blending_on) {
        glEnable(GL_BLEND);
        blending_on = 1;
    }
}

// The factor pair stays recorded, so enabling the same pair again needs just the glEnable.
void EngDeviceGL::DisableBlending() {
    EngQuadBatchFlush();
    if (!blending_on) return;
    glDisable(GL_BLEND);
    blending_on = 0;
}

char EngDeviceGL::IsBlendingEnabled() { return blending_on; }

// The pair is given even while blending is off, and is -1, -1 if none was recorded. The return
// value repeats the on flag.
char EngDeviceGL::GetBlendingState(char* on, int* src, int* dst) {
    if (on) *on = blending_on;
    if (src) *src = blend_src;
    if (dst) *dst = blend_dst;
    return blending_on;
}

void EngDeviceGL::SetBlendingState(char on, int src, int dst) {
    EngQuadBatchFlush();
    if (on)
        EnableSpecificBlending(src, dst);
    else
        DisableBlending();
}

char EngDeviceGL::SaveOrRestoreBlendingState(char save) {
    EngQuadBatchFlush();
    BlendSlot& s = blend_slot;
    if (save) {
        if (s.saved) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Already saved");
            return 0;
        }
        s = {1, blending_on, blend_src, blend_dst, 0, 0};
        return 1;
    }
    if (!s.saved) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not saved");
        return 0;
    }
    // If blending was off at the save, it is only switched off and the saved factors are not sent.
    SetBlendingState(s.on, s.src, s.dst);
    s.saved = 0;
    return 1;
}

// Uses a slot of its own, so it can be nested with SaveOrRestoreBlendingState. Within the slot
// there is again one level.
char EngDeviceGL::SaveOrRestoreBlendingLightingAnd2DStates(char save) {
    EngQuadBatchFlush();
    BlendSlot& s = blend_lighting_2d_slot;
    if (save) {
        if (s.saved) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Already saved");
            return 0;
        }
        s = {1, blending_on, blend_src, blend_dst, lighting_on, prepared_2d};
        return 1;
    }
    if (!s.saved) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not saved");
        return 0;
    }
    SetBlendingState(s.on, s.src, s.dst);
    if (s.prepared_2d && !prepared_2d) {
        // The 0 leaves lighting alone here, as it is settled below.
        if (eng_gl_3d_setup) PrepareFor2D(0);
    } else if (!s.prepared_2d && prepared_2d) {
        RestoreAfter2D();
    }
    // Comes last because leaving 2-D mode can turn lighting on. If it was saved as off,
    // RestoreAfter2D may light it and this step puts it out again.
    if (s.lighting != lighting_on) {
        if (s.lighting)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        lighting_on = s.lighting;
    }
    s.saved = 0;
    return 1;
}

// ---- 2-D mode ----------------------------------------------------------------

void EngDeviceGL::Prepare2D(char turn_off_lighting, char with_orientation) {
    if (!eng_gl_3d_setup) return;
    // Going in twice would overwrite saved_projection with the 2-D matrix and lose the 3-D one, so
    // 2-D mode does not nest.
    if (prepared_2d) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already prepared");
        return;
    }
    // The flag is set only when lighting was really on, so leaving 2-D mode does not light a scene
    // that had none.
    if (turn_off_lighting && lighting_on) {
        glDisable(GL_LIGHTING);
        lighting_on = 0;
        lighting_to_restore = 1;
    }
    if (depth_buffer_used && depth_test_on) {
        glDisable(GL_DEPTH_TEST);
        depth_test_on = 0;
        depth_test_to_restore = 1;
    } else {
        depth_test_to_restore = 0;
    }
    // Kept in the device and not on GL's projection stack. Only the model-view matrix is pushed.
    saved_projection = projection;
    if (with_orientation)
        projection.SetOrientationMatrix();
    else
        projection.SetIdentityMatrix();
    EngMatrix area;
    EngDeviceVirtualAreaMatrix(&area);
    // Places the 2-D drawing in the centred 640 x 480 area of the window, or changes nothing when
    // a viewport in part is set.
    projection.PreMultiplyByMatrix(&area);
    LoadProjection(projection);
    glPushMatrix();
    glLoadIdentity();
    prepared_2d = 1;
}

void EngDeviceGL::PrepareFor2D(char turn_off_lighting) {
    EngQuadBatchFlush();
    Prepare2D(turn_off_lighting, 0);
}

void EngDeviceGL::PrepareFor2DWithOrientation(char turn_off_lighting) {
    EngQuadBatchFlush();
    Prepare2D(turn_off_lighting, 1);
}

// A return of 1 tells the caller that it has to call RestoreAfter2D. A 0 means that 2-D mode was
// on already or there is no context.
char EngDeviceGL::PrepareFor2DIfNeeded(char turn_off_lighting) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup || prepared_2d) return 0;
    PrepareFor2D(turn_off_lighting);
    return 1;
}

char EngDeviceGL::PrepareFor2DWithOrientationIfNeeded(char turn_off_lighting) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup || prepared_2d) return 0;
    PrepareFor2DWithOrientation(turn_off_lighting);
    return 1;
}

void EngDeviceGL::RestoreAfter2D() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) {
        // There is no matrix to pop without a context, so only the flag is cleared.
        prepared_2d = 0;
        return;
    }
    if (!prepared_2d) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not prepared");
        return;
    }
    // Matches the push in Prepare2D. Code between the two must leave the model-view stack as deep
    // as it found it, with that stack current.
    glPopMatrix();
    projection = saved_projection;
    LoadProjection(projection);
    if (lighting_to_restore) {
        glEnable(GL_LIGHTING);
        lighting_on = 1;
        lighting_to_restore = 0;
    }
    // The depth buffer may have been put out of use during 2-D mode, and then the test stays off.
    if (depth_test_to_restore && depth_buffer_used) {
        EnableDepthTest();
        depth_test_on = 1;
    }
    depth_test_to_restore = 0;
    prepared_2d = 0;
}

char EngDeviceGL::Is2dPrepared() { return prepared_2d; }

// Replaces the projection without saving it and leaves the model-view matrix, lighting and depth
// test alone, so RestoreAfter2D has nothing of this to undo.
void EngDeviceGL::SetProjectionMatrixFor2D() {
    EngQuadBatchFlush();
    if (prepared_2d) DebugErrorAlt(__PRETTY_FUNCTION__, "Warning: 2d is prepared.");
    projection.SetOrientationMatrix();
    EngMatrix area;
    EngDeviceVirtualAreaMatrix(&area);
    projection.PreMultiplyByMatrix(&area);
    LoadProjection(projection);
}

// ---- viewports ---------------------------------------------------------------

void EngDeviceGL::SetViewportFullScreen() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    glViewport(0, 0, WinW(), WinH());
    // The current viewport struct keeps its old extents. CropScreen reads it only while this flag
    // is 0.
    viewport_is_full = 1;
}

void EngDeviceGL::SetFullViewportSize() {
    EngQuadBatchFlush();
    full_viewport = {0, 0, 640, 480, 0, 1.0f};
    if (eng_main_window) full_viewport = {0, 0, WinW(), WinH(), 0, 1.0f};
    // A viewport set for part of the window is left as it is after a resize; only the full one
    // follows the new size.
    if (viewport_is_full && eng_gl_3d_setup) glViewport(0, 0, full_viewport.w, full_viewport.h);
}

// Stores (x, y, w, h) as the current viewport and sets GL's from the bottom.
void EngDeviceGL::SetViewportGL(int x, int y, int w, int h) {
    viewport_is_full = 0;
    EngDeviceSetViewportStructToSize(&current_viewport, x, y, w, h);
    // Callers count y from the top and GL from the bottom. In a window 480 high, y = 10 and h =
    // 100 give 480 - 100 - 10 = 370.
    glViewport(x, WinH() - h - y, w, h);
}

void EngDeviceGL::SetViewportToSize(int x, int y, int w, int h) {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) SetViewportGL(x, y, w, h);
}

void EngDeviceGL::SetViewportToViewportStruct(EngDeviceViewport const* vp) {
    EngQuadBatchFlush();
    if (vp) SetViewportToSize(vp->x, vp->y, vp->w, vp->h);
}

void EngDeviceGL::SetViewportToSizeRatioed(int x, int y, int w, int h) {
    EngQuadBatchFlush();
    EngDeviceViewport vp;
    EngDeviceSetViewportStructToSizeRatioed(&vp, x, y, w, h);
    SetViewportToSize(vp.x, vp.y, vp.w, vp.h);
}

void EngDeviceGL::SetViewportToViewportStructRatioed(EngDeviceViewport const* vp) {
    EngQuadBatchFlush();
    if (vp) SetViewportToSizeRatioed(vp->x, vp->y, vp->w, vp->h);
}

void EngDeviceGL::SetViewportToSizeWithOrientationRatioed(int x, int y, int w, int h) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    const int W = WinW(), H = WinH();
    const int o = eng_main_orientation_alt;
    if (o == 0 || o == 1) {
        EngDeviceViewport vp;
        EngDeviceSetViewportStructToSizeRatioed(&vp, x, y, w, h);
        const int X = vp.x, Y = vp.y, A = vp.w, B = vp.h;
        viewport_is_full = 0;
        if (o == 0) {
            EngDeviceSetViewportStructToSize(&current_viewport, X, Y, A, B);
            glViewport(X, H - B - Y, A, B);
        } else {
            // Orientation 1 is a half turn, so both distances are measured from the opposite
            // edges. Turning the stored y into GL's, H - B - (H - B - Y), leaves plain Y for the
            // call below.
            EngDeviceSetViewportStructToSize(&current_viewport, W - A - X, H - B - Y, A, B);
            glViewport(W - A - X, Y, A, B);
        }
    } else if (o == 2 || o == 3) {
        // Here the picture lies on its side: the 640 direction runs along the window's height and
        // the 480 direction along its width. In a 480 x 640 window, x 100, y 20, w 200, h 50 give
        // P 100, Q 20, C 200, D 50, so the viewport is 50 wide and 200 high.
        int P = EngMathRound(x * (float)H / 640), Q = EngMathRound(y * (float)W / 480);
        int C = EngMathRound(w * (float)H / 640), D = EngMathRound(h * (float)W / 480);
        viewport_is_full = 0;
        if (o == 2) {
            EngDeviceSetViewportStructToSize(&current_viewport, W - D - Q, P, D, C);
            glViewport(W - D - Q, H - C - P, D, C);
        } else {
            EngDeviceSetViewportStructToSize(&current_viewport, Q, H - C - P, D, C);
            glViewport(Q, P, D, C);
        }
    }
}

void EngDeviceGL::SetViewportToSizeWithOrientationRatioed(Dimension* d) {
    EngQuadBatchFlush();
    // The fractions are cut off and not rounded before scaling.
    if (d) SetViewportToSizeWithOrientationRatioed((int)d->x, (int)d->y, (int)d->w, (int)d->h);
}

void EngDeviceGL::SetViewportToViewportStructWithOrientationRatioed(EngDeviceViewport const* vp) {
    EngQuadBatchFlush();
    if (vp) SetViewportToSizeWithOrientationRatioed(vp->x, vp->y, vp->w, vp->h);
}

// Points into the device itself, so what it shows changes with SetFullViewportSize and the caller
// must not free it or keep it longer than the device.
EngDeviceViewport* EngDeviceGL::GetFullScreenViewport() { return &full_viewport; }

void EngDeviceGL::GetCurrentViewportStruct(EngDeviceViewport* out) {
    if (!eng_gl_3d_setup || !out) return;
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    // Turns GL's bottom-based y back into one from the top, the reverse of SetViewportGL. The
    // extents come from GL and not from the copy, so they are right for the full window too.
    EngDeviceSetViewportStructToSize(out, v[0], WinH() - v[3] - v[1], v[2], v[3]);
}

// ---- cropping ----------------------------------------------------------------

void EngDeviceGL::CropToArea(int x, int y, int w, int h) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    glEnable(GL_SCISSOR_TEST);
    crop_on = 1;
    // Takes window pixels with y from the top. CropToAreaRatioed is the form for 640 x 480
    // coordinates.
    glScissor(x, WinH() - y - h, w, h);
}

void EngDeviceGL::CropToArea(Dimension* d) {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup || !d) return;
    glEnable(GL_SCISSOR_TEST);
    crop_on = 1;
    glScissor((int)d->x, (int)((float)WinH() - d->y - d->h), (int)d->w, (int)d->h);
}

// Callers flush the batch and check for a context first. Neither is done here.
char EngDeviceGL::CropScreen(float x, float y, float w, float h) {
    const float W = (float)WinW(), H = (float)WinH();
    // The whole window holds the 640 x 480 space in its centred area.
    float VX = 0, VY = 0, VW = W, VH = H;
    EngWindowVirtualToPixels(0, 0, &VX, &VY);
    EngWindowVirtualToPixels(640, 480, &VW, &VH);
    // The second call gave the far corner, and taking off the near one turns it into a size.
    VW -= VX;
    VH -= VY;
    if (!viewport_is_full) {
        // With a viewport in part, the 640 x 480 coordinates span that viewport and not the
        // window's centred area.
        VX = (float)current_viewport.x;
        VY = (float)current_viewport.y;
        VW = (float)current_viewport.w;
        VH = (float)current_viewport.h;
    }
    const int o = eng_main_orientation_alt;
    if (((o == 1 && VX != 0) || ((o == 2 || o == 3) && VY != 0)) && crop_message_count < 100) {
        crop_message_count++;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not finished for viewports in orientations [%d, %.0f, %.0f]",
                      (int)eng_main_orientation, VX, VY);
    }
    int sx, sy, sw, sh;
    switch (o) {
        case 0:
            sx = EngMathRound(x * VW / 640 + VX);
            // The scissor wants the lower edge, so both the top and the height come off the window
            // height. For a 1280 x 960 area filling its window, y 20 and h 50 give 960 - 40 - 100
            // = 820.
            sy = EngMathRound(H - (y * VH / 480 + VY) - h * VH / 480);
            sw = EngMathRound(w * VW / 640);
            sh = EngMathRound(h * VH / 480);
            break;
        case 1:
            sx = EngMathRound(W - (x * VW / 640 + VX) - w * VW / 640);
            sy = EngMathRound(y * VH / 480 + 2 * VY);
            sw = EngMathRound(w * VW / 640);
            sh = EngMathRound(h * VH / 480);
            break;
        case 2:
            sx = EngMathRound(VW - (y * VW / 480 - VX) - h * VW / 480);
            sy = EngMathRound(VH - (x * VH / 640 + VY) - w * VH / 640);
            sw = EngMathRound(h * VW / 480);
            sh = EngMathRound(w * VH / 640);
            break;
        case 3:
            // The axes change places as in the viewport for orientation 3. With a 480 x 640 window
            // filled by the area, x 100, y 20, w 200, h 50 give a box at 20, 100 that is 50 wide
            // and 200 high.
            sx = EngMathRound(y * VW / 480 + VX);
            sy = EngMathRound(x * VH / 640 + VY);
            sw = EngMathRound(h * VW / 480);
            sh = EngMathRound(w * VH / 640);
            break;
        // The scissor and crop_on stay as they were for any other orientation.
        default: DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented for orientation"); return 0;
    }
    glEnable(GL_SCISSOR_TEST);
    crop_on = 1;
    glScissor(sx, sy, sw, sh);
    return 1;
}

void EngDeviceGL::CropToAreaRatioed(float x, float y, float w, float h) {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup) CropScreen(x, y, w, h);
}

void EngDeviceGL::CropToAreaRatioed(Dimension* d) {
    EngQuadBatchFlush();
    if (eng_gl_3d_setup && d) CropScreen(d->x, d->y, d->w, d->h);
}

char EngDeviceGL::IsCropOn() { return crop_on; }

void EngDeviceGL::TurnOffCrop() {
    EngQuadBatchFlush();
    if (!eng_gl_3d_setup) return;
    glDisable(GL_SCISSOR_TEST);
    crop_on = 0;
}

// ---- colour, specular, texture support -----------------------------------------------

char EngDeviceGL::SetCurrentColourWhite_GL(char check) {
    EngQuadBatchFlush();
    // With check set, a current colour that is already white returns 0 and sends nothing; any
    // other colour is reported and then replaced. Without it, GL is not asked and white is sent at
    // once.
    if (check) {
        GLfloat c[4] = {0, 0, 0, 0};
        glGetFloatv(GL_CURRENT_COLOR, c);
        if (c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f) return 0;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Current colour was: [ %f, %f, %f, %f ].", c[0], c[1], c[2], c[3]);
    }
    glColor4f(1, 1, 1, 1);
    return 1;
}

char EngDeviceGL::DrawSpecularHighlightsOnTopOfTexture_GL(char mode) {
    EngQuadBatchFlush();
    if (gl_version < 1.2f && !GLEW_EXT_separate_specular_color) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported for your GL version %.1f", gl_version);
        if (glewIsSupported("EXT_separate_specular_color")) return 0;
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not supported for your GL version %.1f (B)", gl_version);
        return 0;
    }
    if (mode >= 0) separate_specular = mode != 0 ? 1 : 0;
    // Separate means that GL adds the specular part after texturing, so a dark texture does not
    // dim the highlight. With a single colour it is multiplied by the texture along with the rest.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, separate_specular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    return 1;
}

void EngDeviceGL::SetMaxTextureSizeForLoadingImages_GL(int size) {
    EngQuadBatchFlush();
    // Only stored; textures already loaded are not touched here.
    max_size_for_loading_images = size;
}

void EngDeviceGL::SupportLuminanceOnlyTextures_GL(char on) {
    EngQuadBatchFlush();
    luminance_only_supported = on;
}

char EngDeviceGL::AreLuminanceOnlyTexturesSupported_GL() { return luminance_only_supported; }

int EngDeviceGL::GetFullScreenRefreshRate() {
    DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented");
    return 0;
}
