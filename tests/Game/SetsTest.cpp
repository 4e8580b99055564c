// Boards: the ".brd" files written and read back, partial and hostile files,
// the listing of the two boards folders, names that are no file name, and
// the CPU side of building a board's pictures (gradient, tiling, tiles).
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/EngFolders.h"
#include "Engine/Render/EngTga.h"
#include "Game/Game.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "GameTestSupport.h"

namespace {

using gametest::GameFixture;

class SetsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table);
        sets = game->GetSets();
        board() = 1;
    }
    void TearDown() override {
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
        for (size_t i = 1; i <= folder.size(); i++)
            if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0700);
    }
    // Lists the boards and makes the named one current.
    const Set& Load(const char* name) {
        sets->GetSets();
        board() = sets->GetSetNumFromName(name);
        EXPECT_GE(board(), SETS_NUM_BUILT_IN) << name;
        EXPECT_TRUE(sets->LoadCurSet());
        return *sets->GetCurrentSet();
    }

    std::unique_ptr<Game> game;
    Sets* sets = nullptr;
};

TEST_F(SetsTest, EveryFieldComesBackFromTheFileRoundedToThreeDecimals) {
    Set s = {};
    s.bg_type = 2;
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
    EXPECT_EQ(0, memcmp(&expected, &Load("Partial"), sizeof(Set)));

    const Set& w = Load("Wild");
    EXPECT_EQ(0, w.bg_type);  // an indented key is no key
    EXPECT_EQ(3, w.table_shape);  // the later line wins
    EXPECT_EQ(0, w.bg_gradient);
    EXPECT_EQ(4, w.table_tiling[0]);
    EXPECT_EQ(0, w.table_tiling[1]);
    EXPECT_FLOAT_EQ(1.0f, w.table_col1[0]);
    EXPECT_FLOAT_EQ(0.0f, w.table_col1[1]);
    EXPECT_FLOAT_EQ(0.0f, w.table_col1[2]);
    EXPECT_EQ(sets_default_set.table_gradient, w.table_gradient);  // did not scan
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
    Write(SettingsBoards(), "Huge.brd", std::string(SETS_MAX_FILE_BYTES + 1, 'x'));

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
    EXPECT_EQ(SETS_MAX_BOARDS, sets->GetSets());
    EXPECT_STREQ("B40", sets->GetSetName(SETS_MAX_BOARDS - 1));
    EXPECT_EQ(-1, sets->GetSetNumFromName("B41"));
}

TEST_F(SetsTest, NamesThatAreNoPlainFileNameWriteNothing) {
    const std::string too_long(SETS_NAME_SIZE, 'n');
    for (const char* name : {"", "../Escape", "a/b", ".hidden", "..", too_long.c_str()}) {
        EXPECT_EQ(0, sets->SaveSet(name, &sets_default_set)) << name;
        EXPECT_EQ(0, sets->CreateNewSet(name)) << name;
    }
    EXPECT_EQ(0, sets->SaveSet(nullptr, &sets_default_set));
    EXPECT_EQ(0, sets->SaveSet("Fine", nullptr));
    EXPECT_TRUE(vtest::ReadFile(std::string(PrefFolderGetMainFolder()) + "/Escape.brd").empty());
    EXPECT_EQ(SETS_NUM_BUILT_IN, sets->GetSets());
}

TEST_F(SetsTest, CreatingSavingAndDeletingTouchOnlyUserBoards) {
    ASSERT_EQ(1, sets->CreateNewSet("New"));
    const std::string file = SettingsBoards() + "/New.brd";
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
    sets->GetCurrentSet()->table_shape = 6;
    EXPECT_EQ(1, sets->SaveCurSet());
    EXPECT_NE(std::string::npos, vtest::ReadFile(file).find("TABLE_SHAPE: 6\r\n"));
    sets->DeleteCurrentSet();
    EXPECT_TRUE(vtest::ReadFile(file).empty());
    EXPECT_EQ(SETS_NUM_BUILT_IN, sets->GetNumSets());
    EXPECT_EQ(SETS_NUM_BUILT_IN - 1, board());
}

TEST(SetsTables, StandardTexturesByNameAndPictureSizesByQuality) {
    EXPECT_EQ(0, Sets::GetStandardTextureNum(""));
    EXPECT_EQ(0, Sets::GetStandardTextureNum(nullptr));
    EXPECT_EQ(14, Sets::GetStandardTextureNum("Wood & Velvet 1"));
    EXPECT_EQ(0, Sets::GetStandardTextureNum("wood"));
    struct {
        int quality, table, background, tile;
    } cases[] = {{0, 512, 256, 128}, {1, 1024, 512, 256}, {2, 2048, 1024, 512}, {7, 1024, 512, 256}};
    for (const auto& c : cases) {
        const SetsPictureSizes s = SetsGetPictureSizes(c.quality);
        EXPECT_EQ(c.table, s.table) << c.quality;
        EXPECT_EQ(c.background, s.background) << c.quality;
        EXPECT_EQ(c.tile, s.tile) << c.quality;
        EXPECT_EQ(s.table / 4, s.tile);
    }
}

EngUInt32 Px(unsigned r, unsigned g, unsigned b) { return EngTgaMakePixel(255, r, g, b); }

TEST(SetsTables, GradientBlendsMidGreyToTheColourAndLightensOrDarkensTheRest) {
    const float red[3] = {1.0f, 0.0f, 0.0f}, blue[3] = {0.0f, 0.0f, 1.0f};
    struct Case {
        int type, x, y;
        EngUInt32 pixel, expected;
    } cases[] = {
        {0, 5, 5, Px(128, 128, 128), Px(128, 128, 128)},  // no gradient
        {1, 0, 0, Px(128, 128, 128), Px(255, 0, 0)},      // colour 1 exactly
        {1, 9, 9, Px(255, 0, 64), Px(255, 0, 0)},         // lighter keeps 255, darker clamps to 0
        {1, 3, 3, Px(200, 200, 200), Px(255, 144, 144)},  // 255 - 255 * 55 / 127 truncated
        {2, 0, 0, Px(128, 128, 128), Px(0, 0, 255)},      // colour 2 on row 0
        {2, 0, 255, Px(128, 128, 128), Px(255, 0, 0)},    // colour 1 on the last row
        {3, 0, 0, Px(128, 128, 128), Px(255, 0, 0)},      // colour 1 on column 0
        {3, 255, 0, Px(128, 128, 128), Px(0, 0, 255)},
        {4, 255, 0, Px(128, 128, 128), Px(0, 0, 255)},
        {5, 255, 255, Px(128, 128, 128), Px(255, 0, 0)},
        {6, 255, 255, Px(128, 128, 128), Px(0, 0, 255)},
        {7, 255, 0, Px(128, 128, 128), Px(255, 0, 0)},
        {2, 0, 128, Px(128, 128, 128), Px(128, 0, 127)},  // half way
    };
    for (const Case& c : cases) {
        const SetsGradient g = SetsMakeGradient(c.type, red, blue, 256, 256);
        EXPECT_EQ(c.expected, SetsGradientPixel(g, c.x, c.y, c.pixel))
            << "type " << c.type << " at " << c.x << "," << c.y << std::hex << " got "
            << SetsGradientPixel(g, c.x, c.y, c.pixel);
    }
    // Alpha is kept.
    const SetsGradient g = SetsMakeGradient(1, red, blue, 256, 256);
    EXPECT_EQ(0x40u, SetsGradientPixel(g, 0, 0, EngTgaMakePixel(0x40, 128, 128, 128)) >> 24);
}

// A 2 x 2 picture whose four pixels differ: A B on top, C D below (RGBA).
const unsigned char kQuad[16] = {10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 40, 0, 0, 255};
enum { A = 10, B = 20, C = 30, D = 40, GREY = 127 };  // 0.5 of 255, truncated

unsigned RedAt(EngTga& image, int x, int y) { return (image.m_data[(size_t)y * image.m_width + x] >> 16) & 0xFF; }

TEST(SetsTables, TilingLaysCopiesMirroredInTheSecondAndFourthCells) {
    struct Case {
        int tx, ty;
        int xs[4], ys[2];  // where the image is read
        unsigned top[4], bottom[4];  // red at xs on rows ys[0] and ys[1]
    } cases[] = {
        {0, 0, {0, 127, 128, 255}, {0, 255}, {A, A, B, B}, {C, C, D, D}},    // one copy
        {-1, -3, {0, 127, 128, 255}, {0, 255}, {A, A, B, B}, {C, C, D, D}},  // both below 0: one copy
        {1, 0, {0, 127, 128, 255}, {0, 255}, {A, B, A, B}, {C, D, C, D}},    // halves
        {2, 0, {0, 127, 128, 255}, {0, 255}, {A, B, B, A}, {C, D, D, C}},    // the right half mirrored
        {0, 2, {0, 127, 128, 255}, {127, 128}, {C, C, D, D}, {C, C, D, D}},  // the lower half upside down
        {3, 0, {0, 63, 64, 127}, {0, 255}, {A, B, A, B}, {C, D, C, D}},      // quarters
        {4, 4, {0, 63, 64, 127}, {0, 64}, {A, B, B, A}, {C, D, D, C}},       // every second quarter mirrored
        {5, 0, {0, 127, 128, 255}, {0, 255}, {GREY, GREY, GREY, GREY}, {GREY, GREY, GREY, GREY}},  // no such tiling
        {2, -1, {0, 127, 128, 255}, {0, 255}, {GREY, GREY, GREY, GREY}, {GREY, GREY, GREY, GREY}},
    };
    for (const Case& c : cases) {
        EngTga image(256, 256, 32, 0.5f, 0.5f, 0.5f, 1.0f);
        unsigned char quad[16];
        memcpy(quad, kQuad, sizeof(quad));
        ASSERT_TRUE(SetsTileData(&image, quad, 2, 2, 32, c.tx, c.ty));
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(c.top[i], RedAt(image, c.xs[i], c.ys[0])) << c.tx << "," << c.ty << " x " << c.xs[i];
            EXPECT_EQ(c.bottom[i], RedAt(image, c.xs[i], c.ys[1])) << c.tx << "," << c.ty << " x " << c.xs[i];
        }
    }
}

TEST(SetsTables, TilesCoverTheTableRowByRowFromItsFarEdge) {
    const float rect[4] = {-20.0f, -10.0f, 40.0f, 20.0f};
    struct Case {
        int tile;
        float left, top;
    } cases[] = {{0, -20, 10}, {3, 10, 10}, {4, -20, 5}, {5, -10, 5}, {15, 10, -5}};
    for (const Case& c : cases) {
        Vector3d a, b;
        SetsTilePlace(rect, c.tile, &a, &b);
        EXPECT_FLOAT_EQ(c.left, a.x) << c.tile;
        EXPECT_FLOAT_EQ(c.top, a.y) << c.tile;
        EXPECT_FLOAT_EQ(c.left + 10, b.x) << c.tile;
        EXPECT_FLOAT_EQ(c.top - 5, b.y) << c.tile;
        EXPECT_FLOAT_EQ(0, a.z);
    }
}

}  // namespace
