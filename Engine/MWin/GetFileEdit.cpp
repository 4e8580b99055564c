// The file chooser's edit mode: move, copy, paste, delete, rename and new
// folder, all through std::filesystem (no shell ever sees a name).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/GetFile.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"

namespace fs = std::filesystem;

namespace {

// How long the chooser's timed notices stay (they block while shown), and
// the one that follows a repeated cut or copy.
const double kNoticeSeconds = 2.0;
const double kShortNoticeSeconds = 1.0;

struct EditOp {
    const char* id;
    const char* text;
};
// The order is a contract: the index is the operation number handed to EditButtonsCB, the slot in
// m_edit_ops and the position in the enabled table of UpdateEditButtonStates. Moving an entry
// means changing those places too; for example index 3 is Delete in all of them.
const EditOp kOps[6] = {{"GF_EB_CUT", "Move"},      {"GF_EB_COPY", "Copy"},     {"GF_EB_PASTE", "Paste"},
                        {"GF_EB_DELETE", "Delete"}, {"GF_EB_RENAME", "Rename"}, {"GF_EB_NEWDIR", "Create Dir."}};

void EditButtonsMWinCB(MWin*, MWinButtonCallbackInfo*, int op, int, void* user) {
    if (user) static_cast<GetFile*>(user)->EditButtonsCB(op);
}

// A missing chooser is logged and returned as null, which makes the popup wrappers below skip
// their call.
GetFile* PopupChooser(void* user) {
    if (!user) DebugErrorAlt(__PRETTY_FUNCTION__, "No popup user data");
    return static_cast<GetFile*>(user);
}

void AfterNewDir(MWin*, char result, void* user) {
    if (GetFile* g = PopupChooser(user)) g->AfterNewDirPopup(result);
}
void AfterRename(MWin*, char result, void* user) {
    if (GetFile* g = PopupChooser(user)) g->AfterRenamePopup(result);
}
void AfterDeleteFile(MWin*, char result, void* user) {
    if (GetFile* g = PopupChooser(user)) g->AfterDeleteFilePopup(result);
}
void AfterDeleteDirectory(MWin*, char result, void* user) {
    if (GetFile* g = PopupChooser(user)) g->AfterDeleteDirectoryPopup(result);
}

// symlink_status looks at a link itself and does not follow it, so a link whose target is gone
// still counts as existing. Its name is therefore treated as taken when pasting, creating or
// renaming.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

// One listed character anywhere in the name is enough to refuse it. The slash matters most: "a/b"
// joined to the current folder would name an entry in a different folder.
bool GetFile::IsBadNewName(const std::string& name) {
    static const char kBad[] = "~`'\"'{}[]|\\/.|!@#$%^&*()";
    return name.find_first_of(kBad) != std::string::npos;
}

void GetFile::Notice(const char* title, const char* text) {
    if (m_mwin) m_mwin->PopupNoticeForTime(title, text, kNoticeSeconds, 0);
}

// Returns indices into m_items. When the panel reports no selected items, its current position
// stands in for them, so a single highlighted row works like a selection. Just that fallback index
// is range-checked here; callers test the others with ValidItem.
std::vector<int> GetFile::SelectedItems() {
    std::vector<int> out;
    if (!m_files_button) return out;
    const int n = m_files_button->PanelGetNumSelectedItems();
    for (int i = 0; i < n; i++) out.push_back(m_files_button->PanelGetNthSelectedItemNum(i));
    if (out.empty() && ValidItem(m_files_button->PanelGetPos())) out.push_back(m_files_button->PanelGetPos());
    return out;
}

// ---- entering and leaving ----

void GetFile::EditCB() { SetEditMode(!m_edit_mode); }

// Does nothing unless editing is allowed and the Edit button, window and file list are present.
// Entering hides OK and Cancel, turns Edit into "Done" and permits multiple selection; leaving
// undoes this and drops the list position. CutOrCopy and Paste also call it with 0 to end editing.
void GetFile::SetEditMode(char on) {
    if (!m_edit_allowed || !m_edit_button || !m_window || !m_files_button) return;
    m_edit_mode = on;
    if (m_ok_button) m_ok_button->Show(!on);
    if (m_cancel_button) m_cancel_button->Show(!on);
    if (on) {
        // Has to be saved before CreateEditButtons runs, since that lays out its column from this
        // area and then moves the Edit button itself.
        m_saved_edit_area = *m_edit_button->GetArea();
        m_edit_button->SetText("Done");
        m_files_button->PanelAllowMultisel(1, 1);
    } else {
        // A zero width means no area is saved, as when editing is switched off while already off.
        // The test keeps the button from being given an empty rectangle.
        if (m_saved_edit_area.w > 0) m_edit_button->SetArea(m_saved_edit_area);
        m_saved_edit_area = {0, 0, 0, 0};
        m_edit_button->SetText("Edit");
        m_files_button->PanelAllowMultisel(0, 0);
        m_files_button->PanelAllowNoPos();
        m_files_button->PanelSetPos(-1, 0, 0);
    }
    UpdateColours();
    // Old operation buttons go first in both directions, so the slots are empty before a new set
    // is made.
    RemoveEditButtons();
    if (on) CreateEditButtons();
    if (m_edit_cb) m_edit_cb(on, m_user);
    UpdateButtonStates();
}

// Iterates by reference so that each slot is nulled along with its button; a stale pointer would
// otherwise be used by the next state update.
void GetFile::RemoveEditButtons() {
    for (MWinButton*& b : m_edit_ops) {
        if (b && m_window) m_window->RemoveButton(b);
        b = nullptr;
    }
}

void GetFile::CreateEditButtons() {
    const Dimension a = m_saved_edit_area;
    const bool portrait = false;  // this platform's display is never turned
    // Seven rows for six operations: the last row is the Edit button, now reading "Done". With a
    // height of 35 the step is 45, so row 0 lies at -3.5 * 45 + 250 = 92.5 and row 6 at 2.5 * 45 +
    // 250 = 362.5.
    for (int i = 0; i <= 6; i++) {
        Dimension d = {a.x, (float)(i - 3.5) * (a.h + 10) + 250, a.w, a.h};
        if (portrait) d = a;
        if (i == 6) {
            m_edit_button->SetArea(d);
            break;
        }
        MWinButton* b = m_window->AddButton(kOps[i].id, MWIN_BUTTON_PUSH, m_edit_button->GetBackTexButID(),
                                            kOps[i].text, d.x, d.y, d.w, d.h);
        // A button that could not be added leaves its slot null, which the state update and the
        // removal both tolerate.
        if (!b) continue;
        b->SetTextColour(m_edit_button->GetTextColour());
        // The loop index travels with the callback and comes back as the operation number.
        b->SetCallback(EditButtonsMWinCB, i, 0, this, 0);
        if (m_scale_x > 0 && m_scale_y > 0) b->SetTextScale(m_scale_x, m_scale_y);
        m_edit_ops[i] = b;
    }
}

// Counts the selection by kind and derives the six states from the counts. Two files enable Move,
// Copy and Delete but not Rename; one folder enables Delete and Rename but not Move or Copy.
// Selecting the up entry disables those four. Paste depends on the clipboard alone, where more
// than one entry is needed because the first is the source folder.
void GetFile::UpdateEditButtonStates() {
    int files = 0, dirs = 0, up = 0;
    for (int i : SelectedItems()) {
        if (!ValidItem(i)) continue;
        files += m_items[i].kind == GETFILE_FILE;
        dirs += m_items[i].kind == GETFILE_DIR;
        up += m_items[i].kind == GETFILE_UP;
    }
    const bool enabled[6] = {
        dirs == 0 && up == 0 && files > 0,
        dirs == 0 && up == 0 && files > 0,
        m_clipboard.size() > 1 && m_clip_mode != 0,
        up == 0 && ((dirs == 1 && files == 0) || (dirs == 0 && files > 0)),
        up == 0 && dirs + files == 1,
        true,
    };
    for (int i = 0; i < 6; i++)
        if (m_edit_ops[i]) m_edit_ops[i]->Enable(enabled[i] ? 1 : 0);
    if (m_edit_button) m_edit_button->Enable();
}

void GetFile::EditButtonsCB(int operation) {
    switch (operation) {
        case 0: CutOrCopy(0); break;
        case 1: CutOrCopy(1); break;
        case 2: Paste(); break;
        case 3: Delete(); break;
        case 4: AskName(1); break;
        case 5: AskName(0); break;
        default: break;
    }
}

// ---- cut, copy and paste ----

void GetFile::CutOrCopy(char copy) {
    // The old clipboard is dropped before the selection is read, so choosing Move or Copy with
    // nothing selected also cancels an earlier one.
    m_clipboard.clear();
    m_clip_mode = 0;
    if (m_files_button && !m_items.empty()) {
        std::vector<GetFileItem> chosen;
        for (int i : SelectedItems())
            if (ValidItem(i)) chosen.push_back(m_items[i]);
        if (!chosen.empty()) {
            // Entry 0 carries the source folder, because the listed names have no path and m_dir
            // will have changed by the time of the paste. Three chosen files thus give four
            // entries.
            m_clipboard.push_back({m_dir, GETFILE_CLIP_SOURCE});
            m_clipboard.insert(m_clipboard.end(), chosen.begin(), chosen.end());
            // Mode 1 is copy, 2 is move and 0 means nothing is waiting.
            m_clip_mode = copy ? 1 : 2;
        }
    }
    UpdateButtonStates();
    SetEditMode(0);
    if (!m_clip_mode) return;
    // The full instructions appear until a paste has run through once; after that a short timed
    // notice is enough.
    if (!m_pasted_once)
        m_mwin->PopupMessage(copy ? "Files copied.\n\nChange to a different folder, then select \"Edit\" & \"Paste\" "
                                    "to copy the files."
                                  : "Change to a different folder, then select \"Edit\" & \"Paste\" to move the files.");
    else
        m_mwin->PopupNoticeForTime(nullptr, copy ? "Files copied." : "Files ready to be moved.",
                                   kShortNoticeSeconds, 0);
}

// Works in two passes. The first checks every clipboard entry and changes nothing, so a refusal
// leaves the files and the clipboard as they were and the user can try another folder. The second
// does the work and counts failures, carrying on with the remaining files after one fails.
void GetFile::Paste() {
    if (m_clip_mode == 0 || m_clipboard.size() < 2) {
        Notice(nullptr, "Nothing to paste");
        m_clipboard.clear();
        m_clip_mode = 0;
        UpdateButtonStates();
        return;
    }
    const std::string source = m_clipboard[0].name;
    if (source == m_dir) {
        Notice(nullptr, "Choose a different folder first.");
        return;
    }
    for (size_t i = 1; i < m_clipboard.size(); i++) {
        const GetFileItem& it = m_clipboard[i];
        const std::string from = source + "/" + it.name, to = PathOf(it.name);
        const char* problem = nullptr;
        if (it.kind != GETFILE_FILE)
            problem = "Cannot copy or move directories";
        else if (!Exists(from))
            problem = "Files do not exist anymore";
        else if (Exists(to))
            problem = "A file with the same name already exists.";
        if (problem) {
            Notice("Error", problem);
            return;
        }
    }
    const char moving = m_clip_mode == 2;
    m_mwin->PopupNoticeShowItAndRemoveIt(nullptr, moving ? "Moving file(s)..." : "Copying file(s)...");
    int failures = 0;
    for (size_t i = 1; i < m_clipboard.size(); i++) {
        const std::string from = source + "/" + m_clipboard[i].name, to = PathOf(m_clipboard[i].name);
        // A fresh error code for each file keeps one failure from being counted again for the
        // next. An overlong target gets an error code directly and never reaches the file system.
        std::error_code ec;
        if (to.size() > GETFILE_MAX_PATH)
            ec = std::make_error_code(std::errc::filename_too_long);
        else if (moving)
            fs::rename(from, to, ec);
        else
            fs::copy_file(from, to, fs::copy_options::none, ec);
        if (ec) failures++;
        if (m_move_cb) m_move_cb(moving, from.c_str(), to.c_str());
    }
    // Emptied after a copy as well as a move, so pasting the same files into a second folder needs
    // a new Copy.
    m_clipboard.clear();
    m_clip_mode = 0;
    SetEditMode(0);
    m_pasted_once = 1;
    UpdateFiles();
    if (failures) Notice("Error", "Some problems occurred during the paste.");
}

// ---- delete ----

void GetFile::Delete() {
    const std::vector<int> chosen = SelectedItems();
    if (chosen.empty() || !ValidItem(chosen[0]) || m_items[chosen[0]].kind == GETFILE_UP) {
        Notice(nullptr, "Internal Error (A)");
        return;
    }
    const GetFileItem& first = m_items[chosen[0]];
    if (first.kind == GETFILE_FILE) {
        if (!Exists(PathOf(first.name))) {
            Notice(nullptr, "Internal Error (C)");
            return;
        }
        if (chosen.size() > 1)
            m_mwin->PopupYesNo("DELETE FILES", "Are you sure you want to delete these file?\n\nThis cannot be undone!",
                               AfterDeleteFile, this);
        else
            m_mwin->PopupYesNo("DELETE FILE", "Are you sure you want to delete this file?\n\nThis cannot be undone!",
                               AfterDeleteFile, this);
        return;
    }
    if (chosen.size() != 1 || !Exists(PathOf(first.name))) {
        Notice(nullptr, "Internal Error (B)");
        return;
    }
    m_mwin->PopupYesNo("DELETE FOLDER", "Are you sure you want to delete this folder?\n\nIt must be empty first.",
                       AfterDeleteDirectory, this);
}

// Removes the selected files one by one. An entry that is not a file ends the loop, but files
// already removed stay removed, so the list is refreshed in either case.
void GetFile::AfterDeleteFilePopup(char result) {
    if (result != MWIN_POPUP_OK) return;
    int failures = 0;
    for (int i : SelectedItems()) {
        if (!ValidItem(i) || m_items[i].kind != GETFILE_FILE) {
            Notice(nullptr, "Internal Error (A)");
            break;
        }
        std::error_code ec;
        // remove() returns false without an error code when the file is already gone, and that
        // counts as a failure too.
        if (!fs::remove(PathOf(m_items[i].name), ec)) failures++;
    }
    // The clipboard may name files that were just deleted, so it is dropped. The list is rebuilt
    // only now because the loop's indices refer to the old m_items.
    m_clipboard.clear();
    m_clip_mode = 0;
    UpdateFiles();
    if (failures) Notice(nullptr, "Some problems occurred during the deletion");
}

// The checks run before remove() through short-circuiting, so an invalid selection never reaches
// the file system. The clipboard is kept if the deletion fails.
void GetFile::AfterDeleteDirectoryPopup(char result) {
    if (result != MWIN_POPUP_OK) return;
    const std::vector<int> chosen = SelectedItems();
    std::error_code ec;
    // An empty folder only: remove() refuses one that holds anything.
    const bool ok = chosen.size() == 1 && ValidItem(chosen[0]) && m_items[chosen[0]].kind == GETFILE_DIR &&
                    fs::remove(PathOf(m_items[chosen[0]].name), ec);
    if (ok) {
        m_clipboard.clear();
        m_clip_mode = 0;
    }
    UpdateFiles();
    if (!ok) Notice(nullptr, "Deletion Failed");
}

// ---- new folder and rename ----

void GetFile::AskName(char rename) {
    // The text buffer is a member because the popup's answer is read from it later, in a separate
    // callback. It starts empty for a new folder and with the current name for a rename, cut to
    // 127 characters if longer.
    m_new_name[0] = 0;
    if (rename) {
        const std::vector<int> chosen = SelectedItems();
        if (chosen.empty() || !ValidItem(chosen[0]) || m_items[chosen[0]].kind == GETFILE_UP) return;
        std::snprintf(m_new_name, sizeof(m_new_name), "%s", m_items[chosen[0]].name.c_str());
    }
    // The cast merely fits the parameter's pointer-to-array type; the real capacity, 128 with the
    // terminator, is passed beside it.
    m_mwin->PopupGetText(nullptr, "Enter name:", reinterpret_cast<char(*)[1]>(m_new_name), GETFILE_MAX_NEW_NAME + 1,
                         rename ? AfterRename : AfterNewDir, this);
}

// Cancelling, an empty name and a leading dot end quietly, before the character check. So ".abc"
// gives no notice, while "a.b" is reported as invalid.
void GetFile::AfterNewDirPopup(char result) {
    const std::string name = m_new_name;
    if (result != MWIN_POPUP_OK || name.empty() || name[0] == '.') return;
    if (IsBadNewName(name)) {
        Notice(nullptr, "Invalid folder name");
        return;
    }
    const std::string path = PathOf(name);
    if (path.size() > GETFILE_MAX_PATH) {
        Notice(nullptr, "Creation failed");
        return;
    }
    // Tested separately because create_directory returns false for an existing folder as well,
    // which would otherwise show as a plain creation failure.
    if (Exists(path)) {
        Notice(nullptr, "Folder already exists");
        return;
    }
    std::error_code ec;
    if (!fs::create_directory(path, ec)) {
        Notice(nullptr, "Creation failed");
        return;
    }
    UpdateFiles();
}

void GetFile::AfterRenamePopup(char result) {
    const std::string name = m_new_name;
    if (result != MWIN_POPUP_OK || name.empty() || name[0] == '.') return;
    if (IsBadNewName(name)) {
        Notice(nullptr, "Invalid name");
        return;
    }
    // The selection is read again here, so the rename applies to what is selected when the popup
    // closes.
    const std::vector<int> chosen = SelectedItems();
    if (chosen.empty() || !ValidItem(chosen[0])) return;
    const std::string from = PathOf(m_items[chosen[0]].name), to = PathOf(name);
    // Also catches an unchanged name, since the target is then the entry itself. Without this test
    // a rename could replace another file.
    if (Exists(to)) {
        Notice(nullptr, "File already exists");
        return;
    }
    std::error_code ec;
    if (to.size() > GETFILE_MAX_PATH)
        ec = std::make_error_code(std::errc::filename_too_long);
    else
        fs::rename(from, to, ec);
    if (ec) {
        Notice(nullptr, "Rename failed");
        return;
    }
    // A rename is reported as a move, and just when it succeeded. The two texts belong to local
    // strings and end with this method.
    if (m_move_cb) m_move_cb(1, from.c_str(), to.c_str());
    UpdateFiles();
}
