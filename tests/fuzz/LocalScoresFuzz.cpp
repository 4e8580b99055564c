// The local best-score table of a solitaire (".sco" in the Scores folder) as
// the scores screen and the filing of a game read it. The input is the plain
// header followed by plain entries, each written encrypted as the game
// writes them; the input itself is then read as a raw file.
#include <cstdlib>
#include <string>

#include "Game/Score.h"
#include "FuzzClock.h"
#include "HubFuzzSupport.h"

namespace {

// A fixed today: the ranges are counted from it.

void ReadAll(Score* score) {
    score->ReadCurrentGameScores();
    for (int range = SCORES_RANGE_ALL; range <= SCORES_RANGE_WEEK; range++) {
        score->GetSubsetForRange((ScoresRange)range, 0, 1);
        score->GetUsersBestScoreForCurrentGameAndRange((ScoresRange)range);
        score->GetUsersBestScoreForCurrentGameNotLastScore((ScoresRange)range);
    }
    score->GetUsersBestScoreForCurrentGame();
    score->WriteToFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game* game = vfuzz::Hub();
    vfuzz::FixTheDay();
    Score* score = game->GetScore();
    const char* name = score->GetFilename(1);
    if (!name) abort();
    const std::string path = name;
    const std::string blocks =
        vfuzz::EncryptedBlocks(data, size, SCORE_HEADER_SIZE, SCORE_ENTRY_SIZE, SCORE_MAX_ENTRIES + 2);
    vfuzz::WriteFile(path, blocks.data(), blocks.size());
    ReadAll(score);
    vfuzz::WriteFile(path, data, size);
    ReadAll(score);
    return 0;
}
