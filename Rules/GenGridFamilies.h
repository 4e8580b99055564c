// Members of GenClass for PokerSquare, PokerShuffle, Gaps, Accordion, Spiral, Memory and MonteCarlo.
// Declared by GEN_GRID_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

// A grid's origin (its first pile) and its steps between columns and rows.
struct GenGrid {
    float x, top, step_x, step_y;
};

#define GEN_GRID_MEMBERS                                                                                         \
public:                                                                                                          \
    /* PokerSquare and PokerShuffle */                                                                           \
    void PokerSetup();                                                                                           \
    char PokerSelection(int button, int pressed, char mode);                                                     \
    char PokerConfirmDropSelection(int place, char simulate);                                                    \
    char PokerAutoplay(int, int, char);                                                                          \
    int PokerCalcHand(int a, int b, int c, int d, int e);                                                        \
    int PokerCalcScores();                                                                                       \
    static int PokerSortCallback(const void* a, const void* b);                                                  \
    void PokerRenderPostCards();                                                                                 \
    /* Gaps */                                                                                                   \
    void GapsSetup();                                                                                            \
    char GapsSetupDeal(int, int, char);                                                                          \
    char GapsSelection(int button, int pressed, char mode);                                                      \
    char GapsCanMoveCardToTableau(int from, Card* card, int to, char check_start);                               \
    char GapsIsLeftmostTab(int tableau);                                                                         \
    char GapsReshuffle(int, int, char);                                                                          \
    char GapsCheckGameOver(int, int, char);                                                                      \
    /* Accordion and Spiral */                                                                                   \
    void AccordionSetup();                                                                                       \
    void SpiralSetup();                                                                                          \
    char AccordionSelection(int button, int pressed, char mode);                                                 \
    char AccordionConfirmDropSel(int place, char simulate);                                                      \
    char AccordionAutoplay(int, int, char);                                                                      \
    int AccordionCalcScores();                                                                                   \
    /* Memory and Memory2 */                                                                                     \
    void MemorySetup();                                                                                          \
    char MemoryDealFunc(int, int, char);                                                                         \
    char MemorySelection(int button, int pressed, char mode);                                                    \
    char MemoryAutoplay(int, int, char);                                                                         \
    char MemoryTurnCardsFaceDown(int, int, char);                                                                \
    char MemoryRemoveFaceUpCards(int, int, char);                                                                \
    int MemoryCalcScores();                                                                                      \
    /* MonteCarlo */                                                                                             \
    void MonteCarloSetup();                                                                                      \
    char MonteCarloSelection(int button, int pressed, char mode);                                                \
    char MonteCarloReorderCards(int, int, char);                                                                 \
    char MonteCarloAutoplay(int, int, char);                                                                     \
    int MonteCarloCalcScores();                                                                                  \
                                                                                                                 \
    /* The hand values' label texts and places, and the total's colour phases */                                 \
    float poker_x_main = 0, poker_y_main = 0;                                                                    \
    float poker_x_vals[5] = {}, poker_y_vals[5] = {};                                                            \
    char poker_x_score_strs[5][10] = {}, poker_y_score_strs[5][10] = {};                                         \
    float poker_throb[3] = {};                                                                                   \
                                                                                                                 \
private:                                                                                                         \
    void GapsGather();                                                                                           \
    void AccordionPlaceZigzag(float a, float d, float y, float r);                                               \
    void AccordionPlaceSpiral(float a, float y);                                                                 \
    int MemoryFaceUp(int* first, int* second);                                                                   \
    GenGrid MemoryGridSetup(int n);                                                                              \
    void MemoryPlacePiles(const GenGrid& grid);                                                                  \
                                                                                                                 \
public:
