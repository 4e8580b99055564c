// The scores screen.
#include "Screens/ScoresCC.h"

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/EngDebug.h"
#include "Engine/EngLinks.h"
#include "Engine/EngLanguages.h"
#include "Engine/EngProgram.h"
#include "Engine/EngWindow.h"
#include "Engine/MWin/MWin.h"
#include "Engine/MWin/MWinButton.h"
#include "Engine/MWin/MWinTabPanel.h"
#include "Engine/MWin/MWinWindow.h"
#include "Engine/Render/EngFont.h"
#include "Game/Country.h"
#include "Game/Game.h"
#include "Game/GameMenu.h"
#include "Game/GameTime.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Online/OnlineSettings.h"
#include "Rules/GenClass.h"
#include "Screens/CountryFlags.h"
#include "Screens/HelpCC.h"
#include "Screens/MainCC.h"
#include "Screens/PlatformIcons.h"
#include "Screens/ResetQuestion.h"
#include "Game/ScreenIds.h"
#include "Screens/SolScreens.h"

namespace {

using ScoresL = ScoresCollectionController;
constexpr MWinButtonType kScoresPush = MWIN_BUTTON_PUSH;
constexpr MWinButtonType kScoresChoice = MWIN_BUTTON_CHOICE;
constexpr ScreenTextStyle kScoresSmall = {"Main", 1, 1, 1, 0.7f, 0.9f, 1.0f, MWIN_ALIGN_CENTRE};
// The table's letters, at the proportions of the controls above it and 85 %
// of their size: the row then holds a time past the hour and, in the
// names' column, a name of twelve letters whole beside the headings of the
// world list's seven columns.
constexpr ScreenTextStyle kScoresTable = {"Main", 1, 1, 1, 0.7f, 0.765f, 0.85f, MWIN_ALIGN_CENTRE};
constexpr ScreenTextStyle kScoresTiny = {"Main", 1, 1, 1, 0.7f, 0.75f, 1.0f, MWIN_ALIGN_CENTRE};
const char* const kScoresDefault = MWIN_TEXBUT_DEFAULT;
const char* const kScoresNone = MWIN_TEXBUT_NONE;

void DimDelete(MWinButton* b) { b->SetColour(1, 1, 1, 0.3f); }

const double kTickPeriod = 0.1;
const double kNewestSeconds = 1.0;
const double kFailedSeconds = 3.0;
const double kUpdateWantedSeconds = 0.75;
// The key that closes the screen opened from play.
const int kScoresKey = 'S';
const float kScoresFlagWidth = 20;
const float kIconWidth = 14;
// The room a cell's text keeps from its column's lines: the room a text
// keeps from its box, and the line's own breadth (the skin's wider margin
// left the columns too narrow for their texts).
const float kCellMargin = 4.5f;
// The least room between a text and the side of the box it stands in.
const float kTextRoom = 3;

// The instance the table's cell callback and the score object's hooks reach.
ScoresCC* scores_instance = nullptr;
// One repeat timer for every instance.
double next_tick_time = 0;

void InfoMessageHook(const char* text) {
    if (scores_instance) scores_instance->SetInfoMessage(text);
}

void DoneAddingHook(char ok) {
    if (scores_instance) scores_instance->InternetDoneAddingLastScore(ok);
}

// The table's font set to the table's own scale and colour for measuring
// its texts, and put back as the table was drawing with it when the measure
// ends. `font` is null when the table has none.
class ScoresTableFontMeasure {
public:
    explicit ScoresTableFontMeasure(MWinTabPanel* table) : font(table ? table->GetTextFont() : nullptr) {
        if (!font) return;
        font->GetScale(&was.x, &was.y);
        font->GetColour(&colour);
        table->UpdateTextFontColourAndScale();
        font->GetScale(&base.x, &base.y);
    }
    ~ScoresTableFontMeasure() {
        if (!font) return;
        font->SetScale(was.x, was.y);
        font->SetColour(colour.r, colour.g, colour.b, colour.a);
    }
    ScoresTableFontMeasure(const ScoresTableFontMeasure&) = delete;
    ScoresTableFontMeasure& operator=(const ScoresTableFontMeasure&) = delete;

    EngFont* const font;
    Vector2d base = {1, 1};  // the table's own scale

private:
    Vector2d was = {1, 1};
    ColourRGBA colour = {};
};

}  // namespace

const ScreenControlRow<ScoresL> ScoresL::kControls[16] = {
    {&ScoresL::title_bg, {"TitleBg", kScoresPush, "Back1", "", 215, 69, 410, 36}},
    {&ScoresL::title, {"Title", kScoresPush, kScoresNone, "Scores", 230, 69, 380, 36}},
    {&ScoresL::bg, {"Bg", kScoresPush, "Back1", "", 215, 105, 410, 320}},
    {&ScoresL::scores, {"Scores", MWIN_BUTTON_TAB_PANEL, kScoresNone, "", 220, 172, 400, 213, kScoresTable}},
    {&ScoresL::which, {"Which", kScoresChoice, kScoresDefault, "", 225, 115, 106, 25, kScoresSmall}},
    // Its picture 3 units below Me's, which reaches as low as the choices'
    // beside it.
    {&ScoresL::range, {"Range", kScoresChoice, kScoresDefault, "", 220, 147, 400, 22, kScoresSmall}},
    {&ScoresL::friends, {"Friends", kScoresChoice, kScoresDefault, "", 465, 115, 109, 25, kScoresSmall}},
    {&ScoresL::submit, {"Submit", kScoresPush, kScoresDefault, "Submit", 220, 390, 60, 25, kScoresSmall}},
    {&ScoresL::update, {"Update", kScoresPush, kScoresDefault, "Update", 285, 390, 55, 25, kScoresSmall}},
    // A button's picture reaches further past its area than a choice's
    // (1.75 units against 1.05): Me stands in as much as the difference,
    // so that its picture's top and foot line up with the choices' beside it.
    {&ScoresL::find_me, {"FindMe", kScoresPush, kScoresDefault, "Me", 588.08f, 115.7f, 31.45f, 23.6f, kScoresSmall}},
    {&ScoresL::speed, {"Speed", kScoresPush, kScoresDefault, "Speed", 405, 390, 90, 25, kScoresSmall}},
    {&ScoresL::system, {"System", kScoresPush, kScoresDefault, "Scoring", 500, 390, 65, 25, kScoresSmall}},
    {&ScoresL::reset, {"Reset", kScoresPush, kScoresDefault, "Reset", 570, 390, 50, 25, kScoresSmall}},
    // The message line over the table's foot, its rim clear of the buttons
    // below it.
    {&ScoresL::info, {"Info", kScoresPush, "Back3", "Info", 220, 366, 400, 16, kScoresSmall}},
    {&ScoresL::del, {"Delete", kScoresPush, kScoresDefault, "Del", 385, 395, 35, 15, kScoresTiny, nullptr, 0, DimDelete}},
    {&ScoresL::done, {"Done", kScoresPush, kScoresDefault, "Done", 364, 435, 112, 31}},
};

ScoresCC::ScoresCC(MWinScreens* screens) : ScoresCollectionController(screens) {
    gen = m_game ? m_game->GetGen() : nullptr;
    DebugAssertAlt(gen != nullptr, __PRETTY_FUNCTION__, "No gen.");
    for (int& c : column_of) c = -1;
    scores_instance = this;
    // A new game's screens poll on its own clock: a time set by an earlier
    // game's would hold the polls back until that time came round again.
    next_tick_time = 0;
}

ScoresCC::~ScoresCC() {
    if (scores_instance != this) return;
    scores_instance = nullptr;
    if (m_game && m_game->GetScore()) m_game->GetScore()->WorldSetScreenHooks(nullptr, nullptr);
}

MWinTabPanel* ScoresCC::GetTable() const { return dynamic_cast<MWinTabPanel*>(scores); }

char ScoresCC::IsWorld() const { return m_game->GetUser()->info.scores_table == 1; }

void ScoresCC::StartingCB() {
    UserInfo& user = m_game->GetUser()->info;
    // The game makes its screens before its score object: the world table's
    // messages find this screen from its first start on.
    scores_instance = this;
    m_game->GetScore()->WorldSetScreenHooks(InfoMessageHook, DoneAddingHook);
    m_game->GetScore()->ReadCurrentGameScores();
    if (which) {
        which->ChoiceSetStringsLanguageToken(2, "Scores_WhichList");
        which->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&user.scores_table), 0);
    }
    if (range) {
        range->ChoiceSetStringsCallback(4, GetRangeStringCB_Static, this);
        range->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&user.scores_range), 0);
    }
    if (friends) {
        friends->ChoiceSetStringsLanguageToken(2, "Scores_FriendsList");
        friends->ChoiceRegisterCharVariable(reinterpret_cast<char*>(&user.scores_friends), 0);
    }
    if (info) {
        info->SetText("");
        info->Hide();
    }
    MWinWindow* w = done ? done->GetParent() : nullptr;
    if (m_game->GetState() != GAME_STATE_MENUS) {
        // Opened from play, Escape is Done's.
        if (w) w->SetEscapeButton(done);
        if (title) title->SetTextPrintf("%s Scores", gen->GetGameDisplayName(gen->GetCurrentGame(), 0));
        // The message line and Delete show later: they move with the rest.
        if (w) w->CenterAllShownButtons(1, 1, 1);
    } else {
        for (MWinButton* b : {bg, title_bg, title, done})
            if (b) b->Hide();
    }
    if (user.game_speed > 1) user.game_speed = 0;
    if (speed) speed->SetText(EngLanguagesGetString("General_GameSpeedList", user.game_speed));
    // With no server the screen opens on the table that has scores; the
    // world table stays a choice that says why it is empty.
    if (user.scores_table == 1 && !OnlineServerConfigured()) {
        user.scores_table = 0;
        if (which) which->ChoiceSetSel(0, 0);
    }
    WhichCB();
    RangeCB(nullptr, nullptr, 0, 0);
    UpdateForNewGame();
}

const char* ScoresCC::GetRangeStringCB(int n) { return EngLanguagesGetString("Scores_RangeListShort", n); }

const char* ScoresCC::GetRangeStringCB_Static(int n, MWinButton*, void* context) {
    return static_cast<ScoresCC*>(context)->GetRangeStringCB(n);
}

char ScoresCC::ButtonsCallback(MWinButton* b, MWinButtonCallbackInfo* cb_info) {
    if (!b) return 0;
    if (b == reset) ResetCB();
    else if (b == submit) AddOnlineCB();
    else if (b == update) UpdateCB();
    else if (b == system) SystemCB();
    else if (b == range) RangeCB(m_mwinp, cb_info, 0, 0);
    else if (b == which) WhichCB();
    else if (b == friends) FriendsCB();
    else if (b == find_me) FindMeCB();
    else if (b == speed) SpeedCB();
    else if (b == done) DoneCB();
    else return 0;
    return 1;
}

void ScoresCC::ClearList() {
    list = nullptr;
    list_count = 0;
    row_count = 0;
    if (MWinTabPanel* table = GetTable()) table->RemoveAllRows();
}

void ScoresCC::RefreshForRange() {
    me_row = local_entry = found_row = -1;
    ClearList();
    UpdateForNewGame();
    if (IsWorld()) FindMeCB();
}

void ScoresCC::WhichCB() {
    if (update) update->Enable(IsWorld());
    if (reset) reset->Enable(!IsWorld());
    RefreshForRange();
    SayIfWorldNotConfigured();
}

// The world table needs the maker's server: while none is configured the
// player who shows it is told so, until the local table shows again.
void ScoresCC::SayIfWorldNotConfigured() {
    const char* text = VariousNotConfiguredText();
    if (IsWorld() && !OnlineServerConfigured()) {
        SetInfoMessage(text);
    } else if (info && info->HasText() && strcmp(info->GetTextP(), text) == 0) {
        ClearInfoMessage();
    }
}

void ScoresCC::ShowLocalTable() {
    m_game->GetUser()->info.scores_table = 0;
    if (which) which->ChoiceSetSel(0, 0);
    ShowUpdate("Update", 1, 1, 1, 0.698f);
    WhichCB();
}

void ScoresCC::RangeCB(MWin*, MWinButtonCallbackInfo* cb_info, int, int) {
    if (cb_info && cb_info->choice_hover) {
        DebugPlainText("CH: %d", (int)cb_info->choice_item);
        return;
    }
    if (range) RefreshForRange();
}

void ScoresCC::UpdateForNewGame() {
    update_wanted = 1;
    update_request_time = eng_main_current_time;
    Score* score = m_game->GetScore();
    ClearList();
    score->WorldNewGameOrRangeSelected();
    if (score->GetCurrentRow() >= 0 && score->GetCurrentRowGame() != gen->GetCurrentGame()) score->ForgetCurrentRow();
    first_row = 0;
    if (ViewingScoresScreen()) SetupList(-1);
}

char ScoresCC::ViewingScoresScreen() {
    if (!m_mwinp->IsOn()) return 0;
    const euint screen = m_mwinp->GetCurrentScreen();
    if (screen == SCREEN_SCORES) return 1;
    return screen == SCREEN_MAIN && m_game->GetState() == GAME_STATE_MENUS &&
           m_game->GetUser()->info.main_panel == MAIN_PANEL_SCORES;
}

// The entry of the player in a list (name and country), as a display row.
int ScoresCC::FindPlayer(const ScoresScore* entries, int count, const int* map, int rows) const {
    const UserInfo& user = m_game->GetUser()->info;
    const char* code = ScorePlayerCountryCode(user.country);
    for (int r = 0; entries && r < rows; r++) {
        const int i = map ? map[r] : r;
        if (i < 0 || i >= count) continue;
        const ScoresScore& e = entries[i];
        if (strcmp(e.name, user.name) == 0 && strcmp(e.country, code) == 0) return r;
    }
    return -1;
}

// The game flow filed a score of the current solitaire that no one has seen.
char ScoresCC::NewScoreFiled() const {
    Score* score = m_game->GetScore();
    const int row = score->GetCurrentRow();
    return row >= 0 && row < score->GetNumEntries() && score->GetCurrentRowGame() == gen->GetCurrentGame();
}

// The row of the local subset holding the score the game flow filed last.
int ScoresCC::NewestSubsetRow() const {
    if (!NewScoreFiled()) return -1;
    Score* score = m_game->GetScore();
    const ScoresScore& newest = score->GetEntries()[score->GetCurrentRow()];
    for (int r = 0; r < row_count; r++)
        if (list && memcmp(&list[row_map[r]], &newest, sizeof(newest)) == 0) return r;
    return -1;
}

void ScoresCC::SetupList(int row) {
    MWinTabPanel* table = GetTable();
    if (!table) return;
    UserInfo& user = m_game->GetUser()->info;
    Score* score = m_game->GetScore();
    ClearList();
    score->GetSubsetForRange((ScoresRange)(user.scores_range & 3), 0, (char)user.game_speed);
    const char world = IsWorld();
    if (world) {
        list = score->WorldGetScores();
        list_count = list ? score->WorldGetNumScores() : 0;
    } else {
        list = score->GetSubset();
        list_count = score->GetNumSubset();
    }
    if (friends) friends->Enable(world);
    if (submit) {
        local_entry = FindPlayer(score->GetSubset(), score->GetNumSubset(), nullptr, score->GetNumSubset());
        submit->Enable(local_entry >= 0);
    }
    // Without a connected friends account the filter keeps every entry.
    row_count = ScoresBuildRowMap(list, list_count, nullptr, nullptr, row_map);
    if (find_me && world) {
        me_row = FindPlayer(list, list_count, row_map, row_count);
        find_me->Enable(me_row >= 0);
    } else if (find_me) {
        find_me->Enable(0);
    }
    rows_per_page = SCORES_ROWS_PER_PAGE;
    if (first_row > row_count - 1) first_row = row_count - 1;
    if (first_row < 0) first_row = 0;

    ScoresColumnInfo columns[SCORES_NUM_COLUMN_KINDS];
    column_count = ScoresGetColumns(world, user.scores_range, columns);
    for (int& c : column_of) c = -1;
    for (int c = 0; c < column_count; c++) column_of[columns[c].kind] = c;
    scores_instance = this;
    table->SetCellTextMargin(kCellMargin);
    table->SetEntryCallback(row_count, column_count, rows_per_page, FillTabPanelCB_Static);
    for (int c = 0; c < column_count; c++) {
        table->SetColumnWidthPercentage(c, columns[c].percentage);
        const int align = ScoresColumnAlign(columns[c].kind);
        if (align >= 0) table->SetColumnTextAlign(c, (MWinTextAlign)align);
    }
    table->SetRowTextStyle(0, 0.9f, 0.9f, 1.0f, 0.812f, 0.361f, 1.0f);
    table->SetRowTextStyle(1, 0.9f, 0.9f, 0.357f, 0.992f, 1.0f, 1.0f);
    table->SetTitleTextStyle(1.0f, 1.0f, -1, -1, -1, -1);
    ShareColumns(table, columns);
    table->SetPreferences(1, 0, 1, 1, 0, 0, 0.0f);
    if (del) del->Hide();
    table->SetFirstRowDisplayed(first_row);
    table->ClearSel();
    if (row_count <= 0) return;
    if (row >= 0 && row < row_count) {
        table->SelectRow(row, 1, 0, 0);
        table->CenterToRowIfPossible(row);
    } else if (!world) {
        const int newest = NewestSubsetRow();
        if (newest >= 0) table->SelectRow(newest, 1, 0, 0);
    } else if (me_row >= first_row && me_row <= first_row + rows_per_page - 1) {
        table->SelectRow(me_row, 1, 0, 0);
    }
    first_row = table->GetFirstDisplayedRow();
}

const char* ScoresCC::FillTabPanelCB_Static(int row, int column, MWinTabPanel*) {
    return scores_instance ? scores_instance->FillTabPanelCB(row, column) : nullptr;
}

const char* ScoresCC::FillTabPanelCB(int row, int column) {
    int kind = -1;
    for (int k = 0; k < SCORES_NUM_COLUMN_KINDS; k++)
        if (column_of[k] == column && column >= 0) kind = k;
    if (row == -1) return kind >= 0 ? ScoresColumnTitle((ScoresColumn)kind) : "";
    if (row < 0 || row >= row_count || !list || kind < 0) return nullptr;
    const int index = row_map[row];
    if (index < 0 || index >= list_count) return nullptr;
    const ScoresScore& e = list[index];
    const UserInfo& user = m_game->GetUser()->info;
    switch (kind) {
    case SCORES_COL_POS: snprintf(cell, sizeof(cell), "%d.", index + 1); break;
    case SCORES_COL_DATE:
        ScoresFormatDate(e.date, IsWorld() && user.scores_range != 0, user.date_format == 1, cell, sizeof(cell));
        break;
    case SCORES_COL_NAME: FitNameToCell(e.name, row, column); break;
    case SCORES_COL_TIME:
        snprintf(cell, sizeof(cell), "%s", m_game->GetGameTime()->GetTimeString((EngUInt32)(e.time < 0 ? 0 : e.time), 1));
        break;
    case SCORES_COL_SCORE: snprintf(cell, sizeof(cell), "%d", (int)e.score); break;
    default: return nullptr;
    }
    return cell;
}

// A name as its cell shows it: shortened at its length, and further where
// its letters are wide, so that it is never squeezed to fit.
void ScoresCC::FitNameToCell(const char* name, int row, int column) {
    ScoresFormatName(name, cell, sizeof(cell));
    MWinTabPanel* table = GetTable();
    const MWinTabPanelColumn* c = table ? table->GetColumn(column) : nullptr;
    if (!c) return;
    const ScoresTableFontMeasure measure(table);
    EngFont* font = measure.font;
    if (!font) return;
    const Vector2d s = table->GetCellTextScale(row, column, measure.base);
    font->SetScale(s.x, s.y);
    // Clear of the column's lines on both sides.
    const float room = c->width - 2 * table->GetCellTextMargin();
    if (font->GetStringWidth(cell) > room)
        snprintf(cell, sizeof(cell), "%s", MWin::FitTextWithEllipsis(font, cell, 0, room).c_str());
}

// The row shared by what each column shows: every column but the name's
// the room of its heading at the table's size and of its widest text in the
// list (a time past the hour, a five-figure score), and of the flag or icon
// it draws; the name the rest, shortened with "..." where it runs long. The
// shares are those of the row with the sidebar shown, so that they stay
// when a long list brings it.
void ScoresCC::ShareColumns(MWinTabPanel* table, const ScoresColumnInfo* columns) {
    const ScoresTableFontMeasure measure(table);
    if (!measure.font) return;
    float across = table->IsSidebarShown() ? 0 : -table->GetSidebarWidth();
    for (int c = 0; c < column_count; c++) across += table->GetColumn(c)->width;
    if (across <= 0) return;
    // The shares in quarters of a percent: the table shares its row by each
    // column's part of the whole.
    const int whole = 400;
    int taken = 0, name = -1;
    for (int c = 0; c < column_count; c++) {
        if (columns[c].kind == SCORES_COL_NAME) {
            name = c;
            continue;
        }
        const float need = ColumnNeed(table, measure.font, measure.base, c, columns[c].kind);
        const int share = std::max(1, std::min((int)std::ceil(need * whole / across), 100));
        table->SetColumnWidthPercentage(c, share);
        taken += share;
    }
    if (name >= 0) table->SetColumnWidthPercentage(name, std::max(1, std::min(whole - taken, 100)));
}

// The least width of a column: its heading and its widest text in the list
// with their room from the column's lines (beside a centred text the cell's
// margin, beside the others the margin on their side and a text's room from
// its box on the other), and the picture it draws.
float ScoresCC::ColumnNeed(MWinTabPanel* table, EngFont* font, const Vector2d& base, int column,
                           ScoresColumn kind) {
    const int own = ScoresColumnAlign(kind);
    const float margin = table->GetCellTextMargin();
    const float sides = (own >= 0 ? own : table->GetTextAlign()) == MWIN_ALIGN_CENTRE
                            ? 2 * margin
                            : margin + kTextRoom;
    float widest = 0;
    for (int row = -1; row < row_count; row++) {
        const Vector2d s = table->GetCellTextScale(row, column, base);
        font->SetScale(s.x, s.y);
        const char* text = FillTabPanelCB(row, column);
        if (text) widest = std::max(widest, font->GetStringWidth(text));
    }
    const float picture = kind == SCORES_COL_COUNTRY ? kScoresFlagWidth : kind == SCORES_COL_DEVICE ? kIconWidth : 0;
    return std::max(widest + sides, picture + 2 * margin);
}

void ScoresCC::RenderCB(MWinRenderStage stage) {
    MWinTabPanel* table = GetTable();
    const int country = column_of[SCORES_COL_COUNTRY];
    const int device = column_of[SCORES_COL_DEVICE];
    if (stage != MWIN_RENDER_STAGE_AFTER || !table || !list || (country < 0 && device < 0) || !eng_main_device) return;
    const bool flags = country >= 0 && (CountryGetFlagsTexture() || CountryCreateGraphics());
    table->CropToTableRowsArea();
    const int first = table->GetFirstDisplayedRow();
    const int last = table->GetLastDisplayedRow();
    for (int r = first; r <= last && r < row_count; r++) {
        const ScoresScore& e = list[row_map[r]];
        Dimension cell_area;
        const int flag = flags ? CountryGetCountryNumFromCode(e.country) : -1;
        if (flag >= 0 && table->GetEntryDisplayedArea(r, country, &cell_area)) {
            const Dimension box = {cell_area.x + (cell_area.w - kScoresFlagWidth) / 2, cell_area.y, kScoresFlagWidth, cell_area.h};
            CountryDrawFlagWithTransparency(flag, &box, 1.0f);
        }
        if (device >= 0 && e.platform != '?' && table->GetEntryDisplayedArea(r, device, &cell_area)) {
            const Dimension box = {cell_area.x + (cell_area.w - kIconWidth) / 2, cell_area.y + 1, kIconWidth,
                                   cell_area.h - 2};
            PlatformDrawIcon(e.platform, &box, 1.0f);
        }
    }
    table->RestoreAfterCrop();
}

void ScoresCC::FindMeCB() {
    MWinTabPanel* table = GetTable();
    if (me_row < 0 || !list || !table) return;
    found_row = me_row;
    found_time = eng_main_current_time;
    first_row = ScoresFindMeFirstRow(table->GetFirstDisplayedRow(), me_row, row_count);
    SetupList(-1);
}

void ScoresCC::FriendsCB() {
    UserInfo& user = m_game->GetUser()->info;
    if (!user.scores_friends) {
        RefreshForRange();
        return;
    }
    // No friends account can be connected on this machine yet.
    user.scores_friends = 0;
    if (friends) friends->ChoiceSetSel(0, 0);
    m_mwinp->PopupYesNo(nullptr, "You are not connected to any friends.\n\nSetup friends now?",
                        AfterFriendsPopupCB_Static, this);
}

void ScoresCC::AfterFriendsPopupCB_Static(MWin*, char result, void* context) {
    static_cast<ScoresCC*>(context)->AfterFriendsPopupCB(result);
}

void ScoresCC::AfterFriendsPopupCB(char result) {
    if (result != 1) return;
    DoneCB();
    if (m_game->GetState() != GAME_STATE_MENUS) m_game->GetGameMenu()->ReturnToMainMenu(GAME_MENU_RMM_FRIENDS);
    if (m_game->GetState() != GAME_STATE_MENUS) {
        DebugPlainText("Did not return to main menu.");
        return;
    }
    auto* set = dynamic_cast<SolScreens*>(m_screens);
    if (MainCC* main_cc = set ? set->GetControllerAs<MainCC>(SCREEN_MAIN) : nullptr) main_cc->FriendsCB();
}

void ScoresCC::UpdateCB() {
    if (IsWorld()) m_game->GetScore()->WorldUpdate();
    SayIfWorldNotConfigured();
}

void ScoresCC::AddOnlineCB() { AddBestRangeScoreOnline(-1); }

void ScoresCC::AddBestRangeScoreOnline(char which_range) {
    if (which_range < 0) which_range = (char)(m_game->GetUser()->info.scores_range & 3);
    // Finding the best rebuilds the local subset, and a taken score drops the
    // world table: the shown list borrows one of them, and the notice shown
    // while the score is sent draws the table.
    ClearList();
    m_game->GetScore()->SubmitBestScoreForCurrentGameAndRange((ScoresRange)which_range);
    AfterSubmitting();
}

void ScoresCC::AfterSubmitting() {
    if (ViewingScoresScreen()) SetupList(-1);
    update_wanted = 1;
    update_request_time = eng_main_current_time;
}

void ScoresCC::AddOnlineAfterPopupCB_Static(MWin*, char result, void* context) {
    static_cast<ScoresCC*>(context)->AddOnlineAfterPopupCB(result);
}

void ScoresCC::AddOnlineAfterPopupCB(char result) {
    if (result != 1) return;
    ClearList();
    m_game->GetScore()->SubmitBestScoreForCurrentGame();
    AfterSubmitting();
}

void ScoresCC::InternetDoneAddingLastScore(char ok) {
    if (ok == 1) m_game->GetScore()->WorldAllScoresForCurrentGameNeedToBeUpdated();
}

void ScoresCC::SetInfoMessage(const char* text) {
    if (!text || !text[0] || !info) return;
    info->SetText(text);
    info->Show(1);
}

void ScoresCC::ClearInfoMessage() {
    if (!info || !info->IsShown()) return;
    info->SetText("");
    info->Hide();
}

// Touches no control: the screen set calls it while the controls may be gone.
void ScoresCC::CancelAnyUpdates() {
    list = nullptr;
    list_count = 0;
    row_count = 0;
    m_game->GetScore()->WorldExit();
}

void ScoresCC::DoneCB() {
    CancelAnyUpdates();
    HelpDoneCB(m_game);
}

void ScoresCC::UpdateButtonsCB() {
    if (first_row > row_count - 1) first_row = row_count - 1;
    if (first_row < 0) first_row = 0;
}

void ScoresCC::SpeedCB() {
    m_mwinp->PopupMessage(ScreensText("Scores_SpeedMsg", "The game speed is set in the general options."));
}

void ScoresCC::SystemCB() {
    char heading[80];
    if (!EngLanguagesSetStringFromTokenWithArg("Scores_GameScoringSystem",
                                               gen->GetGameDisplayName(gen->GetCurrentGame(), 0), heading,
                                               sizeof(heading)))
        snprintf(heading, sizeof(heading), "Scoring");
    m_mwinp->PopupMessage(heading, m_game->GetScore()->GetSystemStrForCurrentGame());
}

void ScoresCC::ResetCB() {
    if (IsWorld()) return;
    ScreensAskResetThisOrAll(m_mwinp, "Scores_ResetScores", "Reset Scores", "Scores_ResetScoresQuestion",
                             "Reset your scores of this game or of all games?", AfterResetPopupCB_Static, this);
}

void ScoresCC::AfterResetPopupCB_Static(MWin*, char result, void* context) {
    static_cast<ScoresCC*>(context)->AfterResetPopupCB(result);
}

void ScoresCC::AfterResetPopupCB(char result) {
    if (result == 1) {
        m_game->GetScore()->ResetThisGame();
        StartingCB();
    } else if (result == 2) {
        ScreensAskResetAll(m_mwinp, "Scores_ResetAllScores", "Reset All Scores", "Scores_ResetAllScoresQuestion",
                           "Remove your scores of every game?", AfterResetAllPopupCB_Static, this);
    }
}

void ScoresCC::AfterResetAllPopupCB_Static(MWin*, char result, void* context) {
    static_cast<ScoresCC*>(context)->AfterResetAllPopupCB(result);
}

void ScoresCC::AfterResetAllPopupCB(char result) {
    if (result != 1) return;
    m_game->GetScore()->ResetAllGames();
    StartingCB();
}

void ScoresCC::ShowUpdate(const char* text, float r, float g, float b, float a) {
    if (!update) return;
    update->SetText(text);
    update->SetTextColour(r, g, b, a);
}

void ScoresCC::TickNewestRow() {
    Score* score = m_game->GetScore();
    if (found_row >= 0 || score->GetCurrentRow() < 0 || IsWorld()) return;
    if (newest_time == 0) {
        SetupList(NewestSubsetRow());
        newest_time = eng_main_current_time;
    } else if (eng_main_current_time - newest_time >= kNewestSeconds) {
        score->ForgetCurrentRow();
        newest_time = 0;
    }
}

void ScoresCC::TickFailed() {
    if (failed_time == 0 || eng_main_current_time - failed_time < kFailedSeconds) return;
    if (update && update->HasText() && strcmp(update->GetTextP(), "Failed") == 0)
        ShowUpdate("Update", 1, 1, 1, 0.698f);
    failed_time = 0;
}

void ScoresCC::TickWorld() {
    Score* score = m_game->GetScore();
    if (score->WorldIsUpdating()) {
        if (update->IsEnabled()) {
            update->Disable();
            ShowUpdate("Updating...", 1, 1, 1, 0.698f);
        }
        const char r = score->WorldIsUpdateFinished();
        if (r != 0) {
            SetupList(-1);
            FindMeCB();
        }
        // A list that came is the server's answer now: words it said in
        // place of an earlier one no longer hold.
        if (r == 1) ClearInfoMessage();
        if (r < 0 && r != -2 && row_count == 0 && NewScoreFiled()) {
            // No world table to show, and the score just filed stands in the
            // local one: show it there.
            ShowLocalTable();
        } else if (r < 0 && r != -2) {
            ShowUpdate("Failed", 1, 0, 0, 1);
            failed_time = eng_main_current_time;
        }
        return;
    }
    const UserInfo& user = m_game->GetUser()->info;
    if ((!info || !info->IsShown()) && (update_wanted || user.update_world_scores)) {
        if (!m_mwinp->PopupIsOn() && score->WorldUpdateIfNeeded() == 2) {
            SetupList(-1);
            FindMeCB();
            update_wanted = 0;
        }
        if (update_wanted && eng_main_current_time - update_request_time >= kUpdateWantedSeconds) {
            if (m_mwinp->PopupIsOn())
                update_request_time = eng_main_current_time;
            else
                update_wanted = 0;
        }
    }
    if (failed_time == 0 && !score->WorldIsUpdating() && !update->IsEnabled()) {
        update->Enable();
        ShowUpdate("Update", 1, 1, 1, 0.698f);
    }
}

void ScoresCC::TickCB() {
    if (eng_key_down[kScoresKey] > 1 && m_mwinp->IsOn() && !m_mwinp->PopupIsOn() &&
        m_mwinp->GetCurrentScreen() == SCREEN_SCORES) {
        eng_key_down[kScoresKey] = 0;
        DoneCB();
        return;
    }
    if (!update || eng_main_current_time < next_tick_time) return;
    next_tick_time = eng_main_current_time + kTickPeriod;
    TickNewestRow();
    TickFailed();
    if (IsWorld()) TickWorld();
}
