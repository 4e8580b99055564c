// The toolkit's font set: one standard font and up to eight named user fonts.
// A font is registered by a TrueType file with its creation parameters (made
// when the toolkit creates its graphics) or as a caller-owned EngFont.
#pragma once
#include "Engine/MWin/MWinTypes.h"
#include "Engine/Render/EngFont.h"

enum {
    MWIN_FONT_NUM_DEFAULT = -1,
    MWIN_FONT_NUM_NONE = -2,
    MWIN_MAX_USER_FONTS = 8,
};

// Passed in order to EngFont::CreateFromFontFile after the file name; the
// glyph effects go to EngFont::SetCreationEffects.
struct MWinFontParams {
    char mode;
    int int_value_1;
    int int_value_2;
    int first_char;
    int last_char;
    char* wanted_chars;  // null: every character from first to last
    int int_value_3;
    float floats[9];  // the fifth is stored but not passed
    char last_flag;
    EngFontCreationEffects effects;
};

// Makes the font from its file with these parameters, as the toolkit does.
char MWinFontCreate(EngFont* font, const char* file, const MWinFontParams& params);

struct MWinFont {
    char id[MWIN_ID_SIZE];  // empty: the slot is free
    char* file;             // owned copy
    MWinFontParams params;
    EngFont* font;          // created from the file, owned
    EngFont* outside_font;  // the caller's
    char state;             // 0 not created, 1 created, 2 outside font
};

class MWinFonts {
public:
    explicit MWinFonts(MWin* mwin);
    ~MWinFonts();
    MWinFonts(const MWinFonts&) = delete;
    MWinFonts& operator=(const MWinFonts&) = delete;

    // Registration: a font number, 1 for the standard font, -2 on failure.
    char AddStandardFont(const char* file, MWinFontParams* params);
    int AddUserFont(const char* id, const char* file, MWinFontParams* params);
    int AddUserFontPointer(const char* id, EngFont* font);
    int AddFont(const char* id, const char* file, MWinFontParams* params);
    int AddFontPointer(const char* id, EngFont* font);

    char RemoveStandardFont() { return RemoveFont(nullptr); }
    char RemoveUserFont(const char* id);
    void RemoveAllUserFonts();
    void RemoveAllFonts();
    char RemoveFont(const char* id);

    int GetFontNumFromID(const char* id);
    EngFont* GetFont(int number);
    EngFont* GetStandardFont() { return GetFont(MWIN_FONT_NUM_DEFAULT); }
    EngFont* GetUserFont(int n);
    EngFont* GetUserFont(const char* id, char report);
    MWinFont* GetStandardFontRecord() { return &m_standard; }
    int GetUserCount() const { return m_user_count; }
    char AreFontsLoaded() const { return m_loaded; }

    char CreateGraphicsObjects() { return CreateFonts(); }
    char CreateFonts();
    void DestroyGraphicsObjects();
    void DestroyFonts();
    char LoadFont(MWinFont* record);
    char ReloadFont(const char* id);

private:
    int FindUserSlot(const char* id);
    MWinFont* Record(int number);
    static EngFont* FontOf(MWinFont* r);
    void ClearRecord(MWinFont* r);

    MWin* m_mwin;
    char m_loaded;
    int m_user_count;
    MWinFont m_user[MWIN_MAX_USER_FONTS];
    MWinFont m_standard;
};
