// The deck screens' set.
#include "Screens/CardsScreens.h"

#include "DeckEditor/DeckGenCC.h"
#include "DeckEditor/DecksCC.h"
#include "DeckEditor/PrintCC.h"
#include "DeckEditor/PublishCC.h"
#include "Engine/EngDebug.h"
#include "Engine/MWin/MWinCollectionController.h"
#include "Engine/MWin/MWinScreens.h"
#include "Game/ScreenIds.h"
#include "Game/ScreenLayout.h"
#include "Screens/SolScreens.h"

// Builds the controllers of the deck screens, owns them through their common base pointer and
// passes each request for the whole set on to them. With a null screens the constructor returns
// before the first allocation, so the pointers keep the null given at their declaration. The later
// calls are written with that null state in mind.
CardsScreens::CardsScreens(MWinScreens* screens_p) : screens(screens_p) {
    DebugAssertAlt(screens != nullptr, __PRETTY_FUNCTION__, "No screens");
    if (!screens) return;
    decks = new DecksCC(screens);
    DebugAssertAlt(decks != nullptr, __PRETTY_FUNCTION__, "No memory (DecksCC)");
    deck_gen = new DeckGenCC(screens);
    DebugAssertAlt(deck_gen != nullptr, __PRETTY_FUNCTION__, "No memory (DeckGenCC)");
    print = new PrintCC(screens);
    DebugAssertAlt(print != nullptr, __PRETTY_FUNCTION__, "No memory (PrintCC)");
    publish = new PublishCC(screens);
    DebugAssertAlt(publish != nullptr, __PRETTY_FUNCTION__, "No memory (PublishCC)");
}

// The field has the base type; the downcast holds only because the constructor stores nothing but
// a DecksCC in it.
DecksCC* CardsScreens::GetDecksCC() const {
    DebugAssertAlt(decks != nullptr, __PRETTY_FUNCTION__, "No DecksCC");
    return static_cast<DecksCC*>(decks);
}

DeckGenCC* CardsScreens::GetDeckGenCC() const {
    DebugAssertAlt(deck_gen != nullptr, __PRETTY_FUNCTION__, "No DeckGenCC");
    return static_cast<DeckGenCC*>(deck_gen);
}

CardsScreens::~CardsScreens() {
    delete decks;
    delete deck_gen;
    delete print;
    delete publish;
}

// A failure clears ok but does not end the run, so the screens after it are still offered for
// registration.
char CardsScreens::AddScreens() {
    char ok = 1;
    if (!ScreensAddIfBuilt(screens, SCREEN_DECKS, decks)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_DECK_GEN, deck_gen)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_PRINT, print)) ok = 0;
    if (!ScreensAddIfBuilt(screens, SCREEN_PUBLISH, publish)) ok = 0;
    return ok;
}

void CardsScreens::ResetAllVars() {
    for (MWinCollectionController* c : {decks, deck_gen, print, publish})
        if (c) c->RemoveVars();
}

char CardsScreens::CreateGraphics() {
    char ok = 1;
    // dynamic_cast gives null both for a null controller and for one without the
    // ScreenGraphicsOwner interface, so either is passed over and leaves ok at 1.
    for (MWinCollectionController* c : {decks, deck_gen, print, publish})
        if (auto* owner = dynamic_cast<ScreenGraphicsOwner*>(c))
            if (!owner->CreateGraphics()) ok = 0;
    return ok;
}

void CardsScreens::DestroyGraphics() {
    for (MWinCollectionController* c : {decks, deck_gen, print, publish})
        if (auto* owner = dynamic_cast<ScreenGraphicsOwner*>(c)) owner->DestroyGraphics();
}
