// How a control reports a use (to its window's controller or through one of
// four function-pointer forms) and how it keeps a program variable in step.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinWindow.h"

namespace {

// A control that is in no window counts as having no controller, so a function can be set on it.
bool WindowHasController(MWinWindow* w) { return w && w->GetController(0) != nullptr; }

}  // namespace

// A null cb clears whatever was set, even in a window with a controller. A refusal returns 0
// before anything is changed, so the earlier callback stays in place.
char MWinButton::SetCallback(MWinButtonCallback1 cb, int v1, int v2, char) {
    if (cb && WindowHasController(m_parent)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Use controller");
        return 0;
    }
    // This must come before the new values are stored, because it also zeroes the two values and
    // the user pointer that the forms share. It leaves one form set at a time, which the order of
    // tests in CallCallback relies on.
    RemoveAllCallbacks();
    m_cb1 = cb;
    callback_value_1 = v1;
    callback_value_2 = v2;
    return 1;
}

// A check of 0 skips the controller test. A control with m_own_callback_only set may also have its
// function beside a controller, because CallCallback then passes the controller over.
char MWinButton::SetCallback(MWinButtonCallback2 cb, int v1, int v2, void* user, char check) {
    if (check && cb && WindowHasController(m_parent) && !m_own_callback_only) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Use controller");
        return 0;
    }
    RemoveAllCallbacks();
    m_cb2 = cb;
    callback_value_1 = v1;
    callback_value_2 = v2;
    m_cb_user = user;
    return 1;
}

char MWinButton::SetPlainCallback(void (*cb)()) {
    if (cb && WindowHasController(m_parent)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Use controller");
        return 0;
    }
    RemoveAllCallbacks();
    m_plain_cb = cb;
    return 1;
}

char MWinButton::SetPlainCallback(void (*cb)(void*), void* user) {
    if (cb && WindowHasController(m_parent)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Use controller");
        return 0;
    }
    RemoveAllCallbacks();
    m_plain_user_cb = cb;
    m_cb_user = user;
    return 1;
}

void MWinButton::RemoveAllCallbacks() {
    m_cb1 = nullptr;
    m_cb2 = nullptr;
    m_plain_cb = nullptr;
    m_plain_user_cb = nullptr;
    m_cb_user = nullptr;
    callback_value_1 = callback_value_2 = 0;
}

// The setters of the control kinds ask this before they fill in a record, so a control with no one
// to tell skips that work.
char MWinButton::HasCallback() {
    return WindowHasController(m_parent) || m_cb1 || m_cb2 || m_plain_cb || m_plain_user_cb;
}

void MWinButton::FillCallbackInfo(MWinButtonCallbackInfo* info) {
    if (!info) return;
    // Fields that belong to one kind of control stay 0 unless the caller sets them after this
    // call. The window's id also stays all zero for a control without a window.
    std::memset(info, 0, sizeof(*info));
    std::memcpy(info->button_id, m_id, MWIN_ID_SIZE);
    if (m_parent) std::memcpy(info->window_id, m_parent->GetID(), MWIN_ID_SIZE);
    info->button = this;
}

// The callback may delete this control, its window or its whole screen: the
// call guard keeps their memory until the outermost toolkit call returns, and
// IsAlive() says whether anything more may be done here.
char MWinButton::CallCallback(MWinButtonCallbackInfo* info) {
    // These are copied to locals because they are needed after the callback, which may have
    // deleted this control or switched desktops.
    MWin* mwin = m_mwin;
    MWin::CallGuard guard(mwin);
    MWinDesktop* desktop = mwin->GetDesktop();
    const MWinButtonType type = m_type;
    MWinButtonCallbackInfo local;
    // Builds a record only if the caller gave none and the chosen form takes one. The two plain
    // forms never ask for it.
    auto record = [&]() {
        if (!info) {
            FillCallbackInfo(&local);
            info = &local;
        }
        return info;
    };
    char handled = 1;
    MWinCollectionController* controller = m_parent && !m_own_callback_only ? m_parent->GetController(0) : nullptr;
    if (controller) {
        // Only a controller can turn handled to 0. That silences the push sound below but does not
        // change the result.
        handled = controller->ButtonsCallback(this, record());
    } else if (m_cb1) {
        m_cb1(mwin, record(), callback_value_1, callback_value_2);
    } else if (m_plain_cb) {
        m_plain_cb();
    } else if (m_plain_user_cb) {
        m_plain_user_cb(m_cb_user);
    } else if (m_cb2) {
        m_cb2(mwin, record(), callback_value_1, callback_value_2, m_cb_user);
    } else {
        return 0;
    }
    // No member may be used before this test. A deleted control still returns 1, since its
    // callback did run.
    if (!IsAlive()) return 1;
    // The sound is for push controls only, and is left out when the callback has changed the
    // desktop.
    if (handled && mwin->GetDesktop() == desktop && type == MWIN_BUTTON_PUSH) mwin->PlaySound(MWIN_SOUND_PUSH);
    mwin->RenderNeeded();
    return 1;
}

char MWinButton::PushButtonHandleKeyDown(int key) {
    if (key != 13 && key != 32) return 0;
    MWinButtonCallbackInfo info;
    FillCallbackInfo(&info);
    // The key counts as used even if CallCallback found nothing to call.
    CallCallback(&info);
    return 1;
}

// ---- bound variables ----

// A bound variable's multiplier divides what is shown back into the value,
// so it must not be 0.
static char MultiplierOk(const char* func, const char* id, long long mult) {
    // The wide parameter holds int, EngInt32 and EngUInt32 multipliers without changing their
    // value.
    if (mult != 0) return 1;
    DebugErrorAlt(func, "ID: %s - 0 val passed as mult", id);
    return 0;
}

// Only the address is kept, so the variable must outlive the binding. A null pointer unbinds by
// setting the kind to MWIN_VAR_NONE.
char MWinButton::RegisterCharVariable(char* v) {
    m_var.kind = v ? MWIN_VAR_CHAR : MWIN_VAR_NONE;
    m_var.c = v;
    return 1;
}

char MWinButton::RegisterUnsignedCharVariable(unsigned char* v) {
    m_var.kind = v ? MWIN_VAR_UCHAR : MWIN_VAR_NONE;
    m_var.uc = v;
    return 1;
}

char MWinButton::RegisterIntVariable(int* v, int mult) {
    // Tested before anything is written, so a refused multiplier leaves the earlier binding as it
    // was.
    if (!MultiplierOk(__PRETTY_FUNCTION__, m_id, mult)) return 0;
    m_var.kind = v ? MWIN_VAR_INT : MWIN_VAR_NONE;
    m_var.i = v;
    m_var.i_mult = mult;
    return 1;
}

char MWinButton::RegisterLongVariable(EngInt32* v, EngInt32 mult) {
    if (!MultiplierOk(__PRETTY_FUNCTION__, m_id, mult)) return 0;
    m_var.kind = v ? MWIN_VAR_INT32 : MWIN_VAR_NONE;
    m_var.l = v;
    m_var.l_mult = mult;
    return 1;
}

char MWinButton::RegisterUnsignedLongVariable(EngUInt32* v, EngUInt32 mult) {
    if (!MultiplierOk(__PRETTY_FUNCTION__, m_id, mult)) return 0;
    m_var.kind = v ? MWIN_VAR_UINT32 : MWIN_VAR_NONE;
    m_var.ul = v;
    m_var.ul_mult = mult;
    return 1;
}

char MWinButton::RegisterFloatVariable(float* v, float mult) {
    m_var.kind = v ? MWIN_VAR_FLOAT : MWIN_VAR_NONE;
    m_var.f = v;
    m_var.f_mult = mult;
    return 1;
}

char MWinButton::RegisterTwoFloatVariables(float* first, float* second, float mult) {
    if (mult == 0.0f) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "ID: %s - 0 val passed as mult", m_id);
        return 0;
    }
    // Both pointers are needed: if either is null, the control ends up bound to nothing.
    const bool bind = first && second;
    m_var.kind = bind ? MWIN_VAR_TWO_FLOATS : MWIN_VAR_NONE;
    m_var.f_first = bind ? first : nullptr;
    m_var.f_second = bind ? second : nullptr;
    m_var.f_mult = mult;
    return 1;
}

char MWinButton::RegisterColourRGBVariable(ColourRGB* v) {
    m_var.kind = v ? MWIN_VAR_COLOUR : MWIN_VAR_NONE;
    m_var.colour = v;
    // Replaces any multiplier left by an earlier float binding.
    m_var.f_mult = 1.0f;
    return 1;
}
