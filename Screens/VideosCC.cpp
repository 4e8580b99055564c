// The videos screen.
#include "Screens/VideosCC.h"

#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Game/AnimPlayer.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Game/ScreenIds.h"

namespace {

using VideosL = VideosCollectionController;
constexpr MWinButtonType kVideosPush = MWIN_BUTTON_PUSH;
constexpr ScreenTextStyle kVideosTitle = {"Main", 1, 1, 1, 0.8f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kVideosSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kVideosTiny = {"Main", 1, 1, 1, 0.7f, 0.75f, 1.0f, MWIN_ALIGN_CENTRE};
const char* const kVideosDefault = MWIN_TEXBUT_DEFAULT;
const unsigned kHidden = SCREEN_CONTROL_HIDDEN;

const float kVideosNoticeSeconds = 1.5f;
const char* kTypeNames[] = {"Tutorials", "Sample Games"};

// The table's entry callback is given a row, a column and the table but no context, so
// FillTabPanelCB_Static finds its controller here. SetupTable sets it before it registers the
// callback.
VideosCC* videos_filling = nullptr;

}  // namespace

// Each row ties a member pointer to its control, and ScreensAddControls and ScreensClearControls
// are given this same table. A new control needs a member, a row here and a larger array size in
// the header: more than 12 rows do not compile, and with fewer the rest would hold null member
// pointers.
const ScreenControlRow<VideosL> VideosL::kControls[12] = {
    {&VideosL::done, {"Done", kVideosPush, kVideosDefault, "Done", 570, 444, 60, 30, kScreenTextDefault, nullptr, SCREEN_CONTROL_ESCAPE}},
    {&VideosL::videos, {"Videos", MWIN_BUTTON_TAB_PANEL, kVideosDefault, "", 165, 95, 310, 275}},
    {&VideosL::view, {"View", kVideosPush, kVideosDefault, "Watch", 485, 95, 60, 30}},
    {&VideosL::del, {"Delete", kVideosPush, kVideosDefault, "Delete", 100, 130, 60, 25, kScreenTextDefault, nullptr, kHidden}},
    {&VideosL::rename, {"Rename", kVideosPush, kVideosDefault, "Rename", 100, 100, 60, 25, kScreenTextDefault, nullptr, kHidden}},
    {&VideosL::title, {"Title", kVideosPush, "Back1", "Videos", 0, 0, 640, 40, kVideosTitle}},
    {&VideosL::type, {"Type", MWIN_BUTTON_CHOICE, kVideosDefault, "", 165, 55, 305, 30}},
    {&VideosL::make_tut, {"MakeTut", kVideosPush, kVideosDefault, "Make Tut", 6, 46, 61, 25, kVideosTiny, nullptr, kHidden}},
    {&VideosL::make_sample, {"MakeSample", kVideosPush, kVideosDefault, "Make Sample", 6, 75, 61, 25, kVideosTiny, nullptr, kHidden}},
    {&VideosL::info, {"Info", kVideosPush, "Back2", "Info.", 30, 410, 580, 25}},
    {&VideosL::test_all, {"TestAll", kVideosPush, kVideosDefault, "Test All", 100, 190, 60, 25, kVideosSmall, nullptr, kHidden}},
    {&VideosL::test, {"Test", kVideosPush, kVideosDefault, "Test", 100, 160, 60, 25, kVideosSmall, nullptr, kHidden}},
};

VideosCC::VideosCC(MWinScreens* screens) : VideosCollectionController(screens), list(m_game) {}

// Null both when the control is absent and when it is not a tab panel, so callers test the result.
MWinTabPanel* VideosCC::GetTable() const { return dynamic_cast<MWinTabPanel*>(videos); }

// Folds the stored choice to 0 or 1, so that it can index last_row.
int VideosCC::Type() const { return m_game->GetUser()->info.videos_choice ? 1 : 0; }

void VideosCC::StartingCB() {
    UserInfo& user = m_game->GetUser()->info;
    user.new_marks[0] = 1;
    if (done && done->GetParent()) done->GetParent()->SetEscapeButton(done);
    // The same six are laid out as kHidden, and ButtonsCallback has no branch for them.
    for (MWinButton* b : {rename, test, del, test_all, make_tut, make_sample})
        if (b) b->Hide();
    // There are two names to choose from, so a stored choice of, say, 3 goes back to 0 before the
    // control is given the field's address.
    if (user.videos_choice > 1) user.videos_choice = 0;
    if (type) {
        type->ChoiceSetStrings(2, kTypeNames);
        type->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&user.videos_choice), 0);
    }
    TypeCB();
}

char VideosCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* cb_info) {
    // Control members can be null, and a null b would equal one of those and run its branch.
    if (!b) return 0;
    if (b == done) DoneCB();
    else if (b == view) ViewCB();
    else if (b == videos) VideosCB(cb_info, 0, 0);
    else if (b == type) TypeCB();
    else return 0;
    return 1;
}

// The row last chosen for the type is selected again.
void VideosCC::TypeCB() {
    // This must come first: it ends in SetupTable, which hides info and would hide a text shown
    // earlier, and the row test below needs the new list's count.
    UpdateButtons();
    if (Type() == APL_DIR_TUTORIALS && info) {
        info->SetText(ScreensText("Videos_MoreTutorialsAvailable", "More tutorials are available in the rules."));
        info->Show(1);
    }
    MWinTabPanel* table = GetTable();
    const int row = last_row[Type()];
    // A row of -1 means nothing was chosen yet. The list may also be shorter than at the last
    // choice: row 4 remembered with 3 videos left selects nothing.
    if (table && row >= 0 && row < list.GetNumVideos()) {
        table->SelectRow(row, 1, 1, 0);
        table->CenterToRowIfPossible(row);
    }
}

void VideosCC::UpdateButtons() {
    // The list is read before the table is set up, because SetupTable takes its number of rows
    // from it.
    list.UpdateList((AnimPlayerDirType)Type(), 0);
    SetupTable();
}

void VideosCC::SetupTable() {
    MWinTabPanel* table = GetTable();
    if (!table) return;
    table->SetPreferences(0, 1, 0, 1, 0, 0, 0.0f);
    table->SetRenderPreferences(0, 0.0f, 0.0f, 0.0f, 1, -1.0f, -1.0f, 1, 1.0f, 1, -1.0f);
    videos_filling = this;
    table->SetEntryCallback(list.GetNumVideos(), 1, -1, FillTabPanelCB_Static);
    table->SetColumnWidthPercentage(0, 75);
    table->SetColumnTextAlign(0, MWIN_ALIGN_LEFT);
    if (info) info->Hide();
}

const char* VideosCC::FillTabPanelCB_Static(int row, int column, MWinTabPanel* table) {
    return videos_filling ? videos_filling->FillTabPanelCB(row, column, table) : nullptr;
}

const char* VideosCC::FillTabPanelCB(int row, int column, MWinTabPanel*) {
    // Row -1 asks for the column's heading; the videos themselves count from 0.
    if (row == -1) return column == 0 ? "Name" : column == 1 ? "Length" : "";
    if (column != 0 || row < 0 || row >= list.GetNumVideos()) return "";
    return list.GetVideoInfo(row)->name;
}

const VideoFileInfo* VideosCC::GetSelectedVideoFile() {
    // A lone video counts as selected even when no row is. The pointer returned leads into the
    // list, so it must not be used after the list is emptied or updated.
    if (list.GetNumVideos() == 1) return list.GetVideoInfo(0);
    MWinTabPanel* table = GetTable();
    const int row = table ? table->GetFirstSelectedRow() : -1;
    if (row < 0 || row >= list.GetNumVideos()) return nullptr;
    return list.GetVideoInfo(row);
}

void VideosCC::VideosCB(MWinButtonCallbackInfo*, int, int) {
    if (!info) return;
    info->Hide();
    const VideoFileInfo* entry = GetSelectedVideoFile();
    if (!entry) return;
    if (strcmp(entry->game_code, "TRPE") == 0) {
        info->SetText(ScreensText("Tutorials_Friends", "Connect with friends to unlock this game."));
        info->Show(1);
    }
    // Reached only with an entry, so a click that selects none leaves the remembered row as it
    // was.
    if (MWinTabPanel* table = GetTable()) last_row[Type()] = table->GetFirstSelectedRow();
}

void VideosCC::ViewCB() {
    const VideoFileInfo* entry = GetSelectedVideoFile();
    if (!entry) {
        m_mwinp->PopupNoticeForTime(nullptr, ScreensText("Videos_SelectAVideoFirst", "Please select a video first."),
                                    kVideosNoticeSeconds, 0);
        return;
    }
    // The list goes when playback is set up: play a copy.
    const VideoFileInfo chosen = *entry;
    AnimPlayer* player = m_game->GetAnimPlayer();
    player->Exit();
    // The change of screen happens in ViewSetupCB, through the callback, and not here. The context
    // must be a VideosCC pointer, since ViewSetupCB_Static casts it straight back to one.
    if (!player->PlaybackVideoFromFile(&chosen, APL_FROM_VIDEOS, ViewSetupCB_Static, this))
        m_mwinp->PopupMessage("Could not load video");
}

void VideosCC::ViewSetupCB_Static(void* context) { static_cast<VideosCC*>(context)->ViewSetupCB(); }

void VideosCC::ViewSetupCB() {
    // Frees the entries GetSelectedVideoFile points into, which is why ViewCB hands the player its
    // own copy.
    list.Exit();
    m_mwinp->GotoScreen(SCREEN_PLAYER);
}

void VideosCC::DoneCB() {
    m_mwinp->GotoScreen(SCREEN_MAIN);
    // UpdateButtons fills the list again when StartingCB next runs; last_row is kept apart from it
    // and survives.
    list.Exit();
}
