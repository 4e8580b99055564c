// Bitmap fonts built at run time from TrueType files: every wanted one-byte
// character is rendered at 150 dpi, boxed with an optional border and drop
// shadow, packed into square glyph sheets that are blurred and uploaded as
// textures. Measuring uses only the advances, so it works without OpenGL.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

class EngTexture;

// Sixteen four-byte words, copied whole; all zero means no effects.
struct EngFontCreationEffects {
    EngInt32 border;          // empty margin around each glyph, in pixels
    EngInt32 shadow_x;        // shadow offset rightwards
    EngInt32 shadow_y;        // shadow offset downwards
    float shadow_factor_0;    // shadow value of the first channel per coverage
    float shadow_factor_1;    // shadow value of the second channel (two-channel fonts)
    EngInt32 blur_passes_0;   // blur passes over the first channel
    EngInt32 blur_passes_1;   // blur passes over the second channel
    EngInt32 unused[9];
};
static_assert(sizeof(EngFontCreationEffects) == 64, "creation effects are 16 words");

// Where a letter lies on its sheet and how it is drawn.
struct EngFontLetterInfo {
    char present;           // 1 when the letter was created
    unsigned char sheet;    // index into the sheet textures
    float x_offset;         // box's left edge from the pen, drawing units
    float y_offset;         // box's bottom edge from the baseline, y upwards
    float advance;          // horizontal advance, drawing units
    TexCoords tc;           // the box on its sheet
    float width, height;    // drawn size of the box
};

extern char eng_font_show_char_warnings;

// Process-wide text drawing state (main thread only).
extern char eng_font_ready_for_drawing;
extern char eng_font_using_ratio;
extern char eng_font_prepared_2d;
extern EngMatrix ef_save_proj_mat;
extern int eng_font_record_next_text_xpos;
extern float eng_font_last_text_xpos;

class EngFont {
public:
    EngFont();
    ~EngFont();
    EngFont(const EngFont&) = delete;
    EngFont& operator=(const EngFont&) = delete;

    // Creation.
    void ResetVars();
    void SetSheetSize(int size);
    void SetCreationEffects(EngFontCreationEffects* effects);
    char CreateFromFontFile(const char* file_name, char has_two_channels, int unused_int, int size,
                            int min_char_needed, int max_char_needed, char* chars_needed,
                            int always_from_char, float x_scale, float y_scale, float y_offset,
                            float height_extra, float unused_1, float unused_2, float unused_3,
                            float unused_4, char unused_char);
    void Destroy();
    void UseTransparentFonts(char on);

    // Scale and colour.
    void SetScale(float x, float y);
    void SetScale(const Vector2d* scale);
    void GetScale(Vector2d* scale);
    void GetScale(float* x, float* y);
    void SetColour(float r, float g, float b, float a);
    void SetColour(const ColourRGBA* colour);
    void GetColour(ColourRGBA* colour);
    void GetColour(float* r, float* g, float* b, float* a);
    void SetMultilineYgap(float gap);

    // Measures.
    float GetStringWidth(const char* text);
    float GetCharWidth(char c);
    float GetScaledCharWidth(char c);
    float GetFontHeight(char scaled);
    char IsCharWhitespace(char c);
    char GetCharDrawingDimensions(int code, float* w, float* h, float* y);
    float DrawStringPartAlignGetYPos(float y, char v_align);

    // Drawing.
    float DrawStringPart(float x, float y, const char* text, int count, float max_x);
    float DrawString(float x, float y, const char* text);
    float DrawStringPartAlign(float x, float y, char h_align, char v_align, const char* text,
                              int count, float max_x, char prepare);
    float DrawStringAlign(float x, float y, char h_align, char v_align, const char* text,
                          char prepare);
    float DrawStringAlignInt(int x, int y, char h_align, char v_align, const char* text,
                             char prepare);
    void DrawMultilineText(float x, float y, float width, float height, char h_align,
                           char v_align, const char* text, char draw, int first_line,
                           float* widest, float* used_height, int* lines, char* all_shown);
    char DrawToTexture(EngTexture* target, char* text, float centre_x, float y, float scale_x,
                       float scale_y, char unused);
    float DrawLetter_GL(unsigned char code);

    // State for callers and tests.
    char IsCreated() const { return m_created; }
    float GetLineHeight() const { return m_line_height; }
    int GetNumSheets() const { return m_num_sheets; }
    int GetSheetSize() const { return m_sheet_size; }
    const EngFontLetterInfo* GetLetterInfo(int code) const;  // null outside the font
    unsigned int GetSheetTexture(int sheet) const;            // 0 outside the font
    char HasTwoChannels() const { return m_two_channels; }
    // 1 when the sheets came from a prepared file rather than the font's drawing.
    char FromPreparedSheets() const { return m_from_prepared; }

    // Steps of the creation.
    int ParseLetter(void* face, int code);
    char AllocSheetPart(int* sheets, int* x, int* y, int* row_height, int w, int h, int* out_x,
                        int* out_y, char counting);
    char CreateTextureFromData_GL(int code, const unsigned char* box, int box_w, int box_h,
                                  int left, int top, int rows);
    char CopySheetDataToTexture(int sheet);

    // Prepared sheets (EngFontPrepared.cpp): the key of every creation input
    // that shapes the sheets (empty when the font file cannot be read), and
    // the prepared file read in place of drawing, or written after drawing
    // while a folder is being prepared.
    std::string PreparedKey(const char* file_name, int size, int min_char, int max_char, const char* chars_needed,
                            int always_from_char, float height_extra) const;
    char LoadPreparedSheets(const char* file_name, const std::string& key);
    char WritePreparedSheets(const char* file_name, const std::string& key);

private:
    void FreeAll();
    void BatchLetter(unsigned char code, float* pen_x, float pen_y);
    bool BoxSize(int bitmap_w, int bitmap_rows, int* w, int* h) const;
    float ScaledAdvanceSum(const char* text, int count);

    char m_created;
    float m_line_height;
    EngFontCreationEffects m_effects;
    int* m_sheet_numbers;
    int m_num_entries;
    int m_sheet_size;
    int m_num_sheets;
    float m_scale_x, m_scale_y;
    char m_scaling;
    float m_colour[4];
    char m_colour_set;
    float m_line_gap;
    float m_advances[256];
    int m_face_line_height;
    unsigned int* m_sheet_textures;
    EngFontLetterInfo* m_letters;
    char m_two_channels;
    unsigned char* m_sheet_data;

    // Creation parameters and the packer's state while creating.
    float m_x_scale, m_y_scale, m_y_offset;
    int m_pack_sheets, m_pack_x, m_pack_y, m_pack_row_h;
    char m_from_prepared;
    // Every finished sheet, kept only while a folder is being prepared.
    std::vector<unsigned char> m_kept_sheets;
};

// Blurs a sheet with the 3 x 3 binomial filter 1 2 1 / 2 4 2 / 1 2 1 (/16).
void BinomColor(int channels, int passes_1, int passes_0, int width, int height,
                unsigned char* data, EngUInt32 size);

void EngFontShowCharWarnings(char on);
// While a folder is set (the build's preparing step; null ends it), every
// font is drawn and its finished sheets are written there as a prepared
// file, named by EngFontPreparedFileName, which later creations of the same
// font with the same inputs read beside the font file.
void EngFontWritePreparedSheetsTo(const char* folder);
const char* EngFontPreparedSheetsFolder();
std::string EngFontPreparedFileName(const char* file_name, const std::string& key);
// The family and style names of a font file, each cut to fit its buffer
// (a null buffer is skipped), and which letter cases it has (1 lower, 2 upper,
// 3 both); 0 when the file is not a font.
char EngFontGetFontFileDetails(const char* file_name, char* family_name, size_t family_size, char* style_name,
                               size_t style_size, int* letter_cases);

// Text drawing modes: 0 window pixels, 1 the 640 x 480 virtual screen,
// 2 the current matrices.
void EngFontPrepareForDrawingWithOrientation(EngOrientation orientation, char mode);
void EngFontPrepareForDrawingWithOrientation(char mode);
void EngFontPrepareForDrawing(char mode);
void EngFontPrepareForDrawingPure2();
void EngFontRestoreAfterDrawing();
char EngFontPrepareForDrawingIfNeeded(char mode, char* prepared_now);
char EngFontPrepareForDrawingWithOrientationIfNeeded(char mode, char* prepared_now);
char EngFontRestoreAfterDrawingIfNeeded();
char EngFontIsReadyForDrawing();
void EngFontSaveAndUnPrepareStateOrRestoreAndPrepareState(char save);
float EngFontRecordNextTextXPos(int index);
void DisplayProjMatrix(char* title);
