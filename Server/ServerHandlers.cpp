#include "Server/ServerHandlers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Online/Codec/CountryTable.h"
#include "Online/Codec/GameCodes.h"

namespace {

const char kServerHandlersError[] = " X \n";
const char kPlatforms[] = "MWIPAL8SF";
enum { LIST_REPLY_MAX = 8191, VERSION_REPLY_MAX = 2047, LINK_MAX = 255 };

// A query value that must be a plain number: digits only, no sign, no blanks.
bool Number(const ServerParams& p, const char* key, long long max, long long* value)
{
    auto it = p.find(key);
    if (it == p.end() || it->second.empty() || it->second.size() > 10) return false;
    long long v = 0;
    for (char c : it->second) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    *value = v;
    return true;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

bool ValidDate(int y, int m, int d) { return y >= 2000 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m); }

long long Key(int y, int m, int d) { return y * 10000LL + m * 100 + d; }

// The day key of the day after a date.
long long Tomorrow(int y, int m, int d)
{
    if (d < DaysInMonth(y, m)) return Key(y, m, d + 1);
    return m < 12 ? Key(y, m + 1, 1) : Key(y + 1, 1, 1);
}

// A byte the game's Latin-1 text carries through a list line and shows: no
// control character (C0, DEL, C1), no blank (the line's field separator)
// and no '*' (a line that starts with it ends the list).
bool ListCharacter(unsigned char c) { return c > ' ' && c != '*' && c != 127 && (c < 128 || c >= 160); }

// A name a player could have typed: 1 to 31 such characters, blanks
// allowed inside (the list writes them as '_'), so no '_' of its own.
bool PlausibleName(const std::string& name)
{
    if (name.empty() || name.size() > 31) return false;
    for (unsigned char c : name)
        if (c == '_' || (c != ' ' && !ListCharacter(c))) return false;
    return true;
}

// The text field (the player's social-network id, or nothing): at most 19
// such characters.
bool PlausibleText(const std::string& text)
{
    if (text.size() > 19) return false;
    for (unsigned char c : text)
        if (!ListCharacter(c)) return false;
    return true;
}

// The highest score the scoring of the solitaire of a set number can give at
// the game speed the entry was made at (its score set less one); 0 when the
// set is no solitaire's at that speed.
EngInt32 HighestScore(EngUInt32 set, int score_set)
{
    for (int n = 0; n < GameCodesCount(); n++) {
        const char* code = GameCodesCode(n);
        if (ScoresCodecSetNumber(code, score_set - 1, false) == set) return ScoresCodecHighestScore(code);
    }
    return 0;
}

// What a copy of the game can send: a score of one of its solitaires at the
// game speed of the entry, no higher than that solitaire gives, made in a
// second or more of play (the game's lists show a time in seconds; no game is
// played in less), no earlier than the tables opened and no later than
// tomorrow (a player in a time zone ahead of the server's). Why a submission
// is not that, or null.
const char* WhyImplausible(const ScoresSubmitFields& f, const ServerConfig& config, long long tomorrow)
{
    const long long dated = Key(f.date.year, f.date.month, f.date.day);
    const struct {
        bool plausible;
        const char* why;
    } checks[] = {
        {f.game_version == static_cast<EngUInt32>(config.score_game_version), "another season's game version"},
        {f.program == 1 || f.program == 99, "an unknown program"},
        {f.player_id >= 1 && f.player_id <= 65535, "a player id out of range"},
        {f.values[0] >= 1 && f.values[0] <= config.max_score, "a score out of range"},
        {f.values[1] >= 10, "a time under one second"},
        {f.values[2] >= 0 && f.values[3] >= 0, "a negative value"},
        {f.completed <= 1 && f.chosen_number == 0 && f.newest <= 1, "a flag out of range"},
        {f.score_set >= 1 && f.score_set <= 2, "an unknown game speed"},
        {f.values[0] <= HighestScore(f.set, f.score_set), "higher than its solitaire's scoring gives, or no solitaire's"},
        {PlausibleName(f.name), "a name a player cannot type"},
        {f.country.size() == 2 && CountryTableKnowsCode(f.country.c_str()), "an unknown country"},
        {PlausibleText(f.text), "a text the lists cannot carry"},
        {ValidDate(f.date.year, f.date.month, f.date.day), "no date"},
        {dated >= config.first_score_day && dated <= tomorrow, "dated outside the tables' days"},
    };
    for (const auto& check : checks)
        if (!check.plausible) return check.why;
    return nullptr;
}

ScoresScore ToEntry(const StoredScore& s)
{
    ScoresScore e{};
    e.score = s.values[0];
    e.time = s.values[1];
    e.v3 = s.values[2];
    e.v4 = s.values[3];
    e.date.year = static_cast<EngMiscYear>(s.year);
    e.date.month = static_cast<EngMiscMonth>(s.month);
    e.date.day = static_cast<EngUInt8>(s.day);
    e.player_id = static_cast<EngUInt16>(s.player_id);
    ServerUtf8ToLatin1Into(s.name, e.name, sizeof(e.name) - 1);
    memcpy(e.country, s.country.c_str(), s.country.size() < 2 ? s.country.size() : 2);
    ServerUtf8ToLatin1Into(s.text.empty() ? "-" : s.text, e.text, sizeof(e.text) - 1);
    e.platform = s.platform.empty() ? 'L' : s.platform[0];
    return e;
}

// A list's rows as the game reads them.
std::string ListReply(const std::vector<StoredScore>& rows)
{
    std::string reply;
    reply.reserve(LIST_REPLY_MAX + 128);
    reply = "Y \n";
    for (const StoredScore& s : rows) {
        const ScoresScore e = ToEntry(s);
        const size_t end = reply.size();
        ScoresCodecAppendListLine(&e, &reply);
        if (reply.size() + 2 > LIST_REPLY_MAX) {  // the game reads 8191 bytes
            reply.resize(end);
            break;
        }
    }
    reply += "*\n";
    return reply;
}

// Whether the game reads the list line of a stored entry back as it was
// sent: one line, whose fields the game's reader all takes, giving the same
// values, name, country and text.
bool ReadsBack(const StoredScore& s, const ScoresSubmitFields& f)
{
    const ScoresScore e = ToEntry(s);
    std::string line = ScoresCodecFormatListLine(&e);
    if (line.find('\n') != line.size() - 1 || line[0] == '*') return false;
    line.pop_back();
    ScoresScore back{};
    if (!ScoresCodecParseListLine(line.c_str(), &back, &CountryTableKnowsCode, nullptr)) return false;
    const std::string text = f.text.empty() ? "-" : f.text;
    return back.score == f.values[0] && back.time == f.values[1] && back.v3 == f.values[2] && back.v4 == f.values[3] &&
           back.player_id == f.player_id && f.name == back.name && f.country == back.country && text == back.text &&
           back.date.year == f.date.year && back.date.month == f.date.month && back.date.day == f.date.day &&
           back.platform == s.platform[0];
}

// A version as the player reads it: three decimals, the last dropped when
// it is a zero (6.02 is "6.02", 6.1 is "6.10", never "6.100").
std::string VersionText(double version)
{
    char text[32];
    snprintf(text, sizeof(text), "%.3f", version);
    std::string out = text;
    if (out.back() == '0') out.pop_back();
    return out;
}

}  // namespace

ServerHandlers::ServerHandlers(const ServerConfig& config, ServerStore* store, ServerClock clock)
    : config_(config), store_(store), clock_(std::move(clock))
{
}

bool ServerHandlers::Allowed(const std::string& what, const std::string& key, int n, double window)
{
    if (limits_.Allow(what + "|" + key, n, window, clock_.seconds())) return true;
    ServerNoteRefusal("over the limit: " + what);
    return false;
}

long long ServerHandlers::RangeStart(int range, int year, int month, int day)
{
    switch (range) {
    case 1:
        return Key(year, 1, 1);
    case 2:
        return Key(year, month, 1);
    case 3: {
        // The game's week of a date: its day of the year / 7 + 1, within 1..52.
        int doy = day;
        for (int m = 1; m < month; m++) doy += DaysInMonth(year, m);
        int week = doy / 7 + 1;
        if (week > 52) week = 52;
        int first = week == 1 ? 1 : (week - 1) * 7;
        int m = 1;
        while (first > DaysInMonth(year, m)) first -= DaysInMonth(year, m++);
        return Key(year, m, first);
    }
    default:
        return 0;
    }
}

void ServerHandlers::ScoresGet(const ServerParams& p, const std::string& address, ServerReply reply)
{
    long long gv, pr, st, ra, sp, ep;
    if (!Number(p, "gv", 99999, &gv) || !Number(p, "pr", 999, &pr) || !Number(p, "st", 4294967295LL, &st) ||
        !Number(p, "ra", 3, &ra) || !Number(p, "sp", 100, &sp) || !Number(p, "ep", 100, &ep) || sp < 1 || ep < sp ||
        (pr != 1 && pr != 99))
        return reply(ServerRefuse("a bad query"), nullptr);
    if (gv < config_.score_latest_game_version) {
        char text[64];
        snprintf(text, sizeof(text), " V %lld %d 0\n", gv, config_.score_latest_game_version);
        return reply(text, nullptr);
    }
    if (gv != config_.score_game_version) return reply(ServerRefuse("another season's game version"), nullptr);
    if (!Allowed("get", address, config_.requests_per_minute_per_address, 60))
        return reply(" M Too many requests - please try again in a minute.\n", nullptr);
    int y, m, d;
    clock_.today(&y, &m, &d);
    const long long from = RangeStart(static_cast<int>(ra), y, m, d);
    // The version is read before the list, so that a change between the two
    // leaves the reply stale.
    std::string page = std::to_string(pr) + " " + std::to_string(st) + " " + std::to_string(from) + " " +
                       std::to_string(sp) + " " + std::to_string(ep);
    long long version = store_->ListVersion(static_cast<int>(pr), st);
    std::string kept;
    if (version >= 0 && list_replies_.Get(page, version, &kept)) return reply(kept, nullptr);
    store_->ListLater(static_cast<int>(pr), st, from, static_cast<int>(sp), static_cast<int>(ep),
                      [this, page, version, reply](std::vector<StoredScore> rows, std::exception_ptr error) {
                          if (error) return reply("", error);
                          std::string text = ListReply(rows);
                          if (version >= 0) list_replies_.Put(page, version, text);
                          reply(std::move(text), nullptr);
                      });
}

void ServerHandlers::ScoresAdd(const ServerParams& p, const std::string& address, ServerReply reply)
{
    // The reply is sent once the submission's transaction has committed; the
    // store's thread that wrote it sends it.
    std::string refusal = ScoresAddChecked(p, address, reply);
    if (!refusal.empty()) reply(refusal, nullptr);
}

// Checks a submission and hands it to the store, answering it through reply;
// the reply when it is refused before that.
std::string ServerHandlers::ScoresAddChecked(const ServerParams& p, const std::string& address,
                                             const ServerReply& reply)
{
    std::string hs = ServerParam(p, "hs");
    if (hs.size() != 1 + SCORES_SUBMIT_DIGITS_LENGTH || !strchr(kPlatforms, hs[0])) return ServerRefuse("a bad query");
    if (!Allowed("add", address, config_.submissions_per_minute_per_address, 60)) return kServerHandlersError;
    unsigned char record[SCORES_SUBMIT_RECORD_LENGTH + 1];
    int n = 0;
    if (!ScoresCodecDecodeDigits(hs.c_str() + 1, record, SCORES_SUBMIT_RECORD_LENGTH, &n) ||
        n != SCORES_SUBMIT_RECORD_LENGTH || !ServerBlowfish(config_.score_key, record, n, false))
        return ServerRefuse("not a record's digits");
    ScoresSubmitFields f;
    if (!ScoresCodecReadSubmitRecord(reinterpret_cast<const char*>(record), n, &f))
        return ServerRefuse("not a record (another key?)");
    if (f.game_version < static_cast<EngUInt32>(config_.score_latest_game_version)) {
        char text[32];
        snprintf(text, sizeof(text), " V %u %d\n", f.game_version, config_.score_latest_game_version);
        return text;
    }
    int y, m, d;
    clock_.today(&y, &m, &d);
    const char* implausible = WhyImplausible(f, config_, Tomorrow(y, m, d));
    if (implausible) return ServerRefuse(implausible);
    StoredScore s;
    s.program = f.program;
    s.set = f.set;
    s.player_id = static_cast<int>(f.player_id);
    s.name = ServerLatin1ToUtf8(f.name);
    s.country = f.country;
    s.text = ServerLatin1ToUtf8(f.text);
    s.platform = std::string(1, hs[0]);
    for (int i = 0; i < 4; i++) s.values[i] = f.values[i];
    s.year = f.date.year;
    s.month = f.date.month;
    s.day = f.date.day;
    s.completed = f.completed;
    s.chosen_number = f.chosen_number;
    s.score_set = f.score_set;
    if (!ReadsBack(s, f)) return ServerRefuse("would not read back as sent");
    if (!Allowed("player", std::to_string(f.player_id) + "|" + f.name, config_.submissions_per_minute_per_player, 60))
        return kServerHandlersError;
    store_->SubmitLater(s, config_.table_size, RangeStart(3, y, m, d),
                        [reply](SubmitOutcome outcome, int minimum, std::exception_ptr error) {
                            if (error) return reply("", error);
                            switch (outcome) {
                            case SUBMIT_ADDED:
                                return reply(" A \n", nullptr);
                            case SUBMIT_UPDATED:
                                return reply(" C \n", nullptr);
                            case SUBMIT_NOT_BETTER:
                                return reply(" D \n", nullptr);
                            case SUBMIT_TOO_LOW:
                                return reply(" B " + std::to_string(minimum) + "\n", nullptr);
                            default:
                                return reply(ServerRefuse("refused by the store"), nullptr);
                            }
                        });
    return "";
}

// Deleting a world score is refused: the request proves nothing about who
// sends it.
std::string ServerHandlers::ScoresDelete(const ServerParams&, const std::string&)
{
    return ServerRefuse("deleting is not offered");
}

std::string ServerHandlers::CheckVersion(const ServerParams& p, const std::string&)
{
    std::string program = ServerParam(p, "program"), version_text = ServerParam(p, "version");
    auto it = config_.programs.find(program);
    if (it == config_.programs.end() || version_text.empty() || version_text.size() > 12)
        return ServerRefuse("an unknown program or no version");
    char* end = nullptr;
    double version = strtod(version_text.c_str(), &end);
    if (!end || *end || !std::isfinite(version) || version < 0) return ServerRefuse("not a version");
    const ServerProgramVersion& v = it->second;
    const std::string name = v.name.empty() ? program : v.name;
    char text[VERSION_REPLY_MAX + 1];
    if (version + 0.0005 >= v.latest) {
        snprintf(text, sizeof(text), "You have the latest version of %s (%s).\n", name.c_str(),
                 VersionText(version).c_str());
        return text;
    }
    snprintf(text, sizeof(text), "%s %s is available. Your version (%s) is out of date.\n", name.c_str(),
             VersionText(v.latest).c_str(), VersionText(version).c_str());
    std::string reply = text;
    if (!v.link.empty() && v.link.size() <= LINK_MAX - 6) {
        reply += "#DL:<" + v.link + ">";
        // The game keeps a download only when its sum matches this one.
        if (v.sha256.size() == 64 && v.sha256.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
            reply += "#SHA256:<" + v.sha256 + ">";
    }
    return reply.substr(0, VERSION_REPLY_MAX);
}
