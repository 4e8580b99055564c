// Text measuring, word-wrapped text in a box, and text rendered into a
// texture. Measuring reads only the advances, so it needs no OpenGL.
#include "Engine/Render/EngFont.h"

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngTexture.h"
#include "Engine/Render/EngTextureGL.h"
#include "Engine/Render/EngQuadBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Adds up letter advances to measure text, breaks text into lines that fit a box, and copies text
// into a texture. DrawMultilineText adds scaled advances until a line is full and hands it to
// DrawStringPartAlign without preparing, so with draw on the caller must already have set a
// drawing mode. DrawToTexture needs no drawing mode: it reads the glyph sheets back from OpenGL
// and copies letter boxes into the target at the scale it is given, not the font's own.
float EngFont::ScaledAdvanceSum(const char* text, int count) {
    float w = 0.0f;
    int n = (int)std::strlen(text);
    if (count > 0 && count < n) n = count;
    // The cast matters because char may be signed: byte 0xE9 would then index -23 instead of 233.
    for (int i = 0; i < n; i++) w += m_advances[(unsigned char)text[i]];
    return m_scaling ? w * m_scale_x : w;
}

float EngFont::GetStringWidth(const char* text) {
    if (!m_created || !text) return 0.0f;
    return ScaledAdvanceSum(text, 0);
}

float EngFont::GetCharWidth(char c) { return m_created ? m_advances[(unsigned char)c] : 0.0f; }

float EngFont::GetScaledCharWidth(char c) {
    if (!m_created) return 0.0f;
    return m_advances[(unsigned char)c] * (m_scaling ? m_scale_x : 1.0f);
}

float EngFont::GetFontHeight(char scaled) {
    if (!m_created) return 0.0f;
    return m_line_height * (scaled && m_scaling ? m_scale_y : 1.0f);
}

char EngFont::IsCharWhitespace(char c) { return c == ' ' || c == '\t'; }

char EngFont::GetCharDrawingDimensions(int, float*, float*, float*) {
    if (eng_main_device_type == ENG_DEVICE_TYPE_GL)
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not implemented yet (GL)");
    return 0;
}

// ---- word-wrapped text ----

void EngFont::DrawMultilineText(float x, float y, float width, float height, char h_align,
                                char v_align, const char* text, char draw, int first_line,
                                float* widest_out, float* used_height, int* lines_out,
                                char* all_shown) {
    auto report = [&](int lines, float widest, float used, char shown) {
        if (lines_out) *lines_out = lines;
        if (widest_out) *widest_out = widest;
        if (used_height) *used_height = used;
        if (all_shown) *all_shown = shown;
    };
    if (!m_created || !text) {
        report(0, 0.0f, 0.0f, 1);
        return;
    }
    const float L = m_line_height * m_scale_y;
    const float advance = m_line_gap != 0.0f ? m_line_gap : L;
    const int n = (int)std::strlen(text);
    if (n == 0 || (n == 1 && IsCharWhitespace(text[0]))) {
        report(1, 0.0f, L, 1);
        return;
    }
    auto is_break = [](char c) { return c == '\n' || c == ' ' || c == '\t'; };
    // Gives the look-ahead width, with breaks counting as 0. A line ends when this letter and the
    // next would together reach the width: with letters 10 wide and a width of 50 that first
    // happens at w = 30, so an unbroken word is cut after three letters.
    auto a = [&](int j) {
        if (j >= n || is_break(text[j])) return 0.0f;
        return m_advances[(unsigned char)text[j]] * m_scale_x;
    };
    // s is where the current line starts in the text, k the number of line ends so far, b the last
    // break and i the byte being looked at; w is the width since the last break.
    int s = 0, k = 0, b = -1, lines = 0, i = 0;
    float w = 0.0f, widest = 0.0f, base = y;
    // Every pass moves i on by at least one byte or ends a line, which
    // moves it past the line's end, so 2 (n + 1) passes always suffice.
    for (long guard = 0; guard <= 2L * (n + 1); guard++) {
        int e = -1, resume = -1;
        bool finished = false, mid_word = false;
        if (i >= n) {
            e = n;
            finished = true;
        } else if (text[i] == '\n') {
            e = i;
        } else if (w + a(i) + a(i + 1) >= width) {
            if (i > 0 && text[i - 1] == '\n') {
                e = i;
            } else {
                int j = i;
                while (j >= 1 && !IsCharWhitespace(text[j])) j--;
                // The blank must lie after the last break; taking an earlier one again would go
                // back over the same text without end.
                if (j >= 1 && j < i && j > b) {
                    e = j;
                    if (j + 1 >= n) finished = true;
                } else {
                    // A word longer than the line is broken where the line
                    // ends; its next letter begins the next line.
                    e = i;
                    // At the very start of a line e equals s, and the flag stays off so that i
                    // still moves on by a byte.
                    mid_word = e > s;
                }
            }
        } else {
            w += m_advances[(unsigned char)text[i]] * m_scale_x;
            widest = std::max(widest, w);
            i++;
            continue;
        }
        resume = mid_word ? e : e + 1;
        b = e;
        if (k >= first_line && e > s) {
            int len = e - s;
            if (len > 255) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Line part too long");
                len = 255;
            }
            char line[256];
            std::memcpy(line, text + s, (size_t)len);
            line[len] = 0;
            // s points at the break itself, so a line that follows a newline begins with it, and
            // it is skipped here. An empty line holds just the newline: nothing is drawn, but it
            // still counts and moves base down.
            const char* part = line[0] == '\n' ? line + 1 : line;
            if (draw && part[0]) {
                if (h_align == 0 && part[0] == ' ') part++;
                DrawStringPartAlign(x, base, h_align, v_align, part, 0, 0.0f, 0);
            }
            lines++;
            base += advance;
        } else if (k >= first_line && e == 0) {
            lines++;
            base += advance;
        }
        if (base > y + height - L || finished) {
            report(lines, widest, base - y, finished ? 1 : 0);
            return;
        }
        k++;
        w = 0.0f;
        s = e;
        i = resume;
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error - should not get here");
    report(lines, widest, base - y, 0);
}

// ---- rendering into a texture ----

char EngFont::DrawToTexture(EngTexture* target, char* text, float centre_x, float y, float scale_x,
                            float scale_y, char) {
    if (!target || !text || !text[0] || !m_sheet_numbers || !m_letters) return 0;
    if (eng_main_device_type == ENG_DEVICE_TYPE_GL && !m_sheet_textures) return 0;
    if (!target->IsOk()) return 0;
    float W = 0.0f;
    for (const char* c = text; *c; c++) W += m_advances[(unsigned char)*c];
    if (W <= 0.0f) return 1;
    int highest = -1;
    float T = 0.0f;
    for (const char* c = text; *c; c++) {
        const unsigned char code = (unsigned char)*c;
        if (code >= m_num_entries || !m_letters[code].present) continue;
        highest = std::max(highest, (int)m_letters[code].sheet);
        T = std::max(T, m_letters[code].height);
    }
    if (highest < 0) return 0;
    const int S = m_sheet_size;
    const int channels = m_two_channels ? 2 : 1;
    // There is one slot per sheet number, so a letter's sheet indexes it directly; sheets the text
    // does not use keep an empty texture object and are not read back.
    std::vector<std::unique_ptr<EngTexture>> sheets((size_t)highest + 1);
    std::vector<unsigned char> bytes((size_t)S * S * channels);
    for (int sh = 0; sh <= highest; sh++) {
        sheets[(size_t)sh].reset(new EngTexture());
        bool used = false;
        for (const char* c = text; *c; c++) {
            const unsigned char code = (unsigned char)*c;
            if (code < m_num_entries && m_letters[code].present && m_letters[code].sheet == sh)
                used = true;
        }
        if (!used) continue;
        EngTexture* tex = sheets[(size_t)sh].get();
        if (!tex->CreateEmptyTexture(S, S, 1)) return 0;
        EngQuadBatchFlush();
        glBindTexture(GL_TEXTURE_2D, m_sheet_textures[sh]);
        glGetTexImage(GL_TEXTURE_2D, 0, m_two_channels ? GL_LUMINANCE_ALPHA : GL_ALPHA,
                      GL_UNSIGNED_BYTE, bytes.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        EngTextureGetPixelDataInfo info;
        if (!tex->PrepareToGetPixelData(&info)) return 0;
        unsigned char* px = tex->GetPixelDataBuffer(&info);
        for (size_t p = 0; px && p < (size_t)S * S; p++) {
            // A one-channel font becomes grey with full alpha; a two-channel font keeps its second
            // channel as the alpha.
            const unsigned char lum = bytes[p * channels];
            const unsigned char alpha = m_two_channels ? bytes[p * 2 + 1] : 255;
            px[4 * p] = px[4 * p + 1] = px[4 * p + 2] = lum;
            px[4 * p + 3] = alpha;
        }
        tex->UpdateTextureFromModifiedPixelDataBuffer(&info);
        tex->RestoreAfterGettingPixelData(&info);
    }
    if (T <= 0.0f) return 0;
    const float th = (float)target->GetHeight();
    float px = centre_x - W * scale_x / 2.0f;
    // base counts upwards from the target's bottom, y downwards from its top. With a target 100
    // high, y = 40, a tallest box of 20 and scale 1, base is 50; a box 20 high with no offset is
    // then copied to rows 30 up to 50, centred on y.
    const float base = (th - y) - T * scale_y / 2.0f;
    for (const char* c = text; *c; c++) {
        const unsigned char code = (unsigned char)*c;
        if (code < m_num_entries && m_letters[code].present) {
            const EngFontLetterInfo& li = m_letters[code];
            // A space is not copied but still moves px on.
            if (code != ' ') {
                const float fx = li.tc.lu * S, fy = li.tc.tv * S;
                const float fw = (li.tc.ru - li.tc.lu) * S, fh = (li.tc.bv - li.tc.tv) * S;
                target->CopyPartFromAnotherTexture(
                    sheets[li.sheet].get(), (int)fx, (int)fy, (int)fw, (int)fh,
                    (int)(px + scale_x * li.x_offset),
                    (int)(th - (base + scale_y * li.y_offset) - scale_y * li.height),
                    (int)(scale_x * li.width), (int)(scale_y * li.height), 1, nullptr);
            }
            px += scale_x * li.advance;
        }
    }
    return 1;
}
