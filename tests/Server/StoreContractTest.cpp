// One contract for every storage back end: SQLite always, PostgreSQL when
// the test script started a cluster and named it in VELLAMY_TEST_POSTGRES.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "Server/ServerStore.h"
#include "TestSupport.h"

namespace {

class StoreContract : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        std::string kind = GetParam();
        std::string error;
        if (kind == "sqlite") {
            store = ServerStoreOpen("sqlite:" + dir.File("store.db"), &error);
        } else {
            const char* address = getenv("VELLAMY_TEST_POSTGRES");
            if (!address || !*address) GTEST_SKIP() << "no PostgreSQL cluster was started for the tests";
            // Each test process works in a schema of its own.
            postgres = address;
            schema = "vt_" + std::to_string(getpid());
            ASSERT_TRUE(Admin("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema));
            std::string sep = postgres.find('?') == std::string::npos ? "?" : "&";
            store = ServerStoreOpen(postgres + sep + "options=-csearch_path%3D" + schema, &error);
        }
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
        bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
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

    std::string Names(long long from, int first = 1, int last = 100)
    {
        std::string error, out;
        for (const StoredScore& s : store->List(1, 1, from, first, last, &error)) out += s.name + " ";
        EXPECT_EQ("", error);
        return out;
    }

    vtest::TempDir dir;
    std::string postgres, schema;
    std::unique_ptr<ServerStore> store;
};

TEST_P(StoreContract, BestPerPlayerOrderedAndPaged)
{
    std::string error;
    int minimum = 0;
    EXPECT_EQ(SUBMIT_ADDED, store->Submit(Score(1, "Ann", 500, 90, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, store->Submit(Score(1, "Ann", 700, 90, 2026, 12, 10), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, store->Submit(Score(2, "Bob", 700, 80, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, store->Submit(Score(3, "Cy", 300, 10, 2025, 1, 1), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_NOT_BETTER, store->Submit(Score(2, "Bob", 700, 80, 2026, 12, 14), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_UPDATED, store->Submit(Score(3, "Cy", 300, 5, 2025, 1, 1), 100, 0, &minimum, &error));
    EXPECT_EQ(SUBMIT_ADDED, store->Submit(Score(1, "Ann", 1, 1, 2026, 12, 14, 2), 100, 0, &minimum, &error));

    // Bob's equal score was faster; Ann counts once, with her best day.
    EXPECT_EQ("Bob Ann Cy ", Names(0));
    EXPECT_EQ("Ann Cy ", Names(0, 2, 3));
    EXPECT_EQ("Bob Ann ", Names(20261201));
    EXPECT_EQ("Bob Ann ", Names(20261211));  // Ann's best from then on is the 500
    std::vector<StoredScore> rows = store->List(1, 1, 20261211, 1, 10, &error);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(500, rows[1].values[0]);
    EXPECT_EQ(14, rows[1].day);
}

TEST_P(StoreContract, FullListRefusesLowScores)
{
    std::string error;
    int minimum = 0;
    for (int i = 1; i <= 3; i++)
        ASSERT_EQ(SUBMIT_ADDED, store->Submit(Score(i, "P", 100 * i, 1, 2026, 12, 14), 3, 20261210, &minimum, &error));
    EXPECT_EQ(SUBMIT_TOO_LOW, store->Submit(Score(9, "Q", 99, 1, 2026, 12, 14), 3, 20261210, &minimum, &error));
    EXPECT_EQ(100, minimum);
    // The list of another week is not full.
    EXPECT_EQ(SUBMIT_ADDED, store->Submit(Score(9, "Q", 99, 1, 2026, 12, 14), 3, 20261215, &minimum, &error));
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
    EXPECT_EQ(1u, store->FindFriends("VELL", {"11", "12"}, &error).size());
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
                if (store->Submit(Score(w * 100 + i + 1, "W", 10 + i, 1, 2026, 12, 14, 77), 1000, 0, &minimum,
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

INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::Values("sqlite", "postgresql"));

}  // namespace
