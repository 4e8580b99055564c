// The file chooser window: the "GetFileMain" collection, opening the chooser
// over the current screen and closing everything again.
#include "Engine/MWin/GetFileWin.h"

#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"

// Builds the chooser's modal window from a table of controls, publishes the controls through these
// globals and runs a GetFile on them. StartGetFile creates the collection, looks the controls up,
// configures the chooser and starts it; the chooser reports back through GetFileWinFinishCB, which
// leads to the owner's callback and then to Stop. The globals are shared by the whole program and
// describe the window set up last. A GetFileWin owns its chooser, and shuts the toolkit down only
// if it started it.
MWinWindow* mwinGetFileMainGetFileWindow = nullptr;
MWinButton* mwinGetFileMainGetFileCancelButton = nullptr;
MWinButton* mwinGetFileMainGetFileTitleButton = nullptr;
MWinButton* mwinGetFileMainGetFileDirButton = nullptr;
MWinButton* mwinGetFileMainGetFileDrivesPanel = nullptr;
MWinButton* mwinGetFileMainGetFileFilesPanel = nullptr;
MWinButton* mwinGetFileMainGetFileOkButton = nullptr;

namespace {

const char kCollection[] = "GetFileMain";
const char kWindow[] = "GetFile";

// One row describes a control for both jobs: creating it and later storing the pointer found by
// its id in the given global.
struct ControlSpec {
    const char* id;
    MWinButtonType type;
    const char* skin;
    const char* text;
    float x, y, w, h;
    MWinTextAlign align;
    MWinButton** global;
};

// Coordinates lie within the 540 by 465 window. Ok is centred, 232.5 + 75 / 2 = 270, and both
// panels end at 90 + 310 = 400, ten units above the buttons. Changing an id here changes creation
// and lookup together.
const ControlSpec kControls[] = {
    {"Cancel", MWIN_BUTTON_PUSH, "Main", "Cancel", 450, 410, 75, 35, MWIN_ALIGN_CENTRE,
     &mwinGetFileMainGetFileCancelButton},
    {"Title", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Title", 20, 25, 500, 20, MWIN_ALIGN_LEFT,
     &mwinGetFileMainGetFileTitleButton},
    {"Dir", MWIN_BUTTON_PUSH, "Black", "Dir", 20, 55, 500, 20, MWIN_ALIGN_LEFT, &mwinGetFileMainGetFileDirButton},
    {"Drives", MWIN_BUTTON_PANEL, "Panel", "Drives", 20, 90, 70, 310, MWIN_ALIGN_CENTRE,
     &mwinGetFileMainGetFileDrivesPanel},
    {"Files", MWIN_BUTTON_PANEL, "Panel", "Files", 100, 90, 420, 310, MWIN_ALIGN_LEFT,
     &mwinGetFileMainGetFileFilesPanel},
    {"Ok", MWIN_BUTTON_PUSH, "Main", "Ok", 232.5f, 410, 75, 35, MWIN_ALIGN_CENTRE, &mwinGetFileMainGetFileOkButton},
};

}  // namespace

// ---- the collection ----

MWinCollection* GetFileMainAddCollectionToDesktop(MWin* mwin, MWinDesktop* desktop) {
    if (!desktop && mwin) desktop = mwin->GetDesktop();
    if (!desktop) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get default desktop");
        return nullptr;
    }
    MWinCollection* c = desktop->AddCollection(kCollection);
    if (!c) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create collection <%s>", kCollection);
        return nullptr;
    }
    c->SetScreenLayout(mwin->GetScreenLayout());
    c->SetScreenLayout(0);
    // A half-built collection is taken off the desktop again, so a failed attempt leaves none
    // behind under this name.
    if (!GetFileMainAddGetFileWindowToCollectionNormal(c)) {
        desktop->RemoveCollection(kCollection);
        return nullptr;
    }
    return c;
}

char GetFileMainAddGetFileWindowToCollectionNormal(MWinCollection* collection) {
    MWinWindowCreateInfo info = {};
    info.type = MWIN_WINDOW_MODAL;
    info.x = 50;
    info.y = 7.5f;
    info.w = 540;
    info.h = 465;
    info.drag_mode = 2;
    std::strcpy(info.title_skin_id, MWIN_TEXBUT_DEFAULT);
    std::strcpy(info.back_skin_id, "Back1");
    std::strcpy(info.title_font_id, MWIN_FONT_DEFAULT);
    // A null collection takes the same error path as a window that could not be added.
    MWinWindow* w = collection ? collection->AddWindow(kWindow, &info) : nullptr;
    if (!w) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add window");
        return 0;
    }
    if (!GetFileMainAddGetFileWindowButtonsToWindowNormal(w)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add buttons to window");
        return 0;
    }
    return 1;
}

char GetFileMainAddGetFileWindowButtonsToWindowNormal(MWinWindow* window) {
    if (!window) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No window");
        return 0;
    }
    for (const ControlSpec& c : kControls) {
        // Panels are created without text; their table entry is just a label for the reader.
        MWinButton* b = window->AddButton(c.id, c.type, c.skin, c.type == MWIN_BUTTON_PANEL ? nullptr : c.text, c.x,
                                          c.y, c.w, c.h);
        if (!b) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Could not add button(s) to window");
            return 0;
        }
        b->SetFont("Main");
        b->SetTextColour(1, 1, 1, 0.7f);
        b->SetTextScale(0.9f, 1.2f);
        b->SetTextAlign(c.align);
    }
    return 1;
}

MWinCollection* GetFileMainCreateCollection(MWin* mwin) { return GetFileMainAddCollectionToDesktop(mwin, nullptr); }

char GetFileMainSetupAllButtonVariables(MWin* mwin) { return GetFileMainSetupGetFileWindowButtonVariablesNormal(mwin); }

char GetFileMainSetupAllButtonVariablesForIDs(MWin* mwin, const char* collection, const char* window) {
    return GetFileMainSetupGetFileWindowButtonVariablesNormalForIDs(mwin, collection, window);
}

char GetFileMainSetupGetFileWindowButtonVariablesNormal(MWin* mwin) {
    return GetFileMainSetupGetFileWindowButtonVariablesNormalForIDs(mwin, kCollection, kWindow);
}

char GetFileMainSetupGetFileWindowButtonVariablesNormalForIDs(MWin* mwin, const char* collection,
                                                              const char* window) {
    // Clearing first means a failed lookup cannot leave pointers to an earlier window's controls.
    GetFileMainClearGetFileWindowButtonVariablesNormal();
    MWinWindow* w = mwin ? mwin->GetWindowFromIDs(collection, window, 1) : nullptr;
    mwinGetFileMainGetFileWindow = w;
    if (!w) return 0;
    // The loop goes on after a missing control, so the others are still filled in, but the result
    // is 0 unless every control was found.
    bool all = true;
    for (const ControlSpec& c : kControls) {
        *c.global = w->GetButtonFromID(c.id, 1);
        all = all && *c.global;
    }
    return all ? 1 : 0;
}

void GetFileMainClearAllButtonVariables() { GetFileMainClearGetFileWindowButtonVariablesNormal(); }

void GetFileMainClearGetFileWindowButtonVariablesNormal() {
    mwinGetFileMainGetFileWindow = nullptr;
    for (const ControlSpec& c : kControls) *c.global = nullptr;
}

// ---- the chooser's reports ----

void GetFileWinFinishCB(char result, void* user) {
    if (!user) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No user data set");
        return;
    }
    static_cast<GetFileWin*>(user)->GetFileFinishedCB(result);
}

void GetFileWinFileSelectedCB(const char*, void* user) {
    // Selecting a file needs no action from this window; only a missing user pointer is logged.
    if (!user) DebugErrorAlt(__PRETTY_FUNCTION__, "No user data set");
}

// ---- the window object ----

GetFileWin::GetFileWin() : m_mwin(nullptr), m_chooser(nullptr) { ResetVars(1); }

// Resets without freeing, so a chooser must be deleted before its pointer is cleared here. The
// keyboard value -1 means there is no saved setting to restore.
void GetFileWin::ResetVars(char also_chooser) {
    m_on = 0;
    m_started_toolkit = 0;
    m_collection = nullptr;
    m_finish = nullptr;
    m_saved_keyboard = -1;
    if (also_chooser) m_chooser = nullptr;
}

char GetFileWin::AllocMemory() {
    // Any previous chooser is deleted first, so a repeated call does not leak it. The nothrow form
    // turns lack of memory into a 0 result.
    FreeMemory();
    m_chooser = new (std::nothrow) GetFile();
    return m_chooser != nullptr;
}

// The member is nulled before the deletion, so it no longer points at the chooser while the
// destructor runs. Calling this without a chooser is harmless, as deleting null does nothing.
void GetFileWin::FreeMemory() {
    GetFile* c = m_chooser;
    m_chooser = nullptr;
    delete c;
}

char GetFileWin::StartGetFile(MWin* mwin, const char* title, const char* start_dir, char allow_dir_access,
                              char want_dir_only, GetFileWinOutcomeCB finish, void* user, const char* ext1,
                              const char* ext2, const char* ext3, const char* ext4, const char* ext5,
                              const char* ext6, const char* ext7, const char* ext8, const char* ext9,
                              const char* ext10) {
    if (!mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        return 0;
    }
    if (!finish) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No finish callback");
        return 0;
    }
    // Closes whatever an earlier start left open, so one object runs at most one chooser.
    Stop();
    m_mwin = mwin;
    if (!mwin->IsOn()) {
        mwin->Startup();
        // Remembered so that closing shuts down a toolkit started here but leaves one that was
        // already running.
        m_started_toolkit = 1;
    }
    // Must be set before the first step that can fail: RemoveCollection returns at once while this
    // is 0, and a toolkit started above would then stay on.
    m_on = 1;
    m_collection = GetFileMainAddCollectionToDesktop(mwin, nullptr);
    if (!m_collection || !GetFileMainSetupAllButtonVariables(mwin)) {
        DebugErrorAlt("GetFileWin::Start", "Could not add collection");
        Stop();
        return 0;
    }
    // SetupButtons is treated as failed when it returns nonzero, the reverse of the other calls
    // here. The null last argument is the Edit button, so this window offers no edit mode.
    if (!AllocMemory() ||
        !m_chooser->SetupButtons(mwinGetFileMainGetFileTitleButton, mwinGetFileMainGetFileDirButton,
                                 mwinGetFileMainGetFileDrivesPanel, mwinGetFileMainGetFileFilesPanel,
                                 mwinGetFileMainGetFileOkButton, mwinGetFileMainGetFileCancelButton, nullptr)) {
        Stop();
        return 0;
    }
    m_finish = finish;
    m_user = user;
    GetFile* g = m_chooser;
    g->SetTitle(title);
    g->SetStartDir(start_dir);
    g->AllowDirAccess(allow_dir_access);
    g->WantDirOnly(want_dir_only);
    // The chooser's user data is this object, which the static callbacks cast back; the owner's
    // own pointer is kept in m_user and passed on at the end.
    g->SetUserData(this);
    g->SetFinishCB(GetFileWinFinishCB);
    g->SetFileSelectedCB(GetFileWinFileSelectedCB);
    g->SetFileExtensionsToSearchFor(ext1, ext2, ext3, ext4, ext5, ext6, ext7, ext8, ext9, ext10);
    if (!g->Start()) {
        Stop();
        return 0;
    }
    // Saved only once the chooser runs, so the failure paths above leave the keyboard setting
    // untouched.
    m_saved_keyboard = mwin->IsKeyboardInputAllowed();
    mwin->AllowKeyboardInput(0);
    return 1;
}

// Result 2 is passed on and the window stays open. Results 0 and 1 end the session, and other
// values are ignored.
void GetFileWin::GetFileFinishedCB(char result) {
    if (result == 2) {
        if (m_finish) m_finish(m_chooser, 2, m_user);
        return;
    }
    if (result != 0 && result != 1) return;
    RemoveCollection();
    // Called after the window is gone but while the chooser still exists, so the owner can read
    // its filename and folder. Stop then deletes the chooser, so texts wanted later have to be
    // copied during this call.
    if (m_finish) m_finish(m_chooser, result, m_user);
    Stop();
}

// Can run twice in one session, from GetFileFinishedCB and again from Stop. Clearing m_collection
// and m_started_toolkit at the end keeps the second run from removing the collection or shutting
// the toolkit down again.
void GetFileWin::RemoveCollection() {
    if (!m_on || !m_mwin || !m_mwin->IsOn()) return;
    if (m_collection) m_mwin->GetDesktop()->RemoveCollection(kCollection);
    GetFileMainClearAllButtonVariables();
    if (m_started_toolkit) m_mwin->Shutdown();
    m_mwin->ButtonsChanged();
    m_collection = nullptr;
    m_started_toolkit = 0;
}

void GetFileWin::Stop() {
    // The chooser lets go of the controls while they still exist.
    if (m_chooser) m_chooser->Stop();
    RemoveCollection();
    // Skipped when nothing was saved. ResetVars below sets the value back to -1, so another Stop
    // does not override a setting made since.
    if (m_saved_keyboard >= 0 && m_mwin) m_mwin->AllowKeyboardInput(m_saved_keyboard);
    FreeMemory();
    ResetVars(0);
}

// Null means no chooser exists, either because none was started or because Stop has already
// deleted it.
const char* GetFileWin::GetFilename() {
    if (!m_chooser) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No get file");
        return nullptr;
    }
    return m_chooser->GetFilename();
}

const char* GetFileWin::GetLastDir() {
    if (!m_chooser) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No get file");
        return nullptr;
    }
    return m_chooser->GetLastDir();
}
