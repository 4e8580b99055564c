// Printing a deck as page pictures.
#include "DeckEditor/DeckPrint.h"

#include <cstdio>
#include <string>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "DeckEditor/DeckGen.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/Render/EngJpeg.h"
#include "Engine/Render/EngTga.h"
#include "Game/UserOptions.h"

// Builds printable page pictures of the current deck. DoCreateFiles drives the job: GenerateDeck
// has the card images made in a work folder, copies them cell by cell onto a page picture and
// saves each page, and the clean-up steps then run whether or not that worked. A single page
// buffer serves the card backs and then the fronts in turn, so it must be white again before each
// new page.
const PrintPageGeometry print_page_geometry[2] = {{2480, 3508, 142, 195}, {2196, 3117, 0, 0}};

// Slot (page - 1) * 9 + cell, with pages counted from 1. Two suits and one blank fill 27 slots,
// exactly three pages; the blanks are slots 13 and 40.
const char print_front_slots[PRINT_FRONT_SLOTS][3] = {
    "ah", "2h", "3h", "4h", "5h", "6h", "7h", "8h", "9h",  //
    "th", "jh", "qh", "kh", "",   "as", "2s", "3s", "4s",  //
    "5s", "6s", "7s", "8s", "9s", "ts", "js", "qs", "ks",  //
    "ad", "2d", "3d", "4d", "5d", "6d", "7d", "8d", "9d",  //
    "td", "jd", "qd", "kd", "",   "ac", "2c", "3c", "4c",  //
    "5c", "6c", "7c", "8c", "9c", "tc", "jc", "qc", "kc"};

namespace {

const char kPrintFolder[] = "Vellamy Printing";
const char kWorkFolder[] = "PrintDeck";

// Copies one card picture into a cell, over the white page, so that the
// card's transparent corners print white.
char PutCard(EngTga* page, const std::string& file, int x, int y)
{
    EngTga card;
    if (!card.LoadFromFile(file.c_str(), 1)) {
        DebugErrorAlt("DeckPrint", "Could not load card <%s>", file.c_str());
        return 0;
    }
    return page->FillFromOtherTga(0, 0, -1, -1, &card, x, y, PRINT_CELL_W, PRINT_CELL_H, 0, 0, 4, 0, 1.0f, 0);
}

}  // namespace

// Cells run left to right, then down. On the A4 page cell 5 is column 2, row 1: x = 142 + 2 * 732
// = 1606, y = 195 + 1039 = 1234.
void PrintCellOrigin(const PrintPageGeometry& page, int cell, int* x, int* y)
{
    *x = page.offset_x + PRINT_CELL_W * (cell % 3);
    *y = page.offset_y + PRINT_CELL_H * (cell / 3);
}

DeckPrint::DeckPrint(CardsGameLink* game_p) : game(game_p)
{
    DebugAssertAlt(game != nullptr, __PRETTY_FUNCTION__, "No game");
}

std::string DeckPrint::PrintingFolder()
{
    char desktop[512];
    if (!EngMiscGetDesktopDirectory(desktop, sizeof(desktop))) return "";
    if (!EngFileDirectoryExists(desktop) && !EngFileCreateDirectory(desktop)) return "";
    std::string folder = std::string(desktop) + "/" + kPrintFolder;
    if (!EngFileDirectoryExists(folder.c_str()) && !EngFileCreateDirectory(folder.c_str())) return "";
    return folder;
}

// Draws the text into four frames before returning, because the caller's work then blocks. The
// popup is turned off at once, so the work itself runs without it.
void DeckPrint::Notice(const char* text)
{
    if (!game->PopupNotice(text)) return;
    for (int i = 0; i < 4; i++) game->RenderAndSwapBuffers();
    game->PopupTurnOff();
}

// Whitens the page after saving, even when saving failed. Otherwise the blank cells and the
// transparent card corners of the next page would show the cards of this one.
char DeckPrint::WritePage(EngTga* page, const std::string& file)
{
    char ok = EngJpegSaveToFileFromTga(file.c_str(), page, PRINT_JPEG_QUALITY, PRINT_DPI);
    if (!ok) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not write page <%s>", file.c_str());
    page->SetDataPartColour(0, 0, -1, -1, 1, 1, 1, 1);
    return ok;
}

char DeckPrint::DoCreateFiles(const PrintCardsOptions& options)
{
    Cards* cards = game ? game->GetCards() : nullptr;
    if (!cards) return 0;
    // Printing runs with the four-colour setting at 0; the player's value is kept here and put
    // back below.
    const char four = cards->DecksGetFourColourSetting();
    cards->DecksSetFourColourSetting(0);
    char ok = GenerateDeck(options);
    game->PopupTurnOff();
    if (ok) Notice(EngLanguagesGetString("Print_CleaningUp"));
    // Works on the current generated-cards path, so it must run before RestoreDeck sets the
    // table's deck up again. The colour setting also goes back first, so that the deck is
    // generated in the player's own mode.
    RemoveGeneratedCards();
    cards->DecksSetFourColourSetting(four);
    RestoreDeck();
    return ok;
}

// Stops with 0 at the first failure and leaves pages already written in place. It undoes nothing
// itself; DoCreateFiles does that after every return.
char DeckPrint::GenerateDeck(const PrintCardsOptions& options)
{
    Cards* cards = game->GetCards();
    LoadCards* lc = game->GetLoadCards();
    if (!cards || !lc) return 0;
    DecksSetupElementPathsForCardBackAndDeckSide(game, 1);
    if (!DeckGenSetupElementsPathAndSettingsForCurDeck(game, (char)options.background)) return 0;
    std::string folder = PrintingFolder();
    if (folder.empty() || !cards->GenerateSetGeneratedCardsPath(folder.c_str(), kWorkFolder, 1, 0)) return 0;
    // Print quality is 2 with blur and 1 without; RestoreDeck returns it to 0.
    lc->UpdateGenerationDetailsWithTextureQuality((char)(options.blur ? 2 : 1));
    cards->SetCardsNeedGeneratingFlag();

    Notice(EngLanguagesGetString("Print_GenHighResDeck"));
    if (cards->GenerateAllCards() < 0) return 0;
    std::string out = cards->GenerateGetGeneratedCardsPath();
    if (out.empty() || !EngFileDirectoryExists(out.c_str())) return 0;

    // The A4 margins centre the block of cards: (2480 - 3 * 732) / 2 = 142 and (3508 - 3 * 1039) /
    // 2 = 195, rounded down. The other size is exactly 2196 by 3117, with no margins.
    const PrintPageGeometry& geo = print_page_geometry[options.images_size ? 1 : 0];
    EngTga page;
    if (!page.CreateWithColour(geo.page_w, geo.page_h, 32, 1, 1, 1, 1)) return 0;

    Notice(EngLanguagesGetString("Print_CreatingCardBackPic"));
    for (int cell = 0; cell < PRINT_CELLS_PER_PAGE; cell++) {
        int x, y;
        PrintCellOrigin(geo, cell, &x, &y);
        if (!PutCard(&page, out + "/ba.tga", x, y)) return 0;
    }
    if (!WritePage(&page, folder + "/Card Backs.jpg")) return 0;

    for (int p = 1; p <= PRINT_FRONT_PAGES; p++) {
        char text[256];
        char number[12];
        std::snprintf(number, sizeof(number), "%d", p);
        EngLanguagesSetStringFromTokenWithArg("Print_CreatingCardFrontsPic", number, text, sizeof(text));
        Notice(text);
        for (int cell = 0; cell < PRINT_CELLS_PER_PAGE; cell++) {
            // Page 2, cell 4 reads slot 9 + 4 = 13, an empty name, so that cell is skipped and
            // stays white.
            const char* name = print_front_slots[(p - 1) * PRINT_CELLS_PER_PAGE + cell];
            if (!name[0]) continue;
            int x, y;
            PrintCellOrigin(geo, cell, &x, &y);
            if (!PutCard(&page, out + "/" + name + ".tga", x, y)) return 0;
        }
        if (!WritePage(&page, folder + "/Card Fronts " + number + ".jpg")) return 0;
    }
    return 1;
}

void DeckPrint::RemoveGeneratedCards()
{
    Cards* cards = game->GetCards();
    std::string out = cards ? cards->GenerateGetGeneratedCardsPath() : "";
    if (out.empty() || !EngFileDirectoryExists(out.c_str())) return;
    // Only ever the print work folder: the deck's own images stay.
    size_t n = sizeof(kWorkFolder) - 1;
    // Compares the last ten characters with "/PrintDeck"; the slash keeps a folder whose name
    // merely ends in those letters from matching. The length test comes first because the unsigned
    // subtraction would wrap on a shorter path.
    if (out.size() <= n || out.compare(out.size() - n - 1, n + 1, std::string("/") + kWorkFolder) != 0) return;
    DeckGenDeleteFolderFiles(out);
    EngFileDeleteDirectory(out.c_str());
}

void DeckPrint::RestoreDeck()
{
    Cards* cards = game->GetCards();
    LoadCards* lc = game->GetLoadCards();
    if (!cards || !lc) return;
    lc->UpdateGenerationDetailsWithTextureQuality(0);
    // The flag makes the call below generate the table's deck again at normal quality.
    cards->SetCardsNeedGeneratingFlag();
    lc->GenerateDeckIfNeeded(0, 0);
}
