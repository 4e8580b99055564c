// The kept picture of a scene's still parts: an off-screen colour texture
// (and depth) of the window's size, or of the rectangles alone that will be
// put back (one above the other), filled from the back buffer and put back
// into it rectangle by rectangle: drawn as a quad when it holds colour
// alone, copied when it holds depth too.
#include "Engine/Render/EngStillFrame.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

namespace {

std::vector<EngPixelRect> present_rects;
char present_asked = 0;
long buffers_generation = 0;

void* CurrentContext() { return eng_main_device_gl ? eng_main_device_gl->context : nullptr; }

// The depth format matching the window's depth buffer: a copy between
// depth buffers needs the same format on both sides.
GLenum DepthFormat() {
    GLint depth_bits = 0, stencil_bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    if (stencil_bits > 0) return depth_bits >= 32 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
    if (depth_bits >= 32) return GL_DEPTH_COMPONENT32;
    if (depth_bits >= 24) return GL_DEPTH_COMPONENT24;
    return GL_DEPTH_COMPONENT16;
}

GLbitfield CopiedBuffers(GLenum depth_format) {
    GLbitfield bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    if (depth_format == GL_DEPTH24_STENCIL8 || depth_format == GL_DEPTH32F_STENCIL8) bits |= GL_STENCIL_BUFFER_BIT;
    return bits;
}

using Placed = EngStillFrame::Placed;

// Copies each placed rectangle between the window's back buffer and the kept
// picture (`framebuffer`): into the picture when `keep`, else back into the
// window. The scissor is off for the copies (a copy honours it), and the
// window is bound again after; the framebuffers are bound once for them all,
// as each change of them makes the renderer finish what was drawn so far.
char Copy(GLuint framebuffer, const Placed* quads, int count, char keep, GLbitfield bits) {
    // The window's depth as the depth test would see it: a clear waiting
    // for it is done first.
    if ((bits & GL_DEPTH_BUFFER_BIT) && eng_main_device_gl) eng_main_device_gl->DoWaitingDepthClear();
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keep ? 0 : framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keep ? framebuffer : 0);
    for (int i = 0; i < count; i++) {
        const EngPixelRect& r = quads[i].r;
        const int s = quads[i].s, t = quads[i].t;
        if (keep)
            glBlitFramebuffer(r.x, r.y, r.x + r.w, r.y + r.h, s, t, s + r.w, t + r.h, bits, GL_NEAREST);
        else
            glBlitFramebuffer(s, t, s + r.w, t + r.h, r.x, r.y, r.x + r.w, r.y + r.h, bits, GL_NEAREST);
    }
    const GLenum error = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return error == GL_NO_ERROR;
}

// Fills the colour texture from the back buffer's rectangle r, its bottom
// row at the texture's row `row`, read in the window's byte order: both
// ends are plain copies. A copy between
// framebuffers or into the texture converts each pixel on this renderer
// (tens of milliseconds for a window, a shader built at the first). The
// buffer is read a band of rows at a time: a buffer of the whole window
// (9 MB full screen) would stay in the heap after it is freed, resident
// between the keeps, where a band's quarter megabyte is reused.
constexpr size_t kReadBandBytes = 256 * 1024;
char ReadColour(GLuint texture, const EngPixelRect& r, int row) {
    while (glGetError() != GL_NO_ERROR) {
    }
    const int band = std::max(1, std::min(r.h, (int)(kReadBandBytes / ((size_t)r.w * 4))));
    std::vector<unsigned char> pixels((size_t)r.w * (size_t)band * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (int y = 0; y < r.h; y += band) {
        const int rows = std::min(band, r.h - y);
        glReadPixels(r.x, r.y + y, r.w, rows, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row + y, r.w, rows, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopClientAttrib();
    return glGetError() == GL_NO_ERROR;
}

// Draws the kept colour texture (texture_w x texture_h) over the rectangle
// r of the back buffer (the window's width x height), one texel a pixel,
// the texel of r's corner at (s, t): a colour-only picture goes back in the frame's own drawing
// pass, where a copy between framebuffers makes the renderer finish the
// frame's work so far first. Every state that could change a texel on its
// way is set for the quad and restored after it.
void DrawTextureAt(GLuint texture, int texture_w, int texture_h, int width, int height, const Placed* quads,
                   int count) {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT |
                 GL_POLYGON_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT | GL_FOG_BIT);
    static const GLenum kOff[] = {
        GL_BLEND,           GL_ALPHA_TEST,      GL_DEPTH_TEST,    GL_STENCIL_TEST,  GL_SCISSOR_TEST,
        GL_LIGHTING,        GL_FOG,             GL_CULL_FACE,     GL_DITHER,        GL_COLOR_LOGIC_OP,
        GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH,  GL_TEXTURE_1D,    GL_TEXTURE_3D,    GL_TEXTURE_CUBE_MAP,
        GL_TEXTURE_GEN_S,   GL_TEXTURE_GEN_T,   GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q, GL_CLIP_PLANE0,
        GL_CLIP_PLANE1,     GL_CLIP_PLANE2,     GL_CLIP_PLANE3,   GL_CLIP_PLANE4,   GL_CLIP_PLANE5};
    for (GLenum cap : kOff) glDisable(cap);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (int i = 0; i < count; i++) {
        const EngPixelRect& r = quads[i].r;
        const float x0 = (float)r.x, y0 = (float)r.y, x1 = (float)(r.x + r.w), y1 = (float)(r.y + r.h);
        const float s0 = (float)quads[i].s / texture_w, t0 = (float)quads[i].t / texture_h;
        const float s1 = (float)(quads[i].s + r.w) / texture_w, t1 = (float)(quads[i].t + r.h) / texture_h;
        glTexCoord2f(s0, t0);
        glVertex2f(x0, y0);
        glTexCoord2f(s1, t0);
        glVertex2f(x1, y0);
        glTexCoord2f(s1, t1);
        glVertex2f(x1, y1);
        glTexCoord2f(s0, t1);
        glVertex2f(x0, y1);
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopAttrib();
}

// The back buffer's pixel at (x, y) read over a known value: a pixel
// outside the buffer is not read and the value stays.
void ReadPixelOver(int x, int y, const unsigned char* known, unsigned char* out) {
    for (int i = 0; i < 4; i++) out[i] = known[i];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

}  // namespace

// The renderer tells no size of the window's back buffer, which keeps the
// size it had at its last full swap whatever the window's size is now: the
// rectangle's far corner is read twice, over two different values. Read,
// both give the pixel; outside the buffer, each keeps its own value. The
// reads finish the frame's drawing as showing it would.
char EngDeviceBackBufferHolds(const EngPixelRect& r) {
    if (r.x < 0 || r.y < 0 || r.IsEmpty()) return 0;
    static const unsigned char kOne[4] = {1, 2, 3, 4}, kOther[4] = {251, 252, 253, 254};
    unsigned char a[4], b[4];
    GLint read_framebuffer = 0, read_buffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
    glGetIntegerv(GL_READ_BUFFER, &read_buffer);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    if (read_framebuffer) glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    ReadPixelOver(r.x + r.w - 1, r.y + r.h - 1, kOne, a);
    ReadPixelOver(r.x + r.w - 1, r.y + r.h - 1, kOther, b);
    glReadBuffer((GLenum)read_buffer);
    if (read_framebuffer) glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)read_framebuffer);
    glPopClientAttrib();
    while (glGetError() != GL_NO_ERROR) {
    }
    return memcmp(a, b, sizeof(a)) == 0;
}

bool EngPixelRect::Overlaps(const EngPixelRect& o) const {
    return !IsEmpty() && !o.IsEmpty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
}

EngPixelRect EngPixelRect::Union(const EngPixelRect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    EngPixelRect u;
    u.x = std::min(x, o.x);
    u.y = std::min(y, o.y);
    u.w = std::max(x + w, o.x + o.w) - u.x;
    u.h = std::max(y + h, o.y + o.h) - u.y;
    return u;
}

EngPixelRect EngPixelRect::Intersect(const EngPixelRect& o) const {
    if (!Overlaps(o)) return EngPixelRect();
    EngPixelRect c;
    c.x = std::max(x, o.x);
    c.y = std::max(y, o.y);
    c.w = std::min(x + w, o.x + o.w) - c.x;
    c.h = std::min(y + h, o.y + o.h) - c.y;
    return c;
}

EngPixelRect EngPixelRect::ClippedTo(int width, int height) const {
    return Intersect(EngPixelRect{0, 0, width, height});
}

int EngPixelRect::Less(const EngPixelRect& hole, EngPixelRect bands[4]) const {
    if (IsEmpty()) return 0;
    const EngPixelRect cut = Intersect(hole);
    if (cut.IsEmpty()) {
        bands[0] = *this;
        return 1;
    }
    int n = 0;
    const auto add = [&](int bx, int by, int bw, int bh) {
        if (bw > 0 && bh > 0) bands[n++] = EngPixelRect{bx, by, bw, bh};
    };
    add(x, y, w, cut.y - y);                                    // below
    add(x, cut.y + cut.h, w, y + h - (cut.y + cut.h));          // above
    add(x, cut.y, cut.x - x, cut.h);                            // left
    add(cut.x + cut.w, cut.y, x + w - (cut.x + cut.w), cut.h);  // right
    return n;
}

namespace {

struct OpaqueMargin {
    void* context;
    GLuint texture;
    int width, height;
    float x, y;
    char opaque;
};
std::vector<OpaqueMargin> opaque_margins;

// A margin that leaves less than this share of the texture's middle is of
// no use.
constexpr float kLargestOpaqueMargin = 0.4f;

}  // namespace

// The device reads its renderer's name when it makes its context.
char EngDeviceDrawsInSoftware() { return CurrentContext() ? eng_main_device_gl->software_renderer : 0; }

// Every texel that is not opaque lies within the margin: its distance to
// the nearest edge, in texels, is below it. Bilinear filtering mixes a
// sample with the texels up to one away, which the margin holds too.
char EngTextureOpaqueMargin(unsigned int texture, float* margin_x, float* margin_y) {
    void* context = CurrentContext();
    if (!context || !texture) return 0;
    GLint bound = 0, width = 0, height = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    const OpaqueMargin* seen = nullptr;
    for (const OpaqueMargin& m : opaque_margins)
        if (m.context == context && m.texture == texture && m.width == width && m.height == height) seen = &m;
    if (!seen && width > 2 && height > 2) {
        std::vector<unsigned char> pixels((size_t)width * (size_t)height * 4);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        while (glGetError() != GL_NO_ERROR) {
        }
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const char read = glGetError() == GL_NO_ERROR;
        glPopClientAttrib();
        int deepest = -1;  // the farthest from an edge a translucent texel lies
        for (int y = 0; read && y < height; y++)
            for (int x = 0; x < width; x++)
                if (pixels[((size_t)y * (size_t)width + (size_t)x) * 4 + 3] != 255)
                    deepest = std::max(deepest, std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y)));
        OpaqueMargin m{context, texture, width, height, 0, 0, 0};
        m.x = (float)(deepest + 2) / (float)width;
        m.y = (float)(deepest + 2) / (float)height;
        m.opaque = read && m.x < kLargestOpaqueMargin && m.y < kLargestOpaqueMargin;
        opaque_margins.push_back(m);
        seen = &opaque_margins.back();
    }
    glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
    if (!seen || !seen->opaque) return 0;
    *margin_x = seen->x;
    *margin_y = seen->y;
    return 1;
}

void EngTextureForgetOpaqueMargins() { std::vector<OpaqueMargin>().swap(opaque_margins); }

EngStillFrame::~EngStillFrame() { Forget(); }

char EngStillFrame::IsKept() const { return kept && context == CurrentContext(); }

void EngStillFrame::Drop() {
    framebuffer = colour = depth = 0;
    width = height = picture_w = picture_h = 0;
    parts.clear();
    has_depth = 0;
    context = nullptr;
    kept = 0;
}

void EngStillFrame::Forget() {
    // Objects of a context that is gone went with it.
    if (framebuffer && context && context == CurrentContext()) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
    Drop();
}

// The buffers copied each way: the colour, and the depth (with its stencil)
// where it was kept.
GLbitfield EngStillFrame::Copied() const {
    return has_depth ? CopiedBuffers(DepthFormat()) : (GLbitfield)GL_COLOR_BUFFER_BIT;
}

const EngStillFrame::Part* EngStillFrame::PartHolding(const EngPixelRect& r) const {
    for (const Part& p : parts) {
        const EngPixelRect& k = p.window;
        if (r.x >= k.x && r.y >= k.y && r.x + r.w <= k.x + k.w && r.y + r.h <= k.y + k.h) return &p;
    }
    return nullptr;
}

char EngStillFrame::Holds(const EngPixelRect& r) const {
    if (!IsKept()) return 0;
    const EngPixelRect c = r.ClippedTo(width, height);
    return c.IsEmpty() || PartHolding(c) != nullptr;
}

char EngStillFrame::KeepBuffers(int w, int h, char with_depth, const EngPixelRect* rects, int count) {
    kept = 0;
    if (!CurrentContext() || w <= 0 || h <= 0) return 0;
    if (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object) return 0;
    if (context != CurrentContext()) Drop();
    // The parts, cut to the window; those that overlap are kept as one, so
    // that every pixel is kept once.
    std::vector<EngPixelRect> wanted;
    if (!rects) {
        EngPixelRect all;
        all.w = w;
        all.h = h;
        wanted.push_back(all);
    }
    for (int i = 0; rects && i < count; i++) {
        EngPixelRect r = rects[i].ClippedTo(w, h);
        if (r.IsEmpty()) continue;
        for (size_t j = 0; j < wanted.size();) {
            if (!wanted[j].Overlaps(r)) {
                j++;
                continue;
            }
            r = r.Union(wanted[j]);
            wanted.erase(wanted.begin() + (long)j);
            j = 0;
        }
        wanted.push_back(r);
    }
    if (wanted.empty()) {
        Forget();
        return 0;
    }
    int need_w = 0, need_h = 0;
    for (const EngPixelRect& r : wanted) {
        need_w = std::max(need_w, r.w);
        need_h += r.h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A multisampled window is drawn whole: its samples are resolved when
    // it is shown, which costs more than the frame saves.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0) return 0;
    const GLenum depth_format = DepthFormat();
    if (!framebuffer || need_w != picture_w || need_h != picture_h || with_depth != has_depth) {
        Forget();
        context = CurrentContext();
        picture_w = need_w;
        picture_h = need_h;
        has_depth = with_depth;
        glGenFramebuffers(1, &framebuffer);
        // The colour is a texture: a colour-only picture is put back by
        // drawing it.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Unsized, in the window's byte order: the renderer keeps the
        // texture as the window's pixels are, and filling it is a copy.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, need_w, need_h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
        if (with_depth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, depth_format, need_w, need_h);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (with_depth) {
            const GLenum attach = CopiedBuffers(depth_format) & GL_STENCIL_BUFFER_BIT ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                                      : GL_DEPTH_ATTACHMENT;
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attach, GL_RENDERBUFFER, depth);
        }
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            DebugInfoAlt(__PRETTY_FUNCTION__, "Off-screen target incomplete (0x%x): whole frames are drawn", status);
            Forget();
            return 0;
        }
    }
    width = w;
    height = h;
    parts.clear();
    int row = 0;
    for (const EngPixelRect& r : wanted) {
        Part p;
        p.window = r;
        p.row = row;
        row += r.h;
        parts.push_back(p);
        const Placed at{r, 0, p.row};
        const char copied = with_depth ? Copy(framebuffer, &at, 1, 1, Copied()) : ReadColour(colour, r, p.row);
        if (!copied) {
            DebugInfoAlt(__PRETTY_FUNCTION__, "The back buffer cannot be kept off screen: whole frames are drawn");
            Forget();
            return 0;
        }
    }
    kept = 1;
    return 1;
}

// The kept picture's place of each rectangle cut to the window; 0 when one
// lies in no kept part.
char EngStillFrame::Place(const EngPixelRect* rects, int count, std::vector<Placed>* out) const {
    out->clear();
    for (int i = 0; i < count; i++) {
        const EngPixelRect c = rects[i].ClippedTo(width, height);
        if (c.IsEmpty()) continue;
        const Part* p = PartHolding(c);
        if (!p) return 0;
        out->push_back({c, c.x - p->window.x, p->row + c.y - p->window.y});
    }
    return 1;
}

char EngStillFrame::Restore(const EngPixelRect* rects, int count) {
    if (!IsKept()) return 0;
    std::vector<Placed> quads;
    if (!Place(rects, count, &quads)) return 0;
    if (quads.empty()) return 1;
    if (has_depth) return Copy(framebuffer, quads.data(), (int)quads.size(), 0, Copied());
    EngQuadBatchFlush();
    DrawTextureAt(colour, picture_w, picture_h, width, height, quads.data(), (int)quads.size());
    return 1;
}

char EngStillFrame::Update(const EngPixelRect* rects, int count) {
    if (!IsKept()) return 0;
    std::vector<Placed> quads;
    if (!Place(rects, count, &quads)) return 0;
    return quads.empty() || Copy(framebuffer, quads.data(), (int)quads.size(), 1, Copied());
}

char EngDeviceCanPresentRect() { return EngPlatformGLCanPresentRect_LNX(); }

void EngDevicePresentOnlyRect(const EngPixelRect& r) {
    present_rects.assign(1, r);
    present_asked = 1;
}

void EngDevicePresentAlsoRect(const EngPixelRect& r) {
    if (present_asked) present_rects.push_back(r);
}

long EngDeviceBuffersGeneration() { return buffers_generation; }

void EngDeviceBuffersChanged() { buffers_generation++; }

char EngDeviceTakePresentRects(std::vector<EngPixelRect>* rects) {
    if (!present_asked) return 0;
    present_asked = 0;
    if (rects) rects->swap(present_rects);
    present_rects.clear();
    return 1;
}
