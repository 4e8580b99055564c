/*
 * Turns the server's JSON settings text into a ServerConfig, or into one line saying what is wrong
 * with it. ServerConfigLoad reads the file and passes its text to ServerConfigParse, which takes
 * the top object's settings through one Reader and each program's through another. A Reader checks
 * a value's kind with SettingType before storing it and remembers the keys asked for, so that the
 * remaining ones can be reported as unknown. Wrong kinds travel as exceptions to the one catch in
 * ServerConfigParse, and limits on the values are checked after that. Settings are stored as they
 * are read, so a failed parse can leave the config partly changed.
 */
#include "Server/ServerConfig.h"

#include <arpa/inet.h>

#include <fstream>
#include <limits>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

// name@host with no space, angle bracket, quote or line end in it.
bool IsBareMailAddress(const std::string& text) {
    // There must be exactly one @ with text on both sides: "a@b" passes, while "@b", "a@" and
    // "a@b@c" do not.
    const size_t at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find('@', at + 1) == std::string::npos &&
           text.find_first_of(" \t\r\n<>\"(),;") == std::string::npos;
}

// What a value is, as the operator wrote it: a number or true / false as
// written, the kind of anything else.
std::string Written(const json& v)
{
    if (v.is_number() || v.is_boolean()) return v.dump();
    // A string is named by its kind alone, so a key or password of the wrong kind for its setting
    // is not copied into the message.
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

// Each kind of setting: the values it takes, and what a message says it
// needs when it is given another.
template <typename T>
struct SettingType;

// The general template is declared but not defined, so a Take into a field of a type without a
// specialization does not compile.
template <>
struct SettingType<std::string> {
    static bool Fits(const json& v) { return v.is_string(); }
    static std::string Needs(const json&) { return "a string"; }
};

template <>
struct SettingType<bool> {
    static bool Fits(const json& v) { return v.is_boolean(); }
    static std::string Needs(const json&) { return "true or false"; }
};

template <>
struct SettingType<double> {
    // Whole numbers fit too: 5 is stored as 5.0.
    static bool Fits(const json& v) { return v.is_number(); }
    static std::string Needs(const json&) { return "a number"; }
};

template <typename Int>
struct WholeNumber {
    static bool Fits(const json& v)
    {
        // A number written with a fraction is refused even when it is whole, as 3.0 is.
        if (!v.is_number_integer()) return false;
        // The parser keeps numbers of zero and up as unsigned, and they are compared as such:
        // 18446744073709551615 read as a long long would become -1 and pass for an int.
        if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(Most());
        return v.get<long long>() >= Least() && v.get<long long>() <= Most();
    }
    static std::string Needs(const json& v)
    {
        // The range is named only when the value is whole but too large or too small: 3000000000
        // for an int gives "a whole number from -2147483648 to 2147483647".
        if (!v.is_number_integer()) return "a whole number";
        return "a whole number from " + std::to_string(Least()) + " to " + std::to_string(Most());
    }
    // Both limits are widened to long long, so one comparison serves either Int.
    static long long Least() { return std::numeric_limits<Int>::min(); }
    static long long Most() { return std::numeric_limits<Int>::max(); }
};
template <>
struct SettingType<int> : WholeNumber<int> {};
template <>
struct SettingType<long long> : WholeNumber<long long> {};

template <>
struct SettingType<std::vector<std::pair<std::string, std::string>>> {
    static bool Fits(const json& v)
    {
        if (!v.is_array()) return false;
        // The size is tested before the two elements are read, since indexing a const array past
        // its end is undefined. An empty list passes.
        for (const json& pair : v)
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) return false;
        return true;
    }
    static std::string Needs(const json&) { return "a list of [label, address] pairs of strings"; }
};

// An object that must be one, named for the message.
void RequireObject(const json& v, const std::string& name)
{
    if (!v.is_object()) throw std::runtime_error(name + " must be an object, but is " + Written(v));
}

// Reads the values of one JSON object, noting the keys it knows; where is
// the object's place in the file ("programs.Vellamy.", empty at the top).
struct Reader {
    // A reference, not a copy: the JSON value must outlive its Reader.
    const json& j;
    std::string where;
    std::set<std::string> known;

    template <typename T>
    void Take(const char* key, T* value)
    {
        known.insert(key);
        // A missing key leaves the value alone, which is how the defaults already in the config
        // survive.
        if (!j.contains(key)) return;
        const json& v = j.at(key);
        // The kind is checked before get, which would convert without complaint: for an int, 3.7
        // would become 3 and true would become 1. A null is refused as well, not treated as a
        // missing key.
        if (!SettingType<T>::Fits(v))
            throw std::runtime_error(where + key + " must be " + SettingType<T>::Needs(v) + ", but is " + Written(v));
        *value = v.get<T>();
    }

    // The keys the object has that no Take asked for: a misspelt key would
    // otherwise leave its setting at the default.
    std::string Unknown() const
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
        // Text that is not valid JSON throws here and is reported by the catch below.
        json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        Reader r{j, "", {}};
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
        // This key is read by hand below and not through Take, so it is noted here; otherwise
        // Unknown would list it.
        r.known.insert("programs");
        std::string unknown = r.Unknown();
        // Without the key the loop below runs no times. The object is held in a named local
        // because the loop's p and each program's Reader refer into it.
        const json programs = j.contains("programs") ? j.at("programs") : json::object();
        RequireObject(programs, "programs");
        for (auto& [name, p] : programs.items()) {
            ServerProgramVersion v;
            RequireObject(p, "programs." + name);
            Reader program{p, "programs." + name + ".", {}};
            program.Take("latest", &v.latest);
            program.Take("name", &v.name);
            program.Take("link", &v.link);
            program.Take("sha256", &v.sha256);
            std::string more = program.Unknown();
            // The comma goes in only when both sides have names, so "prot" followed by a program
            // with no unknown keys stays "prot".
            unknown += (unknown.empty() || more.empty() ? "" : ", ") + more;
            // Replaces an entry of the same name whole; fields the file leaves out take the
            // defaults of ServerProgramVersion, not the earlier entry's values.
            c->programs[name] = v;
        }
        // Tested after the last program, so one message names all the unknown keys, where a wrong
        // kind stops at the first.
        if (!unknown.empty()) {
            if (error) *error = "bad settings: unknown keys: " + unknown;
            return false;
        }
    } catch (const std::exception& e) {
        if (error) *error = std::string("bad settings: ") + e.what();
        return false;
    }
    // The kind check allows whatever an int holds, so a port of 70000 gets as far as this. Values
    // the file left at their defaults are checked here too.
    if (c->port < 1 || c->port > 65535 || c->table_size < 1 || c->table_size > 100) {
        if (error) *error = "bad settings: port or table_size out of range";
        return false;
    }
    // With no relay the other mail limits are not checked. With one, smtp_from is required, while
    // smtp_reply_to may stay empty, as the loop below skips empty addresses. The rfind calls at
    // position 0 test how the address begins.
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
    // Sixteen bytes hold an IPv6 address, the larger of the two kinds. The bytes are not used
    // afterwards: inet_pton returns 1 only for a well-formed numeric address, so a host name such
    // as "localhost" is refused.
    unsigned char address[16];
    if (!c->proxy_address.empty() && inet_pton(AF_INET, c->proxy_address.c_str(), address) != 1 &&
        inet_pton(AF_INET6, c->proxy_address.c_str(), address) != 1) {
        if (error) *error = "bad settings: proxy_address must be an IP address (the proxy's, as the server sees it)";
        return false;
    }
    // The size is in bytes, so a character outside ASCII counts as two or more.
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
    // An empty file gives an empty text, which the JSON parser refuses, so it is reported as bad
    // settings and not taken as all defaults.
    text << in.rdbuf();
    return ServerConfigParse(text.str(), config, error);
}
