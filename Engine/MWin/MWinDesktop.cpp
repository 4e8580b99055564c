/*
 * Keeps the screens' collections in a doubly linked list and passes ticks, drawing and input on to
 * them. New collections go to the end, and where several lie under the pointer the last one wins,
 * so list order acts as stacking order. An open drop-down list in the active control gets the
 * input first. Otherwise a press goes to the collection under the pointer, while keys, wheel and
 * double clicks go to the active ones. Removal unlinks a collection before handing it to the
 * toolkit's Dispose, so later walks no longer meet it.
 */
#include "Engine/MWin/MWinDesktop.h"

#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinCollection.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngDim.h"

namespace {
// RenderAllExceptPopupCollection leaves the active collection of this name out, and
// RenderPopupCollection draws it on its own.
const char kDesktopPopupCollection[] = "MWIN_POPUP";
}

MWinDesktop::MWinDesktop(MWin* mwin) : m_alive(1), m_mwin(mwin), m_first(nullptr), m_darken(0), m_darken_alpha(0.5f) {
    // The other methods use the toolkit pointer without testing it, so a null one is reported here
    // at once.
    if (!mwin) DebugExitPopup("MWinDesktop::MWinDesktop", "Internal Error (MWinDesktop)");
}

MWinDesktop::~MWinDesktop() {
    // Cleared before anything else, because DeliverKey tests it after each delivery.
    m_alive = 0;
    MWin::CallGuard guard(m_mwin);
    // Must run while the collections are still linked, as it walks the list.
    DestroyGraphicsObjects();
    while (m_first) {
        MWinCollection* last = m_first;
        while (last->GetNext()) last = last->GetNext();
        Unlink(last);
        m_mwin->Dispose(last);
    }
}

// ---- the list ----

MWinCollection* MWinDesktop::AddCollection(const char* id) {
    // Ids are unique on the desktop, since every lookup goes by id. A miss is the wanted result
    // here, so the lookup is told not to report it.
    if (GetCollectionFromID(id, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Collection already exists <%s>", id);
        return nullptr;
    }
    MWinCollection* c = new (std::nothrow) MWinCollection(m_mwin, id, this);
    if (!c) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory.");
        return nullptr;
    }
    // Added at the end, which puts the collection above the others both for the pointer search and
    // for drawing among the active ones.
    if (!m_first) {
        m_first = c;
    } else {
        MWinCollection* last = m_first;
        while (last->GetNext()) last = last->GetNext();
        last->SetNext(c);
        c->SetPrev(last);
    }
    // Activated only once it is linked, so a lookup made during activation can already find it.
    c->Activate();
    return c;
}

// Takes the collection out without destroying it. The neighbours are joined before its own links
// are cleared, as they are read from those links. A loop must therefore fetch the next collection
// before it calls this.
void MWinDesktop::Unlink(MWinCollection* c) {
    if (c->GetPrev()) c->GetPrev()->SetNext(c->GetNext());
    if (c->GetNext()) c->GetNext()->SetPrev(c->GetPrev());
    if (m_first == c) m_first = c->GetNext();
    c->SetNext(nullptr);
    c->SetPrev(nullptr);
}

char MWinDesktop::RemoveCollection(const char* id) {
    MWinCollection* c = GetCollectionFromID(id, 1);
    if (!c) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find collection");
        return 0;
    }
    MWin::CallGuard guard(m_mwin);
    Unlink(c);
    m_mwin->Dispose(c);
    return 1;
}

void MWinDesktop::RemoveAllCollections() {
    MWin::CallGuard guard(m_mwin);
    // The popup is ended through the toolkit before the list is emptied, while its collection can
    // still be found.
    if (m_mwin->PopupIsOn()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Popup was on - turning it off");
        m_mwin->PopupTurnOff();
    }
    // The tail is looked up anew each round, so no pointer is kept across a Dispose.
    while (m_first) {
        MWinCollection* last = m_first;
        while (last->GetNext()) last = last->GetNext();
        Unlink(last);
        m_mwin->Dispose(last);
    }
    m_mwin->RenderNeeded();
}

// Activates the named collection if it is not active yet. It does not itself switch any other off.
char MWinDesktop::SetActiveCollection(const char* id) {
    MWinCollection* c = GetCollectionFromID(id, 0);
    if (!c) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not find collection %s", MWinDisplayID(id));
        return 0;
    }
    if (!c->IsActive()) c->Activate();
    return 1;
}

// Returns the first match, or null. The report flag separates a plain question from a lookup that
// is expected to succeed; with 0, neither an empty nor an unknown id is logged.
MWinCollection* MWinDesktop::GetCollectionFromID(const char* id, char report) {
    if (MWinIsIDEmpty(id)) {
        if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "No Collection ID");
        return nullptr;
    }
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (MWinAreIDsTheSame(c->GetID(), id)) return c;
    if (report) DebugErrorAlt(__PRETTY_FUNCTION__, "ID <%s> not found", id);
    return nullptr;
}

char MWinDesktop::DoesCollectionExist(const char* id) {
    if (MWinIsIDEmpty(id)) {
        // An empty id is logged under the lookup's name, so look for that name in the log. An
        // unknown id is a normal answer here and gives a silent 0.
        DebugErrorAlt("MWinDesktop::GetCollectionFromID", "No Collection ID");
        return 0;
    }
    return GetCollectionFromID(id, 0) != nullptr;
}

// Several collections can be active at once; this gives the first in list order, and
// GetActiveWindow and GetActiveButton build on that choice.
MWinCollection* MWinDesktop::GetActiveCollection() {
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (c->IsActive()) return c;
    return nullptr;
}

MWinWindow* MWinDesktop::GetActiveWindow() {
    MWinCollection* c = GetActiveCollection();
    return c ? c->GetActiveWindow() : nullptr;
}

MWinButton* MWinDesktop::GetActiveButton() {
    MWinWindow* w = GetActiveWindow();
    return w ? w->GetActiveButton() : nullptr;
}

MWinCollection* MWinDesktop::FindCollectionUnderMouse() {
    float x = 0, y = 0;
    m_mwin->GetScreenMousePos(&x, &y);
    MWinCollection* found = nullptr;
    for (MWinCollection* c = m_first; c; c = c->GetNext()) {
        const Dimension* a = c->GetRestrictedArea();
        // A collection without a restricted area covers everything. The right and bottom edges are
        // outside: x = 100 with w = 50 takes 100 up to just below 150, so areas side by side do
        // not both match. The search goes on after a match, so the last one wins.
        if (!c->HasRestrictedArea() || (x >= a->x && x < a->x + a->w && y >= a->y && y < a->y + a->h)) found = c;
    }
    return found;
}

// The collection under the pointer stays active as it is: deactivating it
// on the way would end a text field's editing that its screen or popup has
// just switched on.
void MWinDesktop::ActivateCollectionUnderMouse() {
    MWinCollection* under = FindCollectionUnderMouse();
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (c != under && c->IsActive()) c->Deactivate();
    DoActivateCollectionUnderMouse();
}

// Returns 1 when a collection lies under the pointer. An active one is left untouched; an inactive
// one is activated together with its window under the pointer. The others are switched off here
// only when nothing is found.
char MWinDesktop::DoActivateCollectionUnderMouse() {
    MWinCollection* found = FindCollectionUnderMouse();
    if (!found) {
        for (MWinCollection* c = m_first; c; c = c->GetNext())
            if (c->IsActive()) c->Deactivate();
        return 0;
    }
    if (!found->IsActive()) {
        found->Activate();
        found->ActivateWindowUnderMouse();
    }
    return 1;
}

// ---- tick and drawing ----

char MWinDesktop::Tick() {
    char any = 0;
    // Every active collection is ticked, even after one has returned nonzero.
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (c->IsActive() && c->Tick()) any = 1;
    return any;
}

void MWinDesktop::RenderAllExceptPopupCollection() {
    // Inactive collections go first, so the darkening covers them and the active ones are drawn at
    // full brightness above it.
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (!c->IsActive()) c->Render();
    if (m_darken && m_first) EngDimDarkenScreen(m_darken_alpha);
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (c->IsActive() && !MWinAreIDsTheSame(c->GetID(), kDesktopPopupCollection)) c->Render();
}

char MWinDesktop::RenderPopupCollection() {
    MWinCollection* popup = GetCollectionFromID(kDesktopPopupCollection, 0);
    if (!popup) return 0;
    // The id looked up starts with M. A hit whose stored id does not is reported and not drawn.
    if (popup->GetID()[0] != 'M') {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid popup collection");
        return 0;
    }
    popup->Render();
    return 1;
}

char MWinDesktop::CreateGraphicsObjects() {
    char ok = 1;
    // Goes on after a failure, so one collection's trouble does not keep the rest from getting
    // their objects; the result still tells of it.
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (!c->CreateGraphicsObjects()) ok = 0;
    return ok;
}

void MWinDesktop::DestroyGraphicsObjects() {
    for (MWinCollection* c = m_first; c; c = c->GetNext()) c->DestroyGraphicsObjects();
}

char MWinDesktop::CreateBgTextures() {
    char ok = 1;
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (!c->CreateBgTexture()) ok = 0;
    return ok;
}

void MWinDesktop::DestroyBgTextures() {
    for (MWinCollection* c = m_first; c; c = c->GetNext()) c->DestroyBgTexture();
}

// ---- input ----

// The active control when it is an open drop-down list, which takes every
// event first.
MWinButton* MWinDesktop::OpenListButton() {
    MWinButton* b = GetActiveButton();
    return b && b->GetType() == MWIN_BUTTON_LIST && b->ListIsOpen() ? b : nullptr;
}

char MWinDesktop::HandleMouseMove() {
    if (MWinButton* list = OpenListButton()) {
        // The movement counts as taken whatever the list answers, so nothing beneath an open list
        // reacts to the pointer.
        list->HandleMouseMove();
        return 1;
    }
    // When the setting is on, activation follows the pointer, and over no collection the movement
    // is not taken. When it is off, the movement goes to the first active collection, wherever the
    // pointer is.
    if (m_mwin->Settings()->activate_collection_under_mouse && !DoActivateCollectionUnderMouse()) return 0;
    MWinCollection* c = GetActiveCollection();
    return c ? c->HandleMouseMove() : 0;
}

char MWinDesktop::HandleButtonPressed(char button, char pressed, char extra) {
    if (MWinButton* list = OpenListButton()) return list->HandleMouseButtonPressed(button, pressed, extra);
    // A press goes by the pointer and not by what is active, and it activates the collection it
    // lands on before passing the press on.
    MWinCollection* c = FindCollectionUnderMouse();
    if (!c) return 0;
    if (!c->IsActive()) c->Activate();
    return c->HandleButtonPressed(button, pressed, extra);
}

char MWinDesktop::HandleMouseButtonDoubleClicked(char button) {
    if (MWinButton* list = OpenListButton()) return list->HandleMouseButtonDoubleClicked(button);
    char result = 0;
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (c->IsActive()) result = c->HandleMouseButtonDoubleClicked(button);
    return result;
}

char MWinDesktop::HandleMouseWheel(int delta) {
    if (MWinButton* list = OpenListButton()) return list->HandleMouseWheel(delta);
    // Every active collection gets the wheel, without stopping at the first that uses it; one use
    // is enough for a result of 1.
    int sum = 0;
    for (MWinCollection* c = m_first; c; c = c->GetNext())
        if (c->IsActive()) sum += c->HandleMouseWheel(delta) ? 1 : 0;
    return sum >= 1;
}

// Gives a key to every active collection in turn. A delivery that destroys the
// desktop, switches the toolkit off or removes its collection ends the loop
// with the key taken: nothing removed is touched again.
template <class F>
char MWinDesktop::DeliverKey(F deliver) {
    int sum = 0;
    for (MWinCollection* c = m_first; c; c = c->GetNext()) {
        if (!c->IsActive()) continue;
        char id[MWIN_ID_SIZE];
        // The id is copied before the delivery, because the collection may be gone afterwards and
        // its own id could not be read.
        std::memcpy(id, c->GetID(), sizeof(id));
        sum += deliver(c);
        // The tests go from the desktop outwards: the toolkit and the list are consulted only if
        // the desktop is still alive. Only a collection still found by its id is asked for the
        // next one.
        if (!m_alive || !m_mwin->IsOn() || !GetCollectionFromID(id, 0)) return 1;
    }
    return sum != 0;
}

char MWinDesktop::HandleKeyDown(int key) {
    // An open list takes the key alone, and its answer is returned even when it is 0; the active
    // collections do not see that key.
    if (MWinButton* list = OpenListButton()) return list->HandleKeyDown(key);
    return DeliverKey([key](MWinCollection* c) { return c->HandleKeyDown(key); });
}

char MWinDesktop::HandleKeyUp(int key) {
    if (MWinButton* list = OpenListButton()) return list->HandleKeyUp(key);
    return DeliverKey([key](MWinCollection* c) { return c->HandleKeyUp(key); });
}

char MWinDesktop::HandleKeyDownUChar(unsigned char ch) {
    if (MWinButton* list = OpenListButton()) return list->HandleKeyDownUChar(ch);
    return DeliverKey([ch](MWinCollection* c) { return c->HandleKeyDownUChar(ch); });
}
