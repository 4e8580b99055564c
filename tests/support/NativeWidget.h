// The GTK widget behind a native dialog's control, for tests that work the
// dialog as the user would (a click, a choice, typed text) through GTK itself.
#pragma once

#include "Engine/Platform/EngDialogs_LNX.h"

namespace vtest {

// A multi-line field's text view; every other control's own widget.
inline void* NativeWidget(EngGuiControlRef control) {
    if (!control) return nullptr;
    return control->kind == ENG_GUI_EDIT_TEXT_MULTI ? control->inner : control->widget;
}

}  // namespace vtest
