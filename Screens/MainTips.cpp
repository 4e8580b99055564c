// The main menu's thirteen tips (English only).
#include "Screens/MainCC.h"

namespace {

// Holds the tips as a fixed table of title and text pairs, which two lookups read by index. Both
// use the same row and the same range check, so one index gives a title and the text that belongs
// to it.
struct Tip {
    const char* title;
    const char* text;
};

// The number is part of each title and counts from 1, while the index counts from 0: index 0 is
// "1. Game Speeds". Inserting or moving a tip therefore means renumbering the titles by hand. A
// row more than MAIN_NUM_TIPS does not compile, but a row too few does, and leaves null pointers
// that the lookups would return. The texts quote labels of other screens, such as "Options" and
// "Videos", so a renamed button has to be changed here as well.
const Tip kTips[MAIN_NUM_TIPS] = {
    {"1. Game Speeds",
     "There are two game speeds available from the main options, Normal and Fast, and each speed has its own "
     "high scores list.\n\nThe normal speed lets you relax and enjoy a more tranquil game, whereas the fast speed "
     "allows for quicker play."},
    {"2. Four Colored Decks",
     "The four colored decks have a different color for each suit, which can make some solitaires easier to "
     "play.\n\nYou can turn them on in the \"Options\" - \"Decks\" menu."},
    {"3. Cameras",
     "You can make the view flat or more slanted by pressing the number keys or going to the \"Options\" - "
     "\"Cameras\" menu."},
    {"4. Tutorials",
     "Some solitaires (Black Hole, Gaps, Golf, Klondike, Las Vegas, Pyramid, Scorpion & Twenty) have built-in "
     "tutorials.\n\nFirst view the rules for the solitaire, then select \"Tutorial\" to easily learn how to play "
     "those solitaires.\n\nTutorials for some of the other solitaires are available from the \"Videos\" "
     "section."},
    {"5. Custom Backgrounds",
     "You can set any photo or picture as a background in the \"Options\" - \"Boards\" menu.\n\nCreate a new "
     "board, then use the \"Custom\" setting for the background and/or the table."},
    {"6. Quicker Startup",
     "If you are the only user of the game then you can quicken startup time by changing the settings in the "
     "\"Options\" - \"Startup\" menu."},
    {"7. Card alignment",
     "You can make the cards look more like in real life by changing the card spacing and alignment options in "
     "the \"Options\" - \"Display\" menu."},
    {"8. Fullscreen & Windowed Modes", "Press Control + F to change between windowed mode and fullscreen modes."},
    {"9. Custom Card Backs",
     "You can use any photo or picture as card backs.\n\nGo to the \"Options\" - \"Decks\" menu, select \"Card "
     "Backs\", then press one of the \"+\" buttons to add a custom card back."},
    {"10. Create Your Own Decks",
     "You can design your own decks in Vellamy and even print them out. Press \"Create\" in the \"Options\" - "
     "\"Decks\" menu to enter the deck editor."},
    {"11. Keys",
     "You can use the Tab key to go through the deck in some solitaires, and the \"F\" key to move a card "
     "directly to the foundations if possible.\n\nThese and and other handy key shortcuts are displayed in the "
     "\"Options\" - \"Keys\" menu."},
    {"12. What's New",
     "You can see the latest changes in the game from the About screen, as well as get quick access to the home "
     "page and forums."},
    {"13. Other Platforms",
     "Vellamy is available for Macs, PCs, iPhones and iPads, and all share the same online scores.\n\nVisit the "
     "Brackwen web site for more details."},
};

}  // namespace

// An index outside the table gives an empty string and not null: 12 gives "13. Other Platforms",
// while 13 and -1 give "". The strings are literals, valid for the whole run, and must not be
// freed.
const char* MainCC::TipTitle(int n) { return n >= 0 && n < MAIN_NUM_TIPS ? kTips[n].title : ""; }
const char* MainCC::TipText(int n) { return n >= 0 && n < MAIN_NUM_TIPS ? kTips[n].text : ""; }
