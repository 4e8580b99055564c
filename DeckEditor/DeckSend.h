// Sending a user deck to the maker: the deck's settings and its own element
// pictures packed into one package, compressed as one zlib stream, then
// three blocking transfers: the server's permission, the upload by FTP to
// the publishing account (settings DeckUploadAddress, DeckUploadUser and
// DeckUploadPassword) and the announcement that makes the server take it.
// Every transfer has time-outs; the upload counts only when every byte went.
#pragma once
#include <string>

#include "Cards/CardsDecks.h"
#include "Engine/EngMisc.h"
#include "Engine/EngTypes.h"

enum {
    DECK_SEND_ELEMENTS = 11,     // shape, base, suits, ranks, aces, kings, queens, jacks, back, overlay, side
    DECK_SEND_HEADER = 560,
    DECK_SEND_PROTOCOL = 430,    // the upload protocol version of this program
    DECK_SEND_BLOCK = 8192,      // bytes handed to the upload at a time
    DECK_SEND_REPLY_MAX = 511,
};

// What a package is made of.
struct DeckSendInput {
    std::string author;      // at most 64 characters are sent
    std::string country;     // the country's name, at most 127 characters
    std::string deck_name;   // at most 31 characters
    CardsDeckSettings deck;
    CardsGenSettings gen;
    std::string element_files[DECK_SEND_ELEMENTS];  // the element pictures (only the deck's own are read)
    std::string player_name;
    EngUInt32 player_id;
    EngMiscDate today;
};

// What the player is told at the end of a send.
struct DeckSendReport {
    int result = 0;       // 1 sent, 0 nothing sent (no message), -1 failed with a message
    std::string title;    // may be empty: no title
    std::string text;
    bool old_version = false;  // the server runs a newer protocol: show the start-up dialog next time
};

// Whether an element is the deck's own picture and so is sent: base, suits,
// ranks, kings, queens and jacks of kind 1, aces of kind 1 or 2.
bool DeckSendElementIsOwn(const CardsDeckSettings& deck, int element);
// The uncompressed package; false and an "Internal Error" text on failure
// (an own element whose file is missing or unreadable).
bool DeckSendBuildPackage(const DeckSendInput& in, std::string* package, std::string* problem);
// The zlib stream (level 9) of a package, in a buffer sized by compressBound.
bool DeckSendCompress(const std::string& package, std::string* compressed);
// "YYYYMMDD_<name>_<id>.deck", the name as it stands (the upload address
// percent-encodes it).
std::string DeckSendFileName(const DeckSendInput& in);

// 1 when the maker's server and the upload address name real hosts (not the
// placeholder the settings come with); while they do not, nothing is sent.
char DeckSendConfigured();
// Packs and sends; status(text) announces each step (and the upload's
// percentage) while the transfers block.
DeckSendReport DeckSendTheDeck(const DeckSendInput& in, void (*status)(const char* text, void* context),
                               void* context);

// The replies judged as the screen shows them (exposed for tests).
DeckSendReport DeckSendJudgePermission(const std::string& reply, bool got_reply);
DeckSendReport DeckSendJudgeAnnouncement(const std::string& reply, bool got_reply);
