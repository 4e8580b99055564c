/*
 * Passes messages to the toolkit or the desktop's alert; a message replaces an open popup, while a
 * notice gives way to it.
 */
#include "Online/OnlineMessages.h"

#include "Engine/EngLanguages.h"
#include "Engine/EngPopup.h"
#include "Engine/MWin/MWin.h"

char OnlineCanShowMessages(MWin* mwin)
{
    return mwin && mwin->IsOn() && !mwin->PopupIsOn();
}

void OnlineMessage(MWin* mwin, const char* title, const char* text)
{
    if (mwin && mwin->IsOn()) {
        // The old popup is closed first to make room for the new one.
        if (mwin->PopupIsOn()) mwin->PopupTurnOff();
        mwin->PopupMessage(title, text);
    }
}

void OnlineNotice(MWin* mwin, const char* title, const char* text)
{
    if (mwin && mwin->IsOn() && !mwin->PopupIsOn()) mwin->PopupNoticeWhileRequestWaits(title, text);
}

const char* OnlineText(const char* token, const char* fallback)
{
    return EngLanguagesGetStringIfExists(token, fallback);
}

void OnlineAlert(char type, const char* title, const char* text)
{
    // Null texts become empty ones before they reach the platform.
    EngMiscGetPopupPlatform()->ShowAlert(type, title ? title : "", text ? text : "");
}
