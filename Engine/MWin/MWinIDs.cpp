// Ids, rectangles and list steps shared by every toolkit class.
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngMisc.h"
#include "Engine/EngString.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTypes.h"

// Holds the small helpers the toolkit classes share for ids, rectangles and list steps. Ids are C
// strings in fixed buffers, so copying one checks its pointers and length first and reports
// failure instead of cutting the id short. Null and zero-length ids both count as empty
// throughout. Bad parameters are logged and end in a failure value or no change.
const char mwt_default_id[] = MWIN_TEXBUT_DEFAULT;
const char mwt_none_id[] = MWIN_TEXBUT_NONE;

char MWinCopyID(char* dst, const char* src) {
    if (!dst) {
        DebugErrorAlt("MWinCopyID", "No Dest ID");
        return 0;
    }
    if (!src) {
        DebugErrorAlt("MWinCopyID", "No Source ID");
        return 0;
    }
    // The terminator needs a place too, so an id of exactly MWIN_ID_SIZE characters is already
    // refused and dst stays as it was.
    if (std::strlen(src) >= MWIN_ID_SIZE) {
        DebugErrorAlt("MWinCopyID", "Source string Too Long <%s>", src);
        return 0;
    }
    EngSafeStrcpy(dst, src, MWIN_ID_SIZE);
    return 1;
}

char MWinIsIDEmpty(const char* id) { return !id || !id[0]; }

const char* MWinDisplayID(const char* id) { return MWinIsIDEmpty(id) ? "(empty id)" : id; }

char MWinAreIDsTheSame(const char* a, const char* b) {
    // An empty id matches nothing, not even another empty id, so two unnamed items are never taken
    // for the same one.
    if (MWinIsIDEmpty(a) || MWinIsIDEmpty(b)) return 0;
    return std::strcmp(a, b) == 0;
}

Dimension* MWinCopyArea(Dimension* dst, const Dimension* src) {
    if (!dst || !src) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameter Error");
        return nullptr;
    }
    *dst = *src;
    return dst;
}

void MWinSetArea(Dimension* dst, float x, float y, float w, float h) {
    if (!dst) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameter Error");
        return;
    }
    *dst = {x, y, w, h};
}

// Steps n controls along the list in one direction; null (logged) when the
// list ends first.
static MWinButton* StepButtons(MWinButton* b, int n, bool forward, const char* func) {
    if (!b) {
        DebugErrorAlt(func, "No button");
        return nullptr;
    }
    if (n < 0) {
        DebugErrorAlt(func, "Bad num ahead number");
        return nullptr;
    }
    // With n = 0 the start button itself comes back; with n = 2 from A in A, B, C it is C.
    for (int i = 0; i < n && b; i++) b = forward ? b->GetNext() : b->GetPrev();
    if (!b) DebugErrorAlt(func, forward ? "Next button not found" : "Prev button not found");
    return b;
}

MWinButton* MWinGetNextButton(MWinButton* b, int n) { return StepButtons(b, n, true, __PRETTY_FUNCTION__); }
MWinButton* MWinGetPrevButton(MWinButton* b, int n) { return StepButtons(b, n, false, __PRETTY_FUNCTION__); }

char MWinCloseProgramCB(char answer, void*) {
    // An answer of 0 closes the program; other answers have no effect here.
    if (answer == 0) EngMiscCloseProgram();
    return 1;
}
