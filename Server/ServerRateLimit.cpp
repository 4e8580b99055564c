#include "Server/ServerRateLimit.h"

#include <algorithm>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Keys whose windows have passed that one check forgets from the front of
// each queue: more than the one key a check may add, so the shard never
// holds many more keys than are live.
enum { FORGET_PER_CHECK = 2 };

}  // namespace

struct ServerRateLimit::Shard {
    struct Entry;
    typedef std::unordered_map<std::string, Entry> Keys;
    typedef std::list<Keys::value_type*> Queue;

    struct Entry {
        std::vector<double> times;  // the events from first on are in the window, oldest first
        size_t first = 0;
        Queue* queue = nullptr;
        Queue::iterator place;

        size_t Count() const { return times.size() - first; }
        double Last() const { return times.empty() ? 0 : times.back(); }
        void Expire(double now, double window)
        {
            while (first < times.size() && times[first] <= now - window) ++first;
            if (first > 0 && first * 2 >= times.size()) {
                times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(first));
                first = 0;
            }
        }
    };

    std::mutex mutex;
    size_t max_keys = 1;
    Keys keys;
    // One queue per window length, keys in the order of their last event
    // (a few lengths are in use: a linear search finds one).
    std::vector<std::pair<double, std::unique_ptr<Queue>>> queues;

    Queue* QueueOf(double window)
    {
        for (auto& q : queues)
            if (q.first == window) return q.second.get();
        queues.emplace_back(window, std::make_unique<Queue>());
        return queues.back().second.get();
    }

    void Erase(Keys::value_type* key)
    {
        key->second.queue->erase(key->second.place);
        keys.erase(key->first);
    }

    void ForgetExpired(double now)
    {
        for (auto& q : queues)
            for (int i = 0; i < FORGET_PER_CHECK && !q.second->empty(); ++i) {
                Keys::value_type* oldest = q.second->front();
                if (oldest->second.Last() > now - q.first) break;
                Erase(oldest);
            }
    }

    // Full: the key whose last event is oldest goes.
    void ForgetOldest()
    {
        Keys::value_type* oldest = nullptr;
        for (auto& q : queues)
            if (!q.second->empty() && (!oldest || q.second->front()->second.Last() < oldest->second.Last()))
                oldest = q.second->front();
        if (oldest) Erase(oldest);
    }

    bool Allow(const std::string& key, int n, double window, double now)
    {
        ForgetExpired(now);
        auto found = keys.find(key);
        if (found == keys.end()) {
            if (n <= 0) return false;
            if (keys.size() >= max_keys) ForgetOldest();
            found = keys.emplace(key, Entry()).first;
            found->second.queue = QueueOf(window);
            found->second.place = found->second.queue->insert(found->second.queue->end(), &*found);
        }
        Entry& e = found->second;
        e.Expire(now, window);
        if (static_cast<long long>(e.Count()) >= n) return false;
        e.times.push_back(now);
        Queue* queue = QueueOf(window);
        queue->splice(queue->end(), *e.queue, e.place);
        e.queue = queue;
        return true;
    }
};

ServerRateLimit::ServerRateLimit(size_t max_keys) : shards_(new Shard[SHARDS])
{
    for (size_t i = 0; i < SHARDS; ++i) shards_[i].max_keys = std::max<size_t>(1, max_keys / SHARDS);
}

ServerRateLimit::~ServerRateLimit() = default;

bool ServerRateLimit::Allow(const std::string& key, int n, double window, double now)
{
    Shard& shard = shards_[std::hash<std::string>()(key) % SHARDS];
    std::lock_guard<std::mutex> lock(shard.mutex);
    return shard.Allow(key, n, window, now);
}
