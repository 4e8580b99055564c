// The main menu: lists, favourites, lower panel, title, tips and the bottom
// row. Starting and ending games are in MainCCGames.cpp.
#include "Screens/MainCC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Cards/Cards.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngLinks.h"
#include "Engine/EngMisc.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDevice.h"
#include "Engine/Render/EngFont.h"
#include "Cards/LoadCards.h"
#include "Cards/SolCards.h"
#include "Game/Game.h"
#include "Game/UserClass.h"
#include "Online/GameAds.h"
#include "Online/OnlineSettings.h"
#include "Rules/GenClass.h"
#include "Screens/GameAdsScreen.h"
#include "Screens/MainFavourites.h"
#include "Screens/SolScreens.h"
#include "Screens/UsersTitle.h"

namespace {

const int kGamesPerPage = 14;
const int kFavsPerPage = 13;
const int kAddPopupPerPage = 15;
const double kMainNoticeSeconds = 1.5;
// The screen of each lower-panel type: game options, help, statistics, scores.
const euint kPanelScreens[MAIN_NUM_PANELS] = {SCREEN_GAME, SCREEN_HELP, SCREEN_STATS, SCREEN_SCORES};
// The "New" badge: 40 x 30 over a button's top right corner.
const float kBadgeW = 40.0f, kBadgeH = 30.0f;
// The other-games page's links: this program's name in the requests.
const char* kAdvertsFromProgram = "Vellamy_Linux";

}  // namespace

MainCC::MainCC(MWinScreens* screens) : MainCollectionController(screens), title_phase((float)M_PI) {
    gen = m_game ? m_game->GetGen() : nullptr;
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No genp.");
}

// The other-games page no longer writes into this game's player.
MainCC::~MainCC() { GameAdsForgetGameAdIntVariable(ads_variable); }

ScreenCollectionController* MainCC::GetPanelController(int panel_type) {
    if (panel_type < 0 || panel_type >= MAIN_NUM_PANELS) return nullptr;
    auto* set = dynamic_cast<SolScreens*>(m_screens);
    return set ? dynamic_cast<ScreenCollectionController*>(set->GetController(kPanelScreens[panel_type])) : nullptr;
}

// A control whose only action opens a screen that is not built yet is off.
void MainCC::EnableIfScreenBuilt(MWinButton* button, euint id) {
    auto* set = dynamic_cast<SolScreens*>(m_screens);
    if (button) button->Enable(set && set->GetController(id) ? 1 : 0);
}

void MainCC::StartingCB() {
    const int n = gen->GetCurrentGame();
    if (n < 0 || n >= gen->GetNumCurrentGames()) gen->SetGame(0);
    DoStartingCB(1);
}

void MainCC::DoStartingCB(char rebuild_panel) {
    UserInfo& info = m_game->GetUser()->info;
    m_game->GetCards()->RenderAllCardsNormal();
    if (challenge) challenge->Hide();
    if (ocm) ocm->Hide();
    if (other_games) other_games->SetText(EngLanguagesGetString("Main_OtherGames"));
    if (eng_main_window) eng_main_window->SetTitle("Vellamy");
    if (tab) {
        tab->ChoiceSetStringsLanguageToken(MAIN_NUM_TABS, "Main_TabList");
        if (info.main_tab >= tab->ChoiceGetNumItems()) info.main_tab = 0;
        tab->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&info.main_tab), 0);
    }
    SetupPanels();
    TabCB();
    SetupGameDetails(rebuild_panel);
    CreateGraphics();
    if (sol_text_pic) {
        sol_text_pic->SetBackTexButToNone();
        EngTexture* title = UsersControlGetTitleTexture();
        if (title && title->IsOk()) sol_text_pic->PictureAttachTextureToButton(title, 1);
    }
    if (type) {
        type->ChoiceSetStringsLanguageToken(MAIN_NUM_PANELS, "Main_TypeList");
        type->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&info.main_panel), 0);
    }
    if (player_change) {
        char text[128];
        if (!EngLanguagesSetStringFromTokenWithArg("Main_PlayerName", info.name, text, sizeof(text)))
            snprintf(text, sizeof(text), "%s", info.name);
        player_change->SetTextCutToFit(text);
    }
    EnableIfScreenBuilt(options, SCREEN_OPTIONS);
    EnableIfScreenBuilt(videos, SCREEN_VIDEOS);
    EnableIfScreenBuilt(friends, SCREEN_FRIENDS);
    EnableIfScreenBuilt(other_games, SCREEN_GAME_ADS);
    EnableIfScreenBuilt(about, SCREEN_ABOUT);
    if (eng_main_device) eng_main_device->SetViewportFullScreen();
    if (first_visit) {
        title_phase = (float)M_PI;
        throb_last = throb_before_last = 0.0f;
        title_picture = (EngUInt8)(rand() & 1);
        first_visit = 0;
    }
    title_attached = 255;
    DoTickCB();
}

void MainCC::SetupGameDetails(char rebuild_panel) {
    // A long name is drawn smaller, whole, as the games list draws it.
    if (game_title)
        game_title->SetTextScaledToFit(gen->GetGameDisplayName(gen->GetCurrentGame(), 0), kTitle.scale_x,
                                       kTitle.scale_y);
    if (rebuild_panel) TypeCB();
    const char saved = gen->IsSavedGameOk();
    if (continue_game) continue_game->Enable(saved);
    if (quit_game) quit_game->Enable(saved);
}

void MainCC::SetCurrentGameFromOptions() {
    const int n = GetCurGameFromOptions();
    gen->SetCurrentGame(n);
    gen->SetGame(n);
}

void MainCC::SetupPanels() {
    UserClass* user = m_game->GetUser();
    if (games_favs) {
        games_favs->PanelSetStringsCallback(user->favourites.count, kFavsPerPage, FillFavsGamesPanel_Static, this);
        const int fav = MainFavsFind(&user->favourites, gen->GamesGetGameNameCode(gen->GetCurrentGame()));
        if (fav >= 0) games_favs->PanelSetPos(fav, 0, 0);
    }
    SetCurrentGameFromOptions();
    SetupPanelsForCurGame();
}

void MainCC::SetupPanelsForCurGame() {
    if (!games) return;
    games->PanelSetStringsCallback(gen->GetNumCurrentGames(), kGamesPerPage, FillGamesPanel_Static, this);
    FitGameNamesToRows();
    games->PanelSetPos(gen->GetCurrentGame(), 0, 0);
    if (games_favs) {
        const int fav = MainFavsFind(&m_game->GetUser()->favourites, gen->GamesGetGameNameCode(gen->GetCurrentGame()));
        if (fav >= 0) {
            games_favs->PanelSetPos(fav, 0, 0);
            games_favs->PanelCenterToPosIfPossible();
        }
    }
    games->PanelCenterToPosIfPossible();
    if (games_scroll >= 0) games->PanelSetDisplayPos((float)games_scroll);
}

// Every solitaire's name shows whole in the lists: where the longest does
// not fit a row of the list of all games (its sidebar shown) at the lists'
// letter size, both lists draw their names smaller at the same proportions.
void MainCC::FitGameNamesToRows() {
    EngFont* font = games ? games->GetTextFont() : nullptr;
    if (!font) return;
    // The lists' own letter size and proportions, those of their rows.
    const float sx = kScreenTextDefault.scale_x, sy = kScreenTextDefault.scale_y;
    float was_x = 1, was_y = 1;
    font->GetScale(&was_x, &was_y);
    games->SetTextScale(sx, sy);
    games->UpdateTextFontColourAndScale();
    float widest = 0;
    for (int i = 0; i < gen->GetNumCurrentGames(); i++)
        widest = std::max(widest, font->GetStringWidth(gen->GetGameDisplayName(i, 0)));
    font->SetScale(was_x, was_y);
    // A little to spare: the letters' widths round to the window's pixels.
    const float room = games->PanelGetRowTextRoom() * 0.98f;
    const float f = widest > room && room > 0 ? room / widest : 1.0f;
    games->SetTextScale(sx * f, sy * f);
    if (games_favs) games_favs->SetTextScale(sx * f, sy * f);
}

const char* MainCC::FillGamesPanel(int row) { return gen->GetGameDisplayName(row, 0); }

const char* MainCC::FillFavsGamesPanel(int row) {
    const UserFavourites& favs = m_game->GetUser()->favourites;
    if (row < 0 || row >= favs.count || row >= USER_MAX_FAVOURITES) return "";
    const int n = gen->GamesGetGameNumFromNameCode(favs.codes[row], 0);
    return n >= 0 ? gen->GetGameDisplayName(n, 0) : "";
}

const char* MainCC::FillGamesPanel_Static(int row, MWinButton*, void* context) {
    return static_cast<MainCC*>(context)->FillGamesPanel(row);
}

const char* MainCC::FillFavsGamesPanel_Static(int row, MWinButton*, void* context) {
    return static_cast<MainCC*>(context)->FillFavsGamesPanel(row);
}

void MainCC::GamesPanelCB() {
    if (!games) return;
    const int pos = games->PanelGetPos();
    char* chosen = m_game->GetUser()->info.chosen_code;
    snprintf(chosen, USER_CODE_SIZE, "%s", pos >= 0 && pos < gen->GetNumCurrentGames() ? gen->GamesGetGameNameCode(pos) : "");
    games_scroll = (int)games->PanelGetDisplayPos();
    SetCurrentGameFromOptions();
    NewGameSelected();
}

void MainCC::FavsPanelCB() {
    if (!games_favs) return;
    const UserFavourites& favs = m_game->GetUser()->favourites;
    const int sel = games_favs->PanelGetPos();
    if (sel < 0 || sel >= favs.count) return;
    const int n = gen->GamesGetGameNumFromNameCode(favs.codes[sel], 1);
    if (n < 0) return;
    gen->SetCurrentGame(n);
    gen->SetGame(n);
    if (games) games->PanelSetPos(n, 0, 0);
    GamesPanelCB();
    if (favs_del) favs_del->Enable();
}

void MainCC::NewGameSelected() {
    SetupGameDetails(1);
    LoadCards* load_cards = m_game->GetLoadCards();
    SolCards* sol = m_game->GetSolCards();
    if (load_cards && sol && m_game->GetCards()->DecksGetFourColourSetting() != sol->IsFourColorDeckNeeded()) {
        load_cards->GenerateDeckIfNeeded(0, 0);
        load_cards->LoadCardFaces(-1);
    }
    if (m_mwinp->AreScreensOn() && m_mwinp->GetCurrentScreen() == SCREEN_HELP) {
        m_mwinp->GotoScreen(SCREEN_MAIN);
        m_mwinp->GotoScreen(SCREEN_HELP);
    }
}

void MainCC::TabCB() {
    UserInfo& info = m_game->GetUser()->info;
    const int count = m_game->GetUser()->favourites.count;
    if (info.main_tab == MAIN_TAB_ALL) {
        if (games) games->Show(1);
        if (games_favs) games_favs->Hide();
        if (favs_add) favs_add->Hide();
        if (favs_del) favs_del->Hide();
    } else if (info.main_tab == MAIN_TAB_FAVOURITES) {
        if (games) games->Hide();
        if (games_favs) games_favs->Show(1);
        if (favs_del) {
            favs_del->Show(1);
            favs_del->Enable(count > 0);
        }
        if (favs_add) {
            favs_add->Show(1);
            favs_add->Enable(count < USER_MAX_FAVOURITES);
        }
    } else {
        info.main_tab = MAIN_TAB_ALL;
        return;
    }
    SetCurrentGameFromOptions();
    // The favourites tab may have marked one of its games in the hidden list
    // of all games; the list marks the solitaire that is now current.
    if (games) games->PanelSetPos(gen->GetCurrentGame(), 0, 0);
    NewGameSelected();
    if (games) games->PanelCenterToPosIfPossible();
    if (games_favs) games_favs->PanelCenterToPosIfPossible();
}

void MainCC::FavsAddCB() {
    favs_popup_sel = -1;
    favs_popup_sel_p = &favs_popup_sel;
    m_mwinp->PopupPanel("SELECT A GAME", nullptr, gen->GetNumCurrentGames(), kAddPopupPerPage, 220, 300,
                        FillGamesPanel_Static, 0, &favs_popup_sel_p, FavsAddPopupSelCB_Static, nullptr, this);
}

void MainCC::FavsAddPopupSelCB_Static(MWin*, int selection, void* context) {
    static_cast<MainCC*>(context)->FavsAddPopupSelCB(selection);
}

void MainCC::FavsAddPopupSelCB(int row) {
    m_mwinp->PopupTurnOff();
    if (row < 0 || row >= gen->GetNumCurrentGames()) return;
    UserFavourites* favs = &m_game->GetUser()->favourites;
    const MainFavsAddResult result = MainFavsAdd(favs, gen->GamesGetGameNameCode(row), gen->GetNumCurrentGames());
    if (result == MAIN_FAVS_ALREADY_THERE) {
        m_mwinp->PopupNoticeForTime(nullptr, "That game is already in your favorites", kMainNoticeSeconds, 0);
        return;
    }
    if (result != MAIN_FAVS_ADDED) return;
    SetupPanels();
    SetupPanelsForCurGame();
    TabCB();
}

void MainCC::FavsDelCB() {
    if (!games_favs) return;
    if (!MainFavsRemove(&m_game->GetUser()->favourites, games_favs->PanelGetPos())) return;
    SetupPanels();
    SetupPanelsForCurGame();
    TabCB();
}

// The lower panel: the controls after "Exit" go, then the panel type's
// controller adds its own into this window.
void MainCC::TypeCB() {
    MWinButton* last_fixed = exit ? exit : about;
    if (!last_fixed || !window) return;
    while (MWinButton* b = last_fixed->GetNext()) {
        MWinButton* tail = b;
        while (tail->GetNext()) tail = tail->GetNext();
        window->RemoveButton(tail);
    }
    ForgetPanelControls();
    ScreenCollectionController* panel = GetPanelController(m_game->GetUser()->info.main_panel);
    if (!panel) return;
    panel->AddMainWinWindowButtonsToWindowNormal(window);
    panel->StartingCB();
}

void MainCC::RemoveVars() {
    MainCollectionController::RemoveVars();
    ForgetPanelControls();
}

void MainCC::ForgetPanelControls() {
    for (int t = 0; t < MAIN_NUM_PANELS; t++)
        if (ScreenCollectionController* panel = GetPanelController(t)) panel->RemoveVars();
}

void MainCC::SelectTab(int panel_type) {
    if (panel_type < 0 || panel_type >= MAIN_NUM_PANELS) return;
    m_game->GetUser()->info.main_panel = (EngUInt8)panel_type;
    if (type) type->ChoiceSetSel(panel_type, 0);
    TypeCB();
}

char MainCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) {
    if (!b) return 0;
    if (b == player_change) PlayerChangeCB();
    else if (b == type) TypeCB();
    else if (b == games) GamesPanelCB();
    else if (b == games_favs) FavsPanelCB();
    else if (b == tab) TabCB();
    else if (b == favs_add) FavsAddCB();
    else if (b == favs_del) FavsDelCB();
    else if (b == new_game) NewGameCB();
    else if (b == continue_game) ContinueGameCB();
    else if (b == quit_game) QuitGame(1);
    else if (b == about) AboutCB();
    else if (b == options) OptionsCB();
    else if (b == videos) m_mwinp->GotoScreen(SCREEN_VIDEOS);
    else if (b == friends) FriendsCB();
    else if (b == other_games) GameAdsCB();
    else if (b == sol_text_pic) GoToBrackwenCB();
    else if (b == tips) TipsCB();
    else if (b == exit) ExitCB();
    else {
        ScreenCollectionController* panel = GetPanelController(m_game->GetUser()->info.main_panel);
        return panel ? panel->ButtonsCallback(b, info) : 1;
    }
    return 1;
}

void MainCC::AboutCB() { m_mwinp->GotoScreen(SCREEN_ABOUT); }
void MainCC::OptionsCB() { m_mwinp->GotoScreen(SCREEN_OPTIONS); }
void MainCC::FriendsCB() { m_mwinp->GotoScreen(SCREEN_FRIENDS); }
void MainCC::DecksCB() { m_mwinp->GotoScreen(SCREEN_DECKS); }
void MainCC::ExitCB() { EngMiscCloseProgram(); }

void MainCC::DoTickCB() {
    const int panel_type = m_game->GetUser()->info.main_panel;
    if (panel_type >= MAIN_PANEL_HELP) {
        if (ScreenCollectionController* panel = GetPanelController(panel_type)) panel->TickCB();
    }
    if (new_picture.GetNumLayers() > 0) new_picture.Tick();
    TickTitle(eng_main_frames_per_second);
    if (eng_key_down['O'] && window) {
        MWinButton* active = window->GetActiveButton();
        const MWinButtonType kind = active ? active->GetType() : MWIN_BUTTON_NONE;
        if (kind != MWIN_BUTTON_TEXT_EDIT && kind != MWIN_BUTTON_PANEL) {
            eng_key_down['O'] = 0;
            OptionsCB();
        }
    }
}

// The title fades out and in near the throb's lowest point, once every
// 23.6 seconds. Under a popup, which darkens the menu, a fade under way
// ends and no other begins: the opaque title stands still there.
void MainCC::TickTitle(float frame_time) {
    if (!sol_text_pic || TitleHeld()) return;
    const long requests_before = m_mwinp->GetRenderRequests();
    const float v = EngMiscThrobEffect(&title_phase, 2.0f * frame_time / 15.0f, nullptr);
    if (throb_before_last > throb_last && v > throb_last) title_picture ^= 1;
    // In steps of the colour's 8 bits: a tick that leaves the step as it
    // is leaves the picture as it is and asks for no frame.
    const float alpha = 15.0f * v;
    sol_text_pic->SetTransparency(alpha < 1.0f ? std::round(alpha * 255.0f) / 255.0f : 1.0f);
    if (title_attached != title_picture) AttachTitlePicture();
    title_requests += m_mwinp->GetRenderRequests() - requests_before;
    throb_before_last = throb_last;
    throb_last = v;
}

// The title is opaque while the throb's value v is at least 1/15, that is
// while cos(phase) <= 13/15; the phase moves on by 4/15 a second.
char MainCC::TitleFading() const { return std::cos((double)title_phase) > 13.0 / 15.0; }

char MainCC::TitleHeld() const { return m_mwinp->PopupIsOn() && !TitleFading(); }

double MainCC::TitleFadeDue() const {
    if (!sol_text_pic || TitleHeld()) return 1e300;
    // While it fades, any tick may change it, though not every tick does.
    if (TitleFading()) return eng_main_current_time;
    const double kTwoPi = 2.0 * M_PI;
    const double edge = std::acos(13.0 / 15.0);
    double to = std::fmod(kTwoPi - edge - (double)title_phase, kTwoPi);
    if (to < 0.0) to += kTwoPi;
    return eng_main_current_time + to * 15.0 / 4.0;
}

// The title text and the maker's logo take turns; one that is not loaded
// leaves the control as it is until it is.
void MainCC::AttachTitlePicture() {
    if (title_picture == 0) {
        EngTexture* t = UsersControlGetTitleTexture();
        if (!t || !t->IsOk()) return;
        sol_text_pic->PictureAttachTextureToButton(t, 1);
        sol_text_pic->PictureSetBorders(0, 0, 0, 0);
    } else {
        EngPicture* p = UsersControlGetLogoPicture();
        if (!p || p->GetNumLayers() == 0) return;
        sol_text_pic->PictureAttachPictureToButton(p, 1);
        sol_text_pic->PictureSetBorders(10, 0, 10, 0);
    }
    title_attached = title_picture;
}

void MainCC::RenderCB(MWinRenderStage stage) {
    if (stage != MWIN_RENDER_STAGE_AFTER || m_game->GetState() != GAME_STATE_MENUS) return;
    const int panel_type = m_game->GetUser()->info.main_panel;
    if (panel_type == MAIN_PANEL_GAME || panel_type == MAIN_PANEL_SCORES) {
        if (ScreenCollectionController* panel = GetPanelController(panel_type)) panel->RenderCB(stage);
    }
    if (new_picture.HasGraphics()) DrawBadges();
}

int MainCC::GetBadgeButtons(MWinButton** out, int max) {
    const UserInfo& info = m_game->GetUser()->info;
    const struct {
        MWinButton* button;
        bool marked;
    } badges[] = {
        {friends, info.friends_new_mark < 0},
        {videos, info.new_marks[0] < 1},
        {tips, info.new_marks[1] < 0},
        {other_games, info.new_marks[2] < 3},
    };
    int n = 0;
    for (const auto& b : badges)
        if (b.button && b.marked && n < max) out[n++] = b.button;
    return n;
}

void MainCC::DrawBadges() {
    MWinButton* marked[4];
    const int n = GetBadgeButtons(marked, 4);
    if (n == 0 || !eng_main_device) return;
    const char began = eng_main_device->BeginRenderingIfNeeded();
    const char in_2d = eng_main_device->PrepareFor2DIfNeeded(1);
    for (int i = 0; i < n; i++) {
        Dimension a;
        marked[i]->GetArea(&a, 0);
        new_picture.SetMainArea(a.x + a.w - kBadgeW / 1.5f, a.y - kBadgeH / 2.5f, kBadgeW, kBadgeH);
        new_picture.Draw();
    }
    if (in_2d) eng_main_device->RestoreAfter2D();
    if (began) eng_main_device->EndRendering();
}

char MainCC::CreateGraphics() {
    UsersControlCreateGraphics();
    MWinButton* marked[4];
    if (!m_game->GetUser()->IsLoaded() || GetBadgeButtons(marked, 4) == 0 || new_picture.HasGraphics()) return 1;
    if (new_picture.GetNumLayers() == 0 && !new_picture.LoadFromFile(".", "New.ttx", 0)) return 1;
    if (eng_main_device) new_picture.CreateGraphics();
    return 1;
}

void MainCC::DestroyGraphics() {
    UsersControlDestroyGraphics();
    new_picture.DestroyGraphics();
    new_picture.Destroy();
}

void MainCC::TipsCB() {
    if (m_mwinp->PopupIsOn()) return;
    EngInt8& tip = m_game->GetUser()->info.last_tip;
    tip = (EngInt8)(tip < 0 || tip + 1 >= MAIN_NUM_TIPS ? 0 : tip + 1);
    TipsDo();
}

void MainCC::TipsDo() {
    const int n = m_game->GetUser()->info.last_tip;
    m_mwinp->PopupChangeButtonTextsForNextPopup("Prev", "Next", "Done");
    m_mwinp->PopupSetSizeOfBoxForNextPopup(400, 220);
    m_mwinp->PopupYesNoCancel(TipTitle(n), TipText(n), AfterTipsPopupCB_Static, this);
}

void MainCC::AfterTipsPopupCB_Static(MWin*, char result, void* context) {
    static_cast<MainCC*>(context)->AfterTipsPopupCB(result);
}

void MainCC::AfterTipsPopupCB(char result) {
    EngInt8& tip = m_game->GetUser()->info.last_tip;
    if (result == 1)
        tip = (EngInt8)(tip <= 0 ? MAIN_NUM_TIPS - 1 : tip - 1);
    else if (result == 2)
        tip = (EngInt8)(tip >= MAIN_NUM_TIPS - 1 ? 0 : tip + 1);
    else
        return;
    TipsDo();
}

void MainCC::PlayerChangeCB() {
    m_game->GetUser()->info.auto_load = 0;
    m_game->SetUserEndState();
    m_game->UserBeingUnloaded();
    m_game->SetState(GAME_STATE_NO_PLAYER);
    m_mwinp->GotoScreen(SCREEN_USERS);
}

// The other-games page: the adverts of this game's other editions and of
// itself are left out, the links lead to the maker's advert pages with this
// program and player named, the visit is marked, and the advert shown is
// kept in the player's profile so that the next visit opens on it.
void MainCC::GameAdsCB() {
    GameAdsSetupAdsToBeIncluded();
    if (GameAdsCC* ads = SolScreensOf(m_game)->GetControllerAs<GameAdsCC>(SCREEN_GAME_ADS)) {
        ads->UseBrowseStyle();
        ads->CustomiseAppearence(0, 1.0f, 0.75f);
    } else {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No game ads CC.");
    }
    UserInfo& info = m_game->GetUser()->info;
    GameAdsSetInternetLinksPath(OnlineSiteUrl(ONLINE_SITE_ADVERTS).c_str(), kAdvertsFromProgram, info.name);
    if (info.new_marks[2] < 3) {
        info.new_marks[2] = 3;
        info.game_ads_value = 15;
    }
    ads_variable = &info.game_ads_value;
    GameAdsSetGameAdIntVariable(ads_variable);
    // A remembered advert that is left out now (or a damaged value) gives
    // way to the next advert that shows.
    if (!GameAdsIsIncluded(GameAdsGetCurGameAd())) GameAdsGoToNextAdNum();
    GameAdsSetGetPicFilenameCB(GameAdsGetPicFilenameCB);
    // A browser shows beside the game: its pages open and the game goes on.
    GameAdsExitGoingOnlineIfWindowed(0);
    m_mwinp->GotoScreen(SCREEN_GAME_ADS);
}

// The title picture: everything is saved, then the player is asked before
// the maker's home page opens.
void MainCC::GoToBrackwenCB() {
    m_game->SaveAllForExiting(1, 0);
    VariousGoOnlineToBrackwen(m_mwinp, EngLanguagesGetString("Main_GoOnline"), OnlineSitePath(ONLINE_SITE_TITLE), 1, 1,
                              1, 1);
}
