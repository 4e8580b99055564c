// The PostgreSQL back end through libpq: one connection, parameters sent as
// text and typed by the server.
#include <libpq-fe.h>

#include "Server/SqlStore.h"

namespace {

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(PGconn* conn) : conn_(conn) {}
    ~PostgresConnection() override { PQfinish(conn_); }

    bool Exec(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows,
              std::string* error) override
    {
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const SqlValue& v : params) texts.push_back(v.is_int ? std::to_string(v.i) : v.s);
        std::vector<const char*> values;
        for (const std::string& t : texts) values.push_back(t.c_str());
        PGresult* res = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
        ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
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

    const char* BeginWrite() const override { return "BEGIN ISOLATION LEVEL SERIALIZABLE"; }

private:
    PGconn* conn_;
};

}  // namespace

std::unique_ptr<ServerStore> ServerStoreOpenPostgres(const std::string& address, std::string* error)
{
    PGconn* conn = PQconnectdb(address.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        if (error) *error = PQerrorMessage(conn);
        PQfinish(conn);
        return nullptr;
    }
    auto store = std::make_unique<SqlStore>(std::make_unique<PostgresConnection>(conn));
    if (!store->Migrate(error)) return nullptr;
    return store;
}
