// Recommendation mails: the game sends who recommends the game to whom; the
// server writes the mail from its own text and the links of its settings
// into the outbox (one recipient per request, CR and LF stripped from every
// field it uses), and the mail relay sends it. Of what the game sends only
// the sender's name, the greeting's first name and the address are used:
// every copy of the game holds the request key, so a server that mailed the
// text it was sent would carry anyone's text to any address. Nothing the
// player typed becomes a header.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Server/ServerHandlers.h"

namespace {

enum { MAX_DATA = 4096, MAX_PAYLOAD = 4096, MAX_FIELD = 64, MAX_ADDRESS = 254 };

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '.') return 63;
    return -1;
}

bool Base64Decode(const std::string& in, std::string* out)
{
    std::string text = in;
    while (!text.empty() && (text.back() == '=' || text.back() == '_')) text.pop_back();
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        int v = Base64Value(c);
        if (v < 0) return false;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out->push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return true;
}

std::string OneLine(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n' && c != 0) out += c;
    return out.substr(0, MAX_FIELD);
}

// A plain address: one '@', a dotted domain, no blanks or quotes.
bool PlainAddress(const std::string& a)
{
    size_t at = a.find('@');
    if (a.empty() || a.size() > MAX_ADDRESS || at == 0 || at == std::string::npos || a.find('@', at + 1) != std::string::npos)
        return false;
    if (a.find('.', at) == std::string::npos || a.back() == '.' || a[at + 1] == '.') return false;
    for (unsigned char c : a)
        if (c <= ' ' || c >= 127 || strchr("\"(),:;<>[\\]", c)) return false;
    return true;
}

// The first name of the game's greeting: a body that starts with "NAME,"
// and an empty line greets NAME; any other body greets nobody.
std::string GreetedName(const std::string& body)
{
    const size_t end = body.find(",\n\n");
    if (end == std::string::npos || end == 0 || body.find('\n') < end) return "";
    return OneLine(body.substr(0, end));
}

// The mail from the server's own text: the greeting when there is a first
// name, the game's sentence, the sender's name, then the labelled links.
std::string MailText(const std::string& first_name, const std::string& sender,
                     const std::vector<std::pair<std::string, std::string>>& links)
{
    std::string text = first_name.empty() ? "" : first_name + ",\n\n";
    text += "Have a look at this solitaire game - it's pretty cool...\n\n";
    if (!sender.empty()) text += sender + "\n\n";
    text += "\n\nVellamy by Brackwen:\n\n";
    for (const auto& link : links) text += link.first + "\n" + link.second + "\n\n";
    return text;
}

}  // namespace

bool ServerDecodeRecommendation(const std::string& data, const std::string& key, std::string* payload)
{
    std::string packed, plain;
    if (data.empty() || data.size() > MAX_DATA || !Base64Decode(data, &packed) ||
        !ServerInflateBounded(packed, MAX_PAYLOAD, &plain, nullptr) || plain.size() < 8)
        return false;
    if (!ServerBlowfish(key, reinterpret_cast<unsigned char*>(&plain[0]), static_cast<int>(plain.size()), false))
        return false;
    size_t end = plain.find('\0');
    *payload = plain.substr(0, end);
    return true;
}

std::string ServerHandlers::Recommend(const ServerParams& p, const std::string& address)
{
    auto it = p.find("data");
    std::string payload;
    if (it == p.end() || config_.recommend_key.empty() ||
        !ServerDecodeRecommendation(it->second, config_.recommend_key, &payload))
        return "N";
    // sender, (empty), recipient's name, address, subject; then the body.
    std::string fields[5];
    size_t at = 0;
    for (std::string& f : fields) {
        size_t nl = payload.find('\n', at);
        if (nl == std::string::npos) return "N";
        f = payload.substr(at, nl - at);
        at = nl + 1;
    }
    const std::string& to = fields[3];
    if (!PlainAddress(to)) return "N";
    // The game's text is Latin-1; the outbox and the mail are UTF-8.
    const std::string sender = ServerLatin1ToUtf8(OneLine(fields[0]));
    const std::string first_name = ServerLatin1ToUtf8(GreetedName(payload.substr(at)));
    if (!Allowed("mail", address, config_.mails_per_hour_per_address, 3600) ||
        !Allowed("mail-player", sender, config_.mails_per_hour_per_address, 3600))
        return "N";
    std::string error;
    const std::string text = MailText(first_name, sender, config_.recommend_links);
    return store_->QueueMail(to, "Great Game", text, &error) ? "Y" : "N";
}
