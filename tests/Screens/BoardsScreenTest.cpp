// The boards page and the board editor, hosted by a stand-in of the options
// screen that does what the options frame does with its boards page (adds
// the page's controls after its Back, passes events on, and lets its Back
// close the editor first), with a real device so that previews read back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <memory>
#include <string>

#include "Engine/EngFile.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinColour.h"
#include "Engine/MWin/MWinWindow.h"
#include "GLTestWindow.h"
#include "PictureBombs.h"
#include "PictureFiles.h"
#include "TestSupport.h"
#include "Engine/Render/EngTextureGL.h"
#include "RecordingProgram.h"
#include "Engine/EngWindow.h"
#include "Game/Game.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "Screens/ModulesScreens.h"
#include "Screens/OptionsCC.h"
#include "Game/OptionsPage.h"
#include "Screens/SetsCC.h"
#include "Screens/SetsEditCC.h"
#include "ScreensTestSupport.h"
#include "../Engine/MWin/MWinGLTestSupport.h"

// X's macros (through SDL's window-manager header) clash with the test
// framework's names: included last, None and Bool dropped.
#include <SDL.h>
#include <SDL_syswm.h>
#undef None
#undef Bool

namespace {

using screentest::GameScreensTest;

class BoardsScreenTest : public GameScreensTest {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gl = std::make_unique<vtest::GLTestWindow>(640, 480);
        ASSERT_TRUE(gl->Ok());
        GameScreensTest::SetUp();
        ASSERT_TRUE(EngLanguagesInit("./languages", "English"));
        ASSERT_TRUE(game->CreateGraphics());
        ASSERT_TRUE(game->GetUser()->New("Ann", "France"));
        ModulesScreens* modules = Screens()->GetModulesScreens();
        ASSERT_NE(nullptr, modules->GetSetsCC());
        options = Screens()->GetControllerAs<OptionsCC>(SCREEN_OPTIONS);
        ASSERT_NE(nullptr, options);
        StartOnBlank();
        game->GetUser()->info.options_page = OPTIONS_PAGE_BOARDS;
        Mwin()->GotoScreen(SCREEN_OPTIONS);
        ASSERT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    }
    void TearDown() override {
        if (game) {
            game->DestroyGraphics();
            game->GetMWin()->EndScreens(0);
        }
        GameScreensTest::TearDown();
        EngLanguagesExit();
        gl.reset();
    }
    SetsCC* Page() { return Screens()->GetModulesScreens()->GetSetsCC(); }
    SetsEditCC* Editor() { return Screens()->GetModulesScreens()->GetSetsEditCC(); }
    Sets* Boards() { return game->GetSets(); }
    EngInt32& Board() { return game->GetUser()->info.sets.board; }
    MWinButton* Control(const char* id) { return Mwin()->GetButtonFromIDs("Options", "MainWin", id, 0); }
    char Use(MWinButton* b, char colour_held = 0) {
        if (!b) return 0;
        MWinButtonCallbackInfo info = {};
        info.button = b;
        info.colour_flag = colour_held;
        return options->ButtonsCallback(b, &info);
    }
    std::string PopupText() {
        MWinWindow* w = Mwin()->PopupGetWindow();
        MWinButton* msg = w ? w->GetButtonFromID("MSG", 0) : nullptr;
        return msg && msg->GetTextP() ? msg->GetTextP() : "";
    }
    // Types a name into the create popup and presses OK.
    void CreateBoard(const char* name) {
        ASSERT_EQ(1, Use(Page()->create));
        ASSERT_TRUE(Mwin()->PopupIsOn());
        memcpy(const_cast<char*>(Page()->GetNewName()), name, strlen(name) + 1);
        Mwin()->PopupTurnOff();
        Page()->AfterCreatePopupCB(1);
    }
    void SelectBoard(int n) {
        Board() = n;
        Use(Page()->set);
    }
    vtest::Rgba PreviewPixel() {
        gl->BeginFrame(0, 0, 0);
        Screens()->Render(MWIN_RENDER_STAGE_BEFORE);
        Mwin()->RenderMain();
        Screens()->Render(MWIN_RENDER_STAGE_AFTER);
        // Inside the editor's preview panel, wherever its page stands.
        const Dimension* panel = Editor()->GetRenderBg()->GetArea();
        const vtest::Rgba p = gl->ReadPixel((int)panel->x + 10, (int)panel->y + 15);
        gl->EndFrame();
        return p;
    }

    std::unique_ptr<vtest::GLTestWindow> gl;
    OptionsCC* options = nullptr;
};

TEST_F(BoardsScreenTest, EditAndDeleteOnlyForOwnBoardsAndCreateStopsAtFifty) {
    for (int n : {0, 8}) {
        SelectBoard(n);
        EXPECT_FALSE(Page()->edit->IsEnabled()) << n;
        EXPECT_FALSE(Page()->del->IsEnabled()) << n;
    }
    CreateBoard("Mine");
    options->BackFromHideButtonCB();  // the new board opened the editor
    ASSERT_NE(nullptr, Page()->edit);
    SelectBoard(Boards()->GetSetNumFromName("Mine"));
    EXPECT_EQ(9, Board());
    EXPECT_TRUE(Page()->edit->IsEnabled());
    EXPECT_TRUE(Page()->del->IsEnabled());
    EXPECT_TRUE(Page()->create->IsEnabled());

    for (int i = Boards()->GetNumSets(); i < SETS_MAX_BOARDS; i++)
        ASSERT_EQ(1, Boards()->CreateNewSet(("Board " + std::to_string(i)).c_str()));
    options->TypeCB(nullptr);
    EXPECT_FALSE(Page()->create->IsEnabled());
    Page()->CreateCB();
    EXPECT_EQ(std::string("No more boards can be created: delete one of your own boards first."), PopupText());
    Mwin()->PopupTurnOff();
}

TEST_F(BoardsScreenTest, BadAndTakenNamesCreateNothing) {
    CreateBoard("Taken");
    options->BackFromHideButtonCB();
    const int count = Boards()->GetNumSets();
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"a/b", "Invalid new board name"},
        {"..", "Invalid new board name"},
        {".x", "Invalid new board name"},
        {" x", "Invalid new board name"},
        {"", "Invalid new board name"},
        {"Taken", "This board already exists.\n\nChoose another name."},
    };
    for (const Case& c : cases) {
        CreateBoard(c.name);
        EXPECT_EQ(std::string(c.message), PopupText()) << c.name;
        Mwin()->PopupTurnOff();
        EXPECT_EQ(count, Boards()->GetNumSets()) << c.name;
        EXPECT_NE(nullptr, Page()->edit) << c.name;  // no editor opened
    }
    // A built-in board's name is taken too.
    CreateBoard(Boards()->GetSetName(0));
    EXPECT_EQ(std::string("This board already exists.\n\nChoose another name."), PopupText());
    Mwin()->PopupTurnOff();
    EXPECT_EQ(count, Boards()->GetNumSets());
}

TEST_F(BoardsScreenTest, NewBoardOpensEditorOnTableAndFirstBackClosesIt) {
    game->GetUser()->info.sets.editor_part = 0;
    CreateBoard("Fresh");
    EXPECT_EQ(Boards()->GetSetNumFromName("Fresh"), Board());
    EXPECT_EQ(nullptr, Page()->edit);
    ASSERT_NE(nullptr, Control("Which"));
    EXPECT_EQ(1, Control("Which")->ChoiceGetSel());
    EXPECT_EQ(nullptr, Control("Create"));
    EXPECT_NE(nullptr, Editor()->GetRenderBg());
    // The editor's table or background type choice is there beside the
    // Options window's own page choice.
    ASSERT_NE(nullptr, Control("BoardType"));
    EXPECT_EQ(3, Control("BoardType")->ListGetNumEntries());
    EXPECT_FALSE(vtest::LogCapture::Contains("already exists"));

    // The editor's controls get the events through the boards page.
    EXPECT_EQ(1, Use(Control("Which")));
    options->BackFromHideButtonCB();
    EXPECT_EQ(SCREEN_OPTIONS, Mwin()->GetCurrentScreen());
    EXPECT_EQ(nullptr, Editor()->GetRenderBg());
    EXPECT_EQ(nullptr, Control("Which"));
    ASSERT_NE(nullptr, Control("Create"));
    options->BackFromHideButtonCB();
    EXPECT_EQ(screentest::kBlankScreen, Mwin()->GetCurrentScreen());
}

// The editor's preview moves down with its page, under the options' rows
// of page names.
TEST_F(BoardsScreenTest, TheEditorsPreviewStandsUnderThePageNames) {
    CreateBoard("Mine");
    MWinButton* preview = Editor()->GetRenderBg();
    ASSERT_NE(nullptr, preview);
    ASSERT_NE(nullptr, Control("Type"));
    const Dimension* names = Control("Type")->GetArea();
    EXPECT_GE(preview->GetArea()->y, names->y + names->h);
    EXPECT_GE(preview->GetArea()->y, Control("Bg")->GetArea()->y);
}

TEST_F(BoardsScreenTest, EditorEnablesOnlyWhatThePartAndTypeUse) {
    CreateBoard("Mine");
    Set* set = Boards()->GetCurrentSet();
    UserInfo& info = game->GetUser()->info;
    auto enabled = [&](const char* id) { return Control(id) && Control(id)->IsEnabled() && Control(id)->IsShown(); };
    struct Case {
        int part, type, gradient;
        bool shape, textures, gradient_on, colour1, colour2, tiling, browse;
    } cases[] = {
        {0, 0, 3, false, false, false, true, false, false, false},
        {0, 1, 0, false, true, true, false, false, false, false},
        {0, 2, 2, false, false, true, true, true, false, true},
        {1, 0, 3, false, false, false, false, false, false, false},
        {1, 1, 1, true, true, true, true, false, true, false},
        {1, 2, 0, true, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        info.sets.editor_part = (EngUInt32)c.part;
        (c.part ? set->table_type : set->bg_type) = c.type;
        (c.part ? set->table_gradient : set->bg_gradient) = c.gradient;
        Editor()->SetupButtons();
        const std::string at = std::to_string(c.part) + "/" + std::to_string(c.type) + "/" + std::to_string(c.gradient);
        EXPECT_EQ(c.shape, enabled("Shape")) << at;
        EXPECT_EQ(c.textures, enabled("Textures")) << at;
        EXPECT_EQ(c.gradient_on, enabled("Gradient")) << at;
        EXPECT_EQ(c.colour1, enabled("Colour1")) << at;
        EXPECT_EQ(c.colour2, enabled("Colour2")) << at;
        EXPECT_EQ(c.tiling, enabled("XTiling")) << at;
        EXPECT_EQ(c.tiling, enabled("YTiling")) << at;
        EXPECT_EQ(c.browse, enabled("Browse")) << at;
        EXPECT_EQ(c.browse, enabled("Filename")) << at;
    }
}

TEST_F(BoardsScreenTest, TheTypeAndGradientListsTakeTheEntryChosenWhenTheyClose) {
    CreateBoard("Listed");
    Set* set = Boards()->GetCurrentSet();
    game->GetUser()->info.sets.editor_part = 1;
    set->table_type = 1;
    set->table_gradient = 1;
    Editor()->SetupButtons();
    MWinButton* gradient = Control("Gradient");
    ASSERT_NE(nullptr, gradient);
    ASSERT_EQ(MWIN_BUTTON_LIST, gradient->GetType());
    EXPECT_EQ(8, gradient->ListGetNumEntries());
    EXPECT_FALSE(Control("Colour2")->IsEnabled());
    // The player picks "Top to Bottom": the board takes it and the second
    // colour, which a two-colour gradient uses, comes on.
    gradient->ListSetPos(2, 1);
    EXPECT_EQ(2, set->table_gradient);
    EXPECT_TRUE(Control("Colour2")->IsEnabled());
    // A picture table: the file and Browse show in place of the textures.
    Control("BoardType")->ListSetPos(2, 1);
    EXPECT_EQ(2, set->table_type);
    EXPECT_TRUE(Control("Browse")->IsShown());
    EXPECT_FALSE(Control("Textures")->IsShown());
}

TEST(BoardEditorNames, LongPathsAreShortened) {
    struct Case {
        const char* path;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"/a/b/pic.jpg", "/a/b/pic.jpg"},                     // 12 characters: whole
        {"/home/ann/pictures/felt.jpg", "felt.jpg"},          // the file name only
        {"/home/ann/abcdefghij.jpg", "abcdefghij.jpg"},       // a 14-character name
        {"/home/ann/abcdefghijk.jpg", "...efghijk.jpg"},      // longer: "..." and the last 11
        {"C:\\boards\\wood_and_more.tga", "...nd_more.tga"},   // either separator
        {"averyveryverylongname.bmp", "...ongname.bmp"},       // no folder at all
    };
    for (const Case& c : cases) {
        char out[32];
        SetsEditShortFilename(c.path, out, (int)sizeof(out));
        EXPECT_STREQ(c.shown, out) << c.path;
        EXPECT_LE(strlen(out), 14u) << c.path;
    }
}

TEST_F(BoardsScreenTest, PreviewShowsThePlainColourAndAColourIsRebuiltOnRelease) {
    CreateBoard("Plain");
    Set* set = Boards()->GetCurrentSet();
    game->GetUser()->info.sets.editor_part = 0;
    set->bg_type = 0;
    const float red[3] = {1, 0, 0};
    memcpy(set->bg_col1, red, sizeof(red));
    Use(Control("Which"));
    Use(Control("BoardType"));
    vtest::Rgba p = PreviewPixel();
    EXPECT_GT(p.r, 150);
    EXPECT_LT(p.g, 60);
    EXPECT_LT(p.b, 60);

    // A slider still held changes the record but not the preview.
    auto* picker = static_cast<MWinColour*>(Control("Colour1"));
    ASSERT_NE(nullptr, picker);
    picker->Set(0, 0, 1, 0);
    picker->UpdateVar();
    EXPECT_FLOAT_EQ(1.0f, set->bg_col1[2]);
    Use(picker, 1);
    p = PreviewPixel();
    EXPECT_GT(p.r, 150);
    // Released: the preview is rebuilt in the new colour.
    Use(picker, 0);
    p = PreviewPixel();
    EXPECT_LT(p.r, 60);
    EXPECT_GT(p.b, 150);
    options->BackFromHideButtonCB();
    // Closing the editor wrote the board.
    ASSERT_EQ(1, Boards()->LoadCurSet());
    EXPECT_FLOAT_EQ(1.0f, Boards()->GetCurrentSet()->bg_col1[2]);
}

// A board may name a legal picture far larger than its textures (8192 x
// 8192, red left of its middle, blue right of it): the picture is shrunk
// while it is decoded, so the background keeps its halves and the load never
// costs 64 MB.
TEST_F(BoardsScreenTest, AHugeBoardPictureIsShrunkWhileItIsDecoded) {
    vtest::TempDir dir;
    const std::string file = dir.File("huge.png");
    ASSERT_TRUE(vtest::WriteLargePng(file, 8192, 8192, 3, [](int, unsigned char* row) {
        for (int x = 0; x < 8192; x++) {
            row[3 * x] = x < 4096 ? 220 : 0;
            row[3 * x + 1] = 0;
            row[3 * x + 2] = x < 4096 ? 0 : 220;
        }
    }));
    CreateBoard("Huge");
    Set* set = Boards()->GetCurrentSet();
    set->bg_type = 2;
    snprintf(set->bg_filename, sizeof(set->bg_filename), "%s", file.c_str());
    set->bg_tiling[0] = set->bg_tiling[1] = 0;
    set->bg_gradient = 0;
    vtest::ResetPeakKb();
    const long before = vtest::PeakKb();
    ASSERT_EQ(1, Boards()->BoardLoadBackgroundTexture());
    EXPECT_LT(vtest::PeakKb() - before, 64 * 1024) << "kB of peak memory";
    EngTextureGL* bg = Boards()->GetBackground()->GetTextureGL();
    ASSERT_NE(nullptr, bg);
    unsigned char* px = bg->AllocAndGetTextureImageData();
    ASSERT_NE(nullptr, px);
    const int w = bg->GetWidth(), ch = bg->GetNumChannels();
    const unsigned char* left = px + ((size_t)(w / 2) * w + w / 4) * ch;
    const unsigned char* right = px + ((size_t)(w / 2) * w + 3 * w / 4) * ch;
    EXPECT_GT(left[0], 150);
    EXPECT_LT(left[2], 60);
    EXPECT_LT(right[0], 60);
    EXPECT_GT(right[2], 150);
    bg->FreeAllocatedTextureImageData();
}

// With the real window's input: a board created by typing its name, its
// table colour changed, then Back twice (the editor closes, then the
// options) and the colour is in the board's file.
TEST_F(BoardsScreenTest, CreateColourAndBackTwiceRealWindow) {
    using mwintest::Xdotool;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(eng_main_window->platform_window), &wm));
    const std::string id = std::to_string((unsigned long)wm.info.x11.window);
    Xdotool({"windowmove", "--sync", id, "0", "0"});
    Xdotool({"windowraise", id});
    Xdotool({"windowfocus", "--sync", id});
    size_t pumped = 0;
    auto pump_until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); i++) {
            eng_main_window->GetWindowEvents();
            const auto& inputs = gl->Inputs();
            for (; pumped < inputs.size(); pumped++)
                game->InputCB((EngDesktopInputType)inputs[pumped].type, inputs[pumped].p1, inputs[pumped].p2);
            game->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    // Press and release as two steps, the press taken first.
    auto received = [&](int type) {
        int n = 0;
        for (const vtest::InputMessage& m : gl->Inputs()) n += m.type == type;
        return n;
    };
    auto click = [&](int x, int y, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 3 && !done(); attempt++) {
            const int moves = received(ENG_INPUT_MOUSE_MOVE);
            Xdotool({"mousemove", "--window", id, std::to_string(x), std::to_string(y)});
            pump_until([&] { return received(ENG_INPUT_MOUSE_MOVE) > moves; });
            const int presses = received(ENG_INPUT_MOUSE_BUTTON);
            Xdotool({"mousedown", "1"});
            pump_until([&] { return received(ENG_INPUT_MOUSE_BUTTON) > presses; });
            Xdotool({"mouseup", "1"});
            pump_until(done);
        }
        return done();
    };
    // Create, where the options frame laid the page out.
    ASSERT_NE(nullptr, Control("Create"));
    const Dimension create = *Control("Create")->GetActualArea();
    ASSERT_TRUE(click((int)(create.x + create.w / 2), (int)(create.y + create.h / 2),
                      [&] { return Mwin()->PopupIsOn() != 0; }));
    Xdotool({"type", "--delay", "60", "Felt"});
    ASSERT_TRUE(pump_until([&] {
        MWinButton* edit = Mwin()->PopupGetTextEdit();
        return edit && std::string(edit->TextEditGetText()) == "Felt";
    }));
    Xdotool({"key", "Return"});
    ASSERT_TRUE(pump_until([&] { return !Mwin()->PopupIsOn() && Control("Which") != nullptr; }));
    EXPECT_EQ(Boards()->GetSetNumFromName("Felt"), Board());
    EXPECT_EQ(1, Control("Which")->ChoiceGetSel());

    const float before = Boards()->GetCurrentSet()->table_col1[0];
    // The colour as the picker reports a released slider (the pointer's
    // drag on the picker is left to the toolkit's own tests).
    auto* picker = static_cast<MWinColour*>(Control("Colour1"));
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(picker->IsEnabled());
    picker->Set(0.9f, 0.2f, 0.1f, 1);
    ASSERT_TRUE(pump_until([&] { return Boards()->GetCurrentSet()->table_col1[0] != before; }));

    const Set changed = *Boards()->GetCurrentSet();
    // The frame's Back stands under the frame, which holds the page and its
    // preview: the first closes the editor, the second the options.
    auto back_centre = [&](int* x, int* y) {
        MWinButton* b = Control("Back");
        if (!b) return false;
        const Dimension* a = b->GetActualArea();
        *x = (int)(a->x + a->w / 2);
        *y = (int)(a->y + a->h / 2);
        return true;
    };
    int x = 0, y = 0;
    ASSERT_TRUE(back_centre(&x, &y));
    ASSERT_TRUE(click(x, y, [&] { return Control("Create") != nullptr; }));
    EXPECT_EQ(nullptr, Editor()->GetRenderBg());
    ASSERT_TRUE(back_centre(&x, &y));
    ASSERT_TRUE(click(x, y, [&] { return Mwin()->GetCurrentScreen() == screentest::kBlankScreen; }));
    ASSERT_EQ(1, Boards()->LoadCurSet());
    EXPECT_FLOAT_EQ(changed.table_col1[0], Boards()->GetCurrentSet()->table_col1[0]);
    vtest::ParkPointer();
}

}  // namespace
