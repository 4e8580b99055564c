// The start-up dialog's state and the effects of its commands.
#include "Game/ResolutionDialogModel.h"

#include <cstdio>

#include "Engine/EngDebug.h"

// ResModeChanged reads this text back with the same pattern and SettingsSetup compares it whole,
// so a change of format must be made in both places.
std::string ResolutionModeText(int width, int height, int bpp) {
    char text[64];
    snprintf(text, sizeof(text), "%d x %d x %d", width, height, bpp);
    return text;
}

namespace {

// `grid` is the format string and must hold exactly one %s: "Low" with "%s [2x2]" gives "Low
// [2x2]".
std::string AAText(const char* level, const char* grid) {
    char text[64];
    snprintf(text, sizeof(text), grid, level);
    return text;
}

// Each mode has its own anti-aliasing level, so the menu edits the one belonging to the mode
// chosen at that moment.
int* CurrentAA(ResolutionSettings* r) { return r->windowed ? &r->win_aa : &r->fs_aa; }

// The highest byte comes first, matching RES_FOURCC: 0x4D4F4445 gives "MODE".
std::string ResolutionDialogModelFourChars(EngUInt32 code) {
    char text[5] = {(char)(code >> 24), (char)(code >> 16), (char)(code >> 8), (char)code, 0};
    return text;
}

}  // namespace

ResolutionDialogModel::ResolutionDialogModel(ResolutionSettings* record, ResolutionClosestModeFn closest)
    : r(record), closest_mode(closest) {}

// Items and mode rows share their index. The "No Resolution Modes" item is 0 while the mode count
// is also 0, so it gives null and can never be applied as a mode.
const EngResMode* ResolutionDialogModel::ModeOfItem(int item) const {
    if (item < 0 || item >= eng_num_res_modes || item >= (int)res_items.size()) return nullptr;
    return &eng_res_modes[item];
}

void ResolutionDialogModel::Build() {
    res_items.clear();
    for (int i = 0; i < eng_num_res_modes; i++)
        res_items.push_back(ResolutionModeText(eng_res_modes[i].width, eng_res_modes[i].height, eng_res_modes[i].bpp));
    if (res_items.empty()) res_items.push_back("No Resolution Modes");
    aa_items = {"Off", AAText("Low", "%s [2x2]"), AAText("Med", "%s [4x4]"), AAText("High", "%s [8x8]")};
    sound_items = {"Off", "On"};
    table_items = {"Low", "Medium", "High"};
    card_items = {"Low", "Medium", "High", "High Blurred"};
    // Comes last because it looks up the record's mode among the items just filled.
    SettingsSetup();
}

// Selects the record's rate, or the last one listed when the mode lacks it: with rates 60 and 75,
// a record of 60 selects item 0 and a record of 50 selects item 1. A mode without rates leaves the
// choice at -1. The menu is enabled only when there are at least two rates to choose from.
void ResolutionDialogModel::RebuildRefreshList(const EngResMode& mode) {
    refresh_items.clear();
    refresh_choice = -1;
    for (int i = 0; i < mode.num_rates && i < ENG_RES_MODE_MAX_RATES; i++) {
        char text[32];
        // A display that does not tell its rate reports 0: it runs at its own.
        if (mode.rates[i] > 0)
            snprintf(text, sizeof(text), "%d Hz", mode.rates[i]);
        else
            snprintf(text, sizeof(text), "Default");
        refresh_items.push_back(text);
        if (mode.rates[i] == r->fs_refresh) refresh_choice = i;
    }
    if (refresh_choice < 0) refresh_choice = (int)refresh_items.size() - 1;
    refresh_enabled = mode.num_rates >= 2;
}

// Also writes to the record: in full screen its mode is first replaced by the closest one the
// display offers, so that the text search below can find it. In window mode the full-screen values
// stay untouched.
void ResolutionDialogModel::SettingsSetup() {
    res_enabled = refresh_enabled = mode_enabled = 1;
    const int aa = *CurrentAA(r);
    aa_choice = aa == 8 ? 3 : aa == 4 ? 2 : aa == 2 ? 1 : 0;
    // An unknown card quality is shown as medium, an unknown table quality as low; the record is
    // not corrected here.
    card_choice = (r->card_quality == 0 || r->card_quality == 2 || r->card_quality == 3) ? r->card_quality : 1;
    table_choice = (r->table_quality == 2 || r->table_quality == 1) ? r->table_quality : 0;
    sound_choice = r->sound == 1 ? 1 : 0;
    if (!r->windowed && closest_mode) {
        int w = r->fs_width, h = r->fs_height, bpp = r->fs_bpp, rate = r->fs_refresh;
        if (closest_mode(&w, &h, &bpp, &rate)) {
            r->fs_width = w;
            r->fs_height = h;
            r->fs_bpp = bpp;
            r->fs_refresh = rate;
        }
    }
    const std::string wanted = ResolutionModeText(r->fs_width, r->fs_height, r->fs_bpp);
    res_choice = -1;
    // With two equal texts the later item is selected. ModeOfItem keeps the placeholder item from
    // being taken for a mode.
    for (int i = 0; i < (int)res_items.size(); i++)
        if (res_items[i] == wanted && ModeOfItem(i)) res_choice = i;
    if (res_choice >= 0) {
        RebuildRefreshList(*ModeOfItem(res_choice));
    } else {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        refresh_enabled = 0;
    }
    mode_choice = r->windowed ? 1 : 0;
    // Must follow RebuildRefreshList, which sets refresh_enabled from the number of rates; a
    // window uses neither menu.
    if (r->windowed) res_enabled = refresh_enabled = 0;
}

// Carries the menus' choices into the record's full-screen fields, then lets SettingsSetup select
// again from the record. A refresh pick passes 1, because a rebuild would select the record's old
// rate and lose the pick.
void ResolutionDialogModel::ResModeChanged(char keep_refresh_list) {
    const EngResMode* mode = ModeOfItem(res_choice);
    if (!mode) return;
    if (!keep_refresh_list) {
        // The new mode's rates; the record's rate stays chosen when it has it.
        RebuildRefreshList(*mode);
    }
    if (refresh_choice < 0 || refresh_choice >= (int)refresh_items.size()) return;
    int w = 0, h = 0, bpp = 0, rate = 0;
    if (sscanf(res_items[res_choice].c_str(), "%d x %d x %d", &w, &h, &bpp) != 3) return;
    // "Default" holds no number, so it is stored as rate 0, the value it was made from.
    if (sscanf(refresh_items[refresh_choice].c_str(), "%d Hz", &rate) != 1) rate = 0;
    r->fs_width = w;
    r->fs_height = h;
    r->fs_bpp = bpp;
    r->fs_refresh = rate;
    SettingsSetup();
}

ResolutionDialogAction ResolutionDialogModel::Command(EngUInt32 command, int choice) {
    switch (command) {
    case RES_CMD_MODE:
        r->windowed = choice == 1 ? 1 : 0;
        mode_choice = r->windowed;
        ResModeChanged(0);
        // Needed even though ResModeChanged ends with the same call: that one returns early when
        // no mode is selected, and the enabled flags and the anti-aliasing choice must still
        // follow the new mode.
        SettingsSetup();
        return RES_ACTION_HANDLED;
    case RES_CMD_RES:
        res_choice = choice;
        ResModeChanged(0);
        return RES_ACTION_HANDLED;
    case RES_CMD_FREQ:
        refresh_choice = choice;
        ResModeChanged(1);
        return RES_ACTION_HANDLED;
    // Items 0 to 3 stand for the levels 0, 2, 4 and 8. Another choice, such as -1 for no
    // selection, turns anti-aliasing off.
    case RES_CMD_ANTI:
        *CurrentAA(r) = choice == 3 ? 8 : choice == 2 ? 4 : choice == 1 ? 2 : 0;
        aa_choice = choice >= 0 && choice <= 3 ? choice : 0;
        return RES_ACTION_HANDLED;
    case RES_CMD_CTXQ:
        // Without a valid choice the card quality becomes medium, and the table quality below
        // becomes low, as in SettingsSetup.
        r->card_quality = (choice == 0 || choice == 2 || choice == 3) ? (EngUInt8)choice : 1;
        card_choice = r->card_quality;
        return RES_ACTION_HANDLED;
    case RES_CMD_TTXQ:
        r->table_quality = (choice == 2 || choice == 1) ? (EngUInt8)choice : 0;
        table_choice = r->table_quality;
        return RES_ACTION_HANDLED;
    case RES_CMD_SOUN:
        r->sound = choice == 1 ? 1 : 0;
        sound_choice = r->sound;
        return RES_ACTION_HANDLED;
    case RES_CMD_AAHE: return RES_ACTION_ANTIALIASING_INFO;
    case RES_CMD_ONEB: return RES_ACTION_ONE_BUTTON_INFO;
    case RES_CMD_NEWV: return RES_ACTION_VERSION_CHECK;
    case RES_CMD_STAR: return RES_ACTION_START;
    case RES_CMD_DONE:
    case RES_CMD_QUIT: return RES_ACTION_QUIT;
    case RES_CMD_SWIN: return RES_ACTION_HANDLED;
    // A control without a command sends 0; that is no error, so nothing is reported.
    case 0: return RES_ACTION_NOT_HANDLED;
    default:
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected command id: %s", ResolutionDialogModelFourChars(command).c_str());
        return RES_ACTION_NOT_HANDLED;
    }
}
