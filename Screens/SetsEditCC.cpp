// The board editor.
#include "Screens/SetsEditCC.h"

#include <cstdio>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFolders.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/Cameras.h"
#include "Game/Game.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "Screens/HelpCC.h"
#include "Screens/ModulesScreens.h"
#include "Game/OptionsPage.h"
#include "Screens/SetsCC.h"
#include "Screens/SolScreens.h"

namespace {

// Labels are right-aligned so that each ends just before its value: a label box runs from x 23 to
// 115, and the lists beside them begin at 119.
const ScreenTextStyle kSetsEditLabel = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
const ScreenTextStyle kSetsEditSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kSetsEditTitle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};
const int kSetsEditMenuCamera = 10;
// The longest path shown whole, and how much of a longer one's end is kept.
const size_t kSetsEditShortName = 14;
// Three dots and this tail together fill the short length exactly (3 + 11 = 14), so neither
// constant can change without the other.
const size_t kNameTail = 11;

// These are the values the Which choice stores, in the order of its two strings; EditingTable
// compares against them.
enum { PART_BACKGROUND = 0, PART_TABLE = 1 };
// Shared by the table's and the background's type fields. The type list is bound straight to those
// fields, so the values must keep the order of the names in both type lists.
enum { TYPE_NONE = 0, TYPE_STANDARD = 1, TYPE_PICTURE = 2 };

// The text is one more than the list position: position 0 reads "1", position 11 reads "12".
// SetupButtons passes the count 12 by hand, so it must change with this array.
const char* kShapes[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};

// Makes no copy: the result points at the same floats, which must therefore be three in a row,
// laid out as ColourRGB has them.
ColourRGB* AsColour(float* rgb) { return reinterpret_cast<ColourRGB*>(rgb); }

}  // namespace

using SetsEditL = SetsEditCollectionController;
// Each row ties a member pointer to the control it receives, and ClearControlPointers walks the
// same table to clear them. Filename (119 to 248) and Browse (250 to 302) occupy the same strip as
// Textures (119 to 302), so the setup methods show either the pair or the list. A new row also
// needs the array size raised here and in the header.
const ScreenControlRow<SetsEditL> SetsEditL::kControls[24] = {
    {&SetsEditL::bg, {"Bg", MWIN_BUTTON_PUSH, "Back1", "", 19, 93, 291, 294}},
    {&SetsEditL::title, {"Title", MWIN_BUTTON_PUSH, "Back1", "Edit Board", 19, 57, 291, 36, kSetsEditTitle, "EditBoard_Title"}},
    {&SetsEditL::which_text,
     {"WhichText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Edit Part", 113, 100, 103, 15, kScreenTextDefault,
      "EditBoard_WhichText"}},
    {&SetsEditL::which, {"Which", MWIN_BUTTON_CHOICE, MWIN_TEXBUT_DEFAULT, "BACKGROUND", 27, 116, 275, 20}},
    {&SetsEditL::type_text,
     {"TypeText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Type", 23, 159, 92, 17, kSetsEditLabel, "EditBoard_TypeText"}},
    // Not "Type": the Options window the editor is built into has a "Type"
    // choice of its own (its pages), and a second control of that id and
    // kind is refused.
    // The kinds of surface and the gradients have names far longer than a
    // box of a row shared by all of them: a list shows the one chosen.
    {&SetsEditL::type, {"BoardType", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 119, 159, 183, 17, kSetsEditSmall}},
    {&SetsEditL::shape_text,
     {"ShapeText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Shape", 23, 182, 92, 17, kSetsEditLabel, "EditBoard_ShapeText"}},
    // Twelve shapes, and below the five tilings, have no room side by side
    // in a row beside their labels at a size a player reads at a glance:
    // a list shows the one chosen, and all of them open, at the page's size.
    {&SetsEditL::shape, {"Shape", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 119, 182, 183, 17, kSetsEditSmall}},
    {&SetsEditL::file_text,
     {"FileText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "File", 23, 205, 92, 17, kSetsEditLabel, "EditBoard_FileText"}},
    {&SetsEditL::filename, {"Filename", MWIN_BUTTON_PUSH, "Back3", "", 119, 205, 129, 17, kSetsEditSmall}},
    {&SetsEditL::textures, {"Textures", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 119, 205, 183, 17, kSetsEditSmall}},
    {&SetsEditL::gradient_text,
     {"GradientText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Gradient", 23, 228, 92, 17, kSetsEditLabel,
      "EditBoard_GradientText"}},
    {&SetsEditL::gradient, {"Gradient", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 119, 228, 183, 17, kSetsEditSmall}},
    {&SetsEditL::browse,
     {"Browse", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Browse...", 250, 205, 52, 17, kSetsEditSmall, "EditBoard_Browse"}},
    {&SetsEditL::colour1_text,
     {"Colour1Text", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Colour 1", 23, 251, 92, 35, kSetsEditLabel,
      "EditBoard_Colour1Text"}},
    {&SetsEditL::colour1, {"Colour1", MWIN_BUTTON_COLOUR, MWIN_TEXBUT_DEFAULT, " ", 117, 251, 187, 35, kSetsEditSmall}},
    {&SetsEditL::colour2_text,
     {"Colour2Text", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Colour 2", 23, 292, 92, 35, kSetsEditLabel,
      "EditBoard_Colour2Text"}},
    {&SetsEditL::colour2, {"Colour2", MWIN_BUTTON_COLOUR, MWIN_TEXBUT_DEFAULT, " ", 117, 292, 187, 35, kSetsEditSmall}},
    {&SetsEditL::x_tiling_text,
     {"XTilingText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Horz. Tiling", 23, 333, 92, 17, kSetsEditLabel,
      "EditBoard_XTilingText"}},
    {&SetsEditL::x_tiling,
     {"XTiling", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 119, 333, 183, 17, kSetsEditSmall}},
    {&SetsEditL::y_tiling_text,
     {"YTilingText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Vert. Tiling", 23, 356, 92, 17, kSetsEditLabel,
      "EditBoard_YTilingText"}},
    {&SetsEditL::y_tiling,
     {"YTiling", MWIN_BUTTON_LIST, MWIN_TEXBUT_DEFAULT, "Row 1", 119, 356, 183, 17, kSetsEditSmall}},
    // The preview stands before Done, among the page's controls, so that it
    // moves with the page under the options' rows of page names and the
    // options' frame holds it.
    {&SetsEditL::render_bg, {"RenderBg", MWIN_BUTTON_PUSH, "Back3", "", 330, 110, 291, 294}},
    {&SetsEditL::done,
     {"Done", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Done", 109, 397, 112, 29, kScreenTextDefault,
      "Common_ButtonDone"}},
};

char SetsEditCollectionController::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) {
    return ScreensAddControls(w, this, kControls);
}

// Serves twice: it fills the list, and TexturesCB calls it to turn a list position back into a
// name. A position outside the table gives null, which TexturesCB takes as no choice.
const char* SetsEditControlTextureListFillCB(int n, MWinButton*, void*) {
    return n >= 0 && n < SETS_NUM_STD_TEXTURES ? sets_set_textures[n].name : nullptr;
}

// Paths of up to 14 characters are kept whole. "C:/Pics/wood.bmp" has 16, so its folders are
// dropped and "wood.bmp" is left. If the name alone is too long, the end is kept:
// "C:/a_very_long_picture.bmp" becomes "...picture.bmp", again 14. A null path gives empty text,
// and size counts the closing zero.
void SetsEditShortFilename(const char* path, char* out, int size) {
    if (!out || size < 1) return;
    out[0] = 0;
    if (!path) return;
    const size_t length = strlen(path);
    if (length <= kSetsEditShortName) {
        snprintf(out, (size_t)size, "%s", path);
        return;
    }
    // A path may mix both separators; the later one marks where the name begins. With neither, the
    // whole path is the name.
    const char* slash = strrchr(path, '/');
    const char* backslash = strrchr(path, '\\');
    const char* cut = slash > backslash ? slash : backslash;
    const char* name = cut ? cut + 1 : path;
    // The name has at least 15 characters here, so the last 11 of the path lie wholly within it
    // and no separator can show after the dots.
    if (strlen(name) > kSetsEditShortName)
        snprintf(out, (size_t)size, "...%s", path + length - kNameTail);
    else
        snprintf(out, (size_t)size, "%s", name);
}

// The buffer holds the 14 characters and the closing zero. A null path blanks the button.
void SetsEditCC::SetButtonWithFilename(MWinButton* button, const char* path) {
    if (!button) return;
    char text[kSetsEditShortName + 1];
    SetsEditShortFilename(path, text, (int)sizeof(text));
    button->SetText(text);
}

// The boards' object is fetched once and kept; the other methods use it without testing it, hence
// the assertion.
SetsEditCC::SetsEditCC(MWinScreens* screens) : SetsEditCollectionController(screens) {
    sets = m_game ? m_game->GetSets() : nullptr;
    DebugAssertAlt(sets != nullptr, __PRETTY_FUNCTION__, "No sets");
}

// Null when the game's screen set isn't a SolScreens or there is none, so callers test the result
// before using it.
SetsCC* SetsEditCC::Boards() {
    SolScreens* screens = SolScreensOf(m_game);
    return screens ? screens->GetModulesScreens()->GetSetsCC() : nullptr;
}

// The Which choice is registered as a char variable and so writes one byte of editor_part. The
// mask leaves the other bytes out of the comparison: 0x0101 still counts as the table.
char SetsEditCC::EditingTable() { return (m_game->GetUser()->info.sets.editor_part & 0xFF) == PART_TABLE; }

void SetsEditCC::StartingCB() {
    if (done) window = done->GetParent();
    const char menus = m_game->GetState() == GAME_STATE_MENUS;
    // In the options window the frame's Back answers Escape (it closes the
    // editor first); Done, hidden there, must not.
    if (done && window && !menus) window->SetEscapeButton(done);
    // While this is set, ButtonsCallback does nothing for reports from the colour and tiling
    // controls. Without it, a report raised while they are being bound could rebuild the board or
    // enter SetupButtons again.
    starting = 1;
    // The boards come before SetupButtons, which checks the current board's number against their
    // count and binds controls to its record.
    sets->GetSets();
    sets->SetupTextures();
    SetupButtons();
    SetsCC* boards = Boards();
    if (boards) boards->ForgetPreviewPanel();
    if (!menus) {
        // During play the preview panel is laid over the page's background and hidden, but its
        // pointer stays set, because OptionsEditorIsOpen reads it as the sign that the editor is
        // open.
        if (render_bg) {
            if (bg) render_bg->SetArea(*bg->GetArea());
            render_bg->Hide();
        }
        m_game->SetClearColour(0);
    } else {
        // In the menus the boards screen draws the preview, as RenderCB here is empty. The view is
        // set before CameraChanged announces it.
        m_game->UpdateLights();
        m_game->GetCameras()->SetView(kSetsEditMenuCamera);
        m_game->CameraChanged();
        if (boards) {
            boards->UpdateViewport();
            boards->CreateGraphics(1);
            boards->UpdateMenuBgTex();
        }
        if (done) OptionsPageMoveButtons(m_game, bg, title, done);
    }
    starting = 0;
}

// Runs at the start and again whenever the part, type, gradient or a tiling changes. It first puts
// the shared controls into a common state, then SetupTable or SetupBackground binds them to its
// own fields and disables what doesn't apply.
void SetsEditCC::SetupButtons() {
    // A number outside the list falls back to the first board: with 3 boards, 0 to 2 stand, while
    // -1 or 3 becomes 0. This must come before GetCurrentSet.
    EngInt32* board = sets->GetCurSetVar();
    if (board && (*board < 0 || *board >= sets->GetNumSets())) *board = 0;
    if (which) {
        which->ChoiceSetStringsLanguageToken(2, "EditBoard_WhichList");
        which->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&m_game->GetUser()->info.sets.editor_part), 0);
    }
    Set* set = sets->GetCurrentSet();
    if (shape) {
        shape->ListSetStrings(12, kShapes);
        // Bound for either part, though the shape belongs to the table; SetupBackground disables
        // the control.
        shape->ListRegisterIntVariable(&set->table_shape);
    }
    if (gradient) gradient->ListSetStringsLanguageToken(8, "EditBoard_GradientList");
    if (textures) textures->ListSetStringsCallback(SETS_NUM_STD_TEXTURES, SetsEditControlTextureListFillCB, nullptr);
    // SetupTable only ever disables these four, so each pass must begin with them enabled.
    // Otherwise a colour greyed at gradient 0 would stay grey after gradient 2 is chosen.
    for (MWinButton* b : {textures, gradient, colour1, colour2})
        if (b) b->Enable();
    // The list takes its left edge and width from Shape and its row from Filename, covering the
    // Filename and Browse strip: x 119, y 205, 183 by 17 in the table's layout. Reading the live
    // areas keeps it in step if the page has been moved.
    if (textures && shape && filename) {
        const Dimension s = *shape->GetArea(), f = *filename->GetArea();
        textures->SetArea(Dimension{s.x, f.y, s.w, f.h});
    }
    for (MWinButton* tiling : {x_tiling, y_tiling})
        if (tiling) tiling->ListSetStringsLanguageToken(5, "EditBoard_TilingList");
    if (EditingTable())
        SetupTable();
    else
        SetupBackground();
}

namespace {

// These helpers accept a null control, so the setup methods can run when some controls were not
// made.
void Enable(MWinButton* b, char on) {
    if (b) b->Enable(on);
}
void Show(MWinButton* b, char on) {
    if (b) b->Show(on);
}
void Token(MWinButton* b, const char* token) {
    if (b) b->SetTextLanguageToken(token);
}
// The cast is unchecked: b must be a MWIN_BUTTON_COLOUR control. The address given is that of the
// board record's own floats.
void BindColour(MWinButton* b, float* rgb) {
    if (b) static_cast<MWinColour*>(b)->RegisterVariable(AsColour(rgb));
}
// A drop-down list's report while the pointer moves through it open.
bool ListMoving(MWinButton* b) {
    // The type is tested first, so GetList is called for lists alone.
    return b->GetType() == MWIN_BUTTON_LIST && b->GetList()->open;
}
void SetsEditBindList(MWinButton* b, EngInt32* v) {
    if (b) b->ListRegisterIntVariable(v);
}
// The record stores a texture by name, not position, so the position is looked up here; TexturesCB
// goes the other way.
void SelectTexture(MWinButton* list, const char* name) {
    if (list) list->ListSetPos(Sets::GetStandardTextureNum(name), 0);
}

}  // namespace

void SetsEditCC::SetupTable() {
    Set* set = sets->GetCurrentSet();
    if (type) {
        type->ListSetStringsLanguageToken(3, "EditBoard_TableTypeList");
        SetsEditBindList(type, &set->table_type);
    }
    SelectTexture(textures, set->table_std_tex);
    SetButtonWithFilename(filename, set->table_filename);
    BindColour(colour1, set->table_col1);
    BindColour(colour2, set->table_col2);
    SetsEditBindList(gradient, &set->table_gradient);
    // Gradient 0 uses neither colour, 1 uses the first, 2 and above use both. Disabling is enough,
    // since SetupButtons has just enabled them.
    if (set->table_gradient == 0) Enable(colour1, 0);
    if (set->table_gradient <= 1) Enable(colour2, 0);
    switch (set->table_type) {
    case TYPE_PICTURE:
        Enable(shape, 1);
        Token(file_text, "EditBoard_File");
        Show(browse, 1);
        Show(filename, 1);
        Show(textures, 0);
        break;
    case TYPE_STANDARD:
        Enable(shape, 1);
        Token(file_text, "EditBoard_Texture");
        Show(browse, 0);
        Show(filename, 0);
        Show(textures, 1);
        break;
    // No table surface, or an unknown type: the texture list stays in view to fill the row, but
    // nothing that describes a surface can be changed.
    default:
        Enable(shape, 0);
        Show(browse, 0);
        Show(filename, 0);
        Show(textures, 1);
        for (MWinButton* b : {textures, gradient, colour1, colour2}) Enable(b, 0);
        break;
    }
    // Tiling has a meaning only with a surface, so the lists are bound and enabled together for
    // types above 0.
    const char tiled = set->table_type > 0;
    if (tiled) {
        SetsEditBindList(x_tiling, &set->table_tiling[0]);
        SetsEditBindList(y_tiling, &set->table_tiling[1]);
    }
    Enable(x_tiling, tiled);
    Enable(y_tiling, tiled);
}

void SetsEditCC::SetupBackground() {
    Set* set = sets->GetCurrentSet();
    Enable(shape, 0);
    if (type) {
        type->ListSetStringsLanguageToken(3, "EditBoard_BgTypeList");
        SetsEditBindList(type, &set->bg_type);
    }
    SelectTexture(textures, set->bg_std_tex);
    SetButtonWithFilename(filename, set->bg_filename);
    BindColour(colour1, set->bg_col1);
    BindColour(colour2, set->bg_col2);
    SetsEditBindList(gradient, &set->bg_gradient);
    switch (set->bg_type) {
    // Colour 1 is left enabled here, unlike the gradient and colour 2: a background without a
    // surface can still be given a plain colour.
    case TYPE_NONE:
        Show(textures, 1);
        Enable(textures, 0);
        Enable(gradient, 0);
        Enable(colour2, 0);
        Show(browse, 0);
        Show(filename, 0);
        break;
    case TYPE_STANDARD:
        Token(file_text, "EditBoard_File");
        Show(browse, 0);
        Show(filename, 0);
        Show(textures, 1);
        break;
    // Any type other than none or standard is treated as a picture here, whereas SetupTable treats
    // an unknown type as none.
    default:
        Token(file_text, "EditBoard_File");
        Show(browse, 1);
        Show(filename, 1);
        Show(textures, 0);
        break;
    }
    // Same rule as the table's: gradient 0 turns both colours off, 1 leaves the first, 2 and above
    // both. Type none is skipped so that colour 1 stays usable.
    if (set->bg_type > 0) {
        Enable(colour1, set->bg_gradient != 0);
        Enable(colour2, set->bg_gradient > 1);
    }
    Enable(x_tiling, 0);
    Enable(y_tiling, 0);
}

// The table is reloaded through Sets, the background through the boards screen; if there is no
// boards screen, a background change stays in the record without a redraw.
void SetsEditCC::Rebuild() {
    if (EditingTable()) {
        sets->BoardLoadTable();
    } else if (SetsCC* boards = Boards()) {
        boards->UpdateBgTex();
    }
}

void SetsEditCC::TexturesCB() {
    // Only a closed list has made its choice; moving through it does not.
    if (!textures || textures->GetList()->open) return;
    const char* name = SetsEditControlTextureListFillCB(textures->ListGetPos(), textures, nullptr);
    if (!name) return;
    Set* set = sets->GetCurrentSet();
    char* field = EditingTable() ? set->table_std_tex : set->bg_std_tex;
    // Written into the record of the part being edited, cut to fit the field, before Rebuild reads
    // it.
    snprintf(field, SETS_NAME_SIZE, "%s", name);
    Rebuild();
}

// Returns 1 for a control handled here, even when the report is deliberately ignored, and 0 for a
// null or unknown one.
char SetsEditCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo* info) {
    if (!button) return 0;
    // While this flag is set, a colour report doesn't rebuild the part: colour 1 still updates the
    // clear colour each time, colour 2 waits entirely. The report without the flag does the
    // rebuild.
    const char held = info && info->colour_flag;
    if (button == which) {
        SetupButtons();
    } else if (ListMoving(button)) {
        // A list reports its choice once it closes; moving through the
        // open list changes nothing yet.
        return 1;
    } else if (button == type || button == gradient) {
        // Which controls apply depends on the type and gradient, so they are set up again before
        // the part is rebuilt.
        SetupButtons();
        if (button == type) m_game->SetClearColour(0);
        Rebuild();
    } else if (button == shape) {
        sets->BoardLoadTable();
    } else if (button == textures) {
        TexturesCB();
    } else if (button == browse) {
        // The answer arrives later, in GetPicFilenameDone, which stores the path by these flags
        // and not by the part shown at that moment.
        const char table = EditingTable();
        (table ? browsing_table : browsing_bg) = 1;
        GetPicFilename(table ? ScreensText("EditBoard_ChooseTex", "Choose Table Picture")
                             : ScreensText("EditBoard_ChooseBg", "Choose Background Picture"),
                       m_game->GetUser()->info.picture_folder);
    } else if (button == colour1) {
        if (starting) return 1;
        m_game->SetClearColour(0);
        if (!held) Rebuild();
    } else if (button == colour2) {
        if (!starting && !held) Rebuild();
    } else if (button == x_tiling || button == y_tiling) {
        if (starting) return 1;
        SetupButtons();
        if (EditingTable()) sets->BoardLoadTable();
    } else if (button == done) {
        DoneCB(info);
    } else {
        return 0;
    }
    return 1;
}

void SetsEditCC::DoneCB(MWinButtonCallbackInfo* info) {
    sets->SaveCurSet();
    // From here OptionsEditorIsOpen answers 0, so the options screen no longer takes its boards
    // page as held by the editor.
    render_bg = nullptr;
    if (SetsCC* boards = Boards()) boards->RestoreBgTex();
    RemoveVars();
    if (info) HelpDoneCB(m_game);
}

void SetsEditCC::GetPicFilename(const char* title, const char* start_folder) {
    char* folder = m_game->GetUser()->info.picture_folder;
    // An empty folder is filled in the player's own record. ButtonsCallback passes that same array
    // as start_folder, so the desktop then serves as the starting folder there too.
    if (!folder[0]) {
        const char* desktop = PrefFolderGetDesktopFolder();
        snprintf(folder, USER_FOLDER_SIZE, "%s", desktop ? desktop : "");
    }
    chooser.StartGetFile(m_mwinp, title, start_folder && start_folder[0] ? start_folder : folder, 1, 0,
                         GetPicFilenameDone_Static, this, "bmp", "jpg", "tga");
}

void SetsEditCC::GetPicFilenameDone_Static(GetFile* chooser, char result, void* context) {
    // The context must have been passed as a SetsEditCC pointer, as StartGetFile is given: the
    // class has two bases, and a pointer to the second would come back wrong through void*.
    static_cast<SetsEditCC*>(context)->GetPicFilenameDone(chooser, result);
}

// Result 1 is a chosen file, 2 a highlighted one, and anything else ends the choice with the
// record unchanged.
void SetsEditCC::GetPicFilenameDone(GetFile* file, char result) {
    if (result == 2) return;  // a file highlighted: nothing chosen yet
    const char playing = m_game->GetState() == GAME_STATE_PLAYING;
    SetsCC* boards = Boards();
    if (result != 1 || !file) {
        // Both flags are dropped on cancelling too, or the next choice would also be written to
        // the part abandoned here.
        browsing_bg = browsing_table = 0;
        if (!playing && boards) boards->EditCB();
        return;
    }
    Set* set = sets->GetCurrentSet();
    const char* path = file->GetFilename();
    if (path) {
        // A null path leaves the stored name as it was; a long one is cut to fit the field.
        if (browsing_bg) snprintf(set->bg_filename, SETS_FILE_SIZE, "%s", path);
        if (browsing_table) snprintf(set->table_filename, SETS_FILE_SIZE, "%s", path);
    }
    // Remembered in the player's record, so the next choice starts in the folder used last.
    snprintf(m_game->GetUser()->info.picture_folder, USER_FOLDER_SIZE, "%s", file->GetLastDir());
    sets->SaveCurSet();
    // Reopening the page reads the board again: the record as just saved.
    if (!playing && boards) boards->EditCB();
    if (browsing_bg) {
        SetButtonWithFilename(filename, set->bg_filename);
        if (boards) boards->UpdateBgTex();
    } else if (browsing_table) {
        SetButtonWithFilename(filename, set->table_filename);
        sets->BoardLoadTable();
    }
    // Cleared last, since the steps above still need them to know which part to redraw.
    browsing_bg = browsing_table = 0;
}
