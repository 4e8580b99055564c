// Where the program keeps its user data, and directory listing.
//
// Special folders of the desktop (XDG on Linux), the settings folder
// <data home>/Brackwen/<name> with its sub-folders, the maker's shared folder
// <data home>/Brackwen/Common (made only when something is to go there: with
// create set), sub-folders of Documents and the Desktop, the Trash, and
// DirList, a directory lister with a filter callback.
//
// The PrefFolder functions never fail outright: when a folder cannot be had
// they log why and return their base folder, or "." as the last resort. They
// return one of three static buffers; callers copy a path they keep.
#pragma once
#include <dirent.h>

#include <cstddef>

#include "Engine/EngTypes.h"

// Sub-folder and file names handed to the PrefFolder functions are at most
// this long (exclusive) and must be one safe path component.
#define PREF_FOLDER_MAX_NAME 128

// Special folders: an absolute path of at most n - 1 characters into buf;
// 1 = done, 0 = failed (logged, buf untouched).
char EngMiscGetDesktopDirectory(char* buf, int n);
char EngMiscGetDocumentsDirectory(char* buf, int n);
char EngMiscGetApplicationsDirectory(char* buf, int n);
char EngMiscGetTrashDirectory(char* buf, int n);
char EngMiscGetUserFontsDirectory_LNX(char* buf, int n);
char EngMiscGetUserApplicationDataDirectory(char* buf, int n);
char EngMiscGetCurrentDirectory(char* buf, int n);

// Which base the user application-data folder is: 0 the Preferences folder
// (XDG config home), non-zero the Application Support folder (XDG data home).
char EngMiscUseApplicationsSupportDirectoryForApplicationDataDirectory(char use);
char EngMiscIsApplicationsSupportDirectoryBeingUsed();

char EngMiscGetUserApplicationDataSubDirectory(const ENG_CHAR* sub, ENG_CHAR* buf, int n);
char EngMiscGetUserApplicationDataSubSubDirectory(const ENG_CHAR* sub, const ENG_CHAR* subsub, ENG_CHAR* buf, int n);
char EngMiscCreateUserApplicationDataSubDirectoryIfNeeded(const ENG_CHAR* sub, ENG_CHAR* buf, int n);
char EngMiscCreateUserApplicationDataSubSubDirectoryIfNeeded(const ENG_CHAR* sub, const ENG_CHAR* subsub,
                                                             ENG_CHAR* buf, int n);

// The file name inside a path (after the last '/' or '\', the last character
// not searched); null when there is none.
const ENG_CHAR* EngMiscGetFilenameInPathWithFilenameString(const ENG_CHAR* path, int* sep_index, int* length,
                                                           char complain);

// 1 when name is one safe path component: not empty, shorter than max_len,
// no '/', not "." or "..", no leading '.'.
char EngMiscIsSafePathComponent(const ENG_CHAR* name, int max_len);

// folder + "/" + name + suffix into out, for a file named after a player: the
// name (ISO Latin-1, as the program keeps its texts) is written in UTF-8, as
// the desktop reads file names. A file an older version named with the
// name's Latin-1 bytes is renamed to the UTF-8 name first, so it still
// loads. 0 when the path does not fit in size.
char EngMiscNamedFilePath(char* out, size_t size, const char* folder, const char* name, const char* suffix);

// The settings folder and its neighbours.
ENG_CHAR* PrefFolderSetup(const ENG_CHAR* name, char set_log, const ENG_CHAR* log_name, char use_app_support);
ENG_CHAR* PrefFolderGetMainFolder();
ENG_CHAR* PrefFolderGetMainFolderWithFileAppended(const ENG_CHAR* file);
ENG_CHAR* PrefFolderGetSubFolder(const ENG_CHAR* sub, char create);
ENG_CHAR* PrefFolderGetSubFolderWithFileAppended(const ENG_CHAR* sub, const ENG_CHAR* file, char create);
ENG_CHAR* PrefFolderGetBrackwenCommonFolder(char create);
ENG_CHAR* PrefFolderGetBrackwenCommonSubFolder(const ENG_CHAR* sub, char create);
ENG_CHAR* PrefFolderGetMyDocsFolder();
ENG_CHAR* PrefFolderGetMyDocsSubFolder(const ENG_CHAR* sub, char create);
ENG_CHAR* PrefFolderGetMyDocsSubFolderWithFileAppended(const ENG_CHAR* sub, const ENG_CHAR* file);
ENG_CHAR* PrefFolderGetMyDocsSubSubFolder(const ENG_CHAR* sub, const ENG_CHAR* subsub, char create);
ENG_CHAR* PrefFolderGetDesktopFolder();
ENG_CHAR* PrefFolderGetDesktopSubFolder(const ENG_CHAR* sub);

// Moves a settings folder left under the Preferences base to the Application
// Support base, once at start-up before PrefFolderSetup. 1 when the check ran.
char PrefFolderMoveOldFolderIfExistsToApplicationSupportFolder_LNX(const ENG_CHAR* name);

// Moves a file to the desktop's Trash (with its .trashinfo record).
char EngFileMoveToTrash(const ENG_CHAR* path);

typedef char (*DirListFilterCB)(int index, ENG_CHAR* name, ENG_CHAR* dir, void* data);

// Directory lister: OpenDir, PrepareToGetFilenamesInDir, GetNextFilenameInDir
// until it returns the empty text, CleanupAfterGettingFilenamesInDir, CloseDir.
class DirList {
public:
    DirList();
    ~DirList();
    DirList(const DirList&) = delete;
    DirList& operator=(const DirList&) = delete;

    char OpenDir(const ENG_CHAR* dir, DirListFilterCB filter, void* data);
    void IncludeParentDirectory(char include) { include_parent = include; }
    char PrepareToGetFilenamesInDir();
    ENG_CHAR* GetNextFilenameInDir();
    ENG_CHAR* GetFilenameWithPath(const ENG_CHAR* name);
    char CleanupAfterGettingFilenamesInDir();
    int CountMatchedFilesInDir();
    void CloseDir();

private:
    void FreeBuffers();
    char AllocBuffers(int length);
    char Accepts(const char* entry_name, int index);

    ENG_CHAR* dir_path = nullptr;
    ENG_CHAR* entry_name = nullptr;
    ENG_CHAR* name_with_path = nullptr;
    DirListFilterCB filter = nullptr;
    void* filter_data = nullptr;
    int state = 0;  // 0 not opened, 1 opened, 2 listing pass running
    int buffer_length = 0;
    int entry_index = 0;
    DIR* dir_stream = nullptr;
    struct dirent* current_entry = nullptr;
    char include_parent = 0;
};
