// What an option page asks of the Options frame (screen 6) that can host it.
// A page (the Display, Keys, General and Start-up pages, and the module and
// deck pages) is a screen of its own and also a page of the frame: the frame
// adds the page's controls into its window and runs the page's StartingCB,
// which then asks the frame to fit the page in. Shown as a screen of its
// own, the page is left where its table puts it.
#pragma once

class MWinButton;
class MWinScreens;

class OptionsPageFrame {
public:
    virtual ~OptionsPageFrame() = default;
    // Places the page's first control, its title and its exit button (and
    // the controls between them) inside the frame; does nothing while the
    // frame is not the screen shown.
    virtual void MoveButtons(MWinButton* first, MWinButton* title, MWinButton* back) = 0;
};

// The frame's placement of a page, through the controller registered for
// screen 6 in the game's screen set; nothing when there is none.
void OptionsPageMoveButtons(MWinScreens* screens, MWinButton* first, MWinButton* title, MWinButton* back);
