// What the game-over strip needs of the world scores: whether a best can be
// sent, and sending the player's best of a range (-1: the player's chosen
// range) as the scores screen sends it. The game implements it.
#pragma once

class GameOverOnline {
public:
    virtual ~GameOverOnline() = default;
    virtual char CanSubmit() = 0;
    virtual void SubmitBestRangeScore(int range) = 0;
};
