// Stand-in for the toolkit's OK/Cancel popup until the toolkit draws its own.
#include "Engine/MWin/MWinPopupFake.h"

#include "Engine/MWin/MWin.h"

namespace {

MWinPopupRequest& Request() {
    static MWinPopupRequest request;
    return request;
}

}  // namespace

char MWin::PopupOkCancel(const ENG_CHAR* title, const ENG_CHAR* message,
                         void (*callback)(MWin*, char result, void* context), void* context) {
    MWinPopupRequest& r = Request();
    r.pending = true;
    r.mwin = this;
    r.title = title ? title : "";
    r.message = message ? message : "";
    r.callback = callback;
    r.context = context;
    return 1;
}

const MWinPopupRequest& MWinPopupFakePending() { return Request(); }

char MWinPopupFakeAnswer(char result) {
    MWinPopupRequest r = Request();
    if (!r.pending) return 0;
    Request() = MWinPopupRequest();  // the popup closes before its callback runs
    if (r.callback) r.callback(r.mwin, result, r.context);
    return 1;
}

void MWinPopupFakeReset() { Request() = MWinPopupRequest(); }
