// The little the store needs of a database: run one statement with bound
// parameters ($1, $2, ... in the text) and get its rows as text. SQLite and
// PostgreSQL each implement it; the store's logic is written once above it.
// A connection is used by one thread at a time.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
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

// A statement's rows, each field as text (a NULL as empty text). Every field
// of every row lies in one buffer, so that reading a result costs no
// allocation a row or a field, and a result read into the same rows again
// reuses their room. A field is valid while the rows are unchanged.
class SqlRows {
public:
    class Row {
    public:
        Row(const SqlRows* rows, size_t first) : rows_(rows), first_(first) {}
        std::string_view operator[](size_t column) const { return rows_->Field(first_ + column); }
        std::string_view at(size_t column) const
        {
            if (column >= size()) throw std::out_of_range("no such column");
            return (*this)[column];
        }
        size_t size() const { return rows_->columns_; }

    private:
        const SqlRows* rows_;
        size_t first_;
    };
    class const_iterator {
    public:
        const_iterator(const SqlRows* rows, size_t row) : rows_(rows), row_(row) {}
        Row operator*() const { return (*rows_)[row_]; }
        const_iterator& operator++()
        {
            row_++;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return row_ != o.row_; }

    private:
        const SqlRows* rows_;
        size_t row_;
    };

    // Empties the rows for a result of that many columns, keeping their room.
    void Start(size_t columns)
    {
        text_.clear();
        ends_.clear();
        columns_ = columns;
    }
    // Room for that many more fields of that many bytes in all.
    void Reserve(size_t fields, size_t bytes)
    {
        ends_.reserve(ends_.size() + fields);
        text_.reserve(text_.size() + bytes);
    }
    // Appends the next field (of the last row, or the first of a new one).
    void Add(const char* text, size_t size)
    {
        text_.append(text, size);
        ends_.push_back(text_.size());
    }

    size_t size() const { return columns_ ? ends_.size() / columns_ : 0; }
    bool empty() const { return size() == 0; }
    Row operator[](size_t row) const { return Row(this, row * columns_); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    std::string_view Field(size_t at) const
    {
        const size_t from = at ? ends_[at - 1] : 0;
        return std::string_view(text_.data() + from, ends_[at] - from);
    }

    std::string text_;
    std::vector<size_t> ends_;  // each field's end in text_
    size_t columns_ = 0;
};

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
    // database hand out the ids of the tables' rows (scores, outbox,
    // friends), past the ids the rows hold.
    virtual std::vector<std::string> IdCounters() const = 0;
    // Statements run after the migrations at every start that count a
    // change of ranking rows made outside the servers (by hand, as an
    // operator removes a player's entries) as a change of their tables'
    // lists (see list_changes); none where the one server counts them.
    virtual std::vector<std::string> OutsideChangeCounts() const = 0;
    // A statement, run in a writing transaction, whose rows are count new
    // ids (count > 0) of a table's rows, given to no other transaction of
    // any process and rising in the order they were taken.
    virtual SqlStatement NewIds(const std::string& table, long long count) const = 0;
};

// Opens a new connection; null and a reason when the database cannot be
// reached.
typedef std::function<std::unique_ptr<SqlConnection>(std::string* error)> SqlConnect;
