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
int ExtraMost(GenScoring scoring, int cards)
{
    switch (scoring) {
    case GEN_SCORE_ACCORDION: return 5 * 52;
    case GEN_SCORE_BARONESS:
    case GEN_SCORE_MEMORY:
    case GEN_SCORE_MONTE_CARLO:
    case GEN_SCORE_TRI_PEAKS: return 50 * cards;
    case GEN_SCORE_POKER: return 10 * 100;
    case GEN_SCORE_CLOCK: return 12 * 100;
    default: return 0;
    }
}

TEST_F(ScoreBounds, EverySolitairesBoundIsWhatItsScoringCanGive)
{
    Gen()->GamesSetupAllGamesAsCurrentGames(1);  // the solitaire the player unlocks too
    int checked = 0;
    const GenGamesTable& games = gen_games_table;
    for (int n = 0; n < games.count; n++) {
        const std::string code = games.rows[n].code;
        SCOPED_TRACE(code);
        SelectGame(code.c_str());
        Gen()->SetGame(Gen()->GetCurrentGame());
        ScoreSystem s;
        game->GetScore()->GetScoreSystemForCurrentGame(&s);
        const int cards = 52 * games.rows[n].decks;
        ASSERT_GT(cards, 0);
        // Every card once from the stock, once on a foundation and once the
        // upper card of a built pair, no penalty.
        int pair = 0;
        if (s.values[SCORE_TABLEAU_RULE] >= 0) pair = s.values[SCORE_TABLEAU_PAIR];
        if (s.values[SCORE_FAN_RULE] >= 0 && s.values[SCORE_FAN_PAIR] > pair) pair = s.values[SCORE_FAN_PAIR];
        const int most = cards * (s.values[SCORE_STOCK_CARD] + s.values[SCORE_FOUNDATION_CARD] + pair) -
                         s.values[SCORE_DEAL_FOUNDATION] + ExtraMost(games.rows[n].scoring, cards);
        EXPECT_EQ(most, games.rows[n].highest_score);
        EXPECT_EQ(most, ScoresCodecHighestScore(code.c_str()));
        EXPECT_LE(most, SCORES_HIGHEST_FILED);
        checked++;
    }
    EXPECT_EQ(games.count, checked);
    EXPECT_EQ(0, ScoresCodecHighestScore("XXXX"));
}

}  // namespace
