// The two-step reset question of the scores and statistics screens: "this
// game" or "all games" first (Yes and No relabelled, wider buttons for this
// popup only), then, for all games, a second OK/Cancel question.
#pragma once
#include "Engine/MWin/MWin.h"

// Answer 1 means this game, 2 all games, anything else cancel.
void ScreensAskResetThisOrAll(MWin* mwin, const char* title_token, const char* title, const char* question_token,
                              const char* question, MWinPopupCallback cb, void* context);
// Answer 1 confirms resetting all games.
void ScreensAskResetAll(MWin* mwin, const char* title_token, const char* title, const char* question_token,
                        const char* question, MWinPopupCallback cb, void* context);
