/*
 * Shows one advert at a time and refills the same controls for each. Which advert is current is
 * kept behind the GameAds functions, not here: PrevCB and NextCB move it there and run StartingCB
 * again to read its texts and pictures. CreateGraphics loads the pictures and hands them to the
 * frames, and DestroyGraphics takes them off the frames before releasing them. Paging and leaving
 * both call DestroyGraphics first, while the old advert and this screen are still current.
 */
#include "Screens/GameAdsScreen.h"

#include <cstdio>

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScreens.h"
#include "Engine/MWin/MWinWindow.h"
#include "Online/GameAds.h"
#include "Game/ScreenIds.h"

namespace {

typedef GameAdsCollectionController GameAdsScreenL;

const ScreenTextStyle kAlso = {"Main", 1.0f, 1.0f, 1.0f, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kGameAdsScreenTitle = {"Main", 1.0f, 1.0f, 1.0f, 0.8f, 1.6f, 1.95f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kPic = {"Main", 0.0f, 0.0f, 0.0f, 0.7f, 1.0f, 1.0f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kDesc = {"Main", 0.7f, 0.7f, 0.7f, 1.0f, 1.0f, 1.0f, MWIN_ALIGN_CENTRE};

}  // namespace

// PicCen overlaps the two side pictures, so StartingCB shows either the pair or the centre frame.
const ScreenControlRow<GameAdsScreenL> GameAdsScreenL::kControls[16] = {
    {&GameAdsScreenL::also, {"AlsoText", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "also by Brackwen...", 0, 3, 128, 17, kAlso, "GameAds_AlsoText"}},
    {&GameAdsScreenL::title, {"Title", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "GAME TITLE", 120, 20, 400, 40, kGameAdsScreenTitle}},
    {&GameAdsScreenL::pic1_bg, {"Pic1Bg", MWIN_BUTTON_PUSH, "Back1", "", 52, 150, 258, 265, kPic}},
    {&GameAdsScreenL::pic1, {"Pic1", MWIN_BUTTON_PUSH, "Back3", "", 52, 151, 257, 262, kPic}},
    {&GameAdsScreenL::pic2_bg, {"Pic2Bg", MWIN_BUTTON_PUSH, "Back1", "", 329, 150, 258, 265, kPic}},
    {&GameAdsScreenL::pic2, {"Pic2", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "", 329, 151, 257, 262, kPic}},
    {&GameAdsScreenL::desc1, {"Desc1", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Line 1 of the game description text.", 25, 67, 590, 16, kDesc}},
    {&GameAdsScreenL::desc2, {"Desc2", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Line 2 of the game description text.", 25, 86, 590, 16, kDesc}},
    {&GameAdsScreenL::desc3, {"Desc3", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Line 3 of the game description text.", 25, 105, 590, 16, kDesc}},
    {&GameAdsScreenL::desc4, {"Desc4", MWIN_BUTTON_PUSH, MWIN_TEXBUT_NONE, "Line 4 of the game description text.", 25, 124, 590, 16, kDesc}},
    {&GameAdsScreenL::download, {"Download", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Instant Download", 15, 430, 145, 30}},
    {&GameAdsScreenL::tell, {"TellAFriend", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Tell A Friend", 169.38f, 430, 130, 30,
                kScreenTextDefault, "GameAds_TellAFriend"}},
    {&GameAdsScreenL::prev, {"Prev", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Prev", 306, 430, 95, 30, kScreenTextDefault, "GameAds_Prev"}},
    {&GameAdsScreenL::next, {"Next", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Next", 414.25f, 430, 95, 30, kScreenTextDefault, "GameAds_Next"}},
    {&GameAdsScreenL::back, {"Back", MWIN_BUTTON_PUSH, MWIN_TEXBUT_DEFAULT, "Back", 522.5, 430, 95, 30, kScreenTextDefault,
                "Common_ButtonDone", SCREEN_CONTROL_ESCAPE}},
    {&GameAdsScreenL::pic_cen, {"PicCen", MWIN_BUTTON_PUSH, "Back1", "", 125, 120, 390, 290, kPic}},
};

char GameAdsScreenL::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) { return ScreensAddControls(w, this, kControls); }
void GameAdsScreenL::ClearControlPointers() { ScreensClearControls(this, kControls); }

// A negative number leaves its setting as it is: (2, -1, 0.5f) sets style to 2 and appearance_b to
// 0.5 and keeps appearance_a.
void GameAdsCC::CustomiseAppearence(char s, float a, float b)
{
    if (s >= 0) style = s;
    if (a >= 0) appearance_a = a;
    if (b >= 0) appearance_b = b;
}

void GameAdsCC::StartingCB()
{
    GameAdsSetCurGameAd(GameAdsGetCurGameAd());
    // Without the title control nothing is filled in and no picture is loaded.
    if (!title) return;
    char text[96];
    const char* edition = GameAdsIsCurrentAdAnIPhoneApp() ? "  (iPhone)"
                          : GameAdsIsCurrentAdAnIPadApp() ? "  (iPad)"
                          : GameAdsIsCurrentAdAnAndroidApp() ? "  (Android)"
                                                             : "";
    // The buffer holds 95 characters and the terminator. The longest suffix, "  (Android)", takes
    // 11, so a title of up to 84 characters fits whole; beyond that the end of the text is cut.
    snprintf(text, sizeof(text), "%s%s", GameAdsGetTitle(), edition);
    title->SetText(text);
    MWinButton* const lines[4] = {desc1, desc2, desc3, desc4};
    for (int i = 0; i < 4; i++)
        if (lines[i]) lines[i]->SetText(GameAdsGetDescription(i));
    // Paging reuses the controls, so the arrangement an iPad advert may have left is undone first;
    // the iPad case below sets it again where needed.
    for (MWinButton* b : {pic1_bg, pic1, pic2_bg, pic2})
        if (b) b->Show(1);
    if (pic_cen) pic_cen->Hide();
    CreateGraphics();
    if (back && window) window->SetEscapeButton(back);
    // The Mac link is tested first, as in ButtonsCallback, so that the label agrees with what a
    // press does.
    if (download)
        download->SetText(GameAdsGetMacDownloadLinkForCurrentAd() ? "Instant Download"
                          : GameAdsIsCurrentAdAnIOSApp()           ? "App Store"
                                                                   : "Home Page");
    if (GameAdsIsCurrentAdAnIPadApp()) {
        for (MWinButton* b : {pic1_bg, pic1, pic2_bg, pic2})
            if (b) b->Hide();
        if (pic_cen) pic_cen->Show(1);
    }
}

void GameAdsCC::PrevCB()
{
    // The pictures are released before the advert number moves, while they still belong to the
    // current advert.
    DestroyGraphics();
    GameAdsGoToPrevAdNum();
    StartingCB();
}

void GameAdsCC::NextCB()
{
    DestroyGraphics();
    GameAdsGoToNextAdNum();
    StartingCB();
}

void GameAdsCC::BackCB()
{
    // This has to come before the screen changes: DestroyGraphics clears the frames only while
    // this screen is the current one.
    DestroyGraphics();
    if (m_mwinp) m_mwinp->GoBackToPreviousScreen();
}

char GameAdsCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo*)
{
    if (!b) return 0;
    if (b == prev) PrevCB();
    else if (b == next) NextCB();
    else if (b == back) BackCB();
    else if (b == tell) GameAdsTellAFriendCB(m_mwinp);
    else if (b == download) {
        // An advert with a Mac link downloads even if it is also an iPhone or iPad app. Without a
        // link, those two get a hint to search on the device, and the rest open the home page.
        if (GameAdsGetMacDownloadLinkForCurrentAd()) GameAdsDownloadCB(m_mwinp);
        else if (GameAdsIsCurrentAdAnIPhoneApp() && m_mwinp)
            m_mwinp->PopupMessage("Search the App Store on your iPhone for \"Brackwen\" to find the app.");
        else if (GameAdsIsCurrentAdAnIPadApp() && m_mwinp)
            m_mwinp->PopupMessage("Search the App Store on your iPad for \"Brackwen\" to find the app.");
        else GameAdsHomePageCB(m_mwinp);
    } else {
        return 0;
    }
    return 1;
}

// The pictures go with the device (a new window size or a change to or from
// full screen makes it again): they are loaded again and handed to their
// frames here, at the screen's start and whenever the device is made again.
char GameAdsCC::CreateGraphics()
{
    // Starting from empty frames makes repeated calls harmless: the old textures are let go before
    // new ones are loaded.
    DestroyGraphics();
    // With another screen showing there is nothing to load, and that counts as success. A device
    // made again elsewhere therefore costs no picture loading here.
    if (!m_mwinp || !m_mwinp->IsOn() || !GetScreens() || GetScreens()->GetCurrentScreen() != SCREEN_GAME_ADS) return 1;
    const char made = GameAdsCreateGraphics(1);
    EngTexture* first = GameAdsGetAdTex1P();
    // An iPad advert puts its first picture in the centre frame; the others use the two side
    // frames. A texture that is missing leaves its frame without one, as DestroyGraphics set it.
    if (GameAdsIsCurrentAdAnIPadApp()) {
        if (pic_cen && first) pic_cen->SetBackTexButToCustomTexP(first);
    } else {
        if (pic1 && first) pic1->SetBackTexButToCustomTexP(first);
        if (pic2 && GameAdsGetAdTex2P()) pic2->SetBackTexButToCustomTexP(GameAdsGetAdTex2P());
    }
    return made;
}

void GameAdsCC::DestroyGraphics()
{
    // The frames are touched only while this screen is current, but the textures are released in
    // either case. Frames come first, so that none still points to a released texture.
    if (m_mwinp && m_mwinp->IsOn() && GetScreens() && GetScreens()->GetCurrentScreen() == SCREEN_GAME_ADS) {
        if (pic1) pic1->SetBackTexButToCustomTexP(nullptr);
        if (pic2) pic2->SetBackTexButToCustomTexP(nullptr);
        if (pic_cen) pic_cen->SetBackTexButToCustomTexP(nullptr);
    }
    GameAdsDestroyGraphics();
}
