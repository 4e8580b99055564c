// The show after a won game: the table fades to black, the 52 cards come
// back over a drifting, colour-pulsing backdrop and perform one of eight
// card shows while two captions fade in and out at the top of the screen.
// The cards run as one custom animation in slot 0 of the card set; this
// object picks the show, runs the light phases and the caption cycle, and
// draws the backdrop, the cards and the captions.
#pragma once
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"

class Anim;
class Cards;
class CardsAnimCard;
class EngTexture;
class EngTriangleList;
class Game;
class GenClass;

enum {
    ANIM_GAME_OVER_NUM_KINDS = 8,
    ANIM_GAME_OVER_NUM_CARDS = 52,
    ANIM_GAME_OVER_NUM_POINTS = 9,
    ANIM_GAME_OVER_TEXT_SIZE = 128,
};

class AnimGameOver {
public:
    explicit AnimGameOver(Game* game);
    ~AnimGameOver();
    AnimGameOver(const AnimGameOver&) = delete;
    AnimGameOver& operator=(const AnimGameOver&) = delete;

    // Starts a show picked with rand(); speed is the cards' speed.
    void Setup(float speed);
    // Starts the given show (0..7); Setup picks one and calls this.
    void SetupKind(int kind, float speed);
    // The fades and the caption cycle; 1 while a show runs.
    char Tick();
    // The whole frame while a show runs.
    void Render();
    // Ends the show and gives the table back its lights and depth range.
    void Stop(int);
    char IsOn() const;
    char IsOnAfterFade() const;
    char IsGenBeingRendered() const;
    void CreateGraphics();
    void DestroyGraphics();

    // Reorders the faces of the animated cards by repeated cuts.
    void DoHumanShuffle(int times);

    // Read access for the hub and tests.
    int GetKind() const { return kind; }
    int GetPhase() const { return phase; }
    int GetStage() const { return stage; }
    float GetLightLevel() const { return light_level; }
    float GetCaptionFade() const { return caption_fade; }
    char GetCaptionShown() const { return caption_shown; }
    char GetLightsChanged() const { return lights_changed; }
    char GetGraphicsCreated() const { return graphics_created; }
    const char* GetCompletedText() const { return completed_text; }
    const ColourRGBA* GetPointColours() const { return point_colours; }
    // The caption alpha drawn this frame for the player's option, -1 when
    // no caption is drawn.
    float CaptionAlpha(int text_option) const;
    // The cards of the show; null while none runs.
    CardsAnimCard* ShowCards();
    int ShowNumCards();

    // Callbacks of the card set's custom animation.
    static void Stop_Static(int slot, void* data);
    static void AgoAllInitCardCB_Static(int index, CardsAnimCard* card, void* data);
    static void Ago1TickCardCB_Static(int index, CardsAnimCard* card, void* data);
    static void Ago2TickAllCB_Static(int slot, void* data);
    static void Ago3TickAllCB_Static(int slot, void* data);
    static void Ago4TickAllCB_Static(int slot, void* data);
    static void Ago5TickAllCB_Static(int slot, void* data);
    static void Ago6TickAllCB_Static(int slot, void* data);
    static void Ago7TickAllCB_Static(int slot, void* data);
    static void Ago8TickAllCB_Static(int slot, void* data);

    void AgoAllInitCardCB(int index, CardsAnimCard* card);
    void Ago1TickCardCB(int index, CardsAnimCard* card);
    void Ago2TickAllCB(int);
    void Ago3TickAllCB(int);
    void Ago4TickAllCB(int);
    void Ago5TickAllCB(int);
    void Ago6TickAllCB(int);
    void Ago7TickAllCB(int);
    void Ago8TickAllCB(int);

private:
    void TickFadeOut(float dt);
    void TickFadeIn(float dt, double now);
    void TickCaptions(double now);
    void SetShowLights();
    void AdvanceBackdrop(float dt);
    void RenderBackdrop();
    void RenderTable();
    void RenderShowCards();
    void RenderCaptions(float dt);
    void SetEndCamera(char on);
    // The show's step: the frame time, never more than a tenth of a second,
    // so that a stalled frame cannot throw a card off its path.
    static float Step();
    // The table's width and height of the current solitaire.
    void TableSize(float* w, float* h) const;
    // Ago3's lowest card goes to the end of the list.
    void Ago3MoveFirstToEnd(CardsAnimCard* cards, int n);
    void Ago6ThrobOneCycle(CardsAnimCard* cards, int n, char first);
    void Ago6ThrobTwoCycle(char first);
    void Ago8Roll(CardsAnimCard* cards, int n, char first);
    static void ResetShowStatics();
    static void ResetAgo6To8Statics();

    Game* game;
    GenClass* gen;
    Cards* cards;
    Anim* anim;
    EngInt32 stage = 0;
    float parms[8] = {};
    EngUInt8 graphics_created = 0;
    EngTexture* texture;
    EngTriangleList* backdrop;
    EngInt8 phase = 0;
    float light_level = 1.0f;
    float caption_fade = 0.0f;
    EngInt32 kind = -1;
    float speed = 0.0f;
    EngUInt8 lights_changed = 0;
    ColourRGBA point_colours[ANIM_GAME_OVER_NUM_POINTS];
    float colour_phases[ANIM_GAME_OVER_NUM_POINTS * 3] = {};
    float colour_speeds[ANIM_GAME_OVER_NUM_POINTS * 3] = {};
    EngUInt8 caption_shown = 0;
    EngInt32 caption_token = -1;
    char completed_text[ANIM_GAME_OVER_TEXT_SIZE] = {};
    float caption_scale = 1.0f;
};
