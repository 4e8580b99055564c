/*
 * Keeps a list of screens and switches between them: the old controller drops its variables, the
 * new id becomes current, and the new controller builds its collection in the MWin between the
 * pre-change and post-change callbacks. Starting needs an MWin that is on and a current screen, so
 * screens are added and one is chosen before TurnOn. While m_on is set, Tick and Render pass to
 * the current controller. The MWin and the controllers are used through pointers and not deleted
 * here.
 */
#include "Engine/MWin/EngScreens.h"

#include "Engine/EngDebug.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinCollectionController.h"

namespace {

const char* ScreenName(euint id) { return EngGetFourCharIDAsString(id); }

EngScreen EmptyEntry() { return EngScreen{0, nullptr, 0, {-1, -1}}; }

}  // namespace

EngScreens::EngScreens(MWin* mwin, void* user)
    : m_mwin(mwin), m_user(user), m_on(0), m_current_id(0), m_current_index(-1), m_main_tick(nullptr),
      m_pre_change(nullptr), m_post_change(nullptr) {
    if (!mwin) DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
}

EngScreens::~EngScreens() { Exit(); }

char EngScreens::Add(euint id, MWinCollectionController* controller) {
    // Id 0 marks an empty entry, so it never counts as a duplicate and no lookup finds it.
    for (const EngScreen& s : m_list)
        if (s.id == id && id != 0) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Screen [%s] already exists.", ScreenName(id));
            return 0;
        }
    EngScreen s = EmptyEntry();
    s.id = id;
    s.controller = controller;
    m_list.push_back(s);
    return 1;
}

// The pointer returned leads into m_list, so a later Add may invalidate it. index is written only
// when the screen is found.
EngScreen* EngScreens::GetScreenFromID(euint id, int* index) {
    for (size_t i = 0; i < m_list.size(); i++)
        if (m_list[i].id == id && id != 0) {
            if (index) *index = (int)i;
            return &m_list[i];
        }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Screen [%s] not found.", ScreenName(id));
    return nullptr;
}

char EngScreens::SetCurrentScreenID(euint id) {
    // Clearing first means that an unknown id leaves no current screen, rather than the old one.
    ResetCurrent();
    int index = -1;
    if (!GetScreenFromID(id, &index)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Screen [%s] not found.", ScreenName(id));
        return 0;
    }
    m_current_id = id;
    m_current_index = index;
    return 1;
}

char EngScreens::SetPreviousScreenID(euint id) {
    EngScreen* cur = Current();
    if (!cur) return 0;
    // Id 0 skips the lookup and its error message; an unknown id is stored as 0, which leaves
    // GoBack nowhere to go.
    const euint stored = id != 0 && GetScreenFromID(id, nullptr) ? id : 0;
    // The lookup may not move the list, but re-read the entry to be safe.
    Current()->previous_id = stored;
    return 1;
}

euint EngScreens::GetPreviousScreenID() {
    EngScreen* cur = Current();
    return cur ? cur->previous_id : 0;
}

void EngScreens::ResetCurrent() {
    m_current_id = 0;
    m_current_index = -1;
}

EngScreen* EngScreens::Current() {
    if (m_current_index < 0 || m_current_index >= (int)m_list.size()) return nullptr;
    return &m_list[m_current_index];
}

void EngScreens::PreChange() {
    if (m_pre_change) m_pre_change(m_mwin, m_user);
}

void EngScreens::PostChange() {
    if (m_post_change) m_post_change(m_mwin, m_user);
}

void EngScreens::StartCurrent() {
    if (!m_mwin) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        return;
    }
    if (!m_mwin->IsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "MWin is not on");
        return;
    }
    if (m_current_id == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No start screen set.");
        return;
    }
    EngScreen* cur = Current();
    if (!cur) return;
    DebugAssertAlt(cur->controller != nullptr, __PRETTY_FUNCTION__, "No controller");
    MWinCollectionController* controller = cur->controller;
    controller->CreateCollection(m_mwin);
    // Set before StartingCB, so that the controller already sees the screens as on and its
    // collection made.
    m_on = 1;
    controller->StartingCB();
    m_mwin->ButtonsChanged();
}

void EngScreens::StopCurrent() {
    EngScreen* cur = Current();
    if (cur && cur->controller) cur->controller->RemoveVars();
}

void EngScreens::TurnOn(char start_mwin) {
    if (m_on) return;
    if (start_mwin) {
        if (!m_mwin)
            DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
        else if (!m_mwin->Startup())
            DebugExitPopup(__PRETTY_FUNCTION__, "Could not start the user interface");
    }
    // StartCurrent sets m_on only once the collection exists, so a start that returns early leaves
    // TurnOn free to run again.
    PreChange();
    StartCurrent();
    PostChange();
}

// Mode 0 stops only the screen, any other mode also shuts the MWin down, and mode 2 forgets the
// current screen too. After modes 0 and 1 the next TurnOn starts the same screen again.
void EngScreens::TurnOff(char mode) {
    if (!m_on) return;
    StopCurrent();
    if (mode != 0) {
        if (m_mwin)
            m_mwin->Shutdown();
        else
            DebugErrorAlt(__PRETTY_FUNCTION__, "No mwinp");
    }
    if (mode == 2) ResetCurrent();
    m_on = 0;
}

void EngScreens::GotoScreen(euint id) {
    int index = -1;
    if (!GetScreenFromID(id, &index)) return;
    // Must be read before SetCurrentScreenID replaces it. Going from screen 5 to screen 7 stores 5
    // as the previous_id of 7.
    const euint old_id = m_current_id;
    StopCurrent();
    SetCurrentScreenID(id);
    SetPreviousScreenID(old_id);
    PreChange();
    StartCurrent();
    PostChange();
}

void EngScreens::GoBack() {
    EngScreen* cur = Current();
    if (!cur) return;
    const euint previous = cur->previous_id;
    if (!GetScreenFromID(previous, nullptr)) return;
    StopCurrent();
    // previous_id is not rewritten on the way back, so the screen returned to keeps the one it was
    // itself entered from.
    SetCurrentScreenID(previous);
    PreChange();
    StartCurrent();
    PostChange();
}

void EngScreens::ReloadCurrentScreen() {
    StopCurrent();
    PreChange();
    StartCurrent();
    PostChange();
}

char EngScreens::Tick() {
    if (!m_on) return 0;
    EngScreen* cur = Current();
    if (cur && cur->controller) cur->controller->TickCB();
    // TickCB may have turned the screens off; the main tick may too, hence the second test before
    // Tick2.
    if (!m_on) return 1;
    if (m_main_tick) m_main_tick(m_mwin, m_user);
    if (m_on && m_mwin) m_mwin->Tick2();
    return 1;
}

void EngScreens::Render(MWinRenderStage stage) {
    EngScreen* cur = Current();
    if (m_on && cur && cur->controller) cur->controller->RenderCB(stage);
}

void EngScreens::RemoveScreen(int index) {
    if (index < 0 || index >= (int)m_list.size()) return;
    if (m_list[index].controller) m_list[index].controller->RemoveVars();
    // The entry is emptied, not erased, so the indices of the other screens, m_current_index among
    // them, stay valid.
    m_list[index] = EmptyEntry();
}

void EngScreens::RemoveAll() {
    for (int i = 0; i < (int)m_list.size(); i++) RemoveScreen(i);
    m_list.clear();
    m_current_index = -1;
}

void EngScreens::Exit() {
    RemoveAll();
    ResetCurrent();
    m_on = 0;
}
