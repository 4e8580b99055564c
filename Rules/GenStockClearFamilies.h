// Members of GenClass for the SirTommy family, Golf, BlackHole, AcesUp, the Pyramid family,
// Baroness and CrazyQuilt.
// Declared by GEN_STOCK_CLEAR_MEMBERS inside GenClass; defined in the families' own files.
#pragma once
#include "Rules/GenToolkit.h"

// Adds to GenClass the members for the SirTommy, Golf, Pyramid, Baroness and CrazyQuilt games and
// their relatives, plus the link to the window toolkit. The games follow the pattern of a setup, a
// selection handler and optional deal, autoplay, game-over and scoring steps. A GenToolkit pointer
// comes in through SetToolkit and is kept in the object, which is how Strategy's hint gets at a
// popup. StrategyAfterPopup has the form of the function a popup calls on closing, so control can
// come back later than the call that opened it.
#define GEN_STOCK_CLEAR_MEMBERS                                                                                  \
public:                                                                                                          \
    /* the window toolkit as Strategy's hint needs it */                                                         \
    void SetToolkit(GenToolkit* t) { toolkit = t; }                                                              \
    GenToolkit* GetToolkit();                                                                                    \
    /* SirTommy family */                                                                                        \
    void SirTommySetup();                                                                                        \
    char SirTommyAfterDeal(int, int, char mode);                                                                 \
    char SirTommySelection(int button, int pressed, char mode);                                                  \
    char StrategySelection(int button, int pressed, char mode);                                                  \
    char SirTommyConfirmDropSelection(int place, char mode);                                                     \
    char CalculationCustomRule(int place, int source_place, char is_drop, int suit, int rank, char mode);       \
    char CalculationPickupAndDropCustomRuleCB(int place, int place_again, char is_drop, int suit_below,          \
                                              int rank_below, int suit_above, int rank_above, char mode);        \
    char StrategyAutoplay(int a, int b, char c);                                                                 \
    static void StrategyAfterPopup(GenToolkit* toolkit, char button, void* data);                                \
    /* Golf, BlackHole and AcesUp */                                                                             \
    void GolfSetup();                                                                                            \
    char GolfPreDealFunc(int, int, char);                                                                        \
    char GolfSelection(int button, int pressed, char mode);                                                      \
    void BlackHoleSetup();                                                                                       \
    char BlackHoleSetupDeal(int, int, char);                                                                     \
    char BlackHoleSelection(int button, int pressed, char mode);                                                 \
    void AcesUpSetup();                                                                                          \
    char AcesUpSelection(int button, int pressed, char mode);                                                    \
    char AcesUpCheckGameOver(int, int, char);                                                                    \
    /* Pyramid family */                                                                                         \
    void PyramidSetup();                                                                                         \
    void TriPeaksSetup();                                                                                        \
    void TutsTombSetup();                                                                                        \
    char PyramidSetupDeal(int, int, char);                                                                       \
    char PyramidSelection(int button, int pressed, char mode);                                                   \
    char PyramidCheckPickedUpKing(char simulate);                                                                \
    char PyramidPickupAndDropCustomRuleCB(int place, int place_again, char is_drop, int target_suit,             \
                                          int target_rank, int held_suit, int held_rank, char mode);             \
    char PyramidAutoplay(int a, int b, char c);                                                                  \
    char PyramidMoveFanToReserve(int fan);                                                                       \
    char PyramidFree(int fan);                                                                                   \
    char PyramidCheckGameOver(int a, int b, char c);                                                             \
    int TriPeaksCalcScores();                                                                                    \
    /* Baroness */                                                                                               \
    void BaronessSetup();                                                                                        \
    char BaronessSelection(int button, int pressed, char mode);                                                  \
    char BaronessCheckPickedUpKing(char simulate);                                                               \
    char BaronessAutoplay(int, int, char);                                                                       \
    char BaronessCheckGameOver(int, int, char);                                                                  \
    int BaronessCalcScores();                                                                                    \
    /* CrazyQuilt */                                                                                             \
    void CrazyQuiltSetup();                                                                                      \
    char CrazyQuiltPreDealFunc(int, int, char);                                                                  \
    char CrazyQuiltSelection(int button, int pressed, char mode);                                                \
    char CrazyQuiltIsFree(int fan);                                                                              \
                                                                                                                 \
    GenToolkit* toolkit = nullptr;                                                                               \
                                                                                                                 \
private:                                                                                                         \
    void SirTommyPlacePiles();                                                                                   \
    void CalculationStartFoundations();                                                                          \
    void StrategyShowHint();                                                                                     \
    char PyramidPairsWithTop(CardGroup* target);                                                                 \
    char PyramidDropPair(int button, int pressed, char mode);                                                      \
    char PyramidDeckClick(int button, int pressed, char mode);                                                   \
    void PyramidPlaceInReserve(int reserve, CardGroup* from);                                                    \
    void PyramidPlacePiles();                                                                                    \
    void PyramidPlaceLayout();                                                                                   \
    char PyramidCompactReserves();                                                                               \
                                                                                                                 \
public:
