// The printing screen.
#include "DeckEditor/PrintCC.h"

#include "Cards/Cards.h"
#include "DeckEditor/DeckPrint.h"
#include "DeckEditor/DeckScreens.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Game/Game.h"
#include "Game/UserClass.h"

namespace {

const char* const PrintD = MWIN_TEXBUT_DEFAULT;
const char* const PrintN = MWIN_TEXBUT_NONE;
const MWinButtonType PrintPUSH = MWIN_BUTTON_PUSH, CHOICE = MWIN_BUTTON_CHOICE;
const ScreenTextStyle kPrintText = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_CENTRE};
const ScreenTextStyle kPrintRight = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
const ScreenTextStyle kPrintTitle = {"Main", 1, 1, 1, 0.7f, 1.3f, 1.5f, MWIN_ALIGN_CENTRE};

// The rows stand in the order of PrintControl, since the controls array they fill is read with
// PRC_ values: "BlurCards" is row 10 and PRC_BLUR is 10. A new control needs an enum value and a
// row at the same place, or each Control() lookup after it gives the wrong button.
const ScreenControl kPrintRows[PRC_NUM] = {
    {"Title", PrintPUSH, "Back1", "PRINT CARD DECK", 86, 67, 465, 36, kPrintTitle, "Print_Title"},
    {"Bg", PrintPUSH, "Back1", "", 86, 103, 465, 311, kPrintText},
    {"Info", PrintPUSH, "Back1", "Pressing the \"Print\" button below will create a number of picture files.", 94, 113, 449,
     150, kPrintText, nullptr, SCREEN_CONTROL_MULTILINE},
    // The rows stand 26.5 units apart: the room stacked rows keep (3) and
    // the rims their pictures draw past their boxes.
    {"CardShapeText", PrintPUSH, PrintN, "Cards Background", 101.22f, 273, 144.78f, 21, kPrintRight, "Print_CardShapeText"},
    {"CardShape", MWIN_BUTTON_LIST, PrintD, "Row 1", 245, 273, 210, 21, kPrintText},
    {"CardShapeInfo", PrintPUSH, PrintD, "?", 463, 273, 23.02f, 20, kPrintText},
    {"ImagesSizeText", PrintPUSH, PrintN, "Images Size", 101.22f, 299.5f, 144.78f, 21, kPrintRight, "Print_ImagesSizeText"},
    {"ImagesSize", CHOICE, PrintD, "", 245, 299.5f, 210, 21, kPrintText},
    {"ImagesSizeInfo", PrintPUSH, PrintD, "?", 463, 299.5f, 23.02f, 20, kPrintText},
    {"BlurCardsText", PrintPUSH, PrintN, "Apply Blur to Cards", 101.22f, 326, 144.78f, 21, kPrintRight, "Print_BlurCardsText"},
    {"BlurCards", CHOICE, PrintD, "Prev", 245, 326, 210, 21, kPrintText},
    {"BlurInfo", PrintPUSH, PrintD, "?", 463, 326, 23.02f, 21, kPrintText},
    {"CreateFiles", PrintPUSH, PrintD, "Create Files for Printing", 220, 355, 200, 28, kPrintText, "Print_CreateFiles"},
    {"Note1", PrintPUSH, PrintN, "Note: The file creation process can take some time.", 89, 388, 459, 16, kPrintText, "Print_Note1"},
    {"Done", PrintPUSH, PrintD, "Done", 264, 424, 112, 29, kPrintText, "Common_ButtonDone"},
};

}  // namespace

PrintCollectionController::PrintCollectionController(MWinScreens* screens) : ScreenCollectionController(screens, "Print")
{
}

char PrintCollectionController::AddMainWinWindowButtonsToWindowNormal(MWinWindow* w)
{
    // Passes the member array along with the rows, one slot for each, so that Control() can find
    // the buttons afterwards.
    return DeckScreensAddRows(w, kPrintRows, PRC_NUM, controls);
}

void PrintCollectionController::ClearControlPointers()
{
    // The loop variable is a reference to the pointer; a plain pointer would clear only a copy.
    // Nothing is freed here, and Control() gives null from now on, which is why StartingCB tests
    // each result.
    for (MWinButton*& b : controls) b = nullptr;
}

// Fills the controls each time the screen starts. The deck check comes before any option is bound,
// so with no usable deck the screen goes back without touching the print settings.
void PrintCC::StartingCB()
{
    if (MWinButton* done = Control(PRC_DONE)) done->SetEscapeButtonForParentWindow();
    UserInfo* info = DeckScreensUserInfo(m_game);
    CardsGameLink* link = DeckScreensLink(m_game);
    Cards* cards = link ? link->GetCards() : nullptr;
    // deck_num has to index an existing deck: with 3 decks, 0 to 2 pass while -1 and 3 send the
    // player back.
    if (!info || !cards || info->deck.deck_num < 0 || info->deck.deck_num >= cards->decks_num) {
        m_mwinp->GoBackToPreviousScreen();
        return;
    }
    if (MWinButton* b = Control(PRC_INFO))
        b->SetMultilineText(EngLanguagesGetStringIfExists("Print_MainMessage", b->GetTextP()));
    if (MWinButton* b = Control(PRC_SHAPE)) {
        b->ListSetStringsLanguageToken(3, "Print_ShapeList");
        // The list gets the address of the setting itself, and nothing here copies a selection
        // back; DoCreateFiles simply passes info->print on. The cast treats the field as a single
        // char, so it must stay one byte wide. The size and blur choices below work the same way.
        b->ListRegisterCharVariable(reinterpret_cast<char*>(&info->print.background));
    }
    if (MWinButton* b = Control(PRC_SIZE)) {
        b->ChoiceSetStringsLanguageToken(2, "Print_ImagesSizeList");
        b->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&info->print.images_size), 0);
    }
    if (MWinButton* b = Control(PRC_BLUR)) {
        b->ChoiceSetStringsLanguageToken(2, "Common_NoYesList");
        b->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&info->print.blur), 0);
    }
}

char PrintCC::ButtonsCallback(MWinButton* button, MWinButtonCallbackInfo*)
{
    // Each token serves as its own fallback, so a string missing from the language shows its token
    // in the popup.
    auto info = [this](const char* title, const char* text) {
        m_mwinp->PopupMessage(EngLanguagesGetStringIfExists(title, title), EngLanguagesGetStringIfExists(text, text));
    };
    if (button == Control(PRC_SHAPE_INFO)) return info("Print_CardsBg", "Print_ShapeInfoMessage"), 1;
    if (button == Control(PRC_SIZE_INFO)) return info("Print_ImagesSizeText", "Print_ImagesSizeMessage"), 1;
    if (button == Control(PRC_BLUR_INFO)) return info("Print_Blur", "Print_BlurMessage"), 1;
    // The comma runs the call and then returns 1, so the click counts as handled even when writing
    // the files failed. A click on the list or the two choices falls through to 0, as their values
    // are bound in StartingCB.
    if (button == Control(PRC_CREATE)) return DoCreateFiles(), 1;
    if (button == Control(PRC_DONE)) return m_mwinp->GoBackToPreviousScreen(), 1;
    return 0;
}

// Runs the whole job inside the button's callback with a DeckPrint that lives only for this call.
// Without a user or a link it returns 0 and shows no message; otherwise the player gets one popup,
// for success or for failure. The deck number is not tested again, because StartingCB already left
// the screen for a bad one.
char PrintCC::DoCreateFiles()
{
    UserInfo* info = DeckScreensUserInfo(m_game);
    CardsGameLink* link = DeckScreensLink(m_game);
    if (!info || !link) return 0;
    DeckPrint print(link);
    const char ok = print.DoCreateFiles(info->print);
    if (ok)
        m_mwinp->PopupMessage(EngLanguagesGetStringIfExists("Print_CreatedOkMessage", "The files were created."));
    else
        m_mwinp->PopupMessage("ERROR", "Problem generating deck");
    return ok;
}
