// Font creation: FreeType renders each wanted character into a box, the
// boxes are packed into square sheets, and each finished sheet is blurred
// and uploaded as one texture.
#include "Engine/Render/EngFont.h"

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngProgram.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngQuadBatch.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Turns a font file into sheets of letter coverage plus one record per character code with its
// place, size, offset and advance. CreateFromFontFile first tries prepared sheets; otherwise it
// walks the codes twice through the same packer, once to count sheets and once to draw, resetting
// the shared m_pack_ cursor before each walk. One memory buffer serves all sheets in turn:
// AllocSheetPart hands the full one to CopySheetDataToTexture for blur and upload before clearing
// it for the next. CreateFromFontFile itself finishes the last sheet.
char eng_font_show_char_warnings = 1;

namespace {

// The upload needs a device with a live context; without one the sheets are
// still laid out in memory, so measuring and layout work headless.
bool FontHasGL() {
    return eng_main_device_type == ENG_DEVICE_TYPE_GL && eng_main_device && eng_gl_3d_setup;
}

// The 8-bit coverage of a bitmap pixel (grey or one-bit bitmaps).
inline unsigned BitmapPixel(const FT_Bitmap& bm, int x, int y) {
    // Rows lie pitch bytes apart, which can differ from the width because of padding.
    const unsigned char* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
    // One-bit bitmaps pack eight pixels to a byte, leftmost in the highest bit: x = 10 reads byte
    // 1 with mask 0x20.
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    return row[x];
}

// Scales a coverage value for the shadow. A factor from 0 to 1 keeps the product within a byte:
// 200 at factor 0.5 stores 100.
inline unsigned char ShadowByte(unsigned p, float factor) {
    return (unsigned char)((long)((float)p * factor) & 0xFF);
}

}  // namespace

void EngFontShowCharWarnings(char on) { eng_font_show_char_warnings = on; }

EngFont::EngFont()
    : m_sheet_numbers(nullptr), m_sheet_textures(nullptr), m_letters(nullptr),
      m_sheet_data(nullptr) {
    ResetVars();
}

EngFont::~EngFont() { Destroy(); }

// Overwrites the array pointers without freeing them, so FreeAll has to run first on a font that
// owns arrays, as Destroy and the failure path of CreateFromFontFile do.
void EngFont::ResetVars() {
    m_created = 0;
    m_line_height = 0.0f;
    // Effects and sheet size go back to their defaults too, so after Destroy they must be set
    // again before the next creation.
    std::memset(&m_effects, 0, sizeof(m_effects));
    m_sheet_numbers = nullptr;
    m_num_entries = 0;
    m_sheet_size = 512;
    m_num_sheets = 0;
    m_scale_x = m_scale_y = 1.0f;
    m_scaling = 0;
    m_colour[0] = m_colour[1] = m_colour[2] = m_colour[3] = 1.0f;
    m_colour_set = 0;
    m_line_gap = 0.0f;
    for (float& a : m_advances) a = 0.0f;
    m_face_line_height = 0;
    m_sheet_textures = nullptr;
    m_letters = nullptr;
    m_two_channels = 0;
    m_sheet_data = nullptr;
    m_x_scale = m_y_scale = 1.0f;
    m_y_offset = 0.0f;
    m_pack_sheets = m_pack_x = m_pack_y = m_pack_row_h = 0;
    m_from_prepared = 0;
    m_kept_sheets.clear();
    // clear() alone keeps the capacity; this asks for the memory itself to be given back.
    m_kept_sheets.shrink_to_fit();
}

// Call it before CreateFromFontFile, which takes the buffer size, the packing limits and the
// largest allowed font size from this value.
void EngFont::SetSheetSize(int size) { m_sheet_size = size; }

// The values are copied, and null switches the effects off. They shape the boxes during creation,
// so set them beforehand.
void EngFont::SetCreationEffects(EngFontCreationEffects* effects) {
    if (effects)
        m_effects = *effects;
    else
        std::memset(&m_effects, 0, sizeof(m_effects));
}

void EngFont::UseTransparentFonts(char) {}

// Frees every array of the font (sheet textures only with a context).
void EngFont::FreeAll() {
    // Batched quads may still refer to the sheet textures, so they are drawn before those are
    // deleted.
    EngQuadBatchFlush();
    std::free(m_sheet_numbers);
    if (m_sheet_textures && m_num_sheets > 0 && FontHasGL())
        glDeleteTextures(m_num_sheets, m_sheet_textures);
    std::free(m_sheet_textures);
    std::free(m_letters);
    std::free(m_sheet_data);
    // With the pointers nulled, a second call frees nothing twice.
    m_sheet_numbers = nullptr;
    m_sheet_textures = nullptr;
    m_letters = nullptr;
    m_sheet_data = nullptr;
}

void EngFont::Destroy() {
    // A creation that failed has already released its own arrays, so a font not marked as created
    // has nothing to free here.
    if (!m_created) return;
    FreeAll();
    ResetVars();
}

const EngFontLetterInfo* EngFont::GetLetterInfo(int code) const {
    // After letters are drawn, a code in range that got no letter still returns a record, with
    // present left at 0 from the calloc; null means out of range or no records.
    if (!m_letters || code < 0 || code >= m_num_entries) return nullptr;
    return &m_letters[code];
}

unsigned int EngFont::GetSheetTexture(int sheet) const {
    // 0 means no texture. Sheets laid out without a GL context also report 0, since their ids were
    // not generated.
    if (!m_sheet_textures || sheet < 0 || sheet >= m_num_sheets) return 0;
    return m_sheet_textures[sheet];
}

// Box of a glyph: the bitmap with its border and shadow; an empty glyph
// (such as the blank) gets an empty 2 x 2 box.
bool EngFont::BoxSize(int bitmap_w, int bitmap_rows, int* w, int* h) const {
    // The border counts on both sides, the shadow once: a 10 x 14 bitmap with border 2 and shadow
    // 1, 1 gets a 15 x 19 box. A size outside 1 to 5000 counts as empty and returns false, so no
    // pixels are copied for it.
    if (bitmap_w >= 1 && bitmap_w <= 5000 && bitmap_rows >= 1 && bitmap_rows <= 5000) {
        *w = bitmap_w + 2 * m_effects.border + m_effects.shadow_x;
        *h = bitmap_rows + 2 * m_effects.border + m_effects.shadow_y;
        return true;
    }
    *w = *h = 2;
    return false;
}

// Checks all arguments before writing any field, so a refused call leaves the font as it was.
// After that it reads prepared sheets or draws the letters with FreeType. The unnamed parameters
// are ignored. Returns 1 on success and 0 on failure.
char EngFont::CreateFromFontFile(const char* file_name, char has_two_channels, int, int size,
                                 int min_char_needed, int max_char_needed, char* chars_needed,
                                 int always_from_char, float x_scale, float y_scale,
                                 float y_offset, float height_extra, float, float, float, float,
                                 char) {
    if (FontHasGL()) EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Pre Create Start");
    if (!file_name || !file_name[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No font file name specified");
        return 0;
    }
    if (!EngFileExists(file_name)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find file <%s>", file_name);
        return 0;
    }
    if (m_created) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "FD already setup");
        return 0;
    }
    if (min_char_needed < 0 || min_char_needed > max_char_needed) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad min_char_needed [%d]", min_char_needed);
        return 0;
    }
    // The limit of 255 keeps each code within the one-byte index used for m_advances.
    if (max_char_needed < 32 || max_char_needed > 255) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad max_char_needed [%d]", max_char_needed);
        return 0;
    }
    if (size < 8 || size > m_sheet_size) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad max bitmap size [%d]", size);
        return 0;
    }
    // The cast makes a negative char count as too large: -1 becomes 255.
    if ((unsigned char)has_two_channels > 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad has_two_channels [%d]", (unsigned char)has_two_channels);
        return 0;
    }
    // Codes index the arrays directly from 0, so a maximum of 255 needs 256 entries, whatever the
    // minimum is.
    m_num_entries = max_char_needed + 1;
    m_two_channels = has_two_channels;
    m_x_scale = x_scale;
    m_y_scale = y_scale;
    m_y_offset = y_offset;
    const int channels = m_two_channels ? 2 : 1;
    const int S = m_sheet_size;

    // Sheets prepared for these very inputs are read, not drawn.
    const std::string prepared_key = PreparedKey(file_name, size, min_char_needed, max_char_needed, chars_needed,
                                                 always_from_char, height_extra);
    // On a hit FreeType is not started at all; only the drawing scale and colour are set to their
    // defaults.
    if (LoadPreparedSheets(file_name, prepared_key)) {
        m_scale_x = m_scale_y = 1.0f;
        m_scaling = 0;
        m_colour[0] = m_colour[1] = m_colour[2] = m_colour[3] = 1.0f;
        m_colour_set = 0;
        m_created = 1;
        return 1;
    }

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "FT_Init_FreeType Failed");
        return 0;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, file_name, 0, &face)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Problem loading font <%s>", file_name);
        FT_Done_FreeType(library);
        return 0;
    }
    // Shared clean-up for failures once the face is open. FreeAll comes before ResetVars because
    // it needs the pointers and the sheet count. Effects and sheet size are carried across the
    // reset, so the caller can try again without setting them anew.
    auto fail = [&]() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        FreeAll();
        const EngFontCreationEffects effects = m_effects;
        const int sheet_size = m_sheet_size;
        ResetVars();
        m_effects = effects;
        m_sheet_size = sheet_size;
        return (char)0;
    };
    m_face_line_height = face->height;
    // The extra height is added after scaling: size 20 with y_scale 1.5 and 2 extra gives a line
    // height of 32.
    m_line_height = (float)size * y_scale + height_extra;
    // FreeType takes sizes in 1/64 point, here at 150 dots per inch: size 24 passes 1536 and gives
    // an em of 24 * 150 / 72 = 50 pixels.
    FT_Set_Char_Size(face, size * 64, size * 64, 150, 150);

    m_sheet_numbers = (int*)std::malloc(sizeof(int) * (size_t)m_num_entries);
    if (!m_sheet_numbers) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for sheet number list");
        return fail();
    }
    // -1 marks a code without a sheet; CreateTextureFromData_GL replaces it when the letter is
    // placed.
    std::fill(m_sheet_numbers, m_sheet_numbers + m_num_entries, -1);

    // From always_from_char upwards every code is wanted; below it the list decides, and a null
    // list wants everything. With always_from_char at 128 the list is read only for codes below
    // 128.
    auto wanted = [&](int code) {
        return code >= always_from_char || !chars_needed || chars_needed[code] != 0;
    };

    // First pass: count the sheets the boxes need.
    m_pack_sheets = m_pack_x = m_pack_y = m_pack_row_h = 0;
    for (int code = min_char_needed; code <= max_char_needed; code++) {
        if (!wanted(code)) continue;
        FT_UInt index = FT_Get_Char_Index(face, (FT_ULong)code);
        // Index 0 means the face has no such character. ParseLetter skips it as well, which keeps
        // both passes packing the same boxes.
        if (!index) continue;
        if (FT_Load_Glyph(face, index, 0)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "FT_Load_Glyph failed");
            return fail();
        }
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph)) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "FT_Get_Glyph failed");
            return fail();
        }
        // The final 1 lets FreeType destroy the outline glyph and put the bitmap glyph in its
        // place. If rendering fails the glyph stays an outline and gets the empty box; for the
        // space (32) and no-break space (160) that is not reported.
        if (glyph->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) && code != 32 &&
            code != 160)
            DebugErrorAlt(__PRETTY_FUNCTION__, "FT_Glyph_To_Bitmap failed");
        int bw = 0, bh = 0;
        if (glyph->format == FT_GLYPH_FORMAT_BITMAP) {
            const FT_Bitmap& bm = ((FT_BitmapGlyph)glyph)->bitmap;
            BoxSize((int)bm.width, (int)bm.rows, &bw, &bh);
        } else {
            BoxSize(0, 0, &bw, &bh);
        }
        // Counting only moves the cursor, as the sheet buffer does not exist yet. Box sizes and
        // order must match the second pass, or that pass could need more sheets than were counted
        // and CreateTextureFromData_GL would refuse letters.
        AllocSheetPart(&m_pack_sheets, &m_pack_x, &m_pack_y, &m_pack_row_h, bw, bh, nullptr,
                       nullptr, 1);
        FT_Done_Glyph(glyph);
    }
    m_num_sheets = m_pack_sheets;
    // Happens when the face has none of the wanted characters or no box fits on a sheet.
    if (m_num_sheets <= 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No sheets");
        return fail();
    }

    if (FontHasGL()) EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Pre Create Sheets");
    // Zeroed records read as not present until a letter is placed in them.
    m_letters = (EngFontLetterInfo*)std::calloc((size_t)m_num_entries, sizeof(EngFontLetterInfo));
    if (!m_letters) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for letter info list");
        return fail();
    }
    m_sheet_textures = (unsigned int*)std::calloc((size_t)m_num_sheets, sizeof(unsigned int));
    if (!m_sheet_textures) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory for sheet texture ids list");
        return fail();
    }
    if (FontHasGL()) {
        glGenTextures(m_num_sheets, m_sheet_textures);
        EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Pre Create Letters");
    }
    // One byte per pixel and channel: 512 x 512 with two channels takes 524288 bytes. It needs no
    // clearing here, since AllocSheetPart clears it for each sheet it opens.
    m_sheet_data = (unsigned char*)std::malloc((size_t)S * S * channels);
    if (!m_sheet_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create sheet data");
        return fail();
    }

    // Second pass: render and place every wanted letter.
    m_pack_sheets = m_pack_x = m_pack_y = m_pack_row_h = 0;
    for (int code = min_char_needed; code <= max_char_needed; code++) {
        if (!wanted(code)) continue;
        // A letter that fails is reported and left without a sheet, but the rest of the font goes
        // on. A character absent from the face returns 0 and is no failure.
        if (ParseLetter(face, code) < 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "EngFont::ParseLetter Failed <%d - %c>", code, (char)code);
            m_sheet_numbers[code] = -1;
        }
    }
    // The packer finishes a sheet only when it opens the next, so the last is still pending: of
    // three sheets, 0 and 1 are done by now and 2 is finished here.
    if (m_pack_sheets > 0) CopySheetDataToTexture(m_pack_sheets - 1);
    std::free(m_sheet_data);
    m_sheet_data = nullptr;
    // Must follow the last copy, because only then does m_kept_sheets hold the final sheet as
    // well.
    if (EngFontPreparedSheetsFolder()) WritePreparedSheets(file_name, prepared_key);
    m_kept_sheets.clear();
    m_kept_sheets.shrink_to_fit();

    m_scale_x = m_scale_y = 1.0f;
    m_scaling = 0;
    m_colour[0] = m_colour[1] = m_colour[2] = m_colour[3] = 1.0f;
    m_colour_set = 0;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    m_created = 1;
    return 1;
}

// Renders one character, builds its box with border and shadow in a temporary buffer, and has
// CreateTextureFromData_GL place it. Returns 1 when placed, 0 when the face lacks the character
// and -1 on failure.
int EngFont::ParseLetter(void* face_ptr, int code) {
    FT_Face face = (FT_Face)face_ptr;
    FT_UInt index = FT_Get_Char_Index(face, (FT_ULong)code);
    if (!index) {
        if (eng_font_show_char_warnings) DebugNote(2, "EngFont::ParseLetter - No char at %d", code);
        return 0;
    }
    if (FT_Load_Glyph(face, index, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "FT_Load_Glyph failed");
        return -1;
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "FT_Get_Glyph failed");
        return -1;
    }
    if (glyph->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) && code != 32 && code != 160)
        DebugErrorAlt(__PRETTY_FUNCTION__, "FT_Glyph_To_Bitmap failed");

    // Stands in when there is no bitmap: its zero size leads to the 2 x 2 box, so a blank still
    // gets a record and an advance.
    FT_Bitmap empty{};
    const bool is_bitmap = glyph->format == FT_GLYPH_FORMAT_BITMAP;
    const FT_BitmapGlyph bglyph = is_bitmap ? (FT_BitmapGlyph)glyph : nullptr;
    const FT_Bitmap& bm = is_bitmap ? bglyph->bitmap : empty;
    int bw = 0, bh = 0;
    const bool has_pixels = BoxSize((int)bm.width, (int)bm.rows, &bw, &bh) && bm.buffer &&
                            (bm.pixel_mode == FT_PIXEL_MODE_GRAY || bm.pixel_mode == FT_PIXEL_MODE_MONO);
    const int channels = m_two_channels ? 2 : 1;
    // Zeroed, so the border and whatever the letter and shadow leave uncovered stay empty.
    unsigned char* box = (unsigned char*)std::calloc((size_t)bw * bh, (size_t)channels);
    if (!box) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "no memory");
        FT_Done_Glyph(glyph);
        return -1;
    }
    if (has_pixels) {
        const int border = m_effects.border, sx = m_effects.shadow_x, sy = m_effects.shadow_y;
        const int w = (int)bm.width, rows = (int)bm.rows;
        auto put = [&](int x, int y, unsigned char c0, unsigned char c1) {
            unsigned char* p = box + ((size_t)y * bw + x) * channels;
            p[0] = c0;
            if (channels == 2) p[1] = c1;
        };
        // Without a shadow the coverage goes into each channel unchanged, moved in by the border.
        if (sx == 0 && sy == 0) {
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < w; x++) {
                    unsigned p = BitmapPixel(bm, x, y);
                    put(x + border, y + border, (unsigned char)p, (unsigned char)p);
                }
        } else if (channels == 1) {
            // The shadow is written first, scaled and shifted, and the letter goes over it in a
            // second loop; the other order would let the shadow cover the letter.
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < w; x++)
                    put(x + border + sx, y + border + sy,
                        ShadowByte(BitmapPixel(bm, x, y), m_effects.shadow_factor_0), 0);
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < w; x++) {
                    unsigned p = BitmapPixel(bm, x, y);
                    // Only pixels at least half covered replace the shadow. Writing the faint or
                    // empty ones too would cut holes into it around the letter.
                    if (p >= 128) put(x + border, y + border, (unsigned char)p, 0);
                }
        } else {
            // With two channels the shadow has a separate strength in each, while the letter then
            // writes the same coverage to both.
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < w; x++) {
                    unsigned p = BitmapPixel(bm, x, y);
                    put(x + sx, y + sy, ShadowByte(p, m_effects.shadow_factor_0),
                        ShadowByte(p, m_effects.shadow_factor_1));
                }
            for (int y = 0; y < rows; y++)
                for (int x = 0; x < w; x++) {
                    unsigned p = BitmapPixel(bm, x, y);
                    if (p >= 128) put(x, y, (unsigned char)p, (unsigned char)p);
                }
        }
    }
    // FreeType gives the advance in 1/64 pixel: 832 >> 6 is 13 whole pixels, then scaled. It must
    // be stored before the call below, which copies it into the letter's record.
    m_advances[code & 0xFF] = (float)(face->glyph->advance.x >> 6) * m_x_scale;
    const int left = is_bitmap ? bglyph->left : 0;
    const int top = is_bitmap ? bglyph->top : 0;
    char ok = CreateTextureFromData_GL(code, box, bw, bh, left, top, has_pixels ? (int)bm.rows : 0);
    std::free(box);
    FT_Done_Glyph(glyph);
    return ok ? 1 : -1;
}

// Shelf packer: boxes go left to right in rows, rows top to bottom, and a
// box that does not fit opens a new sheet (finishing the previous one).
char EngFont::AllocSheetPart(int* sheets, int* x, int* y, int* row_height, int w, int h,
                             int* out_x, int* out_y, char counting) {
    // The gap kept between boxes and at the sheet edge. It exceeds the half border by which
    // CreateTextureFromData_GL widens the texture coordinates, so these stay clear of the
    // neighbouring box.
    const int spacing = m_effects.border + 2;
    const int S = m_sheet_size;
    // With a 512 sheet and border 2 the gap is 4, so a box may measure up to 504 each way. An
    // oversized box leaves the cursor alone in both passes; only the drawing pass reports it.
    if (w + 2 * spacing > S || h + 2 * spacing > S) {
        if (!counting) DebugErrorAlt(__PRETTY_FUNCTION__, "Letter too big for sheet [%d x %d]", w, h);
        return 0;
    }
    int bx = 0, by = 0;
    bool placed = false;
    if (*sheets >= 1) {
        // No room left in this row, so the next one starts below its tallest box: y 4, row height
        // 20 and gap 4 give y 28.
        if (*x + w > S) {
            *x = spacing;
            *y = *y + *row_height + spacing;
            *row_height = h;
            // If the new row does not fit either, the cursor just written is replaced below when a
            // fresh sheet opens.
            if (h + *y <= S) {
                bx = spacing;
                by = *y;
                *x = w + 2 * spacing;
                placed = true;
            }
        } else if (h + *y <= S) {
            bx = *x;
            by = *y;
            *x += w + spacing;
            *row_height = std::max(*row_height, h);
            placed = true;
        }
    }
    // The very first box also comes this way, since no sheet is open yet.
    if (!placed) {
        *x = w + 2 * spacing;
        *y = spacing;
        *row_height = h;
        if (!counting) {
            if (!m_sheet_data) {
                DebugErrorAlt(__PRETTY_FUNCTION__, "Sheet data not created (%d)", *sheets);
                return 0;
            }
            // The full sheet has to be blurred and uploaded before the memset wipes the shared
            // buffer.
            if (*sheets > 0) CopySheetDataToTexture(*sheets - 1);
            std::memset(m_sheet_data, 0, (size_t)S * S * (m_two_channels ? 2 : 1));
        }
        (*sheets)++;
        bx = by = spacing;
    }
    if (out_x) *out_x = bx;
    if (out_y) *out_y = by;
    return 1;
}

// Places a rendered box on the current sheet and fills the letter's record.
char EngFont::CreateTextureFromData_GL(int code, const unsigned char* box, int box_w, int box_h,
                                       int left, int top, int rows) {
    if (!m_sheet_data) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Sheet data not created");
        return 0;
    }
    if (!m_letters || !m_sheet_textures) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "letter draw list not setup");
        return 0;
    }
    int bx = 0, by = 0;
    if (!AllocSheetPart(&m_pack_sheets, &m_pack_x, &m_pack_y, &m_pack_row_h, box_w, box_h, &bx,
                        &by, 0))
        return 0;
    const int sheet = m_pack_sheets - 1;
    // The record stores the sheet number in one byte, hence the limit of 255.
    if (sheet < 0 || sheet >= m_num_sheets || sheet > 255) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sheet num %d (%d)", sheet, m_num_sheets);
        return 0;
    }
    const int channels = m_two_channels ? 2 : 1;
    const int S = m_sheet_size;
    // Copied row by row because a box row is box_w pixels long and a sheet row S.
    for (int y = 0; y < box_h; y++)
        std::memcpy(m_sheet_data + ((size_t)(by + y) * S + bx) * channels,
                    box + (size_t)y * box_w * channels, (size_t)box_w * channels);
    m_sheet_numbers[code] = sheet;
    EngFontLetterInfo& li = m_letters[code];
    // Half the border as a fraction of the sheet: border 2 on a 512 sheet is 1 / 512, so the
    // texture area grows by one pixel on each side.
    const float fs = (float)S, half_border = (float)m_effects.border / (2.0f * fs);
    li.present = 1;
    li.sheet = (unsigned char)sheet;
    li.x_offset = (float)(left - m_effects.shadow_x) * m_x_scale;
    // The offset belongs to the bottom edge: top 10 with 14 rows gives -4, four pixels below the
    // baseline. m_y_offset is added after scaling and so is not scaled itself.
    li.y_offset = (float)((top - rows) - m_effects.shadow_y) * m_y_scale + m_y_offset;
    li.advance = m_advances[code & 0xFF];
    li.tc = TexCoords{(float)bx / fs - half_border, (float)by / fs - half_border,
                      (float)(bx + box_w) / fs + half_border, (float)(by + box_h) / fs + half_border};
    li.width = (float)box_w * m_x_scale;
    li.height = (float)box_h * m_y_scale;
    return 1;
}

// Finishes one sheet: blurs the buffer in place, keeps a copy if a folder for prepared sheets is
// set, and uploads it. The buffer then holds blurred data, so a second call for the same sheet
// would blur it again.
char EngFont::CopySheetDataToTexture(int sheet) {
    EngQuadBatchFlush();
    if (!m_sheet_data || sheet < 0) return 0;
    if (sheet >= m_num_sheets) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid sheet num %d (%d)", sheet, m_num_sheets);
        return 0;
    }
    const int channels = m_two_channels ? 2 : 1;
    const int S = m_sheet_size;
    // The pass count for channel 1 goes before the one for channel 0.
    BinomColor(channels, m_effects.blur_passes_1, m_effects.blur_passes_0, S, S, m_sheet_data,
               (EngUInt32)((size_t)S * S * channels));
    // The size test accepts sheets only in order from 0. With 512 x 512 and one channel, sheet 2
    // is added only when exactly 524288 bytes are already kept.
    if (EngFontPreparedSheetsFolder() && m_kept_sheets.size() == (size_t)sheet * S * S * channels)
        m_kept_sheets.insert(m_kept_sheets.end(), m_sheet_data, m_sheet_data + (size_t)S * S * channels);
    // Without a context the sheet counts as done, which lets headless creation succeed.
    if (!FontHasGL() || !m_sheet_textures) return 1;
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Pre Create Sheet");
    glBindTexture(GL_TEXTURE_2D, m_sheet_textures[sheet]);
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "1");
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "2");
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "3");
    // With two channels, channel 0 becomes luminance and channel 1 alpha; a single channel is
    // uploaded as alpha alone.
    const GLenum format = m_two_channels ? GL_LUMINANCE_ALPHA : GL_ALPHA;
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format, S, S, 0, format, GL_UNSIGNED_BYTE, m_sheet_data);
    char ok = EngUtilsGL_ErrorCheck(__PRETTY_FUNCTION__, "Post Create Sheet");
    glBindTexture(GL_TEXTURE_2D, 0);
    return ok;
}

// ---- blur ----

namespace {

// One pass of the binomial filter over one channel (stride bytes apart).
void BinomPass(const unsigned char* src, unsigned char* dst, int w, int h, int stride, int ch) {
    auto at = [&](const unsigned char* b, int x, int y) -> unsigned {
        return b[((size_t)y * w + x) * stride + ch];
    };
    for (int y = 1; y < h - 1; y++)
        for (int x = 1; x < w - 1; x++) {
            // The weights 1 2 1, 2 4 2, 1 2 1 add up to 16, hence the shift by 4. A lone pixel of
            // 255 becomes 63, with 31 beside it and 15 at the corners, while an even area keeps
            // its value.
            unsigned v = at(src, x - 1, y - 1) + 2 * at(src, x, y - 1) + at(src, x + 1, y - 1) +
                         2 * at(src, x - 1, y) + 4 * at(src, x, y) + 2 * at(src, x + 1, y) +
                         at(src, x - 1, y + 1) + 2 * at(src, x, y + 1) + at(src, x + 1, y + 1);
            v >>= 4;
            dst[((size_t)y * w + x) * stride + ch] = (unsigned char)(v > 255 ? 255 : v);
        }
    // Edge pixels lack a full set of neighbours, so they take the source value one step inward.
    // The min and max keep that step inside an image one pixel wide.
    for (int y = 0; y < h; y++) {
        dst[((size_t)y * w) * stride + ch] = (unsigned char)at(src, std::min(1, w - 1), y);
        dst[((size_t)y * w + w - 1) * stride + ch] = (unsigned char)at(src, std::max(0, w - 2), y);
    }
    for (int x = 0; x < w; x++) {
        dst[(size_t)x * stride + ch] = (unsigned char)at(src, x, std::min(1, h - 1));
        dst[((size_t)(h - 1) * w + x) * stride + ch] = (unsigned char)at(src, x, std::max(0, h - 2));
    }
}

}  // namespace

// Blurs the channels of data in place, each with its own number of passes. If memory runs out, the
// data simply stays unblurred.
void BinomColor(int channels, int passes_1, int passes_0, int width, int height,
                unsigned char* data, EngUInt32 size) {
    if (!data || width < 1 || height < 1) return;
    if (channels == 1 && passes_0 <= 0) return;
    if (channels == 2 && passes_0 <= 0 && passes_1 <= 0) return;
    if ((size_t)width * height * channels > size) return;
    unsigned char* a = (unsigned char*)std::malloc(size);
    if (!a) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (1)");
        return;
    }
    unsigned char* b = (unsigned char*)std::malloc(size);
    if (!b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (2)");
        std::free(a);
        return;
    }
    for (int ch = 0; ch < channels; ch++) {
        const int passes = ch == 0 ? passes_0 : passes_1;
        if (passes <= 0) continue;
        // Each pass needs separate source and target, since it reads neighbours that would
        // otherwise be blurred already.
        std::memcpy(a, data, size);
        std::memcpy(b, data, size);
        unsigned char* src = a;
        unsigned char* dst = b;
        for (int p = 0; p < passes; p++) {
            BinomPass(src, dst, width, height, channels, ch);
            // After the swap src holds the newest result: three passes write b, a, b, and src ends
            // on b. With no further pass to run, the loop below can therefore read from src for
            // odd and even counts alike.
            std::swap(src, dst);
        }
        for (size_t i = 0; i < (size_t)width * height; i++)
            data[i * channels + ch] = src[i * channels + ch];
    }
    std::free(a);
    std::free(b);
}

// ---- face details ----

char EngFontGetFontFileDetails(const char* file_name, char* family_name, size_t family_size, char* style_name,
                               size_t style_size, int* letter_cases) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) return 0;
    FT_Face face = nullptr;
    // The null test comes first, so FreeType is not called without a name. Only face 0 of the file
    // is opened.
    if (!file_name || FT_New_Face(library, file_name, 0, &face)) {
        FT_Done_FreeType(library);
        return 0;
    }
    // A name too long for the buffer is cut but still terminated, and a missing one gives an empty
    // string. The text belongs to the face, so it is copied before FT_Done_Face.
    if (family_name && family_size > 0)
        std::snprintf(family_name, family_size, "%s", face->family_name ? face->family_name : "");
    if (style_name && style_size > 0)
        std::snprintf(style_name, style_size, "%s", face->style_name ? face->style_name : "");
    if (letter_cases) {
        // Judges each case by its first and last letter only: 3 means both cases, 2 upper only, 1
        // lower only and 0 neither.
        auto has = [face](char c) { return FT_Get_Char_Index(face, (FT_ULong)c) != 0; };
        const bool upper = has('A') && has('Z'), lower = has('a') && has('z');
        *letter_cases = upper && lower ? 3 : upper ? 2 : lower ? 1 : 0;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 1;
}
