/*
 * Composes a recommendation mail and hands it to the server's script as one enciphered query
 * value. RecommendSend checks its input and the configuration first, then builds, enciphers and
 * sends the text, and counts only the script's explicit yes as success.
 */
#include "Online/Recommend.h"

#include <cstdlib>
#include <cstring>

#include "Engine/EngCodec.h"
#include "Engine/EngDebug.h"
#include "Engine/EngSettings.h"
#include "Engine/EngString.h"
#include "Online/CurlInterface.h"
#include "Online/OnlineSettings.h"

namespace {

EngInt16 rec_cur_game = 0;
// Set by the first successful send and not cleared here, so it covers the whole run.
char rec_sent_some = 0;

enum { RECOMMEND_REPLY_MAX = 2064, MAX_DATA = 4000 };

// What the web fallback sends: six fields joined by line feeds.
std::string Payload(const char* sender, const char* name, const char* address, const std::string& body)
{
    // The second field is left empty, and the body comes last because it contains line feeds
    // itself.
    return std::string(sender) + "\n\n" + name + "\n" + address + "\nGreat Game\n" + body;
}

}  // namespace

char RecommendSetupGame(EngInt16 n)
{
    // Game 0 is the one game accepted; a refused number leaves the current one unchanged.
    if (n != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad rec game num %d.", n);
        return 0;
    }
    rec_cur_game = n;
    return 1;
}

char RecommendWereSomeSent() { return rec_sent_some; }

void RecommendExit() {}

std::string RecommendBody(const char* first_name)
{
    std::string site = OnlineSetting("WebSiteAddress");
    std::string body;
    // Without a first name the greeting line is left out and the text starts with the
    // recommendation.
    if (first_name && first_name[0]) body += std::string(first_name) + ",\n\n";
    body += "Have a look at this solitaire game - it's pretty cool...\n\n\n\n";
    body += "Vellamy by Brackwen:\n\n";
    body += "Linux Version:\n" + site + "/linux/downloads/\n\n";
    body += "HomePage:\n" + site + "/vellamy/\n\n";
    body += "Pics:\n" + site + "/vellamy/pictures/\n\n";
    return body;
}

char RecommendSend(const char* sender, const char* address, const char* first_name, const char* name)
{
    if (!address || !EngMiscIsEmailAddressValid(address, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Email is not valid.");
        return 0;
    }
    if (rec_cur_game != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Unknown game.");
        return 0;
    }
    // Returns without logging, as an unconfigured server is an expected state.
    if (!OnlineServerConfigured()) return 0;
    const char* key = EngSettingsGetString("RecommendBlowfishKey");
    const std::string base = OnlineServerUrl("/cgi-bin/common/misc/ParseData.cgi");
    if (!key || base.empty()) return 0;
    const std::string payload = Payload(sender ? sender : "", name ? name : "", address, RecommendBody(first_name));
    // The terminating zero is enciphered with the text.
    char* data = EngZLibEncryptCompressAndEncodeToBase64Data(key, payload.c_str(),
                                                              static_cast<unsigned>(payload.size() + 1));
    if (!data) return 0;
    const std::string query = std::string("data=") + data;
    // The enciphered text belongs to the caller and is released once copied into the query.
    EngFree(data, 0, nullptr);
    // The limit includes the five characters of data=, which leaves 3995 for the enciphered text.
    if (query.size() > MAX_DATA) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Request too long.");
        return 0;
    }
    CurlInterface reader("Rec", 0);
    if (!reader.DownloadFromUrl(base.c_str(), query.c_str(), RECOMMEND_REPLY_MAX, 0, 15, nullptr) ||
        !reader.GetDownloadedData()) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not connect to URL.");
        return 0;
    }
    // The reply must be exactly Y; even a trailing line feed counts as a failure.
    if (strcmp(reader.GetDownloadedData(), "Y") != 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Got unexpected result from web.");
        return 0;
    }
    rec_sent_some = 1;
    return 1;
}
