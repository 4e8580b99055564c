// The pages the server shows the player: the social network's invitation
// dialog, started for the game and ended with the words the game's browser
// looks for, and the page that tells a friend about one of the maker's
// programs through the player's own mail program (the server itself sends
// nothing to an address typed into a web page).
#include "Online/Codec/GameAdsTable.h"
#include "Server/ServerHandlers.h"

namespace {

// Text for an HTML page: the markup characters as entities.
std::string Html(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// A value for a URL's query: every byte but letters, digits and "-._~" as %XX.
std::string UrlValue(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The game's browser ends the invitation at a page holding one of these.
const char kThanks[] = "<body><center>Thanks!</center>";
const char kNoneSent[] = "<body><center>No invitations were sent.</center>";

std::string Page(const std::string& title, const std::string& head, const std::string& body)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Html(title) + "</title>" + head +
           "</head>" + body + "</html>\n";
}

// A program key as the game's advert table names it: letters only.
bool ProgramKey(const std::string& key)
{
    if (key.empty() || key.size() > 32) return false;
    for (char c : key)
        if (!isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string ServerHandlers::InvitePage(const ServerParams&, const std::string&)
{
    if (config_.facebook_web_address.empty() || config_.facebook_app_id.empty() || config_.public_address.empty())
        return Page("Invite friends", "", std::string(kNoneSent) + "<p>Inviting friends is not available.</p></body>");
    const std::string dialog = config_.facebook_web_address + "/dialog/apprequests?app_id=" +
                               UrlValue(config_.facebook_app_id) + "&message=" +
                               UrlValue("Come and play Vellamy with me!") + "&redirect_uri=" +
                               UrlValue(config_.public_address + "/facebook/vellamy_app/invite2.php");
    return Page("Invite friends", "<meta http-equiv=\"refresh\" content=\"0; url=" + Html(dialog) + "\">",
                "<body><p><a href=\"" + Html(dialog) + "\">Choose the friends to invite</a></p></body>");
}

// The dialog comes back with the request and the friends it went to, or
// with an error or nothing when the player cancelled it.
std::string ServerHandlers::InviteDonePage(const ServerParams& p, const std::string&)
{
    bool sent = !ServerParam(p, "request").empty() && ServerParam(p, "error_code").empty();
    return Page("Invite friends", "",
                std::string(sent ? kThanks : kNoneSent) +
                    (sent ? "<p>Your friends were invited.</p>" : "<p>You can invite friends at any time.</p>") +
                    "</body>");
}

std::string ServerHandlers::TellAFriendPage(const ServerParams& p, const std::string&)
{
    std::string key = ServerParam(p, "rec");
    if (!ProgramKey(key) || key == "All") key = "Vellamy";
    // The player's name as the game keeps it: Latin-1, one line, short.
    std::string name = ServerParam(p, "user_name");
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    name = ServerLatin1ToUtf8(name.substr(0, 79));
    std::string page = key;
    for (char& c : page) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const std::string link = config_.public_address + "/" + game_ad_pages_folder + "m_" + page + ".html";
    const std::string body = "Hello,\n\n" + (name.empty() ? std::string("A friend") : name) + " thinks you would enjoy " +
                             key + " by Brackwen:\n" + link + "\n";
    const std::string mail = "mailto:?subject=" + UrlValue("Have a look at " + key) + "&body=" + UrlValue(body);
    return Page("Tell a friend", "",
                "<body><h1>Tell a friend about " + Html(key) + "</h1><p>" +
                    Html(name.empty() ? std::string("You") : name) +
                    " can tell a friend about it by mail.</p><p><a href=\"" + Html(mail) +
                    "\">Write the mail</a></p></body>");
}

std::string ServerHandlers::AdvertPage(int row)
{
    const std::string site = config_.public_address;
    if (row < 0 || row >= GAME_ADS_ROWS || game_ad_rows[row].kind == GAME_AD_NONE) {
        std::string list;
        for (int n = 0; n < GAME_ADS_ROWS; n++)
            if (game_ad_rows[n].include && game_ad_rows[n].kind != GAME_AD_NONE)
                list += "<li><a href=\"m_" + GameAdPageKey(n) + ".html\">" + Html(game_ad_rows[n].title) + "</a> " +
                        Html(game_ad_rows[n].desc[0]) + "</li>";
        return Page("Games by Brackwen", "", "<body><h1>Games by Brackwen</h1><ul>" + list + "</ul></body>");
    }
    const GameAdRow& ad = game_ad_rows[row];
    static const char* const editions[] = {"", " (iPhone)", " (iPad)", " (Android)", ""};
    std::string body = "<body><h1>" + Html(ad.title) + editions[ad.kind] + "</h1>";
    for (const char* line : ad.desc)
        if (line[0]) body += "<p>" + Html(line) + "</p>";
    switch (ad.kind) {
    case GAME_AD_DESKTOP:
        body += "<p><a href=\"" + Html(site + "/linux/downloads/" + UrlValue(ad.file)) + "\">Download for Linux</a></p>";
        break;
    case GAME_AD_IPHONE:
    case GAME_AD_IPAD:
        body += std::string("<p>Search the App Store on your ") + (ad.kind == GAME_AD_IPAD ? "iPad" : "iPhone") +
                " for &quot;Brackwen&quot; to get this game.</p>";
        break;
    default:
        body += "<p>Search your Android store for &quot;Brackwen&quot; to get this game.</p>";
    }
    body += "<p><a href=\"" + Html(site + "/cgi-bin/common/friend/ShowTellAFriend.cgi?from_prog=Web&rec=" + UrlValue(ad.name)) +
            "\">Tell a friend</a> &middot; <a href=\"m_all.html\">All games by Brackwen</a></p></body>";
    return Page(ad.title, "", body);
}
