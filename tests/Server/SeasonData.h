// A season of world scores, made up and repeatable: for each of a number of
// days up to a last day, a number of players (drawn from a larger group, a
// different part of it each day) each post one score in each of a number of
// tables. The tables are those of three common solitaires at the first game
// speed, and every score is within what its solitaire can give, so the
// server would accept each row as a submission. The benchmark loads a full
// season (90 days x 10,000 players a day x 3 tables, 2.7 million rows); the
// tests load a small one.
#pragma once
#include <cassert>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Online/Codec/ScoresCodec.h"
#include "Server/ServerStore.h"

struct SeasonSize {
    int days = 90;
    int players_per_day = 10000;
    int tables = 3;  // at most kSeasonTables
    int players = 40000;  // the group the day's players come from
};

// The solitaires of the season's tables, all at the first game speed (score
// set 1).
const char* const kSeasonCodes[] = {"KLON", "SPID", "PYRA"};
enum { kSeasonTables = 3, kSeasonScoreSet = 1 };

// The set number of the season's table (0 to kSeasonTables - 1).
inline long long SeasonSet(int table)
{
    return ScoresCodecSetNumber(kSeasonCodes[table], kSeasonScoreSet - 1, false);
}

// The highest score the table's solitaire can give.
inline int SeasonHighestScore(int table) { return ScoresCodecHighestScore(kSeasonCodes[table]); }

// The date days_back days before y-m-d.
inline void SeasonDate(int y, int m, int d, int days_back, int* out_y, int* out_m, int* out_d)
{
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d - days_back;
    t.tm_hour = 12;
    timegm(&t);
    *out_y = t.tm_year + 1900;
    *out_m = t.tm_mon + 1;
    *out_d = t.tm_mday;
}

// The scores of one day (0 the first of the season), one per player and
// table.
inline std::vector<StoredScore> SeasonDay(const SeasonSize& size, int day, int last_y, int last_m, int last_d)
{
    assert(size.tables >= 1 && size.tables <= kSeasonTables);
    std::vector<StoredScore> out;
    int y, m, d;
    SeasonDate(last_y, last_m, last_d, size.days - 1 - day, &y, &m, &d);
    int offset = static_cast<int>((day * 7919LL) % size.players);
    for (int k = 0; k < size.players_per_day; k++) {
        int player = (offset + k) % size.players;
        for (int table = 0; table < size.tables; table++) {
            unsigned h = static_cast<unsigned>(player) * 2654435761u ^ static_cast<unsigned>(day * 40503 + table * 977);
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            StoredScore s;
            s.program = 1;
            s.set = SeasonSet(table);
            s.player_id = player % 65535 + 1;
            s.name = "Player " + std::to_string(player);
            s.country = "IE";
            s.text = "-";
            s.platform = "L";
            // From 100 to one below the solitaire's highest, which is left
            // for a test's better score; ties are common.
            s.values[0] = 100 + static_cast<int>(h % static_cast<unsigned>(SeasonHighestScore(table) - 100));
            s.values[1] = 30 + static_cast<int>((h >> 16) % 50);
            s.year = y;
            s.month = m;
            s.day = d;
            s.completed = 1;
            s.score_set = kSeasonScoreSet;
            out.push_back(s);
        }
    }
    return out;
}

// Loads the season into the store a day at a time; progress (when given)
// hears of each day.
inline void SeasonLoad(ServerStore* store, const SeasonSize& size, int last_y, int last_m, int last_d,
                       const std::function<void(int day)>& progress = nullptr)
{
    for (int day = 0; day < size.days; day++) {
        store->Import(SeasonDay(size, day, last_y, last_m, last_d));
        if (progress) progress(day);
    }
}
