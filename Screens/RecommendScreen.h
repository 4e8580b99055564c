// The Recommend screen (screen 33): the player's contacts with an e-mail
// address, and three fields for typed addresses; Send recommends the game to
// every chosen address (Online/Recommend.h).
#pragma once
#include "Online/EngAddressBook.h"
#include "Game/ScreenLayout.h"

// The base class holds the pointers to the screen's controls and the table that describes them;
// the derived class adds the contact list and the handlers. The table panel asks for its cell
// texts through a static function with no context argument, beside a member function of the same
// purpose.
class MWinTabPanel;

class RecommendCollectionController : public ScreenCollectionController {
public:
    explicit RecommendCollectionController(MWinScreens* s) : ScreenCollectionController(s, "Recommend") {}
    char AddMainWinWindowButtonsToWindowNormal(MWinWindow* w) override;

protected:
    void ClearControlPointers() override;
    // One pointer for each of the nine rows of kControls, so a new control needs both a pointer
    // here and a larger array.
    MWinButton *title = nullptr, *info = nullptr, *contacts = nullptr, *recommend = nullptr, *back = nullptr,
               *info2 = nullptr, *email1 = nullptr, *email2 = nullptr, *email3 = nullptr;
    static const ScreenControlRow<RecommendCollectionController> kControls[9];
};

struct RecommendContact {
    EngAddressBookPerson person;
    // Holds at most 63 characters and the terminating zero.
    char display_name[64];
};

class RecommendCC : public RecommendCollectionController {
public:
    explicit RecommendCC(MWinScreens* s) : RecommendCollectionController(s) {}
    ~RecommendCC() override;
    void StartingCB() override;
    void TickCB() override {}
    void RenderCB(MWinRenderStage) override {}
    char ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) override;
    void RecommendCB();
    void BackCB();
    const char* FillContactsListCB(int row, int column);
    static const char* FillContactsListCB_Static(int row, int column, MWinTabPanel* table);
    // Keeps a single callback: a later call replaces the earlier one, and null clears it.
    void SetOnDoneCB(void (*cb)(char sent)) { done_cb = cb; }
    char CreateGraphics() { return 1; }
    void DestroyGraphics() {}
    int GetNumContacts() const { return num_contacts; }

private:
    void FreeContacts();
    EngInt32 num_contacts = 0;
    RecommendContact* contact_list = nullptr;
    void (*done_cb)(char) = nullptr;
};
