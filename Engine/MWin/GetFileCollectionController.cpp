// The full-screen chooser screen's collection.
#include "Engine/MWin/GetFileCollectionController.h"

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinDesktop.h"
#include "Engine/MWin/MWinWindow.h"

// Builds the "GetFile" screen in one pass: the desktop gives a collection, the collection a 640 by
// 480 window, and the window its labels, panels and Cancel button. The pointers are kept in the
// controller's public members, and the window gets this controller as its own. Return value 0
// means a step failed, with members set before that point left filled. RemoveVars is the
// counterpart that forgets the pointers.
char GetFileCollectionController::CreateCollection(MWin* mwin) {
    if (!mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        return 0;
    }
    MWinDesktop* desktop = mwin->GetDesktop();
    if (!desktop) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not get default desktop");
        return 0;
    }
    collection = desktop->AddCollection("GetFile");
    if (!collection) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not create collection <GetFile>");
        return 0;
    }
    // Value-initialised, so fields not set below are zero rather than leftover stack contents.
    MWinWindowCreateInfo info = {};
    info.w = 640;
    info.h = 480;
    std::strcpy(info.title_skin_id, MWIN_TEXBUT_NONE);
    std::strcpy(info.back_skin_id, MWIN_TEXBUT_NONE);
    std::strcpy(info.title_font_id, MWIN_FONT_DEFAULT);
    window = collection->AddWindow("GetFile", &info);
    if (!window) return 0;
    window->SetController(this);
    window->SetTitleTextColour(1, 1, 1, 1);
    window->SetTitleTextScale(1, 1);
    window->SetTitleTextAlign(MWIN_ALIGN_LEFT);
    frame = window->AddButton("Frame1", MWIN_BUTTON_STATIC_TEXT, "Back1", nullptr, 117, 43, 406, 395);
    title = window->AddButton("Title", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_NONE, "Choose File", 198.79f, 49, 242.43f,
                              24);
    drives = window->AddButton("Drives", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 131, 115, 80, 275);
    files = window->AddButton("Files", MWIN_BUTTON_PANEL, MWIN_TEXBUT_DEFAULT, nullptr, 216, 115, 293, 275);
    cancel = window->AddButton("Cancel", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Cancel", 283, 401, 74, 25);
    dir = window->AddButton("Dir", MWIN_BUTTON_STATIC_TEXT, MWIN_TEXBUT_DEFAULT, "unset", 131, 81, 378, 24);
    // The results are checked together here, before the shared font and colour are applied,
    // because a null from AddButton would otherwise be dereferenced in this loop.
    MWinButton* all[] = {frame, title, drives, files, cancel, dir};
    for (MWinButton* b : all) {
        if (!b) return 0;
        b->SetFont("Main");
        b->SetTextColour(1, 1, 1, 0.7f);
    }
    title->SetTextScale(1.3f, 1.5f);
    return 1;
}

// Forgets the pointers without deleting or removing anything, so it suits the moment when the
// screen's objects are going away by other means.
void GetFileCollectionController::RemoveVars() {
    collection = nullptr;
    window = nullptr;
    frame = title = drives = files = cancel = dir = nullptr;
}
