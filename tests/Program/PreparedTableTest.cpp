// The start's table, prepared when the program is built: a returning
// player's start on the board a new player is given reads its tiles from the
// prepared file, and they equal the same table built at run time from its
// pictures, pixel for pixel. A missing, cut short or other inputs' prepared
// file is logged and the table is built, with the same pixels.
#include <GL/gl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngLanguages.h"
#include "GLTestWindow.h"
#include "GameWindowFixture.h"
#include "Game/Game.h"
#include "Game/Modules.h"
#include "Game/Program.h"
#include "Game/Resolution.h"
#include "Game/Sets.h"
#include "Game/UserClass.h"
#include "Game/GameTestSupport.h"
#include "LogCapture.h"
#include "ProgramStart.h"
#include "TestSupport.h"

namespace {

class PreparedTableTest : public gametest::GameWindowFixture {
protected:
    void SetUp() override {
        VTEST_REQUIRE_DISPLAY();
        gametest::GameFixture::SetUp();
        // A player of an earlier run, on the board every new player is given,
        // with the start-up settings' own table quality.
        ResolutionSetDesktopSizeOverride(1024, 768);
        const ResolutionSettings kept = resolution;
        ResolutionSetDefaultResolution();
        const int default_quality = resolution.table_quality;
        resolution = kept;
        resolution.table_quality = (EngUInt8)default_quality;
        ASSERT_TRUE(vtest::SavePlayerOfAnEarlierRun("Ann", "France", [](UserInfo&) {}));
        ASSERT_TRUE(StartTheGameInAWindow(640, 480));
        ASSERT_TRUE(vtest::ArriveAsSavedPlayer(game.get(), "Ann"));
    }
    void TearDown() override {
        ResolutionSetDesktopSizeOverride(0, 0);
        gametest::GameWindowFixture::TearDown();
    }
};

// Every tile's pixels as uploaded (R, G, B, A), tile 0 first.
std::vector<unsigned char> TablePixels(Sets* sets) {
    std::vector<unsigned char> all;
    for (int i = 0; i < SETS_NUM_TILES; i++) {
        EngTexture* tile = sets->GetTile(i);
        if (!tile->IsOk() || !tile->BindTexture_GL()) return {};
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<unsigned char> pixels((size_t)w * h * 4, 0xAB);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        tile->UnbindTexture_GL();
        all.insert(all.end(), pixels.begin(), pixels.end());
    }
    return all;
}

// The process's working folder (the Resources) for a while.
class InFolder {
public:
    explicit InFolder(const std::string& dir) : back_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(back_); }

private:
    std::filesystem::path back_;
};

TEST_F(PreparedTableTest, StartReadsThePreparedTableAndEqualsTheBuiltOne) {
    Sets* sets = game->GetSets();
    ASSERT_TRUE(sets->IsTableReady());
    EXPECT_TRUE(sets->TableFromPrepared());
    const std::vector<unsigned char> prepared = TablePixels(sets);
    ASSERT_FALSE(prepared.empty());
    // The tiles hold the board's picture, not one flat colour.
    size_t differing_from_first = 0;
    for (size_t i = 0; i < prepared.size(); i += 4) differing_from_first += prepared[i] != prepared[0];
    EXPECT_GT(differing_from_first, prepared.size() / 4 / 2);

    const Set& board = *sets->GetCurrentSet();
    const std::string key = SetsPreparedTableKey(board, sets->GetQuality());
    ASSERT_FALSE(key.empty());
    const std::string prepared_name = SetsPreparedTablePath(board, key, nullptr);
    const std::string whole = vtest::ReadFile(prepared_name);
    ASSERT_FALSE(whole.empty());
    std::string other_inputs = whole;
    other_inputs[12 + key.size() / 2] ^= 1;  // a byte of the stored key
    std::string damaged = whole;  // a block of the tiles changed, the size kept
    for (size_t i = whole.size() / 2; i < whole.size() / 2 + 65536; i++) damaged[i] = (char)(damaged[i] ^ 0x5a);

    struct Case {
        const char* name;
        const char* prepared_bytes;  // null: no prepared file
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"no prepared file", nullptr, "", "No prepared table"},
        {"cut short", "", whole.substr(0, whole.size() - 4096), "Bad prepared table"},
        {"damaged in the middle", "", damaged, "do not match their check"},
        {"empty", "", "", "No prepared table"},
        {"other inputs' file", "", other_inputs, "was made for other inputs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table's pictures alone in a folder, with the prepared file as the case has it.
        vtest::TempDir dir;
        for (const std::string& file : {Sets::PictureFile(board, 0), Sets::TableShapeFile(board)})
            std::filesystem::copy_file(file, dir.File(std::filesystem::path(file).filename().string()));
        if (c.prepared_bytes) {
            ASSERT_TRUE(vtest::WriteFile(dir.File(prepared_name), c.bytes));
        }
        vtest::LogCapture log;
        {
            InFolder in(dir.Path());
            ASSERT_TRUE(sets->BoardLoadTable());
        }
        EXPECT_FALSE(sets->TableFromPrepared());
        EXPECT_TRUE(log.Contains(c.logged));
        const std::vector<unsigned char> built = TablePixels(sets);
        ASSERT_EQ(prepared.size(), built.size());
        size_t differing = 0;
        for (size_t i = 0; i < built.size(); i++) differing += built[i] != prepared[i];
        EXPECT_EQ(0u, differing);
    }
}

}  // namespace
