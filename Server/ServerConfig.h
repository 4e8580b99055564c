// The server's settings, read from one JSON file kept outside the
// repository: where to listen, the database, the keys shared with the game,
// the versions it announces and the limits it enforces.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Online/Codec/ScoresCodec.h"

struct ServerProgramVersion {
    double latest = 0;      // the newest version of the program
    std::string name;       // shown to the player
    std::string link;       // where the newest version is downloaded
    std::string sha256;     // the download's SHA-256 sum, 64 hex digits
};

struct ServerConfig {
    std::string listen_address = "127.0.0.1";
    int port = 8080;
    std::string proxy_address;        // the reverse proxy whose X-Forwarded-For is trusted; empty: none
    int workers = 0;                  // request handler threads; 0: four per core
    bool reuse_port = false;          // let several servers listen on one port (SO_REUSEPORT)
    std::string log_file;             // where the log goes (reopened on SIGHUP); empty: standard error
    int connections_per_address = 64; // open connections at once from one address (the proxy's unbounded)
    std::string database = "sqlite:vellamy-server.db";
    std::string score_key;      // Blowfish key text of score submissions
    std::string recommend_key;  // Blowfish key text of recommendation requests
    std::string ftp_incoming;   // where the FTP account leaves deck packages
    std::string deck_store;     // where accepted decks are kept
    int score_game_version = 600;        // the world tables' current game version
    int score_latest_game_version = 600; // announced in " V" replies
    int table_size = 100;
    int max_score = SCORES_HIGHEST_FILED;  // may be set lower, never higher
    long long first_score_day = 20250101;  // yyyymmdd: the day the world tables opened
    int submissions_per_minute_per_address = 20;
    int submissions_per_minute_per_player = 10;
    int requests_per_minute_per_address = 600;
    int requests_per_minute_per_player = 60;  // friend-list requests of one player of a program
    int mails_per_hour_per_address = 5;
    long long max_deck_package = 8 * 1024 * 1024;
    long long max_deck_inflated = 64 * 1024 * 1024;
    std::map<std::string, ServerProgramVersion> programs;  // by request name
    // Where the players reach this server ("https://host"), for the pages
    // that send the player's browser back to it.
    std::string public_address;
    std::string facebook_web_address;  // the social network's dialog pages ("https://host")
    std::string facebook_app_id;       // the game's application there
    // The relay the recommendation mails are sent through: "smtp://host:port"
    // or "smtps://host:port"; empty keeps them in the outbox.
    std::string smtp_relay;
    std::string smtp_from;                    // the mails' sender address
    std::string smtp_reply_to;                // where answers to them go; empty: no Reply-To
    // The labelled links of a recommendation mail, in order: the label's
    // line, then the link's ("Linux Version:", "https://HOST/linux/").
    std::vector<std::pair<std::string, std::string>> recommend_links;
    std::string smtp_user, smtp_password;     // when the relay asks for a log-in
    bool smtp_require_tls = false;            // an smtp:// relay must switch to TLS (STARTTLS)
    int smtp_attempts = 5;                    // tries of one mail before it is given up
    int smtp_retry_seconds = 60;              // the wait after a first failure, doubled after each
    int smtp_batch = 20;                      // mails sent in one round at most
    int smtp_timeout_seconds = 30;            // for one mail's whole exchange
};

// Reads the file; false and a reason when it cannot be read or a value has
// the wrong type or range. Keys left out keep their defaults.
bool ServerConfigLoad(const std::string& path, ServerConfig* config, std::string* error);
bool ServerConfigParse(const std::string& json, ServerConfig* config, std::string* error);
