// Storage of the maker's server behind one interface, with two back ends
// that share one schema and one list of migrations: SQLite (one file, the
// default) and PostgreSQL (for many players). Every value reaches the
// database as a bound parameter. Several requests use the database at
// once, each on a connection of its own.
#pragma once
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Online/Codec/ScoresCodec.h"

// One stored best score of a player for one day of one world table.
struct StoredScore {
    int program = 0;
    long long set = 0;
    int player_id = 0;
    std::string name;     // UTF-8
    std::string country;  // two capital letters
    std::string text;
    std::string platform;  // one letter
    int values[4] = {0, 0, 0, 0};
    int year = 0, month = 0, day = 0;
    int completed = 0, chosen_number = 0, score_set = 0;
};

// A failure of the database (refused, lost, full, damaged): never an
// answer, always thrown, so that the request fails as a whole.
class ServerStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a submission did to the table.
enum SubmitOutcome { SUBMIT_ADDED, SUBMIT_UPDATED, SUBMIT_NOT_BETTER, SUBMIT_TOO_LOW, SUBMIT_FAILED };

// Every method throws ServerStoreError when the database fails; their error
// texts are left empty then.
class ServerStore {
public:
    virtual ~ServerStore() = default;

    // Brings the schema to the newest migration; false (with a reason) on failure.
    virtual bool Migrate(std::string* error) = 0;
    // Keeps the better of this score and the player's stored one for that day.
    // When the list of the week that begins on the day key week_from
    // (yyyymmdd) already holds capacity players, a new day's score below its
    // lowest is refused with SUBMIT_TOO_LOW. Done without waiting: done is
    // called once, on another thread, after
    // the transaction that wrote the submission has committed (with the
    // outcome, and the lowest score for SUBMIT_TOO_LOW), or with the
    // database's failure (a ServerStoreError).
    typedef std::function<void(SubmitOutcome outcome, int minimum, std::exception_ptr error)> SubmitDone;
    virtual void SubmitLater(const StoredScore& s, int capacity, long long week_from, SubmitDone done) = 0;
    // The list of the range that begins on the day key from (0 for all time,
    // else the first day of a year, month or week as
    // ServerHandlers::RangeStart gives it): the best score of each player
    // among the days of that range, best first (higher score, then shorter
    // time, then earlier entry), positions first to last counted from 1.
    // Each row holds what a list's line shows: its flags (completed,
    // chosen_number, score_set) are not read and stay 0.
    virtual std::vector<StoredScore> List(int program, long long set, long long from, int first, int last,
                                          std::string* error) = 0;
    // The same list without waiting for it: done is called once, with the
    // rows or with the database's failure (a ServerStoreError), on this
    // thread or another. A store that reads lists together (several in one
    // round trip to the database) answers them from its own threads; this
    // one reads it at once.
    typedef std::function<void(std::vector<StoredScore> rows, std::exception_ptr error)> ListDone;
    // Whether ListLater only hands the list to the store's own threads and
    // returns at once, never waiting for the database.
    virtual bool ListsReadElsewhere() const { return false; }
    virtual void ListLater(int program, long long set, long long from, int first, int last, ListDone done)
    {
        std::vector<StoredScore> rows;
        try {
            std::string error;
            rows = List(program, set, from, first, last, &error);
        } catch (...) {
            return done({}, std::current_exception());
        }
        done(std::move(rows), nullptr);
    }
    // A player's two friend-list values for a program: 'A' added, 'U'
    // updated, 'S' the same as stored; 0 on failure.
    virtual char SetFriendValues(const std::string& program, const std::string& id, char platform, long long v1,
                                 long long v2, std::string* error) = 0;
    // False when the player is not in the program's list.
    virtual bool GetFriendValues(const std::string& program, const std::string& id, long long* v1, long long* v2,
                                 std::string* error) = 0;
    // The stored players among ids, with the entry for this program when
    // they have one (else another program's): whether it is this program's,
    // whether they first connected to this program's list after player
    // did, and the two values.
    struct FriendRow {
        std::string id;
        bool same_program, after;
        long long v1, v2;
    };
    virtual std::vector<FriendRow> FindFriends(const std::string& program, const std::string& player,
                                               const std::vector<std::string>& ids, std::string* error) = 0;
    // A count that changes whenever a list of the table may have: a reply
    // made from the lists is good while the count is the one read before
    // them. -1 when other processes write to the database too: a reply is
    // then good for no longer than the request.
    virtual long long ListVersion(int program, long long set) = 0;
    // Stores scores that hold at most one per player and day (another
    // server's table, or generated data) many rows a statement, as Submit
    // would have stored them one by one.
    virtual void Import(const std::vector<StoredScore>& scores) = 0;
    // Recommendation mails waiting to be sent by the mail relay.
    virtual bool QueueMail(const std::string& to, const std::string& subject, const std::string& body,
                           std::string* error) = 0;
    virtual int CountMail() = 0;
    // The oldest waiting mails, at most max; one leaves the outbox once it
    // was sent or given up.
    struct QueuedMail {
        long long id;
        std::string to, subject, body;
    };
    virtual std::vector<QueuedMail> WaitingMail(int max, std::string* error) = 0;
    virtual bool RemoveMail(long long id, std::string* error) = 0;
    // Opens the connections that many requests at once use, and its own
    // writers, before the first requests come; how many are open. A store
    // with no connections to open does nothing.
    virtual int OpenConnections(int /*requests_at_once*/) { return 0; }
};

// Replies kept by a key with the version they were made from; a reply of
// another version is not returned. Bounded: it is emptied when full.
class ServerReplyCache {
public:
    bool Get(const std::string& key, long long version, std::string* reply);
    void Put(const std::string& key, long long version, const std::string& reply);

private:
    std::mutex mutex_;
    std::map<std::string, std::pair<long long, std::shared_ptr<const std::string>>> replies_;
};

// The migrations every back end runs in order; the position of a statement
// is its schema version. Written in the SQL both databases accept.
const std::vector<std::string>& ServerStoreMigrations();

// Opens "sqlite:PATH" or a "postgresql://" address; null and a reason when
// the address is of neither kind or the database cannot be opened. An SQLite
// file is used by one store at a time: while one lives, another is refused.
std::unique_ptr<ServerStore> ServerStoreOpen(const std::string& database, std::string* error);
std::unique_ptr<ServerStore> ServerStoreOpenSqlite(const std::string& path, std::string* error);
std::unique_ptr<ServerStore> ServerStoreOpenPostgres(const std::string& address, std::string* error);

// Copies the SQLite database of a "sqlite:PATH" setting to the file to (made
// anew; never over an existing file) through SQLite's online backup, which
// reads what the write-ahead log holds too, while servers go on writing to
// it. False and a reason otherwise (a PostgreSQL database is copied with
// pg_dump).
bool ServerStoreBackupSqlite(const std::string& database, const std::string& to, std::string* error);
