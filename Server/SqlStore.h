// The store's logic over any SqlConnection: migrations, submissions, lists,
// friend lists and the mail queue. Requests take connections from a pool, so
// that they use the database at once; a connection the database dropped is
// replaced, and the transaction run again on the new one.
//
// Each list (a table's all-time, year, month and week lists) is kept ranked
// in its own rows, updated by every submission, so that a page of it is a
// bounded read of an index. A store keeps the pages read last until the next
// change of their table: one that is the database's only writer counts the
// changes itself; one that shares the database with other processes counts
// them in the database, in the transactions that make them, and reads the
// count before each page it answers. Rows get their ids from the database in
// either case.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include "Server/ServerStore.h"
#include "Server/SqlConnection.h"

class SqlStore : public ServerStore {
public:
    // Opens at most max_connections connections through connect, as requests
    // need them; writes at most max_batches batches of submissions at once,
    // each on a writer thread of its own. With shared, other processes
    // write to the database too, and a page is kept only while the
    // database's count of its table's changes stays the same. With list_readers,
    // lists asked for without waiting are read by that many threads of
    // its own, those waiting together in one round trip (shared only).
    SqlStore(SqlConnect connect, int max_connections, int max_batches, bool shared, int list_readers = 0);
    ~SqlStore() override;

    bool Migrate(std::string* error) override;
    void SubmitLater(const StoredScore& s, int capacity, long long week_from, SubmitDone done) override;
    std::vector<StoredScore> List(int program, long long set, long long from, int first, int last,
                                  std::string* error) override;
    void ListLater(int program, long long set, long long from, int first, int last, ListDone done) override;
    bool ListsReadElsewhere() const override { return !readers_.empty(); }
    long long ListVersion(int program, long long set) override;
    void Import(const std::vector<StoredScore>& scores) override;
    char SetFriendValues(const std::string& program, const std::string& id, char platform, long long v1,
                         long long v2, std::string* error) override;
    bool GetFriendValues(const std::string& program, const std::string& id, long long* v1, long long* v2,
                         std::string* error) override;
    std::vector<FriendRow> FindFriends(const std::string& program, const std::string& player,
                                       const std::vector<std::string>& ids, std::string* error) override;
    bool QueueMail(const std::string& to, const std::string& subject, const std::string& body,
                   std::string* error) override;
    int CountMail() override;
    std::vector<QueuedMail> WaitingMail(int max, std::string* error) override;
    bool RemoveMail(long long id, std::string* error) override;
    int OpenConnections(int requests_at_once) override;

    // The first days of the lists a score of that day is ranked in: 0 (all
    // time) and the first days of its year, month and week.
    static std::vector<long long> RankingKeys(int year, int month, int day);

    // The threads of a store's queue that wait for work, and those woken
    // that have not yet come back to the queue.
    struct Sleepers {
        int waiting = 0, woken = 0;
        // With the queue's lock held, after work was queued: whether a
        // thread should be woken (counted as woken then), which is when
        // the queue holds more than per_batch for each thread already on
        // its way. Lists queued while a reader is on its way join its batch
        // instead of waking another reader for a round trip of its own.
        bool Wake(size_t queued, size_t per_batch);
    };

private:
    class Transaction;
    struct PendingSubmit;
    // Runs work in a transaction (a writing one when write), again on a new
    // connection when the database dropped the one it had, and again when it
    // clashed with another; throws ServerStoreError on any other failure.
    template <typename Result>
    Result Run(bool write, const std::function<Result(Transaction&)>& work);
    std::unique_ptr<SqlConnection> Take();
    void Give(std::unique_ptr<SqlConnection> connection);
    // count new ids of a table's rows, in a writing transaction.
    static std::vector<long long> NewIds(Transaction& t, const std::string& table, size_t count);
    void Changed(int program, long long set);
    // A writer thread: writes batches of the waiting submissions until the
    // store goes and none is left.
    void Write();
    // Takes the next batch of waiting submissions off the queue (with
    // submit_mutex_ held).
    std::vector<PendingSubmit*> TakeBatch();
    // Writes a batch and commits it, leaving each submission's outcome or
    // error in it.
    void WriteBatch(const std::vector<PendingSubmit*>& batch);
    void WriteSubmissions(Transaction& t, const std::vector<PendingSubmit*>& batch);
    struct PendingList;
    // A list reader thread: reads the waiting lists, as many as a batch
    // holds at once, until the store goes and none is left.
    void ReadLists();
    // Reads the lists in one transaction and answers each; when the
    // database refuses it, each alone, so that a failure is answered only
    // to its own.
    void ReadListBatch(const std::vector<PendingList*>& batch);

    SqlConnect connect_;
    int max_connections_;
    std::mutex pool_mutex_;
    std::condition_variable pool_free_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    int open_ = 0;
    std::mutex write_mutex_;  // the writers' queue when the database takes one at a time
    int max_batches_;
    std::mutex submit_mutex_;
    std::condition_variable submit_changed_;
    std::deque<PendingSubmit*> submit_queue_;  // waiting for a batch
    Sleepers submit_sleepers_;
    bool stopping_ = false;
    std::vector<std::thread> writers_;
    // The lists' queue has a lock of its own: the event loops that queue
    // lists wait for no submission being queued or taken.
    std::mutex list_mutex_;
    std::condition_variable lists_changed_;
    std::deque<PendingList*> list_queue_;
    Sleepers list_sleepers_;
    bool lists_stopping_ = false;
    std::vector<std::thread> readers_;

    // The list pages read last, each with its table's change count when it
    // was read: counted here when the store is the database's one writer,
    // in the database (list_changes) when shared. A page is good while the
    // count is the same.
    bool shared_;
    std::mutex cache_mutex_;
    std::map<std::pair<int, long long>, long long> changes_;
    typedef std::shared_ptr<const std::vector<StoredScore>> Page;
    typedef std::tuple<int, long long, long long, int, int> PageKey;  // program, set, from, first, last
    std::map<PageKey, std::pair<long long, Page>> pages_;
    std::vector<Page> ReadPages(const std::vector<PendingList*>& batch);
    std::vector<Page> KeptPages(const std::vector<PendingList*>& batch, std::vector<long long>* kept_at);
    void KeepPages(const std::vector<PendingList*>& batch, const std::vector<Page>& pages,
                   const std::vector<long long>& counts, const std::vector<long long>& kept_at);
    static PageKey KeyOf(const PendingList& p);
};
