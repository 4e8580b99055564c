// Players' profiles: creating, saving and loading keep every field; damaged,
// foreign and hostile files and names are refused or put back in range.
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "Engine/EngFile.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Game/UserInfoFields.h"
#include "Game/GameTestSupport.h"
#include "ProgramStart.h"

namespace {

using gametest::GameFixture;

// Gives the profile's stored form as a string of exactly USER_INFO_SIZE bytes. The length is
// passed explicitly because the image holds zero bytes that would otherwise end the string early.
// Tests look up fields in it by offset, or compare two whole profiles at once.
std::string Image(const UserInfo& info) {
    EngUInt8 bytes[USER_INFO_SIZE];
    UserInfoToBytes(info, bytes);
    return std::string(reinterpret_cast<char*>(bytes), USER_INFO_SIZE);
}

// Records in `game_options.games` stand in the table's row order, so a solitaire's code has to be
// turned into its row before its record can be reached.
int FullGameNum(const char* code) { return gen_games_table.RowOf(code); }

// Each test gets its own Game over the full table, and `User()` is that game's profile object. To
// see what really reached the disk, most tests save through `User()` and then load with a second
// UserClass, whose memory starts without the saved values.
class UserClassTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game = std::make_unique<Game>(nullptr, "Game", 0, gen_games_table, vtest::ProgramScreens());
    }
    // The game is destroyed before the base fixture is taken down, the reverse of the order in
    // SetUp, so it never outlives what the fixture set up for it.
    void TearDown() override {
        game.reset();
        GameFixture::TearDown();
    }
    UserClass& User() { return *game->GetUser(); }
    // An empty string means UserGetFileName refused the name. The tests of name limits and of
    // unusable names rely on that.
    std::string UserFile(const char* name, UserFileType type) {
        char file[USER_FILE_NAME_SIZE];
        return UserGetFileName(file, name, type) ? file : "";
    }
    // Changes one byte of a file in place.
    void FlipByte(const std::string& file, size_t at, unsigned char mask) {
        // The byte is XORed with the mask, so only the mask's bits change. A failed ASSERT here
        // leaves just this helper: the calling test goes on, with the failure recorded.
        std::string bytes = vtest::ReadFile(file);
        ASSERT_LT(at, bytes.size());
        bytes[at] = (char)(bytes[at] ^ mask);
        ASSERT_TRUE(vtest::WriteFile(file, bytes));
    }

    std::unique_ptr<Game> game;
};

TEST_F(UserClassTest, TheProfileImageHasItsFieldsAtTheirOffsets) {
    ASSERT_EQ(1, User().New("Ann", "United States"));
    UserInfo& u = User().info;
    u.camera_preset = 7;
    u.music_volume = 55;
    u.cursor_speed = 3;
    u.end_state = 2;
    // The four letters are packed with 'u' in the highest byte. Stored lowest byte first they read
    // "RSUu", which the last check of this test expects at offset 10800; those four bytes end the
    // image at 10804.
    u.end_screen = 0x75555352;  // 'uUSR'
    snprintf(u.deck_gen.author, sizeof(u.deck_gen.author), "%s", "Author");
    const std::string image = Image(u);
    ASSERT_EQ(10804u, image.size());
    float version;
    memcpy(&version, image.data(), 4);
    EXPECT_EQ(4.3f, version);
    // The name's field starts at 8 and the country's at 42, which leaves 34 bytes for the name
    // including its terminator.
    EXPECT_EQ("Ann", image.substr(8, 3));
    EXPECT_EQ("United States", image.substr(42, 13));
    EXPECT_EQ(7, image[8696]);
    EXPECT_EQ(2, image[8832]);   // undo level default
    EXPECT_EQ(15, image[8854]);  // flash level default
    // The length of 5 takes in the terminating zero, so this also checks that the code ends after
    // its four letters.
    EXPECT_EQ(std::string("KLON\0", 5), image.substr(10737, 5));  // the chosen solitaire by default
    EXPECT_EQ(39, image[8808]);  // its place in the list of the 87-row table
    EXPECT_EQ("Author", image.substr(9394 + 1024, 6));
    EXPECT_EQ(55, image[10711]);
    EXPECT_EQ(0, image[10714]);  // date format of the United States
    EXPECT_EQ(1, image[10718]);
    EXPECT_EQ(3, image[10720]);
    EXPECT_EQ(3, image[10724]);
    EXPECT_EQ("6019", image.substr(10725, 4));
    EXPECT_EQ(1, image[10736]);
    EXPECT_EQ(2, image[10796]);
    EXPECT_EQ("RSUu", image.substr(10800, 4));  // little-endian
}

TEST_F(UserClassTest, SaveAndLoadKeepEveryField) {
    ASSERT_EQ(1, User().New("Ann", "France"));
    // Every field of the profile and of the per-game options gets a value of
    // its own: random bytes, put in range the way a read file would be.
    std::mt19937 random(42);
    // The generator's seed is fixed, so every run fills the profile with the same bytes and a
    // failure can be repeated.
    EngUInt8 bytes[USER_INFO_SIZE];
    for (EngUInt8& b : bytes) b = (EngUInt8)random();
    UserInfo filled;
    UserInfoFromBytes(bytes, &filled);
    // The version and the name can't stay random: a profile with a wrong version is refused on
    // loading, and the name has to be the one the files are saved and looked up under.
    filled.version = USER_VERSION;
    snprintf(filled.name, sizeof(filled.name), "%s", "Ann");
    filled.music_volume = 40;
    filled.choice_10710 = 0;
    User().info = filled;
    for (int i = 0; i < gen_games_table.count; i++) {
        UserGameOptionsGame& g = User().game_options.games[i];
        // The values differ from row to row, so a record that lands in the wrong row shows up. Row
        // 5, for example, gets 1, 15, -5, 35 and 5001. The negative number checks that the sign
        // survives, and the autoplay level stays within 0 to 3.
        g = UserGameOptionsGame{(EngUInt8)(i % 4), i * 3, -i, i * 7, (EngUInt32)(i * 1000 + 1)};
    }
    User().favourites.count = 2;
    snprintf(User().favourites.codes[0], USER_FAVOURITE_SIZE, "%s", "KLON");
    snprintf(User().favourites.codes[1], USER_FAVOURITE_SIZE, "%s", "SPID");
    ASSERT_EQ(1, User().Save());
    // The copies are taken after Save, so anything Save itself might set in the profile is part of
    // what the second object is expected to read.
    const UserInfo saved = User().info;
    const UserGameOptions saved_options = User().game_options;

    UserClass other(game.get(), gen_games_table);
    ASSERT_EQ(1, other.Load("Ann", 0, nullptr, 0));
    // Loading changes two fields on purpose: it counts the load, and it derives the animation
    // speed from the game speed, 12 for a game speed of 1 and 7 for any other. Everything else
    // must match byte for byte, so only these two are adjusted before the images are compared.
    UserInfo expected = saved;
    expected.load_count++;
    expected.animation_speed = saved.game_speed == 1 ? 12.0f : 7.0f;
    EXPECT_EQ(Image(expected), Image(other.info));
    for (int i = 0; i < gen_games_table.count; i++) {
        const UserGameOptionsGame& a = saved_options.games[i];
        const UserGameOptionsGame& b = other.game_options.games[i];
        EXPECT_EQ(a.autoplay, b.autoplay);
        EXPECT_EQ(a.games_counted, b.games_counted);
        EXPECT_EQ(a.world_min_score, b.world_min_score);
        EXPECT_EQ(a.running_score, b.running_score);
        EXPECT_EQ(a.play_time, b.play_time);
    }
    EXPECT_EQ(2, other.favourites.count);
    EXPECT_STREQ("SPID", other.favourites.codes[1]);
    EXPECT_STREQ("Ann", resolution.last_player);
    EXPECT_NEAR(6.019f, other.GetGameVersionFromUserOptions(), 1e-6);
    // The encrypted files are 16 bytes longer than their plain contents, for the counter block in
    // front: 10804 + 16 = 10820 for the profile, and likewise for the options.
    EXPECT_EQ(10820u, vtest::ReadFile(UserFile("Ann", USER_FILE_PROFILE)).size());
    EXPECT_EQ(16u + UserGameOptionsSize(gen_games_table.count),
              vtest::ReadFile(UserFile("Ann", USER_FILE_GAME_OPTIONS)).size());
    EXPECT_EQ(1004u, vtest::ReadFile(UserFile("Ann", USER_FILE_FAVOURITES)).size());
}

TEST_F(UserClassTest, NewPlayersDefaults) {
    ASSERT_EQ(1, User().New("Bea", "Germany"));
    const UserInfo& u = User().info;
    // The date format follows the player's country: 1 for Germany here, while the United States
    // gives 0 in the image test.
    EXPECT_EQ(1, u.date_format);
    EXPECT_GE(u.id, 1);
    EXPECT_LE(u.id, 30000);
    EXPECT_EQ(1, u.camera_preset);
    EXPECT_EQ(-1, u.end_state);
    EXPECT_EQ(-1, u.end_screen);
    EXPECT_EQ(-1, u.last_tip);
    EXPECT_FLOAT_EQ(31.1f, u.cameras.cam[11].fov);
    EXPECT_FLOAT_EQ(15.0f, u.lights.height);
    EXPECT_EQ(1, u.sets.board);
    EXPECT_EQ(1, u.deck.deck_num);
    // The default autoplay level depends on the solitaire, so a new player's records are not
    // simply zero. Code that creates or resets a record has to take the level from the game's row.
    const struct {
        const char* code;
        int level;
    } autoplay[] = {{"KLON", 1}, {"SHAM", 2}, {"QOIT", 3}, {"PYRA", 0}, {"SIRT", 0}};
    for (const auto& a : autoplay)
        EXPECT_EQ(a.level, User().game_options.games[FullGameNum(a.code)].autoplay) << a.code;
}

TEST_F(UserClassTest, AProfileOfTheWrongSizeIsRefusedAndDeletedOnlyWhenAsked) {
    ASSERT_EQ(1, User().New("Cy", "Spain"));
    const std::string file = UserFile("Cy", USER_FILE_PROFILE);
    const std::string good = vtest::ReadFile(file);
    // One byte less and one byte more than the right 10820: resize cuts the last byte off or adds
    // a zero. With the last argument 0, Load must refuse the file but leave it in place.
    for (size_t size : {10819u, 10821u}) {
        std::string bytes = good;
        bytes.resize(size, '\0');
        ASSERT_TRUE(vtest::WriteFile(file, bytes));
        UserClass reader(game.get(), gen_games_table);
        EXPECT_EQ(0, reader.Load("Cy", 0, nullptr, 0)) << size;
        EXPECT_TRUE(EngFileExists(file.c_str()));
    }
    // The file on disk is still the 10821-byte one from the loop's last pass. With the last
    // argument 1 the same refusal also deletes the profile and the options saved with it.
    UserClass reader(game.get(), gen_games_table);
    EXPECT_EQ(0, reader.Load("Cy", 0, nullptr, 1));
    EXPECT_FALSE(EngFileExists(file.c_str()));
    EXPECT_FALSE(EngFileExists(UserFile("Cy", USER_FILE_GAME_OPTIONS).c_str()));

    // A profile that is not there is no reason to delete the player's rest.
    ASSERT_EQ(1, User().Save());
    // Save has just written the player's files again from memory, and now only the profile is
    // taken away. Load fails as before and is asked to delete, but a missing profile must not cost
    // the player the options file.
    ASSERT_EQ(1, EngFileDelete(file.c_str(), 1));
    EXPECT_EQ(0, reader.Load("Cy", 0, nullptr, 1));
    EXPECT_TRUE(EngFileExists(UserFile("Cy", USER_FILE_GAME_OPTIONS).c_str()));
}

TEST_F(UserClassTest, OptionsOfAnotherVersionGiveTheDefaults) {
    ASSERT_EQ(1, User().New("Dee", "Chile"));
    // Both values differ from Klondike's defaults, 1 and 0, so the checks at the end can tell
    // defaults from options that were read after all.
    User().game_options.games[FullGameNum("KLON")].autoplay = 3;
    User().game_options.games[FullGameNum("KLON")].play_time = 999;
    ASSERT_EQ(1, User().Save());
    // The options' first float becomes 4.0: decrypt, change, encrypt again.
    const std::string file = UserFile("Dee", USER_FILE_GAME_OPTIONS);
    std::vector<EngUInt8> plain(UserGameOptionsSize(gen_games_table.count));
    ASSERT_EQ(1, EngEncryptionReadFromFileAndDecrypt(file.c_str(), plain.data(), (unsigned)plain.size()));
    const float four = 4.0f;
    memcpy(plain.data(), &four, 4);
    // Encrypting again keeps the file's size and form right, so the version is the only thing Load
    // can object to. The load itself still succeeds: options of another version cost the player
    // the options, not the profile.
    ASSERT_EQ(1, EngEncryptionEncryptAndWriteToFile(file.c_str(), plain.data(), (unsigned)plain.size()));

    UserClass reader(game.get(), gen_games_table);
    ASSERT_EQ(1, reader.Load("Dee", 0, nullptr, 0));
    EXPECT_EQ(1, reader.game_options.games[FullGameNum("KLON")].autoplay);
    EXPECT_EQ(0u, reader.game_options.games[FullGameNum("KLON")].play_time);
    EXPECT_FLOAT_EQ(USER_GAME_OPTIONS_VERSION, reader.game_options.version);
}

// The options file read by a table other than the one that wrote it: each
// solitaire's record follows its code, a row the file lacks gets its
// defaults, a record of a row gone is left out; a file of the 87-row table's
// time is read by that table's order. Bytes of neither form are refused and
// change nothing.
TEST(UserGameOptionsFile, RecordsFollowTheirCodes) {
    const GenGamesTable& shipped = gen_games_table;
    UserGameOptions written;
    written.version = USER_GAME_OPTIONS_VERSION;
    // The counts start at 1, so no written record can be mistaken for the zeros of a default one.
    for (int r = 0; r < shipped.count; r++)
        written.games.push_back(UserGameOptionsGame{(EngUInt8)(r % 4), r + 1, r + 2, r + 3, (EngUInt32)r + 4});
    const std::vector<EngUInt8> keyed = UserGameOptionsToBytes(written, shipped);

    std::vector<GenGame> rows(shipped.rows + 1, shipped.rows + shipped.count);  // the first row gone
    GenGame added = *shipped.Find("SIRT");
    snprintf(added.code, sizeof(added.code), "%s", "NEW1");
    // One row is gone and one is added, so the number of rows is unchanged and only the codes can
    // reveal the difference. Rows 0 to 4 now hold the shipped rows 1 to 5, row 5 is the new code,
    // and from row 6 on the places agree again.
    rows.insert(rows.begin() + 5, added);
    // The table points into `rows` without owning it, so the vector must not grow or shrink from
    // here on.
    const GenGamesTable other = {rows.data(), (int)rows.size()};
    UserGameOptions read;
    ASSERT_TRUE(UserGameOptionsFromBytes(keyed.data(), keyed.size(), other, &read));
    ASSERT_EQ(rows.size(), read.games.size());
    for (int r = 0; r < other.count; r++) {
        // A negative row means the writing table had no such code, and zeros are expected.
        // Autoplay is left out of the comparison because its default varies by solitaire.
        const int was = shipped.RowOf(rows[r].code);
        const UserGameOptionsGame expected = was < 0 ? UserGameOptionsGame{} : written.games[was];
        EXPECT_EQ(expected.games_counted, read.games[r].games_counted) << rows[r].code;
        EXPECT_EQ(expected.play_time, read.games[r].play_time) << rows[r].code;
    }

    std::vector<EngUInt8> by_row(USER_GAME_OPTIONS_BY_ROW_SIZE, 0);
    const float five = USER_GAME_OPTIONS_VERSION_BY_ROW;
    memcpy(by_row.data(), &five, 4);
    // In the form by row, a four-byte version is followed directly by the records, with no codes,
    // so a record is found by its place alone. Its first byte is the autoplay level and the games
    // counted start four bytes in; the low byte is enough for 77.
    const int klondike = 4 + 39 * USER_GAME_OPTIONS_GAME_SIZE;  // its place in that table
    by_row[klondike] = 2;
    by_row[klondike + 4] = 77;
    ASSERT_TRUE(UserGameOptionsFromBytes(by_row.data(), by_row.size(), other, &read));
    EXPECT_EQ(2, read.games[other.RowOf("KLON")].autoplay);
    EXPECT_EQ(77, read.games[other.RowOf("KLON")].games_counted);
    EXPECT_FLOAT_EQ(USER_GAME_OPTIONS_VERSION, read.version);

    // The record count sits in the four bytes after the version. Changing it in a copy leaves the
    // length as it was, so count and size disagree.
    auto with_count = [&](EngUInt32 count) {
        std::vector<EngUInt8> b = keyed;
        memcpy(&b[4], &count, 4);
        return b;
    };
    // Each entry breaks one condition. The largest count matters because multiplying it by a
    // record's size in 32 bits would wrap round, so a size check must not depend on such a
    // product. The all-zero bytes have the right length but a version of 0.
    const struct {
        const char* what;
        std::vector<EngUInt8> bytes;
    } refused[] = {
        {"cut short", std::vector<EngUInt8>(keyed.begin(), keyed.end() - 1)},
        {"a record more counted", with_count((EngUInt32)shipped.count + 1)},
        {"a count past any size", with_count(0xffffffffu)},
        {"by row, of another size", std::vector<EngUInt8>(by_row.begin(), by_row.end() - 1)},
        {"another version", std::vector<EngUInt8>(keyed.size(), 0)},
        {"nothing", {}},
    };
    for (const auto& c : refused) {
        // The target starts with a version no file here uses and with no records, so anything
        // written before the refusal would be noticed.
        UserGameOptions untouched;
        untouched.version = 1.5f;
        EXPECT_FALSE(UserGameOptionsFromBytes(c.bytes.data(), c.bytes.size(), shipped, &untouched)) << c.what;
        EXPECT_FLOAT_EQ(1.5f, untouched.version) << c.what;
        EXPECT_TRUE(untouched.games.empty()) << c.what;
    }
}

// The limits lie one apart: 31 letters can be created and loaded, 32 still give a file name but
// are refused as a player, and 33 don't even give a file name.
TEST_F(UserClassTest, NameLengthsAtTheLimits) {
    const std::string n31(31, 'a'), n32(32, 'b'), n33(33, 'c');
    ASSERT_EQ(1, User().New(n31.c_str(), "Peru"));
    UserClass reader(game.get(), gen_games_table);
    EXPECT_EQ(1, reader.Load(n31.c_str(), 0, nullptr, 0));

    EXPECT_NE("", UserFile(n32.c_str(), USER_FILE_PROFILE));
    EXPECT_EQ(0, User().New(n32.c_str(), "Peru"));  // it could never be saved
    EXPECT_EQ(0, reader.Load(n32.c_str(), 0, nullptr, 0));
    EXPECT_TRUE(vtest::LogCapture::Contains("Name not ok"));

    EXPECT_EQ("", UserFile(n33.c_str(), USER_FILE_PROFILE));
    EXPECT_TRUE(vtest::LogCapture::Contains("Name too long"));
}

TEST_F(UserClassTest, NamesThatAreNotOneFileNameWriteNothing) {
    for (const char* name : {"../x", ".x", "..", "a/b"}) {
        EXPECT_EQ("", UserFile(name, USER_FILE_PROFILE)) << name;
        EXPECT_EQ(0, User().New(name, "Peru")) << name;
        // Load is asked to delete on failure here, so a refused name must stop it before it
        // reaches any file.
        EXPECT_EQ(0, User().Load(name, 0, nullptr, 1)) << name;
    }
    // Nothing but the settings file beside "Users", and "Users" empty.
    const std::string main = PrefFolderGetMainFolder();
    // Resolved from the "Users" folder, "../x" would put its profile here, one level up.
    EXPECT_FALSE(EngFileExists((main + "/x.usr").c_str()));
    DirList list;
    ASSERT_EQ(1, list.OpenDir(PrefFolderGetSubFolder("Users", 1), nullptr, nullptr));
    EXPECT_EQ(0, list.CountMatchedFilesInDir());
    list.CloseDir();
}

TEST_F(UserClassTest, FlippedCipherBytesAreClampedOrRefused) {
    ASSERT_EQ(1, User().New("Eve", "Italy"));
    const std::string file = UserFile("Eve", USER_FILE_PROFILE);
    const std::string good = vtest::ReadFile(file);
    const size_t counter = 16;  // the counter block comes first; the cipher flips the same plain bit
    struct Case {
        const char* what;
        size_t at;
        unsigned char mask;
        // Whether the profile should still load: an option out of range is put back in range,
        // while a wrong version refuses the whole file.
        bool loads;
    } cases[] = {
        {"camera preset", USER_AT_CAMERA_PRESET, 0x80, true},
        {"foundation effects", 8833, 0x40, true},
        {"music volume", 10711, 0x80, true},
        {"light position", USER_AT_LIGHTS + 20, 0x20, true},
        {"name terminator", USER_AT_NAME + 33, 0x41, true},
        {"version", USER_AT_VERSION + 3, 0x01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The good file is put back for each case, so the flips don't add up.
        ASSERT_TRUE(vtest::WriteFile(file, good));
        FlipByte(file, counter + c.at, c.mask);
        UserClass reader(game.get(), gen_games_table);
        ASSERT_EQ(c.loads ? 1 : 0, reader.Load("Eve", 0, nullptr, 0));
        if (!c.loads) continue;
        EXPECT_GE(reader.info.camera_preset, 0);
        EXPECT_LE(reader.info.camera_preset, 9);
        EXPECT_LE(reader.info.foundation_effects, 3);
        EXPECT_GE(reader.info.music_volume, 1);
        EXPECT_LE(reader.info.music_volume, 100);
        EXPECT_LE(reader.info.lights.position, 8);
        EXPECT_STREQ("Eve", reader.info.name);
    }
}

// A profile is the player its file names: a copy of another player's file,
// or one whose stored name is damaged, loads and saves under its own file's
// name and never writes over the player it was copied from.
TEST_F(UserClassTest, AProfileTakesTheNameOfItsFile) {
    ASSERT_EQ(1, User().New("Ann", "Spain"));
    const std::string ann = vtest::ReadFile(UserFile("Ann", USER_FILE_PROFILE));
    const std::string carl = UserFile("Carl", USER_FILE_PROFILE);
    const size_t counter = 16;
    struct Case {
        const char* what;
        size_t at;
        // XOR with 'A' turns the stored name's first letter into a zero, which empties the name;
        // XOR with 'A' ^ '/' turns it into a slash, which no name may hold. The mask 0 leaves the
        // copy unchanged.
        unsigned char mask;
    } cases[] = {{"copied", 0, 0}, {"stored name emptied", USER_AT_NAME, 'A'}, {"stored name not valid", USER_AT_NAME, 'A' ^ '/'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(vtest::WriteFile(carl, ann));
        if (c.mask) FlipByte(carl, counter + c.at, c.mask);
        UserClass reader(game.get(), gen_games_table);
        ASSERT_EQ(1, reader.Load("Carl", 0, nullptr, 0));
        EXPECT_STREQ("Carl", reader.info.name);
        EXPECT_EQ(1, reader.Save());
        EXPECT_TRUE(ann == vtest::ReadFile(UserFile("Ann", USER_FILE_PROFILE))) << "Ann.usr was written";
        // A fresh object shows that the saved copy is itself a good profile: it goes by its file's
        // name but keeps the country that came with the copied contents.
        UserClass again(game.get(), gen_games_table);
        ASSERT_EQ(1, again.Load("Carl", 0, nullptr, 0));
        EXPECT_STREQ("Carl", again.info.name);
        EXPECT_STREQ("Spain", again.info.country);
    }
}

TEST_F(UserClassTest, FavouritesOfADamagedOrShortFileAreEmpty) {
    ASSERT_EQ(1, User().New("Fay", "Japan"));
    User().favourites.count = 1;
    snprintf(User().favourites.codes[0], USER_FAVOURITE_SIZE, "%s", "KLON");
    ASSERT_EQ(1, User().Save());
    const std::string file = UserFile("Fay", USER_FILE_FAVOURITES);
    std::string bytes = vtest::ReadFile(file);
    const std::string good = bytes;

    // The count is at the very start of this file, with no counter block before it, so the byte
    // can be set directly. Load still returns 1: bad favourites are emptied without refusing the
    // player.
    bytes[0] = (char)201;  // a count above 200
    ASSERT_TRUE(vtest::WriteFile(file, bytes));
    UserClass reader(game.get(), gen_games_table);
    ASSERT_EQ(1, reader.Load("Fay", 0, nullptr, 0));
    EXPECT_EQ(0, reader.favourites.count);
    EXPECT_STREQ("", reader.favourites.codes[0]);

    // One byte short of the full 1004, with a valid count, so only the length can give it away.
    ASSERT_TRUE(vtest::WriteFile(file, good.substr(0, 1003)));
    ASSERT_EQ(1, reader.Load("Fay", 0, nullptr, 0));
    EXPECT_EQ(0, reader.favourites.count);
}

TEST_F(UserClassTest, CheckOnlyReadsTheAutoloadFlagAndKeepsTheCurrentPlayer) {
    ASSERT_EQ(1, User().New("Gil", "Kenya"));
    User().AlwaysLoadCurrentUser();
    ASSERT_EQ(1, User().Save());
    UserClass reader(game.get(), gen_games_table);
    char autoload = 0;
    // With the second argument 1, Load only reports the flag through the pointer. The object stays
    // unloaded and its name empty, so asking about one player doesn't replace the current one.
    EXPECT_EQ(1, reader.Load("Gil", 1, &autoload, 0));
    EXPECT_EQ(1, autoload);
    EXPECT_EQ(0, reader.IsLoaded());
    EXPECT_STREQ("", reader.info.name);
    EXPECT_EQ(0, reader.Load("Nobody", 1, &autoload, 0));
}

}  // namespace
