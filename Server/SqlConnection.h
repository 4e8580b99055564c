// The little the store needs of a database: run one statement with bound
// parameters ($1, $2, ... in the text) and get its rows as text. SQLite and
// PostgreSQL each implement it; the store's logic is written once above it.
// A connection is used by one thread at a time.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SqlValue {
    bool is_int;
    long long i;
    std::string s;
    SqlValue(long long v) : is_int(true), i(v) {}
    SqlValue(int v) : is_int(true), i(v) {}
    SqlValue(std::string v) : is_int(false), i(0), s(std::move(v)) {}
    SqlValue(const char* v) : is_int(false), i(0), s(v) {}
};

typedef std::vector<std::vector<std::string>> SqlRows;

struct SqlStatement {
    std::string sql;
    std::vector<SqlValue> params;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // Runs one statement; rows (when given) receive its result. False and a
    // reason on failure.
    virtual bool Exec(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows,
                      std::string* error) = 0;
    // Runs statements in order, sent together where the database allows it
    // (one round trip), stopping at the first that fails; rows receives each
    // one's result. False and a reason on failure.
    virtual bool ExecAll(const std::vector<SqlStatement>& statements, std::vector<SqlRows>* rows,
                         std::string* error) = 0;
    // The statement that opens a transaction that writes.
    virtual const char* BeginWrite() const = 0;
    // After a failure: the connection is gone (the database restarted or
    // dropped it) and a new one is needed.
    virtual bool Lost() const = 0;
    // After a failure: it was a clash with another transaction (a duplicate
    // key, a serialization failure, a deadlock) and the transaction may be run
    // again.
    virtual bool Clashed() const = 0;
    // True when the database takes one writer at a time (SQLite): the store
    // then queues its writers itself instead of letting them poll for the
    // database's lock.
    virtual bool OneWriter() const = 0;
    // Statements that open the migrating transaction: servers that start
    // together on one database migrate it one after the other.
    virtual std::vector<std::string> MigrationLock() const = 0;
    // Statements run after the migrations at every start that let the
    // database hand out the ids of the tables' rows (scores, outbox), past
    // the ids the rows hold.
    virtual std::vector<std::string> IdCounters() const = 0;
    // A statement, run in a writing transaction, whose rows are count new
    // ids (count > 0) of a table's rows, given to no other transaction of
    // any process and rising in the order they were taken.
    virtual SqlStatement NewIds(const std::string& table, long long count) const = 0;
};

// Opens a new connection; null and a reason when the database cannot be
// reached.
typedef std::function<std::unique_ptr<SqlConnection>(std::string* error)> SqlConnect;
