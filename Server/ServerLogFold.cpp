/*
 * Keeps one entry for a kind, with the time its second began and the lines held back since. The
 * count is written by that kind's next line or by Flush, whichever comes first once the second is
 * over.
 */
#include "Server/ServerLogFold.h"

#include <utility>

ServerLogFold::ServerLogFold(std::function<void(const std::string& text)> write) : write_(std::move(write)) {}

void ServerLogFold::WriteFolded(const std::string& kind, const Kind& k)
{
    if (k.folded > 0)
        write_(kind + " (" + std::to_string(k.folded) + " more like it in the second after the line before)");
}

void ServerLogFold::Line(const std::string& kind, const std::string& text, double now)
{
    // write_ runs under this mutex, so it must not call back into this object.
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = kinds_.find(kind);
    if (found != kinds_.end() && now < found->second.start + 1) {
        found->second.folded++;
        return;
    }
    // With lines at 10.0, 10.4 and 11.2, the last writes a count of 1, then itself.
    if (found != kinds_.end()) {
        WriteFolded(kind, found->second);
        found->second = Kind{now, 0};
    } else if (kinds_.size() < MAX_KINDS) {
        kinds_.emplace(kind, Kind{now, 0});
    }
    write_(text);
}

void ServerLogFold::Flush(double now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = kinds_.begin(); it != kinds_.end();) {
        if (now < it->second.start + 1) {
            ++it;
            continue;
        }
        WriteFolded(it->first, it->second);
        it = kinds_.erase(it);
    }
}
