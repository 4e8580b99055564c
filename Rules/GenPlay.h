// The rules engine in play: what the player's pointer does on the table, the
// standard pickup and drop rules, move completion, autoplay, the undo list,
// table drawing and the Klondike and FreeCell families. The members are
// declared in GenClass; the types they use and the up-calls they make into
// the game are declared here.
#pragma once
#include <memory>

#include "Cards/CardTypes.h"
#include "Engine/EngTypes.h"
#include "Engine/Render/EngMath.h"
#include "Rules/GenHost.h"

class Anim;
class CardGroup;
class EngFont;
class GenClass;
struct Gen;

// What play asks of the game above it: the player's options for the current
// solitaire, the score, sounds and effects, the replay player and the
// end-of-game animation, tutorials, the in-game bar and the drawing font.
// The game implements every call; tests derive from the fake in the test
// support, which answers as a plain game in play would.
class GenPlayHost {
public:
    virtual ~GenPlayHost() {}

    // The player's options.
    virtual int UserAutoplayLevel() = 0;
    virtual char UserSoundOn() = 0;
    virtual int UserFoundationEffects() = 0;
    virtual int UserUndoMode() = 0;
    virtual char UserShowDeckCount() = 0;
    virtual float UserAmbientLevel() = 0;
    virtual char UserPointLightOn() = 0;
    virtual ColourRGB UserLightColour() = 0;
    virtual int UserLightPositionPreset() = 0;
    virtual float UserLightHeight() = 0;
    // Sets the player's animation speed from the game-speed choice (12.0
    // fast, 7.0 normal) and gives the variable that holds it.
    virtual void UserSetDefaultAnimationSpeed() = 0;
    virtual float* UserAnimationSpeed() = 0;

    // The table point at height z under window pixel (x, y): the device's
    // projection in the game; 0 when there is no device.
    virtual char ScreenPointToTable(int x, int y, float z, float* tx, float* ty) = 0;

    // The game's state: 3 while a game is played.
    virtual int GameState() = 0;

    // Score, sounds and effects. The score's text is null while the game
    // keeps none.
    virtual void ScoreCalcCurGameScore() = 0;
    virtual const char* ScoreGetGameScoreStr() = 0;
    virtual void SoundPlay(int) = 0;
    virtual void SoundPlayFoundationSound(int) = 0;
    virtual void EffectsDoFoundation(Vector3d*, Vector3d*) = 0;

    // Replay player, end-of-game animation and cameras.
    virtual void AnimPlayerTick(char) = 0;
    virtual void AnimPlayerRender() = 0;
    virtual void AnimGameOverTick() = 0;
    virtual char AnimGameOverIsOn() = 0;
    virtual void AnimGameOverStop(int) = 0;
    virtual void CamerasSetView(int) = 0;

    // Tutorials, the in-game bar and the toolkit's current screen.
    virtual char TutorialsAskIfWishToStart() = 0;
    virtual void TutPlayCalcAvailMoves() = 0;
    virtual void InGameActivateUndoButtons() = 0;
    virtual int MWinGetCurrentScreen() = 0;

    // Shows the table as it is (two frames drawn) and then waits the
    // seconds without handling input: Memory's look at two turned cards.
    virtual void ShowTableAndWait(double) = 0;

    // The in-game number font of the deck count.
    virtual EngFont* GetFont() = 0;
};

// The table point at height z under window pixel (x, y) by the main
// device's projection; 0 when there is no device.
char GenScreenPointToTableOnDevice(int x, int y, float z, float* tx, float* ty);

// The candidate pile of one quick-move check.
struct QMC_FastVars {
    CardGroup* pile;
    EngInt32 set;
    EngInt32 num;
};
struct QMC_SlowVars {
    CardGroup* pile;
    EngInt32 set;
    EngInt32 num;
};

// One press or release kept while an animation runs.
struct GenInputRecord {
    double time;
    EngInt32 x, y;
    EngUInt8 button;
    EngUInt8 pressed;
};
enum { GEN_INPUT_QUEUE_SIZE = 20 };
extern GenInputRecord gen_input_queue[GEN_INPUT_QUEUE_SIZE];
extern EngInt8 gen_input_queue_size;

// The undo list: what one finished move left on the table.
struct GenUndoCard {
    EngInt8 suit;
    EngInt8 rank;
    EngUInt8 face_up;
    EngUInt8 spare;
    float x, y, z;
    EngInt16 place;
    EngInt16 index;
};
static_assert(sizeof(GenUndoCard) == 20, "GenUndoCard is 20 bytes");

struct GenUndoCardGroup {
    EngInt16 capacity;
    EngInt16 num_cards;
    float x, y, z;
};

enum { GEN_UNDO_MAX_ENTRIES = 200, GEN_UNDO_MAX_CARDS = 312 };

struct GenUndoDetails {
    EngInt32 num_foundations, num_tableaus, num_fans, num_reserves, num_cells;
    GenUndoCardGroup deck;
    GenUndoCardGroup waste;
    GenUndoCardGroup reserves[28];
    GenUndoCardGroup foundations[12];
    GenUndoCardGroup tableaus[52];
    GenUndoCardGroup fans[64];
    GenUndoCardGroup cells[11];
    EngUInt8 cheat;
    GenUndoCard cards[GEN_UNDO_MAX_CARDS];
    EngUInt32 num_cards;
    EngUInt8 game_counter;
};

// The undo entries in a ring: entry 0 is the oldest kept. Dropping it when
// the list is full moves the start on instead of shifting every entry.
class GenUndoRing {
public:
    GenUndoDetails& operator[](int entry) { return slots_[(first_ + entry) % GEN_UNDO_MAX_ENTRIES]; }
    void Clear() { first_ = 0; }
    void DropOldest() { first_ = (first_ + 1) % GEN_UNDO_MAX_ENTRIES; }

private:
    GenUndoDetails slots_[GEN_UNDO_MAX_ENTRIES];
    int first_ = 0;
};
