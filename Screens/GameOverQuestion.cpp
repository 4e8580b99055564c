// The game-over strip's new-best test and its question's timing.
#include "Screens/GameOverQuestion.h"

// Tells whether a score is a new best and times the question about it. The strip searches the
// ranges once at its start, where an equal score beats nothing, then calls Tick each frame while
// the question's popup is open.
int GameOverFindNewBestRange(long score, GameOverBestFn best, void* context) {
    for (int range = SCORES_RANGE_ALL; range <= SCORES_RANGE_WEEK; range++) {
        const ScoresScore* earlier = best ? best((ScoresRange)range, context) : nullptr;
        if (!earlier || earlier->score < score) return range;
    }
    return -1;
}

char GameOverQuestion::Tick(float dt) {
    switch (state) {
    case FADING_IN:
    case SHOWN:
        // Alpha doubles as the clock: it passes 0.75 after 3 s and reaches 2.0 after 8 s, while
        // PopupAlpha caps what is seen.
        alpha += dt * 0.25f;
        if (alpha >= 2.0f)
            state = HELD;
        else if (alpha >= 0.75f)
            state = SHOWN;
        return 0;
    case HELD:
        // Back from 2.0 to the visible value, so the fade-out starts without a delay.
        alpha = 0.75f;
        state = FADING_OUT;
        return 0;
    case FADING_OUT:
        alpha -= dt;
        if (alpha > 0.0f) return 0;
        alpha = 0.0f;
        state = DONE;
        return 1;
    default:
        return 0;
    }
}
