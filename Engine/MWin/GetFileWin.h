// The object through which a screen asks the player for a file or folder:
// it lays out the collection "GetFileMain" over the current screen, hands
// its controls to a fresh chooser, switches the toolkit's keyboard input off
// while the chooser is open, and calls the screen back once with the outcome
// (1 OK, 0 Cancel, 2 a file highlighted); for 0 and 1 the collection is gone
// when the callback runs and the chooser is closed right after it returns.
// A screen embeds one by value.
#pragma once
#include "Engine/MWin/GetFile.h"
#include "Engine/MWin/MWinCollectionController.h"

typedef void (*GetFileWinOutcomeCB)(GetFile* chooser, char result, void* user);

class GetFileWin {
public:
    GetFileWin();
    ~GetFileWin() { Stop(); }
    GetFileWin(const GetFileWin&) = delete;
    GetFileWin& operator=(const GetFileWin&) = delete;

    char StartGetFile(MWin* mwin, const char* title, const char* start_dir, char allow_dir_access, char want_dir_only,
                      GetFileWinOutcomeCB finish, void* user, const char* ext1 = nullptr, const char* ext2 = nullptr,
                      const char* ext3 = nullptr, const char* ext4 = nullptr, const char* ext5 = nullptr,
                      const char* ext6 = nullptr, const char* ext7 = nullptr, const char* ext8 = nullptr,
                      const char* ext9 = nullptr, const char* ext10 = nullptr);
    const char* GetFilename();
    const char* GetLastDir();
    char IsOn() const { return m_on; }
    GetFile* GetChooser() { return m_chooser; }
    void Stop();
    void ResetVars(char also_chooser);
    void RemoveCollection();
    char AllocMemory();
    void FreeMemory();
    // The chooser's report.
    void GetFileFinishedCB(char result);

private:
    MWin* m_mwin;
    char m_on;
    GetFile* m_chooser;
    char m_started_toolkit;
    MWinCollection* m_collection;
    GetFileWinOutcomeCB m_finish;
    void* m_user;
    EngInt8 m_saved_keyboard;
};

void GetFileWinFinishCB(char result, void* user);
void GetFileWinFileSelectedCB(const char* path, void* user);

// The "GetFileMain" collection and the globals naming its window and controls.
extern MWinWindow* mwinGetFileMainGetFileWindow;
extern MWinButton* mwinGetFileMainGetFileCancelButton;
extern MWinButton* mwinGetFileMainGetFileTitleButton;
extern MWinButton* mwinGetFileMainGetFileDirButton;
extern MWinButton* mwinGetFileMainGetFileDrivesPanel;
extern MWinButton* mwinGetFileMainGetFileFilesPanel;
extern MWinButton* mwinGetFileMainGetFileOkButton;
MWinCollection* GetFileMainAddCollectionToDesktop(MWin* mwin, MWinDesktop* desktop);
char GetFileMainAddGetFileWindowToCollectionNormal(MWinCollection* collection);
char GetFileMainAddGetFileWindowButtonsToWindowNormal(MWinWindow* window);
MWinCollection* GetFileMainCreateCollection(MWin* mwin);
char GetFileMainSetupAllButtonVariables(MWin* mwin);
char GetFileMainSetupAllButtonVariablesForIDs(MWin* mwin, const char* collection, const char* window);
char GetFileMainSetupGetFileWindowButtonVariablesNormal(MWin* mwin);
char GetFileMainSetupGetFileWindowButtonVariablesNormalForIDs(MWin* mwin, const char* collection,
                                                              const char* window);
void GetFileMainClearAllButtonVariables();
void GetFileMainClearGetFileWindowButtonVariablesNormal();
