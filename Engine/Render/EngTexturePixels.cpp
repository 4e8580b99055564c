// Texture pixel operations: the read-back buffer, rectangle transforms,
// copies between textures, single-texel access and screen copies.
#include "Engine/Render/EngTextureGL.h"

#include "Engine/EngDebug.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Holds a blended sum at 255 before it is narrowed to a byte, where a larger value would wrap
// round.
inline unsigned Cap(unsigned v) { return v > 255 ? 255 : v; }

}  // namespace

// ---- the read-back buffer ----

unsigned char* EngTextureGL::AllocAndGetTextureImageData() {
    // Flushing the quad batch comes before the GL calls here, which change the texture binding;
    // keep it first.
    EngQuadBatchFlush();
    if (!m_ok || !m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not ok");
        return nullptr;
    }
    // Only one read-back buffer exists per texture. A second call frees the first one, so pointers
    // handed out earlier are dead from here on.
    if (m_readback_present || m_readback) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Warning - data already allocated");
        FreeAllocatedTextureImageData();
    }
    // The format follows the texture's channel count, as does the buffer size below, so that GL
    // writes the layout the pixel methods index by.
    const int format = EngTextureGL_GetTypeFromNumChannels(m_gl_channels);
    if (format < 0) return nullptr;
    m_readback = (unsigned char*)std::malloc((size_t)m_gl_width * m_gl_height * m_gl_channels);
    if (!m_readback) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, m_gl_name);
    glGetTexImage(GL_TEXTURE_2D, 0, (GLenum)format, GL_UNSIGNED_BYTE, m_readback);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_readback_present = 1;
    return m_readback;
}

// Gives a buffer of the texture's size without reading the texture, for callers that will fill it
// themselves. With `clear` at 0 the contents are undefined until written. It is refused while an
// image still waits in memory, and for channel counts other than 3 and 4.
unsigned char* EngTextureGL::AllocEmptyTextureImageData(char clear) {
    if (m_mem_present) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture is still in memory");
        return nullptr;
    }
    if (m_readback_present || m_readback) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Warning - data already allocated");
        FreeAllocatedTextureImageData();
    }
    if (m_gl_width < 1 || m_gl_height < 1 || (m_gl_channels != 3 && m_gl_channels != 4)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error: Unsupported texture [ %d x %d x %d]", m_gl_width,
                      m_gl_height, m_gl_channels * 8);
        return nullptr;
    }
    const size_t n = (size_t)m_gl_width * m_gl_height * m_gl_channels;
    m_readback = (unsigned char*)(clear ? std::calloc(n, 1) : std::malloc(n));
    if (!m_readback) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory [%lu]", (unsigned long)n);
        return nullptr;
    }
    m_readback_present = 1;
    return m_readback;
}

// Returns the buffer made by one of the two Alloc methods and does not create one; having none is
// logged as an error. The texture keeps ownership, so release it with
// FreeAllocatedTextureImageData.
unsigned char* EngTextureGL::GetAllocatedTextureImageData() {
    if (!m_ok || !m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not setup");
        return nullptr;
    }
    if (!m_readback) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data");
        return nullptr;
    }
    return m_readback;
}

// Size in bytes, or 0 without a buffer. For 256 by 128 with 4 channels it is 131072.
EngUInt32 EngTextureGL::GetAllocatedTextureImageDataSize() {
    if (!m_ok || !m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not setup");
        return 0;
    }
    return m_readback ? (EngUInt32)m_gl_width * m_gl_height * m_gl_channels : 0;
}

char EngTextureGL::IsTextureImageDataAllocated() {
    if (!m_ok || !m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not setup");
        return 0;
    }
    return m_readback_present;
}

// Uploads the edited buffer but leaves it allocated, so a caller can go on editing and upload
// again; freeing it is a separate step.
char EngTextureGL::UpdateTextureFromAllocatedImageData() {
    if (!m_ok || !m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not setup");
        return 0;
    }
    if (!m_readback) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Data not allocated");
        return 0;
    }
    return UpdateTextureFromData(m_readback);
}

// Replaces the whole picture. `pixels` must hold width times height times channels of the GL
// texture, since no size is passed that could be checked.
char EngTextureGL::UpdateTextureFromData(unsigned char* pixels) {
    EngQuadBatchFlush();
    if (!pixels) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data");
        return 0;
    }
    if (!m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not setup");
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, m_gl_name);
    char res = UploadTexture(m_gl_width, m_gl_height, m_gl_channels, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return res;
}

// Can be called with no buffer present, which the copy methods rely on when one of their reads has
// failed. The flag and the pointer are reset together because the Alloc methods test both.
char EngTextureGL::FreeAllocatedTextureImageData() {
    if (m_readback_present && !m_readback) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
    std::free(m_readback);
    m_readback = nullptr;
    m_readback_present = 0;
    return 1;
}

// ---- rectangle transforms ----

char EngTextureGL::RectangleIsValid(int x, int y, int w, int h) const {
    // The rectangle must lie wholly inside the GL texture and hold at least one pixel. In a
    // texture 64 wide, x 60 with w 4 passes and w 5 does not.
    return w >= 1 && x >= 0 && x + w <= m_gl_width && h >= 1 && y >= 0 && y + h <= m_gl_height;
}

// Reads the texture back, changes the rectangle in memory, then uploads the whole picture and
// frees the buffer. A buffer the caller already held is replaced and gone afterwards, along with
// edits not yet uploaded.
char EngTextureGL::TransformPixels(int type, int x, int y, int w, int h, float r, float g, float b,
                                   float a) {
    if (!m_ok || !m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not ok");
        return 0;
    }
    const int ch = m_gl_channels;
    if (ch != 3 && ch != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unsupported bpp [%d]", ch * 8);
        return 0;
    }
    // A negative size means the full side. The start is not reset, so this passes the check below
    // only when x or y is 0; a size of 0 is refused.
    if (w < 0) w = m_gl_width;
    if (h < 0) h = m_gl_height;
    if (!RectangleIsValid(x, y, w, h)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sizes");
        return 0;
    }
    unsigned char* px = AllocAndGetTextureImageData();
    if (!px) return 0;
    const float f[4] = {r, g, b, a};
    unsigned char bytes[4];
    // Bytes for the fill of type 0, cut down and not rounded: 1.0 gives 255 and 0.5 gives 127. A
    // negative component also gets a byte here, but the fill skips it.
    for (int c = 0; c < 4; c++) bytes[c] = (unsigned char)((long)(f[c] * 255.0f) & 0xFF);
    for (int row = y; row < y + h; row++) {
        for (int col = x; col < x + w; col++) {
            unsigned char* p = px + ((size_t)row * m_gl_width + col) * ch;
            for (int c = 0; c < ch; c++) {
                const float fc = f[c];
                switch (type) {
                    // Fills with the given colour. A negative component leaves its channel as it
                    // was, so -1 for red, green and blue with a set alpha changes the alpha alone.
                    case 0:
                        if (fc >= 0.0f) p[c] = bytes[c];
                        break;
                    // Inverts a channel only when its component is exactly 1, so 0 switches it off
                    // and 0.5 does nothing either.
                    case 1:
                        if (fc == 1.0f) p[c] = (unsigned char)(255 - p[c]);
                        break;
                    // Multiplies the channel and stops at 255: 200 times 1.5 would be 300 and
                    // becomes 255, while 200 times 0.5 gives 100.
                    case 2:
                        if (fc >= 0.0f) p[c] = (unsigned char)std::min(255.0f, (float)p[c] * fc);
                        break;
                    // Raises the channel, taken as 0 to 1, to the given power. Black and white
                    // stay put for powers above 0, and power 2 darkens 128 to 64.
                    case 3:
                        if (fc >= 0.0f)
                            p[c] = (unsigned char)std::min(
                                255.0f, 255.0f * std::pow((float)p[c] / 255.0f, fc));
                        break;
                    // An unknown type changes no pixel, yet the picture is still uploaded and the
                    // result is that of the upload.
                    default:
                        break;
                }
            }
        }
    }
    char res = UpdateTextureFromAllocatedImageData();
    FreeAllocatedTextureImageData();
    return res;
}

// ---- copies between textures ----

namespace {

// Nearest source index for destination index d of a scaled copy, clamped to
// the source rectangle.
int SourceIndex(int d, float t0, float f0, float fsize, float tsize) {
    // Maps the offset within the destination span onto the source span. Two source rows drawn over
    // four starting at 0 give 0, 0, 1, 1 for destinations 0 to 3.
    float s = (float)(d - t0) * fsize / tsize + f0;
    int si = (int)s;
    // A fractional start makes this happen: with t0 at 10.5 the loop begins at 10, half a step
    // before the span, and the first source index is used.
    if (s < f0) si = (int)f0;
    if (s >= f0 + fsize) si = (int)(f0 + fsize);
    return si;
}

}  // namespace

namespace {

// The part (fx, fy, fw, fh) of the source pixels drawn scaled into the part
// (tx, ty, tw, th) of the destination pixels, blended by its alpha when
// `blend` is set (sizes below 0: the whole picture). Rows top first.
// `who` names the caller in the log.
char CopyPartPixels(const char* who, const unsigned char* spx, int sw, int sh, int sch, unsigned char* dpx, int dw,
                    int dh, int dch, float fx, float fy, float fw, float fh, float tx, float ty, float tw, float th,
                    char blend, EngTextureCopyPartSettings* settings) {
    if (sch != 3 && sch != 4) {
        DebugErrorAlt(who, "BPP %d (from) not supported", sch * 8);
        return 0;
    }
    if (dch != 3 && dch != 4) {
        DebugErrorAlt(who, "BPP %d (to) not supported", dch * 8);
        return 0;
    }
    // Negative sizes are replaced before the checks below, which then refuse zero. The tests are
    // written as !(x > 0) so that a NaN fails too.
    if (fw < 0) fw = (float)sw;
    if (fh < 0) fh = (float)sh;
    if (tw < 0) tw = (float)dw;
    if (th < 0) th = (float)dh;
    if (!(fw > 0) || !(fh > 0)) {
        DebugErrorAlt(who, "Invalid from sizes");
        return 0;
    }
    if (!(tw > 0) || !(th > 0)) {
        DebugErrorAlt(who, "Invalid to sizes");
        return 0;
    }
    // A source without alpha has nothing to put in the fourth channel. The pairs that remain are 3
    // to 3, 4 to 3 and 4 to 4, and the memcpy sizes below depend on that.
    if (sch == 3 && dch == 4) {
        DebugErrorAlt(who, "From BPP 24, To BPP %d not supported", dch * 8);
        return 0;
    }
    const int blend_type = settings ? settings->blend_type : 0;
    for (int dr = (int)ty; dr < (int)(ty + th); dr++) {
        const int sr = SourceIndex(dr, ty, fy, fh, th);
        // Pixels outside either picture are skipped and not treated as an error, so a part that
        // hangs over the edge is clipped and the copy still returns 1.
        if (dr < 0 || dr >= dh || sr < 0 || sr >= sh) continue;
        for (int dc = (int)tx; dc < (int)(tx + tw); dc++) {
            const int sc = SourceIndex(dc, tx, fx, fw, tw);
            if (dc < 0 || dc >= dw || sc < 0 || sc >= sw) continue;
            const unsigned char* S = spx + ((size_t)sr * sw + sc) * sch;
            unsigned char* D = dpx + ((size_t)dr * dw + dc) * dch;
            // The darkest of the three source channels, used by blend types 1 and 2 as the share
            // of the destination that stays. A white source pixel gives 255 and leaves the
            // destination colour as it is.
            const unsigned m = std::min(S[0], std::min(S[1], S[2]));
            if (sch == 3) {
                if (blend_type == 1) {
                    DebugErrorAlt(who, "Multiply blend type for 24-bit not implemented yet");
                    continue;
                }
                std::memcpy(D, S, 3);
                continue;
            }
            // Without `blend` the source alpha is copied like the colours. A 3-channel destination
            // takes only the first three bytes, which drops it.
            if (!blend) {
                if (blend_type == 1) {
                    DebugErrorAlt(who,
                                  "Multiply blend type with non-alpha not implemented yet");
                    continue;
                }
                std::memcpy(D, S, (size_t)dch);
                continue;
            }
            if (settings && (blend_type == 1 || blend_type == 2)) {
                if (dch == 3) {
                    DebugErrorAlt(who,
                                  "Multiply blend type with not implemented yet for 24 bit source tex");
                    continue;
                }
                // For a source pixel of 200, 100, 50 m is 50. Over a destination red of 100, type
                // 1 gives 160 + 19 = 179 and type 2, which leaves the source colour out, gives 19.
                // The source alpha has no say in the colour, only in the alpha below.
                for (int c = 0; c < 3; c++) {
                    unsigned v = blend_type == 1 ? S[c] * (255 - m) / 255 + D[c] * m / 255
                                                 : D[c] * m / 255;
                    D[c] = (unsigned char)Cap(v);
                }
                // Keeps the larger alpha, so drawing over a pixel cannot make it more transparent.
                D[3] = std::max(D[3], S[3]);
                continue;
            }
            const unsigned A = S[3];
            // Opaque pixels are copied outright and fully transparent ones change nothing. In
            // between, the two colours are mixed with each term cut down: alpha 128 with source
            // 200 over 100 gives 49 + 100 = 149.
            if (A == 255) {
                std::memcpy(D, S, (size_t)dch);
            } else if (A != 0) {
                for (int c = 0; c < 3; c++)
                    D[c] = (unsigned char)Cap(D[c] * (255 - A) / 255 + S[c] * A / 255);
                if (dch == 4) D[3] = (unsigned char)std::max<unsigned>(D[3], A);
            }
        }
    }
    return 1;
}

}  // namespace

// Reads both textures back, lets CopyPartPixels work on the two buffers and uploads only this one.
// Existing read-back buffers of both textures are replaced and freed at the end.
char EngTextureGL::CopyPartFromAnotherTexture(EngTexture* from, float fx, float fy, float fw,
                                              float fh, float tx, float ty, float tw, float th,
                                              char blend, EngTextureCopyPartSettings* settings) {
    EngTextureGL* src = from ? from->GetTextureGL() : nullptr;
    if (!src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "From texture not ok");
        return 0;
    }
    if (!src->m_ok || !src->m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "From texture not ok (2)");
        return 0;
    }
    // Source and destination must differ: they would share one read-back buffer, and the second
    // read would free the pixels the first had returned.
    if (!m_ok || !m_gl_exists || src == this) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "To texture not ok");
        return 0;
    }
    const int sch = src->m_gl_channels, dch = m_gl_channels;
    unsigned char* spx = src->AllocAndGetTextureImageData();
    if (!spx) return 0;
    unsigned char* dpx = AllocAndGetTextureImageData();
    // The source buffer was already read at this point, so it has to be released before leaving.
    if (!dpx) {
        src->FreeAllocatedTextureImageData();
        return 0;
    }
    char res = CopyPartPixels(__PRETTY_FUNCTION__, spx, src->m_gl_width, src->m_gl_height, sch, dpx, m_gl_width,
                              m_gl_height, dch, fx, fy, fw, fh, tx, ty, tw, th, blend, settings);
    // The upload is skipped when the copy was refused, so the GL texture keeps its old picture.
    res = res && UpdateTextureFromAllocatedImageData();
    FreeAllocatedTextureImageData();
    src->FreeAllocatedTextureImageData();
    return res;
}

char EngTextureGL::CopyPartFromAnotherMemoryImage(EngTexture* from, float fx, float fy, float fw, float fh, float tx,
                                                  float ty, float tw, float th, char blend,
                                                  EngTextureCopyPartSettings* settings) {
    EngTextureGL* src = from ? from->GetTextureGL() : nullptr;
    // GetMemoryImage is null for an image still waiting for padding as well as for a missing one,
    // so both pictures must have their final size. The result is seen once this image is uploaded.
    if (!src || !src->GetMemoryImage() || !GetMemoryImage() || src == this) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Pictures not in memory");
        return 0;
    }
    return CopyPartPixels(__PRETTY_FUNCTION__, src->m_mem_data, src->m_mem_width, src->m_mem_height, src->m_mem_channels, m_mem_data,
                          m_mem_width, m_mem_height, m_mem_channels, fx, fy, fw, fh, tx, ty, tw, th, blend, settings);
}

// Merges only the alpha of one rectangle into another, scaled to fit; the colours stay. Both
// textures need 4 channels, because the loop steps 4 bytes per pixel and touches the fourth.
char EngTextureGL::CopyAlphaChannelFromAnotherTexture(EngTexture* from, int fx, int fy, int fw,
                                                      int fh, int tx, int ty, int tw, int th) {
    EngTextureGL* src = from ? from->GetTextureGL() : nullptr;
    if (!src || !src->m_ok || !src->m_gl_exists || !m_ok || !m_gl_exists || src == this) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not ok");
        return 0;
    }
    if (src->m_gl_channels != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%d channels (from) not supported", src->m_gl_channels);
        return 0;
    }
    if (m_gl_channels != 4) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "%d channels (to) not supported", m_gl_channels);
        return 0;
    }
    if (fw < 0) fw = src->m_gl_width;
    if (fh < 0) fh = src->m_gl_height;
    if (tw < 0) tw = m_gl_width;
    if (th < 0) th = m_gl_height;
    // Rectangles that reach outside are refused here, not clipped as in CopyPartPixels, so the
    // loop below needs no bounds tests.
    if (!src->RectangleIsValid(fx, fy, fw, fh)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid from sizes");
        return 0;
    }
    if (!RectangleIsValid(tx, ty, tw, th)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid to sizes");
        return 0;
    }
    unsigned char* spx = src->AllocAndGetTextureImageData();
    if (!spx) return 0;
    unsigned char* dpx = AllocAndGetTextureImageData();
    if (!dpx) {
        src->FreeAllocatedTextureImageData();
        return 0;
    }
    // Both rectangles count their y from the bottom row of the buffer.
    const int src_row0 = src->m_gl_height - fy - fh;
    // With a height of 64, y 8 and a height of 16 the first row is 64 - 8 - 16 = 40, so rows 40 to
    // 55 are used and the last 8 rows are left out.
    const int dst_row0 = m_gl_height - ty - th;
    for (int i = 0; i < th; i++) {
        // Whole-number scaling that stays inside the source: for 2 rows over 4 it gives 0, 0, 1,
        // 1, and since i is below th the offset stays below fh. The columns work the same way.
        const int sr = src_row0 + (i * fh) / th;
        for (int j = 0; j < tw; j++) {
            const int sc = fx + (j * fw) / tw;
            const unsigned char sa = spx[((size_t)sr * src->m_gl_width + sc) * 4 + 3];
            unsigned char& da = dpx[((size_t)(dst_row0 + i) * m_gl_width + tx + j) * 4 + 3];
            // The larger value wins, so this can make pixels more opaque but not more transparent.
            da = std::max(da, sa);
        }
    }
    char res = UpdateTextureFromAllocatedImageData();
    FreeAllocatedTextureImageData();
    src->FreeAllocatedTextureImageData();
    return res;
}

// ---- single texels and whole buffers ----

char EngTextureGL::GetPixelData(int x, int y, unsigned char* r, unsigned char* g, unsigned char* b,
                                unsigned char* a) {
    // Reads from the read-back buffer and not from GL, so AllocAndGetTextureImageData has to come
    // first. Without a buffer, or outside the picture, it returns 0 without logging and leaves the
    // outputs untouched.
    if (!m_readback || x < 0 || y < 0 || x >= m_gl_width || y >= m_gl_height) return 0;
    const unsigned char* p = m_readback + ((size_t)y * m_gl_width + x) * m_gl_channels;
    // Null output pointers are skipped, so a caller can ask for single channels.
    if (r) *r = p[0];
    if (g) *g = p[1];
    if (b) *b = p[2];
    if (a) *a = m_gl_channels == 4 ? p[3] : 1;
    return 1;
}

// Changes the read-back buffer only. The texture shows it after
// UpdateTextureFromAllocatedImageData, which lets many pixels share one upload. The alpha is
// ignored on a texture without that channel.
char EngTextureGL::SetPixelData(int x, int y, unsigned char r, unsigned char g, unsigned char b,
                                unsigned char a) {
    if (!m_readback || x < 0 || y < 0 || x >= m_gl_width || y >= m_gl_height) return 0;
    unsigned char* p = m_readback + ((size_t)y * m_gl_width + x) * m_gl_channels;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    if (m_gl_channels == 4) p[3] = a;
    return 1;
}

char EngTextureGL::SetTextureFromExternalPixelDataBuffer(unsigned char* pixels, char has_alpha) {
    if (!m_ok || !m_gl_exists) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Texture not ok");
        return 0;
    }
    // No conversion takes place, so the buffer's layout must match the texture exactly: 4 channels
    // with alpha, 3 without.
    if ((has_alpha && m_gl_channels != 4) || (!has_alpha && m_gl_channels != 3)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Num channels inconsistency (%d,%d)", m_gl_channels,
                      has_alpha);
        return 0;
    }
    return UpdateTextureFromData(pixels);
}

char EngTextureGL::CreateFromScreen(TexCoords* tc) {
    EngQuadBatchFlush();
    // The old texture is gone from here on, even if a later step fails.
    Destroy();
    const int ww = eng_main_window_width, wh = eng_main_window_height;
    if (ww <= 0 || wh <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid window size");
        return 0;
    }
    int w = ww, h = wh;
    // Alpha is asked for because the screen is read as GL_RGBA, 4 bytes per pixel. The sides may
    // come back larger than the window, and the check below makes sure they are not smaller.
    if (!CreateEmptyTexture(&w, &h, 1)) return 0;
    if (m_gl_width < ww || m_gl_height < wh) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    unsigned char* px = AllocEmptyTextureImageData(1);
    if (!px) return 0;
    // Only the window's area is read; the rest of the texture stays clear.
    glPixelStorei(GL_PACK_ROW_LENGTH, m_gl_width);
    glReadPixels(0, 0, ww, wh, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The row length set above makes each window row start at a texture row: 800 pixels fill 3200
    // bytes of a 4096-byte row. It is global GL state, so it goes back to 0 before other reads use
    // it.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    char res = UpdateTextureFromAllocatedImageData();
    FreeAllocatedTextureImageData();
    // An 800 by 600 window in a 1024 by 1024 texture gives about 0, 0.414, 0.781, 1. Clearing
    // m_full_tc marks that only part of the texture is in use.
    m_tc = TexCoords{0, 1.0f - (float)wh / (float)m_gl_height, (float)ww / (float)m_gl_width, 1};
    m_full_tc = 0;
    if (tc) *tc = m_tc;
    return res;
}

char EngTextureGL::CopyFromTexture(EngTexture* from) {
    DebugInfo("EngTextureGL::CopyFromTexture");
    EngTextureGL* src = from ? from->GetTextureGL() : nullptr;
    // Copying from itself is refused because Destroy below would wipe the source before it is
    // read.
    if (!src || src == this) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "From texture not ok");
        return 0;
    }
    Destroy();
    int w = src->m_gl_width, h = src->m_gl_height;
    if (!CreateEmptyTexture(&w, &h, src->m_gl_channels == 4)) return 0;
    // The buffers are copied as one block, which only works with equal sides; a texture that was
    // created with other sides ends the copy here.
    if (w != src->m_gl_width || h != src->m_gl_height) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    unsigned char* spx = src->AllocAndGetTextureImageData();
    unsigned char* dpx = AllocAndGetTextureImageData();
    char res = 0;
    // Both reads are tried before the test, so the cleanup below is the same whichever failed.
    // `res` stays 0 unless the upload succeeds.
    if (spx && dpx) {
        if (src->GetAllocatedTextureImageDataSize() != GetAllocatedTextureImageDataSize()) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error (2)");
        } else {
            std::memcpy(dpx, spx, GetAllocatedTextureImageDataSize());
            res = UpdateTextureFromAllocatedImageData();
        }
    }
    FreeAllocatedTextureImageData();
    src->FreeAllocatedTextureImageData();
    // The coordinates are refreshed only for a finished copy, after both buffers have been
    // released.
    if (res) UpdateFullTextureCoordinates();
    return res;
}
