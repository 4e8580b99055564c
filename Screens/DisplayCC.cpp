// The display options.
#include "Screens/DisplayCC.h"

#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinScrollbar.h"
#include "Game/Game.h"
#include "Game/GameTime.h"
#include "Game/Misc.h"
#include "Game/UserClass.h"
#include "Rules/GenClass.h"
#include "Screens/HelpCC.h"
#include "Game/OptionsPage.h"

namespace {

using DisplayL = DisplayCollectionController;
// Lays the page out from one table, ties its options to fields of the player's UserInfo and reacts
// when they change. StartingCB does the binding on entry. From then on a control writes its field
// by itself, and ButtonsCallback only picks the handler that brings the game or the page into
// line. The handlers take the new value from UserInfo, not from the control, so ShowTimeCB also
// works when StartingCB calls it directly.
constexpr MWinButtonType kDisplayPush = MWIN_BUTTON_PUSH;
constexpr MWinButtonType kDisplayChoice = MWIN_BUTTON_CHOICE;
constexpr MWinButtonType kSlider = MWIN_BUTTON_HORZ_SCROLLBAR;
constexpr const char* kDisplayNone = MWIN_TEXBUT_NONE;
constexpr const char* kDisplayDefault = MWIN_TEXBUT_DEFAULT;
// Right alignment makes a label end beside its control: AlignText runs from 80 to 192, and Align
// starts at 196.
constexpr ScreenTextStyle kDisplayRight = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_RIGHT};
constexpr ScreenTextStyle kDisplayLeft = {"Main", 1, 1, 1, 0.7f, 1.0f, 1.2f, MWIN_ALIGN_LEFT};

// Choices and lists register a char variable, while these fields are EngUInt8. Only the pointer's
// type changes, so the control writes straight into the profile.
char* Bound(EngUInt8* option) { return reinterpret_cast<char*>(option); }

}  // namespace

// The rows' controls end at one right edge, that of the tidiness choices.
// Rows stand 22.5 units apart (5.5 between their boxes: the room stacked
// rows keep, 3 units, and the rims their pictures draw past their boxes),
// the three groups 6.5 and 8 apart; the first row stands clear of the
// rim the heading's bar draws under its foot.
const ScreenControlRow<DisplayL> DisplayL::kControls[30] = {
    {&DisplayL::title, {"Title", kDisplayPush, "Back1", "DISPLAY OPTIONS", 69, 58, 502, 36}},
    {&DisplayL::bg, {"Bg", kDisplayPush, "Back1", "", 69, 94, 502, 305}},
    // The four tidiness names side by side take the panel's width less
    // their labels' own.
    {&DisplayL::align_text, {"AlignText", kDisplayPush, kDisplayNone, "Card Alignment", 80, 102.5f, 112, 17, kDisplayRight}},
    {&DisplayL::align, {"Align", kDisplayChoice, kDisplayDefault, " ", 196, 102.5f, 359, 17}},
    {&DisplayL::spacing_text, {"SpacingText", kDisplayPush, kDisplayNone, "Card Spacing", 80, 125, 112, 17, kDisplayRight}},
    {&DisplayL::spacing, {"Spacing", kDisplayChoice, kDisplayDefault, " ", 196, 125, 359, 17}},
    {&DisplayL::deck_num_text,
     {"DeckNumText", kDisplayPush, kDisplayNone, "Number of Cards in Deck Indicator", 86, 147.5f, 299, 17, kDisplayRight}},
    {&DisplayL::deck_num, {"DeckNum", kDisplayChoice, kDisplayDefault, " ", 388.49f, 147.5f, 166.51f, 17}},
    {&DisplayL::hide_menu_text, {"HideMenuText", kDisplayPush, kDisplayNone, "Hide Menu Button", 157, 171, 152, 17, kDisplayRight}},
    {&DisplayL::hide_menu, {"HideMenu", kDisplayChoice, kDisplayDefault, " ", 312, 171, 243, 17}},
    {&DisplayL::show_time_text, {"ShowTimeText", kDisplayPush, kDisplayNone, "Show Game Time", 157, 193.5f, 152, 17, kDisplayRight}},
    {&DisplayL::show_time, {"ShowTime", kDisplayChoice, kDisplayDefault, " ", 312, 193.5f, 243, 17}},
    {&DisplayL::time_format_text, {"TimeFormatText", kDisplayPush, kDisplayNone, "Game Time Format", 157, 216, 152, 17, kDisplayRight}},
    // Its two long names do not fit side by side at the size of the rows
    // beside it: a list shows the chosen one whole.
    {&DisplayL::time_format, {"TimeFormat", MWIN_BUTTON_LIST, kDisplayDefault, "Row 1", 312, 216, 243, 17}},
    {&DisplayL::show_scores_text, {"ShowScoresText", kDisplayPush, kDisplayNone, "Show Game Score", 157, 238.5f, 152, 17, kDisplayRight}},
    {&DisplayL::show_scores, {"ShowScores", kDisplayChoice, kDisplayDefault, " ", 312, 238.5f, 243, 17}},
    {&DisplayL::show_clock_text, {"ShowClockText", kDisplayPush, kDisplayNone, "Show Clock", 157, 261, 152, 17, kDisplayRight}},
    {&DisplayL::show_clock, {"ShowClock", kDisplayChoice, kDisplayDefault, " ", 312, 261, 243, 17}},
    {&DisplayL::blend_text, {"ScoresTimeBlendText", kDisplayPush, kDisplayNone, "Transparency", 157, 283.5f, 152, 17, kDisplayRight}},
    {&DisplayL::blend, {"ScoresTimeBlend", kSlider, kDisplayDefault, " ", 312, 283.5f, 243, 17}},
    {&DisplayL::show_battery_text,
     {"ShowBatteryText", kDisplayPush, kDisplayNone, "Show Battery Indicator", 94, 308.5f, 224, 17, kDisplayRight}},
    {&DisplayL::show_battery, {"ShowBattery", MWIN_BUTTON_LIST, kDisplayDefault, "Row 1", 319, 308.5f, 236, 17}},
    {&DisplayL::battery_pos_text,
     {"BatteryPosText", kDisplayPush, kDisplayNone, "Battery Indicator Position", 94, 331, 224, 17, kDisplayRight}},
    {&DisplayL::battery_pos, {"BatteryPos", kDisplayChoice, kDisplayDefault, " ", 319, 331, 236, 17}},
    {&DisplayL::flash_battery_text,
     {"FlashBatteryText", kDisplayPush, kDisplayNone, "Flash Indicator When Less Than", 94, 353.5f, 224, 17, kDisplayRight}},
    // The level's value stands beside its slider, off the thumb's way.
    {&DisplayL::flash_battery, {"FlashBattery", kSlider, kDisplayDefault, " ", 319, 353.5f, 184, 17}},
    {&DisplayL::flash_battery_value, {"FlashBatteryValue", kDisplayPush, kDisplayNone, "N %", 507, 353.5f, 48, 17, kDisplayLeft}},
    {&DisplayL::battery_trans_text,
     {"BatteryTransText", kDisplayPush, kDisplayNone, "Battery Indicator Transparency", 94, 376, 224, 17, kDisplayRight}},
    {&DisplayL::battery_trans, {"BatteryTrans", kSlider, kDisplayDefault, " ", 319, 376, 236, 17}},
    {&DisplayL::done, {"Done", kDisplayPush, kDisplayDefault, "Done", 264, 409, 112, 30}},
};

namespace {

// Ties a choice control to one byte of the profile. The count has to agree with the strings behind
// the token. The names go in before the field is registered, so the stored value has a name to
// show from the start. A null control is passed over.
void DisplayBindChoice(MWinButton* b, const char* token, int count, EngUInt8* option) {
    if (!b) return;
    b->ChoiceSetStringsLanguageToken(count, token);
    b->ChoiceScaleItemsToFit(1);
    b->ChoiceRegisterCharVariable(Bound(option), 0);
}

// Sliders report their bound value to the page's handling as they are bound.
void BindSlider(MWinButton* b, int min, int max, EngUInt8* option) {
    // The cast gives null both for a missing control and for one that is not a scrollbar, so one
    // test covers the two.
    auto* s = dynamic_cast<MWinScrollbar*>(b);
    if (!s) return;
    s->SetValues(min, max, 0, 0);
    s->RegisterUnsignedCharVariable(option, 1);
}

}  // namespace

// Hands the controls addresses inside the user's info. They write through them later, so that
// object must stay in place while the page is in use, and a different user needs a fresh binding.
void DisplayCC::StartingCB() {
    UserInfo& info = m_game->GetUser()->info;
    DisplayBindChoice(hide_menu, "Common_NoYesList", 2, &info.menu_auto_hide);
    DisplayBindChoice(align, "Display_CardAlignList", 4, &info.card_alignment);
    DisplayBindChoice(spacing, "Display_CardAlignList", 4, &info.card_spacing);
    DisplayBindChoice(deck_num, "Common_OffOnList", 2, &info.show_deck_count);
    DisplayBindChoice(show_time, "Common_OffOnList", 2, &info.show_time);
    // List controls have their own calls for strings and variable, so this one and show_battery
    // cannot go through DisplayBindChoice.
    if (time_format) {
        time_format->ListSetStringsLanguageToken(2, "Display_TimeFormatList");
        time_format->ListRegisterCharVariable(Bound(&info.time_format));
    }
    DisplayBindChoice(show_scores, "Common_OffOnList", 2, &info.show_score);
    DisplayBindChoice(show_clock, "Common_OffOnList", 2, &info.show_clock);
    if (auto* s = dynamic_cast<MWinScrollbar*>(blend)) {
        // The lower limit of 0.1 keeps the slider from taking the panels' level down to zero.
        s->SetValuesFloat(0.1f, 1.0f, 0, 0);
        s->RegisterFloatVariable(&info.panel_level, 1.0f, 1);
    }
    if (show_battery) {
        show_battery->ListSetStringsLanguageToken(6, "Display_ShowBatteryList");
        show_battery->ListRegisterCharVariable(Bound(&info.battery_display));
    }
    DisplayBindChoice(battery_pos, "Display_BatteryPosList", 4, &info.battery_position);
    // Registering reports the stored level to ButtonsCallback and so to FlashBatteryCB, which
    // replaces the table's "N %" without a call here.
    BindSlider(flash_battery, 1, 95, &info.battery_flash_level);
    BindSlider(battery_trans, 0, 100, &info.battery_opacity);
    // Sets the enabled state of the time format and transparency rows from the stored options. It
    // runs ShowScoresCB too, so one call settles both.
    ShowTimeCB();
    if (done) OptionsPageMoveButtons(m_screens, bg, title, done);
}

// Returns 1 for a control that has a branch here, 0 for null or another one. The handlers rely on
// the bound field already holding the new value.
char DisplayCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* info) {
    if (!b) return 0;
    if (b == hide_menu) {
        // The option is read where the menu button is drawn.
    } else if (b == align) {
        AlignCB();
    } else if (b == spacing) {
        SpacingCB();
    } else if (b == show_time) {
        ShowTimeCB();
    } else if (b == time_format) {
        TimeFormatCB();
    } else if (b == show_scores || b == show_clock) {
        // Neither switch affects the time format, so ShowScoresCB is enough for both; show_time
        // needs ShowTimeCB.
        ShowScoresCB();
    } else if (b == show_battery) {
        ShowBatteryCB(info, 0);
    } else if (b == battery_pos || b == battery_trans) {
        ShowBatteryCB(nullptr, 0);
    } else if (b == flash_battery) {
        FlashBatteryCB();
    } else if (b == done) {
        DoneCB();
    } else {
        return 0;
    }
    return 1;
}

void DisplayCC::AlignCB() { m_game->GetGen()->UpdateAllZRots(); }

void DisplayCC::SpacingCB() { m_game->GetGen()->UpdateAllSpacings(0); }

// The text is rebuilt between the resume and the pause, and the game time is paused when this
// returns. Without the last call it would run on behind the page.
void DisplayCC::TimeFormatCB() {
    GameTime* time = m_game->GetGameTime();
    time->ResumeGame();
    time->UpdateTimeStr(1);
    time->PauseGame(1);
}

void DisplayCC::ShowScoresCB() {
    const UserInfo& info = m_game->GetUser()->info;
    // One shown item is enough: with the time and score off and the clock on, this is 1 and the
    // slider stays usable.
    const char any = info.show_time || info.show_score || info.show_clock;
    if (blend_text) blend_text->Enable(any);
    if (blend) blend->Enable(any);
}

// With the clock on and the time off, ShowScoresCB leaves the transparency enabled while the time
// format below is disabled.
void DisplayCC::ShowTimeCB() {
    ShowScoresCB();
    const char on = m_game->GetUser()->info.show_time != 0;
    if (time_format_text) time_format_text->Enable(on);
    if (time_format) time_format->Enable(on);
}

// The doubled percent sign prints one, so a level of 30 reads "30 %".
void DisplayCC::FlashBatteryCB() {
    if (flash_battery_value)
        flash_battery_value->SetTextPrintf("%d %%", (int)m_game->GetUser()->info.battery_flash_level);
}

// Uses neither argument and none of the page's controls, so it can run while the page is not
// built.
void DisplayCC::ShowBatteryCB(MWinButtonCallbackInfo*, char) {
    if (Misc* misc = m_game->GetMisc()) misc->ShowBatteryAsChosen();
}

void DisplayCC::DoneCB() { HelpDoneCB(m_game); }

void DisplayCC::Done2CB() { m_mwinp->GoBackToPreviousScreen(); }
