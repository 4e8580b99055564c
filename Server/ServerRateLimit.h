// At most n events per key within a window of seconds, at the same cost
// whatever the number of keys: the keys are spread over shards, each with its
// own lock, and each shard keeps its keys in the order of their last event,
// one queue per window length, so that every check also forgets the few
// keys at the queues' fronts whose windows have passed. At most max_keys are
// remembered: past that, a shard forgets the key whose last event is oldest.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

class ServerRateLimit {
public:
    explicit ServerRateLimit(size_t max_keys = DEFAULT_MAX_KEYS);
    ~ServerRateLimit();
    ServerRateLimit(const ServerRateLimit&) = delete;
    ServerRateLimit& operator=(const ServerRateLimit&) = delete;

    // Counts the event and answers true when the key had fewer than n in the
    // window of seconds before now; refuses it, uncounted, otherwise.
    bool Allow(const std::string& key, int n, double window, double now);

    enum : size_t { SHARDS = 64, DEFAULT_MAX_KEYS = 1 << 19 };

private:
    struct Shard;
    std::unique_ptr<Shard[]> shards_;
};
