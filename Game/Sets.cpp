// Boards: the list the player chooses from, the current board's record and
// the ".brd" files.
#include "Game/Sets.h"

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngString.h"
#include "Game/Game.h"
#include "Game/SaveProblems.h"
#include "Game/UserClass.h"

namespace {

const char kBoardsFolder[] = "Boards";
const char kSetsDocumentsFolder[] = "Vellamy";
const char kSetsExtension[] = ".brd";
const int kExtensionLength = 4;
// Folder kinds of a listed board.
const signed char kBuiltInFolder = -1;
const signed char kDocumentsKind = 0;
const signed char kSettingsKind = 1;
// The longest folder path that leaves room for "/" + a name + ".brd".
const size_t kMaxFolderLength = 443;

// The built-in board on the table while the player's own board is not
// listed (its file is missing).
const int kStandInBoard = SETS_NUM_BUILT_IN - 1;

// Only a regular file of a board's size is opened: a FIFO or a device in a
// boards folder would block or never end.
bool IsBoardSizedFile(const char* file) {
    struct stat st;
    return stat(file, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= SETS_MAX_FILE_BYTES;
}

bool EndsWith(const char* text, const char* end) {
    const size_t n = strlen(text), m = strlen(end);
    return n >= m && strcmp(text + n - m, end) == 0;
}

}  // namespace

Sets::Sets(Game* game_p) : game(game_p) {
    assert(game && "No game");
    path[0] = line[0] = name_buffer[0] = 0;
    for (int n = 0; n < SETS_MAX_BOARDS; n++) {
        snprintf(names[n], sizeof(names[n]), "Default Board %d", n + 1);
        folders[n] = kBuiltInFolder;
    }
    current = sets_default_set;
}

Sets::~Sets() { BoardDestroyGraphics(); }

SetOptions* Sets::Options() {
    UserClass* user = game->GetUser();
    return user ? &user->info.sets : nullptr;
}

EngInt32* Sets::GetCurSetVar() {
    SetOptions* o = Options();
    return o ? &o->board : nullptr;
}

void Sets::SetDefaultSettings(Set* set) {
    if (set) *set = sets_default_set;
}

char* Sets::GetDirOrFileName(const char* name, char create, char settings_folder) {
    const char* folder = settings_folder ? PrefFolderGetSubFolder(kBoardsFolder, create)
                                         : PrefFolderGetMyDocsSubSubFolder(kSetsDocumentsFolder, kBoardsFolder, create);
    // The folder functions fall back to a parent folder when they fail: that
    // is no boards folder.
    const size_t length = folder ? strlen(folder) : 0;
    if (!length || length > kMaxFolderLength || !EndsWith(folder, "/Boards")) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid dir <%s>", folder ? folder : "");
        return nullptr;
    }
    if (!name) {
        EngSafeStrcpy(path, folder, sizeof(path));
        return path;
    }
    if (!EngMiscIsSafePathComponent(name, SETS_NAME_SIZE)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid name <%s>", name);
        return nullptr;
    }
    snprintf(path, sizeof(path), "%s/%s%s", folder, name, kSetsExtension);
    return path;
}

char SetsDirListCB(int index, char* name, char* folder, void* context) {
    assert(context);
    return static_cast<Sets*>(context)->DirListCB(index, name, folder);
}

char Sets::DirListCB(int, char* name, char* folder) {
    if (count >= SETS_MAX_BOARDS || !name || !folder) return 0;
    snprintf(name_buffer, sizeof(name_buffer), "%s/%s", folder, name);
    return strlen(name_buffer) >= 5 && EndsWith(name, kSetsExtension) && IsBoardSizedFile(name_buffer);
}

// The boards of one folder, sorted by name so that a board keeps its number
// from one start to the next.
void Sets::AddListedFolder(int kind) {
    const char* folder = GetDirOrFileName(nullptr, 0, (char)kind);
    if (!folder || !EngFileDirectoryExists(folder)) return;
    const std::string dir = folder;
    DirList list;
    if (!list.OpenDir(dir.c_str(), SetsDirListCB, this) || !list.PrepareToGetFilenamesInDir()) return;
    std::vector<std::string> found;
    for (const char* entry = list.GetNextFilenameInDir(); entry && entry[0]; entry = list.GetNextFilenameInDir()) {
        std::string board(entry, strlen(entry) - kExtensionLength);
        if (!board.empty() && board.size() < SETS_NAME_SIZE && EngMiscIsSafePathComponent(board.c_str(), SETS_NAME_SIZE))
            found.push_back(board);
    }
    list.CleanupAfterGettingFilenamesInDir();
    list.CloseDir();
    std::sort(found.begin(), found.end());
    for (const std::string& board : found) {
        if (count >= SETS_MAX_BOARDS) break;
        EngSafeStrcpy(names[count], board.c_str(), sizeof(names[count]));
        folders[count] = (signed char)kind;
        count++;
    }
}

int Sets::GetSets() {
    count = SETS_NUM_BUILT_IN;
    for (int n = 0; n < SETS_NUM_BUILT_IN; n++) folders[n] = kBuiltInFolder;
    AddListedFolder(kDocumentsKind);
    AddListedFolder(kSettingsKind);
    // A board of the player's whose file is missing keeps its number: the
    // file may come back, and only the player's choice changes it.
    SetOptions* o = Options();
    if (o && (o->board < 0 || o->board >= SETS_MAX_BOARDS)) o->board = count - 1;
    LoadCurSet();
    return count;
}

int Sets::ShownBoard() {
    SetOptions* o = Options();
    const int n = o ? o->board : 1;
    return n >= 0 && n < count ? n : kStandInBoard;
}

char Sets::LoadCurSet() {
    const int n = ShownBoard();
    SetOptions* o = Options();
    if (o && n != o->board)
        DebugInfoAlt(__PRETTY_FUNCTION__, "Board %d is not listed: built-in board %d is shown", (int)o->board, n);
    if (n >= 0 && n < SETS_NUM_BUILT_IN) {
        current = sets_default_sets[n];
        return 1;
    }
    current = sets_default_set;
    if (n < 0 || n >= count || !names[n][0]) return 0;
    const char* file = GetDirOrFileName(names[n], 0, folders[n]);
    return file ? ReadBoardFile(file) : 0;
}

char Sets::ReadBoardFile(const char* file) {
    if (!IsBoardSizedFile(file)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not a board file <%s>", file);
        return 0;
    }
    FILE* f = fopen(file, "r");
    if (!f) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open <%s>", file);
        return 0;
    }
    while (fgets(line, sizeof(line), f)) {
        size_t n = strlen(line);
        if (n && line[n - 1] == '\n') line[--n] = 0;
        if (n && line[n - 1] == '\r') line[--n] = 0;
        SetsParseBoardLine(line, &current);
    }
    fclose(f);
    SetsClampBoard(&current);
    return 1;
}

char Sets::SaveSet(const char* name, const Set* set) {
    if (!name || !name[0] || !set) return 0;
    const char* file = GetDirOrFileName(name, 1, 1);
    if (!file) return 0;
    char text[SETS_FILE_SIZE * 2 + 1024];
    const int n = SetsFormatBoard(*set, text, (int)sizeof(text));
    if (n < 0) return 0;
    // Written to NAME.tmp and renamed: a failed write keeps the old board,
    // and is told to the player.
    const char saved = EngFileOpenWriteAndClose(file, 0, text, (EngUInt32)n);
    SaveProblemsNote(SAVE_KIND_BOARD, saved, file);
    return saved;
}

// The player's own board, written as it is now; 0 for a built-in board,
// which is never written.
char Sets::SaveCurSet() {
    SetOptions* o = Options();
    if (!o || o->board < SETS_NUM_BUILT_IN || o->board >= count) return 0;
    return SaveSet(names[o->board], &current);
}

int Sets::CreateNewSet(const char* name) {
    if (!name || !name[0]) return 0;
    const char* file = GetDirOrFileName(name, 1, 1);
    if (!file) return 0;
    // Names are the list's keys: a built-in board's or one in the documents
    // folder is taken as well as a file of the settings folder.
    if (EngFileExists(file) || GetSetNumFromName(name) >= 0) return -1;
    return SaveSet(name, &sets_default_set);
}

void Sets::DeleteCurrentSet() {
    SetOptions* o = Options();
    if (!o || o->board < SETS_NUM_BUILT_IN || o->board >= count) return;
    const char* file = GetDirOrFileName(names[o->board], 0, folders[o->board]);
    if (!file) return;
    EngFileDelete(file, 1);
    GetSets();
    // The player deleted the board: the number names the board now in its
    // place, or the last one.
    if (o->board >= count) o->board = count - 1;
    LoadCurSet();
}

int Sets::GetSetNumFromName(const char* name) const {
    if (!name) return -1;
    for (int n = 0; n < count; n++)
        if (strcmp(names[n], name) == 0) return n;
    return -1;
}

int Sets::GetStandardTextureNum(const char* name) {
    if (!name || !name[0]) return 0;
    for (int n = 0; n < SETS_NUM_STD_TEXTURES; n++)
        if (strcmp(sets_set_textures[n].name, name) == 0) return n;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown name <%s>", name);
    return 0;
}
