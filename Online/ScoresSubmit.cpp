/*
 * Sends one score to the server and turns the answer into a ScoresSubmitResult, with messages for
 * the player where these are allowed. ScoresSubmitScore checks the entry, the configuration and
 * the connection in that order, has ScoresSubmitBuildRequest encode the entry, reads the reply
 * while the caller waits and passes it to ScoresSubmitJudgeReply. Results above zero are verdicts
 * of the server, and those below zero mean that no usable verdict came. Nothing is kept between
 * calls.
 */
#include "Online/ScoresSubmit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngCodec.h"
#include "Engine/EngDebug.h"
#include "Engine/EngLinks.h"
#include "Engine/EngSettings.h"
#include "Online/EngInternet.h"
#include "Online/OnlineMessages.h"
#include "Online/OnlineSettings.h"

namespace {

enum { SUBMIT_REPLY_MAX = 1023 };

// Where a submission's messages go: nowhere when popups are not allowed.
struct Popups {
    MWin* mwin;
    char on;
};

// The permission is worked out once per call and carried in Popups, so the branches below can
// report without testing it again.
void Show(const Popups& p, const char* title, const char* text)
{
    if (p.on) OnlineMessage(p.mwin, title, text);
}

const char* ErrorTitle() { return OnlineText("Common_Error", "Error"); }
const char* SorryTitle() { return OnlineText("Score_InternetSorry", "Sorry"); }
const char* CongratsTitle() { return OnlineText("Scores_Congratulations", "Congratulations!"); }

// One decimal digit at most; ScoresSubmitScore refuses an entry with a flag outside this range
// before the record is built.
bool FlagOk(EngInt8 v) { return v >= 0 && v <= 9; }

// Reads two numbers, the version the server compared and its newest one. For game version 100,
// "100 120" is out of date; "100 100", "100 90" and "120 130" are errors, each with its own text
// so that a report shows which case occurred.
ScoresSubmitResult JudgeVersion(const char* args, EngUInt16 game_version, const Popups& mwin)
{
    // A number missing from the reply stays 0 and so leads to one of the error texts.
    unsigned a = 0, b = 0;
    sscanf(args, "%u %u", &a, &b);
    char text[128];
    if (game_version == a && game_version < b) {
        Show(mwin, nullptr,
             OnlineText("Scores_OldVersionNormal", "This game is out of date - you need to download the latest version."));
        return SCORES_SUBMIT_OUT_OF_DATE;
    }
    if (game_version == a && game_version == b)
        snprintf(text, sizeof(text), "Problem reading high scores list  [V SAME %d]", game_version);
    else if (game_version == a)
        snprintf(text, sizeof(text), "Problem reading high scores list  [V%d > V%u]", game_version, b);
    else
        snprintf(text, sizeof(text), "Problem reading high scores list  [GV%d > CGV%u]", game_version, a);
    Show(mwin, ErrorTitle(), text);
    return SCORES_SUBMIT_ERROR;
}

}  // namespace

char ScoresSubmitIsSetUp()
{
    const char* key = EngSettingsGetString("ScoreBlowfishKey");
    return key && *key && OnlineServerConfigured();
}

// Each step depends on the one before, and the first failure gives an empty string. The record is
// written as text, its length is checked twice, and it is then enciphered in place, so the plain
// text is gone afterwards.
std::string ScoresSubmitBuildRequest(ScoresProgram program, EngUInt16 game_version, EngUInt32 set,
                                     const ScoresScore* entry)
{
    const char* key = EngSettingsGetString("ScoreBlowfishKey");
    std::string base = OnlineServerUrl("/cgi-bin/common/scores/ScoresAdd.cgi?hs=");
    char record[SCORES_SUBMIT_RECORD_LENGTH + 64];
    if (!key || base.empty() ||
        ScoresCodecWriteSubmitRecord(entry, game_version, set, program, record) != SCORES_SUBMIT_RECORD_LENGTH ||
        strlen(record) != SCORES_SUBMIT_RECORD_LENGTH ||
        !EngEncryptionEncryptDataUsingBlowfishEncryption(key, record, SCORES_SUBMIT_RECORD_LENGTH))
        return "";
    char digits[SCORES_SUBMIT_DIGITS_LENGTH + 1];
    // Enciphered bytes can have any value, zero included, so the length is passed along instead of
    // being measured. Digits need no escaping in the address.
    ScoresCodecEncodeDigits(reinterpret_cast<const unsigned char*>(record), SCORES_SUBMIT_RECORD_LENGTH, digits);
    if (strlen(digits) != SCORES_SUBMIT_DIGITS_LENGTH) return "";
    // The string has to stand first: the platform letter is a single char, which is appended to it
    // as a character.
    return base + SCORES_SUBMIT_PLATFORM + digits;
}

ScoresSubmitResult ScoresSubmitJudgeReply(const char* reply, EngUInt16 game_version, MWin* toolkit, EngInt32* minimum)
{
    const Popups mwin = {toolkit, OnlineCanShowMessages(toolkit)};
    const size_t n = reply ? strlen(reply) : 0;
    // The shortest reply is a blank, a letter and two more characters, so reply + 3 below is still
    // inside the string. A longer text, such as an error page, is refused here.
    if (n < 4 || n > 19) {
        Show(mwin, ErrorTitle(),
             OnlineText("Score_InternetProblemCommunicating", "Problem encountered communicating with Brackwen"));
        return SCORES_SUBMIT_BAD_REPLY;
    }
    if (reply[0] != ' ') {
        Show(mwin, SorryTitle(), "Unknown problem while submitting.");
        return SCORES_SUBMIT_ERROR;
    }
    const char* args = reply + 3;
    switch (reply[1]) {
    case 'A':
        Show(mwin, CongratsTitle(), OnlineText("Score_SubmittedScore", "Your score was submitted successfully!"));
        return SCORES_SUBMIT_SUBMITTED;
    case 'B': {
        // " B 1500" gives 1500, both in the text and in *minimum. The other verdicts leave
        // *minimum as the caller set it.
        int least = 0;
        sscanf(args, "%d", &least);
        if (minimum) *minimum = least;
        char text[512];
        snprintf(text, sizeof(text), "%s %d",
                 OnlineText("Score_InternetScoreTooLowMinIs",
                            "Your score is too low for the internet high scores list.\n\nThe current minimum score "
                            "needed is:"),
                 least);
        Show(mwin, SorryTitle(), text);
        return SCORES_SUBMIT_TOO_LOW;
    }
    case 'C':
        Show(mwin, CongratsTitle(), OnlineText("Score_UpdatedScore", "Your score has been updated successfully!"));
        return SCORES_SUBMIT_UPDATED;
    case 'D':
        Show(mwin, nullptr,
             OnlineText("Score_BetterScoreExists", "You have already submitted as good a score or better."));
        return SCORES_SUBMIT_BETTER_EXISTS;
    case 'V':
        return JudgeVersion(args, game_version, mwin);
    case 'X':
        Show(mwin, SorryTitle(), "There was a problem submitting your score.");
        return SCORES_SUBMIT_ERROR;
    default:
        Show(mwin, SorryTitle(), "Unknown problem while submitting.");
        return SCORES_SUBMIT_ERROR;
    }
}

// Waits for the server's answer. Each failure ends the call with its own result, and nothing is
// sent until the entry, the configuration and the connection have passed.
ScoresSubmitResult ScoresSubmitScore(ScoresProgram program, EngUInt16 game_version, EngUInt32 set,
                                     const ScoresScore* entry, MWin* mwin, EngInt32* minimum)
{
    const Popups popups = {mwin, OnlineCanShowMessages(mwin)};
    const char* internal = OnlineText("Score_InternetInternalError", "Internal Error");
    if (!entry) DebugErrorAlt(__PRETTY_FUNCTION__, "Parameters error");
    // The null test has to come first, as the rest reads the entry. A score of 0 counts as no
    // score.
    if (!entry || entry->score == 0 || !entry->name[0] || entry->player_id == 0 || !FlagOk(entry->completed) ||
        !FlagOk(entry->chosen_number) || !FlagOk(entry->newest) || !FlagOk(entry->score_set)) {
        Show(popups, ErrorTitle(), internal);
        return SCORES_SUBMIT_ERROR;
    }
    if (!OnlineServerConfigured()) {
        Show(popups, nullptr, VariousNotConfiguredText());
        return SCORES_SUBMIT_NOT_CONFIGURED;
    }
    if (!EngInternetIsConnected()) {
        Show(popups, ErrorTitle(), OnlineText("Score_InternetNoConnection", "No connection to internet found"));
        return SCORES_SUBMIT_NO_CONNECTION;
    }
    std::string request = ScoresSubmitBuildRequest(program, game_version, set, entry);
    if (request.empty()) {
        Show(popups, ErrorTitle(), internal);
        return SCORES_SUBMIT_ERROR;
    }
    // Put up before the read, because the call below does not return until the server answers or
    // the read fails.
    if (popups.on) OnlineNotice(mwin, nullptr, OnlineText("Score_SubmittingScore", "Submitting your score..."));
    char reply[SUBMIT_REPLY_MAX + 1];
    EngUInt32 size = 0;
    const char r = EngInternetConnectAndReadURL(request.c_str(), reply, SUBMIT_REPLY_MAX, &size, nullptr, nullptr, 15, 0);
    // Zero means no connection and a negative value a failed read; only a positive one leaves a
    // reply to judge.
    if (r == 0) {
        Show(popups, ErrorTitle(), OnlineText("Scores_CouldNotConnect", "Could not connect to the internet."));
        return SCORES_SUBMIT_NO_CONNECTION;
    }
    if (r < 0) {
        Show(popups, ErrorTitle(),
             OnlineText("Score_InternetProblemCommunicating", "Problem encountered communicating with Brackwen"));
        return SCORES_SUBMIT_BAD_REPLY;
    }
    return ScoresSubmitJudgeReply(reply, game_version, popups.on ? mwin : nullptr, minimum);
}

// Sends a fixed entry to the server's test table, without messages as no toolkit is given. The
// fields not set here are zero, which passes the flag checks.
char ScoresSubmitDoInternetTest(char* text, int size)
{
    ScoresScore e{};
    e.score = 99;
    e.date.year = 2011;
    e.date.month = 1;
    e.date.day = 1;
    e.player_id = 1234;
    strcpy(e.name, "Test");
    strcpy(e.country, "IE");
    const ScoresSubmitResult r = ScoresSubmitScore(SCORES_PROGRAM_TEST, 100, 1, &e, nullptr, nullptr);
    // Any verdict passes, even a score that is too low, since it shows that the request was
    // understood.
    if (r > 0) return 1;
    DebugErrorAlt(__PRETTY_FUNCTION__, "Return: %d", static_cast<int>(r));
    snprintf(text, static_cast<size_t>(size), "Could not submit test score.");
    return 0;
}
