// Folds a burst of like log lines (a database outage fails every request
// alike, a process out of files fails every accept): the first line of a
// kind is written as it comes, the others within the second after it are
// only counted, and once that second is over one line tells how many there
// were. Safe from any thread.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>

class ServerLogFold {
public:
    explicit ServerLogFold(std::function<void(const std::string& text)> write);

    // kind: what makes lines alike (the text less what differs from one to
    // the next, such as the address); now in seconds.
    void Line(const std::string& kind, const std::string& text, double now);
    // Writes the counts of the kinds whose second is over; called often.
    void Flush(double now);

    enum { MAX_KINDS = 256 };  // more kinds at once are written unfolded

private:
    struct Kind {
        double start = 0;
        long long folded = 0;
    };
    void WriteFolded(const std::string& kind, const Kind& k);

    std::function<void(const std::string&)> write_;
    std::mutex mutex_;
    std::map<std::string, Kind> kinds_;
};
