#include "Server/ServerConfig.h"

#include <arpa/inet.h>

#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

// name@host with no space, angle bracket, quote or line end in it.
bool IsBareMailAddress(const std::string& text) {
    const size_t at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find('@', at + 1) == std::string::npos &&
           text.find_first_of(" \t\r\n<>\"(),;") == std::string::npos;
}

// Reads the values of one JSON object, noting the keys it knows.
struct Reader {
    const json& j;
    std::set<std::string> known;

    template <typename T>
    void Take(const char* key, T* value)
    {
        known.insert(key);
        if (j.contains(key)) *value = j.at(key).get<T>();
    }

    // The keys the object has that no Take asked for, after where: a
    // misspelt key would otherwise leave its setting at the default.
    std::string Unknown(const std::string& where) const
    {
        std::string names;
        for (auto& item : j.items())
            if (!known.count(item.key())) names += (names.empty() ? "" : ", ") + where + item.key();
        return names;
    }
};

}  // namespace

bool ServerConfigParse(const std::string& text, ServerConfig* c, std::string* error)
{
    try {
        json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        Reader r{j, {}};
        r.Take("listen_address", &c->listen_address);
        r.Take("port", &c->port);
        r.Take("proxy_address", &c->proxy_address);
        r.Take("workers", &c->workers);
        r.Take("reuse_port", &c->reuse_port);
        r.Take("log_file", &c->log_file);
        r.Take("connections_per_address", &c->connections_per_address);
        r.Take("database", &c->database);
        r.Take("score_key", &c->score_key);
        r.Take("recommend_key", &c->recommend_key);
        r.Take("ftp_incoming", &c->ftp_incoming);
        r.Take("deck_store", &c->deck_store);
        r.Take("score_game_version", &c->score_game_version);
        r.Take("score_latest_game_version", &c->score_latest_game_version);
        r.Take("table_size", &c->table_size);
        r.Take("max_score", &c->max_score);
        r.Take("first_score_day", &c->first_score_day);
        r.Take("submissions_per_minute_per_address", &c->submissions_per_minute_per_address);
        r.Take("submissions_per_minute_per_player", &c->submissions_per_minute_per_player);
        r.Take("requests_per_minute_per_address", &c->requests_per_minute_per_address);
        r.Take("requests_per_minute_per_player", &c->requests_per_minute_per_player);
        r.Take("mails_per_hour_per_address", &c->mails_per_hour_per_address);
        r.Take("max_deck_package", &c->max_deck_package);
        r.Take("max_deck_inflated", &c->max_deck_inflated);
        r.Take("public_address", &c->public_address);
        r.Take("facebook_web_address", &c->facebook_web_address);
        r.Take("facebook_app_id", &c->facebook_app_id);
        r.Take("smtp_relay", &c->smtp_relay);
        r.Take("smtp_from", &c->smtp_from);
        r.Take("smtp_reply_to", &c->smtp_reply_to);
        r.Take("recommend_links", &c->recommend_links);
        r.Take("smtp_user", &c->smtp_user);
        r.Take("smtp_password", &c->smtp_password);
        r.Take("smtp_require_tls", &c->smtp_require_tls);
        r.Take("smtp_attempts", &c->smtp_attempts);
        r.Take("smtp_retry_seconds", &c->smtp_retry_seconds);
        r.Take("smtp_batch", &c->smtp_batch);
        r.Take("smtp_timeout_seconds", &c->smtp_timeout_seconds);
        r.known.insert("programs");
        std::string unknown = r.Unknown("");
        if (j.contains("programs"))
            for (auto& [name, p] : j.at("programs").items()) {
                ServerProgramVersion v;
                Reader program{p, {}};
                program.Take("latest", &v.latest);
                program.Take("name", &v.name);
                program.Take("link", &v.link);
                program.Take("sha256", &v.sha256);
                std::string more = program.Unknown("programs." + name + ".");
                unknown += (unknown.empty() || more.empty() ? "" : ", ") + more;
                c->programs[name] = v;
            }
        if (!unknown.empty()) {
            if (error) *error = "bad settings: unknown keys: " + unknown;
            return false;
        }
    } catch (const std::exception& e) {
        if (error) *error = std::string("bad settings: ") + e.what();
        return false;
    }
    if (c->port < 1 || c->port > 65535 || c->table_size < 1 || c->table_size > 100) {
        if (error) *error = "bad settings: port or table_size out of range";
        return false;
    }
    if (!c->smtp_relay.empty() &&
        ((c->smtp_relay.rfind("smtp://", 0) != 0 && c->smtp_relay.rfind("smtps://", 0) != 0) ||
         c->smtp_from.empty() || c->smtp_attempts < 1 || c->smtp_attempts > 100 || c->smtp_retry_seconds < 1 ||
         c->smtp_batch < 1 || c->smtp_timeout_seconds < 1)) {
        if (error) *error = "bad settings: smtp_relay needs an smtp:// or smtps:// address, smtp_from and positive limits";
        return false;
    }
    // The sender goes into the relay's MAIL FROM as it stands, and both into
    // the mail's header: each is a bare address (a display name there makes
    // the relay refuse every mail), on one line.
    for (const std::string* address : {&c->smtp_from, &c->smtp_reply_to})
        if (!address->empty() && !IsBareMailAddress(*address)) {
            if (error) *error = "bad settings: smtp_from and smtp_reply_to must each be a bare address (name@host)";
            return false;
        }
    if (c->workers < 0 || c->workers > 1024 || c->connections_per_address < 1) {
        if (error) *error = "bad settings: workers must be 0 (four per core) to 1024, connections_per_address 1 or more";
        return false;
    }
    unsigned char address[16];
    if (!c->proxy_address.empty() && inet_pton(AF_INET, c->proxy_address.c_str(), address) != 1 &&
        inet_pton(AF_INET6, c->proxy_address.c_str(), address) != 1) {
        if (error) *error = "bad settings: proxy_address must be an IP address (the proxy's, as the server sees it)";
        return false;
    }
    if (c->score_key.size() < 8 || c->score_key.size() > 56) {
        if (error) *error = "bad settings: score_key must have 8 to 56 characters";
        return false;
    }
    return true;
}

bool ServerConfigLoad(const std::string& path, ServerConfig* config, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ServerConfigParse(text.str(), config, error);
}
