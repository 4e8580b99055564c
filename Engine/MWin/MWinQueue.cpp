// The one-slot deferred message queue, the toolkit tick that delivers it, the
// sound hook and redraw requests.
#include "Engine/EngDebug.h"
#include "Engine/EngLinks.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinDesktop.h"

// The queue has a single slot: a second message is refused until ProcessQueueMessages has
// delivered or dropped the first. The button is stored as three copied IDs instead of a pointer,
// so it is looked up afresh at delivery.
char MWin::AddMessageToQueue(const char* collection, const char* window, const char* button, MWinMessageNum msg) {
    if (MWinIsIDEmpty(collection) || MWinIsIDEmpty(window) || MWinIsIDEmpty(button)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "ID(s) invalid");
        return 0;
    }
    if (m_msg_count != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Queue not empty");
        return 0;
    }
    EngSafeStrcpy(m_msg_collection, collection, MWIN_ID_SIZE);
    EngSafeStrcpy(m_msg_window, window, MWIN_ID_SIZE);
    EngSafeStrcpy(m_msg_button, button, MWIN_ID_SIZE);
    m_msg_num = msg;
    m_msg_count = 1;
    return 1;
}

// Returns 1 whenever the button is found, even if the message number is one that calls nothing.
char MWin::ProcessQueueMessages() {
    if (m_msg_count < 1) return 0;
    if (m_msg_count != 1) DebugErrorAlt(__PRETTY_FUNCTION__, "Num messages != 1");
    CallGuard guard(this);
    MWinButton* b = GetButtonFromIDs(m_msg_collection, m_msg_window, m_msg_button, 1);
    if (!b) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "mwinp->GetButtonFromIDs() failed [%s, %s, %s]", m_msg_collection,
                      m_msg_window, m_msg_button);
        // A message whose button can't be found is dropped, otherwise it would block the slot and
        // fail again each tick.
        m_msg_count = 0;
        return 0;
    }
    if (m_msg_num == MWIN_MSG_CALL_CALLBACK) b->CallCallback();
    // The slot stays occupied while the callback runs, so a message queued from inside that
    // callback is refused.
    m_msg_count = 0;
    return 1;
}

char MWin::Tick2() {
    CallGuard guard(this);
    VariousGoOnlineTakeAnswers(this);
    // A delivered message uses up the whole tick; the desktop gets its own on the next call.
    if (ProcessQueueMessages()) return 1;
    if (!m_desktop) {
        DebugErrorAlt("MWin::Tick", "No desktop");
        return 0;
    }
    return m_desktop->Tick();
}

void MWin::SetSoundPlayCallback(void (*cb)(MWinSoundEvent, void*), void* user) {
    m_sound_cb = cb;
    m_sound_user = user;
}

void MWin::PlaySound(MWinSoundEvent event) {
    if (m_sound_cb) m_sound_cb(event, m_sound_user);
}

// The request is counted even when there is no main program to pass it to.
void MWin::RenderNeeded() {
    m_render_requests++;
    if (eng_main_program) eng_main_program->RenderNeeded();
}
