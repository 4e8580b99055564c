#include "Online/OnlineMessages.h"

#include "Engine/EngLanguages.h"
#include "Engine/EngPopup.h"
#include "Engine/MWin/MWin.h"

static OnlineMessageHook online_message_hook = nullptr;

void OnlineSetMessageHook(OnlineMessageHook hook) { online_message_hook = hook; }

char OnlineCanShowMessages(MWin* mwin)
{
    if (online_message_hook) return 1;
    return mwin && mwin->IsOn() && !mwin->PopupIsOn();
}

void OnlineMessage(MWin* mwin, const char* title, const char* text)
{
    if (online_message_hook) {
        online_message_hook(title, text);
        return;
    }
    if (mwin && mwin->IsOn()) {
        if (mwin->PopupIsOn()) mwin->PopupTurnOff();
        mwin->PopupMessage(title, text);
    }
}

void OnlineNotice(MWin* mwin, const char* title, const char* text)
{
    if (online_message_hook) return;
    if (mwin && mwin->IsOn() && !mwin->PopupIsOn()) mwin->PopupNoticeWhileRequestWaits(title, text);
}

const char* OnlineText(const char* token, const char* fallback)
{
    return EngLanguagesGetStringIfExists(token, fallback);
}

void OnlineAlert(char type, const char* title, const char* text)
{
    if (online_message_hook) {
        online_message_hook(title, text);
        return;
    }
    EngMiscShowPopupMessage_LNX(type, title ? title : "", text ? text : "");
}
