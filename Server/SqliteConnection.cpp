// The SQLite back end: one database file in write-ahead-log mode.
#include <sqlite3.h>

#include "Server/SqlStore.h"

namespace {

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override { sqlite3_close(db_); }

    bool Exec(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows,
              std::string* error) override
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Fail(stmt, error);
        for (size_t i = 0; i < params.size(); i++) {
            int index = sqlite3_bind_parameter_index(stmt, ("$" + std::to_string(i + 1)).c_str());
            if (index == 0) continue;
            const SqlValue& v = params[i];
            int rc = v.is_int ? sqlite3_bind_int64(stmt, index, v.i)
                              : sqlite3_bind_text(stmt, index, v.s.c_str(), static_cast<int>(v.s.size()),
                                                  SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) return Fail(stmt, error);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!rows) continue;
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); c++) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                                 static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
            }
            rows->push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) return Fail(stmt, error);
        sqlite3_finalize(stmt);
        return true;
    }

    const char* BeginWrite() const override { return "BEGIN IMMEDIATE"; }

private:
    bool Fail(sqlite3_stmt* stmt, std::string* error)
    {
        if (error) *error = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return false;
    }

    sqlite3* db_;
};

}  // namespace

std::unique_ptr<ServerStore> ServerStoreOpenSqlite(const std::string& path, std::string* error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : "cannot open the database";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    auto connection = std::make_unique<SqliteConnection>(db);
    std::string ignored;
    connection->Exec("PRAGMA journal_mode=WAL", {}, nullptr, &ignored);
    auto store = std::make_unique<SqlStore>(std::move(connection));
    if (!store->Migrate(error)) return nullptr;
    return store;
}

std::unique_ptr<ServerStore> ServerStoreOpen(const std::string& database, std::string* error)
{
    if (database.rfind("sqlite:", 0) == 0) return ServerStoreOpenSqlite(database.substr(7), error);
    if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0)
        return ServerStoreOpenPostgres(database, error);
    if (error) *error = "the database setting must begin with sqlite: or postgresql://";
    return nullptr;
}
