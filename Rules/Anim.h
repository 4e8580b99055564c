// The layer through which the rules engine animates every card move: a rules
// step names the move in the engine's terms, Anim sets it up in slot 0 of the
// card set with its sounds, and when the cards land it runs the GenClass
// member the step named; when a whole chain of moves has ended it tells the
// engine that the move is done. It also paces the deal, chooses the card
// sounds and ticks the replay player and the end-of-game animation.
#pragma once
#include <vector>

#include "Cards/CardsAnimTypes.h"
#include "Rules/GenClass.h"

class Cards;

class Anim : public GenAnimLink {
public:
    // Registers itself with the engine as its animation layer.
    explicit Anim(GenClass* gen);
    ~Anim() override;
    Anim(const Anim&) = delete;
    Anim& operator=(const Anim&) = delete;

    // Set-up, speed and the deal.
    void Init() override;
    void UpdateSpeed();
    char SetupFromDeal(char new_deal) override;

    // Moves between piles.
    char SetupMoveNCardsFromTableauToTableau(int n, int a, int b, float speed);
    char SetupMoveNCardsFromFanToFan(int n, int a, int b, float speed);
    char SetupMoveNCardsFromTableauToFoundation(int n, int tableau, int foundation, float speed);
    char SetupMoveNCardsFromFanToFoundation(int n, int fan, int foundation, float speed);
    char SetupMoveNCardsFromCellToFoundation(int n, int cell, int foundation, float speed);
    char SetupMoveNCardsFromReserveToFoundation(int n, int reserve, int foundation, float speed);
    char SetupMoveNCardsFromWasteToFoundation(int n, int foundation, float speed);
    char SetupMoveNCardsFromDeckToFoundation(int n, int foundation, float speed);
    char SetupMoveNCardsFromFoundationToFoundation(int n, int a, int b, float speed);
    char SetupMoveNCardsFromFoundationToFan(int n, int foundation, int fan, float speed);
    char SetupMoveNCardsFromFoundationToTableau(int n, int foundation, int tableau, float speed);
    char SetupMoveNCardsFromCellToTableau(int n, int cell, int tableau, float speed);
    char SetupMoveNCardsFromCellToReserve(int n, int cell, int reserve, float speed);
    char SetupMoveNCardsFromReserveToTableau(int n, int reserve, int tableau, float speed, char group);
    char SetupMoveNCardsFromReserveToWaste(int n, int reserve, float speed);
    char SetupMoveNCardsFromReserveToCell(int n, int reserve, int cell, float speed);
    char SetupMoveNCardsFromReserveToFan(int n, int reserve, int fan, float speed);
    char SetupMoveNCardsFromTableauToReserve(int n, int tableau, int reserve, float speed, char group);
    char SetupMoveNCardsFromWasteToTableau(int n, int tableau, float speed);
    char SetupMoveNCardsFromWasteToFan(int n, int fan, float speed);
    char SetupMoveNCardsFromWasteToReserve(int n, int reserve, float speed);
    char SetupMoveNCardsFromWasteToDeck(int n, char group, float speed) override;
    char SetupMoveNCardsFromDeckToWaste(int n, float speed) override;
    char SetupMoveACardFromFanToWaste(int fan, float speed);
    char SetupMoveACardFromFanToCell(int fan, int cell, float speed);
    char SetupMoveCardFromTableauToWaste(int tableau, float speed);
    char SetupMoveCardFromTableauToCell(int tableau, int cell, float speed);
    char SetupTurnOverCardInReserve(int reserve, float speed, char face_down);
    char SetupTurnOverCardInFan(int fan, float speed, char face_down);
    char SetupTurnOverCardInTableau(int tableau, float speed, char face_down);
    char SetupSwapCardsInAGroup(CardGroup* g, int i, int j, float speed);
    char SetupMoveNCardsFromDeckToTableau(int n, int tableau, char next, float speed);
    char SetupMoveNCardsFromDeckToFan(int n, int fan, char next, float speed);
    char SetupMoveNCardsFromDeckToReserve(int n, int reserve, char next, float speed);
    char SetupMoveNCardsFromDeckToCells(int n, int cell, char next, float speed);
    char SetupMoveNCardsFromCellsToTableaus(int n, int cell, int tableau, char next_cell, char next_tableau,
                                            char same_index, float speed);
    char SetupMoveAllCardsFromWasteToDeck(float speed);
    char SetupMoveAllCardsFromReserveToDeck(int reserve, float speed);
    char SetupMoveAllCardsFromTableausToDeck(float speed);
    char SetupMoveAllCardsFromFansToDeck(float speed);
    char SetupMoveAllCardsFromFoundationsToDeck(float speed);
    char SetupMoveAllCardsToDeck(int, float speed) override;
    char SetupMoveAllCardsOfPilesToDeck(const std::vector<CardGroup*>& piles, float speed);

    // Continuations.
    void SetFinishCB(GenCallback cb) override;
    void SetPostFinishCB(GenCallback cb) override;
    void ConvertFinishCB(int slot);
    void ConvertPostFinishCB(int slot);
    void OnEndOrCancelCB(int slot);
    static void ConvertFinishCB_Static(int slot, void* data);
    static void ConvertPostFinishCB_Static(int slot, void* data);
    static void OnEndOrCancelCB_Static(int slot, void* data);
    char IsFinishCBSetup();
    char IsPostFinishCBSetup();

    // Control.
    void End(char no_callbacks);
    // Plays slot 0's animation to its end at once, frame step by frame step,
    // its end callbacks included; 0 when it had to be cut short.
    char RunToEnd();
    void Cancel();
    char IsOn() override;
    char IsNewDealOn();
    void WaitABitBeforeStarting() { wait_ticks = 3; }
    void Tick();
    void Render();
    void SetCameraView(char on) { camera_view = on; }

    // Card sounds.
    void SetAnimationSounds(char deal);
    void SetAnimationSounds(char pickup, char drop);
    int GetCardDropSound();
    int GetCardPickupSound();
    int GetCardDealSound();
    int GetCardDropSoundCB(CardsAnimCard*, int);
    int GetCardPickupSoundCB(CardsAnimCard*, int);
    int GetCardDealSoundCB(CardsAnimCard*, int);
    static int GetCardDropSoundCB_Static(CardsAnimCard* card, int i, void* data);
    static int GetCardPickupSoundCB_Static(CardsAnimCard* card, int i, void* data);
    static int GetCardDealSoundCB_Static(CardsAnimCard* card, int i, void* data);
    void DontPlayNextAnimSound(int n) { sounds_to_skip = n; }
    char DoesntWantNextSound(char use_one);
    void SoundPlay(int sound, CardsAnimType kind, CardsAnimCard* card, char start);
    static void SoundPlay_Static(int sound, CardsAnimType kind, CardsAnimCard* card, char start, void* data);

    GenClass* gen;
    Gen* table;
    Cards* cards;
    EngUInt8 sounds_on;
    float speed_factor;
    EngInt8 wait_ticks;
    double wait_until;
    EngInt32 sounds_to_skip;
    GenCallback finish_cb;
    GenCallback post_finish_cb;
    EngUInt8 camera_view;

private:
    GenPlayHost* Host() { return gen->GetPlayHost(); }
    char ParameterError(const char* func);
    char InRange(int i, int count) const { return i >= 0 && i < count; }
    char MoveOneByOne(int n, CardGroup* from, CardGroup* to, char face, float speed);
    char MoveAtOnce(int n, CardGroup* from, CardGroup* to, char face, float speed);
    char Done(char ok);
    char DealFromDeck(const char* func, int n, GenPile* piles, int count, int first, char next, float speed);
    char GatherToDeck(GenPile* piles, int count, float speed);
    char DeckFace();
};
