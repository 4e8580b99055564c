// The toolkit's skin registry: atlas textures, skin elements (one picture per
// drawing state, cut out of an atlas) and the 33 standard slots through which
// every control kind finds its default element; plus the routine that draws
// one state of an element over a rectangle, keeping its borders (three- or
// nine-slice) and multiplying its colour. Numbers are permanent indices.
#pragma once
#include "Engine/MWin/MWinTypes.h"

enum {
    MWIN_MAX_TEXTURES = 64,
    MWIN_MAX_TEXBUTS = 256,
    MWIN_NUM_STD_TEXBUTS = 33,
};

// The standard slots.
enum MWinStdTexButNum {
    MWIN_STD_TEX_WIN_BACK = 0,
    MWIN_STD_TEX_WIN_TITLE,
    MWIN_STD_TEX_BUTTON_HIDE,
    MWIN_STD_TEX_BUTTON_BACK,
    MWIN_STD_TEX_BUTTON_BACK_2,
    MWIN_STD_TEX_LEFT_ARROW,
    MWIN_STD_TEX_RIGHT_ARROW,
    MWIN_STD_TEX_UP_ARROW,
    MWIN_STD_TEX_DOWN_ARROW,
    MWIN_STD_TEX_SCROLL_BUTTON,
    MWIN_STD_TEX_SCROLL_BACK,
    MWIN_STD_TEX_VSCROLL_BUTTON,
    MWIN_STD_TEX_VSCROLL_BACK,
    MWIN_STD_TEX_LIST_OPEN_MAIN,
    MWIN_STD_TEX_LIST_OPEN_TOP,
    MWIN_STD_TEX_LIST_OPEN_BOT,
    MWIN_STD_TEX_LIST_OPEN_SEL,
    MWIN_STD_TEX_CHECK_BUTTON,
    MWIN_STD_TEX_UNCHECK_BUTTON,
    MWIN_STD_TEX_TABPANEL_HEADING,
    MWIN_STD_TEX_TABPANEL_VERT_DIV,
    MWIN_STD_TEX_TABPANEL_ROW_BACK_1,
    MWIN_STD_TEX_TABPANEL_ROW_BACK_2,
    MWIN_STD_TEX_TABPANEL_ROW_SEL,
    MWIN_STD_TEX_TABPANEL_ROW_EMPTY,
    MWIN_STD_TEX_BACK_HEADING,
    MWIN_STD_TEX_BACK_MAIN,
    MWIN_STD_TEX_PUSH_BUTTON,
    MWIN_STD_TEX_TEXT_EDIT,
    MWIN_STD_TEX_CHOICE,
    MWIN_STD_TEX_PANEL,
    MWIN_STD_TEX_BLACK,
    MWIN_STD_TEX_WHITE,
};

struct MWinTextureEntry {
    char id[MWIN_ID_SIZE];
    char file[256];
    char with_alpha;
    char alpha_type;
    EngTexture* texture;  // owned; null until CreateTextures
};

struct MWinTextureButtonState {
    EngInt32 texture;  // texture number, -1 none
    float left, top, right, bottom;
    char colour_multiplier_on;
    ColourRGBA colour_multiplier;
};

struct MWinTextureButton {
    char id[MWIN_ID_SIZE];
    MWinTextureButtonState states[MWIN_NUM_TEXSTATES];
    EngInt32 draw_style_x, draw_style_y;
    float cut_x, cut_y;
    float border_x, border_y;
    float extra_width, extra_top, extra_bottom;
};

// One of the four states given to AddTextureButton.
struct MWinTexButStateSource {
    const char* texture_id;
    float left, top, right, bottom;
};

class MWinTextures {
public:
    explicit MWinTextures(MWin* owner);
    ~MWinTextures();
    MWinTextures(const MWinTextures&) = delete;
    MWinTextures& operator=(const MWinTextures&) = delete;

    // Textures.
    char AddTexture(const char* id, const char* file, char with_alpha, char alpha_type);
    char AddTexture(const char* id, const char* file) { return AddTexture(id, file, 0, 0); }
    int GetTextureNumFromID(const char* id);
    MWinTextureEntry* GetTextureFromID(const char* id);
    int GetNumTextures() const { return m_num_textures; }
    MWinTextureEntry* GetTexture(int n);

    // Skin elements.
    MWinTextureButton* AddTextureButton(const char* id, const MWinTexButStateSource states[4]);
    MWinTextureButton* AddTextureButton(const char* id, const char* t0, float l0, float t0v, float r0, float b0,
                                        const char* t1, float l1, float t1v, float r1, float b1, const char* t2,
                                        float l2, float t2v, float r2, float b2, const char* t3, float l3,
                                        float t3v, float r3, float b3);
    MWinTextureButton* AddTextureButton(const char* id, const char* texture_id, float left, float top,
                                        float right, float bottom);
    MWinTextureButton* AddTextureButton(const char* id, const char* tex_normal, const char* tex_highlighted,
                                        const char* tex_pressed, const char* tex_disabled);
    MWinTextureButton* AddTextureButton(const char* id, const char* texture_id);
    MWinTextureButton* AddTextureWithOneTextureButton(const char* id, const char* file, char with_alpha,
                                                      char alpha_type);
    MWinTextureButton* AddTextureWithOneTextureButton(const char* id, const char* file) {
        return AddTextureWithOneTextureButton(id, file, 0, 0);
    }
    char SetTextureButtonState(const char* id, MWinTextureState state, const char* texture_id, float left,
                               float top, float right, float bottom);
    char SetTextureButtonState(MWinTextureButton* tb, MWinTextureState state, const char* texture_id,
                               float left, float top, float right, float bottom);
    char CopyAllStatesFromNormalState(const char* id);
    char SetTexButDrawStyle(const char* id, int style_x, float cut_x, float border_x, int style_y, float cut_y,
                            float border_y);
    char SetTexButDrawExtra(const char* id, float extra_width, float extra_top, float extra_bottom);
    char SetTexButDrawExtra(const char* id, float extra_width, float extra_height, float unused_1,
                            float unused_2);
    char SetTextureButtonStateColourMultiplier(const char* id, MWinTextureState state, const ColourRGBA* c);
    char SetTextureButtonStateColourMultiplier(const char* id, MWinTextureState state, float r, float g, float b,
                                               float a);
    char SetTextureButtonStateColourMultiplier(const char* id, MWinTextureState state, float grey);
    char SetTextureButtonStateColourMultiplier(int std_num, MWinTextureState state, const ColourRGBA* c);
    char SetTextureButtonStateColourMultiplier(int std_num, MWinTextureState state, float r, float g, float b,
                                               float a);
    char SetTextureButtonStateColourMultiplier(int std_num, MWinTextureState state, float grey);
    int GetTexButNumFromID(const char* id);
    MWinTextureButton* GetTexButFromID(const char* id);
    MWinTextureButton* GetTexBut(int num);
    const char* GetIDFromTexButNum(int num, char raw);
    int GetNumTexButs() const { return m_num_texbuts; }

    // Standard slots.
    char SetStandardTextureToTexBut(int n, const char* id);
    char SetStandardTextureToTexBut(int n, MWinTextureButton* tb);
    char AddStandardTextureButton(int n, const char* id, const MWinTexButStateSource states[4]);
    char AddStandardTextureButton(int n, const char* id, const MWinTexButStateSource states[4], int style_x,
                                  float cut_x, float border_x, int style_y, float cut_y, float border_y);
    char AddStandardTextureButton(int n, const char* id, const char* file, char with_alpha, char alpha_type);
    char AddStandardTextureButton(int n, const char* id, const char* file) {
        return AddStandardTextureButton(n, id, file, 0, 0);
    }
    int RemoveStandardTextureButton(int n);
    int GetStandardTexButNum(int n);
    const char* GetStandardTexButID(int n);

    // Graphics.
    char CreateTextures();
    void DestroyTextures();
    char AreTexturesLoaded() const { return m_loaded; }

    // Drawing; 1 when something was drawn.
    char DrawTextureButton(int num, MWinTextureState state, float x, float y, float w, float h,
                           const ColourRGBA* colour);
    char DrawTextureButton(int num, MWinTextureState state, const Dimension* area, const Dimension* offset,
                           const ColourRGBA* colour);
    char DrawTextureButton(int num, MWinTextureState state, const Dimension* area, const ColourRGBA* colour);
    char DrawTextureButtonPart(int num, MWinTextureState state, float x, float y, float w, float h, float left,
                               float top, float right, float bottom, const ColourRGBA* colour);
    char GetTextureButtonExtraRenderSize(int num, float* extra_width, float* extra_top, float* extra_bottom);

    // Clearing.
    void RemoveAllTexButs();
    void RemoveAllTexturesAndTexButs();

    // Quads drawn since the counter was last reset (for the benchmark).
    long GetQuadsDrawn() const { return m_quads_drawn; }
    void ResetQuadsDrawn() { m_quads_drawn = 0; }

    // Colour-picker bars (created and released with the picker's graphics),
    // and whose pixels each holds: the picker and its pixels' version.
    EngTexture* colour_bars[3];
    const void* colour_bar_owner[3];
    unsigned long colour_bar_version[3];

    // One piece of an element, for tests of the slicing: screen rectangle and
    // fractions of the state's rectangle.
    struct Piece {
        float x, y, w, h;
        float f_left, f_top, f_right, f_bottom;
    };
    // Lays out the pieces DrawTextureButton would draw; the count (0, 1, 3 or
    // 9), 0 for an element that cannot be drawn (no texture check).
    int LayoutPieces(int num, MWinTextureState state, float x, float y, float w, float h, Piece out[9]);
    // The state record a drawing in `state` uses (the normal one when that
    // state has no texture); null for an unregistered element.
    const MWinTextureButtonState* GetDrawState(int num, MWinTextureState state);

private:
    MWinTextureButton* NewTexBut(const char* id);
    const MWinTextureButtonState* DrawState(const MWinTextureButton* tb, MWinTextureState state) const;
    EngTexture* LoadedTexture(int num) const;
    float LayoutBorderX(float border) const;

    MWin* m_mwin;
    char m_loaded;
    MWinTextureEntry m_textures[MWIN_MAX_TEXTURES];
    MWinTextureButton m_texbuts[MWIN_MAX_TEXBUTS];
    EngInt32 m_std[MWIN_NUM_STD_TEXBUTS];
    EngInt32 m_num_textures;
    EngInt32 m_num_texbuts;
    long m_quads_drawn;
};
