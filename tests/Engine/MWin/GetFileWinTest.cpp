// The file chooser window over a screen, with a small skin of the game's ids:
// the collection and its controls, OK and Cancel through the real input path
// with the keyboard flag restored, reopening, a toolkit started for the
// chooser shut down again, and the refusals.
#include <filesystem>

#include "Engine/MWin/GetFileCollectionController.h"
#include "Engine/MWin/GetFileWin.h"
#include "Engine/MWin/MWinFonts.h"
#include "Engine/MWin/MWinTextures.h"
#include "MWinTestSupport.h"

namespace fs = std::filesystem;

namespace {

using mwintest::ToolkitTest;

struct ChooserOutcome {
    std::vector<int> results;
    std::string file, dir;
    bool stop_inside = false;
    GetFileWin* win = nullptr;
};

void Finished(GetFile* chooser, char result, void* user) {
    ChooserOutcome* o = static_cast<ChooserOutcome*>(user);
    o->results.push_back(result);
    o->file = chooser->GetFilename();
    o->dir = chooser->GetLastDir();
    if (o->stop_inside) o->win->Stop();
}

class GetFileWinTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The chooser's notices stay two seconds on the clock.
        mwintest::UseQuickClock();
        // The game's skin ids and font over the generic atlas.
        MWinTextures* t = mwin->GetTextures();
        t->AddTexture("Atlas", "MWinDefaultSkin.png", 1, 2);
        for (const char* id : {"Back1", "Main", "Black", "Panel"}) t->AddTextureButton(id, "Atlas", 0, 0, 0.5f, 0.5f);
        const std::string font = vtest::ResourcesDir() + "/MWinDefaultFont.ttf";
        MWinFontParams params = MWin::m_default_font_params;
        mwin->GetFonts()->AddUserFont("Main", font.c_str(), &params);
        screen = AddScreen("Board");
        fs::create_directories(home.Path() + "/Desktop");
        fs::create_directories(home.Path() + "/Pictures");
        vtest::WriteFile(home.Path() + "/Pictures/back.jpg", "x");
        vtest::WriteFile(home.Path() + "/Pictures/notes.txt", "x");
        out.win = &win;
    }
    void TearDown() override {
        win.Stop();
        EngMainSetClock(nullptr);
        ToolkitTest::TearDown();
    }
    char Open() {
        return win.StartGetFile(mwin.get(), "Choose a picture", (home.Path() + "/Pictures").c_str(), 1, 0, Finished,
                                &out, "bmp", "jpg", "tga");
    }
    MWinButton* Control(const char* id) { return mwin->GetButtonFromIDs("GetFileMain", "GetFile", id, 0); }
    vtest::TempHome home;
    MWinWindow* screen = nullptr;
    GetFileWin win;
    ChooserOutcome out;
};

TEST_F(GetFileWinTest, OkGivesTheFileAndClosesEverything) {
    mwin->AllowKeyboardInput(1);
    ASSERT_EQ(1, Open());
    EXPECT_TRUE(win.IsOn());
    EXPECT_FALSE(mwin->IsKeyboardInputAllowed());
    MWinWindow* w = mwin->GetWindowFromIDs("GetFileMain", "GetFile", 0);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(MWIN_WINDOW_MODAL, w->GetType());
    EXPECT_FLOAT_EQ(540, w->GetArea()->w);
    MWinButton* files = Control("Files");
    // The chooser narrows the drive list to 60 and starts the files 5 to its right.
    EXPECT_FLOAT_EQ(60, Control("Drives")->GetArea()->w);
    EXPECT_FLOAT_EQ(20 + 60 + 5, files->GetArea()->x);
    EXPECT_STREQ("Choose a picture", Control("Title")->GetTextP());
    ASSERT_EQ(2, files->PanelGetNumEntries());  // ( Up ) and back.jpg
    // Click the file's row, then OK, through the toolkit's input.
    const float row_h = files->GetPanel()->row_h;
    const Dimension* a = files->GetActualArea();
    Click(a->x + 40, a->y + row_h * 1.5f);
    ClickOn(Control("Ok"));
    // Without a main window the chooser waits for double clicks: the single
    // click only highlights the file (2) and the chooser stays open.
    EXPECT_EQ((std::vector<int>{2, 1}), out.results);
    EXPECT_EQ(home.Path() + "/Pictures/back.jpg", out.file);
    EXPECT_EQ(home.Path() + "/Pictures", out.dir);
    EXPECT_FALSE(win.IsOn());
    EXPECT_EQ(nullptr, mwin->GetCollectionFromID("GetFileMain", 0));
    EXPECT_TRUE(mwin->IsKeyboardInputAllowed());
    EXPECT_EQ(nullptr, win.GetFilename());
    EXPECT_TRUE(log.Contains("No get file"));
}

TEST_F(GetFileWinTest, CancelRestoresTheKeyboardFlagAndReopeningReplaces) {
    mwin->AllowKeyboardInput(0);
    ASSERT_EQ(1, Open());
    ASSERT_EQ(1, Open());  // the first closes silently
    EXPECT_TRUE(out.results.empty());
    int collections = 0;
    for (MWinCollection* c = mwin->GetDesktop()->GetFirstCollection(); c; c = c->GetNext()) collections++;
    EXPECT_EQ(2, collections);
    out.stop_inside = true;  // the callback may close it itself
    ClickOn(Control("Cancel"));
    EXPECT_EQ(std::vector<int>{0}, out.results);
    EXPECT_FALSE(mwin->IsKeyboardInputAllowed());
    EXPECT_EQ(nullptr, mwin->GetCollectionFromID("GetFileMain", 0));
    EXPECT_NE(nullptr, mwin->GetCollectionFromID("Board", 0));
}

TEST_F(GetFileWinTest, AToolkitStartedForTheChooserIsShutDownAgain) {
    mwin->Shutdown();
    ASSERT_FALSE(mwin->IsOn());
    ASSERT_EQ(1, Open());
    EXPECT_TRUE(mwin->IsOn());
    ClickOn(Control("Cancel"));
    EXPECT_EQ(std::vector<int>{0}, out.results);
    EXPECT_FALSE(mwin->IsOn());
    // A missing toolkit or callback is refused.
    EXPECT_EQ(0, win.StartGetFile(nullptr, "T", nullptr, 1, 0, Finished, &out));
    EXPECT_TRUE(log.Contains("No mwinp"));
    EXPECT_EQ(0, win.StartGetFile(mwin.get(), "T", nullptr, 1, 0, nullptr, &out));
    EXPECT_FALSE(mwin->IsOn());
}

}  // namespace

namespace {

TEST_F(GetFileWinTest, FullScreenChooserScreenBuildsItsControls) {
    GetFileCollectionController screen;
    ASSERT_EQ(1, screen.CreateCollection(mwin.get()));
    EXPECT_EQ(screen.window, mwin->GetWindowFromIDs("GetFile", "GetFile", 0));
    EXPECT_STREQ("Choose File", screen.title->GetTextP());
    EXPECT_EQ(MWIN_BUTTON_PANEL, screen.files->GetType());
    EXPECT_EQ(&screen, screen.window->GetController(0));
    screen.RemoveVars();
    EXPECT_EQ(nullptr, screen.cancel);
    EXPECT_EQ(0, screen.CreateCollection(nullptr));
}

}  // namespace
