// The stand-in OK/Cancel popup: it keeps the last request so that code (and
// tests) can read what was asked and answer it.
#pragma once

#include <string>

class MWin;

struct MWinPopupRequest {
    bool pending = false;
    MWin* mwin = nullptr;
    std::string title;
    std::string message;
    void (*callback)(MWin*, char, void*) = nullptr;
    void* context = nullptr;
};

// The request waiting for an answer (pending false when there is none).
const MWinPopupRequest& MWinPopupFakePending();
// Answers the waiting popup: closes it, then calls its callback with result.
// 0 when no popup is waiting.
char MWinPopupFakeAnswer(char result);
// Forgets a waiting popup without answering it.
void MWinPopupFakeReset();
