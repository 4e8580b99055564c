// The kept picture of a scene's still parts: an off-screen colour and depth
// target of the window's size, filled from the back buffer
// and copied back into it rectangle by rectangle.
#include "Engine/Render/EngStillFrame.h"

#include <GL/glew.h>

#include <algorithm>

#include "Engine/EngDebug.h"
#include "Engine/Platform/EngPlatformGL_LNX.h"
#include "Engine/Render/EngDevice.h"

namespace {

EngPixelRect present_rect;
char present_asked = 0;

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

// Copies between the window's buffers and the kept picture with the
// scissor off (a copy honours it) and the window bound again after.
char Copy(GLuint from, GLuint to, const EngPixelRect& r, GLbitfield bits) {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(r.x, r.y, r.x + r.w, r.y + r.h, r.x, r.y, r.x + r.w, r.y + r.h, bits, GL_NEAREST);
    const GLenum error = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return error == GL_NO_ERROR;
}

}  // namespace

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

EngPixelRect EngPixelRect::ClippedTo(int width, int height) const {
    EngPixelRect c;
    c.x = std::max(x, 0);
    c.y = std::max(y, 0);
    c.w = std::min(x + w, width) - c.x;
    c.h = std::min(y + h, height) - c.y;
    if (c.IsEmpty()) c = EngPixelRect();
    return c;
}

EngStillFrame::~EngStillFrame() { Forget(); }

char EngStillFrame::IsKept() const { return kept && context == CurrentContext(); }

void EngStillFrame::Drop() {
    framebuffer = colour = depth = 0;
    width = height = 0;
    has_depth = 0;
    context = nullptr;
    kept = 0;
}

void EngStillFrame::Forget() {
    // Objects of a context that is gone went with it.
    if (framebuffer && context && context == CurrentContext()) {
        glDeleteFramebuffers(1, &framebuffer);
        GLuint buffers[2] = {colour, depth};
        glDeleteRenderbuffers(depth ? 2 : 1, buffers);
    }
    Drop();
}

char EngStillFrame::KeepColour(int w, int h) { return KeepBuffers(w, h, 0); }

// The buffers copied each way: the colour, and the depth (with its stencil)
// where it was kept.
GLbitfield EngStillFrame::Copied() const {
    return has_depth ? CopiedBuffers(DepthFormat()) : (GLbitfield)GL_COLOR_BUFFER_BIT;
}

char EngStillFrame::KeepBuffers(int w, int h, char with_depth) {
    kept = 0;
    if (!CurrentContext() || w <= 0 || h <= 0) return 0;
    if (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object) return 0;
    if (context != CurrentContext()) Drop();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A multisampled window is drawn whole: its samples are resolved when
    // it is shown, which costs more than the frame saves.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0) return 0;
    const GLenum depth_format = DepthFormat();
    if (!framebuffer || w != width || h != height || with_depth != has_depth) {
        Forget();
        context = CurrentContext();
        width = w;
        height = h;
        has_depth = with_depth;
        glGenFramebuffers(1, &framebuffer);
        GLuint buffers[2] = {0, 0};
        glGenRenderbuffers(with_depth ? 2 : 1, buffers);
        colour = buffers[0];
        depth = buffers[1];
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        if (with_depth) {
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, depth_format, w, h);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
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
    EngPixelRect all;
    all.w = w;
    all.h = h;
    if (!Copy(0, framebuffer, all, Copied())) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "The back buffer cannot be copied off screen: whole frames are drawn");
        Forget();
        return 0;
    }
    kept = 1;
    return 1;
}

char EngStillFrame::Restore(const EngPixelRect& r) {
    if (!IsKept()) return 0;
    const EngPixelRect c = r.ClippedTo(width, height);
    if (c.IsEmpty()) return 1;
    return Copy(framebuffer, 0, c, Copied());
}

char EngStillFrame::Update(const EngPixelRect& r) {
    if (!IsKept()) return 0;
    const EngPixelRect c = r.ClippedTo(width, height);
    if (c.IsEmpty()) return 1;
    return Copy(0, framebuffer, c, Copied());
}

char EngDeviceCanPresentRect() { return EngPlatformGLCanPresentRect_LNX(); }

void EngDevicePresentOnlyRect(const EngPixelRect& r) {
    present_rect = r;
    present_asked = 1;
}

char EngDeviceTakePresentRect(EngPixelRect* r) {
    if (!present_asked) return 0;
    present_asked = 0;
    if (r) *r = present_rect;
    return 1;
}
