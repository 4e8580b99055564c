// The in-game tutorial of a solitaire: on the first game of a solitaire with
// assisted play it offers the tutorial in a text box with buttons; accepted
// (or asked for from the menus) it waits for the deal to settle and hands the
// game to assisted play, and at the end it offers another assisted game, a
// normal game or the main menu. It owns the tutorial picture, from which the
// boxes, the advice arrows and the replay pointer are drawn. One per Game.
#pragma once
#include "Engine/Render/EngMath.h"
#include "Engine/EngTypes.h"

class EngTexture;
class Game;
class GenClass;
class MWin;

enum TutorialState {
    TUT_STATE_IDLE = 0,
    TUT_STATE_ASKING = 1,
    TUT_STATE_WAITING = 2,
    TUT_STATE_STAGES = 3,
    TUT_STATE_ASSISTED = 4,
    TUT_STATE_END_OFFER = 5,
    TUT_STATE_FINISHED = 6,
};

// Where a box stands: centred, left, right, above, below or beside a pile.
enum TutBoxPos { TUT_BOX_CENTRE = 0, TUT_BOX_LEFT, TUT_BOX_RIGHT, TUT_BOX_ABOVE, TUT_BOX_BELOW, TUT_BOX_BESIDE };

enum { TUT_TEXT_SIZE = 192, TUT_LABEL_SIZE = 32, TUT_MAX_BUTTONS = 3 };

class Tutorials {
public:
    explicit Tutorials(Game* game);
    ~Tutorials();
    Tutorials(const Tutorials&) = delete;
    Tutorials& operator=(const Tutorials&) = delete;

    void Init();
    void UpdateTextScales();
    char AreOn() const { return on; }
    int GetState() const { return state; }
    void SetState(int s) { state = s; }
    void Requested(int value) { requested = (EngUInt8)value; }
    int GetRequested() const { return requested; }
    char DoesCurrentGameHaveATutorial(char include_video);
    char AskIfWishToStart();
    void NewGame();
    void Tick();
    char ProcessGameOver();
    void TurnOff();
    char AllowGameMenuToOperate() const;
    char MoveMouse() const;
    char MouseButtonPressed(int button, char pressed);
    // Return answers the box with its first button, Escape with its Cancel.
    char KeyPressed(int key);
    void ButtonsCB(int n);
    void SetupBackBox(const char* text, int buttons, int cancel, int position, int place);
    void TurnOffBackBox();
    char CreateGraphics();
    void DestroyGraphics();
    // Releases the picture unless the tutorial or a recording still shows it.
    void DestroyGraphicsUnlessUsed();
    EngTexture* GetPicture() const { return picture; }
    char IsPictureLoaded() const;
    void SetFontScale(const char* text, float width);
    void RenderBox(const Dimension* area, float alpha);
    void RenderTextureInPartsRatioed(EngTexture* texture, const Dimension* area, float left_u, float top_v,
                                     float right_u, float bottom_v, float corner_w, float corner_h, float corner_u,
                                     float corner_v, float r, float g, float b, float a);
    // White text scaled to fit the box less 10, centred in it.
    void RenderTextInBox(const Dimension* area, const char* text, float alpha);
    void RenderPreCards();
    void RenderPostCards();
    // Whether what the tutorial draws over the table changed since this was
    // last asked (its box, buttons and frame, assisted play's arrows and
    // advice): a shown tutorial whose picture stands still needs no frames.
    char PictureChanged();
    // What it draws now, as a key that changes whenever its picture does
    // (0: nothing).
    unsigned long long PictureKey();
    // The clock time of the next change its picture makes by itself (far
    // off when none).
    double NextChangeDue();

    // The stage facility (no solitaire defines stages).
    char Start();
    void ApplyStage();
    char GoToNextStage();
    void SetupFrameFromCards(int kind, int first, int count);
    void SetupFramePure(char shown, float x1, float y1, float x2, float y2);
    void RenderFrame(const Dimension* area);

    // Tutorial videos, found by the games table's file stem of the solitaire
    // whose video teaches the code (its row's video field; the Spider rows
    // share one); null for none.
    const char* VideoGameCodeFor(const char* code);
    char HasVideo(const char* code);
    char StartTutorialVideo(const char* code);
    char VideoStartAnimPlayback(char answer);
    // 1 when the current solitaire has a tutorial video of its own, 2 when
    // another solitaire's video teaches it too, else 0.
    int VideoDoesCurrentGameHaveTutorial();
    // The current games list's row of the solitaire whose video teaches the
    // current one (only for those sharing another's video), else -2.
    int VideoGetVideoGameNumForCurrentGame();
    // Plays the current solitaire's tutorial video from the main menu (asking
    // first when the video is another solitaire's).
    void VideoShowVideo();
    static void VideoStartAnimPlayback_Static(MWin* mwin, char answer, void* tutorials);
    void VideoSetupPlayerCB();
    static void VideoSetupPlayerCB_Static(void* tutorials);

    const Dimension& GetBox() const { return box; }
    char IsBoxShown() const { return box_shown; }
    int GetButtonCount() const { return button_count; }
    const Dimension& GetButtonArea(int n) const { return button_areas[n]; }
    const char* GetButtonLabel(int n) const { return button_labels[n]; }
    const char* GetText() const { return text; }
    // The cursor in the 640 x 480 space, as the game last saw it.
    void SetCursor(float x, float y) { cursor_x = x, cursor_y = y; }

private:
    char Covered();
    void GoWaiting();
    // The first-game question is answered or gone: the play clock starts.
    void EndQuestion();
    void EndOffer(int n);
    void QuitToNewGame(char assisted);
    void QuitToMenu();
    void MeasureText(float* w, float* h);
    float LabelWidth(const char* label);
    char ProjectAnchor(int place, int position, float* x, float* y);

    Game* game;
    GenClass* gen;
    Dimension box = {0, 0, 0, 0};
    Dimension frame = {0, 0, 0, 0};
    EngUInt8 on = 0;
    EngUInt8 requested = 0;
    double start_time = 0;
    EngUInt8 box_shown = 0;
    EngUInt8 frame_shown = 0;
    int button_count = 0;
    Dimension button_areas[TUT_MAX_BUTTONS];
    char button_labels[TUT_MAX_BUTTONS][TUT_LABEL_SIZE];
    float throb = 0;
    float wrap_width = 260, button_gap = 10, margin_x = 10, margin_y = 10;
    float button_w = 110, button_h = 30, font_scale_x = 1.1f, font_scale_y = 1.2f;
    int stage_number = 0, stage_count = 0;
    int state = TUT_STATE_IDLE;
    char text[TUT_TEXT_SIZE];
    EngTexture* picture = nullptr;
    float cursor_x = 0, cursor_y = 0;
    const char* video_code = nullptr;
    unsigned long long seen_picture = 0;
};
