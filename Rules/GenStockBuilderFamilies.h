// Members of GenClass for Canfield, the FortyThieves family, Harp, Agnes, the QueenOfItaly family,
// Kings, NewYork and Twenty.
// Declared by GEN_STOCK_BUILDER_MEMBERS inside GenClass; defined in the families' own files.
#pragma once

// Adds to GenClass the members for the games from Canfield to Twenty, again as text pasted into
// the class body. Each family has its setup and selection handler, and some add deal steps, an
// autoplay, a drop confirmation or custom rules. The block declares no fields, so whatever these
// methods pass from one call to the next has to live in state declared elsewhere. StockDeckClick
// is the helper not tied to one family: the caller hands it the click, the turn and redeal
// settings, a callback and a speed. The piles are placed by private helpers of the single
// families.
#define GEN_STOCK_BUILDER_MEMBERS                                                                                \
public:                                                                                                          \
    /* Canfield */                                                                                               \
    void CanfieldSetup();                                                                                        \
    char CanfieldSetupDeal(int, int, char);                                                                      \
    char CanfieldSelection(int button, int pressed, char mode);                                                  \
    char CanfieldAutoplay(int a, int b, char c);                                                                 \
    /* FortyThieves family */                                                                                    \
    void FortyThievesSetup();                                                                                    \
    void WaningMoonSetup();                                                                                      \
    char FortyThievesSelection(int button, int pressed, char mode);                                              \
    char NumberTenDeal(int, int, char);                                                                          \
    /* Harp family */                                                                                            \
    void HarpSetup();                                                                                            \
    void StepsSetup();                                                                                           \
    void GargantuaSetup();                                                                                       \
    char HarpSelection(int button, int pressed, char mode);                                                      \
    /* Agnes */                                                                                                  \
    void AgnesSetup();                                                                                           \
    char AgnesDeal(int, int, char);                                                                              \
    char AgnesSelection(int button, int pressed, char mode);                                                     \
    /* QueenOfItaly family */                                                                                    \
    void QueenOfItalySetup();                                                                                    \
    char QueenOfItalySetupDeal(int, int, char);                                                                  \
    char QueenOfItalySelection(int button, int pressed, char mode);                                              \
    char QueenOfItalyAutoPlay(int, int, char);                                                                   \
    char QueenOfItalyFinishDeal(int, int, char);                                                                 \
    /* Kings */                                                                                                  \
    void KingsSetup();                                                                                           \
    char KingsSetupDeal(int, int, char);                                                                         \
    char KingsSelection(int button, int pressed, char mode);                                                     \
    /* NewYork */                                                                                                \
    void NewYorkSetup();                                                                                         \
    char NewYorkSelection(int button, int pressed, char mode);                                                   \
    char NewYorkConfirmDropSelection(int place, char mode);                                                      \
    char NewYorkTableauSpaceCustomCB(int place, int source_place, char is_drop, int suit, int rank, char mode);   \
    char NewYorkPickupAndDropCustomRuleCB(int place, int place_again, char is_drop, int suit_below,              \
                                          int rank_below, int suit_above, int rank_above, char mode);            \
    /* Twenty */                                                                                                 \
    void TwentySetup();                                                                                          \
    char TwentySetupDeal(int, int, char);                                                                        \
    char TwentySelection(int button, int pressed, char mode);                                                    \
    char TwentyConfirmDropSelection(int place, char mode);                                                       \
    char TwentyAutoplay(int a, int b, char c);                                                                   \
                                                                                                                 \
private:                                                                                                         \
    /* The deck turned onto the waste, or a redeal, on a click of the deck. */                                   \
    char StockDeckClick(int button, int pressed, char mode, int turn, char redeal, GenCallback cb, float speed);\
    void CanfieldPlacePiles();                                                                                   \
    void FortyThievesPlacePiles();                                                                               \
    void HarpPlacePiles();                                                                                       \
    void AgnesPlacePiles();                                                                                      \
    void QueenOfItalyPlacePiles();                                                                               \
    void TwentyPlacePiles();                                                                                     \
    void TwentyArrangeDeck();                                                                                    \
                                                                                                                 \
public:
