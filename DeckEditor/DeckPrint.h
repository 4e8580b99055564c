// Printing a deck: the current deck generated at print size into a work
// folder, then laid out nine cards to a page as seven JPEG pages at 300 dots
// per inch (one page of backs, six of fronts) in "Vellamy Printing" on the
// Desktop. The program does not print; the player prints the files.
#pragma once
#include <string>

#include "Cards/CardsDecks.h"

struct PrintCardsOptions;

enum {
    PRINT_DPI = 300,
    PRINT_JPEG_QUALITY = 100,
    PRINT_CELL_W = 732,
    PRINT_CELL_H = 1039,
    PRINT_CELLS_PER_PAGE = 9,
    PRINT_FRONT_PAGES = 6,
    PRINT_FRONT_SLOTS = PRINT_FRONT_PAGES * PRINT_CELLS_PER_PAGE,
};

// A page by the images-size option: 0 a whole A4 page with margins, 1 the
// block of cards only.
struct PrintPageGeometry {
    int page_w, page_h;
    int offset_x, offset_y;
};
extern const PrintPageGeometry print_page_geometry[2];
// The card of each front slot by its generated file's letters; "" leaves the
// cell white (the centre cells of pages 2 and 5).
extern const char print_front_slots[PRINT_FRONT_SLOTS][3];

// Top-left pixel of cell 0..8 of a page.
void PrintCellOrigin(const PrintPageGeometry& page, int cell, int* x, int* y);

class DeckPrint {
public:
    explicit DeckPrint(CardsGameLink* game);

    // The whole job: generates, writes the pages, cleans up and puts the
    // table's deck and colour mode back on every path. 1 all pages written.
    char DoCreateFiles(const PrintCardsOptions& options);

    char GenerateDeck(const PrintCardsOptions& options);
    void RemoveGeneratedCards();
    void RestoreDeck();

    // "<Desktop>/Vellamy Printing", created when missing; "" when it cannot be.
    static std::string PrintingFolder();

private:
    void Notice(const char* text);
    char WritePage(class EngTga* page, const std::string& file);

    CardsGameLink* game;
};
