// The ordered list of collections (screens) of the toolkit: which one is
// active, how input reaches them, how they are drawn and removed. Later
// collections stand further back in the list and win the mouse.
#pragma once
#include "Engine/MWin/MWinTypes.h"

class MWinDesktop {
public:
    explicit MWinDesktop(MWin* mwin);
    ~MWinDesktop();
    MWinDesktop(const MWinDesktop&) = delete;
    MWinDesktop& operator=(const MWinDesktop&) = delete;

    MWinCollection* AddCollection(const char* id);
    char RemoveCollection(const char* id);
    void RemoveAllCollections();
    char SetActiveCollection(const char* id);
    MWinCollection* GetCollectionFromID(const char* id, char report);
    char DoesCollectionExist(const char* id);
    MWinCollection* GetFirstCollection() { return m_first; }
    MWinCollection* GetActiveCollection();
    MWinWindow* GetActiveWindow();
    MWinButton* GetActiveButton();
    void ActivateCollectionUnderMouse();
    char DoActivateCollectionUnderMouse();
    MWinCollection* FindCollectionUnderMouse();
    char IsAlive() const { return m_alive; }

    char Tick();
    void RenderAllExceptPopupCollection();
    char RenderPopupCollection();
    char CreateGraphicsObjects();
    void DestroyGraphicsObjects();
    char CreateBgTextures();
    void DestroyBgTextures();

    void SetDarken(char on, float alpha) {
        m_darken = on;
        m_darken_alpha = alpha;
    }
    char GetDarken() const { return m_darken; }
    float GetDarkenAlpha() const { return m_darken_alpha; }

    // Input (Part of the routing: the open drop-down list first, then the
    // collections).
    char HandleMouseMove();
    char HandleButtonPressed(char button, char pressed, char extra);
    char HandleMouseButtonDoubleClicked(char button);
    char HandleMouseWheel(int delta);
    char HandleKeyDown(int key);
    char HandleKeyUp(int key);
    char HandleKeyDownUChar(unsigned char c);

private:
    MWinButton* OpenListButton();
    void Unlink(MWinCollection* c);
    template <class F>
    char DeliverKey(F deliver);

    char m_alive;
    MWin* m_mwin;
    MWinCollection* m_first;
    char m_darken;
    float m_darken_alpha;
};
