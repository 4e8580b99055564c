// The play clock of the current game: measures the play time on the engine
// clock, keeps it in the player's per-game options in tenths of a second (so
// a resumed game goes on from its time), pauses while a screen covers the
// game, stops at the game's end, formats times, and checks that the number
// of moves is plausible for the time spent.
#pragma once
#include "Engine/EngTypes.h"

// What the clock needs of the game around it.
class GameTimeLink {
public:
    virtual ~GameTimeLink() {}
    // The current game's stored play time (tenths), null when none.
    virtual EngUInt32* GameTimeStoredTime() = 0;
    // The player's time format: 1 = hours and minutes only.
    virtual char GameTimeHoursAndMinutesOnly() = 0;
    virtual int GameTimeMovesMade() = 0;
    // Keeps the game's score out of the tables.
    virtual void GameTimeMarkSuspect() = 0;
    virtual void GameTimeRecalculateScore() = 0;
    virtual void GameTimeDrawCards(char face_down) = 0;
    virtual char GameTimeMoveAnimationRunning() = 0;
};

#define GAME_TIME_TEXT_SIZE 32

class GameTime {
public:
    explicit GameTime(GameTimeLink* game);

    char AreWeWaitingForDeal() const { return waiting_for_deal; }
    char IsGamePaused() const { return paused; }

    // Formats tenths of a second into the time text and returns it.
    const char* GetTimeString(EngUInt32 tenths, char with_tenths);
    void UpdateTimeStr(char force);
    void Tick();
    const char* GetTimeStr();
    // When the shown time next changes (process clock): the next whole
    // second of play; a huge time while the clock stands.
    double NextChangeDue() const;
    // When the next tick brings the time and the score that follows it up
    // to date (process clock), with the clock running; else a huge time.
    double NextRefreshDue() const;
    void DealFinished();
    // The dealt table waits for the player (a question stands over it): the
    // clock reads no time until the player can play.
    void WaitForPlayer();
    void PlayerCanPlay();
    void ResetForNewGame();
    void GameBeingContinued();
    void PauseGame(char face_down);
    void ResumeGame();
    void GameOver();
    // 0 (logged, the game marked suspect) when the moves are too many for the time.
    char CheckOk(const char* tag);

private:
    EngUInt32 StoredTime();
    void SetStoredTime(EngUInt32 tenths);

    GameTimeLink* game;
    char running = 0;
    char paused = 0;
    char waiting_for_deal = 0;
    char waiting_for_player = 0;
    double start_time = 0.0;
    double pause_time = 0.0;
    char stopped = 0;
    double stop_time = 0.0;
    char time_text[GAME_TIME_TEXT_SIZE];
    double last_elapsed = 0.0;
    double next_refresh = 0.0;
};
