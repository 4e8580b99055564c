// The recorder: makes the tutorial videos and the sample games that come
// with the program. Each recording deals its solitaire from a seed, plays it
// headless through the rules engine and is kept only when the game is won;
// seeds are tried in order from the first given (a seed known to win), so
// the output is the same on every build.
//
//   vellamy_recorder RESOURCES_FOLDER [CODE]
//
// reads the layout file from the folder and writes
// recordings/tutorials/<file stem>.rec and recordings/samples/<file stem>.rec
// (only the one of the solitaire CODE when it is given).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/EngDebug.h"
#include "tools/recorder/RecorderPlans.h"

namespace {

enum class How { Advice, Clock, FreeCell, Spider };

struct Job {
    const char* folder;  // "tutorials" or "samples"
    const char* code;
    How how;
    unsigned first_seed;
    int tries;
    long budget;
};

const Job kJobs[] = {
    {"tutorials", "CLOC", How::Clock, 321, 50, 0},
    {"tutorials", "SPT1", How::Spider, 1, 10, 60000},
    {"tutorials", "SP1S", How::Spider, 1, 10, 60000},
    {"tutorials", "SP2S", How::Spider, 19, 10, 120000},
    {"samples", "KLON", How::Advice, 15, 50, 0},
    {"samples", "FRCE", How::FreeCell, 1, 10, 60000},
};

bool Play(recorder::Table* t, const Job& job) {
    switch (job.how) {
    case How::Advice: return recorder::PlayByAdvice(t, 800);
    case How::Clock: return recorder::PlayClock(t);
    case How::FreeCell: return recorder::PlayFreeCell(t, job.budget);
    case How::Spider: return recorder::PlaySpider(t, job.budget, std::strcmp(job.folder, "tutorials") == 0);
    }
    return false;
}

bool Record(const std::string& out, const Job& job) {
    recorder::Table t;
    for (unsigned seed = job.first_seed; seed < job.first_seed + (unsigned)job.tries; seed++) {
        if (!t.Deal(job.code, seed)) return false;
        if (!Play(&t, job)) continue;
        const int row = t.Gen()->GetFullListGameNumFromGameCode(job.code);
        const char* stem = row >= 0 ? t.Gen()->GetFullListGameFilenameFromNum(row) : nullptr;
        if (!stem) return false;
        const std::string path = out + "/recordings/" + job.folder + "/" + stem + ".rec";
        if (!t.Write(path, job.code, seed)) {
            fprintf(stderr, "vellamy_recorder: could not write %s\n", path.c_str());
            return false;
        }
        // Quiet when it worked: it runs in every build of the game.
        return true;
    }
    fprintf(stderr, "vellamy_recorder: no seed of %s won\n", job.code);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: vellamy_recorder RESOURCES_FOLDER [CODE]\n");
        return 2;
    }
    const std::string out = argv[1];
    if (chdir(out.c_str()) != 0) {
        fprintf(stderr, "vellamy_recorder: no folder %s\n", out.c_str());
        return 1;
    }
    // The engine's messages go to a log beside the recordings, not the build's output.
    mkdir("recordings", 0755);
    mkdir("recordings/tutorials", 0755);
    mkdir("recordings/samples", 0755);
    DebugSetLogFilename("recordings/Recorder.log", 1);
    bool ok = true;
    for (const Job& job : kJobs)
        if (argc == 2 || std::strcmp(argv[2], job.code) == 0) ok = Record(out, job) && ok;
    return ok ? 0 : 1;
}
