// The store's logic over any SqlConnection: migrations, submissions, lists
// and the mail queue. One mutex serialises the connection, so concurrent
// requests never lose or double a row.
#pragma once
#include <memory>
#include <mutex>

#include "Server/ServerStore.h"
#include "Server/SqlConnection.h"

class SqlStore : public ServerStore {
public:
    explicit SqlStore(std::unique_ptr<SqlConnection> connection) : db_(std::move(connection)) {}

    bool Migrate(std::string* error) override;
    SubmitOutcome Submit(const StoredScore& s, int capacity, long long week_from, int* minimum,
                         std::string* error) override;
    std::vector<StoredScore> List(int program, long long set, long long from, int first, int last,
                                  std::string* error) override;
    char SetFriendValues(const std::string& program, const std::string& id, char platform, long long v1,
                         long long v2, std::string* error) override;
    bool GetFriendValues(const std::string& program, const std::string& id, long long* v1, long long* v2,
                         std::string* error) override;
    std::vector<FriendRow> FindFriends(const std::string& program, const std::vector<std::string>& ids,
                                       std::string* error) override;
    bool QueueMail(const std::string& to, const std::string& subject, const std::string& body,
                   std::string* error) override;
    int CountMail() override;
    std::vector<QueuedMail> WaitingMail(int max, std::string* error) override;
    bool RemoveMail(long long id, std::string* error) override;

private:
    SubmitOutcome SubmitLocked(const StoredScore& s, int capacity, long long week_from, int* minimum,
                               std::string* error);

    std::unique_ptr<SqlConnection> db_;
    std::mutex mutex_;
};
