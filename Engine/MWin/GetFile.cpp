// The file chooser: set-up, drives, the listing of a folder, moving between
// folders and drives, the queries and the controls' callbacks.
#include "Engine/MWin/GetFile.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"

namespace {

enum { DRIVE_DESKTOP = 0, DRIVE_DOCUMENTS = 1, DRIVE_ROOT = 2 };
const float kEntryHeight = 20;

GetFile* Chooser(MWinButton* b) { return b ? static_cast<GetFile*>(b->GetCallbackUser()) : nullptr; }

void DriveMWinCB(MWin*, MWinButtonCallbackInfo*, int, int, void* user) {
    if (!user) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No button data");
        return;
    }
    static_cast<GetFile*>(user)->DriveCB();
}

void FilesMWinCB(MWin*, MWinButtonCallbackInfo* info, int, int, void* user) {
    if (!user || !info) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No button data");
        return;
    }
    static_cast<GetFile*>(user)->FilesCB((char)info->panel_value_1, info->panel_flag);
}

void OkMWinCB(MWin*, MWinButtonCallbackInfo*, int, int, void* user) {
    if (user) static_cast<GetFile*>(user)->Finish(1);
}

void CancelMWinCB(MWin*, MWinButtonCallbackInfo*, int, int, void* user) {
    if (user) static_cast<GetFile*>(user)->Finish(0);
}

void EditMWinCB(MWin*, MWinButtonCallbackInfo*, int, int, void* user) {
    if (user) static_cast<GetFile*>(user)->EditCB();
}

const ENG_CHAR* DriveFillCB(int i, MWinButton* b, void*) {
    GetFile* g = Chooser(b);
    if (!g) return "XX1";
    const char* name = g->GetDriveName(i);
    return name ? name : "";
}

const ENG_CHAR* FilesFillCB(int i, MWinButton* b, void*) {
    GetFile* g = Chooser(b);
    return g ? g->ItemText(i) : "XX2";
}

char FilesKeyDown(int key, MWinButton* b) {
    GetFile* g = Chooser(b);
    return g ? g->FilesKeyDownCB(key) : 0;
}

char WindowKeyDown(int key, MWinWindow* w) {
    GetFile* g = w ? static_cast<GetFile*>(w->key_down_data) : nullptr;
    return g ? g->WindowKeyDownCB(key) : 0;
}

bool IsDir(const std::string& path) { return !path.empty() && EngFileDirectoryExists(path.c_str()); }

// The folder holds the path: the same, or below it at a "/" boundary.
bool Holds(const std::string& folder, const std::string& path) {
    if (folder.empty()) return false;
    if (folder == "/") return !path.empty() && path[0] == '/';
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

std::string UserFolder(char (*get)(char*, int)) {
    char buf[GETFILE_MAX_PATH + 1] = {0};
    if (!get(buf, sizeof(buf))) return "";
    std::string s = buf;
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string Desktop() { return UserFolder(EngMiscGetDesktopDirectory); }
std::string Documents() { return UserFolder(EngMiscGetDocumentsDirectory); }

bool EndsWithNoCase(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

}  // namespace

GetFile::GetFile() {
    m_mwin = nullptr;
    m_title = "Select A File";
    m_dir = "/";
    m_finish_cb = nullptr;
    m_dir_cb = nullptr;
    m_selected_cb = nullptr;
    m_edit_cb = nullptr;
    m_move_cb = nullptr;
    m_user = nullptr;
    m_dir_access = 1;
    m_dirs_only = 0;
    m_double_click = 0;
    m_shrink = 1;
    m_scale_x = m_scale_y = 0;
    m_entry_h = kEntryHeight;
    m_drive_rows = m_file_rows = 10;
    m_max_string = 0;
    m_multiple = 0;
    m_drive_w = 60;
    m_drive_gap = 5;
    m_capture_keys = 0;
    m_drive_top = m_drive_entry_h = 0;
    m_new_name[0] = 0;
    Clear();
}

GetFile::~GetFile() { Stop(); }

void GetFile::Clear() {
    m_on = 0;
    m_edit_allowed = 0;
    m_edit_mode = 0;
    m_clipboard.clear();
    m_clip_mode = 0;
    m_pasted_once = 0;
    m_items.clear();
    m_selected = -1;
    m_collection = nullptr;
    m_window = nullptr;
    m_title_button = m_dir_button = m_drives_button = m_files_button = nullptr;
    m_ok_button = m_cancel_button = m_edit_button = nullptr;
    for (MWinButton*& b : m_edit_ops) b = nullptr;
    m_saved_edit_area = {0, 0, 0, 0};
    m_depth = 0;
    std::fill(m_positions, m_positions + GETFILE_REMEMBERED_LEVELS, -1);
}

// ---- set-up ----

char GetFile::SetupButtons(MWinButton* title, MWinButton* dir, MWinButton* drives, MWinButton* files, MWinButton* ok,
                           MWinButton* cancel, MWinButton* edit) {
    if (!files) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Must at least have a files button");
        return 0;
    }
    MWinWindow* w = files->GetParent();
    MWinCollection* c = w ? w->GetCollection() : nullptr;
    MWin* mwin = files->GetMWin();
    if (!w || !c || !mwin || !mwin->GetDesktop() || c->GetMWin() != mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        return 0;
    }
    m_mwin = mwin;
    m_window = w;
    m_collection = c;
    m_title_button = title;
    m_dir_button = dir;
    m_drives_button = drives;
    m_files_button = files;
    m_ok_button = ok;
    m_cancel_button = cancel;
    m_edit_button = edit;
    m_edit_mode = 0;
    for (MWinButton*& b : m_edit_ops) b = nullptr;
    m_edit_allowed = edit != nullptr;
    return 1;
}

void GetFile::SetTitle(const char* title) {
    if (!title) {
        m_title = "Select A File";
        return;
    }
    if (std::strlen(title) < 255) m_title = title;
}

static std::string GetDesktopOrFallback() {
    const std::string d = Desktop();
    if (IsDir(d)) return d;
    const char* home = std::getenv("HOME");
    if (home && IsDir(home)) return home;
    return "/";
}

void GetFile::SetStartDir(const char* dir) {
    std::string d;
    if (dir && dir[0] && std::strlen(dir) < GETFILE_MAX_PATH + 1) {
        if (IsDir(dir))
            d = dir;
        else
            DebugErrorAlt(__PRETTY_FUNCTION__, "directory does not exist <%s>", dir);
    } else if (dir && dir[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "dir too long");
    }
    if (d.empty()) d = GetDesktopOrFallback();
    if (d.size() > 1 && d.back() == '/') d.pop_back();
    if (d == ".") {
        char cwd[GETFILE_MAX_PATH + 1];
        d = getcwd(cwd, sizeof(cwd)) ? cwd : GetDesktopOrFallback();
    }
    if (!m_root.empty() && m_root != "/" && !Holds(m_root, d)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Start dir <%s> not under root dir <%s>", d.c_str(), m_root.c_str());
        const std::string desktop = GetDesktopOrFallback();
        // A Desktop outside the root would leave the chooser above it: start at
        // the root itself then.
        d = Holds(m_root, desktop) ? desktop : m_root;
    }
    m_dir = d;
}

char GetFile::SetStartDirToDesktopFolder() {
    const std::string d = Desktop();
    if (!IsDir(d)) return 0;
    m_dir = d;
    return 1;
}

char GetFile::SetRootDir(const char* dir) {
    if (!dir) {
        m_root.clear();
        return 0;
    }
    if (std::strlen(dir) >= GETFILE_MAX_PATH + 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "dir too long");
        m_root = "/";
        return 0;
    }
    if (!IsDir(dir)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Directory does not exist <%s>", dir);
        m_root = "/";
        return 0;
    }
    m_root = dir;
    if (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
    return 1;
}

void GetFile::WantDirOnly(char on) {
    m_dirs_only = on;
    // This program's main window delivers no double clicks: single clicks act.
    if (!eng_main_window) m_double_click = 1;
}

void GetFile::UseDoubleClick(char on) {
    if (eng_main_window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Double clicks are not enabled");
        return;
    }
    m_double_click = on;
}

void GetFile::SetFileExtensionsToSearchFor(const char* e1, const char* e2, const char* e3, const char* e4,
                                           const char* e5, const char* e6, const char* e7, const char* e8,
                                           const char* e9, const char* e10) {
    const char* given[GETFILE_MAX_EXTENSIONS] = {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10};
    m_extensions.clear();
    for (const char* e : given) {
        if (!e || std::strlen(e) > GETFILE_MAX_EXTENSION) break;
        m_extensions.push_back(e);
    }
}

void GetFile::SetDrivesPanelWidthAndXGap(float w, float gap) {
    m_drive_w = w < 0 ? 60 : w;
    m_drive_gap = gap <= 0 ? 5 : gap;
}

void GetFile::SetFileSelectedCB(GetFileSelectedCB cb) {
    if (!m_ok_button) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Ok button not in use - Call GetFile::UseOkButton() first.");
        return;
    }
    m_selected_cb = cb;
}

// ---- opening and closing ----

char GetFile::Start() {
    if (m_on) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already On. Restarting...");
        m_on = 0;
        m_items.clear();
    }
    if (!m_mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwin");
        return 0;
    }
    if (!m_collection || !m_window || !m_files_button) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "MWin elements not setup");
        return 0;
    }
    m_depth = 0;
    m_window->UseCallbacks();
    if (m_capture_keys) {
        m_window->key_down_data = this;
        m_window->SetKeyDownCB(WindowKeyDown);
    }
    MWinButton* f = m_files_button;
    f->SetCallback(FilesMWinCB, 0, 0, this, 0);
    f->SetKeyDownCB(FilesKeyDown);
    f->PanelSetMaxStringLength(m_max_string);
    f->SetShrinkToFit(m_shrink);
    f->PanelAllowNoPos();
    f->PanelAllowMultisel(m_multiple, 0);
    if (m_drives_button) m_drives_button->SetCallback(DriveMWinCB, 0, 0, this, 0);
    if (m_ok_button) m_ok_button->SetCallback(OkMWinCB, 0, 0, this, 0);
    if (m_cancel_button) m_cancel_button->SetCallback(CancelMWinCB, 0, 0, this, 0);
    if (m_edit_button && m_edit_allowed) m_edit_button->SetCallback(EditMWinCB, 0, 0, this, 0);
    m_entry_h = kEntryHeight;
    const Dimension fa = *f->GetArea();
    m_file_rows = std::max(1, (int)(fa.h / kEntryHeight));
    if (m_drives_button) {
        const Dimension da = *m_drives_button->GetArea();
        m_drive_rows = std::max(1, (int)(da.h / kEntryHeight));
        m_drive_top = da.y;
        m_drive_entry_h = std::max(1.0f, da.h / (float)m_file_rows);
        m_drives_button->SetPos(da.x, da.y, m_drive_w, da.h);
        const float left = da.x + m_drive_w + m_drive_gap;
        f->SetPos(left, fa.y, fa.x + fa.w - left, fa.h);
        if (!m_dir_access) m_drives_button->Hide();
    }
    MWinButton* all[] = {m_title_button, m_dir_button, m_drives_button, m_files_button,
                         m_ok_button,    m_cancel_button, m_edit_button};
    for (MWinButton* b : all)
        if (b && m_scale_x > 0 && m_scale_y > 0) b->SetTextScale(m_scale_x, m_scale_y);
    if (m_title_button) m_title_button->SetText(m_title.c_str());
    UpdateDrives();
    if (m_drives_button) {
        const int rows = std::min(std::max((int)m_drives.size(), 2), m_drive_rows);
        const Dimension da = *m_drives_button->GetArea();
        m_drives_button->SetPos(da.x, da.y, da.w, (float)rows * m_drive_entry_h);
        m_drives_button->PanelSetStringsCallback((int)m_drives.size(), rows, DriveFillCB, nullptr);
    }
    m_on = 1;
    UpdateFiles();
    return 1;
}

void GetFile::Stop() {
    if (m_on && m_capture_keys && m_window && m_window->key_down_data == this) {
        m_window->SetKeyDownCB(nullptr);
        m_window->key_down_data = nullptr;
    }
    m_title = "Select File";
    const std::string desktop = Desktop();
    m_dir = desktop.empty() ? "/" : desktop;
    m_extensions.clear();
    m_finish_cb = nullptr;
    m_dir_cb = nullptr;
    Clear();
}

void GetFile::Finish(char result) {
    if (m_finish_cb) m_finish_cb(result, m_user);
}

// ---- drives ----

void GetFile::UpdateDrives() {
    m_drives.clear();
    m_drives.push_back({"Desktop", ""});
    m_drives.push_back({"Documents", ""});
    m_drives.push_back({"/", "/"});
    const char* user = std::getenv("USER");
    std::vector<std::string> mounts = {"/mnt"};
    if (user && user[0] && !std::strchr(user, '/')) {
        mounts.insert(mounts.begin(), std::string("/run/media/") + user);
        mounts.insert(mounts.begin(), std::string("/media/") + user);
    }
    for (const std::string& base : mounts) {
        DIR* d = opendir(base.c_str());
        if (!d) continue;
        while (struct dirent* e = readdir(d)) {
            if ((int)m_drives.size() >= GETFILE_MAX_DRIVES) break;
            const std::string name = e->d_name;
            // Directory entries only: a symbolic link is not a drive.
            if (name.empty() || name == "." || name == ".." || e->d_type != DT_DIR) continue;
            if (name.size() >= GETFILE_DRIVE_NAME) continue;
            m_drives.push_back({name, base + "/" + name});
        }
        closedir(d);
    }
}

const char* GetFile::GetDriveName(int n) const {
    return n >= 0 && n < (int)m_drives.size() ? m_drives[n].name.c_str() : nullptr;
}

std::string GetFile::GetDrivePath(int n) const {
    if (n == DRIVE_DESKTOP) return Desktop();
    if (n == DRIVE_DOCUMENTS) return Documents();
    return n >= 0 && n < (int)m_drives.size() ? m_drives[n].path : "";
}

void GetFile::DriveCB() {
    const int p = m_drives_button ? m_drives_button->PanelGetPos() : -1;
    if (p < 0 || p >= (int)m_drives.size()) return;
    m_dir = GetDrivePath(p);
    UpdateFiles();
    m_depth = 0;
    if (m_dir_cb) m_dir_cb(1, m_user);
}

// ---- the listing ----

std::string GetFile::FolderLabel() {
    // Desktop, Documents, the volumes, and "/" last.
    std::vector<int> order = {DRIVE_DESKTOP, DRIVE_DOCUMENTS};
    for (int i = DRIVE_ROOT + 1; i < (int)m_drives.size(); i++) order.push_back(i);
    order.push_back(DRIVE_ROOT);
    int match = -1;
    for (int i : order)
        if (i < (int)m_drives.size() && Holds(GetDrivePath(i), m_dir)) {
            match = i;
            break;
        }
    if (m_drives_button && m_drives_button->PanelGetNumEntries() > 0)
        m_drives_button->PanelSetPos(match < 0 ? 0 : match, 0, 0);
    if (match == DRIVE_ROOT) return m_dir;
    if (match >= 0) {
        const std::string drive = GetDrivePath(match);
        return m_dir.size() > drive.size() ? m_dir.substr(drive.size() + 1) : "";
    }
    if (!m_root.empty()) {
        if (Holds(m_root, m_dir)) return m_dir.size() > m_root.size() ? m_dir.substr(m_root.size() + 1) : "";
        DebugErrorAlt(__PRETTY_FUNCTION__, "Root dir is not in the start dir");
        DebugErrorAlt(__PRETTY_FUNCTION__, "    Root dir:  <%s>", m_root.c_str());
        DebugErrorAlt(__PRETTY_FUNCTION__, "    Start dir: <%s>", m_dir.c_str());
    }
    return m_dir;
}

bool GetFile::Accepts(const std::string& name, int kind) const {
    if (kind == GETFILE_UP) {
        if (!m_dir_access) return false;
        if (!m_root.empty() && m_dir == m_root) return false;
        return !(m_dir == "/" && m_root.empty());
    }
    if (name[0] == '.') return false;
    if (kind == GETFILE_DIR) return m_dir_access;
    if (m_dirs_only) return false;
    if (m_extensions.empty()) return true;
    for (const std::string& e : m_extensions) {
        if (name.size() < e.size() + 1 || name.size() > GETFILE_MAX_PATH) continue;
        const size_t at = name.size() - e.size();
        if (name[at - 1] == '.' && strcasecmp(name.c_str() + at, e.c_str()) == 0) return true;
    }
    return false;
}

void GetFile::UpdateFiles() {
    if (!m_files_button) return;
    m_items.clear();
    if (m_dir.empty()) m_dir = m_root.empty() ? "/" : m_root;
    if (!IsDir(m_dir)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Cannot access start dir <%s>", m_dir.c_str());
        const std::string docs = Documents();
        m_dir = IsDir(docs) ? docs : GetDesktopOrFallback();
    }
    const std::string label = FolderLabel();
    if (m_dir_button) m_dir_button->SetText(label.c_str());
    DIR* d = opendir(m_dir.c_str());
    if (!d) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open directory");
    } else {
        while (struct dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.empty() || name == "." || name.size() > GETFILE_MAX_PATH) continue;
            int kind = GETFILE_FILE;
            if (name == "..")
                kind = GETFILE_UP;
            else if (IsDir(PathOf(name)) && !EndsWithNoCase(name, ".app"))
                kind = GETFILE_DIR;
            if (Accepts(name, kind)) m_items.push_back({name, (EngInt8)kind});
        }
        closedir(d);
    }
    std::sort(m_items.begin(), m_items.end(), [](const GetFileItem& a, const GetFileItem& b) {
        if (a.kind != b.kind) return a.kind > b.kind;
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    m_files_button->PanelSetStringsCallback((int)m_items.size(), m_file_rows, FilesFillCB, nullptr);
    m_files_button->PanelSetPos(-1, 0, 0);
    m_selected = -1;
    UpdateColours();
    UpdateButtonStates();
}

const char* GetFile::ItemText(int i) {
    if (!ValidItem(i)) return "";
    return m_items[i].kind == GETFILE_UP ? "( Up )" : m_items[i].name.c_str();
}

void GetFile::UpdateColours() {
    const ColourRGBA file = m_edit_mode ? ColourRGBA{0.7f, 1, 1, -1} : ColourRGBA{1, 1, 1, -1};
    const ColourRGBA dir = m_edit_mode ? ColourRGBA{1, 0.8f, 0.5f, -1} : ColourRGBA{1, 1, 0.4f, -1};
    for (int i = 0; i < (int)m_items.size(); i++)
        m_files_button->PanelSetEntryColour(i, m_items[i].kind == GETFILE_FILE ? &file : &dir);
}

void GetFile::UpdateButtonStates() {
    if (m_edit_mode) {
        UpdateEditButtonStates();
        return;
    }
    if (!m_ok_button || !m_cancel_button) return;
    m_ok_button->Enable(m_dirs_only || ValidItem(m_selected) ? 1 : 0);
}

std::string GetFile::PathOf(const std::string& name) const {
    return m_dir == "/" ? "/" + name : m_dir + "/" + name;
}

const char* GetFile::Keep(const std::string& text) {
    m_text = text;
    return m_text.c_str();
}

// ---- selecting and opening ----

void GetFile::FilesCB(char activate, char source) { DoDirOrFileSelect(m_double_click ? activate : 1, source); }

void GetFile::DoDirOrFileSelect(char open, char source) {
    if (m_edit_mode) {
        UpdateButtonStates();
        return;
    }
    if (m_ok_button) m_ok_button->Enable(m_dirs_only);
    const int p = m_files_button->PanelGetPos();
    if (!ValidItem(p)) return;
    const GetFileItem item = m_items[p];
    if (!open) {
        if (item.kind != GETFILE_FILE) {
            if (m_dir_cb) m_dir_cb(2, m_user);
            return;
        }
        m_selected = p;
        UpdateButtonStates();
        Finish(2);
        return;
    }
    if (item.kind == GETFILE_UP) {
        MoveUpADir();
        return;
    }
    if (item.kind == GETFILE_DIR) {
        const std::string next = PathOf(item.name);
        if (next.size() > GETFILE_MAX_PATH || !IsDir(next)) return;
        if (m_depth < GETFILE_REMEMBERED_LEVELS) m_positions[m_depth] = p;
        m_depth++;
        m_dir = next;
        UpdateFiles();
        if (m_dir_cb) m_dir_cb(0, m_user);
        return;
    }
    m_selected = p;
    UpdateButtonStates();
    if (!m_ok_button || source == 2) {
        Finish(1);
        return;
    }
    m_ok_button->Enable();
    if (m_selected_cb) m_selected_cb(PathOf(item.name).c_str(), m_user);
}

char GetFile::MoveUpADir() {
    const size_t slashes = (size_t)std::count(m_dir.begin(), m_dir.end(), '/');
    if (m_dir.size() > m_root.size() + 1 && slashes >= 2 && !(!m_root.empty() && m_dir == m_root)) {
        m_dir.erase(m_dir.rfind('/'));
        const int level = m_depth - 1;
        const int remembered = m_depth > 0 && level < GETFILE_REMEMBERED_LEVELS ? m_positions[level] : -1;
        if (m_depth > 0) m_depth--;
        UpdateFiles();
        if (ValidItem(remembered) && m_items[remembered].kind == GETFILE_DIR) {
            m_files_button->PanelSetPos(remembered, 0, 0);
            m_files_button->PanelCenterToPosIfPossible();
            DoDirOrFileSelect(0, 1);
        } else if (m_dir_cb) {
            m_dir_cb(0, m_user);
        }
        return 1;
    }
    m_dir = m_root.empty() ? "/" : m_root;
    m_depth = 0;
    UpdateFiles();
    if (m_dir_cb) m_dir_cb(0, m_user);
    return 0;
}

char GetFile::FilesKeyDownCB(int key) {
    if (key != ENG_KEY_BACKSPACE) return 0;
    if (!m_items.empty() && m_items[0].kind == GETFILE_UP) {
        m_files_button->PanelSetPos(0, 0, 0);
        DoDirOrFileSelect(1, 0);
    }
    return 1;
}

char GetFile::WindowKeyDownCB(int key) {
    if (!m_window || !m_files_button || m_window->GetActiveButton()) return 0;
    m_files_button->Activate();
    return m_files_button->HandleKeyDown(key);
}

char GetFile::SetFilesPanelPosToStringIfExists(const char* text) {
    if (!m_files_button) return 0;
    return m_files_button->PanelSetPosToString(text);
}

// ---- queries ----

const char* GetFile::GetFilename() {
    if (!m_dirs_only) return Keep(ValidItem(m_selected) ? PathOf(m_items[m_selected].name) : "");
    if (m_items.empty()) return Keep(m_dir);
    if (!ValidItem(m_selected) && m_files_button && ValidItem(m_files_button->PanelGetPos()))
        m_selected = m_files_button->PanelGetPos();
    return Keep(ValidItem(m_selected) ? PathOf(m_items[m_selected].name) : m_dir);
}

const char* GetFile::GetFilenamesPath() {
    if (!m_dirs_only) return Keep(ValidItem(m_selected) ? m_dir : "");
    return Keep(m_dir);
}

const char* GetFile::GetFilenameNoPath() {
    if (m_dirs_only || !ValidItem(m_selected)) return Keep("");
    return Keep(m_items[m_selected].name);
}

int GetFile::GetNumFiles() {
    if (m_items.empty()) DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup");
    return (int)m_items.size();
}

int GetFile::GetNumDirs() {
    if (m_items.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup");
        return 0;
    }
    return (int)std::count_if(m_items.begin(), m_items.end(), [](const GetFileItem& i) { return i.kind >= 1; });
}

const char* GetFile::GetDirEntry(int n) {
    if (m_items.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup");
        return nullptr;
    }
    for (const GetFileItem& i : m_items)
        if (i.kind >= 1 && n-- == 0) return i.name.c_str();
    DebugErrorAlt(__PRETTY_FUNCTION__, "No directory for entry: %d", n);
    return nullptr;
}

const char* GetFile::GetFileEntry(int n, char* kind) {
    if (m_items.empty()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Not setup");
        return nullptr;
    }
    if (!ValidItem(n)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid num %d", n);
        return nullptr;
    }
    if (kind) *kind = m_items[n].kind;
    return m_items[n].name.c_str();
}

const char* GetFile::GetFileEntryWithPath(int n, char* kind) {
    const char* name = GetFileEntry(n, kind);
    return name ? Keep(PathOf(name)) : nullptr;
}
