// One world best-score table of the maker's server on the client: it
// downloads the table on a worker thread, parses the reply into entries,
// keeps a cache file so that the same table is not fetched again within its
// lifetime, and can ask the server to delete one entry.
#pragma once
#include <string>

#include "Engine/EngMisc.h"
#include "Engine/EngTypes.h"
#include "Online/Codec/ScoresCodec.h"
#include "Online/Codec/ScoresRanges.h"
#include "Online/EngInternet.h"

// The program id sent to the server: 1 this game, 99 the server's test table.
enum ScoresProgram { SCORES_PROGRAM_GAME = 1, SCORES_PROGRAM_TEST = 99 };

// Status values of IsUpdateFinished beyond those of the reader.
enum { SCORES_STATUS_SERVER_ERROR = -4, SCORES_STATUS_OUT_OF_DATE = -5 };

enum {
    SCORES_ENTRY_BYTES = 88,
    SCORES_CACHE_HEADER_BYTES = 22,
    SCORES_DOWNLOAD_SIZE = 8192,
};

// An entry's 88-byte cache image and back (little-endian, field by field).
void ScoresScoreToBytes(const ScoresScore& e, EngUInt8 out[SCORES_ENTRY_BYTES]);
void ScoresScoreFromBytes(const EngUInt8 in[SCORES_ENTRY_BYTES], ScoresScore* e);

// Minutes counted as year x 599040 + month x 46080 + day x 1440 + hour x 60 + minute.
EngUInt32 ScoresMainMinutes(const EngMiscDateAndTime& t);

class ScoresMain {
public:
    typedef char (*Filter)(ScoresScore*);

    ScoresMain(ScoresProgram program, EngUInt16 game_version, EngInt32 max, EngUInt32 set, ScoresRange range,
               Filter filter, char auto_update, EngUInt32 minutes);
    ~ScoresMain();
    ScoresMain(const ScoresMain&) = delete;
    ScoresMain& operator=(const ScoresMain&) = delete;

    char Update();
    // 0 nothing done (or waiting), 1 a download runs or was started, 2 the
    // list was filled from the cache file.
    char UpdateIfNeeded();
    // 0 still reading, 1 the list was replaced, -1 failure or no download,
    // -2 the reader was idle. The status is an EngInternetThreadReadResult or
// one of the SCORES_STATUS values; the message stays valid until the next
// download.
    char IsUpdateFinished(int* status, const char** message);
    char IsUpdating() const { return updating_; }
    void StopUpdating();
    void ClearAllScores();

    ScoresScore* GetScoresList(char complain);
    ScoresScore* GetScore(EngInt32 n);
    EngInt32 GetNumScores() const { return count_; }
    const char* GetCacheFilename() const { return cache_name_; }
    double GetNextUpdateTime() const { return next_update_; }
    void DeleteScoresFilename();
    char DeleteOnlineScore(ScoresScore* entry);

    // Parses a list reply ("Y \n" and the lines) into the list; the lines
    // that pass and that the filter accepts count.
    void ParseList(const char* reply);

private:
    char ReadCache();
    char WriteCache();
    char Fail(int* status, int value);

    ScoresProgram program_;
    EngUInt32 set_;
    ScoresRange range_;
    Filter filter_;
    EngUInt16 game_version_;
    EngInt32 max_;
    char auto_update_;
    EngUInt32 minutes_;
    EngInt32 count_;
    ScoresScore* list_;
    double next_update_;
    char updating_;
    char* download_;
    char* cache_name_;
    EngUInt32 size_;
    EngInt32 first_;
    EngInt32 last_;
    EngInternetThread* thread_;
    std::string message_;
};

char ScoresMainDoInternetTest(char* text, int size);
