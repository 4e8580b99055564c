// The file chooser on a temporary tree: hidden names, "( Up )" first,
// folders before files in case-insensitive order, the extension filter,
// folders only, the root (a sibling with the same prefix is outside), list
// positions remembered over more than 20 levels, the drives, choosing a file,
// and edit operations on hostile names.
#include <filesystem>

#include "Engine/EngWindow.h"
#include "Engine/MWin/GetFile.h"
#include "MWinTestSupport.h"

namespace fs = std::filesystem;

namespace {

using mwintest::ToolkitTest;

// Filled by the callbacks that Start sets. A finish is 1 for Ok and 0 for Cancel. A folder change
// is 2 when the highlight went back to a remembered entry, and 0 when the folder opened without
// one.
struct Outcome {
    std::vector<int> finishes;
    std::vector<int> dir_changes;
    std::vector<std::string> selected;
};

class GetFileTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The chooser's notices stay two seconds on the clock.
        mwintest::UseQuickClock();
        // The tree lies one level below the home folder, so a name that climbs out of it lands
        // where the tests can look for it.
        root = home.Path() + "/tree";
        fs::create_directories(home.Path() + "/Desktop");
        fs::create_directories(home.Path() + "/Documents");
        fs::create_directories(root);
        w = AddScreen("Chooser");
        title = Push(w, "Title", 20, 25, 500, 20);
        dir = Push(w, "Dir", 20, 55, 500, 20);
        drives = w->AddButton("Drives", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 20, 90, 70, 310);
        files = w->AddButton("Files", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 100, 90, 420, 310);
        ok = Push(w, "Ok", 232, 410, 75, 35);
        cancel = Push(w, "Cancel", 450, 410, 75, 35);
    }
    // The chooser holds pointers to the buttons and is itself destroyed only after TearDown, so it
    // is stopped while the toolkit still stands.
    void TearDown() override {
        EngMainSetClock(nullptr);
        g.Stop();
        ToolkitTest::TearDown();
    }
    void Touch(const std::string& rel) { vtest::WriteFile(root + "/" + rel, "x"); }
    // Missing parents are made too, so "pics/summer" also gives "pics".
    void Mkdir(const std::string& rel) { fs::create_directories(root + "/" + rel); }
    // Starts the chooser at a folder of the tree with the given edit button.
    void Start(const std::string& rel, MWinButton* edit = nullptr) {
        // Buttons, callbacks and start folder are all in place before the chooser starts. The
        // lambdas capture nothing and reach the results through the user pointer, so out must
        // outlive the chooser's use of it.
        ASSERT_EQ(1, g.SetupButtons(title, dir, drives, files, ok, cancel, edit));
        g.SetUserData(&out);
        g.SetFinishCB([](char r, void* u) { static_cast<Outcome*>(u)->finishes.push_back(r); });
        g.SetNewDirOrDriveSelectedCB([](char r, void* u) { static_cast<Outcome*>(u)->dir_changes.push_back(r); });
        g.SetFileSelectedCB([](const char* p, void* u) { static_cast<Outcome*>(u)->selected.push_back(p); });
        g.SetStartDir((root + (rel.empty() ? "" : "/" + rel)).c_str());
        ASSERT_EQ(1, g.Start());
    }
    // Reads the entries in panel order, so a comparison checks sorting as well as content, with "(
    // Up )" as an ordinary entry.
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        for (int i = 0; i < files->PanelGetNumEntries(); i++) names.push_back(g.ItemText(i));
        return names;
    }
    int IndexOf(const std::string& text) {
        for (int i = 0; i < files->PanelGetNumEntries(); i++)
            if (text == g.ItemText(i)) return i;
        return -1;
    }
    // A single click on a listed entry (the main window gives no double clicks).
    void Pick(const std::string& text) {
        const int i = IndexOf(text);
        // Stops here for a name that is not listed, so -1 never reaches the panel as a position.
        ASSERT_GE(i, 0) << text;
        files->PanelSetPos(i, 0, 1);
        g.FilesCB(0, 1);
    }
    vtest::TempHome home;
    std::string root;
    MWinWindow* w = nullptr;
    MWinButton *title = nullptr, *dir = nullptr, *drives = nullptr, *files = nullptr, *ok = nullptr,
               *cancel = nullptr;
    GetFile g;
    Outcome out;
};

TEST_F(GetFileTest, ListingHidesDotNamesAndSortsFoldersFirst) {
    // Chosen for the edge cases: "A.TXT" must match "txt" whatever its case, and "notes.TxT.bak"
    // counts as "bak" only, by its last extension.
    for (const char* f : {".hidden", "b.txt", "A.TXT", "c.jpg", "notes.TxT.bak", "x.txt"}) Touch(f);
    // "data.txt" is a folder and stays listed under each filter. "tool.app" is a folder too, but
    // it is sorted among the files, filtered like one and left out when only folders are wanted.
    for (const char* d : {"zeta", "Alpha", ".cache", "tool.app", "data.txt"}) Mkdir(d);
    struct Case {
        std::vector<const char*> extensions;
        char dirs_only;
        std::vector<std::string> listing;
    };
    const Case cases[] = {
        {{}, 0, {"( Up )", "Alpha", "data.txt", "zeta", "A.TXT", "b.txt", "c.jpg", "notes.TxT.bak", "tool.app", "x.txt"}},
        {{"txt"}, 0, {"( Up )", "Alpha", "data.txt", "zeta", "A.TXT", "b.txt", "x.txt"}},
        {{"jpg", "bak"}, 0, {"( Up )", "Alpha", "data.txt", "zeta", "c.jpg", "notes.TxT.bak"}},
        {{}, 1, {"( Up )", "Alpha", "data.txt", "zeta"}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> e = c.extensions;
        // The setter takes ten extensions, so the unused places are filled with null.
        e.resize(10, nullptr);
        g.SetFileExtensionsToSearchFor(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9]);
        g.WantDirOnly(c.dirs_only);
        Start("");
        EXPECT_EQ(c.listing, Listing());
        g.Stop();
    }
    // The last case left folders-only switched on.
    g.WantDirOnly(0);
    // An empty folder lists only the way up; OK stays off until a file is chosen.
    Mkdir("empty");
    Start("empty");
    EXPECT_EQ(std::vector<std::string>{"( Up )"}, Listing());
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_STREQ("", g.GetFilename());
}

TEST_F(GetFileTest, ChoosingAFileAndTheFolderLabel) {
    Mkdir("pics/summer");
    Touch("pics/beach.jpg");
    Start("pics");
    // Under the "/" drive the label is the whole folder.
    EXPECT_EQ(root + "/pics", std::string(dir->GetTextP()));
    EXPECT_EQ(2, drives->PanelGetPos());  // "/"
    Pick("beach.jpg");
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_EQ(std::vector<std::string>{root + "/pics/beach.jpg"}, out.selected);
    EXPECT_EQ(root + "/pics/beach.jpg", g.GetFilename());
    EXPECT_STREQ("beach.jpg", g.GetFilenameNoPath());
    // Choosing a file reports it and enables Ok, but the chooser finishes only on the button.
    EXPECT_TRUE(out.finishes.empty());
    ClickOn(ok);
    EXPECT_EQ(std::vector<int>{1}, out.finishes);
    // Finishing does not stop the chooser, so Cancel still reports 0 and the folder picks below
    // still work.
    ClickOn(cancel);
    EXPECT_EQ((std::vector<int>{1, 0}), out.finishes);
    // Into a folder and back up by Backspace: the folder is highlighted again.
    Pick("summer");
    EXPECT_EQ(root + "/pics/summer", g.GetLastDir());
    EXPECT_EQ(1, g.FilesKeyDownCB(ENG_KEY_BACKSPACE));
    EXPECT_EQ(root + "/pics", g.GetLastDir());
    EXPECT_EQ(IndexOf("summer"), files->PanelGetPos());
    // Going into "summer" gave 0 and coming back gave 2, as its entry could be highlighted again.
    EXPECT_EQ((std::vector<int>{0, 2}), out.dir_changes);
    // The Desktop drive shows an empty folder label.
    drives->PanelSetPos(0, 0, 1);
    g.DriveCB();
    EXPECT_EQ(home.Path() + "/Desktop", g.GetLastDir());
    EXPECT_TRUE(!dir->GetTextP() || !dir->GetTextP()[0]);
    EXPECT_STREQ("Desktop", g.GetDriveName(drives->PanelGetPos()));
}

TEST_F(GetFileTest, RootIsRespectedAtFolderBoundaries) {
    Mkdir("Docs/inner");
    // A plain prefix comparison would take "Docs2" for something inside "Docs".
    Mkdir("Docs2");
    // The trailing slash is accepted and dropped from the stored root.
    ASSERT_EQ(1, g.SetRootDir((root + "/Docs/").c_str()));
    EXPECT_EQ(root + "/Docs", g.GetRootDir());
    Start("Docs2");
    EXPECT_TRUE(log.Contains("not under root dir"));
    // A start folder outside the root is not an error for Start: the chooser opens at the root
    // instead.
    EXPECT_EQ(root + "/Docs", g.GetLastDir());
    EXPECT_EQ(std::vector<std::string>{"inner"}, Listing());  // no way up at the root
    Pick("inner");
    EXPECT_EQ(std::vector<std::string>{"( Up )"}, Listing());
    EXPECT_EQ(root + "/Docs/inner", std::string(dir->GetTextP()));
    EXPECT_EQ(1, g.MoveUpADir());
    EXPECT_EQ(root + "/Docs", g.GetLastDir());
    // At the root the result is 0 and the folder stays as it was.
    EXPECT_EQ(0, g.MoveUpADir());
    EXPECT_EQ(root + "/Docs", g.GetLastDir());
    g.SetRootDir((root + "/missing").c_str());
    EXPECT_TRUE(log.Contains("Directory does not exist <"));
    // A missing root does not leave the old one in force; it falls back to "/".
    EXPECT_EQ("/", std::string(g.GetRootDir()));
}

TEST_F(GetFileTest, PositionsAreRememberedForTwentyLevels) {
    std::string rel = "n";
    for (int level = 0; level < 22; level++) {
        // "a" and "b" sort before "n", so the entry to remember is neither the first nor right
        // after "( Up )".
        Mkdir(rel + "/a");
        Mkdir(rel + "/b");
        rel += "/n";
    }
    Start("n");
    // The loop above made "n" and 21 more below it, so 21 picks reach the deepest.
    for (int level = 0; level < 21; level++) Pick("n");
    EXPECT_EQ(21, g.GetDepth());
    out.dir_changes.clear();
    g.MoveUpADir();
    // Places are kept for depths 0 to 19. Depth 20 has none, so nothing is highlighted and the
    // change is 0; one step further up, at depth 19, the entry is found again.
    EXPECT_EQ(-1, files->PanelGetPos());
    EXPECT_EQ(std::vector<int>{0}, out.dir_changes);
    g.MoveUpADir();
    EXPECT_EQ(IndexOf("n"), files->PanelGetPos());
    EXPECT_EQ((std::vector<int>{0, 2}), out.dir_changes);
    EXPECT_EQ(19, g.GetDepth());
}

TEST_F(GetFileTest, HostileNamesAreNamesOnly) {
    const std::string bad[] = {"$(touch pwned)", "a`id`", "../escape", "x|y", "semi;colon.txt", "~user", "back\\slash"};
    for (const std::string& n : bad) EXPECT_TRUE(GetFile::IsBadNewName(n)) << n;
    // A semicolon alone is no ground for refusal: "x; touch pwned" is a valid folder name.
    for (const char* n : {"plain name", "x; touch pwned", "a-b_c"}) EXPECT_FALSE(GetFile::IsBadNewName(n)) << n;

    Touch("a.txt");
    Mkdir("other");
    MWinButton* edit = Push(w, "Edit", 540, 410, 75, 35);
    Start("", edit);
    ClickOn(edit);
    ASSERT_TRUE(g.IsEditMode());
    ASSERT_NE(nullptr, w->GetButtonFromID("GF_EB_NEWDIR", 0));
    // Types a reply into the open popup. The backspaces clear up to 20 characters of preset text,
    // and the tick after Return lets the popup's answer take effect.
    auto answer = [&](const char* text) {
        ASSERT_NE(nullptr, mwin->PopupGetTextEdit());
        for (int i = 0; i < 20; i++) Key(ENG_KEY_BACKSPACE);
        // The cast keeps a byte above 127 from arriving as a negative code.
        for (const char* c = text; *c; c++) mwin->ProcessInput(ENG_INPUT_CHARACTER, (unsigned char)*c, 0);
        Key(ENG_KEY_RETURN);
        mwin->Tick2();
    };
    g.EditButtonsCB(5);
    answer("x; touch pwned");
    // The whole text became one folder name, spaces and semicolon included.
    EXPECT_TRUE(fs::is_directory(root + "/x; touch pwned"));
    g.EditButtonsCB(5);
    answer("$(touch pwned2)");
    EXPECT_FALSE(fs::exists(root + "/$(touch pwned2)"));
    // Rename a.txt: a name leaving the folder is refused.
    files->PanelSelectItem(IndexOf("a.txt"), 1);
    g.EditButtonsCB(4);
    answer("../escape");
    EXPECT_TRUE(fs::exists(root + "/a.txt"));
    // From the tree, "../escape" would land in the home folder, so that is where to look.
    EXPECT_FALSE(fs::exists(home.Path() + "/escape"));
    // Copy it into the other folder and back into the source: refused.
    files->PanelClearAllSelectedItems();
    files->PanelSelectItem(IndexOf("a.txt"), 1);
    g.EditButtonsCB(1);
    mwin->PopupTurnOff();
    EXPECT_EQ(1, g.GetClipboardMode());
    ClickOn(edit);
    g.EditButtonsCB(2);
    // The refused paste leaves the clipboard filled, and the paste into "other" below uses it
    // without a new copy.
    EXPECT_EQ(2, g.GetClipboardSize());  // "Choose a different folder first."
    mwin->PopupTurnOff();
    ClickOn(edit);
    ASSERT_FALSE(g.IsEditMode());
    Pick("other");
    ClickOn(edit);
    g.EditButtonsCB(2);
    EXPECT_TRUE(fs::exists(root + "/other/a.txt"));
    // A paste after a copy leaves the source in place.
    EXPECT_TRUE(fs::exists(root + "/a.txt"));
    // Had a name been run as a command, touch would have left one of these files in the folder it
    // ran in. The tree, the home folder and the process's own folder are all checked.
    for (const char* p : {"pwned", "pwned2"}) {
        EXPECT_FALSE(fs::exists(root + "/" + p)) << p;
        EXPECT_FALSE(fs::exists(home.Path() + "/" + p)) << p;
        EXPECT_FALSE(fs::exists(fs::current_path() / p)) << p;
    }
}

}  // namespace
