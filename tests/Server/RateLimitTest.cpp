// The limits' bookkeeping: n events per key in a sliding window, keys of
// several window lengths side by side, keys whose windows have passed
// forgotten as others arrive, and a bound on the keys remembered.
#include <gtest/gtest.h>

#include <string>

#include "Server/ServerRateLimit.h"

namespace {

TEST(ServerRateLimit, CountsEachKeysEventsInItsWindow)
{
    ServerRateLimit limit;
    const struct {
        const char* key;
        int n;
        double window, now;
        bool allowed;
    } steps[] = {
        {"a", 2, 60, 100, true},   {"a", 2, 60, 110, true},   {"a", 2, 60, 120, false},  // its third in a minute
        {"b", 2, 60, 120, true},                                                          // another key
        {"a", 2, 60, 159.9, false}, {"a", 2, 60, 160, true},  {"a", 2, 60, 160, false},  // the first has left
        {"h", 1, 3600, 100, true}, {"h", 1, 3600, 3699, false}, {"h", 1, 3600, 3700, true},
        {"z", 0, 60, 100, false},
    };
    for (const auto& s : steps) EXPECT_EQ(s.allowed, limit.Allow(s.key, s.n, s.window, s.now)) << s.key << " " << s.now;
}

// A flood of new keys, each within its budget, passes through far more keys
// than are kept: the expired ones are forgotten as it goes, so a key still
// in its window (here an hour's) is not pushed out and stays held.
TEST(ServerRateLimit, AFloodOfNewKeysForgetsOnlyExpiredOnes)
{
    const size_t kept = ServerRateLimit::SHARDS * 64;  // a hundred flood keys live at a time: far fewer
    ServerRateLimit limit(kept);
    ASSERT_TRUE(limit.Allow("player|held", 1, 3600, 0));
    for (int i = 0; i < int(kept) * 20; ++i) ASSERT_TRUE(limit.Allow("new|" + std::to_string(i), 1, 1, i * 0.01));
    EXPECT_FALSE(limit.Allow("player|held", 1, 3600, kept * 0.2));
}

// Past the bound, with every key live, the key idle longest is forgotten:
// memory stays bounded whatever arrives.
TEST(ServerRateLimit, KeepsAtMostItsBoundOfKeys)
{
    const size_t kept = ServerRateLimit::SHARDS * 4;
    ServerRateLimit limit(kept);
    ASSERT_TRUE(limit.Allow("oldest", 1, 3600, 0));
    EXPECT_FALSE(limit.Allow("oldest", 1, 3600, 1));
    for (int i = 0; i < int(kept) * 20; ++i) ASSERT_TRUE(limit.Allow("live|" + std::to_string(i), 1, 3600, 2));
    EXPECT_TRUE(limit.Allow("oldest", 1, 3600, 3));
}

}  // namespace
