#include "Server/SqlStore.h"

#include <cstdlib>

const std::vector<std::string>& ServerStoreMigrations()
{
    static const std::vector<std::string> migrations = {
        "CREATE TABLE scores ("
        " id BIGINT NOT NULL,"
        " program INTEGER NOT NULL, set_num BIGINT NOT NULL, player_id INTEGER NOT NULL,"
        " name TEXT NOT NULL, country TEXT NOT NULL, note TEXT NOT NULL, platform TEXT NOT NULL,"
        " v1 INTEGER NOT NULL, v2 INTEGER NOT NULL, v3 INTEGER NOT NULL, v4 INTEGER NOT NULL,"
        " day_key INTEGER NOT NULL, completed INTEGER NOT NULL, chosen INTEGER NOT NULL,"
        " score_set INTEGER NOT NULL,"
        " PRIMARY KEY (id),"
        " UNIQUE (program, set_num, player_id, name, day_key))",
        "CREATE INDEX scores_table ON scores (program, set_num, day_key)",
        "CREATE TABLE outbox ("
        " id BIGINT NOT NULL PRIMARY KEY, recipient TEXT NOT NULL, subject TEXT NOT NULL, body TEXT NOT NULL)",
        "CREATE TABLE friends ("
        " program TEXT NOT NULL, player TEXT NOT NULL, platform TEXT NOT NULL,"
        " v1 BIGINT NOT NULL, v2 BIGINT NOT NULL, PRIMARY KEY (program, player))",
    };
    return migrations;
}

bool SqlStore::Migrate(std::string* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {}, nullptr, error))
        return false;
    SqlRows rows;
    if (!db_->Exec("SELECT version FROM schema_version", {}, &rows, error)) return false;
    size_t version = rows.empty() ? 0 : static_cast<size_t>(atoll(rows[0][0].c_str()));
    if (rows.empty() && !db_->Exec("INSERT INTO schema_version (version) VALUES (0)", {}, nullptr, error))
        return false;
    const std::vector<std::string>& all = ServerStoreMigrations();
    for (size_t v = version; v < all.size(); v++) {
        if (!db_->Exec(db_->BeginWrite(), {}, nullptr, error)) return false;
        bool ok = db_->Exec(all[v], {}, nullptr, error) &&
                  db_->Exec("UPDATE schema_version SET version = $1", {static_cast<long long>(v + 1)}, nullptr, error);
        std::string ignored;
        if (!ok || !db_->Exec("COMMIT", {}, nullptr, error)) {
            db_->Exec("ROLLBACK", {}, nullptr, &ignored);
            return false;
        }
    }
    return true;
}

static long long DayKey(const StoredScore& s) { return s.year * 10000LL + s.month * 100 + s.day; }

// The best row of each player from a day on: no better row of the same
// player exists (higher score, or equal score and shorter time, or both
// equal and an earlier row).
static const char* kBestRows =
    " FROM scores s WHERE s.program = $1 AND s.set_num = $2 AND s.day_key >= $3 AND NOT EXISTS ("
    "  SELECT 1 FROM scores t WHERE t.program = s.program AND t.set_num = s.set_num"
    "  AND t.player_id = s.player_id AND t.name = s.name AND t.day_key >= $3"
    "  AND (t.v1 > s.v1 OR (t.v1 = s.v1 AND (t.v2 < s.v2 OR (t.v2 = s.v2 AND t.id < s.id)))))";

SubmitOutcome SqlStore::Submit(const StoredScore& s, int capacity, long long week_from, int* minimum,
                               std::string* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_->Exec(db_->BeginWrite(), {}, nullptr, error)) return SUBMIT_FAILED;
    SubmitOutcome outcome = SubmitLocked(s, capacity, week_from, minimum, error);
    std::string ignored;
    if (outcome == SUBMIT_FAILED || !db_->Exec("COMMIT", {}, nullptr, error)) {
        db_->Exec("ROLLBACK", {}, nullptr, &ignored);
        return SUBMIT_FAILED;
    }
    return outcome;
}

SubmitOutcome SqlStore::SubmitLocked(const StoredScore& s, int capacity, long long week_from, int* minimum,
                                     std::string* error)
{
    SqlRows rows;
    if (!db_->Exec("SELECT id, v1, v2 FROM scores WHERE program = $1 AND set_num = $2 AND player_id = $3"
                   " AND name = $4 AND day_key = $5",
                   {s.program, s.set, s.player_id, s.name, DayKey(s)}, &rows, error))
        return SUBMIT_FAILED;
    std::vector<SqlValue> values = {s.program, s.set, s.player_id, s.name, s.country, s.text, s.platform,
                                    s.values[0], s.values[1], s.values[2], s.values[3], DayKey(s),
                                    s.completed, s.chosen_number, s.score_set};
    if (!rows.empty()) {
        long long v1 = atoll(rows[0][1].c_str()), v2 = atoll(rows[0][2].c_str());
        if (v1 > s.values[0] || (v1 == s.values[0] && v2 <= s.values[1])) return SUBMIT_NOT_BETTER;
        values.push_back(atoll(rows[0][0].c_str()));
        return db_->Exec("UPDATE scores SET program = $1, set_num = $2, player_id = $3, name = $4, country = $5,"
                         " note = $6, platform = $7, v1 = $8, v2 = $9, v3 = $10, v4 = $11, day_key = $12,"
                         " completed = $13, chosen = $14, score_set = $15 WHERE id = $16",
                         values, nullptr, error)
                   ? SUBMIT_UPDATED
                   : SUBMIT_FAILED;
    }
    // Only a full list has a lowest score to beat; counting its players is
    // far cheaper than ranking them.
    SqlRows players, week;
    if (!db_->Exec("SELECT COUNT(*) FROM (SELECT DISTINCT player_id, name FROM scores WHERE program = $1"
                   " AND set_num = $2 AND day_key >= $3) AS p",
                   {s.program, s.set, week_from}, &players, error))
        return SUBMIT_FAILED;
    std::string sql = std::string("SELECT s.v1") + kBestRows + " ORDER BY s.v1 DESC, s.v2 ASC, s.id ASC LIMIT $4";
    if (atoi(players[0][0].c_str()) >= capacity &&
        !db_->Exec(sql, {s.program, s.set, week_from, capacity}, &week, error))
        return SUBMIT_FAILED;
    if (static_cast<int>(week.size()) >= capacity) {
        int lowest = atoi(week.back()[0].c_str());
        if (s.values[0] < lowest) {
            if (minimum) *minimum = lowest;
            return SUBMIT_TOO_LOW;
        }
    }
    SqlRows next;
    if (!db_->Exec("SELECT COALESCE(MAX(id), 0) + 1 FROM scores", {}, &next, error)) return SUBMIT_FAILED;
    values.insert(values.begin(), atoll(next[0][0].c_str()));
    return db_->Exec("INSERT INTO scores (id, program, set_num, player_id, name, country, note, platform, v1, v2, v3,"
                     " v4, day_key, completed, chosen, score_set)"
                     " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)",
                     values, nullptr, error)
               ? SUBMIT_ADDED
               : SUBMIT_FAILED;
}

std::vector<StoredScore> SqlStore::List(int program, long long set, long long from, int first, int last,
                                        std::string* error)
{
    std::vector<StoredScore> out;
    if (first < 1 || last < first) return out;
    std::lock_guard<std::mutex> lock(mutex_);
    SqlRows rows;
    std::string sql = std::string("SELECT s.player_id, s.name, s.country, s.note, s.platform, s.v1, s.v2, s.v3, s.v4,"
                                  " s.day_key, s.completed, s.chosen, s.score_set") +
                      kBestRows + " ORDER BY s.v1 DESC, s.v2 ASC, s.id ASC LIMIT $4 OFFSET $5";
    if (!db_->Exec(sql, {program, set, from, last - first + 1, first - 1}, &rows, error)) return out;
    for (const auto& r : rows) {
        StoredScore s;
        s.program = program;
        s.set = set;
        s.player_id = atoi(r[0].c_str());
        s.name = r[1];
        s.country = r[2];
        s.text = r[3];
        s.platform = r[4];
        for (int i = 0; i < 4; i++) s.values[i] = atoi(r[5 + static_cast<size_t>(i)].c_str());
        long long key = atoll(r[9].c_str());
        s.year = static_cast<int>(key / 10000);
        s.month = static_cast<int>(key / 100 % 100);
        s.day = static_cast<int>(key % 100);
        s.completed = atoi(r[10].c_str());
        s.chosen_number = atoi(r[11].c_str());
        s.score_set = atoi(r[12].c_str());
        out.push_back(s);
    }
    return out;
}

bool SqlStore::QueueMail(const std::string& to, const std::string& subject, const std::string& body,
                         std::string* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    SqlRows next;
    if (!db_->Exec("SELECT COALESCE(MAX(id), 0) + 1 FROM outbox", {}, &next, error)) return false;
    return db_->Exec("INSERT INTO outbox (id, recipient, subject, body) VALUES ($1, $2, $3, $4)",
                     {atoll(next[0][0].c_str()), to, subject, body}, nullptr, error);
}

int SqlStore::CountMail()
{
    std::lock_guard<std::mutex> lock(mutex_);
    SqlRows rows;
    std::string error;
    if (!db_->Exec("SELECT COUNT(*) FROM outbox", {}, &rows, &error) || rows.empty()) return -1;
    return atoi(rows[0][0].c_str());
}

std::vector<ServerStore::QueuedMail> SqlStore::WaitingMail(int max, std::string* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    SqlRows rows;
    std::vector<QueuedMail> out;
    if (!db_->Exec("SELECT id, recipient, subject, body FROM outbox ORDER BY id LIMIT $1", {static_cast<long long>(max)},
                   &rows, error))
        return out;
    for (const std::vector<std::string>& r : rows) out.push_back({atoll(r[0].c_str()), r[1], r[2], r[3]});
    return out;
}

bool SqlStore::RemoveMail(long long id, std::string* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return db_->Exec("DELETE FROM outbox WHERE id = $1", {id}, nullptr, error);
}

char SqlStore::SetFriendValues(const std::string& program, const std::string& id, char platform, long long v1,
                               long long v2, std::string* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_->Exec(db_->BeginWrite(), {}, nullptr, error)) return 0;
    SqlRows rows;
    char result = 0;
    std::string p(1, platform);
    if (db_->Exec("SELECT v1, v2 FROM friends WHERE program = $1 AND player = $2", {program, id}, &rows, error)) {
        if (rows.empty())
            result = db_->Exec("INSERT INTO friends (program, player, platform, v1, v2) VALUES ($1, $2, $3, $4, $5)",
                               {program, id, p, v1, v2}, nullptr, error) ? 'A' : 0;
        else if (atoll(rows[0][0].c_str()) == v1 && atoll(rows[0][1].c_str()) == v2)
            result = 'S';
        else
            result = db_->Exec("UPDATE friends SET platform = $3, v1 = $4, v2 = $5 WHERE program = $1 AND player = $2",
                               {program, id, p, v1, v2}, nullptr, error) ? 'U' : 0;
    }
    std::string ignored;
    if (!result || !db_->Exec("COMMIT", {}, nullptr, error)) {
        db_->Exec("ROLLBACK", {}, nullptr, &ignored);
        return 0;
    }
    return result;
}

bool SqlStore::GetFriendValues(const std::string& program, const std::string& id, long long* v1, long long* v2,
                               std::string* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    SqlRows rows;
    if (!db_->Exec("SELECT v1, v2 FROM friends WHERE program = $1 AND player = $2", {program, id}, &rows, error) ||
        rows.empty())
        return false;
    *v1 = atoll(rows[0][0].c_str());
    *v2 = atoll(rows[0][1].c_str());
    return true;
}

std::vector<ServerStore::FriendRow> SqlStore::FindFriends(const std::string& program,
                                                          const std::vector<std::string>& ids, std::string* error)
{
    std::vector<FriendRow> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& id : ids) {
        SqlRows rows;
        if (!db_->Exec("SELECT program, v1, v2 FROM friends WHERE player = $1 ORDER BY program = $2 DESC, program",
                       {id, program}, &rows, error))
            return {};
        if (rows.empty()) continue;
        out.push_back({id, rows[0][0] == program ? 1 : 0, atoll(rows[0][1].c_str()), atoll(rows[0][2].c_str())});
    }
    return out;
}
