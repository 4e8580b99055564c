/*
 * Keeps one online best-score table in memory, filled either from a cache file or by a download on
 * a worker thread. UpdateIfNeeded is meant to be called repeatedly: once next_update_ has passed
 * it tries ReadCache and, failing that, may start a read through Update. IsUpdateFinished must
 * then be polled; it takes over the reply, sorts it by its first three characters, lets ParseList
 * fill list_ and has WriteCache store the result. The object owns list_ for its whole life, while
 * download_ and thread_ serve a single fetch and are released by StopUpdating.
 */
#include "Online/ScoresMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Engine/EngDebug.h"
#include "Engine/EngFile.h"
#include "Engine/EngFolders.h"
#include "Engine/EngProgram.h"
#include "Engine/EngString.h"
#include "Online/Codec/CountryTable.h"
#include "Online/OnlineSettings.h"

namespace {

// Indexed by the range value 0 to 3 to give the last letter of the cache file name, so the order
// must follow ScoresRange. The constructor refuses other values before it indexes here.
const char kRangeLetters[] = "AYMW";
// Shared by all tables, so that each download gets its own thread id: ScMnT0, ScMnT1 and so on.
int scores_thread_counter = 0;

void Now(EngMiscDateAndTime* now) { EngMiscGetCurrentDateAndTime(now); }

// Lowest byte first whatever the machine's own order: 0x12345678 is stored as 78 56 34 12.
void Put32(EngUInt8* p, EngUInt32 v)
{
    for (int i = 0; i < 4; i++) p[i] = static_cast<EngUInt8>(v >> (8 * i));
}

EngUInt32 Get32(const EngUInt8* p)
{
    // The first three bytes fit an int after their shifts; the fourth is cast first because a
    // value of 128 or more shifted by 24 would run into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<EngUInt32>(p[3]) << 24;
}

// The 16-byte image of a date and time.
void DateTimeToBytes(const EngMiscDateAndTime& t, EngUInt8 out[16])
{
    // Bytes 6, 7, 14 and 15 hold no field, and clearing them makes equal times give equal images.
    memset(out, 0, 16);
    Put32(out, t.date.year);
    out[4] = t.date.month;
    out[5] = t.date.day;
    Put32(out + 8, static_cast<EngUInt32>(t.hour));
    out[12] = t.minute;
    out[13] = t.second;
}

void DateTimeFromBytes(const EngUInt8 in[16], EngMiscDateAndTime* t)
{
    t->date.year = Get32(in);
    t->date.month = in[4];
    t->date.day = in[5];
    t->hour = static_cast<EngInt32>(Get32(in + 8));
    t->minute = in[12];
    t->second = in[13];
}

}  // namespace


// A month counts as 32 days and a year as 13 months, so later times give larger numbers, but
// differences across a month's end come out too large: January 31 23:50 to February 1 00:10 gives
// 1460 minutes instead of 20. A cache can therefore expire early at such a point, not late.
EngUInt32 ScoresMainMinutes(const EngMiscDateAndTime& t)
{
    return t.date.year * 599040u + t.date.month * 46080u + t.date.day * 1440u + static_cast<EngUInt32>(t.hour) * 60u +
           t.minute;
}

void ScoresScoreToBytes(const ScoresScore& e, EngUInt8 out[SCORES_ENTRY_BYTES])
{
    // Bytes 22, 23, 86 and 87 belong to no field and stay zero. The offsets are the file format,
    // so a change here needs the same change in ScoresScoreFromBytes and makes existing cache
    // files unreadable.
    memset(out, 0, SCORES_ENTRY_BYTES);
    Put32(out, static_cast<EngUInt32>(e.score));
    Put32(out + 4, static_cast<EngUInt32>(e.time));
    Put32(out + 8, static_cast<EngUInt32>(e.v3));
    Put32(out + 12, static_cast<EngUInt32>(e.v4));
    Put32(out + 16, e.date.year);
    out[20] = e.date.month;
    out[21] = e.date.day;
    out[24] = static_cast<EngUInt8>(e.player_id);
    out[25] = static_cast<EngUInt8>(e.player_id >> 8);
    memcpy(out + 26, e.name, 32);
    memcpy(out + 58, e.country, 3);
    memcpy(out + 61, e.text, 20);
    out[81] = static_cast<EngUInt8>(e.platform);
    out[82] = static_cast<EngUInt8>(e.completed);
    out[83] = static_cast<EngUInt8>(e.chosen_number);
    out[84] = static_cast<EngUInt8>(e.newest);
    out[85] = static_cast<EngUInt8>(e.score_set);
}

void ScoresScoreFromBytes(const EngUInt8 in[SCORES_ENTRY_BYTES], ScoresScore* e)
{
    // The texts below are copied one byte short of their stored width, 31 of 32 for the name, so
    // this clearing guarantees their terminators even if the file holds none.
    memset(e, 0, sizeof(*e));
    e->score = static_cast<EngInt32>(Get32(in));
    e->time = static_cast<EngInt32>(Get32(in + 4));
    e->v3 = static_cast<EngInt32>(Get32(in + 8));
    e->v4 = static_cast<EngInt32>(Get32(in + 12));
    e->date.year = Get32(in + 16);
    e->date.month = in[20];
    e->date.day = in[21];
    e->player_id = static_cast<EngUInt16>(in[24] | in[25] << 8);
    memcpy(e->name, in + 26, 31);
    memcpy(e->country, in + 58, 2);
    memcpy(e->text, in + 61, 19);
    e->platform = static_cast<char>(in[81]);
    e->completed = static_cast<EngInt8>(in[82]);
    e->chosen_number = static_cast<EngInt8>(in[83]);
    e->newest = static_cast<EngInt8>(in[84]);
    e->score_set = static_cast<EngInt8>(in[85]);
}

// A bad parameter or a failed allocation of the list leaves list_ null; the object can still be
// destroyed, and Update, UpdateIfNeeded and the getters test for that state. Since last_ is max -
// 1, a max of 3 asks the server for positions 1 to 2.
ScoresMain::ScoresMain(ScoresProgram program, EngUInt16 game_version, EngInt32 max, EngUInt32 set,
                       ScoresRange range, Filter filter, char auto_update, EngUInt32 minutes)
    : program_(program), set_(set), range_(range), filter_(filter), game_version_(game_version), max_(max),
      auto_update_(auto_update), minutes_(minutes), count_(0), list_(nullptr), next_update_(0), updating_(0),
      download_(nullptr), cache_name_(nullptr), size_(0), first_(1), last_(max - 1), thread_(nullptr)
{
    if (max < 1 || program == 0 || game_version == 0 || range < 0 || range > 3 || minutes == 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Parameter Error");
        return;
    }
    list_ = new (std::nothrow) ScoresScore[static_cast<size_t>(max)]();
    if (!list_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return;
    }
    cache_name_ = static_cast<char*>(calloc(512, 1));
    if (!cache_name_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory (2)");
        return;
    }
    const char* folder = PrefFolderGetSubFolder("Scores", 1);
    // The other names carry program, set and range, so that tables do not overwrite each other's
    // cache: program 1, set 5 and range 0 give Scores_1_5_A.sco.
    if (program == SCORES_PROGRAM_TEST)
        snprintf(cache_name_, 512, "%s%s%s", folder ? folder : ".", "/", "ScoresMainTest.sco");
    else
        snprintf(cache_name_, 512, "%s%sScores_%d_%u_%c.sco", folder ? folder : ".", "/", static_cast<int>(program),
                 set, kRangeLetters[range]);
}

ScoresMain::~ScoresMain()
{
    StopUpdating();
    delete[] list_;
    free(cache_name_);
}

// Starts a download without waiting for it and returns 1 when one is running, including one
// started earlier. The list keeps its old entries until IsUpdateFinished has a new reply to parse.
char ScoresMain::Update()
{
    if (updating_) return 1;
    // No server configured: no table to fetch, quietly.
    if (!list_ || !OnlineServerConfigured()) return 0;
    if (thread_) {
        thread_->CancelReading();
        delete thread_;
        thread_ = nullptr;
    }
    size_ = 0;
    // A pointer handed out earlier by IsUpdateFinished refers to this string, so its text ends
    // here.
    message_.clear();
    if (!download_) download_ = static_cast<char*>(calloc(SCORES_DOWNLOAD_SIZE, 1));
    if (!download_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No memory");
        return 0;
    }
    std::string base = OnlineServerUrl("/cgi-bin/common/scores/ScoresGet.cgi");
    char request[512];
    snprintf(request, sizeof(request), "%s?gv=%u&pr=%d&st=%u&ra=%d&sp=%d&ep=%d", base.c_str(), game_version_,
             static_cast<int>(program_), set_, static_cast<int>(range_), first_, last_);
    char id[16];
    // Five letters, up to ten digits and the terminator fill the 16 bytes exactly.
    snprintf(id, sizeof(id), "ScMnT%d", scores_thread_counter++);
    thread_ = new (std::nothrow) EngInternetThread(id, 0);
    if (!thread_ || base.empty() || !thread_->StartReading(request, SCORES_DOWNLOAD_SIZE, 15, nullptr)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, thread_ ? "StartReading() failed" : "No memory");
        // Releases the buffer and the thread again, so a failed start leaves the same state as no
        // download at all.
        StopUpdating();
        return 0;
    }
    updating_ = 1;
    // minutes_ is turned into seconds of the main clock. IsUpdateFinished sets the time again when
    // the reply has arrived, so the lifetime then counts from the arrival.
    next_update_ = eng_main_current_time + minutes_ * 60.0;
    return 1;
}

char ScoresMain::UpdateIfNeeded()
{
    if (!cache_name_ || !list_) return 0;
    if (updating_) return 1;
    // Zero means that nothing has been scheduled yet. The first call just sets a time 0.2 seconds
    // ahead, and a later call does the work.
    if (next_update_ == 0) {
        next_update_ = eng_main_current_time + 0.2;
        return 0;
    }
    if (eng_main_current_time < next_update_) return 0;
    // The test table skips the cache here and after a download, so its result comes from the
    // server.
    if (program_ != SCORES_PROGRAM_TEST && ReadCache()) return 2;
    return auto_update_ ? Update() : 0;
}

// Fills the list from the cache file when it is this version's, young
// enough and whole; 1 when it was used.
char ScoresMain::ReadCache()
{
    EngFile in;
    if (!in.OpenForReadingIfExists(cache_name_, 0)) return 0;
    EngUInt8 header[SCORES_CACHE_HEADER_BYTES];
    if (!in.Read(header, sizeof(header), 0)) return 0;
    EngMiscDateAndTime written{}, now{};
    DateTimeFromBytes(header + 2, &written);
    Now(&now);
    // Unsigned, so a file dated in the future would wrap to a huge age; the condition below also
    // compares the two times directly.
    const EngUInt32 age = ScoresMainMinutes(now) - ScoresMainMinutes(written);
    const EngInt32 n = static_cast<EngInt32>(Get32(header + 18));
    const EngUInt16 version = static_cast<EngUInt16>(header[0] | header[1] << 8);
    // The count comes from the file and must be checked before it sizes an array. It has to stay
    // below max_, which matches the max_ - 1 entries that ParseList can produce.
    if (version != game_version_ || ScoresMainMinutes(written) > ScoresMainMinutes(now) || age > minutes_ || n < 0 ||
        n >= max_)
        return 0;
    // Entries go to a separate array first, so a file that ends early leaves the current list
    // untouched.
    ScoresScore* read = new (std::nothrow) ScoresScore[static_cast<size_t>(n) + 1]();
    if (!read) return 0;
    for (EngInt32 i = 0; i < n; i++) {
        EngUInt8 bytes[SCORES_ENTRY_BYTES];
        if (!in.Read(bytes, sizeof(bytes), 0)) {
            delete[] read;
            return 0;
        }
        ScoresScoreFromBytes(bytes, &read[i]);
    }
    in.Close();
    count_ = 0;
    for (EngInt32 i = 0; i < n; i++)
        if (!filter_ || filter_(&read[i])) list_[count_++] = read[i];
    delete[] read;
    // Only the rest of the lifetime remains: with 60 minutes allowed and an age of 45, the next
    // update is due in 900 seconds.
    next_update_ = eng_main_current_time + (minutes_ - age) * 60.0;
    // At an age of exactly minutes_ the entries are used one last time and the next update is due
    // at once. Deleting the file stops the next call from loading it again instead of downloading.
    if (age >= minutes_) EngFileDelete(cache_name_, 0);
    return 1;
}

// Stores the list as it stands after filtering: a 22-byte header of version (2), time (16) and
// count (4), then 88 bytes per entry, so ten entries take 902 bytes. An empty list is written too
// and counts as a valid cache.
char ScoresMain::WriteCache()
{
    EngFile out;
    if (!out.OpenForWriting(cache_name_, 0)) return 0;
    EngUInt8 header[SCORES_CACHE_HEADER_BYTES];
    header[0] = static_cast<EngUInt8>(game_version_);
    header[1] = static_cast<EngUInt8>(game_version_ >> 8);
    EngMiscDateAndTime now{};
    Now(&now);
    DateTimeToBytes(now, header + 2);
    Put32(header + 18, static_cast<EngUInt32>(count_));
    char ok = out.Write(header, sizeof(header));
    for (EngInt32 i = 0; ok && i < count_; i++) {
        EngUInt8 bytes[SCORES_ENTRY_BYTES];
        ScoresScoreToBytes(list_[i], bytes);
        ok = out.Write(bytes, sizeof(bytes));
    }
    if (!ok) {
        // A partly written file is given up rather than closed as a finished one.
        out.Discard();
        return 0;
    }
    return out.Close();
}

// Common end of a failed update: reports the value if the caller wants it, releases the download
// and returns the -1 that IsUpdateFinished passes on. It frees download_, so anything needed from
// the reply must be used or copied before.
char ScoresMain::Fail(int* status, int value)
{
    if (status) *status = value;
    StopUpdating();
    return -1;
}

// Does not block: it returns 0 while the thread reads, and the first call after that consumes the
// result. Further calls return -1 until Update starts another download.
char ScoresMain::IsUpdateFinished(int* status, const char** message)
{
    if (message) *message = nullptr;
    if (!list_ || !updating_ || !thread_) return -1;
    const EngInternetThreadReadResult read = thread_->GetReadingStatus(0);
    if (read == ENG_INTERNET_READ_READING) {
        if (status) *status = read;
        return 0;
    }
    if (read == ENG_INTERNET_READ_IDLE) {
        Fail(status, read);
        return -2;
    }
    if (read < 0) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Update failed [%d]", static_cast<int>(read));
        return Fail(status, read);
    }
    EngUInt32 n = 0;
    char* copy = thread_->GetDataReadFreeWhenDone(&n);
    if (!copy || n == 0) {
        free(copy);
        DebugErrorAlt(__PRETTY_FUNCTION__, "Update failed");
        return Fail(status, ENG_INTERNET_READ_ERROR);
    }
    // Keeps one byte for the terminator, so a longer reply is cut at 8191 bytes and ParseList
    // drops the line that was cut.
    if (n > SCORES_DOWNLOAD_SIZE - 1) n = SCORES_DOWNLOAD_SIZE - 1;
    memcpy(download_, copy, n);
    download_[n] = 0;
    size_ = n;
    free(copy);
    thread_->CancelReading();
    delete thread_;
    thread_ = nullptr;
    updating_ = 0;
    next_update_ = eng_main_current_time + minutes_ * 60.0;
    // The tags below are three characters long, so anything shorter cannot be one.
    if (n < 3) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No data received");
        return Fail(status, ENG_INTERNET_READ_ERROR);
    }
    char cut[65];
    EngSafeStrcpy(cut, download_, sizeof(cut));
    if (!strncmp(download_, "Y \n", 3)) {
        // Must come before StopUpdating, which frees the buffer being parsed.
        ParseList(download_);
        if (program_ != SCORES_PROGRAM_TEST) WriteCache();
        if (status) *status = ENG_INTERNET_READ_DONE;
        StopUpdating();
        return 1;
    }
    if (!strncmp(download_, " X ", 3)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Error received: <%s>", download_);
        return Fail(status, SCORES_STATUS_SERVER_ERROR);
    }
    if (!strncmp(download_, " M ", 3)) {
        DebugInfoAlt(__PRETTY_FUNCTION__, "Main scores message received: <%s>", download_);
        // Kept apart from the download buffer, which the stop below frees.
        message_ = download_ + 3;
        // One line for the screen's message line: the reply's line end goes.
        while (!message_.empty() && (message_.back() == '\n' || message_.back() == '\r' || message_.back() == ' '))
            message_.pop_back();
        if (message) *message = message_.c_str();
        // The return value is -1 because no list arrived, yet the status says the read was done;
        // that pair, with the message set, tells this case from a failure.
        return Fail(status, ENG_INTERNET_READ_DONE);
    }
    if (!strncmp(download_, " V ", 3)) {
        // Numbers missing from the reply stay 0. With game version 100, " V 100 120 3" means out
        // of date, while " V 110 120 3" is reported as a server error.
        int a = 0, b = 0, c = 0;
        sscanf(download_ + 3, "%d %d %d", &a, &b, &c);
        if (game_version_ == a && game_version_ < b) return Fail(status, SCORES_STATUS_OUT_OF_DATE);
        DebugErrorAlt(__PRETTY_FUNCTION__, "Version problem: <%s>  <%d,%d> <%d> <%d>", cut, a, game_version_, b, c);
        return Fail(status, SCORES_STATUS_SERVER_ERROR);
    }
    DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid data received: <%s>", cut);
    return Fail(status, SCORES_STATUS_SERVER_ERROR);
}

void ScoresMain::ParseList(const char* reply)
{
    count_ = 0;
    if (!list_) return;
    // The request asks for positions first..last, so a list holds at most
    // max - 1 entries: exactly what a cache file may hold.
    const EngInt32 cap = max_ - 1;
    const char* line = strchr(reply, '\n');
    if (!line) return;
    line++;
    while (count_ < cap) {
        // A line without its line end is not parsed; an empty line or one starting with '*' ends
        // the list.
        const char* end = strchr(line, '\n');
        if (!end || end == line || *line == '*') break;
        std::string text(line, static_cast<size_t>(end - line));
        line = end + 1;
        const char* reason = nullptr;
        ScoresScore* e = &list_[count_];
        int blanks = 0;
        for (char ch : text) blanks += ch == ' ';
        // A line with fewer than nine blanks is skipped and the following lines are still read.
        if (blanks < 9) {
            DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid line received: <%s>", text.c_str());
            continue;
        }
        // The line is parsed straight into the first free slot. If the parser or the filter
        // refuses it, count_ stays and the next line overwrites the slot, so entries from count_
        // on have no meaning.
        if (!ScoresCodecParseListLine(text.c_str(), e, &CountryTableKnowsCode, &reason)) continue;
        if (!filter_ || filter_(e)) count_++;
    }
}

// Can be called at any time and more than once. It leaves the list, the message and next_update_
// alone, so the scores on show survive a stopped download.
void ScoresMain::StopUpdating()
{
    free(download_);
    download_ = nullptr;
    size_ = 0;
    if (thread_) {
        thread_->CancelReading();
        delete thread_;
        thread_ = nullptr;
    }
    updating_ = 0;
}

void ScoresMain::ClearAllScores()
{
    StopUpdating();
    count_ = 0;
}

// The array stays the table's own and must not be freed by the caller. A later download or cache
// read overwrites its entries in place.
ScoresScore* ScoresMain::GetScoresList(char complain)
{
    if (!list_ || count_ < 1) {
        if (complain) DebugErrorAlt(__PRETTY_FUNCTION__, "No scores");
        return nullptr;
    }
    return list_;
}

ScoresScore* ScoresMain::GetScore(EngInt32 n)
{
    if (!list_ || count_ < 1) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "No scores");
        return nullptr;
    }
    if (n < 0 || n >= count_) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Bad num %d (%d)", n, count_);
        return nullptr;
    }
    return &list_[n];
}

void ScoresMain::DeleteScoresFilename()
{
    // Sends UpdateIfNeeded back to its first step, so it soon looks again and finds no cache file.
    // The entries in memory stay.
    next_update_ = 0;
    if (cache_name_ && EngFileExists(cache_name_)) EngFileDelete(cache_name_, 0);
}

// Waits for the server, unlike Update. The player id and the four values sent describe the entry,
// which is why one without id, name or country is refused before anything is sent.
char ScoresMain::DeleteOnlineScore(ScoresScore* e)
{
    if (!e || !e->name[0] || !e->player_id || !e->country[0]) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Invalid score");
        return 0;
    }
    std::string base = OnlineServerUrl("/cgi-bin/common/scores/ScoresDelete.cgi");
    if (base.empty()) return 0;
    char request[512];
    snprintf(request, sizeof(request), "gv=%u&pr=%d&st=%u&uid=%u&v1=%d&v2=%d&v3=%d&v4=%d&cc=%s", game_version_,
             static_cast<int>(program_), set_, e->player_id, e->score, e->time, e->v3, e->v4,
             OnlinePercentEncode(e->country).c_str());
    EngInternet reader{};
    if (!reader.ConnectAndReadURL(base.c_str(), request, 8, 1, 10, 0)) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Could not read from the server");
        return 0;
    }
    const char* data = reader.GetData();
    // Judged before Exit, because data points to memory of the reader.
    const char ok = data && data[0] == 'Y';
    reader.Exit();
    if (!ok) {
        DebugErrorAlt(__PRETTY_FUNCTION__, "Did not get ok result");
        return 0;
    }
    // Also stops a running download. Otherwise Update would see updating_ set and return without
    // asking for the table that lacks the entry.
    ClearAllScores();
    Update();
    return 1;
}

char ScoresMainDoInternetTest(char* text, int size)
{
    ScoresMain table(SCORES_PROGRAM_TEST, 100, 3, 1, SCORES_RANGE_ALL, nullptr, 0, 60);
    if (!table.Update()) {
        snprintf(text, static_cast<size_t>(size), "Update failed (scores main)");
        return 0;
    }
    int status = ENG_INTERNET_READ_IDLE;
    const char* message = nullptr;
    char r = 0;
    // Polls at most 602 times with 10 ms between, about six seconds, and stops at the first result
    // other than 0.
    for (int i = 0; i < 602 && r == 0; i++) {
        EngMainUpdateCurrentTime();
        r = table.IsUpdateFinished(&status, &message);
        if (r == 0) EngMiscSleep(0.01);
    }
    // Tests the status and not r, so a message reply from the server passes as well: the
    // connection worked.
    if (status == ENG_INTERNET_READ_DONE) return 1;
    snprintf(text, static_cast<size_t>(size), "%s", message ? message : "Unknown error (scores main)");
    return 0;
}
