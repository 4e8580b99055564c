// The OpenGL back end of textures: lifetime, upload of the memory image,
// drawing state and the quads.
#include "Engine/Render/EngTextureGL.h"

#include "Engine/EngDebug.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngImageLimits.h"
#include "Engine/Render/EngQuadBatch.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Strip slot of each corner (0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left); the strip runs bottom-left, bottom-right, top-left, top-right.
const int kCornerSlot[4] = {2, 3, 1, 0};

}  // namespace

// The result serves UploadTexture both as the internal format and as the layout of the pixels.
// Callers must test for -1 before using it as a GL value.
int EngTextureGL_GetTypeFromNumChannels(int channels) {
    switch (channels) {
        case 3:
            return GL_RGB;
        case 4:
            return GL_RGBA;
        case 1:
        case 2:
            // One and two channels depend on the device; without one, or without luminance
            // support, they end in the error below.
            if (eng_main_device_gl && eng_main_device_gl->luminance_only_supported)
                return channels == 1 ? GL_LUMINANCE : GL_LUMINANCE_ALPHA;
            break;
        default:
            break;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num channels %d", channels);
    return -1;
}

EngTextureGL::EngTextureGL(EngTexture* owner)
    : m_owner(owner), m_ok(0), m_x(0), m_y(0), m_w(0), m_h(0), m_width(0), m_height(0),
      m_orig_width(0), m_orig_height(0), m_full_tc(0), m_tc{0, 0, 1, 1}, m_channels(0),
      m_colour_on(0), m_colour{1, 1, 1, 1}, m_3d(0), m_3d_axis(0), m_3d_a{0, 0, 0},
      m_3d_b{0, 0, 0}, m_3d_draw_dir(0), m_normal_on(0), m_normal{0, 0, 1},
      m_corner_colours_on(0), m_readback_present(0), m_readback(nullptr), m_mem_present(0),
      m_mem_width(0), m_mem_height(0), m_mem_orig_width(0), m_mem_orig_height(0),
      m_mem_channels(0), m_mem_pad(0), m_mem_data(nullptr), m_gl_width(0), m_gl_height(0),
      m_gl_orig_width(0), m_gl_orig_height(0), m_gl_channels(0), m_gl_name(0), m_gl_exists(0) {
    // Corners start as opaque black. The first SetCornerColour switches corner drawing on for the
    // whole quad, so corners not set by then are drawn black.
    for (ColourRGBA& c : m_corner_colours) c = ColourRGBA{0, 0, 0, 1};
}

EngTextureGL::~EngTextureGL() { Destroy(); }

char EngTextureGL::Destroy() {
    FreeTextureInMemory();
    return DestroyAllExceptTextureInMemory();
}

// Leaves the picture in memory alone, so it can be uploaded again. The colour, normal and 3-D
// switches are turned off, while the position stays stored.
char EngTextureGL::DestroyAllExceptTextureInMemory() {
    ImageRelease();
    if (m_readback_present || m_readback) {
        // A read-back copy still held is freed here: nothing is lost.
        if (m_ok) DebugInfoAlt(__PRETTY_FUNCTION__, "Texture image data was not freed");
        std::free(m_readback);
        m_readback = nullptr;
        m_readback_present = 0;
    }
    m_ok = 0;
    m_colour_on = 0;
    m_normal_on = 0;
    m_3d = 0;
    return 1;
}

void EngTextureGL::ImageRelease() {
    if (m_gl_exists) {
        // Without a working device no GL call is made. The record is cleared below all the same,
        // so the object forgets its name either way.
        if (!eng_gl_3d_setup || !eng_main_device) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Image was not released when 3d active.");
        } else {
            // Quads waiting in the batch may still use this texture's name, so they have to be
            // drawn before it is deleted.
            EngQuadBatchFlush();
            EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "error before function call");
            glDeleteTextures(1, &m_gl_name);
            EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "glDeleteTextures");
        }
    }
    // The copies in m_width, m_height and their companions are not touched here;
    // UpdateFullTextureCoordinates refreshes them.
    m_gl_width = m_gl_height = m_gl_orig_width = m_gl_orig_height = m_gl_channels = 0;
    m_gl_name = 0;
    m_gl_exists = 0;
}

char EngTextureGL::GetTCs(float* l, float* t, float* r, float* b) {
    if (l) *l = m_tc.lu;
    if (t) *t = m_tc.tv;
    if (r) *r = m_tc.ru;
    if (b) *b = m_tc.bv;
    return 1;
}

char EngTextureGL::Set3dDrawDir(char dir) {
    m_3d_draw_dir = dir;
    return 1;
}

char EngTextureGL::GetTexInMemoryInfo(int* w, int* h, int* orig_w, int* orig_h, int* channels) {
    // On failure the outputs keep their old values. This is also the answer after a successful
    // upload, which frees the memory image.
    if (!m_mem_present) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texture in memory");
        return 0;
    }
    if (w) *w = m_mem_width;
    if (h) *h = m_mem_height;
    if (orig_w) *orig_w = m_mem_orig_width;
    if (orig_h) *orig_h = m_mem_orig_height;
    if (channels) *channels = m_mem_channels;
    return 1;
}

char EngTextureGL::FreeTextureInMemory() {
    // Freeing null does nothing, so this may be called with no picture held. The stored sides and
    // channel count stay behind, which is why m_mem_present has to be tested first.
    std::free(m_mem_data);
    m_mem_data = nullptr;
    m_mem_present = 0;
    return 1;
}

// Takes ownership of data and frees the picture held before, so data must not be that same buffer.
// m_mem_present is left at 0 for the caller to set once the picture is ready. The original sides
// are set to the given ones.
void EngTextureGL::SetMemoryImage(unsigned char* data, int w, int h, int channels) {
    FreeTextureInMemory();
    m_mem_data = data;
    m_mem_width = m_mem_orig_width = w;
    m_mem_height = m_mem_orig_height = h;
    m_mem_channels = channels;
    m_mem_pad = 0;
}

char EngTextureGL::CopyMemoryImageFrom(const EngTextureGL* from) {
    if (!from || from == this || !from->GetMemoryImage()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No picture in memory to copy");
        return 0;
    }
    // The copy is complete before SetMemoryImage frees the old picture, so a failed allocation
    // leaves this texture's own picture intact.
    const size_t bytes = (size_t)from->m_mem_width * from->m_mem_height * from->m_mem_channels;
    unsigned char* copy = (unsigned char*)std::malloc(bytes);
    if (!copy) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    std::memcpy(copy, from->m_mem_data, bytes);
    SetMemoryImage(copy, from->m_mem_width, from->m_mem_height, from->m_mem_channels);
    // Must follow SetMemoryImage, which has just set the original sides to the current ones.
    m_mem_orig_width = from->m_mem_orig_width;
    m_mem_orig_height = from->m_mem_orig_height;
    m_mem_present = 1;
    return 1;
}

char EngTextureGL::BindTexture() {
    if (!m_gl_name) return 0;
    // Queued quads are drawn before the binding changes under them.
    EngQuadBatchFlush();
    glBindTexture(GL_TEXTURE_2D, m_gl_name);
    return 1;
}

char EngTextureGL::UnbindTexture() {
    EngQuadBatchFlush();
    glBindTexture(GL_TEXTURE_2D, 0);
    return 1;
}

// ---- memory image and upload ----

char EngTextureGL::LoadEmptyTextureToMemory(int* w, int* h, char alpha) {
    if (!w || !h || *w <= 0 || *h <= 0 || *w > ENG_IMAGE_MAX_SIDE ||
        *h > ENG_IMAGE_MAX_SIDE) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters.");
        return 0;
    }
    if (m_mem_present) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Memory already setup - continuing...");
        FreeTextureInMemory();
    }
    // The sides are rounded to powers of two and written back through w and h, so the caller must
    // go on with those values and not the ones it asked for.
    const int pw = (int)EngMathGetClosestPowerOf2Max((unsigned)*w);
    const int ph = (int)EngMathGetClosestPowerOf2Max((unsigned)*h);
    const int channels = alpha ? 4 : 3;
    // Zeroed memory makes the picture black, and fully transparent when it has an alpha channel.
    unsigned char* data = (unsigned char*)std::calloc((size_t)pw * ph, (size_t)channels);
    if (!data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    SetMemoryImage(data, pw, ph, channels);
    m_mem_present = 1;
    *w = pw;
    *h = ph;
    return 1;
}

// Fills the texture that is currently bound, so the caller binds it first. A null or short pixel
// buffer is not detected here.
char EngTextureGL::UploadTexture(int w, int h, int channels, const unsigned char* pixels) {
    const int format = EngTextureGL_GetTypeFromNumChannels(channels);
    if (format < 0) return 0;
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, (GLenum)format, GL_UNSIGNED_BYTE, pixels);
    // glGetError also returns an error left by an earlier GL call, which would then be taken for a
    // failed upload.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "glTexImage2D() error 0x%x [%d x %d x %d]", err, w, h,
                      channels);
        return 0;
    }
    return 1;
}

// Turns the memory image into a GL texture. The new name stays local until the upload has
// succeeded; then the m_gl_ fields are filled, the memory image is freed and m_ok allows drawing.
// On failure the memory image is kept.
char EngTextureGL::LoadFromTextureInMemory(TexCoords* tc) {
    if (!m_mem_present || !m_mem_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No texture in memory");
        return 0;
    }
    // A padded picture covers only part of its texture, so the caller must supply tc to learn
    // which part.
    if (m_mem_pad && !tc) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Image was not converted to power of two");
        return 0;
    }
    if (!eng_gl_3d_setup) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "GL not setup");
        return 0;
    }
    if (m_gl_exists) {
        DebugInfo("EngTextureGL::LoadFromTextureInMemory - Texture already created. Continuing...");
        ImageRelease();
    }
    // Checked before a GL name is generated, so an unsupported channel count leaves nothing to
    // delete.
    const int format = EngTextureGL_GetTypeFromNumChannels(m_mem_channels);
    if (format < 0) return 0;
    int gw = m_mem_width, gh = m_mem_height;
    if (m_mem_pad) {
        gw = (int)EngMathGetClosestPowerOf2Max((unsigned)gw);
        gh = (int)EngMathGetClosestPowerOf2Max((unsigned)gh);
    }
    EngQuadBatchFlush();
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "error before function call");
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter expects mipmaps. No smaller levels are uploaded here, so
    // without this line the texture would be incomplete and not sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    char uploaded;
    if (!m_mem_pad) {
        uploaded = UploadTexture(gw, gh, m_mem_channels, m_mem_data);
        if (uploaded && tc) *tc = TexCoords{0, 0, 1, 1};
    } else {
        // The padded texture is first filled with 255 in every channel, then the picture is
        // written over its first corner. The area beyond the picture is therefore white, and
        // opaque where there is alpha.
        std::vector<unsigned char> filler;
        try {
            filler.assign((size_t)gw * gh * m_mem_channels, 255);
        } catch (...) {
            // The new name is not stored in the object yet, so it has to be deleted here or it
            // would be lost.
            DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
            glBindTexture(GL_TEXTURE_2D, 0);
            glDeleteTextures(1, &name);
            return 0;
        }
        uploaded = UploadTexture(gw, gh, m_mem_channels, filler.data());
        if (uploaded) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_mem_width, m_mem_height, (GLenum)format,
                            GL_UNSIGNED_BYTE, m_mem_data);
            uploaded = EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "glTexSubImage2D() error");
        }
        // The share of the texture that the picture covers: 300 x 200 pixels in a 512 x 256
        // texture give 0.586 and 0.781.
        if (uploaded)
            *tc = TexCoords{0, 0, (float)m_mem_width / (float)gw, (float)m_mem_height / (float)gh};
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!uploaded) {
        // The driver refused the image: the texture is not loaded, and the
        // memory image stays for another try.
        glDeleteTextures(1, &name);
        return 0;
    }
    // From here on the object owns the GL name, and ImageRelease will delete it.
    m_gl_name = name;
    m_gl_width = gw;
    m_gl_height = gh;
    m_gl_orig_width = m_mem_orig_width;
    m_gl_orig_height = m_mem_orig_height;
    m_gl_channels = m_mem_channels;
    m_gl_exists = 1;
    FreeTextureInMemory();
    m_ok = 1;
    // Sets the default rectangle over the whole texture, filler included. For a padded picture the
    // narrower rectangle is the one returned in tc.
    UpdateFullTextureCoordinates();
    return 1;
}

char EngTextureGL::CreateEmptyTexture(int* w, int* h, char alpha) {
    // Checked first, so a texture in use keeps its image and the caller's sides stay unchanged.
    if (m_ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture already created");
        return 0;
    }
    if (!LoadEmptyTextureToMemory(w, h, alpha)) return 0;
    return LoadFromTextureInMemory(nullptr);
}

char EngTextureGL::CreateFromPixels(unsigned char* data, int w, int h, int channels) {
    // A side passes only if rounding to a power of two leaves it unchanged: 256 is accepted, 300
    // is not.
    const bool sides_ok = w > 0 && h > 0 && w <= ENG_IMAGE_MAX_SIDE && h <= ENG_IMAGE_MAX_SIDE &&
                          (int)EngMathGetClosestPowerOf2Max((unsigned)w) == w &&
                          (int)EngMathGetClosestPowerOf2Max((unsigned)h) == h;
    if (m_ok || !data || !sides_ok || (channels != 3 && channels != 4)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid parameters [%d x %d x %d]", w, h, channels);
        // The buffer belongs to this method from the call on, so it is freed on refusal too. If
        // the later upload fails, it stays with the texture as its memory image.
        std::free(data);
        return 0;
    }
    SetMemoryImage(data, w, h, channels);
    m_mem_present = 1;
    return LoadFromTextureInMemory(nullptr);
}

// ---- positioning and appearance ----

void EngTextureGL::PositionRatioed(float x, float y, float w, float h) {
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    // A flat position replaces a 3-D one: Draw and DrawPure test this switch before anything else.
    m_3d = 0;
}

char EngTextureGL::PositionPure(float x, float y, float w, float h) {
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes. A
    // refused call leaves the old position in place.
    if (!(w > 0.0f) || !(h > 0.0f)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sizes");
        return 0;
    }
    // Both kinds of position share the same four fields; whether Draw or DrawPure is called
    // decides how they are read.
    PositionRatioed(x, y, w, h);
    return 1;
}

void EngTextureGL::Position3dVec3(char axis, Vector3d* a, Vector3d* b) {
    m_3d_axis = axis;
    // A null corner keeps the value from an earlier call.
    if (a) m_3d_a = *a;
    if (b) m_3d_b = *b;
    m_3d = 1;
}

void EngTextureGL::SetTextureCoordinates(float l, float t, float r, float b) {
    m_tc = TexCoords{l, t, r, b};
    // Marks the rectangle as the caller's own, so the drawing in parts puts back these exact
    // values afterwards.
    m_full_tc = 0;
}

void EngTextureGL::SetTextureCoordinates(TexCoords* tc) {
    if (tc)
        SetTextureCoordinates(tc->lu, tc->tv, tc->ru, tc->bv);
    else if (!m_full_tc)
        RestoreTexCoordinates();
}

void EngTextureGL::RestoreTexCoordinates() { UpdateFullTextureCoordinates(); }

// The default rectangle stops one whole texel short of each edge.
void EngTextureGL::UpdateFullTextureCoordinates() {
    m_width = m_gl_width;
    m_height = m_gl_height;
    m_orig_width = m_gl_orig_width;
    m_orig_height = m_gl_orig_height;
    m_channels = m_gl_channels;
    // With no image on the card there is no texel size to divide by, so the old rectangle stays
    // and is not marked as the default.
    if (m_width == 0 || m_height == 0) {
        m_full_tc = 0;
        return;
    }
    const float W = (float)m_width, H = (float)m_height;
    // For a 256 x 128 texture, u runs from 0.0039 to 0.9961 and v from 0.0078 to 0.9922. This
    // keeps linear filtering away from the texture's outer edge.
    m_tc = TexCoords{1.0f / W, 1.0f / H, 1.0f - 1.0f / W, 1.0f - 1.0f / H};
    m_full_tc = 1;
}

void EngTextureGL::SetColour(float r, float g, float b, float a) {
    m_colour = ColourRGBA{r, g, b, a};
    m_colour_on = 1;
}

void EngTextureGL::RestoreColour() {
    m_colour_on = 0;
    m_colour = ColourRGBA{1, 1, 1, 1};
}

void EngTextureGL::SetAlphaLevel(float a) {
    // With no colour set, the alpha is applied to white, so the picture's own colours stay as they
    // are. A colour already set keeps its red, green and blue.
    if (!m_colour_on) {
        m_colour = ColourRGBA{1, 1, 1, 1};
        m_colour_on = 1;
    }
    m_colour.a = a;
}

void EngTextureGL::SetCornerColour(int corner, float r, float g, float b, float a) {
    if (corner < 0 || corner > 3) return;
    m_corner_colours_on = 1;
    // Stored in strip order, so corner 0 (top-left) goes to slot 2 and DoColourCornersDraw can
    // copy the slots straight through.
    m_corner_colours[kCornerSlot[corner]] = ColourRGBA{r, g, b, a};
}

void EngTextureGL::SetNormal(float x, float y, float z) {
    m_normal[0] = x;
    m_normal[1] = y;
    m_normal[2] = z;
    m_normal_on = 1;
}

void EngTextureGL::SetSpecularColour(float, float, float, float) {}

// ---- drawing ----

// One quad to the batch; with the colour on, every corner takes it.
void EngTextureGL::DrawStrip(const float* vertices, const float* colours) {
    // Same order as the vertices: bottom-left, bottom-right, top-left, top-right. The bottom pair
    // takes bv and the top pair tv.
    const float tcs[8] = {m_tc.lu, m_tc.bv, m_tc.ru, m_tc.bv, m_tc.lu, m_tc.tv, m_tc.ru, m_tc.tv};
    float flat[16];
    // Colours passed in take precedence over m_colour. With neither, the batch receives a null
    // pointer.
    if (!colours && m_colour_on) {
        for (int i = 0; i < 4; i++) {
            flat[4 * i] = m_colour.r;
            flat[4 * i + 1] = m_colour.g;
            flat[4 * i + 2] = m_colour.b;
            flat[4 * i + 3] = m_colour.a;
        }
        colours = flat;
    }
    EngQuadBatchAdd(m_gl_name, vertices, tcs, colours);
}

void EngTextureGL::DoDraw() {
    // Maps a 640 x 480 screen with y pointing down onto -1 to 1 with y pointing up. The rectangle
    // 0, 0, 640, 480 gives x from -1 to 1, the top at 1 and the bottom at -1; x 160 with width 320
    // gives -0.5 to 0.5.
    const float x0 = m_x / 320.0f - 1.0f, x1 = x0 + m_w / 320.0f;
    const float yt = (480.0f - m_y) / 240.0f - 1.0f, yb = yt - m_h / 240.0f;
    const float v[12] = {x0, yb, 1, x1, yb, 1, x0, yt, 1, x1, yt, 1};
    DrawStrip(v, nullptr);
}

void EngTextureGL::DoDrawPure() {
    // Uses the stored units without scaling and only turns y over: y 10 with height 20 puts the
    // top at -10 and the bottom at -30.
    const float v[12] = {m_x, -(m_y + m_h), 0, m_x + m_w, -(m_y + m_h), 0,
                         m_x, -m_y,         0, m_x + m_w, -m_y,         0};
    DrawStrip(v, nullptr);
}

void EngTextureGL::DoDraw3D() {
    if (m_3d_axis == 1 || m_3d_axis == 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented yet for axis %d", m_3d_axis);
        return;
    }
    if (m_3d_axis != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad axis %d", m_3d_axis);
        return;
    }
    const Vector3d& a = m_3d_a;
    const Vector3d& b = m_3d_b;
    // The quad lies in the plane z = b.z. The texture's left edge is at b.x and its right at a.x;
    // its bottom is at a.y and its top at b.y.
    const float v[12] = {b.x, a.y, b.z, a.x, a.y, b.z, b.x, b.y, b.z, a.x, b.y, b.z};
    DrawStrip(v, nullptr);
}

void EngTextureGL::DoColourCornersDraw() {
    const float x0 = m_x / 320.0f - 1.0f, x1 = x0 + m_w / 320.0f;
    const float yt = (480.0f - m_y) / 240.0f - 1.0f, yb = yt - m_h / 240.0f;
    const float v[12] = {x0, yb, 1, x1, yb, 1, x0, yt, 1, x1, yt, 1};
    float colours[16];
    for (int i = 0; i < 4; i++) {
        colours[4 * i] = m_corner_colours[i].r;
        colours[4 * i + 1] = m_corner_colours[i].g;
        colours[4 * i + 2] = m_corner_colours[i].b;
        colours[4 * i + 3] = m_corner_colours[i].a;
    }
    // Because colours are passed, a colour set with SetColour has no effect on this quad.
    DrawStrip(v, colours);
}

// A quad with its own normal is drawn at once: the normal is OpenGL state.
void EngTextureGL::BeginNormal() {
    if (!m_normal_on) return;
    // Quads queued earlier must be drawn while the former normal still applies.
    EngQuadBatchFlush();
    glNormal3f(m_normal[0], m_normal[1], -m_normal[2]);
}

void EngTextureGL::EndNormal() {
    if (!m_normal_on) return;
    // Draws this quad while its normal is in force; the default is then set again for the quads
    // that follow. The normal stays stored and applies to later draws as well.
    EngQuadBatchFlush();
    glNormal3f(0, 0, 1);
}

void EngTextureGL::Draw() {
    if (!m_ok) return;
    BeginNormal();
    // A 3-D position wins over corner colours, and these win over the plain quad.
    if (m_3d)
        DoDraw3D();
    else if (m_corner_colours_on)
        DoColourCornersDraw();
    else
        DoDraw();
    EndNormal();
}

void EngTextureGL::DrawPure() {
    if (!m_ok) return;
    BeginNormal();
    // Corner colours play no part on this path; the quad takes the single colour, if one is set.
    if (m_3d)
        DoDraw3D();
    else
        DoDrawPure();
    EndNormal();
}

void EngTextureGL::DrawInParts(float cw, float ch, float tcw, float tch, char centre, char pure) {
    if (!m_ok) return;
    // Position and texture rectangle are saved first, because every part is drawn by overwriting
    // them and calling the ordinary draw.
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    const TexCoords tc = m_tc;
    const char full = m_full_tc;
    const float l = tc.lu, t = tc.tv, r = tc.ru, b = tc.bv;
    struct Part {
        float x, y, w, h, l, t, r, b;
    };
    // Rows from top to bottom, left to right within each, so index 4 is the centre. The corners
    // keep the size cw x ch while the rest stretches: a width of 100 with cw 10 gives columns of
    // 10, 80 and 10.
    const Part parts[9] = {
        {x, y, cw, ch, l, t, l + tcw, t + tch},
        {x + cw, y, w - 2 * cw, ch, l + tcw, t, r - tcw, t + tch},
        {x + w - cw, y, cw, ch, r - tcw, t, r, t + tch},
        {x, y + ch, cw, h - 2 * ch, l, t + tch, l + tcw, b - tch},
        {x + cw, y + ch, w - 2 * cw, h - 2 * ch, l + tcw, t + tch, r - tcw, b - tch},
        {x + w - cw, y + ch, cw, h - 2 * ch, r - tcw, t + tch, r, b - tch},
        {x, y + h - ch, cw, ch, l, b - tch, l + tcw, b},
        {x + cw, y + h - ch, w - 2 * cw, ch, l + tcw, b - tch, r - tcw, b},
        {x + w - cw, y + h - ch, cw, ch, r - tcw, b - tch, r, b},
    };
    for (int i = 0; i < 9; i++) {
        if (i == 4 && !centre) continue;
        const Part& p = parts[i];
        // Positioning a part also switches off a 3-D position, so the parts are flat quads.
        if (pure)
            PositionPure(p.x, p.y, p.w, p.h);
        else
            PositionRatioed(p.x, p.y, p.w, p.h);
        SetTextureCoordinates(p.l, p.t, p.r, p.b);
        if (pure)
            DrawPure();
        else
            Draw();
    }
    PositionPure(x, y, w, h);
    // Going through the update sets m_full_tc again, which writing back the four numbers would not
    // do.
    if (full)
        UpdateFullTextureCoordinates();
    else
        SetTextureCoordinates(l, t, r, b);
}

// Three-slice drawing along x (vertical 0) or y (vertical 1): two caps of
// size c (tc in texture coordinates) and, when asked, the middle between.
void EngTextureGL::DrawInPartsLine(char vertical, float c, float tc, char middle, char pure) {
    if (!m_ok) return;
    // These are references to the members, so writing to them moves the quad itself. The fields of
    // the other axis are never written and keep their full extent.
    float& pos = vertical ? m_y : m_x;
    float& len = vertical ? m_h : m_w;
    float& lo = vertical ? m_tc.tv : m_tc.lu;
    float& hi = vertical ? m_tc.bv : m_tc.ru;
    const float p0 = pos, l0 = len, t_lo = lo, t_hi = hi;
    const char full = m_full_tc;
    auto part = [&](float p, float l, float a, float b) {
        pos = p;
        len = l;
        lo = a;
        hi = b;
        // The rectangle now shows a slice, so it must not pass for the default one.
        m_full_tc = 0;
        if (pure)
            DrawPure();
        else
            Draw();
    };
    // With a length of 100 and c 10, the parts cover 0 to 10, 10 to 90 and 90 to 100 from p0.
    part(p0, c, t_lo, t_lo + tc);
    if (middle) part(p0 + c, l0 - 2 * c, t_lo + tc, t_hi - tc);
    part(p0 + l0 - c, c, t_hi - tc, t_hi);
    pos = p0;
    len = l0;
    if (full) {
        // Restores the default rectangle together with its mark, which part() has cleared.
        UpdateFullTextureCoordinates();
    } else {
        lo = t_lo;
        hi = t_hi;
    }
}

void EngTextureGL::DrawInPartsHorz(float cw, float tcw, char middle, char pure) {
    DrawInPartsLine(0, cw, tcw, middle, pure);
}

void EngTextureGL::DrawInPartsVert(float ch, float tch, char middle, char pure) {
    DrawInPartsLine(1, ch, tch, middle, pure);
}

void EngTextureGL::DrawSpecifyingCorners(EngTextureCornersInfo* info) {
    if (!m_ok || !info) return;
    // This quad bypasses the batch, so whatever was queued before it has to be drawn first to keep
    // the order on screen.
    EngQuadBatchFlush();
    glBindTexture(GL_TEXTURE_2D, m_gl_name);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // A stride of 0 means tightly packed values, which matches the record's plain arrays. GL reads
    // them during glDrawArrays, so info need not outlive this call.
    glVertexPointer(3, GL_FLOAT, 0, info->pos);
    glTexCoordPointer(2, GL_FLOAT, 0, info->tc);
    glColorPointer(4, GL_FLOAT, 0, info->colour);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Drawing from a colour array leaves GL's current colour undefined, so it is set to white for
    // whatever is drawn next.
    glColor4f(1, 1, 1, 1);
}
