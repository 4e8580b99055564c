// What the game-over strip decides without its controls: whether the won
// game is a new personal best and in which date range, and the timing of the
// unanswered question that offers to submit it.
#pragma once
#include "Online/Codec/ScoresCodec.h"

// The player's best earlier score of the game in a range (not counting the
// score just filed), or null when there is none.
typedef const ScoresScore* (*GameOverBestFn)(ScoresRange range, void* context);

// The first range, all time first, in which the score beats the earlier best
// (or there is none); -1 when it is a new best in none.
int GameOverFindNewBestRange(long score, GameOverBestFn best, void* context);

// The question popup's fade: it fades in to 0.75 over 3 s, is held until
// 8 s after it appeared, then fades out in 0.75 s and closes as if it had
// been cancelled.
class GameOverQuestion {
public:
    enum {
        NOT_ASKED = 0,
        FADING_IN = 1,
        SHOWN = 2,
        HELD = 3,
        FADING_OUT = 4,
        DONE = 10,
    };
    void Reset() { state = NOT_ASKED; alpha = 0.0f; }
    // The popup was just opened.
    void Asked() { state = FADING_IN; alpha = 0.0f; }
    void Answered() { state = DONE; }
    // While the popup is open and the question runs: one frame of dt
    // seconds. 1 when the popup must close now.
    char Tick(float dt);
    // The popup's transparency.
    float PopupAlpha() const { return alpha < 0.75f ? alpha : 0.75f; }
    char IsRunning() const { return state >= FADING_IN && state < DONE; }
    int GetState() const { return state; }

private:
    int state = NOT_ASKED;
    float alpha = 0.0f;
};
