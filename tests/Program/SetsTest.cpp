// Boards: the ".brd" files written and read back, partial and hostile files,
// the listing of the two boards folders, and names that are no file name.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngFolders.h"
#include "Game/Game.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"

namespace {

using gametest::GameFixture;

// Writes board files into a temporary home and checks what Sets lists, loads, saves and deletes.
// Boards are addressed by their number in the list: the built-in ones come first, then those found
// in the documents folder and the settings folder. A file put there by a test therefore counts
// only after GetSets has listed it, and its number must be in the player's settings before
// LoadCurSet reads it. Load does these steps in order, and board() gives direct access to that
// setting.
class SetsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
        sets = game->GetSets();
        board() = 1;
    }
    void TearDown() override {
        // The game goes first, while the folders the fixture set up for it are still there.
        game.reset();
        GameFixture::TearDown();
    }
    EngInt32& board() { return game->GetUser()->info.sets.board; }
    std::string SettingsBoards() { return std::string(PrefFolderGetMainFolder()) + "/Boards"; }
    std::string DocumentsBoards() { return home.Path() + "/Documents/Vellamy/Boards"; }
    void Write(const std::string& folder, const std::string& name, const std::string& text) {
        MakeFolder(folder);
        ASSERT_TRUE(vtest::WriteFile(folder + "/" + name, text));
    }
    static void MakeFolder(const std::string& folder) {
        std::string part;
        // Makes each parent in turn, as mkdir creates one level only: "/a/b" gives "/a" and then
        // "/a/b". Starting at 1 passes over the leading slash, and a folder that already exists
        // just makes mkdir fail, which is ignored.
        for (size_t i = 1; i <= folder.size(); i++)
            if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0700);
    }
    // Lists the boards and makes the named one current.
    const Set& Load(const char* name) {
        sets->GetSets();
        board() = sets->GetSetNumFromName(name);
        // An unknown name gives -1 and a built-in board a number below this limit, so both are
        // caught. It is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_GE(board(), SETS_NUM_BUILT_IN) << name;
        EXPECT_TRUE(sets->LoadCurSet());
        return *sets->GetCurrentSet();
    }

    std::unique_ptr<Game> game;
    // Belongs to game and is not valid after TearDown has reset it.
    Sets* sets = nullptr;
};

TEST_F(SetsTest, EveryFieldComesBackFromTheFileRoundedToThreeDecimals) {
    Set s = {};
    s.bg_type = 2;
    // The path contains the text of another key. If keys were looked for anywhere in a line, the
    // type would come back as 0 and not 2.
    strcpy(s.bg_filename, "/pictures/sky BG_TYPE: 0.png");
    strcpy(s.bg_std_tex, "Leather");
    const float bg1[3] = {0.12345f, 0.5f, 1.0f}, bg2[3] = {0.0f, 0.25f, 0.7777f};
    memcpy(s.bg_col1, bg1, sizeof(bg1));
    memcpy(s.bg_col2, bg2, sizeof(bg2));
    s.bg_gradient = 7;
    s.bg_tiling[0] = 2;
    s.bg_tiling[1] = 4;
    s.table_type = 1;
    strcpy(s.table_filename, "/pictures/felt.jpg");
    strcpy(s.table_std_tex, "Wood & Velvet 3");
    const float t1[3] = {0.3f, 0.2f, 0.1f}, t2[3] = {0.9996f, 0.001f, 0.4444f};
    memcpy(s.table_col1, t1, sizeof(t1));
    memcpy(s.table_col2, t2, sizeof(t2));
    s.table_gradient = 3;
    s.table_shape = 11;
    s.table_tiling[0] = 3;
    s.table_tiling[1] = 1;
    ASSERT_TRUE(sets->SaveSet("Mine", &s));

    const std::string text = vtest::ReadFile(SettingsBoards() + "/Mine.brd");
    EXPECT_EQ(0u, text.find("BG_TYPE: 2\r\nBG_FILENAME: /pictures/sky BG_TYPE: 0.png\r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("TABLE_COL_2: 1.000 0.001 0.444\r\nTABLE_GRADIENT_TYPE: 3\r\n"));

    const Set& r = Load("Mine");
    EXPECT_EQ(2, r.bg_type);
    EXPECT_STREQ(s.bg_filename, r.bg_filename);
    EXPECT_STREQ("Leather", r.bg_std_tex);
    for (int i = 0; i < 3; i++) {
        // The file holds three decimals, so the expected value is rounded the same way: 0.12345
        // becomes 123 / 1000 = 0.123, and 0.9996 becomes 1.000.
        EXPECT_FLOAT_EQ(std::round(bg1[i] * 1000) / 1000, r.bg_col1[i]);
        EXPECT_FLOAT_EQ(std::round(bg2[i] * 1000) / 1000, r.bg_col2[i]);
        EXPECT_FLOAT_EQ(std::round(t1[i] * 1000) / 1000, r.table_col1[i]);
        EXPECT_FLOAT_EQ(std::round(t2[i] * 1000) / 1000, r.table_col2[i]);
    }
    EXPECT_EQ(7, r.bg_gradient);
    EXPECT_EQ(2, r.bg_tiling[0]);
    EXPECT_EQ(4, r.bg_tiling[1]);
    EXPECT_EQ(1, r.table_type);
    EXPECT_STREQ("/pictures/felt.jpg", r.table_filename);
    EXPECT_STREQ("Wood & Velvet 3", r.table_std_tex);
    EXPECT_EQ(3, r.table_gradient);
    EXPECT_EQ(11, r.table_shape);
    EXPECT_EQ(3, r.table_tiling[0]);
    EXPECT_EQ(1, r.table_tiling[1]);
}

TEST_F(SetsTest, PartialAndHostileFilesKeepDefaultsAndClampTheirValues) {
    Write(SettingsBoards(), "Partial.brd", "TABLE_TYPE: 2\r\nTABLE_FILENAME: /tmp/cloth.png\r\n");
    Write(SettingsBoards(), "Wild.brd",
          "junk line\n  BG_TYPE: 2\nTABLE_SHAPE: 99\nBG_GRADIENT_TYPE: -4\nTABLE_TILING: 9 -1\n"
          "TABLE_COL_1: 7 -2 nan\nTABLE_GRADIENT_TYPE: x\nBG_COL_2: 0.5\nTABLE_STD_TEX\nTABLE_SHAPE: 3\n");

    Set expected = sets_default_set;
    expected.table_type = 2;
    strcpy(expected.table_filename, "/tmp/cloth.png");
    // Compares the whole structure, so any field the file does not mention must equal the default
    // set's.
    EXPECT_EQ(0, memcmp(&expected, &Load("Partial"), sizeof(Set)));

    const Set& w = Load("Wild");
    EXPECT_EQ(0, w.bg_type);  // an indented key is no key
    EXPECT_EQ(3, w.table_shape);  // the later line wins
    EXPECT_EQ(0, w.bg_gradient);
    // Numbers outside the range go to its nearest end: 9 becomes 4 and -1 becomes 0. The colour
    // below does the same with 7 and -2, and its nan becomes 0.
    EXPECT_EQ(4, w.table_tiling[0]);
    EXPECT_EQ(0, w.table_tiling[1]);
    EXPECT_FLOAT_EQ(1.0f, w.table_col1[0]);
    EXPECT_FLOAT_EQ(0.0f, w.table_col1[1]);
    EXPECT_FLOAT_EQ(0.0f, w.table_col1[2]);
    EXPECT_EQ(sets_default_set.table_gradient, w.table_gradient);  // did not scan
    // The line gave one number out of three, and the colour then stays at its default as a whole,
    // with no part taken over.
    EXPECT_EQ(0, memcmp(sets_default_set.bg_col2, w.bg_col2, sizeof(w.bg_col2)));
    EXPECT_STREQ("Blinds", w.table_std_tex);
}

TEST_F(SetsTest, ListingPutsBuiltInsThenDocumentsThenSettingsAndSkipsWhatIsNoBoard) {
    Write(DocumentsBoards(), "Zed.brd", "TABLE_SHAPE: 1\n");
    Write(SettingsBoards(), "Alpha.brd", "TABLE_SHAPE: 2\n");
    Write(SettingsBoards(), "Caps.BRD", "TABLE_SHAPE: 3\n");
    Write(SettingsBoards(), "notes.txt", "");
    MakeFolder(SettingsBoards() + "/Folder.brd");
    // A FIFO named like a board must neither be listed nor block the listing.
    ASSERT_EQ(0, mkfifo((SettingsBoards() + "/Pipe.brd").c_str(), 0600));
    // One byte more than a board file may have.
    Write(SettingsBoards(), "Huge.brd", std::string(SETS_MAX_FILE_BYTES + 1, 'x'));

    // Only Zed and Alpha count. The extension must be in lower case, which rules out Caps.BRD, and
    // Zed comes before Alpha because the folder decides ahead of the name.
    EXPECT_EQ(SETS_NUM_BUILT_IN + 2, sets->GetSets());
    EXPECT_STREQ("Default Board 1", sets->GetSetName(0));
    EXPECT_STREQ("Default Board 9", sets->GetSetName(8));
    EXPECT_STREQ("Zed", sets->GetSetName(9));
    EXPECT_EQ(0, sets->GetSetFolder(9));
    EXPECT_STREQ("Alpha", sets->GetSetName(10));
    EXPECT_EQ(1, sets->GetSetFolder(10));
    EXPECT_EQ(-1, sets->GetSetNumFromName("Caps"));

    // A board number the list does not reach (its file gone) is kept, and
    // the last built-in board is shown meanwhile; a number no board can have
    // becomes the last board.
    board() = SETS_NUM_BUILT_IN - 1;
    sets->GetSets();
    const int built_in_shape = sets->GetCurrentSet()->table_shape;
    // Alpha's shape is 2. If the built-in board had the same one, the checks below could not tell
    // which of the two is shown.
    ASSERT_NE(2, built_in_shape);
    board() = 40;
    sets->GetSets();
    EXPECT_EQ(40, board());
    EXPECT_EQ(built_in_shape, sets->GetCurrentSet()->table_shape);
    board() = SETS_MAX_BOARDS;
    sets->GetSets();
    EXPECT_EQ(10, board());
    EXPECT_EQ(2, sets->GetCurrentSet()->table_shape);
}

TEST_F(SetsTest, FiftyBoardsAtMost) {
    for (int i = 0; i < 45; i++) {
        char name[16];
        snprintf(name, sizeof(name), "B%02d", i);
        ASSERT_TRUE(sets->SaveSet(name, &sets_default_set));
    }
    // Saving has no such limit and all 45 files are written; it is the listing that stops. Nine
    // built-in boards leave 41 places, B00 to B40, and the two-digit names make the order of names
    // that of the numbers.
    EXPECT_EQ(SETS_MAX_BOARDS, sets->GetSets());
    EXPECT_STREQ("B40", sets->GetSetName(SETS_MAX_BOARDS - 1));
    EXPECT_EQ(-1, sets->GetSetNumFromName("B41"));
}

TEST_F(SetsTest, NamesThatAreNoPlainFileNameWriteNothing) {
    // As long as the whole name field, which leaves no room for the closing zero.
    const std::string too_long(SETS_NAME_SIZE, 'n');
    for (const char* name : {"", "../Escape", "a/b", ".hidden", "..", too_long.c_str()}) {
        EXPECT_EQ(0, sets->SaveSet(name, &sets_default_set)) << name;
        EXPECT_EQ(0, sets->CreateNewSet(name)) << name;
    }
    EXPECT_EQ(0, sets->SaveSet(nullptr, &sets_default_set));
    EXPECT_EQ(0, sets->SaveSet("Fine", nullptr));
    // "../Escape" taken as a path would have landed here, one level above the Boards folder.
    EXPECT_TRUE(vtest::ReadFile(std::string(PrefFolderGetMainFolder()) + "/Escape.brd").empty());
    EXPECT_EQ(SETS_NUM_BUILT_IN, sets->GetSets());
}

TEST_F(SetsTest, CreatingSavingAndDeletingTouchOnlyUserBoards) {
    ASSERT_EQ(1, sets->CreateNewSet("New"));
    const std::string file = SettingsBoards() + "/New.brd";
    // Different contents are put in the file so that the second CreateNewSet, which answers -1 for
    // a name in use, can be seen to leave it alone.
    ASSERT_TRUE(vtest::WriteFile(file, "TABLE_SHAPE: 4\r\n"));
    EXPECT_EQ(-1, sets->CreateNewSet("New"));
    EXPECT_EQ("TABLE_SHAPE: 4\r\n", vtest::ReadFile(file));

    // Built-in boards are never written or deleted.
    board() = 4;
    sets->GetSets();
    EXPECT_EQ(0, sets->SaveCurSet());
    sets->DeleteCurrentSet();
    EXPECT_EQ(SETS_NUM_BUILT_IN + 1, sets->GetNumSets());
    EXPECT_EQ(0, memcmp(&sets_default_sets[4], sets->GetCurrentSet(), sizeof(Set)));

    Load("New");
    // Changes the current board in memory; the file follows only with SaveCurSet.
    sets->GetCurrentSet()->table_shape = 6;
    EXPECT_EQ(1, sets->SaveCurSet());
    EXPECT_NE(std::string::npos, vtest::ReadFile(file).find("TABLE_SHAPE: 6\r\n"));
    sets->DeleteCurrentSet();
    EXPECT_TRUE(vtest::ReadFile(file).empty());
    EXPECT_EQ(SETS_NUM_BUILT_IN, sets->GetNumSets());
    // The deleted board was the only one after the built-in ones, so the setting falls back to the
    // last of those.
    EXPECT_EQ(SETS_NUM_BUILT_IN - 1, board());
}

}  // namespace
