// The in-game file and folder chooser. It builds no controls of its own: its
// owner hands it a window's title label, folder label, drive list, file list,
// OK, Cancel and optional Edit button; the chooser fills the two lists from
// the file system, follows clicks and keys, moves between folders and drives,
// filters files by extension and reports through callbacks. With an Edit
// button it also moves, copies, deletes and renames files and creates
// folders, always through the file-system library, never a shell.
//
// Drives: "Desktop" and "Documents" (the user's folders), "/", then the
// volumes mounted under /media/$USER, /run/media/$USER and /mnt. A drive or
// the root folder holds a path only at a "/" boundary.
#pragma once
#include <string>
#include <vector>

#include "Engine/MWin/MWinTypes.h"

enum {
    GETFILE_MAX_PATH = 1024,
    GETFILE_MAX_DRIVES = 28,
    GETFILE_DRIVE_NAME = 64,
    GETFILE_MAX_EXTENSIONS = 10,
    GETFILE_MAX_EXTENSION = 9,
    GETFILE_REMEMBERED_LEVELS = 20,
    GETFILE_MAX_NEW_NAME = 127,
};

// Kinds of listed entry.
enum { GETFILE_FILE = 0, GETFILE_DIR = 1, GETFILE_UP = 2, GETFILE_CLIP_SOURCE = -1 };

struct GetFileItem {
    std::string name;
    EngInt8 kind;
};

class GetFile;
typedef void (*GetFileFinishCB)(char result, void* user);
typedef void (*GetFileDirChangedCB)(char what, void* user);
typedef void (*GetFileSelectedCB)(const char* path, void* user);
typedef void (*GetFileEditModeCB)(char on, void* user);
typedef void (*GetFileMoveOrCopyCB)(char moved, const char* from, const char* to);

class GetFile {
public:
    GetFile();
    ~GetFile();
    GetFile(const GetFile&) = delete;
    GetFile& operator=(const GetFile&) = delete;

    // ---- set-up ----
    char SetupButtons(MWinButton* title, MWinButton* dir, MWinButton* drives, MWinButton* files, MWinButton* ok,
                      MWinButton* cancel, MWinButton* edit);
    void SetTitle(const char* title);
    void SetStartDir(const char* dir);
    char SetStartDirToDesktopFolder();
    char SetStartDirToDocumentsFolder() { return SetStartDirToDesktopFolder(); }
    char SetRootDir(const char* dir);
    void AllowDirAccess(char on) { m_dir_access = on; }
    void WantDirOnly(char on);
    void AllowMultipleFilesToBeSelected(char on) { m_multiple = on; }
    void ShrinkFilePanelLongStrings(char on) { m_shrink = on; }
    void CaptureKeyEventsFroEntireWindow(char on) { m_capture_keys = on; }
    void UseDoubleClick(char on);
    void SetFileExtensionsToSearchFor(const char* e1, const char* e2 = nullptr, const char* e3 = nullptr,
                                      const char* e4 = nullptr, const char* e5 = nullptr, const char* e6 = nullptr,
                                      const char* e7 = nullptr, const char* e8 = nullptr, const char* e9 = nullptr,
                                      const char* e10 = nullptr);
    void SetDrivesPanelWidthAndXGap(float w, float gap);
    void SetFilesMaxStringLength(int n) { m_max_string = n < 0 ? 0 : n; }
    void SetTextScale(float x, float y) { m_scale_x = x, m_scale_y = y; }
    void SetPanelEntryHeight(float h) { m_entry_h = h <= 0 ? 20 : h; }
    void SetFinishCB(GetFileFinishCB cb) { m_finish_cb = cb; }
    void SetNewDirOrDriveSelectedCB(GetFileDirChangedCB cb) { m_dir_cb = cb; }
    void SetFileSelectedCB(GetFileSelectedCB cb);
    void SetEditModeChangedCB(GetFileEditModeCB cb) { m_edit_cb = cb; }
    void SetMoveOrCopyCB(GetFileMoveOrCopyCB cb) { m_move_cb = cb; }
    void SetUserData(void* user) { m_user = user; }
    char Start();
    void Stop();

    // ---- queries (texts stay valid until the next such call) ----
    char IsOn() const { return m_on; }
    const char* GetLastDir() const { return m_dir.c_str(); }
    const char* GetRootDir() const { return m_root.c_str(); }
    const char* GetTitle() const { return m_title.c_str(); }
    const char* GetFilename();
    const char* GetFilenamesPath();
    const char* GetFilenameNoPath();
    int GetNumFiles();
    int GetNumDirs();
    const char* GetDirEntry(int n);
    const char* GetFileEntry(int n, char* kind);
    const char* GetFileEntryWithPath(int n, char* kind);
    char SetFilesPanelPosToStringIfExists(const char* text);
    int GetNumDrives() const { return (int)m_drives.size(); }
    const char* GetDriveName(int n) const;
    // The folder drive n stands for; empty when it cannot be found.
    std::string GetDrivePath(int n) const;
    int GetDepth() const { return m_depth; }
    int GetSelectedItem() const { return m_selected; }
    char IsEditMode() const { return m_edit_mode; }
    int GetClipboardMode() const { return m_clip_mode; }
    int GetClipboardSize() const { return (int)m_clipboard.size(); }
    void FreeMemory() { m_items.clear(); }
    void RestoreCurrentDirectory() {}
    // The file list's text of item i.
    const char* ItemText(int i);

    // ---- what the controls call ----
    void DriveCB();
    void FilesCB(char activate, char source);
    char FilesKeyDownCB(int key);
    char WindowKeyDownCB(int key);
    void Finish(char result);
    void EditCB();
    void EditButtonsCB(int operation);
    void AfterNewDirPopup(char result);
    void AfterRenamePopup(char result);
    void AfterDeleteFilePopup(char result);
    void AfterDeleteDirectoryPopup(char result);
    char MoveUpADir();
    void UpdateFiles();
    // Names the new-folder and rename popups refuse.
    static bool IsBadNewName(const std::string& name);

private:
    void Clear();
    void UpdateDrives();
    std::string FolderLabel();
    bool Accepts(const std::string& name, int kind) const;
    void UpdateColours();
    void UpdateButtonStates();
    void UpdateEditButtonStates();
    bool ValidItem(int i) const { return i >= 0 && i < (int)m_items.size(); }
    std::string PathOf(const std::string& name) const;
    const char* Keep(const std::string& text);
    void DoDirOrFileSelect(char open, char source);
    void SetCurrentDir(const std::string& dir);
    void CutOrCopy(char copy);
    void Paste();
    void Delete();
    void AskName(char rename);
    void Notice(const char* title, const char* text);
    void SetEditMode(char on);
    void CreateEditButtons();
    void RemoveEditButtons();
    std::vector<int> SelectedItems();

    char m_on;
    MWin* m_mwin;
    std::string m_title;
    std::string m_dir;
    std::string m_root;
    char m_edit_allowed;
    GetFileFinishCB m_finish_cb;
    GetFileDirChangedCB m_dir_cb;
    GetFileSelectedCB m_selected_cb;
    GetFileEditModeCB m_edit_cb;
    GetFileMoveOrCopyCB m_move_cb;
    char m_edit_mode;
    std::string m_text;
    std::vector<GetFileItem> m_clipboard;  // the source folder first
    char m_clip_mode;
    char m_pasted_once;
    std::vector<GetFileItem> m_items;
    int m_selected;
    float m_drive_top, m_drive_entry_h;
    struct Drive {
        std::string name;
        std::string path;  // empty for Desktop and Documents: looked up each time
    };
    std::vector<Drive> m_drives;
    char m_dir_access;
    char m_dirs_only;
    MWinCollection* m_collection;
    MWinWindow* m_window;
    MWinButton* m_title_button;
    MWinButton* m_dir_button;
    MWinButton* m_drives_button;
    MWinButton* m_files_button;
    MWinButton* m_ok_button;
    MWinButton* m_cancel_button;
    MWinButton* m_edit_button;
    MWinButton* m_edit_ops[6];
    Dimension m_saved_edit_area;
    std::vector<std::string> m_extensions;
    char m_double_click;
    char m_shrink;
    float m_scale_x, m_scale_y;
    float m_entry_h;
    int m_drive_rows, m_file_rows;
    int m_max_string;
    int m_depth;
    int m_positions[GETFILE_REMEMBERED_LEVELS];
    char m_multiple;
    float m_drive_w, m_drive_gap;
    char m_capture_keys;
    char m_new_name[GETFILE_MAX_NEW_NAME + 1];
    void* m_user;
};
