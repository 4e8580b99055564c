// The hub of the game side. Program creates exactly one; it creates and owns
// every game-side object, hands each a pointer back to itself, keeps the
// game's state, dispatches tick, render and input to the window toolkit or to
// the game, and loads and frees the game's graphics with the device.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/EngMisc.h"
#include "Engine/EngTypes.h"
#include "Game/GameTime.h"
#include "Rules/GenGames.h"

class Anim;
struct EngPixelRect;
class AnimGameOver;
class Effects;
class TableRedraw;
class MenuPartRedraw;
class CaretRedraw;
class AnimPlayer;
class Cameras;
class CardGroup;
class Cards;
class GameLinks;
class GameMenu;
class GameScreens;
class GameScreensMaker;
class Misc;
class Sound;
class DecksVars;
class EngFont;
class GenClass;
class LoadCards;
class MWin;
class MWinButton;
class MWinScreens;
class Program;
class Score;
class Sets;
class SolCards;
class Stats;
class TutPlay;
class Tutorials;
class UserClass;
class EngTexture;

// Game states.
enum {
    GAME_STATE_CONSTRUCTED = -1,
    GAME_STATE_NO_PLAYER = 1,
    GAME_STATE_MENUS = 2,
    GAME_STATE_PLAYING = 3,
    // The Card Decks screen stands over the game in play.
    GAME_STATE_DECKS_OVER_GAME = 4,
};

#define GAME_NAME_SIZE 16

// When the player's graphics load, a progress frame is drawn after a step
// when 0.1 s passed since the last one or at the last step; the percentage
// is step / 0.75 rounded, written "1" while below 1.
struct GameLoadProgress {
    enum { LAST_STEP = 75 };
    static char FrameDue(int step, double now, double last_frame);
    static int Percent(int step);
};

class Game : public GameTimeLink {
public:
    // games: the solitaires the game offers, handed to the rules engine and
    // the player's options (the program gives gen_games_table); it must
    // outlive the game. The hub's screen set is made with screens_maker
    // (see GameScreens.h).
    Game(Program* program, const char* name, int flag, const GenGamesTable& games, GameScreensMaker* screens_maker);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Program* GetProgram() const { return program; }
    const char* GetName() const { return name; }
    EngFont* GetFont() const { return font.get(); }
    MWin* GetMWin() const { return mwin.get(); }
    // The screen set: the toolkit's side of it, and what the hub asks of it
    // (null while the hub is being destroyed, once the set has gone).
    MWinScreens* GetScreens() const;
    GameScreens* GetGameScreens() const { return screens.get(); }
    UserClass* GetUser() const { return user.get(); }
    Cards* GetCards() const { return cards.get(); }
    LoadCards* GetLoadCards() const { return load_cards.get(); }
    DecksVars* GetDecksVars() const { return decks_vars.get(); }
    GameTime* GetGameTime() const { return game_time.get(); }
    Score* GetScore() const { return score.get(); }
    Stats* GetStats() const { return stats.get(); }
    // The rules engine, its animation layer, the engine's card set and the
    // links through which they reach the game.
    GenClass* GetGen() const { return gen.get(); }
    Anim* GetAnim() const { return anim.get(); }
    SolCards* GetSolCards() const { return sol_cards.get(); }
    GameLinks* GetLinks() const { return links.get(); }
    Cameras* GetCameras() const { return cameras.get(); }
    Sets* GetSets() const { return sets.get(); }
    GameMenu* GetGameMenu() const { return game_menu.get(); }
    Misc* GetMisc() const { return misc.get(); }
    Sound* GetSound() const { return sound.get(); }
    // The foundation bursts and the end-of-game show.
    Effects* GetEffects() const { return effects.get(); }
    AnimGameOver* GetAnimGameOver() const { return anim_game_over.get(); }
    // The table as in play: background, table, bursts, cards, overlay.
    void RenderGame();
    // Its two halves: what stays still while cards are held (background,
    // table, bursts, piles), and what is drawn over it (the held cards and
    // the overlay). Drawn within a rectangle the scissor keeps, the overlay's
    // parts wholly outside it are left out.
    // The table under what moves; of its piles, the ones given alone when
    // a part of the window is drawn again where no other lies.
    void RenderGameStill(const std::vector<CardGroup*>* piles = nullptr);
    void RenderGameMoving(const EngPixelRect* within = nullptr);
    TableRedraw* GetTableRedraw() const { return table_redraw.get(); }
    MenuPartRedraw* GetMenuPartRedraw() const { return menu_part_redraw.get(); }
    CaretRedraw* GetCaretRedraw() const { return caret_redraw.get(); }
    // The screens over the table or a clear window, with one control of
    // the toolkit left out (none: all drawn).
    void RenderMWinOn(MWinButton* left_out = nullptr, MWinButton* also_left_out = nullptr);
    // Tutorials, assisted play and the replay player.
    Tutorials* GetTutorials() const { return tutorials.get(); }
    TutPlay* GetTutPlay() const { return tut_play.get(); }
    AnimPlayer* GetAnimPlayer() const { return anim_player.get(); }
    // The view after a change of camera: the device's look-at view, then
    // the lights.
    void CameraChanged();
    void UpdateLights();
    // Near and far planes: mode nonzero the end-of-game view, 0 the table;
    // a negative mode reuses the last. The camera view is applied again.
    void UpdatePerspectiveNearAndFarPlanes(char mode);
    char IsToolkitOn() const;
    // Power saving (the start-up settings' choice): frames are drawn only
    // while the picture moves.
    char PowerSaving() const;
    // Whether the last tick moved the picture, so that a frame is due.
    char PictureMoves() const { return picture_moves; }
    // Whether a pointer move alone may change the picture unseen by the
    // ticks, so that the loop draws for a while after it.
    char PointerMovesNeedFrames() const;
    // After a tick that moved nothing: when the picture can next change
    // without input (process clock; a huge time when nothing is due).
    double NextChangeDue();
    // The toolkit's current screen; 0 while the toolkit is off.
    int CurrentScreen() const;
    int GetState() const { return state; }
    void SetState(int s) { state = (EngInt8)s; }

    // Device and window callbacks (through Program).
    char PreCreateWindow() { return 1; }
    char Pre3dInit() { return 1; }
    char CreateGraphics();
    char Post3dInit();
    void PostResolutionChangeCB();
    void WindowActivatedCB(char active);
    void DestroyGraphics();
    void Pre3dExit();
    void Post3dExit();

    // The main loop.
    char Tick();
    void Render();
    char InputCB(EngDesktopInputType type, EngInputParm1 parm1, EngInputParm2 parm2);

    // Once, from Program::InitCB.
    void InitVars();
    void SetMWinSettings();
    void AddResolutionToLogfile(char n);
    // Escape on the main menu asks whether to leave (in full screen: or to
    // play in a window). 1 when the key was taken.
    char KeyDown(int key);
    void MoveMouse(float x, float y);
    // A mouse button on the table; 1 when the press was taken.
    char MouseButtonPressed(int button, char down);
    void ClearEscapeKey();
    // The clear colour: a plain board's colour while playing, else black.
    void SetClearColour(char force_black);
    // Around the screens' start and finish: the graphics only the menus
    // need. The screens make and free their own, so the hub has none.
    char CreateMenuGraphics();
    void DestroyMenuGraphics();
    void UpdateCardSoundsOnOrOff();
    // The player's pointer speed while playing, the system's otherwise.
    void SetCursorSpeedIfNeeded();
    void RestoreCursorSpeedIfNeeded();
    char IsCursorSpeedChanged() const { return cursor_speed_saved; }
    static char IsInMenuButtonHoverArea(float virtual_x, float virtual_y);
    static char IsInMenuButtonPressArea(float virtual_x, float virtual_y);
    EngTexture* GetScoreBg() const { return score_bg.get(); }
    // Asking a player whose country is unknown to choose it again.
    static void GameSelectCountryAgainCB_Static(MWin* mwin, char result, void* game);
    void GameSelectCountryAgainCB(char result);
    static void GameAfterCountrySelectedAgainCB_Static(void* game);
    void GameAfterCountrySelectedAgainCB();
    // Saves the game in play, the player and the start-up settings; 1 when
    // everything was saved. A failure is told to the player.
    char SaveAllForExiting(char save_game, char unload_user);

    // The clock's view of the game.
    EngUInt32* GameTimeStoredTime() override;
    char GameTimeHoursAndMinutesOnly() override;
    int GameTimeMovesMade() override;
    void GameTimeMarkSuspect() override;
    void GameTimeRecalculateScore() override;
    void GameTimeDrawCards(char face_down) override;
    char GameTimeMoveAnimationRunning() override;

    // The player's graphics, in steps with a progress frame (see
    // GameLoadProgress); nothing while no player is loaded or before the
    // device's graphics are made.
    char CreateUserGraphics();
    int CreateUserGraphicsPart(int step, char);
    // A player's arrival and departure.
    void AfterUserLoaded();
    void GoToUsersStartState();
    void SetUserEndState();
    // The screen a player who left in the menus on end_screen comes back
    // to; -1: the main menu stays.
    static int ScreenForStoredEndScreen(EngInt32 end_screen);
    // Keeps the game in play for later, and the player with its clock and
    // score: a crash after it continues the table at the time it was left.
    // 1 when both were saved (or there was nothing to save).
    char SaveGameInPlay();
    // A screen closes: what the player chose on it reaches the disk, once and
    // only when something changed (UserClass::SaveChoices). A replay lends
    // the player's record the recording's options until it ends, and its
    // end saves what was chosen meanwhile. 1 when nothing failed.
    char SavePlayersChoices();
    // Ends a replay as leaving it for the menu does (nothing when none).
    void EndReplay();

    // Saves the player and unloads them; 1 when the player was saved.
    char UserBeingUnloaded();

private:
    // The table in play alone (the exit saves the player after it).
    char SaveTableInPlay();
    // The table's tick of play (with the toolkit off, and under a replay).
    void TickMWinOff();
    void TellSaveProblems();
    void TellSaveProblemsAtExit();
    char CreateFont();
    void ShowLoadProgress(int step, MWinButton* label);
    MWinButton* PlayerScreenLoadLabel() const;
    void PresentFrame();
    char PictureMovesNow();
    uint64_t HeldCardsKey();
    void OpenInGameBar();
    void MovedOverScreen();
    char IsPlaying() const { return state == GAME_STATE_PLAYING && gen; }
    // The game in play is drawn behind the screens.
    char IsGameBehindScreens() const {
        return (state == GAME_STATE_PLAYING || state == GAME_STATE_DECKS_OVER_GAME) && gen;
    }
    void RenderPlay();
    static void AfterEscapeFullscreenCB(MWin* mwin, char result, void* game);
    static void AfterEscapeWindowedCB(MWin* mwin, char result, void* game);

    Program* program;
    char name[GAME_NAME_SIZE];
    EngUInt8 creation_flag;
    EngInt8 state = GAME_STATE_CONSTRUCTED;
    // What the last tick saw, for PictureMovesNow.
    char picture_moves = 1;
    char effects_moved = 0;
    char last_moving = 0;
    uint64_t seen_held = 0;
    long seen_render_requests = -1;
    int seen_screen = -2;
    int seen_state = -1;
    EngUInt8 graphics_made = 0;
    EngInt8 planes_mode = 0;
    EngUInt8 deck_generation_pending = 0;
    double last_progress_frame = -1.0;
    float mouse_x = 0.0f, mouse_y = 0.0f;
    float mouse_virtual_x = 0.0f, mouse_virtual_y = 0.0f;
    EngUInt8 cursor_speed_saved = 0;
    EngMiscCursorSpeed saved_cursor_speed = {};
    // The owned objects, in the order they are made. The destructor lets
    // them go in the reverse order: the replay player first, the scores'
    // background last. While one is destroyed it may still reach those
    // declared above it through the hub; those declared below it are gone
    // (null).
    std::unique_ptr<EngTexture> score_bg;
    std::unique_ptr<EngFont> font;
    std::unique_ptr<MWin> mwin;
    std::unique_ptr<UserClass> user;
    std::unique_ptr<Cards> cards;
    std::unique_ptr<DecksVars> decks_vars;
    std::unique_ptr<LoadCards> load_cards;
    std::unique_ptr<GameLinks> links;
    std::unique_ptr<SolCards> sol_cards;
    std::unique_ptr<GenClass> gen;
    std::unique_ptr<Anim> anim;
    std::unique_ptr<Cameras> cameras;
    std::unique_ptr<Sets> sets;
    std::unique_ptr<GameScreens> screens;
    std::unique_ptr<GameMenu> game_menu;
    std::unique_ptr<GameTime> game_time;
    std::unique_ptr<Score> score;
    std::unique_ptr<Stats> stats;
    std::unique_ptr<Misc> misc;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<CaretRedraw> caret_redraw;
    std::unique_ptr<MenuPartRedraw> menu_part_redraw;
    std::unique_ptr<TableRedraw> table_redraw;
    std::unique_ptr<Effects> effects;
    std::unique_ptr<AnimGameOver> anim_game_over;
    std::unique_ptr<TutPlay> tut_play;
    std::unique_ptr<Tutorials> tutorials;
    std::unique_ptr<AnimPlayer> anim_player;
};
