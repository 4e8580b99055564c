/*
 * Checks the engine's folder, path, directory-listing and trash functions against a real file
 * system. The folder tests create a TempHome first and compare the returned paths with ones built
 * from home.Path(), so that object has to exist before the first engine call. Failures are
 * observed through the debug log as well as the result: the log is cleared, the call made and the
 * message looked up. The DirList tests go through open, prepare, repeated next and cleanup, in
 * that order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataTestLog.h"
#include "Engine/EngFolders.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Expected paths are built from this fixed place below the home instead of being asked from the
// engine, so a wrong base there shows as a mismatch.
std::string DataHome(const vtest::TempHome& home) { return home.Path() + "/.local/share"; }

// Runs one whole pass from prepare to cleanup, so a list that is still open can be passed in
// again. The empty string marks the end, as no file name is empty. Names come in the order the
// list yields them, so callers compare sets or counts.
std::vector<std::string> ListAll(DirList* list) {
    std::vector<std::string> names;
    EXPECT_EQ(list->PrepareToGetFilenamesInDir(), 1);
    for (const char* n = list->GetNextFilenameInDir(); *n; n = list->GetNextFilenameInDir()) names.push_back(n);
    EXPECT_STREQ(list->GetNextFilenameInDir(), "");  // stays at the end
    EXPECT_EQ(list->CleanupAfterGettingFilenamesInDir(), 1);
    return names;
}

}  // namespace

TEST(PrefFolder, MainFolderNeedsAName) {
    vtest::TempHome home;
    DebugClearLog();
    EXPECT_STREQ(PrefFolderGetMainFolder(), ".");
    EXPECT_TRUE(datatest::Logged("Folder name is empty"));
    // A name of 128 characters is refused. As with the missing name above, the result is "." and
    // not null, so it can still be used as a path.
    std::string long_name(128, 'a');
    EXPECT_STREQ(PrefFolderSetup(long_name.c_str(), 0, nullptr, 1), ".");
    EXPECT_TRUE(datatest::Logged("Invalid folder name"));
}

TEST(PrefFolder, SettingsFolderAndSubFoldersUnderTheDataHome) {
    vtest::TempHome home;
    std::string main = DataHome(home) + "/Brackwen/Vellamy";
    EXPECT_EQ(std::string(PrefFolderSetup("Vellamy", 1, nullptr, 1)), main);
    EXPECT_TRUE(fs::is_directory(main));
    // Setup also decides where the log goes: its file name now lies in the main folder.
    EXPECT_EQ(std::string(DebugGetLogFilename()), main + "/LogFile.txt");

    // The last argument says whether the folder is made: 0 only gives the path, 1 also creates it.
    // Two different names are used so that one call can't affect the check of the other.
    EXPECT_EQ(std::string(PrefFolderGetSubFolder("Scores", 0)), main + "/Scores");
    EXPECT_FALSE(fs::exists(main + "/Scores"));
    EXPECT_EQ(std::string(PrefFolderGetSubFolder("Users", 1)), main + "/Users");
    EXPECT_TRUE(fs::is_directory(main + "/Users"));
    EXPECT_EQ(std::string(PrefFolderGetMainFolderWithFileAppended("Resolution.dat")), main + "/Resolution.dat");
    EXPECT_EQ(std::string(PrefFolderGetSubFolderWithFileAppended("Users", "a.usr", 1)), main + "/Users/a.usr");
    // The maker's shared folder is made only when something is to go there.
    const std::string common = DataHome(home) + "/Brackwen/Common";
    EXPECT_EQ(std::string(PrefFolderGetBrackwenCommonFolder(0)), common);
    EXPECT_EQ(std::string(PrefFolderGetBrackwenCommonSubFolder("Card Decks", 0)), common + "/Card Decks");
    // Has to be checked before the next call, which passes 1 and makes "Card Decks" together with
    // its parent.
    EXPECT_FALSE(fs::exists(common));
    EXPECT_EQ(std::string(PrefFolderGetBrackwenCommonSubFolder("Card Decks", 1)), common + "/Card Decks");
    EXPECT_TRUE(fs::is_directory(common + "/Card Decks"));
}

// A refused name gives the parent folder itself, so the caller still gets a path, but one that
// doesn't lead out of the folder.
TEST(PrefFolder, UnsafeNamesStayInsideTheirFolder) {
    vtest::TempHome home;
    std::string main = PrefFolderSetup("Vellamy", 0, nullptr, 1);
    std::string long_name(128, 'x');
    // Covers names that begin with a dot, a name with a slash, the empty name and one of 128
    // characters.
    const char* bad[] = {"../escape", "..", ".", ".hidden", "a/b", "", long_name.c_str()};
    for (const char* name : bad) {
        // Cleared in each round, or the message logged for an earlier name would satisfy the check
        // for this one.
        DebugClearLog();
        EXPECT_EQ(std::string(PrefFolderGetSubFolder(name, 1)), main) << name;
        EXPECT_TRUE(datatest::Logged("Invalid sub folder name")) << name;
        EXPECT_EQ(std::string(PrefFolderGetMainFolderWithFileAppended(name)), main) << name;
        std::string docs_sub = PrefFolderGetMyDocsSubFolder("Vellamy", 1);
        EXPECT_EQ(std::string(PrefFolderGetMyDocsSubSubFolder("Vellamy", name, 1)), docs_sub) << name;
    }
    // These are the places "../escape" would reach from Brackwen/Vellamy and from
    // Documents/Vellamy.
    EXPECT_FALSE(fs::exists(DataHome(home) + "/Brackwen/escape"));
    EXPECT_FALSE(fs::exists(home.Path() + "/Documents/escape"));
}

TEST(PrefFolder, PreferencesBaseWhenApplicationSupportIsNotSelected) {
    vtest::TempHome home;
    EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(0);
    EXPECT_EQ(std::string(PrefFolderSetup("Vellamy", 0, nullptr, 0)), home.Path() + "/.config/Brackwen/Vellamy");
    // The switch is global and outlives the test, and other tests expect paths below .local/share.
    // The check above is an EXPECT, so this line is reached even if it fails.
    EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(1);
}

TEST(PrefFolder, DocumentsAndDesktopFollowUserDirs) {
    vtest::TempHome home;
    fs::create_directories(home.Path() + "/.config");
    // Written before the first lookup. "$HOME/Papers" has to come back with the home path filled
    // in, and the comment line has to be passed over.
    vtest::WriteFile(home.Path() + "/.config/user-dirs.dirs",
                     "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DESKTOP_DIR=\"$HOME/\"\n");
    EXPECT_EQ(std::string(PrefFolderGetMyDocsFolder()), home.Path() + "/Papers");
    EXPECT_EQ(std::string(PrefFolderGetMyDocsSubSubFolder("Brackwen", "Card Decks", 1)),
              home.Path() + "/Papers/Brackwen/Card Decks");
    // The test never makes Papers itself, so the call has created all three levels.
    EXPECT_TRUE(fs::is_directory(home.Path() + "/Papers/Brackwen/Card Decks"));
    // A desktop entry that is only $HOME is not used.
    EXPECT_EQ(std::string(PrefFolderGetDesktopSubFolder("Vellamy Printing")),
              home.Path() + "/Desktop/Vellamy Printing");
    // This call takes no create flag; the folder is there after it.
    EXPECT_TRUE(fs::is_directory(home.Path() + "/Desktop/Vellamy Printing"));
}

TEST(PrefFolder, OldFolderMovesToTheDataHomeOnlyWhenNoneIsThere) {
    vtest::TempHome home;
    std::string old_folder = home.Path() + "/.config/Brackwen/Vellamy";
    fs::create_directories(old_folder);
    vtest::WriteFile(old_folder + "/a.usr", "player");
    EXPECT_EQ(PrefFolderMoveOldFolderIfExistsToApplicationSupportFolder_LNX("Vellamy"), 1);
    EXPECT_EQ(vtest::ReadFile(DataHome(home) + "/Brackwen/Vellamy/a.usr"), "player");
    EXPECT_FALSE(fs::exists(old_folder));

    // The first move took the old folder away, so it is built again. The data folder now exists,
    // so the call gives 0 and merges nothing; the new name b.usr would show a partial move.
    fs::create_directories(old_folder);
    vtest::WriteFile(old_folder + "/b.usr", "other");
    EXPECT_EQ(PrefFolderMoveOldFolderIfExistsToApplicationSupportFolder_LNX("Vellamy"), 0);
    EXPECT_TRUE(fs::exists(old_folder + "/b.usr"));
    EXPECT_FALSE(fs::exists(DataHome(home) + "/Brackwen/Vellamy/b.usr"));
    EXPECT_EQ(PrefFolderMoveOldFolderIfExistsToApplicationSupportFolder_LNX("../x"), 0);
}

TEST(EngMiscPath, FileNameInPath) {
    int sep = -1, len = -1;
    // The separator index is that of the last slash, 2 in "/a/b.txt", and the length is that of
    // the whole path, 8, not of the file name.
    EXPECT_STREQ(EngMiscGetFilenameInPathWithFilenameString("/a/b.txt", &sep, &len, 0), "b.txt");
    EXPECT_EQ(sep, 2);
    EXPECT_EQ(len, 8);
    // A slash at the very end is not taken as the separator, so the name keeps it. Both out
    // pointers may be null.
    EXPECT_STREQ(EngMiscGetFilenameInPathWithFilenameString("dir/name/", nullptr, nullptr, 0), "name/");
    // A backslash separates as well.
    EXPECT_STREQ(EngMiscGetFilenameInPathWithFilenameString("c:\\x", nullptr, nullptr, 0), "x");
    DebugClearLog();
    EXPECT_EQ(EngMiscGetFilenameInPathWithFilenameString("plain", nullptr, nullptr, 1), nullptr);
    EXPECT_TRUE(datatest::Logged("No path/filename found"));
    EXPECT_EQ(EngMiscGetFilenameInPathWithFilenameString("a", nullptr, nullptr, 1), nullptr);
    EXPECT_TRUE(datatest::Logged("Path too small"));
}

TEST(DirList, ListsHiddenAndPlainFilesButNotDot) {
    vtest::TempDir dir;
    vtest::WriteFile(dir.File(".hidden"), "h");
    vtest::WriteFile(dir.File("plain.txt"), "p");
    DirList list;
    ASSERT_EQ(list.OpenDir(dir.Path().c_str(), nullptr, nullptr), 1);
    auto names = ListAll(&list);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{".hidden", "plain.txt"}));
    // Takes effect on the next pass without opening the directory again. "." stays out either way.
    list.IncludeParentDirectory(1);
    names = ListAll(&list);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"..", ".hidden", "plain.txt"}));
    EXPECT_EQ(std::string(list.GetFilenameWithPath("plain.txt")), dir.Path() + "/plain.txt");
}

TEST(DirList, FilterIndexCountsAcceptedEntries) {
    vtest::TempDir dir;
    for (const char* n : {"a.txt", "b.dat", "c.txt", "d.dat"}) vtest::WriteFile(dir.File(n), n);
    struct Seen {
        std::vector<std::pair<int, std::string>> calls;
    } seen;
    // The lambda captures nothing, so it can be passed as a plain function pointer; the record of
    // calls reaches it through the data pointer.
    auto filter = [](int index, ENG_CHAR* name, ENG_CHAR*, void* data) -> char {
        static_cast<Seen*>(data)->calls.emplace_back(index, name);
        return std::string(name).find(".txt") != std::string::npos;
    };
    DirList list;
    ASSERT_EQ(list.OpenDir(dir.Path().c_str(), filter, &seen), 1);
    auto names = ListAll(&list);
    EXPECT_EQ(names.size(), 2u);
    // The index given to the filter is the number of entries accepted so far, not of entries seen.
    // In the order b.dat, a.txt, d.dat, c.txt the calls get 0, 0, 1, 1. Replaying the recorded
    // calls makes the check hold for any directory order.
    int accepted = 0;
    for (const auto& call : seen.calls) {
        EXPECT_EQ(call.first, accepted) << call.second;
        if (call.second.find(".txt") != std::string::npos) accepted++;
    }
    // Needs no pass in progress, as ListAll has already cleaned up.
    EXPECT_EQ(list.CountMatchedFilesInDir(), 2);
}

TEST(DirList, PathJoiningAndMisuse) {
    DirList root;
    ASSERT_EQ(root.OpenDir("/", nullptr, nullptr), 1);
    // The root already ends in a slash, so no second one is added.
    EXPECT_STREQ(root.GetFilenameWithPath("tmp"), "/tmp");
    vtest::TempDir dir;
    DirList trailing;
    ASSERT_EQ(trailing.OpenDir((dir.Path() + "/").c_str(), nullptr, nullptr), 1);
    // Any other path is joined with a slash even if it ends in one. The doubled slash still names
    // the same file.
    EXPECT_EQ(std::string(trailing.GetFilenameWithPath("x")), dir.Path() + "//x");

    DirList unopened;
    DebugClearLog();
    EXPECT_EQ(unopened.PrepareToGetFilenamesInDir(), 0);
    EXPECT_TRUE(datatest::Logged("Directory not opened - call DirList::OpenDir() first."));
    // Without an open directory the first name is already the end mark, so a listing loop stops at
    // once.
    EXPECT_STREQ(unopened.GetNextFilenameInDir(), "");
    EXPECT_EQ(unopened.OpenDir((dir.Path() + "/missing").c_str(), nullptr, nullptr), 0);
    EXPECT_TRUE(datatest::Logged("Directory does not exist"));
    EXPECT_EQ(unopened.CleanupAfterGettingFilenamesInDir(), 0);
    EXPECT_TRUE(datatest::Logged("Not getting files in dir"));
}

TEST(Trash, MovesFileWithItsInfoRecord) {
    vtest::TempHome home;
    std::string file = home.Path() + "/old deck.dat";
    vtest::WriteFile(file, "deck");
    EXPECT_EQ(EngFileMoveToTrash(file.c_str()), 1);
    EXPECT_FALSE(fs::exists(file));
    std::string trash = DataHome(home) + "/Trash";
    EXPECT_EQ(vtest::ReadFile(trash + "/files/old deck.dat"), "deck");
    std::string info = vtest::ReadFile(trash + "/info/old deck.dat.trashinfo");
    // The record holds the path percent-encoded, with the space as %20, while the file in the
    // trash keeps its plain name. The search stops at "DeletionDate=" because the time differs
    // from run to run.
    EXPECT_NE(info.find("[Trash Info]\nPath=" + home.Path() + "/old%20deck.dat\nDeletionDate="), std::string::npos);
    DebugClearLog();
    // The file has gone to the trash, so a second call finds nothing to move and gives 0.
    EXPECT_EQ(EngFileMoveToTrash(file.c_str()), 0);
    EXPECT_TRUE(datatest::Logged("File does not exist"));
}
