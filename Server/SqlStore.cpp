#include "Server/SqlStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <set>

#include "Server/ServerHandlers.h"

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
        // Each player's best score in each list (from_key: the list's first
        // day, 0 for all time), ordered as the list shows them.
        "CREATE TABLE rankings ("
        " program INTEGER NOT NULL, set_num BIGINT NOT NULL, from_key INTEGER NOT NULL,"
        " player_id INTEGER NOT NULL, name TEXT NOT NULL,"
        " score_id BIGINT NOT NULL, v1 INTEGER NOT NULL, v2 INTEGER NOT NULL,"
        " PRIMARY KEY (program, set_num, from_key, player_id, name))",
        "CREATE INDEX rankings_order ON rankings (program, set_num, from_key, v1 DESC, v2, score_id)",
        // Friend lists are looked up by player across programs.
        "CREATE INDEX friends_player ON friends (player)",
        // A ranking row holds every column its list shows, copied from its
        // score row (which changes only with it), and one index covers
        // them in the list's order: a page of a list is read from that
        // index alone, without a look-up of each row in the scores.
        "ALTER TABLE rankings ADD COLUMN country TEXT NOT NULL DEFAULT ''",
        "ALTER TABLE rankings ADD COLUMN note TEXT NOT NULL DEFAULT ''",
        "ALTER TABLE rankings ADD COLUMN platform TEXT NOT NULL DEFAULT ''",
        "ALTER TABLE rankings ADD COLUMN v3 INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE rankings ADD COLUMN v4 INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE rankings ADD COLUMN day_key INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE rankings ADD COLUMN completed INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE rankings ADD COLUMN chosen INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE rankings ADD COLUMN score_set INTEGER NOT NULL DEFAULT 0",
        "UPDATE rankings SET (country, note, platform, v3, v4, day_key, completed, chosen, score_set) ="
        " (SELECT country, note, platform, v3, v4, day_key, completed, chosen, score_set FROM scores"
        " WHERE scores.id = rankings.score_id)",
        "DROP INDEX rankings_order",
        "CREATE INDEX rankings_list ON rankings (program, set_num, from_key, v1 DESC, v2, score_id,"
        " player_id, name, country, note, platform, v3, v4, day_key, completed, chosen, score_set)",
        // How often each table's lists changed, counted in the transactions
        // that change them: a server that shares the database keeps a page
        // while its table's count is the one it read the page with. Each
        // writer counts in a shard of its own (the sum is the count), so
        // that writers of one table at once do not wait for one row.
        "CREATE TABLE list_changes ("
        " program INTEGER NOT NULL, set_num BIGINT NOT NULL, shard INTEGER NOT NULL, count BIGINT NOT NULL,"
        " PRIMARY KEY (program, set_num, shard))",
        // A player's place in the order in which players first connected to
        // a program's list, given as the other tables' ids are: a friend
        // with a higher one connected after the player. The players listed
        // before share 0: their order was not kept, and none of them counts
        // as connected after another.
        "ALTER TABLE friends ADD COLUMN id BIGINT NOT NULL DEFAULT 0",
        "CREATE INDEX friends_order ON friends (id)",
    };
    return migrations;
}

namespace {

// The migration that creates the rankings: a database that had scores
// before it gets their rankings computed.
const size_t kRankingsMigration = 4;

// Rows a statement when many are written at once: below both databases'
// bounds on bound parameters.
const size_t kRowsPerStatement = 500;

// The rows of a list read with one fixed statement: as many as a page of
// the game's holds.
const int kListHead = 100;

// Submissions written in one transaction at most.
const size_t kSubmissionsPerBatch = 64;

long long DayKey(const StoredScore& s) { return s.year * 10000LL + s.month * 100 + s.day; }

// Is the score (v1, v2, id) better than (w1, w2, wid) in a list?
bool Better(long long v1, long long v2, long long id, long long w1, long long w2, long long wid)
{
    return v1 > w1 || (v1 == w1 && (v2 < w2 || (v2 == w2 && id < wid)));
}

// A score's row in one list: the list's first day, the score's id and the
// score as stored.
struct Ranked {
    long long from, score_id;
    StoredScore s;
};

// Each player's best row in each list, for writing many at once (a
// statement may not upsert one row twice).
typedef std::map<std::tuple<int, long long, long long, int, std::string>, Ranked> BestRows;

void KeepBest(BestRows* best, const Ranked& r)
{
    auto key = std::make_tuple(r.s.program, r.s.set, r.from, r.s.player_id, r.s.name);
    auto it = best->find(key);
    if (it == best->end() || Better(r.s.values[0], r.s.values[1], r.score_id, it->second.s.values[0],
                                    it->second.s.values[1], it->second.score_id))
        (*best)[key] = r;
}

std::vector<Ranked> Values(const BestRows& best)
{
    std::vector<Ranked> out;
    for (auto& [key, r] : best) out.push_back(r);
    return out;
}

std::string Placeholders(size_t rows, size_t columns)
{
    std::string out;
    size_t n = 1;
    for (size_t r = 0; r < rows; r++) {
        out += r ? ",(" : "(";
        for (size_t c = 0; c < columns; c++) out += (c ? ",$" : "$") + std::to_string(n++);
        out += ")";
    }
    return out;
}

// The end of an upsert into the rankings: a player's row is replaced only by
// a better one.
const char kKeepBetterRanking[] =
    " ON CONFLICT (program, set_num, from_key, player_id, name) DO UPDATE SET"
    " score_id = excluded.score_id, v1 = excluded.v1, v2 = excluded.v2, country = excluded.country,"
    " note = excluded.note, platform = excluded.platform, v3 = excluded.v3, v4 = excluded.v4,"
    " day_key = excluded.day_key, completed = excluded.completed, chosen = excluded.chosen,"
    " score_set = excluded.score_set"
    " WHERE excluded.v1 > rankings.v1 OR (excluded.v1 = rankings.v1 AND (excluded.v2 < rankings.v2"
    " OR (excluded.v2 = rankings.v2 AND excluded.score_id < rankings.score_id)))";

// The columns of a ranking row after its key, as Rank writes them and
// ReadScore reads them.
const char kShownColumns[] =
    "player_id, name, country, note, platform, v1, v2, v3, v4, day_key, completed, chosen, score_set";
// The first of them, those a list's line shows: a page reads no more (a
// tenth of a list's cost in the database and in reading its rows is a
// column's).
const char kListColumns[] = "player_id, name, country, note, platform, v1, v2, v3, v4, day_key";

// A whole number as the database writes it; 0 when it is none.
long long Int(std::string_view text)
{
    long long v = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), v).ec != std::errc()) return 0;
    return v;
}

// A row whose columns from the first are kShownColumns, or kListColumns
// (the flags after them then read 0).
StoredScore ReadScore(const SqlRows::Row& row, size_t first, int program, long long set)
{
    auto r = [&row, first](size_t column) { return row[first + column]; };
    StoredScore s;
    s.program = program;
    s.set = set;
    s.player_id = static_cast<int>(Int(r(0)));
    s.name = r(1);
    s.country = r(2);
    s.text = r(3);
    s.platform = r(4);
    for (size_t i = 0; i < 4; i++) s.values[i] = static_cast<int>(Int(r(5 + i)));
    long long key = Int(r(9));
    s.year = static_cast<int>(key / 10000);
    s.month = static_cast<int>(key / 100 % 100);
    s.day = static_cast<int>(key % 100);
    if (row.size() < first + 13) return s;
    s.completed = static_cast<int>(Int(r(10)));
    s.chosen_number = static_cast<int>(Int(r(11)));
    s.score_set = static_cast<int>(Int(r(12)));
    return s;
}

// Lists read together, in one round trip to the database, at most: more
// in a trip left the lists of a trip waiting for one another.
const size_t kListsPerBatch = 8;

// The statement that reads a page of a list. A page among the first rows
// (every page the game asks for) is read with a fixed limit and its first
// rows skipped by ListRows: a limit and offset given as parameters made
// PostgreSQL plan the statement anew for each request (a third of its
// time), where one text of fixed form is planned once a connection.
SqlStatement ListStatement(int program, long long set, long long from, int first, int last)
{
    static const std::string select = std::string("SELECT ") + kListColumns +
                                      " FROM rankings WHERE program = $1 AND set_num = $2 AND from_key = $3"
                                      " ORDER BY v1 DESC, v2 ASC, score_id ASC";
    static const std::string head = select + " LIMIT " + std::to_string(kListHead), page = select + " LIMIT $4 OFFSET $5";
    if (last <= kListHead) return {head, {program, set, from}};
    return {page, {program, set, from, last - first + 1, first - 1}};
}

// The statement that reads a table's change count (see list_changes): the
// program -1 counts removals of every table at once.
SqlStatement ChangeCountStatement(int program, long long set)
{
    return {"SELECT CAST(COALESCE(SUM(count), 0) AS BIGINT) FROM list_changes"
            " WHERE (program = $1 AND set_num = $2) OR program = -1",
            {program, set}};
}

// The statement that counts a change of a table's lists in the writing
// transaction, in the writing thread's shard.
SqlStatement ChangeStatement(int program, long long set)
{
    static std::atomic<int> next_shard{0};
    thread_local const int shard = next_shard++ % 16;
    return {"INSERT INTO list_changes (program, set_num, shard, count) VALUES ($1, $2, $3, 1)"
            " ON CONFLICT (program, set_num, shard) DO UPDATE SET count = list_changes.count + 1",
            {program, set, shard}};
}

// The tables some scores belong to, in order.
std::set<std::pair<int, long long>> Tables(const std::vector<StoredScore>& scores)
{
    std::set<std::pair<int, long long>> tables;
    for (const StoredScore& s : scores) tables.insert({s.program, s.set});
    return tables;
}

// The page's rows of what ListStatement read.
std::vector<StoredScore> ListRows(const SqlRows& rows, int program, long long set, int first, int last)
{
    std::vector<StoredScore> out;
    const bool head = last <= kListHead;
    out.reserve(rows.size());
    for (size_t i = head ? static_cast<size_t>(first - 1) : 0; i < rows.size() && (!head || i < size_t(last)); i++)
        out.push_back(ReadScore(rows[i], 0, program, set));
    return out;
}

// A store thread's loop: waits until its queue has work, takes a batch under
// the lock and does it with the lock released, until the store stops and the
// queue is empty.
template <class Queue, class Take, class Work>
void ServeBatches(std::mutex& mutex, std::condition_variable& changed, SqlStore::Sleepers& sleepers,
                  const bool& stopping, Queue& queue, Take take, Work work)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        while (!stopping && queue.empty()) {
            sleepers.waiting++;
            changed.wait(lock);
            sleepers.waiting--;
            if (sleepers.woken > 0) sleepers.woken--;
        }
        if (queue.empty()) return;
        auto batch = take();
        lock.unlock();
        work(batch);
        lock.lock();
    }
}

}  // namespace

bool SqlStore::Sleepers::Wake(size_t queued, size_t per_batch)
{
    if (waiting <= woken || queued <= static_cast<size_t>(woken) * per_batch) return false;
    woken++;
    return true;
}

// One transaction's statements on its connection; a failing statement
// throws Failed, which Run turns into a retry or a ServerStoreError. The
// statement that opens the transaction is sent with its first statements,
// and COMMIT may go with its last, so that they cost no round trip of their
// own.
class SqlStore::Transaction {
public:
    struct Failed {
        std::string why;
    };
    Transaction(SqlConnection* c, const char* begin) : connection(c), begin_(begin) {}
    SqlRows Exec(const std::string& sql, const std::vector<SqlValue>& params = {})
    {
        if (begin_) return std::move(ExecAll({{sql, params}})[0]);
        SqlRows rows;
        std::string error;
        if (!connection->Exec(sql, params, &rows, &error)) throw Failed{error.empty() ? "database failure" : error};
        return rows;
    }
    // Runs the statements together; with commit, the transaction ends with
    // them and its work is stored once this returns.
    std::vector<SqlRows> ExecAll(std::vector<SqlStatement> statements, bool commit = false)
    {
        size_t first = 0;
        if (begin_) {
            statements.insert(statements.begin(), SqlStatement{begin_, {}});
            begin_ = nullptr;
            first = 1;
        }
        if (commit) statements.push_back({"COMMIT", {}});
        std::vector<SqlRows> rows;
        std::string error;
        if (!connection->ExecAll(statements, &rows, &error)) throw Failed{error.empty() ? "database failure" : error};
        if (commit) {
            committed_ = true;
            rows.pop_back();
        }
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(first));
        return rows;
    }
    // Ends a writing transaction that has not ended yet.
    void Commit()
    {
        if (!committed_ && !begin_) Exec("COMMIT");
        committed_ = true;
    }
    // Upserts rows into the rankings, keeping the better row of a player.
    void Rank(const std::vector<Ranked>& rows)
    {
        for (size_t at = 0; at < rows.size(); at += kRowsPerStatement) {
            size_t n = std::min(kRowsPerStatement, rows.size() - at);
            std::vector<SqlValue> params;
            for (size_t i = at; i < at + n; i++) {
                const StoredScore& s = rows[i].s;
                params.insert(params.end(), {s.program, s.set, rows[i].from, rows[i].score_id, s.player_id, s.name,
                                             s.country, s.text, s.platform, s.values[0], s.values[1], s.values[2],
                                             s.values[3], DayKey(s), s.completed, s.chosen_number, s.score_set});
            }
            Exec(std::string("INSERT INTO rankings (program, set_num, from_key, score_id, ") + kShownColumns +
                     ") VALUES " + Placeholders(n, 17) + kKeepBetterRanking,
                 params);
        }
    }
    SqlConnection* connection;

private:
    const char* begin_;
    bool committed_ = false;
};

SqlStore::SqlStore(SqlConnect connect, int max_connections, int max_batches, bool shared, int list_readers)
    : connect_(std::move(connect)),
      max_connections_(std::max(1, max_connections)),
      max_batches_(std::max(1, max_batches)),
      shared_(shared)
{
    for (int i = 0; i < max_batches_; i++) writers_.emplace_back([this] { Write(); });
    // A store that keeps pages reads each list at once: most are kept.
    for (int i = 0; shared_ && i < list_readers; i++) readers_.emplace_back([this] { ReadLists(); });
}

SqlStore::~SqlStore()
{
    // The submissions still waiting are written (or fail) and answered first.
    {
        std::lock_guard<std::mutex> lock(submit_mutex_);
        stopping_ = true;
    }
    {
        std::lock_guard<std::mutex> lock(list_mutex_);
        lists_stopping_ = true;
    }
    submit_changed_.notify_all();
    lists_changed_.notify_all();
    for (std::thread& t : writers_) t.join();
    for (std::thread& t : readers_) t.join();
}

std::unique_ptr<SqlConnection> SqlStore::Take()
{
    std::unique_lock<std::mutex> lock(pool_mutex_);
    pool_free_.wait(lock, [this] { return !idle_.empty() || open_ < max_connections_; });
    if (!idle_.empty()) {
        std::unique_ptr<SqlConnection> c = std::move(idle_.back());
        idle_.pop_back();
        return c;
    }
    open_++;
    lock.unlock();
    std::string error;
    std::unique_ptr<SqlConnection> c = connect_(&error);
    if (!c) {
        lock.lock();
        open_--;
        pool_free_.notify_one();
        throw ServerStoreError("cannot connect to the database: " + error);
    }
    return c;
}

int SqlStore::OpenConnections(int requests_at_once)
{
    // Opened on demand, a busy server's first requests each waited for a
    // database process to start (0.7 to 2 s under the load benchmark's 256
    // clients on PostgreSQL); taken and given back here, they wait in the
    // pool.
    const int wanted = std::min(max_connections_, std::max(0, requests_at_once) + max_batches_);
    std::vector<std::unique_ptr<SqlConnection>> taken;
    try {
        while (static_cast<int>(taken.size()) < wanted) taken.push_back(Take());
    } catch (const ServerStoreError&) {
        // The database takes no more: the pool opens the rest as requests
        // need them, as it would have.
    }
    const int opened = static_cast<int>(taken.size());
    for (std::unique_ptr<SqlConnection>& c : taken) Give(std::move(c));
    return opened;
}

void SqlStore::Give(std::unique_ptr<SqlConnection> connection)
{
    std::lock_guard<std::mutex> lock(pool_mutex_);
    if (connection) {
        idle_.push_back(std::move(connection));
    } else {
        // A dropped connection: the database went away, and the idle ones
        // are most likely gone with it.
        open_ -= 1 + static_cast<int>(idle_.size());
        idle_.clear();
    }
    pool_free_.notify_all();
}

template <typename Result>
Result SqlStore::Run(bool write, const std::function<Result(Transaction&)>& work)
{
    for (int attempt = 0;; attempt++) {
        std::unique_ptr<SqlConnection> connection = Take();
        std::unique_lock<std::mutex> writer(write_mutex_, std::defer_lock);
        if (write && connection->OneWriter()) writer.lock();
        Transaction t(connection.get(), write ? connection->BeginWrite() : nullptr);
        std::string why;
        try {
            Result result = work(t);
            if (write) t.Commit();
            if (writer.owns_lock()) writer.unlock();
            Give(std::move(connection));
            return result;
        } catch (const Transaction::Failed& f) {
            why = f.why;
        } catch (...) {
            std::string ignored;
            if (write) connection->Exec("ROLLBACK", {}, nullptr, &ignored);
            if (writer.owns_lock()) writer.unlock();
            Give(std::move(connection));
            throw;
        }
        bool lost = connection->Lost(), clashed = connection->Clashed();
        std::string ignored;
        if (!lost && write) connection->Exec("ROLLBACK", {}, nullptr, &ignored);
        if (writer.owns_lock()) writer.unlock();
        if (lost) connection.reset();
        Give(std::move(connection));
        // A lost connection is tried again once on a new one; a clash
        // finds the other transaction's rows when tried again.
        if ((lost && attempt < 1) || (clashed && attempt < 20)) continue;
        throw ServerStoreError(why);
    }
}

bool SqlStore::Migrate(std::string* error)
{
    try {
        return Run<bool>(true, [this](Transaction& t) {
            for (const std::string& lock : t.connection->MigrationLock()) t.Exec(lock);
            t.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
            SqlRows rows = t.Exec("SELECT version FROM schema_version");
            size_t version = rows.empty() ? 0 : static_cast<size_t>(Int(rows[0][0]));
            if (rows.empty()) t.Exec("INSERT INTO schema_version (version) VALUES (0)");
            const std::vector<std::string>& all = ServerStoreMigrations();
            for (size_t v = version; v < all.size(); v++) t.Exec(all[v]);
            if (version < all.size()) t.Exec("UPDATE schema_version SET version = $1", {static_cast<long long>(all.size())});
            if (version <= kRankingsMigration && kRankingsMigration < all.size()) {
                SqlRows scores =
                    t.Exec(std::string("SELECT id, program, set_num, ") + kShownColumns + " FROM scores");
                BestRows best;
                for (const SqlRows::Row& r : scores) {
                    Ranked ranked{0, Int(r[0]), ReadScore(r, 3, static_cast<int>(Int(r[1])), Int(r[2]))};
                    const StoredScore& s = ranked.s;
                    for (long long from : RankingKeys(s.year, s.month, s.day)) {
                        ranked.from = from;
                        KeepBest(&best, ranked);
                    }
                }
                t.Rank(Values(best));
            }
            for (const std::string& counter : t.connection->IdCounters()) t.Exec(counter);
            for (const std::string& counter : t.connection->OutsideChangeCounts()) t.Exec(counter);
            return true;
        });
    } catch (const ServerStoreError& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::vector<long long> SqlStore::NewIds(Transaction& t, const std::string& table, size_t count)
{
    std::vector<long long> ids;
    if (count == 0) return ids;
    SqlStatement st = t.connection->NewIds(table, static_cast<long long>(count));
    const SqlRows rows = t.Exec(st.sql, st.params);
    for (const SqlRows::Row& r : rows) ids.push_back(Int(r[0]));
    if (ids.size() != count) throw Transaction::Failed{"the database gave no ids for " + table};
    return ids;
}

void SqlStore::Changed(int program, long long set)
{
    std::lock_guard<std::mutex> lock(cache_mutex_);
    changes_[{program, set}]++;
}

long long SqlStore::ListVersion(int program, long long set)
{
    if (shared_) return -1;
    std::lock_guard<std::mutex> lock(cache_mutex_);
    auto it = changes_.find({program, set});
    return it == changes_.end() ? 0 : it->second;
}

bool ServerReplyCache::Get(const std::string& key, long long version, std::string* reply)
{
    std::shared_ptr<const std::string> kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = replies_.find(key);
        if (it == replies_.end() || it->second.first != version) return false;
        kept = it->second.second;
    }
    *reply = *kept;
    return true;
}

void ServerReplyCache::Put(const std::string& key, long long version, const std::string& reply)
{
    auto kept = std::make_shared<const std::string>(reply);
    std::lock_guard<std::mutex> lock(mutex_);
    if (replies_.size() >= 4096) replies_.clear();
    replies_[key] = {version, kept};
}

std::vector<long long> SqlStore::RankingKeys(int year, int month, int day)
{
    std::vector<long long> keys = {0};
    for (int range = 1; range <= 3; range++) {
        long long from = ServerHandlers::RangeStart(range, year, month, day);
        if (std::find(keys.begin(), keys.end(), from) == keys.end()) keys.push_back(from);
    }
    return keys;
}

// Submissions that come at once are written in one transaction (a batch),
// so that they share its round trips and its commit's flush to the disk.
// Each is answered once the commit of its batch has returned.
struct SqlStore::PendingSubmit {
    StoredScore stored;
    const StoredScore* s = &stored;
    int capacity = 0;
    long long week_from = 0;
    SubmitOutcome outcome = SUBMIT_FAILED;
    int minimum = 0;
    std::exception_ptr error;
    SubmitDone done;
    std::tuple<int, long long, int, const std::string&, long long> Key() const
    {
        return {s->program, s->set, s->player_id, s->name, DayKey(*s)};
    }
};

void SqlStore::SubmitLater(const StoredScore& s, int capacity, long long week_from, SubmitDone done)
{
    auto p = std::make_unique<PendingSubmit>();
    p->stored = s;
    p->capacity = capacity;
    p->week_from = week_from;
    p->done = std::move(done);
    bool wake;
    {
        std::lock_guard<std::mutex> lock(submit_mutex_);
        submit_queue_.push_back(p.release());
        // A writer for each submission the woken ones have not taken: a
        // commit waits for the disk, and batches written at once share
        // its flush.
        wake = submit_sleepers_.Wake(submit_queue_.size(), 1);
    }
    if (wake) submit_changed_.notify_one();
}

void SqlStore::Write()
{
    ServeBatches(submit_mutex_, submit_changed_, submit_sleepers_, stopping_, submit_queue_, [this] { return TakeBatch(); },
                 [this](const std::vector<PendingSubmit*>& batch) {
                     WriteBatch(batch);
                     for (PendingSubmit* p : batch) {
                         std::unique_ptr<PendingSubmit> owned(p);
                         p->done(p->outcome, p->minimum, p->error);
                     }
                 });
}

std::vector<SqlStore::PendingSubmit*> SqlStore::TakeBatch()
{
    // Two submissions of a player's day go in different batches: the second
    // must find the row the first wrote. The batch is in key order, so that
    // batches written at once lock rows in the same order.
    std::vector<PendingSubmit*> batch;
    for (auto it = submit_queue_.begin(); it != submit_queue_.end() && batch.size() < kSubmissionsPerBatch;) {
        bool twice = std::any_of(batch.begin(), batch.end(), [&](PendingSubmit* p) { return p->Key() == (*it)->Key(); });
        if (twice) {
            ++it;
            continue;
        }
        batch.push_back(*it);
        it = submit_queue_.erase(it);
    }
    std::sort(batch.begin(), batch.end(), [](PendingSubmit* a, PendingSubmit* b) { return a->Key() < b->Key(); });
    return batch;
}

void SqlStore::WriteBatch(const std::vector<PendingSubmit*>& batch)
{
    try {
        Run<int>(true, [&](Transaction& t) {
            WriteSubmissions(t, batch);
            return 0;
        });
    } catch (...) {
        // A batch the database refused is written again one submission at a
        // time, so that a failure is answered only to the submission it
        // belongs to.
        if (batch.size() > 1) {
            for (PendingSubmit* p : batch) WriteBatch({p});
        } else {
            batch[0]->error = std::current_exception();
        }
        return;
    }
    for (PendingSubmit* p : batch)
        if (p->outcome == SUBMIT_ADDED || p->outcome == SUBMIT_UPDATED) Changed(p->s->program, p->s->set);
}

void SqlStore::WriteSubmissions(Transaction& t, const std::vector<PendingSubmit*>& batch)
{
    // Each player's row of that day, then the last place of each week list
    // the batch enters when the list is full: read once for all of the
    // batch's submissions to it (most of a busy batch go to a few lists).
    // The last place is written in the text, not bound: with the offset a
    // parameter, PostgreSQL planned the statement anew at each execution,
    // where a text of fixed form (the capacity is the server's setting) is
    // planned once a connection.
    std::vector<SqlStatement> finds;
    for (const PendingSubmit* p : batch) {
        const StoredScore& s = *p->s;
        finds.push_back({"SELECT id FROM scores WHERE program = $1 AND set_num = $2 AND player_id = $3"
                         " AND name = $4 AND day_key = $5",
                         {s.program, s.set, s.player_id, s.name, DayKey(s)}});
    }
    std::map<std::tuple<int, long long, long long, int>, size_t> last_places;
    std::vector<size_t> last_place_of;
    for (const PendingSubmit* p : batch) {
        const StoredScore& s = *p->s;
        const int capacity = std::max(p->capacity, 1);
        auto [it, added] = last_places.emplace(std::make_tuple(s.program, s.set, p->week_from, capacity), finds.size());
        if (added)
            finds.push_back({"SELECT v1 FROM rankings WHERE program = $1 AND set_num = $2 AND from_key = $3"
                             " ORDER BY v1 DESC, v2 ASC, score_id ASC LIMIT 1 OFFSET " + std::to_string(capacity - 1),
                             {s.program, s.set, p->week_from}});
        last_place_of.push_back(it->second);
    }
    // Ids for the rows that turn out new, taken with the finds.
    finds.push_back(t.connection->NewIds("scores", static_cast<long long>(batch.size())));
    std::vector<SqlRows> found = t.ExecAll(finds);
    const SqlRows& new_ids = found.back();
    if (new_ids.size() != batch.size()) throw Transaction::Failed{"the database gave no ids for scores"};
    // The rows written, then their rankings, with the commit.
    std::vector<SqlStatement> writes;
    std::vector<std::pair<PendingSubmit*, size_t>> updates;
    for (size_t i = 0; i < batch.size(); i++) {
        PendingSubmit* p = batch[i];
        const StoredScore& s = *p->s;
        const SqlRows& mine = found[i];
        const SqlRows& last_place = found[last_place_of[i]];
        std::vector<SqlValue> values = {s.program, s.set, s.player_id, s.name, s.country, s.text, s.platform,
                                        s.values[0], s.values[1], s.values[2], s.values[3], DayKey(s),
                                        s.completed, s.chosen_number, s.score_set};
        long long id;
        if (!mine.empty()) {
            id = Int(mine[0].at(0));
            values.push_back(id);
            // The better condition is checked again as the row is written:
            // another submission of the player's may have passed this one.
            updates.push_back({p, writes.size()});
            writes.push_back({"UPDATE scores SET country = $5, note = $6, platform = $7, v1 = $8, v2 = $9, v3 = $10,"
                              " v4 = $11, completed = $13, chosen = $14, score_set = $15"
                              " WHERE id = $16 AND program = $1 AND set_num = $2 AND player_id = $3 AND name = $4"
                              " AND day_key = $12 AND (v1 < $8 OR (v1 = $8 AND v2 > $9)) RETURNING id",
                              values});
            p->outcome = SUBMIT_UPDATED;
        } else if (!last_place.empty() && s.values[0] < Int(last_place[0].at(0))) {
            // A full week refuses what would not enter it.
            p->minimum = static_cast<int>(Int(last_place[0].at(0)));
            p->outcome = SUBMIT_TOO_LOW;
            continue;
        } else {
            id = Int(new_ids[i].at(0));
            values.insert(values.begin(), id);
            writes.push_back({"INSERT INTO scores (id, program, set_num, player_id, name, country, note, platform, v1,"
                              " v2, v3, v4, day_key, completed, chosen, score_set)"
                              " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)",
                              values});
            p->outcome = SUBMIT_ADDED;
        }
        // The row as stored is ranked in each of its lists: a row the update
        // left as it was is no better than its rankings and changes none.
        std::vector<long long> keys = RankingKeys(s.year, s.month, s.day);
        std::string lists;
        std::vector<SqlValue> params = {id};
        for (size_t k = 0; k < keys.size(); k++) {
            lists += (k ? " UNION ALL SELECT CAST($" : "SELECT CAST($") + std::to_string(k + 2) + " AS INTEGER)";
            lists += k ? "" : " AS from_key";
            params.push_back(keys[k]);
        }
        writes.push_back({std::string("INSERT INTO rankings (program, set_num, from_key, score_id, ") +
                              kShownColumns + ") SELECT program, set_num, from_key, id, " + kShownColumns +
                              " FROM scores JOIN (" + lists + ") k ON 1 = 1 WHERE id = $1" + kKeepBetterRanking,
                          params});
    }
    // The changes are counted last, table by table in order: the count's
    // rows are held for the least time, and taken in one order by all.
    if (shared_) {
        std::set<std::pair<int, long long>> tables;
        for (const PendingSubmit* p : batch)
            if (p->outcome == SUBMIT_ADDED || p->outcome == SUBMIT_UPDATED) tables.insert({p->s->program, p->s->set});
        for (const auto& [program, set] : tables) writes.push_back(ChangeStatement(program, set));
    }
    std::vector<SqlRows> written = t.ExecAll(writes, true);
    for (const auto& [p, at] : updates)
        if (written[at].empty()) p->outcome = SUBMIT_NOT_BETTER;
}

void SqlStore::Import(const std::vector<StoredScore>& scores)
{
    Run<int>(true, [&](Transaction& t) {
        std::vector<long long> ids = NewIds(t, "scores", scores.size());
        BestRows best;
        for (size_t at = 0; at < scores.size(); at += kRowsPerStatement) {
            size_t n = std::min(kRowsPerStatement, scores.size() - at);
            std::vector<SqlValue> params;
            for (size_t i = at; i < at + n; i++) {
                const StoredScore& s = scores[i];
                params.insert(params.end(), {ids[i], s.program, s.set, s.player_id, s.name, s.country, s.text,
                                             s.platform, s.values[0], s.values[1], s.values[2], s.values[3], DayKey(s),
                                             s.completed, s.chosen_number, s.score_set});
                for (long long from : RankingKeys(s.year, s.month, s.day)) KeepBest(&best, {from, ids[i], s});
            }
            t.Exec("INSERT INTO scores (id, program, set_num, player_id, name, country, note, platform, v1, v2, v3,"
                   " v4, day_key, completed, chosen, score_set) VALUES " + Placeholders(n, 16),
                   params);
        }
        t.Rank(Values(best));
        if (shared_)
            for (const auto& [program, set] : Tables(scores)) {
                const SqlStatement change = ChangeStatement(program, set);
                t.Exec(change.sql, change.params);
            }
        return 0;
    });
    for (const auto& [program, set] : Tables(scores)) Changed(program, set);
}

std::vector<StoredScore> SqlStore::List(int program, long long set, long long from, int first, int last, std::string*)
{
    std::vector<StoredScore> out;
    if (first < 1 || last < first) return out;
    auto page = std::make_tuple(program, set, from, first, last);
    long long seen = 0;
    Page kept;
    if (!shared_) {
        std::lock_guard<std::mutex> lock(cache_mutex_);
        seen = changes_[{program, set}];
        auto it = pages_.find(page);
        if (it != pages_.end() && it->second.first == seen) kept = it->second.second;
    }
    if (kept) return *kept;
    const SqlStatement read = ListStatement(program, set, from, first, last);
    out = ListRows(Run<SqlRows>(false, [&](Transaction& t) { return t.Exec(read.sql, read.params); }), program, set,
                   first, last);
    if (shared_) return out;
    // Kept with the change count read before the database was: a change
    // that came between makes it stale at once.
    std::lock_guard<std::mutex> lock(cache_mutex_);
    if (pages_.size() >= 4096) pages_.clear();
    pages_[page] = {seen, std::make_shared<const std::vector<StoredScore>>(out)};
    return out;
}

// A list asked for without waiting, until a reader has read it.
struct SqlStore::PendingList {
    int program;
    long long set, from;
    int first, last;
    ListDone done;
};

void SqlStore::ListLater(int program, long long set, long long from, int first, int last, ListDone done)
{
    if (readers_.empty() || first < 1 || last < first)
        return ServerStore::ListLater(program, set, from, first, last, std::move(done));
    bool wake;
    {
        std::lock_guard<std::mutex> lock(list_mutex_);
        list_queue_.push_back(new PendingList{program, set, from, first, last, std::move(done)});
        wake = list_sleepers_.Wake(list_queue_.size(), kListsPerBatch);
    }
    if (wake) lists_changed_.notify_one();
}

void SqlStore::ReadLists()
{
    auto take = [this] {
        std::vector<PendingList*> batch;
        while (!list_queue_.empty() && batch.size() < kListsPerBatch) {
            batch.push_back(list_queue_.front());
            list_queue_.pop_front();
        }
        return batch;
    };
    ServeBatches(list_mutex_, lists_changed_, list_sleepers_, lists_stopping_, list_queue_, take,
                 [this](const std::vector<PendingList*>& batch) {
                     ReadListBatch(batch);
                     for (PendingList* p : batch) delete p;
                 });
}

void SqlStore::ReadListBatch(const std::vector<PendingList*>& batch)
{
    std::vector<Page> pages;
    try {
        pages = ReadPages(batch);
    } catch (...) {
        if (batch.size() > 1) {
            for (PendingList* p : batch) ReadListBatch({p});
        } else {
            batch[0]->done({}, std::current_exception());
        }
        return;
    }
    for (size_t i = 0; i < batch.size(); i++) batch[i]->done(*pages[i], nullptr);
}

// Each page's table's change count is read, and a page kept at that count is
// answered as kept; the others are read after their count (a change that
// comes between leaves the page kept at a count already passed). A page
// not kept at all is read in the same round trip as the counts, right after
// its own; a kept one whose table changed, in a second.
std::vector<SqlStore::Page> SqlStore::ReadPages(const std::vector<PendingList*>& batch)
{
    std::vector<long long> kept_at;
    std::vector<Page> pages = KeptPages(batch, &kept_at);
    auto page_statement = [&batch](size_t i) {
        const PendingList& p = *batch[i];
        return ListStatement(p.program, p.set, p.from, p.first, p.last);
    };
    auto page_of = [&batch](size_t i, const SqlRows& rows) {
        const PendingList& p = *batch[i];
        return std::make_shared<const std::vector<StoredScore>>(ListRows(rows, p.program, p.set, p.first, p.last));
    };
    std::vector<SqlStatement> reads;
    std::vector<size_t> count_at(batch.size()), rows_at(batch.size(), 0);
    for (size_t i = 0; i < batch.size(); i++) {
        count_at[i] = reads.size();
        reads.push_back(ChangeCountStatement(batch[i]->program, batch[i]->set));
        if (pages[i]) continue;
        rows_at[i] = reads.size();
        reads.push_back(page_statement(i));
    }
    std::vector<SqlRows> found = Run<std::vector<SqlRows>>(false, [&](Transaction& t) { return t.ExecAll(reads); });
    std::vector<long long> counts(batch.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < batch.size(); i++) {
        const SqlRows& count = found[count_at[i]];
        counts[i] = count.empty() ? 0 : Int(count[0][0]);
        if (!pages[i]) pages[i] = page_of(i, found[rows_at[i]]);
        else if (counts[i] != kept_at[i]) changed.push_back(i);
        else continue;
        kept_at[i] = -1;  // read now
    }
    if (!changed.empty()) {
        reads.clear();
        for (size_t i : changed) reads.push_back(page_statement(i));
        found = Run<std::vector<SqlRows>>(false, [&](Transaction& t) { return t.ExecAll(reads); });
        for (size_t j = 0; j < changed.size(); j++) pages[changed[j]] = page_of(changed[j], found[j]);
    }
    KeepPages(batch, pages, counts, kept_at);
    return pages;
}

// The pages of a batch kept, each with the count it was read at (-1 and no
// page for one not kept).
std::vector<SqlStore::Page> SqlStore::KeptPages(const std::vector<PendingList*>& batch, std::vector<long long>* kept_at)
{
    std::vector<Page> pages(batch.size());
    kept_at->assign(batch.size(), -1);
    std::lock_guard<std::mutex> lock(cache_mutex_);
    for (size_t i = 0; i < batch.size(); i++) {
        auto it = pages_.find(KeyOf(*batch[i]));
        if (it == pages_.end()) continue;
        (*kept_at)[i] = it->second.first;
        pages[i] = it->second.second;
    }
    return pages;
}

// Keeps the pages read now (kept_at -1), each with its table's count.
void SqlStore::KeepPages(const std::vector<PendingList*>& batch, const std::vector<Page>& pages,
                         const std::vector<long long>& counts, const std::vector<long long>& kept_at)
{
    std::lock_guard<std::mutex> lock(cache_mutex_);
    if (pages_.size() >= 4096) pages_.clear();
    for (size_t i = 0; i < batch.size(); i++)
        if (kept_at[i] < 0) pages_[KeyOf(*batch[i])] = {counts[i], pages[i]};
}

SqlStore::PageKey SqlStore::KeyOf(const PendingList& p)
{
    return std::make_tuple(p.program, p.set, p.from, p.first, p.last);
}

bool SqlStore::QueueMail(const std::string& to, const std::string& subject, const std::string& body, std::string*)
{
    return Run<bool>(true, [&](Transaction& t) {
        t.Exec("INSERT INTO outbox (id, recipient, subject, body) VALUES ($1, $2, $3, $4)",
               {NewIds(t, "outbox", 1)[0], to, subject, body});
        return true;
    });
}

int SqlStore::CountMail()
{
    return Run<int>(false, [](Transaction& t) { return static_cast<int>(Int(t.Exec("SELECT COUNT(*) FROM outbox")[0][0])); });
}

std::vector<ServerStore::QueuedMail> SqlStore::WaitingMail(int max, std::string*)
{
    return Run<std::vector<QueuedMail>>(false, [&](Transaction& t) {
        std::vector<QueuedMail> out;
        const SqlRows rows =
            t.Exec("SELECT id, recipient, subject, body FROM outbox ORDER BY id LIMIT $1", {static_cast<long long>(max)});
        for (const SqlRows::Row& r : rows)
            out.push_back({Int(r[0]), std::string(r[1]), std::string(r[2]), std::string(r[3])});
        return out;
    });
}

bool SqlStore::RemoveMail(long long id, std::string*)
{
    return Run<bool>(true, [&](Transaction& t) {
        t.Exec("DELETE FROM outbox WHERE id = $1", {id});
        return true;
    });
}

char SqlStore::SetFriendValues(const std::string& program, const std::string& id, char platform, long long v1,
                               long long v2, std::string*)
{
    return Run<char>(true, [&](Transaction& t) {
        std::string p(1, platform);
        SqlRows rows = t.Exec("SELECT v1, v2 FROM friends WHERE program = $1 AND player = $2", {program, id});
        if (rows.empty()) {
            t.Exec("INSERT INTO friends (program, player, platform, v1, v2, id) VALUES ($1, $2, $3, $4, $5, $6)",
                   {program, id, p, v1, v2, NewIds(t, "friends", 1)[0]});
            return 'A';
        }
        if (Int(rows[0][0]) == v1 && Int(rows[0][1]) == v2) return 'S';
        t.Exec("UPDATE friends SET platform = $3, v1 = $4, v2 = $5 WHERE program = $1 AND player = $2",
               {program, id, p, v1, v2});
        return 'U';
    });
}

bool SqlStore::GetFriendValues(const std::string& program, const std::string& id, long long* v1, long long* v2,
                               std::string*)
{
    SqlRows rows = Run<SqlRows>(false, [&](Transaction& t) {
        return t.Exec("SELECT v1, v2 FROM friends WHERE program = $1 AND player = $2", {program, id});
    });
    if (rows.empty()) return false;
    *v1 = Int(rows[0][0]);
    *v2 = Int(rows[0][1]);
    return true;
}

std::vector<ServerStore::FriendRow> SqlStore::FindFriends(const std::string& program, const std::string& player,
                                                          const std::vector<std::string>& ids, std::string*)
{
    std::vector<FriendRow> out;
    if (ids.empty()) return out;
    // One query for every id; a player listed for several programs is
    // answered with this program's entry, else the first other by name.
    std::map<std::string, FriendRow> found;
    Run<int>(false, [&](Transaction& t) {
        found.clear();
        const SqlRows mine = t.Exec("SELECT id FROM friends WHERE program = $1 AND player = $2", {program, player});
        const long long since = mine.empty() ? LLONG_MAX : Int(mine[0][0]);
        for (size_t at = 0; at < ids.size(); at += kRowsPerStatement) {
            size_t n = std::min(kRowsPerStatement, ids.size() - at);
            std::vector<SqlValue> params(ids.begin() + static_cast<long>(at), ids.begin() + static_cast<long>(at + n));
            const SqlRows rows = t.Exec("SELECT player, program, v1, v2, id FROM friends WHERE player IN " +
                                            Placeholders(1, n) + " ORDER BY program",
                                        params);
            for (const SqlRows::Row& r : rows) {
                const bool same = r[1] == program;
                FriendRow row{std::string(r[0]), same, same && Int(r[4]) > since, Int(r[2]), Int(r[3])};
                auto it = found.find(row.id);
                if (it == found.end() || (row.same_program && !it->second.same_program)) found[row.id] = row;
            }
        }
        return 0;
    });
    for (const std::string& id : ids) {
        auto it = found.find(id);
        if (it != found.end()) out.push_back(it->second);
    }
    return out;
}
