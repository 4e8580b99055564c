// The deck screens: card decks 'cDEK', deck editor 'cDGN', printing 'cPRT'
// and sending 'cPUB'. They register through the main set. A controller is
// made in the constructor once its screen is built; until then its pointer
// stays null and the screen unregistered.
#pragma once
#include "Engine/MWin/MWinTypes.h"

class DeckGenCC;
class DecksCC;
class MWinCollectionController;
class MWinScreens;

class CardsScreens {
public:
    explicit CardsScreens(MWinScreens* screens);
    ~CardsScreens();
    CardsScreens(const CardsScreens&) = delete;
    CardsScreens& operator=(const CardsScreens&) = delete;

    // Registers the deck screens that exist; 1 when all succeeded.
    char AddScreens();
    // RemoveVars of every deck screen.
    void ResetAllVars();
    // The deck screens' device objects (those that own graphics,
    // ScreenGraphicsOwner); 1 when all were made.
    char CreateGraphics();
    void DestroyGraphics();
    // The Card Decks screen's and the deck editor's controllers (asserted).
    DecksCC* GetDecksCC() const;
    DeckGenCC* GetDeckGenCC() const;

private:
    MWinScreens* screens;
    // In order: card decks, deck editor, print, publish.
    MWinCollectionController* decks = nullptr;
    MWinCollectionController* deck_gen = nullptr;
    MWinCollectionController* print = nullptr;
    MWinCollectionController* publish = nullptr;
};
