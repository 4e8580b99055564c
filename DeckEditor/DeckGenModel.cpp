// The deck editor's model.
#include "DeckEditor/DeckGenModel.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "Cards/Cards.h"
#include "Cards/LoadCards.h"
#include "DeckEditor/DeckGen.h"
#include "DeckEditor/DeckScreens.h"
#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngLanguages.h"
#include "Engine/Platform/EngLaunchApp_LNX.h"
#include "Game/UserOptions.h"

// Entries are indexed by target, and each count has to equal the filled names in the same row of
// the table below, because RegenerateSamples reads exactly that many. The largest, 13 for the
// ranks, needs DG_MAX_SAMPLES to be at least 13.
const int dg_num_cards_displayed[DG_NUM_TARGETS] = {4, 2, 6, 4, 13, 4, 4, 4, 4};
// A name is a rank character, a suit letter and the terminator, so 't' stands for ten to keep to
// two letters. Slots past a row's count are zero filled.
const char dg_cards_displayed[DG_NUM_TARGETS][DG_MAX_SAMPLES][3] = {
    {"4s", "5d", "9c", "kh"},
    {"2c", "qh"},
    {"3h", "5s", "8d", "jc", "qh", "as"},
    {"2h", "7s", "jd", "kc"},
    {"as", "2h", "3c", "4d", "5s", "6h", "7c", "8d", "9s", "th", "jc", "qd", "ks"},
    {"ah", "as", "ac", "ad"},
    {"kh", "ks", "kc", "kd"},
    {"qh", "qs", "qc", "qd"},
    {"jh", "js", "jc", "jd"},
};

namespace {

// These lists repeat the control ids of the layout tables by hand. ControlStates looks controls up
// by these strings, so an id renamed in the layout has to be renamed here too.
const char* const kDeckGenModelPips[] = {"MainPipsType", "MainPipW",  "MainPipH",  "MainPipsW", "MainPipsH",
                             "SidePipsType", "SidePipsX", "SidePipsY", "SidePipsW", "SidePipsH"};
const char* const kDeckGenModelShapes[] = {"ShapeText", "Shape", "SysShape"};
const char* const kDeckGenModelBase[] = {"SysBase", "BaseText", "Base", "BaseColText", "BaseCol", "UseBaseColText", "UseBaseCol"};
const char* const kDeckGenModelSuits[] = {"SysSuits",        "SuitsText",   "Suits",         "SuitColsText", "SuitCols",
                              "SuitTransText",   "SuitTrans",   "HeartsColText", "HeartsCol",    "DiamondsColText",
                              "DiamondsCol",     "SpadesColText", "SpadesCol",   "ClubsColText", "ClubsCol",
                              "DiamondsLock",    "ClubsLock",   "FourColNote"};
const char* const kDeckGenModelRanks[] = {"SysRanks",      "RanksText", "Ranks", "RanksOn", "RankTrans",
                              "RankTransText", "RankX",     "RankY", "RankW",   "RankH"};
const char* const kDeckGenModelAces[] = {"AcesText", "Aces", "SysAces", "AcesCenterPipText", "AcesCenterPip"};
const char* const kDeckGenModelCourts[] = {"SysJacks",   "SysQueens",  "SysKings",    "KingsText",  "QueensText", "JacksText",
                               "Kings",      "Queens",     "Jacks",       "CourtWidth", "CourtHeight",
                               "CourtMirror", "CourtPips", "CourtPipsX",  "CourtPipsY", "CourtPipsW", "CourtPipsH"};

// The three controls of each court kind, by target 6, 7, 8.
const char* const kCourtKind[3][3] = {{"SysKings", "KingsText", "Kings"},
                                      {"SysQueens", "QueensText", "Queens"},
                                      {"SysJacks", "JacksText", "Jacks"}};
// Indexed by target. The pips have no list of default pictures, so a loop that uses these entries
// as ids must start past target 0.
const char* const kStandardList[DG_NUM_TARGETS] = {nullptr,   "SysShape", "SysBase",  "SysSuits", "SysRanks",
                                                   "SysAces", "SysKings", "SysQueens", "SysJacks"};

Cards* DeckGenModelCardsOf(CardsGameLink* game) { return game ? game->GetCards() : nullptr; }

}  // namespace

const char* const* const dg_panel_controls[DG_NUM_PANELS] = {kDeckGenModelPips, kDeckGenModelShapes, kDeckGenModelBase, kDeckGenModelSuits, kDeckGenModelRanks, kDeckGenModelAces, kDeckGenModelCourts};
// The lengths of the lists above, in the same order. The lists are reached through bare pointers,
// so adding or removing an id means changing its count here as well.
const int dg_panel_num_controls[DG_NUM_PANELS] = {10, 3, 7, 18, 10, 5, 17};

// Reads the rank from the first letter and the suit from the second: "th" gives rank 10 and "kd"
// rank 13. An empty name or an unknown rank letter leaves rank 0, which RegenerateSamples skips.
void DeckGenCardFromName(const char* name, int* suit, int* rank)
{
    *suit = 0;
    *rank = 0;
    if (!name || !name[0]) return;
    const char r = name[0];
    if (r == 'a') *rank = 1;
    else if (r >= '2' && r <= '9') *rank = r - '0';
    else if (r == 't') *rank = 10;
    else if (r == 'j') *rank = 11;
    else if (r == 'q') *rank = 12;
    else if (r == 'k') *rank = 13;
    const char* s = std::strchr("hsdc", name[1]);
    if (name[1] && s) *suit = (int)(s - "hsdc");
}

// Elements are numbered one below their targets, since the pips at target 0 have no picture file:
// target 1 gives 0, target 8 gives 7. Pips and targets out of range give -1.
int DeckGenTargetElement(int target)
{
    return target >= 1 && target < DG_NUM_TARGETS ? target - 1 : -1;
}

// Gives a pointer into the settings, so callers can change the kind as well as read it. Pips and
// shapes have no kind and give null, which callers must check unless they have already limited the
// target.
EngInt32* DeckGenTargetKind(CardsDeckSettings* d, int target)
{
    if (!d) return nullptr;
    switch (target) {
    case DG_TARGET_BASE: return &d->base_type;
    case DG_TARGET_SUITS: return &d->suits_type;
    case DG_TARGET_RANKS: return &d->ranks_type;
    case DG_TARGET_ACES: return &d->aces_type;
    case DG_TARGET_KINGS: return &d->kings_type;
    case DG_TARGET_QUEENS: return &d->queens_type;
    case DG_TARGET_JACKS: return &d->jacks_type;
    default: return nullptr;
    }
}

int DeckGenPanelOfTarget(int target)
{
    if (target < 0 || target >= DG_NUM_TARGETS) return 0;
    // The three court targets share the last panel, so 6, 7 and 8 all give 6, while lower targets
    // are their own panel number.
    return target >= DG_TARGET_KINGS ? 6 : target;
}

// A null or empty path, or a file that stat cannot read, gives the default stamp rather than an
// error.
DeckGenFileStamp DeckGenStampFile(const char* path)
{
    DeckGenFileStamp s;
    struct stat st;
    if (!path || !path[0] || stat(path, &st) != 0) return s;
    s.sec = (long long)st.st_mtim.tv_sec;
    s.nsec = (long long)st.st_mtim.tv_nsec;
    s.size = (long long)st.st_size;
    return s;
}

DeckGenModel::DeckGenModel(CardsGameLink* game_p, EngUInt8* target_p) : game(game_p), target(target_p)
{
    DebugAssertAlt(game != nullptr && target != nullptr, __PRETTY_FUNCTION__, " ");
}

// Reads the target through the owner's pointer at every call, so a new choice counts at once. A
// null pointer or a value out of range becomes 0, which keeps the result usable as an index into
// the target tables.
int DeckGenModel::Target() const
{
    return target && *target < DG_NUM_TARGETS ? *target : 0;
}

// Copies the kind of one court target to all three, so kings, queens and jacks stay alike. Other
// targets are ignored.
void DeckGenModel::LinkCourtKinds(int from)
{
    Cards* cards = DeckGenModelCardsOf(game);
    if (!cards || from < DG_TARGET_KINGS || from > DG_TARGET_JACKS) return;
    CardsDeckSettings* d = &cards->decks_deck_settings;
    const EngInt32 kind = *DeckGenTargetKind(d, from);
    for (int t = DG_TARGET_KINGS; t <= DG_TARGET_JACKS; t++) *DeckGenTargetKind(d, t) = kind;
}

void DeckGenModel::LinkCourtIndexes(int from)
{
    Cards* cards = DeckGenModelCardsOf(game);
    if (!cards || from < DG_TARGET_KINGS || from > DG_TARGET_JACKS) return;
    CardsDeckSettings* d = &cards->decks_deck_settings;
    // The order must follow the targets kings, queens, jacks, because the source is picked by its
    // distance from DG_TARGET_KINGS.
    EngInt32* index[3] = {&d->default_kings, &d->default_queens, &d->default_jacks};
    const EngInt32 v = *index[from - DG_TARGET_KINGS];
    for (EngInt32* i : index) *i = v;
}

// Builds the states in passes, where later ones narrow what earlier ones set. Without cards the
// result is empty.
DeckGenControlStates DeckGenModel::ControlStates() const
{
    DeckGenControlStates s;
    Cards* cards = DeckGenModelCardsOf(game);
    if (!cards) return s;
    CardsDeckSettings* d = &cards->decks_deck_settings;
    const CardsGenSettings& g = cards->decks_gen_settings;
    const int t = Target();
    const int panel = DeckGenPanelOfTarget(t);
    const EngInt32* kind = DeckGenTargetKind(d, t);

    // The name and edit button are shown just for a part that has a kind other than 0, the same
    // condition under which ElementFile looks for a file.
    const char elem = t >= DG_TARGET_BASE && kind && *kind != 0;
    s["ElemName"] = {elem, 1};
    s["EditElem"] = {elem, 1};
    // This pass has to come before the ones below: it assigns whole entries, shown and enabled
    // together, and would wipe out their changes.
    for (int p = 0; p < DG_NUM_PANELS; p++)
        for (int i = 0; i < dg_panel_num_controls[p]; i++) s[dg_panel_controls[p][i]] = {(char)(p == panel), 1};
    // The three courts' controls lie at the same place in one panel, so two of the three sets must
    // be hidden.
    for (int k = 0; k < 3; k++)
        for (const char* id : kCourtKind[k]) s[id].shown = (char)(t == DG_TARGET_KINGS + k);
    // Overrides the court pass for the default lists: with kings chosen and kings_type 2, SysKings
    // is hidden again though its label and choice stay shown.
    for (int k = DG_TARGET_BASE; k < DG_NUM_TARGETS; k++) s[kStandardList[k]].shown = (char)(t == k && kind && *kind == 0);
    s["SysShape"].shown = (char)(t == DG_TARGET_SHAPES);

    for (const char* id : {"MainPipW", "MainPipH", "MainPipsW", "MainPipsH"}) s[id].enabled = g.main_pips_on != 0;
    for (const char* id : {"SidePipsX", "SidePipsY", "SidePipsW", "SidePipsH"}) s[id].enabled = g.side_pips_on != 0;
    for (const char* id : {"RankX", "RankY", "RankW", "RankH"}) s[id].enabled = g.ranks_on != 0;
    s["Shape"].shown = 0;
    const char colours = g.suits_no_colours == 0;
    const char four = cards->DecksGetFourColourSetting() != 0;
    s["HeartsCol"].enabled = s["SpadesCol"].enabled = colours;
    // Diamonds and clubs need both conditions: colours in use and the four colour setting on.
    s["DiamondsCol"].enabled = s["ClubsCol"].enabled = (char)(colours && four);
    s["DiamondsLock"].shown = s["ClubsLock"].shown = 0;
    s["AcesCenterPipText"].enabled = s["AcesCenterPip"].enabled = d->aces_type > 0;
    s["BaseCol"].enabled = g.use_base_col != 0;
    return s;
}

// Generates the sample cards of the current target between the prepare and cleanup calls; cleanup
// is reached only when preparing succeeded. Success sets changed, which later makes Finish rebuild
// the whole deck.
char DeckGenModel::RegenerateSamples()
{
    Cards* cards = DeckGenModelCardsOf(game);
    if (!cards) return 0;
    DeckGenApplyFilenameSettings(game, 0);
    if (cards->GeneratePrepareForGenerating() == 0) return 0;
    const int t = Target();
    for (int i = 0; i < dg_num_cards_displayed[t]; i++) {
        int suit, rank;
        DeckGenCardFromName(dg_cards_displayed[t][i], &suit, &rank);
        if (rank > 0) cards->GenerateASingleCard(suit, rank);
    }
    cards->GenerateCleanupAfterGenerating();
    changed = 1;
    return 1;
}

// Gives an empty string when there is no file to edit or watch: no cards, a target without a kind,
// kind 0, or no path found.
std::string DeckGenModel::ElementFile() const
{
    Cards* cards = DeckGenModelCardsOf(game);
    const int t = Target();
    EngInt32* kind = cards ? DeckGenTargetKind(&cards->decks_deck_settings, t) : nullptr;
    if (!kind || *kind == 0) return "";
    char* path = cards->GenerateLoadElementTexture(DeckGenTargetElement(t), nullptr, 1);
    return path ? path : "";
}

// With reset set, takes the current stamp as the baseline and reports nothing. That is needed when
// another file becomes current, whose stamp would otherwise be compared with the old file's.
char DeckGenModel::CheckCustomFileModifiedTime(char reset)
{
    std::string file = ElementFile();
    if (file.empty()) return 0;
    DeckGenFileStamp now = DeckGenStampFile(file.c_str());
    if (reset) {
        watched = now;
        return 0;
    }
    if (now == watched) return 0;
    // Stored before reporting, so one save is reported once.
    watched = now;
    return 1;
}

// Looks at the file at most once per unit of now: after a poll at 10.0, a call at 10.5 returns at
// once and one at 11.0 polls again. Returns 1 when a change was seen.
char DeckGenModel::Tick(double now)
{
    if (now < next_poll) return 0;
    next_poll = now + 1.0;
    if (!CheckCustomFileModifiedTime(0)) return 0;
    RegenerateSamples();
    return 1;
}

// The checks run in a fixed order and the first failure decides the answer, so a missing editor is
// reported even in full screen.
DeckGenEditResult DeckGenModel::EditElement(const DeckGenOptions& options, char windowed)
{
    // The length is bounded by the field's size, so a path filling it without a terminator is not
    // read past its end.
    std::string editor(options.photo_editor, strnlen(options.photo_editor, sizeof(options.photo_editor)));
    if (editor.empty() || !EngFileExists(editor.c_str())) return DG_EDIT_NO_EDITOR;
    if (!windowed) return DG_EDIT_FULL_SCREEN;
    std::string file = ElementFile();
    if (Target() < DG_TARGET_SHAPES || file.empty()) return DG_EDIT_NO_FILE;
    return EngLaunchAppWithFile_LNX(editor.c_str(), file.c_str()) == 0 ? DG_EDIT_STARTED : DG_EDIT_FAILED;
}

void DeckGenModel::DeleteGeneratedImagesOfBothModes()
{
    Cards* cards = DeckGenModelCardsOf(game);
    DeckOptions* opts = game ? game->GetDeckOptions() : nullptr;
    if (!cards || !opts) return;
    const char mode = cards->DecksGetFourColourSetting();
    // The current mode comes first, then the other: mode 1 gives 1, 0. The path is updated after
    // each switch, and a failed update skips the deletion.
    for (char m : {mode, (char)!mode}) {
        cards->DecksSetFourColourSetting(m);
        if (!cards->DecksUpdateGeneratedPathForDeck(opts->deck_num)) continue;
        DeckGenDeleteFolderFiles(cards->GenerateGetGeneratedCardsPath(), ".tga");
    }
    // Puts back the player's mode and its path, which the loop left on the other mode.
    cards->DecksSetFourColourSetting(mode);
    cards->DecksUpdateGeneratedPathForDeck(opts->deck_num);
}

// Settings are saved even when no samples were made; the rebuild runs only if changed is set.
// Returns 1 when it ran.
char DeckGenModel::Finish()
{
    Cards* cards = DeckGenModelCardsOf(game);
    if (!cards) return 0;
    DeckGenSaveSettings(game);
    if (!changed) return 0;
    DeckScreensWithNotice(game, "DeckGen_GenDeckMessage", [this, cards] {
        // Old images go before generating, since deleting afterwards could remove the new ones.
        DeleteGeneratedImagesOfBothModes();
        cards->SetCardsNeedGeneratingFlag();
        if (game->GetLoadCards()) game->GetLoadCards()->GenerateDeckIfNeeded(0, 0);
    });
    DecksCheckIfDeckChanged(game, 1, 1);
    // Cleared so that another Finish without new samples only saves the settings.
    changed = 0;
    return 1;
}
