// Sending one best score to the world table of the maker's server: the
// entry becomes a fixed-width record, enciphered with Blowfish under the
// submission key (setting "ScoreBlowfishKey"), written as three decimal
// digits per byte and sent with one blocking GET; the server's verdict is
// returned, and shown to the player when the toolkit is given.
#pragma once
#include "Engine/EngTypes.h"
#include "Online/Codec/ScoresCodec.h"
#include "Online/ScoresMain.h"

class MWin;

enum ScoresSubmitResult {
    SCORES_SUBMIT_NOT_CONFIGURED = -4,
    SCORES_SUBMIT_BAD_REPLY = -3,
    SCORES_SUBMIT_NO_CONNECTION = -2,
    SCORES_SUBMIT_ERROR = -1,
    SCORES_SUBMIT_TOO_LOW = 3,
    SCORES_SUBMIT_SUBMITTED = 4,
    SCORES_SUBMIT_UPDATED = 5,
    SCORES_SUBMIT_BETTER_EXISTS = 6,
    SCORES_SUBMIT_OUT_OF_DATE = 7,
};

// The platform letter this program sends.
#define SCORES_SUBMIT_PLATFORM 'L'

// Whether the settings give what a submission needs: the key and the
// server's address.
char ScoresSubmitIsSetUp();

ScoresSubmitResult ScoresSubmitScore(ScoresProgram program, EngUInt16 game_version, EngUInt32 set,
                                     const ScoresScore* entry, MWin* mwin, EngInt32* minimum);

// The request of an entry: the server's address, the script, the platform
// letter and the 546 digits. Empty when the entry cannot be written or
// enciphered.
std::string ScoresSubmitBuildRequest(ScoresProgram program, EngUInt16 game_version, EngUInt32 set,
                                     const ScoresScore* entry);
// Judges a reply of the server, as ScoresSubmitScore does after its read.
ScoresSubmitResult ScoresSubmitJudgeReply(const char* reply, EngUInt16 game_version, MWin* mwin, EngInt32* minimum);

char ScoresSubmitDoInternetTest(char* text, int size);
