// The score object's world part: the world table of the current solitaire,
// the player's score set and range on the maker's server, and sending the
// player's best local scores to it.
#include <cstdio>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngLanguages.h"
#include "Engine/MWin/MWin.h"
#include "Game/Game.h"
#include "Game/Resolution.h"
#include "Game/Score.h"
#include "Game/UserClass.h"
#include "Online/ScoresMain.h"
#include "Online/ScoresSubmit.h"
#include "Rules/GenClass.h"

namespace {

// SubmitScore and the ScoresMain object both take the version from here, so sending and fetching
// name the same one.
enum { WORLD_GAME_VERSION = 600, WORLD_MAX_SCORES = 100, WORLD_MINUTES = 60 };

}  // namespace

// Plain function for the yes/no popup in SubmitScore, which hands over the score object as
// context; the player's answer is passed on unchanged.
void Score::DeleteSeededGameScores_Static(MWin*, char answer, void* score) {
    if (score) static_cast<Score*>(score)->DeleteSeededGameScores(answer);
}

// Either hook may be null, as each is tested before it is called.
void Score::WorldSetScreenHooks(void (*info_message)(const char*), void (*done_adding)(char)) {
    world_info_message = info_message;
    world_done_adding = done_adding;
}

// Sends one score unless it is missing, zero or from a chosen deal. What follows depends on the
// answer: the cached world lists are dropped, or the out-of-date notice is set up. Other results
// change nothing here.
void Score::SubmitScore(const ScoresScore* entry) {
    const char* internal = EngLanguagesGetStringIfExists("Score_InternetInternalError", "Internal Error");
    // Both cases show the same message, but only a null entry is logged as an error.
    if (!entry || entry->score == 0) {
        if (!entry) DebugErrorAlt(__PRETTY_FUNCTION__, "Internal Error");
        if (mwin && mwin->IsOn()) mwin->PopupMessage(internal);
        return;
    }
    if (entry->chosen_number) {
        // A deal of a chosen number is never sent; the player may drop those scores.
        if (mwin && mwin->IsOn())
            mwin->PopupYesNo(nullptr,
                             EngLanguagesGetStringIfExists("Score_InternetGameNumberMessage",
                                                           "Scores of games started from a number you chose cannot be "
                                                           "submitted.\n\nDelete your scores of such games?"),
                             DeleteSeededGameScores_Static, this);
        return;
    }
    UserClass* user = game->GetUser();
    // Without a loaded player there are no options, and the submit call gets null in place of the
    // address of world_min_score.
    UserGameOptionsGame* options = user && user->IsLoaded() ? user->GetGameOptionsForCurrentGame() : nullptr;
    const ScoresSubmitResult r = ScoresSubmitScore(SCORES_PROGRAM_GAME, WORLD_GAME_VERSION,
                                                   WorldGetSetNumFromCurrentGame(0), entry, mwin,
                                                   options ? &options->world_min_score : nullptr);
    // "Already as good or better" is also the answer to a score sent again
    // after its first answer was lost on the way: the world lists may hold it
    // since the cached ones were fetched.
    if (r == SCORES_SUBMIT_SUBMITTED || r == SCORES_SUBMIT_UPDATED || r == SCORES_SUBMIT_BETTER_EXISTS) {
        // Must come before the hook: a hook that asks for world scores then gets a newly made
        // ScoresMain and not the old list.
        WorldAllScoresForCurrentGameNeedToBeUpdated();
        if (world_done_adding) world_done_adding(1);
    } else if (r == SCORES_SUBMIT_OUT_OF_DATE) {
        // Both fields are set before the save so that the saved settings include them.
        resolution.show_dialog = 1;
        resolution.check_date = EngMiscDate{0, 0, 0};
        ResolutionSaveSettings();
    }
}

// A null best score is passed on as it is; SubmitScore logs it and shows the internal error.
void Score::SubmitBestScoreForCurrentGameAndRange(ScoresRange range) {
    SubmitScore(GetUsersBestScoreForCurrentGameAndRange(range));
}

void Score::SubmitBestScoreForCurrentGame() { SubmitScore(GetUsersBestScoreForCurrentGame()); }

// Builds the number that names the score set from the solitaire's name code, the player's game
// speed and raw. Returns 0 when there is no current solitaire or it has no code.
EngUInt32 Score::WorldGetSetNumFromCurrentGame(char raw) {
    const int n = gen ? gen->GetCurrentGame() : -1;
    // The index is checked before the lookup, so -1 for a missing gen ends as a null code.
    const char* code = n >= 0 && n < gen->GetNumCurrentGames() ? gen->GamesGetGameNameCode(n) : nullptr;
    if (!code || !code[0]) return 0;
    // A character outside A to Z and 0 to 9 is only logged; the code still goes to the codec.
    for (const char* p = code; *p; p++) {
        if (!((*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')))
            DebugErrorAlt(__PRETTY_FUNCTION__, "Unexpected char %c = %d in game_code <%s>", *p, *p, code);
    }
    UserClass* user = game->GetUser();
    const int speed = user && user->IsLoaded() ? user->info.game_speed : 0;
    const EngUInt32 set = ScoresCodecSetNumber(code, speed, raw != 0);
    // 4294967295 is the largest 32-bit value and marks a code that did not fit. It is logged and
    // still returned, so callers get this value.
    if (set == 4294967295u) DebugErrorAlt(__PRETTY_FUNCTION__, "Set num too long in game_code <%s>", code);
    return set;
}

// Replaces the world object. Set number, range and update setting are read here and handed to the
// constructor, so a later change of solitaire or range needs a new object.
char Score::WorldCreateScoresMainInstance() {
    WorldExit();
    UserClass* user = game->GetUser();
    const int range = user && user->IsLoaded() ? user->info.scores_range : 0;
    const char update = user && user->IsLoaded() ? (char)user->info.update_world_scores : 0;
    // The nothrow form gives null when memory runs out, which the test below relies on. The mask
    // keeps the range within 0 to 3: a stored 5 becomes 1.
    world = new (std::nothrow) ScoresMain(SCORES_PROGRAM_GAME, WORLD_GAME_VERSION, WORLD_MAX_SCORES,
                                          WorldGetSetNumFromCurrentGame(0), (ScoresRange)(range & 3), nullptr, update,
                                          WORLD_MINUTES);
    if (!world) DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
    return world != nullptr;
}

// The world object is made on first use, and again after WorldExit; 0 is returned if that fails.
char Score::WorldUpdate() {
    if (!world && !WorldCreateScoresMainInstance()) return 0;
    return world->Update();
}

char Score::WorldUpdateIfNeeded() {
    if (!world && !WorldCreateScoresMainInstance()) return 0;
    return world->UpdateIfNeeded();
}

// Unlike the update calls, this makes no object: without one nothing can be updating.
char Score::WorldIsUpdating() { return world ? world->IsUpdating() : 0; }

// Passes on the world object's answer, shows its message through the hook and, on 1, prepares the
// new list. Calling it before an update has made the object is logged as an error.
char Score::WorldIsUpdateFinished() {
    if (!world) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Class not setup.");
        return 0;
    }
    int status = ENG_INTERNET_READ_IDLE;
    const char* message = nullptr;
    const char r = world->IsUpdateFinished(&status, &message);
    // A message from the world object takes precedence; the built-in out-of-date text is used only
    // when there is none.
    if (message && message[0]) {
        if (world_info_message) world_info_message(message);
    } else if (status == SCORES_STATUS_OUT_OF_DATE && world_info_message) {
        world_info_message(EngLanguagesGetStringIfExists(
            "Scores_OldVersionNormal", "This game is out of date - you need to download the latest version."));
    }
    if (r == 1) {
        // These three fields get fixed values in every entry, so none counts as a deal of a chosen
        // number or as the newest score. A null list skips the loop.
        ScoresScore* list = world->GetScoresList(0);
        for (EngInt32 i = 0; list && i < world->GetNumScores(); i++) {
            list[i].completed = -1;
            list[i].chosen_number = 0;
            list[i].newest = 0;
        }
    }
    return r;
}

// The list comes from the world object, so ask for it again after anything that calls WorldExit.
ScoresScore* Score::WorldGetScores() { return world ? world->GetScoresList(0) : nullptr; }

EngInt32 Score::WorldGetNumScores() { return world ? world->GetNumScores() : 0; }

// May be called repeatedly, since deleting null does nothing. The null pointer makes the next
// WorldUpdate build a new object.
void Score::WorldExit() {
    delete world;
    world = nullptr;
}

void Score::WorldNewGameOrRangeSelected() {
    WorldExit();
    Exit();
}

// Drops the world object and deletes the scores file of each of the four ranges. The object is
// dropped even when no player is loaded; the files are then left.
void Score::WorldAllScoresForCurrentGameNeedToBeUpdated() {
    WorldExit();
    UserClass* user = game->GetUser();
    if (!user || !user->IsLoaded()) return;
    const EngUInt8 kept = user->info.scores_range;
    // WorldCreateScoresMainInstance reads the range from the player's settings, so the setting
    // itself is stepped through 0 to 3 and put back afterwards. An early return inside this loop
    // would leave the player with the wrong range.
    for (EngUInt8 range = 0; range < 4; range++) {
        user->info.scores_range = range;
        if (WorldCreateScoresMainInstance()) world->DeleteScoresFilename();
        WorldExit();
    }
    user->info.scores_range = kept;
}

// Needs an existing world object and makes none, because the entry to delete should come from a
// list already fetched.
char Score::WorldDeleteOnlineScore(ScoresScore* entry) {
    if (!world) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No scores main");
        return 0;
    }
    return world->DeleteOnlineScore(entry);
}
