// The highest score each solitaire's scoring can give, worked out from the
// game's own scoring system and the decks it is played with, is the bound the
// maker's server holds submissions to.
#include <cstring>
#include <string>

#include "Game/Score.h"
#include "Online/Codec/ScoresCodec.h"
#include "PlayingFixture.h"
#include "Rules/GenGames.h"

namespace {

using gametest::PlayingFixture;

class ScoreBounds : public PlayingFixture {};

// The most a solitaire's own scoring operation adds, from its rules: a line
// of 52 piles less one a pile gone, 50 a card taken, ten poker hands of at
// most 100, twelve hours of 100, 50 a card left over the first 24.
int ExtraMost(const std::string& code, int cards)
{
    if (code == "ACCO" || code == "SPIR") return 5 * 52;
    if (code == "BARO" || code == "MEMO" || code == "MEM2" || code == "MOCA" || code == "TRPE") return 50 * cards;
    if (code == "POSH" || code == "POSQ") return 10 * 100;
    if (code == "CLOC") return 12 * 100;
    return 0;
}

TEST_F(ScoreBounds, EverySolitairesBoundIsWhatItsScoringCanGive)
{
    Gen()->GamesSetupAllGamesAsCurrentGames(1);  // the solitaire the player unlocks too
    int checked = 0;
    for (int n = 0; n < GEN_NUM_FULL_GAMES; n++) {
        const std::string code = gen_full_games[n].code;
        SCOPED_TRACE(code);
        SelectGame(code.c_str());
        Gen()->SetGame(Gen()->GetCurrentGame());
        ScoreSystem s;
        game->GetScore()->GetScoreSystemForCurrentGame(&s);
        const int cards = 52 * gen_full_games[n].decks;
        ASSERT_GT(cards, 0);
        // Every card once from the stock, once on a foundation and once the
        // upper card of a built pair, no penalty.
        int pair = 0;
        if (s.values[SCORE_TABLEAU_RULE] >= 0) pair = s.values[SCORE_TABLEAU_PAIR];
        if (s.values[SCORE_FAN_RULE] >= 0 && s.values[SCORE_FAN_PAIR] > pair) pair = s.values[SCORE_FAN_PAIR];
        const int most = cards * (s.values[SCORE_STOCK_CARD] + s.values[SCORE_FOUNDATION_CARD] + pair) -
                         s.values[SCORE_DEAL_FOUNDATION] + ExtraMost(code, cards);
        EXPECT_EQ(most, ScoresCodecHighestScore(code.c_str()));
        EXPECT_LE(most, SCORES_HIGHEST_FILED);
        checked++;
    }
    EXPECT_EQ(GEN_NUM_FULL_GAMES, checked);
    EXPECT_EQ(0, ScoresCodecHighestScore("XXXX"));
}

}  // namespace
