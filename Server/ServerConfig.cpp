#include "Server/ServerConfig.h"

#include <arpa/inet.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

template <typename T>
static void Take(const json& j, const char* key, T* value)
{
    if (j.contains(key)) *value = j.at(key).get<T>();
}

bool ServerConfigParse(const std::string& text, ServerConfig* c, std::string* error)
{
    try {
        json j = json::parse(text);
        Take(j, "listen_address", &c->listen_address);
        Take(j, "port", &c->port);
        Take(j, "proxy_address", &c->proxy_address);
        Take(j, "workers", &c->workers);
        Take(j, "connections_per_address", &c->connections_per_address);
        Take(j, "database", &c->database);
        Take(j, "score_key", &c->score_key);
        Take(j, "recommend_key", &c->recommend_key);
        Take(j, "ftp_incoming", &c->ftp_incoming);
        Take(j, "deck_store", &c->deck_store);
        Take(j, "score_game_version", &c->score_game_version);
        Take(j, "score_latest_game_version", &c->score_latest_game_version);
        Take(j, "table_size", &c->table_size);
        Take(j, "max_score", &c->max_score);
        Take(j, "first_score_day", &c->first_score_day);
        Take(j, "submissions_per_minute_per_address", &c->submissions_per_minute_per_address);
        Take(j, "submissions_per_minute_per_player", &c->submissions_per_minute_per_player);
        Take(j, "requests_per_minute_per_address", &c->requests_per_minute_per_address);
        Take(j, "requests_per_minute_per_player", &c->requests_per_minute_per_player);
        Take(j, "mails_per_hour_per_address", &c->mails_per_hour_per_address);
        Take(j, "max_deck_package", &c->max_deck_package);
        Take(j, "max_deck_inflated", &c->max_deck_inflated);
        Take(j, "public_address", &c->public_address);
        Take(j, "facebook_web_address", &c->facebook_web_address);
        Take(j, "facebook_app_id", &c->facebook_app_id);
        Take(j, "smtp_relay", &c->smtp_relay);
        Take(j, "smtp_from", &c->smtp_from);
        Take(j, "smtp_user", &c->smtp_user);
        Take(j, "smtp_password", &c->smtp_password);
        Take(j, "smtp_require_tls", &c->smtp_require_tls);
        Take(j, "smtp_attempts", &c->smtp_attempts);
        Take(j, "smtp_retry_seconds", &c->smtp_retry_seconds);
        Take(j, "smtp_batch", &c->smtp_batch);
        Take(j, "smtp_timeout_seconds", &c->smtp_timeout_seconds);
        if (j.contains("programs"))
            for (auto& [name, p] : j.at("programs").items()) {
                ServerProgramVersion v;
                Take(p, "latest", &v.latest);
                Take(p, "name", &v.name);
                Take(p, "link", &v.link);
                Take(p, "sha256", &v.sha256);
                c->programs[name] = v;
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
