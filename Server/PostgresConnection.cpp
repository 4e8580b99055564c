// The PostgreSQL back end through libpq: a pool of connections, parameters
// sent as text and typed by the server, each transaction at READ COMMITTED
// (the store's writes check their conditions as they write, and a clash on a
// key runs the transaction again).
#include <libpq-fe.h>

#include <cstring>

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
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const SqlValue& v : params) texts.push_back(v.is_int ? std::to_string(v.i) : v.s);
        std::vector<const char*> values;
        for (const std::string& t : texts) values.push_back(t.c_str());
        PGresult* res = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
        ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            // A duplicate key, a serialization failure or a deadlock.
            clashed_ = state && (!strcmp(state, "23505") || !strcmp(state, "40001") || !strcmp(state, "40P01"));
            if (error) *error = PQerrorMessage(conn_);
            PQclear(res);
            return false;
        }
        if (rows)
            for (int r = 0; r < PQntuples(res); r++) {
                std::vector<std::string> row;
                for (int c = 0; c < PQnfields(res); c++)
                    row.emplace_back(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c)));
                rows->push_back(std::move(row));
            }
        PQclear(res);
        return true;
    }

    const char* BeginWrite() const override { return "BEGIN"; }
    bool Lost() const override { return PQstatus(conn_) != CONNECTION_OK; }
    bool Clashed() const override { return clashed_; }
    bool OneWriter() const override { return false; }

private:
    PGconn* conn_;
    bool clashed_ = false;
};

std::unique_ptr<SqlConnection> ConnectPostgres(const std::string& address, std::string* error)
{
    PGconn* conn = PQconnectdb(address.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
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
    // its administration.
    auto store = std::make_unique<SqlStore>([address](std::string* e) { return ConnectPostgres(address, e); }, 48);
    if (!store->Migrate(error)) return nullptr;
    return store;
}
