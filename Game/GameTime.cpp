// The play clock.
#include "Game/GameTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/EngDebug.h"
#include "Engine/EngProgram.h"

namespace {

// More than `moves` moves with at most `tenths` of play time is not believable.
struct SuspectLimit {
    int moves;
    EngUInt32 tenths;
};
const SuspectLimit kSuspectLimits[] = {{4, 0}, {8, 9}, {30, 29}};

}  // namespace

GameTime::GameTime(GameTimeLink* game_p) : game(game_p) {
    DebugAssertAlt(game_p != nullptr, __PRETTY_FUNCTION__, "No game_p.");
    snprintf(time_text, sizeof(time_text), "0:00");
}

EngUInt32 GameTime::StoredTime() {
    EngUInt32* stored = game ? game->GameTimeStoredTime() : nullptr;
    return stored ? *stored : 0;
}

void GameTime::SetStoredTime(EngUInt32 tenths) {
    EngUInt32* stored = game ? game->GameTimeStoredTime() : nullptr;
    if (stored) *stored = tenths;
}

const char* GameTime::GetTimeString(EngUInt32 t, char with_tenths) {
    const unsigned h = t / 36000, m = (t % 36000) / 600, s = (t % 600) / 10, d = t % 10;
    if (game && game->GameTimeHoursAndMinutesOnly() == 1)
        snprintf(time_text, sizeof(time_text), "%u:%02u", h, m);
    else if (with_tenths && h)
        snprintf(time_text, sizeof(time_text), "%u:%02u:%02u.%u", h, m, s, d);
    else if (with_tenths)
        snprintf(time_text, sizeof(time_text), "%u:%02u.%u", m, s, d);
    else if (h)
        snprintf(time_text, sizeof(time_text), "%u:%02u:%02u", h, m, s);
    else
        snprintf(time_text, sizeof(time_text), "%u:%02u", m, s);
    return time_text;
}

void GameTime::UpdateTimeStr(char force) {
    if (!running) return;
    // A clock that has not started follows the present; once stopped it
    // holds its reading.
    if ((waiting_for_deal || waiting_for_player) && !stopped) start_time = eng_main_current_time;
    // Read now, a running clock is next refreshed at its next second,
    // counted from where it was started or resumed.
    const double next_second = NextChangeDue();
    if (next_second < 1e300) next_refresh = next_second;
    const double end = stopped ? stop_time : eng_main_current_time;
    double elapsed = end - start_time;
    if (!force && elapsed == last_elapsed) return;
    if (elapsed < 0.0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Time (%g) < 0", elapsed);
        if (game) game->GameTimeMarkSuspect();
        elapsed = 0.0;
    }
    double tenths = elapsed * 10.0;
    if (tenths > 4294967295.0) tenths = 4294967295.0;
    SetStoredTime((EngUInt32)tenths);
    GetTimeString((EngUInt32)tenths, 0);
    last_elapsed = elapsed;
    if (game) game->GameTimeRecalculateScore();
}

// The refresh (the time text and the score worked out from it) falls on
// the play time's own seconds, where the score's time penalty steps: the
// score shown changes in the frame that shows the new second, and a still
// table wakes once a second, not a second time between them. A stopped or
// paused clock is refreshed once a second.
void GameTime::Tick() {
    if (eng_main_current_time < next_refresh) return;
    UpdateTimeStr(0);
    next_refresh = std::min(NextChangeDue(), eng_main_current_time + 1.0);
}

double GameTime::NextChangeDue() const {
    if (!running || paused || stopped || waiting_for_deal || waiting_for_player) return 1e300;
    const double elapsed = eng_main_current_time - start_time;
    const double seconds = std::floor(elapsed > 0.0 ? elapsed : 0.0) + 1.0;
    // start_time + seconds is rounded to the present's precision and can fall
    // short of the second by a step: the due time is the first time that
    // reads the whole next second, so the wake shows it.
    double due = start_time + seconds;
    while (due - start_time < seconds) due = std::nextafter(due, 1e300);
    return due;
}

double GameTime::NextRefreshDue() const {
    if (!running || paused || stopped || waiting_for_deal || waiting_for_player) return 1e300;
    return next_refresh;
}

const char* GameTime::GetTimeStr() {
    if (running && !paused) UpdateTimeStr(0);
    return time_text;
}

void GameTime::DealFinished() {
    waiting_for_deal = 0;
    UpdateTimeStr(0);
}

void GameTime::WaitForPlayer() {
    if (!running || stopped) return;
    waiting_for_player = 1;
    UpdateTimeStr(1);
}

void GameTime::PlayerCanPlay() {
    if (!waiting_for_player) return;
    // From now: the last reading may lie up to a second back.
    start_time = eng_main_current_time;
    waiting_for_player = 0;
    UpdateTimeStr(1);
}

void GameTime::ResetForNewGame() {
    SetStoredTime(0);
    start_time = eng_main_current_time;
    paused = 0;
    time_text[0] = 0;
    running = 1;
    waiting_for_deal = 1;
    waiting_for_player = 0;
    stopped = 0;
    UpdateTimeStr(0);
    if (game) game->GameTimeDrawCards(0);
    if (!game || !game->GameTimeMoveAnimationRunning()) DealFinished();
    CheckOk("RNG");
}

void GameTime::GameBeingContinued() {
    time_text[0] = 0;
    running = 1;
    waiting_for_deal = 0;
    waiting_for_player = 0;
    paused = 0;
    stopped = 0;
    start_time = eng_main_current_time - StoredTime() / 10.0;
    UpdateTimeStr(0);
    if (game) game->GameTimeDrawCards(0);
    CheckOk("GBC");
}

void GameTime::PauseGame(char face_down) {
    EngMainUpdateCurrentTime();
    UpdateTimeStr(1);
    if (stopped || !running || paused) return;
    paused = 1;
    pause_time = eng_main_current_time;
    UpdateTimeStr(0);
    if (face_down && game) game->GameTimeDrawCards(1);
    CheckOk("PG");
}

void GameTime::ResumeGame() {
    if (stopped || !running || !paused) return;
    EngMainUpdateCurrentTime();
    double span = eng_main_current_time - pause_time;
    if (span < 0.0) {
        if (game) game->GameTimeMarkSuspect();
        span = 0.0;
    }
    // A clock that has not started yet starts no later for the pause.
    if (waiting_for_deal || waiting_for_player)
        start_time = eng_main_current_time;
    else
        start_time += span;
    paused = 0;
    UpdateTimeStr(0);
    if (game) game->GameTimeDrawCards(0);
    CheckOk("RG");
}

void GameTime::GameOver() {
    if (stopped) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Already called");
        return;
    }
    stopped = 1;
    stop_time = eng_main_current_time;
    // A game over before its clock started took no play time.
    if (waiting_for_deal || waiting_for_player) start_time = stop_time;
    waiting_for_deal = waiting_for_player = 0;
    UpdateTimeStr(1);
}

char GameTime::CheckOk(const char* tag) {
    const int moves = game ? game->GameTimeMovesMade() : 0;
    const EngUInt32 t = StoredTime();
    for (const SuspectLimit& limit : kSuspectLimits) {
        if (moves > limit.moves && t <= limit.tenths) {
            DebugPlainText("GT> [%s, %d, %ld]", tag ? tag : "", moves, (long)t);
            if (game) game->GameTimeMarkSuspect();
            return 0;
        }
    }
    return 1;
}
