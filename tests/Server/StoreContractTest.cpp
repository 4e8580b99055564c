// One contract for every storage back end: SQLite always, PostgreSQL when
// the test script started a cluster and named it in VELLAMY_TEST_POSTGRES.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "SeasonData.h"
#include "Server/ServerHandlers.h"
#include "Server/ServerStore.h"
#include "Server/SqlStore.h"
#include "TestSupport.h"

namespace {

// A submission and its outcome, waited for as a request's reply waits.
SubmitOutcome Submit(ServerStore& store, const StoredScore& s, int capacity, long long week_from, int* minimum,
                     std::string*)
{
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    SubmitOutcome outcome = SUBMIT_FAILED;
    std::exception_ptr failure;
    store.SubmitLater(s, capacity, week_from, [&](SubmitOutcome o, int lowest, std::exception_ptr e) {
        std::lock_guard<std::mutex> lock(mutex);
        outcome = o;
        if (o == SUBMIT_TOO_LOW && minimum) *minimum = lowest;
        failure = e;
        done = true;
        answered.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    answered.wait(lock, [&] { return done; });
    if (failure) std::rethrow_exception(failure);
    return outcome;
}

class StoreContract : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        std::string kind = GetParam();
        std::string error;
        if (kind != "sqlite") {
            const char* cluster = getenv("VELLAMY_TEST_POSTGRES");
            VTEST_REQUIRE_SERVICE(cluster && *cluster, "no PostgreSQL cluster was started for the tests");
            // Each test process works in a schema of its own.
            postgres = cluster;
            schema = "vt_" + std::to_string(getpid());
            ASSERT_TRUE(Admin("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema));
            std::string sep = postgres.find('?') == std::string::npos ? "?" : "&";
            // Named, so that a test can find the store's own connections.
            address = postgres + sep + "options=-csearch_path%3D" + schema + "&application_name=" + schema;
        } else {
            address = "sqlite:" + dir.File("store.db");
        }
        store = ServerStoreOpen(address, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->Migrate(&error)) << error;  // a second run finds nothing to do
    }

    void TearDown() override
    {
        store.reset();
        if (!schema.empty()) Admin("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    }

    bool Admin(const std::string& sql)
    {
        PGconn* conn = PQconnectdb(postgres.c_str());
        PGresult* res = PQexec(conn, sql.c_str());
        bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
        if (!ok) ADD_FAILURE() << PQerrorMessage(conn);
        PQclear(res);
        PQfinish(conn);
        return ok;
    }

    static StoredScore Score(int player, const char* name, int v1, int v2, int year, int month, int day,
                             long long set = 1)
    {
        StoredScore s;
        s.program = 1;
        s.set = set;
        s.player_id = player;
        s.name = name;
        s.country = "IE";
        s.platform = "L";
        s.values[0] = v1;
        s.values[1] = v2;
        s.year = year;
        s.month = month;
        s.day = day;
        s.completed = 1;
        s.score_set = 1;
        return s;
    }

    // Runs SQL on the database beside the store's connections.
    void Outside(const std::string& sql)
    {
        if (!postgres.empty()) {
            ASSERT_TRUE(Admin("SET search_path = " + schema + "; " + sql));
            return;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(dir.File("store.db").c_str(), &db));
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::string Names(long long from, int first = 1, int last = 100)
    {
        std::string error, out;
        for (const StoredScore& s : store->List(1, 1, from, first, last, &error)) out += s.name + " ";
        EXPECT_EQ("", error);
        return out;
    }

    // A page's names as a request gets them (through the store's readers
    // where it has them).
    static std::string Later(ServerStore& from_store, long long from, int first = 1, int last = 100)
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool answered = false;
        std::string out;
        from_store.ListLater(1, 1, from, first, last, [&](std::vector<StoredScore> rows, std::exception_ptr e) {
            std::lock_guard<std::mutex> lock(mutex);
            for (const StoredScore& s : rows) out += s.name + " ";
            if (e) out = "failed";
            answered = true;
            changed.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return answered; }));
        return out;
    }

    vtest::TempDir dir;
    std::string postgres, schema, address;
    std::unique_ptr<ServerStore> store;
};

TEST_P(StoreContract, BestPerPlayerOrderedAndPaged)
{
    std::string error;
    int minimum = 0;
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(1, "Ann", 500, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(1, "Ann", 700, 90, 2026, 12, 8), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(2, "Bob", 700, 80, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(3, "Cy", 300, 10, 2025, 1, 1), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_NOT_BETTER, Submit(*store, Score(2, "Bob", 700, 80, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_UPDATED, Submit(*store, Score(3, "Cy", 300, 5, 2025, 1, 1), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(1, "Ann", 1, 1, 2026, 12, 14, 2), 100, 0, &minimum, &error));

    // Bob's equal score was faster; Ann counts once, with her best day.
    const long long year = ServerHandlers::RangeStart(1, 2026, 12, 14),
                    month = ServerHandlers::RangeStart(2, 2026, 12, 14),
                    week = ServerHandlers::RangeStart(3, 2026, 12, 14);
    EXPECT_EQ("Bob Ann Cy ", Names(0));
    EXPECT_EQ("Ann Cy ", Names(0, 2, 3));
    EXPECT_EQ("Bob Ann ", Names(year));
    EXPECT_EQ("Bob Ann ", Names(month));
    EXPECT_EQ("Bob Ann ", Names(week));  // Ann's best of the week is the 500
    std::vector<StoredScore> rows = store->List(1, 1, week, 1, 10, &error);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(500, rows[1].values[0]);
    EXPECT_EQ(14, rows[1].day);
    // A better score of the same day replaces the kept one in every list.
    EXPECT_EQ(SUBMIT_UPDATED, Submit(*store, Score(1, "Ann", 800, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ("Ann Bob Cy ", Names(0));
    EXPECT_EQ("Ann Bob ", Names(week));
}

// Lists asked for at once, more than are read together, each get their own
// page, as a list read alone gives it; with the rankings gone, each (of a
// table no page of which was read before) is answered once, with the
// failure.
TEST_P(StoreContract, ListsAskedForAtOnceAreEachAnsweredWithTheirOwnPage)
{
    std::vector<StoredScore> scores;
    for (int i = 0; i < 250; i++) {
        const std::string name = "P" + std::to_string(i);
        scores.push_back(Score(i + 1, name.c_str(), 1000 - i * 3 % 700, i % 50, 2026, 12, 1 + i % 14));
    }
    store->Import(scores);
    struct Asked {
        long long from;
        int first, last;
        std::vector<StoredScore> rows;
        std::exception_ptr error;
        int answers = 0;
    };
    std::vector<Asked> asked;
    for (long long from : SqlStore::RankingKeys(2026, 12, 14))
        for (auto [first, last] : {std::pair{1, 100}, {2, 3}, {100, 100}, {95, 130}, {240, 260}, {300, 310}})
            for (int again = 0; again < 4; again++) asked.push_back({from, first, last, {}, nullptr});
    auto ask_all = [&](long long set) {
        std::mutex mutex;
        std::condition_variable changed;
        size_t answered = 0;
        for (Asked& a : asked)
            store->ListLater(1, set, a.from, a.first, a.last, [&, at = &a](std::vector<StoredScore> rows, std::exception_ptr e) {
                std::lock_guard<std::mutex> lock(mutex);
                at->rows = std::move(rows);
                at->error = e;
                at->answers++;
                answered++;
                changed.notify_all();
            });
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return answered == asked.size(); }));
    };
    ask_all(1);
    std::string error;
    for (const Asked& a : asked) {
        std::vector<StoredScore> alone = store->List(1, 1, a.from, a.first, a.last, &error);
        ASSERT_EQ(1, a.answers) << a.from << " " << a.first;
        EXPECT_FALSE(a.error) << a.from << " " << a.first;
        ASSERT_EQ(alone.size(), a.rows.size()) << a.from << " " << a.first << "-" << a.last;
        for (size_t i = 0; i < alone.size(); i++)
            EXPECT_EQ(alone[i].name + std::to_string(alone[i].values[0]), a.rows[i].name + std::to_string(a.rows[i].values[0]))
                << a.from << " " << a.first << "-" << a.last << " row " << i;
    }
    EXPECT_EQ(100u, asked[0].rows.size());
    Outside("DROP TABLE rankings");
    for (Asked& a : asked) a = {a.from, a.first, a.last, {}, nullptr};
    ask_all(2);
    for (const Asked& a : asked) {
        EXPECT_EQ(1, a.answers);
        ASSERT_TRUE(a.error);
        EXPECT_THROW(std::rethrow_exception(a.error), ServerStoreError);
    }
}

TEST_P(StoreContract, FullListRefusesLowScores)
{
    std::string error;
    int minimum = 0;
    const long long week = ServerHandlers::RangeStart(3, 2026, 12, 14);
    for (int i = 1; i <= 3; i++)
        ASSERT_EQ(SUBMIT_ADDED, Submit(*store, Score(i, "P", 100 * i, 1, 2026, 12, 14), 3, week, &minimum, &error));
    EXPECT_EQ(SUBMIT_TOO_LOW, Submit(*store, Score(9, "Q", 99, 1, 2026, 12, 14), 3, week, &minimum, &error));
    EXPECT_EQ(100, minimum);
    // The list of another week is not full.
    const long long next = ServerHandlers::RangeStart(3, 2026, 12, 16);
    ASSERT_NE(week, next);
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(9, "Q", 99, 1, 2026, 12, 16), 3, next, &minimum, &error));
}

// Submissions handed over at once go in a few transactions: each is judged
// by its own week list, full or not, whichever others come with it. (None
// changes the full list's last place, which the order they are written in
// would decide.)
TEST_P(StoreContract, SubmissionsAtOnceAreEachJudgedByTheirOwnWeek)
{
    std::string error;
    int minimum = 0;
    const long long week = ServerHandlers::RangeStart(3, 2026, 12, 14), next = ServerHandlers::RangeStart(3, 2026, 12, 16);
    ASSERT_NE(week, next);
    for (int i = 1; i <= 3; i++)
        ASSERT_EQ(SUBMIT_ADDED, Submit(*store, Score(i, "P", 100 * i, 1, 2026, 12, 14), 3, week, &minimum, &error));
    const struct {
        StoredScore score;
        long long week;
        SubmitOutcome outcome;
        int minimum;
    } cases[] = {
        {Score(10, "Low", 50, 1, 2026, 12, 14), week, SUBMIT_TOO_LOW, 100},
        {Score(12, "Later", 10, 1, 2026, 12, 16), next, SUBMIT_ADDED, 0},
        {Score(13, "Other", 10, 1, 2026, 12, 14, 2), week, SUBMIT_ADDED, 0},
        {Score(14, "Lower", 60, 1, 2026, 12, 14), week, SUBMIT_TOO_LOW, 100},
        {Score(3, "P", 400, 1, 2026, 12, 14), week, SUBMIT_UPDATED, 0},
    };
    std::mutex mutex;
    std::vector<std::pair<SubmitOutcome, int>> answers(std::size(cases), {SUBMIT_FAILED, -1});
    for (size_t i = 0; i < std::size(cases); i++)
        store->SubmitLater(cases[i].score, 3, cases[i].week, [&, i](SubmitOutcome outcome, int lowest, std::exception_ptr e) {
            std::lock_guard<std::mutex> lock(mutex);
            answers[i] = {e ? SUBMIT_FAILED : outcome, outcome == SUBMIT_TOO_LOW ? lowest : 0};
        });
    store.reset();  // answers every submission handed over before it goes
    for (size_t i = 0; i < std::size(cases); i++) {
        EXPECT_EQ(cases[i].outcome, answers[i].first) << cases[i].score.name;
        EXPECT_EQ(cases[i].minimum, answers[i].second) << cases[i].score.name;
    }
}

// A server opens the connections its workers and writers use before the
// first requests come, each a connection of its own.
TEST_P(StoreContract, OpensItsConnectionsBeforeTheRequests)
{
    if (postgres.empty()) GTEST_SKIP() << "an SQLite file opens at once";
    const int opened = store->OpenConnections(5);
    EXPECT_GE(opened, 5);
    PGconn* conn = PQconnectdb(postgres.c_str());
    PGresult* res = PQexec(conn, ("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = '" + schema + "'").c_str());
    ASSERT_EQ(PGRES_TUPLES_OK, PQresultStatus(res)) << PQerrorMessage(conn);
    EXPECT_EQ(opened, atoi(PQgetvalue(res, 0, 0)));
    PQclear(res);
    PQfinish(conn);
}

TEST_P(StoreContract, FriendsAndMail)
{
    std::string error;
    EXPECT_EQ('A', store->SetFriendValues("VELL", "11", 'L', 257, 0, &error));
    EXPECT_EQ('S', store->SetFriendValues("VELL", "11", 'L', 257, 0, &error));
    EXPECT_EQ('U', store->SetFriendValues("VELL", "11", 'L', 257, 3, &error));
    long long v1 = 0, v2 = 0;
    ASSERT_TRUE(store->GetFriendValues("VELL", "11", &v1, &v2, &error));
    EXPECT_EQ(3, v2);
    EXPECT_FALSE(store->GetFriendValues("VELL", "12", &v1, &v2, &error));
    EXPECT_EQ(1u, store->FindFriends("VELL", "11", {"11", "12"}, &error).size());
    // Many ids at once: the stored ones in the order asked, this program's
    // entry before another's.
    EXPECT_EQ('A', store->SetFriendValues("ZZZZ", "40", 'L', 1, 1, &error));
    EXPECT_EQ('A', store->SetFriendValues("AAAA", "40", 'L', 2, 2, &error));
    EXPECT_EQ('A', store->SetFriendValues("VELL", "40", 'L', 3, 3, &error));
    EXPECT_EQ('A', store->SetFriendValues("AAAA", "999", 'L', 4, 4, &error));
    std::vector<std::string> ids;
    for (int i = 0; i < 1000; i++) ids.push_back(std::to_string(1000 - i));
    std::vector<ServerStore::FriendRow> found = store->FindFriends("VELL", "11", ids, &error);
    ASSERT_EQ(3u, found.size());
    EXPECT_EQ("999", found[0].id);
    EXPECT_EQ(0, found[0].same_program);
    EXPECT_EQ("40", found[1].id);
    EXPECT_EQ(1, found[1].same_program);
    EXPECT_EQ(3, found[1].v1);
    EXPECT_EQ("11", found[2].id);
    int before = store->CountMail();
    EXPECT_TRUE(store->QueueMail("a@example.org", "Great Game", "text", &error));
    EXPECT_EQ(before + 1, store->CountMail());
}

// Many writers at once: every submission is answered and stored once.
TEST_P(StoreContract, ConcurrentSubmissionsLoseAndDoubleNothing)
{
    std::vector<std::thread> writers;
    std::atomic<int> added{0};
    for (int w = 0; w < 8; w++)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 25; i++) {
                std::string error;
                int minimum = 0;
                if (Submit(*store, Score(w * 100 + i + 1, "W", 10 + i, 1, 2026, 12, 14, 77), 1000, 0, &minimum,
                                  &error) == SUBMIT_ADDED)
                    added++;
            }
        });
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(200, added.load());
    std::string error;
    std::vector<StoredScore> rows = store->List(1, 77, 0, 1, 1000, &error);
    std::set<int> players;
    for (const StoredScore& s : rows) players.insert(s.player_id);
    EXPECT_EQ(200u, rows.size());
    EXPECT_EQ(200u, players.size());
}

// Submissions handed over without waiting, many at once from one thread:
// each is answered once, and a store closed while they wait writes and
// answers every one before it goes.
TEST_P(StoreContract, SubmissionsHandedOverAreEachWrittenAndAnsweredOnce)
{
    const int n = 300;
    std::mutex mutex;
    std::map<int, int> answers;  // per player: how many answers, an answer not "added" counting 1000
    for (int i = 0; i < n; i++)
        store->SubmitLater(Score(i + 1, "L", 10 + i, 1, 2026, 12, 14, 79), 1000, 0,
                           [&, i](SubmitOutcome outcome, int, std::exception_ptr error) {
                               std::lock_guard<std::mutex> lock(mutex);
                               answers[i + 1] += outcome == SUBMIT_ADDED && !error ? 1 : 1000;
                           });
    store.reset();
    ASSERT_EQ(size_t(n), answers.size());
    for (auto& [player, count] : answers) EXPECT_EQ(1, count) << "player " << player;
    std::string error;
    store = ServerStoreOpen(address, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(size_t(n), store->List(1, 79, 0, 1, 1000, &error).size());
}

// One player's score of a day sent many times at once (submissions that
// come together are written in one transaction): one row, the best, and
// each submission answered as what it did to that row.
TEST_P(StoreContract, OnePlayersDaySentManyTimesAtOnceKeepsTheBestOnce)
{
    std::vector<std::thread> writers;
    std::atomic<int> added{0}, updated{0}, not_better{0};
    for (int w = 0; w < 8; w++)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 10; i++) {
                std::string error;
                int minimum = 0;
                switch (Submit(*store, Score(7, "Same", 100 + i * 8 + w, 1, 2026, 12, 14, 78), 1000, 0, &minimum,
                                      &error)) {
                case SUBMIT_ADDED: added++; break;
                case SUBMIT_UPDATED: updated++; break;
                case SUBMIT_NOT_BETTER: not_better++; break;
                default: break;
                }
            }
        });
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(1, added.load());
    EXPECT_EQ(80, added + updated + not_better);
    std::string error;
    for (long long from : {0LL, ServerHandlers::RangeStart(3, 2026, 12, 14)}) {
        std::vector<StoredScore> rows = store->List(1, 78, from, 1, 100, &error);
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(179, rows[0].values[0]);
    }
}

// A submission the database refuses fails alone: those written with it at
// once are stored and answered as added.
TEST_P(StoreContract, ARefusedSubmissionFailsAlone)
{
    if (postgres.empty())
        Outside("CREATE TRIGGER refuse BEFORE INSERT ON scores WHEN NEW.v1 = 13"
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    else
        Outside("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.v1 = 13 THEN RAISE EXCEPTION 'refused';"
                " END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
                " CREATE TRIGGER refuse BEFORE INSERT ON scores FOR EACH ROW EXECUTE FUNCTION refuse()");
    std::vector<std::thread> writers;
    std::atomic<int> added{0}, thrown{0};
    for (int w = 0; w < 8; w++)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 25; i++) {
                std::string error;
                int minimum = 0;
                try {
                    if (Submit(*store, Score(w * 100 + i + 1, "R", 10 + i, 1, 2026, 12, 14, 79), 1000, 0, &minimum,
                                      &error) == SUBMIT_ADDED)
                        added++;
                } catch (const ServerStoreError&) {
                    thrown++;
                }
            }
        });
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(8, thrown.load());
    EXPECT_EQ(192, added.load());
    std::string error;
    EXPECT_EQ(192u, store->List(1, 79, 0, 1, 1000, &error).size());
}

// The database drops every connection of the store (as a restart of the
// cluster does): the next request is served on a new one.
TEST_P(StoreContract, ADroppedConnectionIsReplaced)
{
    if (postgres.empty()) GTEST_SKIP() << "an SQLite file has no connection to drop";
    std::string error;
    int minimum = 0;
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(1, "Ann", 500, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ("Ann ", Names(0));
    ASSERT_TRUE(Admin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '" + schema +
                      "'"));
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, Score(2, "Bob", 700, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ("", error);
    EXPECT_EQ("Bob Ann ", Names(0));
}

// A database that fails is never read as an empty list or a refusal.
TEST_P(StoreContract, ADatabaseFailureIsThrown)
{
    std::string error;
    int minimum = 0;
    Outside("DROP TABLE rankings");
    EXPECT_THROW(store->List(1, 1, 0, 1, 10, &error), ServerStoreError);
    EXPECT_THROW(Submit(*store, Score(1, "Ann", 500, 90, 2026, 12, 14), 100, 0, &minimum, &error), ServerStoreError);
    Outside("DROP TABLE friends");
    EXPECT_THROW(store->GetFriendValues("VELL", "11", nullptr, nullptr, &error), ServerStoreError);
    EXPECT_THROW(store->FindFriends("VELL", "11", {"11"}, &error), ServerStoreError);
}

// A small season loaded as the benchmark loads a full one: every list of
// the last day is what a reading of every row gives, before and after more
// submissions.
TEST_P(StoreContract, ASeasonsListsMatchEveryRow)
{
    SeasonSize size;
    size.days = 20;
    size.players_per_day = 30;
    size.tables = 2;
    size.players = 70;
    const int last[3] = {2027, 1, 3};  // the season spans a new year
    SeasonLoad(store.get(), size, last[0], last[1], last[2]);
    std::vector<StoredScore> all;
    for (int day = 0; day < size.days; day++) {
        std::vector<StoredScore> rows = SeasonDay(size, day, last[0], last[1], last[2]);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    auto check = [&](const char* when) {
        for (int table = 0; table < size.tables; table++)
            for (int range = 0; range <= 3; range++) {
                const long long set = SeasonSet(table);
                long long from = ServerHandlers::RangeStart(range, last[0], last[1], last[2]);
                // Each player's best row from then on, best first; on a tie of
                // score and time the earlier row.
                std::map<std::string, const StoredScore*> best;
                for (const StoredScore& s : all) {
                    long long key = s.year * 10000LL + s.month * 100 + s.day;
                    if (s.set != set || key < from) continue;
                    const StoredScore*& b = best[s.name];
                    if (!b || s.values[0] > b->values[0] ||
                        (s.values[0] == b->values[0] && s.values[1] < b->values[1]))
                        b = &s;
                }
                std::vector<const StoredScore*> expected;
                for (auto& [name, s] : best) expected.push_back(s);
                // The rows are in the order they were stored.
                std::sort(expected.begin(), expected.end(), [](const StoredScore* a, const StoredScore* b) {
                    return a->values[0] != b->values[0]   ? a->values[0] > b->values[0]
                           : a->values[1] != b->values[1] ? a->values[1] < b->values[1]
                                                          : a < b;
                });
                std::string error;
                std::vector<StoredScore> listed = store->List(1, set, from, 1, 100, &error);
                ASSERT_EQ(expected.size(), listed.size()) << when << " range " << range;
                for (size_t i = 0; i < listed.size(); i++) {
                    EXPECT_EQ(expected[i]->name, listed[i].name) << when << " range " << range << " place " << i;
                    EXPECT_EQ(expected[i]->values[0], listed[i].values[0]);
                    EXPECT_EQ(expected[i]->day, listed[i].day);
                }
            }
    };
    check("loaded");
    // New players and a better score of a listed player, on the last day.
    std::string error;
    int minimum = 0;
    StoredScore better = SeasonDay(size, size.days - 1, last[0], last[1], last[2])[0];
    better.values[0] = SeasonHighestScore(0);  // the first table's row, above every other
    EXPECT_EQ(SUBMIT_UPDATED, Submit(*store, better, 100, 0, &minimum, &error));
    for (StoredScore& s : all)
        if (s.set == better.set && s.name == better.name && s.day == better.day && s.month == better.month) s = better;
    for (int i = 0; i < 5; i++) {
        StoredScore s = better;
        s.name = "Newcomer " + std::to_string(i);
        s.values[0] = SeasonHighestScore(0) - 5 + i;
        s.values[1] = 1;
        EXPECT_EQ(SUBMIT_ADDED, Submit(*store, s, 100, 0, &minimum, &error));
        all.push_back(s);
    }
    check("after submissions");
}

// What a list shows of a row, every column of its line.
auto Shown(const StoredScore& s)
{
    return std::make_tuple(s.player_id, s.name, s.country, s.text, s.platform, s.values[0], s.values[1], s.values[2],
                           s.values[3], s.year, s.month, s.day);
}

// A list shows each of its rows as stored, whether it came by a submission,
// a better one of the same day that changed every column, or an import.
TEST_P(StoreContract, AListShowsEveryColumnOfItsRows)
{
    std::string error;
    int minimum = 0;
    StoredScore first = Score(4, "Dee", 500, 90, 2026, 12, 14);
    first.text = "hello";
    first.values[2] = 3;
    first.values[3] = 4;
    first.chosen_number = 6;
    ASSERT_EQ(SUBMIT_ADDED, Submit(*store, first, 100, 0, &minimum, &error));
    StoredScore better = first;
    better.country = "FR";
    better.text = "again";
    better.platform = "W";
    better.values[0] = 600;
    better.values[2] = 13;
    better.values[3] = 14;
    better.completed = 0;
    better.chosen_number = 16;
    better.score_set = 2;
    StoredScore imported = Score(5, "Eve", 550, 70, 2026, 12, 13);
    imported.text = "imported";
    imported.country = "DE";
    imported.values[2] = 23;
    store->Import({imported});
    const long long week = ServerHandlers::RangeStart(3, 2026, 12, 14);
    for (long long from : {0LL, week}) {
        std::vector<StoredScore> rows = store->List(1, 1, from, 1, 10, &error);
        ASSERT_EQ(2u, rows.size());
        EXPECT_EQ(Shown(imported), Shown(rows[0]));
        EXPECT_EQ(Shown(first), Shown(rows[1]));
    }
    ASSERT_EQ(SUBMIT_UPDATED, Submit(*store, better, 100, 0, &minimum, &error));
    for (long long from : {0LL, week}) {
        std::vector<StoredScore> rows = store->List(1, 1, from, 1, 10, &error);
        ASSERT_EQ(2u, rows.size());
        EXPECT_EQ(Shown(better), Shown(rows[0]));
        EXPECT_EQ(Shown(imported), Shown(rows[1]));
    }
}

// A page's fields all lie in one buffer: each row keeps its own, an empty
// or short field after a long one included, whether the page is read alone
// or with others in one round trip.
TEST_P(StoreContract, EachRowOfAPageKeepsItsOwnFields)
{
    const struct {
        const char *name, *country, *text, *platform;
    } cases[] = {{"A player with a long name", "IE", "a note as long as a note may be", "W"},
                 {"B", "FR", "", "L"},
                 {"Cee with a longer name", "DE", "x", "L"},
                 {"D", "IE", "", "W"},
                 {"Ed", "GB", "a longer note again", "L"}};
    std::vector<StoredScore> expected;
    for (size_t i = 0; i < std::size(cases); i++) {
        StoredScore s = Score(static_cast<int>(i) + 1, cases[i].name, 900 - static_cast<int>(i) * 10,
                              static_cast<int>(i), 2026, 12, 14);
        s.country = cases[i].country;
        s.text = cases[i].text;
        s.platform = cases[i].platform;
        s.values[2] = static_cast<int>(i) * 1000;
        expected.push_back(s);
    }
    store->Import(expected);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<StoredScore>> later(3);
    size_t answered = 0;
    for (std::vector<StoredScore>& rows : later)
        store->ListLater(1, 1, 0, 1, 10, [&, at = &rows](std::vector<StoredScore> got, std::exception_ptr) {
            std::lock_guard<std::mutex> lock(mutex);
            *at = std::move(got);
            answered++;
            changed.notify_all();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return answered == later.size(); }));
    }
    std::string error;
    later.push_back(store->List(1, 1, 0, 1, 10, &error));
    for (const std::vector<StoredScore>& rows : later) {
        ASSERT_EQ(expected.size(), rows.size());
        for (size_t i = 0; i < rows.size(); i++) EXPECT_EQ(Shown(expected[i]), Shown(rows[i])) << "row " << i;
    }
}

// A server that shares its database with others keeps the pages it read,
// and answers each one current: after a submission or an import of another
// server on the database, a player's entries removed, put back or renamed
// by hand, the rankings emptied.
TEST_P(StoreContract, AKeptPageFollowsEveryChangeOfItsTable)
{
    if (postgres.empty()) GTEST_SKIP() << "a server on SQLite is its database's one writer";
    std::string error;
    int minimum = 0;
    std::unique_ptr<ServerStore> other = ServerStoreOpen(address, &error);
    ASSERT_TRUE(other && other->Migrate(&error)) << error;
    ASSERT_EQ(SUBMIT_ADDED, Submit(*store, Score(1, "Ann", 500, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    ASSERT_EQ(SUBMIT_ADDED, Submit(*store, Score(1, "Ann", 300, 90, 2026, 12, 14, 2), 100, 0, &minimum, &error));
    const long long week = ServerHandlers::RangeStart(3, 2026, 12, 14);
    for (int again = 0; again < 2; again++) {
        EXPECT_EQ("Ann ", Later(*store, 0));
        EXPECT_EQ("Ann ", Later(*store, week));
    }
    ASSERT_EQ(SUBMIT_ADDED, Submit(*other, Score(2, "Bob", 600, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ("Bob Ann ", Later(*store, 0));
    EXPECT_EQ("Bob Ann ", Later(*store, week));
    ASSERT_EQ(SUBMIT_UPDATED, Submit(*other, Score(1, "Ann", 700, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ("Ann Bob ", Later(*store, 0));
    other->Import({Score(3, "Cy", 800, 90, 2026, 12, 13)});
    EXPECT_EQ("Cy Ann Bob ", Later(*store, 0));
    EXPECT_EQ("Cy Ann Bob ", Later(*store, week));
    Outside("CREATE TABLE bob_kept AS SELECT * FROM rankings WHERE name = 'Bob'");
    Outside("BEGIN; DELETE FROM rankings WHERE program = 1 AND set_num = 1 AND player_id = 2 AND name = 'Bob';"
            " DELETE FROM scores WHERE program = 1 AND set_num = 1 AND player_id = 2 AND name = 'Bob'; COMMIT;");
    EXPECT_EQ("Cy Ann ", Later(*store, 0));
    EXPECT_EQ("Cy Ann ", Later(*store, week));
    // Other changes by hand: rows put back, a name changed.
    Outside("INSERT INTO rankings SELECT * FROM bob_kept");
    EXPECT_EQ("Cy Ann Bob ", Later(*store, 0));
    EXPECT_EQ("Cy Ann Bob ", Later(*store, week));
    Outside("UPDATE rankings SET name = 'Ana' WHERE name = 'Ann'");
    EXPECT_EQ("Cy Ana Bob ", Later(*store, 0));
    Outside("TRUNCATE rankings");
    EXPECT_EQ("", Later(*store, 0));
    ASSERT_EQ(SUBMIT_UPDATED, Submit(*other, Score(1, "Ann", 900, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ("Ann ", Later(*store, week));
}

// A database whose rankings held only the order's columns (a server of the
// schema version 7 wrote it) gets them copied from the scores when a server
// opens it: its lists show every column, and submissions go on.
TEST_P(StoreContract, ListsOfAnOlderDatabaseShowEveryColumn)
{
    store.reset();
    std::string sql = "DROP TABLE scores; DROP TABLE outbox; DROP TABLE friends; DROP TABLE rankings;"
                      "DROP TABLE list_changes; UPDATE schema_version SET version = 7;";
    for (size_t v = 0; v < 7; v++) sql += ServerStoreMigrations()[v] + ";";
    sql += "INSERT INTO scores VALUES (1, 1, 5, 7, 'Ann', 'FR', 'hi', 'W', 500, 90, 3, 4, 20261208, 1, 6, 2);"
           "INSERT INTO scores VALUES (2, 1, 5, 8, 'Bob', 'DE', 'yo', 'L', 450, 80, 0, 0, 20261214, 0, 0, 1);"
           "INSERT INTO rankings VALUES (1, 5, 0, 7, 'Ann', 1, 500, 90);"
           "INSERT INTO rankings VALUES (1, 5, 0, 8, 'Bob', 2, 450, 80);";
    Outside(sql);
    std::string error;
    store = ServerStoreOpen(address, &error);
    ASSERT_TRUE(store) << error;
    std::vector<StoredScore> rows = store->List(1, 5, 0, 1, 10, &error);
    ASSERT_EQ(2u, rows.size());
    StoredScore ann = Score(7, "Ann", 500, 90, 2026, 12, 8, 5);
    ann.country = "FR";
    ann.text = "hi";
    ann.platform = "W";
    ann.values[2] = 3;
    ann.values[3] = 4;
    ann.chosen_number = 6;
    ann.score_set = 2;
    EXPECT_EQ(Shown(ann), Shown(rows[0]));
    EXPECT_EQ("DE", rows[1].country);
    EXPECT_EQ("yo", rows[1].text);
    int minimum = 0;
    ann.values[0] = 900;
    EXPECT_EQ(SUBMIT_UPDATED, Submit(*store, ann, 100, 0, &minimum, &error));
    rows = store->List(1, 5, 0, 1, 10, &error);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(Shown(ann), Shown(rows[0]));
}

// Friend lists written before the order of connecting was kept: those
// players count as connected after none of the others (their order is not
// known), a player who connects now counts after each of them, and each
// later one after those before.
TEST_P(StoreContract, PlayersListedBeforeTheirOrderWasKeptComeBeforeEveryNewOne)
{
    store.reset();
    const std::vector<std::string>& all = ServerStoreMigrations();
    const size_t kept = static_cast<size_t>(
        std::find(all.begin(), all.end(), "ALTER TABLE friends ADD COLUMN id BIGINT NOT NULL DEFAULT 0") - all.begin());
    ASSERT_LT(kept, all.size());
    std::string sql = "DROP TABLE scores; DROP TABLE outbox; DROP TABLE friends; DROP TABLE rankings;"
                      "DROP TABLE list_changes; UPDATE schema_version SET version = " + std::to_string(kept) + ";";
    for (size_t v = 0; v < kept; v++) sql += all[v] + ";";
    sql += "INSERT INTO friends VALUES ('VELL', '11', 'L', 257, 0);"
           "INSERT INTO friends VALUES ('VELL', '12', 'L', 257, 0);";
    Outside(sql);
    std::string error;
    store = ServerStoreOpen(address, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ('A', store->SetFriendValues("VELL", "13", 'L', 257, 0, &error));
    ASSERT_EQ('A', store->SetFriendValues("VELL", "14", 'L', 257, 0, &error));
    ASSERT_EQ('U', store->SetFriendValues("VELL", "13", 'L', 257, 1, &error));  // keeps its place
    auto after = [&](const char* player) {
        std::string out;
        for (const ServerStore::FriendRow& f : store->FindFriends("VELL", player, {"11", "12", "13", "14"}, &error))
            out += f.after ? f.id + " " : "";
        return out;
    };
    EXPECT_EQ("13 14 ", after("11"));
    EXPECT_EQ("13 14 ", after("12"));
    EXPECT_EQ("14 ", after("13"));
    EXPECT_EQ("", after("14"));
}

// Killed with SIGKILL while writers are at work: every submission it
// answered as added is stored, once.
TEST_P(StoreContract, AKilledServerKeepsEveryAcceptedSubmissionOnce)
{
    store.reset();  // the killed one is the database's server (one at a time on SQLite)
    int acks[2];
    ASSERT_EQ(0, pipe(acks));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        std::string error;
        std::unique_ptr<ServerStore> writer = ServerStoreOpen(address, &error);
        if (!writer) _exit(1);
        std::vector<std::thread> threads;
        for (int w = 0; w < 8; w++)
            threads.emplace_back([&, w] {
                for (int i = 0; i < 500; i++) {
                    int player = w * 1000 + i + 1, minimum = 0;
                    std::string e;
                    if (Submit(*writer, Score(player, "K", 10 + i, 1, 2026, 12, 14, 55), 100000, 0, &minimum, &e) ==
                        SUBMIT_ADDED)
                        if (write(acks[1], &player, sizeof(player)) != sizeof(player)) _exit(1);
                }
            });
        for (std::thread& t : threads) t.join();
        _exit(0);
    }
    close(acks[1]);
    std::set<int> accepted;
    int player;
    while (accepted.size() < 300 && read(acks[0], &player, sizeof(player)) == sizeof(player)) accepted.insert(player);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(acks[0], &player, sizeof(player)) == sizeof(player)) accepted.insert(player);
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writers finished before the kill";
    EXPECT_GE(accepted.size(), 300u);

    std::string error;
    std::unique_ptr<ServerStore> reopened = ServerStoreOpen(address, &error);
    ASSERT_TRUE(reopened) << error;
    std::vector<StoredScore> rows = reopened->List(1, 55, 0, 1, 10000, &error);
    std::multiset<int> stored;
    for (const StoredScore& s : rows) stored.insert(s.player_id);
    for (int p : accepted) EXPECT_EQ(1u, stored.count(p)) << "player " << p;
    EXPECT_EQ(stored.size(), std::set<int>(stored.begin(), stored.end()).size());
}

// A database made before the lists were kept ranked gets its scores ranked
// when the server first opens it.
TEST(StoreMigration, RanksTheScoresOfAnOlderDatabase)
{
    vtest::TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(dir.File("old.db").c_str(), &db));
    std::string sql = "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (4);";
    for (size_t v = 0; v < 4; v++) sql += ServerStoreMigrations()[v] + ";";
    sql += "INSERT INTO scores VALUES (1, 1, 5, 7, 'Ann', 'IE', '-', 'L', 500, 90, 0, 0, 20261208, 1, 0, 1);"
           "INSERT INTO scores VALUES (2, 1, 5, 7, 'Ann', 'IE', '-', 'L', 400, 90, 0, 0, 20261214, 1, 0, 1);"
           "INSERT INTO scores VALUES (3, 1, 5, 8, 'Bob', 'IE', '-', 'L', 450, 90, 0, 0, 20261214, 1, 0, 1);";
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
    sqlite3_close(db);
    std::string error;
    std::unique_ptr<ServerStore> store = ServerStoreOpen("sqlite:" + dir.File("old.db"), &error);
    ASSERT_TRUE(store) << error;
    auto names = [&](long long from) {
        std::string out;
        for (const StoredScore& s : store->List(1, 5, from, 1, 10, &error)) out += s.name + std::to_string(s.values[0]) + " ";
        return out;
    };
    EXPECT_EQ("Ann500 Bob450 ", names(0));
    EXPECT_EQ("Bob450 Ann400 ", names(ServerHandlers::RangeStart(3, 2026, 12, 14)));
    // New rows are numbered after the old ones.
    int minimum = 0;
    StoredScore s = store->List(1, 5, 0, 2, 2, &error).at(0);
    s.name = "Cy";
    s.values[0] = 900;
    EXPECT_EQ(SUBMIT_ADDED, Submit(*store, s, 100, 0, &minimum, &error));
    EXPECT_EQ("Cy900 Ann500 Bob450 ", names(0));
}

// A database in memory is one: what one request stores, the next reads.
TEST(StoreInMemory, KeepsWhatItStores)
{
    std::string error;
    std::unique_ptr<ServerStore> store = ServerStoreOpen("sqlite::memory:", &error);
    ASSERT_TRUE(store) << error;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; i++)
        threads.emplace_back([&, i] { store->SetFriendValues("VELL", std::to_string(i), 'L', 1, 1, &error); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(4u, store->FindFriends("VELL", "0", {"0", "1", "2", "3"}, &error).size());
}

// Commits that write faster than the log is copied into the database file
// leave the log bounded: past its most pages (16 MB), the writer copies them
// itself. Twenty commits of 1,000 scores with long notes each grew the log
// past 500 MB without that bound.
TEST(StoreSqliteLog, StaysBoundedWhileCommitsComeFast)
{
    vtest::TempDir dir;
    std::string error;
    std::unique_ptr<ServerStore> store = ServerStoreOpen("sqlite:" + dir.File("log.db"), &error);
    ASSERT_TRUE(store) << error;
    std::vector<StoredScore> scores(1000);
    off_t largest = 0;
    for (int commit = 0; commit < 20; commit++) {
        for (size_t i = 0; i < scores.size(); i++) {
            StoredScore& s = scores[i];
            s.program = 1;
            s.set = 1;
            s.player_id = commit * 1000 + static_cast<int>(i) + 1;
            s.name = "P" + std::to_string(s.player_id);
            s.text = std::string(1000, static_cast<char>('a' + commit % 26));
            s.values[0] = s.player_id;
            s.year = 2026;
            s.month = 12;
            s.day = 14;
        }
        store->Import(scores);
        struct stat log;
        if (stat(dir.File("log.db-wal").c_str(), &log) == 0) largest = std::max(largest, log.st_size);
    }
    EXPECT_LT(largest, 32LL << 20);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::Values("sqlite", "postgresql"));

}  // namespace
