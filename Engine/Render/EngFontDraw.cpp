// Text drawing: the process-wide drawing mode, a font's scale and colour,
// and single strings drawn with alignment and clipping.
#include "Engine/Render/EngFont.h"

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

// Puts OpenGL into a text drawing mode and back, and turns strings into textured quads. The
// prepare functions save the blending state, set a projection for modes 0 and 1, and record the
// mode in globals shared by all fonts, so one preparation can serve many strings. DrawStringPart
// draws nothing unless the ready flag is set; it walks the string with a pen and passes letters to
// BatchLetter. The aligned calls first work out a left edge and a baseline, then use
// DrawStringPart.
char eng_font_ready_for_drawing = 0;
char eng_font_using_ratio = 0;
char eng_font_prepared_2d = 0;
EngMatrix ef_save_proj_mat;
int eng_font_record_next_text_xpos = -1;
float eng_font_last_text_xpos = 0.0f;

namespace {

bool HaveDevice() { return eng_main_device != nullptr; }
bool DeviceIsGL() { return eng_main_device_type == ENG_DEVICE_TYPE_GL; }

}  // namespace

// ---- preparing and restoring ----

void EngFontPrepareForDrawingWithOrientation(EngOrientation, char mode) {
    EngQuadBatchFlush();
    if (!HaveDevice()) return;
    if (mode == 2) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Call EngFontPrepareForDrawingPure2() instead");
        EngFontPrepareForDrawingPure2();
        return;
    }
    eng_font_prepared_2d = eng_main_device->PrepareFor2DIfNeeded(1);
    eng_main_device->SaveOrRestoreBlendingState(1);
    eng_main_device->EnableBlendingType(0);
    // The caller's projection is kept in a single global slot. Preparing twice without a restore
    // between would overwrite it with the text projection; the IfNeeded functions avoid this by
    // testing the ready flag first.
    eng_main_device->GetProjectionMatrix(&ef_save_proj_mat);
    EngMatrix orientation, ortho;
    orientation.SetOrientationMatrix();
    if (mode == 0)
        ortho.SetOrthoMatrix(0, (float)eng_main_window_width, 0, (float)eng_main_window_height, -1, 1);
    else
        ortho.SetOrthoMatrix(0, 640, 0, 480, -1, 1);
    if (mode == 1) {
        EngMatrix area;
        EngDeviceVirtualAreaMatrix(&area);
        area.PreMultiplyByMatrix(&ortho);
        ortho = area;
    }
    orientation.PreMultiplyByMatrix(&ortho);
    eng_main_device->SetProjectionMatrixToMatrix(&orientation);
    // With the identity matrix, pen positions count directly as window pixels or virtual units.
    // The pushed matrix waits for the pop in EngFontRestoreAfterDrawing, so each preparation in
    // mode 0 or 1 needs one restore.
    glPushMatrix();
    glLoadIdentity();
    eng_font_ready_for_drawing = 1;
    eng_font_using_ratio = mode;
}

void EngFontPrepareForDrawingWithOrientation(char mode) {
    EngFontPrepareForDrawingWithOrientation(eng_main_orientation_alt, mode);
}

void EngFontPrepareForDrawing(char mode) { EngFontPrepareForDrawingWithOrientation(0, mode); }

// Changes only the blending and keeps the caller's matrices. Mode 2 tells the restore to leave out
// the projection and the matrix pop, and the cleared 2D flag makes it leave out RestoreAfter2D,
// since none of these was set up here.
void EngFontPrepareForDrawingPure2() {
    if (!HaveDevice()) return;
    eng_main_device->SaveOrRestoreBlendingState(1);
    eng_main_device->EnableBlendingType(0);
    eng_font_prepared_2d = 0;
    eng_font_ready_for_drawing = 1;
    eng_font_using_ratio = 2;
}

void EngFontRestoreAfterDrawing() {
    // Batched letters have to be drawn while the text projection and blending still hold, so the
    // flush precedes everything that is put back.
    EngQuadBatchFlush();
    if (!HaveDevice()) return;
    if (!eng_font_ready_for_drawing) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup");
        return;
    }
    if (eng_font_using_ratio != 2) {
        eng_main_device->SetProjectionMatrixToMatrix(&ef_save_proj_mat);
        glPopMatrix();
    }
    glColor4f(1, 1, 1, 1);
    eng_main_device->SaveOrRestoreBlendingState(0);
    if (eng_font_prepared_2d) eng_main_device->RestoreAfter2D();
    eng_font_prepared_2d = 0;
    eng_font_ready_for_drawing = 0;
}

namespace {

// Returns 1 when a fitting mode was already active and 0 when it had to prepare. prepared_now,
// which may be null, tells the caller whether it owes the matching restore.
char PrepareIfNeeded(char mode, char* prepared_now, bool with_orientation) {
    if (!eng_font_ready_for_drawing) {
        if (with_orientation)
            EngFontPrepareForDrawingWithOrientation(mode);
        else
            EngFontPrepareForDrawingWithOrientation(0, mode);
        if (prepared_now) *prepared_now = 1;
        return 0;
    }
    // Only zero against non-zero is compared, so an active mode 2 satisfies a request for mode 1
    // and the current matrices stay in force. A request for mode 1 while mode 0 is active falls
    // through to the switch below.
    if ((mode != 0) == (eng_font_using_ratio != 0)) {
        if (prepared_now) *prepared_now = 0;
        return 1;
    }
    DebugErrorAlt("EngFontPrepareForDrawingIfNeeded", "Ratio mix problem");
    EngFontRestoreAfterDrawing();
    return PrepareIfNeeded(mode, prepared_now, with_orientation);
}

}  // namespace

char EngFontPrepareForDrawingIfNeeded(char mode, char* prepared_now) {
    return PrepareIfNeeded(mode, prepared_now, false);
}

char EngFontPrepareForDrawingWithOrientationIfNeeded(char mode, char* prepared_now) {
    return PrepareIfNeeded(mode, prepared_now, true);
}

char EngFontRestoreAfterDrawingIfNeeded() {
    if (!eng_font_ready_for_drawing) return 0;
    EngFontRestoreAfterDrawing();
    return 1;
}

char EngFontIsReadyForDrawing() { return eng_font_ready_for_drawing; }

// Lets other drawing interrupt text drawing: a call with save set leaves the text mode, and a
// later call with 0 enters it again. There is one static slot, so pairs cannot be nested; a second
// save is reported and ignored.
void EngFontSaveAndUnPrepareStateOrRestoreAndPrepareState(char save) {
    static char saved = 0;
    static char was_ready = 0;
    static char saved_mode = 0;
    if (save) {
        if (saved) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Already saved");
            return;
        }
        was_ready = eng_font_ready_for_drawing;
        saved_mode = eng_font_using_ratio;
        if (was_ready) EngFontRestoreAfterDrawing();
        saved = 1;
        return;
    }
    if (!saved) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not saved");
        return;
    }
    if (was_ready) {
        if (saved_mode == 2)
            EngFontPrepareForDrawingPure2();
        else
            EngFontPrepareForDrawingWithOrientation(0, saved_mode);
    }
    saved = 0;
}

// Works over two calls: the first names a byte index, a string is drawn, and the second returns
// where that letter began. The index stays set, so later strings that reach it overwrite the
// position; -1 matches no letter.
float EngFontRecordNextTextXPos(int index) {
    eng_font_record_next_text_xpos = index;
    return eng_font_last_text_xpos;
}

void DisplayProjMatrix(char* title) {
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    DebugNote(2, "---- %s ----", title ? title : "");
    std::string line;
    char buf[32];
    for (float v : m) {
        std::snprintf(buf, sizeof(buf), "%.2f, ", v);
        line += buf;
    }
    DebugNote(2, "%s", line.c_str());
}

// ---- scale and colour ----

void EngFont::SetScale(float x, float y) {
    if (!m_created) return;
    m_scale_x = x;
    m_scale_y = y;
    // Scaling counts as off for 1 by 1 and also when either factor is 0. So (2, 1) turns it on,
    // while after (0, 2) BatchLetter uses the natural letter size, although both numbers are
    // stored.
    m_scaling = !((x == 1.0f && y == 1.0f) || x == 0.0f || y == 0.0f);
}

void EngFont::SetScale(const Vector2d* scale) {
    if (!scale) {
        m_scale_x = m_scale_y = 1.0f;
        m_scaling = 0;
        return;
    }
    SetScale(scale->x, scale->y);
}

void EngFont::GetScale(Vector2d* scale) {
    if (m_created && scale) *scale = Vector2d{m_scale_x, m_scale_y};
}

void EngFont::GetScale(float* x, float* y) {
    if (!m_created) return;
    if (x) *x = m_scale_x;
    if (y) *y = m_scale_y;
}

void EngFont::SetColour(float r, float g, float b, float a) {
    if (!m_created) return;
    const float c[4] = {r, g, b, a};
    for (int i = 0; i < 4; i++)
        if (c[i] >= 0.0f) m_colour[i] = c[i];
    m_colour_set = 1;
}

void EngFont::SetColour(const ColourRGBA* colour) {
    if (!m_created || !colour) return;
    m_colour[0] = colour->r;
    m_colour[1] = colour->g;
    m_colour[2] = colour->b;
    m_colour[3] = colour->a;
    m_colour_set = 1;
}

void EngFont::GetColour(ColourRGBA* colour) {
    if (!m_created || !colour) return;
    float c[4];
    GetColour(&c[0], &c[1], &c[2], &c[3]);
    *colour = ColourRGBA{c[0], c[1], c[2], c[3]};
}

void EngFont::GetColour(float* r, float* g, float* b, float* a) {
    if (!m_created) return;
    float* out[4] = {r, g, b, a};
    for (int i = 0; i < 4; i++)
        if (out[i]) *out[i] = m_colour_set ? m_colour[i] : 1.0f;
}

void EngFont::SetMultilineYgap(float gap) {
    if (m_created) m_line_gap = gap;
}

// ---- drawing ----

float EngFont::DrawLetter_GL(unsigned char code) {
    const EngFontLetterInfo* letter = GetLetterInfo(code);
    if (!letter || !letter->present) return 0.0f;
    const EngFontLetterInfo& li = *letter;
    const unsigned int sheet = GetSheetTexture(li.sheet);
    if (!sheet) return 0.0f;
    EngQuadBatchFlush();
    glBindTexture(GL_TEXTURE_2D, sheet);
    glPushMatrix();
    glTranslatef(li.x_offset, li.y_offset, 0);
    const float v[8] = {0, 0, li.width, 0, 0, li.height, li.width, li.height};
    const float t[8] = {li.tc.lu, li.tc.bv, li.tc.ru, li.tc.bv, li.tc.lu, li.tc.tv, li.tc.ru, li.tc.tv};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glTexCoordPointer(2, GL_FLOAT, 0, t);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
    // This shift lies outside the push and pop, so it stays in the caller's matrix and the next
    // letter drawn this way lands after this one.
    glTranslatef(li.advance, 0, 0);
    return li.advance;
}

// One letter of a string into the quad batch, at the place the string's
// translation (pen_x, pen_y), its scale and the letter's own offset give;
// the pen moves on by the letter's advance.
void EngFont::BatchLetter(unsigned char code, float* pen_x, float pen_y) {
    const EngFontLetterInfo* letter = GetLetterInfo(code);
    if (!letter || !letter->present) return;
    const EngFontLetterInfo& li = *letter;
    const unsigned int sheet = GetSheetTexture(li.sheet);
    if (!sheet) return;
    const float sx = m_scaling ? m_scale_x : 1.0f, sy = m_scaling ? m_scale_y : 1.0f;
    const float x0 = *pen_x + sx * li.x_offset, y0 = pen_y + sy * li.y_offset;
    const float x1 = x0 + sx * li.width, y1 = y0 + sy * li.height;
    const float corners[12] = {x0, y0, 0, x1, y0, 0, x0, y1, 0, x1, y1, 0};
    const float t[8] = {li.tc.lu, li.tc.bv, li.tc.ru, li.tc.bv, li.tc.lu, li.tc.tv, li.tc.ru, li.tc.tv};
    EngQuadBatchAdd(sheet, corners, t, nullptr);
    *pen_x += sx * li.advance;
}

// The letters go to the quad batch in the string's colour (OpenGL's
// current colour, as one draw per letter had it).
float EngFont::DrawStringPart(float x, float y, const char* text, int count, float max_x) {
    if (!HaveDevice() || !m_created || !text) return 0.0f;
    if (eng_font_using_ratio != 2 && !eng_main_device->Is2dPrepared()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "2D Not setup");
        return 0.0f;
    }
    if (!eng_font_ready_for_drawing) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not ready for drawings");
        return 0.0f;
    }
    int n = (int)std::strlen(text);
    if (count > 0 && count < n) n = count;
    if (!DeviceIsGL()) return 0.0f;
    float pen_x = x, pen_y = -y;
    // y comes in growing downwards, while the projection grows upwards. For y = 100 the pen sits
    // at 380 on the virtual screen, at 500 in a window 600 high, and at -100 in mode 2.
    if (eng_font_using_ratio == 0)
        pen_y = (float)eng_main_window_height - y;
    else if (eng_font_using_ratio == 1)
        pen_y = 480.0f - y;
    if (m_colour_set) {
        EngQuadBatchFlush();
        glColor4f(m_colour[0], m_colour[1], m_colour[2], m_colour[3]);
    }
    float p = x;
    for (int i = 0; i < n; i++) {
        const unsigned char code = (unsigned char)text[i];
        // max_x is a position, not a width, and 0 turns clipping off. With max_x 100 and the pen
        // at 80, a letter 25 wide would end at 105 and is dropped, but a following one 10 wide
        // ends at 90 and is drawn.
        const float end = p + m_advances[code] * m_scale_x;
        // A letter that would end at or beyond the clip is left out; later
        // letters are still tried at the same place.
        if (max_x > 0.0f && end >= max_x) continue;
        BatchLetter(code, &pen_x, pen_y);
        if (i == eng_font_record_next_text_xpos) eng_font_last_text_xpos = p;
        p = end;
    }
    // An index equal to the length asks for the position after the last letter, which the loop
    // itself never reaches.
    if (n == eng_font_record_next_text_xpos) eng_font_last_text_xpos = p;
    return p;
}

float EngFont::DrawString(float x, float y, const char* text) {
    return DrawStringPart(x, y, text, 0, 0.0f);
}

// Turns y, which grows downwards, into a baseline: 2 puts it on y itself, 1 half a line below, and
// other values a whole line below. With a line height of 20 and y = 100 that gives 100, 110 and
// 120.
float EngFont::DrawStringPartAlignGetYPos(float y, char v_align) {
    if (!m_created || !DeviceIsGL()) return 0.0f;
    const float h = m_line_height * (m_scaling ? m_scale_y : 1.0f);
    if (v_align == 2) return y;
    if (v_align == 1) return y + h / 2.0f;
    return y + h;
}

float EngFont::DrawStringPartAlign(float x, float y, char h_align, char v_align, const char* text,
                                   int count, float max_x, char prepare) {
    const float baseline = DrawStringPartAlignGetYPos(y, v_align);
    if (!m_created || !text) return 0.0f;
    if (h_align == 1 || h_align == 2) {
        float w = ScaledAdvanceSum(text, 0);
        x -= h_align == 1 ? w / 2.0f : w;
    }
    char prepared_now = 0;
    if (prepare) EngFontPrepareForDrawingWithOrientationIfNeeded(1, &prepared_now);
    float res = DrawStringPart(x, baseline, text, count, max_x);
    // Undoes only a preparation made by this call, so a caller who prepared once for many strings
    // keeps its mode.
    if (prepare && prepared_now) EngFontRestoreAfterDrawing();
    return res;
}

float EngFont::DrawStringAlign(float x, float y, char h_align, char v_align, const char* text,
                               char prepare) {
    return DrawStringPartAlign(x, y, h_align, v_align, text, 0, 0.0f, prepare);
}

float EngFont::DrawStringAlignInt(int x, int y, char h_align, char v_align, const char* text,
                                  char prepare) {
    return DrawStringPartAlign((float)x, (float)y, h_align, v_align, text, 0, 0.0f, prepare);
}
