// The screen set as the hub sees it (GameScreens): each call reaches the
// controller it concerns, when that controller exists.
#include <memory>

#include "Game/Game.h"
#include "Screens/AboutCC.h"
#include "Screens/CardsScreens.h"
#include "Screens/CountryFlags.h"
#include "Screens/FriendsCC.h"
#include "Screens/GameCC.h"
#include "Screens/GameOverCC.h"
#include "Screens/GeneralCC.h"
#include "Screens/HelpCC.h"
#include "Screens/InGameCC.h"
#include "Screens/MainCC.h"
#include "Screens/ModulesScreens.h"
#include "Screens/OptionsCC.h"
#include "Screens/PauseCC.h"
#include "Screens/PlatformIcons.h"
#include "Screens/PlayerCC.h"
#include "Screens/SetsCC.h"
#include "Screens/SolScreens.h"
#include "Screens/UserLoadCC.h"
#include "Screens/UserScreens.h"
#include "Screens/UsersCC.h"
#include "Screens/UsersTitle.h"

namespace {

const char kPlatformIconsFile[] = "Platform.png";

}  // namespace

// The caller owns the returned set; both pointers are handed on to SolScreens as they are.
std::unique_ptr<GameScreens> SolScreensMaker::MakeScreens(Game* game, MWin* mwin) {
    return std::make_unique<SolScreens>(game, mwin);
}

// Gives nullptr for a null game, for a game without screens and for a set of another type, so one
// test by the caller covers all three.
SolScreens* SolScreensOf(const Game* game) {
    return game ? dynamic_cast<SolScreens*>(game->GetGameScreens()) : nullptr;
}

// The starting screen is chosen after the setup, since the user screens have to exist by then. It
// is set whatever the setup returned, and the caller still gets the setup's own result.
char SolScreens::SetUpScreens() {
    const char ok = SetupAllScreens();
    GetUserScreens()->SetStartingScreenToUsersScreen();
    return ok;
}

// Only the card graphics decide the result, and a missing cards group counts as success. After a
// failure the user screens and the current screen still create theirs; only the platform icons are
// left out.
char SolScreens::CreateGraphics() {
    const char result = cards_screens ? cards_screens->CreateGraphics() : 1;
    if (user_screens) user_screens->CreateGraphics();
    // Only the screen now showing creates its graphics here, and only if its controller implements
    // ScreenGraphicsOwner.
    auto* owner = dynamic_cast<ScreenGraphicsOwner*>(GetController(GetCurrentScreen()));
    if (owner) owner->CreateGraphics();
    if (!result) return 0;
    PlatformCreateGraphics(kPlatformIconsFile);
    return 1;
}

// Wider than CreateGraphics: it goes through all controllers, not just the current one, because a
// screen shown earlier may still hold graphics.
void SolScreens::DestroyGraphics() {
    if (cards_screens) cards_screens->DestroyGraphics();
    if (modules_screens) modules_screens->GetSetsCC()->DestroyGraphics();
    // A dynamic_cast of a null pointer gives null, so empty slots are skipped along with
    // controllers that own no graphics.
    for (MWinCollectionController* c : controllers)
        if (auto* owner = dynamic_cast<ScreenGraphicsOwner*>(c)) owner->DestroyGraphics();
    CountryDestroyGraphics();
    PlatformDestroyGraphics();
    UsersControlDestroyGraphics();
}

void SolScreens::UsePlayersLanguage() {
    if (GeneralCC* general = GetControllerAs<GeneralCC>(SCREEN_GENERAL)) general->SetupLanguageForUser();
}

// Two screens have a progress label, each in its own controller; on any other screen the result is
// nullptr.
MWinButton* SolScreens::PlayerLoadLabel() {
    UserScreens* users = GetUserScreens();
    if (GetCurrentScreen() == SCREEN_USERS) return users->GetUsersCC()->load_progress;
    if (GetCurrentScreen() == SCREEN_USER_LOAD) return users->GetUserLoadCC()->load_progress;
    return nullptr;
}

// Without a users controller the time is 0.0.
double SolScreens::PlayersAutoContinueTime() {
    UsersCC* users = GetUserScreens()->GetUsersCC();
    return users ? users->GetAutoContinueTime() : 0.0;
}

void SolScreens::FriendsPlayerArrived() {
    if (FriendsCC* friends = GetControllerAs<FriendsCC>(SCREEN_FRIENDS)) friends->AfterUserLoaded();
}

void SolScreens::FriendsPlayerLeaving() {
    if (FriendsCC* friends = GetControllerAs<FriendsCC>(SCREEN_FRIENDS)) friends->Exit();
}

// nullptr covers two cases: no friends controller, or one whose user is not set up yet.
const char* SolScreens::FriendsLinkedId() {
    FriendsCC* friends = GetControllerAs<FriendsCC>(SCREEN_FRIENDS);
    return friends && friends->IsUserSetup() ? friends->GetUsersFacebookId() : nullptr;
}

void SolScreens::ShowWhatsNew() {
    if (AboutCC* about = GetControllerAs<AboutCC>(SCREEN_ABOUT)) about->ShowWhatsNew();
}

// -1 means there is no menu to ask.
int SolScreens::MenuChosenSolitaire() {
    MainCC* menu = GetControllerAs<MainCC>(SCREEN_MAIN);
    return menu ? menu->GetCurGameFromOptions() : -1;
}

void SolScreens::MenuContinueGame() {
    if (MainCC* menu = GetControllerAs<MainCC>(SCREEN_MAIN)) menu->ContinueGameCB();
}

void SolScreens::MenuOtherGames() {
    if (MainCC* menu = GetControllerAs<MainCC>(SCREEN_MAIN)) menu->GameAdsCB();
}

void SolScreens::MenuQuitGame() {
    if (MainCC* menu = GetControllerAs<MainCC>(SCREEN_MAIN)) menu->QuitGameCB();
}

// Without a menu the time is 1e300, later than any clock reaches, so a comparison with the current
// time never finds the fade due.
double SolScreens::MenuTitleFadeDue() {
    MainCC* menu = GetControllerAs<MainCC>(SCREEN_MAIN);
    return menu ? menu->TitleFadeDue() : 1e300;
}

MWinButton* SolScreens::MenuTitleControl() {
    MainCC* menu = GetControllerAs<MainCC>(SCREEN_MAIN);
    return menu ? menu->GetTitleControl() : nullptr;
}

// -1 tells a missing menu apart from a count of 0.
long SolScreens::MenuTitleRequests() {
    MainCC* menu = GetControllerAs<MainCC>(SCREEN_MAIN);
    return menu ? menu->TitleRenderRequests() : -1;
}

MWinButton* SolScreens::RulesTutorialControl() {
    HelpCC* rules = GetControllerAs<HelpCC>(SCREEN_HELP);
    return rules ? rules->GetTutorialControl() : nullptr;
}

long SolScreens::RulesTutorialRequests() {
    HelpCC* rules = GetControllerAs<HelpCC>(SCREEN_HELP);
    return rules ? rules->TutorialRenderRequests() : -1;
}

void SolScreens::GamePanelDisplayChanged() {
    if (GameCC* panel = GetControllerAs<GameCC>(SCREEN_GAME)) panel->DisplayChanged();
}

void SolScreens::GamePanelGameBeingSaved() {
    if (GameCC* panel = GetControllerAs<GameCC>(SCREEN_GAME)) panel->CurrentGameBeingSaved();
}

// Returns 1 when the panel took the text and 0 when there is no panel, so the caller can tell
// whether the request was delivered.
char SolScreens::GamePanelNextAutoplay(char* text) {
    GameCC* panel = GetControllerAs<GameCC>(SCREEN_GAME);
    if (!panel) return 0;
    panel->SetNextAutoplayOption(text);
    return 1;
}

void SolScreens::OptionsDisplayChanged() {
    if (OptionsCC* options = GetControllerAs<OptionsCC>(SCREEN_OPTIONS)) options->DisplayChanged();
}

// Looks the controller up by the OptionsPageHost interface, so callers need not know OptionsCC.
// The result can be nullptr.
OptionsPageHost* SolScreens::OptionsHost() { return GetControllerAs<OptionsPageHost>(SCREEN_OPTIONS); }

// Needs the module screens and their sets controller to exist already; call it only once the
// screens are set up.
void SolScreens::BoardChosen() { GetModulesScreens()->GetSetsCC()->UpdateBoard(); }

void SolScreens::UndoQuestionPending() {
    if (PopupCC* popup = GetControllerAs<PopupCC>(SCREEN_POPUP)) popup->SetPendingQuestion(1);
}

void SolScreens::PauseDone() {
    if (PauseCC* pause = GetControllerAs<PauseCC>(SCREEN_PAUSE)) pause->DoneCB();
}

void SolScreens::GameOverEnd(char note_time) {
    if (GameOverCC* over = GetControllerAs<GameOverCC>(SCREEN_GAME_OVER)) over->End(note_time);
}

void SolScreens::GameOverPressed() {
    if (GameOverCC* over = GetControllerAs<GameOverCC>(SCREEN_GAME_OVER)) over->MousePressed();
}

void SolScreens::GameOverPointerMoved() {
    if (GameOverCC* over = GetControllerAs<GameOverCC>(SCREEN_GAME_OVER)) over->MouseMoved();
}

// The opposite of MenuTitleFadeDue: without a controller the end lies at -1e300, before any real
// time, so it counts as long past.
double SolScreens::GameOverEndTime() {
    GameOverCC* over = GetControllerAs<GameOverCC>(SCREEN_GAME_OVER);
    return over ? over->GetEndTime() : -1e300;
}

void SolScreens::InGameBarClose() {
    if (InGameCC* bar = GetControllerAs<InGameCC>(SCREEN_IN_GAME)) bar->DoneCB();
}

void SolScreens::InGameBarUndoButtons() {
    if (InGameCC* bar = GetControllerAs<InGameCC>(SCREEN_IN_GAME)) bar->ActivateUndoButtons();
}

void SolScreens::ReplayPointerMoved() {
    if (PlayerCC* player = GetControllerAs<PlayerCC>(SCREEN_PLAYER)) player->MouseMoved();
}
