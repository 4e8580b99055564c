// The SQLite back end: one database file in write-ahead-log mode, a
// connection per request at work (readers never wait for the writer), the
// writers queued by the store.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Server/SqlStore.h"

namespace {

// The pages the log may hold before they are copied into the database file
// (SQLite's own default), and the most it may hold: past that, the writer
// that committed copies them itself.
const int kCheckpointPages = 1000, kMostLogPages = 4 * kCheckpointPages;

// Copies the log's pages into the database file on a thread and connection
// of its own, once a commit has left the log past kCheckpointPages. SQLite
// would do it inside that commit: the copy and its two flushes to the disk
// (a second or more on a large database whose pages lie all over the disk)
// held the one writer, and every submission queued behind it. A passive
// checkpoint takes no lock a writer or reader waits on; a commit is in the
// log when it returns either way, so a kill loses none. Writers that outrun
// the copying (a disk slower than the submissions) would grow the log
// without end: one that leaves it past kMostLogPages waits for the copy
// under way and copies the rest itself, as SQLite would have.
class Checkpointer {
public:
    explicit Checkpointer(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}
    ~Checkpointer()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_one();
        thread_.join();
        sqlite3_close(db_);
    }
    // A connection's commits tell the checkpointer how long the log is.
    void Watch(sqlite3* db) { sqlite3_wal_hook(db, &Checkpointer::Committed, this); }

private:
    static int Committed(void* self, sqlite3* db, const char*, int pages)
    {
        if (pages < kCheckpointPages) return SQLITE_OK;
        auto* c = static_cast<Checkpointer*>(self);
        if (pages >= kMostLogPages) {
            std::lock_guard<std::mutex> copying(c->copying_);
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            return SQLITE_OK;
        }
        {
            std::lock_guard<std::mutex> lock(c->mutex_);
            if (c->wanted_) return SQLITE_OK;
            c->wanted_ = true;
        }
        c->changed_.notify_one();
        return SQLITE_OK;
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || wanted_; });
            if (stopping_) return;
            wanted_ = false;
            lock.unlock();
            {
                std::lock_guard<std::mutex> copying(copying_);
                sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            lock.lock();
        }
    }

    sqlite3* db_;
    std::mutex copying_;  // held by the checkpoint under way
    std::mutex mutex_;
    std::condition_variable changed_;
    bool wanted_ = false, stopping_ = false;
    std::thread thread_;
};

class SqliteConnection : public SqlConnection {
public:
    SqliteConnection(sqlite3* db, std::shared_ptr<Checkpointer> checkpointer)
        : db_(db), checkpointer_(std::move(checkpointer))
    {
    }
    ~SqliteConnection() override
    {
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    bool Exec(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows,
              std::string* error) override
    {
        clashed_ = false;
        sqlite3_stmt* stmt = Prepare(sql);
        if (!stmt) return Fail(error);
        // The text's $N became ?N, whose index is N.
        int count = sqlite3_bind_parameter_count(stmt);
        for (int index = 1; index <= count && index <= static_cast<int>(params.size()); index++) {
            const SqlValue& v = params[static_cast<size_t>(index - 1)];
            int rc = v.is_int ? sqlite3_bind_int64(stmt, index, v.i)
                              : sqlite3_bind_text(stmt, index, v.s.c_str(), static_cast<int>(v.s.size()),
                                                  SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) return Done(stmt, false, error);
        }
        const int columns = sqlite3_column_count(stmt);
        if (rows) rows->Start(static_cast<size_t>(columns));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!rows) continue;
            for (int c = 0; c < columns; c++) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                rows->Add(text ? reinterpret_cast<const char*>(text) : "",
                          text ? static_cast<size_t>(sqlite3_column_bytes(stmt, c)) : 0);
            }
        }
        return Done(stmt, rc == SQLITE_DONE, error);
    }

    // The database is in the process: nothing is gained by sending
    // statements together.
    bool ExecAll(const std::vector<SqlStatement>& statements, std::vector<SqlRows>* rows,
                 std::string* error) override
    {
        if (rows) rows->assign(statements.size(), {});
        for (size_t i = 0; i < statements.size(); i++)
            if (!Exec(statements[i].sql, statements[i].params, rows ? &(*rows)[i] : nullptr, error)) return false;
        return true;
    }

    const char* BeginWrite() const override { return "BEGIN IMMEDIATE"; }
    bool Lost() const override { return false; }
    bool Clashed() const override { return clashed_; }
    bool OneWriter() const override { return true; }
    // A writing transaction holds the database's one write lock: the ids
    // follow on from the highest one stored, whichever process writes.
    std::vector<std::string> MigrationLock() const override { return {}; }
    std::vector<std::string> IdCounters() const override { return {}; }
    std::vector<std::string> OutsideChangeCounts() const override { return {}; }
    SqlStatement NewIds(const std::string& table, long long count) const override
    {
        return {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)"
                " SELECT (SELECT COALESCE(MAX(id), 0) FROM " + table + ") + i FROM n",
                {count}};
    }

private:
    // The statements of the store's fixed texts are prepared once a
    // connection; texts made for many rows at once are not kept.
    sqlite3_stmt* Prepare(const std::string& sql)
    {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        // SQLite numbers parameters written ?N by N; a text with $1, $2, ...
        // each once and in order has them written ? (numbered in order),
        // since each named or numbered one costs a scan of those before it.
        std::string text, plain;
        int next = 1;
        for (size_t at = 0; at < sql.size(); at++) {
            if (sql[at] != '$' || at + 1 >= sql.size() || sql[at + 1] < '0' || sql[at + 1] > '9') {
                text += sql[at];
                plain += sql[at];
                continue;
            }
            size_t end = at + 1;
            while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9') end++;
            if (next > 0 && atoi(sql.c_str() + at + 1) == next) next++;
            else next = 0;
            text += "?" + sql.substr(at + 1, end - at - 1);
            plain += "?";
            at = end - 1;
        }
        if (next > 0) text = plain;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, text.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        if (sql.size() <= 1024) statements_[sql] = stmt;
        return stmt;
    }

    bool Done(sqlite3_stmt* stmt, bool ok, std::string* error)
    {
        if (!ok) {
            int code = sqlite3_extended_errcode(db_);
            clashed_ = (code & 0xff) == SQLITE_BUSY || code == SQLITE_CONSTRAINT_PRIMARYKEY ||
                       code == SQLITE_CONSTRAINT_UNIQUE;
            if (error) *error = sqlite3_errmsg(db_);
        }
        bool kept = false;
        for (auto& [sql, s] : statements_) kept = kept || s == stmt;
        if (kept) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        } else {
            sqlite3_finalize(stmt);
        }
        return ok;
    }

    bool Fail(std::string* error)
    {
        int code = sqlite3_extended_errcode(db_);
        clashed_ = (code & 0xff) == SQLITE_BUSY;
        if (error) *error = sqlite3_errmsg(db_);
        return false;
    }

    sqlite3* db_;
    std::map<std::string, sqlite3_stmt*> statements_;
    bool clashed_ = false;
    std::shared_ptr<Checkpointer> checkpointer_;  // outlives the connection's hook
};

// The lock beside an SQLite database (its name with ".lock" added) that one
// server at a time holds while its store lives: a second server on the file
// would keep list pages blind to the first one's submissions. The kernel
// lets go of a flock with the process however it ends, so a killed server
// leaves no lock behind. The lock lies beside the file the path leads to: a
// link to the database names the same lock as the database's own name.
class DatabaseLock {
public:
    static std::shared_ptr<DatabaseLock> Take(const std::string& path, std::string* error)
    {
        std::error_code unresolved;
        const std::filesystem::path file = std::filesystem::weakly_canonical(path, unresolved);
        const std::string name = (unresolved ? path : file.string()) + ".lock";
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) return std::shared_ptr<DatabaseLock>(new DatabaseLock(fd));
        const int why = errno;
        if (error && why == EWOULDBLOCK)
            *error = "another server uses the SQLite database " + path + " (it holds " + name +
                     "): an SQLite database serves one server at a time; several servers share a PostgreSQL database";
        else if (error)
            *error = "cannot lock " + name + ": " + strerror(why);
        if (fd >= 0) close(fd);
        return nullptr;
    }
    ~DatabaseLock() { close(fd_); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

private:
    explicit DatabaseLock(int fd) : fd_(fd) {}
    int fd_;
};

sqlite3* OpenSqlite(const std::string& path, std::string* error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : "cannot open the database";
        sqlite3_close(db);
        return nullptr;
    }
    // Another process (a backup, the command-line shell) may hold the lock
    // for a moment.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// A connection; its commits leave the log's copying to the checkpointer
// when one is given.
std::unique_ptr<SqlConnection> ConnectSqlite(const std::string& path, const std::shared_ptr<Checkpointer>& checkpointer,
                                             std::string* error)
{
    sqlite3* db = OpenSqlite(path, error);
    if (!db) return nullptr;
    auto connection = std::make_unique<SqliteConnection>(db, checkpointer);
    // In WAL mode with NORMAL a commit is in the log file when it returns, so
    // a crash or kill of the server keeps it; only a power cut can lose the
    // last commits (never the file's consistency). A flush to the disk at
    // each commit would bound submissions to the disk's flush rate.
    std::string ignored;
    connection->Exec("PRAGMA journal_mode=WAL", {}, nullptr, &ignored);
    connection->Exec("PRAGMA synchronous=NORMAL", {}, nullptr, &ignored);
    // Set after the log's mode: it replaces SQLite's own checkpoints.
    if (checkpointer) checkpointer->Watch(db);
    return connection;
}

}  // namespace

std::unique_ptr<ServerStore> ServerStoreOpenSqlite(const std::string& path, std::string* error)
{
    // A database in memory lives in its one connection.
    bool memory = path.empty() || path == ":memory:";
    std::shared_ptr<DatabaseLock> lock;
    std::shared_ptr<Checkpointer> checkpointer;
    if (!memory) {
        lock = DatabaseLock::Take(path, error);
        if (!lock) return nullptr;
        sqlite3* db = OpenSqlite(path, error);
        if (!db) return nullptr;
        checkpointer = std::make_shared<Checkpointer>(db);
    }
    // The store's way to its connections holds the lock: as long as the
    // store lives, and past its last connection.
    auto store = std::make_unique<SqlStore>(
        [path, checkpointer, lock](std::string* e) { return ConnectSqlite(path, checkpointer, e); }, memory ? 1 : 64,
        1, false);
    if (!store->Migrate(error)) return nullptr;
    return store;
}

bool ServerStoreBackupSqlite(const std::string& database, const std::string& to, std::string* error)
{
    if (database.rfind("sqlite:", 0) != 0 || database.size() == 7 || database == "sqlite::memory:") {
        *error = "--backup copies an SQLite database (sqlite:PATH); copy PostgreSQL with pg_dump";
        return false;
    }
    const std::string from = database.substr(7), part = to + ".part";
    if (access(to.c_str(), F_OK) == 0) {
        *error = to + " exists already";
        return false;
    }
    // The copy holds the players' data and mail addresses: only its owner
    // reads it, whatever the umask (SQLite gives its journal the same mode).
    int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || fchmod(fd, 0600) != 0) {
        *error = "cannot write " + part + ": " + strerror(errno);
        if (fd >= 0) {
            close(fd);
            unlink(part.c_str());
        }
        return false;
    }
    close(fd);
    sqlite3 *source = nullptr, *copy = nullptr;
    bool ok = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(source, 5000);
        // The whole database in one step: one read transaction, so the copy
        // is one moment's database however the servers write meanwhile.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        if (backup) sqlite3_backup_finish(backup);
        ok = rc == SQLITE_DONE;
        if (!ok) *error = sqlite3_errmsg(copy);
    } else {
        *error = sqlite3_errmsg(copy ? copy : source);
    }
    sqlite3_close(source);
    sqlite3_close(copy);
    if (ok && rename(part.c_str(), to.c_str()) != 0) {
        *error = std::string("cannot name the copy ") + to + ": " + strerror(errno);
        ok = false;
    }
    if (!ok) {
        unlink(part.c_str());
        *error = "the backup of " + from + " failed: " + *error;
    }
    return ok;
}

std::unique_ptr<ServerStore> ServerStoreOpen(const std::string& database, std::string* error)
{
    if (database.rfind("sqlite:", 0) == 0) return ServerStoreOpenSqlite(database.substr(7), error);
    if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0)
        return ServerStoreOpenPostgres(database, error);
    if (error) *error = "the database setting must begin with sqlite: or postgresql://";
    return nullptr;
}
