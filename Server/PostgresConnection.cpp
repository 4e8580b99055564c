// The PostgreSQL back end through libpq: a pool of connections, parameters
// sent as text and typed by the server, the store's fixed statements
// prepared once a connection, statements sent together in a pipeline, each
// transaction at READ COMMITTED
// (the store's writes check their conditions as they write, and a clash on a
// key runs the transaction again).
#include <libpq-fe.h>

#include <cstring>
#include <map>

#include "Server/ServerHttp.h"
#include "Server/SqlStore.h"

namespace {

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(PGconn* conn) : conn_(conn) {}
    ~PostgresConnection() override { PQfinish(conn_); }

    bool Exec(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows,
              std::string* error) override
    {
        clashed_ = false;
        Texts texts(params);
        const std::string* name = Prepared(sql, error);
        if (!name && (!error || !error->empty())) return false;
        PGresult* res = name ? PQexecPrepared(conn_, name->c_str(), texts.Count(), texts.Values(), nullptr, nullptr, 0)
                             : PQexecParams(conn_, sql.c_str(), texts.Count(), nullptr, texts.Values(), nullptr,
                                            nullptr, 0);
        return Read(res, rows, error);
    }

    // The statements go in one pipeline: sent at once, their results read
    // after, so that a transaction of several statements costs one round
    // trip. The database skips those after a failure.
    bool ExecAll(const std::vector<SqlStatement>& statements, std::vector<SqlRows>* rows,
                 std::string* error) override
    {
        clashed_ = false;
        if (rows) rows->assign(statements.size(), {});
        std::vector<const std::string*> names;
        for (const SqlStatement& st : statements) {
            names.push_back(Prepared(st.sql, error));
            if (!names.back() && error && !error->empty()) return false;
        }
        if (!PQenterPipelineMode(conn_)) return Failed(error);
        bool sent = true;
        for (size_t i = 0; i < statements.size() && sent; i++) {
            Texts texts(statements[i].params);
            sent = names[i] ? PQsendQueryPrepared(conn_, names[i]->c_str(), texts.Count(), texts.Values(), nullptr,
                                                  nullptr, 0)
                            : PQsendQueryParams(conn_, statements[i].sql.c_str(), texts.Count(), nullptr,
                                                texts.Values(), nullptr, nullptr, 0);
        }
        if (!sent || !PQpipelineSync(conn_)) {
            Failed(error);
            // Whatever was sent is read and dropped before the connection
            // leaves pipeline mode (the database answers nothing before the
            // pipeline's end); a broken one is replaced by the store.
            if (!sent && PQstatus(conn_) == CONNECTION_OK) PQpipelineSync(conn_);
            Drain();
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < statements.size(); i++) {
            PGresult* res = PQgetResult(conn_);
            if (!res) return Failed(error);  // the connection went
            // A statement skipped after an earlier failure.
            if (PQresultStatus(res) == PGRES_PIPELINE_ABORTED) {
                PQclear(res);
            } else if (ok) {
                ok = Read(res, rows ? &(*rows)[i] : nullptr, error);
            } else {
                PQclear(res);
            }
            // Each statement's results end with a null.
            while ((res = PQgetResult(conn_)) != nullptr) PQclear(res);
        }
        Drain();
        return ok;
    }

    const char* BeginWrite() const override { return "BEGIN"; }
    bool Lost() const override { return PQstatus(conn_) != CONNECTION_OK; }
    bool Clashed() const override { return clashed_; }
    bool OneWriter() const override { return false; }
    // Several servers write at once: each table's ids come from a sequence
    // (one taken costs no lock a transaction waits on), set past the ids a
    // database that was numbered by its one server holds.
    std::vector<std::string> MigrationLock() const override { return {"SELECT pg_advisory_xact_lock(7406120)"}; }
    std::vector<std::string> IdCounters() const override
    {
        std::vector<std::string> out;
        for (const char* table : {"scores", "outbox", "friends"}) {
            std::string sequence = std::string(table) + "_ids";
            out.push_back("CREATE SEQUENCE IF NOT EXISTS " + sequence);
            out.push_back("SELECT setval('" + sequence + "', m) FROM (SELECT COALESCE(MAX(id), 0) AS m FROM " + table +
                          ") t, " + sequence + " WHERE m >= last_value");
        }
        return out;
    }
    // A statement that changes rankings outside the servers (an operator's
    // by hand: deletes, inserts, updates) counts a change of each table it
    // touched; emptying the rankings counts one of every table (the program
    // -1 is in every table's count). A server's own sessions say they count
    // their changes themselves (vellamy.counted, set as they connect), so
    // their writes touch no count row here.
    std::vector<std::string> OutsideChangeCounts() const override
    {
        const std::string count = " ON CONFLICT (program, set_num, shard) DO UPDATE SET count = list_changes.count + 1;";
        const std::string tables = "INSERT INTO list_changes (program, set_num, shard, count) SELECT DISTINCT program,"
                                   " set_num, -1, 1 FROM ";
        return {"CREATE OR REPLACE FUNCTION list_changes_counted() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN"
                " IF current_setting('vellamy.counted', true) = 'on' THEN RETURN NULL; END IF;"
                " IF TG_OP = 'TRUNCATE' THEN"
                " INSERT INTO list_changes (program, set_num, shard, count) VALUES (-1, -1, -1, 1)" + count +
                    " ELSIF TG_OP = 'INSERT' THEN " + tables + "new_rows" + count +
                    " ELSIF TG_OP = 'DELETE' THEN " + tables + "old_rows" + count + " ELSE " + tables +
                    "(SELECT program, set_num FROM old_rows UNION SELECT program, set_num FROM new_rows) t" + count +
                    " END IF; RETURN NULL; END $f$",
                Trigger("rankings_deleted", "AFTER DELETE ON rankings REFERENCING OLD TABLE AS old_rows"),
                Trigger("rankings_inserted", "AFTER INSERT ON rankings REFERENCING NEW TABLE AS new_rows"),
                Trigger("rankings_updated",
                        "AFTER UPDATE ON rankings REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows"),
                Trigger("rankings_emptied", "AFTER TRUNCATE ON rankings")};
    }
    SqlStatement NewIds(const std::string& table, long long count) const override
    {
        return {"SELECT nextval('" + table + "_ids') FROM generate_series(1, CAST($1 AS INTEGER))", {count}};
    }

private:
    // Creates a trigger on the rankings that counts their changes, when it is
    // missing: made again at every start, it would take the table's lock
    // from the servers already answering.
    static std::string Trigger(const std::string& name, const std::string& when)
    {
        return "DO $d$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = '" + name +
               "' AND tgrelid = CAST('rankings' AS regclass)) THEN CREATE TRIGGER " + name + " " + when +
               " FOR EACH STATEMENT EXECUTE FUNCTION list_changes_counted(); END IF; END $d$";
    }

    // Parameters as text, typed by the server.
    struct Texts {
        explicit Texts(const std::vector<SqlValue>& params)
        {
            texts.reserve(params.size());
            for (const SqlValue& v : params) texts.push_back(v.is_int ? std::to_string(v.i) : v.s);
            for (const std::string& t : texts) values.push_back(t.c_str());
        }
        int Count() const { return static_cast<int>(values.size()); }
        const char* const* Values() const { return values.empty() ? nullptr : values.data(); }
        std::vector<std::string> texts;
        std::vector<const char*> values;
    };

    // The name of the statement prepared for the text on this connection,
    // prepared now when it is new: the store's fixed texts are planned once
    // a connection. Null for a text that is not kept (one made for many rows
    // at once, or no query) with error left empty; null with a reason when
    // the preparing failed.
    const std::string* Prepared(const std::string& sql, std::string* error)
    {
        if (error) error->clear();
        auto it = prepared_.find(sql);
        if (it != prepared_.end()) return &it->second;
        bool query = sql.rfind("SELECT", 0) == 0 || sql.rfind("INSERT", 0) == 0 || sql.rfind("UPDATE", 0) == 0 ||
                     sql.rfind("DELETE", 0) == 0;
        if (!query || sql.size() > 2048) return nullptr;
        std::string name = "s" + std::to_string(prepared_.size());
        PGresult* res = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
        if (!Read(res, nullptr, error)) {
            if (error && error->empty()) *error = "database failure";
            return nullptr;
        }
        return &(prepared_[sql] = name);
    }

    // Takes a statement's result (and frees it); false and a reason when it
    // failed.
    bool Read(PGresult* res, SqlRows* rows, std::string* error)
    {
        ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            // A duplicate key, a serialization failure or a deadlock.
            clashed_ = state && (!strcmp(state, "23505") || !strcmp(state, "40001") || !strcmp(state, "40P01"));
            if (error) *error = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
            if (error && error->empty()) *error = PQerrorMessage(conn_);
            PQclear(res);
            return false;
        }
        // A list's page is a hundred rows of ten columns: its fields go into
        // the rows' one buffer, with room for the usual field's size taken
        // at once (each field's length is asked once: the asking is a tenth
        // of reading a page).
        if (rows) {
            const int count = PQntuples(res), fields = PQnfields(res);
            const size_t cells = static_cast<size_t>(count) * static_cast<size_t>(fields);
            rows->Start(static_cast<size_t>(fields));
            rows->Reserve(cells, cells * 8);
            for (int r = 0; r < count; r++)
                for (int c = 0; c < fields; c++)
                    rows->Add(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c)));
        }
        PQclear(res);
        return true;
    }

    bool Failed(std::string* error)
    {
        if (error) *error = PQerrorMessage(conn_);
        return false;
    }

    // Reads what is left of a pipeline up to its end and leaves pipeline
    // mode.
    void Drain()
    {
        while (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF && PQstatus(conn_) == CONNECTION_OK) {
            if (PQexitPipelineMode(conn_)) break;
            PGresult* res = PQgetResult(conn_);
            if (!res) {
                // Between two statements' results, or the connection went.
                if (PQstatus(conn_) != CONNECTION_OK) break;
                continue;
            }
            PQclear(res);
        }
    }

    PGconn* conn_;
    bool clashed_ = false;
    std::map<std::string, std::string> prepared_;
};

// The database's notices and warnings ("relation ... already exists,
// skipping") go to the server's log as its other lines do, time first.
void LogNotice(void*, const char* message)
{
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    ServerLog("vellamy-server: database: " + text);
}

std::unique_ptr<SqlConnection> ConnectPostgres(const std::string& address, std::string* error)
{
    PGconn* conn = PQconnectdb(address.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        if (error) *error = PQerrorMessage(conn);
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeProcessor(conn, LogNotice, nullptr);
    // The server counts the changes of the lists it makes itself (see
    // OutsideChangeCounts).
    PGresult* counted = PQexec(conn, "SET vellamy.counted TO on");
    const bool set = PQresultStatus(counted) == PGRES_COMMAND_OK;
    PQclear(counted);
    if (!set) {
        if (error) *error = PQerrorMessage(conn);
        PQfinish(conn);
        return nullptr;
    }
    return std::make_unique<PostgresConnection>(conn);
}

}  // namespace

std::unique_ptr<ServerStore> ServerStoreOpenPostgres(const std::string& address, std::string* error)
{
    // Below the cluster's usual bound of 100 connections, leaving room for
    // its administration. Four batches of submissions written at once (up
    // to 256 submissions on their way to a commit): eight or sixteen smaller
    // ones did no better on eight cores. 32 threads read the world lists,
    // up to eight waiting ones in one round trip: a list read alone held a
    // request worker for its round trip, 2 to 3 ms on average on a busy
    // machine where the query takes 0.2 ms, so that most lists waited for
    // a worker; and a round trip for several lists cost the database a
    // third less time a list. Eight a trip kept as many lists in hand at
    // once as 64 did with 8 threads, and answered more of them.
    auto store = std::make_unique<SqlStore>([address](std::string* e) { return ConnectPostgres(address, e); }, 48, 4,
                                            true, 32);
    if (!store->Migrate(error)) return nullptr;
    return store;
}
